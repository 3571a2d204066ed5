#include "data/run_reset.h"

#include <cstring>
#include <type_traits>

#include "data/bolts.h"
#include "data/cone_junction_records.h"
#include "data/curves.h"
#include "data/flange_records.h"
#include "data/fixed_tubesheet_records.h"
#include "data/fitting_records.h"
#include "data/floating_head_records.h"
#include "data/input.h"
#include "data/master.h"
#include "data/mdmt_records.h"
#include "data/vertical_support_records.h"
#include "data/name_lists.h"
#include "data/neck_rule_records.h"
#include "data/nozzle_load_records.h"
#include "data/neighbour_records.h"
#include "data/outrec.h"
#include "data/overall_records.h"
#include "data/property_records.h"
#include "data/result_store_records.h"
#include "data/saddle_records.h"
#include "data/run.h"
#include "data/saved_allowances.h"
#include "data/shell_records.h"
#include "data/support_ring_records.h"
#include "data/trckeys.h"
#include "data/tube_joint_records.h"
#include "data/tubelayout.h"
#include "data/tubesheet_work.h"
#include "data/uhx_records.h"
#include "data/nozzle_load_records.h"
#include "data/voctxt.h"
#include "data/fixed_uhx_records.h"
#include "data/tubesheet_report_records.h"
#include "data/skirt_records.h"
#include "data/scan_records.h"
#include "data/design_load_records.h"
#include "data/end_check_records.h"

namespace pyrle {

namespace {

void writeZeros(void* at, std::size_t bytes) { std::memset(at, 0, bytes); }

RecordZeroing g_zeroing = &writeZeros;

// All bytes zero, as the record stood when the engine was loaded. In place:
// some records are too large for a temporary on a host thread's stack.
template <typename T>
void clear(T& record) {
    static_assert(std::is_trivially_copyable_v<T>);
    ZeroRecord(static_cast<void*>(&record), sizeof record);
}

}  // namespace

RecordZeroing SetRecordZeroing(RecordZeroing zeroing) {
    const RecordZeroing old = g_zeroing;
    g_zeroing = zeroing ? zeroing : &writeZeros;
    return old;
}

void ZeroRecord(void* at, std::size_t bytes) { g_zeroing(at, bytes); }

void ResetRunRecords() {
    // Job input: the start-up reads it afresh, the calculations refill the rest.
    clear(MASTARR);
    clear(INPARR);
    clear(INPFLG);
    clear(INPTXT);  // with the change-code lists CHGXY and CHGDA
    clear(JOBLST);
    clear(TRCKEYS);
    clear(CRVDAT);
    ClearTubeLayout();  // with TLHAND
    clear(MTLSEL);
    clear(SAVALW);

    // Run control, paths and options: the entry point and the start-up set them.
    clear(RUNCTL);
    const float revision = RUNSET(41);
    clear(RUNSET);
    RUNSET(41) = revision;
    clear(RUNFLG);
    clear(PATHCM);
    clear(RUNOPT);

    // Results and the records the report and export routines hand on.
    clear(COMPRSLT);
    clear(DSKIDX);
    clear(PROPRES);
    clear(MAWPTAB);
    clear(MAWPZERO);
    clear(MAWPMATERIAL);
    clear(MAWPFAILEDCASE);
    clear(FIXEDNOTMADE);
    clear(CODDFT);
    clear(BLTTAB);
    clear(CMPGEO);
    clear(CMPCND);
    clear(EPRRES);
    clear(HDWORK);
    clear(CONJNC);
    clear(TSASRES);
    clear(TSFXRS);
    clear(TSHRES);
    clear(FXTSCM);
    clear(XFL);
    clear(FLGRES);
    clear(BNDPRP);
    clear(TSWORK);
    clear(NAMLST);
    clear(VOCTXT);
    clear(OVRKEP);
    ResetReportRecords();
    ResetSaddleRecords();
    ResetTubeJointRecords();
    ResetUhxRecords();
    clear(FITBND);
    clear(NCKRUL);
    ResetNozzleLoadRecords();
    ResetMdmtRecords();
    ResetVerticalSupportRecords();
    clear(VSRNRS);
    ResetFixedUhxRecords();
    ResetTubesheetReportRecords();
    ResetSkirtRecords();
    ResetScanRecords();
    ResetDesignLoadRecords();
    clear(FLGCHK);
}

}  // namespace pyrle
