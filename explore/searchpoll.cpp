/*
 * Polls broker, user break and signal flag in that order, returning at the first stop found.
 */
#include "explore/searchpoll.h"

#include "explore/bitstate_upcalls.h"
#include "host/termsignal.h"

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
    // After a break above, a raised flag stays set for a later poll.
    if (*flag) {
        *flag = 0;
        xDefaultTermination();
        xPrintString(signalText);
        return 2;
    }
    return 0;
}
