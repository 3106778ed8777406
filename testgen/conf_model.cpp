// The configuration tree: freeing it and printing it back as text that
// xConf_parse reads into the same tree.
#include "testgen/conf.h"

#include <cstring>
#include <string>

#include "kernel/alloc.h"
#include "monitor/output.h"
#include "testgen/conf_internal.h"

// Owns the configuration tree and both walks over it: one that frees it and one that writes it as
// text. Freeing goes from rules through bodies, conditions and terms down to atoms, with small
// callbacks adapting each record to xHeapListFreeAll; the parser uses the same functions to drop
// records it could not finish. Printing builds strings from atoms upwards and sends them to a file
// or the monitor output, in a layout that follows the parser's grammar. This pointer is null while
// no configuration exists, and xConf_parse creates the record when it needs one.
CasewrightConfig *xCasewrightConfig = nullptr;

// The copy comes from xMalloc and belongs to the caller, who releases it with xFree. text must not
// be null.
char *xConfDup(const char *text)
{
    size_t size = std::strlen(text) + 1;
    auto *copy = static_cast<char *>(xMalloc(size));
    std::memcpy(copy, text, size);
    return copy;
}

namespace {

void freeText(void **slot)
{
    xFree(*slot);
    *slot = nullptr;
}

// An atom has a text or a call, depending on its kind; a null call is accepted by xConfFreeCall.
// Calls hold terms, which hold atoms again, so this recursion goes as deep as the calls are
// nested; the parser limits that with xConfMaxDepth.
void freeAtom(void **slot)
{
    auto *atom = static_cast<Atom *>(*slot);
    if (!atom) return;
    xFree(atom->text);
    xConfFreeCall(atom->call);
    xFree(atom);
    *slot = nullptr;
}

void freeTermSlot(void **slot)
{
    xConfFreeTerm(static_cast<Term *>(*slot));
    *slot = nullptr;
}

// Both terms are null in a TRUE condition, and right is null when parsing stopped before it;
// xConfFreeTerm accepts that.
void freeCondition(void **slot)
{
    auto *c = static_cast<ConfigCondition *>(*slot);
    xConfFreeTerm(c->left);
    xConfFreeTerm(c->right);
    xFree(c);
}

// A new term field in ParamSpec has to be added to this list, or its terms are never freed.
void freeSpec(void **slot)
{
    auto *s = static_cast<ParamSpec *>(*slot);
    for (Term *t : {s->pars, s->match, s->consts, s->tsPars, s->tsDefault})
        xConfFreeTerm(t);
    xFree(s);
}

void freeRuleBodySlot(void **slot)
{
    xConfFreeRuleBody(static_cast<RuleBody *>(*slot));
}

void freePlaceBodySlot(void **slot)
{
    xConfFreePlaceBody(static_cast<PlaceBody *>(*slot));
}

void freeTranslateSlot(void **slot)
{
    xConfFreeTranslateRule(static_cast<TranslateRule *>(*slot));
}

void freePlaceSlot(void **slot)
{
    xConfFreePlaceRule(static_cast<PlaceRule *>(*slot));
}

// result is still null when the parser gave up inside the conditions or at the ":".
void freeCase(void **slot)
{
    auto *c = static_cast<FunctionCase *>(*slot);
    xHeapListFreeAll(&c->conditions, freeCondition);
    xConfFreeTerm(c->result);
    xFree(c);
}

void freeFunctionSlot(void **slot)
{
    xConfFreeFunction(static_cast<ConfigFunction *>(*slot));
}

// The printer writes to a file or, without one, through the monitor output.
struct Printer {
    // Null selects the monitor output. The file stays the caller's and is not closed here.
    FILE *file;
    void put(const std::string &text)
    {
        if (file)
            std::fputs(text.c_str(), file);
        else
            xPrintString(text.c_str());
    }
};

// A text in quotes; '\' and '"' get a backslash so that the scanner, which
// takes the character after a backslash literally, reads the same text.
std::string quoted(const char *text)
{
    std::string out = "\"";
    for (const char *p = text; *p; p++) {
        // For example, a"b is written as "a\"b". The scanner applies its limit of 255 characters
        // after removing the backslashes, so a text of full length is not cut when read back.
        if (*p == '\\' || *p == '"') out += '\\';
        out += *p;
    }
    return out + "\"";
}

std::string termText(const Term *term);

// Identifiers were stored as texts, so Foo comes out as "Foo", which gives the same atom when
// read. The default branch is for calls and needs atom->call to be set; a call with two arguments
// prints like f($1, "x").
std::string atomText(const Atom *atom)
{
    switch (atom->kind) {
    case xConfParRef: return "$" + std::to_string(atom->number);
    case xConfAtomRef: return "@" + std::to_string(atom->number);
    case xConfText: return quoted(atom->text);
    default: {
        std::string out = std::string(atom->call->name) + "(";
        PtrList args = atom->call->arguments;
        for (int i = 0; args && args[i]; i++)
            out += (i ? ", " : "") + termText(static_cast<Term *>(args[i]));
        return out + ")";
    }
    }
}

// A null term or one without atoms gives an empty string. Atoms are joined by " + ", the operator
// term() in the parser splits at.
std::string termText(const Term *term)
{
    std::string out;
    for (int i = 0; term && term->atoms && term->atoms[i]; i++)
        out += (i ? " + " : "") + atomText(static_cast<Atom *>(term->atoms[i]));
    return out;
}

std::string termsText(PtrList terms, const char *separator)
{
    std::string out;
    for (int i = 0; terms && terms[i]; i++)
        out += (i ? separator : "") + termText(static_cast<Term *>(terms[i]));
    return out;
}

// Kind 1 is TRUE and has no terms. Other conditions print like $1 == "a", joined by AND.
std::string conditionsText(PtrList conditions)
{
    std::string out;
    for (int i = 0; conditions && conditions[i]; i++) {
        auto *c = static_cast<ConfigCondition *>(conditions[i]);
        if (i) out += " AND ";
        if (c->kind == 1)
            out += "TRUE";
        else
            out += termText(c->left) + (c->negated ? " != " : " == ") + termText(c->right);
    }
    return out;
}

// One keyword group of parameter specs: the first line under its own
// keyword column, or under the continuing column when the group's first
// keyword was already written.
void printSpecs(Printer &p, const RuleBody *body, const std::string &indent, int which,
                const char *first, const char *next, int *groupStarted)
{
    std::string line;
    for (int i = 0; body->specs && body->specs[i]; i++) {
        auto *s = static_cast<ParamSpec *>(body->specs[i]);
        // which picks the field: 0 constraint parameters, 1 matching expressions, 2 test suite
        // parameters, anything else constants. A record can fill several of these, so it may
        // appear in more than one group.
        Term *t = which == 0 ? s->pars : which == 1 ? s->match : which == 2 ? s->tsPars : s->consts;
        if (!t) continue;
        if (!line.empty()) line += ", ";
        line += "$" + std::to_string(s->number) + "=" + termText(t);
        if (which == 2) line += " / " + termText(s->tsDefault);
    }
    // An empty group writes nothing and leaves groupStarted alone, so the next group still writes
    // the leading CONSTRAINT or TESTSUITE keyword.
    if (line.empty()) return;
    p.put(indent + (*groupStarted ? next : first) + line + "\n");
    *groupStarted = 1;
}

void printRuleBody(Printer &p, const RuleBody *body)
{
    std::string indent = body->conditions ? "    " : "  ";
    if (body->conditions) p.put("  IF " + conditionsText(body->conditions) + " THEN\n");
    // One flag for each leading keyword. PARS means something different after CONSTRAINT than
    // after TESTSUITE, so the first TESTSUITE line must carry its keyword even when constraint
    // lines came before it. A printed name counts as the start of the constraint group.
    int constraint = 0, testsuite = 0;
    if (body->name) {
        p.put(indent + "CONSTRAINT NAME   " + termText(body->name) + "\n");
        constraint = 1;
    }
    printSpecs(p, body, indent, 0, "CONSTRAINT PARS   ", "           PARS   ", &constraint);
    printSpecs(p, body, indent, 1, "CONSTRAINT MATCH  ", "           MATCH  ", &constraint);
    printSpecs(p, body, indent, 2, "TESTSUITE  PARS   ", "           PARS   ", &testsuite);
    printSpecs(p, body, indent, 3, "TESTSUITE  CONSTS ", "           CONSTS ", &testsuite);
    if (body->conditions) p.put("  END\n");
}

void printTypeList(Printer &p, const char *keyword, PtrList terms)
{
    std::string out = keyword;
    for (int i = 0; terms && terms[i]; i++)
        out += (i ? ",\n  " : "\n  ") + termText(static_cast<Term *>(terms[i]));
    p.put(out + "\nEND\n\n");
}

}  // namespace

