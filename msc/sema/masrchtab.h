// Searches over the lists of the units model. Each compares normalised
// names only, walks to the list's empty end, and gives the first fitting
// element in *found when found is not null.
#pragma once
#include "msc/gen_files/msctree.h"

bool msc_SearchInstanceAxis(MscNode *list, NamePair name, MscNode **found);
bool msc_SearchMscUnit(MscNode *list, NamePair name, MscNode **found);
bool msc_SearchGateUnit(MscNode *list, NamePair name, MscNode **found);
bool msc_SearchName(MscNode *list, NamePair name, MscNode **found);
// MSC references and inline expressions by their name or label.
bool msc_SearchSharedNode(MscNode *list, NamePair name, MscNode **found);
// Orderable event units chained through their label link.
bool msc_SearchLabelledEvent(MscNode *list, NamePair label, MscNode **found);
bool msc_SearchHmscNodeRef(MscNode *list, NamePair label, MscNode **found);
bool msc_SearchTimerNode(MscNode *list, NamePair name, NamePair instanceName, MscNode *instance,
                         MscNode **found);

typedef bool (*MscNameSearch)(MscNode *list, NamePair name, MscNode **found);
// Runs the search; when nothing is found, reports code at pos with the name.
bool msc_SearchOrReport(MscNameSearch search, MscNode *list, NamePair name, int code,
                        const MscPosition *pos, MscNode **found);

// Every name of each list occurs in the other; order and repetition aside.
bool msc_IsEqualNameList(MscNode *a, MscNode *b);

// The elements of kind item chained through slot link, reversed and ended
// by a new end node of kind end; the labelled events reversed by their
// label link, inline axes by their next-branch link, and an event unit
// appended at a list's end. Each gives the new head.
MscNode *msc_ReverseChain(MscNode *list, int item, int link, int end);
MscNode *msc_ReverseLabelledEvents(MscNode *list);
MscNode *msc_ReverseInlineAxes(MscNode *list);
MscNode *msc_AppendEventUnit(MscNode *list, MscNode *unit);

// Follows the chain from list through slot link to the first element of
// kind and puts element in its place (element takes over that element's
// link); with no such element, element goes at the end, before the
// chain's empty end. Gives the new head.
MscNode *msc_ReplaceInList(MscNode *list, int kind, int link, MscNode *element);
