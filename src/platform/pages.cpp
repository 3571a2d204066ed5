#include "platform/pages.h"

#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace pyrle::pages {

namespace {

using Address = std::uintptr_t;

std::size_t pageSize() {
    static const std::size_t size = [] {
        const long n = ::sysconf(_SC_PAGESIZE);
        return n > 0 ? static_cast<std::size_t>(n) : std::size_t{4096};
    }();
    return size;
}

// The pages of a loaded segment beyond what its file holds: the loader maps
// them private and anonymous, so a page given back there reads as zeros.
struct ZeroFill {
    Address begin = 0;
    Address end = 0;
};

struct Search {
    Address at;
    ZeroFill found;
};

int findSegment(dl_phdr_info* info, std::size_t, void* data) {
    Search& s = *static_cast<Search*>(data);
    const Address page = pageSize();
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_LOAD || ph.p_memsz <= ph.p_filesz) continue;
        const Address start = info->dlpi_addr + ph.p_vaddr;
        if (s.at < start || s.at >= start + ph.p_memsz) continue;
        const Address fileEnd = start + ph.p_filesz;
        const Address memEnd = start + ph.p_memsz;
        s.found = {(fileEnd + page - 1) / page * page, (memEnd + page - 1) / page * page};
        return 1;
    }
    return 0;
}

ZeroFill zeroFillOf(Address at) {
    // The engine's own records lie in one segment: found once. A plain static:
    // the engine runs one job at a time, and thread-local storage in a library
    // loaded at run time is a block the leak checker misreads at exit.
    static ZeroFill last;
    if (at >= last.begin && at < last.end) return last;
    Search s{at, {}};
    if (::dl_iterate_phdr(findSegment, &s) == 1 && s.found.end > s.found.begin) last = s.found;
    return s.found;
}

}  // namespace

void zeroStatic(void* at, std::size_t bytes) {
    char* const p = static_cast<char*>(at);
    const Address page = pageSize();
    const Address a = reinterpret_cast<Address>(p);
    const ZeroFill zone = zeroFillOf(a);
    Address first = std::max((a + page - 1) / page * page, zone.begin);
    Address last = std::min((a + bytes) / page * page, zone.end);
    // Too little to be worth a system call.
    if (last < first + 2 * page) {
        std::memset(p, 0, bytes);
        return;
    }
    std::memset(p, 0, first - a);
    std::memset(reinterpret_cast<char*>(last), 0, a + bytes - last);

    // Which pages are held: those are written (a run that used them will again),
    // the rest are given back, a page swapped out with the others.
    constexpr std::size_t Batch = 4096;
    unsigned char held[Batch];
    while (first < last) {
        const std::size_t count = std::min<std::size_t>((last - first) / page, Batch);
        void* const from = reinterpret_cast<void*>(first);
        if (::mincore(from, count * page, held) != 0) {
            std::memset(from, 0, count * page);
        } else {
            for (std::size_t i = 0; i < count;) {
                std::size_t j = i + 1;
                const bool inCore = held[i] & 1;
                while (j < count && static_cast<bool>(held[j] & 1) == inCore) ++j;
                char* const run = reinterpret_cast<char*>(first + i * page);
                const std::size_t length = (j - i) * page;
                if (inCore || ::madvise(run, length, MADV_DONTNEED) != 0) std::memset(run, 0, length);
                i = j;
            }
        }
        first += count * page;
    }
}

}  // namespace pyrle::pages
