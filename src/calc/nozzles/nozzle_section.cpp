// The nozzle section: for each of the ten nozzles its orientation and offset,
// depth, optional dome, projection, radial position, neck, the reinforcement of
// its opening, its flange, the joint of a rear axial nozzle, and the neck
// diameters of the main connections for the host.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "calc/nozzles/nozzle_section.h"
#include "calc/nozzles/nozzle_section_work.h"
#include "calc/nozzles/nozzles.h"
#include "data/input.h"
#include "data/master.h"
#include "data/neighbour_records.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/shell_records.h"
#include "data/whole.h"
#include "data/words.h"
#include "platform/host.h"
#include "services/engineering.h"
#include "services/result_store.h"
#include "services/results.h"

namespace pyrle {

using nozzlework::cell;
using nozzlework::item;

constinit NozzleCalls nozzleCalls{&B_CYLNDR, &B_HDCOVR, &B_ITRTHK, &B_NZRSET, &B_NZNECK,
                                  &B_NZREIN, &B_NOZFLG, &B_NZSTDD, &B_NZFCLS};

NozzleCalls defaultNozzleCalls() {
    return {&B_CYLNDR, &B_HDCOVR, &B_ITRTHK, &B_NZRSET, &B_NZNECK, &B_NZREIN, &B_NOZFLG, &B_NZSTDD, &B_NZFCLS};
}

namespace {

// Degrees per radian as the offsets have always been worked with.
constexpr double DegreesPerRadian = 57.2966;

struct SectionState {
    float sign = 1.0f;         // offset sign, carried from a channel nozzle to the ones after it
    bool tubeSlotTaken = false;  // a tube-side connection 2 has taken slot 2
    NozzleActuals actual{};
};
SectionState g_state;

float unitLength() { return RUNSET(run::LengthFactor) > 0.0f ? RUNSET(run::LengthFactor) : RunLengthFactor(); }
float roundUp(float x) { return B_RNDUP(x, 1.0f, RUNSET(run::ThicknessIncrement)); }
std::int64_t tubePasses() { return wholePart(MASTARR(comp::TubeSide, col::Passes)); }

bool onList(float a, std::initializer_list<float> values) {
    return std::find(values.begin(), values.end(), a) != values.end();
}

// The depth of a nozzle on a cylinder of diameter D at the offset angle b. The
// half-width c is set against D, not the radius, as the section has always done.
float cylinderDepth(float b, float D, float nozzleOd) {
    const double c = std::sin(b / DegreesPerRadian) * D + nozzleOd / 2.0;
    const double under = static_cast<double>(D) * D - (c / 2.0) * (c / 2.0);
    // An edge beyond the cylinder has no root: the whole diameter is the depth.
    return static_cast<float>(D - std::sqrt(std::max(0.0, under)));
}

// The offset angle b of an orientation a: its distance from the nearest axis.
float offsetAngleOf(float a) {
    if (a > 315.0f) return std::fabs(360.0f - a);
    if (a > 225.0f) return std::fabs(270.0f - a);
    if (a > 135.0f) return std::fabs(180.0f - a);
    if (a > 45.0f) return std::fabs(90.0f - a);
    return a;
}

void clearActuals() { g_state.actual = NozzleActuals{}; }

void writeActuals() {
    const NozzleActuals& a = g_state.actual;
    WriteResultRealArray("NozActualODSS", a.odSS.data(), 3);
    WriteResultRealArray("NozActualODTS", a.odTS.data(), 3);
    WriteResultRealArray("NozWallThkSS", a.wallSS.data(), 3);
    WriteResultRealArray("NozWallThkTS", a.wallTS.data(), 3);
    WriteResultRealArray("NozActualIDSS", a.idSS.data(), 3);
    WriteResultRealArray("NozActualIDTS", a.idTS.data(), 3);
}

class Nozzle {
public:
    explicit Nozzle(std::int64_t n) : N_(n) {}
    void run();

private:
    bool readHost();
    void orientation();
    float depth();
    void dome();
    float projection(float depth);
    void radialPosition(float P);
    bool neck();
    void reinforcement();
    void coneJunction();
    void rearAxialJoint();
    void diameters();

    float& M(std::int64_t column) { return cell(N_, column); }
    bool headEnd() { return M(ZNO) == 1.0f || M(ZNO) == 9.0f; }
    bool conicalDome() { return cell(N_ + 10, ZMAT) > 0.0f && cell(N_ + 10, ZTYP) == 6.0f; }

