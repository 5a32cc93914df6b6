#include "world/HandWorld.h"
#include "world/Listener.h"
#include "world/Rails.h"

#include "ScriptedVideoSource.h"

#include "world/GlobalServices.h"

#include <ozm_ai_tavik/AiAmuletManager.h>
#include <ozm_ai_tavik/AiJournal.h>
#include <ozm_ai_tavik/AiMenuManager.h>
#include <ozm_ai_tavik/AiSaveGame.h>
#include <ozm_ai_tavik/AiZip.h>

#include <ozm_aisdk/AiResource.h>
#include <ozm_aisdk/Camera.h>
#include <ozm_aisdk/CommandBlock.h>
#include <ozm_aisdk/CommandManager.h>
#include <ozm_aisdk/CommandRegistration.h>
#include <ozm_aisdk/CommandTemplate.h>
#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/Cursor.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Hotspot.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Input.h>
#include <ozm_aisdk/Orientation.h>
#include <ozm_aisdk/Variable.h>
#include <ozm_aisdk/Video.h>
#include <ozm_aisdk/VideoSkipManager.h>

#include <ozm_tavik/Button.h>
#include <ozm_tavik/ContainerResource.h>
#include <ozm_tavik/Cursor.h>
#include <ozm_tavik/CursorManager.h>
#include <ozm_tavik/InputManager.h>
#include <ozm_tavik/InputPlatform.h>
#include <ozm_tavik/InputScript.h>
#include <ozm_tavik/OrientationUpdateManager.h>
#include <ozm_tavik/PanelOptimizer.h>
#include <ozm_tavik/VariableResource.h>
#include <ozm_tavik/Video.h>
#include <ozm_tavik/VideoManager.h>
#include <ozm_tavik/VideoSource.h>
#include <ozm_tavik/WindowManager.h>

#include <test_support/TempFolder.h>

#include <orvo_app/WindowEvent.h>

#include <base/FileManager.h>
#include <base/Loader.h>
#include <base/Matrix44.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace ai_logic_test {
namespace {

using UC = AiUserControls;
using Modes = std::vector<uint32_t>;

struct ModeLog {
    void OnMode(UC::GameMode mode) { modes.push_back(mode); }
    UC::GameModeSignal::Descriptor::FunctionMember<ModeLog> slot{this, &ModeLog::OnMode};
    Modes modes;
};

// The six action entries; the miss (3) has a clip of its own.
const std::vector<Anim> kActions = {{0, 0, "NULL"}, {0, 0, "press"}, {0, 0, "NULL"},
                                    {0, 0, "miss"}, {0, 0, "NULL"},  {0, 0, "NULL"}};

// Yaw differences on the circle, in (-180, 180].
float YawDelta(float to, float from)
{
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180.0f)
        delta -= 360.0f;
    if (delta <= -180.0f)
        delta += 360.0f;
    return delta;
}

// The user controls of the global context over the hand's world, its nodes'
// initial orientations named after where the player comes from, the game's
// orientation variables, and the input manager fed by scripts.
class UserControlsTest : public HandWorld {
protected:
    void SetUp() override
    {
        // The orientation service ticks with the engine of its making.
        tavik::COrientationUpdateManager::DestroySingletonInstance();
        HandWorld::SetUp();
        ai::RegisterCommandsUserControls();
        auto* game = ResPtr("global.state.game").Cast<tavik::ContainerResource>();
        game->AddChild(Variable("last_pitch", ozm_base::Any(0.0f)));
        game->AddChild(Variable("last_yaw", ozm_base::Any(0.0f)));
        game->AddChild(Variable("can_orient_after_subnode", ozm_base::Any(false)));
        m_Data.WriteText(NodeFolder(6, 1, 21) + "context.bin",
                         ContextFile("node_type(normal)\nfov(70)\n", "{orientations\n  w6_z01_n030(10, 20)\n"
                                                                      "  zip(30, 40)\n  w6_z01_n021(50, 60)\n}\n"));
        m_Data.WriteText(NodeFolder(6, 1, 30) + "context.bin",
                         ContextFile("node_type(normal)\nfov(60)\n", "{orientations\n  w6_z01_n021(5, 15)\n}\n"));
        m_Data.WriteText(NodeFolder(6, 1, 31) + "context.bin",
                         ContextFile("node_type(sub_node)\nfov(45)\n", "{orientations\n  w6_z01_n031(2, 3)\n}\n"));
    }
    // Nothing along the way is reported.
    void TearDown() override
    {
        EXPECT_EQ("", m_Capture.Text());
        m_Modes.slot.Disconnect();
        HandWorld::TearDown();
        tavik::COrientationUpdateManager::DestroySingletonInstance();
    }

    static tavik::VariableResource* Variable(const char* name, const ozm_base::Any& value)
    {
        auto* variable = new tavik::VariableResource();
        variable->SetName(name);
        variable->InitValue(value);
        return variable;
    }

    // The user controls made as the global context's list makes them, then
    // the node w6_z01_n021 entered with input running.
    UC& Start(const std::string& init = ControlsInit({}, kActions))
    {
        m_Data.WriteText("common/ai/AiUserControls/user_controls.ai", init);
        oxa::Loader::ReleaseCachedFiles();
        ai::Ai* object = UC::Create();
        {
            // Read before any context loads: a load empties the file cache.
            ai::InitStruct file("/gamedata/common/ai/AiUserControls/user_controls.ai");
            object->OnLoadInitStruct(file);
        }
        Add(new ai::AiResource(object), "user_controls")->Activate();
        UC& controls = UC::GetInstance();
        controls.m_signalGameModeChange.Connect(m_Modes.slot);
        Go(6, 1, 21);
        m_Modes.modes.clear();
        return controls;
    }
    // A context change as the logic asks for it and the frame runs it,
    // input running again after it.
    void Go(uint8_t world, uint8_t zone, uint16_t node)
    {
        ai::ContextChange(world, zone, node);
        Manager()->Update();
        Frame(16);
        EnableInput();
    }
    static void EnableInput()
    {
        while (tavik::InputManager::GetSingletonInstance()->GetDisableCount() > 0)
            ai::InputEnable(true);
    }
    // Scripted input: one frame for each entry, its events separated by "|".
    void Play(const std::vector<std::string>& frames)
    {
        auto script = std::make_unique<tavik::InputScript>();
        const uint32_t first = ai::EngineGetCurrentFrameNumber() + 1;
        std::string text;
        for (size_t i = 0; i < frames.size(); ++i) {
            std::istringstream events(frames[i]);
            for (std::string event; std::getline(events, event, '|');)
                text += std::to_string(first + i) + " " + event + "\n";
        }
        ASSERT_EQ(0u, script->Parse(text)) << text;
        tavik::InputManager::GetSingletonInstance()->SetScript(std::move(script));
        for (size_t i = 0; i < frames.size(); ++i)
            Frame(16);
        tavik::InputManager::GetSingletonInstance()->SetScript(nullptr);
    }
    void Click(uint32_t button = 0)
    {
        Play({"buttondown " + std::to_string(button), "buttonup " + std::to_string(button)});
    }
    // Frames until the orientation's inertia has run out.
    void Settle()
    {
        for (int i = 0; i < 200; ++i)
            Frame(16);
    }
    static void Camera(float pitch, float yaw)
    {
        ai::CameraSetMinPitch(-80.0f);
        ai::CameraSetMaxPitch(80.0f);
        ai::CameraSetStartYaw(0.0f);
        ai::CameraSetEndYaw(360.0f);
        ai::CameraSetPitch(pitch);
        ai::CameraSetYaw(yaw);
    }
    static std::string Current()
    {
        oxa::BasicString name;
        ai::ContextGetCurrent(name);
        return name.c_str();
    }

