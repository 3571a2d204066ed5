#include "output/file_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files.h"

namespace pyrle {

std::FILE* OpenRegularFile(std::string_view enginePath, std::int64_t& size) {
    size = 0;
    if (enginePath.empty()) return nullptr;
    const std::string path = files::nativePath(enginePath);
    // Non-blocking, so that a pipe under the name cannot hold the open.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    std::FILE* f = ::fdopen(fd, "rb");
    if (!f) {
        ::close(fd);
        return nullptr;
    }
    size = static_cast<std::int64_t>(st.st_size);
    return f;
}

bool ReadLimitedLine(std::FILE* f, std::string& line, std::size_t limit) {
    line.clear();
    int c;
    bool any = false;
    while ((c = std::fgetc(f)) != EOF) {
        any = true;
        if (c == '\n') break;
        if (line.size() < limit) line += static_cast<char>(c);
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return any;
}

std::string FileNameOf(std::string_view path) {
    const std::size_t slash = path.find_last_of("/\\:");
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

FileWriter::~FileWriter() {
    if (fd_ >= 0) finish(false);
}

bool FileWriter::open(std::string_view enginePath, Mode mode) {
    path_ = files::nativePath(enginePath);
    if (path_.empty()) return false;
    struct stat st;
    const bool existed = ::stat(path_.c_str(), &st) == 0;
    if (existed && !S_ISREG(st.st_mode)) return false;
    int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK;
    if (mode == Mode::Create) flags |= O_TRUNC;
    fd_ = ::open(path_.c_str(), flags, 0666);
    if (fd_ < 0) return false;
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd_);
        fd_ = -1;
        return false;
    }
    created_ = !existed || mode == Mode::Create;
    oldSize_ = mode == Mode::Append ? static_cast<std::int64_t>(st.st_size) : 0;
    if (::lseek(fd_, 0, SEEK_END) < 0) failed_ = true;
    return true;
}

bool FileWriter::write(const void* data, std::size_t length) {
    if (fd_ < 0 || failed_) return false;
    const char* p = static_cast<const char*>(data);
    while (length > 0) {
        const ssize_t n = ::write(fd_, p, length);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            failed_ = true;
            return false;
        }
        p += n;
        length -= static_cast<std::size_t>(n);
    }
    return true;
}

bool FileWriter::finish(bool ok) {
    if (fd_ < 0) return false;
    ok = ok && !failed_;
    if (!ok) {
        if (::ftruncate(fd_, created_ ? 0 : oldSize_) != 0) { /* the removal below still applies */ }
    }
    if (::close(fd_) != 0) {
        if (ok && ::truncate(path_.c_str(), created_ ? 0 : oldSize_) != 0) { /* as above */ }
        ok = false;
    }
    fd_ = -1;
    if (!ok && created_) ::unlink(path_.c_str());
    return ok;
}

}  // namespace pyrle
