// irurizove-sbtool: a tool that joins the broker and runs a script from
// stdin, printing every message it receives; it plays the tools that the
// validator talks to. Its join and reply matching are its own, so that the
// validator's client is never tested against itself.
//
//   irurizove-sbtool [-kind N] [-noanswer] [-nojoin]
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <poll.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "comm/sbframe.h"
#include "host/sockets.h"

namespace {

int gKind = 26000;
bool gAnswer = true;
bool gJoin = true;
int gId = 0;
SBStream gStream;
std::map<int, std::string> gAnswers;   // request number -> reply body (with zero)
std::map<int, std::string> gCopies;    // request number -> file copied before the reply
std::string gInput;                    // stdin not yet taken as lines
bool gInputDone = false;

void say(const std::string &line)
{
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

std::string escape(const std::string &body)
{
    if (body.empty())
        return "-";
    std::string out = "\"";
    for (unsigned char ch : body) {
        switch (ch) {
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '\0': out += "\\0"; break;
        default:
            if (ch < 32 || ch >= 127) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "\\x%02x", ch);
                out += hex;
            } else {
                out += static_cast<char>(ch);
            }
        }
    }
    return out + "\"";
}

// "-" or a double-quoted text with escapes, which gets its zero appended
// unless raw. *p is moved past it. False when it does not parse.
bool parseBody(const char **p, bool raw, std::string *body)
{
    const char *s = *p;
    while (*s == ' ')
        s++;
    body->clear();
    if (*s == '-') {
        *p = s + 1;
        return true;
    }
    if (*s != '"')
        return false;
    for (s++; *s && *s != '"'; s++) {
        if (*s != '\\') {
            *body += *s;
            continue;
        }
        s++;
        switch (*s) {
        case 'n': *body += '\n'; break;
        case 't': *body += '\t'; break;
        case 'r': *body += '\r'; break;
        case '0': *body += '\0'; break;
        case 'x': {
            char hex[3] = {s[1], s[1] ? s[2] : '\0', '\0'};
            *body += static_cast<char>(std::strtol(hex, nullptr, 16));
            s += 2;
            break;
        }
        case '\0': return false;
        default: *body += *s;
        }
    }
    if (*s != '"')
        return false;
    if (!raw)
        *body += '\0';
    *p = s + 1;
    return true;
}

[[noreturn]] void lost()
{
    say("lost");
    std::exit(0);
}

void sendFrame(int to, int number, const std::string &body, int sender)
{
    std::string frame = SBPackFrame(number, sender, to, SBTimeStamp(), body.data(),
                                    static_cast<int32_t>(body.size()));
    if (xSockSend(gStream.fd, frame.data(), frame.size(), nullptr, 0) != 0)
        lost();
}

bool isRequest(int number) { return number / 100 % 10 == 1; }

