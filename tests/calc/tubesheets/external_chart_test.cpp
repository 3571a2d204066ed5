// The external-pressure chart factor B: the interpolation in one chart, and the
// look-up from the host's library, a chart file of the test's own in a copy of
// the built install folder, the input box, or the run setting's fallbacks.
//
// The charts are made so that every value is worked by hand. Chart "two curves":
//   curve 1 at 100 F (E 30 million psi): (A, B) = (1e-5, 100), (1e-4, 1000), (1e-3, 10000), (1e-2, 20000)
//   curve 2 at 1000 F (E 20 million psi): (1e-5, 50), (1e-4, 500), (1e-3, 5000), (1e-2, 10000)
//   usable range from B = 200 psi.
// At A = 10^-2.5 (log-log between 1e-3 and 1e-2): curve 1 B = 10000 * 2^0.5 = 14142.14,
// curve 2 B = 7071.07. At T = 316.2278 F = 10^2.5 the temperature lies halfway between
// the curves on a log axis: B = 10606.60; E linear in T: 30 - 10 * 216.2278 / 900 = 27.59747.
// Usable range: curve 1 reaches B = 200 at A = 2e-5, curve 2 at 4e-5; at 316.2278 F,
// log A linear in T: 2e-5 * 2^(216.2278 / 900) = 2.3624e-5.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "calc/tubesheets/tubesheets.h"
#include "data/run.h"
#include "data/words.h"
#include "output/page_emitter.h"
#include "services/results.h"
#include "support/posted_messages.h"

namespace pyrle {
namespace {

constexpr int RecordBytes = 1088;
constexpr float T316 = 316.22777f;  // 10^2.5 F
constexpr float A25 = 3.1622777e-3f;  // 10^-2.5

struct Curve {
    float temperature;
    float modulus;  // millions of psi
    std::vector<std::pair<float, float>> points;  // (A, B psi)
};
struct Chart {
    std::vector<Curve> curves;
    float usableB = 0.0f;
    std::int32_t countWritten = -1;  // a curve count that disagrees with the curves, -1: theirs
};

Chart twoCurves() {
    return {{{100.0f, 30.0f, {{1e-5f, 100.0f}, {1e-4f, 1000.0f}, {1e-3f, 10000.0f}, {1e-2f, 20000.0f}}},
             {1000.0f, 20.0f, {{1e-5f, 50.0f}, {1e-4f, 500.0f}, {1e-3f, 5000.0f}, {1e-2f, 10000.0f}}}},
            200.0f};
}
// One curve of constant B, so that the result names the record it came from.
Chart flat(float b) { return {{{1000.0f, 25.0f, {{1e-5f, b}, {1e-1f, b}}}}, 0.0f}; }

void put(std::string& bytes, std::size_t at, const void* value) { std::memcpy(&bytes[at], value, 4); }

std::string recordBytes(const Chart& c) {
    std::string r(RecordBytes, '\0');
    std::size_t p = 0;
    for (std::size_t i = 0; i < c.curves.size(); ++i) {
        const Curve& curve = c.curves[i];
        for (const auto& [a, b] : curve.points) {
            if (p < 120) {
                put(r, 4 * p, &a);
                put(r, 480 + 4 * p, &b);
            }
            ++p;
        }
        if (i < 10) {
            const auto n = static_cast<std::int32_t>(curve.points.size());
            put(r, 960 + 4 * i, &curve.temperature);
            put(r, 1000 + 4 * i, &curve.modulus);
            put(r, 1044 + 4 * i, &n);
        }
    }
    const std::int32_t n = c.countWritten >= 0 ? c.countWritten : static_cast<std::int32_t>(c.curves.size());
    put(r, 1040, &n);
    put(r, 1084, &c.usableB);
    return r;
}

// Record numbers: chart 101 is record 1, 102 record 2 ... (group 1).
std::string chartFile(const std::map<int, Chart>& records) {
    std::string bytes(static_cast<std::size_t>(85) * RecordBytes, '\0');
    for (const auto& [n, chart] : records) bytes.replace(static_cast<std::size_t>(n - 1) * RecordBytes, RecordBytes, recordBytes(chart));
    return bytes;
}

std::map<int, Chart> standardCharts() {
    return {{1, twoCurves()}, {2, flat(2001.0f)}, {3, flat(3001.0f)}, {4, flat(12345.6f)}};
}

// ----- the interpolation by hand ------------------------------------------------

struct Arrays {
    Array1<float, 120> a{}, b{};
    Array1<float, 10> t{}, e{};
    Array1<std::int32_t, 10> n{};
    std::int64_t curves = 0;
};
Arrays arraysOf(const Chart& c) {
    Arrays r;
    std::int64_t p = 1;
    for (const Curve& curve : c.curves) {
        ++r.curves;
        r.t(r.curves) = curve.temperature;
        r.e(r.curves) = curve.modulus;
        r.n(r.curves) = static_cast<std::int32_t>(curve.points.size());
        for (const auto& [a, b] : curve.points) {
            r.a(p) = a;
            r.b(p) = b;
            ++p;
        }
    }
    return r;
}

class ExternalChartCurve : public test::RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        CURCMP() = 11.0f;
    }
};

