// The include stack of nested command files.
#include <cstdio>

#include "kernel/alloc.h"
#include "monitor/output.h"
#include "monitor/output_local.h"

namespace {

struct IncludeEntry {
    FILE *file;
    IncludeEntry *next;
};

// The first entry is static; a null file in it means no command file is open.
IncludeEntry xIncludeBase = {nullptr, nullptr};
IncludeEntry *xIncludeTop = &xIncludeBase;
int xIncludeDepth = 0;

// 1001 files can be open at once.
constexpr int xMaxIncludeDepth = 1000;

}  // namespace

void xResetIncludeStack()
{
    xIncludeBase.file = nullptr;
    xIncludeBase.next = nullptr;
    xIncludeTop = &xIncludeBase;
    xIncludeDepth = 0;
}

int xPushIncludeFile(FILE *file)
{
    if (!file)
        return 0;
    if (xIncludeDepth > xMaxIncludeDepth) {
        std::fclose(file);
        xPrintString("Too many nested command files, file not read\n");
        return 0;
    }
    xIncludeDepth++;
    if (!xIncludeBase.file) {
        xIncludeBase.file = file;
        return 1;
    }
    IncludeEntry *entry = static_cast<IncludeEntry *>(xAllocBlock(sizeof(IncludeEntry)));
    entry->file = file;
    entry->next = nullptr;
    xIncludeTop->next = entry;
    xIncludeTop = entry;
    return 1;
}

void xPopIncludeFile()
{
    if (!xIncludeBase.file)
        return;
    xIncludeDepth--;
    if (!xIncludeBase.next) {
        xIncludeBase.file = nullptr;
        xIncludeTop = &xIncludeBase;
        return;
    }
    IncludeEntry *before = &xIncludeBase;
    while (before->next->next)
        before = before->next;
    IncludeEntry *last = before->next;
    xFreeBlockOf(&last, sizeof(IncludeEntry));
    before->next = nullptr;
    xIncludeTop = before;
}

int xInCommandFile()
{
    return xIncludeBase.file != nullptr;
}

FILE *xCurrentCommandFile()
{
    return xIncludeTop->file;
}
