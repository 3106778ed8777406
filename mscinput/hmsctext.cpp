// A recursive-descent reader of HMSC phrase text; each rule is a function
// with its grammar in the comment above it, each gives false after the
// first error, which stops the read.
#include "mscinput/hmsctext.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <vector>

#include "mscinput/hmsctext_internal.h"
#include "mscinput/paths.h"

namespace {

// Successor names wait here until the whole text is read, because a node may name one that is
// defined further down. connect turns each entry into flow lines.
struct Pending {
    std::string label;
    std::vector<std::string> successors;
};

// The scanner holds one token of lookahead, and the rules share it: a rule starts with its first
// token current and, when it succeeds, leaves the token after it current. addSymbol writes symbols
// straight into *diagram, while flow lines wait in pending.
struct Parser {
    HmscScanner scan;
    HmscDiagram *diagram;
    bool started = false;
    bool failed = false;
    std::string error;
    std::vector<Pending> pending;
    // Parentheses open at this point of an expression, held against kHmscMaxDepth because each one
    // adds a round of recursive calls.
    int depth = 0;
    int trace = 0;

    void next()
    {
        xHmscScanNext(&scan);
        if (trace)
            std::printf("yydebug: line %d, reading %d (%s)\n", scan.tokenLine, scan.token, xHmscTokenName(scan.token));
    }
    void rule(const char *name) const
    {
        if (trace)
            std::printf("yydebug: reducing by rule (%s)\n", name);
    }
    bool fail(const char *message)
    {
        if (!failed)
            error += std::string(message) + " (line " + std::to_string(scan.tokenLine) + "): \"" + scan.text + "\"\n";
        failed = true;
        return false;
    }
    bool is(int token) const { return scan.token == token; }
    bool isChar(char c) const { return scan.token == kTokChar && scan.text[0] == c; }
    bool accept(int token)
    {
        if (!is(token))
            return false;
        next();
        return true;
    }
    bool acceptChar(char c)
    {
        if (!isChar(c))
            return false;
        next();
        return true;
    }
    bool expect(int token) { return accept(token) || fail("syntax error"); }
    bool expectChar(char c) { return acceptChar(c) || fail("syntax error"); }
    // A NAME, its text into *text.
    bool name(std::string *text = nullptr)
    {
        if (!is(kTokName))
            return fail("syntax error");
        if (text)
            *text = scan.text;
        next();
        return true;
    }
};

// end : ";" | "comment" CHARSTRING ";"
bool end(Parser &p)
{
    if (p.accept(kTokComment))
        return p.expect(kTokCharString) && p.expectChar(';');
    return p.expectChar(';');
}

// alt_list : NAME | alt_list "alt" NAME
bool altList(Parser &p, std::vector<std::string> *names)
{
    std::string n;
    if (!p.name(&n))
        return false;
    names->push_back(n);
    // For "a alt b alt c" the list becomes a, b, c, and connect makes the flow lines in that
    // order.
    while (p.accept(kTokAlt)) {
        if (!p.name(&n))
            return false;
        names->push_back(n);
    }
    return true;
}

bool refExpr(Parser &p, std::string *text);

// inf_natural : "inf" | NAME
bool infNatural(Parser &p, std::string *text)
{
    if (p.accept(kTokInf)) {
        *text = "inf";
        return true;
    }
    return p.name(text);
}

// msc_ref_simple_expr : "empty" | NAME | "(" msc_ref_expr ")"
bool simpleExpr(Parser &p, std::string *text)
{
    if (p.accept(kTokEmpty)) {
        *text = "empty";
        return true;
    }
    if (p.is(kTokName))
        return p.name(text);
    if (!p.isChar('('))
        return p.fail("syntax error");
    // node sets depth to 1 for its own parenthesis, so inside it 499 more may be open at once; the
    // next one makes 501 and ends the read.
    if (++p.depth > kHmscMaxDepth)
        return p.fail("yacc stack overflow");
    p.next();
    std::string inner;
    if (!refExpr(p, &inner) || !p.expectChar(')'))
        return false;
    p.depth--;
    *text = "(" + inner + ")";
    return true;
}

// msc_ref_loop_expr : msc_ref_simple_expr | "loop" [loop_boundary] msc_ref_simple_expr
// loop_boundary : "<" inf_natural [ "," inf_natural ] ">"
bool loopExpr(Parser &p, std::string *text)
{
    if (!p.accept(kTokLoop))
        return simpleExpr(p, text);
    // The bounds are rebuilt in one spelling: "loop < 1 , inf > a" becomes "loop <1,inf> a",
    // "loop<3>a" becomes "loop <3> a", and without bounds the text is "loop a".
    std::string bounds;
    if (p.acceptChar('<')) {
        std::string low, high;
        if (!infNatural(p, &low))
            return false;
        bounds = "<" + low;
        if (p.acceptChar(',')) {
            if (!infNatural(p, &high))
                return false;
            bounds += "," + high;
        }
        if (!p.expectChar('>'))
            return false;
        bounds += "> ";
    }
    std::string operand;
    if (!simpleExpr(p, &operand))
        return false;
    *text = "loop " + bounds + operand;
    return true;
}

// msc_ref_opt_expr : msc_ref_loop_expr | "opt" msc_ref_loop_expr
// msc_ref_exc_expr : msc_ref_opt_expr | "exc" msc_ref_opt_expr
bool prefixExpr(Parser &p, std::string *text)
{
    std::string prefix;
    // The order is fixed: "exc opt a" is taken, while "opt exc a" fails in simpleExpr, which has
    // no case for "exc".
    if (p.accept(kTokExc))
        prefix = "exc ";
    if (p.accept(kTokOpt))
        prefix += "opt ";
    if (!loopExpr(p, text))
        return false;
    *text = prefix + *text;
    return true;
}

// msc_ref_seq_expr : msc_ref_exc_expr | msc_ref_seq_expr "seq" msc_ref_exc_expr, and
// the same for "par" over seq and "alt" over par.
bool binaryExpr(Parser &p, std::string *text, int level)
{
    // The level indexes both tables, and a higher level binds tighter. For "a seq b alt c", level
    // 2 joins a and b, level 1 finds no "par", and level 0 adds " alt c". Operands are appended in
    // source order, so the text needs no added parentheses.
    static const int ops[] = {kTokAlt, kTokPar, kTokSeq};
    static const char *const joins[] = {" alt ", " par ", " seq "};
    auto operand = [&](std::string *t) { return level == 2 ? prefixExpr(p, t) : binaryExpr(p, t, level + 1); };
    if (!operand(text))
        return false;
    while (p.accept(ops[level])) {
        std::string right;
        if (!operand(&right))
            return false;
        *text += joins[level] + right;
    }
    return true;
}

// msc_ref_expr : msc_ref_par_expr | msc_ref_expr "alt" msc_ref_par_expr
bool refExpr(Parser &p, std::string *text) { return binaryExpr(p, text, 0); }

HmscSymbol *addSymbol(Parser &p, const std::string &label, int kind, const std::string &text,
                      std::vector<std::string> successors)
{
    // The -1 is the object id of a symbol read from text. The diagram owns the symbol from the
    // push on, so a later syntax error does not lose it.
    auto *s = new HmscSymbol{label, kind, text, -1, 0, 0, {}, 0, 0, 0};
    p.diagram->symbols.push_back(s);
    if (!successors.empty())
        p.pending.push_back({label, std::move(successors)});
    return s;
}

// name_list : NAME | name_list "," NAME
bool nameList(Parser &p, std::string *text)
{
    std::string n;
    if (!p.name(&n))
        return false;
    *text = n;
    while (p.acceptChar(',')) {
        if (!p.name(&n))
            return false;
        *text += "," + n;
    }
    return true;
}

// node : "(" msc_ref_expr ")" | "empty" | NAME | "expr" hmsc "endexpr"
//      | "condition" name_list | "connect"
bool node(Parser &p, int *kind, std::string *text)
{
    *kind = xHmscReference;
    if (p.isChar('(')) {
        p.next();
        p.rule("node: ( msc_ref_expr )");
        // Counts the parenthesis just passed and drops whatever count an earlier expression left.
        p.depth = 1;
        // The node's text is the expression without its parentheses.
        return refExpr(p, text) && p.expectChar(')');
    }
    if (p.accept(kTokEmpty)) {
        *text = "empty";
        return true;
    }
    if (p.is(kTokName))
        return p.name(text);
    if (p.is(kTokExpr))
        return p.fail("HMSC with parallel composition");
    if (p.accept(kTokCondition)) {
        *kind = xHmscCondition;
        return nameList(p, text);
    }
    if (p.accept(kTokConnect)) {
        *kind = xHmscConnection;
        return true;
    }
    return p.fail("syntax error");
}

// text_definition : "text" CHARSTRING end
bool textDefinition(Parser &p)
{
    p.next();
    return p.expect(kTokCharString) && end(p);
}

// node_expr : NAME ":" node "seq" "(" alt_list ")" end | NAME ":" "end" end | text_definition
bool nodeExpr(Parser &p)
{
    if (p.is(kTokText))
        return textDefinition(p);
    std::string label;
    if (!p.name(&label) || !p.expectChar(':'))
        return false;
    if (p.accept(kTokEndNode)) {
        if (!end(p))
            return false;
        p.rule("node_expr: NAME : end end");
        addSymbol(p, label, xHmscEnd, "", {});
        return true;
    }
    int kind;
    std::string text;
    std::vector<std::string> successors;
    // The chain stops at the first part that fails, so a symbol is made only from a complete
    // statement. node sets *kind before anything else, which is why kind needs no start value.
    if (!node(p, &kind, &text) || !p.expect(kTokSeq) || !p.expectChar('(') || !altList(p, &successors) ||
        !p.expectChar(')') || !end(p))
        return false;
    p.rule("node_expr: NAME : node seq ( alt_list ) end");
    addSymbol(p, label, kind, text, std::move(successors));
    return true;
}

// hmsc : alt_list end node_expr_list
bool hmsc(Parser &p)
{
    std::vector<std::string> first;
    if (!altList(p, &first) || !end(p))
        return false;
    // The start symbol has the empty name, which no NAME token can have, so no flow line can lead
    // back to it. A first list "a alt b;" gives two lines out of it.
    addSymbol(p, "", xHmscStart, "", std::move(first));
    do {
        // At least one node is required. A token other than a NAME or "text" ends the list, and
        // mscHeader then demands "endmsc".
        if (!nodeExpr(p))
            return false;
    } while (p.is(kTokName) || p.is(kTokText));
    return true;
}

// identifier : NAME | QUALIFIER NAME; instance_kind : [denominator] identifier
bool instanceKind(Parser &p)
{
    for (int denominator : {kTokSystem, kTokBlock, kTokProcess, kTokService})
        if (p.accept(denominator))
            break;
    p.accept(kTokQualifier);
    return p.name();
}

bool startsInstanceKind(const Parser &p)
{
    return p.is(kTokSystem) || p.is(kTokBlock) || p.is(kTokProcess) || p.is(kTokService) || p.is(kTokQualifier) ||
           p.is(kTokName);
}

// opt_kind : [":" instance_kind]
bool optKind(Parser &p) { return !p.acceptChar(':') || instanceKind(p); }

// shared : "shared" "all" | "shared" NAME {"," NAME}
bool shared(Parser &p)
{
    // Both an absent clause and "shared all" end here; "all" is tried only after "shared" was
    // taken.
    if (!p.accept(kTokShared) || p.accept(kTokAll))
        return true;
    std::string names;
    return nameList(p, &names);
}

// NAME ["," NAME]
bool eventName(Parser &p) { return p.name() && (!p.acceptChar(',') || p.name()); }

bool parList(Parser &p)
{
    if (!p.isChar('('))
        return true;
    // The scanner stands just behind the "(", since no further token has been read, and can take
    // the raw text from there. An unclosed list comes back as kTokEnd and fails the expect.
    xHmscScanParList(&p.scan);
    return p.expect(kTokParList);
}

// The events of a basic MSC: parsed, nothing built.
bool event(Parser &p)
{
    // Kept because next() overwrites it: "out" must be followed by "to", "in" by "from".
    int token = p.scan.token;
    switch (token) {
    case kTokInstanceHead:
        p.next();
        if (startsInstanceKind(p) && !instanceKind(p))
            return false;
        p.accept(kTokDecomposed);
        return end(p);
    case kTokEndInstance: case kTokStop: case kTokConcurrent: case kTokEndConcurrent:
        p.next();
        return end(p);
    case kTokOut: case kTokIn:
        p.next();
        if (!eventName(p) || !parList(p) || !p.expect(token == kTokOut ? kTokTo : kTokFrom))
            return false;
        if (!p.accept(kTokEnv) && !p.name())
            return false;
        return end(p);
    case kTokAction:
        p.next();
        return p.expect(kTokCharString) && end(p);
    case kTokCreate:
        p.next();
        return p.name() && parList(p) && end(p);
    case kTokSet:
        p.next();
        if (!eventName(p))
            return false;
        if (p.acceptChar('(') && !(p.name() && p.expectChar(')')))
            return false;
        return end(p);
    case kTokReset: case kTokTimeout:
        p.next();
        return eventName(p) && end(p);
    case kTokCondition:
        p.next();
        return p.name() && shared(p) && end(p);
    case kTokReference: {
        p.next();
        if (p.is(kTokName)) {
            // One token cannot tell the label in "reference r1: a;" from the expression in
            // "reference a;", so a copy of the scanner reads one token further and p.scan stays
            // where it is. Only a ":" makes both tokens be skipped.
            HmscScanner ahead = p.scan;
            xHmscScanNext(&ahead);
            if (ahead.token == kTokChar && ahead.text == ":") {
                p.next();
                p.next();
            }
        }
        std::string text;
        return refExpr(p, &text) && shared(p) && end(p);
    }
    default:
        return p.fail("syntax error");
    }
}

// msc_stmt : inst_def | event | NAME ":" event
// inst_def : "instance" NAME opt_kind ["decomposed"] end
bool mscStatement(Parser &p)
{
    if (p.accept(kTokInstance)) {
        if (!p.name() || !optKind(p))
            return false;
        p.accept(kTokDecomposed);
        return end(p);
    }
    if (p.is(kTokName))
        return p.name() && p.expectChar(':') && event(p);
    return event(p);
}

// msc : "msc" NAME end ["expr" hmsc "endmsc" end], once with "expr"
bool mscHeader(Parser &p)
{
    // Kept so that an error about a second "expr" names the "msc" it belongs to and its line, not
    // the place reached after the title.
    HmscScanner at = p.scan;
    p.next();
    std::string title;
    if (!p.name(&title) || !end(p))
        return false;
    // Without "expr" this is the header of a basic MSC, whose statements parse reads in its own
    // loop.
    if (!p.is(kTokExpr))
        return true;
    if (p.started) {
        // A second HMSC would start the record again.
        p.scan = at;
        return p.fail("syntax error");
    }
    p.started = true;
    // Empties the record, so it has to run before hmsc adds symbols. A text with no "expr" leaves
    // the record as the caller passed it.
    xStartHmscDiagram(p.diagram, title.c_str(), 0);
    p.next();
    return hmsc(p) && p.expect(kTokEndMsc) && end(p);
}

// msc : empty | msc "msc" ... | msc msc_interface end | msc "endmsc" end
//     | msc msc_stmt | msc text_definition
// msc_interface : empty | "inst" [instance_list]
void parse(Parser &p)
{
    p.next();
    // Each pass takes at least one token or fails, so the loop comes to an end.
    while (!p.is(kTokEnd)) {
        bool ok;
        if (p.is(kTokMsc)) {
            ok = mscHeader(p);
        } else if (p.accept(kTokEndMsc)) {
            ok = end(p);
        } else if (p.is(kTokText)) {
            ok = textDefinition(p);
        } else if (p.accept(kTokInst)) {
            ok = true;
            if (p.is(kTokName)) {
                ok = p.name() && optKind(p);
                while (ok && p.acceptChar(','))
                    ok = p.name() && optKind(p);
            }
            ok = ok && end(p);
        } else if (p.isChar(';') || p.is(kTokComment)) {
            ok = end(p);
        } else {
            ok = mscStatement(p);
        }
        if (!ok)
            return;
    }
}

// Each successor name becomes a line from the first symbol of the pending
// label to the first symbol of that name, or to none.
void connect(Parser &p)
{
    std::unordered_map<std::string, HmscSymbol *> byLabel;
    for (HmscSymbol *s : p.diagram->symbols)
        byLabel.emplace(s->name, s);
    for (const Pending &pending : p.pending) {
        // The label is in the map, since addSymbol stores the symbol before the pending entry. An
        // unknown successor is not an error: its line gets a null target.
        HmscSymbol *source = byLabel[pending.label];
        for (const std::string &name : pending.successors) {
            auto it = byLabel.find(name);
            p.diagram->lines.push_back(
                new HmscLine{0, 0, source, it == byLabel.end() ? nullptr : it->second, {}, {}, 0, 0, 0});
        }
    }
}

int traceLevel()
{
    // One digit counts: "12" gives 1, and an unset or non-numeric value gives 0. Any level above 0
    // turns on the same trace.
    const char *level = std::getenv("YYDEBUG");
    return level && *level >= '0' && *level <= '9' ? *level - '0' : 0;
}

}  // namespace

int xReadHmscTextBuffer(const char *text, size_t length, HmscDiagram *diagram, const char **message)
{
    // The message must outlive p, so it is copied here; the next call overwrites it, and a caller
    // must copy what it wants to keep.
    static std::string result;
    Parser p;
    p.diagram = diagram;
    p.trace = traceLevel();
    xHmscScanStart(&p.scan, text, length);
    parse(p);
    if (!p.failed)
        connect(p);
    result = p.error;
    *message = result.c_str();
    return !p.failed;
}

int xReadHmscText(const char *path, HmscDiagram *diagram, const char **message)
{
    const char *error = nullptr;
    int fd = xOpenForReading(path, &error);
    if (fd < 0) {
        *message = "Could not read file.";
        return 0;
    }
    std::string text;
    char buffer[65536];
    long n;
    // Ends on 0 at the end of the file or on a negative result; n is tested after the close, so
    // that the descriptor is released either way.
    while ((n = xReadFile(fd, buffer, sizeof buffer, &error)) > 0)
        text.append(buffer, static_cast<size_t>(n));
    xCloseFile(fd, &error);
    if (n < 0) {
        *message = "Could not read file.";
        return 0;
    }
    return xReadHmscTextBuffer(text.data(), text.size(), diagram, message);
}
