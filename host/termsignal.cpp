/*
 * Turns SIGTERM into a flag that a long run can poll, and reads the monotonic and local clocks.
 * The handler finds the caller's flag through one file-wide pointer, so one flag is served at a
 * time and it must outlive the handler.
 */
#include "host/termsignal.h"

#include <cstdio>
#include <ctime>

namespace {

volatile sig_atomic_t *xTermFlag = nullptr;

extern "C" void xTermHandler(int)
{
    if (xTermFlag) *xTermFlag = 1;
}

const char *const xDayNames[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char *const xMonthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

}  // namespace

void xCatchTermination(volatile sig_atomic_t *flag)
{
    // Set before the handler is installed, so that a signal arriving right after sigaction already
    // finds the flag.
    xTermFlag = flag;
    struct sigaction action = {};
    action.sa_handler = xTermHandler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
}

void xDefaultTermination()
{
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
}

int64_t xMonotonicMillis()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

void xLocalTimeText(char *buffer)
{
    // The C locale's form, whatever locale the process runs in.
    time_t now = time(nullptr);
    struct tm t;
    localtime_r(&now, &t);
    // The day is padded to three columns, which supplies the space after the month: the 5th gives
    // "Jun  5", the 30th "Jun 30".
    snprintf(buffer, 64, "%.3s %.3s%3d %.2d:%.2d:%.2d %d\n", xDayNames[t.tm_wday % 7],
             xMonthNames[t.tm_mon % 12], t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec,
             1900 + t.tm_year);
}
