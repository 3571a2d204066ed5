// The reader with blanks as separators, as change-code lines are written.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "services/free_reader.h"
#include "support/free_reader_fixture.h"

namespace pyrle {
namespace {

// One request and what it must give: status, and the number or the start of the word.
struct Step {
    std::int64_t request;
    std::int64_t status;
    float value = 0;
    std::string word = "";
};

class BlankSeparated : public test::FreeReaderTest {
protected:
    void install(const std::string& line) {
        std::string text = line;
        text.resize(80, ' ');
        std::int64_t status = 0;
        float v = 0;
        FREERD(0, 5, status, v, text);
        ASSERT_EQ(status, 5);
    }
    void expect(const std::string& line, const std::vector<Step>& steps) {
        SCOPED_TRACE(line);
        install(line);
        int n = 0;
        for (const Step& s : steps) {
            SCOPED_TRACE("step " + std::to_string(++n));
            std::string text(80, ' ');
            std::int64_t status = 0;
            float value = -1;
            FREERD(0, s.request, status, value, text);
            ASSERT_EQ(status, s.status);
            if (status == 1) {
                EXPECT_EQ(value, s.value);
            }
            if (status == 3) {
                EXPECT_EQ(text.substr(0, s.word.size() + 1), s.word + " ");
            }
        }
    }
};

TEST_F(BlankSeparated, BlanksCommasAndEqualsSignsSeparateWordsAndNumbers) {
    BlankSeparatedValues blanks;
    expect("SHTH 0.5 SCYD 720", {{3, 3, 0, "SHTH"}, {1, 1, 0.5f}, {3, 3, 0, "SCYD"}, {1, 1, 720.0f}, {1, 0}});
    expect("SHTH = 0.5 ,SCYD=720", {{3, 3, 0, "SHTH"}, {1, 1, 0.5f}, {3, 3, 0, "SCYD"}, {1, 1, 720.0f}, {3, 0}});
    expect("XR 1  2", {{0, 3, 0, "XR"}, {0, 1, 1.0f}, {0, 1, 2.0f}, {0, 0}});
    expect("LONGWORD 5", {{0, 3, 0, "LONG"}, {1, 1, 5.0f}});
    // A repeat group and a sign with its blanks stay as they were.
    expect("3*2.5 7", {{1, 1, 2.5f}, {1, 1, 2.5f}, {1, 1, 2.5f}, {1, 1, 7.0f}, {1, 0}});
    expect("- 12.5 4", {{1, 1, -12.5f}, {1, 1, 4.0f}});
    // Two commas still leave an empty value between them.
    expect("A , , 5", {{3, 3, 0, "A"}, {1, -5}, {1, 0}});
    // A word where a number is asked for is still refused.
    expect("SHTH SCYD", {{3, 3, 0, "SHTH"}, {1, -3}});
    // Request 8 keeps commas and blanks in its word.
    expect("A B,C", {{8, 3, 0, "A B,C"}});
}

TEST_F(BlankSeparated, OnlyWhileTheObjectLives) {
    {
        BlankSeparatedValues blanks;
        expect("1.5 2.5", {{1, 1, 1.5f}, {1, 1, 2.5f}});
    }
    expect("1.5 2.5", {{1, -3}});
    expect("CARBON STEEL, 5", {{3, 3, 0, "CARBON STEEL"}, {1, 1, 5.0f}});
}

}  // namespace
}  // namespace pyrle
