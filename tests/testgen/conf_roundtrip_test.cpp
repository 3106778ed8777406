/*
 * Parses a text with the constructs of the configuration language, prints the result, parses the
 * print and checks that both trees are equal. The comparison starts in sameConfig and goes down
 * through rules, bodies, conditions and terms, pairing entries by position, so order counts. The
 * parser, the printer and xClearConfiguration all work on the global xCasewrightConfig; to hold
 * two trees at once the test moves the first one aside. A second test looks at the escaped star
 * alone.
 */
#include <gtest/gtest.h>

#include "kernel/alloc.h"
#include "tests/testgen/conf_fixture.h"

using namespace conftest;

namespace {

// Every construct of the language; the texts hold '\', '"', '*', '[' and
// groups.
const char *const kEveryConstruct = R"(
TRANSLATE SIGNAL "show" + "*" | showTime
  IF $1 == "[0-9]" AND @1 != "Al\"arm" AND TRUE THEN
    CONSTRAINT NAME "S" + @1 + f($1, "x\\y")
    PARS $1, $2 = "P" + $0
    MATCH $3
  END
  IF TRUE THEN TESTSUITE PARS $1 = "TP" / "def", $2 CONSTS $3 END
  CONSTRAINT "n" MATCH $4 = "m\\*"
  TESTSUITE CONSTS $5 = "C", $6
END
PLACE "S\\(e\\)t*" | "X"
  IF @1 == "x" THEN IN "G" / @1 END
  IN "Root" + g("r")
END
PLACE "Y" IN "Z" END
ASP-TYPES "a[bc]", "\\*" END
PDU-TYPES "p*" END
STRIP-SIGNALS "s?" END
FUNCTION f $1 == "a" : "A" + $2 | TRUE AND $2 != "b" : g($1, $2) END
FUNCTION g TRUE : "G" END
End)";

// The print is a normal form, not a copy of the input. Bare names come back in quotes, and omitted
// values are filled in: PARS $1 becomes "Par1", MATCH $3 becomes "*", and a test suite parameter
// gets "TestSuitePar" with an empty default.
const char *const kPrinted =
    "TRANSLATE \"show\" + \"*\" | \"showTime\"\n"
    "  IF $1 == \"[0-9]\" AND @1 != \"Al\\\"arm\" AND TRUE THEN\n"
    "    CONSTRAINT NAME   \"S\" + @1 + f($1, \"x\\\\y\")\n"
    "               PARS   $1=\"Par1\", $2=\"P\" + $0\n"
    "               MATCH  $3=\"*\"\n"
    "  END\n"
    "  IF TRUE THEN\n"
    "    TESTSUITE  PARS   $1=\"TP\" / \"def\", $2=\"TestSuitePar\" / \"\"\n"
    "               CONSTS $3=\"TestSuiteConst\"\n"
    "  END\n"
    "  CONSTRAINT NAME   \"n\"\n"
    "             MATCH  $4=\"m\\\\*\"\n"
    "  TESTSUITE  CONSTS $5=\"C\", $6=\"TestSuiteConst\"\n"
    "END\n\n"
    "PLACE \"S\\\\(e\\\\)t*\" | \"X\"\n"
    "  IF @1 == \"x\" THEN\n"
    "    IN \"G\" / @1\n"
    "  END\n"
    "  IN \"Root\" + g(\"r\")\n"
    "END\n\n"
    "PLACE \"Y\"\n  IN \"Z\"\nEND\n\n"
    "ASP-TYPES\n  \"a[bc]\",\n  \"\\\\*\"\nEND\n\n"
    "PDU-TYPES\n  \"p*\"\nEND\n\n"
    "STRIP-SIGNALS\n  \"s?\"\nEND\n\n"
    "FUNCTION f\n    $1 == \"a\" : \"A\" + $2\n  | TRUE AND $2 != \"b\" : g($1, $2)\nEND\n\n"
    "FUNCTION g\n    TRUE : \"G\"\nEND\n\n";

// Declared ahead because terms and lists of terms refer to each other: an atom may be a call, and
// its arguments are terms again.
bool sameTerm(const Term *a, const Term *b);

// Lists end with a null entry, and a null list counts as an empty one.
bool sameTerms(PtrList a, PtrList b)
{
    int i = 0;
    for (; a && a[i] && b && b[i]; i++)
        if (!sameTerm(static_cast<Term *>(a[i]), static_cast<Term *>(b[i]))) return false;
    // The loop stops at the end of the shorter list, so both must have ended there. With two
    // entries against three, b[2] is still set and the lists differ.
    return !(a && a[i]) && !(b && b[i]);
}

bool sameTerm(const Term *a, const Term *b)
{
    // A missing term equals only another missing term. Unlike with lists, a term without atoms is
    // something else.
    if (!a || !b) return a == b;
    int i = 0;
    for (; a->atoms && a->atoms[i] && b->atoms && b->atoms[i]; i++) {
        auto *x = static_cast<Atom *>(a->atoms[i]);
        auto *y = static_cast<Atom *>(b->atoms[i]);
        if (x->kind != y->kind || x->number != y->number) return false;
        // Whether both texts are present is checked first, since strcmp must not be given a null
        // pointer.
        if ((x->text == nullptr) != (y->text == nullptr) || (x->text && strcmp(x->text, y->text))) return false;
        if ((x->call == nullptr) != (y->call == nullptr)) return false;
        if (x->call && (strcmp(x->call->name, y->call->name) || !sameTerms(x->call->arguments, y->call->arguments)))
            return false;
    }
    return !(a->atoms && a->atoms[i]) && !(b->atoms && b->atoms[i]);
}

