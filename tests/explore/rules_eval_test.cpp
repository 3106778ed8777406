// Evaluating rules on states of the alarm clock and on hand-made states.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "explore/bitstate.h"
#include "explore/rules.h"
#include "explore/values.h"
#include "kernel/alloc.h"
#include "kernel/predefined.h"
#include "kernel/runtime.h"
#include "kernel/sorts.h"
#include "model/nodes.h"
#include "succ_fixture.h"

namespace {

// The parser's input: nextChar reads text from at, so define must set both before each parse.
std::string text;
size_t at = 0;

int nextChar()
{
    // The cast keeps bytes from 0x80 up positive; as a signed char 0xFF would read as -1, the end
    // of input.
    return at < text.size() ? static_cast<unsigned char>(text[at++]) : -1;
}

void giveBack() {}

bool define(const std::string &rule)
{
    text = rule;
    at = 0;
    URSetCharSource({nextChar, giveBack});
    std::string messages = sgOutput([] { URParseRule(); });
    EXPECT_NE(xUserRule, nullptr) << rule << messages;
    return xUserRule != nullptr;
}

void clear()
{
    // The pointer must be reset too, because the tree evaluates whatever rule is defined on the
    // states it makes.
    URFree(xUserRule);
    xUserRule = nullptr;
}

// Goes to the node of the path, evaluates the rule there and returns the
// result; the printout with values lands in *values when given.
int evalAt(const std::string &rule, const std::vector<int> &path, std::string *values = nullptr)
{
    // Defined after the move: the tree evaluates a defined rule on the
    // states it makes.
    TreePath p = sgPath(path);
    // The result must equal the path's length, so a path that cannot be followed to its end fails
    // here and not just as a wrong rule result.
    sgOutput([&] { EXPECT_EQ(xGotoPath(p), static_cast<int>(path.size())); });
    xFreeTreePath(&p);
    // -1 is neither 0 nor 1, so a rule that does not parse fails its case whichever result it
    // expects.
    if (!define(rule)) return -1;
    int result = UREval(xUserRule, xTreeCurrent->state);
    // The values sit in the nodes of the rule, so they are printed before clear frees it.
    if (values) *values = sgOutput([] { URPrintValue(xUserRule, 0); });
    clear();
    return result;
}

const std::vector<int> kRoot = {};
const std::vector<int> kSettingTime = {1, 1, 1, 1, 5, 1, 1};
const std::vector<int> kHourPressed = {1, 1, 1, 1, 1};

struct Case {
    const char *name;
    const char *rule;
    std::vector<int> path;
    int result;
};

// Found by googletest through the namespace of Case; without it a failing case would be shown as
// raw bytes.
void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

class RuleEvaluation : public testing::TestWithParam<Case> {
protected:
    void SetUp() override { sgStart(); }
};

TEST_P(RuleEvaluation, Result)
{
    EXPECT_EQ(evalAt(GetParam().rule, GetParam().path), GetParam().result) << GetParam().rule;
}

// A comparison with an undefined operand gives 0 for = and != alike, so its not gives 1: Control:2
// does not exist. '\xe9' is -23 as a signed char and so lies below 'a', which is 97. depth()
// counts the root as 1, so the path {1, 1} gives 3. The path vectors are copied during static
// initialisation, which runs from top to bottom within a file, so they must stay above this table.
const Case kCases[] = {
    {"NoControlInSettingTime", "exists p : Control | state(p) = SettingTime;", kRoot, 0},
    {"ControlInSettingTime", "exists p : Control | state(p) = SettingTime;", kSettingTime, 1},
    {"StartState", "all p | state(p) != SettingTime;", kRoot, 1},
    {"SecondControlUndefined", "state(Control:2) = idle;", kSettingTime, 0},
    {"UndefinedAlsoForNotEqual", "state(Control:2) != idle;", kSettingTime, 0},
    {"NotOfUndefined", "not state(Control:2) = idle;", kSettingTime, 1},
    {"IntegerBelowReal", "1 < 1.5;", kRoot, 1},
    {"RealAboveInteger", "1.5 > 1;", kRoot, 1},
    {"IntegerEqualsReal", "2 = 2.0 and 2.0 = 2;", kRoot, 1},
    {"RealOrdering", "3 <= 2.5;", kRoot, 0},
    {"CharSigned", "'\xe9' < 'a';", kRoot, 1},
    {"CharstringEquality", "'ab' = 'ab' and 'ab' != 'abc' and '' != 'xy';", kRoot, 1},
    {"CharstringOrderingIsFalse", "'ab' < 'b';", kRoot, 0},
    {"CharAgainstCharstring", "'a' != 'ab' and 'ab' != 'a' and not 'a' = 'ab';", kRoot, 1},
    {"NullSelectsTheEnvironmentSlot", "self(null) = null;", kRoot, 1},
    {"EnvIsUndefined", "self(env) = env;", kRoot, 0},
    {"Variable", "exists p : Memory | p->TimeHour = 0;", kRoot, 1},
    {"InstanceVariable", "Control:1->alarmOnNow = false;", kRoot, 1},
    {"NoSecondInstance", "Control:2->alarmOnNow = false;", kRoot, 0},
    {"InstanceCounts", "instno() = 4 and instno(Control) = 1;", kRoot, 1},
    {"PortLength", "iplen(Buttons:1) = 1 and maxlen() = 1;", kHourPressed, 1},
    {"SignalInPort", "siexists s : hourButton;", kHourPressed, 1},
    {"NoSignalAtRoot", "siexists s : hourButton;", kRoot, 0},
    {"StartUpSignalsSkipped", "siexists s;", kRoot, 0},
    {"SignalFields", "siexists s | sitype(s) = hourButton and from(s) = env and to(s) = Buttons:1;",
     kHourPressed, 1},
    {"PortOfABoundInstance", "exists p : Buttons | siexists s - p;", kHourPressed, 1},
    {"PortOfAPId", "siexists s - Memory:1;", kHourPressed, 0},
    {"TypeOfInstance", "type(Display:1) = Display and type(Display:1) != Memory;", kRoot, 1},
    {"DepthAtRoot", "depth() = 1;", kRoot, 1},
    {"DepthBelow", "depth() = 3;", {1, 1}, 1},
};

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Rules, RuleEvaluation, testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(RuleEvaluationPrint, WitnessAndCounterexample)
{
    sgStart();
    std::string values;
    EXPECT_EQ(evalAt("exists p : Control | state(p) = SettingTime;", kSettingTime, &values), 1);
    // The search stops at the first instance that decides it and leaves its values in the nodes:
    // Control:1 at index 3 as witness here, Buttons:1 at index 1 as counterexample below.
    EXPECT_EQ(values,
              "\nurExists Type=Boolean Value=1 Symb=p Type=Control Index=3 "
              "\n  urEq Type=Boolean Value=1 "
              "\n    urState Type=StateId Value=SettingTime "
              "\n      urSymbol Type=PId Value=Control:1 Sym=p"
              "\n    urStateId Type=StateId Value=SettingTime IdNode=SettingTime ");
    EXPECT_EQ(evalAt("all p | iplen(p) = 0;", kHourPressed, &values), 0);
    EXPECT_EQ(values,
              "\nurAll Type=Boolean Value=0 Symb=p Index=1 "
              "\n  urEq Type=Boolean Value=0 "
              "\n    urIPLen Type=Integer Value=1 "
              "\n      urSymbol Type=PId Value=Buttons:1 Sym=p"
              "\n    urInteger Type=Integer Value=0 ");
    // The right operand of "and" only when the left one holds.
    EXPECT_EQ(evalAt("1 = 2 and 3 = 3 or 'a' = 'a';", kRoot, &values), 1);
    EXPECT_EQ(values,
              "\nurOr Type=Boolean Value=1 "
              "\n  urAnd Type=Boolean Value=0 "
              "\n    urEq Type=Boolean Value=0 "
              "\n      urInteger Type=Integer Value=1 "
              "\n      urInteger Type=Integer Value=2 "
              "\n  urEq Type=Boolean Value=1 "
              "\n    urChar Type=Char Value='a' "
              "\n    urChar Type=Char Value='a' ");
}

TEST(RuleEvaluationDepth, RunModes)
{
    sgStart();
    ASSERT_TRUE(define("depth() = 7;"));
    xRunMode = 2;
    xBitStateStartPathLength = 2;
    xBitStateDepth = 4;
    // In run mode 2 the depth comes from the bit-state counters, not from the state passed: 2
    // steps of start path + 4 + 1 for the root = 7.
    EXPECT_EQ(UREval(xUserRule, xTreeRoot->state), 1);
    xRunMode = 7;
    std::string out = sgOutput([] { EXPECT_EQ(UREval(xUserRule, xTreeRoot->state), 0); });
    EXPECT_EQ(out, "INTERNAL ERROR: Unknown exploration mode in UREval/Depth\n");
    xRunMode = 0;
    xBitStateStartPathLength = 0;
    xBitStateDepth = -1;
    clear();
}

// A Charstring variable is copied into the node on every evaluation: the
// previous copy is released first, and the last one by URFree.
TEST(RuleEvaluationMemory, CharstringCopiesAreReleased)
{
    sgStart();
    xVarIdNode text{};
    text.kind = xVariableEC;
    text.name = "text";
    text.typeNode = &xCharstringSortNode;
    text.typeInfo = &xCharstringTypeInfo;
    // Places the variable right behind the header; the 8 extra bytes of the block below hold its
    // one char pointer.
    text.offset = xInstanceHeaderSize;
    auto *instance = static_cast<ProcessInstance *>(xAllocBlock(xInstanceHeaderSize + 8));
    instance->processNode = &ControlProcess;
    *reinterpret_cast<char **>(xDataAt(instance, text.offset)) = xMakeCharstring("hello", 'V');
    // Slot 0 is borrowed from the root state, the made instance follows as Control:1, and the null
    // ends the table.
    ProcessInstance *table[] = {xTreeRoot->state->instances[0], instance, nullptr};
    SystemState state{};
    state.instances = table;

    // Taken after the instance and its string exist, so only the rule's nodes and copies count.
    int64_t before = xOutstandingKernelBlocks();
    URNode *node = URNewNode(urVariable, urtCharString);
    node->idNode = &ControlProcess;
    node->number = 1;
    node->item = &text;
    URNode *literal = URNewNode(urCharstring, urtCharString);
    literal->ptrValue = xMakeCharstring("hello", 'V');
    URNode *rule = URNewNode(urEq, urtBoolean);
    rule->op1 = node;
    rule->op2 = literal;
    EXPECT_EQ(UREval(rule, &state), 1);
    // Counted after the first evaluation, when the node already holds one copy; each further one
    // releases a copy and makes one.
    int64_t once = xOutstandingKernelBlocks();
    for (int i = 0; i < 1000; i++) EXPECT_EQ(UREval(rule, &state), 1);
    EXPECT_EQ(xOutstandingKernelBlocks(), once);
    URFree(rule);
    EXPECT_EQ(xOutstandingKernelBlocks(), before);

    // A one-character literal is a Char; against a Charstring it is its text.
    char **cell = reinterpret_cast<char **>(xDataAt(instance, text.offset));
    // The old string has to go before the cell is overwritten, or nothing would point to it any
    // more.
    xReleaseValue(cell, &xCharstringSortNode);
    *cell = xMakeCharstring("x", 'V');
    node = URNewNode(urVariable, urtCharString);
    node->idNode = &ControlProcess;
    node->number = 1;
    node->item = &text;
    URNode *letter = URNewNode(urChar, urtChar);
    letter->intValue = 'x';
    rule = URNewNode(urEq, urtBoolean);
    rule->op1 = node;
    rule->op2 = letter;
    EXPECT_EQ(UREval(rule, &state), 1);
    letter->intValue = 'y';
    EXPECT_EQ(UREval(rule, &state), 0);
    URFree(rule);
    // The string goes first: it is reached only through the instance that the next line frees.
    xReleaseValue(xDataAt(instance, text.offset), &xCharstringSortNode);
    xFreeBlockOf(&instance, xInstanceHeaderSize + 8);
}

}  // namespace
