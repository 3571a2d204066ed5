// The knuckle-correction charts of the thick-walled expansion joint and the
// chart factor f that the joint analysis bounds to 1..3.
#include "calc/tubesheets/expansion_joint_charts.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "data/master.h"
#include "data/result_store_records.h"

namespace pyrle {
namespace {

constexpr std::size_t Size = 10;
using Row = double[Size];

constexpr double ChartX[Size] = {1.5, 2.0, 2.5, 3.0, 3.5, 4.0, 5.0, 6.0, 7.0, 8.0};

// Rows by x, columns by y.
struct Chart {
    double y[Size];
    double value[Size][Size];
    double beyondX;  // the value right of the table (x > 8, y not above the last column)
    double upper;    // the chart's upper bound
    int markColumn;  // MASTARR(117, column) of the out-of-chart mark
};

constexpr Chart First = {
    {0.05, 0.10, 0.15, 0.20, 0.25, 0.30, 0.35, 0.40, 0.45, 0.50},
    {
        {1.15, 1.16, 1.18, 1.19, 1.20, 1.205, 1.21, 1.215, 1.22, 1.23},
        {1.15, 1.165, 1.20, 1.22, 1.25, 1.275, 1.30, 1.31, 1.32, 1.33},
        {1.15, 1.18, 1.22, 1.28, 1.32, 1.35, 1.38, 1.40, 1.41, 1.43},
        {1.15, 1.21, 1.27, 1.33, 1.39, 1.41, 1.45, 1.50, 1.54, 1.56},
        {1.16, 1.22, 1.30, 1.39, 1.43, 1.48, 1.55, 1.58, 1.61, 1.65},
        {1.17, 1.23, 1.34, 1.41, 1.50, 1.58, 1.62, 1.68, 1.73, 1.80},
        {1.18, 1.30, 1.39, 1.50, 1.61, 1.70, 1.80, 1.88, 1.96, 2.05},
        {1.19, 1.31, 1.43, 1.58, 1.72, 1.84, 1.99, 2.10, 2.22, 2.35},
        {1.20, 1.32, 1.47, 1.65, 1.82, 2.00, 2.18, 2.35, 2.50, 2.67},
        {1.21, 1.34, 1.52, 1.72, 1.92, 2.15, 2.37, 2.59, 2.80, 3.00},
    },
    3.0,
    3.0,
    19,
};

constexpr Chart Second = {
    {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0},
    {
        {1.03, 1.085, 1.09, 1.10, 1.10, 1.09, 1.08, 1.07, 1.05, 1.02},
        {1.03, 1.105, 1.13, 1.14, 1.15, 1.15, 1.14, 1.14, 1.13, 1.12},
        {1.04, 1.12, 1.15, 1.17, 1.19, 1.20, 1.20, 1.20, 1.20, 1.18},
        {1.05, 1.14, 1.18, 1.21, 1.23, 1.24, 1.25, 1.26, 1.27, 1.26},
        {1.06, 1.16, 1.21, 1.25, 1.27, 1.29, 1.31, 1.315, 1.32, 1.32},
        {1.07, 1.17, 1.23, 1.28, 1.31, 1.34, 1.36, 1.37, 1.38, 1.39},
        {1.08, 1.20, 1.28, 1.34, 1.40, 1.43, 1.47, 1.49, 1.51, 1.53},
        {1.10, 1.22, 1.32, 1.41, 1.48, 1.53, 1.58, 1.62, 1.65, 1.67},
        {1.11, 1.25, 1.36, 1.47, 1.57, 1.64, 1.70, 1.76, 1.79, 1.82},
        {1.12, 1.27, 1.40, 1.53, 1.64, 1.74, 1.83, 1.90, 1.95, 1.99},
    },
    2.0,
    2.0,
    20,
};

// The cell [i, i+1] of the breakpoints that holds v (v inside the breakpoints).
std::size_t cellOf(const double (&at)[Size], double v) {
    std::size_t i = 0;
    while (i + 2 < Size && v > at[i + 1]) ++i;
    return i;
}

double interpolate(double x0, double x1, double y0, double y1, double x) {
    return x1 == x0 ? y0 : y0 + (x - x0) / (x1 - x0) * (y1 - y0);
}

void readChart(const Chart& chart, float& xIn, float& yIn, float& valueOut) {
    const double x = xIn;
    const double y = yIn;
    double value = 1.0;
    const bool insideX = x >= ChartX[0] && x <= ChartX[Size - 1];
    const bool insideY = y >= chart.y[0] && y <= chart.y[Size - 1];
    if (insideX && insideY) {
        const std::size_t i = cellOf(ChartX, x);
        const std::size_t j = cellOf(chart.y, y);
        const double low = interpolate(chart.y[j], chart.y[j + 1], chart.value[i][j], chart.value[i][j + 1], y);
        const double high =
            interpolate(chart.y[j], chart.y[j + 1], chart.value[i + 1][j], chart.value[i + 1][j + 1], y);
        value = interpolate(ChartX[i], ChartX[i + 1], low, high, x);
    } else if (x > ChartX[Size - 1] && y <= chart.y[Size - 1]) {
        value = chart.beyondX;
    }
    valueOut = static_cast<float>(std::clamp(value, 1.0, chart.upper));
    // Written as "inside" so that a ratio that could not be formed counts as out of the chart.
    const bool inside = x >= 1.5 && x <= 8.0 && y >= 0.05 && y <= 1.0;
    MASTARR(comp::ExpansionJoint, chart.markColumn) = inside ? 0.0f : 1.0f;
}

// q / r, or 0 when r is 0 or the quotient is not finite; within a 4-byte real's range.
double ratio(double q, double r) {
    const double v = r != 0.0 ? q / r : 0.0;
    return std::isfinite(v) ? std::clamp(v, -3.0E38, 3.0E38) : 0.0;
}

// A record word: within a 4-byte real's range, 0 for a value that is no number.
float toFloat(double v) { return std::isnan(v) ? 0.0f : static_cast<float>(std::clamp(v, -3.0E38, 3.0E38)); }

}  // namespace

void B_EXJCH1(float& x, float& y, float& value) { readChart(First, x, y, value); }

void B_EXJCH2(float& x, float& y, float& value) { readChart(Second, x, y, value); }

double exjLengthCorrection(double q) {
    if (!(q < 0.075)) return 1.0;
    return (450.903 - 5647.0 * q + 23140.0 * q * q) * q * q + (0.961 - 11.293 * q);
}

void B_EXJFAC(float& fOut) {
    auto A = [](int record, int word) -> float& { return COMPRSLT.A(word, record); };
    const double t = A(5, 17);
    const double ri = A(5, 24);
    const double ro = A(5, 25);
    const double d = A(5, 35);
    const double t1 = A(4, 32);
    const double t2 = A(4, 33);
    const double a = A(4, 34);
    const double b = A(4, 35);
    const double l1 = A(4, 38);
    const double l2 = A(4, 39);

    // Marks of an earlier analysis must not stand for this one when it reads no chart.
    MASTARR(comp::ExpansionJoint, 19) = 0.0f;
    MASTARR(comp::ExpansionJoint, 20) = 0.0f;

    const double ei = ri + t / 2.0;
    const double eo = t / 2.0 + ro;
    const double s = b - a;
    A(6, 1) = toFloat(ei);
    A(6, 2) = toFloat(eo);
    A(6, 3) = toFloat(s);
    A(6, 5) = toFloat(ratio(l1, d));
    A(6, 6) = toFloat(ratio(l2, d));
    A(6, 7) = toFloat(ratio(ei, t1));
    A(6, 8) = toFloat(ratio(eo, t2));
    A(6, 9) = toFloat(ratio(ei, s));
    A(6, 10) = toFloat(ratio(eo, s));
    A(6, 11) = toFloat(ratio(d, t));
    A(6, 16) = toFloat(t);
    for (int w : {12, 13, 14, 17, 18, 19, 20, 21, 22, 23, 24, 25}) A(6, w) = 0.0f;

    const double g1 = exjLengthCorrection(ratio(l1, d));
    // A joint without outer element (no outer cylinder, no outer knuckle) has
    // no outer length to correct for.
    const double g2 = t2 > 0.0 ? exjLengthCorrection(ratio(l2, d)) : 1.0;
    A(6, 28) = toFloat(g1);
    A(6, 29) = toFloat(g2);

    const double m = ratio(d, t);
    double P1 = 0.0;
    double P2 = 0.0;
    if (m > 0.0) {
        P1 = m >= 160.0 ? 2.92 * std::pow(m, -0.211) : 4.3 * std::pow(m, -0.287);
        P2 = m >= 160.0 ? 1.86 * std::pow(m, -0.122) : 2.13 * std::pow(m, -0.149);
    }
    A(6, 15) = toFloat(P1);
    A(6, 27) = toFloat(P2);

    // One reading: the chart value, with its radius term, abscissa and ordinate
    // kept at the given words of record 6.
    auto reading = [&](void (*chart)(float&, float&, float&), double e, int valueWord, int termWord, int xWord,
                       int yWord) {
        float x = toFloat(ratio(e, t));
        float y = toFloat(ratio(e, s));
        float value = 0.0f;
        chart(x, y, value);
        A(6, valueWord) = value;
        A(6, termWord) = toFloat(e);
        A(6, xWord) = x;
        A(6, yWord) = y;
        return static_cast<double>(value);
    };

    double f = g1 * g2;
    if (ri > 0.0 && ro > 0.0) {
        const double C1 = reading(B_EXJCH1, ei, 14, 17, 12, 13);
        if (ri == ro) {
            f = P1 * C1 * g1 * g2;
        } else {
            const double C2 = reading(B_EXJCH2, eo, 18, 20, 21, 22);
            const double C3 = reading(B_EXJCH2, ei, 19, 23, 24, 25);
            f = P1 * C1 * C2 * g1 * g2 / C3;  // C3 is at least 1
        }
    } else if (ro > 0.0) {
        const double C1 = reading(B_EXJCH2, eo, 14, 17, 12, 13);
        f = P2 * C1 * g1 * g2;
    } else if (ri > 0.0) {
        const double C1 = reading(B_EXJCH1, ei, 14, 17, 12, 13);
        const double C2 = reading(B_EXJCH2, ei, 18, 20, 21, 22);
        const double F = P1 * C1;
        const double den = (C2 + C2 * F) * P2 - F;
        // No finite factor: the caller's bound reads it as its upper end.
        f = den != 0.0 ? P2 * F * C2 * g1 * g2 / den : HUGE_VAL;
    }
    const bool finite = std::isfinite(f) && std::fabs(f) <= 3.0E38;
    fOut = finite ? static_cast<float>(f) : HUGE_VALF;
    A(6, 4) = finite ? static_cast<float>(f) : 0.0f;
}

}  // namespace pyrle
