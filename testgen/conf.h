// The Casewright configuration: how constraints and their parameters are
// named (TRANSLATE), where test cases go in the test groups (PLACE), which
// names are ASPs, PDUs or stripped signals, and text functions used by the
// others. One global tree, built by xConf_parse, read by the evaluation and
// the test suite writer, printed back by xPrintConfiguration.
#pragma once
#include <cstdio>
#include <string>

#include "kernel/lists.h"

struct FunctionCall;

// Atom kinds.
constexpr int xConfParRef = 0;    // $n
constexpr int xConfAtomRef = 1;   // @n
constexpr int xConfText = 2;      // a text or an identifier
constexpr int xConfCall = 3;      // name(arguments)

struct Atom {
    int kind;
    int number;
    char *text;
    FunctionCall *call;
};

// Atoms joined by "+".
struct Term {
    PtrList atoms;   // of Atom
};

struct FunctionCall {
    char *name;
    PtrList arguments;   // of Term *
};

struct ConfigCondition {
    int kind;      // 1 TRUE, 0 comparison
    Term *left;
    Term *right;
    int negated;   // 1 for "!=", 0 for "=="
};

// The terms given for one constraint parameter; null where not given.
struct ParamSpec {
    int number;
    Term *pars;
    Term *match;
    Term *consts;
    Term *tsPars;
    Term *tsDefault;
};

struct RuleBody {
    PtrList conditions;   // of ConfigCondition; none: unconditional
    Term *name;           // null: the default naming
    PtrList specs;        // of ParamSpec, ascending parameter number
};

struct TranslateRule {
    PtrList header;   // of Term *, the alternatives
    PtrList bodies;   // of RuleBody
};

struct PlaceBody {
    PtrList conditions;
    PtrList path;     // of Term *, the group path
};

struct PlaceRule {
    PtrList header;
    PtrList bodies;   // of PlaceBody
};

struct FunctionCase {
    PtrList conditions;
    Term *result;
};

struct ConfigFunction {
    char *name;
    PtrList cases;    // of FunctionCase
};

struct CasewrightConfig {
    PtrList translateRules;   // of TranslateRule
    PtrList placeRules;       // of PlaceRule
    PtrList aspTypes;         // of Term *; null when no statement
    PtrList pduTypes;
    PtrList stripSignals;
    int hasAspTypes, hasPduTypes, hasStripSignals;
    PtrList functions;        // of ConfigFunction
};

extern CasewrightConfig *xCasewrightConfig;

// Parses a configuration text up to its final END from the current command
// source (xScanChar), storing its statements in front of those already
// there. 0 accepted, 1 aborted (statements stored before stay). Messages go
// to the monitor output, or, while a command file runs, to xConfMessages.
int xConf_parse();

// The parser's character source and mode; null restores xScanChar and the
// monitor's command file test.
void xConfSetSource(int (*next)(), int fromCommandFile);
// Messages collected while parsing from a command file.
const char *xConfMessages();
void xConfClearMessages();

int xConfigurationExists();
void xSaveConfiguration(FILE *file);
// With no file the text goes through the monitor output.
void xPrintConfiguration(FILE *file);
void xClearConfiguration();

void xConfFreeTerm(Term *term);
// Copies made with xConfDup; lists of them freed with xConfFreeTexts.
char *xConfDup(const char *text);
void xConfFreeTexts(PtrList *texts);

// Wildcard patterns: '*', '?', "[...]" classes, "\(" "\)" groups, '\'
// quoting. 1 with the code in [code, end), 0 when the pattern is invalid.
constexpr int xPatternCodeSize = 1024;
constexpr int xPatternGroups = 30;
int xCompilePattern(const char *pattern, unsigned char *code, unsigned char *end);
// 1 when the whole text matches; fills the group registers.
int xMatchPattern(const char *text, const unsigned char *code);
// Group i (0-based) of the last match: start and end offsets, -1 when unset.
int xPatternGroupStart(int group);
int xPatternGroupEnd(int group);

// Evaluation. Parameters and atoms are PtrLists of texts.
PtrList xMatchTerm(const char *name, Term *term);
char *xEvalTerm(Term *term, PtrList parameters, PtrList atoms);
int xConditionsHold(PtrList conditions, PtrList parameters, PtrList atoms);
char *xCallConfigFunction(const char *name, PtrList arguments);
void xTTCNIdentifierFixup(std::string &text);
