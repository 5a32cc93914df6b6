// The help map, walked from the bell chamber at the route's end: the in-game menu's
// options lead to the game page, whose "Help map" asks first and then opens
// world 1's help map, where the player picks the levers' puzzle, turns its
// long hint's pages, asks for the stronger hint past its warning and goes
// back to the game page; then the game resumes, the travel panel leads to
// the courtyard, and there the player saves the game and loads it again.
// Played in this process for what the engine holds, and in the game program
// for what the player sees. The help map's part of the walk is one block of
// the script; its frames are counted from the block's first one.

#include "ChamberDust.h"
#include "DemoWalk.h"
#include "WalkProgram.h"

#include <ozm_ai_global/AiHelpMapManager.h>
#include <ozm_ai_w6/AiHelpMap.h>

#include <ozm_aisdk/AiResource.h>

#include <ozm_tavik/Canvas.h>
#include <ozm_tavik/GeometryResource.h>
#include <ozm_tavik/IButton.h>
#include <ozm_tavik/Text.h>
#include <ozm_tavik/TextWidget.h>
#include <ozm_tavik/TextureResource.h>

#include <string>
#include <vector>

namespace {

using namespace demo_test;

// The first frame of the help map's block in the walk script.
const uint32_t kHelpMapStart = WalkBlockStart("help map");
// The frames of the block the game program captures: the hint's first
// page, its second, and the stronger hint.
const uint32_t kFirstPageCapture = kHelpMapStart + 460;
const uint32_t kSecondPageCapture = kHelpMapStart + 520;
const uint32_t kStrongerHintCapture = kHelpMapStart + 720;
// Back in the bell chamber, the bell and the alcove in view, the travel
// panel open in the interface bar.
const uint32_t kBarCapture = kHelpMapStart + 1210;
const bool kHelpMapCaptures =
    WalkProgramTest::Capture({kFirstPageCapture, kSecondPageCapture, kStrongerHintCapture, kBarCapture});
// The block after the help map's, where its part is over.
const uint32_t kHelpMapEnd = WalkBlockStart("fx");
// The frame after which the walk has quit through the menu.
const uint32_t kWalkEnd = WalkBlockStart("quit") + 400;

constexpr const char* kGamePage = "w6_z06_n051";
constexpr const char* kHelpMapNode = "w6_z06_n081";
constexpr const char* kCourtyard = "w1_z01_n010";
constexpr const char* kBellChamber = "w1_z03_n010";

ai::AiHelpMap* HelpMap()
{
    auto* resource = dynamic_cast<ai::AiResource*>(tavik::Resource::GetResource("w6_z06_n081.help_map"));
    return resource ? dynamic_cast<ai::AiHelpMap*>(resource->GetAi()) : nullptr;
}

std::string Narrow(const tavik::WideString& text)
{
    std::string narrow;
    for (const auto character : text)
        if (character != 0)
            narrow += static_cast<char>(character);
    return narrow;
}

// The text a text widget or a text resource holds, 8-bit.
std::string TextOf(const char* path)
{
    tavik::Resource* resource = tavik::Resource::GetResource(path);
    tavik::WideString text;
    if (auto* widget = dynamic_cast<tavik::TextWidget*>(resource))
        widget->GetText(text);
    else if (auto* resourceText = dynamic_cast<tavik::Text*>(resource))
        resourceText->GetText(text);
    return Narrow(text);
}

// The state of a button of the help map's page.
tavik::IButton::State ButtonState(const std::string& name)
{
    auto* button = dynamic_cast<tavik::IButton*>(tavik::Resource::GetResource(("w6_z06_n081.help_map_ui." + name).c_str()));
    return button ? button->GetState() : tavik::IButton::Disabled;
}

// The text without its blanks: the pages of a hint hold all of its words,
// their spaces where a page ends aside.
std::string Letters(const std::string& text)
{
    std::string letters;
    for (const char c : text)
        if (c != ' ' && c != '\n')
            letters += c;
    return letters;
}

// The help map's block as the walk meets it.
struct HelpMapWatch : DemoWalk::Watch {
    void Frame(uint32_t frame) override
    {
        if (frame < kHelpMapStart || frame >= kHelpMapEnd)
            return;
        const std::string node = DemoWalk::CurrentNode();
        if (nodes.empty() || nodes.back() != node)
            nodes.push_back(node);
        if (node == kBellChamber) {
            // The chamber as the block finds it, and again after the menus,
            // up to the travel panel's click that leaves it.
            const oxa::Vector2 view(ai::CameraGetYaw(), ai::CameraGetPitch());
            if (nodes.size() == 1)
                viewAtStart = view;
            else {
                viewAtTravel = view;
                dustBackInChamber = std::max(dustBackInChamber, AlcoveDust());
            }
        }
        if (frame == kHelpMapStart)
            savesBefore = DemoWalk::SaveFiles().size();
        if (frame % 10 == 0)
            savesAfter = DemoWalk::SaveFiles().size();
        if (const uint32_t value = DemoWalk::U32(ai::AiHelpMap::kHelpCounterVariable); value != 0xFFFFFFFFu && !changedBehind)
            counted = value;
        if (node == "w6_z06_n031" && arrived && !changedBehind) {
            DemoWalk::SetU32(ai::AiHelpMap::kHelpCounterVariable, 99);
            changedBehind = true;
        }
        if (node == kCourtyard && changedBehind && DemoWalk::LoadedGameRestored() && countedAfterLoad == 0xFFFFFFFFu)
            countedAfterLoad = DemoWalk::U32(ai::AiHelpMap::kHelpCounterVariable);
        ai::AiHelpMap* map = HelpMap();
        if (node != kHelpMapNode || !map)
            return;
        mapCounter = map->GetHelpCounter();
        if (!arrived) {
            arrived = true;
            name = TextOf("w6_z06_n081.name0");
            hint = TextOf("w6_z06_n081.hint0_0");
            strongerHint = TextOf("w6_z06_n081.hint0_1");
            selectedOnArrival = map->GetSelectedIcon();
            levelOnArrival = map->GetHintLevel();
            previousOnArrival = ButtonState("previous");
            nextOnArrival = ButtonState("next");
            for (ai::AiHelpMap::PuzzleIcon icon : map->GetIcons()) {
                auto* building = dynamic_cast<tavik::GeometryResource*>(icon.building.GetPtr());
                buildingsShown.push_back(building && building->IsVisible());
                visited.push_back(ai::AiHelpMapManager::HasInstance() &&
                                  ai::AiHelpMapManager::GetInstance().IsPuzzleVisited(
                                      static_cast<uint32_t>(visited.size())));
                auto* canvas = dynamic_cast<tavik::Canvas*>(icon.iconWidget.GetPtr());
                auto* normal = dynamic_cast<tavik::TextureResource*>(tavik::Resource::GetResource("w6_z06_n081.icon_normal"));
                iconsPictured += canvas && normal && canvas->IsVisible() && canvas->GetTexture() == normal->Get();
            }
        }
        if (map->GetSelectedIcon() == 0 && map->GetHintLevel() == 0) {
            nameShown = TextOf("w6_z06_n081.help_map_ui.name");
            pages.clear();
            for (const tavik::WideString& page : map->GetPages())
                pages.push_back(Narrow(page));
            if (pagesShown.empty() || pagesShown.back() != map->GetCurrentPage())
                pagesShown.push_back(map->GetCurrentPage());
            const std::string shown = TextOf("w6_z06_n081.help_map_ui.hint");
            pageTextMatches = pageTextMatches && map->GetCurrentPage() < pages.size() &&
                              shown == pages[map->GetCurrentPage()];
            if (map->GetCurrentPage() + 1 == pages.size())
                nextOnLastPage = ButtonState("next");
        }
        lastLevel = map->GetHintLevel();
        if (lastLevel == 1)
            strongerHintShown = TextOf("w6_z06_n081.help_map_ui.hint");
    }

