#include "data/saved_allowances.h"

namespace pyrle {

SavedAllowances SAVALW;

}  // namespace pyrle
