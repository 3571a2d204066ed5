// The U-tube tubesheet by ASME VIII-1 UHX-12 (effective plate constants of
// UHX-11): design or rating over up to four pressure sets and three load cases,
// the shell and channel next to an integral tubesheet with one elastic-plastic
// pass each (UHX-12's effect of plasticity at the tubesheet joint), the
// optimisation of band, channel or thickness, the allowable pressures and the
// stored record of component 15. Lengths in in | mm,
// pressures and stresses in psi | N/mm2, moduli in psi | N/mm2, temperatures in
// F | C, as the job's unit system holds them.
#include "calc/tubesheets/utsht.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "calc/shared/pressure_parts.h"
#include "calc/tubesheets/code_helpers.h"
#include "calc/tubesheets/plate_warnings.h"
#include "calc/tubesheets/section_access.h"
#include "calc/tubesheets/tubesheets.h"
#include "data/neighbour_records.h"
#include "data/property_records.h"
#include "data/result_store_records.h"
#include "data/text.h"
#include "data/words.h"
#include "platform/host.h"
#include "services/engineering.h"
#include "services/property.h"
#include "services/result_store.h"
#include "services/results.h"

namespace pyrle {

using namespace tsh;
using utsht::caseWord;
using utsht::wordOf;

namespace {

constexpr double Pi = std::numbers::pi;

// The warnings of the last call, posted once the design has settled.
PlateWarnings pending;

// Word n (1 to 600) of the work records, set B.
float& W(std::int64_t n) { return COMPRSLT.B((n - 1) % 100 + 1, (n - 1) / 100 + 1); }

// A value worked in double and kept in a word; what has no value keeps 0.
float real(double v) { return std::isfinite(v) ? static_cast<float>(v) : 0.0f; }

// Per-case array starts (record, word).
constexpr std::int64_t ShearThk = wordOf(2, 11), Mts = wordOf(2, 23), LambdaS = wordOf(2, 37),
                       DeltaSPs = wordOf(2, 49), OmegaSPs = wordOf(2, 61), LambdaC = wordOf(2, 73),
                       DeltaCPt = wordOf(2, 85), OmegaCPt = wordOf(2, 97), Fw = wordOf(3, 9),
                       MStar = wordOf(3, 22), Mw = wordOf(3, 34), Mo = wordOf(3, 46), MmaxW = wordOf(3, 58),
                       Sigma = wordOf(3, 70), SigmaSm = wordOf(3, 82), SigmaSb = wordOf(3, 94),
                       SigmaS = wordOf(4, 6), SigmaCm = wordOf(4, 18), SigmaCb = wordOf(4, 30),
                       SigmaC = wordOf(4, 42), BendThk = wordOf(4, 54), EsCase = wordOf(4, 66),
                       EcCase = wordOf(4, 78), PsUsed = wordOf(4, 95), PtUsed = wordOf(5, 7), Ks = wordOf(5, 28),
                       Kc = wordOf(5, 40), Tau = wordOf(5, 66), DeltaS = wordOf(5, 82), DeltaC = wordOf(5, 94),
                       OmegaS = wordOf(6, 6), OmegaC = wordOf(6, 18), DeltaS1 = wordOf(6, 30),
                       DeltaC1 = wordOf(6, 42);

// Configuration codes.
constexpr int ConfigD = 0, ConfigB = 1, ConfigE = 2, ConfigA = 3;

// A material value at a temperature from the library.
float property(std::int64_t code, float material, float temperature) {
    float t = temperature;
    PROP(code, material, t, 0.0f, 0.0f);
    return PROPRES(1);
}
float header(float material, std::int64_t word) {
    float t = 0.0f;
    PROP(propcode::Header, material, t, 0.0f, 0.0f);
    return PROPRES(word);
}
// The last and seventh results of the stress-table notes.
struct Notes {
    float twoSy = 0.0f, weld = 0.0f;
};
Notes notes(float material, float sy, float temperature) {
    Notes n;
    Text<3> note{};
    float tl = 0.0f;
    B_MDMTCM(material, note, 3, tl, sy, temperature, n.twoSy, n.weld);
    return n;
}
float given(float itemValue, float material) { return itemValue > 0.0f ? itemValue : material; }

struct Side {
    // Inputs.
    double D = 0, t = 0, nu = 0.3, E = 0, S = 0, Sy = 0, Sps = 0;
    // Per case.
    double beta = 0, k = 0, lambda = 0, delta = 0, omega = 0, deltaP = 0, omegaP = 0;
    // The edge coefficients of a shell or channel of UHX-12.5 at pressure P and
    // diameter ratio rho, modulus E and tubesheet thickness h: beta [1/in | 1/mm],
    // k [lb | N], lambda [psi | N/mm2], delta [in3/lb | mm3/N], omega, and the
    // pressure terms delta_P [in | mm] and omega_P [lb | N].
    void coefficients(double modulus, double P, double rho, double h) {
        beta = k = lambda = delta = omega = deltaP = omegaP = 0.0;
        if (!(D > 0.0 && t > 0.0 && modulus > 0.0 && h > 0.0)) return;
        const double nu2 = 1.0 - nu * nu;
        beta = std::pow(12.0 * nu2, 0.25) / std::sqrt((D + t) * t);
        k = beta * modulus * t * t * t / (6.0 * nu2);
        lambda = 3.0 * D / (2.0 * h) * k * ((2.0 / h + beta) * (2.0 / h + beta) + beta * beta);
        delta = (1.0 - nu / 2.0) * D * D / (4.0 * modulus * t);
        omega = rho * k * beta * delta * (1.0 + h * beta);
        deltaP = P / 8.0 * (2.0 - nu) * D * D / (modulus * t);
        omegaP = rho * k * beta * deltaP * (1.0 + h * beta);
    }
};

// The arguments the routine reads and may change, by the names of the rules'
// formulas.
struct Args {
    explicit Args(UtshtArgs& a)
        : Ds(a.shellId),
          tsArg(a.shellThickness),
          shellMaterial(a.shellMaterial),
          Dc(a.channelId),
          tcArg(a.channelThickness),
          channelMaterial(a.channelMaterial),
          largerGasket(a.largerGasket),
          pattern(a.pattern),
          dt(a.tubeOd),
          tt(a.tubeWall),
          PtDesign(a.tubePressure),
          PsDesign(a.shellPressure),
          p(a.pitch),
          tubeCount(a.tubeCount),
          tubeMaterial(a.tubeMaterial),
          sheetMaterial(a.tubesheetMaterial),
          Wstar(a.boltLoad),
          C(a.boltCircle),
          configArg(a.configuration),
          T(a.tubesheetTemperature),
          Ts(a.shellTemperature),
          Tc(a.channelTemperature),
          Tt(a.tubeTemperature),
          passes(a.passes),
          givenThickness(a.givenThickness),
          codeThickness(a.codeThickness),
          storeFlag(a.store),
          temaThickness(a.temaThickness),
          Gs(a.shellGasket),
          Gc(a.channelGasket),
          Wc(a.channelBoltLoad),
          Ws(a.shellBoltLoad) {}
    float& Ds;
    float& tsArg;
    float& shellMaterial;
    float& Dc;
    float& tcArg;
    float& channelMaterial;
    float& largerGasket;
    float& pattern;
    float& dt;
    float& tt;
    float& PtDesign;
    float& PsDesign;
    float& p;
    float& tubeCount;
    float& tubeMaterial;
    float& sheetMaterial;
    float& Wstar;
    float& C;
    float& configArg;
    float& T;
    float& Ts;
    float& Tc;
    float& Tt;
    float& passes;
    float& givenThickness;
    float& codeThickness;
    std::int64_t& storeFlag;
    float& temaThickness;
    float& Gs;
    float& Gc;
    float& Wc;
    float& Ws;
};

class Calculation : Args {
public:
    explicit Calculation(const Args& args) : Args(args) {}
    void run();

private:
    int config = 0;
    int method = 0;
    bool differential = false;
    bool design = true;
    double inc = 0;
    double D0 = 0, D0sh = 0, A = 0, mu = 0, hg = 0, hgEff = 0, Psv = 0, Ptv = 0;
    double E = 0, Et = 0, Ett = 0, S = 0, Sref = 0, St = 0, Stt = 0, nuSheet = 0.3;
    double csShell = 0, ctTube = 0;
    double band = 0, bandAllowance = 0;
    float bandMaterial = 0.0f;
    Side shell, channel;
    // The pass.
    double h = 0, rho = 0, dStar = 0, pStar = 0, muStar = 0, eRatio = 0, nuStar = 0;
    double largestMmax = 0;
    double lastPs = 0, lastPt = 0;
    bool bendMark[12] = {}, shellMark[12] = {}, channelMark[12] = {};
    bool shellPlastic = false, channelPlastic = false;
    bool shellFailed = false, channelFailed = false;
    float channelFailStress = 0.0f;
    bool setRuns[4] = {};

