// User materials 480 to 499: the dialog, the input box, the record of scratch
// file 54 and the fallback material 1107, with a scripted host.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "data/master.h"
#include "data/property_records.h"
#include "data/run.h"
#include "data/voctxt.h"
#include "data/words.h"
#include "platform/files.h"
#include "pyrle/engine.h"
#include "services/files_service.h"
#include "services/property.h"
#include "services/results.h"
#include "services/user_materials.h"
#include "support/posted_messages.h"
#include "support/scratch_bytes.h"

namespace pyrle {
namespace {

using test::Posted;

// Puts text as record r of the calculation vocabulary, blank-padded.
void vocabulary(std::int64_t r, std::string_view text) {
    const VocPlace at = vocPlace(BVOC_LAYOUT, r);
    const std::int64_t p = vocOffset(BVOC_LAYOUT, at.group, at.text);
    const auto width = static_cast<std::size_t>(BVOC_LAYOUT[static_cast<std::size_t>(at.group - 1)].width);
    std::string padded(text);
    padded.resize(width, ' ');
    std::memcpy(VOCTXT.BVOC.area.c + p - 1, padded.data(), width);
}

class UserMaterials : public test::RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        ResetUserMaterials();
        PATHCM.tempDir.set(dir_.str());
        PATHCM.prefix.set("UMAT");
        units(2.0f);
        RUNSET(run::LengthFactor) = 25.4f;
        std::memset(VOCTXT.BVOC.area.c, ' ', sizeof VOCTXT.BVOC.area.c);
        vocabulary(109, "Material");
        vocabulary(132, "EUR");
        vocabulary(140, "kg");
        vocabulary(142, "m3");
        vocabulary(108, "Density kg/m3");
        vocabulary(74, "Allowable stress");
    }
    void TearDown() override {
        ResetUserMaterials();
        RecordsTest::TearDown();
        PATHCM = paths_;
    }

    // Word k (from 1, behind the 24-character name) of record r of file 54.
    std::string file54() const { return test::readFile(files::nativePath(ScratchPath(UserMaterialUnit))); }
    float word(std::int64_t r, int k) const {
        return test::f32(file54(), static_cast<std::size_t>((r - 1) * UserMaterialRecordBytes + 24 + 4 * (k - 1)));
    }
    std::string name(std::int64_t r) const {
        return file54().substr(static_cast<std::size_t>((r - 1) * UserMaterialRecordBytes), 24);
    }

    void collect() {
        std::int64_t mode = 0;
        float material = 0.0f, temperature = 0.0f, u = RUNSET(run::UnitSystem);
        B_PROPDM(mode, material, temperature, u);
    }
    float value(std::int64_t code, float material, float temperature) {
        PROP(code, material, temperature, 0.0f, 0.0f);
        return PROPRES(1);
    }
    void dialogAnswer(std::string name, std::int64_t type, std::int64_t cls, float price, float density,
                      std::int64_t r5) {
        host_.rec().dialogAnswers.push_back({0, std::move(name), type, cls, price, density, r5});
    }
    void answer(std::int64_t result, std::string text) { host_.rec().answers.push_back({result, std::move(text)}); }
    std::size_t shown() { return host_.rec().prompts.size(); }

    PathCm paths_ = PATHCM;
};

