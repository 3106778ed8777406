// The timer declaration table and the test suite parameters.
#include "testgen/timers.h"

#include <cctype>
#include <cstring>
#include <strings.h>

#include "kernel/lists.h"
#include "kernel/sortedlist.h"
#include "monitor/output.h"
#include "monitor/prompts.h"

namespace {

// Null until the first declaration and again after xClearTimerDcls, so each reader tests it first.
// The table owns its TimerDecl records.
SortedStringList *timerTable;
SortedStringList *suiteParameters;

void print(const std::string &text) { xPrintString(text.c_str()); }

// The lookup keeps an identifier that several timers use as their duration from being listed
// twice.
void addSuiteParameter(const char *name)
{
    if (!suiteParameters) suiteParameters = xSortedListNew();
    if (!xSortedListFind(suiteParameters, name)) xSortedListAdd(suiteParameters, name);
}

void freeDecl(void *data)
{
    auto *decl = static_cast<TimerDecl *>(data);
    xFreeText(decl->name);
    xFreeText(decl->duration);
    xFreeText(decl->unit);
    xFreeText(decl->comment);
    delete decl;
}

// Stores a copy and turns null into an empty string, because the writers print these fields
// without a null test. The old text is freed first, so text must not point into the cell itself.
void replace(char **cell, const char *text)
{
    xFreeText(*cell);
    *cell = xDupString(text ? text : "");
}

// The @ signs force a whole-name match: "m" fails although "ms" contains it. An empty unit becomes
// "@@" and fails too, and case matters.
bool isUnit(const char *unit) { return std::strstr("@ps@ns@us@ms@s@min@", ("@" + std::string(unit) + "@").c_str()); }

void durationWarning(const char *name)
{
    print(std::string("\nWarning: The duration of timer ") + name +
          " is neither an integer value\n         nor a valid test suite parameter identifier.\n"
          "         No default duration will be declared.\n");
}

}  // namespace

// Digits are tested first, so "20" gives 0, "T_max" gives 1, and "5ms" or "_x" gives 2. A result
// above 1 means there is no usable duration.
int xDurationClass(const char *d)
{
    if (!d || !*d) return 3;
    bool digits = true;
    for (const char *p = d; *p; p++)
        if (!std::isdigit(static_cast<unsigned char>(*p))) digits = false;
    if (digits) return 0;
    if (!std::isalpha(static_cast<unsigned char>(*d))) return 2;
    for (const char *p = d; *p; p++)
        if (!std::isalnum(static_cast<unsigned char>(*p)) && *p != '_') return 2;
    return 1;
}

// Splits only when a digit or a space stands before the unit: "5 MS" gives "5" and "ms", while
// "Tms" stays whole as the number with an empty unit.
void xSplitDuration(const char *text, std::string &number, std::string &unit)
{
    static const char *const units[] = {"min", "ps", "ns", "us", "ms", "s"};
    std::string t = text ? text : "";
    number = t;
    unit.clear();
    for (const char *u : units) {
        size_t n = std::strlen(u);
        // A text no longer than the unit is skipped, which also guarantees that the character
        // before the unit exists.
        if (t.size() <= n || strcasecmp(t.c_str() + t.size() - n, u) != 0) continue;
        unsigned char before = static_cast<unsigned char>(t[t.size() - n - 1]);
        if (!std::isdigit(before) && before != ' ') continue;
        unit = u;
        number = t.substr(0, t.size() - n);
        break;
    }
    while (!number.empty() && number.back() == ' ') number.pop_back();
}

void xSplitTimerText(const char *text, std::string &name, std::string &number, std::string &unit)
{
    std::string t = text ? text : "";
    size_t open = t.find('(');
    name = t.substr(0, open);
    std::string duration;
    if (open != std::string::npos) {
        size_t close = t.find(')', open);
        // In "T(5 ms)" the parentheses are at 1 and 6, so four characters are taken. Without a
        // closing one, the rest of the text is the duration.
        duration = t.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
    }
    xSplitDuration(duration.c_str(), number, unit);
}

// The record stays owned by the table, and the pointer is valid only until xClearTimerDcls.
TimerDecl *xFindTimerDecl(const char *name)
{
    SortedListItem *item = timerTable ? xSortedListFind(timerTable, name) : nullptr;
    return item ? static_cast<TimerDecl *>(xSortedListData(item)) : nullptr;
}

