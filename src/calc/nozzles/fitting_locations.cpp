// Axial locations of the parts along the vessel: the belts and the expansion
// joint, the nozzles and their position rows, the supports; on fixed-tubesheet
// units the large nozzles are kept out of the bands next to the tubesheets.
// Locations are distances from the front tubesheet; one written counts as given
// on later passes, so each part is placed by its code only once.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "calc/nozzles/nozzles.h"
#include "data/fitting_records.h"
#include "data/input.h"
#include "data/master.h"
#include "data/property_records.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/whole.h"
#include "data/words.h"
#include "platform/host.h"
#include "services/engineering.h"
#include "services/property.h"
#include "services/result_store.h"
#include "services/results.h"

namespace pyrle {

namespace {

float& M(std::int64_t row, std::int64_t column) { return MASTARR(row, column); }
bool present(std::int64_t row) { return M(row, ZMAT) > 0.0f; }
float item(std::int64_t n) { return INPARR(n); }

// A host number read from the Master Array, 0 when it names no row.
std::int64_t hostRow(float v) {
    const std::int64_t h = wholePart(v);
    return h >= 1 && h <= comp::MasterRows ? h : 0;
}
float thicknessOf(std::int64_t row) { return row > 0 ? M(row, ZTKS) : 0.0f; }

std::int64_t exchangerType() { return wholePart(EXCHTP()); }

// Only codes up to `limit` (and the rear head end where asked) take part on a
// unit of exchanger type 4.
bool codeTakesPart(float code, float limit, bool rearEnd) {
    if (exchangerType() != 4) return true;
    return code <= limit || (rearEnd && code >= 9.0f);
}

// Main body flange f seen from its tubesheet.
float flangeSpan(std::int64_t f) { return M(f, ZTKS) + M(f, ZDIMC) + M(f, ZDIMF) - M(f, ZDIMB); }

struct Setup {
    float L, s, u, A, B, C, D;
    float offset[6];  // O(1) .. O(5)
};

Setup setUp() {
    Setup g{};
    g.L = M(comp::RearTubesheetWork, ZDIMA);
    g.s = g.L / 5.0f;
    g.u = RunLengthFactor();
    g.A = M(comp::RunWideOptions, ZDIMA) > 0.0f ? M(comp::RunWideOptions, ZDIMA) : g.u;
    g.B = M(comp::RunWideOptions, ZDIMB) > 0.0f ? M(comp::RunWideOptions, ZDIMB) : g.u;
    g.C = M(comp::RunWideOptions, ZDIMC) > 0.0f ? M(comp::RunWideOptions, ZDIMC) : RUNSET(run::HalfInchOr10mm);
    g.D = M(comp::RunWideOptions, ZDIMD) > 0.0f ? M(comp::RunWideOptions, ZDIMD) : RUNSET(run::HalfInchOr10mm);

    const std::int64_t t = exchangerType();
    g.offset[1] = flangeSpan(17) + M(comp::FrontGasketRow, ZTKS);
    g.offset[2] =
        M(comp::FrontTubesheet, ZTKS) - M(comp::FrontTubesheet, ZDIMC) + flangeSpan(21) + M(comp::ShellGasketRow, ZTKS) + M(comp::FrontBackingRing, ZTKS);
    if (t == 2) g.offset[3] = 0.0f;
    else if (t == 3)
        g.offset[3] = M(comp::ShellCover, ZTYP) == 1.0f ? 0.0f : flangeSpan(22) + M(comp::RearShellStandardRow, ZTKS);
    else
        g.offset[3] =
            M(comp::RearTubesheet, ZTKS) - M(comp::RearTubesheet, ZDIMC) + flangeSpan(22) + M(comp::RearShellStandardRow, ZTKS) + M(comp::FloatingHead, ZTKS);
    if (t == 3 || t == 4) g.offset[4] = flangeSpan(23) + M(comp::RearShellStandardRow, ZTKS);
    else if (t == 1 || t == 5)
        g.offset[4] = flangeSpan(18) + M(comp::FloatingGasketRow, ZTKS);
    g.offset[5] = 0.0f;
    return g;
}

// The end a nozzle is measured from, by the whole part of its code.
int endIndex(float code) {
    switch (wholePart(code)) {
    case 2: return 1;
    case 3: return 2;
    case 7: return 3;
    case 8: return 4;
    default: return 5;
    }
}

void placeFittings(const Setup& g) {
    for (std::int64_t c = 115; c <= 117; ++c) {
        if (!present(c)) continue;
        CURCMP() = static_cast<float>(c);
        float k = M(c, ZNO);
        if (c == comp::ExpansionJoint && !(k > 0.0f)) {
            const std::int64_t rear = wholePart(item(in::RearHeadType));
            k = rear == 5 || rear == 6 ? 9.0f : 5.0f;
            if (k == 5.0f && M(c, ZTYP) < 94.0f) {
                bool taken = false;
                for (std::int64_t j = 61; j <= 70; ++j) taken = taken || (present(j) && M(j, ZNO) == 5.0f);
                for (std::int64_t j = 47; j <= 50; ++j) taken = taken || (present(j) && M(j, ZNO) == 5.0f);
                if (taken) k = 4.5f;
            }
            M(c, ZNO) = k;
        }
        if (c == comp::ExpansionJoint && k == 9.0f) continue;

        float w = M(c + 3, ZDIMD);
        if (!(w > 0.0f)) {
            const float type = M(c, ZTYP);
            w = type == 91.0f || type == 94.0f ? M(c, ZDIMD) + 5.0f * M(c, ZDIMC)
                                               : 3.0f * M(c, ZDIMC) + M(c, ZDIMD);
            M(c + 3, ZDIMD) = w;
        }
        float at = (k - 2.5f) * g.s;
        if (c != comp::ExpansionJoint) {
            if (k <= 4.0f) at = w / 2.0f + g.u + g.offset[2];
            else if (k >= 6.0f) at = g.L - (w / 2.0f + g.u + g.offset[3]);
        }
        if (!(M(c, ZDIMA) > 0.0f)) M(c, ZDIMA) = B_RNDUP(at, 1.0f, RUNSET(run::HalfInchOr10mm));
    }
}

// The pad row of nozzle J: the dome reinforcement with a dome, else the pad.
std::int64_t padRow(std::int64_t J) { return present(J + 10) ? J + 100 : J + 30; }

// The shell position of a code by fifths of L, with the exceptions of shell
// types 40 and 60 and of U-tube units.
float shellPosition(const Setup& g, float code) {
    float p = (code - 2.5f) * g.s;
    if (M(comp::ShellCylinder, ZTYP) == 40.0f && code == 4.0f) p = 0.25f * g.L;
    if (M(comp::ShellCylinder, ZTYP) == 40.0f && code == 6.0f) p = 0.75f * g.L;
    if (exchangerType() == 2 && wholePart(code) == 5) p += M(comp::FrontTubesheet, ZTKS);
    if (exchangerType() == 1 && M(comp::ShellCylinder, ZTYP) == 60.0f) {
        const float kettle = M(comp::ShellCylinder, ZDIMA) + M(comp::KettleReducer, ZDIMA);
        const float step =
            ((g.L - M(comp::RearTubesheet, ZTKS) - M(comp::FrontTubesheet, ZTKS)) - 2.0f * kettle) / 3.0f;
        p = M(comp::FrontTubesheet, ZTKS) + kettle + (code - 3.5f) * step;
    }
    return B_RNDUP(p, 1.0f, RUNSET(run::ThicknessIncrement));
}

// Codes 4 to 6 between the baffles where the arrangement gives the spaces.
float bafflePosition(float code, float p) {
    const std::int64_t whole = wholePart(code);
    const bool kettleFixed = exchangerType() == 1 && M(comp::ShellCylinder, ZTYP) == 60.0f;
    float at = 0.0f;
    if (!kettleFixed) {
        const float gap =
            M(comp::ShellSideProcess, 29) - M(comp::TubeProjections, ZDIMG) - M(comp::FrontTubesheet, ZDIMC);
        const std::int64_t arrangement = wholePart(item(in::ShellType));
        if (arrangement == 3 || arrangement == 4 || arrangement == 5 || arrangement == 9)
            M(comp::ImpingementPlate, 30) = 0.5f * M(comp::Baffles, 29) + gap;
        if (arrangement == 4) {
            M(comp::ImpingementPlate, 29) = 0.25f * (M(comp::Baffles, 29) - M(comp::TubeSideProcess, 30)) + gap;
            M(comp::ImpingementPlate, 31) = 2.0f * M(comp::ImpingementPlate, 30) - M(comp::ImpingementPlate, 29);
        }
        at = M(43, 25 + whole);
        if (!(at > 0.0f)) at = 0.0f;
    }
    if (at < 1.0f || kettleFixed) at = p;
    return B_RNDUP(at, 1.0f, RUNSET(run::ThicknessIncrement));
}

void placeNozzles(const Setup& g) {
    const std::int64_t t = exchangerType();
    for (std::int64_t i = 1; i <= 10; ++i) {
        const std::int64_t J = 60 + i;
        const float code = M(J, ZNO);
        if (!present(J) || !(code > 0.0f) || !codeTakesPart(code, 2.0f, true)) continue;
        CURCMP() = static_cast<float>(J);

        if (code == 5.0f && M(J, ZDIMF) == 117.0f && !present(comp::ExpansionJoint)) M(J, ZDIMF) = 1.0f;
        std::int64_t host = hostRow(M(J, ZDIMF));
        if (host >= 115 && host <= 117) {
            const bool belt = (M(host, ZTYP) == 94.0f || M(host, ZTYP) == 95.0f) && M(host, ZNO) == 5.0f;
            if (!belt) {
                M(J, ZDIMA) = M(host, ZDIMA);
                continue;
            }
            host = 1;
        }
        const bool tubeSide = (host == 2 || host == 3 || host == 5 || host == 6) && t != 5;

        float d = present(J + 10) ? M(J + 10, ZOD) : M(J, ZOD);
        if (!present(J + 10) && !(d > 0.0f)) d = 2.0f * M(J, ZTKS) + M(J, 17);
        const std::int64_t P = padRow(J);
        const std::int64_t whole = wholePart(code);
        const bool betweenThreeAndFour = code > 3.0f && code < 4.0f;

        float p = 0.0f;
        float atBaffles = 0.0f;
        if ((whole >= 4 && whole <= 6) || betweenThreeAndFour) p = shellPosition(g, code);
        if (whole >= 4 && whole <= 6) atBaffles = bafflePosition(code, p);

        const int e = endIndex(code);
        float f = 1.0f;
        const float option =
            M(comp::RunWideOptions, ZDIME) > 0.0f ? M(comp::RunWideOptions, ZDIME) : RUNSET(run::FittingLocationOption);
        if (host == 1 && (e == 2 || e == 3) && t != 5 && option != 1.0f && !((t == 2 || t == 4) && e == 3) &&
            !(M(P, ZTKS) > 0.0f) && d >= 8.625f * g.u) {
            const float factor = M(comp::RunWideOptions, ZNO);
            f = factor > 2.0f ? factor / 100.0f : factor > 0.0f ? factor : 1.0f;
        }
        float r = (d - 0.5f * g.u) * f + g.A;
        r = std::max(r, thicknessOf(host) + g.B + d / 2.0f);
        r = std::max(r, M(P, ZOD) / 2.0f + g.A + M(P, ZDIMA));
        r = std::max(r, M(J + 20, ZOD) / 2.0f + (tubeSide ? g.D : g.C));
        M(P, ZDIMH) = r;
        const float q = B_RNDUP(g.offset[e] + r, 1.0f, RUNSET(run::EighthInchOr3mm));

        float at = q;
        if (whole == 1) {
            at = M(comp::FrontHeadCover, ZDIMA);
        } else if (whole == 7) {
            at = g.L - q;
            const float tubes = M(comp::Tubes, ZDIMB) - M(comp::RearTubesheet, ZTKS);
            if (t == 3 && M(comp::RearHeadCylinder, ZTYP) >= 60.0f && tubes < g.L - q + d / 2.0f)
                at = M(comp::Tubes, ZDIMB) - 2.0f * g.u - d / 2.0f - M(comp::RearTubesheet, ZTKS);
        } else if (whole == 8) {
            at = t == 2 ? M(comp::RearTubesheet, ZDIMA) - M(comp::ShellCover, ZDIMA) - q : g.L + q;
        } else if (whole == 9) {
            at = M(comp::RearTubesheet, ZDIMA) + M(comp::RearHeadCover, ZDIMA) + M(J, ZDIMD);
        } else if (whole >= 4 && whole <= 6) {
            at = atBaffles;
        } else if (betweenThreeAndFour) {
            at = p;
        }

        const bool rearAxial = wholePart(item(in::RearHeadType)) == 7 && code == 7.0f;
        const std::int64_t axial = wholePart(item(1814));
        if (rearAxial && axial == 2) at = d / 2.0f + M(comp::Tubes, ZDIMB);
        if (!(M(J, ZDIMA) > 0.0f)) M(J, ZDIMA) = at;
        if (rearAxial && axial == 3) M(J, ZDIMA) = (M(comp::ShellCylinder, ZOD) + d) / 2.0f + M(comp::Tubes, ZDIMB);
    }
}

void placePositionRows(const Setup& g) {
    for (std::int64_t c = 51; c <= 60; ++c) {
        const float code = M(c, ZNO);
        if (!present(c) || M(c, ZDIMA) > 0.0f || code == 1.0f || code == 9.0f) continue;
        if (!codeTakesPart(code, 3.0f, false)) continue;
        CURCMP() = static_cast<float>(c);
        float at = (code - 2.5f) * g.s;
        if (code == 2.0f) at = M(comp::FrontHeadCylinder, ZDIMA) / 2.0f;
        if (code == 8.0f)
            at = (exchangerType() == 2 ? M(comp::ShellCylinder, ZOD) : M(comp::RearHeadCylinder, ZDIMA)) / 2.0f + g.L;
        M(c, ZDIMA) = B_RNDUP(at, 1.0f, RUNSET(run::HalfInchOr10mm));
    }
}

bool fixedLocation(std::int64_t J) { return J >= 61 && J <= 70 && item(2165 + (J - 60)) > 0.0f; }

void alignByCode() {
    for (std::int64_t c = 51; c <= 70; ++c) {
        const float code = M(c, ZNO);
        if (!present(c) || !codeTakesPart(code, 3.0f, false)) continue;
        const bool smallest = code == 7.0f && exchangerType() != 2;
        bool any = false;
        float at = 0.0f;
        for (std::int64_t J = 61; J <= 70; ++J) {
            if (!present(J) || M(J, ZNO) != code) continue;
            const float a = M(J, ZDIMA);
            if (!any) at = smallest ? a : std::max(a, 0.0f);
            else at = smallest ? std::min(at, a) : std::max(at, a);
            any = true;
        }
        if (!any) at = M(c, ZDIMA);
        for (std::int64_t k = 51; k <= 70; ++k) {
            if (!present(k) || M(k, ZNO) != code || fixedLocation(k)) continue;
            M(k, ZDIMA) = at;
        }
    }
}

void placeSupports(const Setup& g) {
    const bool vertical = cells::SupportType() == 2.0f;
    for (std::int64_t c = 47; c <= 50; ++c) {
        if (!present(c)) continue;
        CURCMP() = static_cast<float>(c);
        float v = 0.0f;
        if (vertical) {
            v = (M(c, ZNO) - 2.5f) * g.s;
        } else {
            // The saddle material: the job's, else the one the shell material
            // names in word 7 of its own property record, else the shell's.
            float material = item(236);
            if (!(material > 0.0f)) {
                material = M(comp::ShellCylinder, ZMAT);
                if (M(comp::ShellCylinder, ZMAT) > 0.0f) {
                    float temperature = 0.0f;
                    PROP(propcode::Header, M(comp::ShellCylinder, ZMAT), temperature, 0.0f, 0.0f);
                    if (PROPRES(7) > 0.0f) material = PROPRES(7);
                }
            }
            M(c, ZDIMD) = material;
            if (material > 0.0f) {
                float temperature = 0.0f;
                PROP(propcode::Header, material, temperature, 0.0f, 0.0f);
            }
            if (exchangerType() == 5) {
                v = (M(comp::ShellCylinder, ZDIMA) / 5.0f) * (M(c, ZNO) - 2.5f);
            } else if (c == 48 && exchangerType() == 4) {
                M(comp::SecondSupport, ZNO) = std::min(M(comp::SecondSupport, ZNO), 7.0f);
                v = (M(comp::FrontTubesheetRecord, ZDIMA) / 5.0f) * (M(comp::SecondSupport, ZNO) - 2.5f) - M(comp::ShellCover, ZDIMB);
            } else {
                v = (M(comp::Tubes, ZDIMB) / 5.0f) * (M(c, ZNO) - 2.5f);
            }
        }
        const float h = vertical ? M(121, ZNO) : 0.5f * M(121, ZNO);
        const bool given = M(c, ZDIMA) > 0.0f;
        if (given) v = M(c, ZDIMA);

        if (c == 47 || c == 48) {
            for (std::int64_t J = 61; J <= 70; ++J) {
                const float code = M(J, ZNO);
                if (!present(J) || code < 2.5f || code > 7.5f || M(J, ZDIMB) != M(c, ZDIMB)) continue;
                if (c == 47 ? code > 5.0f : code <= 5.0f) continue;
                const float r = std::max(M(padRow(J), ZDIMH), M(J + 20, ZOD)) / 2.0f;
                const float a = M(J, ZDIMA);
                if (std::fabs(a - v) > h + r) continue;
                v = v <= a ? a - h - RUNSET(run::TwoInchesOr50mm) - r : a + r + RUNSET(run::TwoInchesOr50mm) + h;
            }
        }
        if (!given) M(c, ZDIMA) = B_RNDUP(v, 1.0f, RUNSET(run::HalfInchOr10mm));
    }
}

}  // namespace

void B_FITLOC() {
    hostProgress(1, " B_FITLOC - Calculating fittings locations");
    const Setup g = setUp();
    placeFittings(g);
    placeNozzles(g);
    placePositionRows(g);
    alignByCode();
    placeSupports(g);
    if (exchangerType() == 1) B_FITBND();
    CURCMP() = 0.0f;
}

void B_FITBND() {
    const float L = M(comp::RearTubesheetWork, ZDIMA);
    float Di[4] = {};
    float band[4] = {};
    // The cylinders' stored records are read through set A, which the callers'
    // values in it must survive.
    const auto kept = COMPRSLT.A;
    for (std::int64_t c = 1; c <= 3; ++c) {
        std::int64_t status = 0;
        DSKIO(1, 0, 0, c, status);
        const float allowance = COMPRSLT.A(13, 1);
        Di[c] = M(c, ZDIMH) + 2.0f * allowance;
        const float T = M(c, ZTKS) - allowance;
        // A shell without a wall has no band: nothing is moved for it.
        const float area = Di[c] * T;
        band[c] = area > 0.0f && std::isfinite(area) ? 1.8f * std::sqrt(area) : 0.0f;
    }
    COMPRSLT.A = kept;

    for (std::int64_t i = 1; i <= 10; ++i) {
        const std::int64_t J = 60 + i;
        const std::int64_t K = J + 10;
        if (M(J, ZMAT) == 0.0f) continue;
        const float codeJ = M(J, ZNO);
        const float codeK = M(K, ZNO);
        auto inShell = [](float code) { return code >= 3.0f && code <= 7.5f; };
        const float edge = M(J, ZDIMA) - M(J, ZOD) / 2.0f;

        int k = 0;
        int cyl = 0;
        float x = 0.0f;
        if (!inShell(codeJ) && !inShell(codeK)) {
            const bool rear = codeJ > 7.5f || codeK > 7.5f;
            k = rear ? 4 : 1;
            cyl = rear ? 3 : 2;
            x = rear ? edge - L : edge;
            if (present(rear ? 18 : 17)) continue;
        } else {
            const bool rear = codeJ > 5.0f || codeK > 5.0f;
            k = rear ? 3 : 2;
            cyl = 1;
            x = rear ? L - M(J, ZOD) / 2.0f - M(J, ZDIMA) - M(comp::RearTubesheet, ZTKS) : edge;
            if (present(rear ? 22 : 21)) continue;
        }
        const float limit = 0.3f * Di[cyl];
        const float B = band[cyl];
        const bool large = M(J, ZDIMJ) > limit || M(K, ZDIMJ) > limit;
        if (!large || !(x > 0.0f && x < B)) continue;

        CURCMP() = static_cast<float>(J);
        if (!(item(2165 + i) > 0.0f)) {
            const float shift = B_RNDUP(std::fabs(B - x), 1.0f, RUNSET(run::ThicknessIncrement));
            M(J, ZDIMA) += k == 3 ? -shift : shift;
            if (k == 1 || k == 4) {
                const std::int64_t channel = k == 1 ? 2 : 3;
                const std::int64_t cover = k == 1 ? 5 : 6;
                M(channel, ZDIMC) += shift;
                M(channel, ZDIMA) += shift;
                M(cover, ZDIMA) += shift;
                M(cover, ZDIMH) += shift;
            }
        } else {
            B_MSGPST(966, WarningKind, 0, 0, 0, x, B);
            FITBND.edge(k) = x;
            FITBND.opening(k) = M(J, ZDIMJ);
            FITBND.limit(k) = limit;
            FITBND.bandLength(k) = B;
        }
    }
}

}  // namespace pyrle
