// The guides manager and its guides over arbitrary bytes. After the first
// byte, the bytes up to the first zero byte are the manager's init file (the
// three guide lists with their adjacent chains), the rest drive it: each
// group of four bytes is one operation, chosen by its first byte, with the
// other three as arguments (the saved positions, the personality, the
// test-done and won flags set to fuzzed values and read again, node
// changes, the carried particle, look-at ends, clicks, pause and resume,
// path ends and fade values), followed by one frame. The manager is read,
// activated, driven, deactivated and destroyed.

#include "LogicClassInput.h"
#include "MemoryDrive.h"
#include "RunLogs.h"
#include "world/World.h"

#include <ozm_ai_global/AiGuidesManager.h>
#include <ozm_ai_global/AiSplinePath.h>
#include <ozm_ai_global/Init.h>

#include <ozm_ai_tavik/AiCarryParticle.h>
#include <ozm_ai_tavik/AiGeometryFader.h>

#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/NevraNode.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Variable.h>

#include <ozm_tavik/ContainerResource.h>
#include <ozm_tavik/GeometryResource.h>
#include <ozm_tavik/InterpolatorLinear.h>
#include <ozm_tavik/Node.h>
#include <ozm_tavik/OrientationModifierLookAt.h>
#include <ozm_tavik/VariableResource.h>

#include <nevra/Node.h>

#include <base/Exception.h>
#include <base/Loader.h>
#include <base/RefPtr.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

using ai::AiCarryParticle;
using ai::AiGuidesManager;

// What init files may name: the state variables
// "global.state.3guides_puzzle.personality", ".test_done" and ".won", the
// hotspot "global.h_guide", the geometries "global.flare", "global.flame"
// and "global.waypoint", the interpolator "global.fade", the spline path
// "global.path", the flare fader "global.flare_fader" and the flare's fades
// "shared.i_guide_flare_fade_in" and "shared.i_guide_flare_fade_out".
const char* const kGeometries[] = {"h_guide", "flare", "flame", "waypoint", "hand_dummy"};
const char* const kLookAts[] = {"lookat_fire_guide",         "lookat_water_guide_hiding",
                                "lookat_wind_guide_hiding",  "lookat_guide_waiting",
                                "lookat_guide_to_give_offrands", "another"};
const uint16_t kNodes[] = {21, 30, 31};
constexpr char kState[] = "global.state.3guides_puzzle.";

template <class T>
void SetVariable(const char* name, const T& value)
{
    ai::VariableSetValue(ai::ResPtr((std::string(kState) + name).c_str()), value);
}

ai::Ai& AddService(ai::Ai* object, const char* name)
{
    ai_test::World::AddGlobal(new ai::AiResource(object), name);
    ai::InitStruct none(nullptr);
    object->OnLoadInitStruct(none);
    object->OnActivate();
    return *object;
}

