// The handlers of the test case list commands.
#include <string>

#include "monitor/output.h"
#include "monitor/prompts.h"
#include "testgen/tcfiles.h"
#include "testgen/tetree.h"

namespace {

// Lets the user list, clear, save and load generated test cases held in xTestCaseList. Clearing
// and saving start from xChooseTestCases, which returns 1-based positions in that list. The
// positions hold just as long as the list is unchanged, so they are used at once and then freed.
void print(const std::string &text) { xPrintString(text.c_str()); }

}  // namespace

PtrList xChooseTestCases()
{
    if (!xTestCaseList || !xTestCaseList[0]) {
        xPrintString("No generated test cases.\n");
        return nullptr;
    }
    PtrList names = xTestCaseNames();
    PtrList chosen = nullptr;
    int count = xSelectFromList("Test case name : ", reinterpret_cast<const char *const *>(names), 0, &chosen);
    // The answer for all cases is turned into explicit positions, 1, 2, 3 for three names, so
    // callers handle a single form.
    if (count == -1) {
        xListFree(&chosen);
        for (int i = 0; names[i]; i++) xListAppend(&chosen, reinterpret_cast<void *>(static_cast<intptr_t>(i + 1)));
    }
    xListFreeAll(&names, xFreeStringSlot);
    // A cancel returns silently, after the names have been freed.
    if (count == -3) return nullptr;
    if (!chosen) xPrintString("Invalid test case name.\n");
    return chosen;
}

namespace {

int position(PtrList chosen, int i) { return static_cast<int>(reinterpret_cast<intptr_t>(chosen[i])); }

}  // namespace

void xCmdListGeneratedTestCases()
{
    if (!xTestCaseList || !xTestCaseList[0]) {
        xPrintString("No generated test cases.\n");
        return;
    }
    PtrList names = xTestCaseNames();
    xPrintNamesInColumns(names);
    xListFreeAll(&names, xFreeStringSlot);
}

void xCmdClearGeneratedTestCase()
{
    PtrList chosen = xChooseTestCases();
    // From the back, so that the earlier positions stay valid.
    for (int i = xListLength(chosen) - 1; i >= 0; i--) xListDeleteAt(&xTestCaseList, position(chosen, i) - 1, xFreeEventSlot);
    xListFree(&chosen);
}

void xCmdSaveGeneratedTestCase()
{
    PtrList chosen = xChooseTestCases();
    if (!chosen) return;
    std::string name;
    FILE *file = xAskFile(0, "gen", name);
    // A null file means no file to write; the positions are still freed below.
    if (file) {
        if (!xSaveTestCases(file, chosen)) {
            print("Error writing test case file '" + name + "'.\n");
            xCloseAskedFile(file);
        } else if (!xCloseAskedFile(file)) {
            print("Error closing test case file '" + name + "'.\n");
        } else {
            print("Generated test case(s) is/are saved in file '" + name + "'.\n");
        }
    }
    xListFree(&chosen);
}

void xCmdLoadGeneratedTestCases()
{
    std::string name;
    FILE *file = xAskFile(1, "gen", name);
    if (!file) return;
    int ok = xLoadTestCases(file);
    // Closed before the read result is looked at, so a failed load releases the file too. A close
    // error is reported but does not undo the load.
    int closed = xCloseAskedFile(file);
    if (!ok) {
        print("Error reading test case file '" + name + "'.\n");
        return;
    }
    if (!closed) print("Error closing test case file '" + name + "'.\n");
    xPrintString("Generated test cases are loaded.\n");
}
