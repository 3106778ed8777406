/*
 * Has the MSC editor turn a diagram into text by a request over the Switchboard. The steps build
 * on each other: a connection, the editor's tool id, a temporary file, then the request that names
 * both files. A failing step leaves through fail, which sets the message and returns 0.
 */
#include "mscinput/editorload.h"

#include <cstdio>

#include "comm/sbclient.h"
#include "host/host.h"
#include "host/tempfile.h"
#include "kernel/alloc.h"
#include "kernel/lists.h"
#include "kernel/upcalls.h"
#include "mscinput/paths.h"

namespace {

constexpr int kMscEditor = 7000;

int fail(const char **message, const char *text)
{
    *message = text;
    return 0;
}

// The MSC editor's tool id, started when none runs: without graphics when
// the loader had to start the broker itself.
int editorTool(bool connectionExisted)
{
    // A remembered id counts only while that tool lives; otherwise a running editor is looked up
    // before a new one is started.
    if (xMscEditorToolId > 0 && xSBToolAlive(xMscEditorToolId))
        return xMscEditorToolId;
    int tool = xSBFindTool(kMscEditor);
    if (tool > 0)
        return tool;
    return connectionExisted ? xSBStartTool(kMscEditor) : xSBStartToolNoGraphics(kMscEditor);
}

// The editor is a separate tool whose working directory may differ, so it gets a full path. If the
// current directory cannot be found, the path goes out as given.
std::string absolute(const char *path)
{
    if (path[0] == '/')
        return path;
    char *cwd = nullptr;
    const char *error = xGetCurrentDirectory(&cwd);
    std::string full = path;
    if (error)
        xPrintString((std::string("Could not get current working directory : ") + error + "\n").c_str());
    else
        full = std::string(cwd) + "/" + path;
    xFree(cwd);
    return full;
}

}  // namespace

int xMSCConvertDiagram(const char *path, std::string *textPath, const char **message)
{
    // Noted before the broker is started, because it later decides whether the editor gets
    // graphics.
    bool existed = xBrokerConnected || xSBJoinedLater;
    if (!existed && !xSBStartAndConnect())
        return fail(message, "Could not start the Switchboard.\n");
    int editor = editorTool(existed);
    if (editor <= 0)
        return fail(message, "Could not start MSC editor.\n");
    const char *why = nullptr;
    char *temp = xTempFileName(nullptr, &why);
    if (!temp) {
        xPrintString((std::string("Temporary file ") + (why ? why : "") + " could not be created\n").c_str());
        return fail(message, "Could not be create temporary file.\n");
    }
    *textPath = temp;
    std::string request = absolute(path) + " " + *textPath + " \"\" 1";
    char *reply = nullptr;
    int code = xSBRequest(editor, 7105, request.c_str(), &reply);
    int a, b, c;
    // The reply must hold three numbers: "0 0 0" passes, while "0 0" fills only two and fails.
    bool converted = code < 100 && code != 11 && reply && std::sscanf(reply, "%d %d %d", &a, &b, &c) == 3;
    xFreeText(reply);
    if (!converted) {
        xMSCRemoveConverted(textPath->c_str());
        return fail(message, "Could not generate PR.\n");
    }
    return 1;
}

void xMSCRemoveConverted(const char *textPath) { xRemoveTempFile(textPath); }
