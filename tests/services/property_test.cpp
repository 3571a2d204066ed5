#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "data/input.h"
#include "data/master.h"
#include "data/property_records.h"
#include "data/run.h"
#include "data/trckeys.h"
#include "data/voctxt.h"
#include "data/words.h"
#include "output/line_composer.h"
#include "output/vocabulary.h"
#include "services/databank.h"
#include "services/prompt_lines.h"
#include "services/property.h"
#include "services/results.h"
#include "services/system_services.h"
#include "support/databank_files.h"
#include "support/installed_databank.h"
#include "support/recording_host.h"

namespace pyrle {
namespace {

// A material library standing in for the host's: it answers the selectors PROP
// asks for from small hand-made records, so every value below is known.
struct FakeMaterial {
    float header[30]{};             // record words 1 to 30
    std::string text;               // the 240-character record text
    std::map<int, std::vector<std::pair<float, float>>> tables;  // selector: (temperature, value)
    float tmax = 0.0f;              // word 30 of the allowable-stress answer
    float word2 = 0.0f;             // word 2 of every table answer
};
std::map<std::int64_t, FakeMaterial> g_materials;
int g_libraryCalls = 0;  // look-ups the library was asked for

float interpolate(const std::vector<std::pair<float, float>>& points, float t, int selector,
                  std::int64_t& status) {
    if (t <= points.front().first) return points.front().second;
    if (t > points.back().first) {
        status = 1;
        return selector == 146 || selector == 181 || selector == 281 ? 0.0f : points.back().second;
    }
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (t <= points[i].first) {
            const auto [t0, v0] = points[i - 1];
            const auto [t1, v1] = points[i];
            return v0 + (v1 - v0) * (t - t0) / (t1 - t0);
        }
    }
    return 0.0f;
}

void fakeLibrary(float* selector, float*, float*, float*, std::int64_t* material, float* temperature,
                 float* values, std::int64_t* status, char* text, std::int32_t) {
    ++g_libraryCalls;
    const auto it = g_materials.find(*material);
    values[0] = 0.0f;
    if (it == g_materials.end()) {
        *status = 2;
        return;
    }
    const FakeMaterial& m = it->second;
    *status = 0;
    const int s = static_cast<int>(*selector);
    if (s >= 1 && s <= 30) {
        for (int i = 0; s + i <= 30; ++i) values[i] = m.header[s - 1 + i];
    } else if (s >= 61 && s <= 120) {
        const int k = s - 60;
        const std::size_t n = k == 21 || k == 51 ? 40 : 80;
        std::string src = m.text;
        src.resize(320, ' ');
        std::memcpy(text, src.data() + 4 * k - 4, n);
    } else if (s >= 121) {
        const auto t = m.tables.find(s);
        if (t != m.tables.end()) values[0] = interpolate(t->second, *temperature, s, *status);
        values[1] = m.word2;
        if (s == 146) values[29] = m.tmax;
    }
}

FakeMaterial plate(float number, std::string name) {
    FakeMaterial m;
    m.header[0] = number;
    m.header[3] = 60.0f;  // plate class: its size limit is a thickness
    m.header[4] = 1.0f;   // ferritic group
    m.text = std::move(name);
    m.text.resize(240, ' ');
    return m;
}

void setPropertyVoc(int group, std::int64_t k, std::string_view s) {
    const std::int64_t at = vocOffset(BVOC_LAYOUT, group, k);
    setPadded(VOCTXT.BVOC.area.c + at - 1, static_cast<std::size_t>(BVOC_LAYOUT[group - 1].width), s);
}

std::string postedLine(const char* kind, int number, int component, float v1, float v2) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "Message,%s;%4d;%2d;%f;%2d;%f;%2d,0", kind, number, component,
                  static_cast<double>(v1), 0, static_cast<double>(v2), 0);
    return buf;
}

std::string padded(const std::string& s, std::size_t n = 80) {
    std::string t = s;
    t.resize(n, ' ');
    return t;
}

int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
    return n;
}

class Prop : public ::testing::Test {
protected:
    void SetUp() override {
        host_.rec().codeYear = 2019;  // the ASME library serves the numbers below 2000
        host_.table().asmemat_prop = fakeLibrary;
        host_.table().enmat_prop = fakeLibrary;
        host_.apply();
        g_materials.clear();
        PROPRES = {};
        PRPSTO = {};
        CODDFT = {};
        MASTARR = {};
        INPARR = {};
        TRCKEYS = {};
        RUNSET = {};
        RUNSET(run::UnitSystem) = 1.0f;
        RUNSET(run::OutputUnitSystem) = 1.0f;
        RUNSET(run::LengthFactor) = 1.0f;
        RUNSET(run::DesignationSystem) = 1.0f;
        RUNSET(run::PriceCurrency) = 1.0f;
        CURCOD() = 1.0f;
        CURCMP() = 1.0f;
        cells::CodeYear() = 2019.0f;
        RUNCTL.noMorePrompts = 0.0f;
        RUNOPT = {};
        RUNCTL.file(role::Console) = role::Console;
        RUNFLG.RTNTAG.set("SHEL");
        VOCTXT.BVOC.area.blank();
        setPropertyVoc(2, 4, "ALLOWABLE STRESS");
        setPropertyVoc(2, 5, "YIELD STRENGTH");
        setPropertyVoc(2, 7, "MODULUS OF ELASTICITY");
        setPropertyVoc(2, 15, "NOT FOUND - PLEASE ENTER");
        setPropertyVoc(5, 4, "AT");
        setPropertyVoc(1, 7, "VALUE");
        setPropertyVoc(6, 1, "SHELL CYLINDER");
        ResetMessageMemory();
        ResetPropertyRun();  // each test is a run of its own: substitutions are said anew
        path_ = dir_.path() / "JOB.RES";
        ASSERT_TRUE(OpenResultLog(path_.c_str()));

        FakeMaterial fallback = plate(1107, "FALLBACK 1107");
        fallback.tables[181] = {{70.0f, 30000.0f}, {1000.0f, 20000.0f}};
        fallback.tables[231] = {{70.0f, 29.0f}};
        fallback.word2 = 7.0f;
        g_materials[1107] = fallback;
    }
    void TearDown() override { CloseResultLog(); }
    std::string results() {
        CloseResultLog();
        return test::readFile(path_);
    }
    float prop(std::int64_t code, float material, float temperature, float t = 0.0f, float d = 0.0f) {
        temperature_ = temperature;
        PROP(code, material, temperature_, t, d);
        return PROPRES(1);
    }
    void answer(std::int64_t result, std::string text) { host_.rec().answers.push_back({result, std::move(text)}); }
    std::size_t shown() { return host_.rec().prompts.size(); }

    test::RecordingHost host_;
    test::TempDir dir_;
    std::filesystem::path path_;
    float temperature_ = 0.0f;
};

TEST_F(Prop, NumbersWithoutDataAndUserMaterials) {
    RUNSET(run::LengthFactor) = 25.4f;
    for (float m : {-5.0f, 0.0f, 1.0f, 479.0f, 500.0f, 1000.0f}) {
        SCOPED_TRACE(m);
        PROPRES(7) = 3.0f;
        prop(5, m, 100.0f);
        for (int w = 1; w <= 30; ++w) {
            const float expected = w == 4 ? 100.0f : (w == 24 ? 1.25f * 25.4f : 0.0f);
            EXPECT_EQ(PROPRES(w), expected) << "word " << w;
        }
    }
    // User materials are answered by their own service: word 1 is the number.
    for (float m : {480.0f, 499.0f}) EXPECT_EQ(prop(1, m, 0.0f), m);
    EXPECT_TRUE(host_.rec().prompts.empty());
    EXPECT_EQ(results(), "");
}

