// The pages of the kettle reducer's junction check: the values the last
// calculation call of the run kept, each stress beside its limit. The verdict
// is the reader's; nothing is computed here but the 1.5 S limits.
#include <cstdio>
#include <initializer_list>

#include "reports/summaries/cone_junction.h"
#include "reports/summaries/summaries.h"
#include "reports/summaries/thickness_support.h"

namespace pyrle::junction {

namespace {

using thickness::PageRecord;

// Units: 01 length, 32 moment, 37 force per length, 48 stress, 55 force.
constexpr const char* Length = "D00L01";
constexpr const char* Moment = "D00L32";
constexpr const char* LineLoad = "D00L37";
constexpr const char* StressUnit = "D00L48";
constexpr const char* Force = "D00L55";

// The eleven rows of four coefficient sets.
void coefficientTable(std::string_view mode, std::string_view code, const EndValues& e) {
    PageRecord r(mode, code);
    for (int k = 0; k < Coefficients; ++k) {
        r.value("E00L0000", static_cast<float>(k + 1));
        for (int s = 0; s < 4; ++s) r.value("E00L4400", e.coefficients[s][k]);
    }
    r.emit();
}

// A + and - pair of one quantity, then its unit fields.
template <typename Pick>
void pair(PageRecord& r, const CaseValues& c, Pick pick, std::initializer_list<const char*> units) {
    for (int j = 0; j < 2; ++j) r.value("E00L2200", pick(c.sign[j]));
    for (const char* u : units) r.unit(u);
}

void cylinderForces(std::string_view mode, std::string_view code, const EndValues& e, const CaseValues& c) {
    PageRecord r(mode, code);
    r.value("E00A1200", c.P, StressUnit);
    r.value("E00L3300", c.msPressure).unit(Moment).unit(Length);
    r.value("E00L3300", c.qPressure).unit(LineLoad);
    r.value("E00L3300", e.betaCy).unit(Length);
    r.value("E00L3300", e.oneCy);
    pair(r, c, [](const SignValues& s) { return s.X; }, {LineLoad});
    pair(r, c, [](const SignValues& s) { return s.msLine; }, {Moment, Length});
    pair(r, c, [](const SignValues& s) { return s.Ms; }, {Moment, Length});
    pair(r, c, [](const SignValues& s) { return s.qLine; }, {LineLoad});
    pair(r, c, [](const SignValues& s) { return s.Q; }, {LineLoad});
    pair(r, c, [](const SignValues& s) { return s.Ns; }, {LineLoad});
    pair(r, c, [](const SignValues& s) { return s.Ntheta; }, {LineLoad});
    r.emit();
}

void coneForces(std::string_view mode, std::string_view code, const EndValues& e, const CaseValues& c) {
    PageRecord r(mode, code);
    r.value("E00L3300", c.msPressure).unit(Moment).unit(Length);
    r.value("E00L3300", e.Rc).unit(Length);
    r.value("E00L3300", e.betaCo).unit(Length);
    r.value("E00L3300", e.oneCo);
    pair(r, c, [](const SignValues& s) { return s.X; }, {LineLoad});
    pair(r, c, [](const SignValues& s) { return s.msLine; }, {Moment, Length});
    pair(r, c, [](const SignValues& s) { return s.Ms; }, {Moment, Length});
    pair(r, c, [](const SignValues& s) { return s.Qc; }, {LineLoad});
    pair(r, c, [](const SignValues& s) { return s.Ncs; }, {LineLoad});
    pair(r, c, [](const SignValues& s) { return s.Nctheta; }, {LineLoad});
    r.emit();
}

// Every stress of one wall beside 1.5 S (membrane) or 3 S (with bending).
void stressRecord(std::string_view mode, std::string_view code, const CaseValues& c, bool cone, float S, float S3) {
    PageRecord r(mode, code);
    r.unit(StressUnit);
    const float S15 = 1.5f * S;
    // The limit after each pair; 0 where the pair has none.
    const float limits[StressCount] = {S15, 0.0f, S3, S3, S15, 0.0f, S3, S3};
    for (int s = 0; s < StressCount; ++s) {
        for (int j = 0; j < 2; ++j) r.value("E00L0200", cone ? c.sign[j].cone[s] : c.sign[j].cylinder[s]);
        if (s != Sb && s != Tb) r.value("E00L0200", limits[s]);
    }
    r.emit();
}

void endCases(std::string_view mode, const JunctionCheck& k, const EndValues& e, int firstCode) {
    char code[9];
    for (int i = 0; i < 2; ++i) {
        const CaseValues& c = e.cases[i];
        auto codeOf = [&code](int n) {
            std::snprintf(code, sizeof code, "B_NP%04d", n);
            return std::string_view(code, 8);
        };
        cylinderForces(mode, codeOf(firstCode), e, c);
        stressRecord(mode, codeOf(firstCode + 1), c, false, k.Scy, k.limitCy);
        coneForces(mode, codeOf(firstCode + 2), e, c);
        stressRecord(mode, codeOf(firstCode + 3), c, true, k.Sco, k.limitCo);
    }
}

}  // namespace

void JunctionPages(std::string_view mode, std::string_view title, const JunctionCheck& k) {
    const EndValues& L = k.large;
    const EndValues& S = k.small;

    PageRecord geometry(mode, "B_NP0052");
    geometry.text("W00L24", title);
    for (float v : {k.RL, k.RS, k.tL, k.tC, k.Lmin, k.Lcone}) geometry.value("E00A8100", v, Length);
    geometry.value("E00L3300", L.ratioRt).value("E00L3300", L.rho).value("E00L3300", k.alpha).emit();

    PageRecord loads(mode, "B_NP0053");
    loads.value("E00A0200", L.F, Force)
        .value("E00A8100", L.R, Length)
        .value("E00A0200", L.M, Moment)
        .value("E00A2200", L.X[0], LineLoad)
        .value("E00A2200", L.X[1], LineLoad)
        .value("E00L3300", L.rho)
        .value("E00L3300", L.H)
        .value("E00L3300", k.B)
        .emit();

    coefficientTable(mode, "B_NP0054", L);

    PageRecord factors(mode, "B_NP0055");
    factors.value("E00A3300", L.Mp, Moment)
        .value("E00A3300", L.Qp, Force)
        .value("E00A3300", L.Mx, Moment)
        .value("E00A3300", L.Qx, Force)
        .emit();

    endCases(mode, k, L, 56);

    PageRecord small(mode, "B_NP0060");
    small.value("E00L3300", S.ratioRt)
        .value("E00L3300", S.rho)
        .value("E00L3300", k.alpha)
        .value("E00A0200", S.F, Force)
        .value("E00A8100", S.R, Length)
        .value("E00A0200", S.M, Moment)
        .value("E00A2200", S.X[0], LineLoad)
        .value("E00A2200", S.X[1], LineLoad)
        .emit();

    PageRecord shape(mode, "B_NP0061");
    shape.value("E00L3300", S.rho).value("E00L3300", S.H).value("E00L3300", k.B).emit();

    coefficientTable(mode, "B_NP0062", S);

    PageRecord smallFactors(mode, "B_NP0063");
    smallFactors.value("E00A3300", S.Mp, Moment)
        .value("E00A3300", S.Qp, Force)
        .value("E00A3300", S.Mx, Moment)
        .emit();
    PageRecord lastFactor(mode, "B_NP0064");
    lastFactor.value("E00A3300", S.Qx, Force).emit();

    endCases(mode, k, S, 65);
}

void KnucklePages(std::string_view mode, std::string_view title, const KnuckleCheck& k) {
    PageRecord geometry(mode, "B_NP0069");
    geometry.text("W00L24", title);
    for (float v : {k.tk, k.tL, k.rk, k.threeTk}) geometry.value("F00A4100", v, Length);
    geometry.value("E00L4400", k.ratio).value("E00L3300", k.alpha).emit();

    PageRecord knuckle(mode, "B_NP0070");
    knuckle.value("E00A0200", k.FL, Force)
        .value("E00A0200", k.ML, Moment)
        .value("E00L3300", 0.7f)
        .value("E00L4400", k.alphaR);
    for (float v : {k.RLminusRk, k.rk, k.RL, k.tk, k.arc, k.Lk}) knuckle.value("F00A4100", v, Length);
    knuckle.emit();

    for (const KnuckleCase& c : k.cases) {
        PageRecord r(mode, "B_NP0071");
        r.value("F00A2200", c.P, StressUnit)
            .value("F00A4100", k.Re, Length)
            .value("F00A4100", c.Req, Length)
            .value("F00A2200", c.Pe[0], StressUnit)
            .value("F00A2200", c.Pe[1], StressUnit)
            .value("F00A2200", c.sk[0], StressUnit)
            .value("F00A2200", c.sk[1], StressUnit)
            .value("F00A2200", k.Scy, StressUnit)
            .value("F00A2200", c.sm[0], StressUnit)
            .value("F00A2200", c.sm[1], StressUnit)
            .value("F00A2200", k.Scy, StressUnit)
            .emit();
    }
}

}  // namespace pyrle::junction

namespace pyrle {

void B_CONJCK(std::string_view text3, std::string_view text24, std::int64_t mode) {
    if (ConeKnuckleGiven()) {
        B_CONJC2(text3, text24, mode);
        return;
    }
    if (mode == 2) junction::JunctionPages(text3, text24, CONJNC.junction);
}

void B_CONJC2(std::string_view text3, std::string_view text24, std::int64_t mode) {
    if (mode == 2) junction::KnucklePages(text3, text24, CONJNC.knuckle);
}

}  // namespace pyrle
