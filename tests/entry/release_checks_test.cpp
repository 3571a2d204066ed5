// The record accessors as a release build compiles them: their index checks stay.
#ifndef NDEBUG
#define NDEBUG
#endif

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "data/array.h"
#include "data/text.h"

namespace pyrle {
namespace {

// Shapes no other file uses, so that these accessors are compiled here, under NDEBUG.
using Row = Array1<std::int16_t, 7>;
using Table = Array2<std::int16_t, 3, 5>;
using Word = Text<7>;

TEST(ReleaseBuild, AccessorsCheckEveryIndexAndNameTheirCaller) {
    Row row{};
    Table table{};
    Word word{};
    EXPECT_THROW((void)row(0), InternalFault);
    EXPECT_THROW((void)row(8), InternalFault);
    EXPECT_THROW((void)table(4, 1), InternalFault);
    EXPECT_THROW((void)table(1, 6), InternalFault);
    EXPECT_THROW((void)table(0, 0), InternalFault);
    EXPECT_THROW((void)word(8), InternalFault);
    const Word& constWord = word;
    EXPECT_THROW((void)constWord(-1), InternalFault);
    row(7) = 1;
    table(3, 5) = 2;
    word(1) = 'W';
    EXPECT_EQ(row.v[6], 1);
    EXPECT_EQ(table.v[4][2], 2);
    EXPECT_EQ(word.c[0], 'W');

    int line = 0;
    try {
        line = __LINE__; row(9) = 1;
        FAIL() << "no fault";
    } catch (const InternalFault& fault) {
        EXPECT_EQ(std::string(fault.what()),
                  "in TestBody (release_checks_test.cpp:" + std::to_string(line) + "): index 9 outside 1..7");
    }
}

}  // namespace
}  // namespace pyrle
