// B_SPCFL: the design or rating of one bolted joint, run as a state machine
// over one working state (entry here; the material stage and hub pass, the
// bolting and gasket search and the thickness and finishing steps in
// flange_design_*.cpp). B_GSKRNG and B_GSKIRN size the centring rings of
// spiral-wound gaskets.
#include <cstdio>
#include <string>

#include "calc/flanges/debug_files.h"
#include "calc/flanges/flange_design.h"
#include "calc/flanges/flanges.h"
#include "data/flange_records.h"
#include "calc/shared/bounds.h"
#include "data/input.h"
#include "data/master.h"
#include "data/run.h"
#include "data/trckeys.h"
#include "data/whole.h"
#include "platform/host.h"
#include "services/engineering.h"
#include "services/property.h"
#include "data/property_records.h"
#include "data/words.h"

namespace pyrle {

namespace spcfl {

std::int64_t stepBound = 1000000;

namespace {

// Kept for the process, as the debug file's own counter: lines are written at
// every 101st point.
int debugCounter = 0;

bool outerRingMaterial(float m) {
    const std::int64_t k = wholePart(m);
    return k == 1383 || k == 1384 || k == 1388 || k == 1389 || k == 1390 || k == 1391;
}
bool innerRingMaterial(float m) {
    const std::int64_t k = wholePart(m);
    return k == 1389 || k == 1390 || k == 1391;
}

std::string f10(float v) {
    char b[64];
    std::snprintf(b, sizeof b, "%10.4f", static_cast<double>(v));
    return b;
}

}  // namespace

int flangeGroup(float type) {
    const std::int64_t t = wholePart(type);
    if ((t >= 10 && t <= 17) || (t >= 19 && t <= 23)) return 1;
    if (t >= 30 && t <= 32) return 2;
    if (t == 40 || t == 41) return 3;
    if (t == 42) return 4;
    if (t >= 50 && t <= 52) return 7;
    if (t == 53) return 8;
    if (t == 54) return 9;
    return 0;
}

bool standardFlange(const State& s) { return s.KT >= 7 && s.KT <= 9; }

float roundUp(float x, float increment) { return B_RNDUP(x, 1.0f, increment); }
float roundDown(float x, float increment) { return B_RNDUP(x, -1.0f, increment); }

float innerRingWidth(const State& s, float d) {
    float w = 0.25f * s.L;
    if (d > 50.0f * s.L) {
        w = 0.5f * s.L;
    } else if (d > 10.0f * s.L) {
        w = 0.375f * s.L;
    }
    return roundUp(w, s.dt);
}

void debugPoint(State& s, int label) {
    if (TRCKEYS.line[0].view().substr(4, 4) != "SPFL") return;
    if (++debugCounter <= 100) return;
    debugCounter = 0;
    FlangeDebugLine(FlangeDebugFile::Spfl, " After label " + std::to_string(label));
    if (label == 210) {
        FlangeDebugLine(FlangeDebugFile::Spfl, "  GASODT= " + f10(R(8)) + " GODMAX= " + f10(s.godmax));
        FlangeDebugLine(FlangeDebugFile::Spfl, "  GASODS= " + f10(R(82)) + " GODMAX= " + f10(s.godmax));
        return;
    }
    FlangeDebugLine(FlangeDebugFile::Spfl, "  XNDB= " + f10(R(10)) + " BC= " + f10(R(7)) + " GWT= " + f10(R(11)) +
                                              " GASODT= " + f10(R(8)));
    FlangeDebugLine(FlangeDebugFile::Spfl, "  GWS= " + f10(R(83)) + " GASODS= " + f10(R(82)));
}

// E3 to E7.
void entry(State& s) {
    for (std::int64_t n = 1; n <= 500; ++n) R(n) = 0.0f;
    // The flat-cover values this call leaves for the cover's record: none yet.
    for (std::int64_t w = 16; w <= 38; ++w)
        if (w <= 30 || w >= 36) XFL(w) = 0.0f;
    s.entryComponent = static_cast<int>(wholePart(CURCMP()));
    s.L = RUNSET(run::LengthFactor) > 0 ? RUNSET(run::LengthFactor) : 1.0f;
    s.dt = RUNSET(run::ThicknessIncrement) > 0 ? RUNSET(run::ThicknessIncrement) : 0.0625f * s.L;
    s.e1 = RUNSET(run::EighthInchOr3mm);
    s.dc = RUNSET(run::FlangeBoltCircle) == 2 ? RUNSET(run::ThreeSixteenthsInchOr5mm) : s.dt;
    if (!(s.dc > 0)) s.dc = s.dt;
    s.boltLoadOption = (RUNSET(run::BoltLoadOption) == 2 || INPARR(in::BoltLoadOption) == 2) ? 2.0f : 0.0f;
    s.mode = C(flc::Mode);
    s.kind = wholePart(C(flc::CaseKind));

    R(264) = CURCMP();
    R(64) = C(flc::FlangeType);
    R(65) = C(flc::MateType);
    R(261) = C(flc::FlangeMaterial);
    R(262) = C(flc::MateMaterial);
    R(278) = C(flc::FlangeGasketMaterial);
    R(279) = C(flc::MateGasketMaterial);
    R(285) = C(flc::RingMaterial);
    R(286) = C(flc::CoverMaterial);
    R(267) = C(flc::FlangeExternalPressure);
    R(268) = C(flc::MateExternalPressure);
    R(271) = s.mode == 1 ? 0.0f : C(flc::FlangeShellAllowance);
    R(272) = s.mode == 1 ? 0.0f : C(flc::MateShellAllowance);
    s.outerT = outerRingMaterial(C(flc::FlangeGasketMaterial));
    s.outerS = outerRingMaterial(C(flc::MateGasketMaterial));
    s.innerT = innerRingMaterial(C(flc::FlangeGasketMaterial));
    s.innerS = innerRingMaterial(C(flc::MateGasketMaterial));

    // E7: the shells at the two flanges.
    s.odT = C(flc::FlangeShellOutsideDiameter);
    s.odS = C(flc::MateShellOutsideDiameter);
    const auto boreAllowance = [](float shellMaterial, float nominal) {
        float t = 0;
        PROP(propcode::Header, shellMaterial, t, 0.0f, 0.0f);
        return PROPRES(4) > 50 ? 0.0f : nominal / 4.0f;
    };
    // A shell without a material keeps its corroded inside diameter as the bore.
    const bool materialT = C(flc::FlangeShellMaterial) > 0, materialS = C(flc::MateShellMaterial) > 0;
    const float dT = materialT ? boreAllowance(C(flc::FlangeShellMaterial), C(flc::FlangeShellThickness)) : 0.0f;
    const float dS = materialS ? boreAllowance(C(flc::MateShellMaterial), C(flc::MateShellThickness)) : 0.0f;
    if (s.mode == 1) {
        s.boreT = C(flc::FlangeShellOutsideDiameter) - 2 * C(flc::FlangeShellThickness) + dT;
        s.boreS = C(flc::MateShellOutsideDiameter) - 2 * C(flc::MateShellThickness) + dS;
    } else {
        s.boreT = C(flc::FlangeShellCorrodedDiameter) + dT;
        s.boreS = C(flc::MateShellCorrodedDiameter) + dS;
    }
    s.gT = (C(flc::FlangeShellOutsideDiameter) - C(flc::FlangeShellCorrodedDiameter)) / 2;
    s.gS = (C(flc::MateShellOutsideDiameter) - C(flc::MateShellCorrodedDiameter)) / 2;
    if (INPARR(in::GivenBandThickness) > 0) {
        s.gS = INPARR(in::GivenBandThickness) - C(flc::MateShellAllowance);
        s.odS = 2 * INPARR(in::GivenBandThickness) + MASTARR(comp::ShellCylinder, col::InsideDiameter);
    }
    if (MASTARR(comp::ShellCylinder, col::BandThickness) > 0) {
        s.gS = MASTARR(comp::ShellCylinder, col::BandThickness) - C(flc::MateShellAllowance);
        s.odS = 2 * MASTARR(comp::ShellCylinder, col::BandThickness) + MASTARR(comp::ShellCylinder, col::InsideDiameter);
    }
    R(27) = s.mode == 1 ? C(flc::MateShellThickness) : s.gS;
    R(28) = s.mode == 1 ? C(flc::FlangeShellThickness) : s.gT;
    R(263) = C(flc::TemaClass);
    if (C(flc::FlangeBore) > 0) R(172) = R(173) = C(flc::FlangeBore);

    s.givenBolts = C(flc::BoltCount);
    s.givenBC = C(flc::FlangeBoltCircle);
    s.givenSize = C(flc::BoltSize);
    if (s.kind == 3 || s.kind == 4) {
        s.givenOD = C(flc::FlangeOutsideDiameter);
        if (!(C(flc::FlangeOutsideDiameter) > 0)) {
            s.givenOD = C(flc::MateOutsideDiameter);
            s.givenBC = C(flc::MateBoltCircle);
        }
        s.givenGasketS = C(flc::MateGasketOutsideDiameter) > 0 ? C(flc::MateGasketOutsideDiameter) : C(flc::FlangeGasketOutsideDiameter);
        s.givenGasketT = C(flc::FlangeGasketOutsideDiameter) > 0 ? C(flc::FlangeGasketOutsideDiameter) : s.givenGasketS;
        const std::int64_t typeS = wholePart(C(flc::MateType)), typeT = wholePart(C(flc::FlangeType));
        if (typeS == 40 || typeS == 41) {
            s.hubLenS = C(flc::MateHubLength) > 0 ? C(flc::MateHubLength) : C(flc::FlangeHubLength);
            s.hubSlopeS = C(flc::MateHubSlope) > 0 ? C(flc::MateHubSlope) : C(flc::FlangeHubSlope);
        } else {
            s.hubLenS = C(flc::MateHubLength);
            s.hubSlopeS = C(flc::MateHubSlope);
        }
        if (typeT == 40 || typeT == 41) {
            s.hubLenT = C(flc::FlangeHubLength) > 0 ? C(flc::FlangeHubLength) : s.hubLenS;
            s.hubSlopeT = C(flc::FlangeHubSlope) > 0 ? C(flc::FlangeHubSlope) : s.hubSlopeS;
        } else {
            s.hubLenT = C(flc::FlangeHubLength);
            s.hubSlopeT = C(flc::FlangeHubSlope);
        }
    } else {
        s.givenGasketT = C(flc::FlangeGasketOutsideDiameter);
        s.givenGasketS = C(flc::MateGasketOutsideDiameter);
        s.givenOD = C(flc::FlangeOutsideDiameter);
        s.hubLenT = C(flc::FlangeHubLength);
        s.hubSlopeT = C(flc::FlangeHubSlope);
        s.hubLenS = C(flc::MateHubLength);
        s.hubSlopeS = C(flc::MateHubSlope);
    }
    s.ring = C(flc::RingMaterial) > 0 || C(flc::RingAllowable) > 0;
    s.cover = (C(flc::CoverAllowable) > 0 && C(flc::CoverAmbientAllowable) > 0) || C(flc::CoverMaterial) > 0;

    s.KT = flangeGroup(C(flc::FlangeType));
    s.KS = C(flc::MateType) < 1 ? 0 : flangeGroup(C(flc::MateType));
    s.type19 = C(flc::FlangeType) == 19;
    // Only a weld-neck hub with a dimension left open under a free outside
    // diameter varies; any other joint's one hub pass is its last.
    const bool varyT = s.KT == 3 && !(s.hubLenT > 0 && s.hubSlopeT > 0);
    const bool varyS = s.KS == 3 && !(s.hubLenS > 0 && s.hubSlopeS > 0);
    s.hubFinished = !(varyT || varyS) || s.givenOD > 0;
}

}  // namespace spcfl

void B_SPCFL() {
    using namespace spcfl;
    hostProgress(1, " B_SPCFL - Calculating flanges");
    State s;
    entry(s);
    Stage stage = Stage::Material;
    while (stage != Stage::Done) {
        if (++s.steps > stepBound) {
            SayStopped("B_SPCFL", static_cast<int>(stepBound), "steps");
            break;
        }
        switch (stage) {
            case Stage::Material: stage = materialStage(s); break;
            case Stage::HubPass: stage = hubPass(s); break;
            case Stage::BoltSize: stage = boltSize(s); break;
            case Stage::Spacing: stage = spacing(s); break;
            case Stage::Circle: stage = circle(s); break;
            case Stage::Fit: stage = fit(s); break;
            case Stage::Width: stage = width(s); break;
            case Stage::BoltArea: stage = boltArea(s); break;
            case Stage::Crushing: stage = crushing(s); break;
            case Stage::Thickness: stage = thickness(s); break;
            case Stage::Growth: stage = growthStep(s); break;
            case Stage::AfterSearch: stage = afterSearch(s); break;
            case Stage::Done: break;
        }
    }
    CURCMP() = static_cast<float>(s.entryComponent);
}

void B_GSKRNG(float boltSize, float gasketMaterialT, float gasketOdT, float& ringWidthT, float& ringOdT,
              float gasketMaterialS, float gasketOdS, float& ringWidthS, float& ringOdS, float givenBoltCircle,
              float& boltCircle, float edge, float& flangeOd, float circleIncrement) {
    const float L = RUNSET(run::LengthFactor) > 0 ? RUNSET(run::LengthFactor) : 1.0f;
    const float dt = RUNSET(run::ThicknessIncrement) > 0 ? RUNSET(run::ThicknessIncrement) : 0.0625f * L;
    float candidate = 0;
    const auto ring = [&](float material, float gasketOd, float& width, float& od) {
        if (!spcfl::outerRingMaterial(material)) return;
        float w = 0.375f * L;
        if (gasketOd > 70 * L) {
            w = 0.75f * L;
        } else if (gasketOd > 50 * L) {
            w = 0.625f * L;
        } else if (gasketOd > 24 * L) {
            w = 0.5f * L;
        } else if (gasketOd > 10 * L) {
            w = 0.4375f * L;
        }
        width = spcfl::roundUp(w, dt);
        od = gasketOd + 2 * width;
        const float required = boltSize + RUNSET(run::EighthInchOr3mm) + od;
        if (!(givenBoltCircle > 0) && required > boltCircle && required > candidate) candidate = required;
    };
    ring(gasketMaterialT, gasketOdT, ringWidthT, ringOdT);
    ring(gasketMaterialS, gasketOdS, ringWidthS, ringOdS);
    if (candidate > 0) boltCircle = spcfl::roundUp(candidate, circleIncrement > 0 ? circleIncrement : dt);
    flangeOd = spcfl::roundUp(boltCircle + 2 * edge, dt);
}

void B_GSKIRN(float& d, float& width, float& newDiameter, float copyFlag) {
    spcfl::State s;
    s.L = RUNSET(run::LengthFactor) > 0 ? RUNSET(run::LengthFactor) : 1.0f;
    s.dt = RUNSET(run::ThicknessIncrement) > 0 ? RUNSET(run::ThicknessIncrement) : 0.0625f * s.L;
    const float w = spcfl::innerRingWidth(s, d);
    d = d + 2 * w + RUNSET(run::EighthInchOr3mm);
    if (copyFlag == 1) {
        width = w;
        newDiameter = d;
    }
}

}  // namespace pyrle
