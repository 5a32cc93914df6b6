#include "FlowWorld.h"
#include "ScriptedVideoSource.h"

#include <ozm_ai_global/AiFootstepTransition.h>
#include <ozm_ai_global/AiFootstepTransitionFade.h>

#include <ozm_ai_tavik/AiTransition.h>

#include <ozm_aisdk/AiResource.h>
#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Sound.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <ozm_tavik/Autoloader.h>
#include <ozm_tavik/PanelOptimizer.h>
#include <ozm_tavik/SoundResource.h>
#include <ozm_tavik/Video.h>
#include <ozm_tavik/VideoManager.h>

#include <ozm_snd/Sound.h>

#include <ozm_snd_recorder/RecordingEngine.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ai_logic_test {
namespace {

using ai::AiFootstepTransition;
using ai::AiFootstepTransitionFade;

// A transition that walks through the video "global.clip".
class WalkTransition : public ai::AiTransition {
public:
    WalkTransition() { m_video = ai::ResPtr("global.clip"); }
};

// The walk "global.walk" through the video "global.clip" at 15 frames per
// second, and sounds whose plays are counted by name.
class FootstepTransitionTest : public FlowWorld {
protected:
    void SetUp() override
    {
        tavik::VideoSource::Install(&m_Source);
        FlowWorld::SetUp();
        tavik::Autoloader::GetSingletonInstance()->SetEnabled(tavik::Autoloader::kSoundLoaderClass, true);
        // The engine starts what is played.
        snd_test::RecordingEngine::Get().eventHandle = 0x5000;
        m_Clip = new tavik::Video();
        m_Clip->SetName("clip");
        m_Clip->FileName("clips/clip.bik");
        Manager()->GetGlobalContext()->AddResource(m_Clip);
        m_Clip->Initialize();
        m_Clip->FrameRate(15.0f);
        Add(new ai::AiResource(new WalkTransition()), "walk");
        for (const char* name : {"stone", "wood", "start_a", "start_b", "start_d", "start_def", "end_a", "end_b",
                                 "end_def"})
            AddSound(name);
        Enter();
    }
    void TearDown() override
    {
        m_Steps.reset();
        m_Fade.reset();
        FlowWorld::TearDown();
        tavik::VideoSource::Install(nullptr);
        tavik::VideoManager::DestroySingletonInstance();
        tavik::PanelOptimizer::DestroySingletonInstance();
        m_Sounds.clear();
    }
    void AddSound(const char* name)
    {
        m_Sounds.push_back(std::make_unique<snd::Sound>(name, 1, 1));
        m_Sounds.back()->Init();
        m_Resources[name] = Add(new tavik::SoundResource(name, m_Sounds.back().get()), name);
        m_Counted.push_back(0);
    }
    // The sounds started since the last call, in the order they were added.
    std::vector<std::string> Played()
    {
        std::vector<std::string> played;
        for (std::size_t i = 0; i < m_Sounds.size(); ++i) {
            const uint32_t instances = m_Sounds[i]->GetInstanceNumber();
            for (uint32_t n = m_Counted[i]; n < instances; ++n)
                played.emplace_back(m_Sounds[i]->GetName());
            m_Counted[i] = instances;
        }
        return played;
    }

    static std::string Steps(const std::string& frequency, const std::vector<std::pair<uint32_t, const char*>>& items)
    {
        std::string init = "m_aiTransitionResPtr(string, global.walk)\n"
                           "m_footStepFrequency(u32, " + frequency + ")\n"
                           "m_footstep.size(u32, " + std::to_string(items.size()) + ")\n";
        for (std::size_t i = 0; i < items.size(); ++i) {
            const std::string item = "m_footstep.item[" + std::to_string(i) + "].";
            init += item + "m_nbFootstep(u32, " + std::to_string(items[i].first) + ")\n";
            init += item + "m_sound(string, global." + items[i].second + ")\n";
        }
        return init;
    }
    // The video's frames one by one; what each played, by frame.
    std::map<uint32_t, std::vector<std::string>> ShowFrames(uint32_t first, uint32_t last)
    {
        std::map<uint32_t, std::vector<std::string>> heard;
        for (uint32_t frame = first; frame <= last; ++frame) {
            ShowFrame(frame);
            if (auto played = Played(); !played.empty())
                heard[frame] = played;
        }
        return heard;
    }
    void ShowFrame(uint32_t frame) { ai::VideoGetSignalFrameChange(ai::ResPtr("global.clip")).Emit(m_Clip, frame); }

