#include <ozm_tavik_test/RenderModuleFixture.h>

#include <ozm_tavik/Camera.h>
#include <ozm_tavik/Console.h>
#include <ozm_tavik/ConsoleHeader.h>
#include <ozm_tavik/ConsolePage.h>

#include <orvo/Texture.h>
#include <orvo_tools/Font.h>
#include <orvo_tools/FontFile.h>
#include <orvo_tools/Page.h>
#include <orvo_tools/TextureLoading.h>

#include <functional>
#include <iterator>

namespace tavik_render_test {
namespace {

using tavik::Console;

// The console over a started render module, with its font written at test
// time (a glyph for every printable character, so that each character laid
// out is one sprite) and a frame rate that stays at 0: the header's texts
// keep their length from frame to frame.
class ConsoleFrameTest : public RenderModuleFixture {
protected:
    void SetUp() override
    {
        RenderModuleFixture::SetUp();
        Console::DestroySingletonInstance();
        tavik::ConsoleHeader::SetClockReader([] { return uint64_t{0}; });
        tavik::ConsoleHeader::ResetFrameRate();
        Start();
        SaveFont();
        ASSERT_EQ(oxa::FileManager::Instance().Mount(tavik::ConsolePage::kFontFolder, m_Fonts.Virtual().c_str()),
                  oxa::FileManager::MountOk);
        Console::GetSingletonInstance()->Activate();
    }
    void TearDown() override
    {
        // The pages hold the font: they go with the device, as at engine shutdown.
        Console::GetSingletonInstance()->Shutdown();
        Console::DestroySingletonInstance();
        oxa::FileManager::Instance().Unmount(tavik::ConsolePage::kFontFolder);
        tavik::ConsoleHeader::SetClockReader(nullptr);
        RenderModuleFixture::TearDown();
    }

    void SaveFont()
    {
        oxa::RefPtr<orvo_tools::Font> font(orvo_tools::Font::Create());
        font->SetNbOfTextures(1);
        for (uint16_t c = 32; c < 127; ++c)
            font->SetLetter(orvo_tools::Letter(oxa::Vector2(0.0f, 0.0f), oxa::Vector2(0.125f, 0.5f), 0), c);
        orvo_tools::SaveFontToFile(tavik::ConsolePage::kFontName, font.Get(), m_Fonts.Virtual().c_str());
        const oxa::RefPtr<orvo::Texture> page(orvo_tools::CreateDiffuseTexture(4, 0));
        ASSERT_TRUE(orvo_tools::SaveTextureToFile(
            m_Fonts.Virtual(std::string(tavik::ConsolePage::kFontName) + "_01.tga").c_str(), page.Get(), 0, nullptr,
            nullptr));
    }

    // The sprites of the console's draw in one frame; 0 when it drew nothing.
    static uint32_t ConsoleSprites()
    {
        Log().TakeCalls();
        EXPECT_TRUE(Module().DoFrame());
        uint32_t sprites = 0;
        for (const std::string& call : Log().TakeCalls()) {
            unsigned count = 0;
            if (std::sscanf(call.c_str(), "SpriteList2D::Render %u", &count) == 1)
                sprites = count; // the console draws last
        }
        return sprites;
    }
    static const tavik::ConsolePage& DefaultPage() { return *Console::GetSingletonInstance()->GetPage("default"); }

