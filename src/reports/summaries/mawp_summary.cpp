// The MAWP summary page: one row per pressure-bearing component with its
// design and ambient values, the rows governing each side marked, in blocks of
// 14 rows, three blocks to a printed page.
#include "reports/summaries/mawp_summary.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "data/input.h"
#include "data/master.h"
#include "data/neck_rule_records.h"
#include "data/words.h"
#include "data/outrec.h"
#include "data/property_records.h"
#include "data/result_store_records.h"
#include "data/voctxt.h"
#include "data/whole.h"
#include "output/line_composer.h"
#include "output/page_emitter.h"
#include "output/page_heading.h"
#include "reports/summaries/summaries.h"
#include "reports/summaries/thickness_support.h"
#include "services/result_store.h"

namespace pyrle {

namespace mawp {

namespace {

constexpr int NozzleHost = 4;
constexpr int FlangePair = 5;

float zmat(std::int64_t k) { return MASTARR(k, ZMAT); }
std::int64_t code(float v) { return wholePart(v); }

SideTable baseSideTable() {
    SideTable t{};
    for (int k : {1, 4, 7, 11, 12, 13, 14, 21, 22, 23, 115, 116, 117, 126, 127}) t[static_cast<std::size_t>(k)] = ShellSide;
    for (int k : {2, 3, 5, 6, 17, 18, 19, 20, 24, 25, 38, 124, 125}) t[static_cast<std::size_t>(k)] = TubeSide;
    for (int k = 61; k <= 100; ++k) t[static_cast<std::size_t>(k)] = NozzleHost;
    for (int k = 131; k <= 140; ++k) t[static_cast<std::size_t>(k)] = NozzleHost;
    for (int k = 151; k <= 170; ++k) t[static_cast<std::size_t>(k)] = NozzleHost;
    for (int k = 101; k <= 106; ++k) t[static_cast<std::size_t>(k)] = FlangePair;
    return t;
}

int& side(SideTable& t, std::int64_t k) { return t[static_cast<std::size_t>(k)]; }

// A reinforcing pad (91..100) or dome pad (161..170) counts while its nozzle
// or dome head has a material.
bool padOfMaterial(std::int64_t k) {
    return (k >= 91 && k <= 100 && zmat(k - 30) > 0.0f) || (k >= 161 && k <= 170 && zmat(k - 90) > 0.0f);
}

void applySideRules(SideTable& t, std::int64_t k) {
    const std::int64_t exchanger = code(EXCHTP());
    if (exchanger == 3 || exchanger == 4) side(t, 122) = side(t, 123) = ShellSide;
    if (side(t, k) == NozzleHost) {
        std::int64_t n = k % 10;
        if (n == 0) n = 10;
        const std::int64_t host = code(MASTARR(60 + n, ZDIMF));
        side(t, k) = (host == 2 || host == 3 || host == 5 || host == 6) ? TubeSide : ShellSide;
    } else if (side(t, k) == FlangePair) {
        side(t, k) = ShellSide;
        if (k == 101) {
            if (zmat(17) > 0.0f) side(t, k) = TubeSide;
            if (zmat(21) > 0.0f && zmat(17) > 0.0f) side(t, 121) = ShellSide;
        } else if (k == 102) {
            side(t, k) = zmat(18) > 0.0f ? TubeSide : 0;
        } else if (k == 103 || k == 104) {
            side(t, k) = TubeSide;
        }
    }
}

std::int64_t continuationOf(std::int64_t k) {
    switch (k) {
        case 101: return 121;
        case 6: return 122;
        case 18: return 123;
        case 11: return 124;
        case 12: return 125;
        default: return 0;
    }
}

}  // namespace

SideTable resultSideTable() { return baseSideTable(); }

float table(std::int64_t component, int k) {
    if (component < 1 || component > Components) return 0.0f;
    return MAWPTAB(component, k);
}

bool ratedZero(std::int64_t component, int k) {
    if (component < 1 || component > Components || (k != 3 && k != 6)) return false;
    return MAWPZERO(component, k == 3 ? 1 : 2) > 0.0f && !(table(component, k) > 0.0f);
}

float rated(std::int64_t component, int k) {
    const float v = table(component, k);
    if (v > 0.0f) return v;
    return ratedZero(component, k) ? 0.0f : std::nanf("");
}

bool shown(float stored, float factor) { return stored > 0.0f && factor * stored <= 1.0E25f; }

float pressureFactor() {
    switch (code(UNITSY())) {
        case 2: return 10.0f;
        case 3: return 100.0f;
        default: return 1.0f;
    }
}

bool noTubesheetSection() { return code(EXCHTP()) == 5; }

char governingMark(int s, float v, const Minimum& shell, const Minimum& tube) {
    if (s == ShellSide && shell.governedBy(v)) return '*';
    if (s == TubeSide && tube.governedBy(v)) return noTubesheetSection() ? '*' : '+';
    return ' ';
}

bool fallsShort(float pressure, const Minimum& governing, float factor) {
    if (!governing.found) return false;
    const float limit = factor * governing.value + 0.1f;
    return std::isnan(pressure) || pressure > limit;
}

void Minimum::take(float v) {
    if (!(v >= 0.0f)) return;
    value = std::min(value, v);
    found = true;
}

Minima minimaPass(SideTable& sides) {
    Minima m;
    for (std::int64_t k = 1; k <= Components; ++k) {
        const bool taken =
            (k >= 121 && k <= 125) || ((padOfMaterial(k) || zmat(k) != 0.0f) && side(sides, k) != 0);
        if (!taken) continue;
        applySideRules(sides, k);
        const float design = rated(k, 3);
        if (!(design >= 0.0f)) continue;
        const float ambient = rated(k, 6);
        const int s = side(sides, k);
        if (s == ShellSide) {
            m.designShell.take(design);
            m.ambientShell.take(ambient);
        }
        if (s == TubeSide) {
            m.designTube.take(design);
            m.ambientTube.take(ambient);
        }
    }
    if (noTubesheetSection()) {
        const auto merge = [](Minimum& a, Minimum& b) {
            Minimum both = a;
            if (b.found) both.take(b.value);
            a = b = both;
        };
        merge(m.designShell, m.designTube);
        merge(m.ambientShell, m.ambientTube);
    }
    return m;
}

std::vector<Row> walkRows(const SideTable& sides) {
    std::vector<Row> rows;
    for (std::int64_t k = 1; k <= Components; ++k) {
        if (k >= 121 && k <= 125) continue;
        if (!(padOfMaterial(k) || zmat(k) > 0.0f) || !(sides[static_cast<std::size_t>(k)] > 0)) continue;
        rows.push_back({k, k, sides[static_cast<std::size_t>(k)]});
        const std::int64_t c = continuationOf(k);
        if (c != 0 && (table(c, 3) > 0.0f || ratedZero(c, 3))) rows.push_back({c, k, sides[static_cast<std::size_t>(c)]});
    }
    return rows;
}

float failedOperatingCase(const std::vector<Row>& rows, int s) {
    for (const Row& row : rows) {
        const bool onSide = noTubesheetSection() ? row.side == ShellSide || row.side == TubeSide : row.side == s;
        if (!onSide || row.component < 1 || row.component > Components) continue;
        const float failed = MAWPFAILEDCASE(row.component);
        if (failed > 0.0f) return failed;
    }
    return 0.0f;
}

fxcheck::FailedCheck failedCheck(std::int64_t row) {
    if (code(EXCHTP()) != 1 || !fxcheck::summaryMade()) return {};
    const std::int64_t plate = row == 124 ? 11 : row == 125 ? 12 : row;
    if (plate < 11 || plate > 14 || !(zmat(plate) > 0.0f)) return {};
    // The plate's own results, as its summary restores them; the set the
    // caller holds is left as it was.
    const auto kept = COMPRSLT.A;
    std::int64_t status = 1;
    DSKIO(1, 0, 0, plate, status);
    const fxcheck::FailedCheck f = status == 0 ? fxcheck::failedCheck(plate == 11 ? 1 : 2) : fxcheck::FailedCheck{};
    COMPRSLT.A = kept;
    return f;
}

bool rowFails(std::int64_t row) {
    if (row < 1 || row > Components) return false;
    return MAWPFAILEDCASE(row) > 0.0f || !failedCheck(row).name.empty();
}

fxcheck::FailedCheck failedCheckOnSide(const std::vector<Row>& rows, int s) {
    for (const Row& row : rows) {
        if (row.side != s) continue;
        const fxcheck::FailedCheck f = failedCheck(row.component);
        if (!f.name.empty()) return f;
    }
    return {};
}

bool raised(std::int64_t component) {
    const bool nozzle = (component >= 61 && component <= 70) || (component >= 151 && component <= 160);
    if (!nozzle || NCKRUL.formed(component) != 1.0f) return false;
    // At the bound whether the pressure was raised to it or the neck's wall to
    // the host's required one (which gives the design pressure back, to the
    // last digits).
    const float bound = NCKRUL.lowerBound(component);
    const float host = NCKRUL.hostDesign(component);
    return host <= bound * 1.0001f && bound <= NCKRUL.upperDesign(component) &&
           table(component, 3) == std::max(host, bound);
}

RaisedSide raisedSide(const std::vector<Row>& rows, int s, const Minimum& design) {
    RaisedSide r;
    for (const Row& row : rows) {
        const bool onSide = noTubesheetSection() ? row.side == ShellSide || row.side == TubeSide : row.side == s;
        if (!onSide) continue;
        const float v = rated(row.component, 3);
        if (raised(row.component)) {
            if (design.governedBy(v)) r.raisedValue = true;
            continue;
        }
        if (!(v >= 0.0f)) continue;
        if (!r.next.found || v < r.next.value) r.nextRow = row.named;
        r.next.take(v);
    }
    return r;
}

std::string rowName(std::int64_t named) {
    const std::int64_t type = code(MASTARR(named, ZTYP));
    const std::int64_t entry = (type == 96 || type == 97) ? 122 : named;
    std::string name(VOCTXT.BVOS.text(6, entry));
    name.resize(24, ' ');
    return name;
}

char sideLetter(int s) {
    if (noTubesheetSection() || (s != ShellSide && s != TubeSide)) return ' ';
    const std::string_view word = VOCTXT.BVOS.text(4, s == ShellSide ? 23 : 24);
    return word.empty() ? ' ' : word.front();
}

bool notMade(std::int64_t component) {
    return component >= 1 && component <= Components && FIXEDNOTMADE.row(component) > 0.0f;
}

std::string missingWord() {
    std::string word(VOCTXT.BVOS.text(5, 9));
    word.resize(4, ' ');
    return word;
}

bool plateNotChecked(std::int64_t component) {
    if (component != 11 || !(zmat(component) > 0.0f)) return false;
    const std::int64_t design = code(DesignCodeSpec());
    if (design != 2 && design != 3) return false;
    if (code(EXCHTP()) != 2 && INPARR(in::RearHeadType) != 7.0f) return false;
    const bool temaApplied = code(TEMCLS()) != 4 && code(TSMETH()) != 1;
    return !temaApplied && !(table(component, 3) > 0.0f) && !ratedZero(component, 3);
}

std::string_view notCheckedWord() { return "not checked"; }

}  // namespace mawp

namespace {

using namespace mawp;

constexpr std::int64_t BlockRows = 14;
constexpr std::int64_t BlocksPerPage = 3;
constexpr int BlankGroupFields = 9;

void compose(std::string_view code, std::string_view text = {}) {
    if (text.empty()) OUTL02(99, "6", OUTREC.field, code);
    else OUTL03(99, "6", OUTREC.field, code, text);
}

void composeValue(std::string_view code, float v) { OUTL02(99, "6", OUTREC.field, OutItem(code, v)); }

// Temperature, allowable stress and MAWP of one condition (tables t, t+1, t+2).
void composeColumns(std::int64_t r, int t, float factor) {
    const float pressure = table(r, t + 2);
    // Rated 0: its temperature and stress, and 0 with the failure said.
    const bool zero = ratedZero(r, t + 2);
    if (!shown(pressure, factor) && !zero) {
        compose("S00L01-");
        if (notMade(r)) {
            // No stress: the word fills the ambient column up to it.
            compose("B01");
            compose("W00L08", "not made");
            return;
        }
        compose("S00L01-");
        compose("W00L04", missingWord());
        return;
    }
    const float temperature = table(r, t);
    if (std::isfinite(temperature)) composeValue("E00L1100", temperature);
    else compose("S00L01-");
    const float stress = table(r, t + 1);
    if (stress > 0.0f) composeValue("E00L0200", stress);
    else compose("S00L01-");
    // Fixed decimals: the MAWP column reads down with one point position.
    if (zero) compose("W00L06", "0 FAIL");
    else composeValue("F00L1200", factor * pressure);
}

// A row of no side still gets its (blank) mark so that the rows after it keep
// their places on the page. A raised row says so after its mark ("r"), a row
// that fails at the design conditions likewise ("f").
void composeMark(int s, float v, const Minimum& shell, const Minimum& tube, char after = ' ') {
    const char m = governingMark(s, v, shell, tube);
    if (after != ' ') compose("W00L02", std::string(1, m) + after);
    else compose(std::string("S00L01").append(1, m));
}

// A plate no rule checks has no temperature or stress of a rating: the words
// stand across its stress and MAWP columns.
void composeNotChecked() {
    compose("S00L01-");
    compose("B01");
    compose("W00L11", notCheckedWord());
}

void composeRow(const Row& row, const Minima& m, float factor) {
    compose("W00L24", rowName(row.named));
    const char letter = sideLetter(row.side);
    if (letter != ' ') compose("C00L01", std::string_view(&letter, 1));
    else compose("S00L01 ");
    if (plateNotChecked(row.component)) {
        composeNotChecked();
        compose("S00L01 ");
        composeNotChecked();
        compose("S00L01 ");
        return;
    }
    composeColumns(row.component, 1, factor);
    composeMark(row.side, rated(row.component, 3), m.designShell, m.designTube,
                raised(row.component) ? 'r' : rowFails(row.component) ? 'f' : ' ');
    composeColumns(row.component, 4, factor);
    composeMark(row.side, rated(row.component, 6), m.ambientShell, m.ambientTube);
}

void startBlock() {
    OUTL07(99, "5", OUTREC.field, "D00L11", "D00L48", "D00L43", "D00L11", "D00L48", "D00L43");
}

// Each side's design pressure beside its governing MAWPs, and whether the unit
// reaches it: the words of warning 717, on the page. A side an operating case
// of its tubesheet fails (the tubesheet's own "fails operating case N") does
// not reach it, whatever its MAWPs.
void sideLines(std::string_view mode, const Minima& m, float factor, const std::vector<Row>& rows) {
    // A part not made (the fixed tubesheets, which hold both sides) leaves no
    // side that can be said to reach its design pressure.
    const bool anyNotMade = std::any_of(rows.begin(), rows.end(), [](const Row& row) { return notMade(row.component); });
    if (anyNotMade) thickness::PageRecord(mode, "B_MA0087").emit();
    thickness::PageRecord r(mode, "B_MA0085");
    // A plate no rule checks holds both sides: neither is shown to reach its
    // design pressure.
    const bool unchecked =
        std::any_of(rows.begin(), rows.end(), [](const Row& row) { return plateNotChecked(row.component); });
    const auto side = [&](float pressure, const Minimum& design, const Minimum& ambient, int s) {
        r.positiveOrDash("F00A1200", pressure, "D00L43");
        // A governing rating of 0 was formed: it prints as its row does.
        for (const Minimum* governing : {&design, &ambient}) {
            if (governing->found && governing->value == 0.0f) r.text("W00L06", "0 FAIL");
            else r.positiveOrDash("F00A1200", governing->reported(factor), "D00L43");
        }
        const float failed = failedOperatingCase(rows, s);
        const fxcheck::FailedCheck check = failedCheckOnSide(rows, s);
        if (anyNotMade) r.text("W00L12", "not made");
        else if (failed > 0.0f) r.text("W00L12", "FAILS case " + std::to_string(static_cast<int>(failed)));
        else if (!check.name.empty())
            r.text("W00L12", check.name.substr(0, 5) == "shell" ? "FAILS shell" : "FAILS tubes");
        else if (unchecked) r.text("W00L12", notCheckedWord());
        else if (!(pressure > 0.0f) || (!design.found && !ambient.found)) r.text("W00L01", "-");
        else if (fallsShort(pressure, design, factor) || fallsShort(pressure, ambient, factor))
            r.text("W00L12", "NOT REACHED");
        else r.text("W00L12", "reached");
    };
    side(MASTARR(comp::ShellSide, col::SidePressure), m.designShell, m.ambientShell, ShellSide);
    side(MASTARR(comp::TubeSide, col::SidePressure), m.designTube, m.ambientTube, TubeSide);
    // Whether the side's MAWP at design is a raised row's value, and the
    // rating of a part's own that comes next.
    const auto raisedLine = [&](const Minimum& design, int s) {
        if (!design.found) {
            r.text("W00L01", "-").text("W00L01", "-").text("W00L01", "-");
            return;
        }
        const RaisedSide k = raisedSide(rows, s, design);
        if (!k.raisedValue) {
            r.text("W00L19", "a part's own rating").text("W00L01", "-").text("W00L01", "-");
            return;
        }
        r.text("W00L19", "a raised nozzle row");
        if (k.next.found) r.text("W00L24", rowName(k.nextRow)).value("F00A1200", factor * k.next.value, "D00L43");
        else r.text("W00L01", "-").text("W00L01", "-");
    };
    raisedLine(m.designShell, ShellSide);
    raisedLine(m.designTube, TubeSide);
    r.emit();
}

}  // namespace

void B_DOPRSM(std::string_view mode) {
    std::string recordCode = "B_MA0080";
    // The marks are those of the result records, so that the page names the
    // rows the host is told govern each side.
    SideTable sides = resultSideTable();
    const float factor = pressureFactor();
    const Minima minima = minimaPass(sides);

    const std::vector<Row> rows = walkRows(sides);
    const std::int64_t count = static_cast<std::int64_t>(rows.size());
    std::int64_t blocksOnPage = 0;
    for (std::int64_t first = 1;; first += BlockRows) {
        const std::int64_t last = first + BlockRows - 1;
        startBlock();
        for (std::int64_t n = first; n <= std::min(last, count); ++n)
            composeRow(rows[static_cast<std::size_t>(n - 1)], minima, factor);
        const bool walkEnded = count <= last;
        if (walkEnded && count >= first && count < last) {
            for (std::int64_t g = 0; g < last - count + 1; ++g)
                for (int f = 0; f < BlankGroupFields; ++f) compose("B01");
        }
        B_MSGCOD(mode, recordCode, OUTREC.field.view(), OUTREC.second.view(), std::span<char>(OUTREC.reply.c, 1));
        recordCode = "B_MA0081";
        ++blocksOnPage;
        if (walkEnded) break;
        if (blocksOnPage == BlocksPerPage) {
            B_PAGHDR(0, 0);
            recordCode = "B_MA0080";
            blocksOnPage = 0;
        }
    }
    if (OUTREC.reply.c[0] == '3') return;
    // A page that holds three blocks has no room left for the side lines.
    if (blocksOnPage == BlocksPerPage) B_PAGHDR(0, 0);
    if (std::any_of(rows.begin(), rows.end(), [](const Row& row) { return plateNotChecked(row.component); })) {
        thickness::PageRecord legend(mode, "B_MA0086");
        legend.text("W00L11", notCheckedWord()).text("W00L68", ": no rule of the design code checks the part (see its page)");
        legend.emit();
    }
    sideLines(mode, minima, factor, rows);
    DesignPressureLines(mode);
}

}  // namespace pyrle
