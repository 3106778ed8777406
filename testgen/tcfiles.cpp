// Test case files: whole event trees with the constraints of their message
// events.
#include "testgen/tcfiles.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "kernel/alloc.h"
#include "monitor/output.h"
#include "monitor/prompts.h"
#include "testgen/constraints.h"
#include "testgen/constraints_internal.h"
#include "testgen/tetree.h"

namespace {

// Writes event trees as text and rebuilds them, and holds the file prompt and the column printer
// that the commands share. An event is a line of five numbers, the fields its kind calls for, then
// its children and its alternatives, each list led by a count. Writer and reader must agree on
// this order and on which kinds carry which fields. Writing recurses over the tree, while reading
// keeps its own stack of levels. Constraints that are read gather as new ones and are checked and
// merged when loading ends.
void print(const std::string &text) { xPrintString(text.c_str()); }

// The star opens the text even when it is empty. Null is written like an empty text, so the file
// does not tell them apart.
int writeText(FILE *file, const char *text) { return std::fprintf(file, "*%s\n", text ? text : "") > 0; }

int writeList(FILE *file, PtrList list)
{
    int n = xListLength(list);
    if (std::fprintf(file, "%d\n", n) <= 0) return 0;
    for (int i = 0; i < n; i++)
        if (!xWriteTestEvent(file, static_cast<TestEvent *>(list[i]))) return 0;
    return 1;
}

// Accepts exactly one bit, and a known one: 8 & 7 is 0 and passes that test, whereas 12 & 11 is 8
// and fails.
bool knownKind(int32_t kind) { return kind > 0 && (kind & (kind - 1)) == 0 && (kind & xteAllKinds) == kind; }

int readTextInto(FILE *file, char **cell)
{
    *cell = xReadFileText(file);
    return *cell != nullptr;
}

}  // namespace

FILE *xAskFile(int reading, const char *extension, std::string &name)
{
    std::string padded = extension;
    while (padded.size() < 3) padded += ' ';
    std::string help = std::string(reading ? " Name of existing file (*." : " Legal filename (*.") + padded + ") : ";
    if (!xReadPlainFileName(help.c_str(), name)) return nullptr;
    // Standard output is handed out as a file here, and xCloseAskedFile just flushes it, so the
    // program can go on printing.
    if (!reading && name == "stdout") return stdout;
    // The extension is added to a dotless name when writing; for reading, the name is taken as
    // typed.
    if (!reading && name.find('.') == std::string::npos) name += std::string(".") + extension;
    FILE *file = std::fopen(name.c_str(), reading ? "r" : "w");
    if (!file) print("File " + name + (reading ? " not found\n" : " could not be created\n"));
    return file;
}

int xCloseAskedFile(FILE *file)
{
    if (file == stdout) return std::fflush(stdout) == 0;
    return std::fclose(file) == 0;
}

int xWriteTestEvent(FILE *file, const TestEvent *e)
{
    if (std::fprintf(file, "%d %d %d %d %d\n", e->kind, e->component, e->verdict, e->passPath, e->mode) <= 0)
        return 0;
    if (e->kind & (xteReceive | xteSend)) {
        if (!writeText(file, e->text) || !writeText(file, e->secondText)) return 0;
        // readNode expects a constraint block for every message event, so one without a constraint
        // fails the write.
        if (!e->constraint || !xWriteConstraintBlock(file, e->constraint)) return 0;
        int n = xListLength(e->actuals);
        if (std::fprintf(file, "%d\n", n) <= 0) return 0;
        for (int i = 0; i < n; i++)
            if (!xWriteConstraintParam(file, static_cast<ConstraintParam *>(e->actuals[i]))) return 0;
    }
    if ((e->kind & (xteMarkers | xteCondition | xteCreate | xteCoordReceive | xteCoordSend)) &&
        !writeText(file, e->name))
        return 0;
    if ((e->kind & (xteCondition | xteCreate | xteDone | xteCoordReceive | xteCoordSend)) && !writeText(file, e->text))
        return 0;
    return writeList(file, e->children) && writeList(file, e->alternatives);
}

int xSaveTestCases(FILE *file, PtrList selection)
{
    for (int i = 0; selection && selection[i]; i++) {
        // Turns a 1-based position into an index; positions outside the list are skipped.
        auto at = static_cast<int>(reinterpret_cast<intptr_t>(selection[i])) - 1;
        if (at < 0 || at >= xListLength(xTestCaseList)) continue;
        if (std::fprintf(file, "1\n") <= 0 || !xWriteTestEvent(file, static_cast<TestEvent *>(xTestCaseList[at])))
            return 0;
    }
    // Each tree is preceded by a 1 and the last is followed by a 0, so two cases give 1, tree, 1,
    // tree, 0. Flushing brings out write errors that buffering had held back.
    return std::fprintf(file, "0\n") > 0 && std::fflush(file) == 0;
}

