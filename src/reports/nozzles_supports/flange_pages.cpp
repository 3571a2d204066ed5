#include "reports/nozzles_supports/flange_pages.h"

#include <cmath>

#include "data/floating_head_records.h"
#include "data/input.h"
#include "data/master.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/voctxt.h"
#include "data/whole.h"
#include "data/words.h"
#include "reports/nozzles_supports/nozzle_pages.h"
#include "reports/summaries/body_flange_report.h"

namespace pyrle::flange_report::pages {

namespace {

float g_thicknessSum = 0.0f;
std::int64_t g_rowOffset = 0;
std::array<float, 16> g_saveArea{};
std::int64_t g_selector = 0;
BoltTightening g_boltTightening;

bool inside(std::int64_t v, std::int64_t low, std::int64_t high) { return v >= low && v <= high; }

std::string fitted(std::string_view text, std::size_t width) {
    std::string s(text.substr(0, std::min(width, text.size())));
    for (char& ch : s)
        if (ch == '\0') ch = ' ';
    s.resize(width, ' ');
    return s;
}

}  // namespace

float word(std::int64_t r, std::int64_t w) {
    return inside(r, 1, 5) && inside(w, 1, 100) ? COMPRSLT.B(w, r) : 0.0f;
}

float restored(std::int64_t r, std::int64_t w) {
    return inside(r, 1, 6) && inside(w, 1, 100) ? COMPRSLT.A(w, r) : 0.0f;
}

float tsfxrs(int n) {
    const FloatingHeadWords& f = TSFXRS.floatingHead;
    switch (n) {
        case 107:
        case 108: return f.rigidity(n - 106).kl;
        case 109:
        case 110: return f.rigidity(n - 108).modulus;
        case 111:
        case 112: return f.rigidity(n - 110).j;
        default: break;
    }
    // The words the body-flange report maps; any other number has no kept value.
    const float v = body_flange::floatingWord(n);
    return std::isnan(v) ? 0.0f : v;
}

bool tsfxrsKept(int n) { return (n >= 107 && n <= 112) || !std::isnan(body_flange::floatingWord(n)); }

float item(int n) { return inside(n, 1, InputItems) ? INPARR(n) : 0.0f; }

float master(std::int64_t row, int column) {
    return inside(row, 1, 200) && inside(column, 1, 31) ? MASTARR(row, column) : 0.0f;
}

bool richText() { return RUNFLG.RTFFLAG > 0; }

float secondPartThickness() {
    // A ring of type 2 is two stacked halves, each of the thickness built, as
    // its rating takes it (column 13 holds a half's required thickness only).
    float t = MASTARR(comp::FloatingHead, col::Thickness);
    if (MASTARR(comp::FloatingHead, col::Type) == 2.0f) t *= 2.0f;
    return t;
}

std::int64_t nearestWhole(float v) {
    if (!(std::fabs(v) < 1.0e9f)) return 0;
    return static_cast<std::int64_t>(std::lround(v));
}

std::string materialName(float material) {
    if (!(material > 0.0f)) return std::string(80, ' ');
    return fitted(nozzleSectionCalls.materialName(material), 80);
}

std::string secondPartTitle() { return fitted(VOCTXT.BVOS.text(Voc24, 36), 24); }

std::string pageTitle(const Context& c) { return c.position >= 8 ? secondPartTitle() : c.title; }

float& thicknessSum() { return g_thicknessSum; }
std::int64_t& rowOffset() { return g_rowOffset; }
std::array<float, 16>& rigiditySaveArea() { return g_saveArea; }
std::int64_t& flangeKindSelector() { return g_selector; }

BoltTightening& boltTightening() { return g_boltTightening; }

std::string_view markText(float value) {
    switch (wholePart(value)) {
        case 1: return "OK  ";
        case 2: return "FAIL";
        default: return "-   ";
    }
}

}  // namespace pyrle::flange_report::pages

namespace pyrle {

void ResetFlangeReportPages() {
    using namespace flange_report::pages;
    g_thicknessSum = 0.0f;
    g_rowOffset = 0;
    g_saveArea.fill(0.0f);
    g_selector = 0;
    g_boltTightening = BoltTightening{};
}

}  // namespace pyrle
