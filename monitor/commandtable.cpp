/*
 * Ties the name of each monitor command to a number and a handler in one constant table.
 * xRegisterCommands walks the rows to create the command nodes, and xDispatchCommand later
 * searches the same rows for a node's number and calls the handler through its pointer. Handlers
 * take no arguments and return nothing; one that serves several rows can look at xRunningCommand
 * to tell them apart. Numbers are compared with their sign, so -25 (Examine-State) and 25
 * (Continue-Until-Branch) are two different commands.
 */
#include "monitor/commands.h"
#include "explore/testvalues.h"
#include "explore/treewalk.h"

// Test generation bodies.
void xCmdSaveMSCTestCase();
// Stored in the row for 301. The table holds its address, so the definition must keep the form
// void() of xCommandHandler and this exact name, or the program will not build.
void xCmdSaveReportsAsMSCTestCases();
// Runs for 302. Dispatch compares numbers and not names, so a new name in the row leaves this
// binding as it is.
void xCmdSaveErrorReportsAsMSCs();
// Runs for 303. The command names of 300 and 303 differ only in their last word, but each has its
// own handler.
void xCmdSaveMSCTestStep();
// A single row, 304, covers cases and steps together, while clearing them is split over 305 and
// 306 with a handler each.
void xCmdListMSCTestCasesAndTestSteps();
// Runs for 305. During the call xRunningCommand points at this command's node; afterwards the
// previous value is put back, so the pointer is not a record of the last command.
void xCmdClearMSCTestCase();
// Runs for 306. With a handler of its own it need not test the running number, as
// xCmdChannelEnableDisable does to tell 127 from 128.
void xCmdClearMSCTestStep();
// Runs for 307. A dispatch observer, when one is set, is called before the handler and so sees the
// command before it has had any effect.
void xCmdDefineMSCTestCasesDirectory();
// Runs for 308. No row uses 309, so a node with that number would run through the whole table and
// end in "Illegal command".
void xCmdDefineMSCTestStepsDirectory();
// Runs for 310. The row must name a handler: leaving the last field out would still compile, but
// it would be a null pointer, and dispatch calls it without a test.
void xCmdGenerateTestCase();
// Runs for 311. The search takes the first row with a matching number, so giving 311 to a second
// row further down would leave that row's handler out of reach.
void xCmdDefineCasewrightHashTableSize();
void xCmdDefineCasewrightDepth();
// Runs for 313. In the table this row is followed by 350 and not by 314, and the command nodes are
// linked in that same order.
void xCmdDefineCasewrightStateSpaceOptions();
// Its number 350 is out of sequence, between 313 and 314. That does no harm, because dispatch
// compares row by row and does not use the number as an index; the position matters for the
// listing only.
void xCmdDefineCasewrightGenerationMode();
// Runs for 314, the first number after the 350 row. Moving the row would change where the name is
// listed, not what is run.
void xCmdListGeneratedTestCases();
void xCmdPrintGeneratedTestCase();
// Runs for 316. The command node holds its own copy of the name, made by xDupString, which is why
// a second registration can free it without touching the text in the table.
void xCmdClearGeneratedTestCase();
void xCmdSaveGeneratedTestCase();
// Runs for 318. The search starts at the first row each time, so it passes all the rows above
// before it stops here.
void xCmdLoadGeneratedTestCases();
// Runs for 319, the last of the numbers 310 to 319, each of which has a row with its own handler.
void xCmdTranslateMSCIntoTestCase();
// Runs for 320. The rows 320 to 327 each have a separate handler, so none of them depends on
// xRunningCommand to know which command was given.
void xCmdDefineConstraint();
void xCmdListConstraints();
// Runs for 322. A number is shared knowledge between the row and the node made from it, so
// changing it here takes effect for nodes registered afterwards.
void xCmdRenameConstraint();
void xCmdMergeConstraints();
// Runs for 324. Being positive, the number also makes the command visible; a minus sign would hide
// it and keep the handler.
void xCmdParameterizeConstraint();
void xCmdClearConstraint();
void xCmdSaveConstraint();
// Runs for 327. The numbers 328 and 329 have no row and may be used for new commands without
// clashing with an existing one.
void xCmdLoadConstraints();
// Runs for 330, the first of four rows, 330 to 333, that go from defining to saving.
void xCmdDefineCasewrightConfiguration();
void xCmdPrintCasewrightConfiguration();
void xCmdClearCasewrightConfiguration();
// Runs for 333. The numbers 334 to 339 have no row, so the next one in use is 340.
void xCmdSaveCasewrightConfiguration();
// Runs for 340. A new command placed after it needs a handler declared above the table, because
// the initialiser takes the address by name.
void xCmdSaveTestSuite();
void xCmdDefineTTCNSignalMapping();
// Runs for 342. The number is an int32_t in a braced initialiser, so a constant that does not fit
// is rejected when compiling and not cut short.
void xCmdDefineTTCNCompatibility();
void xCmdDefineTTCNTestStepsFormat();
// Runs for 344. If this handler dispatches another command, xRunningCommand changes for the inner
// call and points here again when that call returns.
void xCmdDefineConcurrentTTCN();
// Runs for 345, which is visible, while the row after it is hidden.
void xCmdDefineGlobalTimer();
// Its row has -346, so the command is hidden but can be dispatched. The node carries the minus
// sign too; a search for 346 finds no row and prints "Illegal command".
void xCmdDefineTimerOptimization();
// Runs for 347, a visible command between the hidden rows -346 and -348, so a sign has to be read
// row by row and not for a whole group.
void xCmdDefineTimerDeclaration();
// Runs for the hidden number -348. The table accepts any function of the form void(), so a handler
// does not need the xCmd prefix.
void xClearTimerDcls();
// Runs for the hidden number -349, which must keep its sign to match the node registered from the
// row.
void xListTimerDcls();

