// The rule scanner: characters from the command line, tokens classified by
// the scan mode that the parser's markers set.
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "explore/rules_internal.h"
#include "explore/rules_upcalls.h"
#include "kernel/idnode.h"
#include "kernel/alloc.h"
#include "kernel/instance.h"
#include "kernel/lists.h"
#include "kernel/signal.h"
#include "kernel/sorts.h"

// Turns characters into tokens for the parser. URScan() skips blanks and picks a reader by the
// first character; characters come from a read-ahead buffer first, then from the replaceable
// source. A plain name goes to URScanName(), where URScanMode selects the keywords, symbols and
// rule variables it may match, while compound forms such as P->x become finished nodes in
// functions of their own. The parser must set the mode, expected type and process context before
// it asks for a token, since a token is classified once. Errors are printed here and come back as
// urtokError.
int URScanMode = 0;
int URExpectedType = urtUnDef;
// Consulted only in mode 11 when a state is expected; null there means that all states in the
// symbol table are candidates.
IdNode *URProcessContext = nullptr;

namespace {

URCharSource source = {xScanChar, xUnscanChar};
// Characters read ahead, the next one last.
std::string pending;

// The buffer is a stack. The cast through unsigned char keeps bytes above 127 positive, so that
// they are not taken for the negative end of input.
int getChar()
{
    if (!pending.empty()) {
        int c = static_cast<unsigned char>(pending.back());
        pending.pop_back();
        return c;
    }
    return source.next();
}

void ungetChar(int c)
{
    // The end of input is not stored; it is met again by asking the source. Several characters
    // must be put back in reverse order of reading, last one first.
    if (c >= 0) pending.push_back(static_cast<char>(c));
}

int isLetter(int c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
int isDigit(int c)
{
    return c >= '0' && c <= '9';
}

void message(const char *format, const char *text)
{
    std::string out;
    const char *mark = std::strstr(format, "%s");
    if (mark) {
        out.assign(format, mark - format);
        out += text;
        out += mark + 2;
    } else {
        out = format;
    }
    xPrintString(out.c_str());
}

// 2 exact, 1 prefix, 0 neither (without regard to case).
int matchName(const std::string &typed, const char *name)
{
    // Against "exists", "EXISTS" gives 2, "exi" gives 1 and "existsx" gives 0. A node without a
    // name matches nothing.
    if (!name) return 0;
    size_t i = 0;
    for (; i < typed.size(); i++) {
        char a = typed[i], b = name[i];
        if (!b) return 0;
        if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
        if (b >= 'A' && b <= 'Z') b = static_cast<char>(b - 'A' + 'a');
        if (a != b) return 0;
    }
    return name[i] ? 1 : 2;
}

struct Candidate {
    int code = 0;
    IdNode *node = nullptr;
    URVarEntry *var = nullptr;
};

// Exact and prefix matches counted apart, the last of each remembered.
struct Matches {
    // One object is passed through the keyword, symbol and variable searches in turn, so a name
    // that fits in two of them is seen as ambiguous.
    int exact = 0, prefix = 0;
    Candidate lastExact, lastPrefix;
    void add(int how, Candidate c)
    {
        if (how == 2) { exact++; lastExact = c; }
        else if (how == 1) { prefix++; lastPrefix = c; }
    }
};

enum Group {
    // Single bits, combined into a set by URScanName(); a keyword is a candidate when its group is
    // in the set.
    gQuant = 1, gSigQuant = 2, gConn = 4, gStateF = 8, gTypeF = 16, gIntF = 32,
    gSitype = 64, gPIdF = 128, gSignalF = 256, gBool = 512,
};

struct Keyword {
    const char *name;
    int code;
    int group;
};

const Keyword keywords[] = {
    {"exists", urtokExists, gQuant},       {"all", urtokAll, gQuant},
    {"not", urtokNot, gQuant},             {"siexists", urtokSiexists, gSigQuant},
    {"siall", urtokSiall, gSigQuant},      {"and", urtokAnd, gConn},
    {"or", urtokOr, gConn},                {"state", urtokStateF, gStateF},
    {"type", urtokTypeF, gTypeF},          {"iplen", urtokIplen, gIntF},
    {"maxlen", urtokMaxlen, gIntF},        {"instno", urtokInstno, gIntF},
    {"depth", urtokDepth, gIntF},          {"sitype", urtokSitype, gSitype},
    {"sender", urtokSender, gPIdF},        {"offspring", urtokOffspring, gPIdF},
    {"parent", urtokParent, gPIdF},        {"self", urtokSelf, gPIdF},
    {"to", urtokTo, gPIdF},                {"from", urtokFrom, gPIdF},
    {"null", urtokNullK, gPIdF},           {"env", urtokEnvK, gPIdF},
    {"signal", urtokSignalF, gSignalF},    {"true", urtokTrue, gBool},
    {"false", urtokFalse, gBool},
};

void URFindKeyword(int groups, const std::string &name, Matches &m)
{
    for (const Keyword &k : keywords)
        if (k.group & groups) m.add(matchName(name, k.name), {k.code, nullptr, nullptr});
}

// The kind must lie in 0 to 31, or the shift is undefined; the searches test that range before
// they call this.
constexpr uint32_t bit(int kind) { return 1u << kind; }
constexpr uint32_t stateMask = bit(xStateEC);
constexpr uint32_t processMask = bit(xProcessEC);
constexpr uint32_t signalMask = bit(xSignalEC) | bit(xTimerEC) | bit(xRPCSignalEC);
constexpr uint32_t variableMask = bit(xVariableEC) | bit(xFormalParEC);

// Anything that is neither a state nor a process counts as a signal, so this fits only searches
// limited to the state, process and signal masks.
int tokenOfNode(IdNode *node)
{
    if (node->kind == xStateEC) return urtokSTATE;
    if (node->kind == xProcessEC) return urtokPROCESS;
    return urtokSIGNAL;
}

void URMatchSymbol(IdNode *node, const std::string &name, Matches &m)
{
    m.add(matchName(name, node->name), {tokenOfNode(node), node, nullptr});
}

void URSearchSymbols(const std::string &name, IdNode *root, uint32_t mask, Matches &m)
{
    // Visits the whole tree below root, but not root itself, and does not stop at a match: the
    // same name in two scopes has to be counted twice to be reported as ambiguous.
    for (IdNode *n = root->first; n; n = n->suc) {
        if (n->kind >= 0 && n->kind < 32 && (mask & bit(n->kind))) URMatchSymbol(n, name, m);
        URSearchSymbols(name, n, mask, m);
    }
}

// The children of a process and of the types it inherits.
void URSearchScope(const std::string &name, IdNode *process, uint32_t mask, Matches &m)
{
    // Looks at direct children only, then moves on to the inherited type. Variables get token code
    // 0 because findProcessVariable() uses just the node.
    for (IdNode *p = process; p;) {
        for (IdNode *n = p->first; n; n = n->suc)
            if (n->kind >= 0 && n->kind < 32 && (mask & bit(n->kind)))
                m.add(matchName(name, n->name), {n->kind == xStateEC ? urtokSTATE : 0, n, nullptr});
        p = (p->kind == xProcessEC || p->kind == xProcessTypeEC)
                ? static_cast<xPrsIdNode *>(p)->super
                : nullptr;
    }
}

void URMatchVariable(const std::string &name, Matches &m)
{
    for (URVarEntry *v = xRuleVariables; v; v = v->next)
        m.add(matchName(name, v->name), {urtokVAR, nullptr, v});
}

// One exact match, else one prefix match; else null after the message.
const Candidate *decide(const Matches &m, const std::string &text, const char *ambiguous,
                        const char *none)
{
    // With rule variables P and P2, "P" is exact and wins over the prefix match; with only P2 and
    // P3 it is ambiguous. The result points into m, so it must not outlive m.
    if (m.exact == 1) return &m.lastExact;
    if (m.exact > 1) { message(ambiguous, text.c_str()); return nullptr; }
    if (m.prefix == 1) return &m.lastPrefix;
    message(m.prefix > 1 ? ambiguous : none, text.c_str());
    return nullptr;
}

void setFrom(URTokenValue &token, const Candidate &c)
{
    token.code = c.code;
    token.idNode = c.node;
    token.var = c.var;
}

// The switch only chooses where to look, through groups, mask, variables and scope; the search and
// the verdict follow after it. Exceptions are mode 1, which defines a new variable, modes 7, 8 and
// 10, where no name may stand, and mode 6, which searches by itself.
void URScanName(URTokenValue &token)
{
    const std::string &name = token.text;
    Matches m;
    int groups = 0;
    uint32_t mask = 0;
    int variables = 0;
    IdNode *scope = nullptr;
    switch (URScanMode) {
    case 0:
        groups = ~gConn;
        mask = stateMask | processMask | signalMask;
        variables = 1;
        break;
    case 1: {
        // Only an equal name, ignoring case, is a duplicate: after P, "p" is refused but "P2" is
        // accepted. The new entry has no quantifier yet; the parser sets its binding, and frees
        // the list if the parse fails.
        URVarEntry *v = nullptr;
        for (URVarEntry *e = xRuleVariables; e && !v; e = e->next)
            if (matchName(name, e->name) == 2) v = e;
        if (v) {
            message("\nSymbol %s already defined\n", name.c_str());
            token.code = urtokError;
            return;
        }
        v = static_cast<URVarEntry *>(xAllocBlock(sizeof(URVarEntry)));
        v->next = xRuleVariables;
        v->name = xDupString(name.c_str());
        xRuleVariables = v;
        token.code = urtokVAR;
        token.var = v;
        return;
    }
    // An operand or a part of a quantifier is complete here, so "and" and "or" are the only words
    // that can follow.
    case 2: case 3: case 4: case 5: case 9:
        groups = gConn;
        break;
    case 6:
        URMatchVariable(name, m);
        if (m.exact == 0 && m.prefix != 1) xPrintString("\nPId or symbol expected.\n");
        break;
    case 7: case 8: case 10:
        message("\nError at symbol: %s\n", name.c_str());
        token.code = urtokError;
        return;
    case 11:
        // Only keywords whose result has the expected type are offered, which also lets shorter
        // prefixes be unique: "s" is ambiguous in mode 0, but means "state" where a state is
        // expected and no state name starts with s.
        switch (URExpectedType) {
        case urtUnDef:
            groups = gStateF | gTypeF | gIntF | gSitype | gPIdF | gSignalF;
            variables = 1;
            mask = processMask;
            break;
        case urtSType: groups = gSitype; mask = signalMask; break;
        case urtPId: groups = gPIdF; variables = 1; break;
        case urtStateId:
            groups = gStateF;
            // mask stays 0 in this case, so the states of other processes are not candidates.
            if (URProcessContext) scope = URProcessContext;
            else mask = stateMask;
            break;
        case urtPType: groups = gTypeF; mask = processMask; break;
        case urtSignal: groups = gSignalF; variables = 1; break;
        case urtInteger: groups = gIntF; variables = 1; mask = processMask; break;
        case urtBoolean: groups = gBool; variables = 1; mask = processMask; break;
        case urtReal: case urtChar: case urtCharString:
            variables = 1;
            mask = processMask;
            break;
        default:
            xPrintString("\nUnknown expression type\n");
            token.code = urtokError;
            return;
        }
        break;
    case 12: case 14: mask = processMask; break;
    case 13: mask = signalMask; break;
    default: break;
    }
    if (groups) URFindKeyword(groups, name, m);
    // An exact keyword hides symbols and variables of the same name, while a keyword prefix still
    // competes. In mode 0 with a variable P, "p" is a prefix of "parent", but the exact variable
    // wins, unless a symbol is called p as well.
    if (m.exact == 0) {
        if (scope) URSearchScope(name, scope, stateMask, m);
        if (mask) URSearchSymbols(name, &SymbolTableRoot, mask, m);
        if (variables) URMatchVariable(name, m);
    }
    const Candidate *c = decide(m, name, "\nAmbiguous token: %s\n", "\nParse error at: %s\n");
    if (!c) { token.code = urtokError; return; }
    setFrom(token, *c);
}

// A decimal number within int32, else null after the message.
bool toInt32(const std::string &digits, const std::string &whole, int32_t *value)
{
    // strtoll() sets errno only on failure, so it is cleared first. It reports values beyond long
    // long; the range test catches the rest: 2147483648 is refused, -2147483648 accepted. On
    // failure *value is left alone.
    errno = 0;
    char *end = nullptr;
    long long v = std::strtoll(digits.c_str(), &end, 10);
    if (errno || *end || v < INT32_MIN || v > INT32_MAX) {
        message("\nParse error at: %s\n", whole.c_str());
        return false;
    }
    *value = static_cast<int32_t>(v);
    return true;
}

IdNode *findProcess(const std::string &name, const char *ambiguousExact,
                    const char *ambiguousPrefix)
{
    Matches m;
    URSearchSymbols(name, &SymbolTableRoot, processMask, m);
    if (m.exact == 1) return m.lastExact.node;
    if (m.exact > 1) { message(ambiguousExact, name.c_str()); return nullptr; }
    if (m.prefix == 1) return m.lastPrefix.node;
    message(m.prefix > 1 ? ambiguousPrefix : "\nUnknown process type: %s\n", name.c_str());
    return nullptr;
}

bool instanceAllowed(IdNode *process, int32_t n)
{
    // A maximum of 0 or less sets no limit. With a maximum of 3, instance 3 passes and 4 is
    // refused.
    int32_t most = static_cast<xPrsIdNode *>(process)->maxNoOfInst;
    if (most > 0 && n > most) {
        char text[120];
        std::snprintf(text, sizeof text, "\nImpossible PId value: %d (Max no of instances: %d)\n",
                      n, most);
        xPrintString(text);
        return false;
    }
    return true;
}

URVarEntry *findRuleVariable(const std::string &name)
{
    Matches m;
    URMatchVariable(name, m);
    const Candidate *c =
        decide(m, name, "\nAmbiguous rule variable: %s\n", "\nUnknown rule variable: %s\n");
    return c ? c->var : nullptr;
}

IdNode *findProcessVariable(IdNode *process, const std::string &name)
{
    Matches m;
    URSearchScope(name, process, variableMask, m);
    const Candidate *c =
        decide(m, name, "\nAmbiguous process variable: %s\n", "\nUnknown process variable: %s\n");
    return c ? c->node : nullptr;
}

// urVariable with the variable's value type.
URNode *variableNode(URVarEntry *var, IdNode *process, int32_t number, IdNode *variable)
{
    // URTypeOfSort() has printed the message when it returns -1; the null result leaves the
    // caller's token as urtokError.
    int type = URTypeOfSort(variable);
    if (type < 0) return nullptr;
    URNode *node = URMakeNode(urVariable, type);
    node->var = var;
    node->idNode = process;
    node->number = number;
    node->item = variable;
    return node;
}

// Name:n
void URScanPId(URTokenValue &token, const std::string &name, const std::string &digits)
{
    // Starts as an error, so each early return below reports failure; the code changes only once
    // the node is complete.
    token.code = urtokError;
    bool allowed = URScanMode == 0 || URScanMode == 6 ||
                   (URScanMode == 11 && (URExpectedType == urtUnDef || URExpectedType == urtPId));
    if (!allowed) {
        message(URScanMode == 11 ? "Type error at: %s\n" : "Type error at: %s", token.text.c_str());
        return;
    }
    IdNode *process = findProcess(name, "\nAmbiguous process type name: %s\n",
                                  "\nAmbiguous process type: %s\n");
    int32_t n = 0;
    if (!process || !toInt32(digits, token.text, &n) || !instanceAllowed(process, n)) return;
    URNode *node = URMakeNode(urPId, urtPId);
    node->idNode = process;
    node->number = n;
    token.node = node;
    token.code = urtokPID;
}

// Name->name
void URScanVariableRef(URTokenValue &token, const std::string &name, const std::string &var)
{
    token.code = urtokError;
    URVarEntry *v = findRuleVariable(name);
    if (!v) return;
    URNode *q = v->binding;
    // P->x needs a P bound by "exists" or "all", and with a process type, because x is looked up
    // among the variables of that type.
    if (!q || (q->kind != urExists && q->kind != urAll)) {
        message("\nRule variable is not a process: %s\n", name.c_str());
        return;
    }
    if (!q->idNode) {
        message("Process type must be defined for %s", name.c_str());
        return;
    }
    IdNode *variable = findProcessVariable(q->idNode, var);
    if (!variable) return;
    if ((token.node = variableNode(v, q->idNode, 0, variable))) token.code = urtokPROCVAR;
}

// Name:n->name
void URScanInstanceVariable(URTokenValue &token, const std::string &name,
                            const std::string &digits, const std::string &var)
{
    // No rule variable takes part here: the node keeps a null var and carries process and number
    // instead, which is how the printer tells the two forms apart.
    token.code = urtokError;
    IdNode *process =
        findProcess(name, "\nAmbiguous process type: %s\n", "\nAmbiguous process type: %s\n");
    int32_t n = 0;
    if (!process || !toInt32(digits, token.text, &n) || !instanceAllowed(process, n)) return;
    IdNode *variable = findProcessVariable(process, var);
    if (!variable) return;
    if ((token.node = variableNode(nullptr, process, n, variable))) token.code = urtokPROCVAR;
}

struct ParamSearch {
    int32_t wanted;
    int32_t seen;
    xVarIdNode *found;
};

void countParam(xVarIdNode *param, void *context)
{
    auto *s = static_cast<ParamSearch *>(context);
    // Called once for each parameter, counting from 1: with wanted = 2 the second call stores its
    // parameter and later calls change nothing but the count.
    if (++s->seen == s->wanted) s->found = param;
}

// Name->n
void URScanSignalParameter(URTokenValue &token, const std::string &name,
                           const std::string &digits)
{
    token.code = urtokError;
    URVarEntry *v = findRuleVariable(name);
    if (!v) return;
    URNode *q = v->binding;
    if (!q || (q->kind != urExistSig && q->kind != urAllSig)) {
        message("\nRule variable is not a signal: %s\n", name.c_str());
        return;
    }
    if (!q->idNode) {
        message("Signal type must be defined for %s", name.c_str());
        return;
    }
    int32_t n = 0;
    if (!toInt32(digits, token.text, &n)) return;
    ParamSearch search = {n, 0, nullptr};
    if (n >= 1) xForEachSignalParam(static_cast<xSignalIdNode *>(q->idNode), countParam, &search);
    if (!search.found) {
        char text[64];
        std::snprintf(text, sizeof text, "Parse error: Parameter %d of signal ", n);
        xPrintString(text);
        xPrintString(q->idNode->name);
        xPrintString(" not found");
        return;
    }
    int type = URTypeOfSort(search.found);
    if (type < 0) return;
    URNode *node = URMakeNode(urPar, type);
    node->var = v;
    node->idNode = q->idNode;
    node->item = search.found;
    node->number = n;
    token.node = node;
    token.code = urtokSIGPAR;
}

std::string readWhile(int first, int (*accept)(int))
{
    // The caller has already checked the first character. The character that ends the run is put
    // back, and the end of input ends it too, since a negative value is neither letter nor digit.
    std::string s(1, static_cast<char>(first));
    for (;;) {
        int c = getChar();
        if (!accept(c)) { ungetChar(c); return s; }
        s.push_back(static_cast<char>(c));
    }
}

int isNameChar(int c)
{
    return isLetter(c) || isDigit(c);
}

// A name and the compound forms written without blanks.
void scanWord(URTokenValue &token, int first)
{
    std::string name = readWhile(first, isNameChar);
    // Tries the longest form and backs out one character at a time, last read first. "P:1-x" reads
    // up to x, puts back x and then "-", and yields the PId P:1. "P:proc" puts back p and then
    // ":", so P becomes a plain name and ":" the next token.
    int c = getChar();
    if (c == ':') {
        int d = getChar();
        if (isDigit(d)) {
            std::string digits = readWhile(d, isDigit);
            int e = getChar();
            if (e == '-') {
                int f = getChar();
                if (f == '>') {
                    int g = getChar();
                    if (isLetter(g)) {
                        std::string var = readWhile(g, isNameChar);
                        token.text = name + ":" + digits + "->" + var;
                        URScanInstanceVariable(token, name, digits, var);
                        return;
                    }
                    ungetChar(g);
                }
                ungetChar(f);
            }
            ungetChar(e);
            token.text = name + ":" + digits;
            URScanPId(token, name, digits);
            return;
        }
        ungetChar(d);
    } else if (c == '-') {
        int d = getChar();
        if (d == '>') {
            int e = getChar();
            if (isLetter(e)) {
                std::string var = readWhile(e, isNameChar);
                token.text = name + "->" + var;
                URScanVariableRef(token, name, var);
                return;
            }
            if (isDigit(e)) {
                std::string digits = readWhile(e, isDigit);
                token.text = name + "->" + digits;
                URScanSignalParameter(token, name, digits);
                return;
            }
            ungetChar(e);
        }
        ungetChar(d);
    }
    ungetChar(c);
    token.text = name;
    URScanName(token);
}

// Digits, optionally "." and digits; the sign is already in text.
void scanNumber(URTokenValue &token, std::string text, int first)
{
    text += readWhile(first, isDigit);
    int c = getChar();
    // The point belongs to the number only when a digit follows: "12.5" is a real, while "12."
    // gives the integer 12 and leaves "." for the next token.
    if (c == '.') {
        int d = getChar();
        if (isDigit(d)) {
            text += "." + readWhile(d, isDigit);
            token.text = text;
            token.code = urtokREAL;
            token.realValue = std::strtod(text.c_str(), nullptr);
            return;
        }
        ungetChar(d);
    }
    ungetChar(c);
    token.text = text;
    token.code = toInt32(text, text, &token.intValue) ? urtokINTEGER : urtokError;
}

void scanQuoted(URTokenValue &token)
{
    std::string text;
    for (;;) {
        int c = getChar();
        if (c < 0) {
            // No closing quote: the quote is a token by itself.
            token.code = '\'';
            token.text = "'";
            return;
        }
        if (c == '\'') break;
        text.push_back(static_cast<char>(c));
    }
    token.text = text;
    // Exactly one character makes a Char, so 'a' is a Char and 'ab' or '' a Charstring; a single
    // newline is a Charstring too. The value is signed: byte 200 becomes -56.
    if (text.size() == 1 && text[0] != '\n') {
        token.code = urtokCHAR;
        token.intValue = static_cast<signed char>(text[0]);
    } else {
        token.code = urtokCHARSTRING;
    }
}

// A one-character operator, or its two-character form when `second` follows.
int pair(int second, int pairCode, int singleCode)
{
    int c = getChar();
    if (c == second) return pairCode;
    ungetChar(c);
    return singleCode;
}

}  // namespace

void URSetCharSource(URCharSource s)
{
    // Characters already read ahead stay in the buffer and are delivered before the new source is
    // asked; URScannerRestart() drops them.
    source = s;
}

void URResetCharSource()
{
    source = {xScanChar, xUnscanChar};
}

int URScannerRestart()
{
    int none = pending.empty();
    pending.clear();
    return none;
}

// The character ";" that ended the rule goes back to the source.
void URGiveBackEnd()
{
    // With nothing pending, the last character taken from the source is the one that ended the
    // rule, so a single step back returns it.
    if (pending.empty()) source.giveBack();
    pending.clear();
}

void URScan(URTokenValue &token)
{
    // A full reset, because the parser copies value fields without checking which of them this
    // token set.
    token = URTokenValue();
    int c;
    for (;;) {
        c = getChar();
        if (c == ' ' || c == '\t' || c == '?') continue;
        if (c == '\n') {
            // With a broker connection and a GUI tool a line is a whole rule, so its end counts as
            // ";". Otherwise newlines are blanks and a rule may run over several lines.
            if (xBrokerConnected && xGuiToolId != 0) { c = ';'; break; }
            continue;
        }
        break;
    }
    if (c < 0) { token.code = urtokEOF; return; }
    if (isLetter(c)) { scanWord(token, c); return; }
    if (isDigit(c)) { scanNumber(token, "", c); return; }
    switch (c) {
    case '-': {
        // A minus is a sign only when a digit follows at once; in "S - proc:2" it is a token by
        // itself.
        int d = getChar();
        if (isDigit(d)) { scanNumber(token, "-", d); return; }
        ungetChar(d);
        break;
    }
    case '\'': scanQuoted(token); return;
    case '=': token.code = urtokEQ; token.text = "="; return;
    case '!': token.code = pair('=', urtokNE, '!'); token.text = token.code == '!' ? "!" : "!="; return;
    case '>': token.code = pair('=', urtokGE, urtokGT); token.text = ">"; return;
    case '<': token.code = pair('=', urtokLE, urtokLT); token.text = "<"; return;
    default: break;
    }
    // Parentheses, "|", ":" and ";" end up here as their own codes, which stay below urtokEOF at
    // 256.
    token.code = c;
    token.text = std::string(1, static_cast<char>(c));
}

void URyyerror(const char *text)
{
    message("\n%s\n", text);
}

int URTypeOfSort(IdNode *node)
{
    // The node must be an xVarIdNode, such as a variable or parameter. Its sort is first reduced
    // to its root, so a derived sort is treated like its base; Natural then counts as Integer, and
    // Time and Duration as Real.
    SortTypeInfo *info = static_cast<xVarIdNode *>(node)->typeInfo;
    SortTypeInfo *root = info ? xRootTypeInfo(info) : nullptr;
    switch (root ? root->typeClass : 0) {
    case xBoolean_Type: return urtBoolean;
    case xCharacter_Type: return urtChar;
    case xCharstring_Type: return urtCharString;
    case xInteger_Type: case xNatural_Type: return urtInteger;
    case xReal_Type: case xTime_Type: case xDuration_Type: return urtReal;
    case xPid_Type: return urtPId;
    default: break;
    }
    IdNode *sort = static_cast<xVarIdNode *>(node)->typeNode;
    message("Parse error: Type %s not treated in user defined rules",
            sort && sort->name ? sort->name : (root && root->name ? root->name : ""));
    return -1;
}
