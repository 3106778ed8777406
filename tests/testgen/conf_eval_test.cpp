/*
 * Runs the pattern compiler and matcher, the identifier fixup and the evaluation of terms,
 * conditions and functions against known results. The pattern tests need no configuration; the
 * later ones parse a text with the fixture, pick rules out of the global xCasewrightConfig and
 * evaluate them with parameter and atom lists built by hand. That configuration outlives a parse,
 * so a test that parses ends with xClearConfiguration. Returned texts are copied into std::string
 * before they are freed.
 */
#include <gtest/gtest.h>

#include "kernel/alloc.h"
#include "monitor/upcalls.h"
#include "tests/testgen/conf_fixture.h"

using namespace conftest;

namespace {

// One row of the table; matches has no meaning when valid is 0, because the test returns before it
// matches.
struct PatternCase {
    const char *pattern;
    const char *text;
    int valid;
    int matches;
};

// A match must cover the whole text: "a*b" takes "axxb" but not "axxbc". A ']' right after '[' or
// '[!' is a member of the class, and a '-' before the closing ']' stands for itself. In the last
// valid row the group takes "a" and the star takes "bc".
const PatternCase kPatterns[] = {
    {"[!a-c]", "a", 1, 0},   {"[!a-c]", "b", 1, 0}, {"[!a-c]", "c", 1, 0}, {"[!a-c]", "d", 1, 1},
    {"[]]", "]", 1, 1},      {"[a-]", "-", 1, 1},   {"[!]]", "]", 1, 0},   {"a*b", "ab", 1, 1},
    {"a*b", "axxb", 1, 1},   {"a*b", "axxbc", 1, 0}, {"?", "", 1, 0},      {"?b", "ab", 1, 1},
    {"\\*", "*", 1, 1},      {"\\*", "a", 1, 0},    {"A", "a", 1, 0},      {"", "", 1, 1},
    {"\\(a\\)*", "abc", 1, 1},
    // Invalid: trailing '\', open class, unclosed group, closing without open.
    {"a\\", "a", 0, 0},      {"[ab", "a", 0, 0},    {"\\(a", "a", 0, 0},   {"a\\)", "a", 0, 0},
};

class Patterns : public testing::TestWithParam<PatternCase> {};

// Both entry shapes: the code buffer, and the monitor's caller-owned code.
TEST_P(Patterns, CompileAndMatch)
{
    const PatternCase &c = GetParam();
    unsigned char code[xPatternCodeSize];
    // The third argument is the end of the buffer, one past its last byte, which lets the compiler
    // refuse a pattern that does not fit.
    ASSERT_EQ(xCompilePattern(c.pattern, code, code + sizeof code), c.valid);
    void *owned = nullptr;
    const char *error = nullptr;
    ASSERT_EQ(xCompilePattern(c.pattern, &owned, &error), c.valid);
    // A refused pattern must leave owned null, so there is nothing to free on this path and no
    // code to match with.
    if (!c.valid) {
        EXPECT_STREQ(error, "Invalid pattern.");
        EXPECT_EQ(owned, nullptr);
        return;
    }
    EXPECT_EQ(xMatchPattern(c.text, code), c.matches);
    EXPECT_EQ(xMatchPattern(c.text, owned), c.matches);
    // Only the second form allocates; the code array lives on the stack.
    xFreePattern(owned);
}

INSTANTIATE_TEST_SUITE_P(Table, Patterns, testing::ValuesIn(kPatterns));

TEST(Patterns, GroupLimitAndCodeSize)
{
    std::string thirty, more;
    // Thirty groups are the most a pattern may hold; the 31st, added to more, makes it invalid.
    for (int i = 0; i < 30; i++) thirty += "\\(a\\)";
    more = thirty + "\\(a\\)";
    unsigned char code[xPatternCodeSize];
    EXPECT_EQ(xCompilePattern(thirty.c_str(), code, code + sizeof code), 1);
    EXPECT_EQ(xCompilePattern(more.c_str(), code, code + sizeof code), 0);
    // 511 literals and the end fit in 1024 bytes; one more does not.
    EXPECT_EQ(xCompilePattern(std::string(511, 'a').c_str(), code, code + sizeof code), 1);
    EXPECT_EQ(xCompilePattern(std::string(512, 'a').c_str(), code, code + sizeof code), 0);
}

TEST(Patterns, ManyStarsFailFast)
{
    unsigned char code[xPatternCodeSize];
    ASSERT_EQ(xCompilePattern("*a*a*a*a*a*a*a*a*a*a*a*a*b", code, code + sizeof code), 1);
    // The text holds no 'b', so the match has to fail. A matcher that tried every way to share 200
    // letters among the stars would seem to hang here.
    EXPECT_EQ(xMatchPattern(std::string(200, 'a').c_str(), code), 0);
}

// Takes its argument by value, since the fixup changes the string in place.
std::string fixed(std::string text)
{
    xTTCNIdentifierFixup(text);
    return text;
}

TEST(ConfEval, IdentifierFixup)
{
    // A leading digit gets an underscore in front. Two blanks shrink to one underscore, while two
    // underscores already in the text both stay, as do '*' and '?'.
    EXPECT_EQ(fixed("3"), "_3");
    EXPECT_EQ(fixed("a b-c"), "a_b_c");
    EXPECT_EQ(fixed("a__b"), "a__b");
    EXPECT_EQ(fixed("a  b"), "a_b");
    EXPECT_EQ(fixed("a*?_"), "a*?_");
    EXPECT_EQ(fixed(""), "");
}

// Texts of a PtrList, freed by the caller with xFree on the list only.
PtrList texts(std::initializer_list<const char *> items)
{
    PtrList list = nullptr;
    // The entries point at the caller's string literals, which is why they must not be freed with
    // the list. No items give a null list.
    for (const char *t : items) xHeapListAppend(&list, const_cast<char *>(t));
    return list;
}

std::string evalAndFree(Term *term, PtrList parameters, PtrList atoms)
{
    char *text = xEvalTerm(term, parameters, atoms);
    std::string out = text;
    xFree(text);
    return out;
}

TEST(ConfEval, HeaderMatchGivesAtoms)
{
    ASSERT_EQ(parse(R"(TRANSLATE "Sig_" + "*" CONSTRAINT NAME @2 + $1 + $9 END End)").result, 0);
    auto *rule = static_cast<TranslateRule *>(xCasewrightConfig->translateRules[0]);
    // A match returns the text each header atom took: "Sig_" for the literal and "Alpha" for the
    // star, then a null entry.
    PtrList atoms = xMatchTerm("Sig_Alpha", static_cast<Term *>(rule->header[0]));
    ASSERT_NE(atoms, nullptr);
    EXPECT_STREQ(static_cast<char *>(atoms[0]), "Sig_");
    EXPECT_STREQ(static_cast<char *>(atoms[1]), "Alpha");
    EXPECT_EQ(atoms[2], nullptr);
    // Entry 0 is the signal name, read as $0, so "5" is $1.
    PtrList parameters = texts({"Sig_Alpha", "5"});
    auto *body = static_cast<RuleBody *>(rule->bodies[0]);
    // @2 gives "Alpha", $1 gives "5", and $9 lies past the list, so a marker text takes its place
    // instead of an error.
    EXPECT_EQ(evalAndFree(body->name, parameters, atoms), "Alpha5ParOutOfRange");
    PtrList oneAtom = texts({"Sig_"});
    EXPECT_EQ(evalAndFree(body->name, parameters, oneAtom), "AtomOutOfRange5ParOutOfRange");
    xFree(oneAtom);
    EXPECT_EQ(xMatchTerm("Other", static_cast<Term *>(rule->header[0])), nullptr);
    xFree(parameters);
    // The matched atoms own their texts, so list and texts go together here, unlike the lists made
    // by texts().
    xConfFreeTexts(&atoms);
    xClearConfiguration();
}

TEST(ConfEval, ConditionsCompareAsPatternsEitherWay)
{
    // The pattern stands on the right in the first body and on the left in the second; the third
    // compares two parameters.
    ASSERT_EQ(parse(R"(TRANSLATE "*" IF $1 == "[0-9]" THEN END IF "[0-9]" != $1 THEN END
                       IF $1 == $2 THEN END END End)").result, 0);
    auto *rule = static_cast<TranslateRule *>(xCasewrightConfig->translateRules[0]);
    auto conditionsOf = [&](int i) { return static_cast<RuleBody *>(rule->bodies[i])->conditions; };
    PtrList five = texts({"S", "5"}), word = texts({"S", "x"}), bracket = texts({"S", "[", "["});
    EXPECT_EQ(xConditionsHold(conditionsOf(0), five, nullptr), 1);
    EXPECT_EQ(xConditionsHold(conditionsOf(0), word, nullptr), 0);
    EXPECT_EQ(xConditionsHold(conditionsOf(1), five, nullptr), 0);
    EXPECT_EQ(xConditionsHold(conditionsOf(1), word, nullptr), 1);
    // "[" is no pattern on either side, but the texts are equal.
    EXPECT_EQ(xConditionsHold(conditionsOf(2), bracket, nullptr), 1);
    xFree(five);
    xFree(word);
    xFree(bracket);
    xClearConfiguration();
}

// Calls a configuration function and puts what it printed into out. The first argument is $1 here,
// not $0. ResultBuffer is copied before capturing is switched off.
std::string call(const char *name, std::initializer_list<const char *> args, std::string *out)
{
    PtrList list = texts(args);
    xCaptureOutputOn();
    xResetResult();
    char *result = xCallConfigFunction(name, list);
    *out = ResultBuffer;
    xCaptureOutputOff();
    std::string text = result;
    xFree(result);
    xFree(list);
    return text;
}

TEST(ConfEval, FunctionsAndTheirFallbacks)
{
    ASSERT_EQ(parse(R"(FUNCTION f $1 == "a" : "A" + $2 | $1 == "b*" : g($2) END
             FUNCTION g TRUE : "G" + $0 + $1 END
             FUNCTION loop TRUE : loop($1) END
             FUNCTION wide TRUE : wide($1) + wide($1) END End)").result, 0);
    std::string out;
    EXPECT_EQ(call("f", {"a", "x"}, &out), "Ax");
    EXPECT_EQ(out, "");
    // "bc" fits "b*", so f passes "y y" on to g. There $0 is the function's own name, which gives
    // "G" + "g" + "y y", and the blank comes out as an underscore.
    EXPECT_EQ(call("f", {"bc", "y y"}, &out), "Ggy_y");
    EXPECT_EQ(call("f", {"c", "z"}, &out), "NoConditionHoldsInFunctionf");
    EXPECT_EQ(out, "Warning: No condition holds in function 'f' for the following parameters:\n"
                   "  $1 = \"c\", $2 = \"z\"\n");
    std::string longName(150, 'n');
    // The returned text holds only the first 100 characters of the name; the warning holds all
    // 150.
    EXPECT_EQ(call(longName.c_str(), {}, &out), "Function" + std::string(100, 'n') + "NotFound");
    EXPECT_EQ(out, "Warning: Function '" + longName + "' not found in Casewright configuration.\n");
    // A function that calls itself ends with a warning, not a crash.
    EXPECT_EQ(call("loop", {"v"}, &out), "NoConditionHoldsInFunctionloop");
    EXPECT_EQ(out, "Warning: Function 'loop' calls itself without end.\n");
    // Two calls per level would take 2^100 calls: the count ends it too.
    std::string wide = call("wide", {"v"}, &out);
    // Only the first 30 characters are compared, because the results of further calls are appended
    // after them. The warning must still appear just once.
    EXPECT_EQ(wide.substr(0, 30), "NoConditionHoldsInFunctionwide");
    EXPECT_EQ(out, "Warning: Function 'wide' calls itself without end.\n");
    xClearConfiguration();
}

}  // namespace
