/*
 * Runs xEqValue over a table of value pairs and checks the answer, the printed text and the state
 * left behind. A case's build function fills two zeroed buffers, the runner sets the global
 * switches for PIds and struct defaults from the case, and the pair is then compared in both
 * directions. The switches are put back at the end so that later tests start from the usual
 * setting.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "explore/values.h"
#include "kernel/alloc.h"
#include "kernel/pid.h"
#include "kernel/writer.h"
#include "tests/explore/deepval_sorts.h"
#include "tests/explore/refcheck_world.h"

namespace {

struct EqCase {
    const char *name;
    xSortIdNode *sort;
    // Lays out one value of the case's sort in each buffer; whatever it leaves untouched stays
    // zero, which serves as a null pointer or an empty list.
    std::function<void(void *a, void *b)> build;
    int ignorePIds;
    int defaults;   // xStructDefaultComponents
    int equal;
    // The text printed by a single comparison, not by the two that the runner makes.
    const char *output;
};

// The flag is set apart from the text, so a case can hold a text that is marked absent.
void opt(void *v, int32_t a, const char *b, int32_t present)
{
    auto *o = static_cast<dv::Opt *>(v);
    o->a = a;
    o->b = b ? dv::text(b) : nullptr;
    o->bPresent = present;
}

// Appends without looking for an entry of the same index. The head must start zeroed, as a null
// last is taken for an empty list.
void entry(void *g, int32_t index, int32_t value)
{
    auto *head = &static_cast<dv::GArr *>(g)->head;
    auto *e = static_cast<dv::GElem *>(xAllocBlock(sizeof(dv::GElem)));
    e->index = index;
    e->value = value;
    auto *link = reinterpret_cast<xListElement *>(e);
    if (head->last)
        head->last->next = link;
    else
        head->first = link;
    head->last = link;
}

// Builds a chain of two nodes on each side: xa and xb are in the nodes pointed to directly, deepA
// and deepB one pointer further on.
void refs(void *a, void *b, int32_t xa, int32_t xb, int32_t deepA, int32_t deepB)
{
    *static_cast<dv::Node **>(a) = rw::newNode(xa, rw::newNode(deepA));
    *static_cast<dv::Node **>(b) = rw::newNode(xb, rw::newNode(deepB));
}

// The numbers after each build function are ignorePIds, defaults and equal. For example, 0, 1, 1
// compares PIds, turns struct defaults on and expects equality.
const EqCase kCases[] = {
    {"OptionalAbsentInFirstIsNotCompared", &dv::OptSort,
     [](void *a, void *b) { opt(a, 1, "x", 0), opt(b, 1, "y", 0); }, 0, 0, 1, ""},
    {"DifferingPresentFlagDiffers", &dv::OptSort,
     [](void *a, void *b) { opt(a, 1, "x", 0), opt(b, 1, "x", 1); }, 0, 0, 0, ""},
    {"PresentOptionalIsCompared", &dv::OptSort,
     [](void *a, void *b) { opt(a, 1, "x", 1), opt(b, 1, "y", 1); }, 0, 0, 0, ""},
    {"AbsentEqualsItsDefaultWhenDefaultsArePrinted", &dv::OptSort,
     [](void *a, void *b) { opt(a, 1, nullptr, 0), opt(b, 1, "d", 1); }, 0, 1, 1, ""},
    {"AbsentDiffersFromAnotherValueWhenDefaultsArePrinted", &dv::OptSort,
     [](void *a, void *b) { opt(a, 1, nullptr, 0), opt(b, 1, "e", 1); }, 0, 1, 0, ""},
    {"GArrayEntryEqualToTheDefaultCountsAsAbsent", &dv::GArrSort,
     [](void *a, void *b) {
         // The first value holds 3:5 and 1:7, the second only 1:7. Index 3 reads as the default 5
         // there and matches, and index 1 is found although it stands at another place in the
         // list.
         static_cast<dv::GArr *>(a)->def = static_cast<dv::GArr *>(b)->def = 5;
         entry(a, 3, 5);
         entry(b, 1, 7);
         entry(a, 1, 7);
     },
     0, 0, 1, ""},
    {"GArrayEntryAgainstADifferentDefault", &dv::GArrSort,
     [](void *a, void *b) {
         // The first list is empty, so the difference, default 5 against 6, shows only if the
         // second value's entries are looked at too.
         static_cast<dv::GArr *>(a)->def = static_cast<dv::GArr *>(b)->def = 5;
         entry(b, 3, 6);
     },
     0, 0, 0, ""},
    {"PIdsIgnoredInsideAStruct", &dv::PIdRecSort,
     [](void *a, void *b) {
         *static_cast<dv::PIdRec *>(a) = {1, dv::text("n")};
         *static_cast<dv::PIdRec *>(b) = {2, dv::text("n")};
     },
     1, 0, 1, ""},
    {"PIdsComparedInsideAStruct", &dv::PIdRecSort,
     [](void *a, void *b) {
         *static_cast<dv::PIdRec *>(a) = {1, dv::text("n")};
         *static_cast<dv::PIdRec *>(b) = {2, dv::text("n")};
     },
     0, 0, 0, ""},
    {"OnlyOneLevelOfPointersIsFollowed", &dv::RefNodeSort,
     [](void *a, void *b) { refs(a, b, 1, 1, 2, 3); }, 0, 0, 1, ""},
    {"ValuesBehindThePointersDiffer", &dv::RefNodeSort,
     [](void *a, void *b) { refs(a, b, 1, 4, 2, 2); }, 0, 0, 0, ""},
    {"NullAgainstAnArea", &dv::RefNodeSort,
     [](void *a, void *) { *static_cast<dv::Node **>(a) = rw::newNode(1); }, 0, 0, 0, ""},
    {"UnknownIndexSortCountsAsEqual", &dv::IntArrSort,
     [](void *a, void *b) {
         // The texts differ on purpose: the answer 1 shows that no element was compared.
         static_cast<char **>(a)[0] = dv::text("a");
         static_cast<char **>(b)[0] = dv::text("b");
     },
     0, 0, 1, "\nINTERNAL ERROR: Unknown index type in xEqValue Integer\n"},
    {"BooleanIndexComparesBothElements", &dv::BoolArrSort,
     [](void *a, void *b) {
         // Element 0 is null on both sides, so the difference is found only if the Boolean index
         // yields two elements.
         static_cast<char **>(a)[1] = dv::text("a");
         static_cast<char **>(b)[1] = dv::text("b");
     },
     0, 0, 0, ""},
};

class DeepEquality : public testing::TestWithParam<EqCase> {};

}  // namespace

TEST_P(DeepEquality, Case)
{
    const EqCase &c = GetParam();
    dv::init();
    alignas(16) unsigned char a[64] = {}, b[64] = {};
    c.build(a, b);
    if (c.ignorePIds)
        xDisablePIdCompare();
    else
        xEnablePIdCompare();
    xSetStructDefaultComponents(c.defaults);
    testing::internal::CaptureStdout();
    int equal = xEqValue(a, b, c.sort);
    // Swapped, since an entry or optional field held by one side only must give the same answer
    // from either side.
    int reverse = xEqValue(b, a, c.sort);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(equal, c.equal);
    EXPECT_EQ(reverse, c.equal);
    EXPECT_EQ(out, c.output[0] ? std::string(c.output) + c.output : "");
    EXPECT_EQ(xInsidePointerCompare, 0);
    // The checks above are EXPECTs, which do not leave the function, so these resets run after a
    // failed case as well.
    xEnablePIdCompare();
    xSetStructDefaultComponents(0);
}

// The case name becomes part of the test's name, so it must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Table, DeepEquality, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<EqCase> &info) { return std::string(info.param.name); });
