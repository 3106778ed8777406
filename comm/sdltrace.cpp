// The SDL trace: while on, every move asks the project tool to show the
// source symbols that the current node's transition passed through.
#include <cstring>
#include <string>

#include "comm/sbclient.h"
#include "explore/tree.h"
#include "kernel/lists.h"
#include "kernel/trace_upcalls.h"
#include "kernel/upcalls.h"

namespace {

int32_t sdlTraceOn = 0;

}  // namespace

void xSdlTraceOn()
{
    sdlTraceOn = 1;
    xSdlTraceUpdate();
}

void xSdlTraceOff() { sdlTraceOn = 0; }

int xSdlTraceIsOn() { return sdlTraceOn; }

void xSdlTraceUpdate()
{
    if (!sdlTraceOn)
        return;
    int tool = xSBFindTool(5000);
    if (tool <= 0) {
        xPrintString("KRV not started.\n");
        return;
    }
    int first = 1;
    TraceEvent **events = xTreeCurrent ? xTreeCurrent->events : nullptr;
    for (int i = 0; events && events[i]; i++) {
        const char *reference = events[i]->reference;
        // Shorter references name no symbol.
        if (!reference || std::strlen(reference) <= 1)
            continue;
        std::string body = "\"" + xSBEscaped(reference) + (first ? "\" 0" : "\" 1");
        first = 0;
        char *reply = nullptr;
        xSBRequest(tool, 5104, body.c_str(), &reply);
        xFreeText(reply);
    }
}
