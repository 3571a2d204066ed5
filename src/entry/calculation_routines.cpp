#include "entry/calculation_routines.h"

#include "calc/bundle/bundle.h"
#include "calc/flanges/flanges.h"
#include "calc/nozzles/nozzles.h"
#include "calc/shells/shells.h"
#include "calc/supports/supports.h"
#include "calc/tubesheets/tubesheets.h"
#include "input/input.h"
#include "services/user_materials.h"

namespace pyrle {

namespace {

constexpr CalcRoutines RealRoutines{
    .B_CHANGE = &pyrle::B_CHANGE,
    .B_ASSIGN = &pyrle::B_ASSIGN,
    .B_UNITCV = &pyrle::B_UNITCV,
    .B_PLSET = &pyrle::B_PLSET,
    .B_SETMEA = &pyrle::B_SETMEA,
    .B_JOEFF = &pyrle::B_JOEFF,
    .B_WARN = &pyrle::B_WARN,
    .B_PROPDM = &pyrle::B_PROPDM,
    .B_GENSET = &pyrle::B_GENSET,
    .B_DESCHK = &pyrle::B_DESCHK,
    .B_NZSET = &pyrle::B_NZSET,
    .B_FLSET = &pyrle::B_FLSET,
    .B_ANSI = &pyrle::B_ANSI,
    .B_CODDEF = &pyrle::B_CODDEF,
    .B_SHELL = &pyrle::B_SHELL,
    .B_CONKET = &pyrle::B_CONKET,
    .B_TUBSET = &pyrle::B_TUBSET,
    .B_FRHEAD = &pyrle::B_FRHEAD,
    .B_REHEAD = &pyrle::B_REHEAD,
    .B_BUNDLE = &pyrle::B_BUNDLE,
    .B_FLGS = &pyrle::B_FLGS,
    .B_TSHDRV = &pyrle::B_TSHDRV,
    .B_OVRDIM = &pyrle::B_OVRDIM,
    .B_SUPDIM = &pyrle::B_SUPDIM,
    .B_NOZZLS = &pyrle::B_NOZZLS,
    .B_FITLOC = &pyrle::B_FITLOC,
    .B_NZLDET = &pyrle::B_NZLDET,
    .B_WRCGEN = &pyrle::B_WRCGEN,
    .B_NZLLD3 = &pyrle::B_NZLLD3,
    .B_NOZELV = &pyrle::B_NOZELV,
    .B_BAFHOL = &pyrle::B_BAFHOL,
    .B_MSCDIM = &pyrle::B_MSCDIM,
    .B_MASS2 = &pyrle::B_MASS2,
    .B_WINDQU = &pyrle::B_WINDQU,
    .B_VERSUP = &pyrle::B_VERSUP,
    .B_DESLDS = &pyrle::B_DESLDS,
    .B_SADDLE = &pyrle::B_SADDLE,
    .B_SADSIZ = &pyrle::B_SADSIZ,
    .B_SUPCD2 = &pyrle::B_SUPCD2,
    .B_PWHT = &pyrle::B_PWHT,
    .B_MNDTMP = &pyrle::B_MNDTMP,
    .B_CMPSCN = &pyrle::B_CMPSCN,
    .B_LIFTGE = &pyrle::B_LIFTGE,
    .B_DCLOSE = &pyrle::B_DCLOSE,
    .B_POSTCK = &pyrle::B_POSTCK,
    .B_CMPCPY = &pyrle::B_CMPCPY,
    .B_SAVE73 = &pyrle::B_SAVE73,
    .B_EXPRCV = &pyrle::B_EXPRCV,
    .B_ENDCKA = &pyrle::B_ENDCKA,
    .B_ENDCKE = &pyrle::B_ENDCKE,
};

}  // namespace

constinit CalcRoutines calcRoutines = RealRoutines;

CalcRoutines defaultCalcRoutines() { return RealRoutines; }

}  // namespace pyrle
