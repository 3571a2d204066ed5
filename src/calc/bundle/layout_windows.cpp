// Baffle windows: for each window of the chosen layout the tubes in it, the
// tube rows (horizontal cut lines) or tube columns (vertical) crossing it, and
// the most tubes in one row or column. A tube or row on a window edge counts
// half.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "calc/bundle/layout_windows.h"
#include "calc/bundle/tube_layout.h"
#include "data/tubelayout.h"
#include "data/whole.h"
#include "platform/host.h"

namespace pyrle {

namespace {

struct Window {
    float lo, hi;
};

// 1 inside, 0.5 across an edge, 0 outside, for a tube or row of half-width rt at v.
float share(float v, float rt, const Window& w) {
    if (v - rt > w.hi || v + rt < w.lo) return 0.0f;
    if (v - rt >= w.lo && v + rt <= w.hi) return 1.0f;
    return 0.5f;
}

bool listFull = false;  // set by B_TLLADD when a value found no room

}  // namespace

int B_TLLCLR() {
    TLAYCM.DistinctCount = 0.0f;
    std::fill(std::begin(TLAYCM.DistinctX.v), std::end(TLAYCM.DistinctX.v), 0.0f);
    return 0;
}

int B_TLLADD(float value) {
    TLayCm& lay = TLAYCM;
    const auto n = std::clamp<std::int64_t>(wholePart(lay.DistinctCount), 0, LayoutMaxColumns);
    for (std::int64_t i = 1; i <= n; ++i)
        if (std::fabs(lay.DistinctX(i) - value) < 0.0001f) return 0;
    if (n == LayoutMaxColumns) {
        listFull = true;
        return 0;
    }
    lay.DistinctX(n + 1) = value;
    lay.DistinctCount = static_cast<float>(n + 1);
    return 1;
}

void B_TLBAFW() {
    TLayCm& lay = TLAYCM;
    for (std::int64_t w = 1; w <= 5; ++w) lay.WinTubes(w) = lay.WinRows(w) = 0.0f;
    if (lay.BaffleKind > 3.0f || lay.BaffleKind < 1.0f) lay.BaffleKind = 1.0f;

    const float R = lay.ShellID / 2.0f;
    const auto C = [&](std::int64_t i) { return lay.CutLine(i); };
    Window windows[5];
    int count = 2;
    if (lay.BaffleKind == 2.0f || lay.BaffleKind == 3.0f) {
        windows[0] = {C(1), C(2)};
        windows[1] = {-R, C(3)};
        windows[2] = {C(4), R};
        count = 3;
        if (lay.BaffleKind == 3.0f) {
            windows[3] = {C(5), C(7)};
            windows[4] = {C(6), C(8)};
            count = 5;
        }
    } else {
        windows[0] = {-R, C(1)};
        windows[1] = {C(2), R};
    }

    const float rt = lay.TubeRadius;
    const std::int64_t rows = std::clamp<std::int64_t>(lay.LayoutRows, 0, LayoutMaxRows);
    if (lay.BafCutOrient == 1.0f) {
        for (int w = 0; w < count; ++w) {
            for (std::int64_t r = 1; r <= rows; ++r) {
                if (lay.RowTubes(r) == 0) continue;
                const float s = share(lay.RowY(r), rt, windows[w]);
                lay.WinTubes(w + 1) += static_cast<float>(lay.RowTubes(r)) * s;
                lay.WinRows(w + 1) += s;
            }
        }
        std::int64_t most = 0;
        const std::int64_t laid = std::clamp<std::int64_t>(lay.TubeRowCount, 0, LayoutMaxRows);
        for (std::int64_t r = 1; r <= laid; ++r) most = std::max(most, lay.RowTubes(r));
        lay.MaxRowTubes = static_cast<float>(most);
        return;
    }

    // Columns: each distinct x counts once per window, on the first tube met.
    listFull = false;
    for (int w = 0; w < count; ++w) {
        B_TLLCLR();
        for (std::int64_t r = 1; r <= rows; ++r) {
            const std::int64_t n = std::clamp<std::int64_t>(lay.RowCount(r), 0, LayoutMaxColumns);
            for (std::int64_t k = 1; k <= n; ++k) {
                if (lay.TubeKind(k, r) == 1) continue;
                const float v = lay.TubeX(k, r);
                const int fresh = B_TLLADD(v);
                if (v - rt > windows[w].hi) break;  // positions run left to right
                const float s = share(v, rt, windows[w]);
                lay.WinTubes(w + 1) += s;
                if (fresh == 1) lay.WinRows(w + 1) += s;
            }
        }
    }
    if (listFull) hostProgress(1, " B_TLBAFW - more than 400 tube columns: the rest are not counted");
    std::int64_t most = 0;
    const std::int64_t columns = std::clamp<std::int64_t>(lay.ColumnCount, 0, LayoutMaxColumns);
    for (std::int64_t c = 1; c <= columns; ++c) most = std::max(most, lay.ColumnTubes(c));
    lay.MaxRowTubes = static_cast<float>(most);
}

}  // namespace pyrle
