// The inside floating head: gathers the design data of the floating-head flange,
// cover, backing ring and bolting into the floating-head data block, has B_SIFHF
// design them, writes the results back into the Master Array and the result
// store, runs the two MAWP passes and sizes the shell cover cylinder that has to
// pass over the head. Each call works on a state built fresh; only the data
// block, the cover records and the ring class outlive a call.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "calc/shells/driver_calls.h"
#include "calc/shells/floating_head.h"
#include "calc/shared/pressure_parts.h"
#include "calc/shells/work_access.h"
#include "data/floating_head_records.h"
#include "data/input.h"
#include "data/master.h"
#include "data/property_records.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/text.h"
#include "data/whole.h"
#include "data/words.h"
#include "platform/host.h"
#include "services/engineering.h"
#include "services/property.h"
#include "services/result_store.h"
#include "services/results.h"

namespace pyrle {
namespace {

using work::item;
using work::M;
using work::W;

// Kept between calls: the block handed to the calculation, its cover records and
// the class of the last ring material given.
FhData fhData{};
WorkRecord cover1{};
WorkRecord cover2{};
float ringClass = 0.0f;
bool dishOffsetWritten = false;
bool depthSaid = false;

float positiveOr(float v, float otherwise) { return v > 0.0f ? v : otherwise; }

// Header words of a material (none for material 0).
void header(float material) {
    float temperature = 0.0f;
    if (material > 0.0f) PROP(propcode::Header, material, temperature, 0.0f, 0.0f);
    else std::fill_n(PROPRES.values.data(), 30, 0.0f);
}
float materialClass(float material) {
    header(material);
    return PROPRES(5);
}

void clearWork() { std::fill_n(&COMPRSLT.B(1, 1), 500, 0.0f); }
void store(std::int64_t component) {
    std::int64_t status = 0;
    DSKIO(2, 1, 5, component, status);
}

class FloatingHead {
public:
    void run();

private:
    void copyItems();
    void kindAndMaterials();
    void allowances();
    float ambientTemperature() const;
    void coverAllowable();
    void pressures();
    void givenRingAndFlange();
    void ribWidth();
    void fill();
    void design();
    void coverGeometry();
    void writeBack();
    void backingRing();
    void storeComponents();
    float ringRated(bool corroded) const;
    void mawpPasses();
    void masterArrayWords();
    void refreshForMawp();
    // A dish-only cover (D(21) 1): its flange is found with its allowance.
    bool dishCover() const { return coverType_ == 1 || coverType_ == 5; }
    void shellCover();
    void callCalculation();

    float& D(std::int64_t w) { return fhData(w); }
    float& C1(std::int64_t w) { return coverWord1(cover1, w); }

