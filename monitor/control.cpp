#include "monitor/control.h"
#include <cstdio>
#include <cstring>
#include "host/host.h"
#include "kernel/alloc.h"
#include "kernel/lists.h"
#include "monitor/output.h"
#include "monitor/sbservices.h"
#include "monitor/upcalls.h"

// Joins the start directory and a file name into one path, and later hands that file to
// xPushIncludeFile as command input. xSetStartupFileName has to run first, since xRunStartupFile
// does nothing while the path is null.
char *xStartupFileName = nullptr;

void xSetStartupFileName(const char *name)
{
    char *dir = xGetStartDirectory();
    if (!dir) {
        xStartupFileName = xDupString(name);
        return;
    }
    size_t dirLength = strlen(dir);
    size_t nameLength = strlen(name);
    char *path = static_cast<char *>(xAllocBlock(static_cast<uint32_t>(dirLength + nameLength + 1)));
    memcpy(path, dir, dirLength);
    // No separator is added between the texts. The extra byte is the closing zero: lengths 5 and
    // 11 take 17 bytes.
    memcpy(path + dirLength, name, nameLength + 1);
    xFreeText(dir);
    xStartupFileName = path;
}

void xRunStartupFile()
{
    const char *errorText = nullptr;
    if (!xStartupFileName || !xIsRegularFile(xStartupFileName, &errorText))
        return;
    FILE *file = fopen(xStartupFileName, "r");
    if (!file)
        return;
    if (xPushIncludeFile(file))
        xSetSilentStart();
}
