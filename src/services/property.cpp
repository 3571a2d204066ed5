// PROP answers every request for a material property: from the databanks through
// B_MATPRP, by the design code's allowable-stress rules (B_MATASK), from fixed
// graphite data and per-component values, from values the user typed, and
// finally by asking the user through the host's input box.
#include "data/whole.h"
#include "data/words.h"
#include "services/property.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/input.h"
#include "data/master.h"
#include "data/outrec.h"
#include "data/property_records.h"
#include "data/run.h"
#include "data/trckeys.h"
#include "data/voctxt.h"
#include "platform/files.h"
#include "platform/host.h"
#include "services/databank.h"
#include "services/engineering.h"
#include "services/free_reader.h"
#include "services/prompt_lines.h"
#include "services/results.h"
#include "services/user_materials.h"

namespace pyrle {

PropStore PRPSTO;

namespace {

constexpr float kFallbackMaterial = 1107.0f;
constexpr float kGraphite = 1668.0f;
// A user needs one or two showings; a host that keeps answering neither a
// number nor cancel is treated as a cancel after this many.
constexpr int kMaxShowings = 5;
constexpr std::int64_t kLineLength = 80;

// Set while PROP looks up the fallback material, so that a fallback without a
// value ends there instead of falling back again.
bool gInFallback = false;

// Answers that may hang on more than the request, the run settings and the
// tables (PropOpenAnswers).
std::uint64_t gOpenAnswers = 0;

bool inRangeOf(std::int64_t m, std::int64_t lo, std::int64_t hi) { return m >= lo && m <= hi; }

void lookup(float selector, std::int64_t material, float temperature, Array1<float, 30>& values,
            std::int64_t& status, Text<80>& text, float units = RUNSET(run::UnitSystem),
            float currency = RUNSET(run::PriceCurrency)) {
    float sel = selector;
    float mode = 0.0f;
    float designation = RUNSET(run::DesignationSystem);
    std::int64_t mat = material;
    float t = temperature;
    B_MATPRP(sel, mode, units, designation, currency, mat, t, values, status, text);
}

}  // namespace

bool MaterialHeld(float material) {
    Array1<float, 30> values{};
    Text<80> text{};
    std::int64_t status = 0;
    lookup(1.0f, static_cast<std::int64_t>(material), 0.0f, values, status, text);
    return status != matstatus::NotFound;
}

namespace {

// One table value of a material; 0 when there is none.
float tableValue(float selector, std::int64_t material, float temperature, float units,
                 float currency) {
    Array1<float, 30> scratch{};
    Text<80> text{};
    std::int64_t status = 0;
    lookup(selector, material, temperature, scratch, status, text, units, currency);
    return scratch(1);
}

// Vocabulary texts of the calculation vocabulary by width.
std::string_view voc80(std::int64_t k) { return VOCTXT.BVOC.text(1, k); }
std::string_view voc40(std::int64_t k) { return VOCTXT.BVOC.text(2, k); }
std::string_view voc4(std::int64_t k) { return VOCTXT.BVOC.text(5, k); }
std::string_view componentName(std::int64_t component) { return VOCTXT.BVOC.text(6, component); }

// The prompt lines the input box shows, composed one at a time.
template <std::size_t Lines>
struct Prompt {
    char lines[Lines * kLineLength];
    Text<FieldRecordLength> work;

    // Takes the line just composed in work: its first 80 characters, the field
    // marks of the record turned into blanks.
    void take(std::size_t line) {
        char* out = lines + line * kLineLength;
        for (std::size_t i = 0; i < kLineLength; ++i) {
            const char c = work.c[i];
            out[i] = static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
        }
    }
};

// Shows the prompt; -1 cancel, 0 an answer in answer, other: show again.
template <std::size_t Lines>
std::int64_t show(const Prompt<Lines>& prompt, Text<80>& answer) {
    answer.blank();
    return hostInputBox(prompt.lines, kLineLength, static_cast<std::int64_t>(Lines), answer.c,
                        kLineLength);
}

// The number typed in an answer, 0 when it holds no number above 0.
float typedNumber(Text<80>& answer) {
    std::int64_t status = 0;
    float value = 0.0f;
    FREERD(0, 5, status, value, std::span<char>(answer.c, 80));
    char word[80] = {};  // the reader may copy from it
    value = 0.0f;
    FREERD(0, 1, status, value, std::span<char>(word, 80));
    return status >= 0 && value > 0.0f ? value : 0.0f;
}

void postMessage(std::int64_t number, std::int64_t kind, float value1, float value2) {
    B_MSGPST(number, kind, 0, 0, 0, value1, value2);
}

// Nobody answers a prompt in a batch run, nor after the user has cancelled one.
// Without a line composer no box can be shown: the value is answered as in batch.
bool mayPrompt() { return RUNCTL.noMorePrompts != 1.0f && RUNOPT.batchMode == 0 && HasLineComposer(); }

// The first cancel of the run switches prompts off.
void noteCancel() { RUNCTL.noMorePrompts = 1.0f; }

// ----- what the engineer is told ------------------------------------------------

// Values said in this run, by material, property index and temperature: each value
// another material gave, or that stayed 0, is said once, however often it is asked.
struct Said {
    std::int64_t material;
    std::int64_t index;
    float temperature;
};
std::vector<Said> gSaid;
// A run asking for more distinct values than this is told so once and then no more.
constexpr std::size_t kSaidLimit = 500;
bool gSaidFull = false;

bool firstSaying(std::int64_t material, std::int64_t index, float temperature) {
    for (const Said& s : gSaid) {
        if (s.material == material && s.index == index && s.temperature == temperature) return false;
    }
    if (gSaid.size() >= kSaidLimit) {
        if (!gSaidFull) hostMessage("More material values were substituted or missing than are listed");
        gSaidFull = true;
        return false;
    }
    gSaid.push_back({material, index, temperature});
    return true;
}

const char* propertyWords(std::int64_t index) {
    switch (index) {
        case 4: return "allowable stress";
        case 5: return "yield strength";
        case 6: return "thermal expansion";
        case 7: return "modulus of elasticity";
        case 8: return "tensile strength";
        default: return "property";
    }
}

// A number with at most two decimals, without trailing zeros.
std::string shortNumber(float value) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(value));
    std::string t(buf);
    if (t.find('.') != std::string::npos) {
        while (t.back() == '0') t.pop_back();
        if (t.back() == '.') t.pop_back();
    }
    return t == "-0" ? "0" : t;
}

