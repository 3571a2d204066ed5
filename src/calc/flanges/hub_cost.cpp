// B_FLSUB2: weight, labour hours and cost of a weld-neck flange with its hub,
// which the hub optimisation compares; B_FLAUX1: the drilling rate of its bolt
// holes by material class.
#include <cmath>
#include <cstdint>
#include <string>

#include "calc/flanges/flanges.h"
#include "calc/flanges/ring_cover.h"
#include "data/property_records.h"
#include "data/run.h"
#include "data/whole.h"
#include "data/words.h"
#include "services/property.h"

namespace pyrle {

namespace {

// The cost routines' own value of pi.
constexpr float Pi = 3.1416f;
constexpr std::int64_t Classes = 10;

// An efficiency word of the standard material table; 0 there means 0.5.
float efficiency(float word) { return word == 0.0f ? 0.5f : std::fabs(word); }

struct Feed {
    float s1, s0;
};
// The shop's machining data (not a code rule), in the units of the standard
// material data: cutting speed V_c and the feed pairs (s1, s0) of each
// material class, for
// d <= f_u with v <= v_L, d <= f_u with v > v_L, d > f_u with v <= v_L and
// d > f_u with v > v_L.
constexpr float CuttingSpeed[Classes] = {160, 140, 93, 108, 133, 168, 68, 133, 68, 235};
constexpr Feed Feeds[4][Classes] = {
    {{0.0172f, 0.003f}, {0.0136f, 0.003f}, {0.0092f, 0.003f}, {0.008f, 0.002f}, {0.008f, 0.002f},
     {0.0128f, 0.003f}, {0.008f, 0.0f}, {0.01f, 0.002f}, {0.008f, 0.0f}, {0.0128f, 0.003f}},
    {{0.0093f, -0.0007f}, {0.008f, 0.0f}, {0.008f, 0.0f}, {0.008f, 0.002f}, {0.008f, 0.0f},
     {0.0128f, 0.003f}, {0.008f, 0.0f}, {0.01f, 0.002f}, {0.008f, 0.0f}, {0.0128f, 0.003f}},
    {{0.005f, 0.0148f}, {0.004f, 0.012f}, {0.004f, 0.008f}, {0.004f, 0.006f}, {0.004f, 0.006f},
     {0.004f, 0.012f}, {0.004f, 0.004f}, {0.006f, 0.006f}, {0.004f, 0.004f}, {0.004f, 0.012f}},
    {{0.012f, -0.0037f}, {0.012f, -0.0037f}, {0.007f, 0.0005f}, {0.004f, 0.006f}, {0.008f, -0.002f},
     {0.004f, 0.012f}, {0.004f, 0.004f}, {0.006f, 0.006f}, {0.004f, 0.004f}, {0.004f, 0.012f}},
};

}  // namespace

void B_FLSUB2(float material, float temperature, float bore, float g1, float slope, float h, float t,
              float od, float boltSize, float& weight, float& hours, float& cost, float bolts) {
    const float L = RUNSET(run::LengthFactor);
    const float r = 0.25f * L;  // machining allowance
    const float a1 = efficiency(RUNSET(run::HubEfficiencyA));
    const float a2 = efficiency(RUNSET(run::HubEfficiencyB));
    const float rate = RUNSET(run::HubMachiningRate);

    // Read afresh on every call: a value kept from an earlier call could be
    // another run's or another unit system's.
    const float m = material < 1.0f ? 1109.0f : material;
    float at = temperature;
    PROP(propcode::Header, m, at, 0.0f, 0.0f);
    std::int64_t c = wholePart(PROPRES(5));
    // The standard table has ten material classes; a class beyond them counts
    // as the first, like a missing one.
    if (c < 1 || c > Classes) c = 1;
    const float density = PROPRES(11);
    float price = PROPRES(10);
    if (!(RUNSET(540 + c) > 0.0f)) RUNSET(540 + c) = 2.0f;

    // Finished section.
    const float go = g1 + r;
    const float bi = bore - 2.0f * r;
    const float gs = go - slope * h;
    const float finished = (h * (go + gs) + t * (od - bi)) / 2.0f;

    // Blank.
    float blank = 0.0f;
    if (RUNSET(320 + c) == 3.0f) {  // cut from a ring
        const float height = 0.5f * L + h + t;
        const float di = bore - 0.75f * L - 2.0f * r;
        const float dout = od + 0.75f * L;
        blank = (dout - di) * height / 2.0f;
        weight = density * blank * Pi * (dout + di) / 2.0f;
    } else {
        const float hub = (h + r) * ((go + gs) / 2.0f + r);
        const float ring = (r + t) * (od - bi + L) / 2.0f;
        blank = hub + ring;
        weight = density * Pi * (hub * (go + bi + gs) + ring * (bi + od) / 2.0f);
    }

    // Hours. A speed the standard table leaves 0 has no default: that part of
    // the work is not counted, and the host hears so once.
    hours = 0.0f;
    const float speed = RUNSET(300 + c) * RUNSET(run::StandardLengthFactor) * 60.0f;
    if (speed != 0.0f && L != 0.0f) {
        hours += (blank - finished) / (0.001875f * L * L) * Pi * od / speed / a1;
    } else {
        SayOncePerRun("B_FLSUB2 - Material class " + std::to_string(c) +
                      ": no machining speed, machining hours not counted");
    }
    float drilling = 0.0f;
    float rate2 = 0.0f, feed1 = 0.0f, feed2 = 0.0f;
    B_FLAUX1(drilling, rate2, c, boltSize + 0.125f * L, feed1, feed2, RUNSET(run::StandardLengthFactor), RUNSET(run::StandardInchFactor));
    if (drilling > 0.0f) {
        hours += bolts * t / (drilling * 60.0f) / a2;
    } else {
        SayOncePerRun("B_FLSUB2 - Material class " + std::to_string(c) +
                      ": no drilling rate, drilling hours not counted");
    }

    if (RUNSET(320 + c) == 4.0f) price *= RUNSET(540 + c);
    cost = hours * rate + price * weight;
}

// The cutting-speed word 560 + c is read from the run settings themselves.
void B_FLAUX1(float& rate, float& rate2, std::int64_t materialClass, float holeDiameter, float& feed1,
              float& feed2, float word31, float word35) {
    rate = 0.0f;
    rate2 = 0.0f;
    feed1 = 0.0f;
    feed2 = 0.0f;
    const std::int64_t c = materialClass;
    const float d = holeDiameter;
    const float fu = word35;
    // No class, hole or unit word: no rate (0), which the caller says.
    if (c < 1 || c > Classes || !(d > 0.0f) || !(fu > 0.0f)) return;
    const auto i = static_cast<std::size_t>(c - 1);
    const float v = RUNSET(560 + c) * word31;
    const float vL = CuttingSpeed[i] * 12.0f * fu;
    const int row = (d <= fu ? 0 : 2) + (v <= vL ? 0 : 1);
    const Feed& pair = Feeds[row][i];
    const float feed = pair.s1 * d / fu + pair.s0;
    feed1 = feed;
    rate = v / (Pi * d) * feed * fu;
}

}  // namespace pyrle
