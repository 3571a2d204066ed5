// The formula texts by identifier: widths, the rich-text identifiers, the
// outside-basis sphere text, and identifiers outside the table.
#include "reports/summaries/thickness_page_fixture.h"

namespace pyrle::test {
namespace {

TEST(ThicknessFormulaText, TextsPaddedToTheirWidth) {
    ThicknessFrame f;
    const struct {
        int id;
        std::size_t width;
        const char* text;
    } cases[] = {
        {312, 20, "(P*Dc*Beta/(2f))"},
        {313, 48, "e = (P*Di / (2f*z-P))"},
        {336, 61, "t = (P*Do/(2*COS(Alpha)*(S*E+0.4*P))+c+co+deltae+tc*(1-Sc/Sb)"},
        {338, 48, "e = (P*De / (4f*z+P))"},
        {343, 18, "di - 2*A'/e"},
        {344, 18, "de - 2*A'/e"},
        {347, 14, "Di"},
        {348, 20, "0,5*SQRT((Di+es)*es)"},
        {354, 14, "1.46-2.6*r/D"},
        {359, 17, "2*Py"},
    };
    for (const auto& c : cases) {
        std::string expected = c.text;
        expected.resize(c.width, ' ');
        f.richText = false;
        EXPECT_EQ(ThicknessFormulaText(f, c.id), expected) << c.id;
        expected = "EQUATION00" + std::to_string(c.id);
        expected.resize(c.width, ' ');
        f.richText = true;
        EXPECT_EQ(ThicknessFormulaText(f, c.id), expected) << c.id;
    }
}

TEST(ThicknessFormulaText, IdentifiersWithoutTextGiveNothing) {
    ThicknessFrame f;
    for (int id : {311, 319, 339, 345, 360}) EXPECT_EQ(ThicknessFormulaText(f, id), "") << id;
}

}  // namespace
}  // namespace pyrle::test
