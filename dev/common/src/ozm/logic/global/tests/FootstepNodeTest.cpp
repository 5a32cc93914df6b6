#include "FlowWorld.h"
#include "world/Listener.h"

#include <ozm_ai_global/AiFootstepNode.h>

#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/Sound.h>
#include <ozm_aisdk/Util.h>

#include <ozm_tavik/Autoloader.h>
#include <ozm_tavik/SoundResource.h>

#include <ozm_snd/Instance.h>
#include <ozm_snd/Sound.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace ai_logic_test {
namespace {

using ai::AiFootstepNode;

// The shared tuning at a threshold of 10 to 11 degrees, full volume above
// a speed of 2 and -20 dB at rest, with the shared sounds a test gives and
// the footsteps object made before the node is entered.
class FootstepNodeTest : public FlowWorld {
protected:
    void SetUp() override
    {
        FlowWorld::SetUp();
        tavik::Autoloader::GetSingletonInstance()->SetEnabled(tavik::Autoloader::kSoundLoaderClass, true);
        ai::Util::RandNum().Randomize(1);
        StateVariable("footstep.rotationPivotAngleMin", ozm_base::Any(10.0f));
        StateVariable("footstep.rotationPivotAngleMax", ozm_base::Any(10.0f));
        StateVariable("footstep.rotationSpeedMaxSound", ozm_base::Any(2.0f));
        StateVariable("footstep.dbSoundMin", ozm_base::Any(-20.0f));
    }
    void TearDown() override
    {
        m_Footsteps.reset();
        FlowWorld::TearDown();
        m_Sounds.clear();
    }

    // Shared sounds of those names, placed (type 0) or heard everywhere.
    void SharedSounds(const std::vector<std::pair<const char*, bool>>& sounds)
    {
        auto* folder = tavik::ContainerResource::Create();
        folder->SetName("sound");
        for (const auto& [name, placed] : sounds) {
            m_Sounds.push_back(std::make_unique<snd::Sound>(name, 1, 1));
            m_Sounds.back()->Init();
            m_Sounds.back()->SetSoundType(placed ? snd::Sound::kPlaced : snd::Sound::kEverywhere);
            // A placed sound is heard only where the node places it: here.
            if (placed)
                m_Sounds.back()->SetCurrentSetting(&m_Sounds.back()->GetDefaultSetting());
            folder->AddChild(new tavik::SoundResource(name, m_Sounds.back().get()));
        }
        Manager()->GetSharedContext()->AddResource(folder);
    }
    snd::Sound& SoundNamed(const std::string& name)
    {
        for (auto& sound : m_Sounds)
            if (name == sound->GetName())
                return *sound;
        throw std::runtime_error(name);
    }
    void Start(const std::string& init = "")
    {
        Enter();
        ai::CameraResetYaw();
        ai::CameraSetYaw(100.0f);
        m_Footsteps = Make<AiFootstepNode>(init);
        m_Footsteps->OnActivate();
        // The node's activation as the object, made before it, hears it.
        ai::ContextGetSignalActivate().Emit(6, 1, 21);
    }
    // One frame at that yaw.
    void TurnTo(float yaw)
    {
        ai::CameraSetYaw(yaw);
        Step(16);
    }
    std::string Bound() const
    {
        return m_Footsteps->GetSound().Exist() ? m_Footsteps->GetSound().GetShortName() : "NULL";
    }

