// Instance and event texts of an MSC read through the monitor's scanner and
// name lookup, so that MSC names follow the monitor's rules.
#include <cstdio>
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

#include "kernel/predefined.h"
#include "kernel/reader.h"
#include "kernel/signal.h"
#include "kernel/sorts.h"
#include "monitor/output.h"
#include "monitor/resolve.h"
#include "mscinput/mscparse.h"
#include "mscinput/mscparse_internal.h"

namespace {

// The parse text: grown to the needed length plus 100 when too small.
std::vector<char> gText(10000);

const char *fileName() { return xMSCParseFile ? xMSCParseFile : ""; }

// The text passes through "%s" so that a percent sign in an MSC name is not taken as a conversion,
// and whatever exceeds xMessageTextSize is cut. The constant 0 lets a failing function return the
// result of this call directly.
int format(const std::string &text)
{
    std::snprintf(xMessageText, xMessageTextSize, "%s", text.c_str());
    return 0;
}

std::string refText(int32_t line)
{
    std::string ref = "#KRVREF(MSC," + std::string(fileName());
    if (line != 0)
        ref += "," + std::to_string(line);
    return ref + ")\n";
}

int scan(std::string &text)
{
    char buffer[xTokenTextSize];
    int code = xScanToken(buffer, sizeof buffer);
    text = buffer;
    return code;
}

// "env" followed by a digit or "_", or "environment".
bool namesEnvironment(const std::string &name)
{
    if (strcasecmp(name.c_str(), "environment") == 0)
        return true;
    // Case is ignored: "env_1" and "ENV2" pass, "env" alone and "envelope" do not.
    if (name.size() < 4 || strncasecmp(name.c_str(), "env", 3) != 0)
        return false;
    char c = name[3];
    return (c >= '0' && c <= '9') || c == '_';
}

// 0 means that the token cannot start a qualifier step. The words for system, block and process
// accept the type node as well.
uint32_t qualifierMask(int code)
{
    switch (code) {
    case xxSystem: return xKindBit(xSystemEC) | xKindBit(xSystemTypeEC);
    case xxBlock: return xKindBit(xBlockEC) | xKindBit(xBlockTypeEC);
    case xxProcess: return xKindBit(xProcessEC) | xKindBit(xProcessTypeEC);
    case xxProcedure: return xKindBit(xProcedureEC);
    case xxOperator: return xKindBit(xOperatorEC);
    case xxSubstructure: return xKindBit(xBlocksubstEC);
    default: return 0;
    }
}

// "<<" read: the qualifier up to ">>" narrows the scope. 0 when it does not.
int readQualifier(IdNode **scope)
{
    // "<<Block b1/Process p1>>" moves the scope to b1 and then looks p1 up from there. After a
    // failure the scope may already have moved, so the caller must give the name up. An empty
    // "<<>>" fails because ">>" has no mask.
    std::string text;
    for (;;) {
        uint32_t mask = qualifierMask(scan(text));
        if (!mask)
            return 0;
        int code = scan(text);
        if (code == xxType)
            code = scan(text);
        if (!xIsWordToken(code))
            return 0;
        IdNode *found = xFindByName(text.c_str(), *scope, mask);
        if (!found)
            return 0;
        *scope = found;
        code = scan(text);
        if (code == xxGtGt)
            return 1;
        if (code != xxSlash)
            return 0;
    }
}

// A unique node of the mask named text in the scope's subtree, or null.
IdNode *unique(const std::string &text, IdNode *scope, uint32_t mask, int *ambiguous)
{
    IdNode *node = nullptr;
    int state = xNameNotFound;
    // *ambiguous is set here but not cleared, so an ambiguity met in one search is still known
    // after the next one fails.
    xFindName(text.c_str(), scope, mask, &node, &state);
    if (state == xNameAmbiguous)
        *ambiguous = 1;
    return state == xNameFound ? node : nullptr;
}

constexpr uint32_t kUnitMask = xKindBit(xProcessEC) | xKindBit(xBlockEC) | xKindBit(xSystemEC);

// The kind text after a name that did not resolve: ":" first if present.
IdNode *resolveKind(IdNode *scope, int *ambiguous)
{
    // "process P1" accepts only a process named P1, while a bare "P1" may be a process, a block or
    // the system.
    std::string text;
    int code = scan(text);
    if (code == xxColon)
        code = scan(text);
    switch (code) {
    case xxSystem: return xSystemNode;
    case xxEnv: return xEnvProcessNode;
    case xxBlock:
    case xxProcess: {
        uint32_t mask = code == xxBlock ? xKindBit(xBlockEC) : xKindBit(xProcessEC);
        code = scan(text);
        return xIsWordToken(code) ? unique(text, scope, mask, ambiguous) : nullptr;
    }
    case xxService: return nullptr;
    default:
        return xIsWordToken(code) ? unique(text, scope, kUnitMask, ambiguous) : nullptr;
    }
}

// The parameter's own type comes first, then that of its sort node; null when it has neither,
// which readOne treats as a failed value.
void *typeOfParam(xVarIdNode *param)
{
    return param->typeInfo ? param->typeInfo
                           : param->typeNode ? static_cast<xSortIdNode *>(param->typeNode)->typeInfo : nullptr;
}

// State carried through xForEachSignalParam from one readOne call to the next. Once stopped (the
// list is closed) or failed is set, the remaining calls read nothing.
struct ParamReader {
    SignalRecord *record;
    PtrList *presence;
    int byName;
    int number;
    int stopped;
    int failed;
};

// The mark itself, 1 or 2, is stored in the pointer slot, so the list elements must not be
// dereferenced or freed.
void presence(ParamReader *r, intptr_t given)
{
    xListAppend(r->presence, reinterpret_cast<void *>(given));
}

// Reads the place of one parameter and the separator behind it. "(5, , 7)" gives the marks 1, 2,
// 1; "(5)" for three parameters gives the single mark 1, as the places after the closing
// parenthesis get no mark.
void readOne(xVarIdNode *param, void *context)
{
    auto *r = static_cast<ParamReader *>(context);
    r->number++;
    if (r->stopped || r->failed)
        return;
    std::string text;
    int code = scan(text);
    // The end of the text counts as the closing parenthesis, so "(5" reads like "(5)".
    if (code == xxRPar || code == xxEoF) {
        r->stopped = 1;
        return;
    }
    if (code == xxComma) {
        presence(r, 2);
        return;
    }
    // The token already belongs to the value, so it goes back for the value reader to see it
    // whole.
    xUnscanToken(code, text.c_str());
    auto *type = static_cast<SortTypeInfo *>(typeOfParam(param));
    char prompt[512];
    if (r->byName)
        std::snprintf(prompt, sizeof prompt, " Parameter %s (%s) : ", param->name, type ? type->name : "");
    else
        std::snprintf(prompt, sizeof prompt, " Parameter %d (%s) : ", r->number, type ? type->name : "");
    // The value is written straight into the signal record at the parameter's offset, so a failure
    // further on leaves the earlier values in the record.
    void *value = reinterpret_cast<char *>(r->record) + param->offset;
    if (!type || xReadValueElement(type, prompt, value) != xElementRead) {
        if (r->byName)
            std::snprintf(prompt, sizeof prompt, "Error in parameter %s\n", param->name);
        else
            std::snprintf(prompt, sizeof prompt, "Error in parameter %d\n", r->number);
        xPrintString(prompt);
        r->failed = 1;
        return;
    }
    presence(r, 1);
    // The comma has to be consumed here; otherwise the next call would take it for an omitted
    // place.
    code = scan(text);
    if (code == xxRPar || code == xxEoF)
        r->stopped = 1;
    else if (code != xxComma)
        r->failed = 1;
}

}  // namespace

