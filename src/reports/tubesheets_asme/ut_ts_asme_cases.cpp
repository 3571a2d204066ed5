// The end of the U-tube tubesheet report (ASME rules): the load-case table
// with one column per load case 1 to 4, the flanged extension of the
// tubesheet and the closing record.
#include <functional>

#include "data/floating_head_records.h"
#include "data/input.h"
#include "data/master.h"
#include "data/words.h"
#include "reports/tubesheets_asme/asme_blocks.h"
#include "reports/tubesheets_asme/ut_ts_asme.h"
#include "reports/tubesheets_asme/ut_ts_asme_later.h"
#include "reports/shared/ts_record.h"

namespace pyrle::ut_ts_asme {

namespace {

using Column = std::function<float(std::int64_t k)>;

// Every row of one quantity keeps its decimals across the four cases.
constexpr const char* Pressure = "F00L1300";
constexpr const char* Stress = "F00L0200";
constexpr const char* Thickness = "F00L4200";
constexpr const char* Coefficient = "F00L4400";
constexpr const char* Displacement = "F00L5200";  // delta x 1000

class Table {
public:
    Table(Later& g, TsRecord& rec) : g_(g), rec_(rec) {}

    // A row of the four load cases; with the reduced load-case set only
    // case 3 shows a value.
    Table& row(const char* code, const Column& value) {
        for (std::int64_t k = 1; k <= 4; ++k) {
            if (g_.c.loadCaseOption == 2 && k != 3) rec_.dash();
            else rec_.value(code, value(k));
        }
        return *this;
    }
    // A row that shows all four cases whatever the load-case option.
    Table& fullRow(const char* code, const Column& value) {
        for (std::int64_t k = 1; k <= 4; ++k) rec_.value(code, value(k));
        return *this;
    }
    Table& unit(const char* code) {
        rec_.unit(code);
        return *this;
    }
    Column caseArray(std::int64_t n, float scale = 1.0f) const {
        return [this, n, scale](std::int64_t k) { return g_.atK(n, k) * scale; };
    }
    static Column same(float v) {
        return [v](std::int64_t) { return v; };
    }

private:
    Later& g_;
    TsRecord& rec_;
};

void header(Later& g, TsRecord& rec) {
    rec.componentName(11).text("W00L01", std::string_view(&g.c.letter, 1));
    rec.value("E00L2300", word(2247)).unit("D00L28");
}

// Rows of the pressures and Mts; the moment unit follows Mts in the one-record
// form only.
void pressureRows(Table& table, bool oneRecord) {
    table.row(Pressure, table.caseArray(1411)).unit("D00L28");
    table.row(Pressure, table.caseArray(1467)).unit("D00L39").unit("D00L01");
    table.row("E00L0000", table.caseArray(170));
    if (oneRecord) table.unit("D00L55");
}

void resultRows(const Later& g, Table& table) {
    table.row("E00L0000", [](std::int64_t k) { return Later::wStar(k); }).unit("D00L39").unit("D00L01");
    for (std::int64_t n : {621, 677, 733}) table.row("E00L0000", table.caseArray(n)).unit("D00L39").unit("D00L01");
    table.row("E00L0000", table.caseArray(789)).unit("D00L28");
    table.row(Stress, table.caseArray(845)).unit("D00L28");
    table.row(Stress, Table::same(g.bendingAllowable)).unit("D00L01");
    table.row(Thickness, table.caseArray(1237)).unit("D00L48");
    // The shear limit 3.2 S mu h/DL is a pressure, like Ps - Pt above it.
    table.row(Pressure, table.caseArray(2133)).unit("D00L48");
    table.row(Pressure, table.caseArray(2189)).unit("D00L01");
    table.row(Thickness, table.caseArray(2077)).unit("D00L28");
    table.row(Stress, table.caseArray(1658)).unit("D00L28");
    table.row(Stress, Table::same(word(1714))).unit("D00L01");
    table.row(Thickness, table.caseArray(114));
}

// The stresses of the shell or channel with their two allowable rows: the
// first for the cases designed at the modulus `designModulus`, the second for
// the others (or every case under case set 2).
void stressRows(Later& g, TsRecord& rec, Table& table, std::int64_t first, std::int64_t modulusArray,
                float designModulus, float allowable, float otherAllowable, bool secondRowReduced) {
    const int caseSet = caseSetSwitch();
    const bool reduced = g.c.loadCaseOption == 2;
    rec.unit("D00L28");
    for (std::int64_t n : {first, first + 56, first + 112}) table.row(Stress, table.caseArray(n)).unit("D00L28");
    // A case that did not run (no modulus) is held to neither allowable.
    for (std::int64_t k = 1; k <= 4; ++k) {
        const bool elastic = heldTo(g.atK(modulusArray, k), designModulus, caseSet) == Held::Elastic;
        if (elastic && !(reduced && k != 3)) rec.value(Stress, allowable);
        else rec.dash();
    }
    for (std::int64_t k = 1; k <= 4; ++k) {
        const bool plastic = heldTo(g.atK(modulusArray, k), designModulus, caseSet) == Held::PrimaryPlusSecondary;
        if (plastic && !(secondRowReduced && reduced && k != 3)) rec.value(Stress, otherAllowable);
        else rec.dash();
    }
}

}  // namespace

void tableAndClosing(Later& g) {
    const Context& c = g.c;
    if (g.letterIn("d")) {
        TsRecord rec(c.mode);
        Table table(g, rec);
        header(g, rec);
        pressureRows(table, true);
        resultRows(g, table);
        rec.emit("B_RL0127");
    } else {
        {
            TsRecord rec(c.mode);
            Table table(g, rec);
            header(g, rec);
            pressureRows(table, false);
            rec.emit("B_RL0128");
        }
        if (g.letterIn("abc")) {
            TsRecord rec(c.mode);
            Table table(g, rec);
            rec.unit("D00L28");
            table.fullRow("E00L0000", table.caseArray(1293));
            // beta s is a small coefficient (1/length): four decimals, as beta c.
            table.fullRow(Coefficient, Table::same(g.byIndex(2262)));
            table.fullRow("E00L0000", table.caseArray(1532));
            table.fullRow("E00L0000", table.caseArray(228));
            table.fullRow(Displacement, table.caseArray(1942, 1000.0f));
            table.fullRow("E00L5200", table.caseArray(1830));
            rec.emit("B_RL0129");
        }
        if (g.letterIn("aef")) {
            TsRecord rec(c.mode);
            Table table(g, rec);
            rec.unit("D00L28");
            table.row("E00L0000", table.caseArray(1349));
            table.fullRow(Coefficient, Table::same(g.byIndex(2264)));
            table.row("E00L0000", table.caseArray(1588));
            table.row("E00L0000", table.caseArray(396));
            table.row(Displacement, table.caseArray(1998, 1000.0f));
            table.row("E00L5200", table.caseArray(1886));
            rec.emit("B_RL0130");
        }
        {
            TsRecord rec(c.mode);
            Table table(g, rec);
            rec.unit("D00L55");
            resultRows(g, table);
            rec.emit("B_RL0131");
        }
        if (g.letterIn("abc")) {
            TsRecord rec(c.mode);
            Table table(g, rec);
            stressRows(g, rec, table, 901, 1293, word(3), word(1530), word(1644), false);
            rec.emit("B_RL0132");
        }
        if (g.letterIn("aef")) {
            TsRecord rec(c.mode);
            Table table(g, rec);
            stressRows(g, rec, table, 1069, 1349, word(4), word(1531), word(1645), true);
            rec.emit("B_RL0133");
        }
    }

    g.blockStep();
    if (word(2291) > 0.0f && INPARR(in::TubesheetConstruction) != 1.0f) {
        TsRecord rec(c.mode);
        rec.valueWithUnit("E00A8200", word(2273), "D00L01").valueWithUnit("E00A8200", word(2281), "D00L01");
        rec.valueWithUnit("E00A0200", word(2285), "D00L48").valueWithUnit("E00A0200", word(2283), "D00L48");
        rec.valueWithUnit("E00A1100", word(2295), "D00L11").valueWithUnit("E00A1100", word(2293), "D00L11");
        rec.valueWithUnit("E00A0100", word(2277), "D00L55").valueWithUnit("E00A0100", word(2279), "D00L55");
        for (std::int64_t n : {2287, 2289, 2291}) rec.valueWithUnit("E00A8200", word(n), "D00L01");
        asme_blocks::extensionBuiltAgainst(rec, word(2291), comp::FrontTubesheet);
        rec.emit("B_MB0001");
        g.blockStep();
    }

    const UntubedBandWords& band = TSFXRS.untubedBand;
    const bool excess = band(21) > MASTARR(comp::RearTubesheetWork, ZDIMF) || MASTARR(comp::FrontTubesheetWork, ZDIMF) < band(20);
    const bool noBaffle = MASTARR(comp::Baffles, ZTYP) == 5.0f;
    const bool closing =
        MASTARR(comp::TubeProjections, col::ThicknessNoteForm) == 2.0f ? noBaffle : (noBaffle || excess);
    if (!closing) return;
    // The modulus field of the closing record prints 1.0; TSASRES word 1 keeps
    // the tubesheet modulus for the next call.
    constexpr float UnitModulus = 1.0f;
    TsRecord rec(c.mode);
    rec.valueWithUnit("E00A8200", band(10), "D00L01").valueWithUnit("E00A8200", band(9), "D00L01");
    rec.valueWithUnit("E00A1300", band(8), "D00L28").valueWithUnit("E00A1300", band(30), "D00L28");
    rec.value("E00L3300", band(13)).value("E00L3300", UnitModulus);
    rec.value("E00L3300", band(11)).value("E00L3300", band(12));
    rec.valueWithUnit("E00A8200", band(22), "D00L01").valueWithUnit("E00A8200", band(4), "D00L01");
    rec.valueWithUnit("E00A0000", band(24), "D00L55");
    rec.valueWithUnit("E00A8200", band(26), "D00L01").valueWithUnit("E00A8200", band(20), "D00L01");
    rec.emit("B_MB0054");
    g.blockStep();
}

}  // namespace pyrle::ut_ts_asme
