// The Switchboard client as the rest of the program sees it. Stand-alone there
// is no broker: every call answers "not connected".
#pragma once
#include <cstdint>
#include <cstdio>

extern int32_t xStartedByBroker;
extern int32_t xBrokerConnected;
extern int32_t xGuiToolId;
extern int32_t xToolKind;           // 25000 validator, 32000 the other kernel
extern int32_t xMscTraceDiagram;    // MSC trace diagram number, 0 when none

enum : int {
    SB_ERR_CONNECTION_LOST_1 = 1001,
    SB_ERR_CONNECTION_LOST_2 = 1003,
    SB_ERR_NOT_CONNECTED = 1010,
    SB_ERR_SEND_FILTER = 1201,
};

// One client implementation; the default is the stand-alone one, tests
// install a recording fake, the broker work installs the real client.
// send: 0 or a negative value with the error code set. read: 0 when a
// message was read; its data is null or a heap block (xMalloc) holding the
// body plus one NUL byte, which the caller of xSBRead frees with xFree.
struct SBClient {
    int (*send)(int tool, int message, const char *text);
    int (*read)(int wait, int *sender, int *message, char **data, int *length);
    int (*error)();
    void (*close)();
};
void xSBSetClient(const SBClient *client);   // null restores stand-alone
const SBClient *xSBGetClient();

// Connection attempt made by xHandleCommandLine: 0 when connected, else the
// error code. Stand-alone it always fails with 1010.
using xSBOpenFunc = int (*)(int toolKind);
void xSBSetOpen(xSBOpenFunc open);   // null restores stand-alone
int xSBOpen(int toolKind);

void xHandleCommandLine(int argc, char **argv);
int xSBSend(int tool, int message, const char *text);
void xSBBroadcast(int message, const char *text);
int xSBRead(int wait, int *sender, int *message, char **data, int *length);
int xSBRequest(int tool, int request, const char *text, char **reply);
int xSBStartTool(int toolKind);
int xSBToolAlive(int tool);
int xSBFindTool(int toolKind);
void xSBStopTool(int tool);
int SBErrno();
void SBClientClose();

// Front-end hooks (navigator, SDL trace, MSC trace).
void xPrintTrace(int levels);
void xShowNavigator();
int xRefreshNavigator();
void xSdlTraceOn();
void xSdlTraceOff();
int xSdlTraceIsOn();
void xSdlTraceUpdate();
void xMscTraceOn();
void xMscTraceOff();
int xMscTraceIsOn();
void xMscTraceUpdate();
void xMscTraceAddNode();
void xMscTraceSelect();
void xWriteMscPath(FILE *file);
void xWriteMscTrace(FILE *file, const char *textFileName);
