#include "reports/nozzles_supports/flange_report.h"

namespace pyrle::flange_report {

// Placeholders: the moment, stress, second-part, thickness, closing and
// rigidity pages of the flange report.
void stressStep(std::int64_t, const Context&, std::string_view) {}
void secondPartStep(std::int64_t, Context&, std::string_view) {}
void thicknessStep(std::int64_t, const Context&, std::string_view) {}
void closingPages(const Context&, std::string_view) {}
void B_RPFRIG(std::string_view, std::string_view, const Context&) {}

}  // namespace pyrle::flange_report