// The collection asks once per material, whatever number of components use it,
// and leaves out the rows that hold no component material.
TEST_F(UserMaterials, CollectionAsksOncePerMaterialAndKeepsTheRecord) {
    set({}, {{comp::ShellCylinder, ZMAT, 485.0f}, {comp::FrontHeadCylinder, ZMAT, 485.0f}, {comp::Tubes, ZMAT, 490.0f}, {121, 2, 481.0f}, {comp::TubeSideTubesheetData, col::VacuumPressure, 482.0f}});
    dialogAnswer("DUPLEX PLATE 2205 FROM THE MILL", 5, 3, 2.5f, 7850.0f, 4);
    collect();
    collect();
    ASSERT_EQ(host_.rec().dialogs.size(), 2u);
    EXPECT_EQ(host_.rec().dialogs[0].material, 485);
    EXPECT_EQ(host_.rec().dialogs[1].material, 490);
    // Currency (record 131 + word 102 = 132) over the units of the system.
    RUNSET(run::PriceCurrency) = 1.0f;
    EXPECT_EQ(host_.rec().dialogs[0].label1, "/kg");  // word 102 was 0 when asked: record 131 is blank
    EXPECT_EQ(host_.rec().dialogs[0].label2, "/m3");
    EXPECT_EQ(host_.rec().dialogs[0].label3, "Density kg/m3");
    EXPECT_EQ(host_.rec().progress.front(), " B_PROPDM - Processing user-entered material data");

    // Record 6: the first 24 characters of the name; type 5 -> 51; density
    // per mm3 in SI (7850 / 1e9); the material number in word 80.
    EXPECT_EQ(name(6), "DUPLEX PLATE 2205 FROM T");
    EXPECT_FLOAT_EQ(word(6, 62), 2.5f);
    EXPECT_FLOAT_EQ(word(6, 64), 7.85e-6f);
    EXPECT_FLOAT_EQ(word(6, 65), 3.0f);
    EXPECT_FLOAT_EQ(word(6, 66), 51.0f);
    EXPECT_FLOAT_EQ(word(6, 78), 4.0f);
    EXPECT_FLOAT_EQ(word(6, 80), 485.0f);
    // The cancelled dialog leaves a record of zeros under its number, said.
    EXPECT_EQ(name(11), std::string(24, ' '));
    EXPECT_FLOAT_EQ(word(11, 66), 0.0f);
    EXPECT_FLOAT_EQ(word(11, 80), 490.0f);
    EXPECT_EQ(host_.rec().messages, std::vector<std::string>{"Material 490: no user material data entered"});

    // The general data and the name as PROP answers them.
    value(propcode::Header, 485.0f, 0.0f);
    EXPECT_FLOAT_EQ(PROPRES(1), 485.0f);
    EXPECT_FLOAT_EQ(PROPRES(4), 51.0f);
    EXPECT_FLOAT_EQ(PROPRES(5), 3.0f);
    EXPECT_FLOAT_EQ(PROPRES(10), 2.5f);
    EXPECT_FLOAT_EQ(PROPRES(11), 7.85e-6f);
    EXPECT_FLOAT_EQ(PROPRES(18), 4.0f);
    EXPECT_FLOAT_EQ(PROPRES(24), 1.25f * 25.4f);
    EXPECT_FLOAT_EQ(PROPRES(25), 0.3f);
    value(propcode::Name, 485.0f, 0.0f);
    EXPECT_EQ(PROPRES.name.view(), "DUPLEX PLATE 2205 FROM T" + std::string(56, ' '));
    EXPECT_FLOAT_EQ(value(propcode::SizeMaterial, 485.0f, 0.0f), 485.0f);
    EXPECT_EQ(host_.rec().dialogs.size(), 2u);

    // A stand-in that reports word 79 skips the collection.
    RUNSET(run::FlangeNoteFlag) = 1.0f;
    set({}, {{comp::FrontHeadCover, ZMAT, 499.0f}});
    collect();
    EXPECT_EQ(host_.rec().dialogs.size(), 2u);
}

TEST_F(UserMaterials, ClassesFiveAndEightHaveNoThicknessLimit) {
    RUNSET(run::PriceCurrency) = 1.0f;
    for (const std::int64_t cls : {5, 8, 2}) {
        dialogAnswer("ALLOY", 9, cls, 0.0f, 0.0f, 0);
        const float material = 480.0f + static_cast<float>(cls);
        value(propcode::Header, material, 0.0f);
        EXPECT_FLOAT_EQ(PROPRES(4), 102.0f);
        EXPECT_FLOAT_EQ(PROPRES(24), cls == 2 ? 31.75f : 0.0f) << "class " << cls;
    }
    EXPECT_EQ(host_.rec().dialogs.front().label1, "EUR/kg");
}

