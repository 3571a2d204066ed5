// Material records: the host's material libraries and the engine's own
// databanks (an index file and a property file of 1220-byte records per family),
// with a ten-record cache that lives as long as the engine is loaded.
#pragma once

#include <cstdint>
#include <span>

#include "data/array.h"
#include "data/text.h"

namespace pyrle {

// Status of a material look-up.
namespace matstatus {
constexpr std::int64_t Done = 0;
constexpr std::int64_t AboveTable = 1;  // above the table's highest temperature, or step 0
constexpr std::int64_t NotFound = 2;    // no such material, or a databank file missing
}  // namespace matstatus

// One material look-up. selector: 1..30 a block of record words, 31..60 words
// converted on output, 61..120 a text field, 121..305 a temperature-table value
// (into values(1); the allowable-stress, yield and tensile tables at 146, 181 and
// 281 also give their highest temperature in values(30), in the requested system,
// 0 when they have none). mode 0 for every caller. units 1 US customary, 2 SI, 3
// metric. designation 2 selects the second designation's texts. currency 1..9.
// temperature in F for units 1, C otherwise. The arguments are handed on by
// address to a host material library where the number belongs to one.
void B_MATPRP(float& selector, float& mode, float& units, float& designation, float& currency,
              std::int64_t& material, float& temperature, Array1<float, 30>& values,
              std::int64_t& status, Text<80>& text);

// Searches 16-bit elements of table between byte positions first and last
// (from 1) every step bytes for key; position: the odd byte position of the
// first match, 0 when none. size must be 2.
void SSCANH(std::span<const std::int16_t> table, std::int64_t first, std::int64_t last,
            std::int16_t key, std::int64_t size, std::int64_t step, std::int64_t& position);

// Forgets every cached record, index and currency factor, as in a freshly loaded
// engine. For tests; nothing in a run calls it.
void unloadDatabanks();
// Counts the unloads, so that answers kept from the databanks can tell they are
// no longer the databanks' own.
std::uint64_t databankLoads();

}  // namespace pyrle
