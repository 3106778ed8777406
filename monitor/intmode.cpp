#include "monitor/intmode.h"

#include <cstdio>

#include "kernel/writer.h"
#include "monitor/output.h"
#include "monitor/prompts.h"

namespace {

// Indexed by the writer's integer output mode.
const char *const xIntegerModeWords[] = {"dec", "hex", "oct", nullptr};

void printNotChanged()
{
    std::snprintf(xMessageText, sizeof xMessageText, "Integer-Output-Mode not changed (%s).\n",
                  xIntegerModeWords[xIntegerOutputMode()]);
    xPrintString(xMessageText);
}

}  // namespace

// The writer and the reader share the one mode: the reader takes hex and oct
// input whenever the writer shows them.
void xCmdDefineIntegerOutputMode()
{
    int choice = xSelectOneFromList("Integer-Output-Mode : ", xIntegerModeWords, 0);
    if (choice >= 0) {
        xSetIntegerOutputMode(choice);
        std::snprintf(xMessageText, sizeof xMessageText, "Integer-Output-Mode is now %s\n",
                      xIntegerModeWords[choice]);
        xPrintString(xMessageText);
    } else if (choice == -2) {
        xPrintString("Invalid input\n");
        printNotChanged();
    } else if (choice == -1) {
        printNotChanged();
    }
}
