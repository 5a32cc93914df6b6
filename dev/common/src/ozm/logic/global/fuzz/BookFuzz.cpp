// The book over arbitrary bytes: the bytes up to the first zero byte after
// the first are its init file; then eight bytes are the values a saved game
// brings back (the pages-turned and amulet use counts, little-endian), and
// every byte after them is one move of the player (a corner entered or
// left, a click, a drag or release of a rail at a position, a frame of a
// video, the amulet button, an exit request, a pause, frames of time). The
// book is read, activated, driven, deactivated and destroyed beside its
// panel and videos, rails, corners, interpolators, the interface bar with
// its amulet button, the amulet manager and the user controls.

#include "LogicClassInput.h"
#include "MemoryDrive.h"
#include "RenderFuzzWorld.h"
#include "RunLogs.h"
#include "world/BuiltPanel.h"
#include "world/Listener.h"
#include "world/CountedVideoSource.h"
#include "world/Rails.h"
#include "world/RenderModule.h"
#include "world/World.h"

#include <ozm_ai_global/AiBook.h>
#include <ozm_ai_global/Init.h>

#include <ozm_ai_tavik/AiAmuletManager.h>
#include <ozm_ai_tavik/AiGameInterfaceBar.h>
#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/AiResource.h>
#include <ozm_aisdk/CommandManager.h>
#include <ozm_aisdk/CommandRegistration.h>
#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>
#include <ozm_aisdk/Widget.h>

#include <ozm_tavik/Button.h>
#include <ozm_tavik/ContainerResource.h>
#include <ozm_tavik/GeometryResource.h>
#include <ozm_tavik/InterpolatorLinear.h>
#include <ozm_tavik/Node.h>
#include <ozm_tavik/RailResource.h>
#include <ozm_tavik/VariableResource.h>
#include <ozm_tavik/Video.h>
#include <ozm_tavik/Widget2D.h>

#include <base/Exception.h>
#include <base/Loader.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

using ai_fuzz::AddTo;
using ai_fuzz::AddVariable;
using ai_fuzz::Try;

const char* const kSides[2] = {"even", "odd"};

tavik::ContainerResource* AddGroup(tavik::Resource* parent, const char* name)
{
    return AddTo(parent, tavik::ContainerResource::Create(), name);
}

uint32_t ReadU32(const std::string& bytes, size_t at)
{
    uint32_t value = 0;
    for (size_t i = 0; i < 4 && at + i < bytes.size(); ++i)
        value |= uint32_t(static_cast<uint8_t>(bytes[at + i])) << (8 * i);
    return value;
}

// The world, made once for the run: what the book's init file may name.
class BookWorld : public ai_fuzz::RenderFuzzWorld {
public:
    BookWorld()
    {
        ai::CommandManager::DestroySingletonInstance();
        ai::RegisterCommandsCommandBlock();
        ai::RegisterCommandsVariable();
        ai::InitAi_global();
        tavik::Context* global = Manager()->GetGlobalContext();

        tavik::Resource* state = tavik::Resource::GetResource("global.state");
        AddVariable(AddGroup(state, "amulet"), "is_found", true);
        tavik::Resource* personality = AddGroup(state, "personality_test");
        AddVariable(personality, "player_personality_BookPage", uint32_t(0));
        AddVariable(personality, "player_personality_Amulet", uint32_t(0));

        auto* panel = AddTo(global, new ai_logic_test::BuiltPanel(), "p");
        panel->Build("distance(f32, 2) width(f32, 1.5) height(f32, 0.5) nx(u32, 3) ny(u32, 2)");
        for (int side = 0; side < 2; ++side) {
            m_Videos[side] = AddTo(panel->GetStatesContainer(), new tavik::Video(), kSides[side]);
            m_Videos[side]->Panel(panel);
            m_Videos[side]->Initialize();
            m_Rails[side] = ai_test::AddRail(*this, std::string("rail_") + kSides[side]);
            if (!m_Rails[side])
                std::abort();
            m_Corners[side] =
                AddTo(global, new tavik::GeometryResource(), (std::string("corner_") + kSides[side]).c_str());
            m_Corners[side]->Activate();
        }
        for (const char* name : {"fade", "saturation", "blur", "intensity", "game_bar_move"})
            AddTo(global, new tavik::InterpolatorLinear<float>(0.0f, 1.0f, 100), name);

        // The interface bar under "global.game_bar", its buttons and the
        // amulet button under its frame.
        std::string barInit;
        const char* const buttons[] = {"b_journal", "b_camera", "b_amulet", "b_zip"};
        for (int i = 0; i < 4; ++i) {
            AddTo(global, new tavik::Button(), buttons[i]);
            barInit += "m_buttonWidget[" + std::to_string(i) + "](string, global." + buttons[i] + ")\n";
        }
        auto* frame = AddTo(AddGroup(global, "game_interface_bar"), new tavik::Widget2D(), "bar_frame");
        AddTo(frame, new tavik::Button(), "amulet_button");
        m_Data.WriteText("init/bar.ai", barInit);
        m_Data.WriteText("init/manager.ai", "m_resIsFound(string, global.state.amulet.is_found)\n");
        oxa::Loader::ReleaseCachedFiles();
        auto* bar = new ai::AiGameInterfaceBar();
        AddTo(global, new ai::AiResource(bar), "game_bar");
        ai::InitStruct barFile("/gamedata/init/bar.ai");
        bar->OnLoadInitStruct(barFile);
        auto* manager = new ai::AiAmuletManager();
        AddTo(global, new ai::AiResource(manager), "amulet_manager");
        ai::InitStruct managerFile("/gamedata/init/manager.ai");
        manager->OnLoadInitStruct(managerFile);

        m_Controls = static_cast<ai::AiUserControls*>(ai::AiUserControls::Create());
        AddTo(global, new ai::AiResource(m_Controls), "user_controls");
        // The world has no other node: the book's change requests (leaving
        // once its effect has ended) are refused, and the book stays.
        ai::ContextGetSignalRequestChange().Connect(m_Refusal);
        Frame(0);
    }

