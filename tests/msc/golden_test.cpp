// Whole texts: parse, print, and parse the print again.
#include <gtest/gtest.h>

#include "msc/gen_files/mscops.h"
#include "tests/msc/mscfix.h"

namespace {

// The text mixes events under one instance name with events under the list "A, B:", and it holds a
// comment and line breaks that the printed form does not keep.
const char *kBasic =
    "mscdocument Demo;\nmsc Basic;\ninst A : process Ctrl, B;\n/* two instances */\nA: instance;\n"
    "B: instance;\nA: out req,1(7, 'x') to B;\nB: in req,1(7, 'x') from A;\n"
    "A, B: condition Ready shared all;\nA: set T1 (d1);\nA: timeout T1;\nA: alt begin;\n  out m2 to B;\n"
    "alt;\n  action 'idle';\nalt end;\nB: alt begin; in m2 from A; alt; alt end;\n"
    "A, B: reference Sub alt empty;\nA: endinstance;\nB: endinstance;\nendmsc;\n";

// Parse, print, parse the print: no message the second time, equal trees.
void RoundTrip(const std::string &text, const std::string &printed) {
    bool ok = false;
    // One capture spans both parses and both prints, so the last check fails on a message from
    // either parse.
    std::string err = CaptureStderr([&] {
        MscNode *first = ParseMsc(text, "a.mpr", &ok);
        EXPECT_TRUE(ok);
        std::string p1 = PrintMsc(first);
        EXPECT_EQ(p1, printed);
        bool ok2 = false;
        MscNode *second = ParseMsc(p1, "b.mpr", &ok2);
        EXPECT_TRUE(ok2);
        EXPECT_TRUE(msc_IsEqual(first, second));
        // Printing the second tree must give p1 again: the printed form is a fixed point, even
        // where it differs from the source text.
        EXPECT_EQ(PrintMsc(second), p1);
    });
    EXPECT_EQ(err, "");
}

TEST(MscGolden, Basic) {
    // The comparison is exact, blanks included: "req,1(7" comes back as "req, 1 (7", a blank
    // follows the last semicolon, and two blanks stand before Sub.
    RoundTrip(kBasic,
              "mscdocument Demo; msc Basic; inst A : process Ctrl, B; A: instance; B: instance; A: out req, 1 "
              "(7, 'x') to B; B: in req, 1 (7, 'x') from A; A, B: condition Ready shared all; A: set T1 (d1); "
              "A: timeout T1; A: alt begin; out m2 to B; alt; action 'idle'; alt end; B: alt begin; in m2 from "
              "A; alt; alt end; A, B: reference  Sub alt empty; A: endinstance; B: endinstance; endmsc; ");
    MscNode *t = ParseMsc(kBasic);
    EXPECT_EQ(t->f(fMscDocument_mscs).node->kind, kEventOrientedMsc);
}

TEST(MscGolden, InstanceOriented) {
    // Here the events carry no instance prefix and belong to the instance section around them, so
    // endinstance also stands without a name.
    RoundTrip("msc Old;\ncondition Start;\ninstance A : process P;\n  out m to B;\n  endinstance;\ninstance "
              "B;\n  in m from A;\n  endinstance;\nendmsc;\n",
              "msc Old; condition Start; instance A : process P; out m to B; endinstance; instance B; in m "
              "from A; endinstance; endmsc; ");
}

TEST(MscGolden, Hmsc) {
    // Blanks in parentheses depend on the place: "(L2)" after seq prints as "( L2 )", while
    // "(Basic alt Old)" stays tight.
    RoundTrip("mscdocument Flows related to <<sys>> Demo;\nmsc Top;\nexpr L1;\nL1: (Basic alt Old) seq "
              "(L2);\nL2: condition Ready seq (L3 alt L4);\nL3: connect seq (L5);\nL4: empty seq (L5);\nL5: "
              "end;\nendmsc;\n",
              "mscdocument Flows related to <<sys>> Demo; msc Top; expr L1; L1: (Basic alt Old) seq ( L2 ); "
              "L2: condition Ready seq ( L3 alt L4 ); L3: connect seq ( L5 ); L4: empty seq ( L5 ); L5: end; "
              "endmsc; ");
}

} // namespace
