// Tubesheets and expansion joints: what the calculation section calls.
#pragma once

#include <cstdint>

#include "calc/shared/tube_weld.h"
#include "data/array.h"

namespace pyrle {

// The tubesheet section for EXCHTP 1 to 4. rerunRequest is kept by the caller
// between calls; the fixed-tubesheet driver clears it at its start and sets it
// to 1 to ask for the component loop to be repeated.
void B_TSHDRV(std::int64_t& rerunRequest);


// The recess-step diameter override of the fixed-tubesheet calculation for
// tubesheet 11 or 12 (MASTARR(49,18), MASTARR(50,18)); other numbers do nothing.
void B_TSGDIA(std::int64_t component);

// The places of a code tubesheet rule under design code 2: thicknesses and
// allowances of both tubesheets and the two code thicknesses in, two results out.
// Nothing is computed, so the results stay 0.
void B_NOPFLT(float frontThickness, float frontShellAllowance, float frontTubeAllowance, float rearThickness,
              float rearShellAllowance, float rearTubeAllowance, float frontCode, float rearCode, float& result1,
              float& result2);
void B_NOPSUB(float frontThickness, float frontShellAllowance, float frontTubeAllowance, float rearThickness,
              float rearShellAllowance, float rearTubeAllowance, float frontCode, float rearCode, float& result1,
              float& result2);

// The fixed-tubesheet driver: thicknesses in (0: to be designed), the required
// TEMA and code thicknesses of both tubesheets without allowances out. The
// TEMA plates (0: none) are whole plates the TEMA rules check where no
// thickness is given: the plates built when another rule set them thicker. It
// clears the restart flag and sets it to 1 when it re-sized a neighbouring band.
void B_TSFXMA(float frontThickness, float frontShellAllowance, float frontTubeAllowance, float rearThickness,
              float frontTemaPlate, float rearTemaPlate, float& temaFront, float& temaRear, float& codeFront,
              float& codeRear, std::int64_t& restart);
// The TEMA rules of a fixed-tubesheet unit, both ends under both pressures,
// from CMPCND into COMPRSLT set B; the single-side variant of a double
// tubesheet with the pressure side (1 tube side, 2 shell side).
void B_TSFIX();
void B_TSFIXE(std::int64_t side);
// The U-tube and floating tubesheet driver: per tubesheet the TEMA rules
// (RCB-7) and the code rules (ASME VIII-1 UHX-12 and UHX-14, EN 13445-3 13),
// the rule choice and the pressure entries; the rear alike with the rear
// allowances. Thicknesses in in | mm.
void B_STSTMA(float frontThickness, float frontShellAllowance, float frontTubeAllowance, float rearThickness,
              float rearShellAllowance, float rearTubeAllowance, float& temaFront, float& temaRear,
              float& codeFront, float& codeRear, std::int64_t& restart);
// The pressure entries of tubesheet 11 or 12 of a U-tube or floating unit.
void B_FTSMAW(float thickness, float temaTotal, float tubeAllowance, float shellAllowance, float component);
// The double-tubesheet calculation.
void B_BNDPRP();

// The values B_TSHDRV keeps from one call to the next start afresh in every run.
void ResetTubesheetDriverRun();

}  // namespace pyrle

