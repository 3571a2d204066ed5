#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>

#include "output/drawings.h"
#include "output/file_access.h"
#include "output/page_emitter.h"
#include "platform/files.h"
#include "platform/host.h"
#include "pyrle/engine.h"

namespace pyrle {

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr char Magic[7] = {'R', 'F', 'D', '2', '.', '0', '\0'};
constexpr std::size_t LineLimit = 256;

std::int32_t getI32(const unsigned char* p) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | p[i];
    std::int32_t r;
    std::memcpy(&r, &v, 4);
    return r;
}
float getF32(const unsigned char* p) {
    const std::int32_t i = getI32(p);
    float f;
    std::memcpy(&f, &i, 4);
    return f;
}
void putI32(unsigned char* p, std::int32_t value) {
    std::uint32_t v;
    std::memcpy(&v, &value, 4);
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
void putF32(unsigned char* p, float value) {
    std::int32_t i;
    std::memcpy(&i, &value, 4);
    putI32(p, i);
}

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Lines of a text drawing, without line ends, cut at 256 characters; a first
// line beginning with "VER" is passed over.
class TextDrawingLines {
public:
    explicit TextDrawingLines(std::FILE* f) : f_(f) {}
    bool next(std::string& line) {
        if (!readOne(line)) return false;
        if (first_) {
            first_ = false;
            if (line.starts_with("VER")) return readOne(line);
        }
        return true;
    }

private:
    bool readOne(std::string& line) { return ReadLimitedLine(f_, line, LineLimit); }
    std::FILE* f_;
    bool first_ = true;
};

double radians(double degrees) { return degrees * Pi / 180.0; }

// The largest x and y of an arc, taken at whole degrees from its start.
void arcExtent(double cx, double cy, double rx, double ry, double start, double sweep, double& w, double& h) {
    if (!std::isfinite(start) || !std::isfinite(sweep)) return;
    const double a = std::trunc(start);
    const double s = std::trunc(sweep);
    // Past a full turn the same whole degrees come round again.
    const long steps = static_cast<long>(std::min(std::fabs(s), 360.0));
    const double step = s < 0 ? -1.0 : 1.0;
    for (long i = 0; i <= steps; ++i) {
        const double t = radians(a + step * static_cast<double>(i));
        w = std::max(w, cx + rx * std::cos(t));
        h = std::max(h, cy + ry * std::sin(t));
    }
}

struct TextDrawing {
    std::int32_t count = 0;
    std::vector<DrawingRecord> records;
    std::vector<char> pool;
    double width = 0, height = 0;
};

std::int32_t symbolLength(double n) {
    if (!(n > 0)) return 0;
    return static_cast<std::int32_t>(std::min<double>(std::trunc(n), SymbolFieldLimit));
}

void countText(std::FILE* f, std::int32_t& count, std::int32_t& poolSize) {
    TextDrawingLines lines(f);
    std::string line;
    std::int32_t n = 0, p = 0;
    FixedField fields[3];
    while (lines.next(line)) {
        const char command = line.empty() ? ' ' : line[0];
        if (command == 'T') break;
        if (command == 'A' || command == 'C' || command == 'E') {
            ++n;
            if (!lines.next(line)) break;
        } else if (command == 'S') {
            ++n;
            if (!lines.next(line)) break;
            ParseFixedColumns(line, "F54F63I02", fields);
            p += symbolLength(fields[2].value);
            if (!lines.next(line)) break;
        } else if (command == 'D' || command == 'L' || command == 'M') {
            ++n;
        }
    }
    count = n;
    poolSize = p;
}

void readText(std::FILE* f, TextDrawing& d) {
    TextDrawingLines lines(f);
    std::string line;
    double scale = 1, x0 = 0, y0 = 0, w = 0, h = 0;
    FixedField c[5];
    auto takeMax = [&](double x, double y) {
        w = std::max(w, x);
        h = std::max(h, y);
    };
    while (lines.next(line)) {
        ParseFixedColumns(line, "A01F84F84I02", c);
        const char command = c[0].text.empty() ? ' ' : c[0].text[0];
        double x = c[1].value, y = c[2].value;
        if (command != 'F' && command != 'L' && command != 'O' && command != 'V') {
            x = x * scale + x0;
            y = y * scale + y0;
            takeMax(x, y);
        }
        DrawingRecord r;
        r.command = command;
        bool store = false;
        switch (command) {
            case 'A': {
                if (!lines.next(line)) break;
                ParseFixedColumns(line, "X01F84F84F84", c);
                const double tx = c[0].value * scale + x0, ty = c[1].value * scale + y0;
                takeMax(tx, ty);
                r.p1 = static_cast<float>(tx);
                r.p2 = static_cast<float>(ty);
                r.p3 = static_cast<float>(c[2].value * scale);
                store = true;
                break;
            }
            case 'C': {
                if (!lines.next(line)) break;
                ParseFixedColumns(line, "F84F73F73", c);
                double radius = c[0].value * scale;
                const double start = c[1].value, sweep = c[2].value;
                if (radius < 0) {
                    radius = -radius;
                } else {
                    x -= radius * std::cos(radians(start));
                    y -= radius * std::sin(radians(start));
                }
                arcExtent(x, y, radius, radius, start, sweep, w, h);
                r.p1 = static_cast<float>(radius);
                r.p2 = static_cast<float>(start);
                r.p3 = static_cast<float>(sweep);
                store = true;
                break;
            }
            case 'E': {
                if (!lines.next(line)) break;
                ParseFixedColumns(line, "X01F84F84F73F73", c);
                const double rx = c[0].value * scale, ry = c[1].value * scale;
                arcExtent(x, y, rx, ry, c[2].value, c[3].value, w, h);
                r.p1 = static_cast<float>(rx);
                r.p2 = static_cast<float>(ry);
                r.p3 = static_cast<float>(c[2].value);
                r.p4 = static_cast<float>(c[3].value);
                store = true;
                break;
            }
            case 'S': {
                if (!lines.next(line)) break;
                ParseFixedColumns(line, "F54F63I02", c);
                const double height = c[0].value * 1.45 * scale;
                const std::int32_t n = symbolLength(c[2].value);
                const double angle = c[1].value;
                if (!lines.next(line)) break;
                const auto offset = static_cast<std::int32_t>(d.pool.size());
                std::string text = line.substr(0, std::min<std::size_t>(line.size(), static_cast<std::size_t>(n)));
                text.resize(static_cast<std::size_t>(n), ' ');
                d.pool.insert(d.pool.end(), text.begin(), text.end());
                h = std::max(h, y + height);
                r.p1 = static_cast<float>(height);
                r.p2 = static_cast<float>(angle);
                r.p3 = static_cast<float>(n);
                r.p4 = static_cast<float>(offset);
                store = true;
                break;
            }
            case 'F': scale = x / 1000.0; break;
            case 'O':
                x0 += x * scale;
                y0 += y * scale;
                break;
            case 'V':
                if (x == 3.0 || x == 4.0) lines.next(line);
                break;
            case 'D': case 'L': case 'M': store = true; break;
            default: break;
        }
        if (command == 'T') break;
        if (store) {
            r.x = static_cast<float>(x);
            r.y = static_cast<float>(y);
            d.records.push_back(r);
        } else if (command == 'A' || command == 'C' || command == 'E' || command == 'S') {
            break;  // the file ended inside the command
        }
    }
    d.count = static_cast<std::int32_t>(d.records.size());
    d.width = w;
    d.height = h;
}

struct BinaryHeader {
    bool magicOk = false;
    std::int32_t count = 0;
    std::int32_t pool = 0;
    float width = 0, height = 0;
    std::int64_t recordsAt = 0;  // offset of the records in the file
};

// Walks the headers up to the numbered drawing; false when one of them, its
// records or its pool run past the end of the file.
bool locateBinary(std::FILE* f, std::int64_t size, std::int64_t number, BinaryHeader& found) {
    std::int64_t at = 0;
    for (std::int64_t k = 1; k <= number; ++k) {
        unsigned char h[DrawingHeaderBytes];
        if (size - at < static_cast<std::int64_t>(DrawingHeaderBytes)) return false;
        if (fseeko(f, at, SEEK_SET) != 0 || std::fread(h, 1, sizeof h, f) != sizeof h) return false;
        BinaryHeader b;
        b.magicOk = std::memcmp(h, Magic, sizeof Magic) == 0;
        b.count = getI32(h + 88);
        b.pool = getI32(h + 92);
        b.width = getF32(h + 96);
        b.height = getF32(h + 100);
        b.recordsAt = at + static_cast<std::int64_t>(DrawingHeaderBytes);
        if (b.count < 0 || b.pool < 0) return false;
        const std::int64_t body = static_cast<std::int64_t>(b.count) * 25 + b.pool;
        if (body > size - b.recordsAt) return false;
        if (k == number) {
            found = b;
            return true;
        }
        at = b.recordsAt + body;
    }
    return false;
}

std::string nameOf(std::string_view path) {
    const std::size_t p = path.find_last_of("\\/");
    return std::string(p == std::string_view::npos ? path : path.substr(p + 1));
}

// Opens a binary drawing and finds the numbered drawing; said to the host when
// the file cannot be opened or does not hold that drawing whole.
std::FILE* openBinary(std::string_view path, std::int64_t number, BinaryHeader& header) {
    std::int64_t size = 0;
    std::FILE* f = OpenRegularFile(path, size);
    if (!f) {
        ReportFileFailureOnce("Can not open file: ", nameOf(path));
        return nullptr;
    }
    if (!locateBinary(f, size, DrawingNumber(number), header) || !header.magicOk) {
        std::fclose(f);
        ReportFileFailureOnce("PYRLE - Drawing file damaged: ", nameOf(path));
        return nullptr;
    }
    return f;
}

std::FILE* openText(std::string_view path) {
    std::int64_t size = 0;
    return OpenRegularFile(path, size);
}

void putHeader(unsigned char (&h)[DrawingHeaderBytes], std::string_view title, std::int32_t count,
               std::int32_t pool, float width, float height) {
    std::memset(h, 0, sizeof h);
    std::memcpy(h, Magic, sizeof Magic);
    const std::string_view t = title.substr(0, std::min(title.size(), DrawingTitleLimit));
    std::memcpy(h + 8, t.data(), t.size());
    putI32(h + 88, count);
    putI32(h + 92, pool);
    putF32(h + 96, width);
    putF32(h + 100, height);
}

bool writeDrawing(FileWriter& out, std::string_view title, const std::vector<DrawingRecord>& records,
                  const std::vector<char>& pool, float width, float height) {
    unsigned char h[DrawingHeaderBytes];
    putHeader(h, title, static_cast<std::int32_t>(records.size()), static_cast<std::int32_t>(pool.size()), width,
              height);
    bool ok = out.write(h, sizeof h);
    unsigned char r[DrawingRecordBytes];
    for (const DrawingRecord& rec : records) {
        EncodeDrawingRecord(rec, r);
        ok = ok && out.write(r, sizeof r);
    }
    return ok && out.write(pool.data(), pool.size());
}

bool hasDot(std::string_view path) {
    const std::size_t slash = path.find_last_of("\\/");
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    return name.find('.') != std::string_view::npos;
}

// A text or binary drawing, whole, as the writers need it. False when there is
// nothing to write.
bool readForWriting(const std::string& path, std::vector<DrawingRecord>& records, std::vector<char>& pool,
                    float& width, float& height) {
    std::int32_t count = 0, poolSize = 0;
    CountDrawing(path, count, poolSize, 1);
    if (count < 1 || poolSize < 0) return false;
    std::int32_t n = 0;
    try {
        ReadDrawing(path, n, records, pool, width, height, 1);
    } catch (const std::bad_alloc&) {
        hostMessage("Sorry, not enough memory to open more file.");
        return false;
    }
    return n >= 1;
}

int g_drawingTarget = 0;
bool g_intoCells = false;

}  // namespace

