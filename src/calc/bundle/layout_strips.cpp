// Sealing strips: bars fixed to the baffles in the clearance between the tube
// field and the shell, mostly in opposite pairs, so the shell-side stream
// cannot bypass the tubes. Angles in degrees from the top, clockwise seen from
// the front: a point at angle a of the shell circle is at (R sin a, R cos a).
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "calc/bundle/layout_strips.h"
#include "calc/bundle/tube_layout.h"
#include "data/tubelayout.h"
#include "data/whole.h"
#include "platform/host.h"

namespace pyrle {

namespace {

constexpr float Deg = 57.29747f;  // degrees per radian, as the strip angles are worked

// Ratios that rounding or a short shell push past 1 stand for the whole half circle.
float asinDeg(float ratio) { return std::asin(std::clamp(ratio, -1.0f, 1.0f)) * Deg; }
float acosDeg(float ratio) { return std::acos(std::clamp(ratio, -1.0f, 1.0f)) * Deg; }

// A count of strips or pairs from a computed or given real; a pair count this
// large cannot be stored anyway, and the groups stop long before it.
std::int64_t count(float v) { return std::clamp<std::int64_t>(wholePart(v), -1000000, 1000000); }

// Pairs looked at in one group at most: far more than the 12 that can be stored.
constexpr std::int64_t GroupBound = 400;

// Rows and positions of the laid layout, never past the record's arrays.
std::int64_t layoutRows() { return std::clamp<std::int64_t>(TLAYCM.TubeRowCount, 0, LayoutMaxRows); }
std::int64_t positions(std::int64_t n) { return std::clamp<std::int64_t>(n, 0, LayoutMaxColumns); }

// Fills the strip arrays in order: a strip whose height is not above 0 is not
// stored, and none beyond the 24 entries.
class StripList {
public:
    StripList(float f, float pitch, float gap) : f_(f), pitch_(pitch), gap_(gap) {}

    // One strip at the angle; side 0 takes the side from the angle and the
    // cut orientation. False once a strip had to be refused.
    bool strip(float angle, std::int64_t side) {
        B_TLSANG(angle, 0.0f);
        if (side == 0) {
            if (TLAYCM.BafCutOrient > 1.0f) side = angle < 90.0f || angle > 270.0f ? 1 : 2;
            else side = angle > 180.0f ? 4 : 3;
        }
        float h = 0.0f;
        B_TLSROW(side, 0.0f, angle, pitch_, gap_, h);
        if (!(h > 0.0f)) return true;
        if (stored_ == LayoutMaxStrips) {
            refuse();
            return false;
        }
        ++stored_;
        TLAYCM.SealStripAngle(stored_) = angle;
        TLAYCM.SealStripHeight(stored_) = h;
        TLAYCM.SealStripTks(stored_) = 0.25f * f_;
        TLAYCM.SealStripOrient(stored_) = 0.0f;
        return true;
    }

    // A strip and its opposite; the opposite is taken from the angle before
    // its adjustment.
    bool pair(float angle) {
        const float a = into360(angle);
        return strip(a, 0) && strip(into360(a + 180.0f), 0);
    }

    // n pairs spread evenly from `from` to `to`; one pair stands at `single`.
    bool pairs(std::int64_t n, float from, float to, float single) {
        if (n < 1) return true;
        if (n == 1) return pair(single);
        const float step = (to - from) / static_cast<float>(n - 1);
        for (std::int64_t i = 0; i < n; ++i) {
            if (i == GroupBound) {
                refuse();
                return false;
            }
            if (!pair(from + static_cast<float>(i) * step)) return false;
        }
        return true;
    }

