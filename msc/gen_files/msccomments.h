// Special comments: "#KRVREF(...)" references and "#word" records read from
// comments, held until the parser takes them for the next statement.
#pragma once
#include "msc/gen_files/msctree.h"

// Value kinds of a record.
enum { SC_none = 0, SC_text = 1, SC_user = 2 };

struct SpecCommentRecord {
    int32_t word; // index in the parameter-name set, "#" included
    int type;
    char *text;   // SC_text
    MscNode *node; // SC_user: a special-comment node
};

struct SpecCommentList {
    int count;
    SpecCommentRecord *records;
};

// Word indexes of the four trace words.
extern int32_t msc_WordKrvMscTrace, msc_WordKrvNow, msc_WordKrvStatus, msc_WordKrvMscPar;

void msc_InitSpecCommentScanner();
// 1 and the pending reference; Take clears it, Peek keeps it.
int msc_TakeKrvRef(KrvRef *out);
int msc_PeekKrvRef(KrvRef *out);
// 1 and the records copied into node memory (the list is emptied); 0 when empty.
int msc_TakeSpecComments(SpecCommentList **out);
// Forgets the pending reference and the collected records.
void msc_ClearSpecComments();
