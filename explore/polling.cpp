/*
 * Decides when a long search pauses and whether it must stop: xPollExploration gates by state
 * count and elapsed time, and xPollSearch then asks the broker, the console and the signal flag.
 */
#include "explore/polling.h"

#include "explore/bitstate_upcalls.h"
#include "host/termsignal.h"

int64_t xExplorationPolls = 0;

namespace {

int64_t now(const ExplorationPoll *poll) { return poll->clock ? poll->clock() : xMonotonicMillis(); }

}  // namespace

int xPollSearch(volatile sig_atomic_t *flag, const char *signalText)
{
    xSBPoll();
    if (!xInCommandFile() && xUserBreak()) {
        xPrintString("\n*** Break at user input ***\n");
        if (xGuiToolId != 0) {
            xSkipLine();
            xSkipLine();
        }
        return 1;
    }
    if (*flag) {
        *flag = 0;
        xDefaultTermination();
        xPrintString(signalText);
        return 2;
    }
    return 0;
}

void xStartPolling(ExplorationPoll *poll) { poll->lastPoll = now(poll); }

int xPollExploration(ExplorationPoll *poll, int64_t generated, int atFirst)
{
    if (!xPollingPoint(generated, atFirst)) return 0;
    int first = atFirst && generated == 1;
    int64_t t = now(poll);
    // With lastPoll at 5000, a poll at 7000 is still refused and one at 7001 goes ahead; the first
    // state, when atFirst asks for it, skips this test.
    if (!first && t - poll->lastPoll <= 2000) return 0;
    poll->lastPoll = t;
    xExplorationPolls++;
    if (poll->hook) poll->hook();
    return xPollSearch(poll->breakFlag, "*** Break at user signal ***\n") != 0;
}

