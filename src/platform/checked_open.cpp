#include "platform/checked_open.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <utility>

namespace pyrle::files {

namespace {

int failWith(int fd, int error) {
    if (fd >= 0) ::close(fd);
    errno = error;
    return -1;
}

Fault& openFault() {
    static Fault fault;
    return fault;
}

Fault& readFaultSet() {
    static Fault fault;
    return fault;
}

}  // namespace

void setOpenFault(Fault fault) { openFault() = std::move(fault); }
void setReadFault(Fault fault) { readFaultSet() = std::move(fault); }

int readFault(const std::string& nativePath) {
    const Fault& fault = readFaultSet();
    return fault ? fault(nativePath) : 0;
}

int openChecked(const std::string& nativePath, int how, Links links) {
    if (nativePath.empty()) return failWith(-1, ENOENT);
    if (const Fault& fault = openFault(); fault)
        if (const int error = fault(nativePath); error != 0) return failWith(-1, error);
    const char* p = nativePath.c_str();
    const bool follow = links == Links::Follow;
    // A look first, so that a device node is never opened at all (opening some
    // has effects of its own); the look after the open settles any swap between.
    struct stat st;
    if ((follow ? ::stat(p, &st) : ::lstat(p, &st)) == 0 && !S_ISREG(st.st_mode))
        return failWith(-1, S_ISLNK(st.st_mode) ? ELOOP : NotRegular);

    // Without blocking: a pipe without a writer would hold the open for ever.
    const bool cut = (how & O_TRUNC) != 0;
    const int flags = (how & ~O_TRUNC) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (follow ? 0 : O_NOFOLLOW);
    int fd;
    do {
        fd = ::open(p, flags, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        // No reader on a pipe, or a folder opened for writing.
        if (errno == ENXIO || errno == EISDIR) errno = NotRegular;
        return -1;
    }
    if (::fstat(fd, &st) != 0) return failWith(fd, errno);
    if (!S_ISREG(st.st_mode)) return failWith(fd, NotRegular);
    if (cut && ::ftruncate(fd, 0) != 0) return failWith(fd, errno);
    // The flags it was opened with: of them this sets only the status flags.
    if (::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == -1) return failWith(fd, errno);
    return fd;
}

std::FILE* openStream(const std::string& nativePath, Stream mode, Links links) {
    int how = O_RDONLY;
    const char* streamMode = "rb";
    switch (mode) {
        case Stream::Read: break;
        case Stream::Append:
            how = O_WRONLY | O_CREAT | O_APPEND;
            streamMode = "ab";
            break;
        case Stream::Create:
            how = O_WRONLY | O_CREAT | O_TRUNC;
            streamMode = "wb";
            break;
        case Stream::Fresh:
            how = O_WRONLY | O_CREAT | O_EXCL;
            streamMode = "wb";
            break;
    }
    const int fd = openChecked(nativePath, how, links);
    if (fd < 0) return nullptr;
    std::FILE* f = ::fdopen(fd, streamMode);
    if (!f) failWith(fd, errno);
    return f;
}

int openFolder(const std::string& nativePath) {
    if (nativePath.empty()) return failWith(-1, ENOENT);
    int fd;
    do {
        fd = ::open(nativePath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

Lock lockFile(const std::string& nativePath, LockHandle& handle) {
    unlockFile(handle);
    // A few turns: each one lost means another run released and removed the
    // file between our open and our lock.
    for (int turn = 0; turn < 8; ++turn) {
        // Read access is enough for a lock, and lets a run use a lock file
        // another user left behind.
        const int fd = openChecked(nativePath, O_RDONLY | O_CREAT, Links::Refuse);
        if (fd < 0) return Lock::Failed;
        int got;
        do {
            got = ::flock(fd, LOCK_EX | LOCK_NB);
        } while (got != 0 && errno == EINTR);
        if (got != 0) {
            const int error = errno;
            ::close(fd);
            if (error == EWOULDBLOCK) return Lock::Busy;
            errno = error;
            return Lock::Failed;
        }
        struct stat held, named;
        if (::fstat(fd, &held) == 0 && ::lstat(nativePath.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
            held.st_ino == named.st_ino) {
            handle.fd = fd;
            handle.path = nativePath;
            return Lock::Held;
        }
        ::close(fd);
    }
    errno = EAGAIN;
    return Lock::Busy;
}

void unlockFile(LockHandle& handle) {
    if (handle.fd < 0) return;
    // Removed while held: a run that opened it meanwhile finds its name gone
    // once it holds it, and opens the name anew. A file another user owns in a
    // folder we may not write stays, as it did.
    ::unlink(handle.path.c_str());
    ::close(handle.fd);
    handle.fd = -1;
    handle.path.clear();
}

bool openStandardDescriptors() {
    bool stdoutClosed = false;
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        if (fd == 1) stdoutClosed = true;
        // The lowest free number: this one, as those below it are open.
        const int got = ::open("/dev/null", O_RDWR);
        if (got != fd) {
            if (got >= 0) ::close(got);
            std::_Exit(2);
        }
    }
    return stdoutClosed;
}

Standing standing(const std::string& nativePath) {
    struct stat st;
    if (nativePath.empty()) return Standing::Nothing;
    if (::lstat(nativePath.c_str(), &st) != 0) return errno == ENOENT ? Standing::Nothing : Standing::Unknown;
    if (S_ISREG(st.st_mode)) return Standing::Regular;
    if (S_ISDIR(st.st_mode)) return Standing::Folder;
    return S_ISLNK(st.st_mode) ? Standing::Link : Standing::Other;
}

std::string openFailure(int error) {
    if (error == NotRegular) return "not a regular file";
    if (error == ELOOP) return "a symbolic link";
    return std::strerror(error);
}

std::string_view nextLine(std::FILE* in) {
    struct Buffer {
        char* data = nullptr;
        std::size_t size = 0;
        ~Buffer() { std::free(data); }
    };
    // One buffer for the process, as the engine runs one job at a time (see zeroFillOf).
    static Buffer buffer;
    const ssize_t n = ::getline(&buffer.data, &buffer.size, in);
    return n <= 0 ? std::string_view() : std::string_view(buffer.data, static_cast<std::size_t>(n));
}

bool readLine(std::FILE* in, std::string& line) {
    std::string_view got = nextLine(in);
    if (got.ends_with('\n')) got.remove_suffix(1);
    line.assign(got);
    return got.data() != nullptr;
}

bool readPieces(const std::string& nativePath, const std::function<void(const unsigned char*, std::size_t)>& take) {
    const int fd = openChecked(nativePath, O_RDONLY, Links::Follow);
    if (fd < 0) return false;
    if (const int error = readFault(nativePath); error != 0) return failWith(fd, error) == 0;
    unsigned char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            errno = error;
            return false;
        }
        if (n == 0) break;
        take(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return true;
}

}  // namespace pyrle::files
