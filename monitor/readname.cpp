// Reading names from the command line: qualified names, the name prompt
// with its "?" listing and default answer, process and service instances,
// and the name queries of the Viewdeck front end.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "explore/state.h"
#include "kernel/alloc.h"
#include "kernel/writer.h"
#include "monitor/names.h"
#include "monitor/output.h"
#include "monitor/resolve.h"
#include "monitor/scanner.h"
#include "monitor/startup.h"

namespace {

// One token may be as long as the line, so the text is read whole.
char xNameTokenText[xLineBufferSize];

// Copies the token out of the shared buffer, so the text survives the next scan.
int scan(std::string &text)
{
    int code = xScanToken(xNameTokenText, sizeof xNameTokenText);
    text = xNameTokenText;
    return code;
}

void print(const std::string &text)
{
    xPrintString(text.c_str());
}

// One qualifier keyword and the node kinds it can stand for. With typeKind -1 a following "type"
// is not taken as part of the element.
struct Element {
    int token;
    int32_t kind;       // the element's kind
    int32_t typeKind;   // its kind after the keyword "type", or -1
};

const Element xElements[] = {
    {xxSystem, xSystemEC, xSystemTypeEC},
    {xxPackage, xPackageEC, -1},
    {xxBlock, xBlockEC, xBlockTypeEC},
    {xxProcess, xProcessEC, xProcessTypeEC},
    {xxService, xServiceEC, xServiceTypeEC},
    {xxProcedure, xProcedureEC, -1},
    {xxOperator, xOperatorEC, -1},
    {xxSubstructure, xBlocksubstEC, -1},
    {xxType, xSortEC, -1},
};

// Null means that the token starts no qualifier element, which is what ends the qualifier loop in
// xResolveName.
const Element *elementOf(int token)
{
    for (const Element &e : xElements)
        if (e.token == token) return &e;
    return nullptr;
}

// Keywords without a meaning in a name stand for their own text.
bool isNameToken(int token, uint32_t mask)
{
    switch (token) {
    case xxId:
    case xxChannel:
    case xxSignalroute:
    case xxSelf:
    case xxParent:
    case xxOffspring:
    case xxSender:
        return true;
    // When processes are sought these two are no plain names, as xResolveName answers them with
    // nodes of their own.
    case xxNull:
    case xxEnv:
        return !(mask & xProcessMask);
    default:
        return false;
    }
}

bool isSortNode(IdNode *node)
{
    return node && (node->kind == xSortEC || node->kind == xSyntypeEC);
}

// The operators of a sort follow it among its parent's children.
IdNode *operatorAfterSort(IdNode *sort, const char *name)
{
    // The next sort ends the search, since the operators after it belong to that sort.
    for (IdNode *n = sort->suc; n && !isSortNode(n); n = n->suc)
        if (n->kind == xOperatorEC && n->name && xMatchName(name, n->name) == 2) return n;
    return nullptr;
}

void reportSearch(int state, const std::string &name)
{
    if (state == xNameAmbiguous)
        print("Name was ambiguous: " + name + "\n");
    else
        print("Name was not found: " + name + "\n");
}

// Decimal digits only, within the int32 range.
bool readNumber(int token, const std::string &text, int32_t *number)
{
    // Ten digits cannot overflow the 64-bit conversion, so the range test afterwards is exact. The
    // caller's number is left alone on failure.
    if (token != xxId || text.empty() || text.size() > 10) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (value > INT32_MAX) return false;
    *number = (int32_t)value;
    return true;
}

}  // namespace

// The digit selects the answer: 1 lists the parameter sorts of a signal, 2 prints the value of a
// zeroed block of a sort, 3 lists the literals of a sort. With another digit nothing is read or
// printed.
void xAnswerNameQuery(int digit)
{
    int defaulted = 0;
    if (digit == 1) {
        IdNode *signal = xReadName("", xSignalMask, &SymbolTableRoot, &defaulted, 0, nullptr);
        if (!signal) return;
        int n = 0;
        for (IdNode *p = signal->first; p; p = p->suc) {
            if (p->kind != xSignalParEC) continue;
            // Only signal parameters advance the number, so a first parameter of sort Integer
            // gives "1.(Integer)" whatever other children precede it.
            std::string line = std::to_string(++n) + ".(";
            line += xIdNodeText(static_cast<xVarIdNode *>(p)->typeNode);
            print(line + ")\n");
        }
    } else if (digit == 2) {
        IdNode *sort = xReadName("", xSortMask, &SymbolTableRoot, &defaulted, 0, nullptr);
        if (!sort) return;
        uint32_t size = (uint32_t)static_cast<xSortIdNode *>(sort)->sortSize;
        // A sort of size zero still gets one byte, and the block is freed with the same size.
        void *value = xAllocBlock(size ? size : 1);
        xPrintString(xValueToText(value, sort));
        xFreeBlock(&value, size ? size : 1);
    } else if (digit == 3) {
        IdNode *sort = xReadName("", xSortMask, &SymbolTableRoot, &defaulted, 0, nullptr);
        // Literals are listed for the underlying sort. A syntype's parent may itself inherit or be
        // a syntype, so both steps repeat until neither applies.
        for (;;) {
            sort = xSkipInherits(sort);
            if (!sort || sort->kind != xSyntypeEC) break;
            sort = static_cast<xSortIdNode *>(sort)->parentSort;
        }
        if (sort) xListNames(xLiteralMask, sort, nullptr, 0);
    }
}


