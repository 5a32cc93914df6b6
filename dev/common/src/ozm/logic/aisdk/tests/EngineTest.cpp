/*
 * Checks that the free functions for engine, language, text and subtitle work give the same
 * answers as the framework objects behind them. Engine and language calls are compared with the
 * singletons they forward to, while text and subtitle calls take handles to resources that
 * TextTest registers in the global context after starting the world. Signal getters are compared
 * by address, because a copy of a signal would never be emitted by the framework. Calls on missing
 * or wrong resources are expected to raise, and the reason is read back as a string.
 */
#include "world/TestWorld.h"

#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/Localization.h>
#include <ozm_aisdk/Subtitle.h>
#include <ozm_aisdk/Text.h>

#include <ozm_tavik/LocalizationManager.h>

#include <string>

namespace ai_test {
namespace {

class EngineTest : public TestWorld {};

TEST_F(EngineTest, FrameValuesFollowTheEngineAndTheStepStaysClamped)
{
    // Runs one frame first, so the counter and delta checked next are measured from a known
    // starting frame.
    Frame(0);
    const uint32_t first = ai::EngineGetCurrentFrameNumber();
    Frame(40);
    EXPECT_EQ(ai::EngineGetCurrentFrameNumber(), first + 1);
    EXPECT_EQ(ai::EngineGetCurrentDelta(), 40u);
    // The delta passes through up to a limit of 100: a 40 step is reported as 40, while this 5000
    // step comes back as 100.
    Frame(5000); // a long stall
    EXPECT_EQ(ai::EngineGetCurrentDelta(), 100u);
    // The timer gives the low 32 bits of the engine's 64-bit clock.
    Frame((uint64_t(1) << 32) + 7);
    const uint64_t timer = tavik::Engine::GetSingletonInstance()->GetCurrentTimer();
    // The clock has to be past 32 bits before the next check means anything. Below that, the full
    // and the truncated timer would be equal and a missing cut would go unnoticed.
    ASSERT_GT(timer, uint64_t(1) << 32);
    EXPECT_EQ(ai::EngineGetCurrentTimer(), static_cast<uint32_t>(timer));
    EXPECT_EQ(ai::EngineGetCurrentFrameNumber(), tavik::Engine::GetSingletonInstance()->GetCurrentFrameNumber());
    EXPECT_EQ(&ai::EngineGetSignalDoFrame(), &tavik::Engine::GetSingletonInstance()->SignalDoFrame);
}

TEST_F(EngineTest, QualityGammaVersionAndExitReachTheEngine)
{
    tavik::Engine* engine = tavik::Engine::GetSingletonInstance();
    ai::EngineSetQualityLevel(7); // stored whatever the engine supports
    EXPECT_EQ(ai::EngineGetQualityLevel(), 7u);
    EXPECT_EQ(engine->GetQualityValue(), 7u);

    // Without a rendering device the gamma has nowhere to go.
    float ramp[256] = {};
    ai::EngineSetGamma(1.0f, 0.5f, 0.25f, ramp);

    EXPECT_EQ(ai::EngineVersion(), 405u);
    EXPECT_FALSE(engine->IsExited());
    // Exit only marks the engine as exited; the call returns and the test carries on to read the
    // flag.
    ai::EngineExit();
    EXPECT_TRUE(engine->IsExited());
}

TEST_F(EngineTest, TheLanguageIsTheLocalisationManagers)
{
    ai::LocalizationSetLanguage("french");
    EXPECT_STREQ(ai::LocalizationGetLanguage(), "french");
    EXPECT_STREQ(tavik::LocalizationManager::GetSingletonInstance()->GetLanguage(), "french");
    ai::LocalizationSetLanguage("english");
    EXPECT_STREQ(ai::LocalizationGetLanguage(), "english");
}

class TextTest : public TestWorld {
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        Start();
        auto* text = new tavik::Text();
        text->SetName("greeting");
        text->SetText(u"Grüß dich");
        Manager()->GetGlobalContext()->AddResource(text);
        auto* subtitle = new tavik::Subtitle();
        subtitle->SetName("caption");
        Manager()->GetGlobalContext()->AddResource(subtitle);
    }

    // Runs the call and turns a raised oxa::Exception into its reason. An empty result means
    // nothing was raised, so comparing with "" for inequality asserts a failure without fixing its
    // wording. Other exception types pass through.
    template <class Call>
    static std::string ErrorOf(Call&& call)
    {
        try {
            call();
        } catch (const oxa::Exception& error) {
            return error.GetReason();
        }
        return "";
    }
};

TEST_F(TextTest, TextsAreReadFromTextResourcesOnly)
{
    const ai::ResPtr greeting("global.greeting");
    EXPECT_EQ(std::u16string(ai::TextGetText(greeting)), u"Grüß dich");
    tavik::WideString copy = u"old";
    ai::TextGetText(greeting, copy);
    EXPECT_EQ(std::u16string(copy.c_str()), u"Grüß dich");

    EXPECT_EQ(ErrorOf([] { ai::TextGetText(ai::ResPtr("global.missing")); }),
              "Resource not found: global.missing");
    // The output argument must keep its old content when the read raises, so callers never see a
    // half-written text.
    tavik::WideString untouched = u"kept";
    EXPECT_NE(ErrorOf([&] { ai::TextGetText(ai::ResPtr("global.lives"), untouched); }), "");
    EXPECT_EQ(std::u16string(untouched.c_str()), u"kept");
}

TEST_F(TextTest, SubtitleSignalsAreTheFrameworksOwn)
{
    EXPECT_EQ(&ai::SubtitleGetSignalPlay(), &tavik::Subtitle::GetPlaySignal());
    // The static_cast checks nothing at run time. It holds because SetUp registered a Subtitle
    // under this name.
    auto* caption = static_cast<tavik::Subtitle*>(tavik::Resource::GetResource("global.caption"));
    const ai::ResPtr handle("global.caption");
    EXPECT_EQ(&ai::SubtitleGetSignalStop(handle), &caption->GetStopSignal());
    EXPECT_EQ(&ai::SubtitleGetSignalCaptionUpdated(handle), &caption->GetCaptionUpdatedSignal());

    EXPECT_EQ(ErrorOf([] { ai::SubtitleGetSignalStop(ai::ResPtr("global.nothing")); }),
              "Resource not found: global.nothing");
    // The greeting exists but is a Text, so this failure comes from the class of the resource and
    // not from a lookup that found nothing.
    EXPECT_NE(ErrorOf([] { ai::SubtitleGetSignalCaptionUpdated(ai::ResPtr("global.greeting")); }), "");
}

} // namespace
} // namespace ai_test
