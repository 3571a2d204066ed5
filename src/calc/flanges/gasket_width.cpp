// The basic and effective gasket seating widths b0 and b of a facing sketch and
// column (ASME Section VIII Division 1, Appendix 2, Table 2-5.2).
#include <algorithm>
#include <cmath>
#include <string>

#include "calc/flanges/flanges.h"
#include "data/run.h"
#include "data/text.h"
#include "data/trckeys.h"
#include "platform/files.h"
#include "services/engineering.h"
#include "services/results.h"

namespace pyrle {

namespace {

constexpr float RingJoint = 3.0f;

// Codes 11 to 82 and 91 of the table (the sketch already lies in 1 to 9).
bool listed(std::int64_t sketch, std::int64_t column) {
    return (column == 1 || column == 2) && (sketch < 9 || column == 1);
}

// Basic seating width b0 of ASME VIII-1 Table 2-5.2 for the code k = 10 x
// sketch + column; N, w, t and b0 in in or mm.
float basicWidth(std::int64_t k, float n, float w, float t) {
    switch (k) {
        case 31: case 32: case 41: case 42: return std::min((w + t) / 2.0f, (w + n) / 4.0f);
        case 51: return (w + n) / 4.0f;
        case 52: return (3.0f * n + w) / 8.0f;
        case 61: case 81: return n / 4.0f;
        case 62: case 71: case 82: return 3.0f * n / 8.0f;
        case 72: return 7.0f * n / 16.0f;
        case 91: return w / 8.0f;
        default: return n / 2.0f;  // 11, 12, 21, 22
    }
}

// "TRAC" as the first heading word and "EGWI" among words 2 to 20: the
// arguments as the routine returns them, once for each such word.
void trace(const float (&values)[8]) {
    const std::string_view keys = TRCKEYS.line[0].view();
    if (keys.substr(0, 4) != "TRAC") return;
    const std::int64_t unit = RUNCTL.file(role::Console);
    for (std::size_t p = 4; p + 4 <= keys.size() && p < 80; p += 4) {
        if (keys.substr(p, 4) != "EGWI") continue;
        for (float v : values) {
            std::string line(1, ' ');
            line += traceFixed(v, 15, 5);
            files::writeLine(unit, line);
        }
    }
}

}  // namespace

void B_EGWIDT(float n, std::int64_t& sketch, std::int64_t& column, float& w, float t, float facingCode,
              float& b0, float& b) {
    const Text<4> savedTag = RUNFLG.RTNTAG;
    RUNFLG.RTNTAG.set("EGWI");

    if (sketch < 1 || sketch > 9) sketch = 1;
    if (facingCode == RingJoint) {
        sketch = 9;
        column = 1;
    }

    if (!listed(sketch, column)) {
        if (sketch != 1) B_MSGPST(324, WarningKind, 0, 0, 0, static_cast<float>(sketch), static_cast<float>(column));
        sketch = 1;
        column = 2;
        B_MSGPST(328, NoteKind, 0, 0, 0, 0.0f, 0.0f);
    }

    const std::int64_t k = 10 * sketch + column;
    if (k == 31 || k == 32 || k == 41 || k == 42) {
        if (w > n) w = n;
    } else if (k == 51 || k == 52 || k == 61 || k == 62) {
        if (w > n / 2.0f) w = n / 2.0f;
    }

    b0 = basicWidth(k, n, w, t);
    if (facingCode == RingJoint) {
        if (!(w > 0.0f)) w = n;
        b0 = w / 8.0f;
    }

    // Above L/4 the width counts by its root: 0.5 sqrt(b0) in inches.
    const float length = RunLengthFactor();
    b = b0 > length / 4.0f ? length / 2.0f * std::sqrt(b0 / length) : b0;

    trace({n, static_cast<float>(sketch), static_cast<float>(column), w, t, facingCode, b0, b});
    RUNFLG.RTNTAG = savedTag;
}

}  // namespace pyrle
