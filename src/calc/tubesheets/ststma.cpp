// The U-tube and floating-head tubesheet driver: per tubesheet the calculation
// conditions, the TEMA rules, the stored TEMA records, the code-rule workers,
// the rule choice between TEMA and code thickness, the pressure entries and the
// channel re-size a U-tube code rule may ask for.
#include "calc/tubesheets/ststma.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "calc/flanges/flanges.h"
#include "calc/tubesheets/section_access.h"
#include "calc/tubesheets/section_calls.h"
#include "calc/tubesheets/tubesheets.h"
#include "data/neighbour_records.h"
#include "data/property_records.h"
#include "data/result_store_records.h"
#include "data/shell_records.h"
#include "data/trckeys.h"
#include "data/words.h"
#include "platform/files.h"
#include "platform/host.h"
#include "services/engineering.h"
#include "services/property.h"
#include "services/result_store.h"
#include "services/results.h"

namespace pyrle {

using namespace tsh;

namespace {

// Tubesheets 11, 12 and 13 already said to have no TEMA design in this run.
std::array<bool, 3> toldNoDesign{};

float& B(std::int64_t word, std::int64_t record = 1) { return COMPRSLT.B(word, record); }
float& A(std::int64_t word, std::int64_t record = 1) { return COMPRSLT.A(word, record); }
float& cond(std::int64_t word) { return CMPCND(word); }

void clearSetB() {
    for (std::int64_t r = 1; r <= 5; ++r)
        for (std::int64_t k = 1; k <= 100; ++k) B(k, r) = 0.0f;
}
void clearConditions() {
    for (std::int64_t k = 1; k <= 500; ++k) cond(k) = 0.0f;
}
void store(std::int64_t component) {
    std::int64_t status = 0;
    DSKIO(2, 1, 5, component, status);
}
bool within(std::int64_t v, std::int64_t low, std::int64_t high) { return v >= low && v <= high; }

void trace(const char* line) {
    if (!TRCKEYS.line[0].startsWith("TRAC")) return;
    files::writeLine(RUNCTL.file(role::Console), line);
}

// What the TEMA rules read of a body flange that clamps the tubesheet.
struct Flange {
    float m1 = 0.0f, m2 = 0.0f;  // bolting moments
    float w92 = 0.0f, w93 = 0.0f, w99 = 0.0f;
    float load = 0.0f;        // W, the larger bolt load
    float boltCircle = 0.0f;  // C
    float gasket = 0.0f;      // G, the gasket load-reaction diameter
};

// A flange never stored reads as zeros (the store clears set A).
Flange readFlange(std::int64_t component, bool typeTest) {
    std::int64_t status = 0;
    DSKIO(1, 1, 5, component, status);
    Flange f;
    f.m1 = typeTest && code(M(component, ZTYP)) == 16 ? A(39, 3) : A(4, 3);
    f.m2 = A(5, 3);
    f.w92 = A(92, 2);
    f.w93 = A(93, 2);
    f.w99 = A(99, 2);
    f.load = std::max(f.w92, f.w93);
    // After a mating pair the flange's last store is the bolting set-up's own
    // record, whose bolt circle stands elsewhere.
    f.boltCircle = BoltingRecordRestored() ? A(33, 1) : A(7, 1);
    f.gasket = A(50, 3);
    return f;
}

// The code form of the flanged-extension thickness of tubesheet index 1 or 2.
// Under the codes that have no code rule here there is none.
float codeExtension(std::int64_t designCode, std::int64_t index) {
    if (designCode <= 1) return TSASRES.codeFlangeExtThk(index);
    if (designCode == 4) return CMPGEO.enFlangeExtThk(index);
    return 0.0f;
}

}  // namespace

void tubesheetRuleChoice(std::int64_t method, float tema, float codeThickness, float temaExtension,
                         float codeExtensionThickness, float& extension, float& governs) {
    if (method <= 0 || method == 3) {
        extension = std::max(temaExtension, codeExtensionThickness);
        if (tema < codeThickness) governs = 1.0f;
    } else if (method == 1) {
        extension = codeExtensionThickness;
        governs = 1.0f;
    } else if (method == 2) {
        extension = temaExtension;
    } else if (method == 4) {
        extension = std::min(temaExtension, codeExtensionThickness);
        if (codeThickness < tema) governs = 1.0f;
    }
}

namespace {

// After a TEMA run of tubesheet component (11 to 13): the TEMA thickness and
// extension of set B, or none at all when the rules found no allowable stress,
// which the host hears once per tubesheet and run.
void temaResult(std::int64_t component, float& thickness, float& extension) {
    thickness = B(61);
    extension = B(75);
    if (!tubesheetCalls.noDesign()) return;
    thickness = 0.0f;
    extension = 0.0f;
    bool& told = toldNoDesign[static_cast<std::size_t>(component - 11)];
    if (told) return;
    told = true;
    hostMessage("Tubesheet " + std::to_string(component) +
                ": no allowable stress at the design temperature, no TEMA design");
}

// The reference temperature of the pressure entries.
float referenceTemperature() {
    if (DesignCodeSpec() >= 2.0f) return EnAmbientTemperature();
    return w(run::OutputUnitSystem) >= 2.0f ? B_TCONV(70.0f, 1.0f) : 70.0f;
}

}  // namespace

void raiseTubesheetChannel(std::int64_t c, float required, float allowance, const CompRslt& saved) {
    float temperature = 0.0f;
    PROP(1, M(c, ZMAT), temperature, 0.0f, 0.0f);
    const std::int64_t form = code(PROPRES(4));
    const std::int64_t group = wholePart(std::trunc(PROPRES(5)));
    const float wanted = required + allowance;
    const float rounded = B_RNDUP(wanted, 1.0f, w(run::ThicknessIncrement));
    float wall;
    if (form == 1 || form == 25) {
        float od = 0.0f;
        std::int64_t size = 0;
        B_PIPSIZ(M(c, ZOD), 1, od, size);
        float found = 0.0f;
        B_PIPSCH(group, size, 0, wanted, found);
        // Only a wall of the size's own schedules counts as found: without one
        // the schedule routine hands back the wall asked for, unrounded.
        bool scheduled = false;
        if (size >= 1 && size <= PipeSizes)
            for (std::int64_t s = 1; s <= PipeSchedules; ++s) {
                const float listed = pipeWall(size, s) * w(run::LengthFactor);
                if (listed > 0.0f && std::fabs(listed - found) <= 1e-4f * std::max(1.0f, listed)) scheduled = true;
            }
        wall = scheduled && found > required ? found : rounded;
        M(c, ZTKS) = wall;
        M(c, ZDIMH) = M(c, ZOD) - 2.0f * wall;
    } else {
        wall = rounded;
        M(c, ZTKS) = wall;
        M(c, ZOD) = M(c, ZDIMH) + 2.0f * wall;
    }
    M(c, col::CodeChannelThickness) = wall;
    COMPRSLT.A = saved.A;
    A(4) = M(c, ZTKS);
    std::int64_t status = 0;
    DSKIO(2, 3, 5, c, status);
}

namespace {

// The pressure entries of the front tubesheet after the U-tube code rule, from
// the worker's record (component 15: record 1 word 5 S, record 2 words 6, 8, 9
// the allowable pressure, S at the reference temperature and the new-and-cold
// pressure), for the tubesheet and the tube side. A pressure below the one the
// worker scaled by (record 1 word 29) is said once.
void uTubePressureEntries(float reference) {
    const float T = M(comp::ShellSideTubesheetData, col::TubesheetDesignTemperature);
    const float S = B(5), allowable = B(6, 2), Sref = B(8, 2), cold = B(9, 2);
    MAWP(11.0f, T, S, allowable, reference, Sref, cold);
    MAWP(124.0f, T, S, allowable, reference, Sref, cold);
    const float lower = std::min(allowable, cold);
    const float design = B(29);
    if (lower > 0.0f && lower < design && design - lower > 0.001f) B_MSGPST(717, WarningKind);
}

}  // namespace

void ResetStstmaRun() { toldNoDesign = {}; }

void B_STSTMA(float frontThickness, float frontShellAllowance, float frontTubeAllowance, float rearThickness,
              float rearShellAllowance, float rearTubeAllowance, float& temaFront, float& temaRear,
              float& codeFront, float& codeRear, std::int64_t& restart) {
    (void)rearThickness;
    trace("0+++ Enter B_STSTMA +++");
    CURCMP() = 11.0f;
    restart = 0;
    temaFront = temaRear = codeFront = codeRear = 0.0f;
    const std::int64_t designCode = code(DesignCodeSpec());
    const std::int64_t method = code(TSMETH());
    const bool codeRules = designCode == 1 || designCode == 4;
    const float reference = referenceTemperature();
    TSASRES.referenceTemperature = reference;
    if (item(in::GivenPassLane) > 0.0f)
        M(comp::FrontPartitionRib, col::GivenLaneDistance) = item(in::GivenPassLane);

    const std::int64_t front = code(M(comp::FrontHeadCylinder, ZTYP));
    const std::int64_t rearType = code(M(comp::RearHeadCylinder, ZTYP));
    const bool uTubeHead = rearHead() == 7;
    const bool shellIntegral = rearType == 76 || rearType == 77 || (!exists(21) && !exists(24));
    const bool channelIntegral = (within(front, 30, 39) || !exists(17)) && !(uTubeHead && exists(17));
    const float channelOd =
        M(comp::FrontHeadCylinder, ZOD) > 0.0f ? M(comp::FrontHeadCylinder, ZOD) : M(comp::FrontHeadCover, ZOD);
    const float channelThickness =
        M(comp::FrontHeadCylinder, ZTKS) > 0.0f ? M(comp::FrontHeadCylinder, ZTKS) : M(comp::FrontHeadCover, ZTKS);
    const std::int64_t pairing = wholePart(std::trunc(TSPAIR()));
    const bool doubleU = uTubeHead && (pairing == 3 || pairing == 4);

    // The clamping flange of the front tubesheet.
    Flange clamp, f17, f21;
    bool flangeData = false;
    if (doubleU) {
        f17 = readFlange(17, true);
        f21 = readFlange(21, true);
        clamp.load = std::max(f17.load, f21.load);
        clamp.boltCircle = std::max(f17.boltCircle, f21.boltCircle);
        clamp.gasket = std::max(f17.gasket, f21.gasket);
        TSASRES.bandWord(2373) = f21.w93;
        TSASRES.bandWord(2375) = f21.w92;
        TSASRES.bandWord(2377) = f21.w99;
        TSASRES.clampGasketDiameter(1) = clamp.gasket;
        TSASRES.bandWord(2371) = clamp.boltCircle;
    } else {
        float option = item(in::TubesheetConstruction);
        if (option == 1.0f) option = w(run::TubesheetRuleOption);
        flangeData = !(shellIntegral && channelIntegral && option != 2.0f);
        // Both sides integral under option 2 asks for flange data that no flange
        // gives: moments and G stay 0.
        if (flangeData && !(shellIntegral && channelIntegral)) {
            if (channelIntegral) {
                clamp = readFlange(21, true);
            } else if (shellIntegral) {
                clamp = readFlange(17, true);
            } else {
                const Flange first = readFlange(21, true);
                clamp = readFlange(17, true);
                clamp.m1 = std::max(clamp.m1, first.m1);
                clamp.m2 = std::max(clamp.m2, first.m2);
            }
            if (designCode == 4) {
                clamp.boltCircle = CMPGEO.enPair(2, 1);
            } else {
                TSASRES.bandWord(2377) = clamp.w99;
                TSASRES.clampGasketDiameter(1) = clamp.gasket;
                TSASRES.bandWord(2371) = clamp.boltCircle;
                TSASRES.bandWord(2373) = clamp.w93;
                TSASRES.bandWord(2375) = clamp.w92;
            }
        }
    }

    // The conditions both tubesheets share.
    auto common = [&] {
        clearConditions();
        cond(tccond::TemaClass) = TEMCLS();
        cond(tccond::TubeDiameter) = M(comp::Tubes, ZOD);
        cond(tccond::ShellIntegral) = shellIntegral ? 1.0f : 0.0f;
        cond(tccond::ShellDiameter) = M(comp::ShellCylinder, ZOD);
        cond(tccond::ShellThickness) = M(comp::ShellCylinder, ZTKS);
        cond(tccond::ShellAllowance) = M(comp::ShellSide, col::CorrosionAllowance);
        cond(tccond::TubeAllowance) = M(comp::TubeSide, col::CorrosionAllowance);
        cond(tccond::ShellGasketDiameter) = M(comp::ShellGasketRow, col::GasketDiameter);
        cond(tccond::ChannelIntegral) = channelIntegral ? 1.0f : 0.0f;
        cond(tccond::ChannelDiameter) = channelOd;
        cond(tccond::ChannelThickness) = channelThickness;
        cond(tccond::DesignTemperature) = M(comp::ShellSideTubesheetData, col::TubesheetDesignTemperature);
        cond(tccond::ShellPressure) = w(run::ShellPressureOverTubeVacuum);
        cond(tccond::TubePressure) = w(run::TubePressureOverShellVacuum);
        cond(tccond::OuterTubeLimit) =
            item(in::GivenPerimeterDiameter) > 0.0f ? item(in::GivenPerimeterDiameter) : M(comp::Tubes, col::EquivalentTubeLimit);
        cond(tccond::TubePitch) = M(comp::Tubes, col::TubePitch);
        cond(tccond::ChannelGasketDiameter) = M(comp::FrontGasketRow, col::GasketDiameter);
        cond(tccond::DesignOption) = M(comp::FrontTubesheet, col::DesignOption);
        cond(tccond::TubePattern) = M(comp::Tubes, col::TubePattern);
        cond(tccond::GivenPressureDifference) = cells::DifferentialDesignPressure();
    };

    // Front tubesheet.
    common();
    if (front == 34) M(comp::FrontTubesheet, ZOD) = M(comp::FrontHeadCylinder, ZOD);
    cond(tccond::TubesheetMaterial) = M(comp::FrontTubesheet, ZMAT);
    cond(tccond::FirstBoltMoment) = clamp.m1;
    cond(tccond::SecondBoltMoment) = clamp.m2;
    cond(tccond::ShellAllowanceGiven) = frontShellAllowance;
    cond(tccond::TubeAllowanceGiven) = frontTubeAllowance;
    cond(tccond::PassGroove) = std::max(M(comp::FrontHeadCylinder, ZNO), M(comp::FrontGasketRow, ZNO));
    cond(tccond::TubesheetDiameter) = M(comp::FrontTubesheet, ZOD);
    cond(tccond::ConstructionKind) = within(rearType, 70, 79) ? 1.0f : 0.0f;
    cond(tccond::GasketReactionDiameter) = clamp.gasket;
    cond(tccond::FrontHeadType) = M(comp::FrontHeadCylinder, ZTYP);
    cond(tccond::SecondPlateMaterial) = M(comp::FrontTubesheetRecord, ZMAT);
    cond(tccond::ShellPlateTemperature) = item(in::ShellSidePlateTemperature);
    cond(tccond::TubePlateTemperature) = item(in::TubeSidePlateTemperature);
    clearSetB();

    float temaExtension = 0.0f;
    if (!doubleU) {
        tubesheetCalls.stat();
    } else {
        cond(tccond::FirstBoltMoment) = f21.m1;
        cond(tccond::SecondBoltMoment) = f21.m2;
        std::int64_t plate = 2;
        tubesheetCalls.statrm(plate);
        float shellPlate = 0.0f, shellPlateExtension = 0.0f;
        temaResult(13, shellPlate, shellPlateExtension);
        M(comp::FrontTubesheetRecord, col::TemaPlateThickness) = shellPlate;
        M(comp::FrontTubesheetRecord, col::ExtensionThickness) = shellPlateExtension;
        const float bending2 = B(73), shear2 = B(74);
        store(13);
        clearSetB();
        cond(tccond::FirstBoltMoment) = f17.m1;
        cond(tccond::SecondBoltMoment) = f17.m2;
        plate = 1;
        tubesheetCalls.statrm(plate);
        M(comp::FrontTubesheet, col::TemaPlateThickness) = tubesheetCalls.noDesign() ? 0.0f : B(61);
        const float bending1 = B(73), shear1 = B(74);
        if (pairing == 3) {
            M(comp::FrontTubesheet, col::DoubleBendingThickness) =
                M(comp::FrontTubesheetRecord, col::DoubleBendingThickness) = std::max(bending1, bending2);
            M(comp::FrontTubesheet, col::DoubleShearThickness) = M(comp::FrontTubesheetRecord, col::DoubleShearThickness) =
                std::max(shear1, shear2);
        } else {
            M(comp::FrontTubesheet, col::DoubleBendingThickness) = bending1;
            M(comp::FrontTubesheet, col::DoubleShearThickness) = shear1;
            M(comp::FrontTubesheetRecord, col::DoubleBendingThickness) = bending2;
            M(comp::FrontTubesheetRecord, col::DoubleShearThickness) = shear2;
        }
    }
    temaResult(11, temaFront, temaExtension);
    M(comp::FrontTubesheetWork, col::TemaThickness) = temaFront;
    cond(103) = temaFront;
    M(comp::FrontTubesheet, col::ExtensionThickness) = temaExtension;
    store(11);

    float span = 0.0f, endFactor = 0.0f, effectiveLength = 0.0f;
    tubesheetCalls.bafspc(span, endFactor, effectiveLength, M(comp::FrontTubesheet, ZTKS));
    cond(tccond::PassGroove) = M(comp::Tubes, col::EffectiveTubeLength);

    std::int64_t asked = 0;
    float index = 1.0f;
    if (!uTubeHead && codeRules) {
        float component = 11.0f;
        tubesheetCalls.uhxflt(component, codeFront, asked);
        if (component == 12.0f) index = 2.0f;
        if (asked == 1) restart = 1;
    }
    M(comp::FrontTubesheetWork, col::CodeGoverns) = 0.0f;
    tubesheetRuleChoice(method, temaFront, codeFront, temaExtension, codeExtension(designCode, code(index)),
                        M(comp::FrontTubesheet, col::ExtensionThickness), M(comp::FrontTubesheetWork, col::CodeGoverns));

    // The U-tube code rule.
    clearSetB();
    clearConditions();
    std::int64_t status = 0;
    DSKIO(1, 1, 5, 1, status);
    const float shellId = A(1), shellCorroded = A(4) - A(13), shellMaterial = A(14);
    const std::int64_t channel = exists(2) ? 2 : 5;
    DSKIO(1, 1, 5, channel, status);
    const CompRslt channelRecords = COMPRSLT;
    const float channelId = A(1), channelMaterial = A(14);
    const float channelAllowance = A(13);
    const float channelBefore = A(4) - A(13);
    float channelCorroded = channelBefore;
    const bool floatingKind = (rearType > 40 && rearType <= 69) || rearType > 80 || rearHead() == 8;
    if (!floatingKind && codeRules) {
        UtshtArgs u;
        u.shellId = shellId;
        u.shellThickness = shellCorroded;
        u.shellMaterial = shellMaterial;
        u.channelId = channelId;
        u.channelThickness = channelCorroded;
        u.channelMaterial = channelMaterial;
        u.largerGasket =
            std::max(M(comp::ShellGasketRow, col::GasketDiameter), M(comp::FrontGasketRow, col::GasketDiameter));
        u.pattern = M(comp::Tubes, col::TubePattern);
        u.tubeOd = M(comp::Tubes, ZOD);
        u.tubeWall = M(comp::Tubes, ZTKS) - item(in::TubeWallAllowance);
        u.tubePressure = w(run::TubeDesignPressure);
        u.shellPressure = w(run::ShellDesignPressure);
        u.pitch = M(comp::Tubes, col::TubePitch);
        u.tubeCount = M(comp::Tubes, ZNO);
        u.tubeMaterial = M(comp::Tubes, ZMAT);
        u.tubesheetMaterial = M(comp::FrontTubesheet, ZMAT);
        u.boltLoad = item(in::GivenTubesheetBoltLoad) > 0.0f ? item(in::GivenTubesheetBoltLoad) : clamp.load;
        u.boltCircle = clamp.boltCircle;
        if ((exists(17) || exists(21)) && !(u.boltCircle > 0.0f)) u.boltCircle = M(comp::FrontBolting, col::BoltCircle);
        u.configuration = (shellIntegral ? 1.0f : 0.0f) + (channelIntegral ? 2.0f : 0.0f);
        u.tubesheetTemperature = M(comp::ShellSideTubesheetData, col::TubesheetDesignTemperature);
        u.shellTemperature = M(comp::ShellSide, col::DesignTemperature);
        u.channelTemperature = M(comp::TubeSide, col::DesignTemperature);
        u.tubeTemperature =
            M(comp::Tubes, col::TubeDesignTemperature) > 0.0f
                ? M(comp::Tubes, col::TubeDesignTemperature)
                : std::max(M(comp::ShellSide, col::DesignTemperature), M(comp::TubeSide, col::DesignTemperature));
        u.passes = M(comp::TubeSide, col::Passes);
        u.givenThickness = frontThickness > 0.0f ? frontThickness : 0.0f;
        u.store = 1;
        u.temaThickness = temaFront;
        u.shellGasket = M(comp::ShellGasketRow, col::GasketDiameter);
        u.channelGasket = M(comp::FrontGasketRow, col::GasketDiameter);
        u.channelBoltLoad = exists(17) && M(comp::FirstBodyFlange, col::BoltLoad) > 0.0f
                                ? M(comp::FirstBodyFlange, col::BoltLoad)
                                : (doubleU ? f17.load : 0.0f);
        u.shellBoltLoad = exists(21) && M(comp::ShellFrontFlange, col::BoltLoad) > 0.0f
                              ? M(comp::ShellFrontFlange, col::BoltLoad)
                              : (doubleU ? f21.load : 0.0f);
        tubesheetCalls.utsht(u);
        channelCorroded = u.channelThickness;
        codeFront = u.codeThickness;
        M(comp::FrontTubesheetWork, col::CodeGoverns) = 0.0f;
        tubesheetRuleChoice(method, temaFront, codeFront, temaExtension, codeExtension(designCode, 1),
                            M(comp::FrontTubesheet, col::ExtensionThickness), M(comp::FrontTubesheetWork, col::CodeGoverns));
        uTubePressureEntries(reference);
        if (channelCorroded > channelBefore) {
            raiseTubesheetChannel(channel, channelCorroded, channelAllowance, channelRecords);
            restart = 1;
        }
    }

    // Rear tubesheet.
    if (exists(12)) {
        CURCMP() = 12.0f;
        Flange rear;
        if (within(rearType, 60, 69) || flangeData) {
            rear = readFlange(18, false);
            TSASRES.bandWord(2376) = rear.w92;
            TSASRES.clampGasketDiameter(2) = rear.gasket;
            TSASRES.bandWord(2372) = rear.boltCircle;
            TSASRES.bandWord(2374) = rear.w93;
            TSASRES.bandWord(2378) = rear.w99;
        }
        common();
        cond(tccond::TubesheetMaterial) = M(comp::RearTubesheet, ZMAT);
        cond(tccond::FirstBoltMoment) = rear.m1;
        cond(tccond::SecondBoltMoment) = rear.m2;
        cond(tccond::ShellAllowanceGiven) = rearShellAllowance;
        cond(tccond::TubeAllowanceGiven) = rearTubeAllowance;
        cond(tccond::PassGroove) =
            within(rearType, 50, 69) ? 1.0f : std::max(M(comp::RearHeadCylinder, ZNO), M(comp::FloatingGasketRow, ZNO));
        cond(tccond::TubesheetDiameter) = M(comp::RearTubesheet, ZOD);
        cond(tccond::ConstructionKind) = within(rearType, 40, 49)   ? 4.0f
                                         : within(rearType, 50, 59) ? 2.0f
                                         : within(rearType, 80, 89) ? 8.0f
                                                                    : 3.0f;
        cond(tccond::GasketReactionDiameter) = rear.gasket;
        cond(tccond::FloatingTubeLimit) = M(comp::Tubes, col::OuterTubeLimit);
        cond(tccond::RearLimitArea) = M(comp::Baffles, ZDIMH);
        clearSetB();
        tubesheetCalls.stat();
        float rearExtension = 0.0f;
        temaResult(12, temaRear, rearExtension);
        M(comp::RearTubesheetWork, col::TemaThickness) = temaRear;
        cond(104) = temaRear;
        store(12);

        if (rearType > 40 && rearType < 50) {
            float size = w(run::LengthFactor) > 0.0f ? M(comp::RearHeadCylinder, ZOD) / w(run::LengthFactor) : 0.0f;
            // RUNSET word 99 is one psi in the job's pressure unit.
            float psi =
                w(run::PressureInPsi) > 0.0f ? M(comp::ShellSide, col::SidePressure) / w(run::PressureInPsi) : 0.0f;
            float diameter = M(comp::RearTubesheet, ZOD);
            tubesheetCalls.nzstdd(size, psi, diameter);
        }

        float rearCode = 0.0f;
        bool rearWorker = false;
        if (codeRules) {
            // The rear design starts from the front's code thickness, not from 0.
            rearCode = codeFront;
            float component = 12.0f;
            std::int64_t rearAsked = 0;
            tubesheetCalls.uhxflt(component, rearCode, rearAsked);
            rearWorker = true;
            if (rearAsked == 1) restart = 1;
        }
        if (designCode > 1) {
            codeRear = rearCode;
        } else if (codeFront <= rearCode) {
            codeRear = rearCode;
            if (!(M(comp::FrontTubesheet, col::FrozenThickness) > 0.0f)) codeFront = rearCode;
        } else {
            codeRear = M(comp::RearTubesheet, col::FrozenThickness) > 0.0f ? rearCode : codeFront;
        }

        const std::int64_t head = code(M(comp::FloatingHead, ZTYP));
        if (head == 3 || head == 4) {
            const float a = std::max({B(41), B(42), B(43), B(44)}) + w(run::HalfInchOr12mm);
            if (a > temaRear) temaRear = a;
        }

        float& governs =
            rearWorker ? M(comp::RearTubesheetWork, col::CodeGoverns) : M(comp::FrontTubesheetWork, col::CodeGoverns);
        if (rearWorker) governs = 0.0f;
        tubesheetRuleChoice(method, temaRear, codeRear, rearExtension, codeExtension(designCode, 2),
                            M(comp::RearTubesheet, col::ExtensionThickness), governs);
        clearSetB();
        clearConditions();
        MAWP(12.0f, M(comp::ShellSideTubesheetData, col::TubesheetDesignTemperature), 0.0f, 0.0f, reference, 0.0f,
             0.0f);
        MAWP(125.0f, M(comp::ShellSideTubesheetData, col::TubesheetDesignTemperature), 0.0f, 0.0f, reference, 0.0f,
             0.0f);
    }

    M(comp::FrontTubesheetWork, col::FinalTemaThickness) = temaFront;
    M(comp::RearTubesheetWork, col::FinalTemaThickness) = temaRear;
    trace(" --- Exit B_STSTMA ---");
}

}  // namespace pyrle
