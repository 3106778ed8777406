/*
 * Prompts for a directory, changes to it unless the default answer was taken, and then prints the
 * working directory either way, so a failed change is still followed by the directory in force.
 */
#include "monitor/directory.h"

#include <string>

#include "host/host.h"
#include "kernel/alloc.h"
#include "monitor/output.h"
#include "monitor/prompts.h"

void xChangeDirectory()
{
    std::string name;
    int isDefault = 0;
    if (!xReadDirectoryName("Working directory : ", name, &isDefault)) return;
    if (!isDefault) {
        // A non-null return is the error text; null means the change was made.
        if (const char *error = xSetCurrentDirectory(name.c_str()))
            xPrintString((std::string("Could not set current working directory : ") + error + "\n").c_str());
    }
    char *path = nullptr;
    const char *error = xGetCurrentDirectory(&path);
    if (error)
        xPrintString((std::string("Could not show current working directory : ") + error + "\n").c_str());
    else
        xPrintString((std::string("Current working directory : ") + path + "\n").c_str());
    xFree(path);
}
