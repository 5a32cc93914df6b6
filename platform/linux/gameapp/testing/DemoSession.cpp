/*
 * Runs the game program against a real X display and waits on its window's picture. Open() must
 * succeed first, since it supplies the screen; Start() then launches the process and polls until
 * the window can be found and grabbed. The later waits refresh m_Now through Grab(), judge that
 * picture, and give up once the process has ended.
 */
#include "DemoSession.h"

#include <base/FileManager.h>
#include <test_support/BuildPaths.h>

#include <fstream>
#include <iterator>

namespace play_test {

std::unique_ptr<DemoSession> DemoSession::Open(std::string& reason)
{
    std::unique_ptr<ScreenDriver> screen = ScreenDriver::Open(reason);
    return screen ? std::unique_ptr<DemoSession>(new DemoSession(std::move(screen))) : nullptr;
}

bool DemoSession::Start(const std::vector<std::string>& arguments, uint32_t width, uint32_t height)
{
    // Set before the launch, because Grab() accepts only pictures of exactly this size and the
    // wait below relies on it.
    m_Width = width;
    m_Height = height;
    // The pointer rests in the middle of the screen, over the window that
    // opens there, before the game can see it move.
    m_Screen->MovePointerTo(512, 384);
    const std::string save = oxa::FileManager::Instance().NativeToVirtual(m_Work.Native("save/").c_str()).c_str();
    std::vector<std::string> all{"-graphic.title_window", kTitle, "-platform.save_dir", save,
                                 "-Detection.GameOptions.SuggestedResX", std::to_string(width),
                                 "-Detection.GameOptions.SuggestedResY", std::to_string(height)};
    all.insert(all.end(), arguments.begin(), arguments.end());
    m_Game = std::make_unique<GameProcess>(test_support::BuildPath("GAMEAPP_PROGRAM"), all,
                                           m_Work.Native("output.txt"));
    return m_Game->Started() && Poll(120.0, [&] { return m_Screen->FindWindow(kTitle) && Grab(); });
}

bool DemoSession::WaitForTheLookAround()
{
    // The door first, then the courtyard around, then still.
    if (!Poll(120.0, [&] { return Grab() && Dark(m_Now) < 0.9; }))
        return false;
    // A copy, since every successful grab overwrites m_Now and the next wait compares against this
    // view.
    const Picture door = m_Now;
    return Poll(120.0, [&] { return Grab() && Dark(m_Now) < 0.9 && Changed(door, m_Now) > 0.3; }) &&
           WaitStill(2.0, 120.0);
}

bool DemoSession::Grab()
{
    // The game opens its window anew when it changes its size or mode.
    const bool grabbed = m_Screen->Grab(m_Now) || (m_Screen->FindWindow(kTitle) && m_Screen->Grab(m_Now));
    // On a size mismatch the answer is false, yet m_Now already holds the new picture.
    return grabbed && m_Now.width == m_Width && m_Now.height == m_Height;
}

bool DemoSession::Poll(double seconds, const std::function<bool()>& condition)
{
    // Qualified, because the member of the same name hides the free function.
    return play_test::Poll(seconds, [&] { return Alive(); }, condition);
}

bool DemoSession::WaitStill(double still, double seconds)
{
    return play_test::WaitStill([&] { return Grab(); }, m_Now, still, seconds, [&] { return Alive(); });
}

void DemoSession::Move(int dx, int dy, int steps)
{
    // Twelve steps of 20 pixels, for example, cover 240 pixels in no less than 0.24 seconds.
    for (int i = 0; i < steps; ++i) {
        m_Screen->MovePointerBy(dx, dy);
        SleepSeconds(0.02);
    }
}

std::string DemoSession::Output() const
{
    std::ifstream stream(m_Work.Native("output.txt"));
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

int DemoSession::Quit()
{
    return m_Game ? m_Game->Quit(60.0) : -1;
}

} // namespace play_test
