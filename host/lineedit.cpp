// Console line editing through readline's callback interface: the editor
// gets one key at a time from us, so waiting for a line never blocks the
// broker polling of the command loop. The editor is set up only between the
// prompt and the end of the line; while commands run the terminal is in its
// ordinary mode, where the break test of long runs reads it.
#include "host/lineedit.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <poll.h>
#include <string>
#include <unistd.h>

#include <readline/history.h>
#include <readline/readline.h>

namespace {

int xMode = -1;             // -1 not decided yet, 0 raw lines, 1 edited
bool xInstalled = false;    // a line is being edited
bool xAtEnd = false;
std::deque<std::string> xReadyLines;
// What the terminal shows after the last newline of our output: the editor
// takes it as its prompt, which is already on the screen.
std::string xOutputTail;
// A line being edited when output came in between; it is offered again.
std::string xInterrupted;
int xInterruptedPoint = 0;

constexpr size_t xMaxPromptLength = 256;

long long xNowMs()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

void xRemoveEditor()
{
    if (!xInstalled)
        return;
    xInstalled = false;
    rl_callback_handler_remove();
}

void xLineDone(char *line)
{
    xRemoveEditor();
    xOutputTail.clear();   // the editor ended the line on the screen
    if (!line) {
        xAtEnd = true;
        std::fputs("\n", rl_outstream);
        std::fflush(rl_outstream);
        return;
    }
    if (*line) {
        HIST_ENTRY *last = history_length > 0 ? history_get(history_base + history_length - 1) : nullptr;
        if (!last || std::strcmp(last->line, line) != 0)
            add_history(line);
    }
    // A pasted block may bring several lines at once: each is a line of input.
    const char *start = line;
    for (;;) {
        const char *newline = std::strchr(start, '\n');
        if (!newline) {
            xReadyLines.emplace_back(start);
            break;
        }
        xReadyLines.emplace_back(start, static_cast<size_t>(newline - start));
        start = newline + 1;
    }
    std::free(line);
}

void xInstallEditor()
{
    if (xInstalled)
        return;
    // The prompt was printed through our own output; the editor only needs to
    // know it when it echoes to the same place.
    rl_already_prompted = rl_outstream == stdout;
    rl_callback_handler_install(xOutputTail.c_str(), xLineDone);
    xInstalled = true;
    if (!xInterrupted.empty()) {
        rl_insert_text(xInterrupted.c_str());
        rl_point = xInterruptedPoint <= rl_end ? xInterruptedPoint : rl_end;
        xInterrupted.clear();
        rl_redisplay();
    }
}

void xRestoreTerminal()
{
    xRemoveEditor();
}

void xSetUp(FILE *echo)
{
    rl_instream = stdin;
    rl_outstream = echo;
    rl_readline_name = "irurizove";
    // Ctrl-C while waiting for a line must restore the terminal before the
    // program ends, not only while a key is being handled.
    rl_persistent_signal_handlers = 1;
    using_history();
    static bool registered = false;
    if (!registered)
        std::atexit(xRestoreTerminal);
    registered = true;
}

} // namespace

int xLineEditActive()
{
    if (xMode < 0) {
        xMode = 0;
        if (isatty(0)) {
            FILE *echo = isatty(1) ? stdout : isatty(2) ? stderr : nullptr;
            if (echo) {
                xSetUp(echo);
                xMode = 1;
            }
        }
    }
    return xMode;
}

void xLineEditForce(int on)
{
    if (xMode < 0 && on)
        xSetUp(stdout);
    xMode = on ? 1 : 0;
}

void xLineEditRestart()
{
    xRemoveEditor();
    xMode = -1;
    xAtEnd = false;
    xReadyLines.clear();
    xOutputTail.clear();
    xInterrupted.clear();
    xInterruptedPoint = 0;
    clear_history();
}

int xLineEditWait(long waitMs)
{
    if (!xReadyLines.empty() || xAtEnd)
        return 1;
    xInstallEditor();
    long long deadline = xNowMs() + (waitMs > 0 ? waitMs : 0);
    for (;;) {
        long long left = deadline - xNowMs();
        if (left < 0)
            left = 0;
        pollfd fd = {0, POLLIN, 0};
        int r = poll(&fd, 1, static_cast<int>(left > 0x7fffffff ? 0x7fffffff : left));
        if (r < 0 && errno == EINTR) {
            rl_check_signals();   // a caught Ctrl-C ends the program here
            continue;
        }
        if (r < 0) {
            xRemoveEditor();
            xAtEnd = true;
            return 1;
        }
        if (r > 0) {
            if (!(fd.revents & POLLIN)) {
                // Hang-up without data: the terminal is gone.
                xRemoveEditor();
                xAtEnd = true;
                return 1;
            }
            rl_callback_read_char();
            if (!xReadyLines.empty() || xAtEnd)
                return 1;
            continue;
        }
        if (xNowMs() >= deadline)
            return 0;
    }
}

int xLineEditReadLine(char *buf, size_t cap, size_t *len)
{
    *len = 0;
    if (cap == 0)
        return 3;
    buf[0] = '\0';
    while (!xLineEditWait(1000)) {
    }
    if (xReadyLines.empty())
        return 0;
    std::string line = std::move(xReadyLines.front());
    xReadyLines.pop_front();
    if (line.size() > cap - 1)
        return 3;
    std::memcpy(buf, line.data(), line.size());
    buf[line.size()] = '\0';
    *len = line.size();
    return 1;
}

void xLineEditNoteOutput(const char *text)
{
    if (!*text)
        return;
    if (xInstalled) {
        // Output while a line is being typed: what was typed moves below it.
        xInterrupted.assign(rl_line_buffer, static_cast<size_t>(rl_end));
        xInterruptedPoint = rl_point;
        xRemoveEditor();
        std::fputs("\n", rl_outstream);
        std::fflush(rl_outstream);
        xOutputTail.clear();
    }
    const char *newline = std::strrchr(text, '\n');
    if (newline)
        xOutputTail.assign(newline + 1);
    else
        xOutputTail.append(text);
    if (xOutputTail.size() > xMaxPromptLength)
        xOutputTail.erase(0, xOutputTail.size() - xMaxPromptLength);
}
