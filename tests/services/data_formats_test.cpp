// The format check of the data tables as they are read: a table with fewer rows
// than its format names, or a value outside its physical range, is named with
// its row; the shipped tables all hold their formats.
#include "services/data_formats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <span>
#include <string>

#include "support/recording_host.h"

namespace pyrle {
namespace {

namespace fs = std::filesystem;

std::string shipped(const std::string& name) {
    return test::readFile(fs::path(PYRLE_TEST_INSTALL_DIR) / "DAT" / "PDA" / (name + ".PDA"));
}

std::span<const unsigned char> bytesOf(const std::string& s) {
    return {reinterpret_cast<const unsigned char*>(s.data()), s.size()};
}

void putFloat(std::string& s, std::size_t at, float v) { std::memcpy(s.data() + at, &v, 4); }
void putShort(std::string& s, std::size_t at, std::int16_t v) { std::memcpy(s.data() + at, &v, 2); }
void putInt(std::string& s, std::size_t at, std::int32_t v) { std::memcpy(s.data() + at, &v, 4); }

// Byte offset of word w (1-based) of databank row r: words 1-60, a text of 240
// characters, words 121-305.
std::size_t materialWord(int r, int w) { return (r - 1) * 1220 + (w <= 60 ? 4 * (w - 1) : 480 + 4 * (w - 121)); }
// Rating of class c (0-based: 150, 300, ...) at temperature t (0-based: 100, 200 F, ...) of group row r.
std::size_t rating(int r, int c, int t) { return (r - 1) * 672 + 2 * (24 * c + t); }

TEST(DataFormats, TheShippedTablesHoldTheirFormats) {
    for (const auto& entry : fs::directory_iterator(fs::path(PYRLE_TEST_INSTALL_DIR) / "DAT" / "PDA")) {
        const std::string name = entry.path().stem().string();
        const std::string index(DatabankIndexOf(name));
        const std::string bytes = test::readFile(entry.path());
        const std::string indexBytes = index.empty() ? std::string() : shipped(index);
        EXPECT_EQ(DataFormatFault(name, bytesOf(bytes), bytesOf(indexBytes)), "") << name;
    }
    EXPECT_EQ(DataFormatFault("WRC107", {}), "") << "a file of no format here";
}

// Shipped: N_ASMEP 160 materials of 1220 bytes (195200), its index naming them
// in entries 1 to 160 (row 1 material 1001, row 2 1102, row 37 1218, each with
// density 7750 and allowable stresses from word 150 on); B_ANSIRT 49 groups of
// 672 bytes, group 1 class 150 at 100 F 285 psi and 260 at 200 F; B_EXPCHR 85
// charts of 1088 bytes (92480); N_HORSUP one row of 80 reals, its second
// 0.375 in; B_ANSIDM 40 index records of 92 bytes before the flanges.
TEST(DataFormats, ADamagedTableIsNamedWithItsRow) {
    struct Case {
        const char* file;
        std::function<void(std::string& bytes, std::string& index)> damage;
        const char* fault;
    };
    const Case cases[] = {
        {"N_ASMEP", [](std::string& b, std::string&) { b.resize(b.size() / 2); },
         "row 81: missing, 80 rows where its format names 160 (97600 bytes)"},
        {"N_ASMEP", [](std::string& b, std::string&) { b.resize(b.size() - 20); },
         "row 160: missing, 159 rows where its format names 160 (195180 bytes)"},
        {"N_ASMEP", [](std::string& b, std::string&) { putFloat(b, materialWord(37, 152), -120.0f); },
         "row 37: allowable stress -120 is below 0"},
        {"N_ASMEP", [](std::string& b, std::string&) { putFloat(b, materialWord(1, 11), 0.0f); },
         "row 1: density 0 is not above 0"},
        {"N_ASMEP", [](std::string& b, std::string&) { putFloat(b, materialWord(2, 1), 1103.0f); },
         "row 2: material 1103 where the index names 1102"},
        {"N_ASMEP", [](std::string& b, std::string&) { putFloat(b, materialWord(2, 200), NAN); },
         "row 2: word 200 is no number"},
        // An index naming a 161st material the property file does not hold.
        {"N_ASMEP", [](std::string&, std::string& i) { putShort(i, 2 * 160, 1999); },
         "row 161: missing, 160 rows where its format names 161 (195200 bytes)"},
        {"N_ASMEI", [](std::string& b, std::string&) { putShort(b, 2 * 4, -3); }, "entry 5: material -3 is below 0"},
        {"B_ANSIRT", [](std::string& b, std::string&) { putShort(b, rating(1, 0, 0), -1); },
         "row 1: rating -1 is below 0"},
        {"B_ANSIRT", [](std::string& b, std::string&) { putShort(b, rating(1, 0, 1), 300); },
         "row 1: a rating rises with the temperature (285 then 300)"},
        // Class 300 holds 740 psi at 100 F.
        {"B_ANSIRT", [](std::string& b, std::string&) { putShort(b, rating(1, 0, 0), 750); },
         "row 1: a higher class rated below a lower one (750 then 740)"},
        {"B_EXPCHR", [](std::string& b, std::string&) { b.resize(b.size() + 100); },
         "row 86: cut (100 of 1088 bytes)"},
        {"B_EXPCHR", [](std::string& b, std::string&) { b.resize(b.size() / 2); },
         "row 43: missing, 42 rows where its format names 85 (46240 bytes)"},
        {"N_HORSUP", [](std::string& b, std::string&) { putFloat(b, 4, -0.375f); }, "row 1: word 2 -0.375 is below 0"},
        {"N_HORSUP", [](std::string& b, std::string&) { b.clear(); },
         "row 1: missing, 0 rows where its format names 1 (0 bytes)"},
        {"B_ANSIDM", [](std::string& b, std::string&) { putInt(b, 0, 12); }, "row 1: names record 12, not one after the index"},
    };
    for (const Case& c : cases) {
        std::string bytes = shipped(c.file);
        const std::string indexName(DatabankIndexOf(c.file));
        std::string index = indexName.empty() ? std::string() : shipped(indexName);
        c.damage(bytes, index);
        EXPECT_EQ(DataFormatFault(c.file, bytesOf(bytes), bytesOf(index)), c.fault) << c.file;
    }
}

}  // namespace
}  // namespace pyrle
