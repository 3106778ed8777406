// The handler of Save-Test-Suite.
#include <string>

#include "monitor/output.h"
#include "monitor/prompts.h"
#include "testgen/constraints_internal.h"
#include "testgen/tcfiles.h"
#include "testgen/testgen.h"
#include "testgen/ttcn.h"

// Answers 1 when no generation is under way or once the user has chosen to abort it; a 0 leaves
// the running generation untouched.
int xGenerationMayGoOn()
{
    if (!xTestGenerationStarted()) return 1;
    int choice = xReadChoice("Test case generation not completed : ", "Cancel", "Abort");
    // Choices count from 1 in the order given, so 1 is Cancel and Abort is what remains below.
    if (choice == 0) {
        xPrintString("Invalid parameter value.\n");
        return 0;
    }
    if (choice == 1) return 0;
    xPrintString("Test case generation is aborted.\n");
    xStopTestGeneration();
    return 1;
}

void xCmdSaveTestSuite()
{
    if (!xGenerationMayGoOn()) return;
    std::string suite = xReadIdentifier("Test suite name : ", "Invalid test suite name.\n");
    if (suite.empty()) return;
    std::string name;
    FILE *file = xAskFile(0, "mp", name);
    if (!file) return;
    xWriteTestSuite(file, suite.c_str());
    // The file is closed before anything is reported, so success is announced only after the close
    // has worked.
    if (!xCloseAskedFile(file))
        xPrintString(("Error closing TTCN test suite file '" + name + "'.\n").c_str());
    else
        xPrintString(("TTCN test suite is saved in file '" + name + "'.\n").c_str());
}