    // The counts a saved game brings back, as the book reads them.
    static void SetSavedValues(uint32_t pagesTurned, uint32_t useCount)
    {
        Try([&] { ai::VariableSetValue(ai::ResPtr(ai::AiBook::kPagesTurnedVariable), pagesTurned); });
        Try([&] { ai::VariableSetValue(ai::ResPtr(ai::AiAmulet::kUseCountVariable), useCount); });
    }

    void Move(ai::Ai& book, uint8_t move, uint8_t value)
    {
        const int side = move & 1;
        const float position = value / 200.0f;
        switch ((move >> 1) % 10) {
        case 0:
            Try([&] { m_Corners[side]->GetSignalCursorEnter().Emit(m_Corners[side]); });
            break;
        case 1:
            Try([&] { m_Corners[side]->GetSignalCursorLeave().Emit(m_Corners[side]); });
            break;
        case 2:
            Try([&] {
                bool handled = false;
                bool stop = false;
                m_Corners[side]->GetSignalClick().EmitUntilStopped(m_Corners[side], handled, stop);
            });
            break;
        case 3:
            Try([&] { ai::CursorRailSetControlPointPosition(ai::ResPtr(m_Rails[side]), position); });
            break;
        case 4:
            Try([&] { m_Rails[side]->m_SignalReleased.Emit(m_Rails[side], position); });
            break;
        case 5:
            Try([&] { m_Videos[side]->VideoFrameChangeSignal.Emit(m_Videos[side], value); });
            break;
        case 6:
            Try([&] {
                bool handled = false;
                bool stop = false;
                ai::ResPtr button(ai::AiBook::kAmuletButton);
                ai::WidgetButtonGetSignalPress(button).Emit(button.GetPtr(), handled, stop);
            });
            break;
        case 7:
            Try([&] {
                uint32_t exit[4] = {6, 1, value, 0};
                m_Controls->m_signalExitSubnode.Emit(exit[0], exit[1], exit[2], exit[3]);
            });
            break;
        case 8:
            Try([&] { book.ResPause(); });
            Try([&] { book.ResResume(); });
            break;
        default:
            for (uint32_t i = 0; i <= value % 8; ++i)
                Try([&] { Frame(40); });
            break;
        }
    }

    void Drive(ai::Ai& book, const std::string& moves)
    {
        SetSavedValues(ReadU32(moves, 0), ReadU32(moves, 4));
        Try([&] { book.OnActivate(); });
        Try([&] { book.OnActivate(); });
        for (size_t i = 8; i + 1 < moves.size() && i < 8 + 2 * 256; i += 2)
            Move(book, static_cast<uint8_t>(moves[i]), static_cast<uint8_t>(moves[i + 1]));
        Try([&] { Frame(40); });
        Try([&] { book.OnDesactivate(); });
    }

    ai_test::InstalledVideoSource m_Source;
    tavik::Video* m_Videos[2] = {};
    tavik::RailResource* m_Rails[2] = {};
    tavik::GeometryResource* m_Corners[2] = {};
    ai::AiUserControls* m_Controls = nullptr;
    ai_test::FunctionListener<uint32_t, uint32_t, uint32_t, bool&, bool> m_Refusal{
        [](uint32_t, uint32_t, uint32_t, bool& allowed, bool) { allowed = false; }};
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static BookWorld world;
    static ai_fuzz::FuzzDrive drive("probe.ai");
    const ai_fuzz::ForgetLogsAtEnd forget(world);
    ai_fuzz::LogicClassInput input;
    if (!ai_fuzz::SplitLogicClassInput(data, size, 1, input))
        return 0;
    drive.SetBytes(input.init, input.initSize);
    oxa::Loader::ReleaseCachedFiles();
    ai::Ai* book = ai::AiBook::Create();
    if (!book)
        return 0;
    auto* resource = AddTo(ai_test::World::Manager()->GetGlobalContext(), new ai::AiResource(book), "probe");
    const std::string& moves = input.arguments;
    ai_fuzz::ReadInitAndDrive(*book, [&moves](ai::Ai& probe) { world.Drive(probe, moves); });
    delete resource;
    // The next input starts from still videos and rails let go.
    for (int side = 0; side < 2; ++side) {
        Try([&] { world.m_Videos[side]->Stop(); });
        Try([&] { ai::CursorRailRelease(ai::ResPtr(world.m_Rails[side])); });
    }
    return 0;
}
