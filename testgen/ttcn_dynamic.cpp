// The constraints part and the dynamic part of a TTCN-MP suite: constraints
// as ASN.1 values, test cases in their test groups, behaviour lines, the
// test step library and the defaults library.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "kernel/alloc.h"
#include "kernel/idnode.h"
#include "monitor/output.h"
#include "testgen/conf.h"
#include "testgen/constraints.h"
#include "testgen/constraints_internal.h"
#include "testgen/options.h"
#include "testgen/testconfig.h"
#include "testgen/tetree.h"
#include "testgen/ttcn.h"
#include "testgen/ttcn_internal.h"

namespace {

// Does no bounds check; callers keep i below the length of the parameter list.
ConstraintParam *paramAt(const Constraint *c, int i) { return static_cast<ConstraintParam *>(c->parameters[i]); }
TestEvent *at(PtrList list, int i) { return static_cast<TestEvent *>(list[i]); }
// This choice prefixes values with "# ", adds a "###" line to each constraint and leaves out the
// defaults library.
bool vexel() { return xGetCasewrightChoice(xcwCompatibility) == 1; }

std::string declaration(const Constraint *c)
{
    std::string s = c->name, formals;
    // Entry 0 of the list is not a signal parameter, so counting starts at 1 here and in
    // valueList. Kind 1 marks the formal parameters. With a of sort INTEGER and b of sort BOOLEAN,
    // constraint C is declared as "C(a : INTEGER; b : BOOLEAN)"; with none it is just "C".
    for (int i = 1; i < xListLength(c->parameters); i++) {
        ConstraintParam *p = paramAt(c, i);
        if (p->kind != 1) continue;
        formals += (formals.empty() ? "" : "; ") + std::string(textOf(p->value)) + " : " + textOf(p->sort);
    }
    return formals.empty() ? s : s + "(" + formals + ")";
}

std::string valueList(const Constraint *c)
{
    std::string s;
    for (int i = 1; i < xListLength(c->parameters); i++) {
        ConstraintParam *p = paramAt(c, i);
        if (i > 1) s += ", ";
        if (vexel()) {
            s += "# ";
        } else {
            // The field name is the sort with its first letter in lower case plus the position, so
            // INTEGER in first place gives iNTEGER1. It must stay in step with the names
            // xWriteSignalTypes gives the fields of the signal's type.
            std::string sort = textOf(p->sort);
            if (!sort.empty()) sort[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(sort[0])));
            s += sort + std::to_string(i) + " ";
        }
        s += xParamValueText(p);
    }
    return s;
}

void writeConstraints(FILE *file, int kind)
{
    const std::string p = kind == 1 ? "ASP" : "PDU";
    for (Constraint *c = xFirstConstraint(); c; c = xNextConstraint(c)) {
        std::string type = xConstraintTypeText(c);
        // xSignalKind answers either 1 or 2, so the two calls of this function divide the
        // constraints between them and each is written once.
        if (xSignalKind(type.c_str()) != kind) continue;
        std::string out = "$Begin_ASN1_" + p + "_Constraint\n$ConsId " + declaration(c) + "\n$" + p + "_Id " + type +
                          "\n$DerivPath\n$Comment /*  */\n$ASN1_ConsValue\n";
        if (vexel()) out += "###\n";
        // A stripped constraint is typed by its single parameter rather than by a SEQUENCE, so its
        // value stands without braces or field name.
        if (xIsStrippedConstraint(c))
            out += xParamValueText(paramAt(c, 1)) + "\n";
        else
            out += "{ " + valueList(c) + " }\n";
        out += "$End_ASN1_ConsValue\n$Comment /*  */\n$End_ASN1_" + p + "_Constraint\n";
        fputs(out.c_str(), file);
    }
}

