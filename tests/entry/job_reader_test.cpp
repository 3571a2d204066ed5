#include "entry/job_reader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "data/curves.h"
#include "data/input.h"
#include "data/run.h"
#include "data/tubelayout.h"
#include "data/words.h"
#include "platform/files.h"
#include "support/recording_host.h"

namespace pyrle {
namespace {

constexpr std::int64_t JobUnit = 54;

const std::string Head = "'Job title'\n\"ZorvaTech/R-VOX 5.2\"\n";
const std::string Begin = "'[BeginApplication]','PYRLE','','',0,3\n'[Input-Scalar]','','','',0,0\n";
const std::string Arrays = "'[Input-Array]','','','',0,0\n";

std::string scalar(std::int64_t id, const std::string& value, const std::string& flag = "'1'") {
    return "'S','','x'," + flag + "," + std::to_string(id) + "," + value + "\n";
}
std::string textScalar(std::int64_t id, const std::string& text) {
    return "'S','" + text + "','x','',"  + std::to_string(id) + ",0\n";
}
std::string header(std::int64_t id, const std::string& count) {
    return "'A','','',' '," + std::to_string(id) + "," + count + "\n";
}
// count elements: text "<prefix><r>" and value first + r - 1.
std::string elements(int count, const std::string& prefix, float first = 1.0f) {
    std::string s;
    for (int r = 1; r <= count; ++r)
        s += "'" + prefix + std::to_string(r) + "','x'," + std::to_string(first + static_cast<float>(r - 1)) + "\n";
    return s;
}

class JobReader : public ::testing::Test {
protected:
    void SetUp() override { RUNCTL.file(role::JobInput) = JobUnit; }
    void TearDown() override { files::close(JobUnit); }

    // Writes the job file, opens it as the start-up does and reads it.
    std::int64_t read(const std::string& content, std::string_view module = "PYRLE", bool clear = true) {
        const auto path = dir.path() / "JOB.RVT";
        test::writeFile(path, content);
        return readOpened(path.string(), module, clear);
    }
    std::int64_t readOpened(const std::string& path, std::string_view module = "PYRLE", bool clear = true) {
        files::OpenSpec spec;
        spec.recordLength = 80;
        spec.readOnly = true;
        EXPECT_EQ(files::open(JobUnit, path, spec), 0);
        if (clear) ClearJobInput();
        std::int64_t status = -1;
        B_XFREAD(module, status);
        files::close(JobUnit);
        return status;
    }

