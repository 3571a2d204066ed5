// Input preparation: what the frame calls.
#pragma once

#include <cstdint>
#include <string>

namespace pyrle {

// Estimate mode: a first geometry from the heat-transfer area, into the input items.
void B_ESTGEO();

// Change-code lines of the job. sectionCode 1 from both sequencers; unitChange
// receives the unit system a change code asks for when it differs from UNITSY
// (0 otherwise), unitRequest the one named whenever a change code names one;
// option is passed as 7.
void B_CHANGE(std::int64_t& sectionCode, std::int64_t& unitChange, std::int64_t& option,
              std::int64_t& unitRequest);
// Refuses the job's values no engineer could mean (limits in job_values.cpp): each
// is named to the host once per run and its item taken as not given.
void CheckJobValues();
// False for a job that gives the shell no diameter (items 454 and 455, after the
// change codes and the estimate): nothing of it can be formed, and the run stops.
// Said in the result file; the host line is the caller's stop.
bool CheckShellDiameterGiven();
// The host line that stops a run without a shell diameter.
inline constexpr const char* NoShellDiameterLine =
    "PYRLE - No shell diameter: give job item 454 (outside) or 455 (inside)";
void ResetJobValueChecks();
// Refuses item n as the job value checks do: "PYRLE - Job item <n> <why>" once
// per run, and the item is taken as not given.
void RefuseJobItem(int n, const std::string& why);
// Refuses a gasket or bolting material given for a head, a shell or a cover: its
// stresses are none of a pressure part's, and the default material serves.
void CheckPressurePartMaterials();
// Input items into the working records and the Master Array; heading lines into TRCKEYS.
void B_ASSIGN();
// The Master Array into the unit system the change codes ask for.
void B_UNITCV();
// Default values and default materials.
void B_PLSET();
// Unit constants of RUNSET for the unit system.
void B_SETMEA();
// Joint efficiencies and radiography per side (design codes 2 and 3).
void B_JOEFF();
// Input warnings.
void B_WARN();
// General defaults; sets CURCOD from DesignCodeSpec.
void B_GENSET();
// Design-data consistency checks.
void B_DESCHK();
// Nozzle parameter set-up.
void B_NZSET();
// Flange defaults.
void B_FLSET();
// Standard class-flange selection per component.
void B_ANSI();
// Missing nozzle loads of nozzle 61..70 from the nozzle-load table of the class
// and nominal bore (job's length unit).
void B_ANSROW(std::int64_t cls, std::int64_t bore, std::int64_t nozzle);
// The equivalent-pressure step of one nozzle flange with the ratings passed in;
// stores the result record under component nozzle + 110.
void B_FLGEQP(std::int64_t nozzle, float designRating, float& designReduced, float ambientRating,
              float& ambientReduced, float& equivalentPressure);
// Defaults by code edition and unit system; per-component temperature and material checks.
void B_CODDEF();
// A design temperature against the material's temperature limit (918, 969).
void B_TLIMCK(float t, float tMax, float material);

}  // namespace pyrle