// Values are asked once per material, code and temperature, and stored in the
// job's units: SI stresses typed in kPa are kept in MPa.
TEST_F(UserMaterials, ValuesAreAskedOnceAndStoredInTheJobsUnits) {
    dialogAnswer("HASTELLOY", 3, 4, 0.0f, 0.0f, 0);
    answer(0, "138000");
    EXPECT_FLOAT_EQ(value(propcode::Allowable, 485.0f, 200.0f), 138.0f);
    EXPECT_FLOAT_EQ(value(propcode::Allowable, 485.0f, 200.0f), 138.0f);
    ASSERT_EQ(shown(), 1u);
    EXPECT_FLOAT_EQ(word(6, 1), 200.0f);
    EXPECT_FLOAT_EQ(word(6, 11), 138.0f);
    // Two prompt lines: the material and the temperature, then what is asked.
    const std::string& prompt = host_.rec().prompts[0];
    ASSERT_EQ(prompt.size(), 161u);
    EXPECT_NE(prompt.substr(0, 80).find("Material"), std::string::npos);
    EXPECT_NE(prompt.substr(0, 80).find("HASTELLOY"), std::string::npos);
    EXPECT_NE(prompt.substr(0, 80).find("200"), std::string::npos);
    EXPECT_NE(prompt.substr(81).find("Allowable stress"), std::string::npos);

    // The unit rules: 5000 and 10 are kept, above them divided; the expansion
    // is kept as typed.
    struct Case {
        std::int64_t code;
        const char* typed;
        float stored;
        int block;
    } cases[] = {
        {propcode::Yield, "5000", 5000.0f, 31},       {propcode::Tensile, "415000", 415.0f, 51},
        {propcode::Modulus, "200", 0.2f, 41},         {propcode::Expansion, "12500", 12500.0f, 21},
    };
    for (const Case& c : cases) {
        answer(0, c.typed);
        EXPECT_FLOAT_EQ(value(c.code, 485.0f, 200.0f), c.stored) << c.typed;
        EXPECT_FLOAT_EQ(word(6, c.block), c.stored) << c.typed;
    }
    EXPECT_EQ(shown(), 5u);
    EXPECT_TRUE(posted().empty());
}

// An answer without a number, or a box that asks to be shown again, shows it
// again; three showings without an answer count as a cancel.
TEST_F(UserMaterials, TheBoxIsShownAgainAFewTimesAtMost) {
    dialogAnswer("ALLOY 600", 3, 4, 0.0f, 0.0f, 0);
    answer(0, "none");
    answer(7, "");
    answer(0, "210");
    EXPECT_FLOAT_EQ(value(propcode::Allowable, 485.0f, 100.0f), 210.0f);
    EXPECT_EQ(shown(), 3u);
    EXPECT_EQ(RUNCTL.noMorePrompts, 0.0f);

    useInstalledDatabank();
    units(2.0f);
    RUNCTL.noMorePrompts = 0.0f;
    for (int i = 0; i < 10; ++i) answer(7, "");
    // SA-516-55 (material 1107): 108 MPa at 100 C.
    EXPECT_FLOAT_EQ(value(propcode::Allowable, 485.0f, 150.0f), 108.0f);
    EXPECT_EQ(shown(), 6u);
    EXPECT_EQ(RUNCTL.noMorePrompts, 1.0f);
    EXPECT_EQ(postedNumbers(), std::vector<std::int64_t>{922});
}

