/*
 * Compares written suites with complete expected texts that are put together here from small
 * builders, apart from the writer. suite() fixes the order of the sections, and the tests pass it
 * the signal types, constraints and test cases they expect. Most tests file the SetTime case,
 * change one option or configuration rule, write the suite and swap just the part that should
 * differ. ttSetTimeSuite hands the standard text to the tests that run the whole program.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testgen/conf.h"
#include "testgen/options.h"
#include "testgen/tetree.h"
#include "testgen/ttcn.h"
#include "tg_fixture.h"
#include "ttcn_fixture.h"

namespace {

std::string signalType(const std::string &kind, const std::string &name, int params)
{
    // kind is ASP or PDU and goes into every keyword that depends on it. For showTime with 2
    // parameters the fields are iNTEGER1 and iNTEGER2, and for a signal with none the braces
    // enclose just a line break.
    std::string s = "$Begin_ASN1_" + kind + "_TypeDef\n$" + kind + "_Id " + name +
                    "\n$PCO_Type PCO_Type\n$ASN1_TypeDefinition\nSEQUENCE {";
    // The comma goes in front of the second and later fields, so the last one has none after it.
    for (int i = 1; i <= params; i++) s += std::string(i > 1 ? ",\n" : "\n") + "  iNTEGER" + std::to_string(i) + "  INTEGER";
    return s + "\n}\n$End_ASN1_TypeDefinition\n$Comment /*  */\n$End_ASN1_" + kind + "_TypeDef\n";
}

// The number is the count of INTEGER parameters. Order and spelling must follow the model exactly,
// because the definitions are compared as one text.
const std::vector<std::pair<std::string, int>> kSignals = {
    {"hourButton", 0},    {"mintueButton", 0},   {"intensityButton", 0},    {"alarmOnButton", 0},
    {"setTimeButton", 0}, {"setAlarmButton", 0}, {"alarmTypeButton", 0},    {"snoozeButton", 0},
    {"showTime", 2},      {"showAlarm", 2},      {"showAlarmIntensity", 1}, {"showAlarmStatus", 1},
    {"showAlarmType", 1}, {"showAlarmOn", 2}};

std::string signalTypes(const std::string &kind)
{
    std::string s;
    for (const auto &[name, params] : kSignals) s += signalType(kind, name, params);
    return s;
}

std::string constraint(const std::string &kind, const std::string &name, const std::string &signal, const std::string &value)
{
    // name is the constraint and signal the type it refers to; they are the same for SetTime but
    // are written to separate fields.
    return "$Begin_ASN1_" + kind + "_Constraint\n$ConsId " + name + "\n$" + kind + "_Id " + signal +
           "\n$DerivPath\n$Comment /*  */\n$ASN1_ConsValue\n" + value + "\n$End_ASN1_ConsValue\n$Comment /*  */\n$End_ASN1_" +
           kind + "_Constraint\n";
}

std::string line(int n, const std::string &text, const std::string &cref, const std::string &verdict)
{
    // The blanks count: an empty reference leaves $Cref with nothing after it, while $VerdictId
    // keeps its blank even without a verdict. line(0, "START T_Global", "", "") thus gives "$Cref"
    // and "$VerdictId ".
    return "$BehaviourLine\n$LabelId\n$Line [" + std::to_string(n) + "] " + text + "\n$Cref" + (cref.empty() ? "" : " " + cref) +
           "\n$VerdictId " + verdict + "\n$Comment /*  */\n$End_BehaviourLine\n";
}

