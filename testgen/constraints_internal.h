// The two constraint lists, shared by the constraint sources.
#pragma once
#include <string>

#include "testgen/constraints.h"

struct ConstraintList;

// One place in a list; the constraint's first reference points at it.
struct ConstraintNode {
    Constraint *constraint;
    ConstraintNode *next;
    ConstraintNode *prev;
    ConstraintList *owner;
};

struct ConstraintList {
    ConstraintNode *first;
    ConstraintNode *last;
};

extern ConstraintList xConstraintTable;
extern ConstraintList xNewConstraints;

ConstraintNode *xConstraintNodeOf(const Constraint *constraint);
void xUnlinkConstraint(Constraint *constraint);
// Before is null: at the end.
void xLinkConstraint(ConstraintList *list, ConstraintNode *before, Constraint *constraint);
void xSetConstraintCounter(Constraint *constraint, int32_t counter);
void xSetConstraintBaseName(Constraint *constraint, const char *baseName);
// Moves every event of from to to (from keeps none).
void xMoveConstraintEvents(Constraint *from, Constraint *to);
TestEvent *xConstraintEvent(const Constraint *constraint, int index);
std::string xParamValueText(const ConstraintParam *param);
std::string xTextOf(char *text);   // takes and frees an allocated text
bool xIsIdentifier(const std::string &text);
// An identifier read at the prompt, or the empty text after a message.
std::string xReadIdentifier(const char *prompt, const char *error);