    ModeLog m_Modes;
};

// The activation installs the cursor: the hand of the global context, or,
// when the data has none, the flat pointer sprite in its place, never both.
class CursorInstallTest : public UserControlsTest {
protected:
    void StartWithActor(const char* actor)
    {
        // What the world installed itself goes first.
        tavik::CCursorManager::GetSingletonInstance()->DeInit();
        std::string init = ControlsInit({}, kActions);
        const char* const hand = "global.hand)";
        const size_t found = init.find(hand);
        ASSERT_NE(std::string::npos, found);
        init.replace(found, std::strlen(hand), actor);
        Start(init);
    }
    static tavik::CCursor* Slot(tavik::CCursorManager::CursorType type)
    {
        return tavik::CCursorManager::GetSingletonInstance()->GetCursor(type);
    }
};

TEST_F(CursorInstallTest, TheHandWhenTheGlobalContextHasOne)
{
    StartWithActor("global.hand)");
    tavik::CCursor* hand = Slot(tavik::CCursorManager::CURSOR_3D);
    ASSERT_NE(nullptr, hand);
    EXPECT_EQ(tavik::CCursor3D::GetStaticType(), hand->GetType());
    EXPECT_EQ(nullptr, Slot(tavik::CCursorManager::CURSOR_TARGET_SPRITE));
}

TEST_F(CursorInstallTest, ThePointerSpriteWhenTheDataHasNoHand)
{
    StartWithActor("global.no_hand)");
    EXPECT_EQ(nullptr, Slot(tavik::CCursorManager::CURSOR_3D));
    tavik::CCursor* sprite = Slot(tavik::CCursorManager::CURSOR_TARGET_SPRITE);
    ASSERT_NE(nullptr, sprite);
    EXPECT_EQ(tavik::CCursorSprite::GetStaticType(), sprite->GetType());
}

TEST_F(UserControlsTest, EachModeCommandSetsItsModeAndTellsOnlyChanges)
{
    UC& controls = Start();
    struct Case {
        const char* command;
        uint32_t mode;
    };
    const Case cases[] = {{"AiUserControlSetFreeLookMode", 0},
                          {"AiUserControlSetFreeLookDreamWorldMode", 1},
                          {"AiUserControlSetScreenMode", 2},
                          {"AiUserControlSetScreenMode", 2},
                          {"AiUserControlSetScreenFixedMode", 3},
                          {"AiUserControlSetStaticMode", 4},
                          {"AiUserControlSetLookAtMode", 5},
                          {"AiUserControlSetObjectInteractionLookAtMode", 6},
                          {"AiUserControlSetObjectInteractionMode", 7},
                          {"AiUserControlSetFreeLookMode", 0}};
    for (const Case& c : cases) {
        RunCommand(std::string(c.command) + "()");
        EXPECT_EQ(c.mode, controls.GetMode()) << c.command;
    }
    EXPECT_EQ((Modes{1, 2, 3, 4, 5, 6, 7, 0}), m_Modes.modes);
}

TEST_F(UserControlsTest, FreeLookAwayFromTheCentreFirstTurnsToTheCursorAndTellsTheStaticModeOnce)
{
    UC& controls = Start();
    controls.SetMode(UC::GAME_MODE_SCREEN);
    ai::CursorSetPosition(oxa::Vector2(0.8f, 0.5f));
    controls.SetMode(UC::GAME_MODE_FREE_LOOK);
    EXPECT_EQ(UC::GAME_MODE_STATIC, controls.GetMode());
    EXPECT_EQ((Modes{2, 4}), m_Modes.modes);
    for (int i = 0; i < 300 && controls.GetMode() != UC::GAME_MODE_FREE_LOOK; ++i)
        Frame(16);
    EXPECT_EQ(UC::GAME_MODE_FREE_LOOK, controls.GetMode());
    EXPECT_EQ((Modes{2, 4}), m_Modes.modes) << "the look-at's end tells nothing";
    Settle();
    EXPECT_TRUE(ai::CursorIsCentered());
}

TEST_F(UserControlsTest, OrientationMovesTurnTheCameraByMode)
{
    UC& controls = Start();
    struct Case {
        UC::GameMode mode;
        bool inertia;
        bool turns;
    };
    const Case cases[] = {
        {UC::GAME_MODE_FREE_LOOK, false, true},
        {UC::GAME_MODE_PICTURE_DEVICE, false, true},
        {UC::GAME_MODE_FREE_LOOK_NO_CONTEXTUAL, false, true},
        {UC::GAME_MODE_FREE_LOOK_CLICKABLE, false, true},
        {UC::GAME_MODE_SCREEN, false, false},
        {UC::GAME_MODE_SCREEN, true, true},
        {UC::GAME_MODE_SCREEN_SCROLLING, true, true},
        {UC::GAME_MODE_SCREEN_SCROLLING, false, false},
        {UC::GAME_MODE_SCREEN_FIXED, true, false},
        {UC::GAME_MODE_STATIC, false, false},
        {UC::GAME_MODE_LOOK_AT, false, false},
        {UC::GAME_MODE_OBJECT_INTERACTION, false, false},
        {UC::GAME_MODE_PICTURE_DEVICE_STATIC, false, false},
        {UC::GAME_MODE_DREAM_WORLD_SCREEN, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << (c.inertia ? " with inertia" : ""));
        ai::CursorSetPositionCenter();
        controls.SetMode(c.mode);
        controls.ScrollWithInertia(c.inertia);
        Camera(0.0f, 100.0f);
        ai::OrientationGetSignalMove().Emit(oxa::Vector2(10.0f, -20.0f));
        EXPECT_NEAR(c.turns ? 6.6f : 0.0f, ai::CameraGetPitch(), 1e-4f);
        EXPECT_NEAR(c.turns ? -3.3f : 0.0f, YawDelta(ai::CameraGetYaw(), 100.0f), 1e-4f);
        // A vibration turns the view unscaled in every mode but the dream world.
        Camera(0.0f, 100.0f);
        ai::OrientationGetSignalVibrationMove().Emit(oxa::Vector2(10.0f, -20.0f));
        EXPECT_NEAR(20.0f, ai::CameraGetPitch(), 1e-4f);
        EXPECT_NEAR(-10.0f, YawDelta(ai::CameraGetYaw(), 100.0f), 1e-4f);
    }
}

