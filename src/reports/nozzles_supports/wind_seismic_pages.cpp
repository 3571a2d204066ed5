// The "DetWindSeismic" section: the wind page, the two seismic pages, the
// support reactions of a horizontal or a vertical vessel, volumes, weights,
// insulation and surface areas, and the NBC pages when that method gave loads.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/input.h"
#include "data/master.h"
#include "data/outrec.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/whole.h"
#include "data/words.h"
#include "output/page_emitter.h"
#include "output/page_heading.h"
#include "reports/nozzles_supports/nozzles_supports.h"
#include "reports/nozzles_supports/wind_lug_pages.h"
#include "reports/shared/ts_record.h"
#include "services/property.h"
#include "services/result_store.h"

namespace pyrle {

namespace {

constexpr std::int64_t LoadsComponent = 129;

// Kind 6 is a sprayed foam; the table names the class, not a product.
constexpr std::array<std::string_view, 6> InsulationKinds = {
    "Mineral Wool", "Calcium silicate", "Fiber glass", "Cellular glass", "Polyurethane", "Spray foam"};
constexpr std::array<std::string_view, 4> Categories = {"I  ", "II ", "III", "IV "};
constexpr std::string_view SiteClasses = "ABCDEF";

std::int64_t restoreStatus(std::int64_t component) {
    std::int64_t status = 0;
    DSKIO(1, 1, 0, component, status);
    return status;
}

float r1(int w) { return COMPRSLT.A(w, 1); }
float r2(int w) { return COMPRSLT.A(w, 2); }
bool above0(float v) { return v > 0.0f; }

bool rtf() { return RUNFLG.RTFFLAG > 0; }

// A table text or "-" when the number names none.
TsRecord& tableText(TsRecord& r, std::string_view code, std::string_view text) {
    return text.empty() ? r.dash() : r.text(code, text);
}

// The moment with its two unit labels: labels first on a text page, the value
// first for the rich-text builder.
TsRecord& moment(TsRecord& r, float value) {
    if (rtf()) return r.value("E00L0000", value).unit("D00L09").unit("D00L55");
    return r.unit("D00L09").unit("D00L55").value("E00L0000", value);
}

// Text 48 of the 80-character group of B_BVOS when the supports carry no
// wind or seismic load (load case 2, given or the installation's default),
// else text 49: a job that names no case takes the governing load.
std::int64_t supportCountText() {
    const auto named = [](float v) { return v >= 1.0f && v < 5.0f; };
    const float k = named(INPARR(in::WindSeismicSelection)) ? INPARR(in::WindSeismicSelection) : RUNSET(run::SaddleLoadAddition);
    return named(k) && wholePart(k) == 2 ? 48 : 49;
}

struct Divisors {
    float volume, area, weight;
    std::string_view speed;
};

Divisors divisors() {
    const float units = UNITSY();
    // Metric weights are held as masses, SI weights as forces.
    return {units <= 1.0f ? 1728.0f : 1.0e9f, units <= 1.0f ? 144.0f : 1.0e6f, units == 2.0f ? 9.807f : 1.0f,
            units < 2.0f ? "mph " : "km/h"};
}

void windPage(std::string_view mode, const Divisors& d) {
    TsRecord r(mode);
    tableText(r, "C00L03", CategoryText(wholePart(r1(81))));
    r.valueWithUnit("E00A4101", r1(1), "D00L01")
        .valueWithUnit("E00A4100", r1(2), "D00L01")
        .valueWithUnit("E00A4101", r1(3), "D00L01")
        .valueWithUnit("E00A2200", r1(4), "D00L04")
        .value("E00L2200", r1(6))
        .value("E00L2200", r1(48))
        .value("E00L2200", r1(64));
    if (rtf()) {
        r.value("E00L1100", r1(7))
            .text("C00L04", d.speed)
            .value("E00L5500", r1(31))
            .value("E00L1200", r1(8))
            .unit("D00L55")
            .unit("D00L04");
    } else {
        r.text("C00L04", d.speed)
            .value("E00L1100", r1(7))
            .unit("D00L55")
            .unit("D00L04")
            .value("E00L5500", r1(31))
            .value("E00L1200", r1(8));
    }
    r.value("E00L2200", r1(9))
        .value("E00L2200", r1(10))
        .valueWithUnit("E00A0000", r2(22), "D00L55")
        .valueWithUnitOrDash("E00A0000", r2(23), "D00L55", above0(r2(23)))
        .valueWithUnit("E00A3300", r1(13), "D00L09");
    if (rtf()) {
        r.value("E00L0000", r1(12)).unit("D00L09").unit("D00L55");
    } else {
        r.unit("D00L09").unit("D00L55").value("E00L0000", r1(12));
    }
    r.emit("B_MB0056");
}

void seismicPages(std::string_view mode) {
    TsRecord data(mode);
    tableText(data, "C00L03", CategoryText(wholePart(r1(80))));
    tableText(data, "C00L01", SiteClassText(wholePart(r1(66))));
    for (const int w : {50, 70, 82}) data.value("E00L2200", r1(w));
    // The six spectral accelerations keep three decimals each, so that
    // SDS = 2/3 SMS and SD1 = 2/3 SM1 can be checked from the printed values.
    data.value("F00L3300", r1(68)).value("F00L3300", r1(67));
    data.value("E00L2200", r1(71)).value("E00L2200", r1(72));
    data.value("F00L3300", r1(73)).value("F00L3300", r1(74));
    data.value("F00L3300", r1(75)).value("F00L3300", r1(76)).value("E00L3300", r2(17));
    data.emit("B_MB0137");

    TsRecord forces(mode);
    forces.valueWithUnit("E00A0000", r1(19), "D00L55")
        .valueWithUnit("E00A0000", r2(18), "D00L55")
        .valueWithUnit("E00A0000", r1(84), "D00L55")
        .valueWithUnit("E00A0000", r1(85), "D00L55")
        .valueWithUnit("E00A0000", r1(86), "D00L55")
        .valueWithUnit("E00A0000", r2(24), "D00L55")
        .valueWithUnitOrDash("E00A0000", r2(25), "D00L55", above0(r2(25)))
        .valueWithUnit("E00A3300", r1(14), "D00L09");
    moment(forces, r1(55));
    forces.emit("B_MB0140");
}

void supportPage(std::string_view mode, std::int64_t supportType) {
    if (supportType == 1) {
        TsRecord r(mode);
        r.valueWithUnit("E00A2200", r1(36), "D00L09")
            .valueWithUnit("E00A2200", r1(43), "D00L09")
            .valueWithUnit("E00A0000", r1(54), "D00L55")
            .valueWithUnit("E00A2300", r1(34), "D00L04");
        for (const int w : {35, 37, 38}) r.valueWithUnit("E00A0000", r1(w), "D00L55");
        r.valueWithUnit("E00A2300", r1(41), "D00L04");
        for (const int w : {42, 44, 45, 87, 88, 61, 58, 39}) r.valueWithUnit("E00A0000", r1(w), "D00L55");
        r.vocabulary("W00L76", Vocabulary::BVOS, 1, supportCountText());
        r.emit("B_MB0067");
    } else if (supportType == 2) {
        TsRecord r(mode);
        for (const int w : {57, 63, 62}) r.valueWithUnit("E00A3300", r1(w), "D00L09");
        r.valueWithUnit("E00A2300", r1(41), "D00L04");
        for (const int w : {42, 58, 59, 60, 61, 39}) r.valueWithUnit("E00A0000", r1(w), "D00L55");
        // A skirt carries the loads down to its base; other supports have none.
        const bool skirt = cells::VerticalSupportSelector() == 4.0f;
        r.valueWithUnitOrDash("E00A3300", r2(26), "D00L09", skirt);
        for (const int w : {27, 28}) {
            if (skirt) {
                moment(r, r2(w));
            } else {
                r.unit("D00L09").unit("D00L55").dash();
            }
        }
        r.emit("B_MB0079");
    }
}

// Insulation kind of an input item: its text, or "-" for none or a number the
// table does not hold.
TsRecord& insulationKind(TsRecord& r, float item) {
    const std::int64_t kind = wholePart(item);
    return tableText(r, "W00L20", kind >= 1 ? InsulationKindText(kind) : std::string_view{});
}

void volumesPage(std::string_view mode, const Divisors& d) {
    const float V = d.volume, A = d.area, G = d.weight;
    // A density not given is taken as water's.
    const float shellDensity = above0(cells::ShellDesignDensity()) ? cells::ShellDesignDensity() : cells::WaterDensity();
    const float tubeDensity = above0(cells::TubeDesignDensity()) ? cells::TubeDesignDensity() : cells::WaterDensity();

    TsRecord r(mode);
    r.unit("D00L07").value("E00L2200", cells::ShellVolume() / V).value("E00L2200", cells::TubeVolume() / V);
    r.unit("D00L07")
        .value("E00L2200", cells::ShellVolume() / V * cells::ShellFillFraction())
        .value("E00L2200", cells::TubeVolume() / V * cells::TubeFillFraction());
    r.unit("D00L17").value("E00L2200", shellDensity).value("E00L2200", tubeDensity);
    r.unit("D00L05").value("E00L0000", cells::ShellFluidWeight() / G).value("E00L0000", cells::TubeFluidWeight() / G);
    r.unit("D00L04").value("E00L1200", cells::ShellOutsideSurface() / A).value("E00L1200", cells::TubeOutsideSurface() / A);
    r.unit("D00L01")
        .valueOrDash("E00L8200", cells::ShellInsulationThickness(), above0(cells::ShellInsulationThickness()))
        .valueOrDash("E00L8200", cells::TubeInsulationThickness(), above0(cells::TubeInsulationThickness()));
    insulationKind(r, INPARR(in::ShellInsulationType));
    insulationKind(r, INPARR(in::TubeInsulationType));
    r.unit("D00L17")
        .valueOrDash("E00L8200", cells::ShellInsulationDensity(), above0(cells::ShellInsulationThickness()))
        .valueOrDash("E00L8200", cells::TubeInsulationDensity(), above0(cells::TubeInsulationThickness()));
    r.unit("D00L05")
        .valueOrDash("E00L2200", cells::ShellInsulationWeight() / G, above0(cells::InsulationWeight()))
        .valueOrDash("E00L2200", cells::TubeInsulationWeight() / G, above0(cells::TubeInsulationWeight()))
        .valueOrDash("E00L2200", cells::ShellInsulationWeightReduced() / G, above0(cells::InsulationWeightReduced()))
        .valueOrDash("E00L2200", cells::TubeInsulationWeightReduced() / G, above0(cells::TubeInsulationWeightReduced()));
    r.unit("D00L05")
        .valueOrDash("E00L2200", cells::OperatingAddition2() / G, above0(cells::OperatingAddition2()))
        .valueOrDash("E00L2200", cells::OperatingAddition3() / G, above0(cells::OperatingAddition3()));
    r.valueWithUnit("E00A1200", cells::OutsideSurface() / A, "D00L04")
        .valueWithUnitOrDash("E00A0000", cells::OperatingAddition1() / G, "D00L05", above0(cells::OperatingAddition1()))
        .valueWithUnitOrDash("E00A0000", cells::BundleWeight() / G, "D00L05", above0(cells::BundleWeight()))
        .valueWithUnit("E00A0000", cells::EmptyWeight() / G, "D00L05")
        .valueWithUnit("E00A0000", cells::FullWeight() / G, "D00L05")
        .valueWithUnitOrDash("E00A0000", cells::OperatingWeight() / G, "D00L05", above0(cells::OperatingWeight()));
    r.emit("B_MA0003");

    TsRecord areas(mode);
    for (const float surface : {cells::TubeSurfaceBetweenTubesheets(), cells::TubeSurfaceInFrontTubesheet(),
                                cells::TubeSurfaceInRearTubesheet(), cells::TubeSurfaceOfItem298(), cells::TubeSurfaceOfBends()})
        areas.valueWithUnit("E00A1200", surface / A, "D00L04");
    areas.emit("B_MA0145");
}

void nbcPages(std::string_view mode, std::int64_t supportType) {
    WindLugPageCalls& calls = windLugPageCalls;
    const bool wind = above0(r2(3)), seismic = above0(r2(1));
    if (wind) {
        calls.pageHeading();
        TsRecord r(mode);
        r.valueWithUnit("E00A4600", r1(97), "D00L28");
        for (const int w : {98, 99, 100}) r.value("E00L2200", r1(w));
        r.valueWithUnit("E00A8100", r1(2), "D00L01")
            .valueWithUnit("E00A8100", r2(4), "D00L01")
            .valueWithUnit("E00A8100", r2(6), "D00L01")
            .valueWithUnit("E00A2000", r2(15), "D00L03")
            .value("E00L8100", r2(5));
        for (const int w : {13, 12, 3}) r.valueWithUnit("E00A0000", r2(w), "D00L55");
        r.valueWithUnit("E00A3300", r1(14), "D00L09").unit("D00L09").unit("D00L55").value("E00L0000", r2(19));
        r.emit("B_MB0005");
    }
    if (seismic) {
        TsRecord r(mode);
        for (int w = 89; w <= 95; ++w) r.value("E00L2200", r1(w));
        r.valueWithUnit("E00A0000", r1(19), "D00L05").value("E00L2200", r1(96));
        for (const int w : {1, 2, 21}) r.valueWithUnit("E00A0000", r2(w), "D00L55");
        r.valueWithUnit("E00A3300", r1(14), "D00L09");
        moment(r, r2(20));
        r.emit("B_MB0004");
    }
    if ((wind || seismic) && supportType == 1) {
        calls.pageHeading();
        TsRecord r(mode);
        for (const int w : {36, 43, 14}) r.valueWithUnit("E00A2200", r1(w), "D00L09");
        for (int w = 7; w <= 11; ++w) r.valueWithUnit("E00A0000", r2(w), "D00L55");
        r.vocabulary("W00L76", Vocabulary::BVOS, 1, supportCountText());
        r.emit("B_MB0090");
    }
}

}  // namespace

std::string_view InsulationKindText(std::int64_t kind) {
    return kind >= 1 && kind <= 6 ? InsulationKinds[static_cast<std::size_t>(kind - 1)] : std::string_view{};
}

std::string_view CategoryText(std::int64_t category) {
    return category >= 1 && category <= 4 ? Categories[static_cast<std::size_t>(category - 1)] : std::string_view{};
}

std::string_view SiteClassText(std::int64_t siteClass) {
    return siteClass >= 1 && siteClass <= 6 ? SiteClasses.substr(static_cast<std::size_t>(siteClass - 1), 1)
                                            : std::string_view{};
}

WindLugPageCalls defaultWindLugPageCalls() {
    WindLugPageCalls c;
    c.restore = restoreStatus;
    c.pageHeading = [] { B_PAGHDR(1, -2); };
    c.componentBreak = [] { OutputComponentBreak(); };
    c.tocBreak = [] { OutputTOCBreak(); };
    c.materialName = [](float material) { return MaterialName(material); };
    c.pageReply = [] { return OUTREC.reply.c[0]; };
    return c;
}

WindLugPageCalls windLugPageCalls = defaultWindLugPageCalls();

void B_DOWNDS(std::string_view mode) {
    WindLugPageCalls& calls = windLugPageCalls;
    // A record never stored reads as zeros: the pages print them.
    calls.restore(LoadsComponent);
    const Divisors d = divisors();
    const std::int64_t supportType = wholePart(cells::SupportType());

    windPage(mode, d);
    calls.tocBreak();
    seismicPages(mode);
    calls.pageHeading();
    supportPage(mode, supportType);
    calls.componentBreak();
    volumesPage(mode, d);
    calls.componentBreak();
    nbcPages(mode, supportType);
}

}  // namespace pyrle