class GuidesWorld : public ai_test::World {
public:
    GuidesWorld()
    {
        tavik::Node::Init();
        if (!Open())
            std::abort();
        Start();
        ai_fuzz::KeepCallLogs(false);
        ai::InitAi_global();
        for (const char* name : kGeometries) {
            oxa::RefPtr<nevra::Node> node(nevra::Node::Create());
            auto* geometry = new tavik::GeometryResource();
            geometry->Set(node.Get());
            AddGlobal(geometry, name)->Activate();
        }
        auto* puzzle = tavik::ContainerResource::Create();
        puzzle->SetName("3guides_puzzle");
        for (const char* name : {"FireGuidePosition", "WaterGuidePosition", "WindGuidePosition", "personality"})
            AddVariable(puzzle, name, ozm_base::Any(uint8_t(255)));
        AddVariable(puzzle, "test_done", ozm_base::Any(false));
        AddVariable(puzzle, "won", ozm_base::Any(false));
        ai::ResPtr("global.state").Cast<tavik::ContainerResource>()->AddChild(puzzle);
        m_Fade = AddGlobal(new tavik::InterpolatorLinear<float>(0.0f, 1.0f, 100), "fade");
        tavik::Context* shared = Manager()->GetSharedContext();
        m_FadeIn = new tavik::InterpolatorLinear<float>(0.0f, 1.0f, 100);
        m_FadeIn->SetName("i_guide_flare_fade_in");
        shared->AddResource(m_FadeIn);
        m_FadeOut = new tavik::InterpolatorLinear<float>(1.0f, 0.0f, 100);
        m_FadeOut->SetName("i_guide_flare_fade_out");
        shared->AddResource(m_FadeOut);
        m_Carry = new AiCarryParticle();
        AddGlobal(new ai::AiResource(m_Carry), "carry");
        m_Data.WriteText("init/carry.ai", "m_maxCarryNode(u32, 5)\nguide_paths.size(u32, 0)\n"
                                          "m_dummyInHand(string, global.hand_dummy)\n");
        oxa::Loader::ReleaseCachedFiles();
        {
            // Closed before anything else releases the loader's files.
            ai::InitStruct carryInit("/gamedata/init/carry.ai");
            m_Carry->OnLoadInitStruct(carryInit);
        }
        m_Carry->OnActivate();
        m_Path = static_cast<ai::AiSplinePath*>(&AddService(ai::AiSplinePath::Create(), "path"));
        AddService(ai::AiGeometryFader::Create(), "flare_fader");
        ChangeTo(6, 1, 21);
        Frame(0);
    }

    static void AddVariable(tavik::ContainerResource* parent, const char* name, const ozm_base::Any& value)
    {
        auto* variable = new tavik::VariableResource();
        variable->SetName(name);
        variable->InitValue(value);
        parent->AddChild(variable);
    }

    // The saved values of a new input: a new game.
    void Reset()
    {
        for (const char* name : {"FireGuidePosition", "WaterGuidePosition", "WindGuidePosition"})
            SetVariable(name, uint8_t(255));
        SetVariable("personality", uint8_t(0));
        SetVariable("test_done", false);
        SetVariable("won", false);
        if (m_Carry->GetPickType() == AiCarryParticle::PICK_TYPE_CARRIED)
            m_Carry->KillPickedParticle(true);
        m_Carry->SetForceNotToLookAtGuide(false);
        m_Path->Stop();
        ai::OrientationReset();
        // A second pick while one particle was carried leaves the first
        // hanging in the hand, where no release finds it: the hand is empty
        // for each input, as the world made it.
        if (nevra::Node* hand = ai::NevraNodeGetNode(ai::ResPtr("global.hand_dummy"))) {
            while (hand->GetChildrenCount() > 0)
                hand->RemoveChild(hand->GetChild(0));
        }
    }

