// The data types of a TTCN-MP suite: TTCN names of sorts, the sorts the
// environment's signals use, their ASN.1 definitions and references, the
// signal types, and which names are ASPs, PDUs or stripped signals.
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "kernel/alloc.h"
#include "kernel/idnode.h"
#include "kernel/predefined.h"
#include "monitor/output.h"
#include "testgen/conf.h"
#include "testgen/constraints.h"
#include "testgen/options.h"
#include "testgen/ttcn.h"
#include "testgen/ttcn_internal.h"

namespace {

// Ties a predefined sort to its TTCN name and, where one is needed, the ASN.1 text that defines
// that name in the suite.
struct PredefinedName {
    const xSortIdNode *sort;
    const char *typeName;
    const char *definition;   // null: no definition written
};

// The order of the rows has no effect, since each sort node appears once and lookup is by address.
const PredefinedName predefinedNames[] = {
    {&xBooleanSortNode, "BOOLEAN", nullptr},
    {&xBitSortNode, "Bit", "BIT STRING (SIZE (1))"},
    {&xBit_stringSortNode, "BIT_STRING", "BIT STRING"},
    {&xOctetSortNode, "Octet", "OCTET STRING (SIZE (1)) "},
    {&xOctet_stringSortNode, "OCTET_STRING", "OCTET STRING "},
    {&xCharacterSortNode, "Character", "IA5String (SIZE (1)) "},
    {&xCharstringSortNode, "CharString", "IA5String "},
    {&xIA5StringSortNode, "IA5String", nullptr},
    {&xNumericStringSortNode, "NumericString", nullptr},
    {&xPrintableStringSortNode, "PrintableString", nullptr},
    {&xVisibleStringSortNode, "VisibleString", nullptr},
    {&xDurationSortNode, "DURATION_NOT_IMPLEMENTED", nullptr},
    {&xIntegerSortNode, "INTEGER", nullptr},
    {&xNaturalSortNode, "Natural", "INTEGER (0..MAX) "},
    {&xNullSortNode, "NULL", nullptr},
    {&xObject_identifierSortNode, "OBJECT_IDENTIFIER", "OBJECT IDENTIFIER"},
    {&xPidSortNode, "PID_NOT_IMPLEMENTED", nullptr},
    {&xRealSortNode, "Real", "REAL "},
    {&xTimeSortNode, "TIME_NOT_IMPLEMENTED", nullptr},
};

// Compares node addresses, so a user's sort that merely shares a name with a predefined one is not
// taken for it.
const PredefinedName *predefined(const IdNode *sort)
{
    for (const PredefinedName &p : predefinedNames)
        if (p.sort == sort) return &p;
    return nullptr;
}

// The monitor has no mode that prints references, so reference sorts are
// collected and defined as plain sorts.
constexpr bool refPrinting = false;

bool isSort(const IdNode *n) { return n && (n->kind == xSortEC || n->kind == xSyntypeEC); }
// Valid only for sort and syntype nodes, because the cast is unchecked; test with isSort or the
// node's kind first.
int sortClass(const IdNode *n) { return static_cast<const xSortIdNode *>(n)->sortClass; }
// The same field serves two uses: the element sort of arrays, strings and sets, and the parent of
// a syntype.
IdNode *componentSort(const IdNode *n) { return static_cast<const xSortIdNode *>(n)->parentSort; }

std::vector<IdNode *> parametersOf(IdNode *signal)
{
    std::vector<IdNode *> params;
    if (!signal) return params;
    int32_t wanted = xSignalParEC;
    IdNode *owner = signal;
    // A start-up signal has its parameters on its parent, as formal parameters. Other signals
    // carry their own as direct children. Declaration order is kept, and positions are counted
    // from it.
    if (signal->kind == xStartUpSignalEC && signal->parent) {
        owner = signal->parent;
        wanted = xFormalParEC;
    }
    for (IdNode *c = owner->first; c; c = c->suc)
        if (c->kind == wanted) params.push_back(c);
    return params;
}

IdNode *sortOf(IdNode *param) { return static_cast<xVarIdNode *>(param)->typeNode; }

void add(PtrList *sorts, IdNode *s) { xListAddUniquePtr(sorts, s); }

void collect(PtrList *sorts, IdNode *s)
{
    // Adds a sort and then the sorts it is built from. The loop follows a single component, while
    // the fields of structs and choices need recursion. An array of an enumeration adds the array,
    // goes round once more and adds the enumeration.
    while (s && s->kind == xSortEC) {
        int c = sortClass(s);
        if (c == xEnum_Sort) {
            add(sorts, s);
            return;
        }
        if (c == xStruct_Sort || c == xChoice_Sort) {
            add(sorts, s);
            IdNode *first = s->first;
            // The first child of a choice is not followed; composed leaves it out of the CHOICE as
            // well.
            for (IdNode *k = first; k; k = k->suc)
                if (k->kind == xVariableEC && (c == xStruct_Sort || k != first)) collect(sorts, sortOf(k));
            return;
        }
        if (c == xArray_Sort || c == xCarray_Sort) {
            add(sorts, s);
            s = componentSort(s);
            continue;
        }
        if (c == xString_Sort || c == xPowerSet_Sort || c == xBag_Sort) {
            add(sorts, s);
            // Built-in string sorts are complete in themselves, so their element sort is not
            // collected.
            if (xIsBuiltInSort(s)) return;
            s = componentSort(s);
            continue;
        }
        // A reference can lead back to a sort already visited, hence the early return for one that
        // is listed. While refPrinting is false, reference sorts reach the general case below:
        // they are added and not followed.
        if (refPrinting && (c == xRef_Sort || c == xOwn_Sort || c == xORef_Sort)) {
            if (xListIndexOf(*sorts, s) >= 0) return;
            add(sorts, s);
            s = componentSort(s);
            continue;
        }
        add(sorts, s);
        // Only a syntype that is not built in leads on to its parent, whose name its definition
        // will use; every other sort ends here.
        if (c != xSyntype_Sort || xIsBuiltInSort(s)) return;
        s = componentSort(s);
    }
}

std::string typeNameOf(IdNode *sort) { return sort ? xSortTypeName(sort) : ""; }

// The definition of a sort that is not predefined, or empty when none is written.
std::string composed(IdNode *s)
{
    std::string d;
    int c = sortClass(s);
    // Joins the variable children as "name type", separated by commas. A separate flag tracks the
    // first written field because the first child may be skipped or may not be a variable.
    auto fields = [&](bool skipFirst) {
        bool firstField = true;
        for (IdNode *k = s->first; k; k = k->suc) {
            if (k->kind != xVariableEC || (skipFirst && k == s->first)) continue;
            if (!firstField) d += ",\n  ";
            firstField = false;
            d += std::string(k->name) + " " + typeNameOf(sortOf(k));
            // A struct field is optional when the sibling right after it is of kind
            // xSyntVariableEC.
            if (c == xStruct_Sort && k->suc && k->suc->kind == xSyntVariableEC) d += " OPTIONAL";
        }
    };
    switch (c) {
    case xEnum_Sort: {
        d = "ENUMERATED { ";
        int n = 0;
        for (IdNode *k = s->first; k; k = k->suc) {
            // Only literals are counted, so other children leave no gap in the numbers. Literals
            // red and green give "red( 0 )" and "green( 1 )".
            if (k->kind != xLiteralEC) continue;
            if (n) d += ",\n  ";
            d += std::string(k->name) + "( " + std::to_string(n++) + " )";
        }
        return d + " }";
    }
    case xStruct_Sort:
        d = "SEQUENCE { ";
        fields(false);
        return d + " }";
    case xArray_Sort:
    case xCarray_Sort:
    case xString_Sort:
        return "SEQUENCE OF " + typeNameOf(componentSort(s)) + " ";
    case xPowerSet_Sort:
    case xBag_Sort:
        return "SET OF " + typeNameOf(componentSort(s)) + " ";
    case xChoice_Sort:
        d = "CHOICE { ";
        fields(true);
        return d + " }";
    case xSyntype_Sort:
        // A syntype is defined by its parent's type name alone; a range or size limit is not
        // written.
        return typeNameOf(componentSort(s));
    // The empty text tells xWriteTypeDefs to write nothing for this sort.
    default:
        return "";
    }
}

// The writer's scratch text for type definitions: the bound of the monitor's result text.
constexpr size_t scratchBound = 199996;

template <class Visit>
void walkSymbols(IdNode *node, Visit visit)
{
    for (IdNode *n = node->first; n; n = n->suc) {
        // A visitor returns true when the node is dealt with and its children need no visit, and
        // false to go deeper. The starting node itself is not visited.
        if (visit(n)) continue;
        walkSymbols(n, visit);
    }
}

// Meant for kinds 1 and 2; anything but 1 reads as PDU, so callers handle kind 0 themselves.
const char *kindWord(int kind) { return kind == 1 ? "ASP" : "PDU"; }

bool matchesAny(PtrList terms, const char *name)
{
    for (int i = 0; terms && terms[i]; i++) {
        // Only whether the term matches is of interest, so the matched groups are freed at once. A
        // null list matches nothing.
        PtrList groups = xMatchTerm(name, static_cast<Term *>(terms[i]));
        if (groups) {
            xConfFreeTexts(&groups);
            return true;
        }
    }
    return false;
}

}  // namespace