TEST_F(UserControlsTest, TheDreamWorldTurnsTheCameraInItsOwnFrame)
{
    UC& controls = Start();
    controls.SetMode(UC::GAME_MODE_FREE_LOOK_DREAM_WORLD);
    oxa::Matrix44 start;
    start.SetRotationY(0.5f);
    start.m[3] = 1.0f;
    start.m[7] = 2.0f;
    ai::CameraSetTransformationMatrix(start);
    // 90 degrees about the camera's own z axis, then 90 about its x axis
    // unscaled by a vibration.
    ai::OrientationGetSignalMove().Emit(oxa::Vector2(-90.0f / 0.33f, 0.0f));
    ai::OrientationGetSignalVibrationMove().Emit(oxa::Vector2(0.0f, -90.0f));
    oxa::Matrix44 aroundZ, aroundX;
    aroundZ.SetRotationZ(1.5707963f);
    aroundX.SetRotationX(1.5707963f);
    const oxa::Matrix44 expected = start * aroundZ * aroundX;
    const oxa::Matrix44& actual = ai::CameraGetTransformationMatrix();
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(expected.m[i], actual.m[i], 1e-4f) << "element " << i;
}

TEST_F(UserControlsTest, TheScreenCursorFollowsItsMovesAndScrollsAtTheEdgesWithAndWithoutInertia)
{
    // A zone along the right edge, from x 0.9.
    UC& controls = Start(ControlsInit({}, kActions,
                                      {{"scroll_right[0]", "0.9"}, {"scroll_right[1]", "1"},
                                       {"scroll_right[2]", "1"}, {"scroll_right[3]", "0"}}));
    controls.SetMode(UC::GAME_MODE_SCREEN);
    ai::CursorSetPosition(oxa::Vector2(0.5f, 0.5f));
    ai::OrientationGetSignalCursorSmoothMove().Emit(oxa::Vector2(100.0f, 200.0f));
    EXPECT_NEAR(0.6f, ai::CursorGetPosition().x, 1e-5f);
    EXPECT_NEAR(0.3f, ai::CursorGetPosition().y, 1e-5f);
    EXPECT_FALSE(controls.IsScrolling());
    // Held on the screen, inside the cursor's region (left 0.02, bottom 0.05).
    ai::OrientationGetSignalCursorSmoothMove().Emit(oxa::Vector2(-2000.0f, 2000.0f));
    EXPECT_FLOAT_EQ(0.02f, ai::CursorGetPosition().x);
    EXPECT_FLOAT_EQ(0.05f, ai::CursorGetPosition().y);

    // Halfway into the zone: a scroll of 0.5 times the speed of 70.
    ai::CursorSetPosition(oxa::Vector2(0.9f, 0.5f));
    ai::OrientationGetSignalCursorSmoothMove().Emit(oxa::Vector2(50.0f, 0.0f));
    EXPECT_TRUE(controls.IsScrolling());
    Camera(0.0f, 100.0f);
    Frame(100);
    EXPECT_NEAR(-3.5f, YawDelta(ai::CameraGetYaw(), 100.0f), 1e-3f);
    EXPECT_NEAR(0.0f, ai::CameraGetPitch(), 1e-4f);

    // With inertia the frame pushes the orientation instead.
    controls.ScrollWithInertia(true);
    Settle();
    ai::OrientationReset();
    Camera(0.0f, 100.0f);
    Frame(100);
    oxa::Vector3 velocity;
    ai::OrientationGetVelocity(velocity);
    EXPECT_GT(velocity.x, 0.0f);
    controls.ScrollWithInertia(false);

    controls.SetMode(UC::GAME_MODE_SCREEN);
    EXPECT_TRUE(controls.IsScrolling());
    controls.SetMode(UC::GAME_MODE_SCREEN_FIXED);
    EXPECT_FALSE(controls.IsScrolling());
    // The fixed cursor moves but never scrolls.
    ai::OrientationGetSignalCursorSmoothMove().Emit(oxa::Vector2(10.0f, 0.0f));
    EXPECT_NEAR(0.96f, ai::CursorGetPosition().x, 1e-5f);
    EXPECT_FALSE(controls.IsScrolling());
}

TEST_F(UserControlsTest, MouseMovesTurnTheViewUnlessInputIsDisabledOrTheMoveIsAGlitch)
{
    UC& controls = Start();
    controls.SetMode(UC::GAME_MODE_FREE_LOOK);
    Camera(0.0f, 100.0f);
    Play({"move 30 0"});
    Settle();
    const float turned = ai::CameraGetYaw();
    EXPECT_GT(std::fabs(YawDelta(turned, 100.0f)), 0.1f);

    struct Case {
        const char* what;
        const char* move;
        bool disabled;
    };
    const Case cases[] = {{"input disabled", "move 30 0", true}, {"beyond 3000", "move 3001 0", false}};
    for (const Case& c : cases) {
        if (c.disabled)
            ai::InputEnable(false);
        Play({c.move});
        Settle();
        EXPECT_FLOAT_EQ(turned, ai::CameraGetYaw()) << c.what;
        EnableInput();
    }

    // In a cursor mode the move reaches the cursor.
    controls.SetMode(UC::GAME_MODE_SCREEN);
    ai::CursorSetPosition(oxa::Vector2(0.5f, 0.5f));
    Play({"move 40 0"});
    Settle();
    EXPECT_GT(ai::CursorGetPosition().x, 0.5f);
}

// What the input manager asks of the window system's pointer.
class PointerPlatform : public tavik::InputPlatform {
public:
    bool SetMouseCapture(bool capture) override
    {
        captures.push_back(capture);
        return true;
    }
    bool WarpPointer(float x, float y) override
    {
        warps.emplace_back(x, y);
        return true;
    }
    std::vector<bool> captures;
    std::vector<std::pair<float, float>> warps;
};

// A pointer platform installed for one test, uninstalled at its end.
class InstalledPointerPlatform {
public:
    InstalledPointerPlatform()
    {
        auto owned = std::make_unique<PointerPlatform>();
        m_platform = owned.get();
        tavik::InputPlatform::Install(std::move(owned));
    }
    InstalledPointerPlatform(const InstalledPointerPlatform&) = delete;
    InstalledPointerPlatform& operator=(const InstalledPointerPlatform&) = delete;
    ~InstalledPointerPlatform() { tavik::InputPlatform::Install(nullptr); }
    PointerPlatform& Platform() const { return *m_platform; }

private:
    PointerPlatform* m_platform;
};

