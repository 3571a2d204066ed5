#include "data/overall_records.h"

namespace pyrle {

OvrKep OVRKEP;

}  // namespace pyrle
