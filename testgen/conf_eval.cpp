// The meaning of a configuration: matching names against header terms,
// evaluating terms and conditions, calling configuration functions and
// turning results into TTCN identifiers.
#include <cctype>
#include <cstring>
#include <string>

#include "kernel/alloc.h"
#include "monitor/output.h"
#include "testgen/conf.h"

namespace {

// Configuration functions may call each other; deeper chains, or more calls
// for one outermost call, are taken as endless.
constexpr int maxCallDepth = 100;
// The depth limit alone is not enough: a function that calls itself twice could branch some 2^100
// times before every chain ended.
constexpr long maxCalls = 10000;
int callDepth = 0;
long calls = 0;
// Once set, further calls within the same outermost call return their fallback text at once.
int endless = 0;

// Walks from the head instead of indexing, so a number past the terminating null gives null and
// reads nothing beyond the list.
const char *textAt(PtrList list, int index)
{
    for (int i = 0; list && list[i]; i++)
        if (i == index) return static_cast<const char *>(list[i]);
    return nullptr;
}

// Gives the raw text of a term, without the identifier fix-up. Parameters count from 0, where $0
// is the signal or function name, but atoms count from 1, so @1 is the first list element and @0
// is out of range. A bad number puts a marker in the text and evaluation goes on.
std::string joined(Term *term, PtrList parameters, PtrList atoms)
{
    std::string out;
    for (int i = 0; term && term->atoms && term->atoms[i]; i++) {
        auto *a = static_cast<Atom *>(term->atoms[i]);
        switch (a->kind) {
        case xConfParRef: {
            const char *p = textAt(parameters, a->number);
            out += p ? p : "ParOutOfRange";
            break;
        }
        case xConfAtomRef: {
            const char *p = a->number >= 1 ? textAt(atoms, a->number - 1) : nullptr;
            out += p ? p : "AtomOutOfRange";
            break;
        }
        case xConfText:
            out += a->text;
            break;
        default: {
            // Arguments are evaluated before the call, so a call nested in an argument has
            // finished by then. The call returns a text of its own, which is why the arguments can
            // be freed after it.
            PtrList arguments = nullptr;
            PtrList args = a->call->arguments;
            for (int j = 0; args && args[j]; j++)
                xHeapListAppend(&arguments, xEvalTerm(static_cast<Term *>(args[j]), parameters, atoms));
            char *result = xCallConfigFunction(a->call->name, arguments);
            out += result;
            xFree(result);
            xConfFreeTexts(&arguments);
            break;
        }
        }
    }
    return out;
}

// pattern, read as a pattern, matches text.
int patternMatches(const char *pattern, const char *text)
{
    // An invalid pattern counts as no match and gives no message, since a condition tries both of
    // its sides as patterns.
    unsigned char code[xPatternCodeSize];
    return xCompilePattern(pattern, code, code + sizeof code) && xMatchPattern(text, code);
}

}  // namespace

// Turns each atom into one pattern group, so that the text it matched can later be read as @n. The
// atoms "Sig" and "*" give "\(Sig\)\(*\)", and the name "SigA" then yields "Sig" as @1 and "A" as
// @2. Null means no match; otherwise the caller frees the list with xConfFreeTexts.
PtrList xMatchTerm(const char *name, Term *term)
{
    std::string pattern;
    for (int i = 0; term && term->atoms && term->atoms[i]; i++) {
        auto *a = static_cast<Atom *>(term->atoms[i]);
        pattern += "\\(";
        // An atom without text still makes a group, which keeps the numbering of those after it.
        pattern += a->text ? a->text : "";
        pattern += "\\)";
    }
    unsigned char code[xPatternCodeSize];
    if (!xCompilePattern(pattern.c_str(), code, code + sizeof code)) {
        xPrintString("Error processing pattern.");
        return nullptr;
    }
    if (!xMatchPattern(name, code)) return nullptr;
    PtrList groups = nullptr;
    // The groups are copied at once because the next match, such as one made by a condition,
    // overwrites the registers.
    for (int g = 0; g < xPatternGroups; g++) {
        int start = xPatternGroupStart(g), end = xPatternGroupEnd(g);
        if (start < 0 || end < start) break;
        xHeapListAppend(&groups, xConfDup(std::string(name + start, name + end).c_str()));
    }
    // A match of a term without atoms still matches: an empty list.
    if (!groups) groups = static_cast<PtrList>(xCalloc(1, sizeof(void *)));
    return groups;
}

// The fix-up sees the whole joined text, not single atoms: "a-" followed by "-b" gives "a_b". The
// caller frees the result.
char *xEvalTerm(Term *term, PtrList parameters, PtrList atoms)
{
    std::string text = joined(term, parameters, atoms);
    xTTCNIdentifierFixup(text);
    return xConfDup(text.c_str());
}

