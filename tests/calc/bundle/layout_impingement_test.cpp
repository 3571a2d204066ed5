// Impingement protection values by kind: defaults from the nozzle and the
// shell, the clearance rule, what each kind leaves alone, and row 43 of the
// Master Array (word 10 the width, word 11 the length).
#include <gtest/gtest.h>

#include <string>

#include "calc/bundle/tube_layout.h"
#include "data/master.h"
#include "data/tubelayout.h"
#include "data/words.h"
#include "support/posted_messages.h"

namespace pyrle {
namespace {

class Impingement : public test::RecordsTest {};

// Before each case the record holds diameter 5, width 7, length 9, distance 4,
// thickness 1, row 43 words 3, 4, 10, 11 hold -1; the entrance gap is 2 in
// (50 mm). Defaults: clearance 1/8 in (3 mm), thickness 1/4 in (6 mm).
TEST_F(Impingement, ValuesByKind) {
    struct Case {
        const char* what;
        float units, shell, nozzle, dome, kind, clear, dia, length, width, thick, dist;
        float wantDia, wantWidth, wantLength, wantDist, wantTks;
        float row43[4];  // words 3, 4, 10, 11
    };
    const Case cases[] = {
        // nozzle 8.625 < 30 - 0.125; distance 2 - 0.25 - 0.125
        {"2 nothing given", 1, 30, 8.625f, 0, 2, 0, 0, 0, 0, 0, 0,
         8.625f, 7, 9, 1.625f, 0.25f, {8.625f, 0.25f, 7, 9}},
        {"2 clearance 0.02 is none", 1, 30, 8.625f, 0, 2, 0.02f, 0, 0, 0, 0, 0,
         8.625f, 7, 9, 1.75f, 0.25f, {8.625f, 0.25f, 7, 9}},
        {"2 clearance 0.5", 1, 30, 8.625f, 0, 2, 0.5f, 0, 0, 0, 0, 0,
         8.625f, 7, 9, 1.25f, 0.25f, {8.625f, 0.25f, 7, 9}},
        // 8 - 0.125 is smaller than the nozzle
        {"2 nozzle wider than the shell", 1, 8, 8.625f, 0, 2, 0, 0, 0, 0, 0, 0,
         7.875f, 7, 9, 1.625f, 0.25f, {7.875f, 0.25f, 7, 9}},
        {"2 dome inlet", 1, 30, 8.625f, 10, 2, 0, 0, 0, 0, 0, 0,
         10, 7, 9, 1.625f, 0.25f, {10, 0.25f, 7, 9}},
        // 50 - 6 - 3
        {"2 millimetres", 2, 762, 219.1f, 0, 2, 0, 0, 0, 0, 0, 0,
         219.1f, 7, 9, 41, 6, {219.1f, 6, 7, 9}},
        {"2 all given", 1, 30, 8.625f, 0, 2, 0, 12, 0, 0, 0.5f, 3,
         12, 7, 9, 3, 0.5f, {12, 0.5f, 7, 9}},
        // the nozzle itself, not the shell bound nor the dome; distance kept
        {"3", 1, 8, 8.625f, 10, 3, 0, 0, 0, 0, 0, 0,
         8.625f, 7, 9, 4, 0.25f, {8.625f, 0.25f, 7, 9}},
        {"4 width given", 1, 30, 8.625f, 0, 4, 0, 0, 0, 6, 0.5f, 3,
         5, 6, 8.625f, 3, 0.5f, {5, 0.5f, 6, 8.625f}},
        {"4 defaults", 1, 8, 8.625f, 0, 4, 0, 0, 0, 0, 0, 0,
         5, 7.875f, 7.875f, 1.625f, 0.25f, {5, 0.25f, 7.875f, 7.875f}},
        // width from the nozzle, not the dome; distance kept
        {"5 length given", 1, 30, 8.625f, 10, 5, 0, 0, 12, 0, 0, 0,
         5, 8.625f, 12, 4, 0.25f, {5, 0.25f, 8.625f, 12}},
        {"1", 1, 30, 8.625f, 0, 1, 0, 12, 12, 12, 0.5f, 3,
         5, 7, 9, 4, 1, {-1, -1, -1, -1}},
        {"6", 1, 30, 8.625f, 0, 6, 0, 12, 12, 12, 0.5f, 3,
         5, 7, 9, 4, 1, {-1, -1, -1, -1}},
        // not a whole kind: the plate as it stands goes to row 43
        {"2.5", 1, 30, 8.625f, 0, 2.5f, 0, 12, 12, 12, 0.5f, 3,
         5, 7, 9, 4, 1, {5, 1, 7, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("kind ") + c.what);
        fresh(c.units);
        TLayCm& lay = TLAYCM;
        lay.ImpPlateDia = 5;
        lay.ImpPlateWidth = 7;
        lay.ImpPlateLength = 9;
        lay.ImpPlateDist = 4;
        lay.ImpPlateTks = 1;
        for (const int w : {3, 4, 10, 11}) MASTARR(43, w) = -1;
        lay.entranceValues(1) = c.units == 1 ? 2.0f : 50.0f;
        float shell = c.shell, units = c.units;
        float options[10] = {c.nozzle, 0, c.dome, c.kind, c.clear, c.dia, c.length, c.width, c.thick, c.dist};
        B_TLOPTN(shell, options, units);
        EXPECT_EQ(lay.ImpProtType, c.kind);
        EXPECT_NEAR(lay.ImpPlateDia, c.wantDia, 1e-5);
        EXPECT_NEAR(lay.ImpPlateWidth, c.wantWidth, 1e-5);
        EXPECT_NEAR(lay.ImpPlateLength, c.wantLength, 1e-5);
        EXPECT_NEAR(lay.ImpPlateDist, c.wantDist, 1e-5);
        EXPECT_NEAR(lay.ImpPlateTks, c.wantTks, 1e-5);
        EXPECT_NEAR(MASTARR(comp::ImpingementPlate, col::OutsideDiameter), c.row43[0], 1e-5);
        EXPECT_NEAR(MASTARR(comp::ImpingementPlate, col::Thickness), c.row43[1], 1e-5);
        EXPECT_NEAR(MASTARR(comp::ImpingementPlate, col::DimE), c.row43[2], 1e-5);
        EXPECT_NEAR(MASTARR(comp::ImpingementPlate, col::DimF), c.row43[3], 1e-5);
    }
}

}  // namespace
}  // namespace pyrle
