/*
 * Compares the state words written for values of set, bag, array and charstring types. A
 * hand-built type goes into a signal parameter, the value goes into a signal in the input port of
 * a private state copy, and the words of that copy are returned for comparison. The tests call
 * fxBuild first, because the copy is made from xCurrentSystemState and its instance 2. Values keep
 * belonging to the test, so one value can be written several times.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "explore/serial.h"
#include "explore/state.h"
#include "kernel/alloc.h"
#include "kernel/predefined.h"
#include "kernel/sorts.h"
#include "tests/support/fx_fixture.h"

namespace {

// The link has to stay the first field: listOf casts the element to xListElement and chains it
// through next.
struct IntElem {
    xListElement *next;
    int32_t value;
};
struct BagElem {
    xListElement *next;
    int32_t count;
    int32_t value;
};
// One explicit array entry. intGArray finds index and value through their offsets, so the fields
// behind the link may move as long as the descriptor is built with offsetof.
struct GElem {
    xListElement *next;
    int32_t index;
    int32_t value;
};
// The default for indexes without an entry lies behind the list head, and its offset is the last
// item of intGArray.
struct GArr {
    xGArrayValue head;
    int32_t def;
};

constexpr int32_t kDyn = xFreeFlag | xEqualFlag | xAssignFlag;
xListTypeInfo intSet = {{xGPowerSet_Type, kDyn, sizeof(xListValue), nullptr, "IntSet", nullptr, nullptr},
                        &xIntegerTypeInfo, sizeof(IntElem), offsetof(IntElem, value)};
xListTypeInfo intBag = {{xBag_Type, kDyn, sizeof(xListValue), nullptr, "IntBag", nullptr, nullptr},
                        &xIntegerTypeInfo, sizeof(BagElem), offsetof(BagElem, value)};
xGArrayTypeInfo intGArray = {{xGArray_Type, kDyn, sizeof(GArr), nullptr, "IntGArray", nullptr, nullptr},
                             &xIntegerTypeInfo, &xIntegerTypeInfo, sizeof(GElem), offsetof(GElem, index),
                             offsetof(GElem, value), offsetof(GArr, def)};

// A signal with one parameter of the given type, in Q:1's port of a private
// state; the words of that state.
struct Carrier {
    xSortIdNode sort{};
    xSignalIdNode signal{};
    xVarIdNode param{};
};

// Builds a sort, a signal and its one parameter as linked nodes, and enters the parameter with
// xInsertIdNode once its links are filled in.
Carrier *carrier(SortTypeInfo *type, int32_t size)
{
    // Kept for the whole test: the state refers to the nodes until it ends.
    static auto *kept = new std::vector<std::unique_ptr<Carrier>>();
    // Each Carrier has its own heap block, so the pointer returned here stays valid when a later
    // call makes the vector grow.
    auto *c = kept->emplace_back(std::make_unique<Carrier>()).get();
    c->sort.kind = xSortEC;
    c->sort.name = type->name;
    c->sort.sortSize = size;
    c->sort.sortClass = 10;
    c->sort.typeInfo = type;
    c->sort.hasDynamicData = 1;
    c->signal.kind = xSignalEC;
    c->signal.name = "c";
    // The value lies directly behind the signal header: the size is header plus value, and
    // param.offset below is the header size. wordsWith copies the value to that same place.
    c->signal.varSize = xSignalHeaderSize + size;
    c->signal.hasDynamicData = 1;
    c->param.kind = xSignalParEC;
    c->param.name = " ";
    c->param.parent = &c->signal;
    c->param.typeNode = &c->sort;
    c->param.offset = xSignalHeaderSize;
    xInsertIdNode(&c->param);
    return c;
}

// Copies the value byte by byte, so pointers inside it are shared between the signal and the
// caller until they are wiped below.
std::vector<uint32_t> wordsWith(Carrier *c, const void *value, int32_t size)
{
    // Naming instance 2 gives the copy its own record there, so the insertion into the port does
    // not reach the current state.
    SystemState *s = xCopySystemState(xCurrentSystemState, 2, -1, -1);
    SignalRecord *sig = xGetSignal(&c->signal, 2, 1);
    memcpy(xDataAt(sig, xSignalHeaderSize), value, (size_t)size);
    xInsertInInputPort(s->instances[2], sig);
    xSerializeSystemState(s);
    // The words are copied out of xStateBuffer because the next serialization writes into the same
    // buffer.
    std::vector<uint32_t> w(reinterpret_cast<uint32_t *>(xStateBuffer), reinterpret_cast<uint32_t *>(xStateBufferPos));
    memset(xDataAt(sig, xSignalHeaderSize), 0, (size_t)size);  // the value stays the test's
    xFreeSystemState(s);
    return w;
}

// Builds a list in the order given. Counts matter for bags alone: left out, each element counts
// once; given, there must be one for each value. listOf({1, 2}, true, {2, 1}) holds the value 1
// twice and the value 2 once.
xListValue listOf(std::vector<int32_t> values, bool bag, std::vector<int32_t> counts = {})
{
    xListValue v{};
    xListElement **tail = &v.first;
    for (size_t i = 0; i < values.size(); i++) {
        xListElement *e;
        if (bag) {
            auto *b = static_cast<BagElem *>(xAllocBlock(sizeof(BagElem)));
            b->count = counts.empty() ? 1 : counts[i];
            b->value = values[i];
            e = reinterpret_cast<xListElement *>(b);
        } else {
            auto *n = static_cast<IntElem *>(xAllocBlock(sizeof(IntElem)));
            n->value = values[i];
            e = reinterpret_cast<xListElement *>(n);
        }
        *tail = e;
        v.last = e;
        // tail is the place where the next element gets linked: v.first at the start, then the
        // next field of the latest element. The last next is not written here, so the end of the
        // list relies on xAllocBlock returning zeroed memory.
        tail = &e->next;
    }
    v.length = (int32_t)values.size();
    v.isAssigned = 1;
    return v;
}

}  // namespace

TEST(StateSerialValues, PowersetAndBagOrderDoesNotMatter)
{
    fxBuild();
    Carrier *set = carrier(&intSet, sizeof(xListValue));
    xListValue a = listOf({1, 2, 3}, false), b = listOf({3, 1, 2}, false), c = listOf({1, 2, 4}, false);
    EXPECT_EQ(wordsWith(set, &a, sizeof a), wordsWith(set, &b, sizeof b));
    EXPECT_NE(wordsWith(set, &a, sizeof a), wordsWith(set, &c, sizeof c));

    Carrier *bag = carrier(&intBag, sizeof(xListValue));
    // Both bags hold 1 twice and 2 once, entered in opposite order. The bag ab below has the same
    // values but a single 1, so counts must show in the words.
    xListValue aab = listOf({1, 2}, true, {2, 1}), baa = listOf({2, 1}, true, {1, 2});
    xListValue ab = listOf({1, 2}, true, {1, 1});
    EXPECT_EQ(wordsWith(bag, &aab, sizeof aab), wordsWith(bag, &baa, sizeof baa));
    EXPECT_NE(wordsWith(bag, &aab, sizeof aab), wordsWith(bag, &ab, sizeof ab));
}

TEST(StateSerialValues, GArrayEntriesEqualToTheDefaultWriteNothing)
{
    fxBuild();
    Carrier *g = carrier(&intGArray, sizeof(GArr));
    GArr empty{};
    empty.def = 7;
    GArr same = empty;
    auto *e = static_cast<GElem *>(xAllocBlock(sizeof(GElem)));
    e->index = 4;
    e->value = 7;
    // One entry, 4 -> 7, with a default of 7: it says nothing that the empty array does not, so
    // the words must match. Once the entry is 8, they must differ.
    same.head.first = same.head.last = reinterpret_cast<xListElement *>(e);
    EXPECT_EQ(wordsWith(g, &empty, sizeof empty), wordsWith(g, &same, sizeof same));
    e->value = 8;
    EXPECT_NE(wordsWith(g, &empty, sizeof empty), wordsWith(g, &same, sizeof same));
}

TEST(StateSerialValues, CharstringsArePaddedToWholeWords)
{
    fxBuild();
    Carrier *text = carrier(&xCharstringTypeInfo, sizeof(char *));
    size_t base = 0;
    const char *texts[] = {nullptr, "V", "Va", "Vab", "Vabc", "Vabcd", "Vabcde"};
    // len counts the characters after the leading V, and -1 selects the null text at index 0.
    for (int len = -1; len <= 5; len++) {
        char *value = nullptr;
        if (texts[len + 1]) {
            value = static_cast<char *>(xAllocBlock((uint32_t)strlen(texts[len + 1]) + 1));
            strcpy(value, texts[len + 1]);
        }
        std::vector<uint32_t> w = wordsWith(text, &value, sizeof value);
        if (len == -1) base = w.size() - 1;  // a null text writes "a" and three zero bytes
        int chars = len < 0 ? 0 : len;
        // The lead character takes one byte, and adding 3 rounds up to whole words: "Vabc" gives
        // (1 + 3 + 3) / 4 = 1 word, "Vabcd" gives (1 + 4 + 3) / 4 = 2.
        EXPECT_EQ(w.size(), base + (size_t)(1 + chars + 3) / 4) << len;
        if (value) xFreeBlock(reinterpret_cast<void **>(&value), (uint32_t)strlen(texts[len + 1]) + 1);
    }
}

TEST(StateSerialValues, ACollectionElementLargerThanTheBufferEndsTheRun)
{
    fxBuild();
    xSetMaxStateSize(400);
    // The second set element goes through an auxiliary buffer and is too big for it.
    static xListTypeInfo textSet = {{xGPowerSet_Type, kDyn, sizeof(xListValue), nullptr, "TextSet", nullptr, nullptr},
                                    &xCharstringTypeInfo, 2 * sizeof(void *), sizeof(void *)};
    Carrier *set = carrier(&textSet, sizeof(xListValue));
    // Lays an element out by hand: the link first, then the text pointer at sizeof(void *), the
    // value offset that textSet states.
    auto element = [](const char *t) {
        auto *e = static_cast<char *>(xAllocBlock(sizeof(void *) * 2));
        char *v = static_cast<char *>(xAllocBlock((uint32_t)strlen(t) + 1));
        strcpy(v, t);
        memcpy(e + sizeof(void *), &v, sizeof v);
        return reinterpret_cast<xListElement *>(e);
    };
    std::string big(1000, 'x');
    xListValue v{};
    v.first = element("Vsmall");
    v.first->next = element(("V" + big).c_str());
    v.last = v.first->next;
    v.length = 2;
    // EXPECT_EXIT runs the call in a child process, so the exit with status 1 does not end the
    // test program.
    EXPECT_EXIT(wordsWith(set, &v, sizeof v), testing::ExitedWithCode(1),
                "");
}
