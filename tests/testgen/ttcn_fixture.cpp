/*
 * Prepares the model and the SetTime test case for the suite writer tests, turns a written suite
 * into a string and checks the block nesting of TTCN-MP text. ttSetTimeFiled calls ttStartModel
 * itself, so a test needs one or the other before ttSuiteText. The nesting check passes over the
 * lines twice: first to gather the names that have a closing keyword, then to match them on a
 * stack.
 */
#include "ttcn_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>
#include <vector>

#include <unistd.h>

#include "conf_fixture.h"
#include "testgen/constraints.h"
#include "testgen/tetree.h"
#include "testgen/timers.h"
#include "testgen/ttcn.h"
#include "tg_fixture.h"

void ttStartModel()
{
    // The process moves to a fresh directory once; a failed assertion returns before started is
    // set, so the next call tries again.
    static bool started = false;
    if (!started) {
        char dir[] = "/tmp/iru_ttcnXXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        ASSERT_EQ(chdir(dir), 0);
        started = true;
    }
    tgOutput([] { conftest::startSystemOnce(); });
    xDeclareTimer("T_Global", "PIX_T_Global", "s", "", 0);
}

TestEvent *ttSetTimeFiled()
{
    ttStartModel();
    TestEvent *root = tgSetTimeCase();
    TestEvent *send = static_cast<TestEvent *>(static_cast<TestEvent *>(root->children[0])->children[0]);
    TestEvent *receive = static_cast<TestEvent *>(send->children[0]);
    xListAppend(&receive->timerOps, xNewTimerOp(xteTimerCancel, "T_Global", nullptr));
    xAddNewConstraint(send->constraint);
    xAddNewConstraint(receive->constraint);
    tgOutput([] { xCheckConstraintNames(0, 0); });
    xInsertTestCase(root);
    return root;
}

std::string ttSuiteText(const char *name)
{
    char *text = nullptr;
    size_t size = 0;
    FILE *file = open_memstream(&text, &size);
    xWriteTestSuite(file, name);
    // text and size are final once the stream is closed, so the string is built after this; the
    // buffer is then ours to free.
    std::fclose(file);
    std::string out(text, size);
    std::free(text);
    return out;
}

void ttDefineConfiguration(const std::string &text) { conftest::parse(text, 1); }

namespace {

std::string keyword(const std::string &line)
{
    if (line.empty() || line[0] != '$') return "";
    size_t end = line.find_first_of(" $", 1);
    return line.substr(1, end == std::string::npos ? std::string::npos : end - 1);
}

// The name a closing keyword closes, or empty.
std::string closes(const std::string &k)
{
    if (k.rfind("End_", 0) == 0 || k.rfind("END_", 0) == 0) return k.substr(4);
    return "";
}

std::string opens(const std::string &k, const std::set<std::string> &closed)
{
    // $Cref has no closing keyword and so opens nothing, while $Begin_TestCase and $End_TestCase
    // meet under the name TestCase.
    std::string name = k.rfind("Begin_", 0) == 0 || k.rfind("BEGIN_", 0) == 0 ? k.substr(6) : k;
    return closed.count(name) ? name : "";
}

}  // namespace

std::string ttBalanceProblem(const std::string &mp)
{
    std::vector<std::string> lines;
    std::istringstream in(mp);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::set<std::string> closed;
    for (const std::string &l : lines)
        if (std::string c = closes(keyword(l)); !c.empty()) closed.insert(c);
    std::vector<std::string> open;
    int last = -1;
    for (size_t i = 0; i < lines.size(); i++) {
        std::string k = keyword(lines[i]);
        if (k == "BehaviourDescription") last = -1;
        if (k == "Line") {
            int n = std::atoi(lines[i].c_str() + 7);
            // Numbers may fall freely, since an alternative goes back to a lower level: 0, 1, 2, 1
            // passes, 0, 2 fails.
            if (n > last + 1) return "line " + std::to_string(i + 1) + ": number rises by more than one";
            last = n;
        }
        if (std::string c = closes(k); !c.empty()) {
            if (open.empty() || open.back() != c) return "line " + std::to_string(i + 1) + ": $" + k + " closes nothing open";
            open.pop_back();
        } else if (std::string o = opens(k, closed); !o.empty()) {
            open.push_back(o);
        }
    }
    return open.empty() ? "" : "$" + open.back() + " left open";
}
