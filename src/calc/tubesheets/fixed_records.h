// Where the TEMA fixed-tubesheet calculation leaves its results. The words of
// set B are those the component result store keeps for tubesheets 11 and 12
// (13 and 14 in the shell-side call of the single-side variant); their numbers
// are a file format and must stay as listed here.
#pragma once

#include <cstdint>

#include "data/array.h"
#include "data/checks.h"
#include "data/result_store_records.h"

namespace pyrle {

// A word of set B of COMPRSLT as record.word, both from 1.
struct SetBWord {
    std::int64_t record;
    std::int64_t word;
};
// Inline, always: a joint sweep reaches these words millions of times from
// functions too long for the compiler to inline them by itself.
[[gnu::always_inline]] inline float& setB(SetBWord w) { return COMPRSLT.B(w.word, w.record); }
// Word n of records 1 to 5 counted on through the records (101 is record 2
// word 1), for the lists that run over a record's end.
[[gnu::always_inline]] inline float& setBRun(std::int64_t n) {
    checkIndex(n, 1, 500, CodePlace::here());
    return COMPRSLT.B.data()[n - 1];  // records lie one after the other
}
// The word of pass p (or state u, or entry k) of a group whose first word is
// `first`: first.word + index - 1, running on into the next record.
[[gnu::always_inline]] inline float& setBAt(SetBWord first, std::int64_t index, std::int64_t stride = 1) {
    return setBRun((first.record - 1) * 100 + first.word + (index - 1) * stride);
}
// Entry k of pass p of a list of `stride` words per pass.
[[gnu::always_inline]] inline float& setBList(SetBWord first, std::int64_t p, std::int64_t stride, std::int64_t k) {
    checkIndex(k, 1, stride, CodePlace::here());
    return setBRun((first.record - 1) * 100 + first.word + (p - 1) * stride + (k - 1));
}
// The same word of a kept copy of set B (an end's stored record, the TEMA
// rules' record), counted as setBAt counts.
float keptSetBAt(const Array2<float, 100, 6>& kept, SetBWord first, std::int64_t index = 1);

// The word map. A group's constant names its first word (pass 1, state 1,
// entry 1); setBAt reaches the others. Lists of several words per pass give
// their stride.
namespace fixedword {
// Record 1.
inline constexpr SetBWord ShellG{1, 1};           // state u
inline constexpr SetBWord ChannelG{1, 3};         // state u
inline constexpr SetBWord ShellThickness{1, 5};   // state u
inline constexpr SetBWord ChannelThickness{1, 7}; // state u
inline constexpr SetBWord PassThickness{1, 9};    // pass p
inline constexpr SetBWord K{1, 13};               // state u
inline constexpr SetBWord J{1, 15};               // pass p (1 and 3 hold 1.0)
inline constexpr SetBWord Fq{1, 19};              // pass p
inline constexpr SetBWord ShellF{1, 23};          // state u
inline constexpr SetBWord ChannelF{1, 25};        // state u
inline constexpr SetBWord Pd{1, 27};              // pass p
inline constexpr SetBWord Pbs{1, 31};             // state u
inline constexpr SetBWord Pbt{1, 33};             // state u
inline constexpr SetBWord ShellOpenArea{1, 35};   // fs, state u
inline constexpr SetBWord PsPrime{1, 37};         // pass p
inline constexpr SetBWord ShellBendingList{1, 41};  // 6 per pass
inline constexpr std::int64_t ShellBendingStride = 6;
inline constexpr SetBWord PShell{1, 65};          // pass p
inline constexpr SetBWord TubeOpenArea{1, 69};    // ft, state u
inline constexpr SetBWord PtPrime{1, 71};         // pass p
inline constexpr SetBWord TubeBendingList{1, 75}; // 4 per pass
inline constexpr std::int64_t TubeBendingStride = 4;
inline constexpr SetBWord PTube{1, 91};           // pass p
inline constexpr SetBWord DifferentialList{1, 95};  // 7 per pass, into record 2
inline constexpr std::int64_t DifferentialStride = 7;
// Record 2.
inline constexpr SetBWord PDifferential{2, 23};     // pass p
inline constexpr SetBWord ShellCombinations{2, 27}; // c1 to c7 per pass
inline constexpr std::int64_t CombinationStride = 7;
inline constexpr SetBWord ShellCompressiveStress{2, 59};  // pass p
inline constexpr SetBWord ShellTensileStress{2, 63};      // pass p
inline constexpr SetBWord TubeTermA{2, 67};         // pass p
inline constexpr SetBWord TubeTermB{2, 71};         // pass p
inline constexpr SetBWord TubeCombinations{2, 75};  // t1 to t7 per pass, into record 3
// Record 3.
inline constexpr SetBWord TubeCompressiveStress{3, 7};  // pass p
inline constexpr SetBWord TubeTensileStress{3, 11};     // pass p
inline constexpr SetBWord JointTerms{3, 15};            // t1, t2, t4 per pass
inline constexpr std::int64_t JointTermStride = 3;
inline constexpr SetBWord JointTerm{3, 27};             // m, pass p
inline constexpr SetBWord JointLoad{3, 31};             // W per tube, pass p
inline constexpr SetBWord BendingShell{3, 35};          // pass p
inline constexpr SetBWord BendingTube{3, 39};           // pass p
inline constexpr SetBWord ShellShearList{3, 43};        // 6 per pass
inline constexpr SetBWord TubeShearPair{3, 67};         // 2 per pass
inline constexpr SetBWord ShearPressureShell{3, 75};    // pass p
inline constexpr SetBWord ShearPressureTube{3, 79};     // pass p
inline constexpr SetBWord DifferentialShearList{3, 83}; // 7 per pass, into record 4
// Record 4.
inline constexpr SetBWord DifferentialShearPressure{4, 11};  // pass p
inline constexpr SetBWord ShearShell{4, 15};            // pass p
inline constexpr SetBWord ShearTube{4, 19};             // pass p
inline constexpr SetBWord JointFactorB7{4, 23};         // factors B of joint rows 7 to 10
inline constexpr SetBWord ExtensionMoment{4, 47};
inline constexpr SetBWord ExtensionAllowable{4, 48};
inline constexpr SetBWord ExtensionDiameter{4, 49};
inline constexpr SetBWord ExtensionThickness{4, 50};
inline constexpr SetBWord Required{4, 51};              // t_req, pass p
inline constexpr SetBWord GList{4, 55};                 // Gs(1), Gs(2), Gs(1), Gs(2)
inline constexpr SetBWord GrooveAllowance{4, 59};
inline constexpr SetBWord TubeDeltaT{4, 60};            // tube mean metal temperature less Tref
inline constexpr SetBWord ShellDeltaT{4, 61};
inline constexpr SetBWord PerimeterDiameter{4, 62};
inline constexpr SetBWord ShellMoment{4, 63};
inline constexpr SetBWord TubeMoment{4, 64};
inline constexpr SetBWord SpringRate{4, 65};            // state u
inline constexpr SetBWord JointInsideDiameter{4, 67};   // state u
inline constexpr SetBWord Cc{4, 69};
inline constexpr SetBWord Gyration{4, 70};
inline constexpr SetBWord Slenderness{4, 71};
inline constexpr SetBWord ShellSideAllowance{4, 72};    // CMPCND 13
inline constexpr SetBWord TubeSideAllowance{4, 73};     // CMPCND 11
inline constexpr SetBWord TubesheetDesignTemperature{4, 74};
inline constexpr SetBWord Mode{4, 75};
inline constexpr SetBWord Length{4, 76};                // L, pass p
inline constexpr SetBWord Eta{4, 80};
inline constexpr SetBWord SafetyFactor{4, 81};          // Fs, pass p
inline constexpr SetBWord TubesheetOdPair{4, 85};       // words 85, 86
inline constexpr SetBWord TubeYield{4, 87};
inline constexpr SetBWord TubeCompressiveAllowable{4, 88};  // Sc with the smallest Fs
inline constexpr SetBWord TubeAllowable{4, 89};
inline constexpr SetBWord ShellModulus{4, 90};
inline constexpr SetBWord TubeModulus{4, 91};
inline constexpr SetBWord TubesheetModulus{4, 92};
inline constexpr SetBWord ShellExpansion{4, 93};
inline constexpr SetBWord TubeExpansion{4, 94};
inline constexpr SetBWord ShellCompressiveAllowable{4, 95};  // uncorroded
inline constexpr SetBWord ShellAllowable{4, 96};
inline constexpr SetBWord TubesheetAllowable{4, 97};
inline constexpr SetBWord DifferentialExpansion{4, 98};
inline constexpr SetBWord WorkingRequired{4, 99};
inline constexpr SetBWord TubesheetShellSideAllowance{4, 100};  // CMPCND 48
// Record 5.
inline constexpr SetBWord TubesheetTubeSideAllowance{5, 1};     // CMPCND 49
inline constexpr SetBWord ShellOd{5, 2};
inline constexpr SetBWord ChannelOd{5, 3};
inline constexpr SetBWord TubeSpan{5, 5};
inline constexpr SetBWord ShellCompressiveAllowableCorroded{5, 6};
inline constexpr SetBWord ShellDesignPressure{5, 7};
inline constexpr SetBWord ShellDesignTemperature{5, 8};
inline constexpr SetBWord TubeDesignPressure{5, 9};
inline constexpr SetBWord TubeDesignTemperature{5, 10};
inline constexpr SetBWord ShellMaterial{5, 11};
inline constexpr SetBWord ChannelMaterial{5, 12};
inline constexpr SetBWord TubesheetMaterial{5, 13};
inline constexpr SetBWord TubeMaterial{5, 14};
inline constexpr SetBWord ShellMeanTemperature{5, 15};
inline constexpr SetBWord TubesheetMeanTemperature{5, 16};
inline constexpr SetBWord TubePropertyTemperature{5, 17};
inline constexpr SetBWord TubeOd{5, 18};
inline constexpr SetBWord TubeWall{5, 19};
inline constexpr SetBWord TubeCount{5, 20};
inline constexpr SetBWord Pitch{5, 21};
inline constexpr SetBWord TubeLength{5, 22};
// 1 where the joint's case of state u (pass 2 or 4) was not worked: the joint
// has no spring rate (none given, none its design could form), so no J.
inline constexpr SetBWord JointNotRated{5, 23};         // state u
inline constexpr SetBWord JointAxialLength{5, 44};
inline constexpr SetBWord GivenThickness{5, 25};
inline constexpr SetBWord HeadCode{5, 26};
inline constexpr SetBWord GoverningBending{5, 27};
inline constexpr SetBWord GoverningShear{5, 28};
inline constexpr SetBWord ExtensionRequired{5, 29};
inline constexpr SetBWord EndThickness{5, 30};          // end e at 29 + e
inline constexpr SetBWord EndsIdentical{5, 32};         // 1 identical, 2 not
inline constexpr SetBWord EndRequired{5, 33};           // end e at 32 + e
inline constexpr SetBWord PsCoefficient{5, 35};         // pass p
inline constexpr SetBWord PtCoefficient{5, 39};         // pass p
inline constexpr SetBWord TemaMinimum{5, 43};
inline constexpr SetBWord TubeShearDifferencePair{5, 45};  // 2 per pass
inline constexpr SetBWord TubesheetOd{5, 53};
inline constexpr SetBWord ShellStiffness{5, 54};        // pass p at 53 + p (passes 2 and 4)
inline constexpr SetBWord NoJointTubePressure{5, 58};   // pass p
inline constexpr SetBWord TubesheetYield{5, 63};
inline constexpr SetBWord YieldRatio{5, 64};
inline constexpr SetBWord LargestJointLoad{5, 86};
inline constexpr SetBWord JointConvolutionHeight{5, 87};  // a bellows joint's
inline constexpr SetBWord JointFactorB1{5, 98};         // factors B of joint rows 1 to 3
}  // namespace fixedword

// The CMPCND words of a fixed-tubesheet run, as the driver fills them.
namespace fixedcnd {
// Given shell inside diameter (0: not given) [in | mm]
inline constexpr std::int64_t GivenShellId = 1;
// Shell outside diameter [in | mm]
inline constexpr std::int64_t ShellOd = 2;
// Shell thickness [in | mm]
inline constexpr std::int64_t ShellThickness = 3;
// Thickness of the front head cylinder (the front head cover's when it has none) [in | mm]
inline constexpr std::int64_t ChannelThickness = 4;
// Tube-side design pressure (the differential one where given) [psi | N/mm2]
inline constexpr std::int64_t TubeDesignPressure = 5;
// Tube-side design temperature [F | C]
inline constexpr std::int64_t TubeDesignTemperature = 6;
// Shell-side design pressure (the differential one where given) [psi | N/mm2]
inline constexpr std::int64_t ShellDesignPressure = 7;
// Shell-side design temperature [F | C]
inline constexpr std::int64_t ShellDesignTemperature = 8;
// Shell material [code]
inline constexpr std::int64_t ShellMaterial = 9;
// TEMA class [code]
inline constexpr std::int64_t TemaClass = 10;
// Tube-side corrosion allowance (0: clad channel) [in | mm]
inline constexpr std::int64_t TubeSideAllowance = 11;
// Shell-side corrosion allowance (0: clad shell) [in | mm]
inline constexpr std::int64_t ShellSideAllowance = 13;
// Front head type word [code]
inline constexpr std::int64_t FrontHeadType = 14;
// Shell mean temperature [F | C]
inline constexpr std::int64_t ShellMeanTemperature = 15;
// Tube mean temperature [F | C]
inline constexpr std::int64_t TubeMeanTemperature = 16;
// Shell expansion coefficient given as input (0: the material's) [1e-6/F | 1e-6/C]
inline constexpr std::int64_t GivenShellExpansion = 17;
// Tubesheet mean temperature [F | C]
inline constexpr std::int64_t TubesheetMeanTemperature = 19;
// Tube outside diameter [in | mm]
inline constexpr std::int64_t TubeOd = 20;
// Tube wall less the fin allowance [in | mm]
inline constexpr std::int64_t TubeWall = 21;
// Number of tubes [count]
inline constexpr std::int64_t TubeCount = 22;
// Unsupported tube span [in | mm]
inline constexpr std::int64_t TubeSpan = 23;
// Tube allowable stress given as input (0: the material's) [psi | N/mm2]
inline constexpr std::int64_t GivenTubeAllowable = 25;
// Tube material (MASTARR of the tubes' row, column ZMAT) [code]
inline constexpr std::int64_t TubeMaterial = 27;
// Front tubesheet material [code]
inline constexpr std::int64_t FrontTubesheetMaterial = 28;
// Tubesheet design temperature [F | C]
inline constexpr std::int64_t TubesheetDesignTemperature = 32;
// Shell inside diameter plus twice the shell corrosion allowance [in | mm]
inline constexpr std::int64_t ShellIdCorroded = 34;
// Front tubesheet thickness given (0: design it) [in | mm]
inline constexpr std::int64_t FrontGivenThickness = 35;
// Front flange moment A [in-lb | N-mm]
inline constexpr std::int64_t FrontMomentA = 38;
// Front flange moment B [in-lb | N-mm]
inline constexpr std::int64_t FrontMomentB = 39;
// Tube length [in | mm]
inline constexpr std::int64_t TubeLength = 40;
// Spring rate of the expansion joint (input) [lb/in | N/mm]
inline constexpr std::int64_t SpringRate = 41;
// Spring rate of the corroded expansion joint (input; 0: the uncorroded one) [lb/in | N/mm]
inline constexpr std::int64_t SpringRateCorroded = 42;
// Mode [code]
inline constexpr std::int64_t Mode = 45;
// Perimeter diameter [in | mm]
inline constexpr std::int64_t PerimeterDiameter = 46;
// Tube pitch [in | mm]
inline constexpr std::int64_t Pitch = 47;
// Front tubesheet's shell-side corrosion allowance [in | mm]
inline constexpr std::int64_t TubesheetShellSideAllowance = 48;
// Front tubesheet's tube-side corrosion allowance [in | mm]
inline constexpr std::int64_t TubesheetTubeSideAllowance = 49;
// 60 for a kettle shell (types 60 to 69), else 0 [code]
inline constexpr std::int64_t KettleShell = 50;
// The larger sub-type word (ZNO) of the front head cylinder and of its gasket row [code]
inline constexpr std::int64_t FrontSubType = 51;
// Component number of the shell (1) [code]
inline constexpr std::int64_t ShellComponent = 52;
// Component number of the tubes (38) [code]
inline constexpr std::int64_t TubeComponent = 53;
// Front tubesheet type [code]
inline constexpr std::int64_t FrontTubesheetType = 54;
// Tube layout pattern code [code]
inline constexpr std::int64_t TubePattern = 55;
// Front tubesheet outside diameter [in | mm]
inline constexpr std::int64_t FrontTubesheetOd = 56;
// Expansion joint material [code]
inline constexpr std::int64_t JointMaterial = 57;
// Material of the joint's outer cylinder (the joint's) [code]
inline constexpr std::int64_t JointOuterMaterial = 58;
// Expansion joint outside diameter (0: sized) [in | mm]
inline constexpr std::int64_t JointOd = 59;
// Expansion joint thickness (0: sized) [in | mm]
inline constexpr std::int64_t JointThickness = 60;
// Thickness of the joint's outer cylinder (-1: chosen) [in | mm]
inline constexpr std::int64_t JointOuterThickness = 61;
// Inner knuckle radius of the joint [in | mm]
inline constexpr std::int64_t JointInnerKnuckle = 62;
// Outer knuckle radius of the joint [in | mm]
inline constexpr std::int64_t JointOuterKnuckle = 63;
// Inner flange length of the joint [in | mm]
inline constexpr std::int64_t JointInnerFlange = 64;
// Outer flange length of the joint [in | mm]
inline constexpr std::int64_t JointOuterFlange = 65;
// Joint length [in | mm]
inline constexpr std::int64_t JointLength = 66;
// Half the length of the joint's outer cylinder [in | mm]
inline constexpr std::int64_t JointOuterHalfLength = 67;
// Modulus of the joint material [psi | N/mm2]
inline constexpr std::int64_t JointModulus = 68;
// Modulus of the outer cylinder's material [psi | N/mm2]
inline constexpr std::int64_t JointOuterModulus = 69;
// Expansion joint corrosion allowance [in | mm]
inline constexpr std::int64_t JointAllowance = 70;
// Corrosion allowance of the joint's outer cylinder [in | mm]
inline constexpr std::int64_t JointOuterAllowance = 71;
// Allowable stress of the outer cylinder [psi | N/mm2]
inline constexpr std::int64_t JointOuterAllowable = 72;
// Allowable stress of the joint (input) [psi | N/mm2]
inline constexpr std::int64_t JointAllowable = 73;
// Required number of cycles of the joint [count]
inline constexpr std::int64_t JointRequiredCycles = 77;
// Fatigue factor of the joint (input) [factor]
inline constexpr std::int64_t JointFatigueFactor = 78;
// Joint style [code]
inline constexpr std::int64_t JointStyle = 79;
// Expansion joint type [code]
inline constexpr std::int64_t JointType = 83;
// Rear tubesheet material [code]
inline constexpr std::int64_t RearTubesheetMaterial = 84;
// Rear tubesheet thickness given (0: design it) [in | mm]
inline constexpr std::int64_t RearGivenThickness = 85;
// Rear tubesheet outside diameter [in | mm]
inline constexpr std::int64_t RearTubesheetOd = 86;
// Rear tubesheet type [code]
inline constexpr std::int64_t RearTubesheetType = 87;
// Rear flange moment B [in-lb | N-mm]
inline constexpr std::int64_t RearMomentB = 88;
// Rear flange moment A [in-lb | N-mm]
inline constexpr std::int64_t RearMomentA = 89;
// Rear head type word [code]
inline constexpr std::int64_t RearHeadType = 90;
// Number of tube passes [count]
inline constexpr std::int64_t TubePasses = 91;
// Tube-to-tubesheet joint code [code]
inline constexpr std::int64_t TubeJointCode = 92;
// Joint count [count]
inline constexpr std::int64_t JointCount = 93;
// Number of convolutions N of a bellows joint (DimJ of the joint geometry row; 0: 2) [count]
inline constexpr std::int64_t BellowsConvolutions = 94;
// Saved joint style [code]
inline constexpr std::int64_t SavedJointStyle = 95;
// Reinforcing ring material of a bellows joint (DimJ of the joint result row; 0: 1176) [code]
inline constexpr std::int64_t BellowsRingMaterial = 96;
// Unit system of the job [code]
inline constexpr std::int64_t UnitSystem = 97;
// Front flange word C [in | mm]
inline constexpr std::int64_t FrontFlangeWordC = 98;
// Rear flange word C [in | mm]
inline constexpr std::int64_t RearFlangeWordC = 99;
// Front pass-partition value (1 pass: 0) [in | mm]
inline constexpr std::int64_t FrontPartition = 100;
// Rear pass-partition value (1 pass: 0) [in | mm]
inline constexpr std::int64_t RearPartition = 101;
// TEMA thickness of the front tubesheet [in | mm]
inline constexpr std::int64_t FrontTemaThickness = 103;
// TEMA thickness of the rear tubesheet [in | mm]
inline constexpr std::int64_t RearTemaThickness = 104;
// Material of the front head cylinder (the front head cover's when it has none) [code]
inline constexpr std::int64_t ChannelMaterial = 105;
// Material of the rear head cylinder (the rear head cover's when it has none) [code]
inline constexpr std::int64_t RearHeadMaterial = 106;
// Convolution pitch q of a bellows joint (DimI of the joint result row; 0: worked out) [in | mm]
inline constexpr std::int64_t BellowsConvolutionPitch = 107;
// Effective shell thickness (cladding by its credit factor) [in | mm]
inline constexpr std::int64_t ShellEffectiveThickness = 108;
// Tube expansion depth ratio given (0: worked out) [factor]
inline constexpr std::int64_t GivenExpansionRatio = 109;
// Material of the shell band [code]
inline constexpr std::int64_t BandMaterial = 110;
// Shell band thickness given (0: none) [in | mm]
inline constexpr std::int64_t GivenBandThickness = 111;
// Shell band length given (0: worked out) [in | mm]
inline constexpr std::int64_t GivenBandLength = 112;
// Corroded shell thickness [in | mm]
inline constexpr std::int64_t ShellCorrodedThickness = 113;
// Tube design temperature given on the tubes (0: the larger side design temperature) [F | C]
inline constexpr std::int64_t TubeMetalDesignTemperature = 114;
// Material of the front shell-side plate of a double tubesheet [code]
inline constexpr std::int64_t FrontShellSidePlateMaterial = 115;
// Material of the rear shell-side plate of a double tubesheet [code]
inline constexpr std::int64_t RearShellSidePlateMaterial = 116;
// Tubesheet pair code (TSPAIR) [code]
inline constexpr std::int64_t TubesheetPair = 117;
// Design temperature of the shell-side plates of a double tubesheet [F | C]
inline constexpr std::int64_t ShellSidePlateTemperature = 118;
// Design temperature of the tube-side plates of a double tubesheet [F | C]
inline constexpr std::int64_t TubeSidePlateTemperature = 119;
// Differential expansion given (0: worked out) [in | mm]
inline constexpr std::int64_t GivenDifferentialExpansion = 120;
// End fixity [factor]
inline constexpr std::int64_t EndFixity = 121;
// Tubesheet allowable stress given as input (0: the material's) [psi | N/mm2]
inline constexpr std::int64_t GivenTubesheetAllowable = 122;
// First convolution radius of a bellows joint (0: the root radius plus the corrosion allowance) [in | mm]
inline constexpr std::int64_t BellowsFirstConvolutionRadius = 123;
// Second convolution radius of a bellows joint (0: the root radius plus the corrosion allowance) [in | mm]
inline constexpr std::int64_t BellowsSecondConvolutionRadius = 124;
// Number of plies of a bellows joint (0: 1) [count]
inline constexpr std::int64_t BellowsPlies = 125;
// End tangent length of a bellows joint (0: 0.75 in or 19 mm) [in | mm]
inline constexpr std::int64_t BellowsTangentLength = 126;
// Collar thickness of a bellows joint (0: 0.1875 in or 5 mm where a collar material is given) [in | mm]
inline constexpr std::int64_t BellowsCollarThickness = 127;
// Collar length of a bellows joint (0: 1 in or 25 mm where a collar material is given) [in | mm]
inline constexpr std::int64_t BellowsCollarLength = 128;
// Material state of the bellows: 2 annealed, else as formed (input item 198) [code]
inline constexpr std::int64_t ProofStrengthOption = 129;
// Collar material of a bellows joint (column 31 of the joint row; 0: none, 1176 for a toroidal bellows) [code]
inline constexpr std::int64_t BellowsCollarMaterial = 130;
// Toroidal convolution radius r of a toroidal bellows (0: 1.375 in or 35 mm) [in | mm]
inline constexpr std::int64_t BellowsToroidalRadius = 131;
// Length of the reinforcing ring of a toroidal bellows (0: worked out) [in | mm]
inline constexpr std::int64_t BellowsRingLength = 132;
// Mean diameter Dm of a bellows given in place of the worked one (0: worked out) [in | mm]
inline constexpr std::int64_t BellowsMeanDiameter = 133;
// Inside diameter Db of a bellows given in place of the worked one (0: worked out) [in | mm]
inline constexpr std::int64_t BellowsInsideDiameter = 134;
// Input item 206, handed to the bellows design in a place it does not read [code]
inline constexpr std::int64_t BellowsReservedFirst = 135;
// Input item 245, handed to the bellows design in a place it does not read [code]
inline constexpr std::int64_t BellowsReservedSecond = 136;
}  // namespace fixedcnd

// ---- Groups of writes, in the order a fixed-tubesheet run makes them ----

// RUNSET word 44: 1 when the design code in force is 3 and the front
// tubesheet's material lies in the 3000 or 13000 series, else 0.
void fixedCodeSeriesFlag(float frontTubesheetMaterial);

// The design temperatures and pressures: TSHRES words 177 to 180 (from which
// the first three condition entries are taken) and set B record 5 words 7 to 10.
void fixedDesignWords(float tubeTemperature, float shellTemperature, float tubePressure, float shellPressure);

// Clears the design-mode word when it holds the value the calling routine does
// not serve (1 for the two-end calculation, 2 for the single-side variant).
void fixedClearMode(float cleared);

// The corroded spring rate takes the uncorroded one when only that is given.
void fixedSpringRateDefault();

// Mean metal temperatures written back after the governing condition: shell,
// tube and tubesheet (CMPCND 15, 16, 19) and the tube mean metal temperature
// that the tubesheet pages read (TSASRES word 37).
void fixedMeanTemperatures(float shell, float tube, float tubesheet);

// The end-fixity factor k after its limits: CMPCND 121 and TSASRES 64, 65.
void fixedEndFixity(float k);

// The shell compressive allowables: set B record 4 word 95 and record 5 word 6,
// cells::ShellCompressiveAllowable and cells::ShellCompressiveAllowableCorroded.
void fixedShellCompressiveAllowables(float uncorroded, float corroded);

// The factors B of the tube-joint rows: rows 1 to 3 to record 5 words 98 to
// 100, rows 7 to 10 to record 4 words 23 to 26.
void fixedJointFactors(const Array1<float, 10>& factorsB);

// Where an end's Master Array cells go: the two-end calculation uses the
// tubesheet rows (10 + end) and keeps the largest G in col::TemaPressureDiameter;
// the single-side variant uses the further tubesheet records (12 + end) in its
// shell-side call and puts the largest G there in
// col::TemaLargestPressureDiameter.
struct FixedMasterPlace {
    std::int64_t rowBase = 10;  // 10, or 12 in the variant's shell-side call
    bool singleSide = false;
};

// After an end is settled: stores records 1 to 5 of set B for `component` and
// fills the end's Master Array cells (required extension thickness, TEMA
// minimum, tubesheet allowable, the largest G). `allowable` is the end's
// tubesheet allowable stress.
void fixedStoreEnd(std::int64_t end, std::int64_t component, float allowable, FixedMasterPlace place = {});

// The single-side variant's plate words, TSASRES 38 to 41: the shell-side and
// tube-side plate temperatures given, the smaller col::TemaAllowable of the
// shell-side plates (the further tubesheet records) and of the tube-side plates
// (the tubesheets).
void fixedSingleSidePlates();

// A bellows joint: its inside diameter, new and corroded (FXTSCM 33, 34), and
// the given joint outside diameter (col::LargestJointDiameter of the joint).
void fixedBellowsDiameters(float insideNew, float insideCorroded);
void fixedJointOutsideDiameter(float outside);

// The two result keys: "TEMACalcTubeStress", the most compressive of the four
// passes' tube compressive stresses, and "TEMAMaxCalcTubeStress", the largest
// of the four passes' tube compressive allowables (written only when non-zero).
void fixedResultKeys();

}  // namespace pyrle
