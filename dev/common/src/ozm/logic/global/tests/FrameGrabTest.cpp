/*
 * Drives AiFrameGrab through key events and reads back the picture name, the movie name and the
 * count of grabbed frames. Grab writes one logic entry, enters the node and hands out the live
 * object, so the init text must be complete before that call. Press feeds keys straight to
 * OnKeyPress, and a name that does not fit the buffer is turned into the word "refused" so that it
 * can be compared like any other.
 */
#include "world/LogicWorld.h"

#include <ozm_ai_global/AiFrameGrab.h>
#include <ozm_ai_global/Init.h>

#include <string>

namespace ai_logic_test {
namespace {

using ai::AiFrameGrab;

class FrameGrabTest : public LogicWorld {
protected:
    void SetUp() override
    {
        LogicWorld::SetUp();
        ai::InitAi_global();
    }
    AiFrameGrab& Grab(const std::string& init)
    {
        AddLogic("AiFrameGrab", "grab", init);
        Enter();
        return Object<AiFrameGrab>("grab");
    }
    // The default of 1 sets the first state bit, without which OnKeyPress grabs nothing.
    static void Press(AiFrameGrab& grab, tavik::KeyEvent::KeyType key, uint8_t modifiers = 1)
    {
        tavik::KeyEvent event;
        event.m_Key = key;
        event.m_Modifiers = modifiers;
        grab.OnKeyPress(event);
    }
    static std::string FrameName(const AiFrameGrab& grab)
    {
        char name[AiFrameGrab::kNameSize];
        return grab.MakeFrameName(name) ? name : "refused";
    }
    static std::string MovieName(const AiFrameGrab& grab)
    {
        char name[AiFrameGrab::kNameSize];
        return grab.MakeMovieName(name) ? name : "refused";
    }
};

TEST_F(FrameGrabTest, GrabsAreNumberedFromTheInitFileAndOnlyWithTheFirstStateBit)
{
    AiFrameGrab& grab = Grab("");
    EXPECT_EQ("vardane4_capture-000.jpg", FrameName(grab));
    EXPECT_EQ("vardane4_capture.avi", MovieName(grab));
    Press(grab, AiFrameGrab::KEY_G);
    EXPECT_EQ("vardane4_capture-001.jpg", FrameName(grab));
    Press(grab, AiFrameGrab::KEY_G);
    EXPECT_EQ(2u, grab.GetFrameCount());
    // 0 has no bit set and 4 only the third, so a check for just any modifier would fail on the
    // second press.
    Press(grab, AiFrameGrab::KEY_G, 0);
    Press(grab, AiFrameGrab::KEY_G, 4);
    for (const tavik::KeyEvent::KeyType key : {AiFrameGrab::KEY_S, AiFrameGrab::KEY_E, 15u, 48u})
        Press(grab, key);
    EXPECT_EQ(2u, grab.GetFrameCount()) << "neither without the bit nor by another key";
}

TEST_F(FrameGrabTest, NumbersArePaddedNotCut)
{
    // Three digits are the least width, not a limit: 0 becomes 000, while 1000 keeps all four. The
    // movie name carries no number.
    AiFrameGrab& grab = Grab("m_frameCount(u32, 1000)\nm_frameName(string, shot)\nm_format(string, png)\n");
    EXPECT_EQ("shot-1000.png", FrameName(grab));
    EXPECT_EQ("shot.avi", MovieName(grab));
}

TEST_F(FrameGrabTest, ANameBeyondTheBufferIsRefusedAndNothingIsGrabbed)
{
    struct Case {
        size_t prefix;
        bool frameFits;
        bool movieFits;
    };
    // 255 characters fit: "-000.jpg" adds 8, ".avi" 4.
    const Case cases[] = {{247, true, true}, {248, false, true}, {251, false, true}, {252, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix);
        // Each round adds its own "grab", so the entry of the round before has to go first.
        m_Logic.clear();
        const std::string prefix(c.prefix, 'n');
        AiFrameGrab& grab = Grab("m_frameCount(u32, 0)\nm_frameName(string, " + prefix + ")\n");
        EXPECT_EQ(c.frameFits ? prefix + "-000.jpg" : "refused", FrameName(grab));
        EXPECT_EQ(c.movieFits ? prefix + ".avi" : "refused", MovieName(grab));

        // From here on only the two key presses can account for the messages checked below.
        m_Capture.Clear();
        Press(grab, AiFrameGrab::KEY_G);
        Press(grab, AiFrameGrab::KEY_S);
        // With a prefix of 248, G would need 248 + 8 = 256 characters, so the count stays 0 and a
        // message appears, while S needs only 252 and stays silent.
        EXPECT_EQ(c.frameFits ? 1u : 0u, grab.GetFrameCount());
        EXPECT_EQ(!c.frameFits, m_Capture.Contains("no frame is grabbed"));
        EXPECT_EQ(!c.movieFits, m_Capture.Contains("no capture starts"));
        Leave();
    }
}

} // namespace
} // namespace ai_logic_test
