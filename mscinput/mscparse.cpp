/*
 * Converts the MSC text behind xMscTextWalk into instance and event records, in two passes. The
 * first takes one instance at a time, resolves its entity and turns its text events into a linked
 * list; the second pairs outputs with inputs, creations with created instances, and references
 * with their copies on other axes. The caller sets the xMSCParse variables beforehand and collects
 * the result from xMSCCurrentInstances. After a failure that list holds whatever was built, and
 * xMSCReleaseCurrentInstances frees it.
 */
#include "mscinput/mscparse.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <deque>
#include <string>
#include <unordered_map>
#include <strings.h>
#include <vector>

#include "explore/options.h"
#include "explore/pidmap.h"
#include "explore/state.h"
#include "kernel/alloc.h"
#include "kernel/deferred.h"
#include "kernel/pid.h"
#include "kernel/predefined.h"
#include "kernel/signal.h"
#include "monitor/instconv.h"
#include "monitor/msc_options.h"
#include "monitor/output.h"
#include "monitor/resolve.h"
#include "mscinput/checkcond.h"
#include "mscinput/msctext.h"
#include "mscinput/mscparse_internal.h"
#include "mscinput/records.h"
#include "mscinput/refexpr.h"
#include "mscinput/upcalls.h"

const char *xMSCParseName = nullptr;
const char *xMSCParseFile = nullptr;
// Stored with each check condition, next to the instance number and line, to tell the MSCs of one
// load apart.
int32_t xMSCParseDiagramNumber = 1;
MSCInstance *xMSCCurrentInstances = nullptr;