namespace {

// One event without its children and alternatives, or null.
TestEvent *readNode(FILE *file, TestEvent *parent)
{
    int32_t head[5];
    if (!xReadFileNumbers(file, head, 5)) return nullptr;
    int32_t kind = head[0];
    // The numbers are checked before anything is allocated, so a bad line needs no cleanup.
    if (!knownKind(kind) || head[1] < 0 || head[1] > 1 || head[2] < 0 || head[2] >= xVerdictCount || head[3] < 0 ||
        head[3] > 1 || head[4] < 0 || head[4] > 1)
        return nullptr;
    auto *e = static_cast<TestEvent *>(xAllocBlock(sizeof(TestEvent)));
    e->parent = parent;
    e->kind = kind;
    e->component = head[1];
    e->verdict = head[2];
    e->passPath = head[3];
    e->mode = head[4];
    bool ok = true;
    if (kind & (xteReceive | xteSend)) {
        ok = readTextInto(file, &e->text) && readTextInto(file, &e->secondText);
        // An empty second text goes back to null, undoing what writeText did with a null one.
        if (ok && !*e->secondText) xFreeString(&e->secondText);
        Constraint *c = ok ? xReadConstraintBlock(file) : nullptr;
        ok = c != nullptr;
        if (ok) {
            xAddConstraintReference(c, e);
            xAddNewConstraint(c);
        }
        int32_t n = 0;
        ok = ok && xReadFileNumber(file, &n) && n >= 0;
        for (int32_t i = 0; ok && i < n; i++) {
            ConstraintParam *p = xReadConstraintParam(file);
            ok = p != nullptr;
            if (ok) xListAppend(&e->actuals, p);
        }
    }
    if (ok && (kind & (xteMarkers | xteCondition | xteCreate | xteCoordReceive | xteCoordSend)))
        ok = readTextInto(file, &e->name);
    if (ok && (kind & (xteCondition | xteCreate | xteDone | xteCoordReceive | xteCoordSend)))
        ok = readTextInto(file, &e->text);
    // Frees what was read so far. The return relies on xFreeEvent leaving e null.
    if (!ok) xFreeEvent(&e);
    return e;
}

// An event whose lists are still being read. The vector of these takes the place of the call
// stack.
struct Level {
    TestEvent *event;
    int32_t left;    // entries still to read of the current list
    int side;        // 1 children, 0 alternatives
};

}  // namespace

// Read without recursion: a deep file costs heap, not stack.
int xReadTestEvent(FILE *file, TestEvent *parent, TestEvent **result, int depth)
{
    *result = nullptr;
    TestEvent *top = depth <= xMaxTestEventDepth ? readNode(file, parent) : nullptr;
    if (!top) return 0;
    std::vector<Level> levels;
    int32_t n = 0;
    bool ok = xReadFileNumber(file, &n) && n >= 0;
    if (ok) levels.push_back({top, n, 1});
    while (ok && !levels.empty()) {
        Level &level = levels.back();
        if (level.left > 0) {
            level.left--;
            TestEvent *owner = level.event;
            int side = level.side;
            // For a root at depth 1 the stack holds one level, so its children are checked as
            // depth 2. Alternatives count one deeper than their owner as well.
            TestEvent *e = depth + static_cast<int>(levels.size()) <= xMaxTestEventDepth ? readNode(file, owner)
                                                                                          : nullptr;
            ok = e != nullptr && xReadFileNumber(file, &n) && n >= 0;
            // Attached even when the count after it could not be read, so that freeing top also
            // frees this event. The push that follows may move the vector's entries, so level is
            // not used after it.
            if (e) xListAppend(side == 1 ? &owner->children : &owner->alternatives, e);
            if (ok) levels.push_back({e, n, 1});
        } else if (level.side == 1) {
            // The children are done, and the count of the alternatives comes next; the same entry
            // is reused for them.
            ok = xReadFileNumber(file, &n) && n >= 0;
            level.left = n;
            level.side = 0;
        } else {
            levels.pop_back();
        }
    }
    if (!ok) {
        xFreeEvent(&top);
        return 0;
    }
    *result = top;
    return 1;
}

int xLoadTestCases(FILE *file)
{
    for (;;) {
        int32_t more = 0;
        if (!xReadFileNumber(file, &more)) break;
        if (more == 0) {
            xCheckConstraintNames(0, 0);
            xMergeIdenticalConstraints();
            return 1;
        }
        TestEvent *root = nullptr;
        if (!xReadTestEvent(file, nullptr, &root, 1)) break;
        // A case must start with an enter event. Another root is freed and ends the load as a
        // failure, but cases inserted before it stay.
        if (!(root->kind & (xteEnter | xteHMSCEnter))) {
            xFreeEvent(&root);
            break;
        }
        xInsertTestCase(root);
        print(std::string("\nTest case '") + root->name + "' loaded.\n");
    }
    // The constraints of the whole test cases kept enter the table.
    if (xNewConstraints.first) {
        xCheckConstraintNames(0, 0);
        xMergeIdenticalConstraints();
    }
    return 0;
}

void xPrintNamesInColumns(PtrList names)
{
    int count = xListLength(names);
    if (count == 0) return;
    int width = 0;
    for (int i = 0; i < count; i++) width = std::max(width, static_cast<int>(std::strlen(static_cast<char *>(names[i]))));
    // A column is the longest name plus a space, in 65 characters: width 12 gives 65 / 13 = 5 per
    // line, and 7 names then need 2 lines. Names of 65 characters or more still get one per line.
    int perLine = std::max(1, 65 / (width + 1));
    int lines = (count + perLine - 1) / perLine;
    for (int line = 0; line < lines; line++) {
        std::string text;
        // Stepping by the line count fills the columns downwards: with 7 names in 2 lines, the
        // first shows indexes 0, 2, 4, 6 and the second 1, 3, 5.
        for (int i = line; i < count; i += lines) {
            std::string name = static_cast<char *>(names[i]);
            name.resize(std::max<size_t>(name.size(), width), ' ');
            text += name + " ";
        }
        print(text + "\n");
    }
}