// T_Global shows up twice, as the timer and, through its duration, as the suite parameter
// PIX_T_Global. The declarations part stays open at the end, since the signal types still belong
// to it; suite() closes it.
const std::string kDeclarationsHead =
    "$DeclarationsPart\n$TS_TypeDefs\n$ASN1_TypeDefs\n$End_ASN1_TypeDefs\n$Begin_ASN1_TypeRefs\n$End_ASN1_TypeRefs\n"
    "$End_TS_TypeDefs\n$Begin_TS_ParDcls\n$TS_ParDcl\n$TS_ParId PIX_T_Global\n$TS_ParType INTEGER\n$PICS_PIXITref\n"
    "$Comment /* */\n$End_TS_ParDcl\n$Comment /*  */\n$End_TS_ParDcls\n$Begin_TS_ConstRefs\n$End_TS_ConstRefs\n"
    "$Begin_PCO_TypeDcls\n$PCO_TypeDcl\n$PCO_TypeId PCO_Type\n$PCO_Role LT\n$End_PCO_TypeDcl\n$Comment /*  */\n"
    "$End_PCO_TypeDcls\n$Begin_PCO_Dcls\n$PCO_Dcl\n$PCO_Id ch\n$PCO_TypeId PCO_Type\n$PCO_Role LT\n$End_PCO_Dcl\n"
    "$Comment /*  */\n$End_PCO_Dcls\n$Begin_TimerDcls\n$TimerDcl\n$TimerId T_Global\n$Duration PIX_T_Global\n$Unit s\n"
    "$Comment /*  */\n$End_TimerDcl\n$Comment /*  */\n$End_TimerDcls\n";

// Both defaults stand at level 0 as alternatives and fail the test, one on an unexpected receive
// and one on a timeout. The reference holds the name Suite1, so a suite compared with this text
// must be written under that name.
const std::string kDefaults =
    "$DefaultsLibrary\n$Begin_Default\n$DefaultId OtherwiseFail\n$DefaultRef Suite1/\n$Objective /*  */\n"
    "$BehaviourDescription\n$BehaviourLine\n$LabelId\n$Line [0] ch ?OTHERWISE\n$Cref\n$VerdictId FAIL\n"
    "$End_BehaviourLine\n$BehaviourLine\n$LabelId\n$Line [0] ?TIMEOUT\n$Cref\n$VerdictId FAIL\n$End_BehaviourLine\n"
    "$End_BehaviourDescription\n$Comment /*  */\n$End_Default\n$End_DefaultsLibrary\n";

std::string testCase(const std::string &behaviour, const std::string &defaults = "OtherwiseFail")
{
    // An empty defaults name leaves $DefaultsRef with its blank, as a total ordering case needs.
    return "$Begin_TestCase\n$TestCaseId SetTime\n$TestGroupRef \n$TestPurpose /*  */\n$Configuration \n$DefaultsRef " +
           defaults + "\n$Comment /*  */\n$BehaviourDescription\n" + behaviour +
           "$End_BehaviourDescription\n$Comment /*  */\n$End_TestCase\n";
}

// Each line is one level deeper than the one before, and the verdict stands on the last.
const std::string kBehaviour = line(0, "START T_Global", "", "") + line(1, "ch ! setTimeButton", "setTimeButton", "") +
                               line(2, "ch ? showTime CANCEL T_Global", "showTime", "PASS");

std::string suite(const std::string &aspSignals, const std::string &pduSignals, const std::string &aspCons,
                  const std::string &pduCons, const std::string &testCases)
{
    // An empty argument removes the entries but not the keywords around them, so a suite without
    // PDU signals still has its PDU sections.
    return "$Suite\n$SuiteId Suite1\n" + kDeclarationsHead + "$ASP_TypeDefs\n$ASN1_ASP_TypeDefs\n" + aspSignals +
           "$End_ASN1_ASP_TypeDefs\n$Begin_ASN1_ASP_TypeDefsByRef\n$End_ASN1_ASP_TypeDefsByRef\n$End_ASP_TypeDefs\n"
           "$PDU_TypeDefs\n$ASN1_PDU_TypeDefs\n" +
           pduSignals +
           "$End_ASN1_PDU_TypeDefs\n$Begin_ASN1_PDU_TypeDefsByRef\n$End_ASN1_PDU_TypeDefsByRef\n$End_PDU_TypeDefs\n"
           "$End_DeclarationsPart\n$ConstraintsPart\n$ASP_Constraints\n$ASN1_ASP_Constraints\n" +
           aspCons + "$End_ASN1_ASP_Constraints\n$End_ASP_Constraints\n$PDU_Constraints\n$ASN1_PDU_Constraints\n" + pduCons +
           "$End_ASN1_PDU_Constraints\n$End_PDU_Constraints\n$End_ConstraintsPart\n$DynamicPart\n$TestCases\n" + testCases +
           "$End_TestCases\n" + kDefaults + "$End_DynamicPart\n$End_Suite\n";
}

