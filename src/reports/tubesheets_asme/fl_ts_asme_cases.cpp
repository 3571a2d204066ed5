// The floating tubesheet report (ASME rules) from its load-case tables on: the
// table of the load cases, the governing-variant and stress tables, material
// factors, metal temperature, flanged extension, the tube-to-tubesheet joint
// tables and check, and the untubed-band record that closes the report.
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include "data/floating_head_records.h"
#include "data/input.h"
#include "data/master.h"
#include "data/neighbour_records.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/tube_joint_records.h"
#include "data/tubesheet_work.h"
#include "data/words.h"
#include "output/page_heading.h"
#include "reports/tubesheets_asme/asme_blocks.h"
#include "reports/tubesheets_asme/fl_ts_asme.h"
#include "reports/shared/ts_record.h"

namespace pyrle::fl_ts_asme {

namespace {

constexpr float NoValue = std::numeric_limits<float>::quiet_NaN();

// Records "B_MB0092" counted over every call of the run: a page heading
// stands before every second one.
int factorCounter = 0;

// Word w of record r of the restored tubesheet results (set A).
float R(std::int64_t r, std::int64_t w) { return COMPRSLT.A(w, r); }

// The value index of the first pressure part, and the tubesheet sides, as the
// load-case rows count them.
constexpr int FirstPart = 1;
constexpr int FrontSide = 1, RearSide = 2;

// Value i of side s in load case c of the calculation's load-case row `row`
// (rtauhx::); "-" where the calculation keeps no such row or load case.
float T(int row, int i, int s, int c) { return asme_blocks::caseTable(row - 1, i, s, c); }

// TSASRES word 2273 to 2296 (pairs front/rear of the flanged extension).
float extensionWord(std::int64_t word) {
    if (word < 2273 || word > 2296) return NoValue;
    return TSASRES.pair((word - 2271) / 2, (word - 2271) % 2 + 1);
}

// W(s, c), the flange load of side s in load case c: the calculation takes
// its one bolt load W (record 2 word 45) in every case it worked (its
// thickness h above 0); "-" for a case it did not work.
float flangeLoad(int s, int c) { return T(rtauhx::Thickness, FirstPart, s, c) > 0.0f ? R(2, 45) : NoValue; }

// Word w (1 to 31) of the untubed-band record.
float band(std::int64_t w) {
    if (w < 1 || w > 31) return NoValue;
    return TSFXRS.untubedBand(w);
}

float joint(std::int64_t w) { return asme_blocks::jointWord(w); }

// A float word as a whole number inside [lo, hi]; 0 (no index) outside, NaN
// included.
int index(float v, int lo, int hi) {
    if (!(v >= static_cast<float>(lo) && v < static_cast<float>(hi) + 1.0f)) return 0;
    return static_cast<int>(v);
}

// The nearest whole number inside [lo, hi]; 0 outside.
int nearest(float v, int lo, int hi) {
    if (!(v >= static_cast<float>(lo) - 0.5f && v < static_cast<float>(hi) + 0.5f)) return 0;
    return static_cast<int>(std::lround(v));
}

std::string_view markOf(bool governing) { return governing ? "***" : "   "; }

// |stress| / limit; 0 where either is not a number or the limit is not above
// 0, so that such a case never governs.
float stressRatio(float stress, float limit) {
    if (std::isnan(stress) || !(limit > 0.0f)) return 0.0f;
    return std::fabs(stress) / limit;
}

// The page heading of a page sequence.
void heading() { B_PAGHDR(1, -2); }

struct Writer {
    const Context& cx;
    int t;         // side 1 front, 2 rear
    int N;         // columns 4 or 8
    int counter = 0;
    int variant = 1;       // value index of B_MB0003
    bool variantWritten = false;

    // A counted record: the second one since the last heading starts a page.
    // The joint tables raise the counter without a heading below 3, so a count
    // past 2 also starts one rather than letting the page run on.
    void counted() {
        if (++counter >= 2) {
            heading();
            counter = 0;
        }
    }

    bool front() const { return t == 1; }
    char letter() const { return cx.letter; }

