// The rigidity record of a flange report: the two moments, the values and the
// two rigidity indices of the flange's rigidity check, with its warnings.
#include <array>
#include <cmath>
#include <initializer_list>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/flange_records.h"
#include "data/master.h"
#include "data/run.h"
#include "data/whole.h"
#include "data/words.h"
#include "reports/nozzles_supports/flange_pages.h"
#include "reports/nozzles_supports/flange_report.h"
#include "reports/shared/verdict.h"
#include "services/results.h"

namespace pyrle::flange_report {

namespace {

using namespace pages;

// Words 9 to 24 of record 4, taken into the report's own copy.
struct RigidityWords {
    std::array<float, 16> w{};
    float& operator()(int n) { return w[static_cast<std::size_t>(n - 9)]; }
};

// A rigidity index that cannot be read counts as above its limit.
bool aboveOne(float index) { return !(index <= 1.0f); }

bool looseSketch(float type) { return type == 31.0f || type == 32.0f || type == 16.0f || type == 17.0f; }

// The rule whose J the page shows: the loose rule for the loose sketches; a
// flange checked by both rules keeps the J of the one that governed, so there
// the rule is the one whose operating J the printed values give back. With
// neither J to be had from them the sketch decides.
bool looseRuleUsed(RigidityWords& w) {
    const float type = w(flrig::Sketch);
    if (looseSketch(type)) return true;
    const auto quotient = [](double num, std::initializer_list<double> den) {
        double d = 1.0;
        for (double x : den) d *= x;
        const double q = num / d;
        return d > 0.0 && std::isfinite(q) ? q : std::nan("");
    };
    const double mo = w(flrig::OperatingMoment), stored = w(flrig::OperatingIndex);
    const double integral = quotient(52.14 * w(flrig::FactorV) * mo, {w(flrig::FactorKI), w(flrig::DesignModulus), double(w(flrig::HubWall)) * w(flrig::HubWall), w(flrig::FactorL), w(flrig::HubFactorH0)});
    const double k = w(flrig::RatioK);
    const double loose = k > 1.0 ? quotient(109.4 * mo, {w(flrig::DesignModulus), std::pow(double(w(flrig::Thickness)), 3.0), std::log(k), w(flrig::FactorKL)})
                                 : std::nan("");
    if (!std::isfinite(stored) || std::isnan(loose)) return false;
    if (std::isnan(integral)) return true;
    return std::fabs(loose - stored) < std::fabs(integral - stored);
}

}  // namespace

void B_RPFRIG(std::string_view mode, std::string_view title, const Context& c) {
    const bool division2 = item(in::DivisionFlag) == 2.0f;
    const std::string_view clause = division2 ? "Table 4.16.10" : "Appendix 2, 2-14";
    const float divisionNumber = division2 ? 2.0f : 1.0f;
    const float divisor = RUNSET(run::UnitSystem) >= 2.0f ? 1000.0f : 1.0f;
    const float currentValue = CURCMP();
    const std::int64_t component = wholePart(currentValue);

    // The stored record keeps its words; the report prints from a copy.
    RigidityWords w;
    for (int n = 9; n <= 24; ++n) w(n) = restored(4, n);
    if (c.record4Word22) w(flrig::FactorKL) = *c.record4Word22;

    std::array<float, 16>& saved = rigiditySaveArea();
    if (RUNSET(run::LoadMethodOption) == 3.0f) {
        if (component == 17) saved = w.w;
        else if (component == 0) w.w = saved;
    }

    float p = 0.0f, q = 0.0f;
    if (const std::int64_t r = FlangeRigidityEntry(component); r >= 1 && r <= 7) {
        w(flrig::OperatingMoment) = FLGRES.rigidity(r, 1);
        for (int k = 1; k <= 14; ++k) w(10 + k) = FLGRES.rigidity(r, k + 1);
        p = FLGRES.rigidity(r, 16);
        q = FLGRES.rigidity(r, 17);
        w(flrig::SeatingMoment) = FLGRES.rigidity(r, 18);
    }

    if (aboveOne(w(flrig::SeatingIndex)) || aboveOne(w(flrig::OperatingIndex))) {
        if (item(in::FlangeRigidityMode) != 1.0f && item(in::TestAsDesign) != 2.0f) B_MSGPST(491, WarningKind, 0, 0, 0, w(flrig::SeatingIndex), w(flrig::OperatingIndex));
        else cells::RigidityWarningKept() = 1.0f;
    }

    std::int64_t& s = flangeKindSelector();
    if (component >= 1 && component <= 200) {
        s = wholePart(MASTARR(component, col::RigidityKind));
        const std::int64_t second = wholePart(MASTARR(component, col::RingStressNote));
        if (component < 61 && second > 0) s = second;
    }
    const float type = w(flrig::Sketch);
    const bool loose = type == 31.0f || type == 32.0f || type == 16.0f || type == 17.0f || s >= 1;
    if (loose && above(p, q)) B_MSGPST(620, WarningKind, 0, 0, 0, p, q);

    const std::string letter = type == 18.0f || type == 19.0f || type == 20.0f ? "L" : "I";
    // The warning keeps the arrangement above; the layout follows the rule
    // the calculation used, since the two differ when the selector is stale.
    const bool looseLayout = looseRuleUsed(w);
    TsRecord r(mode);
    r.text("W00L24", title);
    r.value("F00L0000", divisionNumber).text("W00L16", clause);
    r.valueWithUnit("E00A0000", w(flrig::OperatingMoment) / divisor, "D00L32").valueWithUnit("E00A0000", w(flrig::SeatingMoment) / divisor, "D00L32");
    r.text("W00L01", letter).text("W00L01", letter);
    r.value("E00L4400", w(flrig::FactorV)).value("E00L4400", w(flrig::FactorL));
    r.valueWithUnit("E00A0000", w(flrig::DesignModulus), "D00L28").valueWithUnit("E00A0000", w(flrig::AmbientModulus), "D00L28");
    r.valueWithUnit("F00A4100", w(flrig::HubWall), "D00L01").valueWithUnit("F00A4100", w(flrig::HubFactorH0), "D00L01");
    r.value("E00L2200", w(flrig::FactorKI)).value("E00L2200", w(flrig::FactorKL));
    r.valueWithUnit("F00A4100", w(flrig::RecordedValue), "D00L01");
    r.value("E00L4400", w(flrig::RatioK));
    r.valueWithUnit("F00A4100", w(flrig::Thickness), "D00L01");
    const auto letters = [&r, &letter] { r.text("W00L01", letter).text("W00L01", letter); };
    if (looseLayout) {
        r.value("E00L4400", w(flrig::SeatingIndex)).value("E00L4400", w(flrig::OperatingIndex));
        letters();
        mark(r);
        letters();
        mark(r);
    } else {
        mark(r);
        mark(r);
        letters();
        r.value("E00L4400", w(flrig::SeatingIndex));
        letters();
        r.value("E00L4400", w(flrig::OperatingIndex));
    }
    // Each index against 1, as the warning above judges it.
    r.text("W00L04", verdict::atMost(w(flrig::SeatingIndex), 1.0f))
        .text("W00L04", verdict::atMost(w(flrig::OperatingIndex), 1.0f));
    r.emit("B_MB0066");
}

}  // namespace pyrle::flange_report
