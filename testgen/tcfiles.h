// Test case files, the file prompt of the test generator's file commands
// and the names-in-columns listing.
#pragma once
#include <cstdio>
#include <string>

#include "kernel/lists.h"

struct TestEvent;

// Deepest test event tree that is read or built.
constexpr int xMaxTestEventDepth = 4096;

// reading 1: an existing file; 0: a file to write ("stdout" is standard
// output, a name without '.' gets the extension). Null after a message.
FILE *xAskFile(int reading, const char *extension, std::string &name);
// 1 when closed (standard output is never closed).
int xCloseAskedFile(FILE *file);

// selection: 1-based positions in the test case list.
int xSaveTestCases(FILE *file, PtrList selection);
int xWriteTestEvent(FILE *file, const TestEvent *event);
int xLoadTestCases(FILE *file);
int xReadTestEvent(FILE *file, TestEvent *parent, TestEvent **result, int depth);

void xPrintNamesInColumns(PtrList names);
// The 1-based positions in the test case list chosen at "Test case name : ",
// or null after "No generated test cases." or "Invalid test case name.".
PtrList xChooseTestCases();
// While a generation is started and not completed: "Cancel" (0) or "Abort"
// (the generation is stopped, 1); 1 at once when none is started.
int xGenerationMayGoOn();
