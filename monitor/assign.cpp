// Examine-Variable, Assign-Value and List-Input-Port on the scope instance.
#include "monitor/assign.h"

#include <cstdio>

#include "kernel/instance.h"
#include "kernel/pid.h"
#include "kernel/pid_read.h"
#include "monitor/assign_internal.h"
#include "monitor/output.h"
#include "monitor/printstate.h"
#include "monitor/prompts.h"
#include "monitor/resolve.h"
#include "monitor/scanner.h"
#include "monitor/scope.h"

namespace {

// Accepts a plain identifier or a code between xxSystem and xxSender, so a variable whose name
// scans as one of those words can still be looked up. The test depends on the numeric order of the
// codes; a code added inside the range is accepted too.
int xIsWord(int code)
{
    return code == xxId || (code >= xxSystem && code <= xxSender);
}

// A null result is turned into an empty string, because constructing a std::string from a null
// pointer is undefined.
std::string xPIdText(PId pid)
{
    const char *text = xWritePId(&pid);
    return text ? text : "";
}

// Service and frame belong to the previous instance, so they are cleared along with the switch;
// otherwise the scope would mix parts of two instances.
void xSetScopeInstance(ProcessInstance *instance)
{
    xScopeInstance = instance;
    xScopeService = nullptr;
    xScopeFrame = nullptr;
}

// The instance a command names in "(" ... ")". 1 when the command goes on
// with the scope set to it; with allowAll, a process with several instances
// gives its first one and *allProcess.
int xReadCommandInstance(int allowAll, IdNode **allProcess)
{
    // The pointer may be null only when allowAll is 0. The branches that allow several instances
    // write through it without another check.
    if (allProcess)
        *allProcess = nullptr;
    if (allowAll) {
        // "(P)": the name is closed at once, so no instance number follows.
        char *position = xScanPointer;
        std::string name, close;
        int code = xVarToken(name);
        // The closing parenthesis is read only if the first token was an identifier. Both must
        // match for the short form to apply.
        if (code == xxId && xVarToken(close) == xxRPar) {
            IdNode *scope = &SymbolTableRoot;
            IdNode *process = xResolveName(code, name.c_str(), xProcessMask, &scope, nullptr);
            if (!process)
                return 0;
            ProcessInstance *first = xFirstInstance(process);
            if (!first) {
                xPrintString("No active instance\n");
                return 0;
            }
            xSetScopeInstance(first);
            // Reported as "all" only if a second instance exists. With a single one, the command
            // goes on as if that instance had been named.
            if (xNextInstance(first)) {
                *allProcess = process;
                xPrintString((xPIdText(first->self) + " ").c_str());
            }
            return 1;
        }
        // The tokens read as a trial did not fit the short form, so the scanner goes back and
        // xReadInstance sees the text from its start.
        xScanPointer = position;
    }
    IdNode *process = nullptr;
    ProcessInstance *instance = xReadInstance("Process : ", &process, nullptr);
    if (instance) {
        xSetScopeInstance(instance);
    } else {
        // No instance was given but the process is known, so its first instance stands in when
        // allowAll permits. If no process or no active instance is available, the command ends.
        ProcessInstance *first = allowAll && process ? xFirstInstance(process) : nullptr;
        if (!first)
            return 0;
        xSetScopeInstance(first);
        *allProcess = process;
        xPrintString((xPIdText(first->self) + " ").c_str());
    }
    std::string text;
    int code = xVarToken(text);
    // The closing parenthesis may be left out: another token is put back and becomes the start of
    // the parameters.
    if (code != xxRPar)
        xVarUnscan(code, text);
    return 1;
}

// An optional "(" instance ")" at the start of the parameters.
int xCommandInstance(int allowAll, IdNode **allProcess)
{
    std::string text;
    int code = xVarToken(text);
    if (code == xxLPar)
        return xReadCommandInstance(allowAll, allProcess);
    // Without a parenthesis the current scope is kept. It may have no instance, which is why the
    // callers test xScopeInstance afterwards.
    xVarUnscan(code, text);
    return 1;
}

void xPrintVariable(xVarIdNode *var, char *base, int withExported)
{
    xPrintNamedValue(var->name, var->typeInfo, xVariableAddress(base, var));
    // An offsetExp of 0 means the variable has no exported copy. Both offsets count from the same
    // base, so base must be the start of the container that holds the variable.
    if (withExported && var->kind == xVariableEC && var->offsetExp != 0)
        xPrintNamedValue(std::string(var->name) + " (exported value)", var->typeInfo,
                         base + var->offsetExp);
}

void xPrintAllVariables()
{
    char *base = xContainerBase();
    // Exported values are shown only when the scope is the instance itself; with a frame set, they
    // are left out.
    int withExported = xScopeFrame == nullptr;
    for (IdNode *node = xContainerNode(); node; node = xInheritedDefinition(node))
        for (IdNode *c = node->first; c; c = c->suc)
            if (c->kind == xVariableEC || c->kind == xFormalParEC)
                xPrintVariable(static_cast<xVarIdNode *>(c), base, withExported);
}

// Gives the address of the field inside the instance, so Assign-Value can write through it. For
// other codes it gives null and leaves *label as it was.
PId *xPIdVariable(int code, const char **label)
{
    switch (code) {
    case xxSelf:
        *label = "Self";
        return &xScopeInstance->self;
    case xxParent:
        *label = "Parent";
        return &xScopeInstance->parent;
    case xxOffspring:
        *label = "Offspring";
        return &xScopeInstance->offspring;
    case xxSender:
        *label = "Sender";
        return &xScopeInstance->sender;
    default:
        return nullptr;
    }
}

void xPrintPIdVariable(const char *label, PId pid)
{
    xPrintString((std::string(label) + " (pid) = " + xPIdText(pid) + "\n").c_str());
}

void xExamineBody()
{
    IdNode *allProcess = nullptr;
    if (!xCommandInstance(1, &allProcess))
        return;
    if (!xScopeInstance) {
        xPrintScope(1);
        return;
    }
    std::string text;
    int defaulted = 0;
    int code = xReadVariableName("Variable name (type ? after name to select component) : ", text,
                                 &defaulted, 1);
    // Covers the scope instance alone, even if the command named a whole process; the same holds
    // for the PId variables and components below.
    if (defaulted) {
        xPrintAllVariables();
        return;
    }
    const char *label = nullptr;
    if (PId *pid = xPIdVariable(code, &label)) {
        xPrintPIdVariable(label, *pid);
        return;
    }
    if (!xIsWord(code)) {
        xPrintString("Illegal variable name\n");
        return;
    }
    xVarIdNode *var = nullptr;
    void *address = nullptr;
    if (!xFindVariable(text.c_str(), &var, &address))
        return;
    std::string next;
    // The token is only peeked at, so it remains for xSelectComponent. Text after a structured
    // variable is taken as a component path, while an end of line, a semicolon or the end of input
    // prints the whole value.
    int following = xVarPeek(next);
    if (following != xxEoln && following != xxSemicolon && following != xxEoF &&
        xIsStructuredSort(var->typeInfo)) {
        xSelectComponent(1, var->name, var->typeInfo, address);
        return;
    }
    xPrintVariable(var, xContainerBase(), xScopeFrame == nullptr);
    if (!allProcess)
        return;
    // The first instance was printed above, so the walk starts at the one after it. The variable's
    // node is the same for all instances of the process, and only the base address changes.
    for (ProcessInstance *i = xNextInstance(xScopeInstance); i; i = xNextInstance(i)) {
        xPrintString((xPIdText(i->self) + " ").c_str());
        xPrintVariable(var, reinterpret_cast<char *>(i), 1);
    }
}

void xAssignPIdVariable(PId *field, const char *label)
{
    char token[xTokenTextSize];
    int code = xScanTokenPrompt("Value (pid) : ", nullptr, token, sizeof token);
    if (code == xxQuaQuestionMark)
        xPrintString((" (pid) = " + xPIdText(*field) + " : ").c_str());
    else
        xUnscanToken(code, token);
    // The value is read into a copy, so a failed read leaves the field unchanged.
    PId value = *field;
    if (!xReadPId(&value)) {
        xPrintString("Value not assigned\n");
        return;
    }
    *field = value;
    xPrintString("Value assigned\n");
    xPrintPIdVariable(label, value);
}

// Tokens after a structured variable that start a whole value.
int xStartsWholeValue(int code, const std::string &text)
{
    // The end codes count as a whole value too: xAssignValue then prompts for it. HEX has to be in
    // capitals here, as the comparison is exact.
    return code == xxLParDot || code == xxLParColon || code == xxLBracket ||
           code == xxLCurlyBracket || code == xxEoln || code == xxSemicolon || code == xxEoF ||
           (code == xxId && text == "HEX");
}

void xAssignBody(xSavedScope *saved)
{
    if (!xCommandInstance(0, nullptr))
        return;
    if (!xScopeInstance) {
        xPrintScope(1);
        return;
    }
    // Other states may share the record: this state gets its own first.
    xScopeMakePrivate(saved);
    std::string text;
    int defaulted = 0;
    int code = xReadVariableName("Variable name : ", text, &defaulted, 0);
    const char *label = nullptr;
    // Addresses are taken only after xScopeMakePrivate has run; one taken earlier could point into
    // a record still shared with other states.
    PId *pid = xPIdVariable(code, &label);
    // Self is left out on purpose of this branch: it has a field, so pid is not null, and the next
    // test then rejects it as an illegal name. Parent, Offspring and Sender can be assigned.
    if (pid && code != xxSelf) {
        xAssignPIdVariable(pid, label);
        return;
    }
    if (pid || !xIsWord(code)) {
        xPrintString("Illegal variable name\n");
        return;
    }
    xVarIdNode *var = nullptr;
    void *address = nullptr;
    if (!xFindVariable(text.c_str(), &var, &address))
        return;
    if (xIsStructuredSort(var->typeInfo)) {
        std::string next;
        int following = xVarPeek(next);
        if (!xStartsWholeValue(following, next)) {
            // Only 0 needs the message here; for -1 the reader has already printed it.
            if (xSelectComponent(0, var->name, var->typeInfo, address) == 0)
                xPrintString("Value not assigned\n");
            return;
        }
    }
    if (xAssignValue(var->typeInfo, address))
        xPrintVariable(var, xContainerBase(), xScopeFrame == nullptr);
}

void xInputPortBody()
{
    if (!xCommandInstance(0, nullptr))
        return;
    ProcessInstance *instance = xScopeInstance;
    if (!instance) {
        xPrintScope(1);
        return;
    }
    char line[512];
    std::snprintf(line, sizeof line, "Input port of %s\n", xPIdText(instance->self).c_str());
    xPrintString(line);
    int entry = 0;
    for (SignalRecord *s = xPortFirst(instance); s; s = xPortNext(instance, s)) {
        // Start-up signals are skipped before counting, so they take no entry number, and a port
        // holding nothing else is reported as empty.
        if (s->signalNode->kind == xStartUpSignalEC)
            continue;
        if (entry == 0) {
            // The heading waits for the first entry to be shown. Its 8-character first column
            // matches the rows below, which use 1 character for the mark and 7 for the number.
            std::snprintf(line, sizeof line, "%-8s%-*s%-*sPriority\n", "Entry", 21, "Signal name", 27,
                          "Sender");
            xPrintString(line);
        }
        entry++;
        // The star marks the signal that the instance currently refers to as its own.
        char mark = s == instance->signal ? '*' : ' ';
        std::string sender = xPIdText(s->sender);
        // A continuous signal shows its priority beside the name, as "Prio 5" for a prio of 5, and
        // leaves the last column out.
        if (s->signalNode == xContSignalNode) {
            char text[300];
            std::snprintf(text, sizeof text, "%s Prio %d", s->signalNode->name, s->prio);
            std::snprintf(line, sizeof line, "%c%-7d%-*s%s\n", mark, entry, 21, text, sender.c_str());
        } else {
            std::snprintf(line, sizeof line, "%c%-7d%-*s%-*s%d\n", mark, entry, 21,
                          s->signalNode->name, 27, sender.c_str(), s->prio);
        }
        xPrintString(line);
    }
    if (entry == 0)
        xPrintString("The input port is empty\n");
}

} // namespace

