// Dimensions of standard class flanges: the file B_ANSIDM and the fixed tables
// of the hubbed kinds it does not hold.
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "calc/flanges/flanges.h"
#include "data/run.h"
#include "data/words.h"
#include "output/page_emitter.h"
#include "platform/files.h"
#include "platform/host.h"
#include "platform/little_endian.h"
#include "services/files_service.h"
#include "services/results.h"

namespace pyrle {
namespace {

constexpr std::int64_t Words = 23;
constexpr std::int64_t RecordBytes = 92;
constexpr std::int64_t IndexRecords = 20;
constexpr const char* FileName = "B_ANSIDM";

// Nominal sizes of the index (positions 40..46 of a class's two rows never match).
constexpr std::array<float, 39> Sizes = {0.5f, 0.75f, 1.0f, 1.25f, 1.5f, 2.0f, 2.5f, 3.0f, 3.5f, 4.0f,
                                         5.0f, 6.0f, 8.0f, 10.0f, 12.0f, 14.0f, 16.0f, 18.0f, 20.0f, 22.0f,
                                         24.0f, 26.0f, 28.0f, 30.0f, 32.0f, 34.0f, 36.0f, 38.0f, 40.0f, 42.0f,
                                         44.0f, 46.0f, 48.0f, 50.0f, 52.0f, 54.0f, 56.0f, 58.0f, 60.0f};
constexpr std::array<float, 8> IndexClasses = {75, 150, 300, 400, 600, 900, 1500, 2500};
// Pipe outside diameters of the sizes (ASME B36.10M); from NPS 14 on the size
// itself.
constexpr std::array<float, 15> PipeDiameters = {0.84f, 1.05f,  1.315f, 1.66f,  1.9f,   2.375f, 2.875f, 3.5f,
                                                 4.0f,  4.5f,   5.563f, 6.625f, 8.625f, 10.75f, 12.75f};
constexpr std::array<float, 6> TableClasses = {150, 300, 600, 900, 1500, 2500};

// Fixed tables by size row 1..20 (NPS 1/2 .. 20, then 24) and class column, in
// inches, of the ASME B16.5 flange kinds the file does not hold.
constexpr float Hub15[20][6] = {
    {1.5f, 1.75f, 1.75f, 2.0f, 2.0f, 2.25f},           {1.88f, 2.19f, 2.19f, 2.25f, 2.25f, 2.5f},
    {2.25f, 2.44f, 2.44f, 2.56f, 2.56f, 2.81f},        {2.62f, 2.81f, 2.81f, 2.94f, 2.94f, 3.5f},
    {3.0f, 3.25f, 3.25f, 3.25f, 3.25f, 3.94f},         {3.69f, 3.94f, 3.94f, 5.06f, 5.06f, 5.12f},
    {4.44f, 4.62f, 4.62f, 5.88f, 5.88f, 5.94f},        {4.94f, 5.38f, 5.38f, 6.06f, 6.19f, 7.0f},
    {5.94f, 6.0f, 5.81f, 0.0f, 0.0f, 0.0f},            {6.44f, 6.62f, 7.06f, 7.44f, 7.5f, 8.38f},
    {7.25f, 8.0f, 8.88f, 9.0f, 9.12f, 10.0f},          {8.25f, 9.38f, 9.88f, 10.69f, 10.31f, 11.38f},
    {10.5f, 11.56f, 11.94f, 13.31f, 12.94f, 14.12f},   {12.81f, 13.62f, 15.0f, 16.31f, 16.06f, 17.38f},
    {15.56f, 15.94f, 17.25f, 18.81f, 19.38f, 20.12f},  {17.12f, 18.44f, 18.56f, 19.62f, 21.5f, 0.0f},
    {19.62f, 20.5f, 21.38f, 21.69f, 23.88f, 0.0f},     {20.94f, 22.75f, 23.19f, 24.06f, 26.25f, 0.0f},
    {23.19f, 25.0f, 25.94f, 26.38f, 28.12f, 0.0f},     {27.5f, 29.62f, 30.06f, 31.62f, 33.62f, 0.0f},
};
constexpr float Hub16[20][6] = {
    {3.5f, 3.75f, 3.75f, 4.75f, 4.75f, 5.25f},     {3.88f, 4.62f, 4.62f, 5.12f, 5.12f, 5.5f},
    {4.25f, 4.88f, 4.88f, 5.88f, 5.88f, 6.25f},    {4.62f, 5.25f, 5.25f, 6.25f, 6.25f, 7.25f},
    {5.0f, 6.12f, 6.12f, 7.0f, 7.0f, 8.0f},        {6.0f, 6.5f, 6.5f, 8.5f, 8.5f, 9.25f},
    {7.0f, 7.5f, 7.5f, 9.62f, 9.62f, 10.5f},       {7.5f, 8.25f, 8.25f, 9.5f, 10.5f, 12.0f},
    {8.5f, 9.0f, 9.0f, 0.0f, 0.0f, 0.0f},          {9.0f, 10.0f, 10.75f, 11.5f, 12.25f, 14.0f},
    {10.0f, 11.0f, 13.0f, 13.75f, 14.75f, 16.5f},  {11.0f, 12.5f, 14.0f, 15.0f, 15.5f, 19.0f},
    {13.5f, 15.0f, 16.5f, 18.5f, 19.0f, 21.75f},   {16.0f, 17.5f, 20.0f, 21.5f, 23.0f, 26.5f},
    {19.0f, 20.5f, 22.0f, 24.0f, 26.5f, 30.0f},    {21.0f, 23.0f, 23.75f, 25.25f, 29.5f, 0.0f},
    {23.5f, 25.5f, 27.0f, 27.75f, 32.5f, 0.0f},    {25.0f, 28.0f, 29.25f, 31.0f, 36.0f, 0.0f},
    {27.5f, 30.5f, 32.0f, 33.75f, 38.75f, 0.0f},   {32.0f, 36.0f, 37.0f, 41.0f, 46.0f, 0.0f},
};
constexpr float Bore15[20] = {0.55f, 0.74f, 0.96f, 1.28f, 1.5f,  1.94f, 2.32f, 2.9f,  3.36f, 3.83f,
                              4.81f, 5.76f, 7.62f, 9.56f, 11.38f, 14.0f, 16.0f, 18.0f, 20.0f, 24.0f};
// Set 14, NPS 1/2 and 3/4: hub diameter by class column.
constexpr float SmallHub14[2][6] = {{1.25f, 1.5f, 1.5f, 1.56f, 1.56f, 1.81f}, {1.62f, 1.88f, 1.88f, 1.81f, 1.81f, 2.06f}};

// The two series indexes as read this run: index[series][row][column].
struct Index {
    bool read = false;
    std::array<std::array<std::array<std::int32_t, Words>, IndexRecords>, 2> entry{};
};
Index gIndex;

// Column 1..6 of the fixed tables; any other class takes the first.
std::int64_t tableColumn(float cls) {
    for (std::size_t i = 0; i < TableClasses.size(); ++i)
        if (cls == TableClasses[i]) return static_cast<std::int64_t>(i) + 1;
    return 1;
}

// 1-based position of the first list value v with x <= 1.01 v; 0 for none.
template <std::size_t N>
std::int64_t firstAtLeast(const std::array<float, N>& list, float x) {
    for (std::size_t i = 0; i < N; ++i)
        if (x <= 1.01f * list[i]) return static_cast<std::int64_t>(i) + 1;
    return 0;
}

std::int32_t littleEndianInt(const unsigned char* p) {
    const std::uint32_t bits = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                               (static_cast<std::uint32_t>(p[2]) << 16) |
                               (static_cast<std::uint32_t>(p[3]) << 24);
    return static_cast<std::int32_t>(bits);
}

void sayUnreadable() {
    ReportFileFailureOnce("Class flange dimension file could not be read: ", std::string(FileName) + ".PDA");
}

// Reads both indexes from the open file; the cache holds them only when every
// record was read.
bool readIndexes(std::int64_t unit) {
    Index fresh;
    unsigned char raw[RecordBytes];
    for (std::int64_t series = 0; series < 2; ++series) {
        for (std::int64_t row = 0; row < IndexRecords; ++row) {
            if (files::readDirect(unit, series * IndexRecords + row + 1, raw) != files::Read::Ok) return false;
            for (std::int64_t w = 0; w < Words; ++w) fresh.entry[series][row][w] = littleEndianInt(raw + 4 * w);
        }
    }
    fresh.read = true;
    gIndex = fresh;
    return true;
}

// Position 1..39 of the nominal size of a pipe of outside diameter d (job units), 0 for none.
std::int64_t sizeOfDiameter(float d, float L) {
    for (std::size_t i = 0; i < Sizes.size(); ++i) {
        const float pipe = i < PipeDiameters.size() ? PipeDiameters[i] : Sizes[i];
        if (0.98f * L * pipe <= d && d <= 1.02f * L * pipe) return static_cast<std::int64_t>(i) + 1;
    }
    return 0;
}

// Row 1..20 of the fixed tables for size position s; 0 where they hold none (NPS 22, above 24).
std::int64_t tableRow(std::int64_t s) {
    if (s >= 1 && s <= 19) return s;
    return s == 21 ? 20 : 0;
}

}  // namespace

void ResetClassDimensionCache() { gIndex = Index{}; }

void B_ANSIRD(char series, float cls, float nominalSize, Array1<float, 23>& words, std::int64_t& status) {
    words = Array1<float, 23>{};
    status = 1;
    if (!(cls > 0.0f) || !(nominalSize > 0.0f)) return;

    std::int64_t unit = RUNCTL.file(role::StandardData);
    if (unit <= 0) unit = role::StandardData;
    std::int64_t st = 0;
    B_FILOPN(1, unit, FileName, "PDA", 1, RecordBytes, 1, "DUDFORZZ", st);
    if (st != 0) {
        sayUnreadable();
        return;
    }
    bool failed = !gIndex.read && !readIndexes(unit);
    const std::int64_t s = firstAtLeast(Sizes, nominalSize);
    const std::int64_t c = firstAtLeast(IndexClasses, cls);
    if (!failed && s > 0 && c > 0) {
        const auto& index = gIndex.entry[series == 'B' ? 1 : 0];
        const std::int64_t row = s <= Words ? 2 * c - 1 : 2 * c;
        const std::int64_t column = s <= Words ? s : s - Words;
        const std::int32_t record = index[row - 1][column - 1];
        unsigned char raw[RecordBytes];
        if (record >= 1) {
            if (files::readDirect(unit, record, raw) == files::Read::Ok) {
                for (std::int64_t w = 1; w <= Words; ++w) {
                    const float v = littleEndianFloat(raw + 4 * (w - 1));
                    words(w) = std::isfinite(v) ? v : 0.0f;
                }
                status = 0;
            } else {
                failed = true;
            }
        }
    }
    B_FILOPN(2, unit, FileName, "PDA", 1, RecordBytes, 1, "DUDFORZZ", st);
    if (failed) sayUnreadable();
}

void B_ANSDIM(float cls, std::int64_t sizeIndex, float& bore, float& hubDiameter, std::int64_t set) {
    if (sizeIndex < 1 || sizeIndex > 20) return;
    const std::int64_t col = tableColumn(cls);
    const float L = RUNSET(run::LengthFactor);
    if (set == 15) {
        hubDiameter = Hub15[sizeIndex - 1][col - 1] * L;
        if (hubDiameter > 0.0f) bore = Bore15[sizeIndex - 1] * L;
    } else if (set == 16) {
        hubDiameter = Hub16[sizeIndex - 1][col - 1] * L;
    }
}

void B_ANSFDM(float cls, float outsideDiameter, float type, ClassFlangeDims& dims) {
    hostProgress(1, " B_ANSFDM");
    const Text<4> savedTag = RUNFLG.RTNTAG;
    RUNFLG.RTNTAG.set("ANSF");
    dims = ClassFlangeDims{};
    const float L = RUNSET(run::LengthFactor);
    const float D = outsideDiameter;
    const auto code = static_cast<std::int64_t>(std::lround(type));
    const std::int64_t set = code <= 52 ? 11 : code >= 57 ? 16 : code - 41;

    const std::int64_t s = L > 0.0f ? sizeOfDiameter(D, L) : 0;
    if (s == 0) {
        if (!(L > 0.0f) || D / L <= 60.0f || CURCOD() == 3.0f)
            B_MSGPST(110, NoteKind, 0, 0, 0, D);
        else
            B_MSGPST(109, LimitKind, 0, 0, 0, 0.0f);
        RUNFLG.RTNTAG = savedTag;
        return;
    }

    const bool seriesB = RUNSET(run::FlangeSeries) == 2.0f;
    Array1<float, 23> w{};
    std::int64_t status = 0;
    B_ANSIRD(s > 21 && seriesB ? 'B' : 'A', cls, Sizes[s - 1], w, status);
    // Large series B bolt sizes were kept ten times over.
    if (seriesB && w(flclass::BoltSize) >= 7.5f) w(flclass::BoltSize) /= 10.0f;
    if (status != 0) {
        B_MSGPST(110, NoteKind, 0, 0, 0, D);
        RUNFLG.RTNTAG = savedTag;
        return;
    }

    if (set == 14 && s <= 2) {
        w(flclass::Bore) = s == 1 ? 0.5f : 0.75f;
        w(flclass::HubLength) = 9.0f;
        for (std::size_t i = 0; i < TableClasses.size(); ++i)
            if (cls == TableClasses[i]) w(flclass::SmallHubDiameter) = SmallHub14[s - 1][i];
    }

    const std::int64_t hubLengthWord = set == 11 ? 7 : set == 12 ? 8 : set == 13 ? 6 : 9;
    const std::int64_t boreWord = set == 11 ? 20 : set == 12 ? 21 : set == 13 ? 22 : set == 15 ? 0 : 23;
    std::int64_t hubWord = 11;
    if (set == 14 && !(cls == 150.0f && w(flclass::HubDiameter) == 3.06f)) hubWord = 12;

    dims.outsideDiameter = w(flclass::OutsideDiameter) * L;
    dims.boltCircle = w(flclass::BoltCircle) * L;
    dims.boltHole = w(flclass::BoltHole) * L;
    dims.boltCount = w(flclass::BoltCount);
    dims.boltSize = w(flclass::BoltSize) * L;
    dims.hubLength = w(hubLengthWord) * L;
    dims.thickness = w(flclass::Thickness) * L;
    dims.hubDiameter = w(hubWord) * L;
    dims.bore = boreWord > 0 ? w(boreWord) * L : 0.0f;
    dims.raisedFace = w(flclass::RaisedFace) * L;
    for (std::int64_t k = 1; k <= 3; ++k) {
        dims.further(k) = w(13 + k) * L;
        dims.gasketWidth(k) = w(16 + k) * L;
    }

    if (set == 15 || set == 16) B_ANSDIM(cls, tableRow(s), dims.bore, dims.hubDiameter, set);
    if (dims.bore == 0.0f) dims.bore = Sizes[s - 1] * L;
    if (!(dims.outsideDiameter > 0.0f)) B_MSGPST(110, NoteKind, 0, 0, 0, D);
    RUNFLG.RTNTAG = savedTag;
}

}  // namespace pyrle
