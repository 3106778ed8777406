// Exit and Quit: the question for an abbreviation, the offer to keep the
// non-default options in the start-up file, and the end of the program.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

#include "comm/sbclient.h"
#include "kernel/exitprog.h"
#include "monitor/commands.h"
#include "monitor/control.h"
#include "monitor/loop.h"
#include "monitor/optionfiles.h"
#include "monitor/output.h"
#include "monitor/prompts.h"

namespace {

void say(const std::string &text) { xPrintString(text.c_str()); }

// A new start-up file written beside the old one and renamed over it, so a
// failed write keeps the old options. 0 when the command must not exit.
int writeStartupFile()
{
    const char *name = xStartupFileName;
    std::string path(name);
    size_t slash = path.rfind('/');
    std::string temp = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + "valinit.XXXXXX";
    int fd = mkstemp(temp.data());
    if (fd < 0) {
        say(std::string("File ") + name + " could not be created\n");
        return 0;
    }
    // The mode "w" would give: 0666 less the umask.
    mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    FILE *file = fdopen(fd, "w");
    if (!file) {
        close(fd);
        unlink(temp.c_str());
        say(std::string("File ") + name + " could not be created\n");
        return 0;
    }
    xWriteOptions(file, 0);
    int failed = fflush(file) != 0 || ferror(file) || fsync(fileno(file)) != 0;
    failed = fclose(file) != 0 || failed;
    if (failed) {
        unlink(temp.c_str());
        say(std::string("Error closing file ") + name + "\n");
        return 1;
    }
    if (rename(temp.c_str(), name) != 0) {
        unlink(temp.c_str());
        say(std::string("File ") + name + " could not be created\n");
        return 0;
    }
    return 1;
}

}  // namespace

void xCmdExitQuit()
{
    if (strcasecmp(xCommandToken, "Exit") != 0 && strcasecmp(xCommandToken, "Quit") != 0) {
        if (!xReadYesNo("Do you really want to exit program? (no) : ")) return;
    }
    if (xOptionsChanged() && xAskYesDefault("Save options (yes) : ")) {
        if (!writeStartupFile()) return;
    }
    xPrintString("Validation terminated\n");
    if (CommandSource == xRemoteCS)
        xSBSend(xValComReplyTo, 25201, "0");
    else if (CommandSource == viewdeckCS)
        xSBSend(xGuiToolId, 18201, "0");
    xExitProgram(0);
}