TEST_F(ExternalChartCurve, InterpolatesAlongAndBetweenCurvesByHand) {
    struct Case {
        float temperature, a, b, eMillions;
        bool aboveChart;
    };
    const Case cases[] = {
        {100.0f, A25, 14142.14f, 30.0f, false},     // on curve 1
        {50.0f, A25, 14142.14f, 30.0f, false},      // below the first curve: curve 1
        {T316, A25, 10606.60f, 27.59747f, false},   // between the curves
        {1000.0f, A25, 7071.07f, 20.0f, false},     // on curve 2
        {1200.0f, A25, 7071.07f, 20.0f, true},      // above the chart: curve 2 and message 539
        {100.0f, 0.05f, 20000.0f, 30.0f, false},    // beyond the curve's end: its last point
        {T316, 2.45e-5f, 183.75f, 27.59747f, false},  // just right of the usable range: (245 + 122.5) / 2
        {T316, 2.3e-5f, 0.0f, 27.59747f, false},    // just left of it (2.3624e-5)
        {100.0f, 1.5e-5f, 0.0f, 30.0f, false},      // left of curve 1's 2e-5
    };
    const Arrays c = arraysOf(twoCurves());
    for (const Case& k : cases) {
        fresh();
        CURCMP() = 11.0f;
        float b = -1.0f, e = -1.0f;
        B_EPCURV(c.a, c.b, c.t, c.e, c.curves, c.n, 200.0f, 4, k.temperature, k.a, b, e, 1274);
        SCOPED_TRACE(testing::Message() << "T " << k.temperature << " A " << k.a);
        EXPECT_NEAR(b, k.b, 0.02f + 2e-6f * k.b);
        EXPECT_NEAR(e, k.eMillions * 1.0e6f, 20.0f);
        const std::vector<test::Posted> p = posted();
        if (k.aboveChart) {
            ASSERT_EQ(p.size(), 1u);
            EXPECT_EQ(p[0], (test::Posted{539, "Limit", 11, 1274.0f, 0.0f}));
        } else {
            EXPECT_TRUE(p.empty());
        }
    }
}

TEST_F(ExternalChartCurve, ARecordThatDoesNotHoldTogetherGivesNothing) {
    Arrays c = arraysOf(twoCurves());
    const auto expectNothing = [&](const char* what, std::int64_t curves) {
        float b = -1.0f, e = -1.0f;
        B_EPCURV(c.a, c.b, c.t, c.e, curves, c.n, 200.0f, 4, 100.0f, A25, b, e, 1274);
        EXPECT_EQ(b, 0.0f) << what;
        EXPECT_EQ(e, 0.0f) << what;
    };
    expectNothing("no curves", 0);
    expectNothing("eleven curves", 11);
    c.n(2) = 117;  // 4 + 117 points
    expectNothing("121 points", 2);
    c.n(2) = 0;
    expectNothing("a curve without points", 2);
}

// ----- the look-up ------------------------------------------------------------

// The host library's scripted answer and the calls it got.
struct Library {
    int calls = 0;
    std::int64_t status = 2;
    float b = 12345.6f;
    float e = 29.0e6f;
};
Library gLibrary;

void libraryEntry(int64_t* /*material*/, float* /*temperature*/, float* yield, float* /*a*/, float* b, float* e,
                  float* chart, float* /*override*/, int64_t* status) {
    ++gLibrary.calls;
    *yield = 38000.0f;
    *b = gLibrary.b;
    *e = gLibrary.e;
    chart[0] = 1.0f;
    chart[1] = 2.0f;
    chart[2] = 1.0f;
    *status = gLibrary.status;
}

