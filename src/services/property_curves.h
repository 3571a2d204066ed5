// Property curves of the job's fluids (CRVDAT): made ready once the job reader has
// filled them, then evaluated at a temperature or a quantity-17 value and a
// pressure. Offered to hosts; no routine of a run calls them.
//
// Sets, levels and points count from 1; quantities 1 to 21 are those of the point
// table (20 the temperature, 17 the second abscissa, 4 the vapour fraction),
// 101 to 104 the four limit tables, 201 to 250 the extension quantities. A set,
// level or quantity outside these answers the missing answer of the operation
// (the marker MissingValue or 0) and reads nothing.
#pragma once

#include <cstdint>
#include <span>

namespace pyrle {

// The table and the axis or order list a curve is read along (PRPCRV).
enum class CurveTable : std::int64_t { Points = 1, Extension = 2 };
enum class CurveAxis : std::int64_t { Temperature = 1, Second = 2 };

// The value at x on the line through (x1, y1) and (x2, y2). Quantities that are
// never negative (below 20, 21, above 102) are kept off negative values.
float PRPLIN(float x, float x1, float y1, float x2, float y2, std::int64_t quantity);

// The two entries of the order list whose values bracket x: pair is (0, 0) for an
// empty list, (e1, 0) for a list of one. The list ends at its first zero or at an
// entry that is no index of values.
void PRPBRK(float x, std::span<const float> values, std::int64_t (&pair)[2], std::span<const std::int64_t> order);

// The numbers of the present values, sorted by ascending value (stable), zeros
// after them. PRPSR2 stops at once, with tie 1, where two equal values have
// different second values.
void PRPSRT(std::span<std::int64_t> order, std::span<const float> values);
void PRPSR2(std::span<std::int64_t> order, std::span<const float> values, std::span<const float> second,
            std::int64_t& tie);

// One curve's value of a quantity at x along an axis and an order list; the
// marker when the curve has no point in that list.
float PRPCRV(CurveTable table, float x, CurveAxis axis, CurveAxis order, std::int64_t level, std::int64_t set,
             std::int64_t quantity);

// A quantity at abscissa x (a temperature in mode 1, a quantity-17 value in any
// other mode) and a pressure, between the levels that bracket it; 0 when no level
// has the quantity.
float PRPVAL(std::int64_t mode, std::int64_t quantity, float x, float pressure, std::int64_t set);
// As PRPVAL, with a temperature in mode 1 found through the quantity-17 curves.
float PRPINV(std::int64_t mode, std::int64_t quantity, float x, float pressure, std::int64_t set);
// Extension quantity 1 to 50 at a quantity-17 value.
float PRPEXT(std::int64_t quantity, float x, float pressure, std::int64_t set);
// Quantity 17 at a temperature: on one level's curve scanned from its low (SCU)
// or high (SCD) quantity-17 end; between the levels bracketing a pressure (TEM,
// direction 1 scanning up). The marker where no part of a curve reaches t.
float PRPTEM(float t, float pressure, std::int64_t set, std::int64_t direction);
float PRPSCU(float t, std::int64_t level, std::int64_t set);
float PRPSCD(float t, std::int64_t level, std::int64_t set);

// The first and last value of a curve's temperature axis in temperature order
// (RNT), of its second axis in second-axis order (RNS); the marker for none.
void PRPRNT(float& lowest, float& highest, std::int64_t level, std::int64_t set);
void PRPRNS(float& lowest, float& highest, std::int64_t level, std::int64_t set);

// 0 when every curve of the set runs one way in temperature along quantity 17;
// 1 when one turns back; 2 when two successive temperatures lie within 0.001.
std::int64_t PRPCHK(std::int64_t set);
// The number of levels of the set that have a pressure.
std::int64_t PRPNLV(std::int64_t set);
// Empties a set for a new filling (PRPCLN must follow).
void PRPCLR(std::int64_t set);
// Makes every set ready: axes, dropped points, orders, filled gaps, limit tables.
void PRPCLN();

}  // namespace pyrle
