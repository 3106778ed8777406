// Test values of the predefined sorts and the signal definitions computed
// from them, on a fixture environment: one channel whose signals each carry
// parameters of chosen sorts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "explore/options.h"
#include "explore/testvalues.h"
#include "explore/values.h"
#include "kernel/deferred.h"
#include "kernel/predefined.h"
#include "kernel/runtime.h"
#include "kernel/sorts.h"
#include "kernel/writer.h"
#include <functional>
#include "monitor/extract.h"
#include "monitor/output.h"
#include "monitor/sigcommands.h"
#include "succ_fixture.h"
#include "tests/support/fx_signal.h"

namespace {

// Puts one fixture channel in place of the environment's routes for as long as the object lives.
// The signals are held by pointer, so their nodes keep their addresses when the vector grows;
// signalSet and the tests point at them.
struct Env {
    std::vector<std::unique_ptr<FxSignal>> signals;
    std::vector<IdNode *> signalSet;
    xChannelIdNode channel{};
    IdNode *routes[2] = {nullptr, nullptr};
    IdNode **savedRoutes = nullptr;

    FxSignal *add(const char *name, std::vector<xSortIdNode *> sorts)
    {
        auto s = std::make_unique<FxSignal>(name, sorts);
        signals.push_back(std::move(s));
        return signals.back().get();
    }

    // The environment sends exactly these signals from now on.
    void install()
    {
        // Both the signal set and the routes end with a null entry. A signal added after install()
        // is not in the set, so call this once, after the last add().
        signalSet.clear();
        for (auto &s : signals) signalSet.push_back(&s->node);
        signalSet.push_back(nullptr);
        channel.kind = xChannelEC;
        channel.name = "fx";
        channel.signalSet = signalSet.data();
        routes[0] = &channel;
        savedRoutes = xEnvProcessNode->toRoutes;
        xEnvProcessNode->toRoutes = routes;
        // Values left in the symbol table by an earlier test would otherwise show up in the
        // listings and the definitions.
        xClearAllTestValues(&SymbolTableRoot);
    }
    // The routes and the channel are members and die here, so the environment node must get its
    // own routes back first. savedRoutes is still null if install() never ran.
    ~Env()
    {
        if (savedRoutes) xEnvProcessNode->toRoutes = savedRoutes;
    }
};

// Runs body with output captured and returns the text as a string of its own, which a later reset
// of ResultBuffer cannot change. Whatever the buffer held before is dropped.
std::string output(const std::function<void()> &body)
{
    xResetResult();
    xCaptureOutputOn();
    body();
    xCaptureOutputOff();
    return ResultBuffer;
}

// One text for each definition in list order, its parameter values joined by commas. A definition
// without parameters gives an empty text, and a signal without definitions gives an empty vector.
std::vector<std::string> definitionTexts(FxSignal *s)
{
    std::vector<std::string> texts;
    for (int i = 0; s->node.signalDefs && s->node.signalDefs[i]; i++) {
        std::string t;
        for (auto &p : s->params) {
            if (!t.empty()) t += ", ";
            t += xValueToText(xDataAt(s->node.signalDefs[i], p->offset), p->typeNode);
        }
        texts.push_back(t);
    }
    return texts;
}

// A given node takes precedence and s is then not touched, so the extraction test can pass null
// for s with a signal of the real model.
int definitions(FxSignal *s, xSignalIdNode *node = nullptr)
{
    return xListLength(reinterpret_cast<PtrList>((node ? node : &s->node)->signalDefs));
}

}  // namespace

