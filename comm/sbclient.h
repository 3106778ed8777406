// The Switchboard client as the rest of the program sees it: the client
// layer over the broker connection, and the requests between tools.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

#include "comm/sbframe.h"

extern int32_t xStartedByBroker;
extern int32_t xBrokerConnected;
extern int32_t xGuiToolId;
extern int32_t xToolKind;           // 25000 validator, 32000 the other kernel
extern int32_t xMscTraceDiagram;    // MSC trace diagram number, 0 when none
extern int32_t xMscEditorToolId;    // the MSC editor, 0 when none
extern int32_t xNavigatorToolId;    // the navigator's tree viewer, 0 when none
extern int32_t xSBJoinedLater;      // xSBStartAndConnect joined a broker

// Client layer over the one connection. Results are 0 (or the own tool id)
// and -1 with the code in SBErrno. Before an open, send and read give 1010;
// after a transport failure 1001.
int SBClientOpen(int toolKind, const char *programPath, const int32_t *filter);
int SBClientInit(int toolKind, const char *programPath, const int32_t *filter);
int SBClientAllowed(int message);
int SBClientSend(int receiver, int message, const char *body, int32_t length);
int SBClientBroadcast(int message, const char *body, int32_t length);
// data: null for an empty body, else an xMalloc block of length bytes and one
// zero more, which the caller frees with xFree.
int SBClientRead(int wait, int *sender, int *message, char **data, int *length);
void SBClientFree(char *data);
int SBClientError();
int SBClientCloseConnection();

// One client implementation; the default is the real one above, tests
// install a recording fake. send: 0 or a negative value with the error
// code set; tool 0 is the broker. read: 0 when a message was read; its data
// is null or a heap block (xMalloc) holding the body plus one NUL byte,
// which the caller of xSBRead frees with xFree.
struct SBClient {
    int (*send)(int tool, int message, const char *text);
    int (*read)(int wait, int *sender, int *message, char **data, int *length);
    int (*error)();
    int (*close)();
};
void xSBSetClient(const SBClient *client);   // null restores the real one
const SBClient *xSBGetClient();

// Connection attempt made by xHandleCommandLine: 0 when connected, else the
// error code.
using xSBOpenFunc = int (*)(int toolKind, const char *programPath);
void xSBSetOpen(xSBOpenFunc open);   // null restores the real one
int xSBOpen(int toolKind, const char *programPath);

void xHandleCommandLine(int argc, char **argv);
int xSBSend(int tool, int message, const char *text);
void xSBBroadcast(int message, const char *text);
int xSBRead(int wait, int *sender, int *message, char **data, int *length);
// Sends the request and waits for its reply, handing every other message
// to xSBHandleMessage. The reply's leading integer, 10 without one, 11 when
// the awaited tool left meanwhile, 100 + status when a send or read failed.
int xSBRequest(int tool, int request, const char *text, char **reply);
// A text as it stands inside a quoted body: each '"' and backslash gets a
// backslash before it.
std::string xSBEscaped(const char *text);
int xSBStartTool(int toolKind);
int xSBStartToolNoGraphics(int toolKind);
int xSBToolAlive(int tool);
int xSBFindTool(int toolKind);
void xSBStopTool(int tool);
int xSBStartAndConnect();
int SBErrno();
int SBClientClose();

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
void xStopNavigator();
