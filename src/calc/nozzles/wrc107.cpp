// The WRC Bulletin 107 stress summation of one nozzle: geometry, the shell
// routine's coefficients turned into stresses at the eight points, the
// intensities, the three calculation modes and the stored result record.
#include "calc/nozzles/wrc107.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "data/input.h"
#include "data/master.h"
#include "data/neighbour_records.h"
#include "data/nozzle_load_records.h"
#include "data/property_records.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/voctxt.h"
#include "data/whole.h"
#include "data/words.h"
#include "output/line_composer.h"
#include "platform/files.h"
#include "platform/host.h"
#include "services/files_service.h"
#include "services/property.h"
#include "services/result_store.h"
#include "services/results.h"
#include "services/utilities.h"

namespace pyrle {

namespace {

float propertyAllowable(float material, float temperature) {
    float t = temperature;
    PROP(5, material, t, 0.0f, 0.0f);
    const float s = PROPRES(1);
    if (material > 1000.0f) {
        float t3 = temperature;
        PROP(3, material, t3, 0.0f, 0.0f);
    }
    return s;
}

}  // namespace

WrcShellCalls defaultWrcShellCalls() { return {B_WRCCYL, B_WRCSPH, B_WRCSRA, propertyAllowable}; }
WrcShellCalls wrcShellCalls = defaultWrcShellCalls();

bool wrcOpenReportFile() {
    if (files::isOpen(WrcReportUnit)) return true;
    if (WRCRPF.failed != 0) return false;
    std::int64_t status = 0;
    B_FILOPN(1, WrcReportUnit, "FORT51  ", "TMP", 3, 80, 100, "DUDFUWZZ", status);
    if (status != 0) WRCRPF.failed = 1;  // the open service has told the host
    return status == 0;
}

void wrcWriteReportLine(const char (&line)[80]) {
    RUNSET(run::LocalStressPageCounter) += 1.0f;
    if (files::writeDirect(WrcReportUnit, wholePart(RUNSET(run::LocalStressPageCounter)), line) || WRCRPF.failed != 0) return;
    WRCRPF.failed = 1;
    hostMessage("PYRLE - Cannot write the local-stress file " + ScratchFileName(WrcReportUnit));
}

namespace {

// Set B records 1 to 5 as one run of 500 words.
float& word(std::int64_t g) { return COMPRSLT.B((g - 1) % 100 + 1, (g - 1) / 100 + 1); }
constexpr std::int64_t rec(std::int64_t record, std::int64_t w) { return 100 * (record - 1) + w; }
void setInteger(std::int64_t g, std::int64_t value) {
    static_assert(sizeof value == 2 * sizeof(float));
    (void)word(g + 1);
    std::memcpy(&word(g), &value, sizeof value);
}

constexpr std::int64_t RowFirst(int row) { return 9 + 10 * (row - 1); }  // global word of point Au
constexpr const char* PointNames = "AuAlBuBlCuClDuDl";

// Signs of m1 (A, B points) and of m2* or m1 (C, D points) by row.
struct SignRow {
    std::array<int, 8> sign;
    bool secondAtCD;  // C and D take m2* (P rows)
};
constexpr std::array<SignRow, 15> SignTable{{
    {{-1, -1, -1, -1, -1, -1, -1, -1}, true},
    {{-1, 1, -1, 1, -1, 1, -1, 1}, true},
    {{-1, -1, -1, -1, -1, -1, -1, -1}, true},
    {{-1, 1, -1, 1, -1, 1, -1, 1}, true},
    {{0, 0, 0, 0, -1, -1, 1, 1}, false},
    {{0, 0, 0, 0, -1, 1, 1, -1}, false},
    {{0, 0, 0, 0, -1, -1, 1, 1}, false},
    {{0, 0, 0, 0, -1, 1, 1, -1}, false},
    {{-1, -1, 1, 1, 0, 0, 0, 0}, false},
    {{-1, 1, 1, -1, 0, 0, 0, 0}, false},
    {{-1, -1, 1, 1, 0, 0, 0, 0}, false},
    {{-1, 1, 1, -1, 0, 0, 0, 0}, false},
    {{1, 1, 1, 1, 1, 1, 1, 1}, false},
    {{1, 1, -1, -1, 0, 0, 0, 0}, false},
    {{0, 0, 0, 0, -1, -1, 1, 1}, false},
}};

struct Line {
    char c[80];
    Line() { std::memset(c, ' ', sizeof c); }
};

class Run {
public:
    explicit Run(Wrc107Call& a) : a_(a) {}
    void go();

private:
    enum class End { Pass, Call };

