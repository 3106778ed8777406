// MSC text converted into the loaded MSC's records on the alarm clock:
// instance names resolved to entities, events with their keys, numbers and
// parameters, inline texts, and the failures with their exact texts.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "explore/options.h"
#include "kernel/alloc.h"
#include "explore/state.h"
#include "kernel/systemstate.h"
#include "kernel/signal.h"
#include "model/nodes.h"
#include "monitor/instconv.h"
#include "monitor/msc_options.h"
#include "monitor/output.h"
#include "mscinput/checkcond.h"
#include "mscinput/msc.h"
#include "mscinput/mscparse.h"
#include "mscinput/mscparse_internal.h"
#include "mscinput/msctext.h"
#include "mscinput/records.h"
#include "tests/support/model_start.h"

namespace {

const std::string kSetTime =
    "msc SetTime;\nenv_0 : instance;\nButtons : instance process Buttons;\nControl : instance process Control;\n"
    "Display : instance process Display;\nenv_0 : out setTimeButton,1 to Buttons;\n"
    "Buttons : in setTimeButton,1 from env_0;\nButtons : out setTime,2 to Control;\n"
    "Control : in setTime,2 from Buttons;\nControl : out displayTime,3(0, 0) to Display;\n"
    "Display : in displayTime,3(0, 0) from Control;\nDisplay : out showTime,4(0, 0) to env_0;\n"
    "env_0 : in showTime,4(0, 0) from Display;\nendmsc;\n";

struct ConversionTest : testing::Test {
    void SetUp() override { StartModelInScratchDir(); }
    void TearDown() override
    {
        xCaptureOutputOff();
        xMSCRelease();
        xClearCheckConditions();
        xMscTextWalk = {xFirstMscInstance, xNextMscInstance, xFirstMscEvent, xNextMscEvent};
    }
    static void write(const std::string &text) { std::ofstream("f.mpr", std::ios::binary) << text; }
    // Loads f.mpr: the result, with the error text and what was printed.
    int load(const std::string &text)
    {
        write(text);
        xCaptureOutputOn();
        xResetResult();
        const char *message = "";
        int ok = xMSCLoadForVerification("f.mpr", &message);
        error = message ? message : "";
        xCaptureOutputOff();
        printed = ResultBuffer;
        return ok;
    }
    // Converts f.mpr without the loader's refusal of structure.
    int convert(const std::string &text)
    {
        write(text);
        char *name = nullptr;
        const char *message = "";
        if (!xLoadMscText("f.mpr", &message, &name)) {
            error = message;
            return 0;
        }
        xMSCParseName = name;
        xMSCParseFile = "f.mpr";
        int ok = xMSCParse(&message);
        error = ok ? "" : message;
        static std::string kept;
        kept = name;
        xFreeMscText(&name);
        xMSCParseName = kept.c_str();
        return ok;
    }
    static MSCInstance *named(MSCInstance *list, const char *name)
    {
        for (MSCInstance *i = list; i; i = i->next)
            if (std::string(i->name) == name)
                return i;
        return nullptr;
    }
    static std::vector<MSCEvent *> events(MSCInstance *i)
    {
        std::vector<MSCEvent *> out;
        for (MSCEvent *e = i ? i->firstEvent : nullptr; e; e = e->next)
            out.push_back(e);
        return out;
    }
    std::string error, printed;
};

TEST_F(ConversionTest, InstanceNamesResolve)
{
    struct Row {
        const char *name, *kind;
        IdNode *entity;
        int ambiguous;
    };
    const Row rows[] = {
        {"env_0", "", xEnvProcessNode, 0},
        {"ENV_1", "", xEnvProcessNode, 0},
        {"environment", "", xEnvProcessNode, 0},
        {"Environment", "", xEnvProcessNode, 0},
        {"envX", "", nullptr, 0},
        // The channel's end towards the environment names the other way in.
        {"ch", "", &ChFromEnv, 0},
        {"<<system AlarmClock/block AlarmBlock>> Control", "", &ControlProcess, 0},
        {"Buttons_1", "Buttons", &ButtonsProcess, 0},
        {"a", "process Buttons", &ButtonsProcess, 0},
        {"blk", ": block AlarmBlock", &AlarmBlock, 0},
        {"s", "system", &AlarmClockSystem, 0},
        {"x", ": env", xEnvProcessNode, 0},
        {"Foo", "", nullptr, 0},
        {"Alarm", "", nullptr, 1},
        {"x", "service S", nullptr, 0},
    };
    for (const Row &row : rows) {
        int ambiguous = -1;
        EXPECT_EQ(xMSCResolveInstance(row.name, row.kind, &ambiguous), row.entity) << row.name << " " << row.kind;
        EXPECT_EQ(ambiguous, row.ambiguous) << row.name;
    }
}

TEST_F(ConversionTest, EventsBecomeRecords)
{
    char *line = xLineBuffer, *scan = xScanPointer;
    ASSERT_EQ(load(kSetTime), 1) << error << printed;
    EXPECT_EQ(printed, "");
    ASSERT_NE(xLoadedMsc, nullptr);
    EXPECT_EQ(xLoadedMsc->number, 1);
    EXPECT_STREQ(xLoadedMsc->name, "SetTime");
    EXPECT_STREQ(xLoadedMsc->fileName, "f.mpr");
    ASSERT_EQ(xListLength(xMscInstanceTable), 4);
    MSCInstance *env = named(xLoadedMsc->instances, "env_0"), *control = named(xLoadedMsc->instances, "Control");
    ASSERT_TRUE(env && control);
    EXPECT_EQ(env->entity, xEnvProcessNode);
    EXPECT_EQ(control->entity, &ControlProcess);
    EXPECT_EQ(control->globalIndex, 2);
    EXPECT_EQ(xMSCEnvInstanceIndex, 0);
    std::vector<MSCEvent *> e = events(env), c = events(control), d = events(named(xLoadedMsc->instances, "Display"));
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0]->sequence, 10);
    EXPECT_EQ(e[0]->kind, xMscEvOut);
    // Message numbers in event order; the input carries its output's.
    EXPECT_EQ(e[0]->signal->mscVerifyNumber, 1);
    EXPECT_EQ(c[1]->signal->mscVerifyNumber, 3);
    EXPECT_EQ(d[0]->kind, xMscEvIn);
    EXPECT_EQ(d[0]->key, c[1]->key);
    EXPECT_EQ(d[0]->partner, c[1]);
    EXPECT_EQ(c[1]->partner, d[0]);
    EXPECT_EQ(c[1]->partnerInstance, d[0]->instance);
    EXPECT_EQ(d[0]->signal->mscVerifyNumber, 3);
    EXPECT_EQ(d[1]->signal->mscVerifyNumber, 4);
    EXPECT_EQ(xListLength(c[1]->presence), 2);
    // The environment sends its parameterless signal as it is.
    ASSERT_EQ(xListLength(reinterpret_cast<PtrList>(e[0]->testValues)), 1);
    EXPECT_EQ(e[0]->testValues[0]->signalNode, &Sig_setTimeButton);
    // The scanner reads the command line again.
    EXPECT_EQ(xLineBuffer, line);
    EXPECT_EQ(xScanPointer, scan);
    EXPECT_EQ(xSavedLineBuffer, nullptr);
    EXPECT_EQ(xScanAcrossLines, 0);
}

