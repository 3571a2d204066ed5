// The results of the fixed-tubesheet code rule: the stored record words of one
// load case, the per-case arrays and tables, the result keys and the integral
// channel word. The word numbers are a file format.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "calc/tubesheets/section_access.h"
#include "calc/tubesheets/uhx_fixed_results.h"
#include "calc/tubesheets/code_helpers.h"
#include "data/fixed_uhx_records.h"
#include "data/result_store_records.h"
#include "data/tubesheet_work.h"
#include "data/words.h"
#include "services/results.h"

namespace pyrle::uhxfix {

using namespace tsh;

namespace {

float& B(std::int64_t word, std::int64_t record) { return COMPRSLT.B(word, record); }

// A value that is not finite goes out as 0, so that no NaN reaches a reader.
float v(float x) { return std::isfinite(x) ? x : 0.0f; }

}  // namespace

void writeCaseWords(const UhxFixSetup& s, int c, const UhxFixCase& r) {
    const auto cc = static_cast<std::size_t>(c);
    auto r1 = [](std::int64_t word, float x) { B(word, 1) = v(x); };
    auto r2 = [](std::int64_t word, float x) { B(word, 2) = v(x); };
    auto r4 = [](std::int64_t word, float x) { B(word, 4) = v(x); };
    auto r5 = [](std::int64_t word, float x) { B(word, 5) = v(x); };

    // Record 1.
    r1(1, r.dStar);
    r1(2, s.dt);
    r1(3, s.tt);
    r1(4, s.Et);
    r1(5, s.E);
    r1(6, r.rho);
    r1(7, s.St);
    r1(8, s.S);
    r1(9, r.ao);
    r1(10, r.ro);
    r1(11, r.pStar);
    r1(12, s.UL);
    r1(13, r.muStar);
    r1(14, s.partitionWord);
    r1(15, r.xs);
    r1(16, r.xt);
    r1(17, s.p);
    r1(18, r.ratio18);
    r1(19, s.as);
    r1(20, s.ac);
    r1(21, s.Gc);
    r1(22, s.ts);
    r1(23, s.tc);
    r1(24, s.Ds);
    r1(25, s.Dc);
    r1(26, r.eRatio);
    r1(27, r.nuStar);
    r1(28, r.rhoS);
    r1(29, r.kS);
    r1(30, r.Kt);
    r1(31, r.rhoC);
    r1(32, s.Nt);
    r1(33, s.Es);
    r1(35, r.betaS);
    r1(36, r.betaC);
    r1(37, s.Lt - 2.0f * s.ct);
    r1(38, r.J);
    r1(39, s.KJ);
    r1(40, s.nus);
    r1(41, s.nuc);
    r1(42, s.nut);
    r1(43, r.lambdaS);
    r1(44, r.lambdaC);
    r1(45, s.Ds + 2.0f * s.ts);
    r1(46, s.w);
    r1(47, 0.0f);
    r1(48, r.EStar);
    r1(49, s.tubeExpansion);
    r1(50, s.tubeDeltaT);
    r1(51, s.shellExpansion);
    r1(52, s.shellDeltaT);
    r1(53, r.Pt);
    r1(54, r.Ps);
    r1(55, r.psi1a);
    r1(56, r.psi2a);
    r1(57, r.U);
    r1(58, r.TstarS);
    r1(59, r.TstarC);
    r1(60, r.xMax);
    r1(61, r.h);
    r1(62, r.Xa);
    r1(63, r.Tstar);
    r1(64, s.mu);
    r1(65, s.Ec);
    r1(66, r.gamma);
    r1(67, s.nu);
    r1(68, r.edgeRigidity);
    r1(69, r.omegaSn);
    r1(70, r.omegaCn);
    r1(71, r.omegaSsn);
    r1(72, s.A);
    r1(73, s.Tps);
    r1(74, s.Tpc);
    r1(75, r.omegaCsn);
    r1(76, r.Za);
    r1(77, r.Fm);
    r1(79, s.flangeDiameter);
    r1(80, r.gammaB);
    r1(81, r.Phi);
    r1(82, r.Zd);
    r1(83, r.Zv);
    r1(84, r.Zm);
    r1(85, r.Q1);
    r1(87, s.tempDifference);
    r1(90, s.alphaPrime);
    r1(91, s.alphaPs);
    r1(92, s.alphaPc);
    r1(93, s.alphaChannelDesign);
    r1(94, s.alphaTubesheetDesign);
    r1(95, r.PstarC);
    r1(96, r.PstarS);
    r1(97, r.psi1x);
    r1(98, r.psi2x);
    r1(99, r.Qmx);
    r1(100, r.Qvx);

    // Record 2 (words 75 on hold the per-case tables).
    r2(1, r.Q2);
    r2(4, r.QZ1);
    r2(5, r.QZ2);
    r2(7, r.Pe);
    r2(8, r.sigmaAllow);
    r2(9, r.Q3);
    r2(10, r.sigma);
    r2(11, r.h);
    r2(13, r.Fq);
    r2(14, r.jointAllow);
    r2(15, s.Syt);
    r2(16, s.span);
    r2(18, s.Ct);
    r2(19, s.rt);
    r2(20, s.slenderness);
    r2(21, r.Fs);
    r2(22, r.minStStb);
    r2(23, 1.0f);
    r2(24, r.StbEuler);
    r2(25, r.StbShort);
    r2(26, r.FQ);
    r2(27, r.sigmaSm);
    r2(28, s.asmeRule ? r.sigmaSbUHX : r.sigmaSbEN);
    r2(29, r.shellTotal);
    r2(30, r.shellCombinedLimit);
    r2(31, r.sigmaCm);
    r2(32, s.asmeRule ? r.sigmaCbUHX : r.sigmaCb);
    r2(33, r.channelTotal);
    r2(34, r.channelLimit);
    r2(35, s.Syc);
    r2(36, s.Sys);
    r2(37, s.tubesheetMaterial);
    r2(38, s.tubeMaterial);
    r2(39, s.tubesheetDesignT);
    r2(40, s.shellDesignT);
    r2(41, s.tubeSideDesignT);
    r2(42, s.tubeDesignT);
    r2(43, s.pattern);
    r2(44, static_cast<float>(s.code));
    r2(45, s.W);
    r2(47, s.tubeDeltaT);
    r2(48, r.tau);
    r2(49, r.tauAllow);
    r2(50, r.sigmaTo);
    r2(51, s.shellMaterial);
    r2(52, s.channelMaterial);
    r2(53, r.hOverP);
    r2(54, s.Tsm[cc]);
    r2(55, s.Ttm[cc]);
    r2(56, s.Tprime);
    r2(57, r.Kst);
    r2(58, r.L);
    r2(59, 0.0f);
    r2(60, s.hg);
    r2(61, s.ct);
    r2(62, s.rhoGiven);
    r2(63, s.band ? s.bandMaterial : 0.0f);
    r2(64, s.band ? s.ts1 : 0.0f);
    r2(65, s.l1);
    r2(66, s.Es1 > 0.0f ? s.Es1 : s.Es);
    r2(67, s.alpha1);
    r2(68, s.bandRoot);
    r2(69, s.Ta);
    r2(70, s.band ? r.KsStar : 0.0f);
    r2(73, r.gammaStar);

    // Record 4 (words 1 to 14 hold the per-case tables).
    r4(15, s.Ss);
    r4(16, s.Sc);
    r4(17, s.givenThickness);
    r4(18, s.S);
    r4(19, s.Sa);
    r4(20, r.L);
    r4(21, s.Et);
    r4(22, r.Prim);
    r4(23, r.PW);
    r4(24, r.PomegaN);
    r4(25, r.Pgamma);
    r4(26, r.Ptp);
    r4(27, r.Psp);
    r4(28, r.Fmx);
    r4(29, s.tsArg);
    r4(30, s.shellEsDesign);
    r4(31, s.shellSsDesign);
    r4(32, s.bandS);
    r4(33, r.EsStar);
    r4(34, r.EcStar);
    r4(35, r.fs);
    r4(36, r.fc);
    r4(37, r.SsStar);
    r4(38, r.ScStar);
    r4(39, r.SPSs);
    r4(40, r.SPSc);
    r4(41, s.capFactor);
    r4(42, 3.0f);
    r4(43, s.kP);
    r4(45, r.bendFactor);
    r4(46, static_cast<float>(s.code));
    r4(47, s.tubesheetMean);
    r4(48, s.Do);
    r4(49, r.hgPrime);
    r4(50, r.ks);
    r4(51, r.kc);
    r4(52, r.K);
    r4(53, r.F);
    r4(54, s.twoSy);
    r4(55, s.Gs);
    r4(56, s.Gc);
    r4(57, s.cs);
    r4(58, s.Sy1);
    r4(59, r.SPSsDesign);
    r4(60, s.alphaShellTps);
    r4(61, s.alphaBandTps);
    r4(62, s.Gc2);
    r4(63, s.fourDp);
    r4(64, s.AL);
    r4(65, s.ALeff);
    r4(66, r.Pomega);
    r4(67, r.deltaS);
    r4(68, r.deltaC);
    r4(69, r.omegaS);
    r4(70, r.omegaSs);
    r4(71, r.omegaC);
    r4(72, r.omegaCs);
    r4(73, s.DJ);
    r4(74, s.EtT);
    r4(75, r.KsArg2);
    r4(76, s.StT);
    r4(77, r.SPSsFactor);
    r4(78, r.SPScFactor);
    r4(79, r.FtMin);
    r4(80, r.sigmaTMin);
    r4(81, r.ltx);
    r4(82, r.Dstar);
    r4(83, r.Ks);
    r4(84, r.kC);
    r4(85, r.Kw);
    r4(86, r.XaEN);
    r4(87, r.Kr);
    r4(88, s.Dx);
    // The differential expansion the case's P gamma took: 0 in the cases
    // without thermal expansion, the band's gamma* where the shell has one.
    r4(89, s.band ? r.gammaStar : r.gamma);
    r4(90, r.H);
    r4(91, r.sigmaTi);
    r4(92, r.jointAllow);
    // The ASME procedure's pages print Ft,max where the EN charts have Ft,EN.
    r4(93, s.asmeRule ? r.FtMax : r.FtEN);
    r4(94, r.enMargin);
    r4(95, r.sigmaTheta);
    r4(96, r.sigmaR);
    r4(97, r.SI);
    r4(98, 1.0f);
    r4(99, r.shellCompLimit);
    r4(100, r.shellHoop);

    // Record 5, words 1 to 13.
    r5(1, -r.Ps / 2.0f);
    r5(2, r.membraneSI);
    r5(3, r.membraneLimit);
    r5(4, r.membraneFactor);
    r5(5, r.F1inf);
    r5(6, r.F2inf);
    r5(7, r.Cs);
    r5(8, r.shellCombined);
    r5(9, r.channelCombined);
    r5(10, r.gammaStar);
    r5(11, r.h);
    r5(12, r.SIlimit);
    r5(13, r.FtRim);
}

void writeCaseArrays(const UhxFixSetup& s, int c, const UhxFixCase& r) {
    const std::int64_t k = s.index;
    auto a = [k, c](std::int64_t n, float x) { LODRES(n, k, c) = v(x); };
    const UhxFixElastic& e = r.elastic;
    a(1, r.Ps);
    a(2, r.Pt);
    a(3, s.band ? r.gammaStar : r.gamma);
    a(4, r.PstarS);
    a(5, r.PstarC);
    a(6, r.Psp);
    a(7, r.Ptp);
    a(8, r.Pgamma);
    a(9, r.PomegaN);
    a(10, r.PW);
    a(11, r.Prim);
    a(12, r.Pe);
    a(13, r.Q3);
    a(14, r.Fm);
    a(15, r.hgPrime);
    a(16, r.sigma);
    a(17, r.sigmaAllow);
    a(18, r.tau);
    a(19, r.tauAllow);
    // The tables print Ft,min and Ft,max: the rule's under the ASME
    // procedure, the chart factors Fq and Ft,EN under the EN one.
    a(20, s.asmeRule ? r.FtMin : r.Fq);
    a(21, r.Fs);
    a(22, r.sigmaTo);
    a(23, r.jointAllow);
    if (r.compressed) writeTubeMargin(s, c, r.enMargin);
    a(25, r.FQ);
    a(26, r.FQ);
    a(27, r.sigmaSm);
    a(28, s.asmeRule ? r.sigmaSbUHX : r.sigmaSbEN);
    a(29, r.sigmaCm);
    a(30, s.asmeRule ? r.sigmaCbUHX : r.sigmaCb);
    // The ASME procedure's rows hold each member's |sigma_m| + |sigma_b| to
    // the limit its check applied: the elastic one while f is 1, SPS once
    // the elastic-plastic factor changed f. The EN charts' rows hold the
    // combined stress.
    a(31, s.asmeRule ? r.channelTotal : r.channelCombined);
    a(32, r.membraneSI);
    a(33, s.asmeRule && r.fs != 1.0f ? r.SPSs : r.shellCombinedLimit);
    a(34, s.asmeRule && r.fc != 1.0f ? r.SPSc : r.channelLimit);
    a(35, r.fs);
    a(36, r.fc);
    a(37, r.EsStar);
    a(38, r.EcStar);
    a(39, r.edgeRigidity);
    a(40, r.Phi);
    a(41, r.Q1);
    a(42, r.QZ1);
    a(43, r.QZ2);
    a(44, r.U);
    a(45, s.asmeRule ? r.FtMax : r.FtEN);
    a(46, r.hb);
    a(47, r.hs);
    a(48, 1.0f);  // the case was calculated: the report prints its arrays
    a(49, r.Q2);
    a(50, r.F);
    a(51, r.ks);
    a(52, r.kc);
    a(53, r.lambdaS);
    a(54, r.lambdaC);
    a(55, r.deltaS);
    a(56, r.deltaC);
    a(57, r.omegaS);
    a(58, r.omegaSs);
    a(59, r.omegaC);
    a(60, r.omegaCs);
    a(61, r.Pomega);
    a(62, e.Pe);
    a(63, e.ks);
    a(64, e.kc);
    a(65, e.lambdaS);
    a(66, e.lambdaC);
    a(67, e.F);
    a(68, e.Phi);
    a(69, e.Q1);
    a(70, e.QZ1);
    a(71, e.QZ2);
    a(72, e.U);
    a(73, e.PW);
    a(74, e.Prim);
    a(75, e.Q2);
    a(76, e.Q3);
    a(77, e.Fm);
    a(78, e.sigma);
    a(79, e.tau);
    a(80, e.sigmaTo);
    a(81, e.minStStb);
    // The tube load factor the case's buckling factor Fs took: Ft(Xa) under
    // the ASME procedure, the chart's Fq under the EN one.
    a(82, s.asmeRule ? e.FtRim : e.Fq);
    a(83, e.Fs);
    a(84, r.sigmaTi);
    a(85, r.sigmaTheta);
    a(86, r.sigmaR);
    a(87, r.SI);
    a(88, r.SIlimit);
    a(89, s.asmeRule ? r.shellTotal : r.shellCombined);
    a(90, s.band ? r.gammaStar : r.gamma);
    a(91, r.shellCompLimit);
    a(92, r.shellHoop);
    a(93, -r.Ps / 2.0f);
    a(94, r.membraneLimit);
    a(95, e.sigmaTi);
    // Where Ft,min and Ft,max stand on the plate, so that a reader can form
    // Ft(x) there.
    if (s.asmeRule) {
        a(96, r.xFtMin);
        a(97, r.xFtMax);
    }
}

void writeTubeMargin(const UhxFixSetup& s, int c, float margin) { LODRES(24, s.index, c) = v(margin); }

void writeCaseTable(Tables& tables, const UhxFixSetup& s, int c, const UhxFixCase& r) {
    const float values[20] = {r.Pt,
                              r.Ps,
                              s.band ? r.gammaStar : r.gamma,
                              r.elastic.sigma,
                              r.sigmaAllow,
                              r.tau,
                              r.tauAllow,
                              r.elastic.sigmaTo,
                              r.jointAllow,
                              r.h,
                              r.shellTotal,
                              r.shellCombinedLimit,
                              r.channelTotal,
                              r.channelLimit,
                              r.fs,
                              r.fc,
                              r.insufficient ? 1.0f : 0.0f,
                              r.hb,
                              r.hs,
                              r.minStStb};
    for (int t = 1; t <= 20; ++t) tables[tableAt(t, c)] = v(values[t - 1]);
}

void tablesIntoRecords(const Tables& tables) {
    // Word n counted from the start of record 2 across records 2, 3 and 4.
    for (std::size_t i = 0; i < tables.size(); ++i) {
        const auto n = static_cast<std::int64_t>(75 + i);
        B((n - 1) % 100 + 1, 2 + (n - 1) / 100) = tables[i];
    }
}

void writeKeys(const KeyValues& k) {
    WriteCodeRulePlateKeys({.governingCase = k.governing,
                            .factor = B(13, 1) != 0.0f ? v(1.5f * B(77, 1) / B(13, 1)) : 0.0f,
                            .thickness = k.required,
                            .method = k.optMethod,
                            .hgPrime = B(49, 4),
                            .withRigidity = true,
                            .tubeCompression = k.enTubeBuckling ? TubeCompression::FixedEn : TubeCompression::Stb});
    WriteResultReal("ChannelMaxStr4567", k.channelMax4567);
    WriteResultReal("ShellMaxStr4567", k.shellMax4567);
    WriteResultReal("TubShthkminbend", k.required);
    WriteResultReal("TubShModElast_E", B(5, 1));
    WriteResultReal("TubShModElast_E_Star", B(48, 1));
}

float longestTubeStress() {
    float largest = 0.0f;
    for (std::int64_t k = 1; k <= 2; ++k)
        for (std::int64_t c = 1; c <= 7; ++c)
            for (std::int64_t n : {22, 84}) largest = std::max(largest, std::fabs(v(LODRES(n, k, c))));
    return largest;
}

void integralChannelWord(const UhxFixSetup& s) {
    const bool rear = s.component == 12;
    const std::int64_t head = code(item(rear ? in::RearHeadType : in::FrontHeadType));
    const bool integral = head == (rear ? 3 : 4) || code(item(in::FloatingBand)) == 1;
    if (!integral) return;
    float& word = M(rear ? comp::RearTubesheetRecord : comp::FrontTubesheetRecord, col::CodeLeastThickness);
    if (code(item(in::TubesheetWeldType)) == 1) {
        word = 0.0f;
        return;
    }
    const float limit = TSWORK(23) <= 1.0f ? 0.25f : 6.0f;
    word = v(s.tc + s.ts + std::min({s.ts, s.tc, limit}));
}

}  // namespace pyrle::uhxfix
