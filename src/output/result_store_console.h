// The interactive debug console over the result store and the Master Array.
#pragma once

namespace pyrle {

// It runs only while terminal input is on.
void B_DSKDBG();

}  // namespace pyrle
