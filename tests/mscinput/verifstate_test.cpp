/*
 * Builds verification states of a loaded MSC by hand and checks how they are serialised, compared,
 * copied, renumbered and printed. A state has a tree of path states and a list of instance pairs,
 * each pair joining a tree of instance states to its bound PIds; the nodes of the instance trees
 * point into the path tree. The helpers assemble small states, and rich() makes one with alt, par
 * and loop nodes for the larger tests. The fixture compares the count of kernel blocks before and
 * after, so each test has to free the states it makes.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "explore/msc_upcalls.h"
#include "explore/serial.h"
#include "explore/serial_writer.h"
#include "kernel/alloc.h"
#include "kernel/idnode.h"
#include "kernel/pid.h"
#include "monitor/output.h"
#include "mscinput/records.h"
#include "mscinput/verifstate.h"
#include "tests/support/forkrun.h"
#include "tests/support/fx_fixture.h"

namespace {

// Stores each PId as an integer in a pointer slot. A PId of 0 cannot be held this way, since
// pidValues takes a zero slot as the end of the list.
PtrList pids(std::initializer_list<PId> values)
{
    PtrList list = nullptr;
    for (PId p : values)
        xListAppend(&list, reinterpret_cast<void *>(static_cast<intptr_t>(p)));
    return list;
}

std::vector<PId> pidValues(PtrList list)
{
    std::vector<PId> values;
    for (int i = 0; list && list[i]; i++)
        values.push_back(static_cast<PId>(reinterpret_cast<intptr_t>(list[i])));
    return values;
}

// Appends a pair to the state, which from then on owns the tree and the PId list: the tests free
// only the state, and the block count still has to balance. A null list means that no PId is
// bound.
MSCInstancePair *addInstance(MSCVerifState *state, MSCInstState *tree, PtrList bound)
{
    auto *pair = static_cast<MSCInstancePair *>(xAllocBlock(sizeof(MSCInstancePair)));
    pair->tree = tree;
    pair->pids = bound;
    xListAppend(xAsList(&state->instances), pair);
    return pair;
}

// Starts the serial buffer afresh and returns what was written as 32-bit words. The byte distance
// from the start to xSerialPos is divided by 4 for the word count. The words are copied out
// because the next call overwrites the buffer.
std::vector<uint32_t> serialised(MSCVerifState *state)
{
    xSerialStart(xStateBuffer);
    xMSCSerializeState(state);
    auto *words = reinterpret_cast<uint32_t *>(xStateBuffer);
    return std::vector<uint32_t>(words, words + (xSerialPos - xStateBuffer) / 4);
}

// The array has no terminator; its length must be stored separately in altCount or parCount and
// has to match the number of items.
MSCPathState **pathArray(std::initializer_list<MSCPathState *> items)
{
    auto **array = static_cast<MSCPathState **>(xAllocBlock(sizeof(MSCPathState *) * items.size()));
    int i = 0;
    for (MSCPathState *item : items)
        array[i++] = item;
    return array;
}

// Sets up a diagram with two instances, Buttons and Control, and an input and an output event on
// Buttons. Both instances are entered in xMscInstanceTable and the diagram becomes the loaded MSC,
// as the code under test reads these globals.
class VerifStateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        xInitAllocator();
        xInitMonitorIO();
        xInitStateBuffer();
        fxBuild();
        xMSCResetLoadCounters();
        // Counted after the model is built and before the diagram is made, so the diagram, its
        // instances and events and every state of a test must be gone when TearDown compares.
        before = xOutstandingKernelBlocks();
        diagram = xMSCNewDiagram(0, "SetTime", "settime.mpr");
        buttons = xMSCNewInstance(diagram, 1, "Buttons");
        control = xMSCNewInstance(diagram, 2, "Control");
        buttons->entity = &buttonsNode;
        control->entity = &controlNode;
        input = xMSCNewEvent(buttons, xMscEvIn);
        input->partnerInstance = control;
        output = xMSCNewEvent(buttons, xMscEvOut);
        output->partnerInstance = control;
        xListAppend(&xMscInstanceTable, buttons);
        xListAppend(&xMscInstanceTable, control);
        xLoadedMsc = diagram;
    }
    void TearDown() override
    {
        xMSCRelease();
        EXPECT_EQ(xOutstandingKernelBlocks(), before);
    }

    // A path tree with an alt over a par and an undecided alternative, an
    // MSC list on the root, and trees with alt, par and loop nodes.
    MSCVerifState *rich()
    {
        MSCVerifState *state = xMSCNewVerifState();
        // A new state already has its root path, still undecided; it is turned into the alt node
        // here.
        MSCPathState *root = state->paths;
        MSCPathState *par = xMSCNewPathState(), *other = xMSCNewPathState();
        MSCPathState *left = xMSCNewPathState(), *right = xMSCNewPathState();
        root->kind = xMscPathAlt;
        root->altCount = 2;
        root->alts = pathArray({par, other});
        par->kind = xMscPathPar;
        par->parCount = 2;
        par->parts = pathArray({left, right});
        // Marks the second alternative as not chosen, which leaves par as the selected path.
        other->deselected = 1;
        xListAppend(xAsList(&root->mscList), diagram);
        // Each tree node is given the path state it runs under, mirroring the path tree: alt with
        // the root, parNode with par, a with left and b with right.
        MSCInstState *alt = xMSCNewInstState(xMscAlt, root);
        MSCInstState *parNode = xMSCNewInstState(xMscPar, par);
        MSCInstState *a = xMSCNewInstState(xMscBasic, left), *b = xMSCNewInstState(xMscBasic, right);
        a->instance = b->instance = buttons;
        a->event = input;
        b->event = output;
        xListAppend(xAsList(&parNode->branches), a);
        xListAppend(xAsList(&parNode->branches), b);
        xListAppend(xAsList(&alt->branches), parNode);
        xListAppend(xAsList(&alt->branches), xMSCNewInstState(xMscBasic, other));
        addInstance(state, alt, pids({1, xEnvPId}));
        // A loop keeps its parts in body and continuation and not in branches, so it exercises a
        // separate route in every operation on the tree.
        MSCInstState *loop = xMSCNewInstState(xMscLoop, root);
        loop->loopCount = 2;
        loop->body = xMSCNewInstState(xMscBasic, root);
        loop->body->instance = control;
        loop->continuation = xMSCNewInstState(xMscBasic, root);
        addInstance(state, loop, pids({2}));
        return state;
    }

    int64_t before = 0;
    IdNode buttonsNode = {xProcessEC, nullptr, nullptr, nullptr, "Buttons", 0, nullptr};
    IdNode controlNode = {xProcessEC, nullptr, nullptr, nullptr, "Control", 0, nullptr};
    MSCDiagram *diagram = nullptr;
    MSCInstance *buttons = nullptr, *control = nullptr;
    MSCEvent *input = nullptr, *output = nullptr;
};

TEST_F(VerifStateTest, SerialForm)
{
    MSCVerifState *state = xMSCNewVerifState();
    // Path ids are handed out at run time, so the expected words take them from the state.
    uint32_t root = static_cast<uint32_t>(state->paths->id);
    // Undecided is kind code 3; a node without instance has no MSC number.
    addInstance(state, xMSCNewInstState(xMscBasic, state->paths), nullptr);
    MSCInstState *placed = xMSCNewInstState(xMscBasic, state->paths);
    placed->instance = control;
    placed->event = output;
    addInstance(state, placed, pids({3, xEnvPId}));
    // A path takes four words: level, kind, id and the deselected flag. Instance 0 is its index, a
    // 0 closing the empty PId list, kind 0, the path id and 0 for no instance. Instance 1 has the
    // PIds 3 and xEnvPId, the latter as 0xFFFFFFFE, before the closing 0, and ends with the
    // sequence number of its event.
    EXPECT_EQ(serialised(state), (std::vector<uint32_t>{0, 3, root, 0,                       // path root
                                                        0, 0, 0, root, 0,                    // instance 0
                                                        1, 3, 0xFFFFFFFEu, 0, 0, root, 1,    // instance 1
                                                        static_cast<uint32_t>(output->sequence)}));
    xMSCFreeState(&state);
    EXPECT_EQ(state, nullptr);

    state = rich();
    std::vector<uint32_t> words = serialised(state);
    MSCPathState *r = state->paths;
    // The path tree is written depth first, with the level leading each row: alt is kind 0, par 1
    // and undecided 3. The final 1 is the deselected flag of the second alternative.
    std::vector<uint32_t> paths = {0, 0, (uint32_t)r->id, 0,
                                   1, 1, (uint32_t)r->alts[0]->id, 0,
                                   2, 3, (uint32_t)r->alts[0]->parts[0]->id, 0,
                                   2, 3, (uint32_t)r->alts[0]->parts[1]->id, 0,
                                   1, 3, (uint32_t)r->alts[1]->id, 1};
    ASSERT_GE(words.size(), paths.size());
    EXPECT_EQ(std::vector<uint32_t>(words.begin(), words.begin() + paths.size()), paths);
    // The loop: count, then body and continuation one level down.
    uint32_t rid = static_cast<uint32_t>(r->id);
    // Reads as index 1, PId 2, closing 0, kind 3, path id and count 2. The body follows at level 1
    // with kind 0, path id, 1 for its instance and 0 for no event. The continuation, also at level
    // 1, has no instance and ends with 0.
    std::vector<uint32_t> loop = {1, 2, 0, 3, rid, 2, 1, 0, rid, 1, 0, 1, 0, rid, 0};
    // Compared from the end, because the loop belongs to the last instance and the length of what
    // precedes it then does not matter.
    EXPECT_EQ(std::vector<uint32_t>(words.end() - loop.size(), words.end()), loop);
    xMSCFreeState(&state);
}

// Changes one thing at a time in the copy and puts it back before the next change, so each unequal
// result has a single cause. Only the ended flag stays changed, as it has no effect on the
// comparison.
TEST_F(VerifStateTest, Equality)
{
    MSCVerifState *a = rich();
    MSCVerifState *b = xMSCCopyState(a);
    EXPECT_EQ(xMSCEqState(a, b), 1);
    EXPECT_EQ(serialised(a), serialised(b));
    // The ended flag is not compared.
    b->instances[1]->tree->body->ended = 1;
    EXPECT_EQ(xMSCEqState(a, b), 1);
    // A path id is.
    b->paths->alts[1]->id += 100;
    EXPECT_EQ(xMSCEqState(a, b), 0);
    b->paths->alts[1]->id -= 100;
    // The branch points to the copied par state, so this alters the path tree too, reached through
    // the instance tree.
    b->instances[0]->tree->branches[0]->path->id += 100;
    EXPECT_EQ(xMSCEqState(a, b), 0);
    b->instances[0]->tree->branches[0]->path->id -= 100;
    // So are the bound PIds and where an instance stands.
    b->instances[1]->pids[0] = reinterpret_cast<void *>(static_cast<intptr_t>(4));
    EXPECT_EQ(xMSCEqState(a, b), 0);
    b->instances[1]->pids[0] = reinterpret_cast<void *>(static_cast<intptr_t>(2));
    b->instances[1]->tree->loopCount = 3;
    EXPECT_EQ(xMSCEqState(a, b), 0);
    b->instances[1]->tree->loopCount = 2;
    // Moves the first par branch from the input to the output event of the same instance. It is
    // not put back, since a and b are not compared again.
    b->instances[0]->tree->branches[0]->branches[0]->event = output;
    EXPECT_EQ(xMSCEqState(a, b), 0);
    EXPECT_EQ(xMSCEqState(a, nullptr), 0);
    EXPECT_EQ(xMSCEqState(nullptr, nullptr), 1);
    xMSCFreeState(&a);
    xMSCFreeState(&b);
}

TEST_F(VerifStateTest, CopyOwnsItsParts)
{
    MSCVerifState *a = rich();
    MSCVerifState *b = xMSCCopyState(a);
    EXPECT_NE(b->paths, a->paths);
    // The list itself is copied, but its entry is the same diagram: diagrams are shared between
    // states and not owned by them.
    EXPECT_NE(b->paths->mscList, a->paths->mscList);
    ASSERT_EQ(xListLength(xAsList(&b->paths->mscList)[0]), 1);
    EXPECT_EQ(b->paths->mscList[0], diagram);
    EXPECT_NE(b->instances[1]->pids, a->instances[1]->pids);
    // The copied trees point to the copied path states.
    EXPECT_EQ(b->instances[0]->tree->path, b->paths);
    EXPECT_EQ(b->instances[0]->tree->branches[0]->branches[1]->path, b->paths->alts[0]->parts[1]);
    EXPECT_EQ(b->instances[0]->tree->branches[0]->branches[1]->event, output);
    // The original goes first, so that a pointer from the copy into it would show up as a read of
    // released memory in the print below.
    xMSCFreeState(&a);
    // The copy still reads whole after the original is gone.
    xResetResult();
    xMSCPrintSequence(b->paths);
    EXPECT_STREQ(ResultBuffer, " SetTime ( par )");
    xMSCFreeState(&b);
    EXPECT_EQ(xMSCCopyState(nullptr), nullptr);
    // A null address is accepted as well as the address of a state pointer.
    xMSCFreeState(nullptr);
}

TEST_F(VerifStateTest, PIdRenumbering)
{
    MSCVerifState *state = xMSCNewVerifState();
    addInstance(state, xMSCNewInstState(xMscBasic, state->paths), pids({1, 5, xEnvPId}));
    addInstance(state, xMSCNewInstState(xMscBasic, state->paths), pids({2, xStoppedPId}));
    // The map is indexed by the old PId: 1 becomes 7 and 2 becomes 8. PId 5 lies beyond the three
    // entries and keeps its value, as do the special PIds for the environment and for a stopped
    // process.
    const int32_t map[3] = {0, 7, 8};
    xMSCSubstPIds(map, 3, state);
    EXPECT_EQ(pidValues(state->instances[0]->pids), (std::vector<PId>{7, 5, xEnvPId}));
    EXPECT_EQ(pidValues(state->instances[1]->pids), (std::vector<PId>{8, xStoppedPId}));
    xMSCSubstPIds(map, 3, nullptr);
    xMSCFreeState(&state);
}

TEST_F(VerifStateTest, SequenceFollowsTheSelectedPath)
{
    MSCVerifState *state = rich();
    MSCDiagram *second = xMSCNewDiagram(0, "Second", "x.mpr");
    // The same diagram is put on the second par branch and on the deselected alternative. It must
    // be printed once, inside the par, which shows that the deselected side is skipped.
    xListAppend(xAsList(&state->paths->alts[0]->parts[1]->mscList), second);
    xListAppend(xAsList(&state->paths->alts[1]->mscList), second);
    xResetResult();
    xMSCPrintSequence(state->paths);
    EXPECT_STREQ(ResultBuffer, " SetTime ( par Second )");
    xMSCFreeState(&state);
    // This diagram was never linked to the loaded MSC, so the test releases it itself, after the
    // state whose lists point to it.
    xMSCReleaseDiagram(&second);
}

TEST_F(VerifStateTest, PrintToFileAndScreen)
{
    MSCVerifState *state = rich();
    const std::string head = "**** MSC path state ****\n"
                             "alt " + std::to_string(state->paths->id) + "\n";
    char *buffer = nullptr;
    size_t size = 0;
    FILE *file = open_memstream(&buffer, &size);
    EXPECT_EQ(xMSCPrintState(file, state, xCurrentSystemState), 2);
    // With open_memstream, buffer and size are dependable only after a flush or close, so the
    // stream is closed before they are read. The buffer comes from malloc and is freed by the
    // caller.
    std::fclose(file);
    std::string printed(buffer, size);
    std::free(buffer);
    auto id = [&](MSCPathState *p) { return std::to_string(p->id); };
    MSCPathState *r = state->paths;
    // Each level of a tree is indented by one blank. PIds are printed as process name and instance
    // number, so PId 1 shows as P:1 and PId 2 as Q:1.
    std::string expected = head + " par " + id(r->alts[0]) + "\n" +
                           "  undef " + id(r->alts[0]->parts[0]) + "\n" +
                           "  undef " + id(r->alts[0]->parts[1]) + "\n" +
                           " parend\n" +
                           " undef " + id(r->alts[1]) + " deselected\n" +
                           "\n**** MSC instance states ****\n"
                           "--- Buttons ---\nPids: P:1 env\n"
                           "alt Path=" + id(r) + "\n" +
                           " par Path=" + id(r->alts[0]) + "\n" +
                           "  basic Path=" + id(r->alts[0]->parts[0]) + "   in:  Control\n" +
                           "  basic Path=" + id(r->alts[0]->parts[1]) + "   out: \n" +
                           " basic Path=" + id(r->alts[1]) + " No event\n" +
                           "--- Control ---\nPids: Q:1\n"
                           "loop Count=2 Path=" + id(r) + "\n" +
                           " basic Path=" + id(r) + " No event\n" +
                           " basic Path=" + id(r) + " No event\n";
    EXPECT_EQ(printed, expected);
    // The screen form has one more blank before each event line.
    xCaptureOutputOn();
    // Clears the buffer after capture is switched on, so the text compared holds the state alone.
    xResetResult();
    EXPECT_EQ(xMSCPrintState(nullptr, state, xCurrentSystemState), 2);
    std::string screen = ResultBuffer;
    xCaptureOutputOff();
    std::string withBlank = printed;
    for (const char *line : {"   in:", "   out:"}) {
        size_t at = withBlank.find(line);
        ASSERT_NE(at, std::string::npos);
        // Widens the first match of each kind, which is enough because rich() has one input and
        // one output event.
        withBlank.insert(at, " ");
    }
    EXPECT_EQ(screen, withBlank);
    EXPECT_EQ(printed.substr(0, head.size()), head);
    xMSCFreeState(&state);
}

TEST_F(VerifStateTest, TooDeepAStateEndsTheProgram)
{
    MSCVerifState *state = xMSCNewVerifState();
    MSCInstState *tree = xMSCNewInstState(xMscAlt, state->paths);
    MSCInstState *node = tree;
    // Makes a chain of 201 nested nodes. With at least a kind and a path id of 4 bytes each, they
    // need 1608 bytes or more, well over the limit of 1000 set below.
    for (int i = 0; i < 200; i++) {
        MSCInstState *child = xMSCNewInstState(xMscAlt, state->paths);
        xListAppend(xAsList(&node->branches), child);
        node = child;
    }
    addInstance(state, tree, nullptr);
    // Runs in a child process because exceeding the limit ends the program with status 1; a body
    // that returned would give 0. The lowered limit also stays in the child, and the parent can
    // still free its own state.
    ForkResult result = RunInChild([&] {
        xSetMaxStateSize(1000);
        xSerialStart(xStateBuffer);
        xMSCSerializeState(state);
    });
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.out.find("TOO BIG SYSTEM STATE:\nState size exceeded 1000\n"
                              "Use define-max-state-size command to change the allowed max system state size.\n"),
              std::string::npos);
    xMSCFreeState(&state);
}

}  // namespace
