/*
 * Keeps at most one user rule in xUserRule, so a loaded rule has to be cleared before another is
 * defined. Evaluation runs it against the state of xTreeCurrent and sets xRuleEvaluated, which the
 * command that prints the values checks first.
 */
#include "monitor/rulecmds.h"

#include "explore/rules.h"
#include "explore/tree.h"
#include "monitor/output.h"
#include "monitor/scanner.h"

int xRuleEvaluated = 0;

void xCmdDefineRule()
{
    if (xUserRule) {
        xPrintString("Rule already defined\n");
        return;
    }
    // The parser reads the rule from its first token on.
    char text[xTokenTextSize];
    int token = xScanTokenPrompt("Rule definition : ", nullptr, text);
    xUnscanToken(token, text);
    if (URParseRule() == 0) {
        xPrintString("Rule loaded.\n");
    } else {
        // A failed parse must leave null here, or the next definition would be refused as a second
        // rule.
        xUserRule = nullptr;
        xPrintString("Rule not loaded.\n");
    }
    // Clearing a rule leaves this flag as it was, so the reset here stops a new rule from passing
    // as evaluated.
    xRuleEvaluated = 0;
}

void xCmdPrintRule()
{
    if (xUserRule) URPrint(xUserRule, 0);
    else xPrintString("No rule defined");
    xPrintString("\n");
}

void xCmdClearRule()
{
    if (!xUserRule) {
        xPrintString("No rule defined\n");
        return;
    }
    URFree(xUserRule);
    xUserRule = nullptr;
    xPrintString("Rule cleared\n");
}

void xCmdEvaluateRule()
{
    if (!xUserRule) {
        xPrintString("No rule defined\n");
        return;
    }
    xPrintString("Evaluating rule:\n");
    URPrint(xUserRule, 0);
    if (UREval(xUserRule, xTreeCurrent->state))
        xPrintString("\nUser-defined rule satisfied.\n");
    else
        xPrintString("\nRule not satisfied\n");
    xRuleEvaluated = 1;
}

void xCmdPrintEvaluatedRule()
{
    if (!xUserRule) xPrintString("No rule defined");
    else if (xRuleEvaluated) URPrintValue(xUserRule, 0);
    else xPrintString("Rule not evaluated");
    xPrintString("\n");
}

void xPrintRuleValues(void *rule)
{
    // The earlier capture setting is put back afterwards, so a caller already capturing goes on
    // doing so.
    int outer = xCaptureOutput;
    xCaptureOutput = 1;
    URPrintValue(static_cast<URNode *>(rule), 0);
    xCaptureOutput = outer;
}
