// The material property service: every calculation, report page and export asks
// for a material property through PROP and reads the answer from PROPRES.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "data/array.h"

namespace pyrle {

// Property codes of PROP.
namespace propcode {
constexpr std::int64_t Header = 1;          // record words 1 to 30
constexpr std::int64_t Words31 = 2;         // record words 31 to 60
constexpr std::int64_t Name = 3;            // 80-character name
constexpr std::int64_t Text40 = 4;          // 40-character text field
constexpr std::int64_t Allowable = 5;       // allowable stress at temperature
constexpr std::int64_t Yield = 6;           // yield strength at temperature
constexpr std::int64_t Expansion = 7;       // mean thermal expansion, millionths per degree
constexpr std::int64_t Modulus = 8;         // modulus of elasticity
constexpr std::int64_t None = 9;            // nothing: 30 zeros
constexpr std::int64_t Tensile = 10;        // tensile strength
constexpr std::int64_t SizeMaterial = 11;   // header, word 1 the material valid for the size
constexpr std::int64_t AboveLimit = 12;     // header, word 1 the material above the size limit
constexpr std::int64_t Text80 = 13;         // 80 characters from character 121
constexpr std::int64_t Text40Second = 14;   // 40 characters into the first 40 of the name
constexpr std::int64_t ImpactText = 15;     // 80 characters from character 205
constexpr std::int64_t Conductivity = 16;   // thermal conductivity
constexpr std::int64_t UnsText = 17;        // 80 characters from character 213 (UNS number first)
}  // namespace propcode

// Answers property code for material at temperature (F in unit system 1, C
// otherwise), thickness and diameter in the job's units; the answer is in
// PROPRES. The temperature comes back changed by the allowable stress of the
// test condition (70 or 20) and by the size rule of design code 3 (9999).
void PROP(std::int64_t code, float material, float& temperature, float thickness, float diameter);

// How many PROP answers of the engine's life may hang on more than the request,
// the run settings, the test-condition item 1105, the impact-text switch and the
// material tables: values stored, typed or taken from the fallback material,
// per-component values, the test condition's yield by component, a user
// material's file, traced calls. A caller that keeps what it made of PROP's
// answers keeps nothing from a stretch in which this count moved.
std::uint64_t PropOpenAnswers();

// What the material tables answer by: the databanks as loaded, the host's
// material libraries and the code year they answer for. What is kept of PROP's
// answers serves only while this stays the same.
struct MaterialSource {
    std::uint64_t loads = 0;
    std::array<std::uintptr_t, 3> libraries{};
    std::int64_t codeYear = 0;
    bool operator==(const MaterialSource&) const = default;
};
MaterialSource CurrentMaterialSource();

// Whether a databank or the host's library holds the material, asked of the
// tables alone: no message and no prompt (PROP posts 108 and asks the user for
// a number none holds).
bool MaterialHeld(float material);

// The name of a material as the report pages print it (80 characters, NULs as
// blanks). The name field is blanked first, so a material without a name never
// shows the one asked before.
std::string MaterialName(float material);

// The allowable stress (values(1)) from the strength values of the material by
// the rules of the design code, with its own prompt when none can be derived;
// values 2 to 30 the record header. codeInForce is passed on, not used.
void B_MATASK(float units, float currency, std::int64_t material, float temperature,
              float codeInForce, Array1<float, 30>& values);

// Values typed at the input box, and values taken from the fallback material
// after a cancel, for the life of the loaded engine. An entry answers only the
// same material, property index, temperature and unit system.
struct PropStoreEntry {
    float material;     // 0: free
    float property;     // 4 allowable, 5 yield, 6 expansion, 7 modulus, 8 tensile
    float temperature;
    float value;
    float units;        // the unit system of the run that stored it
    float typed;        // 1.0 typed by the user; 0.0 taken from the fallback material
};
struct PropStore {
    Array1<PropStoreEntry, 20> entries;
    std::int64_t next;                    // round-robin place, 0 at load, 1..20 after
    Array1<std::int64_t, 20> overTemperature;  // materials that got message 757 (0: free)
};
extern PropStore PRPSTO;

// Start of a run: the MAWP table, the per-component yield values and the
// over-temperature list start empty; fallback values of an earlier run no longer
// answer; typed values stay.
void ResetPropertyRun();

}  // namespace pyrle
