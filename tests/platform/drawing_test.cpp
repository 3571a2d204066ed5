// The drawing library as the engine finds it: beside the engine's own file, and
// said by name when it cannot be loaded.
#include "platform/drawing.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "pyrle/engine.h"
#include "support/recording_host.h"

namespace pyrle {
namespace {

namespace fs = std::filesystem;

TEST(DrawingLibrary, MissingFileIsTheLoadersFirstName) {
    const struct {
        const char* loader;
        const char* missing;
    } cases[] = {
        {"/opt/pyrle/lib/libpyrle_draw.so: cannot open shared object file: No such file or directory",
         "libpyrle_draw.so"},
        {"libcairo.so.2: cannot open shared object file: No such file or directory", "libcairo.so.2"},
        {"/usr/lib/libpyrle_draw.so: undefined symbol: cairo_create", "libpyrle_draw.so"},
        {"no colon at all", "no colon at all"},
    };
    for (const auto& c : cases) EXPECT_EQ(drawing::MissingFile(c.loader), c.missing) << c.loader;
}

std::vector<std::string> g_messages;
void onMessage(const char* text) { g_messages.emplace_back(text); }

// An engine copied away from its drawing library prints nothing, since it has
// no fonts to set the pages in, and says which file is missing, once.
TEST(DrawingLibrary, AnEngineWithoutItSaysSoAndPrintsNothing) {
    test::TempDir bin;
    fs::copy_file(PYRLE_TEST_LIBRARY, bin.path() / PYRLE_TEST_LIBRARY_NAME);
    void* engine = ::dlopen((bin.str() + PYRLE_TEST_LIBRARY_NAME).c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(engine, nullptr) << ::dlerror();
    auto setHost = reinterpret_cast<decltype(&pyrle_set_host)>(::dlsym(engine, "pyrle_set_host"));
    auto print = reinterpret_cast<decltype(&PrintOutputFile)>(::dlsym(engine, "PrintOutputFile"));
    ASSERT_TRUE(setHost && print);
    PyrleHost host{};
    host.size = sizeof host;
    host.message = onMessage;
    setHost(&host);

    test::TempDir dir;
    std::string row = "ROW";
    row.resize(80, ' ');
    test::writeFile(dir.path() / "R.RVO", row + "\t1\r\n");
    g_messages.clear();
    for (int k = 0; k < 2; ++k) EXPECT_EQ(print(0, 0, (dir.str() + "R.RVO").c_str(), 1), 0);
    setHost(nullptr);
    EXPECT_FALSE(fs::exists(dir.path() / "R.pdf"));
    const std::string missing = std::string("PYRLE - Drawing library not loaded: ") + PYRLE_TEST_DRAW_LIBRARY_NAME;
    EXPECT_EQ(std::count(g_messages.begin(), g_messages.end(), missing), 1);
}

}  // namespace
}  // namespace pyrle