TEST_F(ConversionTest, EnvironmentIndexIsItsPosition)
{
    std::string text = kSetTime;
    text.replace(text.find("env_0 : instance;\n"), 18, "");
    text.replace(text.find("env_0 : out"), 0, "env_0 : instance;\n");
    ASSERT_EQ(load(text), 1) << error;
    EXPECT_EQ(xMSCEnvInstanceIndex, 3);
}

TEST_F(ConversionTest, OmittedAndIgnoredParameters)
{
    std::string text = kSetTime;
    for (size_t at; (at = text.find("displayTime,3(0, 0)")) != std::string::npos;)
        text.replace(at, 19, "displayTime,3(, 7)");
    ASSERT_EQ(load(text), 1) << error;
    MSCEvent *out = events(named(xLoadedMsc->instances, "Control"))[1];
    ASSERT_EQ(xListLength(out->presence), 2);
    EXPECT_EQ(reinterpret_cast<intptr_t>(out->presence[0]), 2);
    EXPECT_EQ(reinterpret_cast<intptr_t>(out->presence[1]), 1);
    xMSCIgnoreParameters = 1;
    ASSERT_EQ(load(text), 1) << error;
    EXPECT_EQ(events(named(xLoadedMsc->instances, "Control"))[1]->presence, nullptr);
    xMSCIgnoreParameters = 0;
}

