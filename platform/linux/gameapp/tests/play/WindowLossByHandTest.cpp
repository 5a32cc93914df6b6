// The game window destroyed under the running game by another program on
// the X display, as `xdotool windowclose` does: the game ends as a quit
// ends it, with its options written, one line saying why, and status 0.

#include "PlayTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace play_test {
namespace {

class WindowLossByHandTest : public PlayTest {};

TEST_F(WindowLossByHandTest, AWindowDestroyedUnderTheGameEndsItAsAQuitDoes)
{
    DemoSession& game = *m_Session;
    ASSERT_TRUE(game.Start()) << "no game window\n" << game.Output();
    ASSERT_TRUE(game.WaitForTheLookAround()) << "the start node's look around did not end\n" << game.Output();
    const std::filesystem::path options = game.SaveFolder() + "options.ozmo";
    std::error_code ignored;
    std::filesystem::remove(options, ignored);

    game.Screen().DestroyWindow();
    EXPECT_TRUE(play_test::Poll(60.0, [] { return true; }, [&] { return !game.Alive(); }))
        << "the game went on without its window\n" << game.Output();
    EXPECT_EQ(0, game.Quit()) << game.Output();
    const std::string output = game.Output();
    EXPECT_NE(std::string::npos, output.find("The game ends: the game window was destroyed")) << output;
    EXPECT_EQ(std::string::npos, output.find("Dumping allocations")) << output;
    EXPECT_EQ(std::string::npos, output.find("X Error")) << output;
    EXPECT_TRUE(std::filesystem::exists(options)) << "the options were not written\n" << output;
}

} // namespace
} // namespace play_test
