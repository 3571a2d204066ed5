// The EN 13445-3 report of a U-tube tubesheet (clause 13.4): what it keeps
// from call to call.
#pragma once

namespace pyrle {
// A run starts with the configuration, formula and reference texts blank and
// no missing result said to the host.
void ResetEnUtubeTubesheetReport();
}  // namespace pyrle
