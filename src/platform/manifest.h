// The install folder's manifest: each file the build put there with its size and
// SHA-256, so that a run never takes a damaged or half-copied data file for a
// good one. Built into the host program as well (`pyrle record`).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace pyrle::manifest {

// The file's name in the install folder.
inline constexpr const char* FileName = "MANIFEST";

// The SHA-256 of a byte string, as 64 lower-case hex digits.
std::string sha256(const void* data, std::size_t size);
// The same of a file's bytes; empty when it cannot be read.
std::string sha256OfFile(const std::string& nativePath, std::uint64_t& size);

// The record of the last pass beside the manifest: each file's digest with the
// device, inode, size and times it stood with, so that a file standing so still
// is not read again; and the tables whose format held.
inline constexpr const char* SeenFileName = "MANIFEST.seen";

// The format check of the tables, done on the bytes the pass reads (files relative
// to the folder): `has` the files it applies to, `companion` a file the verdict
// also rests on (empty for none), `holds` the verdict.
struct FormatCheck {
    std::function<bool(const std::string& file)> has;
    std::function<std::string(const std::string& file)> companion;
    std::function<bool(const std::string& file, const std::vector<unsigned char>& bytes,
                       const std::vector<unsigned char>& companion)>
        holds;
};

// The install folder (native, with a trailing "/") against its manifest: empty
// when every file it lists is there with its size and digest and every file
// under DAT/ and RUD/ is listed (or there is no manifest), else the first file
// that differs or is not listed, relative to the folder, or the manifest itself
// when it cannot be read or fails its own last line (the digest and count of
// the lines above it). A file standing as the record of an earlier pass says
// is taken without reading it; a folder whose manifest, listed files, data
// folders and record all stand as this process's last clean pass of it left
// them is taken without reading anything. With `formats`, the tables that hold
// their format are noted for formatHeld (a table that fails is left to the
// check as it is opened, which says why).
std::string firstDamaged(const std::string& installDir, std::string& why, const FormatCheck* formats = nullptr);

// The bytes of the regular file at a native path (a link followed), in one read
// of its size, through the checked open and its fault seam; false, errno set,
// when it cannot be opened or read to its end.
bool readWhole(const std::string& nativePath, std::vector<unsigned char>& bytes);

// True when the last pass found the table at this native path whole and of its format.
bool formatHeld(const std::string& nativePath);

// Records a file of the folder (relative, "/"-separated) as it now stands: its
// line of the manifest is written anew (added when missing), its own last line
// after them, and the manifest replaced whole. False with why when it could not be.
bool record(const std::string& installDir, const std::string& file, std::string& why);

}  // namespace pyrle::manifest