    bool cylinder() const { return a_.shellKind != 2.0f; }
    int kind() const { return static_cast<int>(wholePart(a_.attachmentKind)); }
    void setUp();
    End pass(int number);
    bool geometry();
    bool callShell();
    void summation(float p);
    void headerLine();
    void pointLine(int point);
    void endPass(int number);

    Wrc107Call& a_;
    float t_ = 0, c_ = 0, T_ = 0, tc_ = 0, Rm_ = 0, r0_ = 0, beta_ = 0, E_ = 1, kn_ = 0, kb_ = 0, fillet_ = 0;
    float A_ = 0;
    float gammaS_ = 0, rho_ = 0, u_ = 0, tN_ = 0, rm_ = 0;
    std::array<float, 12> betas_{};
    WrcSlots curve_{};
    std::array<float, 6> loads_{};  // P, Vc, VL, Mc, ML, Mt
    std::array<float, 8> S_{};
    int governing_ = -1;  // 0..7, -1 none
    float largest_ = 0;
    int mode_ = 1;
};

// ----- set-up ---------------------------------------------------------------

void Run::setUp() {
    t_ = a_.hostWall;
    c_ = a_.corrosion;
    loads_ = a_.loads;

    // Both host diameters; the one not given follows from the other.
    word(rec(4, 20)) = a_.hostId;
    word(rec(4, 21)) = a_.hostOd;
    if (!(a_.hostOd > 0.0f)) word(rec(4, 21)) = a_.hostId + 2.0f * t_;
    if (!(a_.hostId > 0.0f)) {
        word(rec(4, 21)) = a_.hostOd;
        word(rec(4, 20)) = a_.hostOd - 2.0f * t_;
    }

    const float saved = CURCMP();
    CURCMP() = a_.currentComponent;
    const float s = wrcShellCalls.allowable(a_.hostMaterial, a_.temperature);
    CURCMP() = saved;
    const float factor = INPARR(in::WrcAllowableFactor) > 0.0f ? INPARR(in::WrcAllowableFactor) : 1.5f;
    A_ = a_.allowable > 0.0f ? a_.allowable : s * factor;
    word(rec(4, 22)) = factor;
    word(rec(4, 23)) = s;

    const bool cyl = cylinder();
    setInteger(rec(3, 96), cyl ? 303 : 341);
    setInteger(rec(4, 8), cyl ? 304 : 342);
    setInteger(rec(4, 4), cyl ? 249 : 370);
    setInteger(rec(4, 18), cyl ? 250 : 371);
    const float first = cyl ? 1.0f : 7.0f;
    for (int k = 0; k < 3; ++k) {
        word(rec(3, 98 + k)) = first + static_cast<float>(k);
        word(rec(4, 1 + k)) = first + 3.0f + static_cast<float>(k);
    }

    E_ = a_.efficiency > 0.0f ? a_.efficiency : 1.0f;
    kn_ = a_.kn > 0.0f ? a_.kn : 1.51f;
    kb_ = a_.kb > 0.0f ? a_.kb : 1.24f;
    if (!(kn_ > 1.0f)) kn_ = 1.0001f;
    if (!(kb_ > 1.0f)) kb_ = 1.0001f;
    if (kn_ == 1.0001f || kb_ == 1.0001f) {
        fillet_ = 0.0f;
    } else {
        fillet_ = static_cast<float>(std::max(2.0 / (5.6 * std::pow(kn_ - 1.0, 1.538462)),
                                              2.0 / (10.74 * std::pow(kb_ - 1.0, 1.176471))));
    }

    word(rec(3, 43)) = loads_[0];
    word(rec(3, 49)) = loads_[3];
    word(rec(3, 50)) = t_;
    word(rec(3, 53)) = loads_[4];
    word(rec(3, 54)) = c_;
    word(rec(3, 55)) = a_.attachmentKind;
    word(rec(3, 56)) = loads_[5];
    word(rec(3, 62)) = loads_[1];
    word(rec(3, 63)) = a_.nozzleWall;
    word(rec(3, 66)) = loads_[2];
    word(rec(3, 67)) = a_.padOd;
    word(rec(3, 68)) = a_.padThickness;
    word(rec(3, 69)) = a_.c1;
    word(rec(3, 70)) = a_.c2;
    word(rec(3, 75)) = a_.temperature;
    word(rec(3, 76)) = a_.shellKind;
    word(rec(3, 77)) = A_;
    word(rec(3, 78)) = E_;
    word(rec(3, 81)) = kn_;
    word(rec(3, 82)) = kb_;
    word(rec(3, 83)) = a_.hostMaterial;
}

// ----- geometry and the shell routine ---------------------------------------

float meanRadius(const Wrc107Call& a) {
    float rm = 0.0f;
    if (a.hostOd != 0.0f) rm = (a.hostOd - a.hostWall + a.corrosion) / 2.0f;
    if (a.hostId != 0.0f) rm = (a.hostId + a.hostWall + a.corrosion) / 2.0f;
    return rm;
}

// The mean radius of the corroded spherical wall of cover k (5 to 7) from its
// head block. The head calculation leaves a hemisphere's outside radius in the
// crown word and the corroded inside crown radius of a dished end (0.9 Di for
// the 2:1 ellipsoid); a cover with no sphere in it (flat, conical) has no
// crown and gets 0, which ends the nozzle at status 1.
float coverMeanRadius(std::int64_t k) {
    const GeoBlock& head = CMPGEO.head(k - 4);
    const float type = MASTARR(k, ZTYP);
    const float crown = head.crownRadius;
    const float wall = head.thickness - head.corrosion;
    if (!(crown > 0.0f) || !(wall > 0.0f) || !std::isfinite(crown)) return 0.0f;
    float rm = 0.0f;
    if (type == 7.0f) rm = crown - wall / 2.0f;
    else if (type == 2.0f || type == 3.0f || type == 5.0f) rm = crown + wall / 2.0f;
    return std::isfinite(rm) && rm > 0.0f ? rm : 0.0f;
}

// False when a value the stresses divide by is not above its bound.
bool Run::geometry() {
    Rm_ = meanRadius(a_);
    T_ = t_ + a_.padThickness - c_;
    tc_ = t_ - c_;
    r0_ = a_.nozzleId != 0.0f ? (a_.nozzleId + 2.0f * a_.nozzleWall) / 2.0f : a_.nozzleOd / 2.0f;
    for (int k = 0; k < 8; ++k) word(rec(4, 10 + k)) = 0.0f;
    const int k = kind();
    const bool square = k == 3 || k == 4;
    const float c1 = a_.c1, c2 = a_.c2;
    bool sound = T_ > 0.0f && tc_ > 0.0f && E_ > 0.0f && A_ > 0.0f && k >= 1 && k <= 4;

    if (cylinder()) {
        sound = sound && Rm_ > 0.0f && (square ? c1 > 0.0f && c2 > 0.0f : r0_ > 0.0f);
        if (!sound) return false;
        word(rec(3, 74)) = Rm_;
        word(rec(1, 6)) = r0_;
        const float gamma = Rm_ / T_;
        beta_ = 0.875f * r0_ / Rm_;
        float b1 = 0.0f, b2 = 0.0f;
        if (square) {
            b1 = c1 / Rm_;
            b2 = c2 / Rm_;
            word(rec(3, 79)) = b1;
            word(rec(3, 80)) = b2;
            beta_ = c1 == c2 ? b1 : (b1 + b2) / 2.0f;
        }
        if (!(beta_ > 0.0f)) return false;
        betas_.fill(beta_);
        if (square && c1 != c2) {
            const double r = static_cast<double>(b1) / b2;
            const double s = std::sqrt(static_cast<double>(b1) * b2);
            const bool up = r >= 1.0;
            const auto set = [&](int i, double v) { betas_[static_cast<std::size_t>(i - 1)] = static_cast<float>(v); };
            set(1, up ? (1.0 - 0.09 * (r - 1.0) / 3.0) * s : (1.0 + 1.92 * (1.0 - r) / 3.0) * s);
            set(2, up ? (1.0 + 0.76 * (r - 1.0) / 3.0) * s : (1.0 - 0.48 * (1.0 - r) / 3.0) * s);
            set(7, up ? (1.0 + 0.68 * (r - 1.0) / 3.0) * s : (1.0 + 0.8 * (1.0 - r) / 3.0) * s);
            set(8, up ? (1.0 + 0.2 * (r - 1.0) / 3.0) * s : (1.0 - (r - 1.0) / 3.0) * s);
            const double mc = std::pow(static_cast<double>(b1) * b1 * b2, 0.3333);
            const double ml = std::pow(static_cast<double>(b1) * b2 * b2, 0.3333);
            for (int i : {3, 4, 9, 10}) set(i, mc);
            for (int i : {5, 6, 11, 12}) set(i, ml);
        }
        for (float b : betas_) {
            if (!(b > 0.0f)) return false;
        }
        word(rec(1, 1)) = T_;
        word(rec(1, 2)) = gamma;
        word(rec(1, 3)) = beta_;
        word(rec(1, 8)) = T_ * fillet_;
        return true;
    }

    // Sphere: on a cover end, the cover's own mean radius.
    const std::int64_t n = wholePart(a_.component);
    const float location = n >= 1 && n <= 200 ? MASTARR(n, ZNO) : 0.0f;
    int cover = 0;
    if (location == 1.0f && MASTARR(comp::FrontHeadCover, ZMAT) > 0.0f) cover = 1;
    if (location == 9.0f) {
        if (MASTARR(comp::RearHeadCover, ZMAT) > 0.0f) cover = 2;
        if (MASTARR(comp::ShellCover, ZMAT) > 0.0f) cover = 3;
    }
    if (cover > 0) Rm_ = coverMeanRadius(cover + 4);
    const bool hollow = k == 2 || k == 4;
    sound = sound && Rm_ > 0.0f && (square ? c1 > 0.0f : r0_ > 0.0f);
    if (!sound) return false;
    word(rec(3, 74)) = Rm_;
    word(rec(1, 6)) = r0_;
    tN_ = 0.0f;
    rm_ = 0.0f;
    if (a_.nozzleWall > 0.0f) {
        tN_ = a_.nozzleWall - c_;
        rm_ = k == 4 ? c1 - tN_ / 2.0f : r0_ - tN_ / 2.0f;
    }
    const float root = std::sqrt(Rm_ * T_);
    u_ = square ? c1 / (0.875f * root) : r0_ / root;
    const float f = k == 4 ? 0.875f : 1.0f;
    if (square && c1 != c2) B_MSGPST(541, WarningKind, 0, 0, 0, 0.0f, 0.0f);
    if (tN_ > 0.0f) {
        gammaS_ = rm_ / (f * tN_);
        rho_ = T_ / tN_;
    }
    if (hollow && !(tN_ > 0.0f && rm_ > 0.0f)) return false;
    word(rec(1, 1)) = T_;
    word(rec(1, 2)) = gammaS_;
    word(rec(1, 3)) = rho_;
    word(rec(1, 4)) = u_;
    word(rec(1, 5)) = tN_;
    word(rec(1, 7)) = rm_;
    word(rec(1, 8)) = T_ * fillet_;
    return true;
}

// False when the shell routine's curves gave no usable value.
bool Run::callShell() {
    a_.status = 0;
    curve_.fill(0.0f);
    if (cylinder()) {
        float kindArg = a_.attachmentKind, gamma = Rm_ / T_, beta = beta_, c1 = a_.c1, c2 = a_.c2;
        wrcShellCalls.cylinder(kindArg, gamma, beta, a_.status, betas_, c1, c2, a_.given, curve_);
        for (int i = 0; i < 12; ++i) word(rec(3, 84 + i)) = betas_[static_cast<std::size_t>(i)];
    } else if (kind() == 1 || kind() == 3) {
        float u = u_;
        wrcShellCalls.rigid(u, a_.status, a_.given, curve_);
    } else {
        float g = gammaS_, u = u_, r = rho_;
        wrcShellCalls.sphere(g, u, r, a_.status, a_.given, curve_);
    }
    if (a_.status == 1) return false;
    constexpr std::array<int, 18> order{1, 2, 10, 11, 3, 4, 5, 6, 12, 13, 14, 15, 7, 8, 16, 17, 9, 18};
    const int count = cylinder() ? 18 : 12;
    for (int i = 0; i < count; ++i) word(rec(3, 25 + i)) = curve_[static_cast<std::size_t>(order[static_cast<std::size_t>(i)] - 1)];
    return true;
}

// ----- summation of the stresses ---------------------------------------------

void Run::summation(float p) {
    const double P = loads_[0], Vc = loads_[1], VL = loads_[2], Mc = loads_[3], ML = loads_[4], Mt = loads_[5];
    const double T = T_, Rm = Rm_, kn = kn_, kb = kb_;
    const auto C = [&](int k) { return static_cast<double>(curve_[static_cast<std::size_t>(k - 1)]); };
    const auto B = [&](int k) { return static_cast<double>(betas_[static_cast<std::size_t>(k - 1)]); };
    std::array<double, 15> m1{}, m2{};
    const bool cyl = cylinder();
    if (cyl) {
        m1[0] = C(nzcurve::PMembraneCircumferential) * kn * P / (Rm * T);
        m2[0] = C(nzcurve::PMembraneCircumferentialAtCD) * kn * P / (Rm * T);
        m1[1] = 6 * C(nzcurve::PBendingCircumferential) * kb * P / (T * T);
        m2[1] = 6 * C(nzcurve::PBendingCircumferentialAtCD) * kb * P / (T * T);
        m1[2] = C(nzcurve::PMembraneLongitudinal) * kn * P / (Rm * T);
        m2[2] = C(nzcurve::PMembraneLongitudinalAtCD) * kn * P / (Rm * T);
        m1[3] = 6 * C(nzcurve::PBendingLongitudinal) * kb * P / (T * T);
        m2[3] = 6 * C(nzcurve::PBendingLongitudinalAtCD) * kb * P / (T * T);
        m1[4] = C(nzcurve::McMembraneCircumferential) * kn * Mc / (B(3) * Rm * Rm * T);
        m1[5] = 6 * C(nzcurve::McBendingCircumferential) * kb * Mc / (B(4) * Rm * T * T);
        m1[6] = C(nzcurve::McMembraneLongitudinal) * kn * Mc / (B(9) * Rm * Rm * T);
        m1[7] = 6 * C(nzcurve::McBendingLongitudinal) * kb * Mc / (B(10) * Rm * T * T);
        m1[8] = C(nzcurve::MlMembraneCircumferential) * kn * ML / (B(5) * Rm * Rm * T);
        m1[9] = 6 * C(nzcurve::MlBendingCircumferential) * kb * ML / (B(6) * Rm * T * T);
        m2[9] = 6 * C(nzcurve::MlBendingCircumferentialSecond) * kb * ML / (B(6) * Rm * T * T);
        m1[10] = C(nzcurve::MlMembraneLongitudinal) * kn * ML / (B(11) * Rm * Rm * T);
        m1[11] = 6 * C(nzcurve::MlBendingLongitudinal) * kb * ML / (B(12) * Rm * T * T);
        m2[11] = 6 * C(nzcurve::MlBendingLongitudinalSecond) * kb * ML / (B(12) * Rm * T * T);
    } else {
        const double Q = T * T * std::sqrt(Rm * T);
        m1[0] = C(nzcurve::PMembraneCircumferential) * kn * P / (T * T);
        m1[1] = 6 * C(nzcurve::PBendingCircumferential) * kb * P / (T * T);
        m1[2] = C(nzcurve::PMembraneLongitudinal) * kn * P / (T * T);
        m1[3] = 6 * C(nzcurve::PBendingLongitudinal) * kb * P / (T * T);
        m1[4] = C(nzcurve::McMembraneCircumferential) * kn * Mc / Q;
        m1[5] = 6 * C(nzcurve::McBendingCircumferential) * kb * Mc / Q;
        m1[6] = C(nzcurve::McMembraneLongitudinal) * kn * Mc / Q;
        m1[7] = 6 * C(nzcurve::McBendingLongitudinal) * kb * Mc / Q;
        m1[8] = C(nzcurve::MlMembraneCircumferential) * kn * ML / Q;
        m1[9] = 6 * C(nzcurve::MlBendingCircumferential) * kb * ML / Q;
        m1[10] = C(nzcurve::MlMembraneLongitudinal) * kn * ML / Q;
        m1[11] = 6 * C(nzcurve::MlBendingLongitudinal) * kb * ML / Q;
    }
    const int k = kind();
    const double r0 = r0_;
    if (k == 1 || k == 2) {
        m1[12] = Mt / (6.28318 * r0 * r0 * T);
        m1[13] = Vc / (3.14159 * r0 * T);
        m1[14] = VL / (3.14159 * r0 * T);
    } else {
        const double c1 = a_.c1, c2 = a_.c2;
        m1[12] = 0.0;
        m1[13] = Vc / (4.0 * c1 * T);
        m1[14] = VL / (4.0 * (cyl ? c2 : c1) * T);
    }

    // Pressure stresses from the shell alone.
    double ro = 0.0;
    if (a_.hostOd != 0.0f) ro = a_.hostOd / 2.0;
    if (a_.hostId != 0.0f) ro = t_ + a_.hostId / 2.0;
    const double tc = tc_, E = E_;
    const bool code2 = CURCOD() == 2.0f;
    double pPhi = 0.0, pX = 0.0;
    if (cyl) {
        pPhi = code2 ? p * (ro - 0.5 * tc) / (E * tc) : p * (ro - 0.4 * tc) / (E * tc);
        pX = code2 ? pPhi / 2.0 : p * (ro - 1.4 * tc) / (2.0 * E * tc);
    } else {
        pPhi = pX = code2 ? p * (ro - 0.5 * tc) / (2.0 * E * tc) : p * (ro - 0.8 * tc) / (2.0 * E * tc);
    }
    word(rec(2, 59)) = static_cast<float>(pPhi);
    word(rec(2, 60)) = static_cast<float>(pX);

    std::array<std::array<double, 8>, 15> v{};
    for (int row = 0; row < 15; ++row) {
        const SignRow& s = SignTable[static_cast<std::size_t>(row)];
        const double second = cyl ? m2[static_cast<std::size_t>(row)] : m1[static_cast<std::size_t>(row)];
        for (int pt = 0; pt < 8; ++pt) {
            const double m = s.secondAtCD && pt >= 4 ? second : m1[static_cast<std::size_t>(row)];
            v[static_cast<std::size_t>(row)][static_cast<std::size_t>(pt)] = s.sign[static_cast<std::size_t>(pt)] * m;
            word(RowFirst(row + 1) + pt) = static_cast<float>(v[static_cast<std::size_t>(row)][static_cast<std::size_t>(pt)]);
        }
        word(RowFirst(row + 1) + 8) = static_cast<float>(m1[static_cast<std::size_t>(row)]);
        const bool hasSecond = cyl && (row <= 3 || row == 9 || row == 11);
        if (hasSecond) word(RowFirst(row + 1) + 9) = static_cast<float>(m2[static_cast<std::size_t>(row)]);
    }

    governing_ = -1;
    largest_ = 0.0f;
    for (int pt = 0; pt < 8; ++pt) {
        const auto at = [&](int row) { return v[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(pt)]; };
        const double memPhi = at(1) + at(5) + at(9), bendPhi = at(2) + at(6) + at(10);
        const double sPhi = memPhi + bendPhi + pPhi;
        const double memX = at(3) + at(7) + at(11), bendX = at(4) + at(8) + at(12);
        const double sX = memX + bendX + pX;
        const double tau = at(13) + at(14) + at(15);
        const double R = std::sqrt((sX - sPhi) * (sX - sPhi) + 4.0 * tau * tau);
        const double s1 = (sX + sPhi + R) / 2.0, s2 = (sX + sPhi - R) / 2.0;
        const double S = std::max({std::fabs(s1), std::fabs(s2), R});
        word(rec(2, 61 + pt)) = static_cast<float>(memPhi);
        word(rec(2, 69 + pt)) = static_cast<float>(bendPhi);
        word(rec(2, 77 + pt)) = static_cast<float>(sPhi);
        word(rec(2, 85 + pt)) = static_cast<float>(memX);
        word(rec(2, 93 + pt)) = static_cast<float>(bendX);
        word(rec(3, 1 + pt)) = static_cast<float>(sX);
        word(rec(3, 9 + pt)) = static_cast<float>(tau);
        word(rec(3, 17 + pt)) = static_cast<float>(S);
        S_[static_cast<std::size_t>(pt)] = static_cast<float>(S);
        if (S_[static_cast<std::size_t>(pt)] > largest_) {
            largest_ = S_[static_cast<std::size_t>(pt)];
            governing_ = pt;
        }
    }
}

// ----- file 51 ----------------------------------------------------------------

void Run::headerLine() {
    if (!wrcOpenReportFile()) return;
    Line l;
    OUTL03(0, "5", l.c, "C05L00", VOCTXT.BVOD.text(1, 16));
    wrcWriteReportLine(l.c);
}

void Run::pointLine(int point) {
    if (!files::isOpen(WrcReportUnit)) return;
    Line l;
    const std::string name(PointNames + 2 * point, 2);
    OUTL10(0, "5", l.c, "C10L02", name, "B01", OutItem("E00L0200", S_[static_cast<std::size_t>(point)]), "B01",
           "C25L00", VOCTXT.BVOS.text(4, 44), "B01", OutItem("E00L0200", A_));
    wrcWriteReportLine(l.c);
}

// ----- passes -----------------------------------------------------------------

bool finite(const std::array<float, 8>& s) {
    for (float v : s) {
        if (!std::isfinite(v)) return false;
    }
    return true;
}

Run::End Run::pass(int number) {
    const float p = number == 1 ? a_.pressure : a_.vacuumPressure;
    setInteger(rec(3, 71), number);
    word(rec(3, 73)) = p;
    int restarts = 0, padSteps = 0;
    largest_ = 0.0f;
    mode_ = static_cast<int>(wholePart(a_.mode));
    if (mode_ > 3) mode_ = 1;  // no ending is defined for them: they check

    for (;;) {
        if (!geometry() || !callShell()) {
            a_.status = 1;
            return End::Call;
        }
        summation(p);
        if (!finite(S_)) {
            a_.status = 1;
            return End::Call;
        }
        const float Sg = governing_ >= 0 ? S_[static_cast<std::size_t>(governing_)] : 0.0f;
        if (governing_ >= 0 && Sg > A_) {
            word(rec(4, 10 + governing_)) = 1.0f;
            if (mode_ <= 1) {
                B_MSGPST(186, WarningKind, 0, 0, 0, Sg, A_);
                headerLine();
                pointLine(governing_);
            }
        }
        if (mode_ <= 1) return End::Pass;

        if (mode_ == 2) {
            if (!(Sg > A_)) return End::Pass;
            if (padSteps >= WrcPadStepLimit) {
                hostProgress(1, " B_WRC107 pad steps stopped after " + std::to_string(WrcPadStepLimit) + ", nozzle " +
                                    std::to_string(wholePart(a_.component)));
                B_MSGPST(186, WarningKind, 0, 0, 0, Sg, A_);
                return End::Pass;
            }
            ++padSteps;
            a_.given.fill(0.0f);
            a_.padThickness += RUNSET(run::ThicknessIncrement);
            word(rec(3, 68)) = a_.padThickness;
            continue;
        }

        // Mode 3: the largest loads that pass.
        bool restart = false;
        for (int scalings = 0;; ++scalings) {
            const float S = governing_ >= 0 ? S_[static_cast<std::size_t>(governing_)] : 0.0f;
            bool loaded = false;
            for (float l : loads_) loaded = loaded || std::fabs(l) > 0.1f;
            if (!loaded) {
                bool first = true;
                for (int pt = 0; pt < 8; ++pt) {
                    if (!(S_[static_cast<std::size_t>(pt)] > A_)) continue;
                    word(rec(4, 10 + pt)) = 1.0f;
                    if (first) {
                        B_MSGPST(186, WarningKind, 0, 0, 0, S_[static_cast<std::size_t>(pt)], A_);
                        headerLine();
                        first = false;
                    }
                    pointLine(pt);
                }
                return End::Pass;
            }
            if (S > 0.97f * A_ && S <= A_) {
                restart = true;
                break;
            }
            for (int pt = 0; pt < 8; ++pt) word(rec(4, 10 + pt)) = S_[static_cast<std::size_t>(pt)] > A_ ? 1.0f : 0.0f;
            if (restarts > 3) {
                restart = true;
                break;
            }
            const float f = S / (0.9999f * A_);
            if (f == 0.0f) {
                B_MSGPST(347, ErrorKind, 0, 0, 0, 0.0f, 0.0f);
                return End::Pass;
            }
            if (scalings >= WrcScalingLimit) {
                hostProgress(1, " B_WRC107 load scaling stopped after " + std::to_string(WrcScalingLimit) + " steps, nozzle " +
                                    std::to_string(wholePart(a_.component)));
                return End::Pass;
            }
            for (float& l : loads_) l /= f;
            word(rec(3, 43)) = loads_[0];
            word(rec(3, 49)) = loads_[3];
            word(rec(3, 53)) = loads_[4];
            word(rec(3, 56)) = loads_[5];
            word(rec(3, 62)) = loads_[1];
            word(rec(3, 66)) = loads_[2];
            largest_ = 0.0f;
            summation(p);
            if (!finite(S_)) {
                a_.status = 1;
                return End::Call;
            }
        }
        if (restart && restarts <= 3) {
            ++restarts;
            continue;
        }
        return End::Pass;
    }
}

void Run::endPass(int number) {
    if (wholePart(a_.finishing) != 2) {
        const bool id = a_.hostId > 0.0f;
        setInteger(rec(3, 44), id ? 314 : 315);
        word(rec(3, 46)) = id ? a_.hostId : a_.hostOd;
        const bool nid = a_.nozzleId > 0.0f;
        setInteger(rec(3, 57), nid ? 318 : 319);
        word(rec(3, 59)) = nid ? a_.nozzleId : a_.nozzleOd;
        const bool cyl = cylinder();
        setInteger(rec(3, 47), cyl ? 308 : 345);
        setInteger(rec(3, 51), cyl ? 309 : 346);
        setInteger(rec(3, 60), cyl ? 311 : 347);
        setInteger(rec(3, 64), cyl ? 312 : 348);
        if (number == 1) MOVER(2000, &COMPRSLT.B(1, 1), 1, &COMPRSLT.A(1, 1), 1);
    }
    if (number == 1 && !(RUNSET(run::LoadMethodOption) > 0.0f)) {
        const std::int64_t nozzle = wholePart(a_.component) - 60;
        if (nozzle >= 1 && nozzle <= 10) {
            std::int64_t status = 0;
            DSKIO(2, 1, 5, wrcResultComponent(nozzle), status);
        }
    }
}

void Run::go() {
    setUp();
    for (int number = 1; number <= 2; ++number) {
        if (number == 2 && a_.vacuumPressure == 0.0f) break;
        if (pass(number) == End::Call) return;
        endPass(number);
    }
}

}  // namespace

void B_WRC107(Wrc107Call& call) {
    Run run(call);
    run.go();
}

}  // namespace pyrle
