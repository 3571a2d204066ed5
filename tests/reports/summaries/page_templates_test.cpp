// Every record code of the required-thickness pages has an English page whose
// marks take its fields one for one (a value joined to its unit label is one
// field).
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "data/run.h"
#include "entry/entry.h"
#include "output/page_emitter.h"
#include "support/recording_host.h"

namespace pyrle {
namespace {

namespace fs = std::filesystem;

struct Page {
    const char* code;
    int fields;
    const char* family;  // the page source that gives it
};

// Field counts of each record as its writer composes it.
constexpr Page Pages[] = {
    {"B_EN0001", 20, "B_EN.ENG.thickness.txt"}, {"B_EN0002", 9, "B_EN.ENG.thickness.txt"},
    {"B_EN0006", 20, "B_EN.ENG.thickness.txt"}, {"B_EN0007", 8, "B_EN.ENG.thickness.txt"},
    {"B_EN0112", 19, "B_EN.ENG.thickness.txt"}, {"B_EN0003", 19, "B_EN.ENG.thickness.txt"},
    {"B_EN0004", 20, "B_EN.ENG.thickness.txt"}, {"B_EN0005", 13, "B_EN.ENG.thickness.txt"},
    {"B_AC0116", 21, "B_AC.ENG.thickness.txt"}, {"B_AC0117", 7, "B_AC.ENG.thickness.txt"},
    {"B_AC0105", 26, "B_AC.ENG.thickness.txt"}, {"B_EN0008", 18, "B_EN.ENG.thickness.txt"},
    {"B_EN0009", 14, "B_EN.ENG.thickness.txt"}, {"B_EN0010", 13, "B_EN.ENG.thickness.txt"},
    {"B_EN0011", 13, "B_EN.ENG.thickness.txt"}, {"B_EN0022", 23, "B_EN.ENG.thickness.txt"},
    {"B_EN0023", 6, "B_EN.ENG.thickness.txt"},  {"B_EN0110", 16, "B_EN.ENG.thickness.txt"},
    {"B_EN0111", 8, "B_EN.ENG.thickness.txt"},  {"B_AC0039", 12, "B_AC.ENG.thickness.txt"},
    {"B_EN0024", 16, "B_EN.ENG.thickness.txt"}, {"B_EN0025", 5, "B_EN.ENG.thickness.txt"},
    {"B_AC0106", 27, "B_AC.ENG.thickness.txt"}, {"B_EN0052", 13, "B_EN.ENG.thickness.txt"},
    {"B_EN0116", 8, "B_EN.ENG.ubend.txt"},
    // MAWP summary: six unit labels, then 14 rows of ten fields.
    {"B_MA0080", 146, "B_MA.ENG.mawp.txt"}, {"B_MA0081", 146, "B_MA.ENG.mawp.txt"},
    {"B_MA0085", 14, "B_MA.ENG.mawp.txt"}, {"B_MA0086", 2, "B_MA.ENG.mawp.txt"},
    {"B_MA0087", 0, "B_MA.ENG.mawp.txt"}, {"B_MA0088", 3, "B_MA.ENG.mawp.txt"},
    {"B_MA0158", 12, "B_MA.ENG.mawp.txt"},
    // Test pressure, MDMT and forming strain: the full pages of their tables.
    {"B_EN0105", 111, "B_EN.ENG.hydro.txt"}, {"B_EN0106", 111, "B_EN.ENG.hydro.txt"},
    {"B_MA0101", 126, "B_MA.ENG.mdmt.txt"},  {"B_MA0102", 126, "B_MA.ENG.mdmt.txt"},
    {"B_MA0103", 6, "B_MA.ENG.mdmt.txt"},
    {"B_MA0070", 135, "B_MA.ENG.mdmt.txt"},  {"B_MA0071", 135, "B_MA.ENG.mdmt.txt"},
    {"B_TE0009", 108, "B_TE.ENG.strain.txt"},
    // The kettle cone junction check.
    {"B_NP0052", 10, "B_NP.ENG.junction.txt"}, {"B_NP0053", 8, "B_NP.ENG.junction.txt"},
    {"B_NP0054", 55, "B_NP.ENG.junction.txt"}, {"B_NP0055", 4, "B_NP.ENG.junction.txt"},
    {"B_NP0056", 32, "B_NP.ENG.junction.txt"}, {"B_NP0057", 23, "B_NP.ENG.junction.txt"},
    {"B_NP0058", 28, "B_NP.ENG.junction.txt"}, {"B_NP0059", 23, "B_NP.ENG.junction.txt"},
    {"B_NP0060", 8, "B_NP.ENG.junction.txt"}, {"B_NP0061", 3, "B_NP.ENG.junction.txt"},
    {"B_NP0062", 55, "B_NP.ENG.junction.txt"}, {"B_NP0063", 3, "B_NP.ENG.junction.txt"},
    {"B_NP0064", 1, "B_NP.ENG.junction.txt"}, {"B_NP0065", 32, "B_NP.ENG.junction.txt"},
    {"B_NP0066", 23, "B_NP.ENG.junction.txt"}, {"B_NP0067", 28, "B_NP.ENG.junction.txt"},
    {"B_NP0068", 23, "B_NP.ENG.junction.txt"}, {"B_NP0069", 7, "B_NP.ENG.junction.txt"},
    {"B_NP0070", 10, "B_NP.ENG.junction.txt"}, {"B_NP0071", 11, "B_NP.ENG.junction.txt"},
    // External-pressure, cone junction, design-load and buckling pages; a
    // table's closing warning field has its mark.
    {"B_EN0012", 18, "B_EN.ENG.external.txt"}, {"B_EN0013", 4, "B_EN.ENG.external.txt"},
    {"B_EN0014", 16, "B_EN.ENG.external.txt"}, {"B_EN0015", 12, "B_EN.ENG.external.txt"},
    {"B_EN0016", 15, "B_EN.ENG.external.txt"}, {"B_EN0017", 8, "B_EN.ENG.external.txt"},
    {"B_EN0053", 10, "B_EN.ENG.external.txt"}, {"B_EN0126", 17, "B_EN.ENG.external.txt"},
    {"B_EN0128", 25, "B_EN.ENG.external.txt"}, {"B_EN0129", 2, "B_EN.ENG.external.txt"},
    {"B_EN0130", 68, "B_EN.ENG.external.txt"}, {"B_EN0131", 4, "B_EN.ENG.external.txt"},
    {"B_EN0132", 42, "B_EN.ENG.external.txt"}, {"B_NP0047", 8, "B_NP.ENG.buckling.txt"},
    {"B_NP0048", 8, "B_NP.ENG.buckling.txt"}, {"B_NP0049", 55, "B_NP.ENG.buckling.txt"},
    {"B_NP0050", 67, "B_NP.ENG.buckling.txt"}, {"B_NP0051", 16, "B_NP.ENG.buckling.txt"},
    {"B_NP0073", 6, "B_NP.ENG.buckling.txt"}, {"B_NP0074", 26, "B_NP.ENG.buckling.txt"},
    {"B_NP0075", 13, "B_NP.ENG.buckling.txt"}, {"B_NP0076", 12, "B_NP.ENG.buckling.txt"},
    {"B_NP0077", 13, "B_NP.ENG.buckling.txt"}, {"B_NP0078", 1, "B_NP.ENG.buckling.txt"},
    {"B_NP0079", 0, "B_NP.ENG.buckling.txt"}, {"B_NP0080", 65, "B_NP.ENG.buckling.txt"},
    {"B_NP0081", 0, "B_NP.ENG.buckling.txt"}, {"B_NP0082", 2, "B_NP.ENG.buckling.txt"},
    {"B_NP0083", 65, "B_NP.ENG.buckling.txt"}, {"B_NP0084", 0, "B_NP.ENG.buckling.txt"},
    {"B_NP0085", 41, "B_NP.ENG.buckling.txt"}, {"B_NP0086", 14, "B_NP.ENG.buckling.txt"},
    {"B_NP0087", 10, "B_NP.ENG.buckling.txt"}, {"B_NP0088", 41, "B_NP.ENG.buckling.txt"},
    // The body-flange report.
    {"B_EN0026", 28, "B_EN.ENG.flanges.txt"}, {"B_EN0027", 26, "B_EN.ENG.flanges.txt"},
    {"B_EN0028", 17, "B_EN.ENG.flanges.txt"}, {"B_EN0029", 13, "B_EN.ENG.flanges.txt"},
    {"B_EN0030", 23, "B_EN.ENG.flanges.txt"}, {"B_EN0054", 12, "B_EN.ENG.flanges.txt"},
    {"B_EN0055", 8, "B_EN.ENG.flanges.txt"},  {"B_EN0056", 10, "B_EN.ENG.flanges.txt"},
    {"B_EN0107", 11, "B_EN.ENG.flanges.txt"}, {"B_EN0108", 11, "B_EN.ENG.flanges.txt"},
    {"B_EN0113", 8, "B_EN.ENG.flanges.txt"},  {"B_EN0114", 23, "B_EN.ENG.flanges.txt"},
    {"B_EN0115", 42, "B_EN.ENG.flanges.txt"}, {"B_AC0086", 28, "B_AC.ENG.flanges.txt"},
    // Weld, jacket, closure, packed-joint and plate pages.
    {"B_MB0059", 18, "B_MB.ENG.closures.txt"}, {"B_MB0060", 10, "B_MB.ENG.closures.txt"},
    {"B_MB0061", 12, "B_MB.ENG.closures.txt"}, {"B_MB0062", 16, "B_MB.ENG.closures.txt"},
    {"B_MB0063", 11, "B_MB.ENG.closures.txt"}, {"B_MB0064", 24, "B_MB.ENG.closures.txt"},
    {"B_MB0065", 14, "B_MB.ENG.closures.txt"}, {"B_MB0089", 18, "B_MB.ENG.closures.txt"},
    {"B_AC0040", 37, "B_AC.ENG.plates.txt"},   {"B_AC0136", 18, "B_AC.ENG.plates.txt"},
    {"B_AC0143", 37, "B_AC.ENG.plates.txt"},   {"B_AC0042", 5, "B_AC.ENG.plates.txt"},
    // The nozzle section: external loads, summary, third method, closing line.
    {"B_AC0033", 19, "B_AC.ENG.nozzles.txt"}, {"B_AC0034", 17, "B_AC.ENG.nozzles.txt"},
    {"B_AC0035", 14, "B_AC.ENG.nozzles.txt"}, {"B_AC0041", 113, "B_AC.ENG.nozzles.txt"},
    {"B_MA0135", 24, "B_MA.ENG.nozzles.txt"}, {"B_MA0136", 11, "B_MA.ENG.nozzles.txt"},
    {"B_MA0137", 14, "B_MA.ENG.nozzles.txt"}, {"B_MA0138", 14, "B_MA.ENG.nozzles.txt"},
    {"B_MA0139", 14, "B_MA.ENG.nozzles.txt"}, {"B_MA0140", 14, "B_MA.ENG.nozzles.txt"},
    {"B_MA0141", 15, "B_MA.ENG.nozzles.txt"},  {"B_TE0013", 14, "B_TE.ENG.nozzles.txt"},
    // The nozzle section: local-stress sheets and the EN reinforcement page.
    {"B_AC0052", 18, "B_AC.ENG.localstress.txt"}, {"B_AC0053", 22, "B_AC.ENG.localstress.txt"},
    {"B_AC0066", 15, "B_AC.ENG.localstress.txt"}, {"B_AC0057", 18, "B_AC.ENG.localstress.txt"},
    {"B_AC0058", 19, "B_AC.ENG.localstress.txt"}, {"B_AC0054", 70, "B_AC.ENG.localstress.txt"},
    {"B_AC0055", 38, "B_AC.ENG.localstress.txt"}, {"B_AC0056", 56, "B_AC.ENG.localstress.txt"},
    {"B_AC0059", 67, "B_AC.ENG.localstress.txt"}, {"B_AC0060", 38, "B_AC.ENG.localstress.txt"},
    {"B_AC0061", 56, "B_AC.ENG.localstress.txt"}, {"B_EN0018", 13, "B_EN.ENG.nozzles.txt"},
    {"B_EN0127", 7, "B_EN.ENG.nozzles.txt"},      {"B_EN0133", 9, "B_EN.ENG.nozzles.txt"},
    {"B_EN0019", 17, "B_EN.ENG.nozzles.txt"},     {"B_EN0020", 11, "B_EN.ENG.nozzles.txt"},
    {"B_EN0021", 8, "B_EN.ENG.nozzles.txt"},
    // The EN fixed-tubesheet report and the metal-temperature pages.
    {"B_EN0075", 37, "B_EN.ENG.fixedcode.txt"}, {"B_EN0076", 39, "B_EN.ENG.fixedcode.txt"},
    {"B_EN0077", 5, "B_EN.ENG.fixedcode.txt"},  {"B_EN0078", 12, "B_EN.ENG.fixedcode.txt"},
    {"B_EN0079", 11, "B_EN.ENG.fixedcode.txt"}, {"B_EN0080", 4, "B_EN.ENG.fixedcode.txt"},
    {"B_EN0081", 2, "B_EN.ENG.fixedcode.txt"},  {"B_EN0082", 12, "B_EN.ENG.fixedcode.txt"},
    {"B_EN0083", 10, "B_EN.ENG.fixedcode.txt"},  {"B_EN0084", 11, "B_EN.ENG.fixedcode.txt"},
    {"B_EN0085", 5, "B_EN.ENG.fixedcode.txt"},  {"B_EN0086", 7, "B_EN.ENG.fixedcode.txt"},
    {"B_EN0087", 7, "B_EN.ENG.fixedcode.txt"},  {"B_EN0088", 5, "B_EN.ENG.fixedcode.txt"},
    {"B_EN0089", 16, "B_EN.ENG.fixedcode.txt"}, {"B_EN0090", 1, "B_EN.ENG.fixedcode.txt"},
    {"B_EN0091", 80, "B_EN.ENG.fixedcode.txt"}, {"B_EN0092", 64, "B_EN.ENG.fixedcode.txt"},
    {"B_EN0093", 107, "B_EN.ENG.fixedcode.txt"}, {"B_EN0073", 16, "B_EN.ENG.fixedcode.txt"},
    {"B_EN0074", 4, "B_EN.ENG.fixedcode.txt"},  {"B_MA0001", 14, "B_MA.ENG.fixedcode.txt"},
    {"B_MA0002", 9, "B_MA.ENG.fixedcode.txt"},
    // The EN floating-tubesheet pages.
    {"B_EN0057", 35, "B_EN.ENG.floatcode.txt"}, {"B_EN0058", 33, "B_EN.ENG.floatcode.txt"},
    {"B_EN0059", 15, "B_EN.ENG.floatcode.txt"}, {"B_EN0060", 9, "B_EN.ENG.floatcode.txt"},
    {"B_EN0061", 7, "B_EN.ENG.floatcode.txt"},  {"B_EN0062", 12, "B_EN.ENG.floatcode.txt"},
    {"B_EN0063", 10, "B_EN.ENG.floatcode.txt"},  {"B_EN0064", 11, "B_EN.ENG.floatcode.txt"},
    {"B_EN0065", 9, "B_EN.ENG.floatcode.txt"},  {"B_EN0066", 9, "B_EN.ENG.floatcode.txt"},
    {"B_EN0067", 13, "B_EN.ENG.floatcode.txt"},  {"B_EN0068", 6, "B_EN.ENG.floatcode.txt"},
    {"B_EN0069", 45, "B_EN.ENG.floatcode.txt"}, {"B_EN0070", 39, "B_EN.ENG.floatcode.txt"},
    {"B_EN0071", 12, "B_EN.ENG.floatcode.txt"}, {"B_EN0072", 12, "B_EN.ENG.floatcode.txt"},
    // The nozzle flange report: design data, gasket and bolting, loads.
    {"B_AC0019", 35, "B_AC.ENG.nozzleflange.txt"}, {"B_AC0138", 6, "B_AC.ENG.nozzleflange.txt"},
    {"B_AC0020", 33, "B_AC.ENG.nozzleflange.txt"}, {"B_AC0115", 39, "B_AC.ENG.nozzleflange.txt"},
    {"B_AC0139", 17, "B_AC.ENG.nozzleflange.txt"}, {"B_AC0021", 30, "B_AC.ENG.nozzleflange.txt"},
    // Bellows, double-tubesheet and national-code tubesheet pages.
    {"B_EN0094", 26, "B_EN.ENG.bellows.txt"},     {"B_EN0095", 8, "B_EN.ENG.bellows.txt"},
    {"B_EN0096", 10, "B_EN.ENG.bellows.txt"},     {"B_EN0097", 6, "B_EN.ENG.bellows.txt"},
    {"B_EN0098", 7, "B_EN.ENG.bellows.txt"},      {"B_EN0099", 4, "B_EN.ENG.bellows.txt"},
    {"B_EN0100", 7, "B_EN.ENG.bellows.txt"},      {"B_EN0101", 6, "B_EN.ENG.bellows.txt"},
    {"B_EN0102", 4, "B_EN.ENG.bellows.txt"},      {"B_EN0103", 10, "B_EN.ENG.bellows.txt"},
    {"B_EN0104", 9, "B_EN.ENG.bellows.txt"},      {"B_MA0124", 12, "B_MA.ENG.bellows.txt"},
    {"B_MA0125", 10, "B_MA.ENG.bellows.txt"},     {"B_MA0126", 9, "B_MA.ENG.bellows.txt"},
    {"B_MA0127", 4, "B_MA.ENG.bellows.txt"},      {"B_MA0128", 25, "B_MA.ENG.bellows.txt"},
    {"B_MA0129", 6, "B_MA.ENG.bellows.txt"},      {"B_MA0130", 7, "B_MA.ENG.bellows.txt"},
    {"B_MA0131", 9, "B_MA.ENG.bellows.txt"},      {"B_MA0132", 6, "B_MA.ENG.bellows.txt"},
    {"B_MA0133", 8, "B_MA.ENG.bellows.txt"},      {"B_MB0068", 53, "B_MB.ENG.bellows.txt"},
    {"B_MB0081", 10, "B_MB.ENG.bellows.txt"},     {"B_MB0082", 9, "B_MB.ENG.bellows.txt"},
    {"B_MB0083", 23, "B_MB.ENG.bellows.txt"},     {"B_MB0084", 27, "B_MB.ENG.bellows.txt"},
    {"B_MB0085", 7, "B_MB.ENG.bellows.txt"},      {"B_MB0086", 18, "B_MB.ENG.bellows.txt"},
    {"B_DN0001", 13, "B_DN.ENG.national.txt"},    {"B_DN0038", 17, "B_DN.ENG.national.txt"},
    {"B_DN0043", 28, "B_DN.ENG.national.txt"},    {"B_DN0044", 10, "B_DN.ENG.national.txt"},
    {"B_DN0045", 2, "B_DN.ENG.national.txt"},     {"B_DN0058", 13, "B_DN.ENG.national.txt"},
    {"B_DN0059", 30, "B_DN.ENG.national.txt"},    {"B_DN0067", 19, "B_DN.ENG.national.txt"},
    {"B_DN0094", 43, "B_DN.ENG.national.txt"},    {"B_DN0095", 15, "B_DN.ENG.national.txt"},
    {"B_DN0096", 12, "B_DN.ENG.national.txt"},    {"B_DN0097", 17, "B_DN.ENG.national.txt"},
    {"B_DN0098", 14, "B_DN.ENG.national.txt"},    {"B_DN0099", 12, "B_DN.ENG.national.txt"},
    {"B_DN0100", 22, "B_DN.ENG.national.txt"},
    // The saddle stress pages and the EN 13445 saddle pages (B_EN0109 in its longer form).
    {"B_NP0001", 27, "B_NP.ENG.saddles.txt"}, {"B_NP0002", 16, "B_NP.ENG.saddles.txt"},
    {"B_NP0003", 7, "B_NP.ENG.saddles.txt"}, {"B_NP0004", 0, "B_NP.ENG.saddles.txt"},
    {"B_NP0005", 0, "B_NP.ENG.saddles.txt"}, {"B_NP0006", 0, "B_NP.ENG.saddles.txt"},
    {"B_NP0007", 22, "B_NP.ENG.saddles.txt"}, {"B_NP0008", 5, "B_NP.ENG.saddles.txt"},
    {"B_NP0009", 5, "B_NP.ENG.saddles.txt"}, {"B_NP0010", 9, "B_NP.ENG.saddles.txt"},
    {"B_NP0011", 7, "B_NP.ENG.saddles.txt"}, {"B_NP0012", 3, "B_NP.ENG.saddles.txt"},
    {"B_NP0013", 8, "B_NP.ENG.saddles.txt"}, {"B_NP0014", 7, "B_NP.ENG.saddles.txt"},
    {"B_NP0015", 3, "B_NP.ENG.saddles.txt"}, {"B_NP0016", 4, "B_NP.ENG.saddles.txt"},
    {"B_NP0017", 15, "B_NP.ENG.saddles.txt"}, {"B_NP0018", 16, "B_NP.ENG.saddles.txt"},
    {"B_NP0019", 11, "B_NP.ENG.saddles.txt"}, {"B_NP0020", 13, "B_NP.ENG.saddles.txt"},
    {"B_NP0021", 4, "B_NP.ENG.saddles.txt"}, {"B_EN0038", 24, "B_EN.ENG.saddles.txt"},
    {"B_EN0039", 10, "B_EN.ENG.saddles.txt"}, {"B_EN0040", 10, "B_EN.ENG.saddles.txt"},
    {"B_EN0041", 18, "B_EN.ENG.saddles.txt"}, {"B_EN0042", 5, "B_EN.ENG.saddles.txt"},
    {"B_EN0043", 10, "B_EN.ENG.saddles.txt"}, {"B_EN0044", 7, "B_EN.ENG.saddles.txt"},
    {"B_EN0045", 27, "B_EN.ENG.saddles.txt"}, {"B_EN0046", 17, "B_EN.ENG.saddles.txt"},
    {"B_EN0047", 21, "B_EN.ENG.saddles.txt"}, {"B_EN0049", 43, "B_EN.ENG.saddles.txt"},
    {"B_EN0109", 18, "B_EN.ENG.saddles.txt"},
    // The thick-walled and TEMA-type expansion joint reports.
    {"B_MA0022", 83, "B_MA.ENG.joint.txt"},  {"B_MA0117", 14, "B_MA.ENG.joint.txt"},
    {"B_MA0118", 10, "B_MA.ENG.joint.txt"},  {"B_MA0119", 20, "B_MA.ENG.joint.txt"},
    {"B_MA0121", 7, "B_MA.ENG.joint.txt"},   {"B_MA0122", 13, "B_MA.ENG.joint.txt"},
    {"B_MA0123", 5, "B_MA.ENG.joint.txt"},   {"B_MA0120", 11, "B_MA.ENG.joint.txt"},
    {"B_MA0023", 64, "B_MA.ENG.joint.txt"},  {"B_MA0019", 92, "B_MA.ENG.joint.txt"},
    {"B_MA0039", 59, "B_MA.ENG.joint.txt"},  {"B_MA0096", 67, "B_MA.ENG.joint.txt"},
    {"B_MA0006", 35, "B_MA.ENG.joint.txt"},  {"B_MA0007", 35, "B_MA.ENG.joint.txt"},
    {"B_MA0040", 117, "B_MA.ENG.joint.txt"}, {"B_TE0006", 22, "B_TE.ENG.joint.txt"},
    {"B_TE0007", 39, "B_TE.ENG.joint.txt"},  {"B_TE0001", 5, "B_TE.ENG.joint.txt"},
    {"B_TE0003", 9, "B_TE.ENG.joint.txt"},   {"B_TE0002", 2, "B_TE.ENG.joint.txt"},
    {"B_TE0004", 7, "B_TE.ENG.joint.txt"},
    // The EN skirt pages (a stress check is three fields; a base block's
    // optional columns are always there, "-" when empty).
    {"B_EN0134", 21, "B_EN.ENG.skirt.txt"}, {"B_EN0135", 6, "B_EN.ENG.skirt.txt"},
    {"B_EN0136", 8, "B_EN.ENG.skirt.txt"}, {"B_EN0137", 5, "B_EN.ENG.skirt.txt"},
    {"B_EN0138", 10, "B_EN.ENG.skirt.txt"}, {"B_EN0139", 16, "B_EN.ENG.skirt.txt"},
    {"B_EN0140", 8, "B_EN.ENG.skirt.txt"}, {"B_EN0141", 12, "B_EN.ENG.skirt.txt"},
    {"B_EN0142", 7, "B_EN.ENG.skirt.txt"}, {"B_EN0143", 6, "B_EN.ENG.skirt.txt"},
    {"B_EN0144", 6, "B_EN.ENG.skirt.txt"}, {"B_EN0145", 4, "B_EN.ENG.skirt.txt"},
    {"B_EN0146", 4, "B_EN.ENG.skirt.txt"}, {"B_EN0147", 18, "B_EN.ENG.skirt.txt"},
    {"B_EN0148", 18, "B_EN.ENG.skirt.txt"}, {"B_EN0149", 17, "B_EN.ENG.skirt.txt"},
    {"B_EN0150", 19, "B_EN.ENG.skirt.txt"}, {"B_EN0151", 5, "B_EN.ENG.skirt.txt"},
    {"B_EN0152", 7, "B_EN.ENG.skirt.txt"}, {"B_EN0153", 7, "B_EN.ENG.skirt.txt"},
    {"B_EN0154", 12, "B_EN.ENG.skirt.txt"}, {"B_EN0155", 9, "B_EN.ENG.skirt.txt"},
    {"B_EN0156", 10, "B_EN.ENG.skirt.txt"}, {"B_EN0157", 7, "B_EN.ENG.skirt.txt"},
    {"B_EN0158", 15, "B_EN.ENG.skirt.txt"}, {"B_EN0159", 10, "B_EN.ENG.skirt.txt"},
    {"B_EN0160", 9, "B_EN.ENG.skirt.txt"}, {"B_EN0161", 9, "B_EN.ENG.skirt.txt"},
    {"B_EN0162", 8, "B_EN.ENG.skirt.txt"}, {"B_EN0163", 9, "B_EN.ENG.skirt.txt"},
    {"B_EN0164", 7, "B_EN.ENG.skirt.txt"}, {"B_EN0165", 9, "B_EN.ENG.skirt.txt"},
    {"B_EN0166", 9, "B_EN.ENG.skirt.txt"}, {"B_EN0167", 9, "B_EN.ENG.skirt.txt"},
    {"B_EN0168", 8, "B_EN.ENG.skirt.txt"}, {"B_EN0169", 9, "B_EN.ENG.skirt.txt"},
    // Support lugs, the EN bracket check and the support-ring pages.
    {"B_MB0036", 30, "B_MB.ENG.supports.txt"}, {"B_MB0037", 15, "B_MB.ENG.supports.txt"},
    {"B_MB0038", 18, "B_MB.ENG.supports.txt"}, {"B_MB0039", 16, "B_MB.ENG.supports.txt"},
    {"B_EN0051", 21, "B_EN.ENG.supports.txt"}, {"B_EN0121", 8, "B_EN.ENG.supports.txt"},
    {"B_EN0122", 7, "B_EN.ENG.supports.txt"},  {"B_EN0123", 4, "B_EN.ENG.supports.txt"},
    {"B_EN0124", 7, "B_EN.ENG.supports.txt"},  {"B_EN0125", 4, "B_EN.ENG.supports.txt"},
    {"B_DN0079", 25, "B_DN.ENG.supportring.txt"}, {"B_DN0080", 13, "B_DN.ENG.supportring.txt"},
    {"B_DN0081", 12, "B_DN.ENG.supportring.txt"}, {"B_DN0082", 10, "B_DN.ENG.supportring.txt"},
    {"B_DN0083", 16, "B_DN.ENG.supportring.txt"},
    // The wind and seismic section and the lifting-lug pages.
    {"B_MB0056", 22, "B_MB.ENG.wind.txt"}, {"B_MB0137", 14, "B_MB.ENG.wind.txt"},
    {"B_MB0140", 11, "B_MB.ENG.wind.txt"}, {"B_MB0067", 17, "B_MB.ENG.wind.txt"},
    {"B_MB0079", 17, "B_MB.ENG.wind.txt"}, {"B_MB0005", 16, "B_MB.ENG.wind.txt"},
    {"B_MB0004", 16, "B_MB.ENG.wind.txt"}, {"B_MB0090", 9, "B_MB.ENG.wind.txt"},
    {"B_MA0003", 37, "B_MA.ENG.wind.txt"}, {"B_MA0145", 5, "B_MA.ENG.wind.txt"},
    {"B_MA0104", 21, "B_MA.ENG.lugs.txt"}, {"B_MA0105", 16, "B_MA.ENG.lugs.txt"},
    // Per row one field a side: 16 rows.
    {"B_MA0114", 37, "B_MA.ENG.hydro.txt"}, {"B_MA0116", 21, "B_MA.ENG.hydro.txt"},
    // Flange calculation report: arms, moments, stresses, second part, closing pages (B_AC0025:
    // its last field only when a ring check applies) and the rigidity record.
    {"B_AC0022", 19, "B_AC.ENG.nozzleflange2.txt"}, {"B_AC0023", 15, "B_AC.ENG.nozzleflange2.txt"},
    {"B_AC0024", 46, "B_AC.ENG.nozzleflange2.txt"}, {"B_AC0025", 11, "B_AC.ENG.nozzleflange2.txt"},
    {"B_AC0026", 14, "B_AC.ENG.nozzleflange2.txt"}, {"B_AC0027", 9, "B_AC.ENG.nozzleflange2.txt"},
    {"B_AC0028", 14, "B_AC.ENG.nozzleflange2.txt"}, {"B_AC0029", 20, "B_AC.ENG.nozzleflange2.txt"},
    {"B_AC0030", 14, "B_AC.ENG.nozzleflange2.txt"}, {"B_AC0031", 18, "B_AC.ENG.nozzleflange2.txt"},
    {"B_AC0032", 12, "B_AC.ENG.nozzleflange2.txt"}, {"B_AC0063", 18, "B_AC.ENG.nozzleflange2.txt"},
    {"B_AC0064", 16, "B_AC.ENG.nozzleflange2.txt"}, {"B_AC0112", 15, "B_AC.ENG.nozzleflange2.txt"},
    {"B_AC0125", 19, "B_AC.ENG.nozzleflange2.txt"}, {"B_AC0126", 4, "B_AC.ENG.nozzleflange2.txt"},
    {"B_AC0135", 13, "B_AC.ENG.nozzleflange2.txt"}, {"B_AC0137", 6, "B_AC.ENG.nozzleflange2.txt"},
    {"B_AC0155", 20, "B_AC.ENG.nozzleflange2.txt"}, {"B_AC0156", 10, "B_AC.ENG.nozzleflange2.txt"},
    {"B_AC0157", 8, "B_AC.ENG.nozzleflange2.txt"},
    {"B_MB0066", 28, "B_MB.ENG.rigidity.txt"},
    // The floating tubesheet report by the ASME rules.
    {"B_RL0056", 39, "B_RL.ENG.floatasme.txt"}, {"B_RL0057", 39, "B_RL.ENG.floatasme.txt"},
    {"B_RL0058", 27, "B_RL.ENG.floatasme.txt"}, {"B_RL0059", 21, "B_RL.ENG.floatasme.txt"},
    {"B_RL0060", 9, "B_RL.ENG.floatasme.txt"}, {"B_RL0062", 24, "B_RL.ENG.floatasme.txt"},
    {"B_RL0063", 27, "B_RL.ENG.floatasme.txt"}, {"B_RL0064", 1, "B_RL.ENG.floatasme.txt"},
    {"B_RL0065", 20, "B_RL.ENG.floatasme.txt"}, {"B_RL0066", 7, "B_RL.ENG.floatasme.txt"},
    {"B_RL0067", 19, "B_RL.ENG.floatasme.txt"}, {"B_RL0068", 25, "B_RL.ENG.floatasme.txt"},
    {"B_RL0069", 1, "B_RL.ENG.floatasme.txt"}, {"B_RL0070", 7, "B_RL.ENG.floatasme.txt"},
    {"B_RL0071", 4, "B_RL.ENG.floatasme.txt"}, {"B_RL0072", 5, "B_RL.ENG.floatasme.txt"},
    {"B_RL0073", 5, "B_RL.ENG.floatasme.txt"}, {"B_RL0074", 13, "B_RL.ENG.floatasme.txt"},
    {"B_RL0075", 12, "B_RL.ENG.floatasme.txt"}, {"B_RL0076", 10, "B_RL.ENG.floatasme.txt"},
    {"B_RL0077", 1, "B_RL.ENG.floatasme.txt"}, {"B_RL0078", 10, "B_RL.ENG.floatasme.txt"},
    {"B_RL0079", 1, "B_RL.ENG.floatasme.txt"}, {"B_RL0080", 9, "B_RL.ENG.floatasme.txt"},
    {"B_RL0081", 10, "B_RL.ENG.floatasme.txt"}, {"B_RL0082", 15, "B_RL.ENG.floatasme.txt"},
    {"B_RL0083", 12, "B_RL.ENG.floatasme.txt"}, {"B_RL0084", 14, "B_RL.ENG.floatasme.txt"},
    {"B_RL0085", 14, "B_RL.ENG.floatasme.txt"}, {"B_RL0086", 4, "B_RL.ENG.floatasme.txt"},
    {"B_RL0087", 18, "B_RL.ENG.floatasme.txt"}, {"B_RL0088", 20, "B_RL.ENG.floatasme.txt"},
    {"B_RL0089", 7, "B_RL.ENG.floatasme.txt"}, {"B_RL0090", 14, "B_RL.ENG.floatasme.txt"},
    {"B_RL0091", 15, "B_RL.ENG.floatasme.txt"}, {"B_RL0092", 6, "B_RL.ENG.floatasme.txt"},
    {"B_RL0093", 0, "B_RL.ENG.floatasme.txt"}, {"B_RL0094", 5, "B_RL.ENG.floatasme.txt"},
    {"B_RL0095", 6, "B_RL.ENG.floatasme.txt"}, {"B_RL0096", 7, "B_RL.ENG.floatasme.txt"},
    {"B_RL0097", 39, "B_RL.ENG.floatasme.txt"}, {"B_RL0098", 31, "B_RL.ENG.floatasme.txt"},
    // Floating tubesheets by the ASME rules: load-case tables (8 columns for the
    // stress tables B_MA0065/0067), joints, flanged extension, untubed band.
    {"B_MB0001", 13, "B_MB.ENG.asme.txt"},  {"B_MB0002", 68, "B_MB.ENG.asme.txt"},
    {"B_MB0003", 113, "B_MB.ENG.asme.txt"},  {"B_MB0016", 104, "B_MB.ENG.asme.txt"},
    {"B_MB0054", 13, "B_MB.ENG.asme.txt"},  {"B_MB0091", 84, "B_MB.ENG.asme.txt"},
    {"B_MB0092", 15, "B_MB.ENG.asme.txt"},  {"B_MB0116", 132, "B_MB.ENG.asme.txt"},
    {"B_MB0117", 132, "B_MB.ENG.asme.txt"}, {"B_MA0064", 68, "B_MA.ENG.asme.txt"},
    {"B_MA0065", 106, "B_MA.ENG.asme.txt"},  {"B_MA0067", 42, "B_MA.ENG.asme.txt"},
    // The EN U-tube tubesheet report.
    {"B_EN0031", 39, "B_EN.ENG.utubecode.txt"}, {"B_EN0032", 34, "B_EN.ENG.utubecode.txt"},
    {"B_EN0033", 22, "B_EN.ENG.utubecode.txt"}, {"B_EN0034", 11, "B_EN.ENG.utubecode.txt"},
    {"B_EN0035", 15, "B_EN.ENG.utubecode.txt"}, {"B_EN0036", 15, "B_EN.ENG.utubecode.txt"},
    {"B_EN0037", 12, "B_EN.ENG.utubecode.txt"}, {"B_EN0117", 21, "B_EN.ENG.utubecode.txt"},
    {"B_EN0118", 21, "B_EN.ENG.utubecode.txt"}, {"B_EN0119", 17, "B_EN.ENG.utubecode.txt"},
    {"B_EN0120", 17, "B_EN.ENG.utubecode.txt"},
    // The U-tube tubesheet report by the ASME rules: design data and dimensions.
    {"B_RL0099", 39, "B_RL.ENG.utubeasme.txt"}, {"B_RL0100", 4, "B_RL.ENG.utubeasme.txt"},
    {"B_RL0101", 17, "B_RL.ENG.utubeasme.txt"},
    // The U-tube tubesheet report by the ASME rules after its set-up (letters a
    // to f; B_RL0105 with a letter outside them has 14).
    {"B_RL0102", 32, "B_RL.ENG.utubeasme2.txt"}, {"B_RL0103", 27, "B_RL.ENG.utubeasme2.txt"},
    {"B_RL0104", 2, "B_RL.ENG.utubeasme2.txt"}, {"B_RL0105", 20, "B_RL.ENG.utubeasme2.txt"},
    {"B_RL0106", 9, "B_RL.ENG.utubeasme2.txt"}, {"B_RL0107", 30, "B_RL.ENG.utubeasme2.txt"},
    {"B_RL0108", 0, "B_RL.ENG.utubeasme2.txt"}, {"B_RL0109", 33, "B_RL.ENG.utubeasme2.txt"},
    {"B_RL0110", 0, "B_RL.ENG.utubeasme2.txt"}, {"B_RL0111", 11, "B_RL.ENG.utubeasme2.txt"},
    {"B_RL0112", 8, "B_RL.ENG.utubeasme2.txt"}, {"B_RL0113", 10, "B_RL.ENG.utubeasme2.txt"},
    {"B_RL0115", 8, "B_RL.ENG.utubeasme2.txt"}, {"B_RL0116", 10, "B_RL.ENG.utubeasme2.txt"},
    {"B_RL0118", 22, "B_RL.ENG.utubeasme2.txt"}, {"B_RL0119", 10, "B_RL.ENG.utubeasme2.txt"},
    {"B_RL0120", 15, "B_RL.ENG.utubeasme2.txt"}, {"B_RL0121", 24, "B_RL.ENG.utubeasme2.txt"},
    {"B_RL0122", 24, "B_RL.ENG.utubeasme2.txt"}, {"B_RL0123", 24, "B_RL.ENG.utubeasme2.txt"},
    {"B_RL0124", 6, "B_RL.ENG.utubeasme2.txt"}, {"B_RL0125", 3, "B_RL.ENG.utubeasme2.txt"},
    {"B_RL0126", 3, "B_RL.ENG.utubeasme2.txt"}, {"B_RL0127", 93, "B_RL.ENG.utubeasme2.txt"},
    {"B_RL0128", 19, "B_RL.ENG.utubeasme2.txt"}, {"B_RL0129", 25, "B_RL.ENG.utubeasme2.txt"},
    {"B_RL0130", 25, "B_RL.ENG.utubeasme2.txt"}, {"B_RL0131", 74, "B_RL.ENG.utubeasme2.txt"},
    {"B_RL0132", 24, "B_RL.ENG.utubeasme2.txt"}, {"B_RL0133", 24, "B_RL.ENG.utubeasme2.txt"},
    // Fixed tubesheets by the ASME rules: configuration and data pages.
    {"B_RL0001", 36, "B_RL.ENG.fixedasme1.txt"}, {"B_RL0002", 31, "B_RL.ENG.fixedasme1.txt"},
    {"B_RL0003", 32, "B_RL.ENG.fixedasme1.txt"}, {"B_MB0053", 22, "B_MB.ENG.fixedasme1.txt"},
    {"B_MB0145", 5, "B_MB.ENG.fixedasme1.txt"},  {"B_MA0153", 6, "B_MA.ENG.fixedasme1.txt"},
    // The fixed tubesheet report by the ASME rules: the first calculation steps.
    {"B_RL0004", 28, "B_RL.ENG.fixedasme2.txt"}, {"B_RL0006", 21, "B_RL.ENG.fixedasme2.txt"},
    {"B_RL0007", 9, "B_RL.ENG.fixedasme2.txt"},  {"B_RL0008", 20, "B_RL.ENG.fixedasme2.txt"},
    {"B_RL0009", 23, "B_RL.ENG.fixedasme2.txt"}, {"B_RL0010", 0, "B_RL.ENG.fixedasme2.txt"},
    {"B_RL0011", 26, "B_RL.ENG.fixedasme2.txt"}, {"B_RL0012", 0, "B_RL.ENG.fixedasme2.txt"},
    {"B_RL0013", 20, "B_RL.ENG.fixedasme2.txt"}, {"B_RL0014", 7, "B_RL.ENG.fixedasme2.txt"},
    {"B_RL0018", 17, "B_RL.ENG.fixedasme2.txt"},
    // The fixed tubesheet report by the ASME rules: coefficients, expansion,
    // rotation terms, gamma b and the equivalent pressure (B_RL0021 with the
    // letters b to d; "a" gives its single value to the first mark).
    {"B_RL0015", 24, "B_RL.ENG.fixedasme3.txt"}, {"B_RL0016", 12, "B_RL.ENG.fixedasme3.txt"},
    {"B_RL0017", 9, "B_RL.ENG.fixedasme3.txt"},  {"B_RL0019", 25, "B_RL.ENG.fixedasme3.txt"},
    {"B_RL0020", 0, "B_RL.ENG.fixedasme3.txt"},  {"B_RL0021", 7, "B_RL.ENG.fixedasme3.txt"},
    {"B_RL0022", 35, "B_RL.ENG.fixedasme3.txt"}, {"B_RL0023", 21, "B_RL.ENG.fixedasme3.txt"},
    // The fixed tubesheet report by the ASME rules: bending, shear, tube,
    // joint and buckling records.
    {"B_RL0024", 9, "B_RL.ENG.fixedasme4.txt"}, {"B_RL0025", 18, "B_RL.ENG.fixedasme4.txt"},
    {"B_RL0026", 5, "B_RL.ENG.fixedasme4.txt"}, {"B_RL0027", 4, "B_RL.ENG.fixedasme4.txt"},
    {"B_RL0028", 4, "B_RL.ENG.fixedasme4.txt"}, {"B_RL0029", 13, "B_RL.ENG.fixedasme4.txt"},
    {"B_RL0030", 13, "B_RL.ENG.fixedasme4.txt"}, {"B_RL0031", 16, "B_RL.ENG.fixedasme4.txt"},
    {"B_RL0032", 2, "B_RL.ENG.fixedasme4.txt"}, {"B_RL0033", 18, "B_RL.ENG.fixedasme4.txt"},
    {"B_RL0034", 20, "B_RL.ENG.fixedasme4.txt"}, {"B_RL0035", 3, "B_RL.ENG.fixedasme4.txt"},
    {"B_RL0036", 4, "B_RL.ENG.fixedasme4.txt"}, {"B_RL0037", 4, "B_RL.ENG.fixedasme4.txt"},
    {"B_RL0038", 13, "B_RL.ENG.fixedasme4.txt"}, {"B_RL0039", 15, "B_RL.ENG.fixedasme4.txt"},
    {"B_RL0040", 6, "B_RL.ENG.fixedasme4.txt"}, {"B_RL0041", 0, "B_RL.ENG.fixedasme4.txt"},
    {"B_RL0042", 5, "B_RL.ENG.fixedasme4.txt"}, {"B_RL0043", 6, "B_RL.ENG.fixedasme4.txt"},
    {"B_RL0044", 7, "B_RL.ENG.fixedasme4.txt"},
    // The fixed tubesheet report by the ASME rules: shell and channel stresses.
    {"B_RL0045", 16, "B_RL.ENG.fixedasme5.txt"}, {"B_RL0046", 22, "B_RL.ENG.fixedasme5.txt"},
    {"B_RL0047", 28, "B_RL.ENG.fixedasme5.txt"}, {"B_RL0048", 4, "B_RL.ENG.fixedasme5.txt"},
    {"B_RL0049", 4, "B_RL.ENG.fixedasme5.txt"},  {"B_RL0050", 3, "B_RL.ENG.fixedasme5.txt"},
    {"B_RL0051", 3, "B_RL.ENG.fixedasme5.txt"},
    // The fixed tubesheet report by the ASME rules: load-case tables and the
    // per-case records after them.
    {"B_MB0013", 8, "B_MB.ENG.fixedasme2.txt"},   {"B_MB0042", 125, "B_MB.ENG.fixedasme2.txt"},
    {"B_MB0051", 68, "B_MB.ENG.fixedasme2.txt"},  {"B_MB0052", 69, "B_MB.ENG.fixedasme2.txt"},
    {"B_MB0077", 16, "B_MB.ENG.fixedasme2.txt"},  {"B_MB0078", 8, "B_MB.ENG.fixedasme2.txt"},
    {"B_MB0094", 63, "B_MB.ENG.fixedasme2.txt"},  {"B_MB0097", 88, "B_MB.ENG.fixedasme2.txt"},
    {"B_MB0138", 80, "B_MB.ENG.fixedasme2.txt"},  {"B_MB0139", 34, "B_MB.ENG.fixedasme2.txt"},
    {"B_MB0142", 52, "B_MB.ENG.fixedasme2.txt"},  {"B_RL0052", 110, "B_RL.ENG.fixedasme6.txt"},
    {"B_RL0053", 131, "B_RL.ENG.fixedasme6.txt"}, {"B_RL0054", 56, "B_RL.ENG.fixedasme6.txt"},
    {"B_RL0055", 61, "B_RL.ENG.fixedasme6.txt"},  {"B_MA0043", 60, "B_MA.ENG.fixedasme2.txt"},
    {"B_MA0045", 90, "B_MA.ENG.fixedasme2.txt"},  {"B_TE0005", 39, "B_TE.ENG.fixedasme.txt"},
    // The fixed tubesheet by the ASME rules: load cases 9 to 13; the joint data
    // pages it shares with the fixed-tubesheet summary.
    {"B_MB0057", 75, "B_MB.ENG.fixedasme3.txt"}, {"B_MB0095", 55, "B_MB.ENG.fixedasme3.txt"},
    {"B_MB0096", 27, "B_MB.ENG.fixedasme3.txt"}, {"B_MB0146", 32, "B_MB.ENG.fixedasme3.txt"},
    {"B_MB0121", 28, "B_MB.ENG.fixedsummary.txt"}, {"B_MB0156", 26, "B_MB.ENG.fixedsummary.txt"},
    {"B_MB0157", 4, "B_MB.ENG.fixedsummary.txt"},
};

fs::path templateSources() { return fs::path(PYRLE_TEST_JOBS_DIR).parent_path().parent_path().parent_path() / "install/src/templates"; }

class ThicknessTemplatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SetupEnginePaths(PYRLE_TEST_INSTALL_DIR, job_.str() + "JOB1.RVT", "2", "BATCH", "REPORT1"));
        ResetPageEmitter();
    }
    test::RecordingHost host_;
    test::TempDir job_;
};

