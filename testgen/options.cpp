// The option cells of the test generator, Show-Options and Save-Options
// texts, Default-Options, and the option commands.
#include "testgen/options.h"

#include <cstdio>
#include <string>

#include "kernel/lists.h"
#include "monitor/extract.h"
#include "monitor/output.h"
#include "monitor/prompts.h"
#include "testgen/tetree.h"
#include "testgen/timers.h"
#include "testgen/testgen.h"

namespace {

// Holds the test generator's settings in file-level cells and lets commands and other modules
// read, change, show, save and reset them. Choice settings are stored as indexes into valueNames,
// so prompting, printing and saving share one set of texts. A command reads its answer first and
// touches the cell after the answer has been accepted. Changing the hash size or depth by command,
// or resetting everything, first stops a generation in progress, while the choice and directory
// commands change just their cells. Saving writes command lines that set the same values again.
constexpr int32_t defaultHashBytes = 1000000;
constexpr int32_t defaultDepth = 1000;

std::string casesDirectory;
// The flag, not the text, says whether a directory is defined; the getter answers null while it is
// false.
bool casesDirectorySet = false;
std::string stepsDirectory;
bool stepsDirectorySet = false;
int32_t hashBytes = defaultHashBytes;
// Derived from hashBytes and changed along with it in xSetCasewrightHashTableSize: the default of
// 1000000 bytes gives 8000000 bits.
int64_t hashBits = 8LL * defaultHashBytes;
int32_t depth = defaultDepth;

// Defaults are index 0 except Concurrent TTCN, whose default is Off.
const int defaultChoice[xcwChoiceCount] = {0, 0, 0, 0, 0, 1, 0, 0};
// Indexed by xCasewrightChoice, as are defaultChoice and valueNames. A new option needs an entry
// at the same place in the three tables.
int choice[xcwChoiceCount] = {0, 0, 0, 0, 0, 1, 0, 0};

const char *const onOff[] = {"On", "Off", nullptr};
const char *const modes[] = {"Partial-Ordering", "Total-Ordering", nullptr};
const char *const mappings[] = {"ASP", "PDU", nullptr};
const char *const compatibilities[] = {"Standard", "Vexel", nullptr};
const char *const formats[] = {"Global", "Local", "Inline", nullptr};
// The inner lists end in null because xCasewrightValueName and the selection prompt take no
// length. The order of the texts fixes the meaning of the stored indexes: 0 is On and 1 is Off.
const char *const *const valueNames[xcwChoiceCount] = {onOff,    modes,   mappings, compatibilities,
                                                       formats, onOff, onOff,   onOff};

void print(const std::string &text) { xPrintString(text.c_str()); }

char *copyOrNull(bool set, const std::string &text) { return set ? xDupString(text.c_str()) : nullptr; }

// Null makes the directory undefined and empties its text. Other text is copied, so the caller
// keeps its own buffer.
void setDirectory(std::string &cell, bool &set, const char *directory)
{
    set = directory != nullptr;
    cell = directory ? directory : "";
}

std::string valueOf(xCasewrightChoice option) { return xCasewrightValueName(option, choice[option]); }

void append(const std::string &line) { xAppendToResult(line.c_str()); }

}  // namespace

char *xGetMSCTestCasesDirectory() { return copyOrNull(casesDirectorySet, casesDirectory); }
void xSetMSCTestCasesDirectory(const char *d) { setDirectory(casesDirectory, casesDirectorySet, d); }
char *xGetMSCTestStepsDirectory() { return copyOrNull(stepsDirectorySet, stepsDirectory); }
void xSetMSCTestStepsDirectory(const char *d) { setDirectory(stepsDirectory, stepsDirectorySet, d); }

int32_t xGetCasewrightHashTableSize() { return hashBytes; }
int64_t xGetCasewrightHashTableBits() { return hashBits; }
void xSetCasewrightHashTableSize(int32_t bytes)
{
    hashBytes = bytes;
    // The long long factor makes the product 64 bits wide before it is computed: 300000000 bytes
    // give 2400000000 bits, past the 32-bit range.
    hashBits = 8LL * bytes;
}
int32_t xGetCasewrightDepth() { return depth; }
void xSetCasewrightDepth(int32_t value) { depth = value; }

int xGetCasewrightChoice(xCasewrightChoice option) { return choice[option]; }
void xSetCasewrightChoice(xCasewrightChoice option, int value) { choice[option] = value; }

const char *xCasewrightValueName(xCasewrightChoice option, int value)
{
    const char *const *names = valueNames[option];
    // Walking up to the closing null instead of indexing means that a value outside the list, such
    // as 2 for an On/Off option or a negative one, gives an empty text.
    for (int i = 0; names[i]; i++)
        if (i == value) return names[i];
    return "";
}