// Handles three cases in turn: an explicit declaration of a known timer, an implicit use of a
// known timer, and a new timer. The first explicit declaration wins; an implicit record is
// upgraded in place, so pointers to it stay valid.
void xDeclareTimer(const char *name, const char *duration, const char *unit, const char *comment,
                   int explicitFlag)
{
    if (!name || !*name || !unit) return;
    if (!duration) duration = "";
    int k = xDurationClass(duration);
    bool global = std::strcmp(name, "T_Global") == 0;
    TimerDecl *t = xFindTimerDecl(name);
    if (t && explicitFlag) {
        if (t->explicitFlag) {
            print(std::string("\nAn explicit declaration of timer ") + name +
                  " already exists.\nThe new declaration is ignored.\n");
        } else if (isUnit(unit)) {
            if (k == 2) durationWarning(name);
            // A duration of class 2 is stored as empty, after the warning, so the table holds only
            // digits, identifiers or nothing.
            replace(&t->duration, k == 2 ? "" : duration);
            replace(&t->unit, unit);
            replace(&t->comment, comment);
            t->explicitFlag = 1;
            if (k == 1) addSuiteParameter(duration);
        } else {
            print(std::string("\nError in the explicit declaration of timer ") + name +
                  ".\nThe declaration is ignored.\n");
        }
        return;
    }
    if (t) {
        // An empty unit on either side agrees with anything, and T_Global is exempt from the
        // comparison.
        if (*unit && *t->unit && std::strcmp(unit, t->unit) != 0 && !global) {
            print(std::string("\nWarning: The unit of implicitly declared timer ") + name +
                  " does not\n         match the unit of the " +
                  (t->explicitFlag ? "explicit" : "existing") + " declaration.\n");
            // Once two implicit uses disagree, the unit is emptied. After "ms" and then "s", a
            // later "us" passes without a warning.
            if (!t->explicitFlag) replace(&t->unit, "");
            return;
        }
        if (k == 1 && !global) addSuiteParameter(duration);
        // An identifier replaces an implicit number but not the reverse: "5" followed by "T_max"
        // ends as "T_max". Explicit durations are left alone.
        if (!t->explicitFlag && xDurationClass(t->duration) != 1 && k == 1) replace(&t->duration, duration);
        return;
    }
    if (k == 2) durationWarning(name);
    const char *storedUnit = unit;
    // A new timer with an unknown unit is still declared, only without the unit, whereas an
    // explicit declaration of a known timer is refused for it.
    if (*unit && !isUnit(unit)) {
        print(std::string("\nWarning: Invalid unit in declaration for timer ") + name + ".\n");
        storedUnit = "";
    }
    auto *decl = new TimerDecl{xDupString(name), xDupString(k == 2 ? "" : duration), xDupString(storedUnit),
                               xDupString(comment ? comment : ""), explicitFlag};
    if (!timerTable) timerTable = xSortedListNew();
    xSortedListAddData(timerTable, name, decl);
    if (k == 1) addSuiteParameter(duration);
}

// Null or empty text still declares the timer, with neither duration nor unit.
void xDeclareImplicitTimer(const char *name, const char *durationText)
{
    std::string number, unit;
    if (durationText && *durationText) xSplitDuration(durationText, number, unit);
    xDeclareTimer(name, number.c_str(), unit.c_str(), "", 0);
}

// The pointers are reset so that the next declaration builds new tables instead of using freed
// ones.
void xClearTimerDcls()
{
    if (timerTable) xSortedListFreeWithData(timerTable, freeDecl);
    timerTable = nullptr;
    if (suiteParameters) xSortedListFree(suiteParameters);
    suiteParameters = nullptr;
}

void xListTimerDcls()
{
    xPrintString("\n");
    for (SortedListItem *i = timerTable ? xSortedListFirst(timerTable) : nullptr; i; i = i->next) {
        auto *t = static_cast<TimerDecl *>(xSortedListData(i));
        print(std::string("(") + (t->explicitFlag ? "E" : "I") + ") " + t->name + ": " + t->duration + " " +
              t->unit + "\n");
    }
}

// The opening and closing lines are written even when no timer is declared.
void xWriteTimerDcls(FILE *file)
{
    fputs("$Begin_TimerDcls\n", file);
    for (SortedListItem *i = timerTable ? xSortedListFirst(timerTable) : nullptr; i; i = i->next) {
        auto *t = static_cast<TimerDecl *>(xSortedListData(i));
        fprintf(file, "$TimerDcl\n$TimerId %s\n", t->name);
        if (*t->duration)
            fprintf(file, "$Duration %s\n", t->duration);
        else
            fputs("$Duration\n", file);
        fprintf(file, "$Unit %s\n$Comment /* %s */\n$End_TimerDcl\n", t->unit, t->comment);
    }
    fputs("$Comment /*  */\n$End_TimerDcls\n", file);
}

void xWriteTestSuiteParameters(FILE *file)
{
    for (SortedListItem *i = suiteParameters ? xSortedListFirst(suiteParameters) : nullptr; i; i = i->next)
        fprintf(file, "$TS_ParDcl\n$TS_ParId %s\n$TS_ParType INTEGER\n$PICS_PIXITref\n$Comment /* */\n"
                      "$End_TS_ParDcl\n",
                xSortedListKey(i));
}

// Compares text, not value, so "05" differs from "5". Units are not looked at, and an undeclared
// timer or an empty duration counts as no difference.
int xTimerDurationDiffers(const char *name, const char *duration)
{
    if (!name || std::strcmp(name, "T_Global") == 0 || !duration || !*duration) return 0;
    TimerDecl *t = xFindTimerDecl(name);
    return t && std::strcmp(t->duration, duration) != 0;
}

namespace {

bool isIdentifier(const char *text) { return xDurationClass(text) == 1; }

}  // namespace

void xCmdDefineTimerDeclaration()
{
    char *name = xReadNameParameter("Timer name : ", "(identifier) : ", "Invalid timer name.\n", 0);
    if (!name) return;
    // The name must start with a letter and go on with letters, digits or underscores, the same
    // rule as for identifier durations.
    if (!isIdentifier(name)) {
        xPrintString("Invalid timer name.\n");
        xFreeText(name);
        return;
    }
    char *duration = xReadNameParameter("Duration : ", "(integer or identifier) : ", "Invalid duration.\n", 0);
    std::string d = duration ? duration : "";
    xFreeText(duration);
    // The buffer is already freed here; the pointer only tells a given duration from none, and the
    // text is read from the copy. An invalid duration is dropped and the command goes on without
    // one.
    if (duration && xDurationClass(d.c_str()) > 1) {
        xPrintString("Invalid duration.\n");
        d.clear();
    }
    static const char *const units[] = {"ps", "ns", "us", "ms", "s", "min", nullptr};
    int unit = xSelectOneFromList("Unit : ", units, 1);
    if (unit < 0) {
        xPrintString("Invalid unit.\n");
    } else {
        // The index comes from the same array that was offered, so 3 yields "ms". The final 1
        // marks the declaration as explicit.
        xDeclareTimer(name, d.c_str(), units[unit], "", 1);
    }
    xFreeText(name);
}
