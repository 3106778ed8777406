// Constraint files, and the line readers that test case files share.
#include <cctype>
#include <climits>
#include <cstring>
#include <string>

#include "testgen/constraints.h"
#include "testgen/constraints_internal.h"

namespace {

// Writes and reads constraints as lines of text, one number or one text to a line, with '*' in
// front of a text. In a constraint file a 1 stands before each constraint and a 0 ends the file,
// so a file that was cut off is noticed. Loaded constraints wait in the list of new constraints
// until the closing 0 is read; then the naming check and the merge bring them into the table. The
// line readers and block functions can be used on their own.
bool readLine(FILE *file, std::string &line)
{
    line.clear();
    int ch;
    while ((ch = std::fgetc(file)) != EOF && ch != '\n') line += static_cast<char>(ch);
    if (ch == EOF && line.empty()) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

// The '*' lets an empty text be told from a missing or misplaced line. Null is written like the
// empty text; where the difference matters, writeOptional puts a 0 or 1 in front.
int writeText(FILE *file, const char *text) { return std::fprintf(file, "*%s\n", text ? text : "") > 0; }

int writeOptional(FILE *file, const char *text)
{
    if (!text) return std::fprintf(file, "0\n") > 0;
    return std::fprintf(file, "1\n") > 0 && writeText(file, text);
}

// 1 with the text (or null when absent) in *text.
int readOptional(FILE *file, char **text)
{
    int32_t present = 0;
    if (!xReadFileNumber(file, &present) || (present != 0 && present != 1)) return 0;
    if (!present) return 1;
    *text = xReadFileText(file);
    return *text != nullptr;
}

}  // namespace

int xReadFileNumber(FILE *file, int32_t *number) { return xReadFileNumbers(file, number, 1); }

int xReadFileNumbers(FILE *file, int32_t *numbers, int count)
{
    std::string line;
    if (!readLine(file, line)) return 0;
    const char *p = line.c_str();
    for (int k = 0; k < count; k++) {
        const char *blanks = p;
        while (*p == ' ' || *p == '\t') p++;
        // A second number needs a blank before it, so "12-3" is not read as 12 and -3.
        if (k > 0 && p == blanks) return 0;
        const char *start = p;
        if (*p == '-') p++;
        if (!std::isdigit(static_cast<unsigned char>(*p))) return 0;
        long long value = 0;
        while (std::isdigit(static_cast<unsigned char>(*p))) {
            value = value * 10 + (*p++ - '0');
            // Checked after each digit, so a long row of digits cannot overflow value. 2147483648
            // itself has to pass here because it is valid with a minus sign; the range test below
            // rejects it without one.
            if (value > 2147483648LL) return 0;
        }
        if (*start == '-') value = -value;
        if (value > INT32_MAX || value < INT32_MIN) return 0;
        numbers[k] = static_cast<int32_t>(value);
    }
    while (*p == ' ' || *p == '\t') p++;
    // Blanks at the end are accepted, anything else fails the line. Numbers stored before a
    // failure stay in the array, so callers must go by the result.
    return *p == 0;
}

char *xReadFileText(FILE *file)
{
    std::string line;
    if (!readLine(file, line) || line.empty() || line[0] != '*') return nullptr;
    return xDupString(line.c_str() + 1);
}

int xWriteConstraintParam(FILE *file, const ConstraintParam *p)
{
    return std::fprintf(file, "%d\n", p->kind) > 0 && writeText(file, p->value) &&
           std::fprintf(file, "%d\n", p->number) > 0 && writeOptional(file, p->sort) &&
           writeOptional(file, p->kept) && writeOptional(file, p->further);
}

int xWriteConstraintBlock(FILE *file, const Constraint *c)
{
    if (!writeText(file, c->name) || !writeText(file, c->baseName) || std::fprintf(file, "%d\n", c->counter) <= 0)
        return 0;
    int n = xListLength(c->parameters);
    if (std::fprintf(file, "%d\n", n) <= 0) return 0;
    for (int i = 0; i < n; i++)
        if (!xWriteConstraintParam(file, static_cast<ConstraintParam *>(c->parameters[i]))) return 0;
    return 1;
}

ConstraintParam *xReadConstraintParam(FILE *file)
{
    int32_t kind = 0, number = 0;
    if (!xReadFileNumber(file, &kind) || kind < 0 || kind > 4) return nullptr;
    char *value = xReadFileText(file);
    if (!value) return nullptr;
    // Built before the remaining lines are read, so that the optional texts land in its fields and
    // one call frees them all if a later line is bad.
    ConstraintParam *p = xNewConstraintParam(kind, value, 0, nullptr);
    xFreeText(value);
    if (!xReadFileNumber(file, &number) || !readOptional(file, &p->sort) || !readOptional(file, &p->kept) ||
        !readOptional(file, &p->further)) {
        xFreeConstraintParam(&p);
        return nullptr;
    }
    p->number = number;
    return p;
}

Constraint *xReadConstraintBlock(FILE *file)
{
    char *name = xReadFileText(file);
    if (!name) return nullptr;
    char *base = xReadFileText(file);
    int32_t counter = 0, count = 0;
    if (!base || !xReadFileNumber(file, &counter) || counter < 0 || !xReadFileNumber(file, &count) || count < 0) {
        xFreeText(name);
        xFreeText(base);
        return nullptr;
    }
    Constraint *c = xNewConstraint(base);
    xFreeText(base);
    // Counter and name are set directly so that the name stays as the file has it. The constraint
    // takes over the name text, which is therefore not freed here.
    c->counter = counter;
    xFreeText(c->name);
    c->name = name;
    // The count reserves no memory; one that is too high fails at the first parameter that cannot
    // be read, and the part-built constraint is freed.
    for (int32_t i = 0; i < count; i++) {
        ConstraintParam *p = xReadConstraintParam(file);
        if (!p) {
            xFreeConstraint(&c);
            return nullptr;
        }
        xAddConstraintParam(c, p);
    }
    return c;
}

int xWriteConstraints(FILE *file, const char *name)
{
    for (Constraint *c = xFirstConstraint(); c; c = xNextConstraint(c)) {
        if (name && std::strcmp(c->name, name) != 0) continue;
        if (std::fprintf(file, "1\n") <= 0 || !xWriteConstraintBlock(file, c)) return 0;
    }
    // The flush brings write errors out here, while the caller can still report them. If no
    // constraint has the given name, the file holds just the closing 0 and reads back as an empty
    // set.
    return std::fprintf(file, "0\n") > 0 && std::fflush(file) == 0;
}

int xReadConstraints(FILE *file)
{
    for (;;) {
        int32_t more = 0;
        Constraint *c = nullptr;
        // Reaching the end of the file before the closing 0 counts as a failure, like a bad block.
        if (!xReadFileNumber(file, &more) || (more != 0 && !(c = xReadConstraintBlock(file)))) {
            // Nothing of a broken file stays.
            while (xNewConstraints.first) {
                Constraint *n = xNewConstraints.first->constraint;
                xFreeConstraint(&n);
            }
            return 0;
        }
        if (!more) break;
        xAddNewConstraint(c);
    }
    // The naming check may ask the user and offers the "all" operations, as one file can bring
    // many conflicts. The merge follows because it looks at the table alone.
    xCheckConstraintNames(1, 1);
    xMergeIdenticalConstraints();
    return 1;
}
