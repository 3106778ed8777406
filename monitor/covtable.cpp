// The coverage tables: a profiling summary with percentages of the system's
// totals, and the details per start transition, state and input, and symbol.
#include <cstdio>

#include "kernel/predefined.h"
#include "monitor/coverage.h"
#include "monitor/symtable.h"

// Walks the symbol table and writes the counters held in its nodes as text to xCoverageTableFile,
// which must be open before a print. xPrintCoverageTable writes a node's own lines before it
// descends; mode 1 gives summary lines and mode 2 the details. countedOf reduces the different
// node kinds to one set of fields, which printing, summing and clearing share. In mode 1 the
// system line stores the totals that later percentages divide by, so its place ahead of its
// children matters. xClearCoverageTable walks the same tree to zero the counters.
FILE *xCoverageTableFile = nullptr;

namespace {

// Divisors of the percentages: printSystem fills them in mode 1, and clearing a system node zeroes
// them. While they are zero, no percentage is printed.
int64_t systemTransitions = 0;
int64_t systemSymbols = 0;

// Indexed by the kind number a symbolRef function reports, so position matters. Entries for kinds
// that isCoverageKind rejects, such as 6 or 22, are not printed but keep the later texts in place.
const char *const symbolKinds[] = {
    "START", "INPUT", "PRIORITYINPUT", "CONTINUOUSSIGNAL", "TASK", "TASK", "TASK", "OUTPUT",
    "CREATE", "DECISION", "DECISION", "DECISION", "TRANSITIONOPTION", "SET", "RESET", "EXPORT",
    "PROCEDURECALL", "PROCEDURECALL", "RPC", "RPC", "IF", "LOOP", "LOOPTEST", "LOOPUPDATE",
    "BREAK", "CONTINUE", "NEXTSTATE", "JOIN", "STOP", "RETURN", "pCALL INPUT", "pCALL CALL",
    "pREPLY OUTPUT", "pCALL NEXTSTATE", "pREPLY INPUT", "LABEL",
};

// Has to agree with the function of the same name in coverage.cpp, or the tables and the coverage
// figures would cover different symbols. Kind -1, meaning that none was reported, is accepted and
// printed without a kind text.
bool isCoverageKind(int32_t kind)
{
    switch (kind) {
    case 6: case 17: case 19: case 22: case 23: return false;
    default: return kind < 30 || kind > 36;
    }
}

// The fields the tables read, whatever the kind of the node.
struct Counted {
    xStateIdNode **stateList = nullptr;
    xIdNodeList signalSet = nullptr;
    int32_t signalCount = 0;
    xSymbolRefFunc symbolRef = nullptr;
    // Symbol loops run up to and including this number, so -1 makes them empty for a node without
    // symbols, and a value of 4 means five counters, 0 to 4.
    int32_t symbolCount = -1;
    int32_t *counters = nullptr;
    int32_t *startCounter = nullptr;   // processes and services
};

// The search begins at the parent and climbs past services, so a procedure inside a service gets
// the process around that service. The result is null for a procedure declared outside processes.
xPrsIdNode *enclosingProcess(IdNode *node)
{
    for (IdNode *n = node->parent; n; n = n->parent)
        if (n->kind == xProcessEC || n->kind == xProcessTypeEC) return static_cast<xPrsIdNode *>(n);
    return nullptr;
}

// Node kinds without counters get the defaults, with null pointers and no symbols, which lets the
// recursive sum and clear call this on whatever node they meet. The pointers refer to the node's
// own arrays, so writing through them changes the node.
Counted countedOf(IdNode *node)
{
    Counted c;
    switch (node->kind) {
    case xProcessEC: case xProcessTypeEC: {
        auto *p = static_cast<xPrsIdNode *>(node);
        c = {p->stateList, p->signalSet, p->signalSetLength, p->symbolRef, p->noOfSymbols,
             p->coverageArray, &p->noOfStartTransitions};
        break;
    }
    case xServiceEC: case xServiceTypeEC: {
        auto *s = static_cast<xSrvIdNode *>(node);
        c = {s->stateList, s->signalSet, s->signalSetLength, s->symbolRef, s->noOfSymbols,
             s->coverageArray, &s->noOfStartTransitions};
        break;
    }
    case xProcedureEC: case xOperatorEC: {
        auto *p = static_cast<xPrdIdNode *>(node);
        c = {p->stateList, nullptr, 0, p->symbolRef, p->noOfSymbols, p->coverageArray, nullptr};
        // A procedure's states take the inputs of its process.
        if (xPrsIdNode *owner = enclosingProcess(node)) {
            c.signalSet = owner->signalSet;
            c.signalCount = owner->signalSetLength;
        }
        break;
    }
    default: break;
    }
    return c;
}

// Casts without checking the kind, so the node must be a process or process type. The first list
// entry decides for the whole list.
bool madeOfServices(IdNode *node)
{
    auto *p = static_cast<xPrsIdNode *>(node);
    return p->serviceList && p->serviceList[0] && p->serviceList[0]->kind == xServiceEC;
}

// Sets the kind before the lookup, so callers may pass an uninitialised variable, and turns a null
// text into an empty one because the result goes straight to %s.
const char *symbolText(const Counted &c, int32_t symbol, int32_t *kind)
{
    *kind = -1;
    const char *text = c.symbolRef ? c.symbolRef(symbol, kind) : nullptr;
    return text ? text : "";
}

void out(const char *format, long a)
{
    std::fprintf(xCoverageTableFile, format, a);
}

void heading(const char *format, int depth, const char *name)
{
    std::fprintf(xCoverageTableFile, format, depth, name ? name : "");
}

// Multiplies before dividing, as the integer quotient alone would be 0 for a part below the whole.
// The result is cut, not rounded: 2 of 3 gives 66.
void percentage(int64_t part, int64_t whole)
{
    if (whole > 0) out(" (%ld%%)", static_cast<long>(part * 100 / whole));
}

// The figures include the procedures and other counted nodes below this one, since
// xCountTransitions descends.
void summaryCounts(IdNode *node)
{
    int64_t transitions = 0, symbols = 0;
    xCountTransitions(node, &transitions, &symbols);
    out("Transitions = %ld", static_cast<long>(transitions));
    percentage(transitions, systemTransitions);
    out(", Symbols = %ld", static_cast<long>(symbols));
    percentage(symbols, systemSymbols);
}

void startLine(const Counted &c, int32_t counter)
{
    int32_t kind;
    std::fprintf(xCoverageTableFile, "    %ld : Start  %s\n", static_cast<long>(counter),
                 symbolText(c, 0, &kind));
}

// Entry j of a state's counters belongs to signal j of the set, and one more entry after the
// signals holds the continuous signal. With three signals, entries 0 to 2 are inputs and entry 3
// is the continuous one.
void stateLines(IdNode *node, const Counted &c)
{
    for (IdNode *child = node->first; child; child = child->suc) {
        if (child->kind != xStateEC) continue;
        auto *s = static_cast<xStateIdNode *>(child);
        if (!s->coverageArray) continue;
        for (int32_t j = 0; j < c.signalCount && c.signalSet && c.signalSet[j]; j++) {
            // A state without a handler array yields action 0, which prints no input line.
            unsigned char action = s->signalHandlArray ? s->signalHandlArray[j] : 0;
            if (action != 1 && action != 3 && action != 4) continue;
            int32_t kind;
            const char *text = s->inputRef ? symbolText(c, s->inputRef[j], &kind) : "";
            std::fprintf(xCoverageTableFile, "    %ld : %s  %s  %s\n",
                         static_cast<long>(s->coverageArray[j]), s->name, c.signalSet[j]->name, text);
        }
        if (s->contSignals)
            std::fprintf(xCoverageTableFile, "    %ld : %s  Continuous signal\n",
                         static_cast<long>(s->coverageArray[c.signalCount]), s->name);
    }
}

void symbolLines(const Counted &c, int32_t first)
{
    std::fputs("    --------------------\n", xCoverageTableFile);
    if (!c.counters) return;
    for (int32_t symbol = first; symbol <= c.symbolCount; symbol++) {
        int32_t kind;
        const char *text = symbolText(c, symbol, &kind);
        if (!isCoverageKind(kind)) continue;
        const char *kindText = kind >= 0 && kind < 36 ? symbolKinds[kind] : "";
        std::fprintf(xCoverageTableFile, "    %ld %s : %s\n", static_cast<long>(c.counters[symbol]),
                     kindText, text);
    }
}

bool hasStartState(const Counted &c)
{
    return c.stateList && c.stateList[0] == xStartStateNode;
}

// Start, state and symbol lines of a process or service.
void details(IdNode *node, const Counted &c)
{
    bool start = c.stateList && c.stateList[0];
    if (start) startLine(c, *c.startCounter);
    stateLines(node, c);
    // Symbol 0 is the start symbol, the one startLine takes its text from, so the list begins at 1
    // when there is no start.
    symbolLines(c, start ? 0 : 1);
}

void printProcess(IdNode *node, int depth, int mode)
{
    bool type = node->kind == xProcessTypeEC;
    Counted c = countedOf(node);
    if (mode == 1) {
        heading(type ? "\n%d  Process type %s : " : "\n%d  Process %s : ", depth, node->name);
        // A process built from services prints no counts of its own; its services get their own
        // lines when the walk reaches them. The queue maximum belongs to the process and is
        // printed either way.
        if (!madeOfServices(node)) {
            summaryCounts(node);
            std::fputs(", ", xCoverageTableFile);
        }
        out("MaxQ = %ld\n", static_cast<long>(static_cast<xPrsIdNode *>(node)->maxQueueLength));
    } else {
        heading(type ? "\n%d  Process type %s\n" : "\n%d  Process %s\n", depth, node->name);
        if (!madeOfServices(node)) details(node, c);
    }
}

void printService(IdNode *node, int depth, int mode)
{
    bool type = node->kind == xServiceTypeEC;
    if (mode == 1) {
        heading(type ? "\n%d  Service type %s : " : "\n%d  Service %s : ", depth, node->name);
        summaryCounts(node);
        std::fputs("\n", xCoverageTableFile);
    } else {
        heading(type ? "\n%d  Service type %s\n" : "\n%d  Service %s\n", depth, node->name);
        details(node, countedOf(node));
    }
}

void printProcedure(IdNode *node, int depth)
{
    bool op = node->kind == xOperatorEC;
    heading(op ? "\n%d  Operator %s\n" : "\n%d  Procedure %s\n", depth, node->name);
    Counted c = countedOf(node);
    bool start = op || hasStartState(c);
    // Procedures and operators have no separate start counter, so the execution count of symbol 0
    // stands in for it.
    if (start && c.counters) startLine(c, c.counters[0]);
    if (!op && enclosingProcess(node)) stateLines(node, c);
    symbolLines(c, start ? 0 : 1);
}

void printSystem(IdNode *node, int depth, int mode)
{
    if (mode == 1) {
        std::fputs("******************* PROFILING INFORMATION ******************\n", xCoverageTableFile);
        systemTransitions = systemSymbols = 0;
        // Counting from the parent brings in the packages beside the system as well, so process
        // types declared there share in the totals.
        xCountTransitions(node->parent ? node->parent : node, &systemTransitions, &systemSymbols);
        heading("\n%d  System %s : ", depth, node->name);
        out("Transitions = %ld", static_cast<long>(systemTransitions));
        out(", Symbols = %ld\n", static_cast<long>(systemSymbols));
    } else {
        std::fputs("\n\n****************** COVERAGE TABLE DETAILS ******************\n", xCoverageTableFile);
        heading("\n%d  System %s\n", depth, node->name);
    }
}

bool hasOperator(IdNode *sort)
{
    for (IdNode *child = sort->first; child; child = child->suc)
        if (child->kind == xOperatorEC) return true;
    return false;
}

// A process or service with a super gets no lines and is left out of the sums; the type it
// inherits from is visited as a node of its own.
bool inherits(IdNode *node)
{
    if (node->kind == xProcessEC) return static_cast<xPrsIdNode *>(node)->super != nullptr;
    if (node->kind == xServiceEC) return static_cast<xSrvIdNode *>(node)->super != nullptr;
    return false;
}

// Adds up executions, not symbols: counters 3, 0 and 2 add 5. xCountSymbolCoverage, by contrast,
// would report two of three covered.
void addSymbols(const Counted &c, int64_t *symbols)
{
    if (!c.counters) return;
    for (int32_t symbol = 0; symbol <= c.symbolCount; symbol++) {
        int32_t kind;
        symbolText(c, symbol, &kind);
        if (isCoverageKind(kind)) *symbols += c.counters[symbol];
    }
}

bool isOwner(const IdNode *node)
{
    return node->kind == xProcessEC || node->kind == xProcessTypeEC || node->kind == xServiceEC ||
           node->kind == xServiceTypeEC;
}

// Decides where the sum descends. States are absent because xCountTransitions adds their counters
// itself while it is at their parent.
bool countedChild(IdNode *child)
{
    switch (child->kind) {
    case xSystemEC: case xSystemTypeEC: case xPackageEC: case xBlockEC: case xBlockTypeEC:
    case xBlocksubstEC: case xProcessTypeEC: case xServiceTypeEC: case xProcedureEC:
    case xOperatorEC:
        return true;
    case xProcessEC: return !inherits(child) && child != xEnvProcessNode;
    case xServiceEC: return !inherits(child);
    default: return false;
    }
}

void clearStates(IdNode *node, int32_t count)
{
    for (IdNode *child = node->first; child; child = child->suc) {
        // The cast comes before the kind test, but s is only read once the kind is known to be a
        // state. The same pattern is used in xCountTransitions.
        auto *s = static_cast<xStateIdNode *>(child);
        if (child->kind == xStateEC && s->coverageArray)
            for (int32_t i = 0; i <= count; i++) s->coverageArray[i] = 0;
    }
}

}  // namespace

