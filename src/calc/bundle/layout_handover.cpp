#include "calc/bundle/layout_handover.h"

#include <algorithm>
#include <cstring>

#include "data/input.h"
#include "data/master.h"
#include "data/tubelayout.h"
#include "data/words.h"
#include "services/tube_layout_bridge.h"

namespace pyrle {

TlParm TLPARM;
float TLEXST[100];

namespace {

// The angle record 6 carries for a pattern code outside 1 to 4: the previous
// call's.
float g_lastPitchAngle = 0.0f;

float toFloat(std::int64_t v) { return static_cast<float>(v); }

float pitchAngle(float pattern) {
    if (pattern <= 1.0f) g_lastPitchAngle = 30.0f;
    else if (pattern == 2.0f) g_lastPitchAngle = 60.0f;
    else if (pattern == 3.0f) g_lastPitchAngle = 90.0f;
    else if (pattern == 4.0f) g_lastPitchAngle = 45.0f;
    return g_lastPitchAngle;
}

void markWords(float* words, int count) {
    for (int i = 0; i < count; ++i)
        if (!(words[i] > 0.0f)) words[i] = TubeLayoutUnset;
}

}  // namespace

void B_TLCREC(TlParm& p, const BndHnd& h) {
    const TLayCm& t = TLAYCM;
    const float f = h.unitSystem < 2 ? 0.0254f : 0.001f;

    float* r1 = p.r1;
    r1[0] = toFloat(t.HoBaffleFlag);
    r1[1] = t.TubePassLoutType;
    r1[2] = toFloat(t.HoLayoutOpt);
    r1[3] = toFloat(t.HoOpt1150);
    r1[4] = toFloat(t.HoUTube);
    r1[5] = toFloat(t.HoSpare);
    r1[6] = t.PassCount;
    r1[7] = toFloat(h.tubes);
    r1[8] = toFloat(h.stripPairs);
    r1[9] = toFloat(h.tieRods);
    r1[10] = h.impClearance * f;
    r1[11] = h.impWidth * f;
    r1[12] = h.impThickness * f;
    r1[13] = h.tieRodDia * f;
    r1[14] = h.spacerDia * f;
    r1[15] = toFloat(t.HoOpt1171);

    float* r2 = p.r2;
    r2[0] = t.HoTopZone * f;
    r2[1] = t.HoSideZone * f;
    r2[2] = t.HoBottomZone * f;
    r2[3] = t.HoSideZone2 * f;
    r2[4] = t.HoOtlGap * f;
    r2[5] = t.HoUBendMin * f;
    r2[6] = t.HoLaneWidth * f;
    r2[7] = t.HoUBendMin * f;
    r2[8] = toFloat(t.HoOpt1173);

    float* r3 = p.r3;
    r3[0] = t.BaffleKind;
    r3[1] = t.HoCutOrient;
    r3[2] = t.HoBafThk * f;
    r3[3] = t.HoBafSpacing * f;
    r3[4] = t.HoBafGap * f;
    r3[5] = t.HoHoleGap * f;
    r3[6] = t.HoCutPct1;
    r3[7] = t.HoCutPct2;
    r3[8] = toFloat(t.HoOpt1172);

    float* r4 = p.r4;
    r4[0] = t.HoTemaClass;
    r4[1] = t.HoFrontHead;
    r4[2] = t.ShellKind;
    r4[3] = t.HoRearHead;
    r4[4] = t.ShellID * f;
    r4[5] = t.HoShellWall * f;
    r4[6] = t.HoKettleID * f;
    r4[7] = t.HoKettleOD * f;

    const float impingement = (t.ImpProtType == 2.0f || t.ImpProtType == 4.0f) ? 2.0f : 0.0f;
    for (int k = 0; k < 3; ++k) {
        float* e = p.r5 + 10 * k;
        e[0] = toFloat(t.HoNozDesig(k + 1));
        e[1] = impingement;
        e[2] = toFloat(t.HoNozOrient(k + 1));
        e[3] = t.HoNozID(k + 1) * f;
        e[4] = t.HoNozWall(k + 1) * f;
    }

    float* r6 = p.r6;
    r6[0] = t.TubeDia * f;
    r6[1] = t.TubePitch * f;
    r6[2] = pitchAngle(t.PatternCode);
    r6[3] = toFloat(t.HoTubeType);

    std::fill(p.r7, p.r7 + 20, TubeLayoutUnset);

    std::fill(std::begin(p.r8), std::end(p.r8), 0);
    p.r8[0] = t.HoOpt1170 > 1 ? t.HoOpt1170 : 2;
}

void MarkTubeLayoutUnset(TlParm& p) {
    markWords(p.r1, 20);
    markWords(p.r2, 10);
    markWords(p.r3, 10);
    markWords(p.r4, 10);
    for (int k = 0; k < 3; ++k) markWords(p.r5 + 10 * k, 5);
    markWords(p.r6, 10);
}

TubeLayoutAnswer ConsultTubeLayoutComponent(const BndHnd& h) {
    TlParm& p = TLPARM;
    B_TLCREC(p, h);
    MarkTubeLayoutUnset(p);
    TubeLayoutGetExisting(TLEXST);

    TubeLayoutAnswer answer{false, 0.0f};
    if (TLAYCM.TubeMapGiven == 0 || TLEXST[0] == 0.0f) {
        TubeLayoutCreate(p.r1, p.r2, p.r3, p.r4, p.r5, p.r6, p.r7, p.r8);
        const float hydraulic = p.r7[3], count = p.r7[13], area = p.r7[18], perimeter = p.r7[19];
        const bool fromComponent = INPARR(200) == 1.0f;
        if (fromComponent && INPARR(in::TubeCount) == 0.0f && count > TubeLayoutUnset)
            MASTARR(comp::Tubes, ZNO) = count;
        if (fromComponent && hydraulic > TubeLayoutUnset) {
            const float back = h.unitSystem <= 1 ? 39.37008f : 1000.0f;
            TLAYCM.FieldHydDia = hydraulic * back;
            MASTARR(comp::Tubes, ZDIMF) = hydraulic * back;
            MASTARR(comp::Tubes, 29) = area * back * back;
            MASTARR(comp::Tubes, 30) = perimeter * back;
        }
    }
    if (p.r7[13] > TubeLayoutUnset) answer = {true, p.r7[13]};
    return answer;
}

void ResetTubeLayoutHandOver() {
    std::memset(static_cast<void*>(&TLPARM), 0, sizeof TLPARM);
    std::fill(std::begin(TLEXST), std::end(TLEXST), 0.0f);
    g_lastPitchAngle = 0.0f;
}

}  // namespace pyrle
