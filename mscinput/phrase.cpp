// Print-MSC: every diagram reachable from the loaded MSC, each name once,
// as a phrase-like listing of the records (not meant to be read back).
// Lines are assembled in a buffer of their own, never the ResultBuffer,
// which may hold the monitor's captured output.
#include <cstdio>
#include <string>
#include <unordered_set>

#include "kernel/idnode.h"
#include "kernel/signal.h"
#include "kernel/upcalls.h"
#include "kernel/writer.h"
#include "mscinput/msc.h"
#include "mscinput/records.h"

namespace {

// A line is cut as the monitor's output buffer cuts.
constexpr size_t kLineLimit = 199996;

// Collects one output line through add and writes it with flush; print does both. The set of
// printed names lasts as long as the Printer, which is what ends the recursion over diagrams.
struct Printer {
    FILE *file;
    std::unordered_set<std::string> printed;
    std::string line;
    bool cut = false;

    void add(const std::string &text)
    {
        if (cut)
            return;
        // With 199990 characters held, adding 10 keeps the first 6 and then the dots, 199999 in
        // all. From then on cut drops further text until flush starts a new line.
        if (line.size() + text.size() > kLineLimit) {
            line.append(text, 0, kLineLimit - line.size());
            line += "...";
            cut = true;
            return;
        }
        line += text;
    }
    void flush()
    {
        if (file)
            std::fputs(line.c_str(), file);
        else
            xPrintString(line.c_str());
        line.clear();
        cut = false;
    }
    void print(const std::string &text)
    {
        add(text);
        flush();
    }
};

void printDiagram(Printer &p, MSCDiagram *diagram);

const char *entityName(const MSCInstance *instance)
{
    return instance && instance->entity && instance->entity->name ? instance->entity->name : "";
}

// Each node is wrapped in its own parentheses, so nesting shows without precedence rules: a loop
// from 1 to 3 over A prints as "(loop <1,3>(A))". A missing operand prints nothing.
void appendExpression(Printer &p, const MSCOperatorNode *node)
{
    if (!node)
        return;
    p.add("(");
    switch (node->kind) {
    case xMscOpPar: case xMscOpSeq: case xMscOpAlt:
        appendExpression(p, node->left);
        p.add(std::string(" ") + xMSCOperatorKindName(node->kind) + " ");
        appendExpression(p, node->right);
        break;
    case xMscOpLoop:
        p.add("loop <" + std::to_string(node->lower) + "," + std::to_string(node->upper) + ">");
        appendExpression(p, node->left);
        break;
    case xMscOpExc: case xMscOpOpt:
        p.add(std::string(xMSCOperatorKindName(node->kind)) + " ");
        appendExpression(p, node->left);
        break;
    case xMscOpReference: p.add(node->name ? node->name : ""); break;
    case xMscOpEmpty: p.add("empty"); break;
    default: p.add("unknown"); break;
    }
    p.add(")");
}

// The diagrams of an operator tree, left operands first.
void walkTree(Printer &p, MSCOperatorNode *node)
{
    while (node) {
        switch (node->kind) {
        case xMscOpPar: case xMscOpSeq: case xMscOpAlt:
            walkTree(p, node->left);
            node = node->right;
            break;
        case xMscOpLoop: case xMscOpExc: case xMscOpOpt: node = node->left; break;
        case xMscOpReference: printDiagram(p, node->referenced); return;
        default: return;
        }
    }
}

// Expects a null-terminated successor array, or null for none; a successor without a label still
// takes its place between the separators.
void appendSuccessors(Printer &p, HMSCNode *node)
{
    for (int i = 0; node->successors && node->successors[i]; i++) {
        if (i)
            p.add(" alt ");
        p.add(node->successors[i]->label ? node->successors[i]->label : "");
    }
}

void printHmsc(Printer &p, MSCDiagram *diagram)
{
    for (int i = 0; diagram->nodes && diagram->nodes[i]; i++) {
        HMSCNode *node = diagram->nodes[i];
        std::string label = node->label ? node->label : "";
        std::string text = node->text ? node->text : "";
        // Kinds 0 and 1 write their whole line and continue. The others leave "seq ( " open for
        // the shared code after the switch: a kind 2 node L1 with successors L2 and L3 prints "L1
        // : connect seq ( L2 alt L3);".
        switch (node->kind) {
        case 0: p.add("expr "); appendSuccessors(p, node); p.print(";\n"); continue;
        case 1: p.print(label + " : end;\n"); continue;
        case 2: p.add(label + " : connect seq ( "); break;
        case 3: p.add(label + " : condition " + text + " seq ( "); break;
        case 4: p.add(label + " : " + text + " seq ( "); break;
        case 5:
            p.add(label + " : ");
            appendExpression(p, node->tree);
            p.add(" seq ( ");
            break;
        default: p.add(label + " : empty seq ( "); break;
        }
        appendSuccessors(p, node);
        p.print(");\n");
    }
    p.print("endmsc;\n");
}

// State carried between appendParam calls: the record whose memory holds the values, the presence
// list, and the position reached in both.
struct ParamText {
    SignalRecord *signal;
    PtrList presence;
    int index;
    Printer *printer;
};

void appendParam(xVarIdNode *param, void *context)
{
    auto *walk = static_cast<ParamText *>(context);
    // Parameters beyond the end of the presence list are not printed, so an empty list leaves
    // index at 0 and no parenthesis is opened.
    if (walk->index >= xListLength(walk->presence))
        return;
    walk->printer->add(walk->index == 0 ? "(" : ",");
    // An entry of 1 marks a value that is present; another entry leaves its place empty but keeps
    // the comma. Presence 1, 0, 1 with values 5 and 7 gives "(5,,7", and printEvent adds the
    // closing parenthesis.
    if (reinterpret_cast<intptr_t>(walk->presence[walk->index]) == 1)
        walk->printer->add(xValueToText(reinterpret_cast<char *>(walk->signal) + param->offset, param->typeNode));
    walk->index++;
}

// Tells whether an expression's left operand is a reference to a generated diagram. The tree is
// taken from the master when the event is a copy.
bool namesGenerated(const MSCEvent *event)
{
    const MSCOperatorNode *tree = event->master ? event->master->tree : event->tree;
    const MSCOperatorNode *left = tree ? tree->left : nullptr;
    return left && left->kind == xMscOpReference && left->referenced && left->referenced->generated;
}

void printEvent(Printer &p, MSCEvent *event)
{
    if (event->kind == xMscEvExpression && namesGenerated(event))
        p.add("  inline expression reference");
    else
        p.add(std::string("  ") + xMSCEventKindName(event->kind));
    // For an out event partnerInstance is left out; its other side can still appear through
    // partner below.
    if (event->partnerInstance && event->kind != xMscEvOut)
        p.add(std::string(" ") + entityName(event->partnerInstance));
    if (SignalRecord *signal = event->signal) {
        // The start-up signal's name is suppressed, but its parameters are still listed.
        if (signal->signalNode && signal->signalNode->kind != xStartUpSignalEC)
            p.add(std::string(" ") + signal->signalNode->name);
        if (signal->signalNode) {
            ParamText walk = {signal, event->presence, 0, &p};
            xForEachSignalParam(signal->signalNode, appendParam, &walk);
            // A positive index means that appendParam opened a parenthesis.
            if (walk.index > 0)
                p.add(")");
        }
    }
    if (event->partner)
        p.add(std::string(" ") + entityName(event->partner->instance));
    if (event->text)
        p.add(std::string(" ") + event->text);
    p.print(" (" + std::to_string(event->key) + ")\n");
}

// The heading names the instances in chain order, and the same order is used for their event
// lists.
void printBasic(Printer &p, MSCDiagram *diagram)
{
    p.add("inst ");
    for (MSCInstance *i = diagram->instances; i; i = i->next)
        p.add(std::string(i == diagram->instances ? "" : ", ") + entityName(i));
    p.print(";\n");
    for (MSCInstance *i = diagram->instances; i; i = i->next) {
        p.print(std::string("instance ") + entityName(i) + " (" + std::to_string(i->number) + ");\n");
        for (MSCEvent *e = i->firstEvent; e; e = e->next)
            printEvent(p, e);
        p.print("endinstance;\n");
    }
    p.print("endmsc;\n");
}

void printDiagram(Printer &p, MSCDiagram *diagram)
{
    if (!diagram)
        return;
    std::string name = diagram->name ? diagram->name : "";
    // The name is recorded before anything is printed, so a diagram that refers back to itself,
    // directly or through others, ends here instead of recursing forever.
    if (!p.printed.insert(name).second)
        return;
    p.print("\nmsc " + name + ";\n");
    if (diagram->kind == 1) {
        printHmsc(p, diagram);
        // A second pass over the nodes: the diagram's own listing is finished before the
        // referenced ones start, so no msc text is nested inside another.
        for (int i = 0; diagram->nodes && diagram->nodes[i]; i++) {
            HMSCNode *node = diagram->nodes[i];
            if (node->kind == 4) {
                p.print("\n");
                printDiagram(p, node->referenced);
            } else if (node->kind == 5) {
                walkTree(p, node->tree);
            }
        }
        return;
    }
    printBasic(p, diagram);
    for (MSCInstance *i = diagram->instances; i; i = i->next)
        for (MSCEvent *e = i->firstEvent; e; e = e->next) {
            // Events copied by the normalising step carry no referenced diagram of their own, so
            // it is read from the master. Meeting the same diagram again on another instance
            // prints nothing, as its name is already recorded.
            MSCEvent *owner = e->master ? e->master : e;
            if (e->kind == xMscEvReference)
                printDiagram(p, owner->referenced);
            else if (e->kind == xMscEvExpression)
                walkTree(p, owner->tree);
        }
}

}  // namespace

// Each call has a fresh Printer and so lists everything again. A null file sends the lines to
// xPrintString, and with no MSC loaded nothing is printed.
void xMSCPrintPhrase(FILE *file)
{
    Printer p{file, {}, "", false};
    printDiagram(p, xLoadedMsc);
}