std::string temperatureText(float temperature, float units) {
    return shortNumber(temperature) + (units <= 1.0f ? " F" : " C");
}

std::string materialText(std::int64_t material) { return "Material " + std::to_string(material); }

// The fallback material was asked for the value: message 922 under the material's
// own number goes to the result record file, and the host hears which property
// took which value.
void sayFallback(std::int64_t material, std::int64_t index, float temperature, float units, float value) {
    if (!firstSaying(material, index, temperature)) return;
    WriteResultMessage(922, 3, static_cast<float>(material), 0, temperature, 0, wholePart(CURCMP()));
    std::string line = materialText(material) + ": ";
    if (value > 0.0f) {
        line += std::string(propertyWords(index)) + " at " + temperatureText(temperature, units) +
                " taken from material 1107";
    } else {
        line += "no " + std::string(propertyWords(index)) + " at " + temperatureText(temperature, units);
        if (material != static_cast<std::int64_t>(kFallbackMaterial)) line += ", nor from material 1107";
    }
    hostMessage(line);
}

void sayAboveTable(std::int64_t material, std::int64_t index, float temperature, float limit) {
    if (!firstSaying(material, index, temperature)) return;
    hostMessage(materialText(material) + ": " + propertyWords(index) + " at " +
                temperatureText(temperature, RUNSET(run::UnitSystem)) + " is above its table's limit " +
                temperatureText(limit, RUNSET(run::UnitSystem)));
}

// Physical properties (expansion, modulus, conductivity) said refused in this run,
// by material and property code.
struct Refused {
    std::int64_t material;
    std::int64_t code;
};
std::vector<Refused> gRefused;

bool isPhysical(std::int64_t code) {
    return code == propcode::Expansion || code == propcode::Modulus || code == propcode::Conductivity;
}

const char* physicalWords(std::int64_t code) {
    switch (code) {
        case propcode::Expansion: return "thermal expansion";
        case propcode::Modulus: return "modulus of elasticity";
        default: return "thermal conductivity";
    }
}

// A physical property that the material's record holds no table for is refused:
// no other material's value stands in, since a fixed tubesheet's differential
// expansion or a tube's stiffness taken from carbon steel can be wrong on the
// unsafe side. Conductivity, which has no fallback, takes this path for a number
// no databank holds too.
// Message 108 names the material (once per component, as every 108); the host
// hears the property and the temperature once per material and property.
void refusePhysical(std::int64_t material, std::int64_t code, float temperature, bool notFoundPosted) {
    PROPRES(1) = 0.0f;
    if (!notFoundPosted) {
        const Text<4> tag = RUNFLG.RTNTAG;
        RUNFLG.RTNTAG.set("PROP");
        postMessage(108, 2, static_cast<float>(material), 0.0f);
        RUNFLG.RTNTAG = tag;
    }
    for (const Refused& r : gRefused) {
        if (r.material == material && r.code == code) return;
    }
    gRefused.push_back({material, code});
    // The host takes 80 characters: the longest number and temperature still fit.
    hostMessage(materialText(material) + ": no " + physicalWords(code) + " at " +
                temperatureText(temperature, RUNSET(run::UnitSystem)) + ", refused (no substitute)");
}

void sayNotFound(std::int64_t material, std::int64_t index, float temperature) {
    if (!firstSaying(material, index, temperature)) return;
    hostMessage(materialText(material) + ": no " + propertyWords(index) + " found at " +
                temperatureText(temperature, RUNSET(run::UnitSystem)));
}

// ----- value store ------------------------------------------------------------

PropStoreEntry* findStored(std::int64_t material, float property, float temperature) {
    const float m = static_cast<float>(material);
    const float units = RUNSET(run::UnitSystem);
    for (std::int64_t i = 1; i <= PRPSTO.entries.size(); ++i) {
        PropStoreEntry& e = PRPSTO.entries(i);
        if (e.material != 0.0f && e.material == m && e.property == property &&
            e.temperature == temperature && e.units == units) {
            return &e;
        }
    }
    return nullptr;
}

void storeValue(std::int64_t material, float property, float temperature, float value, bool typed) {
    PropStoreEntry* slot = findStored(material, property, temperature);
    for (std::int64_t i = 1; slot == nullptr && i <= PRPSTO.entries.size(); ++i) {
        if (PRPSTO.entries(i).material == 0.0f) slot = &PRPSTO.entries(i);
    }
    if (slot == nullptr) {
        PRPSTO.next = PRPSTO.next >= 1 && PRPSTO.next < 20 ? PRPSTO.next + 1 : 1;
        slot = &PRPSTO.entries(PRPSTO.next);
    }
    *slot = {static_cast<float>(material), property, temperature, value, RUNSET(run::UnitSystem),
             typed ? 1.0f : 0.0f};
}

