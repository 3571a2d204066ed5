#include "calc/flanges/debug_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "services/files_service.h"
#include "platform/files.h"
#include "calc/shells/section_store.h"

namespace pyrle {
namespace {

std::string contents(const std::string& enginePath) {
    std::ifstream in(files::nativePath(enginePath), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class FlangeDebugFiles : public test::SectionTest {
protected:
    void TearDown() override {
        ResetFlangeDebugFiles();
        SectionTest::TearDown();
    }
};

// The file lies beside the scratch files, outlives the run's end, and the next
// run starts it afresh.
TEST_F(FlangeDebugFiles, EachRunWritesItsOwnFileThatStays) {
    const std::string path = ScratchPathNamed("SPFL");
    EXPECT_NE(path.find("SECT01SPFL.TMP"), std::string::npos);

    ResetFlangeDebugFiles();
    ASSERT_TRUE(FlangeDebugLine(FlangeDebugFile::Spfl, " After label 110"));
    ASSERT_TRUE(FlangeDebugLine(FlangeDebugFile::Spfl, " second"));
    ResetFlangeDebugFiles();
    EXPECT_EQ(contents(path), " After label 110\r\n second\r\n");

    ASSERT_TRUE(FlangeDebugLine(FlangeDebugFile::Spfl, " next run"));
    ResetFlangeDebugFiles();
    EXPECT_EQ(contents(path), " next run\r\n");
    files::remove(path);
}

}  // namespace
}  // namespace pyrle