void EncodeDrawingRecord(const DrawingRecord& r, unsigned char out[DrawingRecordBytes]) {
    out[0] = static_cast<unsigned char>(r.command);
    putF32(out + 1, r.x);
    putF32(out + 5, r.y);
    putF32(out + 9, r.p1);
    putF32(out + 13, r.p2);
    putF32(out + 17, r.p3);
    putF32(out + 21, r.p4);
}

DrawingRecord DecodeDrawingRecord(const unsigned char in[DrawingRecordBytes]) {
    DrawingRecord r;
    r.command = static_cast<char>(in[0]);
    r.x = getF32(in + 1);
    r.y = getF32(in + 5);
    r.p1 = getF32(in + 9);
    r.p2 = getF32(in + 13);
    r.p3 = getF32(in + 17);
    r.p4 = getF32(in + 21);
    return r;
}

int ParseFixedColumns(std::string_view line, std::string_view format, std::span<FixedField> fields) {
    std::size_t column = 0;
    int filled = 0;
    for (std::size_t i = 0; i + 3 <= format.size(); i += 3) {
        const char code = upper(format[i]);
        const char d1 = format[i + 1], d2 = format[i + 2];
        if (d1 < '0' || d1 > '9' || d2 < '0' || d2 > '9') break;
        std::size_t width = code == 'F' ? static_cast<std::size_t>(d1 - '0')
                                        : static_cast<std::size_t>((d1 - '0') * 10 + (d2 - '0'));
        width = std::min(width, SymbolFieldLimit);
        std::string cell(width, ' ');
        if (column < line.size()) {
            const std::size_t n = std::min(width, line.size() - column);
            cell.replace(0, n, line.substr(column, n));
        }
        column += width;
        if (code == 'X') continue;
        if (static_cast<std::size_t>(filled) >= fields.size()) break;
        FixedField& f = fields[static_cast<std::size_t>(filled++)];
        f.text.clear();
        f.value = 0;
        if (code == 'A') {
            f.text = cell;
            continue;
        }
        std::size_t p = 0;
        while (p < cell.size() && cell[p] == ' ') ++p;
        bool negative = false;
        if (p < cell.size() && (cell[p] == '-' || cell[p] == '+')) negative = cell[p++] == '-';
        double v = 0;
        while (p < cell.size() && cell[p] >= '0' && cell[p] <= '9') v = v * 10 + (cell[p++] - '0');
        if (code == 'F') v /= std::pow(10.0, d2 - '0');
        f.value = negative ? -v : v;
    }
    return filled;
}

