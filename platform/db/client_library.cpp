#include "platform/db/client_library.h"

#include "platform/db/db_error.h"
#include "platform/db/shared_local_access.h"
#include "platform/process/termination_request.h"

#include <QFile>
#include <QLibrary>

#include <firebird/Interface.h>

#include <map>
#include <memory>
#include <mutex>

#ifdef Q_OS_UNIX
#include <clocale>
#include <dlfcn.h>
#include <langinfo.h>
#endif

namespace db {

namespace {

using MasterFunction = Firebird::IMaster *(*)();

// File names reach the engine as UTF-8 (isc_dpb_utf8_filename), and the engine turns them into
// the C library's character set before it opens the file. Under a locale whose character set
// is not UTF-8 ("C", say) a name with accents cannot be turned into it and the database is
// "not found", although the name on disk is UTF-8 (Qt writes names so). So the character
// type of such a locale becomes UTF-8; numbers (LC_NUMERIC) and what people read are not
// touched.
void keepUtf8FileNames() {
#ifdef Q_OS_UNIX
    const char *codeset = nl_langinfo(CODESET);
    if (codeset && QByteArray(codeset).toUpper().replace('-', QByteArray()) == "UTF8")
        return;
    if (!setlocale(LC_CTYPE, "C.UTF-8"))
        setlocale(LC_CTYPE, "en_US.UTF-8");
#endif
}

// The file the dynamic loader found for a library name, from one of its functions.
QString loadedFrom(MasterFunction function, const QString &fallback) {
#ifdef Q_OS_UNIX
    Dl_info info{};
    if (dladdr(reinterpret_cast<void *>(function), &info) != 0 && info.dli_fname)
        return QFile::decodeName(info.dli_fname);
#else
    Q_UNUSED(function);
#endif
    return fallback;
}

// The client library shuts its engine down when the process gets SIGTERM or SIGINT: its
// handlers, installed at the first call into it, run before the program's own (which they
// chain to) and end every attachment under the operation in progress, which then fails with
// "connection shutdown" instead of ending in order; they also take a SIGINT the program was
// started to ignore. The program ends in order on its own handlers
// (proc::watchTerminationRequests), so the engine's shutdown on a signal is refused.
int refuseShutdownOnSignal(const int reason, const int, void *) {
    return reason == fb_shutrsn_signal ? 1 : 0;
}

using ShutdownCallbackFunction = ISC_STATUS (*)(ISC_STATUS *, FB_SHUTDOWN_CALLBACK, const int,
                                                void *);

void keepEngineThroughSignals(QLibrary &library) {
    auto callback =
        reinterpret_cast<ShutdownCallbackFunction>(library.resolve("fb_shutdown_callback"));
    if (!callback)
        return;
    ISC_STATUS_ARRAY status = {};
    callback(status, refuseShutdownOnSignal, fb_shut_confirmation, nullptr);
}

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
    // The library starts threads of its own (its shutdown watcher among them).
    const proc::TerminationSignalsKeptAway semSinais;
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
    const QString path = loadedFrom(getMaster, fileName);
    // Before the engine reads its configuration, which happens at the first attachment.
    prepareSharedLocalAccess(path);
    keepUtf8FileNames();
    keepEngineThroughSignals(*library);
    Loaded loaded;
    loaded.client.path = path;
    loaded.client.master = getMaster();
    loaded.client.provider = loaded.client.master->getDispatcher();
    loaded.client.util = loaded.client.master->getUtilInterface();
    loaded.library = std::move(library);
    auto [pos, inserted] = registry().emplace(fileName, std::move(loaded));
    Q_UNUSED(inserted);
    return pos->second.client;
}

void shutdownClientLibraries() {
    // The engine's shutdown is left to the end of the process when it is ending on request
    // (see Connection::close).
    if (proc::terminationRequested())
        return;
    const proc::TerminationSignalsKeptAway semSinais;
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