TEST_F(ConversionTest, InlineTextsCountPerInstance)
{
    ASSERT_EQ(convert("msc M;\ninst Buttons, Control;\nButtons: instance process Buttons;\n"
                      "Control: instance process Control;\nButtons: alt begin; condition A; alt; condition B; "
                      "alt end;\nControl: loop <2> begin; condition C; loop end;\nendmsc;\n"),
              1)
        << error;
    std::vector<std::string> texts;
    for (MSCInstance *i = xMSCCurrentInstances; i; i = i->next)
        for (MSCEvent *e : events(i))
            if (e->kind >= xMscEvInlineBegin && e->kind <= xMscEvInlineEnd)
                texts.push_back(e->text);
    EXPECT_EQ(texts, (std::vector<std::string>{"M_alt_1_1", "M_alt_1_2", "M_alt_1", "M_loop_1", "M_loop_1"}));
    MSCEvent *loop = events(named(xMSCCurrentInstances, "Control"))[0];
    EXPECT_EQ(loop->tree->kind, xMscOpLoop);
    EXPECT_EQ(loop->tree->lower, 2);
    EXPECT_EQ(loop->tree->upper, 2);
    EXPECT_EQ(loop->tree->left, nullptr);
    EXPECT_EQ(xMSCInlineUsed, 1);
    xMSCReleaseCurrentInstances();
}

// A walk of one instance "Buttons" whose events the test gives.
std::vector<MscTextEvent> gScript;
size_t gAt;
int scriptedInstance(MscTextInstance *i)
{
    if (i->name)
        return 0;
    i->name = strdup("Buttons");
    i->kind = strdup("");
    i->createParams = strdup("");
    i->number = 1;
    return 1;
}
int noMoreInstances(MscTextInstance *) { return 0; }
int scriptedEvent(MscTextEvent *e)
{
    if (gAt >= gScript.size())
        return 0;
    xReleaseMscTextEvent(e);
    *e = gScript[gAt++];
    if (e->name)
        e->name = strdup(e->name);
    return 1;
}
int firstScriptedEvent(MscTextEvent *e)
{
    gAt = 0;
    return scriptedEvent(e);
}

TEST_F(ConversionTest, InlineFailuresOfAScriptedWalk)
{
    auto ev = [](int16_t code, const char *name) {
        MscTextEvent e = {};
        e.code = code;
        e.name = const_cast<char *>(name);
        return e;
    };
    const std::pair<std::vector<MscTextEvent>, const char *> rows[] = {
        {{ev(xMscTextInlineBegin, "alt")}, "Missing Inline Expression End\n#KRVREF(MSC,f.mpr)\n"},
        {{ev(xMscTextInlineBegin, "alt"), ev(xMscTextInlineEnd, nullptr)},
         "No matching Inline Expression Separator\n#KRVREF(MSC,f.mpr)\n"},
        {{ev(xMscTextInlineBegin, "loop <1,2>"), ev(xMscTextInlineSeparator, nullptr)},
         "Inline Expression Separator not allowed when loop\n#KRVREF(MSC,f.mpr)\n"},
        {{ev(xMscTextInlineBegin, "exc"), ev(xMscTextInlineSeparator, nullptr)},
         "Inline Expression Separator not allowed when exception\n#KRVREF(MSC,f.mpr)\n"},
        {{ev(xMscTextInlineSeparator, nullptr)}, "No matching Inline Expression Begin\n#KRVREF(MSC,f.mpr)\n"},
        {{ev(xMscTextInlineBegin, "")}, "No Inline Expression type given\n#KRVREF(MSC,f.mpr)\n"},
        {{ev(xMscTextInlineBegin, "seq")}, "Unrecognized Inline Expression type\n#KRVREF(MSC,f.mpr)\n"},
        {{ev(xMscTextInlineBegin, "loop <1")}, "Error in Inline Expression\n#KRVREF(MSC,f.mpr)\n"},
        {{ev(77, nullptr)}, "INTERNAL ERROR in xMSCParse: unknown event type\n#KRVREF(MSC,f.mpr)\n"},
    };
    xMSCParseName = "M";
    xMSCParseFile = "f.mpr";
    for (const auto &row : rows) {
        gScript = row.first;
        xMscTextWalk = {scriptedInstance, noMoreInstances, firstScriptedEvent, scriptedEvent};
        xCaptureOutputOn();
        const char *message = nullptr;
        EXPECT_EQ(xMSCParse(&message), 0);
        xCaptureOutputOff();
        EXPECT_STREQ(message, row.second);
        xMSCReleaseCurrentInstances();
    }
}

