// The configuration parser: recursive descent, one function per rule with
// the rule above it. Each rule returns 1, or 0 after an error was reported;
// the innermost construct with a recovery (an IF body, a statement, the
// statement list) skips to its END and either goes on (command file) or
// abandons the configuration (interactive).
#include <cstring>
#include <string>
#include <vector>

#include "kernel/alloc.h"
#include "kernel/idnode.h"
#include "monitor/output.h"
#include "monitor/scanner.h"
#include "testgen/conf.h"
#include "testgen/conf_internal.h"

namespace {

// Reads statements up to the closing END and adds them to the tree at xCasewrightConfig.
// xConf_parse sets up a ConfState and calls configuration, which passes each statement to its
// rule; the rules ask for tokens through peek and take and fill zeroed records. A record joins the
// tree after its whole statement was read, and is freed otherwise. The variables below carry the
// context of the current statement, so that atom can tell which references are allowed and in what
// range. They are shared by the whole parse and must be reset at each statement.
enum StatementKind { skNone, skTranslate, skPlace, skFunction, skTypes, skStrip };

StatementKind kind = skNone;
int headerMode = 0;
int smallestPars = 999;    // P: parameters of the header's signals
int smallestAtoms = 0;     // atoms of the header's terms
int aborted = 0;           // interactive: the configuration is abandoned
int fatal = 0;             // end of input, or nesting too deep
// Where the next rule of each kind goes. They start at 0 in each parse, so new rules stand in
// front of older ones but keep their own order: with A, B stored, reading C, D gives C, D, A, B.
int insertTranslate = 0, insertPlace = 0, insertFunction = 0;

int scannerChar()
{
    return xScanChar();
}

// --- tokens -------------------------------------------------------------

int peek()
{
    ConfState *s = xConfState;
    if (s->taken) {
        if (s->hasSecond) {
            // The scanner is already past this token, so it has to be used before a new one is
            // read.
            s->token = s->second;
            s->number = s->secondNumber;
            s->text = s->secondText;
            s->hasSecond = 0;
        } else {
            s->token = xConfLex(s->number, s->text);
        }
        s->taken = 0;
    }
    return s->token;
}

// The token after the lookahead.
int peekSecond()
{
    ConfState *s = xConfState;
    // Brings the lookahead up to date first; if it was taken, the old second token moves up and a
    // new one is read behind it.
    peek();
    if (!s->hasSecond) {
        s->second = xConfLex(s->secondNumber, s->secondText);
        s->hasSecond = 1;
    }
    return s->second;
}

void take()
{
    // Makes sure there is a token to consume when the caller did not peek. Its number and text
    // stay in the state until the next peek, so callers can read them after take but must copy
    // them before looking further.
    peek();
    xConfState->taken = 1;
    xConfState->tokensSinceError++;
}

// Consumes nothing when the token differs, so callers can try one alternative after another.
int testTake(int token)
{
    if (peek() != token) return 0;
    take();
    return 1;
}

// --- errors -------------------------------------------------------------

void startRecovery()
{
    xConfState->errorSeen = 1;
    xConfState->tokensSinceError = 0;
}

int syntaxError()
{
    // Keeps one mistake from giving a row of messages: an error after one or two further tokens is
    // silent, after three it is written again. The first error of a parse is written in any case.
    if (!xConfState->errorSeen || xConfState->tokensSinceError >= 3)
        xConfMessage("syntax error");
    startRecovery();
    // At the end of input there is no END to skip to, so fatal makes recover give up at once.
    if (peek() == tkEnd) fatal = 1;
    return 0;
}

// "Invalid pattern." and the like: a syntax error without "syntax error".
int semanticError(const char *line1, const char *line2 = nullptr)
{
    // Written whatever the token count, but the count restarts, so a syntax error directly behind
    // it stays silent.
    xConfMessage(line1, line2);
    startRecovery();
    return 0;
}

int expect(int token)
{
    return testTake(token) ? 1 : syntaxError();
}

// Skips up to and including the next END; 0 at the end of input.
int skipToEnd()
{
    for (;;) {
        int t = peek();
        if (t == tkEnd) {
            fatal = 1;
            return 0;
        }
        // Set directly instead of through take, so that skipped tokens do not count towards the
        // three that allow a new "syntax error".
        xConfState->taken = 1;
        if (t == tkEND) {
            // The END itself counts as the first token, so two more are needed before a syntax
            // error is written again.
            xConfState->tokensSinceError = 1;
            return 1;
        }
    }
}

// Recovery of a construct: skip to its END and report; 1 when parsing goes on.
int recover(const char *ignored, const char *abandoned)
{
    // After a fatal error nothing is reported here, and each caller returns in turn until the
    // parse ends.
    if (fatal || !skipToEnd()) return 0;
    if (xConfState->fromCommandFile) {
        xConfMessage(ignored);
        return 1;
    }
    xConfMessage(abandoned);
    aborted = 1;
    return 0;
}

// Limits the recursion of calls and IF bodies. A failed call has already raised depth; that does
// no harm, because fatal ends the parse and depth belongs to its ConfState.
int enterLevel()
{
    if (++xConfState->depth > xConfMaxDepth) {
        xConfMessage("yacc stack overflow");
        fatal = 1;
        return 0;
    }
    return 1;
}

void leaveLevel()
{
    xConfState->depth--;
}

// --- records ------------------------------------------------------------

template <class T>
T *fresh()
{
    // The zeroed fields are what the freeing functions and list operations take as "not filled
    // yet". No constructor runs, so T has to be a plain record.
    return static_cast<T *>(xCalloc(1, sizeof(T)));
}

// Makes the values that a specification left out, and the replacement for a term without atoms.
// The text is not tested as a pattern here.
Term *textTerm(const std::string &text)
{
    auto *atom = fresh<Atom>();
    atom->kind = xConfText;
    atom->text = xConfDup(text.c_str());
    auto *term = fresh<Term>();
    xHeapListAppend(&term->atoms, atom);
    return term;
}

int listLength(PtrList list)
{
    int n = 0;
    while (list && list[n]) n++;
    return n;
}

// Inserts at index, for the new statements in front of the old ones.
void insertAt(PtrList *list, void *item, int index)
{
    int n = listLength(*list);
    // Room for the old items, the new one and the closing null. index must be from 0 to n;
    // inserting X at 1 into A, B gives A, X, B.
    auto fresh = static_cast<PtrList>(xMalloc((n + 2) * sizeof(void *)));
    for (int i = 0; i < index; i++) fresh[i] = (*list)[i];
    fresh[index] = item;
    for (int i = index; i < n; i++) fresh[i + 1] = (*list)[i];
    fresh[n + 1] = nullptr;
    // Just the old array goes; the items now belong to the new one.
    xFree(*list);
    *list = fresh;
}

// Collects a list's items and stores them as one PtrList at flush or when it
// goes out of scope, so that a long list is not copied at each item.
struct ListBuilder {
    PtrList *target;
    std::vector<void *> items;
    explicit ListBuilder(PtrList *list) : target(list) {}
    // A copy would store the same items in the target a second time.
    ListBuilder(const ListBuilder &) = delete;
    ListBuilder &operator=(const ListBuilder &) = delete;
    void add(void *item) { items.push_back(item); }
    // Appends behind what the target already holds. Clearing items turns the flush in the
    // destructor into a no-op after an explicit one.
    void flush()
    {
        if (items.empty()) return;
        int n = listLength(*target);
        auto list = static_cast<PtrList>(xMalloc((n + items.size() + 1) * sizeof(void *)));
        for (int i = 0; i < n; i++) list[i] = (*target)[i];
        for (size_t i = 0; i < items.size(); i++) list[n + i] = items[i];
        list[n + items.size()] = nullptr;
        xFree(*target);
        *target = list;
        items.clear();
    }
    // Also runs on error returns, so items read before the error reach the target and are freed
    // with their owner. The target must therefore outlive the builder.
    ~ListBuilder() { flush(); }
};

int compiles(const std::string &text)
{
    // The compiled pattern is thrown away; just whether it compiles matters.
    unsigned char code[xPatternCodeSize];
    return xCompilePattern(text.c_str(), code, code + sizeof code);
}

// A signal or remote procedure signal of the system by name; its parameter
// count, or -1.
int signalParameters(IdNode *node, const char *name)
{
    // Searches depth first and stops at the first match. Just the parameters directly below the
    // signal are counted.
    for (IdNode *n = node->first; n; n = n->suc) {
        if ((n->kind == xSignalEC || n->kind == xRPCSignalEC) && n->name &&
            std::strcmp(n->name, name) == 0) {
            int count = 0;
            for (IdNode *p = n->first; p; p = p->suc)
                if (p->kind == xSignalParEC) count++;
            return count;
        }
        int found = signalParameters(n, name);
        // 0 is a valid find, a signal without parameters, so -1 alone means not found.
        if (found >= 0) return found;
    }
    return -1;
}

// --- terms --------------------------------------------------------------

int term(Term **out);

// term-list: term {"," term}
int termList(PtrList *terms)
{
    ListBuilder list(terms);
    do {
        Term *t = nullptr;
        // A failed term has freed itself and left t null. The terms before it go to the caller's
        // list, which the caller has to free.
        if (!term(&t)) return 0;
        list.add(t);
    } while (testTake(','));
    return 1;
}

// atom: "$" NUMBER | "@" NUMBER | TEXT | IDENT | IDENT "(" term-list ")"
// An atom that is not allowed where it stands is reported and left out (*out null).
int atom(Atom **out)
{
    ConfState *s = xConfState;
    *out = nullptr;
    // Declared out here because why may point into it until the message is written.
    char line[160];
    int t = peek();
    if (t == '$' || t == '@') {
        take();
        if (peek() != tkNumber) return syntaxError();
        take();
        int n = s->number;
        const char *why = nullptr;
        if (t == '$') {
            if (kind != skTranslate && kind != skFunction)
                why = "Parameter references only allowed in translation rules and functions.";
            else if (headerMode)
                why = "Parameter references not allowed in rule headers.";
            else if (kind == skTranslate && n > smallestPars) {
                // Parameter 0 passes here, unlike in parRef. If the smallest signal of the header
                // has two parameters, $2 is accepted and $3 is reported and left out.
                std::snprintf(line, sizeof line, "Parameter number out of range (Valid range is 0-%d).",
                              smallestPars);
                why = line;
            } else if (kind == skFunction && n > xConfMaxParameter)
                why = "Parameter number out of range.";
            if (why) {
                xConfMessage(why, "The parameter reference is ignored.");
                // Returns success with a null atom, so that just this reference is lost and the
                // statement goes on.
                return 1;
            }
        } else {
            if (kind != skTranslate && kind != skPlace)
                why = "Atom references only allowed in translation and test suite structure rules.";
            else if (headerMode)
                why = "Atom references not allowed in rule headers.";
            else if (n < 1 || n > smallestAtoms) {
                // The range follows the header alternative with the fewest atoms: after "a" + "b"
                // | "c" just @1 is valid.
                std::snprintf(line, sizeof line, "Atom number out of range (Valid range is 1-%d).",
                              smallestAtoms);
                why = line;
            }
            if (why) {
                xConfMessage(why, "The atom reference is ignored.");
                return 1;
            }
        }
        *out = fresh<Atom>();
        (*out)->kind = t == '$' ? xConfParRef : xConfAtomRef;
        (*out)->number = n;
        return 1;
    }
    // The second token is read for identifiers alone, so the scanner does not run further ahead
    // than needed behind other tokens.
    if (t == tkIdent && peekSecond() == '(') {
        take();
        auto *call = fresh<FunctionCall>();
        // Has to stand between the two takes: the second one moves "(" into the lookahead and
        // overwrites the text.
        call->name = xConfDup(s->text.c_str());
        take();
        if (!enterLevel()) {
            xConfFreeCall(call);
            return 0;
        }
        // At least one argument is needed, so f() is a syntax error. The arguments are stored in
        // the call even on failure and are freed with it.
        int ok = termList(&call->arguments) && expect(')');
        leaveLevel();
        if (!ok) {
            xConfFreeCall(call);
            return 0;
        }
        // Tested after the whole call was read, so that the parser stands behind ")" and can go on
        // when the call is dropped.
        const char *why = nullptr;
        if (kind != skTranslate && kind != skPlace && kind != skFunction)
            why = "Function calls only allowed in translation rules, test suite structure rules and functions.";
        else if (headerMode)
            why = "Function calls not allowed in header.";
        if (why) {
            xConfMessage(why, "The function call is ignored.");
            xConfFreeCall(call);
            return 1;
        }
        *out = fresh<Atom>();
        (*out)->kind = xConfCall;
        (*out)->call = call;
        return 1;
    }
    if (t == tkText || t == tkIdent) {
        take();
        // Unlike a dropped reference, a text that is no valid pattern makes the whole term fail
        // and starts recovery.
        if (!compiles(s->text)) return semanticError("Invalid pattern.");
        *out = fresh<Atom>();
        (*out)->kind = xConfText;
        (*out)->text = xConfDup(s->text.c_str());
        return 1;
    }
    return syntaxError();
}

// term: atom {"+" atom}
int term(Term **out)
{
    auto *t = fresh<Term>();
    ListBuilder atoms(&t->atoms);
    do {
        Atom *a = nullptr;
        if (!atom(&a)) {
            // Needed before the term is freed. Otherwise the atoms would be missed, and the
            // destructor would later write into the freed term.
            atoms.flush();
            xConfFreeTerm(t);
            return 0;
        }
        // Null marks an atom that was reported and left out.
        if (a) atoms.add(a);
    } while (testTake('+'));
    atoms.flush();
    // A term whose atoms were all left out is the empty text, so that it
    // prints as a term that reads back.
    if (!t->atoms) {
        xConfFreeTerm(t);
        t = textTerm("");
    }
    *out = t;
    return 1;
}

// header: term {"|" term}
int header(PtrList *terms)
{
    headerMode = 1;
    // Starts at the largest allowed length and shrinks to the shortest alternative, so "a" + "b" |
    // "c" ends with 1.
    smallestAtoms = xConfMaxHeaderAtoms;
    ListBuilder list(terms);
    do {
        Term *t = nullptr;
        if (!term(&t)) return 0;
        // Stored before the length test, so that the term is freed with the header when the test
        // fails.
        list.add(t);
        int atoms = listLength(t->atoms);
        if (atoms > xConfMaxHeaderAtoms) {
            char line[100];
            std::snprintf(line, sizeof line,
                          "Terms in statement headers are only allowed to comprise %d atoms.",
                          xConfMaxHeaderAtoms);
            return semanticError("Term too large.", line);
        }
        if (atoms < smallestAtoms) smallestAtoms = atoms;
    } while (testTake('|'));
    headerMode = 0;
    return 1;
}

// The signals named by a TRANSLATE header, up to its first wildcard alternative.
int checkSignals(PtrList terms)
{
    // Stays 999 when the first alternative is a wildcard, since no signal then tells the number of
    // parameters.
    smallestPars = 999;
    for (int i = 0; terms && terms[i]; i++) {
        std::string joined;
        auto *t = static_cast<Term *>(terms[i]);
        // The atoms are texts here, because atom leaves out references and calls while headerMode
        // is set.
        for (int j = 0; t->atoms && t->atoms[j]; j++)
            joined += static_cast<Atom *>(t->atoms[j])->text;
        // Ends the loop, not just this round: in Foo | "Ba*" | Bar, Bar is not looked up and does
        // not affect smallestPars.
        if (joined.find_first_of("*?[\\") != std::string::npos) break;
        int count = signalParameters(&SymbolTableRoot, joined.c_str());
        if (count < 0) return semanticError("Invalid signal name.");
        // The minimum makes each accepted $n exist in all signals that were looked up: with 3 and
        // 1 parameters, just 1 remains valid.
        if (count < smallestPars) smallestPars = count;
    }
    return 1;
}

// condition: term "==" term | term "!=" term | TRUE
int condition(ConfigCondition **out)
{
    // Handed out before parsing starts, so that the caller owns the condition even if it fails
    // half-way.
    auto *c = fresh<ConfigCondition>();
    *out = c;
    if (testTake(tkTrue)) {
        c->kind = 1;
        return 1;
    }
    if (!term(&c->left)) return 0;
    // "!=" is tried first, so that a missing operator is reported once, by expect.
    if (testTake(tkNotEq))
        c->negated = 1;
    else if (!expect(tkEqEq))
        return 0;
    return term(&c->right);
}

// conditions: condition {AND condition}
int conditions(PtrList *list)
{
    ListBuilder items(list);
    do {
        ConfigCondition *c = nullptr;
        int ok = condition(&c);
        // Added before the result is tested; a broken condition is then freed with the list.
        items.add(c);
        if (!ok) return 0;
    } while (testTake(tkAnd));
    return 1;
}

// --- TRANSLATE ----------------------------------------------------------

enum SpecKind { specPars, specMatch, specConsts, specTsPars };

// Relies on specs being sorted by number, which storeSpec maintains. Sets *at just when nothing is
// found: with specs 1 and 3, number 2 gives null and position 1.
ParamSpec *findSpec(RuleBody *body, int number, int *at)
{
    int i = 0;
    for (; body->specs && body->specs[i]; i++) {
        auto *s = static_cast<ParamSpec *>(body->specs[i]);
        if (s->number == number) return s;
        if (s->number > number) break;
    }
    *at = i;
    return nullptr;
}

// Stores one spec after the checks; what it cannot store it frees.
void storeSpec(RuleBody *body, SpecKind what, int number, Term *value, Term *defaultValue)
{
    int at = 0;
    // With no record for this number, the tests below look at this empty one and find no conflict.
    ParamSpec none{};
    ParamSpec *s = findSpec(body, number, &at);
    if (!s) s = &none;
    const char *form = nullptr;
    switch (what) {
    case specPars:
        // Constraint parameters can go with one of the other three, while match, constant and test
        // suite parameter exclude each other.
        if (s->pars) form = "Constraint parameter %d specified again.";
        break;
    case specMatch:
        if (s->match)
            form = "Matching expression for parameter %d specified again.";
        else if (s->consts || s->tsPars)
            form = "Matching expression for parameter %d conflictswith test suite constant or test suite parameter.";
        break;
    case specConsts:
        if (s->consts)
            form = "Test suite constant for parameter %d specified again.";
        else if (s->match || s->tsPars)
            form = "Test suite constant for parameter %d conflictswith matching expression or test suite parameter.";
        break;
    case specTsPars:
        if (s->tsPars)
            form = "Test suite parameter for parameter %d specified again.";
        else if (s->match || s->consts)
            form = "Test suite parameter for parameter %d conflictswith matching expression or test suite constant.";
        break;
    }
    if (form) {
        char line[160];
        std::snprintf(line, sizeof line, form, number);
        xConfMessage(line, "The parameter specification is ignored.");
        xConfFreeTerm(value);
        xConfFreeTerm(defaultValue);
        return;
    }
    // The real record is created after the checks and at the position found, which keeps the list
    // sorted and without duplicate numbers.
    if (s == &none) {
        s = fresh<ParamSpec>();
        s->number = number;
        insertAt(&body->specs, s, at);
    }
    // From here the spec owns value, and for test suite parameters also the default.
    Term **slot = what == specPars ? &s->pars : what == specMatch ? &s->match
                : what == specConsts ? &s->consts : &s->tsPars;
    *slot = value;
    if (what == specTsPars) s->tsDefault = defaultValue;
}

// par-ref: "$" NUMBER; *number is -1 when out of range (reported).
int parRef(int *number)
{
    if (!expect('$')) return 0;
    if (peek() != tkNumber) return syntaxError();
    take();
    int n = xConfState->number;
    *number = n;
    // Tested before the range, which would otherwise read 1-0 in the message. A bad number still
    // returns 1, so that specList can read the rest of the specification.
    if (smallestPars == 0) {
        xConfMessage("Signal does not have any parameters.", "The parameter specification is ignored.");
        *number = -1;
    } else if (n < 1 || n > smallestPars) {
        char line[100];
        std::snprintf(line, sizeof line, "Parameter number out of range (Valid range is 1-%d).", smallestPars);
        xConfMessage(line, "The parameter specification is ignored.");
        *number = -1;
    }
    return 1;
}

// pars-list: par-ref ["=" term] {"," par-ref ["=" term]}; likewise match-list
// and consts-list; tspars-list: par-ref ["=" term] ["/" term] {"," ...}
int specList(RuleBody *body, SpecKind what)
{
    do {
        int number = 0;
        if (!parRef(&number)) return 0;
        Term *value = nullptr, *defaultValue = nullptr;
        if (testTake('=') && !term(&value)) return 0;
        if (what == specTsPars && testTake('/') && !term(&defaultValue)) {
            // Not stored in the body yet, so nobody else would free it.
            xConfFreeTerm(value);
            return 0;
        }
        // The terms had to be read to get past them, and are dropped now. continue goes to the
        // test for ",", so the list carries on with the next parameter.
        if (number < 0) {
            xConfFreeTerm(value);
            xConfFreeTerm(defaultValue);
            continue;
        }
        if (!value) {
            // A constraint parameter without "=" gets a numbered text, so PARS $2 means $2="Par2".
            std::string text = what == specPars ? "Par" + std::to_string(number)
                             : what == specMatch ? "*"
                             : what == specConsts ? "TestSuiteConst" : "TestSuitePar";
            value = textTerm(text);
        }
        if (what == specTsPars && !defaultValue) defaultValue = textTerm("");
        storeSpec(body, what, number, value, defaultValue);
    } while (testTake(','));
    return 1;
}

// Has to agree with the tokens atom accepts; a function call starts with an identifier too.
int startsTerm(int t)
{
    return t == '$' || t == '@' || t == tkText || t == tkIdent;
}

// rule-body: { CONSTRAINT constraint-items | TESTSUITE testsuite-items }
// constraint-items: { [NAME] term | PARS pars-list | MATCH match-list }
// testsuite-items: { CONSTS consts-list | PARS tspars-list }
int ruleBody(RuleBody *body)
{
    for (;;) {
        if (testTake(tkConstraint)) {
            for (;;) {
                int t = peek();
                if (t == tkName || startsTerm(t)) {
                    // NAME is optional, so a term directly behind CONSTRAINT or behind a finished
                    // list is taken as the constraint name.
                    testTake(tkName);
                    Term *name = nullptr;
                    if (!term(&name)) return 0;
                    // The first name stays; a later one is read, reported and freed.
                    if (body->name) {
                        xConfMessage("Constraint name specified again.",
                                     "The constraint name specification is ignored.");
                        xConfFreeTerm(name);
                    } else {
                        body->name = name;
                    }
                } else if (testTake(tkPars)) {
                    if (!specList(body, specPars)) return 0;
                } else if (testTake(tkMatch)) {
                    if (!specList(body, specMatch)) return 0;
                } else {
                    break;
                }
            }
        } else if (testTake(tkTestsuite)) {
            for (;;) {
                if (testTake(tkConsts)) {
                    if (!specList(body, specConsts)) return 0;
                } else if (testTake(tkPars)) {
                    if (!specList(body, specTsPars)) return 0;
                } else {
                    break;
                }
            }
        } else {
            // Any other token ends the body, so an empty body is valid and the caller checks what
            // follows.
            return 1;
        }
    }
}

// if-body: IF conditions THEN rule-body END | IF error END
// *body stays null when a command file's broken IF body is skipped.
int ifBody(RuleBody **out)
{
    *out = nullptr;
    take();
    auto *body = fresh<RuleBody>();
    // The steps run in grammar order and stop at the first that fails. enterLevel comes first, so
    // nothing is parsed beyond the depth limit.
    int ok = enterLevel() && conditions(&body->conditions) && expect(tkThen) && ruleBody(body) &&
             expect(tkEND);
    if (!fatal) leaveLevel();
    if (ok) {
        *out = body;
        return 1;
    }
    // Freed before recovery, so *out stays null. recover then returns 1 for a command file, and
    // the caller must test the body before storing it.
    xConfFreeRuleBody(body);
    return recover("Error in IF statement. The statement is ignored.",
                   "Error in IF statement. The configuation is aborted.");
}

// translate: TRANSLATE [SIGNAL] header translate-bodies END | TRANSLATE error END
// translate-bodies: if-body | rule-body | if-body translate-bodies
int translateRule(TranslateRule *rule)
{
    testTake(tkSignal);
    // The header must be complete before its signals are checked, as the list is stored when
    // header returns.
    if (!header(&rule->header) || !checkSignals(rule->header)) return 0;
    int sawIf = 0;
    while (peek() == tkIf) {
        RuleBody *body = nullptr;
        // -1 tells statement that the IF body has dealt with the error, so that it does not skip
        // to another END.
        if (!ifBody(&body)) return -1;
        if (body) xHeapListAppend(&rule->bodies, body);
        sawIf = 1;
    }
    // IF bodies may be followed by one plain body. Without any IF a plain body is stored even if
    // it is empty, as in TRANSLATE Foo END.
    if (!sawIf || peek() != tkEND) {
        auto *body = fresh<RuleBody>();
        // Appended before it is parsed, so that a failure frees it together with the rule.
        xHeapListAppend(&rule->bodies, body);
        if (!ruleBody(body)) return 0;
    }
    return expect(tkEND);
}

// --- PLACE --------------------------------------------------------------

// in-part: IN term {"/" term}
int inPart(PlaceBody *body)
{
    if (!expect(tkIn)) return 0;
    ListBuilder path(&body->path);
    do {
        Term *t = nullptr;
        if (!term(&t)) return 0;
        path.add(t);
    } while (testTake('/'));
    return 1;
}

// place-if: IF conditions THEN in-part END | IF error END
int placeIf(PlaceBody **out)
{
    *out = nullptr;
    take();
    auto *body = fresh<PlaceBody>();
    int ok = enterLevel() && conditions(&body->conditions) && expect(tkThen) && inPart(body) &&
             expect(tkEND);
    // Skipped after a fatal error, since the level may not have been entered properly and the
    // parse is ending anyway.
    if (!fatal) leaveLevel();
    if (ok) {
        *out = body;
        return 1;
    }
    xConfFreePlaceBody(body);
    return recover("Error in IF statement. The statement is ignored.",
                   "Error in IF statement. The configuation is aborted.");
}

// place: PLACE header place-bodies END | PLACE error END
// place-bodies: place-if | in-part | place-if place-bodies
int placeRule(PlaceRule *rule)
{
    if (!header(&rule->header)) return 0;
    int sawIf = 0;
    while (peek() == tkIf) {
        PlaceBody *body = nullptr;
        if (!placeIf(&body)) return -1;
        if (body) xHeapListAppend(&rule->bodies, body);
        sawIf = 1;
    }
    // Without an IF the IN part is required, and inPart reports it when missing. After an IF it is
    // optional, and anything but IN must be the END.
    if (!sawIf || peek() == tkIn) {
        auto *body = fresh<PlaceBody>();
        xHeapListAppend(&rule->bodies, body);
        if (!inPart(body)) return 0;
    }
    return expect(tkEND);
}

// --- FUNCTION -----------------------------------------------------------

// function: FUNCTION IDENT cases END | FUNCTION error END
// cases: case {"|" case}; case: conditions ":" term
int function(ConfigFunction *f)
{
    if (peek() != tkIdent) return syntaxError();
    take();
    // Copied at once, because the next peek overwrites the text.
    f->name = xConfDup(xConfState->text.c_str());
    ListBuilder cases(&f->cases);
    do {
        auto *c = fresh<FunctionCase>();
        // Added while still empty, so that a case which fails in its conditions or result is freed
        // with the function.
        cases.add(c);
        if (!conditions(&c->conditions) || !expect(':') || !term(&c->result)) return 0;
    } while (testTake('|'));
    return expect(tkEND);
}

// --- statements ---------------------------------------------------------

// asp-types: ASP-TYPES term-list END | ASP-TYPES error END (likewise
// PDU-TYPES, STRIP-SIGNALS)
int typeList(PtrList *terms)
{
    headerMode = 1;
    if (!termList(terms)) return 0;
    headerMode = 0;
    return expect(tkEND);
}

void storeTypeList(int token, PtrList terms)
{
    CasewrightConfig *c = xCasewrightConfig;
    PtrList *slot = token == tkAspTypes ? &c->aspTypes : token == tkPduTypes ? &c->pduTypes : &c->stripSignals;
    int *has = token == tkAspTypes ? &c->hasAspTypes : token == tkPduTypes ? &c->hasPduTypes : &c->hasStripSignals;
    // Also true for a list stored by an earlier parse. Unlike rules, which add up, a type list
    // replaces the one before it.
    if (*has) {
        const char *name = token == tkAspTypes ? "ASP-TYPES" : token == tkPduTypes ? "PDU-TYPES" : "STRIP-SIGNALS";
        xConfMessage((std::string(name) + " rule is redefined.").c_str(), "The previous definition is removed.");
        xConfFreeTerms(slot);
    }
    *slot = terms;
    *has = 1;
}

const char *statementName(int token)
{
    switch (token) {
    case tkTranslate: return "TRANSLATE";
    case tkPlace: return "PLACE";
    case tkFunction: return "FUNCTION";
    case tkAspTypes: return "ASP-TYPES";
    case tkPduTypes: return "PDU-TYPES";
    default: return "STRIP-SIGNALS";
    }
}

// statement: translate | place | function | asp-types | pdu-types | strip-signals
// 1 when parsing goes on.
int statement(int token)
{
    take();
    // Clears what the last statement left behind; headerMode, for one, stays set when a header
    // fails.
    headerMode = 0;
    smallestPars = 999;
    smallestAtoms = 0;
    int ok;
    CasewrightConfig *c = xCasewrightConfig;
    if (token == tkTranslate) {
        kind = skTranslate;
        auto *rule = fresh<TranslateRule>();
        ok = translateRule(rule);
        // The index moves on just for stored rules, so a failed statement leaves no gap in the
        // order.
        if (ok == 1)
            insertAt(&c->translateRules, rule, insertTranslate++);
        else
            xConfFreeTranslateRule(rule);
    } else if (token == tkPlace) {
        kind = skPlace;
        auto *rule = fresh<PlaceRule>();
        ok = placeRule(rule);
        if (ok == 1)
            insertAt(&c->placeRules, rule, insertPlace++);
        else
            xConfFreePlaceRule(rule);
    } else if (token == tkFunction) {
        kind = skFunction;
        auto *f = fresh<ConfigFunction>();
        ok = function(f);
        if (ok == 1)
            insertAt(&c->functions, f, insertFunction++);
        else
            xConfFreeFunction(f);
    } else {
        kind = token == tkStripSignals ? skStrip : skTypes;
        PtrList terms = nullptr;
        ok = typeList(&terms);
        if (ok == 1)
            storeTypeList(token, terms);
        else
            xConfFreeTerms(&terms);
    }
    kind = skNone;
    headerMode = 0;
    if (ok == 1) return 1;
    if (ok < 0) return 0;   // an IF body ended the parse
    std::string name = statementName(token);
    // Skips to an END and reports by statement name. The result becomes this function's own: 1
    // goes on with the next statement, 0 ends the configuration.
    return recover(("Error in " + name + " statement. The statement is ignored.").c_str(),
                   ("Error in " + name + " statement. The configuration is aborted.").c_str());
}

int startsStatement(int t)
{
    return t == tkTranslate || t == tkPlace || t == tkFunction || t == tkAspTypes ||
           t == tkPduTypes || t == tkStripSignals;
}

// configuration: statement-list END
// statement-list: empty | statement statement-list | error END statement-list
int configuration()
{
    // Returns 0 at the END that closes the configuration and 1 when it is given up. Statements
    // stored before that point stay in the tree.
    for (;;) {
        int t = peek();
        if (t == tkEND) {
            take();
            return 0;
        }
        if (startsStatement(t)) {
            if (!statement(t)) return 1;
            continue;
        }
        // Also reached at the end of input, where syntaxError sets fatal and recover returns 0.
        syntaxError();
        if (!recover("Syntax error. The configuration is skipped up to the next 'END'.",
                     "Syntax error. The configuration is aborted."))
            return 1;
    }
}

int (*sourceNext)() = nullptr;
// -1 means that xInCommandFile decides at the start of each parse.
int sourceFromFile = -1;

}  // namespace

