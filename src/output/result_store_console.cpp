#include "output/result_store_console.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <string>

#include "data/master.h"
#include "data/run.h"
#include "output/line_composer.h"
#include "services/free_reader.h"
#include "services/line_output.h"
#include "services/result_store.h"

namespace pyrle {

namespace {

// A console session asks at most this many questions.
constexpr int ConsolePrompts = 200;

void consoleLine(const std::string& text) {
    char line[132];
    const std::size_t n = std::min(text.size(), sizeof line);
    std::memcpy(line, text.data(), n);
    std::int64_t length = static_cast<std::int64_t>(n);
    OUTLIN(RUNCTL.file(role::Console), 3, length, std::span<char>(line, n), ' ');
}

void prompt(std::string_view code, std::string_view text) {
    OUTL02(RUNCTL.file(role::Console), "=", code, text);
}

// One integer from the terminal; false on a read error or no value.
bool readInteger(std::int64_t& value) {
    std::int64_t status = 0;
    float raw = 0.0f;
    char text[80];
    std::memset(text, ' ', sizeof text);
    FREERD(RUNCTL.file(role::TerminalInput), 2, status, raw, text);
    value = std::bit_cast<std::int32_t>(raw);
    return status == 2;
}

void showComponent(std::int64_t component) {
    std::int64_t status = 1;
    DSKIO(1, 0, 0, component, status);
    if (status == 1) {
        consoleLine(" Component information not stored on disk ");
        return;
    }
    std::string line;
    char field[64];
    for (std::int64_t i = 1; i <= 100; ++i) {
        std::snprintf(field, sizeof field, "%9.3f", static_cast<double>(COMPRSLT.A(i, 1)));
        line += field;
        if (i % 8 == 0 || i == 100) {
            consoleLine(line);
            line.clear();
        }
    }
}

void showMasterRows(std::int64_t first, std::int64_t last) {
    consoleLine("   J      ZTYP         ZMAT        ZOD         ZTKS        ZNO         ZDIMA    ");
    consoleLine("          ZDIMB        ZDIMC       ZDIMD       ZDIME       ZDIMF       ZDIMG");
    consoleLine("          ZDIMH        ZDIMI       ZDIMJ");
    char field[64];
    for (std::int64_t j = first; j <= last; ++j) {
        bool present = false;
        for (int k = 1; k <= 15; ++k) present = present || MASTARR(j, k) > 0.0f;
        if (!present) continue;
        std::snprintf(field, sizeof field, " %3lld", static_cast<long long>(j));
        std::string line = field;
        for (int k = 1; k <= 15; ++k) {
            if (k == 7 || k == 13) {
                consoleLine(line);
                line = "    ";
            }
            std::snprintf(field, sizeof field, "%12.4f", static_cast<double>(MASTARR(j, k)));
            line += field;
        }
        consoleLine(line);
    }
}

}  // namespace

void B_DSKDBG() {
    // Looking at the store leaves the result buffer as the calculation had it.
    static Array2<float, 100, 6> kept;
    kept = COMPRSLT.A;
    struct Restore {
        ~Restore() { COMPRSLT.A = kept; }
    } restore;

    for (int asked = 0; asked < ConsolePrompts; ++asked) {
        // Never in a batch run: without terminal input nobody can answer.
        const std::int64_t terminal = RUNCTL.file(role::TerminalInput);
        if (terminal < 1) return;

        prompt("C01L63", "PYRLE Debug - M,C (Master Array/Component for DSKIO) or RETURN ");
        std::int64_t status = 0;
        float value = 0.0f;
        char answer[80];
        std::memset(answer, ' ', sizeof answer);
        FREERD(terminal, 0, status, value, answer);
        if (status == 0 || answer[0] == ' ') return;

        if (answer[0] == 'C') {
            prompt("C01L25", "Enter Component number - ");
            std::int64_t component = 0;
            readInteger(component);
            showComponent(component);
            continue;
        }

        std::int64_t first = 0, last = 0;
        bool read = false;
        for (; asked < ConsolePrompts && !read; ++asked) {
            prompt("C01L14", "Enter Range - ");
            read = readInteger(first) && readInteger(last);
        }
        if (!read || first < 1 || last < 1) return;
        last = std::max(last, first);
        // The Master Array ends at row 200.
        if (first > comp::MasterRows) continue;
        showMasterRows(first, std::min<std::int64_t>(last, comp::MasterRows));
    }
}

}  // namespace pyrle
