// The WRC Bulletin 107 curve file of the install folder, the cylinder figure and
// correction lookups, and the fitted sets of the cylinder figures.
#include "calc/nozzles/wrc_curves.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "data/run.h"
#include "output/page_emitter.h"
#include "platform/files.h"
#include "platform/host.h"
#include "services/installed_table.h"
#include "services/interpolation.h"

namespace pyrle {

namespace {

// A name's position is the figure number: figureOf turns the name in a curve-file line into that
// index and wrcFigureName goes the other way, so the order must follow WrcFigure.
constexpr std::array<std::string_view, kWrcFigureCount> kFigureNames = {
    "1A", "2A", "3A", "4A", "1B", "1B-1", "2B", "2B-1", "3B", "4B", "1C", "1C-1", "2C", "2C-1", "3C", "4C"};
constexpr std::array<float, 5> kFiveGammas = {5.0f, 15.0f, 50.0f, 100.0f, 300.0f};
// The position of a gamma here is the curve number k under which the installed rows and fits are
// stored, so inserting or reordering values renumbers the curves.
constexpr std::array<float, 12> kTwelveGammas = {5.0f,  7.5f,  10.0f,  15.0f,  25.0f,  35.0f,
                                                 50.0f, 75.0f, 100.0f, 150.0f, 200.0f, 300.0f};
// A CYL line carries one ordinate for each of these betas, in this order. The spacing is uneven,
// so a position cannot be computed from beta.
constexpr std::array<float, 11> kBetaGrid = {0.01f, 0.03f, 0.06f, 0.12f, 0.18f, 0.24f,
                                             0.30f, 0.36f, 0.42f, 0.48f, 0.50f};
// The names have to stay in the order of the curve numbers, because wrcSphereGrid chooses between
// the two grids of a case by comparing that number with kSmNx.
constexpr std::array<std::string_view, 8> kSphereCurveNames = {"SPNX", "SPMX", "SPNY", "SPMY",
                                                               "SMNX", "SMMX", "SMNY", "SMMY"};
constexpr std::array<std::string_view, 8> kRigidCurveNames = {"SR2NX", "SR2MX", "SR2NY", "SR2MY",
                                                              "SR3NX", "SR3MX", "SR3NY", "SR3MY"};
constexpr std::array<float, 8> kRigidGrid = {0.05f, 0.15f, 0.25f, 0.5f, 1.0f, 1.5f, 2.0f, 2.2f};

bool fiveCurves(WrcFigure f) { return f == kWrc1A || f == kWrc3C; }

// U grids of the sphere figures, and the grids of each case's SP and SM curves.
const std::vector<float> kGridA = {0.05f, 0.15f, 0.3f, 0.6f, 0.9f, 1.2f, 1.5f, 1.8f, 2.1f, 2.2f};
const std::vector<float> kGridB = {0.05f, 0.15f, 0.3f, 0.45f, 0.6f, 0.9f, 1.2f, 1.5f, 1.8f, 2.1f, 2.2f};
const std::vector<float> kGridC = {0.05f, 0.15f, 0.3f, 0.45f, 0.6f, 0.9f, 1.1f};
const std::vector<float> kGridD = {0.05f, 0.15f, 0.3f, 0.45f, 0.6f, 0.9f, 1.2f, 1.35f, 1.5f, 1.8f, 2.1f, 2.2f};
// Returned for a case or curve out of range, so that wrcSphereGrid can always hand back a
// reference; callers recognise it by its size of zero.
const std::vector<float> kNoGrid;
// Pointers rather than copies, since the ten cases share four grids.
struct CaseGrids {
    const std::vector<float>* sp;
    const std::vector<float>* sm;
};
// Entry n - 1 belongs to case n. Case 3, for example, pairs kGridA with kGridD, so its SP curves
// have 10 points and its SM curves 12.
const CaseGrids kCaseGrids[10] = {{&kGridA, &kGridB}, {&kGridA, &kGridB}, {&kGridA, &kGridD}, {&kGridC, &kGridC},
                                  {&kGridA, &kGridB}, {&kGridA, &kGridB}, {&kGridA, &kGridB}, {&kGridD, &kGridD},
                                  {&kGridA, &kGridB}, {&kGridD, &kGridB}};

// The correction tables, rows by gamma 15, 50, 100, 300, columns by the side
// ratio 0.25, 0.5, 2.0, 4.0.
constexpr std::array<float, 4> kRatioGrid = {0.25f, 0.5f, 2.0f, 4.0f};
constexpr std::array<float, 4> kCorrectionGammas = {15.0f, 50.0f, 100.0f, 300.0f};
// One row per table, holding four runs of four: the factor for gamma g and ratio r sits at 4 * g +
// r. In table 0, gamma 50 (g = 1) and ratio 2.0 (r = 2) give element 6, which is 1.159.
constexpr float kCorrections[8][16] = {
    {1.31f, 1.09f, 1.20f, 1.47f, 1.24f, 1.08f, 1.159f, 1.433f, 1.16f, 1.04f, 1.10f, 1.38f, 1.02f, 0.99f, 1.00f, 1.27f},
    {1.84f, 1.36f, 0.97f, 1.08f, 1.62f, 1.31f, 0.962f, 1.072f, 1.45f, 1.26f, 0.95f, 1.06f, 1.17f, 1.13f, 0.90f, 0.98f},
    {0.31f, 0.64f, 1.70f, 1.75f, 0.21f, 0.57f, 1.589f, 1.643f, 0.15f, 0.51f, 1.43f, 1.49f, 0.09f, 0.39f, 1.30f, 1.36f},
    {0.49f, 0.75f, 1.30f, 1.31f, 0.46f, 0.75f, 1.226f, 1.104f, 0.44f, 0.76f, 1.12f, 0.81f, 0.46f, 0.77f, 1.00f, 0.74f},
    {1.80f, 1.08f, 0.94f, 0.90f, 1.65f, 1.076f, 0.919f, 0.863f, 1.59f, 1.07f, 0.89f, 0.81f, 1.56f, 1.05f, 0.79f, 0.64f},
    {1.24f, 1.04f, 1.12f, 1.24f, 1.16f, 1.032f, 1.099f, 1.19f, 1.11f, 1.02f, 1.07f, 1.12f, 1.11f, 1.02f, 0.90f, 0.83f},
    {0.75f, 0.90f, 0.87f, 0.68f, 0.77f, 0.929f, 0.845f, 0.61f, 0.80f, 0.97f, 0.81f, 0.51f, 0.90f, 1.10f, 0.80f, 0.50f},
    {0.43f, 0.76f, 1.30f, 1.20f, 0.33f, 0.727f, 1.238f, 1.13f, 0.24f, 0.68f, 1.15f, 1.03f, 0.07f, 0.60f, 1.50f, 1.33f},
};

// What the curve file installed this run.
struct Installed {
    // Set before the file is read, so a file that cannot be read is tried once and not again at
    // each lookup.
    bool read = false;
    std::map<std::pair<int, int>, std::array<float, 11>> cylinder;  // (figure, curve)
    // Ten coefficients in the interleaved order that rational takes with its flag true.
    std::map<std::pair<int, int>, std::array<float, 10>> cylinderFit;
    // A vector, because the number of ordinates depends on the grid of the case and curve.
    std::map<std::pair<int, int>, std::vector<float>> sphere;  // (case, curve)
    // Ten coefficients as a0 to a4 followed by b1 to b5, the order rational takes with its flag
    // false.
    std::map<std::pair<int, int>, std::array<float, 10>> sphereFit;
    std::map<int, std::array<float, 8>> rigid;
    // Curve names already reported as missing, so that each is reported once per run.
    std::set<std::string> told;
};
// Filled by the first row or fit lookup through installed(). The lookups return pointers into
// these maps, which stay good until ResetWrcCurvesRun replaces the object.
Installed gInstalled;

std::optional<float> number(const std::string& text) { return TableFloat(text); }

// The numbers from field first on; nothing when one is not a number or the
// count is not count.
std::optional<std::vector<float>> numbers(const std::vector<std::string>& f, std::size_t first, std::size_t count) {
    // The count must match exactly: a surplus field refuses the line just as a missing one does.
    if (f.size() != first + count) return std::nullopt;
    std::vector<float> v;
    for (std::size_t i = first; i < f.size(); ++i) {
        const auto x = number(f[i]);
        if (!x) return std::nullopt;
        v.push_back(*x);
    }
    return v;
}

int figureOf(const std::string& name) {
    for (int f = 0; f < kWrcFigureCount; ++f) {
        if (kFigureNames[static_cast<std::size_t>(f)] == name) return f;
    }
    return -1;
}

// Gives the 0-based place of the gamma in the figure's own family, or -1. The same text can fit
// one figure and not another: 7.5 is curve 1 of figure 1B but is refused for 1A, which has only
// five curves.
int curveOf(const std::string& gammaText, WrcFigure figure) {
    const auto g = number(gammaText);
    if (!g) return -1;
    const std::vector<float> family = wrcGammaFamily(figure);
    for (std::size_t k = 0; k < family.size(); ++k) {
        // Compared without tolerance: a gamma that is merely close to a family value does not name
        // a curve.
        if (family[k] == *g) return static_cast<int>(k);
    }
    return -1;
}

int nameIndex(const std::string& name, const std::array<std::string_view, 8>& names) {
    for (std::size_t k = 0; k < names.size(); ++k) {
        if (names[k] == name) return static_cast<int>(k);
    }
    return -1;
}

// v must hold at least N values; install makes sure of that by having numbers() check the count
// first.
template <std::size_t N>
std::array<float, N> asArray(const std::vector<float>& v) {
    std::array<float, N> a{};
    for (std::size_t i = 0; i < N; ++i) a[i] = v[i];
    return a;
}

// One line of the file: false when it cannot be installed.
bool install(const std::vector<std::string>& f, Installed& to) {
    // The kind and the field after it are read below, so two fields are the least a line can have.
    if (f.size() < 2) return false;
    const std::string& kind = f[0];
    if (kind == "CYL" || kind == "CYLFIT") {
        if (f.size() < 3) return false;
        const int figure = figureOf(f[1]);
        if (figure < 0) return false;
        const int k = curveOf(f[2], static_cast<WrcFigure>(figure));
        if (k < 0) return false;
        const bool fit = kind == "CYLFIT";
        const auto v = numbers(f, 3, fit ? 10 : 11);
        if (!v) return false;
        // emplace leaves an existing entry alone and reports false, which is how a curve given
        // twice keeps its first values and has its second line refused.
        if (fit) return to.cylinderFit.emplace(std::pair{figure, k}, asArray<10>(*v)).second;
        return to.cylinder.emplace(std::pair{figure, k}, asArray<11>(*v)).second;
    }
    if (kind == "SPH" || kind == "SPHFIT") {
        if (f.size() < 3) return false;
        const auto c = number(f[1]);
        // The case must be a whole number from 1 to 10. A NaN passes both range tests but fails
        // the comparison with its floor, so the cast below sees only valid values.
        if (!c || *c < 1.0f || *c > 10.0f || *c != std::floor(*c)) return false;
        const int sphereCase = static_cast<int>(*c);
        const int curve = nameIndex(f[2], kSphereCurveNames);
        if (curve < 0) return false;
        if (kind == "SPHFIT") {
            const auto v = numbers(f, 3, 10);
            if (!v) return false;
            return to.sphereFit.emplace(std::pair{sphereCase, curve}, asArray<10>(*v)).second;
        }
        const auto v = numbers(f, 3, wrcSphereGrid(sphereCase, curve).size());
        if (!v) return false;
        return to.sphere.emplace(std::pair{sphereCase, curve}, *v).second;
    }
    if (kind == "RIGID") {
        const int curve = nameIndex(f[1], kRigidCurveNames);
        if (curve < 0) return false;
        // A rigid curve has no case or gamma, so its eight ordinates start one field earlier than
        // in the other kinds.
        const auto v = numbers(f, 2, 8);
        if (!v) return false;
        return to.rigid.emplace(curve, asArray<8>(*v)).second;
    }
    return false;
}

// Reads the file of the install folder once per run; a line that cannot be
// installed (unknown curve, wrong count, a bad number, a curve given twice) is
// said with its line number, and the curve stays as it was.
const Installed& installed() {
    if (gInstalled.read) return gInstalled;
    gInstalled.read = true;
    ReadInstalledTable(kWrcCurveFile, "WRC 107 curve file could not be read: ", 100000,
                       [](const std::vector<std::string>& f) { return install(f, gInstalled); });
    return gInstalled;
}

// Null when the key is absent; otherwise a pointer to the value inside the map, not a copy.
template <typename Map, typename Key>
const typename Map::mapped_type* find(const Map& map, const Key& key) {
    const auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

std::string gammaText(float g) {
    std::ostringstream s;
    s << g;
    return s.str();
}

// Builds the name used in the missing-curve message, such as "CYL 1B-1 GAMMA 7.5"; k must be a
// valid position in the figure's family.
std::string cylinderCurveName(const char* kind, WrcFigure f, int k) {
    return std::string(kind) + " " + std::string(wrcFigureName(f)) + " GAMMA " + gammaText(wrcGammaFamily(f)[k]);
}

// The curves of a family that a lookup at gamma brackets (0-based): both the
// first one at or below the first parameter, both the last one above the last.
std::pair<int, int> bracketing(const std::vector<float>& family, float gamma) {
    const int n = static_cast<int>(family.size());
    // A gamma equal to the first parameter belongs here too, which guarantees that k is at least 1
    // when the loop below returns k - 1.
    if (!(gamma > family[0])) return {0, 0};
    for (int k = 0; k < n; ++k) {
        // A gamma that falls on a curve is the upper end of its pair. In the five-curve family 15
        // gives {0, 1}, 40 gives {1, 2}, and 400 runs through to {4, 4}.
        if (family[k] >= gamma) return {k - 1, k};
    }
    return {n - 1, n - 1};
}

// Evaluates a quartic over a quintic whose constant term is fixed at 1; the flag only says how the
// ten coefficients are laid out. With c = 1, 2, 3, 0, ... and x = 0.5, interleaved gives (1 + 3 *
// 0.5) / (1 + 2 * 0.5) = 1.25, while the other layout gives 1 + 2 * 0.5 + 3 * 0.25 = 2.75.
double rational(const std::array<float, 10>& c, float x, bool interleaved) {
    // Single-precision powers, summed in double precision.
    const float x2 = x * x, x3 = x2 * x, x4 = x3 * x, x5 = x4 * x;
    double num, den;
    if (interleaved) {  // a, b, c, ... j: numerator a c e g i, denominator b d f h j
        num = static_cast<double>(c[0]) + static_cast<double>(c[2]) * x + static_cast<double>(c[4]) * x2 +
              static_cast<double>(c[6]) * x3 + static_cast<double>(c[8]) * x4;
        den = 1.0 + static_cast<double>(c[1]) * x + static_cast<double>(c[3]) * x2 + static_cast<double>(c[5]) * x3 +
              static_cast<double>(c[7]) * x4 + static_cast<double>(c[9]) * x5;
    } else {  // a0 .. a4, b1 .. b5
        num = static_cast<double>(c[0]) + static_cast<double>(c[1]) * x + static_cast<double>(c[2]) * x2 +
              static_cast<double>(c[3]) * x3 + static_cast<double>(c[4]) * x4;
        den = 1.0 + static_cast<double>(c[5]) * x + static_cast<double>(c[6]) * x2 + static_cast<double>(c[7]) * x3 +
              static_cast<double>(c[8]) * x4 + static_cast<double>(c[9]) * x5;
    }
    // A zero denominator is not trapped here and gives an infinity or NaN; B_WRCCYF tests the
    // upper curve's value for that.
    return num / den;
}

}  // namespace

std::string_view wrcFigureName(WrcFigure figure) {
    return figure >= 0 && figure < kWrcFigureCount ? kFigureNames[static_cast<std::size_t>(figure)] : "";
}

// Returned by value as a vector because the two families differ in length; the positions in it are
// the curve numbers used by the row and fit lookups.
std::vector<float> wrcGammaFamily(WrcFigure figure) {
    if (fiveCurves(figure)) return {kFiveGammas.begin(), kFiveGammas.end()};
    return {kTwelveGammas.begin(), kTwelveGammas.end()};
}

const std::array<float, 11>& wrcBetaGrid() { return kBetaGrid; }

std::string_view wrcSphereCurveName(int curve) {
    return curve >= 0 && curve < kSphereCurveCount ? kSphereCurveNames[static_cast<std::size_t>(curve)] : "";
}

// sphereCase counts from 1 and curve from 0. The reference is to a grid that lives as long as the
// program.
const std::vector<float>& wrcSphereGrid(int sphereCase, int curve) {
    if (sphereCase < 1 || sphereCase > 10 || curve < 0 || curve >= kSphereCurveCount) return kNoGrid;
    const CaseGrids& g = kCaseGrids[sphereCase - 1];
    return curve < kSmNx ? *g.sp : *g.sm;
}

std::string_view wrcRigidCurveName(int curve) {
    return curve >= 0 && curve < kRigidCurveCount ? kRigidCurveNames[static_cast<std::size_t>(curve)] : "";
}

const std::array<float, 8>& wrcRigidGrid() { return kRigidGrid; }

// k is the 0-based position in wrcGammaFamily. The first call in a run reads the curve file; null
// means that the curve was not installed, and reporting it is left to the caller.
const std::array<float, 11>* wrcCylinderRow(WrcFigure figure, int k) {
    return find(installed().cylinder, std::pair{static_cast<int>(figure), k});
}
const std::array<float, 10>* wrcCylinderFit(WrcFigure figure, int k) {
    return find(installed().cylinderFit, std::pair{static_cast<int>(figure), k});
}
const std::vector<float>* wrcSphereRow(int sphereCase, int curve) {
    return find(installed().sphere, std::pair{sphereCase, curve});
}
const std::array<float, 10>* wrcSphereFit(int sphereCase, int curve) {
    return find(installed().sphereFit, std::pair{sphereCase, curve});
}
const std::array<float, 8>* wrcRigidRow(int curve) { return find(installed().rigid, curve); }

// The insert succeeds only for a name not yet in the set, so repeated lookups of the same missing
// curve produce one message.
void wrcTellMissing(const std::string& curve) {
    if (!gInstalled.told.insert(curve).second) return;
    hostMessage(std::string(kWrcCurveFile) + ": WRC 107 curve " + curve + " is not installed");
}

// Drops the curves, the read flag and the reported names together: the next lookup reads the file
// again, and row or fit pointers obtained earlier must no longer be used.
void ResetWrcCurvesRun() { gInstalled = Installed{}; }

// Interpolates between the tabulated curves on either side of gamma. On false, value is left as
// the caller had it.
bool wrcCylinderLookup(WrcFigure figure, float beta, float gamma, float& value) {
    if (figure < 0 || figure >= kWrcFigureCount || !std::isfinite(gamma)) return false;
    const std::vector<float> family = wrcGammaFamily(figure);
    const auto [lower, upper] = bracketing(family, gamma);
    const std::array<float, 11>* rowUpper = wrcCylinderRow(figure, upper);
    const std::array<float, 11>* rowLower = wrcCylinderRow(figure, lower);
    // Both rows are checked before returning, so one lookup reports both missing curves; when the
    // pair is a single curve the second check is skipped.
    if (!rowUpper) wrcTellMissing(cylinderCurveName("CYL", figure, upper));
    if (!rowLower && lower != upper) wrcTellMissing(cylinderCurveName("CYL", figure, lower));
    if (!rowUpper || !rowLower) return false;
    // The two curves as a family of their own: NZLCHA brackets them as it would
    // in the whole family (above the last curve it says so and holds it).
    std::array<float, 22> abscissae{}, ordinates{};
    // Lays the two curves end to end, the lower gamma in elements 0 to 10 and the upper in 11 to
    // 21, each with its own copy of the beta grid.
    for (std::size_t i = 0; i < 11; ++i) {
        abscissae[i] = abscissae[11 + i] = kBetaGrid[i];
        ordinates[i] = (*rowLower)[i];
        ordinates[11 + i] = (*rowUpper)[i];
    }
    // At either end of the family the pair is one curve, and it is passed once so that NZLCHA does
    // not get two curves with the same parameter. On figure 1A, gamma 40 passes the curves 15 and
    // 50, while gamma 3 passes only curve 5.
    const std::int64_t m = lower == upper ? 1 : 2;
    const float* ords = m == 1 ? ordinates.data() + 11 : ordinates.data();
    const float params[2] = {family[static_cast<std::size_t>(lower)], family[static_cast<std::size_t>(upper)]};
    const float* ps = m == 1 ? params + 1 : params;
    std::int64_t fail = 0;
    // A local result keeps value untouched when NZLCHA reports failure.
    float result = 0.0f;
    NZLCHA(abscissae.data(), ords, ps, 11, m, 2, beta, gamma, result, fail);
    if (fail != 0) return false;
    value = result;
    return true;
}

bool wrcCorrectionLookup(int table, float ratio, float gamma, float& value) {
    if (table < 0 || table > 7) return false;
    std::array<float, 16> abscissae{};
    // Each of the four curves needs its own abscissae, so the ratio grid is repeated: element 6 is
    // kRatioGrid[2], 2.0, matching the layout of a kCorrections row.
    for (std::size_t i = 0; i < 16; ++i) abscissae[i] = kRatioGrid[i % 4];
    std::int64_t fail = 0;
    float result = 0.0f;
    NZLCHA(abscissae.data(), kCorrections[table], kCorrectionGammas.data(), 4, 4, 1, ratio, gamma, result, fail);
    if (fail != 0) return false;
    value = result;
    return true;
}

// Evaluates the fitted formulas of all sixteen figures at one beta and gamma. An entry that cannot
// be formed is skipped and keeps what the caller put in values, so formed, which may be null, is
// the way to tell the two apart.
void B_WRCCYF(float beta, float gamma, std::array<float, 16>& values, std::array<bool, 16>* formed) {
    if (formed) formed->fill(false);
    if (!std::isfinite(beta) || !std::isfinite(gamma)) return;
    for (int f = 0; f < kWrcFigureCount; ++f) {
        const WrcFigure figure = static_cast<WrcFigure>(f);
        const std::vector<float> family = wrcGammaFamily(figure);
        const int n = static_cast<int>(family.size());
        int k = 0;
        while (k < n && !(gamma <= family[static_cast<std::size_t>(k)])) ++k;
        // Unlike wrcCylinderLookup, which holds the last curve, the fitted set gives nothing here:
        // gamma 400 leaves all the figures unformed.
        if (k == n) continue;  // above the last curve: no value
        const int lower = k == 0 ? 0 : k - 1;
        const std::array<float, 10>* fitUpper = wrcCylinderFit(figure, k);
        const std::array<float, 10>* fitLower = wrcCylinderFit(figure, lower);
        if (!fitUpper) wrcTellMissing(cylinderCurveName("CYLFIT", figure, k));
        if (!fitLower && lower != k) wrcTellMissing(cylinderCurveName("CYLFIT", figure, lower));
        if (!fitUpper || !fitLower) continue;
        const float vUpper = static_cast<float>(rational(*fitUpper, beta, true));
        if (!std::isfinite(vUpper)) continue;
        float entry;
        // At or below the first gamma that curve's value is used as it stands, even when it is
        // zero or negative.
        if (k == 0) {
            entry = vUpper;
        } else {
            const float vLower = static_cast<float>(rational(*fitLower, beta, true));
            // Between two curves both values must be positive for the interpolation; written with
            // negations so that a NaN is skipped as well.
            if (!(vUpper > 0.0f) || !(vLower > 0.0f)) continue;
            // INTRP2 works on a copy, so gamma is the same for the figures still to come.
            float g = gamma;
            entry = vUpper;
            INTRP2(family[static_cast<std::size_t>(lower)], vLower, family[static_cast<std::size_t>(k)], vUpper, g,
                   entry, 2, 1);
        }
        // The value and its flag are written together, after the last test that can skip the
        // figure.
        values[static_cast<std::size_t>(f)] = entry;
        if (formed) (*formed)[static_cast<std::size_t>(f)] = true;
    }
}

// The sphere fitted formulas share the rational form (a0 .. a4 over 1 + b1 U
// .. b5 U^5).
float wrcSphereFitValue(const std::array<float, 10>& c, float u) { return static_cast<float>(rational(c, u, false)); }

}  // namespace pyrle