TEST_F(Prop, HeaderNameAndTextCodes) {
    FakeMaterial m = plate(1500, "SA-516 70");
    m.text.replace(80, 12, "PLATE CS 70 ");
    m.text.replace(200, 12, "PLAQUE 70   ");
    g_materials[1500] = m;
    EXPECT_EQ(prop(1, 1500.0f, 0.0f), 1500.0f);
    EXPECT_EQ(PROPRES(4), 60.0f);
    PROPRES.name.set("OLD NAME");
    prop(3, 1500.0f, 0.0f);
    EXPECT_EQ(PROPRES.name.str(), "SA-516 70");
    prop(4, 1500.0f, 0.0f);
    EXPECT_EQ(PROPRES.name.str(), "PLATE CS 70");
    // Code 14 writes only the first 40 characters of the name.
    PROPRES.name.set(std::string(40, 'x') + "KEPT");
    prop(14, 1500.0f, 0.0f);
    EXPECT_EQ(PROPRES.name.str(), "PLAQUE 70" + std::string(31, ' ') + "KEPT");
}

TEST_F(Prop, ExpansionIsScaledToMillionthsPerDegree) {
    FakeMaterial m = plate(1500, "SA-516 70");
    m.tables[206] = {{70.0f, 6.4e-06f}, {500.0f, 7.4e-06f}};
    g_materials[1500] = m;
    EXPECT_FLOAT_EQ(prop(7, 1500.0f, 285.0f), 6.9f);
}

TEST_F(Prop, CodeNineAndCodeFifteenWithoutYear) {
    prop(8, 1999.0f, 100.0f);  // not found anywhere: message 108 and the fallback
    const std::string before = results();
    ASSERT_TRUE(OpenResultLog(path_.c_str()));
    PROPRES(3) = 5.0f;
    prop(9, 1999.0f, 100.0f);
    for (int w = 1; w <= 30; ++w) EXPECT_EQ(PROPRES(w), 0.0f);
    EXPECT_EQ(results(), before);

    PROPRES(2) = 4.0f;
    PROPRES.name.set("KEPT");
    cells::CodeYear() = 0.0f;
    prop(15, 1107.0f, 0.0f);
    EXPECT_EQ(PROPRES(2), 4.0f);
    EXPECT_EQ(PROPRES.name.str(), "KEPT");
}

TEST_F(Prop, GraphiteFixedData) {
    struct Row {
        float units;
        std::int64_t code;
        float expected;
    };
    const Row rows[] = {
        {0, 5, 500.0f},     {1, 5, 500.0f},     {2, 5, 3.4475f},     {3, 5, 0.351535f},
        {1, 6, 10000.0f},   {2, 6, 68.95f},     {3, 6, 7.0307f},     {1, 7, 3.7f},
        {2, 7, 6.66f},      {3, 7, 6.66f},      {1, 8, 2.0f},        {2, 8, 0.01379f},
        {3, 8, 0.00140614f}, {1, 16, 70.0f},    {2, 16, 121.149f},   {3, 16, 104.3f},
        {1, 1, 1168.0f},    {3, 1, 1168.0f},
    };
    // Whatever the databank holds for 1668 (here: nothing at all), and no 108.
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "units " << r.units << " code " << r.code);
        RUNSET(run::UnitSystem) = r.units;
        EXPECT_EQ(prop(r.code, 1668.0f, 300.0f), r.expected);
    }
    RUNSET(run::UnitSystem) = 2.0f;
    prop(1, 1668.0f, 0.0f);
    EXPECT_EQ(PROPRES(4), 51.0f);
    EXPECT_EQ(PROPRES(5), 1.0f);
    EXPECT_EQ(PROPRES(10), 22.045856f);
    EXPECT_EQ(PROPRES(11), 1.7780555e-06f);
    EXPECT_EQ(PROPRES(25), 0.15f);
    prop(3, 1668.0f, 0.0f);
    EXPECT_EQ(PROPRES.name.str(), "Graphite");
    // The design codes that derive an allowable from strengths: graphite has
    // none, but its fixed allowable stands, so nobody is asked (nor is 922 posted).
    for (float designCode : {2.0f, 4.0f}) {
        CURCOD() = designCode;
        EXPECT_EQ(prop(5, 1668.0f, 300.0f), 3.4475f) << designCode;
    }
    EXPECT_EQ(RUNCTL.noMorePrompts, 0.0f);
    EXPECT_TRUE(host_.rec().prompts.empty());
    EXPECT_EQ(results(), "");
}

