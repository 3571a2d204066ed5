// Working records of the shell, head and cone calculations that their report
// pages and the neighbouring calculations read.
#pragma once

#include <cstdint>
#include <cstring>

#include "data/array.h"

namespace pyrle {

// The calculation-condition block: 500 words. The flange path uses words 1 to
// 280; the cone junction lays the stored records of a cylinder (words 1 to 120)
// and a cone (121 to 240) side by side and reads words 3, 4, 5, 13, 21, 124,
// 133 and 163 of them. The saddle path lays three 50-word records in words 1
// to 150: the shell (1-50), the rear end (51-100) and the front head cover
// (101-150).
using CmpCnd = Array1<float, 500>;
extern CmpCnd CMPCND;

// The ring check of the shell or kettle cylinder under external pressure.
// Words 3 to 97 hold 19 quantities for the lobe numbers n = 2 to 6 at word
// 5(q - 1) + n + 1; words 142-143 and 148-149 are 8-byte integers.
struct EprRes {
    Array1<float, 158> w;

    void setInteger(std::int64_t word, std::int64_t value) {
        static_assert(sizeof value == 2 * sizeof(float));
        w(word + 1);  // both words lie inside the record
        std::memcpy(&w(word), &value, sizeof value);
    }
    std::int64_t integer(std::int64_t word) const {
        std::int64_t value = 0;
        (void)w(word + 1);
        std::memcpy(&value, &w(word), sizeof value);
        return value;
    }
};
extern EprRes EPRRES;

// The cone and ring working area of the head sections and the kettle section.
struct HdWork {
    // The save area of the ring-row save and restore: a mark, the two ring rows
    // and columns 4, 6, 12, 5, 3 and 2 of each.
    float saveMark;
    Array1<float, 2> saveRows;
    Array2<float, 6, 2> saveValues;
    Array1<float, 100> ringBlock;   // record 1 of a stored ring record
    Array1<float, 200> coneBlock;   // records 2 and 3 of a stored ring record
    Array2<float, 40, 20> ringTable;  // ringTable(word, row)
    float smallEndThickness;        // the cone's small-end thickness for its report
    float itrSide;                  // B_ITRTHK's remembered side (0: none yet, read as 1)
};
extern HdWork HDWORK;

// The tube wall t1 that the U-bend rule thins, to = c + t1 (1 + do / 4R): the
// required wall under internal pressure, or under external pressure where that
// needs more, less the tube allowance (43, 16). The bundle section and the
// U-bend report record both take it from here.
float UBendRequiredWall();

}  // namespace pyrle
