/*
 * Drives the ai input and collision functions with made-up window events and checks what listeners
 * and state queries report. An event goes to InputManager::HandleWindowEvent and shows its effect
 * in the next Frame, so the tests post events, run a frame and then take the log. Listeners write
 * short strings such as "3 mouse 0:2", made of the category, the button and the state. A test that
 * needs the manager calls StartInput first; the others rely on it not existing.
 */
#include "world/Listener.h"
#include "world/TestWorld.h"

#include <ozm_aisdk/Input.h>

#include <ozm_tavik/CollisionManager.h>
#include <ozm_tavik/KeyTable.h>

#include <orvo_app/WindowEvent.h>

#include <string>
#include <vector>

namespace ai_test {
namespace {

using tavik::InputManager;
using tavik::MouseEvent;
using InputLog = std::vector<std::string>;

// Fixture that owns its listeners and one shared log, so the order of lines also shows the order
// in which different signals were emitted.
class InputTest : public TestWorld {
protected:
    void TearDown() override
    {
        // The listeners are connected to input signals, so they are dropped before the manager is
        // destroyed.
        m_Listeners.clear();
        InputManager::DestroySingletonInstance();
        tavik::CCollisionManager::DestroySingletonInstance();
        TestWorld::TearDown();
    }

    // Input running, every disable taken back.
    void StartInput()
    {
        InputManager::Init(nullptr);
        // Each enable takes back one disable, so the loop reaches zero whatever count the manager
        // starts with.
        while (InputManager::GetSingletonInstance()->GetDisableCount() > 0)
            ai::InputEnable(true);
    }

    // Listens to the key and mouse signals of a category, logging "<tag> ...".
    void Listen(ai::InputCategory category, const std::string& tag)
    {
        // The vector owns the listeners through their base class, hence the casts when connecting.
        // Each returned reference is used up before the next emplace_back, which may move the
        // storage and leave it dangling.
        auto& key = m_Listeners.emplace_back(std::make_unique<KeyListener>(
            [this, tag](const tavik::KeyEvent& e) { m_Log.push_back(tag + " key " + tavik::KeyTable::GetName(e.m_Key)); }));
        ai::InputGetSignalKey(category).Connect(static_cast<KeyListener&>(*key));
        auto& mouse = m_Listeners.emplace_back(std::make_unique<MouseListener>([this, tag](const MouseEvent& e) {
            m_Log.push_back(tag + " mouse " + std::to_string(e.m_Button) + ":" + std::to_string(e.m_State));
        }));
        ai::InputGetSignalMouse(category).Connect(static_cast<MouseListener&>(*mouse));
        auto& move = m_Listeners.emplace_back(std::make_unique<MoveListener>(
            [this, tag](const tavik::MouseMoveEvent&) { m_Log.push_back(tag + " move"); }));
        ai::InputGetSignalMouseMove(category).Connect(static_cast<MoveListener&>(*move));
    }

    static void Button(uint8_t button, bool down)
    {
        orvo_app::WindowEvent event;
        event.type = down ? orvo_app::WindowEvent::TYPE_BUTTON_DOWN : orvo_app::WindowEvent::TYPE_BUTTON_UP;
        event.button = button;
        InputManager::HandleWindowEvent(event);
    }
    // Turns a key name into the table's key and from there into the value a window event carries.
    // A failed ASSERT leaves only this helper; the calling test goes on.
    static void Key(bool down, const char* name)
    {
        tavik::KeyEvent::KeyType key = 0;
        ASSERT_TRUE(tavik::KeyTable::FindByName(name, key)) << name;
        orvo_app::WindowEvent event;
        event.type = down ? orvo_app::WindowEvent::TYPE_KEY_DOWN : orvo_app::WindowEvent::TYPE_KEY_UP;
        event.key = tavik::KeyTable::ToKeyValue(key);
        InputManager::HandleWindowEvent(event);
    }
    static void Move(int x, int y)
    {
        orvo_app::WindowEvent event;
        event.type = orvo_app::WindowEvent::TYPE_MOTION;
        event.x = x;
        event.y = y;
        InputManager::HandleWindowEvent(event);
    }
    // Hands over the log and leaves it empty, so a check sees only what came since the previous
    // one.
    InputLog Take() { return std::exchange(m_Log, {}); }

