// The bundle section: defaults of the bundle components, the tube layout, the
// U-bend schedule, the baffle record, the tube count and the hand-over to the
// host's tube-layout component. Runs on every pass of the component loop; a
// default is written only where the word is not above 0, so a value an earlier
// pass settled stands.
#include "calc/bundle/bundle_section.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <string>
#include <type_traits>

#include "calc/bundle/bundle.h"
#include "calc/bundle/layout_handover.h"
#include "calc/bundle/tube_layout.h"
#include "data/input.h"
#include "data/master.h"
#include "data/property_records.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/text.h"
#include "data/tubelayout.h"
#include "data/whole.h"
#include "data/words.h"
#include "output/result_store_console.h"
#include "platform/host.h"
#include "services/engineering.h"
#include "services/property.h"
#include "services/result_store.h"
#include "services/results.h"

namespace pyrle {

BundleSectionWords BNDSEC;

namespace {

constexpr std::int64_t MessageBendWall = 548;
constexpr std::int64_t MessageCutAboveHalf = 677;
constexpr std::int64_t MessagePattern45 = 827;
constexpr std::int64_t MessageTubesManyPasses = 756;
constexpr std::int64_t MessageTubesFewPasses = 152;
constexpr std::int64_t MessageOtlLarger = 177;
constexpr std::int64_t MessageComponentCount = 954;

float& M(int j, int k) { return MASTARR(j, k); }
// The spacer material missing from the tables is said once in the run.
bool spacerGapSaid = false;
float above0Or(float v, float otherwise) { return v > 0.0f ? v : otherwise; }
float whole(float v) { return static_cast<float>(wholePart(v)); }

float resultWord(int w) { return COMPRSLT.B((w - 1) % 100 + 1, (w - 1) / 100 + 1); }

// Material group (property code 1, word 5); 0 for no material.
float materialGroup(float material) {
    if (!(material > 0.0f)) return 0.0f;
    float temperature = 0.0f;
    PROP(propcode::Header, material, temperature, 0.0f, 0.0f);
    return PROPRES(5);
}

float allowableStress(float material, float temperature) {
    if (!(material > 0.0f)) return 0.0f;
    PROP(propcode::Allowable, material, temperature, 0.0f, 0.0f);
    return PROPRES(1);
}

float shellInside() { return M(comp::ShellCylinder, ZOD) - 2.0f * M(comp::ShellCylinder, ZTKS); }

// The channel at the end with the smaller inside diameter (the rear
// on a tie).
void governingChannel(BundleSectionWords& w) {
    const bool frontCylinder = M(comp::FrontHeadCylinder, ZMAT) > 0.0f;
    const float front = frontCylinder ? M(comp::FrontHeadCylinder, ZOD) - 2.0f * M(comp::FrontHeadCylinder, ZTKS) : M(comp::FrontHeadCover, ZOD) - 2.0f * M(comp::FrontHeadCover, ZTKS);
    const bool rearCylinder = M(comp::RearHeadCylinder, ZMAT) > 0.0f;
    const float t6 = M(comp::RearHeadCover, ZTYP) == 5.0f ? 0.0f : M(comp::RearHeadCover, ZTKS);
    const float rear = rearCylinder ? M(comp::RearHeadCylinder, ZOD) - 2.0f * M(comp::RearHeadCylinder, ZTKS) : M(comp::RearHeadCover, ZOD) - 2.0f * t6;
    int end = 0;  // 1 front, 2 rear
    if (front > 0.0f && rear > 0.0f) end = front < rear ? 1 : 2;
    else if (front > 0.0f) end = 1;
    else if (rear > 0.0f) end = 2;
    w.channelThickness = w.channelOd = 0.0f;
    if (end == 1) {
        const int j = frontCylinder ? 2 : 5;
        w.channelThickness = M(j, ZTKS);
        w.channelOd = M(j, ZOD);
    } else if (end == 2) {
        w.channelThickness = rearCylinder ? M(comp::RearHeadCylinder, ZTKS) : t6;
        w.channelOd = rearCylinder ? M(comp::RearHeadCylinder, ZOD) : M(comp::RearHeadCover, ZOD);
    }
}

// B_STEMA's inputs; its outputs are cleared by the caller.
void callStema(BundleSectionWords& w, float jobOtl) {
    StemaArgs& s = w.stema;
    s(stema::ShellWall) = M(comp::ShellCylinder, ZTKS);
    s(stema::ChannelWall) = w.channelThickness;
    s(stema::ShellOd) = M(comp::ShellCylinder, ZOD);
    s(stema::ChannelOd) = w.channelOd;
    s(stema::Mode) = 4.0f;
    s(stema::RearHeadType) = M(comp::RearHeadCylinder, ZTYP);
    s(stema::GivenAllowance) = 0.0f;
    s(9) = RUNSET(run::TubeDesignPressure);
    s(10) = M(comp::TubeSide, ZNO);
    s(11) = M(comp::TubeSide, ZDIMB);
    s(12) = M(comp::TubeSide, ZDIMA);
    s(13) = RUNSET(run::ShellDesignPressure);
    s(14) = M(comp::ShellSide, ZNO);
    s(15) = M(comp::ShellSide, ZDIMB);
    s(16) = M(comp::ShellSide, ZDIMA);
    s(stema::Temcls) = TEMCLS();
    s(stema::WideClearance) = (TEMCLS() == 3.0f || M(comp::RunWideSelectors, 3) > 1.0f) ? 1.0f : 0.0f;
    s(stema::FlangeWidth) = M(comp::FloatingGasketRow, ZDIMA);
    s(stema::BoltSize) = (EXCHTP() >= 3.0f && M(comp::RearHeadCylinder, ZTYP) >= 60.0f) ? M(comp::FloatingHeadBolting, ZOD) : 0.0f;
    s(21) = 0.0f;
    s(stema::BaffleSpacing) = M(comp::Baffles, ZTYP) == 5.0f ? M(comp::Baffles, ZDIME) / 2.0f : M(comp::Baffles, ZDIME);
    s(stema::Otl) = jobOtl;
    s(stema::TieRodDiameter) = M(comp::BaffleRecord, ZOD);
    s(stema::TieRodCount) = M(comp::BaffleRecord, ZNO);
    s(50) = M(comp::TubeSideTubesheetData, col::LeastThickness);
    s(51) = DesignCodeSpec();
    s(52) = M(comp::TubeSideTubesheetData, col::RadiographyCategory);
    B_STEMA(s);
}

// The smallest U-bend diameter [in | mm], 3 tube ODs unless given, and the wall it needs before
// bending by TEMA RCB-2.31, t_o = t_1 (1 + d_o / (4 R)), plus the allowance.
float uBendMinimum() {
    const float rear = M(comp::RearHeadCylinder, ZTYP);
    if (!(rear >= 70.0f && rear <= 79.0f)) return 0.0f;
    const float dmin = M(comp::Tubes, ZDIMH) > 0.0f ? M(comp::Tubes, ZDIMH) : 3.0f * M(comp::Tubes, ZOD);
    if (item(in::RearHeadType) == 7.0f && TEMCLS() <= 3.0f && dmin > 0.0f) {
        const float allowance = cells::ImpingementAllowance();
        const float t1 = UBendRequiredWall();
        const float r = dmin / 2.0f;
        M(comp::Tubes, 23) = allowance + t1 * (1.0f + M(comp::Tubes, ZOD) / (4.0f * r));
        M(comp::Tubes, 24) = r;
        if (M(comp::Tubes, ZTKS) < M(comp::Tubes, 23)) {
            CURCMP() = 38.0f;
            B_MSGPST(MessageBendWall, WarningKind, 0, 0, 0, M(comp::Tubes, ZTKS), M(comp::Tubes, 23));
        }
    }
    return dmin;
}

// A clear zone given as a length, or as a percentage of the shell
// inside diameter.
float clearZone(int length, int percent) {
    if (item(length) > 0.0f) return item(length);
    if (item(percent) > 0.0f) {
        const float di = M(comp::ShellCylinder, ZDIMH) > 0.0f ? M(comp::ShellCylinder, ZDIMH) : shellInside();
        return item(percent) / 100.0f * di;
    }
    return 0.0f;
}

float tieRodMaterial(float g39) {
    float m = M(comp::Baffles, ZMAT);
    if (DesignCodeSpec() == 1.0f) m = g39 < 2.0f ? 1503.0f : 1504.0f;
    const float given = item(in::TieRodMaterial);
    if (given > 0.0f) {
        if (given >= 100.0f) m = given;
        else if (CURCOD() > 1.0f) m = M(comp::Baffles, ZMAT);
        else m = given < 2.0f ? 1503.0f : 1504.0f;
    }
    return m;
}

// The code's spacer material by the baffle material's group; 0 for a group
// the table does not name.
float spacerByGroup(std::int64_t group) {
    if (CURCOD() == 3.0f) return group <= 2 ? 3402.0f : group == 3 ? 3411.0f : 3461.0f;
    if (CURCOD() == 2.0f) return 2701.0f;
    switch (group) {
        case 1: return 1403.0f;
        case 2: return 1404.0f;
        case 3: return 1408.0f;
        case 4: return 1425.0f;
        case 5: return 1434.0f;
        case 6: return 1436.0f;
        case 7: return 1432.0f;
        case 8: return 1451.0f;
        case 9:
        case 10: return 1428.0f;
        default: return 0.0f;
    }
}

// Spacer material when the job names none: by the baffle material's group. A
// code's spacer material that no material table holds (the CODAP and AD
// databanks ship empty) leaves the spacers of the baffle material, which the
// job's own tables hold, and the host hears of it once in the run.
float spacerMaterial() {
    if (item(in::SpacerMaterial) >= 100.0f) return item(in::SpacerMaterial);
    // A small code asks for the tube material.
    if (item(in::SpacerMaterial) > 0.0f) return M(comp::Tubes, ZMAT);
    const float baffle = M(comp::Baffles, ZMAT);
    const float g = materialGroup(baffle);
    if (!(g > 0.0f)) return baffle;
    const float byGroup = spacerByGroup(wholePart(g));
    if (!(byGroup > 0.0f)) return baffle;
    if (MaterialHeld(byGroup)) return byGroup;
    if (!spacerGapSaid) {
        hostMessage("Spacer material " + std::to_string(wholePart(byGroup)) + " is in no material table: baffle material " +
                    std::to_string(wholePart(baffle)) + " taken");
        spacerGapSaid = true;
    }
    return baffle;
}

// The longitudinal baffle and its plate check.
void longitudinalBaffle(float u) {
    CURCMP() = static_cast<float>(comp::LongitudinalBaffle);
    const int j = comp::LongitudinalBaffle;
    const bool thicknessGiven = INPFLG(1212) == 1.0f;
    float t = materialGroup(M(j, ZMAT)) > 2.0f ? 0.125f * u : 0.25f * u;
    if (TEMCLS() == 3.0f) t = 0.25f * u;
    t = B_RNDINC(t, 1.0f, M(j, ZMAT));
    if (thicknessGiven) t = item(1212);
    M(j, ZTKS) = t;
    M(j, ZOD) = shellInside();
    M(j, ZNO) = item(in::ShellType) == 4.0f ? 2.0f : 1.0f;
    if (item(in::ShellType) == 4.0f) {
        M(j, ZDIMA) = (M(comp::Tubes, ZDIMB) - 2.0f * M(comp::ShellCylinder, ZOD) - M(comp::FrontTubesheet, ZTKS) - M(comp::RearTubesheet, ZTKS)) / 2.0f;
    } else {
        const float s = item(in::ShellType) == 3.0f ? M(comp::ShellCylinder, ZOD) : M(comp::ShellCylinder, ZOD) / 2.0f;
        M(j, ZDIMA) = M(comp::Tubes, ZDIMB) - s - M(comp::FrontTubesheet, ZTKS) - M(comp::RearTubesheet, ZTKS);
    }

    const float length = above0Or(item(1213), M(j, ZDIMA));
    const float width = above0Or(item(1214), M(j, ZOD));
    float stress = allowableStress(M(j, ZMAT), M(comp::ShellSide, ZNO));
    if (stress == 0.0f) {
        M(j, ZMAT) = M(comp::ShellCylinder, ZMAT);
        stress = allowableStress(M(comp::ShellCylinder, ZMAT), M(comp::ShellSide, ZNO));
    }
    const std::int64_t group = wholePart(materialGroup(M(j, ZMAT)));
    const float corrosion = above0Or(item(1217), 0.0f);
    float q = item(1215) > 0.0f ? item(1215) : item(1218);
    const float factor = item(in::UnitSystemAsked) == 3.0f ? 0.01f : item(in::UnitSystemAsked) == 2.0f ? 0.1f : 1.0f;
    // The selector is kept in word 21 for the record, and goes to word 20,
    // where the plate check reads the edge-support case.
    M(j, 21) = whole(item(1216));
    M(j, 20) = M(j, 21);
    // The plate goes in at the thickness it has, default or given, so the
    // check reports a short plate (356) instead of thickening it.
    float checked = t;
    float allowed[3] = {0.0f, 0.0f, 0.0f};
    float required = 0.0f;
    B_BAFTHK(length, width, stress, group, M(comp::ShellCylinder, ZDIMH), M(comp::ShellCylinder, ZMAT), u, checked, allowed, DesignCodeSpec(),
             TEMCLS(), j, corrosion, q, required, factor);
    M(j, ZDIMF) = allowed[0];
    M(j, ZDIMG) = allowed[1];
    M(j, ZDIMH) = allowed[2];
    M(j, ZDIME) = required;
    if (!thicknessGiven && checked > M(j, ZTKS)) M(j, ZTKS) = checked;
}

std::int64_t orientationCode(float angle) {
    if (angle == 90.0f) return 2;
    if (angle == 180.0f) return 3;
    if (angle == 270.0f) return 4;
    if (angle == 360.0f) return 5;
    return 1;
}

bool onShellSide(int j) { return M(j, ZNO) > 2.5f && M(j, ZNO) < 7.5f; }

// A nozzle designated inlet (1) or outlet (2) hands its angle and bore to the
// layout record; a later one overwrites an earlier one.
void inletOrOutlet(int j, std::int64_t d) {
    if (d != 1 && d != 2) return;
    TLayCm& lay = TLAYCM;
    (d == 1 ? lay.ShlInletOrient : lay.ShlOutletOrient) = wholePart(M(j, ZDIMB));
    (d == 1 ? lay.ShlInletID : lay.ShlOutletID) = M(j, ZOD) - 2.0f * M(j, ZTKS);
}

// The shell-side nozzle list and the inlet and outlet of the layout.
// Returns the outside diameters of the inlets of 61 to 70 and of 71 to 80.
void shellNozzles(BundleSectionWords& w, float unitSystem, float& inletOd, float& attachedInletOd) {
    inletOd = attachedInletOd = 0.0f;
    std::int64_t n = 0;
    bool zeroSeen = false;
    // Undesignated nozzles are numbered only on a job that designates none: where
    // the job names its inlet and outlet, a vent or drain must not take them over.
    bool designated = false;
    for (int j = comp::FirstNozzle; j < comp::FirstNozzle + 10; ++j)
        if (onShellSide(j) && wholePart(M(j, ZDIMC)) > 0) designated = true;
    for (int j = comp::FirstNozzle; j < comp::FirstNozzle + 10; ++j) {
        if (!onShellSide(j)) continue;
        ShellNozzleEntry& e = w.nozzles[n++];
        std::int64_t d = wholePart(M(j, ZDIMC));
        if (d == 0 && !designated) {
            d = zeroSeen ? 2 : 1;
            zeroSeen = true;
        }
        e.designation = d;
        e.orientation = orientationCode(M(j, ZDIMB));
        if (M(j, 17) > 0.0f) {
            e.insideDia = M(j, 17);  // the wall stays as the last call left it
        } else if (M(j, ZTKS) > 0.0f) {
            e.wall = M(j, ZTKS);
            e.insideDia = M(j, ZOD) - 2.0f * e.wall;
        } else {
            e.wall = DefaultNozzleWall(M(j, ZOD), unitSystem);
            e.insideDia = M(j, ZOD) - 2.0f * e.wall;
        }
        if (d == 1) inletOd = M(j, ZOD);
        inletOrOutlet(j, d);
    }
    w.nozzleCount = n;
    for (int j = 71; j <= 80; ++j) {
        if (!onShellSide(j)) continue;
        const std::int64_t d = wholePart(M(j, ZDIMC));
        if (d == 1) attachedInletOd = M(j, ZOD);
        inletOrOutlet(j, d);
    }
}

// The option words of the hand-over block.
void layoutOptions() {
    TLayCm& lay = TLAYCM;
    lay.HoLayoutOpt = item(1169) == 2.0f ? wholePart(item(1169)) : wholePart(item(1167));
    lay.HoOpt1170 = item(1170) > 0.0f ? wholePart(item(1170)) : 0;
    if (item(1171) > 0.0f) lay.HoOpt1171 = wholePart(item(1171));
    if (item(1172) > 0.0f) lay.HoOpt1172 = wholePart(item(1172));
    if (item(1173) > 0.0f) lay.HoOpt1173 = wholePart(item(1173));
}

// The rows of the chosen layout, packed from the bottom.
void uBendSchedule(float dmin) {
    static Array1<float, LayoutMaxRows> x0, y;
    static Array1<std::int32_t, LayoutMaxRows> half, count;
    const TLayCm& lay = TLAYCM;
    std::int32_t n = 0;
    for (int r = 1; r <= LayoutMaxRows; ++r) {
        if (!(lay.RowCount(r) > 0)) continue;
        ++n;
        x0(n) = lay.RowX0(r);
        y(n) = lay.RowY(r);
        half(n) = lay.RowHalfCount(r);
        count(n) = lay.RowCount(r);
    }
    const std::size_t used = static_cast<std::size_t>(n);
    B_UBENDS(std::span<const float>(x0.data(), used), std::span<const float>(y.data(), used),
             std::span<const std::int32_t>(half.data(), used), std::span<const std::int32_t>(count.data(), used), n,
             lay.XShift, lay.XStep, std::min(M(comp::TubeSide, col::Passes), 16.0f), dmin, M(comp::Tubes, ZDIMB));
}

// The tube count and the messages when more are asked than fit.
void tubeCount() {
    const TLayCm& lay = TLAYCM;
    float& tubes = M(comp::Tubes, ZNO);
    if (!(tubes > 0.0f)) {
        if (item(200) == 1.0f) {
            tubes = item(3981);
        } else {
            const float total = static_cast<float>(lay.MapTubes);
            tubes = total < 1.0f ? lay.TubeNumForAll : std::min(total, lay.TubeNumForAll);
        }
    }
    const float n = lay.TubeNumForAll;
    if (n > 0.0f && tubes > n) {
        CURCMP() = 38.0f;
        if (M(comp::TubeSide, col::Passes) >= 4.0f) B_MSGPST(MessageTubesManyPasses, WarningKind, 0, 0, 0, tubes, n);
        else if (item(200) != 1.0f) B_MSGPST(MessageTubesFewPasses, WarningKind, 0, 0, 0, tubes, n);
    }
}

// The source words of the hand-over block (the option words were set before the layout); the
// baffle hole gap by TEMA RCB-4.2 (the span twice the baffle spacing), rod baffles' by the pitch.
BndHnd fillHandOver(const BundleSectionWords& w, float u, float dmin) {
    TLayCm& lay = TLAYCM;
    for (int k = 1; k <= 3; ++k) {
        lay.HoNozDesig(k) = lay.HoNozOrient(k) = 0;
        lay.HoNozID(k) = lay.HoNozWall(k) = 0.0f;
    }
    int k = 0;
    for (std::int64_t i = 0; i < w.nozzleCount && k < 3; ++i) {
        const ShellNozzleEntry& e = w.nozzles[i];
        if (!(e.designation > 0)) continue;
        ++k;
        lay.HoNozDesig(k) = e.designation;
        lay.HoNozOrient(k) = e.orientation;
        lay.HoNozID(k) = e.insideDia;
        lay.HoNozWall(k) = e.wall;
    }

    const float od = M(comp::Tubes, ZOD);
    float hole = u / 64.0f;
    if (od >= 1.26f * u || 2.0f * M(comp::Baffles, ZDIME) <= 36.0f * u) hole = u / 32.0f;
    if (lay.BaffleKind == 7.0f || lay.BaffleKind == 8.0f)
        hole = od <= 0.8f * u ? M(comp::Tubes, ZDIMA) - 0.0625f * u - od : M(comp::Tubes, ZDIMA) - 0.1172f * u - od;
    if (lay.BaffleKind == 6.0f) hole = 0.0f;
    lay.HoHoleGap = hole;
    lay.HoOpt1150 = wholePart(item(in::PartitionOrientation));
    lay.HoBaffleFlag = M(comp::Baffles, ZTYP) == 5.0f ? 2 : 1;

    BndHnd h{};
    h.unitSystem = wholePart(RUNSET(run::OutputUnitSystem));
    h.tubes = wholePart(M(comp::Tubes, ZNO));
    h.tieRods = wholePart(M(comp::BaffleRecord, ZNO));
    h.stripPairs = item(in::TubeProjectionPairs) > 0.0f ? wholePart(item(in::TubeProjectionPairs)) : 0;
    h.tieRodDia = M(comp::BaffleRecord, ZOD);
    h.spacerDia = M(comp::ShellSideProcess, ZOD);
    h.impWidth = item(250);
    h.impThickness = item(135);
    h.impClearance = item(136);

    lay.HoOtlGap = M(comp::ShellCylinder, ZDIMH) - M(comp::Tubes, ZDIMI);
    lay.HoTopZone = M(comp::ImpingementPlate, ZDIMA);
    lay.HoSideZone = lay.HoSideZone2 = M(comp::ImpingementPlate, ZDIMC);
    lay.HoBottomZone = M(comp::ImpingementPlate, ZDIMB);
    lay.HoLaneWidth = lay.LaneWidth;
    lay.HoUBendMin = dmin > 0.0f ? dmin : lay.LaneWidth;
    lay.HoCutOrient = M(comp::Baffles, ZDIMA);
    lay.HoBafSpacing = M(comp::Baffles, ZDIME);
    lay.HoBafThk = M(comp::Baffles, ZTKS);
    lay.HoBafGap = M(comp::ShellCylinder, ZDIMH) - M(comp::Baffles, ZOD);
    if (M(comp::Baffles, ZTYP) == 2.0f) {
        lay.HoCutPct1 = M(comp::Baffles, ZDIMC);
        lay.HoCutPct2 = M(comp::Baffles, ZDIMB);
    } else {
        lay.HoCutPct1 = M(comp::Baffles, ZDIMB);
    }
    lay.HoTubeType = wholePart(M(comp::Tubes, ZTYP));
    lay.HoTemaClass = TEMCLS();
    lay.HoShellWall = M(comp::ShellCylinder, ZTKS);
    lay.HoKettleID = M(comp::KettleShell, ZOD) - 2.0f * M(comp::KettleShell, ZTKS);
    lay.HoKettleOD = M(comp::KettleShell, ZOD);
    lay.HoFrontHead = item(in::FrontHeadType);
    lay.HoRearHead = item(in::RearHeadType);
    if (item(in::RearHeadType) == 7.0f && lay.HoUTube < 1) lay.HoUTube = 1;
    return h;
}

}  // namespace

float DefaultNozzleWall(float od, float unitSystem) {
    if (unitSystem <= 1.0f) return od <= 1.0f ? 0.125f : od <= 2.5f ? 0.1875f : od <= 6.0f ? 0.25f : 0.375f;
    return od <= 25.0f ? 3.0f : od <= 65.0f ? 5.0f : od <= 150.0f ? 7.0f : 13.0f;
}

void ResetBundleSectionRun() {
    static_assert(std::is_trivially_copyable_v<BundleSectionWords>);
    std::memset(static_cast<void*>(&BNDSEC), 0, sizeof BNDSEC);
    ResetTubeLayoutHandOver();
    spacerGapSaid = false;
}

void B_BUNDLE() {
    BundleSectionWords& w = BNDSEC;
    TLayCm& lay = TLAYCM;
    if (INPTXT.heading[0].view().substr(4, 4) == "DBUG") B_DSKDBG();

    // 1, 2
    const float u = RunLengthFactor();
    const float unitSystem = RUNSET(run::OutputUnitSystem);
    const bool type5 = EXCHTP() == 5.0f;
    std::fill(w.stema.data(), w.stema.data() + 52, 0.0f);
    // The limit the job gave is read once a run: later passes find the limit
    // in use in its word.
    if (!w.jobOtlTaken) {
        w.jobOtlTaken = true;
        w.jobOtl = M(comp::Tubes, ZDIMI) > 0.0f ? M(comp::Tubes, ZDIMI) : 0.0f;
    }

    // 3 to 6: channel, defaults and the outer tube limit.
    float computedOtl = 0.0f;
    if (!type5) {
        governingChannel(w);
        callStema(w, w.jobOtl);
        computedOtl = w.stema(stema::Otl);
        float otl = computedOtl;
        if (w.jobOtl > 0.0f && !(w.jobOtl > shellInside())) otl = w.jobOtl;
        M(comp::Tubes, ZDIMI) = otl;
    }
    lay.OtlDia = type5 ? 0.0f : M(comp::Tubes, ZDIMI);
    CURCMP() = 38.0f;

    // 7, 8
    const float dmin = uBendMinimum();
    float cut1 = M(comp::BaffleRecord, col::DimE);
    if (M(comp::Baffles, ZTYP) == 2.0f) {
        if (M(comp::Baffles, ZDIMB) > 0.0f) cut1 = lay.BafCutUsed = M(comp::Baffles, ZDIMB);
        if (M(comp::Baffles, ZDIMC) > 0.0f) lay.BafCut2Used = M(comp::Baffles, ZDIMC);
    }
    if (cut1 > 1.0f) cut1 /= 100.0f;
    if (lay.BafCutUsed > 1.0f) lay.BafCutUsed /= 100.0f;
    if (lay.BafCut2Used > 1.0f) lay.BafCut2Used /= 100.0f;
    if (cut1 > 0.5f) {
        CURCMP() = 39.0f;
        B_MSGPST(MessageCutAboveHalf, WarningKind, 0, 0, 0, 0.0f, 0.0f);
    }

    // 9, 10: clear zones and the baffle diameter.
    const float topZone = clearZone(1160, 1163);
    const float bottomZone = clearZone(1162, 1165);
    const float sideZone = clearZone(1161, 1164);
    CURCMP() = 39.0f;
    if (!(M(comp::Baffles, ZOD) > 0.0f)) M(comp::Baffles, ZOD) = shellInside() - (type5 ? 0.0f : w.stema(stema::BaffleClearance));
    M(comp::ImpingementPlate, ZDIMA) = topZone;
    M(comp::ImpingementPlate, ZDIMB) = bottomZone;
    M(comp::ImpingementPlate, ZDIMC) = sideZone;

    // 11: baffle thickness.
    if (!(M(comp::Baffles, ZTKS) > 0.0f)) {
        M(comp::Baffles, ZTKS) = M(comp::Baffles, ZTYP) == 6.0f ? u : B_RNDINC(w.stema(stema::BaffleThickness), 1.0f, M(comp::Baffles, ZMAT));
    }
    const float g39 = materialGroup(M(comp::Baffles, ZMAT));
    if (!(item(in::BaffleThickness) > 0.0f) && RUNSET(run::BaffleOption) > 0.0f) {
        const float least = 2.0f * M(comp::ShellSide, ZDIMA);
        if (M(comp::Baffles, ZTKS) < least) M(comp::Baffles, ZTKS) = B_RNDUP(least, 1.0f, RUNSET(run::ThicknessIncrement));
    }

    // 12: tie rods.
    M(comp::BaffleRecord, ZMAT) = tieRodMaterial(g39);
    if (!(M(comp::BaffleRecord, ZNO) > 0.0f)) M(comp::BaffleRecord, ZNO) = type5 ? 0.0f : w.stema(stema::TieRodCount);
    if (!(M(comp::BaffleRecord, ZOD) > 0.0f)) M(comp::BaffleRecord, ZOD) = type5 ? 0.0f : w.stema(stema::TieRodDiameter);
    // Whole rods on either side, also for an odd count.
    if (!(M(comp::BaffleRecord, ZDIMA) > 0.0f)) M(comp::BaffleRecord, ZDIMA) = whole(M(comp::BaffleRecord, ZNO) / 2.0f) + 1.0f;
    if (!(M(comp::BaffleRecord, ZDIMB) > 0.0f)) M(comp::BaffleRecord, ZDIMB) = M(comp::BaffleRecord, ZNO) - M(comp::BaffleRecord, ZDIMA);

    // 13: spacers and component 42.
    CURCMP() = 41.0f;
    if (!type5) M(comp::ShellSideProcess, ZMAT) = spacerMaterial();
    M(comp::ShellSideProcess, ZOD) = M(comp::BaffleRecord, ZOD) + (RUNSET(run::UnitSystem) <= 1.0f ? 0.25f : 6.0f);
    M(comp::ShellSideProcess, ZTKS) = 0.109f * u;
    M(comp::ShellSideProcess, ZDIMB) = 2.0f * M(comp::Baffles, ZNO);
    M(comp::ShellSideProcess, ZDIMA) = (M(comp::BaffleRecord, ZNO) - 2.0f + M(comp::BaffleRecord, ZDIMA)) * whole(M(comp::Baffles, ZNO) / 2.0f);
    M(comp::ShellSideProcess, ZNO) = M(comp::ShellSideProcess, ZDIMA) + M(comp::ShellSideProcess, ZDIMB);
    M(comp::TubeSideProcess, ZDIMA) = 2.0f * M(comp::Baffles, ZDIME);
    M(comp::TubeSideProcess, ZDIMB) = M(comp::Baffles, ZDIME);

    // 14: impingement plate.
    if (M(comp::ImpingementPlate, ZTYP) > 1.0f) {
        CURCMP() = 43.0f;
        M(comp::ImpingementPlate, ZTKS) = M(comp::Baffles, ZTKS);
        M(comp::ImpingementPlate, ZMAT) = M(comp::Baffles, ZMAT);
        M(comp::ImpingementPlate, ZNO) = (M(comp::ShellCylinder, ZTYP) == 40.0f || M(comp::ShellCylinder, ZTYP) == 52.0f) ? 2.0f : 1.0f;
    }

    // 15
    if (M(comp::LongitudinalBaffle, ZMAT) > 0.0f) longitudinalBaffle(u);

    // 16, 17
    float inletOd = 0.0f, attachedInletOd = 0.0f;
    shellNozzles(w, unitSystem, inletOd, attachedInletOd);
    layoutOptions();
    if (item(in::TubeProjectionPairs) > 0.0f) M(comp::TubeProjections, ZNO) = 2.0f * item(in::TubeProjectionPairs);
    if (M(comp::Tubes, ZDIMC) == 4.0f && item(381) != 2.0f) {
        CURCMP() = 38.0f;
        B_MSGPST(MessagePattern45, NoteKind, 0, 0, 0, 0.0f, 0.0f);
    }
    const float partitionMaterial =
        M(comp::FrontPartitionRib, ZMAT) > 0.0f ? M(comp::FrontPartitionRib, ZMAT) : (M(comp::FrontHeadCylinder, ZMAT) > 0.0f ? M(comp::FrontHeadCylinder, ZMAT) : M(comp::FrontHeadCover, ZMAT));
    const float partitionGroup = materialGroup(partitionMaterial);

    // 18: the layout.
    TubeLayoutArgs a{};
    a.mode = 3;
    a.unitSystem = unitSystem;
    a.shellKind = whole(M(comp::ShellCylinder, ZTYP) / 10.0f);
    a.rearHead = whole(M(comp::RearHeadCylinder, ZTYP) / 10.0f);
    a.temaClass = TEMCLS();
    a.shellId = M(comp::ShellCylinder, ZDIMH);
    a.otlDia = lay.OtlDia;
    a.tubeOd = M(comp::Tubes, ZOD);
    a.pitch = M(comp::Tubes, ZDIMA);
    a.pattern = M(comp::Tubes, ZDIMC);
    a.passes = std::min(M(comp::TubeSide, col::Passes), 16.0f);
    a.arrangement = M(comp::FrontPartitionRib, ZTYP);
    a.baffleType = M(comp::Baffles, ZTYP);
    a.cut1 = cut1;
    a.cut2 = lay.BafCut2Used;
    a.cut3 = lay.BafCut3Used;
    a.cutOrient = M(comp::Baffles, ZDIMA);
    a.baffleOd = M(comp::Baffles, ZOD);
    a.sideZone = M(comp::ImpingementPlate, ZDIMC);
    a.topZone = M(comp::ImpingementPlate, ZDIMA);
    a.bottomZone = M(comp::ImpingementPlate, ZDIMB);
    a.uBendDia = std::max(dmin, w.keptUBendMin);
    const float handedBendMin = a.uBendDia;
    a.baffleClearance = M(comp::ShellCylinder, ZDIMH) - M(comp::Baffles, ZOD);
    a.tieRods = 0.0f;
    a.tieRodDia = M(comp::BaffleRecord, ZOD);
    a.spacerDia = M(comp::ShellSideProcess, ZOD);
    a.targetTubes = M(comp::Tubes, ZNO);
    a.laneWidth = above0Or(item(in::GivenPassLane), 0.0f);
    a.imbalancePct = M(comp::Baffles, ZDIMJ);
    a.rowParity = item(183);
    a.rowAnchor = item(1167);
    a.tieRodCount = M(comp::BaffleRecord, ZNO);
    a.sealStrips = above0Or(item(in::TubeProjectionPairs), 0.0f);
    a.impingement[0] = inletOd;
    a.impingement[1] = w.layoutWord38;
    a.impingement[2] = attachedInletOd;
    const int impingementItems[7] = {1155, 136, 248, 249, 250, 135, 134};
    for (int i = 0; i < 7; ++i) a.impingement[3 + i] = item(impingementItems[i]);
    a.laneReduction = partitionGroup >= 3.0f ? 0.125f : 0.0f;
    B_TUBLAY(a);
    w.keptUBendMin = std::max(w.keptUBendMin, a.uBendDia);
    w.layoutWord38 = a.impingement[1];

    // 19, 20
    if (dmin > 0.0f) uBendSchedule(dmin);
    std::int64_t status = 0;
    DSKIO(2, 1, 2, comp::Baffles, status);

    // 21, 22
    if (!(M(comp::TubeProjections, ZNO) > 0.0f)) M(comp::TubeProjections, ZNO) = item(in::TubeProjectionPairs) > 0.0f ? 2.0f * item(in::TubeProjectionPairs) : 0.0f;
    tubeCount();

    // 23: layout results.
    M(comp::Tubes, ZDIME) = lay.UBendLength;
    M(comp::Tubes, ZDIMF) = lay.FieldHydDia;
    M(comp::Tubes, 29) = resultWord(147);
    M(comp::Tubes, 30) = resultWord(148);
    M(comp::Tubes, 28) = lay.UBendRadius;
    if (!(M(comp::Baffles, ZDIMB) > 0.0f)) M(comp::Baffles, ZDIMB) = 100.0f * (lay.BafCutUsed != 0.0f ? lay.BafCutUsed : cut1);
    if (!(M(comp::Baffles, ZDIMC) > 0.0f)) M(comp::Baffles, ZDIMC) = 100.0f * lay.BafCut2Used;
    if (!(M(comp::Baffles, ZDIMG) > 0.0f)) M(comp::Baffles, ZDIMG) = 100.0f * lay.BafCut3Used;
    if (!(M(186, col::DimI) > 0.0f)) M(186, col::DimI) = std::max({lay.TopSpace, lay.BottomSpace, lay.SideLimit});

    // 24: the kettle's bundle support of exchanger type 4.
    if (EXCHTP() == 4.0f && M(comp::Weir, ZTYP) != -1.0f) {
        CURCMP() = 46.0f;
        if (!(M(comp::Weir, ZMAT) > 0.0f)) M(comp::Weir, ZMAT) = M(comp::Baffles, ZMAT);
        M(comp::Weir, ZOD) = item(1425) > 0.0f ? item(1425) : M(comp::KettleShell, ZOD) - 2.0f * M(comp::KettleShell, ZTKS);
        M(comp::Weir, ZTKS) = item(1402) > 0.0f ? item(1402) : B_RNDINC(w.stema(stema::BaffleThickness), 1.0f, M(comp::Weir, ZMAT));
        M(comp::Weir, ZNO) = item(1403) > 0.0f ? item(1403) : B_RNDUP(M(comp::Tubes, ZDIMI) + u, 1.0f, RUNSET(run::ThicknessIncrement));
    }

    // 25
    M(comp::Baffles, ZDIMH) = resultWord(143);
    M(comp::Tubes, ZDIMJ) = M(comp::TubeSide, col::Passes) > 1.0f ? lay.LanePitch : 0.0f;
    M(comp::FrontPartitionRib, 16) = resultWord(145);

    // 26: the limit the job gave against the computed one, on every pass.
    if (!type5) {
        const float tolerance = RUNSET(run::UnitSystem) <= 1.0f ? 0.01f : 1.0f;
        if (computedOtl > 0.0f && computedOtl < w.jobOtl && w.jobOtl - computedOtl > tolerance) {
            CURCMP() = 38.0f;
            B_MSGPST(MessageOtlLarger, WarningKind, 0, 0, 0, w.jobOtl, computedOtl);
        }
    }

    // 27: the host's tube-layout component.
    const BndHnd h = fillHandOver(w, u, handedBendMin);
    const TubeLayoutAnswer answer = ConsultTubeLayoutComponent(h);

    // 28: (43, 10) holds the plate width and (43, 11) its length.
    WriteResultReal("ImpPltDiam", M(comp::ImpingementPlate, ZOD));
    WriteResultReal("ImpPltTks", M(comp::ImpingementPlate, ZTKS));
    WriteResultReal("ImpPltLeng", M(comp::ImpingementPlate, col::DimF));
    WriteResultReal("ImpPltWidth", M(comp::ImpingementPlate, col::DimE));

    // 29
    if (item(200) == 1.0f) {
        const bool given = answer.countReturned || item(3981) > 0.0f;
        const float c = answer.countReturned ? answer.count : item(3981);
        if (given && M(comp::Tubes, ZNO) != c) {
            CURCMP() = 38.0f;
            B_MSGPST(MessageComponentCount, WarningKind, 0, 0, 0, M(comp::Tubes, ZNO), c);
        }
    }
}

}  // namespace pyrle
