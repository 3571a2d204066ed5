// One cylindrical component from its design data to the stored work record: the
// shell, head and cover cylinders, the kettle cylinder, the tubes, nozzle necks
// and the expansion-joint parts. The wall itself is B_BCYLX's; this driver
// gathers what B_BCYLX needs, adds the external-pressure and ring steps, writes
// the results back into the Master Array and stores the work record.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "calc/shells/driver_calls.h"
#include "calc/shared/pressure_parts.h"
#include "calc/shells/work_access.h"
#include "data/bits_key.h"
#include "data/input.h"
#include "data/trckeys.h"
#include "data/master.h"
#include "data/neighbour_records.h"
#include "data/property_records.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/whole.h"
#include "data/words.h"
#include "services/results.h"
#include "platform/files.h"
#include "platform/host.h"
#include "platform/said.h"
#include "services/databank.h"
#include "services/engineering.h"
#include "services/property.h"
#include "services/result_store.h"

namespace pyrle {
namespace {

using work::item;
using work::M;
using work::W;
using work::within;

// Records 1 to 5 of set B, the part of the work record a copy keeps.
using Kept = std::array<float, 500>;
// The copy runs 500 floats on from B(1, 1), so it relies on the records lying one after another in
// memory. Nothing past that block is saved or restored.
Kept keep() {
    Kept k{};
    std::copy_n(&COMPRSLT.B(1, 1), k.size(), k.begin());
    return k;
}
void bringBack(const Kept& k) { std::copy(k.begin(), k.end(), &COMPRSLT.B(1, 1)); }
// Clears the same 500 words that keep() copies, so a pass cannot read a result left by the pass
// before it or by another component.
void clearWork() { std::fill_n(&COMPRSLT.B(1, 1), Kept{}.size(), 0.0f); }

// The thickness left over the requirement: the smaller of the required thickness
// and (when given) the stress answer's word 2, less the allowance and the corrosion.
float spareThickness() {
    // Word 2 counts only when positive; without that test a zero would win the minimum. With 0.5
    // required, word 2 at 0.4, an under-tolerance of 0.05 and corrosion of 0.125, the answer is
    // 0.4 - 0.05 - 0.125 = 0.225. Nothing holds it at zero, so it can be negative.
    const float required = W(cylw::DesignStressWord2) > 0.0f ? std::min(W(cylw::RequiredThickness), W(cylw::DesignStressWord2)) : W(cylw::RequiredThickness);
    return required - W(cylw::PipeUnderTolerance) - W(cylw::CorrosionAllowance);
}

// The call names only the component number, so the work record must already hold the section that
// belongs under it. That is why writeBack swaps the fin-root words in and out around its second
// store.
void store(std::int64_t component) {
    std::int64_t status = 0;
    DSKIO(2, 1, 4, component, status);
}

// Given allowable stress items of the components 1 to 7.
constexpr std::array<int, 7> GivenStressItem{in::GivenShellAllowable,       in::GivenChannelAllowable,
                                             in::GivenRearCylinderAllowable, in::GivenShellCoverCylinderAllowable,
                                             in::FrontCoverAllowableGiven,   in::RearCoverAllowableGiven,
                                             in::ShellCoverAllowableGiven};

// Sizes one component in repeated passes. setUp fixes what holds for the whole run, pass gathers
// the input and fills the work record, decide asks for a repeat, and writeBack stores the result
// once the passes have settled. Values meant for the next pass travel in members or in the Master
// Array, because each pass clears the work record first.
class Cylinder {
public:
    // Side 0 reads its design data from row 124 and side 1 from row 125. The side must be 0 or 1,
    // which B_CYLNDR checks before it builds the object.
    Cylinder(std::int64_t c, std::int64_t s, float tb1) : c_(c), s_(s), tb1_(tb1), R_(124 + s) {}
    void run();

private:
    void setUp();
    void pass();
    void diameters();
    void joint();
    void endFlagAndTemperature();
    void pressures();
    void givenStress();
    void afterWall();
    void bandLength();
    void externalPressure();
    bool decide();  // true: the pass repeats
    // This pass's wall for B_BCYLX, of given thickness t and outside diameter od.
    CylinderWall wall(float& code, float t, float od) {
        // The members are read at the moment of the call, so joint, endFlagAndTemperature,
        // pressures and givenStress must all have run before it. The plain tube and its fin root
        // share everything here except thickness and outside diameter.
        return {.component = c_, .givenStress = Sg_, .pressure = P_, .temperature = T_, .radiography = radiography_,
                .corrosionAllowance = ca_, .efficiency = e_, .material = M(c_, col::Material), .givenThickness = t,
                .insideDiameter = id_, .outsideDiameter = od, .nozzleBasisThickness = tb1_, .temaClass = tema_,
                .option = 0.0f, .ambientTemperature = M(comp::ShellSide + s_, col::AmbientStressTemperature),
                .minimumThickness = tmin_, .code = code,
                .codapRadiography = M(comp::ShellSideTubesheetData + s_, col::RadiographyCategory), .endFlag = F_,
                .extraAllowance = A_};
    }
    void ringRow();
    void writeBack();

    bool tubes() const { return c_ == comp::Tubes; }
    bool nozzle() const { return within(c_, 61, 70); }
    // Both root dimensions must be positive as well as the type being 2 or more; otherwise the
    // tube is handled as a plain one throughout. The same test guards the second section in pass,
    // externalPressure and writeBack, so these stay in step.
    bool finned() const {
        return tubes() && M(comp::Tubes, col::Type) >= 2.0f && M(comp::BaffleRecord, col::FinRootDiameter) > 0.0f && M(comp::BaffleRecord, col::FinRootThickness) > 0.0f;
    }
    bool rearHeadInside() const { return c_ == 3 && M(comp::RearHeadCylinder, col::Type) >= 41.0f && M(comp::RearHeadCylinder, col::Type) <= 49.0f; }
    bool highPressureClosure() const { return c_ == 2 && M(comp::FrontHeadCylinder, col::Type) == 34.0f; }

    const std::int64_t c_, s_;
    const float tb1_;
    const std::int64_t R_;  // the side's design-data row
    std::int64_t code_ = 0;
    // These four outlive a pass. decide raises tmin_ for the next one, and the tube branches
    // replace T_ and A_, so setUp must not be run again between passes.
    float T_ = 0, Tv_ = 0, A_ = 0, tmin_ = 0;
    bool repeated_ = false;  // the external-pressure repeat has run
    bool finalPass_ = false;
    float neckWallBefore_ = 0;  // the neck's wall before it took the external-pressure one
    // Counts the raises so that decide stops after three, which keeps the loop in run within its
    // limit.
    int neckRaises_ = 0;

