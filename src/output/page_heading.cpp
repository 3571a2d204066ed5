#include "output/page_heading.h"

#include <cstring>

#include "data/outrec.h"
#include "data/run.h"
#include "data/trckeys.h"
#include "data/words.h"
#include "output/line_composer.h"
#include "output/page_emitter.h"
#include "services/system_services.h"

namespace pyrle {

namespace {

bool g_firstCallDone = false;
Text<8> g_headingText;

char revisionLetter() {
    const float r = RUNSET(run::RevisionCounter);
    // Whole part 1 to 26; anything else, NaN included, prints as the first letter.
    const int n = (r >= 1.0f && r < 27.0f) ? static_cast<int>(r) : 1;
    return static_cast<char>('A' + n - 1);
}

}  // namespace

void B_PAGHDR(std::int64_t page, std::int64_t sequence) {
    if (RUNCTL.reportOff == 1) return;
    OutputPageBreak();

    if (!g_firstCallDone) {
        g_firstCallDone = true;
        g_headingText.blank();
        std::int64_t status = 0;
        std::int64_t number = 0;
        char unused[8];
        B_SYSSRV(13, status, std::span<char>(RUNFLG.runName.c, 8), std::span<char>(g_headingText.c, 8),
                 std::span<char>(unused, 8), number);
    }

    const char letter[1] = {revisionLetter()};

    OUTL03(99, "5", OUTREC.field, "W00L08", g_headingText.view());
    if (page > 0) {
        if (CURCOD() == 3.0f || sequence == -2) {
            RUNSET(run::PageCounter) += 1.0f;
            OUTL02(99, "6", OUTREC.field, OutItem("E00L0000", RUNSET(run::PageCounter)));
        } else {
            OUTL03(99, "6", OUTREC.field, OutItem("I00L", page), OutItem("I00L", sequence));
        }
    }
    OUTL09(99, "6", OUTREC.field, "W00L08", RUNFLG.runName.view(), "W00L08", RUNFLG.runDate.view(),
           "W00L08", RUNFLG.runTime.view(), "W00L01", std::string_view(letter, 1));
    if (page != 0) {
        for (const Text<80>& line : TRCKEYS.line) {
            if (line.startsWith("!!!!"))
                OUTL02(99, "6", OUTREC.field, "B01");
            else
                OUTL03(99, "6", OUTREC.field, "W00L79", line.view().substr(0, 79));
        }
    }
}

}  // namespace pyrle
