// Successor generation against a loaded MSC: the step the MSC takes on its
// own in Verification mode, and the check of each executed transition.
#include <string>

#include "explore/msc_upcalls.h"
#include "explore/options.h"
#include "explore/reports.h"
#include "explore/succ_internal.h"
#include "kernel/lists.h"
#include "kernel/msctrace_upcalls.h"
#include "kernel/reports.h"
#include "kernel/runtime.h"
#include "kernel/trace_upcalls.h"

namespace {

MSCPathState *pathRoot(SystemState *state) { return state->msc ? state->msc->paths : nullptr; }

const char *loadedMscName()
{
    // Callers concatenate the result into a std::string, which must not be given null, so a
    // missing diagram or name becomes an empty string.
    return xLoadedMsc && xLoadedMsc->name ? xLoadedMsc->name : "";
}

void reportVerified()
{
    std::string text = std::string("MSC ") + loadedMscName() + " verified\n";
    xReport(xMSCVerificationReport, text.c_str(), 0xEEEEEEEEu);
}

// Bound to the environment process or to a channel.
int isExternalInstance(void *mscInstance)
{
    IdNode *node = static_cast<MSCInstance *>(mscInstance)->entity;
    return node && (node == xEnvProcessNode || node->kind == xChannelEC);
}

// Steps 2-4 of an MSC step, on the new state.
void advanceMsc(SystemState *next)
{
    MSCInstancePair **states = next->msc ? next->msc->instances : nullptr;
    int count = xListLength(xMscInstanceTable);
    for (int i = 0; states && i < count; i++) {
        if (xMscSkipInternal && !isExternalInstance(xMscInstanceTable[i]))
            continue;
        // The index i pairs the instance table with the state's entries, so both must keep the
        // same order.
        if (states[i])
            xMSCPruneInstState(&states[i]->tree, next->msc, i);
    }
    int atFirst = 0;
    MSCInstancePair *first = states && count > 0 ? states[0] : nullptr;
    MSCDiagram *entered = GetMSCFromInstState(first ? first->tree : nullptr, &atFirst);
    std::string text;
    if (!entered)
        text = "*   Enter end of MSC\n";
    else
        text = std::string(atFirst ? "*   Enter MSC " : "*   Continue MSC ") + (entered->name ? entered->name : "") +
               "\n";
    // A text of 200010 characters becomes 199996 plus three dots, 199999 in all, and loses its
    // final newline.
    if (text.size() > 199996)
        text = text.substr(0, 199996) + "...";
    xAppendTraceEvent(42, nullptr, text.c_str(), nullptr, xNullPId, nullptr);
    if (entered && atFirst)
        if (MSCPathState *root = pathRoot(next))
            xListAppend(xAsList(&root->mscList), entered);
    if (xMSCVerified(next->msc) || EndOfInlineExc(next->msc))
        reportVerified();
}

// No instance, timer or channel is selected for the copy, so only the MSC side of the state
// advances. Each choice starts from a fresh copy of the same given state.
SystemState *mscCopy(SystemState *state)
{
    SystemState *next = xCopySystemState(state, xUndefinedPId, -1, -1);
    xCurrentSystemState = next;
    xMSCInstStateUpdateCount = 0;
    xMSCExprUpdateCount = 0;
    xMSCUpdateAll(next->msc);
    return next;
}

SystemState *finishMscStep(SystemState *next, TraceEvent ***events, ReportRecord ***reports, char ***mscLines)
{
    // Must come before the lists are handed out: it can still append an event and a report, and
    // the caller gets the list pointers as they stand at that moment.
    advanceMsc(next);
    xHandOutStepLists(events, reports, mscLines);
    xRefReleaseCheck = 1;
    return next;
}

}  // namespace

int xIsMscStep(SystemState *state)
{
    return xMscActive && xMscSearchMode == 1 && xMSCSynchOnRef && state->msc && xMSCAllSynched(state->msc);
}

SystemState *xFirstMscStep(SystemState *state, SuccessorIterator *it, TraceEvent ***events,
                           ReportRecord ***reports, char ***mscLines)
{
    SystemState *next = mscCopy(state);
    int choices = xMSCPathChoiceCount(pathRoot(next));
    if (choices > 1)
        xMSCSelectPathChoice(pathRoot(next), 1);
    // Choices count from 1, position is the next one to take and word4 the last. With three, this
    // call takes 1 and later calls 2 and 3; position is then 4, and xNextSuccessor ends the
    // enumeration because 3 < 4. With one or none it ends on the next call.
    it->position = 2;
    it->word4 = choices;
    return finishMscStep(next, events, reports, mscLines);
}

SystemState *xNextMscStep(SystemState *state, SuccessorIterator *it, TraceEvent ***events,
                          ReportRecord ***reports, char ***mscLines)
{
    SystemState *next = mscCopy(state);
    // No bound is tested here: xNextSuccessor has already compared position with word4, and has
    // made sure that the iterator is not the shared one, since position is written below.
    xMSCSelectPathChoice(pathRoot(next), it->position);
    it->position++;
    return finishMscStep(next, events, reports, mscLines);
}

void xCheckStepAgainstMsc(SystemState *state)
{
    if (!xMscActive || !state->msc)
        return;
    // Events are matched in order, each moving the MSC state on for the next. The walk ends at the
    // first violation or reported completion, leaving later events unmatched; a result other than
    // 0 or 1 leaves the event's status alone.
    for (int i = 0; xTransitionEvents && xTransitionEvents[i]; i++) {
        TraceEvent *event = xTransitionEvents[i];
        xMscEventNumber = i + 1;
        int result = xMSCUpdateStateOnEvent(event, state->msc);
        if (result == 1) {
            event->mscStatus = 0;
            // A test generator needs every completion, in either mode.
            if ((xMscSearchMode == 0 || xMSCTestGenerationMode) && xMSCVerified(state->msc)) {
                event->mscStatus = 1;
                reportVerified();
                return;
            }
        } else if (result == 0) {
            event->mscStatus = 2;
            std::string text = std::string("MSC ") + loadedMscName() + " violated\nEvent: " +
                               (event->text ? event->text : "");
            xReport(xMSCViolationReport, text.c_str(), 0xFFFFFFFFu);
            return;
        }
    }
}
