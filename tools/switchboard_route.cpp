// The broker's joining, routing and own services.
#include <climits>
#include <cstdlib>
#include <unistd.h>

#include "tools/switchboard.h"

namespace {

// Walks the whole map because gClients is keyed by fd, not id. A client that has its id but has
// not sent its 1005 yet is not found.
Client *joinedById(int id)
{
    for (auto &[fd, c] : gClients)
        if (c.joined && c.id == id)
            return &c;
    return nullptr;
}

Client xServiceEntry()
{
    Client service;
    service.id = 1;
    service.kind = 1000;
    return service;
}
// Never put into gClients, so joinedById and the broadcasts pass it by; lookups of kind 1000 and
// id 1 handle it as special cases.
Client gService = xServiceEntry();   // the broker's own service

// Ids only grow, so the lowest id among joined clients of a kind is the one admitted first. Kind
// 1000 skips the scan: the count is 1 even if clients joined with that kind.
Client *earliestOfKind(int kind, int *count)
{
    if (kind == 1000) {
        *count = 1;
        return &gService;
    }
    Client *first = nullptr;
    *count = 0;
    for (auto &[fd, c] : gClients) {
        if (!c.joined || c.kind != kind)
            continue;
        (*count)++;
        if (!first || c.id < first->id)
            first = &c;
    }
    return first;
}

// A decimal 1-2147483647 filling the whole text.
bool parseKind(const std::string &text, int *kind)
{
    // Ten digits at most keep the sum far below the long long limit, so the range test can wait
    // until after the loop: 2147483648 passes the loop and fails there.
    if (text.empty() || text.size() > 10)
        return false;
    long long value = 0;
    for (char ch : text) {
        if (ch < '0' || ch > '9')
            return false;
        value = value * 10 + (ch - '0');
    }
    if (value < 1 || value > INT_MAX)
        return false;
    *kind = static_cast<int>(value);
    return true;
}

// Strips a single trailing NUL, so bodies sent with or without a terminator read the same.
std::string bodyText(const SBFrame &f)
{
    if (f.body.empty() || f.body.back() != '\0')
        return f.body;
    return f.body.substr(0, f.body.size() - 1);
}

std::string ownDirectory()
{
    char path[4096];
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        return ".";
    std::string dir(path, static_cast<size_t>(n));
    size_t slash = dir.rfind('/');
    // A binary directly under the root has its slash at 0, where substr would give an empty
    // string.
    return slash == 0 ? "/" : dir.substr(0, slash);
}

// The broker's own services; false when the number is none of them.
bool serve(Client &c, const SBFrame &f, int replySender)
{
    std::string text = bodyText(f), reply;
    int value = 0;
    switch (f.number) {
    case 1101: {
        // Text that is no number becomes 0, a kind parseKind never admits, so the answer is "1 0".
        int kind = std::atoi(text.c_str()), count = 0;
        Client *tool = earliestOfKind(kind, &count);
        reply = tool ? "0 " + std::to_string(tool->id) : "1 0";
        break;
    }
    case 1103:
        if (!parseKind(text, &value))
            reply = "1 0";
        else
            reply = (value == 1 || joinedById(value)) ? "0 1" : "0 0";
        break;
    case 1104: {
        int count = 0;
        Client *tool = earliestOfKind(std::atoi(text.c_str()), &count);
        reply = tool ? "0 " + std::to_string(count) + " " + std::to_string(tool->id) : "0 0 0";
        break;
    }
    case 1112:
        reply = "0 " + ownDirectory();
        break;
    default:
        return false;
    }
    queueText(c, f.number + 100, replySender, reply);
    return true;
}

// Tests the hundreds digit: 1112 gives 11, then 1; its reply 1212 gives 2. Replies and notices
// such as 3003 therefore never trigger an error answer.
bool isRequest(int number) { return number / 100 % 10 == 1; }

void route(Client &c, SBFrame &f)
{
    f.sender = c.id;   // nobody speaks for another tool
    trace("%d -> %d %d %d", c.id, f.receiver, f.number, f.length);
    if (f.receiver == 0 || f.receiver == 1) {
        if (f.receiver == 0 && f.number == 1003) {
            trace("leave %d", c.id);
            c.joined = 0;
            drop(c, "", false);
            return;
        }
        if (f.receiver == 0 && f.number == 3003) {
            for (auto &[fd, other] : gClients)
                if (other.joined && &other != &c)
                    queue(other, 3003, c.id, f.body, f.timeStamp);
            return;
        }
        // The answer comes from the address the request was sent to, 0 or 1.
        int replySender = f.receiver == 1 ? 1 : 0;
        if (serve(c, f, replySender))
            return;
        if (isRequest(f.number))
            queueText(c, f.number + 100, replySender, "2 \"Service not supported\"");
        return;
    }
    if (Client *to = joinedById(f.receiver)) {
        to->out += SBPackFrame(f.number, c.id, f.receiver, f.timeStamp, f.body.data(), f.length);
        // Checked after appending, so out may pass the limit by one frame. The receiver that does
        // not keep up is dropped, not the sender.
        if (to->out.size() > kMaxQueued)
            drop(*to, "queue full", true);
        return;
    }
    if (isRequest(f.number))
        queueText(c, f.number + 100, 0, "2 \"No such tool\"");
}

} // namespace

