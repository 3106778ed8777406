// End-to-end sessions: our broker, the scriptable tool and the validator as
// child processes in a private runtime directory, on loopback only.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/livechild.h"

class Session : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // PATH, the private XDG_RUNTIME_DIR and, in TCP mode, SWBPORT.
    std::vector<std::string> Env() const;
    // Starts the broker (by default "-port 0 -trace") and reads its ready line.
    void StartBroker(std::vector<std::string> args = {"-port", "0", "-trace"});
    // Starts the tool and waits for "joined <id>".
    void StartTool(LiveChild &tool, int id, std::vector<std::string> args = {});
    // Starts the validator; with join set, waits for its join in the trace.
    void StartValidator(LiveChild &v, std::vector<std::string> args, bool join = true,
                        const std::string &cwd = "");
    // The next trace line or tool line holding text, in order.
    bool Trace(const std::string &text, int ms = 5000);
    bool Says(LiveChild &tool, const std::string &text, int ms = 5000);

    bool tcp = true;
    std::string runtimeDir;
    LiveChild broker;
    int port = 0;
    int brokerPid = 0;
    size_t traceAt = 0;
    size_t toolAt[4] = {};
    LiveChild *tools[4] = {};
};

// The scriptable tool's line for a message from the validator (id 3) whose
// body is the text and its zero, escaped as the tool prints it.
std::string RecvLine(int number, const std::string &text);

// A session with the broker under the transport the test's parameter gives
// (TCP when true, the local transport otherwise).
class TransportSession : public Session, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        Session::SetUp();
        tcp = GetParam();
        StartBroker(tcp ? std::vector<std::string>{"-port", "0", "-trace"}
                        : std::vector<std::string>{"-trace"});
    }
};

// A session with the broker, a tool (id 2) and a validator started with
// -swb (id 3).
class RemoteSession : public Session {
protected:
    void SetUp() override
    {
        Session::SetUp();
        StartBroker();
        StartTool(tool, 2);
        StartValidator(v, {"-swb"});
    }
    LiveChild tool, v;
};