// A signal without parameters has the value "{  }" with two blanks.
const std::string kConstraints = constraint("ASP", "setTimeButton", "setTimeButton", "{  }") +
                                 constraint("ASP", "showTime", "showTime", "{ iNTEGER1 0, iNTEGER2 0 }");

}  // namespace

// It is called while tests run, when the constants above are already built.
std::string ttSetTimeSuite() { return suite(signalTypes("ASP"), "", kConstraints, "", testCase(kBehaviour)); }

namespace {

TEST(TestSuite, SetTimeIsWrittenWhole)
{
    ttSetTimeFiled();
    std::string mp;
    std::string out = tgOutput([&] { mp = ttSuiteText("Suite1"); });
    EXPECT_EQ(out, "\nTest steps are checked for consistency...\n\n... done.\n\n");
    // Whole texts are compared, so a changed blank or section order fails here; the balance check
    // then looks at the nesting on its own.
    EXPECT_EQ(mp, suite(signalTypes("ASP"), "", kConstraints, "", testCase(kBehaviour)));
    EXPECT_EQ(ttBalanceProblem(mp), "");
}

TEST(TestSuite, PduMappingMovesEverySignalAndConstraint)
{
    ttSetTimeFiled();
    xSetCasewrightChoice(xcwSignalMapping, 1);
    std::string mp;
    tgOutput([&] { mp = ttSuiteText("Suite1"); });
    std::string pduCons = constraint("PDU", "setTimeButton", "setTimeButton", "{  }") +
                          constraint("PDU", "showTime", "showTime", "{ iNTEGER1 0, iNTEGER2 0 }");
    // The ASP sections stay but are empty. The behaviour is unchanged, because its lines name
    // signals and constraints and not their kind.
    EXPECT_EQ(mp, suite("", signalTypes("PDU"), "", pduCons, testCase(kBehaviour)));
}

TEST(TestSuite, TypeListsSplitSignalsWithoutWarning)
{
    ttSetTimeFiled();
    // showTime fits both lists and must end up as a PDU. hourButton fits neither and stays an ASP.
    ttDefineConfiguration("ASP-TYPES \"showTime\" END PDU-TYPES \"show*\" END End");
    std::string mp, asp, pdu;
    std::string out = tgOutput([&] { mp = ttSuiteText("Suite1"); });
    // Six signals start with show and go to the PDU part, the other eight to the ASP part, both in
    // the order of kSignals.
    for (const auto &[name, params] : kSignals) (name.rfind("show", 0) == 0 ? pdu : asp) += signalType(name.rfind("show", 0) == 0 ? "PDU" : "ASP", name, params);
    EXPECT_EQ(mp, suite(asp, pdu, constraint("ASP", "setTimeButton", "setTimeButton", "{  }"),
                        constraint("PDU", "showTime", "showTime", "{ iNTEGER1 0, iNTEGER2 0 }"), testCase(kBehaviour)));
    EXPECT_EQ(out.find("Warning"), std::string::npos);
}

TEST(TestSuite, StripWarningsOnceEachAndDefinitionsKept)
{
    ttSetTimeFiled();
    // Stripping needs exactly one parameter. hourButton has none and showTime has two, so each
    // gets its own warning and keeps its definition.
    ttDefineConfiguration("STRIP-SIGNALS \"hourButton\", \"showTime\" END End");
    std::string mp;
    std::string out = tgOutput([&] { mp = ttSuiteText("Suite1"); });
    EXPECT_EQ(out,
              "\nWarning: Signal 'hourButton' shall be stripped but it does not contain any parameters.\n"
              "The signal definition is kept.\n"
              "\nWarning: Signal 'showTime' shall be stripped but it contains more than one parameter.\n"
              "The signal definition is kept.\n"
              "\nTest steps are checked for consistency...\n\n... done.\n\n");
    EXPECT_EQ(mp, suite(signalTypes("ASP"), "", kConstraints, "", testCase(kBehaviour)));
}

TEST(TestSuite, PlaceRulesMakeNestedGroups)
{
    ttSetTimeFiled();
    ttDefineConfiguration("PLACE \"Set*\" IN \"Clock\" / \"Time\" END End");
    std::string mp;
    tgOutput([&] { mp = ttSuiteText("Suite1"); });
    // Each name in the rule opens a group inside the one before, and the case carries the same
    // path as Clock/Time/. Both groups must close again before the test cases end.
    EXPECT_NE(mp.find("$TestCases\n$TestGroup\n$TestGroupId Clock\n$TestGroup\n$TestGroupId Time\n$Begin_TestCase\n"
                      "$TestCaseId SetTime\n$TestGroupRef Clock/Time/\n"),
              std::string::npos);
    EXPECT_NE(mp.find("$End_TestCase\n$End_TestGroup\n$End_TestGroup\n$End_TestCases\n"), std::string::npos);
    EXPECT_EQ(ttBalanceProblem(mp), "");
}

TEST(TestSuite, UnplacedTestCaseWarnsAndStaysAtTheRoot)
{
    ttSetTimeFiled();
    ttDefineConfiguration("PLACE \"X*\" IN \"G\" END End");
    std::string mp;
    std::string out = tgOutput([&] { mp = ttSuiteText("Suite1"); });
    // X* does not match SetTime. Once a rule exists, a case without a place is worth a warning,
    // but the suite is the same as with no rule.
    EXPECT_EQ(out.rfind("\nWarning: No test suite structure rule defined for test case 'SetTime'.\n", 0), 0u);
    EXPECT_EQ(mp, suite(signalTypes("ASP"), "", kConstraints, "", testCase(kBehaviour)));
}

TEST(TestSuite, TotalOrderingWritesOtherwiseLines)
{
    TestEvent *root = ttSetTimeFiled();
    std::vector<TestEvent *> stack{root};
    // Total ordering is marked on each event, so the whole tree is walked with a stack. A child
    // list may be null and otherwise ends with a null entry.
    while (!stack.empty()) {
        TestEvent *e = stack.back();
        stack.pop_back();
        e->mode = 1;
        for (int i = 0; e->children && e->children[i]; i++) stack.push_back(static_cast<TestEvent *>(e->children[i]));
    }
    std::string mp;
    tgOutput([&] { mp = ttSuiteText("Suite1"); });
    // This line differs from the result of line() in its blanks: $Cref is followed by one and the
    // comment holds one instead of two. It stands at level 2, as an alternative to the receive,
    // and takes the place of the defaults, whose reference is empty.
    std::string otherwise =
        "$BehaviourLine\n$LabelId\n$Line [2] ch ? OTHERWISE\n$Cref \n$VerdictId FAIL\n$Comment /* */\n$End_BehaviourLine\n";
    EXPECT_EQ(mp, suite(signalTypes("ASP"), "", kConstraints, "", testCase(kBehaviour + otherwise, "")));
}

TEST(TestSuite, VexelLeavesOutDeclarationsAndDefaults)
{
    ttSetTimeFiled();
    std::string standard, mp;
    tgOutput([&] { standard = ttSuiteText("Suite1"); });
    xSetCasewrightChoice(xcwCompatibility, 1);
    tgOutput([&] { mp = ttSuiteText("Suite1"); });
    // The constraints follow directly on the suite name, with no declarations between.
    EXPECT_EQ(mp.rfind("$Suite\n$SuiteId Suite1\n$ConstraintsPart\n", 0), 0u);
    EXPECT_NE(mp.find("$ASN1_ConsValue\n###\n{  }\n"), std::string::npos);
    // Values start after a ### line and each field name becomes #, so "{ iNTEGER1 0, iNTEGER2 0 }"
    // turns into "{ # 0, # 0 }".
    EXPECT_NE(mp.find("$ASN1_ConsValue\n###\n{ # 0, # 0 }\n"), std::string::npos);
    EXPECT_NE(mp.find("$End_TestCases\n$End_DynamicPart\n$End_Suite\n"), std::string::npos);
    EXPECT_EQ(ttBalanceProblem(mp), "");
}

}  // namespace

