// MSC texts of the current path for files, with the system as one instance,
// and the printing of the last transitions' traces.
#include <cstring>
#include <string>
#include <vector>

#include "comm/frontend.h"
#include "comm/sbclient.h"
#include "comm/upcalls.h"
#include "explore/tree.h"
#include "kernel/idnode.h"
#include "kernel/upcalls.h"

namespace {

bool startsWith(const char *line, const std::string &prefix)
{
    return std::strncmp(line, prefix.c_str(), prefix.size()) == 0;
}

// The line up to the last marker before its trailing comment, then the
// marker and the system; the line unchanged when it has no such marker.
std::string redirect(const char *line, const char *marker, const char *system)
{
    std::string text = line;
    size_t comment = text.find("; /*");
    size_t at = text.rfind(marker, comment == std::string::npos ? std::string::npos : comment);
    if (at == std::string::npos || (comment != std::string::npos && at >= comment))
        return text;
    return text.substr(0, at) + marker + system + "; /* */\n";
}

// A line naming the environment as receiver or sender: the system in place
// of its own instance. The pattern is not taken when a "'" follows it
// (inside parameter texts).
bool fromSystem(const char *line, const std::string &pattern, const char *system,
                std::string &out)
{
    std::string text = line;
    size_t at = text.rfind(pattern);
    if (at == std::string::npos || text.find('\'', at + pattern.size()) != std::string::npos)
        return false;
    size_t colon = text.find(" : ");
    // Without an instance there is nothing to give the system.
    if (colon != std::string::npos)
        out += system + text.substr(colon);
    return true;
}

// The MSC lines from the root to the current node, root first.
std::vector<const char *> pathLines()
{
    std::vector<BehaviourTreeNode *> path;
    for (BehaviourTreeNode *node = xTreeCurrent; node; node = node->parent)
        path.push_back(node);
    std::vector<const char *> lines;
    for (auto it = path.rbegin(); it != path.rend(); ++it)
        for (int i = 0; (*it)->mscLines && (*it)->mscLines[i]; i++)
            lines.push_back((*it)->mscLines[i]);
    return lines;
}

// The tree made again from the root with the channels option as given, and
// the current path followed again, so that every line is recorded anew.
void rebuild(int32_t channels)
{
    TreePath path = xCopyCurrentPath();
    xSetMscTraceChannels(channels);
    xResetBehaviourTree();
    xDefineRootCurrent();
    xGotoPath(path);
    xFreeTreePath(&path);
}

void writeInMode(FILE *file, const char *name, int32_t channels, int testCase)
{
    int32_t old = xGetMscTraceChannels();
    if (old != channels)
        rebuild(channels);
    const char *system = xSystemNode ? xSystemNode->name : "";
    std::string text;
    if (testCase) {
        std::vector<const char *> names;
        for (int i = 0; xEnvProcessNode && xEnvProcessNode->toRoutes &&
                        xEnvProcessNode->toRoutes[i];
             i++)
            names.push_back(xEnvProcessNode->toRoutes[i]->name);
        text = xMscTestCaseText(pathLines(), system, names, name);
    } else {
        text = xMscTraceText(pathLines(), system, name);
    }
    fputs(text.c_str(), file);
    if (old != channels)
        rebuild(old);
}

}  // namespace

std::string xMscHeadLine(const char *name)
{
    if (!name)
        return "msc ValidatorTrace;\n";
    const char *base = std::strrchr(name, '/');
    std::string text = base ? base + 1 : name;
    return "msc " + text.substr(0, text.find('.')) + ";\n";
}

std::string xMscTraceText(const std::vector<const char *> &lines, const char *system,
                          const char *name)
{
    std::string out = xMscHeadLine(name);
    for (const char *line : lines) {
        if (startsWith(line, "env_0 : out"))
            out += redirect(line, " to ", system);
        else if (startsWith(line, "env_0 : in "))
            out += redirect(line, " from ", system);
        else if (startsWith(line, "env_0 : instancehead"))
            out += std::string(line) + system + " : instancehead;\n";
        else if (!fromSystem(line, " to env_0;", system, out))
            fromSystem(line, " from env_0;", system, out);
    }
    return out + "endmsc;\n";
}

std::string xMscTestCaseText(const std::vector<const char *> &lines, const char *system,
                             const std::vector<const char *> &channels, const char *name)
{
    std::string out = xMscHeadLine(name);
    bool systemHead = false;
    for (const char *line : lines) {
        for (const char *channel : channels) {
            std::string n = channel;
            if (startsWith(line, n + " : instancehead")) {
                out += line;
                if (!systemHead)
                    out += std::string(system) + " : instancehead;\n";
                systemHead = true;
            } else if (startsWith(line, n + " : in ")) {
                out += redirect(line, " from ", system);
            } else if (startsWith(line, n + " : out")) {
                out += redirect(line, " to ", system);
            } else if (!fromSystem(line, " to " + n + ";", system, out) &&
                       !fromSystem(line, " from " + n + ";", system, out)) {
                continue;
            }
            break;
        }
    }
    return out + "endmsc;\n";
}

void xWriteMscTrace(FILE *file, const char *name)
{
    writeInMode(file, name, 0, 0);
}

void xWriteMscTestCase(FILE *file, const char *name)
{
    writeInMode(file, name, 1, 1);
}

void xPrintTrace(int n)
{
    if (n <= 0)
        return;
    std::vector<BehaviourTreeNode *> nodes;
    for (BehaviourTreeNode *node = xTreeCurrent; node && static_cast<int>(nodes.size()) < n;
         node = node->parent)
        nodes.push_back(node);
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        xPrintNodeTrace(*it);
        xPrintString("\n");
    }
}
