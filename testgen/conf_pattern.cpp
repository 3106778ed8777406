// Wildcard patterns compiled to a small byte code and matched over a whole
// text with backtracking; the groups record where their text began and ended.
#include "testgen/conf.h"

#include <cstring>

#include "kernel/alloc.h"
#include "monitor/upcalls.h"

namespace {

// Byte code operations.
constexpr unsigned char opLiteral = 1;   // then the character; literal 0 ends the code
constexpr unsigned char opAny = 2;
constexpr unsigned char opClass = 4;     // then a 256-bit set
constexpr unsigned char opGroupStart = 8;   // then the group number
constexpr unsigned char opGroupEnd = 16;
constexpr unsigned char opSequence = 32;
constexpr int classBytes = 32;

int groupStart[xPatternGroups];
int groupEnd[xPatternGroups];

struct Emitter {
    unsigned char *at;
    unsigned char *end;
    int ok = 1;
    void put(unsigned char byte)
    {
        if (at < end)
            *at++ = byte;
        else
            ok = 0;
    }
};

// Reads a class after its '['; p is left after the closing ']'. 0 when the
// class is not closed.
int compileClass(const unsigned char *&p, Emitter &out)
{
    unsigned char set[classBytes] = {};
    int negated = 0;
    if (*p == '!') {
        negated = 1;
        p++;
    }
    int first = 1;
    for (;;) {
        if (*p == '\0') return 0;
        if (*p == ']' && !first) break;
        unsigned char low = *p++;
        unsigned char high = low;
        if (*p == '-' && p[1] != ']' && p[1] != '\0') {
            high = p[1];
            p += 2;
        }
        for (int c = low; c <= high; c++)
            set[c / 8] |= static_cast<unsigned char>(1u << (c % 8));
        first = 0;
    }
    p++;
    if (negated) {
        for (unsigned char &b : set)
            b = static_cast<unsigned char>(~b);
        set[0] &= static_cast<unsigned char>(~1u);   // never the character 0
    }
    out.put(opClass);
    for (unsigned char b : set)
        out.put(b);
    return 1;
}

// 1 matched, 0 failed, -1 failed so that no longer extension of an earlier
// '*' can help (the later '*' already tried every rest of the text).
int matchFrom(const unsigned char *code, const unsigned char *text, const unsigned char *start)
{
    for (;;) {
        switch (*code) {
        case opLiteral:
            if (code[1] == '\0') return *text == '\0';
            if (*text != code[1]) return 0;
            text++;
            code += 2;
            break;
        case opAny:
            if (*text == '\0') return 0;
            text++;
            code++;
            break;
        case opClass:
            if (*text == '\0' || !(code[1 + *text / 8] & (1u << (*text % 8)))) return 0;
            text++;
            code += 1 + classBytes;
            break;
        case opGroupStart:
            groupStart[code[1]] = static_cast<int>(text - start);
            code += 2;
            break;
        case opGroupEnd:
            groupEnd[code[1]] = static_cast<int>(text - start);
            code += 2;
            break;
        case opSequence:
            code++;
            for (;; text++) {
                int r = matchFrom(code, text, start);
                if (r != 0) return r;
                if (*text == '\0') return -1;
            }
        default:
            return 0;
        }
    }
}

}  // namespace

int xCompilePattern(const char *pattern, unsigned char *code, unsigned char *end)
{
    Emitter out{code, end};
    int open[xPatternGroups];
    int depth = 0, groups = 0;
    auto p = reinterpret_cast<const unsigned char *>(pattern);
    while (*p && out.ok) {
        unsigned char c = *p++;
        if (c == '*') {
            out.put(opSequence);
        } else if (c == '?') {
            out.put(opAny);
        } else if (c == '[') {
            if (!compileClass(p, out)) return 0;
        } else if (c == '\\') {
            if (*p == '\0') return 0;
            c = *p++;
            if (c == '(') {
                if (groups == xPatternGroups) return 0;
                open[depth++] = groups;
                out.put(opGroupStart);
                out.put(static_cast<unsigned char>(groups++));
            } else if (c == ')') {
                if (depth == 0) return 0;
                out.put(opGroupEnd);
                out.put(static_cast<unsigned char>(open[--depth]));
            } else {
                out.put(opLiteral);
                out.put(c);
            }
        } else {
            out.put(opLiteral);
            out.put(c);
        }
    }
    out.put(opLiteral);
    out.put(0);
    return out.ok && depth == 0;
}

int xMatchPattern(const char *text, const unsigned char *code)
{
    for (int i = 0; i < xPatternGroups; i++)
        groupStart[i] = groupEnd[i] = -1;
    auto t = reinterpret_cast<const unsigned char *>(text);
    return matchFrom(code, t, t) == 1;
}

int xPatternGroupStart(int group)
{
    return group >= 0 && group < xPatternGroups ? groupStart[group] : -1;
}

int xPatternGroupEnd(int group)
{
    return group >= 0 && group < xPatternGroups ? groupEnd[group] : -1;
}

// The monitor's selection by a quoted pattern: the code is the caller's, to
// be released with xFreePattern.
int xCompilePattern(const char *pattern, void **code, const char **errorText)
{
    auto *buffer = static_cast<unsigned char *>(xMalloc(xPatternCodeSize));
    if (!xCompilePattern(pattern, buffer, buffer + xPatternCodeSize)) {
        xFree(buffer);
        if (code) *code = nullptr;
        *errorText = "Invalid pattern.";
        return 0;
    }
    if (code)
        *code = buffer;
    else
        xFree(buffer);
    return 1;
}

int xMatchPattern(const char *text, void *code)
{
    return code && xMatchPattern(text, static_cast<const unsigned char *>(code));
}

void xFreePattern(void *code)
{
    xFree(code);
}
