// The tubes' expansion coefficient: a coefficient the job gives wins, and only
// then is the material left unasked (its lookup may post a message).
#include "services/tube_expansion.h"

#include <gtest/gtest.h>

#include "data/input.h"
#include "data/words.h"

namespace pyrle {
namespace {

TEST(TubeExpansion, GivenAboveZeroWinsElseTheMaterialIsAsked) {
    struct Case {
        float given;
        float expected;
        bool asked;
    };
    // The material's value is 9.5 in every case.
    const Case cases[] = {
        {6.0f, 6.0f, false},
        {0.0f, 9.5f, true},
        {-1.0f, 9.5f, true},  // not given: the reader's refusal leaves 0 or below
    };
    const float saved = INPARR(in::GivenTubeExpansion);
    for (const Case& c : cases) {
        INPARR(in::GivenTubeExpansion) = c.given;
        bool asked = false;
        const float alpha = tubeExpansionCoefficient([&] {
            asked = true;
            return 9.5f;
        });
        EXPECT_EQ(alpha, c.expected) << c.given;
        EXPECT_EQ(asked, c.asked) << c.given;
        EXPECT_EQ(tubeExpansionGiven(), !c.asked) << c.given;
    }
    INPARR(in::GivenTubeExpansion) = saved;
}

}  // namespace
}  // namespace pyrle