// The header from the host's library: word 30 becomes the allowable-stress
// table's highest temperature when the library states one, and stays the
// library's own when it states none; words 1 to 29 and the name pass as given,
// and the extra look-up neither asks nor says anything.
TEST_F(Prop, HeaderWordThirtyFromALibrary) {
    struct Row {
        const char* name;
        float own, tableEnd, expected;
    };
    const Row rows[] = {
        {"the library's own limit, no table end", 650, 0, 650},
        {"no limit of its own, a table end", 0, 700, 700},
        {"neither", 0, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ResetPropertyRun();  // each row's library is another installation: a run of its own
        FakeMaterial m = plate(1500, "SA-516 70");
        for (int w = 2; w <= 29; ++w) m.header[w - 1] = 100.0f + static_cast<float>(w);
        m.header[29] = r.own;
        m.tmax = r.tableEnd;
        m.tables[146] = {{100.0f, 20000.0f}, {700.0f, 18000.0f}};
        g_materials[1500] = m;
        PROPRES.name.set("KEPT");
        EXPECT_EQ(prop(1, 1500.0f, 900.0f), 1500.0f);
        for (int w = 2; w <= 29; ++w) EXPECT_EQ(PROPRES(w), 100.0f + static_cast<float>(w)) << "word " << w;
        EXPECT_EQ(PROPRES(30), r.expected);
        EXPECT_EQ(PROPRES.name.str(), "KEPT");
        EXPECT_EQ(temperature_, 900.0f);
    }
    EXPECT_TRUE(host_.rec().prompts.empty());
    EXPECT_TRUE(host_.rec().messages.empty());
    EXPECT_EQ(results(), "");
}

TEST_F(Prop, AllowableStressOfTheTestCondition) {
    INPARR(in::TestAsDesign) = 2.0f;
    for (float number : {1500.0f, 1159.0f}) {
        FakeMaterial m = plate(number, "PLATE");
        m.tables[146] = {{100.0f, 20000.0f}, {700.0f, 18000.0f}};
        m.tables[181] = {{70.0f, 38000.0f}, {700.0f, 30000.0f}};
        g_materials[static_cast<std::int64_t>(number)] = m;
    }
    struct Row {
        float item1106;
        float expected;
    };
    for (const Row& r : {Row{150.0f, 38000.0f}, Row{0.0f, 0.9f * 38000.0f}, Row{80.0f, 0.8f * 38000.0f}}) {
        INPARR(in::TestStressPercent) = r.item1106;
        EXPECT_EQ(prop(5, 1500.0f, 400.0f), r.expected) << r.item1106;
        EXPECT_EQ(temperature_, 70.0f);
    }
    // 1159 keeps the allowable found at the temperature as passed.
    EXPECT_EQ(prop(5, 1159.0f, 400.0f), 19000.0f);
    EXPECT_EQ(temperature_, 70.0f);
    CURCMP() = 103.0f;
    EXPECT_EQ(prop(5, 1500.0f, 400.0f), 19000.0f);
    RUNSET(run::UnitSystem) = 2.0f;
    prop(5, 1500.0f, 400.0f);
    EXPECT_EQ(temperature_, 20.0f);
}

TEST_F(Prop, AllowableStressByDesignCode) {
    FakeMaterial m = plate(1200, "PLATE");
    m.header[22] = 20.0f;  // elongation
    m.tables[146] = {{100.0f, 20000.0f}, {700.0f, 18000.0f}};
    m.tables[181] = {{70.0f, 36000.0f}, {400.0f, 30000.0f}};
    m.tables[281] = {{70.0f, 70000.0f}, {700.0f, 60000.0f}};
    g_materials[1200] = m;
    g_materials[1050] = m;
    g_materials[1050].header[0] = 1050.0f;

    CURCOD() = 1.0f;  // the table value stands
    EXPECT_EQ(prop(5, 1200.0f, 400.0f), 19000.0f);
    // Code 3: K/S with K the yield strength for these numbers (30000 at 400),
    // S = 1.5 or the job's own (item 55), S' = 1.05 or item 56 at the test; the
    // table's allowable for others.
    CURCOD() = 3.0f;
    EXPECT_EQ(prop(5, 1200.0f, 400.0f), 20000.0f);
    EXPECT_EQ(prop(5, 1050.0f, 400.0f), 19000.0f);
    ResetPropertyRun();
    cells::AdDesignSafetyFactor() = 2.0f;
    EXPECT_EQ(prop(5, 1200.0f, 400.0f), 15000.0f);
    ResetPropertyRun();
    INPARR(in::TestAsDesign) = 2.0f;
    EXPECT_FLOAT_EQ(prop(5, 1200.0f, 400.0f), 30000.0f / 1.05f);
    ResetPropertyRun();
    cells::AdTestSafetyFactor() = 1.25f;
    EXPECT_EQ(prop(5, 1200.0f, 400.0f), 24000.0f);
    INPARR(in::TestAsDesign) = 0.0f;
    cells::AdDesignSafetyFactor() = cells::AdTestSafetyFactor() = 0.0f;
    // Derived from strengths: min(Rp_T/1.5, Rm_RT/2.4) = min(20000, 29166.67).
    CURCOD() = 2.0f;
    EXPECT_FLOAT_EQ(prop(5, 1200.0f, 400.0f), 20000.0f);
    EXPECT_EQ(PROPRES(4), 60.0f);
    EXPECT_EQ(PROPRES(5), 1.0f);
    CURCOD() = 4.0f;
    EXPECT_FLOAT_EQ(prop(5, 1200.0f, 400.0f), 20000.0f);
    EXPECT_TRUE(host_.rec().prompts.empty());
}

TEST_F(Prop, AllowableDerivedFromStrengths) {
    // B_MATASK in SI (room temperature 20 C), design temperature 200 C.
    struct Row {
        const char* name;
        float cls, group, elongation;
        bool test;
        bool withRp, withRp2;
        float expected;
        int message;
    };
    // Rp: 260 at 20, 200 at 200; Rp2: 240 at 20, 150 at 200; Rm: 480 at 20, 420 at
    // 200; S: 120 at 200.
    const Row rows[] = {
        {"ferritic", 60, 1, 20, false, true, false, 133.33333f, 0},           // min(200/1.5, 480/2.4)
        {"ferritic elongation above 30", 60, 1, 35, false, true, false, 133.33333f, 715},
        {"ferritic test", 60, 1, 20, true, true, false, 260.0f / 1.05f, 0},
        {"yield from the second table", 60, 1, 20, false, false, true, 100.0f, 0},  // 150/1.5
        {"austenitic 32", 60, 3, 32, false, true, true, 100.0f, 0},          // 150/1.5
        {"austenitic 40", 60, 3, 40, false, true, true, 125.0f, 0},          // max(100, min(125, 140))
        {"austenitic unknown elongation", 60, 3, 0, false, true, true, 125.0f, 0},
        {"austenitic 40 test", 60, 3, 40, true, true, true, 240.0f, 0},      // max(240/1.05, 480/2)
        {"elongation exactly 30", 60, 3, 30, false, true, true, 1.166667f * 120.0f, 864},
        {"a third of the tensile", 60, 5, 20, false, true, true, 140.0f, 0},  // 420/3
        {"bolting ferritic", 165, 1, 20, false, true, false, 66.666664f, 0},  // min(200/3, 480/4)
        {"bolting austenitic", 165, 3, 20, false, true, false, 105.0f, 0},    // 420/4
        {"bolting test", 165, 1, 20, true, true, false, 100.0f, 0},           // 1.5 * 66.67
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ResetMessageMemory();
        FakeMaterial m = plate(1600, "ALLOY");
        m.header[3] = r.cls;
        m.header[4] = r.group;
        m.header[22] = r.elongation;
        if (r.withRp) m.tables[181] = {{20.0f, 260.0f}, {200.0f, 200.0f}};
        if (r.withRp2) m.tables[191] = {{20.0f, 240.0f}, {200.0f, 150.0f}};
        m.tables[281] = {{20.0f, 480.0f}, {200.0f, 420.0f}};
        m.tables[146] = {{20.0f, 130.0f}, {200.0f, 120.0f}};
        g_materials[1600] = m;
        INPARR(in::TestAsDesign) = r.test ? 2.0f : 0.0f;
        Array1<float, 30> values{};
        CURCMP() = 1.0f;
        B_MATASK(2.0f, 1.0f, 1600, 200.0f, 2.0f, values);
        EXPECT_FLOAT_EQ(values(1), r.expected);
        EXPECT_EQ(values(4), r.cls);
        EXPECT_EQ(CURCMP(), 1.0f);
        const std::string text = results();
        EXPECT_EQ(count(text, "Message,Warning; 715;") > 0, r.message == 715);
        if (r.message == 864) {
            EXPECT_NE(text.find(postedLine("Note", 864, 128, 0, 0)), std::string::npos);
        }
        std::filesystem::remove(path_);
        ASSERT_TRUE(OpenResultLog(path_.c_str()));
    }
    EXPECT_TRUE(host_.rec().prompts.empty());
}

TEST_F(Prop, AllowableOfMaterialWithoutStrengthsIsAskedAndCancelled) {
    FakeMaterial m = plate(1600, "NO DATA");
    m.header[4] = 3.0f;
    g_materials[1600] = m;
    g_materials[1107].tables[146] = {{20.0f, 138.0f}, {400.0f, 100.0f}};
    answer(5, "");   // show again
    answer(0, "x");  // not a number: ask again
    answer(-1, "");
    Array1<float, 30> values{};
    B_MATASK(2.0f, 1.0f, 1600, 210.0f, 2.0f, values);
    EXPECT_FLOAT_EQ(values(1), 119.0f);  // material 1107's table at 210 C
    EXPECT_EQ(shown(), 3u);
    EXPECT_EQ(std::count(host_.rec().prompts[0].begin(), host_.rec().prompts[0].end(), '\n'), 6);
    EXPECT_EQ(RUNCTL.noMorePrompts, 1.0f);
    const std::string text = results();
    EXPECT_EQ(count(text, "Message,Error; 922;"), 1);
    EXPECT_NE(text.find(postedLine("Error", 922, 1, 1600.0f, 210.0f)), std::string::npos);
    EXPECT_EQ(host_.rec().messages,
              std::vector<std::string>{"Material 1600: allowable stress at 210 C taken from material 1107"});
}

TEST_F(Prop, SizeRules) {
    FakeMaterial m = plate(1500, "PLATE");
    m.header[11] = 0.1875f;  // lower thickness limit
    m.header[12] = 4.0f;     // upper
    m.header[13] = 1400.0f;  // below the lower limit
    m.header[14] = 1501.0f;  // above the upper limit
    g_materials[1500] = m;
    struct Row {
        std::int64_t code;
        float designCode, t, d, expected, temperatureAfter;
    };
    const Row rows[] = {
        {11, 1, 5.0f, 0, 1501, 100}, {11, 1, 0.1f, 0, 1400, 100}, {11, 1, 1.0f, 0, 1500, 100},
        {11, 1, 0.0f, 0, 1500, 100}, {11, 3, 0.1f, 0, 1400, 9999}, {12, 1, 5.0f, 0, 1501, 100},
        {12, 1, 1.0f, 0, 1500, 100},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.code << " t=" << r.t << " code " << r.designCode);
        CURCOD() = r.designCode;
        EXPECT_EQ(prop(r.code, 1500.0f, 100.0f, r.t, r.d), r.expected);
        EXPECT_EQ(temperature_, r.temperatureAfter);
    }
    g_materials[1500].header[14] = 0.0f;
    CURCOD() = 1.0f;
    EXPECT_EQ(prop(12, 1500.0f, 100.0f, 5.0f), 1500.0f);  // no stand-in: the material itself
    // Code 11 with no stand-in gives material 0, and names the material.
    CURCMP() = 5.0f;
    EXPECT_EQ(prop(11, 1500.0f, 100.0f, 5.0f), 0.0f);
    EXPECT_EQ(prop(11, 1500.0f, 100.0f, 6.5f), 0.0f);
    g_materials[1500].header[13] = 0.0f;
    CURCMP() = 6.0f;
    EXPECT_EQ(prop(11, 1500.0f, 100.0f, 0.1f), 0.0f);  // below the range
    EXPECT_EQ(host_.rec().messages,
              std::vector<std::string>{"Material 1500 is not valid for thickness 5 in; no material stands in"});
    EXPECT_EQ(RUNFLG.RTNTAG.str(), "SHEL");

    // Bolting: the diameter limit, and message 778 when nothing stands in.
    FakeMaterial bolt = plate(1700, "BOLT");
    bolt.header[3] = 165.0f;
    bolt.header[12] = 2.5f;
    bolt.header[26] = 2.5f;
    g_materials[1700] = bolt;
    CURCMP() = 1.0f;
    EXPECT_EQ(prop(11, 1700.0f, 100.0f, 0.0f, 2.0f), 1700.0f);
    EXPECT_EQ(prop(11, 1700.0f, 100.0f, 0.0f, 3.0f), 0.0f);
    const std::string text = results();
    EXPECT_NE(text.find(postedLine("Warning", 778, 1, 2.5f, 0.0f)), std::string::npos);
    EXPECT_NE(text.find(postedLine("Error", 108, 5, 1500.0f, 0.0f)), std::string::npos);
    EXPECT_NE(text.find(postedLine("Error", 108, 6, 1500.0f, 0.0f)), std::string::npos);
    EXPECT_EQ(count(text, "Message,Error; 108;"), 2);  // bolting says 778 instead
}

