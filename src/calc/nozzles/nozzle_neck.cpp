// The pressure-area reinforcement of one opening: the pressure-loaded areas of
// shell and neck against the stress-loaded areas of shell, neck, pad and welds,
// new and cold and corroded at the design temperature; a pad is designed (width
// first, then thickness) or the neck raised until the corroded condition
// balances; an opening in a flat cover raises the cover's required thickness.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "calc/nozzles/reinforcement.h"
#include "calc/shared/pressure_parts.h"
#include "calc/shared/bounds.h"
#include "data/input.h"
#include "data/master.h"
#include "data/neighbour_records.h"
#include "data/property_records.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/whole.h"
#include "data/words.h"
#include "services/result_store.h"
#include "services/results.h"
#include "platform/host.h"
#include "services/engineering.h"
#include "services/property.h"

namespace pyrle {

namespace {

// Kept between calls: the side of the last flat cover and the factor C of the
// last cover whose record was read (a cover of kind 5 reads none).
struct FlatCoverState {
    std::int64_t side = 0;
    float factor = 0.0f;
};
FlatCoverState flatCover;

// More rounds than any pad or neck needs: the pad widens and thickens and the
// neck grows by one increment a round up to the shell's own wall.
constexpr int RoundBound = 100000;

float allowableStress(float material, float temperature) {
    float t = temperature;
    PROP(propcode::Allowable, material, t, 0.0f, 0.0f);
    return PROPRES(1);
}

void impactEvaluation(float material, float temperature, float& tl) {
    Text<3> note;
    float twoSy = 0.0f;
    float weldFlag = 0.0f;
    B_MDMTCM(material, note, 3, tl, 0.0f, temperature, twoSy, weldFlag);
}

bool masterRow(std::int64_t row) { return row >= 1 && row <= comp::MasterRows; }
float cell(std::int64_t row, int column) { return masterRow(row) ? MASTARR(row, column) : 0.0f; }

// Stresses of one condition.
struct Stresses {
    double corrosion;
    double fs, fob, fb, fop, fp;
};

// What one condition gives; every value 0 when the balance cannot be formed.
struct Balance {
    double ec = 0, di = 0, ris = 0, limit = 1.0, reference = 0, d = 0, eb = 0;
    double lso = 0, ls = 0, afs = 0, aps = 0, lp = 0, ep = 0, afp = 0;
    double lbo = 0, lbi = 0, afb = 0, apb = 0, afw = 0;
    double r = 0, f = 0, pmax = 0;
    bool spherical = false;  // the ratio refers to De, limit 0.6
    bool cone = false;
    double angle = 0;
    bool ratioKnown = false;
    double ratio = 0;
    bool balanced = false;  // formed and F not above R
};

struct Opening {
    double es, De, hostId;  // host words 4, 5, 1
    double de, en, tolerance;
    double lbi, lp, ep, p;
    std::int64_t hostRow;   // the host of the opening row
};

// The mean radius ris of the wall at the opening [in | mm] and the opening-ratio
// limit, EN 13445-3 9.5: a cylinder's first, then the rules of
// dished ends and of cones (the radius normal to the cone's wall). c the
// corrosion allowance [in | mm].
void meanRadius(const Opening& o, Balance& b, double c) {
    b.ris = b.di / 2;
    b.limit = 1.0;
    const std::int64_t h = o.hostRow;
    if (h == comp::FrontHeadCover || h == comp::RearHeadCover) {
        const float type = MASTARR(h, ZTYP);
        if (type == 2.0f) b.ris = b.di > 0 ? 0.02 * b.di + 0.44 * b.di * b.di / (2 * 0.25 * b.di) : 0.0;
        else if (type == 3.0f) b.ris = MASTARR(h, 19) - c;
        else if (type == 7.0f) b.ris = b.di / 2;
        if (type == 2.0f || type == 3.0f || type == 5.0f || type == 7.0f) {
            b.limit = 0.6;
            b.spherical = true;
            b.reference = o.De;
        }
    } else if ((h == comp::FrontHeadCylinder && MASTARR(comp::FrontHeadCylinder, ZTYP) == 25.0f) ||
               (h == 8 && MASTARR(comp::RearHeadCylinder, ZTYP) == 25.0f)) {
        const std::int64_t s = h == 2 ? 1 : 2;
        b.cone = true;
        b.angle = CMPGEO.cone(coneword::HalfAngle, s);
        const double dm = 2 * b.ec + (MASTARR(117 + s, 20) + MASTARR(117 + s, 21)) / 2.0;
        b.reference = dm;
        const double cosine = std::cos(b.angle / 57.2957795);
        b.ris = cosine > 0 ? dm / (2 * cosine) - b.ec : 0.0;
        b.limit = 1.0;
    }
    if (b.ris == 0) b.ris = o.hostId / 2;
    if (!b.spherical && !b.cone) b.reference = 2 * b.ris;
}

// One condition of the pressure-area balance, EN 13445-3 9.5: the
// lengths lso, l's, lbo, l'bi [in | mm], the areas Af and Ap [in2 | mm2], the
// resistance R and the load F [lbf/in | N/mm] of equation (9.5-10), or (9.5-12)
// when nozzle and pad are both stronger than the shell, and Pmax [psi | N/mm2].
// Stresses in [psi | N/mm2]. A wall, neck or diameter with nothing left (ec, eb,
// de, ris not above 0) forms no balance.
Balance evaluate(const Opening& o, const Stresses& s) {
    Balance b;
    const double c = s.corrosion;
    b.ec = o.es - c;
    b.di = o.De - 2 * b.ec;
    meanRadius(o, b, c);
    b.d = o.de - 2 * (o.en - c);
    b.eb = o.en - o.tolerance - c;
    const double ratioBase = b.spherical ? b.reference : 2 * b.ris;
    b.ratioKnown = ratioBase > 0 && std::isfinite(ratioBase);
    b.ratio = b.ratioKnown ? b.d / ratioBase : 0.0;

    const double shellArg = (2 * b.ris + b.ec) * b.ec;
    const double innerArg = (b.di + b.ec) * b.ec;
    const double neckArg = (o.de - b.eb) * b.eb;
    const bool formed = b.ec > 0 && b.eb > 0 && o.de > 0 && b.ris > 0 && shellArg >= 0 && innerArg >= 0 &&
                        neckArg >= 0;
    if (!formed) return b;

    b.lso = std::sqrt(shellArg);
    b.ls = std::min(b.lso, std::sqrt(innerArg));
    b.afs = b.ec * b.ls;
    b.aps = b.ris * (b.ls + o.de / 2);
    b.lp = o.lp > 0 ? std::min(o.lp, b.lso) : b.lso;
    b.ep = std::min(o.ep, b.ec);
    b.afp = b.lp * b.ep;
    b.lbo = std::sqrt(neckArg);
    b.lbi = std::min(o.lbi, b.lbo / 2);
    b.afb = b.eb * (b.ec + b.lbo + b.lbi);
    b.apb = b.d / 2 * (b.ec + b.lbo);
    b.afw = b.ec * b.ec / 2 + b.ep * b.ep / 2;

    const double p = o.p;
    const double sum = b.afs + b.afw + b.afp + b.afb;
    const double denominator = b.aps + b.apb + sum / 2;
    if (s.fb > s.fs && s.fp > s.fs) {
        b.r = (s.fs - p / 2) * sum;
        b.pmax = denominator > 0 ? s.fs * sum / denominator : 0.0;
    } else {
        b.r = (b.afs + b.afw) * (s.fs - p / 2) + b.afp * (s.fop - p / 2) + b.afb * (s.fob - p / 2);
        b.pmax = denominator > 0 ? (s.fob * b.afb + s.fop * b.afp + s.fs * (b.afs + b.afw)) / denominator : 0.0;
    }
    b.f = p * (b.aps + b.apb);
    b.balanced = denominator > 0 && std::isfinite(b.r) && std::isfinite(b.f) && b.f <= b.r;
    return b;
}

// The record words of the corroded condition.
void writeCondition(const Balance& b, const Stresses& s, const Opening& o, ReinforcementRecord& w) {
    auto W = [&](int word) -> float& { return w(word); };
    W(nzpad::ShellStress) = float(s.fs);
    W(nzpad::NozzleStress) = W(nzpad::NozzleStressCopy) = float(s.fb);
    W(nzpad::NozzleStressAtShell) = float(s.fob);
    W(nzpad::PadStressAtShell) = float(s.fop);
    W(nzpad::MeanRadius) = float(b.ris);
    W(nzpad::ShellThickness) = W(nzpad::ShellThicknessAtOpening) = W(nzpad::ShellThicknessInNeckArea) = W(nzpad::ShellThicknessInWeldArea) = float(b.ec);
    W(nzpad::NeckOutsideDiameter) = float(o.de);
    W(nzpad::ShellLengthLimit) = float(b.lso);
    W(nzpad::ShellLength) = float(b.ls);
    W(nzpad::ShellStressArea) = float(b.afs);
    W(nzpad::HalfNeckDiameter) = float(o.de / 2);
    W(nzpad::ShellPressureArea) = float(b.aps);
    W(nzpad::PadLength) = float(b.lp);
    W(nzpad::PadEffectiveThickness) = float(b.ep);
    W(nzpad::PadStressArea) = float(b.afp);
    W(nzpad::NeckThickness) = W(nzpad::NeckThicknessEb) = float(b.eb);
    W(nzpad::NeckLengthLimit) = float(b.lbo);
    W(nzpad::NeckInwardProjection) = float(o.lbi);
    W(nzpad::NeckInwardLength) = float(b.lbi);
    W(nzpad::NeckStressArea) = float(b.afb);
    W(nzpad::NeckPressureArea) = float(b.apb);
    W(nzpad::Resistance) = float(b.r);
    W(nzpad::PressureLoad) = float(b.f);
    W(nzpad::ShellWeldArea) = float(b.ec * b.ec / 2);
    W(nzpad::PadThicknessInWeldArea) = float(b.ep);
    W(nzpad::PadWeldArea) = float(b.ep * b.ep / 2);
    W(nzpad::WeldStressArea) = float(b.afw);
    W(nzpad::OpeningDiameter) = float(b.d);
    W(nzpad::RatioReference) = float(b.reference);
    W(nzpad::RatioLimit) = float(b.limit);
    W(nzpad::OnCone) = b.cone ? 1.0f : 0.0f;
    W(nzpad::ConeHalfAngle) = b.cone ? float(b.angle) : 0.0f;
}

// Word w of the stored records in set A.
float& storedWord(int word) { return COMPRSLT.A((word - 1) % 100 + 1, (word - 1) / 100 + 1); }

// The opening of nozzle c in the flat cover h, EN 13445-3 10.6 (flat ends with
// openings): the equivalent diameter d', the factors Y1 and Y2 and the cover's
// required thickness e = max(Y1 e0, C Y2 Dc sqrt(Pc / f)) [in | mm] (e = Y2 e0
// for a plain cover), written into the cover's stored record and its row.
// Corrosion [in | mm], fb the neck's stress [psi | N/mm2], k the pad code.
void flatCoverOpening(std::int64_t h, std::int64_t c, const NozzleRecord& host, const Opening& o,
                      double corrosion, double fb, double k, ReinforcementRecord& w) {
    auto W = [&](int word) -> float& { return w(word); };
    W(nzpad::RatioLimit) = 1.0f;
    if (h == comp::RearHeadCover) flatCover.side = 2;
    else if (h == comp::FrontHeadCover) flatCover.side = 1;

    std::int64_t status = 0;
    DSKIO(1, 0, 0, h, status);
    const bool plain = MASTARR(h, ZTYP) == 1.0f;
    std::int64_t kind = 5;
    if (!plain) {
        kind = wholePart(storedWord(123));
        if (kind <= 0) kind = 3;
    }
    W(nzpad::FlatCoverKind) = float(kind);
    double dc = storedWord(231);
    if (dc == 0) dc = MASTARR(comp::ShellCylinder, col::InsideDiameter);
    W(nzpad::CoverDiameter) = float(dc);
    double offset = cell(c - 10, ZDIMH);
    if (!(offset > 0)) offset = dc / 2;
    W(nzpad::NozzleOffset) = float(offset);

    const double e0 = CMPGEO.head(h - 4).requiredThickness;
    W(nzpad::CoverThicknessWithoutOpening) = float(e0);
    // The neck's wall: eb as the corroded condition took it (en - tolerance - c),
    // te what the pressure alone needs of it (its cylinder's net thickness); the
    // wall beyond te reinforces outside the cover.
    const bool nozzle = c >= comp::FirstNozzle && c <= comp::FirstNozzle + 9;
    const double te = nozzle ? std::max(0.0, double(CMPGEO.nozzle(c - 60).requiredThickness)) : 0.0;
    const double eb = nozzle ? std::max(0.0, double(W(nzpad::NeckThicknessEb))) : 0.0;
    W(nzpad::NeckThickness) = float(te);
    W(nzpad::NeckThicknessEb) = float(eb);

    const double d = o.de - 2 * (o.en - corrosion);
    W(nzpad::CoverNeckOutsideDiameter) = float(o.de);
    W(nzpad::CoverOpeningDiameter) = float(d);
    const double innerArg = (d + te) * eb;
    const double outerArg = (d + eb) * eb;
    // The inner projection counts no further than it reaches into the vessel
    // (as l'bi of a shell branch is held to lbi).
    const double li = o.lbi > 0 && innerArg > 0 ? std::min(double(o.lbi), 0.8 * std::sqrt(innerArg)) : 0.0;
    const double lo = outerArg > 0 ? 0.8 * std::sqrt(outerArg) : 0.0;
    W(nzpad::CoverInnerLength) = float(li);
    W(nzpad::CoverOuterLength) = float(lo);
    const bool setIn = wholePart(k) == 2;
    const double area = setIn ? (eb - te) * lo : (e0 + li) * eb + (eb - te) * lo;
    W(nzpad::HalfNeckDiameter) = W(nzpad::CoverOpeningArea) = float(area);
    // A neck of weaker material counts at its stress ratio; a cover stress of 0
    // gives the opening no credit.
    const double weighted = host(6) > 0 ? fb / host(6) * area : 0.0;
    const double credited = std::min(area, weighted);
    W(nzpad::CoverWeightedArea) = float(weighted);
    W(nzpad::CoverCreditedArea) = float(credited);
    const double base = setIn ? d : o.de;
    const double equivalent = e0 > 0 ? base - 2 * credited / e0 : base;
    W(nzpad::EquivalentDiameter) = float(equivalent);

    const double j = 2 * offset;
    W(nzpad::OffsetSpan) = float(j);
    double diameter = dc;
    if (kind == 1 || kind == 2) diameter = storedWord(295);
    else if (kind == 5) diameter = flatCover.side >= 1 && flatCover.side <= 2 ? CMPGEO.head(flatCover.side).outsideDiameter : 0.0;
    W(nzpad::CalculationDiameter) = float(diameter);
    const double y1 = j - equivalent > 0 ? std::min(2.0, std::cbrt(j / (j - equivalent))) : 2.0;
    W(nzpad::FactorY1) = float(y1);
    W(nzpad::FactorY1Ceiling) = 2.0f;
    if (!(diameter > 0 && diameter - equivalent > 0)) {
        // No factor Y2 for an opening as wide as the cover: its thickness stays.
        hostProgress(1, " B_NZNECK - opening not narrower than cover " + std::to_string(h));
        return;
    }
    const double y2 = std::sqrt(diameter / (diameter - equivalent));
    W(nzpad::FactorY2) = float(y2);

    double e = 0;
    if (plain) {
        e = y2 * e0;
        W(nzpad::PlainCoverThickness) = float(e);
    } else {
        double pc = o.p;
        if (kind != 5) {
            flatCover.factor = storedWord(215);
            pc = storedWord(236);
        }
        const double f = host(6);
        const double second = f > 0 && pc >= 0 ? flatCover.factor * y2 * dc * std::sqrt(pc / f) : 0.0;
        e = std::max(y1 * e0, second);
        W(nzpad::CoverFactorC) = flatCover.factor;
        W(nzpad::CoverPressure) = float(pc);
        W(nzpad::FirstCoverTerm) = float(y1 * e0);
        W(nzpad::SecondCoverTerm) = float(second);
    }
    if (kind == 1 || kind == 2) W(nzpad::CoverRecordDiameter) = storedWord(295);
    W(nzpad::CoverRequiredThickness) = W(nzpad::OpeningCoverThickness) = float(e);
    W(nzpad::CoverNeckStress) = float(fb);
    W(nzpad::CoverType) = MASTARR(h, ZTYP);

    DSKIO(1, 0, 0, h, status);
    for (int word = 439; word <= 505; ++word) storedWord(word) = W(word);
    const float required = float(corrosion + e);
    storedWord(3) = required;
    const float given = MASTARR(h + 3, col::GivenCoverThickness);
    if (!(given > 0)) {
        storedWord(4) = B_RNDUP(required, 1.0f, RUNSET(run::ThicknessIncrement));
        MASTARR(h, ZTKS) = storedWord(4);
    }
    DSKIO(2, 3, 5, h, status);
    if (given > 0 && given < required) B_MSGPST(203, WarningKind, 0, 0, 0, required, given);
}

}  // namespace

void B_NZNECK(const NozzleRecord& host, NozzleRecord& neck, float lbi, float epGiven, float dpGiven,
              float padMaterial, float designTemperature, float p, float k, ReinforcementRecord& w,
              std::int64_t c, std::int64_t& status) {
    auto W = [&](int word) -> float& { return w(word); };
    W(nzpad::OpeningCoverThickness) = W(nzpad::OnCone) = W(nzpad::PlainCoverThickness) = 0.0f;
    // ASME rates at 70 F in either unit system, as the walls around it.
    const float ta = CURCOD() >= 2.0f ? EnAmbientTemperature() : UNITSY() == 1.0f ? 70.0f : B_TCONV(70.0f, 1.0f);
    const float hostMaterial = host(14);
    const double fsA = reinforcementCalls.allowable(hostMaterial, ta);
    const double fbA = reinforcementCalls.allowable(neck(14), ta);
    const double fobA = std::min(fsA, fbA);

    Opening o{};
    o.es = host(4);
    o.De = host(5);
    o.hostId = host(1);
    o.de = neck(5);
    o.en = neck(4);
    o.tolerance = neck(21);
    o.lbi = lbi;
    o.lp = dpGiven > 0 ? (dpGiven - o.de) / 2 : 0.0;
    o.ep = epGiven;
    o.p = p;
    const std::int64_t row = wholePart(CURCMP()) - 30;
    o.hostRow = masterRow(row) ? wholePart(MASTARR(row, ZDIMF)) : 0;
    W(nzpad::GivenPadThickness) = epGiven;
    W(nzpad::PadWidth) = float(o.lp);

    const std::int64_t hostOfC = wholePart(cell(c, ZDIMF));
    switch (hostOfC) {
        case 2: case 3: case 5: case 6: status = wholePart(INPARR(in::TubeNozzleStandard)); break;
        case 1: case 4: case 7: case 115: case 116: case 117: status = wholePart(INPARR(in::ShellNozzleStandard)); break;
        default: status = 0;
    }

    const double corrosion = host(13);
    const double inc = RUNSET(run::ThicknessIncrement);
    const std::int64_t padRow = c + 30;
    float factor = cell(padRow, 27);
    if (factor == 0.0f) factor = 1.0f;

    // The pad's stresses do not change from round to round.
    double padFp = 0, padFpA = 0;
    if (padMaterial > 0) {
        const bool hostPlate = padMaterial == hostMaterial;
        padFp = factor * (hostPlate ? host(9) : reinforcementCalls.allowable(padMaterial, designTemperature));
        padFpA = factor * (hostPlate ? fsA : reinforcementCalls.allowable(padMaterial, ta));
    }

    Balance cold, hot;
    double fp = 0, fpA = 0;
    bool firstWidth = true;
    for (int round = 0;; ++round) {
        if (round == RoundBound) {
            SayStopped("B_NZNECK", RoundBound, "rounds");
            break;
        }
        // The pad of this round.
        float material = padMaterial;
        if (!(dpGiven > 0) && !(o.ep > 0)) material = 0.0f;
        W(nzpad::PadFactor) = factor;
        W(nzpad::PadMaterial) = material;
        fp = material > 0 ? padFp : 0.0;
        fpA = material > 0 ? padFpA : 0.0;
        W(nzpad::PadStress) = float(fp);
        const double fopA = std::min(fsA, fpA);

        // Both conditions.
        const Stresses coldStress{0.0, fsA, fobA, fbA, fopA, fpA};
        const Stresses hotStress{corrosion, host(9), std::min(host(9), neck(9)), neck(9),
                                 std::min<double>(host(9), fp), fp};
        cold = evaluate(o, coldStress);
        hot = evaluate(o, hotStress);
        W(nzpad::NewColdMaxPressure) = float(cold.pmax);
        W(nzpad::CorrodedMaxPressure) = float(hot.pmax);
        writeCondition(hot, hotStress, o, w);

        bool toEnd = hot.balanced || status >= 2;
        if (!toEnd) {
            // The pad, first its width, then its thickness.
            if (o.lp < hot.lso - inc && !(dpGiven > 1)) {
                if (firstWidth) {
                    if (!(epGiven > 0)) o.ep = RUNSET(run::EighthInchOr3mm);
                    o.lp = RUNSET(run::TwoInchesOr50mm);
                    firstWidth = false;
                } else {
                    if (!(inc > 0)) break;
                    o.lp += inc;
                }
                W(nzpad::PadWidth) = float(o.lp);
            } else if (epGiven > 0) {
                toEnd = true;
            } else {
                if (!(inc > 0)) break;
                o.ep = std::max<double>(RUNSET(run::EighthInchOr3mm), o.ep + inc);
            }
            if (!toEnd && !(o.ep > hot.ec)) continue;
        }
        // A given pad stays as given; else the neck grows up to the shell.
        if (dpGiven > 0 || epGiven > 0 || hot.balanced) break;
        if (!(inc > 0)) break;
        o.en += inc;
        if (o.en > hot.ec + corrosion) break;
        neck(4) = float(o.en);
        W(nzpad::RaisedNeckThickness) = float(o.en);
        if (masterRow(c)) MASTARR(c, ZTKS) = float(o.en);
    }

    // The allowable pressures, and the pad's outside diameter.
    MAWP(CURCMP(), designTemperature, W(nzpad::PadStress), W(nzpad::CorrodedMaxPressure), ta, float(fpA), W(nzpad::NewColdMaxPressure));
    if (!(o.lp > 0)) {
        W(nzpad::PadOutsideDiameter) = cell(padRow, ZOD);
    } else {
        W(nzpad::PadOutsideDiameter) = float(o.de + 2 * o.lp);
        if (masterRow(padRow)) MASTARR(padRow, ZOD) = W(nzpad::PadOutsideDiameter);
    }
    if (masterRow(padRow)) MASTARR(padRow, ZTKS) = float(o.ep);
    W(nzpad::PadThickness) = float(o.ep);
    if (!hot.balanced) B_MSGPST(723, WarningKind);
    W(nzpad::FifthOfShellLength) = float(0.2 * hot.lso);
    W(nzpad::ThreeShellThicknesses) = float(3 * hot.ec);
    W(nzpad::LargerOfBoth) = std::max(W(nzpad::FifthOfShellLength), W(nzpad::ThreeShellThicknesses));

    // An opening in a flat cover.
    const std::int64_t h = hostOfC;
    if (h >= comp::FrontHeadCover && h <= comp::ShellCover &&
        (MASTARR(h, ZTYP) == 1.0f || MASTARR(h, ZTYP) == 4.0f)) {
        flatCoverOpening(h, c, host, o, corrosion, neck(9), k, w);
    }

    // The opening ratio; one that cannot be formed is not met.
    const double limit = W(nzpad::RatioLimit);
    const bool fails = !cold.ratioKnown || !hot.ratioKnown || limit < cold.ratio || limit < hot.ratio;
    W(nzpad::OpeningRatio) = float(hot.ratio);
    if (fails) B_MSGPST(902, WarningKind, 0, 0, 0, float(hot.ratio), float(limit));
}

void ResetReinforcementRun() {
    flatCover = FlatCoverState{};
    ResetWeldSketchLabel();
}

ReinforcementCalls defaultReinforcementCalls() {
    return {allowableStress, impactEvaluation, B_PIPSIZ, B_PIPSCH};
}
ReinforcementCalls reinforcementCalls = defaultReinforcementCalls();

}  // namespace pyrle
