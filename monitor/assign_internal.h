// Helpers shared by the variable dialogues.
#pragma once
#include <string>

#include "kernel/idnode.h"
#include "kernel/sorts.h"

// One token of the command line; an over-long token is an error token.
int xVarToken(std::string &text);
void xVarUnscan(int code, const std::string &text);
// The next token without taking it.
int xVarPeek(std::string &text);
// Prints unless a command file runs.
void xVarPrompt(const char *prompt);

// "%s (%s) = value\n" with the name and the sort's name text.
void xPrintNamedValue(const std::string &name, SortTypeInfo *sort, void *address);
// Name text of a sort for the "(%s)" of the printed lines, and its plain
// name for the prompts.
const char *xSortNameText(SortTypeInfo *sort);
const char *xSortName(SortTypeInfo *sort);

// The classes that take a component path.
int xIsStructuredSort(SortTypeInfo *sort);

// The text of a value of the type (own copy).
std::string xValueText(void *address, SortTypeInfo *sort);

// A zero-filled kernel block for one value, and its release with the value.
void *xNewTemporary(SortTypeInfo *sort);
void xDropTemporary(void **temporary, SortTypeInfo *sort);
// Reads one value from the command line into a zero-filled temporary;
// null after the reader's message.
void *xReadTemporary(SortTypeInfo *sort);
// Moves the temporary's value into the target, releasing the old one.
void xCommitTemporary(void *target, void **temporary, SortTypeInfo *sort);

// The container of the scope's variables: the scope frame, else the scope
// service, else the scope instance; and its defining node.
char *xContainerBase();
IdNode *xContainerNode();
// The definition a node inherits variables from (null when none).
IdNode *xInheritedDefinition(IdNode *node);
// The address of a variable's value in a container.
void *xVariableAddress(char *base, xVarIdNode *var);
