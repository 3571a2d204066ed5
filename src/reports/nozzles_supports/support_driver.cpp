// The "DetSupports" section of a vessel that does not stand on saddles: the
// choice of the ring, skirt or EN lug pages by support kind and design code,
// and the four blocks of the lug calculation (lugs, base plates, gussets and
// anchor bolts) as the support calculation stored them under component 47.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/input.h"
#include "data/master.h"
#include "data/outrec.h"
#include "data/result_store_records.h"
#include "data/words.h"
#include "output/page_emitter.h"
#include "output/page_heading.h"
#include "platform/host.h"
#include "reports/nozzles_supports/nozzles_supports.h"
#include "reports/nozzles_supports/support_pages.h"
#include "reports/shared/ts_record.h"
#include "reports/shared/verdict.h"
#include "services/property.h"
#include "services/result_store.h"

namespace pyrle {

namespace {

constexpr std::int64_t Supports = comp::FirstSupport;
constexpr std::size_t NameWidth = 60;

std::int64_t restoreFromStore(std::int64_t component) {
    std::int64_t status = 0;
    DSKIO(1, 1, 0, component, status);
    return status;
}

SupportPageCalls realCalls() {
    return {
        .restore = &restoreFromStore,
        .pageHeading = [](std::int64_t page, std::int64_t variant) { B_PAGHDR(page, variant); },
        .componentBreak = &OutputComponentBreak,
        .materialName = [](float material) { return MaterialName(material); },
        .reply = [] { return OUTREC.reply.c[0]; },
        .B_RPSPDN = &pyrle::B_RPSPDN,
        .B_RPSKEN = &pyrle::B_RPSKEN,
        .B_RPSPEN = &pyrle::B_RPSPEN,
    };
}

float r1(int w) { return SupportWord(w, 1); }
float r2(int w) { return SupportWord(w, 2); }

std::string name60(float material) {
    std::string name = supportPageCalls.materialName(material);
    if (name.size() > NameWidth) name.resize(NameWidth);
    return name;
}

// A value with its unit, or "-" alone when it is not above 0.
void positive(TsRecord& r, std::string_view code, float v, std::string_view unit) {
    r.valueWithUnitOrDash(code, v, unit, v > 0.0f);
}


void lugPages(std::string_view mode) {
    SupportPageCalls& calls = supportPageCalls;
    if (!RestoreSupportComponent()) return;
    calls.pageHeading(1, -2);
    const std::string support = name60(r1(16));
    const std::string shell = name60(r1(36));
    const std::string bolt = name60(r2(7));
    const float fullWeight = cells::FullWeight();

    TsRecord lugs(mode);
    lugs.text("W00L60", support).text("W00L60", shell);
    lugs.valueWithUnit("E00A1200", r1(52), "D00L28")
        .valueWithUnit("E00A1100", r1(37), "D00L11")
        .valueWithUnit("F00A4100", r1(51), "D00L01")
        .valueWithUnit("E00A0200", r1(6), "D00L28")
        .valueWithUnit("F00A4100", r1(35), "D00L01")
        .valueWithUnit("E00A0200", r1(5), "D00L28")
        .valueWithUnit("F00A4100", r1(4), "D00L01")
        .value("E00L5500", r1(20))
        .valueWithUnit("E00A0000", fullWeight, "D00L55")
        .valueWithUnit("F00A4100", r1(42), "D00L01")
        .valueWithUnit("E00A0000", r2(6), "D00L55")
        .valueWithUnit("E00A0000", r1(2), "D00L55")
        .valueWithUnit("F00A4100", r1(40), "D00L01")
        .valueWithUnit("F00A4100", MASTARR(Supports, ZTKS), "D00L01")
        .value("E00L0000", r1(3));
    for (int w : {17, 7, 39, 54}) lugs.valueWithUnit("F00A4100", r1(w), "D00L01");
    lugs.valueWithUnit("E00A0100", r1(86), "D00L28")
        .valueWithUnit("F00A4100", r1(18), "D00L01")
        .valueWithUnit("F00A4100", r1(34), "D00L01")
        .valueWithUnit("F00A4100", r2(1), "D00L01")
        .value("E00L8800", r2(3))
        .valueWithUnit("E00A0200", r1(53), "D00L28");
    // Height 1, that of the lug case of this vessel (pad or none, two lugs or
    // more), sizes the lug (message 106): the height used against it on one
    // row. Without it (a shell already overstressed by pressure) no height is
    // required.
    positive(lugs, "F00A4100", r1(45), "D00L01");
    positive(lugs, "F00A4100", r1(25), "D00L01");
    lugs.text("W00L07", r1(25) > 0.0f ? verdict::requirementAtLeast(r1(45), r1(25)) : "-");
    lugs.emit("B_MB0036");

    // Heights 2 to 5 are those of the four lug cases, for information only;
    // the checks are the lug plate against the largest plate it needs
    // (message 98) and the combined stress against the shell's S (722).
    TsRecord shellCheck(mode);
    shellCheck.valueWithUnit("E00A0200", r1(50), "D00L28");
    for (int w : {26, 27, 28, 29}) positive(shellCheck, "F00A4100", r1(w), "D00L01");
    float plateNeeded = 0.0f;
    for (int w : {30, 31, 32, 33}) {
        shellCheck.valueWithUnit("F00A4100", r1(w), "D00L01");
        plateNeeded = std::max(plateNeeded, r1(w));
    }
    shellCheck.valueWithUnit("F00A4100", r1(81), "D00L01")
        .valueWithUnit("F00A4100", plateNeeded, "D00L01")
        .text("W00L07", verdict::requirementAtLeast(r1(81), plateNeeded));
    shellCheck.valueWithUnit("E00A0200", r1(50), "D00L28")
        .valueWithUnit("E00A0200", r1(5), "D00L28")
        .text("W00L04", verdict::atMost(r1(50), r1(5)));
    shellCheck.emit("B_MB0037");

    calls.pageHeading(1, -2);

    TsRecord bolts(mode);
    bolts.text("W00L60", bolt)
        .valueWithUnit("E00A0200", r2(8), "D00L28")
        .valueWithUnit("F00A4100", r2(10), "D00L01")
        .valueWithUnit("F00A4100", r2(12), "D00L03");
    positive(bolts, "E00A0200", r2(4), "D00L39");
    positive(bolts, "E00A0200", r2(5), "D00L39");
    positive(bolts, "E00A0200", r1(56), "D00L39");
    bolts.valueWithUnit("F00A4100", r1(55), "D00L01")
        .value("E00L0000", r1(3))
        .valueWithUnit("E00A0200", r1(57), "D00L55")
        .valueWithUnit("E00A0200", r2(14), "D00L55");
    // The uplift per support against the bolt load capacity, on one row.
    positive(bolts, "E00A0200", r1(58), "D00L55");
    bolts.valueWithUnit("E00A0200", r2(11), "D00L55")
        .text("W00L24", r1(58) > 0.0f ? verdict::atMost(r1(58), r2(11)) : "no uplift");
    bolts.valueWithUnit("E00A0200", fullWeight, "D00L55");
    positive(bolts, "E00A0200", r1(77), "D00L55");
    bolts.valueWithUnit("E00A0200", r2(15), "D00L55").valueWithUnit("E00A0200", r1(59), "D00L55");
    bolts.emit("B_MB0038");

    TsRecord basePlate(mode);
    basePlate.valueWithUnit("E00A0200", r1(61), "D00L55");
    positive(basePlate, "E00A0200", r1(60), "D00L55");
    for (int w : {66, 81, 62, 82, 83, 84}) basePlate.valueWithUnit("F00A4100", r1(w), "D00L01");
    basePlate.value("E00L2200", r1(78)).valueWithUnit("E00A0000", r1(63), "D00L39");
    positive(basePlate, "E00A0200", r1(64), "D00L39");
    basePlate.valueWithUnit("E00A0000", r1(79), "D00L39")
        .valueWithUnit("E00A0200", r1(80), "D00L28")
        .valueWithUnit("E00A0200", r1(80), "D00L28")
        .valueWithUnit("E00A0200", r1(85), "D00L28")
        .text("W00L04", verdict::atMost(r1(80), r1(85)));
    basePlate.emit("B_MB0039");
}

}  // namespace

SupportPageCalls supportPageCalls = realCalls();

SupportPageCalls defaultSupportPageCalls() { return realCalls(); }

void B_DOSUPP(std::string_view mode) {
    SupportPageCalls& calls = supportPageCalls;
    if (cells::VerticalSupportSelector() == 3.0f) {
        calls.B_RPSPDN(mode);
        return;
    }
    const bool skirt = INPARR(in::SupportSelector) == 4.0f;
    if (skirt) {
        calls.B_RPSKEN(mode);
        return;
    }
    const float code = DesignCodeSpec();
    if (std::isfinite(code) && std::trunc(code) == 4.0f) calls.B_RPSPEN(mode);
    lugPages(mode);
}

}  // namespace pyrle
