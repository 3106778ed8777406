// The TRANSLATE rules applied to a new constraint of a message event: its
// base name and the kind of each signal parameter.
#include <string>

#include "kernel/alloc.h"
#include "monitor/output.h"
#include "testgen/conf.h"
#include "testgen/constraints.h"
#include "testgen/constraints_internal.h"
#include "testgen/tetree.h"

namespace {

ConstraintParam *paramAt(Constraint *c, int i) { return static_cast<ConstraintParam *>(c->parameters[i]); }

// Takes a text of the evaluation (heap) and gives a constraint text.
char *constraintText(char *evaluated)
{
    char *text = xDupString(evaluated);
    xFree(evaluated);
    return text;
}

void replaceText(char **cell, char *evaluated)
{
    xFreeString(cell);
    *cell = constraintText(evaluated);
}

// The parameter texts of the evaluation: the signal name, then the values.
// Own copies: applying a spec replaces and frees a value that a later term
// still reads as it stood.
PtrList valueTexts(Constraint *c)
{
    PtrList texts = nullptr;
    for (int i = 0; i < xListLength(c->parameters); i++) {
        const char *value = paramAt(c, i)->value;
        xHeapListAppend(&texts, xConfDup(value ? value : ""));
    }
    return texts;
}

void applySpec(Constraint *c, TestEvent *event, ParamSpec *spec, PtrList values, PtrList atoms)
{
    ConstraintParam *p = paramAt(c, spec->number);
    if (spec->match) {
        p->kind = 2;
        replaceText(&p->value, xEvalTerm(spec->match, values, atoms));
    }
    if (spec->consts) {
        // The old value stays for the declaration; the name is what is written.
        p->kind = 3;
        xFreeString(&p->kept);
        p->kept = p->value;
        p->value = constraintText(xEvalTerm(spec->consts, values, atoms));
    }
    if (spec->tsPars) {
        p->kind = 4;
        xFreeString(&p->kept);
        p->kept = p->value;
        p->value = constraintText(xEvalTerm(spec->tsPars, values, atoms));
        xFreeString(&p->further);
        p->further = spec->tsDefault ? constraintText(xEvalTerm(spec->tsDefault, values, atoms)) : xDupString("");
    }
    if (spec->pars) {
        // The event carries the parameter as it stands; the constraint names it.
        if (event) {
            int at = 0;
            for (int k = 1; k < spec->number; k++)
                if (paramAt(c, k)->kind == 1) at++;
            xListInsertAt(&event->actuals, xCopyConstraintParam(p), at);
        }
        p->kind = 1;
        replaceText(&p->value, xEvalTerm(spec->pars, values, atoms));
        xFreeString(&p->kept);
        xFreeString(&p->further);
    }
}

// The first rule body that holds for the constraint; 1 when one was applied.
int applyRules(Constraint *c, TestEvent *event)
{
    const char *signal = xConstraintSignalName(c);
    PtrList rules = xCasewrightConfig->translateRules;
    for (int r = 0; rules && rules[r]; r++) {
        auto *rule = static_cast<TranslateRule *>(rules[r]);
        for (int h = 0; rule->header && rule->header[h]; h++) {
            PtrList atoms = xMatchTerm(signal, static_cast<Term *>(rule->header[h]));
            if (!atoms) continue;
            PtrList values = valueTexts(c);
            int applied = 0;
            for (int b = 0; rule->bodies && rule->bodies[b] && !applied; b++) {
                auto *body = static_cast<RuleBody *>(rule->bodies[b]);
                if (!xConditionsHold(body->conditions, values, atoms)) continue;
                applied = 1;
                if (body->name) {
                    char *name = xEvalTerm(body->name, values, atoms);
                    xSetConstraintBaseName(c, name);
                    xFree(name);
                }
                for (int s = 0; body->specs && body->specs[s]; s++) {
                    auto *spec = static_cast<ParamSpec *>(body->specs[s]);
                    if (spec->number < xListLength(c->parameters)) applySpec(c, event, spec, values, atoms);
                }
            }
            xConfFreeTexts(&values);
            xConfFreeTexts(&atoms);
            if (applied) return 1;
        }
    }
    return 0;
}

}  // namespace

void xApplyTranslationRules(Constraint *constraint, TestEvent *event)
{
    // The default naming: the base name is the signal's name.
    if (!xCasewrightConfig || !xCasewrightConfig->translateRules) return;
    if (applyRules(constraint, event)) return;
    char *values = xConstraintParamList(constraint, 0);
    std::string warning = std::string("Warning: No translation rule can be applied to the following signal:\n  ") +
                          xConstraintSignalName(constraint) + " { " + values + " }\n";
    xFreeText(values);
    xPrintString(warning.c_str());
}
