// The tube-to-tubesheet weld, which the tubes' calculation and the tubesheet
// calculations both size.
#pragma once

namespace pyrle {

// The tube-to-tubesheet weld of a welded tube joint (component 38): weld case
// 1 fillet, 2 groove, 3 fillet and groove sized together, 4 groove with a fillet
// for the rest; the weld stress is the tubesheet's allowable stress. Sizes given
// (groove, fillet; 0 = size it) are kept; totalSize in is a total to split, out
// the groove plus fillet. strengthType: 1 full strength at the tube strength, 2
// full without the tube-wall minimum, 3 partial, 0 by the joint code (3 on
// return for a partial joint). designLoad 0 or above the tube strength: the tube
// strength (written back). storedValue is kept with the results. The sizes go
// to record 2 of component 38, the weld cells of the tubes and baffles and TTJCOM; the
// tube pitch may be widened to fit the welds.
void B_TTSWLD(float weldCase, float tubeOd, float tubeWall, float tubeStress, float weldStress, float givenGroove,
              float givenFillet, float& totalSize, float tubesheetTemperature, float tubeTemperature,
              float& strengthType, float& grooveSize, float& filletSize, float& designLoad, float storedValue);

}  // namespace pyrle
