#include "explore/polling.h"

#include "explore/bitstate_upcalls.h"
#include "host/termsignal.h"

namespace {

int64_t now(const ExplorationPoll *poll) { return poll->clock ? poll->clock() : xMonotonicMillis(); }

}  // namespace

void xStartPolling(ExplorationPoll *poll) { poll->lastPoll = now(poll); }

int xPollExploration(ExplorationPoll *poll, int64_t generated, int atFirst)
{
    int first = atFirst && generated == 1;
    if (!first && generated % 2000 != 0) return 0;
    int64_t t = now(poll);
    if (!first && t - poll->lastPoll <= 2000) return 0;
    poll->lastPoll = t;
    if (poll->hook) poll->hook();
    xSBPoll();
    if (!xInCommandFile() && xUserBreak()) {
        xPrintString("\n*** Break at user input ***\n");
        if (xGuiToolId != 0) {
            xSkipLine();
            xSkipLine();
        }
        return 1;
    }
    if (*poll->breakFlag) {
        *poll->breakFlag = 0;
        xDefaultTermination();
        xPrintString("*** Break at user signal ***\n");
        return 1;
    }
    return 0;
}