bool overTemperatureNoted(std::int64_t material) {
    for (std::int64_t i = 1; i <= PRPSTO.overTemperature.size(); ++i) {
        if (PRPSTO.overTemperature(i) == material) return true;
    }
    return false;
}

void noteOverTemperature(std::int64_t material) {
    for (std::int64_t i = 1; i <= PRPSTO.overTemperature.size(); ++i) {
        if (PRPSTO.overTemperature(i) == 0) {
            PRPSTO.overTemperature(i) = material;
            return;
        }
    }
}

// ----- the prompt of PROP -----------------------------------------------------

// Line 3 says what Cancel does: text 7 promises material 1107's value, text 30
// that the value stays missing (a refused property takes no other material's).
void composePropPrompt(Prompt<4>& p, std::int64_t code, std::int64_t index, float temperature,
                       bool cancelRefuses) {
    ComposeLine(99, "5", p.work, "W01L40", voc40(index), "B01", "W00L40", voc40(15));
    p.take(0);
    ComposeLine(99, "5", p.work, "W01L60", PROPRES.name.view(), "B01", "W00L04", voc4(4), "B01",
                OutItem("E00L2200", temperature), "D00L11");
    p.take(1);
    const std::string_view enter = voc80(cancelRefuses ? 30 : 7);
    if (code == 7) {
        ComposeLine(99, "5", p.work, "W01L80", enter, "B01", "C00L05", "10-6/", "B01", "D00L11");
    } else if (code == 8) {
        const char* scale = RUNSET(run::UnitSystem) <= 1.0f ? "10**+6" : "10**+3";
        ComposeLine(99, "5", p.work, "W01L80", enter, "B01", "C00L06", scale, "B01", "D00L28");
    } else {
        ComposeLine(99, "5", p.work, "W01L80", enter, "B01", "D00L28");
    }
    p.take(2);
    const float current = CURCMP();
    const std::int64_t component = current == 0.0f ? 127 : wholePart(current);
    ComposeLine(99, "5", p.work, "W01L24", componentName(component));
    p.take(3);
}

void composeStrengthPrompt(Prompt<7>& p, std::int64_t material, float temperature) {
    ComposeLine(99, "5", p.work, OutItem("I02L", static_cast<std::int32_t>(material)), "B01", "W07L40",
                PROPRES.name.view());
    p.take(0);
    ComposeLine(99, "5", p.work, "W10L40", voc40(9), "B01", OutItem("E00L2200", temperature), "B01",
                "D00L11");
    p.take(1);
    for (std::int64_t k = 10; k <= 13; ++k) {
        ComposeLine(99, "5", p.work, "W10L40", voc40(k), "B01", "W00L40", voc40(14));
        p.take(static_cast<std::size_t>(k - 8));
    }
    ComposeLine(99, "5", p.work, "W01L80", voc80(29), "B01", "D00L28");
    p.take(6);
}

// Word 1 from the value store, the user or the fallback material (expansion and
// modulus of a record without their table are refused instead). Property index:
// 4 allowable, 5 yield, 6 expansion, 7 modulus, 8 tensile. notFoundPosted: the
// look-up found no record and message 108 is posted already.
void askValue(std::int64_t code, std::int64_t index, std::int64_t m, float& temperature,
              float thickness, float diameter, bool notFoundPosted = false) {
    ++gOpenAnswers;  // the store, the user, the fallback material
    const float property = static_cast<float>(index);
    int showings = 0;
    bool compose = true;
    Prompt<4> prompt{};
    Text<80> answer{};
    while (true) {
        if (compose) {
            if (const PropStoreEntry* e = findStored(m, property, temperature)) {
                PROPRES(1) = e->value;
                return;
            }
            // Blank first: a material the databanks do not hold must not be shown
            // under the name of the material asked for before.
            PROPRES.name.blank();
            {
                Array1<float, 30> scratch{};
                std::int64_t status = 0;
                lookup(61.0f, m, temperature, scratch, status, PROPRES.name);
            }
            if (PROPRES.name.trimmed().empty()) {
                const int width = m < 10000 ? 4 : (m < 100000 ? 5 : 6);
                PROPRES.name.set(traceInt(m, width));
            }
            CallPage("PFU", "G_MA0023", std::string_view("\x19", 1), OUTREC.second.view(),
                     std::span<char>(OUTREC.reply.c, 1));
        }
        // Tables that end at their highest temperature (word 30) give nothing
        // above it, and nothing else stands in for them there.
        if (code == propcode::Allowable || code == propcode::Yield || code == propcode::Tensile) {
            const float t = temperature;
            const float tmax = PROPRES(30);
            if (t > tmax && tmax > 0.0f && std::fabs(t) - std::fabs(tmax) > 0.00015f) {
                PROPRES(1) = 0.0f;
                // The material asked for says what the fallback could not give.
                if (gInFallback) return;
                if (code != propcode::Allowable) {
                    sayAboveTable(m, index, t, tmax);
                } else if (!overTemperatureNoted(m)) {
                    postMessage(757, 2, t, tmax);
                    noteOverTemperature(m);
                }
                return;
            }
            // Within a table's known range the missing value stays missing; a
            // table that states no highest temperature (0) withholds nothing,
            // so a design temperature of 0 is asked like any other.
            if (code == propcode::Allowable && tmax > 0.0f && std::fabs(t) - std::fabs(tmax) < 0.00015f) {
                PROPRES(1) = 0.0f;
                if (!gInFallback) sayNotFound(m, index, t);
                return;
            }
        }

        // A record without the table is refused on a cancel; a number no databank
        // holds (message 108 posted) takes the fallback as every property of it does.
        const bool cancelRefuses = isPhysical(code) && !notFoundPosted;
        // Composed only for a box that is shown: the composer's line is shared
        // with the page writer that may have asked for this value.
        std::int64_t result = -1;
        if (mayPrompt() && showings < kMaxShowings) {
            ++showings;
            composePropPrompt(prompt, code, index, temperature, cancelRefuses);
            result = show(prompt, answer);
        }
        if (result == -1) {
            noteCancel();
            if (gInFallback) {
                PROPRES(1) = 0.0f;
                return;
            }
            if (cancelRefuses) {
                refusePhysical(m, code, temperature, false);
                return;
            }
            const PropRes kept = PROPRES;
            gInFallback = true;
            float t = temperature;
            PROP(code, kFallbackMaterial, t, thickness, diameter);
            gInFallback = false;
            const float value = PROPRES(1);
            PROPRES = kept;
            PROPRES(1) = value;
            sayFallback(m, index, temperature, RUNSET(run::UnitSystem), value);
            if (value > 0.0f) storeValue(m, property, temperature, value, false);
            return;
        }
        if (result == 0) {
            const float value = typedNumber(answer);
            if (value > 0.0f) {
                PROPRES(1) = value;
                storeValue(m, property, temperature, value, true);
                return;
            }
            compose = true;  // asked again from the start
        } else {
            compose = false;  // shown again
        }
    }
}

