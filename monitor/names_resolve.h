// Reading names of symbol-table nodes: abbreviations, "<<...>>" qualifiers,
// "?" listings, and process instances given by name and number.
#pragma once
#include <cstdint>

#include "kernel/idnode.h"

struct ProcessInstance;

// Kind masks: bit k stands for node kind k.
constexpr uint32_t xKindBit(int32_t kind) { return 1u << kind; }
constexpr uint32_t xProcessMask = xKindBit(xProcessEC);
constexpr uint32_t xSignalMask =
    xKindBit(xSignalEC) | xKindBit(xTimerEC) | xKindBit(xRPCSignalEC);

// Reads one name; null on failure or when the default was given (then
// *defaulted is set).
IdNode *xReadName(const char *prompt, uint32_t mask, IdNode *scope, int *defaulted,
                  int defaultAllowed, IdNode *restriction);
// Resolves an optionally qualified name whose first token is read.
IdNode *xResolveName(int token, const char *text, uint32_t mask, IdNode **scope,
                     IdNode *restriction);
// Searches a scope subtree. State 0 found, 1 ambiguous (node one candidate),
// 2 not found.
void xFindName(const char *name, IdNode *scope, uint32_t mask, IdNode **node, int *state,
               IdNode *restriction);
// Prints the candidates, each followed by a blank (kind text first when asked).
void xListNames(uint32_t mask, IdNode *scope, IdNode *restriction, int withKinds);
// Reads a process name and, when needed, an instance number.
ProcessInstance *xReadInstance(const char *prompt, IdNode **process, IdNode *restriction);