    oxa::test::TempFolder m_Fonts{"console-fonts"};
};

TEST_F(ConsoleFrameTest, AVisibleConsoleDrawsItsHeaderLinesAndCommandLineLast)
{
    Console* console = Console::GetSingletonInstance();
    ASSERT_NE(DefaultPage().GetFont(), nullptr);
    // The line width follows the font's letters.
    const uint32_t width = DefaultPage().GetText().GetMaxChar();
    EXPECT_GT(width, 10u);
    EXPECT_LT(width, 200u);

    EXPECT_EQ(ConsoleSprites(), 0u); // hidden
    console->Visible(true);
    const uint32_t empty = ConsoleSprites();
    // "PAGE NAME: default", the rate, the orientation, the field of view,
    // the prompt and the caret.
    const std::string header = "PAGE NAME: default" + std::string(tavik::ConsoleHeader::FpsText().c_str()) +
                               tavik::ConsoleHeader::OrientationText().c_str() +
                               tavik::ConsoleHeader::FovText().c_str() + ">:_";
    EXPECT_EQ(empty, header.size());

    // At most 25 lines, from the first visible one, and the typed line; a
    // line's padding is not drawn, its spaces within are.
    struct Case {
        int lines;
        bool pageDown;
        uint32_t shown;
    };
    for (const Case& c : {Case{10, false, 10}, Case{30, false, 25}, Case{30, true, 25}, Case{27, true, 25}}) {
        SCOPED_TRACE(c.lines);
        console->Clear();
        for (int i = 0; i < c.lines; ++i)
            console->WriteLine("x y");
        if (c.pageDown)
            console->PageDown();
        EXPECT_EQ(ConsoleSprites(), empty + c.shown * 3);
    }

    // Without an active page nothing is drawn, nor once the device went.
    console->RemovePage("default");
    EXPECT_EQ(ConsoleSprites(), 0u);
    console->Shutdown();
    EXPECT_EQ(ConsoleSprites(), 0u);
    console->Activate();
    EXPECT_EQ(ConsoleSprites(), empty);
}

// The colour reaches the text page with its second and third values swapped.
TEST_F(ConsoleFrameTest, TheTextColourTakesItsValuesAsACB)
{
    Console* console = Console::GetSingletonInstance();
    console->TextColor(1.0f, 0.0f, 0.5f);
    ASSERT_NE(DefaultPage().GetPage(), nullptr);
    const oxa::ColorPacked color = DefaultPage().GetPage()->GetFontColor();
    EXPECT_EQ(color.GetRed(), 255);
    EXPECT_EQ(color.GetGreen(), 127);
    EXPECT_EQ(color.GetBlue(), 0);

    // A page made later takes the colour it was given before its font.
    console->ActivatePage("late");
    console->Shutdown();
    console->TextColor(0.0f, 1.0f, 0.0f);
    console->Activate();
    EXPECT_EQ(DefaultPage().GetPage()->GetFontColor().GetBlue(), 255);
}

TEST_F(ConsoleFrameTest, AFrameThatShowsNothingNewDrawsTheGlyphsOfTheFrameBefore)
{
    Console* console = Console::GetSingletonInstance();
    console->Visible(true);
    const orvo_tools::Page& page = *DefaultPage().GetPage();
    // Held, so that a task made later cannot take its address.
    const auto firstTask = [&page] { return oxa::RefPtr<orvo::RenderTask>(page.GetVariableRenderTask(0)); };
    ASSERT_GT(ConsoleSprites(), 0u);
    oxa::RefPtr<orvo::RenderTask> laidOut = firstTask();
    ASSERT_TRUE(laidOut);
    ConsoleSprites();
    EXPECT_EQ(firstTask().Get(), laidOut.Get()) << "the page was laid out again with nothing changed";

    // Each change of what the page shows lays it out again.
    const std::function<void()> changes[] = {
        [console] {
            for (int line = 0; line < 30; ++line)
                console->WriteLine("x");
        },
        [console] { console->PageDown(); },
        [console] { console->PageUp(); },
        [] { tavik::Camera::GetSingletonInstance()->SetYaw(12.0f); },
        [console] { console->TextColor(1.0f, 0.0f, 0.0f); },
    };
    for (size_t i = 0; i < std::size(changes); ++i) {
        SCOPED_TRACE(i);
        ConsoleSprites();
        laidOut = firstTask();
        changes[i]();
        ConsoleSprites();
        EXPECT_NE(firstTask().Get(), laidOut.Get());
    }
}

} // namespace
} // namespace tavik_render_test