// ----- rules after the look-up ------------------------------------------------

void strengthAllowable(float units, float currency, std::int64_t material, float temperature,
                       Array1<float, 30>& values, bool mayAsk);

// AD-Merkblatt tables give the strength value K; every part is designed with
// K/S, S of rolled and forged steels (the test's S' under test conditions).
void adDesignStress() {
    const bool test = INPARR(in::TestAsDesign) == 2.0f;
    const float given = test ? cells::AdTestSafetyFactor() : cells::AdDesignSafetyFactor();
    const float S = given > 0.0f ? given : (test ? 1.05f : 1.5f);
    if (PROPRES(1) > 0.0f) PROPRES(1) /= S;
}

// fixedData: the material's own fixed values replace the allowable afterwards, so
// nobody is asked for one. True when the answer came from the look-ups alone:
// no derivation by the code's rules, which may say something or ask.
bool allowableRules(std::int64_t m, std::int64_t designCode, float& temperature,
                    std::int64_t& status, bool fixedData) {
    const auto matask = [&](Array1<float, 30>& values) {
        strengthAllowable(RUNSET(run::UnitSystem), RUNSET(run::PriceCurrency), m, temperature, values, !fixedData);
    };
    const std::int64_t component = wholePart(CURCMP());

    if (INPARR(in::TestAsDesign) == 2.0f && designCode == 1) {
        ++gOpenAnswers;  // by component and item 1106
        float f = 0.9f;
        if (INPARR(in::TestStressPercent) > 0.0f) f = std::fmin(INPARR(in::TestStressPercent) / 100.0f, 1.0f);
        temperature = RUNSET(run::UnitSystem) <= 1.0f ? 70.0f : 20.0f;
        if (m != 1287 && m != 1159 && !inRangeOf(component, 101, 106)) {
            Array1<float, 30> scratch{};
            Text<80> text{};
            lookup(181.0f, m, temperature, scratch, status, text);
            PROPRES(1) = f * scratch(1);
        }
        return false;
    }
    if (designCode == 1 && (inRangeOf(m, 1001, 1999) || inRangeOf(m, 4001, 8999))) return true;
    if (designCode == 3 && inRangeOf(m, 3000, 3999)) {
        adDesignStress();
        return true;
    }
    if (inRangeOf(m, 13000, 13999)) return true;
    if (designCode == 4 && (inRangeOf(m, 1000, 1999) || inRangeOf(m, 3000, 3078) ||
                            inRangeOf(m, 3201, 3708) || inRangeOf(m, 4001, 8998))) {
        Array1<float, 30> values{};
        matask(values);
        if (values(1) > 0.0f) PROPRES(1) = values(1);
        return false;
    }
    if (designCode == 1 && inRangeOf(m, 3000, 3999)) {
        Array1<float, 30> values{};
        matask(values);
        PROPRES(1) = values(1);
        return false;
    }
    if (designCode == 2) {
        Array1<float, 30> values{};
        matask(values);
        for (int w = 1; w <= 5; ++w) PROPRES(w) = values(w);
        return false;
    }
    if (designCode == 3) {
        if (inRangeOf(m, 1101, 1664) || inRangeOf(m, 4001, 7999)) {
            Text<80> text{};
            lookup(181.0f, m, temperature, PROPRES.values, status, text);
            adDesignStress();
        }
        if (!inRangeOf(m, 24000, 27000)) return true;
    }
    if (!(PROPRES(1) > 0.0f)) {
        Array1<float, 30> values{};
        matask(values);
        PROPRES(1) = values(1);
        return false;
    }
    return true;
}

