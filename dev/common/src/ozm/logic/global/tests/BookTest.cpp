#include "world/BuiltPanel.h"
#include "world/GlobalServices.h"
#include "world/NodeServiceWorld.h"
#include "world/Rails.h"

#include <ozm_ai_global/AiBook.h>

#include <ozm_ai_tavik/AiAmuletManager.h>
#include <ozm_ai_tavik/AiGameInterfaceBar.h>
#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/AiResource.h>
#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Sound.h>
#include <ozm_aisdk/Video.h>
#include <ozm_aisdk/Widget.h>

#include <ozm_tavik/Button.h>
#include <ozm_tavik/ContainerResource.h>
#include <ozm_tavik/InputEvents.h>
#include <ozm_tavik/InterpolatorLinear.h>
#include <ozm_tavik/VariableResource.h>
#include <ozm_tavik/Widget2D.h>

#include <ozm_snd/Manager.h>

#include <base/Loader.h>

#include <memory>
#include <string>
#include <vector>

namespace ai_logic_test {
namespace {

using ai::AiBook;
using ai::ResPtr;
using Side = AiBook::PageSide;
constexpr Side kLeft = AiBook::PAGE_SIDE_LEFT;
constexpr Side kRight = AiBook::PAGE_SIDE_RIGHT;

// Init-file key and the short name of the test's sound for it.
const char* const kSoundKeys[][2] = {
    {"m_sndCoverOpen", "cover_open"},          {"m_sndCoverOpenEnd", "cover_open_end"},
    {"m_sndCoverClose", "cover_close"},        {"m_sndCoverCloseEnd", "cover_close_end"},
    {"m_sndCoverCornerGrabIn", "cover_grab"},  {"m_sndPageCornerGrabIn", "page_grab_in"},
    {"m_sndPageCornerGrabOut", "page_grab_out"}, {"m_sndPageStart", "page_start"},
    {"m_sndPageMid", "page_mid"},              {"m_sndPageEnd", "page_end"},
    {"m_sndAmuletStart", "amulet_start"},      {"m_sndAmuletLoop", "amulet_loop"},
    {"m_sndAmuletEnd", "amulet_end"},
};

struct BookSetup {
    uint32_t pages = 2;
    uint32_t framesPerPage = 12;
    uint32_t cornerFrames = 3;
    float turnAt = 0.5f;
    uint32_t waitVoiceOver = 300;
    uint32_t waitAmuletEffect = 600;
    // Each of the 14 page blocks is a block of the test, or names nothing.
    bool blocks = true;
    // An effect with an intro of 200 ms and cross-fades of 100 ms.
    bool looping = false;
};

std::string BookInit(const BookSetup& setup)
{
    std::string text = std::string("m_fadeInterpolator(string, global.fade)\n")
                       + "m_saturationInterpolator(string, global.saturation)\n"
                       "m_blurInterpolator(string, global.blur)\n"
                       "m_vertexColorIntensityInterpolator(string, global.intensity)\n"
                       "m_isLooping(bool, " +
                       std::string(setup.looping ? "true" : "false") +
                       ")\nm_timeBeforeLoop(u32, 200)\nm_totalBlendTime(u32, 100)\n";
    text += "m_nbPages(u32, " + std::to_string(setup.pages) + ")\n";
    text += "m_nbFrameCorner(u32, " + std::to_string(setup.cornerFrames) + ")\n";
    text += "m_nbFramePerPage(u32, " + std::to_string(setup.framesPerPage) + ")\n";
    text += "m_posTurnPage(f32, " + std::to_string(setup.turnAt) + ")\n";
    text += "m_waitVoiceOver(u32, " + std::to_string(setup.waitVoiceOver) + ")\n";
    text += "m_waitAmuletEffect(u32, " + std::to_string(setup.waitAmuletEffect) + ")\n";
    text += "m_panel(string, global.p)\n"
            "m_video[0](string, global.p.states.even)\nm_video[1](string, global.p.states.odd)\n"
            "m_rail[0](string, global.rail_even)\nm_rail[1](string, global.rail_odd)\n"
            "m_hotspotRail[0](string, global.corner_even)\nm_hotspotRail[1](string, global.corner_odd)\n"
            "m_hand(string, global.cursor.hand_a)\n";
    // The page sounds, then the amulet's, in the file's order.
    for (const auto& [key, name] : kSoundKeys)
        if (std::string(key).find("Amulet") == std::string::npos)
            text += std::string(key) + "(string, global." + name + ")\n";
    for (const auto& [key, name] : kSoundKeys)
        if (std::string(key).find("Amulet") != std::string::npos)
            text += std::string(key) + "(string, global." + name + ")\n";
    for (const char* list : {"play", "stop"})
        for (uint32_t i = 0; i < AiBook::kVoiceBlockCount; ++i)
            text += std::string("m_") + list + "CommandBlock[" + std::to_string(i) + "](string, " +
                    (setup.blocks ? "global." + std::string(list) + "_" + std::to_string(i + 1) : "NULL") + ")\n";
    return text;
}

// A close-up of a book: the panel "global.p" whose states "even" and "odd"
// are the left and right page-turn videos (40 frames each), a rail and a
// corner hotspot per side, the page and amulet sounds, a play and a stop
// block per page that write "play <page>" and "stop <page>", the interface
// bar "global.game_bar" with its amulet button, the amulet manager (the
// amulet found) and the user controls. Every sound played or stopped is
// written down.
class BookTest : public NodeServiceWorld {
protected:
    void SetUp() override
    {
        m_Source.m_Frames = 40;
        NodeServiceWorld::SetUp();
        auto* panel = Add(new BuiltPanel(), "p");
        panel->Build("distance(f32, 2) width(f32, 1.5) height(f32, 0.5) nx(u32, 3) ny(u32, 2)");
        for (const char* name : {"even", "odd"}) {
            auto* video = new tavik::Video();
            video->SetName(name);
            video->FileName((std::string("clips/") + name + ".bik").c_str());
            panel->GetStatesContainer()->AddResource(video);
            video->Panel(panel);
            video->Initialize();
            video->FrameRate(25.0f);
            m_Videos.push_back(video);
        }
        for (const char* name : {"rail_even", "rail_odd"})
            ASSERT_NE(nullptr, ai_test::AddRail(*this, name));
        // Behind the view, out of the cursor's ray: the tests move the
        // cursor over the corners themselves.
        m_Corners[kLeft] = Square("corner_even", -50.0f);
        m_Corners[kRight] = Square("corner_odd", -60.0f);
        for (const char* name : {"fade", "saturation", "blur", "intensity", "game_bar_move"})
            Add(new tavik::InterpolatorLinear<float>(0.0f, 1.0f, 100), name);
        for (const auto& sound : kSoundKeys)
            ListenTo(sound[1]);
        for (uint32_t page = 1; page <= AiBook::kVoiceBlockCount; ++page) {
            Script("play_" + std::to_string(page), "Log(play_" + std::to_string(page) + ")\n");
            Script("stop_" + std::to_string(page), "Log(stop_" + std::to_string(page) + ")\n");
        }
        StateVariable("amulet", "is_found", ozm_base::Any(true));
        StateVariable("personality_test", "player_personality_BookPage", ozm_base::Any(uint32_t(7)));
        StateVariable("personality_test", "player_personality_Amulet", ozm_base::Any(uint32_t(4)));
        MakeBar();
        m_Manager = static_cast<ai::AiAmuletManager*>(
            &AddGlobalService(*this, new ai::AiAmuletManager(), "amulet_manager",
                              "m_resIsFound(string, global.state.amulet.is_found)\n"));
        m_Manager->m_signalFlashback.Connect(m_Flashbacks);
        m_Manager->m_signalExitNode.Connect(m_Exits);
    }
    void TearDown() override
    {
        m_Flashbacks.Disconnect();
        m_Exits.Disconnect();
        m_Listeners.clear();
        NodeServiceWorld::TearDown();
    }