// Depth is the number printed at the start of each heading and grows by one per level, including
// levels that print nothing. A node without lines of its own still has its children visited.
void xPrintCoverageTable(IdNode *node, int depth, int mode)
{
    // The helpers write to the file without testing it, so this check covers them all.
    if (!node || !xCoverageTableFile) return;
    if (node != &SymbolTableRoot) {
        switch (node->kind) {
        case xProcessEC:
            if (!inherits(node)) printProcess(node, depth, mode);
            break;
        case xProcessTypeEC: printProcess(node, depth, mode); break;
        case xServiceEC:
            if (!inherits(node)) printService(node, depth, mode);
            break;
        case xServiceTypeEC: printService(node, depth, mode); break;
        case xProcedureEC: case xOperatorEC:
            if (mode == 2) printProcedure(node, depth);
            break;
        case xSystemEC: printSystem(node, depth, mode); break;
        case xSystemTypeEC: heading("\n%d  System type %s\n", depth, node->name); break;
        case xPackageEC: heading("\n%d  Package %s\n", depth, node->name); break;
        case xBlockEC: heading("\n%d  Block %s\n", depth, node->name); break;
        case xBlockTypeEC: heading("\n%d  Block type %s\n", depth, node->name); break;
        case xBlocksubstEC: heading("\n%d  Substructure %s\n", depth, node->name); break;
        case xSortEC:
            if (mode == 2 && hasOperator(node)) heading("\n%d  Sort %s\n", depth, node->name);
            break;
        default: break;
        }
    }
    for (IdNode *child = node->first; child; child = child->suc)
        if (child != xEnvProcessNode && child != &xPredefinedPackage)
            xPrintCoverageTable(child, depth + 1, mode);
}

