// The tube layout handed to the host in two scratch files: file 73 one
// sequential record of the working block, file 74 one direct-access record of
// the tube map and the result block. The byte order of both is the field
// order below, each array whole; hosts read them by offset.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "calc/bundle/bundle.h"
#include "data/tubelayout.h"
#include "output/page_emitter.h"
#include "platform/files.h"
#include "services/files_service.h"

namespace pyrle {

static_assert(std::endian::native == std::endian::little, "the files are little-endian: values are copied as they lie");
static_assert(sizeof(float) == 4);
static_assert(sizeof(TLayCm::TUBMAP) == std::size_t{LayoutMaxRows} * 400, "map rows lie back to back");

namespace {

constexpr std::int64_t WorkingUnit = 73;
constexpr std::int64_t ResultUnit = 74;
constexpr std::size_t WorkingBytes = 7272;
constexpr std::size_t ResultBytes = 167376;
constexpr std::int64_t ResultRecordBytes = 180000;

struct Field {
    void* at;
    std::size_t bytes;
};

template <typename T>
Field one(T& v) {
    return {&v, sizeof v};
}
template <typename T, std::size_t N>
Field whole(Array1<T, N>& a) {
    return {a.data(), sizeof(T) * N};
}

std::vector<Field> workingFields(TLayCm& t) {
    return {whole(t.RowX0),          whole(t.RowY),           whole(t.RowHalfCount),  whole(t.RowCount),
            whole(t.BandFirstRow),   whole(t.BandRows),       whole(t.BandPassTubes), whole(t.LaneY),
            // The arrangement used; TubePassLoutType, its copy, comes near the end.
            one(t.LayoutArrangement), one(t.LayoutArea),      whole(t.TieRodX),       whole(t.TieRodY),
            one(t.XStep),            one(t.RowStep),          one(t.OtlRadius),       one(t.TubeRadius),
            one(t.PassCount),        one(t.spare1),           one(t.PatternUsed),     one(t.XShift),
            one(t.YShift),           one(t.RowParityStart),   one(t.OddBands),        one(t.BandCount),
            one(t.PassImbalance),    one(t.FullHeight),       whole(t.CutLine),       one(t.BafCutUsed),
            one(t.BafCutOrient),     one(t.LayoutRows),       one(t.LayoutTubes),     one(t.BaffleDia),
            one(t.LanePitch),        one(t.spare2),           one(t.TieRodDiameter),  one(t.SpacerDiameter),
            one(t.PassCountIn),      one(t.PatternCode),      whole(t.WinTubes),      whole(t.WinRows),
            one(t.MaxRowTubes),      one(t.ShellID),          one(t.TubePitch),       one(t.ShellKind),
            one(t.BaffleKind),       one(t.TubePassLoutType), one(t.TubeDia)};
}

std::vector<Field> resultFields(TLayCm& t) {
    return {one(t.TubeMapGiven),       {t.TUBMAP, sizeof t.TUBMAP},  whole(t.TubeLocX),
            whole(t.TubeLocY),         one(t.TubeRowCount),          whole(t.TubeNumPerRow),
            one(t.PassBandCount),      whole(t.PassBandFirstRow),    whole(t.PassBandRows),
            one(t.TubeToTubeXDist),    whole(t.BafCutDistFromCenter), whole(t.PassRibDist),
            one(t.TieRodCount),        whole(t.TieRodLocX),          whole(t.TieRodLocY),
            one(t.TieRodDia),          one(t.SpacerDia),             one(t.ImpPlateWidth),
            one(t.ImpPlateLength),     one(t.ImpPlateDist),          one(t.ImpPlateTks),
            one(t.ImpProtType),        one(t.ImpPlateDia),           whole(t.SealStripAngle),
            whole(t.SealStripHeight),  whole(t.SealStripTks),        whole(t.SealStripOrient)};
}

void unpack(const std::vector<Field>& fields, const std::vector<unsigned char>& in) {
    std::size_t at = 0;
    for (const Field& f : fields) {
        std::memcpy(f.at, in.data() + at, f.bytes);
        at += f.bytes;
    }
}

std::size_t sizeOf(const std::vector<Field>& fields) {
    std::size_t n = 0;
    for (const Field& f : fields) n += f.bytes;
    return n;
}

void notWritten(std::int64_t unit) { ReportFileFailureOnce("Scratch file not written: ", ScratchFileName(unit)); }
void sayNotRead(std::int64_t unit) { ReportFileFailureOnce("Scratch file not read: ", ScratchFileName(unit)); }

// A name without a folder would be opened in the process's current folder.
bool inAFolder(std::int64_t unit) { return ScratchPath(unit).find_first_of("\\/") != std::string::npos; }

bool save(std::int64_t unit, std::string_view name, std::int64_t recordLength, std::string_view openCode,
          const std::vector<Field>& fields, bool direct) {
    if (!inAFolder(unit)) {
        notWritten(unit);
        return false;
    }
    // Opened "new": an older file goes first, so nothing of a longer one stays
    // behind this run's record.
    files::remove(ScratchPath(unit));
    std::int64_t status = 0;
    B_FILOPN(1, unit, name, "TMP", 3, recordLength, 1, openCode, status);
    if (status != 0) {
        notWritten(unit);
        return false;
    }
    // Written from the record where it lies: the tube map alone is 160 KB.
    std::vector<files::Piece> pieces;
    for (const Field& f : fields) pieces.push_back({f.at, static_cast<std::int64_t>(f.bytes)});
    const bool written = direct ? files::writeDirectPieces(unit, 1, pieces)
                                : files::writeRecord(unit, std::span<const files::Piece>(pieces));
    B_FILOPN(2, unit, name, "TMP", 3, 0, 0, openCode, status);
    if (!written) notWritten(unit);
    return written;
}

// The record's bytes, or an empty buffer when the file cannot be opened or its
// record is not whole.
std::vector<unsigned char> load(std::int64_t unit, std::string_view name, std::int64_t recordLength,
                                std::string_view openCode, std::size_t dataBytes, bool direct) {
    std::vector<unsigned char> data;
    if (!inAFolder(unit)) {
        sayNotRead(unit);
        return data;
    }
    std::int64_t status = 0;
    B_FILOPN(1, unit, name, "TMP", 3, recordLength, 1, openCode, status);
    if (status != 0) {
        sayNotRead(unit);
        return data;
    }
    bool ok = false;
    if (direct) {
        data.resize(static_cast<std::size_t>(recordLength));
        ok = files::readDirect(unit, 1, data.data()) == files::Read::Ok;
    } else {
        data.resize(dataBytes);
        std::int64_t length = 0;
        ok = files::readRecord(unit, data.data(), static_cast<std::int64_t>(dataBytes), length) == files::Read::Ok &&
             length == static_cast<std::int64_t>(dataBytes);
    }
    B_FILOPN(2, unit, name, "TMP", 3, 0, 0, openCode, status);
    if (!ok) {
        sayNotRead(unit);
        data.clear();
    }
    return data;
}

}  // namespace

void B_SAVE73() {
    const std::vector<Field> working = workingFields(TLAYCM);
    const std::vector<Field> result = resultFields(TLAYCM);
    if (sizeOf(working) != WorkingBytes || sizeOf(result) != ResultBytes) return;  // a record changed shape

    save(WorkingUnit, "FORT73", 0, "DUSVNWZZ", working, false);
    save(ResultUnit, "FORT74", ResultRecordBytes, "DUDVNWZZ", result, true);
}

bool B_LOAD73() {
    const std::vector<Field> working = workingFields(TLAYCM);
    const std::vector<Field> result = resultFields(TLAYCM);
    if (sizeOf(working) != WorkingBytes || sizeOf(result) != ResultBytes) return false;

    // Each file whole or not at all: a broken one leaves its block as it was.
    const std::vector<unsigned char> w = load(WorkingUnit, "FORT73", 0, "DUSVOWZZ", WorkingBytes, false);
    if (!w.empty()) unpack(working, w);
    const std::vector<unsigned char> r = load(ResultUnit, "FORT74", ResultRecordBytes, "DUDVOWZZ", ResultBytes, true);
    if (!r.empty()) unpack(result, r);
    return !w.empty() && !r.empty();
}

}  // namespace pyrle