TEST_F(ThicknessTemplatesTest, EveryRecordHasAPageWithAMarkPerField) {
    ASSERT_TRUE(fs::is_directory(templateSources())) << templateSources();
    for (const Page& p : Pages) {
        SCOPED_TRACE(p.code);
        // The pages of a family are checked from the day its source exists.
        if (!fs::exists(templateSources() / p.family)) continue;
        const std::string code(p.code);
        static PageText text;
        ASSERT_EQ(ReadPageTemplate(code.substr(0, 4) + ".ENG", text, std::stoll(code.substr(4))), 0);
        static PageGrid body;
        PageHeader header;
        SplitPageTemplate(text.view(), body, header);
        int marks = 0;
        for (char c : body.view()) marks += c == '{' || c == '}' || c == '`' || c == '~';
        EXPECT_EQ(marks, p.fields);
    }
}

// A value printed on the cone junction pages starts after its caption's
// leader, never on the caption's last letter.
TEST_F(ThicknessTemplatesTest, ConeJunctionValuesStandClearOfTheirCaptions) {
    for (const char* code : {"B_EN0010", "B_EN0011", "B_EN0012", "B_EN0013"}) {
        SCOPED_TRACE(code);
        const std::string page(code);
        static PageText text;
        ASSERT_EQ(ReadPageTemplate(page.substr(0, 4) + ".ENG", text, std::stoll(page.substr(4))), 0);
        static PageGrid body;
        PageHeader header;
        SplitPageTemplate(text.view(), body, header);
        const std::string_view view = body.view();
        for (std::size_t i = 1; i < view.size(); ++i) {
            if (view[i] != '{') continue;
            EXPECT_FALSE(std::isalpha(static_cast<unsigned char>(view[i - 1])))
                << "mark after \"" << view.substr(i > 30 ? i - 30 : 0, i > 30 ? 30 : i) << "\"";
        }
        if (page == "B_EN0013") {
            EXPECT_NE(view.find("Pressure carried, available thicknesses ."), std::string_view::npos);
        }
    }
}

}  // namespace
}  // namespace pyrle
