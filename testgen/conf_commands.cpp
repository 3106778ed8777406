// The commands that define, print, clear and save the Casewright
// configuration.
#include <cstring>
#include <string>

#include "monitor/output.h"
#include "monitor/prompts.h"
#include "monitor/prompts_scan.h"
#include "monitor/scanner.h"
#include "monitor/upcalls.h"
#include "testgen/conf.h"

namespace {

// Runs the monitor's commands on the one global configuration, leaving the parsing, printing and
// clearing to the functions of conf.h. Every command first asks whether a configuration exists.
// Defining reads a text from the command source and either adds to the tree or replaces it. Saving
// frames its output as a define command with a final End, the form in which the parser reads it.
const char *const noConfiguration = "No Casewright configuration defined.\n";

// Nothing but blanks is left of the command line.
int restOfLineEmpty()
{
    const char *p = xScanPointer;
    while (*p == ' ' || *p == '\t' || *p == '\r')
        p++;
    return *p == '\0' || *p == '\n';
}

}  // namespace

void xCmdDefineCasewrightConfiguration()
{
    if (xConfigurationExists()) {
        // A command file is not asked, so there the old configuration is replaced.
        int clear = 1;
        if (!xInCommandFile()) {
            int choice = xReadChoice("Casewright configuration already defined : ", "Add", "Clear");
            if (choice == 0) {
                xPrintString("Invalid parameter value.\n");
                return;
            }
            // With Add the old statements stay behind the new ones, so a new translation rule is
            // tried before an old one.
            clear = choice == 2;
        }
        if (clear) {
            xClearConfiguration();
            xPrintString("Existing Casewright configuration is cleared.\n");
        }
    }
    if (restOfLineEmpty()) xPrintPrompt("Configuration : ");
    xConfClearMessages();
    int result = xConf_parse();
    if (*xConfMessages()) xPrintString(xConfMessages());
    xConfClearMessages();
    // After an abort the unread rest of the line is dropped, but statements already stored stay.
    if (result == 0)
        xPrintString("\nCasewright configuration is loaded.\n");
    else
        xSkipLine();
}

void xCmdPrintCasewrightConfiguration()
{
    if (xConfigurationExists())
        xPrintConfiguration(nullptr);
    else
        xPrintString(noConfiguration);
}

void xCmdClearCasewrightConfiguration()
{
    if (!xConfigurationExists()) {
        xPrintString(noConfiguration);
        return;
    }
    xClearConfiguration();
    xPrintString("Casewright configuration is cleared.\n");
}

void xCmdSaveCasewrightConfiguration()
{
    if (!xConfigurationExists()) {
        xPrintString(noConfiguration);
        return;
    }
    std::string name;
    if (!xReadPlainFileName(" Legal filename (*.com) : ", name)) return;
    FILE *file = stdout;
    if (name != "stdout") {
        // The extension is added to a name that has none.
        size_t slash = name.rfind('/');
        // Only the part after the last slash is searched: "out.d/conf" becomes "out.d/conf.com",
        // while "conf.txt" stays.
        if (name.find('.', slash == std::string::npos ? 0 : slash + 1) == std::string::npos)
            name += ".com";
        file = std::fopen(name.c_str(), "w");
        if (!file) {
            xPrintString(("File " + name + " could not be created\n").c_str());
            return;
        }
    }
    std::fputs("Define-Casewright-Configuration\n\n", file);
    xSaveConfiguration(file);
    std::fputs("\nEnd\n", file);
    // Asked before closing, since the stream cannot be used afterwards. A failing fclose counts
    // too, because buffered text may be written only then.
    int failed = std::ferror(file);
    if (file == stdout)
        std::fflush(file);
    else if (std::fclose(file) != 0)
        failed = 1;
    std::string message = failed ? "Error closing Casewright configuration file '" + name + "'.\n"
                                 : "Casewright configuration is saved in file '" + name + "'.\n";
    xPrintString(message.c_str());
}