    // "global.state.<group>.<name>" with its value.
    static void StateVariable(const char* group, const char* name, const ozm_base::Any& value)
    {
        auto* state = ResPtr("global.state").Cast<tavik::ContainerResource>();
        tavik::ContainerResource* container = nullptr;
        if (tavik::Resource* found = tavik::Resource::GetResource((std::string("global.state.") + group).c_str()))
            container = static_cast<tavik::ContainerResource*>(found);
        else {
            container = tavik::ContainerResource::Create();
            container->SetName(group);
            state->AddChild(container);
        }
        auto* variable = new tavik::VariableResource();
        variable->SetName(name);
        variable->InitValue(value);
        container->AddChild(variable);
    }
    static uint32_t StateCount(const char* path)
    {
        uint32_t value = 0;
        ai::VariableGetValue(ResPtr(path), value);
        return value;
    }

    // The bar with its four buttons, read and not activated, and the amulet
    // button under the bar's frame.
    void MakeBar()
    {
        static constexpr const char* kButtons[] = {"b_journal", "b_camera", "b_amulet", "b_zip"};
        std::string init;
        for (int i = 0; i < 4; ++i) {
            Add(new tavik::Button(), kButtons[i]);
            init += "m_buttonWidget[" + std::to_string(i) + "](string, global." + kButtons[i] + ")\n";
        }
        auto* bar = Add(tavik::ContainerResource::Create(), "game_interface_bar");
        auto* frame = new tavik::Widget2D();
        frame->SetName("bar_frame");
        bar->AddChild(frame);
        auto* button = new tavik::Button();
        button->SetName("amulet_button");
        frame->AddResource(button);
        m_Data.WriteText("init/bar.ai", init);
        oxa::Loader::ReleaseCachedFiles();
        m_Bar = new ai::AiGameInterfaceBar();
        Add(new ai::AiResource(m_Bar), "game_bar");
        ai::InitStruct file("/gamedata/init/bar.ai");
        m_Bar->OnLoadInitStruct(file);
    }

