// Class flange ratings read from the installed rating file (and from files of
// the test's own). Expected values worked by hand from the rows of
// install/src/flanges/B_ANSIRT.csv: group 1.1 is record 1, group 2.1 record 19.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "data/words.h"
#include "output/page_emitter.h"
#include "calc/flanges/flanges.h"
#include "data/master.h"
#include "data/run.h"
#include "input/assignment.h"
#include "services/databank.h"
#include "support/damaged_data.h"
#include "support/posted_messages.h"

namespace pyrle {
namespace {

constexpr std::int64_t Group11 = 1;
constexpr std::int64_t Group21 = 19;
constexpr float Sa516 = 1109;  // group 1.1
constexpr float Sa106 = 1001;  // no group

class ClassRatings : public test::RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        begin(1.0f);
    }
    // A run in the unit system over the installed files, design code 1.
    void begin(float units) {
        fresh(units);
        useInstalledDatabank();
        ResetClassRatingCache();
        UNITSY() = units;
        CURCOD() = 1.0f;
        RUNSET(run::ClassFlangeOption) = 1.0f;
    }
};

// Rating mode: 250 F lies halfway between the 200 and 300 F columns.
TEST_F(ClassRatings, RatingByTemperature) {
    struct Case {
        const char* what;
        float t;
        std::int64_t group, classIndex;
        float rating;
    };
    const Case cases[] = {
        {"below 100 F rated at 100 F", 50, Group11, 1, 285},
        {"exactly 100 F", 100, Group11, 4, 1480},
        {"halfway 200-300 F, class 300: (680 + 655) / 2", 250, Group11, 2, 667.5f},
        {"a quarter 600-650 F, class 2500: 4730 - 145 / 4", 612.5f, Group11, 7, 4693.75f},
        {"on a column", 650, Group11, 2, 550},
        {"the last column", 1500, Group21, 2, 40},
        {"above 1500 F", 1501, Group21, 2, 0},
        {"class without a rating there", 1025, Group11, 1, 0},
        {"class 150 of 2.1 ends at 1000 F", 1000, Group21, 1, 20},
        {"no class", 100, Group11, 8, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        float p = -1.0f;
        std::int64_t k = c.classIndex;
        B_ANSRAT(c.t, p, c.group, k);
        EXPECT_FLOAT_EQ(p, c.rating);
        EXPECT_EQ(k, c.classIndex);
    }
}

// Class mode: the first class whose rating holds the pressure.
TEST_F(ClassRatings, LowestClassHoldingPressure) {
    struct Case {
        const char* what;
        float t, p;
        std::int64_t group, classIndex;
    };
    const Case cases[] = {
        {"class 150 holds", 100, 285, Group11, 1},
        {"class 300 exactly", 100, 740, Group11, 2},
        {"just above class 300", 100, 741, Group11, 3},
        {"interpolated 667.5 at 250 F holds", 250, 667.5f, Group11, 2},
        {"above it: class 400 (890 at 250 F)", 250, 668, Group11, 3},
        {"no class holds", 100, 6166, Group11, 0},
        {"class 150 unrated at 1100 F is skipped", 1100, 100, Group21, 2},
        {"above 1500 F", 1600, 10, Group21, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        float p = c.p;
        std::int64_t k = 0;
        B_ANSRAT(c.t, p, c.group, k);
        EXPECT_EQ(k, c.classIndex);
        EXPECT_FLOAT_EQ(p, c.p);
    }
}

// Through the material's group (SA-516 70, group 1.1) in US units.
TEST_F(ClassRatings, FlangeRatingAndClass) {
    struct Case {
        const char* what;
        float t, p, cls, word142;
        float pOut, clsOut;
    };
    const Case cases[] = {
        {"class 3 rated as 400", 100, 0, 3, 1, 985, 400},
        {"class 600 at 250 F: (1360 + 1310) / 2", 250, 0, 600, 1, 1335, 600},
        {"class 400 holds 900 psi", 100, 900, 0, 1, 900, 400},
        {"class 400 skipped with word 142 at 0", 100, 900, 0, 0, 900, 600},
        {"class 300 holds 700 psi", 100, 700, 0, 0, 700, 300},
        {"no class holds", 100, 7000, 0, 1, 7000, 0},
        {"no class 8: rating 0", 100, 500, 8, 1, 0, 8},
        {"class 700 is none of the seven", 100, 500, 700, 1, 0, 700},
        {"above 1500 F: rating 0", 1600, 500, 300, 1, 0, 300},
        {"above 1500 F: class 0", 1600, 500, 0, 1, 500, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RUNSET(run::ClassFlangeOption) = c.word142;
        float p = c.p, cls = c.cls;
        B_ANSFRT(c.t, p, Sa516, cls);
        EXPECT_FLOAT_EQ(p, c.pOut);
        EXPECT_FLOAT_EQ(cls, c.clsOut);
    }
    EXPECT_TRUE(postedNumbers().empty());
}

// Job units: 121.1111 C is 250 F; class 300 of group 1.1 rates 667.5 psi there.
TEST_F(ClassRatings, UnitSystems) {
    struct Case {
        const char* what;
        float units, code, rating;
    };
    const Case cases[] = {
        {"SI, MPa: 667.5 x 0.006895", 2, 1, 4.6024125f},
        {"metric, kgf/mm2: 667.5 x 0.00070307", 3, 1, 0.46929923f},
        {"SI under code 3 too: 667.5 x 0.006895", 2, 3, 4.6024125f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        begin(c.units);
        CURCOD() = c.code;
        float p = 0.0f, cls = 300.0f;
        B_ANSFRT(121.11111f, p, Sa516, cls);
        EXPECT_NEAR(p, c.rating, 2e-5f * c.rating);
        EXPECT_FLOAT_EQ(cls, 300.0f);
    }
    // 5 N/mm2 (50 bar) = 725.2 psi at 250 F: beyond class 300 (667.5), class 400 (890) holds.
    begin(2.0f);
    CURCOD() = 3.0f;
    float p = 5.0f, cls = 0.0f;
    B_ANSFRT(121.11111f, p, Sa516, cls);
    EXPECT_FLOAT_EQ(cls, 400.0f);
    EXPECT_FLOAT_EQ(p, 5.0f);
}

// A material without a group has no rating, except under codes 3 and 4 or with
// input item 20 at 4, which rate it as group 1.1. A group no source rates (1.9)
// answers no rating either.
TEST_F(ClassRatings, MaterialWithoutRatingGroup) {
    struct Case {
        const char* what;
        float material, code, item20, pOut, clsOut;
    };
    const Case cases[] = {
        {"no group", Sa106, 1, 0, 0, 0},
        {"no group under code 3", Sa106, 3, 0, 740, 300},
        {"no group under code 4", Sa106, 4, 0, 740, 300},
        {"no group with item 20 at 4", Sa106, 1, 4, 740, 300},
        {"group 1.9 (SA-182 F11)", 1212, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CURCOD() = c.code;
        item(in::MaterialStandard) = c.item20;
        float p = 0.0f, cls = 300.0f;
        B_ANSFRT(100.0f, p, c.material, cls);
        EXPECT_FLOAT_EQ(p, c.pOut);
        p = 700.0f;
        cls = 0.0f;
        B_ANSFRT(100.0f, p, c.material, cls);
        EXPECT_FLOAT_EQ(cls, c.clsOut);
        EXPECT_FLOAT_EQ(p, 700.0f);
    }
}

// Material 7866 of group 5, served by the host's material library.
void group5Library(float* selector, float*, float*, float*, std::int64_t* material, float*, float* values,
                   std::int64_t* status, char*, std::int32_t) {
    for (int i = 0; i < 30; ++i) values[i] = 0.0f;
    *status = *material == 7866 ? 0 : 2;
    if (*status == 0 && *selector == 1.0f) {
        values[0] = 7866.0f;
        values[27] = 5.0f;
    }
}

// A rating file of the test's own, whose group 5 rates every class 1000 psi at
// every temperature.
class OwnRatingFile : public test::RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        fresh(1.0f);
        useInstalledDatabank();
        PATHCM.installDir.set(install_.str());
        unloadDatabanks();
        std::filesystem::create_directories(pda());
        host_.rec().codeYear = 2019;
        host_.table().asmemat_prop = group5Library;
        host_.apply();
        ResetClassRatingCache();
        ResetPageEmitter();  // a file failure is said once per run
        UNITSY() = 1.0f;
        CURCOD() = 1.0f;
        RUNSET(run::ClassFlangeOption) = 1.0f;
    }
    std::filesystem::path pda() const { return install_.path() / "DAT" / "PDA"; }
    void writeRatings(std::int16_t value) {
        std::string file(49 * 672, '\0');  // the format's 49 groups
        for (int k = 0; k < 168; ++k) {
            file[4 * 672 + 2 * k] = static_cast<char>(value & 0xff);
            file[4 * 672 + 2 * k + 1] = static_cast<char>((value >> 8) & 0xff);
        }
        test::writeFile(pda() / "B_ANSIRT.PDA", file);
    }
    float rate(float cls = 300.0f) {
        float p = 0.0f;
        B_ANSFRT(500.0f, p, 7866.0f, cls);
        return p;
    }
    test::TempDir install_;
};

TEST_F(OwnRatingFile, Note905ForMaterial7866OfGroup5UnderCode1) {
    writeRatings(1000);
    EXPECT_FLOAT_EQ(rate(), 1000.0f);
    const std::vector<test::Posted> expected{{905, "Note", 0, 7866.0f, 0.0f}};
    EXPECT_EQ(posted(), expected);
    CURCOD() = 2.0f;
    EXPECT_FLOAT_EQ(rate(), 1000.0f);
    EXPECT_TRUE(posted().empty());
}

// A missing file is said once and rates nothing; a table read in an earlier run
// does not answer in the next.
TEST_F(OwnRatingFile, MissingFileSaidOnceAndNoEarlierTable) {
    writeRatings(1000);
    EXPECT_FLOAT_EQ(rate(), 1000.0f);
    std::filesystem::remove(pda() / "B_ANSIRT.PDA");
    ResetClassRatingCache();
    host_.rec().messages.clear();
    EXPECT_FLOAT_EQ(rate(), 0.0f);
    EXPECT_FLOAT_EQ(rate(150.0f), 0.0f);
    float p = 10.0f, cls = 0.0f;
    B_ANSFRT(500.0f, p, 7866.0f, cls);
    EXPECT_FLOAT_EQ(cls, 0.0f);
    ASSERT_EQ(host_.rec().messages.size(), 1u);
    EXPECT_NE(host_.rec().messages[0].find("B_ANSIRT.PDA"), std::string::npos);
}

// A file short of the format's groups is a damaged table: the run ends on it.
TEST_F(OwnRatingFile, AFileShortOfItsGroupsIsRefused) {
    test::writeFile(pda() / "B_ANSIRT.PDA", std::string(672, '\0'));
    EXPECT_NE(test::damageSaid([this] { rate(); }).find("B_ANSIRT.PDA, row 2: missing, 1 rows where its format names 49"),
              std::string::npos);
}

}  // namespace
}  // namespace pyrle
