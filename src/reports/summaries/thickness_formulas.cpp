#include <algorithm>
#include <cstdio>

#include "reports/summaries/thickness_pages.h"

namespace pyrle {

namespace {

struct FormulaText {
    int identifier;
    std::size_t width;
    std::string_view text;
};

// The texts the required-thickness pages print, by their rich-text identifier.
constexpr FormulaText FormulaTexts[] = {
    {312, 20, "(P*Dc*Beta/(2f))"},
    {313, 48, "e = (P*Di / (2f*z-P))"},
    {314, 48, "e = (P*Di / (2f*z-P))+c+co+deltae+tc"},
    {315, 48, "e = (P*De / (2f*z+P))"},
    {316, 48, "e = (P*De / (2f*z+P))+c+co+deltae+tc"},
    {317, 48, "e = (P*Di / (2f*z-P))+c+co+deltae+tc*(1-Sc/Sb)"},
    {318, 48, "e = (P*De / (2f*z+P))+c+co+deltae+tc*(1-Sc/Sb)"},
    {331, 48, "econ = P * De /( 2 * f * z + P )*(1/COS(alpha))"},
    {332, 48, "econ = P * Di /( 2 * f * z - P )*(1/COS(alpha))"},
    {333, 61, "t = (P*D/(2*COS(Alpha)*(S*E-0.6*P))+c+co+deltae+tc"},
    {334, 61, "t = (P*D/(2*COS(Alpha)*(S*E-0.6*P))+c+co+deltae+tc*(1-Sc/Sb)"},
    {335, 61, "t = (P*Do/(2*COS(Alpha)*(S*E+0.4*P))+c+co+deltae+tc"},
    {336, 61, "t = (P*Do/(2*COS(Alpha)*(S*E+0.4*P))+c+co+deltae+tc*(1-Sc/Sb)"},
    {337, 48, "e = (P*Di / (4f*z-P))"},
    // The outside basis takes the outside diameter De.
    {338, 48, "e = (P*De / (4f*z+P))"},
    {341, 48, "t = 5*P*L/(6*S)+c+co+deltae+tc"},
    {342, 48, "t = 5*P*L/(6*S)+c+co+deltae+tc*(1-Sc/Sb)"},
    {343, 18, "di - 2*A'/e"},
    {344, 18, "de - 2*A'/e"},
    {346, 14, "De"},
    {347, 14, "Di"},
    {348, 20, "0,5*SQRT((Di+es)*es)"},
    {349, 20, "e = C1*Deq*SQRT(P/f)"},
    {350, 20, "SQRT((Di+es)*es)"},
    {351, 20, "e = C1*Di*SQRT(P/f)"},
    {352, 15, "9.31*r/D-0.086"},
    {353, 15, "0.692*r/D+0.605"},
    {354, 14, "1.46-2.6*r/D"},
    {355, 17, "a/(Cos(Beta-Phi))"},
    {356, 17, "a"},
    {357, 17, "0.6*Pe"},
    {358, 17, "0.408*Py+0.192*Pe"},
    {359, 17, "2*Py"},
};

}  // namespace

std::string ThicknessFormulaText(const ThicknessFrame& frame, int identifier) {
    for (const FormulaText& f : FormulaTexts) {
        if (f.identifier != identifier) continue;
        std::string out;
        if (frame.richText) {
            char id[16];
            std::snprintf(id, sizeof id, "EQUATION%05d", identifier);
            out = id;
        } else {
            out = f.text;
        }
        out.resize(f.width, ' ');
        return out;
    }
    return {};
}

std::string ThicknessDiameterLabel(const ThicknessFrame& frame, bool outside) {
    std::string label = ThicknessFormulaText(frame, outside ? 346 : 347);
    if (frame.richText) return label;
    const std::size_t end = label.find_last_not_of(' ');
    if (end != std::string::npos && end + 2 < label.size())
        std::fill(label.begin() + static_cast<std::ptrdiff_t>(end) + 2, label.end(), '.');
    return label;
}

// The pages keep no text or index between calls: each page sets what it
// prints from the restored records, so a run has nothing to clear.
void ResetThicknessPages() {}

}  // namespace pyrle