    void ListenTo(const char* name)
    {
        tavik::SoundResource* sound = GlobalSound(name);
        const std::string shortName = name;
        auto played = std::make_unique<ai_test::FunctionListener<tavik::Resource*>>(
            [this, shortName](tavik::Resource*) { m_Heard.push_back(shortName); });
        auto stopped = std::make_unique<ai_test::FunctionListener<tavik::Resource*>>(
            [this, shortName](tavik::Resource*) { m_Heard.push_back("-" + shortName); });
        sound->SignalPlay.Connect(*played);
        sound->SignalStop.Connect(*stopped);
        m_Listeners.push_back(std::move(played));
        m_Listeners.push_back(std::move(stopped));
    }
    // Every sound of the book stopped, and forgotten.
    void Silence()
    {
        for (const auto& sound : kSoundKeys) {
            ResPtr handle((std::string("global.") + sound[1]).c_str());
            ai::SoundStop(handle);
        }
        Heard();
    }
    // The sounds played ("name") and stopped ("-name") since the last call.
    std::vector<std::string> Heard()
    {
        std::vector<std::string> heard;
        heard.swap(m_Heard);
        return heard;
    }

    AiBook& Open(const BookSetup& setup = {})
    {
        AddLogic("AiBook", "book", BookInit(setup));
        Enter();
        SoundLoading();
        AiBook& book = Object<AiBook>("book");
        Heard();
        TakeLog();
        return book;
    }

    ResPtr Video(Side side) const { return ResPtr(side == kLeft ? "global.p.states.even" : "global.p.states.odd"); }
    ResPtr Rail(Side side) const { return ResPtr(side == kLeft ? "global.rail_even" : "global.rail_odd"); }
    void Hover(Side side)
    {
        ai::GeometryGetSignalCursorEnter(ResPtr(m_Corners[side])).Emit(m_Corners[side]);
    }
    void Unhover(Side side)
    {
        ai::GeometryGetSignalCursorLeave(ResPtr(m_Corners[side])).Emit(m_Corners[side]);
    }
    bool Grab(Side side) { return ClickOn(side == kLeft ? "global.corner_even" : "global.corner_odd"); }
    void Drag(Side side, float position) { ai::CursorRailSetControlPointPosition(Rail(side), position); }
    void Release(Side side, float position)
    {
        auto* rail = Rail(side).Cast<tavik::RailResource>();
        rail->m_SignalReleased.Emit(rail, position);
    }
    // The frame shown, and the sound engine's step after it, which tells
    // the sounds started that they play.
    void ShowFrame(Side side, uint32_t frame)
    {
        ai::VideoGetSignalFrameChange(Video(side)).Emit(m_Videos[side], frame);
        snd::Manager::GetSingletonInstance()->Sync(10, 1);
    }
    void Settle(Side side) { PlayOut(*m_Videos[side], 60); }
    // A whole turn of that side's page, settled.
    void Turn(Side side)
    {
        ASSERT_TRUE(Grab(side));
        Drag(side, 1.0f);
        Release(side, 1.0f);
        Settle(side);
    }
    // Frames of at most 100 ms over `ms`.
    void Wait(uint32_t ms)
    {
        for (; ms > 100; ms -= 100)
            Frame(100);
        Frame(ms);
    }
    bool PressAmulet()
    {
        bool handled = false;
        bool stop = false;
        ai::WidgetButtonGetSignalPress(ResPtr(AiBook::kAmuletButton))
            .Emit(tavik::Resource::GetResource(AiBook::kAmuletButton), handled, stop);
        return handled && stop;
    }