// A limit of 0 or less does not apply.
bool above(float x, float limit) { return x > 0.0f && limit > 0.0f && x > limit; }
bool below(float x, float limit) { return x > 0.0f && limit > 0.0f && x < limit; }

// True when the size lies outside the material's range (word 1 is then the
// stand-in, 0 for none); byThickness: the thickness is the size that counts.
bool sizeRule11(std::int64_t designCode, float& temperature, float t, float d, bool& byThickness) {
    const float cls = PROPRES(4);
    byThickness = (cls > 50.0f && cls < 165.0f) || designCode == 3 || designCode == 4;
    if (byThickness) {
        if (above(t, PROPRES(13))) {
            PROPRES(1) = PROPRES(15);
            return true;
        }
        if (below(t, PROPRES(12))) {
            PROPRES(1) = PROPRES(14);
            if (designCode == 3) temperature = 9999.0f;
            return true;
        }
    } else if (above(d, PROPRES(27))) {
        PROPRES(1) = PROPRES(15);
        return true;
    } else if (below(d, PROPRES(26))) {
        PROPRES(1) = PROPRES(14);
        return true;
    }
    return false;
}

// A size outside the range with no stand-in record leaves material 0: the
// material is named as not found for the result record file, and the host hears
// the size it was asked for.
void sayNoStandIn(std::int64_t m, bool byThickness, float size) {
    const Text<4> tag = RUNFLG.RTNTAG;
    RUNFLG.RTNTAG.set("PROP");
    postMessage(108, 2, static_cast<float>(m), 0.0f);
    RUNFLG.RTNTAG = tag;
    if (!firstSaying(m, propcode::SizeMaterial, 0.0f)) return;
    hostMessage(materialText(m) + " is not valid for " + (byThickness ? "thickness " : "diameter ") +
                shortNumber(size) + (RUNSET(run::UnitSystem) <= 1.0f ? " in" : " mm") + "; no material stands in");
}

void sizeRule12(std::int64_t m, float t, float d) {
    float cls = PROPRES(4);
    if (inRangeOf(m, 24000, 25000) && cls != 165.0f) cls = 51.0f;
    const bool plate = cls > 50.0f && cls < 165.0f;
    if ((!plate && above(d, PROPRES(27))) || (plate && above(t, PROPRES(13)))) {
        PROPRES(1) = PROPRES(15) > 0.0f ? PROPRES(15) : static_cast<float>(m);
    }
}

void graphite(std::int64_t code) {
    const float units = RUNSET(run::UnitSystem);
    const int column = units <= 1.0f ? 0 : (units == 2.0f ? 1 : (units == 3.0f ? 2 : -1));
    const auto pick = [column](float us, float si, float metric) {
        return column == 0 ? us : (column == 1 ? si : metric);
    };
    if (code == propcode::Expansion) {
        PROPRES(1) = units > 1.0f ? 6.66f : 3.7f;
        return;
    }
    if (code == propcode::Name || code == propcode::Text40) {
        PROPRES.name.set("Graphite");
        return;
    }
    if (column < 0) return;
    switch (code) {
        case propcode::Header:
            PROPRES(1) = 1168.0f;
            PROPRES(4) = 51.0f;
            PROPRES(5) = 1.0f;
            PROPRES(10) = pick(10.0f, 22.045856f, 22.045856f);
            PROPRES(11) = pick(0.06423611f, 1.7780555e-06f, 1.7780555e-06f);
            PROPRES(25) = 0.15f;
            break;
        case propcode::Allowable: PROPRES(1) = pick(500.0f, 3.4475f, 0.351535f); break;
        case propcode::Yield: PROPRES(1) = pick(10000.0f, 68.95f, 7.0307f); break;
        case propcode::Modulus: PROPRES(1) = pick(2.0f, 0.01379f, 0.00140614f); break;
        case propcode::Conductivity: PROPRES(1) = pick(70.0f, 121.149f, 104.3f); break;
        default: break;
    }
}

void yieldFallbacks(std::int64_t m, float& temperature, float thickness, float diameter) {
    ++gOpenAnswers;
    const std::int64_t component = wholePart(CURCMP());
    if (inRangeOf(component, 1, 4) && MASTARR(component, 30) > 0.0f) PROPRES(1) = MASTARR(component, 30);
    if (component == 38) {
        if (MASTARR(comp::Tubes, col::TubeYieldStrength) > 0.0f) PROPRES(1) = MASTARR(comp::Tubes, col::TubeYieldStrength);
        if (INPARR(in::TubeExternalAllowable) > 0.0f) PROPRES(1) = INPARR(in::TubeExternalAllowable);
    }
    if (PROPRES(1) > 0.0f) return;
    if (inRangeOf(component, 1, CODDFT.yield.size()) && CODDFT.yield(component) > 0.0f) {
        PROPRES(1) = CODDFT.yield(component);
        static constexpr std::int64_t kNoted[] = {1,  2,  3,  8,   9,   10,  11,  12,  38,  47,  48,
                                                  49, 50, 101, 102, 103, 104, 105, 106, 117, 127};
        for (const std::int64_t c : kNoted) {
            if (c == component) {
                postMessage(923, 4, temperature, 0.0f);
                break;
            }
        }
        return;
    }
    askValue(propcode::Yield, 5, m, temperature, thickness, diameter);
}

