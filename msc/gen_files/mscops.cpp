/*
 * Compares, walks and reverses syntax trees without knowing the single kinds: msc_KindFields gives
 * one letter per field, and the code follows 'n' by recursion and 'x', the list link, by a loop,
 * so a long list does not deepen the stack. Comparison and traversal keep their result or callback
 * in file globals, so a callback must not start another traversal. A traversal needs all marks 0
 * at the start: one pass raises them, the second visits the nodes and clears them.
 */
#include "msc/gen_files/mscops.h"

#include <cstring>

#include "msc/utils/names.h"

namespace {

bool gEqual;
void (*gVisit)(MscNode *);

bool isSyntax(const MscNode *n) { return n->kind >= kAnyMsc && n->kind <= kParamString; }

// Lists are followed by a loop over next, other node fields recursively.
void compare(MscNode *a, MscNode *b) {
    while (gEqual) {
        if (a == b) return;
        if (!a || !b || a->kind != b->kind) {
            gEqual = false;
            return;
        }
        // Nodes outside the syntax range count as equal once their kinds match.
        if (!isSyntax(a)) return;
        const char *d = msc_KindFields(a->kind);
        MscNode *na = nullptr, *nb = nullptr;
        for (int i = 0; d[i] && gEqual; ++i) {
            MscSlot &x = a->f(i), &y = b->f(i);
            switch (d[i]) {
            case 'x': na = x.node; nb = y.node; break;
            case 'm': if (x.name.norm != y.name.norm) gEqual = false; break;
            case 's':
                if (x.text != y.text && (!x.text || !y.text || strcmp(x.text, y.text) != 0)) gEqual = false;
                break;
            case 'i': case 'e': if (x.num != y.num) gEqual = false; break;
            case 'n': compare(x.node, y.node); break;
            default: break;
            }
        }
        if (d[0] != 'x') return;
        a = na;
        b = nb;
    }
}

void markAll(MscNode *n) {
    while (n) {
        if (n->mark < 2) ++n->mark; // saturates: a count would wrap
        // A second arrival stops here, so a shared subtree is descended once; the callback sees
        // mark 1 on a node reached once and 2 on a shared one.
        if (n->mark > 1 || !isSyntax(n)) return;
        const char *d = msc_KindFields(n->kind);
        MscNode *next = nullptr;
        for (int i = 0; d[i]; ++i) {
            if (d[i] == 'n') markAll(n->f(i).node);
            if (d[i] == 'x') next = n->f(i).node;
        }
        n = next;
    }
}

void visitAll(MscNode *n) {
    while (n && n->mark != 0) {
        gVisit(n);
        n->mark = 0;
        if (!isSyntax(n)) return;
        const char *d = msc_KindFields(n->kind);
        MscNode *next = nullptr;
        for (int i = 0; d[i]; ++i) {
            if (d[i] == 'n') visitAll(n->f(i).node);
            if (d[i] == 'x') next = n->f(i).node;
        }
        n = next;
    }
}

} // namespace

MscNode *msc_ReverseList(MscNode *first) {
    MscNode *prev = nullptr, *cur = first;
    while (cur && msc_IsElementKind(cur->kind)) {
        MscNode *next = cur->f(0).node;
        cur->f(0).node = prev;
        prev = cur;
        cur = next;
    }
    if (!prev) return first;
    // first is now the last element; for a, b, end the loop leaves b, a, and this links a to end.
    first->f(0).node = cur;
    return prev;
}

bool msc_IsEqual(MscNode *a, MscNode *b) {
    gEqual = true;
    compare(a, b);
    return gEqual;
}

void msc_Traverse(MscNode *tree, void (*visit)(MscNode *)) {
    gVisit = visit;
    markAll(tree);
    visitAll(tree);
}

void msc_RepairAttribute(int token, TokenAttribute *value) {
    if (token == TOK_NAME) value->name = msc_NoName;
    if (token == TOK_STRING || token == TOK_QUALIFIER || token == TOK_PARAM) value->text = nullptr;
}
