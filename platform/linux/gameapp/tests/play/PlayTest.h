#pragma once

// What every test of the program played by hand starts from: a session of
// the game in a window on the X server, or the test skipped, saying why,
// where none can be had; and the pointer put where a person's hand puts it.

#include "DemoSession.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace play_test {

class PlayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string reason;
        m_Session = DemoSession::Open(reason);
        if (!m_Session)
            GTEST_SKIP() << reason;
    }

    // The program is ended through its quit, and ends well.
    void TearDown() override
    {
        if (m_Session) {
            EXPECT_EQ(0, m_Session->Quit()) << m_Session->Output();
        }
    }

    // The game started and its start node's look around over, with the
    // window's place on the screen in m_OriginX and m_OriginY.
    void StartAtTheDoor()
    {
        DemoSession& game = *m_Session;
        ASSERT_TRUE(game.Start()) << "no game window\n" << game.Output();
        ASSERT_TRUE(game.WaitForTheLookAround()) << "the start node's look around did not end\n" << game.Output();
        ASSERT_TRUE(game.Screen().WindowOrigin(m_OriginX, m_OriginY));
    }

    // The pointer put on a place of the window (once m_OriginX and
    // m_OriginY hold the window's place on the screen), as a person's hand
    // puts it there, then nudged so that the game hears a move.
    void PointAt(int x, int y)
    {
        m_Session->Screen().MovePointerTo(m_OriginX + x - 2, m_OriginY + y);
        m_Session->Move(1, 0, 2);
    }

    std::unique_ptr<DemoSession> m_Session;
    int m_OriginX = 0;
    int m_OriginY = 0;
};

} // namespace play_test
