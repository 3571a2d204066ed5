#include "services/result_store.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "data/master.h"
#include "data/run.h"
#include "services/files_service.h"
#include "platform/files.h"
#include "services/host_line.h"
#include "platform/host.h"

namespace pyrle {

namespace {

std::int64_t g_allocated = 0;  // highest record number reserved so far
bool g_open = false;
bool g_failureSaid = false;  // the store file's failure reaches the host once per run

// More records than this are never reserved for one component: only six are
// used, and the bound keeps the allocation counter far from overflow.
constexpr std::int64_t ReserveLimit = 1000;

void sayFailure() {
    if (g_failureSaid) return;
    g_failureSaid = true;
    ReportFileFailureOnce("Scratch file not written: ", ScratchFileName(ResultStoreUnit));
}

// What the store file holds, record by record: restores read it here instead of
// from the file, which the sizing loops ask hundreds of thousands of times a
// run. It changes only with a write the file layer took, so it reads as the file.
std::vector<float> g_image;

constexpr std::size_t RecordWords = 100;
constexpr std::size_t ImageRoom = 64 * 1024;  // words; a run stores a few hundred records

std::int64_t imageRecords() { return static_cast<std::int64_t>(g_image.size() / RecordWords); }

void openStore() {
    std::int64_t status = 0;
    B_FILOPN(1, ResultStoreUnit, "FORT53", "TMP", 3, ResultStoreRecordLength, 300, "DUDFUWZZ", status);
    if (status != 0) sayFailure();
    // The sizing loops store the same records thousands of times a run: the
    // file gets them when the calculation ends, and on every other way out of
    // the run, through the file layer's flush and close.
    files::holdRecords(ResultStoreUnit);
    // Counted as open even after a failure, so that the open is not retried on
    // every call; the writes then fail and have been said.
    g_open = true;
    g_image.clear();
    // Room for a whole run's store from the start: a copy at each growth would
    // touch fresh pages twice over, and a fresh process pays for every one.
    g_image.reserve(ImageRoom);
    float record[RecordWords];
    while (files::readDirect(ResultStoreUnit, imageRecords() + 1, record) == files::Read::Ok)
        g_image.insert(g_image.end(), record, record + RecordWords);
}

bool readRecord(std::int64_t record, float* to) {
    if (record < 1 || record > imageRecords()) return false;
    std::copy_n(g_image.begin() + static_cast<std::ptrdiff_t>((record - 1) * RecordWords), RecordWords, to);
    return true;
}

bool writeRecord(std::int64_t record, const float* data) {
    // The sweeps store the same record again and again: a record the open
    // store already holds byte for byte needs no write (the image is what the
    // file layer took, and a record below the image's end is in the file).
    const float* held = record >= 1 && record <= imageRecords()
                            ? g_image.data() + static_cast<std::ptrdiff_t>((record - 1) * RecordWords)
                            : nullptr;
    if (held && std::memcmp(held, data, RecordWords * sizeof(float)) == 0 && files::isOpen(ResultStoreUnit))
        return true;
    if (!files::writeDirect(ResultStoreUnit, record, data)) return false;
    // Records skipped over read as zeros from the file, and so here.
    if (record > imageRecords()) g_image.resize(static_cast<std::size_t>(record) * RecordWords, 0.0f);
    std::copy_n(data, RecordWords, g_image.begin() + static_cast<std::ptrdiff_t>((record - 1) * RecordWords));
    return true;
}

float* setA(std::int64_t k) { return &COMPRSLT.A(1, k); }
float* setB(std::int64_t k) { return &COMPRSLT.B(1, k); }

}  // namespace

void ResetResultStore() {
    std::memset(&DSKIDX, 0, sizeof DSKIDX);
    g_allocated = 0;
    g_failureSaid = false;
    files::close(ResultStoreUnit);
    g_open = false;
    g_image.clear();
    RUNFLG.storeOpen = 0.0f;
    const std::string path = ScratchPath(ResultStoreUnit);
    if (!path.empty()) files::remove(path);
}

void DSKIO(std::int64_t mode, std::int64_t kind, std::int64_t count, std::int64_t component,
           std::int64_t& status) {
    if (component < 1) return;
    status = 0;

    if (RUNFLG.storeOpen == 0.0f) {
        RUNFLG.storeOpen = 1.0f;
        g_open = false;
    }
    if (!g_open) openStore();

    // Numbers beyond the index are never stored.
    if (component > comp::StoreLimit) {
        if (mode == 1) {
            status = 1;
            for (std::int64_t k = 1; k <= 5; ++k) std::fill_n(setA(k), 100, 0.0f);
        }
        return;
    }

    std::int64_t first = DSKIDX.first(component);
    std::int64_t n = DSKIDX.count(component);

    if (mode == 1) {
        bool readable = first >= 1;
        if (readable && !readRecord(first, setA(1))) readable = false;
        if (!readable) {
            // Never stored, or its first record cannot be read back.
            status = 1;
            for (std::int64_t k = 1; k <= 5; ++k) std::fill_n(setA(k), 100, 0.0f);
            return;
        }
        for (std::int64_t k = 2; k <= 6 && k <= n; ++k)
            if (!readRecord(first + k - 1, setA(k)))
                std::fill_n(setA(k), 100, 0.0f);  // reserved but never written
        return;
    }

    std::int64_t wanted = std::clamp<std::int64_t>(count, 1, ReserveLimit);
    // Component 118 holds a bellows (three records) or a thick-walled joint
    // (six): its first store takes six, so a joint stored after a bellows
    // finds all of its records in place.
    if (first < 1 && component == JointResultsNew) wanted = std::max<std::int64_t>(wanted, 6);
    if (first < 1) {
        // A first store reserves at least the one record it writes.
        n = wanted;
        first = g_allocated + 1;
        g_allocated += n;
        DSKIDX.count(component) = n;
        DSKIDX.first(component) = first;
    } else if (wanted > n) {
        // More records than were reserved: the component moves to a fresh block
        // at the end of the store, so that no write reaches the records of the
        // component stored after it. What it had is carried over.
        const std::int64_t moved = g_allocated + 1;
        float record[100];
        for (std::int64_t k = 1; k <= std::min<std::int64_t>(n, 6); ++k) {
            if (!readRecord(first + k - 1, record)) continue;
            if (!writeRecord(moved + k - 1, record)) sayFailure();
        }
        first = moved;
        n = wanted;
        g_allocated += n;
        DSKIDX.count(component) = n;
        DSKIDX.first(component) = first;
    }
    if (kind != 1 && kind != 3) return;
    for (std::int64_t k = 1; k <= 6 && k <= n; ++k) {
        const float* data = kind == 1 ? setB(k) : setA(k);
        if (!writeRecord(first + k - 1, data)) sayFailure();
    }
}

void FlushResultStore() {
    if (g_open && files::isOpen(ResultStoreUnit) && !files::flush(ResultStoreUnit)) sayFailure();
}

bool StoreComponentRecord(std::int64_t component, std::int64_t record, std::span<const float> values) {
    if (component < 1 || component > comp::StoreLimit || values.size() > 100) return false;
    const std::int64_t first = DSKIDX.first(component);
    const std::int64_t n = DSKIDX.count(component);
    if (first < 1 || record < 1 || record > n) return false;
    if (RUNFLG.storeOpen == 0.0f) {
        RUNFLG.storeOpen = 1.0f;
        g_open = false;
    }
    if (!g_open) openStore();
    float data[100] = {};
    std::copy(values.begin(), values.end(), data);
    if (writeRecord(first + record - 1, data)) return true;
    sayFailure();
    return false;
}

}  // namespace pyrle
