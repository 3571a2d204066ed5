// Hand-made material databanks for tests: property records as they stand in the
// files, written as an index and a property file into an install folder.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "support/recording_host.h"

namespace pyrle::test {

// A property record: numeric words 1..305 (61..120 the text).
struct MaterialRecord {
    std::array<float, 305> w{};
    std::string text = std::string(240, ' ');

    MaterialRecord(float number, float system) {
        w[0] = number;
        w[1] = system;
        w[2] = 1.0f;   // currency 1
        w[3] = 51.0f;  // priced per mass
        w[10] = 7750.0f;  // density: a material with stresses has one
    }
    float& operator()(int word) { return w[static_cast<std::size_t>(word - 1)]; }
    // A temperature table at word `at`: lowest, T0, step, Tmax, then the values.
    void table(int at, float lowest, float t0, float step, float tmax, std::vector<float> values) {
        (*this)(at) = lowest;
        (*this)(at + 1) = t0;
        (*this)(at + 2) = step;
        (*this)(at + 3) = tmax;
        for (std::size_t i = 0; i < values.size(); ++i) (*this)(at + 4 + static_cast<int>(i)) = values[i];
    }
    std::string bytes() const {
        std::string b;
        auto put = [&b](float f) {
            std::uint32_t u;
            std::memcpy(&u, &f, 4);
            for (int k = 0; k < 4; ++k) b.push_back(static_cast<char>((u >> (8 * k)) & 0xff));
        };
        for (int i = 0; i < 60; ++i) put(w[static_cast<std::size_t>(i)]);
        b += text;
        for (int i = 120; i < 305; ++i) put(w[static_cast<std::size_t>(i)]);
        return b;
    }
};

inline std::string le16(std::int16_t v) {
    const auto u = static_cast<std::uint16_t>(v);
    return std::string{static_cast<char>(u & 0xff), static_cast<char>(u >> 8)};
}

// A databank pair in <install>/DAT/PDA whose index lists the records in order;
// `extra` adds index entries without a record behind them.
inline void writeDatabank(const std::filesystem::path& install, const std::string& index,
                          const std::string& props, const std::vector<MaterialRecord>& records,
                          std::vector<std::int16_t> extra = {}, int entries = 2000) {
    std::string idx;
    for (const MaterialRecord& r : records) idx += le16(static_cast<std::int16_t>(r.w[0]));
    for (std::int16_t e : extra) idx += le16(e);
    idx.resize(static_cast<std::size_t>(2 * entries), '\0');
    std::string prp;
    for (const MaterialRecord& r : records) prp += r.bytes();
    writeFile(install / "DAT" / "PDA" / (index + ".PDA"), idx);
    writeFile(install / "DAT" / "PDA" / (props + ".PDA"), prp);
}

// The standard label file: words 121..128 are the currency factors 2..9.
inline void writeStandardLabels(const std::filesystem::path& install, std::vector<float> factors) {
    std::vector<float> words(200, 0.0f);
    for (std::size_t i = 0; i < factors.size(); ++i) words[120 + i] = factors[i];
    std::string b(800, '\0');
    std::memcpy(b.data(), words.data(), 800);
    writeFile(install / "DAT" / "PDA" / "N_STDLAB.PDA", b);
}

}  // namespace pyrle::test
