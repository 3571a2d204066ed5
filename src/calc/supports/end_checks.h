// The end checks of the calculation section: what a test may put in place of
// the material data.
#pragma once

#include <string>

namespace pyrle {

// The 80-character name of a material (PROP code 4). Held in one pointer so that
// a test can name materials without a databank; it starts out asking PROP.
using EndCheckMaterialName = std::string (*)(float material);
EndCheckMaterialName& endCheckMaterialName();

// True when a material name reads "pipe" from its first "p" and "Wld" from its
// first "W", both within the name.
bool WeldedPipeName(const std::string& name);

}  // namespace pyrle
