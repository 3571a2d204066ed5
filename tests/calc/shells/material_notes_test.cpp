// The notes of a material's stress line: the time-dependent temperature of the "T"
// notes, 2Sy, the tubesheets' flag, the weld-factor flag of the "G" notes and G5.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "calc/shared/pressure_parts.h"
#include "calc/shells/own_materials.h"
#include "data/master.h"
#include "data/neighbour_records.h"
#include "data/property_records.h"
#include "data/run.h"
#include "data/words.h"

namespace pyrle {
namespace {

struct Notes {
    float tl = -1.0f;
    float twoSy = -1.0f;
    float flag = -1.0f;
    std::string code = "???";
};

// Stress-table family, note text, and the strengths (MPa) of a made-up material.
struct Made {
    float number;
    float family;
    std::string notes;
    float yield = 260.0f;
    float tensile = 400.0f;
};

const std::vector<Made> kMade = {
    {1601, 1, "T4"},                 // Sy/Su = 260/400 = 0.65
    {1602, 1, "T4", 300.0f},         // 300/400 = 0.75
    {1603, 1, "T4", 260.0f, 0.0f},   // no tensile strength
    {1611, 1, "T1"},  {1612, 1, "T9"},   {1613, 1, "T10"}, {1614, 1, "T11"},   {1615, 2, "T1"},
    {1616, 2, "T18"}, {1617, 2, "T19"},  {1618, 2, "T20"}, {1619, 3, "T1"},    {1620, 3, "T12"},
    {1621, 3, "T13"}, {1622, 4, "T1"},   {1623, 1, "TX"},  {1624, 1, "T"},     {1625, 1, "G24 T2"},
    {1631, 2, "G14 G9"}, {1632, 2, "G14"}, {1633, 2, ""},  {1634, 2, "G9"},    {1635, 2, "G5"},
    {1636, 1, "G24"},    {1637, 1, "G5"},  {1638, 1, "G24 G5"}, {1639, 1, "G14"}, {1640, 3, "G5"},
    {1641, 3, "G1"},     {1642, 4, "G7"},  {1643, 4, "T3"},
    {1650, 1, "G24 G5 T4"},
};

class MaterialNotes : public test::OwnMaterials {
protected:
    void SetUp() override {
        OwnMaterials::SetUp();
        std::vector<test::MaterialRecord> records;
        for (const Made& m : kMade) {
            test::MaterialRecord r = test::materialRecord(m.number, 51, 1);
            r(20) = m.yield;
            r(21) = m.tensile;
            r(29) = m.family;
            test::setNotes(r, m.notes);
            records.push_back(r);
        }
        writeMaterials(records);
    }
    // The next case, with a host that gives the notes (a code year).
    void next(float units = 1.0f) {
        begin(units);
        cells::CodeYear() = 2025.0f;
    }
    static Notes notes(float material, float sy, float temperature) {
        Notes n;
        Text<3> code;
        code.set(n.code);
        B_MDMTCM(material, code, 3, n.tl, sy, temperature, n.twoSy, n.flag);
        n.code = std::string(code.view());
        return n;
    }
};

// No note is read for no material and for the CODAP and private ranges: every
// output, record and the text of the property answer stay as they were.
TEST_F(MaterialNotes, SkippedMaterialsTouchNothing) {
    for (const float m : {0.0f, 0.5f, -1.0f, 2000.0f, 2500.0f, 2999.0f, 9000.0f, 9999.0f, 12000.0f, 12999.0f}) {
        SCOPED_TRACE(m);
        next();
        CURCMP() = 11.0f;
        CMPGEO.minYield = 1.0f;
        CMPGEO.minTensile = 2.0f;
        CMPGEO.yieldTensileRatio = 3.0f;
        CODDFT.g5 = 1;
        PROPRES.name.set("G14 G9 T4");
        const Notes n = notes(m, 30000.0f, 950.0f);
        EXPECT_EQ(n.tl, -1.0f);
        EXPECT_EQ(n.twoSy, -1.0f);
        EXPECT_EQ(n.flag, -1.0f);
        EXPECT_EQ(n.code, "???");
        EXPECT_EQ(CMPGEO.minYield, 1.0f);
        EXPECT_EQ(CMPGEO.minTensile, 2.0f);
        EXPECT_EQ(CMPGEO.yieldTensileRatio, 3.0f);
        EXPECT_EQ(CODDFT.g5, 1);
        EXPECT_EQ(PROPRES.name.str(), "G14 G9 T4");
        EXPECT_EQ(MASTARR(comp::FrontTubesheetRecord, col::TubesheetMaterialNote), 0.0f);
        EXPECT_TRUE(posted().empty());
    }
}

// The note temperature by family and number, in F (C in SI and metric jobs): a
// number past the family's table, an entry of 0, a non-digit and a missing
// number give none, in every unit system.
TEST_F(MaterialNotes, NoteTemperatureTables) {
    struct Row {
        float material;
        float tl;
        std::string code;
        float units = 1.0f;
    };
    const Row rows[] = {
        {1611, 700, "T1 "},  {1612, 1150, "T9 "}, {1613, 0, "T10"}, {1614, 0, "T11"},
        {1615, 250, "T1 "},  {1616, 1250, "T18"}, {1617, 0, "T19"}, {1618, 0, "T20"},
        {1619, 300, "T1 "},  {1620, 1200, "T12"}, {1621, 0, "T13"}, {1622, 0, "T1 "},
        {1623, 0, "TX "},    {1624, 0, "T  "},    {1625, 750, "T2 "}, {1633, 0, "   "},
        {1611, 371.1111f, "T1 ", 2},  // (700 - 32)/1.8
        {1620, 648.8889f, "T12", 3},  // (1200 - 32)/1.8
        {1613, 0, "T10", 2},          {1622, 0, "T1 ", 3},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.material << " units " << r.units);
        next(r.units);
        const Notes n = notes(r.material, 0.0f, 100.0f);
        EXPECT_NEAR(n.tl, r.tl, 0.001f);
        EXPECT_EQ(n.code, r.code);
        EXPECT_EQ(n.twoSy, 0.0f);
    }
}

// SA-387 22 Class 2 of the installed databank: family 1, note T4, Sy/Su = 310/515
// = 0.60. T4 is 900 F, (900 - 32)/1.8 = 482.22 C in SI and metric jobs; below it
// 2Sy serves.
TEST_F(MaterialNotes, InstalledMaterialWithNoteT4) {
    struct Row {
        float units, temperature, sy, tl, twoSy;
    };
    const Row rows[] = {
        {1, 800, 30000, 900, 60000},
        {2, 400, 200, 482.2222f, 400},
        {3, 400, 20, 482.2222f, 40},
        {2, 500, 200, 482.2222f, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "units " << r.units << " T " << r.temperature);
        fresh(r.units);
        useInstalledDatabank();
        DesignCodeSpec() = CURCOD() = 1.0f;
        cells::CodeYear() = 2025.0f;
        const Notes n = notes(1466.0f, r.sy, r.temperature);
        EXPECT_NEAR(n.tl, r.tl, 0.001f);
        EXPECT_EQ(n.code, "T4 ");
        EXPECT_EQ(n.twoSy, r.twoSy);
        EXPECT_EQ(n.flag, 0.0f);
        EXPECT_TRUE(PROPRES.name.view() == std::string(80, ' '));
    }
}

// 2Sy needs the material's own Sy/Su of at most 0.7, a yield strength and a
// temperature below the note's (T4: 900 F).
TEST_F(MaterialNotes, TwiceTheYieldStrength) {
    struct Row {
        float material, sy, temperature, twoSy;
    };
    const Row rows[] = {
        {1601, 30000, 800, 60000},  // 0.65
        {1602, 30000, 800, 0},      // 0.75
        {1601, 0, 800, 0},          // no yield strength given
        {1601, 30000, 900, 0},      // at the note temperature
        {1603, 30000, 800, 0},      // no tensile strength: no ratio of its own
        {1613, 30000, 800, 0},      // T10 gives no temperature
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.material);
        next();
        EXPECT_EQ(notes(r.material, r.sy, r.temperature).twoSy, r.twoSy);
    }
}