TEST(TestValues, PredefinedSortsInPackageOrder)
{
    sgStart();
    Env env;
    std::vector<xSortIdNode *> sorts = {
        &xBooleanSortNode, &xBitSortNode, &xBit_stringSortNode, &xCharacterSortNode, &xCharstringSortNode,
        &xDurationSortNode, &xIA5StringSortNode, &xIntegerSortNode, &xNaturalSortNode, &xNullSortNode,
        &xNumericStringSortNode, &xObject_identifierSortNode, &xOctetSortNode, &xOctet_stringSortNode,
        &xPidSortNode, &xPrintableStringSortNode, &xRealSortNode, &xTimeSortNode, &xVisibleStringSortNode};
    std::vector<FxSignal *> one;
    for (xSortIdNode *sort : sorts) one.push_back(env.add(sort->name, {sort}));
    env.install();
    std::string warnings = output([] { xAddDefaultTestValues(); });
    EXPECT_EQ(warnings, "\nUnable to generate test values for sort: null.\n"
                        "\nUse command 'define-test-value' to define test values.\n");
    EXPECT_EQ(output([] { xListTestValues(&SymbolTableRoot); }),
              "\nSort boolean:\ntrue\nfalse\n\nSort bit:\n1\n0\n\nSort bit_string:\n'01'B\n\nSort character:\n'a'\n"
              "\nSort charstring:\n'test'\n\nSort duration:\n0.0000\n\nSort integer:\n0\n-55\n55\n"
              "\nSort octet:\n00\nFF\n\nSort octet_string:\n'00FF'H\n\nSort pid:\nenv\n"
              "\nSort real:\n0.0000\n-55.0000\n55.0000\n\nSort time:\n0.0000\n");

    // Drops what was deferred so far, so that the warnings read further down come from computing
    // the definitions alone.
    xFreeDeferredWarnings();
    xClearAllSignalDefinitions(0);
    xUpdateAllSignalDefinitions();
    std::vector<std::string> got;
    for (size_t i = 0; i < sorts.size(); i++) got.push_back(std::to_string(definitions(one[i])));
    // The zeros are null, NumericString and object_identifier. Natural and IA5String have no entry
    // in the listing above, yet their signals get definitions: natural has 0 and 55, integer's
    // values without -55, and IA5String has charstring's 'test'.
    EXPECT_EQ(got, (std::vector<std::string>{"2", "2", "1", "1", "1", "1", "1", "3", "2", "0", "0", "0", "2", "1",
                                              "1", "1", "3", "1", "1"}));
    EXPECT_EQ(definitionTexts(one[8]), (std::vector<std::string>{"0", "55"}));
    EXPECT_EQ(definitionTexts(one[6]), (std::vector<std::string>{"'test'"}));
    std::string pending = output([] { xPrintDeferredWarnings(); });
    EXPECT_NE(pending.find("Unable to compute test values for sort: NumericString."), std::string::npos);
    EXPECT_NE(pending.find("Unable to compute test values for sort: object_identifier."), std::string::npos);
    // The sort null was already reported when the defaults were added and must not be reported a
    // second time.
    EXPECT_EQ(pending.find("null"), std::string::npos) << pending;

    xResetResult();
    xSaveTestValues(nullptr, 1);
    std::string saved = output([] { xSaveTestValues(nullptr, 1); });
    // Searching backwards from position 0 can match only at the start, so this tests the beginning
    // of the saved text and leaves the rest open.
    EXPECT_EQ(saved.rfind("clear-test-values boolean -\ndefine-test-value boolean true\n", 0), 0u) << saved;
}

