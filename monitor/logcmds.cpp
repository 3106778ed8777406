// The interaction and command logs, and Print-File.
#include <cstdio>
#include <string>

#include "kernel/reader_upcalls.h"
#include "monitor/control.h"
#include "monitor/output.h"
#include "monitor/prompts.h"
#include "monitor/scanner.h"

namespace {

// Switches two logs on and off through one pair of helpers, logOn and logOff, which receive the
// flag, file and name of the log they act on and its own messages. A log's name outlives its
// closing, so a later log-on with nothing typed after it resumes the same file. Print-File stands
// apart and copies a text file to the monitor output piece by piece.
struct LogTexts {
    const char *active, *closeError, *notActive, *extension;
};
const LogTexts interactionTexts = {"Log is already active\n", "Error closing Interaction Logfile\n",
                                   "Log is not active\n", "txt"};
const LogTexts commandTexts = {"Command Log is already active\n", "Error closing Command Logfile\n",
                               "Command Log is not active\n", "com"};

void logOn(int *on, FILE **file, std::string *name, const LogTexts &texts)
{
    if (*on) {
        xPrintString(texts.active);
        return;
    }
    char token[xTokenTextSize];
    int code = xScanToken(token, sizeof token);
    if (code == xxEoln && !name->empty()) {
        // The same file again, its earlier contents kept.
        FILE *again = *name == "stdout" ? stdout : fopen(name->c_str(), "a");
        if (!again) {
            xPrintString(("File " + *name + " could not be created\n").c_str());
            return;
        }
        *file = again;
        *on = 1;
        return;
    }
    // The token was read only to look ahead; it goes back so that xReadFileName sees the whole
    // answer.
    xUnscanToken(code, token);
    // Locals take the result first, so a failed read leaves the log's flag, file and stored name
    // as they were.
    FILE *opened = nullptr;
    std::string chosen;
    if (!xReadFileName(&opened, 0, chosen, texts.extension)) return;
    *name = chosen;
    *file = opened;
    *on = 1;
}

void logOff(int *on, FILE **file, const LogTexts &texts)
{
    if (!*on) {
        xPrintString(texts.notActive);
        return;
    }
    // stdout serves the rest of the program too, so it is flushed and never closed. A failed
    // fclose is only reported: the file can't be used afterwards, so the log is marked off in
    // either case.
    if (*file != stdout && fclose(*file) != 0) xPrintString(texts.closeError);
    if (*file == stdout) fflush(stdout);
    *file = nullptr;
    *on = 0;
}

}  // namespace

void xCmdLogOn() { logOn(&xInteractionLogOn, &xInteractionLogFile, &xInteractionLogName, interactionTexts); }
void xCmdLogOff() { logOff(&xInteractionLogOn, &xInteractionLogFile, interactionTexts); }
void xCmdCommandLogOn() { logOn(&xCommandLogOn, &xCommandLogFile, &xCommandLogName, commandTexts); }
void xCmdCommandLogOff() { logOff(&xCommandLogOn, &xCommandLogFile, commandTexts); }

void xCmdPrintFile()
{
    FILE *file = nullptr;
    std::string name;
    if (!xReadFileName(&file, 1, name, "txt")) return;
    // Pieces of at most 199 characters: a line, or what fits of a longer one.
    char piece[200];
    while (fgets(piece, sizeof piece, file)) xPrintString(piece);
    fclose(file);
}
