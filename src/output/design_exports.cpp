// The first result exports of the output section: the nozzle designators in
// the component names, the materials, the design data with the TEMA
// designation, the cylinders of heads, covers and shell, and the kettle belt.
// Values go out as the run left them, in the job's unit system.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "data/input.h"
#include "data/master.h"
#include "data/outrec.h"
#include "data/property_records.h"
#include "data/result_store_records.h"
#include "data/run.h"
#include "data/text.h"
#include "data/voctxt.h"
#include "data/whole.h"
#include "data/words.h"
#include "output/export_support.h"
#include "output/exports.h"
#include "output/line_composer.h"
#include "services/engineering.h"
#include "services/property.h"
#include "services/result_store.h"
#include "services/results.h"

namespace pyrle {

namespace {

bool blankChar(char c) { return c == ' ' || c == '\0'; }

// ---------------------------------------------------------------------------
// Component names

std::string_view componentName(std::int64_t c) { return VOCTXT.BVOS.text(ComponentNameGroup, c); }

}  // namespace

void B_NZCNAM() {
    constexpr int Families[] = {60, 70, 80, 90, 130, 140, 150, 160, 170, 190};
    constexpr std::int64_t NameWidth = BVOS_LAYOUT[ComponentNameGroup - 1].width;
    for (int i = 1; i <= 10; ++i) {
        const Text<40>& record = INPTXT.nozzleRecords[i - 1];
        const std::string_view designator = record.view().substr(0, 3);
        if (std::all_of(designator.begin(), designator.end(), blankChar)) continue;
        for (const int family : Families) {
            const std::int64_t c = family + i;
            char* name = VOCTXT.BVOS.area.c + (vocOffset(BVOS_LAYOUT, ComponentNameGroup, c) - 1);
            std::int64_t last = NameWidth;
            while (last > 0 && blankChar(name[last - 1])) --last;
            // The designator takes the place of the name's last character
            // (a placeholder), and always fits inside the name.
            const std::int64_t start = std::clamp<std::int64_t>(last, 1, NameWidth - 2);
            std::memcpy(name + (start - 1), designator.data(), 3);
        }
    }
}

// ---------------------------------------------------------------------------
// Materials

namespace {

constexpr std::size_t ListWidth = 24;
constexpr std::size_t MaterialWidth = 60;
constexpr std::size_t ListEntries = 100;

Text<80> materialName(float material) {
    float temperature = 0.0f;
    PROP(propcode::Name, material, temperature, 0.0f, 0.0f);
    return PROPRES.name;
}

struct MaterialList {
    std::array<char, ListEntries * ListWidth> components;
    std::array<char, ListEntries * MaterialWidth> materials;
    std::size_t count = 0;

