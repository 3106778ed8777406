// Constraints: the named values of one signal that a test event sends or
// expects, the table that keeps their names unique, and constraint files.
#pragma once
#include <cstdint>
#include <cstdio>

#include "kernel/lists.h"

struct IdNode;
struct SignalRecord;
struct TestEvent;
struct ConstraintNode;

// kind: 0 value, 1 formal parameter, 2 matching expression, 3 test suite
// constant, 4 test suite parameter.
struct ConstraintParam {
    int32_t kind;
    int32_t number;       // shown as "%s_%d" when not 0
    char *value;          // value text, or the formal parameter's name
    char *sort;           // TTCN type name, or null
    char *kept;           // texts kept for the TTCN writer, or null
    char *further;
};

struct Constraint {
    char *name;           // base name, or "%s_%03d" with the rename counter
    char *baseName;
    int32_t counter;      // 0 = not renamed
    int64_t id;           // larger = newer
    PtrList parameters;   // ConstraintParam; 0 is the signal itself
    PtrList references;   // 0 the ConstraintNode, then the TestEvents using it
};

ConstraintParam *xNewConstraintParam(int32_t kind, const char *value, int32_t number, const char *sort);
ConstraintParam *xCopyConstraintParam(const ConstraintParam *param);
void xFreeConstraintParam(ConstraintParam **param);
void xFreeConstraintParamSlot(void **slot);
int xEqualConstraintParams(const ConstraintParam *a, const ConstraintParam *b);

// A constraint of its own, not yet in any list; the id is new.
Constraint *xNewConstraint(const char *baseName);
void xAddConstraintParam(Constraint *constraint, ConstraintParam *param);
// Puts the constraint into the list of new constraints.
void xAddNewConstraint(Constraint *constraint);
// Takes the constraint out of its list and frees it (its events are not touched).
void xFreeConstraint(Constraint **constraint);
int xEqualConstraints(const Constraint *a, const Constraint *b);
int xConstraintHasFormal(const Constraint *constraint);
int xConstraintUseCount(const Constraint *constraint);
void xAddConstraintReference(Constraint *constraint, TestEvent *event);
void xRemoveConstraintReference(TestEvent *event);

// Display texts.
char *xConstraintShortForm(const Constraint *constraint);      // xFreeText
char *xConstraintParamList(const Constraint *constraint, int labelled);
const char *xConstraintSignalName(const Constraint *constraint);
// The constraint reference text of an event: the name and "(actuals)".
char *xConstraintReferenceText(const Constraint *constraint, PtrList actuals);

// The name of the test case being built, for constraint naming.
void xSetConstraintTestCaseName(const char *name);

// mode: 1 ask the user, 0 automatic; loading offers the "all" operations.
void xCheckConstraintNames(int mode, int loading);
void xMergeIdenticalConstraints();

Constraint *xFindConstraint(const char *name);
Constraint *xFirstConstraint();
Constraint *xNextConstraint(Constraint *constraint);
void xNewSignalConstraint(const char *name, SignalRecord *signal);
void xNewEventConstraint(SignalRecord *signal, TestEvent *event);
void xListConstraints();
void xRenameConstraint(const char *oldName, const char *newName);
int xMergeConstraints(const char *first, const char *second);
void xParameterizeConstraint(const char *name);
void xClearConstraint(const char *name);
int xWriteConstraints(FILE *file, const char *name);
int xReadConstraints(FILE *file);
PtrList xConstraintNames();
// Frees every constraint that no event uses, silently (tests, fuzzing).
void xClearUnusedConstraints();

// Constraint file pieces shared with the test case files.
int xWriteConstraintBlock(FILE *file, const Constraint *constraint);
int xWriteConstraintParam(FILE *file, const ConstraintParam *param);
// A constraint read from the file (new id, in no list), or null.
Constraint *xReadConstraintBlock(FILE *file);
ConstraintParam *xReadConstraintParam(FILE *file);
// Line readers: a trailing "\r" is dropped; numbers fit 32 bits.
int xReadFileNumber(FILE *file, int32_t *number);
// A line of count numbers separated by blanks.
int xReadFileNumbers(FILE *file, int32_t *numbers, int count);
// A text line without its leading '*' (xFreeText), or null.
char *xReadFileText(FILE *file);

// The TTCN type name of a sort (static, or the sort's own name).
const char *xSortTypeName(IdNode *sort);
// Names a new constraint of a message event and sets its parameter kinds by
// the TRANSLATE rules of the configuration (the signal's name without them);
// formal parameters give the event its actual parameters.
void xApplyTranslationRules(Constraint *constraint, TestEvent *event);
