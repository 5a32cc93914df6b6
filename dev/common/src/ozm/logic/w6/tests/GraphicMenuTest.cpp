/*
 * Checks how the graphics options page turns thumb positions and clicks into option values, and
 * what it hides or refuses on a weaker machine. Each page test first describes the machine, then
 * opens the page, then moves, releases or clicks widgets and reads the result from the options
 * service, the widgets' texts or the menu manager. The resolution mapping is static and is tested
 * without a page.
 */
#include "world/OptionsBench.h"

#include <ozm_ai_w6/AiGraphicMenu.h>

#include <string>
#include <vector>

namespace ai_menu_test {
namespace {

const std::string kResolution = PageWidget(kGraphicPage, "resolution");
const std::string kGamma = PageWidget(kGraphicPage, "gamma");
const std::string kContrast = PageWidget(kGraphicPage, "contrast");

class GraphicMenuTest : public OptionsBench {
protected:
    // The display's answers and the machine's largest resolution, read
    // again by the service's graphics defaults.
    void Machine(bool ramp, bool shaders, const char* maxX = "1024", const char* maxY = "768")
    {
        for (const char* key : {"graphic.brightness_supported", "graphic.contrast_supported", "graphic.gamma_supported"})
            Pref(key, ramp ? "true" : "false");
        Pref("Detection.GameOptions.MaximumResX", maxX);
        Pref("Detection.GameOptions.MaximumResY", maxY);
        orvo::Configuration::Get()->caps.opengl.pixel_shader_supported = shaders;
        // Has to come last, since it takes up the values set above. The tests also call Machine
        // before they open the page, so that the page meets the described machine.
        Options().DefaultGraphicsOptions(false);
    }
    void OpenGraphics() { OpenPage(static_cast<ai::AiMenuManager::eMenu>(6)); }
    ai::AiGraphicMenu& Page() { return Logic<ai::AiGraphicMenu>(std::string(kGraphicPage) + ".logic"); }
};

TEST(ResolutionTest, AReleaseSnapsByPositionAndMaximum)
{
    // The position picks 0 below 0.25, 1 from 0.25 and 2 from 0.75, and the maximum then limits
    // the result. So 0.9 would be 2 but gives 1 with a maximum of 1 and 0 with a maximum of 0,
    // while a maximum of 3 still gives no more than 2.
    const struct {
        float x;
        uint32_t max, index;
    } cases[] = {{0.1f, 2, 0}, {0.25f, 2, 1}, {0.74f, 2, 1}, {0.75f, 2, 2}, {0.9f, 1, 1},
                 {0.9f, 0, 0}, {0.5f, 0, 0}, {0.3f, 1, 1}, {1.0f, 3, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(c.index, ai::AiGraphicMenu::ResolutionAt(c.x, c.max)) << c.x << " up to " << c.max;
    // The text takes no maximum, so it can name a size that a release would not set.
    EXPECT_EQ(std::u16string(u"640 x 480"), ai::AiGraphicMenu::ResolutionText(0.2f));
    EXPECT_EQ(std::u16string(u"800 x 600"), ai::AiGraphicMenu::ResolutionText(0.25f));
    EXPECT_EQ(std::u16string(u"1024 x 768"), ai::AiGraphicMenu::ResolutionText(0.75f));
}

TEST_F(GraphicMenuTest, ResolutionTextsFollowTheThumbAndTheReleaseSetsTheIndex)
{
    Machine(true, true, "800", "600");
    OpenGraphics();
    EXPECT_EQ(ai::BUTTON_STATE_SELECTED, State(PageWidget(kGraphicPage, "graphic_tab")));
    Move(kResolution, 0.9f);
    // While the thumb moves, the text names index 2 for 0.9, although the machine stops at 800 x
    // 600. Only the release applies that limit and sets index 1.
    EXPECT_EQ(u"1024 x 768", Text(kResolution + "_text"));
    Release(kResolution, 0.9f);
    EXPECT_EQ(1u, Page().GetPendingResolution());
    EXPECT_EQ(1u, static_cast<uint32_t>(Options().GetGameResolution()));
    Release(kResolution, 0.1f);
    EXPECT_EQ(0u, static_cast<uint32_t>(Options().GetGameResolution()));
}

TEST_F(GraphicMenuTest, SlidersMapToContrastAndGammaWithItsText)
{
    Machine(true, true);
    OpenGraphics();
    // The thumb runs up to 1 for every slider, but each option has its own range: contrast is 1.0
    // in the middle and 1.7 at the end, gamma 1.25 in the middle, brightness 0.5 at the end.
    Move(kContrast, 0.5f);
    EXPECT_NEAR(1.0f, Options().GetContrast(), 1e-6f);
    Move(kContrast, 1.0f);
    EXPECT_NEAR(1.7f, Options().GetContrast(), 1e-6f);
    Move(kGamma, 0.5f);
    EXPECT_NEAR(1.25f, Options().GetGammaCorrection(), 1e-6f);
    EXPECT_EQ(u"1.25", Text(kGamma + "_text"));
    Move(PageWidget(kGraphicPage, "brightness"), 1.0f);
    EXPECT_NEAR(0.5f, Options().GetBrightness(), 1e-6f);
}

TEST_F(GraphicMenuTest, WithoutAGammaRampItsRowsAreHiddenAndDisabled)
{
    // The pass with a ramp comes first and shows that the widgets are visible at all, so that
    // hiding them in the second pass can only be due to the ramp.
    for (const bool ramp : {true, false}) {
        SCOPED_TRACE(ramp);
        Machine(ramp, true);
        OpenGraphics();
        for (const char* widget : {"brightness_scroll", "brightness_scroll_text", "contrast_scroll",
                                   "contrast_scroll_text", "gamma_scroll", "gamma_scroll_text"})
            EXPECT_EQ(ramp, ai::WidgetIsVisible(ai::ResPtr(PageWidget(kGraphicPage, widget).c_str()))) << widget;
        // Leaves the page so that the next pass opens it anew with the changed machine.
        Open(ai::AiMenuManager::MENU_MAIN);
    }
}

TEST_F(GraphicMenuTest, DepthOfFieldStaysOffWhereItIsNotAvailable)
{
    // Without pixel shaders the box is disabled, the tooltip says so, and the row's click must go
    // unhandled and ask for no reload.
    Machine(true, false);
    OpenGraphics();
    EXPECT_EQ(u"not here", Text(PageWidget(kGraphicPage, "dof_tooltip")));
    ai::ResPtr box((std::string(kGraphicPage) + ".dof_box").c_str());
    EXPECT_FALSE(ai::GeometryIsEnable(box));
    const ClickResult row = ClickRow(PageWidget(kGraphicPage, "dof_row"));
    EXPECT_FALSE(row.handled);
    EXPECT_FALSE(Menus().GetReloadNodeOnExit());
}

TEST_F(GraphicMenuTest, ASwitchChangedAsksForAReloadThatStaysWhenItIsChangedBack)
{
    Machine(true, true);
    OpenGraphics();
    // The later checks of this flag mean something only if it starts out false.
    ASSERT_FALSE(Menus().GetReloadNodeOnExit());
    const bool water = Options().GetWaterEffectEnable();
    const ClickResult row = ClickRow(PageWidget(kGraphicPage, "water_row"));
    EXPECT_TRUE(row.handled && row.stop);
    EXPECT_EQ(!water, Options().GetWaterEffectEnable());
    EXPECT_TRUE(Menus().GetReloadNodeOnExit());
    // The box's own click toggles back through its handler.
    ClickDirect(std::string(kGraphicPage) + ".water_box");
    EXPECT_EQ(water, Options().GetWaterEffectEnable());
    // The flag records that a switch was touched, not that a value differs: water is back where it
    // started and the reload is still due.
    EXPECT_TRUE(Menus().GetReloadNodeOnExit());
    ClickRow(PageWidget(kGraphicPage, "effects_row"));
    EXPECT_EQ(1u, static_cast<uint32_t>(Options().GetAnimationLevel()));
}

TEST_F(GraphicMenuTest, OkAppliesThePendingResolution)
{
    Machine(true, true);
    OpenGraphics();
    Release(kResolution, 1.0f);
    // The release put 2 in both the page and the option. Changing the option behind the page's
    // back makes them differ, so the 2 found after OK can only come from the pending value.
    Options().SetGameResolution(ai::AiOptionsManager::GAME_RESOLUTION_640_480);
    Press(PageWidget(kGraphicPage, "ok"));
    EXPECT_EQ(2u, static_cast<uint32_t>(Options().GetGameResolution()));
    ASSERT_TRUE(RunUntil([&] { return CurrentNode() == kMainMenu; }, 30));
    EXPECT_EQ(6u, static_cast<uint32_t>(Menus().GetLastOptionsMenu()));
}

TEST_F(GraphicMenuTest, TheReaderAsksForTheKeysInTheirOrder)
{
    const ai_bench::KeyTable keys = GraphicKeys();
    ai::AiGraphicMenu menu;
    ai_bench::KeyLog log;
    ReadInit(menu, ai_bench::InitFile(keys).Text());
    EXPECT_EQ(std::vector<std::string>{}, log.Compare(keys));
}

} // namespace
} // namespace ai_menu_test
