/*
 * Runs the child processes of a test inside one temporary directory and tracks how far their
 * output has been matched. SetUp makes the directory, StartBroker then learns the pid and port,
 * and Env passes these settings to the tools and validators started later. Trace and Says keep
 * separate cursors, so repeated events must be expected in order.
 */
#include "tests/tools/session.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

void Session::SetUp()
{
    char pattern[] = "/tmp/swb-session-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    runtimeDir = pattern;
}

void Session::TearDown()
{
    // The broker is stopped before its runtime directory is removed, since its endpoint lives
    // there.
    LiveSignal(broker, SIGTERM);
    LiveWait(broker, 3000);
    std::filesystem::remove_all(runtimeDir);
}

std::vector<std::string> Session::Env() const
{
    std::vector<std::string> env = {"PATH=" IRU_BUILD_DIR ":/usr/bin:/bin",
                                    "XDG_RUNTIME_DIR=" + runtimeDir};
    // The port stays 0 until a TCP broker has reported one, so the broker itself starts without
    // SWBPORT.
    if (tcp && port)
        env.push_back("SWBPORT=" + std::to_string(port));
    return env;
}

void Session::StartBroker(std::vector<std::string> args)
{
    ASSERT_TRUE(LiveStart(broker, IRU_SWITCHBOARD, args, Env()));
    ASSERT_TRUE(LiveWaitFor(broker, 1, "\n", 5000)) << broker.errText;
    const std::string &ready = broker.outText;
    ASSERT_EQ(ready.rfind("irurizove-switchboard ready pid ", 0), 0u) << ready;
    // The prefix matched above is 32 characters long, so the pid starts right there.
    brokerPid = std::atoi(ready.c_str() + 32);
    size_t colon = ready.rfind(':');
    if (ready.find("tcp off") == std::string::npos && colon != std::string::npos)
        port = std::atoi(ready.c_str() + colon + 1);
}

void Session::StartTool(LiveChild &tool, int id, std::vector<std::string> args)
{
    ASSERT_TRUE(LiveStart(tool, IRU_SBTOOL, args, Env()));
    // Four tools get a cursor; for a further one, Says passes none.
    for (auto &slot : tools)
        if (!slot) {
            slot = &tool;
            break;
        }
    if (id > 0) {
        ASSERT_TRUE(Says(tool, "joined " + std::to_string(id) + "\n")) << tool.outText;
    }
}

void Session::StartValidator(LiveChild &v, std::vector<std::string> args, bool join,
                             const std::string &cwd)
{
    ASSERT_TRUE(LiveStart(v, IRU_BINARY, args, Env(), cwd));
    if (join) {
        ASSERT_TRUE(Trace("join 3 25000")) << broker.errText;
    }
}

bool Session::Trace(const std::string &text, int ms)
{
    return LiveWaitFor(broker, 2, text, ms, &traceAt);
}

bool Session::Says(LiveChild &tool, const std::string &text, int ms)
{
    for (size_t i = 0; i < 4; i++)
        if (tools[i] == &tool)
            return LiveWaitFor(tool, 1, text, ms, &toolAt[i]);
    return LiveWaitFor(tool, 1, text, ms);
}

std::string RecvLine(int number, const std::string &text)
{
    std::string escaped;
    for (char c : text) {
        if (c == '"' || c == '\\') escaped += '\\';
        if (c == '\n')
            escaped += "\\n";
        else
            escaped += c;
    }
    // The length counts the raw text plus its zero, not the escapes: x"y is announced as 4 and
    // printed as "x\"y\0".
    return "recv 3 " + std::to_string(number) + " " + std::to_string(text.size() + 1) + " \"" + escaped +
           "\\0\"\n";
}
