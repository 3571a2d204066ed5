// What the required-thickness page writers share: the restored words, the
// Master Array cells they read, the vocabulary texts and one record at a time
// composed in the field line and handed to the page emitter.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "reports/summaries/thickness_pages.h"

namespace pyrle::thickness {

// Word w of result record r of set A.
float word(int w, int r);
// MASTARR(J, column); 0 for a component without a Master Array row (result
// slots above 200).
float master(std::int64_t component, int column);
// A stored code equals n (codes are reals compared by their whole part).
bool codeIs(float value, std::int64_t n);

// The diameter basis of the page: word 47 of record 1 equal to 1.
bool outsideBasis();
// The component is clad: a cladding material in its col::CladdingMaterial.
bool clad(std::int64_t component);
// Cladding method 2: the formulas add the full cladding thickness.
bool fullCladdingMethod();

// Four characters of the radiography word for vocabulary entry 19 + code;
// "-" when the code names no entry.
std::string radiographyText(float code);
// The same for the tubes outside CODAP: entry 19 whatever the code.
std::string tubeRadiographyText();
// Four characters of the notes and the cladding-method word.
std::string aboveMawpNote();
std::string negativeValueNote();
std::string claddingMethodText();
// The clad plate standard of the frame, "-" when the frame has none.
std::string cladSpec(const ThicknessFrame& frame);
// The name of material m (PROP code 3).
std::string materialName(float material);

// One field record: started with control "5", continued with "6", emitted
// under its record code with the caller's mode.
class PageRecord {
public:
    PageRecord(std::string_view mode, std::string_view code);
    PageRecord& text(std::string_view fieldCode, std::string_view text);
    PageRecord& value(std::string_view fieldCode, float v);
    PageRecord& value(std::string_view fieldCode, float v, std::string_view unitCode);
    PageRecord& unit(std::string_view unitCode);
    // A value with its unit when above 0, else the text "-".
    PageRecord& positiveOrDash(std::string_view fieldCode, float v, std::string_view unitCode);
    void emit();

private:
    const char* control();
    std::string mode_;
    std::string code_;
    bool started_ = false;
};

}  // namespace pyrle::thickness
