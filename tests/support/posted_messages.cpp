#include "support/posted_messages.h"

#include <cstdlib>
#include <limits>
#include <sstream>

#include "data/master.h"
#include "data/run_reset.h"
#include "data/words.h"
#include "input/assignment.h"
#include "services/databank.h"
#include "services/results.h"
#include "support/installed_databank.h"
#include "support/result_records.h"

namespace pyrle::test {

void RecordsTest::SetUp() {
    ResetRunRecords();
    ResetMessageMemory();
    ASSERT_TRUE(OpenResultLog((dir_.path() / "posted.txt").c_str()));
}

void RecordsTest::TearDown() {
    if (databanks_) {
        unloadDatabanks();
        PATHCM = savedPaths_;
        RUNCTL = savedRunCtl_;
    }
    CloseResultLog();
}

namespace {
// A value that was no finite number is written as "-": read back as NaN.
float messageValue(const std::string& field) {
    if (field.find('-') != std::string::npos && field.find_first_of("0123456789") == std::string::npos)
        return std::numeric_limits<float>::quiet_NaN();
    return std::strtof(field.c_str(), nullptr);
}
}  // namespace

std::vector<Posted> RecordsTest::posted() {
    // Message,Warning; 509; 2;0.000000; 0;0.000000; 0,0
    std::vector<Posted> out;
    std::istringstream lines(takeResults(dir_.path() / "posted.txt"));
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("Message,", 0) != 0) continue;
        std::string fields = line.substr(8);
        std::vector<std::string> f;
        std::size_t start = 0;
        for (std::size_t p; (p = fields.find(';', start)) != std::string::npos; start = p + 1)
            f.push_back(fields.substr(start, p - start));
        f.push_back(fields.substr(start));
        if (f.size() < 7) continue;
        out.push_back({std::strtoll(f[1].c_str(), nullptr, 10), f[0], std::strtoll(f[2].c_str(), nullptr, 10),
                       messageValue(f[3]), messageValue(f[5])});
    }
    return out;
}

std::vector<std::int64_t> RecordsTest::postedNumbers() {
    std::vector<std::int64_t> numbers;
    for (const Posted& p : posted()) numbers.push_back(p.number);
    return numbers;
}

void RecordsTest::units(float system) { RUNSET(run::UnitSystem) = RUNSET(run::OutputUnitSystem) = UNITSY() = system; }

void RecordsTest::fresh(float system) {
    ResetRunRecords();
    ResetMessageMemory();
    posted();
    units(system);
}

void RecordsTest::useInstalledDatabank() {
    readInstalledDatabanks(dir_);
    databanks_ = true;
}

void RecordsTest::set(const std::vector<ItemValue>& items, const std::vector<Cell>& cells) {
    for (const ItemValue& i : items) item(i.item) = i.value;
    for (const Cell& c : cells) MASTARR(c.row, c.column) = c.value;
}

void RecordsTest::expectCells(const std::vector<Cell>& cells) {
    for (const Cell& c : cells) {
        EXPECT_FLOAT_EQ(MASTARR(c.row, c.column), c.value) << "(" << c.row << "," << c.column << ")";
    }
}

}  // namespace pyrle::test