    float L_ = 1.0f, i_ = 0.0f;
    std::int64_t code_ = 0;
    std::int64_t coverType_ = 0;  // as the job gives it (5: dish only)
    float kind_ = 5.0f, ringMaterial_ = 0.0f, ringType_ = 0.0f, ribLength_ = 0.0f;
    float cs_ = 0.0f, cc_ = 0.0f;
    float caCover_ = 0.0f, caRing_ = 0.0f, flangeAllowance_ = 0.0f;
    float coverAllowable_ = 0.0f;
    float p1_ = 0.0f, p2_ = 0.0f;
    float netGiven_ = 0.0f;  // a given net flange thickness (word 52), 0 to design
    float ribWidth_ = 0.0f;
    float flangeOd_ = 0.0f;
    float t_ = 0.0f, Dc_ = 0.0f;  // cover thickness and outside diameter
};

void FloatingHead::run() {
    L_ = RunLengthFactor();
    i_ = RUNSET(run::ThicknessIncrement);
    code_ = wholePart(DesignCodeSpec());
    copyItems();
    kindAndMaterials();
    allowances();
    coverAllowable();
    pressures();
    givenRingAndFlange();
    ribWidth();
    fill();
    design();
    coverGeometry();
    writeBack();
    if (kind_ == 5.0f) backingRing();
    storeComponents();
    if (code_ >= 1 && code_ <= 2) mawpPasses();
    if (M(comp::ShellCoverCylinder, col::Material) > 0.0f && kind_ == 5.0f) shellCover();
}

void FloatingHead::copyItems() {
    CURCMP() = 18.0f;
    hostProgress(1, " B_IFHFL - Calculating the inside floating head - component:    18");
    FloatingHeadWords& fh = TSFXRS.floatingHead;
    fh.item3440 = item(in::FloatingHandOver);
    fh.item3441 = item(in::FloatingFlangePageItem);
    fh.givenFlangeAllowance = item(in::FloatingFlangeAllowance);
    fh.item3443 = item(in::FloatingHandOver + 3);
    fh.item3444 = item(in::FloatingHandOver + 4);
    fh.item3445 = item(in::FloatingHandOver + 5);
    fh.item3446 = item(in::FloatingHandOver + 6);
    fh.item3447 = item(in::FloatingHandOver + 7);
    fh.givenRingAllowance = item(in::FloatingRingAllowance);
    if (item(in::FloatingRingOd) > 0.0f) fh.givenRingOd = item(in::FloatingRingOd);
    if (item(in::FloatingRingId) > 0.0f) fh.givenRingId = item(in::FloatingRingId);
}

void FloatingHead::kindAndMaterials() {
    coverType_ = wholePart(M(comp::RearHeadCover, col::Type));
    kind_ = M(comp::RearHeadCylinder, col::Type) >= 60.0f ? 9.0f : 5.0f;
    ringMaterial_ = kind_ == 9.0f ? 0.0f : M(comp::FloatingHead, col::Material);
    ringType_ = kind_ == 9.0f ? 0.0f : M(comp::FloatingHead, col::Type);
    ribLength_ = positiveOr(M(comp::RearPartitionRib, col::GivenRibLength), 0.0f);

    header(M(comp::FloatingHeadBolting, col::Material));
    M(comp::FloatingHeadBolting, col::HeadBoltYieldStrength) = PROPRES(20);
    cs_ = materialClass(M(comp::ShellCylinder, col::Material));
    cc_ = materialClass(M(comp::RearHeadCover, col::Material));
    header(M(comp::FloatingHeadFlange, col::Material));
    if (M(comp::FloatingHead, col::Material) > 0.0f) ringClass = materialClass(M(comp::FloatingHead, col::Material));
}

void FloatingHead::allowances() {
    float d = TEMCLS() == 3.0f ? L_ / 8.0f : L_ / 16.0f;
    if (TEMCLS() == 4.0f) d = code_ == 3 ? 1.0f : 0.0f;
    // A carbon-steel cover takes the default allowance, or the shell side's when
    // the shell is carbon steel too; any other cover takes the shell side's only
    // from a shell that is not carbon steel.
    if (cc_ < 3.0f) caCover_ = cs_ < 3.0f ? M(comp::ShellSide, col::CorrosionAllowance) : d;
    else caCover_ = cs_ < 3.0f ? 0.0f : M(comp::ShellSide, col::CorrosionAllowance);
    if (cells::FloatingCoverAllowance() > 0.0f) caCover_ = cells::FloatingCoverAllowance();

    caRing_ = ringClass < 3.0f ? 2.0f * M(comp::ShellSide, col::CorrosionAllowance) : 2.0f * caCover_;
    if (item(in::FloatingRingAllowance) > 0.0f) caRing_ = item(in::FloatingRingAllowance);
    if (item(in::FloatingRingAllowance) < 0.0f) caRing_ = 0.0f;
    // The ring's page checks its loose-ring thickness with it, as message 164 does.
    TSFXRS.floatingHead.ringAllowance = caRing_;

    flangeAllowance_ = item(in::FloatingFlangeAllowance) > 0.0f ? item(in::FloatingFlangeAllowance) : caCover_;
    if (item(in::FloatingFlangeAllowance) < 0.0f) flangeAllowance_ = 0.0f;
}

float FloatingHead::ambientTemperature() const {
    float t0 = 70.0f;
    if (RUNSET(run::OutputUnitSystem) >= 2.0f) t0 = B_TCONV(t0, 1.0f);
    if (CURCOD() >= 2.0f) t0 = EnAmbientTemperature();
    return t0;
}

void FloatingHead::coverAllowable() {
    float t0 = ambientTemperature();
    const float material = M(comp::RearHeadCover, col::Material);
    coverAllowable_ = 0.0f;
    if (material > 0.0f) {
        PROP(propcode::Allowable, material, t0, 0.0f, 0.0f);
        coverAllowable_ = PROPRES(1);
        Text<3> note;
        note.blank();
        float tl = 0.0f, twoSy = 0.0f, flag = 0.0f;
        B_MDMTCM(material, note, 3, tl, 0.0f, 0.0f, twoSy, flag);
        if (flag == 1.0f) coverAllowable_ /= 0.85f;
    }
    if (item(in::RearCoverAllowableGiven) > 0.0f) coverAllowable_ = item(in::RearCoverAllowableGiven);
}

void FloatingHead::pressures() {
    if (code_ > 1 || item(in::DifferentialDesign) != 2.0f) {
        p1_ = RUNSET(run::ShellPressureOverTubeVacuum);
        p2_ = RUNSET(run::TubePressureOverShellVacuum);
    } else {
        // Differential design: the head sees the difference, and the side that
        // loses it keeps its vacuum (or a token pressure).
        p1_ = RUNSET(run::ShellDesignPressure) - RUNSET(run::TubeDesignPressure);
        if (!(RUNSET(run::TubeDesignPressure) > RUNSET(run::ShellDesignPressure))) {
            p2_ = RUNSET(run::TubeVacuumPressure) != 0.0f ? RUNSET(run::TubeVacuumPressure) : 0.0001f;
        } else {
            p2_ = RUNSET(run::TubeDesignPressure) - RUNSET(run::ShellDesignPressure);
            p1_ = RUNSET(run::ShellVacuumPressure) != 0.0f ? RUNSET(run::ShellVacuumPressure) : 0.00001f;
        }
    }
    if (cells::DifferentialInsidePressure() > 0.0f) p2_ = cells::DifferentialInsidePressure();
    if (cells::DifferentialOutsidePressure() > 0.0f) p1_ = cells::DifferentialOutsidePressure();
}

void FloatingHead::givenRingAndFlange() {
    M(comp::FloatingHead, col::OutsideDiameter) = positiveOr(item(in::FloatingRingOd), M(comp::FloatingHeadFlange, col::OutsideDiameter));
    // The previous calculation's ring inside diameter serves until it is given.
    M(comp::FloatingHead, col::RingInsideDiameter) = positiveOr(item(in::FloatingRingId), W(shhfhr2::RingInsideDiameter, SecondRecord));
    float e = 0.0f;
    if (cells::RearHeadStepped() == 1.0f) e = positiveOr(M(comp::FloatingHeadFlange, col::FlangeStepHeight), 0.0f);
    netGiven_ = 0.0f;
    TSFXRS.floatingHead.flangeAllowance = 0.0f;
    if (M(comp::FloatingHead, col::GivenFlangeThickness) > 0.0f) {
        M(comp::FloatingHeadFlange, col::Thickness) = 0.0f;
        TSFXRS.floatingHead.flangeAllowance = positiveOr(item(in::FloatingFlangeAllowance), caCover_);
        netGiven_ = M(comp::FloatingHead, col::GivenFlangeThickness) - e;
    }
}

void FloatingHead::ribWidth() {
    ribWidth_ = 0.0f;
    if (!(M(comp::TubeSide, col::Passes) > 2.0f)) return;
    const float n = positiveOr(item(in::RibOption), RUNSET(run::RibOption));
    M(comp::RearPartitionRib, col::RibWidth) = std::round(M(comp::ShellCylinder, col::InsideDiameter)) > 23.0f * L_ ? 0.375f * L_ : 0.25f * L_;
    if (M(comp::RearPartitionRib, col::GivenRibWidth) > 0.0f) M(comp::RearPartitionRib, col::RibWidth) = M(comp::RearPartitionRib, col::GivenRibWidth);
    ribWidth_ = n < 2.0f ? M(comp::RearPartitionRib, col::RibWidth) / 2.0f : M(comp::RearPartitionRib, col::RibWidth);
}

void FloatingHead::fill() {
    std::fill_n(fhData.data(), 80, 0.0f);
    D(1) = p1_;
    D(2) = p2_;
    D(3) = M(comp::ShellSide, col::DesignTemperature);
    D(4) = M(comp::TubeSide, col::DesignTemperature);
    D(5) = M(comp::FloatingGasketRow, col::GasketSeatingStressY);
    D(6) = M(comp::FloatingGasketRow, col::GasketFactorM);
    D(7) = M(comp::FloatingHeadBolting, col::Material);
    D(8) = M(comp::FloatingHeadFlange, col::Material);
    D(9) = ringMaterial_;
    D(10) = M(comp::ShellCylinder, col::OutsideDiameter);
    D(11) = M(comp::ShellCylinder, col::Thickness);
    D(12) = M(comp::FloatingGasketRow, col::Material);
    D(13) = TEMCLS();
    D(14) = M(comp::TubeSide, col::Passes);
    D(15) = item(in::FloatingFlangeAllowable);
    D(16) = item(in::FloatingFlangeAmbientAllowable);
    D(17) = item(in::FloatingRingAllowable);
    D(18) = item(in::FloatingRingAmbientAllowable);
    D(19) = item(in::FloatingBoltAllowable);
    D(21) = coverType_ == 5 ? 1.0f : static_cast<float>(coverType_);
    D(22) = ribLength_;
    masterArrayWords();
    D(30) = kind_;
    D(31) = ringType_;
    D(34) = item(in::RearCoverAllowableGiven);
    D(35) = M(comp::ShellSide, col::CorrosionAllowance);
    D(36) = M(comp::TubeSide, col::CorrosionAllowance);
    D(37) = M(comp::RearHeadCover, col::CrownRadius);
    D(44) = M(comp::FloatingHeadFlange, col::Type);
    D(46) = M(comp::FloatingHeadFlange, col::FlangeInsideDiameter);
    D(47) = caCover_;
    D(52) = netGiven_;
    D(53) = cells::FloatingHeadTemperature();
    D(54) = M(comp::TubeSideTubesheetData, col::LeastThickness);
    D(55) = M(comp::FloatingHeadBolting, col::SmallestBoltSize);
    D(56) = DesignCodeSpec();
    D(57) = ribWidth_;
    D(58) = cells::TubeAmbientTemperature();
    D(59) = M(comp::TubeSideTubesheetData, col::RadiographyCategory);
    D(60) = coverAllowable_;
    D(61) = positiveOr(item(in::FloatingRingWidth), M(comp::FloatingHead, col::DimB));
    if (item(in::FloatingRingThickness) > 0.0f) M(comp::FloatingHead, col::Thickness) = item(in::FloatingRingThickness);
    TSFXRS.floatingHead.ringType = M(comp::FloatingHead, col::BackingRingType);
}

void FloatingHead::callCalculation() {
    clearWork();
    driverCalls.sifhf(fhData, flangeOd_, cover1, cover2);
}

void FloatingHead::design() {
    D(76) = 0.0f;
    callCalculation();
    // The dish offset of the design pass; the MAWP passes leave it alone.
    M(comp::FloatingHead, col::FloatingDishOffset) = W(shfhr::DishOffset);
    if (!dishOffsetWritten) {
        dishOffsetWritten = true;
        WriteResultReal("IFHDishOffset", M(comp::FloatingHead, col::FloatingDishOffset));
    }
    if (code_ <= 1 && W(shhfhr4::GasketOutsideDiameter, FourthRecord) > 0.0f) M(comp::RearTubesheet, col::FloatingGasketDiameter) = W(shhfhr4::GasketOutsideDiameter, FourthRecord);
}

void FloatingHead::coverGeometry() {
    t_ = C1(4);
    Dc_ = C1(5);
    const float Lc = C1(18), r = C1(19);
    const float Sf = coverType_ == 1 || coverType_ == 4 || coverType_ == 6 ? 0.0f : RUNSET(run::TwoInchesOr50mm);
    float h = 0.0f;
    float root = 0.0f;  // under the square root of the formed depths
    switch (coverType_) {
        case 2:
            if (!(C1(21) > 0.0f)) C1(21) = 2.0f;
            h = Sf + t_ + ((Dc_ - 2.0f * t_) / C1(21)) / 2.0f;
            break;
        case 3:
            root = (Lc - r) * (Lc - r) - (Dc_ / 2.0f - r) * (Dc_ / 2.0f - r);
            h = Sf + Lc - std::sqrt(std::max(root, 0.0f));
            break;
        case 5:
            root = Lc * Lc - (Dc_ / 2.0f) * (Dc_ / 2.0f);
            h = t_ + Lc - std::sqrt(std::max(root, 0.0f));
            break;
        case 7: h = Dc_ / 2.0f; break;
        default: break;
    }
    M(comp::RearHeadCover, col::StraightFlange) = Sf;
    if (root < 0.0f || !std::isfinite(h)) {
        // A crown radius below the cover's half diameter leaves no depth; the
        // depth stays as it was, said once in the run.
        if (!depthSaid)
            hostMessage("PYRLE - B_IFHFL: floating-head cover depth not computable (crown radius " +
                        std::to_string(Lc) + ", outside diameter " + std::to_string(Dc_) + ")");
        depthSaid = true;
    } else {
        M(comp::RearHeadCover, col::CoverHeight) = h > 0.0f ? B_RNDUP(h, 1.0f, i_) : 0.0f;
    }
    if (!(M(comp::RearHeadCover, col::CrownRadius) > 0.0f)) M(comp::RearHeadCover, col::CrownRadius) = Lc;
    M(comp::RearHeadCover, col::Thickness) = t_;
    if (!(M(comp::RearHeadCover, col::OutsideDiameter) > 0.0f)) M(comp::RearHeadCover, col::OutsideDiameter) = Dc_;
}

void FloatingHead::writeBack() {
    const float kt = M(comp::FloatingHead, col::BackingRingType);
    if (kt >= 3.0f) cells::RearHeadStepped() = 1.0f;
    if (cells::RearHeadStepped() == 1.0f) {
        if (!(M(comp::FloatingHeadFlange, col::FlangeStepHeight) > 0.0f)) M(comp::FloatingHeadFlange, col::FlangeStepHeight) = RUNSET(run::FloatingWeldLeg) > 0.0f ? RUNSET(run::StandardLengthFactor) * RUNSET(run::FloatingWeldLeg) : RUNSET(run::ThreeSixteenthsInchOr5mm);
        if (!(M(comp::FloatingHeadFlange, col::DimD) > 0.0f))
            M(comp::FloatingHeadFlange, col::DimD) = (kt == 3.0f || kt == 4.0f) ? 2.0f * RUNSET(run::ThirtySecondInchOr1mm) + W(shfhr::GasketOutsideDiameter) : RUNSET(run::EighthInchOr3mm) + W(shfhr::GasketOutsideDiameter);
    }

    // A dish-only cover's flange thickness comes with its allowance; a formed
    // cover's flange takes it here.
    const float f = dishCover() ? 0.0f : flangeAllowance_;
    if (!(M(comp::FloatingHeadFlange, col::Thickness) > 0.0f)) M(comp::FloatingHeadFlange, col::Thickness) = B_RNDUP(W(shfhr::FlangeThickness) + M(comp::FloatingHeadFlange, col::FlangeStepHeight) + f, 1.0f, i_);
    M(comp::FloatingHeadFlange, col::OutsideDiameter) = W(shfhr::FlangeOutsideDiameter);
    M(comp::FloatingHeadFlange, col::DimI) = f + W(shfhr::FlangeThickness);
    if (!(M(comp::FloatingHeadFlange, col::FlangeInsideDiameter) > 0.0f)) M(comp::FloatingHeadFlange, col::FlangeInsideDiameter) = coverType_ == 5 ? Dc_ : Dc_ + i_;
    if (code_ == 3) {
        M(comp::FloatingGasketRow, col::DimI) = coverWord2(cover2, 68);
        M(comp::FloatingHead, col::RingInsideDiameter) = M(comp::FloatingHeadFlange, col::FlangeInsideDiameter);
    } else {
        if (!(M(comp::RearHeadCover, col::KnuckleRadius) > 0.0f)) M(comp::RearHeadCover, col::KnuckleRadius) = W(shhfhr2::DishOffset, SecondRecord);
        M(comp::FloatingHead, col::RingInsideDiameter) = positiveOr(item(in::FloatingRingId), W(shhfhr2::RingInsideDiameter, SecondRecord));
    }
    M(comp::FloatingHead, col::DimE) = W(shfhr::CorrodedCoverThicknessRounded);
    M(comp::FloatingHead, col::OutsideDiameter) = positiveOr(item(in::FloatingRingOd), W(shfhr::FlangeOutsideDiameter));
    M(comp::FloatingHead, col::DimG) = W(shfhr::DishOffset);
    M(comp::FloatingHead, col::DimD) = positiveOr(item(in::FloatingRingStep), M(comp::FloatingHeadFlange, col::DimD));

    M(comp::FloatingHeadBolting, col::BoltCircle) = W(shfhr::BoltCircle);
    M(comp::FloatingHeadBolting, col::OutsideDiameter) = W(shfhr::BoltSize);
    M(comp::FloatingHeadBolting, col::CountOrKind) = W(shfhr::BoltCount);
    M(comp::FloatingGasketRow, col::OutsideDiameter) = W(shfhr::GasketOutsideDiameter);
    M(comp::FloatingGasketRow, col::GasketWidth) = W(shfhr::GasketWidth);
    M(comp::FloatingGasketRow, col::DimD) = W(shhfhr2::GasketReactionDiameter, SecondRecord);
    M(comp::FloatingGasketRow, col::Thickness) = W(shfhr::GasketDataWord3);
}

void FloatingHead::backingRing() {
    CURCMP() = 25.0f;
    const FloatingHeadWords& fh = TSFXRS.floatingHead;
    const std::int64_t kt = wholePart(M(comp::FloatingHead, col::BackingRingType));
    switch (kt) {
        case 0: M(comp::FloatingHead, col::DimB) = RUNSET(run::BackingRingType); break;
        case 1: M(comp::FloatingHead, col::DimB) = 0.0f; break;
        case 2:
            M(comp::FloatingHead, col::DimB) = item(in::FloatingRingWidth) > 0.0f ? item(in::FloatingRingWidth)
                                         : (RUNSET(run::FloatingWeldLeg) > 0.0f ? RUNSET(run::StandardLengthFactor) * RUNSET(run::FloatingWeldLeg) : RUNSET(run::ThreeSixteenthsInchOr5mm));
            if (M(comp::FloatingHead, col::DimD) == 0.0f) M(comp::FloatingHead, col::DimD) = RUNSET(run::EighthInchOr3mm) + W(shfhr::GasketOutsideDiameter);
            break;
        case 3:
        case 4: {
            float a = positiveOr(RUNSET(run::ConeAngle), 45.0f);
            const float given = item(kt == 3 ? 100 : 99);
            if (given > 0.0f) a = given;
            a = std::clamp(a, 45.0f, 75.0f);
            TSFXRS.floatingHead.taperAngle = a;
            const float radians = a * std::numbers::pi_v<float> / 180.0f;
            M(comp::FloatingHead, col::DimC) = B_RNDUP(((M(comp::FloatingHead, col::DimD) - M(comp::FloatingHead, col::RingInsideDiameter)) / 2.0f) / std::tan(radians), 1.0f, i_);
            break;
        }
        case 5: M(comp::FloatingHead, col::DimB) = fh.ringMinimum; break;
        default: break;
    }

    // The split-ring value of the calculation against the loose-ring value.
    const float split = W(shfhr::SplitRingThickness), loose = fh.looseRingThickness;
    float tr = split;
    if (kt >= 4 && kt <= 6) {
        tr = loose;
    } else if (kt == 3) {
        tr = split;
    } else if (kt <= 2) {
        switch (wholePart(item(in::FloatingRingRule))) {
            case 1: tr = loose; break;
            case 2: tr = split; break;
            case 3: tr = std::min(loose, split); break;
            case 4: tr = std::max(loose, split); break;
            default: tr = TEMCLS() == 4.0f ? split : std::max(loose, split); break;
        }
    }
    const bool halved = M(comp::FloatingHead, col::Type) == 2.0f;
    if (halved) tr = split / 2.0f;
    M(comp::FloatingHead, col::DimJ) = tr;
    if (!(M(comp::FloatingHead, col::Thickness) > 0.0f)) {
        const float t = kt == 3 || kt == 4 ? tr + caRing_
                                           : tr + caRing_ / 2.0f + std::max(M(comp::FloatingHead, col::DimB), caRing_ / 2.0f);
        M(comp::FloatingHead, col::Thickness) = B_RNDUP(t, 1.0f, i_);
    }
    M(comp::FloatingHead, col::DimI) = tr;
    if (halved) M(comp::FloatingHead, col::DimH) = tr;
    const float x = (halved && M(comp::FloatingHead, col::GivenRingThickness) > 0.0f ? split : tr) + caRing_;
    if (M(comp::FloatingHead, col::Thickness) < x) B_MSGPST(164, WarningKind, 0, 0, 0, M(comp::FloatingHead, col::Thickness), x);
}

void FloatingHead::storeComponents() {
    if (code_ != 4) store(18);
    const float m = C1(26) > 0.0f ? std::min(C1(3), C1(26)) : C1(3);
    C1(44) = std::max(C1(50), m) - C1(49) - C1(43) - C1(13) - C1(48);
    if (code_ == 4) return;
    // The cover's page reads its head words beyond word 120: the record is the
    // cover's own, never the flange's words behind the cover's first 120.
    StoreCoverRecord(cover1, cover2);
}

// The geometry, bolting, gasket and cover words that the design takes from the
// Master Array and each MAWP pass takes again as the design left it.
void FloatingHead::masterArrayWords() {
    D(24) = M(comp::FloatingHeadFlange, col::OutsideDiameter);
    D(25) = M(comp::FloatingHeadBolting, col::BoltCircle);
    D(26) = M(comp::FloatingHeadBolting, col::CountOrKind);
    D(27) = M(comp::FloatingHeadBolting, col::OutsideDiameter);
    D(28) = M(comp::FloatingGasketRow, col::OutsideDiameter);
    D(29) = M(comp::FloatingGasketRow, col::GasketWidth);
    D(32) = M(comp::RearHeadCover, col::CrownRadius);
    D(33) = M(comp::RearHeadCover, col::Material);
    D(39) = M(comp::RearHeadCover, col::ShapeValue);
    D(40) = M(comp::TubeSide, col::Radiography);
    D(41) = M(comp::TubeSide, col::Radiography);
    D(42) = M(comp::RearHeadCover, col::Thickness);
    D(45) = M(comp::RearHeadCover, col::KnuckleRadius);
    D(48) = M(comp::FloatingGasketRow, col::Thickness);
    D(49) = M(comp::FloatingGasketRow, col::DimC);
    D(50) = M(comp::FloatingHeadFlange, col::GasketFacingSketch);
    D(51) = M(comp::FloatingHeadFlange, col::GasketFacingWidth);
}

// The words a MAWP pass takes from the Master Array as the design left it.
void FloatingHead::refreshForMawp() {
    // The flange as built less its step (a formed cover's flange less its allowance too).
    D(52) = netGiven_ > 0.0f ? netGiven_ : M(comp::FloatingHeadFlange, col::Thickness) - M(comp::FloatingHeadFlange, col::FlangeStepHeight) - (dishCover() ? 0.0f : flangeAllowance_);
    D(46) = coverType_ == 5 ? M(comp::FloatingHeadFlange, col::FlangeInsideDiameter) : Dc_ - 2.0f * t_;
    masterArrayWords();
    D(44) = 0.0f;
    D(53) = cells::FloatingHeadTemperature();
    D(77) = ringRated(false);
    D(47) = caCover_;
}

// The backing ring as built, rated: each piece's thickness less the recess it
// bears in (and, corroded, the allowance the design added), times the pieces
// (two stacked halves for a ring of type 2). The inverse of backingRing()'s
// thickness, so a designed ring rates at least the pressure it was sized for.
float FloatingHead::ringRated(bool corroded) const {
    const float T = M(comp::FloatingHead, col::Thickness);
    const float kt = M(comp::FloatingHead, col::BackingRingType);
    const float pieces = M(comp::FloatingHead, col::Type) == 2.0f ? 2.0f : 1.0f;
    float net = T;
    if (kt == 3.0f || kt == 4.0f) {
        if (corroded) net = T - caRing_;
    } else {
        const float recess = std::max(M(comp::FloatingHead, col::DimB), 0.0f);
        net = corroded ? T - caRing_ / 2.0f - std::max(recess, caRing_ / 2.0f) : T - recess;
    }
    return net > 0.0f ? pieces * net : 0.0f;
}

// The MAWP passes re-run the calculation, which stores components 18 and 6 on
// its way; the records the report reads stay those of the design pass.
class KeepStoredRecords {
public:
    KeepStoredRecords() {
        saved_ = COMPRSLT.A;
        for (std::size_t i = 0; i < components_.size(); ++i) {
            std::int64_t status = 0;
            DSKIO(1, 1, 5, components_[i], status);
            stored_[i] = status == 0;
            if (stored_[i]) records_[i] = COMPRSLT.A;
        }
        COMPRSLT.A = saved_;
    }
    ~KeepStoredRecords() {
        for (std::size_t i = 0; i < components_.size(); ++i) {
            if (!stored_[i]) continue;
            COMPRSLT.A = records_[i];
            std::int64_t status = 0;
            DSKIO(2, 3, 5, components_[i], status);
        }
        COMPRSLT.A = saved_;
    }
    KeepStoredRecords(const KeepStoredRecords&) = delete;
    KeepStoredRecords& operator=(const KeepStoredRecords&) = delete;

private:
    static constexpr std::array<std::int64_t, 2> components_{18, 6};
    decltype(COMPRSLT.A) saved_{};
    std::array<decltype(COMPRSLT.A), 2> records_{};
    std::array<bool, 2> stored_{};
};

void FloatingHead::mawpPasses() {
    if (RUNSET(run::CalculationStarted) == 0.0f) return;
    const KeepStoredRecords keep;
    const float t0 = ambientTemperature();

    // New and cold.
    CURCMP() = 18.0f;
    D(3) = cells::ShellAmbientTemperature() != 0.0f ? cells::ShellAmbientTemperature() : t0;
    D(4) = cells::TubeAmbientTemperature() != 0.0f ? cells::TubeAmbientTemperature() : t0;
    refreshForMawp();
    D(76) = 1.0f;
    D(58) = D(4);
    cells::FloatingMawpBore() = D(46);
    callCalculation();
    if (C1(15) == 1.0f) C1(15) = 5.0f;
    MAWP(102.0f, 0.0f, 0.0f, 0.0f, D(4), W(shfhr::BoltDesignAllowable), W(shfhr::BoltingMaxPressure));
    header(M(comp::FloatingHeadBolting, col::Material));
    M(comp::FloatingHeadBolting, col::HeadBoltYieldStrength) = PROPRES(20);
    MAWP(25.0f, 0.0f, 0.0f, 0.0f, D(4), W(shfhr::RingDesignAllowable), W(shfhr::RingMaxPressure));
    if (W(shfhr::FlangeMaxPressure) > 0.0f) MAWP(18.0f, 0.0f, 0.0f, 0.0f, D(4), W(shfhr::FlangeDesignAllowable), W(shfhr::FlangeMaxPressure));

    // Hot and corroded.
    CURCMP() = 18.0f;
    D(58) = cells::TubeAmbientTemperature() != 0.0f ? cells::TubeAmbientTemperature() : M(comp::TubeSide, col::DesignTemperature);
    D(3) = M(comp::ShellSide, col::DesignTemperature);
    D(4) = M(comp::TubeSide, col::DesignTemperature);
    D(77) = ringRated(true);
    D(76) = 2.0f;
    TSFXRS.floatingHead.flangeChecked[2] = 0.0f;  // this pass's, or none
    callCalculation();
    if (C1(15) == 1.0f) C1(15) = 5.0f;
    const float tHot = W(shhfhr3::DesignTemperature, ThirdRecord);
    MAWP(102.0f, tHot, W(shfhr::BoltDesignAllowable), W(shfhr::BoltingMaxPressure), 0.0f, 0.0f, 0.0f);
    MAWP(25.0f, tHot, W(shfhr::RingDesignAllowable), W(shfhr::RingMaxPressure), 0.0f, 0.0f, 0.0f);
    if (W(shfhr::FlangeMaxPressure) > 0.0f) {
        MAWP(18.0f, tHot, W(shfhr::FlangeDesignAllowable), W(shfhr::FlangeMaxPressure), 0.0f, 0.0f, 0.0f);
        return;
    }
    // No flange pressure from the calculation: scale the design pressure by the
    // thickness the flange has over its requirement.
    const float pm = std::max(RUNSET(run::ShellPressureOverTubeVacuum), RUNSET(run::TubePressureOverShellVacuum));
    const float tq = std::max({W(shfhr::SeatingThickness), W(shfhr::ShellSideThickness), W(shfhr::TubeSideThickness)});
    float tf = W(shfhr::FlangeThickness);
    if (netGiven_ > 0.0f && !(netGiven_ > tf)) tf = netGiven_;
    // A dish-only cover's flange is rated as its closing check took it: as built, less its allowance.
    if (dishCover()) tf = TSFXRS.floatingHead.flangeChecked[2];
    if (!(tf > 0.0f) || !(W(shfhr::FlangeDesignAllowable) > 0.0f)) return;  // nothing to scale from
    const float pd = pm * (1.0f + (tf - tq) / tf);
    const float pa = pd * W(shfhr::FlangeAmbientAllowable) / W(shfhr::FlangeDesignAllowable);
    // At the temperature the flange was designed and rated at, as its cover,
    // ring and bolting are.
    MAWP(18.0f, tHot, W(shfhr::FlangeDesignAllowable), pd, t0, W(shfhr::FlangeAmbientAllowable), pa);
}

void FloatingHead::shellCover() {
    CURCMP() = 4.0f;
    float s = RUNSET(run::ShellCoverClearance) * RUNSET(run::StandardLengthFactor);
    if (!(s > 0.0f)) s = L_ / 2.0f;
    float dr = B_RNDUP(flangeOd_ + s, 1.0f, i_);
    const float given = M(comp::ShellCoverCylinder, col::OutsideDiameter);

    // The next even whole number of length units above the required diameter.
    const auto choosePipe = [&] {
        const float n = std::ceil(dr / L_ - 0.00001f);
        const float size = (2.0f * std::trunc(n / 2.0f) + 2.0f) * L_;
        float od = 0.0f;
        std::int64_t index = 0;
        B_PIPSIZ(size, 0, od, index);
        M(comp::ShellCoverCylinder, col::OutsideDiameter) = od;
        M(comp::ShellCoverCylinder, col::InsideDiameter) = 0.0f;
    };

    header(M(comp::ShellCoverCylinder, col::Material));
    const bool plate = PROPRES(4) > 50.0f;
    if (plate) {
        if (!(M(comp::ShellCoverCylinder, col::OutsideDiameter) > 0.0f) && !(M(comp::ShellCoverCylinder, col::InsideDiameter) > 0.0f)) M(comp::ShellCoverCylinder, col::InsideDiameter) = dr;
    } else if (!(M(comp::ShellCoverCylinder, col::OutsideDiameter) > 0.0f)) {
        choosePipe();
    }

    constexpr int MaxPasses = 11;
    bool fits = false;
    for (int pass = 1; pass <= MaxPasses && !fits; ++pass) {
        driverCalls.cylndr(4, 0, 0.0f);
        if (RUNSET(run::StopRequest) == 1.0f) return;
        M(comp::ShellSide, col::Radiography) = std::max(M(comp::ShellSide, col::Radiography), W(cylw::RadiographyCategory));
        if (M(comp::ShellCoverCylinder, col::InsideDiameter) - 0.01f < W(cylw::OutsideDiameter) - 2.0f * W(cylw::Thickness)) {
            fits = true;
        } else if (given > 0.0f) {
            B_MSGPST(116, WarningKind, 0, 0, 0, given, 0.0f);
            fits = true;  // the given diameter stays
        } else if (pass < MaxPasses) {
            dr += 2.0f * L_;
            choosePipe();
        }
    }
    if (!fits) {
        // No size fitted: the last one tried stays, and says so.
        B_MSGPST(116, WarningKind, 0, 0, 0, M(comp::ShellCoverCylinder, col::OutsideDiameter), 0.0f);
        return;
    }
    if (!(M(comp::ThirdLiftingLug, col::CoverInsideDiameter) > 0.0f) && !(M(comp::ShellCover, col::OutsideDiameter) > 0.0f)) M(comp::ShellCover, col::OutsideDiameter) = M(comp::ShellCoverCylinder, col::OutsideDiameter);
}

}  // namespace

void B_IFHFL() {
    FloatingHead head;
    head.run();
}

void ResetFloatingHeadDriverRun() {
    // A run must not start from the cover words of the run before it: the
    // calculation leaves words of a record it does not need untouched.
    fhData = {};
    cover1 = {};
    cover2 = {};
    ringClass = 0.0f;
    dishOffsetWritten = false;
    depthSaid = false;
}

}  // namespace pyrle
