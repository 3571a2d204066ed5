// The tube-to-tubesheet weld page of "DetMainComp": the strength-weld page
// (B_MB0064, B_MB0065) or the seal-weld page (B_MB0089), from the weld words
// the weld calculation keeps in record 2 of the tubes.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/master.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/whole.h"
#include "data/words.h"
#include "reports/summaries/closing_pages.h"
#include "reports/summaries/summaries.h"
#include "reports/shared/ts_record.h"
#include "reports/shared/verdict.h"

namespace pyrle {

namespace {

constexpr int TitleGroup = 3;  // 24-character texts of B_BVOS
constexpr std::int64_t FullStrengthTitle = 7;
constexpr std::int64_t PartialStrengthTitle = 8;
constexpr std::int64_t SealWeldTitle = 9;

struct FormulaText {
    const char* text;
    const char* equation;
};

// Minimum weld size by weld type 1 to 4. Type 3 is twice a leg and needs its
// closing bracket, one character more than the others' field: hence W00L54.
constexpr FormulaText SizeFormulas[] = {
    {"SQRT((0.75*do)**2 + 2.73*t*(do-t)*fw*fd) - 0.75*do", "EQUATION00129"},
    {"SQRT((0.75*do)**2 + 1.76*t*(do-t)*fw*fd) - 0.75*do", "EQUATION00130"},
    {"2*(SQRT((0.75*do)**2 + 1.07*t*(do-t)*fw*fd) - 0.75*do)", "EQUATION00131"},
    {"SQRT((0.75*do)**2 + 2.73*t*(do-t)*fw*fd*ff) - 0.75*do", "EQUATION00132"},
};
constexpr std::string_view SizeFormulaField = "W00L54";

// Design weld load by strength basis 1 and 2: the first text, then the second
// for a load factor of 1 and of 2.
constexpr FormulaText LoadFormulas[2][3] = {
    {{"Ft", "EQUATION00133"}, {"Ft", "EQUATION00134"}, {"2*Ft", "EQUATION00135"}},
    {{"MIN[(Ff + Fg), Ft]", "EQUATION00136"},
     {"MIN[(Ff+Fg),Ft]", "EQUATION00137"},
     {"MIN[2*(Ff+Fg),2*Ft]", "EQUATION00138"}},
};

constexpr const char* WeldLetters[] = {"a", "b", "c", "d"};
constexpr const char* SketchCodes[] = {"B_IM0070", "B_IM0071", "B_IM0072", "B_IM0073"};

float w2(int w) { return COMPRSLT.A(w, 2); }

struct WeldPage {
    std::string_view mode;
    bool richText = false;
    std::int64_t weldType = 0;  // 1 to 4 when known
    std::int64_t basis = 0;     // strength basis as stored
    std::int64_t title = FullStrengthTitle;
    std::string tubesheet, secondTubesheet, tubes;

