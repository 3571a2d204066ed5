// The unit laid out along its axis: head cylinders and cover positions, shell
// length, tubesheet distances, overall and bundle-removal length, the kettle's
// lengths and nozzle positions, the baffle results and the kettle length checks.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "calc/bundle/bundle.h"
#include "calc/supports/supports.h"
#include "data/input.h"
#include "data/master.h"
#include "data/overall_records.h"
#include "data/run.h"
#include "data/whole.h"
#include "data/words.h"
#include "platform/host.h"
#include "services/engineering.h"
#include "services/results.h"

namespace pyrle {

namespace {

float& cell(int row, int column) { return MASTARR(row, column); }
float& typ(int c) { return MASTARR(c, ZTYP); }
float& mat(int c) { return MASTARR(c, ZMAT); }
float& od(int c) { return MASTARR(c, ZOD); }
float& tks(int c) { return MASTARR(c, ZTKS); }
float& no(int c) { return MASTARR(c, ZNO); }
float& dimA(int c) { return MASTARR(c, ZDIMA); }
float& dimB(int c) { return MASTARR(c, ZDIMB); }
float& dimC(int c) { return MASTARR(c, ZDIMC); }
float& dimD(int c) { return MASTARR(c, ZDIMD); }
float& dimE(int c) { return MASTARR(c, ZDIME); }
float& dimF(int c) { return MASTARR(c, ZDIMF); }
float& dimG(int c) { return MASTARR(c, ZDIMG); }
float& dimH(int c) { return MASTARR(c, ZDIMH); }
float& dimI(int c) { return MASTARR(c, ZDIMI); }

bool present(int c) { return mat(c) > 0.0f; }
float lengthFactor() { return RUNSET(run::LengthFactor); }
// Up to the next multiple of the thickness increment.
float rounded(float x) { return B_RNDUP(x, 1.0f, RUNSET(run::ThicknessIncrement)); }
std::int64_t whole(float x) { return wholePart(x); }

// Flanges of these types add nothing to the length of their neighbours.
bool counts(int flange) {
    const float t = typ(flange);
    return !(t == 14.0f || t == 41.0f || t == 42.0f || t == 54.0f || t == 55.0f);
}
float extent(int flange) { return tks(flange) - dimB(flange) + dimC(flange); }
float counted(int flange, float x) { return counts(flange) ? x : 0.0f; }
bool typeIn(float t, float a, float b) { return t >= a && t <= b; }
bool channelCover(int c) { return typ(c) == 32.0f || typ(c) == 33.0f; }

// The flange extents of one head cylinder and its cover.
struct HeadFlanges {
    float A = 0, w = 0, B = 0, v = 0;
};

HeadFlanges headFlanges(int a, int wf) {
    HeadFlanges f;
    f.A = extent(a);
    f.w = extent(wf);
    f.B = counted(a, f.A);
    f.v = counted(wf, f.w);
    return f;
}

// Head cylinder i (2, 3 or 4) and its cover i + 3.
void headCylinder(int i, const HeadFlanges& f) {
    const int c = i + 3;
    if (!present(i) && !present(c)) return;
    const float A = f.A, w = f.w, B = f.B, v = f.v;

    // A later pass of the run starts from the cover as the job and the head
    // calculation gave it, not from what an earlier pass made of it.
    const int k = c - 4;
    if (OVRKEP.plated(k) == 1 && dimA(c) == OVRKEP.positionLeft(k)) dimA(c) = OVRKEP.unplated(k);
    OVRKEP.plated(k) = 0;

    if (present(c)) {
        if (!present(i) && !(i == 3 && typ(6) == 5.0f) && OVRKEP.grown(k) == 0) {
            no(c) += B;
            dimB(c) += B;
            OVRKEP.grown(k) = 1;
        }
        if (typ(i) == 26.0f) dimB(c) = dimD(129);
    }
    if (present(i)) {
        float length;
        if (dimA(c) > 0.0f) {
            length = dimA(c) - dimB(c) - w - A + B + v;
        } else if (const float E = dimD(i); E > 0.0f) {
            const float F = E - w - A + B + v;
            const float S = B + v + E;
            if (F < 0.0f)
                length = v > 0.0f || B > 0.0f ? S : E;
            else
                length = E < B + RUNSET(run::StandardLengthFactor) + v ? S : F;
        } else {
            length = B + dimC(i) + v;
        }
        if (i == 4 && EXCHTP() == 3.0f) {
            if (dimD(4) > 0.0f) {
                length = dimD(4) - w - A + B + v;
            } else {
                // The room the floating head needs from the shell flange's face
                // to the cover's seam; a flange that counts lies within the
                // cylinder's length, so only one that does not is taken off.
                const float L = lengthFactor();
                const float r = rounded(6.5f * L + 3.0f * od(102) + tks(25) - dimB(25) + tks(12) + tks(16) -
                                        dimF(11) + tks(32) + dimA(6) + tks(7) - dimB(7) - tks(36) - (w - v));
                length = INPARR(in::RearHeadType) == 5.0f ? r : std::max(dimA(4), r);
            }
        }
        dimA(i) = std::max(rounded(length), 0.0f);
    }

    if (i == 3 && typ(3) >= 51.0f && typ(3) < 70.0f && typ(6) == 5.0f)
        dimA(6) = dimG(25) + dimB(6);
    else if (dimA(c) <= 0.0f)
        dimA(c) = w + A - B - v + dimA(i) + dimB(c);
    cell(i, 21) = dimA(c) - dimB(c);
    dimH(c) = dimA(c);
    if ((i == 2 || i == 3) && typ(c) == 1.0f && present(116 + i)) {
        OVRKEP.plated(k) = 1;
        OVRKEP.unplated(k) = dimA(c);
        dimH(c) -= dimC(i + 9);
        dimA(c) -= dimC(i + 9);
    }
}

void writeBaffleResults() {
    WriteResultReal("BafEndLngAtFrHd", cell(41, 28));
    WriteResultReal("BafEndLngAtReHd", cell(42, 28));
    WriteResultReal("BafSpcIn", dimD(39));
    WriteResultReal("BafSpcOut", dimF(39));
    WriteResultReal("BafSpcCenInOut", cell(41, 30));
    WriteResultReal("BafSpcCenHShl", cell(42, 30));
    WriteResultInt("BafSupNumIn", whole(cell(44, 28)));
    WriteResultInt("BafSupNumOut", whole(cell(44, 29)));
    WriteResultInt("BafSupNumInterm", whole(cell(44, 27)));
    WriteResultInt("BafSupNum", whole(cell(39, 20)));
    WriteResultInt("SuppNumCenNoz", whole(cell(44, 30)));
    WriteResultInt("SuppNumatCenHShl", whole(cell(44, 31)));
    WriteResultReal("BafNum", no(39));
    WriteResultReal("BafSpcCC", dimE(39));
    WriteResultReal("BafThk", tks(39));
    WriteResultReal("BafOD", od(39));
    WriteResultReal("BafCutPerc", dimB(39));
}

// Unstiffened lengths of an ASME kettle against the ring spacings.
void kettleLengthChecks(int type) {
    if (!(DesignCodeSpec() <= 1.0f && std::fabs(RUNSET(run::ShellVacuumPressure)) > 0.0f)) return;
    if (type == 1 && typ(1) == 60.0f) cell(183, 24) = 0.0f;
    if (!(INPARR(in::ShellType) == 6.0f && cell(127, 23) <= 0.0f && cell(183, 24) <= 1.0f)) return;
    const float s1 = (no(183) + 1.0f) * cell(183, 18);
    const float s2 = (no(184) + 1.0f) * cell(184, 18);
    const float s3 = cell(126, 28);
    const float length = type == 1 ? no(127) : dimA(1) + dimA(126) + dimA(127) - no(7) + dimA(7) / 3.0f;
    if (length > s1) {
        CURCMP() = 127.0f;
        B_MSGPST(843, WarningKind);
    }
    if (length > s3 && tks(127) > tks(126)) {
        CURCMP() = 126.0f;
        B_MSGPST(844, WarningKind);
    }
    if (length > s2 && tks(126) > tks(1)) {
        CURCMP() = 1.0f;
        B_MSGPST(845, WarningKind);
    }
}

}  // namespace

void B_OVRDIM() {
    hostProgress(1, " B_OVRDIM - Calculation of overall dimensions");
    const float L = lengthFactor();
    const int type = wholeInt(EXCHTP());

    const HeadFlanges front = headFlanges(17, 19);
    const HeadFlanges rear = headFlanges(18, 20);
    const HeadFlanges shellCover = headFlanges(20, 23);
    headCylinder(2, front);
    headCylinder(3, rear);
    headCylinder(4, shellCover);

    if (no(12) <= 0.0f) no(12) = RUNSET(run::RearTubesheetKind);

    const float Lt = dimB(38);
    const float pF = cell(37, 12);
    const float pR = cell(37, 14);
    const float sumT = tks(11) + tks(12) + tks(13) + tks(14) + tks(15) + tks(16);
    const float TF = present(31) ? dimC(11) : dimG(11);
    float Fs = dimF(11);
    if (type == 5) Fs = present(35) ? std::max(dimC(11), 0.0f) : 0.0f;

    float X21 = tks(21) - dimB(21) + dimE(21) + dimC(21);
    const float X22 = CURCOD() == 3.0f && typ(21) == 41.0f ? dimC(22) + tks(22) - dimB(22)
                                                           : dimC(22) + tks(22) + dimE(22);
    const float X23 = tks(23) - dimB(23) + dimE(23) + dimC(23);
    float c21 = counted(21, X21);
    const float c22 = counted(22, X22);
    const float c23 = counted(23, X23);

    const bool fixedKettle = type == 1 && typ(1) == 60.0f;
    if (type == 1 && !fixedKettle) {
        float Q = Lt - pF - pR - dimC(11) - dimC(12);
        cell(1, 16) = Q - dimG(11) - dimG(12);
        const float P = Lt - sumT - pF - pR + 2.0f * Fs;
        if (dimD(1) > 0.0f) {
            dimA(1) = dimD(1);
            Q = Q - P + dimD(1);
        } else {
            dimA(1) = P;
        }
        dimA(12) = dimA(13) = dimA(16) = Q;
    }
    if (!fixedKettle) {
        no(126) = 0.0f;
        no(1) = 1.0f;
    } else {
        const float Q = Lt - dimC(11) - dimC(12) - pF - pR;
        dimA(12) = dimA(13) = dimA(16) = Q;
        no(1) = no(126) = 2.0f;
        no(127) = Lt - sumT - pF - pR + 2.0f * Fs;
        dimA(127) = no(127) - 2.0f * (dimA(1) + dimA(126));
        cell(1, 16) = Q - dimG(11) - dimG(12);
    }

    if (type == 2) {
        // The U-bends clear the largest nozzle on the shell cover.
        float c = 0.0f;
        for (int k = 61; k <= 70; ++k) {
            if (no(k) != 8.0f) continue;
            c = std::max(c, od(k));
            if (present(k + 10)) c = std::max(c, od(k + 10));
        }
        const float J = typ(7) == 1.0f && c == 0.0f ? 4.0f * L : 0.0f;
        dimA(7) = rounded(dimA(7));
        float P = dimD(1);
        if (!(P > 0.0f)) {
            P = 1.75f * c + J + tks(7) + 0.5f * od(1) + Fs - tks(11) - tks(13) - tks(15) - pF + Lt;
            if (INPARR(in::RearAxialNozzlePlacement) == 3.0f) P += 0.5f * od(1);
        }
        P = rounded(P);
        dimA(16) = Lt - tks(11) - tks(13) - tks(15) - pF;
        dimA(12) = P + (present(23) ? 0.0f : dimA(7));
        dimA(1) = dimA(12) - X22 + c22 + c21 - X21 - (present(22) ? 0.0f : dimA(7));
        dimA(13) = dimA(12) - Fs - TF + tks(11) + tks(15);
    } else if (type == 3) {
        float E, t7 = 0.0f;
        if (typ(7) != 1.0f && typ(7) != 4.0f) {
            const HeadFlanges& f = shellCover;
            if (INPARR(in::RearHeadType) == 5.0f && dimD(4) > 0.0f) dimA(4) = dimD(4) - f.w - f.A + f.v + f.B;
            if (!present(22) && !present(23)) t7 = dimA(7);
            E = dimD(1) > 0.0f ? dimD(1)
                               : Lt - pR - tks(12) - tks(16) - tks(14) - tks(35) + dimF(11) - tks(25) + dimB(25) -
                                     3.0f * od(102) - 0.5f * L - tks(11) - tks(13) - tks(15) - pF + t7;
            dimA(12) = E;
            dimA(1) = E + c21 - X21 - X22 + c22 - t7;
        } else {
            E = dimD(1) > 0.0f ? dimD(1) : dimB(6) + RUNSET(run::TwoInchesOr50mm) - pF + Lt + Fs;
            dimA(12) = E;
            dimA(1) = E - X21 + c21 - X23 + c23;
        }
        dimA(13) = dimA(16) = E - TF + tks(11) + tks(15) - Fs - t7;
    } else if (type == 4) {
        B_KETDIM(X21, c21, Fs, TF);
    } else if (type == 5) {
        dimA(1) = dimA(12) = dimA(13) = dimA(16) = dimD(1);
    }

    for (int c : {1, 12, 13, 16}) dimA(c) = rounded(dimA(c));
    if (dimA(5) > 0.0f) dimA(5) = rounded(dimA(5));
    if (dimH(5) > 0.0f) dimH(5) = rounded(dimH(5));
    if (dimA(6) > 0.0f) dimA(6) = rounded(dimA(6));
    if (dimA(7) > 0.0f) dimA(7) = rounded(dimA(7));
    for (int c : {5, 6})
        if (OVRKEP.plated(c - 4) == 1) OVRKEP.positionLeft(c - 4) = dimA(c);

    // Overall length.
    float gF = 0.0f, gR = 0.0f;
    if (type == 1 && no(12) == 3.0f && (channelCover(2) || channelCover(3))) {
        gF = tks(11) - dimF(11) - dimG(11);
        gR = tks(12) - dimF(12) - dimG(12);
    }
    float o = 0.0f;
    if (typeIn(typ(3), 81.0f, 83.0f)) {
        o = tks(26) + tks(32);
        dimD(26) = o;
    }
    if (type == 1) {
        o = 0.0f;
        if (channelCover(2) && no(12) == 2.0f) o -= dimG(11);
        if (channelCover(3) && no(12) == 2.0f) o -= dimG(12);
    }
    const float m = type == 1 && channelCover(2) && no(12) == 3.0f ? dimA(1) : dimA(13);
    if (type == 3 && typ(3) > 50.0f && typ(3) < 70.0f)
        dimA(15) = dimA(13) + dimA(5) + dimA(7);
    else if (type == 4 || (type == 2 && !present(23)))
        dimA(15) = dimA(13) + dimA(5);
    else
        dimA(15) = dimA(6) + dimA(5) + dimA(7) + gF + gR + o + m;

    // Room to pull the bundle out.
    if (type != 1) {
        const float k6 = B_RNDUP(6.0f * L, -1.0f, RUNSET(run::ThicknessIncrement));
        float r = dimA(6) + k6 + Lt;
        if (INPARR(in::RearHeadType) == 7.0f) r = 0.5f * dimH(1) + k6 + Lt;
        if (INPARR(in::RearHeadType) == 8.0f) r = k6 + Lt;
        cell(38, 19) = INPARR(in::BundleRemovalLengthGiven) > 0.0f ? INPARR(in::BundleRemovalLengthGiven) : B_RNDUP(r, 1.0f, 1.0f);
    }

    if (INPARR(in::BaffleType) != 8.0f) {
        float span = 0.0f, endFactor = 0.0f, effective = 0.0f;
        B_BAFSPC(span, endFactor, effective, tks(11));
        writeBaffleResults();
    }

    kettleLengthChecks(type);
}

void B_KETDIM(float& X21, float& c21, float Fs, float TF) {
    const Text<4> savedTag = RUNFLG.RTNTAG;
    RUNFLG.RTNTAG.set("KETF");
    const float L = lengthFactor();
    const float Lt = dimB(38);
    const float pF = cell(37, 12);
    const float pR = cell(37, 14);

    X21 = rounded(X21);
    c21 = rounded(c21);
    const bool weir = typ(46) != -1.0f;
    const float a = weir ? 4.0f * L : 0.0f;

    // Room above the bundle for the vapour nozzles; the last one decides.
    float c = 0.0f;
    for (int k = 61; k <= 70; ++k) {
        if (!present(k) || no(k) != 8.0f) continue;
        const float d = present(k + 10) ? 2.0f * dimC(k + 100) : 0.0f;
        c = std::max(12.0f * L, a + std::max({2.0f * dimC(k + 30), d, 2.0f * od(k)}));
    }
    const float g = std::max(6.0f * L, c);

    if (dimA(1) <= 0.0f) dimA(1) = 3.0f * RUNSET(run::TwoInchesOr50mm);

    float l = 0.0f;
    const float rearType = typ(3);
    if (typeIn(rearType, 71.0f, 80.0f)) {
        l = Lt - dimA(1) - dimA(126) - tks(11) - tks(15) - tks(13) + (dimI(38) - pF) / 2.0f;
        if (dimC(21) > 0.0f) l -= tks(21) + dimC(21);
    } else if (typeIn(rearType, 50.0f, 69.0f)) {
        l = rounded(Lt - pF - pR - tks(11) - tks(13) - tks(15) - dimA(126) - dimA(1) - tks(21) - dimC(21) + dimA(6));
    }
    const float m = l > 0.0f ? rounded(l) : 0.0f;

    if (weir) dimA(46) = Lt - 0.5f * RUNSET(run::EighthInchOr3mm) + 3.0f * RUNSET(run::TwoInchesOr50mm) + (rearType >= 70.0f ? 0.5f * od(1) : 0.0f);

    dimA(127) = dimD(127) > 0.0f ? dimD(127) : rounded(g + m);

    if (dimA(1) <= 0.0f) dimA(1) = X21 == c21 && X21 > 3.0f * L ? 3.0f * L + X21 : 3.0f * RUNSET(run::TwoInchesOr50mm);
    if (cell(26, 21) > 0.0f) dimA(1) = std::max(dimA(1), cell(26, 21));
    if (dimD(1) > 0.0f) dimA(1) = dimD(1);

    no(1) = 1.0f;
    no(126) = 1.0f;
    no(127) = dimA(127) + dimA(126) + X21 - c21 + dimA(1);
    dimA(12) = dimA(7) + no(127);
    dimA(13) = tks(11) + tks(15) - Fs - TF + dimA(12);

    const float base = tks(11) + dimA(1);
    auto position = [&](float n, bool nozzle, float& at) {
        float p;
        if (n == 3.0f)
            p = base + 0.5f * dimA(126);
        else if (nozzle && n > 3.0f && n < 4.0f)
            p = base + (n - 2.5f) * dimA(126);
        else if (n >= 4.0f && n < 8.0f)
            p = base + dimA(126) + (n - 3.5f) * m / 4.0f;
        else if (n == 8.0f)
            p = base + dimA(126) + m + g / 4.0f;
        else
            return;
        at = p > 0.0f ? rounded(p) : p;
    };
    for (int k = 61; k <= 70; ++k)
        if (present(k) && no(k) >= 3.0f && dimA(k) <= 0.0f) position(no(k), true, dimA(k));
    for (int k = 51; k <= 60; ++k)
        if (no(k) >= 3.0f && dimA(k) == 0.0f) position(no(k), false, dimA(k));

    RUNFLG.RTNTAG = savedTag;
}

}  // namespace pyrle