    // Whether the calculation worked case c for value index `part` (its h
    // above 0). A case it did not work formed nothing: its column prints "-"
    // in every row, as its verdict does, never a 0 that reads like a limit.
    bool worked(int part, int c) const { return T(rtauhx::Thickness, part, t, c) > 0.0f; }
    // Value i of row r in column c of a table whose columns are the cases of
    // value index `part`.
    float cell(int r, int i, int c, int part = FirstPart) const {
        return worked(part, c) ? T(r, i, t, c) : NoValue;
    }

    // A load-case row over the N columns with value index i, of the cases of
    // value index `part` (0: i itself).
    void row(TsRecord& rec, std::string_view code, int r, int i = 1, int part = 0) {
        for (int c = 1; c <= N; ++c) rec.value(code, cell(r, i, c, part == 0 ? i : part));
    }
    void row4(TsRecord& rec, std::string_view code, int r, int i = 1) {
        for (int c = 1; c <= 4; ++c) rec.value(code, cell(r, i, c, i));
    }
    void marks(TsRecord& rec, int governing) {
        for (int c = 1; c <= N; ++c) rec.text("W00L03", markOf(c == governing));
    }

    // A verdict row over the N columns: "OK" or "FAIL" of the case's check
    // from the values its column prints, "-" where the case was not worked;
    // the row's marks past N stay blank.
    template <class Check>
    void verdicts(TsRecord& rec, int marks, int part, Check ok) {
        for (int c = 1; c <= N; ++c) rec.text("W00L04", !worked(part, c) ? "   -" : ok(c) ? "  OK" : "FAIL");
        for (int c = N + 1; c <= marks; ++c) rec.text("W00L01", " ");
    }
    // The tubes of case c, value index i: |sigma t| within sigma t,a, SI
    // within St, and a compressed tube within its Stb (a compression without
    // Stb fails).
    bool tubesHold(int i, int c) const {
        const float s1 = T(rtauhx::TubeStress, i, t, c), s2 = T(rtauhx::SecondTubeStress, i, t, c);
        const float tension = std::fmax(std::fabs(s1), std::fabs(s2));
        bool ok = !std::isnan(s1) && !std::isnan(s2) && tension <= T(rtauhx::TubeAllowable, i, t, c);
        ok = ok && T(rtauhx::TubeStressIntensity, i, t, c) <= T(rtauhx::TubeAllowableSt, i, t, c);
        const float least = std::fmin(s1, s2);
        if (least < 0.0f) {
            const float stb = T(rtauhx::BucklingAllowable, i, t, c);
            ok = ok && stb > 0.0f && std::fabs(least) <= stb;
        }
        return ok;
    }