TEST_F(Prop, YieldFallsBackOnJobAndComponentValues) {
    g_materials[1500] = plate(1500, "PLATE");  // no yield table
    CURCMP() = 1.0f;
    MASTARR(comp::ShellCylinder, 30) = 30000.0f;
    EXPECT_EQ(prop(6, 1500.0f, 300.0f), 30000.0f);
    CURCMP() = 38.0f;
    MASTARR(comp::Tubes, col::TubeYieldStrength) = 25000.0f;
    EXPECT_EQ(prop(6, 1500.0f, 300.0f), 25000.0f);
    INPARR(in::TubeExternalAllowable) = 27000.0f;
    EXPECT_EQ(prop(6, 1500.0f, 300.0f), 27000.0f);
    CURCMP() = 47.0f;
    CODDFT.yield(47) = 32000.0f;
    EXPECT_EQ(prop(6, 1500.0f, 300.0f), 32000.0f);
    CURCMP() = 20.0f;
    CODDFT.yield(20) = 31000.0f;
    EXPECT_EQ(prop(6, 1500.0f, 300.0f), 31000.0f);
    EXPECT_TRUE(host_.rec().prompts.empty());
    const std::string text = results();
    EXPECT_NE(text.find(postedLine("Note", 923, 47, 300.0f, 0.0f)), std::string::npos);
    EXPECT_EQ(count(text, "Message,Note; 923;"), 1);
}

TEST_F(Prop, TypedValueAnswersOnlyItsOwnKey) {
    g_materials[1500] = plate(1500, "SA-516 70");
    answer(0, " 29.5 ");
    EXPECT_EQ(prop(8, 1500.0f, 650.0f), 29.5f);
    ASSERT_EQ(shown(), 1u);
    const std::string& lines = host_.rec().prompts[0];
    EXPECT_NE(lines.find("MODULUS OF ELASTICITY"), std::string::npos);
    EXPECT_NE(lines.find("SA-516 70"), std::string::npos);
    EXPECT_NE(lines.find("650"), std::string::npos);
    EXPECT_NE(lines.find("SHELL CYLINDER"), std::string::npos);
    EXPECT_EQ(lines.find('\x03'), std::string::npos);

    EXPECT_EQ(prop(8, 1500.0f, 650.0f), 29.5f);  // from the store
    EXPECT_EQ(shown(), 1u);
    answer(0, "30.1");
    EXPECT_EQ(prop(8, 1500.0f, 600.0f), 30.1f);  // another temperature
    answer(0, "200");
    EXPECT_EQ(prop(7, 1500.0f, 650.0f), 200.0f);  // another property
    // The same question in another unit system is asked again.
    RUNSET(run::UnitSystem) = 2.0f;
    answer(0, "203.4");
    EXPECT_EQ(prop(8, 1500.0f, 650.0f), 203.4f);
    EXPECT_EQ(shown(), 4u);
    // Typed values outlive the run.
    ResetPropertyRun();
    RUNSET(run::UnitSystem) = 1.0f;
    EXPECT_EQ(prop(8, 1500.0f, 650.0f), 29.5f);
    EXPECT_EQ(shown(), 4u);
}