// Registration order is the order of the "?" listing, of the candidates of an
// ambiguity message and of the search for an exact name. A number of 0 or
// less marks a hidden command.
const xCommandEntry xCommandTable[] = {
    {"xxSymbolTable",                          -4,    xCommandNotImplemented},
    {"Help",                                   1,     xCommandNotImplemented},
    {"Exit",                                   2,     xCmdExitQuit},
    {"Quit",                                   3,     xCmdExitQuit},
    {"Show-Versions",                          4,     xCommandNotImplemented},
    {"SDL-Trace",                              5,     xCommandNotImplemented},
    {"Include-File",                           6,     xCommandNotImplemented},
    {"Print-Trace",                            7,     xCommandNotImplemented},
    {"Set-Specification-All",                  8,     xCommandNotImplemented},
    {"Set-Specification-Internal",             9,     xCommandNotImplemented},
    {"Set-Application-All",                    10,    xCommandNotImplemented},
    {"Set-Application-Internal",               11,    xCommandNotImplemented},
    {"Define-Root",                            12,    xCommandNotImplemented},
    {"Define-Observer",                        13,    xCommandNotImplemented},
    {"Clear-Observer",                         14,    xCommandNotImplemented},
    {"List-Observers",                         15,    xCommandNotImplemented},
    {"Top",                                    18,    xCommandNotImplemented},
    {"Bottom",                                 19,    xCommandNotImplemented},
    {"First",                                  -20,   xCommandNotImplemented},
    {"Down",                                   21,    xCommandNotImplemented},
    {"Up",                                     22,    xCommandNotImplemented},
    {"Right",                                  23,    xCommandNotImplemented},
    {"Left",                                   24,    xCommandNotImplemented},
    {"Examine-State",                          -25,   xCommandNotImplemented},
    {"Random-Down",                            26,    xCommandNotImplemented},
    {"Continue-Until-Branch",                  25,    xCommandNotImplemented},
    {"Continue-Up-Until-Branch",               16,    xCommandNotImplemented},
    {"Next",                                   27,    xCommandNotImplemented},
    {"List-Next",                              28,    xCommandNotImplemented},
    {"Show-Navigator",                         29,    xCommandNotImplemented},
    {"Log-On",                                 30,    xCommandNotImplemented},
    {"Log-Off",                                31,    xCommandNotImplemented},
    {"Print-Path",                             34,    xCommandNotImplemented},
    {"Goto-Path",                              35,    xCommandNotImplemented},
    {"Command-Log-On",                         38,    xCommandNotImplemented},
    {"Command-Log-Off",                        39,    xCommandNotImplemented},
    {"MSC-Trace",                              40,    xCommandNotImplemented},
    {"MSC-Log-File",                           41,    xCommandNotImplemented},
    {"Define-MSC-Trace-Autopopup",             42,    xCommandNotImplemented},
    {"Define-Rule",                            43,    xCommandNotImplemented},
    {"Print-Rule",                             44,    xCommandNotImplemented},
    {"Clear-Rule",                             45,    xCommandNotImplemented},
    {"Evaluate-Rule",                          46,    xCommandNotImplemented},
    {"Print-Evaluated-Rule",                   47,    xCommandNotImplemented},
    {"Exhaustive-Exploration",                 48,    xCommandNotImplemented},
    {"Continue-Exhaustive-Exploration",        -49,   xCommandNotImplemented},
    {"Define-Exhaustive-Hash-Table-Size",      -50,   xCommandNotImplemented},
    {"Save-State-Space",                       51,    xCommandNotImplemented},
    {"Clear-Exhaustive-Exploration",           -52,   xCommandNotImplemented},
    {"Set-Exhaustive-Debug",                   -53,   xCommandNotImplemented},
    {"Save-Hash-Conflicts",                    -54,   xCommandNotImplemented},
    {"Define-Exhaustive-Depth",                55,    xCommandNotImplemented},
    {"Load-MSC",                               58,    xCommandNotImplemented},
    {"Print-MSC",                              59,    xCommandNotImplemented},
    {"Clear-MSC",                              60,    xCommandNotImplemented},
    {"Bit-State-Exploration",                  61,    xCommandNotImplemented},
    {"Continue-Bit-State-Exploration",         -62,   xCommandNotImplemented},
    {"Clear-Bit-State-Exploration",            -63,   xCommandNotImplemented},
    {"Define-Bit-State-Hash-Table-Size",       64,    xCommandNotImplemented},
    {"Define-Bit-State-Depth",                 65,    xCommandNotImplemented},
    {"Define-Bit-State-Iteration-Step",        66,    xCommandNotImplemented},
    {"Verify-MSC",                             140,   xCommandNotImplemented},
    {"Define-MSC-Verification-Depth",          141,   xCommandNotImplemented},
    {"Define-MSC-Trace-States",                142,   xCommandNotImplemented},
    {"Define-MSC-Trace-Actions",               143,   xCommandNotImplemented},
    {"Define-MSC-Trace-Channels",              144,   xCommandNotImplemented},
    {"Define-MSC-Search-Mode",                 145,   xCommandNotImplemented},
    {"Define-MSC-Verification-Algorithm",      146,   xCommandNotImplemented},
    {"Define-MSC-Skip-Internal-Instances",     -147,  xCommandNotImplemented},
    {"Define-MSC-Ignore-Parameters",           148,   xCommandNotImplemented},
    {"List-Instance-Conversion",               137,   xCommandNotImplemented},
    {"Define-Instance-Conversion",             138,   xCommandNotImplemented},
    {"Clear-Instance-Conversion",              139,   xCommandNotImplemented},
    {"Define-Max-Input-Port-Length",           70,    xCommandNotImplemented},
    {"Define-Max-Transition-Length",           71,    xCommandNotImplemented},
    {"Define-Report-Continue",                 72,    xCommandNotImplemented},
    {"Define-Report-Prune",                    73,    xCommandNotImplemented},
    {"Define-Report-Abort",                    74,    xCommandNotImplemented},
    {"Define-Max-Instance",                    75,    xCommandNotImplemented},
    {"Define-Spontaneous-Transition-Progress", 76,    xCommandNotImplemented},
    {"Define-Timer-Progress",                  77,    xCommandNotImplemented},
    {"Define-Report-Log",                      78,    xCommandNotImplemented},
    {"Show-Report-Viewer",                     79,    xCommandNotImplemented},
    {"Goto-Report",                            80,    xCommandNotImplemented},
    {"List-Reports",                           81,    xCommandNotImplemented},
    {"Clear-Reports",                          82,    xCommandNotImplemented},
    {"Open-Report-File",                       83,    xCommandNotImplemented},
    {"Merge-Report-File",                      84,    xCommandNotImplemented},
    {"Save-As-Report-File",                    85,    xCommandNotImplemented},
    {"New-Report-File",                        86,    xCommandNotImplemented},
    {"Print-Report-File-Name",                 87,    xCommandNotImplemented},
    {"Define-Report-Viewer-Autopopup",         88,    xCommandNotImplemented},
    {"Save-Coverage-Table",                    90,    xCommandNotImplemented},
    {"Clear-Coverage-Table",                   91,    xCommandNotImplemented},
    {"Show-Coverage-Viewer",                   92,    xCommandNotImplemented},
    {"Print-File",                             100,   xCommandNotImplemented},
    {"Show-Mode",                              -101,  xCommandNotImplemented},
    {"Define-Max-State-Size",                  102,   xCommandNotImplemented},
    {"Reset",                                  103,   xCommandNotImplemented},
    {"Show-Options",                           104,   xCommandNotImplemented},
    {"Save-Options",                           105,   xCommandNotImplemented},
    {"Default-Options",                        106,   xCommandNotImplemented},
    {"Define-Integer-Output-Mode",             107,   xCommandNotImplemented},
    {"Define-Timer-Check-Level",               110,   xCommandNotImplemented},
    {"Define-Condition-Check",                 111,   xCommandNotImplemented},
    {"Define-Signal",                          120,   xCommandNotImplemented},
    {"Clear-Signal-Definitions",               121,   xCommandNotImplemented},
    {"Save-Signal-Prototypes",                 -122,  xCommandNotImplemented},
    {"List-Signal-Definitions",                123,   xCommandNotImplemented},
    {"Load-Signal-Definitions",                125,   xCommandNotImplemented},
    {"Extract-Signal-Definitions-From-MSC",    126,   xCmdExtractSignalDefinitionsFromMSC},
    {"Channel-Disable",                        127,   xCmdChannelEnableDisable},
    {"Channel-Enable",                         128,   xCmdChannelEnableDisable},
    {"Signal-Disable",                         129,   xCmdSignalEnableDisable},
    {"Signal-Enable",                          108,   xCmdSignalEnableDisable},
    {"Signal-Reset",                           109,   xCommandNotImplemented},
    {"Define-Test-Value",                      400,   xCommandNotImplemented},
    {"List-Test-Values",                       401,   xCommandNotImplemented},
    {"Clear-Test-Values",                      402,   xCommandNotImplemented},
    {"Define-Parameter-Test-Value",            403,   xCommandNotImplemented},
    {"List-Parameter-Test-Values",             404,   xCommandNotImplemented},
    {"Clear-Parameter-Test-Values",            405,   xCommandNotImplemented},
    {"Define-Max-Test-Values",                 406,   xCommandNotImplemented},
    {"Define-Max-Signal-Definitions",          407,   xCommandNotImplemented},
    {"Save-Test-Values",                       408,   xCommandNotImplemented},
    {"Define-Transition",                      130,   xCommandNotImplemented},
    {"Define-Scheduling",                      131,   xCommandNotImplemented},
    {"Define-Priorities",                      132,   xCommandNotImplemented},
    {"Define-Channel-Queue",                   133,   xCommandNotImplemented},
    {"Define-Symbol-Time",                     134,   xCommandNotImplemented},
    {"Define-Variable-Mode",                   135,   xCommandNotImplemented},
    {"Multiple-Random-Down",                   -200,  xCmdRandomWalk},
    {"Random-Walk",                            201,   xCmdRandomWalk},
    {"Define-Random-Walk-Depth",               202,   xCommandNotImplemented},
    {"Define-Random-Walk-Repetitions",         203,   xCommandNotImplemented},
    {"Tree-Search",                            210,   xCommandNotImplemented},
    {"Define-Tree-Search-Depth",               211,   xCommandNotImplemented},
    {"Tree-Walk",                              226,   xCmdTreeWalk},
    {"List-Ready-Queue",                       150,   xCommandNotImplemented},
    {"List-Process",                           151,   xCommandNotImplemented},
    {"List-Input-Port",                        152,   xCommandNotImplemented},
    {"List-Timer",                             153,   xCommandNotImplemented},
    {"Examine-PId",                            154,   xCommandNotImplemented},
    {"Examine-Signal-Instance",                155,   xCommandNotImplemented},
    {"Examine-Timer-Instance",                 156,   xCommandNotImplemented},
    {"Examine-Variable",                       157,   xCommandNotImplemented},
    {"List-Channel-Queue",                     158,   xCommandNotImplemented},
    {"Examine-Channel-Signal",                 159,   xCommandNotImplemented},
    {"Scope",                                  180,   xCommandNotImplemented},
    {"Scope-Down",                             181,   xCommandNotImplemented},
    {"Scope-Up",                               182,   xCommandNotImplemented},
    {"Set-Scope",                              183,   xCommandNotImplemented},
    {"Stack",                                  184,   xCommandNotImplemented},
    {"Assign-Value",                           185,   xCommandNotImplemented},
    {"Save-MSC-Test-Case",                     300,   xCmdSaveMSCTestCase},
    {"Save-Reports-As-MSC-Test-Cases",         301,   xCmdSaveReportsAsMSCTestCases},
    {"Save-Error-Reports-As-MSCs",             302,   xCmdSaveErrorReportsAsMSCs},
    {"Save-MSC-Test-Step",                     303,   xCmdSaveMSCTestStep},
    {"List-MSC-Test-Cases-And-Test-Steps",     304,   xCmdListMSCTestCasesAndTestSteps},
    {"Clear-MSC-Test-Case",                    305,   xCmdClearMSCTestCase},
    {"Clear-MSC-Test-Step",                    306,   xCmdClearMSCTestStep},
    {"Define-MSC-Test-Cases-Directory",        307,   xCmdDefineMSCTestCasesDirectory},
    {"Define-MSC-Test-Steps-Directory",        308,   xCmdDefineMSCTestStepsDirectory},
    {"Generate-Test-Case",                     310,   xCmdGenerateTestCase},
    {"Define-Casewright-Hash-Table-Size",      311,   xCmdDefineCasewrightHashTableSize},
    {"Define-Casewright-Depth",                312,   xCmdDefineCasewrightDepth},
    {"Define-Casewright-State-Space-Options",  313,   xCmdDefineCasewrightStateSpaceOptions},
    {"Define-Casewright-Generation-Mode",      350,   xCmdDefineCasewrightGenerationMode},
    {"List-Generated-Test-Cases",              314,   xCmdListGeneratedTestCases},
    {"Print-Generated-Test-Case",              315,   xCmdPrintGeneratedTestCase},
    {"Clear-Generated-Test-Case",              316,   xCmdClearGeneratedTestCase},
    {"Save-Generated-Test-Case",               317,   xCmdSaveGeneratedTestCase},
    {"Load-Generated-Test-Cases",              318,   xCmdLoadGeneratedTestCases},
    {"Translate-MSC-Into-Test-Case",           319,   xCmdTranslateMSCIntoTestCase},
    {"Define-Constraint",                      320,   xCmdDefineConstraint},
    {"List-Constraints",                       321,   xCmdListConstraints},
    {"Rename-Constraint",                      322,   xCmdRenameConstraint},
    {"Merge-Constraints",                      323,   xCmdMergeConstraints},
    {"Parameterize-Constraint",                324,   xCmdParameterizeConstraint},
    {"Clear-Constraint",                       325,   xCmdClearConstraint},
    {"Save-Constraint",                        326,   xCmdSaveConstraint},
    {"Load-Constraints",                       327,   xCmdLoadConstraints},
    {"Define-Casewright-Configuration",        330,   xCmdDefineCasewrightConfiguration},
    {"Print-Casewright-Configuration",         331,   xCmdPrintCasewrightConfiguration},
    {"Clear-Casewright-Configuration",         332,   xCmdClearCasewrightConfiguration},
    {"Save-Casewright-Configuration",          333,   xCmdSaveCasewrightConfiguration},
    {"Save-Test-Suite",                        340,   xCmdSaveTestSuite},
    {"Define-TTCN-Signal-Mapping",             341,   xCmdDefineTTCNSignalMapping},
    {"Define-TTCN-Compatibility",              342,   xCmdDefineTTCNCompatibility},
    {"Define-TTCN-Test-Steps-Format",          343,   xCmdDefineTTCNTestStepsFormat},
    {"Define-Concurrent-TTCN",                 344,   xCmdDefineConcurrentTTCN},
    {"Define-Global-Timer",                    345,   xCmdDefineGlobalTimer},
    {"Define-Timer-Optimization",              -346,  xCmdDefineTimerOptimization},
    {"Define-Timer-Declaration",               347,   xCmdDefineTimerDeclaration},
    {"Clear-Timer-Declarations",               -348,  xClearTimerDcls},
    {"List-Timer-Declarations",                -349,  xListTimerDcls},
    {"Test-Start-Tree-Viewer",                 -1000, xCommandNotImplemented},
    {"Test-Print-Report-Tree",                 -1001, xCommandNotImplemented},
    {"Test-Release-Tree",                      -1002, xCommandNotImplemented},
    {"Test-MSC-System-Trace",                  -550,  xCommandNotImplemented},
    {"Cd",                                     551,   xCommandNotImplemented},
    {"REF-Deref-Value-Notation",               556,   xCommandNotImplemented},
    {"Detailed-Exa-Var",                       117,   xCommandNotImplemented},
};

// The count follows from the initialiser, so a new row is picked up by registration and dispatch
// without a second edit. It has to be computed here, where the array's size is known: the header
// declares the array without bounds, and sizeof would not compile there. With 24 bytes per row,
// for example, three rows give 72 / 24 = 3. A const at namespace scope is normally private to its
// source file; the extern declarations in commands.h make both the count and the table visible to
// commands.cpp.
const int xCommandTableSize = sizeof xCommandTable / sizeof xCommandTable[0];
