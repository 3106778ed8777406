// The frame of a TTCN-MP suite and its declarations part: types, test suite
// parameters and constants, PCOs, timers, components, ASPs and PDUs.
#include <cstring>
#include <string>
#include <vector>

#include "kernel/idnode.h"
#include "kernel/predefined.h"
#include "monitor/output.h"
#include "testgen/concurrent.h"
#include "testgen/constraints.h"
#include "testgen/constraints_internal.h"
#include "testgen/options.h"
#include "testgen/testconfig.h"
#include "testgen/tetree.h"
#include "testgen/timers.h"
#include "testgen/ttcn.h"
#include "testgen/ttcn_internal.h"

namespace {

using Group = std::vector<ConstraintParam *>;

// A missing text equals an empty one here, so two parameters without a sort count as having the
// same sort.
int compare(const char *a, const char *b) { return std::strcmp(textOf(a), textOf(b)); }

// Every parameter of every constraint, then the actual parameters of the
// message events of every test case, depth first.
template <class Visit>
void visitEvents(const TestEvent *e, Visit &visit)
{
    // Only send and receive events have their actuals read as constraint parameters; the list ends
    // at a null entry.
    if (e->kind & (xteSend | xteReceive))
        for (int i = 0; e->actuals && e->actuals[i]; i++) visit(static_cast<ConstraintParam *>(e->actuals[i]));
    // Children come before alternatives. The order matters to insert: the first parameter met
    // supplies the texts of its group, and rename numbers are given out in the order of visiting.
    for (int side = 1; side >= 0; side--) {
        PtrList list = side ? e->children : e->alternatives;
        for (int i = 0; list && list[i]; i++) visitEvents(static_cast<const TestEvent *>(list[i]), visit);
    }
}

template <class Visit>
void visitSuiteParameters(Visit visit)
{
    for (Constraint *c = xFirstConstraint(); c; c = xNextConstraint(c))
        for (int i = 0; c->parameters && c->parameters[i]; i++) visit(static_cast<ConstraintParam *>(c->parameters[i]));
    for (int i = 0; xTestCaseList && xTestCaseList[i]; i++) visitEvents(static_cast<const TestEvent *>(xTestCaseList[i]), visit);
}

// name: value; type: sort; value: kept; PICS/PIXIT reference: further.
void insert(std::vector<Group> &groups, ConstraintParam *p, const char *word)
{
    // Groups stay sorted by value, and within one value by rename number. Take x with kept value
    // 1, then x with 2, then x with 3. The first starts a group with number 0; the second
    // renumbers it to 1 and gets 2; the third gets 3. A later x with value 1 joins the first group
    // and takes its number 1. The number is assigned on every path, so one left from an earlier
    // suite has no effect.
    int remembered = 0;
    size_t i = 0;
    for (; i < groups.size(); i++) {
        ConstraintParam *first = groups[i][0];
        int order = compare(p->value, first->value);
        if (order < 0) break;
        if (order > 0) continue;
        if (compare(p->sort, first->sort) == 0 && compare(p->kept, first->kept) == 0) {
            if (p->kind == 4 && compare(p->further, first->further) != 0)
                xPrintString((std::string("\nWarning: Test suite parameter '") + textOf(p->value) +
                              "' is not unique with regard to the PICS/PIXIT reference ('" + textOf(first->further) +
                              "' and '" + textOf(p->further) + "').\nPICS/PIXIT reference '" + textOf(first->further) +
                              "' is taken.\n")
                                 .c_str());
            p->number = first->number;
            groups[i].push_back(p);
            return;
        }
        // Number 0 means the name was unique until now. The whole group moves to 1, which also
        // keeps this warning from being printed again for the same name.
        if (first->number == 0) {
            std::string name = textOf(p->value);
            xPrintString(("\nWarning: Test suite " + std::string(word) + " '" + name + "' is not unique.\nIt is renamed to '" +
                          name + "_1', '" + name + "_2', etc. in the test suite.\n")
                             .c_str());
            for (ConstraintParam *member : groups[i]) member->number = 1;
        }
        // The scan goes on past this group, so the new parameter ends up one above the last group
        // of the same name and is inserted right behind it.
        remembered = first->number + 1;
    }
    p->number = remembered;
    groups.insert(groups.begin() + static_cast<long>(i), Group{p});
}

void writeConstRefs(FILE *file)
{
    fputs("$Begin_TS_ConstRefs\n", file);
    PtrList sorts = xCollectSignalSorts();
    // Depth first, each node's children in order.
    struct Walk {
        PtrList sorts;
        FILE *file;
        // Climbs through syntypes to the sort they rest on; null stays null.
        static const IdNode *rootSort(const IdNode *s)
        {
            while (s && s->kind == xSyntypeEC) s = static_cast<const xSortIdNode *>(s)->parentSort;
            return s;
        }
        static bool bitStringScope(const IdNode *scope)
        {
            // Looks at the direct members of the scope only, not into nested scopes.
            for (const IdNode *n = scope ? scope->first : nullptr; n; n = n->suc)
                if ((n->kind == xSortEC || n->kind == xSyntypeEC) && rootSort(n) == &xBit_stringSortNode) return true;
            return false;
        }
        void visit(IdNode *node)
        {
            for (IdNode *n = node->first; n; n = n->suc) {
                if (n->kind == xSynonymEC) {
                    IdNode *sort = static_cast<xSynonymIdNode *>(n)->typeNode;
                    const char *module = xAsn1ModuleOf(n);
                    // Integer synonyms are passed over when their own scope also declares a sort
                    // or syntype resting on the bit string sort.
                    bool skip = sort == &xIntegerSortNode && bitStringScope(n->parent);
                    // The synonym must lie in a package with an ASN.1 module name, and its sort
                    // must be among those the environment's signals use. Sorts are compared by
                    // address, not by name.
                    if (module && !skip && xListIndexOf(sorts, sort) >= 0) {
                        fprintf(file, "$TS_ConstRef\n$TS_ConstId %s\n$TS_ConstType %s\n$ASN1_ValueReference %s\n"
                                      "$ASN1_ModuleId %s\n$End_TS_ConstRef\n",
                                n->name, xSortTypeName(sort), xHyphenated(n->name).c_str(), xHyphenated(module).c_str());
                    }
                }
                // Every node is entered, synonyms and sorts included, so declarations at any depth
                // are reached.
                visit(n);
            }
        }
    } walk{sorts, file};
    walk.visit(&SymbolTableRoot);
    // The walk holds this same list, so it can be freed only after the visit has ended.
    xListFree(&sorts);
    fputs("$End_TS_ConstRefs\n", file);
}

void writeKindSection(FILE *file, int kind)
{
    const std::string p = kind == 1 ? "ASP" : "PDU";
    fputs(("$" + p + "_TypeDefs\n$ASN1_" + p + "_TypeDefs\n").c_str(), file);
    // Sorts and signals of one kind share a single table of definitions; sorts that belong to an
    // ASN.1 module go to the by-reference table below instead.
    xWriteTypeDefs(file, kind);
    xWriteSignalTypes(file, kind);
    fputs(("$End_ASN1_" + p + "_TypeDefs\n$Begin_ASN1_" + p + "_TypeDefsByRef\n").c_str(), file);
    xWriteTypeRefs(file, kind);
    fputs(("$End_ASN1_" + p + "_TypeDefsByRef\n$End_" + p + "_TypeDefs\n").c_str(), file);
}

}  // namespace