// One group of the tree in which test cases, or test steps, are written. Subgroups are owned,
// sorted by name and unique among their siblings; the events are only pointed to. The root has an
// empty name and path.
struct TestGroupNode {
    std::string name;
    std::vector<std::string> path;
    std::vector<TestEvent *> testCases;
    std::vector<std::unique_ptr<TestGroupNode>> subgroups;
};

// Lets callers warn about an unplaced name only when the configuration has rules at all.
bool hasPlaceRules() { return xCasewrightConfig && xListLength(xCasewrightConfig->placeRules) > 0; }

// The path of a name; false when no rule places it.
bool placeOf(const char *name, std::vector<std::string> &path)
{
    // Cleared first, so a name without a rule leaves an empty path and its item lands in the root
    // group.
    path.clear();
    PtrList texts = xPlaceInTestGroups(name);
    if (!texts) return false;
    for (int i = 0; texts[i]; i++) path.push_back(static_cast<const char *>(texts[i]));
    xConfFreeTexts(&texts);
    return true;
}

void placeInGroup(TestGroupNode &root, const std::vector<std::string> &path, TestEvent *item)
{
    TestGroupNode *g = &root;
    for (const std::string &name : path) {
        auto &subs = g->subgroups;
        // Finds the first subgroup whose name is not smaller. It is either the wanted one or the
        // place where a new one keeps the order. With path A, B on an empty tree, A is made under
        // the root and B under A; a later item with path A reuses the first.
        auto it = std::find_if(subs.begin(), subs.end(), [&](const auto &s) { return s->name >= name; });
        if (it == subs.end() || (*it)->name != name) {
            auto fresh = std::make_unique<TestGroupNode>();
            fresh->name = name;
            fresh->path = g->path;
            fresh->path.push_back(name);
            it = subs.insert(it, std::move(fresh));
        }
        // The node is owned through a pointer, so g stays valid when the vector of subgroups
        // grows.
        g = it->get();
    }
    auto &cases = g->testCases;
    // Looks for a strictly greater name, so items with equal names keep the order in which they
    // were placed.
    auto it = std::find_if(cases.begin(), cases.end(), [&](TestEvent *t) { return std::strcmp(t->name, item->name) > 0; });
    cases.insert(it, item);
}

std::string pathText(const TestGroupNode &g)
{
    // Each name is followed by a slash: the path A, B gives "A/B/", and the root gives the empty
    // text.
    std::string s;
    for (const std::string &n : g.path) s += n + "/";
    return s;
}

void writeTestCases(FILE *file, const TestGroupNode &group, int format)
{
    bool concurrent = xGetCasewrightChoice(xcwConcurrentTTCN) == 0;
    for (TestEvent *t : group.testCases) {
        fprintf(file, "$Begin_TestCase\n$TestCaseId %s\n$TestGroupRef %s\n$TestPurpose /*  */\n$Configuration %s\n"
                      "$DefaultsRef %s\n$Comment /*  */\n$BehaviourDescription\n",
                t->name, pathText(group).c_str(), concurrent ? "Default_Configuration" : "", t->mode == 1 ? "" : "OtherwiseFail");
        // The table lives for one test case only, so with format 1 every test case has its own
        // copy of the steps it uses.
        TestStepTable local;
        if (format == 1) xCollectTestSteps(0, t, local);
        xWriteBehaviour(file, format == 2, 0, 0, t, t->name, t->secondText);
        // Steps are written level by level, starting at 1, and the first level without an entry
        // ends the loop. Levels 1, 2 and 2 give one step, then two, and level 3 stops it.
        for (int level = 1; format == 1 && !local.empty(); level++) {
            bool any = false;
            for (TestStepEntry &entry : local) {
                if (entry.level != level) continue;
                any = true;
                std::string name = xWrittenStepName(entry.roots[0]);
                fprintf(file, "$Header %s\n", name.c_str());
                xWriteBehaviour(file, 0, 0, 0, entry.roots[0], name, t->secondText);
            }
            if (!any) break;
        }
        fputs("$End_BehaviourDescription\n$Comment /*  */\n$End_TestCase\n", file);
    }
    for (const auto &sub : group.subgroups) {
        fprintf(file, "$TestGroup\n$TestGroupId %s\n", sub->name.c_str());
        // The recursion runs between the opening and closing lines of the group, so nesting in the
        // output follows the tree, and a group's own cases precede its subgroups.
        writeTestCases(file, *sub, format);
        fputs("$End_TestGroup\n", file);
    }
}