    const std::int64_t N_;
    std::int64_t H_ = 0;
    std::int64_t side_ = 0;
    std::int64_t sideRow_ = 124;
    bool headEnd26_ = false;
    float hostWord10_ = 0.0f;  // the vessel's word 10, kept for the dome cylinder
    NozzleRecord host_{};
    NozzleRecord neck_{};
    Array1<float, 100> third_{};
};

bool Nozzle::readHost() {
    std::int64_t status = 1;
    if (H_ >= 1 && H_ <= comp::MasterRows) DSKIO(1, 0, 0, H_, status);
    if (status != 0) return false;
    nozzlework::takeRecord(COMPRSLT.A, host_);
    return true;
}

// The channel-nozzle offset and the angle as given.
void Nozzle::orientation() {
    const float given = M(ZDIMB);
    const std::int64_t passes = tubePasses();
    if ((H_ == 2 || H_ == 3) && (M(ZNO) == 2.0f || M(ZNO) == 8.0f) && !(M(ZDIMC) > 2.0f) && passes >= 4 &&
        cell(44, ZTYP) == 1.0f) {
        g_state.sign = (onList(float(passes), {4, 8, 12, 16}) && M(ZDIMB) == 180.0f) ? -1.0f : 1.0f;
        if (onList(M(ZDIMB), {0, 90, 180, 270})) B_NZLANG(N_);
    }
    cell(N_ - 10, 21) = given;
}

// The offset and the depth of the nozzle's outer edge.
float Nozzle::depth() {
    const float s = g_state.sign;
    float& e = cell(N_ - 10, ZDIMH);
    if (headEnd()) {
        if (!(e > 0.0f) && M(ZDIMB) != 360.0f) e = 0.25f * host_(5) * s;
        if (onList(host_(15), {2, 3, 7}) && M(ZDIMB) != 360.0f) {
            float d = 0.0f;
            B_NZDPTH(host_(15), M(ZOD), e, host_(18), d, host_(5));
            return d;
        }
        return 0.0f;
    }
    const float a = M(ZDIMB);
    const float D = cell(H_, ZOD);
    if (!(a > 0.0f) || onList(a, {0, 45, 90, 135, 180, 225, 270, 315})) {
        if (!(e > 0.0f)) return 0.0f;
        return cylinderDepth(B_NZLANG(N_), D, M(ZOD));
    }
    const float b = offsetAngleOf(a);
    if (e > 0.0f) return cylinderDepth(b, D, M(ZOD));
    e = s * 0.5f * static_cast<float>(std::sin(b / DegreesPerRadian)) * D;
    if (e > 0.0f) e = roundUp(e) * s;
    if (D / 2.0f < e + M(ZOD) / 2.0f) {
        B_MSGPST(103, ErrorKind, 0, 0, 0, M(ZNO));
        e = 0.0f;
        return 0.0f;
    }
    return cylinderDepth(b, D, M(ZOD));
}

void Nozzle::dome() {
    const std::int64_t head = N_ + 10, cylinder = N_ + 90;
    if (cell(head, ZTYP) == 6.0f) cell(head, ZDIMC) = M(ZOD);
    nozzleCalls.cylndr(cylinder, side_, hostWord10_);
    nozzlework::takeRecord(COMPRSLT.B, neck_);
    const double r = host_(5) / 2.0;
    const double h = std::sqrt(std::max(0.0, 4.0 * r * r - double(neck_(5)) * neck_(5))) / 2.0;
    nozzleCalls.nzrset(cylinder, N_ + 100, H_, sideRow_, host_, neck_);
    if (M(ZNO) == 9.0f && M(ZDIMB) == 360.0f && EXCHTP() >= 3.0f && tubePasses() == 1 && cell(29, ZTYP) == 2.0f)
        side_ = 1;
    nozzleCalls.hdcovr(head, side_);
    nozzlework::takeRecord(COMPRSLT.B, host_);
    const float sink = static_cast<float>(r - h);
    cell(cylinder, ZDIME) = sink;
    if (!(cell(cylinder, ZDIMG) > 0.0f)) {
        cell(cylinder, ZDIMG) = roundUp(sink) + RUNSET(run::TwoInchesOr50mm);
        nozzleCalls.cylndr(cylinder, side_, hostWord10_);
        nozzlework::takeRecord(COMPRSLT.B, neck_);
    }
    if (cell(head, ZTYP) != 6.0f) return;

    // The cone junction of the dome head is stored without a check here; the
    // reinforcement step checks it with the neck.
    CURCMP() = static_cast<float>(N_ + 130);
    nozzlework::layJunction(neck_, host_);
    third_ = {};
    float t = 0.0f;
    nozzleCalls.itrthk(1.0f, t, static_cast<float>(N_ + 130));
    nozzlework::storeJunction(N_, third_, host_);
    neck_(3) = std::max(neck_(3), third_(29));
}

// The nozzle's projection from its seat, at least the run's minimum.
float Nozzle::projection(float depth) {
    const float u = unitLength();
    const float od = M(ZOD);
    const float b0 = od < 2.0f * u ? 2.0f * u : od < 4.0f * u ? 3.0f * u : 4.0f * u;
    const float F = cell(N_ + 20, 19);
    float& given = cell(N_ + 10, 14);
    float L = 0.0f, P = 0.0f;
    if (given > 0.0f) {
        L = given - F;
        given = std::max(given, b0);
        P = given;
    } else {
        L = std::max(RUNSET(run::NozzleProjection) * RUNSET(run::StandardLengthFactor) + depth + item(177), depth + b0 + item(177));
        if (F + L < 6.0f * u) L = 6.0f * u - F;
        P = F + L;
    }
    cell(N_ + 10, 24) = cell(N_ + 10, 25) > 0.0f ? cell(N_ + 10, 25) : std::max(6.0f * u, L);
    M(ZDIMG) = P;
    return P;
}

// The radial position of the nozzle's face.
void Nozzle::radialPosition(float P) {
    if (headEnd()) {
        M(ZDIMH) = roundUp(P + cell(N_ + 10, 9));
        return;
    }
    if (M(ZDIMH) > 0.0f) return;
    float half = cell(H_, ZOD) / 2.0f;
    if (H_ == comp::KettleShell && M(ZDIMB) == 180.0f) half = cell(1, ZOD) / 2.0f;
    M(ZDIMH) = roundUp(cell(N_ + 90, ZDIMG) + cell(N_ + 10, 9) + P + half);
}

// The neck and its reinforcement; false when the reinforcement is not run.
bool Nozzle::neck() {
    const bool axialOnCone = M(ZDIMB) == 360.0f && ((M(ZNO) == 1.0f && cell(5, ZTYP) == 6.0f) ||
                                                    (M(ZNO) == 9.0f && cell(6, ZTYP) == 6.0f));
    if (axialOnCone) {
        if (CURCOD() == 3.0f) {
            nozzleCalls.cylndr(N_, side_, host_(10));
            nozzlework::takeRecord(COMPRSLT.B, neck_);
        } else {
            std::int64_t status = 1;
            DSKIO(1, 0, 0, N_, status);
            nozzlework::takeRecord(COMPRSLT.A, neck_);
        }
        return false;
    }
    nozzleCalls.cylndr(N_, side_, host_(10));
    nozzlework::takeRecord(COMPRSLT.B, neck_);
    return !headEnd26_;
}

// The nozzle is the small end of a conical dome head: the junction decides
// the neck's thickness.
void Nozzle::coneJunction() {
    nozzlework::layJunction(neck_, host_);
    nozzlework::setJunctionCone(host_(3));
    third_ = {};
    float t = 0.0f;
    nozzleCalls.itrthk(0.0f, t, static_cast<float>(N_ + 130));
    // The junction's words are left in record 2 of the work record.
    for (std::int64_t i = 1; i <= 100; ++i) third_(i) = COMPRSLT.B(i, 2);
    nozzlework::storeJunction(N_, third_, host_);
    if (t > 0.0f) {
        neck_(4) = t;
        M(ZTKS) = t;
        nozzlework::storeNeck(N_, neck_);
    }
}

// At most one re-run of the neck when the reinforcement asks for it.
void Nozzle::reinforcement() {
    const std::int64_t pad = N_ + 30;
    const float u = unitLength();
    for (int round = 1; round <= 2; ++round) {
        CURCMP() = static_cast<float>(pad);
        if (conicalDome()) {
            coneJunction();
            return;
        }
        bool stop = false;
        const float type = host_(15);
        if (type == 4.0f || (type == 1.0f && RUNSET(run::DesignPass) == 1.0f)) {
            float limit = host_(5);
            if (type == 1.0f) {
                limit = host_(1);
                if ((M(ZNO) == 1.0f && cell(19, ZMAT) > 0.0f) || (M(ZNO) == 9.0f && cell(20, ZMAT) > 0.0f))
                    limit = cell(33, ZOD) - cell(33, ZDIMA);
                if (limit == 0.0f) limit = host_(5);
            }
            if (neck_(1) > limit / 2.0f) {
                B_MSGPST(298, WarningKind);
                stop = true;
            }
        }
        if (headEnd() && cell(H_, 22) == 2.0f) {
            B_MSGPST(544, NoteKind);
            stop = true;
            if (cell(pad, 16) > 0.0f && cell(pad, ZNO) == 0.0f) {
                cell(pad, ZNO) = cell(pad, 16);
            } else {
                const float tMin = std::min({0.75f * u, host_(10), neck_(10)});
                cell(pad, ZNO) = std::min(0.25f * u, 0.7f * tMin) / 0.7f;
            }
        }
        if (cell(N_ - 10, 16) > 0.0f && !(cell(N_ - 10, 17) > 0.0f)) cell(N_ - 10, 17) = 2.0f * cell(N_ - 10, ZDIMH);
        if (stop) return;
        nozzleCalls.nzrset(N_, pad, H_, sideRow_, host_, neck_);
        if (round == 2 || M(20) != 1.0f) return;
        nozzleCalls.cylndr(N_, side_, host_(10));
        nozzlework::takeRecord(COMPRSLT.B, neck_);
    }
}

// The packed joint or the bellows of a single-pass unit's rear axial nozzle.
void Nozzle::rearAxialJoint() {
    if (EXCHTP() == 5.0f || item(in::RearHeadType) == 8.0f || M(ZNO) != 9.0f || M(ZDIMB) != 360.0f || EXCHTP() < 3.0f ||
        tubePasses() != 1)
        return;
    const float u = unitLength();
    if (cell(29, ZTYP) == 1.0f) {
        float size = M(ZOD) / u;
        float psi = PressureInPsi(cell(124, 1));
        float od = M(ZOD);
        nozzleCalls.nzstdd(size, psi, od);
        const float material = CURCOD() == 3.0f ? 3021.0f : 1109.0f;
        if (!(cell(27, ZMAT) > 0.0f)) cell(27, ZMAT) = material;
        if (!(cell(29, ZMAT) > 0.0f)) cell(29, ZMAT) = material;
        M(ZDIMG) = 0.25f * cell(6, ZOD) + (UNITSY() == 1.0f ? 11.0f : 280.0f);
    } else if (cell(29, ZTYP) == 2.0f) {
        float shellOd = cell(1, ZOD) / (UNITSY() == 1.0f ? 1.0f : 25.4f);
        if (!(shellOd > 0.0f)) shellOd = cell(1, 13);
        float shellP = cell(124, 1), tubeP = cell(125, 1), od = M(ZOD), wall = M(ZTKS);
        nozzleCalls.nzfcls(shellOd, shellP, tubeP, od, wall);
    }
}

// The nozzle's inside and actual diameters.
void Nozzle::diameters() {
    M(18) = M(ZOD) - 2.0f * M(ZTKS);
    const std::int64_t k = wholePart(M(ZDIMC));
    if (k != 1 && k != 2) return;
    NozzleActuals& a = g_state.actual;
    if (side_ == 0) {
        a.odSS(k) = M(ZOD);
        a.wallSS(k) = M(ZTKS);
        a.idSS(k) = M(18);
    } else {
        std::int64_t slot = k;
        if (k == 2) {
            if (g_state.tubeSlotTaken) slot = 3;
            g_state.tubeSlotTaken = true;
        }
        a.odTS(slot) = M(ZOD);
        a.wallTS(slot) = M(ZTKS);
        a.idTS(slot) = M(18);
    }
    writeActuals();
}

void Nozzle::run() {
    if (!(M(ZMAT) > 0.0f)) return;
    CURCMP() = static_cast<float>(N_);
    H_ = wholePart(M(ZDIMF));
    if (H_ == comp::ExpansionJoint && !(cell(comp::ExpansionJoint, ZMAT) > 0.0f)) {
        H_ = 1;
        M(ZDIMF) = 1.0f;
    }
    if (!readHost()) {
        // Nothing to set the nozzle on: a host never calculated reads as zeros.
        hostProgress(1, " B_NOZZLS - nozzle " + std::to_string(N_) + " skipped: host " + std::to_string(H_) +
                            " not calculated");
        return;
    }
    orientation();
    const float d = depth();

    headEnd26_ = (M(ZNO) == 1.0f && cell(2, ZTYP) == 26.0f) || (M(ZNO) == 9.0f && cell(3, ZTYP) == 26.0f);
    side_ = (H_ == 2 || H_ == 3 || H_ == 5 || H_ == 6) ? 1 : 0;
    if (EXCHTP() == 5.0f) side_ = 0;
    sideRow_ = 124 + side_;
    readHost();
    if ((H_ == 5 || H_ == 6 || H_ == 7) && cell(H_, ZTYP) == 1.0f) host_(5) = cell(H_ - 3, ZOD);
    hostWord10_ = host_(10);

    if (cell(N_ + 10, ZMAT) > 0.0f) dome();
    const float P = projection(d);
    radialPosition(P);
    if (neck()) reinforcement();

    CURCMP() = 0.0f;
    if (cell(N_ + 20, ZMAT) > 0.0f) {
        Array1<float, 50> neckWords{};
        for (std::int64_t w = 1; w <= 50; ++w) neckWords(w) = neck_(w);
        nozzleCalls.nozflg(N_ + 20, sideRow_, neckWords);
    }
    if (headEnd26_) {
        M(ZMAT) = 0.0f;
        cell(N_ + 30, ZMAT) = 0.0f;
    }
    rearAxialJoint();
    diameters();
}

}  // namespace

float B_NZLANG(std::int64_t n) {
    const float u = unitLength();
    const float h = std::max(cell(n, ZOD), cell(n + 10, ZOD)) / 2.0f;
    const float a0 = h + 0.75f * u;
    const float given = cell(n - 10, ZDIMH);
    const float a = given > 0.0f ? std::max(given, a0) : a0;
    const std::int64_t host = wholePart(cell(n, ZDIMF));
    const float R = host >= 1 && host <= comp::MasterRows ? cell(host, ZOD) / 2.0f : 0.0f;
    // An offset at or beyond the host's radius turns the nozzle by a right angle.
    float c = R > 0.0f ? static_cast<float>(std::asin(std::min(1.0, double(a) / R)) * DegreesPerRadian) : 0.0f;

    float& angle = cell(n, ZDIMB);
    const float direction = cell(n - 10, 20);
    if (direction == 0.0f) {
        if (angle == 90.0f || angle == 180.0f) angle -= c;
        if (tubePasses() % 4 != 0) c = -c;
        if (angle == 0.0f || angle == 270.0f) angle += c;
    } else if (direction > 0.0f) {
        angle += c;
    } else {
        angle -= c;
    }
    if (angle < 0.0f) angle += 360.0f;
    return std::fabs(c);
}

void B_NZDPTH(float headType, float nozzleOd, float offset, float& crownRadius, float& depth, float headDiameter) {
    const double d = 2.0 * (offset + nozzleOd / 2.0);
    if (headType == 2.0f && !(crownRadius > 0.0f)) crownRadius = 0.9f * headDiameter;
    if (headType == 7.0f) crownRadius = 0.5f * headDiameter;
    const double R = crownRadius;
    // An edge beyond the crown sphere has no root: the depth is the whole radius.
    const double under = std::max(0.0, 4.0 * R * R - d * d);
    depth = roundUp(static_cast<float>(R - std::sqrt(under) / 2.0));
}

void B_NOZZLS() {
    hostProgress(1, " B_NOZZLS - Nozzles");
    g_state.sign = 1.0f;
    g_state.tubeSlotTaken = false;
    // The arrays hold the nozzles of this pass only.
    clearActuals();
    for (std::int64_t n = comp::FirstNozzle; n <= comp::FirstNozzle + 9; ++n) Nozzle(n).run();
    for (std::int64_t pad = 91; pad <= 100; ++pad)
        if (!(cell(pad, ZTKS) > 0.0f) && !(cell(pad, ZOD) > 0.0f)) cell(pad, ZMAT) = 0.0f;
}

void ResetNozzleSectionRun() {
    g_state = SectionState{};
    nozzlework::resetLargeOpening();
}

const NozzleActuals& NozzleActualArrays() { return g_state.actual; }

}  // namespace pyrle
