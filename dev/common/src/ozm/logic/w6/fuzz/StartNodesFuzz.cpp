// World 6's start and ride nodes over arbitrary bytes: the first byte picks
// the class, the bytes up to the first zero byte after it are the object's
// init file, the rest a script, one step a byte: frames, clicks on the ride
// hotspot, the voice-over's end, look-at ends, video plays, activation,
// deactivation, pause and resume. The object lives beside the panel
// "global.p" with its videos "slide" and "other", the hotspot "global.hot",
// the sound "global.voice", the user controls and the menu manager, and is
// destroyed at the end of the input.

#include "LogicClassInput.h"
#include "MemoryDrive.h"
#include "RenderFuzzWorld.h"
#include "RunLogs.h"
#include "world/BuiltPanel.h"
#include "world/CountedVideoSource.h"
#include "world/RenderModule.h"
#include "world/World.h"

#include <ozm_ai_w6/Init.h>
#include <ozm_ai_w6/w6_z01_n010.h>
#include <ozm_ai_w6/w6_z01_n021.h>

#include <ozm_ai_tavik/AiMenuManager.h>
#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/AiResource.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Hotspot.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Sound.h>
#include <ozm_aisdk/Video.h>

#include <ozm_tavik/ContainerResource.h>
#include <ozm_tavik/CursorResource.h>
#include <ozm_tavik/GeometryResource.h>
#include <ozm_tavik/Node.h>
#include <ozm_tavik/SoundResource.h>
#include <ozm_tavik/Video.h>
#include <ozm_tavik/VolmActor.h>

#include <ozm_snd/Sound.h>

#include <base/Exception.h>
#include <base/Loader.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>

namespace {

using ai_fuzz::AddTo;
using ai_fuzz::Try;

// The index split from an input selects the class here, so a reordered or inserted entry makes an
// existing input drive another class.
const ai::Ai::Creator kClasses[] = {&ai::w6_z01_n021::Create, &ai::w6_z01_n010::Create};

// Bounds the work one input can ask for: of a script of 200 bytes the first 96 are played and the
// rest is ignored.
constexpr size_t kMaxSteps = 96;

class FuzzWorld : public ai_fuzz::RenderFuzzWorld {
public:
    FuzzWorld()
    {
        ai::InitAi_w6();
        tavik::Context* global = Manager()->GetGlobalContext();
        m_Panel = AddTo(global, new ai_logic_test::BuiltPanel(), "p");
        m_Panel->Build("distance(f32, 2) width(f32, 1.5) height(f32, 0.5) nx(u32, 3) ny(u32, 2)");
        // The loop variable is a reference to the array's slot, so the assignment fills m_Videos
        // and the address comparison gives the first slot the name "slide".
        for (tavik::Video*& video : m_Videos) {
            video = AddTo(m_Panel->GetStatesContainer(), new tavik::Video(), &video == &m_Videos[0] ? "slide" : "other");
            video->Panel(m_Panel);
            video->Initialize();
            video->FrameRate(25.0f);
        }
        AddTo(global, new tavik::GeometryResource(), "hot")->Activate();
        // The sound resource is handed only the raw pointer, so m_Voice has to keep the sound
        // alive while the world plays.
        m_Voice = std::make_unique<snd::Sound>("voice", 1, 1);
        m_Voice->Init();
        global->AddResource(new tavik::SoundResource("voice", m_Voice.get()));
        tavik::ContainerResource* cursor = AddTo(global, tavik::ContainerResource::Create(), "cursor");
        auto* description = new tavik::CursorResource();
        description->SetName("hand_cursor");
        cursor->AddChild(description);
        auto* hand = new tavik::VolmActor();
        hand->SetName("hand_a");
        cursor->AddChild(hand);
        Service(ai::AiUserControls::Create(), "user_controls", "");
        Service(ai::AiMenuManager::Create(), "menu_manager", "");
        Frame(0);
    }

    // Each call has its own Try, so what Try absorbs costs a single step: the next bytes still
    // play and the closing deactivation is still reached.
    void Drive(ai::Ai& object, const std::string& script)
    {
        Try([&] { object.OnActivate(); });
        const size_t steps = script.size() < kMaxSteps ? script.size() : kMaxSteps;
        for (size_t i = 0; i < steps; ++i)
            Try([&] { Step(object, static_cast<uint8_t>(script[i])); });
        Try([&] { object.OnDesactivate(); });
    }