void writeStepLibrary(FILE *file, const TestGroupNode &group)
{
    for (TestEvent *step : group.testCases) {
        // The heading takes the written name, with its number, while the step was placed in the
        // tree by its plain name.
        std::string name = xWrittenStepName(step);
        fprintf(file, "$Begin_TestStep\n$TestStepId %s\n$TestStepRef %s\n$Objective /*  */\n$DefaultsRef OtherwiseFail\n"
                      "$Comment /*  */\n$BehaviourDescription\n",
                name.c_str(), pathText(group).c_str());
        xWriteBehaviour(file, 0, 0, 0, step, name, step->secondText);
        fputs("$End_BehaviourDescription\n$Comment /*  */\n$End_TestStep\n", file);
    }
    for (const auto &sub : group.subgroups) {
        fprintf(file, "$TestStepGroup\n$TestStepGroupId %s\n", sub->name.c_str());
        writeStepLibrary(file, *sub);
        fputs("$End_TestStepGroup\n", file);
    }
}

void writeDefaultsLibrary(FILE *file, const char *suiteName)
{
    fprintf(file, "$DefaultsLibrary\n$Begin_Default\n$DefaultId OtherwiseFail\n$DefaultRef %s/\n$Objective /*  */\n"
                  "$BehaviourDescription\n",
            suiteName);
    // Each environment channel gets an ?OTHERWISE line, and one ?TIMEOUT line follows, all at
    // indentation 0 and with verdict FAIL. Without an environment process only the timeout line
    // remains.
    for (IdNode **c = xEnvProcessNode ? xEnvProcessNode->toRoutes : nullptr; c && *c; c++)
        fprintf(file, "$BehaviourLine\n$LabelId\n$Line [0] %s ?OTHERWISE\n$Cref\n$VerdictId FAIL\n$End_BehaviourLine\n",
                (*c)->name);
    fputs("$BehaviourLine\n$LabelId\n$Line [0] ?TIMEOUT\n$Cref\n$VerdictId FAIL\n$End_BehaviourLine\n"
          "$End_BehaviourDescription\n$Comment /*  */\n$End_Default\n$End_DefaultsLibrary\n",
          file);
}

}  // namespace

std::string xConstraintTypeText(const Constraint *c)
{
    // A true answer from xIsStrippedConstraint guarantees exactly two list entries, so reading
    // entry 1 is within range.
    if (c && xIsStrippedConstraint(c)) return textOf(paramAt(c, 1)->sort);
    return xConstraintSignalName(c);
}

std::string xWrittenStepName(const TestEvent *step)
{
    // The precision limits keep the text within the buffer: 250 characters, an underscore and at
    // most 11 for the number make 262. Number 0 means no suffix; step s with number 3 becomes
    // "s_3".
    char text[300];
    if (step->number)
        std::snprintf(text, sizeof text, "%.250s_%d", textOf(step->name), step->number);
    else
        std::snprintf(text, sizeof text, "%.255s", textOf(step->name));
    return text;
}

void xWriteConstraintsPart(FILE *file)
{
    fputs("$ConstraintsPart\n$ASP_Constraints\n$ASN1_ASP_Constraints\n", file);
    writeConstraints(file, 1);
    fputs("$End_ASN1_ASP_Constraints\n$End_ASP_Constraints\n$PDU_Constraints\n$ASN1_PDU_Constraints\n", file);
    writeConstraints(file, 2);
    fputs("$End_ASN1_PDU_Constraints\n$End_PDU_Constraints\n", file);
    xWriteCMConstraints(file);
    fputs("$End_ConstraintsPart\n", file);
}

