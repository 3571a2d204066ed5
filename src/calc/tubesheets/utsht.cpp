// The U-tube tubesheet by the code rules: design or rating over up to four
// pressure sets and three load cases, the shell and channel next to an integral
// tubesheet with one elastic-plastic pass each, the optimisation of band,
// channel or thickness, the allowable pressures and the stored record of
// component 15.
#include "calc/tubesheets/utsht.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "calc/shells/pressure_parts.h"
#include "calc/tubesheets/code_helpers.h"
#include "calc/tubesheets/section_access.h"
#include "calc/tubesheets/tubesheets.h"
#include "data/neighbour_records.h"
#include "data/property_records.h"
#include "data/result_store_records.h"
#include "data/text.h"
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

// Word n (1 to 600) of the work records, set B.
float& W(std::int64_t n) { return COMPRSLT.B((n - 1) % 100 + 1, (n - 1) / 100 + 1); }
float& W(std::int64_t record, std::int64_t word) { return COMPRSLT.B(word, record); }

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
    // Works the edge coefficients of a shell (pressure P, radius ratio rho) of
    // modulus E at tubesheet thickness h.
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
    double ts() const { return W(1, 12); }
    void setUp();
    void effective();
    void start();
    void pass();
    void onCase(int c, int s);
    void finish();
    void leaveReportWords(int govSet, int govCase);
};