    using KeyListener = FunctionListener<const tavik::KeyEvent&>;
    using MouseListener = FunctionListener<const MouseEvent&>;
    using MoveListener = FunctionListener<const tavik::MouseMoveEvent&>;
    std::vector<std::unique_ptr<oxa::Slot>> m_Listeners;
    InputLog m_Log;
};

TEST_F(InputTest, CategoriesPickTheManagersSignalSetsAndEveryOtherValueTheSilentFifth)
{
    StartInput();
    struct Case {
        uint32_t category;
        uint32_t set;
    };
    // Comparing addresses proves that it is the very same signal object. Values 0 to 3 map to
    // themselves, while 4, 7 and the largest uint32_t all end at set 4.
    for (const Case c : {Case{0, 0}, Case{3, 3}, Case{4, 4}, Case{7, 4}, Case{0xffffffffu, 4}}) {
        const auto category = static_cast<ai::InputCategory>(c.category);
        EXPECT_EQ(&ai::InputGetSignalKey(category), &InputManager::GetKeySignal(c.set)) << c.category;
        EXPECT_EQ(&ai::InputGetSignalMouse(category), &InputManager::GetMouseSignal(c.set)) << c.category;
        EXPECT_EQ(&ai::InputGetSignalMouseMove(category), &InputManager::GetMouseMoveSignal(c.set)) << c.category;
    }

    // Events reach the always set and the capture mode's, never the fifth.
    for (uint32_t category : {0u, 1u, 2u, 3u, 4u})
        Listen(static_cast<ai::InputCategory>(category), std::to_string(category));
    Button(MouseEvent::BUTTON_LEFT, true);
    Frame(16);
    // The always set (3) is told before the set of the current mode, here still the game's (0).
    EXPECT_EQ(Take(), (InputLog{"3 mouse 0:2", "0 mouse 0:2"}));

    struct Mode {
        void (*set)();
        uint32_t category;
    };
    // The left button is never released in this test, so each frame also reports it as 0:0 ahead
    // of the key.
    for (const Mode m : {Mode{&ai::InputSetCaptureMenu, 1}, Mode{&ai::InputSetCaptureConsole, 2},
                         Mode{&ai::InputSetCaptureGame, 0}}) {
        m.set();
        EXPECT_EQ(InputManager::GetCategory(), m.category);
        Key(true, "INPUT_SPACE");
        Frame(16);
        Key(false, "INPUT_SPACE");
        const std::string mode = std::to_string(m.category);
        EXPECT_EQ(Take(), (InputLog{"3 mouse 0:0", mode + " mouse 0:0", "3 key INPUT_SPACE", mode + " key INPUT_SPACE"}));
    }
}

TEST_F(InputTest, StateQueriesAnswerForTheLastFrame)
{
    StartInput();
    Key(true, "INPUT_A");
    Button(MouseEvent::BUTTON_RIGHT, true);
    Move(3, -2);
    Frame(16);
    tavik::KeyEvent::KeyType a = 0;
    ASSERT_TRUE(tavik::KeyTable::FindByName("INPUT_A", a));
    EXPECT_TRUE(ai::InputIsKeyPressed(a));
    EXPECT_TRUE(ai::InputIsMouseButton(MouseEvent::BUTTON_RIGHT, MouseEvent::STATE_PRESSED));
    EXPECT_TRUE(ai::InputIsMouseButtonChanged(MouseEvent::BUTTON_RIGHT, MouseEvent::STATE_PRESSED));
    EXPECT_FALSE(ai::InputIsMouseButton(MouseEvent::BUTTON_LEFT, MouseEvent::STATE_PRESSED));
    EXPECT_TRUE(ai::InputIsMouseMoved());
    // Filled with 9 so that a call which writes nothing would be noticed.
    oxa::Vector3 move(9, 9, 9);
    ai::InputGetMouseMove(move);
    EXPECT_EQ(move.x, 3.0f);
    EXPECT_EQ(move.y, -2.0f);

    // No new event arrives: the pressed button turns into a held one, which does not count as a
    // change, and the movement is forgotten.
    Frame(16);
    EXPECT_TRUE(ai::InputIsMouseButton(MouseEvent::BUTTON_RIGHT, MouseEvent::STATE_HELD));
    EXPECT_FALSE(ai::InputIsMouseButtonChanged(MouseEvent::BUTTON_RIGHT, MouseEvent::STATE_HELD));
    EXPECT_FALSE(ai::InputIsMouseMoved());
}

TEST_F(InputTest, DisablesAreCountedAndHoldBackKeysAndButtonsButNotMoves)
{
    StartInput();
    Listen(ai::INPUT_CATEGORY_ALWAYS, "3");
    ai::InputEnable(false);
    ai::InputEnable(false);
    // Two disables less one enable leave a count of one, so input is still off.
    ai::InputEnable(true);
    Button(MouseEvent::BUTTON_LEFT, true);
    Move(1, 1);
    Frame(16);
    EXPECT_EQ(Take(), InputLog{"3 move"});

    ai::InputEnable(true);
    Button(MouseEvent::BUTTON_LEFT, false);
    Frame(16);
    // Only the release arrives. The press made while input was off is lost, not kept for later.
    EXPECT_EQ(Take(), InputLog{"3 mouse 0:1"});

    // The keyboard switch holds back keys only.
    ai::InputEnableKeyboard(false);
    Key(true, "INPUT_A");
    Button(MouseEvent::BUTTON_MIDDLE, true);
    Frame(16);
    EXPECT_EQ(Take(), InputLog{"3 mouse 2:2"});
    ai::InputEnableKeyboard(true);
    EXPECT_TRUE(InputManager::GetSingletonInstance()->IsKeyboardEnabled());
}

TEST_F(InputTest, ASimulatedEventStandsInForTheNextButtonEvent)
{
    StartInput();
    Listen(ai::INPUT_CATEGORY_ALWAYS, "3");
    ai::SimulateMouseEventOnNextFrame(MouseEvent::BUTTON_RIGHT, MouseEvent::STATE_RELEASED);
    Button(MouseEvent::BUTTON_LEFT, true);
    Frame(16);
    Button(MouseEvent::BUTTON_LEFT, false);
    Frame(16);
    // The right button's release (1:1) takes the place of the left press, which would have read
    // 0:2. It is used once, so the left release after it comes through as itself.
    EXPECT_EQ(Take(), (InputLog{"3 mouse 1:1", "3 mouse 0:1"}));
}

TEST_F(InputTest, BeforeTheManagerIsMadeEverythingAnswersFalse)
{
    // StartInput is deliberately not called, so each call below has to cope without an instance.
    ai::InputEnable(true);
    ai::InputSetCaptureMenu();
    ai::SimulateMouseEventOnNextFrame(MouseEvent::BUTTON_LEFT, MouseEvent::STATE_PRESSED);
    EXPECT_FALSE(ai::InputIsKeyPressed(0));
    EXPECT_FALSE(ai::InputIsMouseButton(MouseEvent::BUTTON_LEFT, MouseEvent::STATE_PRESSED));
    EXPECT_FALSE(ai::InputIsMouseButtonChanged(MouseEvent::BUTTON_LEFT, MouseEvent::STATE_RELEASED));
    EXPECT_FALSE(ai::InputIsMouseMoved());
    oxa::Vector3 move(4, 5, 6);
    ai::InputGetMouseMove(move);
    // With no manager to ask, the vector keeps what the caller put in.
    EXPECT_EQ(move.x, 4.0f);
    // None of the calls above may create the manager as a side effect.
    EXPECT_FALSE(InputManager::IsInitialised());
    (void)ai::InputGetSignalKey(ai::INPUT_CATEGORY_GAME); // a signal that is never emitted
}

TEST_F(InputTest, AClickOnNothingIsAMissAndTheIntersectionListIsAppendedTo)
{
    int misses = 0;
    FunctionListener<> miss([&] { ++misses; });
    ai::CollisionGetSignalActionMiss().Connect(miss);
    tavik::CCollisionManager* manager = tavik::CCollisionManager::GetSingletonInstance();
    EXPECT_EQ(&ai::CollisionGetSignalEndOfEnterLeaveEvents(), &manager->m_SignalEndOfEnterLeaveEvents);
    EXPECT_EQ(&ai::CollisionGetSignalGeometryResourceClick(), &manager->m_SignalGeometryResourceClick);

    // No geometry was added, so the click hits nothing: it answers false and emits the miss signal
    // exactly once.
    EXPECT_FALSE(ai::CollisionProcessMouseClick());
    EXPECT_EQ(misses, 1);
    ozm_base::StringList names;
    names.push_back(oxa::BasicString("kept"));
    ai::CollisionGetCurrentIntersections(names);
    // The list is not cleared first, and with nothing under the pointer no name is added.
    ASSERT_EQ(names.size(), 1u);
    EXPECT_STREQ(names[0].c_str(), "kept");
}

} // namespace
} // namespace ai_test
