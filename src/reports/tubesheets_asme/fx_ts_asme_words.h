// Where the fixed tubesheet report by the ASME rules finds a word of the
// stored code calculation: the pages number the words in an older layout.
#pragma once

#include <cstdint>

namespace pyrle::fx_ts_asme {

// The word (counted across the records, 2/1 being 101) at which the
// calculation keeps the quantity the pages read at record r, word w; 0 where
// it keeps no such quantity (the page prints "-").
std::int64_t storedWord(std::int64_t r, std::int64_t w);

}  // namespace pyrle::fx_ts_asme
