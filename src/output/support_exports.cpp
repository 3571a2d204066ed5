// Result exports of supports, lifting lugs, fittings and lengths: the last
// keyed records the output section hands the host.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "data/input.h"
#include "data/master.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/voctxt.h"
#include "data/whole.h"
#include "data/words.h"
#include "output/exports.h"
#include "services/result_store.h"
#include "services/results.h"

namespace pyrle {

namespace {

constexpr int FirstSaddle = 47;
constexpr int BasePlate = 121;
constexpr int Moments = 122;
constexpr int Weights = 123;

float supportType() { return MASTARR(Weights, ZDIMC); }

// Records the component restored last was stored with; set A keeps whatever an
// earlier restore left beyond them.
std::int64_t g_restoredRecords = 0;

// Restores component c into set A; true when it was stored in this run.
bool restore(std::int64_t c) {
    std::int64_t status = 0;
    DSKIO(1, 0, 0, c, status);
    g_restoredRecords = status == 0 ? DSKIDX.count(c) : 0;
    return status == 0;
}

// Word w of restored record r; 0 for a record the component does not have.
float stored(std::int64_t r, std::int64_t w) { return r <= g_restoredRecords ? COMPRSLT.A(w, r) : 0.0f; }

// Integer parts are compared as floats: a NaN or huge code never goes through
// an integer conversion.

void writeOne(std::string_view key, float value) { WriteResultRealArray(key, &value, 1); }

// Two computed values and their limit; the limit carries "*" when either value
// exceeds it. A value that cannot be compared (NaN) counts as exceeding.
void writeFlagged(std::string_view key, float first, float second, float limit, bool magnitude) {
    const float a = magnitude ? std::fabs(first) : first;
    const float b = magnitude ? std::fabs(second) : second;
    const bool over = !(a <= limit) || !(b <= limit);
    const float values[3] = {first, second, limit};
    const char flags[3] = {' ', ' ', over ? '*' : ' '};
    WriteResultRealArrayFlagged(key, values, std::string_view(flags, 3), 3);
}

void writeBasePlate() {
    writeOne("SupBasePltThkOut", MASTARR(FirstSaddle, ZTKS));
    writeOne("SupBasePltWidthOut", MASTARR(BasePlate, ZOD));
    writeOne("SupBasePltDepthOut", MASTARR(BasePlate, ZNO));
    writeOne("SupGusNumOut", MASTARR(BasePlate, ZDIMB));
    writeOne("SupGusThkOut", MASTARR(BasePlate, ZDIMC));
    writeOne("SupBoltHoleDiaOut", MASTARR(BasePlate, ZDIMD));
    writeOne("SupBoltHoleToEdgeOut", MASTARR(BasePlate, ZDIMA));
}

// Psi to the stress unit of the job.
float stressFactor() {
    if (UNITSY() == 2.0f) return 0.006895f;
    if (UNITSY() == 3.0f) return 0.00070307f;
    return 1.0f;
}

}  // namespace

void B_EXPSUP() {
    COMPRSLT.B = {};  // a work area; nothing after this export reads it
    const bool saddles = supportType() == 1.0f;
    if (saddles) restore(FirstSaddle);

    writeBasePlate();
    if (supportType() == 2.0f) writeOne("SupWearPltThkOut", MASTARR(comp::RearHeadCover, ZDIMJ));

    if (saddles) {
        writeOne("SupBoltHoleCCDistOut", MASTARR(BasePlate, ZTKS));
        writeOne("SadShlAngContOut", MASTARR(comp::FrontHeadCylinder, ZDIMJ));
        writeOne("SupWearPltThkOut", MASTARR(BasePlate, ZDIMF));
        writeOne("WeightFullOut", MASTARR(Weights, ZDIMA));
        writeOne("SupADistFaceFrTshOut", MASTARR(comp::FirstSupport, ZDIMA));
        writeOne("SupBDistFaceFrTshOut", MASTARR(comp::SecondSupport, ZDIMA));

        const float f = stressFactor();
        writeFlagged("SadStress16-8-10", stored(3, 87), stored(3, 88), stored(3, 89), false);
        writeFlagged("SadStressInst", stored(4, 7), stored(4, 8), 1.0f, false);
        writeFlagged("SadStressInstEP", stored(4, 3), stored(4, 4), 1.0f, false);
        if (stored(1, 22) > 0.0f)
            writeFlagged("SadStress16-8-34", stored(3, 67), stored(3, 68), stored(4, 87), false);
        else
            writeFlagged("SadStress16-8-27", stored(3, 67), stored(3, 68), stored(4, 70), false);
        writeFlagged("SadStressInst16-8-28", stored(4, 53), stored(4, 54), 1.0f, false);
        if (wholePart(INPARR(in::RingNote)) == 2)
            writeFlagged("SadStressTanShearSh", f * stored(2, 13), f * stored(2, 14), stored(1, 27), false);
        else
            writeFlagged("SadStressTanShearSh", f * stored(1, 11), f * stored(1, 12), stored(1, 27), false);
        writeFlagged("SadStressTanShearHd", f * stored(1, 9), f * stored(1, 10), stored(1, 27), false);
        writeFlagged("SadStressHeadSt", f * stored(1, 30), f * stored(1, 31), stored(1, 50), false);
    }

    // Moments are kept in ft-lb in US customary units and reported in in-lb.
    const float scale = UNITSY() <= 1.0f ? 12.0f : 1.0f;
    WriteResultReal("WindMoment", MASTARR(Moments, ZDIMI) * scale);
    WriteResultReal("SeismicMoment", MASTARR(Moments, ZDIMJ) * scale);
}

void B_EXPSP2() {
    const bool saddles = supportType() == 1.0f;
    if (saddles && !restore(FirstSaddle)) return;

    writeBasePlate();
    writeOne("SupBoltHoleCCDistOut", MASTARR(BasePlate, ZTKS));
    if (supportType() == 2.0f) writeOne("SupWearPltThkOut", MASTARR(comp::RearHeadCover, ZDIMJ));

    if (saddles) {
        writeOne("SadShlAngContOut", MASTARR(comp::FrontHeadCylinder, ZDIMJ));
        writeOne("SupWearPltThkOut", stored(1, 73));
        writeOne("WeightFullOut", MASTARR(Weights, ZDIMA));
        writeOne("SupADistFaceFrTshOut", MASTARR(comp::FirstSupport, ZDIMA));
        writeOne("SupBDistFaceFrTshOut", MASTARR(comp::SecondSupport, ZDIMA));

        struct Row {
            std::string_view key;
            int first, second, limit;
            bool magnitude;
        };
        static constexpr Row rows[] = {
            {"SadStressBendMidCO", 43, 44, 35, true},
            {"SadStressBendSad", 45, 46, 35, true},
            {"SadStressTanShearCO", 59, 60, 36, false},
            {"SadStressTanShearShCO", 57, 58, 36, false},
            {"SadStressCircumHornCO", 51, 52, 35, true},
            {"SadStressCircumHornS7CO", 53, 54, 37, true},
            {"SadStressRingCompCO", 55, 56, 35, true},
            {"SadStressTanShearHdCO", 63, 64, 39, false},
            {"SadStressHeadStCO", 49, 50, 40, false},
        };
        for (const Row& r : rows)
            writeFlagged(r.key, stored(1, r.first), stored(1, r.second), stored(1, r.limit), r.magnitude);
    }

    WriteResultReal("WindMoment", MASTARR(Moments, ZDIMI));
    WriteResultReal("SeismicMoment", MASTARR(Moments, ZDIMJ));
}

void B_EXPLUG() {
    struct Row {
        std::string_view key;
        int word;
        bool length;
    };
    static constexpr Row rows[] = {
        {"LiftLugsNumUnitOut", 25, false}, {"LiftLugsThkOut", 12, true},
        {"LiftLugsLenOut", 11, true},      {"LiftLugsWeldSizeOut", 29, true},
        {"LiftLugsRadOut", 10, true},      {"LiftLugsHoleRadOut", 9, true},
        {"LiftLugsDistOut", 8, true},      {"LiftLugsRePadThkOut", 30, true},
        {"LiftLugsRePadLenOut", 26, true}, {"LiftLugsRePadHtOut", 27, true},
    };
    constexpr int Rows = sizeof rows / sizeof rows[0];
    float values[Rows][3] = {};
    const float lengthFactor = RUNSET(run::LengthFactor);
    for (int k = 1; k <= 3; ++k) {
        if (!restore(comp::FirstLiftingLug - 1 + k)) continue;
        for (int i = 0; i < Rows; ++i) {
            const float v = stored(1, rows[i].word);
            values[i][k - 1] = rows[i].length ? v * lengthFactor : v;
        }
    }
    for (int i = 0; i < Rows; ++i) WriteResultRealArray(rows[i].key, values[i], 3);
}

namespace {

constexpr int MaxFittings = 20;
constexpr std::size_t FittingNameWidth = 24;

struct Fittings {
    char names[MaxFittings * FittingNameWidth];
    std::int64_t side[MaxFittings] = {};
    float od[MaxFittings] = {};
    float offset[MaxFittings] = {};
    float elevation[MaxFittings] = {};
    float fromTubesheet[MaxFittings] = {};
    float fromHeadNozzle[MaxFittings] = {};
    int count = 0;

