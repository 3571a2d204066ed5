// Saddle sizing of ASME jobs: wear plate, saddle width, web and rib thickness,
// base plate and anchor bolts, raised step by step until the checks pass; the
// results go into records 2 and 3 of component 47. The checks are those of the
// usual steel-saddle design: the horizontal splitting force from the saddle
// load, the web in tension at 0.6 Fy and the plates in bending at 2/3 Fy, the
// ribs as AISC allowable-stress columns, the base plate in bending on its
// bearing pressure, and the anchor bolts in shear and tension. Lengths in in
// (mm), loads in lb (N, kgf), stresses in psi (N/mm2, kgf/mm2).
#include "calc/supports/saddle_sizing.h"
#include "calc/supports/support_common.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "calc/supports/supports.h"
#include "data/input.h"
#include "data/master.h"
#include "data/property_records.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/saddle_records.h"
#include "data/whole.h"
#include "data/words.h"
#include "platform/host.h"
#include "services/engineering.h"
#include "services/property.h"
#include "services/result_store.h"
#include "services/results.h"

namespace pyrle {

float EngineSupportProperty(std::int64_t code, float material, float temperature) {
    float t = temperature;  // PROP may change the temperature it is given
    PROP(code, material, t, 0.0f, 0.0f);
    return PROPRES(1);
}

SizingProperty& sizingProperty() {
    static SizingProperty call = &EngineSupportProperty;
    return call;
}

int SaddleLoadCase(float item97, float standardDefault) { return support::SupportLoadCase(item97, standardDefault); }

SaddleHorizontal SaddleLoads(int loadCase, double endWind, double sideWind, double quake1, double quake2) {
    switch (loadCase) {
        case 2: return {0.0, 0.0};
        case 3: return {std::max(endWind, sideWind), sideWind};
        case 4: return {std::max(quake1, quake2), quake2};
        default: return {std::max({endWind, sideWind, quake1, quake2}), std::max(sideWind, quake2)};
    }
}

int SaddleBearingType(float item1492) {
    const int m = wholeInt(item1492);
    return m < 1 || m > 4 ? 4 : m;
}

// Friction coefficients of bearing types 1 to 4 under a sliding saddle (the
// engine's own table).
double SaddleFrictionTable(int bearingType) {
    static constexpr double table[4] = {0.45, 0.40, 0.15, 0.10};
    return table[std::clamp(bearingType, 1, 4) - 1];
}

double SaddleBundlePull(float item1634, float item1635, float runset257, double bundleWeight, float exchangerType) {
    if (exchangerType == 1.0f || exchangerType == 5.0f) return 0.0;
    int option = wholeInt(item1634);
    if (option == 0) option = runset257 == 2.0f ? 1 : 2;
    if (option == 1) return 0.0;
    if (item1635 > 0.0f) return item1635;
    return option == 2 ? 1.5 * bundleWeight : 0.0;
}

double SaddleRibPlanLength(int n, double b, double tw) {
    switch (n) {
        case 2: return 2.0 * b;
        case 3: return 3.0 * b - tw;
        case 4: return 2.0 * b + 2.0 * (b - tw);
        case 5: return 2.0 * b + 3.0 * (b - tw);
        case 6: return 3.0 * (2.0 * b - tw);
        default: return n * (b - tw);
    }
}

// The allowable axial compressive stress of the AISC allowable-stress column
// formulas (AISC Specification 1989 ASD, Eqs. E2-1 and E2-2) for Fy = 36 ksi
// and E = 29000 ksi, rounded to 0.01 ksi. It gives
// 20.54 at 21, 18.35 at 50, 15.36 at 80, 12.98 at 100 and 10.28 at 120.
const std::array<float, 100>& RibColumnTable() {
    static const std::array<float, 100> table = [] {
        std::array<float, 100> t{};
        const double fy = 36.0, es = 29000.0, pi = 3.14159265358979;
        const double cc = std::sqrt(2.0 * pi * pi * es / fy);
        for (int i = 0; i < 100; ++i) {
            const double kl = 21.0 + i;
            double fa = 0.0;
            if (kl <= cc) {
                const double x = kl / cc;
                const double fs = 5.0 / 3.0 + 0.375 * x - x * x * x / 8.0;
                fa = (1.0 - x * x / 2.0) * fy / fs;
            } else {
                fa = 12.0 * pi * pi * es / (23.0 * kl * kl);
            }
            t[i] = static_cast<float>(std::round(fa * 100.0) / 100.0);
        }
        return t;
    }();
    return table;
}

double RibColumnAllowableKsi(double slenderness) {
    const auto& t = RibColumnTable();
    // A slenderness that cannot be formed takes the most cautious value.
    if (!(slenderness > 21.0)) return std::isnan(slenderness) ? t[99] : t[0];
    if (slenderness > 120.0) return t[99];
    const int index = static_cast<int>(std::ceil(slenderness - 1e-9)) - 21;
    return t[std::clamp(index, 0, 99)];
}

namespace {

float& cell(int row, int column) { return MASTARR(row, column); }
float item(int n) { return INPARR(n); }
float& rec2(int word) { return COMPRSLT.A(word, 2); }
float& rec3(int word) { return COMPRSLT.A(word, 3); }
void put2(int word, double v) { rec2(word) = static_cast<float>(v); }
void put3(int word, double v) { rec3(word) = static_cast<float>(v); }

constexpr std::int64_t SaddleA = 47;
// The repetition counter cuts at 50; over a whole call no more repetitions than
// this are made, so that remedies that never pass still end.
constexpr int CounterLimit = 50;
constexpr int CallLimit = 1000;
constexpr int InnerLimit = 100;

using support::quot;
using support::root;

class Sizing {
public:
    explicit Sizing(float& bold) : bold_(bold) {}
    void run();

private:
    // Counts a repetition; false when the counter ran out (it starts again).
    bool repeat() {
        if (++total_ > CallLimit) return false;
        if (++counter_ >= CounterLimit) {
            counter_ = 0;
            return false;
        }
        return true;
    }
    double up(double x) const { return B_RNDUP(static_cast<float>(x), 1.0f, RUNSET(run::ThicknessIncrement)); }
    void setup();
    bool pass();  // true: repeat the pass
    void ribCheck(bool& both);
    void finish();