namespace {

// Tested before an expression is opened, so 100 may be open at once and the next is refused.
constexpr size_t kMaxInlineNesting = 100;

// One inline expression still waiting for its end. The begin event carries the operator tree, and
// number is kept so that separators and the end build the same name stem.
struct OpenInline {
    MSCEvent *begin;
    int32_t number;
    int32_t separators;
};

// One instance being converted.
struct InstanceWork {
    MSCInstance *instance;
    std::vector<OpenInline> open;
    // Counts expressions begun on this instance and does not go down at an end, so nested and
    // successive ones get different numbers. It restarts for each instance, which gives an
    // expression the same name on axes that list the same expressions in the same order.
    int32_t inlineCount;
    MSCEvent *last;   // appends stay linear on long traces
};

// The event is created without a diagram list to join and is linked here through w.last. The first
// event becomes the instance's firstEvent.
MSCEvent *newEvent(InstanceWork &w, int32_t kind)
{
    MSCEvent *e = xMSCNewEvent(nullptr, kind);
    e->instance = w.instance;
    if (w.last)
        w.last->next = e;
    else
        w.instance->firstEvent = e;
    w.last = e;
    return e;
}

// Null and all-blank texts give an empty string; inner blanks stay. For "  a b " the bounds are 2
// and 4, giving "a b".
std::string trimmed(const char *text)
{
    std::string s = text ? text : "";
    size_t b = s.find_first_not_of(" \t\n"), e = s.find_last_not_of(" \t\n");
    return b == std::string::npos ? "" : s.substr(b, e - b + 1);
}

const char *mscName() { return xMSCParseName ? xMSCParseName : ""; }

// Appends at the tail to keep the order of the text, on which linkReferences depends when it takes
// the first instance's references as masters.
void appendInstance(MSCInstance *instance)
{
    MSCInstance **tail = &xMSCCurrentInstances;
    while (*tail)
        tail = &(*tail)->next;
    *tail = instance;
}

bool hasPIdParameter(IdNode *signal)
{
    for (IdNode *n = signal->first; n; n = n->suc)
        if (n->kind == xSignalParEC && static_cast<xVarIdNode *>(n)->typeNode == &xPidSortNode)
            return true;
    return false;
}

bool isEnvironment(IdNode *entity) { return entity == xEnvProcessNode; }
bool isChannel(IdNode *entity) { return entity && entity->kind == xChannelEC; }

// The record of a signal or timer with its parameters read from text; null
// after "Error in parameter ..." or a text that does not read.
SignalRecord *readRecord(IdNode *node, const char *params, PtrList *presence)
{
    // Starts with null PIds for sender and receiver. When parameters are ignored, the record is
    // returned at once and presence stays as the caller set it.
    SignalRecord *record = xGetSignal(node, xNullPId, xNullPId);
    if (xMSCIgnoreParameters)
        return record;
    xScanInput saved;
    xMSCBeginText("", params, &saved);
    int ok = xMSCReadParams(record, presence, 0);
    // The scanner's former input is put back before the result is tested, so a failed read does
    // not leave it on this text.
    xMSCEndText(&saved);
    if (!ok) {
        // The release also clears record, and that null is how callers learn of the failure.
        xReleaseSignal(&record);
        xListFree(presence);
    }
    return record;
}

// "(a, b)" shown as "a, b".
std::string bare(const char *params)
{
    std::string p = params ? params : "";
    if (p.size() >= 2 && p.front() == '(' && p.back() == ')')
        return p.substr(1, p.size() - 2);
    return p;
}

// Adds an output or input event. The signal is looked up and its parameters read before the event
// is made, so a refusal leaves no half-filled event on the instance.
int message(InstanceWork &w, const MscTextEvent &t, bool out)
{
    MSCInstance *instance = w.instance;
    const char *failure = out ? "Error parsing MSC event." : "Error parsing MSC in event.";
    IdNode *signal = xMSCFindSignal(trimmed(t.name).c_str(), instance->entity);
    if (!signal)
        return xMSCFailTexts(failure, "", t.name, t.params, t.refNumber);
    if (out && isEnvironment(instance->entity) && hasPIdParameter(signal))
        return xMSCFailTexts("Messages from ENV with PID parameters are not accepted.", "", t.name, t.params,
                             t.refNumber);
    PtrList presence = nullptr;
    SignalRecord *record = readRecord(signal, t.params, &presence);
    if (!record)
        return xMSCFailTexts(failure, "", t.name, t.params, t.refNumber);
    MSCEvent *e = newEvent(w, out ? xMscEvOut : xMscEvIn);
    // The key is what linkEvents matches an output to an input by: the line if there is one, else
    // the name's number.
    e->key = t.line ? t.line : t.nameNumber;
    e->nameNumber = t.nameNumber;
    e->signal = record;
    e->presence = presence;
    if (out) {
        // Kept for an output that finds no matching input; linkEvents then takes the partner
        // instance from this number.
        e->receiverNumber = t.partnerNumber;
        // Numbers the output from a running counter. An input gets its number later, from the
        // output it is paired with.
        record->mscVerifyNumber = xMSCMessageCounter++;
    }
    return 1;
}

int timer(InstanceWork &w, const MscTextEvent &t)
{
    MSCInstance *instance = w.instance;
    // The environment owns no timers, so its timer events go straight to the cases below for a
    // timer that was not found.
    IdNode *node = isEnvironment(instance->entity) || !instance->entity
                       ? nullptr
                       : xFindByName(trimmed(t.name).c_str(), instance->entity, xKindBit(xTimerEC));
    // In test generation an unknown timer is kept on a channel axis as text, such as "T(5)" from
    // name T and parameters "(5)". On any other axis it is dropped without a message. Both count
    // as success.
    if (!node && xMSCTestGenerationMode) {
        // The tester's own timers, on the axes of the channels to the
        // environment; a set declares its timer for the test suite.
        if (instance->entity && instance->entity->kind == xChannelEC) {
            std::string name = trimmed(t.name), duration = bare(t.params);
            MSCEvent *e = newEvent(w, t.subtype == 4 ? xMscEvEnvSet : t.subtype == 3 ? xMscEvEnvReset : xMscEvEnvTimeout);
            e->nameNumber = t.nameNumber;
            e->key = t.nameNumber ? t.nameNumber : t.line;
            e->text = xDupString((name + "(" + duration + ")").c_str());
            if (t.subtype == 4) xDeclareImplicitTimer(name.c_str(), duration.c_str());
        }
        return 1;
    }
    if (!node) {
        // Outside test generation an unknown timer costs a warning and the event, not the load.
        char line[64];
        std::snprintf(line, sizeof line, ",%d)\n", t.refNumber);
        xPrintString(("Warning: MSC timer event ignored: " + trimmed(t.name) + "(" + bare(t.params) +
                      ")\n         #KRVREF(MSC," + (xMSCParseFile ? xMSCParseFile : "") + line)
                         .c_str());
        return 1;
    }
    PtrList presence = nullptr;
    SignalRecord *record = readRecord(node, t.params, &presence);
    if (!record)
        return xMSCFailTexts("Error parsing MSC event.", "", t.name, t.params, t.refNumber);
    // Subtype 4 is a set, 3 a reset, and any other value a timeout.
    int32_t kind = t.subtype == 4 ? xMscEvSet : t.subtype == 3 ? xMscEvReset : xMscEvTimeout;
    MSCEvent *e = newEvent(w, kind);
    e->nameNumber = t.nameNumber;
    // The preference is the reverse of the one for messages: the name's number comes before the
    // line.
    e->key = t.nameNumber ? t.nameNumber : t.line;
    e->signal = record;
    e->presence = presence;
    record->mscVerifyNumber = xMSCMessageCounter++;
    return 1;
}

// For events without a signal record. The one number serves as both key and nameNumber.
MSCEvent *plainEvent(InstanceWork &w, int32_t kind, int32_t key)
{
    MSCEvent *e = newEvent(w, kind);
    e->key = e->nameNumber = key;
    return e;
}

int reference(InstanceWork &w, const MscTextEvent &t)
{
    MSCOperatorNode *tree = xParseRefExpr(t.name ? t.name : "");
    if (!tree)
        return xMSCFailText("Error in MSC reference expression:", "", t.name, t.refNumber);
    if (tree->kind == xMscOpPar)
        xMSCParUsed = 1;
    MSCEvent *e = plainEvent(w, tree->kind == xMscOpReference ? xMscEvReference : xMscEvExpression, t.line);
    e->text = xDupString(trimmed(t.name).c_str());
    if (tree->kind == xMscOpReference) {
        // A plain name needs no tree here: the loader reads the name again from the event's text.
        // A real expression keeps its tree, with a link back to the event.
        xMSCReleaseOperatorTree(&tree);
    } else {
        e->tree = tree;
        tree->event = e;
    }
    return 1;
}

int operatorOf(const std::string &text)
{
    std::string word;
    for (char c : text)
        word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (word == "par") return xMscOpPar;
    if (word == "alt") return xMscOpAlt;
    if (word == "exc") return xMscOpExc;
    if (word == "opt") return xMscOpOpt;
    // Loop is matched by its first four letters because its bounds follow in the same text.
    // Whether the rest is well formed is left to the expression reader in inlineBegin. The other
    // operators must match in full, in any case.
    if (word.compare(0, 4, "loop") == 0) return xMscOpLoop;
    return -1;
}

int inlineBegin(InstanceWork &w, const MscTextEvent &t)
{
    std::string text = trimmed(t.name);
    if (text.empty())
        return xMSCFailAt("No Inline Expression type given\n", t.refNumber);
    int op = operatorOf(text);
    if (op < 0)
        return xMSCFailAt("Unrecognized Inline Expression type\n", t.refNumber);
    if (w.open.size() >= kMaxInlineNesting)
        return xMSCFailAt("Too many nested Inline Expressions\n", t.refNumber);
    MSCOperatorNode *tree = nullptr;
    if (op == xMscOpLoop) {
        // The bounds come from the reference-expression reader, with an
        // operand put in for it to read and then dropped.
        tree = xParseRefExpr((text + " X").c_str());
        // Something that only begins with "loop" can read as another kind of expression, so the
        // root is checked as well.
        if (!tree || tree->kind != xMscOpLoop) {
            xMSCReleaseOperatorTree(&tree);
            return xMSCFailAt("Error in Inline Expression\n", t.refNumber);
        }
        // Drops the placeholder operand X and leaves a loop node that has its bounds and no left
        // operand.
        xMSCReleaseOperatorTree(&tree->left);
    } else {
        tree = xMSCNewOperatorNode(op, nullptr, nullptr);
    }
    if (op == xMscOpPar)
        xMSCParUsed = 1;
    xMSCInlineUsed = 1;
    int32_t number = ++w.inlineCount;
    MSCEvent *e = plainEvent(w, xMscEvInlineBegin, t.line);
    e->tree = tree;
    std::string name = std::string(mscName()) + "_" + xMSCOperatorKindName(op) + "_" + std::to_string(number);
    // Par and alt have several operands, so the begin event is named after the first. With number
    // 2 the begin ends in "_2_1", the separators in "_2_2" and "_2_3", and the end event in plain
    // "_2".
    if (op == xMscOpPar || op == xMscOpAlt)
        name += "_1";
    e->text = xDupString(name.c_str());
    w.open.push_back({e, number, 0});
    return 1;
}

// Handles a separator or an end, which belongs to the innermost open expression. A separator is
// refused for exc, opt and loop, which have one operand; par and alt need at least one before
// their end.
int inlineNext(InstanceWork &w, const MscTextEvent &t, bool end)
{
    if (w.open.empty())
        return xMSCFailAt("No matching Inline Expression Begin\n", t.refNumber);
    OpenInline &top = w.open.back();
    int op = top.begin->tree->kind;
    std::string name = std::string(mscName()) + "_" + xMSCOperatorKindName(op) + "_" + std::to_string(top.number);
    if (!end) {
        if (op == xMscOpExc)
            return xMSCFailAt("Inline Expression Separator not allowed when exception\n", t.refNumber);
        if (op == xMscOpOpt)
            return xMSCFailAt("Inline Expression Separator not allowed when optional\n", t.refNumber);
        if (op == xMscOpLoop)
            return xMSCFailAt("Inline Expression Separator not allowed when loop\n", t.refNumber);
        top.separators++;
        // The begin already took operand 1, so the first separator names operand 2.
        name += "_" + std::to_string(top.separators + 1);
    } else if ((op == xMscOpPar || op == xMscOpAlt) && top.separators == 0) {
        return xMSCFailAt("No matching Inline Expression Separator\n", t.refNumber);
    }
    MSCEvent *e = plainEvent(w, end ? xMscEvInlineEnd : xMscEvInlineSeparator, t.line);
    e->text = xDupString(name.c_str());
    // Ties separators and ends to their begin event. This comes before the pop, after which top is
    // no longer valid.
    e->master = top.begin;
    if (end)
        w.open.pop_back();
    return 1;
}

int convertEvent(InstanceWork &w, const MscTextEvent &t)
{
    MSCInstance *instance = w.instance;
    switch (t.code) {
    case xMscTextOut: return message(w, t, true);
    // Inputs with a nonzero subtype are skipped and count as success.
    case xMscTextIn: return t.subtype != 0 ? 1 : message(w, t, false);
    case xMscTextTimer: return timer(w, t);
    // The key of a create is the number of the created instance, which linkEvents looks up once
    // all instances have been read.
    case xMscTextCreate: plainEvent(w, xMscEvCreate, t.partnerNumber); return 1;
    case xMscTextStop: plainEvent(w, xMscEvStop, t.line); return 1;
    case xMscTextCondition: {
        MSCEvent *e = plainEvent(w, xMscEvCondition, t.line);
        e->text = xDupString(trimmed(t.name).c_str());
        // With internal events skipped, only conditions on channel axes are registered as check
        // conditions. The event itself is added either way.
        if (!xMscSkipInternal || isChannel(instance->entity))
            xAddCheckCondition(xMSCParseDiagramNumber, instance->number, t.line);
        return 1;
    }
    case xMscTextCoregion: return xMSCFailAt("Coregion not supported by validator\n", t.refNumber);
    case xMscTextReference: return reference(w, t);
    case xMscTextInlineBegin: return inlineBegin(w, t);
    case xMscTextInlineSeparator: return inlineNext(w, t, false);
    case xMscTextInlineEnd: return inlineNext(w, t, true);
    default:
        xPrintString("INTERNAL ERROR in xMSCParse: unknown event type\n");
        return xMSCFailAt("INTERNAL ERROR in xMSCParse: unknown event type\n", 0);
    }
}

// Reads the parameters given to a created process into a record of its start-up signal. A process
// without such a signal has nothing to read. The cast relies on the caller having tested for
// xProcessEC.
int readCreation(MSCInstance *instance, const MscTextInstance &t)
{
    auto *process = static_cast<xPrsIdNode *>(instance->entity);
    xSignalIdNode *startUp = xStartUpSignalOf(process);
    if (!startUp)
        return 1;
    instance->creationSignal = xGetSignal(startUp, xNullPId, xNullPId);
    xScanInput saved;
    xMSCBeginText("", t.createParams, &saved);
    int ok = xMSCReadParams(instance->creationSignal, &instance->creationPresence, 1);
    xMSCEndText(&saved);
    if (ok)
        return 1;
    xReleaseSignal(&instance->creationSignal);
    xListFree(&instance->creationPresence);
    return xMSCFailText("Error parsing parameters to create ", process->name, t.createParams, t.refNumber);
}

// Resolves one instance, converts its events and gives it an index shared by the whole load. The
// name conversion is applied first, so that lookup, the duplicate test and the stored name all use
// the converted name.
int convertInstance(const MscTextInstance &t)
{
    std::string name = trimmed(t.name);
    if (const char *to = xInstanceConversionOf(name.c_str()))
        name = to;
    int ambiguous = 0;
    IdNode *entity = xMSCResolveInstance(name.c_str(), t.kind, &ambiguous);
    if (!entity)
        return xMSCFailTexts(ambiguous ? "Error parsing MSC instance. Ambiguous." : "Error parsing MSC instance.", "",
                             name.c_str(), t.kind, t.refNumber);
    // An instance given only by its kind goes by that from here on, including in the duplicate
    // test.
    if (name.empty())
        name = trimmed(t.kind);
    for (MSCInstance *i = xMSCCurrentInstances; i; i = i->next)
        if (strcasecmp(i->name, name.c_str()) == 0)
            return xMSCFailTexts("Error parsing MSC instance. Duplicated instance in MSC ", mscName(), name.c_str(),
                                 t.kind, t.refNumber);
    MSCInstance *instance = xMSCNewInstance(nullptr, t.number, name.c_str());
    instance->entity = entity;
    // Joined to the list before its events are read, so that a failure further down leaves it
    // where xMSCReleaseCurrentInstances finds it.
    appendInstance(instance);
    if (t.created && entity->kind == xProcessEC && !readCreation(instance, t))
        return 0;
    InstanceWork w = {instance, {}, 0, nullptr};
    MscTextEvent e = {};
    int ok = 1;
    for (int more = xMscTextWalk.firstEvent(&e); more && ok; more = xMscTextWalk.nextEvent(&e))
        ok = convertEvent(w, e);
    xReleaseMscTextEvent(&e);
    if (!ok)
        return 0;
    // Expressions may not run past the end of an instance; each must be closed on the axis that
    // opened it.
    if (!w.open.empty())
        return xMSCFailAt("Missing Inline Expression End\n", 0);
    // An instance with the same entity and name, ignoring case, as one already in the table takes
    // over its index. Otherwise it goes at the end: with three entries present it gets index 3.
    int n = xListLength(xMscInstanceTable);
    for (int i = 0; i < n; i++) {
        auto *entry = static_cast<MSCInstance *>(xMscInstanceTable[i]);
        if (entry->entity == entity && strcasecmp(entry->name, instance->name) == 0) {
            instance->globalIndex = i;
            return 1;
        }
    }
    xListAppend(&xMscInstanceTable, instance);
    instance->globalIndex = n;
    return 1;
}

MSCInstance *instanceNumbered(int32_t number)
{
    for (MSCInstance *i = xMSCCurrentInstances; i; i = i->next)
        if (i->number == number)
            return i;
    return nullptr;
}

bool isReferenceEvent(MSCEvent *e) { return e->kind == xMscEvReference || e->kind == xMscEvExpression; }

std::vector<MSCEvent *> referencesOf(MSCInstance *instance)
{
    std::vector<MSCEvent *> out;
    for (MSCEvent *e = instance->firstEvent; e; e = e->next)
        if (isReferenceEvent(e))
            out.push_back(e);
    return out;
}

int nonGlobal(MSCEvent *e)
{
    return xMSCFailText("Error parsing MSC reference.\n", "Non global MSC references not supported", e->text, e->key);
}

// Every instance has the same references in the same order; the first
// instance's events become the masters of the others'.
int linkReferences()
{
    MSCInstance *first = xMSCCurrentInstances;
    if (!first)
        return 1;
    std::vector<MSCEvent *> masters = referencesOf(first);
    for (MSCInstance *i = first->next; i; i = i->next) {
        std::vector<MSCEvent *> own = referencesOf(i);
        // Runs to the longer of the two lists, so a missing reference is caught as well as a
        // different one. With one own reference and two masters, k = 1 reports the second master.
        // The size tests come first and keep the indexing in range.
        for (size_t k = 0; k < own.size() || k < masters.size(); k++) {
            if (k >= own.size())
                return nonGlobal(masters[k]);
            if (k >= masters.size() || strcasecmp(own[k]->text, masters[k]->text) != 0)
                return nonGlobal(own[k]);
        }
        for (size_t k = 0; k < own.size(); k++) {
            own[k]->master = masters[k];
            own[k]->key = own[k]->nameNumber = masters[k]->key;
            // The tree stays with the master alone. The loader passes over events that have a
            // master, so the copies need none.
            xMSCReleaseOperatorTree(&own[k]->tree);
        }
    }
    return 1;
}

int linkEvents()
{
    // Inputs by key, in instance and event order: an output takes the
    // first one of its key that no other output took.
    std::unordered_map<int32_t, std::deque<MSCEvent *>> inputs;
    for (MSCInstance *i = xMSCCurrentInstances; i; i = i->next)
        for (MSCEvent *e = i->firstEvent; e; e = e->next)
            if (e->kind == xMscEvIn)
                inputs[e->key].push_back(e);
    for (MSCInstance *i = xMSCCurrentInstances; i; i = i->next)
        for (MSCEvent *e = i->firstEvent; e; e = e->next) {
            if (e->kind == xMscEvPairedSet) {
                for (MSCEvent *later = e->next; later; later = later->next)
                    if (later->key == e->key) {
                        e->partner = later;
                        later->partner = e;
                        // The later event gives up its own record and shares the set's, while the
                        // presence list is copied so that each event has its own.
                        xReleaseSignal(&later->signal);
                        later->signal = e->signal;
                        xListFree(&later->presence);
                        later->presence = xListCopy(e->presence);
                        break;
                    }
            } else if (e->kind == xMscEvOut) {
                auto found = inputs.find(e->key);
                MSCEvent *input = nullptr;
                if (found != inputs.end() && !found->second.empty()) {
                    input = found->second.front();
                    // Removing the input keeps it from being paired twice. With two inputs and two
                    // outputs of key 7, the first output takes the first input and the second
                    // output the second.
                    found->second.pop_front();
                }
                if (input) {
                    e->partner = input;
                    input->partner = e;
                    // Both ends of a message then carry the same number.
                    if (input->signal && e->signal)
                        input->signal->mscVerifyNumber = e->signal->mscVerifyNumber;
                    e->partnerInstance = input->instance;
                } else {
                    // No input is left for this key, so partner stays null and just the instance
                    // is known. That is null too if no instance has the number.
                    e->partnerInstance = instanceNumbered(e->receiverNumber);
                }
            } else if (e->kind == xMscEvCreate) {
                MSCInstance *created = instanceNumbered(e->key);
                e->partnerInstance = created;
                if (created && created->creationSignal) {
                    e->signal = xCopySignal(created->creationSignal);
                    e->presence = created->creationPresence;
                    // The list has moved to the create event; clearing it here leaves it with one
                    // owner. The signal was copied, so the instance keeps its own.
                    created->creationPresence = nullptr;
                }
            }
        }
    return linkReferences();
}

struct ParseMode {
    int32_t acrossLines;
};

// Sets up the scanner and PId comparison for the conversion and returns what leave must restore.
// Once enter has run, xMSCParse has to return through leave, or comparison stays off and the
// scanner keeps reading across lines.
ParseMode enter()
{
    ParseMode saved = {xScanAcrossLines};
    if (xCurrentSystemState)
        xMSCResetInstanceCache(xCurrentSystemState);
    xDisablePIdCompare();
    xScanAcrossLines = 1;
    return saved;
}

int leave(const ParseMode &saved, int result, const char **message)
{
    xEnablePIdCompare();
    xScanAcrossLines = saved.acrossLines;
    // Points at the shared message text rather than a copy, so it is to be used before another
    // message is written.
    if (!result)
        *message = xMessageText;
    return result;
}

}  // namespace