void Calculation::setUp() {
    const bool us = w(95) < 2.0f;
    const double unitFactor = us ? 1.0e6 : 1000.0;
    // A value the job gives is not asked of the library.
    auto modulus = [&](std::int64_t itemNo, float material, float temperature) {
        if (item(itemNo) > 0.0f) return item(itemNo) * unitFactor;
        return static_cast<double>(property(propcode::Modulus, material, temperature)) * 1.0e6;
    };
    config = static_cast<int>(std::clamp<std::int64_t>(code(configArg), 0, 3));
    inc = w(1);
    design = !(givenThickness > 0.0f);

    // 1, 2
    D0 = M(38, ZDIMI);
    W(1, 23) = real(D0);
    D0sh = item(1168) > 0.0f ? item(1168) : D0;
    M(38, ZDIMF) = real(D0sh);
    W(4, 91) = Gs;
    W(4, 92) = Gc;
    if (!(Wstar > 0.0f)) Wstar = std::max(Wc, Ws);
    hostProgress(1, " B_UTSHT - Calculating ASME tubesheets");
    method = code(item(147));
    W(1, 10) = PsDesign;
    W(1, 11) = PtDesign;
    for (int k = 0; k < 12; ++k) W(ShearThk + k) = 0.0f;
    W(5, 63) = 0.0f;
    A = M(11, ZOD);
    W(3, 21) = real(A);
    Psv = -std::fabs(w(74));
    Ptv = -std::fabs(w(75));
    W(5, 56) = real(Psv);
    W(5, 57) = real(Ptv);
    setRuns[0] = true;
    setRuns[1] = Ptv < 0.0;
    setRuns[2] = Psv < 0.0;
    setRuns[3] = Psv < 0.0 && Ptv < 0.0;

    // 3
    // Whole part 2, as the U-tube report reads it, so the report's reduced
    // case set is the one the plate was designed for.
    differential = wholePart(item(101)) == 2;
    W(1, 29) = differential ? std::fabs(PsDesign - PtDesign) : std::max(PsDesign, PtDesign);

    // 4: the shell band.
    W(1, 12) = tsArg;
    W(1, 13) = tcArg;
    W(5, 59) = tsArg;
    band = 0.0;
    bandAllowance = 0.0;
    bandMaterial = 0.0f;
    if (item(86) > 0.0f) {
        bandMaterial = item(85) > 0.0f ? item(85) : shellMaterial;
        if (header(bandMaterial, 5) <= 2.0f) bandAllowance = M(124, ZDIMA);
        if (item(141) > 0.0f) bandAllowance = item(141);
        band = item(86) - bandAllowance;
    }
    W(5, 60) = real(band);

    // 5
    csShell = M(129, ZDIMA);
    ctTube = M(130, ZDIMA);
    const std::int64_t pat = code(pattern);
    W(1, 14) = p;
    W(1, 15) = 1.0f;
    W(1, 16) = pat == 3 || pat == 4 ? 0.32f : 0.39f;
    W(1, 17) = M(38, 17);
    W(1, 18) = design ? dt : M(15, ZDIMH) - real(ctTube + csShell);
    const double shellGroove = code(M(1, ZTYP)) == 20 ? M(11, ZDIMF) : 0.0f;
    hg = M(11, ZDIMC) + shellGroove;
    W(1, 19) = real(hg);
    W(1, 20) = real(ctTube);
    W(6, 58) = M(11, ZDIMC);
    W(6, 59) = real(shellGroove);
    W(6, 60) = real(csShell);

    // 6: the untubed lane.
    double width = 0.0;
    if (item(1158) > 0.0f) width = item(1158);
    if (item(1166) > 0.0f) width = std::max(width, static_cast<double>(dt) + item(1166));
    if (!(width > 0.0)) width = M(38, ZDIMJ);
    if (!(width > 0.0)) {
        width = pat == 1 || pat == 2 ? 0.866 * p : p;
        if (passes > 1.0f) width = 3.0 * dt;
    }
    W(1, 9) = real(std::min(width, 4.0 * p));

    // 7
    float reference = w(95) >= 2.0f ? B_TCONV(70.0f, 1.0f) : 70.0f;
    if (CURCOD() >= 2.0f) reference = EnAmbientTemperature();
    W(2, 7) = reference;

    // 8, 9: tube and tubesheet.
    Ett = modulus(1650, tubeMaterial, T);
    Et = modulus(1494, tubeMaterial, Tt);
    E = modulus(1298, sheetMaterial, T);
    Stt = item(1140) > 0.0f ? 0.0f : property(propcode::Allowable, tubeMaterial, T);
    St = item(145) > 0.0f ? 0.0f : property(propcode::Allowable, tubeMaterial, Tt);
    // Stresses of welded tube already hold the 0.85 joint factor.
    if (notes(tubeMaterial, 0.0f, Tt).weld == 1.0f) {
        St /= 0.85;
        Stt /= 0.85;
    }
    Stt = given(item(1140), real(Stt));
    St = given(item(145), real(St));
    nuSheet = item(1300) > 0.0f ? item(1300) : header(sheetMaterial, 25);
    if (!(nuSheet > 0.0)) nuSheet = 0.3;
    S = item(144) > 0.0f ? item(144) : property(propcode::Allowable, sheetMaterial, T);
    Sref = property(propcode::Allowable, sheetMaterial, reference);
    W(1, 1) = real(E);
    W(1, 2) = real(Et);
    W(1, 5) = W(1, 64) = real(S);
    W(1, 6) = real(St);
    W(5, 23) = real(2.0 * S);
    W(5, 78) = real(0.8 * S);
    W(2, 8) = real(Sref);
    W(6, 54) = real(Stt);
    W(6, 55) = real(Ett);

    // 10: shell and channel.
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
        if (item(1656) == 2.0f) sd.Sps = 1.5 * sd.S;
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
    side(shell, shellMaterial, Ts, 1, 1288, 1287, 1289, 1291);
    side(channel, channelMaterial, Tc, 2, 1293, 1292, 1294, 1296);
    W(1, 3) = real(shell.E);
    W(1, 4) = real(channel.E);
    W(1, 7) = real(shell.S);
    W(1, 8) = real(channel.S);
    W(5, 64) = real(shell.Sy);
    W(5, 65) = real(channel.Sy);
    W(5, 26) = real(1.5 * shell.S);
    W(5, 27) = real(1.5 * channel.S);
    W(5, 52) = real(shell.Sps);
    W(5, 53) = real(channel.Sps);
    W(2, 35) = real(shell.nu);
    W(2, 36) = real(channel.nu);
    for (int k = 0; k < 12; ++k) {
        W(EsCase + k) = W(1, 3);
        W(EcCase + k) = W(1, 4);
    }

    // 11: the effective groove depth.
    hgEff = std::max(shellGroove - csShell, 0.0) + std::max(M(11, ZDIMC) - ctTube, 0.0);
    if (M(15, ZTKS) > 0.0f) hgEff = std::max(hgEff - M(15, ZTKS), 0.0);
    W(5, 54) = real(hgEff);

    // 12
    mu = p > 0.0f ? (p - dt) / p : 0.0;
    W(1, 22) = real(mu);
    W(1, 24) = real((D0 - dt) / 2.0);
    B_TSCON2(W(5, 79), W(5, 80), W(5, 81));

    lastPs = PsDesign;
    lastPt = PtDesign;
}

