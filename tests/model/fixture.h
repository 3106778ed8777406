// Start-up of the alarm clock for the model tests, and a step helper that
// runs one instance's transition on a copy of a state.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "explore/state.h"
#include "kernel/idnode.h"
#include "kernel/instance.h"

// The program's start-up: the symbol table linked and numbered, the four
// initial instances ready in the root state.
void yStartModel();

// One internal step of the instance `pid` on a copy of `from`: the copy
// becomes the current state and is returned. The events and reports of the
// step stay in xTransitionEvents and xPendingReports until the next step.
SystemState *yRunInstance(SystemState *from, PId pid);

// From the root: the four start transitions, each in its own step, giving
// the state with every instance idle.
SystemState *yIdleState();

// A copy of `from` (made current) in which `pid` is private and has been
// given `signal` as its selected signal, with the given parameters.
SystemState *yWithInput(SystemState *from, PId pid, xSignalIdNode *signal, PId sender,
                        const std::vector<int32_t> &params = {});
// A copy of `from` (made current) in which `pid` is private.
SystemState *yCopy(SystemState *from, PId pid);

ProcessInstance *yInstance(SystemState *state, PId pid);
int32_t &yVar(ProcessInstance *instance, xVarIdNode *variable);
// PIds of the initial instances after start-up.
PId yPIdOf(xPrsIdNode *process);

std::vector<int32_t> yCoverage(xPrsIdNode *process);
// Symbols whose counter rose between the two snapshots; a rise other than
// one is reported as a negative entry -(symbol + 1000).
std::vector<int> yCounted(const std::vector<int32_t> &before, const std::vector<int32_t> &after);

// Texts of the step's trace events of one kind, in order.
std::vector<std::string> yEventTexts(int32_t kind);
// The step's reports as "kind:text".
std::vector<std::string> yReports();
std::vector<PId> yReadyList(SystemState *state);

// Releases every state made through the helpers.
void yFreeStates();