// The strengths go to the geometry record; without a tensile strength the
// ratio of the material before stays.
TEST_F(MaterialNotes, StrengthsAndTheirRatio) {
    next(2.0f);
    notes(1601, 0.0f, 100.0f);
    EXPECT_EQ(CMPGEO.minYield, 260.0f);
    EXPECT_EQ(CMPGEO.minTensile, 400.0f);
    EXPECT_FLOAT_EQ(CMPGEO.yieldTensileRatio, 0.65f);
    notes(1603, 0.0f, 100.0f);
    EXPECT_EQ(CMPGEO.minYield, 260.0f);
    EXPECT_EQ(CMPGEO.minTensile, 0.0f);
    EXPECT_FLOAT_EQ(CMPGEO.yieldTensileRatio, 0.65f);
}

// A tubesheet (11, 12) above the note temperature without 2Sy is flagged in
// row CURCMP + 2; other components and lower temperatures are not.
TEST_F(MaterialNotes, TubesheetAboveTheNoteTemperature) {
    struct Row {
        float units, component, material, sy, temperature;
        int row;  // flagged row, 0 none
    };
    const Row rows[] = {
        {1, 11, 1602, 30000, 950, 13},
        {1, 12, 1602, 30000, 950, 14},
        {1, 11, 1601, 30000, 950, 13},  // 0.65, but above 900 F: no 2Sy
        {1, 11, 1602, 30000, 850, 0},
        {1, 11, 1601, 30000, 800, 0},   // 2Sy serves
        {1, 1, 1602, 30000, 950, 0},
        {2, 11, 1602, 200, 500, 13},    // 500 C above 482.2 C
        {2, 12, 1602, 200, 480, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "component " << r.component << " T " << r.temperature);
        next(r.units);
        CURCMP() = r.component;
        notes(r.material, r.sy, r.temperature);
        for (int row : {3, 13, 14}) EXPECT_EQ(MASTARR(row, 28), row == r.row ? 1.0f : 0.0f) << row;
    }
}

