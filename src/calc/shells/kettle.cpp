// The kettle section: the enlarged shell of a kettle reboiler (component 127),
// the cone between it and the shell (126) and the rings at the cone's ends
// (ring rows 183 at the kettle cylinder, 184 at the shell).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "calc/shells/cone_junction.h"
#include "calc/shells/cone_rings.h"
#include "calc/shared/pressure_parts.h"
#include "calc/shells/shells.h"
#include "data/input.h"
#include "data/input_items.h"
#include "data/master.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/shell_records.h"
#include "data/whole.h"
#include "data/words.h"
#include "output/result_store_console.h"
#include "platform/host.h"
#include "services/engineering.h"
#include "services/result_store.h"
#include "services/results.h"

namespace pyrle {

// ---- Shared by the kettle and the head sections ------------------------------

// Axial length of a cone, (D - d)/(2 tan alpha), from its large and small
// diameters [in | mm] and its half-angle [deg]; none outside 0 to 90 degrees.
std::optional<double> coneAxialLength(double large, double small, double halfAngleDegrees) {
    if (!(halfAngleDegrees > 0.0 && halfAngleDegrees < 90.0)) return std::nullopt;
    const double t = std::tan(halfAngleDegrees * std::numbers::pi / 180.0);
    if (!(t > 0.0) || !std::isfinite(t)) return std::nullopt;
    return (large - small) / (2.0 * t);
}

float& resultWord(WorkRecord& set, std::int64_t n) { return set((n - 1) % 100 + 1, (n - 1) / 100 + 1); }

void layStoredRecord(std::int64_t component, std::int64_t at) {
    std::int64_t status = 0;
    DSKIO(1, 1, 0, component, status);
    for (std::int64_t i = 1; i <= 120; ++i) CMPCND(at + i - 1) = resultWord(COMPRSLT.A, i);
}

float junctionRing(float mode, std::int64_t row) {
    float raised = 0.0f;
    B_ITRTHK(mode, raised, static_cast<float>(row));
    return raised;
}

namespace {

void copyRingBlocksToWork() {
    for (std::int64_t i = 1; i <= 100; ++i) {
        COMPRSLT.B(i, 1) = HDWORK.ringBlock(i);
        COMPRSLT.B(i, 2) = HDWORK.coneBlock(i);
        COMPRSLT.B(i, 3) = HDWORK.coneBlock(100 + i);
    }
}

}  // namespace

void storeWorkRecord(std::int64_t component, std::int64_t records) {
    std::int64_t status = 0;
    DSKIO(2, 1, records, component, status);
}

void storeRingRecord(std::int64_t component) {
    copyRingBlocksToWork();
    storeWorkRecord(component, 3);
}

void storeConeWithRingBlock(std::int64_t cone) {
    std::int64_t status = 0;
    DSKIO(1, 1, 0, cone, status);
    COMPRSLT.B = COMPRSLT.A;
    for (std::int64_t i = 1; i <= 120; ++i) resultWord(COMPRSLT.B, i) = CMPCND(120 + i);
    for (std::int64_t i = 1; i <= 100; ++i) resultWord(COMPRSLT.B, 120 + i) = HDWORK.ringBlock(i);
    storeWorkRecord(cone, 5);
}

void setStoredWord3(std::int64_t component, float value) {
    std::int64_t status = 0;
    DSKIO(1, 1, 0, component, status);
    // A component never stored is not brought into being for one word.
    if (status == 1) return;
    COMPRSLT.A(3, 1) = value;
    DSKIO(2, 3, 4, component, status);
}

void postUnder(std::int64_t component, std::int64_t message, std::int64_t kind) {
    const float was = CURCMP();
    CURCMP() = static_cast<float>(component);
    B_MSGPST(message, kind);
    CURCMP() = was;
}

// ---- The kettle section ----------------------------------------------------------

namespace {

float roundUp(double x) { return B_RNDUP(static_cast<float>(x), 1.0f, RUNSET(run::ThicknessIncrement)); }

// The cone's half-angle: its own, else the job's cone angle, else 30 degrees,
// which is written back.
float kettleHalfAngle() {
    float a = MASTARR(comp::KettleReducer, col::ReducerHalfAngle);
    if (!(a > 0.0f)) a = MASTARR(comp::TubeSideTubesheetData, col::ConeAngle);
    if (!(a > 0.0f)) {
        a = 30.0f;
        MASTARR(comp::KettleReducer, col::ReducerHalfAngle) = a;
    }
    return a;
}

// A half-angle no cone length can come from is named once per call.
class AngleNotice {
public:
    AngleNotice() = default;
    // The kettle step has named the angle already: a later look stays quiet.
    explicit AngleNotice(bool said) : said_(said) {}
    void operator()(float angle) {
        if (said_) return;
        said_ = true;
        char text[96];
        std::snprintf(text, sizeof text, " B_CONKET - cone half-angle %g is not between 0 and 90: no cone length",
                      static_cast<double>(angle));
        hostMessage(text);
    }

private:
    bool said_ = false;
};

// The cone length Lc that the kettle cylinder's external-pressure length takes
// off: from the cone's diameter pairs (the inside pair wins), else from the shell
// and the kettle cylinder.
double kettleConeLength(float halfAngle, AngleNotice& notice) {
    double length = 0.0;
    auto take = [&](double large, double small, float angle) {
        if (const auto l = coneAxialLength(large, small, angle)) {
            length = *l;
        } else {
            notice(angle);
        }
    };
    if (MASTARR(comp::KettleReducer, col::Material) > 0.0f) {
        const float od = MASTARR(comp::KettleReducer, col::OutsideDiameter) == 0.0f ? MASTARR(comp::KettleShell, col::OutsideDiameter) : MASTARR(comp::KettleReducer, col::OutsideDiameter);
        const float odSmall = MASTARR(comp::KettleReducer, col::ConeSmallDiameter) == 0.0f ? MASTARR(comp::ShellCylinder, col::OutsideDiameter) : MASTARR(comp::KettleReducer, col::ConeSmallDiameter);
        const float id = MASTARR(comp::KettleReducer, col::ConeLargeInsideDiameter) == 0.0f ? MASTARR(comp::KettleShell, col::KettleInsideDiameter) : MASTARR(comp::KettleReducer, col::ConeLargeInsideDiameter);
        const float idSmall = MASTARR(comp::KettleReducer, col::ConeSmallInsideDiameter) == 0.0f ? MASTARR(comp::ShellCylinder, col::InsideDiameter) : MASTARR(comp::KettleReducer, col::ConeSmallInsideDiameter);
        if (od > 0.0f && odSmall > 0.0f) take(od, odSmall, halfAngle);
        if (id > 0.0f && idSmall > 0.0f) take(id, idSmall, halfAngle);
    }
    if (length == 0.0 && MASTARR(comp::KettleShell, col::Material) > 0.0f) {
        const float small = MASTARR(comp::ShellCylinder, col::OutsideDiameter) > 0.0f ? MASTARR(comp::ShellCylinder, col::OutsideDiameter) : MASTARR(comp::ShellCylinder, col::DimA);
        const float large = MASTARR(comp::KettleShell, col::OutsideDiameter) > 0.0f ? MASTARR(comp::KettleShell, col::OutsideDiameter) : MASTARR(comp::KettleShell, col::KettleInsideDiameter);
        const float angle = MASTARR(comp::TubeSideTubesheetData, col::ConeAngle) > 0.0f ? MASTARR(comp::TubeSideTubesheetData, col::ConeAngle) : halfAngle;
        take(static_cast<double>(wholePart(large)), small, angle);
    }
    return length;
}

// The kettle cylinder's own length [in | mm]: as given (item 557), else from
// the tubes. A formed shell cover adds a third of its depth (ASME VIII-1
// UG-28's length L), 0.4 of it under EN 13445 (EN 13445-3 8.5.2).
double kettleOwnLength(std::int64_t code, double coneLength) {
    const float given = MASTARR(comp::KettleShell, col::CylinderLength);
    if (given > 0.0f) return given;
    if (EXCHTP() == 1.0f) {
        return MASTARR(comp::KettleRing, col::KettleCones) > 1.0f
                   ? roundUp(MASTARR(comp::Tubes, col::StraightTubeLength) - 2.0 * MASTARR(comp::ShellCylinder, col::DimA) - 2.0 * coneLength)
                   : MASTARR(comp::Tubes, col::StraightTubeLength);
    }
    double l = 1.1 * MASTARR(comp::Tubes, col::StraightTubeLength);
    const float cover = MASTARR(comp::ShellCover, col::Type);
    // A formed shell cover without a rear shell flange adds its straight
    // flange and a part of its depth.
    if (!(MASTARR(comp::RearShellFlange, col::Material) > 0.0f) && (cover == 2.0f || cover == 3.0f || cover == 7.0f)) {
        const double depth = static_cast<double>(MASTARR(comp::ShellCover, col::CoverHeight)) - MASTARR(comp::ShellCover, col::StraightFlange);
        double u = 0.333 * depth;
        if (code == 4) u = cells::ShellCoverDepthSwitch() < 30.0f ? 0.4 * depth : 0.0;
        l += MASTARR(comp::ShellCover, col::StraightFlange) + u;
    }
    return roundUp(l);
}

// The external-pressure length of the kettle cylinder,
// MASTARR(comp::KettleShell, col::ExternalPressureLength): as given (the ring
// spacing, item 1645, or item 558), else its own length.
void kettleCylinderLength(std::int64_t code, double coneLength) {
    float& length = MASTARR(comp::KettleShell, col::ExternalPressureLength);
    if (!(length > 0.0f)) length = static_cast<float>(kettleOwnLength(code, coneLength));
    if (length < 0.0f) length = 6.0f * RunLengthFactor();
}

// The shell takes the thickness a cone junction asks for and is calculated again.
void shellTakes(float thickness) {
    MASTARR(comp::ShellCylinder, col::Thickness) = thickness;
    if (cells::ShellInsideDiameter() > 0.0f) MASTARR(comp::ShellCylinder, col::OutsideDiameter) = 0.0f;
    B_CYLNDR(1, 0, 0.0f);
}

// Under CODAP the cone takes word 22 of the ring block when that is thicker.
bool raiseKettleCone() {
    if (!(HDWORK.ringBlock(22) > MASTARR(comp::KettleReducer, col::Thickness))) return false;
    MASTARR(comp::KettleReducer, col::Thickness) = HDWORK.ringBlock(22);
    if (MASTARR(comp::KettleShell, col::KettleInsideDiameter) > 0.0f) MASTARR(comp::KettleReducer, col::OutsideDiameter) = 0.0f;
    return true;
}

// One pass of the cone and its rings; true when the pass asks for another.
bool kettleConePass(std::int64_t code, AngleNotice& notice) {
    if (!(MASTARR(comp::KettleShell, col::OutsideDiameter) > 0.0f)) MASTARR(comp::KettleShell, col::OutsideDiameter) = 2.0f * MASTARR(comp::KettleShell, col::Thickness) + MASTARR(comp::KettleShell, col::KettleInsideDiameter);

    const bool cone = MASTARR(comp::KettleReducer, col::Material) > 0.0f;
    if (cone) {
        CURCMP() = 126.0f;
        if (MASTARR(comp::KettleReducer, col::ConeSmallDiameter) == 0.0f) MASTARR(comp::KettleReducer, col::ConeSmallDiameter) = MASTARR(comp::ShellCylinder, col::OutsideDiameter);
        if (!(MASTARR(comp::KettleReducer, col::OutsideDiameter) > 0.0f)) MASTARR(comp::KettleReducer, col::OutsideDiameter) = MASTARR(comp::KettleShell, col::OutsideDiameter);
        const float halfAngle = kettleHalfAngle();
        B_HDCOVR(126, 0);
        const bool inside = MASTARR(comp::KettleReducer, col::ConeLargeInsideDiameter) > 0.0f && MASTARR(comp::KettleReducer, col::ConeSmallInsideDiameter) > 0.0f;
        const auto length = inside ? coneAxialLength(MASTARR(comp::KettleReducer, col::ConeLargeInsideDiameter), MASTARR(comp::KettleReducer, col::ConeSmallInsideDiameter), halfAngle)
                                   : coneAxialLength(MASTARR(comp::KettleReducer, col::OutsideDiameter), MASTARR(comp::KettleReducer, col::ConeSmallDiameter), halfAngle);
        if (length) {
            MASTARR(comp::KettleReducer, col::ReducerLength) = roundUp(*length);
        } else {
            notice(halfAngle);
        }
    }
    if (!cone || CURCOD() == 3.0f || EXCHTP() == 1.0f) return false;

    // The ring at the kettle cylinder.
    layStoredRecord(127, 1);
    layStoredRecord(126, 121);
    if (item(in::KettleRingThickness) > 0.0f) MASTARR(comp::KettleRing, col::Thickness) = item(in::KettleRingThickness);
    if (item(in::KettleRingWidth) > 0.0f) MASTARR(comp::KettleRing, col::DimA) = item(in::KettleRingWidth);
    junctionRing(1.0f, 183);
    if (MASTARR(comp::KettleRing, col::DimB) > 0.0f) postUnder(183, 487, NoteKind);
    storeRingRecord(183);

    if (code == 2) {
        storeConeWithRingBlock(126);
        if (raiseKettleCone()) return true;
        if (CMPCND(3) < HDWORK.ringBlock(29)) setStoredWord3(127, HDWORK.ringBlock(29));
    }

    // The ring at the shell; both rings of the kettle are kept under 183, the
    // shell's last.
    layStoredRecord(1, 1);
    layStoredRecord(126, 121);
    if (item(in::ShellRingThickness) > 0.0f) MASTARR(comp::ShellRing, col::Thickness) = item(in::ShellRingThickness);
    if (item(in::ShellRingWidth) > 0.0f) MASTARR(comp::ShellRing, col::DimA) = item(in::ShellRingWidth);
    const float raised = junctionRing(0.0f, 184);
    if (MASTARR(comp::ShellRing, col::DimB) > 0.0f) postUnder(184, 487, NoteKind);
    if (code == 4) {
        // EN keeps what the junction left in the work record.
        storeWorkRecord(183, 3);
        if (!(raised > 0.0f)) return false;
        shellTakes(raised);
        return true;
    }
    storeRingRecord(183);
    if (code == 2) {
        storeConeWithRingBlock(126);
        if (raiseKettleCone()) return true;
        if (raised > 0.0f) {
            shellTakes(raised);
            setStoredWord3(1, raised);
            if (MASTARR(comp::KettleShell, col::KettleInsideDiameter) > 0.0f) MASTARR(comp::KettleReducer, col::OutsideDiameter) = 0.0f;
            return true;
        }
    }
    return false;
}

}  // namespace

double KettleCylinderOwnLength() {
    AngleNotice quiet(true);
    return kettleOwnLength(wholePart(DesignCodeSpec()), kettleConeLength(kettleHalfAngle(), quiet));
}

void B_CONKET() {
    RUNFLG.RTNTAG.set("KETT");
    // The console refuses by itself when nobody can answer it.
    if (INPTXT.heading[0].view().substr(4, 4) == "DBUG") B_DSKDBG();

    const std::int64_t code = wholePart(DesignCodeSpec());
    AngleNotice notice;
    const float halfAngle = kettleHalfAngle();
    CURCMP() = 127.0f;

    const double coneLength = kettleConeLength(halfAngle, notice);

    if (EXCHTP() == 1.0f) {
        if (!(MASTARR(comp::ShellCylinder, col::DimA) > 0.0f)) MASTARR(comp::ShellCylinder, col::DimA) = 3.0f * RUNSET(run::TwoInchesOr50mm);
        if (item(in::ShellLengthGiven) > 0.0f) MASTARR(comp::ShellCylinder, col::DimA) = item(in::ShellLengthGiven);
        if (!(MASTARR(comp::KettleShell, col::OutsideDiameter) > 0.0f) && !(MASTARR(comp::KettleShell, col::KettleInsideDiameter) > 0.0f)) {
            MASTARR(comp::KettleShell, col::OutsideDiameter) = roundUp(1.2 * std::max(MASTARR(comp::ShellCylinder, col::OutsideDiameter), MASTARR(comp::ShellCylinder, col::InsideDiameter)));
            B_MSGPST(16, WarningKind);
        }
    }

    if (MASTARR(comp::KettleShell, col::Material) > 0.0f) {
        kettleCylinderLength(code, coneLength);
        B_CYLNDR(127, 0, 0.0f);
    }

    // Under EN 13445 the cylinders next to a flat cone are at least as thick as
    // the kettle cylinder.
    if (code == 4 && (halfAngle < 30.0f || wholePart(MASTARR(comp::JointResults, col::KettleLobeCount)) == 2)) {
        const float kettle = MASTARR(comp::KettleShell, col::Thickness);
        if (!(MASTARR(comp::KettleReducer, col::Thickness) > 0.0f)) {
            MASTARR(comp::KettleReducer, col::Thickness) = kettle;
        } else if (MASTARR(comp::KettleReducer, col::Thickness) < kettle) {
            postUnder(126, 900, WarningKind);
        }
        if (item(in::ShellThicknessGiven) > 0.0f) {
            if (MASTARR(comp::ShellCylinder, col::Thickness) < kettle) postUnder(1, 900, WarningKind);
        } else {
            shellTakes(kettle);
        }
    }

    repeatBounded("B_CONKET", ConePassBound, [&] { return kettleConePass(code, notice); });

    CURCMP() = 1.0f;
    if (item(in::DivisionFlag) == 2.0f) CalculateConeJunction();
}

// ---- Kettle ring tables ---------------------------------------------------------

void kettleRingTableRow(std::int64_t row) {
    const CompRslt savedSets = COMPRSLT;
    const CmpCnd savedConditions = CMPCND;

    layStoredRecord(127, 1);
    layStoredRecord(126, 121);
    junctionRing(1.0f, 183);
    junctionRing(0.0f, 184);
    storeRingRecord(183);
    if (row >= 1 && row <= HDWORK.ringTable.cols()) {
        for (std::int64_t i = 1; i <= 20; ++i) {
            HDWORK.ringTable(i, row) = HDWORK.ringBlock(i);
            HDWORK.ringTable(20 + i, row) = HDWORK.coneBlock(i);
        }
    }

    COMPRSLT = savedSets;
    CMPCND = savedConditions;
}

void ringTableRowFromRecords(std::span<const float, 100> first, std::span<const float, 100> second,
                             std::int64_t row) {
    if (row < 1 || row > HDWORK.ringTable.cols()) return;
    for (std::int64_t i = 1; i <= 14; ++i) {
        HDWORK.ringTable(i, row) = first[i - 1];
        HDWORK.ringTable(14 + i, row) = second[i - 1];
    }
    for (std::int64_t i = 0; i < 6; ++i) HDWORK.ringTable(29 + i, row) = first[44 + i];
    HDWORK.ringTable(35, row) = MASTARR(comp::KettleRing, col::KettleCones);
}

void saveOrRestoreKettleRingRows() {
    constexpr int columns[6] = {4, 6, 12, 5, 3, 2};
    if (HDWORK.saveMark == 0.0f) {
        HDWORK.saveRows(1) = 183.0f;
        HDWORK.saveRows(2) = 184.0f;
        for (std::int64_t r = 1; r <= 2; ++r)
            for (std::int64_t j = 1; j <= 6; ++j)
                HDWORK.saveValues(j, r) = MASTARR(182 + r, columns[j - 1]);
        HDWORK.saveMark = 1.0f;
        return;
    }
    for (std::int64_t r = 1; r <= 2; ++r) {
        const std::int64_t row = wholePart(HDWORK.saveRows(r));
        if (row < 1 || row > MASTARR.rows()) continue;
        for (std::int64_t j = 1; j <= 6; ++j) MASTARR(row, columns[j - 1]) = HDWORK.saveValues(j, r);
    }
    HDWORK.coneBlock(115) = 0.0f;
    HDWORK.coneBlock(116) = 0.0f;
}

}  // namespace pyrle