TEST_F(ConversionTest, FailuresLeaveNothingLoaded)
{
    const std::string params = "displayTime,3(0, 0)";
    const std::string heads = "Display : instance process Display;\n";
    auto with = [&](const std::string &from, const std::string &to) {
        std::string text = kSetTime;
        for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
        return text;
    };
    xAddCheckCondition(1, 1, 5);
    struct Row {
        std::string text;
        const char *error;
        const char *printed;
    };
    const Row rows[] = {
        {with(params, "displayTime,3(x, 0)"),
         "Error parsing MSC event.\nText: \"displayTime\", \"(x, 0)\"\n#KRVREF(MSC,f.mpr)\n", "Illegal Integer value\nError in parameter 1\n"},
        {with(params, "displayTime,3(0, 0, 0)"),
         "Error parsing MSC event.\nText: \"displayTime\", \"(0, 0, 0)\"\n#KRVREF(MSC,f.mpr)\n", ""},
        {with(heads, heads + "Foo : instance;\n"), "Error parsing MSC instance.\nText: \"Foo\", \"\"\n#KRVREF(MSC,f.mpr)\n",
         ""},
        {with(heads, heads + "Alarm : instance;\n"),
         "Error parsing MSC instance. Ambiguous.\nText: \"Alarm\", \"\"\n#KRVREF(MSC,f.mpr)\n", ""},
        {with(heads, heads + "buttons_2 : instance process Buttons;\n"),
         "Error parsing MSC instance. Duplicated instance in MSC SetTime\nText: \"Buttons\", \"process Buttons\"\n"
         "#KRVREF(MSC,f.mpr)\n",
         ""},
        {with("Buttons : out setTime,2 to Control;", "Buttons : out setTime,2 to Control;\n"
                                                     "Buttons : reference Sub;"),
         "Error parsing MSC reference.\nNon global MSC references not supported\nText: \"Sub\"\n#KRVREF(MSC,f.mpr,", ""},
    };
    xListAppend(&xInstanceConversions, xDupString("buttons_2"));
    xListAppend(&xInstanceConversions, xDupString("Buttons"));
    for (const Row &row : rows) {
        EXPECT_EQ(load(row.text), 0);
        EXPECT_EQ(error.substr(0, std::string(row.error).size()), row.error);
        EXPECT_EQ(printed, row.printed);
        EXPECT_EQ(xLoadedMsc, nullptr);
        EXPECT_EQ(xMscInstanceTable, nullptr);
        EXPECT_EQ(xCheckConditionSize(1, 5), 0);
        EXPECT_EQ(xScanAcrossLines, 0);
        EXPECT_EQ(xSavedLineBuffer, nullptr);
    }
    xListFreeAll(&xInstanceConversions, xFreeStringSlot);
}

TEST_F(ConversionTest, ConditionsAreFiledUnlessSkipped)
{
    std::string text = kSetTime;
    text.replace(text.find("endmsc;"), 7, "Control : condition Ready;\nendmsc;");
    xMscSkipInternal = 0;
    ASSERT_EQ(load(text), 1) << error;
    MSCEvent *c = events(named(xLoadedMsc->instances, "Control")).back();
    EXPECT_EQ(c->kind, xMscEvCondition);
    EXPECT_STREQ(c->text, "Ready");
    EXPECT_EQ(xCheckConditionSize(1, c->key), 1);
    xMscSkipInternal = 1;
    ASSERT_EQ(load(text), 1) << error;
    c = events(named(xLoadedMsc->instances, "Control")).back();
    EXPECT_EQ(xCheckConditionSize(1, c->key), 0);
    xMscSkipInternal = 0;
}

TEST_F(ConversionTest, UnknownTimerIsIgnoredWithAWarning)
{
    std::string text = kSetTime;
    text.replace(text.find("endmsc;"), 7, "Control : set T1(5);\nControl : timeout timer_timeout;\nendmsc;");
    ASSERT_EQ(load(text), 1) << error;
    EXPECT_EQ(printed, "Warning: MSC timer event ignored: T1(5)\n         #KRVREF(MSC,f.mpr,0)\n");
    MSCEvent *t = events(named(xLoadedMsc->instances, "Control")).back();
    EXPECT_EQ(t->kind, xMscEvTimeout);
    EXPECT_EQ(t->signal->signalNode, &Control_timer_timeout);
    // Numbered in walk order: after Control's output, before Display's.
    EXPECT_EQ(t->signal->mscVerifyNumber, 4);
}

TEST_F(ConversionTest, LoadStartAndClearGiveEveryBlockBack)
{
    SystemState *root = xCurrentSystemState;
    int64_t before = xOutstandingKernelBlocks();
    std::string wrong = kSetTime;
    for (size_t at; (at = wrong.find("(0, 0) from Control")) != std::string::npos;)
        wrong.replace(at, 6, "(1, 0)");
    for (const std::string &text : {kSetTime, kSetTime, wrong, std::string("msc M;\nFoo : instance;\nendmsc;\n")}) {
        if (load(text)) {
            xMSCAddStartState(root);
            ASSERT_NE(root->msc, nullptr);
            MSCVerifState *copy = xMSCCopyState(root->msc);
            xMSCFreeState(&copy);
            xMSCFreeState(&root->msc);
        }
        xMSCRelease();
        xClearCheckConditions();
        EXPECT_EQ(xOutstandingKernelBlocks(), before);
    }
}

}  // namespace