// Adds to both results without resetting them, so the caller must start them at zero.
void xCountTransitions(IdNode *node, int64_t *transitions, int64_t *symbols)
{
    // State arrays are sized by the signal set of the process or service they belong to. The
    // search starts at the node itself, so a process is its own owner and a procedure uses the
    // nearest one above it.
    IdNode *owner = node;
    while (owner && !isOwner(owner)) owner = owner->parent;
    Counted c = countedOf(node);
    if (isOwner(node) || node->kind == xProcedureEC) addSymbols(c, symbols);
    if (isOwner(node) && c.startCounter) *transitions += *c.startCounter;
    int32_t inputs = owner ? countedOf(owner).signalCount : 0;
    for (IdNode *child = node->first; child; child = child->suc) {
        auto *s = static_cast<xStateIdNode *>(child);
        // The bound is inclusive to take in the continuous-signal entry: two signals mean three
        // counters.
        if (child->kind == xStateEC && s->coverageArray)
            for (int32_t i = 0; i <= inputs; i++) *transitions += s->coverageArray[i];
    }
    for (IdNode *child = node->first; child; child = child->suc)
        if (countedChild(child)) xCountTransitions(child, transitions, symbols);
}

// Descends into every child, including the environment process and inheriting nodes that the print
// and the sum leave out.
void xClearCoverageTable(IdNode *node)
{
    if (!node) return;
    Counted c = countedOf(node);
    switch (node->kind) {
    case xSystemEC:
        systemTransitions = systemSymbols = 0;
        // Spontaneous counts sit in one map for the whole program, so they go only with a
        // top-level system; clearing a single process leaves them as they are.
        if (node == &SymbolTableRoot || node->parent == &SymbolTableRoot) xClearSpontaneousCounts();
        break;
    case xProcessEC: case xProcessTypeEC: case xServiceEC: case xServiceTypeEC:
        *c.startCounter = 0;
        // Processes and services also have the symbol and state counters that procedures have, so
        // they go on into the next case.
        [[fallthrough]];
    case xProcedureEC:
        if (c.counters)
            for (int32_t i = 0; i <= c.symbolCount; i++) c.counters[i] = 0;
        clearStates(node, c.signalCount);
        break;
    default: break;
    }
    for (IdNode *child = node->first; child; child = child->suc) xClearCoverageTable(child);
}