// Accepts null, which lets the callers pass fields that were never filled. The term must not be
// used afterwards.
void xConfFreeTerm(Term *term)
{
    if (!term) return;
    xHeapListFreeAll(&term->atoms, freeAtom);
    xFree(term);
}

void xConfFreeCall(FunctionCall *call)
{
    if (!call) return;
    xFree(call->name);
    xHeapListFreeAll(&call->arguments, freeTermSlot);
    xFree(call);
}

void xConfFreeTerms(PtrList *terms)
{
    xHeapListFreeAll(terms, freeTermSlot);
}

void xConfFreeConditions(PtrList *conditions)
{
    xHeapListFreeAll(conditions, freeCondition);
}

// Accepts null and bodies whose name, conditions or specs are missing, as the parser calls it for
// an IF body that failed half-way.
void xConfFreeRuleBody(RuleBody *body)
{
    if (!body) return;
    xHeapListFreeAll(&body->conditions, freeCondition);
    xConfFreeTerm(body->name);
    xHeapListFreeAll(&body->specs, freeSpec);
    xFree(body);
}

void xConfFreePlaceBody(PlaceBody *body)
{
    if (!body) return;
    xHeapListFreeAll(&body->conditions, freeCondition);
    xConfFreeTerms(&body->path);
    xFree(body);
}

