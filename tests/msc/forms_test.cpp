// Printed forms of statements, and the round trip of each.
#include <gtest/gtest.h>

#include "msc/gen_files/mscops.h"
#include "msc/printmsc/printmsc.h"
#include "msc/sema/maemptynode.h"
#include "msc/utils/names.h"
#include "tests/msc/mscfix.h"

namespace {

// Runs statements through parser and printer. The expected text is the printer's own layout, not
// the input's: "create P(x, 1);" gets a blank before the parenthesis, and "<1,inf>" one after the
// comma.
TEST(MscPrintedForms, Table) {
        // Round trip: 0 none (the print drops a part), 1 equal trees, 2 equal and the same print
    // (a reference moves to the next statement when printed back).
    struct Row { const char *in, *out; int trip; } rows[] = {
        {"a: label L1; in m from b;", "a: label L1; in m from b; ", 2},
        {"a: out m to b before L1, env via g;", "a: out m to b before L1, env via g; ", 2},
        {"a: out m to lost b before L1;", "a: out m to lost b; ", 0},
        {"a: in m from found;", "a: in m from found; ", 2},
        {"a: create P(x, 1);", "a: create P (x, 1); ", 2},
        {"a: set T, 2 (d) : (p, q);", "a: set T, 2 (d) : (p, q); ", 2},
        {"a: loop <1,inf> begin; out m to b; loop end;", "a: loop <1, inf> begin; out m to b; loop end; ", 2},
        {"a: reference R: ((empty));", "a: reference R : ((empty)); ", 2},
        {"a: reference loop <1,3> A subst msg m by n; inst x by y end;",
         "a: reference  loop <1, 3> A subst msg m by n; inst x by y end; ", 2},
        {"a: alt begin Choice shared all; out m to b; alt end;",
         "a: alt begin Choice shared all; out m to b; alt end; ", 2},
        {"a: action 'it''s';", "a: action 'it''s'; ", 2},
        {"a: in m from b comment 'note';", "a: in m from b comment 'note'; ", 2},
        {"gate g1 out m to A; A: in m from env via g1;", "gate g1 out m to A; A: in m from env via g1; ", 2},
        {"a: out m to b; /* #KRVSTATUS(LOST) #Foo #Bar(x, (y)) */",
         "a: out m to b; /* #KRVSTATUS(LOST) #Foo #Bar(x, (y)) */ ", 2},
        {"/* #KRVREF(SDL,f(P),17(3,4)) */ a: out m to b;", "a: out m to b; /* #KRVREF(SDL,f(P),17(3,4)) */ ", 1},
        {"a: opt begin; stop; opt end; b: exc begin; endinstance; exc end;",
         "a: opt begin; stop; opt end; b: exc begin; endinstance; exc end; ", 2},
        {"a: par begin; out m to b; par; in n from c; par end;",
         "a: par begin; out m to b; par; in n from c; par end; ", 2},
        {"a: reference exc (A alt B) seq C par opt D;", "a: reference  exc (A alt B) seq C par opt D; ", 2},
        {"a: timeout t, 4; reset t; concurrent; endconcurrent;",
         "a: timeout t, 4; reset t; concurrent; endconcurrent; ", 2},
        {"text 'it''s'; a: instance decomposed as S;", "text 'it''s'; a: instance decomposed as S; ", 2},
    };
    for (const Row &r : rows) {
        // The rows hold bare statements, so each is wrapped in a small MSC. The printed statements
        // already end in a blank, which is why "endmsc; " is joined below without one.
        std::string text = std::string("msc M; ") + r.in + " endmsc;";
        std::string err = CaptureStderr([&] {
            MscNode *t = ParseMsc(text);
            std::string p = PrintMsc(t);
            EXPECT_EQ(p, std::string("msc M; ") + r.out + "endmsc; ") << r.in;
            // With trip 0 the trees can't be equal: the "before L1" of a lost message is not
            // printed, so a second parse would not find it.
            if (r.trip > 0) {
                MscNode *again = ParseMsc(p);
                EXPECT_TRUE(msc_IsEqual(t, again)) << r.in;
                // With trip 1 the second print differs although the trees compare equal. The
                // reference is printed after its statement, and a second parse gives it to what
                // follows.
                if (r.trip == 2) {
                    EXPECT_EQ(PrintMsc(again), p) << r.in;
                }
            }
        });
        // Covers the second parse too, so the printed text must be accepted without a message.
        EXPECT_EQ(err, "") << r.in;
    }
}

TEST(MscPrintedForms, Units) {
    // The tree is dropped. The parse runs first because the lines below build nodes and intern a
    // name without a msc_InitLibrary of their own.
    CaptureStderr([] { ParseMsc("msc M; endmsc;"); });
    MscNode *cond = msc_MakeNode(kConditionNode);
    // Ends the list by hand with the empty node of its type. No names are set, and the print is
    // expected to show the word CondNameList in their place.
    cond->f(fConditionNode_next).node = msc_EmptyNode(kNoSharedNode);
    EXPECT_EQ(PrintMsc(cond), "condition CondNameList; ");
    MscNode *unit = msc_MakeNode(kMscAsEventsUnit);
    unit->f(fMscAsEventsUnit_next).node = msc_EmptyNode(kNoMscUnit);
    unit->f(fMscAsEventsUnit_name).name = msc_InternName("U", 1);
    // With this field set the unit prints as nothing, even though it has a name.
    unit->f(fMscAsEventsUnit_skip).num = 1;
    EXPECT_EQ(PrintMsc(unit), "");
}

} // namespace
