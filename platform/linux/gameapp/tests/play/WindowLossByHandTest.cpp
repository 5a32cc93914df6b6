// The game window destroyed under the running game by another program on
// the X display, as `xdotool windowclose` does, and the whole display going
// away: the game ends as a quit ends it, with its options written, one line
// saying why, and status 0.

#include "PlayTest.h"

#include <gtest/gtest.h>

#include <test_support/TempFolder.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace play_test {
namespace {

class WindowLossByHandTest : public PlayTest {};

// An X server of the test's own, which it can end under the game, named by
// DISPLAY for as long as it lives.
class PrivateDisplay {
public:
    static constexpr const char* kServer = "/usr/bin/Xvfb";

    PrivateDisplay()
    {
        if (!std::filesystem::exists(kServer))
            return;
        // The server picks a free display and writes its number.
        m_Server = std::make_unique<GameProcess>(
            kServer, std::vector<std::string>{"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"},
            m_Work.Native("server.txt"));
        Poll(20.0, [] { return true; }, [&] {
            std::ifstream numbers(m_Work.Native("server.txt"));
            return static_cast<bool>(numbers >> m_Number);
        });
        if (m_Number < 0)
            return;
        if (const char* display = std::getenv("DISPLAY"))
            m_Previous = display;
        setenv("DISPLAY", (":" + std::to_string(m_Number)).c_str(), 1);
    }
    ~PrivateDisplay()
    {
        if (m_Number >= 0 && !m_Previous.empty())
            setenv("DISPLAY", m_Previous.c_str(), 1);
        else if (m_Number >= 0)
            unsetenv("DISPLAY");
        End();
    }
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    bool Running() const { return m_Number >= 0 && m_Server && m_Server->Running(); }
    void End()
    {
        if (m_Server)
            m_Server->Quit(20.0);
    }

private:
    oxa::test::TempFolder m_Work{"gameapp-display"};
    std::unique_ptr<GameProcess> m_Server;
    int m_Number = -1;
    std::string m_Previous;
};

// Plays the game to the end of the start node's look around, takes its
// window or its display away with `loss` (`what` names it), and checks that
// the game then ends as a quit ends it: by itself, with status 0, the line
// `why`, nothing left allocated and its options written.
void ExpectTheLossEndsTheGameAsAQuitDoes(DemoSession& game, const std::function<void()>& loss, const char* what,
                                         const char* why)
{
    ASSERT_TRUE(game.Start()) << "no game window\n" << game.Output();
    ASSERT_TRUE(game.WaitForTheLookAround()) << "the start node's look around did not end\n" << game.Output();
    const std::filesystem::path options = game.SaveFolder() + "options.ozmo";
    std::error_code ignored;
    std::filesystem::remove(options, ignored);

    loss();
    EXPECT_TRUE(Poll(60.0, [] { return true; }, [&] { return !game.Alive(); }))
        << "the game went on without its " << what << "\n" << game.Output();
    EXPECT_EQ(0, game.Quit()) << game.Output();
    const std::string output = game.Output();
    EXPECT_NE(std::string::npos, output.find(why)) << output;
    EXPECT_EQ(std::string::npos, output.find("Dumping allocations")) << output;
    EXPECT_TRUE(std::filesystem::exists(options)) << "the options were not written\n" << output;
}

TEST_F(WindowLossByHandTest, AWindowDestroyedUnderTheGameEndsItAsAQuitDoes)
{
    DemoSession& game = *m_Session;
    ExpectTheLossEndsTheGameAsAQuitDoes(
        game, [&] { game.Screen().DestroyWindow(); }, "window", "The game ends: the game window was destroyed");
    EXPECT_EQ(std::string::npos, game.Output().find("X Error")) << game.Output();
}

TEST(WindowLossByHand, ADisplayThatGoesAwayEndsTheGameAsAQuitDoes)
{
    PrivateDisplay display;
    if (!display.Running())
        GTEST_SKIP() << "no X server of the test's own (" << PrivateDisplay::kServer << ")";
    std::string reason;
    std::unique_ptr<DemoSession> session = DemoSession::Open(reason);
    ASSERT_TRUE(session) << reason;
    ExpectTheLossEndsTheGameAsAQuitDoes(
        *session, [&] { display.End(); }, "display", "The game ends: the connection to the display was lost");
}

} // namespace
} // namespace play_test
