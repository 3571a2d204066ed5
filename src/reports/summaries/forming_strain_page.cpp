// The cold-forming strain page: the strain of each formed shell part, cover and
// nozzle beside the limit of its material, carbon steels beyond their limit
// marked and said.
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/input.h"
#include "data/master.h"
#include "data/neighbour_records.h"
#include "data/property_records.h"
#include "data/run.h"
#include "data/voctxt.h"
#include "data/whole.h"
#include "data/words.h"
#include "reports/summaries/summaries.h"
#include "reports/summaries/thickness_support.h"
#include "services/engineering.h"
#include "services/property.h"
#include "services/results.h"

namespace pyrle {

namespace {

using thickness::PageRecord;

constexpr int Rows = 15;
constexpr std::array<std::int64_t, Rows> Parts = {1, 2, 3, 4, 5, 6, 7, 61, 62, 63, 64, 65, 66, 67, 68};
constexpr std::array<std::string_view, 10> HighNickel = {"N06022", "N06230", "N06600", "N06601", "N06617",
                                                         "N06625", "N06690", "N08800", "N08810", "N08811"};
constexpr std::string_view SpecialSteel = "10028";

bool cover(std::int64_t c) { return c >= 5 && c <= 7; }

float strain(std::int64_t c) { return c <= 7 ? MASTARR(c + 107, 16) : MASTARR(c + 10, 17); }

float formingRadius(std::int64_t c, float t) {
    if (!cover(c)) return (MASTARR(c, ZOD) - t) / 2.0f;
    const GeoBlock& head = CMPGEO.head(c - 4);
    // A dish-only rear cover is formed to its crown radius.
    const float r = c == 6 && MASTARR(comp::RearHeadCover, ZTYP) == 5.0f ? head.crownRadius : head.knuckleRadius;
    return t / 2.0f + r;
}

struct MaterialData {
    std::int64_t family = 0;
    std::int64_t pNumber = 0;
    std::int64_t group = 0;
    std::string name;  // 80 characters
};

std::int64_t whole(float v) { return std::isfinite(v) ? wholePart(v) : 0; }

MaterialData materialData(float material) {
    MaterialData m;
    float temperature = 0.0f;
    PROP(propcode::Header, material, temperature, 0.0f, 0.0f);
    m.family = whole(PROPRES(5));
    m.pNumber = whole(PROPRES(16));
    m.group = whole(PROPRES(17));
    m.name = thickness::materialName(material);
    return m;
}

bool holds(std::string_view name, std::string_view part) { return name.substr(0, 80).find(part) != std::string_view::npos; }

struct Limit {
    float value = 5.0f;
    bool carbonSteel = false;
};

Limit strainLimit(std::int64_t c, float t, float material) {
    const MaterialData m = materialData(material);
    Limit l;
    const bool special = holds(m.name, SpecialSteel);
    if (m.pNumber == 100 && (m.group == 1 || m.group == 2) && !special) {
        l.value = 40.0f;
        l.carbonSteel = true;
        const float lengthFactor = RUNSET(run::LengthFactor) > 0.0f ? RUNSET(run::LengthFactor) : 1.0f;
        if (t / lengthFactor > 0.625f) l.value = 5.0f;
        if (cover(c) && MASTARR(c, 24) > 0.1f * t) l.value = 5.0f;
        const bool shellOption = INPARR(in::ShellDesignDataCheck) == 2.0f;
        const bool tubeOption = INPARR(in::TubeDesignDataCheck) == 2.0f;
        if (EXCHTP() == 1.0f) {
            if (tubeOption && (c == 2 || c == 3 || c == 5 || c == 6)) l.value = 5.0f;
            if (shellOption && (c == 1 || c == 4 || c == 7)) l.value = 5.0f;
        } else if (shellOption || tubeOption) {
            l.value = 5.0f;
        }
    }
    if (m.family > 2) {
        l.value = 0.0f;
        float temperature = 0.0f;
        PROP(propcode::UnsText, material, temperature, 0.0f, 0.0f);
        const std::string_view unsName = PROPRES.name.view();
        if (holds(unsName, SpecialSteel)) l.value = 5.0f;
        const std::string_view uns = unsName.substr(0, 6);
        for (std::string_view n : HighNickel)
            if (uns == n) l.value = n == "N06022" ? 15.0f : 10.0f;
    }
    return l;
}

}  // namespace

void B_NIALCK(std::string_view mode) {
    const bool rich = RUNFLG.RTFFLAG > 0;
    PageRecord page(mode, "B_TE0009");
    page.unit("D00L01").unit("D00L01");

    int rows = 0;
    bool exceeded = false;
    for (std::int64_t c : Parts) {
        const float x = strain(c);
        const float t = MASTARR(c, ZTKS);
        const float r = formingRadius(c, t);
        if (!(x > 0.0f && t > 0.0f && r > 0.0f)) continue;
        ++rows;
        const float material = MASTARR(c, ZMAT);
        const std::string name = thickness::materialName(material);
        page.text("W00L20", VOCTXT.BVOS.text(ComponentNameGroup, c))
            .text(rich ? "W00L80" : "W00L30", name)
            .value("E00L8200", t)
            .value("E00L8200", r)
            .value("E00L2200", x);
        const Limit l = strainLimit(c, t, material);
        if (l.value == 0.0f) page.text("C00L01", "-");
        else page.value("E00L0000", l.value);
        if (x > l.value && l.carbonSteel) {
            page.text("C00L01", "*");
            exceeded = true;
            CURCMP() = static_cast<float>(c);
            B_MSGPST(909, NoteKind, 0, 0, 0, B_RNDUP(x, 1.0f, 0.01f), l.value);
            CURCMP() = 0.0f;
        } else {
            page.text("C00L01", " ");
        }
    }
    for (int i = rows; i < Rows; ++i)
        for (int f = 0; f < 7; ++f) page.text("C00L01", " ");
    if (exceeded) page.text("W00L70", VOCTXT.BVOS.text(1, 114));
    else page.text("C00L01", " ");
    page.emit();
}

}  // namespace pyrle
