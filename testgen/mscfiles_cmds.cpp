// The MSC test case and test step files: saving the current path or the
// paths of reports as MSC text, listing and removing them.
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "comm/frontend.h"
#include "comm/sbclient.h"
#include "explore/msc_upcalls.h"
#include "explore/reports.h"
#include "explore/tree.h"
#include "kernel/lists.h"
#include "kernel/msc_records.h"
#include "monitor/dirlist.h"
#include "monitor/output.h"
#include "monitor/prompts.h"
#include "monitor/prompts_scan.h"
#include "monitor/sbservices.h"
#include "monitor/scope.h"
#include "testgen/constraints_internal.h"
#include "testgen/mscfiles.h"
#include "testgen/options.h"
#include "testgen/tcfiles.h"

namespace {

// Writes exploration paths as MSC files into the test case, test step or start directory, and
// lists or removes the files of the first two. Saving a single path ends in writePathFile once a
// name is typed or generated. The report commands go through forReportPaths, which moves the
// explorer to a report's path, calls a save function there and goes back to the path it started
// from. The step argument, 0 for cases and 1 for steps, selects directory, wording and prompts.
void print(const std::string &text) { xPrintString(text.c_str()); }

const char *wordOf(int step) { return step ? "step" : "case"; }

// The directory of test cases or steps, or empty after its message.
std::string directoryOf(int step)
{
    char *cell = step ? xGetMSCTestStepsDirectory() : xGetMSCTestCasesDirectory();
    if (!cell) {
        print(std::string("MSC test ") + wordOf(step) + "s directory not defined.\n");
        return "";
    }
    std::string dir = cell;
    xFreeText(cell);
    // The path is the directory text followed by the name.
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

// A null list and an empty directory both come back as an empty vector, so callers need a single
// test. The names are copied before the list is freed.
std::vector<std::string> filesOf(const std::string &dir)
{
    std::vector<std::string> names;
    PtrList files = xListMscFiles(dir.c_str());
    for (int i = 0; files && files[i]; i++) names.push_back(static_cast<const char *>(files[i]));
    xFreeFileList(&files);
    return names;
}

bool contains(const std::vector<std::string> &names, const std::string &name)
{
    for (const std::string &n : names)
        if (n == name) return true;
    return false;
}

std::string freeName(const std::vector<std::string> &names, const std::string &prefix)
{
    for (unsigned n = 1;; n++) {
        char name[120];
        std::snprintf(name, sizeof name, "%s_%05u.mpr", prefix.c_str(), n);
        if (!contains(names, name)) return name;
    }
}

void writePathFile(int step, const std::string &dir, const std::string &name)
{
    std::string path = dir + name;
    std::string word = wordOf(step);
    // Mode "w" empties an existing file, so callers check the name against the directory listing
    // first.
    FILE *file = std::fopen(path.c_str(), "w");
    if (!file) {
        print("Error creating MSC test " + word + " file '" + path + "'.\n");
        return;
    }
    xWriteMscTestCase(file, name.c_str());
    if (std::fclose(file) != 0)
        print("Error closing MSC test " + word + " file '" + path + "'.\n");
    else
        print("MSC test " + word + " is saved in file '" + path + "'.\n");
}

// prefix empty: the name is asked.
void saveCurrentPath(int step, const std::string &prefix)
{
    std::string dir = directoryOf(step);
    if (dir.empty()) return;
    std::vector<std::string> names = filesOf(dir);
    std::string word = wordOf(step);
    if (!prefix.empty()) {
        writePathFile(step, dir, freeName(names, prefix));
        return;
    }
    xAnswerScanner in;
    std::string text;
    int code = in.prompted(step ? "Test step name : " : "Test case name : ", "(identifier) : ", text);
    // A star asks for a generated name, numbered after ts for steps or tc for cases.
    if (code == xxStar) {
        writePathFile(step, dir, freeName(names, step ? "ts" : "tc"));
        return;
    }
    if (code == xxId && xIsIdentifier(text)) {
        std::string name = text + ".mpr";
        // The extension is added before the comparison because the listing holds full file names.
        // A clash ends the command without writing.
        if (contains(names, name)) {
            print("A test " + word + " with the same name already exists.\n");
            return;
        }
        writePathFile(step, dir, name);
        return;
    }
    if (code == xxSemicolon) in.back(code, text);
    print("Invalid test " + word + " name.\n");
}

void incorrectPath()
{
    xPrintString("Incorrect path.\nCurrent SDL system version and exploration mode are not\n"
                 "consistent with the version and mode used when generating the report.\n");
}

// Walks to each report's path and hands it to save; the current path is kept.
template <class Save>
void forReportPaths(const std::vector<ReportRecord *> &reports, Save save)
{
    // The trace and the navigator are stopped before the walk starts moving the current path
    // about.
    xMscTraceOff();
    xStopNavigator();
    TreePath saved = xCopyCurrentPath();
    for (ReportRecord *r : reports) {
        xGotoPath(r->path);
        TreePath reached = xCopyCurrentPath();
        // The walk may end somewhere other than the report's path. Comparing the two decides
        // whether there is something to save; a mismatch prints its message and the loop goes on
        // with the next report.
        if (xEqTreePath(reached, r->path))
            save(r);
        else
            incorrectPath();
        xFreeTreePath(&reached);
        // Done after each report, matched or not, so the scope is again that of the starting node
        // and the last pass leaves the explorer where the user had it.
        xGotoPath(saved);
        xSetScopeFromNode();
    }
    xFreeTreePath(&saved);
}

void listDirectory(int step)
{
    std::string dir = directoryOf(step);
    if (dir.empty()) return;
    std::vector<std::string> names = filesOf(dir);
    std::string word = wordOf(step);
    if (names.empty()) {
        print("No MSC test " + word + "s found in directory '" + dir + "'.\n");
        return;
    }
    print("MSC test " + word + "s:\n");
    PtrList list = nullptr;
    // The column printer wants a pointer list, so the names are duplicated into one whose strings
    // are freed with it.
    for (const std::string &n : names) xListAppend(&list, xDupString(n.c_str()));
    xPrintNamesInColumns(list);
    xListFreeAll(&list, xFreeStringSlot);
}

void clearFiles(int step)
{
    std::vector<std::string> paths;
    if (!xChooseMSCFiles(step, paths)) return;
    std::string word = wordOf(step);
    static const char *const answers[] = {"Yes", "No", "All", "None", nullptr};
    bool all = false;
    for (const std::string &path : paths) {
        // Answers are indexes into the table above: 0 Yes, 1 No, 2 All, 3 None. Once All has been
        // given the question loop is skipped, and this starting 2 makes the remaining files go
        // without asking.
        int answer = 2;
        while (!all) {
            answer = xSelectOneFromList(("Confirm that you really want to remove MSC '" + path + "' from disk : ").c_str(),
                                        answers, 0);
            if (answer == -2) {
                xPrintString("Invalid answer.\n");
                continue;
            }
            break;
        }
        // None, or a negative answer other than the invalid one, ends the whole command. Files
        // removed in earlier rounds stay removed.
        if (answer < 0 || answer == 3) return;
        if (answer == 1) continue;
        all = all || answer == 2;
        // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path
        // serves as the name.
        std::string name = path.substr(path.find_last_of('/') + 1);
        if (std::remove(path.c_str()) != 0)
            print("Error clearing MSC test " + word + " '" + name + "'.\n");
        else
            print("MSC test " + word + " '" + name + "' is cleared.\n");
    }
}

}  // namespace

void xCmdSaveMSCTestCase() { saveCurrentPath(0, ""); }

void xCmdSaveMSCTestStep() { saveCurrentPath(1, ""); }

void xCmdSaveReportsAsMSCTestCases()
{
    std::string dir = directoryOf(0);
    if (dir.empty()) return;
    int kind = xReadReportType();
    if (kind == -2) {
        xPrintString("Invalid report type.\n");
        return;
    }
    std::vector<ReportRecord *> reports;
    for (ReportRecord *r = xNextReport(nullptr); r; r = xNextReport(r))
        if (kind == -1 || r->kind == kind) reports.push_back(r);
    if (reports.empty()) {
        xPrintString("No reports found.\n");
        return;
    }
    char *answer = xReadNameParameter("Test case name prefix : ", "(identifier) : ", "Invalid name prefix.\n", 0);
    if (!answer) return;
    std::string prefix = xTextOf(answer);
    if (!xIsIdentifier(prefix)) {
        xPrintString("Invalid name prefix.\n");
        return;
    }
    forReportPaths(reports, [&prefix](ReportRecord *r) {
        char name[80];
        // The precisions bound the text to 64 + 1 + 4 characters. saveCurrentPath then adds a
        // number and lists the directory anew for each report, so two reports of one kind get
        // 00001 and 00002.
        std::snprintf(name, sizeof name, "%.64s_%.4s", prefix.c_str(), xReportKindNames[r->kind]);
        saveCurrentPath(0, name);
    });
}

void xCmdSaveErrorReportsAsMSCs()
{
    // A first pass over the reports is needed because whether violations are left out depends on a
    // verification report that may come later in the list.
    bool verification = false, violations = false;
    for (ReportRecord *r = xNextReport(nullptr); r; r = xNextReport(r)) {
        verification = verification || r->kind == xMSCVerificationReport;
        violations = violations || r->kind == xMSCViolationReport;
    }
    std::vector<ReportRecord *> reports;
    for (ReportRecord *r = xNextReport(nullptr); r; r = xNextReport(r)) {
        // Verification reports are left out in any case, violation reports just when a
        // verification report exists too. With violations alone, they are written.
        if (r->kind == xMSCVerificationReport || (verification && r->kind == xMSCViolationReport)) continue;
        reports.push_back(r);
    }
    if (reports.empty()) {
        xPrintString(violations ? "No reports found (except for MSC violations).\n" : "No reports found.\n");
        return;
    }
    char *start = xGetStartDirectory();
    std::string dir = start ? start : "";
    xFreeText(start);
    std::string msc = xLoadedMsc && xLoadedMsc->name ? xLoadedMsc->name : "ErrorReport";
    // A missing key starts at 0 and is incremented before use, so numbering begins at 1 separately
    // for each report kind, and afresh on each run of the command.
    std::map<int, int> counters;
    forReportPaths(reports, [&](ReportRecord *r) {
        char path[600];
        const char *kind = xReportKindNames[r->kind];
        std::snprintf(path, sizeof path, "%s%.25s_%.4s_%d.mpr", dir.c_str(), msc.c_str(), kind, ++counters[r->kind]);
        FILE *file = std::fopen(path, "w");
        if (!file) {
            print(std::string("Error creating MSC file '") + path + "'.\n");
            return;
        }
        xWriteMscPath(file);
        if (std::fclose(file) != 0)
            xPrintString("Error closing MSC file.\n");
        else
            print(std::string("Error report of type '") + kind + "' is written in file '" + path + "'.\n");
    });
}

void xCmdListMSCTestCasesAndTestSteps()
{
    listDirectory(0);
    xPrintString("\n");
    listDirectory(1);
}

void xCmdClearMSCTestCase() { clearFiles(0); }

void xCmdClearMSCTestStep() { clearFiles(1); }