struct Answer {
    float b, e, yield;
    float chart[3];
    std::int64_t status;
};

class ExternalChart : public test::RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        useInstalledDatabank();
        // The engine's databanks of the build, and a chart file of the test's own.
        install_ = dir_.path() / "install";
        std::filesystem::create_directories(install_);
        std::filesystem::copy(std::filesystem::path(PYRLE_TEST_INSTALL_DIR) / "DAT", install_ / "DAT",
                              std::filesystem::copy_options::recursive);
        PATHCM.installDir.set(install_.string() + "/");
        savedOpt_ = RUNOPT;
        RUNOPT.batchMode = 0;
        gLibrary = Library{};
        newRun();
        write(standardCharts());
    }
    void TearDown() override {
        ResetExternalChartRun();
        RUNOPT = savedOpt_;
        RecordsTest::TearDown();
    }
    // A new run in unit system 1, design code 1, run setting 235 = 0.
    void newRun(float system = 1.0f) {
        units(system);
        RUNSET(run::DesignCodeInForce) = 1.0f;
        RUNSET(run::ChartOption) = 0.0f;
        CURCMP() = 11.0f;
        ResetMessageMemory();
        posted();
        ResetExternalChartRun();
    }
    void write(const std::map<int, Chart>& records) {
        test::writeFile(install_ / "DAT" / "PDA" / "B_EXPCHR.PDA", chartFile(records));
    }
    static Answer call(std::int64_t material, float temperature, float a, float chartOverride = 0.0f,
                       float entryB = 0.0f) {
        Answer r{entryB, -1.0f, -1.0f, {-1.0f, -1.0f, -1.0f}, -9};
        Array1<float, 3> chart{};
        for (int i = 1; i <= 3; ++i) chart(i) = -1.0f;
        B_EXCHFB(material, temperature, r.yield, a, r.b, r.e, chart, chartOverride, r.status);
        for (int i = 1; i <= 3; ++i) r.chart[i - 1] = chart(i);
        return r;
    }

    std::filesystem::path install_;
    RunOpt savedOpt_{};
};

// SA-285 A (1274) has chart CS-1, 101; SA-612 (1580, 345 MPa = 50 038 psi) and SA-537
// Class 2 (1549, 414 MPa = 60 046 psi) chart CS-3, 103. Their first yield values serve
// at temperature 0. Chart 103 keeps curve 3 at 300 F or below for 30 000 to 60 000 psi.
TEST_F(ExternalChart, ChoosesTheChartAndCurveInterpolatesAndRoundsUp) {
    struct Case {
        const char* what;
        std::int64_t material;
        float chartOverride, temperature, a;
        float b;            // after rounding up to 10
        float curve;        // chart word 2
        float yield;        // -1: not formed
    };
    const Case cases[] = {
        {"chart 101 on its first curve: 14142.14", 1274, 0.0f, 100.0f, A25, 14150.0f, 1.0f, -1.0f},
        {"chart 101 between its curves: 10606.60", 1274, 0.0f, T316, A25, 10610.0f, 1.0f, -1.0f},
        {"chart 101 left of the usable range", 1274, 0.0f, T316, 2.3e-5f, 0.0f, 1.0f, -1.0f},
        {"chart 103, 50 038 psi at 250 F: curve 3", 1580, 0.0f, 250.0f, A25, 3010.0f, 3.0f, 345.0f * 145.037f},
        {"chart 103, 50 038 psi at 300 F: curve 3", 1580, 0.0f, 300.0f, A25, 3010.0f, 3.0f, 345.0f * 145.037f},
        {"chart 103 above 300 F: curve 2", 1580, 0.0f, 350.0f, A25, 2010.0f, 2.0f, -1.0f},
        {"chart 103, 60 046 psi: curve 2", 1549, 0.0f, 250.0f, A25, 2010.0f, 2.0f, 414.0f * 145.037f},
        {"chart 103 named for 23 931 psi: curve 2", 1274, 103.0f, 250.0f, A25, 2010.0f, 2.0f, 165.0f * 145.037f},
        {"chart 104 named: 12 345.6 becomes 12 350", 1274, 104.0f, 250.0f, A25, 12350.0f, 4.0f, -1.0f},
    };
    for (const Case& k : cases) {
        newRun();
        const Answer r = call(k.material, k.temperature, k.a, k.chartOverride);
        SCOPED_TRACE(k.what);
        EXPECT_EQ(r.b, k.b);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.chart[0], 1.0f);
        EXPECT_EQ(r.chart[1], k.curve);
        EXPECT_EQ(r.chart[2], 1.0f);
        EXPECT_NEAR(r.yield, k.yield, 1.0f + 1e-5f * std::fabs(k.yield));
        EXPECT_TRUE(posted().empty());
    }
    newRun();
    RUNSET(run::DesignCodeInForce) = 2.0f;
    EXPECT_EQ(call(1274, 100.0f, A25).chart[2], 2.0f);
    newRun();
    EXPECT_NEAR(call(1274, T316, A25).e, 27.59747e6f, 20.0f);
}