void xExamineVariable()
{
    xCheckScope();
    // The body has many early returns, so saving and restoring are done here, around the call, and
    // cover each of them.
    xSavedScope saved = xSaveScope();
    xExamineBody();
    xRestoreScope(saved);
}

void xAssignVariable()
{
    xCheckScope();
    xSavedScope saved = xSaveScope();
    xAssignBody(&saved);
    xRestoreScope(saved);
}

void xPrintInputPort()
{
    xCheckScope();
    xSavedScope saved = xSaveScope();
    xInputPortBody();
    xRestoreScope(saved);
}

int xReadVariableName(const char *prompt, std::string &text, int *defaulted, int defaultAllowed)
{
    *defaulted = 0;
    // Counts the line ends met so far; the loop below uses it to decide when a remote request has
    // run out of input.
    int endsOfLine = 0;
    int code = xVarToken(text);
    if (code == xxSemicolon) {
        // The command's parameters end here: as a used-up line, no prompt.
        xVarUnscan(code, text);
        if (defaultAllowed) {
            *defaulted = 1;
            return xxEoln;
        }
        return xxEoF;
    }
    if (code == xxEoln) {
        endsOfLine++;
        // With a saved line buffer there is no prompt for a further line; the input counts as
        // ended.
        if (xSavedLineBuffer)
            return xxEoF;
        xVarPrompt(prompt);
        code = xVarToken(text);
        // An empty answer to the prompt chooses the default if there is one. Otherwise the loop
        // below handles it like "?" and lists the variables, unless a remote request has already
        // used its second line end.
        if (code == xxEoln) {
            endsOfLine++;
            if (defaultAllowed) {
                *defaulted = 1;
                xVarUnscan(code, text);
                return code;
            }
        }
    }
    for (;;) {
        if (code == xxMinus) {
            if (defaultAllowed) {
                *defaulted = 1;
                return code;
            }
            xPrintString("Default name not allowed\n");
            return code;
        }
        if (code != xxQuestionMark && code != xxEoln)
            return code;
        // A remote request has no further lines: its second end of line
        // ends the input.
        if (CommandSource == xRemoteCS && endsOfLine >= 2)
            return xxEoF;
        xListVariables(xContainerNode(), nullptr);
        xPrintString(": ");
        // After "?" the rest of the line is dropped, so the next token comes from a new answer. At
        // an end of line there is nothing left to drop.
        if (code != xxEoln)
            xSkipLine();
        code = xVarToken(text);
        if (code == xxEoln) {
            endsOfLine++;
            if (defaultAllowed) {
                *defaulted = 1;
                xVarUnscan(code, text);
                return code;
            }
        }
    }
}

