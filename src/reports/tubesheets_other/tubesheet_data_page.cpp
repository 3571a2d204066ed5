// The TEMA data page of one tubesheet of a removable bundle: material, design
// data, flanged extension, required against actual thickness and the
// effective pressures, printed from the restored TEMA results in set A.
#include <cmath>
#include <string_view>

#include "data/master.h"
#include "data/property_records.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/text.h"
#include "data/words.h"
#include "output/page_heading.h"
#include "reports/shared/ts_record.h"
#include "reports/tubesheets_other/tubesheets_other.h"
#include "services/property.h"
#include "services/results.h"

namespace pyrle {

namespace {

// Word n of set A counted across its records (word 101 is 2/1).
float word(std::int64_t n) { return COMPRSLT.A((n - 1) % 100 + 1, (n - 1) / 100 + 1); }

// The larger of two results; not a number when either is not one, so that
// the field prints "-" rather than the other value.
float larger(float a, float b) {
    if (std::isnan(a) || std::isnan(b)) return std::nanf("");
    return a > b ? a : b;
}

Text<80> materialName(float material) {
    float temperature = 0.0f;
    PROP(propcode::Name, material, temperature, 0.0f, 0.0f);
    return PROPRES.name;
}

// A required thickness above the actual one, or one that cannot be compared.
bool tooThin(float required, float actual) { return !(required <= actual); }

void pressurePairs(TsRecord& r) {
    const float configuration = word(77);
    if (configuration == 1.0f) {
        r.text("C00L08", "    PB =").value("E00L1300", word(80)).value("E00L1300", word(81));
        r.text("C00L18", "     P = Ps + PB =").value("E00L1300", word(27)).value("E00L1300", word(28));
        r.text("C00L08", "    PB =").value("E00L1300", word(82)).value("E00L1300", word(83));
        r.text("C00L18", "     P = Pt + PB =").value("E00L1300", word(35)).value("E00L1300", word(36));
    } else if (configuration == 3.0f || word(75) > 0.0f) {
        r.text("C00L08", "    PBs=").value("E00L1300", word(37)).value("E00L1300", word(38));
        r.text("C00L18", "> P=Ps / P=Ps-PBs=").value("E00L1300", word(100)).value("E00L1300", word(101));
        r.text("C00L08", "    PBt=").value("E00L1300", word(39)).value("E00L1300", word(40));
        r.text("C00L18", "> P=Pt / P=Pt+PBt=").value("E00L1300", word(98)).value("E00L1300", word(99));
    } else {
        r.text("C00L08", "P = Ps =").value("E00L1300", word(67)).value("E00L1300", word(67));
        r.text("C00L13", "").text("C00L01", " ").text("C00L01", " ");
        r.text("C00L08", "P = Pt =").value("E00L1300", word(68)).value("E00L1300", word(68));
        r.text("C00L13", "").text("C00L01", " ").text("C00L01", " ");
    }
}

}  // namespace

void B_TSMATO(std::string_view mode, std::int64_t component) {
    const float f = RUNSET(run::UnitSystem) > 1.0f ? 1000.0f : 1.0f;
    const Text<80> material = materialName(word(69));
    const float secondMaterial = MASTARR(comp::FrontTubesheetRecord, ZMAT);
    const Text<80> second = materialName(secondMaterial);
    // The actual thickness of the printed tubesheet; a component outside the
    // tubesheets has none and reads as not a number (never as passed).
    const float actual = component >= 11 && component <= 13 ? MASTARR(component, ZTKS) : std::nanf("");

    B_PAGHDR(1, -2);
    {
        TsRecord r(mode);
        r.componentName(component).text("W00L65", material.view().substr(0, 65));
        if (secondMaterial > 0.0f) r.text("W00L60", second.view().substr(0, 60));
        r.unit("D00L28").value("E00L2300", word(67)).value("E00L2300", word(68));
        r.unit("D00L01").value("F00L4100", word(62)).value("F00L4100", word(63));
        r.unit("D00L01").value("F00L4100", word(64)).value("F00L4100", word(65));
        r.unit("D00L01").value("F00L4100", word(15)).value("F00L4100", word(13));
        r.unit("D00L11").value("E00L1100", word(49));
        r.unit("D00L28").value("E00L0200", word(60));
        r.unit("D00L01").value("F00L4100", word(72));
        r.unit("D00L01").value("F00L4100", word(50));
        r.emit(secondMaterial > 0.0f ? "B_MB0087" : "B_MB0043");
    }

    const bool flanged = word(75) > 0.0f;
    if (flanged) {
        TsRecord r(mode);
        const float g = word(56);
        const bool ratio = g != 0.0f && !std::isnan(g);
        r.componentName(component);
        r.valueWithUnit("E00A1100", word(49), "D00L11");
        r.valueWithUnit("E00A0200", word(60), "D00L28");
        r.valueWithUnit("E00A4100", word(72), "D00L01");
        r.valueWithUnit("E00A4100", g, "D00L01");
        r.valueOrDash("E00L8800", ratio ? word(72) / g : 0.0f, ratio);
        r.valueWithUnit("E00A4100", word(57), "D00L01");
        r.valueWithUnit("E00A0000", word(47) / f, "D00L32");
        r.valueWithUnit("E00A0000", word(48) / f, "D00L32");
        r.valueWithUnit("E00A8100", word(50), "D00L01");
        r.valueWithUnit("E00A0000", word(54) / f, "D00L32");
        r.valueWithUnit("E00A4200", word(75), "D00L01");
        r.unit("D00L28");
        for (std::int64_t w : {39, 40, 37, 38}) r.value("E00L1300", word(w));
        r.emit("B_MB0047");
        if (reportMode(mode)) B_PAGHDR(1, -2);
    }

    {
        TsRecord r(mode);
        const bool shortThickness = tooThin(word(45), actual) || tooThin(word(46), actual);
        r.value("E00L4400", word(76)).unit("D00L01");
        r.value("F00L4100", word(45)).value("F00L4100", word(46));
        if (shortThickness)
            r.vocabulary("W00L80", Vocabulary::BVOS, 1, 52);
        else
            r.text("W00L01", " ");
        constexpr std::int64_t Pairs[8][2] = {{89, 9}, {90, 10}, {87, 11}, {88, 12},
                                              {91, 41}, {92, 42}, {93, 43}, {94, 44}};
        for (const auto& p : Pairs) r.value("F00L4100", larger(word(p[0]), word(p[1])));
        r.emit("B_MB0045");
        if (shortThickness && TSMETH() != 1.0f) {
            // The message names the tubesheet; the caller's component comes back.
            const float callerComponent = CURCMP();
            CURCMP() = static_cast<float>(component);
            B_MSGPST(197, WarningKind, 0, 0, 0, 0.0f, 0.0f);
            CURCMP() = callerComponent;
        }
        if (!flanged && reportMode(mode)) B_PAGHDR(1, -2);
    }

    TsRecord r(mode);
    r.componentName(component);
    if (word(104) > 0.0f) {
        r.valueWithUnit("E00A1300", word(67), "D00L28").valueWithUnit("E00A1300", word(68), "D00L28");
        r.valueWithUnit("E00A4000", word(72), "D00L01").valueWithUnit("E00A2200", word(104), "D00L03");
        r.valueWithUnit("E00A4100", word(103), "D00L01").value("E00L0000", word(105));
        r.value("E00L4100", word(1)).value("E00L4100", word(2)).unit("D00L01");
        r.value("E00L4100", word(3)).value("E00L4100", word(4)).unit("D00L01");
        r.value("E00L2200", word(27)).value("E00L2200", word(28)).unit("D00L28");
        r.value("E00L2200", word(35)).value("E00L2200", word(36)).unit("D00L28");
        r.value("E00L2200", word(29)).value("E00L2200", word(30)).unit("D00L28");
        r.emit("B_MB0058");
        return;
    }
    r.unit("D00L01");
    for (std::int64_t w : {5, 6, 7, 8}) r.value("F00L4400", word(w));
    for (std::int64_t w : {1, 2, 3, 4}) r.value("F00L4100", word(w));
    if (word(95) > 0.0f && component == 12)
        r.value("E00L8100", word(95)).value("E00L8100", word(95));
    else
        r.text("C00L01", "-").text("C00L01", "-");
    r.unit("D00L28");
    if (word(66) > 0.0f)
        r.value("E00L1300", word(66)).value("E00L1300", word(66));
    else
        r.text("C00L01", "-").text("C00L01", "-");
    pressurePairs(r);
    r.emit("B_MB0046");
}

}  // namespace pyrle
