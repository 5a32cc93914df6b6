#pragma once

// The demo's game program started as a player starts it, in a window of a
// known title and size on the X display, with a save folder of its own.

#include "GameProcess.h"
#include "ScreenDriver.h"
#include "StillView.h"

#include <test_support/TempFolder.h>

#include <memory>
#include <string>
#include <vector>

namespace play_test {

class DemoSession {
public:
    static constexpr const char* kTitle = "gameapp played by hand";
    static constexpr uint32_t kWidth = 800;
    static constexpr uint32_t kHeight = 600;

    // On the display the environment names; null, with the reason, without
    // one.
    static std::unique_ptr<DemoSession> Open(std::string& reason);

    // Starts the program (with these arguments besides the session's own)
    // in a window of `width` by `height`, and waits for it to show; false
    // when it does not.
    bool Start(const std::vector<std::string>& arguments = {}, uint32_t width = kWidth, uint32_t height = kHeight);
    // Waits for the start node's look around the courtyard to begin and end
    // with the view still on the door (in Now()).
    bool WaitForTheLookAround();

    bool Alive() { return m_Game && m_Game->Running(); }
    // The window's picture now, into Now(), at the size the window started
    // with.
    bool Grab();
    const Picture& Now() const { return m_Now; }
    bool Poll(double seconds, const std::function<bool()>& condition);
    bool WaitStill(double still, double seconds);
    // Relative moves as a mouse sends them, a few pixels at a time.
    void Move(int dx, int dy, int steps);

    ScreenDriver& Screen() { return *m_Screen; }
    GameProcess& Game() { return *m_Game; }
    // The native folder the game keeps its saves and options in.
    std::string SaveFolder() const { return m_Work.Native("save/"); }
    // The program's output so far.
    std::string Output() const;
    // The exit status of a program asked to quit (-1 when it would not).
    int Quit();

private:
    explicit DemoSession(std::unique_ptr<ScreenDriver> screen) : m_Screen(std::move(screen)) {}

    oxa::test::TempFolder m_Work{"gameapp-play"};
    std::unique_ptr<ScreenDriver> m_Screen;
    std::unique_ptr<GameProcess> m_Game;
    Picture m_Now;
    uint32_t m_Width = kWidth;
    uint32_t m_Height = kHeight;
};

} // namespace play_test