    std::vector<std::unique_ptr<snd::Sound>> m_Sounds;
    std::unique_ptr<AiFootstepNode> m_Footsteps;
};

TEST_F(FootstepNodeTest, TheFirstPlacedSoundWhoseNameBeginsWithThePivotPrefixIsTaken)
{
    SharedSounds({{"FS_Pivo", true}, {"FS_PivotAnywhere", false}, {"FS_Pivot", true}, {"FS_Pivot_wood", true}});
    Start();
    EXPECT_EQ("FS_Pivot", Bound());
    ai::ContextGetSignalDeactivate().Emit(6, 1, 21);
    EXPECT_EQ("NULL", Bound()) << "a deactivation forgets it";
}

TEST_F(FootstepNodeTest, WithoutAPivotSoundTurningPlaysNothing)
{
    SharedSounds({{"FS_Pivo", true}, {"FS_PivotAnywhere", false}});
    Start();
    EXPECT_EQ("NULL", Bound());
    for (float yaw : {130.0f, 160.0f, 190.0f})
        TurnTo(yaw);
    EXPECT_EQ(0u, SoundNamed("FS_Pivo").GetInstanceNumber());
    EXPECT_EQ(0u, SoundNamed("FS_PivotAnywhere").GetInstanceNumber());
}

TEST_F(FootstepNodeTest, StepsFollowTheAccumulatedTurnAndWaitForTheReadyTimer)
{
    SharedSounds({{"FS_Pivot_stone", true}});
    Start();
    snd::Sound& step = SoundNamed("FS_Pivot_stone");
    uint32_t played = 0;
    FunctionListener<tavik::Resource*> onPlay([&](tavik::Resource*) { ++played; });
    ai::SoundGetSignalPlay(m_Footsteps->GetSound()).Connect(onPlay);

    // Small turns back and forth cancel out, also across the wrap of the yaw.
    for (float yaw : {105.0f, 100.0f, 106.0f, 100.0f, 96.0f, 100.0f})
        TurnTo(yaw);
    EXPECT_EQ(0u, played);
    for (float yaw : {92.0f, 84.0f, 76.0f, 68.0f, 60.0f, 52.0f, 44.0f, 36.0f, 28.0f, 20.0f, 12.0f, 4.0f})
        TurnTo(yaw);
    Step(250);
    const uint32_t approach = played;
    EXPECT_GE(approach, 1u) << "a long turn steps";
    for (float yaw : {359.0f, 1.0f, 358.0f, 2.0f, 357.0f, 0.0f})
        TurnTo(yaw);
    EXPECT_EQ(approach, played) << "jitter across the wrap is no turn";
    played = 0;
    Step(250);
    const uint32_t instances = step.GetInstanceNumber();

    // A turn past the threshold plays at once; a rest gives the quietest.
    TurnTo(346.0f);
    EXPECT_EQ(1u, played);
    ASSERT_EQ(instances + 1, step.GetInstanceNumber()) << "played over what plays";
    // The volume reaches the sound's first playing instance.
    EXPECT_FLOAT_EQ(-20.0f, step.GetInstance(0)->GetVolumeAi());
    EXPECT_FALSE(m_Footsteps->IsReady());
    EXPECT_EQ(0.0f, m_Footsteps->GetAccumulatedTurn());

    // A second step within the ready time is skipped but still starts over.
    TurnTo(334.0f);
    EXPECT_EQ(1u, played);
    EXPECT_EQ(0.0f, m_Footsteps->GetAccumulatedTurn());
    Step(250);
    EXPECT_TRUE(m_Footsteps->IsReady());
    TurnTo(322.0f);
    EXPECT_EQ(2u, played);

    // Between a node's deactivation and the next activation nothing is watched.
    ai::ContextGetSignalDeactivate().Emit(6, 1, 21);
    Step(250);
    TurnTo(200.0f);
    EXPECT_EQ(2u, played);
}

TEST_F(FootstepNodeTest, TheVolumeRisesWithTheTurningSpeedAndAZeroFullSpeedKeepsIt)
{
    struct Case {
        float speed;
        float speedMax;
        bool applies;
        float volume;
    };
    const Case cases[] = {
        {0.0f, 2.0f, true, -20.0f}, {1.0f, 2.0f, true, -10.0f}, {2.0f, 2.0f, true, 0.0f},
        {5.0f, 2.0f, true, 0.0f},   {1.0f, 0.0f, false, 0.0f},  {1.0f, -1.0f, false, 0.0f},
    };
    for (const Case& c : cases) {
        float volume = 99.0f;
        EXPECT_EQ(c.applies, AiFootstepNode::StepVolume(c.speed, c.speedMax, -20.0f, volume)) << c.speed;
        if (c.applies) {
            EXPECT_FLOAT_EQ(c.volume, volume) << c.speed << " of " << c.speedMax;
        }
    }
    // Folding keeps every change within half a turn, either way.
    const std::pair<float, float> folds[] = {{358.0f, -2.0f}, {-358.0f, 2.0f}, {180.0f, 180.0f},
                                             {-180.0f, 180.0f}, {540.0f, 180.0f}, {12.0f, 12.0f}};
    for (const auto& [change, folded] : folds)
        EXPECT_FLOAT_EQ(folded, AiFootstepNode::FoldYawChange(change)) << change;
}

} // namespace
} // namespace ai_logic_test