// Prints one line without a line break; the callers add what follows. An exact match with the
// prefix is listed as well as an abbreviation.
void xListVariables(IdNode *node, const char *prefix)
{
    std::string line;
    for (IdNode *n = node; n; n = xInheritedDefinition(n))
        for (IdNode *c = n->first; c; c = c->suc)
            if ((c->kind == xVariableEC || c->kind == xFormalParEC) && c->name &&
                (!prefix || xMatchName(prefix, c->name)))
                line += std::string(c->name) + " ";
    xPrintString(line.c_str());
}

// A result of 2 from xMatchName is an exact name and wins at once; 1 is an abbreviation and must
// be unique. In Memory, "Time" fits both TimeHour and TimeMinute, so the count reaches 2 and the
// name is ambiguous, while "TimeH" leaves one candidate.
int xFindVariable(const char *name, xVarIdNode **node, void **address)
{
    IdNode *definition = xContainerNode();
    IdNode *candidate = nullptr;
    int abbreviations = 0;
    // The count is tested between definitions only. Within one definition the scan goes on, so an
    // exact name still wins after two abbreviations, but inherited definitions are no longer
    // searched then.
    for (IdNode *n = definition; n && abbreviations < 2; n = xInheritedDefinition(n)) {
        for (IdNode *c = n->first; c; c = c->suc) {
            if ((c->kind != xVariableEC && c->kind != xFormalParEC) || !c->name)
                continue;
            int match = xMatchName(name, c->name);
            if (match == 2) {
                candidate = c;
                abbreviations = 1;
                goto found;
            }
            if (match == 1) {
                if (abbreviations == 0)
                    candidate = c;
                abbreviations++;
            }
        }
    }
    if (abbreviations >= 2) {
        char line[400];
        std::snprintf(line, sizeof line, "Name was ambiguous: %s, it might be an abbreviation of :\n",
                      name);
        xPrintString(line);
        xListVariables(definition, name);
        xPrintString("\n");
        return 0;
    }
    if (!candidate) {
        char line[400];
        std::snprintf(line, sizeof line, "Name was not found: %s\n", name);
        xPrintString(line);
        return 0;
    }
// Reached by the jump for an exact name and by falling through with a single abbreviation.
found:
    *node = static_cast<xVarIdNode *>(candidate);
    *address = xVariableAddress(xContainerBase(), *node);
    return 1;
}