// The weld-factor flag and the G5 flag by family: family 1 needs G24, family 2
// G14, G9 gives 2, family 3 and other families take 1 from any "G".
TEST_F(MaterialNotes, GNotes) {
    struct Row {
        float material, flag;
        std::int64_t g5;
    };
    const Row rows[] = {
        {1631, 2, 0}, {1632, 1, 0}, {1633, 0, 0}, {1634, 2, 0}, {1635, 0, 1}, {1636, 1, 0}, {1637, 0, 1},
        {1638, 1, 1}, {1639, 0, 0}, {1640, 1, 1}, {1641, 1, 0}, {1642, 1, 0}, {1643, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.material);
        next();
        CODDFT.g5 = r.g5 == 1 ? 0 : 1;
        EXPECT_EQ(notes(r.material, 0.0f, 100.0f).flag, r.flag);
        EXPECT_EQ(CODDFT.g5, r.g5);
    }
}

// Outside the ASME code nothing of the notes counts; the strengths are still
// stored and the text is blank on return.
TEST_F(MaterialNotes, OtherDesignCodes) {
    for (const float code : {2.0f, 3.0f, 4.0f}) {
        SCOPED_TRACE(code);
        next(2.0f);
        DesignCodeSpec() = CURCOD() = code;
        CURCMP() = 11.0f;
        CODDFT.g5 = 1;
        const Notes n = notes(1650, 200.0f, 600.0f);
        EXPECT_EQ(n.tl, 0.0f);
        EXPECT_EQ(n.twoSy, 0.0f);
        EXPECT_EQ(n.flag, 0.0f);
        EXPECT_EQ(n.code, "   ");
        EXPECT_EQ(CODDFT.g5, 0);
        EXPECT_EQ(MASTARR(comp::FrontTubesheetRecord, col::TubesheetMaterialNote), 0.0f);
        EXPECT_EQ(CMPGEO.minYield, 260.0f);
        EXPECT_TRUE(PROPRES.name.view() == std::string(80, ' '));
    }
}

// Without a code year the library gives no notes and leaves the text of the
// property answer as it was: an earlier text is not read as this material's.
TEST_F(MaterialNotes, NoNotesWithoutCodeYear) {
    next();
    cells::CodeYear() = 0.0f;
    CURCMP() = 11.0f;
    CODDFT.g5 = 1;
    PROPRES.name.set("G14 G9 G5 T4");
    const Notes n = notes(1633, 30000.0f, 950.0f);
    EXPECT_EQ(n.tl, 0.0f);
    EXPECT_EQ(n.flag, 0.0f);
    EXPECT_EQ(n.code, "   ");
    EXPECT_EQ(CODDFT.g5, 0);
    EXPECT_EQ(MASTARR(comp::FrontTubesheetRecord, col::TubesheetMaterialNote), 0.0f);
}

}  // namespace
}  // namespace pyrle