void xDefaultCasewrightOptions()
{
    // The generation in progress is ended before the test cases, configuration and timers below
    // are cleared.
    if (xTestGenerationStarted()) xStopTestGeneration();
    xClearTestCaseList();
    xClearCasewrightConfigurationSilently();
    xClearTimerDcls();
    setDirectory(casesDirectory, casesDirectorySet, nullptr);
    setDirectory(stepsDirectory, stepsDirectorySet, nullptr);
    // Goes through the setter so that the bit count follows; the depth has no derived value and is
    // assigned directly.
    xSetCasewrightHashTableSize(defaultHashBytes);
    depth = defaultDepth;
    for (int i = 0; i < xcwChoiceCount; i++) choice[i] = defaultChoice[i];
}

void xPrintCasewrightOptions()
{
    xPrintString("\nCasewright options\n");
    print("MSC test cases directory : " + (casesDirectorySet ? casesDirectory : "Not defined") + "\n");
    print("MSC test steps directory : " + (stepsDirectorySet ? stepsDirectory : "Not defined") + "\n");
    print(std::string("Casewright configuration   : ") +
          (xCasewrightConfigurationDefined() ? "Defined" : "Not defined") + "\n");
    print("Hash table size          : " + std::to_string(hashBytes) + " bytes\n");
    print("Search depth             : " + std::to_string(depth) + "\n");
    print("State space options      : " + valueOf(xcwStateSpaceOptions) + "\n");
    print("Generation mode          : " + valueOf(xcwGenerationMode) + "\n");
    print("TTCN signal mapping      : " + valueOf(xcwSignalMapping) + "\n");
    print("TTCN compatibility       : " + valueOf(xcwCompatibility) + "\n");
    print("TTCN test steps format   : " + valueOf(xcwTestStepsFormat) + "\n");
    print("Concurrent TTCN          : " + valueOf(xcwConcurrentTTCN) + "\n");
    print("Global timer             : " + valueOf(xcwGlobalTimer) + "\n");
}

// With all nonzero each option below gets a line; otherwise just those that differ from their
// default, so an untouched setup adds nothing. The lines are appended to the result text, not
// printed.
void xWriteCasewrightOptions(int all)
{
    // A dash stands for an undefined directory, and directoryCommand reads it back as such. With
    // all set, the saved text can therefore also undo a directory that is defined when it is run.
    if (all || casesDirectorySet)
        append("Define-MSC-Test-Cases-Directory " + (casesDirectorySet ? casesDirectory : "-") + "\n");
    if (all || stepsDirectorySet)
        append("Define-MSC-Test-Steps-Directory " + (stepsDirectorySet ? stepsDirectory : "-") + "\n");
    if (all || hashBytes != defaultHashBytes)
        append("Define-Casewright-Hash-Table-Size " + std::to_string(hashBytes) + "\n");
    if (all || depth != defaultDepth) append("Define-Casewright-Depth " + std::to_string(depth) + "\n");
    struct Line {
        xCasewrightChoice option;
        const char *command;
    };
    // Each row ties an option to its command, so the rows need not follow the enum, and the first
    // two do not. The command texts end in a space because the value is joined directly to them.
    static const Line lines[] = {
        {xcwGenerationMode, "Define-Casewright-Generation-Mode "},
        {xcwStateSpaceOptions, "Define-Casewright-State-Space-Options "},
        {xcwSignalMapping, "Define-TTCN-Signal-Mapping "},
        {xcwCompatibility, "Define-TTCN-Compatibility "},
        {xcwTestStepsFormat, "Define-TTCN-Test-Steps-Format "},
        {xcwConcurrentTTCN, "Define-Concurrent-TTCN "},
        {xcwGlobalTimer, "Define-Global-Timer "},
        {xcwTimerOptimization, "Define-Timer-Optimization "},
    };
    for (const Line &line : lines)
        if (all || choice[line.option] != defaultChoice[line.option])
            append(line.command + valueOf(line.option) + "\n");
}

namespace {

// A number option: the message follows a typed number only.
void numberCommand(const char *prompt, void (*set)(int32_t), int32_t (*get)(), const char *format)
{
    int32_t value = 0;
    int isDefault = 0;
    // A failed read or an answer that takes the default returns here, before the generation is
    // stopped, so neither the cell nor the running generation is affected.
    if (!xReadPositiveInt(prompt, &value, &isDefault) || isDefault) return;
    if (xTestGenerationStarted()) xStopTestGeneration();
    set(value);
    char text[120];
    // The number is read back through the getter after the set, so the message shows what is
    // stored.
    snprintf(text, sizeof text, format, static_cast<int>(get()));
    xPrintString(text);
}

// A choice option: the index chosen, or -1 after the not-changed message.
int readChoice(xCasewrightChoice option, const char *prompt, const char *notChanged)
{
    // Every negative result counts as no change, whatever its cause. The caller's text ends in an
    // open parenthesis, which the current value and the closing one complete.
    int chosen = xSelectOneFromList(prompt, valueNames[option], 0);
    if (chosen >= 0) return chosen;
    print(notChanged + valueOf(option) + ").\n");
    return -1;
}

void choiceCommand(xCasewrightChoice option, const char *prompt, const char *setText,
                   const char *notChanged)
{
    // Stores the index once readChoice has accepted it. setText ends in an open quote, closed
    // after the new value.
    int chosen = readChoice(option, prompt, notChanged);
    if (chosen < 0) return;
    choice[option] = chosen;
    print(setText + valueOf(option) + "'.\n");
}

void directoryCommand(const char *help, std::string &cell, bool &set, const char *setText,
                      const char *undefined)
{
    std::string name;
    int isDefault = 0;
    if (!xReadDirectoryName(help, name, &isDefault)) return;
    // Taking the default and typing a dash both undefine the directory.
    if (isDefault || name == "-") {
        setDirectory(cell, set, nullptr);
    } else {
        std::string dir = xCheckDirectory(name);
        // An invalid name returns before the cell is touched, so the directory defined earlier
        // stays in force.
        if (dir.empty()) {
            xPrintString("Invalid directory.\n");
            return;
        }
        setDirectory(cell, set, dir.c_str());
    }
    if (set)
        print(setText + cell + "'.\n");
    else
        xPrintString(undefined);
}

}  // namespace