// The new value is built in a temporary, and the variable changes only at the commit. A failed
// read or a refused range check therefore leaves the old value in place.
int xAssignValue(SortTypeInfo *sort, void *address)
{
    std::string prompt = std::string("Value (") + xSortName(sort) + ") : ";
    char token[xTokenTextSize];
    int code = xScanTokenPrompt(prompt.c_str(), nullptr, token, sizeof token);
    // "?" shows the current value and is used up; another token is put back as the start of the
    // new value.
    if (code == xxQuaQuestionMark)
        xPrintString((std::string(" (") + xSortNameText(sort) + ") = " + xValueText(address, sort) +
                      " : ").c_str());
    else
        xUnscanToken(code, token);
    void *temporary = xReadTemporary(sort);
    if (!temporary) {
        xPrintString("Value not assigned\n");
        return 0;
    }
    IdNode *sortNode = sort->sortNode;
    if (sortNode && (sortNode->kind == xSortEC || sortNode->kind == xSyntypeEC)) {
        auto *s = static_cast<xSortIdNode *>(sortNode);
        // The range test runs only for sorts that have a test function. A value that fails it can
        // still be assigned if the user confirms.
        if (s->testFunc && !s->testFunc(temporary) &&
            !xReadYesNo("Value out of range, do you still want to assign value : ")) {
            // The temporary must be released on refusal, since the commit that otherwise takes it
            // over is not reached.
            xDropTemporary(&temporary, sort);
            xPrintString("Value not assigned\n");
            return 0;
        }
    }
    xCommitTemporary(address, &temporary, sort);
    xPrintString("Value assigned\n");
    return 1;
}
