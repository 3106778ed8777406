// Define-Max-State-Size: the largest state the serialisation accepts, and the
// size of every state buffer.
#include <cstdio>

#include "explore/serial.h"
#include "monitor/maxstatesize.h"
#include "monitor/output.h"
#include "monitor/prompts.h"

void xCmdDefineMaxStateSize()
{
    int32_t size = 0;
    int isDefault = 0;
    if (!xReadPositiveInt("Max state size : ", &size, &isDefault)) return;
    char text[80];
    if (isDefault) {
        snprintf(text, sizeof text, "Max state size is unchanged: %d.\n", xMaxStateSize);
        xPrintString(text);
        return;
    }
    // The buffers are released and made anew at the new size.
    xSetMaxStateSize(size);
    snprintf(text, sizeof text, "Max state size is set to %d.\n", xMaxStateSize);
    xPrintString(text);
}
