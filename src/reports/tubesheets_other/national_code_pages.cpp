// The tubesheet pages of the national codes 2 and 3 (CODAP, AD-Merkblatt):
// three or four pages of one fixed tubesheet from its restored record and the
// block TSDNFL.
#include <cmath>
#include <string>
#include <string_view>

#include "data/result_store_records.h"
#include "data/run.h"
#include "data/tubesheet_report_records.h"
#include "output/page_heading.h"
#include "reports/shared/ts_record.h"
#include "reports/tubesheets_other/tubesheets_other.h"
#include "services/property.h"

namespace pyrle {

namespace {

// Word n of the restored record counted across its records (word 101 is 2/1).
float word(std::int64_t n) { return COMPRSLT.A((n - 1) % 100 + 1, (n - 1) / 100 + 1); }
float t(std::int64_t n) { return TSDNFL(n); }

// A field of its code alone: "S00L01-" prints one "-".
void codeOnly(TsRecord& rec, const char* code) { rec.unit(code); }

void length(TsRecord& rec, const char* code, float v) { rec.valueWithUnit(code, v, "D00L01"); }
void pressure(TsRecord& rec, float v) { rec.valueWithUnit("E00A2200", v, "D00L43"); }

void heading(TsRecord& rec, std::int64_t component, std::int64_t rearDiffers) {
    if (rearDiffers == 1) rec.componentName(component);
    else rec.vocabulary("W00L24", Vocabulary::BVOS, 2, 13);
}

std::string name60(float material) { return MaterialName(material).substr(0, 60); }

}  // namespace

void B_RPTSDN(std::string_view mode, std::int64_t component, std::int64_t rearDiffers) {
    const std::string name167 = name60(word(167));
    const std::string name169 = name60(word(169));
    const std::string name168 = name60(word(168));

    // Page 1: materials, temperatures, moduli and the main dimensions.
    B_PAGHDR(1, -2);
    {
        TsRecord rec(mode);
        heading(rec, component, rearDiffers);
        rec.text("W00L60", name167).text("W00L60", name169).text("W00L60", name168);
        rec.value("E00L1100", word(165)).value("E00L1100", 20.0f).unit("D00L11");
        rec.value("E00L1100", word(71)).value("E00L1100", word(72)).unit("D00L34");
        rec.value("E00L1100", word(73)).value("E00L1100", word(74)).unit("D00L34");
        rec.value("E00L2200", word(134)).value("E00L2200", word(135));
        rec.value("E00L0000", word(86) * 1.0e6f).unit("D00L34");
        rec.value("E00L0000", word(16) * 1.0e6f).unit("D00L34");
        for (std::int64_t n : {178, 179}) length(rec, "E00A4100", word(n));
        for (std::int64_t n : {141, 157, 142}) length(rec, "E00A4200", word(n));
        for (std::int64_t n : {152, 150, 35}) length(rec, "E00A4100", word(n));
        rec.value("E00L0000", word(151));
        rec.emit("B_DN0043");
    }
    {
        TsRecord rec(mode);
        length(rec, "E00A4200", word(212));
        rec.valueWithUnit("E00A1100", word(23), "D00L01").unit("D00L33");
        for (std::int64_t n : {47, 48, 63, 64}) rec.value("E00L0000", word(n));
        rec.value("E00L4100", word(75)).value("E00L4100", word(76)).unit("D00L01");
        rec.value("E00L4100", word(20)).value("E00L4100", word(22)).unit("D00L01");
        rec.emit("B_DN0001");
    }

    // Page 2.
    B_PAGHDR(1, -2);
    {
        TsRecord rec(mode);
        rec.value("E00L0000", word(81));
        rec.valueWithUnit("E00A1100", word(82), "D00L03").valueWithUnit("E00A1100", word(83), "D00L03");
        rec.unit("D00L11").value("E00L4400", word(84)).value("E00L4400", word(85));
        rec.unit("D00L11").value("E00L1100", word(162)).value("E00L1100", word(161));
        rec.value("E00L7700", std::fabs(word(42)));
        for (std::int64_t n : {43, 44}) {
            const float p = word(n);
            if (std::fabs(p) > 0.0f) pressure(rec, p);
            else rec.text("C00L01", "-");
        }
        rec.value("E00L1100", word(116) * 100.0f);
        rec.emit("B_DN0058");
    }

    // Page 3: pressures, forces and the block TSDNFL.
    B_PAGHDR(1, -2);
    {
        // Word 44 stands in the second field when positive and in the fourth
        // when negative; the empty position carries a dash.
        TsRecord rec(mode);
        const float p44 = word(44);
        pressure(rec, word(127));
        if (p44 > 0.0f) pressure(rec, p44);
        else codeOnly(rec, "S00L01-");
        pressure(rec, word(126));
        if (p44 < 0.0f) pressure(rec, p44);
        else codeOnly(rec, "S00L01-");
        for (std::int64_t n : {213, 214, 215, 87, 129, 88, 128, 36}) pressure(rec, word(n));
        length(rec, "E00A0000", word(25));
        rec.unit("D00L01").value("E00L1100", word(19)).value("E00L1100", word(21));
        for (std::int64_t n : {90, 115, 114}) rec.valueWithUnit("E00A1100", word(n), "D00L03");
        rec.unit("D00L33");
        for (std::int64_t n : {59, 60, 63, 64, 67, 67}) rec.value("E00L0000", word(n));
        rec.unit("D00L33").value("E00L0000", word(27)).value("E00L0000", word(28)).unit("D00L34");
        rec.emit("B_DN0059");
    }
    {
        TsRecord rec(mode);
        length(rec, "E00A4100", word(144));
        rec.value("E00L4400", word(37)).value("E00L0000", word(79));
        rec.value("E00L4400", t(1)).value("E00L4400", t(5));
        // The rich-text builder sets its own line widths: the names print in full.
        const char* nameCode = RUNFLG.RTFFLAG >= 1 ? "W00L60" : "W00L40";
        rec.text(nameCode, name167).text(nameCode, name169);
        for (std::int64_t n : {141, 142, 152}) length(rec, "E00A4200", word(n));
        rec.value("E00L4400", word(3));
        for (std::int64_t n : {7, 206, 207}) rec.value("E00L3300", word(n));
        for (std::int64_t n : {208, 212, 211}) length(rec, "E00A4200", word(n));
        rec.emit("B_DN0038");
    }
    {
        TsRecord rec(mode);
        rec.value("E00L1100", word(58)).value("E00L1100", word(80));
        rec.emit("B_DN0045");
    }
    {
        TsRecord rec(mode);
        for (std::int64_t n : {12, 6, 10, 13}) length(rec, "E00A8100", t(n));
        rec.valueWithUnit("E00A0000", t(14), "D00L06");
        // Two columns of like values: temperature, stress, ratio, force,
        // moment and two stresses each.
        const std::int64_t columns[2][7] = {{15, 23, 25, 8, 17, 19, 21}, {16, 24, 26, 7, 18, 20, 22}};
        for (const auto& k : columns) {
            rec.valueWithUnit("E00A2200", t(k[0]), "D00L11");
            rec.valueWithUnit("E00A0200", t(k[1]), "D00L28");
            rec.value("E00L2200", t(k[2]));
            rec.valueWithUnit("E00A0000", t(k[3]), "D00L55");
            rec.valueWithUnit("E00A0000", t(k[4]), "D00L39");
            rec.valueWithUnit("E00A0200", t(k[5]), "D00L28");
            rec.valueWithUnit("E00A0200", t(k[6]), "D00L28");
        }
        rec.emit("B_DN0067");
    }

    // Page 4, when the record carries it.
    if (!(word(186) > 0.0f)) return;
    B_PAGHDR(1, -2);
    TsRecord rec(mode);
    heading(rec, component, rearDiffers);
    length(rec, "E00A4100", word(185));
    length(rec, "E00A4100", word(154));
    length(rec, "E00A4100", word(51));
    rec.valueWithUnit("E00A4100", word(92), "D00L43");
    rec.value("E00L2200", word(52));
    rec.valueOrDash("E00L2200", word(14), word(14) > 0.0f);
    rec.value("E00L2200", word(53));
    rec.valueOrDash("E00L2200", word(96), word(96) > 0.0f);
    length(rec, "E00A4100", word(50));
    rec.emit("B_DN0044");
}

}  // namespace pyrle