std::string xHyphenated(const char *name)
{
    std::string s = name ? name : "";
    for (char &ch : s)
        if (ch == '_') ch = '-';
    return s;
}

const char *xSortTypeName(IdNode *sort)
{
    if (!sort) return nullptr;
    // The table goes before the node's own name, so the integer sort is written INTEGER. The
    // result points into the table or the node and must not be freed.
    if (const PredefinedName *p = predefined(sort)) return p->typeName;
    return sort->name;
}

char *xSignalParameterTypeName(IdNode *signal, int n)
{
    std::vector<IdNode *> params = parametersOf(signal);
    // Parameters count from 1, and a position outside the list gives null. Otherwise the caller
    // receives its own copy of the name.
    if (n < 1 || n > static_cast<int>(params.size())) return nullptr;
    return xDupString(typeNameOf(sortOf(params[n - 1])).c_str());
}

bool xIsBuiltInSort(const IdNode *s)
{
    if (!isSort(s)) return false;
    if (sortClass(s) == xPredef_Sort) return true;
    // These sorts are compared one by one so that they count as built in whatever their sort class
    // is.
    return s == &xIA5StringSortNode || s == &xNumericStringSortNode || s == &xPrintableStringSortNode ||
           s == &xVisibleStringSortNode || s == &xNaturalSortNode || s == &xObject_identifierSortNode;
}

