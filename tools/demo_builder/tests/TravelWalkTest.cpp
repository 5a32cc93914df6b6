// The travel part of the demo's walk, played in this process: from the chest
// room the interface bar's "Travel" opens the travel panel with the pictures
// of the nodes visited, whose first one takes the player to the courtyard at
// once; there the panel again, whose third picture leads back to the chest
// room. The help maps' manager follows the walk meanwhile: the chest room is
// its one puzzle's node, visited, and the levers complete the puzzle. The
// part is watched up to the walk's second zone.

#include "DemoWalk.h"

#include <ozm_ai_global/AiHelpMapManager.h>
#include <ozm_ai_tavik/AiZip.h>

#include <ozm_tavik/Canvas.h>
#include <ozm_tavik/ZipWidget.h>

#include <algorithm>

namespace {

using namespace demo_test;
using TravelWalkTest = DemoWalk;

constexpr const char* kChestRoom = "w1_z01_n030";
constexpr const char* kCourtyard = "w1_z01_n010";

const tavik::ZipWidget* TravelPanel()
{
    return dynamic_cast<const tavik::ZipWidget*>(tavik::Resource::GetResource("global.game_interface_bar.zip"));
}

bool BoolVariable(const char* path)
{
    auto* variable = dynamic_cast<tavik::VariableResource*>(tavik::Resource::GetResource(path));
    const bool* value = variable ? variable->GetValue()->Get<bool>() : nullptr;
    return value && *value;
}

// What the travel's part shows and keeps, watched up to the second zone.
struct TravelWatch : DemoWalk::Watch {
    void Frame(uint32_t frame) override
    {
        if (frame >= end)
            return;
        if (const uint32_t counted = DemoWalk::U32("global.state.personality_test.player_personality_ZipUsage");
            counted != 0xFFFFFFFFu) {
            travelsCounted = counted;
            fromTravel = BoolVariable("global.state.game.from_zip");
        }
        if (ai::AiHelpMapManager::HasInstance()) {
            const ai::AiHelpMapManager& helpMaps = ai::AiHelpMapManager::GetInstance();
            puzzleVisited = helpMaps.IsPuzzleVisited(0);
            puzzleCompleted = BoolVariable("global.state.help_map.levers_completed");
            puzzleInConstruction = helpMaps.IsPuzzleInConstruction(0);
            helpMap = helpMaps.GetCurrentHelpMapNode(helpMapNode[0], helpMapNode[1], helpMapNode[2]);
        }
        const tavik::ZipWidget* panel = TravelPanel();
        if (!panel || !panel->IsZipEnabled())
            return;
        thumbnails = panel->GetThumbnailCount();
        drawn = 0;
        for (uint32_t slot = 1; slot <= tavik::ZipWidget::kClickableSlots; ++slot)
            drawn += panel->GetSlot(slot) && panel->GetSlot(slot)->GetTexture() ? 1 : 0;
        overlaysPictured = 0;
        for (uint32_t overlay = 0; overlay < tavik::ZipWidget::kOverlayCount; ++overlay)
            overlaysPictured += panel->GetOverlay(overlay) && panel->GetOverlay(overlay)->GetTexture() ? 1 : 0;
    }

    const uint32_t end = WalkBlockStart("zone 2");
    // While the panel took clicks: how many pictures it held and how many of
    // its three clickable slots showed one.
    uint32_t thumbnails = 0, drawn = 0;
    // And how many of its scroll images had a picture (one without is drawn
    // as a blank quad over the strip).
    uint32_t overlaysPictured = 0;
    // The bar's count of travels and the travel service's mark, as the walk
    // last left them.
    uint32_t travelsCounted = 0;
    bool fromTravel = false;
    // What the help maps' manager last knew of the levers' puzzle (0), and
    // the help map it would open.
    bool puzzleVisited = false, puzzleCompleted = false, puzzleInConstruction = false;
    bool helpMap = false;
    uint32_t helpMapNode[3] = {};
};
const TravelWatch& kTravel = DemoWalk::Watching<TravelWatch>();

// The panel over the whole walk, whenever it took clicks: whether it held a
// picture of every node of world 1 the travel service knew visited, the
// most it held, and whether its arrows then took presses.
struct PanelWatch : DemoWalk::Watch {
    void Frame(uint32_t) override
    {
        const tavik::ZipWidget* panel = TravelPanel();
        if (!panel || !panel->IsZipEnabled() || !ai::AiZip::HasInstance() || ai::ZipGetCurrentWorld() != 1)
            return;
        everyVisited = everyVisited && panel->GetThumbnailCount() == ai::ZipGetNumberOfVisitedNodes(1);
        if (panel->GetThumbnailCount() <= thumbnails)
            return;
        thumbnails = panel->GetThumbnailCount();
        arrows = panel->GetArrowForwarder(0).IsEnabled() && panel->GetArrowForwarder(1).IsEnabled();
    }

