// The text walk over the library's units model, the instance-name number
// and the message sink.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "kernel/alloc.h"
#include "monitor/output.h"
#include "mscinput/msctext.h"
#include "msc/gen_files/msctree.h"
#include "msc/msclib.h"
#include "msc/utils/maerrors.h"

namespace {

// Ends the capture before handing over the text, so output after this call is no longer collected
// in this test. Streamed after an ASSERT it is evaluated on failure alone, which keeps the capture
// running in a passing test.
std::string Out()
{
    xCaptureOutputOff();
    return ResultBuffer;
}

struct MscTextTest : testing::Test {
    void SetUp() override
    {
        xInitAllocator();
        xInitMonitorIO();
        xCaptureOutputOn();
        // Empties the buffer so that a test does not see text left by the one before it.
        xResetResult();
    }
    void TearDown() override { xCaptureOutputOff(); }

    // Writes the text as f.mpr in a scratch directory and reads it.
    int load(const std::string &text, std::string &name, const char **message)
    {
        // mkdtemp replaces the X characters in place, so the name has to be a writable array and
        // not a literal. Every call makes a new directory, so a repeated load of the same text
        // reads a new path.
        char dir[] = "/tmp/iru_msctextXXXXXX";
        EXPECT_NE(mkdtemp(dir), nullptr);
        path = std::string(dir) + "/f.mpr";
        std::ofstream(path, std::ios::binary) << text;
        char *n = nullptr;
        int ok = xLoadMscText(path.c_str(), message, &n);
        // The name is copied before xFreeMscText gives it back. A failed read may leave it null,
        // which becomes an empty string here.
        name = n ? n : "";
        xFreeMscText(&n);
        return ok;
    }

