// WRC Bulletin 107 coefficients of a spherical shell: the hollow attachment
// (ten figure pairs, interpolated in rho then gamma) and the rigid attachment.
#include <array>
#include <cstring>
#include <cmath>
#include <cstdint>
#include <string>

#include "calc/nozzles/nozzle_loads.h"
#include "calc/nozzles/wrc107.h"
#include "calc/nozzles/wrc_curves.h"
#include "data/input.h"
#include "data/master.h"
#include "data/run.h"
#include "data/trckeys.h"
#include "data/voctxt.h"
#include "data/whole.h"
#include "data/words.h"
#include "output/line_composer.h"
#include "platform/files.h"
#include "services/engineering.h"
#include "services/files_service.h"
#include "services/interpolation.h"
#include "services/results.h"

namespace pyrle {

namespace {

constexpr float kGiven = 1.0e-4f;
constexpr std::int64_t kReportFile = WrcReportUnit;
constexpr std::int64_t kMessageNoCoefficient = 352;

// Case n (1 to 10): the figure pair SP-n / SM-n at its gamma and rho.
struct SphereCase {
    float gamma, rho;
};
constexpr SphereCase kCases[10] = {{5, 0.25f}, {5, 1}, {5, 2}, {5, 4}, {15, 1},
                                   {15, 2},    {15, 4}, {15, 10}, {50, 4}, {50, 10}};
struct Band {
    float gamma;
    int first, last;  // cases
};
constexpr Band kBands[3] = {{5, 1, 4}, {15, 5, 8}, {50, 9, 10}};

// The curve each of the eighteen slots reads (-1: none, returned as 1.0).
constexpr int kHollowSlotCurve[18] = {kSpNx, kSpMx, kSmNx, kSmMx, kSmNx, kSmMx, -1, -1, -1,
                                      kSpNy, kSpMy, kSmNy, kSmMy, kSmNy, kSmMy, -1, -1, -1};
constexpr int kRigidSlotCurve[18] = {kSr2Nx, kSr2Mx, kSr3Nx, kSr3Mx, kSr3Nx, kSr3Mx, -1, -1, -1,
                                     kSr2Ny, kSr2My, kSr3Ny, kSr3My, kSr3Ny, kSr3My, -1, -1, -1};
// The twelve slots that read a curve (0-based), in slot order.
constexpr int kCurveSlots[12] = {0, 1, 2, 3, 4, 5, 9, 10, 11, 12, 13, 14};

constexpr const char* kHollowLines[12] = {
    "SCC1   SP-1 TO SP-10    Nx*T/P",
    "SCC2   SP-1 TO SP-10    Mx/P",
    "SCC3   SM-1 TO SM-10    Nx*T*SQRT(Rm*T)/M1",
    "SCC4   SM-1 TO SM-10    Mx*SQRT(Rm*T)/M1",
    "SCC5   SM-1 TO SM-10    Nx*T*SQRT(Rm*T)/M2",
    "SCC6   SM-1 TO SM-10    Mx*SQRT(Rm*T)/M2",
    "SCC7   SP-1 TO SP-10    Ny*T/P",
    "SCC8   SP-1 TO SP-10    My/P",
    "SCC9   SM-1 TO SM-10    Ny*T*SQRT(Rm*T)/M1",
    "SC10   SM-1 TO SM-10    My*SQRT(Rm*T)/M1",
    "SC11   SM-1 TO SM-10    NY*T*SQRT(Rm*T)/M2",
    "SC12   SM-1 TO SM-10    My*SQRT(Rm*T)/M2",
};
constexpr const char* kRigidLines[12] = {
    "SCC1   SR-2    Nx*T/P",
    "SCC2   SR-2    Mx/P",
    "SCC3   SR-3    Nx*T*SQRT(Rm*T)/M1",
    "SCC4   SR-3    Mx*SQRT(Rm*T)/M1",
    "SCC5   SR-3    Nx*T*SQRT(Rm*T)/M2",
    "SCC6   SR-3    Mx*SQRT(Rm*T)/M2",
    "SCC7   SR-2    Ny*T/P",
    "SCC8   SR-2    My/P",
    "SCC9   SR-3    Ny*T*SQRT(Rm*T)/M1",
    "SC10   SR-3    My*SQRT(Rm*T)/M1",
    "SC11   SR-3    Ny*T*SQRT(Rm*T)/M2",
    "SC12   SR-3    My*SQRT(Rm*T)/M2",
};

bool within(float v, float low, float high) { return v >= low && v <= high; }

bool allCurveSlotsGiven(const WrcSlots& given, const int* slots, int count) {
    for (int i = 0; i < count; ++i) {
        if (!(given[static_cast<std::size_t>(slots[i])] > kGiven)) return false;
    }
    return true;
}

// The column heads of the coefficient lines.
void writeHeadings() {
    char line[80];
    std::memset(line, ' ', sizeof line);
    OUTL07(kReportFile, "5", line, "C04L06", VOCTXT.BVOD.text(4, 20), "C12L05", VOCTXT.BVOD.text(4, 21), "C19L12",
           VOCTXT.BVOD.text(3, 25));
    wrcWriteReportLine(line);
    std::memset(line, ' ', sizeof line);
    OUTL05(kReportFile, "5", line, "C04L04", VOCTXT.BVOS.text(4, 6), "C12L04", VOCTXT.BVOS.text(5, 21));
    wrcWriteReportLine(line);
}

// Message 352 and the lines naming the curve slots left without a value.
void reportMissing(const WrcSlots& coefficients, const char* const (&names)[12], const char (&caseLine)[80]) {
    B_MSGPST(kMessageNoCoefficient, WarningKind, 0, 0, 0, 0.0f, 0.0f);
    if (!wrcOpenReportFile()) return;
    wrcWriteReportLine(caseLine);
    writeHeadings();
    for (int i = 0; i < 12; ++i) {
        if (coefficients[static_cast<std::size_t>(kCurveSlots[i])] > kGiven) continue;
        char line[80];
        std::memset(line, ' ', sizeof line);
        const std::string code = "C04L" + std::to_string(std::string(names[i]).size());
        OUTL03(kReportFile, "5", line, code, names[i]);
        wrcWriteReportLine(line);
    }
}

bool tracingSphere() {
    const Text<80>& keys = TRCKEYS.line[0];
    return keys.startsWith("WRCP") || traceKeyOn(keys.view(), "WRCP");
}

std::string traceRow(std::string_view label, const float (&v)[6]) {
    std::string line(1, ' ');
    line.append(label);
    line.push_back(' ');
    for (const float x : v) line += traceFixed(x, 12, 5);
    return line;
}

// The upper and lower case of a band for rho.
std::pair<int, int> casesOf(const Band& band, float rho) {
    int upper = band.last;
    for (int c = band.first; c <= band.last; ++c) {
        if (kCases[c - 1].rho >= rho) {
            upper = c;
            break;
        }
    }
    const int lower = upper > band.first ? upper - 1 : band.first;
    return {lower, upper};
}

bool fittedFormulas() { return INPARR(in::NozzleLoadChoice) == 6.0f || cells::WrcFittedCurves() == 1.0f; }

void curveSet(std::int64_t sphereCase, std::int64_t corner, float u, std::array<std::int64_t, 8>& fails,
              WrcCorners& values) {
    if (corner < 1 || corner > 4) return;
    for (int k = 0; k < kSphereCurveCount; ++k) {
        const std::vector<float>* row = wrcSphereRow(static_cast<int>(sphereCase), k);
        const std::vector<float>& grid = wrcSphereGrid(static_cast<int>(sphereCase), k);
        if (!row) {
            wrcTellMissing("SPH " + std::to_string(sphereCase) + " " + std::string(wrcSphereCurveName(k)));
            fails[static_cast<std::size_t>(k)] = 1;
            continue;
        }
        const float zero = 0.0f;
        NZLCHA(grid.data(), row->data(), &zero, static_cast<std::int64_t>(grid.size()), 1, 2, u, 0.0f,
               values[static_cast<std::size_t>(k)][static_cast<std::size_t>(corner - 1)],
               fails[static_cast<std::size_t>(k)]);
    }
}

}  // namespace

void B_WRCSP1(std::int64_t sphereCase, std::int64_t corner, float u, std::array<std::int64_t, 8>& fails,
              WrcCorners& values) {
    if (sphereCase >= 1 && sphereCase <= 5) curveSet(sphereCase, corner, u, fails, values);
}

void B_WRCSP2(std::int64_t sphereCase, std::int64_t corner, float u, std::array<std::int64_t, 8>& fails,
              WrcCorners& values) {
    if (sphereCase >= 6 && sphereCase <= 10) curveSet(sphereCase, corner, u, fails, values);
}

void B_WRCSPC(std::int64_t sphereCase, std::int64_t corner, float u, WrcCorners& values,
              std::array<std::int64_t, 8>* fails) {
    if (sphereCase < 1 || sphereCase > 10 || corner < 1 || corner > 4) return;
    for (int k = 0; k < kSphereCurveCount; ++k) {
        const std::array<float, 10>* fit = wrcSphereFit(static_cast<int>(sphereCase), k);
        const float v = fit ? wrcSphereFitValue(*fit, u) : 0.0f;
        if (!fit) {
            wrcTellMissing("SPHFIT " + std::to_string(sphereCase) + " " + std::string(wrcSphereCurveName(k)));
        }
        if (!fit || !std::isfinite(v)) {
            // A fitted value that cannot be formed is no value, not the digitised one.
            if (fails) (*fails)[static_cast<std::size_t>(k)] = 1;
            continue;
        }
        values[static_cast<std::size_t>(k)][static_cast<std::size_t>(corner - 1)] = v;
    }
}

void B_WRCSPH(float& gamma, float& u, float& rho, std::int64_t& status, WrcSlots& given, WrcSlots& coefficients) {
    char caseLine[80];
    std::memset(caseLine, ' ', sizeof caseLine);
    const bool reporting = RUNSET(run::DesignPass) != 1.0f;
    if (reporting) {
        OUTL10(kReportFile, "5", caseLine, "C10L06", "RHO = ", OutItem("F00L9900", rho), "C35L07", "GAMA = ",
               OutItem("F00L9900", gamma), "C60L04", "U = ", OutItem("F00L9900", u));
    }
    const bool inRange = within(rho, 0.25f, 10.0f) && within(gamma, 5.0f, 50.0f) && within(u, 0.01f, 2.2f);
    if (!inRange && !allCurveSlotsGiven(given, kCurveSlots, 12)) {
        // No coefficient is known here: none is left over from an earlier nozzle.
        status = 1;
        coefficients.fill(0.0f);
        if (reporting) reportMissing(coefficients, kHollowLines, caseLine);
        return;
    }
    status = 0;

    int bandOne = 0, bandTwo = 0;  // 0-based
    if (gamma <= 5.0f) {
        bandOne = bandTwo = 0;
    } else if (gamma <= 15.0f) {
        bandOne = 0, bandTwo = 1;
    } else if (gamma <= 50.0f) {
        bandOne = 1, bandTwo = 2;
    } else {
        bandOne = bandTwo = 2;
    }
    const auto [c1, c2] = casesOf(kBands[bandOne], rho);
    const auto [c3, c4] = casesOf(kBands[bandTwo], rho);
    const int corners[4] = {c1, c2, c3, c4};

    std::array<std::int64_t, 8> fails{};
    std::array<float, 8> results{};
    WrcCorners values{};
    const bool fitted = fittedFormulas();
    for (std::int64_t corner = 1; corner <= 4; ++corner) {
        const int sphereCase = corners[corner - 1];
        if (sphereCase <= 5) B_WRCSP1(sphereCase, corner, u, fails, values);
        else B_WRCSP2(sphereCase, corner, u, fails, values);
        if (fitted) B_WRCSPC(sphereCase, corner, u, values, &fails);
    }
    const bool trace = tracingSphere();
    const std::int64_t console = RUNCTL.file(role::Console);
    if (trace) {
        files::writeLine(console, "");
        files::writeLine(console, "COMPLETED NZLCHA LOOP!");
    }

    float r1s[8] = {}, r2s[8] = {};
    for (std::size_t k = 0; k < 8; ++k) {
        if (fails[k] != 0) continue;
        const auto& v = values[k];
        float x = rho;
        float r1 = v[0], r2 = v[2], result = 0.0f;
        INTRP2(kCases[c1 - 1].rho, v[0], kCases[c2 - 1].rho, v[1], x, r1, 1, 1);
        x = rho;
        INTRP2(kCases[c3 - 1].rho, v[2], kCases[c4 - 1].rho, v[3], x, r2, 1, 1);
        float g = gamma;
        result = r1;
        INTRP2(kBands[bandOne].gamma, r1, kBands[bandTwo].gamma, r2, g, result, 1, 1);
        r1s[k] = r1;
        r2s[k] = r2;
        // Extrapolation in rho can carry a curve to zero or below: that is no
        // coefficient, the curve counts as failed.
        if (!(result > kGiven) || !std::isfinite(result)) {
            fails[k] = 1;
            result = 0.0f;
        }
        results[k] = result;
    }
    if (trace) {
        for (std::size_t k = 0; k < 8; ++k) {
            const std::string_view label = wrcSphereCurveName(static_cast<int>(k));
            const auto& v = values[k];
            const float a[6] = {kCases[c1 - 1].rho, v[0], kCases[c2 - 1].rho, v[1], rho, r1s[k]};
            const float b[6] = {kCases[c3 - 1].rho, v[2], kCases[c4 - 1].rho, v[3], rho, r2s[k]};
            const float c[6] = {kBands[bandOne].gamma, r1s[k], kBands[bandTwo].gamma, r2s[k], gamma, results[k]};
            files::writeLine(console, traceRow(label, a));
            files::writeLine(console, traceRow(label, b));
            files::writeLine(console, traceRow(label, c));
        }
    }
    for (const std::int64_t f : fails) {
        if (f != 0) status = 1;
    }

    for (std::size_t s = 0; s < 18; ++s) {
        const int curve = kHollowSlotCurve[s];
        if (given[s] > kGiven) coefficients[s] = given[s];
        else coefficients[s] = curve < 0 ? 1.0f : results[static_cast<std::size_t>(curve)];
    }
    bool allAbove = true;
    for (const int s : kCurveSlots) {
        if (!(coefficients[static_cast<std::size_t>(s)] > kGiven)) allAbove = false;
    }
    if (allAbove) {
        status = 0;
        return;
    }
    if (status == 0) return;
    if (reporting) reportMissing(coefficients, kHollowLines, caseLine);
}

void B_WRCSRA(float& u, std::int64_t& status, WrcSlots& given, WrcSlots& coefficients) {
    char caseLine[80];
    std::memset(caseLine, ' ', sizeof caseLine);
    const bool reporting = RUNSET(run::DesignPass) != 1.0f;
    if (reporting) OUTL04(kReportFile, "5", caseLine, "C10L04", "U = ", OutItem("F00L9900", u));
    constexpr int kKeySlots[8] = {0, 1, 2, 3, 9, 10, 11, 12};
    if (!within(u, 0.05f, 2.2f) && !allCurveSlotsGiven(given, kKeySlots, 8)) {
        status = 1;
        coefficients.fill(0.0f);
        if (reporting) reportMissing(coefficients, kRigidLines, caseLine);
        return;
    }
    status = 0;
    std::array<float, 8> values{};
    const std::array<float, 8>& grid = wrcRigidGrid();
    for (int k = 0; k < kRigidCurveCount; ++k) {
        bool needed = false;
        for (std::size_t s = 0; s < 18; ++s) {
            if (kRigidSlotCurve[s] == k && !(given[s] > kGiven)) needed = true;
        }
        if (!needed) continue;
        const std::array<float, 8>* row = wrcRigidRow(k);
        if (!row) {
            wrcTellMissing("RIGID " + std::string(wrcRigidCurveName(k)));
            status = 1;
            continue;
        }
        const float zero = 0.0f;
        NZLCHA(grid.data(), row->data(), &zero, 8, 1, 2, u, 0.0f, values[static_cast<std::size_t>(k)], status);
    }
    for (std::size_t s = 0; s < 18; ++s) {
        const int curve = kRigidSlotCurve[s];
        if (given[s] > kGiven) coefficients[s] = given[s];
        else coefficients[s] = curve < 0 ? 1.0f : values[static_cast<std::size_t>(curve)];
    }
    if (status == 0) return;
    if (reporting) reportMissing(coefficients, kRigidLines, caseLine);
}

}  // namespace pyrle