    // The nodes the walk went through from the block's start.
    std::vector<std::string> nodes;
    // The bell chamber's view (yaw, pitch) as the block starts, facing the
    // bell and the alcove, and as the travel panel's picture is clicked;
    // the alcove's dust alive meanwhile.
    oxa::Vector2 viewAtStart{0.0f, 0.0f}, viewAtTravel{1000.0f, 1000.0f};
    uint32_t dustBackInChamber = 0;
    // On the map's arrival: the selection, the level, the page buttons, the
    // buildings shown and the icons' faces.
    bool arrived = false;
    uint32_t selectedOnArrival = 0, levelOnArrival = 0xFFFFFFFFu;
    tavik::IButton::State previousOnArrival = tavik::IButton::Normal, nextOnArrival = tavik::IButton::Normal;
    std::vector<bool> buildingsShown;
    // And which of the puzzles the help maps' manager knew visited then.
    std::vector<bool> visited;
    size_t iconsPictured = 0;
    // The chosen puzzle: its name shown, the pages of its first hint, the
    // pages shown in turn (each the widget's text as the page says) and the
    // next-page button's state on the last page; then the stronger hint.
    std::string nameShown;
    std::vector<std::string> pages;
    std::vector<size_t> pagesShown;
    bool pageTextMatches = true;
    tavik::IButton::State nextOnLastPage = tavik::IButton::Normal;
    uint32_t lastLevel = 0;
    std::string strongerHintShown;
    // The levers' texts as the node holds them.
    std::string name, hint, strongerHint;
    // The hints counted, by the map and in the state variable, and the saves
    // at the block's start and at its end.
    uint32_t mapCounter = 0, counted = 0;
    size_t savesBefore = 0, savesAfter = 0;
    // The count changed behind the menus' back at the load page, and the
    // count the load brought back.
    bool changedBehind = false;
    uint32_t countedAfterLoad = 0xFFFFFFFFu;
};
const HelpMapWatch& kHelpMap = DemoWalk::Watching<HelpMapWatch>();

using HelpMapWalkTest = DemoWalk;

TEST_F(HelpMapWalkTest, TheGamePageOpensTheHelpMapWhoseHintsShowInPagesAndAreCounted)
{
    const HelpMapWatch& walk = kHelpMap;
    ASSERT_NE(0u, kHelpMapStart);
    ASSERT_TRUE(Played()) << Output();
    EXPECT_LT(LastFrame(), kWalkEnd) << "the walk did not end through the menu's quit";
    EXPECT_EQ(std::vector<std::string>{}, DataReports(Output())) << Output();

    // From the bell chamber the menu, the options on the page the player
    // left them on (the audio page, at the walk's interface part), its
    // "Game" tab the game page, whose "Help map" (once its question is
    // answered) opens world 1's help map; its "Back" leads to the game page again, whose "OK" leads to
    // the menu, whose "Resume" gives the chamber back with its interface
    // bar, whose travel panel leads to the courtyard; there the save page
    // saves and the load page brings the saved game back, where the block
    // ends.
    EXPECT_EQ((std::vector<std::string>{kBellChamber, "w6_z06_n011", "w6_z06_n061", kGamePage, kHelpMapNode, kGamePage,
                                        "w6_z06_n011", kBellChamber, kCourtyard, "w6_z06_n011", "w6_z06_n021",
                                        "w6_z06_n011", "w6_z06_n031", kCourtyard}),
              walk.nodes);
    // The travel panel lies in the bar, below the scene: its picture is
    // clicked with the alcove in view, where the view was, and the alcove's
    // hotspot behind the screen takes none of its clicks.
    EXPECT_NEAR(walk.viewAtStart.x, walk.viewAtTravel.x, 0.5f);
    EXPECT_NEAR(walk.viewAtStart.y, walk.viewAtTravel.y, 0.5f);
    EXPECT_EQ(0u, walk.dustBackInChamber) << "a click on the travel panel raised the alcove's dust";

    // The map as it opens: nothing chosen, at the first hint level, no pages
    // to turn; the buildings of the puzzles visited shown, the others hidden
    // (by then the walk has been to every puzzle's node: the chest room, the
    // hall, the gallery, the lamp room, the bell chamber and the fountain
    // court); every icon shown with its normal face.
    ASSERT_TRUE(walk.arrived);
    EXPECT_EQ(ai::AiHelpMap::kNoIcon, walk.selectedOnArrival);
    EXPECT_EQ(0u, walk.levelOnArrival);
    EXPECT_EQ(tavik::IButton::Disabled, walk.previousOnArrival);
    EXPECT_EQ(tavik::IButton::Disabled, walk.nextOnArrival);
    EXPECT_EQ(std::vector<bool>(6, true), walk.visited);
    EXPECT_EQ(walk.visited, walk.buildingsShown);
    EXPECT_EQ(6u, walk.iconsPictured);

    // The levers' icon: its name, and its long first hint in three pages that
    // hold all of its words, shown one after the other by "Next", the last
    // with "Next" disabled.
    ASSERT_FALSE(walk.name.empty());
    EXPECT_EQ(walk.name, walk.nameShown);
    ASSERT_EQ(3u, walk.pages.size());
    std::string joined;
    for (const std::string& page : walk.pages) {
        EXPECT_FALSE(page.empty());
        joined += page;
    }
    EXPECT_EQ(Letters(walk.hint), Letters(joined));
    EXPECT_EQ((std::vector<size_t>{0, 1, 2}), walk.pagesShown);
    EXPECT_TRUE(walk.pageTextMatches) << "the hint's widget did not show the page the map was on";
    EXPECT_EQ(tavik::IButton::Disabled, walk.nextOnLastPage);

    // "Stronger" asks first; its warning's answer shows the stronger hint.
    EXPECT_EQ(1u, walk.lastLevel);
    ASSERT_FALSE(walk.strongerHint.empty());
    EXPECT_EQ(walk.strongerHint, walk.strongerHintShown);

    // What the player keeps: the hints asked for, counted in the state
    // variable (the icon's click counts one, the level pressed before its
    // warning's answer none), which the save keeps once a node has started
    // since (a save keeps the state of the node's start): changed before
    // the load, the load brings the saved count back.
    EXPECT_EQ(1u, walk.mapCounter);
    EXPECT_EQ(1u, walk.counted);
    EXPECT_EQ(walk.savesBefore + 1, walk.savesAfter);
    EXPECT_TRUE(walk.changedBehind);
    EXPECT_EQ(1u, walk.countedAfterLoad);
}

// The game program plays the walk with captures: the map with the buildings
// of the puzzles visited, the levers' hint on its first page and on its
// second, the stronger hint, and the bell chamber after it with its
// interface bar.
TEST_F(WalkProgramTest, TheHelpMapsPagesAreDrawn)
{
    ASSERT_TRUE(kHelpMapCaptures);
    ASSERT_EQ(0, Run().Status()) << Run().Output();

    const uint32_t width = 640, height = 480;
    std::vector<std::vector<uint32_t>> captures;
    for (const uint32_t frame : {kFirstPageCapture, kSecondPageCapture, kStrongerHintCapture, kBarCapture}) {
        captures.push_back(Picture(frame));
        ASSERT_EQ(640u * 480u, captures.back().size()) << "frame " << frame;
    }
    const auto count = [&](const std::vector<uint32_t>& pixels, const auto& test) {
        return std::count_if(pixels.begin(), pixels.end(), test);
    };
    const auto near = [](uint32_t pixel, uint32_t colour) {
        for (const int shift : {16, 8, 0})
            if (std::abs(static_cast<int>((pixel >> shift) & 0xFFu) - static_cast<int>((colour >> shift) & 0xFFu)) > 24)
                return false;
        return true;
    };
    // The map's panel fills much of the screen's left, its red roofs only
    // where the puzzles visited lie, all six of them by then (a roof is
    // about 40 pixels square, some 1,250 pixels of its red drawn); the
    // chosen icon is yellow.
    const std::vector<uint32_t>& first = captures[0];
    EXPECT_GT(count(first, [&](uint32_t pixel) { return near(pixel, 0x5A4A2Cu); }), 60000) << "the map is not drawn";
    const auto roofs = count(first, [&](uint32_t pixel) { return near(pixel, 0xC02818u); });
    EXPECT_GT(roofs, 6000) << "the visited puzzles' buildings are not drawn";
    EXPECT_LT(roofs, 9000) << "more than the six puzzles' buildings are drawn";
    EXPECT_GT(count(first, [&](uint32_t pixel) { return near(pixel, 0xF0F040u); }), 20) << "the chosen icon is not lit";

    // The hint's widget, right of the map: lettered on each capture, the
    // second page unlike the first, the stronger hint unlike both.
    const auto hintArea = [&](const std::vector<uint32_t>& pixels) {
        std::vector<uint32_t> area;
        for (uint32_t y = height * 20 / 100; y < height * 60 / 100; ++y)
            for (uint32_t x = width * 67 / 100; x < width * 98 / 100; ++x)
                area.push_back(pixels[size_t(y) * width + x]);
        return area;
    };
    const auto lettered = [&](const std::vector<uint32_t>& area) {
        return count(area, [](uint32_t pixel) { return ((pixel >> 8) & 0xFFu) > 0x80u; });
    };
    const auto differing = [&](const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
        size_t changed = 0;
        for (size_t i = 0; i < a.size(); ++i)
            changed += a[i] != b[i];
        return changed;
    };
    std::vector<std::vector<uint32_t>> hints;
    for (size_t i = 0; i < 3; ++i)
        hints.push_back(hintArea(captures[i]));
    for (size_t i = 0; i < hints.size(); ++i)
        EXPECT_GT(lettered(hints[i]), 1000) << "no hint's page is drawn on capture " << i;
    EXPECT_GT(differing(hints[0], hints[1]), 1000u) << "the second page shows what the first did";
    EXPECT_GT(differing(hints[1], hints[2]), 1000u) << "the stronger hint is not drawn";

    // The interface the help map's question put aside comes back: below the
    // bell chamber's picture the bar's buttons and the travel panel are drawn.
    EXPECT_GT(LitShare(captures[3], width, height, 0.82, 1.0), 0.05) << "the interface bar is not drawn";
}

} // namespace
