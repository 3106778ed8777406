// The broker's limits on what tools make it hold, driven by connections made
// in the test itself.
#include <unistd.h>

#include "comm/sbframe.h"
#include "host/sockets.h"
#include "tests/tools/session.h"

namespace {

// Speaks the broker's frame protocol by hand over its local socket, so a test can hold a
// connection that never reads or never joins. Connect builds the socket's name from brokerPid, so
// StartBroker must have read the ready line first. Callers close the descriptors themselves.
class Limits : public Session {
protected:
    void SetUp() override
    {
        Session::SetUp();
        tcp = false;
        StartBroker({"-trace"});
    }
    int Connect()
    {
        int uid = 0, pid = 0;
        std::string path = runtimeDir + "/irurizove/swb-" + std::to_string(brokerPid) + ".sock";
        return xSockConnectUnix(path.c_str(), &uid, &pid);
    }
    // Joins over fd as a tool of kind 26000; the id, or 0.
    int Join(int fd)
    {
        // The explicit length 6 keeps the terminating zero in the body.
        std::string text("26000", 6);
        std::string join = SBPackFrame(1111, getpid(), 0, 0, text.data(), 6);
        xSockSend(fd, join.data(), join.size(), nullptr, 0);
        SBStream s{fd, {}};
        SBFrame reply;
        int status = -1, id = 0;
        if (SBStreamRead(&s, 5000, &reply) != 0 ||
            std::sscanf(reply.body.c_str(), "%d %d", &status, &id) != 2 || status != 0)
            return 0;
        // The id from the reply goes back in the confirmation: a reply of "0 3" means status 0 and
        // id 3.
        std::string confirm = SBPackFrame(1005, id, 0, 0, text.data(), 6);
        xSockSend(fd, confirm.data(), confirm.size(), nullptr, 0);
        return id;
    }
};

TEST_F(Limits, AToolThatStopsReadingIsDroppedWhenItsQueueIsFull)
{
    LiveChild watcher;
    StartTool(watcher, 2);
    int mute = Connect(), loud = Connect();
    ASSERT_EQ(Join(mute), 3);
    ASSERT_EQ(Join(loud), 4);
    ASSERT_TRUE(Trace("join 4 26000"));
    std::string body(200000, 'x');
    std::string frame = SBPackFrame(14101, 4, 3, 0, body.data(), static_cast<int32_t>(body.size()));
    // At most 60 frames of 200000 bytes, 12 MB in all, are sent. LiveCollect refreshes errText,
    // which the loop condition reads to stop at the drop.
    for (int i = 0; i < 60 && broker.errText.find("drop 3 queue full") == std::string::npos; i++) {
        ASSERT_EQ(xSockSend(loud, frame.data(), frame.size(), nullptr, 0), 0);
        LiveCollect(broker, 5);
    }
    EXPECT_TRUE(LiveWaitFor(broker, 2, "drop 3 queue full\n", 3000)) << broker.errText.substr(0, 500);
    EXPECT_TRUE(Says(watcher, "recv 3 3003 0 -\n")) << watcher.outText;
    close(mute);
    close(loud);
}

TEST_F(Limits, ConnectionsBeyondTheLimitAreClosedAtOnce)
{
    std::vector<int> fds;
    for (int i = 0; i < 256; i++) {
        int fd = Connect();
        ASSERT_GE(fd, 0) << i;
        fds.push_back(fd);
    }
    // None of these connections joins, and the broker drops those that stay unjoined too long, so
    // the checks below must run before that deadline.
    usleep(200000);
    int extra = Connect();
    ASSERT_GE(extra, 0);
    char byte;
    EXPECT_EQ(xSockWaitReadable(extra, 3000), 1);
    EXPECT_EQ(xSockRecv(extra, &byte, 1), 0);   // closed without a word
    EXPECT_EQ(xSockWaitReadable(fds[0], 0), 0);  // the others stay open
    close(extra);
    for (int fd : fds)
        close(fd);
}

} // namespace
