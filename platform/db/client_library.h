#pragma once

#include <QString>

namespace Firebird {
class IMaster;
class IProvider;
class IUtil;
} // namespace Firebird

namespace db {

// The Firebird client library, loaded at run time by the name the settings file gives.
struct ClientLibrary {
    Firebird::IMaster *master = nullptr;
    Firebird::IProvider *provider = nullptr;
    Firebird::IUtil *util = nullptr;
    QString path; // the file the dynamic loader found
};

// Loads (once per name) and returns the library; throws DbError when it cannot be loaded.
// "fbclient.dll", the host's default, stands for the platform's own client library.
ClientLibrary &clientLibrary(const QString &name);

// The file name actually tried for a configured name.
QString clientLibraryFileName(const QString &name);

// Ends the client libraries' engines; the program calls it once before it exits.
void shutdownClientLibraries();

} // namespace db
