// Weights and centre of gravity of the unit: every present component weighed
// with its lever arm from the plane between the front head flange and the
// front tubesheet assembly, then the job's accessories.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "calc/supports/supports.h"
#include "calc/supports/weights.h"
#include "data/input.h"
#include "data/master.h"
#include "data/property_records.h"
#include "data/run.h"
#include "data/trckeys.h"
#include "data/voctxt.h"
#include "data/whole.h"
#include "data/words.h"
#include "output/file_access.h"
#include "output/line_composer.h"
#include "output/page_emitter.h"
#include "output/vocabulary.h"
#include "platform/host.h"
#include "services/engineering.h"
#include "services/property.h"
#include "services/results.h"

namespace pyrle {

namespace {

constexpr double Pi = 3.14159265358979;

float M(int j, int k) { return MASTARR(j, k); }

// Per run: whether this run's dump has been started, whether a failed write
// was said, and the materials already said to have no density.
struct WeightsRun {
    bool dumpStarted = false;
    bool dumpFailed = false;
    std::set<std::int64_t> noDensity;
};
WeightsRun g_run;

void sayNoDensity(float material) {
    const std::int64_t m = wholePart(material);
    if (!g_run.noDensity.insert(m).second) return;
    hostMessage("Material " + std::to_string(m) + ": no density, steel density taken for the weights");
}

bool rearHeadOf(float type, float low, float high) { return type >= low && type <= high; }

// The cylinder a body flange 17 to 23 sits on.
int flangeCylinder(int flange) {
    static constexpr int cylinder[7] = {2, 3, 2, 3, 1, 1, 4};
    return cylinder[flange - 17];
}

// One pass of weighing: reference distances and running sums.
struct Pass {
    double W = 0, Mom = 0, F = 0, R = 0, B = 0;
    double xS = 0, xF = 0, xR = 0, xT = 0, xTR = 0, xK = 0;
    double kLast = 1.0;    // nozzle part factor of the last cover or part that set one
    int lastFlange = 0;    // body flange 17 to 23 weighed last, 0 before any
    double L = 1.0;        // length factor
    bool dump = false;
    std::string text;
};

double flangeArm(const Pass& p, int f) {
    switch (f) {
        case 17: return -M(comp::FirstBodyFlange, ZTKS) / 2.0;
        case 18: return M(comp::RearTubesheet, ZDIMA) + M(comp::FloatingHeadFlange, ZTKS) / 2.0;
        case 19: return p.xF - M(comp::FrontCoverFlange, ZDIMC) - (M(comp::FrontHeadCylinder, ZDIMA) + M(comp::FrontCoverFlange, ZTKS)) / 2.0;
        case 20: return p.xR + M(comp::RearCoverFlange, ZDIMC) + (M(comp::RearHeadCylinder, ZDIMA) + M(comp::RearCoverFlange, ZTKS)) / 2.0;
        case 21: return M(comp::FrontTubesheetWork, ZTKS) + M(comp::FrontTubesheet, ZTKS) + M(comp::ShellFrontFlange, ZTKS) / 2.0;
        case 22: return p.xS + M(comp::RearShellFlange, ZDIMC) + (M(comp::ShellCylinder, ZDIMA) + M(comp::RearShellFlange, ZTKS)) / 2.0;
        case 23: return p.xS + M(comp::RearShellFlange, ZDIMC) + (M(comp::ShellCylinder, ZDIMA) + M(comp::LastBodyFlange, ZTKS)) / 2.0 + M(comp::RearShellFlange, ZTKS);
        case 24: return M(comp::FrontTubesheetWork, ZTKS) + M(comp::FrontTubesheet, ZTKS) + M(comp::FrontBackingRing, ZTKS) / 2.0;
        case 25: return M(comp::RearTubesheet, ZDIMA) - M(comp::RearTubesheetWork, ZTKS) - M(comp::RearTubesheet, ZTKS) - M(comp::FloatingHead, ZTKS) / 2.0;
        default: return 0.0;
    }
}

double coverArm(int c) {
    if (c == 5) return -(M(comp::FrontHeadCover, ZDIMA) - M(comp::FrontHeadCover, ZDIMB) / 2.0);
    return M(comp::RearTubesheet, ZDIMA) + M(c, ZDIMA) - M(c, ZDIMB) / 2.0;
}

// Where a weight goes besides the totals.
struct Share {
    bool front = false, rear = false, bundle = false;
};

Share coverShare(int c) {
    Share s;
    if (c == 5) {
        s.front = true;
        s.bundle = M(comp::FrontHeadCylinder, ZTYP) == 31.0f;
    } else if (c == 6) {
        s.rear = true;
        s.bundle = rearHeadOf(M(comp::RearHeadCylinder, ZTYP), 61.0f, 70.0f);
    }
    return s;
}

// Weight of a present cover 5 to 7, rho t k (D + s)^2 with the surface factor
// k of CoverWeightFactor and s a 2 in (4 L) allowance on formed covers; a
// conical cover (type 6) the frustum pi/2 (D + d) t h. Sets the nozzle part
// factor. rho in lb/in3 (N/mm3, kgf/mm3), lengths in in (mm).
double coverWeight(Pass& p, int c, double rho) {
    const float type = M(c, ZTYP);
    if (type == 6.0f) return Pi / 2.0 * (M(c, ZOD) + M(c, ZDIMC)) * M(c, ZTKS) * M(c, ZDIMB) * rho;
    const std::int64_t t = wholePart(type);
    const double k = CoverWeightFactor(t);
    p.kLast = k;
    const double s = (type > 1.0f && t != 5 && t != 7) ? 4.0 * p.L : 0.0;
    const double d = M(c, ZOD) + s;
    return rho * M(c, ZTKS) * k * d * d;
}

// Tube walls, pi rho L n (de - te) te on the mean diameter; fins count as an
// equivalent wall, de = do - 1.33 f and te = t + 0.33 f, with the fin height
// f by fins per inch (0.032 in from 30, 0.037 in from 28, else 0.0625 in);
// U-tubes add their bends to the length.
double tubeBundle(Pass& p, double rho, float fL, float fN) {
    double n = M(comp::Tubes, ZNO), b = 0.0, length = M(comp::Tubes, ZDIMB);
    if (M(comp::RearHeadCylinder, ZTYP) >= 70.0f && M(comp::RearHeadCylinder, ZTYP) <= 79.0f) {
        n = M(comp::Tubes, ZNO) / 2.0;
        b = n > 0.0 ? M(comp::Tubes, ZDIME) / n : 0.0;
        length = 2.0 * M(comp::Tubes, ZDIMB) + b;
    }
    const double wall = M(comp::TubeProjections, col::DimH) == 2.0f ? 1.08 : 1.0;
    const float f = M(comp::Tubes, ZTYP);
    double fin = 0.0;
    if (f >= 30.0f * fN)
        fin = 0.032 * fL;
    else if (f >= 28.0f * fN)
        fin = 0.037 * fL;
    else if (f > 1.0f)
        fin = 0.0625 * fL;
    const double de = M(comp::Tubes, ZOD) - 1.33 * fin;
    const double te = wall * M(comp::Tubes, ZTKS) + 0.33 * fin;
    p.xT = b > 0.0 ? (M(comp::ShellCylinder, ZOD) - 2.0 * M(comp::ShellCylinder, ZTKS)) / 4.0 + M(comp::Tubes, ZDIMB) / 2.0 : M(comp::RearTubesheet, ZDIMA) / 2.0;
    return Pi * rho * length * n * (de - te) * te;
}

// Baffle plates: the disc less the tube holes, times the share the cut leaves;
// the removed share (percent of the area) is a straight-line fit in the cut
// (percent of the diameter) per baffle type, the engine's own.
double baffles(double rho) {
    double cut = M(comp::BaffleRecord, ZDIME);
    if (cut < 1.0) cut *= 100.0;
    double removed;
    if (M(comp::Baffles, ZTYP) == 2.0f)
        removed = 1.2242 * cut + 0.7958;
    else if (M(comp::Baffles, ZTYP) == 3.0f)
        removed = 2.6164 * cut - 0.8473;
    else
        removed = 1.1509 * cut - 8.8375;
    const double r39 = M(comp::Baffles, ZOD) / 2.0, r38 = M(comp::Tubes, ZOD) / 2.0;
    const double plate = Pi * r39 * r39 * M(comp::Baffles, ZTKS) - M(comp::Tubes, ZNO) * Pi * r38 * r38 * M(comp::Baffles, ZTKS);
    return (1.0 - removed / 100.0) * rho * plate * M(comp::Baffles, ZNO);
}

// Saddle steel: a plate of 3/8 to 3/4 in by the vessel diameter (24, 48 and
// 72 in steps) over the web, base and rib areas, plus a 1/4 in wear plate of
// the shell's material when the saddle's differs; the engine's estimate.
double support(int c, double rho, double L) {
    const double dv = EXCHTP() == 4.0f ? M(comp::KettleShell, ZOD) : M(comp::ShellCylinder, ZOD);
    double t = 0.375 * L;
    if (dv > 72.0 * L)
        t = 0.75 * L;
    else if (dv > 48.0 * L)
        t = 0.625 * L;
    else if (dv > 24.0 * L)
        t = 0.5 * L;
    const double w = cells::SupportWidth();
    const double web = cells::SupportAxisDistance() - std::sqrt(std::fabs(dv * dv - w * w)) / 2.0;
    const double area = (cells::SupportHeightOrSaddleWidth() + web) * w + cells::SupportGussets() * web * cells::SupportHeightOrSaddleWidth();
    double wear = 0.0;
    if (M(c, ZMAT) != M(comp::ShellCylinder, ZMAT)) wear = w * cells::SupportHeightOrSaddleWidth() * (L / 4.0) * WeightDensity(M(comp::ShellCylinder, ZMAT), false);
    return t * area * rho + wear;
}

// Host and offset of a nozzle part c (61 to 100) of nozzle n.
void nozzlePart(int c, int n, double& arm, Share& share) {
    const double e = (M(c, ZNO) > 7.5f && EXCHTP() == 1.0f) ? M(comp::Tubes, ZDIMB) : 0.0;
    const std::int64_t host = wholePart(M(n, ZDIMF));
    const double x = M(n, ZDIMA) + e;
    if (host == 2 || host == 5) {
        arm = -x;
        share.front = true;
        share.bundle = M(comp::FrontHeadCylinder, ZTYP) == 31.0f;
    } else if (host == 3 || host == 6) {
        arm = x;
        share.rear = true;
    } else {
        arm = x;
    }
}

// A flat ring: pi rho t (ro^2 - ri^2).
double ring(int c, double rho) {
    const double ro = M(c, ZOD) / 2.0, ri = M(c, ZDIMA) / 2.0;
    return Pi * rho * M(c, ZTKS) * (ro * ro - ri * ri);
}

// Weight, lever arm and share of present component c, in the job's weight
// (lb, N, kgf) and length: a cylinder pi rho L (Do - t) t on its mean
// diameter, a tubesheet its disc less the tube holes, a body flange its ring
// and the hub on the cylinder it sits on.
void weigh(Pass& p, int c, double rho, float fL, float fN, double& a, double& d, Share& s) {
    a = d = 0.0;
    const double L = p.L;
    if (c == 1) {
        const double n = M(comp::KettleReducer, ZNO) > 0.0f ? M(comp::KettleReducer, ZNO) : 1.0;
        a = Pi * rho * n * M(comp::ShellCylinder, ZDIMA) * (M(comp::ShellCylinder, ZOD) - M(comp::ShellCylinder, ZTKS)) * M(comp::ShellCylinder, ZTKS);
        d = p.xS;
    } else if (c >= 2 && c <= 4) {
        a = Pi * rho * M(c, ZDIMA) * (M(c, ZOD) - M(c, ZTKS)) * M(c, ZTKS);
        if (c == 2) {
            d = p.xF;
            s.front = true;
        } else if (c == 3) {
            d = p.xR;
            s.rear = true;
        } else {
            d = M(comp::FrontTubesheetWork, ZTKS) + M(comp::FrontTubesheet, ZTKS) + M(comp::ShellFrontFlange, ZTKS) + M(comp::ShellFrontFlange, ZDIMC) + M(comp::ShellCylinder, ZDIMA) + M(comp::RearShellFlange, ZTKS) +
                M(comp::RearShellFlange, ZDIMC) + M(comp::RearTubesheet, ZTKS) + M(comp::RearTubesheetWork, ZTKS) + M(comp::LastBodyFlange, ZTKS) + M(comp::LastBodyFlange, ZDIMC) + M(comp::ShellCoverCylinder, ZDIMA) / 2.0;
        }
    } else if (c >= 5 && c <= 7) {
        a = coverWeight(p, c, rho);
        d = coverArm(c);
        s = coverShare(c);
    } else if (c >= 11 && c <= 16) {
        const double ro = M(c, ZOD) / 2.0, rt = M(comp::Tubes, ZOD) / 2.0;
        a = (Pi * ro * ro * M(c, ZTKS) - M(comp::Tubes, ZNO) * Pi * rt * rt * M(c, ZTKS)) * rho;
        if (c == 11) d = M(comp::FrontTubesheetWork, ZTKS) + M(comp::FrontTubesheet, ZTKS) / 2.0;
        if (c == 12) d = M(comp::RearTubesheet, ZDIMA) - M(comp::RearTubesheetWork, ZTKS) - M(comp::RearTubesheet, ZTKS) / 2.0;
        if (c == 15) d = M(comp::FrontTubesheetWork, ZTKS) / 2.0;
        if (c == 16) d = M(comp::RearTubesheet, ZDIMA) - M(comp::RearTubesheetWork, ZTKS) / 2.0;
        s.bundle = true;
    } else if (c >= 17 && c <= 25) {
        if (M(c, ZTKS) > 0.0f) {
            double hub = 0.0;
            if (c <= 23) {
                const double t = M(flangeCylinder(c), ZTKS);
                hub = Pi * rho * M(c, ZDIMC) * t * (M(c, ZDIMA) + t);
                p.lastFlange = c;
            } else if (p.lastFlange != 0) {
                // The floating-head parts have no cylinder of their own: the hub
                // of the body flange weighed before them stands in.
                const double t = M(flangeCylinder(p.lastFlange), ZTKS);
                hub = Pi * rho * M(p.lastFlange, ZDIMC) * t * (M(c, ZDIMA) + t);
            }
            a = hub + 1.1 * ring(c, rho);
        }
        d = flangeArm(p, c);
        s.front = c == 17 || c == 19;
        s.rear = c == 18 || c == 20;
        s.bundle = ((c == 19 || c == 24) && M(comp::FrontHeadCylinder, ZTYP) == 31.0f) ||
                   ((c == 18 || c == 25) && rearHeadOf(M(comp::RearHeadCylinder, ZTYP), 61.0f, 70.0f));
    } else if (c == 38) {
        a = tubeBundle(p, rho, fL, fN);
        d = p.xT;
        s.bundle = true;
    } else if (c == 39) {
        a = baffles(rho);
        d = M(comp::FrontTubesheetWork, ZTKS) + M(comp::FrontTubesheet, ZTKS) + M(comp::Baffles, ZDIMD) + M(comp::Baffles, ZDIME) * M(comp::Baffles, ZNO) / 2.0;
        s.bundle = true;
    } else if (c == 40) {
        const double r = M(comp::BaffleRecord, ZOD) / 2.0;
        a = Pi * rho * r * r * (M(comp::BaffleRecord, ZDIMA) * M(comp::BaffleRecord, ZDIMC) + M(comp::BaffleRecord, ZDIMB) * M(comp::BaffleRecord, ZDIMD));
        p.xTR = (M(comp::BaffleRecord, ZDIMC) + M(comp::BaffleRecord, ZDIMD)) / 4.0;
        d = p.xTR;
        s.bundle = true;
    } else if (c == 41) {
        const double ro = M(comp::ShellSideProcess, ZOD) / 2.0, ri = (M(comp::ShellSideProcess, ZOD) - 2.0 * M(comp::ShellSideProcess, ZTKS)) / 2.0;
        const double length = M(comp::ShellSideProcess, ZDIMA) * M(comp::TubeSideProcess, ZDIMA) + M(comp::ShellSideProcess, ZDIMB) * M(comp::TubeSideProcess, ZDIMB) +
                              M(comp::ShellSideProcess, ZDIMC) * M(comp::TubeSideProcess, ZDIMC) + M(comp::ShellSideProcess, ZDIMD) * M(comp::TubeSideProcess, ZDIMD);
        a = Pi * rho * (ro * ro - ri * ri) * length;
        d = p.xTR;
        s.bundle = true;
    } else if (c == 44 || c == 45) {
        a = rho * M(c, ZTKS) * (M(c, ZOD) * M(c, ZNO) * M(c, ZDIMA) + M(c, ZDIMB) * M(c, ZDIMC) * M(c, ZDIMD));
        if (c == 44) {
            d = p.xF;
            s.front = true;
            s.bundle = M(comp::FrontHeadCylinder, ZTYP) == 31.0f;
        } else {
            d = p.xR;
            s.rear = true;
            s.bundle = rearHeadOf(M(comp::RearHeadCylinder, ZTYP), 51.0f, 70.0f);
        }
    } else if (c == 46) {
        a = rho * M(comp::Weir, ZTKS) * 0.78 * M(comp::Weir, ZOD) * M(comp::Weir, ZNO);
        d = M(comp::Weir, ZDIMA);
    } else if (c >= 47 && c <= 50) {
        a = support(c, rho, L);
        d = M(c, ZDIMA);
    } else if (c >= 61 && c <= 70) {
        a = Pi * rho * M(c, ZDIMG) * (M(c, ZOD) - M(c, ZTKS)) * M(c, ZTKS);
        nozzlePart(c, c, d, s);
    } else if (c >= 71 && c <= 80) {
        const float type = M(c, ZTYP);
        if (type == 61.0f)
            p.kLast = 1.2;
        else if (type == 62.0f)
            p.kLast = 1.082;
        else if (type == 63.0f)
            p.kLast = 1.0;
        const double side = 4.0 * L + p.kLast * M(c, ZOD) + M(c, ZTKS);
        a = rho * M(c, ZTKS) * side * side;
        nozzlePart(c, c - 10, d, s);
    } else if (c >= 81 && c <= 90) {
        const double t = M(c - 20, ZTKS);
        const double ro = M(c, ZOD) / 2.0;
        a = ring(c, rho) + Pi * rho * M(c, ZDIMC) * t * (M(c, ZDIMA) + t);
        if (M(c - 20, ZDIMC) == 6.0f) a += Pi * rho * ro * ro * M(c, ZTKS);
        nozzlePart(c, c - 20, d, s);
    } else if (c >= 91 && c <= 100) {
        const double ro = M(c, ZOD) / 2.0, ri = M(c, ZDIMB) / 2.0;
        a = Pi * rho * M(c, ZTKS) * (ro * ro - ri * ri);
        nozzlePart(c, c - 30, d, s);
    } else if (c >= 101 && c <= 106) {
        const double r = M(c, ZOD) / 2.0;
        a = Pi * rho * M(c, ZNO) * M(c, ZDIMB) * r * r;
    } else if (c >= 107 && c <= 113) {
        a = ring(c, rho);
        d = flangeArm(p, c - 90);
        s.front = c == 107 || c == 109;
        s.rear = c == 108 || c == 110;
        s.bundle = c == 109 && M(comp::FrontHeadCylinder, ZTYP) == 31.0f;
    } else if (c == 114) {
        a = rho * M(comp::LongitudinalBaffle, ZTKS) * M(comp::LongitudinalBaffle, ZOD) * M(comp::LongitudinalBaffle, ZDIMA);
        d = M(comp::FrontTubesheet, ZTKS) + M(comp::LongitudinalBaffle, ZDIMA) / 2.0;
        s.bundle = true;
    } else if (c >= 115 && c <= 117) {
        const double ro = M(c, ZOD) / 2.0, rs = M(comp::ShellCylinder, ZOD) / 2.0;
        a = rho * M(c, ZTKS) * (2.0 * Pi * (ro * ro - rs * rs) + Pi * (M(c, ZOD) - M(c, ZTKS)) * M(c, ZDIMD));
        d = M(c, ZDIMA);
    } else if (c >= 118 && c <= 120) {
        const double r = M(c, ZOD) / 2.0;
        a = Pi * rho * M(c, ZTKS) * r * r;
        d = coverArm(c - 113);
        if (c == 118) {
            s.front = true;
            s.bundle = M(comp::FrontHeadCylinder, ZTYP) == 31.0f;
        }
        s.rear = c == 119;
    } else if (c == 126) {
        const double od = M(comp::KettleReducer, ZOD);
        a = 0.66 * rho * M(comp::KettleReducer, ZNO) * M(comp::KettleReducer, ZTKS) * ((od - M(comp::ShellCylinder, ZOD)) * 0.449 + od + 0.75 * L) *
            (2.0 * od + 0.75 * L);
        p.xK = M(comp::KettleReducer, ZNO) == 2.0f ? p.xT : p.xS + (M(comp::ShellCylinder, ZDIMA) + M(comp::KettleReducer, ZDIMA)) / 2.0;
        d = p.xK;
    } else if (c == 127) {
        a = Pi * rho * (M(comp::KettleShell, ZOD) - M(comp::KettleShell, ZTKS)) * M(comp::KettleShell, ZTKS) * M(comp::KettleShell, ZDIMA);
        d = M(comp::KettleReducer, ZNO) == 2.0f ? p.xT : p.xK + (M(comp::KettleReducer, ZDIMA) + M(comp::KettleShell, ZDIMA)) / 2.0;
    }
}

// A pass before its first part: the length factor and the reference
// distances of the shell, the front and the rear head cylinders.
Pass startPass() {
    Pass p;
    p.L = RUNSET(run::LengthFactor);
    p.xS = M(comp::KettleReducer, ZNO) == 2.0f ? M(comp::RearTubesheet, ZDIMA) / 2.0
                               : M(comp::FrontTubesheetWork, ZTKS) + M(comp::FrontTubesheet, ZTKS) + M(comp::ShellFrontFlange, ZTKS) + M(comp::ShellFrontFlange, ZDIMC) + M(comp::ShellCylinder, ZDIMA) / 2.0;
    p.xF = -(M(comp::FirstBodyFlange, ZTKS) + M(comp::FirstBodyFlange, ZDIMC) + M(comp::FrontHeadCylinder, ZDIMA) / 2.0);
    p.xR = M(comp::FloatingHeadFlange, ZTKS) + M(comp::FloatingHeadFlange, ZDIMC) + M(comp::RearHeadCylinder, ZDIMA) / 2.0 + M(comp::RearTubesheet, ZDIMA);
    return p;
}

bool weighed(int c) { return !(c >= 121 && c <= 125) && c < 129; }

// Components the weight table gives no weight: their density only goes to the
// dump, so a missing one is not worth a word.
bool weightless(int c) {
    return (c >= 8 && c <= 10) || (c >= 26 && c <= 37) || c == 42 || c == 43 || (c >= 51 && c <= 60) || c == 128;
}

void dumpComponent(Pass& p, int c, double rho, double a, double d) {
    char line[80];
    std::memset(line, ' ', sizeof line);
    OUTL03(0, "5", line, "W01L24", VOCTXT.BVOS.text(ComponentNameGroup, c));
    std::string& t = p.text;
    t += " " + std::string(line, 60) + "\r\n";
    t += "  ICOMP= " + traceInt(c, 4) + "\r\n";
    t += " DENS= " + traceFixed(rho, 18, 9) + " FWT= " + traceFixed(a, 12, 1) + " XLONG= " + traceFixed(d, 12, 1) +
         "\r\n";
    t += "  XMOM= " + traceFixed(a * d, 14, 1) + " SUMFWT= " + traceFixed(p.W, 14, 1) +
         " SUMCGS= " + traceFixed(p.Mom, 14, 1) + "\r\n";
    t += "\r\n";
}

void accessories(Pass& p) {
    float weights[10] = {}, distances[10] = {};
    for (int k = 1; k <= 10; ++k) {
        const float distance = item(3034 + k), weight = item(3044 + k);
        if (distance != 0.0f && weight != 0.0f) {
            p.W += weight;
            p.Mom += static_cast<double>(weight) * distance;
            weights[k - 1] = weight;
            distances[k - 1] = distance;
        }
    }
    WriteResultRealArray("ArWeightAccessories", weights, 10);
    WriteResultRealArray("ArWeightDist", distances, 10);
    char texts[10 * 40];
    for (int k = 0; k < 10; ++k) std::memcpy(texts + 40 * k, JOBLST.descriptions[20 + k].c, 40);
    WriteResultStringArray("ArWeightAccDes", texts, 40, 10);
    for (int k = 0; k < 10; ++k) std::memcpy(texts + 40 * k, JOBLST.descriptions[k].c, 40);
    WriteResultStringArray("Nozzle_Desc", texts, 40, 10);
}

}  // namespace

PartWeight WeighPart(int component) {
    if (component < comp::ShellCylinder || component > comp::ShellCover || !(M(component, ZMAT) > 0.0f)) return {};
    Pass p = startPass();
    const double rho = WeightDensity(M(component, ZMAT), true, false);
    double a = 0.0, d = 0.0;
    Share s;
    weigh(p, component, rho, 1.0f, 1.0f, a, d, s);
    return {a, d};
}

std::vector<PartWeight> FrontEndParts() {
    std::vector<PartWeight> parts;
    Pass p = startPass();
    const float fL = UNITSY() <= 1.0f ? 1.0f : 25.4f;
    const float fN = UNITSY() <= 1.0f ? 1.0f : 39.0f;
    for (int c = 1; c <= comp::MasterRows; ++c) {
        if (!(M(c, ZMAT) > 0.0f) || !weighed(c)) continue;
        const double rho = WeightDensity(M(c, ZMAT), true, false);
        double a = 0.0, d = 0.0;
        Share s;
        weigh(p, c, rho, fL, fN, a, d, s);
        if (s.front) parts.push_back({a, d});
    }
    return parts;
}

float CoverWeightFactor(std::int64_t coverType) {
    switch (coverType) {
        case 2: return 1.09f;
        case 3: return 1.082f;
        case 5: return 0.918f;
        case 7: return 1.571f;
        default: return 0.7854f;
    }
}

float WeightDensity(float material, bool codeRule, bool say) {
    const float units = UNITSY();
    if (!(units == 1.0f || units == 2.0f || units == 3.0f)) return 0.0f;
    const float steel = SteelDensity[static_cast<std::size_t>(units) - 1];
    if (codeRule && DesignCodeSpec() == 3.0f && units == 3.0f) return steel;
    float rho = 0.0f;
    if (material > 0.0f) {
        float temperature = 0.0f;
        PROP(propcode::Header, material, temperature, 0.0f, 0.0f);
        rho = PROPRES(11);
        if (units == 2.0f) rho *= 9.807f;
    }
    if (rho == 0.0f || !std::isfinite(rho)) {
        if (say && material > 0.0f) sayNoDensity(material);
        return steel;
    }
    return rho;
}

std::string WeightDumpPath() {
    const std::string report = ReportOutputPath();
    const std::size_t cut = report.find_last_of("\\/");
    if (cut == std::string::npos) return {};
    return report.substr(0, cut + 1) + "CEGR.TMP";
}

bool WriteWeightDump(const std::string& text) {
    const std::string path = WeightDumpPath();
    FileWriter file;
    bool ok = !path.empty() &&
              file.open(path, g_run.dumpStarted ? FileWriter::Mode::Append : FileWriter::Mode::Create);
    if (ok) ok = file.write(text.data(), text.size());
    if (ok) ok = file.finish(true);
    if (ok) {
        g_run.dumpStarted = true;
        return true;
    }
    file.finish(false);
    if (!g_run.dumpFailed) {
        g_run.dumpFailed = true;
        ReportFileFailureOnce("Weight dump not written: ", path.empty() ? std::string("CEGR.TMP") : path);
    }
    return false;
}

void ResetWeightsRun() { g_run = WeightsRun{}; }

void B_MASS2() {
    hostProgress(1, " B_MASS2 - Calculating the weight and center of gravity");
    VOCLOD("B_BVOS", "LAN", std::span<char>(VOCTXT.BVOS.area.c, VOCTXT.BVOS.area.size()));

    Pass p = startPass();
    p.dump = TRCKEYS.line[0].startsWith("CEGR");
    const float fL = UNITSY() <= 1.0f ? 1.0f : 25.4f;
    const float fN = UNITSY() <= 1.0f ? 1.0f : 39.0f;

    for (int c = 1; c <= comp::MasterRows; ++c) {
        if (!(M(c, ZMAT) > 0.0f) || !weighed(c)) continue;
        const double rho = WeightDensity(M(c, ZMAT), true, !weightless(c));
        double a = 0.0, d = 0.0;
        Share s;
        weigh(p, c, rho, fL, fN, a, d, s);
        if (c >= 5 && c <= 7 && M(c, ZTYP) == 1.0f) MASTARR(c, col::ShapeValue) = static_cast<float>(a);
        p.W += a;
        p.Mom += a * d;
        if (s.front) p.F += a;
        if (s.rear) p.R += a;
        if (s.bundle) p.B += a;
        if (p.dump) dumpComponent(p, c, rho, a, d);
    }

    accessories(p);

    const double cg = p.W != 0.0 ? p.Mom / p.W : 0.0;
    const float increment = RUNSET(run::HalfInchOr10mm);
    cells::CentreOfGravity() = increment > 0.0f ? B_RNDUP(static_cast<float>(cg), 1.0f, increment) : static_cast<float>(cg);
    cells::WeighedUnitWeight() = static_cast<float>(p.W);
    cells::EmptyWeight() = item(in::EmptyWeightGiven) > 0.0f ? item(in::EmptyWeightGiven) : static_cast<float>(p.W);
    cells::BundleWeight() = item(in::BundleWeightGiven) > 0.0f ? item(in::BundleWeightGiven) : static_cast<float>(p.B);

    B_VOLWGT();

    MASTARR(comp::FirstLiftingLug, col::DimB) = static_cast<float>(p.F);
    MASTARR(comp::SecondLiftingLug, col::DimB) = cells::EmptyWeight();
    MASTARR(comp::ThirdLiftingLug, col::DimB) = static_cast<float>(p.R);

    if (p.dump) {
        p.text += " SUMFWT= " + traceFixed(p.W, 16, 1) + " SUMCGS= " + traceFixed(p.Mom, 16, 1) +
                  " CGLONG= " + traceFixed(cg, 16, 1) + "\r\n";
        p.text += " BUNDLE= " + traceFixed(p.B, 16, 1) + "\r\n";
        p.text += " ZDIMA(123)= " + traceFixed(cells::FullWeight(), 16, 0) + "\r\n";
        WriteWeightDump(p.text);
    }
}

}  // namespace pyrle
