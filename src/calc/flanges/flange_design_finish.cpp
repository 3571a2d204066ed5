// B_SPCFL: the thickness stage with the best combination and the gasket
// growth, then the hub optimisation, ring flange, flat cover, closing words,
// material re-runs and the gasket stress at seating.
#include <algorithm>
#include <cmath>
#include <string>

#include "calc/flanges/flange_calls.h"
#include "calc/flanges/flange_design.h"
#include "calc/flanges/flanges.h"
#include "calc/shared/bounds.h"
#include "data/bolts.h"
#include "data/flange_records.h"
#include "data/neighbour_records.h"
#include "data/input.h"
#include "data/master.h"
#include "data/property_records.h"
#include "data/run.h"
#include "data/whole.h"
#include "data/words.h"
#include "services/results.h"
#include "services/engineering.h"
#include "services/property.h"

namespace pyrle::spcfl {

namespace {

void copyWords(std::int64_t from, std::int64_t to, std::int64_t count) {
    for (std::int64_t n = 0; n < count; ++n) R(to + n) = R(from + n);
}

// The Appendix 2 moments of a standard class flange on its own hub.
void standardMoments(State& s) {
    const float B = s.KT == 9 ? s.boreT : C(flc::ClassBore);
    const float g1 = C(flc::ClassHubThickness);
    const float bc = R(7);
    R(105) = C(flc::ClassBore) + 2 * C(flc::ClassHubThickness);
    R(165) = g1;
    R(115) = s.pT * 0.7854f * B * B;
    R(166) = (bc - R(105)) / 2;
    R(118) = s.KT == 9 ? R(166) + g1 / 2 : g1 + R(166);
    R(121) = R(118) * R(115);
    R(116) = s.wm1 - s.HT;
    R(117) = s.HT - R(115);
    R(119) = (bc - R(170)) / 2;
    R(122) = R(116) * R(119);
    R(120) = (g1 + R(166) + R(119)) / 2;
    R(123) = R(117) * R(120);
    R(124) = R(121) + R(122) + R(123);
    R(125) = R(119) * R(112);
    R(129) = 1;
    copyWords(101, 181, 80);
}

// B_FLLOAD for one flange; its by-reference arguments come back
// into the words they were taken from.
void loadFlange(State& s, bool sideT, float lastPass) {
    FlangeLoadArgs a{};
    const float divisor = sideT ? C(flc::FlangeShellStressDivisor) : (C(flc::MateShellStressDivisor) > 0 ? C(flc::MateShellStressDivisor) : 1.0f);
    const float sSh = sideT ? C(flc::FlangeShellStress) / divisor : C(flc::MateShellStress) / divisor;
    float sSh2 = sideT ? C(flc::FlangeShellAmbientAllowable) : C(flc::MateShellAmbientAllowable);
    if (!(sSh2 > 0)) sSh2 = sSh;
    float sno = sSh;
    if (s.mode == 1) sno = sSh2;
    float& hp = sideT ? s.HpT : s.HpS;
    float& h = sideT ? s.HT : s.HS;
    float& bore = sideT ? s.boreT : s.boreS;
    float& od = sideT ? s.odT : s.odS;
    float& h0 = sideT ? s.h0T : s.h0S;
    const std::int64_t G = sideT ? 170 : 169, P = sideT ? 265 : 266, K = sideT ? 38 : 39, Sfo = sideT ? 13 : 12,
                       weld = sideT ? 105 : 102, g0 = sideT ? 28 : 27, Sfa = sideT ? 15 : 14,
                       hub = sideT ? 30 : 29, tkas = sideT ? 3 : 1, otkas = sideT ? 4 : 2, g1 = sideT ? 26 : 25,
                       thact = sideT ? 31 : 43, cfl = sideT ? 46 : 47, bpsig = sideT ? 71 : 70,
                       type = sideT ? 64 : 65, mawp = sideT ? 67 : 66, ca = sideT ? 271 : 272,
                       vac = sideT ? 362 : 361, sdp = sideT ? 1 : 2, tksf = sideT ? 57 : 77;
    a.HGPXI = hp;
    a.GMX = R(G);
    a.SIDX = bore;
    a.DPRES = R(P);
    a.SODX = od;
    a.AVAN = R(K);
    a.XSTFOP = R(Sfo);
    a.WELODX = R(weld);
    a.TKNM = R(g0);
    a.HYDXI = h;
    a.IFLG = sideT ? 0 : (C(flc::TubesheetArrangement) == 4 ? 2 : 1);
    a.XSTFAT = R(Sfa);
    a.XMFAC = R(94);
    a.HVALX = R(hub);
    a.TKAS = R(tkas);
    a.OTKAS = R(otkas);
    a.HGYXI = s.wm2;
    a.WOPX = s.wm1;
    a.GIFX = R(g1);
    a.ATKZ = R(g0);
    a.FDZ = R(6);
    a.BCZ = R(7);
    a.XNDBZ = R(10);
    a.XNOBZ = R(9);
    a.CTPSIG = C(flc::FlangeShellPartitionOption);
    a.XSTBOP = R(17);
    a.XSTBAT = R(18);
    a.TDTEMP = C(flc::FlangeTemperature);
    a.SDPSIG = C(sdp);
    a.SDTEMP = C(flc::MateTemperature);
    a.TKSF = C(tksf);
    a.ARBRQ = C(flc::MinimumBoltArea);
    a.THACT = R(thact);
    a.HUBLG = R(35);
    a.TKGES = R(thact);
    a.ZZ169 = C(flc::CircleAsOutside);
    a.CFL = R(cfl);
    a.FLAG = lastPass;
    a.BPSIG = R(bpsig);
    a.VESSTO = sno;
    a.VESSTA = sSh2;
    a.TFLTY = R(type);
    a.DMAWP = R(mawp);
    a.XMAWP = C(flc::Mode);
    a.EMODDES = sideT ? s.eT : s.eS;
    a.EMODRMTEMP = sideT ? s.eTa : s.eSa;
    a.HO = h0;
    a.CA = R(ca);
    a.VACPRES = R(vac);
    a.VACHYD = R(370);
    a.boltLoadOption = s.boltLoadOption;

    flangeCalls.flload(a);

    hp = a.HGPXI;
    R(G) = a.GMX;
    bore = a.SIDX;
    R(P) = a.DPRES;
    od = a.SODX;
    R(K) = a.AVAN;
    R(Sfo) = a.XSTFOP;
    R(weld) = a.WELODX;
    R(g0) = a.TKNM;
    h = a.HYDXI;
    R(Sfa) = a.XSTFAT;
    R(94) = a.XMFAC;
    R(hub) = a.HVALX;
    R(tkas) = a.TKAS;
    R(otkas) = a.OTKAS;
    s.wm2 = a.HGYXI;
    s.wm1 = a.WOPX;
    R(g1) = a.GIFX;
    R(g0) = a.ATKZ;
    R(6) = a.FDZ;
    R(7) = a.BCZ;
    R(10) = a.XNDBZ;
    R(9) = a.XNOBZ;
    C(flc::FlangeShellPartitionOption) = a.CTPSIG;
    R(17) = a.XSTBOP;
    R(18) = a.XSTBAT;
    C(flc::FlangeTemperature) = a.TDTEMP;
    C(sdp) = a.SDPSIG;
    C(flc::MateTemperature) = a.SDTEMP;
    C(tksf) = a.TKSF;
    C(flc::MinimumBoltArea) = a.ARBRQ;
    R(thact) = a.THACT;
    R(35) = a.HUBLG;
    C(flc::CircleAsOutside) = a.ZZ169;
    R(cfl) = a.CFL;
    R(bpsig) = a.BPSIG;
    R(type) = a.TFLTY;
    R(mawp) = a.DMAWP;
    C(flc::Mode) = a.XMAWP;
    h0 = a.HO;
    R(ca) = a.CA;
    R(vac) = a.VACPRES;
    R(370) = a.VACHYD;
}

bool fixedGasket() { return C(flc::FixedGasket) > 0; }

// One flange's hub measure by its class factor (hours, weight or cost); the best is kept.
void hubMeasure(State& s, bool sideT) {
    float weight = 0, hours = 0, cost = 0;
    if (sideT) {
        B_FLSUB2(R(261), s.gasketTemp, s.boreT, R(26), R(45), R(30), R(31), R(6), R(10), weight, hours, cost,
                 R(9));
    } else {
        B_FLSUB2(R(262), s.gasketTemp, s.boreS, R(25), R(44), R(29), R(43), R(6), R(10), weight, hours, cost,
                 R(9));
    }
    const float factor = sideT ? s.fcT : s.fcS;
    const float measure = factor == 1 ? hours : factor == 2 ? weight : cost;
    bool& have = sideT ? s.haveBestT : s.haveBestS;
    float& best = sideT ? s.bestMeasureT : s.bestMeasureS;
    if (!have || measure < best) {
        have = true;
        best = measure;
        (sideT ? s.bestLenT : s.bestLenS) = R(sideT ? 30 : 29);
        (sideT ? s.bestSlopeT : s.bestSlopeS) = R(sideT ? 45 : 44);
    }
}

// Varies the weld-neck hubs over the passes; true when a new hub pass follows.
bool hubOptimisation(State& s) {
    if (s.hubFinished) return false;
    if (s.KT == 3) hubMeasure(s, true);
    if (s.KS == 3) hubMeasure(s, false);
    // Only the hubs of weld-neck flanges vary; given dimensions stay.
    const bool varyT = s.KT == 3 && !(s.hubLenT > 0 && s.hubSlopeT > 0);
    const bool varyS = s.KS == 3 && !(s.hubLenS > 0 && s.hubSlopeS > 0);
    if (!varyT && !varyS) {
        s.hubFinished = true;
        return false;
    }
    const auto vary = [&](float givenSlope, std::int64_t lengthWord, std::int64_t slopeWord, float g0) {
        if (givenSlope > 0) {
            if (R(lengthWord) + s.dt <= 3 * g0) R(lengthWord) += s.dt;
        } else if (R(slopeWord) - 0.024f >= 0.1f) {
            R(slopeWord) -= 0.025f;
        }
    };
    if (varyT) vary(s.hubSlopeT, 30, 45, R(28));
    if (varyS) vary(s.hubSlopeS, 29, 44, R(27));
    if (s.hubPasses >= 10) {
        if (!fixedGasket()) {
            if (s.haveBestT) {
                R(30) = s.bestLenT;
                R(45) = s.bestSlopeT;
            }
            if (s.haveBestS) {
                R(29) = s.bestLenS;
                R(44) = s.bestSlopeS;
            }
        }
        s.hubFinished = true;
    }
    return true;
}

// A ring flange, through the ring routine under the ring's component.
void ringFlange(State& s) {
    const float saved = CURCMP();
    CURCMP() = RUNSET(run::DesignPass) == 2 ? 24.0f : static_cast<float>(s.entryComponent + 7);
    R(5) = C(flc::RingThickness) > 0 ? C(flc::RingThickness) : 0.0f;
    RingArgs a{};
    a.temperature = C(flc::FlangeTemperature);
    a.shellOd = s.odS;
    a.thickness = R(5);
    a.gasketOd = R(8);
    a.flangeOd = R(6);
    a.boltCircle = R(7);
    a.boltLoad = s.wm1;
    a.allowable = R(16);
    a.weld = s.wS;
    a.givenAllowable = C(flc::RingAllowable);
    a.material = C(flc::RingMaterial);
    a.option = C(flc::CircleAsOutside);
    a.required = R(81);
    a.ambientAllowable = R(298);
    a.mode = C(flc::Mode);
    flangeCalls.flrngt(a);
    R(5) = a.thickness;
    R(16) = a.allowable;
    C(flc::RingMaterial) = a.material;
    R(81) = a.required;
    R(298) = a.ambientAllowable;
    if (C(flc::RingThickness) > 0) {
        const float area = s.ApT + s.AHT;
        R(69) = area > 0 ? a.boltLoad / area : 0.0f;
    } else {
        s.wm1 = a.boltLoad;
    }
    if (RUNSET(run::DesignPass) == 2) CURCMP() = 0;
    if (MASTARR(comp::FrontBackingRing, col::GivenPartThickness) > 0) {
        R(5) = MASTARR(comp::FrontBackingRing, col::GivenPartThickness) - MASTARR(comp::FrontBackingRing, col::PartAllowance);
        if (R(5) < R(81)) B_MSGPST(707, WarningKind, 0, 0, 0, 0.0f, 0.0f);
    }
    const std::int64_t c = wholePart(CURCMP());
    if (s.mode == 0 && (c == 24 || c == 25)) MASTARR(c, col::RingReactionDiameter) = R(290);
    copyWords(101, 181, 80);
    CURCMP() = saved;
}

// A flat cover, through the cover routine under the cover's component.
void flatCover(State& s) {
    const float saved = CURCMP();
    const int cover = RUNSET(run::DesignPass) == 2 ? 5 : (s.entryComponent == 22 ? 7 : s.entryComponent - 14);
    CURCMP() = static_cast<float>(cover);
    float groove = 1;
    if (R(41) < 2 || (R(41) == 2 && cover == 6 && RUNSET(run::CoverGrooveOption) == 1)) groove = 0;
    if (!(R(17) > 0)) {
        float t = s.boltTemp;
        PROP(propcode::Allowable, R(280), t, 0.0f, 0.0f);
        R(17) = PROPRES(1);
    }
    R(100) = C(flc::RearCylinderGasket) == 4 ? C(flc::FlangeGasketOutsideDiameter) - C(flc::FlangeGasketWidth) : R(170);
    copyWords(60, 346, 4);
    float v = 0;
    if (DesignCodeSpec() == 1) {
        if (C(flc::CoverFactorC) > 0) R(59) = C(flc::CoverFactorC);
        if (C(flc::CoverJointEfficiency) > 0) R(76) = C(flc::CoverJointEfficiency);
        v = C(flc::CoverLoadRatio);
    }
    float w = R(112), bc = R(7), g = R(100);
    if (cover == 5) {
        w = MASTARR(comp::FrontCoverFlange, col::BoltLoad);
        bc = MASTARR(comp::FrontCoverFlange + 84, col::BoltCircle);
        g = MASTARR(comp::FrontCoverFlange + 14, col::GasketDiameter);
    } else if (cover == 6) {
        w = MASTARR(comp::RearCoverFlange, col::BoltLoad);
        bc = MASTARR(comp::RearCoverFlange + 84, col::BoltCircle);
        g = MASTARR(comp::RearCoverFlange + 14, col::GasketDiameter);
    }
    CoverArgs a{};
    a.p = s.pT;
    a.temperature = C(flc::FlangeTemperature);
    a.modulus = R(33);
    a.t1 = R(19);
    a.t2 = R(20);
    a.t3 = R(21);
    a.t = R(22);
    a.d = g;
    a.wm1 = s.wm1;
    a.w = w;
    a.m = R(94);
    a.hG = (bc - g) / 2;
    // The bolt area of the flange as built, whose load, circle and G these are.
    a.ab = (cover == 5 || cover == 6) && BoltingRecordRestored() ? COMPRSLT.A(flw::BoltRootArea, 1) : R(111);
    a.allowable = R(23);
    a.ambientAllowable = R(24);
    a.material = C(flc::CoverMaterial);
    a.givenAllowable = C(flc::CoverAllowable);
    a.givenAmbient = C(flc::CoverAmbientAllowable);
    a.givenModulus = C(flc::CoverModulus);
    a.fallbackMaterial = R(261);
    a.grooveFlag = groove;
    a.temcls = C(flc::TemaClass);
    a.givenC = R(59);
    for (int k = 1; k <= 4; ++k) a.property(k) = R(345 + k);
    a.sb = R(17);
    a.deflection = R(72);
    a.deflectionLimit = R(73);
    a.deflectionThickness = R(74);
    a.boltCircle = bc;
    a.b = R(92);
    a.givenEfficiency = R(76);
    a.cUsed = R(77);
    a.efficiencyUsed = R(78);
    a.ratio = v;
    a.allowance = R(80);
    flangeCalls.flsub1(a);
    R(33) = a.modulus;
    R(19) = a.t1;
    R(20) = a.t2;
    R(21) = a.t3;
    R(22) = a.t;
    R(23) = a.allowable;
    R(24) = a.ambientAllowable;
    C(flc::CoverMaterial) = R(286) = a.material;
    for (int k = 1; k <= 4; ++k) R(345 + k) = a.property(k);
    R(72) = a.deflection;
    R(73) = a.deflectionLimit;
    R(74) = a.deflectionThickness;
    R(77) = a.cUsed;
    R(78) = a.efficiencyUsed;
    R(80) = a.allowance;
    if (DesignCodeSpec() == 1) R(79) = v;
    // The values the cover's record and its allowable pressures are worked from.
    XFL(16) = bc;
    XFL(17) = g;
    XFL(19) = a.ambientAllowable;
    XFL(21) = a.b;
    XFL(22) = a.m;
    const float nu = CMPGEO.head(cover - 4).poisson;
    XFL(25) = nu > 0 ? nu : 0.3f;
    XFL(29) = C(flc::FlangeTemperature);
    XFL(30) = a.allowable;
    // The cover page's pressure and bolt load.
    XFL(18) = a.w;
    XFL(24) = a.p;
    if (C(flc::RearCylinderGasket) != 4) R(100) = 0;
    if (C(flc::CoverThickness) > 0) R(68) = a.pressureHeld;
    CURCMP() = RUNSET(run::DesignPass) == 2 ? 0.0f : saved;
}

// Another material for the product size; true when a material changed.
bool substituteMaterials(State& s) {
    bool changed = false;
    const auto ask = [](std::int64_t code, float material, float temperature, float thickness) {
        float t = temperature;
        PROP(code, material, t, thickness, 0.0f);
        const float m = PROPRES(1);
        return (m > 0 && m != material) ? m : 0.0f;
    };
    if (C(flc::FlangeAllowable) == 0) {
        const float t = (s.KT == 3 || s.KT == 4) ? R(30) + R(31) : R(31);
        if (const float m = ask(propcode::SizeMaterial, R(261), C(flc::FlangeTemperature), t); m > 0) {
            R(261) = m;
            changed = true;
        } else if (const float m12 = ask(propcode::AboveLimit, R(261), C(flc::FlangeTemperature), t); m12 > 0) {
            R(261) = C(flc::FlangeMaterial) = m12;
            changed = true;
        }
    }
    if (!(C(flc::MateAllowable) > 0) && C(flc::MateMaterial) > 0) {
        const float t = (s.KS == 3 || s.KS == 4) ? R(29) + R(43) : R(43);
        if (const float m = ask(propcode::SizeMaterial, R(262), C(flc::MateTemperature), t); m > 0) {
            R(262) = m;
            changed = true;
        } else if (C(flc::MateAllowable) == 0) {
            if (const float m12 = ask(propcode::AboveLimit, R(262), C(flc::MateTemperature), t); m12 > 0) {
                R(262) = C(flc::MateMaterial) = m12;
                changed = true;
            }
        }
    }
    return changed;
}

}  // namespace

// The flange thickness for the bolting in hand, and the best combination so far.
Stage thickness(State& s) {
    // The bolt load for the design; a standard flange takes its class moments instead.
    R(112) = s.boltLoadOption == 2 ? R(111) * R(18) : R(18) * (s.am + R(111)) / 2;
    if (standardFlange(s)) {
        standardMoments(s);
        return Stage::AfterSearch;
    }

    // Both flanges' loads, moments and thicknesses.
    if (!(C(flc::FlangeShellStressDivisor) > 0)) C(flc::FlangeShellStressDivisor) = 1;
    const float lastPass = ((s.hubFinished && s.growthEnded) || s.givenOD > 0) ? 1.0f : 0.0f;
    CURCMP() = C(flc::FlangeComponent);
    R(370) = R(363);
    if (C(flc::FlangeBore) > 0) {
        R(173) = C(flc::FlangeBore);
        R(172) = C(flc::FlangeBore) + 2 * R(271);
    } else {
        R(172) = 0;
    }
    loadFlange(s, true, lastPass);
    copyWords(101, 181, 80);
    copyWords(309, 325, 16);
    if (R(12) > 0) {
        CURCMP() = C(flc::MateComponent);
        R(370) = R(364);
        if (C(flc::MateBore) > 0) {
            R(173) = C(flc::MateBore);
            R(172) = C(flc::MateBore) + 2 * R(272);
        }
        loadFlange(s, false, lastPass);
    }
    CURCMP() = static_cast<float>(s.entryComponent);

    if (s.givenOD > 0 || s.type19 || s.growthEnded) return Stage::AfterSearch;

    // Keeps the combination of least total thickness whose gasket moment arm is not too long.
    const float tmax = std::max(R(31), R(43));
    float hg = (R(7) - R(170)) / 2;
    if (s.kind == 4) hg = std::max(hg, (R(7) - R(169)) / 2);
    const float rh = RUNSET(run::HubRatio) > 0 ? RUNSET(run::HubRatio) : 1.0f;
    if ((hg <= rh * tmax || s.bestSum > 9000) && R(31) + R(43) <= s.bestSum) {
        s.bestSum = R(31) + R(43);
        s.bestN = R(9);
        s.bestR11 = R(11);
        s.bestR8 = R(8);
        s.bestR82 = R(82);
        s.bestR83 = R(83);
        if (s.outerT || s.outerS) {
            B_GSKRNG(s.db, C(flc::FlangeGasketMaterial), R(8), R(373), R(375), C(flc::MateGasketMaterial), R(82), R(374), R(376), s.givenBC, R(7), s.E, R(6),
                     s.dc);
            s.godmax = R(7) - s.db - s.k;
        }
    }
    return Stage::Growth;
}

// A wider gasket while it fits inside the bolt holes; else back to the best combination.
Stage growthStep(State& s) {
    R(8) += s.dt;
    if (R(82) > 0) R(82) += s.dt;
    ++s.growth;
    debugPoint(s, 210);
    const bool ring = s.outerT || s.outerS;
    if (!(ring && s.growth > 100)) {
        if (ring ? (R(375) < s.godmax && R(376) < s.godmax) : (R(8) <= s.godmax && R(82) <= s.godmax)) {
            return Stage::Fit;
        }
    }
    // Growth ended: back to the best combination found.
    if (s.bestSum <= 9000) {
        R(9) = s.bestN;
        R(8) = s.bestR8;
        R(11) = s.bestR11;
        R(82) = s.bestR82;
        R(83) = s.bestR83;
    }
    if (ring) {
        B_GSKRNG(s.db, C(flc::FlangeGasketMaterial), R(8), R(373), R(375), C(flc::MateGasketMaterial), R(82), R(374), R(376), s.givenBC, R(7), s.E, R(6),
                 s.dc);
    }
    s.growthEnded = true;
    return Stage::Fit;
}

// A flange outside diameter the job gave is kept in design; one that leaves
// less than the bolt's edge distance outside the bolt circle is said.
static void givenOutsideDiameter(const State& s) {
    if (s.mode != 0 || !(s.givenOD > 0)) return;
    float edge = 0;
    for (std::int64_t k = 1; k <= BLTTAB.count; ++k)
        if (std::fabs(BLTTAB.size(k) * s.L - R(10)) < 0.0001f * s.L) edge = BLTTAB.edge(k) * s.L;
    const float leastOd = R(7) + 2 * edge;
    if (edge > 0 && R(6) < leastOd - 0.001f * s.L) B_MSGPST(220, WarningKind, 0, 0, 0, leastOd, R(6));
}

// After the search: hubs, rings and covers, distances, materials and the seating stress.
Stage afterSearch(State& s) {
    // Fixed gasket diameters come back.
    if (fixedGasket() || C(flc::RearCylinderGasket) == 4) {
        R(8) = C(flc::FlangeGasketOutsideDiameter);
        R(82) = C(flc::MateGasketOutsideDiameter);
    }
    // The hub passes, then the ring flange and the flat cover.
    if (hubOptimisation(s)) return Stage::HubPass;
    if (s.ring) ringFlange(s);
    if (s.cover) flatCover(s);
    // A ring flange: its moment, and word 36 from its three rows.
    if (s.ring) {
        const float x = (R(7) - R(290)) / 2;
        R(37) = R(112) / 2 * (R(290) - R(250));
        R(36) = static_cast<float>(wholePart((R(198) - x) * R(195)) + wholePart((R(199) - x) * R(196)) +
                                   wholePart((R(200) - x) * R(197)));
    }
    // A shell-side gasket narrower than given warns; then the edge and hub distances.
    if (R(83) > 0 && R(83) < C(flc::FlangeContactWidth) - 0.001f) B_MSGPST(323, WarningKind, 0, 0, 0, R(83), 0.0f);
    R(275) = (R(6) - R(7)) / 2;
    R(276) = (R(7) - R(105)) / 2;
    R(277) = (R(7) - R(102)) / 2;

    // Another material for the product size. A material that comes back, or too many re-runs, ends them.
    CURCMP() = static_cast<float>(s.entryComponent);
    const float ran[4] = {R(261), R(262), C(flc::FlangeMaterial), C(flc::MateMaterial)};
    if (substituteMaterials(s)) {
        const std::pair<float, float> next{R(261), R(262)};
        const bool repeated = std::find(s.materialsRun.begin(), s.materialsRun.end(), next) != s.materialsRun.end();
        const int reruns = static_cast<int>(s.materialsRun.size()) - 1;
        if (!repeated && reruns < MaterialRerunBound) return Stage::Material;
        // The record keeps the materials its results were found with.
        R(261) = ran[0];
        R(262) = ran[1];
        C(flc::FlangeMaterial) = ran[2];
        C(flc::MateMaterial) = ran[3];
        SayStopped("B_SPCFL", reruns, "material re-runs");
    }

    // The gasket seating stress, when asked: four more bolts while it stays below the gasket's y.
    if (INPARR(in::BoltPressureCheck) == 2 && s.mode == 0) {
        R(378) = s.e1;
        const float outer = R(8) - s.e1;
        const double area = 0.78539824 * (static_cast<double>(outer) * outer -
                                          static_cast<double>(s.gasketIdT) * s.gasketIdT);
        R(377) = area > 0 ? static_cast<float>(R(111) * R(18) / area) : 0.0f;
        // A stress that cannot be formed is not reached by more bolts.
        if (area > 0 && R(18) > 0 && R(50) > 0 && R(96) > R(377)) {
            if (++s.seatingPasses <= SeatingPassBound) {
                R(9) += 4;
                return Stage::BoltArea;
            }
            SayStopped("B_SPCFL", SeatingPassBound, "seating passes");
        }
    }
    givenOutsideDiameter(s);
    return Stage::Done;
}

}  // namespace pyrle::spcfl