// The yield of the curve choice is in psi whatever the job's stress unit:
// 345 MPa is 35.18 kg/mm2 under unit system 3 (50 038 psi, curve 3), not 5 102 psi.
TEST_F(ExternalChart, ChartCurveChoiceConvertsTheYieldFromTheRunsStressUnit) {
    for (const float system : {2.0f, 3.0f}) {
        newRun(system);
        const Answer r = call(1580, 250.0f, A25);
        EXPECT_EQ(r.chart[1], 3.0f) << "unit system " << system;
        EXPECT_EQ(r.b, 3010.0f) << "unit system " << system;
        EXPECT_NEAR(r.yield, 50038.0f, 60.0f) << "unit system " << system;
    }
}

TEST_F(ExternalChart, ReadsTheFileOnlyWhenTheChartChanges) {
    EXPECT_EQ(call(1274, 100.0f, A25).b, 14150.0f);
    std::map<int, Chart> changed = standardCharts();
    changed[1] = flat(5001.0f);
    write(changed);
    EXPECT_EQ(call(1274, 100.0f, A25).b, 14150.0f);  // the record in memory
    EXPECT_EQ(call(1274, 100.0f, A25, 104.0f).b, 12350.0f);
    EXPECT_EQ(call(1274, 100.0f, A25).b, 5010.0f);   // read again
    ResetExternalChartRun();
    write(standardCharts());
    EXPECT_EQ(call(1274, 100.0f, A25).b, 14150.0f);  // a new run reads afresh
}

// Run setting 235 = 0: status 0, B 0 and message 523 under the material's number.
TEST_F(ExternalChart, EveryMissGivesMessage523UnderSettingZero) {
    Chart descendingA = flat(2001.0f);
    descendingA.curves[0].points = {{1e-3f, 100.0f}, {1e-4f, 200.0f}};
    Chart descendingT = twoCurves();
    descendingT.curves[1].temperature = 50.0f;
    Chart elevenCurves = flat(2001.0f);
    elevenCurves.countWritten = 11;
    Chart nanB = flat(std::numeric_limits<float>::quiet_NaN());
    Chart tooManyPoints = twoCurves();
    tooManyPoints.curves[1].points.resize(117, {1.0f, 1.0f});
    std::map<int, Chart> charts = standardCharts();
    charts[5] = descendingA;
    charts[6] = descendingT;
    charts[7] = elevenCurves;
    charts[8] = nanB;
    charts[9] = tooManyPoints;
    write(charts);

    struct Case {
        const char* what;
        std::int64_t material;
        float chartOverride;
    };
    const Case cases[] = {
        {"chart HA-1 not in the file (record 11 empty)", 1123, 0.0f},
        {"no chart number (nonferrous)", 1411, 0.0f},
        {"material 0", 0, 0.0f},
        {"material below 0", -4, 0.0f},
        {"curve beyond its group", 1274, 150.0f},
        {"group beyond 6", 1274, 701.0f},
        {"A descending", 1274, 105.0f},
        {"temperatures descending", 1274, 106.0f},
        {"eleven curves", 1274, 107.0f},
        {"B not a number", 1274, 108.0f},
        {"121 points", 1274, 109.0f},
    };
    for (const Case& k : cases) {
        newRun();
        const Answer r = call(k.material, 100.0f, A25, k.chartOverride, 500.0f);
        SCOPED_TRACE(k.what);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.b, 0.0f);
        const std::vector<test::Posted> p = posted();
        ASSERT_EQ(p.size(), 1u);
        EXPECT_EQ(p[0], (test::Posted{523, "Limit", 11, static_cast<float>(k.material), 0.0f}));
    }
    // A bad record is said to the host once in the run.
    int said = 0;
    for (const std::string& m : host_.rec().messages) said += m.find("record 5 ") != std::string::npos;
    EXPECT_EQ(said, 1);

    newRun();
    RUNSET(run::DesignCodeInForce) = 3.0f;  // no message under design code 3
    EXPECT_EQ(call(1411, 100.0f, A25).status, 0);
    EXPECT_TRUE(posted().empty());
}