namespace {

// A constraint of one parameter that is the test suite parameter P.
void suiteParameterConstraint(const char *name, const char *type, const char *value, const char *reference)
{
    Constraint *c = xNewConstraint(name);
    // The first parameter, of kind 0, carries the signal name that comes out as $ASP_Id.
    xAddConstraintParam(c, xNewConstraintParam(0, name, 0, nullptr));
    ConstraintParam *p = xNewConstraintParam(4, "P", 0, type);
    // kept is written as the default value in the comment of the declaration, further as its
    // PICS/PIXIT reference.
    p->kept = xDupString(value);
    p->further = xDupString(reference);
    xAddConstraintParam(c, p);
    xAddNewConstraint(c);
}

TEST(TestSuiteParameters, NotUniqueNamesAreNumberedAndVexelWritesThemBare)
{
    ttStartModel();
    // Type and value decide which uses of P are the same. c1 and c3 agree in both and share P_1,
    // though their references differ, which brings the second warning; c2 becomes P_2 and c4
    // becomes P_3.
    suiteParameterConstraint("c1", "INTEGER", "1", "r");
    suiteParameterConstraint("c2", "BOOLEAN", "true", "r");
    suiteParameterConstraint("c3", "INTEGER", "1", "other");
    suiteParameterConstraint("c4", "Colour", "a*/b", "r");
    tgOutput([] { xCheckConstraintNames(0, 0); });
    std::string mp;
    std::string out = tgOutput([&] { mp = ttSuiteText("Suite1"); });
    EXPECT_EQ(out.find("\nWarning: Test suite parameter 'P' is not unique.\n"
                       "It is renamed to 'P_1', 'P_2', etc. in the test suite.\n"),
              0u);
    // The second search starts behind the first hit, so this proves that the warning comes once
    // for the three versions.
    EXPECT_EQ(out.find("is not unique.", 1 + out.find("is not unique.")), std::string::npos);
    EXPECT_NE(out.find("\nWarning: Test suite parameter 'P' is not unique with regard to the PICS/PIXIT reference "
                       "('r' and 'other').\nPICS/PIXIT reference 'r' is taken.\n"),
              std::string::npos);
    EXPECT_NE(mp.find("$Begin_TS_ParDcls\n"
                      "$TS_ParDcl\n$TS_ParId P_1\n$TS_ParType INTEGER\n$PICS_PIXITref r\n$Comment /* Default: 1 */\n"
                      "$End_TS_ParDcl\n"
                      "$TS_ParDcl\n$TS_ParId P_2\n$TS_ParType BOOLEAN\n$PICS_PIXITref r\n$Comment /* Default: true */\n"
                      "$End_TS_ParDcl\n"
                      "$TS_ParDcl\n$TS_ParId P_3\n$TS_ParType Colour\n$PICS_PIXITref r\n$Comment /* Default: a* /b */\n"
                      "$End_TS_ParDcl\n"),
              std::string::npos)
        << mp;
    // The constraint value must use the new name too. The field name comes from the type with its
    // first letter in lower case and a number, as in iNTEGER1 and bOOLEAN1.
    EXPECT_NE(mp.find("$ConsId c3\n$ASP_Id c3\n$DerivPath\n$Comment /*  */\n$ASN1_ConsValue\n{ iNTEGER1 P_1 }\n"),
              std::string::npos);
    EXPECT_NE(mp.find("{ bOOLEAN1 P_2 }\n"), std::string::npos);
    // Without a declarations part nothing is renamed, whatever an earlier suite wrote.
    xSetCasewrightChoice(xcwCompatibility, 1);
    // This second suite comes from the same constraints, so a name kept from the first would show
    // up as P_1 or P_2.
    tgOutput([&] { mp = ttSuiteText("Suite1"); });
    EXPECT_NE(mp.find("$ConsId c2\n$ASP_Id c2\n$DerivPath\n$Comment /*  */\n$ASN1_ConsValue\n###\n{ # P }\n"),
              std::string::npos);
    EXPECT_EQ(mp.find("# P_"), std::string::npos);
}

}  // namespace
