// Shared by the parts of the TTCN-MP writer only.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

struct Constraint;
struct IdNode;
struct TestEvent;

// Optional texts are written as the empty text when absent.
inline const char *textOf(const char *text) { return text ? text : ""; }

bool xIsBuiltInSort(const IdNode *sort);
// ASN.1 names: TTCN's '_' becomes '-'; null is the empty text.
std::string xHyphenated(const char *name);
// The ASN.1 module of the nearest enclosing package, or null.
const char *xAsn1ModuleOf(const IdNode *node);
// The signals of every environment channel, then of its reverse channel;
// without bothSetsWhole a reverse signal also in the forward set is left out.
std::vector<IdNode *> xEnvironmentSignals(bool bothSetsWhole);

// The type a constraint is written with: its parameter's type when the
// signal is stripped, else the signal's name.
std::string xConstraintTypeText(const Constraint *constraint);

void xWriteTypeDefs(FILE *file, int kind);
void xWriteTypeRefs(FILE *file, int kind);
void xWriteSignalTypes(FILE *file, int kind);

// Rename counters of test suite constants and parameters back to 0.
void xResetSuiteParameterCounters();

// Test steps: entries of steps found equal, the newest entry first.
struct TestStepEntry {
    int level;
    std::vector<TestEvent *> roots;
};
using TestStepTable = std::vector<TestStepEntry>;

void xCollectTestSteps(int depth, TestEvent *event, TestStepTable &table);
void xRegisterTestStep(int depth, TestEvent *step, TestStepTable &table);
int xEqualTestTrees(int depth, const TestEvent *a, const TestEvent *b);
// The leave events that end the step at nesting 0.
std::vector<TestEvent *> xStepExits(TestEvent *step);

void xWriteBehaviour(FILE *file, int inlineSteps, unsigned line, int depth, const TestEvent *event,
                     const std::string &testCase, const char *component);
void xWriteBehaviourLine(FILE *file, int inlineSteps, unsigned line, int depth, const TestEvent *event,
                         const std::string &testCase, const char *component);