// The start of a pass series.
void Calculation::start() {
    if (design) {
        h = D0 * std::fabs(lastPs - lastPt) / (3.2 * mu * S);
        // Equal pressures give no shear thickness to start from.
        if (!(h > 0.0) || !std::isfinite(h)) h = w(21);
    } else {
        const double thickness = M(15, ZDIMH) > 0.0f ? M(15, ZDIMH) : givenThickness;
        h = thickness - ctTube - csShell;
    }
    if (W(5, 60) > 0.0f) W(1, 12) = W(5, 60);
    shell.t = W(1, 12);
    channel.t = W(1, 13);
}

// The effective hole diameter, pitch and ligament efficiency at h.
void Calculation::effective() {
    B_TSCON3(W(1, 25), W(1, 17), real(h), W(5, 58));
    rho = W(1, 25);
    const double ratio = E > 0.0 && S > 0.0 ? (Ett / E) * (Stt / S) : 0.0;
    const double d1 = dt - 2.0 * rho * tt * ratio;
    const double d2 = dt - 2.0 * static_cast<double>(tt);
    W(1, 99) = real(d1);
    W(1, 100) = real(d2);
    dStar = std::max(d1, d2);
    if (!(dStar > 0.0)) dStar = dt;
    W(1, 26) = real(dStar);
    const double root = D0 > 0.0 ? 1.0 - 4.0 * W(5, 81) / (Pi * D0 * D0) : 0.0;
    pStar = root > 0.0 ? p / std::sqrt(root) : p;
    muStar = pStar > 0.0 ? (pStar - dStar) / pStar : 0.0;
    W(1, 27) = real(pStar);
    W(1, 28) = real(muStar);
}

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

    // 17
    const double shear = D0sh * std::fabs(dP) / (3.2 * mu * S);
    W(ShearThk + x) = real(shear);
    if (design && std::isfinite(shear)) {
        const double rounded = B_RNDUP(real(shear), 1.0f, real(inc));
        if (rounded > h) {
            h = rounded;
            effective();
        }
    }
    // 18
    float first = 1.0f, er = 0.0f, ns = 0.0f, hp = 0.0f;
    B_UHXEFF(real(muStar), real(h), p, pattern, first, er, ns, hp);
    eRatio = er;
    nuStar = ns;
    W(2, 3) = er;
    W(1, 50) = ns;
    W(2, 4) = hp;
    const double Estar = eRatio * E;
    // 19
    double rhoS = 0.0, rhoC = 0.0;
    if (D0 > 0.0) {
        rhoS = (config == ConfigB || config == ConfigA ? Ds : Gs) / D0;
        rhoC = (config == ConfigE || config == ConfigA ? Dc : Gc) / D0;
    }
    W(5, 19) = real(rhoS);
    W(5, 20) = real(rhoC);
    // 20
    const double mts = D0 * D0 / 16.0 *
                       ((rhoS - 1.0) * (rhoS * rhoS + 1.0) * Ps - (rhoC - 1.0) * (rhoC * rhoC + 1.0) * Pt);
    W(Mts + x) = real(mts);
    // 21
    shell.coefficients(W(EsCase + x), Ps, rhoS, h);
    channel.coefficients(W(EcCase + x), Pt, rhoC, h);
    W(5, 21) = real(shell.beta);
    W(5, 22) = real(channel.beta);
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
    // 22
    const double K = D0 > 0.0 ? A / D0 : 0.0;
    W(1, 49) = real(K);
    const double plate = Estar > 0.0 ? (1.0 - nuStar) / Estar : 0.0;
    const double F = plate * (E * std::log(K > 0.0 ? K : 1.0) + (shellIntegral ? shell.lambda : 0.0) +
                              (channelIntegral ? channel.lambda : 0.0));
    W(Fw + x) = real(F);
    // 23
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
    // 24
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
    // 25
    if (!shellPlastic) {
        const double tsu = shell.t;
        const double length = 1.4 * std::sqrt((Ds + tsu) * tsu);
        W(5, 25) = real(length);
        W(5, 61) = B_RNDUP(real(length), 1.0f, real(inc));
        const double sm = Ds * static_cast<double>(Ds) * Ps / (4.0 * tsu * (Ds + tsu));
        const double sb = 6.0 / (tsu * tsu) * shell.k * (shell.beta * shell.deltaP + (shell.beta + 2.0 / h) * plateTerm);
        const double ss = std::max(std::fabs(sm - sb + Ps), std::fabs(sm + sb));
        W(SigmaSm + x) = real(sm);
        W(SigmaSb + x) = real(sb);
        W(SigmaS + x) = real(ss);
        shellMark[x] = counts && !(ss <= 1.5 * shell.S);
    }
    // 26
    if (!channelPlastic) {
        const double tcu = channel.t;
        const double length = 1.4 * std::sqrt((Dc + tcu) * tcu);
        W(5, 24) = real(length);
        W(5, 62) = B_RNDUP(real(length), 1.0f, real(inc));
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
        // 27
        const bool bending = std::any_of(std::begin(bendMark), std::end(bendMark), [](bool b) { return b; });
        if (bending && design) {
            clearMarks();
            h += inc;
            continue;
        }
        // 29, 30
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
                            if (item(1656) != 2.0f) W(modulusWord + x) = real(sd.E * std::sqrt(1.5 * sd.S / sigma));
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
        if (shellFailed && method == 2 && !(item(86) > 0.0f) && restartable) {
            ++restarts;
            double b = W(5, 60);
            if (b < tsArg) b = B_RNDUP(tsArg, 1.0f, real(inc));
            b += inc;
            W(5, 60) = real(b);
            band = W(5, 60);
            if (!(bandMaterial > 0.0f)) {
                bandMaterial = shellMaterial;
                bandAllowance = M(124, ZDIMA);
            }
            clearMarks();
            start();
            continue;
        }
        check(channelIntegral, channelMark, EcCase, SigmaC, channel, channelPlastic, channelFailed, channelNeeds);
        if (channelFailed && method == 3 && restartable) {
            ++restarts;
            tcArg = real(static_cast<double>(W(1, 13)) + inc);
            W(1, 13) = tcArg;
            W(5, 63) = tcArg;
            clearMarks();
            start();
            continue;
        }
        if (restarts >= utsht::RestartBound && ((shellFailed && method == 2) || (channelFailed && method == 3)))
            hostProgress(1, " B_UTSHT - stopped after " + std::to_string(utsht::RestartBound) + " restarts");
        // 31
        if ((shellFailed || channelFailed) && method == 1) {
            clearMarks();
            h += inc;
            continue;
        }
        // 32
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
    // 28, 33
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
    if (shellFailed) B_MSGPST(528, WarningKind);
    if (channelFailed) B_MSGPST(526, WarningKind, 0, 0, 0, channelFailStress, real(channel.Sps));
    if (bending) B_MSGPST(151, WarningKind);
    if (shearFails) B_MSGPST(361, WarningKind);
    if (W(5, 60) > 0.0f) {
        M(1, 19) = real(W(5, 60) + bandAllowance);
        M(1, 20) = M(1, 13) + 2.0f * M(1, 19);
        M(1, 21) = real(bandAllowance);
    } else {
        M(1, 19) = M(1, 20) = M(1, 21) = 0.0f;
    }

    // 34: the governing case.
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
    W(5, 55) = static_cast<float>(govSet);
    M(13, 30) = real(std::max(largestShear, largestBend));

    // 35, 36: the allowable pressures.
    const std::int64_t rule = code(TSMETH());
    double ta = rule == 1 ? h : rule == 2 ? temaThickness : std::max(h, static_cast<double>(temaThickness));
    if (givenThickness > 0.0f) ta = givenThickness;
    if (!(govPs > 0.0) || !(govPt > 0.0)) W(1, 29) = real(std::fabs(govPs) + std::fabs(govPt));
    const double P = W(1, 29);
    W(2, 6) = W(2, 9) = 0.0f;
    // Without a moment the plate limits no pressure.
    if (largestMmax > 0.0 && muStar > 0.0) {
        const double hot = 2.0 * S * P * ta * ta * muStar / (6.0 * largestMmax);
        const double tn = ta + ctTube + csShell;
        const double cold = 2.0 * Sref * P * tn * tn * muStar / (6.0 * largestMmax);
        W(2, 6) = real(hot);
        W(2, 9) = real(cold);
    }

    // 37
    codeThickness = real(h);
    W(1, 83) = sheetMaterial;
    W(1, 84) = tubeMaterial;
    W(1, 85) = Ts;
    W(1, 86) = Tc;
    W(1, 87) = Ds;
    W(1, 88) = dt;
    W(1, 89) = tubeCount;
    W(1, 90) = p;
    W(1, 91) = Dc;
    W(1, 92) = tt;
    W(1, 93) = largerGasket;
    W(1, 94) = pattern;
    W(1, 95) = C;
    W(1, 96) = Wstar;
    W(1, 97) = shellMaterial;
    W(1, 98) = channelMaterial;
    W(1, 30) = static_cast<float>(config);
    W(4, 90) = real(h);
    W(4, 93) = Ws;
    W(4, 94) = Wc;
    W(6, 56) = Tt;
    W(6, 57) = T;
    if (storeFlag == 1) {
        std::int64_t status = 0;
        DSKIO(2, 1, 6, 15, status);
    }
    WriteResultReal("TubSh_xMuStar", real(muStar));
    WriteResultReal("TubSh_xMu", real(mu));
    WriteResultInt("TubShOptMethod", method);
    WriteResultReal("TubSh_thk", real(h - hgEff));
    WriteResultReal("TubSh_hg", real(hg));
    WriteResultReal("TubSh_hg_prime", real(hgEff));

    // 38: the flanged extension.
    if (config == ConfigE) {
        TSASRES.pair(11, 1) = T;
        TSASRES.pair(6, 1) = real(S);
        TSASRES.pair(7, 1) = real(Sref);
        TSASRES.pair(12, 1) = W(2, 7);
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
    set(6, W(1, 6));
    set(7, shell.S);
    set(8, channel.S);
    set(9, W(1, 9));
    set(10, PsDesign);
    set(11, PtDesign);
    set(20, ctTube);
    set(22, mu);
    set(23, D0);
    set(24, W(1, 24));
    set(26, dStar);
    set(28, pStar);
    set(29, muStar);
    set(32, config);
    set(51, W(1, 49));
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
    set(107, W(2, 4));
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
    set(1652, W(5, 60));
    if (W(5, 60) > 0.0f) {
        set(2071, W(5, 60));
        set(2072, W(5, 61));
    }
    set(1656, shell.Sy);
    set(1657, channel.Sy);
    set(1714, 0.8 * S);
    set(1716, W(5, 81));
    set(2054, Stt);
    set(2055, Ett);
    set(2056, Tt);
    set(2057, T);
    set(2058, W(6, 58));
    set(2059, W(6, 59));
    set(2060, csShell);
    set(2062, 1);
    set(2063, Ds);
    set(2064, W(5, 25));
    set(2065, W(1, 12));
    set(2067, Dc);
    set(2068, W(5, 24));
    set(2069, W(1, 13));
    set(2247, govCase);
    set(2248, 1);
    set(2249, govSet);
    set(2259, W(5, 19));
    set(2261, W(5, 20));
    set(2263, W(5, 21));
    set(2265, W(5, 22));
    set(2267, W(1, 25));
    set(2269, W(5, 58));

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

void B_UTSHT(UtshtArgs& args) {
    // Records 1 to 5 come cleared by the driver; record 6 starts clean here.
    for (std::int64_t k = 1; k <= 100; ++k) COMPRSLT.B(k, 6) = 0.0f;
    // The report words describe this calculation alone.
    utube_words::clear();
    Calculation c(Args{args});
    c.run();
}

}  // namespace pyrle
