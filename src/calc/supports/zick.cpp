// Saddle stresses of a horizontal vessel on two saddles: the clause 16.8 checks
// in the job's units, Zick's stresses in inches, pounds and psi, and the
// remedies of a failing pair (move the saddles, then a wear plate).
#include <algorithm>
#include <cmath>
#include <numbers>

#include "calc/shared/pressure_parts.h"
#include "calc/supports/support_common.h"
#include "calc/supports/supports.h"
#include "calc/supports/zick.h"
#include "data/input.h"
#include "services/result_store.h"
#include "data/master.h"
#include "data/neighbour_records.h"
#include "data/property_records.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/saddle_records.h"
#include "data/text.h"
#include "data/words.h"
#include "services/results.h"
#include "platform/host.h"
#include "services/engineering.h"
#include "services/property.h"

namespace pyrle {

namespace {

float propValue(std::int64_t code, float material, float temperature, std::int64_t word) {
    float t = temperature;  // PROP may change the temperature it is given
    PROP(code, material, t, 0.0f, 0.0f);
    return PROPRES(word);
}
float engineAllowable(float m, float t) { return propValue(propcode::Allowable, m, t, 1); }
float engineYield(float m, float t) { return propValue(propcode::Yield, m, t, 1); }
float engineModulus(float m, float t) { return propValue(propcode::Modulus, m, t, 1); }
float engineClass(float m, float t) { return propValue(propcode::Header, m, t, 5); }
float engineWord22(float m, float t) { return propValue(propcode::Header, m, t, 22); }
float engineWeldFlag(float m, float t) {
    Text<3> note;
    float tl = 0.0f, twoSy = 0.0f, flag = 0.0f;
    B_MDMTCM(m, note, 3, tl, 0.0f, t, twoSy, flag);
    return flag;
}

constexpr double Sixteenth = 0.0625;

double up16(double x) { return B_RNDUP(static_cast<float>(x), 1.0f, static_cast<float>(Sixteenth)); }

// Posts message under component and puts CURCMP back.
void postUnder(float component, std::int64_t message, float v1 = 0.0f, float v2 = 0.0f) {
    const float saved = CURCMP();
    CURCMP() = component;
    B_MSGPST(message, WarningKind, 0, 0, 0, v1, v2);
    CURCMP() = saved;
}

float put(double v) { return std::isfinite(v) ? static_cast<float>(v) : 0.0f; }

class ZickRun {
public:
    explicit ZickRun(SaddleStressArgs& a) : a_(a) {}
    void run();

private:
    float sh(int w) const { return a_.shell[static_cast<std::size_t>(w - 1)]; }
    void setUp();
    void passStart();
    void loads();
    bool enChecks();  // false: a wear plate was added, start the pass again
    void zick();
    ZickResult saddle(int k);
    bool fails(bool& bottomOnly) const;
    void addWearPlate();
    bool moveSaddles();
    void finish(bool failed);
    void ringMessagesAndShell();

