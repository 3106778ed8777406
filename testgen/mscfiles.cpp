// The MSC files of the test case and test step directories.
#include "testgen/mscfiles.h"

#include "kernel/lists.h"
#include "monitor/dirlist.h"
#include "monitor/output.h"
#include "monitor/prompts.h"
#include "testgen/options.h"

namespace {

// Turns the user's choice among a directory's MSC files into paths by joining the directory text,
// which has to end in a slash, to each chosen name in listing order.
void print(const std::string &text) { xPrintString(text.c_str()); }

}  // namespace

int xChooseMSCFiles(int step, std::vector<std::string> &paths)
{
    paths.clear();
    const std::string word = step ? "step" : "case";
    char *cell = step ? xGetMSCTestStepsDirectory() : xGetMSCTestCasesDirectory();
    if (!cell) {
        print("MSC test " + word + "s directory not defined.\n");
        return 0;
    }
    std::string dir = cell;
    xFreeText(cell);
    PtrList files = xListMscFiles(dir.c_str());
    if (!files) return 0;
    if (!files[0]) {
        print("No MSC test " + word + "s found in directory '" + dir + "'.\n");
        xFreeFileList(&files);
        return 0;
    }
    PtrList chosen = nullptr;
    std::string prompt = step ? "Test step name : " : "Test case name : ";
    int count = xSelectFromList(prompt.c_str(), reinterpret_cast<const char *const *>(files), 0, &chosen);
    for (int i = 0; files[i]; i++) {
        // Positions are 1-based numbers kept in pointer slots: choosing the second file stores 2,
        // which matches at i = 1. A count of -1 takes the whole list.
        bool take = count == -1 || xListIndexOf(chosen, reinterpret_cast<void *>(static_cast<intptr_t>(i + 1))) >= 0;
        if (take) paths.push_back(dir + static_cast<char *>(files[i]));
    }
    xListFree(&chosen);
    xFreeFileList(&files);
    // Tested after both lists are freed and before the empty check, so a cancel gets no
    // invalid-name message.
    if (count == -3) return 0;
    if (paths.empty()) {
        print("Invalid test " + word + " name.\n");
        return 0;
    }
    return 1;
}
