// Type codes of the shell, the head cylinders and the covers with the exchanger
// type, and the input data of the seven main body flanges.
#include <algorithm>
#include <cstdint>

#include "data/master.h"
#include "data/run.h"
#include "data/whole.h"
#include "data/words.h"
#include "input/assign_codes.h"
#include "input/assignment.h"
#include "input/input.h"
#include "services/results.h"

namespace pyrle {

namespace {

// ---- Type codes -------------------------------------------------------------

// A head cylinder's type code and its cover's for one cover type; a cover code of
// 0 leaves the cover's type as it is.
struct CoverCase {
    std::int64_t cover;
    float cylinder;
    float coverType;
};

// The cover cases a channel or bonnet head takes alike on both ends.
constexpr CoverCase channelCovers[] = {
    {1, 11, 1}, {2, 28, 4}, {5, 33, 7}, {6, 25, 6}, {7, 26, 0}, {10, 35, 1},
};

// Heads of a unit without a tubesheet section.
constexpr CoverCase plainHeadCovers[] = {
    {1, 11, 1}, {2, 28, 4}, {3, 23, 2}, {12, 23, 2}, {4, 24, 3},
    {11, 24, 3}, {5, 33, 7}, {6, 25, 6}, {7, 26, 0},
};

template <std::size_t N>
void applyCover(const CoverCase (&cases)[N], float cover, int cylinder, int coverRow) {
    const std::int64_t c = codeOf(cover);
    for (const CoverCase& entry : cases) {
        if (entry.cover != c) continue;
        MASTARR(cylinder, ZTYP) = entry.cylinder;
        if (entry.coverType != 0.0f) MASTARR(coverRow, ZTYP) = entry.coverType;
        return;
    }
}

void setTypes(int cylinder, float cylinderType, int coverRow, float coverType) {
    MASTARR(cylinder, ZTYP) = cylinderType;
    MASTARR(coverRow, ZTYP) = coverType;
}

bool isFlatCover(std::int64_t c) { return c == 3 || c == 12 || c == 14; }
bool isDishedCover(std::int64_t c) { return c == 4 || c == 11; }

// ---- Body flanges -----------------------------------------------------------

// Input block of each body flange: its first item; the flange index k is the
// place in this list.
struct FlangeBlock {
    std::int64_t flange;
    int firstItem;
};
constexpr FlangeBlock flangeBlocks[7] = {
    {19, 601}, {17, 651}, {21, 801}, {22, 851}, {23, 901}, {18, 701}, {20, 751},
};

// Type codes of a designed flange by its item 3114 + k, from 1 on.
constexpr float designedFlangeTypes[18] = {32, 31, 16, 17, 42, 41, 15, 11, 12,
                                           13, 14, 18, 19, 20, 24, 25, 26, 27};

// Ratings of the standard-flange class codes 1 to 24.
constexpr float classRatings[24] = {150, 300, 400, 600, 900, 1500, 2500, 10,  16,  20,  25,  40,
                                    50,  100, 6,   10,  16,  25,  40,  64,  100, 160, 250, 320};

// A flange without its own class or face selector takes the previous flange's in
// the order B_ASSIGN calls them. Flange 19 is always called first, and clears them
// there, so nothing passes from one run into the next.
struct FlangeSelectors {
    float classSelector = 0.0f;
    float face = 0.0f;
};
FlangeSelectors selectors;

bool validRow(std::int64_t row) { return row >= 1 && row <= comp::MasterRows; }

}  // namespace

void B_ASGTYP(float& front, float& rear, float& shell, float& frontOption, float& rearOption,
              float& frontCover, float& rearCover, float& shellCover) {
    const float F = front;
    const float R = rear;
    float& S = shell;
    float& cf = frontCover;
    float& cr = rearCover;
    float& cs = shellCover;

    if (cf == 13.0f) cf = 3.0f;
    if (cf == 14.0f) MASTARR(comp::FrontHeadCover, col::CoverType14Mark) = 14.0f;
    if (cr == 14.0f) MASTARR(comp::RearHeadCover, col::CoverType14Mark) = 14.0f;
    if (cs == 14.0f) MASTARR(comp::ShellCover, col::CoverType14Mark) = 14.0f;
    if (!(S > 0.0f)) S = 1.0f;
    if (!(cf > 0.0f)) cf = 3.0f;
    if (!(cr > 0.0f)) cr = R == 5.0f || R == 6.0f ? 8.0f : 3.0f;

    if (F == 1.0f) {
        cf = 1.0f;
        setTypes(2, 11, 5, 1);
    }
    if (R == 1.0f) {
        cr = 1.0f;
        setTypes(3, 11, 6, 1);
    }

    if (F == 2.0f) {
        const std::int64_t c = codeOf(cf);
        if (isFlatCover(c)) {
            setTypes(2, frontOption == 1.0f ? 23 : 21, 5, 2);
        } else if (isDishedCover(c)) {
            setTypes(2, frontOption > 1.0f ? 22 : 24, 5, 3);
        } else {
            applyCover(channelCovers, cf, 2, 5);
        }
    }

    if (R == 2.0f) {
        if (cr == 8.0f) cr = CURCOD() == 3.0f ? 12.0f : 3.0f;
        const std::int64_t c = codeOf(cr);
        if (isFlatCover(c)) {
            const float item1152 = item(in::TubePasses);
            float cylinder = 21;
            if (!(item(in::RearCylinderMaterial) > 0.0f) && rearOption == 0.0f &&
                (item1152 > 1.0f || !(item1152 > 0.0f))) {
                cylinder = 23;
            }
            if (rearOption == 1.0f) cylinder = 23;
            setTypes(3, cylinder, 6, 2);
        } else if (isDishedCover(c)) {
            setTypes(3, rearOption > 1.0f ? 22 : 24, 6, 3);
        } else {
            applyCover(channelCovers, cr, 3, 6);
        }
    }

    if (F == 3.0f) setTypes(2, 31, 5, 1);
    if (F == 4.0f) setTypes(2, 32, 5, 1);
    if (R == 3.0f) setTypes(3, 32, 6, 1);
    if (F == 5.0f) setTypes(2, 34, 5, 4);

    if (R == 4.0f) {
        const std::int64_t c = codeOf(cr);
        if (c == 1) setTypes(3, 41, 6, 1);
        if (c == 3 || c == 12) setTypes(3, 42, 6, 2);
        if (isDishedCover(c)) setTypes(3, 43, 6, 3);
    }

    if (R == 5.0f) {
        const std::int64_t shellC = codeOf(cs);
        const std::int64_t rearC = codeOf(cr);
        if (isFlatCover(shellC)) MASTARR(comp::RearHeadCylinder, ZTYP) = 51;
        if (isDishedCover(shellC)) MASTARR(comp::RearHeadCylinder, ZTYP) = 52;
        if (isFlatCover(rearC)) MASTARR(comp::RearHeadCover, ZTYP) = 2;
        if (isDishedCover(rearC)) MASTARR(comp::RearHeadCover, ZTYP) = 3;
        if (rearC == 8) MASTARR(comp::RearHeadCover, ZTYP) = 5;
        if (MASTARR(comp::RearHeadCover, ZTYP) == 0.0f) MASTARR(comp::RearHeadCover, ZTYP) = 5;
        if (MASTARR(comp::RearHeadCylinder, ZTYP) == 0.0f)
            MASTARR(comp::RearHeadCylinder, ZTYP) = 51;
    }

    if (R == 6.0f) {
        if (!(cs > 0.0f)) cs = 3.0f;
        const std::int64_t shellC = codeOf(cs);
        const std::int64_t rearC = codeOf(cr);
        if (shellC == 1) MASTARR(comp::RearHeadCylinder, ZTYP) = 61;
        if (isFlatCover(shellC)) MASTARR(comp::RearHeadCylinder, ZTYP) = 62;
        if (isDishedCover(shellC)) MASTARR(comp::RearHeadCylinder, ZTYP) = 63;
        if (rearC == 3 || rearC == 12) MASTARR(comp::RearHeadCover, ZTYP) = 2;
        if (isDishedCover(rearC)) MASTARR(comp::RearHeadCover, ZTYP) = 3;
        if (rearC == 8) MASTARR(comp::RearHeadCover, ZTYP) = 5;
        if (MASTARR(comp::RearHeadCover, ZTYP) == 0.0f) MASTARR(comp::RearHeadCover, ZTYP) = 5;
        if (MASTARR(comp::RearHeadCylinder, ZTYP) == 0.0f)
            MASTARR(comp::RearHeadCylinder, ZTYP) = 61;
    }

    if (R == 7.0f) {  // U-tube bundle
        if (!(cs > 0.0f)) cs = 3.0f;
        const std::int64_t c = codeOf(cs);
        const bool option = item(in::RearCoverFlangeOption) == 1.0f;
        if (isFlatCover(c)) setTypes(3, option ? 73 : 71, 7, 2);
        if (isDishedCover(c)) setTypes(3, option ? 74 : 72, 7, 3);
        if (c == 1) setTypes(3, 75, 7, 1);
        if (c == 2) setTypes(3, 78, 7, 4);
        if (c == 5) setTypes(3, 79, 7, 7);
    }

    if (R == 8.0f) {
        const std::int64_t c = codeOf(cr);
        if (c == 1) setTypes(3, 81, 6, 1);
        if (isFlatCover(c)) setTypes(3, 82, 6, 2);
        if (isDishedCover(c)) setTypes(3, 83, 6, 3);
    }

    if (S == 10.0f) S = 1.0f;
    if (S == 5.0f) {
        MASTARR(comp::ShellCylinder, ZTYP) = 51;
    } else if (S == 9.0f) {
        MASTARR(comp::ShellCylinder, ZTYP) = 52;
    } else if (S == 8.0f) {
        MASTARR(comp::ShellCylinder, ZTYP) = 53;
    } else {
        MASTARR(comp::ShellCylinder, ZTYP) =
            static_cast<float>(10.0 * static_cast<double>(wholePart(S)));
    }

    // Exchanger type from the rear head cylinder's type; a code of 70 leaves it.
    const float r = MASTARR(comp::RearHeadCylinder, ZTYP);
    float& exchanger = EXCHTP();
    if (r > 0.0f && r < 40.0f) exchanger = 1;
    if (r > 70.0f) exchanger = 2;
    if ((r >= 40.0f && r < 70.0f) || r > 80.0f) exchanger = 3;
    if (MASTARR(comp::ShellCylinder, ZTYP) == 60.0f && (r > 70.0f || (r >= 50.0f && r < 70.0f)))
        exchanger = 4;
    if (exchanger == 1.0f) {
        if (cr == 10.0f) cr = 2.0f;
        if (MASTARR(comp::RearHeadCylinder, ZTYP) == 35.0f)
            MASTARR(comp::RearHeadCylinder, ZTYP) = 28;
    }
    if (item(in::ShellSideOnly) == 2.0f) exchanger = 5;

    if (exchanger == 5.0f) {  // no tubesheet section
        applyCover(plainHeadCovers, cf, 2, 5);
        applyCover(plainHeadCovers, cr, 3, 6);
        MASTARR(comp::ShellCylinder, ZTYP) = 10;
    }
}

void B_ASGDIM(float& flange, float& boltRow, float& standardRow) {
    const std::int64_t f = wholePart(flange);
    const std::int64_t m = wholePart(boltRow);
    std::int64_t s = wholePart(standardRow);
    const auto block = std::find_if(std::begin(flangeBlocks), std::end(flangeBlocks),
                                    [f](const FlangeBlock& b) { return b.flange == f; });
    if (block == std::end(flangeBlocks) || !validRow(m) || !validRow(s)) return;
    if (f == 19) selectors = {};
    const int k = static_cast<int>(block - std::begin(flangeBlocks)) + 1;
    const int p = block->firstItem;
    auto at = [k](int base) { return item(base + k); };
    auto given = [k](int base) { return item(base + k) > 0.0f; };
    const float lengthUnit = UNITSY() > 1.0f ? 25.4f : 1.0f;
    const std::int64_t designCode = wholePart(DesignCodeSpec());

    if (item(in::FrontFlangeMark) == 2.0f) {
        cells::FrontHeadStepped() = cells::RearHeadStepped() = 1.0f;
        cells::FlangeMark() = 4.0f;
    }

    // Materials of the flange, its bolt group and its standard row.
    MASTARR(f, ZMAT) = std::max(item(p), 0.0f);
    if (!(MASTARR(m, ZMAT) > 0.0f) ||
        (f == 21 && item(in::FrontHeadType) == 3.0f && item(p + 1) > 0.0f)) {
        MASTARR(m, ZMAT) = std::max(item(p + 1), 0.0f);
    }
    if (!(MASTARR(s, ZMAT) > 0.0f)) MASTARR(s, ZMAT) = std::max(item(p + 2), 0.0f);

    // Flange kind: 2 standard, -1 absent, 1 or less designed.
    float kind = 0.0f;
    if (MASTARR(f, ZMAT) > 0.0f) {
        if (f <= 20) {
            kind = item(in::FrontFlangeKind) > 0.0f ? item(in::FrontFlangeKind) : 0.0f;
            if (item(in::FrontFlangeClass) > 0.0f)
                selectors.classSelector = item(in::FrontFlangeClass);
        } else {
            if (item(in::RearFlangeKind) > 0.0f) kind = item(in::RearFlangeKind);
            if (item(in::RearFlangeClass) > 0.0f)
                selectors.classSelector = item(in::RearFlangeClass);
        }
    }
    // The flange's own kind wins; -1 there says the unit has no such flange.
    if (given(3104) || at(3104) == -1.0f) kind = at(3104);

    if (kind == -1.0f) {
        MASTARR(f, ZMAT) = MASTARR(m, ZMAT) = MASTARR(s, ZMAT) = 0.0f;
        return;
    }

    if (kind == 2.0f) {
        float& y = selectors.classSelector;
        if (given(3134)) y = at(3134);
        if (!(y > 0.0f)) y = 1.0f;
        const std::int64_t c = codeOf(y);
        if (c >= 1 && c <= 4) MASTARR(f, ZTYP) = static_cast<float>(50 + c);
        float& classCode = MASTARR(f + 84, col::StandardRating);
        if (given(3144)) classCode = at(3144);
        if (classCode > 0.0f) {
            const std::int64_t i = wholePart(classCode);
            if (i >= 1 && i <= 24) classCode = classRatings[i - 1];
        }
        return;
    }

    if (kind < 2.0f) {
        const float q = given(3114) ? at(3114) : 0.0f;
        MASTARR(f, col::GivenFlangeKind) = q;
        const std::int64_t c = codeOf(q);
        if (designCode == 2 && c >= 8 && c <= 10) {
            MASTARR(f, ZTYP) = 16;
        } else if (designCode == 2 && c == 11) {
            MASTARR(f, ZTYP) = 15;
        } else if (c >= 1 && c <= 18) {
            MASTARR(f, ZTYP) = designedFlangeTypes[c - 1];
        }
    }

    if (given(3124)) MASTARR(f, col::GasketFacingSketch) = at(3124);
    if (MASTARR(f, col::GasketFacingSketch) == 9.0f && designCode == 1) {
        s = f + 14;
        const float material = MASTARR(s, ZMAT);
        if (!(material >= 1327.0f && material <= 1329.0f)) B_MSGPST(470, WarningKind, 0, 0, 0, 0.0f, 0.0f);
    }

    if (given(3164)) selectors.face = at(3164);
    if (selectors.face == 2.0f) {
        MASTARR(f, col::FaceMark) = 1.0f;
        if (!(cells::FlangeMark() > 0.0f)) cells::FlangeMark() = 4.0f;
    }

    if (given(3174)) MASTARR(f, ZOD) = at(3174);
    if (MASTARR(f, ZOD) > 0.0f) MASTARR(f, col::GivenFlangeOutsideDiameter) = MASTARR(f, ZOD);
    if (given(3184)) {
        MASTARR(f, ZDIMA) = MASTARR(f, 20) = at(3184);
    } else {
        MASTARR(f, ZDIMA) = 0.0f;
    }
    if (given(3194)) MASTARR(f + 7, ZDIMF) = MASTARR(f, ZTKS) = at(3194);
    if (MASTARR(f, ZTKS) > 0.0f) MASTARR(f + 14, 28) = MASTARR(f, ZTKS);
    if (given(3204))
        MASTARR(m, ZDIMA) =
            MASTARR(m, ZDIMA) > 0.0f ? std::max(MASTARR(m, ZDIMA), at(3204)) : at(3204);
    if (given(3214)) MASTARR(f, ZDIME) = at(3214);
    if (given(3394)) MASTARR(f, 23) = at(3394);
    if (given(3224)) {
        MASTARR(f, ZDIMC) = at(3224);
        if (designCode == 3) MasterCell(2593 + f) = at(3224);
    }
    if (given(3234)) {
        MASTARR(f, ZDIMG) = at(3234);
        if (designCode == 3) MasterCell(2793 + f) = at(3234);
    }

    // Bolt group: the job's values fill what is still open.
    if (given(3244) && !(MASTARR(m, ZNO) > 0.0f)) MASTARR(m, ZNO) = at(3244);
    if (given(3254) && !(MASTARR(m, ZOD) > 0.0f)) MASTARR(m, ZOD) = at(3254);
    if (given(3254) && !(MASTARR(m, ZDIMD) > 0.0f)) MASTARR(m, ZDIMD) = at(3254);

    if (given(3264)) MASTARR(s, ZOD) = at(3264);
    if (given(3274)) MASTARR(s, ZDIMA) = at(3274);
    if (given(3284)) MASTARR(s, ZTKS) = at(3284);
    if (given(3414)) MASTARR(s, ZDIME) = at(3414);
    if (given(3424)) MASTARR(s, ZDIMF) = at(3424);

    if (MASTARR(f, ZTYP) == 31.0f || MASTARR(f, ZTYP) == 32.0f) {
        if (given(3294)) MASTARR(f + 90, ZOD) = at(3294);
        if (given(3304)) MASTARR(f + 90, ZTKS) = at(3304);
    }

    // Kinds 3 to 5 need two small dimensions; 1/8 and 1/64 of the length unit stand in.
    const bool smallDimensions =
        MASTARR(f, col::GasketFacingSketch) >= 3.0f && MASTARR(f, col::GasketFacingSketch) <= 5.0f;
    if (given(3314)) MASTARR(f, ZDIMH) = at(3314);
    if (smallDimensions && !(MASTARR(f, ZDIMH) > 0.0f)) MASTARR(f, ZDIMH) = 0.125f * lengthUnit;
    if (given(3324)) MASTARR(f + 9, ZDIMG) = at(3324);
    if (smallDimensions && !(MASTARR(f + 9, ZDIMG) > 0.0f))
        MASTARR(f + 9, ZDIMG) = lengthUnit / 64.0f;
    if (given(3334)) MASTARR(f + 9, ZDIMH) = at(3334);
    if (given(3344)) MASTARR(f, col::GrooveDepth) = at(3344);
    if (given(3354)) MASTARR(f, ZDIMD) = at(3354);
    if (given(3374)) MASTARR(f, ZDIMF) = at(3374);
}

}  // namespace pyrle
