/*
 * Builds the trees, constraints and texts that the test generator tests share. tgSetTimeCase and
 * tgSetTimeFile describe the same test case, once as a tree and once as its saved form, so a
 * change to one needs the matching change to the other.
 */
#include "tg_fixture.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "testgen/tcfiles.h"

// Strings start with "*", and a bare "*" is an empty one. An event header has five numbers: in 1 0
// 2 1 0 the first is the kind, the third the verdict and the fourth the pass path flag. The
// T_Global start is just 8 0 0 1 0, without name or duration.
const char *const tgSetTimeFile =
    "1\n256 0 0 1 0\n*SetTime\n1\n8 0 0 1 0\n1\n2 0 0 1 0\n*ch\n*\n*setTimeButton\n*setTimeButton\n0\n1\n0\n"
    "*setTimeButton\n0\n0\n0\n0\n0\n1\n1 0 2 1 0\n*ch\n*\n*showTime\n*showTime\n0\n3\n0\n*showTime\n0\n0\n0\n0\n0\n"
    "*0\n0\n1\n*INTEGER\n0\n0\n0\n*0\n0\n1\n*INTEGER\n0\n0\n0\n0\n0\n0\n0\n0\n0\n";

Constraint *tgConstraint(const char *name, const char *signal, const std::vector<std::string> &values)
{
    Constraint *c = xNewConstraint(name);
    // The first parameter carries the signal name and has no type, so showTime with two values has
    // 3 parameters, as in the file.
    xAddConstraintParam(c, xNewConstraintParam(0, signal, 0, nullptr));
    for (const std::string &v : values) xAddConstraintParam(c, xNewConstraintParam(0, v.c_str(), 0, "INTEGER"));
    return c;
}

TestEvent *tgMessage(TestEvent *parent, int32_t kind, const char *signal, const std::vector<std::string> &values,
                     int32_t verdict)
{
    TestEvent *e = xNewTestEvent(parent, kind, nullptr, "ch");
    e->verdict = verdict;
    // The constraint is named after its signal, and the event becomes one of its users.
    xAddConstraintReference(tgConstraint(signal, signal, values), e);
    return e;
}

TestEvent *tgSetTimeCase()
{
    TestEvent *root = xNewRootEvent("SetTime", 0, xteEnter);
    // Set on all four nodes, which gives the 1 in the fourth place of their saved headers.
    root->passPath = 1;
    TestEvent *start = xAddTimer(root, 1, xteTimerStart, nullptr, "T_Global", "PIX_T_Global", 0, 0);
    start->passPath = 1;
    TestEvent *send = xInsertMessageEvent(start, 1, tgMessage(start, xteSend, "setTimeButton", {}));
    send->passPath = 1;
    TestEvent *receive = xInsertMessageEvent(send, 1, tgMessage(send, xteReceive, "showTime", {"0", "0"}, 2));
    receive->passPath = 1;
    return root;
}

std::string tgReadFile(const std::string &path)
{
    // Binary mode keeps CR LF pairs as they are; a file that cannot be opened gives an empty
    // string.
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void tgWriteFile(const std::string &path, const std::string &text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

std::string tgSavedCases()
{
    PtrList all = nullptr;
    for (int i = 0; i < xListLength(xTestCaseList); i++)
        xListAppend(&all, reinterpret_cast<void *>(static_cast<intptr_t>(i + 1)));
    char *text = nullptr;
    size_t size = 0;
    FILE *f = open_memstream(&text, &size);
    EXPECT_EQ(xSaveTestCases(f, all), 1);
    std::fclose(f);
    xListFree(&all);
    std::string s(text, size);
    free(text);
    return s;
}
