#include "tests/msc/unitsfix.h"

#include "msc/gen_files/mabldtab.h"
#include "msc/msclib.h"
#include "msc/utils/maerrors.h"
#include "tests/msc/mscfix.h"

namespace {

std::string gMessages;

int Record(int, int cls, const MscPosition *pos, const char *text) {
    if (!gMessages.empty()) gMessages += " | ";
    gMessages += std::to_string(pos ? pos->line : 0) + "," + std::to_string(pos ? pos->column : 0) + " " +
                 msc_ClassNames[cls] + " " + text;
    return 0;
}

} // namespace

const std::string kTwoHeads = "msc M;\na: instance;\nb: instance;\n";
const std::string kTwoEnds = "a: endinstance;\nb: endinstance;\nendmsc;\n";

void ExpectSemRows(const SemRow *rows, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const SemRow &r = rows[i];
        SCOPED_TRACE(r.file);
        Built got = BuildUnits(r.text, (std::string(r.file) + ".mpr").c_str());
        EXPECT_EQ(got.messages, r.messages);
        EXPECT_EQ(got.ok, std::string(r.messages).find("Error") == std::string::npos);
    }
}

Built BuildUnits(const std::string &text, const char *name) {
    Built b{false, "", nullptr, nullptr};
    bool parsed = false;
    MscNode *tree = ParseMsc(text, name, &parsed);
    if (!parsed || !tree) {
        b.messages = "parse failed";
        return b;
    }
    gMessages.clear();
    msc_SetMessageLimit(0);
    msc_ResetMessageCounts();
    xMscLibMessageSink = Record;
    b.ok = msc_BuildDocumentUnits(&b.doc, tree);
    xMscLibMessageSink = msc_DefaultMessageHandler;
    b.messages = gMessages;
    MscNode *units = b.doc->f(fMscDocumentUnit_units).node;
    if (msc_IsType(units, kMscUnit)) b.msc = units;
    return b;
}

std::vector<MscNode *> Axes(MscNode *mscUnit) {
    std::vector<MscNode *> out;
    if (!mscUnit) return out;
    for (MscNode *a = mscUnit->f(fMscAsEventsUnit_axes).node; msc_IsType(a, kInstanceAxis);
         a = a->f(fInstanceAxis_next).node)
        out.push_back(a);
    return out;
}

std::vector<MscNode *> Events(MscNode *axisOrList) {
    std::vector<MscNode *> out;
    MscNode *e = msc_IsType(axisOrList, kInstanceAxis) ? axisOrList->f(fInstanceAxis_events).node : axisOrList;
    for (; msc_IsType(e, kEventUnit); e = e->f(fEventUnit_next).node) out.push_back(e);
    return out;
}

std::string EventKinds(MscNode *axisOrList) {
    std::string s;
    for (MscNode *e : Events(axisOrList)) s += (s.empty() ? "" : " ") + std::string(msc_KindName(e->kind));
    return s;
}
