// The geometry the host draws the unit from: the seven main body flanges as
// seven-element arrays, then the shell and head diameters and the tube layout.
#include <array>
#include <cmath>
#include <cstdint>

#include "data/master.h"
#include "data/run.h"
#include "data/tubelayout.h"
#include "data/whole.h"
#include "data/words.h"
#include "output/export_support.h"
#include "output/exports.h"
#include "services/results.h"

namespace pyrle {

namespace {

constexpr int Positions = 7;

// A Master Array cell whose row is computed; a row outside the array is missing.
float cell(std::int64_t row, std::int64_t col) {
    if (row < 1 || row > comp::MasterRows) return 0.0f;
    return MASTARR(row, col);
}

struct FlangeTable {
    std::array<int, Positions> f, m, s;
};

constexpr FlangeTable NormalSet{{19, 17, 21, 22, 18, 20, 23},
                                {103, 101, 101, 105, 102, 104, 105},
                                {33, 31, 35, 36, 32, 34, 36}};
constexpr std::array<int, Positions> NoTubesheetBolting{103, 101, 101, 102, 102, 104, 105};
constexpr std::array<int, Positions> NoTubesheetGaskets{33, 31, 31, 32, 32, 34, 36};
// Rear heads of type 41 to 43 put other flanges at positions 4 and 5.
constexpr FlangeTable AlternateSet{{19, 17, 21, 27, 29, 20, 23},
                                   {103, 101, 101, 105, 105, 104, 105},
                                   {33, 31, 35, 36, 36, 34, 36}};

// The two codes of a flange's type code: its kind and its design standard.
void flangeCodes(float t, std::int64_t& type, std::int64_t& standard) {
    if (t == 0.0f) {
        type = 0;
        standard = 0;
    } else if (t <= 17.0f) {
        type = 1;
        standard = t <= 10.0f ? 0 : 1;
    } else if (t == 21.0f || t == 22.0f || t == 23.0f) {
        type = 2;
        standard = 1;
    } else if (t == 27.0f) {
        type = 5;
        standard = 0;
    } else if (t == 29.0f) {
        type = 6;
        standard = 0;
    } else if (t == 31.0f || t == 32.0f) {
        type = 3;
        standard = 1;
    } else if (t == 51.0f) {
        type = 1;
        standard = 2;
    } else if (t == 52.0f) {
        type = 2;
        standard = 2;
    } else if (t == 53.0f) {
        type = 3;
        standard = 2;
    } else {
        type = 4;
        standard = t <= 50.0f ? 1 : 2;
    }
}

void writeArray(std::string_view key, const std::array<float, Positions>& a) {
    WriteResultRealArray(key, a.data(), Positions);
}

}  // namespace

void B_EXPMFL() {
    std::array<std::int64_t, Positions> type{}, standard{};
    std::array<float, Positions> od{}, id{}, boltCircle{}, boltDia{}, boltNum{}, gasketOd{}, gasketWidth{},
        gasketTks{}, calcTks{}, overlay{}, rec{}, actTks{}, lapRingOd{}, hubLen{}, hubSlope{}, weldHeight{},
        hubG0{}, hubG1{};

    const float rearType = MASTARR(comp::RearHeadCylinder, ZTYP);
    const bool alternate = rearType >= 41.0f && rearType <= 43.0f;
    FlangeTable set = alternate ? AlternateSet : NormalSet;
    if (!alternate) {
        if (EXCHTP() == 5.0f) {
            set.m = NoTubesheetBolting;
            set.s = NoTubesheetGaskets;
        } else if (rearType > 80.0f && rearType < 90.0f) {
            set.m[3] = 102;
        }
    }
    const bool code3 = CURCOD() == 3.0f;

    for (int i = 0; i < Positions; ++i) {
        const int f = set.f[static_cast<std::size_t>(i)];
        const int m = set.m[static_cast<std::size_t>(i)];
        const int s = set.s[static_cast<std::size_t>(i)];
        if (!(MASTARR(f, ZMAT) > 0.0f)) continue;

        const float t = MASTARR(f, ZTYP);
        flangeCodes(t, type[static_cast<std::size_t>(i)], standard[static_cast<std::size_t>(i)]);

        // For flanges 27 and 29 the row 174 places on lies past the Master
        // Array: such a read stays 0.
        const float innerOfRing = cell(f + 174, 16);
        const float ownInner = MASTARR(f, ZDIMA);
        float inner = f <= 26 ? innerOfRing : ownInner;
        switch (wholePart(t)) {
            case 11: case 12: case 13: case 14: case 15: case 41: case 42:
                inner = innerOfRing;
                break;
            case 16: case 17: case 18: case 19: case 20: case 24: case 31: case 32:
                inner = ownInner;
                break;
            default:
                break;
        }

        const auto at = static_cast<std::size_t>(i);
        od[at] = MASTARR(f, ZOD);
        id[at] = inner;
        boltCircle[at] = MASTARR(m, ZDIMA);
        boltDia[at] = MASTARR(m, ZOD);
        boltNum[at] = MASTARR(m, ZNO);
        gasketOd[at] = MASTARR(s, ZOD);
        gasketWidth[at] = MASTARR(s, ZDIMA);
        gasketTks[at] = MASTARR(s, ZTKS);
        calcTks[at] = MASTARR(f, ZDIMI);
        overlay[at] = MASTARR(f, ZDIMF);
        rec[at] = MASTARR(f, ZDIMB);
        actTks[at] =
            f == 27 ? MASTARR(comp::FirstNozzleStandardRow, 21) : (f == 29 ? MASTARR(comp::TubeNozzleStandardRow, ZDIMA) : MASTARR(f, ZTKS));
        lapRingOd[at] = MASTARR(f + 90, ZOD);
        if (!alternate || f == 17 || f == 21) {
            hubLen[at] = MASTARR(f, ZDIMC);
            hubSlope[at] = MASTARR(f, ZDIMG);
            hubG0[at] = MASTARR(f, 30);
            hubG1[at] = MASTARR(f, 31);
        }
        if (code3) {
            hubLen[at] = MASTARR(f - 7, ZDIMI);
            hubSlope[at] = MASTARR(f - 7, ZDIMJ);
        }
        const bool noWeld = alternate || t > 50.0f || (f == 20 && rearType > 40.0f && rearType < 50.0f);
        weldHeight[at] = noWeld ? 0.0f : MASTARR(f, ZDIME);
    }

    WriteResultInt8Array("ArFlgType", type.data(), Positions);
    WriteResultInt8Array("ArFlgDesStd", standard.data(), Positions);
    writeArray("ArFlgOD", od);
    writeArray("ArFlgID", id);
    writeArray("ArFlgBoltCir", boltCircle);
    writeArray("ArFlgBoltDia", boltDia);
    writeArray("ArFlgBoltNum", boltNum);
    writeArray("ArFlgGaskOD", gasketOd);
    writeArray("ArFlgGaskWidth", gasketWidth);
    writeArray("ArFlgGaskTks", gasketTks);
    writeArray("ArFlgCalcTks", calcTks);
    writeArray("ArFlgOverlay", overlay);
    writeArray("ArFlgRec", rec);
    writeArray("ArFlgActTks", actTks);
    writeArray("ArFlgLapJRingOD", lapRingOd);
    writeArray(code3 ? "ArFlgHubLenhA-AD" : "ArFlgHubLen", hubLen);
    writeArray(code3 ? "ArFlgHubSF-AD" : "ArFlgHubSl", hubSlope);
    writeArray("ArFlgWeldHeight", weldHeight);
    WriteResultReal("BundleRemSpace", MASTARR(comp::Tubes, 19));
    writeArray("ArFlgHubThkg0", hubG0);
    writeArray("ArFlgHubThkg1", hubG1);
}

void B_EXPLAY() {
    TLayCm& lay = TLAYCM;

    // Rows without tubes are dropped where they stand; the three row arrays
    // close up together, so the counts and positions exported stay in step. The
    // record keeps the closed-up table, which nothing reads after this export.
    // A row count beyond the table counts as no rows.
    std::int64_t rows = lay.TubeRowCount;
    if (rows > LayoutMaxRows) rows = 0;
    if (rows >= 1) {
        std::int64_t kept = 0;
        for (std::int64_t r = 1; r <= rows; ++r) {
            if (lay.TubeNumPerRow(r) == 0) continue;
            ++kept;
            lay.TubeNumPerRow(kept) = lay.TubeNumPerRow(r);
            lay.TubeLocX(kept) = lay.TubeLocX(r);
            lay.TubeLocY(kept) = lay.TubeLocY(r);
        }
        lay.TubeRowCount = kept;
        rows = kept;
    }

    std::int64_t rods = 0;
    while (rods < LayoutMaxRods && !(lay.TieRodLocX(rods + 1) == 0.0f && lay.TieRodLocY(rods + 1) == 0.0f)) ++rods;

    std::int64_t strips = 0;
    if (lay.SealStripHeight(1) > 0.0f) {
        while (strips < LayoutMaxRods) {
            const std::int64_t k = strips + 1;
            if (lay.SealStripTks(k) == 0.0f) break;
            if (k >= 2 && !(lay.SealStripHeight(k) > 0.0f)) break;
            strips = k;
        }
    }

    // One distance fewer than the count field says; more than the table holds
    // counts as none.
    const std::int64_t bands = lay.PassBandCount;
    const std::int64_t ribs = bands >= 2 && bands <= LayoutMaxPasses + 1 ? bands - 1 : 0;

    WriteResultReal("ShlCylOD", MASTARR(comp::ShellCylinder, ZOD));
    WriteResultReal("ShlCylID", MASTARR(comp::ShellCylinder, col::InsideDiameter));
    WriteResultReal("HdFrCylOD", MASTARR(comp::FrontHeadCylinder, ZOD));
    WriteResultReal("HdFrCylID", MASTARR(comp::FrontHeadCylinder, col::InsideDiameter));
    WriteResultReal("HdReCylOD", MASTARR(comp::RearHeadCylinder, ZOD));
    WriteResultReal("HdReCylID", MASTARR(comp::RearHeadCylinder, col::InsideDiameter));
    WriteResultReal("BafType", MASTARR(comp::Baffles, ZTYP));
    WriteResultReal("BafOrie", MASTARR(comp::Baffles, ZDIMA));
    WriteResultRealList("TubeLocX", lay.TubeLocX.data(), rows);
    WriteResultRealList("TubeLocY", lay.TubeLocY.data(), rows);
    WriteResultInt8Array("TubeNumPerRow", lay.TubeNumPerRow.data(), rows);
    WriteResultReal("TubeToTubeXDist", lay.TubeToTubeXDist);
    WriteResultRealArray("BafCutDistFromCenter", lay.BafCutDistFromCenter.data(), 4);
    WriteResultRealList("TieRodLocX", lay.TieRodLocX.data(), rods);
    WriteResultRealList("TieRodLocY", lay.TieRodLocY.data(), rods);
    WriteResultReal("TieRodDia", lay.TieRodDia);
    WriteResultReal("SpacerDia", lay.SpacerDia);
    WriteResultRealList("SealStripAngle", lay.SealStripAngle.data(), strips);
    WriteResultRealList("SealStripHeight", lay.SealStripHeight.data(), strips);
    WriteResultRealList("SealStripTks", lay.SealStripTks.data(), strips);
    WriteResultRealList("SealStripOrient", lay.SealStripOrient.data(), strips);
    WriteResultReal("ShlInletID", lay.ShlInletID);
    WriteResultReal("ShlOutletID", lay.ShlOutletID);
    WriteResultIntAlways("ShlInletOrient", lay.ShlInletOrient);
    WriteResultIntAlways("ShlOutletOrient", lay.ShlOutletOrient);
    WriteResultReal("ImpPlateWidth", lay.ImpPlateWidth);
    WriteResultReal("ImpPlateDist", lay.ImpPlateDist);
    WriteResultReal("ImpPlateTks", lay.ImpPlateTks);
    WriteResultReal("ImpPlateLength", lay.ImpPlateLength);
    WriteResultReal("ImpPlateDia", lay.ImpPlateDia);
    WriteResultReal("ImpProtType", lay.ImpProtType);
    WriteResultRealList("PassRibDist", lay.PassRibDist.data(), ribs);
    WriteResultReal("TubePassLoutType", lay.TubePassLoutType);
    WriteResultReal("TubeNumForAll", lay.TubeNumForAll);
}

void B_EXPGEO() {
    B_EXPMFL();
    B_EXPLAY();
}

}  // namespace pyrle