// All conditions must hold; an empty or null list holds.
int xConditionsHold(PtrList conditions, PtrList parameters, PtrList atoms)
{
    for (int i = 0; conditions && conditions[i]; i++) {
        auto *c = static_cast<ConfigCondition *>(conditions[i]);
        if (c->kind == 1) continue;
        // The sides are compared as joined, before the identifier fix-up,
        // which would turn a class such as [0-9] into _0_9_.
        std::string left = joined(c->left, parameters, atoms);
        std::string right = joined(c->right, parameters, atoms);
        // Either side may be the pattern. Plain equality also covers equal texts that are not
        // valid patterns.
        int agree = patternMatches(left.c_str(), right.c_str()) ||
                    patternMatches(right.c_str(), left.c_str()) || left == right;
        // Both values are 0 or 1, so they are equal just when "==" finds no agreement or "!="
        // finds one.
        if (agree == c->negated) return 0;
    }
    return 1;
}

// Evaluates the first case whose conditions hold. Every path returns a new heap text for the
// caller to free, and the arguments stay the caller's.
char *xCallConfigFunction(const char *name, PtrList arguments)
{
    ConfigFunction *function = nullptr;
    for (int i = 0; xCasewrightConfig && xCasewrightConfig->functions &&
                    xCasewrightConfig->functions[i]; i++) {
        auto *f = static_cast<ConfigFunction *>(xCasewrightConfig->functions[i]);
        if (std::strcmp(f->name, name) == 0) {
            function = f;
            break;
        }
    }
    char fallback[160];
    if (!function) {
        std::string warning = std::string("Warning: Function '") + name +
                              "' not found in Casewright configuration.\n";
        xPrintString(warning.c_str());
        // The name is cut to 100 characters so that it fits the buffer with any of the prefixes
        // used here.
        std::snprintf(fallback, sizeof fallback, "Function%.100sNotFound", name);
        return xConfDup(fallback);
    }
    // Depth 0 marks an outermost call, which starts with fresh counts.
    if (callDepth == 0) {
        calls = 0;
        endless = 0;
    }
    if (endless || callDepth >= maxCallDepth || ++calls > maxCalls) {
        // Said once; the calls still open then end at once.
        if (!endless) {
            std::string warning = std::string("Warning: Function '") + name + "' calls itself without end.\n";
            xPrintString(warning.c_str());
        }
        endless = 1;
        std::snprintf(fallback, sizeof fallback, "NoConditionHoldsInFunction%.100s", name);
        return xConfDup(fallback);
    }
    // The call's texts: the function name, then its arguments.
    PtrList parameters = nullptr;
    // The list only borrows its texts, so it is later freed with xFree; xConfFreeTexts would also
    // free the name and the caller's arguments.
    xHeapListAppend(&parameters, const_cast<char *>(name));
    for (int i = 0; arguments && arguments[i]; i++)
        xHeapListAppend(&parameters, arguments[i]);
    char *result = nullptr;
    // Raised around conditions as well as results, since both can call functions.
    callDepth++;
    for (int i = 0; function->cases && function->cases[i] && !result; i++) {
        auto *c = static_cast<FunctionCase *>(function->cases[i]);
        if (xConditionsHold(c->conditions, parameters, nullptr))
            result = xEvalTerm(c->result, parameters, nullptr);
    }
    callDepth--;
    xFree(parameters);
    if (result) return result;
    std::string warning = std::string("Warning: No condition holds in function '") + name +
                          "' for the following parameters:\n  ";
    for (int i = 0; arguments && arguments[i]; i++)
        warning += (i ? ", $" : "$") + std::to_string(i + 1) + " = \"" +
                   static_cast<const char *>(arguments[i]) + "\"";
    xPrintString((warning + "\n").c_str());
    std::snprintf(fallback, sizeof fallback, "NoConditionHoldsInFunction%.100s", name);
    return xConfDup(fallback);
}

// Keeps letters, digits, underscores and the wildcards "*" and "?". A run of other characters
// becomes one underscore, or none after an existing one: "a--b" gives "a_b", while "a__b" stays.
void xTTCNIdentifierFixup(std::string &text)
{
    std::string out;
    for (char ch : text) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) || c == '*' || c == '?' || c == '_')
            out += ch;
        else if (out.empty() || out.back() != '_')
            out += '_';
    }
    // An identifier may not start with a digit, so "3Way" becomes "_3Way"; empty text stays empty.
    if (!out.empty() && std::isdigit(static_cast<unsigned char>(out[0]))) out.insert(0, "_");
    text = out;
}