// Resolves a name whose first token is already scanned, reading the rest from the line. In
// "<<block B/process P>> x" B is sought from the root, P inside B and x inside P. The caller's
// scope variable moves along with the qualifier. A null result comes after a printed message,
// except where xEnvProcessNode itself is null.
IdNode *xResolveName(int token, const char *text, uint32_t mask, IdNode **scope,
                     IdNode *restriction)
{
    std::string name = text ? text : "";
    IdNode *root = &SymbolTableRoot;
    if (!scope) scope = &root;
    if (token == xxLtLt) token = scan(name);
    // A qualifier is followed from the root and overrides the given scope, which counts only for
    // an unqualified name.
    if (elementOf(token)) {
        *scope = &SymbolTableRoot;
        while (const Element *element = elementOf(token)) {
            int32_t kind = element->kind;
            token = scan(name);
            // After "process type" the name is sought among process types instead of processes.
            if (token == xxType && element->typeKind >= 0) {
                kind = element->typeKind;
                token = scan(name);
            }
            // The mask 0 lets "null" and "env" pass as ordinary names inside a qualifier, even
            // when a process is sought.
            if (!isNameToken(token, 0)) {
                xPrintString("No name found\n");
                return nullptr;
            }
            uint32_t elementMask = xKindBit(kind);
            // The keyword "type" covers syntypes too, so both kinds are searched.
            if (kind == xSortEC) elementMask |= xKindBit(xSyntypeEC);
            IdNode *node = nullptr;
            int state = xNameNotFound;
            xFindName(name.c_str(), *scope, elementMask, &node, &state, nullptr);
            if (state != xNameFound) {
                reportSearch(state, name);
                return nullptr;
            }
            *scope = node;
            token = scan(name);
            // A block name may be followed by a colon and a second name. That name is read and
            // dropped, and the token after it carries on the qualifier.
            if (kind == xBlockEC && token == xxColon) {
                scan(name);
                token = scan(name);
            }
            if (token == xxSlash) token = scan(name);
        }
    }
    if (token == xxGtGt) token = scan(name);
    if (mask & xProcessMask) {
        if (token == xxNull) return &xNullId;
        if (token == xxEnv) return xEnvProcessNode;
    }
    // The plus sign is a token of its own, not a name, so its text is set by hand for the search.
    if (token == xxPlus && (mask & xKindBit(xOperatorEC))) {
        name = "+";
    } else if (!isNameToken(token, mask)) {
        // The end of the command goes back, so that later readers still meet it; other unfit
        // tokens are used up.
        if (token == xxSemicolon || token == xxEoln) xUnscanToken(token, name.c_str());
        xPrintString("No name found\n");
        return nullptr;
    }
    IdNode *node = nullptr;
    int state = xNameNotFound;
    xFindName(name.c_str(), *scope, mask, &node, &state, restriction);
    if (state == xNameFound) return node;
    // An operator is a sibling of its sort, not a child, so a search inside the sort can miss it.
    // The sort is the scope or else the node the failed search left.
    if (mask & xKindBit(xOperatorEC)) {
        IdNode *sort = isSortNode(*scope) ? *scope : isSortNode(node) ? node : nullptr;
        if (sort)
            if (IdNode *op = operatorAfterSort(sort, name.c_str())) return op;
    }
    reportSearch(state, name);
    return nullptr;
}

