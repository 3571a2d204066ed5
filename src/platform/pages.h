// Memory pages: a fresh process pays for every page it first touches, so large
// records of static storage are cleared without touching pages never written.
#pragma once

#include <cstddef>

namespace pyrle::pages {

// Sets the bytes to zero. For an object of static storage with no initializer
// (its pages zero-filled by the loader), whole pages the process holds are
// written and the others are given back to the system, which reads them as
// zeros again; anywhere else, and on any refusal, every byte is written.
void zeroStatic(void* at, std::size_t bytes);

}  // namespace pyrle::pages
