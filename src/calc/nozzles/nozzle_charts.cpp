// Nozzle loads by the chart method. B_NZLDET gathers each nozzle into CMPCND,
// B_NZLSET works it into a 50-word block, and the block goes into words 151 to
// 200 of the nozzle's own stored record, where the nozzle pages read it.
#include "calc/nozzles/nozzle_charts.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "calc/nozzles/nozzles.h"
#include "data/input.h"
#include "data/master.h"
#include "data/property_records.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/shell_records.h"
#include "data/text.h"
#include "data/whole.h"
#include "data/words.h"
#include "platform/host.h"
#include "services/result_store.h"
#include "services/results.h"

namespace pyrle {

NozzleChartCalls defaultNozzleChartCalls() { return {PROP, B_MDMTCM}; }
NozzleChartCalls nozzleChartCalls = defaultNozzleChartCalls();

namespace {

constexpr int Columns = 5;
constexpr int Rows = 10;
constexpr float Gammas[Columns] = {5.0f, 15.0f, 50.0f, 100.0f, 300.0f};
constexpr float Betas[Rows] = {0.05f, 0.1f, 0.15f, 0.2f, 0.25f, 0.3f, 0.35f, 0.4f, 0.45f, 0.5f};

// The three load charts of the chart method, digitised: rows by beta, columns
// by gamma (beta and gamma as WRC Bulletin 107 forms them); dimensionless.
constexpr float Charts[3][Rows][Columns] = {
    // Radial load.
    {{49.0f, 361.0f, 3200.0f, 10800.0f, 66000.0f},
     {38.0f, 255.0f, 2080.0f, 6430.0f, 34000.0f},
     {31.0f, 208.0f, 1480.0f, 4200.0f, 21000.0f},
     {26.5f, 163.0f, 1110.0f, 2980.0f, 13200.0f},
     {22.7f, 133.0f, 820.0f, 2100.0f, 8800.0f},
     {20.0f, 111.0f, 600.0f, 1480.0f, 5700.0f},
     {17.2f, 92.0f, 440.0f, 1080.0f, 3900.0f},
     {15.5f, 75.0f, 345.0f, 760.0f, 2650.0f},
     {13.7f, 64.0f, 265.0f, 515.0f, 1600.0f},
     {12.0f, 54.0f, 215.0f, 350.0f, 900.0f}},
    // Circumferential moment.
    {{18.5f, 165.0f, 1850.0f, 7000.0f, 58000.0f},
     {18.5f, 165.0f, 1700.0f, 6100.0f, 43500.0f},
     {18.1f, 160.0f, 1520.0f, 5180.0f, 34800.0f},
     {18.0f, 152.0f, 1350.0f, 4350.0f, 30000.0f},
     {17.8f, 145.0f, 1210.0f, 4000.0f, 28500.0f},
     {17.5f, 138.0f, 1120.0f, 3900.0f, 27300.0f},
     {17.1f, 132.0f, 1090.0f, 3850.0f, 26800.0f},
     {16.8f, 125.0f, 1080.0f, 3800.0f, 26200.0f},
     {16.5f, 119.0f, 1068.0f, 3750.0f, 25800.0f},
     {16.1f, 115.0f, 1050.0f, 3700.0f, 25500.0f}},
    // Longitudinal moment.
    {{11.8f, 106.0f, 1170.0f, 4550.0f, 35000.0f},
     {12.4f, 106.0f, 1080.0f, 3550.0f, 19000.0f},
     {12.2f, 100.0f, 860.0f, 2550.0f, 12000.0f},
     {12.0f, 94.0f, 650.0f, 1800.0f, 8150.0f},
     {11.7f, 82.0f, 520.0f, 1400.0f, 5900.0f},
     {11.2f, 72.0f, 415.0f, 1080.0f, 4400.0f},
     {10.6f, 63.0f, 340.0f, 845.0f, 3400.0f},
     {10.1f, 55.0f, 281.0f, 690.0f, 2850.0f},
     {9.5f, 48.0f, 242.0f, 600.0f, 2530.0f},
     {8.8f, 41.0f, 210.0f, 520.0f, 2350.0f}},
};

// The upper bracket: the first breakpoint above x, at least the second, at
// most the last.
int upperBracket(const float* points, int count, float x) {
    int j = 1;
    while (j < count - 1 && !(points[j] > x)) ++j;
    return j;
}

float& C(std::int64_t word) { return CMPCND(word); }
// Word j of the block, set B words 81 to 130.
float& K(std::int64_t j) {
    const std::int64_t w = 80 + j;
    return COMPRSLT.B((w - 1) % 100 + 1, (w - 1) / 100 + 1);
}
float& setB(std::int64_t w) { return COMPRSLT.B((w - 1) % 100 + 1, (w - 1) / 100 + 1); }
float& setA(std::int64_t w) { return COMPRSLT.A((w - 1) % 100 + 1, (w - 1) / 100 + 1); }

}  // namespace

float nozzleChart(int chart, float& beta, float& gamma) {
    if (beta < 0.0f) beta = 0.0f;
    if (gamma < 0.0f) gamma = 0.0f;
    if (chart < 1 || chart > 3 || !(beta > 0.0f) || !std::isfinite(beta) || !std::isfinite(gamma)) return 0.0f;
    const auto& table = Charts[chart - 1];
    const int g = upperBracket(Gammas, Columns, gamma);
    const int b = upperBracket(Betas, Rows, beta);
    const double lb = std::log(double(beta));
    const double lb0 = std::log(double(Betas[b - 1])), lb1 = std::log(double(Betas[b]));
    auto column = [&](int k) {
        const double v0 = std::log(double(table[b - 1][k])), v1 = std::log(double(table[b][k]));
        return v0 + (v1 - v0) * (lb - lb0) / (lb1 - lb0);
    };
    const double l0 = column(g - 1), l1 = column(g);
    const double l = l0 + (l1 - l0) * (double(gamma) - Gammas[g - 1]) / (Gammas[g] - Gammas[g - 1]);
    return float(std::exp(l));
}

float B_NZCHT1(float& beta, float& gamma) { return nozzleChart(1, beta, gamma); }
float B_NZCHT2(float& beta, float& gamma) { return nozzleChart(2, beta, gamma); }
float B_NZCHT3(float& beta, float& gamma) { return nozzleChart(3, beta, gamma); }

void B_NZLSET() {
    // The call's loads and geometry into the chart words.
    const float P = C(nzchtin::RadialLoad), Mc = C(nzchtin::CircumferentialMoment), ML = C(nzchtin::LongitudinalMoment);
    const float id = C(nzchtin::HostInsideDiameter), od = C(nzchtin::HostOutsideDiameter), t = C(nzchtin::HostWall), tp = C(nzchtin::PadThickness), d = C(nzchtin::NozzleOutsideDiameter), temperature = C(nzchtin::DesignTemperature), material = C(nzchtin::HostMaterial);
    const float c = C(nzchtin::CorrosionAllowance) == -1.0f ? 0.0f : C(nzchtin::CorrosionAllowance);
    K(nzchart::RadialLoad) = P;
    K(nzchart::CircumferentialMoment) = Mc;
    K(nzchart::LongitudinalMoment) = ML;
    K(nzchart::CorrosionAllowance) = c;
    K(nzchart::PadThickness) = tp;
    K(nzchart::NozzleOutsideDiameter) = d;
    K(nzchart::DesignTemperature) = temperature;
    K(nzchart::HostMaterial) = material;
    K(nzchart::HostInsideDiameter) = id;
    K(nzchart::HostOutsideDiameter) = od;
    K(nzchart::NotCalculated) = 0.0f;

    // A pipe wall may be 12.5 per cent under its nominal.
    const float savedComponent = CURCMP();
    CURCMP() = C(nzchtin::HostComponent);
    float at = temperature;
    nozzleChartCalls.prop(1, material, at, 0.0f, 0.0f);
    const float materialClass = PROPRES(4);
    const float tw = (materialClass == 1.0f || materialClass == 25.0f) ? 0.875f * t : t;
    float S = C(nzchtin::GivenAllowable);
    if (!(S > 0.0f)) {
        at = temperature;
        nozzleChartCalls.prop(5, material, at, 0.0f, 0.0f);
        S = PROPRES(1);
        Text<3> note;
        note.blank();
        float tl = 0.0f, twoSy = 0.0f, flag = 0.0f;
        nozzleChartCalls.mdmtcm(material, note, 3, tl, 0.0f, temperature, twoSy, flag);
        if (flag == 1.0f) S = S / 0.85f;
    }
    float Sy = C(nzchtin::GivenYield);
    if (!(Sy > 0.0f)) {
        at = temperature;
        nozzleChartCalls.prop(6, material, at, 0.0f, 0.0f);
        Sy = PROPRES(1);
    }
    CURCMP() = savedComponent;
    K(nzchart::HostWall) = tw;
    K(nzchart::Allowable) = S;
    K(nzchart::Yield) = Sy;

    // The chart factors' defaults.
    K(nzchart::One) = 1.0f;
    K(nzchart::JointEfficiency) = C(nzchtin::JointEfficiency) > 0.0f ? C(nzchtin::JointEfficiency) : 1.0f;

    // The run's design pressure is N/mm2 in SI under every code, AD-Merkblatt's too.
    const float p = C(nzchtin::DesignPressure);
    K(nzchart::Pressure) = p;

    // The mean radius, the wall and the chart parameters beta and gamma.
    float Rm = 0.0f;
    if (od != 0.0f) Rm = (od - tw + c) / 2.0f;
    if (id != 0.0f) Rm = (id + tw + c) / 2.0f;
    const float r0 = d != 0.0f ? d / 2.0f : 0.0f;
    const float T = tw - c + tp;
    const bool formed = Rm > 0.0f && T > 0.0f && r0 > 0.0f;
    float beta = formed ? 0.875f * r0 / Rm : 0.0f;
    float gamma = formed ? Rm / T : 0.0f;
    K(nzchart::MeanRadius) = Rm;
    K(nzchart::EffectiveWall) = T;
    K(nzchart::NozzleRadius) = r0;
    K(nzchart::Gamma) = gamma;
    K(nzchart::Beta) = beta;

    // Without a radius, a wall or a nozzle diameter the charts cannot
    // be read: the note says so and nothing is checked.
    if (!formed) {
        B_MSGPST(739, NoteKind, 0, 0, 0, beta);
        return;
    }
    if (beta < 0.05f || beta > 0.5f) B_MSGPST(739, NoteKind, 0, 0, 0, beta);
    if (gamma < 5.0f || gamma > 300.0f) B_MSGPST(740, NoteKind, 0, 0, 0, gamma);

    // The chart factors, unless given.
    float c1 = B_NZCHT1(beta, gamma);
    float c2 = B_NZCHT2(beta, gamma);
    float c3 = B_NZCHT3(beta, gamma);
    if (C(nzchtin::GivenChartC1) > 0.0001f) c1 = C(nzchtin::GivenChartC1);
    if (C(nzchtin::GivenChartC2) > 0.0001f) c2 = C(nzchtin::GivenChartC2);
    if (C(nzchtin::GivenChartC3) > 0.0001f) c3 = C(nzchtin::GivenChartC3);
    K(nzchart::ChartC1) = c1;
    K(nzchart::ChartC2) = c2;
    K(nzchart::ChartC3) = c3;

    // The pressure stress is twice the hoop stress as the
    // charts were drawn with it.
    const float sp = 2.0f * p * (Rm - T / 2.0f) / T;
    const float spp = std::min(sp, S);
    K(nzchart::PressureStress) = sp;
    K(nzchart::PressureStressUsed) = spp;
    const float Pa = (Sy - spp) * Rm * Rm / c1;
    const float Mca = Sy * Rm * Rm * r0 / c2;
    const float MLa = (Sy - spp) * Rm * Rm * r0 / c3;
    // A value that cannot be formed allows nothing.
    auto allowed = [](float v) { return std::isfinite(v) ? std::max(v, 0.0f) : 0.0f; };
    const float PaPlus = allowed(Pa);
    const float Ma = allowed(std::min(Mca, MLa));
    K(nzchart::AllowableRadialLoad) = Pa;
    K(nzchart::AllowableCircumferentialMoment) = Mca;
    K(nzchart::AllowableLongitudinalMoment) = MLa;
    K(nzchart::AllowableRadialLoadPlus) = PaPlus;
    K(nzchart::AllowableMoment) = Ma;

    // The pressure and moments the loads leave room for.
    if (!(Ma > 0.0f)) return;
    const float k = PaPlus / Ma;
    const float Pc = PaPlus - Mc * k;
    const float PL = PaPlus - ML * k;
    const float Mp = (PaPlus - P) / k;
    K(nzchart::MomentWithLoad) = Mp;
    K(nzchart::LoadWithCircumferentialMoment) = Pc;
    K(nzchart::LoadWithLongitudinalMoment) = PL;
    // P against the radial load each moment leaves, as the page checks it: the
    // smaller of Pc and PL, below 0 when a moment alone uses up Pa+.
    const float X = std::min(Pc, PL);
    if (P > X) B_MSGPST(737, WarningKind, 0, 0, 0, P, X);
    const float Y = std::max(Mc > Mp ? Mc : 0.0f, ML > Mp ? ML : 0.0f);
    if (std::fabs(Y) > 0.0f && std::fabs(Y) > std::fabs(Mp)) B_MSGPST(738, WarningKind, 0, 0, 0, Y, Mp);
}

void B_NZLDET() {
    hostProgress(1, " B_NZLDET - Nozzle external loads");
    const std::int64_t exchanger = wholePart(EXCHTP());
    for (int i = 1; i <= 10; ++i) {
        const int N = comp::FirstNozzle - 1 + i;
        CURCMP() = float(N);
        if (!(MASTARR(N, ZMAT) > 0.0f)) continue;
        for (std::int64_t w = 1; w <= 100; ++w) CMPCND(w) = 0.0f;
        for (std::int64_t w = 1; w <= 500; ++w) setB(w) = 0.0f;

        const std::int64_t H = wholePart(MASTARR(N, ZDIMF));
        const float location = MASTARR(N, ZNO);
        const bool host = (H >= 1 && H <= 7) || H == comp::KettleShell;
        if (location < 2.0f || location > 8.0f || !host) {
            K(nzchart::NotCalculated) = 1.0f;
        } else {
            std::int64_t side = (H == 2 || H == 3 || H == 5 || H == 6) ? 1 : 0;
            if (exchanger == 5) side = 0;
            const std::int64_t row = comp::ShellSide + side;
            C(nzchtin::UnitSystem) = UNITSY();
            C(nzchtin::HostOutsideDiameter) = MASTARR(H, ZOD);
            C(nzchtin::HostWall) = MASTARR(H, ZTKS);
            C(nzchtin::CorrosionAllowance) = MASTARR(row, col::CorrosionAllowance) == -1.0f ? 0.0f : MASTARR(row, col::CorrosionAllowance);
            C(nzchtin::PadThickness) = MASTARR(N + 30, ZTKS);
            C(nzchtin::NozzleOutsideDiameter) = MASTARR(N - 10, ZDIMG) > 0.0f ? MASTARR(N - 10, ZDIMG) : MASTARR(N, ZOD);
            C(nzchtin::DesignPressure) = RUNSET(run::ShellDesignPressure + side);
            C(nzchtin::DesignTemperature) = MASTARR(row, col::DesignTemperature);
            C(nzchtin::HostMaterial) = MASTARR(H, ZMAT);
            C(nzchtin::RadialLoad) = INPARR(3800 + i) > 0.0f ? INPARR(3800 + i) : INPARR(in::DefaultNozzleRadialLoad);
            C(nzchtin::CircumferentialMoment) = INPARR(3830 + i) > 0.0f ? INPARR(3830 + i) : INPARR(in::DefaultNozzleCircumferentialMoment);
            C(nzchtin::LongitudinalMoment) = INPARR(3840 + i) > 0.0f ? INPARR(3840 + i) : INPARR(in::DefaultNozzleLongitudinalMoment);
            C(nzchtin::HostComponent) = float(H);
            B_NZLSET();
        }
        if (K(nzchart::NotCalculated) == 1.0f && INPARR(in::NozzleLoadMethod) == 1.0f) B_MSGPST(355, NoteKind);

        // The nozzle's record keeps all but words 151 to 200. A nozzle never
        // stored has nothing to keep.
        std::int64_t status = 0;
        DSKIO(1, 0, 0, N, status);
        for (std::int64_t j = 1; j <= 50; ++j) setB(150 + j) = setB(80 + j);
        for (std::int64_t w = 1; w <= 150; ++w) setB(w) = status == 0 ? setA(w) : 0.0f;
        for (std::int64_t w = 201; w <= 400; ++w) setB(w) = status == 0 ? setA(w) : 0.0f;
        DSKIO(2, 1, 4, N, status);
    }
}

}  // namespace pyrle