    static int index(int c, int s) { return 4 * (c - 1) + (s - 1); }
    double ts() const { return W(tsut::ShellThickness); }
    void setUp();
    void effective();
    void start();
    void pass();
    void onCase(int c, int s);
    void finish();
    void leaveReportWords(int govSet, int govCase);
};

void Calculation::setUp() {
    const bool us = w(run::OutputUnitSystem) < 2.0f;
    const double unitFactor = us ? 1.0e6 : 1000.0;
    // A value the job gives is not asked of the library.
    auto modulus = [&](std::int64_t itemNo, float material, float temperature) {
        if (item(itemNo) > 0.0f) return item(itemNo) * unitFactor;
        return static_cast<double>(property(propcode::Modulus, material, temperature)) * 1.0e6;
    };
    config = static_cast<int>(std::clamp<std::int64_t>(code(configArg), 0, 3));
    inc = w(run::ThicknessIncrement);
    design = !(givenThickness > 0.0f);

    // The outer tube limit D_0 and the diameter of the shear check.
    D0 = M(comp::Tubes, col::OuterTubeLimit);
    W(tsut::OuterTubeLimit) = real(D0);
    D0sh = item(in::GivenPerimeterDiameter) > 0.0f ? item(in::GivenPerimeterDiameter) : D0;
    M(comp::Tubes, col::EquivalentTubeLimit) = real(D0sh);
    W(tsut::ShellGasket) = Gs;
    W(tsut::ChannelGasket) = Gc;
    if (!(Wstar > 0.0f)) Wstar = std::max(Wc, Ws);
    hostProgress(1, " B_UTSHT - Calculating ASME tubesheets");
    method = code(item(in::TubesheetOptimization));
    W(tsut::ShellPressure) = PsDesign;
    W(tsut::TubePressure) = PtDesign;
    for (int k = 0; k < 12; ++k) W(ShearThk + k) = 0.0f;
    W(tsut::ChannelRaised) = 0.0f;
    A = M(comp::FrontTubesheet, ZOD);
    W(tsut::TubesheetDiameter) = real(A);
    Psv = -std::fabs(w(run::ShellVacuumPressure));
    Ptv = -std::fabs(w(run::TubeVacuumPressure));
    W(tsut::ShellVacuum) = real(Psv);
    W(tsut::TubeVacuum) = real(Ptv);
    setRuns[0] = true;
    setRuns[1] = Ptv < 0.0;
    setRuns[2] = Psv < 0.0;
    setRuns[3] = Psv < 0.0 && Ptv < 0.0;

    // The pressure the allowable pressures are scaled by.
    // Whole part 2, as the U-tube report reads it, so the report's reduced
    // case set is the one the plate was designed for.
    differential = wholePart(item(in::DifferentialDesign)) == 2;
    W(tsut::ScalingPressure) = differential ? std::fabs(PsDesign - PtDesign) : std::max(PsDesign, PtDesign);

    // The shell band.
    W(tsut::ShellThickness) = tsArg;
    W(tsut::ChannelThickness) = tcArg;
    W(tsut::ShellThicknessGiven) = tsArg;
    band = 0.0;
    bandAllowance = 0.0;
    bandMaterial = 0.0f;
    if (item(in::GivenBandThickness) > 0.0f) {
        bandMaterial = item(in::ShellBandMaterial) > 0.0f ? item(in::ShellBandMaterial) : shellMaterial;
        if (header(bandMaterial, 5) <= 2.0f) bandAllowance = M(comp::ShellSide, col::CorrosionAllowance);
        if (item(in::BandCorrosionAllowance) > 0.0f) bandAllowance = item(in::BandCorrosionAllowance);
        band = item(in::GivenBandThickness) - bandAllowance;
    }
    W(tsut::BandThickness) = real(band);

    // Pitch, layout constant, groove depth and the tubesheet's allowances.
    csShell = M(comp::ShellSideTubesheetData, col::FrontTubesheetAllowance);
    ctTube = M(comp::TubeSideTubesheetData, col::FrontTubesheetAllowance);
    const std::int64_t pat = code(pattern);
    W(tsut::Pitch) = p;
    W(tsut::One) = 1.0f;
    W(tsut::LayoutConstant) = pat == 3 || pat == 4 ? 0.32f : 0.39f;
    W(tsut::ExpansionInput) = M(comp::Tubes, col::GivenExpansionRatio);
    W(tsut::HoleDiameterOrThickness) =
        design ? dt : M(comp::FrontTubesheetWork, col::GivenTubesheetThickness) - real(ctTube + csShell);
    const double shellGroove = code(M(comp::ShellCylinder, ZTYP)) == 20 ? M(comp::FrontTubesheet, ZDIMF) : 0.0f;
    hg = M(comp::FrontTubesheet, ZDIMC) + shellGroove;
    W(tsut::GrooveDepth) = real(hg);
    W(tsut::TubeSideAllowance) = real(ctTube);
    W(tsut::TubeSideGroove) = M(comp::FrontTubesheet, ZDIMC);
    W(tsut::ShellSideGroove) = real(shellGroove);
    W(tsut::ShellSideAllowance) = real(csShell);

    // The untubed lane.
    double width = 0.0;
    if (item(in::GivenLaneWidth) > 0.0f) width = item(in::GivenLaneWidth);
    if (item(in::GivenPassLane) > 0.0f)
        width = std::max(width, static_cast<double>(dt) + item(in::GivenPassLane));
    if (!(width > 0.0)) width = M(comp::Tubes, col::PassLaneWidth);
    if (!(width > 0.0)) {
        width = pat == 1 || pat == 2 ? 0.866 * p : p;
        if (passes > 1.0f) width = 3.0 * dt;
    }
    W(tsut::LaneWidth) = real(std::min(width, 4.0 * p));

    // The reference temperature of the new-and-cold allowable.
    float reference = w(run::OutputUnitSystem) >= 2.0f ? B_TCONV(70.0f, 1.0f) : 70.0f;
    if (CURCOD() >= 2.0f) reference = EnAmbientTemperature();
    W(tsut::ReferenceTemperature) = reference;

    // Tube and tubesheet material values.
    Ett = modulus(in::GivenTubeModulusAtTubesheet, tubeMaterial, T);
    Et = modulus(in::GivenTubeModulus, tubeMaterial, Tt);
    E = modulus(in::GivenTubesheetModulus, sheetMaterial, T);
    Stt = item(in::GivenTubeAllowableAtTubesheet) > 0.0f ? 0.0f : property(propcode::Allowable, tubeMaterial, T);
    St = item(in::TubeAllowableGiven) > 0.0f ? 0.0f : property(propcode::Allowable, tubeMaterial, Tt);
    // Stresses of welded tube already hold the 0.85 joint factor.
    if (notes(tubeMaterial, 0.0f, Tt).weld == 1.0f) {
        St /= 0.85;
        Stt /= 0.85;
    }
    Stt = given(item(in::GivenTubeAllowableAtTubesheet), real(Stt));
    St = given(item(in::TubeAllowableGiven), real(St));
    nuSheet = item(in::GivenTubesheetPoisson) > 0.0f ? item(in::GivenTubesheetPoisson) : header(sheetMaterial, 25);
    if (!(nuSheet > 0.0)) nuSheet = 0.3;
    S = item(in::TubesheetAllowableGiven) > 0.0f ? item(in::TubesheetAllowableGiven)
                                                 : property(propcode::Allowable, sheetMaterial, T);
    Sref = property(propcode::Allowable, sheetMaterial, reference);
    W(tsut::TubesheetModulus) = real(E);
    W(tsut::TubeModulus) = real(Et);
    W(tsut::TubesheetAllowable) = W(tsut::TubesheetAllowableAgain) = real(S);
    W(tsut::TubeAllowable) = real(St);
    W(tsut::TwiceAllowable) = real(2.0 * S);
    W(tsut::PlateStressLimit) = real(0.8 * S);
    W(tsut::ReferenceAllowable) = real(Sref);
    W(tsut::TubeAllowableAtTubesheet) = real(Stt);
    W(tsut::TubeModulusAtTubesheet) = real(Ett);

    // Shell and channel material values.
    const float savedComponent = CURCMP();
    auto side = [&](Side& sd, float material, float temperature, std::int64_t component, std::int64_t syItem,
                    std::int64_t sItem, std::int64_t eItem, std::int64_t nuItem) {
        CURCMP() = static_cast<float>(component);
        sd.Sy = item(syItem) > 0.0f ? item(syItem) : property(propcode::Yield, material, temperature);
        double stress = item(sItem) > 0.0f ? 0.0 : property(propcode::Allowable, material, temperature);
        CURCMP() = savedComponent;
        const Notes n = notes(material, real(sd.Sy), temperature);
        if (n.weld == 1.0f) stress /= 0.85;
        sd.S = given(item(sItem), real(stress));
        sd.Sps = 3.0 * sd.S;
        if (n.twoSy > 0.0f) sd.Sps = std::max(sd.Sps, 2.0 * sd.Sy);
        if (item(in::ElasticPlasticShell) == 2.0f) sd.Sps = 1.5 * sd.S;
        sd.E = modulus(eItem, material, temperature);
        float nu = item(nuItem);
        if (!(nu > 0.0f)) nu = header(material, 25);
        if (!(nu > 0.0f)) nu = 0.3f;
        sd.nu = nu;
    };
    shell.D = Ds;
    shell.t = tsArg;
    channel.D = Dc;
    channel.t = tcArg;
    side(shell, shellMaterial, Ts, comp::ShellCylinder, in::ShellExternalAllowable, in::GivenShellAllowable,
         in::GivenShellModulus, in::GivenShellPoisson);
    side(channel, channelMaterial, Tc, comp::FrontHeadCylinder, in::FrontCylinderExternalAllowable,
         in::GivenChannelAllowable, in::GivenChannelModulus, in::GivenChannelPoisson);
    W(tsut::ShellModulus) = real(shell.E);
    W(tsut::ChannelModulus) = real(channel.E);
    W(tsut::ShellAllowable) = real(shell.S);
    W(tsut::ChannelAllowable) = real(channel.S);
    W(tsut::ShellYield) = real(shell.Sy);
    W(tsut::ChannelYield) = real(channel.Sy);
    W(tsut::ShellStressLimit) = real(1.5 * shell.S);
    W(tsut::ChannelStressLimit) = real(1.5 * channel.S);
    W(tsut::ShellPlasticLimit) = real(shell.Sps);
    W(tsut::ChannelPlasticLimit) = real(channel.Sps);
    W(tsut::ShellPoisson) = real(shell.nu);
    W(tsut::ChannelPoisson) = real(channel.nu);
    for (int k = 0; k < 12; ++k) {
        W(EsCase + k) = W(tsut::ShellModulus);
        W(EcCase + k) = W(tsut::ChannelModulus);
    }

    // The effective groove depth h'_g.
    hgEff = std::max(shellGroove - csShell, 0.0) + std::max(M(comp::FrontTubesheet, ZDIMC) - ctTube, 0.0);
    if (M(comp::FrontTubesheetWork, ZTKS) > 0.0f) hgEff = std::max(hgEff - M(comp::FrontTubesheetWork, ZTKS), 0.0);
    W(tsut::EffectiveGrooveDepth) = real(hgEff);

    // Ligament efficiency mu = (p - d_t) / p and the untubed lane quantities.
    mu = p > 0.0f ? (p - dt) / p : 0.0;
    W(tsut::LigamentEfficiency) = real(mu);
    W(tsut::OuterTubeRadius) = real((D0 - dt) / 2.0);
    B_TSCON2(W(tsut::LaneFirst), W(tsut::LaneSecond), W(tsut::LaneArea));

    lastPs = PsDesign;
    lastPt = PtDesign;
}

// The start of a pass series.
void Calculation::start() {
    if (design) {
        h = D0 * std::fabs(lastPs - lastPt) / (3.2 * mu * S);
        // Equal pressures give no shear thickness to start from.
        if (!(h > 0.0) || !std::isfinite(h)) h = w(run::HalfInchOr12mm);
    } else {
        const double thickness = M(comp::FrontTubesheetWork, col::GivenTubesheetThickness) > 0.0f
                                     ? M(comp::FrontTubesheetWork, col::GivenTubesheetThickness)
                                     : givenThickness;
        h = thickness - ctTube - csShell;
    }
    if (W(tsut::BandThickness) > 0.0f) W(tsut::ShellThickness) = W(tsut::BandThickness);
    shell.t = W(tsut::ShellThickness);
    channel.t = W(tsut::ChannelThickness);
}

// The effective hole diameter d*, pitch p* and ligament efficiency mu* at h
// (UHX-11.5.1) [in | mm].
void Calculation::effective() {
    B_TSCON3(W(tsut::ExpansionRatio), W(tsut::ExpansionInput), real(h), W(tsut::ExpansionSecond));
    rho = W(tsut::ExpansionRatio);
    const double ratio = E > 0.0 && S > 0.0 ? (Ett / E) * (Stt / S) : 0.0;
    const double d1 = dt - 2.0 * rho * tt * ratio;
    const double d2 = dt - 2.0 * static_cast<double>(tt);
    W(tsut::ReducedHoleDiameter) = real(d1);
    W(tsut::BareHoleDiameter) = real(d2);
    dStar = std::max(d1, d2);
    if (!(dStar > 0.0)) dStar = dt;
    W(tsut::EffectiveHoleDiameter) = real(dStar);
    const double root = D0 > 0.0 ? 1.0 - 4.0 * W(tsut::LaneArea) / (Pi * D0 * D0) : 0.0;
    pStar = root > 0.0 ? p / std::sqrt(root) : p;
    muStar = pStar > 0.0 ? (pStar - dStar) / pStar : 0.0;
    W(tsut::EffectivePitch) = real(pStar);
    W(tsut::EffectiveLigament) = real(muStar);
}

// One load case c of pressure set s by UHX-12.5: the shear thickness, the
// plate's moments and bending stress, the shell's and channel's stresses.
void Calculation::onCase(int c, int s) {
    const int x = index(c, s);
    const double setPs = s <= 2 ? PsDesign : Psv;
    const double setPt = s == 1 || s == 3 ? PtDesign : Ptv;
    const double Ps = c == 1 ? 0.0 : setPs;
    const double Pt = c == 2 ? 0.0 : setPt;
    lastPs = Ps;
    lastPt = Pt;
    W(PsUsed + x) = real(Ps);
    W(PtUsed + x) = real(Pt);
    const double dP = Ps - Pt;
    const bool counts = !differential || c == 3;

    // Shear: the thickness D_0 |Ps - Pt| / (3.2 mu S) the plate needs; a design takes it as its least thickness.
    const double shear = D0sh * std::fabs(dP) / (3.2 * mu * S);
    W(ShearThk + x) = real(shear);
    if (design && std::isfinite(shear)) {
        const double rounded = B_RNDUP(real(shear), 1.0f, real(inc));
        if (rounded > h) {
            h = rounded;
            effective();
        }
    }
    // The effective plate: E*/E, nu* and h/p at mu* and h.
    float first = 1.0f, er = 0.0f, ns = 0.0f, hp = 0.0f;
    B_UHXEFF(real(muStar), real(h), p, pattern, first, er, ns, hp);
    eRatio = er;
    nuStar = ns;
    W(tsut::EffectiveModulusRatio) = er;
    W(tsut::EffectivePoisson) = ns;
    W(tsut::ThicknessPitchRatio) = hp;
    const double Estar = eRatio * E;
    // The diameter ratios rho_s and rho_c of the configuration.
    double rhoS = 0.0, rhoC = 0.0;
    if (D0 > 0.0) {
        rhoS = (config == ConfigB || config == ConfigA ? Ds : Gs) / D0;
        rhoC = (config == ConfigE || config == ConfigA ? Dc : Gc) / D0;
    }
    W(tsut::ShellDiameterRatio) = real(rhoS);
    W(tsut::ChannelDiameterRatio) = real(rhoC);
    // M_TS, the moment of the pressures on the untubed rim [in-lb/in | N-mm/mm].
    const double mts = D0 * D0 / 16.0 *
                       ((rhoS - 1.0) * (rhoS * rhoS + 1.0) * Ps - (rhoC - 1.0) * (rhoC * rhoC + 1.0) * Pt);
    W(Mts + x) = real(mts);
    // Shell and channel coefficients beta, k, lambda, delta and omega.
    shell.coefficients(W(EsCase + x), Ps, rhoS, h);
    channel.coefficients(W(EcCase + x), Pt, rhoC, h);
    W(tsut::ShellBeta) = real(shell.beta);
    W(tsut::ChannelBeta) = real(channel.beta);
    W(Ks + x) = real(shell.k);
    W(Kc + x) = real(channel.k);
    W(LambdaS + x) = real(shell.lambda);
    W(LambdaC + x) = real(channel.lambda);
    W(DeltaS + x) = real(shell.delta);
    W(DeltaC + x) = real(channel.delta);
    W(OmegaS + x) = real(shell.omega);
    W(OmegaC + x) = real(channel.omega);
    W(DeltaSPs + x) = real(shell.deltaP);
    W(DeltaCPt + x) = real(channel.deltaP);
    W(OmegaSPs + x) = real(shell.omegaP);
    W(OmegaCPt + x) = real(channel.omegaP);
    if (!shellPlastic) W(DeltaS1 + x) = real(shell.delta);
    if (!channelPlastic) W(DeltaC1 + x) = real(channel.delta);
    const bool shellIntegral = config == ConfigB || config == ConfigA;
    const bool channelIntegral = config == ConfigE || config == ConfigA;
    // K = A / D_0 and the plate's flexibility F.
    const double K = D0 > 0.0 ? A / D0 : 0.0;
    W(tsut::DiameterRatio) = real(K);
    const double plate = Estar > 0.0 ? (1.0 - nuStar) / Estar : 0.0;
    const double F = plate * (E * std::log(K > 0.0 ? K : 1.0) + (shellIntegral ? shell.lambda : 0.0) +
                              (channelIntegral ? channel.lambda : 0.0));
    W(Fw + x) = real(F);
    // M*, the moment at the tubesheet's edge by configuration.
    const double arm = 2.0 * Pi * D0;
    double mStar = mts;
    switch (config) {
        case ConfigD: mStar += (Gc - Gs) * static_cast<double>(Wstar) / arm; break;
        case ConfigB:
            if (!(Wc > 0.0f)) Wc = Wstar;
            mStar += -shell.omegaP - (C - Gc) * static_cast<double>(Wc) / arm;
            break;
        case ConfigE:
            if (!(Ws > 0.0f)) Ws = Wstar;
            mStar += channel.omegaP + (C - Gs) * static_cast<double>(Ws) / arm;
            break;
        default: mStar += channel.omegaP - shell.omegaP; break;
    }
    W(MStar + x) = real(mStar);
    // The plate moments M, M_o and M_max and the bending stress sigma, held to 2 S.
    const double M = (mStar - D0 * D0 / 32.0 * F * dP) / (1.0 + F);
    const double mo = M + D0 * D0 / 64.0 * (3.0 + nuStar) * dP;
    const double mmax = std::max(std::fabs(M), std::fabs(mo));
    const double arm2 = h - hgEff;
    const double sigma = 6.0 * mmax / (muStar * arm2 * arm2);
    W(Mw + x) = real(M);
    W(Mo + x) = real(mo);
    W(MmaxW + x) = real(mmax);
    W(Sigma + x) = real(sigma);
    // A stress without a value fails.
    bendMark[x] = counts && !(sigma <= 2.0 * S);
    W(BendThk + x) = real(hgEff + std::sqrt(6.0 * mmax / (2.0 * S * muStar)));
    if (counts && std::isfinite(mmax)) largestMmax = std::max(largestMmax, mmax);
    W(Tau + x) = real(std::fabs(dP) / (4.0 * mu) * (D0sh / h));

    const double plateTerm = 3.0 * D0 / (h * h) * plate * (M + D0 * D0 / 32.0 * dP);
    // The shell's membrane and bending stresses, held to 1.5 S_s.
    if (!shellPlastic) {
        const double tsu = shell.t;
        const double length = 1.4 * std::sqrt((Ds + tsu) * tsu);
        W(tsut::ShellBandLength) = real(length);
        W(tsut::ShellBandLengthRounded) = B_RNDUP(real(length), 1.0f, real(inc));
        const double sm = Ds * static_cast<double>(Ds) * Ps / (4.0 * tsu * (Ds + tsu));
        const double sb = 6.0 / (tsu * tsu) * shell.k * (shell.beta * shell.deltaP + (shell.beta + 2.0 / h) * plateTerm);
        const double ss = std::max(std::fabs(sm - sb + Ps), std::fabs(sm + sb));
        W(SigmaSm + x) = real(sm);
        W(SigmaSb + x) = real(sb);
        W(SigmaS + x) = real(ss);
        shellMark[x] = counts && !(ss <= 1.5 * shell.S);
    }
    // The channel's membrane and bending stresses, held to 1.5 S_c.
    if (!channelPlastic) {
        const double tcu = channel.t;
        const double length = 1.4 * std::sqrt((Dc + tcu) * tcu);
        W(tsut::ChannelBandLength) = real(length);
        W(tsut::ChannelBandLengthRounded) = B_RNDUP(real(length), 1.0f, real(inc));
        const double sm = Dc * static_cast<double>(Dc) * Pt / (4.0 * tcu * (Dc + tcu));
        const double sb =
            6.0 / (tcu * tcu) * channel.k * (channel.beta * channel.deltaP - (channel.beta + 2.0 / h) * plateTerm);
        const double sc = std::max(std::fabs(sm - sb + Pt), std::fabs(sm + sb));
        W(SigmaCm + x) = real(sm);
        W(SigmaCb + x) = real(sb);
        W(SigmaC + x) = real(sc);
        channelMark[x] = counts && !(sc <= 1.5 * channel.S);
    }
}

void Calculation::pass() {
    effective();
    largestMmax = 0.0;
    for (int s = 1; s <= 4; ++s) {
        if (!setRuns[s - 1]) continue;
        for (int c = 1; c <= 3; ++c) onCase(c, s);
    }
}

void Calculation::run() {
    setUp();
    start();
    const bool shellIntegral = config == ConfigB || config == ConfigA;
    const bool channelIntegral = config == ConfigE || config == ConfigA;
    auto clearMarks = [&] {
        std::fill(std::begin(bendMark), std::end(bendMark), false);
        shellPlastic = channelPlastic = false;
    };
    int passes = 0, restarts = 0;
    while (true) {
        if (++passes > utsht::PassBound) {
            hostProgress(1, " B_UTSHT - stopped after " + std::to_string(utsht::PassBound) + " passes");
            break;
        }
        pass();
        // A bending failure in design raises the thickness one increment.
        const bool bending = std::any_of(std::begin(bendMark), std::end(bendMark), [](bool b) { return b; });
        if (bending && design) {
            clearMarks();
            h += inc;
            continue;
        }
        // Shell and channel failures by configuration.
        auto check = [&](bool integral, const bool* marks, std::int64_t modulusWord, std::int64_t stressWord,
                         const Side& sd, bool plastic, bool& failed, bool& needs) {
            failed = needs = false;
            if (!integral) return;
            for (int s = 1; s <= 4; ++s) {
                if (!setRuns[s - 1]) continue;
                for (int c = 1; c <= 3; ++c) {
                    const int x = index(c, s);
                    if (!marks[x]) continue;
                    const double sigma = W(stressWord + x);
                    if (sigma <= sd.Sps) {
                        if (!plastic) {
                            if (item(in::ElasticPlasticShell) != 2.0f)
                                W(modulusWord + x) = real(sd.E * std::sqrt(1.5 * sd.S / sigma));
                            needs = true;
                        }
                    } else {
                        failed = true;
                        if (stressWord == SigmaC) channelFailStress = real(sigma);
                    }
                }
            }
        };
        bool shellNeeds = false, channelNeeds = false;
        check(shellIntegral, shellMark, EsCase, SigmaS, shell, shellPlastic, shellFailed, shellNeeds);
        const bool restartable = restarts < utsht::RestartBound;
        if (shellFailed && method == 2 && !(item(in::GivenBandThickness) > 0.0f) && restartable) {
            ++restarts;
            double b = W(tsut::BandThickness);
            if (b < tsArg) b = B_RNDUP(tsArg, 1.0f, real(inc));
            b += inc;
            W(tsut::BandThickness) = real(b);
            band = W(tsut::BandThickness);
            if (!(bandMaterial > 0.0f)) {
                bandMaterial = shellMaterial;
                bandAllowance = M(comp::ShellSide, col::CorrosionAllowance);
            }
            clearMarks();
            start();
            continue;
        }
        check(channelIntegral, channelMark, EcCase, SigmaC, channel, channelPlastic, channelFailed, channelNeeds);
        if (channelFailed && method == 3 && restartable) {
            ++restarts;
            tcArg = real(static_cast<double>(W(tsut::ChannelThickness)) + inc);
            W(tsut::ChannelThickness) = tcArg;
            W(tsut::ChannelRaised) = tcArg;
            clearMarks();
            start();
            continue;
        }
        if (restarts >= utsht::RestartBound && ((shellFailed && method == 2) || (channelFailed && method == 3)))
            hostProgress(1, " B_UTSHT - stopped after " + std::to_string(utsht::RestartBound) + " restarts");
        // Optimisation method 1 raises the tubesheet for a shell or channel failure.
        if ((shellFailed || channelFailed) && method == 1) {
            clearMarks();
            h += inc;
            continue;
        }
        // A shell or channel stress between 1.5 S and S_PS asks for an elastic-plastic pass.
        if (!shellFailed && shellNeeds) {
            shellPlastic = true;
            continue;
        }
        if (!channelFailed && channelNeeds) {
            channelPlastic = true;
            continue;
        }
        break;
    }
    finish();
}

void Calculation::finish() {
    // The shear check and the bending result of the last pass.
    bool shearFails = false;
    bool bending = false;
    for (int s = 1; s <= 4; ++s) {
        if (!setRuns[s - 1]) continue;
        for (int c = 1; c <= 3; ++c) {
            const int x = index(c, s);
            // The design meets the shear of every case, differential or not;
            // a rated plate is held to the same.
            if (h < W(ShearThk + x)) shearFails = true;
            if (bendMark[x]) bending = true;
        }
    }
    // Kept for UtshtPostPlateMessages: a later call (another plate tried by
    // the section) replaces them, so only the settled plate's are said.
    pending = {};
    pending.component = static_cast<std::int64_t>(CURCMP());
    pending.shellValues = true;
    pending.bending = bending;
    pending.shear = shearFails;
    if (W(tsut::BandThickness) > 0.0f) {
        M(comp::ShellCylinder, col::BandThickness) = real(W(tsut::BandThickness) + bandAllowance);
        M(comp::ShellCylinder, col::BandOutsideDiameter) =
            M(comp::ShellCylinder, col::InsideDiameter) + 2.0f * M(comp::ShellCylinder, col::BandThickness);
        M(comp::ShellCylinder, col::BandAllowance) = real(bandAllowance);
    } else {
        M(comp::ShellCylinder, col::BandThickness) = M(comp::ShellCylinder, col::BandOutsideDiameter) =
            M(comp::ShellCylinder, col::BandAllowance) = 0.0f;
    }

    // The governing case.
    double best = 0.0, govPs = PsDesign, govPt = PtDesign, largestShear = 0.0, largestBend = 0.0;
    int govSet = 1, govCase = 1;
    for (int s = 1; s <= 4; ++s) {
        if (!setRuns[s - 1]) continue;
        for (int c = 1; c <= 3; ++c) {
            const int x = index(c, s);
            const double bend = W(BendThk + x);
            if (bend > best) {
                best = bend;
                govSet = s;
                govCase = c;
                govPs = W(PsUsed + x);
                govPt = W(PtUsed + x);
            }
            if (differential && c != 3) continue;
            largestShear = std::max(largestShear, static_cast<double>(W(ShearThk + x)));
            largestBend = std::max(largestBend, bend);
        }
    }
    W(tsut::GoverningSet) = static_cast<float>(govSet);
    // 528 and 526 name the stress and limit of the case the pages print when
    // that case fails, else of the first case that fails.
    const auto failing = [&](std::int64_t word, const Side& sd, bool failed, float& stress, float& limit) {
        if (!failed) return false;
        const auto fails = [&](int s, int c) {
            return setRuns[s - 1] && !(W(word + index(c, s)) <= sd.Sps);
        };
        int fs = govSet, fc = govCase;
        if (!fails(fs, fc)) {
            fs = 0;
            for (int s = 1; s <= 4 && fs == 0; ++s)
                for (int c = 1; c <= 3; ++c)
                    if (fails(s, c)) {
                        fs = s;
                        fc = c;
                        break;
                    }
        }
        stress = fs > 0 ? W(word + index(fc, fs)) : channelFailStress;
        limit = real(sd.Sps);
        return true;
    };
    pending.shell = failing(SigmaS, shell, shellFailed, pending.shellStress, pending.shellLimit);
    pending.channel = failing(SigmaC, channel, channelFailed, pending.channelStress, pending.channelLimit);
    M(comp::FrontTubesheetRecord, col::CodeRequiredThickness) = real(std::max(largestShear, largestBend));

    // The allowable pressures.
    const std::int64_t rule = code(TSMETH());
    double ta = rule == 1 ? h : rule == 2 ? temaThickness : std::max(h, static_cast<double>(temaThickness));
    if (givenThickness > 0.0f) ta = givenThickness;
    if (!(govPs > 0.0) || !(govPt > 0.0)) W(tsut::ScalingPressure) = real(std::fabs(govPs) + std::fabs(govPt));
    const double P = W(tsut::ScalingPressure);
    W(tsut::AllowablePressure) = W(tsut::ColdPressure) = 0.0f;
    // Without a moment the plate limits no pressure.
    if (largestMmax > 0.0 && muStar > 0.0) {
        const double hot = 2.0 * S * P * ta * ta * muStar / (6.0 * largestMmax);
        const double tn = ta + ctTube + csShell;
        const double cold = 2.0 * Sref * P * tn * tn * muStar / (6.0 * largestMmax);
        W(tsut::AllowablePressure) = real(hot);
        W(tsut::ColdPressure) = real(cold);
    }

    // The result and the words the report pages read.
    codeThickness = real(h);
    W(tsut::TubesheetMaterial) = sheetMaterial;
    W(tsut::TubeMaterial) = tubeMaterial;
    W(tsut::ShellTemperature) = Ts;
    W(tsut::ChannelTemperature) = Tc;
    W(tsut::ShellDiameter) = Ds;
    W(tsut::TubeDiameter) = dt;
    W(tsut::TubeCount) = tubeCount;
    W(tsut::PitchAgain) = p;
    W(tsut::ChannelDiameter) = Dc;
    W(tsut::TubeWall) = tt;
    W(tsut::LargerGasket) = largerGasket;
    W(tsut::Pattern) = pattern;
    W(tsut::BoltCircle) = C;
    W(tsut::BoltLoad) = Wstar;
    W(tsut::ShellMaterial) = shellMaterial;
    W(tsut::ChannelMaterial) = channelMaterial;
    W(tsut::Configuration) = static_cast<float>(config);
    W(tsut::ThicknessReached) = real(h);
    W(tsut::ShellBoltLoad) = Ws;
    W(tsut::ChannelBoltLoad) = Wc;
    W(tsut::TubeTemperature) = Tt;
    W(tsut::TubesheetTemperature) = T;
    if (storeFlag == 1) {
        std::int64_t status = 0;
        DSKIO(2, 1, 6, 15, status);
    }
    WriteResultReal("TubSh_xMuStar", real(muStar));
    WriteResultReal("TubSh_xMu", real(mu));
    WriteResultInt("TubShOptMethod", method);
    // The plate checked; the groove's h'g has a key of its own.
    WriteResultReal("TubSh_thk", real(h));
    WriteResultReal("TubSh_hg", real(hg));
    WriteResultReal("TubSh_hg_prime", real(hgEff));

    // The flanged extension.
    if (config == ConfigE) {
        TSASRES.pair(11, 1) = T;
        TSASRES.pair(6, 1) = real(S);
        TSASRES.pair(7, 1) = real(Sref);
        TSASRES.pair(12, 1) = W(tsut::ReferenceTemperature);
    }
    GeoBlock& sheet = CMPGEO.tubesheet(1);
    sheet.outsideDiameter = real(A);
    sheet.stress = real(S);
    sheet.ambientStress = real(Sref);
    sheet.poisson = real(nuSheet);
    sheet.temperature = T;
    switch (config) {
        case ConfigD: {
            B_TSCON1(17, 1);
            // The shell flange's pair sits at index 2, and the plate it clamps
            // is this same tubesheet: without its row the pair works with S,
            // A and nu of 0 and gives no thickness.
            GeoBlock& second = CMPGEO.tubesheet(2);
            second.outsideDiameter = sheet.outsideDiameter;
            second.stress = sheet.stress;
            second.ambientStress = sheet.ambientStress;
            second.poisson = sheet.poisson;
            second.temperature = sheet.temperature;
            B_TSCON1(21, 2);
            break;
        }
        case ConfigB: B_TSCON1(17, 1); break;
        case ConfigE:
            B_TSFXTA(1);
            B_TSCON1(21, 1);
            break;
        default: break;
    }
    leaveReportWords(govSet, govCase);
}

// The U-tube report prints this calculation by the report record's word
// numbers: tubesheet index 1, the pressure sets as the governing-case selector
// and the three load cases. What the calculation has no value for stays
// unfilled and prints "-".
void Calculation::leaveReportWords(int govSet, int govCase) {
    const auto set = [](std::int64_t n, double v) { utube_words::set(n, real(v)); };
    set(1, E);
    set(2, Et);
    set(3, shell.E);
    set(4, channel.E);
    set(5, S);
    set(6, W(tsut::TubeAllowable));
    set(7, shell.S);
    set(8, channel.S);
    set(9, W(tsut::LaneWidth));
    set(10, PsDesign);
    set(11, PtDesign);
    set(20, ctTube);
    set(22, mu);
    set(23, D0);
    set(24, W(tsut::OuterTubeRadius));
    set(26, dStar);
    set(28, pStar);
    set(29, muStar);
    set(32, config);
    set(51, W(tsut::DiameterRatio));
    set(52, nuStar);
    set(85, sheetMaterial);
    set(86, tubeMaterial);
    set(87, Ts);
    set(88, Tc);
    set(90, dt);
    set(91, tubeCount);
    set(92, p);
    set(94, tt);
    set(95, largerGasket);
    set(96, pattern);
    set(97, C);
    set(98, Wstar);
    set(106, eRatio);
    set(107, W(tsut::ThicknessPitchRatio));
    set(226, shell.nu);
    set(227, channel.nu);
    set(620, A);
    set(1405, h);
    set(1407, Gs);
    set(1408, Gc);
    set(1409, Ws);
    set(1410, Wc);
    // The plate's bending allowable, 2 S, in both places the report reads it.
    set(1527, 2.0 * S);
    set(2245, 2.0 * S);
    set(1530, 1.5 * shell.S);
    set(1531, 1.5 * channel.S);
    set(1644, shell.Sps);
    set(1645, channel.Sps);
    set(1646, hgEff);
    set(1647, govSet);
    set(1648, Psv);
    set(1649, Ptv);
    set(1652, W(tsut::BandThickness));
    if (W(tsut::BandThickness) > 0.0f) {
        set(2071, W(tsut::BandThickness));
        set(2072, W(tsut::ShellBandLengthRounded));
    }
    set(1656, shell.Sy);
    set(1657, channel.Sy);
    set(1714, 0.8 * S);
    set(1716, W(tsut::LaneArea));
    set(2054, Stt);
    set(2055, Ett);
    set(2056, Tt);
    set(2057, T);
    set(2058, W(tsut::TubeSideGroove));
    set(2059, W(tsut::ShellSideGroove));
    set(2060, csShell);
    set(2062, 1);
    set(2063, Ds);
    set(2064, W(tsut::ShellBandLength));
    set(2065, W(tsut::ShellThickness));
    set(2067, Dc);
    set(2068, W(tsut::ChannelBandLength));
    set(2069, W(tsut::ChannelThickness));
    set(2247, govCase);
    set(2248, 1);
    set(2249, govSet);
    set(2259, W(tsut::ShellDiameterRatio));
    set(2261, W(tsut::ChannelDiameterRatio));
    set(2263, W(tsut::ShellBeta));
    set(2265, W(tsut::ChannelBeta));
    set(2267, W(tsut::ExpansionRatio));
    set(2269, W(tsut::ExpansionSecond));

    // The bolt load in the M* of the configuration; a has none.
    const float load = config == ConfigD ? Wstar : config == ConfigB ? Wc : config == ConfigE ? Ws : 0.0f;
    if (config != ConfigA)
        for (int c = 1; c <= 3; ++c) utube_words::set(utube_words::wStarWord(c), load);

    struct Pair {
        std::int64_t report, work;
    };
    static constexpr Pair arrays[] = {
        {170, Mts},      {228, LambdaS},  {396, LambdaC},  {564, Fw},       {621, MStar},   {677, Mw},
        {733, Mo},       {789, MmaxW},    {845, Sigma},    {901, SigmaSm},  {957, SigmaSb}, {1013, SigmaS},
        {1069, SigmaCm}, {1125, SigmaCb}, {1181, SigmaC},  {1237, BendThk}, {1293, EsCase}, {1349, EcCase},
        {1411, PsUsed},  {1467, PtUsed},  {1532, Ks},      {1588, Kc},      {1658, Tau},    {1830, OmegaS},
        {1886, OmegaC},  {1942, DeltaS},  {1998, DeltaC},  {2077, ShearThk}};
    for (int s = 1; s <= 4; ++s) {
        if (!setRuns[s - 1]) continue;
        for (int c = 1; c <= 3; ++c) {
            const int x = index(c, s);
            for (const Pair& a : arrays) utube_words::setCase(a.report, 1, s, c, W(a.work + x));
            utube_words::setCase(2133, 1, s, c, W(PsUsed + x) - W(PtUsed + x));
            // Below this pressure difference the plate needs no shear check.
            const double limit = D0sh > 0.0 ? 3.2 * S * mu * h / D0sh : 0.0;
            utube_words::setCase(2189, 1, s, c, real(limit));
        }
    }
}

}  // namespace

void UtshtPostPlateMessages() { PostPlateWarnings(pending); }

void ResetUtshtRun() { pending = {}; }

void B_UTSHT(UtshtArgs& args) {
    // Records 1 to 5 come cleared by the driver; record 6 starts clean here.
    for (std::int64_t k = 1; k <= 100; ++k) COMPRSLT.B(k, 6) = 0.0f;
    // The report words describe this calculation alone.
    utube_words::clear();
    Calculation c(Args{args});
    c.run();
}

}  // namespace pyrle