    bool everyVisited = true;
    uint32_t thumbnails = 0;
    bool arrows = false;
};
const PanelWatch& kPanel = DemoWalk::Watching<PanelWatch>();

TEST_F(TravelWalkTest, ThePanelOffersEveryVisitedNodeOfWorldOneAndPagesThroughThemThreeAtATime)
{
    ASSERT_TRUE(Played()) << Output();
    EXPECT_TRUE(kPanel.everyVisited);
    // Past the first zone's three nodes the arrows page on to the others.
    EXPECT_GE(kPanel.thumbnails, 8u);
    EXPECT_TRUE(kPanel.arrows);
}

TEST_F(TravelWalkTest, TheTravelPanelTakesThePlayerToTheCourtyardAndBackAndTheHelpMapsFollowThePuzzle)
{
    const TravelWatch& walk = kTravel;
    ASSERT_NE(0u, walk.end);
    ASSERT_TRUE(Played()) << Output();
    const std::vector<std::string> activated = ActivatedBefore(walk.end);

    // The three nodes of the zone, each with its picture from the builder.
    EXPECT_EQ(3u, walk.thumbnails);
    EXPECT_EQ(3u, walk.drawn);
    EXPECT_EQ(tavik::ZipWidget::kOverlayCount, walk.overlaysPictured);
    // From the chest room to the courtyard and back (past the walk's own
    // first three nodes), each by the panel: the travel service marked the
    // travels, and the bar counted them.
    const std::vector<std::string> travels = {kChestRoom, kCourtyard, kChestRoom};
    ASSERT_GT(activated.size(), 3u);
    const auto there = std::search(activated.begin() + 3, activated.end(), travels.begin(), travels.end());
    ASSERT_NE(activated.end(), there) << "the travel never landed on the courtyard and came back";
    EXPECT_EQ(2u, walk.travelsCounted);
    EXPECT_TRUE(walk.fromTravel);
    // The courtyard was asked for at the player's click on its picture.
    const auto courtyard = std::find_if(s_RequestFrames.rbegin(), s_RequestFrames.rend(), [&](const auto& request) {
        return request.first == kCourtyard && request.second < walk.end;
    });
    ASSERT_NE(s_RequestFrames.rend(), courtyard);
    const auto pressesBefore = std::upper_bound(s_PressFrames.begin(), s_PressFrames.end(), courtyard->second);
    ASSERT_NE(s_PressFrames.begin(), pressesBefore);
    EXPECT_LE(courtyard->second - *std::prev(pressesBefore), 3u)
        << "the courtyard was asked for at frame " << courtyard->second << ", not at a click";
    // The courtyard was asked for by the panel, not through its door: no
    // hall on the way back.
    EXPECT_EQ(1, std::count(activated.begin(), activated.end(), "w1_z01_n020"));
    // The chest room is the levers' puzzle: the manager marked it visited
    // and in construction, the levers completed it, and world 1's help map
    // is the one the game's page would open.
    EXPECT_TRUE(walk.puzzleVisited);
    EXPECT_TRUE(walk.puzzleCompleted);
    EXPECT_TRUE(walk.puzzleInConstruction);
    EXPECT_TRUE(walk.helpMap);
    EXPECT_EQ((std::vector<uint32_t>{6, 6, 81}),
              std::vector<uint32_t>(std::begin(walk.helpMapNode), std::end(walk.helpMapNode)));
    EXPECT_EQ(std::vector<std::string>{}, DataReports(Output())) << Output();
}

} // namespace