TEST_F(UserControlsTest, TheMouseIsCapturedWhileItTurnsTheViewAndElsewhereTheHandIsWhereThePointerIs)
{
    const InstalledPointerPlatform installed;
    PointerPlatform& platform = installed.Platform();
    UC& controls = Start();
    // Free look after the node's entry: captured.
    EXPECT_EQ((std::vector<bool>{true}), platform.captures);

    // Pointing: given back, the pointer put where the hand is (y down from
    // the window's top where the cursor's is up from the bottom).
    ai::CursorSetPosition(oxa::Vector2(0.5f, 0.6f));
    controls.SetMode(UC::GAME_MODE_SCREEN);
    Frame(16);
    EXPECT_EQ((std::vector<bool>{true, false}), platform.captures);
    ASSERT_EQ(1u, platform.warps.size());
    EXPECT_FLOAT_EQ(0.5f, platform.warps[0].first);
    EXPECT_FLOAT_EQ(0.4f, platform.warps[0].second);

    // The pointer moved over the window: the hand is there at once, one
    // pixel of the window across as down, whatever the cursor's speed.
    orvo_app::WindowEvent move;
    move.type = orvo_app::WindowEvent::TYPE_MOTION;
    move.x = 3;
    move.absolute = true;
    move.pointerX = 0.25f;
    move.pointerY = 0.75f;
    tavik::InputManager::HandleWindowEvent(move);
    Frame(16);
    EXPECT_FLOAT_EQ(0.25f, ai::CursorGetPosition().x);
    EXPECT_FLOAT_EQ(0.25f, ai::CursorGetPosition().y);
    // Beyond the cursor's region the hand stops at its edge, the pointer is
    // not pulled back.
    move.pointerX = 0.995f;
    tavik::InputManager::HandleWindowEvent(move);
    Frame(16);
    EXPECT_FLOAT_EQ(0.98f, ai::CursorGetPosition().x);
    EXPECT_EQ(1u, platform.warps.size());

    // The game moves the hand itself: the pointer follows in the frame.
    ai::CursorSetPosition(oxa::Vector2(0.7f, 0.2f));
    Frame(16);
    ASSERT_EQ(2u, platform.warps.size());
    EXPECT_FLOAT_EQ(0.7f, platform.warps[1].first);
    EXPECT_FLOAT_EQ(0.8f, platform.warps[1].second);

    // Looking round again: captured again.
    ai::CursorSetPositionCenter();
    controls.SetMode(UC::GAME_MODE_FREE_LOOK);
    Frame(16);
    EXPECT_EQ((std::vector<bool>{true, false, true}), platform.captures);
}

TEST_F(UserControlsTest, AfterAModeThatDidNotFollowThePointerTheHandGoesToWhereThePointerIs)
{
    const InstalledPointerPlatform installed;
    PointerPlatform& platform = installed.Platform();
    UC& controls = Start();
    ai::CursorSetPositionCenter();
    controls.SetMode(UC::GAME_MODE_SCREEN);
    Frame(16);
    const auto pointerAt = [](float x, float y) {
        orvo_app::WindowEvent move;
        move.type = orvo_app::WindowEvent::TYPE_MOTION;
        move.x = 2;
        move.absolute = true;
        move.pointerX = x;
        move.pointerY = y;
        tavik::InputManager::HandleWindowEvent(move);
    };
    // A look-at holds the controls while the pointer moves: the hand stays
    // where the look-at keeps it, then goes to the pointer when it ends.
    controls.SetMode(UC::GAME_MODE_STATIC);
    pointerAt(0.3f, 0.2f);
    Frame(16);
    EXPECT_FLOAT_EQ(0.5f, ai::CursorGetPosition().x);
    controls.SetMode(UC::GAME_MODE_SCREEN);
    Frame(16);
    EXPECT_FLOAT_EQ(0.3f, ai::CursorGetPosition().x);
    EXPECT_FLOAT_EQ(0.8f, ai::CursorGetPosition().y);
    // Input off (a transition, the menus opening): the moves turn nothing,
    // but the hand is drawn at the pointer.
    ai::InputEnable(false);
    pointerAt(0.6f, 0.5f);
    Frame(16);
    ai::InputEnable(true);
    EXPECT_FLOAT_EQ(0.6f, ai::CursorGetPosition().x);
    // The game moving the hand still takes the pointer with it, and the
    // pointer's old place does not pull the hand back.
    const size_t warps = platform.warps.size();
    ai::CursorSetPosition(oxa::Vector2(0.7f, 0.2f));
    Frame(16);
    Frame(16);
    EXPECT_EQ(warps + 1, platform.warps.size());
    EXPECT_FLOAT_EQ(0.7f, ai::CursorGetPosition().x);
}

TEST_F(UserControlsTest, ALeftClickGoesToTheHotspotsAndOtherwisePlaysTheMiss)
{
    UC& controls = Start();
    Square("door");
    ResPtr door("global.door");
    int clicks = 0;
    ai_test::FunctionListener<tavik::Resource*, bool&, bool&> listener(
        [&clicks](tavik::Resource*, bool& handled, bool& stop) {
            ++clicks;
            handled = stop = true;
        });
    ai::GeometryGetSignalCursorClick(door).Connect(listener);
    controls.SetMode(UC::GAME_MODE_SCREEN);
    ai::CursorSetPositionCenter();
    Frame(16);
    TakeClips();

    Click();
    EXPECT_EQ(1, clicks);
    EXPECT_TRUE(TakeClips().empty());

    // The presses these modes ignore reach nobody.
    for (UC::GameMode mode : {UC::GAME_MODE_STATIC, UC::GAME_MODE_OBJECT_INTERACTION_LOOK_AT,
                              UC::GAME_MODE_OBJECT_INTERACTION, UC::GAME_MODE_PICTURE_DEVICE,
                              UC::GAME_MODE_PICTURE_DEVICE_STATIC, UC::GAME_MODE_FREE_LOOK_NO_CONTEXTUAL}) {
        controls.SetMode(mode);
        Click();
        EXPECT_EQ(1, clicks) << "mode " << mode;
    }
    controls.SetMode(UC::GAME_MODE_SCREEN);

    // Nobody takes it: the hand misses, once at a time.
    ai::HotspotEnable(door, false);
    Frame(16);
    Click();
    EXPECT_EQ(std::vector<std::string>{"miss"}, TakeClips());
    EXPECT_TRUE(controls.IsCursorAnimPlaying());
    Click();
    EXPECT_TRUE(TakeClips().empty());
    for (int i = 0; i < 60 && controls.IsCursorAnimPlaying(); ++i)
        Frame(16);
    EXPECT_FALSE(controls.IsCursorAnimPlaying());
    // No miss over a state that asks for none.
    controls.CursorChangeState(UC::CURSOR_STATE_NO_MISS_ANIM);
    Click();
    EXPECT_TRUE(TakeClips().empty());
    EXPECT_EQ(1, clicks);
    listener.Disconnect();

    // A widget under the cursor takes what no hotspot took: no miss either.
    controls.CursorChangeState(UC::CURSOR_STATE_DEFAULT);
    auto* button = Add(new tavik::Button(), "ok");
    button->SetPosition(oxa::Vector2(0.3f, 0.3f));
    button->SetDimension(0.4f, 0.4f);
    int widgetClicks = 0;
    ai_test::FunctionListener<tavik::Resource*, bool&, bool&> onWidget(
        [&widgetClicks](tavik::Resource*, bool& handled, bool&) {
            ++widgetClicks;
            handled = true;
        });
    button->SignalClick.Connect(onWidget);
    tavik::WindowManager* windows = tavik::WindowManager::GetSingletonInstance();
    windows->AddTopLevelWidget(button);
    windows->RefreshPositions();
    windows->DoFrame();
    Click();
    EXPECT_EQ(1, widgetClicks);
    EXPECT_TRUE(TakeClips().empty());
    windows->RemoveTopLevelWidget(button);
    tavik::WindowManager::DestroySingletonInstance();
}

