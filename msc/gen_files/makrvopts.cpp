/*
 * Walks an MSC tree and copies data from comment records, which hang on node positions, into the
 * nodes themselves. msc_ApplySpecComments settles the MSC's own version first and then traverses
 * the body. There applyToEvent picks out the records with known words, and applyOne fills the
 * matching field of the event. Time, status and timer parameters are written only where the field
 * still holds its empty variant, so values already in the tree win.
 */
#include "msc/gen_files/makrvopts.h"

#include "msc/gen_files/mscops.h"
#include "msc/gen_files/msccomments.h"
#include "msc/sema/maemptynode.h"
#include "msc/utils/internal.h"

int ANO_useSpecComments = 1;

namespace {

const char *const kModule = "gen_files/makrvspec";

void applyOne(MscNode *ev, MscNode *sc) {
    int k = ev->kind;
    if (sc->kind == kKrvNow && msc_IsType(ev->f(fMsgInput_time).node, kNoAbsTime)) {
        MscNode *t = msc_MakeNode(kAbsTime);
        for (int i = 0; i < 4; ++i) t->f(i).num = sc->f(i).num;
        ev->f(fMsgInput_time).node = t;
        return;
    }
    if (msc_IsType(ev, kMsgEvent) && msc_IsType(sc, kKrvStatus) &&
        msc_IsType(ev->f(fMsgInput_status).node, kNoSpecComment)) {
        ev->f(fMsgInput_status).node = sc;
        return;
    }
    if (msc_IsType(ev, kTimerEvent) && sc->kind == kKrvMscPar) {
        MscNode *timer = ev->f(fSet_timer).node;
        if (msc_IsType(timer, kTimerIdent) && msc_IsType(timer->f(fTimerIdent_second).node, kNoParamItem)) {
            timer->f(fTimerIdent_second).node = sc->f(fKrvMscPar_params).node;
            return;
        }
    }
    if ((k == kTimeout && sc->kind == kKrvStatusLost) || (k == kReset && sc->kind == kKrvStatusImplicitReset))
        ev->f(fReset_extra).num = 1;
}

void applyToEvent(MscNode *n) {
    if (!msc_IsType(n, kEvent)) return;
    MscPosition *p = msc_Pos(n);
    if (!p || !(p->flags & kPosHasSpecs) || !p->specs) return;
    for (int i = 0; i < p->specs->count; ++i) {
        const SpecCommentRecord &r = p->specs->records[i];
        // With ANO_useSpecComments at 1 only KRVNOW records are applied; 5 would add KRVMSCPAR.
        // Trace records map to 0, so on an event they pass through the asserts but are not
        // applied.
        int bit = r.word == msc_WordKrvNow ? 1 : r.word == msc_WordKrvStatus ? 2 : r.word == msc_WordKrvMscPar ? 4 : 0;
        if (!bit && r.word != msc_WordKrvMscTrace) continue;
        msc_Assert(r.type == SC_user, "cmt->type == SC_user", kModule);
        msc_Assert(msc_IsType(r.node, kSpecComment), "msc_IsType (tree, kSpecComment)", kModule);
        if (bit && (ANO_useSpecComments & bit)) applyOne(n, r.node);
    }
}

} // namespace

void msc_ApplySpecComments(MscNode *msc) {
    if (!msc_IsType(msc, kMscAsEvents) && !msc_IsType(msc, kMscAsExpr)) return;
    MscPosition *p = msc_Pos(msc);
    // A version already present is kept. Otherwise the loop runs through all records, so the last
    // of several trace records gives the version.
    if (!msc->f(fEventOrientedMsc_traceVersion).text && (p->flags & kPosHasSpecs) && p->specs) {
        for (int i = 0; i < p->specs->count; ++i) {
            const SpecCommentRecord &r = p->specs->records[i];
            if (r.word != msc_WordKrvMscTrace) continue;
            msc_Assert(r.type == SC_user, "cmt->type == SC_user", kModule);
            msc_Assert(msc_IsType(r.node, kKrvMscTrace), "msc_IsType (tree, kKrvMscTrace)", kModule);
            msc->f(fEventOrientedMsc_traceVersion).text = r.node->f(fKrvMscTrace_version).text;
        }
    }
    msc_Traverse(msc->f(fEventOrientedMsc_body).node, applyToEvent);
}