const char *xAsn1ModuleOf(const IdNode *node)
{
    // The nearest package decides. If it has no module name the answer is null, even when a
    // package further out has one.
    for (const IdNode *p = node ? node->parent : nullptr; p; p = p->parent)
        if (p->kind == xPackageEC) {
            const char *module = static_cast<const xPackageIdNode *>(p)->asn1ModuleName;
            return module && *module ? module : nullptr;
        }
    return nullptr;
}

int CheckForASPAndPDU(int kind, const char *name, int warn)
{
    // Each name belongs to exactly one of the three kinds: 0 when neither list matches, 1 when
    // only the ASP list does, 2 when the PDU list does. A name in both lists therefore gives 0, 0
    // and 1 for kinds 0, 1 and 2.
    bool asp = xCasewrightConfig && matchesAny(xCasewrightConfig->aspTypes, name);
    bool pdu = xCasewrightConfig && matchesAny(xCasewrightConfig->pduTypes, name);
    switch (kind) {
    case 0:
        return !asp && !pdu;
    case 1:
        return asp && !pdu;
    case 2:
        // The warning hangs on the question for kind 2 and on warn, so asking about the other
        // kinds stays silent.
        if (asp && pdu && warn)
            xPrintString((std::string("\nWarning: '") + name +
                          "' is defined both as PDU and ASP in the Casewright configuration.\nIt is considered PDU.\n")
                             .c_str());
        return pdu;
    default:
        xInternalError("Internal error in function 'valttcn::CheckForASPAndPDU'.\n");
        return 0;
    }
}

int xSignalKind(const char *name)
{
    // The mapping matters only for names in neither list: 0 makes them ASPs, any other value PDUs.
    int mapping = xGetCasewrightChoice(xcwSignalMapping);
    if (CheckForASPAndPDU(1, name, 0)) return 1;
    if (CheckForASPAndPDU(2, name, 0)) return 2;
    if (CheckForASPAndPDU(0, name, 0)) return mapping == 0 ? 1 : 2;
    return 0;
}

PtrList xCollectSignalSorts()
{
    PtrList sorts = nullptr;
    // Signals may repeat here without harm, since a sort is added only once. The caller frees the
    // list with xListFree.
    for (IdNode *signal : xEnvironmentSignals(true))
        for (IdNode *p : parametersOf(signal)) collect(&sorts, sortOf(p));
    return sorts;
}