TEST_F(UserControlsTest, TheRightButtonTogglesBetweenLookingAndPointing)
{
    UC& controls = Start();
    Go(6, 1, 30);
    struct Case {
        UC::GameMode from;
        bool allowToggle;
        UC::GameMode to;
    };
    const Case cases[] = {
        {UC::GAME_MODE_FREE_LOOK, true, UC::GAME_MODE_SCREEN},
        {UC::GAME_MODE_FREE_LOOK, false, UC::GAME_MODE_FREE_LOOK},
        {UC::GAME_MODE_SCREEN, true, UC::GAME_MODE_FREE_LOOK},
        {UC::GAME_MODE_SCREEN, false, UC::GAME_MODE_SCREEN},
        {UC::GAME_MODE_FREE_LOOK_DREAM_WORLD, true, UC::GAME_MODE_DREAM_WORLD_SCREEN},
        {UC::GAME_MODE_DREAM_WORLD_SCREEN, true, UC::GAME_MODE_FREE_LOOK_DREAM_WORLD},
        {UC::GAME_MODE_LOOK_AT, true, UC::GAME_MODE_LOOK_AT},
        {UC::GAME_MODE_OBJECT_INTERACTION, true, UC::GAME_MODE_OBJECT_INTERACTION},
        // Not in a sub-node: there is nothing to leave.
        {UC::GAME_MODE_SCREEN_FIXED, true, UC::GAME_MODE_SCREEN_FIXED},
    };
    for (const Case& c : cases) {
        ai::CursorSetPositionCenter();
        controls.SetMode(c.from);
        controls.AllowToggle(c.allowToggle);
        m_Modes.modes.clear();
        Click(1);
        EXPECT_EQ(c.to, controls.GetMode()) << "from " << c.from << (c.allowToggle ? "" : " without toggling");
        EXPECT_EQ(c.to == c.from ? Modes{} : Modes{c.to}, m_Modes.modes) << "from " << c.from;
        EXPECT_EQ("w6_z01_n030", Current());
    }
    controls.AllowToggle(true);
    // Back from the dream world's cursor, the cursor returns to the centre.
    controls.SetMode(UC::GAME_MODE_DREAM_WORLD_SCREEN);
    ai::CursorSetPosition(oxa::Vector2(0.9f, 0.9f));
    Click(1);
    Settle();
    EXPECT_TRUE(ai::CursorIsCentered());
}

TEST_F(UserControlsTest, TheRightButtonLeavesASubNodeForTheLastNodeUnlessAListenerRefuses)
{
    UC& controls = Start();
    Go(6, 1, 31);
    EXPECT_EQ(UC::GAME_MODE_SCREEN_FIXED, controls.GetMode());

    struct Exit {
        std::vector<std::string> heard;
        uint32_t refuse = 0;
        uint32_t redirect = 0;
    } exit;
    ai_test::FunctionListener<uint32_t&, uint32_t&, uint32_t&, uint32_t&> listener(
        [&exit](uint32_t& world, uint32_t& zone, uint32_t& node, uint32_t& refusals) {
            exit.heard.push_back(std::to_string(world) + "/" + std::to_string(zone) + "/" + std::to_string(node) +
                                 " " + std::to_string(refusals));
            refusals += exit.refuse;
            if (exit.redirect)
                node = exit.redirect;
        });
    controls.m_signalExitSubnode.Connect(listener);

    // Refused by a count, then kept by the menu.
    exit.refuse = 1;
    Click(1);
    EXPECT_EQ(std::vector<std::string>{"6/1/21 0"}, exit.heard);
    EXPECT_EQ("w6_z01_n031", Current());
    exit.refuse = 0;
    exit.heard.clear();
    ai::Ai* menu = ai::AiMenuManager::Create();
    Add(new ai::AiResource(menu), "menu_manager");
    ai::AiMenuManager::GetInstance().IsInMenu(true);
    Click(1);
    EXPECT_TRUE(exit.heard.empty());
    ai::AiMenuManager::GetInstance().IsInMenu(false);

    // Sent elsewhere by the listener.
    exit.redirect = 30;
    Click(1);
    Frame(16);
    EXPECT_EQ(std::vector<std::string>{"6/1/21 0"}, exit.heard);
    EXPECT_EQ("w6_z01_n030", Current());
    EnableInput();

    // Without listeners the player goes back where he came from.
    listener.Disconnect();
    Go(6, 1, 31);
    Click(1);
    Frame(16);
    EXPECT_EQ("w6_z01_n030", Current());
}

TEST_F(UserControlsTest, GrabbedRailsFollowTheMouseAndAReleaseLetsGoOfEveryOne)
{
    UC& controls = Start();
    Go(6, 1, 30);
    controls.SetMode(UC::GAME_MODE_SCREEN);
    // The rails project their splines through the scene's cameras.
    ai_test::SceneCameras cameras;
    ai_test::AddRail(*this, "lever");
    ai_test::AddRail(*this, "crank");
    ResPtr lever("global.lever");
    ResPtr crank("global.crank");
    m_Modes.modes.clear();

    // Grabbing a rail first turns the view to it, then the mouse works it.
    auto grab = [&](ResPtr& rail) {
        ai::CursorRailGrab(rail, true);
        EXPECT_EQ(UC::GAME_MODE_OBJECT_INTERACTION_LOOK_AT, controls.GetMode());
        for (int i = 0; i < 300 && controls.GetMode() != UC::GAME_MODE_OBJECT_INTERACTION; ++i)
            Frame(16);
        EXPECT_EQ(UC::GAME_MODE_OBJECT_INTERACTION, controls.GetMode());
    };
    grab(lever);
    const float start = ai::CursorRailGetControlPointPosition(lever);
    for (int i = 0; i < 3; ++i)
        ai::OrientationGetSignalCursorSmoothMove().Emit(oxa::Vector2(50.0f, 0.0f));
    EXPECT_GT(ai::CursorRailGetControlPointPosition(lever), start);
    grab(crank);

    // Only the last rail tells of its release; both go all the same.
    Play({"buttondown 0", "buttonup 0"});
    EXPECT_FALSE(ai::CursorRailIsGrabbed(lever));
    EXPECT_FALSE(ai::CursorRailIsGrabbed(crank));
    EXPECT_EQ(UC::GAME_MODE_SCREEN, controls.GetMode());
    EXPECT_EQ((Modes{6, 7, 6, 7, 2}), m_Modes.modes);
}

