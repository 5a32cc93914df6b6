#include <base/Exception.h>
#include <base/FileSizeBound.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// A file at the limit is read; one byte more is refused with its name, its
// size and the limit in the message.
TEST(FileSizeBound, AFilePastTheLimitOfItsKindIsRefusedByName)
{
    constexpr oxa::FileSizeBound limit{"resource list", uint64_t(16) << 20};
    EXPECT_NO_THROW(oxa::CheckFileSize("/data/list.log", 0, limit));
    EXPECT_NO_THROW(oxa::CheckFileSize("/data/list.log", limit.maxBytes, limit));
    try {
        oxa::CheckFileSize("/data/list.log", limit.maxBytes + 1, limit);
        ADD_FAILURE() << "no refusal";
    } catch (const oxa::Exception& error) {
        EXPECT_EQ(std::string("the resource list /data/list.log is 16777217 bytes (16.0 MiB), more than the 16.0 MiB "
                              "a resource list may hold"),
                  error.GetReason());
    }
}

} // namespace
