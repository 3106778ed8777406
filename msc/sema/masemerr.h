// Semantic error codes: one table row per code with its text, class and
// info class, and the report that turns a code into a text message.
#pragma once
#include "msc/utils/references.h"

enum {
    ERR_NONE = 7,
    ERR_MAX_CODE = 72
};

struct SemErrorRow {
    int code;
    const char *text;
    int cls;        // message class
    int infoClass;  // 0, 9 (a text) or 16 (a name as written)
};

// Rows for codes 7 .. 71, in code order.
extern const SemErrorRow *const msc_SemErrorTable;
extern const int msc_SemErrorCount;

// Counted: only the first call checks. A row out of place writes "Error
// code diverges at: <its text>" and ends the program with exit code 1.
void msc_CheckSemErrorTable();
// The check itself, over any table.
void msc_CheckSemErrorRows(const SemErrorRow *rows, int count);

// Reports code (8 .. 71; anything else aborts) at pos; info is the name,
// text or null that the row's info class asks for.
int msc_ReportSemError(int code, const MscPosition *pos, const void *info);
