// Nozzle set-up: the ten nozzles get their diameters, their host component and the
// materials of their parts; the shell, kettle and head-cylinder lengths follow.
#include "input/nozzle_setup.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "data/master.h"
#include "data/property_records.h"
#include "data/run.h"
#include "data/whole.h"
#include "data/words.h"
#include "input/assignment.h"
#include "input/input.h"
#include "platform/host.h"
#include "services/engineering.h"
#include "services/property.h"
#include "services/results.h"

namespace pyrle {

namespace {

constexpr int kNozzles = 10;

// The rows that belong to nozzle k: the nozzle, its pad, flange and the rows of
// its parts.
struct NozzleRows {
    int n, a, f, b, c, p, q, r;
    explicit NozzleRows(int k)
        : n(60 + k), a(70 + k), f(80 + k), b(90 + k), c(130 + k), p(150 + k), q(160 + k), r(170 + k) {}
};

// Pad types that carry their kind in column 16.
struct PadType {
    float given, type, kind;
};
constexpr PadType kPadTypes[] = {{62.0f, 3.0f, 2.0f}, {63.0f, 6.0f, 3.0f}, {61.0f, 2.0f, 1.0f}};

// Fallback materials by design code in force 1 to 4; 0: the host's own.
constexpr std::array<float, 4> kHostPlate = {1109.0f, 2203.0f, 3021.0f, 0.0f};

bool hasMaterial(int row) { return MASTARR(row, ZMAT) > 0.0f; }
bool within(float x, float low, float high) { return x >= low && x <= high; }

// Form code of material m (PROP code 1 word 4); PROPRES keeps m's record.
std::int64_t formCode(float m) {
    float temperature = 0.0f;
    PROP(1, m, temperature, 0.0f, 0.0f);
    return wholePart(PROPRES(4));
}

// First material above 0 among the rows, 0 when none.
template <std::size_t N>
float firstMaterial(const int (&rows)[N]) {
    for (int row : rows) {
        if (hasMaterial(row)) return MASTARR(row, ZMAT);
    }
    return 0.0f;
}

// Plate material of the host: its plate equivalent, itself when a plate, else the
// design code's plate.
float hostPlate(std::int64_t h) {
    const float own = h > 0 ? MASTARR(h, ZMAT) : 0.0f;
    const std::int64_t form = formCode(own);
    if (PROPRES(7) > 0.0f) return static_cast<float>(wholePart(PROPRES(7)));
    if (form == 51) return own;
    if (RUNSET(run::DesignPass) == 2.0f) return 1.0f;
    const std::int64_t code = wholePart(CURCOD());
    if (code >= 1 && code <= 4 && kHostPlate[code - 1] > 0.0f) return kHostPlate[code - 1];
    return own;
}

// Distance from the shell end to a body element at location tE of width wE.
float elementDistance(float ls, float location, float width) {
    return ls / 5.0f * std::max(location - 2.5f, 7.5f - location) - width / 2.0f;
}

bool jointOnShell() { return within(MASTARR(comp::ExpansionJoint, ZTYP), 91.0f, 96.0f); }
bool positionsElements() { return !(MASTARR(comp::ShellCylinder, col::ExternalPressureLength) > 0.0f) && EXCHTP() != 5.0f; }

// The materials of nozzle k that its flange decides. Returns the nozzle's
// form code before any change.
std::int64_t flangeMaterials(const NozzleRows& z) {
    const std::int64_t e = formCode(MASTARR(z.n, ZMAT));
    const float type = MASTARR(z.f, ZTYP);
    if ((type == 55.0f || type == 56.0f || type == 57.0f || type == 48.0f) && hasMaterial(z.f) && e != 101)
        MASTARR(z.n, ZMAT) = MASTARR(z.f, ZMAT);
    if (within(type, 43.0f, 49.0f)) MASTARR(z.f, ZMAT) = 0.0f;
    return e;
}

void flatCoverDiameters(const NozzleRows& z, float t) {
    const float od = MASTARR(z.n, ZOD);
    const float id = MASTARR(z.n, col::NozzleInsideDiameter);
    if (t == 1.0f && MASTARR(comp::FrontHeadCover, ZTYP) == 6.0f) {
        float d = od;
        if (item(in::FrontCoverInsideDiameterGiven) > 0.0f) d = 2.0f * MASTARR(comp::FrontHeadCover, ZTKS) + item(in::FrontCoverInsideDiameterGiven);
        if (item(in::FrontCoverOutsideDiameterGiven) > 0.0f) d = item(in::FrontCoverOutsideDiameterGiven);
        if (!(d > 0.0f)) d = id;
        MASTARR(comp::FrontHeadCover, ZDIMC) = d;
    }
    const int c6 = (EXCHTP() == 2.0f || EXCHTP() == 4.0f) ? 7 : 6;
    if (t == 9.0f && MASTARR(c6, ZTYP) == 6.0f) MASTARR(c6, ZDIMC) = od;
    if (MASTARR(comp::RearHeadCover, ZTYP) == 6.0f) {
        if (item(in::RearCoverInsideDiameterGiven) > 0.0f) MASTARR(comp::RearHeadCover, ZDIMC) = 2.0f * MASTARR(comp::RearHeadCover, ZTKS) + item(in::RearCoverInsideDiameterGiven);
        if (item(in::RearCoverOutsideDiameterGiven) > 0.0f) MASTARR(comp::RearHeadCover, ZDIMC) = item(in::RearCoverOutsideDiameterGiven);
        if (!(MASTARR(comp::RearHeadCover, ZDIMC) > 0.0f)) MASTARR(comp::RearHeadCover, ZDIMC) = id;
    }
}

void partMaterials(const NozzleRows& z, std::int64_t h, float mh) {
    const float flangeType = MASTARR(z.f, ZTYP);
    if (!hasMaterial(z.b)) MASTARR(z.b, ZMAT) = flangeType == 48.0f ? MASTARR(z.n, ZMAT) : mh;

    if (hasMaterial(z.a)) {
        if (!hasMaterial(z.q)) MASTARR(z.q, ZMAT) = mh;
        for (const PadType& pad : kPadTypes) {
            if (MASTARR(z.a, ZTYP) == pad.given) {
                MASTARR(z.a, ZTYP) = pad.type;
                MASTARR(z.a, 16) = pad.kind;
                break;
            }
        }
        const bool small = !(MASTARR(z.a, ZOD) > 12.0f * RUNSET(run::LengthFactor));
        if (!hasMaterial(z.p)) MASTARR(z.p, ZMAT) = small ? MASTARR(z.n, ZMAT) : MASTARR(z.a, ZMAT);
        std::int64_t form = formCode(MASTARR(z.p, ZMAT));
        if (form == 101) {
            MASTARR(z.p, ZMAT) = MASTARR(z.a, ZMAT);
            form = formCode(MASTARR(z.p, ZMAT));
        }
        if (form < 51 || (form == 101 && small)) {
            float od = 0.0f;
            std::int64_t size = 0;
            B_PIPSIZ(MASTARR(z.a, ZOD), 0, od, size);
            MASTARR(z.a, ZOD) = od;
        }
        MASTARR(z.p, ZOD) = MASTARR(z.a, ZOD);
    }

    if (flangeType > 0.0f && flangeType != 49.0f) {
        const float code = CURCOD();
        if (!hasMaterial(z.c)) {
            const float bolting = firstMaterial({101, 102, 103, 104, 105});
            MASTARR(z.c, ZMAT) = bolting > 0.0f ? bolting : code == 3.0f ? 3701.0f : code == 2.0f ? 2600.0f : 1159.0f;
        }
        if (!hasMaterial(z.r)) {
            const float m1 = firstMaterial({34, 33, 32, 31});
            const float m2 = hasMaterial(36) ? MASTARR(comp::RearShellStandardRow, ZMAT) : MASTARR(comp::ShellGasketRow, ZMAT);
            const bool onHead = h == 2 || h == 3 || h == 5 || h == 6;
            MASTARR(z.r, ZMAT) = onHead ? m1 : m2;
            if (!hasMaterial(z.r)) MASTARR(z.r, ZMAT) = onHead ? m2 : m1;
            if (!hasMaterial(z.r)) MASTARR(z.r, ZMAT) = code == 3.0f ? 3307.0f : code == 2.0f ? 2320.0f : 1301.0f;
        }
    }
}

// Shell and kettle lengths, and where a body element sits.
void shellLengths() {
    const float L = RUNSET(run::LengthFactor);
    const float ds = std::max(MASTARR(comp::ShellCylinder, ZOD), MASTARR(comp::ShellCylinder, col::InsideDiameter));
    const float dk = std::max(MASTARR(comp::KettleShell, ZOD), MASTARR(comp::KettleShell, col::KettleInsideDiameter));
    const float tubeLength = MASTARR(comp::Tubes, col::StraightTubeLength);
    MASTARR(comp::ShellCylinder, ZDIMC) = tubeLength;
    if (EXCHTP() == 4.0f) {
        MASTARR(comp::ShellCylinder, ZDIMC) = 6.0f * L;
        MASTARR(comp::KettleShell, ZDIMC) = tubeLength + ds - (dk - ds) / 0.577f - MASTARR(comp::ShellCylinder, ZDIMC);
    } else if (EXCHTP() == 1.0f && within(MASTARR(comp::ShellCylinder, ZTYP), 60.0f, 69.0f)) {
        MASTARR(comp::ShellCylinder, ZDIMC) = 6.0f * L;
        MASTARR(comp::KettleShell, ZDIMC) = tubeLength - 2.0f * ((dk - ds) / 0.577f + MASTARR(comp::ShellCylinder, ZDIMC));
    }

    if (!positionsElements()) return;
    const float ls = std::max(MASTARR(comp::ShellCylinder, ZDIMC), MASTARR(comp::ShellCylinder, col::CylinderLength));
    float v = ls;
    for (int row : {115, 116}) {
        if (within(MASTARR(row, ZTYP), 96.0f, 97.0f)) v = elementDistance(ls, MASTARR(row, ZNO), MASTARR(row, ZDIMD));
    }
    if (jointOnShell()) {
        if (!(MASTARR(comp::ExpansionJoint, ZNO) > 0.0f)) MASTARR(comp::ExpansionJoint, ZNO) = 5.0f;
        const float type = MASTARR(comp::ExpansionJoint, ZTYP);
        MASTARR(comp::ShellCylinder, col::ExternalPressureLength) = (type == 91.0f || type == 92.0f)
                                ? elementDistance(ls, MASTARR(comp::ExpansionJoint, ZNO), MASTARR(comp::ExpansionJoint, ZDIMD))
                                : v;
    } else {
        MASTARR(comp::ShellCylinder, col::ExternalPressureLength) = v;
    }
}

// Head-cylinder lengths from the largest nozzle on each.
void headCylinderLengths(const std::array<float, 5>& largest) {
    const float L = RUNSET(run::LengthFactor);
    const bool us = UNITSY() < 2.0f;
    const float lmin = us ? 6.0f : 150.0f;
    const float lmax = us ? 24.0f : 600.0f;
    const float x = B_RNDUP(0.4f * std::max(cells::ShellOutsideDiameter(), cells::ShellInsideDiameter()), 1.0f, RUNSET(run::ThicknessIncrement));
    float lc = std::min(std::max(x, lmin), lmax);
    const float s = MASTARR(comp::RunWideOptions, ZDIMA) > 0.0f ? MASTARR(comp::RunWideOptions, ZDIMA) : RUNSET(run::TwoInchesOr50mm);

    struct Cylinder {
        int row, cover;  // cover 0: none shortens it
    };
    for (const Cylinder cyl : {Cylinder{2, 5}, Cylinder{3, 6}, Cylinder{4, 0}}) {
        if (!hasMaterial(cyl.row)) continue;
        if (cyl.cover > 0 && MASTARR(cyl.cover, ZTYP) == 6.0f) lc = 6.0f * L;
        MASTARR(cyl.row, ZDIMC) = MASTARR(cyl.row, ZDIMD) > 0.0f
                                      ? MASTARR(cyl.row, ZDIMD)
                                      : std::max(2.0f * largest[cyl.row] + 2.0f * s, lc);
    }
    for (int j = 2; j <= 4; ++j) {
        if (!(MASTARR(j, ZDIMG) > 0.0f)) MASTARR(j, ZDIMG) = MASTARR(j, ZDIMC);
    }
}

}  // namespace

float jointLocation() {
    const float location = MASTARR(comp::ExpansionJoint, ZNO);
    // The set-up places a joint without a location at 5 after the nozzles; a
    // second set-up pass must find the nozzles where the first put them.
    if (!(location > 0.0f) && jointOnShell() && positionsElements()) return 5.0f;
    return location;
}

std::int64_t nozzleHost(float t) {
    if (!(t >= 1.0f && t <= 9.0f)) return 0;
    const float front = MASTARR(comp::FrontHeadCylinder, ZTYP);
    const float rear = MASTARR(comp::RearHeadCylinder, ZTYP);
    const float exchtp = EXCHTP();

    std::int64_t h = 0;
    if (t >= 2.5f && t <= 7.5f) {
        h = 1;
    } else if (t < 2.5f && t > 1.0f) {
        h = 2;
    } else if (t > 7.5f && t < 9.0f) {
        h = 3;
    } else if (t == 1.0f) {
        h = front == 26.0f ? 2 : 5;
    } else {
        const float passes = MASTARR(comp::TubeSide, col::Passes);
        const bool shellCover = MASTARR(comp::TubeNozzleStandardRow, ZTYP) == 2.0f ||
                                (exchtp >= 2.0f && exchtp != 5.0f && passes != 1.0f && passes != 3.0f);
        h = shellCover ? 7 : 6;
        if (rear == 26.0f) h = 3;
    }

    if (h == 3) {
        const std::int64_t tens = wholePart(rear / 10.0f);
        if (exchtp == 2.0f) h = 1;
        else if (exchtp == 3.0f && tens != 4 && tens != 8) h = hasMaterial(4) ? 4 : 1;
        else if (exchtp == 4.0f) h = 127;
    }
    if (h == 1 && (exchtp == 4.0f || wholePart(MASTARR(comp::ShellCylinder, ZTYP) / 10.0f) == 6)) h = 127;

    const float joint = jointLocation();
    if (!(item(in::ExpansionJointKind) > 2.0f) && t == joint) h = 117;
    if (t == MASTARR(comp::ShellBelt, ZNO)) h = 115;
    if (t == MASTARR(comp::ExpansionJointData, ZNO)) h = 116;

    const float jointType = MASTARR(comp::ExpansionJoint, ZTYP);
    if ((jointType == 94.0f || jointType == 95.0f) && joint == 5.0f && within(t, 4.0f, 6.0f)) h = 117;
    else if (exchtp == 4.0f && within(t, 2.5f, 3.5f)) h = 126;

    if (exchtp == 5.0f && ((h == 2 && !hasMaterial(2)) || (h == 3 && !hasMaterial(3)))) h = 1;
    return h;
}

void B_NZSET() {
    hostProgress(1, " B_NZSET - Seting up nozzle parameters");
    std::array<float, 5> largest{};  // largest nozzle on hosts 2, 3 and 4

    for (int k = 1; k <= kNozzles; ++k) {
        const NozzleRows z(k);
        const std::int64_t e = flangeMaterials(z);
        if (!hasMaterial(z.n)) continue;
        CURCMP() = static_cast<float>(z.n);

        const float wall = MASTARR(z.n, ZTKS);
        const float id = MASTARR(z.n, col::NozzleInsideDiameter);
        float d = MASTARR(z.n, ZOD);
        if (!(d > 0.0f) && wall > 0.0f) d = id + 2.0f * wall;

        // A location code outside 1 to 9 has no host: nothing of an earlier
        // nozzle may stand in for it.
        const float t = MASTARR(z.n, ZNO);
        const std::int64_t h = nozzleHost(t);
        MASTARR(z.n, ZDIMF) = static_cast<float>(h);

        if (CURCOD() != 4.0f && ((MASTARR(comp::FrontHeadCylinder, ZTYP) == 25.0f && h == 2 && !hasMaterial(2)) ||
                                 (MASTARR(comp::RearHeadCylinder, ZTYP) == 25.0f && h == 3 && !hasMaterial(3))))
            B_MSGPST(102, ErrorKind, 0, 0, 0, 0.0f, 0.0f);

        if ((MASTARR(z.f, ZTYP) >= 50.0f || e < 51) && (!(d > 0.0f) || !(id > 0.0f) || !(wall > 0.0f))) {
            float od = 0.0f;
            std::int64_t size = 0;
            B_PIPSIZ(d, 0, od, size);
            MASTARR(z.n, ZOD) = od;
        }

        const bool openEnd = (t == 1.0f && MASTARR(comp::FrontHeadCylinder, ZTYP) == 26.0f) || (t == 9.0f && MASTARR(comp::RearHeadCylinder, ZTYP) == 26.0f);
        if (!openEnd && !(h > 0 && hasMaterial(static_cast<int>(h))))
            B_MSGPST(101, ErrorKind, 0, 0, 0, std::isfinite(t) ? t : 0.0f, 0.0f);

        flatCoverDiameters(z, t);
        partMaterials(z, h, hostPlate(h));
        // After the part materials: a row p that has just got its material sits
        // on the host as well, as it will in any later pass.
        if (hasMaterial(z.p)) MASTARR(z.p, ZDIMF) = static_cast<float>(h);
        if (hasMaterial(z.a)) MASTARR(z.a, ZDIMF) = static_cast<float>(h);

        // Measured on the standard diameters, so that a second pass finds the
        // same lengths as the first.
        if (h >= 2 && h <= 4) {
            const float od = MASTARR(z.n, ZOD) > 0.0f ? MASTARR(z.n, ZOD) : d;
            largest[h] = std::max(largest[h], std::max(od, MASTARR(z.a, ZOD)));
        }

        if ((h == 115 || h == 116 || h == 117) && !(MASTARR(h, ZDIMD) > 0.0f))
            MASTARR(h, ZDIMD) = 2.0f * (hasMaterial(z.a) ? MASTARR(z.a, ZOD) : MASTARR(z.n, ZOD));
    }

    CURCMP() = 0.0f;
    shellLengths();
    headCylinderLengths(largest);
}

}  // namespace pyrle