    void ArriveFrom(const char* node)
    {
        ai::VariableSetValue(ai::ResPtr("global.state.game.last_node"), oxa::BasicString(node));
        m_Fade->OnActivate();
        Step(16);
        Step(16);
    }
    // A change request as the context manager sends it; whether it stayed
    // allowed.
    bool Request(uint32_t world, uint32_t zone, uint32_t node)
    {
        bool allow = true;
        ai::ContextGetSignalRequestChange().Emit(world, zone, node, allow, true);
        return allow;
    }
    void Stop(const char* name)
    {
        ai::ResPtr handle(("global." + std::string(name)).c_str());
        ai::SoundGetSignalStop(handle).Emit(m_Resources[name]);
    }

    // Arrivals from w1_z02_n010 ("a" and "b"), departures to it ("a" first,
    // then "b"), w1_z02_n020 with its start switched off, and an item left
    // with the default node name.
    static constexpr const char* kFade = "m_defaultSoundStart(string, global.start_def)\n"
                                         "m_defaultSoundEnd(string, global.end_def)\n"
                                         "m_footstep.size(u32, 4)\n"
                                         "m_footstep.item[0].m_nodeToGo(string, w1_z02_n010)\n"
                                         "m_footstep.item[0].m_activateStart(bool, true)\n"
                                         "m_footstep.item[0].m_soundStart(string, global.start_a)\n"
                                         "m_footstep.item[0].m_activateEnd(bool, true)\n"
                                         "m_footstep.item[0].m_soundEnd(string, global.end_a)\n"
                                         "m_footstep.item[1].m_nodeToGo(string, w1_z02_n010)\n"
                                         "m_footstep.item[1].m_activateStart(bool, true)\n"
                                         "m_footstep.item[1].m_soundStart(string, global.start_b)\n"
                                         "m_footstep.item[1].m_activateEnd(bool, true)\n"
                                         "m_footstep.item[1].m_soundEnd(string, global.end_b)\n"
                                         "m_footstep.item[2].m_nodeToGo(string, w1_z02_n020)\n"
                                         "m_footstep.item[2].m_activateStart(bool, false)\n"
                                         "m_footstep.item[2].m_soundStart(string, global.start_d)\n"
                                         "m_footstep.item[2].m_activateEnd(bool, false)\n"
                                         "m_footstep.item[2].m_soundEnd(string, global.end_b)\n"
                                         "m_footstep.item[3].m_activateStart(bool, true)\n"
                                         "m_footstep.item[3].m_soundStart(string, global.start_b)\n"
                                         "m_footstep.item[3].m_activateEnd(bool, true)\n"
                                         "m_footstep.item[3].m_soundEnd(string, global.end_b)\n";

