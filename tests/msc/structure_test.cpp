// What the parser builds: reference expressions, parameters, positions and
// where references and special comments land.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "host/msckit.h"
#include "msc/gen_files/mscops.h"
#include "msc/gen_files/mscpars.h"
#include "msc/gen_files/msccomments.h"
#include "msc/utils/names.h"
#include "tests/msc/mscfix.h"

namespace {

// Returns statement number stat of the first MSC, counting from 0. Slot 0 of a statement links to
// the next one, and the caller must keep stat within the list because the end is not checked.
MscNode *Events(MscNode *doc, int stat = 0) {
    MscNode *s = doc->f(fMscDocument_mscs).node->f(fEventOrientedMsc_body).node;
    while (stat-- > 0) s = s->f(0).node;
    return s;
}

// The statements are wrapped in a minimal chart, so callers pass only the part under test.
MscNode *FirstEvent(const std::string &stmts) {
    MscNode *doc = ParseMsc("msc M; " + stmts + " endmsc;");
    return Events(doc)->f(fEventDef_events).node;
}

// Renders an expression as nested calls so that grouping shows in a string. Slot 1 counts the
// pairs of parentheses around a node and is added as a suffix, so "((empty))" becomes "empty[2]".
std::string Shape(MscNode *e) {
    std::string p = e->f(1).num ? "[" + std::to_string(e->f(1).num) + "]" : "";
    switch (e->kind) {
    case kSubstRefExpr: return xMkIdentText(e->f(fSubstRefExpr_name).name.written) + p;
    case kEmptyRefExpr: return "empty" + p;
    // The three binary kinds keep their operands in the same slots, so the Alt indexes serve for
    // all of them. The one-operand kinds below share the Exc index in the same way.
    case kAltRefExpr: case kParRefExpr: case kSeqRefExpr:
        return std::string(e->kind == kAltRefExpr ? "Alt" : e->kind == kParRefExpr ? "Par" : "Seq") + "(" +
               Shape(e->f(fAltRefExpr_left).node) + ", " + Shape(e->f(fAltRefExpr_right).node) + ")" + p;
    default:
        // A kind not named here is labelled "Loop", so a new expression kind needs its own case
        // above.
        return std::string(e->kind == kExcRefExpr ? "Exc" : e->kind == kOptRefExpr ? "Opt" : "Loop") + "(" +
               Shape(e->f(fExcRefExpr_operand).node) + ")" + p;
    }
}

// seq binds tighter than par, and par tighter than alt. Equal operators group to the left, and exc
// takes only the operand next to it, which leaves "seq C" outside.
TEST(MscStructure, ReferenceExpressions) {
    struct Row { const char *in, *shape; } rows[] = {
        {"A alt B par C seq D", "Alt(A, Par(B, Seq(C, D)))"},
        {"A alt B alt C", "Alt(Alt(A, B), C)"},
        {"exc (A alt B) seq C", "Seq(Exc(Alt(A, B)[1]), C)"},
        {"((empty))", "empty[2]"},
    };
    for (const Row &r : rows) {
        MscNode *ref = FirstEvent(std::string("a: reference ") + r.in + ";");
        EXPECT_EQ(Shape(ref->f(fMscReference_expr).node), r.shape) << r.in;
    }
    MscNode *loop = FirstEvent("a: reference loop <1,inf> A;")->f(fMscReference_expr).node;
    ASSERT_EQ(loop->kind, kLoopRefExpr);
    MscNode *b = loop->f(fLoopRefExpr_boundary).node;
    // A numeric bound is kept as a name with the text "1", while inf has a kind of its own and no
    // value.
    EXPECT_EQ(b->f(fLoopBoundary_lower).node->kind, kNameRange);
    EXPECT_STREQ(xMkIdentText(b->f(fLoopBoundary_lower).node->f(0).name.written), "1");
    EXPECT_EQ(b->f(fLoopBoundary_upper).node->kind, kInfRange);
}

TEST(MscStructure, Parameters) {
    // Parameters that are not a single name are kept as one raw text. Nested parentheses are
    // balanced and the quoted ')' does not close the list, so the commas do not split it into
    // items either.
    MscNode *out = FirstEvent("a: out m(a,(b),')') to b;");
    MscNode *params = out->f(fMsgOutput_message).node->f(fMsgIdent_params).node;
    ASSERT_EQ(params->kind, kParamString);
    EXPECT_STREQ(params->f(fParamString_text).text, "a,(b),')'");
    EXPECT_EQ(params->f(0).node->kind, kNoParamItem);
    // The part after the comma is the timer instance, the first parentheses hold a parameter name
    // and those after the colon a raw text. Without the colon part the second slot holds
    // kNoParamItem.
    MscNode *timer = FirstEvent("a: set T, 2 (d) : (p);")->f(fSet_timer).node;
    EXPECT_STREQ(xMkIdentText(timer->f(fTimerIdent_instance).name.written), "2");
    EXPECT_EQ(timer->f(fTimerIdent_params).node->kind, kParamName);
    EXPECT_STREQ(xMkIdentText(timer->f(fTimerIdent_params).node->f(fParamName_name).name.written), "d");
    EXPECT_STREQ(timer->f(fTimerIdent_second).node->f(fParamString_text).text, "p");
    MscNode *plain = FirstEvent("a: set T (d);")->f(fSet_timer).node;
    EXPECT_EQ(plain->f(fTimerIdent_params).node->kind, kParamName);
    EXPECT_EQ(plain->f(fTimerIdent_second).node->kind, kNoParamItem);
}

TEST(MscStructure, Positions) {
    MscNode *doc = ParseMsc("msc M;\n  a: out m to b;\nendmsc;\n");
    MscNode *def = Events(doc);
    // Lines and columns count from 1. The statement is placed at its instance name, column 3, and
    // the event at its own keyword, column 6.
    EXPECT_EQ(msc_Pos(def)->line, 2);
    EXPECT_EQ(msc_Pos(def)->column, 3);
    MscNode *out = def->f(fEventDef_events).node;
    EXPECT_EQ(msc_Pos(out)->line, 2);
    EXPECT_EQ(msc_Pos(out)->column, 6);
}

// The ref field has a meaning only when its flag is set, so the flag is tested first. SpecCount
// does the same for specs.
std::string RefOf(MscNode *n) {
    MscPosition *p = msc_Pos(n);
    return p->flags & kPosHasRef ? msc_FormatKrvRef(p->ref) : "";
}

int SpecCount(MscNode *n) {
    MscPosition *p = msc_Pos(n);
    return p->flags & kPosHasSpecs ? p->specs->count : 0;
}

TEST(MscStructure, ReferencePlacement) {
    // A reference holds for every later event until the end of the chart, not just for the next
    // one, and never for an event before it. It is printed with a fourth value, 1, that the input
    // leaves out.
    MscNode *doc = ParseMsc("msc M; a: stop; /* #KRVREF(TEXT,f,3) */ b: stop; c: stop; endmsc;");
    EXPECT_EQ(RefOf(Events(doc, 0)->f(fEventDef_events).node), "");
    EXPECT_EQ(RefOf(Events(doc, 1)->f(fEventDef_events).node), "#KRVREF(TEXT,f,3,1)");
    EXPECT_EQ(RefOf(Events(doc, 2)->f(fEventDef_events).node), "#KRVREF(TEXT,f,3,1)");
    MscNode *before = ParseMsc("msc M; /* #KRVREF(TEXT,f,3) */ a: stop; b: stop; endmsc;");
    EXPECT_EQ(RefOf(Events(before, 0)->f(fEventDef_events).node), "#KRVREF(TEXT,f,3,1)");
    EXPECT_EQ(RefOf(Events(before, 1)->f(fEventDef_events).node), "#KRVREF(TEXT,f,3,1)");
}

TEST(MscStructure, SpecialCommentPlacement) {
    // Unlike a reference, a special comment belongs to the event before it, even after that
    // event's semicolon.
    MscNode *doc = ParseMsc("msc M; a: stop; /* #KRVSTATUS(LOST) */ b: stop; endmsc;");
    EXPECT_EQ(SpecCount(Events(doc, 0)->f(fEventDef_events).node), 1);
    EXPECT_EQ(SpecCount(Events(doc, 1)->f(fEventDef_events).node), 0);
    // A label is no event of its own, so a comment placed after it goes to the event that carries
    // the label.
    MscNode *label = FirstEvent("a: label L; /* #KRVNOW(1) */ out m to b;");
    EXPECT_EQ(label->kind, kMsgOutput);
    EXPECT_EQ(SpecCount(label), 1);
}

TEST(MscStructure, NothingCarriesIntoTheNextFile) {
    // Leaves a reference and an unfinished special comment pending at the end of the input. The
    // parser must drop both before the next parse.
    ParseMsc("msc M; a: stop; endmsc; /* #KRVREF(TEXT,x,9) #Q */");
    MscNode *next = FirstEvent("a: stop;");
    EXPECT_EQ(RefOf(next), "");
    EXPECT_EQ(SpecCount(next), 0);
}

TEST(MscStructure, StandardInput) {
    std::string path = CorpusDir() + "ok/basic.mpr";
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    // The child replaces its own stdin and leaves that of the test process alone. Checks made here
    // would not reach the parent, so the outcome travels in the exit code: 0 for an equal tree, 1
    // for a difference and 3 if the file cannot be opened.
    if (pid == 0) {
        if (!freopen(path.c_str(), "rb", stdin)) _exit(3);
        MscNode *t = nullptr;
        bool ok = msc_ParseFile(&t, "-");
        bool same = t && msc_IsEqual(t, ParseMsc(ReadFile(path)));
        // _exit ends the child without running the exit handlers or flushing the output buffers it
        // inherited from the test process.
        _exit(ok && same ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child killed by a signal has no exit code, so this is checked before the code is read.
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

} // namespace
