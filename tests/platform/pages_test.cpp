// Clearing large records: every byte reads zero afterwards wherever the record
// lies, and pages of static storage the process never wrote stay untouched.
#include "platform/pages.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pyrle {
namespace {

constexpr std::size_t Page = 4096;
constexpr std::size_t Pages = 64;

// Zero-filled by the loader.
struct alignas(Page) Zeroed {
    unsigned char b[Pages * Page + 100];
};
Zeroed g_zeroed;
// Bytes the program file holds: a page given back would read as loaded.
struct alignas(Page) Loaded {
    unsigned char b[16 * Page];
    constexpr Loaded() : b{} {
        for (unsigned char& c : b) c = 7;
    }
};
constinit Loaded g_loaded;

bool allZero(const unsigned char* p, std::size_t n) {
    return std::all_of(p, p + n, [](unsigned char c) { return c == 0; });
}

// Pages of [p, p + n) the process holds, by the system's own count.
std::size_t heldPages(const void* p, std::size_t n) {
    std::vector<unsigned char> held(n / Page);
    if (::mincore(const_cast<void*>(p), n, held.data()) != 0) return n / Page;
    return static_cast<std::size_t>(std::count_if(held.begin(), held.end(), [](unsigned char c) { return c & 1; }));
}

TEST(Pages, EveryByteIsZeroWhereverTheRecordLies) {
    // From an odd place to an odd end, with pages written here and there.
    unsigned char* const p = g_zeroed.b + 100;
    const std::size_t n = Pages * Page - 50;
    for (std::size_t k : {std::size_t{0}, std::size_t{3}, std::size_t{4}, std::size_t{40}, Pages - 1})
        std::fill(p + k * Page, p + k * Page + Page - 100, 0x5A);
    g_zeroed.b[99] = 9;  // just before the record: left alone
    pages::zeroStatic(p, n);
    EXPECT_TRUE(allZero(p, n));
    EXPECT_EQ(g_zeroed.b[99], 9);
    EXPECT_EQ(g_zeroed.b[100 + n], 0);

    // Bytes the file gives must not come back as they were loaded.
    std::fill(g_loaded.b + 5 * Page, g_loaded.b + 6 * Page, 3);
    pages::zeroStatic(g_loaded.b + 1, sizeof g_loaded.b - 1);
    EXPECT_EQ(g_loaded.b[0], 7);
    EXPECT_TRUE(allZero(g_loaded.b + 1, sizeof g_loaded.b - 1));

    // On the heap and the stack alike.
    std::vector<unsigned char> heap(40 * Page + 7, 0xEE);
    pages::zeroStatic(heap.data(), heap.size());
    EXPECT_TRUE(allZero(heap.data(), heap.size()));
    unsigned char stack[300];
    std::fill(std::begin(stack), std::end(stack), 1);
    pages::zeroStatic(stack + 1, 298);
    EXPECT_EQ(stack[0], 1);
    EXPECT_EQ(stack[299], 1);
    EXPECT_TRUE(allZero(stack + 1, 298));
}

TEST(Pages, PagesNeverWrittenAreNotTouched) {
    struct alignas(Page) Fresh {
        unsigned char b[Pages * Page];
    };
    static Fresh fresh;  // no other test reaches it
    std::fill(fresh.b + 10 * Page, fresh.b + 12 * Page, 1);
    if (heldPages(fresh.b, sizeof fresh.b) != 2) GTEST_SKIP() << "this system gives memory in larger pages";
    pages::zeroStatic(fresh.b, sizeof fresh.b);
    EXPECT_TRUE(allZero(fresh.b + 10 * Page, 2 * Page));
    // The pages used stay (the next run writes them again); none was added.
    EXPECT_LE(heldPages(fresh.b, sizeof fresh.b), 2u);
}

}  // namespace
}  // namespace pyrle
