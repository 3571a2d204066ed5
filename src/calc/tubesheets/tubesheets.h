// Tubesheets and expansion joints: what the calculation section calls.
#pragma once

#include <cstdint>

namespace pyrle {

// The tubesheet section for EXCHTP 1 to 4. rerunRequest is kept by the caller
// between calls; the fixed-tubesheet driver clears it at its start and sets it
// to 1 to ask for the component loop to be repeated.
void B_TSHDRV(std::int64_t& rerunRequest);

// The tube-to-tubesheet weld of one tube joint: the tube projection, a result
// value and wo; it may set the joint option to 3.
void B_TTSWLD(float weldType, float tubeOd, float tubeWall, float tubeStress, float tubesheetStress, float a2,
              float a1, float aw, float tubesheetTemperature, float tubeTemperature, float& jointOption,
              float& result, float& projection, float& wo, float tubeYield);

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
// TEMA and code thicknesses of both tubesheets without allowances out. It clears
// the restart flag and sets it to 1 when it re-sized a neighbouring band.
void B_TSFXMA(float frontThickness, float frontShellAllowance, float frontTubeAllowance, float rearThickness,
              float& temaFront, float& temaRear, float& codeFront, float& codeRear, std::int64_t& restart);
// The U-tube and floating tubesheet driver, alike with the rear allowances.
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

// The U-tube tubesheet code-rule worker. Argument 5, the corroded channel
// thickness, may come back raised, and so may 17 (W*), 38 (Wc) and 39 (Ws);
// 33 is the corroded code thickness out; 34 = 1 stores the six work records
// as component 15.
void B_UTSHT(float& shellId, float& shellCorroded, float& shellWord14, float& channelId, float& channelCorroded,
             float& channelWord14, float& gasketDiameter, float& pattern, float& tubeOd, float& tubeWall,
             float& tubePressure, float& shellPressure, float& pitch, float& tubeCount, float& tubeMaterial,
             float& tubesheetMaterial, float& boltLoad, float& boltCircle, float& integralCode,
             float& tubesheetTemperature, float& shellTemperature, float& tubeSideTemperature,
             float& tubeTemperature, float& passes, float& temaClass, float& floatingKind, float& givenThickness,
             float& result1, float& result2, float& result3, float& result4, float& result5, float& codeThickness,
             std::int64_t& busy, float& temaThickness, float& shellGasket, float& channelGasket,
             float& channelBoltLoad, float& shellBoltLoad);

// Forgets which tubesheets of the run were already said to have no TEMA design.
void ResetStstmaRun();

}  // namespace pyrle
