/*
 * Tests for front-end text first, then, when no GUI tool is set, for Return on a terminal.
 */
#include "monitor/userbreak.h"

#include <unistd.h>

#include "comm/sbclient.h"
#include "host/host.h"
#include "monitor/output.h"

int xUserBreakTerminal = -1;

int xUserBreak()
{
    if (xViewdeckTextPending) return 1;
    if (xGuiToolId != 0) return 0;
    // The isatty answer is kept, so later calls skip the test.
    if (xUserBreakTerminal < 0) xUserBreakTerminal = isatty(0) ? 1 : 0;
    if (!xUserBreakTerminal) return 0;
    if (!xWaitForKey(0)) return 0;
    int c = xConsoleReadChar();
    if (c < 0) return 0;   // end of input or hang-up: no key
    if (c == '\n') return 1;
    xConsoleUnreadChar();
    return 0;
}