// The file's bytes written over the path that is the body's second word,
// as a converter would write its result there.
void copyFor(const std::string &body, const std::string &file)
{
    char target[4096] = "";
    if (std::sscanf(body.c_str(), "%*s %4095s", target) != 1) {
        say("copy failed: no second word");
        return;
    }
    FILE *in = std::fopen(file.c_str(), "rb");
    FILE *out = in ? std::fopen(target, "wb") : nullptr;
    bool ok = in && out;
    char buffer[4096];
    for (size_t n; ok && (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;)
        ok = std::fwrite(buffer, 1, n, out) == n;
    int error = errno;
    if (out && std::fclose(out) != 0)
        ok = false;
    if (in)
        std::fclose(in);
    if (!ok)
        say(std::string("copy failed: ") + std::strerror(error));
}

// Prints a received message and answers a request to this tool.
void received(const SBFrame &f)
{
    say("recv " + std::to_string(f.sender) + " " + std::to_string(f.number) + " " +
        std::to_string(f.length) + " " + escape(f.body));
    auto copy = gCopies.find(f.number);
    if (copy != gCopies.end())
        copyFor(f.body, copy->second);
    if (gAnswer && isRequest(f.number) && f.sender != 0) {
        auto it = gAnswers.find(f.number);
        sendFrame(f.sender, f.number + 100, it != gAnswers.end() ? it->second : std::string("0", 2),
                  gId);
    }
}

// Reads one frame within ms (-1 without limit); false on a time-out.
bool readFrame(int ms, SBFrame *f)
{
    int rc = SBStreamRead(&gStream, ms, f);
    if (rc == SB_ERR_NO_MESSAGE)
        return false;
    if (rc != 0)
        lost();
    return true;
}

// Handles messages until the deadline, or until match accepts one (which is
// then not printed as recv). True when matched.
template <typename Match>
bool pump(long long deadline, Match match)
{
    for (;;) {
        long long left = deadline - xMonotonicMs();
        if (left < 0)
            return false;
        SBFrame f;
        if (!readFrame(static_cast<int>(left), &f))
            return false;
        if (match(f))
            return true;
        received(f);
    }
}

void leave()
{
    sendFrame(0, 3003, "", gId);
    sendFrame(0, 1003, "", gId);
    xSockShutdownDrain(gStream.fd, 1000);
    say("left");
    std::exit(0);
}

long long deadlineFrom(const char *p, double seconds)
{
    double s = seconds;
    if (*p)
        s = std::atof(p);
    return xMonotonicMs() + static_cast<long long>(s * 1000);
}

void run(const std::string &line)
{
    char word[32] = "";
    int used = 0;
    if (std::sscanf(line.c_str(), "%31s%n", word, &used) != 1)
        return;
    const char *rest = line.c_str() + used;
    std::string command = word, body;
    int to = 0, number = 0, n = 0;
    if (command == "send" || command == "sendraw" || command == "request") {
        if (std::sscanf(rest, "%d %d%n", &to, &number, &n) != 2 ||
            !(rest += n, parseBody(&rest, command == "sendraw", &body))) {
            say("bad command: " + line);
            std::exit(1);
        }
        sendFrame(to, number, body, gId);
        if (command != "request")
            return;
        while (*rest == ' ')
            rest++;
        SBFrame reply;
        bool got = pump(deadlineFrom(rest, 10), [&](const SBFrame &f) {
            if (f.number == number + 100 && (f.sender == to || f.sender == 0 || f.sender == 1)) {
                reply = f;
                return true;
            }
            return false;
        });
        if (got)
            say("reply " + std::to_string(reply.sender) + " " + std::to_string(reply.number) + " " +
                std::to_string(reply.length) + " " + escape(reply.body));
        else
            say("timeout");
    } else if (command == "raw") {
        std::string bytes;
        unsigned value = 0;
        while (std::sscanf(rest, " %2x%n", &value, &n) == 1) {
            bytes += static_cast<char>(value);
            rest += n;
        }
        if (xSockSend(gStream.fd, bytes.data(), bytes.size(), nullptr, 0) != 0)
            lost();
    } else if (command == "expect") {
        if (std::sscanf(rest, "%d%n", &number, &n) != 1)
            std::exit(1);
        rest += n;
        while (*rest == ' ')
            rest++;
        bool got = pump(deadlineFrom(rest, 10), [&](const SBFrame &f) {
            if (f.number != number)
                return false;
            received(f);
            return true;
        });
        if (!got) {
            say("timeout");
            std::exit(1);
        }
    } else if (command == "find") {
        if (std::sscanf(rest, "%d%n", &number, &n) != 1)
            std::exit(1);
        rest += n;
        while (*rest == ' ')
            rest++;
        long long deadline = deadlineFrom(rest, 10);
        std::string kind = std::to_string(number) + '\0';
        for (;;) {
            sendFrame(0, 1104, kind, gId);
            int found = 0;
            bool got = pump(xMonotonicMs() + 1000, [&](const SBFrame &f) {
                if (f.number != 1204 || f.sender != 0)
                    return false;
                int status = 0, count = 0;
                std::sscanf(f.body.c_str(), "%d %d %d", &status, &count, &found);
                return true;
            });
            if (got && found) {
                say("found " + std::to_string(found));
                return;
            }
            if (xMonotonicMs() >= deadline) {
                say("timeout");
                return;
            }
            pump(xMonotonicMs() + 100, [](const SBFrame &) { return false; });
        }
    } else if (command == "answer") {
        if (std::sscanf(rest, "%d%n", &number, &n) != 1 || !(rest += n, parseBody(&rest, false, &body)))
            std::exit(1);
        gAnswers[number] = body;
    } else if (command == "copyto") {
        char file[4096] = "";
        if (std::sscanf(rest, "%d %4095s", &number, file) != 2)
            std::exit(1);
        gCopies[number] = file;
    } else if (command == "sleep") {
        pump(xMonotonicMs() + std::atoi(rest), [](const SBFrame &) { return false; });
    } else if (command == "leave") {
        leave();
    } else {
        say("bad command: " + line);
        std::exit(1);
    }
}

// The next script line, handling messages while none is there; false at
// the end of input.
bool nextLine(std::string *line)
{
    for (;;) {
        size_t newline = gInput.find('\n');
        if (newline != std::string::npos) {
            *line = gInput.substr(0, newline);
            gInput.erase(0, newline + 1);
            return true;
        }
        if (gInputDone) {
            if (gInput.empty())
                return false;
            *line = gInput;
            gInput.clear();
            return true;
        }
        SBFrame f;
        while (!gStream.pending.empty() && readFrame(0, &f))
            received(f);
        pollfd fds[2] = {{0, POLLIN, 0}, {gStream.fd, POLLIN, 0}};
        if (poll(fds, 2, -1) < 0)
            continue;
        if (fds[1].revents) {
            if (readFrame(0, &f))
                received(f);
        }
        if (fds[0].revents) {
            char buffer[4096];
            ssize_t n = read(0, buffer, sizeof buffer);
            if (n <= 0)
                gInputDone = true;
            else
                gInput.append(buffer, static_cast<size_t>(n));
        }
    }
}

int connectBroker()
{
    int port = SBEnvPort();
    if (port) {
        int failure = 0;
        return xSockConnectTcp(std::getenv("SWBHOST"), port, 20, 100, &failure);
    }
    std::string dir = xRuntimeDirPath();
    int error = 0;
    int pid = SBFindBrokerPid(dir, &error);
    return pid ? SBConnectLocal(dir, pid) : -1;
}

void join()
{
    std::string text = std::to_string(gKind) + " irurizove-sbtool";
    sendFrame(0, 1111, text + '\0', static_cast<int>(getpid()));
    SBFrame reply;
    std::vector<SBFrame> early;
    for (;;) {
        if (!readFrame(10000, &reply)) {
            say("refused 1105");
            std::exit(2);
        }
        if (reply.number == 1211)
            break;
        early.push_back(reply);
    }
    int status = 0, value = 0;
    if (std::sscanf(reply.body.c_str(), "%d %d", &status, &value) != 2 || status != 0) {
        say("refused " + std::to_string(status ? value : 1107));
        std::exit(2);
    }
    gId = value;
    sendFrame(0, 1005, text + '\0', gId);
    say("joined " + std::to_string(gId));
    for (const SBFrame &f : early)
        received(f);
}

} // namespace

int main(int argc, char **argv)
{
    for (int i = 1; i < argc; i++) {
        std::string a = argv[i];
        if (a == "-kind" && i + 1 < argc)
            gKind = std::atoi(argv[++i]);
        else if (a == "-noanswer")
            gAnswer = false;
        else if (a == "-nojoin")
            gJoin = false;
        else {
            std::fprintf(stderr, "usage: irurizove-sbtool [-kind N] [-noanswer] [-nojoin]\n");
            return 1;
        }
    }
    gStream.fd = connectBroker();
    if (gStream.fd < 0) {
        say("refused 1004");
        return 2;
    }
    if (gJoin)
        join();
    std::string line;
    while (nextLine(&line))
        run(line);
    if (!gJoin) {
        xSockShutdownDrain(gStream.fd, 1000);
        return 0;
    }
    leave();
}
