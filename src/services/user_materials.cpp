// User materials 480 to 499 are held by no databank: the user gives their basic
// data once through the host's user-material dialog and each property value the
// first time a calculation needs it at a temperature. What was entered is kept
// for the run and written to scratch file 54, one record per material.
#include "services/user_materials.h"

#include <array>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "data/master.h"
#include "data/outrec.h"
#include "data/property_records.h"
#include "data/run.h"
#include "data/voctxt.h"
#include "data/whole.h"
#include "data/words.h"
#include "platform/files.h"
#include "platform/host.h"
#include "services/databank.h"
#include "services/files_service.h"
#include "services/free_reader.h"
#include "services/host_line.h"
#include "services/prompt_lines.h"
#include "services/property.h"
#include "services/results.h"

namespace pyrle {

namespace {

constexpr std::int64_t LineLength = 80;
constexpr int Slots = 10;
constexpr int Materials = 20;
constexpr float Fallback = 1107.0f;
// A box is shown this often for one request at most; then the request counts
// as cancelled.
constexpr int MaxShowings = 3;

// The 344-byte record of one material; words count from 1 behind the name.
struct Record {
    char name[24];
    float words[80];
    float& w(int k) { return words[k - 1]; }
};
static_assert(sizeof(Record) == UserMaterialRecordBytes);

// Where the values of a property code lie: word base + slot.
int blockBase(std::int64_t code) {
    switch (code) {
        case 5: return 10;
        case 7: return 20;
        case 6: return 30;
        case 8: return 40;
        case 10: return 50;
        default: return 0;
    }
}

// What the run knows of one material beside its record. A temperature of 0 is
// a temperature like any other, so the slots in use are counted here rather
// than told by a 0 in the record; and a value asked once is not asked again,
// even when the answer was 0.
struct Known {
    Record record;
    int slotsUsed;
    std::array<std::uint8_t, Slots> asked;  // bit b: the block of base 10 (b + 1)
    bool gasketAsked;
};

struct State {
    std::array<std::int64_t, Materials> list;  // record numbers entered, from the front
    std::array<Known, Materials> known;
    bool fileOpen;
    bool failureSaid;
};
State g{};

// Without a line composer no box can be shown: the value is answered as in batch.
bool mayPrompt() { return RUNCTL.noMorePrompts != 1.0f && RUNOPT.batchMode == 0 && HasLineComposer(); }

bool listed(std::int64_t r) {
    for (const std::int64_t e : g.list)
        if (e == r) return true;
    return false;
}

void append(std::int64_t r) {
    for (std::int64_t& e : g.list) {
        if (e == 0) {
            e = r;
            return;
        }
    }
}

void writeRecord(std::int64_t r) {
    // Never a bare name: that would land in the process's current folder.
    if (ScratchPath(UserMaterialUnit).find_first_of("\\/") == std::string::npos) {
        g.fileOpen = false;
    } else if (!g.fileOpen || !files::isOpen(UserMaterialUnit)) {
        std::int64_t status = 0;
        B_FILOPN(1, UserMaterialUnit, "FORT54  ", "TMP", 1, UserMaterialRecordBytes, Materials, "DUDFUWZZ",
                 status);
        g.fileOpen = status == 0;
    }
    if (g.fileOpen && files::writeDirect(UserMaterialUnit, r, &g.known[static_cast<std::size_t>(r - 1)].record))
        return;
    // The run goes on from what it keeps; the host hears of the file once.
    if (!g.failureSaid) ReportFileFailureOnce("Scratch file not written: ", ScratchFileName(UserMaterialUnit));
    g.failureSaid = true;
}

// A vocabulary text of the calculation vocabulary, cut at its first double blank.
std::string vocCut(std::int64_t record) {
    const std::string_view t = VOCTXT.BVOC.record(record);
    return std::string(t.substr(0, t.find("  ")));
}

std::string materialText(float material) { return "Material " + std::to_string(wholePart(material)); }

// ----- the user-material dialog ------------------------------------------------

float typeCode(std::int64_t result1) {
    static constexpr float Codes[] = {2, 26, 1, 25, 51, 165, 151, 101, 102};
    return result1 >= 1 && result1 <= 9 ? Codes[result1 - 1] : 0.0f;
}

void enterMaterial(std::int64_t r, float units) {
    append(r);
    Known& k = g.known[static_cast<std::size_t>(r - 1)];
    k = Known{};
    std::memset(k.record.name, ' ', sizeof k.record.name);
    const float material = static_cast<float>(r + 479);
    k.record.w(80) = material;

    const bool us = units <= 1.0f;
    const std::int64_t currencyIndex = wholePart(RUNSET(run::PriceCurrency));
    const std::string currency = currencyIndex >= 0 && currencyIndex <= 29 ? vocCut(131 + currencyIndex) : "";
    const std::string label1 = currency + "/" + vocCut(us ? 139 : 140);
    const std::string label2 = currency + "/" + vocCut(us ? 141 : 142);
    const std::string label3 = vocCut(us ? 107 : 108);

    char name[LineLength];
    std::int64_t result1 = 0, result2 = 0, result5 = 0;
    float result3 = 0.0f, result4 = 0.0f;
    bool answered = false;
    for (int showing = 0; showing < MaxShowings && mayPrompt() && !answered; ++showing) {
        std::memset(name, ' ', sizeof name);
        result1 = result2 = result5 = 0;
        result3 = result4 = 0.0f;
        const std::int64_t result = hostUserMaterialDialog(
            name, LineLength, wholePart(material), label1.c_str(), static_cast<std::int64_t>(label1.size() + 1),
            label2.c_str(), static_cast<std::int64_t>(label2.size() + 1), label3.c_str(),
            static_cast<std::int64_t>(label3.size() + 1), result1, result2, result3, result4, result5);
        if (result == -1) break;
        answered = result == 0;
    }
    if (answered) {
        std::memcpy(k.record.name, name, sizeof k.record.name);
        k.record.w(62) = result3;
        k.record.w(64) = us ? result4 : result4 / 1.0E9f;
        k.record.w(65) = static_cast<float>(result2);
        k.record.w(66) = typeCode(result1);
        k.record.w(78) = static_cast<float>(result5);
    } else {
        hostMessage(materialText(material) + ": no user material data entered");
    }
    writeRecord(r);
}

// ----- the input box -------------------------------------------------------------

// The prompt lines, composed one at a time and laid side by side.
struct Prompt {
    std::array<char, 4 * LineLength> lines;
    std::int64_t count = 0;
    Text<FieldRecordLength> work;

