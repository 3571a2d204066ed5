#include "reports/summaries/thickness_pages.h"

// The page writers come with the pages of each geometry kind.
namespace pyrle {

std::string ThicknessFormulaText(const ThicknessFrame&, int) { return {}; }
void CylinderThicknessPage(const ThicknessFrame&) {}
void HemisphereThicknessPage(const ThicknessFrame&) {}
void FormedHeadThicknessPage(const ThicknessFrame&) {}
void Appendix14fRecords(const ThicknessFrame&) {}
void ConeThicknessPage(const ThicknessFrame&) {}
void FlatEndThicknessPage(const ThicknessFrame&) {}
void BoltedCoverThicknessPage(const ThicknessFrame&) {}
void DishedCoverThicknessPage(const ThicknessFrame&) {}
void B_FLENDE(std::string_view, std::int64_t, std::int64_t, std::int64_t& pageAux, std::string_view, std::string_view,
              std::string_view) {
    pageAux = 0;
}
void ResetThicknessPages() {}

}  // namespace pyrle
