/*
 * Reads MSC files and turns the signals that environment instances send into new signal
 * definitions. The command asks for a directory, lists its mpr files and passes the chosen paths
 * on to the extraction, which also takes paths from other callers. Each file is cut into
 * statements, an output statement is rewritten as command text, and the monitor's own signal
 * reader parses that text while its input pointers are swapped. A record that is not yet defined
 * goes to its signal's signalDefs; a duplicate is released.
 */
#include "monitor/extract.h"

#include <cstdio>
#include <cstring>

#include "host/dirfiles.h"
#include "kernel/alloc.h"
#include "kernel/lists.h"
#include "kernel/signal.h"
#include "monitor/dirlist.h"
#include "monitor/optionset.h"
#include "monitor/output.h"
#include "monitor/prompts.h"

namespace {

constexpr size_t kStatementLimit = 49999;

void print(const std::string &text) { xPrintString(text.c_str()); }

// "env_0" and every channel that leads to the environment, named by the
// first direction of its pair.
std::vector<std::string> environmentNames()
{
    std::vector<std::string> names = {"env_0"};
    if (!xEnvProcessNode || !xEnvProcessNode->toRoutes) return names;
    for (IdNode **r = xEnvProcessNode->toRoutes; *r; r++) {
        if ((*r)->kind != xChannelEC) continue;
        auto *c = static_cast<xChannelIdNode *>(*r);
        // Both directions of a channel give the same name, that of the lower number: for a pair
        // numbered 4 and 5, the name of 4 is used whichever one is on the route.
        xChannelIdNode *first = c->reverse && c->reverse->channelNumber < c->channelNumber ? c->reverse : c;
        names.push_back(first->name);
    }
    return names;
}

std::string trim(const std::string &s)
{
    size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// The next statement: comments skipped, line ends as blanks, up to ';'
// (kept to its first 49999 characters). False at the end of the file.
bool readStatement(FILE *f, std::string &statement)
{
    statement.clear();
    int c, previous = 0;
    bool any = false;
    while ((c = fgetc(f)) != EOF) {
        any = true;
        if (c == '*' && previous == '/') {
            statement.pop_back();
            int p = 0;
            while ((c = fgetc(f)) != EOF && !(p == '*' && c == '/')) p = c;
            // Cleared so that the '/' that ends a comment cannot open another one with a '*' right
            // after it.
            previous = 0;
            continue;
        }
        // The ';' is not stored. An empty statement also returns true, so the caller goes on
        // reading and skips it for want of a signal text.
        if (c == ';') return true;
        if (c == '\n' || c == '\r') c = ' ';
        if (statement.size() < kStatementLimit) statement += static_cast<char>(c);
        previous = c;
    }
    // Text after the last ';' still counts as a statement, including one of blanks only.
    return any && !statement.empty();
}

// "name (parameters)" for the signal reader when the statement is an output
// of an environment instance, else empty.
std::string signalText(const std::string &statement, const std::vector<std::string> &envNames)
{
    // For "env_0: out Sig,1 (5, 3)" the instance is "env_0", the name runs from after " out " to
    // the comma, and the parameters are taken from the first '(' after that comma, which gives
    // "Sig (5, 3)". "env_0: out Sig" has no comma and gives "Sig ()".
    size_t colon = statement.find(':');
    if (colon == std::string::npos) return "";
    std::string instance = trim(statement.substr(0, colon));
    bool env = false;
    for (const std::string &n : envNames) env |= instance == n;
    size_t out = statement.find(" out ");
    if (!env || out == std::string::npos || out < colon) return "";
    size_t at = out + 5;
    while (at < statement.size() && statement[at] == ' ') at++;
    size_t end = statement.find(',', at);
    std::string name = statement.substr(at, end == std::string::npos ? std::string::npos : end - at);
    std::string params;
    size_t open = end == std::string::npos ? std::string::npos : statement.find('(', end);
    if (open != std::string::npos) {
        // The depth count finds the matching ')' and not the first one: "(a(1), b)" gives "a(1),
        // b".
        int depth = 0;
        size_t i = open;
        for (; i < statement.size(); i++) {
            if (statement[i] == '(') depth++;
            if (statement[i] == ')' && --depth == 0) break;
        }
        params = statement.substr(open + 1, i - open - 1);
    }
    return trim(name) + " (" + params + ")";
}

// The text read as command input by the signal reader; the scanner's input
// is restored afterwards.
SignalRecord *readSignalFrom(std::string text)
{
    text += "\n";
    // The scanner works on this writable copy, which ends with the function, so the pointers have
    // to be put back before the return.
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    char *savedLine = xLineBuffer, *savedScan = xScanPointer;
    // The scanner has one saved pair of its own. It is kept here while the current line takes its
    // place, and both pairs are restored in the end, so a command line that is partly read goes on
    // where it was.
    char *outerSaved = xSavedLineBuffer, *outerSavedScan = xSavedScanPointer;
    xSavedLineBuffer = xLineBuffer;
    xSavedScanPointer = xScanPointer;
    xLineBuffer = xScanPointer = buffer.data();
    SignalRecord *record = nullptr;
    IdNode *signal = nullptr;
    int ok = xReadSignal(&signal, &record, xEnvProcessNode);
    xLineBuffer = savedLine;
    xScanPointer = savedScan;
    xSavedLineBuffer = outerSaved;
    xSavedScanPointer = outerSavedScan;
    // A failed read can leave a partly filled record behind; it is released here. On success the
    // caller owns the record.
    if (!ok && record) xReleaseSignal(&record);
    return ok ? record : nullptr;
}

bool alreadyDefined(xSignalIdNode *signal, SignalRecord *record)
{
    // signalDefs may be null, and otherwise ends with a null entry.
    for (int i = 0; signal->signalDefs && signal->signalDefs[i]; i++)
        if (xEqSignal(signal->signalDefs[i], record)) return true;
    return false;
}

}  // namespace

// Gives the name with a closing slash, ready for a file name to be appended: "msc" and "msc/" both
// give "msc/". An empty result means that the text is empty or not a directory.
std::string xCheckDirectory(const std::string &text)
{
    std::string name = text;
    if (name.size() > 1 && name.back() == '/') name.pop_back();
    if (name.empty() || !xIsDirectory(name.c_str())) return "";
    return name + "/";
}

void xExtractSignalDefinitions(const std::vector<std::string> &files)
{
    std::vector<std::string> envNames = environmentNames();
    for (const std::string &name : files) {
        FILE *f = fopen(name.c_str(), "r");
        if (!f) {
            print("Error reading MSC file '" + name + "'.\n");
            // A file that cannot be opened is reported and the remaining ones are still read.
            continue;
        }
        print("Extracting new signal definitions from file '" + name + "'.\n");
        std::string statement;
        while (readStatement(f, statement)) {
            std::string text = signalText(statement, envNames);
            if (text.empty()) continue;
            SignalRecord *record = readSignalFrom(text);
            if (!record) continue;
            // The sender is filled in before the comparison, so that xEqSignal sees the record as
            // it would be stored.
            record->sender = xEnvPId;
            auto *signal = record->signalNode;
            if (alreadyDefined(signal, record)) {
                xReleaseSignal(&record);
                continue;
            }
            // From here signalDefs holds the record, so it must not be released; the next equal
            // signal, in this file or a later one, will be found as a duplicate.
            xListAppend(xAsList(&signal->signalDefs), record);
            signal->modified = 1;
            print("Define-Signal " + text + "\n");
        }
        fclose(f);
    }
    // Called once after the last file, even when nothing new was found.
    xStateSpaceOptionsChanged();
}

void xCmdExtractSignalDefinitionsFromMSC()
{
    std::string name;
    int isDefault = 0;
    if (!xReadDirectoryName("MSC directory : ", name, &isDefault)) return;
    // The default answer names no directory and is treated like an invalid one.
    std::string dir = isDefault ? "" : xCheckDirectory(name);
    if (dir.empty()) {
        print("Invalid directory.\n");
        return;
    }
    static const char *const extensions[] = {"mpr", nullptr};
    PtrList files = xListFiles(dir.c_str(), extensions);
    // Null means the listing failed and has printed its own message; an empty list is a different
    // case, handled next.
    if (!files) return;
    if (!files[0]) {
        print("No MSCs with extension '.mpr' found in directory '" + dir + "'.\n");
        xFreeFileList(&files);
        return;
    }
    std::vector<const char *> words;
    // The words point at the strings of the file list and are not copies, so the list must live
    // until the paths have been built.
    for (int i = 0; files[i]; i++) words.push_back(static_cast<char *>(files[i]));
    words.push_back(nullptr);
    PtrList numbers = nullptr;
    int chosen = xSelectFromList("MSC file name : ", words.data(), 0, &numbers);
    std::vector<std::string> paths;
    if (chosen == -1) {
        for (int i = 0; files[i]; i++) paths.push_back(dir + static_cast<char *>(files[i]));
    } else if (chosen > 0) {
        // The slots hold numbers, not addresses. They count from 1, so a null slot can end the
        // list, and number 3 picks words[2].
        for (int i = 0; numbers && numbers[i]; i++)
            paths.push_back(dir + words[reinterpret_cast<intptr_t>(numbers[i]) - 1]);
    }
    // Only the list itself is freed, as its slots hold plain numbers, while xFreeFileList also
    // frees the names.
    xListFree(&numbers);
    xFreeFileList(&files);
    if (chosen == -2) print("Invalid MSC name.\n");
    if (!paths.empty()) xExtractSignalDefinitions(paths);
}
