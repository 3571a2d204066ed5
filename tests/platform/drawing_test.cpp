// The drawing library as the engine finds it: beside the engine's own file, and
// said by name when it cannot be loaded.
#include "platform/drawing.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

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

// An engine copied away from its drawing library converts no drawing to a
// metafile, whose texts it could not measure, and says which file is missing,
// once.
TEST(DrawingLibrary, AnEngineWithoutItSaysSoAndWritesNothing) {
    test::TempDir bin;
    fs::copy_file(PYRLE_TEST_LIBRARY, bin.path() / PYRLE_TEST_LIBRARY_NAME);
    void* engine = ::dlopen((bin.str() + PYRLE_TEST_LIBRARY_NAME).c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(engine, nullptr) << ::dlerror();
    auto setHost = reinterpret_cast<decltype(&pyrle_set_host)>(::dlsym(engine, "pyrle_set_host"));
    auto convert = reinterpret_cast<decltype(&ConvertDrawingToMetafile)>(::dlsym(engine, "ConvertDrawingToMetafile"));
    ASSERT_TRUE(setHost && convert);
    PyrleHost host{};
    host.size = sizeof host;
    host.message = onMessage;
    setHost(&host);

    test::TempDir dir;
    fs::copy_file(fs::path(PYRLE_TEST_EXAMPLES_DIR) / "E1OUTL.RVD", dir.path() / "E1OUTL.RVD");
    const std::string wmf = dir.str() + "E1OUTL.WMF";
    g_messages.clear();
    for (int k = 0; k < 2; ++k) convert((dir.str() + "E1OUTL.RVD").c_str(), wmf.c_str(), 9800, 2397);
    setHost(nullptr);
    EXPECT_FALSE(fs::exists(wmf));
    EXPECT_EQ(g_messages, std::vector<std::string>{std::string("PYRLE - Drawing library not loaded: ") +
                                                   PYRLE_TEST_DRAW_LIBRARY_NAME});
}

}  // namespace
}  // namespace pyrle
