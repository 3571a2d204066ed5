// One load case of a floating tubesheet by the code rules: effective plate
// constants, edge stiffnesses, effective pressure, tubesheet bending and
// shear, tube stresses and buckling, shell and channel stresses, six checks.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "calc/tubesheets/code_helpers.h"
#include "calc/tubesheets/kelvin_charts.h"
#include "calc/tubesheets/tube_load_factor.h"
#include "calc/tubesheets/uhx_floating.h"
#include "data/result_store_records.h"
#include "data/tubesheet_work.h"
#include "data/uhx_records.h"
#include "services/results.h"

namespace pyrle {

UhxKelvinCalls defaultUhxKelvinCalls() {
    return {&B_KBER, &B_KBEI, &B_KBERP, &B_KBEIP, &B_TSCHT1, &B_TSCHT2, &B_TSCHT3};
}
UhxKelvinCalls uhxKelvinCalls = defaultUhxKelvinCalls();

namespace {

constexpr double pi = std::numbers::pi;

// The words a load case hands out, marked as it hands them out: set B of
// COMPRSLT, the rows of its own element of UHXARR, the case summary entries
// and the work words. Every word it writes goes through B, row, summary or
// work, so the marks hold each one (and the few it only reads, which the
// memo's key holds equal).
template <typename Array>
constexpr std::size_t wordsOf = sizeof(Array) / sizeof(float);
struct Handed {
    std::array<std::uint8_t, wordsOf<decltype(CompRslt::B)>> b;
    std::array<std::uint8_t, decltype(UhxArr::values)::cols()> rows;
    std::array<std::uint8_t, wordsOf<decltype(UhxWork::summary)>> summary;
    std::array<std::uint8_t, wordsOf<decltype(TsWork::w)>> work;
};
Handed handed;

[[gnu::always_inline]] inline float& B(std::int64_t word, std::int64_t record) {
    float& x = COMPRSLT.B(word, record);
    handed.b[static_cast<std::size_t>(&x - COMPRSLT.B.data())] = 1;
    return x;
}
[[gnu::always_inline]] inline float& rowWord(std::int64_t r, std::int64_t j, std::int64_t k, std::int64_t c) {
    float& x = UHXARR(r, j, k, c);
    handed.rows[static_cast<std::size_t>(r - 1)] = 1;
    return x;
}
[[gnu::always_inline]] inline float& summaryWord(std::int64_t i) {
    float& x = UHXWORK.summary(i);
    handed.summary[static_cast<std::size_t>(i - 1)] = 1;
    return x;
}
[[gnu::always_inline]] inline float& work(std::int64_t i) {
    float& x = TSWORK(i);
    handed.work[static_cast<std::size_t>(i - 1)] = 1;
    return x;
}

// A value that is not finite is stored as 0, so that no NaN reaches a check.
float f(double v) { return std::isfinite(v) ? static_cast<float>(v) : 0.0f; }
double quotient(double a, double b) { return b != 0.0 ? a / b : 0.0; }
double root(double v) { return v > 0.0 ? std::sqrt(v) : 0.0; }

bool in(char letter, const char* set) {
    for (const char* s = set; *s != '\0'; ++s)
        if (*s == letter) return true;
    return false;
}

double kelvin(float (*fn)(double&), double x) {
    double arg = x;
    return fn(arg);
}
double chart(float (*fn)(float&, float&), double xa, double q) {
    float a = f(xa), b = f(q);
    return fn(a, b);
}

// Half the shell-side and channel-side diameters the letter loads the plate
// with; a floating tubesheet carries no shell, so both are the channel side's.
void sideRadii(const UhxPlate& P, double& as, double& ac) {
    const char L = P.current;
    if (in(L, "abc")) as = P.Ds / 2.0;
    else if (in(L, "def")) as = P.Gs / 2.0;
    if (in(L, "aef")) ac = P.Dc / 2.0;
    else if (in(L, "bcd")) ac = P.Gc / 2.0;
    if (L == 'A') as = ac = P.Dc / 2.0;
    if (in(L, "BCD")) as = ac = P.Gc / 2.0;
}

// Everything a load case reads: the plate as it lies in memory (B_UHXFLT's
// plate has its padding zeroed), so that a field added to UhxPlate joins the
// key by itself; the pressures and thickness; the expansion depth and length
// (B_TSCON3 reads the current component and job items for them); the words of
// set B the case reads from its caller's set-up; and whether a result file
// takes lines. No padding: keys compare as bytes.
struct CaseKey {
    float h, ps, pt, rho, expanded, outerGasket, shellGasket;
    std::int32_t resultLog;
    std::int64_t j, c;
    UhxPlate plate;
};
static_assert(sizeof(CaseKey) == 48 + sizeof(UhxPlate));

// A case worked in this run: what it read, the words it handed out and the
// value it left in each, the result lines it wrote, and what it returned.
struct WorkedCase {
    CaseKey key;
    std::size_t words;
    std::vector<float> values;
    std::vector<std::string> lines;
    UhxCaseResult result;
};

// The words a case handed out, marked and listed.
struct HandedWords {
    Handed marks;
    std::vector<float*> words;
};

// One per row element (part, tubesheet, case): the words its cases handed out
// (cases that took one path share one list) and the cases.
struct CaseSlot {
    std::vector<HandedWords> words;
    std::vector<WorkedCase> cases;
};

HandedWords handedWords(std::int64_t j, std::int64_t k, std::int64_t c) {
    HandedWords h{handed, {}};
    for (std::size_t i = 0; i < handed.b.size(); ++i)
        if (handed.b[i] != 0) h.words.push_back(COMPRSLT.B.data() + i);
    for (std::size_t i = 0; i < handed.rows.size(); ++i)
        if (handed.rows[i] != 0) h.words.push_back(&UHXARR(static_cast<std::int64_t>(i) + 1, j, k, c));
    for (std::size_t i = 0; i < handed.summary.size(); ++i)
        if (handed.summary[i] != 0) h.words.push_back(UHXWORK.summary.data() + i);
    for (std::size_t i = 0; i < handed.work.size(); ++i)
        if (handed.work[i] != 0) h.words.push_back(TSWORK.w.data() + i);
    return h;
}

std::array<CaseSlot, 56> slots;
std::size_t slotCases = 0;
// A job whose iterations never repeat a case keeps no more than this many.
constexpr std::size_t MostCasesKept = 2048;
UhxLoadCaseCount counted;

// Kelvin functions of a test's own may count their calls: only cases on the
// real ones are kept.
bool realKelvinCalls() {
    static const UhxKelvinCalls real = defaultUhxKelvinCalls();
    const UhxKelvinCalls& k = uhxKelvinCalls;
    return k.ber == real.ber && k.bei == real.bei && k.berp == real.berp && k.beip == real.beip &&
           k.chart1 == real.chart1 && k.chart2 == real.chart2 && k.chart3 == real.chart3;
}

}  // namespace

static UhxCaseResult workLoadCase(const UhxPlate& P, std::int64_t j, std::int64_t c, float ps, float pt, float hIn,
                                  float rho, float expanded);

static void forgetCases() {
    for (CaseSlot& slot : slots) slot = {};
    slotCases = 0;
}

void ForgetUhxLoadCases() {
    forgetCases();
    counted = {};
}

UhxLoadCaseCount UhxLoadCaseCounts() { return counted; }

// Each distinct case is worked once per run; a repeat writes again every word
// and result line the first left, and returns what it returned.
UhxCaseResult uhxLoadCase(const UhxPlate& P, std::int64_t j, std::int64_t c, float ps, float pt, float h) {
    float rho = 0.0f, expanded = 0.0f;
    B_TSCON3(rho, P.rhoGiven, h, expanded);
    if (!realKelvinCalls() || j < 1 || j > 4 || c < 1 || c > 7)
        return workLoadCase(P, j, c, ps, pt, h, rho, expanded);

    CaseKey key;
    std::memset(static_cast<void*>(&key), 0, sizeof key);
    key.h = h;
    key.ps = ps;
    key.pt = pt;
    key.rho = rho;
    key.expanded = expanded;
    key.outerGasket = COMPRSLT.B(47, 4);
    key.shellGasket = COMPRSLT.B(48, 4);
    key.resultLog = ResultLogOpen() ? 1 : 0;
    key.j = j;
    key.c = c;
    std::memcpy(&key.plate, &P, sizeof P);
    const std::int64_t k = P.component == 12 ? 2 : 1;
    CaseSlot& slot = slots[static_cast<std::size_t>(UhxArr::element(j, k, c) - 1)];
    for (const WorkedCase& done : slot.cases) {
        if (done.key.h != key.h || std::memcmp(&done.key, &key, sizeof key) != 0) continue;
        const std::vector<float*>& words = slot.words[done.words].words;
#pragma GCC unroll 4
        for (std::size_t i = 0; i < words.size(); ++i) *words[i] = done.values[i];
        WriteResultLines(done.lines);
        ++counted.repeated;
        return done.result;
    }

    std::vector<std::string> lines;
    struct Tapping {
        std::vector<std::string>* outer;
        ~Tapping() { ResultLinesTap(outer); }
    } tapping{ResultLinesTap(&lines)};
    handed = {};
    const UhxCaseResult R = workLoadCase(P, j, c, ps, pt, h, rho, expanded);
    if (tapping.outer != nullptr) tapping.outer->insert(tapping.outer->end(), lines.begin(), lines.end());
    ++counted.worked;

    if (slotCases >= MostCasesKept) forgetCases();
    std::size_t words = 0;
    while (words < slot.words.size() && std::memcmp(&slot.words[words].marks, &handed, sizeof handed) != 0) ++words;
    if (words == slot.words.size()) slot.words.push_back(handedWords(j, k, c));
    const std::vector<float*>& list = slot.words[words].words;
    WorkedCase& done = slot.cases.emplace_back();
    done.key = key;
    done.words = words;
    done.values.resize(list.size());
#pragma GCC unroll 4
    for (std::size_t i = 0; i < list.size(); ++i) done.values[i] = *list[i];
    done.lines = std::move(lines);
    done.result = R;
    ++slotCases;
    return R;
}

static UhxCaseResult workLoadCase(const UhxPlate& P, std::int64_t j, std::int64_t c, float ps, float pt, float hIn,
                                  float rho, float expanded) {
    UhxCaseResult R;
    const char L = P.current;
    const std::int64_t k = P.component == 12 ? 2 : 1;
    const bool thermal = c >= 4;
    const double h = hIn;
    const double Ps = ps, Pt = pt;
    const double dt = P.dt, tt = P.tt, p = P.p, Do = P.Do, Nt = P.Nt;
    auto row = [&](std::int64_t r) __attribute__((always_inline)) -> float& { return rowWord(r, j, k, c); };

    // 1. Case values.
    B(33, 1) = P.Es;
    B(65, 1) = P.Ec;
    B(32, 4) = P.bandAllowable;
    B(8, 1) = P.S;
    B(5, 1) = P.E;
    B(7, 1) = P.St;
    B(66, 2) = P.bandModulus;
    const double Ss = P.Ss;
    B(15, 4) = P.Ss;
    B(16, 4) = P.Sc;
    B(30, 4) = P.shellEs;
    B(31, 4) = P.shellSs;
    const double tauAllowable = 0.8 * P.S;
    B(49, 2) = f(tauAllowable);

    // 2. Expansion depth.
    B(62, 2) = P.rhoGiven;
    B(6, 1) = rho;
    B(72, 4) = expanded;

    // 3, 4. Effective hole diameter and ligament efficiency.
    B(69, 4) = P.EtT;
    B(70, 4) = P.StT;
    double dStar = dt - quotient(P.EtT, P.E) * quotient(P.StT, P.S) * rho * 2.0 * tt;
    dStar = std::max(dStar, dt - 2.0 * tt);
    if (!(dStar > 0.0)) dStar = dt;
    B(1, 1) = f(dStar);
    const double laneTerm = Do > 0.0 ? 1.0 - 4.0 * P.laneArea / (pi * Do * Do) : 0.0;
    const double pStar = laneTerm > 0.0 ? p / std::sqrt(laneTerm) : p;
    B(11, 1) = f(pStar);
    const double muStar = quotient(pStar - dStar, pStar);
    B(13, 1) = f(muStar);
    B(10, 1) = f((Do - dt) / 2.0);

    // 5. Load diameter.
    double D = 0.0;
    if (L == 'a') D = (P.Ds + P.Dc) / 2.0;
    else if (in(L, "bc")) D = (P.Gc + P.Ds) / 2.0;
    else if (L == 'd') D = (P.Gs + P.Gc) / 2.0;
    else if (in(L, "ef")) D = (P.Gs + P.Dc) / 2.0;
    else if (L == 'A') D = P.Dc;
    else if (in(L, "BCD")) D = P.Gc;
    B(71, 4) = f(D);
    // The diameter of the plate's own chain (Kw, Xa, xs, xt, the bending
    // stress): the bundle's 2 ao under the ASME procedure, else D.
    const double ao = Do / 2.0;
    const double Dp = P.asmeRule ? 2.0 * ao : D;

    // 6. Tubes.
    const double L0 = P.tubeLength - 2.0 * P.projection - 2.0 * P.ct;
    const double Lt = L0 - 2.0 * h;
    B(37, 1) = f(L0);
    B(58, 2) = f(Lt);
    const double Kt = quotient(pi * tt * (dt - tt) * P.Et, Lt);
    const double Kw = quotient(8.0 * Nt * Kt, pi * Dp * Dp);
    const double di = dt - 2.0 * tt;
    const double xt = Dp > 0.0 ? 1.0 - Nt * (di / Dp) * (di / Dp) : 0.0;
    const double xs = Dp > 0.0 ? 1.0 - Nt * (dt / Dp) * (dt / Dp) : 0.0;
    B(30, 1) = f(Kt);
    B(74, 4) = f(Kw);
    B(16, 1) = f(xt);
    B(15, 1) = f(xs);

    // 7. Shell and channel.
    const double ts = P.ts, tc = P.tc, Ds = P.Ds, Dc = P.Dc;
    double betaS = 0, betaC = 0, kS = 0, kC = 0, lamS = 0, lamC = 0, delS = 0, delC = 0;
    if (!in(L, "defABCD")) {
        betaS = quotient(std::pow(12.0 * (1.0 - P.nus * P.nus), 0.25), root((Ds + ts) * ts));
        kS = betaS * P.Es * ts * ts * ts / (6.0 * (1.0 - P.nus * P.nus));
        lamS = quotient(6.0 * Ds, h * h * h) * kS * (1.0 + h * betaS + h * h * betaS * betaS / 2.0);
        delS = quotient((1.0 - P.nus / 2.0) * Ds * Ds, 4.0 * P.Es * ts);
    }
    if (!in(L, "bcdBCD")) {
        betaC = quotient(std::pow(12.0 * (1.0 - P.nuc * P.nuc), 0.25), root((Dc + tc) * tc));
        kC = betaC * P.Ec * tc * tc * tc / (6.0 * (1.0 - P.nuc * P.nuc));
        lamC = quotient(6.0 * Dc, h * h * h) * kC * (1.0 + h * betaC + h * h * betaC * betaC / 2.0);
        delC = quotient((1.0 - P.nuc / 2.0) * Dc * Dc, 4.0 * P.Ec * tc);
    }
    B(35, 1) = f(betaS);
    B(36, 1) = f(betaC);
    B(53, 4) = f(kS);
    B(54, 4) = f(kC);
    B(43, 1) = f(lamS);
    B(44, 1) = f(lamC);
    B(62, 4) = f(delS);
    B(63, 4) = f(delC);
    B(35, 4) = B(36, 4) = 1.0f;

    // 8. Effective elastic constants.
    float first = 1.0f, eRatio = 0.0f, nuStarF = 0.0f, hOverP = 0.0f;
    B_UHXEFF(f(muStar), hIn, P.p, P.pattern, first, eRatio, nuStarF, hOverP);
    const double nuStar = nuStarF;
    B(26, 1) = eRatio;
    B(27, 1) = nuStarF;
    B(53, 2) = hOverP;
    const double Estar = P.E * static_cast<double>(eRatio);
    B(48, 1) = f(Estar);
    B(18, 1) = f(quotient((1.0 - P.nu * P.nu) * eRatio, 1.0 - nuStar * nuStar));
    const double Dstar = h * h * h * Estar / (12.0 * (1.0 - nuStar * nuStar));
    B(73, 4) = f(Dstar);
    const double Xa = Dstar > 0.0 && Kw > 0.0 ? Dp / 2.0 * std::pow(Kw / Dstar, 0.25) : 0.0;
    B(6, 5) = f(Xa);

    // 9. Chart factors at a very large edge stiffness.
    const double Z1 = chart(uhxKelvinCalls.chart1, Xa, 1.0e6);
    const double Z2 = chart(uhxKelvinCalls.chart2, Xa, 1.0e6);
    B(99, 4) = f(Z1);
    B(100, 4) = f(Z2);

    // 10, 11. Edge stiffnesses; without either there is no edge restraint to
    // divide by, and Q and C stay 0.
    double kSp = 0.0, kCp = 0.0;
    if (in(L, "abc"))
        kSp = quotient(2.0 * P.Es * std::pow(std::max(ts, 0.0), 2.5),
                       std::pow(12.0 * (1.0 - P.nus * P.nus), 0.75) * root(Ds + ts));
    if (in(L, "aefA"))
        kCp = quotient(2.0 * P.Ec * std::pow(std::max(tc, 0.0), 2.5),
                       std::pow(12.0 * (1.0 - P.nuc * P.nuc), 0.75) * root(Dc + tc));
    B(29, 1) = f(kSp);
    B(75, 4) = f(kCp);
    double Q = 0.0, C = 0.0;
    if (kSp + kCp != 0.0 && Kw > 0.0 && Dstar > 0.0) {
        Q = (kSp + kCp) / (std::pow(Kw, 0.25) * std::pow(Dstar, 0.75));
        if (Xa > 0.0) C = (Z2 * 2.0 / (Xa * Q) + 1.0 - (1.0 - nuStar) / (Xa * Q)) * Z1;
    }
    B(76, 4) = f(Q);
    B(1, 5) = f(C);

    // 13. Mean temperatures.
    const double Tp = P.Tprime, Tps = P.Tps, Tpc = P.Tpc, Tref = P.Tref;
    double Tstar = Tp;
    if (L == 'a') Tstar = (Tp + Tps + Tpc) / 3.0;
    else if (in(L, "bc")) Tstar = (Tp + Tps) / 2.0;
    else if (in(L, "efA")) Tstar = (Tp + Tpc) / 2.0;
    const double shellSide = in(L, "abc") ? (Tps + Tstar) / 2.0 : 0.0;
    const double channelSide = in(L, "aefA") ? (Tstar + Tpc) / 2.0 : 0.0;
    B(63, 1) = f(Tstar);
    B(58, 1) = f(shellSide);
    B(59, 1) = f(channelSide);
    B(56, 2) = P.Tprime;
    B(90, 1) = P.alphaP;
    B(91, 1) = P.alphaPs;
    B(92, 1) = P.alphaPc;
    B(93, 1) = P.alphac;
    B(94, 1) = P.alpha;

    // 14. Thermal terms over the radii of the shell and channel sides.
    double as = 0.0, ac = 0.0;
    sideRadii(P, as, ac);
    B(19, 1) = f(as);
    B(20, 1) = f(ac);
    double thermalC = 0.0, thermalS = 0.0;
    if (thermal && !in(L, "dBCD")) {
        const double theta = P.alphaP * (Tstar - Tref);
        if (in(L, "aefA")) thermalC = quotient(((channelSide - Tref) * P.alphaPc - theta) * tc * P.Ec, ac);
        if (in(L, "abc")) thermalS = quotient(P.Es * ts, as) * ((shellSide - Tref) * P.alphaPs - theta);
    }
    B(95, 1) = f(thermalC);
    B(96, 1) = f(thermalS);

    // 15. Gasket offset.
    double offset = 0.0;
    if (in(L, "bB")) offset = quotient(P.Gc - P.G1, Do);
    else if (in(L, "cC")) offset = quotient(P.Gc - P.Gf, Do);
    else if (L == 'd') offset = quotient(P.Gc - P.Gs, Do);
    else if (L == 'e') offset = quotient(P.G1 - P.Gs, Do);
    else if (L == 'f') offset = quotient(P.Gf - P.Gs, Do);
    B(80, 1) = f(offset);
    B(79, 1) = P.G1;
    B(57, 4) = P.Gf;

    // 16. Kelvin block at the plate's own Xa.
    const double x0 = Xa;
    B(62, 1) = f(Xa);
    const double ber0 = kelvin(uhxKelvinCalls.ber, x0), bei0 = kelvin(uhxKelvinCalls.bei, x0);
    const double berp0 = kelvin(uhxKelvinCalls.berp, x0), beip0 = kelvin(uhxKelvinCalls.beip, x0);
    const double psi1 = x0 > 0.0 ? bei0 + (1.0 - nuStar) / x0 * berp0 : 0.0;
    const double psi2 = x0 > 0.0 ? ber0 - (1.0 - nuStar) / x0 * beip0 : 0.0;
    B(55, 1) = f(psi1);
    B(56, 1) = f(psi2);
    const double Za = psi2 * beip0 - psi1 * berp0;
    B(76, 1) = f(Za);
    const bool block = Za != 0.0 && x0 > 0.0;
    const double Zd = block ? (psi2 * ber0 + psi1 * bei0) / (Za * x0 * x0 * x0) : 0.0;
    const double Zv = block ? (psi2 * berp0 + psi1 * beip0) / (Za * x0 * x0) : 0.0;
    const double Zm = block ? (berp0 * berp0 + beip0 * beip0) / (Za * x0) : 0.0;
    B(82, 1) = f(Zd);
    B(83, 1) = f(Zv);
    B(84, 1) = f(Zm);

    // 17. Edge moments. The plate's flexibility at its rim, from the shell and
    // channel and the unperforated rim beyond Do.
    const double rhoS = quotient(as, ao), rhoC = quotient(ac, ao);
    B(9, 1) = f(ao);
    B(28, 1) = f(rhoS);
    B(31, 1) = f(rhoC);
    const double rim = P.A > 0.0 && Do > 0.0 ? P.E * std::log(P.A / Do) : 0.0;
    const double phi = (1.0 + nuStar) * quotient(1.0 - nuStar, Estar) * (lamS + lamC + rim);
    B(81, 1) = f(phi);
    const double wS = delS * kS * betaS * (1.0 + h * betaS) * rhoS;
    const double wC = rhoC * betaC * (1.0 + h * betaC) * kC * delC;
    const double fden = 1.0 + Zm * phi;
    double q1 = quotient(rhoS - 1.0 - phi * Zv, fden);
    B(85, 1) = f(q1);
    const double w65 = ao * ao / 4.0 * (rhoS * rhoS - 1.0) * (rhoS - 1.0) - wS;
    const double w67 = ((rhoC * rhoC + 1.0) / 4.0 * (rhoC - 1.0) - (rhoS - 1.0) / 2.0) * ao * ao - wC;
    B(64, 4) = f(wS);
    B(66, 4) = f(wC);
    B(65, 4) = f(w65);
    B(67, 4) = f(w67);
    const double MW = P.W * offset / (2.0 * pi);
    const double M0 = w65 * Ps - w67 * Pt;

    // 18. Moment term.
    const double Mp = P.sevenCases ? quotient(M0 - thermalS * wS + thermalC * wC + MW, fden)
                                   : quotient(M0 + MW, fden);
    B(1, 2) = f(Mp);

    // The thermal part of the edge moment, as it enters the moment term.
    const double gamma = thermal && P.sevenCases ? thermalC * wC - thermalS * wS : 0.0;
    B(66, 1) = f(gamma);

    // 19. Effective pressure by the rear head; heads without a rule of their
    // own take the pressure difference.
    double Pe = Ps - Pt;
    if (P.rearHead == 4 || P.rearHead == 8) Pe = -Pt;
    B(7, 2) = f(Pe);

    // 20.
    double q3 = Pe == 0.0 ? 0.0 : q1 + quotient(2.0 * Mp, ao * ao * Pe);
    B(9, 2) = f(q3);

    // 21. Scan of the moment along the radius.
    double best = -1.0, bestX = 0, bestU = 0, bestV = 0, bestA = 0, bestB = 0, bestQ = 0;
    if (block) {
        // The terms at each point are the plate's, formed once per plate.
        const ScanPoints* kept = keptRadialScan(uhxKelvinCalls, {x0, psi1, psi2, Za, berp0, beip0}, nuStar);
        for (int i = 1; i <= 50; ++i) {
            const double x = i * x0 / 50.0;
            ScanPoint t;
            if (kept != nullptr) {
                t = (*kept)[static_cast<std::size_t>(i - 1)];
            } else {
                t.p1 = kelvin(uhxKelvinCalls.bei, x) + (1.0 - nuStar) / x * kelvin(uhxKelvinCalls.berp, x);
                t.p2 = kelvin(uhxKelvinCalls.ber, x) - (1.0 - nuStar) / x * kelvin(uhxKelvinCalls.beip, x);
                t.Qm = (beip0 * t.p2 - berp0 * t.p1) / Za;
                t.Qv = (psi1 * t.p2 - psi2 * t.p1) / (Za * x0);
            }
            const double u = t.p1, v = t.p2, a = t.Qm, b = t.Qv;
            const double q = (q3 * a + b) / 2.0;
            if (std::isfinite(q) && std::fabs(q) > best) {
                best = std::fabs(q);
                bestX = x, bestU = u, bestV = v, bestA = a, bestB = b, bestQ = q;
            }
        }
    }
    B(60, 1) = f(bestX);
    B(97, 1) = f(bestU);
    B(98, 1) = f(bestV);
    B(99, 1) = f(bestA);
    B(100, 1) = f(bestB);
    B(28, 4) = f(bestQ);

    // 22. Pass-partition groove. It thins the plate in every case, the
    // thermal ones too (the plate bends on h - h'g whatever the loading).
    const double hg = P.groove;
    B(60, 2) = f(hg);
    const double hgp = std::max(hg - P.ct, 0.0);
    B(50, 4) = f(hgp);
    const double hp = h - hgp;
    // The record keeps the plate checked; the groove bottom is the bending
    // stress's own thickness.
    B(11, 2) = f(h);

    // 23. Fm: the largest |Fm(x)| of the scan under the ASME procedure, else
    // from the chart.
    const double chartFm = chart(uhxKelvinCalls.chart1, Xa, Q);
    B(79, 4) = f(chartFm);
    const double Fm = P.asmeRule ? std::max(best, 0.0) : chartFm != 0.0 ? 1.0 / (6.0 * chartFm) : 0.0;
    B(77, 1) = f(Fm);

    // 24. Bending stress and its allowable.
    const double sigma = Pe == 0.0 ? 0.0 : Pe * quotient(Dp, hp) * quotient(Dp, hp) * 1.5 * quotient(Fm, muStar);
    B(10, 2) = f(sigma);
    B(12, 2) = thermal ? 2.0f : 1.0f;
    const double factor = in(P.front, "acdf") || in(P.rear, "AC") ? 2.0 : 1.5;
    B(45, 4) = f(factor);
    const double sigmaA = factor * P.S;
    B(8, 2) = f(sigmaA);

    // 25. Bending thickness.
    const double mAbs = std::fabs(muStar);
    double hb = 0.0;
    if (Pe == 0.0) hb = root(quotient(6.0 * std::fabs(Mp), mAbs * sigmaA));
    // The thickness that holds the bending stress as step 24 forms it: on the
    // same diameter whatever the sign of Pe.
    else hb = Dp * root(quotient(1.5 * Fm * std::fabs(Pe), mAbs * sigmaA));
    hb += hgp;
    // A plate the groove eats through has no bending stress to give: it fails.
    const bool sigmaFormed = Pe == 0.0 || (hp > 0.0 && muStar != 0.0);
    R.failed[0] = !sigmaFormed || !(std::fabs(sigma) <= sigmaA) || !std::isfinite(sigma);

    // 26. Shear.
    const double mu = P.mu;
    const double tau = quotient(Pe, 4.0 * mu) * quotient(Do, h);
    B(48, 2) = f(tau);
    const double hs = hgp + quotient(Do * std::fabs(Pe), 4.0 * std::fabs(mu) * tauAllowable);
    const bool tauFormed = Pe == 0.0 || (mu != 0.0 && h > 0.0);
    R.failed[1] = !tauFormed || !(std::fabs(tau) <= tauAllowable) || !std::isfinite(tau);

    // 27. Tube axial stresses at Ft,1 and Ft,2: under the ASME procedure the
    // extremes Ft,min and Ft,max of the rule's Ft(x) = [Zd(x) + Q3 Zw(x)]
    // Xa^4/2 over the plate, else the chart factors Fq and Ft. The buckling
    // factor Fs takes each chain's tube load factor at the rim: UHX's
    // Fs = 3.25 - 0.25 (Zd + Q3 Zw) Xa^4 = 3.25 - 0.5 Ft(Xa) (Zw(Xa) = Zv,
    // record 5 word 42), the EN chain's chart Fq (record 5 word 7).
    const double Fq = chart(uhxKelvinCalls.chart2, Xa, Q);
    const double FtRim = (Zd + q3 * Zv) * x0 * x0 * x0 * x0 / 2.0;
    B(42, 5) = f(FtRim);
    double Ft1 = Fq;
    double Ft2 = chart(uhxKelvinCalls.chart3, Xa, Q);
    bool tubeFactors = true;
    if (P.asmeRule) {
        const TubeLoadExtremes ft =
            block ? tubeLoadExtremes(uhxKelvinCalls, {x0, psi1, psi2, Za, berp0, beip0}, q3) : TubeLoadExtremes{};
        tubeFactors = ft.formed;
        Ft1 = ft.min;
        Ft2 = ft.max;
        // Where each extreme stands on the plate, for the page.
        B(40, 5) = f(ft.xMin);
        B(41, 5) = f(ft.xMax);
    }
    const double sigT1 = quotient(xs * Ps - xt * Pt - Pe * Ft1, xt - xs);
    const double sigT2 = quotient(xs * Ps - xt * Pt - Ft2 * Pe, xt - xs);
    B(13, 2) = f(Ft1);
    B(50, 2) = f(sigT1);
    B(83, 4) = f(Ft2);
    B(82, 4) = f(sigT2);
    B(7, 5) = f(Fq);

    // 28. Tube allowable by joint type.
    const double Smin = std::min(P.S, P.St);
    B(88, 4) = f(Smin);
    B(85, 4) = P.tt;
    double sigTa = 0.8 * Smin;
    const auto joint = static_cast<std::int64_t>(std::lround(P.jointType));
    if (joint == 4 || joint == 5) sigTa = std::min(Smin, static_cast<double>(P.St));
    else if (joint == 1 || joint == 6) sigTa = Smin * std::min(quotient(expanded, dt), 1.6) / 2.0;
    else if (joint == 2 || joint == 7) sigTa = 0.6 * Smin;
    B(84, 4) = B(14, 2) = f(sigTa);
    work(34) = P.S;

    // 29. Tube stresses against their allowable; a plate without its tube
    // load factors has no tube stress to pass.
    bool tubeFails = !tubeFactors || !(std::fabs(sigT1) <= sigTa) || !(std::fabs(sigT2) <= sigTa);

    // 30. Tube buckling.
    const double Ct = P.Ct;
    const double slender = P.rt > 0.0 ? P.span / P.rt : 0.0;
    B(18, 2) = P.Ct;
    B(20, 2) = f(slender);
    double Stb = 0.0, elastic = 0.0, inelastic = 0.0, margin = 0.0;
    double Fs = 0.0, sigE = 0.0, sigP = 0.0, eta = 0.0;
    bool bucklingFails = false;
    if (sigT1 < 0.0 || sigT2 < 0.0) {
        // Without a rim factor the largest Fs stands.
        const double rimFactor = P.asmeRule ? FtRim : Fq;
        Fs = std::isfinite(rimFactor) ? std::min(std::max(3.25 - 0.5 * rimFactor, 1.25), 2.0) : 2.0;
        if (slender < Ct) {
            inelastic = P.Syt / Fs * (1.0 - slender / (2.0 * Ct));
            Stb = std::min(inelastic, static_cast<double>(P.St));
        } else {
            elastic = quotient(pi * pi * P.Et, Fs * slender * slender);
            Stb = std::min(elastic, static_cast<double>(P.St));
        }
        // sigma t,bk by the EN rule the fixed plates take too.
        const EnTubeBuckling en = EnTubeBucklingStress(P.Et, dt, tt, P.span, P.SyStar, Ps, Pt);
        sigE = en.sigmaE;
        sigP = en.sigmaP;
        eta = en.eta;
        margin = en.allowable;
        // The most compressed tube against the allowable its pages print:
        // Stb under the ASME procedure, sigma t,bk under EN.
        const double compression = -std::min(sigT1, sigT2);
        const double limit = P.asmeRule ? Stb : margin;
        bucklingFails = !(std::isfinite(limit) && compression <= limit);
    }
    B(21, 2) = f(Fs);
    B(22, 2) = f(Stb);
    B(24, 2) = f(elastic);
    B(25, 2) = f(inelastic);
    B(89, 4) = f(sigE);
    B(92, 4) = f(sigP);
    B(90, 4) = P.SyStar;
    B(91, 4) = f(eta);
    B(93, 4) = f(margin);
    B(61, 1) = f(h);
    R.failed[3] = bucklingFails;

    // 31. Tube stress intensity.
    const double sigR = -(Ps + Pt) / 2.0;
    const double sigTh = quotient(Pt * di - Ps * dt, 2.0 * tt);
    const double intensity = std::max({std::fabs(sigT1 - sigTh), std::fabs(sigT1 - sigR), std::fabs(sigTh - sigR),
                                       std::fabs(sigT2 - sigR), std::fabs(sigT2 - sigTh)});
    B(95, 4) = f(sigR);
    B(94, 4) = f(sigTh);
    B(96, 4) = f(intensity);
    tubeFails = tubeFails || !(intensity <= P.St);
    R.failed[2] = tubeFails;

    // 32. Shell and channel.
    B(44, 4) = thermal ? P.factor43 : P.factor42;
    double sigSm = 0, sigSb = 0, shellLarger = 0, sigCm = 0, sigCb = 0, channelLarger = 0;
    if (in(L, "abc")) {
        sigSm = quotient((Pt + Pe) * Ds * Ds, 4.0 * ts * (ts + Ds));
        sigSb = quotient(Pe, C) * quotient(D, 2.0 * ts) * quotient(D, 2.0 * ts) * quotient(kSp, kCp + kSp);
        shellLarger = std::max(std::fabs(Ps + sigSm - sigSb), std::fabs(sigSm + sigSb));
        const double sps = std::max(static_cast<double>(P.factor43) * Ss, static_cast<double>(P.shellLimit));
        B(39, 4) = f(sps);
        B(37, 4) = f(std::min(static_cast<double>(P.Sys), sps / 2.0));
        R.shellChecked = true;
        R.failed[4] = !(shellLarger <= 3.0 * Ss);
    }
    if (in(L, "aefA")) {
        sigCm = quotient(Dc * Dc, 4.0 * tc * (Dc + tc)) * Pt;
        sigCb = quotient(Pe, C) * quotient(D, 2.0 * tc) * quotient(D, 2.0 * tc) * quotient(kCp, kSp + kCp);
        channelLarger = std::max(std::fabs(Pt + sigCm + sigCb), std::fabs(sigCm - sigCb));
        const double sps = std::max(static_cast<double>(P.factor43) * P.Sc, static_cast<double>(P.channelLimit));
        B(40, 4) = f(sps);
        B(38, 4) = f(std::min(static_cast<double>(P.Syc), sps / 2.0));
        R.channelChecked = true;
        R.failed[5] = !(channelLarger <= 3.0 * P.Sc);
    }
    B(27, 2) = f(sigSm);
    B(28, 2) = f(sigSb);
    B(29, 2) = f(std::fabs(sigSm) + std::fabs(sigSb));
    B(30, 2) = f(3.0 * Ss);
    B(2, 5) = f(shellLarger);
    B(31, 2) = f(sigCm);
    B(32, 2) = f(sigCb);
    B(33, 2) = f(std::fabs(sigCm) + std::fabs(sigCb));
    B(34, 2) = f(3.0 * P.Sc);
    B(5, 5) = f(channelLarger);
    B(35, 2) = P.Syc;
    B(36, 2) = P.Sys;

    // 33. Case end.
    B(20, 4) = f(Lt);
    B(39, 2) = P.tubesheetDesignT;
    B(40, 2) = P.shellDesignT;
    B(41, 2) = P.tubeSideDesignT;
    B(42, 2) = P.tubeDesignT;
    B(43, 2) = P.pattern;
    B(45, 2) = P.W;
    B(53, 1) = pt;
    B(54, 1) = ps;
    B(45, 1) = f(Ds + 2.0 * ts);
    B(17, 1) = P.p;
    B(37, 2) = P.tubesheetMaterial;
    B(38, 2) = P.tubeMaterial;
    B(51, 2) = P.shellMaterial;
    B(52, 2) = P.channelMaterial;
    B(2, 1) = P.dt;
    B(3, 1) = P.tt;
    B(32, 1) = P.Nt;
    B(44, 2) = P.configurationCode;
    B(46, 4) = P.configurationCode;
    B(21, 4) = P.Et;
    B(21, 1) = std::max(B(47, 4), B(48, 4));

    // The checks as the thickness is given or designed.
    if (P.givenThickness && (R.failed[0] || R.failed[1] || R.failed[2] || R.failed[3])) R.marker = 1.0f;

    R.hb = f(hb);
    R.hs = f(hs);
    R.sigma = f(sigma);
    R.sigmaAllowable = f(sigmaA);
    R.tau = f(tau);
    R.tauAllowable = f(tauAllowable);
    R.shellStress = f(shellLarger);
    R.shellLimit = f(3.0 * Ss);
    R.channelStress = f(channelLarger);
    R.channelLimit = f(3.0 * P.Sc);

    // Load-case rows.
    row(1) = ps;
    row(2) = pt;
    // The gamma the case used, a shell band or none (no step of the rule fills
    // set B's record 2 word 73 for it).
    row(3) = B(66, 1);
    row(4) = f(thermalS);
    row(5) = f(thermalC);
    row(12) = f(Pe);
    row(13) = f(q3);
    row(14) = f(Fm);
    row(15) = f(hgp);
    row(16) = f(sigma);
    row(17) = f(sigmaA);
    row(18) = f(tau);
    row(19) = f(tauAllowable);
    row(20) = f(Ft2);
    row(21) = f(Ft1);
    row(22) = f(sigT1);
    row(23) = f(sigTa);
    // A case without a compressed tube keeps no buckling terms (0), not those
    // of an earlier thickness.
    row(24) = f(Stb);
    row(25) = f(Fs);
    row(27) = f(sigSm);
    row(28) = f(sigSb);
    row(29) = f(sigCm);
    row(30) = f(sigCb);
    row(31) = f(channelLarger);
    row(32) = f(shellLarger);
    row(33) = f(3.0 * Ss);
    row(34) = f(3.0 * P.Sc);
    row(35) = row(36) = 1.0f;
    row(37) = P.Es;
    row(38) = P.Ec;
    row(41) = f(q1);
    row(46) = R.hb;
    row(47) = R.hs;
    row(48) = f(h);
    row(49) = f(Mp);
    row(51) = f(kS);
    row(52) = f(kC);
    row(53) = f(lamS);
    row(54) = f(lamC);
    row(55) = f(delS);
    row(56) = f(delC);
    row(57) = f(wS);
    row(58) = f(wC);
    row(59) = f(w65);
    row(60) = f(w67);
    row(61) = f(margin);
    row(62) = f(sigTh);
    row(63) = f(sigR);
    row(64) = f(intensity);
    row(65) = f(sigT2);
    row(66) = P.St;

    // Case summary entries of case c.
    auto summary = [c](std::int64_t g) -> float& { return summaryWord(7 * (g - 1) + c); };
    summary(1) = pt;
    summary(2) = ps;
    summary(3) = row(3);
    summary(4) = R.sigma;
    summary(5) = R.sigmaAllowable;
    summary(6) = R.tau;
    summary(7) = R.tauAllowable;
    summary(8) = f(sigT1);
    summary(9) = f(sigTa);
    summary(10) = f(h);
    summary(11) = B(29, 2);
    summary(12) = B(30, 2);
    summary(13) = B(33, 2);
    summary(14) = B(34, 2);
    summary(15) = summary(16) = 1.0f;
    summary(17) = R.marker;
    summary(18) = R.hb;
    summary(19) = R.hs;
    summary(20) = f(Stb);
    return R;
}

UhxGoverning uhxGoverning(const std::array<std::array<float, 7>, 4>& required,
                          const std::array<std::array<bool, 7>, 4>& calculated) {
    UhxGoverning g;
    for (std::size_t j = 0; j < 4; ++j)
        for (std::size_t c = 0; c < 7; ++c) {
            if (!calculated[j][c]) continue;
            const float v = required[j][c];
            if (v > 0.0f && v > g.thickness) {
                g.thickness = v;
                g.part = static_cast<std::int64_t>(j) + 1;
                g.loadCase = static_cast<std::int64_t>(c) + 1;
            }
        }
    return g;
}

}  // namespace pyrle
