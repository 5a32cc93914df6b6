/*
 * Checks what the renderer answers through its general interface and its own: one instance at a
 * time, one accepted format, one child, a few audio modes, and fixed replies for everything to do
 * with hardware voices. The fixture's m_pRenderer and m_pRmac point to the same object. The
 * current renderer is state shared by the whole process, so a test that shuts the renderer down
 * and creates another has to set both pointers again. Calls that are refused are judged by their
 * return value, by the state they leave behind and, for several of them, by the reports they make.
 */
#include "support/RendererFixture.h"
#include "support/TestTool.h"

#include <gtest/gtest.h>

namespace {

using RMACTest = RendererFixture;

TEST_F(RMACTest, CreateMakesOneRendererForTheEngineFormatOnly)
{
    EXPECT_EQ(RMAC::GetCurrent(), m_pRmac);
    EXPECT_EQ(m_pRenderer->GetFormat(), RMAC::kFormat);
    EXPECT_EQ(m_pRenderer->GetNbChild(), 0);
    EXPECT_EQ(m_pRenderer->GetChild(), nullptr);
    EXPECT_EQ(m_pRenderer->GetAudioMode(), SND_C_AUDIO_MODE_STEREO);

    CAudioRenderer* pSecond = nullptr;
    // The format is the right one here, so the refusal can only come from the renderer that
    // already exists.
    EXPECT_EQ(RMAC::Create(&pSecond, &RMAC::kFormat), -1);
    EXPECT_EQ(pSecond, nullptr);

    // The existing renderer has to go first. Otherwise each Create below would fail because of it,
    // and the formats would not be tested at all.
    ShutDown();
    EXPECT_EQ(m_pRenderer, nullptr);
    EXPECT_EQ(RMAC::GetCurrent(), nullptr);

    // Each row differs from {1, 16, 2, 44100} in exactly one field, so each refusal is tied to
    // that field.
    const SndFormat aRefused[] = {
        {2, 16, 2, 44100}, {0, 16, 2, 44100}, {1, 8, 2, 44100},
        {1, 16, 1, 44100}, {1, 16, 2, 48000}, {1, 16, 2, 22050},
    };
    for (const SndFormat& stFormat : aRefused) {
        CAudioRenderer* pRenderer = nullptr;
        EXPECT_EQ(RMAC::Create(&pRenderer, &stFormat), -1);
        EXPECT_EQ(pRenderer, nullptr);
        EXPECT_EQ(RMAC::GetCurrent(), nullptr);
    }
    // A missing format and a missing place for the result are both refused.
    EXPECT_EQ(RMAC::Create(&m_pRenderer, nullptr), -1);
    EXPECT_EQ(RMAC::Create(nullptr, &RMAC::kFormat), -1);

    ASSERT_EQ(RMAC::Create(&m_pRenderer, &RMAC::kFormat), 0) << "a renderer again after the last went";
    // Brings the second fixture pointer back in step with the one Create has just filled.
    m_pRmac = static_cast<RMAC*>(m_pRenderer);
}

TEST_F(RMACTest, DestroyWithAnEmptyReferenceStillForgetsTheCurrentRenderer)
{
    CAudioRenderer* pNone = nullptr;
    RMAC::Destroy(pNone);
    EXPECT_EQ(RMAC::GetCurrent(), nullptr);
    // The engine's own reference still holds it and destroys it at shutdown.
}

TEST_F(RMACTest, OneChildOfTheRenderersFormat)
{
    TestTool first;
    TestTool second;
    TestTool mono;
    // One channel is enough to make the format differ from the renderer's, while first and second
    // keep the tool's default format and are accepted.
    mono.m_stFormat.ulNbChannels = 1;

    EXPECT_FALSE(m_pRenderer->DisconnectChild(0)) << "nothing to disconnect";
    EXPECT_EQ(Connect(mono), -1);
    EXPECT_EQ(m_pRenderer->ConnectChild(nullptr), -1);
    EXPECT_EQ(Connect(first), 0);
    EXPECT_EQ(m_pRenderer->GetChild(), &first);
    EXPECT_EQ(m_pRenderer->GetNbChild(), 1);
    // A second connection does not replace the first child; that takes ReplaceChild or a
    // disconnect.
    EXPECT_EQ(Connect(second), -1) << "one child at most";

    EXPECT_FALSE(m_pRenderer->ReplaceChild(&second, 1)) << "only index 0 exists";
    EXPECT_EQ(m_pRenderer->GetChild(), &first);
    EXPECT_FALSE(m_pRenderer->ReplaceChild(&mono, 0)) << "a refused tool puts the previous child back";
    EXPECT_EQ(m_pRenderer->GetChild(), &first);
    // The count must be 1 again as well as the pointer, since a failed replacement has to leave
    // the child slot as it was.
    EXPECT_EQ(m_pRenderer->GetNbChild(), 1);
    EXPECT_TRUE(m_pRenderer->ReplaceChild(&second, 0));
    EXPECT_EQ(m_pRenderer->GetChild(), &second);
    EXPECT_EQ(m_pRenderer->GetNbChild(), 1);

    EXPECT_FALSE(m_pRenderer->DisconnectChild(1));
    EXPECT_TRUE(m_pRenderer->DisconnectChild(0));
    EXPECT_EQ(m_pRenderer->GetChild(), nullptr);
    EXPECT_EQ(m_pRenderer->GetNbChild(), 0);

    SndFormat stFormat = RMAC::kFormat;
    EXPECT_TRUE(m_pRenderer->IsFormatEqual(&stFormat));
    stFormat.ulSampleRate = 22050;
    EXPECT_FALSE(m_pRenderer->IsFormatEqual(&stFormat));
}

TEST_F(RMACTest, AudioModesZeroOneAndThreeByTheirLow8Bits)
{
    struct Case {
        uint32_t ulMode;
        bool bAccepted;
        _SND_tdeAudioMode eStored;
    };
    // The mode is masked with 0xFF before it is judged: 0x103 becomes 3 and 0x100 becomes 0, both
    // accepted. 0xFF stays 255 and is refused. In the refused rows eStored is the mode set just
    // before the attempt.
    const Case aCases[] = {
        {0, true, SND_C_AUDIO_MODE_MONO},   {1, true, SND_C_AUDIO_MODE_STEREO},
        {3, true, _SND_tdeAudioMode(3)},    {0x103, true, _SND_tdeAudioMode(3)},
        {0x100, true, SND_C_AUDIO_MODE_MONO}, {2, false, _SND_tdeAudioMode(3)},
        {4, false, _SND_tdeAudioMode(3)},   {0xFF, false, _SND_tdeAudioMode(3)},
    };
    for (const Case& stCase : aCases) {
        SCOPED_TRACE(stCase.ulMode);
        EXPECT_EQ(m_pRenderer->IsAudioModeSupported(stCase.ulMode), stCase.bAccepted);
        if (!stCase.bAccepted) {
            // Mode 3 is stored first so that a refused mode can be seen to leave it alone. None of
            // the refused values is 3 itself.
            ASSERT_TRUE(m_pRenderer->SetAudioMode(3));
        }
        // Drops whatever the calls above reported, so that the check below speaks only of the
        // SetAudioMode call that follows.
        SndReports::Clear();
        EXPECT_EQ(m_pRenderer->SetAudioMode(stCase.ulMode), stCase.bAccepted);
        EXPECT_EQ(m_pRenderer->GetAudioMode(), stCase.eStored);
        const std::vector<SndReport> aReports = SndReports::Take();
        EXPECT_EQ(SndReports::HasCheck(aReports, "Audio mode not supported by the renderer!"), !stCase.bAccepted);
    }
}

TEST_F(RMACTest, FixedAnswersOfTheRendererTable)
{
    // Both latencies are twice the buffer duration: 2 * 3804 = 7608.
    EXPECT_EQ(m_pRenderer->GetLatency(), 7608);
    EXPECT_EQ(m_pRenderer->GetStreamLatency(), 7608);
    EXPECT_EQ(m_pRenderer->GetBufferDuration(), 3804);
    EXPECT_EQ(m_pRenderer->GetNbAudibleVoices(), 24);
    EXPECT_EQ(m_pRenderer->GetRendererType(), 3);

    SndHwModuleInfo* pInfo = nullptr;
    uint32_t ulCount = 0;
    // The renderer hands out a pointer to its own information and the number of entries, instead
    // of filling a structure of the caller's.
    m_pRenderer->GetHwModuleInfo(&pInfo, &ulCount);
    ASSERT_NE(pInfo, nullptr);
    EXPECT_EQ(pInfo->ulNbAudibleVoices, 24u);
    EXPECT_EQ(ulCount, 1u);
    EXPECT_TRUE(SndReports::Take().empty());

    // One null pointer of the two is enough to trigger the check, even with a valid count.
    m_pRenderer->GetHwModuleInfo(nullptr, &ulCount);
    std::vector<SndReport> aReports = SndReports::Take();
    ASSERT_EQ(aReports.size(), 1u);
    EXPECT_EQ(aReports[0].strExpression, "ppHwModuleInfo && pulNumberOfHwModuleInfo");
    EXPECT_EQ(aReports[0].strText, "Invalid pointer.");
    EXPECT_EQ(aReports[0].strFile, "RMac");

    // These operations accept null and stay silent. Only 19 and 22 give an answer that is checked,
    // and it is 1 in both cases.
    m_pRenderer->HwOperation13(nullptr);
    m_pRenderer->HwOperation14(nullptr);
    m_pRenderer->HwOperation15(nullptr);
    m_pRenderer->HwOperation16(nullptr);
    m_pRenderer->HwOperation17(nullptr);
    m_pRenderer->HwOperation18(nullptr);
    EXPECT_EQ(m_pRenderer->HwOperation19(nullptr), 1);
    m_pRenderer->HwOperation20(nullptr);
    m_pRenderer->HwOperation21(nullptr);
    EXPECT_EQ(m_pRenderer->HwOperation22(nullptr), 1);
    EXPECT_TRUE(SndReports::Take().empty());

    EXPECT_EQ(m_pRenderer->ScriptOperation(nullptr), 0);
    m_pRenderer->SetWindowHandle(nullptr);
    aReports = SndReports::Take();
    ASSERT_EQ(aReports.size(), 2u);
    EXPECT_EQ(aReports[0].strText, "Script version not implemented on MAC.");
    EXPECT_EQ(aReports[1].strText, "Only for win32.");
    // This report carries another file tag than the "RMac" one above, so the two must not be
    // expected to match.
    EXPECT_EQ(aReports[1].strFile, "CRenderer");
}

TEST_F(RMACTest, SetFormatRefusesWhileARendererIsCurrent)
{
    const SndFormat stMono{SND_C_FORMAT_PCM, 16, 1, 44100};
    // The refusal has to leave the format untouched too, which is why a format unlike the
    // renderer's is offered.
    EXPECT_FALSE(m_pRenderer->SetFormat(&stMono));
    EXPECT_EQ(m_pRenderer->GetFormat(), RMAC::kFormat);
}

TEST_F(RMACTest, HardwareVoicesStreamsAndToolsAreRefused)
{
    EXPECT_EQ(m_pRmac->CreateHardwareVoice(nullptr), -1);
    m_pRmac->DestroyHardwareVoice(nullptr);
    m_pRmac->PauseHardwareVoice(nullptr);
    m_pRmac->ResumeHardwareVoice(nullptr);
    EXPECT_EQ(m_pRmac->PlayHardwareVoice(nullptr), 0);
    EXPECT_EQ(m_pRmac->GetHardwareVoiceStatus(nullptr), 0);
    // Minus one second in 16.16 fixed point, the same answer as the duration of an invalid
    // resource.
    EXPECT_EQ(m_pRmac->GetHardwareVoiceTime(nullptr), -65536);
    EXPECT_EQ(m_pRmac->IsHardwareVoiceAvailable(nullptr), 0);

    TestTool tool;
    EXPECT_EQ(m_pRmac->ConnectHardwareStreamTool(&tool), 0);
    EXPECT_EQ(m_pRmac->DisconnectHardwareStreamTool(&tool), 0);
    EXPECT_EQ(m_pRmac->CreateHardwareStreamTool(nullptr), nullptr);

    // 9 is none of the types named in this test and still counts as playable. Switch, theme and
    // silence are the ones expected to be turned down.
    for (const uint32_t ulType : {TYPE_SAMPLE, TYPE_MULTITRACK, 9u})
        EXPECT_EQ(m_pRmac->IsResourceTypePlayable(ulType), 1) << ulType;
    for (const uint32_t ulType : {TYPE_SWITCH, TYPE_THEME, TYPE_SILENCE})
        EXPECT_EQ(m_pRmac->IsResourceTypePlayable(ulType), 0) << ulType;
    EXPECT_EQ(m_pRmac->IsHardwareResourceType(TYPE_SAMPLE), 0);
    EXPECT_EQ(m_pRmac->IsHardwareStreamResourceType(TYPE_SAMPLE), 0);

    const std::vector<SndReport> aReports = SndReports::Take();
    // The reports of all the calls above are taken together. Most of those calls are silent: one
    // report is about mixing and the following three are about streaming tools, so another
    // reporting call in between would shift the indices.
    ASSERT_EQ(aReports.size(), 4u);
    EXPECT_EQ(aReports[0].strText, "no support for hardware mixing");
    for (size_t i = 1; i < 4; ++i)
        EXPECT_EQ(aReports[i].strText, "Hardware streaming tools not supported on Mac");
}

} // namespace