namespace pyrle {

// The floating-tubesheet code-rule worker for tubesheet 11 or 12: the code
// thickness and the re-run flag out; the component may come back as 12 when the
// worker took the rear tubesheet's values.
void B_UHXFLT(float& component, float& codeThickness, std::int64_t& rerun);

// What the U-tube tubesheet code-rule worker reads and hands back. Values in the
// job's units: lengths in | mm, pressures psi | N/mm2, temperatures F | C,
// loads lb | N. In unless marked "in and out" or "out".
struct UtshtArgs {
    float shellId = 0.0f;               // D_s, inside diameter of the shell [in | mm]
    float shellThickness = 0.0f;        // t_s, shell thickness less its corrosion allowance [in | mm]
    float shellMaterial = 0.0f;         // material of the shell [code]
    float channelId = 0.0f;             // D_c, inside diameter of the channel [in | mm]
    float channelThickness = 0.0f;      // t_c, channel thickness less its corrosion allowance; in and out:
                                        // raised when the channel is optimised [in | mm]
    float channelMaterial = 0.0f;       // material of the channel [code]
    float largerGasket = 0.0f;          // the larger of the gasket diameters G_s and G_c, kept for the report [in | mm]
    float pattern = 0.0f;               // tube pattern: 1 and 2 triangular, 3 and 4 square [code]
    float tubeOd = 0.0f;                // d_t, tube outside diameter [in | mm]
    float tubeWall = 0.0f;              // t_t, tube wall less the tubes' allowance [in | mm]
    float tubePressure = 0.0f;          // P_t, tube-side design pressure [psi | N/mm2]
    float shellPressure = 0.0f;         // P_s, shell-side design pressure [psi | N/mm2]
    float pitch = 0.0f;                 // p, tube pitch [in | mm]
    float tubeCount = 0.0f;             // number of tubes, kept for the report [count]
    float tubeMaterial = 0.0f;          // material of the tubes [code]
    float tubesheetMaterial = 0.0f;     // material of the tubesheet [code]
    float boltLoad = 0.0f;              // W*, flange design bolt load of configuration (d); in and out: the larger
                                        // of channelBoltLoad and shellBoltLoad when not above 0 [lb | N]
    float boltCircle = 0.0f;            // C, bolt circle diameter [in | mm]
    float configuration = 0.0f;         // 0 (d) both gasketed, 1 (b) integral with the shell, 2 (e) integral
                                        // with the channel, 3 (a) integral with both [code]
    float tubesheetTemperature = 0.0f;  // T, tubesheet design temperature [F | C]
    float shellTemperature = 0.0f;      // T_s, shell design temperature [F | C]
    float channelTemperature = 0.0f;    // T_c, channel (tube-side) design temperature [F | C]
    float tubeTemperature = 0.0f;       // T_t, tube design temperature [F | C]
    float passes = 0.0f;                // number of tube-side passes [count]
    float givenThickness = 0.0f;        // given tubesheet thickness; above 0 rates it [in | mm]
    float codeThickness = 0.0f;         // out: required corroded tubesheet thickness [in | mm]
    std::int64_t store = 0;             // 1 stores the six work records as component 15 [flag]
    float temaThickness = 0.0f;         // TEMA tubesheet thickness, kept for the report [in | mm]
    float shellGasket = 0.0f;           // G_s, shell-side gasket diameter [in | mm]
    float channelGasket = 0.0f;         // G_c, channel-side gasket diameter [in | mm]
    float channelBoltLoad = 0.0f;       // W_c, bolt load of the channel flange; in and out: W* when not above 0
                                        // in configuration (b) [lb | N]
    float shellBoltLoad = 0.0f;         // W_s, bolt load of the shell flange; in and out: W* when not above 0 in
                                        // configuration (e) [lb | N]
};

// The U-tube tubesheet by ASME VIII-1 UHX-12 (the driver runs it under design
// codes 1 and 4): the required corroded thickness, the shell and channel next to
// an integral tubesheet, and the work records of set B.
void B_UTSHT(UtshtArgs& args);
// Posts the warnings 528, 526, 151 and 361 of the U-tube rule's last call
// (the settled plate) once, and forgets them; the run start forgets them too.
void UtshtPostPlateMessages();
void ResetUtshtRun();

// Forgets which tubesheets of the run were already said to have no TEMA design.
void ResetStstmaRun();

}  // namespace pyrle

#include <array>