std::vector<IdNode *> xEnvironmentSignals(bool bothSetsWhole)
{
    std::vector<IdNode *> signals;
    for (IdNode **c = xEnvProcessNode ? xEnvProcessNode->toRoutes : nullptr; c && *c; c++) {
        auto *channel = static_cast<xChannelIdNode *>(*c);
        IdNode **forward = channel->signalSet;
        for (IdNode **s = forward; s && *s; s++) signals.push_back(*s);
        IdNode **reverse = channel->reverse ? channel->reverse->signalSet : nullptr;
        for (IdNode **s = reverse; s && *s; s++) {
            bool inForward = false;
            // With forward signals a, b and reverse signals b, c the result is a, b, c, or a, b,
            // b, c when bothSetsWhole is set. Repeats between different channels stay in either
            // case.
            for (IdNode **f = forward; !bothSetsWhole && f && *f; f++) inForward = inForward || *f == *s;
            if (!inForward) signals.push_back(*s);
        }
    }
    return signals;
}

void xWriteTypeDefs(FILE *file, int kind)
{
    PtrList sorts = xCollectSignalSorts();
    walkSymbols(&SymbolTableRoot, [&](IdNode *s) {
        // Other nodes are descended into to find sorts nested in them. Every sort ends the
        // descent, whether or not it is written.
        if (s->kind != xSortEC) return false;
        if (xListIndexOf(sorts, s) < 0) return true;
        std::string id, definition;
        // Predefined sorts with a definition are taken before the test below, which would
        // otherwise drop them as built in. That test also drops sorts of an ASN.1 module, which
        // xWriteTypeRefs writes by reference.
        if (const PredefinedName *p = predefined(s); p && p->definition) {
            id = p->typeName;
            definition = p->definition;
        } else if (xAsn1ModuleOf(s) || xIsBuiltInSort(s)) {
            return true;
        } else {
            id = s->name;
            definition = composed(s);
            if (definition.empty()) return true;
            // An overlong definition is cut to 199993 characters plus three dots, which is just
            // the bound.
            if (definition.size() > scratchBound) definition = definition.substr(0, scratchBound - 3) + "...";
        }
        // Called for kinds 0, 1 and 2 in turn, this check sends each type to one section only, so
        // no type is defined twice.
        if (!CheckForASPAndPDU(kind, id.c_str(), 1)) return true;
        std::string out;
        if (kind == 0)
            out = "$Begin_ASN1_TypeDef\n$ASN1_TypeId " + id + "\n$ASN1_TypeDefinition\n" + definition +
                  "\n$End_ASN1_TypeDefinition\n$Comment /*  */\n$End_ASN1_TypeDef\n";
        else
            out = std::string("$Begin_ASN1_") + kindWord(kind) + "_TypeDef\n$" + kindWord(kind) + "_Id " + id +
                  "\n$PCO_Type PCO_Type\n$ASN1_TypeDefinition\n" + definition +
                  "\n$End_ASN1_TypeDefinition\n$Comment /*  */\n$End_ASN1_" + kindWord(kind) + "_TypeDef\n";
        fputs(out.c_str(), file);
        return true;
    });
    xListFree(&sorts);
}

void xWriteTypeRefs(FILE *file, int kind)
{
    PtrList sorts = xCollectSignalSorts();
    walkSymbols(&SymbolTableRoot, [&](IdNode *n) {
        if (!isSort(n)) return false;
        const char *module = xAsn1ModuleOf(n);
        // Left out are sorts no signal uses, sorts outside an ASN.1 module, built-in ones, names
        // containing "_INLINE_" and those of another kind.
        if (xListIndexOf(sorts, n) < 0 || !module || xIsBuiltInSort(n) || std::strstr(n->name, "_INLINE_") ||
            !CheckForASPAndPDU(kind, n->name, 1))
            return true;
        std::string out;
        if (kind == 0)
            out = std::string("$ASN1_TypeRef\n$ASN1_TypeId ") + n->name + "\n$ASN1_TypeReference ";
        else
            out = std::string("$ASN1_") + kindWord(kind) + "_TypeDefByRef\n$" + kindWord(kind) + "_Id " + n->name +
                  "\n$PCO_Type PCO_Type\n$ASN1_TypeReference ";
        // The type id keeps its TTCN spelling while the reference takes the ASN.1 one: My_Type
        // refers to My-Type.
        out += xHyphenated(n->name) + "\n$ASN1_ModuleId " + xHyphenated(module) + "\n";
        out += kind == 0 ? std::string("$End_ASN1_TypeRef\n") : std::string("$End_ASN1_") + kindWord(kind) + "_TypeDefByRef\n";
        fputs(out.c_str(), file);
        return true;
    });
    xListFree(&sorts);
}

