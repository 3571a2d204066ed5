// The saddle placing's call of the saddle stress calculation, held in one
// pointer so that a test can put a double in its place and see what the
// placing hands over. It starts out holding the real routine.
#pragma once

#include "calc/supports/supports.h"

namespace pyrle {

using SaddleStressRoutine = decltype(&B_ZICCAL);
extern SaddleStressRoutine saddleStressCall;

}  // namespace pyrle
