// Reading a graphical HMSC from a diagram storage file. Layout of the
// streams read (each begins with its own item list, which is skipped):
//
//   "!%()HeadingText"    [56 (12 heading) ...]
//   "!%&()LinkEndpoints" [119 (71) [120 (11 value, 12 text, 72 text)]...]
//   "!%()PageOrder"      (52 page count) [33 (12 name, 29, 8, 50, 51) [33 ...]]
//   one stream of type 10 per page name:
//                        [31 (7 w h, 5 x y, 40 scale) symbols, lines, objects]
//
// Numbers in items are 32-bit little-endian. Every item's length is checked
// against the numbers it must hold, and the items that item 57 announces
// must all be there, so no count from the file sizes anything in advance.
#include "mscinput/hmscdiagram.h"

#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include "msc/storage/sdfile.h"
#include "mscinput/classify.h"

namespace {

// Given when the storage calls succeed but the content does not fit: an item too short for its
// numbers, an object of the wrong kind, or announced items that are missing.
constexpr int kShapeError = 3002;   // "Error when reading information "
constexpr int kPageType = 10;

// State shared by all the read functions. One stream is open at a time, and data is the single
// buffer pointer passed to every item read and freed once in readOpened, so the item callbacks
// copy whatever they keep.
struct Reader {
    SDFile *file;
    SDStream *stream = nullptr;
    char *data = nullptr;
    HmscDiagram *diagram;
    // Ends of lines by symbol name, resolved once every page is read.
    std::vector<std::pair<int32_t, int32_t>> lineEnds;
};

// index counts numbers, not bytes, and the caller must have checked the length. Building the value
// byte by byte works at any alignment and host byte order: 2C 01 00 00 gives 44 + 256 = 300.
int32_t number(const char *data, int index)
{
    const auto *b = reinterpret_cast<const unsigned char *>(data) + 4 * index;
    return static_cast<int32_t>(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
}

// Reads the rest of an item list up to its ")"; onItem(tag, data, length)
// gives 0 or a code.
template <class F>
int readItems(Reader &r, F onItem)
{
    for (;;) {
        // Code 1 is the normal end of the list and becomes 0 here; any other code stops the
        // reading and goes up unchanged.
        int code = SDNextItem(r.stream);
        if (code == 1)
            return 0;
        if (code)
            return code;
        int tag = 0;
        uint32_t length = 0;
        if ((code = SDReadItemData(r.stream, &tag, &r.data, &length)))
            return code;
        // A null buffer is passed on as "", so that callbacks can assign from it with length 0.
        if ((code = onItem(tag, r.data ? r.data : "", length)))
            return code;
    }
}

// The numbers of an item that must hold count of them.
int numbers(const char *data, uint32_t length, int count, int32_t *a, int32_t *b = nullptr)
{
    // Longer items are accepted and the rest ignored; two numbers need at least 8 bytes. A caller
    // that passes b must ask for a count of 2, since only count is checked.
    if (length < 4u * static_cast<uint32_t>(count))
        return kShapeError;
    *a = number(data, 0);
    if (b)
        *b = number(data, 1);
    return 0;
}

// Item 57 announces further items that follow it in the same list.
struct Extras {
    uint32_t pending = 0;
    std::vector<std::string> *into;

    // 1 when the item was taken as one of the announced ones.
    bool take(const char *data, uint32_t length)
    {
        // Callers try this before looking at the tag, so an announced item is stored whatever its
        // tag. After an item 57 holding 2, the next two items land in the list, even if one of
        // them is another 57.
        if (!pending)
            return false;
        into->emplace_back(data, length);
        pending--;
        return true;
    }
    int announce(const char *data, uint32_t length)
    {
        int32_t n;
        // Only a negative count is refused here. A count that is too large shows up as pending
        // still above 0 when the list ends, which the callers check.
        if (numbers(data, length, 1, &n) || n < 0)
            return kShapeError;
        pending = static_cast<uint32_t>(n);
        return 0;
    }
};

// After an object's items: skips its children up to its "]".
int skipChildren(Reader &r)
{
    for (;;) {
        int code = SDNextObject(r.stream);
        if (code == 1)
            return 0;
        if (code)
            return code;
        // The header has to be read before the object can be skipped, though its values are not
        // used.
        xSDObjectHeader h;
        if ((code = SDReadObjectHeader(r.stream, &h.kind, &h.id, &h.value1, &h.value2)) ||
            (code = SDSkipObject(r.stream)))
            return code;
    }
}

// The next child object, its items begun; with a kind (not 0) it must be
// of that kind. 1 after its parent's "]", else 0 or a code.
int nextObject(Reader &r, xSDObjectHeader *h, int kind = 0)
{
    // The 1 for the parent's end is passed through, and callers turn it into their own success.
    // After 0 the item list is open, so readItems has to come next.
    if (int code = SDNextObject(r.stream))
        return code;
    if (int code = SDReadObjectHeader(r.stream, &h->kind, &h->id, &h->value1, &h->value2))
        return code;
    if (kind && h->kind != kind)
        return kShapeError;
    return SDBeginItems(r.stream);
}

int openStream(Reader &r, int type, const char *name)
{
    if (int code = SDOpenStream(r.file, type, name, &r.stream))
        return code;
    if (int code = SDBeginItems(r.stream))
        return code;
    // Leaves the stream just before its first object, ready for firstObject.
    return SDSkipItems(r.stream);
}

void closeStream(Reader &r)
{
    // Called after failures too, when the stream may never have opened. Resetting the pointer
    // keeps a later call from closing the same stream twice.
    if (r.stream)
        SDCloseStream(r.file, r.stream);
    r.stream = nullptr;
}

// The first object of a stream, which must be of the kind.
int firstObject(Reader &r, int kind)
{
    xSDObjectHeader h;
    int code;
    if (xReadExpectedObject(r.stream, kind, &h, &code))
        return SDBeginItems(r.stream);
    // A failure without a code of its own still has to return non-zero, or the caller would go on
    // as if the object had been found.
    return code ? code : kShapeError;
}

int readHeading(Reader &r)
{
    if (int code = openStream(r, kSDStream, "!%()HeadingText"))
        return code;
    if (int code = firstObject(r, 56))
        return code;
    return readItems(r, [&](int tag, const char *data, uint32_t length) {
        if (tag == 12)
            r.diagram->heading.assign(data, length);
        return 0;
    });
}

int readLinkEndpoints(Reader &r)
{
    if (int code = openStream(r, kSDStream, "!%&()LinkEndpoints"))
        return code;
    if (int code = firstObject(r, 119))
        return code;
    // The items of the outer object are not needed but must be read to their end before its
    // children can be reached.
    if (int code = readItems(r, [](int, const char *, uint32_t) { return 0; }))
        return code;
    for (;;) {
        xSDObjectHeader h;
        int code = nextObject(r, &h, 120);
        if (code)
            return code == 1 ? 0 : code;
        auto *end = new HmscLinkEndpoint{0, "", ""};
        // The diagram owns the record before its items are read, so a failure midway leaves it
        // where xFreeHmscDiagram finds it. Pages, symbols and lines are handled the same way.
        r.diagram->linkEndpoints.push_back(end);
        code = readItems(r, [&](int tag, const char *data, uint32_t length) {
            if (tag == 11)
                return numbers(data, length, 1, &end->value11);
            if (tag == 12)
                end->text12.assign(data, length);
            if (tag == 72)
                end->text72.assign(data, length);
            return 0;
        });
        // The rest of this endpoint must be consumed up to its "]", or the next nextObject would
        // look among its children instead of at its sibling.
        if (code || (code = skipChildren(r)))
            return code;
    }
}

int readPageOrder(Reader &r)
{
    // Opened by hand because the page count is in the stream's own item list, which openStream
    // would skip.
    if (int code = SDOpenStream(r.file, kSDStream, "!%()PageOrder", &r.stream))
        return code;
    if (int code = SDBeginItems(r.stream))
        return code;
    HmscDiagram *d = r.diagram;
    int code = readItems(r, [&](int tag, const char *data, uint32_t length) {
        return tag == 52 ? numbers(data, length, 1, &d->pageCount) : 0;
    });
    if (code)
        return code;
    // Each page object holds the next page as its child.
    if ((code = firstObject(r, 33)))
        return code;
    // Walks down the nesting without recursion: page A holding B holding C gives the pages A, B,
    // C. A code of 1 from nextObject means that the innermost page has no child, which ends the
    // list; the outer pages' ends are never read.
    for (;;) {
        auto *page = new HmscPage;
        d->pages.push_back(page);
        code = readItems(r, [&](int tag, const char *data, uint32_t length) {
            switch (tag) {
            case 12: page->name.assign(data, length); return 0;
            case 29: return numbers(data, length, 1, &page->value29);
            case 50: return numbers(data, length, 1, &page->value50);
            case 51: return numbers(data, length, 1, &page->value51);
            default: return 0;
            }
        });
        if (code)
            return code;
        xSDObjectHeader h;
        if ((code = nextObject(r, &h, 33)))
            return code == 1 ? 0 : code;
    }
}

bool isSymbol(int kind)
{
    // Every kind numbered from xHmscStart to xHmscCondition counts as a symbol, so a new constant
    // placed between them would be read as one too.
    return kind == xHmscOtherText || kind == xHmscTextSymbol || kind == xHmscReference ||
           (kind >= xHmscStart && kind <= xHmscCondition);
}

// The kinds whose first child is searched for a text; for other symbols readSymbol skips the
// children and text stays empty.
bool hasText(int kind)
{
    return kind == xHmscOtherText || kind == xHmscTextSymbol || kind == xHmscReference || kind == xHmscCondition;
}

HmscSymbol *newSymbol(int kind, int32_t id)
{
    auto *s = new HmscSymbol;
    // The name is the decimal object id, 42 giving "42", and resolveLines looks line ends up by
    // exactly this form.
    s->name = std::to_string(id);
    s->kind = kind;
    s->objectId = id;
    s->x = s->y = 0;
    s->value70 = s->value69 = s->value17 = 0;
    return s;
}

// The symbol's items; its text is item 12 of its first child.
int readSymbol(Reader &r, HmscSymbol *s, bool positioned, bool extraValues)
{
    Extras extras{0, &s->items};
    int code = readItems(r, [&](int tag, const char *data, uint32_t length) {
        if (extras.take(data, length))
            return 0;
        switch (tag) {
        // Without positioned the item is passed over unchecked and x and y keep the 0 from
        // newSymbol.
        case 54: return positioned ? numbers(data, length, 2, &s->x, &s->y) : 0;
        case 57: return extras.announce(data, length);
        case 70: return numbers(data, length, 1, &s->value70);
        case 69: return extraValues ? numbers(data, length, 1, &s->value69) : 0;
        case 17: return extraValues ? numbers(data, length, 1, &s->value17) : 0;
        default: return 0;
        }
    });
    if (code)
        return code;
    // The list ended before all the items announced by item 57 had come.
    if (extras.pending)
        return kShapeError;
    if (!hasText(s->kind) || !positioned)
        return skipChildren(r);
    xSDObjectHeader h;
    // A symbol without children is accepted with an empty text. Its "]" has been consumed by then,
    // so skipChildren must not run again.
    if ((code = nextObject(r, &h)))
        return code == 1 ? 0 : code;
    bool found = false;
    code = readItems(r, [&](int tag, const char *data, uint32_t length) {
        // The first item 12 wins. The flag is needed because testing for an empty text would let a
        // later item replace a first one that is empty.
        if (tag == 12 && !found)
            s->text.assign(data, length), found = true;
        return 0;
    });
    // Two levels have to be closed: this call finishes the child that held the text, and the one
    // after it passes any further children and the symbol's own end.
    if (code || (code = skipChildren(r)))
        return code;
    return skipChildren(r);
}

int readLine(Reader &r, HmscLine *line)
{
    Extras extras{0, &line->items};
    int32_t from = -1, to = -1;
    // The flags tell an end that is absent from one given with any number. An absent end is stored
    // as INT32_MIN, which resolveLines turns into null.
    bool hasFrom = false, hasTo = false;
    int code = readItems(r, [&](int tag, const char *data, uint32_t length) {
        if (extras.take(data, length))
            return 0;
        switch (tag) {
        case 2:
            // Points are pairs of numbers of 8 bytes each: 24 bytes give three points, 12 are
            // refused, and an empty item adds none.
            if (length % 8)
                return kShapeError;
            for (uint32_t i = 0; i < length / 8; i++)
                line->points.emplace_back(number(data, int(2 * i)), number(data, int(2 * i + 1)));
            return 0;
        case 57: return extras.announce(data, length);
        case 70: return numbers(data, length, 1, &line->value70);
        case 17: return numbers(data, length, 1, &line->value17);
        case 60: return numbers(data, length, 1, &line->value60);
        case 67: hasFrom = true; return numbers(data, length, 1, &from);
        case 68: hasTo = true; return numbers(data, length, 1, &to);
        default: return 0;
        }
    });
    if (code)
        return code;
    if (extras.pending)
        return kShapeError;
    // Symbol ids are never negative; -1 marks an end the file did not give.
    r.lineEnds.emplace_back(hasFrom ? from : INT32_MIN, hasTo ? to : INT32_MIN);
    return skipChildren(r);
}

int readPage(Reader &r, HmscPage *page)
{
    // The stream is found by the page's name, so readPageOrder must have filled the pages first.
    if (int code = openStream(r, kPageType, page->name.c_str()))
        return code;
    if (int code = firstObject(r, 31))
        return code;
    int code = readItems(r, [&](int tag, const char *data, uint32_t length) {
        switch (tag) {
        case 7: return numbers(data, length, 2, &page->width, &page->height);
        case 5: return numbers(data, length, 2, &page->left, &page->top);
        case 40: return numbers(data, length, 1, &page->scale);
        default: return 0;
        }
    });
    if (code)
        return code;
    HmscDiagram *d = r.diagram;
    for (;;) {
        xSDObjectHeader h;
        if ((code = nextObject(r, &h)))
            return code == 1 ? 0 : code;
        if (isSymbol(h.kind)) {
            HmscSymbol *s = newSymbol(h.kind, h.id);
            // The diagram owns the symbol and the page only refers to it; lines follow the same
            // rule. The objects of the next branch belong to their page alone.
            d->symbols.push_back(s);
            page->symbols.push_back(s);
            code = readSymbol(r, s, true, true);
        } else if (h.kind == 16 || h.kind == 17 || h.kind == 32) {
            HmscSymbol *o = newSymbol(h.kind, h.id);
            page->objects.push_back(o);
            code = readSymbol(r, o, h.kind == 17, false);
        } else if (h.kind == 128 || h.kind == 137) {
            // Both ends start as null, because the symbols they name may come later or on another
            // page; resolveLines sets them.
            auto *line = new HmscLine{h.id, h.kind, nullptr, nullptr, {}, {}, 0, 0, 0};
            d->lines.push_back(line);
            page->lines.push_back(line);
            code = readLine(r, line);
        } else {
            // An object of any other kind fails the whole read instead of being skipped.
            code = kShapeError;
        }
        if (code)
            return code;
    }
}

// The first symbol of each name is the one a line end names.
void resolveLines(Reader &r)
{
    // Built from the symbols of all pages, so a line can end at a symbol on a page other than its
    // own.
    std::unordered_map<std::string, HmscSymbol *> byName;
    for (HmscSymbol *s : r.diagram->symbols)
        byName.emplace(s->name, s);
    auto find = [&](int32_t id) -> HmscSymbol * {
        if (id == INT32_MIN)
            return nullptr;
        auto it = byName.find(std::to_string(id));
        // An id that names no symbol gives null here without an error; xMSCBuildHmsc refuses such
        // a line later.
        return it == byName.end() ? nullptr : it->second;
    };
    // readLine adds one pair for each line in the order of diagram->lines, so both lists share the
    // index.
    for (size_t i = 0; i < r.diagram->lines.size(); i++) {
        r.diagram->lines[i]->source = find(r.lineEnds[i].first);
        r.diagram->lines[i]->target = find(r.lineEnds[i].second);
    }
}

int readOpened(SDFile *file, const char *name, int type, int version, HmscDiagram *diagram, const char **message)
{
    // Keeps the version message alive after the return; the next refused version overwrites it.
    static std::string text;
    if (type != 39) {
        *message = "The file does not contain an HMSC diagram";
        return 0;
    }
    if (version != 14) {
        text = "MSC diagram is a version which is not accepted: " + std::to_string(version);
        *message = text.c_str();
        return 0;
    }
    // Runs only after the type and version checks, so a file refused by them leaves the caller's
    // diagram as it was.
    xStartHmscDiagram(diagram, name, 1);
    diagram->version = version;
    Reader r{file, nullptr, nullptr, diagram, {}};
    int code = readHeading(r);
    // Closed whether or not the read succeeded, since the next step reuses the same stream
    // pointer.
    closeStream(r);
    if (!code)
        code = readLinkEndpoints(r);
    closeStream(r);
    if (!code)
        code = readPageOrder(r);
    closeStream(r);
    for (size_t i = 0; !code && i < diagram->pages.size(); i++) {
        code = readPage(r, diagram->pages[i]);
        closeStream(r);
    }
    std::free(r.data);
    if (code)
        return xDiagramErrorText(code, message);
    // Has to wait until every page was read in full; only then is there a pair of ends for each
    // line and are all symbols known.
    resolveLines(r);
    return 1;
}

// Shared by both entry points, which differ only in open. The name and the file are released here
// on every path, and the name only after readOpened, which still reads it.
template <class Open>
int readWith(Open open, HmscDiagram *diagram, const char **message)
{
    *message = nullptr;
    char *name = nullptr;
    int type = 0, version = 0;
    SDFile *file = nullptr;
    int code = open(&name, &type, &file, &version);
    int ok = code ? xDiagramErrorText(code, message)
                  : readOpened(file, name ? name : "", type, version, diagram, message);
    std::free(name);
    if (file)
        SDClose(file);
    return ok;
}

}  // namespace

void xStartHmscDiagram(HmscDiagram *diagram, const char *name, int32_t source)
{
    // Discards the previous content, so one diagram can be reused for several reads. name must not
    // point into the diagram's own texts, which are gone before it is copied.
    xFreeHmscDiagram(diagram);
    diagram->name = name;
    diagram->source = source;
}

// If reading fails after the version check, the diagram keeps what had been read until it is
// started again or freed.
int xReadHmscDiagram(const char *path, HmscDiagram *diagram, const char **message)
{
    return readWith(
        [&](char **name, int *type, SDFile **file, int *version) {
            return SDOpen(path, kSDReadMode, name, type, file, version);
        },
        diagram, message);
}

// The bytes must stay valid for the whole call, because the streams are read from the opened file
// after SDOpenMemory returns.
int xReadHmscDiagramBytes(const void *bytes, size_t size, HmscDiagram *diagram, const char **message)
{
    return readWith(
        [&](char **name, int *type, SDFile **file, int *version) {
            return SDOpenMemory(bytes, size, kSDReadMode, name, type, file, version);
        },
        diagram, message);
}

// Symbols and lines are deleted through the diagram's lists only; deleting them through the pages
// as well would free them twice. The diagram ends up empty, so a second call finds nothing to
// delete.
void xFreeHmscDiagram(HmscDiagram *diagram)
{
    for (HmscPage *page : diagram->pages) {
        for (HmscSymbol *o : page->objects)
            delete o;
        delete page;
    }
    for (HmscLinkEndpoint *end : diagram->linkEndpoints)
        delete end;
    for (HmscSymbol *s : diagram->symbols)
        delete s;
    for (HmscLine *line : diagram->lines)
        delete line;
    *diagram = HmscDiagram();
}
