// The monitor's side of the value reader's up-calls: scan position, command
// source and the user areas of the current state.
#include "explore/state.h"
#include "kernel/reader_upcalls.h"
#include "monitor/output.h"

char *xReaderScanPosition()
{
    return xScanPointer;
}

void xReaderSetScanPosition(char *position)
{
    xScanPointer = position;
}

int xReaderPromptsShown()
{
    return !xInCommandFile();
}

int xReaderBorrowedText()
{
    return xSavedLineBuffer != nullptr;
}

int xReaderRemoteInput()
{
    return CommandSource == xRemoteCS;
}

int xReaderAreaRegistered(void *area)
{
    SystemState *state = xCurrentSystemState;
    if (!area || !state)
        return 0;
    for (int i = 0; i < xListLength(reinterpret_cast<PtrList>(state->areas)); i++)
        if (state->areas[i] && state->areas[i]->area == area)
            return 1;
    return 0;
}
