#include "reports/tubesheets_other/tubesheets_other.h"

#include "platform/host.h"

namespace pyrle {

// Placeholders: bellows, double-tubesheet and national-code pages.
void B_TSXPRO(std::string_view) { hostProgress(1, " B_TSXPRO"); }
void B_RPTSDN(std::string_view, std::int64_t, std::int64_t) { hostProgress(1, " B_RPTSDN"); }
void B_BELLOE(std::string_view) { hostProgress(1, " B_BELLOE"); }
void B_BELDNO(std::string_view) { hostProgress(1, " B_BELDNO"); }

}  // namespace pyrle