TEST_F(ExternalChart, AMissingChartFileIsAMissSaidOnce) {
    ResetPageEmitter();  // file failures are said once per run
    std::filesystem::remove(install_ / "DAT" / "PDA" / "B_EXPCHR.PDA");
    EXPECT_EQ(call(1274, 100.0f, A25).status, 0);
    EXPECT_EQ(call(1274, 100.0f, A25, 104.0f).status, 0);
    int said = 0;
    for (const std::string& m : host_.rec().messages) said += m.find("B_EXPCHR.PDA") != std::string::npos;
    EXPECT_EQ(said, 1);
}

// Run setting 235 = 1: the user is asked (in the job's stress unit).
TEST_F(ExternalChart, AMissAsksTheUserUnderSettingOne) {
    using A = test::Recorded::Answer;
    struct Case {
        const char* what;
        float system;
        std::vector<A> answers;
        std::int64_t batch;
        float entryB, b;
        std::size_t showings;
    };
    const Case cases[] = {
        {"typed 12345.6 psi", 1.0f, {{0, "12345.6"}}, 0, 0.0f, 12350.0f, 1},
        {"typed 85.1 N/mm2 = 12 342.8 psi", 2.0f, {{0, "85.1"}}, 0, 0.0f, 12350.0f, 1},
        {"no number, below 0, then cancel: B as it was", 1.0f, {{0, "abc"}, {0, "-5"}, {-1, ""}}, 0, 770.0f, 770.0f, 3},
        {"0 is no answer", 1.0f, {{0, "0"}, {0, "4321"}}, 0, 0.0f, 4330.0f, 2},
        {"asked again without end: five showings", 1.0f, std::vector<A>(10, A{2, ""}), 0, 0.0f, 0.0f, 5},
        {"a batch run asks nobody", 1.0f, {{0, "5000"}}, 1, 0.0f, 0.0f, 0},
    };
    for (const Case& k : cases) {
        newRun(k.system);
        RUNSET(run::ChartOption) = 1.0f;
        RUNOPT.batchMode = k.batch;
        host_.rec().prompts.clear();
        host_.rec().answers.assign(k.answers.begin(), k.answers.end());
        const Answer r = call(1411, 100.0f, A25, 0.0f, k.entryB);
        SCOPED_TRACE(k.what);
        EXPECT_EQ(r.b, k.b);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(host_.rec().prompts.size(), k.showings);
        EXPECT_TRUE(posted().empty());
    }
    // The prompt names the material (line 1) and shows the factor A (line 2).
    newRun();
    RUNSET(run::ChartOption) = 1.0f;
    RUNOPT.batchMode = 0;
    host_.rec().prompts.clear();
    host_.rec().answers = {{-1, ""}};
    call(1411, 100.0f, A25);
    ASSERT_EQ(host_.rec().prompts.size(), 1u);
    const std::string& prompt = host_.rec().prompts[0];
    const std::size_t line2 = prompt.find('\n');
    ASSERT_NE(line2, std::string::npos);
    EXPECT_NE(prompt.substr(0, line2).find("SB-111 C12200"), std::string::npos);
    EXPECT_NE(prompt.substr(line2).find("162"), std::string::npos) << prompt;
}

// Run setting 235 = 2: B 0, the databank's modulus, note 137. SA-285 A at 212 F
// (100 C): 198 GPa = 28.717 million psi. Other settings: nothing.
TEST_F(ExternalChart, AMissUnderSettingTwoTakesTheDatabankModulus) {
    RUNSET(run::ChartOption) = 2.0f;
    const Answer r = call(1274, 212.0f, A25, 150.0f, 500.0f);
    EXPECT_EQ(r.b, 0.0f);
    EXPECT_EQ(r.status, 1);
    EXPECT_NEAR(r.e, 198.0f * 145.037f * 1000.0f, 300.0f);
    EXPECT_EQ(posted(), (std::vector<test::Posted>{{137, "Note", 11, 1274.0f, 0.0f}}));

    newRun();
    RUNSET(run::ChartOption) = 3.0f;
    const Answer other = call(1274, 212.0f, A25, 150.0f, 0.0f);
    EXPECT_EQ(other.b, 0.0f);
    EXPECT_EQ(other.status, 1);
    EXPECT_TRUE(posted().empty());
}

