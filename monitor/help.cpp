// Help: the general help and the section of a command, from help_val.hlp.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "comm/sbclient.h"
#include "kernel/idnode.h"
#include "kernel/lists.h"
#include "kernel/reader_upcalls.h"
#include "monitor/control.h"
#include "monitor/loop.h"
#include "monitor/output.h"
#include "monitor/sbservices.h"
#include "monitor/scanner.h"

namespace {

void say(const std::string &text) { xPrintString(text.c_str()); }

// A line of any length, with its line end when it has one; false at the end.
bool readLine(FILE *file, std::string &line)
{
    line.clear();
    for (int c; (c = fgetc(file)) != EOF;) {
        line += (char)c;
        if (c == '\n') break;
    }
    return !line.empty();
}

// Printed in pieces that fit the message buffer.
void printLine(const std::string &line)
{
    for (size_t at = 0; at < line.size(); at += 199) say(line.substr(at, 199));
}

FILE *openHelpFile()
{
    FILE *file = nullptr;
    if (xBrokerConnected) {
        if (char *dir = xGetInstallDirectory()) {
            std::string name = std::string(dir) + "/krv/krvdir/wini386/help_val.hlp";
            xFreeText(dir);
            if ((file = fopen(name.c_str(), "r"))) return file;
        }
    }
    for (const char *variable : {"KRVVALHELP", "HOME"})
        if (const char *dir = getenv(variable))
            if ((file = fopen((std::string(dir) + "/help_val.hlp").c_str(), "r"))) return file;
    const char *dir = getenv("krvdir");
    if (!dir) dir = getenv("KRVDIR");
    if (!dir) {
        say("Sorry, the help file is not available.\n");
        say("Environment variable \"KRVVALHELP\" is not set.\n");
        say("\nPlease set the environment variable \"KRVVALHELP\" to:\n");
        say("<Velmora installation>\\krv\\krvdir\\wini386\n");
        return nullptr;
    }
    if ((file = fopen((std::string(dir) + "help_val.hlp").c_str(), "r"))) return file;
    std::string last = std::string(dir) + "/help_val.hlp";
    if ((file = fopen(last.c_str(), "r"))) return file;
    say("File " + last + " not found\n");
    return nullptr;
}

// Positions the file after the marker "#<number>" of the command: 1, else 0
// after the messages.
int findSection(FILE *file, int32_t number)
{
    int previous = '\n';
    for (int c; (c = fgetc(file)) != EOF; previous = c) {
        if (previous != '\n' || c != '#') continue;
        long value = 0;
        if (fscanf(file, "%ld", &value) != 1) {
            say("Sorry, an error is found in the help file\n");
            break;
        }
        if (value == number) return 1;
        c = 0;
    }
    say("Sorry, no help is available about this\n");
    return 0;
}

}  // namespace

void xCmdHelp()
{
    FILE *file = openHelpFile();
    if (!file) return;
    char token[xTokenTextSize];
    int code = xScanToken(token, sizeof token);
    std::string line;
    if (code == xxEoln || code == xxMinus) {
        if (code == xxEoln) xUnscanToken(code, token);
        while (readLine(file, line) && line[0] != '#') printLine(line);
        fclose(file);
        return;
    }
    CommandNode *command = xFindCommand(token);
    if (!command) {
        say("Type help to get available commands\n");
        fclose(file);
        return;
    }
    if (findSection(file, command->commandNumber)) {
        // The rest of the marker line first, then up to the next marker.
        if (readLine(file, line)) printLine(line);
        while (readLine(file, line) && line[0] != '#') printLine(line);
    }
    fclose(file);
}