// The same walk for other entry types. A PtrList does not know what it holds, so the caller has to
// name the right T; the compiler cannot catch a wrong one.
template <class T, class F>
bool sameList(PtrList a, PtrList b, F same)
{
    int i = 0;
    for (; a && a[i] && b && b[i]; i++)
        if (!same(static_cast<T *>(a[i]), static_cast<T *>(b[i]))) return false;
    return !(a && a[i]) && !(b && b[i]);
}

bool sameConditions(PtrList a, PtrList b)
{
    return sameList<ConfigCondition>(a, b, [](ConfigCondition *x, ConfigCondition *y) {
        return x->kind == y->kind && x->negated == y->negated && sameTerm(x->left, y->left) &&
               sameTerm(x->right, y->right);
    });
}

// Both configurations must exist, as they are read without a check.
bool sameConfig(const CasewrightConfig *a, const CasewrightConfig *b)
{
    bool rules = sameList<TranslateRule>(a->translateRules, b->translateRules, [](TranslateRule *x, TranslateRule *y) {
        return sameTerms(x->header, y->header) &&
               sameList<RuleBody>(x->bodies, y->bodies, [](RuleBody *p, RuleBody *q) {
                   return sameConditions(p->conditions, q->conditions) && sameTerm(p->name, q->name) &&
                          sameList<ParamSpec>(p->specs, q->specs, [](ParamSpec *s, ParamSpec *t) {
                              // A part that was not specified is a null term, so a part gained or
                              // lost on the way through the print makes the specs differ.
                              return s->number == t->number && sameTerm(s->pars, t->pars) &&
                                     sameTerm(s->match, t->match) && sameTerm(s->consts, t->consts) &&
                                     sameTerm(s->tsPars, t->tsPars) && sameTerm(s->tsDefault, t->tsDefault);
                          });
               });
    });
    bool places = sameList<PlaceRule>(a->placeRules, b->placeRules, [](PlaceRule *x, PlaceRule *y) {
        return sameTerms(x->header, y->header) &&
               sameList<PlaceBody>(x->bodies, y->bodies, [](PlaceBody *p, PlaceBody *q) {
                   return sameConditions(p->conditions, q->conditions) && sameTerms(p->path, q->path);
               });
    });
    bool functions = sameList<ConfigFunction>(a->functions, b->functions, [](ConfigFunction *x, ConfigFunction *y) {
        return strcmp(x->name, y->name) == 0 &&
               sameList<FunctionCase>(x->cases, y->cases, [](FunctionCase *p, FunctionCase *q) {
                   return sameConditions(p->conditions, q->conditions) && sameTerm(p->result, q->result);
               });
    });
    // The flags are compared too, because the list comparison cannot tell a null list from an
    // empty one.
    return rules && places && functions && a->hasAspTypes == b->hasAspTypes &&
           a->hasPduTypes == b->hasPduTypes && a->hasStripSignals == b->hasStripSignals &&
           sameTerms(a->aspTypes, b->aspTypes) && sameTerms(a->pduTypes, b->pduTypes) &&
           sameTerms(a->stripSignals, b->stripSignals);
}

TEST(ConfRoundTrip, PrintParsesBackToTheSameTree)
{
    Parsed p = parse(kEveryConstruct);
    ASSERT_EQ(p.result, 0) << p.out;
    EXPECT_EQ(p.out, "");
    std::string first = printed();
    EXPECT_EQ(first, kPrinted);
    CasewrightConfig *original = xCasewrightConfig;
    // With the global pointer null the second parse builds a tree of its own. Otherwise its rules
    // would join the first tree and the type lists would be reported as redefined.
    xCasewrightConfig = nullptr;
    // The print leaves out the final End, without which the parse would fail.
    p = parse(first + "End");
    ASSERT_EQ(p.result, 0) << p.out;
    EXPECT_EQ(printed(), first);
    EXPECT_TRUE(sameConfig(original, xCasewrightConfig));
    xClearConfiguration();
    // xClearConfiguration frees the tree the global points to, so the first one is put back to be
    // freed as well.
    xCasewrightConfig = original;
    xClearConfiguration();
    EXPECT_EQ(xCasewrightConfig, nullptr);
}

// A saved "\*" is a literal star and must not come back as a wildcard.
TEST(ConfRoundTrip, EscapedStarStaysLiteral)
{
    // In the configuration text "\\" stands for one backslash, so the pattern is a\*, which takes
    // only the text "a*".
    parse(R"(ASP-TYPES "a\\*" END End)");
    std::string text = printed();
    xClearConfiguration();
    parse(text + "End");
    auto *term = static_cast<Term *>(xCasewrightConfig->aspTypes[0]);
    // Were the backslash lost in the print, the star would be a wildcard and "ab" would match.
    PtrList none = xMatchTerm("ab", term);
    EXPECT_EQ(none, nullptr);
    PtrList groups = xMatchTerm("a*", term);
    xConfFreeTexts(&groups);
    xClearConfiguration();
}

}  // namespace
