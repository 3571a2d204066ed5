// The U-tube tubesheet report by the ASME rules: the set-up of its texts and
// selectors, the configuration records and the first data records; the rest
// of the report follows in laterRecords.
#include "reports/tubesheets_asme/ut_ts_asme.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/input.h"
#include "data/master.h"
#include "data/neighbour_records.h"
#include "data/run.h"
#include "data/words.h"
#include "output/page_heading.h"
#include "reports/tubesheets_asme/tubesheets_asme.h"
#include "reports/shared/ts_record.h"
#include "services/property.h"

namespace pyrle {

namespace {

// What the writer keeps from one call to the next within a run. Texts start
// blank: a selector outside its values on the first call leaves blanks.
struct Kept {
    std::int64_t calls = 0;
    char letter = ' ';
    std::array<std::string, 2> marks{" ", " "};
};
Kept kept;

float word(std::int64_t n) { return utube_words::read(n); }

// A stored selector as a whole number; what is not a number or far outside
// any index is 0, which the callers treat as missing.
int whole(float v) {
    if (!(std::fabs(v) < 1.0e6f)) return 0;
    return static_cast<int>(v);
}

std::string padded(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

// The material name of a stored material number; blank without one.
std::string name(float material, std::size_t width) {
    return padded(material > 0.0f ? MaterialName(material) : std::string(), width);
}

void heading() { B_PAGHDR(1, -2); }

}  // namespace

void ResetUTubeAsmeReport() { kept = Kept{}; }

namespace ut_ts_asme {

// The set-up of every call: texts, selectors, letter and the copies.
Context setUp(std::string_view mode, std::int64_t indexArgument) {
    Context c;
    c.mode = std::string(mode);
    c.richText = RUNFLG.RTFFLAG > 0;
    const bool rich = c.richText;
    c.bendingAllowable = word(2245);

    if (INPARR(in::LargerBoltLoad) != 1.0f) {
        c.loadTermTexts = rich ? std::array<std::string, 2>{"EQUATION00168", "EQUATION00169"}
                               : std::array<std::string, 2>{"Wm1s", "Wm1c"};
    } else {
        c.loadTermTexts = rich ? std::array<std::string, 2>{"EQUATION00170", "EQUATION00170"}
                               : std::array<std::string, 2>{"Ws", "Wc"};
    }
    for (std::string& t : c.loadTermTexts) t = padded(t, 14);

    const float clad = MASTARR(comp::FrontTubesheetWork, ZTKS);
    const float gt = word(2058), gs = word(2059);
    const bool tubeGroove = gt > 0.0f, shellGroove = gs > 0.0f;
    const bool noTube = gt == 0.0f, noShell = gs == 0.0f;
    const char* groove = nullptr;
    const char* id = nullptr;
    if (!(clad > 0.0f)) {
        groove = "MAX[(hgt-ct),(0)]", id = "EQUATION00172";
        if (tubeGroove && shellGroove) groove = "MAX[(hgt-ct)+(hgs-cs),(0)]", id = "EQUATION00173";
        else if (tubeGroove && noShell) groove = "MAX[(hgt-ct),(0)]", id = "EQUATION00174";
        else if (noTube && shellGroove) groove = "MAX[(hgs-cs),(0)]", id = "EQUATION00175";
    } else {
        groove = "MAX[(hgt-clad),(0)]", id = "EQUATION00176";
        if (tubeGroove && shellGroove) groove = "MAX[(hgt-clad)+(hgs-cs),(0)]", id = "EQUATION00177";
        else if (tubeGroove && noShell) groove = "MAX[(hgt-clad),(0)]", id = "EQUATION00178";
        else if (noTube && shellGroove) groove = "MAX[(hgs-cs),(0)]", id = "EQUATION00179";
    }
    c.grooveText = padded(rich ? id : groove, 28);

    c.loadCaseOption = whole(INPARR(in::DifferentialDesign));
    c.al = MASTARR(comp::Tubes, col::TubeOutlineArea);
    c.cl = MASTARR(comp::Tubes, col::TubeOutlinePerimeter);
    c.layoutDl = MASTARR(comp::Tubes, col::EquivalentTubeLimit);
    c.dl = INPARR(in::GivenPerimeterDiameter) > 0.0f ? INPARR(in::GivenPerimeterDiameter) : c.layoutDl;
    // Do is the outer tube limit of the layout as it stands now; the record
    // keeps what the calculation left.
    c.outerLimitDiameter = MASTARR(comp::Tubes, col::OuterTubeLimit);

    // An index outside 1 and 2 stays outside, and its words print "-".
    c.index = INPARR(in::UtubePagesTwice) == 2.0f ? static_cast<int>(std::clamp<std::int64_t>(indexArgument, -1, 3))
                                                  : whole(word(2062));
    c.selector = whole(word(1647));
    if (c.selector == 0) c.selector = 1;
    if (c.index == 0) c.index = 1;
    c.governingCase = whole(word(2247));

    switch (c.selector) {
        case 1: kept.marks = {" ", " "}; break;
        case 2: kept.marks = {" ", "*"}; break;
        case 3: kept.marks = {"*", " "}; break;
        case 4: kept.marks = {"*", "*"}; break;
        default: break;
    }
    c.marks = kept.marks;

    c.thicknessSum = MASTARR(comp::FrontTubesheet, ZTKS) + MASTARR(comp::FrontTubesheetWork, ZTKS);

    c.materialNames = {name(word(85), 65), name(word(86), 60), name(word(99), 60), name(word(100), 60)};

    const float config = word(32);
    if (!(config > 0.0f)) kept.letter = 'd';
    else if (config == 1.0f) kept.letter = 'b';
    else if (config == 2.0f) kept.letter = 'e';
    else if (config == 3.0f) kept.letter = 'a';
    c.letter = kept.letter;

    std::array<const char*, 4> ratio{"", "", "", ""};
    switch (c.letter) {
        case 'a': ratio = {"Ds / Do", "Dc / Do", "EQUATION00182", "EQUATION00183"}; break;
        case 'b': ratio = {"Ds / Do", "Gc / Do", "EQUATION00186", "EQUATION00187"}; break;
        case 'd': ratio = {"Gs / Do", "Gc / Do", "EQUATION00190", "EQUATION00191"}; break;
        case 'e': ratio = {"Gs / Do", "Dc / Do", "EQUATION00194", "EQUATION00195"}; break;
        default: break;
    }
    c.diameterRatioTexts = {padded(rich ? ratio[2] : ratio[0], 14), padded(rich ? ratio[3] : ratio[1], 14)};

    c.product = word(1) * word(106);
    c.headFlag = MASTARR(comp::FrontHeadCylinder, ZTYP) == 33.0f ? 1 : 0;
    c.headFactor = c.headFlag == 1 ? 2.0f : 1.0f;
    return c;
}

}  // namespace ut_ts_asme

namespace {

using ut_ts_asme::Context;

void configurationRecords(const Context& c) {
    TsRecord r(c.mode);
    r.componentName(11).text("W00L01", std::string(1, c.letter)).value("E00L2300", word(2247));
    r.emit("B_IM0017");
    switch (c.letter) {
        case 'a': r.emit("B_IM0010"); break;
        case 'b': r.emit("B_IM0011"); break;
        case 'd': r.emit("B_IM0013"); break;
        case 'e': r.emit("B_IM0015"); break;
        default: break;
    }
}

void firstDataRecord(const Context& c) {
    TsRecord r(c.mode);
    r.componentName(11);
    // The code edition by ASMEDIV, rounded halves away from zero.
    const float division = INPARR(in::AsmeDivision);
    const long n = std::fabs(division) < 100.0f ? std::lround(division) : 0;
    if (n >= 1 && n <= 4) r.vocabulary("W00L24", Vocabulary::BVOS, 1, 120 + n);
    else r.text("W00L24", "");
    r.text("W00L01", std::string(1, c.letter)).value("E00L2300", word(2247));
    r.text("W00L65", c.materialNames[0]);
    for (std::size_t i = 1; i < 4; ++i) r.text("W00L60", c.materialNames[i]);
    if (c.loadCaseOption == 2) r.vocabulary("W00L70", Vocabulary::BVOS, 1, 33);
    else r.text("W00L01", " ");
    r.unit("D00L48");
    r.text("W00L01", " ").value("E00L2300", word(10));
    r.text("W00L01", " ").value("E00L2300", word(11));
    r.text("W00L01", " ").unit("D00L48");
    // The vacuum pressures print only when there is one.
    for (std::size_t i = 0; i < 2; ++i) {
        const float p = word(1648 + static_cast<std::int64_t>(i));
        if (p < 0.0f) r.text("W00L01", c.marks[i]).value("E00L2300", p);
        else r.text("W00L01", " ").dash();
    }
    r.unit("D00L11");
    for (std::int64_t n2 : {87, 88, 2056, 2057}) r.value("E00L1100", word(n2));
    for (std::int64_t n2 : {5, 6, 7, 8, 1656, 1657}) r.valueWithUnit("E00A0300", word(n2), "D00L48");
    for (std::int64_t n2 : {1, 2}) r.valueWithUnit("E00A0000", word(n2), "D00L48");
    r.valueWithUnit("E00A0300", word(2054), "D00L48");
    for (std::int64_t n2 : {2055, 3, 4}) r.valueWithUnit("E00A0000", word(n2), "D00L48");
    r.value("E00L2300", word(226)).value("E00L2300", word(227));
    r.emit("B_RL0099");
}

void dimensionRecord(const Context& c, std::int64_t indexArgument) {
    TsRecord r(c.mode);
    const auto length = [&](std::int64_t n) { r.valueWithUnit("F00A4200", word(n), "D00L01"); };
    if (word(32) == 0.0f) {
        for (std::int64_t n : {2063, 2067, 2065, 2069}) length(n);
        r.emit("B_RL0100");
        return;
    }
    if (INPARR(in::UtubePagesTwice) == 2.0f && indexArgument >= 1 && indexArgument <= 2)
        r.vocabulary("W00L80", Vocabulary::BVOS, 1, 60 + indexArgument);
    else r.text("W00L01", " ");
    for (std::int64_t n : {2063, 2064, 2067, 2068, 2065, 2066}) length(n);
    if (word(1652) > 0.0f) {
        length(2071);
        length(2072);
    } else {
        r.dash().dash();
    }
    for (std::int64_t n : {2069, 2070, 2073, 2074, 1405, 1406}) length(n);
    for (std::int64_t n : {1653, 1654}) r.valueWithUnitOrDash("F00A4200", word(n), "D00L01", word(n) > 0.0f);
    r.emit("B_RL0101");
}

}  // namespace

void B_UTSHOA(std::string_view mode, std::int64_t componentOrIndex) {
    const ut_ts_asme::Context c = ut_ts_asme::setUp(mode, componentOrIndex);

    heading();
    if (++kept.calls >= 2) {
        heading();
        kept.calls = 0;
    }
    if (c.richText) configurationRecords(c);
    firstDataRecord(c);
    dimensionRecord(c, componentOrIndex);
    // The later records open their first page themselves.
    ut_ts_asme::laterRecords(c);
}

}  // namespace pyrle
