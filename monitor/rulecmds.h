// The commands of the user-defined rule, and the rule's part of a UserRule
// report.
#pragma once

// 1 when the rule was evaluated since it was defined.
extern int xRuleEvaluated;

void xCmdDefineRule();
void xCmdPrintRule();
void xCmdClearRule();
void xCmdEvaluateRule();
void xCmdPrintEvaluatedRule();

// xPrintRuleHook: the rule with its values, into the ResultBuffer.
void xPrintRuleValues(void *rule);
