// The file-number table: numbered handles onto text files, sequential binary
// records (each framed before and after by its 4-byte little-endian length) and
// direct-access fixed-length records. Paths are the engine's, with backslashes.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "platform/checked_open.h"

namespace pyrle::files {

enum class Form { Formatted, Unformatted };
enum class Access { Sequential, Direct, Append };
enum class Status { Old, Unknown, Scratch };  // Unknown: opened when present, created when missing

struct OpenSpec {
    Form form = Form::Formatted;
    Access access = Access::Sequential;
    Status status = Status::Unknown;
    std::int64_t recordLength = 32000;  // direct: every record; sequential: the largest
    bool readOnly = false;
    // For files in a shared folder: a symbolic link at the path is refused, and a
    // file that is replaced is removed first and created anew.
    bool noLinks = false;
    // Data the run cannot go on without (its install tables): a read the system
    // fails is told to the handler of onUnreadable, never taken as the file's end.
    bool mustRead = false;
};

constexpr int ErrNotFound = 2;    // error numbers of a failed open
constexpr int ErrAccess = 13;
constexpr int ErrBadUnit = 22;
constexpr int ErrWrite = 5;       // a close that found the file not written whole

// The platform's form of an engine path: backslashes become "/".
std::string nativePath(std::string_view enginePath);
// True when a file or folder of that engine path exists.
bool exists(std::string_view enginePath);
// Removes the file; true when it was there and is gone.
bool remove(std::string_view enginePath);
// The system temporary folder with a trailing "/" ($TMPDIR, else /tmp/).
std::string tempFolder();

// 0, or a positive error number. Opening a number that is open closes it first.
// Only regular files are opened: a folder, a pipe or a device is refused.
int open(std::int64_t unit, std::string_view enginePath, const OpenSpec& spec);
// False when a write, the flush or the close of the file failed since it was
// opened: the file is not written whole (true for a number not open).
bool close(std::int64_t unit, bool deleteFile = false);
void closeAll();
// Hands every open file's buffered data to the file, as a close would, leaving
// it open: what the host reads after a run is then what the run wrote.
void flushAll();
// The same for one file; false when it is not written whole.
bool flush(std::int64_t unit);

// Told the native path of a file not written whole, once for each opening of it,
// when that is found: at its close, at flushAll, or when it is opened again.
using NotWrittenWhole = void (*)(const std::string& nativePath);
void onNotWrittenWhole(NotWrittenWhole handler);
// Told the native path and the system's error of a read that failed on a unit
// opened with mustRead; it may throw to end the run.
using Unreadable = void (*)(const std::string& nativePath, int error);
void onUnreadable(Unreadable handler);
bool isOpen(std::int64_t unit);
std::string pathOf(std::int64_t unit);  // native path of an open unit, else empty

enum class Read { Ok, End, TooLong, Error };

// Text: one line without its line end (LF or CR LF). A line longer than the
// unit's record length is consumed and reported as TooLong.
Read readLine(std::int64_t unit, std::string& line);
// Text: the line followed by CR LF. Lines written on file number 6 or 56 while
// nothing is open there go to the host as trace lines.
bool writeLine(std::int64_t unit, std::string_view line);
// True when a line written on unit would reach someone: the unit is open, or it
// is the console and the host takes progress lines. Trace text is formed only
// then, since forming it costs more than the calculation it follows.
bool lineHeard(std::int64_t unit);

// Sequential binary: the next record into buffer (at most capacity bytes are
// kept, the rest of the record is skipped); length receives its full size.
Read readRecord(std::int64_t unit, void* buffer, std::int64_t capacity, std::int64_t& length);
bool writeRecord(std::int64_t unit, const void* data, std::int64_t length);
// Several pieces written as one record, as a list of variables in one write.
struct Piece {
    const void* data;
    std::int64_t length;
};
bool writeRecord(std::int64_t unit, std::span<const Piece> pieces);
bool writeRecord(std::int64_t unit, std::initializer_list<Piece> pieces);

// Direct access: record n (from 1) of the unit's record length.
Read readDirect(std::int64_t unit, std::int64_t record, void* buffer);
bool writeDirect(std::int64_t unit, std::int64_t record, const void* data);
// Record n from pieces one after another, zeros after them up to the record
// length; false, writing nothing, when the pieces are longer than a record.
bool writeDirectPieces(std::int64_t unit, std::int64_t record, std::span<const Piece> pieces);
std::int64_t recordLength(std::int64_t unit);
// From now on until its close, the records written to this direct-access unit
// are held in memory and handed to the file, each unbroken run of them in one
// write, at flush, flushAll, close or the unit's next line or sequential access
// (for a store rewritten thousands of times a run). Reads see them at once; a
// failed hand-over leaves the file not written whole, as any failed write does.
void holdRecords(std::int64_t unit);

// An exclusive lock on a lock file at an engine path (lockFile in
// checked_open.h): removed when released.
Lock lock(std::string_view enginePath, LockHandle& handle);
void unlock(LockHandle& handle);  // releases a held lock; nothing for an empty handle

}  // namespace pyrle::files