namespace pyrle {

// What B_TTJOIN reads and hands back. Lengths [in | mm], stresses and
// pressures [psi | N/mm2], loads [lb | N], temperatures [F | C].
struct TtJoinArgs {
    float jointCode = 0.0f;          // joint type of the efficiency table, 1 to 10 (others: the row of 3)
    float tubeOd = 0.0f;
    float tubeWall = 0.0f;
    float strengthFactor = 0.0f;     // fr, the ratio of the tube to the tubesheet yield
    float tubeYield = 0.0f;
    float tubesheetYield = 0.0f;
    float lengthFactor = 0.0f;       // fe; in and out: 0 takes 1, codes 1 and 6 expandedLength/tubeOd at most 1
    float tubeStress = 0.0f;         // the tube's allowable stress St
    float requiredLoad = 0.0f;       // the largest joint load the tubesheet puts on a tube
    float temperature = 0.0f;        // in and out: 0 takes the tubesheet mean metal, then design, temperature
    float expandedLength = 0.0f;     // 0 takes 2 in or 50.8 mm
    float friction = 0.0f;           // in and out: 0 takes 0.5; input item 1687 wins
    float tubesheetMaterial = 0.0f;  // the tubesheet in hand (ZMAT of row 11 or 12)
    float area = 0.0f;               // out: the tube's metal area
    std::array<float, 10> factorsA{}, loadsA{};  // out: without a joint qualification test
    std::array<float, 10> factorsB{}, loadsB{};  // out: with one
    float exceedsA = 0.0f, exceedsB = 0.0f;      // out: 1 where requiredLoad is above the row of jointCode
};

// The tube-to-tubesheet joint of one tubesheet of a fixed-tubesheet unit by
// ASME VIII-1 Nonmandatory Appendix A: the interface pressure of an expanded
// joint and the allowable loads of the ten joint types of Table A-2, left in
// TTJCOM. The tubesheet's modulus and expansion coefficient enter the
// interface pressure, as the two yield strengths do.
void B_TTJOIN(TtJoinArgs& args);

}  // namespace pyrle

namespace pyrle {

// The ten operating conditions of the TEMA fixed-tubesheet calculation (the
// differential expansion of RCB-7.16 in the 8th edition, Appendix A in the 9th): fills the condition arrays and
// per-condition properties of TSHRES, the strain e = (Ts - Tref) as - (Tt -
// Tref) at [1e-6] and the differential expansion -L e / 10^6 [in | mm].
// Temperatures [F | C], pressures [psi | N/mm2], expansion coefficients
// [1e-6/F | 1e-6/C]. When input item 1661 is 2 (and item 1105 is not 2) the
// shell and tube mean metal temperatures are replaced by those of the condition
// with the largest temperature difference. Tref and the tube length are only
// read.
void B_TSFPRP(float& shellMeanTemperature, float& tubeMeanTemperature, float& referenceTemperature,
              float& tubeLength);

}  // namespace pyrle

namespace pyrle {

// The external-pressure chart factor B of a material at a factor A and a metal
// temperature (F), for the shell's compressive-stress limit of the fixed-tubesheet
// rules. Everything is in US customary units whatever the job's: yield, B and the
// chart's modulus E in psi.
//   material  in: material number (0 or less: no chart, a miss)
//   yield     out: the material's yield, formed only when chart 103 is asked for at
//             300 F or below (it chooses curve 3 or 2); otherwise left as it was
//   chart     out: group, curve (after that choice) and 2 under design code 2, else 1
//   chartOverride  in: a chart number (group x 100 + curve) used instead of the
//             material's when positive
//   status    out: 1 answered by the chart file, the input box or run setting 235 = 2
//             (B 0 then); 1 to 4 as the host's material library answered; 0 when
//             nothing gave a factor under run setting 235 = 0
// B is 0 when none is found and below the chart's usable range, and is otherwise
// rounded up to a multiple of 10 (a library answer is returned as given).
void B_EXCHFB(std::int64_t material, float temperature, float& yield, float factorA, float& factorB,
              float& modulus, Array1<float, 3>& chart, float chartOverride, std::int64_t& status);

// The interpolation in one chart record: B (psi) and E (psi) at temperature (F)
// and factor A. Curve i's points follow those of curves 1 to i-1 in the coordinate
// arrays; kind is the axes of the interpolation along a curve (4: log-log). A
// record that does not hold together (curve count 1 to 10, at least one point per
// curve, 120 in all) gives B = E = 0.
void B_EPCURV(const Array1<float, 120>& aCoords, const Array1<float, 120>& bCoords,
              const Array1<float, 10>& temperatures, const Array1<float, 10>& moduli, std::int64_t curves,
              const Array1<std::int32_t, 10>& points, float usableB, std::int64_t kind, float temperature,
              float factorA, float& factorB, float& modulus, std::int64_t material);

// The chart record B_EXCHFB keeps from call to call is read afresh in every run.
void ResetExternalChartRun();

}  // namespace pyrle

