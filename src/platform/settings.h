// Settings files of the installation, laid out as Windows private-profile files
// ("[Section]" lines followed by "Key=Value" lines). They live in the settings
// folder: $PYRLE_CONFIG_DIR, else $XDG_CONFIG_HOME/pyrle/, else ~/.config/pyrle/.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pyrle::settings {

// The settings folder with a trailing "/"; empty when no folder can be named.
std::string folder();

// The value of key in section of the settings file named file (a bare file name),
// section and key matched without regard to case; def when the file, the section
// or the key is missing. Cut to at most maxLength characters.
std::string read(std::string_view file, std::string_view section, std::string_view key,
                 std::string_view def, std::size_t maxLength = 80);

// Sets key in section to value, keeping every other line of the file; creates the
// folder, the file, the section or the key as needed; a key that already holds
// value leaves the file untouched. False when the file could not be written (it
// is then left as it was).
bool write(std::string_view file, std::string_view section, std::string_view key,
           std::string_view value);

}  // namespace pyrle::settings