TEST_F(ExternalChart, TheHostLibraryAnswersFirstWhenItMay) {
    host_.rec().codeYear = 2025;
    host_.table().asmemat_epchr = libraryEntry;
    host_.apply();

    // Its answer stands as given, B unrounded.
    Answer r = call(1274, 100.0f, A25);
    EXPECT_EQ(gLibrary.calls, 1);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.b, 12345.6f);
    EXPECT_EQ(r.e, 29.0e6f);
    EXPECT_EQ(r.yield, 38000.0f);
    EXPECT_EQ(r.chart[1], 2.0f);

    // Not asked for material numbers 2001 to 3999, 9000 and above, or 0.
    for (const std::int64_t m : {2001, 3999, 9000, 0}) {
        gLibrary.calls = 0;
        call(m, 100.0f, A25, 101.0f);
        EXPECT_EQ(gLibrary.calls, 0) << m;
    }

    // An answer that is not one falls through to the chart file.
    struct Bad {
        const char* what;
        std::int64_t status;
        float b, e;
    };
    const Bad bad[] = {
        {"status 5", 5, 12345.6f, 29.0e6f},
        {"status 0", 0, 12345.6f, 29.0e6f},
        {"B not a number", 1, std::numeric_limits<float>::quiet_NaN(), 29.0e6f},
        {"B infinite", 1, std::numeric_limits<float>::infinity(), 29.0e6f},
        {"B of 0", 4, 0.0f, 29.0e6f},
        {"E below 0", 3, 12345.6f, -1.0f},
    };
    for (const Bad& k : bad) {
        newRun();
        gLibrary.status = k.status;
        gLibrary.b = k.b;
        gLibrary.e = k.e;
        r = call(1274, 100.0f, A25);
        SCOPED_TRACE(k.what);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.b, 14150.0f);
        EXPECT_EQ(r.yield, -1.0f);
    }

    // Without the year the library is not to be used.
    newRun();
    gLibrary = Library{};
    host_.rec().codeYear = 0;
    EXPECT_EQ(call(1274, 100.0f, A25).b, 14150.0f);
    EXPECT_EQ(gLibrary.calls, 0);
}

}  // namespace
}  // namespace pyrle

namespace pyrle {
namespace {

// The chart file as the build installs it, reached through the databank's chart
// numbers: SA-516 70 (1109) has CS-2, record 2; SA-240 304 (1123) HA-1, record 11.
// CS-2 at 150 C (302 F) has (5e-3, 119 MPa = 17 259.5 psi); HA-1 at 40 C (104 F)
// ends at (0.1, 109 MPa = 15 809.1 psi). Both moduli as the tables give them.
class InstalledExternalChart : public test::RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        useInstalledDatabank();
        units(1.0f);
        CURCMP() = 11.0f;
        ResetExternalChartRun();
    }
    void TearDown() override {
        ResetExternalChartRun();
        RecordsTest::TearDown();
    }
};

TEST_F(InstalledExternalChart, DatabankChartNumbersReachTheirCharts) {
    struct Case {
        std::int64_t material;
        float temperature, a, b, curve, eMillions;
    };
    const Case cases[] = {
        {1109, 300.0f, 5.0e-3f, 17260.0f, 2.0f, 29.00755f},
        {1123, 104.0f, 0.1f, 15810.0f, 1.0f, 28.19040f},  // 194 366 MPa
    };
    for (const Case& k : cases) {
        float yield = -1.0f, b = 0.0f, e = 0.0f;
        Array1<float, 3> chart{};
        std::int64_t status = -9;
        B_EXCHFB(k.material, k.temperature, yield, k.a, b, e, chart, 0.0f, status);
        SCOPED_TRACE(k.material);
        EXPECT_EQ(status, 1);
        EXPECT_EQ(b, k.b);
        EXPECT_EQ(chart(2), k.curve);
        EXPECT_NEAR(e, k.eMillions * 1.0e6f, 50.0f);
    }
    EXPECT_TRUE(posted().empty());
}

}  // namespace
}  // namespace pyrle