// Every value taken from the fallback material is said, once per material,
// property and temperature: message 922 under the material's own number in the
// result record file, and a line naming the property to the host.
TEST_F(Prop, CancelTakesTheFallbackMaterialAndEverySubstitutionIsSaid) {
    FakeMaterial m = plate(1500, "SA-999 TEST");
    m.word2 = 3.0f;
    g_materials[1500] = m;
    g_materials[1107].tables[281] = {{70.0f, 60000.0f}, {1000.0f, 60000.0f}};
    CURCMP() = 2.0f;
    answer(-1, "");
    EXPECT_EQ(prop(6, 1500.0f, 535.0f), 25000.0f);  // 1107's yield at 535 F
    EXPECT_EQ(PROPRES.name.str(), "SA-999 TEST");
    EXPECT_EQ(PROPRES(2), 3.0f);  // the words of the material asked for
    EXPECT_EQ(RUNCTL.noMorePrompts, 1.0f);
    // Prompts are off for the rest of the run: no box, but each value is said.
    EXPECT_EQ(prop(10, 1500.0f, 100.0f), 60000.0f);
    EXPECT_EQ(prop(10, 1500.0f, 100.5f), 60000.0f);
    EXPECT_EQ(prop(6, 1500.0f, 535.0f), 25000.0f);  // from the store: said already
    CURCMP() = 3.0f;
    EXPECT_EQ(prop(10, 1500.0f, 100.0f), 60000.0f);  // another component, the same value
    EXPECT_EQ(shown(), 1u);
    EXPECT_EQ(PRPSTO.entries(1).value, 25000.0f);
    EXPECT_EQ(PRPSTO.entries(1).typed, 0.0f);
    const std::string text = results();
    EXPECT_EQ(count(text, "Message,Error; 922;"), 3);
    EXPECT_EQ(count(text, postedLine("Error", 922, 2, 1500.0f, 535.0f)), 1);
    EXPECT_EQ(count(text, postedLine("Error", 922, 2, 1500.0f, 100.0f)), 1);
    EXPECT_EQ(count(text, postedLine("Error", 922, 2, 1500.0f, 100.5f)), 1);
    const std::vector<std::string> said = {
        "Material 1500: yield strength at 535 F taken from material 1107",
        "Material 1500: tensile strength at 100 F taken from material 1107",
        "Material 1500: tensile strength at 100.5 F taken from material 1107",
    };
    EXPECT_EQ(host_.rec().messages, said);

    // A later run that can prompt asks again instead of taking the old fallback.
    ResetPropertyRun();
    RUNCTL.noMorePrompts = 0.0f;
    answer(0, "31000");
    EXPECT_EQ(prop(6, 1500.0f, 535.0f), 31000.0f);
    EXPECT_EQ(shown(), 2u);
    // ... and says a substitution of its own again.
    RUNCTL.noMorePrompts = 1.0f;
    prop(10, 1500.0f, 100.0f);
    EXPECT_EQ(host_.rec().messages.size(), said.size() + 1);
}

TEST_F(Prop, PromptIsShownAFewTimesAtMost) {
    g_materials[1500] = plate(1500, "PLATE");
    g_materials[1107].tables[281] = {{70.0f, 60000.0f}, {1000.0f, 60000.0f}};
    for (int i = 0; i < 50; ++i) answer(i % 2 ? 7 : 0, "no number");
    EXPECT_EQ(prop(10, 1500.0f, 100.0f), 60000.0f);  // taken as a cancel: 1107's tensile strength
    EXPECT_EQ(shown(), 5u);
    EXPECT_EQ(RUNCTL.noMorePrompts, 1.0f);
    EXPECT_EQ(count(results(), "Message,Error; 922;"), 1);
}

TEST_F(Prop, BatchRunNeverShowsThePrompt) {
    g_materials[1500] = plate(1500, "PLATE");
    g_materials[1107].tables[146] = {{70.0f, 16500.0f}, {700.0f, 16500.0f}};
    g_materials[1107].tables[281] = {{70.0f, 60000.0f}, {1000.0f, 60000.0f}};
    RUNOPT.batchMode = 1;
    answer(0, "30");
    EXPECT_EQ(prop(10, 1500.0f, 100.0f), 60000.0f);  // 1107's tensile strength
    Array1<float, 30> values{};
    B_MATASK(1.0f, 1.0f, 1500, 100.0f, 2.0f, values);
    EXPECT_EQ(values(1), 16500.0f);  // 1107's allowable stress
    EXPECT_TRUE(host_.rec().prompts.empty());
    EXPECT_EQ(count(results(), "Message,Error; 922;"), 2);
    EXPECT_EQ(host_.rec().messages.size(), 2u);
}

// With no line composer registered nothing can be shown: the value is
// answered as in batch, from the fallback material.
TEST_F(Prop, WithoutLineComposerAnsweredAsInBatch) {
    g_materials[1500] = plate(1500, "PLATE");
    g_materials[1107].tables[281] = {{70.0f, 60000.0f}, {1000.0f, 60000.0f}};
    answer(0, "30");
    const LineComposer composer = SetLineComposer(nullptr);
    const float value = prop(10, 1500.0f, 100.0f);
    SetLineComposer(composer);
    EXPECT_EQ(value, 60000.0f);  // 1107's tensile strength, not the 30 on offer
    EXPECT_TRUE(host_.rec().prompts.empty());
    EXPECT_EQ(count(results(), "Message,Error; 922;"), 1);
}

TEST_F(Prop, FallbackWithoutValueEndsAndSaysSo) {
    RUNCTL.noMorePrompts = 1.0f;
    g_materials[1500] = plate(1500, "PLATE");
    EXPECT_EQ(prop(10, 1500.0f, 100.0f), 0.0f);  // neither has a tensile strength
    EXPECT_EQ(prop(10, 1107.0f, 100.0f), 0.0f);
    EXPECT_TRUE(host_.rec().prompts.empty());
    EXPECT_EQ(PRPSTO.entries(1).material, 0.0f);
    const std::vector<std::string> said = {
        "Material 1500: no tensile strength at 100 F, nor from material 1107",
        "Material 1107: no tensile strength at 100 F",
    };
    EXPECT_EQ(host_.rec().messages, said);
}

