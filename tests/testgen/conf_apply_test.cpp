/*
 * Runs translation rules on a received signal and checks the constraint and event they leave
 * behind. Each test hands its rule text to apply, which parses it, builds the event with the
 * values 7 and 8, applies the rules and keeps the output. The kinds checked show what a parameter
 * became: 0 a plain value, 1 a formal parameter, 2 a match, 3 a suite constant and 4 a suite
 * parameter.
 */
#include <gtest/gtest.h>

#include <string>

#include "conf_fixture.h"
#include "testgen/constraints.h"
#include "testgen/tetree.h"
#include "tg_fixture.h"

namespace {

// Counts from 1 like $1 in a rule, so param(c, 1) is the one that carried 7.
ConstraintParam *param(Constraint *c, int i) { return static_cast<ConstraintParam *>(c->parameters[i]); }

struct Applied {
    Constraint *constraint;
    TestEvent *event;
    std::string out;
};

Applied apply(const std::string &configuration, const char *signal = "showTime")
{
    // An empty text parses nothing, so rules parsed before the call stay in force.
    if (!configuration.empty()) {
        EXPECT_EQ(conftest::parse(configuration, 1).result, 0);
    }
    Applied a;
    a.event = tgMessage(nullptr, xteReceive, signal, {"7", "8"});
    a.constraint = a.event->constraint;
    a.out = tgOutput([&] { xApplyTranslationRules(a.constraint, a.event); });
    return a;
}

TEST(TranslationRules, NoConfigurationKeepsTheSignalName)
{
    conftest::startSystemOnce();
    Applied a = apply("");
    EXPECT_STREQ(a.constraint->name, "showTime");
    EXPECT_EQ(a.out, "");
}

TEST(TranslationRules, NameParsAndMatch)
{
    Applied a = apply("TRANSLATE showTime CONSTRAINT NAME \"Show\" + $1 PARS $1 = \"hour\" MATCH $2 = \"?\" END End");
    // $1 still stands for 7 here, although the same rule turns that parameter into "hour".
    EXPECT_STREQ(a.constraint->name, "Show7");
    EXPECT_EQ(param(a.constraint, 1)->kind, 1);
    EXPECT_STREQ(param(a.constraint, 1)->value, "hour");
    EXPECT_EQ(param(a.constraint, 2)->kind, 2);
    EXPECT_STREQ(param(a.constraint, 2)->value, "?");
    // The event carries the value the formal parameter took over.
    ASSERT_EQ(xListLength(a.event->actuals), 1);
    EXPECT_STREQ(static_cast<ConstraintParam *>(a.event->actuals[0])->value, "7");
    EXPECT_EQ(static_cast<ConstraintParam *>(a.event->actuals[0])->kind, 0);
}

TEST(TranslationRules, TermsReadTheValuesAsTheySignalled)
{
    // The formal parameter's name replaces its value, and the match of the
    // second parameter still reads the value the signal carried.
    Applied a = apply("TRANSLATE showTime CONSTRAINT PARS $1 = \"hour\" MATCH $2 = \"m\" + $1 END End");
    EXPECT_STREQ(param(a.constraint, 1)->value, "hour");
    EXPECT_STREQ(param(a.constraint, 2)->value, "m7");
}

TEST(TranslationRules, SuiteConstantsAndParameters)
{
    Applied a = apply("TRANSLATE showTime TESTSUITE CONSTS $1 = \"H\" + $1 PARS $2 = \"M\" / \"PX\" END End");
    EXPECT_STREQ(a.constraint->name, "showTime");
    EXPECT_EQ(param(a.constraint, 1)->kind, 3);
    EXPECT_STREQ(param(a.constraint, 1)->value, "H7");
    // The value from the signal is kept beside the new one, "H" + "7".
    EXPECT_STREQ(param(a.constraint, 1)->kept, "7");
    EXPECT_EQ(param(a.constraint, 2)->kind, 4);
    EXPECT_STREQ(param(a.constraint, 2)->value, "M");
    EXPECT_STREQ(param(a.constraint, 2)->kept, "8");
    EXPECT_STREQ(param(a.constraint, 2)->further, "PX");
    // Neither parameter became a formal one, so the event has no actual values to pass.
    EXPECT_EQ(xListLength(a.event->actuals), 0);
}

// Both rules fit showTime and the later one wins. Its first condition fails, as $1 is 7, and the
// pattern [0-8] fits; $0 is the signal's name. showAlarm is matched by "show*" alone.
TEST(TranslationRules, LaterRuleFirstAndConditionsChooseTheBody)
{
    conftest::startSystemOnce();
    EXPECT_EQ(conftest::parse("TRANSLATE \"show*\" CONSTRAINT NAME \"Old\" END End", 1).result, 0);
    conftest::parse("TRANSLATE showTime IF $1 == \"9\" THEN CONSTRAINT NAME \"Nine\" END "
                    "IF $1 == \"[0-8]\" THEN CONSTRAINT NAME \"Digit\" + $0 END END End",
                    1);
    Applied b = apply("");
    EXPECT_STREQ(b.constraint->name, "DigitshowTime");
    Applied c = apply("", "showAlarm");
    EXPECT_STREQ(c.constraint->name, "Old");
}

// The rule fits the signal, but its one condition fails on 7, so no body is chosen.
TEST(TranslationRules, NothingAppliedWarnsAndKeepsTheDefault)
{
    Applied a = apply("TRANSLATE showTime IF $1 == \"9\" THEN CONSTRAINT NAME \"Nine\" END END End");
    EXPECT_STREQ(a.constraint->name, "showTime");
    EXPECT_EQ(a.out, "Warning: No translation rule can be applied to the following signal:\n  showTime { 7, 8 }\n");
}

}  // namespace
