// The channel table of the state store: the channel node of each channel
// number, looked up once per channel count.
#include <vector>

#include "explore/state.h"
#include "kernel/output.h"
#include "kernel/upcalls.h"

namespace {

std::vector<xChannelIdNode *> channelTable;

void collectChannels(IdNode *node)
{
    for (IdNode *n = node->first; n; n = n->suc) {
        if (n->kind == xChannelEC) {
            auto *c = static_cast<xChannelIdNode *>(n);
            if (c->channelNumber >= 0 && c->channelNumber < (int32_t)channelTable.size())
                channelTable[(size_t)c->channelNumber] = c;
        }
        collectChannels(n);
    }
}

}  // namespace

xChannelIdNode *xChannelOfNumber(int32_t number)
{
    if (number < 0 || number >= xChannelCount) return nullptr;
    if ((int32_t)channelTable.size() != xChannelCount || !channelTable[(size_t)number]) {
        channelTable.assign((size_t)xChannelCount, nullptr);
        collectChannels(&SymbolTableRoot);
    }
    return channelTable[(size_t)number];
}

namespace {

// Kept out of line, so that the table lookup below needs no stack frame.
[[gnu::noinline]] int queueOnByLookup(int32_t number)
{
    xChannelIdNode *c = xChannelOfNumber(number);
    return c && c->queueFlag;
}

}  // namespace

int xChannelQueueOn(int32_t number)
{
    // Asked per channel for every state written.
    if (number >= 0 && number < xChannelCount && (int32_t)channelTable.size() == xChannelCount)
        if (xChannelIdNode *c = channelTable[(size_t)number]) return c->queueFlag;
    return queueOnByLookup(number);
}
