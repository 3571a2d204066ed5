// The "DetMainComp" section: the main components in a fixed order, each
// restored from the result store and handed to the page writers that suit it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/input.h"
#include "data/master.h"
#include "data/result_store_records.h"
#include "data/voctxt.h"
#include "data/whole.h"
#include "data/words.h"
#include "reports/summaries/summaries.h"

namespace pyrle {

namespace {

constexpr int ComponentOrder[] = {1, 2, 3, 4, 5, 6, 7, 117, 126, 127, 115, 116, 38, 44, 45, 27, 200, 114};
constexpr int ListLimit = sizeof ComponentOrder / sizeof ComponentOrder[0];

constexpr float ConeShape = 6.0f;

bool present(int c) {
    const float m = MASTARR(c, ZMAT);
    return m != 0.0f && !std::isnan(m);
}

bool listed(int c) {
    if (!present(c)) return false;
    if (c == comp::ExpansionJoint) {
        const float type = MASTARR(c, ZTYP);
        // Bellows have pages of their own; a joint without a thickness has none.
        if (type == 93.0f || type == 96.0f) return false;
        if (!(MASTARR(c, ZTKS) > 0.0f)) return false;
    }
    return true;
}

int coneSlot(int c) {
    if (c == comp::FrontHeadCover) return 185;
    if (c == comp::RearHeadCover) return 187;
    return 183;
}

float word(int w) { return COMPRSLT.A(w, 1); }

// A conical cover's junction slot holds a worked small-end junction only where
// the EN rules keep it: a nozzle on the cone's axis closes the small end, and
// the junction's mean diameter and factor beta H were formed. Otherwise the
// slot holds the cover's own or the ring records, which are no junction.
bool coverJunctionFormed(int c, std::int64_t designCode) {
    if (c != comp::FrontHeadCover && c != comp::RearHeadCover) return true;
    if (designCode != 4) return false;
    const float location = c == comp::FrontHeadCover ? 1.0f : 9.0f;
    bool axisNozzle = false;
    for (int n = comp::FirstNozzle; n <= comp::FirstNozzle + 9; ++n)
        if (MASTARR(n, ZNO) == location && MASTARR(n, ZDIMB) == 360.0f) axisNozzle = true;
    const float mean = COMPRSLT.A(20, 2);
    const float betaH = COMPRSLT.A(24, 2);
    return axisNozzle && mean > 0.0f && betaH > 0.0f && std::isfinite(mean) && std::isfinite(betaH);
}

// The component's name cut to 24 characters; a shorter one, or a vocabulary
// that was not loaded, gives blanks.
std::string ComponentTitle(int c) {
    std::string title(VOCTXT.BVOS.text(ComponentNameGroup, c));
    title.resize(24, ' ');
    std::replace(title.begin(), title.end(), '\0', ' ');
    return title;
}

}  // namespace

void B_DOCOMP(std::string_view mode) {
    const ReportPageRoutines& r = reportPageRoutines;
    const std::int64_t designCode = wholePart(DesignCodeSpec());
    std::int64_t pageNumber = 0;
    std::int64_t pageAux = 0;

    int list[ListLimit];
    int count = 0;
    for (int c : ComponentOrder)
        if (listed(c)) list[count++] = c;
    if (count == 0) return;
    pageNumber = 1;

    for (int i = 0; i < count; ++i) {
        const int c = list[i];
        if (c == comp::ExpansionJoint && designCode == 4 && INPARR(in::ExpansionJointKind) == 6.0f) continue;
        if (c == comp::FrontHeadCover && MASTARR(comp::FrontHeadCylinder, ZTYP) == 34.0f) continue;

        if (c == 27) {
            r.B_OUT027(mode);
            continue;
        }
        if (c == 44) {
            r.B_PAGHDR(1, -2);
            r.B_LBAFOT(mode, c);
            continue;
        }
        if (c == 45 || c == comp::LongitudinalBaffle) {
            r.B_LBAFOT(mode, c);
            continue;
        }
        if (c == 115 || c == 116) r.B_JKCLOA(mode, c);
        if (c == 200) {
            r.OutputComponentBreak();
            r.B_OUT200(mode);
            continue;
        }

        const std::string title = ComponentTitle(c);
        // A cover calculated as a cylinder: the cylinder's pages first.
        if (c >= comp::FrontHeadCover && c <= comp::ShellCover && MASTARR(48 + c - comp::FrontHeadCover, 19) == 1.0f &&
            RestoreForReport(c + 220, c)) {
            pageNumber = 1;
            r.B_CMPTHO(mode, c, pageNumber, pageAux, title);
            ++pageNumber;
        }

        if (!RestoreForReport(c, c)) continue;
        pageNumber = 1;
        r.B_CMPTHO(mode, c, pageNumber, pageAux, title);
        ++pageNumber;
        if (word(58) != 0.0f) {
            r.B_EXTPOE(mode, c, pageNumber, pageAux);
            ++pageNumber;
        }

        if (INPARR(in::DesignLoadsOption) == 2.0f &&
            ((c == comp::ShellCylinder && MASTARR(comp::KettleShell, ZMAT) == 0.0f) || c == comp::KettleShell))
            r.B_DONPBK(mode, title);

        // Finned tubes: the second tube record follows on the same title.
        if (c == comp::Tubes && MASTARR(comp::Tubes, ZTYP) >= 2.0f &&
            MASTARR(comp::BaffleRecord, col::FinRootDiameter) > 0.0f &&
            MASTARR(comp::BaffleRecord, col::FinRootThickness) > 0.0f && RestoreForReport(211, c)) {
            r.OutputComponentBreak();
            r.B_CMPTHO(mode, c, pageNumber, pageAux, title);
            ++pageNumber;
            if (word(58) != 0.0f) {
                r.B_EXTPOE(mode, c, pageNumber, pageAux);
                ++pageNumber;
            }
        }

        // The EN cone pages follow the thickness pages without a break.
        const bool cone = word(15) == ConeShape;
        if (!(designCode == 4 && cone)) r.OutputComponentBreak();
        if (cone && RestoreForReport(coneSlot(c), c)) {
            const std::string coneTitle = ComponentTitle(c);
            if (INPARR(in::DivisionFlag) == 2.0f)
                r.B_CONJCK(mode, coneTitle, 2);
            else if (coverJunctionFormed(c, designCode)) r.B_CONJOE(coneSlot(c), mode, coneTitle);
            pageNumber = 1;
            r.OutputComponentBreak();
        }

        if (c == comp::Tubes && MASTARR(comp::Tubes, col::TubeJointType) >= 4.0f && RestoreForReport(comp::Tubes, c)) {
            r.B_TTWLDO("DO ");
            r.OutputComponentBreak();
        }
    }
}

}  // namespace pyrle
