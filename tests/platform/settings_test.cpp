// The settings file is rewritten only when a value changes: a run that keeps the
// report language leaves the file alone.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "platform/settings.h"
#include "support/recording_host.h"

namespace pyrle {
namespace {

// The file is replaced by a rename, so a write shows as a new inode.
ino_t inodeOf(const std::filesystem::path& p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0 ? st.st_ino : 0;
}

TEST(SettingsFile, AnUnchangedValueLeavesTheFileAlone) {
    const std::filesystem::path ini = std::filesystem::path(settings::folder()) / "RVOXSCRN.INI";
    // The value as a user may have written it: spaces, quotes, another case of key.
    const std::string original = "; kept\r\n[Setting]\r\n  language = \"GERMAN\"\r\nOther=1\r\n";
    test::writeFile(ini, original);
    const ino_t before = inodeOf(ini);
    ASSERT_NE(before, 0u);

    ASSERT_TRUE(settings::write("RVOXSCRN.INI", "setting", "Language", "GERMAN"));
    EXPECT_EQ(inodeOf(ini), before);
    EXPECT_EQ(test::readFile(ini), original);

    ASSERT_TRUE(settings::write("RVOXSCRN.INI", "Setting", "Language", "FRENCH"));
    EXPECT_NE(inodeOf(ini), before);
    EXPECT_EQ(test::readFile(ini), "; kept\r\n[Setting]\r\nLanguage=FRENCH\r\nOther=1\r\n");

    // Case matters in a value: a change of case is a change.
    const ino_t french = inodeOf(ini);
    ASSERT_TRUE(settings::write("RVOXSCRN.INI", "Setting", "Language", "French"));
    EXPECT_NE(inodeOf(ini), french);
    std::filesystem::remove(ini);
}

}  // namespace
}  // namespace pyrle
