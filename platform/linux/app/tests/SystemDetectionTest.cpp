/*
 * Checks system detection in two layers. The pure functions, which parse clock texts, judge the
 * profile and renderer name and format the file, are fed fixed inputs around their limits. The
 * tests that write go through a temporary folder's virtual path, and the last one runs the whole
 * detection and rebuilds the expected text from the same pure functions.
 */
#include <ShellTestSupport.h>

#include <orvo_app/NativeDetection.h>
#include <orvo_app/SystemDetection.h>

#include <base/FileStream.h>

#include <test_support/TempFolder.h>

#include <gtest/gtest.h>

#include <string>

namespace orvo_app_test {
namespace {

TEST(SystemDetection, TheClockIsReadAsSixtyFourBitHertzThenShifted)
{
    // The shift is by 20 bits, a division by 1,048,576 that drops the rest: 1,000,000,000 gives
    // 953, so a nominal 1 GHz reads as less than 1000.
    EXPECT_EQ(orvo_app::ClockFromHertz(1000000000ull), 953);
    EXPECT_EQ(orvo_app::ClockFromHertz(3000000000ull), 2861); // negative in a 32-bit count
    EXPECT_EQ(orvo_app::ClockFromHertz(5200000000ull), 4959);
    EXPECT_EQ(orvo_app::ClockFromHertz(0), 0);
}

TEST(SystemDetection, TheClockComesFromTheKernelFrequencyFileOrTheProcessorDescription)
{
    // The file counts in kilohertz, so 3000000 becomes 3,000,000,000 Hz. Zero stands for an
    // unreadable clock, also when the digits do not fit 64 bits.
    EXPECT_EQ(orvo_app::ParseCpuFrequencyFile("3000000\n"), 3000000000ull);
    EXPECT_EQ(orvo_app::ParseCpuFrequencyFile(""), 0u);
    EXPECT_EQ(orvo_app::ParseCpuFrequencyFile("abc"), 0u);
    EXPECT_EQ(orvo_app::ParseCpuFrequencyFile("99999999999999999999999\n"), 0u);

    const char* cpuinfo = "processor\t: 0\nvendor_id\t: GenuineIntel\ncpu MHz\t\t: 2893.202\ncache size\t: 8 kB\n"
                          "processor\t: 1\ncpu MHz\t\t: 1200.000\n";
    // The first processor's line wins and its fraction counts: 2893.202 MHz gives 2,893,202,000
    // Hz, and the 1200 MHz of the second is passed over.
    EXPECT_EQ(orvo_app::ParseCpuInfo(cpuinfo), 2893202000ull);
    EXPECT_EQ(orvo_app::ParseCpuInfo("cpu MHz\t: 3000\n"), 3000000000ull);
    EXPECT_EQ(orvo_app::ParseCpuInfo("processor\t: 0\n"), 0u);
    EXPECT_EQ(orvo_app::ParseCpuInfo("cpu MHz\t\t: \n"), 0u);
}

TEST(SystemDetection, TheProfileNeedsAFastClockAndMoreThanThirtyTwoMebibytes)
{
    constexpr int64_t kMiB = 1 << 20;
    struct Case {
        int32_t clock;
        int64_t memory;
        bool high;
    };
    // Both limits are exclusive. A clock of 1000 and a memory of exactly 32 MiB are each too
    // little, while 1001 with one byte over 32 MiB is enough.
    const Case cases[] = {
        {953, 1024 * kMiB, false}, // 1 GHz, whatever the memory
        {1000, 64 * kMiB, false},  {1001, 32 * kMiB, false}, {1001, 32 * kMiB + 1, true},
        {1001, 64 * kMiB, true},   {2861, 0, false},         {-1, 64 * kMiB, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.clock << " " << c.memory);
        EXPECT_EQ(orvo_app::IsHighProfile(c.clock, c.memory), c.high);
    }
}

TEST(SystemDetection, OnlyAnAcceleratedFirstRendererCounts)
{
    // A missing name counts as software too, so a failed query leads to the low profile.
    const char* const software[] = {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Mesa X11 swrast", nullptr};
    for (const char* name : software)
        EXPECT_TRUE(orvo_app::IsSoftwareRenderer(name)) << (name ? name : "none");
    // The second name contains "LLVM" although it is real hardware, so matching on that word alone
    // would misjudge it.
    for (const char* hardware : {"NVIDIA GeForce GTX 1080/PCIe/SSE2", "AMD Radeon RX 580 (polaris10, LLVM 15.0.6)"})
        EXPECT_FALSE(orvo_app::IsSoftwareRenderer(hardware)) << hardware;
}

TEST(SystemDetection, TheFileTextIsExact)
{
    // The clock of 1250 is fast enough here; it is the memory of exactly 32 MiB that selects the
    // low values.
    const std::string low = orvo_app::FormatDetectedConfiguration(1250, 32 << 20).c_str();
    EXPECT_EQ(low, ";\n;OSX system environment\n;\n\n{system\n\tfrequency\t( 1250 )\n}\n"
                   "{Detection\n    {GameOptions\n"
                   "        MaximumResX ( 800 )\n        MaximumResY ( 600 )\n"
                   "        SuggestedResX ( 640 )\n        SuggestedResY (480)\n        GraphicsQuality (0)\n"
                   "    }\n}\n");
    const std::string high = orvo_app::FormatDetectedConfiguration(2861, 256 << 20).c_str();
    EXPECT_EQ(high, ";\n;OSX system environment\n;\n\n{system\n\tfrequency\t( 2861 )\n}\n"
                    "{Detection\n    {GameOptions\n"
                    "        MaximumResX ( 1024 )\n        MaximumResY ( 768 )\n"
                    "        SuggestedResX ( 800 )\n        SuggestedResY (600)\n        GraphicsQuality (2)\n"
                    "    }\n}\n");
}

TEST(SystemDetection, TheFileReplacesTheOldOneWhole)
{
    oxa::test::TempFolder folder("orvo-app-detect");
    // Longer than the new text, so any part of the old file left behind would show in the
    // comparison.
    folder.WriteText("detect_config.dsc", std::string(4096, 'x'));
    ASSERT_TRUE(orvo_app::WriteDetectedConfiguration(folder.Virtual("detect_config.dsc").c_str(), 953, 0));
    EXPECT_EQ(folder.ReadText("detect_config.dsc"), orvo_app::FormatDetectedConfiguration(953, 0).c_str());
    // A path under no mount writes nothing and says so.
    EXPECT_FALSE(orvo_app::WriteDetectedConfiguration("/no-such-mount/detect_config.dsc", 953, 0));
}

TEST(SystemDetection, TheFirstRendererOfTheHeadlessDisplayIsTheSoftwareOne)
{
    ChooseHeadlessVideo();
    oxa::BasicString name;
    uint64_t memory = 0;
    ASSERT_TRUE(orvo_app::native::QueryFirstRenderer(name, memory));
    if (VideoDriverName() == "offscreen") {
        EXPECT_TRUE(orvo_app::IsSoftwareRenderer(name.c_str())) << name.c_str();
    }
}

} // namespace
} // namespace orvo_app_test

namespace orvo_app_test {
namespace {

TEST(SystemDetection, TheDetectionWritesTheLowProfileOnTheHeadlessDisplay)
{
    ChooseHeadlessVideo();
    const oxa::test::TempFolder folder("detection");
    orvo_app::DetectSystemConfiguration(folder.Virtual("detect_config.dsc").c_str());
    oxa::InputFileStream stream(folder.Virtual("detect_config.dsc").c_str());
    std::string text(static_cast<std::size_t>(stream.GetSize()), '\0');
    // Checked before the read, so a file that is missing or empty ends the test here.
    ASSERT_FALSE(text.empty());
    stream.Read(text.data(), static_cast<uint32_t>(text.size()));

    // Follows the order of sources the result is compared against: the kernel's frequency file
    // first, the processor description only when that gives zero.
    uint64_t hertz = orvo_app::ParseCpuFrequencyFile(orvo_app::native::ReadCpuFrequencyFile().c_str());
    if (hertz == 0)
        hertz = orvo_app::ParseCpuInfo(orvo_app::native::ReadCpuInfo().c_str());
    if (VideoDriverName() == "offscreen") {
        // llvmpipe: no accelerated renderer, so no video memory counts.
        EXPECT_EQ(text, orvo_app::FormatDetectedConfiguration(orvo_app::ClockFromHertz(hertz), 0).c_str());
    }
    // Under another driver the renderer and its memory are unknown to the test, so only the
    // presence of the setting is checked.
    EXPECT_NE(text.find("GraphicsQuality"), std::string::npos);
}

} // namespace
} // namespace orvo_app_test
