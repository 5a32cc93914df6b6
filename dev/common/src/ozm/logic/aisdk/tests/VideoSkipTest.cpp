/*
 * Checks that a key or button event ends the playing videos bound to it. The tests bind videos by
 * function or script command, play some of them, emit an event on the game input signals and then
 * read the playing state, the recorded signals or the manager's bindings. A binding is resolved
 * when its event arrives, so a resource deleted in between shows up only then.
 */
#include "world/VideoWorld.h"

#include <ozm_aisdk/Input.h>
#include <ozm_aisdk/VideoSkipManager.h>

#include <ozm_tavik/CollisionManager.h>
#include <ozm_tavik/InputManager.h>

#include <string>
#include <vector>

namespace ai_test {
namespace {

using ai::ResPtr;
using tavik::MouseEvent;
using tavik_test::VideoSignalRecorder;

// Videos "global.a" and "global.b" on the material "global.screen", and a
// lone video "global.lone", over running input.
class VideoSkipTest : public VideoWorld {
protected:
    void SetUp() override
    {
        VideoWorld::SetUp();
        tavik::InputManager::Init(nullptr);
        m_A = MakeVideo("a");
        m_B = MakeVideo("b");
        m_Lone = MakeVideo("lone");
        MakeMaterial("screen", {m_A, m_B});
    }
    // The world goes down while the input manager still exists; then both singletons are destroyed
    // so that they do not carry over into the next test.
    void TearDown() override
    {
        VideoWorld::TearDown();
        tavik::InputManager::DestroySingletonInstance();
        tavik::CCollisionManager::DestroySingletonInstance();
    }
    // Emits straight on the game signal, without a device or a frame in between, so a test can
    // read the effect on the next line.
    static void Key(uint32_t code)
    {
        tavik::KeyEvent event;
        event.m_Key = code;
        ai::InputGetSignalKey(ai::INPUT_CATEGORY_GAME).Emit(event);
    }
    static void Button(uint32_t button, uint32_t state)
    {
        MouseEvent event;
        event.m_Button = button;
        event.m_State = state;
        ai::InputGetSignalMouse(ai::INPUT_CATEGORY_GAME).Emit(event);
    }
    static void Delete(const char* name)
    {
        ResPtr handle(name);
        // The name is looked up first, so that Delete works on a handle that already refers to the
        // resource; the result itself is not needed.
        handle.GetPtr();
        handle.Delete();
    }
    static void Play(tavik::Video* video) { ai::VideoPlay(ResPtr(video)); }
    // The number of last-frame signals, which a skip emits once.
    static size_t Skips(VideoSignalRecorder& seen)
    {
        // Take hands over the events and empties the recorder, so each call counts only the skips
        // since the one before.
        size_t count = 0;
        for (const std::string& event : seen.Take())
            count += event == "last";
        return count;
    }

