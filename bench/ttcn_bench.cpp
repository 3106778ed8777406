// Time to write a TTCN-MP suite of 200 test cases that share 50 test steps
// (Global format: every step is checked against the table once per use).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "monitor/output.h"
#include "monitor/startup.h"
#include "testgen/constraints.h"
#include "testgen/tetree.h"
#include "testgen/timers.h"
#include "testgen/ttcn.h"

namespace {

// The constraint bears the signal's name and also takes it as its first parameter, so events with
// equal signals hand in constraints of equal name and content. The verdict stays 0 unless the
// caller passes one, as the final receive does with 2.
TestEvent *message(TestEvent *parent, int32_t kind, const std::string &signal, int32_t verdict = 0)
{
    TestEvent *e = xNewTestEvent(parent, kind, nullptr, "ch");
    e->verdict = verdict;
    Constraint *c = xNewConstraint(signal.c_str());
    xAddConstraintParam(c, xNewConstraintParam(0, signal.c_str(), 0, nullptr));
    xAddConstraintParam(c, xNewConstraintParam(0, "1", 0, "INTEGER"));
    xAddConstraintReference(c, e);
    xAddNewConstraint(c);
    return xInsertMessageEvent(parent, 1, e);
}

TestEvent *marker(TestEvent *parent, int32_t kind, const std::string &name)
{
    return xAddEventNode(parent, 1, xNewMarker(parent, kind, name.c_str()));
}

// Test case i: a send, step S(i mod 50) of three events, a final receive.
void fileTestCases(int cases, int steps)
{
    // With 200 cases and 50 steps, case 57 uses Step7 and receives show7, the same as cases 7, 107
    // and 157.
    for (int i = 0; i < cases; i++) {
        std::string name = "Case" + std::to_string(i), step = "Step" + std::to_string(i % steps);
        TestEvent *root = xNewRootEvent(name.c_str(), 0, xteEnter);
        // Each call's result is the parent of the next, which strings the events into a single
        // branch. The enter and leave markers must carry the same step name.
        TestEvent *start = xAddTimer(root, 1, xteTimerStart, nullptr, "T_Global", "PIX_T_Global", 0, 0);
        TestEvent *in = marker(message(start, xteSend, "setTimeButton"), xteEnter, step);
        TestEvent *body = message(message(in, xteReceive, "showTime"), xteSend, "hourButton");
        TestEvent *out = marker(message(body, xteReceive, "show" + std::to_string(i % steps)), xteLeave, step);
        TestEvent *last = message(out, xteReceive, "showAlarm", 2);
        xListAppend(&last->timerOps, xNewTimerOp(xteTimerCancel, "T_Global", nullptr));
        xInsertTestCase(root);
    }
    // Runs once, after the last case has handed in its constraints.
    xCheckConstraintNames(0, 0);
}

}  // namespace

int main()
{
    static char program[] = "irurizove", option[] = "-nokrv";
    char *args[] = {program, option, nullptr};
    xKernelInit(2, args);
    xCaptureOutputOn();
    xDeclareTimer("T_Global", "PIX_T_Global", "s", "", 0);
    fileTestCases(200, 50);
    for (int run = 0; run < 3; run++) {
        // The filed cases stay in place between runs; only the result buffer is cleared.
        xResetResult();
        char *text = nullptr;
        size_t size = 0;
        FILE *sink = open_memstream(&text, &size);
        auto t0 = std::chrono::steady_clock::now();
        xWriteTestSuite(sink, "Bench");
        // A memory stream brings text and size up to date only on a flush or close, so the flush
        // belongs to the timed part.
        std::fflush(sink);
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        std::fclose(sink);
        size_t steps = 0;
        // Stepping one character on keeps strstr from finding the same heading again.
        for (const char *p = text; (p = std::strstr(p, "$Begin_TestStep\n")); p++) steps++;
        std::printf("200 test cases, 50 steps: %zu bytes, %zu steps in the library, written in %.4f s\n", size, steps,
                    seconds);
        // The buffer outlives the stream and belongs to the caller.
        std::free(text);
    }
    xCaptureOutputOff();
    return 0;
}
