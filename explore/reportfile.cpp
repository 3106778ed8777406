// The report file: every record of the table in report order, and the
// reader that puts such a file back into the table.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "explore/reports.h"
#include "explore/reports_upcalls.h"
#include "kernel/alloc.h"
#include "kernel/reports.h"

namespace {

const char *const xDefaultReportFileName = "reports.rep";

template <typename Number>
void appendNumber(std::string &out, Number n)
{
    char digits[24];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, n).ptr);
}

// A record as the file shows it. A search writes the whole file again at
// every change of the table, so the records are built as text and written
// in one piece.
void appendRecord(std::string &out, const ReportRecord *r)
{
    const char *kind = r->kind >= 0 && r->kind < xReportKindCount ? xReportKindNames[r->kind] : "";
    out += "\n---------------------------------------------\n#Type: ";
    out += kind;
    out += "\n#Id:\n";
    out += r->text ? r->text : "";
    // The code is a 32-bit value; the file shows it signed.
    out += "#HashVal: ";
    appendNumber(out, (long)(int32_t)r->code);
    out += "\n#Path: ";
    for (int i = 0; r->path && r->path[i]; i++) {
        appendNumber(out, (int)(intptr_t)r->path[i]);
        out += ' ';
    }
    out += "0\n";
}

// Characters of a report file, with CR LF read as LF so that files written
// on other systems give the same texts.
struct Reader {
    FILE *file;
    int pending = EOF;   // a character given back, EOF when none

    int get()
    {
        if (pending != EOF) {
            int c = pending;
            pending = EOF;
            return c;
        }
        int c = getc(file);
        if (c == '\r') {
            int d = getc(file);
            if (d == '\n') return '\n';
            if (d != EOF) ungetc(d, file);
        }
        return c;
    }
    void unget(int c) { pending = c; }
    int peek()
    {
        int c = get();
        unget(c);
        return c;
    }
    static bool blank(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

    // Up to the next '#' or the end; false when nothing was there.
    bool text(std::string *out)
    {
        bool any = false;
        for (int c = get(); c != EOF; c = get()) {
            if (c == '#') {
                unget(c);
                break;
            }
            any = true;
            if (out) *out += (char)c;
        }
        return any;
    }
    // A word after blanks; false at the end of the file.
    bool word(std::string *out)
    {
        out->clear();
        int c = get();
        while (c != EOF && blank(c)) c = get();
        while (c != EOF && !blank(c)) {
            *out += (char)c;
            c = get();
        }
        unget(c);
        return !out->empty();
    }
    bool expect(const char *keyword)
    {
        std::string w;
        return word(&w) && w == keyword;
    }
    // A decimal number after blanks: sign, at least one digit; the value
    // wraps like a 64-bit number.
    bool number(int64_t *value)
    {
        int c = get();
        while (c != EOF && blank(c)) c = get();
        bool negative = false;
        if (c == '+' || c == '-') {
            negative = c == '-';
            c = get();
        }
        if (c < '0' || c > '9') {
            unget(c);
            return false;
        }
        uint64_t v = 0;
        for (; c >= '0' && c <= '9'; c = get()) v = v * 10 + (uint64_t)(c - '0');
        unget(c);
        *value = (int64_t)(negative ? 0 - v : v);
        return true;
    }
};

TreePath newPath(const std::vector<intptr_t> &numbers)
{
    auto path = static_cast<TreePath>(
        xAllocBlock((uint32_t)((numbers.size() + 1) * sizeof(void *))));
    for (size_t i = 0; i < numbers.size(); i++) path[i] = reinterpret_cast<void *>(numbers[i]);
    return path;
}

// One record after its leading text; null on a syntax error (the message
// for an unknown kind already printed).
ReportRecord *readRecord(Reader &in)
{
    std::string w;
    if (!in.expect("#Type:") || !in.word(&w)) return nullptr;
    int32_t kind = -1;
    for (int k = 0; k < xReportKindCount; k++)
        if (w == xReportKindNames[k]) kind = k;
    if (kind < 0) {
        std::string line = "Unknown error type: " + w + "\n";
        xPrintString(line.c_str());
        return nullptr;
    }
    if (!in.expect("#Id:")) return nullptr;
    in.get();   // the line end
    std::string text;
    in.text(&text);
    int64_t code = 0;
    if (!in.expect("#HashVal:") || !in.number(&code)) return nullptr;
    if (!in.expect("#Path:")) return nullptr;
    std::vector<intptr_t> numbers;
    for (;;) {
        int64_t n = 0;
        if (!in.number(&n)) return nullptr;
        if ((int32_t)n == 0) break;
        numbers.push_back((int32_t)n);
    }
    auto *r = static_cast<ReportRecord *>(xAllocBlock(sizeof(ReportRecord)));
    r->kind = kind;
    r->text = xDupString(text.c_str());
    r->code = (uint32_t)code;
    r->path = newPath(numbers);
    return r;
}

}  // namespace

void xWriteReportFile()
{
    FILE *file = fopen(xReportFileName, "w");
    if (!file) {
        if (strcmp(xReportFileName, xDefaultReportFileName) != 0) {
            std::string line = std::string("Cannot open report file: ") + xReportFileName + "\n";
            xPrintString(line.c_str());
        }
        return;
    }
    static std::string text;
    text.clear();
    for (ReportRecord *r = xNextReport(nullptr); r; r = xNextReport(r)) appendRecord(text, r);
    fwrite(text.data(), 1, text.size(), file);
    fclose(file);
}

void xReadReportFile(const char *fileName)
{
    FILE *file = fileName ? fopen(fileName, "r") : nullptr;
    if (!file) {
        xPrintString("Cannot open report file");
        return;
    }
    Reader in{file};
    for (;;) {
        if (!in.text(nullptr) || in.peek() == EOF) break;
        ReportRecord *r = readRecord(in);
        if (!r) {
            fclose(file);
            xPrintString("Syntax error in report file\n");
            return;
        }
        ReportRecord **bucket = xReportBucket(r->code);
        r->next = *bucket;
        *bucket = r;
        xHoldReport(r);
    }
    fclose(file);
}