// Null has two meanings: with *defaulted 1 the caller applies its default, with 0 no name was
// obtained. The defaulted pointer may be null if the caller does not need the difference.
IdNode *xReadName(const char *prompt, uint32_t mask, IdNode *scope, int *defaulted,
                  int defaultAllowed, IdNode *restriction)
{
    int dummy = 0;
    if (!defaulted) defaulted = &dummy;
    *defaulted = 0;
    std::string text;
    // Ends of line met: a remote request supplies them for ever, so there
    // the second one ends the reading.
    int ends = 0;
    auto next = [&]() {
        int code = scan(text);
        if (code == xxEoln) ends++;
        return code;
    };
    int token = next();
    if (token == xxEoln) {
        // A borrowed text has no further line to ask for, so its end gives up without a prompt.
        if (xSavedLineBuffer) return nullptr;
        if (!xInCommandFile()) xPrintString(prompt);
        token = next();
        if (token == xxEoln && defaultAllowed) {
            *defaulted = 1;
            // Pushed back so that the command's next reader also finds the line used up.
            xUnscanToken(token, text.c_str());
            return nullptr;
        }
    }
    for (;;) {
        switch (token) {
        case xxEoF:
            return nullptr;
        case xxSemicolon:
            // Ends the command's parameters: as a used-up line, without a prompt.
            xUnscanToken(token, text.c_str());
            if (defaultAllowed)
                *defaulted = 1;
            else
                xPrintString("No name found\n");
            return nullptr;
        // Unlike ";" the minus is used up, as it is itself the answer that asks for the default.
        case xxMinus:
            if (defaultAllowed) {
                *defaulted = 1;
                return nullptr;
            }
            xPrintString("Default name not allowed\n");
            return nullptr;
        case xxRCurlyBracket:
            *defaulted = 1;
            xUnscanToken(token, text.c_str());
            return nullptr;
        case xxQuestionMark:
        case xxEoln:
            // Without this stop the endless empty lines of a remote request would print the
            // listing for ever.
            if (token == xxEoln && ends > 1 && CommandSource == xRemoteCS) {
                xUnscanToken(token, text.c_str());
                return nullptr;
            }
            xListNames(mask, scope, restriction, 0);
            xPrintString(": ");
            // Drops what follows the "?" on its line; at an end of line there is nothing left to
            // drop, and skipping could lose the answer.
            if (token != xxEoln) xSkipLine();
            token = next();
            if (token == xxEoln && defaultAllowed) {
                *defaulted = 1;
                xUnscanToken(token, text.c_str());
                return nullptr;
            }
            continue;
        default:
            return xResolveName(token, text.c_str(), mask, &scope, restriction);
        }
    }
}

// The node read is stored in *process even when the result is null, so callers must look at both:
// "(P)" with several instances returns null with P stored.
ProcessInstance *xReadInstance(const char *prompt, IdNode **process, IdNode *restriction)
{
    IdNode *dummy = nullptr;
    if (!process) process = &dummy;
    *process = nullptr;
    int defaulted = 0;
    IdNode *node = xReadName(prompt, xProcessMask, &SymbolTableRoot, &defaulted, 1, restriction);
    // The default works only while a single process instance is active, and that one is taken from
    // slot 1.
    if (defaulted) {
        // Slot 0 is the environment, never chosen by default.
        if (xGetNoOfInst(nullptr) == 1) {
            *process = xCurrentSystemState->instances[1]->processNode;
            return xCurrentSystemState->instances[1];
        }
        xPrintString("More than one active process\n");
        return nullptr;
    }
    // The null node tells "null chosen" from failure.
    *process = node;
    if (!node || node == &xNullId) return nullptr;
    if (node == xEnvProcessNode) return xCurrentSystemState->instances[0];
    ProcessInstance *first = xFirstInstance(node);
    if (!first) {
        xPrintString("No active instance\n");
        return nullptr;
    }
    // Nodes of other kinds than a process count as one instance, so no number is asked for unless
    // a colon follows.
    int count = node->kind == xProcessEC ? xGetNoOfInst(node) : 1;
    std::string text;
    int token = scan(text);
    // A colon announces a number, which must then be given even for a single instance. Without one
    // the token belongs to the next reader.
    bool colon = token == xxColon;
    if (!colon) {
        xUnscanToken(token, text.c_str());
        // "(P)": the caller takes every instance of P.
        if (token == xxRPar && count > 1) return nullptr;
        if (count <= 1) return first;
    }
    token = scan(text);
    if (token == xxEoln && !xSavedLineBuffer) {
        if (!xInCommandFile())
            xPrintString(colon ? "Instance number : "
                               : "More than one active instance\nInstance number : ");
        token = scan(text);
    }
    while (token == xxQuestionMark) {
        std::string numbers;
        // With three instances this prints "1 2 3 : ".
        for (int i = 1; i <= count; i++) numbers += std::to_string(i) + " ";
        print(numbers + ": ");
        xSkipLine();
        token = scan(text);
    }
    int32_t number = 0;
    if (!readNumber(token, text, &number)) {
        if (token == xxSemicolon || token == xxEoln) xUnscanToken(token, text.c_str());
        xPrintString("Illegal instance number\n");
        return nullptr;
    }
    // Numbers count from 1, so 3 takes two steps from the first instance. Zero, or a list that
    // ends early, leaves null.
    ProcessInstance *instance = number >= 1 ? first : nullptr;
    for (int32_t i = 1; instance && i < number; i++) instance = xNextInstance(instance);
    if (!instance) {
        xPrintString("Instance with specified number is not active\n");
        return nullptr;
    }
    return instance;
}

ServiceInstance *xReadServiceInstance(const char *prompt, IdNode **service,
                                      ProcessInstance *instance, int *defaulted)
{
    if (service) *service = nullptr;
    if (!instance) return nullptr;
    // Services are sought from the instance's own process node. A service that is found but not
    // active in the instance gives null with *service set.
    IdNode *node = xReadName(prompt, xServiceMask, instance->processNode, defaulted, 1, nullptr);
    if (service) *service = node;
    if (!node) return nullptr;
    for (ServiceInstance *s = instance->services; s; s = s->next)
        if (s->serviceNode == node) return s;
    return nullptr;
}
