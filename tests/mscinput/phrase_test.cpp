/*
 * Builds MSC diagrams by hand from records, prints them with xMSCPrintPhrase and compares the
 * whole text. A test links instances, events or nodes under one diagram and makes that diagram
 * xLoadedMsc, which is where the printer starts. The same pointer lets xMSCRelease in TearDown
 * free what was built, so parts have to hang on the loaded diagram. Strings stored in the records
 * are duplicated for that reason, while the kernel nodes for signals and entities belong to the
 * test itself.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "kernel/alloc.h"
#include "kernel/idnode.h"
#include "kernel/signal.h"
#include "kernel/predefined.h"
#include "mscinput/msc.h"
#include "mscinput/records.h"

namespace {

// Signal m with three Integer parameters, and the two entities.
struct Nodes {
    xSignalIdNode m{};
    xVarIdNode params[3]{};
    IdNode env{}, buttons{};
    Nodes()
    {
        m.kind = xSignalEC;
        m.name = "m";
        // Twelve bytes after the header hold the three 4-byte Integer parameters.
        m.varSize = xSignalHeaderSize + 12;
        m.refText = "";
        m.prio = 100;
        // Points at the place where the next parameter must be hooked in: first m.first, then the
        // suc field of the parameter just added. This chains the three in order without a special
        // case for the first.
        IdNode **link = &m.first;
        for (int i = 0; i < 3; i++) {
            params[i].kind = xSignalParEC;
            params[i].name = " ";
            params[i].parent = &m;
            params[i].typeNode = &xIntegerSortNode;
            params[i].typeInfo = xIntegerSortNode.typeInfo;
            // Gives header size plus 0, 4 and 8, the same layout signalM writes through its
            // int32_t pointer.
            params[i].offset = xSignalHeaderSize + 4 * i;
            *link = &params[i];
            link = &params[i].suc;
        }
        env.kind = xProcessEC;
        env.name = "env";
        buttons.kind = xProcessEC;
        buttons.name = "Buttons";
    }
};

// Stores small integers in the pointer slots of a list, one per parameter in order. In the
// expected texts 1 prints the value and 2 leaves its place blank.
PtrList presence(std::initializer_list<intptr_t> entries)
{
    PtrList list = nullptr;
    for (intptr_t e : entries)
        xListAppend(&list, reinterpret_cast<void *>(e));
    return list;
}

SignalRecord *signalM(Nodes &n, int32_t a, int32_t c)
{
    SignalRecord *s = xGetSignal(&n.m, 0, 0);
    auto *values = reinterpret_cast<int32_t *>(reinterpret_cast<char *>(s) + xSignalHeaderSize);
    values[0] = a;
    // The middle value is not set, as the tests mark that parameter with 2 and its value must not
    // appear.
    values[2] = c;
    return s;
}

std::string printed()
{
    char *text = nullptr;
    size_t size = 0;
    FILE *file = open_memstream(&text, &size);
    xMSCPrintPhrase(file);
    // The stream sets text and size when it is flushed or closed, so it has to be closed before
    // they are read. The buffer comes from malloc and goes back with std::free, not xFree.
    std::fclose(file);
    std::string result(text, size);
    std::free(text);
    return result;
}

MSCOperatorNode *reference(const char *name, MSCDiagram *diagram = nullptr)
{
    MSCOperatorNode *node = xMSCNewOperatorNode(xMscOpReference, nullptr, nullptr);
    node->name = xDupString(name);
    node->referenced = diagram;
    return node;
}

struct PhraseTest : testing::Test {
    // Resets the loaded diagram after every test, which is why the last test can expect empty
    // output.
    void TearDown() override { xMSCRelease(); }
};

TEST_F(PhraseTest, BasicMscWithAMessage)
{
    Nodes n;
    MSCDiagram *d = xMSCNewDiagram(0, "M", "m.mpr");
    MSCInstance *env = xMSCNewInstance(d, 0, "env");
    MSCInstance *buttons = xMSCNewInstance(d, 1, "Buttons");
    env->entity = &n.env;
    buttons->entity = &n.buttons;
    env->next = buttons;
    d->instances = env;
    MSCEvent *out = xMSCNewEvent(env, xMscEvOut);
    MSCEvent *in = xMSCNewEvent(buttons, xMscEvIn);
    env->firstEvent = out;
    buttons->firstEvent = in;
    for (MSCEvent *e : {out, in}) {
        e->key = 3;
        e->signal = signalM(n, 1, 3);
        e->presence = presence({1, 2, 1});
    }
    // Just the out event is given a partnerInstance, yet the in line must still name env as its
    // sender.
    out->partner = in;
    in->partner = out;
    out->partnerInstance = buttons;
    xLoadedMsc = d;
    // The presence list 1, 2, 1 turns the values 1 and 3 into "m(1,,3)". The number closing an
    // event line is its key, and the one after an instance name is the instance number.
    EXPECT_EQ(printed(), "\nmsc M;\ninst env, Buttons;\ninstance env (0);\n  out m(1,,3) Buttons (3)\nendinstance;\n"
                         "instance Buttons (1);\n  in m(1,,3) env (3)\nendinstance;\nendmsc;\n");
    // Printing stops where the presence list ends; none prints no parentheses.
    xListFree(&out->presence);
    // One entry marked 2 prints nothing between the parentheses and ends the list, so the third
    // parameter is not reached.
    out->presence = presence({2});
    xListFree(&in->presence);
    EXPECT_NE(printed().find("  out m() Buttons (3)\n"), std::string::npos);
    EXPECT_NE(printed().find("  in m env (3)\n"), std::string::npos);
    // The Nodes object is local to the test body and is destroyed before TearDown runs, so waiting
    // for the release there would come too late.
    xMSCRelease();   // while the signal's nodes are still there
}

TEST_F(PhraseTest, ExpressionsAndEachReferencedMscOnce)
{
    MSCDiagram *top = xMSCNewDiagram(1, "Top", "top.mpr");
    MSCDiagram *sub = xMSCNewDiagram(0, "Sub", "sub.mpr");
    MSCInstance *i = xMSCNewInstance(sub, 0, "a");
    sub->instances = i;
    MSCEvent *cond = xMSCNewEvent(i, xMscEvCondition);
    cond->text = xDupString("idle");
    cond->key = 5;
    i->firstEvent = cond;
    // A second record with the same name but no instances. Since the output shows Sub once, a
    // repeated MSC is recognised by its name and not by its address.
    MSCDiagram *again = xMSCNewDiagram(0, "Sub", "sub.mpr");

    auto node = [&](int kind, const char *label, const char *text) {
        // The fields not set here, such as the successor list that link appends to, rely on
        // xAllocBlock returning them as null.
        auto *h = static_cast<HMSCNode *>(xAllocBlock(sizeof(HMSCNode)));
        h->kind = kind;
        h->label = xDupString(label);
        h->text = text ? xDupString(text) : nullptr;
        h->diagram = top;
        xListAppend(xAsList(&top->nodes), h);
        return h;
    };
    // The start node has no label and gets no line of its own; it appears as "expr L1", naming its
    // successor.
    HMSCNode *start = node(0, "", nullptr);
    HMSCNode *ref = node(4, "L1", "Sub");
    HMSCNode *expr = node(5, "L2", nullptr);
    HMSCNode *cnd = node(3, "L3", "idle");
    HMSCNode *end = node(1, "L4", nullptr);
    ref->referenced = sub;
    MSCOperatorNode *loop = xMSCNewOperatorNode(xMscOpLoop, reference("A"), nullptr);
    loop->lower = 1;
    // The unlimited bound is an ordinary number to the printer and comes out as 2147483647.
    loop->upper = xMscInfinity;
    MSCOperatorNode *exc = xMSCNewOperatorNode(xMscOpExc, reference("Sub", again), nullptr);
    // Forms alt over the loop and a seq of exc and empty. The printer puts parentheses around each
    // operand, so the nesting can be read from the text.
    expr->tree = xMSCNewOperatorNode(xMscOpAlt, loop, xMSCNewOperatorNode(xMscOpSeq, exc,
                                                                          xMSCNewOperatorNode(xMscOpEmpty, nullptr, nullptr)));
    // Records the edge at both ends. The order of these calls decides the printed order: ref is
    // linked to expr before cnd, which gives "L2 alt L3".
    auto link = [](HMSCNode *from, HMSCNode *to) {
        xListAppend(xAsList(&from->successors), to);
        xListAppend(xAsList(&to->predecessors), from);
    };
    link(start, ref);
    link(ref, expr);
    link(ref, cnd);
    link(expr, end);
    link(cnd, end);
    xLoadedMsc = top;
    // The instance was created as "a" but has no entity, and its name is printed blank, so printed
    // instance names come from the entity.
    EXPECT_EQ(printed(), "\nmsc Top;\nexpr L1;\nL1 : Sub seq ( L2 alt L3);\n"
                         "L2 : ((loop <1,2147483647>(A)) alt ((exc (Sub)) seq (empty))) seq ( L4);\n"
                         "L3 : condition idle seq ( L4);\nL4 : end;\nendmsc;\n"
                         "\n\nmsc Sub;\ninst ;\ninstance  (0);\n  condition idle (5)\nendinstance;\nendmsc;\n");
}

TEST_F(PhraseTest, ReferenceEventsPrintTheirMscAfterwardsOnce)
{
    MSCDiagram *m = xMSCNewDiagram(0, "M", "m.mpr");
    MSCInstance *a = xMSCNewInstance(m, 0, "a");
    MSCInstance *b = xMSCNewInstance(m, 1, "b");
    a->next = b;
    m->instances = a;
    MSCEvent *first = xMSCNewEvent(a, xMscEvReference);
    first->text = xDupString("Sub");
    first->key = 12;
    first->referenced = xMSCNewDiagram(0, "Sub", "sub.mpr");
    a->firstEvent = first;
    // The second instance shares the first one's reference.
    MSCEvent *shared = xMSCNewEvent(b, xMscEvReference);
    shared->text = xDupString("Sub");
    shared->key = 12;
    // The shared event has no referenced diagram of its own, just the link to the first event. It
    // still prints its line, but adds no second copy of Sub.
    shared->master = first;
    b->firstEvent = shared;
    // An inline expression names a generated MSC.
    MSCEvent *inl = xMSCNewEvent(a, xMscEvExpression);
    MSCDiagram *gen = xMSCNewDiagram(0, "M_inl_1", "m.mpr");
    gen->generated = 1;
    // The tree is what leads the printer to the generated diagram. The event line itself shows the
    // text set below, without the parentheses a printed tree would have.
    inl->tree = xMSCNewOperatorNode(xMscOpOpt, reference("M_inl_1", gen), nullptr);
    inl->text = xDupString("opt M_inl_1");
    inl->key = 13;
    first->next = inl;
    xLoadedMsc = m;
    // The MSCs follow in the order of the events that name them, Sub before M_inl_1.
    EXPECT_EQ(printed(), "\nmsc M;\ninst , ;\ninstance  (0);\n  reference Sub (12)\n"
                         "  inline expression reference opt M_inl_1 (13)\nendinstance;\ninstance  (1);\n"
                         "  reference Sub (12)\nendinstance;\nendmsc;\n"
                         "\nmsc Sub;\ninst ;\nendmsc;\n\nmsc M_inl_1;\ninst ;\nendmsc;\n");
}

TEST_F(PhraseTest, NothingLoadedPrintsNothing)
{
    EXPECT_EQ(printed(), "");
}

}  // namespace