    tavik::Video* m_A = nullptr;
    tavik::Video* m_B = nullptr;
    tavik::Video* m_Lone = nullptr;
};

TEST_F(VideoSkipTest, ABoundKeySkipsThePlayingVideosOnceEachAndLeavesStoppedOnesAlone)
{
    EXPECT_EQ(ai::VideoSkipManager::GetInstanceFast(), nullptr) << "made on the first binding";
    VideoSignalRecorder seen(*m_Lone);
    // The same key is bound once by function and once by command, which gives two entries.
    ai::VideoSkipUsingKeyboard(ResPtr("global.lone"), 27);
    RunCommand("VideoSkipUsingKeyboard(global.lone, 27)");
    const ai::VideoSkipManager::BindingList* bound =
        ai::VideoSkipManager::GetInstance()->FindBindings({ai::VideoSkipManager::kDeviceKeyboard, 0, 27});
    // An assertion that ends the test, because the next line dereferences the list.
    ASSERT_NE(bound, nullptr);
    EXPECT_EQ(bound->size(), 2u) << "no check for duplicates";

    Key(27);
    EXPECT_EQ(Skips(seen), 0u) << "a stopped video is not changed";
    Play(m_Lone);
    Key(28);
    EXPECT_TRUE(m_Lone->Playing());
    Key(27);
    EXPECT_FALSE(m_Lone->Playing());
    EXPECT_EQ(Skips(seen), 1u) << "the second binding finds the video stopped";

    // The binding outlives the end of the video.
    Play(m_Lone);
    Key(27);
    EXPECT_EQ(Skips(seen), 1u);
}

TEST_F(VideoSkipTest, AMaterialBindsEachOfItsVideos)
{
    RunCommand("VideoSkipUsingMouse(global.screen, 2)");
    Play(m_A);
    Play(m_Lone);
    // The 2 in the command and BUTTON_MIDDLE are the same button. "global.b" is not played, so its
    // binding shows only in the count below.
    Button(MouseEvent::BUTTON_MIDDLE, MouseEvent::STATE_RELEASED);
    EXPECT_FALSE(m_A->Playing());
    EXPECT_TRUE(m_Lone->Playing());
    // The binding key is device, mouse button, key code; the field that does not apply is 0.
    EXPECT_EQ(ai::VideoSkipManager::GetInstance()->FindBindings({ai::VideoSkipManager::kDeviceMouse, 2, 0})->size(),
              2u);
    // A missing resource is raised when the binding is made, not when the button is pressed.
    EXPECT_THROW(ai::VideoSkipUsingMouse(ResPtr("global.nothing"), 2), oxa::Exception);
}

TEST_F(VideoSkipTest, KeysAndButtonsOfTheSameNumberAreDifferentBindings)
{
    ai::VideoSkipUsingMouse(ResPtr("global.a"), 1);
    ai::VideoSkipUsingKeyboard(ResPtr("global.b"), 1);
    Play(m_A);
    Play(m_B);
    Key(1);
    EXPECT_TRUE(m_A->Playing()) << "a key event does not reach a mouse binding";
    EXPECT_FALSE(m_B->Playing());
    // The key has just stopped "global.b", so it is started again to show that the buttons below
    // leave it alone.
    Play(m_B);
    for (const uint32_t state : {MouseEvent::STATE_PRESSED, MouseEvent::STATE_RELEASED}) {
        // The event of the round before has stopped the video, so each state needs a fresh play.
        Play(m_A);
        Button(1, state);
        EXPECT_FALSE(m_A->Playing()) << "every state counts: " << state;
    }
    EXPECT_TRUE(m_B->Playing()) << "a button event does not reach a key binding";
}

TEST_F(VideoSkipTest, AContextDeactivationDropsEveryBinding)
{
    ChangeTo(6, 1, 21);
    ai::VideoSkipUsingKeyboard(ResPtr("global.a"), 27);
    ChangeTo(6, 1, 30);
    // The play comes after the context change, so that change cannot account for the playing state
    // read below.
    Play(m_A);
    Key(27);
    EXPECT_TRUE(m_A->Playing());
    EXPECT_EQ(ai::VideoSkipManager::GetInstance()->GetKeyCount(), 0u);
}

TEST_F(VideoSkipTest, ABindingThatNoLongerNamesAVideoIsReportedAndTheOthersStillSkip)
{
    ai::VideoSkipUsingKeyboard(ResPtr("global.a"), 27);
    ai::VideoSkipUsingKeyboard(ResPtr("global.b"), 27);
    ai::VideoSkipUsingKeyboard(ResPtr("global.lone"), 27);
    Play(m_B);
    Play(m_Lone);
    Delete("global.a");
    // "global.b" becomes a variable of that name.
    Delete("global.b");
    // The name is found again but is no longer a video, so this binding fails in the cast, while
    // "global.a" fails in the lookup.
    m_Global->AddResource(Variable("b", 1u));
    // Clears what was logged so far, so the messages found below come from the key event.
    m_Capture.Clear();
    Key(27);
    // Only m_Lone is read from here on, as m_A and m_B refer to deleted resources.
    EXPECT_FALSE(m_Lone->Playing());
    EXPECT_TRUE(m_Capture.Contains("Resource not found: global.a"));
    EXPECT_TRUE(m_Capture.Contains("ResPtr::Cast Error"));
}

} // namespace
} // namespace ai_test
