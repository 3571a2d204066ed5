// The hydrostatic test pressures: the governing values of each side handed to
// the host (B_DOHYDT) and the test-pressure page of every pressure-bearing
// component (B_RPHYEN).
#include <algorithm>
#include <array>
#include <cstdio>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "data/master.h"
#include "data/outrec.h"
#include "data/property_records.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/scan_records.h"
#include "data/voctxt.h"
#include "data/whole.h"
#include "platform/host.h"
#include "reports/summaries/mawp_summary.h"
#include "reports/summaries/summaries.h"
#include "reports/summaries/test_pressure_page.h"
#include "reports/summaries/thickness_support.h"
#include "services/results.h"

namespace pyrle {

namespace {

using thickness::PageRecord;

constexpr std::int64_t TestRecord = 198;
constexpr int RowsPerPage = 15;
// The material column of a component row, up to its side letter.
constexpr std::size_t MaterialWidth = 28;
// Modes other than "DO " walk the pages again until the reader ends the walk;
// a reader that never does gets this many walks.
constexpr int WalkLimit = 3;

float testWord(int w) { return COMPRSLT.A(w, 1); }
bool withTubesheets() { return EXCHTP() != 5.0f; }

// A text blank-padded (or cut) to width characters.
void putText(char* to, std::string_view text, std::size_t width) {
    std::memset(to, ' ', width);
    std::memcpy(to, text.data(), std::min(width, text.size()));
}

// The governing component of a side, at least 1; 0 for a number beyond the
// components, whose name and material are then left blank.
std::int64_t governing(float word) {
    if (!std::isfinite(word)) return 0;
    const std::int64_t c = wholePart(word);
    if (c > 200) return 0;
    return std::max<std::int64_t>(c, 1);
}

// The name of component c, blank for a number outside the names.
std::string_view componentName(std::int64_t c) { return VOCTXT.BVOS.text(ComponentNameGroup, c); }

// The first character of the side word of the component's resolved side.
char sideLetter(std::int64_t component) {
    if (component < 1 || component > 200) return ' ';
    const std::int64_t side = CMPSID(component);
    if (side != 1 && side != 2) return ' ';
    const std::string_view t = VOCTXT.BVOS.text(4, side == 1 ? 23 : 24);
    return t.empty() ? ' ' : t[0];
}

std::string_view trimmed(std::string_view t) {
    const std::size_t end = t.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view() : t.substr(0, end + 1);
}

// A material name in a field of `width` characters. A longer name is cut
// where a word ends (after its last comma that leaves room, else its last
// blank) and marked " ...", so that no part of a size or thickness range is
// printed as if it were the whole: "SA-193 Grade B5, d <= 100 mm" reads
// "SA-193 Grade B5, ..." in 25 characters, never "... d <= 10". The name is
// whole on the component's own pages.
std::string fittedName(std::string_view name, std::size_t width) {
    name = trimmed(name);
    if (name.size() <= width) return std::string(name);
    static constexpr std::string_view Mark = " ...";
    if (width <= Mark.size()) return std::string(name.substr(0, width));
    const std::string_view room = name.substr(0, width - Mark.size() + 1);  // a blank may close it
    std::size_t cut = room.rfind(", ");
    if (cut != std::string_view::npos) ++cut;  // keep the comma
    else cut = room.rfind(' ');
    if (cut == std::string_view::npos || cut == 0) cut = width - Mark.size();
    return std::string(trimmed(name.substr(0, cut))) + std::string(Mark);
}

// UG-99(b)'s factor the scan applied (record word 40): above 0 under ASME
// VIII-1 only.
float ug99Factor() { return testWord(40); }
bool ug99() { return ug99Factor() > 0.0f; }

// "1.3" or "1.5": the factor as the rule is written.
std::string factorText(float factor) {
    char text[8];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(factor));
    return text;
}

// The rule that settled a side's test pressure (record words 32 and 33); the
// short form fits a column of the component pages.
std::string ruleText(float code, bool brief = false) {
    switch (wholePart(code)) {
        case 1: return brief ? "1.25 x ratio x P" : "1.25 x stress ratio x P";
        case 2: return "1.43 x P";
        case 3: return (brief ? "" : "UG-99(b) ") + factorText(ug99Factor()) + " x ratio x P";
        case 4: return "given in the job";
        default: return "-";
    }
}

// The notes under the governing values: the code's rule, which the page
// carries out, and what the other rules are.
std::array<std::string_view, 3> ruleNotes() {
    if (ug99())
        return {"ASME VIII-1 UG-99(b): 1.3 (1.5 before the 1999 addenda) x the lowest stress",
                "ratio of the pressure parts (bolting left out) x P. The 1.25 and 1.43 rules",
                "are VIII-2's and EN's. A side whose MAWP is below its design P is tested on it."};
    return {"The larger of 1.25 x stress ratio x P and 1.43 x P; UG-99(b) is ASME VIII-1's.",
            "The stress ratio is the lowest of the pressure parts' materials, bolting left",
            "out. A side whose MAWP falls short of its design P is tested on its MAWP."};
}

// The pressure a side's test rests on (record words 38 and 39).
std::string_view basisText(float code) {
    switch (wholePart(code)) {
        case 1: return "design pressure";
        case 2: return "MAWP, below design P";
        case 3: return "MAWP at ambient";
        case 4: return "no rating: MAWP 0 FAIL";
        default: return "-";
    }
}

// A side whose governing MAWP is 0 (record word 38 or 39 at 4) and whose
// test pressure the job does not give: no test pressure is formed for it.
bool notRated(int side) { return wholePart(testWord(38 + side)) == 4 && wholePart(testWord(32 + side)) != 4; }

// The rule of a side's test pressure, or that there is none to rule.
std::string sideRuleText(int side, bool brief = false) {
    return notRated(side) ? std::string("not rated: 0 FAIL") : ruleText(testWord(32 + side), brief);
}

// The line under the notes that says which sides have no test pressure and
// why; empty where every side has one.
std::string notRatedLine(int sides) {
    const bool shell = notRated(0), tube = sides > 1 && notRated(1);
    if (!shell && !tube) return {};
    const std::string who = shell && tube ? "Neither side is" : shell ? "The shell side is not" : "The tube side is not";
    return who + " rated (a part rates 0 FAIL): no test pressure is formed.";
}

// The governing values of each side: which component set the stress ratio,
// its stresses, the pressures by each rule and the rule that gave the test
// pressure. The tube-side column only with a tubesheet section.
void governingPage(std::string_view mode, const char (*names)[24], const char (*materials)[40]) {
    const bool tubes = withTubesheets();
    const int sides = tubes ? 2 : 1;
    PageRecord r(mode, tubes ? "B_MA0114" : "B_MA0116");
    const auto both = [&](auto&& put) {
        for (int s = 0; s < sides; ++s) put(s);
    };
    static constexpr int Component[2] = {4, 5}, DesignTemp[2] = {19, 20}, DesignStress[2] = {13, 15},
                         TestTemp[2] = {22, 23}, TestStress[2] = {14, 16}, Ratio[2] = {1, 2}, Base[2] = {34, 35},
                         ByRatio[2] = {26, 28}, Plain[2] = {27, 29}, Lowest[2] = {30, 31}, Test[2] = {11, 12},
                         Design[2] = {36, 37}, Mawp[2] = {7, 8}, Basis[2] = {38, 39};
    const auto named = [&](int s) { return testWord(Component[s]) > 0.0f; };
    both([&](int s) { r.text("W00L25", named(s) ? trimmed(std::string_view(names[s], 24)) : "-"); });
    both([&](int s) { r.text("W00L25", named(s) ? fittedName(std::string_view(materials[s], 40), 25) : "-"); });
    both([&](int s) { r.positiveOrDash("E00A1100", testWord(DesignTemp[s]), "D00L11"); });
    both([&](int s) { r.positiveOrDash("E00A0200", testWord(DesignStress[s]), "D00L48"); });
    both([&](int s) { r.positiveOrDash("E00A1100", testWord(TestTemp[s]), "D00L11"); });
    both([&](int s) { r.positiveOrDash("E00A0200", testWord(TestStress[s]), "D00L48"); });
    both([&](int s) { r.value("E00L4400", testWord(Ratio[s])); });
    both([&](int s) { r.positiveOrDash("E00A2200", testWord(Design[s]), "D00L43"); });
    // A side without any MAWP keeps 999999: nothing formed it. MAWPs are held
    // in stress units, the page's pressures in the job's pressure unit.
    both([&](int s) {
        const float mawp = testWord(Mawp[s]);
        // A rating formed as 0 prints as the MAWP table prints it.
        if (mawp == 0.0f) r.text("W00L25", "0 FAIL");
        else r.positiveOrDash("E00A2200", mawp < 999999.0f ? mawp::pressureFactor() * mawp : 0.0f, "D00L43");
    });
    both([&](int s) { r.positiveOrDash("E00A2200", testWord(Base[s]), "D00L43"); });
    both([&](int s) { r.text("W00L25", basisText(testWord(Basis[s]))); });
    // Only the rules of the job's code are values of this page: under ASME
    // VIII-1 the two of Division 2 and EN print "-", elsewhere UG-99(b)'s.
    const bool division1 = ug99();
    for (const int* w : {ByRatio, Plain}) {
        both([&](int s) {
            if (division1) r.text("W00L01", "-");
            else r.positiveOrDash("E00A2200", testWord(w[s]), "D00L43");
        });
    }
    r.text("W00L26", (division1 ? factorText(ug99Factor()) : std::string("1.3")) + " x stress ratio x P");
    both([&](int s) { r.positiveOrDash("E00A2200", testWord(Lowest[s]), "D00L43"); });
    both([&](int s) { r.positiveOrDash("E00A2200", testWord(Test[s]), "D00L43"); });
    both([&](int s) { r.text("W00L25", sideRuleText(s)); });
    r.text("W00L79", notRatedLine(sides));
    for (std::string_view note : ruleNotes()) r.text("W00L79", note);
    r.emit();
}

}  // namespace

