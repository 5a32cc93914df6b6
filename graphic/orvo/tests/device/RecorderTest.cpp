#include <orvo_recording/Recorder.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

namespace orvo_test {
namespace {

std::string Printed(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Printed(const char* format, ...)
{
    char line[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    return line;
}

// The log writes its common lines itself: each must read as the C library
// prints it, cut where the C library cuts it.
TEST(RecorderTest, LinesReadAsTheCLibraryPrintsThem)
{
    orvo_recording::Recorder& log = orvo_recording::Recorder::Get();
    log.Reset();
    const std::string longText(600, 'x');
    const char* volatile noText = nullptr; // volatile: the compiler would refuse a known null
    std::vector<std::string> expected;
#define ORVO_RECORD(...)                                                                                    \
    log.Record(__VA_ARGS__);                                                                                \
    expected.push_back(Printed(__VA_ARGS__))
    ORVO_RECORD("Device::Clear %u", 7u);
    ORVO_RECORD("Array::ModifyEnd %u %u %u", 0u, UINT_MAX, 12u);
    ORVO_RECORD("%d %d %d", INT_MIN, -1, INT_MAX);
    ORVO_RECORD("%s|%s|%s", "a", "", noText);
    ORVO_RECORD("100%% %u%%", 5u);
    ORVO_RECORD("no conversion");
    ORVO_RECORD("%s", "");
    ORVO_RECORD("%s %u", longText.c_str(), 3u);
    ORVO_RECORD("%u %s", 3u, longText.c_str());
    ORVO_RECORD("Light %g %g", 0.5, -2.25); // the C library's own formatting
    ORVO_RECORD("%5u|%-3d|%x|%.2s", 42u, -4, 255u, "abc");
#undef ORVO_RECORD
    EXPECT_EQ(log.GetCalls(), expected);
    EXPECT_EQ(log.GetCalls()[7].size(), 511u);

    // Lines logged after a reset reuse the old lines' storage, not their text.
    log.Reset();
    log.Record("Device::Present %u", 1u);
    log.RecordLine("Array::ModifyEnd 4 12 0");
    EXPECT_EQ(log.GetCalls(), (std::vector<std::string>{"Device::Present 1", "Array::ModifyEnd 4 12 0"}));

    log.KeepCalls(false);
    log.RecordLine("dropped");
    log.Record("dropped %u", 2u);
    EXPECT_EQ(log.GetCalls().size(), 2u);
    log.Reset();
}

} // namespace
} // namespace orvo_test
