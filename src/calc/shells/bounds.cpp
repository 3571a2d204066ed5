#include "calc/shared/bounds.h"

#include <string>

#include "platform/host.h"

namespace pyrle {

void SayStopped(std::string_view routine, int bound, std::string_view what) {
    std::string line = " ";
    line += routine;
    line += " - stopped after ";
    line += std::to_string(bound);
    line += ' ';
    line += what;
    hostProgress(1, line);
}

}  // namespace pyrle