    float& bold_;
    int counter_ = 0, total_ = 0;
    double inc_ = 0, plateInc_ = 0;
    double Q_ = 0, halfW_ = 0, Fh_ = 0, mu_ = 0, muTable_ = 0, Fb_ = 0, HL_ = 0, V_ = 0;
    int m_ = 4;
    double boltMaterial_ = 0, Sb_ = 0, boltYield_ = 0, d_ = 0, Ab_ = 0, shearAllow_ = 0;
    double E_ = 0, H_ = 0, hs_ = 0, tw_ = 0, tr_ = 0, tb_ = 0, ov_ = 0, T_ = 0, b_ = 0, s_ = 0;
    int n_ = 0;
    double R_ = 0, Rs_ = 0, Rc_ = 0, tc_ = 0, alpha_ = 0, beta_ = 0;
    double tp_ = 0, tpReq_ = 0, Ww_ = 0, br_ = 0, pb_ = 0, sigmaBt_ = 0, sigmaBl_ = 0;
    double Sy_ = 0;
    bool wearPlate_ = false;
    double ecc_ = 0;
};

void Sizing::setup() {
    std::int64_t status = 0;
    DSKIO(1, 1, 0, SaddleA, status);
    CURCMP() = 47.0f;
    inc_ = RUNSET(run::ThicknessIncrement);
    plateInc_ = RUNSET(run::EighthInchOr3mm);

    const int k = SaddleLoadCase(item(in::WindSeismicSelection), RUNSET(run::SaddleLoadAddition));
    const SaddleHorizontal loads = SaddleLoads(k, cell(129, 18), cell(129, 19), cell(129, 20), cell(129, 21));
    HL_ = loads.hl;
    V_ = loads.v;
    m_ = SaddleBearingType(item(in::SaddleBearingType));
    muTable_ = SaddleFrictionTable(m_);
    mu_ = item(in::SaddleFrictionCoefficient) > 0.0f ? item(in::SaddleFrictionCoefficient) : muTable_;
    Fb_ = SaddleBundlePull(item(in::BundlePullOption), item(in::BundlePullForce), RUNSET(run::BundlePull), cell(123, 7), EXCHTP());

    boltMaterial_ = cell(48, 21) > 0.0f ? cell(48, 21) : item(in::SaddleAnchorBoltMaterial) > 0.0f ? item(in::SaddleAnchorBoltMaterial) : 1287.0;
    if (!(cell(48, 21) > 0.0f) && !(item(in::SaddleAnchorBoltMaterial) > 0.0f)) {
        if (CURCOD() == 2.0f) boltMaterial_ = 2600.0;
        if (CURCOD() == 3.0f) boltMaterial_ = 3703.0;
    }
    const float boltTemperature = RUNSET(run::OutputUnitSystem) < 2.0f ? 70.0f : 20.0f;
    // Under AD-Merkblatt the material's allowable already carries the safety factor.
    const auto boltMat = static_cast<float>(boltMaterial_);
    Sb_ = sizingProperty()(propcode::Allowable, boltMat, boltTemperature);
    boltYield_ = sizingProperty()(propcode::Yield, boltMat, boltTemperature);
    if (boltYield_ == 0.0) boltYield_ = Sb_;
    const double hole = cell(121, 9) > 0.0f ? cell(121, 9) : item(in::SaddleAnchorBoltDiameter) + plateInc_;
    d_ = item(in::SaddleAnchorBoltDiameter) > 0.0f ? item(in::SaddleAnchorBoltDiameter) : hole - plateInc_;
    Ab_ = item(in::AnchorBoltRootArea) > 0.0f ? item(in::AnchorBoltRootArea) : 3.14159265358979 * d_ * d_ / 4.0;
    shearAllow_ = item(in::AnchorBoltShearAllowable) > 0.0f ? item(in::AnchorBoltShearAllowable) : 0.4 * boltYield_;

    Q_ = std::max(cell(129, 22), cell(129, 23));
    halfW_ = cell(124, 19) > 0.0f ? cell(124, 19) / 2.0 : cell(123, 6) / 2.0;
    Fh_ = std::max(mu_ * Q_, HL_);
    if (Fb_ > 0.0) Fh_ = std::max(Fh_, Fb_);

    E_ = cell(121, 3);
    H_ = cell(121, 2);
    n_ = wholeInt(cell(121, 7));
    tw_ = item(in::SaddleWebThickness) > 0.0f ? item(in::SaddleWebThickness) : cell(121, 8);
    tr_ = item(in::SaddleRibThickness) > 0.0f ? item(in::SaddleRibThickness) : cell(121, 8);
    if (item(in::SupportThickness) > 0.0f) {
        cell(47, 4) = item(in::SupportThickness);
        cell(48, 4) = item(in::SupportThickness);
    }
    tb_ = cell(47, 4);
    ov_ = cell(47, 24);
    s_ = cell(121, 4);
    alpha_ = cell(47, 16);
    beta_ = cell(47, 17) * 0.017453292;
    // The cell holds the saddle width b; the base is b plus the overhang on
    // both sides.
    if (!(item(in::SaddleBaseWidth) > 0.0f)) {
        b_ = cell(121, 5);
    } else {
        b_ = item(in::SaddleBaseWidth) - 2.0 * ov_;
    }
    T_ = b_ + 2.0 * ov_;
    bold_ = static_cast<float>(b_);
    wearPlate_ = COMPRSLT.A(22, 1) > 0.0f;
}

bool Sizing::pass() {
    SadSizKeep& keep = SADSIZKEEP;
    const double Lr = SaddleRibPlanLength(n_, b_, tw_);
    const double line = Lr + E_ - 2.0 * tw_;
    const double q = quot(Q_, line);

    const bool kettle = cell(127, 2) > 0.0f;
    Rs_ = cell(1, 3) / 2.0;
    R_ = kettle ? cell(127, 3) / 2.0 : Rs_;
    Rc_ = ((kettle ? cell(127, 13) : cell(1, 13)) + 2.0 * cell(1, 17)) / 2.0;
    tc_ = (kettle ? cell(127, 4) : cell(1, 4)) - cell(1, 17);
    if (kettle && H_ - R_ <= 0.0) H_ += R_ - Rs_;
    const double od = cell(127, 3) > 0.0f ? cell(127, 3) : cell(1, 3);
    hs_ = H_ - od / 2.0;

    const double strip = 3.0 * tw_ + tb_;
    const double rest = T_ - strip;
    const double pressure = quot(q, strip + rest / 2.0);
    const double lineMoment = rest * rest * pressure / 6.0;
    sigmaBl_ = quot(6.0 * lineMoment, tb_ * tb_);

    double Wt = up(b_ + 1.56 * root(Rc_ * tc_));
    if (cell(47, 21) > 0.0f) Wt = std::max<double>(Wt, cell(47, 21));
    if (item(in::GivenWearPlateWidth) > 0.0f) Wt = item(in::GivenWearPlateWidth);

    pb_ = quot(Q_, E_ * T_);
    const double acrossMoment = Q_ * T_ / 8.0;
    const double modulus = E_ * tb_ * tb_ / 6.0;
    sigmaBt_ = quot(acrossMoment, modulus);

    put2(44, muTable_);
    put2(45, cell(123, 6) / 2.0);
    put2(46, mu_ * Q_);
    put2(47, HL_);
    put2(48, Fh_);
    put2(49, Q_);
    put2(50, E_);
    put2(51, H_);
    put2(52, hs_);
    put2(53, n_);
    put2(55, tb_);
    put2(59, T_);
    put2(61, Lr);
    put2(62, line);
    put2(63, q);
    put2(64, strip);
    put2(65, rest);
    put2(66, pressure);
    put2(67, lineMoment);
    put2(68, sigmaBl_);
    put2(69, E_ * T_);
    put2(70, pb_);
    put2(71, acrossMoment);
    put2(72, modulus);
    put2(73, sigmaBt_);

    double sigmaT = 0, sigmaB = 0, sixty = 0, twoThirds = 0;
    for (int inner = 0;; ++inner) {
        if (b_ > 0.0) tpReq_ = (Wt - b_) * (Wt - b_) / (2.43 * R_);
        if (!(R_ > 0.0)) tpReq_ = 0.0;
        if (wearPlate_) {
            tp_ = cell(121, 11);
            Ww_ = Wt;
        } else {
            tpReq_ = tp_ = Ww_ = 0.0;
            put2(93, 0.0);
        }
        if (wearPlate_ && tp_ < tpReq_ && !(item(in::WearPlateThicknessGiven) > 0.0f)) {
            tp_ = up(tpReq_);
            COMPRSLT.A(22, 1) = static_cast<float>(tp_);
            cell(121, 11) = static_cast<float>(tp_);
            cell(7, 15) = static_cast<float>(tp_);
        }
        const double sb = std::sin(beta_), cb = std::cos(beta_);
        const double k11 = quot(1.0 + cb - 0.5 * sb * sb, 3.14159265358979 - beta_ + sb * cb);
        const double Fs = k11 * Q_;

        const double bs = 1.56 * root(R_ * tc_) + Ww_;
        const double hw = hs_ - tc_ - tb_ - tp_;
        const double aShell = bs * tc_, aWear = Ww_ * tp_, aWeb = tw_ * hw, aBase = T_ * tb_;
        const double yShell = hs_ - tc_ / 2.0, yWear = hs_ - tc_ - tp_ / 2.0, yWeb = (hs_ - tc_ - tp_) / 2.0,
                     yBase = tb_ / 2.0;
        const double carrying = aWear + aWeb + aBase;
        const double all = aShell + carrying;
        sigmaT = quot(Fs, carrying);
        const double ybar = quot(aShell * yShell + aWear * yWear + aWeb * yWeb + aBase * yBase, all);
        auto sq = [](double x) { return x * x; };
        const double I = aShell * sq(ybar - yShell) + aWear * sq(ybar - yWear) + aWeb * sq(ybar - yWeb) +
                         aBase * sq(ybar - yBase) + bs * tc_ * tc_ * tc_ / 12.0 + Ww_ * tp_ * tp_ * tp_ / 12.0 +
                         tw_ * hw * hw * hw / 12.0 + T_ * tb_ * tb_ * tb_ / 12.0;
        sigmaB = quot(Fs * (hs_ - ybar) * ybar, I);

        put2(74, tpReq_);
        put2(75, tp_);
        put2(76, k11);
        put2(77, Fs);
        put2(78, aShell);
        put2(79, aWear);
        put2(80, aWeb);
        put2(81, aBase);
        put2(82, carrying);
        put2(83, all);
        put2(84, sigmaT);
        put2(85, ybar);
        put2(86, I);
        put2(87, hs_ - ybar);
        put2(88, Fs * (hs_ - ybar));
        put2(89, sigmaB);
        put2(90, std::max({sigmaBt_, sigmaB, sigmaBl_}));
        put3(1, ybar);

        Sy_ = sizingProperty()(propcode::Yield, cell(47, 2), cell(124, 5));
        sixty = 0.6 * Sy_;
        twoThirds = 2.0 / 3.0 * Sy_;
        put2(95, Sy_);
        put2(96, sixty);
        put2(97, twoThirds);

        br_ = 0.0;
        if (n_ > 1) {
            br_ = root(quot(5.012 * Fh_, tw_ * (n_ - 1) * twoThirds) *
                       ((E_ / 1.96) * (1.0 - std::sin(alpha_)) + hs_));
            if (bold_ <= br_) {
                if (!keep.tensionFails && !keep.bendingFails && !(item(in::SaddleBaseWidth) > 0.0f)) {
                    b_ = up(br_);
                    if (wearPlate_) tpReq_ = quot((Ww_ - b_) * (Ww_ - b_), 2.43 * R_);
                }
            } else if (b_ < bold_ || T_ < bold_) {
                b_ = bold_;
                T_ = bold_ + 2.0 * ov_;
                if (wearPlate_) tpReq_ = quot((Ww_ - bold_) * (Ww_ - bold_), 2.43 * R_);
            }
        }
        put2(91, br_);
        if (RUNSET(run::SaddleKept) != 1.0f) {
            if (std::fabs(T_ - 2.0 * ov_ - b_) <= inc_) {
                put2(60, b_);
                T_ = b_ + 2.0 * ov_;
            } else {
                T_ = b_ + 2.0 * ov_;
                if (repeat()) return true;
                put2(60, b_);
            }
        }
        put2(92, b_);
        put2(93, wearPlate_ ? b_ + 1.56 * root(Rc_ * tc_) : 0.0);
        put2(94, Ww_);
        put2(98, tc_);
        put2(99, cell(2, 15) * 0.017453292);
        put2(100, beta_);
        put2(54, tw_);
        put2(56, tw_);
        put2(57, tw_);
        put2(58, E_ - 2.0 * tw_);
        put2(59, T_);

        if (!wearPlate_) break;
        const double Wn = up(b_ + 1.56 * root(Rc_ * tc_));
        if (Wn == Ww_) break;
        if (item(in::GivenWearPlateWidth) > 0.0f) {
            if (item(in::GivenWearPlateWidth) < Wn) B_MSGPST(726, WarningKind, 0, 0, 0, item(in::GivenWearPlateWidth), static_cast<float>(Wn));
            break;
        }
        Wt = Wn;
        if (!(Ww_ < Wn) || inner >= InnerLimit) break;
    }

    keep.splitTension = static_cast<float>(sigmaT);
    keep.tensionAllowable = static_cast<float>(sixty);
    keep.splitBending = static_cast<float>(sigmaB);
    keep.bendAllowable = static_cast<float>(twoThirds);
    // A stress that cannot be formed fails its check.
    keep.tensionFails = !(sigmaT <= sixty);
    keep.bendingFails = !(sigmaB <= twoThirds);

    keep.basePlateFails = !(sigmaBt_ <= twoThirds) || !(sigmaBl_ <= twoThirds);
    if (keep.basePlateFails && RUNSET(run::SaddleKept) != 1.0f) {
        if (item(in::SupportThickness) > 0.0f) {
            B_MSGPST(694, WarningKind);
        } else {
            tb_ += inc_;
            cell(47, 4) = static_cast<float>(tb_);
            cell(48, 4) = static_cast<float>(tb_);
            if (repeat()) return true;
        }
    }

    if ((keep.tensionFails || keep.bendingFails) && RUNSET(run::SaddleKept) != 1.0f && !(item(in::SaddleBaseWidth) > 0.0f)) {
        b_ += plateInc_;
        T_ = b_ + 2.0 * ov_;
        put2(60, b_);
        if (wearPlate_) tpReq_ = quot((Ww_ - b_) * (Ww_ - b_), 2.43 * R_);
        if (repeat()) return true;
    }

    // Anchor bolts.
    const double rows = item(in::AnchorBoltRows) > 0.0f ? item(in::AnchorBoltRows) : 2.0;
    const double uplift = std::max(0.0, (cell(128, 21) - halfW_) / rows);
    const double shear = Fh_ / rows;
    const double overturning = V_ * H_;
    ecc_ = quot(overturning, Q_);
    const double edge = -halfW_ * quot((E_ / 2.0 - ecc_) - E_ / 6.0, (s_ / 2.0 + E_ / 2.0) - E_ / 6.0);
    put3(2, rows);
    put3(3, uplift);
    put3(4, mu_);
    put3(5, shear);
    put3(6, std::max(cell(129, 20), cell(129, 21)));
    put3(8, cell(129, 19));
    put3(10, overturning);
    put3(11, ecc_);
    put3(12, V_);
    put3(13, E_ / 6.0);
    put3(14, cell(128, 21));
    put3(44, R_);
    put3(45, boltMaterial_);
    put3(46, d_);
    put3(47, Sb_);
    put3(48, shearAllow_ * Ab_);
    put3(49, m_);
    put3(50, edge);
    put3(51, Ab_ * Sb_);
    put3(52, Fb_);
    put3(53, tr_);
    put3(54, Rc_);
    put3(55, halfW_);
    put3(56, Ab_);
    put3(57, boltYield_);
    put3(58, 0.4);
    put3(59, shearAllow_);

    bool both = true;
    ribCheck(both);
    if (both) return false;
    if (item(in::SaddleRibThickness) > 0.0f) {
        B_MSGPST(693, WarningKind);
        return false;
    }
    tw_ += inc_;
    cell(121, 8) = static_cast<float>(tw_);
    put2(54, tw_);
    put2(56, tw_);
    put2(57, tw_);
    put2(58, E_ - 2.0 * tw_);
    return repeat();
}

void Sizing::ribCheck(bool& both) {
    const double sigmaAllow = 2.0 / 3.0 * Sy_;
    const double stressFactor = UNITSY() == 2.0f ? 0.006895 : UNITSY() == 3.0f ? 0.00070307 : 1.0;
    double Tp = item(in::SaddleBaseWidth) > 0.0f ? item(in::SaddleBaseWidth) : T_;
    const double er = n_ >= 2 ? E_ / (n_ - 1) : E_;
    const double f = quot(Fh_, 2.0 * E_);
    for (int widen = 0;; ++widen) {
        const double Lo = (H_ - tb_) - R_ * std::sin(std::acos(std::min(1.0, quot(E_, 2.0 * R_))));
        double Li = 0.0;
        if (n_ >= 4)
            Li = (H_ - tb_) - R_ * std::sin(std::acos(std::clamp(quot(er, 2.0 * R_), -1.0, 1.0)));
        else
            Li = H_ - R_ > 0.0 ? H_ - R_ : H_ - Rs_;

        const double loadI = pb_ * er * Tp;
        const double Ai = er * tw_ + tr_ * Tp;
        const double axialI = quot(loadI, Ai);
        const double Ir = tr_ * Tp * Tp * Tp / 12.0;
        const double r = root(quot(Ir, Ai));
        const double slI = quot(2.0 * Li, r);
        const double momI = er * Li * f;
        const double bendI = quot(momI * (Tp / 2.0), Ir);
        const double faI = RibColumnAllowableKsi(slI) * 1000.0 * stressFactor;
        const double ratioI = quot(axialI, faI) + quot(bendI, sigmaAllow);

        const double loadO = pb_ * er * Tp / 2.0;
        const double Ao = tr_ * Tp + tw_ * er / 2.0;
        const double axialO = quot(loadO, Ao);
        const double slO = quot(2.0 * Lo, r);
        const double momO = (er / 2.0) * f * Lo;
        const double bendO = quot(momO * (Tp / 2.0), Ir);
        const double faO = RibColumnAllowableKsi(slO) * 1000.0 * stressFactor;
        const double ratioO = quot(axialO, faO) + quot(bendO, sigmaAllow);

        put3(15, Tp);
        put3(16, er);
        put3(17, er * Tp);
        put3(18, loadI);
        put3(19, Ai);
        put3(20, axialI);
        put3(21, Ir);
        put3(22, r);
        put3(23, Li);
        put3(24, 2.0);
        put3(25, slI);
        put3(26, f);
        put3(27, momI);
        put3(28, Tp / 2.0);
        put3(29, bendI);
        put3(30, faI);
        put3(31, sigmaAllow);
        put3(32, ratioI);
        put3(33, er * Tp / 2.0);
        put3(34, loadO);
        put3(35, Ao);
        put3(36, axialO);
        put3(37, Lo);
        put3(38, slO);
        put3(39, momO);
        put3(40, Tp / 2.0);
        put3(41, bendO);
        put3(42, faO);
        put3(43, ratioO);

        // An allowable of 0 makes no ratio; the check fails then.
        const bool pass = ratioI <= 1.0 && ratioO <= 1.0 && faI > 0.0 && sigmaAllow > 0.0;
        both = pass;
        if (pass || n_ != 1 || item(in::SaddleBaseWidth) > 0.0f || !(Tp <= er / 2.0) || !(inc_ > 0.0) || widen >= CallLimit)
            return;
        Tp += inc_;
        T_ = Tp;
        b_ = T_ - 2.0 * ov_;
        cell(121, 5) = static_cast<float>(b_);
    }
}

void Sizing::finish() {
    cell(47, 18) = static_cast<float>(Ww_);
    if (RUNSET(run::SaddleKept) != 1.0f) {
        if (!(item(in::SaddleBaseWidth) > 0.0f) || br_ <= item(in::SaddleBaseWidth)) {
            cell(121, 5) = static_cast<float>(b_);
            if (b_ > bold_ && !(item(in::SaddleInnerWidthGiven) > 0.0f)) cell(121, 6) = static_cast<float>(b_ / 2.0);
        } else {
            B_MSGPST(725, WarningKind, 0, 0, 0, cell(121, 5), static_cast<float>(br_));
        }
    }
    if (SADSIZKEEP.basePlateFails) B_MSGPST(694, WarningKind);
    if (cell(121, 7) < cell(47, 19)) B_MSGPST(695, WarningKind, 0, 0, 0, cell(47, 19));
    if (rec3(48) < rec3(5)) B_MSGPST(696, WarningKind);
    if (ecc_ > E_ / 6.0) {
        if (rec3(51) < std::fabs(rec3(50))) B_MSGPST(697, WarningKind);
    } else {
        rec3(50) = 0.0f;
        rec3(51) = 0.0f;
    }
    if (tp_ > 0.0 && tp_ < tpReq_) {
        CURCMP() = 1.0f;
        B_MSGPST(691, WarningKind, 0, 0, 0, static_cast<float>(tp_), static_cast<float>(tpReq_));
        CURCMP() = 47.0f;
    }
    if (!wearPlate_) {
        for (int w : {74, 75, 93, 94}) rec2(w) = 0.0f;
    }
    rec2(4) = static_cast<float>(Ww_);
    COMPRSLT.A(35, 1) = cell(47, 16);
    std::int64_t status = 0;
    DSKIO(2, 3, 3, SaddleA, status);
}

void Sizing::run() {
    setup();
    while (pass()) {
    }
    finish();
}

}  // namespace

void B_SADSIZ(float& value) {
    hostProgress(1, " B_SADSIZ - Sizing the saddles");
    Sizing(value).run();
}

}  // namespace pyrle
