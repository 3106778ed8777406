// Finding symbol-table nodes by the names a user types: abbreviations,
// "<<...>>" qualifiers, candidate listings, and the instance and service
// readers built on them.
#pragma once
#include <cstdint>

#include "kernel/idnode.h"
#include "kernel/instance.h"

// Kind masks: bit k selects nodes of kind k.
constexpr uint32_t xKindBit(int32_t kind) { return 1u << kind; }
constexpr uint32_t xProcessMask = xKindBit(xProcessEC);
constexpr uint32_t xSignalMask =
    xKindBit(xSignalEC) | xKindBit(xTimerEC) | xKindBit(xRPCSignalEC);
constexpr uint32_t xSortMask = xKindBit(xSortEC);
constexpr uint32_t xLiteralMask = xKindBit(xLiteralEC);
constexpr uint32_t xServiceMask = xKindBit(xServiceEC);
constexpr uint32_t xVariableMask = xKindBit(xVariableEC) | xKindBit(xFormalParEC);
constexpr uint32_t xChannelMask = xKindBit(xChannelEC);

// Search results of xFindName.
enum : int {
    xNameFound = 0,
    xNameAmbiguous = 1,
    xNameNotFound = 2,
};

// Reads one name from the command line. The default answer ("-", an empty
// answer where a default is allowed, or "}") sets *defaulted and gives null.
IdNode *xReadName(const char *prompt, uint32_t mask, IdNode *scope, int *defaulted,
                  int defaultAllowed, IdNode *restriction);
// Resolves an optionally qualified name whose first token has been read; a
// qualifier replaces *scope. Prints why when nothing unique is found.
IdNode *xResolveName(int token, const char *text, uint32_t mask, IdNode **scope,
                     IdNode *restriction);
// Searches the scope's subtree: an exact match anywhere beats abbreviations.
// *state is xNameFound (node set), xNameAmbiguous (node one candidate) or
// xNameNotFound; non-zero therefore means "no unique node".
void xFindName(const char *name, IdNode *scope, uint32_t mask, IdNode **node, int *state,
               IdNode *restriction = nullptr);
// Whether the restriction lets a node be offered or found.
int xNameAllowed(IdNode *node, uint32_t mask, IdNode *restriction);
// Prints the candidates, each followed by a blank (kind text first when asked).
void xListNames(uint32_t mask, IdNode *scope, IdNode *restriction, int withKinds);

// A process name and, when the process has several instances, a number
// ("P:2" or "P 2"). *process is the process named (null when none was).
ProcessInstance *xReadInstance(const char *prompt, IdNode **process, IdNode *restriction);
ServiceInstance *xReadServiceInstance(const char *prompt, IdNode **service,
                                      ProcessInstance *instance, int *defaulted);

// Exact, case-insensitive searches: of a subtree and what it inherits, and
// from a scope outwards, then in the packages.
IdNode *xFindByName(const char *name, IdNode *node, uint32_t mask);
IdNode *xFindByNameInScope(const char *name, IdNode *scope, uint32_t mask);

// The answer to the front end's name queries "[1" (parameter sorts of a
// signal), "[2" (default value text of a sort) and "[3" (literals of a
// sort); installed as xViewdeckQueryAnswer at program start.
void xAnswerNameQuery(int digit);
