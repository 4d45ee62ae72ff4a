/*
 * Turns SIGTERM and SIGINT into an orderly end of the process. The handler records the first
 * signal and writes one byte to a pipe. A detached watching thread, blocked on that pipe, runs the
 * registered actions, waits the grace period and then ends the process with 128 plus the signal.
 * watchTerminationRequests must run once before any request can be handled, and
 * keepTerminationHandlers puts the handlers back when a library replaced them. The list of actions
 * is shared by registering threads and the watcher under one mutex.
 */
#include "platform/process/termination_request.h"

#include <QCoreApplication>
#include <QTimer>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>
#endif

namespace proc {

namespace {

// The first signal received, 0 until then; onSignal's compare-exchange lets it be set only once,
// and any thread may read it.
std::atomic<int> g_signal{0};
// Written inside call_once before the watcher starts, and read by the watcher only after a
// request.
std::chrono::milliseconds g_grace{5000};

// Function-local statics, so registration from any thread, at any time, finds them already
// constructed.
std::mutex &actionsMutex() {
    static std::mutex m;
    return m;
}

std::vector<std::function<void()>> &actions() {
    static std::vector<std::function<void()>> a;
    return a;
}

// The list is copied under the lock and run outside it, so an action that registers another action
// does not deadlock on the mutex.
void runActions() {
    std::vector<std::function<void()>> copy;
    {
        std::lock_guard lock(actionsMutex());
        copy = actions();
    }
    for (const auto &action : copy)
        action();
}

#ifdef Q_OS_UNIX

// Write end for the handler, read end for the watcher; -1 until the pipe is made.
int g_pipe[2] = {-1, -1};

void onSignal(int signal) {
    // Only async-signal-safe calls here.
    int expected = 0;
    // On a second request `expected` holds the first signal, so SIGINT after SIGTERM exits with
    // 143 (128 + 15).
    if (!g_signal.compare_exchange_strong(expected, signal)) {
        _exit(128 + expected); // a second request: at once
    }
    const unsigned char byte = static_cast<unsigned char>(signal);
    // write may change errno under the interrupted code, so the value is saved and restored around
    // it.
    const int saved = errno;
    [[maybe_unused]] const ssize_t written = write(g_pipe[1], &byte, 1);
    errno = saved;
}

void watch() {
    unsigned char byte = 0;
    for (;;) {
        // Only the byte's arrival matters; a read interrupted by a signal is retried, and any
        // other failure ends the thread without acting.
        const ssize_t n = read(g_pipe[0], &byte, 1);
        if (n == 1)
            break;
        if (n < 0 && errno == EINTR)
            continue;
        return;
    }
    runActions();
    // A program that ends on its own within the grace never reaches the lines below.
    std::this_thread::sleep_for(g_grace);
    static const char aviso[] = "Encerrado à força: o programa não terminou a tempo o que fazia.\n";
    // sizeof - 1 leaves out the terminating NUL.
    [[maybe_unused]] const ssize_t escrito = write(STDERR_FILENO, aviso, sizeof aviso - 1);
    _exit(terminationExitStatus());
}

// Set last in call_once, so keepTerminationHandlers acts only once the handlers are in place.
std::atomic<bool> g_watching{false};
bool g_sigintIgnored = false;

void install(int signal) {
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART resumes system calls that the signal interrupts in other threads instead of
    // failing them with EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
}

bool isOurs(int signal) {
    struct sigaction current {};
    sigaction(signal, nullptr, &current);
    return current.sa_handler == onSignal;
}

#endif

} // namespace

void watchTerminationRequests(std::chrono::milliseconds grace) {
#ifdef Q_OS_UNIX
    static std::once_flag once;
    std::call_once(once, [&] {
        g_grace = grace;
        // When the pipe cannot be made, nothing is installed and both signals keep their default
        // action.
        if (pipe(g_pipe) != 0)
            return;
        fcntl(g_pipe[0], F_SETFD, FD_CLOEXEC);
        fcntl(g_pipe[1], F_SETFD, FD_CLOEXEC);
        std::thread(watch).detach();
        // A shell starts background jobs with SIGINT ignored: they are not meant to get it.
        struct sigaction sigint {};
        sigaction(SIGINT, nullptr, &sigint);
        g_sigintIgnored = sigint.sa_handler == SIG_IGN;
        install(SIGTERM);
        if (!g_sigintIgnored)
            install(SIGINT);
        g_watching = true;
    });
#else
    Q_UNUSED(grace);
#endif
}

void keepTerminationHandlers() {
#ifdef Q_OS_UNIX
    if (!g_watching)
        return;
    if (!isOurs(SIGTERM))
        install(SIGTERM);
    if (g_sigintIgnored) {
        signal(SIGINT, SIG_IGN);
    } else if (!isOurs(SIGINT)) {
        install(SIGINT);
    }
#endif
}

// m_previous holds the old mask as raw bytes, sized by the static_assert. Threads created while
// the mask is in force inherit it.
TerminationSignalsKeptAway::TerminationSignalsKeptAway() {
#ifdef Q_OS_UNIX
    static_assert(sizeof(sigset_t) <= sizeof m_previous);
    sigset_t bloqueados;
    sigemptyset(&bloqueados);
    sigaddset(&bloqueados, SIGTERM);
    sigaddset(&bloqueados, SIGINT);
    // m_restore is true only when the old mask was saved, so the destructor never sets a mask that
    // was not read.
    m_restore =
        pthread_sigmask(SIG_BLOCK, &bloqueados, reinterpret_cast<sigset_t *>(m_previous)) == 0;
#endif
}

TerminationSignalsKeptAway::~TerminationSignalsKeptAway() {
#ifdef Q_OS_UNIX
    if (m_restore)
        pthread_sigmask(SIG_SETMASK, reinterpret_cast<const sigset_t *>(m_previous), nullptr);
#endif
}

void keepFilesFromChildren() {
#if defined(Q_OS_LINUX) && defined(CLOSE_RANGE_CLOEXEC)
    // One call for every descriptor; older kernels refuse it and take the loop below.
    if (close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) == 0)
        return;
#endif
#ifdef Q_OS_UNIX
    const long limite = sysconf(_SC_OPEN_MAX);
    // An unlimited or huge limit (sysconf returning -1, or 1048576) caps the loop at 65536.
    const int ate = limite > 0 && limite < 65536 ? static_cast<int>(limite) : 65536;
    for (int fd = 3; fd < ate; ++fd) {
        // fcntl fails on a number that is not open, and such numbers are skipped.
        const int flags = fcntl(fd, F_GETFD);
        if (flags >= 0 && !(flags & FD_CLOEXEC))
            fcntl(fd, F_SETFD, flags | FD_CLOEXEC);
    }
#endif
}