std::string xCommentText(const char *text)
{
    std::string s = textOf(text);
    for (size_t at = 0; (at = s.find("*/", at)) != std::string::npos;) s.replace(at, 2, "* /");
    return s;
}

void xResetSuiteParameterCounters()
{
    visitSuiteParameters([](ConstraintParam *p) {
        // Kinds 3 and 4 are the test suite constants and parameters, the two that insert numbers.
        if (p->kind == 3 || p->kind == 4) p->number = 0;
    });
}

void xWriteDeclarationsPart(FILE *file)
{
    fputs("$DeclarationsPart\n$TS_TypeDefs\n$ASN1_TypeDefs\n", file);
    xWriteTypeDefs(file, 0);
    fputs("$End_ASN1_TypeDefs\n$Begin_ASN1_TypeRefs\n", file);
    xWriteTypeRefs(file, 0);
    fputs("$End_ASN1_TypeRefs\n$End_TS_TypeDefs\n", file);
    std::vector<Group> constants, parameters;
    // All parameters are grouped before the first declaration is written, because a late duplicate
    // can still change the numbers of groups already made.
    visitSuiteParameters([&](ConstraintParam *p) {
        if (p->kind == 3) insert(constants, p, "constant");
        if (p->kind == 4) insert(parameters, p, "parameter");
    });
    fputs("$Begin_TS_ParDcls\n", file);
    // Each group is declared once, through its first member. When PICS/PIXIT references differ,
    // the one met first is therefore written, as the warning in insert says.
    for (const Group &g : parameters)
        fprintf(file, "$TS_ParDcl\n$TS_ParId %s\n$TS_ParType %s\n$PICS_PIXITref %s\n$Comment /* Default: %s */\n$End_TS_ParDcl\n",
                xParamValueText(g[0]).c_str(), textOf(g[0]->sort), textOf(g[0]->further), xCommentText(g[0]->kept).c_str());
    xWriteTestSuiteParameters(file);
    fputs("$Comment /*  */\n$End_TS_ParDcls\n", file);
    // An empty constants table is left out altogether, while the parameters table above is always
    // opened, since xWriteTestSuiteParameters writes into it too.
    if (!constants.empty()) {
        fputs("$Begin_TS_ConstDcls\n", file);
        for (const Group &g : constants)
            fprintf(file, "$TS_ConstDcl\n$TS_ConstId %s\n$TS_ConstType %s\n$TS_ConstValue %s\n$End_TS_ConstDcl\n",
                    xParamValueText(g[0]).c_str(), textOf(g[0]->sort), textOf(g[0]->kept));
        fputs("$Comment /*  */\n$End_TS_ConstDcls\n", file);
    }
    writeConstRefs(file);
    xWritePcoDcls(file);
    xWriteTimerDcls(file);
    xWriteTCompDcls(file);
    writeKindSection(file, 1);
    writeKindSection(file, 2);
    xWriteCMTypes(file);
    fputs("$End_DeclarationsPart\n", file);
}

void xWriteTestSuite(FILE *file, const char *suiteName)
{
    // The configuration and the split of the test cases come first because the parts below are
    // written from xTestCaseList. Restoring the list and freeing the configuration must wait until
    // the last part is out.
    xBuildTestConfiguration();
    xSplitConcurrentTestCases(nullptr);
    xRemoveAllEmptyStepReferences();
    fprintf(file, "$Suite\n$SuiteId %s\n", suiteName);
    if (xGetCasewrightChoice(xcwCompatibility) == 0)
        xWriteDeclarationsPart(file);
    else
        // Without declarations no name is renamed; counters of an earlier suite must not stay.
        xResetSuiteParameterCounters();
    xWriteConstraintsPart(file);
    xWriteDynamicPart(file, suiteName);
    fputs("$End_Suite\n", file);
    xRestoreTestCaseList();
    xFreeTestConfiguration();
}
