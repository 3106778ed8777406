// The command table: the 203 monitor commands, their registration and the
// dispatch of a command by its number.
#pragma once
#include <cstdint>
#include "kernel/idnode.h"

using xCommandHandler = void (*)();

struct xCommandEntry {
    const char *name;
    int32_t number;           // <= 0: hidden
    xCommandHandler handler;
};
extern const xCommandEntry xCommandTable[];
extern const int xCommandTableSize;

// Root of the command nodes; its children are the commands in registration order.
extern IdNode *xCommandList;
// The command whose body runs now (null between commands).
extern CommandNode *xRunningCommand;

void xAddCommand(const char *name, int32_t number);
void xRegisterCommands();
// Runs the body of the command with this node's number; "Illegal command\n"
// when the number has none.
void xDispatchCommand(CommandNode *command);

// Tests watch the commands dispatched.
using xDispatchObserver = void (*)(CommandNode *command);
extern xDispatchObserver xCommandDispatchObserver;

// Bodies shared by several commands.
void xCmdExitQuit();
void xCmdChannelEnableDisable();