    // Every instance as "name number kind created params:" and its events,
    // each as "code name" with the names of in/out partners. Instance
    // numbers are shown from 1 for the first instance.
    static std::string walk()
    {
        std::string out;
        MscTextInstance i = {};
        // Instance numbers need not restart at 1 with each read, so they are shown relative to the
        // first instance of this walk. With a first number of 41, instance 43 is shown as 3. Zero
        // is kept as 0 and so stays distinct from a real instance.
        int32_t base = 0;
        auto number = [&](int32_t n) { return std::to_string(n ? n - base + 1 : 0); };
        // The same zeroed record goes through the first call and all the next ones, and is
        // released once the walk has ended with 0.
        for (int more = xFirstMscInstance(&i); more; more = xNextMscInstance(&i)) {
            if (!base)
                base = i.number;
            out += std::string(i.name) + " " + number(i.number) + " [" + i.kind + "]" +
                   (i.created ? " created" + std::string(i.createParams) : "") + ":";
            MscTextEvent e = {};
            // xFirstMscEvent is given no instance, so the events it walks belong to the instance
            // the outer loop has just reached. The event walk therefore has to finish before the
            // outer loop moves on.
            for (int ev = xFirstMscEvent(&e); ev; ev = xNextMscEvent(&e)) {
                out += " " + std::to_string(e.code);
                if (e.name && *e.name)
                    out += " " + std::string(e.name);
                if (e.params && *e.params)
                    out += e.params;
                if (e.code == xMscTextOut)
                    out += " to " + std::string(e.partnerName) + "#" + number(e.partnerNumber);
                if (e.code == xMscTextIn)
                    out += " from " + std::string(e.secondName ? e.secondName : "?");
                if (e.code == xMscTextTimer)
                    out += "/" + std::to_string(e.subtype);
                // The created instance comes in thirdName, but its number is in partnerNumber, the
                // same field an out event uses for its receiver.
                if (e.code == xMscTextCreate)
                    out += " " + std::string(e.thirdName) + "#" + number(e.partnerNumber);
                out += ",";
            }
            xReleaseMscTextEvent(&e);
            out += "\n";
        }
        xReleaseMscTextInstance(&i);
        return out;
    }
    std::string path;
};

TEST_F(MscTextTest, WalkGivesInstancesAndEventsInTextOrder)
{
    std::string name;
    const char *message = nullptr;
    // The text mixes events that reach the walk with ones that do not. The condition and the
    // reference on "A, B" must show up under both instances, while the action and the endinstance
    // lines give no event. The ",1" after req is not part of the reported name.
    ASSERT_EQ(load("msc Basic;\ninst A : process Ctrl, B, C;\nA: instance;\nB: instance;\n"
                   "A: out req,1(7, 'x') to B;\nB: in req,1(7, 'x') from A;\n"
                   "A, B: condition Ready;\nA: set T1 (d1);\nA: timeout T1;\n"
                   "A: alt begin;\n  condition Left;\nalt;\n  action 'idle';\nalt end;\n"
                   "B: alt begin; alt; condition Right; alt end;\n"
                   "A: out m2 to B;\nB: in m2 from A;\n"
                   "A: create C(1, 2);\nC: instance;\nA, B: reference Sub alt empty;\nA: endinstance;\n"
                   "B: endinstance;\nC: endinstance;\nendmsc;\n",
                   name, &message),
              1)
        << Out();
    EXPECT_EQ(name, "Basic");
    // Codes 138, 139 and 140 are the begin, the separator and the end of an inline expression. In
    // A the second branch holds just an action, so 139 is followed directly by 140. The timer
    // events differ in subtype: 4 for set and 0 for timeout.
    EXPECT_EQ(walk(),
              "A 1 [process Ctrl]: 81 req(7, 'x') to B#2, 86 Ready, 141 T1(d1)/4, 141 T1/0, 138 alt, 86 Left, 139, "
              "140, 81 m2 to B#2, 83(1, 2) C#3, 118 Sub alt empty,\n"
              // The first branch is empty: the separator follows the begin at once.
              "B 2 []: 82 req(7, 'x') from A, 86 Ready, 138 alt, 139, 86 Right, 140, 82 m2 from A, 118 Sub alt empty,\n"
              "C 3 [] created(1, 2):\n");
}

TEST_F(MscTextTest, LoopBoundsAndNestedBranches)
{
    std::string name;
    const char *message = nullptr;
    ASSERT_EQ(load("msc L;\na: instance;\na: loop <1, 3> begin;\n opt begin;\n  condition Inner;\n opt end;\n"
                   "loop end;\na: loop begin; loop end;\na: condition After;\na: endinstance;\nendmsc;\n",
                   name, &message),
              1)
        << Out();
    // The bounds stay in the event name as written, blank included, and a loop without bounds is
    // plain "loop". The two 140 in a row close the inner opt and then the outer loop.
    EXPECT_EQ(walk(), "a 1 []: 138 loop <1, 3>, 138 opt, 86 Inner, 140, 140, 138 loop, 140, 86 After,\n");
}

TEST_F(MscTextTest, FailuresAreSummarised)
{
    std::string name;
    const char *message = nullptr;
    // The text stops before endmsc, so it already fails in the parser.
    EXPECT_EQ(load("msc M;\na: out m to b;\n", name, &message), 0);
    EXPECT_STREQ(message, "Parsing failed.\n");
    // The first MSC is an expression one, and the read reports no MSCs although a basic MSC with
    // an instance follows it.
    EXPECT_EQ(load("msc H;\nexpr L1;\nL1: A seq (L2);\nL2: end;\nendmsc;\nmsc B;\na: instance;\nendmsc;\n", name,
                   &message),
              0);
    EXPECT_STREQ(message, "No MSCs found.\n");
    // An Error of the units builder (14: an undefined instance).
    EXPECT_EQ(load("msc M;\ninst a;\na: instance;\nb: condition C;\nendmsc;\n", name, &message), 0);
    EXPECT_STREQ(message, "Semantic analysis failed.\n");
    // The capture has run since SetUp without a reset, so this searches the output of all three
    // loads.
    EXPECT_NE(Out().find("Error       "), std::string::npos);
    // The library's own handler is back.
    EXPECT_EQ(xMscLibMessageSink, msc_DefaultMessageHandler);
}

TEST_F(MscTextTest, ReadsGiveBackTheNodesOfThePreviousRead)
{
    // A session may load and verify MSCs many times: each read replaces
    // the last one's tree, so the library's node memory stays flat.
    std::string text = "msc M;\na: instance;\nb: instance;\n";
    // 400 messages give 800 events, enough for a tree that is not given back to show in the memory
    // mark.
    for (int i = 0; i < 400; i++)
        text += "a: out m" + std::to_string(i) + " to b;\nb: in m" + std::to_string(i) + " from a;\n";
    text += "a: endinstance;\nb: endinstance;\nendmsc;\n";
    std::string name;
    const char *message = nullptr;
    ASSERT_EQ(load(text, name, &message), 1) << Out();
    // Taken after the first read, so the memory one tree needs is part of the baseline and just
    // growth beyond it counts.
    size_t blocks = msc_NodeMemoryMark();
    for (int i = 0; i < 20; i++)
        ASSERT_EQ(load(text, name, &message), 1) << Out();
    EXPECT_EQ(walk().substr(0, 16), "a 1 []: 81 m0 to");
    // Twenty further reads may raise the mark by one at most.
    EXPECT_LE(msc_NodeMemoryMark(), blocks + 1);
}

TEST(MscNameNumber, FirstDigitRun)
{
    // A name without digits and one with the number 0 both give 0, so the result cannot tell them
    // apart. Numbers too large for 32 bits stop at 2147483647 instead of wrapping, and digits
    // after the first run are ignored, so "a7b8" gives 7.
    const std::pair<const char *, int32_t> rows[] = {
        {"m10", 10}, {"m0", 0}, {"m01", 1}, {"x", 0}, {"m99999999999", 2147483647}, {"2147483647", 2147483647},
        {"a7b8", 7}, {"", 0},
    };
    for (const auto &row : rows)
        EXPECT_EQ(xMscNameNumber(row.first), row.second) << row.first;
}

TEST_F(MscTextTest, SinkLines)
{
    msc_InitLibrary();
    int file = msc_InternFileName("s.mpr");
    MscPosition withRef = {};
    withRef.flags = kPosHasRef;
    withRef.line = 3;
    withRef.column = 7;
    withRef.file = file;
    // The reference kind goes into the upper four bits and the flags into the lower ones.
    withRef.ref.kindFlags = static_cast<uint8_t>((kRefMSC << 4) | kRefHasId);
    withRef.ref.file = file;
    withRef.ref.id = 12;
    // Same place, but without the flag that says a reference is present, so the reference data
    // still in it must not be printed.
    MscPosition plain = withRef;
    plain.flags = 0;
    // The setting is global, so it is saved here and put back before the comparison; otherwise
    // later tests would run with the changed output form.
    int saved = ANO_genKRVRef;
    // With 3, a message is led by the reference of its position. With 0, set further down, it is
    // led by file, line and column.
    ANO_genKRVRef = 3;
    xMscLibMessage(30, Error, &withRef, "syntax error");
    // A missing reference replaces the leading line by an assertion text, but the message itself
    // still has to come out.
    xMscLibMessage(30, Error, &plain, "no reference");
    // A class without a name is printed by its number, here 9.
    xMscLibMessage(0, 9, &withRef, "odd class");
    ANO_genKRVRef = 0;
    xMscLibMessage(30, Warning, &plain, "at a place");
    // Only the Warning of a missing end is dropped.
    xMscLibMessage(23, Warning, &plain, "Missing end of instance: a");
    xMscLibMessage(23, Error, &plain, "Missing end of instance: b");
    ANO_genKRVRef = saved;
    EXPECT_EQ(Out(), "#KRVREF(MSC,s.mpr,12)\nError       syntax error\n\n"
                     "VAL assert (pos->hasKRVRef);\nError       no reference\n\n"
                     "#KRVREF(MSC,s.mpr,12)\nError class: 9 odd class\n\n"
                     "s.mpr,   3,  7: Warning     at a place\n"
                     "s.mpr,   3,  7: Error       Missing end of instance: b\n");
}

}  // namespace
