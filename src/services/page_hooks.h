// Hooks of the page library.
#pragma once

namespace pyrle {

// The page-eject hook: it does nothing.
void OutputNoOp();

}  // namespace pyrle
