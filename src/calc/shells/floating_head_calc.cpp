// The floating-head calculation: bolting and gasket, cover fit and flange
// thickness, backing ring and results, each a stage over one working state.
#include <cmath>
#include <string>

#include "calc/shells/floating_head.h"
#include "calc/shells/floating_head_fit.h"
#include "calc/shells/floating_head_results.h"
#include "calc/shells/floating_head_work.h"
#include "data/run.h"
#include "platform/host.h"

namespace pyrle {

namespace {

// Bolt-design restarts for a widened circle and material re-runs each end; a
// calculation that would go on past these is said and closed with what it has.
constexpr int RestartBound = 50;
constexpr int RerunBound = 20;

// The cover-fit stage's values that the ring-and-results stage reports.
void handOver(const FloatingHeadFit& f, FloatingHeadRing& r) {
    r.flangeLoadWords = f.flangeLoadWords;
    r.F = f.F;
    r.F1 = f.F1;
    // J|Mo'|/Mo and J|M1'|/Mo; a moment of 0 leaves no ratio to report.
    r.JMo = f.Mo != 0.0f ? f.J * std::fabs(f.MoPrime) / f.Mo : 0.0f;
    r.JM1 = f.Mo != 0.0f ? f.J * std::fabs(f.M1Prime) / f.Mo : 0.0f;
    r.M1Prime = f.M1Prime;
    r.Js = f.Js;
    r.JsPrime = f.JsPrime;
    r.Hr = f.Hr;
    r.Hr1 = f.Hr1;
    r.h = f.h;
    r.beta1Degrees = f.beta1;
    r.thrustCot = f.cotBeta;
    r.coverNet = f.tcor > 0.0f ? f.tcor : f.tc;
    r.HD1 = f.HD1;
    r.HT1 = f.HT1;
    r.H1 = f.H1;
    r.coverRadiography = f.coverRadiography;
    r.coverWordsFirst = f.keptFrom;
    r.coverWords = f.keptCover;
}

}  // namespace

void B_SIFHF(FhData& data, float& flangeOd, WorkRecord& cover1, WorkRecord& cover2) {
    FloatingHeadWork work;
    FloatingHeadFit fit;
    FloatingHeadRing ring;
    work.cover1 = &cover1;
    work.cover2 = &cover2;
    work.fit = &fit;
    work.ring = &ring;
    const float entryComponent = CURCMP();
    int restarts = 0, reruns = 0;
    FloatingHeadNext next = FloatingHeadStage1(work, data);
    while (next != FloatingHeadNext::FinalSteps && next != FloatingHeadNext::Done) {
        switch (next) {
            case FloatingHeadNext::CoverStage: next = FloatingHeadStage2(work, data); break;
            case FloatingHeadNext::RingStage:
                handOver(fit, ring);
                next = FloatingHeadStage3(work, data);
                break;
            case FloatingHeadNext::RestartBolts:
                if (++restarts > RestartBound) {
                    hostProgress(1, " B_SIFHF - stopped after " + std::to_string(RestartBound) + " bolt-circle restarts");
                    next = FloatingHeadNext::FinalSteps;
                } else {
                    next = FloatingHeadRestartBolts(work, data);
                }
                break;
            case FloatingHeadNext::MaterialRerun:
                if (++reruns > RerunBound) {
                    hostProgress(1, " B_SIFHF - stopped after " + std::to_string(RerunBound) + " material re-runs");
                    next = FloatingHeadNext::FinalSteps;
                } else {
                    next = FloatingHeadStage1(work, data);
                }
                break;
            default: next = FloatingHeadNext::FinalSteps; break;
        }
    }
    if (next == FloatingHeadNext::FinalSteps) FloatingHeadFinalSteps(work, data, flangeOd);
    CURCMP() = entryComponent;
}

void ResetFloatingHeadBoltingRun() { floatingHeadKept = {}; }

}  // namespace pyrle