    void caseTable();
    void variantTable();
    void stressTable();
    void materialFactors();
    void temperatureRecords();
    void flangeRecord();
    void jointTables();
    void jointCheck();
    void closingRecord();
};

void Writer::caseTable() {
    heading();
    counter = 0;
    TsRecord rec(cx.mode);
    rec.unit("D00L28").unit("D00L01");
    float scale = 1.0f;
    if (N == 8) {
        rec.text("W00L09", "W* x 10-3");
        scale = 0.001f;
    } else {
        rec.text("W00L01", " ");
    }
    // The largest required bending thickness governs, the first on ties.
    int g = 1;
    float largest = 0.0f;
    for (int c = 1; c <= N; ++c) {
        const float v = T(rtauhx::BendingThickness, FirstPart, t, c);
        if (v > largest) {
            largest = v;
            g = c;
        }
    }
    marks(rec, g);
    row(rec, "E00L0000", rtauhx::Mp);
    // In thousands with one decimal over eight columns, whole over four, so
    // that no load runs into the next column.
    for (int c = 1; c <= N; ++c) rec.value(N == 8 ? "F00L1100" : "E00L0000", scale * flangeLoad(t, c));
    // Fixed decimals: a row of one quantity reads with one point position,
    // a case of no load included.
    row(rec, "F00L3300", rtauhx::Q3);
    row(rec, "F00L3300", rtauhx::MomentFactor);
    row(rec, "F00L1200", rtauhx::TubePressure);
    row(rec, "F00L1200", rtauhx::ShellPressure);
    row(rec, "F00L1200", rtauhx::EffectivePressure);
    row(rec, "F00L0100", rtauhx::BendingStress);
    row(rec, "F00L0100", rtauhx::BendingAllowable);
    row(rec, "F00L4200", rtauhx::BendingThickness);
    // The rear plate is sheared as the front is, and its thickness takes the
    // shear's h too: both print the shear rows.
    row(rec, "F00L0100", rtauhx::ShearStress);
    row(rec, "F00L0100", rtauhx::ShearAllowable);
    row(rec, "F00L4200", rtauhx::ShearThickness);
    row(rec, "F00L4200", rtauhx::Thickness);
    // Each case: |sigma| within its allowable and |tau| within 0.8 S.
    verdicts(rec, N, FirstPart, [this](int c) {
        const auto within = [&](int stress, int limit) {
            const float l = T(limit, FirstPart, t, c);
            return l > 0.0f && std::fabs(T(stress, FirstPart, t, c)) <= l;
        };
        return within(rtauhx::BendingStress, rtauhx::BendingAllowable) &&
               within(rtauhx::ShearStress, rtauhx::ShearAllowable);
    });
    // A stress that cannot be compared is over its allowable.
    if (!(std::fabs(R(2, 10)) <= R(2, 8)))
        rec.vocabulary("W00L80", Vocabulary::BVOS, 1, 51);
    else
        rec.text("W00L01", " ");
    if (N == 8)
        rec.emit(front() ? "B_MB0116" : "B_MB0117");
    else
        rec.emit(front() ? "B_MB0002" : "B_MA0064");
}

void Writer::variantTable() {
    // The highest value index with a compressive tube stress beyond its
    // buckling limit, else the highest with a stress beyond its tension limit
    // or a stress intensity beyond St.
    int v = 0;
    for (int i = 1; i <= 4; ++i)
        for (int c = 1; c <= N; ++c) {
            const float s = T(rtauhx::TubeStress, i, t, c), limit = T(rtauhx::BucklingAllowable, i, t, c);
            if (s < 0.0f && limit > 0.0f && std::fabs(s) > limit) v = i;
        }
    if (v == 0)
        for (int i = 1; i <= 4; ++i)
            for (int c = 1; c <= N; ++c)
                if (std::fabs(T(rtauhx::TubeStress, i, t, c)) > T(rtauhx::TubeAllowable, i, t, c) ||
                    T(rtauhx::TubeStressIntensity, i, t, c) > T(rtauhx::TubeAllowableSt, i, t, c))
                    v = i;
    variant = v == 0 ? 1 : v;
    variantWritten = true;

    counter = 1;
    TsRecord rec(cx.mode);
    // The column heads of the cases shown; a table of four columns leaves
    // columns 5 to 8 blank, so that one page serves both column counts.
    std::string heads;
    for (int c = 1; c <= N; ++c) heads += std::string(7, ' ') + std::to_string(c);
    rec.text("W00L64", heads);
    const auto pad = [this](TsRecord& r) {
        for (int c = N + 1; c <= 8; ++c) r.text("W00L01", " ");
    };
    for (int k : {rtauhx::TubePressure, rtauhx::ShellPressure}) {
        row(rec, "E00L1200", k, variant);
        pad(rec);
    }
    // Each tube stress with the factor it is formed on (sigma t,1 on Ft,min,
    // sigma t,2 on Ft,max), and the terms of its checks, so that every value
    // of a column can be worked again from the column.
    for (int k : {rtauhx::Ft, rtauhx::FtMax}) {
        row(rec, "F00L4400", k, variant);
        pad(rec);
    }
    for (int k : {rtauhx::TubeStress, rtauhx::SecondTubeStress, rtauhx::TubeAllowable}) {
        row(rec, "E00L0200", k, variant);
        pad(rec);
    }
    // fs and Stb where a tube is compressed (the only cases they are formed).
    for (const auto& [k, code] : {std::pair{rtauhx::BucklingFactor, "F00L4400"}, {rtauhx::BucklingAllowable, "E00L0200"}}) {
        for (int c = 1; c <= N; ++c) {
            const float v = cell(k, variant, c, variant);
            rec.valueOrDash(code, v, v > 0.0f);
        }
        pad(rec);
    }
    for (int k : {rtauhx::TubeRadialStress, rtauhx::TubeHoopStress, rtauhx::TubeStressIntensity,
                  rtauhx::TubeAllowableSt}) {
        row(rec, "E00L0200", k, variant);
        pad(rec);
    }
    verdicts(rec, 8, variant, [this](int c) { return tubesHold(variant, c); });
    rec.emit("B_MB0003");
}

void Writer::stressTable() {
    counted();
    TsRecord rec(cx.mode);
    rec.text("W00L24", cx.titleText).text("W00L16", cx.figureText);
    // The governing case: the largest ratio of a stress the page prints to
    // its limit, the first on ties; case 1 while no ratio can be formed. A
    // case not worked prints no stress and never governs.
    const bool channelOnly = !front() && letter() == 'A';
    const int code = cx.configCode >= 1 && cx.configCode <= 4 ? cx.configCode : 1;
    int g = 1;
    float largest = 0.0f;
    for (int c = 1; c <= N; ++c) {
        if (!worked(FirstPart, c)) continue;
        float v = 0.0f;
        if (channelOnly) {
            v = stressRatio(T(rtauhx::ChannelStress, FirstPart, RearSide, c),
                            T(rtauhx::ChannelStressLimit, FirstPart, RearSide, c));
        } else {
            const float s1 = T(rtauhx::TubeStress, FirstPart, t, c), s2 = T(rtauhx::SecondTubeStress, FirstPart, t, c);
            const float tension = std::isnan(s1) || std::isnan(s2) ? NoValue : std::fmax(std::fabs(s1), std::fabs(s2));
            v = stressRatio(tension, T(rtauhx::TubeAllowable, FirstPart, t, c));
            v = std::fmax(v, stressRatio(T(rtauhx::TubeStressIntensity, FirstPart, t, c),
                                         T(rtauhx::TubeAllowableSt, FirstPart, t, c)));
            const float least = std::fmin(s1, s2);
            if (least < 0.0f) v = std::fmax(v, stressRatio(least, T(rtauhx::BucklingAllowable, FirstPart, t, c)));
            v = std::fmax(v, stressRatio(T(rtauhx::ShellStress, FirstPart, t, c), T(rtauhx::ShellStressLimit, FirstPart, t, c)));
            v = std::fmax(v, stressRatio(T(rtauhx::ChannelStress, code, t, c), T(rtauhx::ChannelStressLimit, code, t, c)));
        }
        if (v > largest) {
            largest = v;
            g = c;
        }
    }
    // One page serves both column counts: a table of four columns fills
    // columns 5 to 8 of each row with blanks, so later rows keep their places.
    const auto pad = [this](TsRecord& r) {
        for (int c = N + 1; c <= 8; ++c) r.text("W00L01", " ");
    };
    marks(rec, g);
    pad(rec);
    if (channelOnly) {
        row(rec, "E00L0200", rtauhx::ChannelStress);
        pad(rec);
        for (int c = 1; c <= N; ++c) {
            const float v = cell(rtauhx::ChannelStressLimit, FirstPart, c);
            if (c <= 3)
                rec.valueOrDash("E00L0200", v, T(rtauhx::ChannelPlasticFactor, FirstPart, RearSide, c) == 1.0f);
            else
                rec.value("E00L0200", v);
        }
        pad(rec);
        row4(rec, "E00L0200", rtauhx::ChannelStressLimit);
        row4(rec, "E00L3300", rtauhx::ChannelPlasticFactor);
        // Each case: sigma c within the 3 Sc its column prints.
        verdicts(rec, 8, FirstPart, [this](int c) {
            const float l = T(rtauhx::ChannelStressLimit, FirstPart, RearSide, c);
            return l > 0.0f && std::fabs(T(rtauhx::ChannelStress, FirstPart, RearSide, c)) <= l;
        });
        rec.emit("B_MA0067");
        return;
    }
    for (int k : {rtauhx::TubeStress, rtauhx::SecondTubeStress, rtauhx::TubeStressIntensity, rtauhx::TubeAllowableSt,
                  rtauhx::TubeAllowable}) {
        row(rec, "E00L0200", k);
        pad(rec);
    }
    for (int c = 1; c <= N; ++c) {
        const float limit = cell(rtauhx::BucklingAllowable, FirstPart, c);
        rec.valueOrDash("E00L0200", limit, limit > 0.0f);
    }
    pad(rec);
    for (int k : {rtauhx::ShellStress, rtauhx::ShellStressLimit}) {
        row(rec, "E00L0200", k);
        pad(rec);
    }
    row4(rec, "E00L3300", rtauhx::ShellPlasticFactor);
    // The channel's rows of the configuration's value index, in the columns
    // of the cases the table checks.
    for (int k : {rtauhx::ChannelStress, rtauhx::ChannelStressLimit}) {
        row(rec, "E00L0200", k, code, FirstPart);
        pad(rec);
    }
    row4(rec, "E00L3300", rtauhx::ChannelPlasticFactor);
    // Each case: its tubes, and the shell and channel within the limits the
    // table prints (a limit not formed is no check of that part).
    verdicts(rec, 8, FirstPart, [this, code](int c) {
        const auto within = [&](int stress, int limit, int i) {
            const float l = T(limit, i, t, c);
            return !(l > 0.0f) || std::fabs(T(stress, i, t, c)) <= l;
        };
        return tubesHold(FirstPart, c) && within(rtauhx::ShellStress, rtauhx::ShellStressLimit, FirstPart) &&
               within(rtauhx::ChannelStress, rtauhx::ChannelStressLimit, code);
    });
    rec.emit("B_MA0065");
}

void Writer::materialFactors() {
    if (R(4, 35) == 1.0f && R(4, 36) == 1.0f) return;
    if (++factorCounter == 2) {
        heading();
        factorCounter = 0;
    }
    TsRecord rec(cx.mode);
    rec.value("E00L1100", EXCHTP() == 1.0f ? 13.7f : 14.8f);
    rec.valueWithUnit("E00A1100", R(2, 36), "D00L48");
    rec.valueWithUnit("E00A1100", R(2, 35), "D00L48");
    rec.valueWithUnit("E00A1100", R(4, 32) > 0.0f ? R(4, 32) : R(4, 31), "D00L48");
    rec.valueWithUnit("E00A1100", R(4, 16), "D00L48");
    rec.valueWithUnitOrDash("E00A1100", R(4, 39), "D00L48", R(4, 39) > 0.0f);
    rec.valueWithUnit("E00A1100", R(4, 40), "D00L48");
    rec.valueWithUnitOrDash("E00A1100", R(4, 37), "D00L48", R(4, 37) > 0.0f);
    rec.valueWithUnit("E00A1100", R(4, 38), "D00L48");
    rec.value("E00L8800", R(4, 35)).value("E00L8800", std::fmin(1.0f, R(4, 35)));
    rec.value("E00L8800", R(4, 36)).value("E00L8800", std::fmin(1.0f, R(4, 36)));
    rec.valueWithUnit("E00A0000", R(4, 33), "D00L48").valueWithUnit("E00A0000", R(4, 34), "D00L48");
    rec.emit("B_MB0092");
}

void Writer::temperatureRecords() {
    if (!(TSWORK(19) > 0.0f && TSWORK(20) > 0.0f)) return;
    const bool square = TSWORK(28) > 2.0f;
    std::string_view hole, ligament;
    if (cx.richText) {
        hole = square ? "EQUATION00224" : "EQUATION00222";
        ligament = square ? "EQUATION00225" : "EQUATION00223";
    } else {
        hole = square ? "Pi*d*L" : "(Pi*d*L)/2";
        ligament = square ? "p**2-Pi/4*d**2" : "0.433*p**2-Pi/8*d**2";
    }
    counted();
    {
        TsRecord rec(cx.mode);
        rec.valueWithUnit("E00A1100", TSWORK(19), "D00L22").valueWithUnit("E00A1100", TSWORK(20), "D00L22");
        rec.valueWithUnit("E00A1100", TSWORK(22), "D00L19");
        rec.valueWithUnit("E00A8500", TSWORK(24), "D00L09");
        for (std::int64_t w : {51, 27, 26}) rec.valueWithUnit("E00A8200", TSWORK(w), "D00L01");
        rec.valueWithUnit("E00A1100", TSWORK(31), "D00L22");
        rec.text("W00L20", ligament).valueWithUnit("E00A3300", TSWORK(30), "D00L03");
        rec.text("W00L14", hole).valueWithUnit("E00A3300", TSWORK(29), "D00L03");
        // m, then F1: this report closes the page with F1 where the others print r.
        rec.value("E00L3300", TSWORK(32)).value("E00L3300", TSWORK(35));
        rec.emit("B_MA0001");
    }
    counted();
    const int n = cx.governingCase >= 1 && cx.governingCase <= 8 ? cx.governingCase : 1;
    TsRecord rec(cx.mode);
    for (std::int64_t first : {64, 77, 103, 90, 116, 51, 129, 142, 155})
        rec.valueWithUnit("E00A1100", TSWORK(first + n), "D00L11");
    rec.emit("B_MA0002");
}

void Writer::flangeRecord() {
    if (!(extensionWord(2290 + t) > 0.0f) || INPARR(in::TubesheetConstruction) == 1.0f) return;
    counted();
    TsRecord rec(cx.mode);
    const int s = t;
    rec.valueWithUnit("E00A8200", extensionWord(2272 + s), "D00L01");
    rec.valueWithUnit("E00A8200", extensionWord(2280 + s), "D00L01");
    rec.valueWithUnit("E00A0200", extensionWord(2284 + s), "D00L48");
    rec.valueWithUnit("E00A0200", extensionWord(2282 + s), "D00L48");
    rec.valueWithUnit("E00A1100", extensionWord(2294 + s), "D00L11");
    rec.valueWithUnit("E00A1100", extensionWord(2292 + s), "D00L11");
    rec.valueWithUnit("E00A0100", extensionWord(2276 + s), "D00L55");
    rec.valueWithUnit("E00A0100", extensionWord(2278 + s), "D00L55");
    for (int base : {2286, 2288, 2290}) rec.valueWithUnit("E00A8200", extensionWord(base + s), "D00L01");
    asme_blocks::extensionBuiltAgainst(rec, extensionWord(2290 + s), cx.tubesheet);
    rec.emit("B_MB0001");
}

void Writer::jointTables() {
    if (++counter >= 3) {
        heading();
        counter = 0;
    }
    // The joint index picks the joint kind whose loads the table shows; an
    // index or kind outside 1 to 10 has no loads.
    const float code = joint(ttjword::JointCode);
    int j = index(code, 1, 10);
    if (j == 0 && !(code >= 1.0f)) j = 1;  // below 1 (or none): the first joint
    const int k = j == 0 ? 0 : index(joint(625 + j), 1, 10);
    auto load = [k](int first, int c) { return k == 0 ? NoValue : joint(first + 10 * c + k); };

    TsRecord rec(cx.mode);
    // Joint type 10 would read the text the flange pages keep in that place
    // (the over-allowable note): it prints "-" rather than another's text.
    const int kindText = index(code, 1, 9);
    if (kindText > 0)
        rec.vocabulary("W00L40", Vocabulary::BVOS, 1, 14 + kindText);
    else
        rec.dash();
    rec.unit("D00L33");

    const int v = variantWritten && letter() == 'd' ? variant : 1;
    std::array<float, 8> X{};
    for (int c = 1; c <= N; ++c) X[static_cast<std::size_t>(c - 1)] = T(rtauhx::JointTestValue, v, FrontSide, c);
    // A load case without a test value (0, or none kept) has no joint loads.
    auto applies = [&X](int c) {
        const float x = X[static_cast<std::size_t>(c - 1)];
        return !std::isnan(x) && x != 0.0f;
    };
    float M = 0.0f;
    int m = 1;
    for (int c = 1; c <= N; ++c) {
        const float x = X[static_cast<std::size_t>(c - 1)];
        rec.valueOrDash("E00L0000", x, applies(c));
        if (x > M) {
            M = x;
            m = c;
        }
    }
    const bool worked = asme_blocks::jointWorkedOut();
    for (int first : {53, 183, 626, 756})
        for (int c = 1; c <= N; ++c) rec.valueOrDash("E00L0000", load(first, c), worked && applies(c));

    const int division = nearest(INPARR(in::AsmeDivision), 1, 49);
    if (division > 0)
        rec.vocabulary("W00L33", Vocabulary::BVOS, 1, 116 + division);
    else
        rec.dash();
    const int divflag = nearest(INPARR(in::DivisionFlag), 1, 41);
    if (divflag > 0)
        rec.vocabulary("W00L10", Vocabulary::BVOS, 1, 124 + divflag);
    else
        rec.dash();

    // A joint load the largest test value exceeds is marked (M is 0 when no
    // case has one); a load that cannot be compared with an existing test
    // value is marked as exceeded.
    auto jointMark = [&](float limit) -> std::string_view {
        if (CURCOD() == 3.0f) return "-";
        return M > limit || (M > 0.0f && std::isnan(limit)) ? "*" : " ";
    };
    for (int r = 1; r <= 10; ++r) {
        asme_blocks::jointKindPair(rec, joint(23 + r), joint(53 + 10 * m + r), jointMark);
        asme_blocks::jointKindPair(rec, joint(33 + r), joint(183 + 10 * m + r), jointMark);
    }
    rec.emit(N == 4 ? "B_MB0091" : "B_MB0016");
}

void Writer::jointCheck() {
    // Without a joint worked out its words hold zeros no calculation formed.
    const bool worked = asme_blocks::jointWorkedOut();
    const auto J = [worked](std::int64_t w) { return worked ? joint(w) : NoValue; };
    const int n = cx.governingCase >= 1 && cx.governingCase <= 8 ? cx.governingCase : 1;
    const float Tj = TSWORK(51 + n) != 0.0f ? TSWORK(51 + n) : TSWORK(9);
    const float ratioCode = MASTARR(comp::Tubes, col::TubeJointType);
    auto allowable = [&](TsRecord& rec) {
        rec.valueWithUnitOrDash("E00A0200", J(19), "D00L48", ratioCode >= 1.0f && ratioCode <= 3.0f);
    };
    auto note = [&](TsRecord& rec) {
        if (J(6) > 0.0f || ratioCode == 4.0f || ratioCode == 5.0f)
            rec.text("W00L01", " ");
        else
            rec.vocabulary("W00L65", Vocabulary::BVOD, 1, 34);
    };

    counted();
    TsRecord rec(cx.mode);
    rec.valueWithUnit("E00A4200", J(1), "D00L03");
    rec.valueWithUnit("E00A0100", J(2), "D00L34");
    rec.valueWithUnit("E00A0200", J(897), "D00L33");
    rec.valueWithUnit("E00A0200", J(10), "D00L48").valueWithUnit("E00A0200", J(9), "D00L48");
    rec.value("E00L3300", J(3));
    rec.valueWithUnit("E00A0200", J(18), "D00L48");
    for (std::int64_t w : {636, 5, 6, 898}) rec.value("E00L2200", J(w));
    rec.valueWithUnit("E00A8200", J(7), "D00L01");
    if (TTJCOM.method() == 3) {
        rec.valueWithUnit("E00A8200", J(625), "D00L01");
        rec.valueWithUnit("E00A3200", J(8), "D00L01");
        rec.valueWithUnit("E00A1100", Tj, "D00L11");
        rec.valueWithUnit("E00A0000", J(12), "D00L48").valueWithUnit("E00A0000", J(13), "D00L48");
        rec.value("E00L5500", J(14) * 1000000.0f).value("E00L5500", J(15) * 1000000.0f);
        rec.value("E00L3300", J(624));
        rec.unit("D00L01").unit("D00L01").unit("D00L11");
        for (std::int64_t w : {16, 17, 20}) rec.valueWithUnit("E00A0200", J(w), "D00L48");
        allowable(rec);
        note(rec);
        rec.emit("B_MB0121");
        return;
    }
    rec.valueWithUnit("E00A8200", J(905), "D00L01");
    rec.valueWithUnit("E00A3200", J(8), "D00L01").valueWithUnit("E00A3200", J(904), "D00L01");
    rec.valueWithUnit("E00A1100", Tj, "D00L11").valueWithUnit("E00A1100", J(908), "D00L11");
    rec.valueWithUnit("E00A0000", J(12), "D00L48").valueWithUnit("E00A0000", J(13), "D00L48");
    rec.value("E00L5500", J(14) * 1000000.0f).value("E00L5500", J(15) * 1000000.0f);
    rec.unit("D00L01").unit("D00L01").unit("D00L11");
    rec.valueWithUnit("E00A0200", J(903), "D00L48").valueWithUnit("E00A0200", J(16), "D00L48");
    rec.emit("B_MB0156");

    counted();
    TsRecord more(cx.mode);
    more.valueWithUnit("E00A0200", J(17), "D00L48").valueWithUnit("E00A0200", J(20), "D00L48");
    allowable(more);
    note(more);
    more.emit("B_MB0157");
}

void Writer::closingRecord() {
    const bool plateExceeds =
        band(21) > MASTARR(comp::RearTubesheetWork, ZDIMF) || band(20) > MASTARR(comp::FrontTubesheetWork, ZDIMF);
    if (!plateExceeds && MASTARR(comp::Baffles, ZTYP) != 5.0f) return;
    // The page prints the modulus field as 1.0; the stored modulus (R 1.5)
    // stays as the calculation left it.
    constexpr float printedModulus = 1.0f;
    const std::int64_t c = cx.tubesheet;
    counted();
    TsRecord rec(cx.mode);
    rec.valueWithUnit("E00A8200", band(10), "D00L01").valueWithUnit("E00A8200", band(9), "D00L01");
    rec.valueWithUnit("E00A1300", band(8), "D00L28");
    rec.valueWithUnit("E00A1300", band(c + 19), "D00L28");
    rec.value("E00L3300", band(13)).value("E00L3300", printedModulus);
    rec.value("E00L3300", band(11)).value("E00L3300", band(12));
    rec.valueWithUnit("E00A8200", band(c + 11), "D00L01").valueWithUnit("E00A8200", band(c - 7), "D00L01");
    rec.valueWithUnit("E00A0000", band(c + 13), "D00L55");
    rec.valueWithUnit("E00A8200", band(c + 15), "D00L01").valueWithUnit("E00A8200", band(c + 9), "D00L01");
    rec.emit("B_MB0054");
}

}  // namespace

void caseAndClosingRecords(const Context& context) {
    if (context.tubesheet != 11 && context.tubesheet != 12) return;
    Writer w{context, static_cast<int>(context.tubesheet - 10), context.columns == 4 ? 4 : 8};

    w.caseTable();
    // Each plate prints its tube stresses case by case, whatever its letter
    // and column count.
    w.variantTable();
    bool stress = false;
    if (w.front()) {
        stress = w.letter() != 'd';
    } else {
        stress = w.letter() != 'B' && w.letter() != 'C' && w.letter() != 'D';
    }
    if (stress) {
        w.stressTable();
        w.materialFactors();
    }
    w.temperatureRecords();
    w.flangeRecord();
    if (w.front()) {
        w.jointTables();
        w.jointCheck();
    }
    w.closingRecord();
}

}  // namespace pyrle::fl_ts_asme

namespace pyrle {

void ResetFloatingAsmeCasePages() { fl_ts_asme::factorCounter = 0; }
int& FloatingAsmeFactorCounter() { return fl_ts_asme::factorCounter; }

}  // namespace pyrle