    // The next input starts from still videos.
    void Rest()
    {
        for (tavik::Video* video : m_Videos)
            Try([&] { video->Stop(); });
        // The reset takes no object: the look-at state is shared by all inputs and would otherwise
        // carry over into the next one.
        Try([] { ai::OrientationReset(); });
    }

private:
    // The init text is written as "init/user_controls.ai", for example, and opened as
    // "/gamedata/init/user_controls.ai". The loader's cache is dropped in between so that the file
    // is read as just written. The object is registered under its name before it reads its init
    // data and is activated.
    void Service(ai::Ai* object, const char* name, const char* init)
    {
        m_Data.WriteText(std::string("init/") + name + ".ai", init);
        oxa::Loader::ReleaseCachedFiles();
        AddTo(Manager()->GetGlobalContext(), new ai::AiResource(object), name);
        ai::InitStruct file(("/gamedata/init/" + std::string(name) + ".ai").c_str());
        object->OnLoadInitStruct(file);
        object->OnActivate();
    }

    // The remainder by 12 picks the action and the top bit its variant where there is one. Byte 2
    // clicks with the hotspot disabled; byte 134 (0x86) also leaves remainder 2 but has the top
    // bit set, so it clicks with the hotspot enabled.
    void Step(ai::Ai& object, uint8_t step)
    {
        switch (step % 12) {
        case 0:
            Frame(40);
            break;
        case 1:
            Frame(100);
            break;
        case 2: {
            ai::ResPtr hot("global.hot");
            bool handled = false;
            bool stop = false;
            ai::HotspotEnable(hot, (step & 0x80) != 0);
            // The click is emitted on the signal itself, so it is sent in the disabled case too.
            ai::GeometryGetSignalCursorClick(hot).EmitUntilStopped(hot.GetPtr(), handled, stop);
            break;
        }
        // The stop signal is sent by hand, so the voice-over's end can come at any point of the
        // script, even if the voice was not started.
        case 3: {
            ai::ResPtr voice("global.voice");
            ai::SoundGetSignalStop(voice).Emit(voice.GetPtr());
            break;
        }
        case 4:
            ai::OrientationGetSignalEndOfLookAt().Emit(oxa::BasicString("lookat_joyride"));
            break;
        case 5:
            ai::OrientationGetSignalEndOfLookAt().Emit(oxa::BasicString((step & 0x80) ? "" : "lookat_other"));
            break;
        case 6:
        case 7:
            ai::VideoPlay(ai::ResPtr(step % 12 == 6 ? "global.p.states.slide" : "global.p.states.other"));
            break;
        // These calls need not pair up: byte 9 activates an object that Drive has already
        // activated, and byte 8 as the last step makes Drive's own deactivation the second in a
        // row.
        case 8:
            object.OnDesactivate();
            break;
        case 9:
            object.OnActivate();
            break;
        case 10:
            object.ResPause();
            break;
        default:
            object.ResResume();
            break;
        }
    }

    // Members are constructed before the constructor's body runs, so the video source exists
    // before the videos are initialized.
    ai_test::InstalledVideoSource m_Source;
    ai_logic_test::BuiltPanel* m_Panel = nullptr;
    tavik::Video* m_Videos[2] = {};
    std::unique_ptr<snd::Sound> m_Voice;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Built at the first input and kept for the whole run, so whatever an input changes in it has
    // to be undone before the next one.
    static FuzzWorld world;
    static ai_fuzz::FuzzDrive drive("probe.ai");
    const ai_fuzz::ForgetLogsAtEnd forget(world);
    ai_fuzz::LogicClassInput input;
    if (!ai_fuzz::SplitLogicClassInput(data, size, std::size(kClasses), input))
        return 0;
    // The bytes go in before the cache is dropped, so that the object reads this input's init file
    // and not the previous one's.
    drive.SetBytes(input.init, input.initSize);
    oxa::Loader::ReleaseCachedFiles();
    ai::Ai* object = kClasses[input.classIndex]();
    if (!object)
        return 0;
    auto* resource = AddTo(ai_test::World::Manager()->GetGlobalContext(), new ai::AiResource(object), "probe");
    const std::string& script = input.arguments;
    ai_fuzz::ReadInitAndDrive(*object, [&script](ai::Ai& probe) { world.Drive(probe, script); });
    // The global context outlives the input and the next input adds a resource with the same name,
    // so this one has to go first.
    delete resource;
    world.Rest();
    return 0;
}
