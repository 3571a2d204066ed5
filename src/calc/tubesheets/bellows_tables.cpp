// The bellows coefficient file of the install folder and the two coefficient
// lookups of the bellows design: the U-shaped curves by C2 band and the
// toroidal table by whole z.
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "calc/shared/bellows.h"
#include "services/installed_table.h"
#include "output/page_emitter.h"
#include "platform/files.h"
#include "platform/host.h"
#include "services/results.h"

namespace pyrle {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The C2 values of the U-shaped curves; a band is (grid[i-1], grid[i]]. Held
// as stored floats, so that a C2 of 0.4 lies on the grid value exactly.
constexpr std::array<float, 13> kC2Grid = {0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 1.2f, 1.4f,
                                           1.6f, 2.0f, 2.5f, 3.0f, 3.5f, 4.0f};
constexpr std::array<const char*, 13> kC2Text = {"0.2", "0.4", "0.6", "0.8", "1.0", "1.2", "1.4",
                                                 "1.6", "2.0", "2.5", "3.0", "3.5", "4.0"};

enum Curve { kCp1, kCp2, kCf, kCd, kCurveCount };
constexpr std::array<const char*, kCurveCount> kCurveKeys = {"CP1", "CP2", "CF", "CD"};

struct Installed {
    bool read = false;
    std::map<std::pair<int, int>, std::array<double, 6>> curves;  // (curve, C2 index)
    std::map<int, std::array<double, 3>> toroidal;                 // whole z, 1 to 20
    std::set<std::string> told;
};
Installed gInstalled;

std::optional<double> number(const std::string& text) { return TableDouble(text); }

template <std::size_t N>
std::optional<std::array<double, N>> values(const std::vector<std::string>& f) {
    if (f.size() != 2 + N) return std::nullopt;
    std::array<double, N> v{};
    for (std::size_t i = 0; i < N; ++i) {
        const auto x = number(f[2 + i]);
        if (!x) return std::nullopt;
        v[i] = *x;
    }
    return v;
}

// One row of the file: false when it cannot be installed.
bool install(const std::vector<std::string>& f, Installed& to) {
    if (f.size() < 2) return false;
    const auto at = number(f[1]);
    if (!at) return false;
    if (f[0] == "B") {
        const double z = *at;
        if (z != std::floor(z) || z < 1.0 || z > 20.0) return false;
        const auto v = values<3>(f);
        return v && to.toroidal.emplace(static_cast<int>(z), *v).second;
    }
    for (int c = 0; c < kCurveCount; ++c) {
        if (f[0] != kCurveKeys[static_cast<std::size_t>(c)]) continue;
        for (std::size_t i = 0; i < kC2Grid.size(); ++i) {
            // The grid values as the file writes them: 0.2 and 0.20 are the same row.
            if (static_cast<float>(*at) != kC2Grid[i]) continue;
            const auto v = values<6>(f);
            return v && to.curves.emplace(std::pair{c, static_cast<int>(i)}, *v).second;
        }
        return false;
    }
    return false;
}

const Installed& installed() {
    if (gInstalled.read) return gInstalled;
    gInstalled.read = true;
    ReadInstalledTable(kBellowsCoefficientFile, "Bellows coefficient file could not be read: ", 10000,
                       [](const std::vector<std::string>& f) { return install(f, gInstalled); });
    return gInstalled;
}

// A missing row leaves a value of the design unformed (a spring rate, a
// check): said to the host, and where the engineer reads too, the result file
// and the report's head, so a signer learns which row to install.
void tellMissing(const std::string& row) {
    if (!gInstalled.told.insert(row).second) return;
    const std::string said = std::string(kBellowsCoefficientFile) + ": bellows row " + row + " is not installed";
    hostMessage(said);
    const std::string why = said + "; the values built on it are not formed";
    WriteResultString("DataRowNotInstalled", why);
    NoteRefusedJobItem(why);  // the report's head, with the refused job items
}

// The curve's value at C1 on the C2 grid point i; NaN when not installed.
double curveAt(int curve, int i, double c1) {
    const auto& rows = installed().curves;
    const auto it = rows.find(std::pair{curve, i});
    if (it == rows.end()) {
        tellMissing(std::string(kCurveKeys[static_cast<std::size_t>(curve)]) + " C2 " +
                    kC2Text[static_cast<std::size_t>(i)]);
        return kNaN;
    }
    const std::array<double, 6>& a = it->second;
    return a[0] + c1 * (a[1] + c1 * (a[2] + c1 * (a[3] + c1 * (a[4] + c1 * a[5]))));
}

// Linear in C2 between the curves at the band's ends; a row that takes no
// weight (C2 on a grid value) is not needed.
double coefficient(int curve, double c1, float c2) {
    std::size_t hi = 1;
    while (hi + 1 < kC2Grid.size() && c2 > kC2Grid[hi]) ++hi;
    const std::size_t lo = hi - 1;
    const double gLo = kC2Grid[lo], gHi = kC2Grid[hi];
    const double f = (static_cast<double>(c2) - gLo) / (gHi - gLo);
    if (f == 0.0) return curveAt(curve, static_cast<int>(lo), c1);
    if (f == 1.0) return curveAt(curve, static_cast<int>(hi), c1);
    const double yLo = curveAt(curve, static_cast<int>(lo), c1);
    const double yHi = curveAt(curve, static_cast<int>(hi), c1);
    return yLo + f * (yHi - yLo);
}

// The toroidal row at whole z; NaN when not installed.
const std::array<double, 3>* toroidalRow(int z) {
    const auto& rows = installed().toroidal;
    const auto it = rows.find(z);
    if (it != rows.end()) return &it->second;
    tellMissing("B z " + std::to_string(z));
    return nullptr;
}

}  // namespace

bool B_BELCOF(float c1, float& cp, float& cf, float& cd, float c2) {
    const double x = c1;
    const float y = c2;
    if (!std::isfinite(x) || !std::isfinite(y)) {
        cp = cf = cd = static_cast<float>(kNaN);
        return false;
    }
    cp = static_cast<float>(coefficient(c1 <= 0.3f ? kCp1 : kCp2, x, y));
    cf = static_cast<float>(coefficient(kCf, x, y));
    cd = static_cast<float>(coefficient(kCd, x, y));
    return std::isfinite(cp) && std::isfinite(cf) && std::isfinite(cd);
}

bool B_BELTAB(float z, float& b1, float& b2, float& b3) {
    if (!std::isfinite(z)) {
        b1 = b2 = b3 = static_cast<float>(kNaN);
        return false;
    }
    const double whole = std::floor(static_cast<double>(z));
    if (whole <= 0.0) {
        b1 = b2 = b3 = 1.0f;
        return true;
    }
    const int k = whole >= 20.0 ? 20 : static_cast<int>(whole);
    const double f = k == 20 ? 0.0 : static_cast<double>(z) - whole;
    const std::array<double, 3>* lo = toroidalRow(k);
    const std::array<double, 3>* hi = f > 0.0 ? toroidalRow(k + 1) : lo;
    std::array<double, 3> b{kNaN, kNaN, kNaN};
    if (lo && hi) {
        for (std::size_t i = 0; i < 3; ++i) b[i] = (*lo)[i] + f * ((*hi)[i] - (*lo)[i]);
    }
    b1 = static_cast<float>(b[0]);
    b2 = static_cast<float>(b[1]);
    b3 = static_cast<float>(b[2]);
    return lo && hi;
}

void ResetBellowsTablesRun() { gInstalled = Installed{}; }

}  // namespace pyrle
