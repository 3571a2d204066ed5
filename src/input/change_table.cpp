/*
 * Expands a compact listing into a constant table of 800 rows at compile time, each tying a
 * four-character code to an input item, a cell, both or neither. An entry's place in the listing
 * decides its row number, so blank rows pad each range to its fixed length. Exceptions thrown
 * while the table is built, and the assertions after it, stop the compile rather than a run. At
 * run time changeGroupRows turns a group number into a range of rows and changeRow hands out one
 * row by its 1-based number. Nothing is written after compilation, so the two can be called in any
 * order.
 */
#include "input/change_table.h"

#include <array>
#include <cstddef>
#include <stdexcept>

namespace pyrle {

namespace {

// One line of the listing: a row, a run of rows whose name, item and component
// count up together (FNFA to FNFJ: items 2391 to 2400, cells (81,5) to (90,5)),
// or a number of identical rows.
struct Entry {
    // Exactly four characters, which build() checks before it copies them; a counting run starts
    // from this name.
    std::string_view first;
    std::string_view last;  // the name of the run's last row
    // A run that starts at 0 has no input item in any of its rows: NNTD to NNTJ get cells 674 to
    // 680 and item 0 throughout.
    std::int32_t item;      // of the first row; 0 stays 0
    // A counting run needs at least 1 here: starting from 0, its second row would already count as
    // component 1 and get a cell number.
    std::int32_t j;         // component of the first row; 0: no cell
    // 1-based; cellOf() combines it with j into a single cell number.
    std::int32_t col;
    std::int32_t copies;    // identical rows; 0 for a counting run
    // When not 0 it takes precedence over j and col.
    std::int32_t cell;      // a cell given as its number (the trace switch)
};

// The copy count of 1 sends a single row through the identical-rows branch of build(), so its item
// and cell are taken as they stand.
constexpr Entry Row(std::string_view name, std::int32_t item, std::int32_t j, std::int32_t col) {
    return {name, name, item, j, col, 1, 0};
}
// An input item only.
constexpr Entry Row(std::string_view name, std::int32_t item) { return {name, name, item, 0, 0, 1, 0}; }
// The copy count of 0 selects the counting branch of build(). The last name must be one that
// nextName() reaches from the first within 20 rows, otherwise the table does not compile.
constexpr Entry Run(std::string_view first, std::string_view last, std::int32_t item, std::int32_t j,
                    std::int32_t col) {
    return {first, last, item, j, col, 0, 0};
}
// The trace switch; later rows of its name, which no search reaches, are its copies.
constexpr Entry Trace(std::int32_t copies) { return {"XXXX", "XXXX", 0, 0, 0, copies, TraceCell}; }
// Has neither item nor cell, so the row holds nothing but its name and its position, which is
// asserted against FileRow below.
constexpr Entry File() { return {"FILE", "FILE", 0, 0, 0, 1, 0}; }
// Rows named with four blanks: no code reaches them.
constexpr Entry Blank(std::int32_t copies) { return {"    ", "    ", 0, 0, 0, copies, 0}; }

// CHGTAB in table order. The named rows are the table's own; the blank and
// "XXXX" rows between them keep FILE at row 94, LANG at row 104 and each range
// at its first row.
constexpr Entry Listing[] = {
    // Rows 1-200
    Row("BOLT", 1768, 101, 13),
    Row("DIFF", 101, 11, 6),
    Trace(1),  // row 3
    Row("MEAS", 1, 124, 4),
    Row("FBFA", 607, 19, 5),
    Row("FBFB", 657, 17, 5),
    Row("FBFC", 807, 21, 5),
    Row("FBFD", 857, 22, 5),
    Row("FBFE", 907, 23, 5),
    Row("FBFF", 707, 18, 5),
    Row("FBFG", 757, 20, 5),
    Row("WBFA", 626, 19, 13),
    Row("WBFB", 676, 17, 13),
    Row("WBFC", 826, 21, 13),
    Row("WBFD", 876, 22, 13),
    Row("WBFE", 926, 23, 13),
    Row("WBFF", 726, 18, 13),
    Row("WBFG", 776, 20, 13),
    Run("FNFA", "FNFJ", 2391, 81, 5),
    Run("WNFA", "WNFJ", 2676, 81, 13),
    Row("ELRA", 103, 129, 9),
    Row("COAN", 104, 130, 9),
    Row("NZEL", 1807, 130, 10),
    Row("OTLM", 1159, 38, 14),
    Row("SSTP", 11, 124, 2),
    Row("TSTP", 12, 125, 2),
    Row("NPLM", 105, 128, 5),
    Row("NRCL", 1769, 128, 6),
    Row("NCCL", 1770, 128, 7),
    Row("NFCS", 1813, 128, 8),
    Row("NFCT", 1833, 128, 9),
    Row("SFDT", 587, 129, 12),
    Row("TFDT", 599, 130, 12),
    Row("NRTP", 106, 128, 10),
    Row("RBLF", 1759, 44, 13),
    Row("RBLR", 1761, 45, 13),
    Row("RBWF", 1760, 44, 12),
    Row("RBWR", 1762, 45, 12),
    Row("FTSA", 1016, 12, 5),
    Row("RPMT", 107, 128, 4),
    Row("CODE", 2, 123, 12),
    Row("SCAT", 76, 129, 14),
    Row("TCAT", 77, 130, 14),
    Row("SJEF", 78, 129, 15),
    Row("TJEF", 79, 130, 15),
    Row("FCER", 260, 5, 12),
    Row("RCER", 310, 6, 12),
    Row("SCER", 360, 7, 12),
    Row("KEMT", 551, 127, 2),
    Row("ERMT", 402, 126, 2),
    Row("TUPR", 1136, 37, 12),
    Row("BFTK", 1249, 39, 4),
    Row("TKMN", 1752, 128, 3),
    Row("SHGW", 1758, 1, 14),
    Row("FCGW", 1756, 2, 14),
    Row("RCGW", 1757, 3, 14),
    Row("SCGW", 1772, 4, 14),
    Row("NWLD", 108, 130, 11),
    Row("FCDR", 259, 5, 10),
    Row("RCDR", 309, 6, 10),
    Row("SCDR", 359, 7, 10),
    Row("FCKR", 258, 5, 11),
    Row("RCKR", 308, 6, 11),
    Row("SCKR", 358, 7, 11),
    Row("FCYL", 482, 2, 9),
    Row("RCYL", 507, 3, 9),
    Row("SCCL", 532, 4, 9),
    Row("SCYL", 457, 1, 9),
    Trace(7),  // rows 87-93
    File(),    // row 94
    Row("EJCA", 1384, 130, 5),
    Row("KCYL", 557, 127, 9),
    Row("EJTP", 1377, 117, 1),
    Row("WEIR", 1755, 46, 1),
    Row("TUNO", 51, 38, 15),
    Row("SUTS", 1015, 13, 5),
    Row("SHNK", 52, 101, 14),
    Trace(2),  // rows 102-103
    Row("LANG", 24, 129, 5),  // row 104
    Row("DIFP", 102, 12, 12),
    Row("VBOD", 2872, 117, 3),
    Row("SSTO", 1754, 131, 9),
    Row("TSTO", 1753, 132, 9),
    Row("LUGT", 1332, 121, 8),
    Row("LUGH", 1331, 121, 5),
    Row("CONV", 1395, 118, 15),
    Row("EJBE", 1377, 119, 15),
    Row("EJRM", 1380, 120, 15),
    Row("TSCO", 1023, 123, 14),
    Row("CYCL", 1396, 118, 8),
    Row("SRMT", 109, 184, 9),
    Row("STF1", 110, 184, 10),
    Row("JESS", 112, 185, 10),
    Row("JETS", 113, 186, 10),
    Row("NODR", 120, 187, 10),
    Row("BTCH", 121, 188, 10),
    Row("RFPT", 122, 189, 10),
    Row("HEAT", 79),
    Row("DEMO", 53),
    Row("WGIN", 1615),
    Row("WGAS", 1616),
    Row("TODX", 1128),
    Row("FFGA", 961),
    Blank(72),  // rows 129-200

    // Rows 201-300
    Row("FHID", 713, 18, 6),
    Row("FHDI", 313, 6, 10),
    Row("FHHR", 212, 6, 11),
    Row("FHMB", 733, 102, 9),
    Row("FHBF", 737, 25, 4),
    Row("CIFH", 215, 123, 11),
    Row("FHFT", 714, 18, 4),
    Row("FHDT", 307, 6, 4),
    Row("FHTD", 740, 128, 1),
    Row("RTCJ", 711, 32, 5),
    Row("FHNU", 707, 18, 5),
    Row("FHWI", 726, 18, 13),
    Row("BRRE", 211, 25, 5),
    Blank(87),  // rows 214-300

    // Rows 301-500
    Row("SHTH", 456, 1, 4),
    Row("FCOT", 257, 5, 4),
    Row("RCOT", 307, 6, 4),
    Row("FCYT", 481, 2, 4),
    Row("RCYT", 506, 3, 4),
    Run("NZTA", "NZTJ", 2046, 61, 4),
    Run("ZRTA", "ZRTJ", 2076, 91, 4),
    Run("ZRDA", "ZRDJ", 2061, 91, 3),
    Row("NNTA", 2835, 71, 4),
    Row("NNTB", 2836, 72, 4),
    Row("NNTC", 2837, 73, 4),
    Run("NNTD", "NNTJ", 0, 74, 4),
    Row("NRTA", 2850, 161, 4),
    Row("NRTB", 2851, 162, 4),
    Row("NRTC", 2852, 163, 4),
    Run("NRTD", "NRTJ", 0, 164, 4),
    Row("NRDA", 2847, 161, 3),
    Row("NRDB", 2848, 162, 3),
    Row("NRDC", 2849, 163, 3),
    Run("NRDD", "NRDJ", 0, 164, 3),
    Row("SCOT", 357, 7, 4),
    Row("SCYT", 531, 4, 4),
    Row("VBTH", 2871, 115, 8),
    Row("ERTH", 407, 126, 4),
    Row("KETH", 556, 127, 4),
    Row("NCTA", 2838, 151, 4),
    Row("NCTB", 2839, 152, 4),
    Row("NCTC", 2840, 153, 4),
    Run("NCTD", "NCTJ", 0, 154, 4),
    Row("SCYD", 454, 1, 3),
    Row("FCYD", 479, 2, 3),
    Row("RCYD", 504, 3, 3),
    Row("SCCD", 529, 4, 3),
    Row("FCOD", 255, 5, 3),
    Row("RCOD", 305, 6, 3),
    Row("SCOD", 355, 7, 3),
    Run("NZLA", "NZLJ", 1916, 61, 13),
    Run("NZXA", "NZXJ", 2151, 91, 9),
    Row("CFAC", 111, 8, 10),
    Row("KEOD", 554, 127, 3),
    Run("NZPA", "NZPJ", 2091, 61, 14),
    Row("SHJE", 459, 50, 14),
    Row("KEID", 555, 127, 10),
    Blank(79),  // rows 422-500

    // Rows 501-600
    Row("FTST", 1032, 11, 4),
    Row("RTST", 1082, 12, 4),
    Row("FBFT", 687, 24, 4),
    Row("RBFT", 737, 25, 4),
    Row("FTMB", 683, 101, 9),
    Row("RTMB", 733, 102, 9),
    Row("FCMB", 633, 103, 9),
    Row("RCMB", 783, 104, 9),
    Row("SCMB", 933, 105, 9),
    Row("FHCT", 257, 5, 4),
    Row("RHCT", 307, 6, 4),
    Row("FFTT", 664, 24, 11),
    Row("RFTT", 714, 25, 11),
    Row("FFCT", 614, 26, 11),
    Row("RFCT", 764, 27, 11),
    Row("FSFT", 814, 28, 11),
    Row("RSFT", 864, 29, 11),
    Row("SCFT", 914, 30, 11),
    Row("FTCJ", 661, 31, 5),
    Row("FCCJ", 611, 33, 5),
    Row("RCCJ", 761, 34, 5),
    Row("FSCJ", 811, 35, 5),
    Row("SCCJ", 911, 36, 5),
    Row("FTSC", 1041, 15, 4),
    Row("RTSC", 1091, 16, 4),
    Row("EJTH", 1390, 117, 8),
    Row("EJRA", 1374, 118, 10),
    Row("EJRB", 1375, 118, 11),
    Row("EJOD", 1385, 117, 3),
    Row("EJWI", 1373, 117, 9),
    Row("OCTH", 1391, 117, 4),
    Row("XJSR", 1398, 117, 10),
    Row("XSRC", 1383, 117, 11),
    Row("EJFA", 1388, 118, 12),
    Row("EJFB", 1389, 118, 13),
    Row("GAWB", 672, 31, 6),
    Row("GAWF", 722, 32, 6),
    Row("GAWA", 622, 33, 6),
    Row("GAWG", 772, 34, 6),
    Row("GAWC", 822, 35, 6),
    Row("GAWD", 872, 36, 6),
    Row("GAWE", 922, 36, 6),
    Row("FWLB", 666, 17, 10),
    Row("FWLF", 716, 18, 10),
    Row("FWLA", 616, 19, 10),
    Row("FWLG", 766, 20, 10),
    Row("FWLC", 816, 21, 10),
    Row("FWLD", 866, 22, 10),
    Row("FWLE", 916, 23, 10),
    // The same rows as in the first ranges.
    Row("RTCJ", 711, 32, 5),
    Row("FBFA", 607, 19, 5),
    Row("FBFB", 657, 17, 5),
    Row("FBFC", 807, 21, 5),
    Row("FBFD", 857, 22, 5),
    Row("FBFE", 907, 23, 5),
    Row("FBFF", 707, 18, 5),
    Row("FBFG", 757, 20, 5),
    Row("WBFA", 626, 19, 13),
    Row("WBFB", 676, 17, 13),
    Row("WBFC", 826, 21, 13),
    Row("WBFD", 876, 22, 13),
    Row("WBFE", 926, 23, 13),
    Row("WBFF", 726, 18, 13),
    Row("WBFG", 776, 20, 13),
    Blank(36),  // rows 565-600

    // Rows 601-700
    Run("NZDA", "NZDJ", 2166, 61, 6),
    Run("NZLA", "NZLJ", 1916, 61, 13),  // as in rows 301-500
    Row("NZEL", 1807, 130, 10),         // as in rows 1-200
    Row("XJDA", 1382, 115, 6),
    Row("XJDB", 1382, 116, 6),
    Row("XJDC", 1382, 117, 6),
    Row("STDA", 1349, 47, 6),
    Row("STDB", 1350, 48, 6),
    Run("CPDA", "CPDJ", 1476, 51, 6),
    Row("STLA", 1314, 47, 13),
    Row("STLB", 1315, 48, 13),
    Row("SALW", 1345, 121, 5),
    Row("ANGC", 1343, 2, 15),
    Row("SATW", 1344, 121, 3),
    Row("WPTK", 1346, 6, 15),
    Row("FHLG", 264, 5, 5),
    Row("RHLG", 314, 6, 5),
    Row("SCLG", 364, 7, 5),
    Blank(55),  // rows 646-700

    // Rows 701-800
    Run("ELN1", "ELN4", 2201, 1, 12),
    Row("EL38", 2238, 38, 12),
    Run("EL61", "EL80", 2261, 61, 12),
    Run("E115", "E117", 1715, 115, 9),
    Row("E126", 2326, 126, 12),
    Row("E127", 2327, 127, 12),
    Run("E151", "E160", 2351, 151, 12),
    Row("XLEN", 2184, 184, 11),
    Blank(59),  // rows 742-800
};

using Table = std::array<ChangeRow, ChangeTableRows>;

// Written out because std::isdigit cannot be used in a constant expression.
constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The name after n in a counting run: its trailing number plus one (EL69,
// EL70; E159, E160), else its last letter plus one (NZTA, NZTB).
constexpr void nextName(char (&n)[4]) {
    // The last character alone picks the way of counting: ELN1 counts by digit although a letter
    // stands before it.
    if (!isDigit(n[3])) {
        // There is no carry for letters, so a lettered run can vary in its fourth character only.
        ++n[3];
        return;
    }
    // Carries from right to left and stops at the first non-digit. For EL69 the 9 becomes 0, then
    // the 6 becomes 7, giving EL70.
    for (int k = 3; k >= 0 && isDigit(n[k]); --k) {
        if (n[k] != '9') {
            ++n[k];
            return;
        }
        n[k] = '0';
    }
    // Reached when every trailing digit was 9: ELN9 would become ELN0 with nowhere to put the
    // carry. In a constant expression this throw is a compile error.
    throw std::logic_error("counting run overflows its digits");
}

// Numbers the cells column by column, 200 components to a column, both indices from 1. Cell (81,5)
// is 200 * 4 + 81 = 881, and (1,12) is 2201. The result 0 is free to mean "no cell" because the
// first real cell is 1.
constexpr std::int32_t cellOf(std::int32_t j, std::int32_t col) { return j > 0 ? 200 * (col - 1) + j : 0; }

// Walks the listing once and appends rows in order; r is the number of rows written so far, and
// also the 0-based index of the next one.
constexpr Table build() {
    Table t{};
    std::size_t r = 0;
    const auto put = [&](const char (&name)[4], std::int32_t item, std::int32_t cell) {
        // Checked before the write, so an overlong listing ends with this message and not with an
        // index outside the array.
        if (r >= t.size()) throw std::logic_error("more than 800 rows");
        for (int k = 0; k < 4; ++k) t[r].name[k] = name[k];
        t[r].item = item;
        t[r].cell = cell;
        ++r;
    };
    for (const Entry& e : Listing) {
        if (e.first.size() != 4 || e.last.size() != 4) throw std::logic_error("a name of other than 4 characters");
        char name[4] = {e.first[0], e.first[1], e.first[2], e.first[3]};
        if (e.copies > 0) {
            // All copies share name, item and cell; only the row number differs.
            for (std::int32_t k = 0; k < e.copies; ++k) put(name, e.item, e.cell != 0 ? e.cell : cellOf(e.j, e.col));
            continue;
        }
        // A counting run: at most the ten letters A to J, or twenty numbers.
        for (std::int32_t k = 0;; ++k) {
            // Twenty rows are still allowed: EL61 to EL80 writes its last row at k = 19 and leaves
            // the loop. A misspelt last name ends here instead of filling the table.
            if (k == 20) throw std::logic_error("a counting run that does not reach its last name");
            // Item and component advance together: the third row of FNFA to FNFJ is FNFC with item
            // 2393 and cell (83,5), which is 883. Item 0 is held at 0, since 1, 2 and so on would
            // be real item numbers.
            put(name, e.item > 0 ? e.item + k : 0, cellOf(e.j + k, e.col));
            // Tested after the row is written, so the last name is part of the run. The length is
            // given because name has no terminating zero.
            if (std::string_view(name, 4) == e.last) break;
            nextName(name);
        }
    }
    // Compares the total only. Two wrong blank counts that cancel out would pass here; the
    // assertions on the first row of each range catch such a shift.
    if (r != t.size()) throw std::logic_error("fewer than 800 rows");
    return t;
}

// Being constexpr, it forces build() to run in the compiler, which is what turns its throws into
// compile errors.
constexpr Table CHGTAB = build();

// Takes a 1-based row, as changeRow() does, and compares name, item and cell together, so a
// shifted row or a changed number both fail.
constexpr bool rowIs(std::int64_t row, std::string_view name, std::int32_t item, std::int32_t cell) {
    const ChangeRow& c = CHGTAB[static_cast<std::size_t>(row - 1)];
    return c.code() == name && c.item == item && c.cell == cell;
}
// The rows the Part pins, and the first row of each range.
static_assert(rowIs(3, "XXXX", 0, TraceCell));
// Also ties UnitSystemCell to the listing: (124,4) is 200 * 3 + 124 = 724.
static_assert(rowIs(4, "MEAS", 1, UnitSystemCell));
static_assert(rowIs(FileRow, "FILE", 0, 0));
static_assert(rowIs(104, "LANG", 24, LanguageCell));
// A code added to a range must be taken off that range's blank count. One more row after FFGA
// needs 71 blanks instead of 72, or FHID moves to row 202 and this fails.
static_assert(rowIs(201, "FHID", 713, cellOf(18, 6)));
static_assert(rowIs(301, "SHTH", 456, cellOf(1, 4)));
static_assert(rowIs(501, "FTST", 1032, cellOf(11, 4)));
static_assert(rowIs(601, "NZDA", 2166, cellOf(61, 6)));
static_assert(rowIs(701, "ELN1", 2201, cellOf(1, 12)));
// The last named row: the entries from ELN1 to E160 fill rows 701 to 740, and 59 blanks after this
// one complete the 800.
static_assert(rowIs(741, "XLEN", 2184, cellOf(184, 11)));

// Every item and cell lies inside its record.
constexpr bool inRecords() {
    // 0 passes for both, as it stands for "none". The cell limit is 31 columns of 200 components,
    // 6200.
    for (const ChangeRow& c : CHGTAB)
        if (c.item < 0 || c.item > 5000 || c.cell < 0 || c.cell > 200 * 31) return false;
    return true;
}
static_assert(inRecords());

}  // namespace

const ChangeRow& changeRow(std::int64_t row, CodePlace where) {
    // Has to come before the subtraction below: row 0 would wrap to a huge unsigned index.
    checkIndex(row, 1, ChangeTableRows, where);
    return CHGTAB[static_cast<std::size_t>(row - 1)];
}

// Both ends of a range are row numbers for changeRow() and belong to the range. Groups 1 to 6
// divide the table without gaps or overlap; group 7 spans all of it.
ChangeRange changeGroupRows(std::int64_t group) {
    // These bounds repeat the layout of the listing, so a moved range must be changed here, in its
    // blank counts and in the assertion on its first row.
    constexpr ChangeRange Ranges[7] = {{1, 200}, {201, 300}, {301, 500}, {501, 600},
                                       {601, 700}, {701, 800}, {1, 800}};
    // An unknown group yields an empty range, its last row before its first, so a loop from first
    // to last does nothing.
    if (group < 1 || group > 7) return {1, 0};
    return Ranges[group - 1];
}

}  // namespace pyrle
