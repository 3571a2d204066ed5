// The EN cone-to-cylinder junction page: the junction design's results of
// record 2, with the factor tau in the column of its ratio case.
#include <cstdint>
#include <string_view>

#include "data/result_store_records.h"
#include "output/page_heading.h"
#include "reports/summaries/summaries.h"
#include "reports/summaries/thickness_support.h"

namespace pyrle {

namespace {

float r2(int w) { return COMPRSLT.A(w, 2); }

// tau of a ratio below 1 takes the first column, any other the second.
void tauColumns(thickness::PageRecord& r, float ratio, float tau) {
    if (ratio < 1.0f) r.value("E00L4400", tau).text("W00L01", "-");
    else r.text("W00L01", "-").value("E00L4400", tau);
}

}  // namespace

void B_CONJOE(std::int64_t, std::string_view mode, std::string_view) {
    B_PAGHDR(1, -2);
    {
        thickness::PageRecord r(mode, "B_EN0012");
        for (int w : {11, 30, 12, 13, 7, 6, 21, 22, 20}) r.value("E00A8200", r2(w), "D00L01");
        r.value("E00L4400", r2(8));
        tauColumns(r, r2(8), r2(23));
        r.value("E00L4400", r2(24));
        r.value("E00A0300", r2(2), "D00L48").value("E00A0300", r2(25), "D00L48");
        r.value("E00A8200", r2(18), "D00L01").value("E00A8200", r2(19), "D00L01");
        r.value("E00L4400", r2(26));
        r.emit();
    }
    thickness::PageRecord r(mode, "B_EN0013");
    tauColumns(r, r2(26), r2(27));
    r.value("E00L4400", r2(28)).value("E00A0300", r2(29), "D00L48");
    r.emit();
}

}  // namespace pyrle