std::int64_t DrawingNumber(std::int64_t number) { return (number < 1 || number > 100) ? 1 : number; }

std::string FileTypeOf(std::string_view path) {
    const std::size_t slash = path.find_last_of("\\/");
    const std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
    std::string t(path.substr(dot + 1, 3));
    for (char& c : t) c = upper(c);
    return t;
}

bool IsBareFileName(std::string_view name) {
    return !name.empty() && name.find_first_of("\\/:") == std::string_view::npos &&
           name.find("..") == std::string_view::npos;
}

std::string JobFolderPath(std::string_view name) {
    if (!name.empty() && (name[0] == '/' || name[0] == '\\')) return std::string(name);
    const char* dir = GetJobDir();
    if (!dir || !*dir) {
        hostMessage("PYRLE - No job folder to take the name in: " + nameOf(name));
        return {};
    }
    return std::string(dir) + std::string(name);
}

void CountDrawing(std::string_view path, std::int32_t& count, std::int32_t& poolSize, std::int64_t drawingNumber) {
    const std::string type = FileTypeOf(path);
    if (type == "RVD") {
        count = 0;
        poolSize = 0;
        if (std::FILE* f = openText(path)) {
            countText(f, count, poolSize);
            std::fclose(f);
        }
    } else if (type == "RFD") {
        BinaryHeader h;
        if (std::FILE* f = openBinary(path, drawingNumber, h)) {
            count = h.count;
            poolSize = h.pool;
            std::fclose(f);
        } else {
            count = 0;
            poolSize = 0;
        }
    }
}