    Fittings() { std::memset(names, ' ', sizeof names); }

    // The next free entry with its name set; -1 once the list is full.
    int add(std::string_view name) {
        if (count >= MaxFittings) return -1;
        const int i = count++;
        setPadded(names + static_cast<std::size_t>(i) * FittingNameWidth, FittingNameWidth, name);
        return i;
    }
};

// Distance from the head nozzle of a fitting at distance d from the tubesheet,
// by the position code of its component.
float fromHeadNozzle(float d, float reference, float position) {
    return position >= 2.5f ? reference + d : std::fabs(d - reference);
}

bool onTubeSide(float host) {
    const float h = static_cast<float>(wholePart(host));
    return (h == 2.0f || h == 3.0f || h == 5.0f || h == 6.0f) && EXCHTP() != 5.0f;
}

}  // namespace

void B_EXPFIT() {
    Fittings list;

    float reference = 0.0f;
    for (int n = comp::FirstNozzle; n < comp::FirstNozzle + 10; ++n) {
        if (MASTARR(n, ZMAT) == 0.0f || !(MASTARR(n, ZNO) < 2.5f)) continue;
        const float r = MASTARR(n, ZNO) == 1.0f ? MASTARR(n, ZDIMD) + MASTARR(comp::FrontHeadCover, ZDIMA)
                                                : MASTARR(n, ZDIMA);
        if (r > reference) reference = r;
    }

    const bool listNozzles = VOCTXT.BVOS.text(3, 17).substr(0, 3) != "   ";
    for (int n = comp::FirstNozzle; n < comp::FirstNozzle + 10 && listNozzles; ++n) {
        if (MASTARR(n, ZMAT) == 0.0f) continue;
        std::string name = "Nozzle+' ";
        name += INPTXT.nozzleRecords[n - comp::FirstNozzle].view().substr(0, 3);
        name += '\'';
        const int i = list.add(name);
        if (i < 0) break;
        const float position = MASTARR(n, ZNO);
        float d = MASTARR(n, ZDIMA);
        if (position == 1.0f)
            d = reference;
        else if (position == 9.0f)
            d = MASTARR(comp::RearTubesheet, ZDIMA) + MASTARR(comp::RearHeadCover, ZDIMA) + MASTARR(n, ZDIMD);
        list.side[i] = onTubeSide(MASTARR(n, ZDIMF)) ? 2 : 1;
        list.od[i] = MASTARR(n, ZOD);
        list.offset[i] = MASTARR(n - 10, ZDIMH);
        list.elevation[i] = MASTARR(n, ZDIMD);
        list.fromTubesheet[i] = d;
        list.fromHeadNozzle[i] = fromHeadNozzle(d, reference, position);
    }

    static constexpr std::string_view supportNames[] = {"ShellSupport+' A'", "ShellSupport+' B'",
                                                        "ShellSupport+' C'", "ShellSupport+' D'"};
    for (int j = FirstSaddle; j <= 50; ++j) {
        if (MASTARR(j, ZMAT) == 0.0f) continue;
        const int i = list.add(supportNames[j - FirstSaddle]);
        if (i < 0) break;
        list.elevation[i] = MASTARR(j, ZDIME);
        list.fromTubesheet[i] = MASTARR(j, ZDIMA);
        list.fromHeadNozzle[i] = fromHeadNozzle(MASTARR(j, ZDIMA), reference, MASTARR(j, ZNO));
    }

    constexpr int Weir = 46;
    if (MASTARR(Weir, ZTYP) != -1.0f && MASTARR(Weir, ZMAT) != 0.0f) {
        const int i = list.add("Weir");
        if (i >= 0) {
            list.od[i] = MASTARR(Weir, ZOD);
            list.fromTubesheet[i] = MASTARR(Weir, ZDIMA);
            list.fromHeadNozzle[i] = fromHeadNozzle(MASTARR(Weir, ZDIMA), reference, MASTARR(Weir, ZNO));
        }
    }

    for (int c = 115; c <= comp::ExpansionJoint; ++c) {
        if (MASTARR(c, ZMAT) == 0.0f) continue;
        const float t = MASTARR(c, ZTYP);
        std::string_view name = c == 115 ? "DistBeltA" : c == 116 ? "DistBeltB" : "ExpansionJoint";
        if (t >= 91.0f && t <= 93.0f)
            name = "ExpansionJoint";
        else if (t >= 94.0f && t <= 95.0f)
            name = "VaporBelt";
        const int i = list.add(name);
        if (i < 0) break;
        list.od[i] = MASTARR(c, ZOD);
        list.fromTubesheet[i] = MASTARR(c, ZDIMA);
        list.fromHeadNozzle[i] = fromHeadNozzle(MASTARR(c, ZDIMA), reference, MASTARR(c, ZNO));
    }

    const float gravity = MASTARR(comp::ShellSideTubesheetData, ZDIMH);
    if (gravity > 0.0f) {
        const int i = list.add("CenterGravity");
        if (i >= 0) {
            list.fromTubesheet[i] = gravity;
            list.fromHeadNozzle[i] = reference + gravity;
        }
    }

    WriteResultStringArray("ArCompFittings", list.names, FittingNameWidth, MaxFittings);
    WriteResultInt8Array("ArFitSide", list.side, MaxFittings);
    WriteResultRealArray("ArFitOD", list.od, MaxFittings);
    WriteResultRealArray("ArFitOffSet", list.offset, MaxFittings);
    WriteResultRealArray("ArFitElevSh", list.elevation, MaxFittings);
    WriteResultRealArray("ArFitDistFrTubSh", list.fromTubesheet, MaxFittings);
    WriteResultRealArray("ArFitDistFrHeadNoz", list.fromHeadNozzle, MaxFittings);
}

void B_EXPLEN() {
    const bool gaskets = RUNSET(run::OverallLengthGaskets) == 2.0f;
    auto present = [](int c) { return MASTARR(c, ZMAT) > 0.0f; };
    auto tks = [](int c) { return MASTARR(c, ZTKS); };

    // Front head.
    float frontCover = 0.0f, frontTubesheetGasket = 0.0f;
    if (gaskets) {
        if (present(33)) frontCover = tks(33);
        if (present(31)) frontTubesheetGasket = tks(31);
        WriteResultReal("FrHdGaskCov", frontCover);
        WriteResultReal("FrHdGaskTS", frontTubesheetGasket);
    }
    WriteResultReal("HdFrLenAssOut", MASTARR(comp::FrontHeadCover, ZDIMH) + frontCover + frontTubesheetGasket);

    // Front tubesheet: 11 the tubesheet, 15 its cladding row.
    const float frontRecess = MASTARR(comp::FrontTubesheet, ZDIMC);
    const float frontShellRecess = MASTARR(comp::FrontTubesheet, ZDIMF);
    const float frontAlt = MASTARR(comp::FrontTubesheet, ZDIMG);
    const float l = tks(11) - frontRecess - frontShellRecess;
    const bool bothBodyFlanges = present(17) && present(21);
    if (frontAlt > 0.0f && EXCHTP() != 5.0f && !bothBodyFlanges)
        WriteResultReal("TubShFrLenOut", tks(15) + l - frontAlt);
    else
        WriteResultReal("TubShFrLenOut", tks(15) + l);
    WriteResultReal("TubShFrThkOut", tks(11) + tks(15));
    if (frontRecess >= 0.0f) WriteResultReal("TubShFrTSRecOut", frontRecess);
    if (INPARR(in::FrontHeadType) == 4.0f && frontAlt >= 0.0f) WriteResultReal("TubShFrTSRecOut", frontAlt);
    if (frontShellRecess >= 0.0f) WriteResultReal("TubShFrSSRecOut", frontShellRecess);
    float stub = 0.0f;
    if (frontShellRecess < 0.0f) stub = std::fabs(frontShellRecess) + (frontAlt < 0.0f ? std::fabs(frontAlt) : 0.0f);
    WriteResultReal("TubShFrStubOut", stub);
    WriteResultReal("TubShFrCladOut", tks(15));

    // Shell.
    float shell = MASTARR(comp::ShellCylinder, ZDIMA);
    const float type = EXCHTP();
    if (type == 1.0f && MASTARR(comp::ShellCylinder, ZTYP) == 60.0f)
        shell = MASTARR(comp::KettleShell, ZNO);
    else if (type == 2.0f)
        shell = MASTARR(comp::RearTubesheet, ZDIMA) - MASTARR(comp::ShellCover, ZDIMA);
    else if (type == 3.0f)
        shell = MASTARR(comp::RearTubesheet, ZDIMA);
    else if (type == 4.0f)
        shell = MASTARR(comp::KettleShell, ZNO);
    float shellFront = 0.0f, shellRear = 0.0f;
    if (gaskets) {
        if (present(35)) shellFront = tks(35);
        if (present(35) && present(36)) shellRear = tks(36);
        WriteResultReal("ShGaskFr", shellFront);
        WriteResultReal("ShGaskRe", shellRear);
    }
    WriteResultReal("ShellLenOut", shell + shellFront + shellRear);

    // Rear tubesheet: 12 the tubesheet, 16 its cladding row.
    const float rearRecess = MASTARR(comp::RearTubesheet, ZDIMC);
    const float rearShellRecess = MASTARR(comp::RearTubesheet, ZDIMF);
    const float rearAlt = MASTARR(comp::RearTubesheet, ZDIMG);
    const float l2 = tks(12) - rearRecess - rearShellRecess;
    float v = rearAlt > 0.0f ? l2 - rearAlt + tks(16) : l2 + tks(16);
    if (type == 3.0f) v = 0.0f;
    WriteResultReal("TubShReLenOut", v > 0.0f ? v : 0.0f);
    const float rearThickness = tks(12) + tks(16);
    WriteResultReal("TubShReThkOut", rearThickness > 0.0f ? rearThickness : 0.0f);
    if (rearRecess >= 0.0f) WriteResultReal("TubShReTSRecOut", rearRecess);
    if (INPARR(in::RearHeadType) == 3.0f && rearAlt >= 0.0f) WriteResultReal("TubShReTSRecOut", rearAlt);
    if (rearShellRecess >= 0.0f) WriteResultReal("TubShReSSRecOut", rearShellRecess);
    stub = 0.0f;
    if (rearShellRecess < 0.0f) stub = std::fabs(rearShellRecess) + (rearAlt < 0.0f ? std::fabs(rearAlt) : 0.0f);
    WriteResultReal("TubShReStubOut", stub);
    WriteResultReal("TubShReCladOut", tks(16));

    // Rear head.
    float head = MASTARR(comp::RearHeadCover, ZDIMH) > 0.0f ? MASTARR(comp::RearHeadCover, ZDIMH) : 0.0f;
    if (type == 3.0f) {
        const float t = MASTARR(comp::RearHeadCylinder, ZTYP);
        if (!((t > 80.0f && t < 84.0f) || (t > 40.0f && t < 49.0f))) head = 0.0f;
    }
    float rearCover = 0.0f, rearTubesheetGasket = 0.0f;
    if (gaskets && head != 0.0f) {
        if (present(34)) rearCover = tks(34);
        if (present(32)) rearTubesheetGasket = tks(32);
        WriteResultReal("ReHdGaskCov", rearCover);
        WriteResultReal("ReHdGaskTS", rearTubesheetGasket);
    }
    WriteResultReal("HdReLenAssOut", head + rearCover + rearTubesheetGasket);

    // Shell cover.
    float shellCover = 0.0f;
    if (gaskets && MASTARR(comp::ShellCover, ZDIMH) != 0.0f && present(36) && shellRear == 0.0f) shellCover = tks(36);
    WriteResultReal("ShCovGaskCov", shellCover);
    WriteResultReal("ShlCovReLenAssOut", MASTARR(comp::ShellCover, ZDIMH) + shellCover);

    float overall = MASTARR(comp::RearTubesheetRecord, ZDIMA) > MASTARR(comp::FrontTubesheetWork, ZDIMA)
                        ? MASTARR(comp::RearTubesheetRecord, ZDIMA)
                        : MASTARR(comp::FrontTubesheetWork, ZDIMA);
    if (gaskets) {
        overall += frontCover + frontTubesheetGasket + shellFront + shellRear + rearCover +
                   rearTubesheetGasket + shellCover;
        // The host reads the total from the Master Array copy the output section saves.
        MASTARR(comp::FrontTubesheetWork, ZNO) = overall;
    }
    WriteResultReal("OverAllLen", overall);
}

}  // namespace pyrle
