// A recursive-descent parser of its own; the monitor's scanner is not used.
// Keywords are case-insensitive and match only as whole words, so a name
// such as "alternative" or "emptyCase" stays one name.
#include "mscinput/refexpr.h"

#include <cctype>
#include <string>

#include "kernel/lists.h"
#include "kernel/upcalls.h"
#include "mscinput/records.h"

namespace {

// Cursor into the caller's text, shared by the whole descent: the text must outlive the parse, and
// one parse must end before another starts.
const char *position = "";
// Nesting of the descent; deeper text is no expression (it would only
// exhaust the stack).
int nesting = 0;
// One pair of parentheses costs five levels (alt, par, seq, loop, primary), so a name inside 199
// pairs reaches level 1000 and parses, while inside 200 pairs the text is rejected.
constexpr int maxNesting = 1000;

// The destructor takes the level back on early returns too, so a failed operand cannot leave the
// count too high.
struct Nest {
    Nest() { nesting++; }
    ~Nest() { nesting--; }
    bool tooDeep() const { return nesting > maxNesting; }
};

void skipBlanks()
{
    while (*position == ' ' || *position == '\t' || *position == '\n' || *position == '\r')
        position++;
}

int isWordChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The word must be given in lower case, since just the input is folded. Leading blanks are
// consumed even on a mismatch, the word itself only on a match.
int keyword(const char *word)
{
    skipBlanks();
    const char *p = position;
    for (; *word; word++, p++)
        if (std::tolower(static_cast<unsigned char>(*p)) != *word)
            return 0;
    if (isWordChar(*p))
        return 0;
    position = p;
    return 1;
}

int symbol(char c)
{
    skipBlanks();
    if (*position != c)
        return 0;
    position++;
    return 1;
}

// "inf" or digits; no digits gives 0, a run past the largest word stops there.
int32_t bound(int *isInf)
{
    *isInf = 0;
    if (keyword("inf")) {
        *isInf = 1;
        return xMscInfinity;
    }
    skipBlanks();
    // Clamping after each digit keeps the multiplication by ten within 64 bits, however long the
    // number is.
    int64_t value = 0;
    while (std::isdigit(static_cast<unsigned char>(*position))) {
        value = value * 10 + (*position++ - '0');
        if (value > xMscInfinity)
            value = xMscInfinity;
    }
    return static_cast<int32_t>(value);
}

void release(MSCOperatorNode *node)
{
    xMSCReleaseOperatorTree(&node);
}

MSCOperatorNode *altExpr();

// Skips the substitution clause that the MSC printer writes after a name.
void skipSubstitution()
{
    const char *saved = position;
    if (!keyword("subst"))
        return;
    while (*position) {
        if (keyword("end"))
            return;
        while (*position && !isWordChar(*position))
            position++;
        while (isWordChar(*position))
            position++;
    }
    // Without a closing "end" the cursor returns to "subst", which no rule accepts after a name,
    // so the whole text is rejected.
    position = saved;
}

MSCOperatorNode *primary()
{
    Nest nest;
    if (nest.tooDeep())
        return nullptr;
    if (keyword("empty"))
        return xMSCNewOperatorNode(xMscOpEmpty, nullptr, nullptr);
    if (symbol('(')) {
        MSCOperatorNode *inner = altExpr();
        if (!inner)
            return nullptr;
        if (!symbol(')')) {
            release(inner);
            return nullptr;
        }
        return inner;
    }
    skipBlanks();
    std::string name;
    while (*position && *position != ' ' && *position != '\t' && *position != '\n' && *position != '\r' &&
           *position != ')')
        name += *position++;
    MSCOperatorNode *node = xMSCNewOperatorNode(xMscOpReference, nullptr, nullptr);
    node->name = xDupString(name.c_str());
    skipSubstitution();
    return node;
}

MSCOperatorNode *loopExpr()
{
    Nest nest;
    if (nest.tooDeep())
        return nullptr;
    if (keyword("opt")) {
        MSCOperatorNode *operand = loopExpr();
        return operand ? xMSCNewOperatorNode(xMscOpOpt, operand, nullptr) : nullptr;
    }
    if (!keyword("loop"))
        return primary();
    int32_t lower = 1, upper = xMscInfinity;
    if (symbol('<')) {
        int lowerInf = 0, upperInf = 0;
        lower = bound(&lowerInf);
        if (lowerInf)
            xPrintString("Warning: 'loop' expression encountered with lower boundary set to 'inf'.\n"
                         "Casewright will unroll this loop at least three times.\n\n");
        // A single number serves as both boundaries: loop <3> runs exactly three times.
        upper = lower;
        upperInf = lowerInf;
        if (symbol(',')) {
            upper = bound(&upperInf);
        }
        if (upperInf)
            xPrintString("Warning: 'loop' expression encountered with upper boundary set to 'inf'.\n"
                         "Casewright will unroll this loop up to 'lower boundary + 3' times.\n\n");
        if (!symbol('>')) {
            xInternalError("meLoop: No ending loop boundary");
            return nullptr;
        }
        // Such a loop is still built as a node; updateExpr in the state machine steps past it.
        if (upper < lower)
            xPrintString("Warning: 'loop<x,y>' expression encountered with x > y.\n"
                         "The loop will not be executed.\n\n");
    } else {
        xPrintString("Warning: 'loop' expression encountered with no boundaries.\n"
                     "Casewright will consider it as 'loop<1,4>'.\n\n");
    }
    // The operand is a primary, so a nested opt or loop needs parentheses. In "loop <1,3> opt S"
    // the word opt is read as a name, S is left over, and the text is rejected.
    MSCOperatorNode *operand = primary();
    if (!operand)
        return nullptr;
    MSCOperatorNode *node = xMSCNewOperatorNode(xMscOpLoop, operand, nullptr);
    node->lower = lower;
    node->upper = upper;
    return node;
}

MSCOperatorNode *excExpr()
{
    if (!keyword("exc"))
        return loopExpr();
    // The operand stops before a binary word: "exc P seq Q" reads as (exc P) seq Q.
    MSCOperatorNode *operand = loopExpr();
    return operand ? xMSCNewOperatorNode(xMscOpExc, operand, nullptr) : nullptr;
}

// Right-associative binary levels: operand [ word rest ].
MSCOperatorNode *binary(const char *word, int32_t kind, MSCOperatorNode *(*operand)(),
                        MSCOperatorNode *(*rest)())
{
    Nest nest;
    if (nest.tooDeep())
        return nullptr;
    MSCOperatorNode *left = operand();
    if (!left || !keyword(word))
        return left;
    // The callers pass their own level as rest, so P seq Q seq R becomes P seq (Q seq R).
    MSCOperatorNode *right = rest();
    if (!right) {
        // No node owns the left operand yet, so it has to be freed here.
        release(left);
        return nullptr;
    }
    if (kind == xMscOpPar)
        xMSCParUsed = 1;
    return xMSCNewOperatorNode(kind, left, right);
}

// Each level takes the tighter one as its operand: seq binds before par and par before alt, so P
// alt Q seq R is P alt (Q seq R).
MSCOperatorNode *seqExpr() { return binary("seq", xMscOpSeq, excExpr, seqExpr); }
MSCOperatorNode *parExpr() { return binary("par", xMscOpPar, seqExpr, parExpr); }
MSCOperatorNode *altExpr() { return binary("alt", xMscOpAlt, parExpr, altExpr); }

}  // namespace

MSCOperatorNode *xParseRefExpr(const char *text)
{
    position = text ? text : "";
    nesting = 0;
    MSCOperatorNode *root = altExpr();
    skipBlanks();
    // Leftover text, such as the Q in "P Q", rejects the whole expression.
    if (root && *position) {
        release(root);
        root = nullptr;
    }
    // The caller may free the text after the return, so the cursor must not keep pointing into it.
    position = "";
    return root;
}
