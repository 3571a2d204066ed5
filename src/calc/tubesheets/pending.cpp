// Placeholders until these routines are built: each only says that it ran, and
// the two drivers hand back thicknesses of 0.
#include "calc/tubesheets/tubesheets.h"

#include "platform/host.h"

namespace pyrle {

// Built with the tubesheets; until then the tube projection stays as the tube
// section found it.
void B_TTSWLD(float, float, float, float, float, float, float, float, float, float, float&, float&, float&,
              float&, float) {}

void B_TSFXMA(float, float, float, float, float& temaFront, float& temaRear, float& codeFront, float& codeRear,
              std::int64_t& restart) {
    hostProgress(1, " B_TSFXMA");
    temaFront = temaRear = codeFront = codeRear = 0.0f;
    restart = 0;
}

void B_UHXFLT(float&, float& codeThickness, std::int64_t& rerun) {
    hostProgress(1, " B_UHXFLT");
    codeThickness = 0.0f;
    rerun = 0;
}

void B_BNDPRP() { hostProgress(1, " B_BNDPRP"); }

}  // namespace pyrle

// Kelvin functions and chart factors: 0 until built.
#include "calc/tubesheets/kelvin_charts.h"

namespace pyrle {

void B_KLVCOF(std::int64_t&, double& factorial) { factorial = 0.0; }
float B_KBER(double&) { return 0.0f; }
float B_KBEI(double&) { return 0.0f; }
float B_KBERP(double&) { return 0.0f; }
float B_KBEIP(double&) { return 0.0f; }
float B_TSCHT1(float&, float&) { return 0.0f; }
float B_TSCHT2(float&, float&) { return 0.0f; }
float B_TSCHT3(float&, float&) { return 0.0f; }

}  // namespace pyrle