// The first cancel: message 922 once, naming the material asked for and the
// temperature, the value of material 1107, and no prompt for the rest of the run.
TEST_F(UserMaterials, ACancelTakesMaterial1107AndEndsThePrompts) {
    useInstalledDatabank();
    units(2.0f);
    RUNSET(run::LengthFactor) = 25.4f;
    RUNCTL.noMorePrompts = 0.0f;
    CURCMP() = 1.0f;
    dialogAnswer("ALLOY 625", 3, 4, 0.0f, 0.0f, 0);
    answer(-1, "");
    answer(0, "999");  // never shown
    PROPRES.name.set("KEPT");
    float temperature = 100.0f;
    PROP(propcode::Allowable, 485.0f, temperature, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(PROPRES(1), 108.0f);
    EXPECT_EQ(word(6, 11), 108.0f);
    EXPECT_FLOAT_EQ(value(propcode::Allowable, 485.0f, 150.0f), 108.0f);
    value(propcode::Words31, 485.0f, 150.0f);
    EXPECT_EQ(shown(), 1u);
    EXPECT_EQ(posted(), (std::vector<Posted>{{922, "Error", 1, 485.0f, 100.0f}}));
    ASSERT_FALSE(host_.rec().messages.empty());
    EXPECT_EQ(host_.rec().messages[0], "Material 485: allowable stress at 100 C taken from material 1107");

    // A batch run shows nothing either.
    fresh(2.0f);
    ResetUserMaterials();
    PATHCM.tempDir.set(dir_.str());
    RUNCTL.noMorePrompts = 0.0f;
    RUNOPT.batchMode = 1;
    EXPECT_FLOAT_EQ(value(propcode::Allowable, 486.0f, 100.0f), 108.0f);
    EXPECT_EQ(shown(), 1u);
    EXPECT_EQ(host_.rec().dialogs.size(), 1u);
    EXPECT_EQ(posted(), (std::vector<Posted>{{922, "Error", 0, 486.0f, 100.0f}}));
    RUNOPT.batchMode = 0;
}

// Ten temperature slots: 0 is a temperature like any other, and an eleventh
// temperature takes the tenth slot with its values cleared.
TEST_F(UserMaterials, TheEleventhTemperatureTakesACleanTenthSlot) {
    dialogAnswer("TITANIUM", 3, 4, 0.0f, 0.0f, 0);
    for (int i = 0; i < 10; ++i) {
        answer(0, std::to_string(100 + i));
        EXPECT_FLOAT_EQ(value(propcode::Allowable, 491.0f, 10.0f * static_cast<float>(i)), 100.0f + i);
    }
    answer(0, "250");
    EXPECT_FLOAT_EQ(value(propcode::Yield, 491.0f, 90.0f), 250.0f);
    EXPECT_FLOAT_EQ(word(12, 1), 0.0f);
    EXPECT_FLOAT_EQ(word(12, 10), 90.0f);
    EXPECT_FLOAT_EQ(word(12, 40), 250.0f);

    answer(0, "555");
    EXPECT_FLOAT_EQ(value(propcode::Allowable, 491.0f, 100.0f), 555.0f);
    EXPECT_FLOAT_EQ(word(12, 10), 100.0f);
    EXPECT_FLOAT_EQ(word(12, 40), 0.0f);  // the yield of 90 C is not the yield of 100 C
    answer(0, "240");
    EXPECT_FLOAT_EQ(value(propcode::Yield, 491.0f, 100.0f), 240.0f);
    // 0 C keeps its own slot and value.
    EXPECT_FLOAT_EQ(value(propcode::Allowable, 491.0f, 0.0f), 100.0f);
    EXPECT_EQ(shown(), 13u);
    // The code that answers nothing asks nothing and takes no slot.
    EXPECT_FLOAT_EQ(value(propcode::None, 491.0f, 300.0f), 0.0f);
    EXPECT_EQ(shown(), 13u);
}

// Gasket data: four numbers, the fourth 1 or 2; six under design code 3.
TEST_F(UserMaterials, GasketValues) {
    dialogAnswer("SPIRAL WOUND", 1, 1, 0.0f, 0.0f, 0);
    CURCMP() = 21.0f;
    answer(0, "2.5 3700");        // two missing
    answer(0, "2.5 3700 4.5 3");  // fourth not 1 or 2
    answer(0, "2.5, 3700, 4.5, 2");
    value(propcode::Words31, 487.0f, 150.0f);
    EXPECT_EQ(shown(), 3u);
    // y typed in kPa (above 500) is kept in MPa.
    EXPECT_FLOAT_EQ(PROPRES(1), 2.5f);
    EXPECT_FLOAT_EQ(PROPRES(2), 3.7f);
    EXPECT_FLOAT_EQ(PROPRES(3), 4.5f);
    EXPECT_FLOAT_EQ(PROPRES(4), 2.0f);
    EXPECT_EQ(posted(), (std::vector<Posted>{{327, "Warning", 21, 3.0f, 0.0f}}));
    EXPECT_EQ(host_.rec().prompts[0].size(), 161u);
    EXPECT_NE(host_.rec().prompts[0].find("SPIRAL WOUND"), std::string::npos);
    value(propcode::Words31, 487.0f, 300.0f);
    EXPECT_FLOAT_EQ(PROPRES(2), 3.7f);
    EXPECT_EQ(shown(), 3u);

    // Design code 3: six values in words 67 to 72, four lines of prompt.
    CURCOD() = 3.0f;
    dialogAnswer("RING JOINT", 1, 1, 0.0f, 0.0f, 0);
    answer(0, "1 2 3 4 5 6");
    value(propcode::Words31, 488.0f, 150.0f);
    EXPECT_EQ(host_.rec().prompts.back().size(), 4u * 81u - 1u);
    const float expected[] = {3, 2, 4, 5, 0, 0, 1, 2, 3, 4, 5, 6};
    for (int w = 1; w <= 12; ++w) EXPECT_FLOAT_EQ(PROPRES(w), expected[w - 1]) << "word " << w;
    for (int k = 67; k <= 72; ++k) EXPECT_FLOAT_EQ(word(9, k), static_cast<float>(k - 66));
}

// The fallback's gasket values are taken as they are: a fourth value other
// than 1 or 2 sends nothing back to a prompt.
TEST_F(UserMaterials, FallbackGasketValuesDoNotPromptAgain) {
    useInstalledDatabank();
    units(2.0f);
    RUNCTL.noMorePrompts = 0.0f;
    dialogAnswer("GASKET", 1, 1, 0.0f, 0.0f, 0);
    answer(-1, "");
    value(propcode::Words31, 487.0f, 150.0f);
    value(propcode::Words31, 487.0f, 150.0f);
    EXPECT_EQ(shown(), 1u);
    EXPECT_EQ(postedNumbers(), std::vector<std::int64_t>{922});
}

TEST_F(UserMaterials, UnitSystemTwoOfWord4PostsTwelveOrFourteen) {
    RUNSET(run::DesignPass) = 2.0f;
    CURCMP() = 3.0f;
    dialogAnswer("X", 1, 1, 0.0f, 0.0f, 0);
    value(propcode::Header, 485.0f, 0.0f);
    std::int64_t code = 1;
    float material = 470.0f, temperature = 0.0f, u = 2.0f;
    CURCMP() = 4.0f;
    B_PROPDM(code, material, temperature, u);
    EXPECT_EQ(posted(), (std::vector<Posted>{{12, "Error", 3, 0.0f, 0.0f}, {14, "Error", 4, 0.0f, 0.0f}}));
}

// A run starts with no user material: the dialog is shown again and the file
// of the earlier run is gone.
TEST_F(UserMaterials, ARunStartsWithoutUserMaterials) {
    dialogAnswer("FIRST RUN", 3, 4, 0.0f, 0.0f, 0);
    answer(0, "150");
    value(propcode::Allowable, 485.0f, 100.0f);
    ASSERT_EQ(file54().size(), 6u * UserMaterialRecordBytes);

    ResetUserMaterials();
    EXPECT_FALSE(files::exists(ScratchPath(UserMaterialUnit)));
    dialogAnswer("OTHER", 3, 4, 0.0f, 0.0f, 0);
    answer(0, "120");
    EXPECT_FLOAT_EQ(value(propcode::Allowable, 482.0f, 100.0f), 120.0f);
    EXPECT_EQ(file54().size(), 3u * UserMaterialRecordBytes);
    dialogAnswer("SECOND RUN", 3, 4, 0.0f, 0.0f, 0);
    answer(0, "160");
    EXPECT_FLOAT_EQ(value(propcode::Allowable, 485.0f, 100.0f), 160.0f);
    EXPECT_EQ(name(6), "SECOND RUN" + std::string(14, ' '));
    EXPECT_EQ(host_.rec().dialogs.size(), 3u);
}

}  // namespace
}  // namespace pyrle

