// B_SPCFL: the bolting and gasket search - bolt size, number and circle, the
// gasket diameters and widths, the fit of the gaskets under the bolt holes,
// the seating widths and loads, the bolt area and the gasket crushing check.
#include <algorithm>
#include <cmath>

#include "calc/flanges/flange_design.h"
#include "calc/flanges/flanges.h"
#include "data/bolts.h"
#include "data/master.h"
#include "data/run.h"
#include "data/whole.h"
#include "data/words.h"
#include "platform/host.h"
#include "services/results.h"

namespace pyrle::spcfl {

namespace {

constexpr float Pi = 3.14159265f;

std::int64_t tableCount() { return std::clamp<std::int64_t>(BLTTAB.count, 0, BLTTAB.size.size()); }

// The table entry of the current size (the search never leaves the table).
float root(const State& s) { return BLTTAB.root(s.i) * s.L * s.L; }

float multipleOf4(double x) { return 4.0f * static_cast<float>(wholePart(x / 4.0)); }

}  // namespace

// The next bolt size from the table, the smallest bolt circle it allows and a first bolt count.
Stage boltSize(State& s) {
    const float L = s.L;
    debugPoint(s, 110);
    ++s.tries;

    // A given size starts at the first table size not below it; otherwise the next size up.
    const std::int64_t count = tableCount();
    if (s.givenSize > 0) {
        s.i = count == 0 ? 1 : count + 1;
        for (std::int64_t i = 1; i <= count; ++i) {
            if (!(BLTTAB.size(i) + 0.001f < s.givenSize / L)) {
                s.i = i;
                break;
            }
        }
    } else {
        ++s.i;
    }
    if (s.i > count || s.i < 1) {
        B_MSGPST(1, LimitKind, 0, 0, 0, count > 0 ? BLTTAB.size(count) * L : 0.0f, 0.0f);
        return Stage::Done;
    }

    // The size's edge and radial distances; kind 1 under TEMA class code 100 keeps the radial one.
    s.E = BLTTAB.edge(s.i) * L;
    s.Rr = BLTTAB.radial(s.i) * L;
    s.db = R(10) = BLTTAB.size(s.i) * L;
    const bool radialRule = s.kind == 1 && TEMCLS() == 100;
    const float edge = radialRule ? s.Rr : s.E;

    // The hub diameters the bolts must clear, on a side of type 2 or under a ring.
    if (s.KS == 2 || s.KT == 2 || C(flc::RingMaterial) > 0) {
        const float w = std::max(s.wf, R(11));
        if (s.KS == 2 || C(flc::RingMaterial) > 0) {
            R(103) = s.wS;
            R(102) = std::max(s.odS, 0.625f * L - 2 * edge + s.db + 2 * w + s.odS + 2 * s.wS);
            if (C(flc::RingMaterial) > 0) R(58) = 2 * w + s.odS + 2 * s.wS;
        }
        if (s.KT == 2) {
            R(106) = s.wT;
            R(105) = std::max(s.odT, 0.625f * L - 2 * edge + s.db + 2 * w + s.odT + 2 * s.wT);
        }
        s.dh = std::max(R(105), R(102));
    }

    // The bolt material's allowables at this size.
    boltAllowables(s, s.db, false);

    // The smallest bolt circle: clear of the hubs and, when one is given, of the gasket.
    float bcMin = (s.KT <= 2 && s.KS <= 2) ? s.dh + 2 * edge : s.dh + 2 * s.Rr;
    if (s.kind == 2) {
        bcMin = std::max(s.KT <= 2 ? R(105) + 2 * edge : R(105) + 2 * s.Rr, R(102) + 2 * edge);
    }
    if (R(42) > 0) bcMin = std::max(s.odT + s.db + 0.5f * L + 2 * R(11), R(105) + s.db + 0.375f * L);
    if (s.givenBC > 0) bcMin = s.givenBC;
    const float givenGasket = std::max(s.givenGasketT, s.givenGasketS);
    const float bcGasket = givenGasket > 0 ? s.db + givenGasket + 0.5f * L : 0.0f;
    R(7) = s.givenBC > 0 ? s.givenBC : std::max(bcGasket, bcMin);

    // A first bolt count from an estimated flange thickness, and the most bolts the circle holds.
    const float sf = (s.kind == 3 || s.kind == 4) ? std::max(R(13), R(12)) : R(13);
    const double qDen = s.dh / 4.0 + static_cast<double>(R(11)) * R(94);
    const float q = qDen > 0 ? static_cast<float>(R(96) * 0.5 * R(11) / qDen) : 0.0f;
    const float pe = std::max(s.pg, q);
    const float cf = s.pg >= 50.0f * RUNSET(run::PressureInPsi) ? 1.0f : 1.2f;
    // Without a flange allowable the estimate takes its floor.
    float te = sf > 0 ? (std::sqrt(pe / sf) * s.dh + L) / (2 * L) * cf : 0.75f;
    if (!(te >= 0.75f)) te = 0.75f;
    const double pitch = 4.0 * L * (2.0 * s.db / L + 6.0 * te / (R(94) + 0.5));
    s.ns = pitch > 0 ? 4.0f * static_cast<float>(wholePart(Pi * R(7) / pitch)) : 4.0f;
    if (s.dmax <= 2.5f * L || s.ns < 4) s.ns = 4;
    if (RUNSET(run::BoltCount) > 0) s.ns = RUNSET(run::BoltCount);
    const float a = root(s);
    float na = a > 0 ? multipleOf4(s.aPrev / a) : 0.0f;
    if (s.givenBolts > 0) na = s.givenBolts;
    R(9) = std::max(s.ns, na);
    // Bolts cannot stand closer than their size when the table gives no spacing.
    s.bmin = BLTTAB.spacing(s.i) * L;
    if (!(s.bmin > 0)) s.bmin = s.db > 0 ? s.db : L;
    s.nmax = multipleOf4(Pi * R(7) / s.bmin);
    s.sb = R(9) > 0 ? Pi * R(7) / R(9) : 0.0f;
    return Stage::Spacing;
}

// The circle widened until the bolts stand at least their minimum spacing apart.
Stage spacing(State& s) {
    // The spacing of the circle in hand: a circle grown since the first count may hold
    // the bolts already.
    s.sb = R(9) > 0 ? Pi * R(7) / R(9) : 0.0f;
    if (s.sb < s.bmin && !(s.givenBC > 0)) R(7) = R(9) * s.bmin / Pi;
    return Stage::Circle;
}

// The circle rounded, the gasket outer diameters inside the bolt holes, the flange diameter.
Stage circle(State& s) {
    const float L = s.L;
    if (!(s.givenBC > 0)) R(7) = roundUp(R(7), s.dc);
    const float k = (s.kind == 1 && TEMCLS() == 100) ? 0.124f * L : s.k;
    s.godmax = roundDown(R(7) - k - s.db, s.dt);

    // The tubesheet-side gasket outer diameter: given, or the bore plus two widths.
    R(8) = s.type19 ? s.odT + s.e1 : roundUp((s.kind == 4 ? s.id4 : s.idT) + 2 * R(11), s.dt);
    if (s.givenGasketT > 0) {
        R(8) = s.givenGasketT;
        if (R(8) < s.idT && !(C(flc::FixedGasket) > 0) && C(flc::RearCylinderGasket) != 4) B_MSGPST(676, WarningKind, 0, 0, 0, s.idT, 0.0f);
    }
    // The shell-side gasket outer diameter, when that side has a gasket.
    if (C(flc::MateType) > 0) {
        R(82) = roundUp((s.kind == 4 ? s.id4 : s.idS) + 2 * R(83), s.dt);
        if (s.givenGasketS > 0) {
            R(82) = s.givenGasketS;
            if (R(82) < s.idS && !(C(flc::FixedGasket) > 0)) B_MSGPST(676, WarningKind, 0, 0, 0, s.idS, 0.0f);
        }
    }
    // Outer centring rings set the gaskets against the circle.
    if (s.outerT || s.outerS) {
        B_GSKRNG(s.db, C(flc::FlangeGasketMaterial), R(8), R(373), R(375), C(flc::MateGasketMaterial), R(82), R(374), R(376), s.givenBC, R(7), s.E, R(6),
                 s.dc);
        s.godmax = R(7) - s.db - s.k;
    }
    // The flange outer diameter: the circle plus two edge distances, unless
    // given; a given diameter stands in design too.
    R(6) = s.mode == 0 && !(s.givenOD > 0) ? roundUp(R(7) + 2 * s.E, s.dt) : s.givenOD;
    return Stage::Fit;
}

// The gaskets must fit inside the bolt holes: a circle too small grows and the search goes round.
Stage fit(State& s) {
    s.gasketIdT = R(8) - 2 * R(11);
    s.gasketIdS = R(82) - 2 * R(83);
    bool misfit = s.kind == 4 && s.gasketIdS < s.idS;
    if (!misfit) {
        debugPoint(s, 150);
        if (s.type19 || C(flc::FixedGasket) > 0 || C(flc::RearCylinderGasket) == 4) return Stage::Width;
        if (s.godmax < R(8) || s.godmax < R(82)) {
            if (!(s.givenBC > 0)) {
                R(7) += s.dt;
                return Stage::Spacing;
            }
        }
        if (!(s.gasketIdT < s.idT - 0.0001f)) return Stage::Width;
    }

    // A misfit: warned once, and the circle grows while it may.
    ++s.misfits;
    const float soft = 1000.0f * RUNSET(run::PressureInPsi);
    if (R(96) < soft && R(97) < soft) {
        if (!s.said277) B_MSGPST(277, WarningKind, 0, 0, 0, 0.0f, 0.0f);
        s.said277 = true;
        if (!s.widened && !s.outerT) return Stage::Width;
    }
    if (s.misfits == 16) B_MSGPST(261, WarningKind, 0, 0, 0, 0.0f, 0.0f);
    if (s.misfits >= 51) return Stage::Width;
    // Only a circle that the next pass rounds and fits the flange to may grow.
    if (!(s.givenBC > 0)) R(7) += s.dt;
    return Stage::Spacing;
}

// Seating widths, gasket reaction diameters, bolt loads and the required bolt area.
Stage width(State& s) {
    const float L = s.L;
    const auto seating = [&](std::int64_t n, std::int64_t sketchWord, std::int64_t columnWord, std::int64_t wWord,
                             std::int64_t tWord, float facing, float given, std::int64_t b0Word,
                             std::int64_t bWord, float& b0, float& b) {
        std::int64_t sketch = wholePart(R(sketchWord));
        std::int64_t column = wholePart(R(columnWord));
        float computedB0 = 0, computedB = 0;
        B_EGWIDT(R(n), sketch, column, R(wWord), R(tWord), facing, computedB0, computedB);
        R(sketchWord) = static_cast<float>(sketch);
        R(columnWord) = static_cast<float>(column);
        b0 = computedB0;
        b = computedB;
        if (given > 0) {
            b = given;
            b0 = computedB0 > L / 4 ? 4 * given * given / L : given;
            if (std::fabs(b0 - computedB0) > 0.001f) B_MSGPST(194, NoteKind, 0, 0, 0, 0.0f, 0.0f);
        }
        R(bWord) = b;
        R(b0Word) = b0;
    };

    // The tubesheet-side seating width.
    R(51) = C(flc::FlangeContactWidth);
    seating(11, 52, 53, 51, 48, s.facingT, C(flc::FlangeSeatingWidth), 49, 92, s.b0T, s.bT);
    // The pass-partition rib width and its effective part (none without ribs).
    R(283) = (C(flc::FlangeShellOutsideDiameter) - 2 * C(flc::FlangeShellThickness)) > 23.5f * L ? 0.375f * L : 0.25f * L;
    R(34) = C(flc::RibHalfWidth) > 0 ? C(flc::RibHalfWidth) : R(283) / 2;
    if (!(s.fr > 0)) R(283) = R(34) = 0;
    // The shell-side seating width.
    if (C(flc::MateType) > 0) {
        R(85) = C(flc::MateContactWidth);
        seating(83, 75, 87, 85, 84, s.facingS, C(flc::MateSeatingWidth), 86, 93, s.b0S, s.bS);
    }

    // The gasket reaction diameters, by facing sketch, flange type and any given value.
    s.GT = s.b0T > L / 4 ? R(8) - 2 * s.bT : R(8) - R(11);
    if (s.type19) s.GT = s.b0T > L / 4 ? s.odT - 2 * s.bT : (s.boreT + s.odT) / 2;
    const std::int64_t sketchT = wholePart(R(52)), sketchS = wholePart(R(75));
    if (sketchT >= 3 && sketchT <= 6 && C(flc::FlangeGivenReactionDiameter) > 0) s.GT = C(flc::FlangeGivenReactionDiameter);
    if (C(flc::MateType) > 0) {
        s.GS = s.b0S > L / 4 ? R(82) - 2 * s.bS : R(82) - R(83);
        if (sketchS >= 3 && sketchS <= 6 && C(flc::MateGivenReactionDiameter) > 0) s.GS = C(flc::MateGivenReactionDiameter);
    }
    R(32) = C(flc::PassArrangement) > 0 ? C(flc::PassArrangement) : s.fr * (R(8) - 2 * R(11));
    if (s.KT == 2) {
        const float w = std::max(R(11), s.wf);
        const float r0 = s.odT + 2 * s.wT + s.e1;
        R(54) = s.givenOD > 0 ? R(8) : std::max(R(8), r0 + 2 * w);
        s.GT = (r0 + R(54)) / 2;
        if (C(flc::RearCylinderGasket) == 4) {
            s.GT = RUNSET(run::QuarterInchOr6mm) + s.odT + s.e1;
            R(54) = RUNSET(run::HalfInchOr12mm) + s.odT + s.e1;
        }
    }
    if (s.KS == 2) {
        const float w = std::max(R(83), s.wf);
        const float r0 = s.odS + 2 * s.wS;
        R(55) = s.givenOD > 0 ? R(82) : std::max(R(82), r0 + 2 * w + s.e1);
        s.GS = (r0 + s.e1 + R(55)) / 2;
    }
    if (C(flc::FixedGasket) > 0) {
        s.GT = C(flc::FlangeGasketOutsideDiameter) - C(flc::FlangeGasketWidth);
        s.GS = C(flc::MateGasketOutsideDiameter) - C(flc::MateGasketWidth);
    }
    R(170) = s.GT;
    if (C(flc::MateType) > 0) R(169) = s.GS;

    // Tubesheet side: the seating load and the operating load under pressure.
    const float GT = R(170), GS = R(169);
    R(90) = (R(34) * R(32) + Pi * s.bT * GT) * R(96);
    s.ApT = (2 * R(34) * R(32) + 2 * Pi * s.bT * GT) * R(94);
    s.AHT = 0.7854f * GT * GT;
    s.HpT = s.pT * s.ApT;
    s.HT = s.pT * s.AHT;
    R(88) = s.HpT + s.HT;
    R(363) = R(362) * s.AHT;
    // The same for the shell side.
    if (C(flc::MateType) > 0) {
        R(91) = Pi * s.bS * R(97) * GS;
        s.ApS = 2 * Pi * s.bS * GS * R(95);
        s.AHS = C(flc::TubesheetArrangement) == 4 ? 0.785f * (GS * GS - s.boreS * s.boreS) : 0.7854f * GS * GS;
        s.HpS = s.pS * s.ApS;
        s.HS = s.pS * s.AHS;
        R(89) = s.HpS + s.HS;
        R(364) = R(361) * s.AHS;
    }
    // The governing seating and operating loads.
    s.wm2 = std::max(R(90), R(91));
    s.wm1 = std::max(R(88), R(89));
    if (C(flc::MinimumBoltLoad) > s.wm1) s.wm1 = C(flc::MinimumBoltLoad);

    // When asked: the bolt area in hand and the pressure it can hold on each side.
    if (C(flc::FlangeThickness) > 0 || C(flc::MateThickness) > 0) {
        R(50) = root(s);
        R(111) = R(50) * R(9);
        if (R(111) < C(flc::MinimumBoltArea)) B_MSGPST(229, WarningKind, 0, 0, 0, C(flc::MinimumBoltArea), R(111));
        if ((s.mode == 1 || s.mode == 2) && !standardFlange(s)) {
            const float areaT = s.ApT + s.AHT, areaS = s.ApS + s.AHS;
            R(71) = areaT > 0 ? R(111) * R(17) / areaT : 0.0f;
            if (C(flc::MateThickness) > 0) R(70) = areaS > 0 ? R(111) * R(17) / areaS : 0.0f;
        }
    }

    // The required bolt area. A bolt allowable of 0 makes no required area: the host hears
    // that the bolting was not checked.
    const auto area = [](float load, float stress) { return stress > 0 ? load / stress : 0.0f; };
    if (!(R(17) > 0 && R(18) > 0) && !s.sbSaid) {
        s.sbSaid = true;
        hostProgress(1, " B_SPCFL - no bolt allowable stress: bolt area not checked");
    }
    R(104) = std::max(area(R(88), R(17)), area(R(90), R(18)));
    R(101) = C(flc::MateType) > 0 ? std::max(area(R(89), R(17)), area(R(91), R(18))) : 0.0f;
    s.am = R(110) = std::max({R(104), R(101), C(flc::MinimumBoltArea)});
    return Stage::BoltArea;
}

// Too little bolt area: more bolts, then a larger size, then a larger circle.
Stage boltArea(State& s) {
    R(50) = root(s);
    R(111) = R(9) * R(50);
    if (s.givenOD > 0 || s.am <= R(111) || standardFlange(s)) return Stage::Crushing;

    // Four more bolts while the circle holds them at their spacing.
    const float more = R(9) + 4;
    if (s.bestSum <= 9000 && (more > s.nmax || Pi * R(7) / more < s.bmin)) {
        return s.growthEnded ? Stage::Thickness : Stage::Growth;
    }
    R(9) = more;
    if (R(9) <= s.nmax) {
        s.sb = Pi * R(7) / R(9);
        return s.sb < s.bmin ? Stage::Spacing : Stage::BoltArea;
    }
    s.aPrev = R(111);
    // Sizes remain while the table has one above the current size: a search
    // that started above the first size would otherwise run off the table and
    // end with message 1 before the enlargements. A given size is tried at
    // most as often as the table has sizes.
    const bool sizesRemain = s.givenSize > 0 ? s.tries < tableCount() : s.i < tableCount();
    if (sizesRemain) return Stage::BoltSize;
    ++s.enlargements;
    const float deficit = s.am - R(111);
    if (s.enlargements <= 4 && (s.enlargements == 1 || !(deficit > s.lastDeficit))) {
        s.lastDeficit = deficit;
        R(7) = s.givenBC > 0 ? s.givenBC : R(9) * s.bmin / 3.1415f;
        return Stage::Circle;
    }
    if (R(111) < s.am) B_MSGPST(244, LimitKind, 0, 0, 0, s.am, R(111));
    return Stage::Thickness;
}

// The gasket crushing check: a gasket too narrow for the bolt load is widened.
Stage crushing(State& s) {
    const float wc = (DesignCodeSpec() == 2 && s.boltLoadOption != 2) ? (R(111) + s.am) / 2 : R(111);
    const float sa = R(18);
    const auto say300 = [&](float required, float width) {
        if (RUNSET(run::FlangeWidthWarning) != 0 && !s.said300) B_MSGPST(300, WarningKind, 0, 0, 0, required, width);
        s.said300 = true;
    };
    // Where the grown gasket leaves the bolt circle: the search goes on with a
    // circle that can grow, or with the best combination found.
    const auto afterWidening = [&](float grown) {
        if (grown <= s.godmax) return Stage::Fit;
        if (s.bestSum >= 9000) return Stage::Fit;
        return s.growthEnded ? Stage::Thickness : Stage::Growth;
    };

    if (R(96) != 0 && DesignCodeSpec() != 4 && s.facingT != 3 && R(170) > 0) {
        R(98) = wc * sa / (R(96) * R(170) * 6.283f);
        if (R(98) > R(11) && !s.type19 && !(s.givenOD > 0) && !(C(flc::FlangeGasketWidth) > 0)) {
            const float grown = s.gasketIdT + 2 * (R(11) + s.dt);
            // A bolt circle that cannot grow keeps the gasket that fits under it.
            if (!(grown <= s.godmax) && s.givenBC > 0) return Stage::Thickness;
            say300(R(98), R(11));
            R(11) += s.dt;
            R(8) = grown;
            s.widened = true;
            if (s.kind == 3) {
                R(83) = R(11);
                R(82) = R(8);
            } else if (s.kind == 4) {
                R(82) = R(8);
                s.gasketIdS = R(8) - 2 * R(83);
            }
            return afterWidening(R(8));
        }
    }
    if ((s.kind == 3 || s.kind == 4) && R(97) != 0 && s.facingS != 3 && R(169) > 0) {
        R(99) = wc * sa / (R(97) * 6.283f * R(169));
        if (R(99) > R(83) && !(s.givenOD > 0) && !(C(flc::MateGasketWidth) > 0)) {
            const float grown = s.gasketIdS + 2 * (R(83) + s.dt);
            if (!(grown <= s.godmax) && s.givenBC > 0) return Stage::Thickness;
            say300(R(99), R(83));
            R(83) += s.dt;
            R(82) = grown;
            s.widened = true;
            if (s.kind == 4) R(8) = R(82);
            return afterWidening(R(82));
        }
    }
    return Stage::Thickness;
}

}  // namespace pyrle::spcfl
