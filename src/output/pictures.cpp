#include "output/pictures.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <limits>

#include "output/file_access.h"
#include "output/page_emitter.h"
#include "platform/canvas_metafile.h"
#include "platform/files.h"
#include "platform/host.h"
#include "pyrle/engine.h"

namespace pyrle {

namespace {

PictureTable g_table;
int g_bracketFlag = 0;

std::string nameOf(std::string_view path) {
    const std::size_t p = path.find_last_of("\\/");
    return std::string(p == std::string_view::npos ? path : path.substr(p + 1));
}

// The numbers of a picture item are read as whole numbers ("%d"); kept within
// a range that no cell arithmetic can overflow.
bool readWhole(std::string_view s, std::size_t& p, std::int32_t& value) {
    while (p < s.size() && std::isspace(static_cast<unsigned char>(s[p]))) ++p;
    bool negative = false;
    if (p < s.size() && (s[p] == '-' || s[p] == '+')) negative = s[p++] == '-';
    if (p >= s.size() || !std::isdigit(static_cast<unsigned char>(s[p]))) return false;
    std::int64_t v = 0;
    while (p < s.size() && std::isdigit(static_cast<unsigned char>(s[p]))) {
        v = std::min<std::int64_t>(v * 10 + (s[p] - '0'), 1000000);
        ++p;
    }
    value = static_cast<std::int32_t>(negative ? -v : v);
    return true;
}

// The whole file, when it is a regular file no larger than limit bytes.
bool readWholeFile(std::string_view path, std::vector<unsigned char>& bytes) {
    std::int64_t size = 0;
    std::FILE* f = OpenRegularFile(path, size);
    if (!f) return false;
    bytes.resize(static_cast<std::size_t>(size));
    const bool ok = std::fread(bytes.data(), 1, bytes.size(), f) == bytes.size();
    std::fclose(f);
    return ok;
}

void say(std::string_view text, std::string_view path) {
    ReportFileFailureOnce(std::string(text) + ": ", nameOf(path));
}

bool fits16(std::int64_t v) { return v >= -32768 && v <= 32767; }

void put16(unsigned char* p, std::int64_t v) {
    const auto u = static_cast<std::uint16_t>(static_cast<std::int16_t>(v));
    p[0] = static_cast<unsigned char>(u);
    p[1] = static_cast<unsigned char>(u >> 8);
}

bool writeFile(std::string_view path, std::span<const unsigned char> head, std::span<const unsigned char> body) {
    FileWriter out;
    if (!out.open(path, FileWriter::Mode::Create)) {
        hostMessage("PYRLE - Metafile not written: " + nameOf(path));
        return false;
    }
    const bool ok = out.write(head.data(), head.size()) && out.write(body.data(), body.size());
    if (!out.finish(ok)) {
        hostMessage("PYRLE - Metafile not written: " + nameOf(path));
        return false;
    }
    return true;
}

std::string withType(std::string_view base, std::string_view type) { return std::string(base) + std::string(type); }

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

PictureTable& Pictures() { return g_table; }
int PictureBracketFlag() { return g_bracketFlag; }

void ParsePictureItems(std::string_view text) {
    const std::string copy(text.substr(0, std::min<std::size_t>(text.size(), 255)));
    const std::string_view s(copy);
    g_table.count = 0;
    std::size_t from = 0;
    while (g_table.count < PictureLimit) {
        std::size_t open = s.find('<', from);
        char close = '>';
        int flag = 1;
        if (open == std::string_view::npos) {
            open = s.find('{', from);
            close = '}';
            flag = 0;
        }
        if (open == std::string_view::npos) break;
        const std::size_t shut = s.find(close, open + 1);
        if (shut == std::string_view::npos) break;
        g_bracketFlag = flag;
        PictureRecord& record = g_table.record[g_table.count];
        if (LoadPicture(record, s.substr(open + 1, shut - open - 1), 0, 1) == 1) ++g_table.count;
        from = shut + 1;
    }
}

int LoadPicture(PictureRecord& record, std::string_view item, std::int32_t base, std::int64_t drawingNumber) {
    std::size_t p = 0;
    while (p < item.size() && std::isspace(static_cast<unsigned char>(item[p]))) ++p;
    const std::size_t start = p;
    while (p < item.size() && !std::isspace(static_cast<unsigned char>(item[p]))) ++p;
    std::string name(item.substr(start, p - start));
    std::int32_t c1 = 0, r1 = 0, c2 = 0, r2 = 0;
    if (name.empty() || !readWhole(item, p, c1) || !readWhole(item, p, r1) || !readWhole(item, p, c2) ||
        !readWhole(item, p, r2))
        return 0;
    // Pictures come from the install folder and drawings from the job folder
    // too; a name that reaches elsewhere is not one of theirs.
    if (!IsBareFileName(name)) {
        ReportFileFailureOnce("PYRLE - Picture name is not a bare file name: ", name);
        return 0;
    }
    if (name.find('.') == std::string::npos) name += ".RVD";
    const std::string type = FileTypeOf(name);
    const std::string installDir = GetInstallDir() ? GetInstallDir() : "";
    const std::string jobDir = GetJobDir() ? GetJobDir() : "";
    std::string path;
    if ((type == "RVD" || type == "RFD") && !jobDir.empty() && files::exists(jobDir + name)) path = jobDir + name;
    if (path.empty() && !installDir.empty()) path = installDir + name;
    if (path.empty() || !files::exists(path)) return 0;
    ReleasePicture(record);
    if (LoadPictureFile(record, path, drawingNumber) != 1) {
        ReleasePicture(record);
        return 0;
    }
    const std::int64_t first = static_cast<std::int64_t>(base) + (c1 - 1) + static_cast<std::int64_t>(r1 - 1) * 80;
    const std::int64_t last = static_cast<std::int64_t>(base) + (c2 - 1) + static_cast<std::int64_t>(r2 - 1) * 80;
    constexpr std::int64_t Lo = std::numeric_limits<std::int32_t>::min(), Hi = std::numeric_limits<std::int32_t>::max();
    record.firstCell = static_cast<std::int32_t>(std::clamp(first, Lo, Hi));
    record.lastCell = static_cast<std::int32_t>(std::clamp(last, Lo, Hi));
    return 1;
}

int LoadPictureFile(PictureRecord& record, std::string_view path, std::int64_t drawingNumber) {
    const std::string type = FileTypeOf(path);
    if (type == "EMF") {
        std::vector<unsigned char> bytes;
        if (!readWholeFile(path, bytes)) return 0;
        if (!canvas::CheckEnhancedMetafile(bytes)) {
            say("Unable to read metafile header", path);
            return 0;
        }
        record.metafile = std::move(bytes);
        record.kind = PictureEnhanced;
        return 1;
    }
    if (type == "WMF") return ReadWindowsMetafile(path, record.placeable, record) ? 1 : 0;
    if (type == "RVD" || type == "RFD") {
        if (LoadDrawing(record.drawing, path, drawingNumber) != 1) return 0;
        record.kind = PictureDrawing;
        return 1;
    }
    return 0;
}

bool ReadWindowsMetafile(std::string_view path, std::array<unsigned char, PlaceableBytes>& header,
                         PictureRecord& record) {
    record.metafile.clear();
    std::int64_t size = 0;
    std::FILE* f = OpenRegularFile(path, size);
    if (!f) return false;
    const std::size_t got = std::fread(header.data(), 1, header.size(), f);
    const std::uint32_t key = got >= 4 ? static_cast<std::uint32_t>(header[0] | (header[1] << 8) |
                                                                    (header[2] << 16) |
                                                                    (static_cast<std::uint32_t>(header[3]) << 24))
                                       : 0;
    auto fail = [&](std::string_view text) {
        std::fclose(f);
        say(text, path);
        record.metafile.clear();
        return false;
    };
    if (key != PlaceableKey) {
        // A plain metafile: the whole file, whose header must account for it.
        record.kind = PicturePlain;
        std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
        if (std::fseek(f, 0, SEEK_SET) != 0 || std::fread(bytes.data(), 1, bytes.size(), f) != bytes.size())
            return fail("Unable to read metafile bits");
        if (bytes.size() < MetafileHeaderBytes) return fail("Unable to read metafile header");
        if (!canvas::CheckWindowsMetafile(bytes)) return fail("Unable to read metafile bits");
        std::fclose(f);
        record.metafile = std::move(bytes);
        return true;
    }
    if (got < PlaceableBytes) return fail("Unable to read placeable header");
    unsigned char head[MetafileHeaderBytes];
    if (std::fread(head, 1, sizeof head, f) != sizeof head) return fail("Unable to read metafile header");
    // The header's size, in 16-bit words, must lie inside the file before
    // anything is reserved for it.
    const std::uint64_t words = static_cast<std::uint64_t>(head[6]) | (static_cast<std::uint64_t>(head[7]) << 8) |
                                (static_cast<std::uint64_t>(head[8]) << 16) |
                                (static_cast<std::uint64_t>(head[9]) << 24);
    const std::uint64_t bytes = 2 * words;
    if (bytes > static_cast<std::uint64_t>(size) - PlaceableBytes) return fail("Unable to read metafile bits");
    std::vector<unsigned char> bits;
    try {
        bits.resize(static_cast<std::size_t>(bytes));
    } catch (const std::bad_alloc&) {
        return fail("Unable to allocate memory for metafile bits");
    }
    if (std::fseek(f, static_cast<long>(PlaceableBytes), SEEK_SET) != 0 ||
        std::fread(bits.data(), 1, bits.size(), f) != bits.size() || !canvas::CheckWindowsMetafile(bits))
        return fail("Unable to read metafile bits");
    std::fclose(f);
    record.metafile = std::move(bits);
    record.kind = PicturePlaceable;
    return true;
}

void DrawPicture(PictureRecord& record, canvas::Canvas& dc, const canvas::Rect& rect) {
    dc.setBkMode(canvas::BkMode::Transparent);
    switch (record.kind) {
        case PictureEnhanced: canvas::PlayEnhancedMetafile(dc, record.metafile, rect); break;
        case PicturePlaceable:
            SetPlaceableMapping(dc, record.placeable, rect);
            canvas::PlayWindowsMetafile(dc, record.metafile);
            break;
        case PicturePlain:
            dc.setMapMode(canvas::MapMode::Text);
            canvas::PlayWindowsMetafile(dc, record.metafile);
            break;
        case PictureDrawing: DrawDrawingInRect(record.drawing, dc, rect, &record.display); break;
        default: break;
    }
}

void SetPlaceableMapping(canvas::Canvas& dc, std::span<const unsigned char, PlaceableBytes> header,
                         const canvas::Rect& rect) {
    auto s16 = [&](std::size_t at) { return static_cast<std::int16_t>(header[at] | (header[at + 1] << 8)); };
    const std::int32_t left = s16(6), top = s16(8), right = s16(10), bottom = s16(12);
    dc.setMapMode(canvas::MapMode::Anisotropic);
    dc.setWindowOrg(left, top);
    dc.setWindowExt(std::abs(right - left), std::abs(bottom - top));
    dc.setViewportOrg(rect.left, rect.top);
    dc.setViewportExt(rect.right - rect.left, rect.bottom - rect.top);
}

void ReleasePicture(PictureRecord& record) {
    if (record.kind == PictureDrawing) ReleaseDrawing(record.drawing);
    record = PictureRecord{};
}

void ReleaseAllPictures() {
    const std::int64_t n = std::clamp<std::int64_t>(g_table.count, 0, PictureLimit);
    for (std::int64_t i = 0; i < n; ++i) ReleasePicture(g_table.record[i]);
    g_table.count = 0;
}

int FindPictureAt(std::int32_t point, std::int64_t& index) {
    const auto x = static_cast<std::int16_t>(point & 0xFFFF);
    const auto y = static_cast<std::int16_t>((static_cast<std::uint32_t>(point) >> 16) & 0xFFFF);
    const std::int64_t n = std::clamp<std::int64_t>(g_table.count, 0, PictureLimit);
    for (std::int64_t i = 0; i < n; ++i) {
        const PictureRecord& r = g_table.record[i];
        if (r.kind != PictureDrawing) continue;
        if (x >= r.display.left && x <= r.display.right && y >= r.display.top && y <= r.display.bottom) {
            index = i + 1;
            return 1;
        }
    }
    return 0;
}

std::uint16_t PlaceableChecksum(std::span<const unsigned char> header) {
    std::uint16_t sum = 0;
    for (std::size_t i = 0; i + 1 < std::min<std::size_t>(header.size(), 20); i += 2)
        sum ^= static_cast<std::uint16_t>(header[i] | (header[i + 1] << 8));
    return sum;
}

int WritePlaceableMetafile(std::span<const unsigned char> metafile, std::string_view path, const canvas::Rect& rect) {
    const std::int64_t width = static_cast<std::int64_t>(rect.right) - rect.left;
    const std::int64_t height = static_cast<std::int64_t>(rect.bottom) - rect.top;
    if (!fits16(rect.left) || !fits16(rect.top) || !fits16(width) || !fits16(height)) {
        hostMessage("PYRLE - Metafile coordinates beyond 16 bits, not written: " + nameOf(path));
        return 0;
    }
    if (metafile.empty()) return 0;
    unsigned char h[PlaceableBytes] = {};
    for (int i = 0; i < 4; ++i) h[i] = static_cast<unsigned char>(PlaceableKey >> (8 * i));
    put16(h + 6, rect.left);
    put16(h + 8, rect.top);
    put16(h + 10, width);
    put16(h + 12, height);
    put16(h + 14, 1000);
    put16(h + 20, PlaceableChecksum(h));
    return writeFile(path, h, metafile) ? 1 : 0;
}

int WriteMetafileBits(std::span<const unsigned char> metafile, std::string_view path) {
    if (metafile.empty()) return 0;
    return writeFile(path, {}, metafile) ? 1 : 0;
}

int WriteOutputText(std::string_view reportPath, std::string_view exportPath) {
    FileWriter out;
    if (!out.open(exportPath, FileWriter::Mode::Create)) {
        hostMessage("PYRLE - Text export not written: " + nameOf(exportPath));
        return 0;
    }
    std::int64_t size = 0;
    std::FILE* in = OpenRegularFile(reportPath, size);
    if (!in) {
        // The export stays, empty, as the caller asked for it.
        out.finish(true);
        hostMessage("PYRLE - Report output file not read: " + nameOf(reportPath));
        return 0;
    }
    bool ok = true;
    std::string line;
    int c;
    bool any = false;
    auto flush = [&] {
        std::string_view l(line);
        if (const std::size_t tab = l.find('\t'); tab != std::string_view::npos) l = l.substr(0, tab);
        if (!l.starts_with("$$$") && !l.starts_with("[Page break]")) {
            ok = ok && out.write(l.data(), l.size()) && out.write("\r\n", 2);
        }
        line.clear();
    };
    while ((c = std::fgetc(in)) != EOF) {
        any = true;
        if (c == '\n') {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            flush();
            any = false;
        } else if (line.size() < 254) {
            line += static_cast<char>(c);
        }
    }
    if (any) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        flush();
    }
    const bool readOk = !std::ferror(in);
    std::fclose(in);
    if (!out.finish(ok && readOk)) {
        hostMessage("PYRLE - Text export not written: " + nameOf(exportPath));
        return 0;
    }
    return 1;
}

namespace {
int exportText(const std::string& exportBase, const std::string& outputBase) {
    if (exportBase.empty() || outputBase.empty()) return 0;
    const std::string report = withType(outputBase, ".RVO");
    if (!files::exists(report)) return 0;
    return WriteOutputText(report, withType(exportBase, ".RVX"));
}
}  // namespace

int ExportOutputText(std::string_view exportBase, std::string_view outputBase) {
    hostOutputComplete();
    if (exportBase.empty() || outputBase.empty()) return 0;
    const std::string e = JobFolderPath(exportBase);
    const std::string o = JobFolderPath(outputBase);
    if (e.empty() || o.empty()) return 0;
    return exportText(e, o);
}

int ExportJobOutputText() {
    hostOutputComplete();
    const std::string jobDir = GetJobDir() ? GetJobDir() : "";
    const std::string jobName = GetJobName() ? GetJobName() : "";
    const std::string output = GetOutputName() ? GetOutputName() : "";
    // The job folder is the only folder these names may be taken in.
    if (jobDir.empty()) {
        hostMessage("PYRLE - No job folder to take the name in: " + jobName + ".RVX");
        return 0;
    }
    if (jobName.empty() || output.empty()) return 0;
    return exportText(jobDir + jobName, jobDir + output);
}

void SaveOutputAs(std::string_view targetBase, std::string_view sourceBase, std::int32_t copy) {
    hostOutputComplete();
    if (targetBase.empty() || sourceBase.empty()) return;
    const std::string target = JobFolderPath(targetBase);
    const std::string source = JobFolderPath(sourceBase);
    if (target.empty() || source.empty() || !files::exists(withType(source, ".RVO"))) return;
    if (copy != 0) CopyOutputFile(withType(source, ".RVO"), withType(target, ".RVO"));
    // The print fonts are values of the drawing layer: nothing is left to delete.
}

void CopyOutputFile(std::string_view source, std::string_view target) {
    if (sameIgnoringCase(source, target)) return;
    const std::string t(target);
    const std::size_t slash = t.find_last_of("\\/");
    const std::size_t dot = t.rfind('.');
    const std::string drawing =
        (dot != std::string::npos && (slash == std::string::npos || dot > slash) ? t.substr(0, dot) : t) + ".RFD";
    // A drawing file without its report is a former report's: it would number
    // this report's drawings wrongly.
    if (files::exists(drawing) && !files::exists(t)) files::remove(drawing);
    CopyFileBytes(source, target, 2);
}

void CopySelectionToClipboard(std::int32_t, std::int32_t) {}

std::string JoinStrings(std::string_view first, std::string_view second) {
    return std::string(first) + std::string(second);
}

}  // namespace pyrle
