// The rules B_ASSIGN applies between the steps of its chain, one function each
// and in the order it runs them, so that each can be tried on its own.
#pragma once

namespace pyrle::assign {

// The job's five heading lines over all of TRCKEYS.
void copyHeadings();
// Front and rear head types for B_ASGTYP (item 201 or 2, item 202 or 2); 797 for
// shell type 10 or item 283 = 1.
void headTypes(float& front, float& rear);
// Shell passes (column 18 of the shell cylinder) from item 137 or the pass items
// 3861..3864; 457.
void shellPasses();
// Run-wide shell diameters cells::ShellOutsideDiameter() and
// cells::ShellInsideDiameter() when not given.
void runDiameters();
// Kettle: the weir row 46.
void kettleWeir();
// A unit without tubesheet section: cells::TubeExtraAllowance() from
// cells::ShellExtraAllowance().
void noTubesheetSection();
// Cladding items and the cladding switches cells::CladdingSwitch() and
// cells::CladdingInThickness().
void claddingSwitches();
// Radiography of both sides under design codes below 2; 931.
void radiography();
// Cladding material and thickness of every clad component.
void claddingCells();
// Side pressures per pressure unit and the cover cells of column 29.
void pressureScale();
// Inlet and outlet roles of the shell nozzles 61..70 (shell type 1); 881, 882.
void nozzleRoles();
// Baffle spacings of the bundle by baffle type and shell type; 883, 884.
// Nothing without a straight tube length MASTARR(comp::Tubes, col::StraightTubeLength).
void baffles();
// Rear-head cells of the bundle and the allowance a that the end spacings leave
// free at the rear; B_ASSIGN takes it with the baffles (a tube length given).
float rearHeadAllowance();
// End spacings (cells::FrontEndLength and cells::RearEndLength) with the allowance a; 250 under
// component 39.
void endSpacings(float allowance);
// Cells that the last word belongs to: bellows of head type 25, row 37.
void finalCells();

}  // namespace pyrle::assign
