#include "data/neck_rule_records.h"

namespace pyrle {

NeckRule NCKRUL;

}  // namespace pyrle
