// The shell and channel stress records of the fixed tubesheet report (ASME
// rules): membrane, bending and total stresses of the shell and, for
// configuration "a", of the channel, their comparison with the allowables,
// and the component break that closes the calculation pages.
#include <cmath>
#include <cstdint>
#include <string_view>

#include "data/tubesheet_report_records.h"
#include "output/page_emitter.h"
#include "reports/tubesheets_asme/fx_ts_asme.h"
#include "reports/shared/ts_record.h"

namespace pyrle::fx_ts_asme {

namespace {

// SA, the shell allowable of the last shell comparison; starts at 0 each run.
float g_shellAllowable = 0.0f;

// The governing load case of the governing-case pair, searched again on the
// values the pair holds now: the larger of the two arrays per case, the
// largest above 0 governs, the first one on ties. While nothing fills the
// pair the set-up's own governing case stands.
float searchedCase(const Context& c) {
    if (!TSFXWK.pairFilled) return c.governingCase;
    return static_cast<float>(pairGoverningCase(c));
}

// The limit the calculation held the member's total stress to: the limit of
// its elastic check (2/30 or 2/34: 3 S in load cases 1 to 3, kP S in cases 4
// to 7) while its factor f (2/95 or 2/96) is 1, and SPS (2/99 or 2/100) once an
// elastic-plastic pass changed f. A factor that is not a number takes SPS.
float allowable(float factor, float elastic, float plastic) { return factor == 1.0f ? elastic : plastic; }

void stress(TsRecord& r, float v) { r.valueWithUnit("E00A0200", v, "D00L48"); }

// B_RL0045: the axial membrane stress of the shell.
void shellMembrane(const Context& c) {
    const bool d = c.letter == 'd';
    TsRecord r(c.mode);
    r.text("W00L03", d ? "10 " : "11 ").text("W00L03", d ? "0  " : "1  ");
    r.value("F00L4200", R(c, 1, 9)).value("E00L2300", R(c, 2, 7)).value("E00L8800", R(c, 1, 28));
    r.value("E00L13000", V(c, 1)).value("E00L13000", V(c, 2));
    r.value("F00L4200", R(c, 3, 47)).value("F00L4200", R(c, 3, 53)).value("F00L4200", R(c, 3, 53));
    r.value("E00L13000", V(c, 2)).value("F00L4200", R(c, 1, 19));
    r.value("F00L4200", R(c, 3, 47)).value("F00L4200", R(c, 3, 53)).value("F00L4200", R(c, 3, 53));
    stress(r, R(c, 2, 27));
    r.emit("B_RL0045");
}

// The bending and total stress of one member, the same layout for the shell
// and the channel: its own words stand in pairs (shell first). The stored
// bending stress of each is the one of the printed formula, printed beside
// it, and the total |membrane| + |bending| takes it.
struct Member {
    float k, t, beta, delta, pressure;
    float bending, membrane, total;
};

void bendingAndTotal(const Context& c, TsRecord& r, const Member& m) {
    r.value("E00L0000", m.k).value("F00L4200", m.t).value("E00L4400", m.beta).value("E00L7700", m.delta);
    r.value("E00L13000", m.pressure).value("E00L8800", R(c, 1, 27)).value("E00L0000", R(c, 1, 48));
    r.value("F00L4200", R(c, 1, 9)).value("F00L4200", R(c, 1, 61)).value("F00L4200", R(c, 1, 61));
    r.value("E00L4400", m.beta).value("E00L2300", R(c, 2, 7));
    for (float v : {R(c, 1, 83), R(c, 1, 84), R(c, 1, 85), R(c, 1, 84), R(c, 2, 1)}) r.value("E00L8800", v);
    r.value("F00L4200", R(c, 1, 9));
    stress(r, m.bending);
    r.value("E00L0200", m.membrane).value("E00L0200", m.bending);
    stress(r, m.total);
}

// B_RL0046: the shell's bending and total stress.
void shellBending(const Context& c) {
    TsRecord r(c.mode);
    bendingAndTotal(c, r,
                    {R(c, 3, 10), R(c, 3, 53), R(c, 1, 35), R(c, 3, 27), V(c, 1), R(c, 2, 28), R(c, 2, 27), R(c, 2, 29)});
    r.emit("B_RL0046");
}

// B_RL0047: the channel's membrane stress, then its bending and total stress.
void channelStresses(const Context& c) {
    TsRecord r(c.mode);
    r.value("E00L13000", V(c, 2)).value("F00L4200", R(c, 1, 20)).value("F00L4200", R(c, 3, 48));
    r.value("F00L4200", R(c, 3, 54)).value("F00L4200", R(c, 3, 54));
    stress(r, R(c, 2, 31));
    bendingAndTotal(c, r,
                    {R(c, 3, 11), R(c, 3, 54), R(c, 1, 36), R(c, 3, 28), V(c, 2), R(c, 2, 32), R(c, 2, 31), R(c, 2, 33)});
    r.emit("B_RL0047");
}

// B_RL0048 (B_RL0049 past case 4): both members against their allowables,
// each the limit the calculation applied, as for the shell alone.
void bothMembersCheck(const Context& c, bool laterCase) {
    TsRecord r(c.mode);
    stress(r, R(c, 2, 29));
    stress(r, allowable(R(c, 2, 95), R(c, 2, 30), R(c, 2, 99)));
    stress(r, R(c, 2, 33));
    stress(r, allowable(R(c, 2, 96), R(c, 2, 34), R(c, 2, 100)));
    r.emit(laterCase ? "B_RL0049" : "B_RL0048");
}

// B_RL0050 (B_RL0051 past case 4): the shell alone against SA, with the
// check's verdict: the failure text beyond it, blank within, "-" when it
// cannot be made.
void shellCheck(const Context& c, bool laterCase) {
    g_shellAllowable = allowable(R(c, 2, 95), R(c, 2, 30), R(c, 2, 99));
    TsRecord r(c.mode);
    const float total = R(c, 2, 29);
    stress(r, total);
    stress(r, g_shellAllowable);
    if (!(g_shellAllowable > 0.0f) || std::isnan(total)) r.dash();
    else if (std::fabs(total) > g_shellAllowable) r.vocabulary("W00L79", Vocabulary::BVOS, 1, 56);
    else r.text("W00L01", " ");
    r.emit(laterCase ? "B_RL0051" : "B_RL0050");
}

}  // namespace

void shellChannelPages(Context& c) {
    heading();
    shellMembrane(c);
    if (c.letter != 'd') {
        shellBending(c);
        const bool laterCase = searchedCase(c) > 4.0f;
        if (c.letter == 'a') {
            channelStresses(c);
            bothMembersCheck(c, laterCase);
        } else {
            shellCheck(c, laterCase);
        }
    }
    OutputComponentBreak();
}

void resetShell() { g_shellAllowable = 0.0f; }

}  // namespace pyrle::fx_ts_asme