// Expansion, modulus and conductivity of a record without their table are the
// material's own or refused: a cancel (or prompts off) gives 0 with message 108
// under the material's number, once per component, and the host hears the property
// once per material; never 1107's value (its modulus here is 29), nor message 922,
// and nothing is stored. The user may still type the value while prompts are on.
TEST_F(Prop, PhysicalPropertiesAreNeverTheFallbacksAndAreRefused) {
    g_materials[1500] = plate(1500, "PLATE");
    g_materials[1107].tables[206] = {{70.0f, 6.4e-06f}};
    g_materials[1107].tables[121] = {{70.0f, 30.0f}};
    answer(-1, "");
    EXPECT_EQ(prop(8, 1500.0f, 100.0f), 0.0f);  // shown, cancelled
    EXPECT_EQ(shown(), 1u);
    EXPECT_EQ(RUNCTL.noMorePrompts, 1.0f);
    EXPECT_EQ(prop(8, 1500.0f, 200.0f), 0.0f);  // prompts off now
    EXPECT_EQ(prop(7, 1500.0f, 200.0f), 0.0f);
    EXPECT_EQ(prop(16, 1500.0f, 200.0f), 0.0f);  // no prompt for it at all
    CURCMP() = 2.0f;
    EXPECT_EQ(prop(7, 1500.0f, 300.0f), 0.0f);
    EXPECT_EQ(shown(), 1u);
    EXPECT_EQ(PRPSTO.entries(1).material, 0.0f);
    const std::string text = results();
    EXPECT_EQ(count(text, postedLine("Error", 108, 1, 1500.0f, 0.0f)), 1);
    EXPECT_EQ(count(text, postedLine("Error", 108, 2, 1500.0f, 0.0f)), 1);
    EXPECT_EQ(count(text, "Message,Error; 922;"), 0);
    EXPECT_EQ(count(text, "Message"), 2);
    const std::vector<std::string> said = {
        "Material 1500: no modulus of elasticity at 100 F, refused (no substitute)",
        "Material 1500: no thermal expansion at 200 F, refused (no substitute)",
        "Material 1500: no thermal conductivity at 200 F, refused (no substitute)",
    };
    EXPECT_EQ(host_.rec().messages, said);
    EXPECT_EQ(RUNFLG.RTNTAG.str(), "SHEL");

    // The next run says it again; a user who can answer gives the value.
    ResetPropertyRun();
    ResetMessageMemory();
    RUNCTL.noMorePrompts = 0.0f;
    answer(0, "9.5");
    EXPECT_EQ(prop(7, 1500.0f, 300.0f), 9.5f);
    RUNOPT.batchMode = 1;
    EXPECT_EQ(prop(7, 1500.0f, 400.0f), 0.0f);
    EXPECT_EQ(host_.rec().messages.size(), said.size() + 1);
    RUNOPT = {};
}

TEST_F(Prop, UnknownMaterialPostsMessage108UnderItsOwnNumber) {
    PROPRES.name.set("SA-516 70");  // the name of an earlier call
    answer(0, "28");
    EXPECT_EQ(prop(8, 1999.0f, 100.0f), 28.0f);
    EXPECT_EQ(RUNFLG.RTNTAG.str(), "SHEL");
    ASSERT_EQ(shown(), 1u);
    EXPECT_EQ(host_.rec().prompts[0].find("SA-516"), std::string::npos);
    EXPECT_NE(host_.rec().prompts[0].find("1999"), std::string::npos);
    EXPECT_NE(results().find(postedLine("Error", 108, 1, 1999.0f, 0.0f)), std::string::npos);
}

TEST_F(Prop, OverTemperatureMessageOncePerMaterialAndRun) {
    FakeMaterial m = plate(1500, "PLATE");
    m.tables[146] = {{100.0f, 20000.0f}, {700.0f, 18000.0f}};
    m.tmax = 700.0f;
    g_materials[1500] = m;
    EXPECT_EQ(prop(5, 1500.0f, 800.0f), 0.0f);
    CURCMP() = 2.0f;
    EXPECT_EQ(prop(5, 1500.0f, 800.0f), 0.0f);
    EXPECT_TRUE(host_.rec().prompts.empty());
    std::string text = results();
    EXPECT_EQ(count(text, "Message,Error; 757;"), 1);
    EXPECT_NE(text.find(postedLine("Error", 757, 1, 800.0f, 700.0f)), std::string::npos);

    // The next run reports it again.
    ResetPropertyRun();
    ResetMessageMemory();
    ASSERT_TRUE(OpenResultLog(path_.c_str()));
    prop(5, 1500.0f, 800.0f);
    EXPECT_EQ(count(results(), "Message,Error; 757;"), 2);
}

TEST_F(Prop, MissingAllowableAtZeroIsAskedLikeAnyTemperature) {
    g_materials[1500] = plate(1500, "PLATE");  // no allowable-stress table, no highest temperature
    answer(0, "17100");
    EXPECT_EQ(prop(5, 1500.0f, 0.0f), 17100.0f);
    answer(0, "16000");
    EXPECT_EQ(prop(5, 1500.0f, -20.0f), 16000.0f);
    EXPECT_EQ(shown(), 2u);
    // A table that states its highest temperature keeps a missing value missing
    // below it, and says so.
    g_materials[1500].tmax = 700.0f;
    EXPECT_EQ(prop(5, 1500.0f, 300.0f), 0.0f);
    EXPECT_EQ(shown(), 2u);
    EXPECT_EQ(host_.rec().messages, std::vector<std::string>{"Material 1500: no allowable stress found at 300 F"});
    EXPECT_EQ(count(results(), "Message"), 0);
}

TEST_F(Prop, StoreOverwritesRoundRobinWhenFull) {
    g_materials[1500] = plate(1500, "PLATE");
    for (int i = 1; i <= 22; ++i) {
        answer(0, std::to_string(i));
        EXPECT_EQ(prop(8, 1500.0f, 100.0f + static_cast<float>(i)), static_cast<float>(i));
    }
    EXPECT_EQ(PRPSTO.entries(1).temperature, 121.0f);
    EXPECT_EQ(PRPSTO.entries(2).temperature, 122.0f);
    EXPECT_EQ(PRPSTO.entries(3).temperature, 103.0f);
    EXPECT_EQ(PRPSTO.next, 2);
}

// The English installation words the prompt: the property, the material and
// temperature, what to enter and what Cancel does, and the component. Cancel
// takes material 1107's value except for the expansion or modulus of a record
// that has no table of it: that is refused, and the prompt must not promise 1107.
TEST_F(Prop, TheInstalledEnglishVocabularyWordsThePrompt) {
    const Text<256> savedInstall = PATHCM.installDir;
    PATHCM.installDir.set(PYRLE_TEST_INSTALL_DIR);
    LANGCD.run.set("ENG");
    RUNCTL.file(role::Vocabulary) = role::Vocabulary;
    VOCLOD("B_BVOC", "LAN", VOCTXT.BVOC.area.c);
    PATHCM.installDir = savedInstall;
    OUTUNI(1);
    g_materials[1500] = plate(1500, "SA-516 70");
    struct Row {
        std::int64_t code;
        float material;
        const char* first;
        const char* second;
        const char* third;
    };
    // Each field is followed by its field mark, shown as a blank.
    const std::string takes = "Enter the value (Cancel takes material 1107's value) in  ";
    const std::string leaves = "Enter the value (Cancel leaves it without a value) in  ";
    const Row rows[] = {
        {5, 1500.0f, "Allowable stress   not found for", "SA-516 70", " psi"},
        {6, 1500.0f, "Yield strength   not found for", "SA-516 70", " psi"},
        {7, 1500.0f, "Mean coefficient of thermal expansion   not found for", "SA-516 70", " 10-6/   F"},
        {8, 1500.0f, "Modulus of elasticity   not found for", "SA-516 70", " 10**+6   psi"},
        {10, 1500.0f, "Tensile strength   not found for", "SA-516 70", " psi"},
        // No databank holds 1999: its cancel takes 1107's value for every property.
        {7, 1999.0f, "Mean coefficient of thermal expansion   not found for", "1999", " 10-6/   F"},
        {8, 1999.0f, "Modulus of elasticity   not found for", "1999", " 10**+6   psi"},
    };
    for (const Row& r : rows) {
        answer(0, "1");
        prop(r.code, r.material, 650.0f);
        ASSERT_EQ(shown(), static_cast<std::size_t>(&r - rows + 1));
        const bool refusedOnCancel = (r.code == 7 || r.code == 8) && r.material == 1500.0f;
        const std::string expected = padded(r.first) + "\n" + padded(std::string(r.second) + "   at   650 F") +
                                     "\n" + padded((refusedOnCancel ? leaves : takes) + r.third) + "\n" +
                                     padded("Shell cylinder");
        EXPECT_EQ(host_.rec().prompts.back(), expected) << r.code << " " << r.material;
    }
}

