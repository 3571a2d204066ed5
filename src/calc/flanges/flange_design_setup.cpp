// B_SPCFL: the material stage (allowables, welds, hub diameters, the smallest
// gasket inside diameters, rib factors, gasket factors and hubs) and the start
// of each hub pass.
#include <algorithm>
#include <cmath>

#include "calc/flanges/flange_design.h"
#include "calc/flanges/flanges.h"
#include "data/bolts.h"
#include "data/input.h"
#include "data/master.h"
#include "data/property_records.h"
#include "data/run.h"
#include "data/whole.h"
#include "data/words.h"
#include "services/engineering.h"
#include "services/property.h"
#include "services/results.h"

namespace pyrle::spcfl {

namespace {

float prop(std::int64_t code, float material, float temperature, float thickness = 0, float diameter = 0) {
    float t = temperature;
    PROP(code, material, t, thickness, diameter);
    return PROPRES(1);
}

// The material that applies at a thickness or size, 0 when no other.
float substitute(std::int64_t code, float material, float temperature, float thickness, float diameter) {
    const float m = prop(code, material, temperature, thickness, diameter);
    return (m > 0 && m != material) ? m : 0.0f;
}

bool designCode2() { return DesignCodeSpec() == 2; }

// One flange's allowables and modulus. word13/word15 are the result
// words at the design and the ambient temperature.
struct FlangeSide {
    float givenStress, givenAmbient, thickness, hubLength;
    std::int64_t materialWord;   // R(261) or R(262)
    std::int64_t materialCell;   // C(flc::FlangeMaterial) or C(flc::MateMaterial)
    std::int64_t designWord, ambientWord;
    float classTemperature, designTemperature;
    std::int64_t propertyWords, ambientWords;  // first of the design code 2 words
    int group;
};

void flangeMaterial(State& s, const FlangeSide& f, float& modulus, float& ambientModulus, std::int64_t& cls) {
    R(f.designWord) = f.givenStress;
    if (f.givenStress == 0) {
        if (R(f.materialWord) == 0) B_MSGPST(235, ErrorKind, 0, 0, 0, R(f.materialWord), 0.0f);
        if (f.thickness > 0) {
            const float t = (f.group == 3 || f.group == 4) ? f.hubLength + f.thickness : f.thickness;
            const float m = substitute(propcode::SizeMaterial, R(f.materialWord), f.designTemperature, t, 0.0f);
            if (m > 0) R(f.materialWord) = C(f.materialCell) = m;
        }
        float t = f.classTemperature;
        PROP(propcode::Header, R(f.materialWord), t, 0.0f, 0.0f);
        cls = std::max<std::int64_t>(1, wholePart(PROPRES(5)));
        t = f.designTemperature;
        PROP(propcode::Allowable, R(f.materialWord), t, 0.0f, 0.0f);
        R(f.designWord) = PROPRES(1);
        if (designCode2()) {
            for (int w = 2; w <= 5; ++w) R(f.propertyWords + w - 2) = PROPRES(w);
        }
        modulus = prop(propcode::Modulus, R(f.materialWord), f.designTemperature) * 1.0e6f;
    }
    R(f.ambientWord) = f.givenAmbient;
    if (f.givenAmbient == 0) {
        if (R(f.materialWord) == 0) B_MSGPST(235, ErrorKind, 0, 0, 0, R(f.materialWord), 0.0f);
        float t = s.ta;
        PROP(propcode::Allowable, R(f.materialWord), t, 0.0f, 0.0f);
        R(f.ambientWord) = PROPRES(1);
        if (designCode2()) {
            R(f.ambientWords) = PROPRES(4);
            R(f.ambientWords + 1) = PROPRES(5);
        }
        ambientModulus = prop(propcode::Modulus, R(f.materialWord), s.ta) * 1.0e6f;
    }
}

// The diameter a gasket's inside must clear.
float clearedDiameter(const State& s, float type, int group, float od, float bore, float weld) {
    const std::int64_t t = wholePart(type);
    if (t == 19) return bore;
    if (t == 11 || t == 16 || t == 21) return od + s.e1;
    if (group == 2) return od + s.e1 + 2 * weld;
    if (group >= 3 || (t >= 12 && t <= 15) || t == 17 || t == 22 || t == 23) return bore;
    // The other types clear the shell as the welded-on types do.
    return od + s.e1;
}

}  // namespace

void boltAllowables(State& s, float size, bool always) {
    if (C(flc::BoltAllowable) > 0 && C(flc::BoltAmbientAllowable) > 0) return;
    const float saved = CURCMP();
    CURCMP() = C(flc::BoltingComponent);
    float material = R(280);
    // A substitution table that leads back to a material it came from ends here.
    for (int k = 0; k < 20; ++k) {
        const float m = substitute(propcode::SizeMaterial, material, s.boltTemp, 0.0f, size);
        if (!(m > 0)) break;
        material = m;
    }
    if (always || material != s.boltMaterialEvaluated) {
        s.boltMaterialEvaluated = material;
        if (!(C(flc::BoltAllowable) > 0)) {
            float t = s.boltTemp;
            PROP(propcode::Allowable, material, t, 0.0f, 0.0f);
            R(17) = PROPRES(1);
            if (designCode2()) {
                for (int w = 2; w <= 5; ++w) R(339 + w) = PROPRES(w);
            }
        }
        if (!(C(flc::BoltAmbientAllowable) > 0)) {
            float t = s.ta;
            PROP(propcode::Allowable, material, t, 0.0f, 0.0f);
            R(18) = PROPRES(1);
            if (designCode2()) R(345) = PROPRES(4);
        }
    }
    CURCMP() = saved;
}

Stage materialStage(State& s) {
    s.materialsRun.emplace_back(R(261), R(262));
    const float L = s.L;

    // The pressures of both sides (0 read as a trace) and the hole clearance.
    R(361) = std::fabs(C(flc::MateExternalPressure));
    R(362) = std::fabs(C(flc::FlangeExternalPressure));
    s.pS = C(flc::MatePressure) == 0 ? 0.0001f : C(flc::MatePressure);
    s.pT = C(flc::FlangePressure) == 0 ? 0.0001f : C(flc::FlangePressure);
    R(266) = s.pS;
    R(265) = s.pT;
    R(270) = C(flc::MateTemperature);
    R(269) = C(flc::FlangeTemperature);
    s.pg = C(flc::TubesheetArrangement) > 1 ? std::max(s.pT, s.pS) : s.pT;
    R(52) = C(flc::FlangeFacingSketch);
    R(75) = C(flc::MateFacingSketch);
    R(48) = C(flc::FlangeGasketThickness);
    R(84) = C(flc::MateGasketThickness);
    R(94) = C(flc::FlangeGasketFactor);
    R(96) = C(flc::FlangeGasketSeatingStress);
    R(95) = C(flc::MateGasketFactor);
    R(97) = C(flc::MateGasketSeatingStress);
    R(53) = C(flc::FlangeGasketColumn);
    R(87) = C(flc::MateGasketColumn);
    s.k = C(flc::BoltHoleClearance) > 0 ? C(flc::BoltHoleClearance) : 0.499f * L;

    // The flange types and diameters the search starts from.
    if (s.givenOD > 0 && TEMCLS() == 4) RUNSET(run::GivenFlangeNoTema) = 1;
    R(40) = s.kind == 4 ? 3.0f : C(flc::CaseKind);
    R(38) = static_cast<float>(s.KT);
    R(39) = static_cast<float>(s.KS);
    s.dmax = std::max(s.odT, s.odS);
    R(41) = C(flc::Passes);
    R(42) = C(flc::CircleFromShell);
    s.wf = RUNSET(run::DesignPass) == 1 ? RUNSET(run::FlangeWeldAllowance) * RUNSET(run::StandardLengthFactor) : 0.0f;
    if (!(s.wf > 0)) s.wf = 0.5f * L;

    // The ambient temperature the allowables below are read at.
    s.ta = 70;
    if (RUNSET(run::OutputUnitSystem) >= 2) s.ta = B_TCONV(70, 1);
    if (CURCOD() >= 2) s.ta = EnAmbientTemperature();

    // Both flanges' allowables and moduli.
    CURCMP() = C(flc::FlangeComponent);
    flangeMaterial(s, {C(flc::FlangeAllowable), C(flc::FlangeAmbientAllowable), C(flc::FlangeThickness), C(flc::FlangeHubLength), 261, 52, 13, 15, C(flc::FlangeTemperature), C(flc::FlangeTemperature), 60, 301, s.KT}, s.eT, s.eTa,
                   s.classT);
    if (s.KS > 0) {
        CURCMP() = C(flc::MateComponent);
        flangeMaterial(s, {C(flc::MateAllowable), C(flc::MateAmbientAllowable), C(flc::MateThickness), C(flc::MateHubLength), 262, 72, 12, 14, C(flc::FlangeTemperature), C(flc::MateTemperature), 303, 307, s.KS}, s.eS,
                       s.eSa, s.classS);
    }

    // The bolt material and its allowables.
    R(17) = C(flc::BoltAllowable);
    R(18) = C(flc::BoltAmbientAllowable);
    float bm = C(flc::BoltMaterial);
    if (bm == 0) {
        bm = CURCOD() == 2 ? 2600.0f : CURCOD() == 3 ? 3703.0f : 1159.0f;
        C(flc::BoltMaterial) = bm;
    }
    R(280) = bm;
    s.boltTemp = std::max(C(flc::MateTemperature), C(flc::FlangeTemperature));
    const std::int64_t boltRow = wholePart(C(flc::BoltingComponent));
    if ((boltRow == 101 && MASTARR(comp::FirstBodyFlange, col::Material) > 0 && !(MASTARR(comp::ShellFrontFlange, col::Material) > 0)) ||
        (boltRow == 102 && MASTARR(comp::FloatingHeadFlange, col::Material) > 0 && !(MASTARR(comp::RearShellFlange, col::Material) > 0))) {
        s.boltTemp = C(flc::FlangeTemperature);
    }
    boltAllowables(s, C(flc::BoltSize), true);

    // Weld legs.
    CURCMP() = static_cast<float>(s.entryComponent);
    s.wT = roundUp(0.7f * s.gT / 0.707f, s.dt);
    s.wS = roundUp((C(flc::CaseKind) == 2 && C(flc::TubesheetFlag) == 1) ? s.gS / 0.707f : 0.7f * s.gS / 0.707f, s.dt);
    if (C(flc::TubesheetArrangement) == 1 && s.gS > 0 && (RUNSET(run::RearTubesheetKind) == 2 || INPARR(in::SmallBoreOption) == 1) && s.mode == 0) {
        float leg = INPARR(in::GivenLandWidth);
        if (!(leg > 0)) leg = RUNSET(run::WeldLeg) * RUNSET(run::StandardLengthFactor);
        if (!(leg > 0)) leg = RUNSET(run::ThreeSixteenthsInchOr5mm);
        float lengthTerm = 0, fillet = 0;
        B_FLWELD(s.wS, s.gS, C(flc::MateShellWeldThickness), lengthTerm, leg, fillet, C(flc::TubesheetFlag));
    }
    R(56) = roundUp(s.gT, s.dt);
    R(57) = roundUp(s.gS, s.dt);

    // Hub weld sizes.
    const std::int64_t typeT = wholePart(C(flc::FlangeType)), typeS = wholePart(C(flc::MateType));
    // Flange T's weld is the one its bolting set-up takes too.
    R(106) = FlangeWeldLeg(static_cast<float>(typeT), s.gT, 0.0f, L, s.dt);
    R(103) = std::max(0.354f * L, s.gS / 0.707f);
    if (typeS == 16 || typeS == 17) R(103) = s.wS;
    R(103) = roundUp(R(103), s.dt);
    if (CURCMP() <= 25 && s.KS == 0 && !s.cover && RUNSET(run::RearTubesheetKind) == 3) {
        R(103) = 0;
        s.wS = 0;
    }
    if (C(flc::FlangeHubThickness) > 0) R(106) = C(flc::FlangeHubThickness);
    if (C(flc::MateHubThickness) > 0) R(103) = C(flc::MateHubThickness);

    // The hub diameters the bolts must clear.
    R(105) = s.odT + 2 * R(106);
    R(102) = C(flc::CaseKind) == 2 ? s.odS + 2 * s.wS : s.odS + 2 * R(103);
    if (!s.type19) {
        const auto integralDiameter = [&](float od, float g, float given) {
            const float q = roundUp(g / 4, s.dt);
            const float a = given > 0 ? given : std::max(0.25f * L, q);
            return od + 2 * a;
        };
        if (s.KT == 1 && typeT == 15) R(105) = integralDiameter(s.odT, s.gT, C(flc::FlangeHubThickness));
        if (s.KS == 1 && typeS == 15) R(102) = integralDiameter(s.odS, s.gS, C(flc::MateHubThickness));
    }
    if (s.KT == 4) R(105) = s.odT;
    if (s.KS == 4) R(102) = s.odS;
    if (typeT == 32) s.wT = 0;
    if (typeS == 32) s.wS = 0;

    // The gasket's cleared inside diameters, with any inner centring ring.
    float dT = clearedDiameter(s, C(flc::FlangeType), s.KT, s.odT, s.boreT, s.wT);
    const bool inner = s.innerT || s.innerS;
    if (inner) {
        const float ri = innerRingWidth(s, dT);
        dT += s.e1 + 2 * ri;
        R(380) = ri;
        R(381) = dT;
        if (s.innerS) {
            R(382) = ri;
            R(383) = dT;
        }
    }
    s.idT = roundUp(C(flc::GasketInsideAllowance) + dT, s.e1);
    s.idS = s.idT;
    s.id4 = 0;
    if (s.kind == 3 || s.kind == 4) {
        float dS = clearedDiameter(s, C(flc::MateType), s.KS, s.odS, s.boreS, s.wS);
        if (inner) {
            const float ri = innerRingWidth(s, dS);
            dS += s.e1 + 2 * ri;
            if (s.innerS) {
                R(382) = ri;
                R(383) = dS;
            }
        }
        s.idS = roundUp(C(flc::GasketInsideAllowance) + dS, s.e1);
        const float larger = std::max(s.idT, s.idS);
        if (s.kind == 3) {
            s.idT = s.idS = larger;
        } else {
            s.id4 = larger;
        }
    }
    if (s.type19) s.idT = 0;

    // Pass-partition rib counts and their length factor.
    {
        const float n = R(41);
        if (C(flc::PassArrangement) == -1) {
            R(282) = (n - 2) / 2;
            R(281) = (n - 2) / 4 + 1;
        } else if (C(flc::PassArrangement) == -2) {
            R(282) = n / 4 + 1;
            R(281) = n / 2;
        } else if (C(flc::PassArrangement) == -3) {
            R(281) = n / 2;
            R(282) = (n - 2) / 2;
        }
        const int c = s.entryComponent;
        float fr = std::max(R(281), R(282));
        if (c == 17 || c == 19) fr = R(281);
        if (c == 18 || c == 20) fr = R(282);
        if (INPARR(in::RearHeadType) == 7) fr = R(281);
        if (fr == 0) fr = (n + 2) / 4;
        if (n <= 1) fr = 0;
        if (n == 2 && (c == 18 || c == 20 || c == 25)) fr = 0;
        if (n == 3) fr = 0.8f;
        if ((c >= 21 && c <= 23) || (c >= 81 && c <= 90)) fr = 0;
        if (RUNSET(run::NoRibOption) == 1 || INPARR(in::NoRibBolting) == 2) fr = 0;
        s.fr = fr;
    }

    // Gasket materials, factors and facings.
    s.gasketTemp = C(flc::MateGasketMaterial) > 0 ? C(flc::FlangeTemperature) : std::max(C(flc::MateTemperature), C(flc::FlangeTemperature));
    const float p300 = 300.0f * RUNSET(run::PressureInPsi);
    const auto gasket = [&](float material, std::int64_t m, std::int64_t y, std::int64_t t, std::int64_t col,
                            float& facing, float p) {
        float temperature = s.ta;
        PROP(propcode::Words31, material, temperature, 0.0f, 0.0f);
        if (!(R(m) > 0)) R(m) = PROPRES(1);
        if (!(R(y) > 0)) R(y) = PROPRES(2);
        if (!(R(t) > 0)) R(t) = PROPRES(3);
        if (!(R(col) > 0)) R(col) = PROPRES(4);
        facing = PROPRES(5);
        if (TEMCLS() != 4 && facing == 1 && p > p300) B_MSGPST(225, WarningKind, 0, 0, 0, 0.0f, 0.0f);
    };
    s.facingT = 0;
    if (C(flc::FlangeGasketMaterial) > 0) gasket(C(flc::FlangeGasketMaterial), 94, 96, 48, 53, s.facingT, s.pT);
    s.facingS = s.facingT;
    if (s.KS > 0 && C(flc::MateGasketMaterial) > 0) {
        gasket(C(flc::MateGasketMaterial), 95, 97, 84, 87, s.facingS, s.pS);
    } else if (!(C(flc::MateGasketMaterial) > 0)) {
        // Without a gasket of its own flange S's gasket is flange T's.
        const auto take = [](std::int64_t to, std::int64_t from) {
            if (!(R(to) > 0)) R(to) = R(from);
        };
        take(95, 94);
        take(97, 96);
        take(84, 48);
        take(87, 53);
    }

    // Starting hubs: length and slope, at least 1.5 g0 long.
    const auto hub = [&](float g0, float givenLength, float givenSlope, float givenThickness, std::int64_t lengthWord,
                         std::int64_t slopeWord) {
        const float hmin = roundUp(1.5f * g0 - 0.00001f, s.dt);
        R(lengthWord) = roundUp(0.75f * L, s.dt);
        if (givenLength > 0) R(lengthWord) = givenLength;
        if (R(lengthWord) < hmin && givenThickness == 0) R(lengthWord) = hmin;
        float slope = givenSlope;
        if (!(s.givenOD > 0) && givenSlope > 1.0f / 3.0f) slope = 0;
        if (slope > 1.0f / 3.0f && DesignCodeSpec() != 4) B_MSGPST(228, ErrorKind, 0, 0, 0, 1.0f / 3.0f, slope);
        if (!(slope > 0)) slope = 0.325f;
        R(slopeWord) = slope;
    };
    if (s.KT >= 3) hub(R(28), s.hubLenT, s.hubSlopeT, C(flc::FlangeThickness), 30, 45);
    if (s.KS >= 3) hub(R(27), s.hubLenS, s.hubSlopeS, C(flc::MateThickness), 29, 44);

    // The class factors that weigh hours, weight and cost.
    const auto classFactor = [](std::int64_t cls) {
        const std::int64_t w = 520 + std::clamp<std::int64_t>(cls, 1, 84);
        return RUNSET(w);
    };
    s.fcT = classFactor(s.classT);
    s.fcS = classFactor(s.classS);
    s.w0 = s.dmax > 24 * L ? 0.5f * L : 0.375f * L;
    if (s.type19) s.w0 = C(flc::FlangeContactWidth) + s.e1;
    return Stage::HubPass;
}

Stage hubPass(State& s) {
    const float L = s.L;
    // A material re-run starts from the hubs the optimisation chose.
    ++s.hubPasses;
    if (s.hubFinished && !(C(flc::FixedGasket) > 0)) {
        if (s.haveBestT) {
            R(30) = s.bestLenT;
            R(45) = s.bestSlopeT;
        }
        if (s.haveBestS) {
            R(29) = s.bestLenS;
            R(44) = s.bestSlopeS;
        }
    }
    R(98) = R(99) = R(9) = 0;
    s.aPrev = 0;

    // The first bolt size: the TEMA class start, raised to the smallest size allowed.
    const std::int64_t temcls = wholePart(TEMCLS());
    s.i0 = temcls == 1 ? 1 : temcls == 3 ? 2 : 0;
    float dmin = C(flc::MinimumBoltSize) > 0 ? C(flc::MinimumBoltSize) : RUNSET(run::BodyFlangeBoltSpacing) * RUNSET(run::StandardLengthFactor);
    if (INPARR(in::BodyFlangeBoltSize) > 0) dmin = INPARR(in::BodyFlangeBoltSize);
    dmin /= L;
    if (dmin > 0) {
        if (dmin <= 0.5f) s.i0 = 0;
        const std::int64_t count = std::clamp<std::int64_t>(BLTTAB.count, 0, BLTTAB.size.size());
        std::int64_t j = count + 1;
        for (std::int64_t i = 1; i <= count; ++i) {
            if (!(BLTTAB.size(i) + 0.001f < dmin)) {
                j = i;
                break;
            }
        }
        s.i0 = std::max(s.i0, j - 1);
    }

    // Weld-neck hubs: their diameters and h0.
    if (s.KT == 3) {
        R(105) = s.odT + 2 * R(30) * R(45);
        B_FLHUBF(s.boreT, R(28), s.h0T);
    }
    if (s.KS == 3) {
        R(102) = s.odS + 2 * R(29) * R(44);
        B_FLHUBF(s.boreS, R(27), s.h0S);
    }
    s.dh = std::max(R(105), R(102));

    // The starting gasket widths.
    R(11) = C(flc::FlangeGasketWidth) > 0 ? C(flc::FlangeGasketWidth) : roundUp(s.w0, s.dt);
    if (C(flc::MateType) > 0) {
        if (C(flc::MateGasketWidth) > 0) {
            R(83) = C(flc::MateGasketWidth);
        } else if (s.givenOD > 0 && C(flc::FlangeGasketWidth) > 0) {
            R(83) = C(flc::FlangeGasketWidth);
        } else {
            R(83) = roundUp(s.w0, s.dt);
        }
    }

    // The bolt search starts afresh.
    s.bestSum = 9999;
    s.i = s.i0;
    s.tries = 0;
    s.misfits = 0;
    s.enlargements = 0;
    s.lastDeficit = 0;
    s.growthEnded = false;
    return Stage::BoltSize;
}

}  // namespace pyrle::spcfl