// Unlike the body functions, this one needs a rule that is not null; its lists may be incomplete.
void xConfFreeTranslateRule(TranslateRule *rule)
{
    xConfFreeTerms(&rule->header);
    xHeapListFreeAll(&rule->bodies, freeRuleBodySlot);
    xFree(rule);
}

void xConfFreePlaceRule(PlaceRule *rule)
{
    xConfFreeTerms(&rule->header);
    xHeapListFreeAll(&rule->bodies, freePlaceBodySlot);
    xFree(rule);
}

void xConfFreeFunction(ConfigFunction *f)
{
    xFree(f->name);
    xHeapListFreeAll(&f->cases, freeCase);
    xFree(f);
}

void xConfFreeTexts(PtrList *texts)
{
    xHeapListFreeAll(texts, freeText);
}

int xConfigurationExists()
{
    return xCasewrightConfig != nullptr;
}

// Does nothing when there is no configuration. The pointer is reset at the end, so
// xConfigurationExists gives 0 and the next parse starts with a new, zeroed record.
void xClearConfiguration()
{
    CasewrightConfig *c = xCasewrightConfig;
    if (!c) return;
    xHeapListFreeAll(&c->translateRules, freeTranslateSlot);
    xHeapListFreeAll(&c->placeRules, freePlaceSlot);
    xHeapListFreeAll(&c->aspTypes, freeTermSlot);
    xHeapListFreeAll(&c->pduTypes, freeTermSlot);
    xHeapListFreeAll(&c->stripSignals, freeTermSlot);
    xHeapListFreeAll(&c->functions, freeFunctionSlot);
    xFree(c);
    xCasewrightConfig = nullptr;
}

// Writes the rules in list order, which the parser keeps when it reads them back. With a null file
// the text goes to the monitor output.
void xPrintConfiguration(FILE *file)
{
    CasewrightConfig *c = xCasewrightConfig;
    if (!c) return;
    Printer p{file};
    for (int i = 0; c->translateRules && c->translateRules[i]; i++) {
        auto *r = static_cast<TranslateRule *>(c->translateRules[i]);
        p.put("TRANSLATE " + termsText(r->header, " | ") + "\n");
        for (int j = 0; r->bodies && r->bodies[j]; j++)
            printRuleBody(p, static_cast<RuleBody *>(r->bodies[j]));
        p.put("END\n\n");
    }
    for (int i = 0; c->placeRules && c->placeRules[i]; i++) {
        auto *r = static_cast<PlaceRule *>(c->placeRules[i]);
        p.put("PLACE " + termsText(r->header, " | ") + "\n");
        for (int j = 0; r->bodies && r->bodies[j]; j++) {
            auto *b = static_cast<PlaceBody *>(r->bodies[j]);
            if (b->conditions) p.put("  IF " + conditionsText(b->conditions) + " THEN\n");
            p.put(std::string(b->conditions ? "    IN " : "  IN ") + termsText(b->path, " / ") + "\n");
            if (b->conditions) p.put("  END\n");
        }
        p.put("END\n\n");
    }
    // The flag decides, not the list, since it is what the parser sets when such a statement was
    // stored.
    if (c->hasAspTypes) printTypeList(p, "ASP-TYPES", c->aspTypes);
    if (c->hasPduTypes) printTypeList(p, "PDU-TYPES", c->pduTypes);
    if (c->hasStripSignals) printTypeList(p, "STRIP-SIGNALS", c->stripSignals);
    for (int i = 0; c->functions && c->functions[i]; i++) {
        auto *f = static_cast<ConfigFunction *>(c->functions[i]);
        std::string out = std::string("FUNCTION ") + f->name + "\n";
        // The first case is indented and later ones start with "|", the separator the parser
        // expects between cases.
        for (int j = 0; f->cases && f->cases[j]; j++) {
            auto *k = static_cast<FunctionCase *>(f->cases[j]);
            out += (j ? "  | " : "    ") + conditionsText(k->conditions) + " : " + termText(k->result) + "\n";
        }
        p.put(out + "END\n\n");
    }
}

// A null file does nothing here, while xPrintConfiguration would write to the monitor output
// instead.
void xSaveConfiguration(FILE *file)
{
    if (file) xPrintConfiguration(file);
}
