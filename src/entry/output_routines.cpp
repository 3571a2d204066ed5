#include "entry/output_routines.h"

#include "input/input.h"
#include "output/exports.h"
#include "output/page_emitter.h"
#include "reports/nozzles_supports/nozzles_supports.h"
#include "reports/summaries/summaries.h"
#include "reports/tubesheets_other/tubesheets_other.h"

namespace pyrle {

namespace {

constexpr OutputRoutines RealRoutines{
    .B_NZCNAM = &pyrle::B_NZCNAM,
    .B_EXPMAT = &pyrle::B_EXPMAT,
    .B_EXPDES = &pyrle::B_EXPDES,
    .B_EXPCCY = &pyrle::B_EXPCCY,
    .B_EXPKBT = &pyrle::B_EXPKBT,
    .B_EXPNOZ = &pyrle::B_EXPNOZ,
    .B_EXPNFL = &pyrle::B_EXPNFL,
    .B_EXPDOM = &pyrle::B_EXPDOM,
    .B_EXPBRF = &pyrle::B_EXPBRF,
    .B_EXPTSH = &pyrle::B_EXPTSH,
    .B_EXPEXJ = &pyrle::B_EXPEXJ,
    .B_EXPSUP = &pyrle::B_EXPSUP,
    .B_EXPSP2 = &pyrle::B_EXPSP2,
    .B_EXPLUG = &pyrle::B_EXPLUG,
    .B_EXPFIT = &pyrle::B_EXPFIT,
    .B_EXPLEN = &pyrle::B_EXPLEN,
    .OutputSectionStart = &pyrle::OutputSectionStart,
    .OutputSectionEnd = &pyrle::OutputSectionEnd,
    .OutputPageBreak = &pyrle::OutputPageBreak,
    .OutputComponentBreak = &pyrle::OutputComponentBreak,
    .B_DOPRSM = &pyrle::B_DOPRSM,
    .B_DOMAWP = &pyrle::B_DOMAWP,
    .B_DOMDMT = &pyrle::B_DOMDMT,
    .B_DOHYDT = &pyrle::B_DOHYDT,
    .B_NIALCK = &pyrle::B_NIALCK,
    .B_DOCOMP = &pyrle::B_DOCOMP,
    .B_DOFLGS = &pyrle::B_DOFLGS,
    .B_DOTSHS = &pyrle::B_DOTSHS,
    .B_DONOZZ = &pyrle::B_DONOZZ,
    .B_DOSUPP = &pyrle::B_DOSUPP,
    .B_DOENGL = &pyrle::B_DOENGL,
    .B_DOSADL = &pyrle::B_DOSADL,
    .B_DOWNDS = &pyrle::B_DOWNDS,
    .B_DOLUGS = &pyrle::B_DOLUGS,
    .B_CHANGE = &pyrle::B_CHANGE,
};

}  // namespace

constinit OutputRoutines outputRoutines = RealRoutines;

OutputRoutines defaultOutputRoutines() { return RealRoutines; }

}  // namespace pyrle
