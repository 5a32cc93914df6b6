// The amulet's visions over arbitrary bytes: the first byte picks the class,
// the next four are the use count a saved game gives back, the bytes up to
// the first zero byte after them are the object's init file (interpolators,
// looping, times, video, sound, nodes, blocks), and each byte after the zero
// is one event: a frame of that length, the space bar, a flashback starting
// or ending, the voice starting or stopping, the video's last frame, the
// fade's end or an exit request. The object is read and activated beside
// the amulet's services, four animation interpolators and a plain one, a
// panel with its video and command blocks, driven, deactivated and
// destroyed.

#include "LogicClassInput.h"
#include "MemoryDrive.h"
#include "RenderFuzzWorld.h"
#include "RunLogs.h"
#include "world/BuiltPanel.h"
#include "world/CountedVideoSource.h"
#include "world/RenderModule.h"
#include "world/World.h"

#include <ozm_ai_global/AiAmulet.h>
#include <ozm_ai_global/AiAmuletCinematic.h>
#include <ozm_ai_global/AiAmuletCmd.h>
#include <ozm_ai_global/AiAmuletStaticVisualDestination.h>
#include <ozm_ai_global/AiAmuletStaticVisualSource.h>
#include <ozm_ai_global/AiAmuletVoiceOver.h>
#include <ozm_ai_global/Init.h>

#include <ozm_ai_tavik/AiAmuletManager.h>
#include <ozm_ai_tavik/AiOptionsManager.h>
#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/AiResource.h>
#include <ozm_aisdk/CommandBlock.h>
#include <ozm_aisdk/CommandManager.h>
#include <ozm_aisdk/CommandRegistration.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Input.h>
#include <ozm_aisdk/Interpolator.h>
#include <ozm_aisdk/ScreenEffect.h>
#include <ozm_aisdk/Sound.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>

#include <ozm_tavik/ContainerResource.h>
#include <ozm_tavik/InputManager.h>
#include <ozm_tavik/InterpolatorLinear.h>
#include <ozm_tavik/InterpolatorVolm.h>
#include <ozm_tavik/Node.h>
#include <ozm_tavik/SoundResource.h>
#include <ozm_tavik/VariableResource.h>
#include <ozm_tavik/Video.h>

#include <ozm_snd/Sound.h>

#include <base/Exception.h>
#include <base/Loader.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using ai_fuzz::AddTo;
using ai_fuzz::AddVariable;
using ai_fuzz::Try;

const ai::Ai::Creator kClasses[] = {
    &ai::AiAmuletCinematic::Create,          &ai::AiAmuletVoiceOver::Create, &ai::AiAmuletStaticVisualSource::Create,
    &ai::AiAmuletStaticVisualDestination::Create, &ai::AiAmuletCmd::Create,
};

constexpr size_t kStoredSize = 4;

tavik::ContainerResource* Group(tavik::Resource* parent, const char* name)
{
    return AddTo(parent, tavik::ContainerResource::Create(), name);
}

// The world, made once for the run: what init files may name.
class FuzzWorld : public ai_fuzz::RenderFuzzWorld {
public:
    FuzzWorld()
    {
        tavik::InputManager::Init(nullptr);
        ai::CommandManager::DestroySingletonInstance();
        ai::RegisterCommandsCommandBlock();
        ai::RegisterCommandsVariable();
        ai::RegisterCommandsVideo();
        ai::InitAi_global();
        tavik::Context* global = Manager()->GetGlobalContext();
        tavik::Resource* state = tavik::Resource::GetResource("global.state");
        AddVariable(Group(state, "amulet"), "is_found", ozm_base::Any(true));
        AddVariable(Group(state, "personality_test"), "player_personality_Amulet", ozm_base::Any(uint32_t{0}));

        auto* manager = new ai::AiAmuletManager();
        AddTo(global, new ai::AiResource(manager), "amulet_manager");
        manager->OnActivate();
        m_Manager = manager;
        m_Controls = static_cast<ai::AiUserControls*>(ai::AiUserControls::Create());
        AddTo(global, new ai::AiResource(m_Controls), "user_controls");
        // Made, not activated: its first frame would read an options file.
        AddTo(global, new ai::AiResource(ai::AiOptionsManager::Create()), "options_manager");

        for (const char* name : {"fade", "saturation", "blur", "color"}) {
            auto* interpolator = AddTo(global, new tavik::InterpolatorVolmLinearReal(), name);
            for (int i = 0; i < 3; ++i) {
                auto* animation = new VOLM::Animation;
                auto* track = new VOLM::TrackLinear_Real;
                track->SetName("value");
                track->AddKey({0.0f, static_cast<float>(i)});
                track->AddKey({1.0f, static_cast<float>(i) + 0.5f});
                animation->AddTrack(track);
                interpolator->Add(animation);
            }
            interpolator->Duration(700.0f);
        }
        // Of another kind, and of another value type.
        AddTo(global, new tavik::InterpolatorLinear<float>(0.0f, 1.0f, 100), "linear");
        AddTo(global, new tavik::InterpolatorVolmSimpleU16(), "words");

        m_Panel = AddTo(global, new ai_logic_test::BuiltPanel(), "p");
        m_Panel->Build("distance(f32, 2) width(f32, 1.5) height(f32, 0.5) nx(u32, 3) ny(u32, 2)");
        m_Video = AddTo(m_Panel->GetStatesContainer(), new tavik::Video(), "slide");
        m_Video->Panel(m_Panel);
        m_Video->Initialize();

        m_Voice = std::make_unique<snd::Sound>("voice", 1, 1);
        m_Voice->Init();
        m_VoiceResource = AddTo(global, new tavik::SoundResource("voice", m_Voice.get()), "voice");

        for (const char* name : {"begin", "end"}) {
            m_Data.WriteText(std::string("common/command_block/") + name + ".cmd", "VideoStop(global.p.states.slide)\n");
            AddTo(global, new ai::CommandBlock(), name)->Load(nullptr, global);
        }
        Frame(0);
    }