    SaddleStressArgs& a_;
    ZickCalls& calls_ = zickCalls();
    // Units.
    double lambda_ = 1, phi_ = 1, sf_ = 1, cp_ = 1;
    // EN values, job units.
    EnInput en_;
    EnGlobal global_;
    // Zick values, inches.
    ZickInput z_;
    double di_ = 0, od_ = 0, testWeight_ = 0, tw_ = 0;
    double q1_ = 0, q2_ = 0;  // weight shares, lb
    double extra_ = 0;        // governing wind or seismic load per saddle, lb
    double E_ = 1, S_ = 0, SY_ = 0, S20_ = 0;
    bool rings_ = false;
    float ringMaterial_ = 0;
    double ringYield_ = 0, ringAllowable_ = 0, minYield_ = 0, minAllowable_ = 0;
    RingInput ring_;
    std::array<RingSection, 2> sections_{};
    std::array<ZickResult, 2> results_{};
    double d1_ = 0, d2_ = 0;  // centre of gravity to the saddles
};

void ZickRun::setUp() {
    // Units.
    lambda_ = RUNSET(run::LengthFactor) > 0.0f ? RUNSET(run::LengthFactor) : 1.0;
    const float system = RUNSET(run::OutputUnitSystem);
    phi_ = system == 2.0f ? 4.44822 : system == 3.0f ? 0.4536 : 1.0;
    sf_ = system == 2.0f ? 0.006895 : system == 3.0f ? 0.00070307 : 1.0;
    cp_ = 1.0;  // the run's design pressures are N/mm2 in SI under every code
    const float material = sh(14);
    const float T = a_.temperature;

    // The shell's thickness and diameters of its record.
    const double t = sh(4);
    const double id = sh(1) > 0.0f ? sh(1) : sh(5) - 2.0 * t;
    const double od = sh(5) > 0.0f ? sh(5) : sh(1) + 2.0 * t;

    // EN values: those of the cylinder calculation, or the shell record when it
    // left none (as under the other codes). The record's word 1 is the corroded
    // diameter already; without it the diameter from word 5 is the new one.
    auto& cyl = CMPGEO.saddleShell;
    double Di = cyl.insideDiameter, c = cyl.corrosion, e = cyl.analysisThickness, P = cyl.pressure;
    if (!(Di > 0.0) || !(e > 0.0)) {
        c = sh(13);
        Di = sh(1) > 0.0f ? sh(1) - 2.0 * c : id;
        e = t - sh(13);
        P = sh(17) > 0.0f ? sh(17) : a_.designPressure;
    }
    en_.D = Di + 2.0 * c;
    en_.e = e;
    en_.P = P;
    COMPRSLT.B(52, 3) = put(en_.D);
    COMPRSLT.B(53, 3) = put(c);
    COMPRSLT.B(54, 3) = put(Di);
    en_.theta = a_.saddleAngle;
    if (!(cyl.designStress > 0.0f)) {
        float f = calls_.yield(material, T);
        if (calls_.materialClass(material, T) == 3.0f) f /= 1.25f;
        if (!(f > 0.0f)) f = calls_.headerWord22(material, T) / 1.3f;
        cyl.designStress = f;
    }
    en_.f = cyl.designStress;
    if (!(cyl.modulus > 0.0f)) cyl.modulus = 1.0e6f * calls_.modulusMillions(material, T);
    en_.modulus = cyl.modulus;
    en_.extPressure = a_.externalPressure;
    en_.extAllowable = a_.allowableExternal;

    // Weights and load per length.
    const SadHnd& h = SADHND;
    en_.W = h.waterFilledWeight;
    en_.L = h.shellLength;
    en_.H1 = h.headDepth1;
    en_.H2 = h.headDepth2;
    en_.a1 = h.distance1;
    en_.a2 = h.distance2;
    const double span = en_.L + 4.0 * (en_.H1 + en_.H2) / 3.0;
    en_.q = span > 0.0 ? en_.W / span : 0.0;
    const double wc = std::max(h.operatingContents, h.waterContents);
    en_.Mh = en_.W > 0.0 ? wc / en_.W * en_.q * en_.D * en_.D / 16.0 : 0.0;
    const auto r3 = [](std::int64_t w) -> float& { return COMPRSLT.B(w, 3); };
    r3(55) = h.waterFilledWeight;
    r3(56) = h.emptyWeight;
    r3(57) = put(en_.L);
    r3(58) = put(en_.H1);
    r3(59) = put(en_.H2);
    r3(60) = put(en_.H1 + en_.H2);
    r3(61) = put(en_.q);
    r3(62) = h.operatingContents;
    r3(63) = h.waterContents;
    r3(64) = put(wc);
    r3(65) = put(en_.Mh);
    en_.F1 = en_.F2 = en_.W / 2.0;
    r3(67) = r3(68) = put(en_.W / 2.0);
    en_.b1 = SADGEO.w(15, 1) > 0.0f ? SADGEO.w(15, 1) : a_.saddleWidth;
    en_.increment = RUNSET(run::ThicknessIncrement);
    en_.wearPlateWidthGiven = INPARR(in::GivenWearPlateWidth);

    // Zick's geometry.
    di_ = id / lambda_;
    od_ = od / lambda_;
    z_.R = di_ / 2.0;
    z_.t = t / lambda_;
    z_.c = sh(13) / lambda_;
    E_ = sh(2);
    if (CURCOD() == 3.0f && !(E_ > 0.0)) E_ = 1.0;
    z_.E = E_;
    z_.L = a_.shellLength / lambda_;
    z_.P = cp_ * a_.designPressure / sf_;
    z_.theta = a_.saddleAngle;
    const double lFt = z_.L / 12.0, rFt = z_.R / 12.0;
    double water = 196.03539 * lFt * rFt * rFt;
    if (a_.headCodeA != 99.0f) water *= 1.1;
    testWeight_ = B_RNDUP(put(water + a_.vesselWeight / phi_), 1.0f, 1000.0f);

    // Rings and materials.
    rings_ = INPARR(in::RingNote) == 2.0f;
    z_.rings = rings_;
    ringMaterial_ = INPARR(in::ShellRingMaterial);
    if (!(ringMaterial_ > 0.0f)) {
        const float code = CURCOD();
        ringMaterial_ = code == 2.0f ? 2203.0f : code == 3.0f ? 3021.0f : code == 4.0f ? 24000.0f : 1103.0f;
    }
    if (rings_) {
        ringYield_ = calls_.yield(ringMaterial_, T);
        ringAllowable_ = calls_.allowable(ringMaterial_, T);
    }
    S_ = a_.allowable;
    if (!(S_ > 0.0)) {
        S_ = calls_.allowable(material, T);
        if (calls_.weldFlag(material, T) == 1.0f) S_ /= 0.85;
    }
    if (!(a_.yield > 0.0f)) a_.yield = calls_.yield(material, T);
    SY_ = a_.yield;
    S20_ = calls_.allowable(material, UNITSY() <= 1.0f ? 70.0f : 20.0f);
    minYield_ = rings_ ? std::min(SY_, ringYield_) : SY_;
    minAllowable_ = rings_ ? std::min(S_, ringAllowable_) : S_;
    en_.ES = E_ * S_;
    en_.S = S_;
    en_.S20 = S20_;
}

void ZickRun::passStart() {
    const float given = a_.wearPlateGiven;
    if (given > 0.0f || tw_ > 0.0) {
        const float twJob = given > 0.0f ? given : put(tw_ * lambda_);
        for (int k = 1; k <= 2; ++k) {
            SADGEO.w(7, k) = twJob;
            SADGEO.w(2, k) = put(en_.D / 10.0);
        }
    }
    if (RUNSET(run::WearPlateOfShell) == 1.0f) tw_ = z_.t;
    // The wear plate the second rule's failing horn asked for stays on.
    if (SADKEEP.hornWearPlate == 1.0f && !(tw_ > 0.0)) tw_ = z_.t;
    if (given > 0.0f) tw_ = given / lambda_;
    z_.tw = tw_;
    z_.bEff = tw_ > 0.0 ? up16(1.56 * std::sqrt(std::max(0.0, z_.R * z_.t)) + a_.saddleWidth / lambda_)
                        : a_.saddleWidth / lambda_;
}

void ZickRun::loads() {
    double F1 = en_.W / 2.0, F2 = en_.W / 2.0;
    const double cg = cells::CentreOfGravity();
    d1_ = std::fabs(cg - MASTARR(comp::FirstSupport, ZDIMA));
    d2_ = std::fabs(cg - MASTARR(comp::SecondSupport, ZDIMA));
    if (RUNSET(run::LoadMethodOption) > 0.0f) {
        q1_ = a_.reactionA;
        q2_ = a_.reactionB;
    } else {
        if (d1_ + d2_ > 0.0) {
            F2 = d1_ * en_.W / (d1_ + d2_);
            F1 = en_.W - F2;
        }
        if (INPARR(in::GivenSaddleLoadA) > 0.0f) F1 = INPARR(in::GivenSaddleLoadA);
        if (INPARR(in::GivenSaddleLoadB) > 0.0f) F2 = INPARR(in::GivenSaddleLoadB);
        q1_ = F1 / phi_;
        q2_ = F2 / phi_;
        a_.reactionA = put(q1_);
        a_.reactionB = put(q2_);
    }
    en_.overhang = support::FrontOverhangAt(MASTARR(comp::FirstSupport, ZDIMA)).moment;
    const double extra = support::GoverningSupportLoad();
    extra_ = extra / phi_;
    en_.F1 = F1 + extra;
    en_.F2 = F2 + extra;
    COMPRSLT.B(66, 3) = put(extra);
    COMPRSLT.B(67, 3) = put(en_.F1);
    COMPRSLT.B(68, 3) = put(en_.F2);
}

bool ZickRun::enChecks() {
    en_.wearPlate = a_.wearPlateGiven > 0.0f || tw_ > 0.0;
    global_ = EnGlobalCheck(en_);
    if (!global_.ok) postUnder(47.0f, 744);
    EnLocal local = EnLoadLimits(en_, global_);
    if (!en_.wearPlate && (local.fmax < en_.F1 || local.fmax < en_.F2)) {
        tw_ = en_.e / lambda_;
        return false;
    }
    EnInteraction(en_, global_, local);
    if (!local.sumsOk) postUnder(47.0f, 744);
    if (en_.wearPlate) {
        COMPRSLT.B(86, 4) = put(tw_ * lambda_);
        const double limit = 1.5 * local.fmax;
        if (en_.F1 > limit) postUnder(47.0f, 743, put(en_.F1), put(limit));
        if (en_.F2 > limit) postUnder(47.0f, 743, put(en_.F2), put(limit));
    }
    return true;
}

ZickResult ZickRun::saddle(int k) {
    const auto head = k == 1 ? a_.headA : a_.headB;
    const auto hw = [&](int w) { return static_cast<double>(head[static_cast<std::size_t>(w - 1)]); };
    ZickHead h;
    h.code = k == 1 ? a_.headCodeA : a_.headCodeB;
    h.id = hw(1) / lambda_;
    h.E = hw(2);
    h.t = hw(4) / lambda_;
    h.c = hw(13) / lambda_;
    h.crown = hw(18) / lambda_;
    h.M = hw(20);
    ZickSaddle s;
    s.A = COMPRSLT.B(k, 1);
    // Each saddle carries its weight share and the governing wind or seismic
    // load, as the EN check of the same saddles does.
    const double qk = k == 1 ? q1_ : q2_;
    s.Q = (qk > 0.0 ? qk : testWeight_ / 2.0) + extra_;
    s.H = (k == 1 ? a_.headDepthA : a_.headDepthB) / lambda_;
    if (k == 1) s.overhang = en_.overhang / (phi_ * lambda_);
    const ZickResult r = ZickSaddleStresses(z_, h, s);
    ZickWriteSaddle(k, r, s, h);

    // The ring section; grown only with rings and no ring thickness given.
    const double longitudinal = COMPRSLT.B(38, 1);
    ring_.Q = s.Q;
    ring_.P = z_.P;
    ring_.longitudinal = longitudinal;
    const RingLimits limits{minAllowable_ / sf_, minYield_ / sf_, 1.5 * E_ * S_ / sf_};
    sections_[static_cast<std::size_t>(k - 1)] =
        rings_ && !(INPARR(in::ShellRingThickness) > 0.0f) ? RingIteration(ring_, limits) : RingSectionStresses(ring_);
    ZickWriteRing(k, sections_[static_cast<std::size_t>(k - 1)], ring_);
    return r;
}

void ZickRun::zick() {
    COMPRSLT.B(1, 1) = put(a_.distanceA / lambda_);
    COMPRSLT.B(2, 1) = put(a_.distanceB / lambda_);
    const double tn = z_.t - z_.c;
    const double longitudinal = tn > 0.0 && E_ > 0.0 ? z_.P * di_ / (4.0 * tn * E_) : 0.0;
    COMPRSLT.B(38, 1) = put(longitudinal);
    COMPRSLT.B(21, 1) = put(testWeight_);
    COMPRSLT.B(22, 1) = put(tw_);
    ring_.tr = INPARR(in::ShellRingThickness) > 0.0f ? INPARR(in::ShellRingThickness) / lambda_ : 0.1875;
    ring_.hr = INPARR(in::ShellRingWidth) > 0.0f ? INPARR(in::ShellRingWidth) / lambda_ : 6.0;
    ring_.od = od_;
    ring_.tc = (MASTARR(comp::ShellCylinder, ZTKS) - MASTARR(comp::ShellCylinder, col::CylinderAllowance)) / lambda_;
    ring_.theta = z_.theta;
    for (int k = 1; k <= 2; ++k) results_[static_cast<std::size_t>(k - 1)] = saddle(k);
    ZickWriteCommon(z_, ZickSettings{lambda_, E_, S_, SY_, tw_, di_, a_.designPressure, a_.shellLength,
                                     a_.headDepthA, a_.headDepthB, a_.headCodeA, a_.headCodeB, sh(4), q1_, q2_,
                                     ringMaterial_, ringYield_, minYield_, minAllowable_});
}

// The checks of the saddles in the job's units; bottom reports an exceeded
// bottom compression.
bool ZickRun::fails(bool& bottom) const {
    const auto w = [](int word) { return static_cast<double>(COMPRSLT.B(word, 1)); };
    const double ES = E_ * S_;
    bool fail = false;
    for (int k = 0; k < 2; ++k) {
        fail = fail || !results_[static_cast<std::size_t>(k)].computable;
        fail = fail || w(spvzick::SaddleTensionA + k) * sf_ > ES || w(spvzick::MidspanTensionA + k) * sf_ > ES;
        fail = fail || w(spvzick::ShellShearA + k) * sf_ > 0.8 * S_;
        fail = fail || w(spvzick::HornStressA + k) * sf_ < -1.25 * S_;
        fail = fail || w(spvzick::ShellShearNearHeadA + k) * sf_ > 0.8 * S_;
        fail = fail || w(spvzick::HeadStressA + k) * sf_ > 1.25 * ES;
        fail = fail || w(spvzick::HeadShearA + k) * sf_ > 0.8 * S_;
    }
    bottom = w(spvzick::BottomCompressionA) * sf_ > 0.5 * SY_ || w(spvzick::BottomCompressionA + 1) * sf_ > 0.5 * SY_;
    return fail;
}

void ZickRun::addWearPlate() {
    double tw = z_.t;
    if (cells::WearPlateSettled() > 0.0f) tw = cells::WearPlateSettled() / lambda_;
    if (a_.wearPlateGiven > 0.0f) tw = a_.wearPlateGiven / lambda_;
    tw_ = tw;
    z_.tw = tw_;
    const float widthSet = MASTARR(comp::FirstSupport, col::WearPlateWidth);
    z_.bEff = widthSet > 0.0f ? widthSet / lambda_
                              : up16(1.56 * std::sqrt(std::max(0.0, z_.R * z_.t)) + a_.saddleWidth / lambda_);
}

bool ZickRun::moveSaddles() {
    const float widthSet = MASTARR(comp::FirstSupport, col::WearPlateWidth);
    const double front = MASTARR(comp::FrontTubesheet, ZTKS) + MASTARR(comp::ShellFrontFlange, ZTKS) +
                         MASTARR(comp::ShellFrontFlange, ZDIMC);
    const bool follow = MASTARR(comp::ShellCylinder, col::ShellPasses) > 0.0f || INPARR(in::SupportSelector) == 4.0f;
    bool any = false;
    for (int k = 1; k <= 2; ++k) {
        const bool given = INPARR(1348 + k) > 0.0f || INPARR(151 + k) > 0.0f;
        const double x = z_.R > 0.0 ? COMPRSLT.B(k, 1) / z_.R : 0.0;
        if (!(widthSet > 0.0f) && (given || !(x > 0.501))) continue;
        const double A = widthSet > 0.0f ? widthSet / lambda_ / 2.0 + 2.0
                                         : B_RNDUP(put(z_.R / 2.0), -1.0f, static_cast<float>(Sixteenth));
        const float position = B_RNDUP(put(A * lambda_), 1.0f, RUNSET(run::ThicknessIncrement));
        if (k == 1) {
            MASTARR(comp::FirstSupport, ZDIMA) = put(front + position);
            float& follower = MASTARR(comp::ThirdSupport, ZDIMA);
            if (follow && follower > 0.0f) follower = MASTARR(comp::FirstSupport, ZDIMA);
            a_.distanceA = position;
            en_.a1 = position;
        } else {
            MASTARR(comp::SecondSupport, ZDIMA) = put(front + a_.shellLength - position);
            float& follower = MASTARR(comp::FourthSupport, ZDIMA);
            if (follow && follower > 0.0f) follower = MASTARR(comp::SecondSupport, ZDIMA);
            a_.distanceB = position;
            en_.a2 = position;
        }
        SADGEO.w(1, k) = position;
        a_.moved[static_cast<std::size_t>(k - 1)] = k;
        any = true;
    }
    if (!any) return false;
    const bool placed = INPARR(in::SaddleADistance) > 0.0f || INPARR(in::SaddleBDistance) > 0.0f ||
                        INPARR(in::FirstSupportDistance) > 0.0f || INPARR(in::SecondSupportDistance) > 0.0f;
    if (placed) return true;
    for (int j = 61; j <= 70; ++j) {
        for (const int c : {j, j - 10}) {
            const float location = MASTARR(c, ZNO);
            if ((location == 3.0f || location == 7.0f) && MASTARR(c, ZDIMB) == 180.0f) postUnder(put(c), 335);
        }
    }
    return true;
}

void ZickRun::run() {
    setUp();
    bool startPass = true;
    bool movedOnce = false, wearOnce = false, failed = true;
    // At most: the EN wear plate, the bottom wear plate, the move and the
    // failure wear plate, each once, and the last evaluation.
    for (int evaluation = 0; evaluation < 6; ++evaluation) {
        if (startPass) {
            passStart();
            startPass = false;
        }
        loads();
        if (!enChecks()) {
            startPass = true;
            continue;
        }
        zick();
        bool bottom = false;
        bool fail = fails(bottom);
        if (bottom) {
            if (!(tw_ > 0.0)) {
                addWearPlate();
                continue;
            }
            fail = true;
        }
        if (!fail) {
            failed = false;
            break;
        }
        if (!movedOnce && RUNSET(run::DesignPass) != 2.0f && !rings_) {
            movedOnce = true;
            moveSaddles();
            continue;
        }
        if (!wearOnce) {
            wearOnce = true;
            addWearPlate();
            continue;
        }
        break;
    }
    finish(failed);
}

void ZickRun::finish(bool failed) {
    MASTARR(comp::FirstSupport, col::SaddlesFail) = failed ? 1.0f : 0.0f;
    const float tw = put(tw_ * (RUNSET(run::UnitSystem) >= 2.0f ? 25.4 : 1.0));
    cells::WearPlateSettled() = tw;
    if (tw > 0.0f) cells::SaddleWearPlate() = tw;
    cells::SaddleLoadA() = put(q1_ * phi_);
    cells::SaddleLoadB() = put(q2_ * phi_);
    MASTARR(comp::FirstSupport, col::SaddleAlpha) = COMPRSLT.B(35, 1);
    MASTARR(comp::FirstSupport, col::SaddleBeta) = COMPRSLT.B(36, 1);
    if (rings_) ringMessagesAndShell();
}

void ZickRun::ringMessagesAndShell() {
    for (int k = 1; k <= 2; ++k) {
        const RingSection& s = sections_[static_cast<std::size_t>(k - 1)];
        const float component = k == 1 ? 47.0f : 48.0f;
        if (!s.computable || minAllowable_ < s.sigmaS * sf_) postUnder(component, 623);
        if (!s.computable || std::fabs(s.sigmaR * sf_) > 0.5 * minYield_) postUnder(component, 624);
        if (!s.computable || std::fabs(s.sigmaSP * sf_) > 1.5 * E_ * S_) postUnder(component, 625);
        if (!s.computable || std::fabs(s.sigmaRP * sf_) > 0.9 * minYield_) postUnder(component, 626);
    }
    if (!(MASTARR(comp::ShellRing, ZNO) > 0.0f)) MASTARR(comp::ShellRing, ZNO) = 2.0f;
    if (!(MASTARR(comp::ShellRing, ZTKS) > 0.0f)) MASTARR(comp::ShellRing, ZTKS) = put(ring_.tr * lambda_);
    if (!(MASTARR(comp::ShellRing, ZDIMA) > 0.0f)) MASTARR(comp::ShellRing, ZDIMA) = put(ring_.hr * lambda_);

    // The shell again, with the rings in the planes of the saddles.
    const float savedComponent = CURCMP();
    const auto saddleResults = COMPRSLT.B;
    std::int64_t status = 0;
    DSKIO(1, 0, 0, 1, status);
    COMPRSLT.B = COMPRSLT.A;
    const double largest = COMPRSLT.B(99, 1);
    const double saddleSpan = d1_ + d2_;
    if (!(INPARR(in::ShellRingSpacing) > 0.0f) && largest < saddleSpan) {
        double spacing = saddleSpan / 2.0;
        MASTARR(comp::ShellRing, ZNO) += 1.0f;
        if (spacing > largest) {
            MASTARR(comp::ShellRing, ZNO) += 1.0f;
            spacing /= 2.0;
        }
        COMPRSLT.B(22, 2) = put(spacing);
        MASTARR(comp::ShellCylinder, col::ExternalPressureLength) = put(spacing);
        calls_.cylndr(1, 0, 0.0f);
    }
    COMPRSLT.B(19, 2) = MASTARR(comp::ShellRing, ZNO);
    COMPRSLT.B(51, 2) = std::max(put(ring_.tr * lambda_), MASTARR(comp::ShellRing, ZTKS));
    COMPRSLT.B(50, 2) = std::max(put(ring_.hr * lambda_), MASTARR(comp::ShellRing, ZDIMA));
    calls_.rngdat(1);
    DSKIO(2, 1, 3, 1, status);
    COMPRSLT.B = saddleResults;
    CURCMP() = savedComponent;
}

}  // namespace

ZickCalls DefaultZickCalls() {
    return ZickCalls{engineAllowable, engineYield, engineModulus, engineClass, engineWord22, engineWeldFlag,
                     B_CYLNDR, B_RNGDAT};
}

ZickCalls& zickCalls() {
    static ZickCalls calls = DefaultZickCalls();
    return calls;
}

void B_ZICCAL(SaddleStressArgs& args) {
    hostProgress(1, " B_ZICCAL - Calculating stresses per Zick");
    COMPRSLT.B(22, 1) = 0.0f;
    COMPRSLT.B(82, 4) = args.saddleAngle;
    ZickRun(args).run();
}

}  // namespace pyrle