    // The line just composed in work: its first 80 characters, the field marks
    // turned into blanks.
    void take() {
        char* out = lines.data() + count * LineLength;
        for (std::int64_t i = 0; i < LineLength; ++i) {
            const char c = work.c[i];
            out[i] = static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
        }
        ++count;
    }
};

std::string_view nameOf(const Record& rec) { return std::string_view(rec.name, sizeof rec.name); }

void composeGasketPrompt(Prompt& p, const Record& rec, bool designCode3) {
    ComposeLine(99, "5", p.work, "W01L24", VOCTXT.BVOC.record(109), "B01", "W00L24", nameOf(rec));
    p.take();
    static constexpr std::int64_t ThreeLines[] = {11, 12, 13};
    static constexpr std::int64_t OneLine[] = {8};
    for (const std::int64_t text : designCode3 ? std::span<const std::int64_t>(ThreeLines)
                                               : std::span<const std::int64_t>(OneLine)) {
        ComposeLine(99, "5", p.work, "W01L79", VOCTXT.BVOC.record(text));
        p.take();
    }
}

void composeValuePrompt(Prompt& p, const Record& rec, std::int64_t code, float temperature) {
    const auto voc = [](std::int64_t r) { return VOCTXT.BVOC.record(r); };
    ComposeLine(99, "5", p.work, "W01L24", voc(109), "B01", "W00L24", nameOf(rec), "B02");
    ComposeLine(99, "6", p.work, "W00L04", voc(164), "B02", OutItem("E00L8200", temperature), "B01", "D00L11");
    p.take();
    if (code == 7) {
        ComposeLine(99, "5", p.work, "W01L12", voc(147), "B01", "W00L40", voc(76), "B01", "D00L01", "B01");
        ComposeLine(99, "6", p.work, "W00L04", voc(163), "B01", "D00L01", "B01", "S00L01*", "B01", "W00L07",
                    "1000000");
    } else if (code == 8) {
        ComposeLine(99, "5", p.work, "W01L12", voc(147));
        ComposeLine(99, "6", p.work, "B01", "W00L40", voc(77), "B01", "D00L28", "B01", "S00L01*", "S00L01 ", "C00L08",
                    "0.000001");
    } else {
        const std::int64_t text = code == 5 ? 74 : (code == 6 ? 75 : 78);
        ComposeLine(99, "5", p.work, "W01L12", voc(147), "B01", "W00L40", voc(text), "B01", "D00L28");
    }
    p.take();
}

enum class Answer { Given, Again, Cancelled };

// Shows the prompt through the field line of the report buffers, which a page
// writer may be composing: its line is put back afterwards. On Given, the
// answer buffer holds what was typed.
Answer show(const Prompt& p, Text<80>& answer) {
    const Text<FieldRecordLength> kept = OUTREC.field;
    std::memcpy(OUTREC.field.c, p.lines.data(), static_cast<std::size_t>(p.count * LineLength));
    answer.blank();
    const std::int64_t result = hostInputBox(OUTREC.field.c, LineLength, p.count, answer.c, LineLength);
    OUTREC.field = kept;
    return result == -1 ? Answer::Cancelled : (result == 0 ? Answer::Given : Answer::Again);
}

// The first `count` numbers of the answer; false when one is missing. Numbers
// typed in a box are separated by blanks as much as by commas.
bool readNumbers(Text<80>& answer, float* values, int count) {
    const BlankSeparatedValues blanksSeparate;
    std::int64_t status = 0;
    float value = 0.0f;
    FREERD(0, 5, status, value, std::span<char>(answer.c, 80));
    for (int i = 0; i < count; ++i) {
        char word[80] = {};  // the reader may copy into it
        status = 0;
        value = 0.0f;
        FREERD(0, 1, status, value, std::span<char>(word, 80));
        if (status < 1) return false;
        values[i] = value;
    }
    return true;
}

// The first cancel of the run (or the first request that cannot be shown) stops
// every later prompt and is said once, under the material that was asked for: the
// record's first value is read as a material number.
void cancelled(float material, float temperature) {
    if (RUNCTL.noMorePrompts == 1.0f) return;
    RUNCTL.noMorePrompts = 1.0f;
    B_MSGPST(922, ErrorKind, 0, 0, 0, material, temperature);
}

const char* propertyWords(std::int64_t code) {
    switch (code) {
        case 2: return "gasket data";
        case 5: return "allowable stress";
        case 6: return "yield strength";
        case 7: return "thermal expansion";
        case 8: return "modulus of elasticity";
        default: return "tensile strength";
    }
}

void sayFallback(float material, std::int64_t code, float temperature, float units) {
    const std::string t = std::to_string(wholePart(temperature));
    hostMessage(materialText(material) + ": " + propertyWords(code) + " at " + t + (units <= 1.0f ? " F" : " C") +
                " taken from material 1107");
}

// ----- answers ---------------------------------------------------------------------

void answerGasket(Record& rec, bool designCode3) {
    PROPRES(1) = rec.w(69);
    PROPRES(2) = rec.w(68);
    PROPRES(3) = rec.w(70);
    PROPRES(4) = rec.w(71);
    if (designCode3)
        for (int i = 0; i < 6; ++i) PROPRES(7 + i) = rec.w(67 + i);
}

void storeGasket(Record& rec, const float* v, bool designCode3, float units) {
    if (designCode3) {
        for (int i = 0; i < 6; ++i) rec.w(67 + i) = v[i];
        return;
    }
    rec.w(68) = v[1] > 500.0f && units >= 2.0f ? v[1] / 1000.0f : v[1];
    rec.w(69) = v[0];
    rec.w(70) = v[2];
    rec.w(71) = v[3];
}

void askGasket(Known& k, float material, float temperature, float units, bool designCode3) {
    const int count = designCode3 ? 6 : 4;
    float v[6] = {};
    bool given = false;
    Prompt p{};
    Text<80> answer;
    for (int showing = 0; showing < MaxShowings && mayPrompt() && !given; ++showing) {
        if (showing == 0) composeGasketPrompt(p, k.record, designCode3);
        const Answer a = show(p, answer);
        if (a == Answer::Cancelled) break;
        if (a == Answer::Again || !readNumbers(answer, v, count)) continue;
        if (!designCode3 && v[3] != 1.0f && v[3] != 2.0f) {
            B_MSGPST(327, WarningKind, 0, 0, 0, v[3], 0.0f);
            continue;
        }
        given = true;
    }
    if (!given) {
        cancelled(material, temperature);
        // Taken as the databank gives them: a check of the fourth value would
        // only send the request back to a prompt that cannot be shown.
        float selector = 31.0f, mode = 0.0f, u = units, designation = RUNSET(run::DesignationSystem), currency = RUNSET(run::PriceCurrency);
        std::int64_t fallback = static_cast<std::int64_t>(Fallback), status = 0;
        float t = temperature;
        Array1<float, 30> values{};
        Text<80> text;
        B_MATPRP(selector, mode, u, designation, currency, fallback, t, values, status, text);
        for (int i = 0; i < count; ++i) v[i] = values(i + 1);
        sayFallback(material, 2, temperature, units);
    }
    storeGasket(k.record, v, designCode3, units);
}

float storedValue(std::int64_t code, float value, float units) {
    if (units < 2.0f || code == 7) return value;
    const float limit = code == 8 ? 10.0f : 5000.0f;
    return value > limit ? value / 1000.0f : value;
}

float askValue(Known& k, std::int64_t code, float material, float temperature, float units) {
    float value = 0.0f;
    bool given = false;
    Prompt p{};
    Text<80> answer;
    for (int showing = 0; showing < MaxShowings && mayPrompt() && !given; ++showing) {
        if (showing == 0) composeValuePrompt(p, k.record, code, temperature);
        const Answer a = show(p, answer);
        if (a == Answer::Cancelled) break;
        given = a == Answer::Given && readNumbers(answer, &value, 1);
    }
    if (!given) {
        cancelled(material, temperature);
        const PropRes kept = PROPRES;
        float t = temperature;
        PROP(code, Fallback, t, 0.0f, 0.0f);
        value = PROPRES(1);
        PROPRES = kept;
        sayFallback(material, code, temperature, units);
    }
    return storedValue(code, value, units);
}

// The slot of the temperature: a known one, else the next free one, else the
// tenth, cleared of the values of the temperature it held.
int slotOf(Known& k, float temperature, bool& taken) {
    taken = false;
    for (int s = 1; s <= k.slotsUsed; ++s)
        if (k.record.w(s) == temperature) return s;
    taken = true;
    const int s = k.slotsUsed < Slots ? ++k.slotsUsed : Slots;
    k.record.w(s) = temperature;
    for (const int base : {10, 20, 30, 40, 50}) k.record.w(base + s) = 0.0f;
    k.asked[static_cast<std::size_t>(s - 1)] = 0;
    return s;
}

void collect() {
    if (RUNSET(run::FlangeNoteFlag) > 0.0f) return;
    for (std::int64_t row = 1; row <= 200; ++row) {
        if ((row >= 121 && row <= 125) || row == 129 || row == 130) continue;
        const std::int64_t m = wholePart(MASTARR(row, ZMAT));
        if (m < 480 || m > 499) continue;
        const std::int64_t r = m - 479;
        if (!listed(r)) enterMaterial(r, RUNSET(run::UnitSystem));
    }
}

void request(std::int64_t code, float material, float temperature, float units) {
    if (RUNSET(run::DesignPass) == 2.0f) B_MSGPST(material >= 480.0f ? 12 : 14, ErrorKind);
    const std::int64_t m = wholePart(material);
    if (m < 480 || m > 499) return;
    const std::int64_t r = m - 479;
    if (!listed(r)) enterMaterial(r, units);
    Known& k = g.known[static_cast<std::size_t>(r - 1)];
    Record& rec = k.record;
    const bool designCode3 = wholePart(CURCOD()) == 3;

    switch (code) {
        case 2:
            answerGasket(rec, designCode3);
            if (PROPRES(1) != 0.0f || k.gasketAsked) return;
            k.gasketAsked = true;
            askGasket(k, material, temperature, units, designCode3);
            answerGasket(rec, designCode3);
            writeRecord(r);
            return;
        case 3:
        case 4:
        case 13:
            PROPRES.name.blank();
            std::memcpy(PROPRES.name.c, rec.name, sizeof rec.name);
            return;
        case 5:
        case 6:
        case 7:
        case 8:
        case 10: {
            bool changed = false;
            const int s = slotOf(k, temperature, changed);
            const int base = blockBase(code);
            const auto bit = static_cast<std::uint8_t>(1u << (base / 10 - 1));
            float& value = rec.w(base + s);
            std::uint8_t& asked = k.asked[static_cast<std::size_t>(s - 1)];
            if (value == 0.0f && !(asked & bit)) {
                asked = static_cast<std::uint8_t>(asked | bit);
                value = askValue(k, code, material, temperature, units);
                changed = true;
            }
            PROPRES(1) = value;
            if (changed) writeRecord(r);
            return;
        }
        case 9:
            // Nothing is asked for a code that answers nothing.
            return;
        case 11:
        case 12:
            PROPRES(1) = material;
            return;
        default:
            PROPRES(1) = material;
            PROPRES(4) = rec.w(66);
            PROPRES(5) = rec.w(65);
            PROPRES(10) = rec.w(62);
            PROPRES(11) = rec.w(64);
            PROPRES(18) = rec.w(78);
            PROPRES(24) = rec.w(65) == 5.0f || rec.w(65) == 8.0f ? 0.0f : 1.25f * RUNSET(run::LengthFactor);
            PROPRES(25) = 0.3f;
            return;
    }
}

}  // namespace

void B_PROPDM(std::int64_t& mode, float& material, float& temperature, float& units) {
    hostProgress(1, " B_PROPDM - Processing user-entered material data");
    if (mode < 1) collect();
    else request(mode, material, temperature, units);
}

void ResetUserMaterials() {
    g = State{};
    files::close(UserMaterialUnit);
    const std::string path = ScratchPath(UserMaterialUnit);
    if (!path.empty()) files::remove(path);
}

}  // namespace pyrle
