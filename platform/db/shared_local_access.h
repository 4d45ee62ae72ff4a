#pragma once

#include <QString>

namespace db {

// Firebird 3's embedded engine opens a local database file in one of two ways, chosen by the
// ServerMode of the engine's firebird.conf, read once per process at the first attachment:
// "Super" (the default) takes the file for its process alone, so a second program gets
// "Database already opened with engine instance, incompatible with current"; "SuperClassic"
// and "Classic" open it shared, the processes coordinating through the lock files of the
// engine's lock folder. ServerMode cannot be set per connection (the DPB's isc_dpb_config
// leaves it as it is), so the shared mode is given to the engine through a configuration
// root of our own: a folder whose firebird.conf says "ServerMode = SuperClassic" and then
// includes the installation's firebird.conf (the first value of a key wins), and whose other
// entries point to the installation's, named in the environment variable FIREBIRD before the
// engine reads its configuration.
//
// Prepares that folder once per process, for the client library just loaded from
// `clientLibraryPath`. A root set by the site itself (FIREBIRD already in the environment) is
// left as it is: there the site's firebird.conf decides. Without a Firebird installation
// beside the library, or where the folder cannot be written, nothing changes and local files
// open as the engine's own configuration says. Only on systems with symbolic links; elsewhere
// the installation's firebird.conf must say "ServerMode = SuperClassic" itself.
void prepareSharedLocalAccess(const QString &clientLibraryPath);

// The configuration root prepared for this process; empty when none was.
QString sharedLocalAccessRoot();

// The Firebird installation (the folder of its firebird.conf and plugins/) that the client
// library at `clientLibraryPath` belongs to: the library's own folder (a kit copied beside a
// program), the folder above it (a tarball's lib/), or a distribution's <libdir>/firebird/N.
// Empty when there is none.
QString firebirdInstallation(const QString &clientLibraryPath);

// Makes `root` an engine configuration root of `installation`: a firebird.conf that gives
// `settings` (firebird.conf lines) first and then includes the installation's, and the
// installation's other entries linked (the character-set modules as files of their own, since
// the engine finds a module's character sets only under the path its configuration names).
// False when the folder cannot be made.
bool prepareEngineRoot(const QString &installation, const QString &root,
                       const QByteArray &settings);

} // namespace db