void ReadDrawing(std::string_view path, std::int32_t& count, std::vector<DrawingRecord>& records,
                 std::vector<char>& pool, float& width, float& height, std::int64_t drawingNumber) {
    const std::string type = FileTypeOf(path);
    if (type == "RVD") {
        std::FILE* f = openText(path);
        TextDrawing d;
        if (f) {
            readText(f, d);
            std::fclose(f);
        }
        count = d.count;
        records = std::move(d.records);
        pool = std::move(d.pool);
        width = static_cast<float>(d.width);
        height = static_cast<float>(d.height);
    } else if (type == "RFD") {
        BinaryHeader h;
        std::FILE* f = openBinary(path, drawingNumber, h);
        if (!f) return;
        // The header's sizes fit the file, so these take no more than it holds.
        std::vector<DrawingRecord> r(static_cast<std::size_t>(h.count));
        std::vector<char> p(static_cast<std::size_t>(h.pool));
        bool ok = fseeko(f, h.recordsAt, SEEK_SET) == 0;
        unsigned char bytes[DrawingRecordBytes];
        for (std::size_t i = 0; ok && i < r.size(); ++i) {
            ok = std::fread(bytes, 1, sizeof bytes, f) == sizeof bytes;
            r[i] = DecodeDrawingRecord(bytes);
        }
        ok = ok && std::fread(p.data(), 1, p.size(), f) == p.size();
        std::fclose(f);
        if (!ok) {
            ReportFileFailureOnce("PYRLE - Drawing file damaged: ", nameOf(path));
            return;
        }
        count = h.count;
        records = std::move(r);
        pool = std::move(p);
        width = h.width;
        height = h.height;
    }
}

