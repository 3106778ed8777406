// Timer declarations of the test suite, the test suite parameters that
// durations name, and the timer optimization of test case trees.
#pragma once
#include <cstdio>
#include <string>

struct TestEvent;

struct TimerDecl {
    char *name;
    char *duration;    // integer, identifier or empty
    char *unit;        // "ps" ... "min", or empty
    char *comment;
    int explicitFlag;
};

// 0 digits, 1 identifier, 2 anything else, 3 empty or none.
int xDurationClass(const char *duration);
// Number and unit of a duration text such as "5 ms"; an empty unit when it has none.
void xSplitDuration(const char *text, std::string &number, std::string &unit);
// "T(5 ms)" into name, number and unit.
void xSplitTimerText(const char *text, std::string &name, std::string &number, std::string &unit);

void xDeclareTimer(const char *name, const char *duration, const char *unit, const char *comment,
                   int explicitFlag);
void xDeclareImplicitTimer(const char *name, const char *durationText);
TimerDecl *xFindTimerDecl(const char *name);
void xClearTimerDcls();
void xListTimerDcls();
void xWriteTimerDcls(FILE *file);
void xWriteTestSuiteParameters(FILE *file);
int xTimerDurationDiffers(const char *name, const char *duration);

int xOptimizeTimers(TestEvent *event, int side);