void xMSCReleaseCurrentInstances()
{
    if (!xMSCCurrentInstances)
        return;
    // The list has no release routine of its own here, so a temporary diagram carries it into
    // xMSCReleaseDiagram. The global is cleared first, which makes a second call do nothing.
    auto *holder = static_cast<MSCDiagram *>(xAllocBlock(sizeof(MSCDiagram)));
    holder->instances = xMSCCurrentInstances;
    xMSCCurrentInstances = nullptr;
    xMSCReleaseDiagram(&holder);
}

int xMSCParse(const char **message)
{
    ParseMode saved = enter();
    MscTextInstance t = {};
    int ok = 1;
    for (int more = xMscTextWalk.firstInstance(&t); more && ok; more = xMscTextWalk.nextInstance(&t))
        ok = convertInstance(t);
    xReleaseMscTextInstance(&t);
    // Linking waits until all instances are converted, because an output or create may refer to an
    // instance further on in the text.
    if (!ok || !linkEvents())
        return leave(saved, 0, message);
    if (xDeferredWarningsPending()) {
        xPrintString("\n");
        xPrintDeferredWarnings();
        xFreeDeferredWarnings();
        xPrintString("\nUse commands 'define-test-value', 'define-parameter-test-value'\n");
        xPrintString("to define test values.\n");
    }
    return leave(saved, 1, message);
}