// The highest temperature of the material's allowable-stress table in the job's
// units; 0 without one. The records leave their own word 30 empty, since it
// would not be converted with the unit system, so the table's end stands in.
float allowableLimit(std::int64_t m, float temperature) {
    Array1<float, 30> scratch{};
    Text<80> text{};
    std::int64_t status = 0;
    lookup(146.0f, m, temperature, scratch, status, text);
    const float limit = scratch(30);
    return std::isfinite(limit) && limit > 0.0f ? limit : 0.0f;
}

// Look-up selector and where its text goes: true for the name of PROPRES.
struct Selector {
    float selector;
    bool toName;
};
Selector selectorOf(std::int64_t code) {
    switch (code) {
        case 2: return {31.0f, false};
        case 3: return {61.0f, true};
        case 4: return {81.0f, true};
        case 5: return {146.0f, false};
        case 6: return {181.0f, false};
        case 7: return {206.0f, false};
        case 8: return {231.0f, false};
        case 10: return {281.0f, false};
        case 13: return {91.0f, true};
        case 14: return {111.0f, true};
        case 15: return {112.0f, true};
        case 16: return {121.0f, true};
        case 17: return {114.0f, true};
        default: return {1.0f, false};
    }
}

std::int64_t promptIndex(std::int64_t code) {
    switch (code) {
        case 5: return 4;
        case 6: return 5;
        case 7: return 6;
        case 8: return 7;
        case 10: return 8;
        default: return 0;
    }
}

// Answers that hang on nothing but the request and the run's settings, kept for
// the run: the fixed-tubesheet sweep asks the same few materials at the same few
// temperatures tens of thousands of times. Only a look-up that found its material
// and needed no rule that may say something or ask is kept; a trace of PROP, which
// names every call, bypasses them.
struct MemoKey {
    std::int64_t code;
    std::uint32_t material, temperature, thickness, diameter;
    std::uint32_t units, designation, currency;
    std::int64_t designCode;
    bool testCondition;
    bool blankName;  // a material without notes leaves the name field as it was
    bool operator==(const MemoKey&) const = default;
};
struct MemoHash {
    std::size_t operator()(const MemoKey& k) const {
        std::uint64_t h = 1469598103934665603ull;
        const auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 1099511628211ull; };
        mix(static_cast<std::uint64_t>(k.code));
        mix(k.material);
        mix(k.temperature);
        mix(k.thickness);
        mix(k.diameter);
        mix(k.units);
        mix(k.designation);
        mix(k.currency);
        mix(static_cast<std::uint64_t>(k.designCode));
        mix((k.testCondition ? 2u : 0u) | (k.blankName ? 1u : 0u));
        return static_cast<std::size_t>(h);
    }
};
struct MemoAnswer {
    Array1<float, 30> values;
    Text<80> name;
    float temperature;
};
// Far beyond the distinct requests of a job; past it, answers are looked up afresh.
constexpr std::size_t kMemoLimit = 4096;
std::unordered_map<MemoKey, MemoAnswer, MemoHash> gMemo;
MaterialSource gMemoSource;  // the tables the answers were kept from

bool memoCode(std::int64_t code) {
    switch (code) {
        case propcode::Header:
        case propcode::Words31:
        case propcode::Allowable:
        case propcode::Yield:
        case propcode::Expansion:
        case propcode::Modulus:
        case propcode::Tensile:
        case propcode::ImpactText: return true;
        default: return false;
    }
}

void exitTrace(bool traced, std::int64_t code, std::int64_t m, float temperature, std::int64_t unit) {
    if (!traced) return;
    std::string line = " EX PROP " + traceInt(code, 3) + "  " + traceInt(m, 5) +
                       traceFixed(CURCMP(), 5, 0) + traceFixed(temperature, 9, 2);
    for (int w = 1; w <= 4; ++w) line += traceFixed(PROPRES(w), 9, 2);
    line += traceFixed(PROPRES(5), 6, 0) + " " + std::string(RUNFLG.RTNTAG.view());
    files::writeLine(unit, line);
}

}  // namespace

std::uint64_t PropOpenAnswers() { return gOpenAnswers; }

MaterialSource CurrentMaterialSource() { return {databankLoads(), hostMaterialLibraries(), hostCodeYear()}; }

void ResetPropertyRun() {
    // A job's MAWP collection and per-component yield values are its own.
    MAWPTAB = {};
    MAWPZERO = {};
    MAWPMATERIAL = {};
    CODDFT = {};
    gSaid.clear();
    gSaidFull = false;
    gMemo.clear();
    gRefused.clear();
    for (std::int64_t i = 1; i <= PRPSTO.overTemperature.size(); ++i) PRPSTO.overTemperature(i) = 0;
    for (std::int64_t i = 1; i <= PRPSTO.entries.size(); ++i) {
        if (PRPSTO.entries(i).typed != 1.0f) PRPSTO.entries(i) = {};
    }
}

std::string MaterialName(float material) {
    PROPRES.name.blank();
    float temperature = 0.0f;
    PROP(propcode::Name, material, temperature, 0.0f, 0.0f);
    std::string name(PROPRES.name.view());
    std::replace(name.begin(), name.end(), '\0', ' ');
    return name;
}