TEST(TestValues, CombinationsLastParameterFastest)
{
    sgStart();
    Env env;
    FxSignal *bi = env.add("bi", {&xBooleanSortNode, &xIntegerSortNode});
    FxSignal *none = env.add("none", {});
    FxSignal *three = env.add("three", {&xIntegerSortNode, &xIntegerSortNode, &xIntegerSortNode});
    env.install();
    output([] { xAddDefaultTestValues(); });
    xClearAllSignalDefinitions(0);
    // The signal with three integers has 3 * 3 * 3 = 27 combinations, of which 10 are drawn at
    // random. The same seed before each update must give the same ten in the same order.
    xSeedRandom(1);
    xUpdateAllSignalDefinitions();
    EXPECT_EQ(definitionTexts(bi), (std::vector<std::string>{"true, 0", "true, -55", "true, 55", "false, 0",
                                                              "false, -55", "false, 55"}));
    // A signal without parameters still has one combination, the empty one.
    EXPECT_EQ(definitions(none), 1);
    EXPECT_EQ(definitions(three), 10);   // 27 combinations, 10 drawn
    std::vector<std::string> first = definitionTexts(three);
    xClearAllSignalDefinitions(0);
    xSeedRandom(1);
    xUpdateAllSignalDefinitions();
    EXPECT_EQ(definitionTexts(three), first);
    for (SignalRecord **d = bi->node.signalDefs; d && *d; d++) EXPECT_EQ((*d)->sender, xEnvPId);
}