PtrList xPlaceInTestGroups(const char *name)
{
    if (!xCasewrightConfig) return nullptr;
    PtrList rules = xCasewrightConfig->placeRules;
    for (int r = 0; rules && rules[r]; r++) {
        auto *rule = static_cast<PlaceRule *>(rules[r]);
        // The first header that matches and has a body whose conditions hold decides. If a header
        // matches but none of its bodies apply, the search goes on with the next header and then
        // the next rule.
        for (int h = 0; rule->header && rule->header[h]; h++) {
            PtrList atoms = xMatchTerm(name, static_cast<Term *>(rule->header[h]));
            if (!atoms) continue;
            PtrList path = nullptr;
            bool found = false;
            for (int b = 0; rule->bodies && rule->bodies[b] && !found; b++) {
                auto *body = static_cast<PlaceBody *>(rule->bodies[b]);
                if (!xConditionsHold(body->conditions, nullptr, atoms)) continue;
                found = true;
                for (int i = 0; body->path && body->path[i]; i++)
                    xHeapListAppend(&path, xEvalTerm(static_cast<Term *>(body->path[i]), nullptr, atoms));
                // An empty path is the root, not "no rule".
                if (!path) path = static_cast<PtrList>(xCalloc(1, sizeof(void *)));
            }
            // The matched atoms are needed by the conditions and by the path terms, so they are
            // freed only after the bodies. The returned path belongs to the caller, who frees it
            // with xConfFreeTexts.
            xConfFreeTexts(&atoms);
            if (found) return path;
        }
    }
    return nullptr;
}

void xWriteDynamicPart(FILE *file, const char *suiteName)
{
    TestGroupNode root;
    std::vector<std::string> path;
    for (int i = 0; xTestCaseList && xTestCaseList[i]; i++) {
        TestEvent *t = at(xTestCaseList, i);
        // Events with a nonzero component get no test case of their own here, yet their steps are
        // still collected below.
        if (t->component != 0) continue;
        if (!placeOf(t->name, path) && hasPlaceRules())
            xPrintString((std::string("\nWarning: No test suite structure rule defined for test case '") + t->name + "'.\n").c_str());
        placeInGroup(root, path, t);
    }
    fputs("$DynamicPart\n", file);
    int format = xGetCasewrightChoice(xcwTestStepsFormat);
    if (format != 0) {
        fputs("$TestCases\n", file);
        writeTestCases(file, root, format);
        fputs("$End_TestCases\n", file);
    } else {
        xPrintString("\nTest steps are checked for consistency...\n\n");
        TestStepTable table;
        // A step table holds its newest entry first, so walking backwards puts the entries added
        // for the first test case at the front.
        for (int i = xListLength(xTestCaseList) - 1; i >= 0; i--) xCollectTestSteps(0, at(xTestCaseList, i), table);
        xPrintString("... done.\n\n");
        fputs("$TestCases\n", file);
        writeTestCases(file, root, format);
        fputs("$End_TestCases\n", file);
        if (!table.empty()) {
            TestGroupNode steps;
            for (TestStepEntry &entry : table) {
                // The roots of an entry are steps found equal, so the first stands for all of them
                // and the library holds the step once.
                TestEvent *step = entry.roots[0];
                if (!placeOf(step->name, path) && hasPlaceRules())
                    xPrintString((std::string("\nWarning: No test suite structure rule defined for test step '") +
                                  step->name + "'.\n")
                                     .c_str());
                placeInGroup(steps, path, step);
            }
            fputs("$TestStepLibrary\n", file);
            writeStepLibrary(file, steps);
            fputs("$End_TestStepLibrary\n", file);
        }
    }
    if (!vexel()) writeDefaultsLibrary(file, suiteName);
    fputs("$End_DynamicPart\n", file);
}
