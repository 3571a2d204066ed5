#include "reports/tubesheets_other/tubesheets_other.h"

#include "platform/host.h"

namespace pyrle {

// Placeholders: these pages come with their own issues.
void B_TSXPRO(std::string_view) { hostProgress(1, " B_TSXPRO"); }
void B_FLTSOE(std::string_view, std::int64_t, std::int64_t& flag) { flag = 0; hostProgress(1, " B_FLTSOE"); }
void B_UTSHOE(std::string_view, std::int64_t) { hostProgress(1, " B_UTSHOE"); }
void B_TSFXOE(std::string_view, std::int64_t, std::int64_t) { hostProgress(1, " B_TSFXOE"); }
void B_RPTSDN(std::string_view, std::int64_t, std::int64_t) { hostProgress(1, " B_RPTSDN"); }
void B_BELLOE(std::string_view) { hostProgress(1, " B_BELLOE"); }
void B_BELDNO(std::string_view) { hostProgress(1, " B_BELDNO"); }
void B_EXJLCO(std::string_view, std::int64_t& status) { status = 1; hostProgress(1, " B_EXJLCO"); }
void B_TEJSMO(std::string_view) { hostProgress(1, " B_TEJSMO"); }
void B_TEJTBO(std::string_view, std::int64_t) { hostProgress(1, " B_TEJTBO"); }

}  // namespace pyrle