namespace pyrle {

// What B_UHXFIX reads and hands back. Lengths [in | mm], pressures [psi |
// N/mm2], temperatures [F | C], expansion coefficients [1e-6/F | 1e-6/C],
// materials by number; the job's unit system throughout.
struct UhxFixArgs {
    float shellDiameter = 0.0f;       // inside, corroded
    float shellThickness = 0.0f;      // corroded
    float shellMaterial = 0.0f;
    float channelDiameter = 0.0f;     // inside, corroded
    float channelThickness = 0.0f;    // corroded; out: raised where the rules need a thicker channel
    float channelMaterial = 0.0f;
    float gasketDiameter = 0.0f;      // G of the end's bolted flange
    float pattern = 0.0f;             // tube layout code (0: as the layout holds it)
    float tubeOd = 0.0f;
    float tubeWall = 0.0f;            // less the fin allowance
    float tubePressure = 0.0f;        // tube-side design pressure
    float shellPressure = 0.0f;       // shell-side design pressure
    float pitch = 0.0f;
    float tubeCount = 0.0f;
    float tubeMaterial = 0.0f;
    float tubesheetMaterial = 0.0f;
    float flangeLoad = 0.0f;          // bolt load W [lb | N]; out: the stored one where 0
    float boltCircle = 0.0f;          // out: the stored one where 0
    float configuration = 0.0f;       // 1 integral, 2 a flange, 3 flange and ring, 4 two flanges, no ring
    float tubesheetTemperature = 0.0f;  // tubesheet design temperature
    float shellTemperature = 0.0f;    // shell-side design temperature
    float tubeSideTemperature = 0.0f; // tube-side design temperature
    float passes = 0.0f;              // tube passes
    float temaClass = 0.0f;           // out: the TEMA class code of the condition record
    float flangeOutside = 0.0f;       // outside diameter A of the end's flange (0: the condition record's)
    float givenThickness = 0.0f;      // plate as built, allowances included (0: design it)
    float bundleDiameter = 0.0f;      // outer tube limit diameter Do
    float partitionWord = 0.0f;       // pass partition's ZDIMA (1 where none), kept in result word 14
    float jointSpringRate = 0.0f;     // expansion joint's spring rate KJ [lb/in | N/mm] (0: none)
    bool jointNotRated = false;       // the unit has an expansion joint whose spring rate nothing formed
    float tubeLength = 0.0f;
    float shellExpansion = 0.0f;      // fixedword::ShellExpansion as the TEMA rules left it [1e-6/F | 1e-6/C]
    float tubeExpansion = 0.0f;       // fixedword::TubeExpansion as the TEMA rules left it [1e-6/F | 1e-6/C]
    float shellDeltaT = 0.0f;         // fixedword::ShellDeltaT: shell mean metal temperature less Tref
    float tubeDeltaT = 0.0f;          // fixedword::TubeDeltaT
    float jointDiameter = 0.0f;       // expansion joint's inside diameter, corroded (0: the shell's)
    float thicknessCap = 0.0f;        // the TEMA thickness of the end, which caps the plate
    float codeThickness = 0.0f;       // out: the plate the rules settle, allowances included
    float jointWidth = 0.0f;          // the joint's width term w (item 163 wins)
    float component = 0.0f;          // 11 front, 12 rear
    std::int64_t mode = 0;            // 0 design, 1 pressure mode, kUhxFixNewAndCold
    std::int64_t scaling = 0;         // out: 0 where the caller may scale the pressure
    float tubeTemperature = 0.0f;     // tube design temperature (0: the larger side design temperature)
};

// The code rules of one tubesheet of a fixed-tubesheet unit, ASME VIII-1
// UHX-13 (the driver runs them for design code 4 too), in a design run (mode 0)
// or in the pressure mode (mode 1) that recalculates a given plate at the
// pressures passed.
void B_UHXFIX(UhxFixArgs& args);

}  // namespace pyrle