void B_DOHYDT(std::string_view mode) {
    if (!RestoreForReport(TestRecord, TestRecord)) return;

    char names[2][24];
    char materials[2][40];
    float pressure[2] = {}, designTemp[2] = {}, designStress[2] = {}, testTemp[2] = {}, testStress[2] = {},
          ratio[2] = {};
    std::memset(names, ' ', sizeof names);
    std::memset(materials, ' ', sizeof materials);

    struct Words {
        int component, pressure, designTemp, designStress, testTemp, testStress, ratio;
    };
    static constexpr Words SideWords[2] = {{4, 11, 19, 13, 22, 14, 1}, {5, 12, 20, 15, 23, 16, 2}};
    const int sides = withTubesheets() ? 2 : 1;
    for (int s = 0; s < sides; ++s) {
        const Words& w = SideWords[s];
        const std::int64_t c = governing(testWord(w.component));
        if (c > 0) {
            putText(names[s], componentName(c), 24);
            putText(materials[s], thickness::materialName(MASTARR(c, ZMAT)), 40);
        }
        pressure[s] = testWord(w.pressure);
        designTemp[s] = testWord(w.designTemp);
        designStress[s] = testWord(w.designStress);
        testTemp[s] = testWord(w.testTemp);
        testStress[s] = testWord(w.testStress);
        ratio[s] = testWord(w.ratio);
    }

    char labels[2][12];
    putText(labels[0], "ShellSide", 12);
    putText(labels[1], "TubeSide", 12);
    WriteResultStringArray("ArSides", labels[0], 12, 2);
    WriteResultStringArray("HTPCompName", names[0], 24, 2);
    WriteResultStringArray("HTPCompNameMat", materials[0], 40, 2);
    WriteResultRealArray("HTPOut", pressure, 2);
    WriteResultRealArray("HTPDesTemp", designTemp, 2);
    WriteResultRealArray("HTPDesStress", designStress, 2);
    WriteResultRealArray("HTPTestTemp", testTemp, 2);
    WriteResultRealArray("HTPTestStress", testStress, 2);
    WriteResultRealArray("HTPStressRatio", ratio, 2);

    governingPage(mode, names, materials);
    if (OUTREC.reply.c[0] == '3') return;
    B_RPHYEN(mode);
}

