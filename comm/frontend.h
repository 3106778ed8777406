// The tool front ends of the behaviour tree: the navigator in a tree viewer,
// the SDL trace in the project tool, the MSC trace in the MSC editor, and the
// MSC texts of the current path. The hooks the tree calls are declared in
// comm/sbclient.h.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

struct BehaviourTreeNode;

// Navigator.
int xSendNavigatorTree();
void xUpdateNavigator();
// Appends the label of a text: quoted pieces of at most 30 counted
// characters; a trace text loses the four characters opening each line.
void xAppendNavigatorLabel(std::string &out, const char *text, int traceText);

// MSC trace: the 4106 body of one line of the diagram D.
std::string xMscStatementText(int32_t diagram, const char *line);
// Off with no diagram, and the no-pop-up setting read again at the next
// selection (tests that change the environment).
void xMscTraceForget();

// MSC texts of lines recorded with the environment as env_0 (trace) or as
// one instance per channel (test case), the system being one instance.
std::string xMscHeadLine(const char *name);
std::string xMscTraceText(const std::vector<const char *> &lines, const char *system,
                          const char *name);
std::string xMscTestCaseText(const std::vector<const char *> &lines, const char *system,
                             const std::vector<const char *> &channels, const char *name);
void xWriteMscTestCase(FILE *file, const char *name);
