// A loaded engine serves job after job: a job run after a different one leaves
// every file exactly as the same job run alone. When a routine adds a run-wide
// record, it joins ResetRunRecords and the jobs here should reach it.
#include <gtest/gtest.h>

#include <cmath>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "data/bolts.h"
#include "data/cone_junction_records.h"
#include "data/flange_records.h"
#include "data/fixed_tubesheet_records.h"
#include "data/fitting_records.h"
#include "data/end_check_records.h"
#include "data/floating_head_records.h"
#include "data/input.h"
#include "data/master.h"
#include "data/mdmt_records.h"
#include "data/neighbour_records.h"
#include "data/nozzle_load_records.h"
#include "data/outrec.h"
#include "data/overall_records.h"
#include "data/saddle_records.h"
#include "data/scan_records.h"
#include "data/tube_joint_records.h"
#include "data/tubesheet_work.h"
#include "data/uhx_records.h"
#include "data/vertical_support_records.h"
#include "data/property_records.h"
#include "data/run.h"
#include "data/run_reset.h"
#include "reports/nozzles_supports/flange_report_setup.h"
#include "reports/nozzles_supports/nozzle_pages.h"
#include "data/saved_allowances.h"
#include "data/shell_records.h"
#include "data/support_ring_records.h"
#include "data/tubelayout.h"
#include "data/tubesheet_report_records.h"
#include "data/design_load_records.h"
#include "platform/files.h"
#include "entry/entry.h"
#include "pyrle/engine.h"
#include "reports/summaries/external_pages.h"
#include "reports/summaries/summaries.h"
#include "support/recording_host.h"
#include "data/result_store_records.h"
#include "data/words.h"
#include "output/page_emitter.h"
#include "reports/tubesheets_other/bellows_pages.h"
#include "reports/nozzles_supports/flange_pages.h"
#include "reports/tubesheets_asme/fl_ts_asme.h"
#include "services/result_store.h"
#include "reports/tubesheets_other/fl_ts_en.h"
#include "reports/tubesheets_other/tubesheets_other.h"

namespace pyrle {
namespace {

namespace fs = std::filesystem;
using test::readFile;

constexpr const char* OutputName = "RESET1";
constexpr int ScratchUnits[] = {55, 61, 63, 67, 68, 69};

fs::path scratch(int unit) {
    fs::path dir = files::tempFolder();
    if (fs::is_directory(dir / "RVOXTEMP")) dir /= "RVOXTEMP";
    return dir / (std::string(OutputName) + std::to_string(unit) + ".TMP");
}

// Every occurrence of what with a mark of its own length.
void mask(std::string& text, std::string_view what) {
    if (what.empty()) return;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        text.replace(at, what.size(), std::string(what.size(), '#'));
}

// Where two copies of a file part: "same", "missing" or the first differing byte
// (in file 63, byte 4 + 400 + 4 (J-1) + 800 (k-1) is MASTARR(J,k)).
std::string compare(const std::optional<std::string>& a, const std::optional<std::string>& b) {
    if (!a || !b) return a.has_value() == b.has_value() ? "same" : "missing";
    const std::size_t n = std::min(a->size(), b->size());
    for (std::size_t i = 0; i < n; ++i)
        if ((*a)[i] != (*b)[i]) return "byte " + std::to_string(i);
    return a->size() == b->size() ? "same" : "length";
}

struct Outputs {
    std::string results;
    std::string report;
    std::map<int, std::optional<std::string>> scratch;
    std::vector<std::string> messages;
    int aborts = 0;
};

struct JobPair {
    const char* name;
    const char* job;    // run alone, then again after the other
    const char* other;
    // The other job as a variant of its file: this text replaced by the next.
    const char* otherFrom = nullptr;
    const char* otherTo = nullptr;
};
void PrintTo(const JobPair& p, std::ostream* os) { *os << p.name; }

class RunAfterAnother : public ::testing::TestWithParam<JobPair> {
protected:
    // Runs one job file through EN into the same job folder, under the same
    // output name, and collects what it left. The report and the result record
    // file are appended to by design, so each run starts without them; the
    // scratch files stay, as a host leaves them.
    Outputs run(const fs::path& source, const char* from = nullptr, const char* to = nullptr) {
        const fs::path job = job_.path() / source.filename();
        fs::copy_file(source, job, fs::copy_options::overwrite_existing);
        if (from) {
            std::string text = readFile(job);
            const std::size_t at = text.find(from);
            EXPECT_NE(at, std::string::npos) << from;
            if (at != std::string::npos) text.replace(at, std::string_view(from).size(), to);
            std::ofstream(job, std::ios::binary | std::ios::trunc) << text;
        }
        const fs::path results = job_.path() / "RESET.RES";
        const fs::path report = job_.path() / (std::string(OutputName) + ".RVO");
        fs::remove(results);
        fs::remove(report);
        host_.rec() = test::Recorded{};
        EN(0, PYRLE_TEST_INSTALL_DIR, job.c_str(), "BATCH", OutputName, results.c_str());

        Outputs out;
        out.results = readFile(results);
        out.report = readFile(report);
        // The clock moves on between runs; date and time are not carried state.
        for (std::string* text : {&out.results, &out.report}) {
            mask(*text, RUNFLG.runDate.view());
            mask(*text, RUNFLG.runTime.view());
        }
        for (int unit : ScratchUnits)
            if (fs::exists(scratch(unit))) out.scratch[unit] = readFile(scratch(unit));
            else out.scratch[unit] = std::nullopt;
        out.messages = host_.rec().messages;
        out.aborts = host_.rec().aborts;
        return out;
    }

