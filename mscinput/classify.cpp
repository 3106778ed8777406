/*
 * Finds out what a file holds in two stages: the storage library gets the first try, and only its
 * codes 2001 and 2123 lead on to reading raw bytes and judging them as text. That judgement goes
 * from narrow to loose: the log heading, a token scan of the HMSC header, then a bare msc or
 * comment start. The text is handled by length throughout, so it needs no terminating zero. The
 * two stream reads turn code 1, the end of a list, into error 0.
 */
#include "mscinput/classify.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "msc/storage/sdfile.h"
#include "mscinput/paths.h"

namespace {

constexpr size_t kExamined = 1024;
constexpr size_t kTextLimit = 1023;

int lower(int c) { return std::tolower(static_cast<unsigned char>(c)); }

bool containsIgnoringCase(const char *text, size_t length, const char *pattern)
{
    size_t n = std::strlen(pattern);
    for (size_t i = 0; i + n <= length; i++) {
        size_t j = 0;
        while (j < n && lower(text[i + j]) == lower(pattern[j]))
            j++;
        if (j == n)
            return true;
    }
    return false;
}

enum HeaderToken { tEnd = -1, tMsc = 0, tComment = 1, tCommentKeyword = 2, tName = 3, tSemicolon = 4, tExpr = 5,
                   tString = 6 };

bool nameChar(unsigned char c) { return std::isalnum(c) || std::strchr("#$.@[\\]^_`{|}~", c); }

// The offset of the next unread character is kept in at; it moves on over white space and
// recognised text and does not go beyond length.
struct HeaderScan {
    const char *text;
    size_t length;
    size_t at;

    // A keyword matches as a prefix; running out of text inside it counts too.
    bool keyword(const char *word)
    {
        size_t i = 0;
        for (; word[i] && at + i < length; i++)
            if (lower(text[at + i]) != word[i])
                return false;
        at += i;
        return true;
    }

    int next()
    {
        while (at < length && std::isspace(static_cast<unsigned char>(text[at])))
            at++;
        if (at >= length)
            return tEnd;
        // Keywords are tried before names because their letters are name characters too.
        if (keyword("msc"))
            return tMsc;
        if (keyword("comment"))
            return tCommentKeyword;
        if (keyword("expr"))
            return tExpr;
        if (keyword(";"))
            return tSemicolon;
        if (text[at] == '/' && at + 1 < length && text[at + 1] == '*') {
            const char *end = nullptr;
            // Starts behind the opening mark, so the star of the opening cannot also serve as the
            // star of the closing.
            for (size_t i = at + 2; i + 1 < length; i++)
                if (text[i] == '*' && text[i + 1] == '/') {
                    end = text + i + 2;
                    break;
                }
            if (!end)
                return tEnd;
            at = static_cast<size_t>(end - text);
            return tComment;
        }
        if (text[at] == '\'') {
            const void *close = std::memchr(text + at + 1, '\'', length - at - 1);
            if (!close)
                return tEnd;
            at = static_cast<size_t>(static_cast<const char *>(close) - text) + 1;
            return tString;
        }
        while (at < length && nameChar(static_cast<unsigned char>(text[at])))
            at++;
        // A name that reaches the end of the text counts as the end, as the rest of a header
        // cannot follow it.
        return at >= length ? tEnd : tName;
    }
};

}  // namespace

int xIsHmscText(const char *text, size_t length)
{
    // The text "msc top; expr L1;" gives tMsc, tName, tSemicolon, tExpr and the result 1; "msc
    // top; inst a;" has tName in the last place and gives 0.
    HeaderScan scan = {text, length, 0};
    int token = scan.next();
    while (token == tComment)
        token = scan.next();
    if (token != tMsc || scan.next() != tName)
        return 0;
    token = scan.next();
    if (token == tCommentKeyword) {
        if (scan.next() != tString || scan.next() != tSemicolon)
            return 0;
    } else if (token != tSemicolon) {
        return 0;
    }
    token = scan.next();
    if (token == tComment)
        token = scan.next();
    return token == tExpr;
}

