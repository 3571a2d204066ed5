// The floating tubesheet report by the ASME rules (Division 2 figures
// 4.18.11 and 4.18.12): the set-up of texts and selectors, the six result
// keys, the rich-text configuration records and the order of the pages.
#include "reports/tubesheets_asme/fl_ts_asme.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/input.h"
#include "data/master.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/tubesheet_work.h"
#include "data/words.h"
#include "reports/tubesheets_asme/asme_blocks.h"
#include "reports/tubesheets_asme/fl_ts_asme_records.h"
#include "reports/tubesheets_asme/tubesheets_asme.h"
#include "reports/shared/ts_record.h"
#include "services/property.h"
#include "services/result_store.h"
#include "services/results.h"

namespace pyrle {

namespace {

// What the writer keeps for the run: the gamma text, which a selector outside
// its values leaves as the previous call set it. It starts blank.
struct Kept {
    std::string gamma;
};
Kept kept;

bool isOneOf(char c, std::string_view letters) { return letters.find(c) != std::string_view::npos; }

std::string formula(bool richText, std::string_view text, std::string_view identifier) {
    return std::string(richText ? identifier : text);
}

std::string materialName60(float material) { return MaterialName(material).substr(0, 60); }

// The largest of the sixteen values of table k for side s over the load-case
// rows `first` to `first` + 3; rows the calculation does not keep take no part,
// and 0 when none is kept (no key is written then).
float largestOfRows(std::int64_t k, std::int64_t s, std::int64_t first) {
    bool any = false;
    float largest = 0.0f;
    for (std::int64_t c = first; c < first + 4; ++c)
        for (std::int64_t i = 1; i <= 4; ++i) {
            const float v = asme_blocks::caseTable(k, i, s, c);
            if (std::isnan(v)) continue;
            if (!any || v > largest) largest = v;
            any = true;
        }
    return largest;
}

}  // namespace

namespace fl_ts_asme {

float R(std::int64_t r, std::int64_t w) { return COMPRSLT.A(w, r); }

namespace {

// The result keys: over both tubesheets whichever is reported, in their fixed
// order; the three keys without a side suffix carry 0 and are never written.
void writeResultKeys() {
    WriteResultReal("TubShthkminbend123", 0.0f);
    WriteResultReal("TubShthkminbend1232S", 0.0f);
    WriteResultReal("TubShthkminbend4567", 0.0f);
    WriteResultReal("TubShthkminbend123Fr", largestOfRows(45, 1, 1));
    WriteResultReal("TubShthkminbend1232SFr", largestOfRows(69, 1, 1));
    WriteResultReal("TubShthkminbend4567Fr", largestOfRows(45, 1, 5));
    WriteResultReal("TubShthkminbend123Re", largestOfRows(45, 2, 1));
    WriteResultReal("TubShthkminbend1232SRe", largestOfRows(69, 2, 1));
    WriteResultReal("TubShthkminbend4567Re", largestOfRows(45, 2, 5));
}

// Configuration code: the last value i (1 to 4) with a row whose T33 is below
// its T30, else 0.
int configurationCode(int side) {
    int code = 0;
    for (int i = 1; i <= 4; ++i)
        for (int c = 1; c <= 8; ++c)
            if (asme_blocks::caseTable(33, i, side, c) < asme_blocks::caseTable(30, i, side, c)) {
                code = i;
                break;
            }
    return code;
}

// The set-up of one call after the stored record is restored.
Context setUp(std::string_view mode, std::int64_t tubesheet, std::int64_t titleFlag) {
    Context c;
    c.mode = std::string(mode);
    c.tubesheet = tubesheet;
    c.side = static_cast<int>(tubesheet - 10);
    c.richText = RUNFLG.RTFFLAG > 0;
    const bool rt = c.richText;

    c.configCode = configurationCode(c.side);

    c.expansionOption =
        static_cast<int>(asme_blocks::wholeNumber(INPARR(in::TubesheetLoadCases), -1000, 1000).value_or(0));

    // The factor the calculation held the bending stress to (4/45) times S.
    if (R(4, 45) == 1.5f) c.allowableText = formula(rt, "1.5*S", "EQUATION00200");
    else if (R(4, 45) == 2.0f) c.allowableText = "2*S";
    else c.allowableText = "-";

    // Four columns hold cases 1 to 4; a calculation of seven cases (item 1610
    // = 2) shows them all over eight.
    c.columns = R(4, 49) == 1.0f && c.expansionOption != 2 ? 4 : 8;

    // The letter of the reported tubesheet becomes the current one.
    c.letter = c.side == 1 ? TSWORK.frontLetter : TSWORK.rearLetter;
    c.figureText = (c.side == 1 ? "Fig. 4.18.11(" : "Fig. 4.18.12(") + std::string(1, c.letter) + ")";
    TSWORK.currentLetter = c.letter;
    const char l = c.letter;

    const auto headType = asme_blocks::wholeNumber(INPARR(in::RearHeadType), 0, 1000);
    if (headType == 4) c.pressureText = formula(rt, "Ps*(1-Rhos**2)-Pt", "EQUATION00204");
    else if (headType == 8) c.pressureText = formula(rt, "(Ps-Pt)*(1-Rhos**2)", "EQUATION00205");
    else c.pressureText = formula(rt, "Ps-Pt", "EQUATION00203");

    if (l == 'a') c.meanTemperatureText = formula(rt, "(T'+T's+T'c)/3", "EQUATION00206");
    else if (isOneOf(l, "bc")) c.meanTemperatureText = formula(rt, "(T'+T's)/2", "EQUATION00207");
    else if (isOneOf(l, "efA")) c.meanTemperatureText = formula(rt, "(T'+T'c)/2", "EQUATION00208");
    else c.meanTemperatureText = "-";

    if (isOneOf(l, "bcdBC")) c.channelText = formula(rt, "Gc/2", "EQUATION00509");
    else if (l == 'D') c.channelText = formula(rt, "A/2", "EQUATION00511");
    else c.channelText = formula(rt, "Dc/2", "EQUATION00507");
    if (isOneOf(l, "def")) c.shellText = formula(rt, "Gs/2", "EQUATION00510");
    else if (isOneOf(l, "ABC")) c.shellText = c.channelText;
    else c.shellText = formula(rt, "Ds/2", "EQUATION00508");

    if (tubesheet == 11 && MASTARR(comp::FrontHeadCylinder, ZTYP) == 33.0f) {
        c.headFactor = 2.0f;
        c.headFlag = 1;
    } else {
        c.headFactor = 1.0f;
        c.headFlag = 0;
    }

    const float materials[5] = {R(2, 37), R(2, 38), R(2, 51), R(2, 52), R(2, 63)};
    for (std::size_t m = 0; m < 5; ++m) c.materialNames[m] = materialName60(materials[m]);

    const float selector = R(2, 44);
    if (selector == 1.0f) kept.gamma = "0";
    else if (selector == 2.0f) kept.gamma = formula(rt, "(Gc-C)/Do", "EQUATION00209");
    else if (selector == 3.0f) kept.gamma = formula(rt, "(Gc-G1)/Do", "EQUATION00210");
    else if (selector == 4.0f) kept.gamma = formula(rt, "(Gc-Gs)/Do", "EQUATION00211");
    else if (selector == 5.0f) kept.gamma = formula(rt, "(C-Gs)/Do", "EQUATION00512");
    else if (selector == 6.0f) kept.gamma = formula(rt, "(G1-Gs)/Do", "EQUATION00513");
    if (l == 'A' || l == 'D') kept.gamma = "0";
    else if (l == 'B') kept.gamma = formula(rt, "(Gc-C)/Do", "EQUATION00212");
    else if (l == 'C') kept.gamma = formula(rt, "(Gc-G1)/Do", "EQUATION00212");
    c.gammaText = kept.gamma;

    c.patternIndex = R(2, 43) > 2.0f ? 28 : 27;

    c.governingCase = static_cast<int>(asme_blocks::wholeNumber(R(2, 59), 1, 8).value_or(R(2, 59) >= 9.0f ? 8 : 1));
    c.ps = asme_blocks::caseTable(0, 1, c.side, c.governingCase);
    c.pt = asme_blocks::caseTable(1, 1, c.side, c.governingCase);

    c.titleText = std::string(titleFlag == 1 ? componentName(tubesheet) : vocabularyText(Vocabulary::BVOS, 2, 13));
    return c;
}

// The rich-text title record and the figure of the letter.
void configurationRecords(const Context& c) {
    TsRecord r(c.mode);
    r.text("W00L24", c.titleText).text("W00L16", c.figureText).value("E00L0000", R(2, 59));
    r.emit("B_IM0005");
    const char l = c.letter;
    const char* figure = nullptr;
    if (c.tubesheet == 11) {
        switch (l) {
            case 'a': figure = "B_IM0010"; break;
            case 'b': figure = "B_IM0011"; break;
            case 'c': figure = "B_IM0012"; break;
            case 'd': figure = "B_IM0013"; break;
            case 'e': figure = "B_IM0015"; break;
            case 'f': figure = "B_IM0016"; break;
            default: break;
        }
    } else {
        switch (l) {
            case 'A': figure = "B_IM0006"; break;
            case 'B': figure = "B_IM0007"; break;
            case 'C': figure = "B_IM0008"; break;
            case 'D': figure = "B_IM0009"; break;
            default: break;
        }
    }
    if (figure != nullptr) r.emit(figure);
}

}  // namespace

}  // namespace fl_ts_asme

void ResetFloatingAsmeReport() { kept = {}; }

void B_FLTSOA(std::string_view mode, std::int64_t component, std::int64_t& flag) {
    using namespace fl_ts_asme;
    // Only the two tubesheets have a floating-tubesheet record.
    if (component != 11 && component != 12) return;

    // Component 15 holds the front tubesheet's results, 16 the rear's.
    std::int64_t status = 1;
    DSKIO(1, 0, 0, component + 4, status);
    writeResultKeys();

    const Context context = setUp(mode, component, flag);
    if (context.richText) configurationRecords(context);
    dataRecords(context);
    stressRecords(context);
    caseAndClosingRecords(context);
}

}  // namespace pyrle
