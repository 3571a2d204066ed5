// The one door through which the engine and the command-line host open files:
// regular files only, an open that never waits on a pipe or a device, and a
// symbolic link at the path followed only where the user named that very path.
// Dependency-free, so that the host program builds it in as well.
#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

namespace pyrle::files {

enum class Links {
    Refuse,  // a link at the path is not followed (the open fails with ELOOP)
    Follow,  // only for a path the user named, or read-only data of a folder he named
};

// errno of an open refused because what stands at the path is no regular file.
inline constexpr int NotRegular = ENODEV;

// The longest path the engine forms (its path records hold 256 characters), and
// the longest name it gives a file of the temporary folder: the six characters
// of the output name, a four-character stem ("53", "SPFL") and ".TMP". A
// temporary folder that cannot hold that name is not used.
inline constexpr std::size_t LongestPath = 256;
inline constexpr std::size_t LongestScratchName = 14;
inline bool holdsScratchNames(std::size_t folderLength) { return folderLength + LongestScratchName <= LongestPath; }

// A descriptor of the regular file at a native path, or -1 with errno set.
// `how` is O_RDONLY, O_WRONLY or O_RDWR with any of O_CREAT, O_EXCL, O_TRUNC and
// O_APPEND. A pipe, device, socket or folder is refused before anything is
// created, cut or waited on; O_TRUNC cuts only a regular file. The descriptor
// blocks as usual afterwards and is closed on exec.
int openChecked(const std::string& nativePath, int how, Links links);

enum class Stream {
    Read,    // "rb"
    Append,  // "ab": created when missing
    Create,  // "wb": created, or cut to nothing
    Fresh,   // "wb", but only when nothing stands at the path yet
};

// The same, as a binary C stream; null with errno set.
std::FILE* openStream(const std::string& nativePath, Stream mode, Links links);

// A folder, for fsync and the *at calls; -1 with errno set. A link at the path
// is followed: folders are named by the user or the environment.
int openFolder(const std::string& nativePath);

// An exclusive lock on a lock file, created when missing (never through a link,
// a regular file only). Busy: another open of the file holds it, in this
// process or another. The lock file is removed when released, so a lock is
// taken only on the file its name leads to once held: a file another run
// removed between our open and our lock is left, and the name opened anew.
enum class Lock { Held, Busy, Failed };
struct LockHandle {
    int fd = -1;
    std::string path;
};
// Failed leaves errno set.
Lock lockFile(const std::string& nativePath, LockHandle& handle);
// Removes the lock file and releases the lock; nothing for an empty handle.
void unlockFile(LockHandle& handle);

// Descriptors 0, 1 and 2 that are closed get /dev/null: the first file a run
// opens would otherwise take the number, and lines meant for the terminal
// would land in it. True when descriptor 1 was closed. A number that cannot be
// filled ends the process with status 2: nothing can be said then.
bool openStandardDescriptors();

// What stands at a path, a link not followed.
enum class Standing { Nothing, Regular, Link, Folder, Other, Unknown };
Standing standing(const std::string& nativePath);

// Why an open failed, in words for a message: "not a regular file", "a
// symbolic link", or the system's text of the error number.
std::string openFailure(int error);

// The bytes of the regular file at a native path (a link followed), handed to
// `take` piece by piece; false, errno set, when it cannot be opened or read to
// its end.
bool readPieces(const std::string& nativePath, const std::function<void(const unsigned char*, std::size_t)>& take);

// A test seam for a failing disk: a fault set here makes every open (through
// openChecked) and every read of a data file whose path it answers with an error
// number fail with that number, as the device would. Nothing is set in a run.
using Fault = std::function<int(const std::string& nativePath)>;
void setOpenFault(Fault fault);
void setReadFault(Fault fault);
// The error a read of the file at that path is to fail with, or 0.
int readFault(const std::string& nativePath);

// One line of a stream without its line end; false at the end of the file.
bool readLine(std::FILE* in, std::string& line);

// The next line of a stream with its '\n' if it has one, read in one call
// rather than a character at a time; empty when nothing was left (or a read
// failed before the first character). The text holds until the next call.
std::string_view nextLine(std::FILE* in);

}  // namespace pyrle::files
