/*
 * Checks that the shared default tracer drops its oldest lines when full and stores a null line as
 * an empty one.
 */
#include <ozm_snd/SoundTracer.h>

#include <gtest/gtest.h>

#include <string>

namespace snd_test {
namespace {

TEST(SoundTracerTest, TheDefaultTracerKeepsTheMostRecentLines)
{
    snd::SoundTracerDebugOutput& tracer = snd::SoundTracerDebugOutput::GetDefault();
    tracer.Clear();
    // Two lines too many are written, so "0" and "1" fall out and "2" becomes the oldest.
    for (size_t i = 0; i < snd::SoundTracerDebugOutput::kMaxLines + 2; ++i)
        tracer.WriteLine(std::to_string(i).c_str());
    ASSERT_EQ(snd::SoundTracerDebugOutput::kMaxLines, tracer.GetLines().size());
    EXPECT_STREQ("2", tracer.GetLines().front().c_str());
    tracer.WriteLine(nullptr);
    EXPECT_STREQ("", tracer.GetLines().back().c_str());
    // The tracer is shared by the whole process, so it is left empty.
    tracer.Clear();
}

} // namespace
} // namespace snd_test
