// The EN external-pressure page of a component (B_EXTPOE) and the block of
// the ring-stiffened shell or kettle cylinder (B_RPEXTP). Both only print
// what the external-pressure and ring calculations stored.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>

#include "data/input.h"
#include "data/outrec.h"
#include "data/result_store_records.h"
#include "data/shell_records.h"
#include "data/voctxt.h"
#include "data/words.h"
#include "output/page_heading.h"
#include "reports/summaries/external_pages.h"
#include "reports/summaries/summaries.h"
#include "reports/summaries/thickness_support.h"
#include "reports/shared/verdict.h"
#include "services/engineering.h"

namespace pyrle {

namespace {

using thickness::PageRecord;

constexpr int Voc80 = 1;
constexpr int Voc40 = 2;
constexpr std::int64_t CollapseWarning = 47;
constexpr std::int64_t RingLabel = 33;

// Page headings of the ring block: a heading every second record, counted
// across calls within a run.
std::int64_t g_ringRecords = 0;

float r1(int w) { return COMPRSLT.A(w, 1); }
float r2(int w) { return COMPRSLT.A(w, 2); }
float r3(int w) { return COMPRSLT.A(w, 3); }
float r4(int w) { return COMPRSLT.A(w, 4); }
float ep(int w) { return EPRRES.w(w); }

std::string firstFour(std::string_view text) { return std::string(text.substr(0, 4)); }

bool isDo(std::string_view mode) {
    while (!mode.empty() && mode.back() == ' ') mode.remove_suffix(1);
    return mode == "DO";
}

// The geometry kind the page knows (0 to 7), -1 for any other stored value.
int geometryKind(float t) {
    for (int k = 0; k <= 7; ++k)
        if (t == static_cast<float>(k)) return k;
    return -1;
}

// Lengths print like the thicknesses beside them: no "0.0" next to "0.3335".
void lengths(PageRecord& r, std::initializer_list<float> values) {
    for (float v : values) r.value("E00A4200", v, "D00L01");
}

// The collapse check's row ends with its verdict, Pe against Pr/S as printed.
PageRecord& collapseVerdict(PageRecord& r) { return r.text("W00L04", verdict::atMost(r4(4), r4(23))); }

// Pressure above the allowable, or a pair that cannot be compared: the check
// is not met and the page says so.
void verdict(PageRecord& r) {
    if (!(r4(4) <= r4(23))) r.text("W00L70", firstFour(VOCTXT.BVOS.text(Voc80, CollapseWarning)));
    else r.text("W00L01", " ");
}

void firstRecord(std::string_view mode, int t) {
    if (t == 0 || t == 6) {
        PageRecord r(mode, t == 0 ? "B_EN0014" : "B_EN0126");
        r.value("E00A2400", r4(4), "D00L48").value("E00A1100", r4(1), "D00L11").value("E00A2200", r3(100), "D00L48");
        lengths(r, {r4(10), r4(7), r1(62)});
        r.value("E00A0000", r4(17), "D00L48").value("E00L2200", r4(11));
        if (t == 0) lengths(r, {r4(8), r4(12), r4(5), r4(13), r4(6), r4(14)});
        else lengths(r, {r4(8), r4(12), r4(5), r4(27), r4(26), r4(6), r4(14)});
        r.value("E00A2200", r4(15), "D00L48").value("E00A2200", r4(16), "D00L48");
        r.emit();
        return;
    }
    if (t == 5) {
        PageRecord r(mode, "B_EN0053");
        r.value("E00A2400", r4(4), "D00L48").value("E00A1100", r4(1), "D00L11").value("E00A2200", r3(100), "D00L48");
        lengths(r, {r4(13)});
        r.value("E00A0000", r4(17), "D00L48").value("E00L2200", r4(11));
        lengths(r, {r4(6), r4(14)});
        r.value("E00A2200", r4(15), "D00L48").value("E00A2200", r4(16), "D00L48");
        r.emit();
        return;
    }
    PageRecord r(mode, "B_EN0016");
    r.value("E00A2400", r4(4), "D00L48").value("E00A1100", r4(1), "D00L11").value("E00A2200", r3(100), "D00L48");
    lengths(r, {r4(7), r1(48)});
    r.value("E00A0000", r4(17), "D00L48").value("E00L2200", r4(11));
    lengths(r, {r4(8), r4(12), r4(5), r4(13), r4(6), r4(14)});
    r.value("E00A2200", r4(15), "D00L48").value("E00A2200", r4(16), "D00L48");
    r.emit();
}

void secondRecord(std::string_view mode, int t) {
    if (t == 0 || t == 6) {
        PageRecord r(mode, "B_EN0015");
        r.value("E00L0000", r4(24)).value("E00L4400", r4(25)).value("E00L7700", r4(18));
        r.value("E00L4400", r4(19)).value("E00L4400", r4(20)).value("E00L4400", r4(21)).value("E00L2200", r4(2));
        r.value("E00A2400", r4(22), "D00L48").value("E00A2400", r4(4), "D00L48").value("E00A2400", r4(23), "D00L48");
        collapseVerdict(r);
        verdict(r);
        r.emit();
        return;
    }
    PageRecord r(mode, "B_EN0017");
    r.value("E00L4400", r4(20)).value("E00L4400", r4(21)).value("E00L2200", r4(2));
    r.value("E00A2400", r4(22), "D00L48").value("E00A2400", r4(4), "D00L48").value("E00A2400", r4(23), "D00L48");
    collapseVerdict(r);
    verdict(r);
    r.emit();
}

// ---- The ring block ----

// Where the ring calculation keeps each single value of the block. The lobe
// tables (words 3 to 107) are read by their own word numbers.
namespace ring {
constexpr int Pressure = 108;
constexpr int Temperature = 109;
constexpr int Material = 110;
constexpr int Modulus = 111;
constexpr int Poisson = 112;
constexpr int ShellLength = 113;
constexpr int ShellThickness = 114;
constexpr int RingArea = 115;
constexpr int MinimumThickness = 116;
constexpr int MeanRadius = 117;
constexpr int Width = 118;
constexpr int Height = 119;
constexpr int Spacing = 120;
constexpr int SpacingCopy = 121;  // the same spacing, its second copy
constexpr int FrontHeadLength = 123;
constexpr int OwnInertia = 138;
constexpr int CentroidRadius = 140;
constexpr int OuterRadius = 141;
constexpr int PositionSign = 142;  // 8-byte integer
constexpr int PressureFactor = 144;
constexpr int SafetyFactor = 145;
constexpr int YieldStrength = 146;
constexpr int CreepStrength = 147;
constexpr int MaterialCode = 148;  // 8-byte integer
constexpr int DesignStrength = 150;
}  // namespace ring

void countRecord() {
    if (++g_ringRecords == 2) {
        B_PAGHDR(1, -2);
        g_ringRecords = 0;
    }
}

// Five values of a per-lobe quantity, n = 2 to 6, from its first word.
// A row of the lobe tables: one quantity with the same decimals in every
// column.
void lobeRow(PageRecord& r, int first, const char* code = "F00L4400") {
    for (int k = 0; k < 5; ++k) r.value(code, ep(first + k));
}

// Pressures and stresses of the lobe tables: hundredths of a psi are more than
// the quantity needs, and four decimals run a six-figure psi value into its
// neighbour; N/mm2 keep four.
constexpr const char* LobeStress = "F00L2400";

// "OK" for a flag of exactly 0, else "FAIL"; true when any failed.
bool verdicts(PageRecord& r, int first) {
    bool failed = false;
    for (int k = 0; k < 5; ++k) {
        const bool pass = ep(first + k) == 0.0f;
        failed = failed || !pass;
        r.text("W00L04", pass ? "OK" : "FAIL");
    }
    return failed;
}

}  // namespace

std::string ExponentFormText(float value, std::size_t width) {
    if (!std::isfinite(value)) return "-";
    char field[21];
    std::snprintf(field, sizeof field, "%.6E", static_cast<double>(value));
    const std::string_view written(field);
    const std::size_t point = written.find('.');
    const std::size_t exponent = written.find('E');
    if (point == std::string_view::npos || exponent == std::string_view::npos) return "-";
    std::string text(written.substr(0, point + 2));
    text.append(written.substr(exponent));
    if (text.size() > width) text.resize(width);
    return text;
}

void B_RPEXTP(std::string_view mode, std::int64_t, std::int64_t&) {
    if (!mode.empty() && mode.front() == 'D') B_PAGHDR(1, -2);
    const std::string unit = INPARR(in::UnitSystemAsked) == 1.0f ? "in4" : "mm4";
    const std::string material = thickness::materialName(ep(ring::Material));

    countRecord();
    {
        PageRecord r(mode, "B_EN0128");
        r.text("W01L40", firstFour(VOCTXT.BVOS.text(Voc40, RingLabel)));
        r.value("E00L8200", r2(24)).text("W00L60", material);
        r.value("E00A2400", ep(ring::Pressure), "D00L28").value("E00A1100", ep(ring::Temperature), "D00L11");
        r.value("E00A0000", ep(ring::Modulus), "D00L48").value("E00L4400", ep(ring::Poisson));
        r.value("E00A4200", ep(ring::ShellLength), "D00L01").value("E00A8200", ep(ring::RingArea), "D00L03");
        lengths(r, {ep(ring::MeanRadius), ep(ring::Width), ep(ring::Height)});
        lengths(r, {ep(ring::MinimumThickness), ep(ring::Spacing)});
        r.value("E00A8200", ep(ring::OwnInertia)).text("W00L03", unit);
        lengths(r, {ep(ring::CentroidRadius)});
        r.text("W00L12", "Outer Radius");
        lengths(r, {ep(ring::OuterRadius)});
        r.value("E00L4400", ep(ring::PressureFactor)).value("E00L4400", ep(ring::SafetyFactor));
        lengths(r, {ep(ring::Height), ep(ring::Spacing), ep(ring::ShellLength), ep(ring::SpacingCopy),
                    ep(ring::FrontHeadLength)});
        r.emit();
    }

    countRecord();
    {
        PageRecord r(mode, "B_EN0129");
        r.value("I00L", static_cast<float>(EPRRES.integer(ring::PositionSign))).text("W00L10", "(8.5.3-29)");
        r.emit();
    }

    countRecord();
    {
        PageRecord r(mode, "B_EN0130");
        for (int first : {8, 13, 18, 23, 28}) lobeRow(r, first);
        r.unit("D00L01");
        lobeRow(r, 38);
        for (int k = 0; k < 5; ++k) r.text("W00L10", ExponentFormText(ep(3 + k), 9));
        r.unit("D00L03");
        lobeRow(r, 43);
        r.unit("D00L01");
        lobeRow(r, 48);
        r.text("W00L03", unit);
        for (int k = 0; k < 5; ++k) r.value("E00L4400", B_RNDUP(ep(53 + k), 1.0f, 1.0f));
        r.unit("D00L28");
        lobeRow(r, 58, LobeStress);
        // The least Pn each lobe must reach: the external pressure times the
        // two factors printed with the ring data.
        const double required = double(ep(ring::SafetyFactor)) * ep(ring::PressureFactor) * ep(ring::Pressure);
        r.value("E00A2400", static_cast<float>(required), "D00A28").text("W00L01", ")");
        const bool failed = verdicts(r, 98);
        // Le's rule holds for ea/R from 0.001095 to 0.0346 (8.5.3); outside it
        // the lobes were worked with the ring alone, which the page says.
        const float ea = ep(ring::ShellThickness), R = ep(ring::MeanRadius);
        const double ratio = R > 0.0f ? static_cast<double>(ea) / R : 0.0;
        const bool outside = R > 0.0f && !(ratio >= 0.001095 && ratio <= 0.0346);
        if (failed || outside) r.text("W00L60", failed ? "Warning --- External Pressure Case Check not satisfied" : "");
        if (outside) {
            char reason[61];
            std::snprintf(reason, sizeof reason, "Le = 0, ring alone: ea/R %.5f outside 0.001095 to 0.0346", ratio);
            r.text("W00L60", reason);
        }
        r.emit();
    }

    countRecord();
    {
        PageRecord r(mode, "B_EN0131");
        // The label names the rule the ring calculation took: the yield
        // strength when it is above 0, else the creep strength over 1.3.
        const bool yieldBased = ep(ring::YieldStrength) > 0.0f;
        if (yieldBased) r.value("E00A1200", ep(ring::YieldStrength), "D00L28").text("W00L01", "-");
        else r.text("W00L01", "-").value("E00A1200", ep(ring::CreepStrength), "D00L28");
        const char* label = !yieldBased ? "Rp10/1.3"
                            : EPRRES.integer(ring::MaterialCode) == 3 ? "Rp02TS/1.25"
                                                                      : "Rp02TS";
        r.text("W00L15", label);
        lengths(r, {ep(ring::Height)});
        r.emit();
    }

    countRecord();
    {
        PageRecord r(mode, "B_EN0132");
        r.unit("D00L03");
        lobeRow(r, 63);
        // gamma's label is per metre in SI, where the run's lengths are in mm.
        r.unit("D00L08");
        const float perLabel = INPARR(in::UnitSystemAsked) == 1.0f ? 1.0f : 1000.0f;
        for (int k = 0; k < 5; ++k) r.value("F00L4400", ep(68 + k) * perLabel);
        for (int k = 0; k < 5; ++k) r.text("W00L09", ExponentFormText(ep(73 + k), 9));
        r.unit("D00L28");
        lobeRow(r, 83, LobeStress);
        r.unit("D00L01");
        lobeRow(r, 88);
        r.unit("D00L28");
        lobeRow(r, 93, LobeStress);
        r.value("E00A1200", ep(ring::DesignStrength), "D00A28").text("W00L01", ")");
        if (verdicts(r, 103)) r.text("W00L60", "Warning --- Maximum Stress Check not satisfied");
        r.emit();
    }
}

void B_EXTPOE(std::string_view mode, std::int64_t component, std::int64_t pageNumber, std::int64_t& pageAux) {
    if (isDo(mode) && pageNumber % 2 != 0) B_PAGHDR(1, -2);
    const int t = geometryKind(r1(15));
    if (t < 0 || t == 1) return;
    if (t != 4) {
        firstRecord(mode, t);
        secondRecord(mode, t);
    }
    const char reply = OUTREC.reply.c[0];
    if ((component == 1 || component == 127) && r2(24) > 0.0f && reply != '3' && reply != '7') {
        ++pageNumber;
        B_RPEXTP(mode, pageNumber, pageAux);
        --pageNumber;
    }
}

void ResetExternalPressurePages() { g_ringRecords = 0; }

}  // namespace pyrle