bool terminationRequested() {
    return g_signal.load() != 0;
}

int terminationSignal() {
    return g_signal.load();
}

int terminationExitStatus() {
    return 128 + g_signal.load();
}

const char *terminationSignalName() {
#ifdef Q_OS_UNIX
    switch (g_signal.load()) {
    case SIGTERM:
        return "SIGTERM";
    case SIGINT:
        return "SIGINT";
    default:
        break;
    }
#endif
    return "";
}

// _Exit flushes no stdio buffer, hence the explicit flushes.
void endNow(int status) {
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(status);
}

// Only actions registered before the watcher copies the list run.
void onTerminationRequest(std::function<void()> action) {
    std::lock_guard lock(actionsMutex());
    actions().push_back(std::move(action));
}

void endEventLoopsOnTermination() {
    onTerminationRequest([] {
        QCoreApplication *app = QCoreApplication::instance();
        if (!app)
            return;
        // The action runs on the watching thread, so the queued call moves the exit onto the
        // application's own thread.
        QMetaObject::invokeMethod(
            app,
            [app] {
                // exit() ends the loops running now; the timer ends those started later.
                QCoreApplication::exit(terminationExitStatus());
                // The timer is parented to the application and repeats every 50 ms, so a loop
                // entered after the first exit ends within about 50 ms.
                auto *timer = new QTimer(app);
                QObject::connect(timer, &QTimer::timeout, app,
                                 [] { QCoreApplication::exit(terminationExitStatus()); });
                timer->start(50);
            },
            Qt::QueuedConnection);
    });
}

} // namespace proc
