// Naming and opening of the engine's files by short name, file type, location
// code and open code. File numbers are handles into the platform's file table.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/text.h"
#include "platform/files.h"

namespace pyrle {

// The full path of name.type at a location (1 install data folder, 4 job folder
// then install, any other the job folder; listed names first from the user-data
// folder). Blank-padded, cut at 256 characters.
void B_FILNAM(Text<256>& fullPath, std::string_view name, std::string_view type,
              std::int64_t location);

// Action 2 closes (letter 2 of the open code "D" deletes); any other action opens.
// Status 0, or a positive error number after a failed open, which is also
// reported to the host with the path.
void B_FILOPN(std::int64_t action, std::int64_t unit, std::string_view name, std::string_view type,
              std::int64_t location, std::int64_t recordLength, std::int64_t recordCount,
              std::string_view openCode, std::int64_t& status);

// From now on every file of the engine's file numbers that is found not written
// whole (a write, flush or close failed) is named to the host, once per run:
// "Scratch file not written: " for scratch files, else "File not written: ".
void SayFilesNotWrittenWhole();

// Scratch files live in the temp folder under the run's six-character prefix,
// blank-padded (a never-set prefix counts as blanks): unit 53 with prefix AB is
// "AB    53.TMP". The path, as B_FILOPN opens it, and the bare file name.
std::string ScratchPath(std::int64_t unit);
std::string ScratchFileName(std::int64_t unit);
// A named file beside them: stem "SPFL" with prefix AB is "AB    SPFL.TMP".
std::string ScratchPathNamed(std::string_view stem);

// The run's hold on its scratch files: an exclusive lock on "<prefix>.LCK" in the
// temp folder, for as long as the object lives. Runs whose output names share
// their prefix would otherwise share the files. A lock that cannot be held is
// said to the host, naming the prefix and the folder.
class ScratchFilesLock {
public:
    ScratchFilesLock();
    ~ScratchFilesLock();
    ScratchFilesLock(const ScratchFilesLock&) = delete;
    ScratchFilesLock& operator=(const ScratchFilesLock&) = delete;
    bool held() const { return handle_.fd >= 0; }

private:
    files::LockHandle handle_;
};

std::string B_INSDIR();  // install directory without trailing blanks
std::string B_USRDIR();  // the host's further directory, else the job directory
std::string B_JOBPTH();  // job directory + job name

}  // namespace pyrle
