// The dimensions no component calculation sets: tie rods, bolt lengths, the
// pass partition plates of the heads, lifting-lug defaults, the partition
// groove check, the pass turn-around area of a floating-head rear cover and
// overlapping nozzles placed by plan coordinates.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "calc/bundle/bundle.h"
#include "calc/supports/support_common.h"
#include "calc/supports/supports.h"
#include "data/input.h"
#include "data/master.h"
#include "data/neighbour_records.h"
#include "data/property_records.h"
#include "data/run.h"
#include "data/scan_records.h"
#include "data/trckeys.h"
#include "data/whole.h"
#include "data/words.h"
#include "platform/files.h"
#include "platform/host.h"
#include "services/engineering.h"
#include "services/property.h"
#include "services/results.h"

namespace pyrle {

namespace {

constexpr std::int64_t MessageGroove = 906;
constexpr std::int64_t MessageTurnAround = 18;
constexpr std::int64_t MessageTurnAroundNote = 857;
constexpr std::int64_t MessageOverlap = 899;

float& M(int j, int k) { return MASTARR(j, k); }
float above0Or(float value, float otherwise) { return value > 0.0f ? value : otherwise; }
bool present(int j) { return M(j, ZMAT) > 0.0f; }

// Bolt length of each bolt group (in or mm): the stack it clamps (flanges less
// their recesses, tubesheets, backing ring and gaskets) plus four bolt
// diameters for the two nuts and the thread beyond them, rounded up to 1/2 in
// (10 mm), plus the job's addition and, asked for, the nut allowance.
void bolts() {
    const auto t = [](int j) { return M(j, ZTKS); };
    const auto b = [](int j) { return M(j, ZDIMB); };
    if (present(101))
        M(comp::FrontBolting, ZDIMB) = t(17) - b(17) + t(21) - b(21) + t(11) - M(comp::FrontTubesheet, ZDIMC) - M(comp::FrontTubesheet, ZDIMF) + 4.0f * M(comp::FrontBolting, ZOD) +
                        t(24) - b(24) + t(15) + 2.0f * t(32);
    if (present(102)) {
        const float kind = item(in::RearHeadType);
        if (kind == 5.0f)
            M(comp::FloatingHeadBolting, ZDIMB) = t(18) - b(18) + t(12) - M(comp::RearTubesheet, ZDIMC) + t(25) - b(25) + 4.0f * M(comp::FloatingHeadBolting, ZOD) + t(32) + t(16);
        else if (kind == 6.0f)
            M(comp::FloatingHeadBolting, ZDIMB) = t(18) - b(18) + t(12) + 4.0f * M(comp::FloatingHeadBolting, ZOD) + t(32);
        else
            M(comp::FloatingHeadBolting, ZDIMB) = t(18) - b(18) + t(22) - b(22) + t(12) - M(comp::RearTubesheet, ZDIMC) + 4.0f * M(comp::FloatingHeadBolting, ZOD) + t(25) -
                            b(25) + t(32);
    }
    if (present(103)) M(comp::FrontCoverBolting, ZDIMB) = t(19) - b(19) + t(5) - M(comp::FrontHeadCover, ZDIMD) + 4.0f * M(comp::FrontCoverBolting, ZOD) + t(33);
    if (present(104)) M(comp::RearCoverBolting, ZDIMB) = t(20) - b(20) + t(6) - M(comp::RearHeadCover, ZDIMD) + 4.0f * M(comp::RearCoverBolting, ZOD) + t(34);
    if (present(105)) {
        if (M(comp::ShellCover, ZTYP) == 1.0f) M(comp::RearShellBolting, ZDIMB) = t(22) - b(22) + t(7) + 4.0f * M(comp::RearShellBolting, ZOD);
        else M(comp::RearShellBolting, ZDIMB) = t(22) + t(23) - b(23) + 4.0f * M(comp::RearShellBolting, ZOD) + t(36);
    }
    if (present(comp::LastBolting) && MSCKEEP.boltSet106Taken == 0) {
        MSCKEEP.boltSet106Taken = 1;
        MSCKEEP.boltSet106Base = M(comp::LastBolting, ZDIMB);
    }
    if (present(comp::LastBolting)) M(comp::LastBolting, ZDIMB) = MSCKEEP.boltSet106Base;

    const float L = RunLengthFactor();
    for (int j = comp::FrontBolting; j <= comp::LastBolting; ++j) {
        if (!present(j)) continue;
        const float allowance = item(in::BoltSpacingOption) == 2.0f ? NutAllowance(M(j, ZOD), L) : 0.0f;
        M(j, ZDIMB) = B_RNDUP(M(j, ZDIMB), 1.0f, RUNSET(run::HalfInchOr10mm)) + item(in::BoltLengthAddition) + allowance;
    }
    for (int k = 1; k <= 10; ++k)
        if (present(130 + k)) M(130 + k, ZDIMB) = 2.0f * (M(80 + k, ZTKS) + M(130 + k, ZOD));
}

struct PlateMaterial {
    float material = 0.0f;
    std::int64_t subclass = 0;
    float stress = 0.0f;
};

// The plate's own material, else its host's; a carbon or low-alloy host
// without a plate grade of its own gives the standard plate grade.
PlateMaterial plateMaterial(int plate, int host) {
    PlateMaterial p;
    p.material = present(plate) ? M(plate, ZMAT) : M(host, ZMAT);
    if (!(p.material > 0.0f)) return p;
    float temperature = M(comp::TubeSide, col::DesignTemperature);
    PROP(propcode::Header, p.material, temperature, 0.0f, 0.0f);
    const std::int64_t cls = wholePart(PROPRES(4));
    p.subclass = wholePart(PROPRES(5));
    const float plateGrade = PROPRES(7);
    if (!present(plate)) {
        if (plateGrade > 0.0f) p.material = plateGrade;
        else if (cls == 1 || cls == 2 || cls == 25 || cls == 26) p.material = p.subclass <= 2 ? 1109.0f : 1124.0f;
    }
    p.stress = EngineSupportProperty(propcode::Allowable, p.material, M(comp::TubeSide, col::DesignTemperature));
    return p;
}

struct Sides {
    float a, b;
};
Sides panel(float givenA, float givenB, float width, float length) {
    return {above0Or(givenA, std::max(length, width)), above0Or(givenB, std::min(length, width))};
}

// Pass-partition plates of the front and rear heads: how many full and half
// plates the pass count needs, their panel sides (in or mm) and the plate
// check of B_BAFTHK at the pressure difference across them (psi or bar).
void partitions(float passes, float pressureFactor) {
    const float L = RunLengthFactor();
    const int b = present(2) ? 2 : 5;
    const PlateMaterial front = plateMaterial(44, b);
    const float corrosion = above0Or(item(in::PartitionCorrosionAllowance), 0.0f);
    const std::int64_t code = wholePart(M(comp::FrontPartitionRib, ZTYP));

    std::int64_t full = 0;
    std::int64_t half = 0;
    if (code == 1) {
        full = 1;
        half = wholePart((passes - 2.0f) / 2.0f);
        CURCMP() = 44.0f;
    } else {
        full = wholePart(passes / 2.0f);
    }
    full = std::max<std::int64_t>(full, 0);
    half = std::max<std::int64_t>(half, 0);

    if (full > 0) {
        if (!present(44)) M(comp::FrontPartitionRib, ZMAT) = front.material;
        M(comp::FrontPartitionRib, ZOD) = M(b, ZOD) - 2.0f * M(b, ZTKS);
        M(comp::FrontPartitionRib, ZNO) = M(comp::FrontHeadCylinder, ZDIMA) + M(comp::FrontHeadCover, ZDIMB);
        M(comp::FrontPartitionRib, ZDIMA) = static_cast<float>(full);
        const float e5 = item(in::FrontHeadType) == 2.0f ? M(comp::FrontHeadCover, ZTKS) : 0.0f;
        if (present(17) && M(comp::FirstBodyFlange, ZTYP) == 41.0f) M(comp::FrontPartitionRib, ZNO) = M(comp::FirstBodyFlange, col::ThicknessWithHub) + M(comp::FrontHeadCylinder, ZDIMA) + M(comp::FrontHeadCover, ZDIMB) - e5;
        if (present(19) && M(comp::FrontCoverFlange, ZTYP) == 41.0f) {
            const float cover = item(in::FrontHeadType) == 1.0f ? 0.0f : M(comp::FrontHeadCover, ZDIMB);
            M(comp::FrontPartitionRib, ZNO) = M(comp::FirstBodyFlange, col::ThicknessWithHub) + M(comp::FrontCoverFlange, col::ThicknessWithHub) + M(comp::FrontHeadCylinder, ZDIMA) - e5 + cover;
        }
    }
    if (half > 0) {
        M(comp::FrontPartitionRib, ZDIMB) = (M(b, ZOD) - 2.0f * M(b, ZTKS)) / 2.0f;
        M(comp::FrontPartitionRib, ZDIMC) = M(comp::FrontHeadCylinder, ZDIMA) + M(comp::FrontHeadCover, ZDIMB);
        M(comp::FrontPartitionRib, ZDIMD) = static_cast<float>(half);
    }

    float kind = static_cast<float>(wholePart(item(in::FrontPartitionKind)));
    if (item(in::TubePasses) > 1.0f && item(in::FrontHeadType) == 2.0f && !(item(in::FrontPartitionKind) > 0.0f)) kind = 1.0f;
    M(comp::FrontPartitionRib, col::PartitionPlateKind) = kind;
    Sides s{};
    if (kind == 1.0f) s = {above0Or(item(in::FrontPartitionSideA), M(comp::FrontPartitionRib, ZOD)), above0Or(item(in::FrontPartitionSideB), M(comp::FrontPartitionRib, ZNO))};
    else s = panel(item(in::FrontPartitionSideA), item(in::FrontPartitionSideB), M(comp::FrontPartitionRib, ZOD), M(comp::FrontPartitionRib, ZNO));

    const std::int64_t wholePasses = wholePart(passes);
    const float q = passes >= 4.0f ? item(in::PartitionPressureDifference) / static_cast<float>(wholePasses / 2) : item(in::PartitionPressureDifference);
    if (INPARR(in::FrontPartitionPressureDifference) == -1.0f) INPARR(in::FrontPartitionPressureDifference) = 0.0f;
    float frontDifference = item(in::FrontPartitionPressureDifference) > 0.0f && INPFLG(in::FrontPartitionPressureDifference) == 1.0f ? item(in::FrontPartitionPressureDifference) : q;

    float t = M(comp::FrontPartitionRib, ZTKS);
    if (present(44)) {
        const float hostInside = b == 5 ? M(comp::FrontHeadCover, ZOD) - 2.0f * M(comp::FrontHeadCover, ZTKS) : M(b, ZDIMH);
        float results[3] = {0.0f, 0.0f, 0.0f};
        float further = 0.0f;
        B_BAFTHK(s.a, s.b, front.stress, front.subclass, hostInside, M(b, ZMAT), L, t, results, CURCOD(),
                 TEMCLS(), 44, corrosion, frontDifference, further, pressureFactor);
        for (int k = 0; k < 3; ++k) M(comp::ShellSideProcess, col::PartitionAllowedPressure1 + k) = results[k];
        if (!(M(comp::FrontPartitionRib, ZTKS) > 0.0f)) M(comp::FrontPartitionRib, ZTKS) = t;
        M(comp::FrontPartitionRib, ZDIMF) = further;
    }

    if (passes < 3.0f) return;
    const int r = M(comp::RearHeadCylinder, ZOD) > 0.0f ? 3 : 6;
    if (!present(r)) return;
    CURCMP() = 45.0f;
    const PlateMaterial rear = plateMaterial(45, r);
    std::int64_t rearFull = 0;
    std::int64_t rearHalf = 0;
    if (code == 2) {
        rearFull = 1;
        rearHalf = wholePart(passes / 2.0f);
    } else if (code == 1 || code == 3) {
        rearFull = wholePart((passes - 2.0f) / 2.0f + 0.6f);
    }
    if (!(M(comp::RearPartitionRib, ZTKS) > 0.0f)) M(comp::RearPartitionRib, ZTKS) = t;
    if (!present(45)) M(comp::RearPartitionRib, ZMAT) = rear.material;
    if (rearFull > 0) {
        M(comp::RearPartitionRib, ZDIMA) = static_cast<float>(rearFull);
        M(comp::RearPartitionRib, ZOD) = M(r, ZOD) - 2.0f * M(r, ZTKS);
        M(comp::RearPartitionRib, ZNO) = M(comp::RearHeadCylinder, ZDIMA) + M(comp::RearHeadCover, ZDIMB);
    }
    if (rearHalf > 0) {
        M(comp::RearPartitionRib, ZDIMB) = (M(r, ZOD) - 2.0f * M(r, ZTKS)) / 2.0f;
        M(comp::RearPartitionRib, ZDIMC) = M(comp::RearHeadCylinder, ZDIMA) + M(comp::RearHeadCover, ZDIMB);
        M(comp::RearPartitionRib, ZDIMD) = static_cast<float>(rearHalf);
    }
    float rearDifference = above0Or(item(in::RearPartitionPressureDifference), q);
    float rearKind = item(in::RearPartitionKind) > 0.0f ? static_cast<float>(wholePart(item(in::RearPartitionKind))) : kind;
    if (item(in::RearHeadType) == 5.0f && item(in::TubePasses) > 1.0f && !(item(in::RearPartitionKind) > 0.0f)) rearKind = 1.0f;
    M(comp::RearPartitionRib, col::PartitionPlateKind) = rearKind;
    const Sides rs = panel(item(in::RearPartitionSideA), item(in::RearPartitionSideB), M(comp::RearPartitionRib, ZOD), M(comp::RearPartitionRib, ZNO));
    const float hostInside = r == 6 ? M(comp::RearHeadCover, ZOD) - 2.0f * M(comp::RearHeadCover, ZTKS) : M(r, ZDIMH);
    float rearT = M(comp::RearPartitionRib, ZTKS);
    float results[3] = {0.0f, 0.0f, 0.0f};
    float further = 0.0f;
    B_BAFTHK(rs.a, rs.b, rear.stress, rear.subclass, hostInside, M(r, ZMAT), L, rearT, results, CURCOD(), TEMCLS(),
             45, corrosion, rearDifference, further, pressureFactor);
    for (int k = 0; k < 3; ++k) M(comp::TubeSideProcess, col::PartitionAllowedPressure1 + k) = results[k];
    // A given thickness comes back as given; one the plate had none of takes
    // the checked one, as the front does.
    M(comp::RearPartitionRib, ZTKS) = rearT;
    M(comp::RearPartitionRib, ZDIMF) = further;
}

// The front partition plate and its groove allowance must fit into the
// pass-partition lane of the layout.
void grooveCheck() {
    const PartitionGroove g = FrontPartitionGroove();
    if (g.exceeds()) {
        CURCMP() = 44.0f;
        B_MSGPST(MessageGroove, WarningKind, 0, 0, 0, g.lane, g.needed());
    }
}

void overlapCheck() {
    struct Placed {
        float size, x, y;
    };
    std::vector<Placed> placed;
    for (int n = 61; n <= 70; ++n) {
        if (M(n, ZNO) != 1.0f || M(n, ZDIMB) != 360.0f) continue;
        const float size = std::max({M(n, ZOD), M(n + 10, ZOD), M(n + 20, ZOD), M(n + 30, ZOD)});
        placed.push_back({size, M(n - 10, ZDIME), M(n - 10, ZDIMF)});
    }
    for (std::size_t i = 0; i < placed.size(); ++i) {
        for (std::size_t j = i + 1; j < placed.size(); ++j) {
            const double distance = std::hypot(placed[j].x - placed[i].x, placed[j].y - placed[i].y);
            if ((placed[i].size + placed[j].size) / 2.0 > distance) {
                CURCMP() = 0.0f;
                B_MSGPST(MessageOverlap, WarningKind, 0, 0, 0, 0.0f, 0.0f);
                return;
            }
        }
    }
}

std::string traceLine(std::initializer_list<std::pair<const char*, double>> fields) {
    std::string line;
    bool first = true;
    for (const auto& [label, value] : fields) {
        line += first ? " " : "  ";
        line += label;
        line += traceFixed(value, 12, 4);
        first = false;
    }
    return line;
}

}  // namespace

float NutAllowance(float boltDiameter, float lengthFactor) {
    const float d = boltDiameter;
    const float L = lengthFactor;
    if (d >= 3.0f * L) return 6.375f * L;
    if (d >= 2.5f * L) return 5.375f * L;
    if (d >= 1.875f * L) return 4.6875f * L;
    if (d >= 1.5f * L) return 4.1875f * L;
    if (d >= 1.125f * L) return 3.5f * L;
    return 2.9375f * L;
}

// The cross-over area of the rear cover (in2 or mm2): the circular segment of
// the dish's section, R^2 acos((R - h)/R) - (R - h) sqrt((2R - h) h), shared
// among the passes, plus the straight flange (a dished cover: its dish offset)
// times the diameter; compared with f times the tube bore area per pass,
// f = 1.3 under TEMA class code 3 (the TEMA channel-depth rule for the flow
// between passes), else 1.
void B_FLAREA(float tubeOD, float tubeWall, float tubeCount, float coverThickness, float coverOD,
              float& dishRadius, float /*flangeThickness*/) {
    const double f = TEMCLS() == 3.0f ? 1.3 : 1.0;
    const double P = MASTARR(comp::TubeSide, col::Passes);
    const std::int64_t type = wholePart(M(comp::RearHeadCover, ZTYP));
    double D = 0.0, h = 0.0, R = 0.0, s = 0.0;
    if (type == 2 || type == 3) {
        D = coverOD - 2.0 * coverThickness;
        h = M(comp::RearHeadCover, ZDIMB) - M(comp::RearHeadCover, ZNO) - coverThickness;
        R = type == 2 ? 0.9 * D : M(comp::RearHeadCover, col::CoverCorrodedCrownRadius);
        dishRadius = static_cast<float>(R);
        s = M(comp::RearHeadCover, ZNO);
    } else {
        D = coverOD;
        R = dishRadius;
        h = R - support::root(4.0 * R * R - D * D) / 2.0;
    }
    // A depth beyond the dish's own radius has no segment to speak of; the
    // clamp keeps the arc cosine a number.
    const double cosine = std::clamp(support::quot(R - h, R), -1.0, 1.0);
    const double segment = R * R * std::acos(cosine) - (R - h) * support::root((2.0 * R - h) * h);
    const double straight = (type == 5 ? M(comp::FloatingHead, col::FloatingDishOffset) : s) * D;
    const double segmentShare = support::quot(2.0, P) * segment;
    const double turnAround = segmentShare + straight;
    const double bore = (tubeOD - 2.0 * tubeWall) / 2.0;
    const double boreArea = 3.1416 * bore * bore;
    const double perPass = support::quot(boreArea * tubeCount, P);

    if (turnAround < f * perPass) {
        const float saved = CURCMP();
        CURCMP() = 6.0f;
        B_MSGPST(MessageTurnAround, WarningKind, 0, 0, 0, static_cast<float>(turnAround),
                 static_cast<float>(f * perPass));
        if (type == 3 || type == 5) B_MSGPST(MessageTurnAroundNote, NoteKind, 0, 0, 0, 0.0f, 0.0f);
        CURCMP() = saved;
    }
    M(comp::WHeadRing, col::TurnAroundArea) = static_cast<float>(turnAround);
    M(comp::WHeadRing, col::FlowAreaPerPass) = static_cast<float>(perPass);
    const double record[17] = {D,         R,       h,       segment,      M(comp::FloatingHead, col::FloatingDishOffset),   P,
                               straight,  turnAround, tubeOD, tubeWall,  tubeCount,   bore,
                               perPass,   segmentShare, f * perPass, boreArea, type == 5 ? M(comp::FloatingHead, col::FloatingDishOffset) : s};
    for (int w = 1; w <= 17; ++w) TSASRES.turnAround(w) = static_cast<float>(record[w - 1]);

    if (!traceKeyOn(TRCKEYS.line[0].view(), "FLAR")) return;
    const std::int64_t unit = RUNCTL.file(role::Console);
    files::writeLine(unit, " --- Exit B_FLAREA --- ");
    files::writeLine(unit, traceLine({{"COVOD = ", coverOD}, {"COVTHK= ", coverThickness}}));
    files::writeLine(unit, traceLine({{"DISHRD= ", R}, {"XIDNEW= ", D}, {"H     = ", h}}));
    files::writeLine(unit, traceLine({{"ASEGMT= ", segment}, {"AFLNG = ", straight}, {"ADISH = ", turnAround}}));
    files::writeLine(unit, traceLine({{"TUBEOD= ", tubeOD}, {"TUBETK= ", tubeWall}, {"TUBENO= ", tubeCount}}));
    files::writeLine(unit, traceLine({{"ATURAD= ", bore}, {"AONEPA= ", perPass}}));
}

void B_MSCDIM() {
    hostProgress(1, " B_MSCDIM - Calculating vessel dimensions");
    const float pressureFactor = item(in::UnitSystemAsked) == 3.0f ? 0.01f : item(in::UnitSystemAsked) == 2.0f ? 0.1f : 1.0f;
    CURCMP() = 0.0f;

    for (int k = 1; k <= 10; ++k) {
        const float type = M(80 + k, ZTYP);
        if (type == 48.0f || type == 56.0f) M(90 + k, ZMAT) = 0.0f;
    }

    M(comp::BaffleRecord, ZDIMC) = (M(comp::Baffles, ZNO) - 1.0f) * M(comp::Baffles, ZDIME) + M(comp::Baffles, ZDIMD);
    if (M(comp::BaffleRecord, ZDIMB) > 0.0f) M(comp::BaffleRecord, ZDIMD) = M(comp::BaffleRecord, ZDIMC) - M(comp::Baffles, ZDIME);

    bolts();

    const float passes = MASTARR(comp::TubeSide, col::Passes);
    if (passes > 1.0f) partitions(passes, pressureFactor);

    const float L = RunLengthFactor();
    for (int lug = 8; lug <= 10; ++lug) {
        if (!present(lug)) continue;
        if (!(M(lug, ZOD) > 0.0f)) M(lug, ZOD) = 3.0f * L;
        if (!(M(lug, ZTKS) > 0.0f)) M(lug, ZTKS) = 0.5f * L;
    }

    grooveCheck();

    const float type6 = M(comp::RearHeadCover, ZTYP);
    if (EXCHTP() == 3.0f && (type6 == 2.0f || type6 == 3.0f || type6 == 5.0f))
        B_FLAREA(M(comp::Tubes, ZOD), M(comp::Tubes, ZTKS), M(comp::Tubes, ZNO), M(comp::RearHeadCover, ZTKS), M(comp::RearHeadCover, ZOD), M(comp::RearHeadCover, ZDIME), M(comp::FloatingHeadFlange, ZTKS));

    overlapCheck();
}

}  // namespace pyrle
