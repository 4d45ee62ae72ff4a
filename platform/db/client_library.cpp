#include "platform/db/client_library.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"

#include <QLibrary>

#include <firebird/Interface.h>

#include <map>
#include <memory>
#include <mutex>

namespace db {

namespace {

using MasterFunction = Firebird::IMaster *(*)();

struct Loaded {
    std::unique_ptr<QLibrary> library;
    ClientLibrary client;
};

std::mutex &registryMutex() {
    static std::mutex m;
    return m;
}

std::map<QString, Loaded> &registry() {
    static std::map<QString, Loaded> r;
    return r;
}

} // namespace

QString clientLibraryFileName(const QString &name) {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() ||
        trimmed.compare(QStringLiteral("fbclient.dll"), Qt::CaseInsensitive) == 0) {
#ifdef Q_OS_WIN
        return QStringLiteral("fbclient.dll");
#elif defined(Q_OS_MACOS)
        return QStringLiteral("libfbclient.dylib");
#else
        return QStringLiteral("libfbclient.so.2");
#endif
    }
    return trimmed;
}

ClientLibrary &clientLibrary(const QString &name) {
    const QString fileName = clientLibraryFileName(name);
    std::lock_guard lock(registryMutex());
    auto it = registry().find(fileName);
    if (it != registry().end())
        return it->second.client;

    auto library = std::make_unique<QLibrary>(fileName);
    if (!library->load())
        throw DbError(
            QStringLiteral("Não foi possível carregar a biblioteca cliente do banco de dados (") +
            fileName + QStringLiteral("): ") + library->errorString());
    auto getMaster = reinterpret_cast<MasterFunction>(library->resolve("fb_get_master_interface"));
    if (!getMaster)
        throw DbError(QStringLiteral("A biblioteca ") + fileName +
                      QStringLiteral(" não é uma biblioteca cliente do Firebird 3 ou posterior."));
    Loaded loaded;
    loaded.client.master = getMaster();
    loaded.client.provider = loaded.client.master->getDispatcher();
    loaded.client.util = loaded.client.master->getUtilInterface();
    loaded.library = std::move(library);
    auto [pos, inserted] = registry().emplace(fileName, std::move(loaded));
    Q_UNUSED(inserted);
    return pos->second.client;
}

void shutdownClientLibraries() {
    std::lock_guard lock(registryMutex());
    for (auto &[name, loaded] : registry()) {
        Firebird::ThrowStatusWrapper status(loaded.client.master->getStatus());
        try {
            loaded.client.provider->shutdown(&status, 0, fb_shutrsn_app_stopped);
        } catch (const Firebird::FbException &) {
            // Shutting down is best effort: the process is leaving anyway.
        }
        loaded.client.provider->release();
        status.dispose();
    }
    registry().clear();
}

} // namespace db
