// The bolting set-up of a main body flange, the bolting pressure, and the
// material and rib steps on their own.
// The fixture: flange 17 on the front head cylinder 2 (OD 24.75, ID 24, wall
// 0.375, CA 0.125, S 20000 psi, P 150 psi), US units, increment 1/16 in, second
// unit constant 1/8 in, a ring on a lap (kind 3), m 2.75, y 3700, bolts 25000
// psi, flange 17500 psi, and a bolt table of three sizes. Kind 3 has no hub, so
// no value below needs the hub factors. Expected values are worked by hand in
// the comments.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "calc/flanges/flanges.h"
#include "calc/shells/section_store.h"
#include "data/bolts.h"
#include "data/input.h"
#include "data/master.h"
#include "data/neighbour_records.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/shell_records.h"
#include "data/words.h"
#include "services/result_store.h"
#include "support/posted_messages.h"

namespace pyrle {
namespace {

using test::Posted;

constexpr float Pi = std::numbers::pi_v<float>;

struct BoltRow {
    float size, root, edge, radial, spacing;
};
// Size, root area, edge distance, radial distance, minimum spacing (inches).
const std::vector<BoltRow> Bolts{{0.625f, 0.202f, 0.75f, 0.875f, 1.5f},
                                 {0.75f, 0.302f, 0.8125f, 1.125f, 1.75f},
                                 {0.875f, 0.419f, 0.9375f, 1.25f, 2.0625f}};

float r1(int word) { return COMPRSLT.A(word, 1); }
float r2(int word) { return COMPRSLT.A(word, 2); }
FlgRec& rec(int flange = 17) { return CMPGEO.flgrec(flange - 16); }

void expectClose(float actual, double expected, const std::string& what) {
    EXPECT_NEAR(actual, expected, 2e-5 * std::fabs(expected) + 1e-5) << what;
}

// Exactly one Warning of flange 17 with its two values.
void expectOneWarning(const std::vector<Posted>& got, std::int64_t number, double value1, double value2) {
    ASSERT_EQ(got.size(), 1U);
    EXPECT_EQ(got[0].number, number);
    EXPECT_EQ(got[0].kind, "Warning");
    EXPECT_EQ(got[0].component, 17);
    expectClose(got[0].value1, value1, "value 1");
    expectClose(got[0].value2, value2, "value 2");
}

class FlangeBolting : public test::SectionTest {
protected:
    void SetUp() override {
        SectionTest::SetUp();
        start();
    }

    void start(float units = 1.0f) {
        fresh(units);
        RUNSET(run::LengthFactor) = 1.0f;
        RUNSET(run::ThicknessIncrement) = 0.0625f;
        RUNSET(run::EighthInchOr3mm) = 0.125f;
        CURCOD() = 1.0f;
        TEMCLS() = 2.0f;
        table(Bolts);
        for (int c : {1, 2, 3}) {
            MASTARR(c, col::Material) = 1.0f;
            GeoBlock& g = CMPGEO.cylinder(c);
            g.outsideDiameter = 24.75f;
            g.insideDiameter = 24.0f;
            g.thickness = 0.375f;
            g.corrosion = 0.125f;
            g.stress = 20000.0f;
            g.pressure = 150.0f;
        }
        INPARR(in::FrontFlangeClass) = INPARR(in::RearFlangeClass) = 3.0f;
        for (int f = 17; f <= 23; ++f) {
            FlgRec& r = rec(f);
            r.FlgAllowDes = r.FlgAllowAmb = 17500.0f;
            r.BoltAllowDes = r.BoltAllowAmb = 25000.0f;
            r.GsktFactorM = 2.75f;
            r.GsktSeatY = 3700.0f;
            r.FlgDesTemp = 300.0f;
        }
        CMPCND(7) = 1.0f;
        CMPCND(174) = 0.375f;
        CMPCND(175) = 24.75f;
        CURCMP() = 17.0f;
    }

    static void table(const std::vector<BoltRow>& rows) {
        BLTTAB = {};
        BLTTAB.count = static_cast<std::int64_t>(rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const auto k = static_cast<std::int64_t>(i + 1);
            BLTTAB.size(k) = rows[i].size;
            BLTTAB.root(k) = rows[i].root;
            BLTTAB.edge(k) = rows[i].edge;
            BLTTAB.radial(k) = rows[i].radial;
            BLTTAB.spacing(k) = rows[i].spacing;
        }
    }

    // Set A as the store holds it for the component.
    static void readBack(std::int64_t component) {
        COMPRSLT.A = {};
        std::int64_t status = 0;
        DSKIO(1, 0, 0, component, status);
        ASSERT_EQ(status, 0);
    }