TEST_F(Prop, TraceLines) {
    g_materials[1500] = plate(1500, "PLATE");
    TRCKEYS.line[0].set("TRACXXXXPROP");
    RUNCTL.file(role::Console) = -56;
    prop(1, 1500.0f, 100.0f, 0.5f, 10.0f);
    EXPECT_EQ(RUNCTL.file(role::Console), -56);
    ASSERT_EQ(host_.rec().progress.size(), 2u);
    EXPECT_EQ(host_.rec().progress[0],
              " EN PROP   1  1500.   1.   100.00     0.50    10.00" + std::string(21, ' ') + "SHEL");
    EXPECT_EQ(host_.rec().progress[1],
              " EX PROP   1   1500   1.   100.00  1500.00     0.00     0.00    60.00    1. SHEL");
}


// A material is looked up once per temperature and run: the same request is
// answered from memory, until the next run or a request that differs in what
// decides the answer.
TEST_F(Prop, SameRequestIsLookedUpOncePerRun) {
    FakeMaterial m = plate(1500, "PLATE");
    m.tables[146] = {{100.0f, 20000.0f}, {700.0f, 18000.0f}};
    m.tables[181] = {{70.0f, 38000.0f}, {700.0f, 30000.0f}};
    g_materials[1500] = m;
    // 20000 + (18000 - 20000) * (400 - 100) / (700 - 100) = 19000
    EXPECT_EQ(prop(5, 1500.0f, 400.0f), 19000.0f);
    const int asked = g_libraryCalls;
    g_materials[1500].tables[146] = {{100.0f, 15000.0f}, {700.0f, 15000.0f}};
    EXPECT_EQ(prop(5, 1500.0f, 400.0f), 19000.0f);
    EXPECT_EQ(g_libraryCalls, asked);
    // Another temperature, another code: looked up.
    EXPECT_EQ(prop(5, 1500.0f, 700.0f), 15000.0f);
    EXPECT_EQ(prop(6, 1500.0f, 70.0f), 38000.0f);
    // The test condition answers 0.9 of the yield at 70 F, not the allowable kept.
    INPARR(in::TestAsDesign) = 2.0f;
    EXPECT_EQ(prop(5, 1500.0f, 400.0f), 0.9f * 38000.0f);
    EXPECT_EQ(temperature_, 70.0f);
    INPARR(in::TestAsDesign) = 0.0f;
    // Another unit system is another request.
    RUNSET(run::UnitSystem) = 2.0f;
    EXPECT_EQ(prop(5, 1500.0f, 400.0f), 15000.0f);
    RUNSET(run::UnitSystem) = 1.0f;
    EXPECT_EQ(prop(5, 1500.0f, 400.0f), 19000.0f);
    // The next run asks the library again.
    ResetPropertyRun();
    EXPECT_EQ(prop(5, 1500.0f, 400.0f), 15000.0f);

    // A trace of PROP names every call.
    TRCKEYS.line[0].set("TRACXXXXPROP");
    prop(1, 1500.0f, 100.0f);
    prop(1, 1500.0f, 100.0f);
    EXPECT_EQ(host_.rec().progress.size(), 4u);
}

// The engine's own ASME databank of the install folder, read through PROP.
class PropDatabank : public test::InstalledDatabank {
protected:
    float prop(std::int64_t code, float designCode, float units, float temperature) {
        CURCOD() = designCode;
        this->units(units);
        temperature_ = temperature;
        PROP(code, 1109.0f, temperature_, 0.5f, 0.0f);  // SA-516 Grade 70
        return PROPRES(1);
    }
};

TEST_F(PropDatabank, Sa516Grade70) {
    // 650 F = 343.33 C, between 132 (325 C) and 128 (350 C): 129.067 MPa = 18719.4 psi.
    EXPECT_NEAR(prop(5, 1, 1, 650.0f), 129.06667 * 145.037, 0.5);
    EXPECT_EQ(prop(5, 1, 2, 300.0f), 136.0f);
    // Test condition: 0.9 times the yield strength at 70 F (262 MPa below 40 C).
    INPARR(in::TestAsDesign) = 2.0f;
    EXPECT_NEAR(prop(5, 1, 1, 650.0f), 0.9 * 262.0 * 145.037, 0.5);
    EXPECT_EQ(temperature_, 70.0f);
    INPARR(in::TestAsDesign) = 0.0f;
    // CODAP: min(Rp 225 at 200 C / 1.5, Rm 483 at room temperature / 2.4) = 150.
    EXPECT_FLOAT_EQ(prop(5, 2, 2, 200.0f), 150.0f);
    EXPECT_EQ(prop(6, 1, 2, 100.0f), 239.0f);
    prop(3, 1, 1, 0.0f);
    EXPECT_EQ(PROPRES.name.str(), "SA-516 Grade 70");
    prop(1, 1, 1, 0.0f);
    EXPECT_EQ(PROPRES(4), 51.0f);
    EXPECT_EQ(PROPRES(5), 1.0f);
    EXPECT_TRUE(host_.rec().prompts.empty());
}

// Word 30 of the header is the highest temperature of the allowable-stress table
// in the job's units: Table 1A's line of SA-516 Grade 70 ends at 538 C (its
// customary 1000 F = 537.78 C does not widen it), 1.8 x 538 + 32 = 1000.4 F.
TEST_F(PropDatabank, Sa516Grade70HighestTemperature) {
    prop(1, 1, 2, 0.0f);
    EXPECT_FLOAT_EQ(PROPRES(30), 538.0f);
    prop(1, 1, 3, 0.0f);
    EXPECT_FLOAT_EQ(PROPRES(30), 538.0f);
    prop(1, 1, 1, 0.0f);
    EXPECT_NEAR(PROPRES(30), 1000.4f, 0.01f);
}

// SA-516 Grade 70 above its limits in a batch run: Table 1A ends at 538 C, and no
// yield strength of Table Y-1 reaches 600 C. Nothing stands in; both are said.
TEST_F(PropDatabank, Sa516Grade70AboveItsTablesGetsNoValue) {
    const std::filesystem::path results = job_.path() / "JOB.RES";
    ASSERT_TRUE(OpenResultLog(results.c_str()));
    RUNOPT.batchMode = 1;
    RUNCTL.noMorePrompts = 0.0f;
    EXPECT_EQ(prop(5, 1, 2, 600.0f), 0.0f);
    EXPECT_EQ(prop(5, 1, 1, 1112.0f), 0.0f);  // 600 C in F: said once per material
    EXPECT_EQ(prop(6, 1, 2, 600.0f), 0.0f);
    CloseResultLog();
    const std::string text = test::readFile(results);
    EXPECT_EQ(count(text, "Message,"), 1);
    EXPECT_NE(text.find(postedLine("Error", 757, 1, 600.0f, 538.0f)), std::string::npos);
    ASSERT_EQ(host_.rec().messages.size(), 1u);
    EXPECT_EQ(host_.rec().messages[0].rfind("Material 1109: yield strength at 600 C is above its table's limit ", 0), 0u)
        << host_.rec().messages[0];
    EXPECT_TRUE(host_.rec().prompts.empty());
    RUNOPT = {};
}

