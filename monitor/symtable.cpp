// The listing of the symbol table: one line per node, indented by depth.
#include "monitor/symtable.h"

#include <cstdio>
#include <string>

#include "kernel/sorts.h"
#include "monitor/output.h"

namespace {

// A null node or null name becomes an empty string, so the result can go to a %s without a check
// by the caller.
const char *nameOf(const IdNode *node)
{
    return node && node->name ? node->name : "";
}

// Same rule as nameOf, for a type description: null becomes an empty string, so a sort with no
// known element type prints as "()".
const char *typeName(const SortTypeInfo *type)
{
    return type && type->name ? type->name : "";
}

// The sort name of a variable, parameter or signal parameter node.
const char *sortName(IdNode *node)
{
    return nameOf(static_cast<xVarIdNode *>(node)->typeNode);
}

// The format takes one or two %s. With only one, the extra argument is ignored, which is why b can
// default to empty. Text beyond 1199 characters is cut, and the closing newline is lost with it.
std::string line(const char *format, const char *a, const char *b = "")
{
    char text[1200];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

// The argument order is fixed: the format needs %s, then %d, then optionally a second %s. Another
// order would make snprintf read the wrong argument types.
std::string lineWithNumber(const char *format, const char *a, int n, const char *b = "")
{
    char text[1200];
    std::snprintf(text, sizeof text, format, a, n, b);
    return text;
}

std::string sortLine(IdNode *node)
{
    // Without type information the node's own name is used and the class counts as 0. The casts
    // below trust typeClass alone, so a class must be paired with the struct that really describes
    // it.
    SortTypeInfo *t = static_cast<xSortIdNode *>(node)->typeInfo;
    const char *name = t ? typeName(t) : nameOf(node);
    int32_t typeClass = t ? t->typeClass : 0;
    // This test relies on the order of the type class constants: whatever lies between the two
    // ends is listed as xPredef and never reaches the switch.
    if (typeClass >= xInteger_Type && typeClass <= xObject_identifier_Type)
        return line("Sort %s xPredef\n", name);
    switch (typeClass) {
    case xSyntype_Type:
        return line("Sort %s Syntype = %s\n", name, typeName(static_cast<xSyntypeTypeInfo *>(t)->parent));
    // An inheriting sort keeps its parent in the same struct as a syntype, hence the same cast.
    case xInherits_Type:
        return line("Sort %s Inherits %s\n", name, typeName(static_cast<xSyntypeTypeInfo *>(t)->parent));
    case xEnum_Type: return line("Sort %s xEnum\n", name);
    case xStruct_Type: return line("Sort %s xStruct\n", name);
    case xUnion_Type: return line("Sort %s xUnion\n", name);
    case xUnionC_Type: return line("Sort %s xUnionC\n", name);
    case xChoice_Type: return line("Sort %s xChoice\n", name);
    case xChoicePresent_Type: return line("Sort %s xChoicePresent\n", name);
    case xPowerSet_Type:
        return line("Sort %s PowerSet (%s)\n", name, typeName(static_cast<xPowersetTypeInfo *>(t)->elementType));
    // Prints the same text as xPowerSet_Type, but the element type is read through xListTypeInfo,
    // so the two cases cannot be merged.
    case xGPowerSet_Type:
        return line("Sort %s PowerSet (%s)\n", name, typeName(static_cast<xListTypeInfo *>(t)->elementType));
    case xBag_Type:
        return line("Sort %s Bag (%s)\n", name, typeName(static_cast<xListTypeInfo *>(t)->elementType));
    case xString_Type:
        return line("Sort %s String (%s, ...)\n", name, typeName(static_cast<xListTypeInfo *>(t)->elementType));
    // Formatted here because lineWithNumber puts its number between the two strings, while this
    // line needs it last.
    case xLString_Type: {
        auto *l = static_cast<xLStringTypeInfo *>(t);
        char text[1200];
        std::snprintf(text, sizeof text, "Sort %s LString (%s, ...) size=%d\n", name,
                      typeName(l->elementType), l->maxLength);
        return text;
    }
    case xArray_Type: {
        auto *a = static_cast<xArrayTypeInfo *>(t);
        char text[1200];
        std::snprintf(text, sizeof text, "Sort %s Array (%s, %s)\n", name, typeName(a->indexType),
                      typeName(a->elementType));
        return text;
    }
    case xCarray_Type: {
        auto *a = static_cast<xArrayTypeInfo *>(t);
        return lineWithNumber("Sort %s Carray (%d, %s)\n", name, a->length, typeName(a->elementType));
    }
    // Shares its output with xArray_Type but has its own struct, in which the second type is
    // called valueType.
    case xGArray_Type: {
        auto *a = static_cast<xGArrayTypeInfo *>(t);
        char text[1200];
        std::snprintf(text, sizeof text, "Sort %s Array (%s, %s)\n", name, typeName(a->indexType),
                      typeName(a->valueType));
        return text;
    }
    case xOwn_Type: return line("Sort %s Own (%s)\n", name, typeName(static_cast<xRefTypeInfo *>(t)->refType));
    case xORef_Type: return line("Sort %s Oref (%s)\n", name, typeName(static_cast<xRefTypeInfo *>(t)->refType));
    case xRef_Type: return line("Sort %s Ref (%s)\n", name, typeName(static_cast<xRefTypeInfo *>(t)->refType));
    case xUserdef_Type: return line("Sort %s xUserdef\n", name);
    case xEmptyType_Type: return line("Sort %s xEmptyType\n", name);
    case xComBuf_Type:
        return lineWithNumber("Sort %s ComBuf (%d)\n", name, static_cast<xArrayTypeInfo *>(t)->length);
    // A class with no case of its own still gets a line, with just the name.
    default: return line("Sort %s\n", name);
    }
}

// Accepts null, so a node without a parent can be tested directly. Syntype nodes count as sorts
// here.
bool isSort(const IdNode *node)
{
    return node && (node->kind == xSortEC || node->kind == xSyntypeEC);
}

// The node must be a sort or syntype node, because the cast is unchecked; the callers test with
// isSort first. Missing type information gives 0.
int32_t sortTypeClass(const IdNode *node)
{
    SortTypeInfo *t = static_cast<const xSortIdNode *>(node)->typeInfo;
    return t ? t->typeClass : 0;
}

// The parent decides the wording: below a sort the node is a component, anywhere else it is a
// declared variable.
std::string variableLine(IdNode *node)
{
    IdNode *parent = node->parent;
    if (!isSort(parent)) return line("DCL %s %s\n", nameOf(node), sortName(node));
    int32_t c = sortTypeClass(parent);
    // Offset 0xffff marks a bitfield, but only in struct, union and choice sorts; elsewhere it has
    // no effect on the line. A struct component f of sort Integer with that offset gives "Bitfield
    // Component f Integer".
    bool bitfield = (c == xStruct_Type || c == xUnion_Type || c == xUnionC_Type || c == xChoice_Type) &&
                    static_cast<xVarIdNode *>(node)->offset == 0xffff;
    return std::string(bitfield ? "Bitfield " : "") + line("Component %s %s\n", nameOf(node), sortName(node));
}

// T must be the node's real struct, since its super field is read through an unchecked cast. The
// format plain takes one name and inherits takes two, the node's and then its super's.
template <typename T>
std::string inheritLine(IdNode *node, const char *plain, const char *inherits)
{
    T *super = static_cast<T *>(node)->super;
    return super ? line(inherits, nameOf(node), nameOf(super)) : line(plain, nameOf(node));
}

// Gives the complete line with its newline, or an empty string for a node that is not to be shown.
// Indentation is left to xPrintSymbolTable, which must know about the hidden kinds it should not
// indent. A kind with no case prints "QUE?".
std::string nodeLine(IdNode *node)
{
    const char *name = nameOf(node);
    switch (node->kind) {
    case xRemoteVarEC: return line("Remote variable %s\n", name);
    case xRemotePrdEC: return line("Remote procedure %s\n", name);
    case xSignalrouteEC: return line("Signalroute %s\n", name);
    case xStateEC: return line("State %s\n", name);
    case xTimerEC: return line("Timer %s\n", name);
    case xFormalParEC: return line("FPAR %s %s\n", name, sortName(node));
    case xLiteralEC: return line("Literal %s\n", name);
    case xVariableEC: return variableLine(node);
    case xBlocksubstEC: return line("Substructure %s\n", name);
    case xPackageEC: return line("Package %s\n", name);
    case xProcedureEC: return line("Procedure %s\n", name);
    case xOperatorEC: return line("Operator %s\n", name);
    case xProcessEC: return inheritLine<xPrsIdNode>(node, "Process %s\n", "Process %s instance of %s\n");
    case xProcessTypeEC:
        return inheritLine<xPrsIdNode>(node, "Process type %s\n", "Process type %s inherits %s\n");
    case xGateEC: return line("Gate %s\n", name);
    case xSignalEC: case xRPCSignalEC: return line("Signal %s\n", name);
    case xSignalParEC: return line("SignalParameter (%s)\n", sortName(node));
    case xStartUpSignalEC: return "";
    case xSortEC: return sortLine(node);
    case xSyntypeEC: return line("xSyntypeEC - %s\n", name);
    // The root is recognised by its address, not its kind, so another system node still gets a
    // line.
    case xSystemEC: return node == &SymbolTableRoot ? "" : line("System %s\n", name);
    case xSystemTypeEC: return line("System type %s\n", name);
    case xBlockEC: return line("Block %s\n", name);
    case xBlockTypeEC: return line("Block type %s\n", name);
    case xChannelEC: return line("Channel %s\n", name);
    case xServiceEC: return inheritLine<xSrvIdNode>(node, "Service %s\n", "Service %s instance of %s\n");
    case xServiceTypeEC:
        return inheritLine<xSrvIdNode>(node, "Service type %s\n", "Service type %s inherits %s\n");
    case xCompoundStmtEC: return "Compound statement\n";
    case xSyntVariableEC:
        if (!isSort(node->parent)) return line("Synt variable %s %s\n", name, sortName(node));
        if (sortTypeClass(node->parent) == xStruct_Type)
            return line("Synt component %s %s\n", name, sortName(node));
        return "";
    case xSynonymEC: return line("Synonym %s\n", name);
    default: return "QUE?\n";
    }
}

// Kinds that come as two neighbouring siblings, one for each direction. xPrintSymbolTable steps
// over the second one, so a kind added here must really come in pairs or a sibling's line would
// vanish.
bool hasTwin(const IdNode *node)
{
    return node->kind == xSignalrouteEC || node->kind == xGateEC || node->kind == xChannelEC;
}

}  // namespace

void xPrintSymbolTable(IdNode *node, int depth)
{
    for (; node; node = node->suc) {
        // A state numbered -1 gets neither indentation nor a line, but its children are still
        // visited one level deeper.
        bool unnumbered = node->kind == xStateEC &&
                          static_cast<xStateIdNode *>(node)->stateNumber == -1;
        // Start-up signals have an empty line in nodeLine, so indenting them would leave stray
        // blanks in front of the next line.
        if (depth > 0 && node->kind != xStartUpSignalEC && !unnumbered)
            xPrintString(std::string(2 * depth, ' ').c_str());
        if (!unnumbered) xPrintString(nodeLine(node).c_str());
        xPrintSymbolTable(node->first, depth + 1);
        // The other direction of a route, gate or channel: only its children.
        if (hasTwin(node) && node->suc) {
            // Moving node onto the twin makes the loop's own step pass it, so it gets no line. Its
            // children go to the same depth as those of the first direction and appear directly
            // after them.
            node = node->suc;
            xPrintSymbolTable(node->first, depth + 1);
        }
    }
}

void xCmdSymbolTable()
{
    // Starting at -1 puts the root's children at depth 0, without indentation; their children get
    // 2 blanks and the next level 4.
    xPrintSymbolTable(&SymbolTableRoot, -1);
}
