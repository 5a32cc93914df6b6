/*
 * Checks what CAudioRenderer supplies by itself, through a subclass whose overrides do nothing.
 * One test runs a table of formats through the inherited SetFormat and reads each back with
 * GetFormat; the other covers the child count, the two latencies and a call whose whole visible
 * effect is a report. The report list is shared state, so that test clears it before acting and
 * takes it afterwards.
 */
#include "support/SndReports.h"

#include <sibbe/AudioRenderer.h>

#include <gtest/gtest.h>

namespace {

// A renderer with nothing of its own, to reach the base class's forms.
class BaseRenderer final : public CAudioRenderer {
public:
    // The overrides ignore their arguments and keep no state, so what the tests observe comes from
    // the inherited code.
    int32_t ConnectChild(CTool*) override { return -1; }
    bool ReplaceChild(CTool*, uint32_t) override { return false; }
    bool DisconnectChild(uint32_t) override { return false; }
    bool IsFormatEqual(const SndFormat*) const override { return false; }
    bool SetAudioMode(uint32_t) override { return false; }
    bool IsAudioModeSupported(uint32_t) const override { return false; }
    _SND_tdeAudioMode GetAudioMode() const override { return SND_C_AUDIO_MODE_STEREO; }
    void GetHwModuleInfo(SndHwModuleInfo**, uint32_t*) override {}
    SndReal GetBufferDuration() const override { return 0; }
    int32_t GetNbAudibleVoices() const override { return 0; }
    void HwOperation13(void*) override {}
    void HwOperation14(void*) override {}
    void HwOperation15(void*) override {}
    void HwOperation16(void*) override {}
    void HwOperation17(void*) override {}
    void HwOperation18(void*) override {}
    int32_t HwOperation19(void*) override { return 0; }
    void HwOperation20(void*) override {}
    void HwOperation21(void*) override {}
    int32_t HwOperation22(void*) override { return 0; }
    int32_t ScriptOperation(void*) override { return 0; }
    bool PrepareResource(_SND_tdstBlockResourceDisk*, _SND_tdstBlockResourceMem*, const uint8_t*) override
    {
        return false;
    }
    void ConvertRes(_SND_tdstBlockResourceDisk*, _SND_tdstBlockResourceMem*, const uint8_t*) override {}
    void ReleaseResource(_SND_tdstBlockResourceMem*) override {}
    int32_t LoadResource(_SND_tdstBlockResourceDisk*, _SND_tdstBlockResourceMem*, const uint8_t*) override
    {
        return -1;
    }
    int32_t GetRendererType() const override { return 0; }
};

TEST(AudioRendererTest, BaseSetFormatAcceptsSixteenBitMonoOrStereoOfAnyNonZeroType)
{
    struct Case {
        SndFormat stFormat;
        bool bAccepted;
    };
    // Each refused row breaks a single condition: type 0, 8 or 24 bits, 0 or 3 channels. The row
    // with type 7 at 8000 shows that neither the type nor the rate is held to the usual values.
    const Case aCases[] = {
        {{1, 16, 2, 44100}, true}, {{1, 16, 1, 22050}, true}, {{7, 16, 2, 8000}, true},
        {{0, 16, 2, 44100}, false}, {{1, 8, 2, 44100}, false}, {{1, 24, 2, 44100}, false},
        {{1, 16, 0, 44100}, false}, {{1, 16, 3, 44100}, false},
    };
    for (const Case& stCase : aCases) {
        // A new renderer for each row, so a format stored by an earlier row cannot affect the
        // comparison.
        BaseRenderer renderer;
        EXPECT_EQ(renderer.SetFormat(&stCase.stFormat), stCase.bAccepted) << stCase.stFormat.ulType;
        // A refusal must also leave the format unstored: returning false but keeping it would fail
        // here.
        EXPECT_EQ(renderer.GetFormat() == stCase.stFormat, stCase.bAccepted);
    }
}

TEST(AudioRendererTest, BaseLatenciesAndTheWindowsOnlyOperation)
{
    SndReports::Clear();
    BaseRenderer renderer;
    EXPECT_EQ(renderer.GetNbChild(), 0);
    EXPECT_EQ(renderer.GetLatency(), 0);
    EXPECT_EQ(renderer.GetStreamLatency(), 0);
    renderer.SetWindowHandle(nullptr);
    const std::vector<SndReport> aReports = SndReports::Take();
    // Stops the test on any other count, since the lines below index the first report.
    ASSERT_EQ(aReports.size(), 1u);
    EXPECT_EQ(aReports[0].strText, "Only for win32.");
    EXPECT_EQ(aReports[0].strFile, "CRenderer");
}

} // namespace
