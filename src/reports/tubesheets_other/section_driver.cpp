// The tubesheet section of the report: which page writers run, in which order,
// with which breaks between them.
#include <cmath>
#include <cstring>

#include "data/input.h"
#include "data/master.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/words.h"
#include "output/page_emitter.h"
#include "reports/shared/fixed_tema_checks.h"
#include "reports/summaries/summaries.h"
#include "reports/tubesheets_asme/tubesheets_asme.h"
#include "reports/shared/ts_record.h"
#include "reports/tubesheets_other/tubesheets_other.h"
#include "services/result_store.h"

namespace pyrle {

namespace {

std::int64_t restoreFromStore(std::int64_t component) {
    std::int64_t status = 1;
    DSKIO(1, 0, 0, component, status);
    return status;
}

TubesheetSectionServices g_services = defaultTubesheetSectionServices();

bool isBellows(float jointType) {
    return jointType == 93.0f || jointType == 193.0f || jointType == 96.0f || jointType == 97.0f;
}

// Two stored words differ when their magnitudes differ by more than 1.0E-5;
// a word that is not a number differs from anything.
bool wordsDiffer(float a, float b) {
    const float d = std::fabs(std::fabs(a) - std::fabs(b));
    return std::isnan(d) || d > 1.0E-5f;
}

// Input cells compare exactly; one that is not a number differs.
bool cellsDiffer(float a, float b) { return !(a == b); }

// Does the rear tubesheet need pages of its own? Component 15 must be in set
// A on entry (its copy is the first argument); component 16 is read here.
std::int64_t rearDiffers(const float (&front)[500]) {
    std::int64_t flag = 0;
    for (std::int64_t i = 1; i <= 500 && flag == 0; ++i) {
        if (i >= 430 && i <= 440) continue;  // words 5/30 to 5/40 may differ between the ends
        const float rear = COMPRSLT.A((i - 1) % 100 + 1, (i - 1) / 100 + 1);
        if (wordsDiffer(rear, front[i - 1])) flag = 1;
    }
    for (int col : {ZMAT, ZTYP, ZOD})
        if (cellsDiffer(MASTARR(comp::FrontTubesheet, col), MASTARR(comp::RearTubesheet, col))) flag = 1;
    if (cellsDiffer(MASTARR(comp::FrontTubesheetWork, ZDIMF), MASTARR(comp::RearTubesheetWork, ZDIMF))) flag = 1;
    if (cellsDiffer(MASTARR(comp::FrontTubesheet, ZTKS), MASTARR(comp::RearTubesheet, ZTKS))) flag = 1;
    if (INPARR(in::TubeSideLands) == 1.0f && INPARR(in::RearFlangeOption) == 1.0f &&
        cellsDiffer(MASTARR(comp::FrontHeadCylinder, ZMAT), MASTARR(comp::RearHeadCylinder, ZMAT)))
        flag = 1;
    if (MASTARR(comp::RunWideOptions, 18) > 0.0f && MASTARR(comp::RunWideOptions, 19) != 0.0f) flag = 1;
    return flag;
}

// Do the TEMA results stored for the front and the rear plate differ (sign
// and all)? Two plates of which either was never stored do not.
bool temaEndsDiffer(const TubesheetSectionServices& s) {
    static float front[500];
    if (s.restore(comp::FrontTubesheet) != 0) return false;
    for (std::int64_t i = 0; i < 500; ++i) front[i] = COMPRSLT.A(i % 100 + 1, i / 100 + 1);
    if (s.restore(comp::RearTubesheet) != 0) return false;
    for (std::int64_t i = 0; i < 500; ++i)
        if (cellsDiffer(COMPRSLT.A(i % 100 + 1, i / 100 + 1), front[i])) return true;
    return false;
}

void removableBundle(std::string_view mode, const TubesheetSectionServices& s) {
    const float code = DesignCodeSpec();
    const float cur = CURCOD();
    const float type = EXCHTP();
    const bool national = cur == 2.0f || cur == 3.0f;
    const bool asme = INPARR(in::DivisionFlag) == 2.0f;
    const bool uTubeHead = INPARR(in::RearHeadType) == 7.0f;
    std::int64_t flag = 1;

    bool bundlePages = true;  // R1: under codes 2 and 3 only when 122 was stored
    if (national && s.restore(122) != 0) bundlePages = false;
    if (bundlePages && TSMETH() != 2.0f) {
        // R3: U-tube pages.
        if (type == 2.0f || uTubeHead || ((code == 2.0f || code == 3.0f) && type == 3.0f)) {
            if (code == 1.0f || code == 4.0f) {
                // The ASME writer takes the second result set from the index;
                // the EN calculation keeps one set, so its pages come once,
                // headed by the tubesheet and held to its thickness.
                if (!asme) {
                    s.utshoe(mode, 11);
                    s.componentBreak();
                } else if (INPARR(in::UtubePagesTwice) != 2.0f) {
                    s.utshoa(mode, 11);
                    s.componentBreak();
                } else {
                    s.utshoa(mode, 1);
                    s.componentBreak();
                    s.utshoa(mode, 2);
                    s.componentBreak();
                }
            } else {
                s.setnm3(mode, 11);
                s.componentBreak();
            }
        }
        // R4: floating-head pages.
        if ((type == 3.0f || type == 4.0f) && !uTubeHead) {
            const auto& writer = asme ? s.fltsoa : s.fltsoe;
            if (code == 2.0f || code == 3.0f) {
                s.setnm3(mode, 11);
            } else {
                flag = 1;
                writer(mode, 11, flag);
            }
            s.componentBreak();
            s.pageBreak();
            if (code == 1.0f) {
                flag = 1;
                writer(mode, 12, flag);
                s.componentBreak();
            }
        }
    }
    // R5: rear placeholder under code 2.
    if (cur == 2.0f && MASTARR(comp::RearTubesheet, ZMAT) > 0.0f && s.restore(124) == 0) {
        s.setnm3(mode, 12);
        s.componentBreak();
    }
}

// R6 to R8: the TEMA data pages. A missing result skips its own page only.
void temaDataPages(std::string_view mode, const TubesheetSectionServices& s) {
    if (TSMETH() != 1.0f && s.restore(11) == 0) {
        s.tsmato(mode, 11);
        s.componentBreak();
    }
    if (INPARR(in::RearHeadType) == 7.0f && (TSPAIR() == 3.0f || TSPAIR() == 4.0f) && s.restore(13) == 0) {
        s.tsmato(mode, 13);
        s.componentBreak();
    }
    if (TSMETH() != 1.0f && s.restore(12) == 0) {
        s.tsmato(mode, 12);
        s.componentBreak();
    }
    if (MASTARR(comp::ExpansionJoint, ZMAT) > 0.0f) s.bellow(mode);
}

void fixedTubesheets(std::string_view mode, const TubesheetSectionServices& s) {
    // F1, F2, F3: the rear-differs flag. The restores' statuses tell the code
    // pages below whether the results they print exist.
    static float front[500];
    const bool frontStored = s.restore(15) == 0;
    for (std::int64_t i = 0; i < 500; ++i) front[i] = COMPRSLT.A(i % 100 + 1, i / 100 + 1);
    const bool rearStored = s.restore(16) == 0;
    const std::int64_t differs = rearDiffers(front);

    if (!reportMode(mode)) return;  // F4

    const float cur = CURCOD();
    const float code = DesignCodeSpec();
    const bool national = cur == 2.0f || cur == 3.0f;
    const bool jointExists = MASTARR(comp::ExpansionJoint, ZMAT) > 0.0f;

    // F5: the TEMA summaries.
    if (fxcheck::summaryMade()) {
        const bool pairs = TSPAIR() == 3.0f || TSPAIR() == 4.0f;
        // The rear plate's TEMA values are its own wherever its stored
        // results are not the front's: under CODAP and AD no code results tell
        // the ends apart, yet the rear's loads are its own.
        const std::int64_t summaryDiffers = differs == 1 || temaEndsDiffer(s) ? 1 : 0;
        for (std::int64_t component : {11, 12, 13, 14}) {
            if ((component == 12 || component == 14) && summaryDiffers != 1) continue;
            if (component >= 13 && !pairs) continue;
            if (s.restore(component) != 0) continue;
            s.fxsumo(mode, component, summaryDiffers);
            s.componentBreak();
        }
    }

    // F6: the code pages, each only when the results it prints were stored.
    if (TSMETH() != 2.0f) {
        const auto codePages = [&](std::int64_t component) {
            if (code == 2.0f || code == 3.0f) {
                s.rptsdn(mode, component, differs);
                return;
            }
            const bool asme = INPARR(in::DivisionFlag) == 2.0f;
            const auto& writer = asme ? s.tsfxoa : s.tsfxoe;
            writer(mode, component, differs);
            // The EN calculation keeps one result set: its pages come once.
            if (asme && INPARR(in::UtubePagesTwice) == 2.0f) {
                s.componentBreak();
                writer(mode, component, differs);
            }
        };
        const bool frontResults = national ? s.restore(122) == 0 : frontStored;
        if (frontResults) {
            codePages(11);
            if (differs == 1 || jointExists) s.componentBreak();
        }
        if (differs == 1) {
            const bool rearResults = national ? s.restore(124) == 0 : rearStored;
            if (rearResults) {
                codePages(12);
                if (jointExists) s.componentBreak();
            }
        }
    }

    // F7: the joint pages.
    const float jointType = MASTARR(comp::ExpansionJoint, ZTYP);
    if (isBellows(jointType)) {
        if (cur != 3.0f) {
            s.bellow(mode);
            s.componentBreak();
        } else if (jointExists && s.restore(122) == 0) {
            s.beldno(mode);
            s.componentBreak();
        }
    } else if (jointExists) {
        // A joint asked in the TEMA form (item 586 = 2) is designed as every
        // thick-walled joint is: its pages are those of the joint designed.
        std::int64_t status = 1;
        s.exjlco(mode, status);
        if (status == 0) s.componentBreak();
    }
}

}  // namespace

TubesheetSectionServices defaultTubesheetSectionServices() {
    TubesheetSectionServices s;
    s.restore = restoreFromStore;
    s.componentBreak = [] { OutputComponentBreak(); };
    s.pageBreak = [] { OutputPageBreak(); };
    s.tsmato = B_TSMATO;
    s.setnm3 = B_SETNM3;
    s.utshoe = B_UTSHOE;
    s.utshoa = B_UTSHOA;
    s.tsxpro = B_TSXPRO;
    s.bellow = B_BELLOE;
    s.beldno = B_BELDNO;
    s.fltsoe = B_FLTSOE;
    s.fltsoa = B_FLTSOA;
    s.fxsumo = B_FXSUMO;
    s.tsfxoe = B_TSFXOE;
    s.tsfxoa = B_TSFXOA;
    s.rptsdn = B_RPTSDN;
    s.exjlco = B_EXJLCO;
    s.mawpLines = TubesheetMawpLines;
    return s;
}

void SetTubesheetSectionServices(const TubesheetSectionServices* services) {
    g_services = services ? *services : defaultTubesheetSectionServices();
}

void B_SETNM3(std::string_view, std::int64_t) {}

void B_DOTSHS(std::string_view mode) {
    // The tag names this section while it runs; the caller's tag comes back.
    Text<4> callerTag = RUNFLG.RTNTAG;
    RUNFLG.RTNTAG.set("TSDE");
    const TubesheetSectionServices& s = g_services;

    const float type = EXCHTP();
    const float cur = CURCOD();
    if (type == 1.0f) {
        fixedTubesheets(mode, s);
    } else if (type == 2.0f || type == 3.0f || (type == 4.0f && MASTARR(comp::RearHeadCylinder, ZTYP) > 50.0f) ||
               cur == 2.0f || cur == 3.0f) {
        removableBundle(mode, s);
        temaDataPages(mode, s);
    } else {
        temaDataPages(mode, s);
    }
    if (reportMode(mode) && s.mawpLines && s.mawpLines(mode)) s.componentBreak();

    // E1: the temperature and property page of a double tubesheet.
    if ((type == 1.0f || INPARR(in::RearHeadType) == 7.0f) && INPARR(in::DoubleTubesheetType) >= 2.0f) s.tsxpro(mode);

    // E2: the thicknesses the code calculation settled go back to the Master
    // Array for the host (saved after the report).
    if (MASTARR(comp::FrontTubesheetWork, col::BaseThickness) > 0.0f)
        MASTARR(comp::FrontTubesheet, ZTKS) = MASTARR(comp::FrontTubesheetWork, col::BaseThickness);
    if (MASTARR(comp::RearTubesheetWork, col::BaseThickness) > 0.0f)
        MASTARR(comp::RearTubesheet, ZTKS) = MASTARR(comp::RearTubesheetWork, col::BaseThickness);

    RUNFLG.RTNTAG = callerTag;
}

}  // namespace pyrle
