// Trace special comments applied to events.
#include <gtest/gtest.h>

#include "msc/gen_files/makrvopts.h"
#include "msc/gen_files/mscops.h"
#include "tests/msc/mscfix.h"

namespace {

// Takes the first MSC of the document.
MscNode *Msc(MscNode *doc) { return doc->f(fMscDocument_mscs).node; }

// The first event of statement i of the MSC.
MscNode *Event(MscNode *msc, int i) {
    // Slot 0 links each statement to the next. Instance declarations count as statements too, so
    // in the trace file the first message output is number 2.
    MscNode *s = msc->f(fEventOrientedMsc_body).node;
    while (i-- > 0) s = s->f(0).node;
    return s->f(fEventDef_events).node;
}

// Gives "-" for an event without an absolute time. The message input's time slot is also used to
// read the timeout, so these kinds must keep it in the same place.
std::string Time(MscNode *ev) {
    MscNode *t = ev->f(fMsgInput_time).node;
    if (t->kind != kAbsTime) return "-";
    return std::to_string(t->f(0).num) + "," + std::to_string(t->f(1).num) + "," + std::to_string(t->f(2).num) +
           "," + std::to_string(t->f(3).num);
}

// ok may be null when the caller does not need the parse result.
MscNode *Trace(bool *ok) { return ParseMsc(ReadFile(CorpusDir() + "ok/trace.mpr"), "trace.mpr", ok); }

TEST(MscTrace, MaskSeven) {
    bool ok = false;
    std::string err = CaptureStderr([&] {
        MscNode *doc = Trace(&ok);
        MscNode *msc = Msc(doc);
        // A global mask that msc_ApplySpecComments reads, so it must be set before the call. It
        // stays at 7 for the second tree below. The value 1 alone sets times but no status or
        // timer parameters.
        ANO_useSpecComments = 7;
        msc_ApplySpecComments(msc);
        EXPECT_STREQ(msc->f(fEventOrientedMsc_traceVersion).text, "2.0");
        // 3.25 is stored without rounding: whole part 3, two decimals, their value 25 and the
        // divisor 100. A time without decimals, such as 7, becomes 7,0,0,1.
        EXPECT_EQ(Time(Event(msc, 3)), "3,2,25,100");
        EXPECT_EQ(Event(msc, 4)->f(fMsgOutput_status).node->kind, kKrvStatusLost);
        EXPECT_STREQ(Event(msc, 5)->f(fSet_timer).node->f(fTimerIdent_second).node->f(fParamString_text).text,
                     "1, 2");
        // The reset and the timeout are both read through the reset's slots. Their status comments
        // set the extra flag and leave the status slot empty.
        for (int i : {6, 7}) {
            EXPECT_EQ(Event(msc, i)->f(fReset_extra).num, 1) << i;
            EXPECT_EQ(Event(msc, i)->f(fReset_status).node->kind, kNoSpecComment) << i;
        }
        // This event carries #KRVNOW(7) and #KRVNOW(8), and the first one counts.
        EXPECT_EQ(Time(Event(msc, 7)), "7,0,0,1");
        std::string printed = PrintMsc(doc);
        EXPECT_EQ(printed,
                  "msc AlarmClockTrace; /* #KRVMSCTRACE(2.0) */ env_0: instance; Buttons_1: instance Buttons; /* "
                  "#KRVSTATUS(DYNAMIC) */ env_0: out hourButton, 1 to Buttons_1; Buttons_1: in hourButton, 1 from "
                  "env_0 /* time = 3.25 */; /* #KRVNOW(3.25) */ Buttons_1: out increaseHour, 2 to Control_1 /* "
                  "Status=LOST */; /* #KRVREF(SDL,alarm(Buttons),17(3,4)) #KRVSTATUS(LOST) */ Buttons_1: set t, 3 "
                  "(5) : (1, 2); /* #KRVREF(SDL,alarm(Buttons),17(3,4)) #KRVMSCPAR(1, 2) */ Buttons_1: reset t, 3; "
                  "/* #KRVREF(SDL,alarm(Buttons),17(3,4)) #KRVSTATUS(IMPLICIT_RESET) */ Buttons_1: timeout t, 4 /* "
                  "time = 7 */; /* #KRVREF(SDL,alarm(Buttons),17(3,4)) #KRVSTATUS(LOST) #KRVNOW(7) #KRVNOW(8) */ "
                  "endmsc; ");
        bool ok2 = false;
        // The printed text still contains the special comments, so parsing it and applying them
        // once more must rebuild the same tree.
        MscNode *again = ParseMsc(printed, "p.mpr", &ok2);
        EXPECT_TRUE(ok2);
        msc_ApplySpecComments(Msc(again));
        EXPECT_TRUE(msc_IsEqual(doc, again));
    });
    EXPECT_TRUE(ok);
    // Neither parsing nor applying the comments may write a message to stderr.
    EXPECT_EQ(err, "");
}

TEST(MscTrace, MaskOneSetsOnlyTimes) {
    CaptureStderr([] {
        MscNode *msc = Msc(Trace(nullptr));
        // Set explicitly because the other test leaves its own value in the global.
        ANO_useSpecComments = 1;
        msc_ApplySpecComments(msc);
        EXPECT_EQ(Time(Event(msc, 3)), "3,2,25,100");
        EXPECT_EQ(Time(Event(msc, 7)), "7,0,0,1");
        // The comments for status and timer parameters are present in the file, but with this mask
        // they leave no trace in the events.
        EXPECT_EQ(Event(msc, 4)->f(fMsgOutput_status).node->kind, kNoSpecComment);
        EXPECT_EQ(Event(msc, 5)->f(fSet_timer).node->f(fTimerIdent_second).node->kind, kNoParamItem);
        EXPECT_EQ(Event(msc, 7)->f(fReset_extra).num, 0);
    });
}

} // namespace