int xClassifyMscText(const char *text, size_t length)
{
    if (length > kTextLimit)
        length = kTextLimit;
    if (containsIgnoringCase(text, length, "KRV SEQUENCE DIAGRAM LOG"))
        return xMscFileSequenceLog;
    // Has to come before the looser test below, which an HMSC text also passes because it contains
    // msc.
    if (xIsHmscText(text, length))
        return xMscFileHmscText;
    if (containsIgnoringCase(text, length, "msc") || containsIgnoringCase(text, length, "/*"))
        return xMscFileMscText;
    return xMscFileNone;
}

int xDiagramErrorText(int code, const char **message)
{
    static char buffer[1000];
    switch (code) {
    case 0: return 1;
    case 2003: case 2004: case 2005: case 2006: case 2010: case 2011: case 2013:
        *message = SDErrnoText(SDLastErrno());
        return 0;
    default:
        // The buffer is reused, so a text holds only until the next storage code is translated.
        SDErrorText(buffer, code, 999);
        *message = buffer;
        return 0;
    }
}

int xClassifyMscFile(const char *path, int *kind, const char **message)
{
    char *name = nullptr;
    int type = 0, version = 0;
    SDFile *file = nullptr;
    int code = SDOpen(path, kSDReadMode, &name, &type, &file, &version);
    std::free(name);
    if (code == 0) {
        SDClose(file);
        *kind = type;
        return 1;
    }
    if (code != 2001 && code != 2123) {
        // Every failure names its cause, also the storage codes that have no
        // system text behind them.
        xDiagramErrorText(code, message);
        bool fileError = code == 2003 || code == 2004 || code == 2010 || code == 2011 || code == 2013;
        *kind = fileError ? -1 : 0;
        return 0;
    }
    const char *openError = nullptr;
    int fd = xOpenForReading(path, &openError);
    if (fd < 0) {
        *message = openError;
        *kind = -1;
        return 0;
    }
    char text[kExamined];
    size_t got = 0;
    const char *readError = nullptr;
    while (got < kExamined) {
        // A read may deliver fewer bytes than asked, hence the loop. An error after the first
        // bytes just ends it, and what was read is still classified.
        long n = xReadFile(fd, text + got, kExamined - got, &readError);
        if (n <= 0)
            break;
        got += static_cast<size_t>(n);
    }
    const char *closeError = nullptr;
    xCloseFile(fd, &closeError);
    // Covers both an empty file and a read that failed at once.
    if (got == 0) {
        *message = "File is empty or cannot read file";
        *kind = -1;
        return 0;
    }
    *kind = xClassifyMscText(text, got);
    return 1;
}

int xReadExpectedObject(SDStream *stream, int kind, xSDObjectHeader *header, int *error)
{
    *error = SDNextObject(stream);
    if (*error == 1) {
        *error = 0;
        return 0;
    }
    if (*error)
        return 0;
    *error = SDReadObjectHeader(stream, &header->kind, &header->id, &header->value1, &header->value2);
    // The header stays filled when the kind differs, so the caller can still see what was found.
    return *error == 0 && header->kind == kind;
}

int xReadExpectedItem(SDStream *stream, int tag, char **buffer, int32_t *length, int *error)
{
    *error = SDNextItem(stream);
    if (*error == 1) {
        *error = 0;
        *length = 0;
        return 0;
    }
    int got = 0;
    uint32_t size = 0;
    if (*error == 0)
        *error = SDReadItemData(stream, &got, buffer, &size);
    if (*error) {
        *length = -1;
        return 0;
    }
    *length = static_cast<int32_t>(size);
    // An item with another tag has been read all the same: the buffer and the length are those of
    // that item.
    return got == tag;
}