void B_RPHYEN(std::string_view mode) {
    const bool rich = RUNFLG.RTFFLAG > 0;
    const bool tubes = withTubesheets();

    // The test pressure of each side and the rule that gave it, as the
    // governing page forms them: under ASME VIII-1 neither 1.25 nor 1.43 is.
    const auto heading = [&](PageRecord& r) {
        r.positiveOrDash("E00A2200", testWord(11), "D00L43");
        if (tubes) r.positiveOrDash("E00A2200", testWord(12), "D00L43");
        else r.unit("S00L01-");
        r.text("W00L20", sideRuleText(0, true));
        if (tubes) r.text("W00L17", sideRuleText(1, true));
        else r.unit("S00L01-");
        // One stress unit under both allowables: the columns are too narrow
        // for a unit each ("kg/mm2").
        r.unit("D00L11").unit("D00L48");
    };

    for (int walk = 1;; ++walk) {
        int pages = 0;
        int rows = 0;
        PageRecord page(mode, "B_EN0105");
        const auto emit = [&]() {
            page.emit();
            ++pages;
            rows = 0;
            return OUTREC.reply.c[0] == '3';
        };

        bool ended = false;
        for (std::int64_t k = 1; k <= 200 && !ended; ++k) {
            if (k >= 121 && k <= 125) continue;
            // The stresses of the material's ratio, which a row of the MAWP
            // table may not print (it gives the S its rating used).
            const float designStress = MaterialAllowable(k, 1);
            if (!(MASTARR(k, ZMAT) > 0.0f) || !(designStress > 0.0f)) continue;
            if (rows == 0) {
                page = PageRecord(mode, pages == 0 ? "B_EN0105" : "B_EN0106");
                heading(page);
            }
            const float ambientStress = MaterialAllowable(k, 2);
            const float ratio = ambientStress / designStress;
            const std::string material = thickness::materialName(MASTARR(k, ZMAT));
            page.text("W00L24", componentName(k))
                .text(rich ? "W00L80" : "W00L28", rich ? material : fittedName(material, MaterialWidth))
                .text("C00L01", std::string(1, sideLetter(k)))
                .value("E00L1100", MAWPTAB(k, 1))
                .value("E00L0100", designStress)
                .value("E00L0100", ambientStress)
                .value("E00L4400", std::isfinite(ratio) ? std::max(1.0f, ratio) : 1.0f);
            if (++rows == RowsPerPage) ended = emit();
        }
        if (ended) return;
        if (rows > 0 && emit()) return;
        // A walk that found no component has nothing to offer another walk.
        if (mode.substr(0, 2) == "DO" || pages == 0) return;
        if (walk == WalkLimit) {
            hostProgress(1, " B_RPHYEN - test-pressure pages shown " + std::to_string(WalkLimit) + " times: walk ended");
            return;
        }
    }
}

}  // namespace pyrle
