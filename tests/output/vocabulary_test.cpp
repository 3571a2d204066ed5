#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>

#include "data/run.h"
#include "data/voctxt.h"
#include "output/page_emitter.h"
#include "output/vocabulary.h"
#include "services/system_services.h"
#include "support/recording_host.h"

namespace pyrle {
namespace {

TEST(VocabularyLayout, TextsStartWhereTheirGroupsPutThem) {
    EXPECT_EQ(vocOffset(BVOS_LAYOUT, 2, 1), 13201);
    EXPECT_EQ(vocOffset(BVOS_LAYOUT, 5, 3), 19129);
    EXPECT_EQ(vocOffset(BVOS_LAYOUT, 6, 210), 24337);
    EXPECT_EQ(vocOffset(BVOC_LAYOUT, 6, 1), 7981);
    EXPECT_EQ(vocOffset(BVOS_LAYOUT, 6, 211), 0);
    EXPECT_EQ(vocOffset(BVOD_LAYOUT, 5, 1), 0);  // B_BVOD has four groups

    const VocPlace first = vocPlace(BVOS_LAYOUT, 166);
    EXPECT_EQ(first.group, 2);
    EXPECT_EQ(first.text, 1);
    const VocPlace last = vocPlace(BVOS_LAYOUT, 635);
    EXPECT_EQ(last.group, 6);
    EXPECT_EQ(last.text, 210);
    EXPECT_EQ(vocPlace(BVOS_LAYOUT, 636).group, 0);
}

TEST(VocabularyLayout, TableGivesEveryVocabularyItsLinesAndCharacters) {
    struct Row {
        const char* name;
        std::int64_t lines, chars;
    };
    const Row rows[] = {
        {"A_VOCAB", 700, 33000}, {"B_BVCOMP", 140, 11200}, {"B_BVOC", 395, 13020},
        {"B_BVOD", 755, 33400},  {"B_BVOS", 635, 24360},   {"B_BVOW", 1000, 80000},
        {"C_VOCAB", 300, 18000}, {"H_HVOW", 1000, 80000},  {"H_VOCAB", 265, 7800},
        {"N_VOCAB", 225, 11600}, {"P_VOCAB", 350, 17600},  {"Q_VOCAB", 250, 11600},
        {"R_VOCAB", 330, 8800},  {"V_VOCAB", 200, 7600},   {"J_VOCAB", 360, 12000},
    };
    for (const Row& r : rows) {
        const VocEntry* e = findVocabulary(r.name);
        ASSERT_NE(e, nullptr) << r.name;
        EXPECT_EQ(vocLines(e->groups), r.lines) << r.name;
        EXPECT_EQ(vocChars(e->groups), r.chars) << r.name;
    }
    EXPECT_EQ(findVocabulary("B_BVO"), nullptr);
    EXPECT_EQ(findVocabulary("B_BVOCX"), nullptr);
    EXPECT_EQ(sizeof(VOCTXT.BVOS.area), 24360u);
}

// Loads from a language folder of a test install folder.
class Vocabulary : public ::testing::Test {
protected:
    void SetUp() override {
        savedInstall_ = PATHCM.installDir;
        savedLanguage_ = LANGCD.run;
        savedUnit_ = RUNCTL.file(role::Vocabulary);
        RUNCTL.file(role::Vocabulary) = role::Vocabulary;
        ResetPageEmitter();
        ResetVocabulariesRun();
    }
    void TearDown() override {
        ResetVocabulariesRun();
        PATHCM.installDir = savedInstall_;
        LANGCD.run = savedLanguage_;
        RUNCTL.file(role::Vocabulary) = savedUnit_;
        ResetPageEmitter();
    }
    void useInstall(const std::string& dir, const char* language) {
        PATHCM.installDir.set(dir);
        LANGCD.run.set(language);
    }
    // A file whose line k reads "L<k>" followed by what tail adds.
    static void writeVocabulary(const test::TempDir& dir, const std::string& fileName, int lines,
                                const std::string& tail = "") {
        std::filesystem::create_directories(dir.path() / "DAT" / "LAN");
        std::string text;
        for (int k = 1; k <= lines; ++k) text.append("L").append(std::to_string(k)).append(tail).append("\r\n");
        test::writeFile(dir.path() / "DAT" / "LAN" / fileName, text);
    }

private:
    Text<256> savedInstall_;
    Text<3> savedLanguage_;
    std::int64_t savedUnit_ = 0;
};

std::string padded(const std::string& s, std::size_t width) {
    std::string t = s.substr(0, width);
    t.resize(width, ' ');
    return t;
}

TEST_F(Vocabulary, FileLinesFillTheGroupsAtTheirWidths) {
    test::RecordingHost host;
    test::TempDir dir;
    writeVocabulary(dir, "B_BVOS.ENG", 635);
    // Only English exists: a French run reads the English file.
    useInstall(dir.str(), "FRE");
    VOCLOD("B_BVOS  ", "LAN     ", VOCTXT.BVOS.area.c);
    EXPECT_EQ(VOCTXT.BVOS.record(1), padded("L1", 80));
    EXPECT_EQ(VOCTXT.BVOS.record(166), padded("L166", 40));
    EXPECT_EQ(VOCTXT.BVOS.area.view().substr(13200, 40), padded("L166", 40));
    EXPECT_EQ(VOCTXT.BVOS.text(6, 210), padded("L635", 24));
    EXPECT_EQ(VOCTXT.BVOS.area.view().substr(24336, 24), padded("L635", 24));
    EXPECT_TRUE(host.rec().messages.empty());

    // A vocabulary is read once per run: a second load of the run writes the
    // texts of the first into the area again, whatever a section changed there,
    // and the next run reads the file anew.
    const std::string first(VOCTXT.BVOS.area.view());
    UseHeadComponentNames(VOCTXT.BVOS);
    ASSERT_NE(VOCTXT.BVOS.area.view(), first);
    writeVocabulary(dir, "B_BVOS.ENG", 635, "+");
    VOCLOD("B_BVOS", "LAN", VOCTXT.BVOS.area.c);
    EXPECT_EQ(VOCTXT.BVOS.area.view(), first);
    // Another area is read from the file.
    char area[100];
    VOCLOD("B_BVOS", "LAN", std::span<char>(area, 90));
    EXPECT_EQ(std::string(area, 4), "L1+ ");
    ResetVocabulariesRun();
    VOCLOD("B_BVOS", "LAN", VOCTXT.BVOS.area.c);
    EXPECT_EQ(VOCTXT.BVOS.record(1), padded("L1+", 80));
    EXPECT_TRUE(host.rec().messages.empty());
}

TEST_F(Vocabulary, LongLinesAreCutAtTheWidthOfTheirText) {
    test::TempDir dir;
    writeVocabulary(dir, "B_BVOC.ENG", 395, std::string(100, '-') + "X");
    useInstall(dir.str(), "ENG");
    VOCLOD("B_BVOC", "LAN", VOCTXT.BVOC.area.c);
    EXPECT_EQ(VOCTXT.BVOC.record(1), padded("L1" + std::string(100, '-'), 80));
    EXPECT_EQ(VOCTXT.BVOC.record(161), "L161");  // 4 characters
    EXPECT_EQ(VOCTXT.BVOC.record(395), padded("L395" + std::string(100, '-'), 24));
}

TEST_F(Vocabulary, ShortFileBlanksTheTextsItDoesNotReachAndSaysSoOnce) {
    test::RecordingHost host;
    test::TempDir dir;
    writeVocabulary(dir, "B_BVOD.ENG", 100);
    useInstall(dir.str(), "ENG");
    VOCTXT.BVOD.area.set(std::string(33400, 'x'));
    VOCLOD("B_BVOD", "LAN", VOCTXT.BVOD.area.c);
    EXPECT_EQ(VOCTXT.BVOD.record(100), padded("L100", 80));
    EXPECT_EQ(VOCTXT.BVOD.record(101), std::string(80, ' '));
    EXPECT_EQ(VOCTXT.BVOD.area.view().find('x'), std::string_view::npos);
    ASSERT_EQ(host.rec().messages.size(), 1u);
    EXPECT_NE(host.rec().messages[0].find("B_BVOD.ENG"), std::string::npos);

    VOCLOD("B_BVOD", "LAN", VOCTXT.BVOD.area.c);
    EXPECT_EQ(host.rec().messages.size(), 1u);  // once per file and run
}

TEST_F(Vocabulary, MissingFileOrUnknownNameLeavesTheAreaAsItWas) {
    test::RecordingHost host;
    test::TempDir dir;
    useInstall(dir.str(), "GER");
    VOCTXT.BVOC.area.set(std::string(13020, 'k'));
    VOCLOD("B_BVOC", "LAN", VOCTXT.BVOC.area.c);
    EXPECT_EQ(VOCTXT.BVOC.area.view(), std::string(13020, 'k'));
    ASSERT_EQ(host.rec().notOpened.size(), 1u);
    EXPECT_NE(host.rec().notOpened[0].find("B_BVOC.ENG"), std::string::npos);

    writeVocabulary(dir, "B_BVOC.ENG", 395);
    VOCLOD("B_NONE", "LAN", VOCTXT.BVOC.area.c);
    EXPECT_EQ(VOCTXT.BVOC.area.view(), std::string(13020, 'k'));
}

TEST_F(Vocabulary, AreaSmallerThanTheVocabularyIsNotOverrun) {
    test::TempDir dir;
    writeVocabulary(dir, "B_BVOC.ENG", 395);
    useInstall(dir.str(), "ENG");
    char area[100];
    std::memset(area, 'k', sizeof area);
    VOCLOD("B_BVOC", "LAN", std::span<char>(area, 90));
    EXPECT_EQ(std::string(area, 4), "L1  ");
    EXPECT_EQ(std::string(area + 80, 10), padded("L2", 10));
    EXPECT_EQ(std::string(area + 90, 10), std::string(10, 'k'));
}

TEST_F(Vocabulary, InstalledEnglishVocabulariesAreCompleteAndNameTheComponents) {
    test::RecordingHost host;
    useInstall(PYRLE_TEST_INSTALL_DIR, "ENG");
    VOCLOD("B_BVOC", "LAN", VOCTXT.BVOC.area.c);
    VOCLOD("B_BVOS", "LAN", VOCTXT.BVOS.area.c);
    VOCLOD("B_BVOD", "LAN", VOCTXT.BVOD.area.c);
    EXPECT_TRUE(host.rec().messages.empty());
    EXPECT_TRUE(host.rec().notOpened.empty());

    const std::filesystem::path lan = std::filesystem::path(PYRLE_TEST_INSTALL_DIR) / "DAT" / "LAN";
    const std::pair<const char*, std::int64_t> files[] = {
        {"B_BVOC.ENG", vocLines(BVOC_LAYOUT)}, {"B_BVOS.ENG", vocLines(BVOS_LAYOUT)},
        {"B_BVOD.ENG", vocLines(BVOD_LAYOUT)}};
    for (const auto& [name, lines] : files) {
        const std::string text = test::readFile(lan / name);
        EXPECT_EQ(static_cast<std::int64_t>(std::count(text.begin(), text.end(), '\n')), lines) << name;
    }

    EXPECT_EQ(VOCTXT.BVOS.text(ComponentNameGroup, 1), padded("Shell cylinder", 24));
    EXPECT_EQ(VOCTXT.BVOC.text(ComponentNameGroup, 38), padded("Tubes", 24));
    EXPECT_EQ(VOCTXT.BVOS.text(ComponentNameGroup, 127), padded("Kettle shell cylinder", 24));
    // Nozzle-family names end where the designator of the nozzle goes.
    EXPECT_EQ(VOCTXT.BVOS.text(ComponentNameGroup, 61), padded("Nozzle #", 24));
    EXPECT_EQ(VOCTXT.BVOS.text(ComponentNameGroup, 90), padded("Nozzle flange #", 24));
    // The names a unit without tubesheets takes in place of flanges 17 and 18.
    EXPECT_EQ(VOCTXT.BVOS.text(ComponentNameGroup, 203), VOCTXT.BVOS.text(ComponentNameGroup, 17));
}

}  // namespace
}  // namespace pyrle
