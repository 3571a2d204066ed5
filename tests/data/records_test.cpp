#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

#include "data/input.h"
#include "data/master.h"
#include "data/run.h"
#include "data/words.h"

namespace pyrle {
namespace {

TEST(Records, MasterArrayRowsRunFastestAsInTheFileCopy) {
    const auto* base = reinterpret_cast<const unsigned char*>(MASTARR.data());
    struct Cell { int J, k; std::ptrdiff_t offset; };
    for (const Cell c : {Cell{1, 1, 0}, Cell{2, 1, 4}, Cell{200, 1, 796}, Cell{1, 2, 800},
                         Cell{124, 4, 800 * 3 + 4 * 123}, Cell{200, 31, 24796}}) {
        const auto* cell = reinterpret_cast<const unsigned char*>(&MASTARR(c.J, c.k));
        EXPECT_EQ(cell - base, c.offset) << "J=" << c.J << " k=" << c.k;
    }
}

TEST(Records, NamedCellsAndWordsPointIntoTheirRecords) {
    EXPECT_EQ(&UNITSY(), &MASTARR(comp::ShellSide, 4));
    EXPECT_EQ(&EXCHTP(), &MASTARR(comp::TubeSide, 4));
    EXPECT_EQ(&CURCMP(), &RUNSET(run::CurrentComponent));
    EXPECT_EQ(&RUNCTL.file(role::TerminalInput), &RUNCTL.fileTable(5));
    EXPECT_EQ(sizeof(RUNSET), 2416u);
    EXPECT_EQ(sizeof(INPARR), 20000u);
}

TEST(Records, TextsAreBlankPaddedAndCut) {
    Text<6> t;
    t.set("AB");
    EXPECT_EQ(t.view(), "AB    ");
    t.set("ABCDEFGH");
    EXPECT_EQ(t.view(), "ABCDEF");
    EXPECT_EQ(t.trimmed(), "ABCDEF");
    t.set("");
    EXPECT_EQ(t.trimmed(), "");
}

}  // namespace
}  // namespace pyrle