    void Step(AiGuidesManager& manager, const uint8_t* step)
    {
        switch (step[0] % 12) {
        case 0:
            SetVariable("FireGuidePosition", step[1]);
            SetVariable("WaterGuidePosition", step[2]);
            SetVariable("WindGuidePosition", step[3]);
            manager.OnActivate();
            break;
        case 1:
            SetVariable("personality", step[1]);
            SetVariable("test_done", (step[2] & 1) != 0);
            SetVariable("won", (step[3] & 1) != 0);
            manager.UpdatePersonality();
            manager.UpdateGuideHotspot();
            break;
        case 2:
            ChangeTo(6, 1, kNodes[step[1] % std::size(kNodes)]);
            break;
        case 3:
            if (step[1] & 1) {
                oxa::RefPtr<nevra::Node> node(nevra::Node::Create());
                node->AddChild(nevra::Node::Create());
                m_Carry->PickParticle(AiCarryParticle::GuidePuzzleEmitterType(step[2] % 3), node.Get(), 1.0f, 4.0f,
                                      1e9f, oxa::Vector3(0, 0, 1), ai::ResPtr("NULL"), ai::ResPtr("NULL"), 5, 6);
            } else {
                m_Carry->KillPickedParticle((step[2] & 1) != 0);
            }
            break;
        case 4:
            tavik::COrientationModifierLookAt::GetSignalEndOfLookAt().Emit(
                oxa::BasicString(kLookAts[step[1] % std::size(kLookAts)]));
            break;
        case 5:
            if (step[1] & 1)
                manager.ResPause();
            else
                manager.ResResume();
            break;
        case 6:
            m_Carry->SetForceNotToLookAtGuide((step[1] & 1) != 0);
            manager.OnPickedParticleKill();
            m_Carry->SetForceNotToLookAtGuide(false);
            break;
        case 7: {
            bool handled = false, stop = false;
            ai::ResPtr hotspot("global.h_guide");
            if (step[1] & 1)
                manager.ForceEnableGuideHotspot();
            ai::GeometryGetSignalCursorClick(hotspot).Emit(nullptr, handled, stop);
            break;
        }
        case 8:
            if (step[1] % 3 == 0)
                manager.MoveFireGuide();
            else if (step[1] % 3 == 1)
                manager.MoveWaterGuide();
            else
                manager.MoveWindGuide();
            break;
        case 9:
            if (step[1] & 1)
                manager.Visible((step[2] & 1) != 0);
            else
                manager.Show((step[2] & 1) != 0);
            break;
        case 10:
            m_Path->GetSignalPathEnd().Emit(step[1] % 3);
            break;
        default: {
            // A fade value of each kind the signals may carry, then maybe an end.
            ozm_base::Any value = step[2] & 1 ? ozm_base::Any(static_cast<float>(step[3]) / 64.0f)
                                              : ozm_base::Any(static_cast<double>(step[3]) / 64.0);
            tavik::Interpolator* const fades[] = {m_Fade, m_FadeIn, m_FadeOut};
            tavik::Interpolator* fade = fades[step[1] % 3];
            fade->InterpolatorValueSignal.Emit(fade, value);
            if (step[2] & 2)
                fade->InterpolatorFinishedSignal.Emit(fade);
            break;
        }
        }
        Frame(step[3] % 64);
    }

    AiCarryParticle* m_Carry = nullptr;
    ai::AiSplinePath* m_Path = nullptr;
    tavik::Interpolator* m_Fade = nullptr;
    tavik::Interpolator* m_FadeIn = nullptr;
    tavik::Interpolator* m_FadeOut = nullptr;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static GuidesWorld world;
    static ai_fuzz::FuzzDrive drive("probe.ai");
    const ai_fuzz::ForgetLogsAtEnd forget(world);
    ai_fuzz::LogicClassInput input;
    if (!ai_fuzz::SplitLogicClassInput(data, size, 1, input))
        return 0;
    const auto* steps = reinterpret_cast<const uint8_t*>(input.arguments.data());
    const size_t stepSize = input.arguments.size();

    world.Reset();
    drive.SetBytes(input.init, input.initSize);
    oxa::Loader::ReleaseCachedFiles();
    ai::Ai* object = AiGuidesManager::Create();
    if (!object)
        return 0;
    auto& manager = static_cast<AiGuidesManager&>(*object);
    auto* resource = ai_test::World::AddGlobal(new ai::AiResource(object), "probe");
    // The file is closed before the drive: a context change releases the
    // loader's files.
    try {
        ai::InitStruct init("/fuzz/probe.ai");
        object->OnLoadInitStruct(init);
    } catch (const oxa::Exception&) {
    }
    try {
        object->OnActivate();
        // Where the lists' guides are: activation and the frame after it.
        world.ChangeTo(6, 1, 30);
        world.ChangeTo(6, 1, 21);
        world.Frame(16);
        for (size_t i = 0; i + 4 <= stepSize; i += 4) {
            try {
                world.Step(manager, steps + i);
            } catch (const oxa::Exception&) {
            }
        }
    } catch (const oxa::Exception&) {
    }
    try {
        manager.ResResume();
        world.Frame(16);
        object->OnDesactivate();
        world.Frame(16);
    } catch (const oxa::Exception&) {
    }
    delete resource;
    // And the new game again, so that the input frees the particle it left
    // carried and what carrying it made.
    world.Reset();
    return 0;
}
