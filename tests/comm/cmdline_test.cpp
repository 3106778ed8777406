/*
 * Runs xHandleCommandLine once for each table row in a forked child and compares the child's
 * stdout and exit status with the row. The fork is needed because the handler sets globals and may
 * end the process, so one row can't disturb the next. If the handler returns, the child prints the
 * globals it left behind; if it exits, that last line is missing from the output.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comm/sbclient.h"
#include "monitor/output.h"
#include "tests/support/forkrun.h"

namespace {

// Answers 0, which the handler takes as a connection made, so the broker rows need no socket.
int ConnectOk(int, const char *) { return 0; }

struct LineCase {
    const char *name;
    std::vector<const char *> args;
    bool broker;            // a broker accepts the connection
    const char *out;        // stdout, then "returned CS=.. started=.. connected=.. gui=.." when it returns
    int status;
};

// gtest finds this by argument-dependent lookup and names the row in a failure instead of dumping
// its bytes.
void PrintTo(const LineCase &c, std::ostream *os) { *os << c.name; }

class CommandLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(CommandLineTest, AnswersAndEnds)
{
    const LineCase &c = GetParam();
    ForkResult r = RunInChild([&c] {
        std::vector<char *> argv = {const_cast<char *>("irurizove")};
        for (const char *a : c.args)
            argv.push_back(const_cast<char *>(a));
        // The closing null is not counted in argc: "-swb", "17" makes four entries and an argc of
        // 3.
        argv.push_back(nullptr);
        if (c.broker)
            xSBSetOpen(ConnectOk);
        // No row expects CS=0, so the value printed shows that the handler set it.
        CommandSource = 0;
        xHandleCommandLine(static_cast<int>(argv.size()) - 1, argv.data());
        std::printf("returned CS=%d started=%d connected=%d gui=%d\n", CommandSource,
                    xStartedByBroker, xBrokerConnected, xGuiToolId);
    });
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.status, c.status);
}

const char *kStandAlone = "returned CS=1 started=0 connected=0 gui=0\n";

// Without a broker, -swb exits with 1 whatever its partner is, so "x" gets the connection message
// and not the parameter one. With a broker the partner must be a positive whole number: 17 ends up
// in gui with CS=2, a missing one gives CS=3, and 99999999999 is refused as too large for 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineTest,
    ::testing::Values(
        LineCase{"NoArgument", {}, false,
                 "No connection with the Switchboard.\nreturned CS=1 started=0 connected=0 gui=0\n", 0},
        LineCase{"NoKrv", {"-nokrv"}, false,
                 "Running stand alone.\nreturned CS=1 started=0 connected=0 gui=0\n", 0},
        LineCase{"OtherArgument", {"-x"}, false, kStandAlone, 0},
        LineCase{"UpperCaseSwb", {"-SWB"}, false, kStandAlone, 0},
        LineCase{"UpperCaseVersion", {"-VERSION"}, false, kStandAlone, 0},
        LineCase{"Version", {"-version"}, false, "VUZ Irurizove library, version 6.0.0\n", 0},
        LineCase{"VersionIgnoresBroker", {"-version", "3"}, true,
                 "VUZ Irurizove library, version 6.0.0\n", 0},
        LineCase{"Swb", {"-swb"}, false, "No connection with the Switchboard. Aborting ...\n", 1},
        LineCase{"SwbPartner", {"-swb", "17"}, false,
                 "No connection with the Switchboard. Aborting ...\n", 1},
        LineCase{"SwbBadPartnerUnconnected", {"-swb", "x"}, false,
                 "No connection with the Switchboard. Aborting ...\n", 1},
        LineCase{"Connected", {}, true,
                 "Connected with the Switchboard.\nreturned CS=1 started=0 connected=1 gui=0\n", 0},
        LineCase{"SwbConnected", {"-swb"}, true, "returned CS=3 started=1 connected=1 gui=0\n", 0},
        LineCase{"SwbViewdeck", {"-swb", "17"}, true, "returned CS=2 started=1 connected=1 gui=17\n", 0},
        LineCase{"SwbTrailingLetters", {"-swb", "17abc"}, true,
                 "Incorrect parameters when started using switchboard.\n", 1},
        LineCase{"SwbZero", {"-swb", "0"}, true,
                 "Incorrect parameters when started using switchboard.\n", 1},
        LineCase{"SwbNegative", {"-swb", "-3"}, true,
                 "Incorrect parameters when started using switchboard.\n", 1},
        LineCase{"SwbEmpty", {"-swb", ""}, true,
                 "Incorrect parameters when started using switchboard.\n", 1},
        LineCase{"SwbHuge", {"-swb", "99999999999"}, true,
                 "Incorrect parameters when started using switchboard.\n", 1}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
