// The welded-pipe name test reads only inside the 80-character name.
#include <gtest/gtest.h>

#include <string>

#include "calc/supports/end_checks.h"

namespace pyrle {
namespace {

TEST(WeldedPipeName, PipeFromTheFirstLowerPAndWldFromTheFirstW) {
    struct Case {
        std::string name;
        bool welded;
    };
    const Case cases[] = {
        {"SA-53 E/B pipe Wld", true},
        {"SA-312 TP304 Wld pipe", true},
        {"SA-53 Wrought pipe Wld", false},  // the first "W" begins "Wro"
        {"SA-106 B plain pipe Wld", false},  // the first "p" begins "plai"
        {"SA-516 70 Wld plate", false},     // no "pipe" from the first "p"
        {"SA-516 70", false},
        {"Wld" + std::string(74, ' ') + "pip", false},          // "pipe" would run past 80
        {"pipe" + std::string(74, ' ') + "Wl", false},          // "Wld" would run past 80
        {"pipe" + std::string(76, ' ') + "Wld", false},         // beyond the name
        {"pipe" + std::string(73, ' ') + "Wld", true},          // ends at 80
    };
    for (const Case& c : cases) EXPECT_EQ(WeldedPipeName(c.name), c.welded) << '"' << c.name << '"';
}

}  // namespace
}  // namespace pyrle
