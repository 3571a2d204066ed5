// Nozzle elevations: how far each flange face stands from the vessel axis
// (ZDIMD) and from the surface it sits on (ZDIMG), one common elevation for the
// nozzles of a side, support heights that clear the bottom nozzles and the
// overall length over the head-end nozzles. The small connections on the necks
// are counted per side on the way.
#include <algorithm>
#include <cstdint>
#include <string>

#include "calc/nozzles/nozzles.h"
#include "data/input.h"
#include "data/master.h"
#include "data/property_records.h"
#include "data/run.h"
#include "data/whole.h"
#include "data/words.h"
#include "platform/host.h"
#include "services/engineering.h"
#include "services/property.h"

namespace pyrle {

namespace {

float& M(std::int64_t row, std::int64_t column) { return MASTARR(row, column); }
bool present(std::int64_t row) { return M(row, ZMAT) > 0.0f; }

std::int64_t hostOf(std::int64_t J) {
    const std::int64_t h = wholePart(M(J, ZDIMF));
    return h >= 1 && h <= comp::MasterRows ? h : 0;
}

bool placed(std::int64_t J) { return present(J) && M(J, ZNO) > 0.0f; }
bool hasDome(std::int64_t J) { return present(J + 10); }
bool givenProjection(std::int64_t J) { return M(J + 10, ZDIMI) > 0.001f; }
bool coverHost(std::int64_t host) { return host == 5 || host == 6 || host == 7; }

// Radius of the surface the nozzle stands on: 0 on a cover.
float hostRadius(std::int64_t J) {
    const std::int64_t host = hostOf(J);
    if (coverHost(host)) return 0.0f;
    if ((host == 126 || host == 127) && M(J, ZDIMB) == 180.0f) return M(comp::ShellCylinder, ZOD) / 2.0f;
    return host > 0 ? M(host, ZOD) / 2.0f : 0.0f;
}

// The least projection: the standard label's, else 150 mm under the metric
// code and six unit lengths otherwise; plus the job's addition.
float leastProjection(float u) {
    float m0 = RUNSET(run::NozzleProjection) * RUNSET(run::StandardLengthFactor);
    if (!(m0 > 0.0f)) m0 = CURCOD() == 3.0f ? 150.0f : 6.0f * u;
    return m0 + INPARR(177);
}

float elevationIncrement() {
    const float e0 = RUNSET(run::NozzleElevationStep) * RUNSET(run::StandardLengthFactor);
    return e0 > 0.0f ? e0 : RUNSET(run::EighthInchOr3mm);
}

// Elevation of nozzle i from its build-up; counts its connections.
void elevate(std::int64_t i, float u) {
    const std::int64_t J = 60 + i, K = 70 + i, M_ = 80 + i, P = 90 + i;
    const std::int64_t host = hostOf(J);
    const float r = hostRadius(J);
    std::int64_t side = host == 2 || host == 3 || host == 5 || host == 6 ? 1 : 0;
    if (wholePart(EXCHTP()) == 5) side = 0;
    const std::int64_t C = 181 + side;
    const float option = M(side == 1 ? 130 : 129, ZTKS);
    const float od = M(J, ZOD);
    const float temcls = TEMCLS();

    float base = 2.0f * u;
    float allowance = 0.0f;
    if (option >= 0.0f && (option > 0.0f || ((temcls == 1.0f || temcls == 3.0f) && od >= 2.0f * u))) {
        float temperature = 0.0f;
        PROP(propcode::Header, M(J, ZMAT), temperature, 0.0f, 0.0f);
        B_NZDMAT(9);
        if (!(M(C, ZMAT) > 0.0f)) M(C, ZMAT) = INPARR(1486 + side) > 0.0f ? INPARR(1486 + side) : PROPRES(9);

        const float a = temcls == 3.0f ? 0.75f * u : 0.5f * u;
        M(C, ZTYP) = temcls == 3.0f ? 72.0f : 71.0f;
        M(C, ZOD) = a;
        M(C, ZTKS) += 1.0f;
        if (od >= 2.0f * u) base = 3.0f * u;
        if (od >= 4.0f * u) base = 4.0f * u;
        const bool second = option == 2.0f || (option != 1.0f && od >= 4.0f * u);
        if (second) {
            M(C, ZNO) = u;
            M(C, ZDIMA) += 1.0f;
        }
        if (option == 1.0f || second) allowance = 0.5f * u + std::max(a, second ? u : 0.0f);
    }

    const float flange = M(M_, 19) > 0.0f ? M(M_, 19) : M(M_, ZTKS) + M(M_, ZDIMC) + M(140 + i, ZTKS);
    const float buildUp = allowance + base + M(P, ZTKS) + M(P, ZNO) + std::max(M(K, ZDIMD), 0.0f) +
                          std::max(M(150 + i, ZDIMG), 0.0f) + M(K, 23) + M(K, 22) + flange;
    const float q = B_RNDUP(buildUp, 1.0f, RUNSET(run::ThicknessIncrement));

    const bool commonGiven = M(comp::TubeSideTubesheetData, ZDIME) > 0.001f;
    const bool radialGiven = M(J, ZDIMH) > 0.001f;
    float p = std::max(q, leastProjection(u));
    if (commonGiven) p = std::max(p, M(comp::TubeSideTubesheetData, ZDIME) - r);
    if (radialGiven) p = std::max(p, M(J, ZDIMH) - r);
    float e = r + p;
    if (coverHost(host)) {
        // A cover keeps the larger projection an earlier pass wrote.
        e = std::max(p, M(J, ZDIMG));
        M(J, ZDIMG) = e;
    }
    if (CURCOD() == 3.0f) e = B_RNDUP(e, 1.0f, RUNSET(run::ThicknessIncrement));
    if (!commonGiven && !radialGiven) e = B_RNDUP(e, 1.0f, elevationIncrement());
    M(J, ZDIMD) = M(K, ZDIMI) > 0.0f ? M(J, ZDIMH) : e;
}

// The largest elevation of the nozzles that `member` picks, 0 at least.
template <typename Pick>
float largestElevation(Pick member) {
    float e = 0.0f;
    for (std::int64_t J = 61; J <= 70; ++J)
        if (placed(J) && member(J)) e = std::max(e, M(J, ZDIMD));
    return e;
}

float commonElevation() {
    if (M(comp::ShellCylinder, ZTYP) == 60.0f) {
        auto onKettle = [](std::int64_t J) {
            const std::int64_t h = hostOf(J);
            return (h == 126 || h == 127) && !hasDome(J) && !givenProjection(J);
        };
        auto onFrontCylinder = [](std::int64_t J) { return hostOf(J) == 2 && !hasDome(J) && !givenProjection(J); };
        const float kettle = largestElevation(onKettle);
        const float E = largestElevation(onFrontCylinder);
        for (std::int64_t J = 61; J <= 70; ++J) {
            if (!placed(J)) continue;
            if (onKettle(J)) M(J, ZDIMD) = kettle;
            if (onFrontCylinder(J)) M(J, ZDIMD) = E;
        }
        return E;
    }

    bool dome = false;
    float E = 0.0f;
    for (std::int64_t J = 61; J <= 70; ++J) {
        if (!placed(J)) continue;
        const float code = M(J, ZNO);
        const std::int64_t h = hostOf(J);
        const bool bottomOfKettle = h == 127 && M(J, ZDIMB) == 180.0f;
        const bool headEndAxial = (code == 1.0f || code == 9.0f) && M(J, ZDIMB) == 360.0f;
        const bool alongShell = code >= 3.0f && code <= 7.0f;
        if (alongShell && hasDome(J)) dome = true;
        if ((alongShell && hasDome(J)) ||
            (!headEndAxial && !givenProjection(J) && ((h >= 1 && h <= 7) || bottomOfKettle)))
            E = std::max(E, M(J, ZDIMD));
    }
    for (std::int64_t J = 61; J <= 70; ++J) {
        if (!placed(J)) continue;
        const float code = M(J, ZNO);
        const std::int64_t h = hostOf(J);
        const bool takes = (code >= 3.0f && code <= 7.0f && dome) || (h == 127 && M(J, ZDIMB) == 180.0f) ||
                           (h >= 1 && h <= 7 && code != 1.0f && code != 9.0f);
        if (!takes) continue;
        if (givenProjection(J)) {
            M(J, ZDIMG) = M(J + 10, ZDIMI);
        } else {
            M(J, ZDIMD) = E;
            M(J, ZDIMG) = E - hostRadius(J);
        }
    }
    return E;
}

void supportElevations(float E) {
    if (M(121, ZDIMH) > 0.0f || M(comp::FirstSupport, ZDIMH) > 0.0f || M(comp::SecondSupport, ZDIMH) > 0.0f) return;
    const bool horizontal = cells::SupportType() <= 1.0f;
    for (std::int64_t c = 47; c <= 50; ++c) {
        if (!present(c)) continue;
        CURCMP() = static_cast<float>(c);
        if (E > 0.0f && horizontal && M(121, ZMAT) < E) M(121, ZMAT) = E - RUNSET(run::EighthInchOr3mm);
        if (M(c, ZDIMH) > 0.0f) M(c, ZDIME) = M(c, ZDIMH);
        else if (M(121, ZMAT) > 0.0f) M(c, ZDIME) = B_RNDUP(M(121, ZMAT), 1.0f, RUNSET(run::EighthInchOr3mm));
    }
    if (INPARR(in::UnitOrientation) > 1.0f) return;
    const float Eb = largestElevation(
        [](std::int64_t J) { return M(J, ZDIMB) == 180.0f && !hasDome(J) && !givenProjection(J); });
    for (std::int64_t c = 47; c <= 50; ++c)
        if (present(c) && !(M(c, ZDIME) > Eb)) M(c, ZDIME) = Eb + RUNSET(run::EighthInchOr3mm);
}

// Head-end nozzles: the overall length over them and, for head type 25, the
// re-run request of that head.
void headEnds() {
    auto atCode = [](float code) { return [code](std::int64_t J) { return M(J, ZNO) == code; }; };
    const float front = largestElevation(atCode(1.0f));
    const float rear = largestElevation(atCode(9.0f));
    for (std::int64_t J = 61; J <= 70; ++J) {
        if (!placed(J)) continue;
        const float rise = M(J, ZDIMD) - M(J + 20, 19);
        if (M(J, ZNO) == 1.0f && M(comp::FrontHeadCylinder, ZTYP) == 25.0f) {
            cells::FrontHeadRerun() = rise;
            M(comp::ThirdSupport, 17) = M(comp::FrontHeadCylinder, ZDIMA);
        }
        if (M(J, ZNO) == 9.0f && M(comp::RearHeadCylinder, ZTYP) == 25.0f) {
            cells::RearHeadRerun() = rise;
            M(comp::FourthSupport, 17) = M(comp::RearHeadCylinder, ZDIMA);
        }
    }
    M(comp::RearTubesheetRecord, ZDIMA) = M(comp::FrontTubesheetWork, ZDIMA) + front + rear;
    M(comp::FrontHeadCover, ZDIMH) += front;
    M(comp::RearHeadCover, ZDIMH) += rear;
}

}  // namespace

void B_NZDMAT(std::int64_t partType) {
    if (partType != 9 || DesignCodeSpec() > 1.0f || PROPRES(9) > 0.0f) return;
    switch (wholePart(PROPRES(5))) {
    case 1: PROPRES(9) = 1211.0f; break;
    case 2: PROPRES(9) = 1212.0f; break;
    case 3: PROPRES(9) = 1216.0f; break;
    case 4:
    case 7:
    case 9: PROPRES(9) = 1224.0f; break;
    case 5: PROPRES(9) = 1233.0f; break;
    default: break;
    }
}

void B_NOZELV() {
    const float u = RunLengthFactor();
    // The connections are counted afresh on every pass of the calculation loop.
    for (std::int64_t C = 181; C <= 182; ++C) {
        M(C, ZTKS) = 0.0f;
        M(C, ZDIMA) = 0.0f;
    }
    for (std::int64_t i = 1; i <= 10; ++i) {
        const std::int64_t J = 60 + i;
        if (!placed(J)) continue;
        CURCMP() = static_cast<float>(J);
        hostProgress(1, " B_NOZELV - Calculation of nozzle elevations      - component: " + std::to_string(J));
        elevate(i, u);
    }
    const float E = commonElevation();
    supportElevations(E);
    headEnds();
    CURCMP() = 0.0f;
}

}  // namespace pyrle
