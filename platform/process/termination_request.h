#pragma once

#include <chrono>
#include <functional>

namespace proc {

// SIGTERM and SIGINT end the programs in an orderly way: the request is noted, the actions
// registered below run (they cancel what the database is doing, so that the operation in
// progress fails and unwinds, rolling back and removing its temporary files on the way),
// and every event loop is told to end. A program that has not ended `grace` after the request
// (or that gets a second signal) ends at once with the same status; the engine then rolls
// back what it left open. A SIGINT that the parent set to be ignored stays ignored.
//
// Called first thing in main. The Firebird client library's own handlers (which only shut
// its engine down, leaving the program running, and would shut it down under the orderly end)
// are replaced by these after each attachment (keepTerminationHandlers).
void watchTerminationRequests(std::chrono::milliseconds grace = std::chrono::seconds(5));

// Puts the handlers back where a library replaced them (the Firebird client library installs
// its own at its first attachment; they would shut its engine down under the orderly end and
// hang it). Nothing happens in a program that does not watch for the requests.
void keepTerminationHandlers();

// Keeps SIGTERM and SIGINT away from the calling thread, and from every thread it starts,
// while the object lives. The database layer holds one around every call into the client
// library: the engine's threads start inside those calls and so never take the signals (a
// signal that interrupts a wait of theirs was measured to hang the engine's detach at the
// end of the program); the program's own watching thread takes them instead.
class TerminationSignalsKeptAway {
public:
    TerminationSignalsKeptAway();
    ~TerminationSignalsKeptAway();
    TerminationSignalsKeptAway(const TerminationSignalsKeptAway &) = delete;
    TerminationSignalsKeptAway &operator=(const TerminationSignalsKeptAway &) = delete;

private:
    alignas(16) unsigned char m_previous[128] = {}; // the thread's signal mask before
    bool m_restore = false;
};

// Marks every file the process has open close-on-exec. The Firebird engine opens its lock,
// trace and mapping files without the flag: a program started from this one (a browser, a
// viewer, a child of a test) would hold them, with their locks, for its whole life, and the
// engine of this or another program then waits for it at the end of an attachment (measured:
// a desktop program started by a process that had used the engine hung in its last detach).
void keepFilesFromChildren();

bool terminationRequested();
int terminationSignal();             // 0 while no request came
int terminationExitStatus();         // 128 + the signal, as shells report a program a signal ended
const char *terminationSignalName(); // "SIGTERM", "SIGINT"; "" while no request came

// Ends the process at once with `status`, once the program has rolled back and cleaned up
// what it had open: the standard streams are flushed, and neither the libraries' exit
// handlers nor their shutdown run (the Firebird engine's hang there; see the database
// layer's close).
[[noreturn]] void endNow(int status);

// Runs `action` on the watching thread when the request comes: thread-safe actions only.
void onTerminationRequest(std::function<void()> action);

// Once the request comes, the application's event loops end, those started afterwards too
// (a message box opened while the operation unwinds closes at once). Needs the application
// object.
void endEventLoopsOnTermination();

} // namespace proc
