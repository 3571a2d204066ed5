// Run control, run settings, run flags, paths and run options.
#pragma once

#include <cstdint>

#include "data/array.h"
#include "data/text.h"

namespace pyrle {

struct RunCtl {
    std::int64_t mode;          // calculation mode 1, 2 or 3
    std::int64_t mode2;         // second mode word
    Array1<std::int64_t, 50> fileTable;  // entry r: the file number of role 50 + r
    std::int64_t ioState;
    std::int64_t reportOff;  // 1: the page heading and report lines print nothing; none: 0 prints, a caller that wants silence sets 1
    float noMorePrompts;        // 1.0 once the user cancelled a material prompt

    // The file number serving role 51..100.
    std::int64_t& file(std::int64_t role) { return fileTable(role - 50); }
};
extern RunCtl RUNCTL;

// Roles of the file-number table.
namespace role {
constexpr int Vocabulary = 51;
constexpr int JobInput = 54;
constexpr int TerminalInput = 55;  // 0: no terminal
constexpr int Console = 56;        // console and trace output
constexpr int IncludeFile = 60;
constexpr int StandardData = 64;
constexpr int StandardTables = 65;
}  // namespace role

using RunSet = Array1<float, 604>;
extern RunSet RUNSET;

inline float& CURCMP() { return RUNSET(10); }  // component being calculated
inline float& CURCOD() { return RUNSET(24); }  // design code in force

// The flange rigidity index of ASME VIII-1 2-14 is a rule only under ASME (design
// code 1, and 0 read as 1): EN 13445-3 clause 11, CODAP and AD-Merkblatt B8 set
// no flange rigidity, so under them an index grows no flange or ring.
inline bool FlangeRigidityIsARule() { return CURCOD() < 2.0f; }

struct RunFlg {
    float storeOpen;       // 0.0 until the result store has opened its file this run
    Text<8> runDate;       // mm/dd/yy
    Text<8> runTime;       // hh:mm:ss
    Text<8> runName;       // first 8 characters of the job name
    Text<4> RTNTAG;        // tag of the routine now running
    std::int64_t RTFFLAG;  // 1 when the report goes to the rich-text builder
};
extern RunFlg RUNFLG;

struct PathCm {
    Text<256> installDir;  // ends in a backslash
    Text<256> tempDir;
    Text<256> jobDir;
    Text<256> userDir;     // from the host
    Text<6> prefix;        // first six characters of the output name
    Text<2> programKind;
    Text<256> jobName;
    Text<256> runOption;
};
extern PathCm PATHCM;

struct RunOpt {
    std::int64_t batchMode;   // 1 batch, 2 "/AS" or "/AO", 3 "CONTRAN"
    std::int64_t batchSub;    // 1 "/BD", 2 "/BR", 3 "/BS" or "/AS"
    std::int64_t ao[2];       // both 1 after "/AO"
    std::int64_t adFlag;      // 1 after "/AD"
    std::int64_t trailing;    // trailing-letter flag
};
extern RunOpt RUNOPT;

struct MtlSel {
    Array1<float, 10> first;   // N_STDMTL values 181 to 190
    Array1<float, 10> second;  // N_STDMTL values 201 to 210
};
extern MtlSel MTLSEL;

}  // namespace pyrle
