// Examining and assigning the variables of the scope instance: whole
// variables, components of structured values and the PId variables, and
// the listing of an instance's input port.
#pragma once
#include <string>

#include "kernel/idnode.h"
#include "kernel/sorts.h"

// Bodies of Examine-Variable and Assign-Value (the variable part) and of
// List-Input-Port. An instance given in the command does not change the
// scope: the scope is saved and restored around each.
void xExamineVariable();
void xAssignVariable();
void xPrintInputPort();

// The variable name token of the command line ("?" lists the container's
// variables). Gives the token code; *defaulted is set for the default answer.
int xReadVariableName(const char *prompt, std::string &text, int *defaulted, int defaultAllowed);
// "%s " for each variable and formal parameter of the node and of what it
// inherits; only those the prefix abbreviates when a prefix is given.
void xListVariables(IdNode *node, const char *prefix);
// A variable or formal parameter of the scope's container. 1 found (node
// and value address set); 0 after the ambiguity or not-found message.
int xFindVariable(const char *name, xVarIdNode **node, void **address);

// Reads a component path after a variable and examines or assigns the
// component; 1 done, 0 after a message, -1 when the value read for it was
// refused (the reader's "Value not assigned" already said so).
int xSelectComponent(int examine, const std::string &name, SortTypeInfo *sort, void *address);
// Reads a value for the address and assigns it; 1 assigned.
int xAssignValue(SortTypeInfo *sort, void *address);
