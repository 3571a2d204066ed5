// Calculations over material records made for the test: PROP reads them from a
// databank of the engine's own format in a fresh install folder, in a batch run.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "data/master.h"
#include "data/run.h"
#include "services/databank.h"
#include "support/databank_files.h"
#include "support/posted_messages.h"

namespace pyrle::test {

// A record stored in SI units (stresses in MPa): form or class K (word 4),
// material code (word 5), P-number word (16) and group (17).
inline MaterialRecord materialRecord(float number, float form, float code, float pNumber = 0.0f,
                                     float group = 0.0f) {
    MaterialRecord r(number, 2.0f);
    r(4) = form;
    r(5) = code;
    r(16) = pNumber;
    r(17) = group;
    return r;
}

// The notes of the stress line, where the databank keeps them (text from 205).
inline void setNotes(MaterialRecord& r, const std::string& notes) { r.text.replace(204, notes.size(), notes); }

class OwnMaterials : public RecordsTest {
protected:
    void writeMaterials(const std::vector<MaterialRecord>& records) {
        std::filesystem::create_directories(install_.path() / "DAT" / "PDA");
        writeStandardLabels(install_.path(), {});
        writeDatabank(install_.path(), "N_ASMEI", "N_ASMEP", records);
    }
    // The next case: clean records in the unit system, reading that databank.
    void begin(float units) {
        fresh(units);
        useInstalledDatabank();
        PATHCM.installDir.set(install_.str());
        unloadDatabanks();
        DesignCodeSpec() = CURCOD() = 1.0f;
    }

    TempDir install_;
};

}  // namespace pyrle::test
