// The packed joint's standard dimensions: the table rows on both sides of
// their bands, the bolt count by spacing, the 300 psi column change, metric
// rounding, the rows written and the stored record of component 27. Expected
// values are worked by hand from the two standard tables.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "calc/nozzles/nozzles.h"
#include "calc/shells/section_store.h"
#include "data/master.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/words.h"
#include "services/result_store.h"

namespace pyrle {
namespace {

class PackedJoint : public test::SectionTest {
protected:
    void SetUp() override {
        SectionTest::SetUp();
        usUnits();
    }
    void usUnits() {
        RUNSET(run::LengthFactor) = 1.0f;
        RUNSET(run::UnitSystem) = 1.0f;
        RUNSET(run::ThicknessIncrement) = 0.125f;
        CURCOD() = 1.0f;
        CURCMP() = 69.0f;
    }
    static void run(float diameterClass, float psi, float d) { B_NZSTDD(diameterClass, psi, d); }
    static float w(std::int64_t word) { return COMPRSLT.B(word, 1); }
};

// Class 20, D = 20 in, 250 psi: table 1 row 4 and table 2 row 3.
// Db = 20 + 2 x 1.0 = 22; U = 3.1416 x 22 = 69.1152; U/16 = 4.3197 > 4,
// U/20 = 3.45576: n = 20, above c7 = 10; e = c4 = 1.625 (150 < p <= 300).
TEST_F(PackedJoint, WorkedJointInInches) {
    MASTARR(comp::RearCoverFlange, ZDIMA) = 24.0f;
    MASTARR(comp::RearHeadCylinder, ZTKS) = 0.5f;
    MASTARR(comp::RearHeadCylinder, col::ChannelBandThickness) = 7.0f;
    MASTARR(comp::TubeNozzleStandardRow, ZTYP) = 1.0f;
    run(20.0f, 250.0f, 20.0f);
    EXPECT_TRUE(postedNumbers().empty());

    const std::vector<test::Cell> cells{
        {27, ZTYP, 27.0f},     {27, ZOD, 23.5f},       {27, ZTKS, 0.5f},      {27, ZNO, 20.0f},
        {27, ZDIMA, 0.625f},   {27, ZDIMB, 1.625f},    {27, ZDIMC, 22.0f},    {27, ZDIMD, 20.75f},
        {27, 19, 0.75f},       {27, 20, 20.125f},      {27, 21, 2.125f},      {27, 16, 19.0f},
        {27, 17, 7.0f},        {28, ZMAT, 1326.0f},    {28, ZOD, 20.75f},     {28, ZTKS, 0.375f},
        {28, ZNO, 8.0f},       {29, ZTYP, 1.0f},       {29, ZOD, 23.5f},      {29, ZTKS, 1.0f},
        {29, ZDIMA, 1.75f},    {29, ZDIMB, 0.75f},     {29, ZDIMD, 20.6875f}, {30, ZTKS, 0.5f},
        {30, ZOD, 24.5f},      {30, ZDIMA, 23.375f},   {36, ZOD, 20.75f},     {36, ZTKS, 0.375f},
        {36, ZDIMA, 0.375f},   {105, ZMAT, 1159.0f},   {105, ZOD, 0.625f},    {105, ZNO, 20.0f},
        {105, ZDIMA, 22.0f},   {105, ZDIMB, 3.75f},    {20, ZDIMD, 24.625f},  {20, ZDIMB, 0.1875f},
    };
    for (const test::Cell& c : cells)
        EXPECT_FLOAT_EQ(MASTARR(c.row, c.column), c.value) << "row " << c.row << " column " << c.column;

    // The working record as stored for component 27.
    std::int64_t status = 9;
    DSKIO(1, 1, 1, 27, status);
    EXPECT_EQ(status, 0);
    EXPECT_FLOAT_EQ(COMPRSLT.A(7, 1), 10.0f);
    EXPECT_FLOAT_EQ(COMPRSLT.A(9, 1), 4.0f);
    EXPECT_FLOAT_EQ(COMPRSLT.A(20, 1), 20.0f);
    EXPECT_NEAR(COMPRSLT.A(21, 1), 3.45576f, 1e-4f);
    EXPECT_FLOAT_EQ(COMPRSLT.A(22, 1), 0.0f);
}

TEST_F(PackedJoint, GivenFieldsOfFlange20AndTheRearCylinderStay) {
    MASTARR(comp::RearCoverFlange, ZDIMD) = 30.0f;
    MASTARR(comp::RearCoverFlange, ZDIMB) = 0.25f;
    MASTARR(comp::RearHeadCylinder, ZTKS) = 0.5f;
    MASTARR(comp::RearHeadCylinder, ZDIMH) = 18.5f;
    run(20.0f, 250.0f, 20.0f);
    EXPECT_FLOAT_EQ(MASTARR(comp::RearCoverFlange, ZDIMD), 30.0f);
    EXPECT_FLOAT_EQ(MASTARR(comp::RearCoverFlange, ZDIMB), 0.25f);
    EXPECT_FLOAT_EQ(MASTARR(comp::FirstNozzleStandardRow, col::RearChannelInsideDiameter), 18.5f);
    EXPECT_FLOAT_EQ(MASTARR(comp::FirstNozzleStandardRow, col::RearChannelThickness), 0.0f);
}

// Table 1 by class, read back through the least bolt count c7 (word 7) of the
// record; 668 only above 60.
TEST_F(PackedJoint, ClassBandsOfTheFirstTable) {
    struct Case {
        float cls;
        float c7;
    };
    const std::vector<Case> cases{{0.0f, 4},    {8.49f, 4},   {8.5f, 6},    {13.49f, 6},  {13.5f, 8},
                                  {17.49f, 8},  {17.5f, 10},  {21.49f, 10}, {21.5f, 12},  {23.49f, 12},
                                  {23.5f, 16},  {29.49f, 16}, {29.5f, 20},  {33.49f, 20}, {33.5f, 24},
                                  {43.49f, 24}, {43.5f, 28},  {51.49f, 28}, {51.5f, 32},  {60.0f, 32}};
    for (const Case& c : cases) {
        run(c.cls, 100.0f, 10.0f);
        EXPECT_FLOAT_EQ(w(nzpack::LeastBoltsTo300), c.c7) << "class " << c.cls;
    }
    EXPECT_TRUE(postedNumbers().empty());

    run(60.01f, 100.0f, 10.0f);
    EXPECT_FLOAT_EQ(w(nzpack::LeastBoltsTo300), 32.0f);
    EXPECT_FLOAT_EQ(w(nzpack::GlandBase), 6.5f);  // table 2 row 9 as well
    const std::vector<test::Posted> expected{{668, "Warning", 69, 0.0f, 0.0f}};
    EXPECT_EQ(posted(), expected);
}

// Table 2 by class and pressure, upper bounds included; read back through d1,
// d3 and d4 (words 9, 11, 12), which tell the nine rows apart.
TEST_F(PackedJoint, ClassAndPressureBandsOfTheSecondTable) {
    struct Case {
        float cls, psi;
        float d1, d3, d4;
    };
    const std::vector<Case> cases{
        {20.0f, 50.0f, 2.5f, 4, 1.0f},        {20.0f, 50.01f, 3.25f, 6, 1.0f},
        {20.0f, 200.0f, 3.25f, 6, 1.0f},      {20.0f, 200.01f, 4.0f, 8, 1.0f},
        {20.0f, 600.0f, 4.0f, 8, 1.0f},       {20.0f, 600.01f, 6.5f, 8, 1.3125f},
        {20.01f, 50.0f, 3.25f, 4, 1.125f},    {40.0f, 200.0f, 4.25f, 6, 1.125f},
        {40.0f, 600.0f, 5.25f, 8, 1.125f},    {40.01f, 50.0f, 4.0f, 4, 1.3125f},
        {60.0f, 200.0f, 5.25f, 6, 1.3125f},   {60.0f, 600.0f, 6.5f, 8, 1.3125f},
        {60.01f, 10.0f, 6.5f, 8, 1.3125f},
    };
    for (const Case& c : cases) {
        run(c.cls, c.psi, 10.0f);
        const std::string name = "class " + std::to_string(c.cls) + " at " + std::to_string(c.psi);
        EXPECT_FLOAT_EQ(w(nzpack::GlandBase), c.d1) << name;
        EXPECT_FLOAT_EQ(w(nzpack::PackingRings), c.d3) << name;
        EXPECT_FLOAT_EQ(w(nzpack::BoltCircleDistance), c.d4) << name;
    }
}

// Class 45, D = 10 in (table 1 row 9: c3 2.125, c4 2.75, c5 1.25, c6 1.25,
// c7 28, c8 0.625; table 2 rows 8 and 9: d2 4, d4 1.3125, d6 1.0). Db = 12.625,
// U = 39.6627: U/8 = 4.958 > 4, U/12 = 3.305, so n = 12 by spacing; up to
// 300 psi c7 = 28 raises it. Above 300 (row 9: d1 6.5, d8 1.25, d9 3.0,
// d10 0.75): e = d1 - d6 = 5.5 and the second column set.
TEST_F(PackedJoint, ThreeHundredPsiStillTakesTheLowPressureColumns) {
    struct Case {
        float psi;
        float bolts, boltSize, e, height, ring, ringWidth, ringStep;
    };
    const std::vector<Case> cases{
        {150.0f, 28, 0.625f, 2.125f, 3.125f, 1.25f, 2.5f, 1.25f},
        {300.0f, 28, 0.625f, 2.75f, 3.75f, 1.25f, 2.5f, 1.25f},
        {301.0f, 12, 0.75f, 5.5f, 6.5f, 1.25f, 3.0f, 1.75f},
    };
    for (const Case& c : cases) {
        run(45.0f, c.psi, 10.0f);
        const std::string name = std::to_string(c.psi) + " psi";
        EXPECT_FLOAT_EQ(MASTARR(comp::FirstNozzleStandardRow, ZNO), c.bolts) << name;
        EXPECT_FLOAT_EQ(MASTARR(comp::RearShellBolting, ZNO), c.bolts) << name;
        EXPECT_FLOAT_EQ(MASTARR(comp::FirstNozzleStandardRow, ZDIMA), c.boltSize) << name;
        EXPECT_FLOAT_EQ(MASTARR(comp::RearShellBolting, ZOD), c.boltSize) << name;
        EXPECT_FLOAT_EQ(MASTARR(comp::FirstNozzleStandardRow, ZDIMB), c.e) << name;
        EXPECT_FLOAT_EQ(MASTARR(comp::FirstNozzleStandardRow, 21), c.height) << name;
        EXPECT_FLOAT_EQ(MASTARR(comp::TubeNozzleStandardRow, ZTKS), c.ring) << name;
        EXPECT_FLOAT_EQ(MASTARR(comp::TubeNozzleStandardRow, ZDIMA), c.ringWidth) << name;
        EXPECT_FLOAT_EQ(MASTARR(comp::TubeNozzleStandardRow, ZDIMB), c.ringStep) << name;
        EXPECT_NEAR(w(nzpack::BoltSpacing), 3.30523f, 1e-4f) << name;  // the spacing of the 12 bolts
        EXPECT_FLOAT_EQ(MASTARR(comp::RearShellBolting, ZDIMB), 4.5f) << name;  // 2 + 1.25 + 1.25
    }
}

// Class 5, D = 5 in, 10 psi (rows 1 and 1, d2 = 6): Db = 7, U/4 = 5.4978
// is within 6, so four bolts, and c7 = 4 changes nothing.
TEST_F(PackedJoint, SmallCircleKeepsFourBolts) {
    run(5.0f, 10.0f, 5.0f);
    EXPECT_FLOAT_EQ(MASTARR(comp::FirstNozzleStandardRow, ZNO), 4.0f);
    EXPECT_NEAR(w(nzpack::BoltSpacing), 5.49782f, 1e-4f);
}

// SI units, D = 508 mm, class 20, 250 psi. Lengths x 25.4 and rounded up to
// whole millimetres, except the bolt sizes and the spacing limit:
// c1 9.525 -> 10, c2 11.1125 -> 12, c8 15.875 stays, d2 101.6 stays,
// d4 25.4 -> 26, d5 44.45 -> 45, d6 12.7 -> 13, d7 19.05 -> 20, d11 9.525 -> 10,
// c4 41.275 -> 42. Db = 560, U = 1759.296: U/16 = 109.96 > 101.6, U/20 = 87.96.
TEST_F(PackedJoint, MetricRoundingSparesBoltSizesAndSpacing) {
    RUNSET(run::LengthFactor) = 25.4f;
    RUNSET(run::UnitSystem) = 2.0f;
    run(20.0f, 250.0f, 508.0f);
    EXPECT_FLOAT_EQ(w(nzpack::ClassValue1), 10.0f);
    EXPECT_FLOAT_EQ(w(nzpack::ClassValue2), 12.0f);
    EXPECT_FLOAT_EQ(w(nzpack::BoltDiameterTo300), 15.875f);
    EXPECT_FLOAT_EQ(w(nzpack::LargestBoltSpacing), 101.6f);
    EXPECT_FLOAT_EQ(w(nzpack::BoltCircleDistance), 26.0f);
    EXPECT_FLOAT_EQ(w(nzpack::BoltDiameterAbove300), 15.875f);
    EXPECT_FLOAT_EQ(MASTARR(comp::FirstNozzleStandardRow, ZNO), 20.0f);
    EXPECT_NEAR(w(nzpack::BoltSpacing), 87.9648f, 1e-3f);
    EXPECT_FLOAT_EQ(MASTARR(comp::FirstNozzleStandardRow, ZDIMC), 560.0f);
    EXPECT_FLOAT_EQ(MASTARR(comp::FirstNozzleStandardRow, ZDIMA), 15.875f);
    EXPECT_FLOAT_EQ(MASTARR(comp::FirstNozzleStandardRow, ZDIMB), 42.0f);
    EXPECT_FLOAT_EQ(MASTARR(comp::FirstNozzleStandardRow, ZTKS), 13.0f);
    EXPECT_FLOAT_EQ(MASTARR(comp::FirstNozzleStandardRow, ZOD), 598.0f);
    EXPECT_FLOAT_EQ(MASTARR(comp::ShellNozzleStandardRow, ZOD), 528.0f);
    EXPECT_FLOAT_EQ(MASTARR(comp::FirstNozzleStandardRow, 20), 510.0f);
    EXPECT_FLOAT_EQ(MASTARR(comp::FirstNozzleStandardRow, 21), 55.0f);
    EXPECT_FLOAT_EQ(MASTARR(comp::RearShellBolting, ZDIMB), 96.8f);
    EXPECT_FLOAT_EQ(MASTARR(comp::RearCoverFlange, ZDIMB), 5.0f);
    EXPECT_FLOAT_EQ(MASTARR(30, ZTKS), 12.7f);
}

TEST_F(PackedJoint, BoltMaterialByDesignCode) {
    for (const auto& [code, material] : std::vector<std::pair<float, float>>{{1, 1159}, {2, 2600}, {3, 3703}, {4, 1159}}) {
        CURCOD() = code;
        run(20.0f, 250.0f, 20.0f);
        EXPECT_FLOAT_EQ(MASTARR(comp::RearShellBolting, ZMAT), material) << "code " << code;
    }
}

// A second joint in the run: the packed joint stays selected, and the gland's
// bore is this call's packing (class 30: d11 = 0.5, 30 + 1 = 31), not the last.
TEST_F(PackedJoint, SecondCallKeepsTheSelectionAndTakesItsOwnPacking) {
    MASTARR(comp::TubeNozzleStandardRow, ZTYP) = 1.0f;
    run(20.0f, 250.0f, 20.0f);
    run(30.0f, 250.0f, 30.0f);
    EXPECT_FLOAT_EQ(MASTARR(comp::TubeNozzleStandardRow, ZTYP), 1.0f);
    EXPECT_FLOAT_EQ(MASTARR(comp::ShellNozzleStandardRow, ZOD), 31.0f);
    EXPECT_FLOAT_EQ(MASTARR(comp::FirstNozzleStandardRow, ZDIMD), 31.0f);

    fresh();
    usUnits();
    run(20.0f, 250.0f, 20.0f);
    EXPECT_FLOAT_EQ(MASTARR(comp::TubeNozzleStandardRow, ZTYP), 29.0f);  // no selection to keep
}

}  // namespace
}  // namespace pyrle