void xWriteSignalTypes(FILE *file, int kind)
{
    std::vector<IdNode *> handled;
    for (IdNode *signal : xEnvironmentSignals(false)) {
        // Several channels can carry the same signal, and its type must be defined once; signals
        // are compared by address.
        bool seen = false;
        for (IdNode *h : handled) seen = seen || h == signal;
        if (seen) continue;
        handled.push_back(signal);
        // The kind is tested first because xIsStrippedSignal prints warnings. In this order a
        // signal is warned about only in the section of its own kind, not in both.
        if (xSignalKind(signal->name) != kind || xIsStrippedSignal(signal)) continue;
        std::string out = std::string("$Begin_ASN1_") + kindWord(kind) + "_TypeDef\n$" + kindWord(kind) + "_Id " +
                          signal->name + "\n$PCO_Type PCO_Type\n$ASN1_TypeDefinition\nSEQUENCE {";
        int i = 0;
        for (IdNode *p : parametersOf(signal)) {
            std::string type = typeNameOf(sortOf(p));
            out += i ? ",\n" : "\n";
            i++;
            out += "  ";
            // Field names are the type with a lower-case first letter plus the position: INTEGER
            // and then BOOLEAN give iNTEGER1 and bOOLEAN2. The number keeps fields of equal type
            // apart, and valueList in the constraints part builds the same names.
            if (!type.empty()) out += static_cast<char>(std::tolower(static_cast<unsigned char>(type[0])));
            out += (type.empty() ? "" : type.substr(1)) + std::to_string(i) + "  " + type;
        }
        out += std::string("\n}\n$End_ASN1_TypeDefinition\n$Comment /*  */\n$End_ASN1_") + kindWord(kind) + "_TypeDef\n";
        fputs(out.c_str(), file);
    }
}

int xIsStrippedSignal(IdNode *signal)
{
    if (!xCasewrightConfig || !matchesAny(xCasewrightConfig->stripSignals, signal->name)) return 0;
    std::vector<IdNode *> params = parametersOf(signal);
    std::string name = signal->name;
    // A signal is stripped only if it has exactly one parameter and that parameter's type is
    // listed as ASP or PDU. In every other case the user is warned and the signal keeps its own
    // definition.
    if (params.size() == 1) {
        std::string type = typeNameOf(sortOf(params[0]));
        if (CheckForASPAndPDU(1, type.c_str(), 0) || CheckForASPAndPDU(2, type.c_str(), 0)) return 1;
        xPrintString(("\nWarning: Signal '" + name +
                      "' shall be stripped but its parameter is neither defined\nas ASP and PDU in the Casewright "
                      "configuration. The signal definition is kept.\n")
                         .c_str());
    } else if (params.size() > 1) {
        xPrintString(("\nWarning: Signal '" + name +
                      "' shall be stripped but it contains more than one parameter.\nThe signal definition is kept.\n")
                         .c_str());
    } else {
        xPrintString(("\nWarning: Signal '" + name +
                      "' shall be stripped but it does not contain any parameters.\nThe signal definition is kept.\n")
                         .c_str());
    }
    return 0;
}

int xIsStrippedConstraint(const Constraint *c)
{
    // Two entries mean one signal parameter, as entry 0 is not one. This is the silent counterpart
    // of xIsStrippedSignal: it judges by the parameter's sort text, and a parameter without a sort
    // leaves the constraint as it is.
    if (!xCasewrightConfig || xListLength(c->parameters) != 2) return 0;
    if (!matchesAny(xCasewrightConfig->stripSignals, xConstraintSignalName(c))) return 0;
    const char *type = static_cast<ConstraintParam *>(c->parameters[1])->sort;
    if (!type) return 0;
    return CheckForASPAndPDU(1, type, 0) || CheckForASPAndPDU(2, type, 0);
}
