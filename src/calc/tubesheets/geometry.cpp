// The tubesheet geometry and allowances the job leaves open: diameters, corrosion
// allowances, recesses, cladding, lands, face steps and the W-head ring.
#include <algorithm>
#include <cmath>

#include "calc/tubesheets/section_access.h"
#include "calc/tubesheets/section_rules.h"
#include "calc/tubesheets/tubesheets.h"
#include "data/floating_head_records.h"
#include "services/engineering.h"
#include "services/results.h"

namespace pyrle {

using namespace tsh;

namespace {

float roundUp(float x) { return B_RNDUP(x, 1.0f, w(1)); }

// Inside diameter of a cylinder, or of the head cover when the cylinder has none.
float insideDiameter(std::int64_t cylinder, std::int64_t cover) {
    const float d = M(cylinder, ZOD) - 2.0f * M(cylinder, ZTKS);
    return d > 0.0f ? d : M(cover, ZOD) - 2.0f * M(cover, ZTKS);
}

// Diameter of standard-flange row `row` paired with body flange `flange`: its
// gasket diameter when given, plus the step of a flange of type 31 or 32.
float standardRowDiameter(std::int64_t row, std::int64_t flange) {
    float d = M(row, 16) > 0.0f ? M(row, 16) : M(row, ZOD);
    if (flangeType31or32(flange) && code(M(row, ZNO)) == 1) d += w(7);
    return d;
}

void frontDiameter() {
    float& od = M(11, ZOD);
    od = std::max({M(1, ZOD), M(1, 20), exists(2) ? M(2, ZOD) : M(5, ZOD)});
    const std::int64_t type = code(M(11, ZTYP));
    if (type == 1) {
        if (M(21, ZOD) > 0.0f)
            od = M(21, ZOD);
        else if (M(17, ZOD) > 0.0f)
            od = M(17, ZOD);
    } else if (type == 2) {
        if (M(31, ZOD) > 0.0f)
            od = standardRowDiameter(31, 17);
        else if (M(35, ZOD) > 0.0f)
            od = standardRowDiameter(35, 21);
        if (!fixedUnit()) {
            if (!exists(17) && M(21, ZOD) > 0.0f) od = M(21, ZOD);
            if (!exists(21) && M(17, ZOD) > 0.0f) od = M(17, ZOD);
        }
    }
    if (code(M(2, ZTYP)) == 35) od = M(19, ZOD);
}

void rearDiameter() {
    float& od = M(12, ZOD);
    const std::int64_t type = code(M(12, ZTYP));
    const float rearKind = M(3, ZTYP);
    if (fixedUnit()) {
        od = exists(3) ? std::max({M(1, ZOD), M(1, 20), M(3, ZOD)}) : std::max(M(1, ZOD), M(6, ZOD));
        if (type == 1 && M(18, ZOD) > 0.0f) od = M(18, ZOD);
        if (type == 2 && M(32, ZOD) > 0.0f) {
            od = M(32, ZOD);
            if (flangeType31or32(18) && code(M(32, ZNO)) == 1) od += w(7);
        }
        if (code(rearKind) == 35) od = M(20, ZOD);
        return;
    }
    if (!exists(12)) return;
    if (type == 1 && M(18, ZOD) > 0.0f) od = M(18, ZOD);
    if (type == 2) od = M(12, 28) > 0.0f ? M(12, 28) : M(32, ZOD);
    if (rearKind > 80.0f) {
        const bool us = !(UNITSY() > 1.0f);
        if (M(39, ZOD) > 0.0f)
            od = M(39, ZOD) - (us ? 0.0625f : 2.0f);
        else
            od = std::min(M(1, ZDIMH), M(3, ZDIMH)) - (us ? 0.25f : 6.0f);
    }
    if (rearKind > 40.0f && rearKind < 50.0f) od = M(3, ZOD);
}

// Shell-side and tube-side corrosion allowance of one tubesheet by the job's
// inputs; `replaceShell`/`replaceTube` are the cells that win when above 0, and
// `cladding` its cladding thickness.
void corrosion(float material, float replaceShell, float replaceTube, float cladding, SideAllowances& a) {
    float c = 0.0f;
    B_CORALW(TEMCLS(), material, c);
    const float givenShell = M(129, ZOD), givenTube = M(130, ZOD);
    if (givenShell == -1.0f)
        a.cs = 0.0f;
    else if (givenShell > 0.0f)
        a.cs = givenShell;
    else if (M(124, ZDIMA) > 0.0f && c > 0.0f)
        a.cs = M(124, ZDIMA);
    else
        a.cs = c;
    if (replaceShell > 0.0f) a.cs = replaceShell;
    if (item(13) == -1.0f) a.cs = 0.0f;

    if (givenTube == -1.0f || cladding > 0.0f)
        a.ct = 0.0f;
    else if (givenTube > 0.0f)
        a.ct = givenTube;
    else if (M(125, ZDIMA) > 0.0f && c > 0.0f)
        a.ct = M(125, ZDIMA);
    else
        a.ct = c;
    if (replaceTube > 0.0f) a.ct = replaceTube;
    if (item(14) == -1.0f) a.ct = 0.0f;
}

// The recess counted as an allowance and the allowances that follow from it.
void countRecess(float recess, std::int64_t depthItem, std::int64_t recessItem, SideAllowances& a) {
    a.r = w(183) == 1.0f ? 0.0f : recess;
    if (!(item(depthItem) > 0.0f) && !(item(recessItem) > 0.0f) && M(125, 8) == 1.0f) a.r = 0.0f;
    a.aMax = std::max(a.ct, a.r);
    a.at = a.aMax;
    a.r0 = !(a.ct > 0.0f) && a.r > 0.0f ? a.r : 0.0f;
}

void recessItemsAgree(std::int64_t depthItem, std::int64_t recessItem, float component) {
    if (item(depthItem) > 0.0f && item(recessItem) > 0.0f && std::fabs(item(depthItem) - item(recessItem)) > 0.001f) {
        CURCMP() = component;
        B_MSGPST(459, WarningKind, 0, 0, 0, 0.0f, 0.0f);
    }
}

// Default tube-side cladding of a tubesheet whose cladding thickness is not given.
void claddingDefault(std::int64_t row, float recess) {
    float& t = M(row, ZTKS);
    if (t > 0.0f) return;
    float d = w(2);
    if (!(M(38, 9) < 1.0f && M(138, 9) > 3.0f)) {
        d = w(6);
        const std::int64_t cls = code(TEMCLS());
        if (cls == 2 || cls == 4) d = w(19);
        if (item(333) == 2.0f) d = w(95) > 1.0f ? 10.0f : 0.375f;
    }
    if (M(130, ZOD) > 0.0f) d += M(130, ZOD);
    t = std::max(d, w(2) + recess);
}

// A land of type 3: the band's thickness less its allowance, 1.5 times, held
// between 0.75 and 2 inches, as a negative value.
float typeThreeLand(std::int64_t cylinder) {
    const float L = w(100);
    const float v = std::clamp(1.5f * (M(cylinder, ZTKS) - M(cylinder, 17)), 0.75f * L, 2.0f * L);
    return -roundUp(v);
}

bool between(float v, float low, float high) { return v >= low && v <= high; }

}  // namespace

void TubesheetDiameters() {
    if (!(M(11, ZOD) > 0.0f) || M(1, 20) > 0.0f) frontDiameter();
    if (!(M(12, ZOD) > 0.0f) || M(1, 20) > 0.0f) rearDiameter();
}

TubesheetAllowances TubesheetAllowanceRules() {
    TubesheetAllowances all;
    SideAllowances& f = all.front;
    SideAllowances& r = all.rear;
    const std::int64_t exchanger = code(EXCHTP());
    const std::int64_t designCode = code(DesignCodeSpec());
    const std::int64_t method = code(TSMETH());

    // Corrosion allowances.
    corrosion(M(11, ZMAT), M(129, ZDIMA), M(130, ZDIMA), M(15, ZTKS), f);
    M(129, ZDIMA) = f.cs;
    M(130, ZDIMA) = exists(15) ? 0.0f : f.ct;
    if (exchanger == 1) {
        if (M(129, ZDIMB) > 0.0f) f.cs = M(129, ZDIMB);
        if (M(130, ZDIMB) > 0.0f) f.ct = M(130, ZDIMB);
        r.cs = f.cs;
        r.ct = f.ct;
        M(129, ZDIMB) = r.cs;
        M(130, ZDIMB) = exists(16) ? 0.0f : r.ct;
    } else if (exists(12)) {
        corrosion(M(12, ZMAT), M(129, ZDIMB), M(130, ZDIMB), M(16, ZTKS), r);
        M(129, ZDIMB) = r.cs;
        M(130, ZDIMB) = exists(16) ? 0.0f : r.ct;
    }

    // Front recess and tube-side allowance.
    f.g = w(19);
    if (w(204) > 0.0f) f.g = w(31) * w(204);
    if (item(1037) > 0.0f) f.g = item(1037);
    if (item(1049) > 0.0f) {
        M(11, ZDIMC) = item(1049);
        f.g = item(1049);
    }
    recessItemsAgree(1037, 1049, 11.0f);
    if ((exists(17) || exists(21)) && (code(M(2, ZNO)) == 1 || code(M(31, ZNO)) == 1)) M(11, ZDIMC) = f.g;
    if (item(1037) == -1.0f) M(11, ZDIMC) = 0.0f;
    countRecess(M(11, ZDIMC), 1037, 1049, f);
    if (designCode == 2) f.at = item(202) == 7.0f && exists(17) ? f.aMax : f.ct;
    if (method == 1 && exchanger >= 1 && exchanger <= 3) f.at = f.ct;
    if (exchanger >= 2 && exchanger <= 4) {
        if (exists(21) && (code(M(2, ZNO)) == 1 || code(M(35, ZNO)) == 1) && !(M(11, ZDIMF) > 0.0f))
            M(11, ZDIMF) = f.g;
        if (item(1033) == -1.0f) M(11, ZDIMF) = 0.0f;
    }
    if (f.cs < 0.0f) f.cs = 0.0f;

    // Front cladding.
    if (exists(15)) {
        f.at = 0.0f;
        claddingDefault(15, M(11, ZDIMC));
        if (M(15, ZTKS) > 0.0f && !(M(130, ZOD) > 0.0f)) f.ct = 0.0f;
    }

    // Rear recess: its default starts from the front's.
    r.g = f.g;
    if (exists(12)) {
        if (w(204) > 0.0f) r.g = w(31) * w(204);
        if (item(1087) > 0.0f) r.g = item(1087);
        if (item(1099) > 0.0f) {
            r.g = item(1099);
            M(12, ZDIMC) = item(1099);
        }
        recessItemsAgree(1087, 1099, 12.0f);
        const bool partitions = code(M(3, ZNO)) == 1 || code(M(32, ZNO)) == 1 || M(18, ZDIMB) > 0.0f;
        if (exists(18) && partitions && !(M(12, ZDIMC) > 0.0f)) M(12, ZDIMC) = r.g;
        if (item(1087) == -1.0f) M(12, ZDIMC) = 0.0f;
    }
    countRecess(M(12, ZDIMC), 1087, 1099, r);
    if (designCode == 2) r.at = r.ct;
    if (method == 1 && (exchanger == 1 || exchanger == 3)) r.at = r.ct;

    // Rear cladding.
    if (exists(16)) {
        r.at = 0.0f;
        claddingDefault(16, M(12, ZDIMC));
        if (M(16, ZTKS) > 0.0f && !(M(130, ZOD) > 0.0f)) r.ct = 0.0f;
    }
    return all;
}

void TubesheetTemperatures() {
    if (M(129, ZTYP) == 0.0f) M(129, ZTYP) = 0.5f * (M(124, 5) + M(125, 5));
    if (M(130, ZTYP) == 0.0f) M(130, ZTYP) = std::max(M(124, 9), M(125, 9));
}

void TubesheetLands() {
    float v = 0.0f;
    if (!exists(35)) {
        if (!(M(12, ZNO) > 0.0f)) M(12, ZNO) = w(118);
        const std::int64_t type = code(M(12, ZNO));
        if (type == 2) {
            v = roundUp(w(119) * w(31));
            if (item(1927) > 0.0f) v = item(1927);
        } else if (type == 3) {
            v = typeThreeLand(1);
            if (item(1604) > 0.0f) v = -item(1604);
        }
    } else {
        v = M(11, ZDIMC);
    }

    if (!(M(11, ZDIMF) > 0.0f)) M(11, ZDIMF) = v;
    if (item(1033) == -1.0f) M(11, ZDIMF) = 0.0f;
    if (M(11, ZDIMF) > 0.0f) M(11, ZDIMH) = M(1, ZOD) - 2.0f * M(1, ZTKS) - (fixedUnit() ? 0.0f : w(2));
    if (fixedUnit()) {
        if (!(M(12, ZDIMF) > 0.0f)) M(12, ZDIMF) = M(11, ZDIMF);
        if (item(1083) == -1.0f) M(12, ZDIMF) = 0.0f;
        M(12, ZDIME) = M(11, ZDIME);
        M(12, ZDIMH) = M(11, ZDIMH);
    }

    // Tube-side lands.
    const std::int64_t front = code(M(2, ZTYP)), rear = code(M(3, ZTYP));
    if (front == 32 || front == 33 || rear == 32 || rear == 33 || item(207) == 1.0f) {
        const std::int64_t type = code(M(12, ZNO));
        auto land = [&](std::int64_t row, std::int64_t cylinder, std::int64_t noneItem) {
            if (type == 2) {
                M(row, ZDIMG) = roundUp(w(119) * w(31));
                if (item(1927) > 0.0f) M(row, ZDIMG) = item(1927);
            } else if (type == 3) {
                M(row, ZDIMG) = typeThreeLand(cylinder);
            }
            if (item(noneItem) == -1.0f) M(row, ZDIMG) = 0.0f;
        };
        land(11, 2, 1039);
        if (exists(12)) land(12, 3, 1089);
    }
}

void TubesheetFaceSteps() {
    // Front, at flange 17 or else 21.
    const std::int64_t f = exists(17) ? 17 : 21;
    const std::int64_t standardRow = f == 17 ? 31 : 35;
    const std::int64_t flangeRow = f == 17 ? 107 : 111;
    if (exists(f)) {
        const std::int64_t type = code(M(11, ZTYP));
        const std::int64_t flangeType = code(M(f, ZTYP));
        const bool partitions = code(M(2, ZNO)) == 1;
        if (type == 1 && partitions) {
            if (flangeType >= 30 && flangeType <= 32) {
                M(11, ZDIMD) = M(flangeRow, ZOD) + w(2);
                if (!(M(11, ZDIMB) > 0.0f)) M(11, ZDIMB) = w(20);
            } else {
                const std::int64_t standardItem = f == 17 ? 3156 : 3157;
                if ((flangeType == 41 || flangeType == 42) && item(standardItem) == 3.0f)
                    M(11, ZDIMD) = M(standardRow, ZOD) + w(2);
                else
                    M(11, ZDIMD) = M(f, ZDIMD) - w(2);
                if (!(M(11, ZDIMB) > 0.0f)) M(11, ZDIMB) = w(20);
                if (w(203) > 0.0f) M(11, ZDIMB) = w(31) * w(203);
                if (item(1035) == -1.0f) M(11, ZDIMB) = 0.0f;
            }
        } else if (type == 2 && partitions && flangeType >= 30 && flangeType <= 32) {
            M(11, ZDIMD) = M(flangeRow, ZOD) + w(2);
        }
        if (M(11, ZDIMC) > 0.0f) {
            if (exists(17)) M(11, ZDIME) = insideDiameter(2, 5) - w(2);
            if (exists(21)) M(11, ZDIMH) = M(1, ZOD) - 2.0f * M(1, ZTKS) - w(2);
            if (exists(35)) M(11, ZDIMG) = M(11, ZDIMB);
            if (item(1039) == -1.0f) M(11, ZDIMG) = 0.0f;
        }
    }
    if (exists(15) && !(M(15, ZOD) > 0.0f)) M(15, ZOD) = M(11, ZDIMD) > 0.0f ? M(11, ZDIMD) : M(11, ZOD);

    const std::int64_t rearType = code(M(12, ZTYP));
    const bool rearPartitions = code(M(3, ZNO)) == 1;
    if (fixedUnit()) {
        const std::int64_t flangeType = code(M(18, ZTYP));
        if (rearType == 1 && rearPartitions) {
            if (flangeType >= 30 && flangeType <= 32)
                M(12, ZDIMD) = M(108, ZOD) + w(2);
            else if ((flangeType == 41 || flangeType == 42) && item(3160) == 3.0f)
                M(12, ZDIMD) = M(32, ZOD) + w(2);
            else
                M(12, ZDIMD) = M(18, ZDIMD) - w(2);
            if (!(M(12, ZDIMB) > 0.0f)) M(12, ZDIMB) = w(20);
            if (item(1085) == -1.0f) M(12, ZDIMB) = 0.0f;
        } else if (rearType == 2 && rearPartitions && flangeType >= 30 && flangeType <= 32) {
            M(12, ZDIMD) = M(108, ZOD) + w(2);
        }
        if (M(12, ZDIMC) > 0.0f) M(12, ZDIME) = insideDiameter(3, 6) - w(2);
        if (exists(16) && !(M(16, ZOD) > 0.0f)) M(16, ZOD) = M(12, ZDIMD) > 0.0f ? M(12, ZDIMD) : M(12, ZOD);
        return;
    }

    // S and T rear heads: the floating tubesheet and its floating head.
    if (!(between(M(3, ZTYP), 50.0f, 69.0f) && exists(12))) return;
    if (rearType == 1 && rearPartitions) {
        M(12, ZDIMD) = M(18, ZDIMD) - w(2);
        if (!(M(12, ZDIMB) > 0.0f)) M(12, ZDIMB) = w(20);
        if (item(1085) == -1.0f) M(12, ZDIMB) = 0.0f;
    }
    if (M(12, ZDIMC) > 0.0f)
        M(12, ZDIME) = code(M(6, ZTYP)) == 5 ? M(18, ZDIMA) - w(2) : insideDiameter(3, 6) - w(2);
    const std::int64_t headKind = code(M(25, ZNO));
    if (headKind == 3 || headKind == 4) {
        M(12, ZDIMF) = item(1083) == -1.0f ? 0.0f : M(25, ZDIMC);
        M(12, ZDIMH) = M(25, ZDIMA) - w(2);
        const float x = M(12, ZTKS) - M(12, ZDIMC) - (code(UNITSY()) == 1 ? 0.375f : 9.0f) - M(18, ZDIMB);
        const float y = M(25, 17) > 0.0f ? std::max(M(25, 17), x) : x;
        M(25, 7) = y;
        M(25, 21) = M(25, ZTKS) - y;
        const float ringLimit = TSFXRS.floatingRingLimit;
        const float flangeMinimum = TSFXRS.floatingFlangeMinimum;
        if (!(M(25, 21) > ringLimit)) {
            M(25, 21) = ringLimit;
            // Without a minimum from the floating-head flange the thickness stays.
            if (flangeMinimum > 0.0f && !(M(25, 16) > 0.0f) && y < flangeMinimum) M(25, ZTKS) = flangeMinimum;
            M(25, 7) = M(25, ZTKS) - ringLimit;
        }
        if (M(25, 17) > 0.0f) M(25, 7) = M(25, 17);
    }
}

void TubesheetRingAndCopies() {
    if (M(3, ZTYP) > 80.0f) {
        if (!(M(26, ZOD) > 0.0f)) M(26, ZOD) = M(12, ZOD) + w(2) + 2.0f * w(7);
        // 13 mm, not the half inch's 12 mm of word 21.
        if (!(M(26, ZTKS) > 0.0f)) M(26, ZTKS) = w(11) > 1.0f ? 13.0f : w(21);
        if (!(M(26, ZDIMA) > 0.0f)) M(26, ZDIMA) = M(26, ZOD) - 2.0f * w(7);
        if (!(M(26, ZNO) > 0.0f)) M(26, ZNO) = w(7);
    }
    for (std::int64_t s = 0; s < 2; ++s) {
        if (!exists(11 + s)) continue;
        M(15 + s, ZDIMB) = fixedUnit() ? 0.0f : M(11 + s, ZDIMB);
        M(15 + s, ZDIMC) = fixedUnit() ? 0.0f : M(11 + s, ZDIMD);
    }
}

void B_TSGDIA(std::int64_t component) {
    if (component == 11) {
        float d = 0.0f;
        if (M(31, ZOD) > 0.0f) {
            d = M(31, 16) > 0.0f ? M(31, 16) : M(31, ZOD);
            if (flangeType31or32(17) && code(M(31, ZNO)) == 1) d += w(7);
        } else if (M(35, ZOD) > 0.0f) {
            d = M(35, 16) > 0.0f ? M(35, 16) : M(35, ZOD);
            if (flangeType31or32(21) && code(M(35, ZNO)) == 1) d += w(7);
        }
        if (!fixedUnit()) {
            if (!exists(17) && M(21, ZOD) > 0.0f) d = M(21, ZOD);
            if (!exists(21) && M(17, ZOD) > 0.0f) d = M(17, ZOD);
        }
        M(49, 18) = code(M(2, ZTYP)) == 35 ? M(19, ZOD) : d;
    } else if (component == 12 && fixedUnit()) {
        float d = 0.0f;
        if (M(32, ZOD) > 0.0f) {
            d = M(32, ZOD);
            if (flangeType31or32(18) && code(M(32, ZNO)) == 1) d += w(7);
        }
        M(50, 18) = code(M(3, ZTYP)) == 35 ? M(20, ZOD) : d;
    }
}

}  // namespace pyrle