    // A saved game's use count: now and then stored as a real number, which
    // the count does not take.
    static void Restore(const uint8_t* stored)
    {
        uint32_t count = 0;
        std::memcpy(&count, stored, sizeof count);
        const ai::ResPtr variable(ai::AiAmulet::kUseCountVariable);
        Try([&] {
            if ((count & 0xff) == 0xff)
                ai::VariableSetValue(variable, static_cast<float>(count));
            else
                ai::VariableSetValue(variable, count);
        });
    }

    void Drive(ai::Ai& object, const std::string& events)
    {
        Try([&] { object.OnActivate(); });
        Try([&] { object.OnActivate(); });
        for (const char event : events) {
            const uint8_t byte = static_cast<uint8_t>(event);
            const uint32_t value = byte >> 3;
            switch (byte & 7) {
            case 0:
                Try([&] { Frame(value * 20); });
                break;
            case 1:
                Try([&] {
                    tavik::KeyEvent key;
                    key.m_Key = (value & 1) ? ai::AiAmulet::kInterruptKey : value;
                    ai::InputGetSignalKey(ai::INPUT_CATEGORY_GAME).Emit(key);
                });
                break;
            case 2:
                Try([&] { m_Manager->ExecuteFlashback(); });
                break;
            case 3:
                Try([&] { m_Manager->EndFlashback(); });
                break;
            case 4:
                Try([&] {
                    if (value & 1)
                        m_VoiceResource->SignalPlay.Emit(m_VoiceResource);
                    else
                        m_VoiceResource->SignalStop.Emit(m_VoiceResource);
                });
                break;
            case 5:
                Try([&] { ai::VideoGetSignalLastFrame(ai::ResPtr(m_Video)).Emit(m_Video); });
                break;
            case 6:
                Try([&] {
                    tavik::Resource* fade = tavik::Resource::GetResource((value & 1) ? "global.linear" : "global.fade");
                    ai::ResPtr handle(fade);
                    ai::InterpolatorGetSignalFinished(handle).Emit(fade);
                });
                break;
            default:
                Try([&] {
                    uint32_t exit[4] = {6, 1, value, 0};
                    m_Controls->m_signalExitSubnode.Emit(exit[0], exit[1], exit[2], exit[3]);
                });
                break;
            }
        }
        // An effect still running plays out.
        for (int i = 0; i < 20; ++i)
            Try([&] { Frame(100); });
        Try([&] { object.OnDesactivate(); });
    }

    // The next input starts without a vision, a context change or a video
    // playing.
    void Settle()
    {
        Try([&] { m_Manager->EndFlashback(); });
        Try([&] { m_Video->Stop(); });
        ai::AfxAmuletDisable();
        Manager()->ContextChange(tavik::ContextIdentifier(6, 1, 21));
        Try([&] { Manager()->Update(); });
    }

    ai_test::InstalledVideoSource m_Source;
    ai::AiAmuletManager* m_Manager = nullptr;
    ai::AiUserControls* m_Controls = nullptr;
    ai_logic_test::BuiltPanel* m_Panel = nullptr;
    tavik::Video* m_Video = nullptr;
    std::unique_ptr<snd::Sound> m_Voice;
    tavik::SoundResource* m_VoiceResource = nullptr;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzWorld world;
    static ai_fuzz::FuzzDrive drive("probe.ai");
    const ai_fuzz::ForgetLogsAtEnd forget(world);
    if (size < 1 + kStoredSize)
        return 0;
    FuzzWorld::Restore(data + 1);
    // The class byte, then what follows the stored values.
    std::vector<uint8_t> rest(data, data + 1);
    rest.insert(rest.end(), data + 1 + kStoredSize, data + size);
    ai_fuzz::LogicClassInput input;
    if (!ai_fuzz::SplitLogicClassInput(rest.data(), rest.size(), std::size(kClasses), input))
        return 0;
    drive.SetBytes(input.init, input.initSize);
    oxa::Loader::ReleaseCachedFiles();
    ai::Ai* object = kClasses[input.classIndex]();
    if (!object)
        return 0;
    auto* resource = AddTo(ai_test::World::Manager()->GetGlobalContext(), new ai::AiResource(object), "probe");
    // The init file is let go before the drive: a vision that changes
    // context has the loader release its cached files.
    bool read = false;
    Try([&] {
        ai::InitStruct init("/fuzz/probe.ai");
        object->OnLoadInitStruct(init);
        read = true;
    });
    if (read)
        world.Drive(*object, input.arguments);
    delete resource;
    world.Settle();
    return 0;
}