    // Gathered in each pass.
    float id_ = 0, od_ = 0, ca_ = 0, radiography_ = 0, tema_ = 0, e_ = 0, t_ = 0, F_ = 0, P_ = 0, Pe_ = 0,
          Sg_ = 0;
    // Holds the root's words while the shared work record serves the plain tube. It is filled
    // after the wall design, refreshed after the external check and stored from writeBack.
    Kept root_{};  // the fin-root section of finned tubes
    float rootW3_ = 0, rootW98_ = 0;
};

void Cylinder::run() {
    setUp();
    // One pass, at most three for a neck the external check raises, one repeat
    // for the external-pressure thickness and one final pass of a nozzle neck:
    // never more than six.
    for (int passes = 1; passes <= 6; ++passes) {
        pass();
        // A repeat skips the ring row and the neck maxima, since the wall they would rest on is
        // about to be designed again.
        if (decide()) continue;
        if (c_ == 1 || c_ == comp::KettleShell) ringRow();
        if (nozzle() || within(c_, 151, 160)) {
            // These maxima are applied after each settled pass. The final pass clears the work
            // record, so what was raised before it is lost and has to be raised again here.
            W(cylw::RequiredThickness) = std::max(W(cylw::RequiredThickness), W(cylw::ExternalLeastThickness));
            W(cylw::MinimumThickness) = std::max(W(cylw::MinimumThickness), W(cylw::ExternalLeastThickness));
            // The extra pass is run once: the flag is set before the loop goes round, and the next
            // arrival here falls through to the break. For a nozzle the flag also lets decide
            // write the thickness to the Master Array.
            if (!finalPass_) {
                finalPass_ = true;
                continue;
            }
        }
        break;
    }
    // Reached once, after the last pass, so the Master Array and the stored record both take the
    // settled wall.
    writeBack();
    // neckWallBefore_ is positive only when decide raised the neck. The warning waits until now so
    // that it can quote the wall before the first raise beside the one finally written, giving one
    // message however many raises there were.
    if (neckWallBefore_ > 0.0f) B_MSGPST(720, WarningKind, 0, 0, 0, neckWallBefore_, M(c_, col::Thickness));
}

void Cylinder::setUp() {
    CURCMP() = static_cast<float>(c_);
    hostProgress(1, " B_CYLNDR - Entering - component: " + std::to_string(c_));
    code_ = wholePart(DesignCodeSpec());
    T_ = M(R_, col::DesignTemperature);
    // Zero stands for no vacuum temperature, and externalPressure then falls back on T_. A
    // negative vacuum temperature is therefore treated as not given.
    Tv_ = M(R_, col::VacuumDesignTemperature) > 0.0f ? M(R_, col::VacuumDesignTemperature) : 0.0f;

    A_ = s_ == 1 ? cells::TubeExtraAllowance() : cells::ShellExtraAllowance();
    // For exchanger type 5, components 2 and 3 take the shell allowance when it is positive and
    // the tube one otherwise, whichever side was passed in.
    if ((c_ == 2 || c_ == 3) && EXCHTP() == 5.0f) A_ = cells::ShellExtraAllowance() > 0.0f ? cells::ShellExtraAllowance() : cells::TubeExtraAllowance();
    // Tubes start from zero because pass works out their own extra allowance from the tube input.
    if (tubes()) A_ = 0.0f;

    tmin_ = 0.0f;
    // Only components 1 to 4 of exchanger type 5 start with a least thickness. For the others
    // tmin_ stays zero until decide puts the external-pressure thickness in it.
    if (EXCHTP() == 5.0f && c_ < 5) tmin_ = M(comp::ShellSideTubesheetData + s_, col::LeastThickness);
    if (tubes()) tmin_ = 0.0f;
}

// Finds a candidate for each diameter and then lets one through, so the wall design receives at
// most one non-zero value.
void Cylinder::diameters() {
    const float L = RunLengthFactor();
    float odCandidate = 0.0f, idCandidate = 0.0f;
    if (highPressureClosure()) {
        // With L at 1, the two inch words at 0.125 and 0.25 and an increment of 0.0625, a is
        // 0.8125 and the closure allowance is 0.25 + 1.625 + 0.625 = 2.5. The increased inside
        // diameter matters to the wall only if the front head has no outside diameter, as that one
        // governs below.
        const float a = RUNSET(run::EighthInchOr3mm) + RUNSET(run::ThicknessIncrement) + 0.625f * L;
        W(cylw::ClosureAllowance) = RUNSET(run::QuarterInchOr6mm) + 2.0f * a + 0.625f * L;
        idCandidate = B_RNDUP(M(comp::FrontHeadCylinder, col::InsideDiameter) + W(cylw::ClosureAllowance), 1.0f, RUNSET(run::ThicknessIncrement));
        odCandidate = M(comp::FrontHeadCylinder, col::OutsideDiameter);
    } else if (c_ == 27) {
        odCandidate = M(comp::FirstNozzleStandardRow, col::OutsideDiameter);
        idCandidate = M(comp::FirstNozzleStandardRow, col::DimA);
    } else if (c_ == comp::KettleShell) {
        odCandidate = M(comp::KettleShell, col::OutsideDiameter);
        idCandidate = M(comp::KettleShell, col::KettleInsideDiameter);
    } else if (nozzle()) {
        // A neck with an inside diameter still offers its outside diameter unless that is
        // negative, and a positive one then wins. With neither given, both diameters go on as
        // zero.
        if (M(c_, col::NozzleInsideDiameter) > 0.0f) {
            idCandidate = M(c_, col::NozzleInsideDiameter);
            if (!(M(c_, col::OutsideDiameter) < 0.0f)) odCandidate = M(c_, col::OutsideDiameter);
        } else if (M(c_, col::OutsideDiameter) > 0.0f) {
            odCandidate = M(c_, col::OutsideDiameter);
        }
    } else {
        // Tubes never offer an inside diameter, so id_ is zero for them. The fin-root call depends
        // on this, as it passes its own outside diameter along with the same id_.
        if (M(c_, col::InsideDiameter) > 0.0f && !tubes()) idCandidate = M(c_, col::InsideDiameter);
        odCandidate = M(tubes() ? 38 : c_, col::OutsideDiameter) > 0.0f ? M(tubes() ? 38 : c_, col::OutsideDiameter) : 0.0f;
    }
    // The outside diameter governs when there is one.
    id_ = idCandidate;
    od_ = 0.0f;
    if (odCandidate > 0.0f) {
        id_ = 0.0f;
        od_ = odCandidate;
    }
    // For this rear head the inside diameter is dropped even when there is no outside diameter to
    // replace it.
    if (rearHeadInside()) id_ = 0.0f;
}

// Later assignments override earlier ones: the general value, then the shell's or head's side
// value, then the component's own. W(cylw::JointEfficiency) is filled only from an own value and
// stays zero when a fallback was used, while e_ carries the efficiency in force.
void Cylinder::joint() {
    W(cylw::JointEfficiency) = 0.0f;
    float e0 = 0.0f;
    // Exchanger type 5 reads entry 5 for either side; the others read entry 5 for side 0 and entry
    // 6 for side 1. A positive nozzle basis thickness switches this source off.
    if (code_ == 2 && !(tb1_ > 0.0f)) e0 = INPTXT.CHGXY(EXCHTP() == 5.0f ? 5 : 5 + s_);
    if (tubes()) e0 = 1.0f;
    if (c_ == 1 && cells::ShellJointEfficiency() > 0.0f) e0 = cells::ShellJointEfficiency();
    if ((c_ == 2 || c_ == 3) && M(comp::TubeSideTubesheetData, col::SideJointEfficiency) > 0.0f) e0 = M(comp::TubeSideTubesheetData, col::SideJointEfficiency);
    e_ = e0;
    if (within(c_, 1, 4)) {
        // Rows 101 to 104 hold the own efficiencies of components 1 to 4. A zero or negative entry
        // means none, so the word is reset and e0 is put back.
        W(cylw::JointEfficiency) = M(100 + c_, col::OwnJointEfficiency);
        e_ = W(cylw::JointEfficiency);
        if (!(W(cylw::JointEfficiency) > 0.0f)) {
            W(cylw::JointEfficiency) = 0.0f;
            e_ = e0;
        }
    }
    if (c_ == comp::KettleShell && M(comp::KettleShell, col::KettleJointEfficiency) > 0.0f) e_ = W(cylw::JointEfficiency) = M(comp::KettleShell, col::KettleJointEfficiency);
}

// Runs after joint() and after pass has set tema_, because for necks it replaces both the
// efficiency and the class chosen there.
void Cylinder::endFlagAndTemperature() {
    F_ = 0.0f;
    if (tubes()) {
        F_ = 1.0f;
        // The hotter side governs the tubes unless a positive tube design temperature is given,
        // which replaces it even when it is lower.
        T_ = std::max(M(comp::ShellSide, col::DesignTemperature), M(comp::TubeSide, col::DesignTemperature));
        if (M(comp::Tubes, col::TubeDesignTemperature) > 0.0f) T_ = M(comp::Tubes, col::TubeDesignTemperature);
        const float shellSide = M(comp::ShellSideProcess, col::ProcessValue);
        // Compares magnitudes, but a cold shell side against a positive design temperature is let
        // through. T_ 200 with 300 warns, -20 with -50 warns, and 100 with -150 does not.
        if (std::fabs(T_) < std::fabs(shellSide) && item(in::TestAsDesign) != 2.0f && (!(shellSide < 0.0f) || !(T_ > 0.0f)))
            B_MSGPST(765, WarningKind, 0, 0, 0, shellSide, T_);
        W(cylw::SecondEfficiency) = 1.0f;
        return;
    }
    // Components 115 to 117 skip the flag call, so their end flag stays zero and their efficiency
    // and class stay as gathered.
    if (!within(c_, 115, 117)) {
        driverCalls.cmpflg(c_, F_);
        if (nozzle() || within(c_, 151, 160)) tema_ = 4.0f;
        // This test reads the flag just set by cmpflg, so it has to follow that call. It overrides
        // whatever efficiency joint() found.
        if (nozzle() && F_ == 0.0f && radiography_ == 1.0f) e_ = 0.85f;
    }
    W(cylw::SecondEfficiency) = s_ == 0 ? cells::ShellSecondEfficiency() : cells::TubeSecondEfficiency();
    // A missing second efficiency becomes 1, so that it takes nothing off the strength.
    if (!(W(cylw::SecondEfficiency) > 0.0f)) W(cylw::SecondEfficiency) = 1.0f;
}

// Components other than tubes get only their side's design pressure here; their external pressure
// is read later, in externalPressure. Tubes see both sides and may have the two pressures
// reworked.
void Cylinder::pressures() {
    P_ = RUNSET(run::ShellDesignPressure + s_);
    Pe_ = 0.0f;
    if (!tubes()) return;
    if (item(in::DifferentialDesign) == 2.0f) {
        // Differential design: the tubes carry the difference of the side pressures.
        if (!(RUNSET(run::TubeDesignPressure) > RUNSET(run::ShellDesignPressure))) {
            P_ = RUNSET(run::TubeVacuumPressure) != 0.0f ? RUNSET(run::TubeVacuumPressure) : 0.0001f;
            Pe_ = RUNSET(run::ShellDesignPressure) - RUNSET(run::TubeDesignPressure);
        } else {
            P_ = RUNSET(run::TubeDesignPressure) - RUNSET(run::ShellDesignPressure);
            Pe_ = RUNSET(run::ShellVacuumPressure) != 0.0f ? RUNSET(run::ShellVacuumPressure) : 0.00001f;
        }
        // These cells serve as both input and output. A positive cell replaces the computed
        // pressure; one that is not positive receives it. Later passes and later calls therefore
        // read back a positive pressure from here and not the fresh difference.
        if (cells::DifferentialInsidePressure() > 0.0f) P_ = cells::DifferentialInsidePressure();
        if (cells::DifferentialOutsidePressure() > 0.0f) Pe_ = cells::DifferentialOutsidePressure();
        if (!(cells::DifferentialInsidePressure() > 0.0f)) cells::DifferentialInsidePressure() = P_;
        if (!(cells::DifferentialOutsidePressure() > 0.0f)) cells::DifferentialOutsidePressure() = Pe_;
    } else {
        // Shell vacuum adds to the pressure inside the tubes. Its magnitude is used, so 150 with a
        // vacuum of -15 gives 165.
        P_ += std::fabs(RUNSET(run::ShellVacuumPressure));
    }
}

void Cylinder::givenStress() {
    Sg_ = 0.0f;
    if (within(c_, 1, 4)) Sg_ = item(GivenStressItem[static_cast<std::size_t>(c_ - 1)]);
    if (tubes()) Sg_ = item(in::TubeAllowableGiven);
    if (!nozzle()) return;
    // This is how a raised neck takes effect: decide writes the raised wall into this cell and the
    // next pass picks it up here. It must come after pass has set t_ from the thickness column.
    if (M(c_, col::GivenNeckThickness) > 0.0f) t_ = M(c_, col::GivenNeckThickness);
    const std::int64_t host = wholePart(M(c_, col::NozzleHost));
    // The host number comes from data, so it is checked before it is used as a row. A host without
    // a material ends the step, leaving no given stress for the neck.
    if (!within(host, 1, comp::MasterRows) || !(M(host, col::Material) > 0.0f)) return;
    // A neck borrows its host's given stress only when both are of the same material. The limit of
    // 7 also keeps the index inside GivenStressItem.
    if (M(c_, col::Material) == M(host, col::Material) && host <= 7)
        Sg_ = item(GivenStressItem[static_cast<std::size_t>(host - 1)]);
    float temperature = T_;
    PROP(propcode::Header, M(host, col::Material), temperature, 0.0f, 0.0f);
    // Reads the answer of the PROP call just above, so no other property look-up may come between
    // them.
    W(cylw::MaterialCode) = static_cast<float>(wholePart(PROPRES(5)));
}

// The order of the steps matters: the later ones overwrite values set by the earlier ones, and the
// wall design needs them all. The external check comes last because it works on the wall just
// designed.
void Cylinder::pass() {
    clearWork();
    diameters();

    ca_ = M(R_, col::CorrosionAllowance);
    if (c_ == comp::ExpansionJoint) ca_ = M(comp::TubeSideTubesheetData, col::ExpansionJointAllowance);
    // A clad component takes its corrosion allowance from the input item instead of the design
    // row, with a negative entry counted as zero.
    if (M(c_, col::CladdingMaterial) > 0.0f) {
        if (c_ == 1 || c_ == 4 || c_ == 126 || c_ == 127) ca_ = std::max(0.0f, item(in::ShellCorrosionAllowance));
        if (c_ == 2 || c_ == 3) ca_ = std::max(0.0f, item(in::TubeCorrosionAllowance));
    }
    if (tubes()) {
        ca_ = 0.0f;
        // One assignment sets both the allowance for this pass and a shared cell, so the cell
        // changes only when a positive tube allowance was entered.
        if (item(in::TubeWallAllowance) > 0.0f) ca_ = cells::ImpingementAllowance() = item(in::TubeWallAllowance);
    }

    if (tubes()) {
        if (item(in::TubeExtraAllowance) > 0.0f) A_ = item(in::TubeExtraAllowance);
        float temperature = T_;
        PROP(propcode::Header, M(comp::Tubes, col::Material), temperature, 0.0f, 0.0f);
        // Without an entered allowance, this setting takes a tenth of the tube wall: 0.083 gives
        // 0.0083. A_ survives the pass, so a repeat finds it positive and keeps it.
        if (M(comp::TubeProjections, col::DimH) == 1.0f && !(A_ > 0.0f)) A_ = 0.1f * M(comp::Tubes, col::Thickness);
        cells::TubeExtraAllowanceUsed() = A_;
        radiography_ = 3.0f;
        tema_ = 4.0f;
    } else {
        radiography_ = M(R_, col::Radiography);
        if (c_ == comp::ExpansionJoint && cells::ExpansionJointRadiography() > 0.0f) radiography_ = cells::ExpansionJointRadiography();
        tema_ = TEMCLS();
        const float jointType = M(comp::ExpansionJoint, col::Type);
        if (c_ == 115 || c_ == 116 || nozzle() ||
            (c_ == comp::ExpansionJoint &&
             (jointType == 91.0f || jointType == 92.0f || jointType == 191.0f || jointType == 192.0f)))
            tema_ = 4.0f;
    }

    joint();

    t_ = M(c_, col::Thickness);
    // The record keeps the thickness from the component's row, before the expansion-joint item or
    // a given neck wall can replace t_.
    W(shcyl2::GivenThickness, SecondRecord) = t_;
    if (c_ == comp::ExpansionJoint && item(in::ExpansionJointThickness) != 0.0f) t_ = item(in::ExpansionJointThickness);

    endFlagAndTemperature();
    pressures();
    givenStress();

    float codeInForce = DesignCodeSpec();  // B_BCYLX writes the code in force back into it
    if (finned()) {
        // The fin-root section first; its result is kept beside the plain tube's.
        driverCalls.bcylx(wall(codeInForce, M(comp::BaffleRecord, col::FinRootThickness), M(comp::BaffleRecord, col::FinRootDiameter)),
                          COMPRSLT.B);
        // Worked out now, while the work record still belongs to the root, so that the copy kept
        // on the next line carries it into the stored root record.
        W(cylw::NetRequiredThickness) = spareThickness();
        root_ = keep();
        rootW3_ = W(cylw::RequiredThickness);
        // Zero marks that no external result exists for the root yet. writeBack then leaves the
        // root out of the external minimum.
        rootW98_ = 0.0f;
    }
    driverCalls.bcylx(wall(codeInForce, t_, od_), COMPRSLT.B);
    afterWall();
    bandLength();
    externalPressure();
}

void Cylinder::afterWall() {
    if (nozzle()) M(c_, col::CladdingAllowable) = W(cylw::CorrosionAllowance);
    if (within(c_, 1, 4)) {
        // Rows 101 to 104 receive the efficiency beside the given one that joint() reads, in a
        // separate column, so a later pass still sees the input unchanged.
        M(100 + c_, col::JointEfficiencyUsed) = W(cylw::JointEfficiency);
        M(c_, col::CylinderAllowance) = W(cylw::CorrosionAllowance);
        CMPGEO.cylinder(c_).corrosion = W(cylw::CorrosionAllowance);
    }
    if (c_ == comp::KettleShell) cells::KettleJointEfficiencyUsed() = W(cylw::JointEfficiency);
}

// Must run before externalPressure, which reads the length column that may be rewritten here.
void Cylinder::bandLength() {
    if (c_ != 1) return;
    const bool band = (EXCHTP() == 4.0f && item(in::FloatingBand) == 1.0f) ||
                      (EXCHTP() == 1.0f && (M(comp::ShellCylinder, col::Type) == 60.0f || M(comp::KettleShell, col::Material) > 0.0f));
    if (!band) return;
    // The length is 1.8 times the root of diameter times wall. A diameter of 40 and a wall of 0.5
    // give 1.8 x 4.472 = 8.05 before B_RNDUP.
    const double product = static_cast<double>(W(cylw::CorrodedInsideDiameter)) * W(cylw::Thickness);
    // The negated comparison also catches a product that is not a number, so neither that nor a
    // negative value reaches the square root.
    if (!(product >= 0.0) || !std::isfinite(product)) return;
    const float Lb = B_RNDUP(static_cast<float>(1.8 * std::sqrt(product)), 1.0f, RUNSET(run::ThicknessIncrement));
    // Nothing changes when both lengths already reach Lb. Once either is short, both are
    // rewritten, and a given length is preferred to Lb even where it is shorter.
    if (!(M(comp::ShellCylinder, col::DimC) < Lb || M(comp::ShellCylinder, col::ExternalPressureLength) < Lb)) return;
    const float given457 = item(in::ShellLengthGiven);
    M(comp::ShellCylinder, col::DimC) = given457 > 0.0f ? given457 : Lb;
    M(comp::ShellCylinder, col::ExternalPressureLength) = M(comp::ShellCylinder, col::GivenExternalLength) > 0.0f ? M(comp::ShellCylinder, col::GivenExternalLength) : (given457 > 0.0f ? given457 : Lb);
    M(comp::ShellCylinder, col::DimA) = M(comp::ShellCylinder, col::DimC);
    // The warning quotes the given length that governs the external check: its own entry first,
    // the shell length only if that did not trigger.
    if (M(comp::ShellCylinder, col::GivenExternalLength) > 0.0f && M(comp::ShellCylinder, col::GivenExternalLength) < Lb)
        B_MSGPST(963, WarningKind, 0, 0, 0, M(comp::ShellCylinder, col::GivenExternalLength), Lb);
    else if (given457 > 0.0f && given457 < Lb)
        B_MSGPST(963, WarningKind, 0, 0, 0, given457, Lb);
}

// A pull-through bundle's cylinder takes the external pressure of the tubes.
bool pullThroughOf(std::int64_t c) {
    // All of these conditions must hold together. keepable() asks the same question, since a
    // cylinder that passes this test needs the external check and its answer must not be kept.
    const float exchanger = EXCHTP();
    return M(c, col::CountOrKind) == 9.0f && M(c, col::DimB) == 360.0f && (exchanger == 3.0f || exchanger == 4.0f) && M(comp::TubeSide, col::Passes) == 1.0f &&
           item(in::RearHeadType) != 8.0f && M(comp::TubeNozzleStandardRow, ZTYP) != 2.0f;
}

void Cylinder::externalPressure() {
    const bool pullThrough = pullThroughOf(c_);
    // Leaving here keeps the external results at the zeros set by clearWork, which decide reads as
    // no external requirement.
    if (!(tubes() || pullThrough || M(comp::ShellSideTubesheetData + s_, col::VacuumPressure) != 0.0f)) return;

    if (!tubes()) Pe_ = RUNSET(run::ShellVacuumPressure + s_);
    float Le = W(cylw::ExternalLengthGiven) = M(c_, col::ExternalPressureLength);
    if (nozzle()) {
        Le = 0.0f;
        // The first positive length wins, in the order listed, and the first three come from the
        // row ten below the neck's. If none is positive, a default of 6 or 150 is taken according
        // to the unit system.
        for (const float length : {M(c_ + 10, col::GivenNeckLength), M(c_ + 10, col::DimI), M(c_ + 10, col::NeckLength), M(c_, col::ExternalPressureLength)}) {
            if (length > 0.0f) {
                Le = length;
                break;
            }
        }
        if (!(Le > 0.0f)) Le = UNITSY() == 1.0f ? 6.0f : 150.0f;
    }
    if (within(c_, 115, 117)) Le = M(c_, col::CylinderLength);
    if (tubes()) {
        Le = M(comp::Tubes, col::StraightTubeLength);
        // Under differential design Pe_ was already settled by pressures() and must not be
        // replaced. Otherwise tube vacuum adds to shell pressure: -15 and 150 give 165.
        if (!(item(in::DifferentialDesign) > 1.0f)) Pe_ = std::fabs(RUNSET(run::TubeVacuumPressure)) + RUNSET(run::ShellDesignPressure);
    }
    if (pullThrough) Pe_ = std::fabs(RUNSET(run::TubeVacuumPressure)) + RUNSET(run::ShellDesignPressure);

    if (c_ == 1 || c_ == comp::KettleShell) {
        const std::int64_t ringRow = c_ == 1 ? comp::ShellRing : comp::KettleRing;
        // The ring data has to be in the work record before epcal is called, since it is passed to
        // that routine only through the shared record.
        W(shcyl2::RingCount, SecondRecord) = M(ringRow, col::RingCount);
        W(shcyl2::RingMaterial, SecondRecord) = M(ringRow, col::Material);
    }
    W(shcyl2::ExtraAllowance, SecondRecord) = A_;

    float Te = Tv_ > 0.0f ? Tv_ : T_;
    // The shell-side temperature and the entered external temperature are considered only when a
    // vacuum temperature exists; without one the tubes are checked at T_. The entered value
    // replaces the larger of the other two.
    if (tubes() && Tv_ > 0.0f) {
        Te = std::max(Te, M(comp::ShellSide, col::DesignTemperature));
        if (item(in::TubeExternalTemperature) != 0.0f) Te = item(in::TubeExternalTemperature);
    }

    // Set last, so for components 5 to 7 the outside diameter serves as length whatever the
    // earlier rules chose.
    if (within(c_, 5, 7)) Le = M(c_, col::OutsideDiameter);

    driverCalls.epcal(c_, Le, Pe_, Te, COMPRSLT.B);

    if (tubes() && !(W(cylw::DesignAllowable) > 0.0f) && CMPGEO.tubes.stress == 0.0f) {
        // Said to the host, and the tubes are still written back and stored with
        // what was found.
        hostMessage("PYRLE - Tubes (component 38), material " + std::to_string(wholePart(M(comp::Tubes, col::Material))) +
                    ": no allowable stress");
    }
    if (finned()) {
        // The record can hold only one section, so the plain tube's words are set aside, the root
        // is checked with the same length, pressure and temperature, and the plain words are put
        // back. Without the final restore, all later steps would work on the root.
        const Kept plain = keep();
        bringBack(root_);
        driverCalls.epcal(c_, Le, Pe_, Te, COMPRSLT.B);
        rootW3_ = W(cylw::RequiredThickness);
        rootW98_ = W(cylw::ExternalThickness);
        root_ = keep();
        bringBack(plain);
    }

    if (c_ == 1 || c_ == comp::KettleShell) {
        M(comp::ShellRing, col::RingSpacingUsed) = W(cylw::ExternalLength);
        M(c_ == 1 ? comp::ShellRing : comp::KettleRing, col::LargestRingSpacing) = W(cylw::ExternalLargestLength);
    }
    if (c_ == comp::KettleShell) M(comp::KettleShell, col::KettleExternalNetThickness) = W(cylw::ExternalThickness) - W(cylw::CorrosionAllowance) - W(shcyl2::ExternalDeduction, SecondRecord);
    if (tubes() && W(cylw::ExternalAllowablePressure) < W(cylw::ExternalDesignPressure)) B_MSGPST(97, WarningKind, 0, 0, 0, W(cylw::ExternalDesignPressure), W(cylw::ExternalAllowablePressure));

    // The count is read again from the work record after epcal. Entered ring dimensions are put in
    // before rngdat so that it finds them there.
    if ((c_ == 1 || c_ == comp::KettleShell) && wholePart(W(shcyl2::RingCount, SecondRecord)) > 0) {
        const int thickness = c_ == 1 ? in::ShellRingThickness : in::KettleRingThickness;
        const int width = c_ == 1 ? in::ShellRingWidth : in::KettleRingWidth;
        if (item(thickness) > 0.0f) W(shcyl2::RingThickness, SecondRecord) = item(thickness);
        if (item(width) > 0.0f) W(shcyl2::RingWidth, SecondRecord) = item(width);
        driverCalls.rngdat(c_);
    }
    // decide compares this word with the designed wall. Copying it after the ring step lets both
    // external results reflect the finished record.
    W(cylw::ExternalPressureThickness) = W(cylw::ExternalThickness);
    W(cylw::ExternalLeastThickness) = W(shcyl2::ExternalLeastThickness, SecondRecord);
}

// Compares the designed wall with the external requirement and either arranges a thicker wall for
// the next pass or accepts this one. A thickness already in the Master Array counts as given:
// apart from a neck, it is warned about and left as it is.
bool Cylinder::decide() {
    // A neck wall (given, or the pipe the design took) that the external check
    // had to raise: the raised wall is the neck every later step uses (its
    // pages, reinforcement, weights), and the warning says the wall was short.
    // A thicker pipe has a larger under-tolerance, so the raised wall is
    // checked again (a few passes at most: run() bounds them).
    if (nozzle() && neckRaises_ < 3 && W(cylw::ExternalPressureThickness) > W(cylw::Thickness)) {
        // Only the first raise records the wall, so the closing warning shows the starting value
        // and not an intermediate one.
        if (++neckRaises_ == 1) neckWallBefore_ = W(cylw::Thickness);
        M(c_, col::GivenNeckThickness) = W(cylw::ExternalPressureThickness);
        return true;
    }
    if (!(M(c_, col::Thickness) > 0.0f)) {
        // A wall of 0.25 against an external requirement of 0.375 sets tmin_ to 0.375 and repeats.
        // The flag allows this once, so a requirement that still exceeds the wall cannot keep the
        // loop going.
        if (W(cylw::ExternalPressureThickness) > W(cylw::Thickness) && !(tmin_ > W(cylw::ExternalPressureThickness)) && !repeated_) {
            // Once more with the external-pressure thickness as the minimum.
            tmin_ = W(cylw::ExternalPressureThickness);
            repeated_ = true;
            return true;
        }
        // A nozzle's thickness waits for the final pass. Written sooner, it would be picked up as
        // a given thickness by the next pass and lead decide into the other branch.
        if (!nozzle() || finalPass_) M(c_, col::Thickness) = W(cylw::Thickness);
        if (code_ == 4 && W(cylw::ExternalPressureThickness) > 0.0f) {
            // With design code 4 the larger wall is taken directly, which also covers a shortfall
            // left after the one repeat.
            W(cylw::Thickness) = std::max(W(cylw::Thickness), W(cylw::ExternalPressureThickness));
            M(c_, col::Thickness) = W(cylw::Thickness);
        }
    } else if (W(cylw::ExternalPressureThickness) > 0.0f && W(cylw::Thickness) < W(cylw::ExternalPressureThickness)) {
        B_MSGPST(720, WarningKind, 0, 0, 0, W(cylw::Thickness), W(cylw::ExternalPressureThickness));
    }
    return false;
}

void Cylinder::ringRow() {
    const std::int64_t row = c_ == 1 ? comp::ShellRing : comp::KettleRing;
    if (W(shcyl2::RingCount, SecondRecord) > 0.0f || item(in::RingNote) == 2.0f) {
        // The note belongs to the ring row.
        CURCMP() = static_cast<float>(row);
        B_MSGPST(488, NoteKind);
        CURCMP() = static_cast<float>(c_);
    } else {
        // Without rings the row is emptied, so later readers do not find ring data from an earlier
        // design.
        for (const int column : {col::Material, col::Thickness, col::CountOrKind, col::RingWidth}) M(row, column) = 0.0f;
    }
    // Runs after the clearing, so an emptied row can get its material back from the ring material
    // column when that number exceeds 100.
    if (!(M(row, col::Material) > 0.0f) && M(row, col::RingMaterial) > 100.0f) M(row, col::Material) = M(row, col::RingMaterial);
}

void Cylinder::writeBack() {
    CURCMP() = static_cast<float>(c_);
    M(c_, col::OutsideDiameter) = W(cylw::OutsideDiameter);
    // An inside diameter already present is kept. Otherwise it follows from the settled wall: 24
    // outside with 0.375 gives 23.25.
    if (within(c_, 1, 4) && !(M(c_, col::InsideDiameter) > 0.0f) && W(cylw::OutsideDiameter) > 0.0f) M(c_, col::InsideDiameter) = W(cylw::OutsideDiameter) - 2.0f * M(c_, col::Thickness);
    if (within(c_, 61, 80) || within(c_, 151, 160)) M(c_, col::CorrodedInsideDiameter) = W(cylw::CorrodedInsideDiameter);
    // Has to follow the maxima applied in run(), because it is derived from the required thickness
    // they may have raised.
    W(cylw::NetRequiredThickness) = spareThickness();

    if (rearHeadInside()) {
        // The rear cylinder needs its required thickness plus 0.3125, or 8 in the other unit
        // system. A requirement of 0.5 gives 0.8125, and an outside diameter of 20 then leaves
        // 18.375 inside. An entered thickness, or one already large enough, is not touched.
        const float tr = M(comp::FirstNozzleStandardRow, col::RearCylinderRequiredThickness) + (RUNSET(run::UnitSystem) > 1.0f ? 8.0f : 0.3125f);
        if (!(item(in::RearCylinderThicknessGiven) > 0.0f) && M(comp::RearHeadCylinder, col::Thickness) < tr) {
            M(comp::RearHeadCylinder, col::InsideDiameter) = M(comp::RearHeadCylinder, col::OutsideDiameter) - 2.0f * tr;
            W(cylw::Thickness) = M(comp::RearHeadCylinder, col::Thickness) = tr;
        }
    }
    if (highPressureClosure()) {
        // The smaller inside diameter is kept first, since the wall on the next line is half the
        // difference. With 30 outside, 20 inside and 19.5 corroded, the wall becomes 5.25.
        M(comp::FrontHeadCylinder, col::InsideDiameter) = std::min(M(comp::FrontHeadCylinder, col::InsideDiameter), W(cylw::CorrodedInsideDiameter));
        W(cylw::Thickness) = M(comp::FrontHeadCylinder, col::Thickness) = (W(cylw::OutsideDiameter) - M(comp::FrontHeadCylinder, col::InsideDiameter)) / 2.0f;
    }
    if (code_ == 2 && !within(c_, 60, 70)) {
        const bool shellSide = EXCHTP() == 5.0f || c_ == 1 || c_ == 4 || c_ == 7 || within(c_, 115, 117) ||
                               c_ == 126 || c_ == 127;
        W(cylw::RadiographyCategory) = M(shellSide ? comp::ShellSide : comp::TubeSide, col::Radiography);
    }
    if (tubes()) {
        float required = W(cylw::RequiredThickness), external = W(cylw::ExternalPressureThickness);
        if (finned()) {
            // The smaller of the plain and root requirements is reported. A zero root value means
            // there was no result, so it must not win the minimum.
            if (rootW3_ > 0.0f) required = std::min(required, rootW3_);
            if (rootW98_ > 0.0f) external = std::min(external, rootW98_);
        }
        M(comp::Tubes, col::TubeRequiredThickness) = required;
        M(comp::Tubes, col::TubeExternalThickness) = external;
    }
    if (nozzle() && wholePart(M(c_ + 30, col::NeckKeepsSecondEfficiency)) != 1) W(cylw::SecondEfficiency) = 1.0f;

    // A flag in the row 43 below sends the record to a number 220 higher. The bound is tested
    // first so that the row exists. JointOuterCylinder repeats this rule to know where the record
    // went, so the two must change together.
    const bool asCover = c_ + 43 <= comp::MasterRows && M(c_ + 43, col::MaterialFlag) == 1.0f;
    store(asCover ? c_ + 220 : c_);
    if (finned()) {
        // The root goes under number 211, and the plain tube is restored before the limits below
        // are read from the work record.
        const Kept plain = keep();
        bringBack(root_);
        store(211);
        bringBack(plain);
        cells::TubeLengthLimit() = W(cylw::ExternalLargestLength);
        cells::TubePressureLimit() = W(cylw::ExternalRatedPressure);
        cells::TubeThicknessLimit() = W(cylw::ExternalThickness);
    }
    if (within(c_, 2, 4) && M(c_, col::Type) == 26.0f) {
        // Marked after the first store, so only the copy filed under components 5 to 7 carries the
        // 8. That component's row also takes the diameter and wall from here.
        W(cylw::StoredAsCover) = 8.0f;
        store(c_ + 3);
        M(c_ + 3, col::OutsideDiameter) = W(cylw::OutsideDiameter);
        M(c_ + 3, col::Thickness) = W(cylw::Thickness);
    }
    if (code_ == 2 && !(tb1_ > 0.0f)) {
        // Fills the side's efficiency only where none was given. joint() reads the tube-side cell
        // for components 2 and 3, so component 2's value becomes the default for a component 3
        // sized after it.
        if (c_ == 1 && !(M(comp::ShellSideTubesheetData, col::SideJointEfficiency) > 0.0f)) M(comp::ShellSideTubesheetData, col::SideJointEfficiency) = W(cylw::JointEfficiency);
        if (c_ == 2 && !(M(comp::TubeSideTubesheetData, col::SideJointEfficiency) > 0.0f)) M(comp::TubeSideTubesheetData, col::SideJointEfficiency) = W(cylw::JointEfficiency);
    }
}

}  // namespace

void B_CYLNDR(std::int64_t component, std::int64_t side, float tb1) {
    // Checked before anything is touched: the component is used as a row number and the side as an
    // offset. A bad pair is reported to the host and leaves the work record and Master Array as
    // they were.
    if (!within(component, 1, comp::MasterRows) || !within(side, 0, 1)) {
        hostMessage("PYRLE - B_CYLNDR: no cylinder " + std::to_string(component) + " on side " +
                    std::to_string(side));
        return;
    }
    Cylinder(component, side, tb1).run();
}

namespace {

// The outer cylinder of the thick-walled expansion joint is sized again for
// every joint design of the fixed-tubesheet sweep, thousands of times a run,
// from a few dozen words that hardly change. That call (component 117, side 0,
// no nozzle basis) without external pressure reads the Master Array cells of
// the key, two input items, the run settings, the routine tag and the property
// text, and the material data by the databank in force; it writes set B
// records 1 to 5, the row 117 cells kept here, the run's current component, the
// property answer, the routine tag, the MAWP row 117, the material-note values,
// and stores the component record. An answer is kept only from a call that said
// nothing, heard no progress, ran no trace and took every property from the
// material tables: serving it writes what the call wrote and stores the same
// record.
constexpr std::array<std::array<int, 2>, 23> kJointCylinderCells{{
    {117, ZTYP}, {117, ZMAT}, {117, ZOD}, {117, ZTKS}, {117, ZDIMH}, {117, 25}, {117, 27},
    {116, 13},   {123, 2},    {123, 12},  {124, 4},   {124, 5},     {124, 7},  {124, 14},
    {125, 4},    {129, 14},   {130, 5},   {131, 9},   {185, 10},    {160, 19}, {8, 25},
    {8, 30},     {9, 25},
}};
constexpr std::array<int, 2> kJointCylinderItems{in::ExpansionJointThickness, in::TestAsDesign};
// These columns of row 117 are saved after a call and written back by serve(). A column that the
// sizing newly writes for this component must be added here, or a served answer would leave it
// stale.
constexpr std::array<int, 5> kJointCylinderWritten{ZMAT, ZOD, ZTKS, 22, 28};
// The three extra words are the CHGXY entry, the routine tag and the trace flag; the last 20 hold
// the property name. That makes 23 + 2 + 3 + 20 = 48 words.
constexpr std::size_t kKeyWords = kJointCylinderCells.size() + kJointCylinderItems.size() + 3 + 20;
using JointCylinderKey = BitsKey<kKeyWords>;

// The cells the call may leave as they were: the MAWP row and the material-note
// values; the G5 note flag beside them.
std::array<float*, 9> watchedCells() {
    // The order is part of the contract: the watch and the replay both go by position, so the same
    // list must serve both.
    std::array<float*, 9> cells{};
    for (std::int64_t k = 1; k <= 6; ++k) cells[static_cast<std::size_t>(k - 1)] = &MAWPTAB(comp::ExpansionJoint, k);
    cells[6] = &CMPGEO.minYield;
    cells[7] = &CMPGEO.minTensile;
    cells[8] = &CMPGEO.yieldTensileRatio;
    return cells;
}

struct KeptJointCylinder {
    std::array<float, 500> setB{};
    std::array<float, kJointCylinderWritten.size()> row{};
    PropRes answer{};
    Text<4> tag{};
    std::array<Written<float>, 9> watched{};
    Written<std::int64_t> g5;
    std::int64_t stored = 0;  // the component number the record went under
};

// The latest answers, the oldest giving way: the sweep asks for the same outer
// cylinder many times in a row and hardly ever after another one.
constexpr std::size_t kKeptSlots = 8;
struct KeptSlot {
    JointCylinderKey key{};
    KeptJointCylinder answer;
};
std::array<KeptSlot, kKeptSlots> gKept;
std::size_t gHeld = 0;  // slots 0 to gHeld - 1 hold answers (a run that keeps none touches none)
std::size_t gNextSlot = 0;

// Only the counts are reset. The old slots keep their contents, but keptAnswer looks no further
// than gHeld and so cannot return them.
void forgetKept() {
    gHeld = 0;
    gNextSlot = 0;
}

// The pointer leads into the slot array and holds only until that slot is filled again, so the
// caller uses it at once.
const KeptJointCylinder* keptAnswer(const JointCylinderKey& key) {
    for (std::size_t i = 0; i < gHeld; ++i)
        if (gKept[i].key == key) return &gKept[i].answer;
    return nullptr;
}
KeptSettings gKeptSettings;  // the current component aside, which the call sets first
MaterialSource gKeptSource;  // the material tables they were found by

// Keys compare bit patterns, not values: 0.0 and -0.0 count as different, which at worst costs a
// fresh calculation, and a not-a-number value can match itself.
std::uint32_t bits(float v) { return std::bit_cast<std::uint32_t>(v); }

// The places of the cells and items the call reads, found once: they are read
// for every joint design.
const std::array<float*, kJointCylinderCells.size() + kJointCylinderItems.size()>& inputPlaces() {
    // Cells come first and items after them. The key, JointOuterCylinderInputs and
    // PutJointOuterCylinderInputs all walk this one list, so a change of order reaches all three
    // together.
    static const auto places = [] {
        std::array<float*, kJointCylinderCells.size() + kJointCylinderItems.size()> p{};
        std::size_t i = 0;
        for (const auto& [row, column] : kJointCylinderCells) p[i++] = &M(row, column);
        for (const int j : kJointCylinderItems) p[i++] = &item(j);
        return p;
    }();
    return places;
}

JointCylinderKey jointCylinderKey() {
    JointCylinderKey k{};
    std::size_t n = 0;
    for (const float* cell : inputPlaces()) k[n++] = bits(*cell);
    k[n++] = bits(INPTXT.CHGXY(5));
    std::uint32_t tag = 0;
    std::memcpy(&tag, RUNFLG.RTNTAG.c, sizeof tag);
    k[n++] = tag;
    // The pipe schedules leave their routine tag when any trace is asked for.
    k[n++] = TRCKEYS.line[0].startsWith("TRAC") ? 1u : 0u;
    // By now n is 28, so the name fills the remaining 20 words. It must be no longer than 80
    // bytes; any words it does not reach stay zero from the initialisation.
    std::memcpy(&k[n], PROPRES.name.c, sizeof PROPRES.name.c);
    return k;
}

// The trace lines the call would form: the property look-ups, the pipe
// schedules and, where someone hears it, the MAWP collection.
bool traced() {
    // A call that would write a trace must really run, because a served answer writes none.
    const std::string_view first = TRCKEYS.line[0].view();
    return traceKeyOn(first, "PROP") || traceKeyOn(first, "PIPS") ||
           (traceKeyOn(TRCKEYS.line[1].view(), "MAWP") && files::lineHeard(RUNCTL.file(role::Console)));
}

bool keepable(std::int64_t component, std::int64_t side, float tb1) {
    // The nozzle basis must be zero bit for bit. The vacuum and pull-through tests are the two
    // ways this component could enter the external check, whose inputs are not in the key.
    return component == comp::ExpansionJoint && side == 0 && bits(tb1) == 0 && !hostProgressHeard() && !traced() &&
           M(comp::ShellSideTubesheetData, col::VacuumPressure) == 0.0f && !pullThroughOf(component);
}

// Puts back what the real call would have left behind. The store comes last because it needs set B
// restored first.
void serve(const KeptJointCylinder& k) {
    std::copy(k.setB.begin(), k.setB.end(), &COMPRSLT.B(1, 1));
    for (std::size_t i = 0; i < kJointCylinderWritten.size(); ++i)
        M(comp::ExpansionJoint, kJointCylinderWritten[i]) = k.row[i];
    CURCMP() = static_cast<float>(comp::ExpansionJoint);
    PROPRES = k.answer;
    RUNFLG.RTNTAG = k.tag;
    replay(watchedCells(), k.watched);
    k.g5.replay(CODDFT.g5);
    store(k.stored);
}

}  // namespace

void JointOuterCylinder(std::int64_t component, std::int64_t side, float tb1) {
    if (!keepable(component, side, tb1)) {
        B_CYLNDR(component, side, tb1);
        return;
    }
    // The tables and run settings are not part of the key, so a change in either drops every kept
    // answer before the look-up.
    if (const MaterialSource source = CurrentMaterialSource(); source != gKeptSource || !gKeptSettings.hold()) {
        forgetKept();
        gKeptSource = source;
        gKeptSettings.take();
    }
    // Taken before the call because B_CYLNDR overwrites some of these cells, the thickness among
    // them. A key formed afterwards would describe the result and not the question.
    const JointCylinderKey key = jointCylinderKey();
    if (const KeptJointCylinder* kept = keptAnswer(key)) {
        serve(*kept);
        return;
    }

    // The watches and both counters must be set before the call, as they can only show what
    // changed after that point.
    CellWatches watches(watchedCells());
    CellWatch<std::int64_t> g5Watch;
    g5Watch.arm(CODDFT.g5);
    const std::uint64_t said = saidCount();
    const std::uint64_t open = PropOpenAnswers();

    B_CYLNDR(component, side, tb1);

    KeptJointCylinder k;
    k.watched = watches.settle();
    k.g5 = g5Watch.settle();
    // The call has already done its full work, so returning here loses nothing except the chance
    // to serve it later. The watches are settled before this test, so they are closed on either
    // way out.
    if (saidCount() != said || PropOpenAnswers() != open) return;

    std::copy_n(&COMPRSLT.B(1, 1), k.setB.size(), k.setB.begin());
    for (std::size_t i = 0; i < kJointCylinderWritten.size(); ++i)
        k.row[i] = M(comp::ExpansionJoint, kJointCylinderWritten[i]);
    k.answer = PROPRES;
    k.tag = RUNFLG.RTNTAG;
    // Component 117 looks at row 160 and goes under 337 when the flag is set, otherwise under 117,
    // matching the choice made in writeBack.
    k.stored = comp::ExpansionJoint + 43 <= comp::MasterRows && M(comp::ExpansionJoint + 43, col::MaterialFlag) == 1.0f
                   ? comp::ExpansionJoint + 220
                   : comp::ExpansionJoint;
    KeptSlot& slot = gKept[gNextSlot];
    gNextSlot = (gNextSlot + 1) % kKeptSlots;
    // After three answers the next slot is 3 and three are held. Filling slot 7 wraps the next
    // slot to 0 and sets the count to 8, where the maximum keeps it while old slots are
    // overwritten.
    gHeld = std::max(gHeld, gNextSlot == 0 ? kKeptSlots : gNextSlot);
    slot.key = key;
    slot.answer = k;
}

// The two functions below step through the cells with an unchecked index, so a mismatch in length
// has to stop the build.
static_assert(static_cast<std::int64_t>(kJointCylinderCells.size() + kJointCylinderItems.size()) ==
              decltype(JointCylinderInputs::cells)::size());

JointCylinderInputs JointOuterCylinderInputs() {
    JointCylinderInputs in;
    std::size_t i = 0;
    for (const float* cell : inputPlaces()) in.cells.data()[i++] = *cell;
    in.change = INPTXT.CHGXY(5);
    in.tag = RUNFLG.RTNTAG;
    in.name = PROPRES.name;
    return in;
}

// The counterpart of JointOuterCylinderInputs: it writes the same places in the same order, so a
// set read by one can be put back by the other. The trace flag in the key is not part of the set.
void PutJointOuterCylinderInputs(const JointCylinderInputs& in) {
    std::size_t i = 0;
    for (float* cell : inputPlaces()) *cell = in.cells.data()[i++];
    INPTXT.CHGXY(5) = in.change;
    RUNFLG.RTNTAG = in.tag;
    PROPRES.name = in.name;
}

// Drops the answers together with the source and settings they were found under, so the next run
// starts without any of them.
void ResetJointOuterCylinderRun() {
    forgetKept();
    gKeptSource = {};
    gKeptSettings.clear();
}

}  // namespace pyrle