TEST_F(UserControlsTest, ADragWithThePlayersPointerKeepsTheHandOnItAndMovesTheRailWhateverTheCursorSpeed)
{
    const InstalledPointerPlatform installed;
    PointerPlatform& platform = installed.Platform();
    UC& controls = Start();
    Go(6, 1, 30);
    controls.SetMode(UC::GAME_MODE_SCREEN);
    ai_test::SceneCameras cameras;
    ai_test::AddRail(*this, "lever");
    ResPtr lever("global.lever");

    auto pointerTo = [&](float x, float y) {
        orvo_app::WindowEvent move;
        move.type = orvo_app::WindowEvent::TYPE_MOTION;
        move.x = 4;
        move.absolute = true;
        move.pointerX = x;
        move.pointerY = y;
        tavik::InputManager::HandleWindowEvent(move);
        Frame(16);
    };
    controls.SetCursorSensitivity(0.001f);
    // The pointer given back where the hand is, then moved.
    Frame(16);
    pointerTo(0.3f, 0.5f);
    // Taken and dragged at once, while the view still turns to the rail:
    // the hand is on the pointer.
    ai::CursorRailGrab(lever, true);
    EXPECT_EQ(UC::GAME_MODE_OBJECT_INTERACTION_LOOK_AT, controls.GetMode());
    const size_t warps = platform.warps.size();
    for (int step = 1; step <= 4; ++step) {
        pointerTo(0.3f - 0.005f * static_cast<float>(step), 0.5f);
        EXPECT_FLOAT_EQ(0.3f - 0.005f * static_cast<float>(step), ai::CursorGetPosition().x);
    }
    for (int i = 0; i < 300 && controls.GetMode() != UC::GAME_MODE_OBJECT_INTERACTION; ++i)
        Frame(16);
    ASSERT_EQ(UC::GAME_MODE_OBJECT_INTERACTION, controls.GetMode());
    EXPECT_FLOAT_EQ(0.28f, ai::CursorGetPosition().x);

    // Once the view has turned, the rail's point goes with the pointer.
    pointerTo(0.3f, 0.5f);
    const float from = ai::CursorRailGetControlPointPosition(lever);
    for (int step = 1; step <= 10; ++step) {
        pointerTo(0.3f + 0.005f * static_cast<float>(step), 0.5f);
        // The hand is on the pointer all the way, though the rail carries it.
        EXPECT_FLOAT_EQ(0.3f + 0.005f * static_cast<float>(step), ai::CursorGetPosition().x);
        EXPECT_FLOAT_EQ(0.5f, ai::CursorGetPosition().y);
    }
    const float to = ai::CursorRailGetControlPointPosition(lever);
    EXPECT_GT(to, from);
    // On screen the rail's point went as far as the pointer, whatever the
    // rail's own sensitivity.
    oxa::Vector2 start, end;
    ai::CursorRailGet2DPosition(lever, start, from);
    ai::CursorRailGet2DPosition(lever, end, to);
    EXPECT_NEAR(0.05f, (end - start).GetLength(), 0.005f);
    // Three times the cursor's speed: the same way back brings the rail back
    // to where it was, not three times as far.
    controls.SetCursorSensitivity(0.003f);
    for (int step = 9; step >= 0; --step)
        pointerTo(0.3f + 0.005f * static_cast<float>(step), 0.5f);
    EXPECT_NEAR(from, ai::CursorRailGetControlPointPosition(lever), 0.1f * (to - from));
    // The pointer was never pulled to the hand.
    EXPECT_EQ(warps, platform.warps.size());
}

// A rail that goes while it is held (its node is left with it grabbed) is
// forgotten: the next rail's release is not refused by a search for it.
TEST_F(UserControlsTest, ARailThatGoesWhileHeldIsForgottenAtTheNextRelease)
{
    UC& controls = Start();
    Go(6, 1, 30);
    controls.SetMode(UC::GAME_MODE_SCREEN);
    ai_test::SceneCameras cameras;
    ai_test::AddRail(*this, "lever");
    ai_test::AddRail(*this, "crank");
    ResPtr lever("global.lever");
    ResPtr crank("global.crank");
    for (ResPtr* rail : {&lever, &crank}) {
        ai::CursorRailGrab(*rail, true);
        for (int i = 0; i < 300 && controls.GetMode() != UC::GAME_MODE_OBJECT_INTERACTION; ++i)
            Frame(16);
    }
    ASSERT_EQ(UC::GAME_MODE_OBJECT_INTERACTION, controls.GetMode());
    delete ResPtr::FindResource("global.lever");

    ai::OrientationGetSignalCursorSmoothMove().Emit(oxa::Vector2(50.0f, 0.0f));
    Play({"buttondown 0", "buttonup 0"});
    EXPECT_FALSE(ai::CursorRailIsGrabbed(crank));
    EXPECT_EQ(UC::GAME_MODE_SCREEN, controls.GetMode());
}

TEST_F(UserControlsTest, LookAtsHoldTheModeWhileTheyTurnAndRailLookAtsEndInObjectInteraction)
{
    UC& controls = Start();
    controls.SetMode(UC::GAME_MODE_SCREEN);
    m_Modes.modes.clear();
    ai::OrientationGetSignalStartOfLookAt().Emit(oxa::BasicString("door_look"));
    EXPECT_EQ(UC::GAME_MODE_STATIC, controls.GetMode());
    ai::OrientationGetSignalEndOfLookAt().Emit(oxa::BasicString("door_look"));
    EXPECT_EQ(UC::GAME_MODE_STATIC, controls.GetMode()) << "the node logic sets the next mode";
    ai::OrientationGetSignalStartOfLookAt().Emit(oxa::BasicString("uc_grab_rail"));
    EXPECT_EQ(UC::GAME_MODE_OBJECT_INTERACTION_LOOK_AT, controls.GetMode());
    ai::OrientationGetSignalEndOfLookAt().Emit(oxa::BasicString("uc_grab_rail"));
    EXPECT_EQ(UC::GAME_MODE_OBJECT_INTERACTION, controls.GetMode());
    EXPECT_EQ((Modes{4, 6, 7}), m_Modes.modes);
}

