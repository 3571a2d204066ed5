// What a data table that does not hold its format ends the run with.
#pragma once

#include <string>

#include "services/data_formats.h"

namespace pyrle::test {

// The message of the damaged table `act` runs into; empty when it runs into none.
template <class Act>
std::string damageSaid(Act&& act) {
    try {
        act();
    } catch (const DamagedDataFile& damage) {
        return damage.what();
    }
    return {};
}

}  // namespace pyrle::test
