// The install folder's manifest: a damaged data file refuses the run and is
// named; a file recorded anew is taken.
#include "platform/manifest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>

#include "platform/checked_open.h"
#include "pyrle/engine.h"
#include "support/recording_host.h"

namespace pyrle {
namespace {

namespace fs = std::filesystem;

TEST(Manifest, Sha256OfTheStandardsVectors) {
    // FIPS 180-4 examples: "abc", the empty message, and the two-block message.
    EXPECT_EQ(manifest::sha256("abc", 3), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(manifest::sha256("", 0), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    const std::string two = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
    EXPECT_EQ(manifest::sha256(two.data(), two.size()),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
}

class DamagedInstall : public ::testing::Test {
protected:
    void SetUp() override {
        fs::copy(PYRLE_TEST_INSTALL_DIR, install_.path(), fs::copy_options::recursive);
        fs::copy_file(fs::path(PYRLE_TEST_JOBS_DIR) / "START1.RVT", jobs_.path() / "START1.RVT");
    }
    void TearDown() override { files::setOpenFault(nullptr); }

    // The messages of one run of START1 on the copy (or on another install folder).
    std::vector<std::string> run(const std::string& name = "START1") { return runOn(install_, name); }
    std::vector<std::string> runOn(const test::TempDir& install, const std::string& name = "START1") {
        test::RecordingHost host;
        const std::string job = jobs_.str() + name + ".RVT", results = jobs_.str() + name + ".RES";
        fs::remove(results);
        EN(0, install.str().c_str(), job.c_str(), "BATCH", name.c_str(), results.c_str());
        aborts_ = host.rec().aborts;
        return host.rec().messages;
    }

    test::TempDir install_, jobs_;
    int aborts_ = 0;
};

bool said(const std::vector<std::string>& messages, const std::string& text) {
    for (const std::string& m : messages)
        if (m.rfind(text, 0) == 0) return true;
    return false;
}

// Each generated file emptied, cut to half, one bit flipped, or filled with other
// bytes of its own size: no run is made on it, and the message names it.
TEST_F(DamagedInstall, EveryDamagedFileRefusesTheRunNamingIt) {
    ASSERT_FALSE(said(run(), "PYRLE - Install file damaged")) << "the clean copy";
    ASSERT_EQ(aborts_, 0);
    std::mt19937 random(76);
    for (const char* file : {"DAT/PDA/B_ANSIRT.PDA", "DAT/PDA/N_ASMEP.PDA", "DAT/LAN/B_EN.ENG", "DAT/PDA/WRC107.TXT"}) {
        const fs::path path = install_.path() / file;
        const std::string good = test::readFile(path);
        ASSERT_GT(good.size(), 16u) << file;
        std::string flipped = good, randomised(good.size(), '\0');
        flipped[flipped.size() / 3] ^= 0x04;
        for (char& c : randomised) c = static_cast<char>(random());
        const std::pair<const char*, std::string> damages[] = {
            {"emptied", ""}, {"halved", good.substr(0, good.size() / 2)}, {"bit flipped", flipped},
            {"randomised", randomised}};
        for (const auto& [how, text] : damages) {
            test::writeFile(path, text);
            const std::vector<std::string> messages = run();
            EXPECT_TRUE(said(messages, std::string("PYRLE - Install file damaged: ") + file)) << file << " " << how;
            EXPECT_EQ(aborts_, 1) << file << " " << how;
        }
        test::writeFile(path, good);
    }
    EXPECT_FALSE(said(run(), "PYRLE - Install file damaged"));

    // A manifest that cannot be read is damage as well.
    test::writeFile(install_.path() / manifest::FileName, "not a manifest\n");
    EXPECT_TRUE(said(run(), "PYRLE - Install file damaged: MANIFEST"));
}

// A manifest that shrank lets nothing through: B_EN.ENG (a page template, with
// no format check behind it) changed by one byte under a manifest emptied, of
// blank lines, cut to its first line, without B_EN.ENG's line, or in CR LF
// lines. Its own last line (digest and count of the lines above) fails in each,
// and the manifest is named. Sealed anew without B_EN.ENG's line, the file is
// named as not listed; so is a file added to DAT/ that no line lists, until it
// is recorded.
TEST_F(DamagedInstall, AManifestThatShrankRefusesTheRun) {
    const fs::path manifestPath = install_.path() / manifest::FileName;
    const std::string whole = test::readFile(manifestPath);
    ASSERT_FALSE(said(run(), "PYRLE - Install file damaged"));
    const fs::path en = install_.path() / "DAT/LAN/B_EN.ENG";
    const std::string good = test::readFile(en);
    std::string changed = good;
    changed[changed.size() / 2] ^= 0x01;
    test::writeFile(en, changed);

    std::string withoutEn, crlf;
    std::size_t lines = 0;
    for (std::size_t at = 0; at < whole.size();) {
        const std::size_t end = whole.find('\n', at) + 1;
        const std::string line = whole.substr(at, end - at);
        crlf += line.substr(0, line.size() - 1) + "\r\n";
        const bool seal = end == whole.size();
        if (!seal && line.find("  DAT/LAN/B_EN.ENG\n") == std::string::npos) {
            withoutEn += line;
            ++lines;
        }
        at = end;
    }
    const std::string resealed =
        withoutEn + manifest::sha256(withoutEn.data(), withoutEn.size()) + "  " + std::to_string(lines) + "  MANIFEST\n";
    const std::pair<std::string, std::string> manifests[] = {
        {"", "MANIFEST"},
        {"\n\n\n", "MANIFEST"},
        {whole.substr(0, whole.find('\n') + 1), "MANIFEST"},
        {withoutEn + whole.substr(whole.rfind('\n', whole.size() - 2) + 1), "MANIFEST"},
        {crlf, "MANIFEST (CR LF line ends)"},
        {resealed, "DAT/LAN/B_EN.ENG (not in MANIFEST)"},
    };
    for (const auto& [text, named] : manifests) {
        test::writeFile(manifestPath, text);
        EXPECT_TRUE(said(run(), "PYRLE - Install file damaged: " + named)) << named << " of:\n" << text.substr(0, 200);
        EXPECT_EQ(aborts_, 1) << named;
    }
    test::writeFile(manifestPath, whole);
    test::writeFile(en, good);
    ASSERT_FALSE(said(run(), "PYRLE - Install file damaged"));

    test::writeFile(install_.path() / "DAT/PDA/EXTRA.PDA", "unlisted");
    EXPECT_TRUE(said(run(), "PYRLE - Install file damaged: DAT/PDA/EXTRA.PDA (not in MANIFEST)"));
    EXPECT_EQ(aborts_, 1);
    std::string why;
    ASSERT_TRUE(manifest::record(install_.str(), "DAT/PDA/EXTRA.PDA", why)) << why;
    EXPECT_FALSE(said(run(), "PYRLE - Install file damaged"));
    EXPECT_EQ(aborts_, 0);
}

// A licensed file put in place of a shipped one is taken once it is recorded.
TEST_F(DamagedInstall, ARecordedReplacementIsTaken) {
    const fs::path path = install_.path() / "DAT/PDA/WRC107.TXT";
    test::writeFile(path, test::readFile(path) + "\r\n");
    ASSERT_TRUE(said(run(), "PYRLE - Install file damaged: DAT/PDA/WRC107.TXT"));
    std::string why;
    ASSERT_TRUE(manifest::record(install_.str(), "DAT/PDA/WRC107.TXT", why)) << why;
    EXPECT_FALSE(said(run(), "PYRLE - Install file damaged"));
    EXPECT_EQ(aborts_, 0);
    EXPECT_FALSE(manifest::record(install_.str(), "../outside", why));
}

// A recorded replacement passes the manifest, but a table of it that does not
// hold its format ends the run as damage does, named with its row: the ASME
// property file halved (80 of its 160 rows of 1220 bytes), then whole again with
// an allowable stress of -120 in row 37 (word 152).
TEST_F(DamagedInstall, ARecordedTableOutOfItsFormatRefusesTheRunNamingItsRow) {
    // E1 takes its materials from that file.
    fs::copy_file(fs::path(PYRLE_TEST_EXAMPLES_DIR) / "E1.RVT", jobs_.path() / "E1.RVT");
    const fs::path path = install_.path() / "DAT/PDA/N_ASMEP.PDA";
    const std::string good = test::readFile(path);
    std::string negative = good;
    const float stress = -120.0f;
    std::memcpy(negative.data() + 36 * 1220 + 480 + 4 * (152 - 121), &stress, 4);
    const std::pair<std::string, std::string> damages[] = {
        {good.substr(0, good.size() / 2), "PYRLE - Install file damaged: DAT/PDA/N_ASMEP.PDA, row 81: missing"},
        {negative, "PYRLE - Install file damaged: DAT/PDA/N_ASMEP.PDA, row 37: allowable stress -120"},
    };
    for (const auto& [bytes, message] : damages) {
        test::writeFile(path, bytes);
        std::string why;
        ASSERT_TRUE(manifest::record(install_.str(), "DAT/PDA/N_ASMEP.PDA", why)) << why;
        EXPECT_TRUE(said(run("E1"), message)) << message;
        EXPECT_EQ(aborts_, 1) << message;
    }
    test::writeFile(path, good);
    std::string why;
    ASSERT_TRUE(manifest::record(install_.str(), "DAT/PDA/N_ASMEP.PDA", why)) << why;
    EXPECT_FALSE(said(run("E1"), "PYRLE - Install file damaged"));
    EXPECT_EQ(aborts_, 0);
}

// A file that stands as the last pass recorded it (same inode, size and times)
// is taken without being read; a write to it, even one of the same size, moves
// its change time and it is read, hashed and refused. A record that is no
// record (cut, or of other digests) only costs the reading.
TEST_F(DamagedInstall, TheLastPassesRecordSparesTheReadingUntilAFileIsWritten) {
    // Times recorded are two seconds old at least: a copy made just now is read
    // every run until then.
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    ASSERT_FALSE(said(run(), "PYRLE - Install file damaged"));
    const fs::path seen = install_.path() / manifest::SeenFileName;
    ASSERT_TRUE(fs::exists(seen));
    EXPECT_NE(test::readFile(seen).find(" DAT/PDA/WRC107.TXT\n"), std::string::npos);

    // The page-template file START1 never opens: read only by the check.
    int opens = 0;
    files::setOpenFault([&opens](const std::string& path) {
        if (path.ends_with("DAT/PDA/WRC107.TXT")) ++opens;
        return 0;
    });
    EXPECT_FALSE(said(run(), "PYRLE - Install file damaged"));
    EXPECT_EQ(opens, 0) << "recorded and standing as it was";

    const std::string record = test::readFile(seen);
    for (const std::string& broken : {record.substr(0, record.size() / 2), std::string("not a record\n")}) {
        test::writeFile(seen, broken);
        opens = 0;
        EXPECT_FALSE(said(run(), "PYRLE - Install file damaged"));
        EXPECT_EQ(opens, 1) << broken.substr(0, 40);
    }
    files::setOpenFault(nullptr);

    const fs::path path = install_.path() / "DAT/PDA/WRC107.TXT";
    std::string flipped = test::readFile(path);
    flipped[flipped.size() / 2] ^= 0x01;
    const auto modified = fs::last_write_time(path);
    test::writeFile(path, flipped);
    fs::last_write_time(path, modified);  // the change time still moves
    EXPECT_TRUE(said(run(), "PYRLE - Install file damaged: DAT/PDA/WRC107.TXT (content differs)"));
    EXPECT_EQ(aborts_, 1);
}

// A host that keeps the engine loaded: a run of an install folder whose
// manifest, files, data folders and record stand as the last clean pass of the
// process left them opens none of them, and a run after a write in place still
// refuses: a file's bytes changed at its own size with its modification time put
// back, a file added to DAT/PDA, the manifest changed at its own size. A file
// found damaged is read again on every run.
TEST_F(DamagedInstall, ALoadedEngineReadsAnInstallStandingAsItWasNoMoreButStillSeesAWrite) {
    test::TempDir second, third;
    for (const test::TempDir* copy : {&second, &third})
        fs::copy(PYRLE_TEST_INSTALL_DIR, copy->path(), fs::copy_options::recursive);
    // Stamps are kept once two seconds old.
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));

    auto flipInPlace = [](const fs::path& path) {
        std::string bytes = test::readFile(path);
        bytes[bytes.size() / 2] ^= 0x01;
        const auto modified = fs::last_write_time(path);
        test::writeFile(path, bytes);
        fs::last_write_time(path, modified);
    };
    const std::pair<const test::TempDir*, std::string> cases[] = {
        {&install_, "DAT/PDA/WRC107.TXT (content differs)"},
        {&second, "DAT/PDA/EXTRA.PDA (not in MANIFEST)"},
        {&third, "MANIFEST (its own count and digest do not hold)"},
    };
    for (const auto& [install, named] : cases) {
        ASSERT_FALSE(said(runOn(*install), "PYRLE - Install file damaged")) << named;
        std::map<std::string, int> opens;
        files::setOpenFault([&opens](const std::string& path) {
            for (const char* file : {"/MANIFEST", "/MANIFEST.seen", "/DAT/PDA/WRC107.TXT"})
                if (path.ends_with(file)) ++opens[file];
            return 0;
        });
        ASSERT_FALSE(said(runOn(*install), "PYRLE - Install file damaged")) << named;
        EXPECT_TRUE(opens.empty()) << named << ": " << opens.size() << " of them opened";

        if (named.starts_with("DAT/PDA/WRC107.TXT")) flipInPlace(install->path() / "DAT/PDA/WRC107.TXT");
        if (named.starts_with("DAT/PDA/EXTRA.PDA")) test::writeFile(install->path() / "DAT/PDA/EXTRA.PDA", "unlisted");
        if (named.starts_with("MANIFEST")) flipInPlace(install->path() / manifest::FileName);
        for (int again = 0; again < 2; ++again) {
            opens.clear();
            EXPECT_TRUE(said(runOn(*install), "PYRLE - Install file damaged: " + named)) << named << " run " << again;
            EXPECT_EQ(aborts_, 1) << named;
            EXPECT_EQ(opens["/MANIFEST"], 1) << named << " run " << again;
            if (named.starts_with("DAT/PDA/WRC107.TXT")) {
                EXPECT_EQ(opens["/DAT/PDA/WRC107.TXT"], 1) << again;
            }
        }
        files::setOpenFault(nullptr);
    }
}

}  // namespace
}  // namespace pyrle
