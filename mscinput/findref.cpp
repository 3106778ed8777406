/*
 * Turns the name of a referenced MSC into the path of its file. xMSCFindReference tries its
 * sources in a fixed order, and the first definite answer, found or refused, ends the search. Both
 * directory searches go through firstListed, while askProjectTool sends a request to a connected
 * tool and reads the path from its reply.
 */
#include "mscinput/findref.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

#include "comm/sbclient.h"
#include "kernel/alloc.h"
#include "kernel/lists.h"
#include "kernel/upcalls.h"
#include "monitor/dirlist.h"
#include "mscinput/paths.h"
#include "mscinput/upcalls.h"

namespace {

constexpr size_t kMaxName = 95;
constexpr int kProjectTool = 5000;

void say(const std::string &text) { xPrintString(text.c_str()); }

char *heapCopy(const std::string &text)
{
    auto *copy = static_cast<char *>(xMalloc(text.size() + 1));
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

// The first listed MSC file of the directory named like one of the
// candidates, ignoring case; "" when none.
std::string firstListed(const std::string &directory, const std::string &name)
{
    // The listing order decides between several matches, not the order of the extensions: for
    // "Login", a listed "login.MPR" ahead of "Login.msc" wins. The name is kept as listed and
    // copied before the list is freed.
    PtrList files = xListMscFiles(directory.c_str());
    std::string found;
    const char *const extensions[] = {".msc", ".mrm", ".mpr"};
    for (int i = 0; files && files[i] && found.empty(); i++) {
        const char *file = static_cast<const char *>(files[i]);
        for (const char *extension : extensions)
            if (strcasecmp(file, (name + extension).c_str()) == 0) {
                found = file;
                break;
            }
    }
    xFreeFileList(&files);
    return found;
}

// "with a slash": the directory texts of the listing and of the result.
std::string asDirectory(std::string directory)
{
    // An empty directory means the current one; "steps" becomes "steps/" so that a file name can
    // be appended directly.
    if (directory.empty())
        return "./";
    if (directory.back() != '/')
        directory += '/';
    return directory;
}

// 1 found (*path set), 0 ask elsewhere, -1 refused after a message.
int askProjectTool(const char *name, const char *referringFile, char **path)
{
    if (!xBrokerConnected)
        return 0;
    int tool = xSBFindTool(kProjectTool);
    if (tool <= 0)
        return 0;
    char *escapedFile = nullptr, *escapedName = nullptr;
    std::string text = std::string("0 \"") + xEscapeQuotes(referringFile, &escapedFile) + "\" \"" +
                       xEscapeQuotes(name, &escapedName) + "\" 2 16 39 1";
    // text holds its own copies by now, so the escape buffers can go; they are still null where
    // nothing needed a backslash.
    xFree(escapedFile);
    xFree(escapedName);
    char *reply = nullptr;
    int code = xSBRequest(tool, 5130, text.c_str(), &reply);
    int count = 0, used = 0;
    int result = 0;
    // Only a reply of status 0 counts; a count of 1 needs the path word
    // after it, else the directory is searched as for none found.
    if (code == 0 && reply && std::sscanf(reply, "0 %d%n", &count, &used) == 1) {
        // %n gives the offset just after the count: for "0 1 /m/a.msc" count is 1 and used is 3,
        // and the path starts after the blank.
        const char *word = reply + used;
        while (std::isspace(static_cast<unsigned char>(*word)))
            word++;
        size_t length = 0;
        while (word[length] && !std::isspace(static_cast<unsigned char>(word[length])))
            length++;
        if (count == 1 && length > 0) {
            *path = heapCopy(std::string(word, length));
            result = 1;
        } else if (count > 1) {
            say(std::string("Ambiguous MSC reference: ") + name + "\n");
            result = -1;
        }
    }
    xFreeText(reply);
    return result;
}

}  // namespace

const char *xEscapeQuotes(const char *text, char **buffer)
{
    // *buffer is left untouched on this path, so callers start it at null and free the buffer, not
    // the returned text.
    if (!std::strpbrk(text, "\"\\"))
        return text;
    *buffer = heapCopy(xSBEscaped(text));
    return *buffer;
}

char *xMSCFindReference(const char *name, const char *referringFile)
{
    if (std::strlen(name) > kMaxName) {
        say(std::string("Too long MSC name: ") + name + "\n");
        return nullptr;
    }
    // A directory set here is the only place searched: a miss fails without asking the tool or
    // looking beside the referring file.
    if (char *steps = xGetMSCTestStepsDirectory()) {
        std::string directory = steps;
        xFreeText(steps);
        std::string found = firstListed(asDirectory(directory), name);
        if (found.empty()) {
            say(std::string("MSC ") + name + " not found in MSC test step directory '" + directory + "'\n");
            return nullptr;
        }
        return heapCopy(asDirectory(directory) + found);
    }
    char *path = nullptr;
    int asked = askProjectTool(name, referringFile, &path);
    // Both 1 and -1 are final; only 0 goes on to the referring file's directory, so an ambiguous
    // name is not settled by a chance match there.
    if (asked)
        return asked > 0 ? path : nullptr;
    char *directory = xPathDirectory(referringFile);
    std::string dir = asDirectory(directory ? directory : "");
    xFree(directory);
    std::string found = firstListed(dir, name);
    if (found.empty()) {
        say(std::string("MSC ") + name + " not found\n");
        return nullptr;
    }
    return heapCopy(dir + found);
}