    test::TempDir dir;
};

// --- reading rules -------------------------------------------------------------

struct NumericCase {
    const char* name;
    std::string scalars;  // records of the scalar section
    std::int64_t status;
    int item;
    float value;
    float flag;
};

TEST_F(JobReader, ReadingRulesForValuesIdsAndFlags) {
    const std::string seed = "'S','s','x','1',8,6.5\n";
    const std::string seedNotGiven = "'S','s','x','0',8,6.5\n";
    const NumericCase cases[] = {
        {"record over lines, empty lines skipped", "'T','t',\n\n  'x',\n'1', 7,\n 2.5\n", 0, 7, 2.5f, 1.0f},
        {"blanks separate", "T t x 1 7 2.5\n", 0, 7, 2.5f, 1.0f},
        {"blanks around commas", "T , t ,x,  1 ,7 , 2.5   \n", 0, 7, 2.5f, 1.0f},
        {"rest of the line ignored", "T,t,x,1,7,2.5,9,9 'junk\n", 0, 7, 2.5f, 1.0f},
        {"slash keeps the value", seed + "'T','t','x','1',7 / 3.0\n", 0, 7, 6.5f, 1.0f},
        {"slash keeps the id and value", seedNotGiven + "'T','t','x','1'/\n", 0, 8, 6.5f, 1.0f},
        {"empty values keep the previous record's", "'S','s','x','2',8,4.25\n'T',,,'1',7,,\n", 0, 7, 4.25f, 1.0f},
        {"empty flag keeps the previous record's", "'S','s','x','2',8,4.25\n'T','t','x',,7,1.5\n", 0, 7, 1.5f, 1.0f},
        {"n*v repeats a text", "T,3*'1',7,2.5\n", 0, 7, 2.5f, 1.0f},
        {"n*v repeats over an id and a value", "T,x,y,1,2*7\n", 0, 7, 7.0f, 1.0f},
        {"n* gives empty values", seed + "'T','t',y,2*,6.0\n", 0, 8, 6.0f, 1.0f},
        {"n* at the line end", seedNotGiven + "'T','t','x','1',2*\n" + scalar(9, "1"), 0, 8, 6.5f, 1.0f},
        {"scalar marker value stays", scalar(7, "-1.0E35"), 0, 7, -1.0E35f, 1.0f},
        // Bad records end the reading: the seed stays, the record after it is not read.
        {"letter in the id", seed + "T,x,y,1,7a,1.0\n" + scalar(7, "2"), 1, 8, 6.5f, 1.0f},
        {"decimal point in the id", seed + "T,x,y,1,7.0,1.0\n" + scalar(7, "2"), 1, 8, 6.5f, 1.0f},
        {"exponent in the id", seed + "T,x,y,1,7E1,1.0\n" + scalar(7, "2"), 1, 8, 6.5f, 1.0f},
        {"quoted id", seed + "T,x,y,1,'7',1.0\n" + scalar(7, "2"), 1, 8, 6.5f, 1.0f},
        {"id beyond 64 bits", seed + "T,x,y,1,9223372036854775808,1\n" + scalar(7, "2"), 1, 8, 6.5f, 1.0f},
        {"letters in the value", seed + "T,x,y,1,7,abc\n" + scalar(7, "2"), 1, 8, 6.5f, 1.0f},
        {"quoted value", seed + "T,x,y,1,7,'1.0'\n" + scalar(7, "2"), 1, 8, 6.5f, 1.0f},
        {"value beyond a 4-byte real", seed + "T,x,y,1,7,1.0E39\n" + scalar(7, "2"), 1, 8, 6.5f, 1.0f},
        {"NaN", seed + "T,x,y,1,7,NaN\n" + scalar(7, "2"), 1, 8, 6.5f, 1.0f},
        {"infinity", seed + "T,x,y,1,7,inf\n" + scalar(7, "2"), 1, 8, 6.5f, 1.0f},
        {"exponent without digits", seed + "T,x,y,1,7,1.5E\n" + scalar(7, "2"), 1, 8, 6.5f, 1.0f},
        {"zero repeat count", seed + "T,x,y,1,7,0*5\n" + scalar(7, "2"), 1, 8, 6.5f, 1.0f},
        {"characters after a closing quote", seed + "'T'x,x,y,1,7,1\n" + scalar(7, "2"), 1, 8, 6.5f, 1.0f},
        {"line over 80 characters", seed + "'T','" + std::string(80, 'L') + "',y,1,7,1\n" + scalar(7, "2"), 1, 8,
         6.5f, 1.0f},
        {"long line inside a record", seed + "'T','t',\n" + std::string(81, ' ') + "\ny,1,7,1\n", 1, 8, 6.5f, 1.0f},
    };
    for (const NumericCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(read(Head + Begin + c.scalars + Arrays), c.status);
        EXPECT_EQ(INPARR(c.item), c.value);
        EXPECT_EQ(INPFLG(c.item), c.flag);
        if (c.status == 1) {
            EXPECT_EQ(INPARR(in::ShellDesignPressure), 0.0f);
        }
    }
}

TEST_F(JobReader, RealsInEveryUsualNotation) {
    const std::pair<const char*, float> values[] = {
        {"2", 2.0f}, {"-2.5", -2.5f}, {".5", 0.5f}, {"+3.", 3.0f}, {"1.5E3", 1500.0f}, {"1.5e-3", 0.0015f},
        {"-7E+2", -700.0f}, {"1E-400", 0.0f}, {"3.4E38", 3.4E38f}, {"0", 0.0f}};
    std::string body;
    int item = 11;
    for (const auto& v : values) body += scalar(item++, v.first);
    ASSERT_EQ(read(Head + Begin + body + Arrays), 0);
    item = 11;
    for (const auto& v : values) EXPECT_EQ(INPARR(item++), v.second) << v.first;
}

struct TextCase {
    const char* name;
    std::string records;
    const char* text;  // job field 1, trailing blanks aside
};

TEST_F(JobReader, ReadingRulesForTexts) {
    const TextCase cases[] = {
        {"quoted text over line ends", "'T','ab\ncd','',' ',16001,0\n", "abcd"},
        {"a line end adds no character", "'T','ab\n\ncd','',' ',16001,0\n", "abcd"},
        {"doubled apostrophe", "'T','it''s','',' ',16001,0\n", "it's"},
        {"doubled double quote", "'T',\"say \"\"hi\"\"\",'',' ',16001,0\n", "say \"hi\""},
        {"the other delimiter is plain", "'T',\"it's\",'',' ',16001,0\n", "it's"},
        {"blanks, commas and slashes inside quotes", "'T','a b,c/d','',' ',16001,0\n", "a b,c/d"},
        {"unquoted text ends at the slash", textScalar(16001, "s") + "T abc/def,x,1,7,2\n", "abc"},
        {"unquoted text ends at a blank", "T abc def '' 16001 0\n", "abc"},
        {"cut to the field", "'T','abcdefghijklmnopqrstuvwxyz','',' ',16001,0\n", "abcdefghijklmnopqrst"},
        {"empty quoted text is blank", textScalar(16001, "old") + "'T','','',' ',16001,0\n", ""},
        {"empty value keeps the text", textScalar(16001, "old") + "'T',,'',' ',16001,0\n", "old"},
        {"digits and an asterisk repeat", "'T',2*ab,' ',16001,0\n", "ab"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(read(Head + Begin + c.records + Arrays), 0);
        EXPECT_EQ(INPTXT.jobFields[0].str(), c.text);
    }
}

// --- where the reader puts things ----------------------------------------------

TEST_F(JobReader, ScalarIdsAndGivenFlags) {
    const std::string body =
        scalar(1, "2") + scalar(5000, "4.5", "'2'") + scalar(5001, "8") + scalar(12999, "9") +
        scalar(31, "1", "'1'") + scalar(31, "5", "'3'") +   // flag 3 leaves the flag
        scalar(32, "1", "'1'") + scalar(32, "6", "''") +    // an empty flag too
        scalar(33, "1", "'1'") + scalar(33, "7", "'0'") +
        scalar(34, "3") + scalar(34, "4") +                 // the later record wins
        textScalar(16001, "FIELD ONE") + textScalar(16003, "FIELD THREE IS LONGER THAN TWENTY") +
        textScalar(17005, "ID-ONE-LONG") + textScalar(17010, "ID6") +
        textScalar(15071, "ABCDEF") + textScalar(17001, "Seventeen one") + textScalar(17002, "x") +
        scalar(21000, "2.7") +
        "'Other','','x','1',999999,5\n" +                  // unknown id, other tag: skipped
        "'[Input-Array]','','x','1',5,11\n" +              // a scalar id decides before the tag
        scalar(35, "12") + Arrays + header(13001, "0");
    ASSERT_EQ(read(Head + Begin + body), 0);
    EXPECT_EQ(INPARR(in::UnitSystemAsked), 2.0f);
    EXPECT_EQ(INPARR(5000), 4.5f);
    EXPECT_EQ(INPFLG(5000), 1.0f);
    EXPECT_EQ(INPARR(in::RingFactorKL), 5.0f);
    EXPECT_EQ(INPFLG(in::RingFactorKL), 1.0f);
    EXPECT_EQ(INPARR(32), 6.0f);
    EXPECT_EQ(INPFLG(32), 1.0f);
    EXPECT_EQ(INPARR(33), 7.0f);
    EXPECT_EQ(INPFLG(33), 0.0f);
    EXPECT_EQ(INPARR(34), 4.0f);
    EXPECT_EQ(INPARR(in::ShellDesignTemperature), 11.0f);
    EXPECT_EQ(INPARR(35), 12.0f);
    EXPECT_EQ(INPTXT.jobFields[0].str(), "FIELD ONE");
    EXPECT_EQ(INPTXT.jobFields[1].str(), "");
    EXPECT_EQ(INPTXT.jobFields[2].view(), "FIELD THREE IS LONGE");
    EXPECT_EQ(INPTXT.jobIds[0].view(), "ID-ONE-L");
    EXPECT_EQ(INPTXT.jobIds[5].str(), "ID6");
    EXPECT_EQ(JOBLST.scalar15071.view(), "ABCD");
    EXPECT_EQ(JOBLST.scalar17001.str(), "Seventeen one");
    EXPECT_EQ(JOBLST.scalar17002.str(), "x");
    EXPECT_EQ(TLAYCM.TubeMapGiven, 2);
    EXPECT_EQ(INPTXT.jobFields[3].str(), "");  // 16004 is not a scalar id
}

TEST_F(JobReader, ArrayIdsFillTheirTargetsUpToCapacity) {
    std::string body = Arrays;
    body += header(4999, "3") + "'','',1.5\n'','',-1.0E35\n'','',7\n";  // third past item 5000
    body += header(13001, "6") + elements(6, "H");
    body += header(14001, "4") + elements(4, "F");
    body += header(18001, "19") + elements(19, "C");
    body += header(15001, "2") + elements(2, "N") + header(15031, "21") + elements(21, "M");
    body += header(15021, "1") + elements(1, "D") + header(15061, "11") + elements(11, "E");
    body += header(15081, "51") + elements(51, "S");
    body += header(16001, "21") + elements(21, "R");
    body += header(15300, "9") + elements(9, "n") + header(15200, "2.9") + elements(2, "m");
    body += header(15100, "-3");
    body += header(21001, "401") + elements(401, "row");
    for (int id = 21002; id <= 21007; ++id) body += header(id, "25") + elements(25, "", 10.0f * (id - 21001));
    body += header(777777, "3") + elements(3, "X") + header(-4, "2") + elements(2, "X");
    body += header(13001, "0") + header(14001, "1") + "'LAST','x',0\n";
    // The field after the tie-rod tables holds what an earlier run left there.
    TLAYCM.TieRodDia = 12.5f;
    ASSERT_EQ(read(Head + Begin + body), 0);

    EXPECT_EQ(INPARR(4999), 1.5f);
    EXPECT_EQ(INPARR(5000), 0.0f);  // the marker of an array element becomes 0
    EXPECT_EQ(INPFLG(4999), 0.0f);  // arrays never give flags
    EXPECT_EQ(INPTXT.heading[4].str(), "H5");
    EXPECT_EQ(INPTXT.furtherLines[0].str(), "LAST");
    EXPECT_EQ(INPTXT.furtherLines[2].str(), "F3");
    EXPECT_EQ(INPTXT.changeLines[17].str(), "C18");
    EXPECT_EQ(INPTXT.nozzleRecords[1].str(), "N2");
    EXPECT_EQ(INPTXT.nozzleRecords[2].str(), "");
    EXPECT_EQ(INPTXT.nozzleRecords[30].str(), "M1");
    EXPECT_EQ(INPTXT.nozzleRecords[49].str(), "M20");
    EXPECT_EQ(JOBLST.descriptions[0].str(), "D1");
    EXPECT_EQ(JOBLST.descriptions[30].str(), "E1");
    EXPECT_EQ(JOBLST.descriptions[39].str(), "E10");
    EXPECT_EQ(JOBLST.separateList[49].str(), "S50");
    EXPECT_EQ(INPTXT.jobRecords[19].str(), "R20");
    EXPECT_EQ(INPARR(21), 9.0f);
    EXPECT_EQ(JOBLST.nameLists[2][8].str(), "n9");
    EXPECT_EQ(INPARR(in::FlangeStandardChoice), 2.0f);
    EXPECT_EQ(JOBLST.nameLists[0][1].str(), "m2");
    EXPECT_EQ(INPARR(in::MaterialStandard), -3.0f);
    EXPECT_EQ(TLAYCM.TUBMAP[399].str(), "row400");
    EXPECT_EQ(TLAYCM.TieRodLocX(1), 10.0f);
    EXPECT_EQ(TLAYCM.TieRodLocX(24), 33.0f);
    EXPECT_EQ(TLAYCM.TieRodLocY(24), 43.0f);
    EXPECT_EQ(TLAYCM.SealStripTks(24), 53.0f);
    EXPECT_EQ(TLAYCM.SealStripHeight(24), 63.0f);
    EXPECT_EQ(TLAYCM.SealStripAngle(24), 73.0f);
    EXPECT_EQ(TLAYCM.SealStripOrient(24), 83.0f);
    EXPECT_EQ(TLAYCM.TieRodDia, 12.5f);  // untouched
}

TEST_F(JobReader, TextElementsAreCutToTheirTarget) {
    const std::string row = std::string(399, '1') + "2";
    std::string quoted = "'" + row + "','',0\n";
    std::string lines;  // six lines of at most 80 characters
    for (std::size_t i = 0; i < quoted.size(); i += 75) lines += quoted.substr(i, 75) + "\n";
    const std::string body = Arrays + header(21001, "2") + lines + "'SHORT','',0\n" + header(15001, "1") +
                             "'" + std::string(45, 'N') + "','',0\n";
    ASSERT_EQ(read(Head + Begin + body), 0);
    EXPECT_EQ(TLAYCM.TUBMAP[0].view(), row);
    EXPECT_EQ(TLAYCM.TUBMAP[1].str(), "SHORT");
    EXPECT_EQ(TLAYCM.TUBMAP[2].view(), std::string(400, ' '));
    EXPECT_EQ(INPTXT.nozzleRecords[0].view(), std::string(40, 'N'));
}

TEST_F(JobReader, ArrayHeaderCountIsTruncated) {
    // 2.9 announces two records; 0 and -3 none, so the next line is a header again.
    const std::string body = Arrays + header(14001, "2.9") + elements(2, "F") + header(18001, "0") +
                             header(18001, "-3") + header(13001, "1") + "'HEAD','',0\n";
    ASSERT_EQ(read(Head + Begin + body), 0);
    EXPECT_EQ(INPTXT.furtherLines[1].str(), "F2");
    EXPECT_EQ(INPTXT.furtherLines[2].str(), "");
    EXPECT_EQ(INPTXT.changeLines[0].str(), "");
    EXPECT_EQ(INPTXT.heading[0].str(), "HEAD");
}

// --- property curves -------------------------------------------------------------

TEST_F(JobReader, CurveArraysFillPointsLevelsAndSets) {
    std::string body = Arrays;
    body += header(20000, "70") + elements(70, "", 101.0f);  // set 1, every level
    body += header(20001, "23") + elements(23, "", 201.0f);  // set 2, level 1 only
    body += header(20002, "4") + elements(4, "", 10.0f);
    body += header(20003, "2") + elements(2, "", 1.5f);
    body += header(20004, "1") + "'','',7\n";                    // quantity 1, set 1
    body += header(20005, "24") + elements(24, "", 5.0f);        // quantity 1, set 2
    body += header(20036, "2") + "'','',-4\n'','',-1.0E35\n";  // quantity 17, set 1
    body += header(20041, "1") + "'','',9\n";                    // quantity 19, set 2
    body += header(20042, "1") + "'','',11\n";                   // quantity 21, set 2
    body += header(20100, "46");                                 // set 3: level 2 only
    for (int r = 1; r <= 23; ++r) body += "'','',-1.0E35\n";
    body += elements(23, "", 301.0f);
    body += header(20104, "24") + elements(24, "", -20.0f);      // quantity 1, set 3
    body += header(20105, "25") + elements(25, "", -30.0f);      // the same quantity
    body += header(20136, "24") + elements(24, "", -25.0f);      // quantity 17, set 3
    ASSERT_EQ(read(Head + Begin + body), 0);

    EXPECT_EQ(CRVDAT.point(20, 1, 1, 1), 101.0f);
    EXPECT_EQ(CRVDAT.point(20, 1, 2, 1), 124.0f);
    EXPECT_EQ(CRVDAT.point(20, 1, 3, 23), 169.0f);
    EXPECT_EQ(CRVDAT.point(20, 2, 1, 1), 201.0f);  // not the 70th element of 20000
    EXPECT_EQ(CRVDAT.levelValue[0][2], 12.0f);
    EXPECT_EQ(CRVDAT.levelValue[1][0], 1.5f);
    EXPECT_EQ(CRVDAT.levelValue[1][1], MissingValue);  // level without temperatures
    EXPECT_EQ(CRVDAT.point(1, 1, 1, 1), 7.0f);
    EXPECT_EQ(CRVDAT.point(1, 2, 1, 1), 5.0f);
    EXPECT_EQ(CRVDAT.point(1, 2, 2, 1), MissingValue);  // element 24: a point without temperature
    EXPECT_EQ(CRVDAT.point(17, 1, 1, 1), 4.0f);
    EXPECT_EQ(CRVDAT.point(17, 1, 1, 2), 1.0E35f);  // the marker made positive is a value
    EXPECT_EQ(CRVDAT.point(19, 2, 1, 1), 9.0f);
    EXPECT_EQ(CRVDAT.point(21, 2, 1, 1), 11.0f);
    EXPECT_EQ(CRVDAT.point(20, 3, 1, 1), MissingValue);
    EXPECT_EQ(CRVDAT.point(20, 3, 2, 23), 323.0f);
    EXPECT_EQ(CRVDAT.point(1, 3, 2, 1), -30.0f + 23.0f);  // 20105 came after 20104
    EXPECT_EQ(CRVDAT.point(1, 3, 2, 2), -30.0f + 24.0f);
    EXPECT_EQ(CRVDAT.point(1, 3, 1, 1), MissingValue);
    EXPECT_EQ(CRVDAT.point(17, 3, 2, 1), 2.0f);
    // Set 3 has temperatures at level 2: level 1's value becomes 1.0, level 3 is missing.
    EXPECT_EQ(CRVDAT.levelValue[2][0], 1.0f);
    EXPECT_EQ(CRVDAT.levelValue[2][2], MissingValue);
}

TEST_F(JobReader, PostClearsPointsWithoutTemperature) {
    XFPRE();
    EXPECT_EQ(CRVDAT.tempAxis[2][2][22], MissingValue);
    EXPECT_EQ(CRVDAT.secondAxis[0][0][0], MissingValue);
    EXPECT_EQ(CRVDAT.limits[1][2][2], MissingValue);
    EXPECT_EQ(CRVDAT.extension[49][2][2][22], MissingValue);
    CRVDAT.limits[2][0][0] = 3.0f;
    XFPRE();
    EXPECT_EQ(CRVDAT.limits[2][0][0], 3.0f);  // only the first two limit tables

    CRVDAT.point(20, 1, 1, 1) = 50.0f;
    CRVDAT.point(5, 1, 1, 1) = 1.0f;
    CRVDAT.point(5, 1, 1, 2) = 2.0f;  // no temperature at point 2
    CRVDAT.extension[7][0][0][0] = 3.0f;
    CRVDAT.extension[7][0][0][1] = 4.0f;
    CRVDAT.levelValue[0][0] = 100.0f;
    CRVDAT.levelValue[0][1] = 200.0f;
    CRVDAT.levelValue[2][0] = 300.0f;
    CRVDAT.point(20, 3, 3, 5) = 60.0f;
    XFPOST();
    EXPECT_EQ(CRVDAT.point(5, 1, 1, 1), 1.0f);
    EXPECT_EQ(CRVDAT.extension[7][0][0][0], 3.0f);
    EXPECT_EQ(CRVDAT.point(5, 1, 1, 2), MissingValue);
    EXPECT_EQ(CRVDAT.extension[7][0][0][1], MissingValue);
    EXPECT_EQ(CRVDAT.levelValue[0][0], 100.0f);
    EXPECT_EQ(CRVDAT.levelValue[0][1], MissingValue);
    EXPECT_EQ(CRVDAT.levelValue[2][0], 1.0f);
}

// --- status ----------------------------------------------------------------------

struct StatusCase {
    const char* name;
    std::string content;
    std::string_view module;
    std::int64_t status;
    int item;
    float value;
};

TEST_F(JobReader, StatusOfEveryEnding) {
    const std::string other = "'[BeginApplication]','XVIB','','',0,4\n'[Input-Scalar]','','','',0,0\n" +
                              scalar(7, "70") + Arrays + header(13001, "1") + "'OTHER','',0\n" +
                              "'[Results-Scalar]','','','',0,0\n";
    const StatusCase cases[] = {
        {"empty file", "", "PYRLE", 1, 1, 0.0f},
        {"title only", "'title'\n", "PYRLE", 1, 1, 0.0f},
        {"unquoted second line ends at its slash", "'t'\nZorvaTech/R-VOX 5.2\n" + Begin, "PYRLE", 1, 1, 0.0f},
        {"another kind of file", "'t'\n'ZorvaTech R-VOX'\n" + Begin, "PYRLE", 1, 1, 0.0f},
        {"no data for the module", Head + other, "PYRLE", 1, 7, 0.0f},
        {"module start then end of file", Head + "'[BeginApplication]','PYRLE','','',0,3\n", "PYRLE", 0, 1, 3.0f},
        {"module start, no scalar section", Head + "'[BeginApplication]','P','','',0,3\n" + scalar(7, "1"),
         "PYRLE", 0, 7, 0.0f},
        {"bad record after the module start", Head + "'[BeginApplication]','P','','',0,3\nT,x,y,1,1.5,1\n",
         "PYRLE", 1, 1, 3.0f},
        {"bad records before the module are skipped", Head + "T,x,y,1,1.5,1\n" + Begin + scalar(7, "2"),
         "PYRLE", 0, 7, 2.0f},
        {"another module first", Head + other + Begin + scalar(8, "2"), "PYRLE", 0, 7, 0.0f},
        {"another module's letter", Head + Begin + scalar(7, "2") + other, "XVIB", 0, 6, 4.0f},
        {"tag with trailing blanks", Head + "'[BeginApplication]   ','PYRLE','','',0,3\n", "PYRLE", 0, 1, 3.0f},
        {"tag with a leading blank", Head + "' [BeginApplication]','PYRLE','','',0,3\n", "PYRLE", 1, 1, 0.0f},
        {"end of file inside the elements", Head + Begin + Arrays + header(4001, "3") + "'','',1\n", "PYRLE", 0,
         4001, 1.0f},
        {"bad element record", Head + Begin + Arrays + header(4001, "3") + "'','',1\n'','',x\n'','',3\n" +
                                   header(4010, "1") + "'','',5\n",
         "PYRLE", 1, 4001, 1.0f},
        {"nothing after the results", Head + Begin + Arrays + "'[Results-Scalar]','','','',4001,0\n" +
                                          header(4001, "1") + "'','',5\n",
         "PYRLE", 0, 4001, 0.0f},
        {"results marker ends even with a count", Head + Begin + Arrays + "'[Results-Scalar]','','','',4001,2\n" +
                                                      "'','',5\n'','',6\n",
         "PYRLE", 0, 4001, 0.0f},
        {"end of file inside a quoted text", Head + Begin + scalar(7, "2") + "'T','open text\n", "PYRLE", 0, 7,
         2.0f},
        {"empty first line skipped", "\n" + Head + Begin + scalar(7, "2"), "PYRLE", 0, 7, 2.0f},
    };
    for (const StatusCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(read(c.content, c.module), c.status);
        EXPECT_EQ(INPARR(c.item), c.value);
    }
    EXPECT_EQ(read(Head + other + Begin + scalar(8, "2"), "PYRLE"), 0);
    EXPECT_EQ(INPARR(in::TubeDesignPressure), 2.0f);
    EXPECT_EQ(INPTXT.heading[0].str(), "");  // the other module's heading was passed over
}

TEST_F(JobReader, UnreadableFileEndsWithStatusOne) {
    test::RecordingHost host;
    files::close(JobUnit);  // the open failed and has said so
    ClearJobInput();
    std::int64_t status = -1;
    B_XFREAD("PYRLE", status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(CRVDAT.levelValue[0][0], MissingValue);  // presets and the clean-up still ran
    EXPECT_TRUE(host.rec().messages.empty());

    // Reading this file fails at once (EIO): the failure reaches the host.
    files::OpenSpec spec;
    spec.readOnly = true;
    ASSERT_EQ(files::open(JobUnit, "/proc/self/mem", spec), 0);
    B_XFREAD("PYRLE", status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(host.rec().messages, std::vector<std::string>{"PYRLE - Job file could not be read: mem"});
}

TEST_F(JobReader, RealJobFixture) {
    ASSERT_EQ(readOpened(std::string(PYRLE_TEST_JOBS_DIR) + "reader_basic.RVT"), 0);
    EXPECT_EQ(INPARR(in::UnitSystemAsked), 2.0f);
    EXPECT_EQ(INPARR(in::ShellDesignPressure), 0.0f);
    EXPECT_EQ(INPARR(in::ShellVacuumPressure), 0.0f);
    EXPECT_EQ(INPARR(1005), 350.5f);
    EXPECT_EQ(INPFLG(1005), 1.0f);
    EXPECT_EQ(INPTXT.jobFields[0].str(), "ZORVA PETROCHEM");
    EXPECT_EQ(TLAYCM.TubeMapGiven, 1);
    EXPECT_EQ(INPTXT.heading[0].str(), "E-101 FEED/EFFLUENT EXCHANGER");
    EXPECT_EQ(INPTXT.nozzleRecords[1].str(), "N2 SHELL OUTLET");
    EXPECT_EQ(TLAYCM.TieRodLocX(1), -5.5f);
    EXPECT_EQ(CRVDAT.point(20, 1, 1, 3), 300.0f);
    EXPECT_EQ(CRVDAT.point(20, 1, 1, 4), MissingValue);
    EXPECT_EQ(INPARR(4001), 1.5f);
    EXPECT_EQ(INPARR(4002), 0.0f);
    EXPECT_EQ(INPARR(4003), 2.5f);
}

// --- a bad record is said --------------------------------------------------------

// Lines 1-2 the header, 3-4 the module start and the scalar section's opening.
TEST_F(JobReader, ABadRecordIsNamedByFileAndLineAndTheRestIsSaidUnread) {
    const std::string rest = scalar(9, "1") + Arrays + header(4001, "1") + "'','',5\n";
    const auto said = [](const std::string& lines) {
        return std::vector<std::string>{"PYRLE - Job file JOB.RVT " + lines + ": record not read",
                                        "PYRLE - The rest of the job file was not read"};
    };
    // A line too long names the limit between the two.
    const auto saidLong = [](const std::string& lines) {
        return std::vector<std::string>{"PYRLE - Job file JOB.RVT " + lines + ": record not read",
                                        "PYRLE - A line of the job file holds at most 80 characters",
                                        "PYRLE - The rest of the job file was not read"};
    };
    struct Case {
        const char* name;
        std::string content;
        std::int64_t status;
        std::vector<std::string> messages;
        float item7, item9, item4001;  // what came before the bad record stays; nothing after is read
    };
    const Case cases[] = {
        {"typo in a value", Head + Begin + scalar(7, "2") + scalar(8, "12.5.3") + rest, 1, said("line 6"), 2, 0, 0},
        // The record goes on to the next line, whose quoted tag cannot be its value.
        {"value left out", Head + Begin + scalar(7, "2") + "'S','','x','1',8\n" + rest, 1, said("lines 6-7"), 2, 0, 0},
        {"line over 80 characters", Head + Begin + scalar(7, "2") + "'T','" + std::string(80, 'L') + "',y,1,8,1\n" + rest,
         1, saidLong("line 6"), 2, 0, 0},
        {"empty lines are lines", Head + Begin + scalar(7, "2") + "\n\n" + scalar(8, "1.5E") + rest, 1, said("line 8"), 2,
         0, 0},
        {"bad element record", Head + Begin + scalar(7, "2") + Arrays + header(4001, "3") + "'','',1\n'','',x\n" + rest,
         1, said("line 9"), 2, 0, 1},
        {"title line over 80 characters", std::string("'") + std::string(81, 'T') + "'\n" + Head + Begin + scalar(7, "2"), 1,
         saidLong("line 1"), 0, 0, 0},
        // Endings that are no bad record stay quiet, as the skipped records of other modules do.
        {"bad record before the module", Head + "T,x,y,1,1.5,1\n" + Begin + scalar(7, "2") + rest, 0, {}, 2, 1, 5},
        {"end of file inside the elements", Head + Begin + scalar(7, "2") + Arrays + header(4001, "3") + "'','',1\n", 0,
         {}, 2, 0, 1},
        {"another kind of file", "'t'\n'ZorvaTech R-VOX'\n" + Begin + scalar(7, "2"), 1, {}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::RecordingHost host;
        EXPECT_EQ(read(c.content), c.status);
        EXPECT_EQ(host.rec().messages, c.messages);
        EXPECT_EQ(INPARR(in::ShellDesignPressure), c.item7);
        EXPECT_EQ(INPARR(in::ShellVacuumPressure), c.item9);
        EXPECT_EQ(INPARR(4001), c.item4001);
    }

    // A name too long for the host's 80 characters keeps its end.
    test::RecordingHost host;
    const auto path = dir.path() / (std::string(60, 'N') + ".RVT");
    test::writeFile(path, Head + Begin + scalar(7, "2") + scalar(8, "12.5.3"));
    EXPECT_EQ(readOpened(path.string()), 1);
    ASSERT_EQ(host.rec().messages.size(), 2u);
    EXPECT_EQ(host.rec().messages[0], "PYRLE - Job file ..." + std::string(32, 'N') + ".RVT line 6: record not read");
    EXPECT_EQ(host.rec().messages[0].size(), 80u);
}

// --- trace level -----------------------------------------------------------------

TEST_F(JobReader, TraceLevelFromTheFirstHeadingLine) {
    const std::pair<const char*, std::vector<std::int64_t>> cases[] = {
        {"TRACE=4 RUN", {4}}, {"TRACE=9", {9}}, {"TRACE=0", {}}, {"TRACE=A", {}}, {"TRACE 4", {}}, {"TRACE=", {}}};
    for (const auto& [line, levels] : cases) {
        test::RecordingHost host;
        ASSERT_EQ(read(Head + Begin + Arrays + header(13001, "1") + "'" + line + "','',0\n"), 0);
        EXPECT_EQ(host.rec().traceLevels, levels) << line;
    }
    test::RecordingHost host;
    ASSERT_EQ(read(Head + Begin + Arrays + header(14001, "1") + "'TRACE=4','',0\n"), 0);
    EXPECT_TRUE(host.rec().traceLevels.empty());
}

// --- a run starts from its own job -----------------------------------------------

TEST_F(JobReader, NextJobInheritsNothing) {
    const std::string first = Head + "'[BeginApplication]','PYRLE','','',0,3\n'[Input-Scalar]','','','',0,0\n" +
                              scalar(7, "2") + textScalar(16001, "FIRST") + textScalar(15071, "KEEP") +
                              scalar(21000, "1") + Arrays + header(15021, "1") + "'DESC','',0\n" +
                              header(16001, "1") + "'RECORD','',0\n" + header(21002, "1") + "'','',5\n" +
                              header(21007, "1") + "'','',6\n" + header(13001, "1") + "'HEAD','',0\n" +
                              header(4001, "1") + "'','',9.5\n";
    ASSERT_EQ(read(first), 0);
    ASSERT_EQ(INPARR(in::ShellDesignPressure), 2.0f);
    ASSERT_EQ(JOBLST.descriptions[0].str(), "DESC");

    // The second job gives its module value as an empty value and nothing else.
    ASSERT_EQ(read(Head + "'[BeginApplication]','PYRLE'/\n"), 0);
    EXPECT_EQ(INPARR(in::UnitSystemAsked), 0.0f);  // not the last value of the first job
    EXPECT_EQ(INPARR(in::ShellDesignPressure), 0.0f);
    EXPECT_EQ(INPFLG(in::ShellDesignPressure), 0.0f);
    EXPECT_EQ(INPARR(4001), 0.0f);
    EXPECT_EQ(INPTXT.jobFields[0].str(), "");
    EXPECT_EQ(JOBLST.scalar15071.str(), "");
    EXPECT_EQ(TLAYCM.TubeMapGiven, 0);
    EXPECT_EQ(JOBLST.descriptions[0].str(), "");
    EXPECT_EQ(INPTXT.jobRecords[0].str(), "");
    EXPECT_EQ(TLAYCM.TieRodLocX(1), 0.0f);
    EXPECT_EQ(TLAYCM.SealStripOrient(1), 0.0f);
    EXPECT_EQ(INPTXT.heading[0].str(), "");
}

// --- broken files ----------------------------------------------------------------

TEST_F(JobReader, HugeCountsEndWithTheFile) {
    std::string body = Head + Begin + Arrays + header(4001, "3.0E38");
    for (int r = 0; r < 200000; ++r) body += "a b 1\n";
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(read(body), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    EXPECT_EQ(INPARR(5000), 1.0f);

    EXPECT_EQ(read(Head + Begin + Arrays + header(13001, "9.9E37") + elements(3, "H")), 0);
    EXPECT_EQ(INPTXT.heading[2].str(), "H3");
}

TEST_F(JobReader, IdsFarOutOfRangeTouchNothing) {
    const std::string body =
        scalar(-5, "1") + scalar(0, "2") + scalar(9223372036854775807, "3") + scalar(-9223372036854775807 - 1, "4") +
        scalar(13000, "5") + scalar(21000, "3.0E38") + Arrays + header(9223372036854775807, "3") +
        elements(3, "X") + header(-9223372036854775807 - 1, "2") + elements(2, "X") + header(12999, "2") +
        elements(2, "X") + header(5000, "3") + elements(3, "X", 8.0f) + header(20101, "2") + elements(2, "X") +
        header(20002, "5") + elements(5, "X") + header(18001, "0") + header(15031, "99999999999999999999*") +
        header(4001, "1") +
        "'','',7\n";
    ASSERT_EQ(read(Head + Begin + body), 0);
    EXPECT_EQ(INPARR(5000), 8.0f);
    EXPECT_EQ(INPARR(4001), 7.0f);  // the empty count kept the previous header's 0
    EXPECT_EQ(TLAYCM.TubeMapGiven, 0);  // no whole part an integer can hold: not given
}

TEST_F(JobReader, JunkNeverCrashes) {
    std::mt19937 random(20240611);
    const std::string valid = Head + Begin + scalar(7, "2") + Arrays + header(21001, "3") + elements(3, "R");
    for (int round = 0; round < 200; ++round) {
        std::string content = valid;
        std::uniform_int_distribution<int> byte(0, 255), where(0, static_cast<int>(valid.size()) - 1);
        for (int k = 0; k < 1 + round % 8; ++k) content[where(random)] = static_cast<char>(byte(random));
        if (round % 3 == 0) content.insert(where(random), std::string(1 + round % 90, '\0'));
        if (round % 5 == 0) content.resize(where(random));
        const std::int64_t status = read(content);
        EXPECT_TRUE(status == 0 || status == 1) << round;
    }
    std::string junk;
    for (int k = 0; k < 4096; ++k) junk.push_back(static_cast<char>(random() & 0xFF));
    EXPECT_EQ(read(junk), 1);
}

}  // namespace
}  // namespace pyrle