TEST(TestValues, RangesIncludingTheWidest)
{
    sgStart();
    // Copies, so that the ranges and values set below leave the integer sort itself alone.
    xSortIdNode small = xIntegerSortNode, wide = xIntegerSortNode;
    for (xSortIdNode *s : {&small, &wide}) {
        // The copied links and value list still belong to the integer sort. They are cut so that
        // neither filling nor clearing a copy reaches the original's values or neighbours.
        s->parent = nullptr;
        s->first = s->suc = nullptr;
        s->sortClass = xInherits_Sort;
        s->parentSort = &xIntegerSortNode;
        s->testValues = nullptr;
        s->testFunc = nullptr;
    }
    small.name = "small";
    small.rangeLow = 1;
    small.rangeHigh = 3;
    wide.name = "wide";
    // This range holds 2^32 values, a count that does not fit in 32 bits. Only its two ends become
    // test values, while 1 to 3 is listed in full.
    wide.rangeLow = INT32_MIN;
    wide.rangeHigh = INT32_MAX;
    xAddDefaultSortValues(&small);
    xAddDefaultSortValues(&wide);
    auto texts = [](xSortIdNode *s) {
        std::vector<std::string> t;
        for (int i = 0; s->testValues && static_cast<PtrList>(s->testValues)[i]; i++)
            t.push_back(xValueToText(static_cast<PtrList>(s->testValues)[i], &xIntegerSortNode));
        return t;
    };
    EXPECT_EQ(texts(&small), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(texts(&wide), (std::vector<std::string>{"-2147483648", "2147483647"}));
    xClearTestValues(&small);
    xClearTestValues(&wide);
}

TEST(TestValues, ExtractionTakesOnlyEnvironmentOutputsOnce)
{
    sgStart();
    xSignalIdNode *hour = sgButtons()[0];
    // Starts from no definitions, so the counts below are those made by the extraction.
    xClearSignalDefinitions(hour);
    {
        FILE *f = fopen("w.mpr", "w");
        // An output sent by an instance instead of the environment, which must define nothing,
        // followed by a line of 60000 characters for the reader to get through.
        fprintf(f, "Watch_1 : out hourButton,1 to Buttons_1;\n%s;\n", std::string(60000, 'x').c_str());
        fclose(f);
        f = fopen("e.mpr", "w");
        // The output inside the comment must be skipped. The real one is split over two lines and
        // must still be recognised.
        fprintf(f, "/* env_0 : out hourButton,7 to Buttons_1; */ env_0 : out hourButton,1\nto Buttons_1;\n");
        fclose(f);
    }
    EXPECT_EQ(output([] { xExtractSignalDefinitions({"w.mpr"}); }),
              "Extracting new signal definitions from file 'w.mpr'.\n");
    EXPECT_EQ(definitions(nullptr, hour), 0);
    // The second reading of e.mpr prints its heading but defines nothing, since the same signal is
    // already there; the count stays at 1.
    EXPECT_EQ(output([] { xExtractSignalDefinitions({"e.mpr", "e.mpr", "missing.mpr"}); }),
              "Extracting new signal definitions from file 'e.mpr'.\nDefine-Signal hourButton ()\n"
              "Extracting new signal definitions from file 'e.mpr'.\n"
              "Error reading MSC file 'missing.mpr'.\n");
    EXPECT_EQ(definitions(nullptr, hour), 1);
    EXPECT_EQ(hour->signalDefs[0]->sender, xEnvPId);
}

namespace {

struct BI {
    int32_t b;
    int32_t i;
};

// The offsets 0 and 4 must match the layout of BI, because the test reads the computed values
// through that struct.
const xStructComponent kBIComponents[] = {{&xBooleanTypeInfo, "b", 0, nullptr},
                                          {&xIntegerTypeInfo, "i", 4, nullptr}};
// xBitFieldOffset stands where a byte offset would be and marks the component as a bit field.
const xStructComponent kBitComponents[] = {{&xBooleanTypeInfo, "b", 0, nullptr},
                                           {&xIntegerTypeInfo, "flags", xBitFieldOffset, nullptr}};

// node.typeInfo points at structInfo or arrayInfo in the same object, so a filled Composite must
// not be copied or moved: the copy would point into the old one.
struct Composite {
    xSortIdNode node{};
    xStructTypeInfo structInfo{};
    xArrayTypeInfo arrayInfo{};
};

// Describes a struct of exactly two components with the size of BI; the components array is kept
// by pointer and has to outlive c.
void makeStruct(Composite &c, const char *name, const xStructComponent *components)
{
    c.node.kind = xSortEC;
    c.node.name = name;
    c.node.sortClass = xStruct_Sort;
    c.node.sortSize = sizeof(BI);
    c.structInfo.typeClass = xStruct_Type;
    c.structInfo.sortSize = sizeof(BI);
    c.structInfo.name = name;
    c.structInfo.sortNode = &c.node;
    c.structInfo.components = components;
    c.structInfo.noOfComponents = 2;
    c.node.typeInfo = &c.structInfo;
}

int count(PtrList list) { return xListLength(list); }

}  // namespace

TEST(TestValues, StructsAndArraysCombineTheirParts)
{
    sgStart();
    output([] {
        xAddDefaultSortValues(&xBooleanSortNode);
        xAddDefaultSortValues(&xIntegerSortNode);
    });
    Composite bi;
    makeStruct(bi, "BI", kBIComponents);
    PtrList values = xComputeStructTestValues(&bi.node);
    // Two Booleans times three integers, the last component changing fastest: index 1 is true with
    // -55 and index 5 is false with 55.
    ASSERT_EQ(count(values), 6);
    auto *last = static_cast<BI *>(values[5]);
    EXPECT_EQ(last->b, 0);
    EXPECT_EQ(last->i, 55);
    EXPECT_EQ(static_cast<BI *>(values[1])->i, -55);
    // The computed list belongs to the caller and is freed with the sort it was computed for.
    xFreeTestValueList(&values, &bi.node);

    // An array of two Booleans (indexed by Boolean): every combination.
    Composite arr;
    arr.node.kind = xSortEC;
    arr.node.name = "BB";
    arr.node.sortClass = xArray_Sort;
    arr.node.sortSize = 8;
    arr.arrayInfo.typeClass = xArray_Type;
    arr.arrayInfo.sortSize = 8;
    arr.arrayInfo.sortNode = &arr.node;
    arr.arrayInfo.elementType = &xBooleanTypeInfo;
    arr.arrayInfo.indexType = &xBooleanTypeInfo;
    arr.arrayInfo.length = 2;
    arr.node.typeInfo = &arr.arrayInfo;
    values = xComputeArrayTestValues(&arr.node);
    // Two elements of two values each give 2 * 2 = 4. At index 1 the first element is still true
    // and the second already false, so the last element changes fastest here too.
    ASSERT_EQ(count(values), 4);
    EXPECT_EQ(static_cast<int32_t *>(values[1])[0], 1);
    EXPECT_EQ(static_cast<int32_t *>(values[1])[1], 0);
    xFreeTestValueList(&values, &arr.node);

    // A bit field stops the struct, with one warning however often asked.
    Composite bits;
    makeStruct(bits, "Flags", kBitComponents);
    xFreeDeferredWarnings();
    EXPECT_EQ(xComputeTestValues(&bits.node), nullptr);
    EXPECT_EQ(xComputeTestValues(&bits.node), nullptr);
    EXPECT_EQ(output([] { xPrintDeferredWarnings(); }),
              "Unable to compute test values for struct Flags field flags since bitfield.\n");
}

TEST(TestValues, ClearingOneValueKeepsTheOthers)
{
    sgStart();
    output([] { xAddDefaultSortValues(&xIntegerSortNode); });
    // The defaults are not modified: nothing to save.
    EXPECT_EQ(output([] { xSaveTestValues(nullptr, 0); }), "");
    // Hands the command its arguments as if typed, and returns its result and its output in one
    // text, such as "1 Cleared ...". The buffer is static because the two scan pointers still
    // point into it after the return.
    auto clear = [](const char *line) {
        static char buffer[200];
        snprintf(buffer, sizeof buffer, "%s\n", line);
        xLineBuffer = xScanPointer = buffer;
        int result = -1;
        std::string out = output([&] { result = xClearTestValue(); });
        return std::to_string(result) + " " + out;
    };
    EXPECT_EQ(clear("integer -55"), "1 Cleared test value for integer: -55\n");
    EXPECT_EQ(clear("integer 7"), "0 Value not defined for sort. No test value cleared.\n");
    std::vector<std::string> left;
    for (PtrList v = static_cast<PtrList>(xIntegerSortNode.testValues); v && *v; v++)
        left.push_back(xValueToText(*v, &xIntegerSortNode));
    EXPECT_EQ(left, (std::vector<std::string>{"0", "55"}));
    // Taking out one value also sets this flag; the save below now writes the sort, although the
    // same call wrote nothing for the defaults.
    EXPECT_EQ(xReleaseOwnValues, 1);
    // The clear line comes first, so replaying the text leaves 0 and 55 only and does not bring
    // -55 back from the defaults.
    EXPECT_EQ(output([] { xSaveTestValues(nullptr, 0); }),
              "clear-test-values integer -\ndefine-test-value integer 0\ndefine-test-value integer 55\n");
    // A dash in place of a value clears the whole list, and the sort is left with a null pointer
    // instead of an empty list.
    EXPECT_EQ(clear("integer -"), "1 Test values for integer cleared\n");
    EXPECT_EQ(xIntegerSortNode.testValues, nullptr);
}

TEST(TestValues, ListingShowsParametersAndKeepsCapturedOutput)
{
    sgStart();
    Env env;
    env.add("bi", {&xBooleanSortNode, &xIntegerSortNode});
    env.add("none", {});
    env.install();
    output([] { xAddDefaultTestValues(); });
    xClearAllSignalDefinitions(0);
    xUpdateAllSignalDefinitions();
    // A remote request's output collects in the ResultBuffer: the listing
    // adds to it.
    xResetResult();
    // Capture is switched by hand, since output() offers no check that text already in the buffer
    // survives the listing: "before" must still head the result.
    xCaptureOutputOn();
    xAppendToResult("before\n");
    xListSignalDefinitions();
    xCaptureOutputOff();
    // The values follow in parentheses without a space after the comma, and a signal without
    // parameters is listed by its bare name.
    EXPECT_EQ(std::string(ResultBuffer), "before\nbi(true,0)\nbi(true,-55)\nbi(true,55)\nbi(false,0)\n"
                                         "bi(false,-55)\nbi(false,55)\nnone\n");
}