void ConvertDrawingToBinary(std::string_view name) {
    std::string path = JobFolderPath(name);
    if (path.empty()) return;
    if (!hasDot(path)) path += ".RVD";
    std::vector<DrawingRecord> records;
    std::vector<char> pool;
    float width = 0, height = 0;
    if (!readForWriting(path, records, pool, width, height)) return;
    const std::size_t slash = path.find_last_of("\\/");
    const std::size_t dot = path.rfind('.');
    const std::string outPath =
        (dot != std::string::npos && (slash == std::string::npos || dot > slash) ? path.substr(0, dot) : path) +
        ".RFD";
    files::remove(outPath);
    FileWriter out;
    if (!out.open(outPath, FileWriter::Mode::Create)) {
        hostMessage("Can not create file: " + nameOf(outPath));
        return;
    }
    const bool ok = writeDrawing(out, "", records, pool, width, height);
    if (!out.finish(ok)) hostMessage("Can not write to file: " + nameOf(outPath));
}

void WriteDrawingFile(std::string_view inputName, std::string_view outputName, std::string_view title) {
    const std::string in = JobFolderPath(inputName);
    if (in.empty()) return;
    const std::string outPath = JobFolderPath(outputName);
    if (outPath.empty()) return;
    std::vector<DrawingRecord> records;
    std::vector<char> pool;
    float width = 0, height = 0;
    if (!readForWriting(in, records, pool, width, height)) return;
    FileWriter out;
    if (!out.open(outPath, FileWriter::Mode::Append)) {
        hostMessage("Can not create file: " + nameOf(outPath));
        return;
    }
    const bool ok = writeDrawing(out, title, records, pool, width, height);
    if (!out.finish(ok)) hostMessage("Can not write to file: " + nameOf(outPath));
}

