// The alternative check of a radial nozzle in a cylindrical shell: two stress
// ratios in the shell-to-nozzle parameter lambda, and a heavier neck per round
// while a ratio fails. The neck reached is kept in the record only; a pass marks
// the nozzle so that the pressure-area calculation is not run for it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "calc/nozzles/reinforcement.h"
#include "data/input.h"
#include "data/master.h"
#include "data/neighbour_records.h"
#include "data/run.h"
#include "data/whole.h"
#include "data/words.h"
#include "platform/host.h"
#include "services/engineering.h"
#include "services/results.h"

namespace pyrle {

namespace {

// More rounds than any schedule list or plate thickening needs.
constexpr int RoundBound = 10000;

constexpr int MarkColumn = 29;

}  // namespace

void B_NZREIN(std::int64_t c, float t10, float o, std::int64_t m, const NozzleRecord& host,
              const NozzleRecord& neck, std::int64_t large, float k, ReinforcementRecord& w) {
    auto W = [&](int word) -> float& { return w(word); };
    if (c < 1 || c > comp::MasterRows) return;
    // A mark left by an earlier pass or opening must not skip this opening's
    // standard calculation.
    MASTARR(c, MarkColumn) = 0.0f;

    std::int64_t h = wholePart(MASTARR(c, ZDIMF));
    if (h == comp::KettleShell) h = comp::ShellCylinder;
    if (h < 1 || h > 4 || large != 0) return;

    const float design = (h == 1 || h == 4) ? MASTARR(comp::ShellSide, col::DesignTemperature)
                                             : MASTARR(comp::TubeSide, col::DesignTemperature);
    W(nzalt::DesignTemperature) = design;

    // Out of the creep range and of materials of a high yield ratio.
    float tl = W(nzalt::TemperatureLimit);
    reinforcementCalls.impact(MASTARR(h, ZMAT), design, tl);
    W(nzalt::TemperatureLimit) = W(nzalt::ShellTemperatureLimit) = tl;
    W(nzalt::ShellYield) = CMPGEO.minYield;
    W(nzalt::ShellTensile) = CMPGEO.minTensile;
    W(nzalt::ShellYieldRatio) = CMPGEO.yieldTensileRatio;
    if (design > W(nzalt::TemperatureLimit)) return;
    reinforcementCalls.impact(MASTARR(c, ZMAT), design, tl);
    W(nzalt::TemperatureLimit) = W(nzalt::NeckTemperatureLimit) = tl;
    W(nzalt::NeckYield) = CMPGEO.minYield;
    W(nzalt::NeckTensile) = CMPGEO.minTensile;
    W(nzalt::NeckYieldRatio) = CMPGEO.yieldTensileRatio;

    // The walls, the mean diameter and the neck thickness of the check.
    const float T = MASTARR(h, ZTKS) > 0 ? MASTARR(h, ZTKS) : host(4);
    float t = MASTARR(c, ZTKS) > 0 ? MASTARR(c, ZTKS) : neck(4);
    double dm = MASTARR(h, ZOD) - T;
    if (!(MASTARR(h, ZOD) > 0)) {
        dm = T + MASTARR(h, ZDIMH);
        W(nzalt::ShellDimH) = MASTARR(h, ZDIMH);
    }
    const float Dn = MASTARR(c, ZOD);
    W(nzalt::ShellOutsideDiameter) = MASTARR(h, ZOD);
    W(nzalt::ShellWall) = T;
    W(nzalt::NeckOutsideDiameter) = Dn;
    W(nzalt::Projection) = MASTARR(c, ZDIMG);
    W(nzalt::HostThickness) = t10;
    const float unit = RunLengthFactor();
    if (!(design <= W(nzalt::TemperatureLimit) && W(nzalt::ShellYieldRatio) <= 0.8f && W(nzalt::NeckYieldRatio) <= 0.8f && Dn - 2 * t <= 24 * unit)) return;
    // Ratios of a wall or diameter with nothing in it cannot be formed.
    if (!(T > 0 && dm > 0 && t10 > 0)) return;

    const float inc = RUNSET(run::ThicknessIncrement);
    bool fail1 = false, fail2 = false;
    double r1 = 0, y1 = 0, r2 = 0, y2 = 0;
    for (int round = 0;; ++round) {
        if (round == RoundBound) {
            hostProgress(1, " B_NZREIN - stopped after " + std::to_string(RoundBound) + " rounds");
            break;
        }
        const double dn = Dn - t;
        const double r = dn / dm;
        const double tau = t / T;
        if (!(dn > 0 && t > 0)) return;
        const double lambda = std::sqrt(dm / T) * r;
        W(nzalt::NeckWall) = t;
        W(nzalt::NeckInsideDiameter) = float(dn - t);
        W(nzalt::Lambda) = float(lambda);
        W(nzalt::NeckLimit) = float(0.5 * std::sqrt(t * dn));
        W(nzalt::HalfDiameterRatio) = float(dm / (2 * T));
        W(nzalt::ShellLimit) = float(1.8 * std::sqrt(T * dm));
        W(nzalt::ShellMeanDiameter) = float(dm);
        W(nzalt::NozzleMeanDiameter) = float(dn);
        W(nzalt::DiameterRatio) = float(r);
        W(nzalt::DiameterToWall) = float(dm / T);
        W(nzalt::Tau) = float(tau);

        // The range of the check.
        const float limit = r <= 0.5 ? 250.0f : 100.0f;
        W(nzalt::DiameterToWallLimit) = limit;
        if (dm / (2 * T) > limit) return;
        if (o > 0) return;
        Text<8> label;
        std::int64_t admissible = 0;
        B_NZWSKT(k, label, 1, admissible);
        if (admissible != 1) return;

        // The factors y1, y2 and the ratios r1, r2 of the check.
        y1 = (1.25 * lambda + 2 + 2 * std::pow(r, 1.5) * std::sqrt(tau)) / (std::pow(tau, 1.5) * std::sqrt(r) + 1);
        const double a1 = tau > 1 ? 54 : 162;
        const double a2 = tau > 1 ? 318 : 210;
        y2 = (((228 * r + a1 * tau) * tau + a2) * lambda + 155) / ((108 * lambda + 228 * r * r + 228) * lambda + 152);
        r1 = 2.95 * T / t10;
        r2 = (0.93 + 0.005 * lambda) * t10 / T;
        W(nzalt::FactorY1) = float(y1);
        W(nzalt::FactorY2) = float(y2);
        W(nzalt::RatioR1) = float(r1);
        W(nzalt::RatioR2) = float(r2);
        W(nzalt::CoefficientA1) = float(a1);
        W(nzalt::CoefficientA2) = float(a2);
        fail1 = y1 > r1;
        fail2 = r2 > y2;

        // A heavier neck while a ratio fails.
        if (MASTARR(c, 21) > 0 || (!fail1 && !fail2)) break;
        if (m <= 50) {
            float od = 0.0f;
            std::int64_t size = 0;
            reinforcementCalls.pipeSize(Dn, 1, od, size);
            const float required = t + 0.001f;
            float wall = 0.0f;
            reinforcementCalls.pipeSchedule(m, size, 0, required, wall);
            // The required wall back (or the "nothing fits" wall) means no
            // heavier schedule.
            if (wall == required || !(wall > t) || wall >= 9999.0f) break;
            t = wall;
        } else {
            if (!(inc > 0)) break;
            if (t + inc > T) {
                hostProgress(1, " B_NZREIN - neck of nozzle " + std::to_string(c) + " at the shell wall");
                break;
            }
            t += inc;
        }
    }

    if (INPARR(in::LargeOpeningRule) == 2.0f) {
        if (fail1) B_MSGPST(807, WarningKind, 0, 0, 0, float(r1), float(y1));
        if (fail2) B_MSGPST(808, WarningKind, 0, 0, 0, float(r2), float(y2));
    }
    if (!(fail1 && fail2)) MASTARR(c, MarkColumn) = 1.0f;
}

}  // namespace pyrle