    ai::AiUserControls m_Controls;
    std::vector<tavik::Video*> m_Videos;
    BlendGeometry* m_Corners[2] = {};
    ai::AiGameInterfaceBar* m_Bar = nullptr;
    ai::AiAmuletManager* m_Manager = nullptr;
    std::vector<std::string> m_Heard;
    std::vector<std::unique_ptr<ai_test::FunctionListener<tavik::Resource*>>> m_Listeners;
    int m_FlashbackCount = 0;
    int m_ExitCount = 0;
    ai_test::FunctionListener<> m_Flashbacks{[this] { ++m_FlashbackCount; }};
    ai_test::FunctionListener<> m_Exits{[this] { ++m_ExitCount; }};
};

TEST(BookTurnTest, EachSideTurnsEveryPageOverItsOwnFrames)
{
    struct Case {
        Side side;
        uint32_t page;
        AiBook::TurnFrames frames;
    };
    // Three pages of 37 frames, the corner lifted within 3: the right video
    // turns from the cover on, the left one from the last page back, one
    // frame later and one short at its end.
    const Case cases[] = {
        {kRight, 0, {1, 37, 3}},     {kRight, 1, {37, 74, 40}},  {kRight, 2, {74, 111, 77}},
        {kLeft, 3, {1, 38, 4}},      {kLeft, 2, {38, 75, 41}},   {kLeft, 1, {75, 111, 78}},
    };
    for (const Case& c : cases) {
        const AiBook::TurnFrames frames = AiBook::ComputeTurn(c.side, c.page, 3, 37, 3);
        EXPECT_EQ(c.frames.start, frames.start) << c.side << " " << c.page;
        EXPECT_EQ(c.frames.end, frames.end) << c.side << " " << c.page;
        EXPECT_EQ(c.frames.corner, frames.corner) << c.side << " " << c.page;
    }
    // The first frame of a turn is counted in 16 bits.
    const AiBook::TurnFrames wrapped = AiBook::ComputeTurn(kRight, 2, 3, 40000, 3);
    EXPECT_EQ(80000u - 65536u, wrapped.start);
    EXPECT_EQ(80000u - 65536u + 40000u, wrapped.end);
}

TEST_F(BookTest, OpeningReadsItsKeysAndTakesTheBarIntoBookMode)
{
    AiBook& book = Open({3, 20, 4, 0.6f, 800, 1500});
    EXPECT_EQ(ai::AiAmulet::GetStaticType(), book.GetType());
    EXPECT_EQ(3u, book.GetNbPages());
    EXPECT_EQ(4u, book.GetNbFrameCorner());
    EXPECT_EQ(20u, book.GetNbFramePerPage());
    EXPECT_FLOAT_EQ(0.6f, book.GetPosTurnPage());
    EXPECT_EQ(800u, book.GetWaitVoiceOver());
    EXPECT_EQ(1500u, book.GetWaitAmuletEffect());
    EXPECT_TRUE(book.GetVideo(kLeft) == Video(kLeft));
    EXPECT_TRUE(book.GetHotspot(kRight) == ResPtr("global.corner_odd"));
    EXPECT_TRUE(book.GetFadeInterpolator() == ResPtr("global.fade"));

    EXPECT_EQ(0u, book.GetPage());
    EXPECT_TRUE(book.IsAtRest());
    EXPECT_TRUE(book.IsAmuletReady());
    EXPECT_EQ(1u, book.GetTurn().start);
    EXPECT_EQ(20u, book.GetTurn().end);
    EXPECT_EQ(4u, book.GetTurn().corner);
    EXPECT_EQ(7u, book.GetPagesTurned());
    EXPECT_FALSE(book.GetVoiceTimer().IsStarted());
    EXPECT_EQ(800u, book.GetVoiceTimer().GetTick());
    EXPECT_FALSE(m_Bar->IsButtonEnable(ai::AiGameInterfaceBar::BUTTON_ZIP));
    EXPECT_EQ(m_Videos[kRight], ResPtr("global.p").Cast<tavik::PanelResource>()->GetCurrentState());
    EXPECT_TRUE(PressAmulet()) << "the amulet found, the button is the book's";
    EXPECT_EQ(0, m_ExitCount);
}

TEST_F(BookTest, LeavingWritesTheCountsBackAndGivesTheBarAndViewBack)
{
    AiBook& book = Open();
    Turn(kRight);
    EXPECT_EQ(8u, book.GetPagesTurned());
    ai::CameraSetFOV(40.0f);
    Leave();
    EXPECT_EQ(8u, StateCount(AiBook::kPagesTurnedVariable));
    // The book's effect never ran: the amulet's stored use count stays.
    EXPECT_EQ(4u, StateCount(ai::AiAmulet::kUseCountVariable));
    EXPECT_TRUE(m_Bar->IsButtonEnable(ai::AiGameInterfaceBar::BUTTON_ZIP));
    EXPECT_FLOAT_EQ(75.0f, ai::CameraGetFOV());
    EXPECT_EQ(ai::BUTTON_STATE_DISABLED, ai::WidgetButtonGetState(ResPtr(AiBook::kAmuletButton)));
    EXPECT_EQ(2, m_ExitCount) << "the amulet's exit and the book's own";
}

TEST_F(BookTest, HoveringACornerCurlsItAndLeavingLaysItBack)
{
    AiBook& book = Open();
    // The closed cover: the left corner has no page to lift.
    Hover(kLeft);
    EXPECT_TRUE(Heard().empty());
    EXPECT_TRUE(book.IsAtRest());
    Unhover(kLeft);

    Hover(kRight);
    EXPECT_FALSE(book.IsAtRest());
    EXPECT_EQ(4u, m_Controls.GetContextualState());
    EXPECT_EQ((std::vector<std::string>{"cover_grab"}), Heard());
    Settle(kRight);
    EXPECT_EQ(3u, ai::VideoGetCurrentFrame(Video(kRight))) << "lifted to the corner frame";
    EXPECT_EQ(3u, book.GetCurrentFrame(kRight));

    Unhover(kRight);
    EXPECT_EQ(ai::AiUserControls::CURSOR_STATE_DEFAULT, m_Controls.GetContextualState());
    EXPECT_TRUE(book.IsAtRest());
    EXPECT_EQ((std::vector<std::string>{"cover_close_end"}), Heard());
    EXPECT_TRUE(m_Videos[kRight]->PlayingReverse());
    Settle(kRight);
    EXPECT_EQ(1u, ai::VideoGetCurrentFrame(Video(kRight)));
    // Laid back at rest: the page's voice waits its delay.
    EXPECT_TRUE(book.GetVoiceTimer().IsStarted());
}

TEST_F(BookTest, AGrabBindsTheRailAndAReleasePastTheTurnPositionTurnsThePage)
{
    AiBook& book = Open();
    ASSERT_TRUE(Grab(kRight));
    EXPECT_TRUE(book.IsTurning());
    EXPECT_TRUE(book.IsGrabbed());
    EXPECT_TRUE(ai::CursorRailIsGrabbed(Rail(kRight)));
    EXPECT_EQ(5u, m_Controls.GetContextualState());
    // The rail now drives the video from the current frame to the turn's end.
    Drag(kRight, 1.0f);
    EXPECT_EQ(12u, ai::VideoGetCurrentFrame(Video(kRight)));
    Drag(kRight, 0.6f);
    const uint32_t held = ai::VideoGetCurrentFrame(Video(kRight));
    EXPECT_LT(held, 12u);
    EXPECT_FALSE(Grab(kRight)) << "a second grab while one turn runs is not taken";

    Release(kRight, 0.6f);
    EXPECT_FALSE(book.IsTurning());
    EXPECT_EQ(1u, book.GetPage());
    EXPECT_EQ(8u, book.GetPagesTurned());
    EXPECT_TRUE(m_Videos[kRight]->Playing());
    Settle(kRight);
    EXPECT_EQ(12u, ai::VideoGetCurrentFrame(Video(kRight)));
    EXPECT_FALSE(book.IsGrabbed()) << "the video's last frame ends the turn";
    EXPECT_TRUE(book.GetVoiceTimer().IsStarted());

    // Page 1 of 2: the left page can go back now; the right one on.
    ASSERT_TRUE(Grab(kLeft));
    Release(kLeft, 0.9f);
    Settle(kLeft);
    EXPECT_EQ(0u, book.GetPage());
    EXPECT_EQ(9u, book.GetPagesTurned());
}

TEST_F(BookTest, AReleaseAtTheTurnPositionLetsThePageFallBack)
{
    struct Case {
        bool hovered;
        uint32_t settled; // the frame the page falls back to
    };
    // Right page 0 of 12 frames, corner 3: hovered it falls onto the corner.
    for (const Case c : {Case{false, 1}, Case{true, 3}}) {
        AiBook& book = Open();
        if (c.hovered) {
            Hover(kRight);
            Settle(kRight);
        }
        ASSERT_TRUE(Grab(kRight));
        Drag(kRight, 0.5f);
        Release(kRight, 0.5f);
        EXPECT_EQ(0u, book.GetPage()) << c.hovered;
        EXPECT_EQ(7u, book.GetPagesTurned()) << c.hovered;
        Settle(kRight);
        EXPECT_EQ(c.settled, ai::VideoGetCurrentFrame(Video(kRight))) << c.hovered;
        Leave();
        m_Logic.clear();
    }
}

TEST_F(BookTest, TheLastPageHasNoRightCornerAndThePageNumberHoldsAtTheBook)
{
    AiBook& book = Open({1, 12, 3});
    Turn(kRight);
    ASSERT_EQ(1u, book.GetPage());
    Heard();
    Hover(kRight);
    EXPECT_TRUE(Heard().empty());
    EXPECT_TRUE(book.IsAtRest());
    EXPECT_FALSE(Grab(kRight));
    EXPECT_EQ(1u, book.GetPage());
}

TEST_F(BookTest, FramesCueThePageSoundsForwardsAndBackwards)
{
    struct Move {
        uint32_t to;
        std::vector<std::string> heard;
    };
    // The right page 0 held on its rail (12 frames, corner C = 3): the
    // cover opens past C + 1, the turn's middle M = 6 stops the first
    // half's sounds, X - 5 = 7 plays the cover's end and the end X = 12
    // stops what still plays. Stops are heard only of sounds playing.
    AiBook& book = Open();
    ASSERT_TRUE(Grab(kRight));
    ASSERT_TRUE(book.IsTurning());
    Heard();
    const Move forwards[] = {
        {3, {}}, {4, {"cover_open"}}, {6, {"-cover_open"}}, {7, {"cover_open_end"}}, {11, {}}, {12, {"-cover_open_end"}},
    };
    for (const Move& move : forwards) {
        ShowFrame(kRight, move.to);
        EXPECT_EQ(move.heard, Heard()) << "forwards to " << move.to;
    }
    // Backwards: passing C + 5 = 8 (and not the middle) plays the cover's
    // closing end, passing C stops it; the end X is never passed from the
    // turn's own end.
    const Move backwards[] = {
        {9, {}}, {7, {"cover_close_end"}}, {6, {}}, {3, {"-cover_close_end"}},
    };
    for (const Move& move : backwards) {
        ShowFrame(kRight, move.to);
        EXPECT_EQ(move.heard, Heard()) << "backwards to " << move.to;
    }
}

TEST_F(BookTest, TheLeftPageCuesTheCoverAtPageOneAndThePageElsewhere)
{
    struct Move {
        uint32_t to;
        std::vector<std::string> heard;
    };
    struct Case {
        uint32_t page;
        std::vector<Move> moves;
    };
    // Three pages of 12 frames, corner 3. Held at page 1 the left turn is
    // frames 25 to 36, C = 28, M = 31, X = 37: the cover closes past C + 1
    // and ends at X - 5 = 32 with its own sound, stopped one frame early
    // at X - 1. At page 2 (frames 13 to 25, C = 16, M = 19, X = 25) the
    // page's own sounds play and page 2's voice stops past C + 10.
    const Case cases[] = {
        {1, {{29, {"cover_close"}}, {31, {}}, {32, {"cover_close_end"}}, {35, {}},
             {36, {"-cover_close", "-cover_close_end"}}}},
        {2, {{17, {"page_start"}}, {19, {"-page_start", "page_mid"}}, {20, {"page_end"}}, {26, {"-page_end"}}}},
    };
    for (const Case& c : cases) {
        AiBook& book = Open({3, 12, 3});
        for (uint32_t i = 0; i < c.page; ++i)
            Turn(kRight);
        ASSERT_EQ(c.page, book.GetPage());
        ASSERT_TRUE(Grab(kLeft));
        ShowFrame(kLeft, book.GetTurn().start);
        Silence();
        TakeLog();
        for (const Move& move : c.moves) {
            ShowFrame(kLeft, move.to);
            EXPECT_EQ(move.heard, Heard()) << "page " << c.page << " to " << move.to;
        }
        EXPECT_EQ(c.page == 2 ? ai_test::Lines{"stop_2"} : ai_test::Lines{}, TakeLog()) << c.page;
        Leave();
        m_Logic.clear();
    }
}

TEST_F(BookTest, AWholeTurnPlaysThePageSoundsAndStopsTheVoiceOnceThePageLifts)
{
    // Page 1 of 3: the right page plays the page's own sounds, and lifting
    // it past C + 10 stops page 1's voice.
    AiBook& book = Open({3, 20, 3});
    Turn(kRight);
    ASSERT_EQ(1u, book.GetPage());
    ASSERT_TRUE(Grab(kRight));
    Heard();
    TakeLog();
    const ai::AiBook::TurnFrames turn = book.GetTurn();
    ASSERT_EQ(20u, turn.start);
    ASSERT_EQ(23u, turn.corner);
    Drag(kRight, 1.0f);
    Release(kRight, 1.0f);
    Settle(kRight);
    EXPECT_EQ(2u, book.GetPage());
    const std::vector<std::string> heard = Heard();
    // One jump of the rail crosses C + 1 first; the video then plays on
    // from the turn's end.
    EXPECT_EQ((std::vector<std::string>{"page_start"}), heard);
    EXPECT_EQ((ai_test::Lines{"stop_1"}), TakeLog());
}

TEST_F(BookTest, AFinishedTurnLiftsTheOtherCornerUnderTheCursorWithoutACurl)
{
    AiBook& book = Open({3, 12, 3});
    Hover(kRight);
    Settle(kRight);
    ASSERT_TRUE(Grab(kRight));
    Drag(kRight, 1.0f);
    // The cursor rests on the left corner as the page lands.
    Unhover(kRight);
    Hover(kLeft);
    Release(kRight, 1.0f);
    Settle(kRight);
    ASSERT_EQ(1u, book.GetPage());
    EXPECT_FALSE(book.IsCurlAllowed()) << "the page just laid down does not curl at once";
    EXPECT_EQ(m_Videos[kLeft], ResPtr("global.p").Cast<tavik::PanelResource>()->GetCurrentState());
    EXPECT_FALSE(m_Videos[kLeft]->Playing());
    // Leaving the corner allows the curl again; the next visit curls.
    Unhover(kLeft);
    EXPECT_TRUE(book.IsCurlAllowed());
    Silence();
    Hover(kLeft);
    EXPECT_EQ((std::vector<std::string>{"cover_grab"}), Heard()) << "the cover's corner on the left of page 1";
}

TEST_F(BookTest, VoiceBlocksWaitTheirDelayAndPlayOnlyInAmuletMode)
{
    AiBook& book = Open();
    Turn(kRight);
    ASSERT_EQ(1u, book.GetPage());
    // Out of amulet mode the settled page's delay passes silently.
    Wait(400);
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_FALSE(book.GetVoiceTimer().IsStarted());

    Heard();
    ASSERT_TRUE(PressAmulet());
    EXPECT_TRUE(book.IsAmuletMode());
    EXPECT_EQ(ai::BUTTON_STATE_SELECTED, ai::WidgetButtonGetState(ResPtr(AiBook::kAmuletButton)));
    EXPECT_EQ(1, m_FlashbackCount);
    EXPECT_EQ((std::vector<std::string>{"amulet_start"}), Heard());
    EXPECT_EQ(600u, book.GetVoiceTimer().GetTick());
    Wait(500);
    EXPECT_TRUE(TakeLog().empty());
    Wait(200);
    EXPECT_EQ((ai_test::Lines{"play_1"}), TakeLog());
    book.PlayVoiceOver();
    EXPECT_EQ((ai_test::Lines{"play_1"}), TakeLog());
}

TEST_F(BookTest, PagesBeyondTheFourteenBlocksStartNoVoice)
{
    AiBook& book = Open({16, 4, 1});
    for (int i = 0; i < 15; ++i)
        Turn(kRight);
    ASSERT_EQ(15u, book.GetPage());
    TakeLog();
    ASSERT_TRUE(PressAmulet());
    Wait(700);
    book.PlayVoiceOver();
    EXPECT_TRUE(TakeLog().empty()) << "page 15 has no block";
    // The stop block of a page beyond the lists is not started either.
    ShowFrame(kLeft, 1);
    ASSERT_TRUE(Grab(kLeft));
    ShowFrame(kLeft, 30);
    EXPECT_TRUE(TakeLog().empty());
    Release(kLeft, 1.0f);
    Settle(kLeft);
    ASSERT_EQ(14u, book.GetPage());
    book.PlayVoiceOver();
    EXPECT_EQ((ai_test::Lines{"play_14"}), TakeLog());
}

TEST_F(BookTest, ALoopingEffectLoopsWithTheBooksSoundsUntilAmuletModeIsSwitchedOff)
{
    BookSetup setup;
    setup.looping = true;
    AiBook& book = Open(setup);
    Turn(kRight);
    Silence();
    ASSERT_TRUE(PressAmulet());
    EXPECT_EQ(ai::AiAmulet::STATE_INTRO, book.GetEffectState());
    EXPECT_EQ(5u, book.GetUseCount()) << "counted on from the stored 4";
    EXPECT_EQ(ai::AiUserControls::GAME_MODE_STATIC, m_Controls.GetMode());
    EXPECT_EQ((std::vector<std::string>{"amulet_start"}), Heard());
    // The intro, then the cross-fade into the loop.
    Wait(600);
    ASSERT_EQ(ai::AiAmulet::STATE_LOOPING, book.GetEffectState());
    EXPECT_EQ((std::vector<std::string>{"-amulet_start", "amulet_loop"}), Heard());
    EXPECT_EQ(ai::AiUserControls::GAME_MODE_SCREEN_FIXED, m_Controls.GetMode());
    // The space bar is not the book's way out.
    book.OnKeyPress(tavik::KeyEvent{});
    EXPECT_EQ(ai::AiAmulet::STATE_LOOPING, book.GetEffectState());

    ASSERT_TRUE(PressAmulet());
    EXPECT_FALSE(book.IsAmuletMode());
    EXPECT_EQ(ai::AiAmulet::STATE_BLENDING_OUT, book.GetEffectState());
    EXPECT_EQ((std::vector<std::string>{"-amulet_loop", "amulet_end"}), Heard());
    EXPECT_EQ(ai::BUTTON_STATE_DISABLED, ai::WidgetButtonGetState(ResPtr(AiBook::kAmuletButton)));
    EXPECT_FALSE(PressAmulet() && book.IsAmuletMode()) << "not ready before the effect has ended";
    EXPECT_EQ((ai_test::Lines{"stop_1"}), TakeLog());
    // The cross-fade out, then the outro until the fade interpolator ends.
    Wait(500);
    EXPECT_EQ(ai::AiAmulet::STATE_IDLE, book.GetEffectState());
    EXPECT_TRUE(book.IsAmuletReady());
    EXPECT_EQ(ai::BUTTON_STATE_NORMAL, ai::WidgetButtonGetState(ResPtr(AiBook::kAmuletButton)));
    EXPECT_TRUE(TakeRequests().empty());
    Leave();
    EXPECT_EQ(5u, StateCount(ai::AiAmulet::kUseCountVariable));
}

TEST_F(BookTest, AmuletModeWhileAPageMovesStartsNoEffectAndEndsAtOnceWhenSwitchedOff)
{
    AiBook& book = Open();
    Hover(kRight);
    ASSERT_FALSE(book.IsAtRest());
    Heard();
    ASSERT_TRUE(PressAmulet());
    EXPECT_TRUE(book.IsAmuletMode());
    EXPECT_EQ(ai::BUTTON_STATE_SELECTED, ai::WidgetButtonGetState(ResPtr(AiBook::kAmuletButton)));
    EXPECT_TRUE(Heard().empty()) << "neither the effect nor its sounds";
    EXPECT_EQ(ai::AiAmulet::STATE_IDLE, book.GetEffectState());
    EXPECT_FALSE(book.GetVoiceTimer().IsStarted());

    // Off again: no effect will end, so the book is ready again at once.
    ASSERT_TRUE(PressAmulet());
    EXPECT_FALSE(book.IsAmuletMode());
    EXPECT_TRUE(book.IsAmuletReady());
    EXPECT_EQ(ai::BUTTON_STATE_NORMAL, ai::WidgetButtonGetState(ResPtr(AiBook::kAmuletButton)));
    EXPECT_EQ(ai::AiUserControls::GAME_MODE_SCREEN_FIXED, m_Controls.GetMode());

    // On again, still without an effect: leaving is not held back for one.
    ASSERT_TRUE(PressAmulet());
    ASSERT_TRUE(book.IsAmuletMode());
    uint32_t world = 6, zone = 1, node = 30, refusals = 0;
    m_Controls.m_signalExitSubnode.Emit(world, zone, node, refusals);
    EXPECT_EQ((std::vector<std::string>{"6/1/30"}), TakeRequests());
    EXPECT_TRUE(book.IsAmuletReady());
}

TEST_F(BookTest, LeavingInAmuletModeIsRefusedUntilTheEffectHasEnded)
{
    AiBook& book = Open();
    Turn(kRight);
    ASSERT_TRUE(PressAmulet());
    TakeLog();
    uint32_t world = 6, zone = 1, node = 30, refusals = 0;
    m_Controls.m_signalExitSubnode.Emit(world, zone, node, refusals);
    EXPECT_EQ(1u, refusals);
    EXPECT_TRUE(book.IsExitRequested());
    EXPECT_FALSE(book.IsAmuletReady());
    EXPECT_EQ(ai::AiUserControls::GAME_MODE_STATIC, m_Controls.GetMode());
    EXPECT_EQ(ai::BUTTON_STATE_NORMAL, ai::WidgetButtonGetState(ResPtr(AiBook::kAmuletButton)));
    EXPECT_EQ((ai_test::Lines{"stop_1"}), TakeLog());
    EXPECT_FALSE(PressAmulet() && !book.IsAmuletMode()) << "the button waits for the effect";
    EXPECT_TRUE(TakeRequests().empty());

    // The fade interpolator's end ends the effect: the change follows.
    Wait(200);
    EXPECT_EQ((std::vector<std::string>{"6/1/30"}), TakeRequests());
    EXPECT_TRUE(book.IsAmuletReady());
    EXPECT_EQ(ai::AiUserControls::GAME_MODE_SCREEN_FIXED, m_Controls.GetMode());

    // Out of amulet mode the exit is none of the book's concern.
    Leave();
    m_Logic.clear();
    AiBook& again = Open();
    refusals = 0;
    m_Controls.m_signalExitSubnode.Emit(world, zone, node, refusals);
    EXPECT_EQ(0u, refusals);
    EXPECT_FALSE(again.IsExitRequested());
}

} // namespace
} // namespace ai_logic_test
