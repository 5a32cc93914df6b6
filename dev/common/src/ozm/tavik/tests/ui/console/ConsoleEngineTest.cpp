#include "../../engine/EngineFixture.h"

#include <ozm_tavik/Console.h>
#include <ozm_tavik/InputManager.h>

namespace tavik_test {
namespace {

// The console over a real engine run: the contexts' activation at start-up
// makes its pages and joins it to the input manager; the device's release
// takes the pages away and leaves a fresh default page.
class ConsoleEngineTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        tavik::Console::DestroySingletonInstance();
        m_Program.WriteText("data/common/binarizer_loader.log", "");
        m_Program.WriteText("data/shared/binarizer_loader.log", "");
    }
    void TearDown() override
    {
        EngineTest::TearDown();
        tavik::Console::DestroySingletonInstance();
    }
};

TEST_F(ConsoleEngineTest, TheRunActivatesTheConsoleAndTheDeviceReleaseShutsItDown)
{
    tavik::Console* console = tavik::Console::GetSingletonInstance();
    console->AddPage("extra");
    console->WriteLine("before the run");
    bool activated = false;
    bool joined = false;
    OnFrame(0, [&](uint32_t, uint32_t) {
        activated = console->GetPage("default")->IsActivated() && console->GetPage("extra")->IsActivated();
        // The console listens to the input manager the engine made.
        console->SetActive(true);
        tavik::KeyEvent grave;
        grave.m_Key = tavik::Console::kToggleKey;
        tavik::InputManager::GetKeySignal(tavik::InputManager::CATEGORY_GAME).Emit(grave);
        joined = console->IsVisible();
        console->Visible(false);
        Engine().Exit();
    });
    TestApplication application("");
    application.SetRunning(true);
    ASSERT_TRUE(application.NativeOnRun());
    EXPECT_TRUE(activated);
    EXPECT_TRUE(joined);

    ASSERT_EQ(console->GetPages().size(), 1u);
    EXPECT_STREQ(console->GetActivePage(), "default");
    EXPECT_EQ(console->GetPage("default")->GetText().LineCount(), 0u);
    EXPECT_FALSE(console->GetPage("default")->IsActivated());
}

} // namespace
} // namespace tavik_test
