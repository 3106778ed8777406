// The polling points of the long searches: the broker, a key typed at the
// console and the termination signal, looked at every 2000th generated
// state and acted upon at most every 2 seconds.
#pragma once
#include <csignal>
#include <cstdint>

struct ExplorationPoll {
    int64_t (*clock)();                  // null: the monotonic clock
    void (*hook)();                      // tests watch the polls; may be null
    volatile sig_atomic_t *breakFlag;    // set by the termination-signal handler
    int64_t lastPoll;
};

// The poll itself, at whatever count a search chooses: broker messages
// handled, then 0 to go on; 1 after a break at the console or from Viewdeck
// ("\n*** Break at user input ***\n"); 2 after the termination signal, whose
// flag is cleared and whose default handling is back before signalText is
// printed.
int xPollSearch(volatile sig_atomic_t *flag, const char *signalText);

// Polls made so far: broker messages may have run at each.
extern int64_t xExplorationPolls;

// Remembers the time as that of the last poll.
void xStartPolling(ExplorationPoll *poll);
// At a polling point (with atFirst, also when generated is 1): 1 when the
// search must stop, its message printed and, after a signal, the default
// handling of the signal back.
int xPollExploration(ExplorationPoll *poll, int64_t generated, int atFirst);
// Whether xPollExploration would look at the clock at all: loops that ask
// at every step test this first, inline.
constexpr int64_t xPollingInterval = 2000;
inline int xPollingPoint(int64_t generated, int atFirst)
{
    return (atFirst && generated == 1) || generated % xPollingInterval == 0;
}