void xCmdDefineCasewrightHashTableSize()
{
    numberCommand("Hash table size (bytes) : ", xSetCasewrightHashTableSize, xGetCasewrightHashTableSize,
                  "Size of Casewright hash table is set to %d bytes.\n");
}

void xCmdDefineCasewrightDepth()
{
    numberCommand("Max search depth : ", xSetCasewrightDepth, xGetCasewrightDepth,
                  "Casewright search depth is set to %d.\n");
}

void xCmdDefineCasewrightStateSpaceOptions()
{
    choiceCommand(xcwStateSpaceOptions, "Casewright state space options : ",
                  "Casewright state space options are set to '", "Casewright state space options not changed (");
}

void xCmdDefineCasewrightGenerationMode()
{
    choiceCommand(xcwGenerationMode, "Generation mode : ", "Casewright generation mode is set to '",
                  "Casewright generation mode not changed (");
}

void xCmdDefineTTCNSignalMapping()
{
    int chosen = readChoice(xcwSignalMapping, "TTCN signal mapping : ", "TTCN signal mapping not changed (");
    if (chosen < 0) return;
    choice[xcwSignalMapping] = chosen;
    // Worded apart from choiceCommand because the value is put in the plural, giving ASPs or PDUs.
    print("Signals are mapped onto " + valueOf(xcwSignalMapping) + "s.\n");
}

void xCmdDefineTTCNCompatibility()
{
    choiceCommand(xcwCompatibility, "TTCN compatibility : ", "TTCN compatibility is set to '",
                  "TTCN compatibility not changed (");
}

void xCmdDefineTTCNTestStepsFormat()
{
    int chosen =
        readChoice(xcwTestStepsFormat, "TTCN test steps format : ", "TTCN test steps format not changed (");
    if (chosen < 0) return;
    // Index 0 is Global for the format and On for concurrent TTCN. With concurrent TTCN On,
    // choosing Local, index 1, is refused and the old format stays; choosing Global passes.
    if (chosen != 0 && choice[xcwConcurrentTTCN] == 0) {
        print(std::string("Concurrent TTCN is enabled. Using the ") +
              xCasewrightValueName(xcwTestStepsFormat, chosen) +
              " TTCN test steps format with\nconcurrent TTCN is not supported. TTCN test steps format not "
              "changed.\n");
        return;
    }
    choice[xcwTestStepsFormat] = chosen;
    print("TTCN test steps format is set to '" + valueOf(xcwTestStepsFormat) + "'.\n");
}

void xCmdDefineConcurrentTTCN()
{
    int chosen = readChoice(xcwConcurrentTTCN, "Concurrent TTCN : ", "Concurrent TTCN option not changed (");
    if (chosen < 0) return;
    // The mirror of the test in xCmdDefineTTCNTestStepsFormat. Together they keep the two commands
    // from combining On with Local or Inline, in whichever order they are given;
    // xSetCasewrightChoice makes no such check.
    if (chosen == 0 && choice[xcwTestStepsFormat] != 0) {
        print(valueOf(xcwTestStepsFormat) +
              " TTCN test steps format is enabled. Concurrent TTCN can only\nbe used with the Global "
              "format. Concurrent TTCN option not changed.\n");
        return;
    }
    choice[xcwConcurrentTTCN] = chosen;
    print("Concurrent TTCN is set to '" + valueOf(xcwConcurrentTTCN) + "'.\n");
}

void xCmdDefineGlobalTimer()
{
    choiceCommand(xcwGlobalTimer, "Global timer : ", "Global timer option set to '",
                  "Global timer option not changed (");
}

void xCmdDefineTimerOptimization()
{
    choiceCommand(xcwTimerOptimization, "Casewright timer optimization: ",
                  "Casewright timer optimization option set to '",
                  "Casewright timer optimization option not changed (");
}

void xCmdDefineMSCTestCasesDirectory()
{
    directoryCommand("Test cases directory : ", casesDirectory, casesDirectorySet,
                     "MSC test cases directory is set to '", "MSC test cases directory not defined.\n");
}

void xCmdDefineMSCTestStepsDirectory()
{
    directoryCommand("Test steps directory : ", stepsDirectory, stepsDirectorySet,
                     "MSC test steps directory is set to '", "MSC test steps directory not defined.\n");
}
