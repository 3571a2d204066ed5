// Whole-file access for the picture, drawing and text-export routines: regular
// files only, and writes that leave nothing half-done behind.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace pyrle {

// Opens a regular file of an engine path for reading (a folder, pipe or device
// is refused without waiting); size receives its length. Null on failure.
std::FILE* OpenRegularFile(std::string_view enginePath, std::int64_t& size);

// Reads one line of an open file, keeping at most `limit` characters: the rest
// of a longer line is passed over, not read as another line. A closing "\r" is
// dropped. False at the end of the file.
bool ReadLimitedLine(std::FILE* f, std::string& line, std::size_t limit);

// The file name of a path: what follows its last "/", "\\" or drive ":".
std::string FileNameOf(std::string_view path);

// Writes a file so that a failure leaves it as it was: a created file is
// removed, an appended one cut back to its old length.
class FileWriter {
public:
    enum class Mode { Create, Append };
    FileWriter() = default;
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;
    ~FileWriter();
    // False when the file cannot be opened (or is no regular file).
    bool open(std::string_view enginePath, Mode mode);
    bool write(const void* data, std::size_t length);
    // Closes the file; when ok is false or the close fails, undoes the writes.
    // True when everything was written.
    bool finish(bool ok);

private:
    int fd_ = -1;
    std::string path_;
    std::int64_t oldSize_ = 0;
    bool created_ = false;
    bool failed_ = false;
};

}  // namespace pyrle
