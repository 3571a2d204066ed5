#include "support/result_records.h"

#include <cstring>
#include <filesystem>
#include <sstream>

#include "data/input.h"
#include "data/master.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "entry/entry.h"
#include "platform/files.h"
#include "services/result_store.h"
#include "services/results.h"

namespace pyrle::test {

std::string record(const std::string& text, const std::string& key) {
    const std::string head = key + ",";
    std::size_t p = text.compare(0, head.size(), head) == 0 ? 0 : text.find("\n" + head);
    if (p == std::string::npos) return "";
    if (p > 0) ++p;
    std::size_t end = text.find("\r\n", p) + 2;
    const std::string line = text.substr(p, end - p - 2);
    const std::size_t c2 = line.rfind(',');
    const std::string middle = line.substr(head.size(), c2 - head.size());
    const long n = std::stol(line.substr(c2 + 1));
    if (middle == "0" && n > 0)
        for (long i = 0; i < n; ++i) end = text.find("\r\n", end) + 2;
    return text.substr(p, end - p);
}

std::vector<std::string> keys(const std::string& text) {
    std::vector<std::string> out;
    std::size_t p = 0;
    while (p < text.size()) {
        const std::size_t end = text.find("\r\n", p);
        const std::string line = text.substr(p, end - p);
        const char c = line.empty() ? ' ' : line[0];
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) out.push_back(line.substr(0, line.find(',')));
        p = end + 2;
    }
    return out;
}

std::string array(const std::string& key, std::initializer_list<const char*> elements) {
    std::string s = key + ",0," + std::to_string(elements.size()) + "\r\n";
    for (const char* e : elements) s += *e ? std::string(e) + ", \r\n" : std::string(" , \r\n");
    return s;
}

std::string takeResults(const std::filesystem::path& path) {
    CloseResultLog();
    std::string text = readFile(path);
    std::filesystem::remove(path);
    EXPECT_TRUE(OpenResultLog(path.c_str()));
    return text;
}

Records::Records(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto c2 = line.rfind(',');
        const auto c1 = line.rfind(',', c2 - 1);
        const std::string key = line.substr(0, c1);
        const long count = std::stol(line.substr(c2 + 1));
        keys.push_back(key);
        Elements& e = items[key];
        if (count == 0) {
            e.push_back(line.substr(c1 + 1, c2 - c1 - 1));
            continue;
        }
        for (long i = 0; i < count && std::getline(in, line); ++i) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            e.push_back(line == " , " ? "" : line.substr(0, line.size() - 2));
        }
    }
}

Elements Records::operator[](const std::string& key) const {
    const auto it = items.find(key);
    return it == items.end() ? Elements{} : it->second;
}

void ExportTest::SetUp() {
    std::memset(&MASTARR, 0, sizeof MASTARR);
    std::memset(&INPARR, 0, sizeof INPARR);
    std::memset(&INPTXT, 0, sizeof INPTXT);
    std::memset(&RUNSET, 0, sizeof RUNSET);
    std::memset(&COMPRSLT, 0, sizeof COMPRSLT);
    B_SETPTH(PYRLE_TEST_INSTALL_DIR, dir_.str(), dir_.str(), "2", "JOB", "BATCH", prefix_);
    ResetResultStore();
}

void ExportTest::TearDown() {
    CloseResultLog();
    files::close(ResultStoreUnit);
    EXPECT_TRUE(host_.rec().messages.empty());
}

void ExportTest::store(std::int64_t c, std::int64_t records, std::initializer_list<Word> words) {
    std::memset(&COMPRSLT.B, 0, sizeof COMPRSLT.B);
    for (const Word& w : words) COMPRSLT.B(w.word, w.record) = w.value;
    std::int64_t status = -1;
    DSKIO(2, 1, records, c, status);
    ASSERT_EQ(status, 0);
}

std::string ExportTest::run(void (*fn)()) {
    const auto path = dir_.path() / "RESULT.TXT";
    std::filesystem::remove(path);
    EXPECT_TRUE(OpenResultLog(path.c_str()));
    fn();
    CloseResultLog();
    return readFile(path);
}

}  // namespace pyrle::test
