// The EN 13445-3 saddle pages of a horizontal vessel (clause 16.8 with the
// compressive limit of 16.14): design data, moments and shear forces, the
// stresses and coefficients at the saddles and the maximum saddle load, all
// from the stored results of the first support.
#include <cmath>
#include <cstdint>
#include <string_view>

#include "data/master.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/whole.h"
#include "data/words.h"
#include "reports/nozzles_supports/nozzles_supports.h"
#include "reports/shared/ts_record.h"
#include "reports/shared/verdict.h"
#include "services/result_store.h"

namespace pyrle {

namespace {

constexpr std::int64_t FirstSupport = 47;

// The pressure column of the load-limit rows: the places of the check's
// pressure in SI (N/mm2: 1.0342, not 1.03), two in psi.
constexpr std::string_view PressureColumn = "E00L2400";

// Word `word` of record `record` of the restored support.
float r1(int word) { return COMPRSLT.A(word, 1); }
float r3(int word) { return COMPRSLT.A(word, 3); }
float r4(int word) { return COMPRSLT.A(word, 4); }

// Both saddles' values at most the limit; a value that is no number fails.
std::string_view bothAtMost(float saddle1, float saddle2, float limit) {
    return verdict::atMost(saddle1, limit) == "OK" ? verdict::atMost(saddle2, limit) : "FAIL";
}

// The saddle sizing of the ASME codes stores its own bolt and load values over
// words 52 to 59 of record 3, where the EN check kept D, W and L. On those
// jobs D and L come back from the check's words that survive (D + ea in word
// 90, ea in 82, L/D in 83) and W from the Master Array the check took it from.
bool enDesignWordsKept() { return wholePart(DesignCodeSpec()) > 1; }

struct DesignData {
    float D = 0.0f, L = 0.0f, W = 0.0f;
    bool hasD = false, hasL = false;
};

DesignData designValues() {
    DesignData d;
    if (enDesignWordsKept()) {
        d.D = r3(52);
        d.L = r3(57);
        d.W = r3(55);
        d.hasD = d.hasL = true;
        return d;
    }
    const float D = r3(90) - r3(82);
    const float L = r3(83) * D;
    d.hasD = std::isfinite(D) && D > 0.0f;
    d.hasL = d.hasD && std::isfinite(L) && L > 0.0f;
    d.D = d.hasD ? D : 0.0f;
    d.L = d.hasL ? L : 0.0f;
    d.W = cells::FullWeight();
    return d;
}

struct Texts {
    std::string_view a, aLabel;
    std::string_view b, bLabel;
    std::string_view c, d, cdLabel;
};

// The formula texts by the values the check compared; in rich-text mode the
// builder's equation identifiers stand for the formulas, the labels stay.
Texts composeTexts(bool richText) {
    Texts t;
    if (r3(95) <= 424.0f) {
        t.a = richText ? "EQUATION00391" : "0.83/(SQRT(1+0.005*D/ea))";
        t.aLabel = "(16.14-16)";
    } else {
        t.a = richText ? "EQUATION00392" : "0.7/(SQRT(0.1+0.005*D/ea))";
        t.aLabel = "(16.14-17)";
    }
    if (r3(98) < 0.5f) {
        t.b = richText ? "EQUATION00393" : "0.75*alpha*K/1.5";
        t.bLabel = "(16.14-18)";
    } else {
        t.b = richText ? "EQUATION00394" : "(1-0.4123/((alpha*K)**(0.6)))/1.5";
        t.bLabel = "(16.14-19)";
    }
    // Decimal points, as in every other formula of the report.
    if (r4(72) >= r4(71)) {
        t.c = richText ? "EQUATION00395" : "0.75*Pi*R*ea*E*(ea/R)**1.25/1.5*";
        t.d = richText ? "EQUATION00396" : "SQRT((R/L)*(1+42*(R/L)**3*(ea/R)**1.5))";
        t.cdLabel = "(16.8-30)";
    } else {
        t.c = richText ? "EQUATION00397" : "(0.25*Pi*R*ea*E*(ea/R)**1.5)/1.5";
        t.d = "";
        t.cdLabel = "(16.8-31)";
    }
    return t;
}

void designData(std::string_view mode) {
    const DesignData d = designValues();
    TsRecord r(mode);
    r.valueWithUnitOrDash("F00A4100", d.D, "D00L01", d.hasD);
    r.valueWithUnitOrDash("F00A4100", d.L, "D00L01", d.hasL);
    r.valueWithUnit("F00A4100", r3(82), "D00L01");
    r.value("E00L2200", r4(82)).valueWithUnit("F00A4100", r3(60), "D00L01");
    r.valueWithUnit("E00A0000", d.W, "D00L55").value("E00L0000", r3(75));
    r.valueWithUnit("E00A0000", r3(64), "D00L55").valueWithUnit("F00A4100", r4(55), "D00L01");
    // The pressure with the places its stresses were worked with, in either unit system.
    r.valueWithUnit("E00A4400", r4(69), "D00L28").valueWithUnit("E00A2200", r3(61), "D00L37");
    r.valueWithUnit("E00A0000", r3(65), "D00L39").unit("D00L01");
    r.value("F00L4100", r3(76)).value("F00L4100", r3(77)).unit("D00L01");
    r.value("F00L4100", r3(71)).value("F00L4100", r3(72)).unit("D00L01");
    r.value("E00L4100", r3(73)).value("E00L4100", r3(74)).unit("D00L55");
    r.value("E00L0000", r3(67)).value("E00L0000", r3(68));
    r.emit("B_EN0038");

    TsRecord m(mode);
    m.unit("D00L39").value("E00L0000", r3(69)).value("E00L0000", r3(70));
    m.unit("D00L55").value("E00L0000", r3(78)).value("E00L0000", r3(79));
    m.unit("D00L39").value("E00L0000", r3(80)).value("E00L0000", r3(81));
    // Already in saddle 1's Mi above; shown so the sum can be followed.
    m.valueWithUnit("E00A0000", r4(88), "D00L39");
    m.emit("B_EN0039");

    // Each midspan stress against E x S, the limit of the thickness steps.
    TsRecord s(mode);
    for (float v : {r3(87), r3(88)})
        s.valueWithUnit("E00A0200", v, "D00L48").valueWithUnit("E00A0200", r3(89), "D00L48").text(
            "W00L04", verdict::atMost(v, r3(89)));
    for (float v : {r3(86), r3(83), r3(84), r3(85)}) s.value("E00L4400", v);
    s.emit("B_EN0040");
}

void compressive(std::string_view mode, const Texts& t) {
    TsRecord r(mode);
    r.valueWithUnit("F00A4100", r3(90), "D00L01").valueWithUnit("F00A4100", r3(82), "D00L01");
    r.valueWithUnit("E00A0000", r3(91), "D00L48").valueWithUnit("E00A0200", r3(92), "D00L48");
    r.value("E00L4400", r4(7)).value("E00L4400", r4(8));
    r.valueWithUnit("E00A0000", r3(93), "D00L39");
    for (float v : {r3(94), r3(95), r3(96)}) r.value("E00L4400", v);
    r.text("W00L26", t.a).text("W00L10", t.aLabel);
    for (float v : {r3(97), r3(98), r3(99)}) r.value("E00L4400", v);
    r.text("W00L33", t.b).text("W00L10", t.bLabel);
    r.valueWithUnit("E00A0200", r3(100), "D00L48");
    r.emit("B_EN0041");

    TsRecord ratio(mode);
    // Without the shell's own stress and allowable (no external pressure)
    // that term of the interaction is 0: its values show "-", not 0.
    const bool shellTerm = r4(2) > 0.0f;
    ratio.valueWithUnitOrDash("E00A0200", r4(1), "D00L48", shellTerm)
        .valueWithUnitOrDash("E00A0200", r4(2), "D00L48", shellTerm);
    ratio.value("E00L4400", r4(3)).value("E00L4400", r4(4));
    ratio.text("W00L04", bothAtMost(r4(3), r4(4), 1.0f));
    ratio.emit("B_EN0042");
}

void saddleCoefficients(std::string_view mode) {
    TsRecord a(mode);
    for (int k : {5, 6, 56, 67, 57, 58, 59, 68, 60, 61}) a.value("E00L4400", r4(k));
    a.emit("B_EN0043");

    TsRecord b(mode);
    for (int k : {9, 10, 62, 63, 64, 65, 66}) b.value("E00L4400", r4(k));
    b.emit("B_EN0044");

    // Rows "2" and "3" of the saddle check; the rows with pressure show it in
    // their first column, those without show 0.
    const float none = 0.0f;
    TsRecord c(mode);
    c.value("E00L4400", r4(31)).valueWithUnit("E00A0000", r4(33), "D00L48");
    c.value("E00L4400", r4(32)).valueWithUnit("E00A0000", r4(34), "D00L48").unit("D00L28");
    auto row = [&c](std::string_view label, int first) {
        c.text("W00L01", label).value("E00L4400", r4(first)).value("E00L4400", r4(first + 1));
    };
    row("2", 11);
    row("3", 13);
    c.value(PressureColumn, none);
    row("2", 15);
    c.value(PressureColumn, none);
    row("3", 19);
    c.value(PressureColumn, r4(69));
    row("2", 17);
    c.value(PressureColumn, r4(69));
    row("3", 21);
    c.emit("B_EN0045");

    TsRecord d(mode);
    d.unit("D00L28");
    const struct {
        float pressure;
        std::string_view label;
        int first;
    } rows46[] = {{none, "2", 23}, {r4(69), "2", 25}, {none, "3", 27}, {r4(69), "3", 29}};
    for (const auto& x : rows46)
        d.value(PressureColumn, x.pressure).text("W00L01", x.label).value("E00L4400", r4(x.first)).value("E00L4400",
                                                                                                  r4(x.first + 1));
    d.emit("B_EN0046");

    TsRecord e(mode);
    e.unit("D00L28");
    auto plain = [&e](float pressure, std::string_view label, std::initializer_list<int> words) {
        e.value(PressureColumn, pressure).text("W00L01", label);
        for (int k : words) e.value("E00L2200", r4(k));
    };
    plain(none, "2", {35, 36});
    plain(r4(69), "2", {37, 38, 43, 44});
    plain(none, "3", {39, 40});
    plain(r4(69), "3", {41, 42, 45, 46});
    e.emit("B_EN0047");
}

void saddleLoad(std::string_view mode) {
    const bool wearPlate = r1(22) > 0.0f;
    TsRecord r(mode);
    if (wearPlate) {
        for (int k : {86, 84, 83}) r.valueWithUnit("F00A4100", r4(k), "D00L01");
        r.text("W00L07", verdict::requirementAtLeast(r4(84), r4(83)));
        r.value("E00L4400", r4(85));
    } else {
        // No wear plate: none of its values (nor the width's verdict) is
        // formed, and the loads keep their own places on the page.
        for (int k = 0; k < 5; ++k) r.dash();
    }
    r.unit("D00L55").value("E00L0000", r4(47)).value("E00L0000", r4(48));
    r.unit("D00L55").value("E00L0000", r4(49)).value("E00L0000", r4(50));
    const float allowed = wearPlate ? r4(87) : r4(70);
    r.unit("D00L55").value("E00L0000", allowed).value("E00L0000", allowed);
    r.unit("D00L55").value("E00L0000", r3(67)).value("E00L0000", r3(68));
    r.text("W00L04", bothAtMost(r3(67), r3(68), allowed));
    r.emit("B_EN0109");
}

void interaction(std::string_view mode, const Texts& t, bool richText) {
    TsRecord r(mode);
    r.value("E00L4400", r4(71)).value("E00L4400", r4(72));
    // The rich-text builder sets the label after both formula parts.
    if (richText) r.text("W00L33", t.c).text("W00L39", t.d).text("W00L10", t.cdLabel);
    else r.text("W00L33", t.c).text("W00L10", t.cdLabel).text("W00L39", t.d);
    r.valueWithUnit("E00A0000", r4(73), "D00L55").valueWithUnit("E00A0000", r4(74), "D00L55");
    const bool shellTerm = r4(2) > 0.0f;
    r.unit("D00L28").valueOrDash("E00L0200", r4(1), shellTerm).valueOrDash("E00L0200", r4(1), shellTerm);
    r.unit("D00L28").valueOrDash("E00L0200", r4(2), shellTerm).valueOrDash("E00L0200", r4(2), shellTerm);
    r.unit("D00L39").value("E00L0000", r3(69)).value("E00L0000", r3(70));
    r.unit("D00L39").value("E00L0000", r3(93)).value("E00L0000", r3(93));
    r.unit("D00L55").value("E00L0000", r4(51)).value("E00L0000", r4(52));
    r.unit("D00L55").value("E00L0000", r4(74)).value("E00L0000", r4(74));
    r.unit("D00L55").value("E00L0000", r3(78)).value("E00L0000", r3(79));
    r.unit("D00L55").value("E00L0000", r4(73)).value("E00L0000", r4(73));
    // Without the shear and axial limits the interaction was never worked
    // (no saddle check ran): its cleared terms are no values, and no verdict
    // (the verdict field has room for "-", not for "not checked").
    const bool worked = r4(73) > 0.0f && r4(74) > 0.0f;
    for (int saddle : {0, 1}) {
        for (int k : {81, 75 + saddle, 77 + saddle, 79 + saddle, 53 + saddle})
            r.valueOrDash("E00L4400", r4(k), worked);
        r.text("W00L04", worked ? verdict::atMost(r4(53 + saddle), 1.0f) : "-");
    }
    r.emit("B_EN0049");
}

}  // namespace

void B_DOENGL(std::string_view mode) {
    // Restored only while the report sections run; a support never stored
    // has no EN saddle check to show.
    std::int64_t status = 0;
    if (RUNSET(run::DesignPass) == 1.0f) DSKIO(1, 1, 0, FirstSupport, status);
    if (status != 0) return;

    const bool richText = RUNFLG.RTFFLAG > 0;
    const Texts texts = composeTexts(richText);
    designData(mode);
    compressive(mode, texts);
    saddleCoefficients(mode);
    saddleLoad(mode);
    interaction(mode, texts, richText);
}

}  // namespace pyrle
