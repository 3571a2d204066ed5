// The install folder's manifest: each file the build put there with its size and
// SHA-256, so that a run never takes a damaged or half-copied data file for a
// good one. Dependency-free, so that the host program builds it in as well.
#pragma once

#include <cstdint>
#include <string>

namespace pyrle::manifest {

// The file's name in the install folder.
inline constexpr const char* FileName = "MANIFEST";

// The SHA-256 of a byte string, as 64 lower-case hex digits.
std::string sha256(const void* data, std::size_t size);
// The same of a file's bytes; empty when it cannot be read.
std::string sha256OfFile(const std::string& nativePath, std::uint64_t& size);

// The install folder (native, with a trailing "/") against its manifest: empty
// when every file it lists is there with its size and digest and every file
// under DAT/ and RUD/ is listed (or there is no manifest), else the first file
// that differs or is not listed, relative to the folder, or the manifest itself
// when it cannot be read or fails its own last line (the digest and count of
// the lines above it).
std::string firstDamaged(const std::string& installDir, std::string& why);

// Records a file of the folder (relative, "/"-separated) as it now stands: its
// line of the manifest is written anew (added when missing), its own last line
// after them, and the manifest replaced whole. False with why when it could not be.
bool record(const std::string& installDir, const std::string& file, std::string& why);

}  // namespace pyrle::manifest