void PROP(std::int64_t code, float material, float& temperature, float thickness, float diameter) {
    const std::int64_t m = wholePart(material);
    const std::int64_t savedUnit = RUNCTL.file(role::Console);
    const std::int64_t unit = savedUnit < 0 ? -savedUnit : savedUnit;
    // The trace keys are read once: nothing in a look-up changes them.
    const bool traced = traceKeyOn(TRCKEYS.line[0].view(), "PROP");
    if (traced) ++gOpenAnswers;  // the trace lines name every call

    if (code == propcode::ImpactText && wholePart(cells::CodeYear()) == 0) {
        exitTrace(traced, code, m, temperature, savedUnit);
        return;
    }
    const Text<4> savedTag = RUNFLG.RTNTAG;
    RUNCTL.file(role::Console) = unit;

    if (traced) {
        files::writeLine(unit, " EN PROP " + traceInt(code, 3) + "  " + traceFixed(material, 5, 0) +
                                   traceFixed(CURCMP(), 5, 0) + traceFixed(temperature, 9, 2) +
                                   traceFixed(thickness, 9, 2) + traceFixed(diameter, 9, 2) +
                                   std::string(21, ' ') + std::string(RUNFLG.RTNTAG.view()));
    }

    const std::int64_t designCode = wholePart(CURCOD());
    const float units = RUNSET(run::UnitSystem);

    // Databank and library materials only: the fixed ones below 1001 cost nothing,
    // and user materials are read from their file.
    const bool memo = m > 1000 && material != kGraphite && !gInFallback && memoCode(code) && !traced;
    const MemoKey key{code,
                      std::bit_cast<std::uint32_t>(material),
                      std::bit_cast<std::uint32_t>(temperature),
                      std::bit_cast<std::uint32_t>(thickness),
                      std::bit_cast<std::uint32_t>(diameter),
                      std::bit_cast<std::uint32_t>(units),
                      std::bit_cast<std::uint32_t>(RUNSET(run::DesignationSystem)),
                      std::bit_cast<std::uint32_t>(RUNSET(run::PriceCurrency)),
                      designCode,
                      INPARR(in::TestAsDesign) == 2.0f,
                      code == propcode::ImpactText && PROPRES.name.trimmed().empty()};
    if (const MaterialSource source = CurrentMaterialSource(); source != gMemoSource) {
        gMemo.clear();
        gMemoSource = source;
    }
    if (memo && (code != propcode::ImpactText || key.blankName)) {
        if (const auto it = gMemo.find(key); it != gMemo.end()) {
            PROPRES.values = it->second.values;
            if (selectorOf(code).toName) PROPRES.name = it->second.name;
            temperature = it->second.temperature;
            RUNFLG.RTNTAG = savedTag;
            RUNCTL.file(role::Console) = savedUnit;
            return;
        }
    }
    bool keep = false;  // the answer may serve the same request again this run

    PROPRES.values = {};
    if (code == propcode::Name || code == propcode::Text40 || code == propcode::Text80) {
        PROPRES.name.blank();
    }

    [&] {
        if (code == propcode::None) return;
        if (m <= 479 || inRangeOf(m, 500, 1000)) {
            PROPRES(4) = 100.0f;
            PROPRES(24) = 1.25f * RUNSET(run::LengthFactor);
            return;
        }
        if (inRangeOf(m, 480, 499)) {
            std::int64_t c = code;
            float mat = material;
            float t = temperature;
            float u = units;
            ++gOpenAnswers;  // read from the user's file
            B_PROPDM(c, mat, t, u);
            return;
        }

        const Selector sel = selectorOf(code);
        std::int64_t status = 0;
        Text<80> scratchText{};
        lookup(sel.selector, m, temperature, PROPRES.values, status, sel.toName ? PROPRES.name : scratchText);
        if (code == propcode::Header && status != matstatus::NotFound) {
            const float limit = allowableLimit(m, temperature);
            if (limit > 0.0f) PROPRES(30) = limit;
        }

        if (code == propcode::Expansion) PROPRES(1) *= 1000000.0f;
        bool rulesOnLookups = true;
        if (code == propcode::Allowable) {
            rulesOnLookups = allowableRules(m, designCode, temperature, status, material == kGraphite);
        }
        bool outsideSize = false;
        bool byThickness = false;
        if (code == propcode::SizeMaterial) {
            outsideSize = sizeRule11(designCode, temperature, thickness, diameter, byThickness);
        }
        if (code == propcode::AboveLimit) sizeRule12(m, thickness, diameter);

        if (material == kGraphite) {
            graphite(code);
            return;
        }
        if (status == matstatus::NotFound) {
            const Text<4> tag = RUNFLG.RTNTAG;
            RUNFLG.RTNTAG.set("PROP");
            postMessage(108, 2, static_cast<float>(m), 0.0f);
            RUNFLG.RTNTAG = tag;
        }
        const bool found = status != matstatus::NotFound;
        if (PROPRES(1) > 0.0f) {
            keep = found && rulesOnLookups;
            return;
        }
        // Without a value, these codes go no further; the others derive or ask.
        keep = found && (code == propcode::Header || code == propcode::Words31 || code == propcode::ImpactText);

        if (code == propcode::Yield) {
            yieldFallbacks(m, temperature, thickness, diameter);
        } else if (const std::int64_t index = promptIndex(code); index > 0) {
            askValue(code, index, m, temperature, thickness, diameter, status == matstatus::NotFound);
        } else if (code == propcode::Conductivity) {
            refusePhysical(m, code, temperature, status == matstatus::NotFound);
        } else if (code == propcode::SizeMaterial) {
            if (PROPRES(4) == 165.0f && above(diameter, PROPRES(13))) {
                postMessage(778, 0, PROPRES(13), 0.0f);
            } else if (outsideSize) {
                sayNoStandIn(m, byThickness, byThickness ? thickness : diameter);
            }
        }
    }();

    if (memo && keep && (code != propcode::ImpactText || key.blankName) && gMemo.size() < kMemoLimit) {
        gMemo.emplace(key, MemoAnswer{PROPRES.values, PROPRES.name, temperature});
    }
    exitTrace(traced, code, m, temperature, unit);
    RUNFLG.RTNTAG = savedTag;
    RUNCTL.file(role::Console) = savedUnit;
}