    bool progressSays(const std::string& text) {
        for (const std::string& line : host_.rec().progress) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }
};

// The lap ring (kind 3) of the fixture, worked through:
// B = 24.75 + 2(0.125) = 25; lap ring ID 24.75 + 0.5 + 0.25 = 25.5, OD 26.5, mean
// 26. Bolt 5/8: C = 26.5 + 2(0.875) = 28.25, A = 28.25 + 1.5 = 29.75. Bc = 24.25 >
// 24, so N = 1/2, b0 = b = 1/4, gasket OD = 28.25 - 0.375 - 0.125 - 0.625 =
// 27.125, G = 27.125 - 0.5 = 26.625.
// H = pi/4 26.625^2 150 = 83514.21; Hp = 2 pi 0.25 26.625 2.75 150 = 17251.76;
// Wm2 = pi 0.25 26.625 3700 = 77371.54; Wm1 = 100765.97; Am = Wm1/25000 =
// 4.030639. Bolts 4, 8 ... 20: Ab = 20(0.202) = 4.04, spacing pi 28.25/20 =
// 4.4375 (above 1.5). HD = pi/4 25^2 150 = 73631.08, HT = 9883.13, W = 25000
// (4.030639 + 4.04)/2 = 100882.99. Arm (28.25 - 26)/2 = 1.125: Mg = 113493.36,
// Mo = 113361.72. Bearing area pi/2 min(26.375^2 - 26^2, 26^2 - 25.625^2) =
// pi/2 19.359375 = 30.40964; Wm1 and W per area 3313.62 and 3317.47 (limit
// 26250). K = 29.75/25 = 1.19, Y = 11.254225. The ring is checked against its
// own material, Sf = 17500 (the cylinder's 20000 enters no flange check), and
// Sfo = Sfa leaves Mg as it is. Start 3(0.25) = 0.75, steps of 1/16: at
// t = 1.75, CF = sqrt(4.4375/(1.25 + 10.5/3.25)) < 1 gives 1,
// M = 113493.36/25 = 4539.734, ST = 11.254225 M/1.75^2 = 16682.84 (below
// 17500); at 1.6875, CF = sqrt(4.4375/4.365385) = 1.0082261, ST = 18089.08
// fails.
TEST_F(FlangeBolting, LapRingFlangeIsWorkedThroughAndStored) {
    B_FLBOLT();

    const struct {
        int record, word;
        double value;
        const char* name;
    } words[] = {
        {1, 1, 0.25, "b0"},          {1, 2, 0.25, "b"},          {1, 3, 26.625, "G"},
        {1, 4, 150.0, "P"},          {1, 5, 2.75, "m"},          {1, 6, 83514.209, "H"},
        {1, 7, 17251.762, "Hp"},     {1, 8, 3700.0, "y"},        {1, 9, 77371.537, "Wm2"},
        {1, 10, 100765.971, "Wm1"},  {1, 13, 4.0306388, "Am"},   {1, 14, 4.04, "Ab"},
        {1, 15, 0.5, "N"},           {1, 16, 300.0, "T"},        {1, 17, 73631.078, "HD"},
        {1, 18, 9883.1314, "HT"},    {1, 20, 3.0, "kind"},       {1, 23, 100882.985, "W"},
        {1, 24, 113493.36, "Mg"},    {1, 25, 113361.72, "Mo"},   {1, 26, 4.4375, "spacing"},
        {1, 27, 20.0, "n"},          {1, 28, 0.625, "d"},        {1, 29, 29.75, "A"},
        {1, 30, 25.0, "B"},          {1, 31, 0.0, "g0"},         {1, 33, 28.25, "C"},
        {1, 34, 1.75, "t"},          {1, 35, 27.125, "gasket OD"}, {1, 37, 1.0, "CF"},
        {1, 40, 1.19, "K"},          {1, 44, 11.254225, "Y"},    {1, 53, 16682.838, "ST"},
        {1, 54, 17500.0, "Sf"},      {1, 55, 17500.0, "Sfa"},      {1, 56, 1.0, "fs"},         {1, 90, 26.0, "lap mean"},
        {1, 91, 1.125, "lap arm"},   {1, 95, 26250.0, "1.5 Sfo"}, {1, 96, 3313.6199, "Wm1/area"},
        {1, 97, 3317.4678, "W/area"}, {1, 98, 26.5, "lap OD"},   {1, 99, 25.5, "lap ID"},
        {1, 100, 0.125, "c2"},       {2, 1, 30.409635, "area"},  {2, 8, 0.125, "CA"},
        {2, 9, 0.0, "taper"},        {2, 15, 1.5, "Bmin"},       {2, 16, 0.202, "root area"},
    };
    const auto check = [&](const char* when) {
        for (const auto& w : words) {
            expectClose(w.record == 1 ? r1(w.word) : r2(w.word), w.value, std::string(when) + " " + w.name);
        }
    };
    check("buffer");
    readBack(17);
    check("stored");
    EXPECT_TRUE(postedNumbers().empty());

    // The empty fields of the record take the results; the pair block the first
    // member's bolting and the loads.
    const FlgRec& r = rec();
    EXPECT_FLOAT_EQ(r.FlgOD, 29.75f);
    EXPECT_FLOAT_EQ(r.FlgBore, 25.0f);
    EXPECT_FLOAT_EQ(r.FlgThk, 1.75f);
    EXPECT_FLOAT_EQ(r.BoltCircle, 28.25f);
    EXPECT_EQ(r.BoltCount, 20);
    EXPECT_FLOAT_EQ(r.BoltSize, 0.0f);
    EXPECT_FLOAT_EQ(r.GsktOD, 27.125f);
    EXPECT_FLOAT_EQ(r.GsktWidth, 0.5f);
    const FlangePair& pair = CMPGEO.flangePair;
    EXPECT_FLOAT_EQ(pair.first.boltCircle, 28.25f);
    EXPECT_FLOAT_EQ(pair.first.boltSize, 0.625f);
    EXPECT_FLOAT_EQ(pair.first.boltCount, 20.0f);
    EXPECT_FLOAT_EQ(pair.first.gasketOD, 27.125f);
    EXPECT_FLOAT_EQ(pair.first.flangeOD, 29.75f);
    expectClose(pair.hg, 17251.762, "pair HG");
    expectClose(pair.wm1, 100765.971, "pair Wm1");
    expectClose(pair.am, 4.0306388, "pair Am");
}

// With A/B = 1.5 (bore 25, outside diameter 37.5): T = 1.7107, U = 5.4516,
// Y = 4.9610, Z = 2.6. Z enters the tangential stress of a hubbed flange,
// ST = Y M/t^2 - Z SR, and is read back through it from the stored words.
TEST_F(FlangeBolting, RingFactorsAtKOneAndAHalf) {
    for (const float kind : {3.0f, 9.0f}) {
        SCOPED_TRACE(kind);
        start();
        MASTARR(comp::FirstBodyFlange, col::GivenFlangeKind) = kind;
        rec().FlgBore = 25.0f;
        rec().FlgOD = 37.5f;
        B_FLBOLT();
        EXPECT_FLOAT_EQ(r1(40), 1.5f);
        EXPECT_NEAR(r1(42), 1.7107f, 1e-4f);
        EXPECT_NEAR(r1(43), 5.4516f, 1e-4f);
        EXPECT_NEAR(r1(44), 4.9610f, 1e-4f);
        if (kind == 9.0f) {
            const float t = r1(34);
            const float m = std::max(r1(45), r1(46));
            ASSERT_GT(r1(52), 0.0f);
            EXPECT_NEAR((r1(44) * m / (t * t) - r1(53)) / r1(52), 2.6f, 1e-3f);
        }
    }
}

// Gasket widths: a shell of Bc 23.75 gets N = 3/8 (b0 = b = 3/16, G = gasket OD
// - 3/8); a given width of 1 gives b0 = 1/2 above 1/4, b = 0.5 sqrt(0.5) =
// 0.353553 and G = gasket OD - 0.707107.
TEST_F(FlangeBolting, GasketWidthAndReactionDiameter) {
    const struct {
        float insideDiameter, givenWidth, n, b0, b, gap;
    } cases[] = {
        {24.0f, 0.0f, 0.5f, 0.25f, 0.25f, 0.5f},
        {23.5f, 0.0f, 0.375f, 0.1875f, 0.1875f, 0.375f},
        {24.0f, 1.0f, 1.0f, 0.5f, 0.353553f, 0.707107f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.insideDiameter + c.givenWidth);
        start();
        CMPGEO.cylinder(2).insideDiameter = c.insideDiameter;
        rec().GsktWidth = c.givenWidth;
        B_FLBOLT();
        EXPECT_FLOAT_EQ(r1(15), c.n);
        EXPECT_FLOAT_EQ(r1(1), c.b0);
        EXPECT_NEAR(r1(2), c.b, 1e-6f);
        EXPECT_NEAR(r1(35) - r1(3), c.gap, 1e-5f);
    }
}

// The first bolt index: 1 under TEMA class 2, 2 under class 1, 3 under class 3;
// a minimum bolt size of 7/8 starts at 7/8 and one of 1/2 at the first size;
// a given bolt size (the record's, or the pair's before it) sets the index
// whatever the class.
TEST_F(FlangeBolting, FirstBoltSize) {
    const struct {
        float temcls, minimum, recordSize, pairSize, d;
    } cases[] = {
        {2.0f, 0.0f, 0.0f, 0.0f, 0.625f},  {1.0f, 0.0f, 0.0f, 0.0f, 0.75f},  {3.0f, 0.0f, 0.0f, 0.0f, 0.875f},
        {2.0f, 0.875f, 0.0f, 0.0f, 0.875f}, {3.0f, 0.5f, 0.0f, 0.0f, 0.625f}, {3.0f, 0.0f, 0.75f, 0.0f, 0.75f},
        {1.0f, 0.0f, 0.875f, 0.625f, 0.625f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.temcls * 1000 + c.minimum * 100 + c.recordSize * 10 + c.pairSize);
        start();
        TEMCLS() = c.temcls;
        INPARR(in::BodyFlangeBoltSize) = c.minimum;
        rec().BoltSize = c.recordSize;
        CMPGEO.flangePair.given.boltSize = c.pairSize;
        B_FLBOLT();
        EXPECT_FLOAT_EQ(r1(28), c.d);
        EXPECT_FLOAT_EQ(rec().BoltSize, c.recordSize > 0.0f ? c.recordSize : c.pairSize);
    }
}

// Bolts grow by 4 from 4. With a minimum spacing of 4.5 for the 5/8 bolt the
// 20th bolt (spacing 4.4375) is too close, so the 3/4 bolt is taken with the
// count from 4 again: C = 26.5 + 2.25 = 28.75, gasket OD 27.5, G = 27, Wm1 =
// pi/4 27^2 150 + 2 pi 0.25 27 2.75 150 = 103377.9, Am = 4.135121, 16 bolts
// (Ab 4.832, spacing 5.645). When that bolt needs 6.0 too, the table is
// exhausted: the 3/4 bolt stays with the 12 bolts that keep the spacing, Ab =
// 3.624 below Am, Warning 212 - and the results are stored, not the record the
// store held before.
TEST_F(FlangeBolting, BoltCountGrowsAndTheNextSizeFollows) {
    table({{0.625f, 0.202f, 0.75f, 0.875f, 4.5f}, {0.75f, 0.302f, 0.8125f, 1.125f, 1.75f}});
    B_FLBOLT();
    EXPECT_FLOAT_EQ(r1(28), 0.75f);
    EXPECT_FLOAT_EQ(r1(33), 28.75f);
    EXPECT_FLOAT_EQ(r1(27), 16.0f);
    expectClose(r1(14), 4.832, "Ab");
    expectClose(r1(13), 4.135121, "Am");
    EXPECT_TRUE(postedNumbers().empty());
}

TEST_F(FlangeBolting, ExhaustedBoltTableWarnsAndStoresWhatItHas) {
    // A record of an earlier call in the store.
    COMPRSLT.A = {};
    COMPRSLT.A(27, 1) = 999.0f;
    std::int64_t status = 0;
    DSKIO(2, 3, 5, 17, status);

    table({{0.625f, 0.202f, 0.75f, 0.875f, 4.5f}, {0.75f, 0.302f, 0.8125f, 1.125f, 6.0f}});
    B_FLBOLT();
    expectOneWarning(posted(), 212, 3.624, 4.135121);
    readBack(17);
    EXPECT_FLOAT_EQ(r1(28), 0.75f);
    EXPECT_FLOAT_EQ(r1(27), 12.0f);
    expectClose(r1(14), 3.624, "Ab");
    EXPECT_GT(r1(34), 0.0f);
    EXPECT_EQ(rec().BoltCount, 12);
}

// A given bolt size beyond the table leaves no bolt at all: no bolt area, no
// radial or edge distance. C = 26.5, gasket OD 26.5 - 0.5 = 26, G = 25.5, Wm1 =
// pi/4 25.5^2 150 + 2 pi 0.25 25.5 2.75 150 = 93128.59, Am = 3.725143: Warning
// 212 (0, Am), and the record is stored with the given size kept.
TEST_F(FlangeBolting, NoBoltOfTheTableFitsTheGivenSize) {
    rec().BoltSize = 2.0f;
    B_FLBOLT();
    expectOneWarning(posted(), 212, 0.0, 3.725143);
    readBack(17);
    EXPECT_FLOAT_EQ(r1(28), 0.0f);
    EXPECT_FLOAT_EQ(r1(14), 0.0f);
    EXPECT_FLOAT_EQ(r1(33), 26.5f);
    EXPECT_FLOAT_EQ(r1(3), 25.5f);
    EXPECT_FLOAT_EQ(rec().BoltSize, 2.0f);
}

// A given number of bolts: 60 bolts of 5/8 on C 28.25 are 1.479 apart, closer
// than 1.5 (Warning 211); 8 bolts give Ab = 1.616 below Am 4.030639 (Warning
// 212).
TEST_F(FlangeBolting, GivenNumberOfBolts) {
    rec().BoltCount = 60;
    B_FLBOLT();
    expectOneWarning(posted(), 211, 1.4791665, 1.5);
    EXPECT_FLOAT_EQ(r1(27), 60.0f);

    start();
    CMPGEO.flangePair.given.boltCount = 8.0f;
    B_FLBOLT();
    expectOneWarning(posted(), 212, 1.616, 4.0306388);
}

// Thread series 7 takes the bolt's diameter from its own list (8.59 mm =
// 0.338189 in) and the root area from it (0.0898274); otherwise the diameter
// comes from the root area, 2 sqrt(0.202/pi) = 0.507143.
TEST_F(FlangeBolting, RootAreaOfTheThreadSeries) {
    B_FLBOLT();
    EXPECT_NEAR(r2(17), 0.507143f, 1e-6f);
    EXPECT_FLOAT_EQ(r2(16), 0.202f);

    start();
    MASTARR(comp::FrontBolting, col::BoltSeries) = 7.0f;
    B_FLBOLT();
    EXPECT_NEAR(r2(17), 0.338189f, 1e-6f);
    EXPECT_NEAR(r2(16), 0.0898274f, 1e-6f);
}

// Rib factors by flange, passes and arrangement (the rib step takes the two
// factors of arrangement -1 in the other order), and the rib half width:
// 0.3/2 given ... else 3/8 / 2 above an inside diameter of 23.5, 1/4 / 2 below.
TEST_F(FlangeBolting, RibFactorAndHalfWidth) {
    const struct {
        float component, passes, arrangement, item202, word163, item1767, insideDiameter, given, factor, half;
    } cases[] = {
        {18, 2, -1, 0, 0, 0, 24, 0, 0.0f, 0.0f},      // two passes: no rib at the rear
        {17, 2, -1, 0, 0, 0, 24, 0, 1.0f, 0.1875f},   // (np + 2)/4
        {17, 4, -2, 0, 0, 0, 24, 0, 2.0f, 0.1875f},   // front np/2
        {18, 4, -2, 0, 0, 0, 20, 0, 2.0f, 0.125f},    // rear np/4 + 1
        {17, 4, -1, 0, 0, 0, 24, 0, 1.5f, 0.1875f},   // (np - 2)/4 + 1 in the rib step's order
        {18, 4, -1, 0, 0, 0, 24, 0.3f, 1.0f, 0.3f},   // (np - 2)/2
        {25, 6, -3, 0, 0, 0, 24, 0, 3.0f, 0.1875f},   // the larger of 3 and 2
        {20, 6, -3, 0, 0, 0, 24, 0, 2.0f, 0.1875f},
        {20, 6, -3, 7, 0, 0, 24, 0, 3.0f, 0.1875f},   // U-tube rear head: the front factor
        {19, 6, 0, 0, 0, 0, 24, 0, 2.0f, 0.1875f},    // no arrangement: (np + 2)/4
        {17, 3, -2, 0, 0, 0, 24, 0, 0.8f, 0.1875f},
        {21, 3, -2, 0, 0, 0, 24, 0, 0.0f, 0.0f},
        {22, 4, -2, 0, 0, 0, 24, 0, 0.0f, 0.0f},
        {85, 4, -2, 0, 0, 0, 24, 0, 0.0f, 0.0f},
        {17, 1, -2, 0, 0, 0, 24, 0, 0.0f, 0.0f},
        {17, 4, -2, 0, 1, 0, 24, 0, 0.0f, 0.0f},
        {17, 4, -2, 0, 0, 2, 24, 0, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.component) + " passes " + std::to_string(c.passes));
        start();
        CURCMP() = c.component;
        CMPCND(7) = c.passes;
        CMPCND(118) = c.arrangement;
        INPARR(in::RearHeadType) = c.item202;
        RUNSET(run::NoRibOption) = c.word163;
        INPARR(in::NoRibBolting) = c.item1767;
        CMPCND(175) = c.insideDiameter + 0.75f;
        CMPCND(119) = c.given;
        float factor = -1.0f, half = -1.0f;
        FlangeRibStep(factor, half);
        EXPECT_FLOAT_EQ(factor, c.factor);
        EXPECT_FLOAT_EQ(half, c.half);
    }
}

// Four passes, arrangement -1, on flange 17: the set-up takes the front factor
// (4 - 2)/2 = 1. Rib length 1 (27.125 - 2 0.5) = 26.125, half width 3/16 (inside
// diameter 24), x = 4.8984375: Wm2 = (pi 0.25 26.625 + x) 3700 = 95495.755,
// Hp = (2 pi 0.25 26.625 + 2x) 2.75 150 = 21292.972. A given rib length of 30
// replaces the length.
TEST_F(FlangeBolting, RibLoadsEnterTheGasketLoads) {
    CMPCND(7) = 4.0f;
    CMPCND(118) = -1.0f;
    B_FLBOLT();
    EXPECT_FLOAT_EQ(r2(10), 26.125f);
    EXPECT_FLOAT_EQ(r2(11), 0.1875f);
    expectClose(r1(9), 95495.755, "Wm2");
    expectClose(r1(7), 21292.972, "Hp");

    start();
    CMPCND(7) = 4.0f;
    CMPCND(118) = 30.0f;
    B_FLBOLT();
    EXPECT_FLOAT_EQ(r2(10), 30.0f);
    expectClose(r1(9), (Pi * 0.25 * 26.625 + 0.1875 * 30.0) * 3700.0, "Wm2 of the given length");
}

// fs = 1 up to a bore of 1000 mm, 1.3333 from 2000 mm, (B/2000 + 1) 2/3 between:
// 1500 mm gives 1.16667, 50 in (1270 mm) 1.09.
TEST_F(FlangeBolting, LargeDiameterFactor) {
    const struct {
        float units, bore, fs;
    } cases[] = {
        {1, 39.0f, 1.0f},   {1, 50.0f, 1.09f},     {1, 1500.0f / 25.4f, 1.1666667f},
        {2, 1500.0f, 1.1666667f}, {2, 2000.0f, 1.3333f}, {2, 2600.0f, 1.3333f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bore);
        start(c.units);
        rec().FlgBore = c.bore;
        rec().FlgOD = 1.25f * c.bore;
        B_FLBOLT();
        EXPECT_NEAR(r1(56), c.fs, 2e-5f);
    }
}

// The averages take fs as the stresses do. An integral flange with its hub
// (kind 6: h 60 mm, slope 0.3, g1 = 12 + 18 = 30 mm, A 1900 mm) on a 1629.1 mm
// bore at 2.5 N/mm2, SI units: fs = (1629.1/2000 + 1) 2/3 = 1.20970. From the record's own factors at a thickness t, with CF =
// max(1, sqrt(spacing/(2d + 6t/(m + 0.5)))) and M = max(Mg Sfo/Sfa, Mo) CF/B:
//   L = (F t + h0)/(T h0) + V t^3/(U h0 g0^2), SH = f M/(g1^2 L),
//   SR = (1.333 F t + h0) M/(h0 t^2 L), ST = Y M/t^2 - Z SR;
// words 61 and 62 are fs (SR + SH)/2 and fs (SH + ST)/2, the thickness found
// holds all five checks with fs and 1 mm less does not, and there the
// average (SH + ST)/2 alone fails: without fs on it the flange would be
// thinner.
TEST_F(FlangeBolting, LargeDiameterFactorTakesBothAverages) {
    start(2.0f);
    RUNSET(run::LengthFactor) = 25.4f;
    RUNSET(run::ThicknessIncrement) = 1.0f;
    RUNSET(run::EighthInchOr3mm) = 3.0f;
    for (int c : {1, 2, 3}) {
        GeoBlock& g = CMPGEO.cylinder(c);
        g.outsideDiameter = 1653.1f;
        g.insideDiameter = 1629.1f;
        g.thickness = 12.0f;
        g.corrosion = 0.0f;
        g.stress = 138.0f;
        g.pressure = 2.5f;
    }
    CMPCND(174) = 12.0f;
    CMPCND(175) = 1653.1f;
    INPARR(in::FrontFlangeClass) = 4.0f;
    FlgRec& r = rec();
    r.FlgAllowDes = r.FlgAllowAmb = 126.0f;
    r.BoltAllowDes = r.BoltAllowAmb = 172.0f;
    r.GsktSeatY = 25.5f;
    r.HubLength = 60.0f;
    r.HubSlope = 0.3f;
    r.FlgOD = 1900.0f;
    B_FLBOLT();
    ASSERT_FLOAT_EQ(r1(20), 6.0f);
    const double fs = (1629.1 / 2000.0 + 1.0) * 2.0 / 3.0;
    EXPECT_NEAR(r1(56), fs, 1e-5);
    EXPECT_NEAR(fs, 1.2097, 1e-4);

    const double B = r1(30), F = r1(47), V = r1(48), f = r1(49), T = r1(42), U = r1(43), Y = r1(44), K = r1(40),
                 h0 = r1(41), g0 = r1(31), g1 = r1(32), m = r1(5), d = r1(28), spacing = r1(26), sf = r1(54);
    ASSERT_DOUBLE_EQ(B, 1629.1f);
    ASSERT_GT(F, 0.0);
    const double Z = (K * K + 1.0) / (K * K - 1.0);
    const double moment = std::max(r1(24) * sf / r1(55), static_cast<double>(r1(25)));
    struct Stresses {
        double sh, sr, st;
    };
    const auto at = [&](double t) {
        const double cf = std::max(1.0, std::sqrt(spacing / (2.0 * d + 6.0 * t / (m + 0.5))));
        const double M = moment * cf / B;
        const double L = (F * t + h0) / (T * h0) + V * t * t * t / (U * h0 * g0 * g0);
        const double sr = (1.333 * F * t + h0) * M / (h0 * t * t * L);
        return Stresses{f * M / (g1 * g1 * L), sr, Y * M / (t * t) - Z * sr};
    };
    const auto single = [&](const Stresses& s) { return fs * s.sh <= 1.5 * sf && fs * s.sr <= sf && fs * s.st <= sf; };
    const auto averages = [&](const Stresses& s) {
        return fs * (s.sh + s.st) / 2.0 <= sf && fs * (s.sh + s.sr) / 2.0 <= sf;
    };
    const double t = r1(34);
    const Stresses now = at(t);
    expectClose(r1(51), now.sh, "SH");
    expectClose(r1(62), fs * (now.sh + now.st) / 2.0, "fs (SH + ST)/2");
    expectClose(r1(61), fs * (now.sh + now.sr) / 2.0, "fs (SR + SH)/2");
    EXPECT_TRUE(single(now) && averages(now));
    const Stresses thinner = at(t - 1.0);
    EXPECT_TRUE(single(thinner));
    EXPECT_FALSE(averages(thinner));
    EXPECT_LE((thinner.sh + thinner.st) / 2.0, sf);
    const std::vector<std::int64_t> said = postedNumbers();
    EXPECT_EQ(std::find(said.begin(), said.end(), 885), said.end());
}

// A given thickness of 1.25 less a groove of 3/16 (1.0625) fails (the flange
// needs 1.625): Warning 885, the thickness kept and stored. 2 less the groove
// (1.8125) holds and posts nothing. 1/8 less the deeper groove leaves no
// thickness (0, not -1/16): no stress can be formed, so it fails with 885 and
// the stress words stay 0.
TEST_F(FlangeBolting, GivenThicknessIsKeptAndWarnedWhenItFails) {
    const struct {
        float given;
        float t;
        std::vector<std::int64_t> messages;
    } cases[] = {{1.25f, 1.0625f, {885}}, {2.0f, 1.8125f, {}}, {0.125f, 0.0f, {885}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        start();
        rec().FlgThkGiven = c.given;
        rec().GrooveDepth = 0.1875f;
        B_FLBOLT();
        EXPECT_EQ(postedNumbers(), c.messages);
        EXPECT_FLOAT_EQ(rec().FlgThk, c.t);
        EXPECT_FLOAT_EQ(rec().FlgThkGiven, c.given);
        readBack(17);
        EXPECT_FLOAT_EQ(r1(34), c.t);
        EXPECT_TRUE(std::isfinite(r1(53)));
    }
}

// The flange kind: a given kind 12 to 14 is 6 with Note 747; otherwise the
// side's item (592 for flanges 17 to 20, 580 for 21 to 23): 3 gives 3, 4 gives
// 6, anything else 8. A kind without rules (7) is taken as 8 and said.
TEST_F(FlangeBolting, FlangeKind) {
    const struct {
        float flange, given, item592, item580, kind;
        std::int64_t kindGiven;
        std::vector<std::int64_t> messages;
    } cases[] = {
        {17, 12, 3, 0, 6, 12, {747}}, {17, 13, 3, 0, 6, 13, {747}}, {17, 14, 3, 0, 6, 14, {747}},
        {17, 9, 3, 0, 9, 9, {}},      {17, 0, 1, 0, 8, 0, {}},      {17, 0, 2, 0, 8, 0, {}},
        {17, 0, 3, 0, 3, 0, {}},      {17, 0, 4, 0, 6, 0, {}},      {17, 0, 0, 0, 8, 0, {}},
        {21, 0, 4, 3, 3, 0, {}},      {21, 0, 3, 1, 8, 0, {}},      {17, 7, 3, 0, 8, 7, {}},
        // The job's loose ring (4) and ring flange (5): plain rings of their own.
        {17, 4, 3, 0, 4, 4, {}},      {17, 5, 3, 0, 5, 5, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.flange) + " given " + std::to_string(c.given));
        start();
        host_.rec().messages.clear();
        CURCMP() = c.flange;
        MASTARR(static_cast<std::int64_t>(c.flange), col::GivenFlangeKind) = c.given;
        INPARR(in::FrontFlangeClass) = c.item592;
        INPARR(in::RearFlangeClass) = c.item580;
        B_FLBOLT();
        EXPECT_FLOAT_EQ(r1(20), c.kind);
        EXPECT_EQ(rec(static_cast<int>(c.flange)).FlgKindGiven, c.kindGiven);
        std::vector<std::int64_t> notes;
        for (const Posted& p : posted()) {
            if (p.number == 747) notes.push_back(p.number);
        }
        EXPECT_EQ(notes, c.messages);
        EXPECT_EQ(host_.rec().messages.size(), c.given == 7 ? 1U : 0U);
    }
}

// The seating moment is taken to the design allowable by Sfo/Sfa, so one set
// of stresses serves both conditions: with the flange's Sfa 20000 beside Sfo
// 17500, Mg Sfo/Sfa = 113493.36 x 0.875 = 99306.69 falls below Mo = 113361.72,
// which governs: at t = 1.75 (CF = 1) M = 4534.469, ST = 11.254225 M/1.75^2 =
// 16663.49; at 1.6875 ST = 18068.10 fails. Words 54 and 55 keep Sfo and Sfa.
TEST_F(FlangeBolting, SeatingMomentTakesTheRatioOfTheFlangeAllowables) {
    rec().FlgAllowAmb = 20000.0f;
    B_FLBOLT();
    expectClose(r1(34), 1.75, "t");
    expectClose(r1(53), 16663.488, "ST");
    expectClose(r1(54), 17500.0, "Sfo");
    expectClose(r1(55), 20000.0, "Sfa");
    EXPECT_TRUE(postedNumbers().empty());
}

// A check that reads an allowable stress of 0 is not met and not stepped: a
// flange allowable of 0 at the design temperature (its ambient one given)
// leaves the start thickness 0.75 with Warning 885, and the shell's stress of
// 0 enters no flange check (1.75 as in the lap ring above); a bolt
// stress of 0 leaves 4 bolts (Ab 0.808) with Warning 212. Each is said to the
// host, and the record is stored.
TEST_F(FlangeBolting, ZeroAllowableStressFailsTheCheckWithoutStepping) {
    rec().FlgAllowDes = 0.0f;
    B_FLBOLT();
    EXPECT_EQ(postedNumbers(), (std::vector<std::int64_t>{885}));
    EXPECT_FLOAT_EQ(rec().FlgThk, 0.75f);
    EXPECT_EQ(host_.rec().messages.size(), 1U);

    start();
    host_.rec().messages.clear();
    CMPGEO.cylinder(2).stress = 0.0f;
    B_FLBOLT();
    EXPECT_TRUE(postedNumbers().empty());
    EXPECT_FLOAT_EQ(rec().FlgThk, 1.75f);
    EXPECT_TRUE(host_.rec().messages.empty());

    start();
    host_.rec().messages.clear();
    rec().BoltAllowAmb = 0.0f;
    B_FLBOLT();
    expectOneWarning(posted(), 212, 0.808, 0.0);
    EXPECT_FLOAT_EQ(r1(27), 4.0f);
    EXPECT_EQ(host_.rec().messages.size(), 1U);
    readBack(17);
    EXPECT_FLOAT_EQ(r1(27), 4.0f);
}

// A flange or bolting with neither a material nor an allowable stress is not
// sized on zeros: it is said to the host and nothing is stored.
TEST_F(FlangeBolting, AFlangeOrBoltingWithoutMaterialIsRefused) {
    struct Case {
        const char* what;
        void (*strip)(FlgRec&);
    };
    const Case cases[] = {
        {"no flange material", [](FlgRec& r) { r.FlgAllowDes = r.FlgAllowAmb = 0.0f; }},
        {"no bolt material", [](FlgRec& r) { r.BoltAllowDes = r.BoltAllowAmb = 0.0f; }},
    };
    for (const Case& c : cases) {
        start();
        host_.rec().messages.clear();
        c.strip(rec());
        B_FLBOLT();
        EXPECT_TRUE(posted().empty()) << c.what;
        EXPECT_EQ(DSKIDX.count(17), 0) << c.what;
        ASSERT_EQ(host_.rec().messages.size(), 1U) << c.what;
        EXPECT_NE(host_.rec().messages[0].find(std::string("flange 17: ") + c.what + ", not sized"), std::string::npos)
            << host_.rec().messages[0];
    }
}

// A flange that no thickness holds stops at its outside diameter: the last
// thickness is kept, Warning 885, and a progress line names the stop.
TEST_F(FlangeBolting, ThicknessSearchEndsAtTheOutsideDiameter) {
    CMPGEO.cylinder(2).pressure = 1.0e6f;
    B_FLBOLT();
    EXPECT_LE(r1(34), r1(29));
    EXPECT_GT(r1(34) + 0.0625f, r1(29));
    const std::vector<std::int64_t> numbers = postedNumbers();
    EXPECT_NE(std::find(numbers.begin(), numbers.end(), 885), numbers.end());
    EXPECT_TRUE(progressSays("B_FLBOLT - stopped"));
}

// The record's given fields are kept and used (outside diameter 31, bolt
// circle 29, gasket width 5/8); the empty ones are filled. In reset mode the
// next call finds them anew (C 28.25, A 29.75, N 1/2).
TEST_F(FlangeBolting, RecordKeepsGivenFieldsAndResetFindsThemAgain) {
    rec().FlgOD = 31.0f;
    rec().BoltCircle = 29.0f;
    rec().GsktWidth = 0.625f;
    B_FLBOLT();
    EXPECT_FLOAT_EQ(r1(29), 31.0f);
    EXPECT_FLOAT_EQ(r1(33), 29.0f);
    EXPECT_FLOAT_EQ(r1(15), 0.625f);
    EXPECT_FLOAT_EQ(rec().FlgOD, 31.0f);
    EXPECT_FLOAT_EQ(rec().BoltCircle, 29.0f);
    EXPECT_FLOAT_EQ(rec().GsktWidth, 0.625f);
    // 29 - 0.375 - 0.125 - 0.625
    EXPECT_FLOAT_EQ(rec().GsktOD, 27.875f);
    EXPECT_FLOAT_EQ(rec().FlgBore, 25.0f);
    EXPECT_GT(rec().BoltCount, 0);

    CMPGEO.flangePair.reset = 1.0f;
    B_FLBOLT();
    EXPECT_FLOAT_EQ(rec().FlgOD, 29.75f);
    EXPECT_FLOAT_EQ(rec().BoltCircle, 28.25f);
    EXPECT_FLOAT_EQ(rec().GsktWidth, 0.5f);
    EXPECT_FLOAT_EQ(rec().GsktOD, 27.125f);
    EXPECT_EQ(rec().BoltCount, 20);
}

// The pair block: the overrides win over the record; flange 21 writes the
// second member; the pair's loads are filled only where 0 while Am is this
// call's, and record 2 words 12 to 14 carry this call's HG, Wm2, Wm1.
TEST_F(FlangeBolting, PairBlock) {
    FlangePair& pair = CMPGEO.flangePair;
    CURCMP() = 21.0f;
    pair.wm1 = 5.0f;
    pair.given.boltCircle = 30.0f;
    pair.given.hg = 1000.0f;
    B_FLBOLT();
    EXPECT_FLOAT_EQ(r1(33), 30.0f);
    EXPECT_FLOAT_EQ(pair.second.boltCircle, 30.0f);
    EXPECT_FLOAT_EQ(pair.first.boltCircle, 0.0f);
    EXPECT_FLOAT_EQ(pair.wm1, 5.0f);
    EXPECT_FLOAT_EQ(pair.hg, 1000.0f);
    EXPECT_FLOAT_EQ(pair.wm2, r1(9));
    EXPECT_FLOAT_EQ(pair.am, r1(13));
    EXPECT_FLOAT_EQ(r2(12), 1000.0f);
    EXPECT_FLOAT_EQ(r2(13), r1(9));
    EXPECT_FLOAT_EQ(r2(14), r1(10));
    // A flange of no pair leaves the block's loads alone.
    start();
    CURCMP() = 19.0f;
    B_FLBOLT();
    EXPECT_FLOAT_EQ(pair.hg, 0.0f);
    EXPECT_FLOAT_EQ(pair.first.boltCircle, 0.0f);
    EXPECT_FLOAT_EQ(r2(12), 0.0f);
}

// Pressure a bolting holds: Ab S / (pi/4 ((D - c)^2 - d^2)), c the second unit
// constant. 10 in2 at 25000 psi over 20 to 24 - 1/8 in: 1872.239 psi; 6000 mm2
// at 170 MPa over 500 to 600 - 3 mm: 12.20484 MPa. An empty annulus holds 0.
TEST(BoltingPressure, OverTheAnnulus) {
    const struct {
        float c2, d, D, area, allowable, c, p;
    } cases[] = {
        {0.125f, 20.0f, 24.0f, 10.0f, 25000.0f, 0.125f, 1872.239f},
        {3.0f, 500.0f, 600.0f, 6000.0f, 170.0f, 3.0f, 12.204835f},
        {0.125f, 24.0f, 24.0f, 10.0f, 25000.0f, 0.125f, 0.0f},
    };
    const float savedC2 = RUNSET(run::EighthInchOr3mm);
    for (const auto& k : cases) {
        RUNSET(run::EighthInchOr3mm) = k.c2;
        float c = -1.0f, p = -1.0f;
        B_BLTPRS(k.d, k.D, k.area, k.allowable, 999.0f, 3.141593f, c, p);
        EXPECT_FLOAT_EQ(c, k.c);
        EXPECT_NEAR(p, k.p, 2e-5f * k.p);
    }
    RUNSET(run::EighthInchOr3mm) = savedC2;
}

// The material step on its own, SI units, over the installed databank: gasket
// 1302 (fibre sheet 1/8 in: m 2.00, y 1600 psi = 11.0316 MPa, 3.175 mm); bolts
// SA-193 B7 (1159) at the larger of 100 and 450 C: 118 MPa, at 21.1 C: 172 MPa;
// flange SA-516 70 (1109) at 100 C and at 21.1 C: 138 MPa. Fields already set
// are kept.
TEST_F(FlangeBolting, MaterialStepFillsEmptyFields) {
    start(2.0f);
    RUNSET(run::LengthFactor) = 25.4f;
    useInstalledDatabank();
    FlgRec& r = rec(18);
    r = {};
    r.FlgMatNo = 1109;
    r.GsktSeatY = 9.0f;
    float thickness = 0.0f;
    FlangeMaterialStep(1302.0f, 2, 100.0f, 21.1f, 1159.0f, thickness, 450.0f);
    EXPECT_NEAR(r.GsktFactorM, 2.0f, 1e-5f);
    EXPECT_FLOAT_EQ(r.GsktSeatY, 9.0f);
    EXPECT_NEAR(thickness, 3.175f, 1e-4f);
    EXPECT_NEAR(r.BoltAllowDes, 118.0f, 1e-3f);
    EXPECT_NEAR(r.BoltAllowAmb, 172.0f, 1e-3f);
    EXPECT_NEAR(r.FlgAllowDes, 138.0f, 1e-3f);
    EXPECT_NEAR(r.FlgAllowAmb, 138.0f, 1e-3f);

    r.GsktSeatY = 0.0f;
    FlangeMaterialStep(1302.0f, 2, 100.0f, 21.1f, 1159.0f, thickness, 450.0f);
    EXPECT_NEAR(r.GsktSeatY, 11.0316f, 1e-3f);
}

}  // namespace
}  // namespace pyrle
