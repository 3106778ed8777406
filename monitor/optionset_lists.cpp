// Setters over lists: the priorities, the channel queues, the report logs;
// the timer check level; the value writer's two switches.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "explore/options.h"
#include "explore/reports.h"
#include "kernel/writer.h"
#include "monitor/optionset.h"
#include "monitor/output.h"
#include "monitor/prompts.h"
#include "monitor/resolve.h"

namespace {

// Handles the options that cover several items at once, along with a few single switches. The
// commands read and check their answers before storing anything, so a refusal leaves the old
// settings in place. Priorities, channel queues and the timer check level shape the state space
// and end with xStateSpaceOptionsChanged; the report logs and the two printing switches do not,
// and the tree stays as it is.
void print(const std::string &text) { xPrintString(text.c_str()); }

// Gathers the channels of every level in tree order, each before those below it; the caller sorts
// them by number.
void collectChannels(IdNode *node, std::vector<xChannelIdNode *> &out)
{
    for (IdNode *c = node->first; c; c = c->suc) {
        if (c->kind == xChannelEC) out.push_back(static_cast<xChannelIdNode *>(c));
        collectChannels(c, out);
    }
}

void setQueue(xChannelIdNode *channel, int32_t on)
{
    channel->queueFlag = on;
    // Both directions carry the same flag, so either one can be passed in and a single message
    // covers the pair.
    if (channel->reverse) channel->reverse->queueFlag = on;
    print(std::string(on ? "Queue added for channel " : "Queue removed for channel ") + channel->name + ".\n");
}

void setLog(int kind, int level)
{
    // The level is the index into this table and must be 0 to 2, in the same order as the words
    // Off, One and All in xCmdDefineReportLog.
    static const char *const formats[] = {"No log for %s reports\n", "Log %s reports\n", "Log all %s reports\n"};
    xReportLogLevels[kind] = level;
    char text[120];
    snprintf(text, sizeof text, formats[level], xReportKindNames[kind]);
    print(text);
}

}  // namespace

void xCmdDefinePriorities()
{
    static const char *const prompts[] = {
        "Priority for internal events : ", "Priority for input from ENV : ", "Priority for timeout events : ",
        "Priority for channel output : ", "Priority for spontaneous transition : "};
    // The five answers are collected before any is applied, so a refusal at the fourth prompt does
    // not leave a half-changed set.
    int32_t levels[5] = {};
    for (int i = 0; i < 5; i++)
        if (!xReadIntInRange(prompts[i], &levels[i], 1, 5)) return;
    xSetPriorities(levels[0], levels[1], levels[2], levels[3], levels[4]);
    xStateSpaceOptionsChanged();
}

void xCmdDefineTimerCheckLevel()
{
    int32_t level = 0;
    if (!xReadIntInRange("MSC timer check level : ", &level, 0, 2)) return;
    xTimerCheckLevel = level;
    print("MSC timer check level set to " + std::to_string(level) + "\n");
    xStateSpaceOptionsChanged();
}

void xCmdDefineChannelQueue()
{
    int defaulted = 0;
    IdNode *node = xReadName("Channel name : ", xChannelMask, &SymbolTableRoot, &defaulted, 1, nullptr);
    // A null node has two meanings: with the default taken it stands for all channels, otherwise
    // the name was refused.
    if (!node && !defaulted) {
        print("Channel queues not changed \n");
        return;
    }
    int choice = xReadChoice("Queue (on/off) : ", "On", "Off");
    if (choice == 0) return;
    int32_t on = choice == 1;
    if (defaulted) {
        // One line per pair, named by its first direction (the even number).
        std::vector<xChannelIdNode *> channels;
        collectChannels(&SymbolTableRoot, channels);
        std::sort(channels.begin(), channels.end(),
                  [](xChannelIdNode *a, xChannelIdNode *b) { return a->channelNumber < b->channelNumber; });
        // For a pair numbered 4 and 5 only 4 is passed on, and setQueue reaches 5 through its
        // reverse pointer.
        for (xChannelIdNode *c : channels)
            if (c->channelNumber % 2 == 0) setQueue(c, on);
    } else {
        setQueue(static_cast<xChannelIdNode *>(node), on);
    }
    xStateSpaceOptionsChanged();
}

void xCmdDefineReportLog()
{
    static const char *const words[] = {"Off", "One", "All", nullptr};
    int kind = xReadReportType();
    // A kind of -2 is a refusal, while other negative values stand for all kinds and reach the
    // loop at the end.
    if (kind == -2) {
        print("Report log not changed\n");
        return;
    }
    int level = xSelectOneFromList("Report log (Off/One/All) : ", words, 0);
    if (level < 0) {
        print("Report log not changed\n");
        return;
    }
    if (kind >= 0) {
        setLog(kind, level);
        return;
    }
    for (int k = 0; k < xReportKindCount; k++) setLog(k, level);
}

void xCmdRefDerefValueNotation()
{
    xSetRefWithoutNew(1);
    print("Now printing value of data referenced by REF pointer without new.\n");
}

void xCmdDetailedExaVar()
{
    xSetStructDefaultComponents(1);
    print("Now printing struct default components.\n");
}