    tavik_test::ScriptedSource m_Source;
    tavik::Video* m_Clip = nullptr;
    std::vector<std::unique_ptr<snd::Sound>> m_Sounds;
    std::map<std::string, tavik::SoundResource*> m_Resources;
    std::vector<uint32_t> m_Counted;
    std::unique_ptr<AiFootstepTransition> m_Steps;
    std::unique_ptr<AiFootstepTransitionFade> m_Fade;
};

using Heard = std::map<uint32_t, std::vector<std::string>>;

TEST_F(FootstepTransitionTest, StepsFollowTheFrameRateAndPeriodUntilTheListIsUsedUp)
{
    // Half a second at 15 frames per second: a step every 7 frames.
    m_Steps = Make<AiFootstepTransition>(Steps("30", {{2, "stone"}, {3, "wood"}}));
    m_Steps->OnActivate();
    const Heard expected = {{2, {"stone"}}, {8, {"stone"}}, {15, {"wood"}}, {22, {"wood"}}, {29, {"wood"}}};
    EXPECT_EQ(expected, ShowFrames(1, 60));

    // The counts stay where the first walk left them: every item is already
    // used up, so each plays once more before the list ends.
    m_Steps->OnActivate();
    const Heard again = {{2, {"stone"}}, {8, {"wood"}}};
    EXPECT_EQ(again, ShowFrames(1, 60));
}

TEST_F(FootstepTransitionTest, AJumpCountsTheStepsItPassesAndPlaysOnlyTheLast)
{
    m_Steps = Make<AiFootstepTransition>(Steps("30", {{6, "stone"}, {1, "wood"}}));
    m_Steps->OnActivate();
    EXPECT_EQ((Heard{{2, {"stone"}}}), ShowFrames(1, 2));
    // From 2 to 30: the steps of 14, 21 and 28 are passed, the one of 35
    // is heard; four steps counted.
    EXPECT_EQ((Heard{{30, {"stone"}}}), ShowFrames(30, 30));
    EXPECT_EQ((Heard{{36, {"stone"}}, {43, {"wood"}}}), ShowFrames(31, 60)) << "the jump counted as four";
}

TEST_F(FootstepTransitionTest, CountsOfZeroEndAfterOneStepAndAZeroPeriodStillEnds)
{
    struct Case {
        const char* frequency;
        Heard heard;
    };
    const Case cases[] = {
        {"30", {{2, {"stone"}}, {8, {"wood"}}}},
        // No frames between steps: every step is passed at once, none heard.
        {"0", {}},
    };
    for (const Case& test : cases) {
        m_Steps = Make<AiFootstepTransition>(Steps(test.frequency, {{0, "stone"}, {0, "wood"}}));
        m_Steps->OnActivate();
        EXPECT_EQ(test.heard, ShowFrames(1, 40)) << test.frequency;
    }
}

TEST_F(FootstepTransitionTest, AnEmptyListFollowsNothingAndTheTransitionMustBeOne)
{
    m_Steps = Make<AiFootstepTransition>("m_aiTransitionResPtr(string, global.nowhere)\n");
    EXPECT_NO_THROW(m_Steps->OnActivate()) << "an empty list does not look for its transition";

    m_Steps = Make<AiFootstepTransition>("m_aiTransitionResPtr(string, global.nowhere)\n"
                                         "m_footStepFrequency(u32, 30)\n"
                                         "m_footstep.size(u32, 1)\n"
                                         "m_footstep.item[0].m_nbFootstep(u32, 1)\n"
                                         "m_footstep.item[0].m_sound(string, global.stone)\n");
    EXPECT_ANY_THROW(m_Steps->OnActivate());

    // Another logic class under the name is refused rather than followed.
    auto* other = new ai::AiResource(AiFootstepTransitionFade::Create());
    Add(other, "other");
    m_Steps = Make<AiFootstepTransition>(Steps("30", {{1, "stone"}}));
    m_Steps->GetAiTransition() = ai::ResPtr("global.other");
    m_Steps->OnActivate();
    EXPECT_TRUE(m_Capture.Contains("is no transition"));
    EXPECT_TRUE(ShowFrames(1, 20).empty());
}

TEST_F(FootstepTransitionTest, AnArrivalPlaysTheEndSoundsOfItsNodeOnceOrElseTheDefault)
{
    m_Fade = Make<AiFootstepTransitionFade>(kFade);
    ArriveFrom("w1_z02_n010");
    EXPECT_EQ((std::vector<std::string>{"end_a", "end_b"}), Played());

    // An item with its end switched off counts as a match: no default.
    ArriveFrom("w1_z02_n020");
    EXPECT_EQ(std::vector<std::string>{}, Played());

    // Nor does the item left with the default node name match a node.
    ArriveFrom("w1_z02_n030");
    EXPECT_EQ(std::vector<std::string>{"end_def"}, Played());
}

TEST_F(FootstepTransitionTest, ADeparturePlaysTheStartSoundOfItsNodeNeverHoldingTheRequest)
{
    m_Fade = Make<AiFootstepTransitionFade>(kFade);
    ArriveFrom("w1_z02_n030");
    Played();
    struct Case {
        uint32_t world, zone, node;
        std::vector<std::string> played;
    };
    const Case cases[] = {
        {1, 2, 10, {"start_a"}}, // the first of the node's items
        {1, 2, 20, {}},          // its start switched off: not the default either
        {1, 2, 30, {"start_def"}},
        {6, 2, 10, {}}, // nothing towards world 6
    };
    for (const Case& test : cases) {
        EXPECT_TRUE(Request(test.world, test.zone, test.node));
        EXPECT_EQ(test.played, Played()) << test.node;
    }
    EXPECT_FALSE(m_Fade->IsChangeNow());
}

TEST_F(FootstepTransitionTest, AFinishedStartSoundSilencesFurtherRequestsUntilTheNextActivation)
{
    m_Fade = Make<AiFootstepTransitionFade>(kFade);
    ArriveFrom("w1_z02_n030");
    Played();
    // A start sound stopping before this object played it means nothing.
    Stop("start_a");
    Stop("start_def");
    EXPECT_FALSE(m_Fade->IsChangeNow());

    for (const char* finished : {"start_a", "start_def"}) {
        ArriveFrom("w1_z02_n030");
        Played();
        Request(1, 2, finished == std::string("start_a") ? 10 : 30);
        EXPECT_EQ(std::vector<std::string>{finished}, Played());
        Stop(finished);
        EXPECT_TRUE(m_Fade->IsChangeNow()) << finished;
        Request(1, 2, 30);
        Request(1, 2, 10);
        EXPECT_EQ(std::vector<std::string>{}, Played()) << finished;
    }
    ArriveFrom("w1_z02_n030");
    EXPECT_FALSE(m_Fade->IsChangeNow());
}

} // namespace
} // namespace ai_logic_test
