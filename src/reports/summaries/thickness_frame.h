// The page writers B_CMPTHO dispatches to, reached through one table so that a
// test can put doubles in their place. The table starts with the real writers.
#pragma once

#include "reports/summaries/thickness_pages.h"

namespace pyrle {

struct ThicknessPageWriters {
    void (*cylinder)(const ThicknessFrame&);     // kind 0
    void (*boltedCover)(const ThicknessFrame&);  // kind 1
    void (*formedHead)(const ThicknessFrame&);   // kinds 2 and 3
    void (*flatEnd)(const ThicknessFrame&);      // kind 4
    void (*dishedCover)(const ThicknessFrame&);  // kind 5
    void (*cone)(const ThicknessFrame&);         // kinds 6 and 8
    void (*hemisphere)(const ThicknessFrame&);   // kind 7
    void (*appendix14f)(const ThicknessFrame&);  // closing check of kinds 2 and 3
};
extern ThicknessPageWriters thicknessPageWriters;
ThicknessPageWriters defaultThicknessPageWriters();

}  // namespace pyrle
