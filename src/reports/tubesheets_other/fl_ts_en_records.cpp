// The closing records of the EN floating-tubesheet report: the table of the
// three loading cases, the tube stresses of the front tubesheet, the shell and
// channel stresses at the tubesheet, the tubesheet metal temperature and the
// tubesheet extended as a flange.
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/result_store_records.h"
#include "data/run.h"
#include "data/tubesheet_report_records.h"
#include "data/tubesheet_work.h"
#include "reports/tubesheets_other/fl_ts_en.h"
#include "reports/shared/ts_record.h"

namespace pyrle::fl_ts_en {

namespace {

float at(std::int64_t r, std::int64_t w) { return COMPRSLT.A(w, r); }

// Row r at (k, p, j) for the loading cases 1 to 3; "-" where the combination
// or the position is not one the calculation has.
void cases(TsRecord& r, const char* code, int rowNumber, int k, int p, bool magnitude = false) {
    for (int j = 1; j <= 3; ++j) {
        const float v = row(rowNumber, k, p, j);
        r.value(code, magnitude ? std::fabs(v) : v);
    }
}

void dashes(TsRecord& r, int n) {
    for (int i = 0; i < n; ++i) r.dash();
}

// A row of verdicts over the loading cases 1 to 3, each from the values its
// column prints: "-" where neither was formed.
template <typename Stress, typename Allowable>
void verdicts(TsRecord& r, Stress stress, Allowable allowable) {
    for (int j = 1; j <= 3; ++j) {
        const float s = stress(j), a = allowable(j);
        if (std::isnan(s) && std::isnan(a)) r.dash();
        else r.verdict(s, a);
    }
}

void bendingNote(TsRecord& r) {
    if (std::fabs(at(2, 10)) <= at(2, 8)) r.text("W00L01", " ");
    else r.vocabulary("W00L80", Vocabulary::BVOS, 1, 51);
}

// One field list for both plates: the rear plate's shear is checked as the
// front's, so its rows print too.
void loadCaseTable(std::string_view mode, Setup& s) {
    const bool own = at(4, 17) > 0.0f || std::isnan(at(4, 17));
    for (int j = 1; j <= 3; ++j) {
        const bool marked = own ? at(3, 86 + j) > 0.0f : at(2, 59) == static_cast<float>(j);
        s.marks[static_cast<std::size_t>(j - 1)] = marked ? "***" : "   ";
    }
    const int k = s.k0, p = s.position;
    TsRecord r(mode);
    r.unit("D00L28").unit("D00L01");
    for (const std::string& m : s.marks) r.text("W00L03", m);
    cases(r, "E00L4400", 14, k, p);
    cases(r, "E00L1200", 2, k, p);
    cases(r, "E00L1200", 1, k, p);
    cases(r, "E00L1200", 12, k, p);
    cases(r, "E00L0100", 16, k, p, true);
    cases(r, "E00L0100", 17, k, p, true);
    verdicts(r, [&](int j) { return row(16, k, p, j); }, [&](int j) { return std::fabs(row(17, k, p, j)); });
    cases(r, "E00L8200", 46, k, p);
    cases(r, "E00L0100", 18, k, p, true);
    cases(r, "E00L0100", 19, k, p, true);
    verdicts(r, [&](int j) { return row(18, k, p, j); }, [&](int j) { return std::fabs(row(19, k, p, j)); });
    cases(r, "E00L8200", 47, k, p);
    cases(r, "E00L8200", 48, k, p);
    bendingNote(r);
    r.emit("B_EN0069");
}

// The largest combination for which some loading case has its tube stress
// (row `value`, by magnitude) above the allowable of row 23 at position p; k0
// when none.
int tubeCombination(int value, int p, int k0) {
    for (int k = 4; k >= 1; --k)
        for (int j = 1; j <= 3; ++j)
            if (!(row(23, k, p, j) >= std::fabs(row(value, k, p, j)))) return k;
    return k0;
}

// The tube stresses of the loading cases at the plate's own end of the tubes.
void tubeStresses(std::string_view mode, const Setup& s) {
    const int p = s.position;
    const int ko = tubeCombination(22, p, s.k0), ki = tubeCombination(65, p, s.k0), k0 = s.k0;
    TsRecord r(mode);
    cases(r, "E00L0200", 22, ko, p, true);
    cases(r, "E00L0200", 65, ki, p, true);
    cases(r, "E00L0200", 23, k0, p);
    // The joint holds both tube stresses printed above to the allowable.
    verdicts(
        r,
        [&](int j) {
            const float o = row(22, ko, p, j), i = row(65, ki, p, j);
            return std::isnan(o) || std::isnan(i) ? std::nanf("") : std::fmax(std::fabs(o), std::fabs(i));
        },
        [&](int j) { return row(23, k0, p, j); });
    // Compressive stresses only; the inner tubes' by their own combination.
    for (auto [value, k] : {std::pair{22, ko}, {65, ki}})
        for (int j = 1; j <= 3; ++j) {
            const float v = row(value, k, p, j);
            r.valueOrDash("E00L0200", std::fabs(v), v < 0.0f);
        }
    cases(r, "E00L0200", 61, k0, p);
    // Buckling holds the compressed tubes only: a case whose printed tube
    // stresses are both in tension is not checked.
    for (int j = 1; j <= 3; ++j) {
        const float o = row(22, ko, p, j), i = row(65, ki, p, j), bk = row(61, k0, p, j);
        if (std::isnan(o) || std::isnan(i)) {
            if (std::isnan(bk)) r.dash();
            else r.verdict(std::nanf(""), bk);
        } else if (o >= 0.0f && i >= 0.0f) r.text("W00L11", "not checked");
        else r.verdict(-std::fmin(o, i), bk);
    }
    cases(r, "E00L0200", 62, k0, p);
    cases(r, "E00L0200", 63, k0, p);
    cases(r, "E00L0200", 64, k0, p, true);
    cases(r, "E00L0200", 66, k0, p);
    verdicts(r, [&](int j) { return row(64, k0, p, j); }, [&](int j) { return row(66, k0, p, j); });
    r.emit("B_EN0070");
}

bool anyAbove0(int rowNumber, int k, int p) {
    for (int j = 1; j <= 3; ++j)
        if (row(rowNumber, k, p, j) > 0.0f) return true;
    return false;
}

void shellAndChannel(std::string_view mode, const Setup& s, int& counter) {
    const int p = s.position;
    if (anyAbove0(27, s.gs, p)) {
        countRecord(counter);
        TsRecord r(mode);
        for (int j = 1; j <= 3; ++j)
            for (int rowNumber : {27, 28, 32, 33}) r.value("E00L0200", row(rowNumber, s.gs, p, j));
        r.emit("B_EN0071");
    }
    if (anyAbove0(29, s.gc, p)) {
        countRecord(counter);
        TsRecord r(mode);
        for (int rowNumber : {29, 30, 31, 34}) cases(r, "E00L0200", rowNumber, s.gc, p);
        r.emit("B_EN0072");
    }
}

// Rear configuration A: the channel's total stress and its allowable, in the
// channel record's field list with "-" for the membrane and bending rows.
void rearChannelTotals(std::string_view mode, const Setup& s, int& counter) {
    countRecord(counter);
    TsRecord r(mode);
    dashes(r, 6);
    cases(r, "E00L0200", 31, s.k0, s.position);
    cases(r, "E00L0200", 34, s.k0, s.position);
    r.emit("B_EN0072");
}

void metalTemperature(std::string_view mode, bool richText) {
    using namespace tsworkword;
    if (!(TSWORK(ShellFilm) > 0.0f && TSWORK(TubeFilm) > 0.0f)) return;
    const bool square = TSWORK(Pattern) > 2.0f;
    const char* ligament = square ? (richText ? "EQUATION00386" : "p**2-Pi/4*d**2")
                                  : (richText ? "EQUATION00384" : "0.433*p**2-Pi/8*d**2");
    const char* bore = square ? (richText ? "EQUATION00385" : "Pi*d*L") : (richText ? "EQUATION00383" : "(Pi*d*L)/2");
    {
        TsRecord r(mode);
        r.valueWithUnit("E00A1100", TSWORK(ShellFilm), "D00L22")
            .valueWithUnit("E00A1100", TSWORK(TubeFilm), "D00L22")
            .valueWithUnit("E00A1100", TSWORK(Conductivity), "D00L19")
            .valueWithUnit("E00A8400", TSWORK(ThicknessLength), "D00L09")
            // The page's first length after the thickness is one this report has not.
            .dash()
            .valueWithUnit("E00A8200", TSWORK(Pitch), "D00L01")
            .valueWithUnit("E00A8200", TSWORK(InsideDiameter), "D00L01")
            .valueWithUnit("E00A1100", TSWORK(Conductance), "D00L22")
            .text("W00L20", ligament)
            .valueWithUnit("E00A3300", TSWORK(MetalArea), "D00L03")
            .text("W00L14", bore)
            .valueWithUnit("E00A3300", TSWORK(HoleSurface), "D00L03")
            .value("E00L3300", TSWORK(M))
            .value("E00L3300", TSWORK(R));
        r.emit("B_MA0001");
    }
    TsRecord r(mode);
    for (int w : {ShellFluid, TubeFluid, T1, T2, MaxT1T2, MeanMetal, T3, T4, MaxT3T4})
        r.valueWithUnit("E00A1100", TSWORK(w), "D00L11");
    r.emit("B_MA0002");
}

void flangedExtension(std::string_view mode, int p) {
    if (!(TSSIDEV.pair(29, p) > 0.0f)) return;
    emitExtensionForces(mode, p);
    emitExtensionMoment(mode, p, 10 + p);
}

}  // namespace

void closingRecords(std::string_view mode, Setup& s, int& counter) {
    countRecord(counter);
    loadCaseTable(mode, s);
    bool shellChecks = true;
    if (s.position != 0) tubeStresses(mode, s);
    if (s.front) {
        shellChecks = s.letter != 'd';
    } else if (s.letter == 'B' || s.letter == 'C' || s.letter == 'D') {
        shellChecks = false;
    } else if (s.letter == 'A') {
        rearChannelTotals(mode, s, counter);
    }
    if (shellChecks) shellAndChannel(mode, s, counter);
    metalTemperature(mode, RUNFLG.RTFFLAG >= 1);
    flangedExtension(mode, s.position);
}

}  // namespace pyrle::fl_ts_en