    bool knownType() const { return weldType >= 1 && weldType <= 4; }
    std::string letter() const { return knownType() ? WeldLetters[weldType - 1] : "-"; }
    const char* pick(const FormulaText& f) const { return richText ? f.equation : f.text; }
};

void letterAndTitle(TsRecord& rec, const WeldPage& p) {
    rec.text("W00L01", p.letter()).vocabulary("W00L24", Vocabulary::BVOS, TitleGroup, p.title);
}

// In rich-text mode the builder draws the weld: the letter and title, then the
// sketch of the weld type (an empty record under its own code).
void sketchRecords(const WeldPage& p) {
    if (!p.richText) return;
    TsRecord head(p.mode);
    letterAndTitle(head, p);
    head.emit("B_IM0069");
    if (p.knownType()) TsRecord(p.mode).emit(SketchCodes[p.weldType - 1]);
}

TsRecord& secondTubesheetName(TsRecord& rec, const WeldPage& p) {
    if (p.secondTubesheet.empty()) return rec.dash();
    return rec.text("W00L50", p.secondTubesheet);
}

// The weld against the size its case requires, as the weld sizing judges it
// (a fillet sized to fit may fall short by its rounding alone). A full-strength
// weld short of it is not met (warning 120); a partial-strength one (word 65)
// is only noted (note 929): its strength, not its size, is the joint's
// allowable load, checked with the joint loads.
std::string_view sizeVerdict() {
    const float weld = w2(39), required = w2(63);
    const bool met = weld >= required * (1.0f - 1e-6f);
    if (met || !std::isfinite(weld) || !std::isfinite(required) || w2(65) != 1.0f) return verdict::requirement(met);
    return "note";
}

void strengthPage(const WeldPage& p) {
    sketchRecords(p);

    TsRecord first(p.mode);
    letterAndTitle(first, p);
    first.text("W00L50", p.tubesheet);
    secondTubesheetName(first, p).text("W00L50", p.tubes);
    first.valueWithUnit("E00A0300", w2(25), "D00L28")
        .valueWithUnit("E00A0300", w2(24), "D00L28")
        .valueWithUnit("E00A0300", w2(29), "D00L28")
        .valueWithUnit("F00A4200", w2(22), "D00L01")
        .valueWithUnit("E00A0300", w2(64), "D00L28")
        .valueWithUnit("F00A4200", w2(23), "D00L01")
        .valueWithUnit("E00A1100", w2(37), "D00L11")
        .valueWithUnit("E00A1100", w2(38), "D00L11");
    // The tube section sizes the joint code's weld as t, 1.4 t for the
    // full-strength codes 5 and 9.
    const float joint = MASTARR(comp::Tubes, col::TubeJointType);
    first.text("W00L05", joint == 5.0f || joint == 9.0f ? "1.4 t" : "t")
        .valueWithUnit("F00A4200", MASTARR(comp::TubeSideProcess, 20), "D00L01")
        .valueWithUnit("F00A4200", w2(27), "D00L01")
        .valueWithUnit("F00A4200", w2(26), "D00L01")
        .valueWithUnit("F00A4200", w2(63), "D00L01")
        .valueWithUnit("F00A4200", w2(39), "D00L01");
    first.text("W00L07", sizeVerdict());
    first.valueWithUnit("E00A0000", w2(45), "D00L55")
        .valueWithUnit("E00A0000", w2(30), "D00L55")
        .valueWithUnit("E00A0000", w2(32), "D00L55")
        .valueWithUnit("E00A0000", w2(51), "D00L55")
        .emit("B_MB0064");

    // Load texts and words exist for bases 1 and 2 (0 read as 1 for the
    // words); any other basis has no formula and no load word of its own.
    const bool basisKnown = p.basis == 1 || p.basis == 2;
    const bool loadWords = basisKnown || p.basis == 0;
    const std::int64_t f = p.basis == 0 ? 1 : p.basis;
    std::string firstLoad = "-";
    std::string secondLoad = "-";
    if (basisKnown) {
        const FormulaText(&row)[3] = LoadFormulas[p.basis - 1];
        firstLoad = p.pick(row[0]);
        const float factor = w2(61);
        if (factor == 1.0f) secondLoad = p.pick(row[1]);
        else if (factor == 2.0f) secondLoad = p.pick(row[2]);
    }

    TsRecord second(p.mode);
    second.valueWithUnit("E00A0000", w2(46), "D00L55")
        .valueWithUnit("E00A0000", w2(31), "D00L55")
        .value("E00L2200", w2(34))
        .value("E00L2200", w2(52))
        .value("E00L3300", w2(53));
    if (p.knownType()) {
        second.text(SizeFormulaField, p.pick(SizeFormulas[p.weldType - 1]))
            .valueWithUnit("F00A4200", w2(46 + static_cast<int>(p.weldType)), "D00L01");
    } else {
        second.dash().dash();
    }
    // A full-strength joint carries the design load: the partial-strength
    // load is no load of it.
    second.valueWithUnit("F00A4200", w2(42), "D00L01")
        .valueWithUnitOrDash("E00A0000", w2(40), "D00L55", p.title == PartialStrengthTitle);
    second.text("W00L20", firstLoad)
        .valueWithUnitOrDash("E00A0000", loadWords ? w2(53 + static_cast<int>(f)) : 0.0f, "D00L55", loadWords);
    second.text("W00L20", secondLoad)
        .valueWithUnitOrDash("E00A0000", loadWords ? w2(57 + static_cast<int>(f)) : 0.0f, "D00L55", loadWords);
    second.valueWithUnit("F00A4200", w2(62), "D00L01").emit("B_MB0065");
}

void sealWeldPage(WeldPage p) {
    p.title = SealWeldTitle;
    sketchRecords(p);

    TsRecord rec(p.mode);
    letterAndTitle(rec, p);
    rec.text("W00L40", p.tubesheet);
    secondTubesheetName(rec, p).text("W00L40", p.tubes);
    rec.valueWithUnit("E00A0200", w2(25), "D00L28")
        .valueWithUnit("E00A0200", w2(24), "D00L28")
        .valueWithUnit("E00A0200", w2(29), "D00L28")
        .valueWithUnit("F00A4200", w2(22), "D00L01")
        .valueWithUnit("F00A4200", w2(23), "D00L01")
        .valueWithUnit("E00A1100", w2(37), "D00L11")
        .valueWithUnit("E00A1100", w2(38), "D00L11")
        .valueWithUnit("F00A4200", MASTARR(comp::TubeSideProcess, 20), "D00L01")
        .valueWithUnit("F00A4200", w2(27), "D00L01")
        .valueWithUnit("F00A4200", w2(26), "D00L01")
        .valueWithUnit("F00A4200", w2(39), "D00L01")
        .valueWithUnit("F00A4200", w2(42), "D00L01")
        .valueWithUnit("E00A0000", w2(40), "D00L55")
        .emit("B_MB0089");
}

}  // namespace

void B_TTWLDO(std::string_view mode) {
    if (mode == "DO ") reportPageRoutines.B_PAGHDR(1, -2);

    WeldPage p;
    p.mode = mode;
    p.richText = RUNFLG.RTFFLAG > 0;
    p.tubesheet = pageMaterialName(MASTARR(comp::FrontTubesheet, ZMAT));
    if (MASTARR(comp::FrontTubesheetWork, ZMAT) > 100.0f)
        p.secondTubesheet = pageMaterialName(MASTARR(comp::FrontTubesheetWork, ZMAT));
    p.tubes = pageMaterialName(MASTARR(comp::Tubes, ZMAT));
    p.weldType = wholePart(w2(21));
    if (p.weldType == 0) p.weldType = 1;
    p.basis = wholePart(w2(44));

    const float joint = MASTARR(comp::Tubes, col::TubeJointType);
    if (joint == 5.0f || joint == 9.0f || p.basis == 1 || p.basis == 2) {
        p.title = p.basis == 2 ? PartialStrengthTitle : FullStrengthTitle;
        strengthPage(p);
    } else if (w2(65) == 1.0f) {
        sealWeldPage(p);
    }
}

}  // namespace pyrle