    // n single strips from `from` to `to` on one side; one stands at `single`.
    // Their angles are not brought into 0 to 360.
    bool singles(std::int64_t n, float from, float to, float single, std::int64_t side) {
        if (n < 1) return true;
        if (n == 1) return strip(single, side);
        const float step = (to - from) / static_cast<float>(n - 1);
        for (std::int64_t i = 0; i < n; ++i) {
            if (i == 2 * GroupBound) {
                refuse();
                return false;
            }
            if (!strip(from + static_cast<float>(i) * step, side)) return false;
        }
        return true;
    }

private:
    static float into360(float a) {
        if (a > 360.0f) return a - 360.0f;
        if (a < 0.0f) return a + 360.0f;
        return a;
    }
    void refuse() {
        if (!refused_) hostProgress(1, " B_TLSEAL - more than 24 sealing strips: the rest are not stored");
        refused_ = true;
    }

    float f_, pitch_, gap_;
    std::int64_t stored_ = 0;
    bool refused_ = false;
};

// What the placement rules share.
struct StripGeometry {
    float f, R, p, pr, s6, e;
    float theta(float x) const { return asinDeg(x / R); }
};

// Pairs between two cut lines of a double or triple segmental baffle: one
// group left of the centre angle, one right of it.
bool zonePairs(StripList& list, const StripGeometry& g, float beta, float ca, float cb, float q, float share) {
    const std::int64_t m = count((cb - ca) / g.s6 + 0.99f);
    float t1, t2;
    if (m < 2) {
        const float d = static_cast<float>(count((cb - ca) / g.pr * 0.5f - 0.1f)) * g.pr;
        t1 = g.theta(ca + d);
        t2 = g.theta(cb - d);
    } else {
        t1 = g.theta(ca + g.pr);
        t2 = g.theta(cb - g.pr);
    }
    const std::int64_t n = q > 0.0f ? std::max<std::int64_t>(count(q / share), 1) : m;
    return list.pairs(n, beta - t2, beta - t1, beta - t1) && list.pairs(n, beta + t2, beta + t1, beta + t1);
}

// Wide band: pairs by baffle kind, centred on the sides (horizontal cut lines)
// or on the top and bottom (vertical).
void placePairs(StripList& list, const StripGeometry& g, float kind, float q) {
    const TLayCm& lay = TLAYCM;
    const float beta = lay.BafCutOrient == 2.0f ? 0.0f : 90.0f;
    const float C1 = lay.BafCutDistFromCenter(1), C2 = lay.BafCutDistFromCenter(2),
                C3 = lay.BafCutDistFromCenter(3), C4 = lay.BafCutDistFromCenter(4);
    if (kind == 1.0f || kind == 5.0f) {
        const float L = 2.0f * C1;
        float Le = L - 2.0f * g.pr;
        if (!(Le > g.p)) Le = L;
        const float r = Le / g.s6;
        const std::int64_t N = (r >= 0.5f ? count(r + 0.99f) : 0) + 1;
        std::int64_t n = N;
        if (q > 0.0f) {
            n = count(q);
            if (n < N) {
                const float X = std::max(static_cast<float>(n - 1) * g.s6, L - 2.0f * g.e);
                const std::int64_t k = count((L - X) / g.pr + 0.99f);
                Le = L - 2.0f * static_cast<float>(k / 2) * g.pr;
            }
        }
        const float spread = 2.0f * g.theta(Le / 2.0f);
        list.pairs(n, beta - spread / 2.0f, beta + spread / 2.0f, beta);
    } else if (kind == 2.0f) {
        zonePairs(list, g, beta, C1, C2, q, 2.0f);
    } else if (kind == 3.0f) {
        if (zonePairs(list, g, beta, C1, C2, q, 4.0f)) zonePairs(list, g, beta, C3, C4, q, 4.0f);
    } else if (kind == 4.0f || kind == 6.0f || kind == 7.0f) {
        const float gap = std::max(lay.entranceValues(1), lay.entranceValues(2));
        const float L = lay.ShellID - 2.0f * gap - 2.0f * lay.TubeRadius;
        float Le = L - 2.0f * g.e;
        if (!(Le > g.p)) Le = L;
        const std::int64_t n = q > 0.0f ? count(q) : count(Le / g.s6 + 0.99f);
        const float spread = 2.0f * g.theta(Le / 2.0f);
        list.pairs(n, beta - spread / 2.0f, beta + spread / 2.0f, beta);
    }
}

// Narrow band: single strips in the free spaces at the top and bottom
// (vertical cut lines) or at the sides (horizontal), over the cut chord where
// the space holds it.
void placeSingles(StripList& list, const StripGeometry& g, float kind) {
    const TLayCm& lay = TLAYCM;
    float L0 = 0.0f;
    if (kind == 1.0f || kind == 5.0f) L0 = 2.0f * lay.BafCutDistFromCenter(1);
    else if (kind == 2.0f) L0 = 2.0f * lay.BafCutDistFromCenter(2);
    else if (kind == 3.0f) L0 = 2.0f * lay.BafCutDistFromCenter(4);

    struct Spread {
        std::int64_t n;
        float delta;
    };
    // keepPositive: a chord less its end allowances that is not above 0 falls
    // back to the chord (top and bottom), or stays and gives no strip (sides).
    const auto spread = [&](float s, bool keepPositive) {
        const float radicand = g.R * g.R - (g.R - s) * (g.R - s);
        const float c = 2.0f * std::sqrt(std::max(radicand, 0.0f));
        float X = L0;
        if (X > c) {
            X -= 2.0f * g.pr * std::ceil((X - c) / (2.0f * g.pr));
            for (int i = 0; i < 2 && X > c; ++i) X -= 2.0f * g.pr;  // a rounding step at most
        }
        float Le = X - 2.0f * g.e;
        if (keepPositive && !(Le > 0.0f)) Le = X;
        const float alpha = 2.0f * std::asin(std::clamp(Le / 2.0f / g.R, -1.0f, 1.0f));
        const float arc = lay.ShellID * 3.1415f * alpha / 6.283f;
        return Spread{count(arc / g.s6 + 0.99f), Deg * alpha};
    };

    if (lay.BafCutOrient == 2.0f) {
        if (lay.TopSpace > g.f) {
            const Spread s = spread(lay.TopSpace, true);
            if (!list.singles(s.n, s.delta / 2.0f, -s.delta / 2.0f, 0.0f, 1)) return;
        }
        if (lay.BottomSpace > g.f) {
            const Spread s = spread(lay.BottomSpace, true);
            list.singles(s.n, 180.0f - s.delta / 2.0f, 180.0f + s.delta / 2.0f, 180.0f, 2);
        }
    } else if (lay.BafCutOrient == 1.0f && lay.SideLimit > g.f) {
        const Spread s = spread(lay.SideLimit, false);
        if (list.singles(s.n, 90.0f + s.delta / 2.0f, 90.0f - s.delta / 2.0f, 90.0f, 3))
            list.singles(s.n, 270.0f + s.delta / 2.0f, 270.0f - s.delta / 2.0f, 270.0f, 4);
    }
}

// The height of a top or bottom strip from the tube nearest below (above) it.
float heightAcross(std::int64_t side, float angle, float p, float gap) {
    const TLayCm& lay = TLAYCM;
    const float R = lay.ShellID / 2.0f;
    const float xs = R * std::sin(angle / Deg);
    const std::int64_t rows = layoutRows();
    float kept = INFINITY;
    std::int64_t rowKept = 0;
    for (std::int64_t i = 0; i < rows; ++i) {
        const std::int64_t r = side == 1 ? rows - i : 1 + i;
        bool near = false;
        for (std::int64_t k = 1; k <= positions(lay.RowTubes(r)); ++k) {
            const float d = std::fabs(xs - lay.TubeX(k, r));
            if (d < kept - 0.001f) {
                kept = d;
                rowKept = r;
            }
            if (d - 0.001f < p / 2.0f) {
                near = true;
                break;
            }
        }
        if (near) break;
    }
    if (rowKept == 0) return 0.0f;
    float y = lay.TubeLocY(rowKept);
    float clearance = gap;
    const std::int64_t beyond = side == 1 ? rowKept + 1 : rowKept - 1;
    if (beyond >= 1 && beyond <= rows && std::fabs(lay.TubeLocY(beyond)) > std::fabs(y)) {
        y = lay.TubeLocY(beyond);
        clearance = gap / 2.0f;
    }
    return std::fabs(R * std::cos(angle / Deg) - y) - lay.TubeRadius - clearance;
}

// The height of a side strip from the outermost tube of the row it faces or of
// that row's neighbour towards the centre.
float heightAlong(std::int64_t side, float angle, float p, float gap) {
    const TLayCm& lay = TLAYCM;
    const float R = lay.ShellID / 2.0f;
    const float ys = R * std::cos(angle / Deg);
    const std::int64_t rows = layoutRows();
    if (rows == 0) return 0.0f;
    const bool right = side == 3;
    const auto further = [right](float a, float b) { return right ? a > b : a < b; };
    const auto outermost = [&](std::int64_t r) {
        float x = 0.0f;
        for (std::int64_t k = 1; k <= positions(lay.TubeNumPerRow(r)); ++k)
            x = right ? std::max(x, lay.TubeX(k, r)) : std::min(x, lay.TubeX(k, r));
        return x;
    };
    const auto nearestRow = [&](bool fromTop) {
        float kept = INFINITY;
        std::int64_t rowKept = fromTop ? rows : 1;
        for (std::int64_t i = 0; i < rows; ++i) {
            const std::int64_t r = fromTop ? rows - i : 1 + i;
            const float d = std::fabs(ys - lay.TubeLocY(r));
            if (d < kept - 0.001f) {
                kept = d;
                rowKept = r;
            }
            if (kept - 0.001f < p / 2.0f) break;
        }
        return rowKept;
    };
    struct Candidate {
        float x, clearance;
    };
    const auto candidate = [&](std::int64_t r, float ownClearance) {
        Candidate c{outermost(r), ownClearance};
        const std::int64_t inner = ys >= 0.0f ? r - 1 : r + 1;
        if (inner >= 1 && inner <= rows && further(outermost(inner), c.x)) c = {outermost(inner), gap / 2.0f};
        return c;
    };
    const Candidate c1 = candidate(nearestRow(true), gap);
    const Candidate c2 = candidate(nearestRow(false), right ? gap : c1.clearance);
    const Candidate& c = further(c1.x, c2.x) ? c1 : c2;
    return std::fabs(R * std::sin(angle / Deg) - c.x) - lay.TubeRadius - c.clearance;
}

}  // namespace

void B_TLSANG(float& angle, float) {
    TLayCm& lay = TLAYCM;
    const float R = lay.ShellID / 2.0f;
    if (!(R > 0.0f)) return;
    // In the job's unit: the spacer as it stands, the reach of a rod along the
    // strip 3 in or 76.2 mm.
    const float c = lay.SpacerDiameter;
    const float reach = 3.0f * (TLHAND > 0.0f ? TLHAND : 1.0f);
    const bool horizontal = lay.BafCutOrient <= 1.0f;
    const float xs = R * std::sin(angle / Deg);
    const float ys = R * std::cos(angle / Deg);
    const std::int64_t rods = std::clamp<std::int64_t>(wholePart(lay.TieRodCount), 0, LayoutMaxRods);

    for (std::int64_t t = 1; t <= rods; ++t) {
        const float dx = lay.TieRodLocX(t) - xs;
        const float dy = lay.TieRodLocY(t) - ys;
        if (horizontal) {
            if (std::fabs(dy) <= c && std::fabs(dx) < reach) {
                const float y = dy > 0.0f ? lay.TieRodLocY(t) - c : lay.TieRodLocY(t) + c;
                const float a = acosDeg(y / R);
                angle = xs < 0.0f ? 360.0f - a : a;
            }
        } else if (std::fabs(dx) <= c && std::fabs(dy) < reach) {
            const float x = dx > 0.0f ? lay.TieRodLocX(t) - c : lay.TieRodLocX(t) + c;
            const float a = asinDeg(x / R);
            angle = ys < 0.0f ? 180.0f - a : a;
        }
    }

    // The spacer seen from the axis at the shell: the same angle whatever the unit.
    const float span = 2.0f * asinDeg(c / (2.0f * R));
    for (std::int64_t t = 1; t <= rods; ++t) {
        const float x = lay.TieRodLocX(t), y = lay.TieRodLocY(t);
        if (x == 0.0f && y > 0.0f) lay.StripRodAngle = 0.0f;
        else if (y == 0.0f && x > 0.0f) lay.StripRodAngle = 90.0f;
        else if (x == 0.0f && y < 0.0f) lay.StripRodAngle = 180.0f;
        else if (y == 0.0f && x < 0.0f) lay.StripRodAngle = 270.0f;
        else if (x != 0.0f || y != 0.0f) {
            const float phi = std::atan(std::fabs(x / y)) * Deg;
            if (x > 0.0f) lay.StripRodAngle = y > 0.0f ? phi : 180.0f - phi;
            else lay.StripRodAngle = y < 0.0f ? 180.0f + phi : 360.0f - phi;
        }
        const float phi = lay.StripRodAngle;
        if (!(std::fabs(angle - phi) <= span)) continue;
        const bool plus = angle <= 90.0f || (angle > 180.0f && angle < 270.0f);
        angle = plus == horizontal ? phi + span : phi - span;
    }
}

void B_TLSROW(std::int64_t side, float, float angle, float pitch, float gap, float& height) {
    const TLayCm& lay = TLAYCM;
    float h = 0.0f;
    if (side == 1 || side == 2) h = heightAcross(side, angle, pitch, gap);
    else if (side == 3 || side == 4) h = heightAlong(side, angle, pitch, gap);
    // A strip reaches at least half the free band between field and shell.
    const float halfBand = (lay.ShellID - lay.FieldDia) / 2.0f;
    if (h > 0.0f && h < halfBand) h = halfBand;
    height = h;
}

void B_TLSEAL(float& unitSystem, float& strips) {
    TLayCm& lay = TLAYCM;
    for (std::int64_t k = 1; k <= LayoutMaxStrips; ++k) {
        lay.SealStripAngle(k) = 0.0f;
        lay.SealStripHeight(k) = 0.0f;
        lay.SealStripTks(k) = 0.0f;
        lay.SealStripOrient(k) = 0.0f;
    }
    // The layout's own unit factor: below 2 an inch job.
    const float f = unitSystem < 2.0f ? 1.0f : 25.4f;
    TLHAND = f;

    const float R = lay.ShellID / 2.0f;
    const float p = lay.TubePitch;
    const float pattern = lay.PatternCode;
    // Row pitch across and along the cut lines, from the orientation as it came in.
    float a = p, b = p;
    if (pattern == 1.0f || pattern == 2.0f) {
        // 0.866 p comes first for 30 degrees with horizontal cut lines and for
        // 60 degrees with vertical ones.
        const bool wideFirst = (pattern == 1.0f) != (lay.BafCutOrient > 1.0f);
        a = wideFirst ? 0.866f * p : 0.5f * p;
        b = wideFirst ? 0.5f * p : 0.866f * p;
    } else if (pattern == 4.0f) {
        a = b = 0.707f * p;
    }
    const float kind = lay.BaffleKind;
    if (kind == 4.0f || kind == 6.0f || kind == 7.0f)
        lay.BafCutOrient = lay.ShlInletOrient == 90 || lay.ShlInletOrient == 270 ? 2.0f : 1.0f;
    // No strip without a shell or a pitch to measure it by.
    if (!(R > 0.0f) || !(p > 0.0f)) return;

    StripGeometry g{};
    g.f = f;
    g.R = R;
    g.p = p;
    g.pr = lay.BafCutOrient > 1.0f ? b : a;
    g.s6 = 6.0f * p;
    std::int64_t j = kind == 2.0f ? 1 : count(3.0f * f / g.pr);
    if (static_cast<float>(j) * g.pr < lay.SpacerDiameter) ++j;
    g.e = static_cast<float>(j) * g.pr;

    StripList list(f, p, p - lay.TubeDia);
    if (lay.ShellID - lay.FieldDia > f) placePairs(list, g, kind, strips);
    else placeSingles(list, g, kind);
}

}  // namespace pyrle
