#include "monitor/optionschanged.h"

#include "explore/tree.h"
#include "monitor/navigate_internal.h"
#include "monitor/output.h"
#include "monitor/scope.h"

void xStateSpaceOptionsChanged()
{
    if (xCurrentNodeDepth() < 2) {
        xResetBehaviourTree();
    } else {
        int keepCurrent = 0;
        // Only a user at the console or in the front end is asked.
        if (CommandSource == xConsoleCS || CommandSource == viewdeckCS) {
            for (;;) {
                // A ";" ends the answers: it counts as "no", never asked again.
                const char *p = xScanPointer;
                while (*p == ' ' || *p == '\t')
                    p++;
                if (*p == ';')
                    break;
                int answer = xReadChoice(
                    "State space options changed.\nChange root of behaviour tree to current system state : ",
                    "yes", "no");
                if (answer == 1 || answer == 2) {
                    keepCurrent = answer == 1;
                    break;
                }
            }
        }
        if (keepCurrent) {
            xDefineRootCurrent();
        } else {
            xResetBehaviourTree();
            xSetScopeFromNode();
        }
    }
    xNavClearReports();
}
