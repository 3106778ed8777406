// Shared by the configuration scanner and parser only.
#pragma once
#include <deque>
#include <string>

#include "kernel/lists.h"

// Limits on configuration text.
constexpr int xConfMaxText = 255;        // identifier and text characters
constexpr int xConfMaxNumber = 10000;    // five digits and more give this
constexpr long xConfMaxInput = 50000;    // characters of one configuration
constexpr int xConfMaxDepth = 3000;      // nested calls and IF bodies
constexpr int xConfMaxHeaderAtoms = 30;  // atoms of one header alternative
constexpr int xConfMaxParameter = 30;    // $n in a function

// Tokens: a character stands for itself (below 256), the rest are these.
enum ConfToken {
    tkEnd = 0,   // end of input
    tkTranslate = 256, tkSignal, tkConstraint, tkName, tkPars, tkMatch, tkTestsuite,
    tkConsts, tkIf, tkAnd, tkTrue, tkThen, tkPlace, tkIn, tkAspTypes, tkPduTypes,
    tkStripSignals, tkFunction, tkEND, tkEqEq, tkNotEq, tkIdent, tkNumber, tkText
};

struct ConfState {
    int (*next)();        // character source
    int fromCommandFile;
    int line;             // 1: the command's own line
    long read;            // characters taken from the source
    std::deque<int> back; // characters read ahead and given back
    // The lookahead token; taken when the parser has consumed it.
    int token;
    int taken;
    int number;
    std::string text;
    // The token after it, for IDENT "(".
    int hasSecond;
    int second, secondNumber;
    std::string secondText;
    int depth;
    int tokensSinceError;   // "syntax error" again only after three
    int errorSeen;
};

extern ConfState *xConfState;

// The next token, with its value.
int xConfLex(int &number, std::string &text);
// One message block of one or two lines, in the interactive or command file form.
void xConfMessage(const char *line1, const char *line2 = nullptr);

// Freeing records (each copes with half-built ones).
struct FunctionCall;
struct RuleBody;
struct PlaceBody;
struct TranslateRule;
struct PlaceRule;
struct ConfigFunction;
void xConfFreeCall(FunctionCall *call);
void xConfFreeTerms(PtrList *terms);
void xConfFreeConditions(PtrList *conditions);
void xConfFreeRuleBody(RuleBody *body);
void xConfFreePlaceBody(PlaceBody *body);
void xConfFreeTranslateRule(TranslateRule *rule);
void xConfFreePlaceRule(PlaceRule *rule);
void xConfFreeFunction(ConfigFunction *function);