// PROP in a batch run on a databank of the engine's own made for the test, so
// that every table and its highest temperature is known. Each row is a run of
// its own: what reaches the result record file and what the host hears.
class PropOwnDatabank : public ::testing::Test {
protected:
    void SetUp() override {
        unloadDatabanks();
        std::filesystem::create_directories(install_.path() / "DAT" / "PDA");
        test::writeStandardLabels(install_.path(), {});
        // SI records: temperatures in C, stresses in N/mm2, the modulus in N/mm2
        // (read in 10^3 N/mm2). Tables from 0 C in steps of 100 C.
        test::MaterialRecord fallback(1107, 2);
        fallback.table(146, -30, 0, 100, 400, {118, 118, 118, 118, 118});
        fallback.table(181, -30, 0, 100, 400, {200, 200, 200, 200, 200});
        fallback.table(231, -30, 0, 100, 400, {195000, 195000, 195000, 195000, 195000});
        fallback.table(281, -30, 0, 100, 400, {400, 400, 400, 400, 400});
        fallback.table(206, -30, 0, 100, 400, {12, 12, 12, 12, 12});  // 12e-6 per C
        fallback.table(121, -30, 0, 100, 400, {50, 50, 50, 50, 50});
        test::MaterialRecord hot(1200, 2);  // its strength tables end at 300 C
        hot.table(146, -30, 0, 100, 300, {130, 130, 120, 110});
        hot.table(181, -30, 0, 100, 300, {240, 230, 220, 210});
        hot.table(281, -30, 0, 100, 300, {480, 470, 460, 450});
        test::MaterialRecord bare(1300, 2);  // found, with no table at all
        test::writeDatabank(install_.path(), "N_ASMEI", "N_ASMEP", {fallback, hot, bare});

        PATHCM.installDir.set(install_.str());
        PATHCM.jobDir.set(install_.str());
        PATHCM.userDir.blank();
        for (std::int64_t r : {56, 64, 80, 81}) RUNCTL.file(r) = r;
        RUNSET = {};
        INPARR = {};
        MASTARR = {};
        CODDFT = {};
        RUNSET(run::DesignationSystem) = 1.0f;
        RUNSET(run::PriceCurrency) = 1.0f;
        RUNSET(run::LengthFactor) = 25.4f;
        CURCOD() = 1.0f;
        CURCMP() = 1.0f;
        RUNOPT = {};
        RUNOPT.batchMode = 1;
    }
    void TearDown() override {
        unloadDatabanks();
        PATHCM = savedPaths_;
        RUNCTL = savedRunCtl_;
        RUNOPT = {};
    }

    test::RecordingHost host_;  // no material library: the engine's own databank serves
    test::TempDir install_;
    PathCm savedPaths_ = PATHCM;
    RunCtl savedRunCtl_ = RUNCTL;
};

TEST_F(PropOwnDatabank, OverTemperatureAndMissingTablesAreSaidAndNothingIsSilentlyAnothers) {
    struct Row {
        const char* name;
        float material;
        std::int64_t code;
        float units, temperature, value;
        std::vector<std::string> records;
        std::vector<std::string> said;
    };
    const Row rows[] = {
        {"within the table", 1200, 5, 2, 150, 125, {}, {}},
        {"allowable stress above its table", 1200, 5, 2, 350, 0, {postedLine("Error", 757, 1, 350, 300)}, {}},
        {"the same in US units", 1200, 5, 1, 662, 0, {postedLine("Error", 757, 1, 662, 572)}, {}},
        {"yield strength above its table", 1200, 6, 2, 350, 0, {},
         {"Material 1200: yield strength at 350 C is above its table's limit 300 C"}},
        {"tensile strength above its table", 1200, 10, 2, 350, 0, {},
         {"Material 1200: tensile strength at 350 C is above its table's limit 300 C"}},
        {"a record without tables", 1300, 5, 2, 100, 118, {postedLine("Error", 922, 1, 1300, 100)},
         {"Material 1300: allowable stress at 100 C taken from material 1107"}},
        {"a number no databank holds", 1999, 8, 2, 100, 195,
         {postedLine("Error", 108, 1, 1999, 0), postedLine("Error", 922, 1, 1999, 100)},
         {"Material 1999: modulus of elasticity at 100 C taken from material 1107"}},
        {"its conductivity, which has no fallback", 1999, 16, 2, 100, 0, {postedLine("Error", 108, 1, 1999, 0)},
         {"Material 1999: no thermal conductivity at 100 C, refused (no substitute)"}},
        {"a record without a modulus table", 1300, 8, 2, 100, 0, {postedLine("Error", 108, 1, 1300, 0)},
         {"Material 1300: no modulus of elasticity at 100 C, refused (no substitute)"}},
        {"nor an expansion table, in US units", 1300, 7, 1, 212, 0, {postedLine("Error", 108, 1, 1300, 0)},
         {"Material 1300: no thermal expansion at 212 F, refused (no substitute)"}},
        {"nor a conductivity table", 1300, 16, 2, 100, 0, {postedLine("Error", 108, 1, 1300, 0)},
         {"Material 1300: no thermal conductivity at 100 C, refused (no substitute)"}},
        {"above the fallback's table too", 1300, 5, 2, 450, 0, {postedLine("Error", 922, 1, 1300, 450)},
         {"Material 1300: no allowable stress at 450 C, nor from material 1107"}},
    };
    const std::filesystem::path results = install_.path() / "JOB.RES";
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // A run of its own.
        ResetPropertyRun();
        ResetMessageMemory();
        RUNCTL.noMorePrompts = 0.0f;
        host_.rec().messages.clear();
        std::filesystem::remove(results);
        ASSERT_TRUE(OpenResultLog(results.c_str()));
        RUNSET(run::UnitSystem) = RUNSET(run::OutputUnitSystem) = r.units;
        float t = r.temperature;
        PROP(r.code, r.material, t, 0.0f, 0.0f);
        EXPECT_FLOAT_EQ(PROPRES(1), r.value);
        CloseResultLog();
        std::vector<std::string> records;
        std::istringstream text(test::readFile(results));
        for (std::string line; std::getline(text, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            records.push_back(line);
        }
        EXPECT_EQ(records, r.records);
        EXPECT_EQ(host_.rec().messages, r.said);
        EXPECT_TRUE(host_.rec().prompts.empty());
    }
}

// The header's highest temperature comes from the allowable-stress table: 300 C
// (572 F) for 1200, 400 C for 1107; a record without that table has none.
TEST_F(PropOwnDatabank, HeaderHighestTemperatureIsTheAllowableTablesEnd) {
    struct Row {
        float material, units, expected;
    };
    const Row rows[] = {{1200, 2, 300}, {1200, 1, 572}, {1107, 2, 400}, {1107, 1, 752}, {1300, 2, 0}, {1300, 1, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.material << " in unit system " << r.units);
        RUNSET(run::UnitSystem) = RUNSET(run::OutputUnitSystem) = r.units;
        float t = 100.0f;
        PROP(propcode::Header, r.material, t, 0.0f, 0.0f);
        EXPECT_NEAR(PROPRES(30), r.expected, 0.01f);
        EXPECT_EQ(PROPRES(1), r.material);
    }
}

}  // namespace
}  // namespace pyrle
