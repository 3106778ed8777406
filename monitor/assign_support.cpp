// Tokens, prompts, value texts, temporaries and the variable container
// shared by the examine and assign dialogues.
#include <cstring>

#include "kernel/alloc.h"
#include "kernel/instance.h"
#include "kernel/reader.h"
#include "kernel/writer.h"
#include "monitor/assign_internal.h"
#include "monitor/names.h"
#include "monitor/output.h"
#include "monitor/scanner.h"
#include "monitor/scope.h"

int xVarToken(std::string &text)
{
    char buffer[xTokenTextSize];
    int code = xScanToken(buffer, sizeof buffer);
    text.assign(buffer);
    return code;
}

void xVarUnscan(int code, const std::string &text)
{
    xUnscanToken(code, text.c_str());
}

int xVarPeek(std::string &text)
{
    // Peeking works by resetting the scan pointer, so it must stay on one line. At the end of the
    // line the scanner is not called at all, and the answer is xxEoln with an empty text.
    char *position = xScanPointer;
    if (!*position) {
        text.clear();
        return xxEoln;
    }
    char buffer[xTokenTextSize];
    int code = xScanToken(buffer, sizeof buffer);
    text.assign(buffer);
    // Never past the current line: an end of line stays where it was.
    xScanPointer = position;
    return code;
}

void xVarPrompt(const char *prompt)
{
    if (!xInCommandFile())
        xPrintString(prompt);
}

std::string xValueText(void *address, SortTypeInfo *sort)
{
    const char *text = xValueToTextOfType(address, sort);
    // A null text becomes an empty string, because a std::string must not be built from a null
    // pointer.
    return text ? std::string(text) : std::string();
}

// The type information carries the name as the sort was declared (the
// predefined sort nodes have lower-case names).
const char *xSortNameText(SortTypeInfo *sort)
{
    if (sort->name)
        return sort->name;
    // Never returns null: a sort with neither name nor node gives an empty text, so callers can
    // append the result directly.
    return sort->sortNode ? xIdNodeText(sort->sortNode) : "";
}

const char *xSortName(SortTypeInfo *sort)
{
    if (sort->name)
        return sort->name;
    return sort->sortNode && sort->sortNode->name ? sort->sortNode->name : "";
}

void xPrintNamedValue(const std::string &name, SortTypeInfo *sort, void *address)
{
    std::string line = name + " (" + xSortNameText(sort) + ") = ";
    line += xValueText(address, sort);
    line += "\n";
    xPrintString(line.c_str());
}

// xSelect depends on this list: a class missing here is handled as a whole value, and a class
// added here without its own case there ends up in xSelectIndexed.
int xIsStructuredSort(SortTypeInfo *sort)
{
    switch (xRootTypeInfo(sort)->typeClass) {
    case xStruct_Type:
    case xUnion_Type:
    case xUnionC_Type:
    case xChoice_Type:
    case xString_Type:
    case xLString_Type:
    case xArray_Type:
    case xCarray_Type:
    case xGArray_Type:
    case xOwn_Type:
    case xORef_Type:
    case xRef_Type:
    case xComBuf_Type:
        return 1;
    default:
        return 0;
    }
}

void *xNewTemporary(SortTypeInfo *sort)
{
    // A size of 0 or less still gets one byte. xDropTemporary works out the size in the same way,
    // and the two must stay equal.
    return xAllocBlock(static_cast<uint32_t>(sort->sortSize > 0 ? sort->sortSize : 1));
}

void xDropTemporary(void **temporary, SortTypeInfo *sort)
{
    if (!*temporary)
        return;
    // What the value owns is released first, while the block that refers to it still exists. A
    // null temporary was skipped above.
    xGenericFree(*temporary, sort);
    xFreeBlock(temporary, static_cast<uint32_t>(sort->sortSize > 0 ? sort->sortSize : 1));
}

// The block belongs to the caller, who has to end it with xCommitTemporary or xDropTemporary.
void *xReadTemporary(SortTypeInfo *sort)
{
    void *temporary = xNewTemporary(sort);
    if (!xReadValueTop(temporary, sort)) {
        xDropTemporary(&temporary, sort);
        return nullptr;
    }
    return temporary;
}

void xCommitTemporary(void *target, void **temporary, SortTypeInfo *sort)
{
    // The target receives a copy and its old content is released, so the temporary can then be
    // dropped together with everything it owns.
    xGenericAssign(target, *temporary, xAssCopy | xAssMarkAssigned | xAssReleaseFirst, sort);
    xDropTemporary(temporary, sort);
}

// Tests frame, service and instance in the same order as xContainerNode. They must agree, because
// offsets from that node's variables are added to this base.
char *xContainerBase()
{
    if (xScopeFrame)
        return reinterpret_cast<char *>(xScopeFrame);
    if (xScopeService)
        return reinterpret_cast<char *>(xScopeService);
    return reinterpret_cast<char *>(xScopeInstance);
}

IdNode *xContainerNode()
{
    if (xScopeFrame)
        return xScopeFrame->procedureNode;
    if (xScopeService)
        return xScopeService->serviceNode;
    // Gives null when there is no scope at all, so callers can test for it.
    return xScopeInstance ? xScopeInstance->processNode : nullptr;
}

// The kind decides the cast, since super belongs to a different node type for processes,
// procedures and services.
IdNode *xInheritedDefinition(IdNode *node)
{
    switch (node->kind) {
    case xProcessEC:
    case xProcessTypeEC:
        return static_cast<xPrsIdNode *>(node)->super;
    case xProcedureEC:
    case xOperatorEC:
        return static_cast<xPrdIdNode *>(node)->super;
    case xServiceEC:
    case xServiceTypeEC:
        return static_cast<xSrvIdNode *>(node)->super;
    default:
        return nullptr;
    }
}

void *xVariableAddress(char *base, xVarIdNode *var)
{
    void *address = base + var->offset;
    // A procedure's IN/OUT parameter holds the address of the caller's variable.
    if (var->kind == xFormalParEC && var->isINOUT)
        address = *static_cast<void **>(address);
    return address;
}
