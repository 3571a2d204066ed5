#include "data/tube_joint_records.h"

namespace pyrle {

namespace {

TtjCom loaded() {
    TtjCom record{};
    for (std::int64_t code = 1; code <= 10; ++code)
        record(ttjword::RowMap + code - 1) = JointRowOfCode[static_cast<std::size_t>(code - 1)];
    return record;
}

}  // namespace

TtjCom TTJCOM = loaded();

void ResetTubeJointRecords() { TTJCOM = loaded(); }

}  // namespace pyrle
