// The flange calculation report of a nozzle flange: B_RPNFLG lays the stored
// record out as the flange report record (set B records 1 to 5 of the result
// buffer) and finds the report form; B_RPFLGD walks the steps of that form.
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

#include "data/outrec.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/whole.h"
#include "reports/nozzles_supports/flange_report.h"
#include "reports/nozzles_supports/flange_report_setup.h"
#include "reports/nozzles_supports/nozzle_pages.h"
#include "reports/nozzles_supports/nozzles_supports.h"

namespace pyrle {

namespace {

constexpr std::int64_t StepLimit = 1000;  // a reply walk the user drives ends

// Stored words 1 to 500 of the nozzle flange, from the four blocks.
class Stored {
public:
    Stored(std::span<const float, 100> words1, std::span<const float, 160> words101,
           std::span<const float, 100> words261, std::span<const float, 140> words361) {
        std::copy(words1.begin(), words1.end(), w_.begin());
        std::copy(words101.begin(), words101.end(), w_.begin() + 100);
        std::copy(words261.begin(), words261.end(), w_.begin() + 260);
        std::copy(words361.begin(), words361.end(), w_.begin() + 360);
    }
    float operator()(std::int64_t n) const { return n >= 1 && n <= 500 ? w_[static_cast<std::size_t>(n - 1)] : 0.0f; }

private:
    std::array<float, 500> w_{};
};

float& report(std::int64_t r, std::int64_t w) { return COMPRSLT.B(w, r); }

// Report words r.a to r.b from stored words c onward.
void copyRun(const Stored& s, std::int64_t r, std::int64_t a, std::int64_t b, std::int64_t c) {
    for (std::int64_t w = a; w <= b; ++w) report(r, w) = s(c + (w - a));
}

// Pairs of report word and stored word of one record.
void copyPairs(const Stored& s, std::int64_t r, std::initializer_list<std::array<std::int64_t, 2>> pairs) {
    for (const auto& p : pairs) report(r, p[0]) = s(p[1]);
}

void always(const Stored& s, std::int64_t flange) {
    copyPairs(s, 1, {{1, 264},  {2, 263},  {3, 64},   {4, 261},  {5, 265},  {6, 269},  {7, 267},  {8, 271},
                     {9, 273},  {10, 13},  {11, 15},  {12, 260}, {13, 294}, {14, 252}, {15, 245}, {16, 7},
                     {17, 244}, {18, 250}, {19, 254}, {20, 276}, {21, 275}, {22, 38},  {32, 278}, {33, 8},
                     {34, 11},  {35, 48},  {36, 94},  {37, 96},  {38, 92},  {39, 32},  {40, 49},  {41, 34},
                     {44, 280}, {45, 10},  {46, 9},   {47, 50},  {53, 51},  {63, 88},  {64, 193}, {65, 90},
                     {66, 187}, {69, 193}, {70, 98},  {71, 257}, {72, 363}, {73, 386}, {74, 388}, {75, 390},
                     {83, 196}, {85, 192}, {87, 199}, {89, 199}, {92, 202}, {95, 205}, {96, 207}, {99, 209}});
    copyRun(s, 1, 42, 43, 52);
    copyRun(s, 1, 48, 49, 17);
    copyRun(s, 1, 50, 52, 77);
    // The design leaves Hp at 188, H at 189 and the external-pressure end
    // force at 363; the load page prints H, then the external end force.
    copyPairs(s, 1, {{61, 189}, {62, 363}});
    copyRun(s, 1, 67, 68, 190);
    report(1, 81) = static_cast<float>(flange);

    copyPairs(s, 2, {{1, 210},  {2, 217},  {3, 211},  {4, 218},  {5, 212},  {6, 219},  {7, 213},
                     {8, 220},  {9, 214},  {10, 221}, {11, 215}, {12, 222}, {13, 216}, {20, 256},
                     {21, 229}, {22, 13},  {23, 230}, {24, 13},  {26, 13},  {27, 3},   {41, 243},
                     {42, 242}, {43, 251}, {44, 31},  {45, 258}, {46, 13},  {48, 259}});
    copyRun(s, 2, 14, 19, 223);
    const float a = s(231), b = s(232);
    report(2, 25) = a > b ? a : b;

    copyRun(s, 4, 52, 53, 60);
    copyPairs(s, 4, {{54, 301}, {55, 63}, {58, 302}, {75, 373}, {76, 375}, {91, 401}, {92, 405}, {99, 415}, {100, 417}});
    copyRun(s, 4, 62, 64, 343);
    copyRun(s, 4, 66, 67, 341);
    copyRun(s, 4, 77, 78, 377);
    copyRun(s, 4, 79, 80, 380);
    copyRun(s, 4, 83, 90, 392);
    copyRun(s, 4, 93, 95, 407);
    copyRun(s, 4, 96, 98, 411);
    copyRun(s, 5, 1, 5, 419);
    copyRun(s, 5, 6, 9, 425);
    copyRun(s, 5, 10, 15, 431);
    report(5, 16) = s(440);
    copyRun(s, 5, 17, 18, 438);
    report(5, 19) = s(441);
    report(5, 20) = s(430);
}

void boltLoadSet(const Stored& s, bool setX) {
    constexpr std::int64_t Words[] = {82, 84, 86, 88, 91, 93, 94, 97, 98};
    constexpr std::int64_t X[] = {195, 197, 198, 200, 201, 203, 204, 206, 208};
    for (std::size_t i = 0; i < std::size(Words); ++i) report(1, Words[i]) = setX ? s(X[i]) : s(233 + static_cast<std::int64_t>(i));
    if (!setX)
        for (const std::int64_t w : {15, 17, 19, 20}) report(1, w) = 0.0f;
}

void word286(const Stored& s) {
    copyPairs(s, 4, {{20, 286}, {21, 23}, {22, 33}, {23, 22}, {24, 24}, {29, 21}, {30, 24}, {31, 379}, {57, 77},
                     {68, 76},  {69, 78}, {70, 78}, {71, 349}, {72, 348}, {73, 347}, {74, 346}});
    copyRun(s, 4, 25, 26, 19);
    copyRun(s, 4, 27, 28, 72);
}

std::int64_t formCode(float selector, std::int64_t type, const Stored& s) {
    if (selector == 5.0f) return 5;
    if (selector == 6.0f) return 4;
    if (type == 31 || type == 32) return 3;
    if (type == 16 || type == 17) return 2;
    const bool ring = s(4) > 0.0f;
    if (type >= 21 && type <= 23) return ring ? 6 : 1;
    if (type >= 11 && type <= 14) {
        if (CURCOD() == 2.0f) return type == 14 ? 1 : 2;
        return ring ? 6 : 1;
    }
    return 1;
}

void forms4And5(const Stored& s) {
    copyPairs(s, 1, {{6, 300}, {12, 6}, {72, 109}});
    copyRun(s, 4, 62, 64, 309);
    copyRun(s, 4, 66, 67, 313);
    copyPairs(s, 4, {{75, 302}, {76, 301}, {91, 306}});
    copyRun(s, 4, 77, 79, 303);
    report(5, 3) = s(307);

    copyPairs(s, 2, {{62, 162}, {66, 139}, {67, 192}, {68, 109}, {69, 115}, {70, 117}, {71, 147}, {72, 157},
                     {84, 140}, {85, 199}, {86, 102}, {87, 173}, {94, 143}, {99, 148}, {100, 124}});
    copyRun(s, 2, 63, 65, 195);
    copyRun(s, 2, 81, 83, 198);
    copyRun(s, 2, 91, 93, 201);
    copyRun(s, 2, 95, 96, 204);
    copyRun(s, 2, 97, 98, 141);

    copyPairs(s, 3, {{1, 158},  {26, 161}, {41, 152}, {42, 131}, {43, 101}, {44, 107}, {45, 113}, {46, 192},
                     {47, 116}, {50, 155}, {61, 130}, {62, 133}, {63, 146}, {80, 175}, {81, 243}, {82, 242},
                     {83, 259}, {84, 256}, {85, 81},  {86, 5}});
    copyRun(s, 3, 48, 49, 121);
    copyRun(s, 3, 64, 65, 111);
    copyRun(s, 3, 66, 67, 105);
    copyRun(s, 3, 68, 69, 119);
    copyRun(s, 3, 70, 71, 150);

    if (CURCOD() != 2.0f) {
        copyPairs(s, 3, {{11, 204}, {12, 136}, {13, 134}, {14, 3},   {15, 205}, {16, 138}, {18, 1},
                         {19, 124}, {20, 137}, {21, 135}, {22, 2},   {23, 158}, {24, 160}});
        report(3, 17) = 0.0f;
        report(3, 25) = 0.0f;
    } else {
        copyPairs(s, 3, {{9, 1},   {10, 173}, {11, 205}, {12, 75}, {13, 15}, {14, 204}, {15, 76},
                         {16, 13}, {17, 251}, {18, 77},  {19, 13}, {20, 79}, {21, 78}});
        copyRun(s, 3, 22, 25, 316);
    }

    if (s(5) > 0.0f) {
        copyPairs(s, 3, {{87, 123}, {88, 127}, {89, 129}, {91, 111}, {92, 105}, {93, 132}, {94, 149}, {96, 119},
                         {97, 150}, {100, 273}});
        report(3, 90) = 0.0f;
        report(3, 95) = 0.0f;
        copyRun(s, 3, 98, 99, 298);
        copyPairs(s, 4, {{1, 16}, {2, 179}, {3, 144}, {4, 5}, {5, 108}, {6, 178}, {7, 180}});
    }
}

void word5(const Stored& s) {
    copyPairs(s, 3, {{80, 288}, {83, 291}, {84, 289}, {85, 81}, {86, 5}, {100, 273}});
    copyRun(s, 3, 81, 82, 292);
    copyRun(s, 3, 98, 99, 298);
    copyPairs(s, 4, {{1, 16}, {2, 284}, {3, 290}, {4, 5}});
}

// Whether the walk stepped on (false: the loop ends).
bool nextPosition(char reply, bool doMode, std::int64_t& k, std::int64_t n) {
    if (reply == '7') {
        if (k == 1) return false;
        --k;
        return true;
    }
    if (reply == '8' || doMode) {
        if (k >= n) return false;
        ++k;
        return true;
    }
    return false;
}

void runStep(std::int64_t step, flange_report::Context& c, std::string_view mode) {
    using namespace flange_report;
    if (step >= 19 && step <= 21) dataStep(step, c, mode);
    else if ((step >= 22 && step <= 25) || step == 37 || step == 38) stressStep(step, c, mode);
    else if ((step >= 26 && step <= 33) || step == 39) secondPartStep(step, c, mode);
    else if (step >= 34 && step <= 36) thicknessStep(step, c, mode);
}

}  // namespace

void B_RPNFLG(std::int64_t flange, float side, std::span<const float, 100> words1, std::span<const float, 100> words261,
              std::span<const float, 160> words101, std::span<const float, 140> words361, std::string_view title,
              std::string_view mode) {
    (void)side;  // every caller reports side 1
    for (std::int64_t r = 1; r <= 5; ++r)
        for (std::int64_t w = 1; w <= 100; ++w) report(r, w) = 0.0f;
    const Stored s(words1, words101, words261, words361);

    const float typeWord = s(64);
    const std::int64_t type = std::isnan(typeWord) ? 0 : wholePart(typeWord);
    flange_report::KeepFlangeType(type);

    always(s, flange);
    if (s(100) > 0.0f) report(2, 47) = s(100);
    const float selector = report(1, 22);
    boltLoadSet(s, selector != 2.0f && type != 16 && type != 17);
    if (s(286) > 0.0f) word286(s);

    const std::int64_t g = formCode(selector, type, s);
    report(5, 100) = static_cast<float>(g);
    if (g == 2 || g == 3) report(4, 51) = s(253);
    if (g == 2 || g == 6) {
        copyRun(s, 4, 40, 48, 233);
        copyPairs(s, 4, {{49, 46}, {51, 253}, {59, 366}});
        copyRun(s, 4, 60, 61, 371);
    }
    if (g == 4 || g == 5) forms4And5(s);
    else if (s(5) > 0.0f) word5(s);

    std::int64_t flangeType = type;
    std::int64_t component = flange;
    B_RPFLGD(mode, title, flangeType, component);
}

void B_RPFLGD(std::string_view mode, std::string_view title, std::int64_t& flangeType, std::int64_t& component) {
    using namespace flange_report;
    NozzleSectionCalls& calls = nozzleSectionCalls;
    Context c = SetUpReport(title, flangeType, component);
    const bool doMode = NozzleDoMode(mode);
    const std::int64_t n = c.stepCount;

    char reply = ' ';
    std::int64_t counter = 0;
    bool first = true;
    std::int64_t k = 1;
    for (std::int64_t pass = 0; n > 0 && pass < StepLimit; ++pass) {
        const std::int64_t step = c.steps[static_cast<std::size_t>(k - 1)];
        if (doMode) {
            ++counter;
            if (first || counter > 3 || step == 34 || step == 35) {
                calls.pageHeading(1, -2);
                counter = 1;
            }
            first = false;
        }
        c.position = k;
        OUTREC.reply(1) = ' ';  // a step that writes nothing leaves no reply of its own
        runStep(step, c, mode);
        reply = OUTREC.reply(1);
        if (!nextPosition(reply, doMode, k, n)) break;
    }
    KeepRowOffset(c.rowOffset);

    if (reply != '3' && COMPRSLT.A(9, 4) != 0.0f && COMPRSLT.A(10, 4) != 0.0f) {
        if (doMode) calls.pageHeading(1, -2);
        B_RPFRIG(mode, c.title, c);
    }
    closingPages(c, mode);
}

}  // namespace pyrle
