// Loading a library of the install folder at run time.
#pragma once

#include <string>
#include <string_view>

namespace pyrle::dynlib {

void* load(std::string_view enginePath);  // null when it cannot be loaded
void* symbol(void* library, const char* name);
bool unload(void* library);  // false when the release fails
// The loader's text for the last load that failed (empty when none did).
std::string lastError();
// The folder of the file that holds the engine's code, with a trailing "/": the
// shared engine's own file, or the program the engine is built into. Empty when
// it cannot be told.
std::string engineFolder();

}  // namespace pyrle::dynlib