TEST_F(UserControlsTest, NodeEntryTakesTheOrientationNamedAfterWhereThePlayerComesFrom)
{
    UC& controls = Start();
    ResPtr lastNode("global.state.game.last_node");
    struct Case {
        const char* what;
        std::function<void()> before;
        uint16_t node;
        float pitch, yaw, fov;
    };
    const Case cases[] = {
        {"from the last node", [] {}, 30, 5, 15, 60},
        {"by zip", [&controls] { controls.SetZipping(); }, 21, 30, 40, 70},
        {"with no last node", [&lastNode] { ai::VariableSetValue(lastNode, oxa::BasicString("none")); }, 21, 50, 60,
         70},
    };
    for (const Case& c : cases) {
        c.before();
        controls.SetMode(UC::GAME_MODE_SCREEN);
        // A turn under way when the change is asked for stops with it.
        ai::OrientationAddImpulse(oxa::Vector3(500.0f, 0.0f, 0.0f));
        if (std::string(c.what) == "with no last node") {
            ai::ContextChangeNoLastNodeUpdate(6, 1, c.node);
            Manager()->Update();
            Frame(16);
            EnableInput();
        } else {
            Go(6, 1, c.node);
        }
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(c.pitch, ai::CameraGetPitch(), 1e-4f);
        EXPECT_NEAR(c.yaw, ai::CameraGetYaw(), 1e-4f);
        EXPECT_NEAR(c.fov, ai::CameraGetFOV(), 1e-4f);
        EXPECT_EQ(UC::GAME_MODE_FREE_LOOK, controls.GetMode());
        EXPECT_FALSE(controls.GetZipping());
        oxa::Vector3 velocity;
        ai::OrientationGetVelocity(velocity);
        EXPECT_EQ(0.0f, velocity.x);
    }
}

TEST_F(UserControlsTest, ASubNodeViewKeepsTheViewOfTheNodeAroundForTheWayBack)
{
    UC& controls = Start();
    ResPtr lastPitch("global.state.game.last_pitch");
    ResPtr lastYaw("global.state.game.last_yaw");
    Go(6, 1, 30); // pitch 5, yaw 15
    Camera(8.0f, 16.0f);
    Go(6, 1, 31);
    EXPECT_EQ(UC::GAME_MODE_SCREEN_FIXED, controls.GetMode());
    EXPECT_NEAR(2.0f, ai::CameraGetPitch(), 1e-4f);
    EXPECT_NEAR(3.0f, ai::CameraGetYaw(), 1e-4f);
    EXPECT_NEAR(45.0f, ai::CameraGetFOV(), 1e-4f);
    float pitch = 0.0f, yaw = 0.0f;
    ai::VariableGetValue(lastPitch, pitch);
    ai::VariableGetValue(lastYaw, yaw);
    EXPECT_FLOAT_EQ(8.0f, pitch);
    EXPECT_FLOAT_EQ(16.0f, yaw);
    // The sub-node's own orientation carries no name of n030: the view
    // comes back from the variables.
    Go(6, 1, 30);
    EXPECT_NEAR(8.0f, ai::CameraGetPitch(), 1e-4f);
    EXPECT_NEAR(16.0f, ai::CameraGetYaw(), 1e-4f);
    EXPECT_EQ(UC::GAME_MODE_FREE_LOOK, controls.GetMode());

    // Opened from a menu, the sub-node keeps what the variables hold.
    ai::Ai* menu = ai::AiMenuManager::Create();
    Add(new ai::AiResource(menu), "menu_manager");
    ai::AiMenuManager::GetInstance().IsInMenu(true);
    Camera(-7.0f, 70.0f);
    Go(6, 1, 31);
    ai::VariableGetValue(lastPitch, pitch);
    EXPECT_FLOAT_EQ(8.0f, pitch);
}

TEST_F(UserControlsTest, APauseKeepsTheCameraTheModeAndTheHandForTheResume)
{
    UC& controls = Start();
    Go(6, 1, 30);
    Camera(12.0f, 34.0f);
    ai::CameraSetMinPitch(-20.0f);
    ai::CameraSetMaxPitch(30.0f);
    ai::CameraSetFOV(55.0f);
    controls.SetMode(UC::GAME_MODE_SCREEN);
    controls.ShowHand(false, true);

    Manager()->ContextPause();
    Go(6, 1, 21);
    // The menus look around without limits and enter as any node.
    EXPECT_FLOAT_EQ(-80.0f, ai::CameraGetMinPitch());
    EXPECT_FLOAT_EQ(80.0f, ai::CameraGetMaxPitch());
    EXPECT_FLOAT_EQ(360.0f, ai::CameraGetEndYaw());
    EXPECT_EQ(UC::GAME_MODE_FREE_LOOK, controls.GetMode());
    controls.ShowHand(true, true);

    ASSERT_TRUE(Manager()->ContextResume());
    Frame(16);
    Frame(16);
    EnableInput();
    EXPECT_EQ("w6_z01_n030", Current());
    EXPECT_NEAR(12.0f, ai::CameraGetPitch(), 1e-4f);
    EXPECT_NEAR(34.0f, ai::CameraGetYaw(), 1e-4f);
    EXPECT_NEAR(55.0f, ai::CameraGetFOV(), 1e-4f);
    EXPECT_FLOAT_EQ(-20.0f, ai::CameraGetMinPitch());
    EXPECT_FLOAT_EQ(30.0f, ai::CameraGetMaxPitch());
    EXPECT_EQ(UC::GAME_MODE_SCREEN, controls.GetMode());
    EXPECT_FALSE(controls.IsHandShown());
}

TEST_F(UserControlsTest, TheRemainingCommandsReachTheOneInstance)
{
    UC& controls = Start();
    Go(6, 1, 30);
    EXPECT_FLOAT_EQ(7.0f, ai::OrientationGetInertiaLevel()) << "handed over at activation";
    RunCommand("AiUserControlSetFreeLookSensitivity(0.5)");
    EXPECT_FLOAT_EQ(0.5f, controls.GetFreeLookSensitivity());
    EXPECT_FLOAT_EQ(0.5f, std::stof(RunCommand("AiUserControlGetFreeLookSensitivity()")));
    RunCommand("AiUserControlSetZipping()");
    EXPECT_TRUE(controls.GetZipping());
    RunCommand("AiUserControlEnableIdleFading(false)");
    for (int i = 0; i < 400; ++i)
        Frame(16);
    EXPECT_EQ(UC::CURSOR_SHOWN, controls.GetFadeCursorState()) << "the idle hand stays";
    RunCommand("AiUserControlSetStaticMode()");
    RunCommand("AiUserControlSetCurrentCursorMode()");
    EXPECT_EQ(UC::GAME_MODE_SCREEN, controls.GetMode());
    TakeClips();
    RunCommand("AiUserControlPlayActionAnim(3)");
    EXPECT_EQ(std::vector<std::string>{"miss"}, TakeClips());
}

// The user controls beside the save-game service and the services a save
// holds, over a save drive of the test's own.
class LoadingGameTest : public UserControlsTest {
protected:
    void SetUp() override
    {
        UserControlsTest::SetUp();
        oxa::FileManager& files = oxa::FileManager::Instance();
        files.Unmount("/save/");
        ASSERT_EQ(oxa::FileManager::MountOk, files.Mount("/save/", m_Save.Virtual().c_str()));
        auto* state = ResPtr("global.state").Cast<tavik::ContainerResource>();
        auto* zip = tavik::ContainerResource::Create();
        zip->SetName("zip");
        zip->AddChild(Variable("has_use_zip", ozm_base::Any(false)));
        state->AddChild(zip);
    }
    void TearDown() override
    {
        UserControlsTest::TearDown();
        oxa::FileManager::Instance().Unmount("/save/");
    }
    ai::AiSaveGame& MakeServices()
    {
        MakeGlobalService<ai::AiMenuManager>(*this, "menu_manager", "");
        MakeGlobalService<ai::AiZip>(*this, "zip", "");
        MakeGlobalService<ai::AiAmuletManager>(*this, "amulet_manager", "");
        MakeGlobalService<ai::AiJournal>(*this, "journal", JournalInit(2));
        return MakeGlobalService<ai::AiSaveGame>(*this, "save_game", "");
    }