    MaterialList() {
        components.fill(' ');
        materials.fill(' ');
    }
    // Entries beyond the list's room are left out.
    void add(std::string_view component, const Text<80>& material) {
        if (count >= ListEntries) return;
        setPadded(components.data() + count * ListWidth, ListWidth, component);
        setPadded(materials.data() + count * MaterialWidth, MaterialWidth, material.view().substr(0, MaterialWidth));
        ++count;
    }
};

// The material of a pad of component i; 0 when it has none.
float padMaterial(std::int64_t i) {
    if (i >= 8 && i <= 10) return MASTARR(i, 22);
    if (i >= 47 && i <= 50) {
        const bool vertical = cells::SupportType() == 2.0f;
        if (vertical && !(MASTARR(comp::RearHeadCover, ZDIMJ) > 0.0f)) return 0.0f;
        if (!vertical && !(MASTARR(121, ZDIMF) > 0.0f)) return 0.0f;
        return MASTARR(i, ZDIMD);
    }
    return 0.0f;
}

}  // namespace

void B_EXPMAT() {
    MaterialList list;
    Text<80> shell, channel, tubesheet, tubes;
    shell.zero();
    channel.zero();
    tubesheet.zero();
    tubes.zero();

    for (std::int64_t i = 1; i <= comp::MasterRows; ++i) {
        if ((i >= 121 && i <= 125) || (i >= 128 && i <= 130)) continue;
        const float m = MASTARR(i, ZMAT);
        if (!(m >= 100.0f && m <= 30000.0f)) continue;

        Text<80> name = materialName(m);
        float second = 0.0f;
        if (i <= 7 && MASTARR(i, col::CladdingMaterial) > 0.0f) second = MASTARR(i, col::CladdingMaterial);
        if ((i == 11 || i == 12) && MASTARR(i + 4, ZMAT) > 0.0f) second = MASTARR(i + 4, ZMAT);
        if (second > 0.0f) {
            const std::string first(name.trimmed());
            name.set(first + " / " + std::string(materialName(second).trimmed()));
        }

        char line[80];
        std::memset(line, ' ', sizeof line);
        OUTL03(0, "5", line, "W01L70", componentName(i));
        const std::string_view component(line, ListWidth);
        list.add(component, name);

        if (i == 1) shell = name;
        if (i == 2) channel = name;
        if (i == 11) tubesheet = name;
        if (i == 38) tubes = name;

        const float pad = padMaterial(i);
        if (pad > 0.0f) list.add(std::string(trimRight(component)) + " Pad", materialName(pad));
    }

    const auto n = static_cast<std::int64_t>(list.count);
    WriteResultStringArray("ArMatsCompName", list.components.data(), ListWidth, n);
    WriteResultStringArray("ArMatsMatName", list.materials.data(), MaterialWidth, n);
    WriteResultString("ShellMtl", shell.view());
    WriteResultString("ChannelMtl", channel.view());
    WriteResultString("TubesheetMtl", tubesheet.view());
    WriteResultString("TubesMtl", tubes.view());

    WriteResultReal("TubShMtl", MASTARR(comp::FrontTubesheet, ZMAT));
    WriteResultReal("TubesMtlNum", MASTARR(comp::Tubes, ZMAT));
    WriteResultReal("BaffleMtl", MASTARR(comp::Baffles, ZMAT));
    WriteResultReal("ShellMtlNum", MASTARR(comp::ShellCylinder, ZMAT));
    WriteResultReal("FrontHeadCylMtlNum", MASTARR(comp::FrontHeadCylinder, ZMAT));
    WriteResultReal("RearHeadCylMtlNum", MASTARR(comp::RearHeadCylinder, ZMAT));
    WriteResultReal("ShellCovCylMtlNum", MASTARR(comp::ShellCoverCylinder, ZMAT));
    WriteResultReal("FrontHeadCovMtlNum", MASTARR(comp::FrontHeadCover, ZMAT));
    WriteResultReal("RearHeadCovMtlNum", MASTARR(comp::RearHeadCover, ZMAT));
    WriteResultReal("ShellCovMtlNum", MASTARR(comp::ShellCover, ZMAT));
    WriteResultReal("KettleShellCylMtlNum", MASTARR(comp::KettleShell, ZMAT));
    WriteResultReal("KettleReducerMtlNum", MASTARR(comp::KettleReducer, ZMAT));
    WriteResultReal("ShellCladMtlNum", MASTARR(comp::ShellCylinder, col::CladdingMaterial));
    WriteResultReal("FrontHeadCylCladMtlNum", MASTARR(comp::FrontHeadCylinder, col::CladdingMaterial));
    WriteResultReal("KettleCylinderOD", MASTARR(comp::KettleShell, ZOD));
    WriteResultReal("KettleCylinderThk", MASTARR(comp::KettleShell, ZTKS));
    WriteResultReal("KettleReducerOD", MASTARR(comp::KettleReducer, ZOD));
    WriteResultReal("KettleReducerThk", MASTARR(comp::KettleReducer, ZTKS));

    // Outside surface of the tubes, in single precision as the host expects it.
    const float pi = 3.1415927f;
    const float d = MASTARR(comp::Tubes, ZOD);
    const float tubeCount = MASTARR(comp::Tubes, ZNO);
    const float length = MASTARR(comp::Tubes, col::StraightTubeLength);
    const float extra = MASTARR(comp::Tubes, col::ExtraTubeArea);
    const float girth = pi * d * tubeCount;
    WriteResultReal("AreaTubes", length * girth + extra);
    WriteResultReal(
        "AreaTubesEff",
        girth * (length - MASTARR(comp::FrontTubesheet, ZTKS) - MASTARR(comp::RearTubesheet, ZTKS)) + extra);
}

// ---------------------------------------------------------------------------
// Design data

namespace {

// Whole number of a diameter: up when the fraction is above one half.
float roundedWhole(float x) {
    const float down = std::floor(x);
    return x - down > 0.5f ? down + 1.0f : down;
}

std::string_view frontLetter() {
    const float t = MASTARR(comp::FrontHeadCylinder, ZTYP);
    if (t == 31.0f) return "C";
    if (t == 33.0f) return "H";
    if (t == 34.0f) return "D";
    std::int64_t g = wholePart(t / 10.0f);
    if (g == 2 && MASTARR(comp::FirstBodyFlange, ZMAT) == 0.0f) g = 3;
    switch (g) {
        case 1: return "A";
        case 2: return "B";
        case 3: return "N";
        default: return " ";
    }
}

std::string_view shellLetter() {
    const float t = MASTARR(comp::ShellCylinder, ZTYP);
    if (wholePart(t) == 53) return "V";
    static constexpr std::string_view Letters = "EFGHJKXV";
    const std::int64_t g = wholePart(t / 10.0f);
    return g >= 1 && g <= 8 ? Letters.substr(static_cast<std::size_t>(g - 1), 1) : " ";
}

std::string_view rearLetter() {
    const float t = MASTARR(comp::RearHeadCylinder, ZTYP);
    if (t == 31.0f) return "C";
    if (t == 33.0f) return "H";
    static constexpr std::string_view Letters = "LMNPSTUW";
    std::int64_t g = wholePart(t / 10.0f);
    if (g == 2 && MASTARR(comp::FloatingHeadFlange, ZMAT) == 0.0f) g = 3;
    if (g <= 0) g = wholePart(INPARR(in::RearHeadType));
    return g >= 1 && g <= 8 ? Letters.substr(static_cast<std::size_t>(g - 1), 1) : " ";
}

std::string_view classLetter() {
    const float c = TEMCLS();
    if (c == 1.0f) return "B";
    if (c == 2.0f) return "C";
    if (c == 3.0f) return "R";
    return " ";
}

// Composes the designation, such as "R  600-4876  AES", in the field line.
void composeDesignation() {
    const float d1 = roundedWhole(MASTARR(comp::ShellCylinder, ZOD) - 2.0f * MASTARR(comp::ShellCylinder, ZTKS));
    const float tubeLength = B_RNDUP(MASTARR(comp::Tubes, col::StraightTubeLength), -1.0f, 1.0f);
    const std::string_view cls = classLetter(), front = frontLetter(), shellKind = shellLetter(),
                           rear = rearLetter();
    const std::span<char> line(OUTREC.field.c, 80);

    OUTL01(0, "5", line);
    if (wholePart(MASTARR(comp::ShellCylinder, ZTYP) / 10.0f) == 6) {
        const float d2 = roundedWhole(MASTARR(comp::KettleShell, ZOD) - 2.0f * MASTARR(comp::KettleShell, ZTKS));
        OUTL09(0, "6", line, "C00L01", cls, "B02", OutItem("E00L9900", d1), "S00L01/", OutItem("E00L9900", d2),
               "S00L01-", OutItem("E00L9900", tubeLength));
        OUTL08(0, "6", line, "B02", "C00L01", front, "C00L01", shellKind, "C00L01", rear);
    } else {
        OUTL14(0, "6", line, "C00L01", cls, "B02", OutItem("E00L9900", d1), "S00L01-",
               OutItem("E00L9900", tubeLength), "B02", "C00L01", front, "C00L01", shellKind, "C00L01", rear);
    }
}

// Position of a nozzle flange rating in the list of ratings the host knows.
std::int64_t ratingCode(float rating) {
    static constexpr float Ratings[24] = {150, 300, 400, 600, 900, 1500, 2500, 10, 16, 20, 25, 40,
                                          50,  100, 6,   10,  16,  25,   40,   64, 100, 160, 250, 320};
    if (rating == 400.0f) return 25;
    std::int64_t code = 0;
    for (std::int64_t k = 1; k <= 24; ++k)
        if (Ratings[k - 1] == rating) code = k;
    return code;
}

std::int64_t nearestWhole(float x) { return wholePart(std::round(x)); }

}  // namespace

void B_EXPDES() {
    composeDesignation();
    WriteResultString("TemaDesign", std::string_view(OUTREC.field.c, 24));

    const bool tubeSide = EXCHTP() != 5.0f;
    WriteResultReal("DesPressSS", MASTARR(comp::ShellSideProcess, col::ProcessDesignPressure));
    WriteResultReal("DesPressSS_StaticHd", MASTARR(comp::ShellSideProcess, col::StaticHeadPressure));
    if (tubeSide) {
        WriteResultReal("DesPressTS", MASTARR(comp::TubeSideProcess, col::ProcessDesignPressure));
        WriteResultReal("DesPressTS_StaticHd", MASTARR(comp::TubeSideProcess, col::StaticHeadPressure));
    }
    WriteResultReal("DesPressVacSS", MASTARR(comp::ShellSideTubesheetData, col::VacuumPressure));
    if (tubeSide) WriteResultReal("DesPressVacTS", MASTARR(comp::TubeSideTubesheetData, col::VacuumPressure));
    WriteResultReal("TestPressSS", MASTARR(comp::ShellSide, col::TestPressure));
    if (tubeSide) WriteResultReal("TestPressTS", MASTARR(comp::TubeSide, col::TestPressure));
    WriteResultReal("DesTempSS", MASTARR(comp::ShellSide, col::DesignTemperature));
    if (tubeSide) WriteResultReal("DesTempTS", MASTARR(comp::TubeSide, col::DesignTemperature));
    WriteResultReal("TshDesTemp", MASTARR(comp::ShellSideTubesheetData, col::TubesheetDesignTemperature));
    WriteResultReal("VacDesTempSS", MASTARR(comp::ShellSide, col::VacuumDesignTemperature));
    if (tubeSide) WriteResultReal("VacDesTempTS", MASTARR(comp::TubeSide, col::VacuumDesignTemperature));
    WriteResultReal("VacTshDesTemp", cells::TubesheetVacuumTemperature());
    if (EXCHTP() == 1.0f) {
        WriteResultReal("ShlMeanMetalTemp", MASTARR(comp::ShellSide, col::MeanMetalTemperature));
        WriteResultReal("TubeMeanMetalTemp", MASTARR(comp::TubeSide, col::MeanMetalTemperature));
        WriteResultReal("TshMeanMetalTemp", MASTARR(comp::TubeSideTubesheetData, col::TubesheetMeanMetalTemperature));
    }
    WriteResultReal("CorAllowSS", MASTARR(comp::ShellSide, col::CorrosionAllowance));
    if (tubeSide) WriteResultReal("CorAllowTS", MASTARR(comp::TubeSide, col::CorrosionAllowance));
    WriteResultReal("FrTshCorAllowSS", MASTARR(comp::ShellSideTubesheetData, col::FrontTubesheetAllowance));
    WriteResultReal("FrTshCorAllowTS", MASTARR(comp::TubeSideTubesheetData, col::FrontTubesheetAllowance));
    WriteResultReal("ReTshCorAllowSS", MASTARR(comp::ShellSideTubesheetData, col::RearTubesheetAllowance));
    WriteResultReal("ReTshCorAllowTS", MASTARR(comp::TubeSideTubesheetData, col::RearTubesheetAllowance));
    WriteResultReal("RadgrSS", MASTARR(comp::ShellSide, col::Radiography));
    if (tubeSide) WriteResultReal("RadgrTS", MASTARR(comp::TubeSide, col::Radiography));
    WriteResultReal("PassNumSS", MASTARR(comp::ShellSide, col::Passes));
    if (tubeSide) WriteResultReal("PassNumTS", MASTARR(comp::TubeSide, col::Passes));
    WriteResultReal("SSNozRatingNum", MASTARR(comp::ShellSide, col::NozzleRatingNumber));
    if (tubeSide) WriteResultReal("TSNozRatingNum", MASTARR(comp::TubeSide, col::NozzleRatingNumber));
    WriteResultRealAlways("PostWldHtTrSS", MASTARR(comp::ShellSide, col::PostWeldHeatTreatment));
    if (tubeSide) WriteResultRealAlways("PostWldHtTrTS", MASTARR(comp::TubeSide, col::PostWeldHeatTreatment));

    WriteResultReal("DesignCodeSpec", DesignCodeSpec());
    const std::int64_t division = nearestWhole(INPARR(in::AsmeDivision));
    if (division >= 2 && division <= 4) WriteResultInt("DesignCodeSpec", division + 5);

    float standard = DesignMatStd();
    if (!(standard > 0.0f)) standard = 1.0f;
    if (standard == 1.0f && wholePart(cells::CodeHostSetting()) == 2) standard = 6.0f;
    WriteResultReal("DesignMatStd", standard);
    WriteResultReal("CodeYear", standard >= 2.0f && standard <= 5.0f ? 0.0f : cells::CodeYear());

    if (TEMCLS() <= 3.0f) WriteResultInt("DesignTEMASpec", 5);
    if (INPARR(in::ApiDesign) == 2.0f) WriteResultInt("DesignAPI660Spec", 6);

    WriteResultReal("WeightEmpty", cells::EmptyWeight());
    WriteResultReal("WeightFull", cells::FullWeight());
    WriteResultReal("WeightBund", cells::BundleWeight());
    WriteResultReal("WeightOperating",
                    cells::OperatingWeight() > 0.0f ? cells::OperatingWeight() : cells::FullWeight());

    const std::int64_t shellRating = ratingCode(MASTARR(comp::ShellSide, col::NozzleRatingNumber));
    const std::int64_t tubeRating = ratingCode(MASTARR(comp::TubeSide, col::NozzleRatingNumber));
    if (shellRating > 0) WriteResultInt("NozFlgRatSS", shellRating);
    if (tubeRating > 0) WriteResultInt("NozFlgRatTS", tubeRating);
}

// ---------------------------------------------------------------------------
// Cylinders of heads, covers and shell; kettle belt

namespace {

// Record 1 of a component as the store holds it, and word 9 of its record 2.
struct Stored {
    Array1<float, 100> w;
    float second9 = 0.0f;
    bool found = false;