// ----- B_MATASK ---------------------------------------------------------------

namespace {

void strengthAllowable(float units, float currency, std::int64_t material, float temperature,
                       Array1<float, 30>& values, bool mayAsk) {
    const float room = units < 2.0f ? 70.0f : 20.0f;
    {
        std::int64_t status = 0;
        Text<80> text{};
        lookup(1.0f, material, temperature, values, status, text, units, currency);
    }
    const float cls = std::trunc(values(4));
    const float group = std::trunc(values(5));
    const float y20 = values(20);
    const float r21 = values(21);
    float e = values(23);

    const auto table = [&](float selector, float t) {
        return tableValue(selector, material, t, units, currency);
    };
    float rmRT = table(281.0f, room);
    float rmT = table(281.0f, temperature);
    if (!(rmRT > 0.0f)) rmRT = r21;
    if (!(rmT > 0.0f)) rmT = r21;
    float rpRT = table(181.0f, room);
    float rpT = table(181.0f, temperature);
    float rp2RT = table(191.0f, room);
    float rp2T = table(191.0f, temperature);
    const auto pairUp = [](float& a, float& b) {
        if (!(a > 0.0f) && b > 0.0f) a = b;
        else if (!(b > 0.0f) && a > 0.0f) b = a;
    };
    pairUp(rpRT, rp2RT);
    pairUp(rpT, rp2T);
    const float s = table(146.0f, temperature);
    const bool testCondition = INPARR(in::TestAsDesign) == 2.0f;

    float f = 0.0f;
    float test = 0.0f;
    if (cls == 165.0f) {
        if (group <= 2.0f) {
            if (rpT > 0.0f && rmRT > 0.0f) f = std::fmin(rpT / 3.0f, rmRT / 4.0f);
            else if (y20 > 0.0f && rmRT > 0.0f) f = std::fmin(y20 / 3.0f, rmRT / 4.0f);
            else f = rpT / 3.0f > 0.0f ? rpT / 3.0f : rmRT / 4.0f;
        } else {
            f = rmT / 4.0f;
        }
        if (testCondition) test = 1.5f * f;
    } else if (group <= 2.0f) {
        if (rpT > 0.0f && rmRT > 0.0f) f = std::fmin(rpT / 1.5f, rmRT / 2.4f);
        else if (y20 > 0.0f && rmRT > 0.0f) f = std::fmin(y20 / 1.5f, rmRT / 2.4f);
        test = rpRT / 1.05f;
        if (e > 30.0f) postMessage(715, 0, 0.0f, 0.0f);
    } else {
        if (group == 3.0f && e == 0.0f) e = 40.0f;
        if (e < 30.0f) {
            if (rpT > 0.0f && rmRT > 0.0f) f = std::fmin(rpT / 1.5f, rmRT / 2.4f);
            test = rpRT / 1.05f;
        } else if (e > 30.0f && e <= 35.0f) {
            f = rp2T / 1.5f;
            test = rp2RT / 1.05f;
        } else if (e > 35.0f) {
            const float c = rp2T > 0.0f && rmT > 0.0f ? std::fmin(rp2T / 1.2f, rmT / 3.0f) : 0.0f;
            f = std::fmax(rp2T / 1.5f, c);
            test = std::fmax(rp2RT / 1.05f, rmRT / 2.0f);
        }
        if (!(f > 0.0f)) {
            f = 1.166667f * s;
            const float current = CURCMP();
            CURCMP() = 128.0f;
            postMessage(864, 4, 0.0f, 0.0f);
            CURCMP() = current;
        }
        if (group == 5.0f || group == 8.0f) f = rmT / 3.0f;
    }
    values(1) = testCondition && test > 0.0f ? test : f;
    if (values(1) > 0.0f) return;
    if (!mayAsk) {
        values(1) = 0.0f;
        return;
    }

    // Nothing to derive it from: ask.
    ++gOpenAnswers;
    {
        Array1<float, 30> scratch{};
        std::int64_t status = 0;
        lookup(81.0f, material, temperature, scratch, status, PROPRES.name, units, currency);
    }
    Prompt<7> prompt{};
    Text<80> answer{};
    for (int showings = 0; showings < kMaxShowings && mayPrompt(); ++showings) {
        if (showings == 0) composeStrengthPrompt(prompt, material, temperature);
        const std::int64_t result = show(prompt, answer);
        if (result == -1) break;
        if (result == 0) {
            const float value = typedNumber(answer);
            if (value > 0.0f) {
                values(1) = value;
                return;
            }
        }
    }
    noteCancel();
    values(1) = tableValue(146.0f, static_cast<std::int64_t>(kFallbackMaterial), temperature, units,
                           currency);
    // Without a value PROP goes on to its own fallback, and says what that gave.
    if (values(1) > 0.0f && material != static_cast<std::int64_t>(kFallbackMaterial)) {
        sayFallback(material, 4, temperature, units, values(1));
    }
}

}  // namespace

void B_MATASK(float units, float currency, std::int64_t material, float temperature,
              float /*codeInForce*/, Array1<float, 30>& values) {
    strengthAllowable(units, currency, material, temperature, values, true);
}

}  // namespace pyrle
