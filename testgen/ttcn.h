// The TTCN-MP test suite writer and the test case listing.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "kernel/lists.h"

struct Constraint;
struct IdNode;
struct TestEvent;

// The whole suite: frame, declarations, constraints and dynamic part.
void xWriteTestSuite(FILE *file, const char *suiteName);
void xWriteDeclarationsPart(FILE *file);
void xWriteConstraintsPart(FILE *file);
void xWriteDynamicPart(FILE *file, const char *suiteName);

// kind 0 plain type, 1 ASP, 2 PDU; warn allows the both-lists warning.
int CheckForASPAndPDU(int kind, const char *name, int warn);
// 1 ASP, 2 PDU, 0 neither, by the configuration and the signal mapping.
int xSignalKind(const char *name);
// The TTCN type name of a signal's n-th parameter (from 1), a new copy, or null.
char *xSignalParameterTypeName(IdNode *signal, int n);
PtrList xCollectSignalSorts();
int xIsStrippedSignal(IdNode *signal);
int xIsStrippedConstraint(const Constraint *constraint);

// The test suite structure path of a test case or step (own copies), or null.
PtrList xPlaceInTestGroups(const char *name);

// Where a behaviour writes OTHERWISE lines below the event (mode 1 only).
std::vector<std::string> xOtherwisePcos(const TestEvent *event, const char *component);
// The text of a timer start's operation: "START name" with "(duration)"
// when it differs from the declaration.
std::string xTimerStartText(const char *name, const char *duration);

// The listing of the tree below event, from the given level.
void xPrintTestCase(int level, const TestEvent *event, const char *component);

// Written step name: "%.250s_%d" with a counter, else "%.255s".
std::string xWrittenStepName(const TestEvent *step);

// Free-text fields of comments: "*/" inside would end the comment.
std::string xCommentText(const char *text);