    float operator()(std::int64_t word) const { return w(word); }
};

Stored restore(std::int64_t c) {
    for (std::int64_t i = 1; i <= 50; ++i) COMPRSLT.A(i, 1) = 0.0f;
    std::int64_t status = 0;
    DSKIO(1, 0, 0, c, status);
    Stored s;
    for (std::int64_t i = 1; i <= 100; ++i) s.w(i) = COMPRSLT.A(i, 1);
    s.found = status == 0;
    // Record 2 of set A belongs to this component only when it has one; else
    // it still holds whatever an earlier restore left there.
    if (s.found && DSKIDX.count(c) >= 2) s.second9 = COMPRSLT.A(9, 2);
    return s;
}

// Head-type codes the host knows; 0 for a type it has none for.
std::int64_t headCode(float h, bool withSpherical) {
    switch (wholePart(h)) {
        case 1: return 1;
        case 2: return 3;
        case 3: return 4;
        case 4: return 2;
        case 5: return 13;
        case 6: return 6;
        case 7: return 5;
        case 8: return 7;
        case 9: return withSpherical ? 14 : 0;
        case 14: return withSpherical ? 14 : 0;
        default: return 0;
    }
}

template <std::size_t N>
struct BeltArrays {
    std::array<float, N> head{}, od{}, calc{}, tema{}, actual{}, xray{}, joint{}, corrosion{}, external{},
        length{}, maxPress{}, minThk{}, maxLength{}, adjusted{};
};

template <std::size_t N>
void writeReal(std::string_view key, const std::array<float, N>& a) {
    WriteResultRealArray(key, a.data(), static_cast<std::int64_t>(N));
}

}  // namespace

void B_EXPCCY() {
    constexpr std::array<std::int64_t, 8> Components{5, 2, 1, 3, 6, 4, 7, 38};
    BeltArrays<8> a;
    float shellThk = 0.0f, shellAdjThk = 0.0f;
    const float codeSpec = DesignCodeSpec();
    const bool code4 = wholePart(codeSpec) == 4;

    for (std::size_t p = 0; p < Components.size(); ++p) {
        const std::int64_t c = Components[p];
        if (!(MASTARR(c, ZMAT) > 0.0f)) continue;
        Stored t = restore(c);
        const bool cover = c >= 5 && c <= 7;
        if (cover && MASTARR(c, 23) == 14.0f) {
            t.w(15) = 14.0f;
            if (MASTARR(c + 43, 19) == 1.0f) t.w(2) = MASTARR(c + 43, 25);
        }
        if (!t.found && MASTARR(c, ZDIMI) != 1.0f) continue;

        float h = t(15);
        a.od[p] = t(5);
        a.calc[p] = t(3);
        a.tema[p] = t(23);
        a.actual[p] = t(4);
        if (c == 5 && MASTARR(comp::FrontHeadCylinder, ZTYP) == 34.0f) {
            // A high-pressure closure: the cover is the closure's.
            h = 1.0f;
            a.od[p] = MASTARR(comp::FrontHeadCover, ZOD);
            a.calc[p] = cells::ClosureRequiredThickness();
            a.actual[p] = cells::ClosureThickness();
            t.w(15) = h;
            t.w(5) = a.od[p];
            t.w(3) = a.calc[p];
            t.w(4) = a.actual[p];
            // Stored back for the report pages of the cover that follow.
            COMPRSLT.A(15, 1) = h;
            COMPRSLT.A(5, 1) = a.od[p];
            COMPRSLT.A(3, 1) = a.calc[p];
            COMPRSLT.A(4, 1) = a.actual[p];
            COMPRSLT.A(2, 1) = t.w(2);  // the joint efficiency a type-14 head takes from its row
            std::int64_t status = 0;
            DSKIO(2, 3, 4, 5, status);
        }

        float x = t(12);
        if (c <= 7 && MASTARR(c + 39, 22) == 1.0f) x = 3.0f;
        if (t(98) > t(3) && t.second9 > t(12)) x = t.second9;
        if (c == 38 || (cover && MASTARR(c, ZTYP) == 1.0f)) x = 0.0f;
        if (codeSpec == 2.0f)
            x = EXCHTP() == 5.0f || c == 1 || c == 4 || c == 7 ? MASTARR(comp::ShellSide, col::Radiography)
                                                               : MASTARR(comp::TubeSide, col::Radiography);

        float joint = t(2);
        float corrosion = t(13) + t(48);
        float maxPress = t(95);
        float minThk = code4 ? 0.0f : t(98);
        float maxLength = t(99);
        if (c == 38 && MASTARR(comp::Tubes, ZTYP) >= 2.0f) {
            if (cells::TubePressureLimit() > 0.0f) maxPress = std::min(t(95), cells::TubePressureLimit());
            if (!code4 && cells::TubeThicknessLimit() > 0.0f) minThk = std::min(t(98), cells::TubeThicknessLimit());
            if (cells::TubeLengthLimit() > 0.0f) maxLength = std::min(t(99), cells::TubeLengthLimit());
            // The tubes' maximum pressure, for the report pages that follow.
            cells::TubeMaximumPressure() = t(95);
        }
        if (c == 1) {
            a.adjusted[p] = MASTARR(comp::ShellCylinder, col::BandThickness);
            shellThk = t(4);
            shellAdjThk = MASTARR(comp::ShellCylinder, col::BandThickness);
        }
        if (cover && MASTARR(c, ZTYP) == 1.0f && MASTARR(c, ZDIMI) == 1.0f) {
            // A flat cover.
            h = 1.0f;
            a.od[p] = MASTARR(c, ZOD);
            a.actual[p] = MASTARR(c, ZTKS);
            x = 1.0f;
            joint = 1.0f;
            corrosion = MASTARR(comp::TubeSide, col::CorrosionAllowance);
        }

        a.head[p] = h;
        a.xray[p] = x;
        a.joint[p] = joint;
        a.corrosion[p] = corrosion;
        a.external[p] = t(96);
        a.length[p] = t(57);
        a.maxPress[p] = maxPress;
        a.minThk[p] = minThk;
        a.maxLength[p] = maxLength;
    }

    std::array<std::int64_t, 7> headTypes{};
    for (std::size_t p = 0; p < headTypes.size(); ++p) headTypes[p] = headCode(a.head[p], true);
    WriteResultInt8Array("ArCovCylHeadType", headTypes.data(), 7);
    writeReal("ArCovCylOD", a.od);
    writeReal("ArCovCylCalcThk", a.calc);
    writeReal("ArCovCylTEMAThk", a.tema);
    writeReal("ArCovCylActualThk", a.actual);
    writeReal("ArCovCylX-Ray", a.xray);
    writeReal("ArCovCylJE", a.joint);
    writeReal("ArCovCylCorrAll", a.corrosion);
    writeReal("ArCovCylExtPres", a.external);
    writeReal("ArCovCylLength", a.length);
    writeReal("ArCovCylMaxPress", a.maxPress);
    writeReal("ArCovCylMinThk", a.minThk);
    writeReal("ArCovCylMaxLength", a.maxLength);
    writeReal("ArShlCylAdjThk", a.adjusted);
    WriteResultReal("ShellThk", shellThk);
    WriteResultReal("ShellAdjThk", shellAdjThk);

    float channel = 0.0f;
    if (MASTARR(comp::FrontHeadCylinder, ZMAT) > 0.0f)
        channel = MASTARR(comp::FrontHeadCylinder, ZTKS);
    else if (MASTARR(comp::FrontHeadCover, ZMAT) > 0.0f)
        channel = MASTARR(comp::FrontHeadCover, ZTKS);
    WriteResultReal("ChannelThk", channel);
    float rear = 0.0f;
    if (MASTARR(comp::RearHeadCylinder, ZMAT) > 0.0f)
        rear = MASTARR(comp::RearHeadCylinder, ZTKS);
    else if (MASTARR(comp::RearHeadCover, ZMAT) > 0.0f)
        rear = MASTARR(comp::RearHeadCover, ZTKS);
    WriteResultReal("HdReCylActThk", rear);
}

void B_EXPKBT() {
    // Kettle reducer, kettle shell cylinder, then the parts of rows 117, 115 and
    // 116; rows 115 and 116 each give a second part from words 37 and 38.
    constexpr std::array<std::int64_t, 7> Components{126, 127, 117, 115, 115, 116, 116};
    BeltArrays<7> a;
    const bool code2 = DesignCodeSpec() == 2.0f;

    for (std::size_t p = 0; p < Components.size(); ++p) {
        const std::int64_t c = Components[p];
        if (!(MASTARR(c, ZMAT) > 0.0f)) continue;
        const float type = MASTARR(c, ZTYP);
        if (p == 2 && !(type == 94.0f || type == 95.0f)) continue;
        if (p >= 3 && !(type == 96.0f || type == 97.0f)) continue;
        const Stored t = restore(c);
        if (!t.found) continue;

        if (p == 4 || p == 6) {
            a.calc[p] = t(37);
            a.actual[p] = t(38);
            a.corrosion[p] = t(13);
            continue;
        }
        a.head[p] = t(15);
        a.od[p] = t(5);
        a.calc[p] = t(3);
        a.tema[p] = t(23);
        a.actual[p] = t(4);
        float x = t(12);
        if (t(98) > t(3)) x = std::max(t.second9, t(12));
        if (code2) x = MASTARR(comp::ShellSide, col::Radiography);
        a.xray[p] = x;
        a.joint[p] = t(2);
        a.corrosion[p] = t(13) + t(48);
        a.external[p] = t(96);
        a.length[p] = t(57);
        if (!(t(57) > 0.0f) && (c == 115 || c == 116)) a.length[p] = MASTARR(c, ZDIMD);
        a.maxPress[p] = t(95);
        a.minThk[p] = t(98);
        a.maxLength[p] = t(99);
    }

    std::array<std::int64_t, 7> headTypes{};
    for (std::size_t p = 0; p < headTypes.size(); ++p) headTypes[p] = headCode(a.head[p], false);
    WriteResultInt8Array("ArKetBeltHeadType", headTypes.data(), 7);
    writeReal("ArKetBeltOD", a.od);
    writeReal("ArKetBeltCalcThk", a.calc);
    writeReal("ArKetBeltTEMAThk", a.tema);
    writeReal("ArKetBeltActualThk", a.actual);
    writeReal("ArKetBeltX-Ray", a.xray);
    writeReal("ArKetBeltJE", a.joint);
    writeReal("ArKetBeltCorrAll", a.corrosion);
    writeReal("ArKetBeltExtPres", a.external);
    writeReal("ArKetBeltLength", a.length);
    writeReal("ArKetBeltMaxPress", a.maxPress);
    writeReal("ArKetBeltMinThk", a.minThk);
    writeReal("ArKetBeltMaxLength", a.maxLength);
}

}  // namespace pyrle
