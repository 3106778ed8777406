// The instance conversion table and its three commands.
#include "monitor/instconv.h"

#include <strings.h>

#include <string>

#include "explore/msc_upcalls.h"
#include "monitor/output.h"
#include "monitor/scanner.h"

// Replaces MSC instance names by way of one flat, null-terminated list that owns its strings.
// Define reads both texts before it touches the list, then swaps the "to" of an existing pair or
// appends a new one. Lookup and define share one search that ignores letter case, so defining
// again never adds a second pair for the same "from" text.
PtrList xInstanceConversions = nullptr;

namespace {

void print(const std::string &text) { xPrintString(text.c_str()); }

const char *text(int i) { return static_cast<const char *>(xInstanceConversions[i]); }

// The index of the pair's "from" text, or -1.
int findPair(const char *from)
{
    // The step of two keeps i on "from" texts; a null in either slot of a pair ends the walk.
    for (int i = 0; xInstanceConversions && xInstanceConversions[i] && xInstanceConversions[i + 1]; i += 2)
        if (strcasecmp(text(i), from) == 0) return i;
    return -1;
}

// A quoted text without its quotes or a word as it stands, as an owned copy;
// null after any other answer, which ends the command ("[" silently).
char *readText(const char *prompt)
{
    char token[xTokenTextSize];
    int code = xScanTokenPrompt(prompt, nullptr, token);
    if (code == xxString || code == xxDString) {
        std::string quoted = token;
        // Only the two outer quotes go: 'ab' has size 4, so substr(1, 2) gives ab, and a quoted
        // empty text gives an empty copy.
        return xDupString(quoted.substr(1, quoted.size() - 2).c_str());
    }
    if (xIsWordToken(code)) return xDupString(token);
    if (code != xxLBracket) print("Conversion value should start with ' or \"\n");
    return nullptr;
}

void sayReloadNeeded()
{
    if (xMscActive) print("An MSC is already loaded.\nTo get any effect of the command you must reload the MSC.\n");
}

}  // namespace

const char *xInstanceConversionOf(const char *name)
{
    int i = findPair(name);
    return i < 0 ? nullptr : text(i + 1);
}

void xCmdListInstanceConversion()
{
    if (!xInstanceConversions || !xInstanceConversions[0]) {
        print("No instance conversion defined.\n");
        return;
    }
    for (int i = 0; xInstanceConversions[i] && xInstanceConversions[i + 1]; i += 2)
        print(std::string("\"") + text(i) + "\" = \"" + text(i + 1) + "\"\n");
}

void xCmdDefineInstanceConversion()
{
    char *from = readText("From string : ");
    if (!from) return;
    char *to = readText("To string : ");
    if (!to) {
        // Nothing has entered the list yet, so the first copy is still owned here.
        xFreeText(from);
        return;
    }
    int i = findPair(from);
    if (i >= 0) {
        // Printed before the old "to" text is freed, because the message still reads it.
        print(std::string("Overrode previous conversion: \"") + text(i) + "\" = \"" + text(i + 1) + "\"\n");
        xFreeText(static_cast<char *>(xInstanceConversions[i + 1]));
        xInstanceConversions[i + 1] = to;
        xFreeText(from);
    } else {
        // The order of the two appends makes the pair: "from" lands on an even index, "to" right
        // after it.
        xListAppend(&xInstanceConversions, from);
        xListAppend(&xInstanceConversions, to);
    }
    sayReloadNeeded();
}

void xCmdClearInstanceConversion()
{
    if (!xInstanceConversions) {
        print("No instance conversion defined.\n");
        return;
    }
    xListFreeAll(&xInstanceConversions, xFreeStringSlot);
    sayReloadNeeded();
}
