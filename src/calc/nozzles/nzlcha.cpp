// The digitised-curve lookup of the local-stress routines: bracket the curves
// by the parameter, interpolate along each, then across the parameter.
#include <cmath>
#include <cstdint>
#include <string>

#include "calc/nozzles/nozzle_loads.h"
#include "data/run.h"
#include "data/text.h"
#include "platform/files.h"
#include "services/engineering.h"
#include "services/interpolation.h"

namespace pyrle {

namespace {

// The two points of curve c (0-based) that bracket x: the first point at or
// beyond x and the one before it; clamped to the ends of the curve.
struct Bracket {
    std::int64_t lower, upper;  // element indexes of the whole array
};

Bracket bracketOn(const float* abscissae, std::int64_t n, std::int64_t c, float x) {
    const std::int64_t first = c * n;
    const std::int64_t last = first + n - 1;
    for (std::int64_t k = first; k <= last; ++k) {
        if (abscissae[k] >= x) return {k == first ? k : k - 1, k};
    }
    return {last, last};
}

void sayAboveLastCurve(float p, float lastParameter) {
    const std::int64_t unit = RUNCTL.file(role::Console);
    files::writeLine(unit, " \"NZLCHA\" - SOMETHING IS WRONG. PLEASE CALL R-VOX");
    files::writeLine(unit, " VALUE FOR INTERPOLATION IS GREATER THAN MAX CURVE VALUE");
    std::string line(1, ' ');
    line += traceFixed(p, 8, 4);
    line += "    ";
    line += traceFixed(lastParameter, 8, 4);
    files::writeLine(unit, line);
}

}  // namespace

void NZLCHA(const float* abscissae, const float* ordinates, const float* parameters, std::int64_t n,
            std::int64_t m, std::int64_t mode, float x, float p, float& result, std::int64_t& fail) {
    // A family without points, or a point asked at no place, gives no value.
    if (!abscissae || !ordinates || !parameters || n < 1 || m < 1 || !std::isfinite(x) || !std::isfinite(p)) {
        fail = 1;
        return;
    }
    const Text<4> savedTag = RUNFLG.RTNTAG;
    RUNFLG.RTNTAG.set("NZLC");

    std::int64_t upper = 0, lower = 0;
    if (p > parameters[0]) {
        upper = m;
        for (std::int64_t c = 0; c < m; ++c) {
            if (parameters[c] >= p) {
                upper = c;
                break;
            }
        }
        if (upper == m) {
            // Above the last curve: the last curve's value is held.
            sayAboveLastCurve(p, parameters[m - 1]);
            upper = lower = m - 1;
        } else {
            lower = upper - 1;
        }
    }

    const Bracket onUpper = bracketOn(abscissae, n, upper, x);
    const Bracket onLower = bracketOn(abscissae, n, lower, x);
    const std::int64_t points[4] = {onUpper.lower, onUpper.upper, onLower.lower, onLower.upper};
    const bool logAbscissa = mode == 3 || mode == 4;
    for (const std::int64_t k : points) {
        // A 0.0 entry is a place where the figure has no curve.
        if (!(ordinates[k] > 0.0f) || (logAbscissa && !(abscissae[k] > 0.0f))) {
            fail = 1;
            RUNFLG.RTNTAG = savedTag;
            return;
        }
    }

    float xu = x, xl = x;
    float yu = ordinates[onUpper.lower], yl = ordinates[onLower.lower];
    INTRP2(abscissae[onUpper.lower], ordinates[onUpper.lower], abscissae[onUpper.upper], ordinates[onUpper.upper], xu,
           yu, mode, 1);
    INTRP2(abscissae[onLower.lower], ordinates[onLower.lower], abscissae[onLower.upper], ordinates[onLower.upper], xl,
           yl, mode, 1);
    float pp = p;
    float value = yu;
    const std::int64_t across = mode == 2 || mode == 4 ? 2 : 1;
    INTRP2(parameters[upper], yu, parameters[lower], yl, pp, value, across, 1);
    if (std::isfinite(value)) {
        result = value;
    } else {
        fail = 1;
    }
    RUNFLG.RTNTAG = savedTag;
}

}  // namespace pyrle