void announceLeft(int id)
{
    for (auto &[fd, other] : gClients)
        if (other.joined && other.id != id)
            queue(other, 3003, id, "", SBTimeStamp());
}

// Clients with an id: joined, or between their 1211 and their 1005.
int admittedCount()
{
    int n = 0;
    // Counting from the 1211 on makes pending joins hold a place, so they cannot push the total
    // past maxClients.
    for (auto &[fd, c] : gClients)
        n += c.id != 0 && !c.closing;
    return n;
}

int joinedCount()
{
    int n = 0;
    for (auto &[fd, c] : gClients)
        n += c.joined;
    return n;
}

// id and joined form the state: id 0 accepts only a 1111, an id without joined only the matching
// 1005, and joined goes to route. A wrong frame before joining drops the client.
void handleFrame(Client &c, SBFrame &f)
{
    if (c.joined) {
        route(c, f);
        return;
    }
    if (c.id == 0) {
        if (f.number != 1111 || f.receiver != 0) {
            drop(c, "not joined", false);
            return;
        }
        std::string text = f.body;
        int kind = 0;
        // Stricter than bodyText: the terminator is required and no other NUL may occur. The kind
        // is the part before the first space, or the whole text without one.
        bool good = !text.empty() && text.back() == '\0';
        if (good) {
            text.pop_back();
            good = text.find('\0') == std::string::npos &&
                   parseKind(text.substr(0, text.find(' ')), &kind);
        }
        std::string refusal;
        if (!good)
            refusal = "1 1105 refused";
        else if (admittedCount() >= gOptions.maxClients)
            refusal = "1 1013 refused";
        if (!refusal.empty()) {
            // The added NUL and size() + 1 put the terminator in the body: "1 1013 refused" is 14
            // characters and goes out as 15 bytes.
            c.out += SBPackFrame(1211, 0, f.sender, SBTimeStamp(), (refusal + '\0').c_str(),
                                 static_cast<int32_t>(refusal.size() + 1));
            drop(c, "not joined", false);
            return;
        }
        c.id = gNextId++;
        c.kind = kind;
        c.text = text;
        std::string reply = "0 " + std::to_string(c.id) + " joined";
        c.out += SBPackFrame(1211, 0, f.sender, SBTimeStamp(), (reply + '\0').c_str(),
                             static_cast<int32_t>(reply.size() + 1));
        return;
    }
    // c.text was stored without its terminator, so bodyText makes the two comparable; the
    // confirmation must repeat the connect text exactly.
    if (f.number != 1005 || bodyText(f) != c.text) {
        drop(c, "bad confirmation", false);
        return;
    }
    c.joined = 1;
    gEverJoined = 1;
    trace("join %d %d \"%s\"", c.id, c.kind, c.text.c_str());
}
