#include "reports/nozzles_supports/nozzle_pages.h"
#include "reports/nozzles_supports/nozzles_supports.h"

#include "platform/host.h"

namespace pyrle {

// The pages come with the report issue of these sections.
void B_DOSUPP(std::string_view) { hostProgress(1, " B_DOSUPP"); }
void B_DOENGL(std::string_view) { hostProgress(1, " B_DOENGL"); }
void B_DOSADL(std::string_view) { hostProgress(1, " B_DOSADL"); }
void B_DOWNDS(std::string_view) { hostProgress(1, " B_DOWNDS"); }
void B_DOLUGS(std::string_view) { hostProgress(1, " B_DOLUGS"); }

// The nozzle local-stress pages, the EN reinforcement page and the flange
// calculation report come with the later report issues of the nozzle section.
void B_RPNZDT(std::string_view, std::int64_t& done) {
    done = 0;
    hostProgress(1, " B_RPNZDT");
}
void B_RPNZEN(std::string_view, std::string_view) { hostProgress(1, " B_RPNZEN"); }
void B_RPNFLG(std::int64_t, float, std::span<const float, 100>, std::span<const float, 100>, std::span<const float, 160>,
              std::span<const float, 140>, std::string_view, std::string_view) {
    hostProgress(1, " B_RPNFLG");
}

}  // namespace pyrle