int xMSCFailAt(const char *message, int32_t line) { return format(std::string(message) + refText(line)); }

// message and second must not be null, while a null text is shown as "".
int xMSCFailText(const char *message, const char *second, const char *text, int32_t line)
{
    return format(std::string(message) + second + "\nText: \"" + (text ? text : "") + "\"\n" + refText(line));
}

int xMSCFailTexts(const char *message, const char *second, const char *text1, const char *text2, int32_t line)
{
    return format(std::string(message) + second + "\nText: \"" + (text1 ? text1 : "") + "\", \"" +
                  (text2 ? text2 : "") + "\"\n" + refText(line));
}

void xMSCBeginText(const char *first, const char *second, xScanInput *saved)
{
    // The space keeps the last word of the name and the first word of the kind from running
    // together.
    std::string text = std::string(first ? first : "") + " " + (second ? second : "");
    // A text of 12000 characters needs 12001 bytes and grows the buffer to 12100. This has to
    // happen before the switch, since growing may move the data. The one buffer serves every call,
    // so a second begin before the end overwrites the first text.
    if (gText.size() < text.size() + 1)
        gText.resize(text.size() + 100);
    std::memcpy(gText.data(), text.c_str(), text.size() + 1);
    xScanSwitchInput(gText.data(), saved);
}