    test::RecordingHost host_;
    test::TempDir job_;
};

TEST_P(RunAfterAnother, LeavesEveryFileAsTheJobRunAlone) {
    const fs::path job = GetParam().job;
    const fs::path other = GetParam().other;

    // The revision counter is the one cell a run hands to the next (hosts count
    // report revisions with it): the second run of the job starts from the same
    // count, so every other byte has to match.
    const float revision = RUNSET(run::RevisionCounter);
    const Outputs alone = run(job);
    EXPECT_EQ(alone.aborts, 0);
    for (int unit : {55, 61, 63, 67, 69}) EXPECT_TRUE(alone.scratch.at(unit).has_value()) << unit;
    EXPECT_FALSE(alone.results.empty());
    EXPECT_FALSE(alone.report.empty());

    const Outputs between = run(other, GetParam().otherFrom, GetParam().otherTo);
    EXPECT_EQ(between.aborts, 0);
    EXPECT_NE(between.scratch.at(61), alone.scratch.at(61)) << "the other job must differ";

    RUNSET(run::RevisionCounter) = revision;
    const Outputs after = run(job);
    EXPECT_EQ(after.results, alone.results);
    EXPECT_EQ(after.report, alone.report);
    for (int unit : ScratchUnits)
        EXPECT_EQ(compare(after.scratch.at(unit), alone.scratch.at(unit)), "same") << "scratch file " << unit;
    EXPECT_EQ(after.messages, alone.messages);
    EXPECT_EQ(after.aborts, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Jobs, RunAfterAnother,
    ::testing::Values(JobPair{"E1AfterUTube", PYRLE_TEST_EXAMPLES_DIR "E1.RVT", PYRLE_TEST_JOBS_DIR "UTUBE2.RVT"},
                      JobPair{"E2AfterE1", PYRLE_TEST_EXAMPLES_DIR "E2.RVT", PYRLE_TEST_EXAMPLES_DIR "E1.RVT"},
                      JobPair{"UTubeAfterE1", PYRLE_TEST_JOBS_DIR "UTUBE2.RVT", PYRLE_TEST_EXAMPLES_DIR "E1.RVT"},
                      JobPair{"E3AfterE2", PYRLE_TEST_EXAMPLES_DIR "E3.RVT", PYRLE_TEST_EXAMPLES_DIR "E2.RVT"},
                      JobPair{"E1AfterFitloc", PYRLE_TEST_EXAMPLES_DIR "E1.RVT", PYRLE_TEST_JOBS_DIR "FITLOC1.RVT"},
                      JobPair{"VertLugAfterE1", PYRLE_TEST_JOBS_DIR "VERTLUG.RVT", PYRLE_TEST_EXAMPLES_DIR "E1.RVT"},
                      JobPair{"Kettle2AfterE1", PYRLE_TEST_JOBS_DIR "KETTLE2.RVT", PYRLE_TEST_EXAMPLES_DIR "E1.RVT"},
                      JobPair{"E1AfterKettle2", PYRLE_TEST_EXAMPLES_DIR "E1.RVT", PYRLE_TEST_JOBS_DIR "KETTLE2.RVT"},
                      JobPair{"E5AfterE3", PYRLE_TEST_EXAMPLES_DIR "E5.RVT", PYRLE_TEST_EXAMPLES_DIR "E3.RVT"},
                      JobPair{"UTubeDiv2AfterDiv1", PYRLE_TEST_JOBS_DIR "UTDIV2.RVT", PYRLE_TEST_JOBS_DIR "UTUBEA.RVT"},
                      // A class flange rated 0 (MAWPZERO), an operating case that fails (MAWPFAILEDCASE).
                      JobPair{"E1AfterNzload", PYRLE_TEST_EXAMPLES_DIR "E1.RVT", PYRLE_TEST_JOBS_DIR "NZLOAD1.RVT"},
                      JobPair{"E1AfterE6", PYRLE_TEST_EXAMPLES_DIR "E1.RVT", PYRLE_TEST_EXAMPLES_DIR "E6.RVT"},
                      // Tubes whose expansion is refused: the fixed tubesheets
                      // not made (FIXEDNOTMADE).
                      JobPair{"E1AfterItsTubesheetsNotMade", PYRLE_TEST_EXAMPLES_DIR "E1.RVT",
                              PYRLE_TEST_EXAMPLES_DIR "E1.RVT", "\"TubeMtl\",\"\",\"\",\"1\",1126,1403",
                              "\"TubeMtl\",\"\",\"\",\"1\",1126,1158"}),
    [](const auto& info) { return std::string(info.param.name); });

// The reset itself, record by record: what a job leaves is gone, the revision
// counter stays, the line buffers start blank.
TEST(ResetRunRecords, ClearsEveryRunWideRecordButTheRevisionCounter) {
    MASTARR(30, col::DimI) = -5.0f;
    MASTARR(134, 1) = 1.0f;
    RUNSET(run::DesignPass) = 1.0f;
    RUNSET(run::FlangeNoteFlag) = 1.0f;
    RUNSET(run::RevisionCounter) = 7.0f;
    INPTXT.CHGXY(5) = 0.85f;
    INPTXT.CHGDA(2) = 3;
    TLAYCM.TubeRowCount = 12;
    TLAYCM.TubeNumPerRow(3) = 9;
    RUNCTL.mode = 1;
    CMPGEO.enFlangeExtThk(1) = 4.0f;
    OUTREC.field.set("old fields");
    SAVALW.items(1) = 0.125f;
    BLTTAB.count = 29;
    BLTTAB.series = 6;
    CMPGEO.cylinder(1).hotMawp = 267.9f;
    CMPGEO.cone(1, 2) = 0.5f;
    CMPGEO.lastCone = 2;
    CODDFT.g5 = 1;
    CMPCND(124) = 0.5f;
    EPRRES.w(108) = 15.0f;
    HDWORK.itrSide = 2.0f;
    HDWORK.ringBlock(22) = 0.75f;
    CMPGEO.flgrec(1).BoltCount = 20;
    CMPGEO.flangePair.given.boltCircle = 28.0f;
    XFL(16) = 30.0f;
    FLGRES.rigidity(2, 11) = 0.8f;
    TSASRES.flangeSlots(1, 2) = 5.0f;
    TSFXRS.floatingHead.ringMinimum = 0.5f;
    TSFXRS.floatingHead.rigidity(2).method = 2;
    OVRKEP.grown(2) = 1;
    OVRKEP.unplated(1) = 12.5f;
    SADGEO.w(3, 2) = 18.0f;
    SADHND.shellLength = 190.0f;
    TSWORK.w(12) = 3.0f;
    SADKEEP.moved[1] = 2;
    SADKEEP.reaction1 = 5000.0f;
    SADSIZKEEP.tensionFails = true;
    SADSIZKEEP.splitBending = 9000.0f;
    SADRES.wearPlateAllowable = 17500.0f;
    SADRES.w(47) = 3.0f;
    NZLWRK.units = 2;
    MATREPL(61) = 101.0f;
    TSHRES(130) = 450.0f;
    FXTSCM(33) = 1.0f;
    CMPGEO.ejdata.outerInsideDiameter = 32.0f;
    TTJCOM(1) = 0.7f;
    UHXARR(46, 1, 2, 3) = 2.5f;
    UHXWORK.summary(22) = 1.0e4f;
    UHXWORK.bucklingFailedAt = 1.5f;
    FITBND.edge(2) = 2.625f;
    FITBND.bandLength(4) = 5.3f;
    MDMKEEP.ratio(126) = 0.3f;
    MDMKEEP.reduction(2) = 140.0f;
    MDMKEEP.kettleNozzle[1] = 64;
    MDMWRK.w(5, 3) = 0.9f;
    VSENRS.w(34) = 1200.0f;
    VSKEEP.noPad = true;
    CONJNC.junction.computed = true;
    CONJNC.junction.large.Mp = -2.5f;
    CONJNC.knuckle.rk = 3.0f;
    CONJNC.junctionSaid = true;
    MAWPZERO(81, 1) = 1.0f;  // a class flange rated 0 in the last run
    MAWPFAILEDCASE(124) = 6.0f;  // a tube side the last run's operating case 6 failed
    MAWPMATERIAL(11, 2) = 25333.0f;  // a TEMA-rated plate's own ambient allowable

    ResetRunRecords();

    EXPECT_EQ(MAWPZERO(81, 1), 0.0f);
    EXPECT_EQ(MAWPFAILEDCASE(124), 0.0f);
    EXPECT_EQ(MAWPMATERIAL(11, 2), 0.0f);

    EXPECT_FALSE(CONJNC.junction.computed);  // a junction page of a job with none prints zeros
    EXPECT_EQ(CONJNC.junction.large.Mp, 0.0f);
    EXPECT_EQ(CONJNC.knuckle.rk, 0.0f);
    EXPECT_FALSE(CONJNC.junctionSaid);

    EXPECT_EQ(OVRKEP.grown(2), 0);
    EXPECT_EQ(OVRKEP.unplated(1), 0.0f);
    EXPECT_EQ(SADGEO.w(3, 2), 0.0f);
    EXPECT_EQ(SADHND.shellLength, 0.0f);
    EXPECT_EQ(TSWORK.w(12), 0.0f);
    EXPECT_EQ(SADKEEP.moved[1], 0);
    EXPECT_EQ(SADKEEP.reaction1, 0.0f);
    EXPECT_FALSE(SADSIZKEEP.tensionFails);
    EXPECT_EQ(SADSIZKEEP.splitBending, 0.0f);
    EXPECT_EQ(SADRES.wearPlateAllowable, 0.0f);
    EXPECT_EQ(SADRES.w(47), 0.0f);
    EXPECT_EQ(NZLWRK.units, 0);
    EXPECT_EQ(MATREPL(61), 0.0f);
    EXPECT_EQ(TSHRES(130), 0.0f);
    EXPECT_EQ(FXTSCM(33), 0.0f);
    EXPECT_EQ(CMPGEO.ejdata.outerInsideDiameter, 0.0f);
    EXPECT_EQ(TTJCOM(1), 0.0f);
    EXPECT_EQ(TTJCOM(626), 10.0f);  // the row map stays
    EXPECT_EQ(UHXARR(46, 1, 2, 3), 0.0f);
    EXPECT_EQ(UHXWORK.summary(22), 0.0f);
    EXPECT_EQ(UHXWORK.bucklingFailedAt, 0.0f);
    // What the MDMT pass keeps between its calls.
    EXPECT_EQ(MDMKEEP.ratio(126), 0.0f);
    EXPECT_EQ(MDMKEEP.reduction(2), 0.0f);
    EXPECT_EQ(MDMKEEP.kettleNozzle[1], 0);
    EXPECT_EQ(MDMWRK.w(5, 3), 0.0f);
    // The lug design's bracket block and its kept pad choice.
    EXPECT_EQ(VSENRS.w(34), 0.0f);
    EXPECT_FALSE(VSKEEP.noPad);

    EXPECT_EQ(MASTARR(30, col::DimI), 0.0f);
    EXPECT_EQ(MASTARR(134, 1), 0.0f);
    EXPECT_EQ(RUNSET(run::DesignPass), 0.0f);
    EXPECT_EQ(RUNSET(run::FlangeNoteFlag), 0.0f);
    EXPECT_EQ(RUNSET(run::RevisionCounter), 7.0f);
    EXPECT_EQ(INPTXT.CHGXY(5), 0.0f);
    EXPECT_EQ(INPTXT.CHGDA(2), 0);
    EXPECT_EQ(TLAYCM.TubeRowCount, 0);
    EXPECT_EQ(TLAYCM.TubeNumPerRow(3), 0);
    EXPECT_EQ(RUNCTL.mode, 0);
    EXPECT_EQ(CMPGEO.enFlangeExtThk(1), 0.0f);
    EXPECT_EQ(OUTREC.field.view(), std::string(FieldRecordLength, ' '));
    EXPECT_EQ(SAVALW.items(1), 0.0f);
    EXPECT_EQ(BLTTAB.count, 0);
    EXPECT_EQ(BLTTAB.series, 0);
    // What the shell, head and cone calculations hand on, B_ITRTHK's side included.
    EXPECT_EQ(CMPGEO.cylinder(1).hotMawp, 0.0f);
    EXPECT_EQ(CMPGEO.cone(1, 2), 0.0f);
    EXPECT_EQ(CMPGEO.lastCone, 0);
    EXPECT_EQ(CODDFT.g5, 0);
    EXPECT_EQ(CMPCND(124), 0.0f);
    EXPECT_EQ(EPRRES.w(108), 0.0f);
    EXPECT_EQ(HDWORK.itrSide, 0.0f);
    EXPECT_EQ(HDWORK.ringBlock(22), 0.0f);
    // What the flange calculations hand on.
    EXPECT_EQ(CMPGEO.flgrec(1).BoltCount, 0);
    EXPECT_EQ(CMPGEO.flangePair.given.boltCircle, 0.0f);
    EXPECT_EQ(XFL(16), 0.0f);
    EXPECT_EQ(FLGRES.rigidity(2, 11), 0.0f);
    EXPECT_EQ(TSASRES.flangeSlots(1, 2), 0.0f);
    // What the floating head hands on.
    EXPECT_EQ(TSFXRS.floatingHead.ringMinimum, 0.0f);
    EXPECT_EQ(TSFXRS.floatingHead.rigidity(2).method, 0);
    // What the tubesheet band check keeps for the report.
    EXPECT_EQ(FITBND.edge(2), 0.0f);
    EXPECT_EQ(FITBND.bandLength(4), 0.0f);
}

// The nozzle-load records: no nozzle stays flagged for the fitted sets, no
// cover radius of an earlier job in the head blocks the local-stress run
// reads, the membrane factors back at 1.0.
TEST(ResetRunRecords, ClearsTheNozzleLoadRecords) {
    NZLWRK.fittedSet(3) = 1;
    CMPGEO.head(3).crownRadius = 12.0f;
    CMPGEO.head(3).thickness = 0.5f;
    WRCCYW.membrane[1] = 0.5f;
    ResetRunRecords();
    EXPECT_EQ(NZLWRK.fittedSet(3), 0);
    EXPECT_EQ(CMPGEO.head(3).crownRadius, 0.0f);
    EXPECT_EQ(CMPGEO.head(3).thickness, 0.0f);
    for (float m : WRCCYW.membrane) EXPECT_EQ(m, 1.0f);
}

// The ring record of the last ring analysis is not the next job's.
TEST(ResetRunRecords, ClearsTheRingRecord) {
    VSRNRS(2) = 12000.0f;
    VSRNRS(63) = 5.0f;
    ResetRunRecords();
    EXPECT_EQ(VSRNRS(2), 0.0f);
    EXPECT_EQ(VSRNRS(63), 0.0f);
}

// The blocks the tubesheet pages read start at zero; a view outside its
// block reads as not a number.
TEST(ResetRunRecords, ClearsTheTubesheetReportBlocks) {
    TSFXWK.cases(23)(208) = 5.0f;
    TTJROWS.caseRows(13, 4) = 6.0f;
    TTJROWS.caseRowsFilled = true;
    EXPECT_EQ(TSFXWK.at(23, 4, 2, 13, 2), 5.0f);
    EXPECT_TRUE(std::isnan(TSFXWK.at(24, 1, 1, 1, 1)));
    ResetRunRecords();
    EXPECT_EQ(TSFXWK.at(23, 4, 2, 13, 2), 0.0f);
    EXPECT_EQ(TTJROWS.caseRows(13, 4), 0.0f);
    EXPECT_FALSE(TTJROWS.caseRowsFilled);
}

// The EN pages' flanged-extension words are B_TSCON1's pairs of CMPGEO, two
// words per pair: word 29 is e (pair 15) of position 1, word 30 its position
// 2, word 26 Mo (pair 13) of position 2; the run's start clears them too.
TEST(ResetRunRecords, TheExtensionWordsAreTheFlangedExtensionPairs) {
    CMPGEO.enPair(15, 1) = 1.5f;
    CMPGEO.enPair(15, 2) = 2.5f;
    CMPGEO.enPair(13, 2) = 7.0f;
    CMPGEO.enPair(21, 2) = 4.0f;
    CMPGEO.enPair(22, 2) = 9.0f;  // K
    EXPECT_EQ(TSSIDEV.pair(29, 1), 1.5f);
    EXPECT_EQ(TSSIDEV.pair(29, 2), 2.5f);
    EXPECT_EQ(TSSIDEV.pair(25, 2), 7.0f);
    EXPECT_EQ(TSSIDEV.pair(41, 2), 4.0f);
    EXPECT_EQ(TSSIDEV.pair(43, 2), 9.0f);
    EXPECT_TRUE(std::isnan(TSSIDEV.pair(44, 1)));  // past the last word
    ResetRunRecords();
    EXPECT_EQ(TSSIDEV.pair(29, 1), 0.0f);
    EXPECT_EQ(TSSIDEV.pair(41, 2), 0.0f);
    EXPECT_EQ(TSSIDEV.pair(43, 2), 0.0f);
}

// The sides of the component scan, the side it counted last, the base length
// of bolt set 106 and the turn-around record are the run's own.
TEST(ResetRunRecords, ClearsTheScanAndVesselDimensionRecords) {
    CMPSID(70) = 2;
    CMPSCN.lastCountedSide = 2;
    MSCKEEP.boltSet106Taken = 1;
    MSCKEEP.boltSet106Base = 6.0f;
    TSASRES.turnAround(8) = 39.0f;
    ResetRunRecords();
    EXPECT_EQ(CMPSID(70), 0);
    EXPECT_EQ(CMPSCN.lastCountedSide, 0);
    EXPECT_EQ(MSCKEEP.boltSet106Taken, 0);
    EXPECT_EQ(MSCKEEP.boltSet106Base, 0.0f);
    EXPECT_EQ(TSASRES.turnAround(8), 0.0f);
}

// The design-load record: no load case or allowable of an earlier job.
TEST(ResetRunRecords, ClearsTheDesignLoadRecord) {
    DESLOD(5) = 150.0f;
    DESLOD(988) = 8.0f;
    ResetRunRecords();
    EXPECT_EQ(DESLOD(5), 0.0f);
    EXPECT_EQ(DESLOD(988), 0.0f);
}

// What the end checks read starts at zero: no case of an earlier job fails in
// this one.
TEST(ResetRunRecords, ClearsTheEndCheckRecords) {
    TSFXRS.reportArraysFilled = true;
    FLGCHK(7)(30) = 2.0f;
    ResetRunRecords();
    EXPECT_FALSE(TSFXRS.reportArraysFilled);
    EXPECT_EQ(FLGCHK(7)(30), 0.0f);
}

// The ring block of the external-pressure page counts its records across
// calls for its headings; the next run counts afresh.
TEST(ResetMainComponentReports, RestartsTheRingBlockRecordCounter) {
    test::RecordingHost host;
    test::TempDir job;
    ASSERT_TRUE(SetupEnginePaths(PYRLE_TEST_INSTALL_DIR, job.str() + "JOB1.RVT", "2", "BATCH", "REPORT1"));
    const auto headingsOfOneBlock = [] {
        const float before = RUNSET(run::PageCounter);
        std::int64_t aux = 0;
        B_RPEXTP("XX ", 3, aux);  // a mode that starts no heading and emits nothing
        return RUNSET(run::PageCounter) - before;
    };
    ResetMainComponentReports();
    EXPECT_EQ(headingsOfOneBlock(), 2.0f);  // counter 1, 2, 1, 2, 1
    EXPECT_EQ(headingsOfOneBlock(), 3.0f);  // 2, 1, 2, 1, 2
    ResetMainComponentReports();
    EXPECT_EQ(headingsOfOneBlock(), 2.0f);
}

// The body-flange report counts its blocks since the last page heading from
// flange to flange; a run starts that count again. A rear floating-head flange
// with its backing ring leaves it at 1 (5 blocks after the first); after the
// run reset a type-4 flange's third block, not its second, gets the heading.
TEST(ResetMainComponentReports, StartsTheBodyFlangeBlockCountAgain) {
    static std::vector<std::int64_t> headings;
    headings.clear();
    // Headings by their first argument, each block as 9.
    reportPageRoutines.B_PAGHDR = [](std::int64_t k, std::int64_t) { headings.push_back(k); };
    SetPageRecorder([](std::string_view, std::string_view, std::string_view) { headings.push_back(9); });
    ResetRunRecords();
    ResetMainComponentReports();
    COMPRSLT.A(20, 1) = 15.0f;  // a kind with no stress blocks
    COMPRSLT.A(100, 1) = RUNSET(run::EighthInchOr3mm) = 0.125f;
    MASTARR(comp::RearHeadCylinder, col::Type) = 60.0f;
    MASTARR(comp::FloatingHead, col::Material) = 5.0f;
    INPARR(in::FloatingRingRule) = 2.0f;
    B_FLGDOE("DO ", 2.0f);
    MASTARR(comp::RearHeadCylinder, col::Type) = 0.0f;
    ResetMainComponentReports();
    headings.clear();
    B_FLGDOE("DO ", 1.0f);
    EXPECT_EQ(headings, (std::vector<std::int64_t>{0, 9, 9, 1, 9}));  // the heading before the third block
    SetPageRecorder({});
    reportPageRoutines = defaultReportPageRoutines();
    ResetRunRecords();
}

// The nozzle flange report keeps its bolt-load switch, flange type code, figure
// mark and row offset from flange to flange; a run starts without any of them.
TEST(ResetNozzleReportRun, StartsTheFlangeReportWithoutKeptValues) {
    ResetRunRecords();
    RUNSET(run::BoltLoadOption) = 2.0f;
    COMPRSLT.B(100, 5) = 4.0f;  // form 4 sets the figure mark
    TSFXRS.floatingHead.ringType = 5.0f;
    flange_report::KeepFlangeType(41);
    flange_report::KeepRowOffset(2);
    flange_report::SetUpReport("", 41, 81);
    ASSERT_EQ(flange_report::BoltLoadSwitch(), 2);
    ResetRunRecords();
    ResetNozzleReportRun();
    COMPRSLT.B(100, 5) = 0.0f;
    TSFXRS.floatingHead.ringType = 0.0f;
    EXPECT_EQ(flange_report::BoltLoadSwitch(), 0);
    EXPECT_EQ(flange_report::LastFlangeType(), 0);
    const flange_report::Context c = flange_report::SetUpReport("", 41, 81);
    EXPECT_EQ(c.figureMark, ' ');
    EXPECT_EQ(c.rowOffset, 0);
    EXPECT_EQ(c.flangeDesignBoltLoad, "0.5*(AM+AB)*SA");
    ResetRunRecords();
}

// The bellows report pairs its records on the pages across calls; a run
// starts that count at 0 whatever an earlier run of the loaded engine left.
TEST(RunStart, ClearsTheBellowsRecordCounter) {
    test::RecordingHost host;
    test::TempDir job;
    const fs::path path = job.path() / "SHELLS1.RVT";
    fs::copy_file(fs::path(PYRLE_TEST_JOBS_DIR) / "SHELLS1.RVT", path);
    BellowsRecordCounter() = 1;
    EN(0, PYRLE_TEST_INSTALL_DIR, path.c_str(), "BATCH", "RESETB", (job.path() / "RESETB.RES").c_str());
    EXPECT_EQ(BellowsRecordCounter(), 0);
}

// The flange report keeps its row offset, thickness value, rigidity save
// area, flange-kind selector and tightening table from flange to flange;
// the next run starts without any of them.
TEST(ResetNozzleReportRun, StartsTheFlangeReportPagesClean) {
    using namespace flange_report::pages;
    rowOffset() = 2;
    thicknessSum() = 1.5f;
    rigiditySaveArea()[3] = 7.0f;
    flangeKindSelector() = 1;
    boltTightening().arrays[2][4] = 0.5f;
    boltTightening().count[2] = 8;
    ResetNozzleReportRun();
    EXPECT_EQ(rowOffset(), 0);
    EXPECT_EQ(thicknessSum(), 0.0f);
    EXPECT_EQ(rigiditySaveArea()[3], 0.0f);
    EXPECT_EQ(flangeKindSelector(), 0);
    EXPECT_EQ(boltTightening().arrays[2][4], 0.0f);
    EXPECT_EQ(boltTightening().count[2], 0);
}

// The ASME part of the tubesheet report record is the run's own.
TEST(ResetRunRecords, ClearsTheAsmeTubesheetWords) {
    TSASRES.asmeWord(1) = 2.0f;
    TSASRES.asmeWord(2272) = 3.0f;
    ResetRunRecords();
    EXPECT_EQ(TSASRES.asmeWord(1), 0.0f);
    EXPECT_EQ(TSASRES.asmeWord(2272), 0.0f);
}

// The floating tubesheet report (ASME rules) puts a heading before every
// second factor record of a run; a run starts that count at 0.
TEST(RunStart, ClearsTheFloatingTubesheetFactorCounter) {
    test::RecordingHost host;
    test::TempDir job;
    const fs::path path = job.path() / "SHELLS1.RVT";
    fs::copy_file(fs::path(PYRLE_TEST_JOBS_DIR) / "SHELLS1.RVT", path);
    FloatingAsmeFactorCounter() = 1;
    EN(0, PYRLE_TEST_INSTALL_DIR, path.c_str(), "BATCH", "RESETF", (job.path() / "RESETF.RES").c_str());
    EXPECT_EQ(FloatingAsmeFactorCounter(), 0);
}

// The EN floating-tubesheet report tells the host once per end and run that
// nothing was stored; the next run tells again.
TEST(RunStart, ForgetsWhichFloatingTubesheetsHadNoResults) {
    test::RecordingHost host;
    test::TempDir job;
    const auto report = [&] {
        ASSERT_TRUE(SetupEnginePaths(PYRLE_TEST_INSTALL_DIR, job.str() + "JOB1.RVT", "2", "BATCH", "RESETH"));
        ResetResultStore();
        std::int64_t flag = 1;
        B_FLTSOE("DO ", 11, flag);
        B_FLTSOE("DO ", 11, flag);
    };
    const auto told = [&] {
        return std::count_if(host.rec().messages.begin(), host.rec().messages.end(), [](const std::string& m) {
            return m.find("No results stored for the report of component 15") != std::string::npos;
        });
    };
    report();
    EXPECT_EQ(told(), 1);
    const fs::path path = job.path() / "SHELLS1.RVT";
    fs::copy_file(fs::path(PYRLE_TEST_JOBS_DIR) / "SHELLS1.RVT", path);
    EN(0, PYRLE_TEST_INSTALL_DIR, path.c_str(), "BATCH", "RESETI", (job.path() / "RESETI.RES").c_str());
    report();
    EXPECT_EQ(told(), 2);
    ResetEnFloatingTubesheetReport();
    ResetResultStore();
}

}  // namespace
}  // namespace pyrle