    oxa::test::TempFolder m_Save{"ai-save"};
};

TEST_F(LoadingGameTest, AGameLoadedInTheMenusIsRestoredBeforeThePausedNodeComesBack)
{
    UC& controls = Start();
    ai::AiSaveGame& save = MakeServices();
    Go(6, 1, 30);
    ASSERT_EQ(ai::IO_ERROR_NONE, save.Save("slot.ozms", u"Slot"));
    ResPtr canOrient("global.state.game.can_orient_after_subnode");
    struct Case {
        bool loading;
        bool handShown;
    };
    for (const Case c : {Case{false, true}, Case{true, true}, Case{false, false}, Case{true, false}}) {
        SCOPED_TRACE(testing::Message() << "loading " << c.loading << ", hand " << c.handShown);
        const bool loading = c.loading;
        Camera(12.0f, 34.0f);
        controls.SetMode(UC::GAME_MODE_SCREEN);
        controls.ShowHand(c.handShown, false);
        ai::VariableSetValue(canOrient, true);

        // Paused for the menus, where a saved game may be loaded.
        Manager()->ContextPause();
        Go(6, 1, 21);
        if (loading) {
            ASSERT_EQ(ai::IO_ERROR_NONE, save.Load("slot.ozms"));
            EXPECT_TRUE(save.GetLoadState());
            Manager()->ContextLoadSaveGame();
        }
        ASSERT_TRUE(Manager()->ContextResume());
        Frame(16);
        Frame(16);
        EnableInput();
        // Leaving the menus' node restored the loaded game before the paused
        // node's entry: that entry finds no load pending and gives back the
        // camera and the mode of the pause either way; the hand is the
        // pause's, or the loaded game's, which shows it.
        EXPECT_EQ("w6_z01_n030", Current());
        EXPECT_FALSE(save.GetLoadState());
        EXPECT_EQ(!loading, ai::VariableBoolGet(canOrient));
        EXPECT_NEAR(12.0f, ai::CameraGetPitch(), 1e-4f);
        EXPECT_NEAR(34.0f, ai::CameraGetYaw(), 1e-4f);
        EXPECT_EQ(UC::GAME_MODE_SCREEN, controls.GetMode());
        EXPECT_EQ(loading || c.handShown, controls.IsHandShown());
    }
}

// Node logic of the kind every world has: a hotspot whose click starts a
// block, registered with the user controls so that the hand shows a button
// over it.
class DoorLogic : public ai::Ai {
public:
    static ai::Ai* Create() { return new DoorLogic(); }
    void OnLoadInitStruct(ai::InitStruct& init) override
    {
        init.ReadMember("m_hotspot", m_hotspot, ResPtr("NULL"));
        init.ReadMember("m_block", m_block, ResPtr("NULL"));
    }
    void OnActivate() override
    {
        AiUserControls::GetInstance().ConnectContextualClick(ai::GeometryGetSignalCursorClick(m_hotspot), this,
                                                             &DoorLogic::OnClick, m_hotspot,
                                                             AiUserControls::CURSOR_STATE_BUTTON);
    }
    void OnClick(tavik::Resource*, bool& handled, bool& stop)
    {
        handled = stop = true;
        ai::CommandBlockStart(m_block);
    }

private:
    ResPtr m_hotspot;
    ResPtr m_block;
};

// The click road from the mouse to the next node, over the test codec.
class ClickToNodeTest : public UserControlsTest {
protected:
    void SetUp() override
    {
        tavik::VideoSource::Install(&m_Source);
        UserControlsTest::SetUp();
        ai::RegisterCommandsVideo();
        ai::CommandManager::AddCommand(ai::MakeCommand("ContextChange", &ai::ContextChange));
        ai::Ai::RegisterCreator("DoorLogic", &DoorLogic::Create);
    }
    void TearDown() override
    {
        ai::VideoSkipManager::DestroyInstance();
        UserControlsTest::TearDown();
        tavik::VideoSource::Install(nullptr);
        tavik::VideoManager::DestroySingletonInstance();
        tavik::PanelOptimizer::DestroySingletonInstance();
    }

    tavik_test::ScriptedSource m_Source;
};

TEST_F(ClickToNodeTest, AClickOnTheHotspotPlaysItsVideoAndTheNextNodeOpensWithItsCamera)
{
    Square("h_to_w6_z01_n030");
    auto* video = new tavik::Video();
    video->SetName("to_n030");
    video->FileName("clips/to_n030.bik");
    Add(video, "to_n030");
    video->Initialize();
    video->FrameRate(25.0f);
    Script("walk_to_n030", "HotspotEnable(global.h_to_w6_z01_n030, false)\r\nLog(disabled)\r\n"
                      "VideoPlayFull(global.to_n030)\r\nVideoWaitSignalLastFrame(global.to_n030)\r\n"
                      "Log(played)\r\nContextChange(6, 1, 30)\r\n");
    AddLogic("DoorLogic", "door", "m_hotspot(string, global.h_to_w6_z01_n030)\nm_block(string, global.walk_to_n030)\n");
    UC& controls = Start();
    ResPtr hotspot("global.h_to_w6_z01_n030");
    Frame(16);
    EXPECT_EQ(UC::CURSOR_STATE_BUTTON, controls.GetContextualState()) << "the hand shows the hotspot's state";
    TakeClips();

    Click();
    EXPECT_EQ(Lines{"disabled"}, TakeLog());
    EXPECT_FALSE(ai::HotstopIsEnable(hotspot));
    EXPECT_TRUE(video->Playing());
    for (int i = 0; i < 40 && Current() != "w6_z01_n030"; ++i)
        Frame(40);
    EXPECT_EQ(Lines{"played"}, TakeLog());
    ASSERT_EQ("w6_z01_n030", Current());
    EXPECT_TRUE(TakeClips().empty()) << "a taken click plays no miss";

    // Entered from n021: its orientation for that origin and its field of view.
    EXPECT_NEAR(5.0f, ai::CameraGetPitch(), 1e-4f);
    EXPECT_NEAR(15.0f, ai::CameraGetYaw(), 1e-4f);
    EXPECT_NEAR(60.0f, ai::CameraGetFOV(), 1e-4f);
    EXPECT_EQ(UC::GAME_MODE_FREE_LOOK, controls.GetMode());
    EXPECT_TRUE(ai::CursorIsCentered());
    EXPECT_TRUE(controls.GetResourcesUnderCursor().empty());
}

} // namespace
} // namespace ai_logic_test
