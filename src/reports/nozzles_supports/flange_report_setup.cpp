// The set-up of the flange calculation report: clause and formula texts by
// division and arrangement, the facing and sketch texts, the body-flange row
// and the step table.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/flange_records.h"
#include "data/floating_head_records.h"
#include "data/input.h"
#include "data/master.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/voctxt.h"
#include "data/whole.h"
#include "data/words.h"
#include "reports/nozzles_supports/flange_report.h"
#include "reports/nozzles_supports/flange_report_setup.h"

namespace pyrle::flange_report {

namespace {

constexpr int FormGroup = 2;  // B_BVOS: 40-character texts

// What the report keeps from one flange to the next within a run.
struct Kept {
    std::int64_t boltLoadSwitch = 0;
    std::int64_t flangeType = 0;
    std::int64_t bodyRow = 0;  // the row copied last (1 to 7), 0 while none
    float maxSpacing = 0.0f, minSpacing = 0.0f, spacing = 0.0f, spacingFactor = 0.0f, spacingFactor2 = 0.0f;
    char figureMark = ' ';
    std::int64_t rowOffset = 0;
};
Kept g_kept;

std::string fit(std::string_view text, std::size_t width) {
    std::string t(text.substr(0, std::min(width, text.size())));
    t.resize(width, ' ');
    std::replace(t.begin(), t.end(), '\0', ' ');
    return t;
}

struct Sketch {
    std::int64_t type;
    const char* division1;
    const char* division2;  // nullptr: the same as under Division 1
    const char* record;
};

// Sketch n is row n (1 to 18).
constexpr Sketch Sketches[] = {
    {32, "Lap joint - ASME fig.2-4(1)", "Loose lap joint - ASME fig.4.16.6", "B_IM0021"},
    {31, "Lap joint - ASME fig.2-4(1a)", nullptr, "B_IM0022"},
    {16, "Loose ring - ASME fig.2-4(3a)", "Loose w/o hub - ASME fig.4.16.5(b)", "B_IM0024"},
    {17, "Loose ring - ASME fig.2-4(4a)", nullptr, "B_IM0026"},
    {42, "Integral straight hub - ASME fig.2-4(5)", "Integral w/o a hub - ASME fig.4.16.1(b)", "B_IM0029"},
    {41, "Integral tapered hub - ASME fig.2-4(6)", "Integral with hub - ASME fig.4.16.2(a)", "B_IM0030"},
    {15, "Integral ring - ASME fig.2-4(7)", "Integral w/o a hub - ASME fig.4.16.1(a)", "B_IM0033"},
    {11, "Optional type ring - ASME fig.2-4(8)", nullptr, "B_IM0034"},
    {12, "Optional type ring - ASME fig.2-4(9)", nullptr, "B_IM0036"},
    {13, "Optional type ring - ASME fig.2-4(10)", nullptr, "B_IM0038"},
    {14, "Optional type ring - ASME fig.2-4(11)", nullptr, "B_IM0040"},
    {18, "Loose hub - ASME fig.2-4(3)", "Loose hub - ASME fig.4.16.5(a)", "B_IM0023"},
    {19, "Loose hub - ASME fig.2-4(4)", nullptr, "B_IM0025"},
    {24, "Loose ring - ASME fig.2-4(4b)", nullptr, "B_IM0027"},
    {20, "Loose hub - ASME fig.2-4(4c)", nullptr, "B_IM0028"},
    {25, "Optional type hub - ASME fig.2-4(8a)", nullptr, "B_IM0035"},
    {26, "Optional type hub - ASME fig.2-4(9a)", nullptr, "B_IM0037"},
    {27, "Optional type hub - ASME fig.2-4(10a)", nullptr, "B_IM0039"},
};

// The whole part of a code, values below 1 read as 1; 0 for no number.
std::int64_t codeFrom(float v) {
    if (std::isnan(v)) return 0;
    return std::max<std::int64_t>(wholePart(v), 1);
}

std::string facingSketch(float word) {
    constexpr const char* Texts[] = {"1a/1b", "1a/1b", "1c/1d", "1c/1d", "2", "3", "4", "5", "6"};
    const std::int64_t i = codeFrom(word);
    return fit(i >= 1 && i <= 9 ? Texts[i - 1] : "-", 5);
}

std::string facingColumn(float word) {
    const std::int64_t i = codeFrom(word);
    return fit(i == 1 ? "I" : i == 2 ? "II" : "-", 2);
}

// The form description that stands for a flange without a sketch.
std::int64_t formDescription(float a) {
    if (a == 2.0f) return 31;
    if (a == 3.0f || a == 4.0f) return 32;
    return 30;
}

void stepTable(Context& c) {
    std::int64_t n = 0;
    auto add = [&c, &n](std::int64_t step) {
        if (n < static_cast<std::int64_t>(c.steps.size())) c.steps[static_cast<std::size_t>(n++)] = step;
    };
    for (const std::int64_t s : {19, 20, 21, 22, 23}) add(s);
    const std::int64_t g = c.form;
    const bool secondPart = reportWord(3, 86) > 0.0f;
    if (g == 4 || g == 5) {
        n = 3;
        for (const std::int64_t s : {26, 27, 28}) add(s);
        add(g == 5 ? 29 : 24);
        if (secondPart)
            for (const std::int64_t s : {34, 30, 27, 33, 31, 39}) add(s);
        switch (wholePart(TSFXRS.floatingHead.ringType)) {
            case 1:
            case 2: g_kept.figureMark = 'B'; break;
            case 3:
            case 4: g_kept.figureMark = 'A'; break;
            case 5: g_kept.figureMark = 'C'; break;
            case 6: g_kept.figureMark = 'D'; break;
            default: break;
        }
    } else {
        if (g == 2 || g == 3) {
            add(25);
        } else {
            add(24);
            if (g == 6)
                for (const std::int64_t s : {37, 38, 25}) add(s);
        }
        if (secondPart) {
            add(34);
            add(32);
        }
    }
    if (reportWord(4, 20) > 0.0f) {
        add(35);
        add(36);
    }
    c.stepCount = n;
}

// The body flange's bolt spacing values, from the flange calculation's table.
void bodyFlangeRow(Context& c) {
    const float curcmp = CURCMP();
    const std::int64_t current = std::isnan(curcmp) ? 0 : wholePart(curcmp);
    if (current >= 17 && current <= 23) {
        const std::int64_t r = current - 16;
        g_kept.bodyRow = r;
        g_kept.maxSpacing = FLGRES.boltSpacing(r, 4);
        g_kept.minSpacing = FLGRES.boltSpacing(r, 2);
        g_kept.spacing = FLGRES.boltSpacing(r, 1);
        g_kept.spacingFactor = FLGRES.boltSpacing(r, 6);
        g_kept.spacingFactor2 = FLGRES.boltSpacing(r, 5);
        c.bodyRow = r;
        c.maxSpacing = g_kept.maxSpacing;
        c.minSpacing = g_kept.minSpacing;
        c.spacing = g_kept.spacing;
        c.spacingFactor = g_kept.spacingFactor;
        c.spacingFactor2 = g_kept.spacingFactor2;
        const float floatingHead = INPARR(in::RearHeadType);
        c.spacingDashes = current == 18 && (floatingHead == 5.0f || floatingHead == 6.0f) && !(c.spacing > 0.0f);
        return;
    }
    // Any other flange has no row of the body-flange tables: a row left by
    // another flange would be that flange's values.
    c.bodyRow = 0;
    c.spacingDashes = true;
}

}  // namespace

std::int64_t SketchNumber(std::int64_t flangeType) {
    for (std::size_t i = 0; i < std::size(Sketches); ++i)
        if (Sketches[i].type == flangeType) return static_cast<std::int64_t>(i) + 1;
    return 0;
}

Context SetUpReport(std::string_view title, std::int64_t flangeType, std::int64_t component) {
    Context c;
    c.title = fit(title, 24);
    c.component = component;
    c.flangeType = flangeType;
    const float g = reportWord(5, 100);
    c.form = std::isnan(g) ? 0 : wholePart(g);
    c.formSelector = reportWord(1, 22);

    const bool division2 = INPARR(in::DivisionFlag) == 2.0f;
    c.clauseReference = fit(division2 ? "Table 4.16.10" : "Appendix 2, 2-14", 16);
    c.divisionCode = fit(division2 ? "4.16" : "App.2", 5);
    c.divisionNumber = division2 ? 2.0f : 1.0f;
    const float units = UNITSY();
    c.torqueUnit = fit(units <= 1.0f ? "Ft-lb" : units == 2.0f ? "N-m" : "Kgf-m", 5);
    c.unitFactor = RUNSET(run::UnitSystem) > 1.0f ? 1000.0f : 1.0f;

    const bool rich = RUNFLG.RTFFLAG >= 1;
    auto pick = [rich](std::string_view formula, std::string_view id, std::size_t width) {
        return fit(rich ? id : formula, width);
    };
    const bool partition = INPARR(in::FullFaceGaskets) == 1.0f;
    const bool form3 = c.form == 3;
    const bool externalLoads =
        division2 && (reportWord(4, 93) / c.unitFactor > 0.0f || reportWord(4, 94) > 0.0f);
    const bool spacingA = cells::BoltSpacingVariant() == 1.0f;

    const float item139 = INPARR(in::BoltLoadOption);
    if (RUNSET(run::BoltLoadOption) == 2.0f || item139 == 2.0f) g_kept.boltLoadSwitch = 2;
    else if (item139 == 1.0f) g_kept.boltLoadSwitch = 0;

    c.boltLoadLabel = pick("W =", "EQUATION00087", 20);
    c.endForce = form3 ? pick("H = 0.7854*G1*G1*PI", "EQUATION00090", 20) : pick("H = 0.7854*G*G*PI", "EQUATION00088", 20);
    c.endForceExternal =
        form3 ? pick("H = 0.7854*G1*G1*PE", "EQUATION00091", 20) : pick("H = 0.7854*G*G*PE", "EQUATION00089", 20);
    c.partitionLoad = pick("HP' = (hg/hg')*Hp", "EQUATION00094", 20);
    c.operatingBoltLoad = partition ? pick("HP+H+HP'", "EQUATION00093", 20) : pick("HP+H", "EQUATION00092", 20);
    c.seatingBoltLoad = partition ? pick("3.1416*b*G*y+Br*yr*RIB+HGY'", "EQUATION00096", 27)
                                  : pick("3.1416*b*G*y+Br*yr*RIB", "EQUATION00095", 27);
    c.requiredBoltArea =
        externalLoads ? pick("(Wm1+FA+4*ME/G)/Sb", "EQUATION00098", 18) : pick("Wm1/Sb", "EQUATION00097", 18);
    c.flangeDesignBoltLoad = g_kept.boltLoadSwitch == 2 ? pick("AB * SA", "EQUATION00118", 14)
                                                        : pick("0.5*(AM+AB)*SA", "EQUATION00119", 14);
    c.momentSum = externalLoads ? pick("MD+MG+MT+Moe", "EQUATION00100", 20) : pick("MD+MG+MT", "EQUATION00099", 20);
    c.gasketMoment = partition ? pick("(W-H)*hg", "EQUATION00107", 20) : pick("W*hg", "EQUATION00109", 20);
    c.gasketLoadLabel = partition ? pick("W-H", "EQUATION00108", 20) : pick("W", "EQUATION00110", 20);
    c.maxBoltSpacing =
        spacingA ? pick("2*a+6*t/(m+0.5)", "EQUATION00104", 16) : pick("2*db+6*t/(m+0.5)", "EQUATION00101", 16);
    c.boltSpacingFactor =
        spacingA ? pick("SQRT(Bs/(2*a+t))", "EQUATION00103", 16) : pick("SQRT(Bs/Bsmax)", "EQUATION00102", 16);
    c.boltSizeLabel = spacingA ? pick(" a", "EQUATION00106", 20) : pick("db", "EQUATION00105", 20);
    c.hD = {pick("R+0.5*g1", "EQUATION00111", 13), pick("(C-B)/2.0", "EQUATION00112", 13)};
    std::string looseHT = pick("(hd+hg)/2", "EQUATION00114", 13);
    if (form3)
        looseHT = reportWord(5, 5) > 0.0f ? pick("(C-G1)/2", "EQUATION00115", 13) : pick("(C-G)/2", "EQUATION00311", 13);
    c.hT = {pick("(R+g1+hg)/2", "EQUATION00113", 13), looseHT};
    if (partition) c.hG = fit("", 25);
    else c.hG = form3 ? pick("hg = (C-G1)/2", "EQUATION00117", 25) : pick("hg = (C-G)/2", "EQUATION00116", 25);

    c.facingSketch = facingSketch(reportWord(1, 42));
    c.facingColumn = facingColumn(reportWord(1, 43));

    bodyFlangeRow(c);

    c.sketchNumber = SketchNumber(flangeType);
    if (c.sketchNumber > 0) {
        const Sketch& s = Sketches[c.sketchNumber - 1];
        c.sketchName = fit(division2 && s.division2 != nullptr ? s.division2 : s.division1, 40);
        c.sketchRecord = s.record;
    } else {
        c.sketchName = fit(VOCTXT.BVOS.text(FormGroup, formDescription(c.formSelector)), 40);
        c.sketchRecord = "B_IM0068";
    }

    stepTable(c);
    c.figureMark = g_kept.figureMark;
    c.rowOffset = g_kept.rowOffset;
    return c;
}

std::int64_t LastFlangeType() { return g_kept.flangeType; }
void KeepFlangeType(std::int64_t flangeType) { g_kept.flangeType = flangeType; }
void KeepRowOffset(std::int64_t k) { g_kept.rowOffset = k; }
std::int64_t BoltLoadSwitch() { return g_kept.boltLoadSwitch; }

void ResetFlangeReportSetup() { g_kept = Kept{}; }

float reportWord(std::int64_t r, std::int64_t w) {
    if (r < 1 || r > 5 || w < 1 || w > 100) return std::nanf("");
    return COMPRSLT.B(w, r);
}

}  // namespace pyrle::flange_report
