// The flange case driver: one main body flange, a flange with its bolted flat
// cover, or a mating pair on one bolting, from the case tables through the
// bolting set-up and the joint design to the write-back.
#include <algorithm>
#include <cstdio>
#include <string>

#include "calc/flanges/flange_calls.h"
#include "calc/flanges/flange_case.h"
#include "calc/flanges/flanges.h"
#include "data/flange_records.h"
#include "data/input.h"
#include "data/master.h"
#include "data/neighbour_records.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/shell_records.h"
#include "data/trckeys.h"
#include "data/whole.h"
#include "services/result_store.h"
#include "services/results.h"
#include "platform/files.h"
#include "services/engineering.h"
#include "data/property_records.h"
#include "data/words.h"
#include "services/property.h"

namespace pyrle {

namespace {

// Fields: kind, flange, mate, floating-head part, cylinder, its cover, other
// side, (unused), bolted cover, gasket row, mate's gasket row, bolt row, side,
// head cylinder of the groove, (unused).
constexpr FlangeCaseTable kFirstTable{{
    {{2, 17, 0, 24, 2, 5, 1, 0, 0, 31, 0, 101, 0, 2, 0}},
    {{2, 18, 0, 25, 3, 6, 1, 0, 0, 32, 0, 102, 0, 3, 0}},
    {{1, 19, 0, 0, 2, 0, 0, 0, 5, 33, 0, 103, 0, 2, 0}},
    {{1, 20, 0, 0, 3, 0, 0, 0, 6, 34, 0, 104, 0, 3, 0}},
    {{4, 17, 21, 0, 2, 5, 1, 126, 0, 31, 35, 101, 0, 2, 0}},
    {{1, 22, 0, 0, 1, 0, 0, 0, 7, 36, 0, 105, 1, 3, 0}},
    {{3, 23, 22, 0, 4, 7, 1, 0, 0, 36, 36, 105, 2, 3, 0}},
    {{2, 21, 0, 24, 1, 0, 2, 5, 0, 35, 0, 101, 1, 2, 0}},
    {{2, 19, 0, 0, 2, 0, 1, 0, 5, 33, 0, 103, 0, 2, 0}},
    {{2, 20, 0, 0, 3, 0, 1, 0, 6, 34, 0, 104, 0, 2, 0}},
}};

constexpr FlangeCaseTable kSecondTable{{
    {{3, 17, 21, 0, 2, 5, 1, 0, 0, 31, 0, 101, 0, 2, 0}},
    {{3, 18, 22, 0, 3, 6, 1, 0, 0, 32, 0, 102, 0, 3, 0}},
    {{1, 19, 0, 0, 2, 0, 0, 0, 5, 33, 0, 103, 0, 2, 0}},
    {{1, 20, 0, 0, 3, 0, 0, 0, 6, 34, 0, 104, 0, 3, 0}},
    {{1, 21, 0, 0, 1, 0, 2, 5, 5, 31, 0, 101, 0, 2, 0}},
    {{1, 22, 0, 0, 1, 0, 3, 6, 6, 32, 0, 102, 0, 3, 0}},
    {{3, 18, 22, 0, 3, 6, 1, 0, 0, 32, 36, 102, 0, 3, 0}},
    {},
    {},
    {},
}};

FlangeCaseTable g_runFirst = kFirstTable;
FlangeCaseTable g_runSecond = kSecondTable;

float& M(std::int64_t row, std::int64_t column) { return MASTARR(row, column); }
float cell(std::int64_t row, std::int64_t column) { return row >= 1 && row <= 200 ? M(row, column) : 0.0f; }
float& A(std::int64_t word, std::int64_t record = 1) { return COMPRSLT.A(word, record); }
float& B(std::int64_t word, std::int64_t record = 1) { return COMPRSLT.B(word, record); }

bool isFlange(std::int64_t j) { return j >= 17 && j <= 23; }

// The flange record fields the job gives through the Master Array.
void fillRecord(FlgRec& r, std::int64_t flange, std::int64_t boltRow, std::int64_t gasketRow) {
    r.FlgOD = cell(flange, col::OutsideDiameter);
    r.FlgThkGiven = cell(flange, col::Thickness);
    r.FlgBore = cell(flange, col::FlangeInsideDiameter);
    r.HubSlope = cell(flange, col::HubSlope);
    r.HubThkEnd = cell(flange, col::HubThickness);
    r.GrooveDepth = std::max(0.0f, cell(flange, col::GrooveDepth));
    r.BoltCircle = cell(boltRow, col::BoltCircle);
    r.BoltSize = cell(boltRow, col::BoltSize);
    r.BoltCount = wholePart(cell(boltRow, col::BoltCount));
    r.HubLength = cell(flange, col::HubLength);
    r.GsktOD = cell(gasketRow, col::OutsideDiameter);
    r.GsktWidth = cell(gasketRow, col::GasketWidth);
    r.GsktThk = cell(gasketRow, col::Thickness);
    r.GsktMatNo = cell(gasketRow, col::Material);
    r.BoltMatNo = cell(boltRow, col::Material);
}

void clearCells(std::int64_t row, std::initializer_list<std::int64_t> columns) {
    if (row < 1 || row > 200) return;
    for (std::int64_t column : columns) M(row, column) = 0.0f;
}

struct PairLoads {
    float hg = 0.0f, wm2 = 0.0f, wm1 = 0.0f, am = 0.0f;
};
PairLoads pairLoads(const FlangePair& p) { return {p.hg, p.wm2, p.wm1, p.am}; }

void clearLoadOverrides(FlangePair& p) { p.given.hg = p.given.wm2 = p.given.wm1 = 0.0f; }

void takeBolting(FlangePair& p, const FlangePair::Bolting& from) {
    p.given.boltCircle = from.boltCircle;
    p.given.boltSize = from.boltSize;
    p.given.boltCount = from.boltCount;
    p.given.gasketOD = from.gasketOD;
    p.given.flangeOD = from.flangeOD;
}

// The record of flange c as built, for its page and the checks that read it.
void keepBuilt(std::int64_t c, const FlangeWork& w) {
    if (c < 17 || c > 23) return;
    for (std::int64_t k = 1; k <= 100; ++k) {
        FLGRES.built(k, c - 16) = FlangeWorkWord(w, k);
        FLGRES.built(100 + k, c - 16) = FlangeWorkWord(w, 100 + k);
    }
}

// The stress ratio of flange c from its work record's checks.
void keepStressRatio(std::int64_t c, const FlangeWork& w) {
    KeepFlangeStressRatio(c, FlangeWorkWord(w, flw::HubStress), FlangeWorkWord(w, flw::HubStressLimit),
                          FlangeWorkWord(w, flw::RadialStress), FlangeWorkWord(w, flw::TangentialStress),
                          FlangeWorkWord(w, flw::RadialHubMean), FlangeWorkWord(w, flw::TangentialHubMean),
                          FlangeWorkWord(w, flw::FlangeAllowable));
}

void snapshot(FlangeWork& w) {
    for (std::int64_t r = 1; r <= 2; ++r)
        for (std::int64_t k = 1; k <= 100; ++k) w(k, r) = A(k, r);
}

// Hub thicknesses and slope of a flange from the work record just left.
void hubCells(std::int64_t flange) {
    M(flange, col::HubWallSmallEnd) = A(31) + A(6, 2);
    M(flange, col::HubWallLargeEnd) = A(32) + A(6, 2);
    M(flange, col::HubSlope) = A(7, 2);
}

void gasketCells(std::int64_t row) {
    if (row < 1 || row > 200) return;
    M(row, col::GasketDiameter) = A(3);
    M(row, col::OutsideDiameter) = A(35);
    M(row, col::GasketWidth) = A(15);
    M(row, col::Thickness) = A(94);
}

void traceExit() {
    const Text<80>& keys = TRCKEYS.line[0];
    if (!keys.startsWith("TRAC")) return;
    const std::int64_t unit = RUNCTL.file(role::Console);
    files::writeLine(unit, " --- Exit B_FLG ---");
    const std::string_view line = keys.view();
    for (std::size_t p = 4; p + 4 <= line.size() && p < 80; p += 4) {
        if (line.substr(p, 4) != "FLGA") continue;
        files::writeLine(unit, " XFL(100) Array  - Component=" + traceFixed(CURCMP(), 5, 0));
        for (std::int64_t first = 1; first <= 100; first += 10) {
            std::string values;
            for (std::int64_t k = first; k < first + 10; ++k) {
                char buf[32];
                std::snprintf(buf, sizeof buf, "%13.5G", static_cast<double>(B(k, 1)));
                values += buf;
            }
            files::writeLine(unit, values);
        }
    }
}

}  // namespace

const FlangeCaseTable& FirstFlangeCaseTable() { return kFirstTable; }
const FlangeCaseTable& SecondFlangeCaseTable() { return kSecondTable; }

FlangeCaseTable& RunFlangeCaseTable(bool second) { return second ? g_runSecond : g_runFirst; }

void ResetFlangeCaseTables() {
    g_runFirst = kFirstTable;
    g_runSecond = kSecondTable;
    ResetFlangeWriteBackRun();
}

void B_FLG(float caseNumber, float flag) {
    const std::int64_t n = wholePart(caseNumber);
    if (n < 1 || n > FlangeCaseCount) return;

    // The pair block starts empty; the case comes from the table the
    // unit (or the flag-1 case) asks for.
    FlangePair& pair = CMPGEO.flangePair;
    pair = FlangePair{};
    const bool exchanger5 = EXCHTP() == 5.0f;
    FlangeCaseTable& table = RunFlangeCaseTable(exchanger5 || flag == 1.0f);
    FlangeCase c = table[static_cast<std::size_t>(n - 1)];
    const std::int64_t f = c.flange();
    if (!isFlange(f)) return;
    const std::int64_t s = isFlange(c.mate()) ? c.mate() : 0;
    const std::int64_t cyl = c.cylinder();
    const std::int64_t b = c.boltRow();
    const std::int64_t g = c.gasketRow();

    const float entry = CURCMP();
    // The case's flange fills its own record, whichever member the section
    // entered under (the shell cover flange's case enters under its mate 22).
    FlgRec& record = CMPGEO.flgrec(f - 16);
    FlgRec* mateRecord = s > 0 ? &CMPGEO.flgrec(s - 16) : nullptr;

    // The flange's conditions: cleared, then this case's fixed ones.
    ClearFlangeConditions();
    FixedFlangeConditions(c, n);
    FlangeWriteBackInput wb;
    wb.caseNumber = n;
    wb.flag = flag;
    wb.flangeGroove = M(f, col::GrooveDepth) > 0.0f;
    wb.mateGroove = s > 0 && M(s, col::GrooveDepth) > 0.0f;

    // Without a tubesheet section a head cylinder without material
    // stands in for the shell for this case.
    std::int64_t borrowed = 0;
    std::int64_t status = 0;
    if (exchanger5 && (cyl == 2 || cyl == 3) && !(M(cyl, col::Material) > 0.0f)) {
        M(cyl, col::Material) = M(comp::ShellCylinder, col::Material);
        borrowed = cyl;
        if (M(f, col::Material) > 0.0f) {
            DSKIO(1, 1, 5, 1, status);
            for (std::int64_t r = 1; r <= 5; ++r)
                for (std::int64_t k = 1; k <= 100; ++k) B(k, r) = A(k, r);
            DSKIO(2, 1, 5, cyl, status);
            M(cyl, col::OutsideDiameter) = M(comp::ShellCylinder, col::OutsideDiameter);
            M(cyl, col::Thickness) = M(comp::ShellCylinder, col::Thickness);
            if (cyl == 3) M(comp::RearHeadCylinder, col::DimA) = M(comp::ShellCylinder, col::DimA);
        }
        if (cyl == 3) {
            if (M(comp::FrontHeadCylinder, col::Type) < 20.0f && !(M(comp::FrontHeadCylinder, col::Material) > 0.0f) && !(M(comp::FrontCoverFlange, col::Material) > 0.0f) && M(comp::FirstBodyFlange, col::Material) > 0.0f) {
                table[0].field(9) = 5;
                table[2].field(9) = 0;
            }
            // Cylinder 3 had no material before this case lent it the shell's.
            if (M(comp::RearHeadCylinder, col::Type) < 20.0f && !(M(comp::RearCoverFlange, col::Material) > 0.0f) && M(comp::FloatingHeadFlange, col::Material) > 0.0f) {
                table[1].field(9) = 6;
                table[3].field(9) = 0;
            }
        }
    }

    // A mate 21 or 22 with a material takes gasket row 35 or 36 when the case names none.
    if ((s == 21 || s == 22) && M(s, col::Material) > 0.0f && c.field(11) == 0) c.field(11) = s == 21 ? 35 : 36;
    const std::int64_t gs = c.mateGasketRow();

    // The flange's and the mate's data; a job that asks for the
    // dimensions to be found again has them cleared first.
    record.GsktFactorM = cell(g, col::GasketFactorM);
    record.GsktSeatY = cell(g, col::GasketSeatingStressY);
    if (mateRecord) {
        mateRecord->GsktFactorM = cell(gs, col::GasketFactorM);
        mateRecord->GsktSeatY = cell(gs, col::GasketSeatingStressY);
    }
    const bool mateAgain = MASTARR(comp::FrontHeadCylinder, col::CodeChannelThickness) > 0.0f || MASTARR(comp::RearHeadCylinder, col::CodeChannelThickness) > 0.0f;
    const bool again = MASTARR(comp::ShellCylinder, col::BandThickness) > 0.0f || mateAgain;
    if (again) {
        clearCells(g, {col::OutsideDiameter, col::Thickness, col::GasketWidth});
        clearCells(f, {col::OutsideDiameter, col::Thickness, col::FlangeInsideDiameter, col::HubLength, col::HubThickness,
                       col::HubSlope, col::HubWallSmallEnd, col::HubWallLargeEnd});
        clearCells(f + 7, {col::GivenFlangeThickness});
        clearCells(b, {col::BoltSize, col::BoltCount, col::BoltCircle});
        if (c.cover() > 0 && cell(c.cover(), col::Type) == 1.0f) clearCells(c.cover(), {col::Thickness});
    }
    if (s > 0 && mateAgain) {
        clearCells(s, {col::OutsideDiameter, col::Thickness, col::FlangeInsideDiameter, col::HubLength, col::HubThickness,
                       col::HubSlope, col::HubWallSmallEnd, col::HubWallLargeEnd});
        clearCells(b, {col::BoltCircle});
    }
    FlangeDataConditions(c, flag, again, s > 0 && mateAgain);
    fillRecord(record, f, b, g);
    float t = 0.0f;
    PROP(propcode::Header, M(f, col::Material), t, 0.0f, 0.0f);
    record.FlgMatNo = wholePart(PROPRES(1));
    if (mateRecord) {
        fillRecord(*mateRecord, s, b, gs);
        mateRecord->FlgMatNo = wholePart(M(s, col::Material));
    }

    // The remaining conditions; missing bolt, gasket or cylinder materials are said.
    StoredFlangeConditions(c);
    RemainingFlangeConditions(c, n, flag);
    if (flag == 1.0f && cells::FloatingGasketWidth() == 0.0f) cells::FloatingGasketWidth() = RUNSET(run::HalfInchOr12mm);
    CURCMP() = entry;
    if (!(cell(b, col::Material) > 0.0f)) B_MSGPST(287, WarningKind, 0, 0, 0, 0.0f, 0.0f);
    if (!(cell(g, col::Material) > 0.0f)) B_MSGPST(288, WarningKind, 0, 0, 0, 0.0f, 0.0f);
    const bool coverHas = c.cylinderCover() > 0 && cell(c.cylinderCover(), col::Material) > 0.0f;
    if (M(f, col::Material) > 0.0f && !(cell(cyl, col::Material) > 0.0f) && !coverHas) B_MSGPST(290, ErrorKind, 0, 0, 0, 0.0f, 0.0f);
    // The mate (21 or 22) sits on the shell: likewise when the shell has no material.
    if (s > 0 && M(s, col::Material) > 0.0f && !(M(comp::ShellCylinder, col::Material) > 0.0f)) {
        CURCMP() = static_cast<float>(s);
        B_MSGPST(290, ErrorKind, 0, 0, 0, 0.0f, 0.0f);
        CURCMP() = entry;
    }

    // The flange records start empty; the pair's design temperatures.
    for (std::int64_t r = 1; r <= 5; ++r)
        for (std::int64_t k = 1; k <= 100; ++k) B(k, r) = 0.0f;
    const bool boltingGiven = record.BoltCircle > 0.0f || record.BoltCount > 0;
    const bool pair1721 = f == 17 && c.mate() == 21;
    if (pair1721) pair.designTemp = std::max(CMPCND(3), CMPCND(4));
    record.FlgDesTemp = CMPCND(4);
    if (mateRecord) mateRecord->FlgDesTemp = CMPCND(3);

    auto bolt = [&](float component, bool reset) {
        CURCMP() = component;
        pair.reset = reset ? 1.0f : 0.0f;
        flangeCalls.flbolt();
        pair.reset = 0.0f;
    };

    // The first member's bolting, on the case's own flange whichever member the
    // section entered under: the mate of the shell cover flange's case takes
    // this bolting, and a call under the mate would leave it empty. A 17/21
    // pair keeps its loads.
    bolt(static_cast<float>(f), false);
    snapshot(wb.flangeWork);
    PairLoads first;
    if (pair1721) {
        first = pairLoads(pair);
        pair.hg = pair.wm2 = pair.wm1 = pair.am = 0.0f;
        clearLoadOverrides(pair);
    }
    if (g >= 1) M(g, col::GasketDiameter) = A(3);
    M(f, col::BoltLoad) = A(23);
    hubCells(f);
    if (b >= 1 && M(b, col::BoltCircle) == 0.0f) M(b, col::BoltCircle) = A(33);
    M(f, col::OutsideDiameter) = A(29);

    // The bolting and gasket search for the first member.
    CURCMP() = entry;
    flangeCalls.spcfl();
    if (INPARR(in::FrontHeadType) == 3.0f && f == 21 && cells::TubesheetWeldLeg() > 0.0f && !boltingGiven && pair.second.boltCircle < B(7, 1)) {
        pair.given.boltCircle = B(7, 1);
        pair.given.gasketOD = B(8, 1);
        bolt(entry, true);
        snapshot(wb.flangeWork);
        clearLoadOverrides(pair);
    }
    if (f <= 20 && s == 0 && !boltingGiven) {
        bolt(static_cast<float>(f), true);
        snapshot(wb.flangeWork);
    }
    if (DesignCodeSpec() != 4.0f) {
        DSKIO(2, 1, 5, f, status);
        // The check of the flange as built, as its page prints it: the bolting
        // set-up's, not the joint design's own bolting stored just now.
        keepStressRatio(f, wb.flangeWork);
    }

    // The mate on the first member's bolting (22 against 23).
    const bool mateHas = s > 0 && M(s, col::Material) > 0.0f;
    PairLoads second;
    if (mateHas) {
        if (s == 22) {
            pair.given.boltCircle = pair.first.boltCircle;
            pair.given.boltSize = pair.first.boltSize;
            pair.given.boltCount = pair.first.boltCount;
            pair.given.gasketOD = pair.first.gasketOD;
        }
        bolt(static_cast<float>(s), false);
        snapshot(wb.mateWork);
        if (pair1721) second = pairLoads(pair);
        else clearLoadOverrides(pair);
        if (gs >= 1) M(gs, col::GasketDiameter) = A(3);
    }

    // The pair 17/21 shares the larger loads and the bolting of the
    // member that needs more bolt area.
    float mateHg = 0.0f;
    if (pair1721) {
        const float wm1 = std::max(first.wm1, second.wm1);
        pair.given.wm2 = std::max(first.wm2, second.wm2);
        pair.given.wm1 = wm1;
        pair.given.hg = first.wm1 < wm1 ? first.hg - first.wm1 + wm1 : 0.0f;
        mateHg = second.wm1 < wm1 ? second.hg - second.wm1 + wm1 : 0.0f;
        if (M(f, col::Material) > 0.0f && mateHas) takeBolting(pair, second.am > first.am ? pair.second : pair.first);
    }

    // Both members again on the common bolting.
    if (c.mate() > 0 && s > 0) {
        bolt(static_cast<float>(f), false);
        snapshot(wb.flangeWork);
        if (M(f, col::Thickness) == 0.0f) M(f, col::Thickness) = A(34);
        M(f, col::DesignedThickness) = A(34);
        gasketCells(g);
        M(f, col::BoltLoad) = A(23);
        M(f, col::HubWallSmallEnd) = A(31) + A(6, 2);
        M(f, col::HubWallLargeEnd) = A(32) + A(6, 2);

        pair.given.hg = pair1721 ? mateHg : 0.0f;
        bolt(static_cast<float>(s), false);
        snapshot(wb.mateWork);
        if (M(s, col::Thickness) == 0.0f) M(s, col::Thickness) = A(34);
        if (M(s, col::DesignedThickness) == 0.0f) M(s, col::DesignedThickness) = A(34);
        gasketCells(gs);
        M(s, col::BoltLoad) = A(23);
        M(s, col::OutsideDiameter) = A(29);
        hubCells(s);
    }
    CURCMP() = entry;

    // Each flange's record as built: the work record its rows took.
    keepBuilt(f, wb.flangeWork);
    if (c.mate() > 0 && s > 0) keepBuilt(s, wb.mateWork);

    // The tubesheet pages' slots from the flange that clamps the plate: G, the
    // operating load Wm1, the design bolt load W, hG and C of its bolting as
    // built. Then the write-back.
    std::int64_t slot = 0;
    if (f == 17) slot = 1;
    if (f == 18) slot = 2;
    if (f == 21 && M(comp::FrontHeadCylinder, col::Type) == 31.0f && M(comp::RearHeadCylinder, col::Type) >= 71.0f) slot = 1;
    if (slot > 0) {
        const FlangeWork& w = wb.flangeWork;
        const float values[5] = {FlangeWorkWord(w, flw::GasketReactionDiameter), FlangeWorkWord(w, flw::OperatingBoltLoad),
                                 FlangeWorkWord(w, flw::BoltLoad), FlangeWorkWord(w, flw::GasketArm),
                                 FlangeWorkWord(w, flw::BoltCircle)};
        for (std::int64_t w = 1; w <= 5; ++w) TSASRES.flangeSlots(w, slot) = values[w - 1];
    }
    if (RUNSET(run::StopRequest) != 1.0f) {
        FlangeWriteBack(c, wb);
        CURCMP() = entry;
        if (M(f, col::Type) < 50.0f) {
            // The mate keeps the record of its bolting on the pair's common
            // bolting (stored by its last set-up call), the one its rows
            // hold: the joint design's record would print another bolting
            // on the mate's page than on its flange's.
            if (s > 0 && gs >= 1) M(gs, col::GasketOutsideDiameter) = B(76, 4);
            if (c.cover() > 0) {
                for (std::int64_t k = 1; k <= 100; ++k) B(k, 1) = XFL(k);
                DSKIO(2, 1, 5, c.cover(), status);
            }
        }
    }

    // A borrowed cylinder gives its material back; the entry component returns.
    if (borrowed > 0) M(borrowed, col::Material) = 0.0f;
    CURCMP() = entry;
    traceExit();
}

}  // namespace pyrle