void WrapFileAsDrawing(std::string_view fileName, std::string_view outputName, std::string_view title) {
    const std::string in = JobFolderPath(fileName);
    if (in.empty()) return;
    const std::string outPath = JobFolderPath(outputName);
    if (outPath.empty()) return;
    std::int64_t size = 0;
    std::FILE* f = OpenRegularFile(in, size);
    if (!f) {
        hostMessage("Can not open file: " + nameOf(in));
        return;
    }
    if (size > std::numeric_limits<std::int32_t>::max()) {
        std::fclose(f);
        hostMessage("PYRLE - File too large to wrap as a drawing: " + nameOf(in));
        return;
    }
    FileWriter out;
    if (!out.open(outPath, FileWriter::Mode::Append)) {
        std::fclose(f);
        hostMessage("Can not create file: " + nameOf(outPath));
        return;
    }
    unsigned char h[DrawingHeaderBytes];
    putHeader(h, title, 1, static_cast<std::int32_t>(size), 1.0f, 1.0f);
    bool ok = out.write(h, sizeof h);
    DrawingRecord move;
    move.command = 'M';
    unsigned char r[DrawingRecordBytes];
    EncodeDrawingRecord(move, r);
    ok = ok && out.write(r, sizeof r);
    // The pool is the file as it was when opened: never more, never less.
    char block[65536];
    std::int64_t left = size;
    while (ok && left > 0) {
        const std::size_t want = static_cast<std::size_t>(std::min<std::int64_t>(left, sizeof block));
        ok = std::fread(block, 1, want, f) == want && out.write(block, want);
        left -= static_cast<std::int64_t>(want);
    }
    std::fclose(f);
    if (!out.finish(ok)) hostMessage("Can not write to file: " + nameOf(outPath));
}

int LoadDrawing(DrawingState& state, std::string_view path, std::int64_t drawingNumber) {
    std::int32_t count = 0, poolSize = 0;
    CountDrawing(path, count, poolSize, drawingNumber);
    if (count <= 0 || poolSize < 0) return 0;
    state.records.clear();
    state.records.shrink_to_fit();
    state.pool.clear();
    state.pool.shrink_to_fit();
    state.count = 0;
    std::int32_t n = 0;
    float width = 0, height = 0;
    try {
        ReadDrawing(path, n, state.records, state.pool, width, height, drawingNumber);
    } catch (const std::bad_alloc&) {
        hostMessage("Sorry, not enough memory to open more file.");
        state.records.clear();
        state.pool.clear();
        return 0;
    }
    const double w = std::trunc(static_cast<double>(width) * 1000.0);
    const double h = std::trunc(static_cast<double>(height) * 1000.0);
    constexpr double Limit = std::numeric_limits<std::int32_t>::max();
    if (n <= 0 || !(std::fabs(w) <= Limit) || !(std::fabs(h) <= Limit)) {
        if (n > 0) ReportFileFailureOnce("PYRLE - Drawing too large: ", nameOf(path));
        state.records.clear();
        state.pool.clear();
        return 0;
    }
    state.count = static_cast<std::int32_t>(std::min<std::size_t>(static_cast<std::size_t>(n), state.records.size()));
    state.width = static_cast<std::int32_t>(w);
    state.height = static_cast<std::int32_t>(h);
    return 1;
}

void ReleaseDrawing(DrawingState& state) {
    state.records.clear();
    state.records.shrink_to_fit();
    state.pool.clear();
    state.pool.shrink_to_fit();
}

void B_DRWCNV(std::string_view name) {
    const std::string_view n = name.substr(0, std::min<std::size_t>(name.size(), 80));
    const std::string cut(n.substr(0, std::min(n.find('\0'), n.size())));
    if (!IsBareFileName(cut)) {
        hostMessage("PYRLE - Not a bare file name: " + cut);
        return;
    }
    ConvertDrawingToBinary(cut);
}

void B_DRWWRP(std::string_view drawingName, std::string_view metafileName, std::int64_t width, std::int64_t height) {
    auto cut = [](std::string_view s) {
        s = s.substr(0, std::min<std::size_t>(s.size(), 80));
        return std::string(s.substr(0, std::min(s.find('\0'), s.size())));
    };
    const std::string drawing = cut(drawingName), metafile = cut(metafileName);
    for (const std::string* n : {&drawing, &metafile})
        if (!IsBareFileName(*n)) {
            hostMessage("PYRLE - Not a bare file name: " + *n);
            return;
        }
    auto to32 = [](std::int64_t v) {
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                                  std::numeric_limits<std::int32_t>::max()));
    };
    ConvertDrawingToMetafile(drawing, metafile, to32(width), to32(height));
}

int DrawingTarget() { return g_drawingTarget; }
void SetDrawingTarget(int target) { g_drawingTarget = target; }
bool DrawingIntoCells() { return g_intoCells; }
void SetDrawingIntoCells(bool intoCells) { g_intoCells = intoCells; }

}  // namespace pyrle