void xMSCEndText(const xScanInput *saved) { xScanRestoreInput(saved); }

// Tries, in this order, a unit of that name, a channel, the environment by its name, and last the
// kind text. Each path out has to pass xMSCEndText, or the monitor would go on reading the parse
// text.
IdNode *xMSCResolveInstance(const char *name, const char *kind, int *ambiguous)
{
    *ambiguous = 0;
    xScanInput saved;
    xMSCBeginText(name, kind, &saved);
    IdNode *scope = &SymbolTableRoot, *entity = nullptr;
    std::string text;
    int code = scan(text);
    int qualified = 0;
    if (code == xxLtLt) {
        if (!readQualifier(&scope)) {
            xMSCEndText(&saved);
            return nullptr;
        }
        qualified = 1;
        code = scan(text);
    }
    // These tokens open the kind text, so they are not looked up as instance names.
    bool kindWord = code == xxSystem || code == xxEnv || code == xxBlock || code == xxProcess ||
                    code == xxService || code == xxColon;
    if (xIsWordToken(code) && !kindWord) {
        entity = unique(text, scope, kUnitMask, ambiguous);
        if (!entity) {
            // Without a qualifier the channel is searched from the system, or from the root while
            // there is no system.
            IdNode *channelScope = qualified ? scope : xSystemNode ? xSystemNode : &SymbolTableRoot;
            IdNode *channel = xFindByNameInScope(text.c_str(), channelScope, xChannelMask);
            if (channel) {
                auto *c = static_cast<xChannelIdNode *>(channel);
                // A channel that leads to the environment is replaced by its reverse direction
                // when it has one.
                entity = c->toId && c->toId[0] == xEnvProcessNode && c->reverse ? c->reverse : channel;
            }
        }
        // Checked after the searches, so that a process really named "env_1" wins over the
        // environment.
        if (!entity && namesEnvironment(text))
            entity = xEnvProcessNode;
    }
    if (!entity) {
        // A token that was not tried as a name goes back for resolveKind; a name that was tried
        // stays consumed, so "Foo process P1" continues with "process P1".
        if (!xIsWordToken(code) || kindWord)
            xUnscanToken(code, text.c_str());
        entity = resolveKind(scope, ambiguous);
    }
    xMSCEndText(&saved);
    // An ambiguous name does not matter once a later step has found the entity.
    if (entity)
        *ambiguous = 0;
    return entity;
}

IdNode *xMSCFindSignal(const char *name, IdNode *entity)
{
    // The environment and a null entity look from the system, a channel from its parent.
    IdNode *scope = entity;
    if (!scope || scope == xEnvProcessNode)
        scope = xSystemNode;
    else if (scope->kind == xChannelEC)
        scope = scope->parent;
    return xFindByNameInScope(name, scope, xKindBit(xSignalEC) | xKindBit(xRPCSignalEC));
}

// record->signalNode must be set, as it decides which parameters are read and in which order. An
// empty text succeeds without any marks.
int xMSCReadParams(SignalRecord *record, PtrList *presence, int byName)
{
    std::string text;
    int code = scan(text);
    if (code == xxEoF)
        return 1;
    if (code != xxLPar)
        return 0;
    ParamReader r = {record, presence, byName, 0, 0, 0};
    xForEachSignalParam(record->signalNode, readOne, &r);
    if (r.failed)
        return 0;
    // For two parameters, "(1, 2, 3)" gets here with the comma after 2 consumed, reads 3 and
    // fails.
    if (!r.stopped) {
        // Every parameter was given: only the closing parenthesis may follow.
        code = scan(text);
        if (code != xxRPar && code != xxEoF)
            return 0;
    }
    return 1;
}