namespace pyrle {
namespace {

namespace fs = std::filesystem;

// Through EN: the calculation section collects the job's user material, and the
// next run in the same loaded engine starts without it, file 54 included.
TEST(UserMaterialsRun, EachRunStartsWithoutUserMaterials) {
    test::RecordingHost host;
    test::TempDir dir;
    fs::path temp = files::tempFolder();
    if (fs::is_directory(temp / "RVOXTEMP")) temp /= "RVOXTEMP";
    const fs::path file54 = temp / "UMRUN154.TMP";
    const auto run = [&](const char* jobName) {
        const fs::path job = dir.path() / jobName;
        fs::copy_file(fs::path(PYRLE_TEST_JOBS_DIR) / jobName, job, fs::copy_options::overwrite_existing);
        EN(0, PYRLE_TEST_INSTALL_DIR, job.c_str(), "", "UMRUN1", (dir.path() / "UMRUN1.RES").c_str());
    };

    host.rec().dialogAnswers.push_back({0, "FIRST", 3, 1, 0.0f, 0.0f, 0});
    run("USERMAT.RVT");
    ASSERT_EQ(host.rec().dialogs.size(), 1u);
    EXPECT_EQ(host.rec().dialogs[0].material, 485);
    std::string bytes = test::readFile(file54);
    ASSERT_EQ(bytes.size(), 6u * UserMaterialRecordBytes);
    EXPECT_EQ(bytes.substr(5 * UserMaterialRecordBytes, 5), "FIRST");
    EXPECT_FLOAT_EQ(test::f32(bytes, 5 * UserMaterialRecordBytes + 24 + 4 * 79), 485.0f);

    host.rec().dialogAnswers.push_back({0, "SECOND", 3, 1, 0.0f, 0.0f, 0});
    run("USERMAT.RVT");
    ASSERT_EQ(host.rec().dialogs.size(), 2u);
    bytes = test::readFile(file54);
    ASSERT_EQ(bytes.size(), 6u * UserMaterialRecordBytes);
    EXPECT_EQ(bytes.substr(5 * UserMaterialRecordBytes, 6), "SECOND");

    run("ESTIM1.RVT");
    EXPECT_EQ(host.rec().dialogs.size(), 2u);
    EXPECT_FALSE(fs::exists(file54));
}

}  // namespace
}  // namespace pyrle