// Applies to all later parses until it is called again. A null next goes back to the monitor's
// scanner and ignores fromCommandFile.
void xConfSetSource(int (*next)(), int fromCommandFile)
{
    sourceNext = next;
    sourceFromFile = next ? fromCommandFile : -1;
}

int xConf_parse()
{
    ConfState state{};
    state.next = sourceNext ? sourceNext : scannerChar;
    state.fromCommandFile = sourceFromFile >= 0 ? sourceFromFile : xInCommandFile();
    state.line = 1;
    // No token has been read yet, so the first peek must call the scanner.
    state.taken = 1;
    // The state lives on this function's stack, so the old pointer is kept and put back before
    // returning.
    ConfState *outer = xConfState;
    xConfState = &state;
    // An existing configuration is extended, not replaced. A new record stays even when the parse
    // fails, so xConfigurationExists is true afterwards.
    if (!xCasewrightConfig)
        xCasewrightConfig = static_cast<CasewrightConfig *>(xCalloc(1, sizeof(CasewrightConfig)));
    kind = skNone;
    headerMode = 0;
    aborted = fatal = 0;
    insertTranslate = insertPlace = insertFunction = 0;
    int result = configuration();
    // The character read after the last token belongs to the command line.
    if (!sourceNext && state.back.size() == 1) xUnscanChar();
    // After this, messages no longer use this parse's line number or form.
    xConfState = outer;
    return result;
}
