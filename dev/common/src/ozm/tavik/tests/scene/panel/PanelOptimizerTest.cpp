/*
 * Checks the optimizer's static lists, which panels and videos join on Activate() and leave on
 * Deactivate(), and the frustum state and data rate worked out from them. The lists outlive a
 * single test, so a test that adds entries takes them out again before it ends.
 */
#include "scene/panel/PanelFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

using tavik::PanelOptimizer;
using tavik_panel_test::PanelFixture;

class PanelOptimizerTest : public PanelFixture {};

TEST_F(PanelOptimizerTest, PanelsRegisterWhileActiveAndLeaveEveryOccurrence)
{
    tavik::PanelResource* panel = MakePanel("p");
    EXPECT_TRUE(PanelOptimizer::GetPanelList().empty());
    panel->Activate();
    // Activate() has already registered the panel, so this makes a duplicate. The list does not
    // filter it out, and one Deactivate() must erase both entries.
    PanelOptimizer::Add(panel);
    EXPECT_EQ(2, std::count(PanelOptimizer::GetPanelList().begin(), PanelOptimizer::GetPanelList().end(), panel));
    panel->Deactivate();
    EXPECT_TRUE(PanelOptimizer::GetPanelList().empty());
}

TEST_F(PanelOptimizerTest, PanelWithoutAPlaneIsOutside)
{
    tavik::PanelResource empty;
    EXPECT_EQ(tavik::FrustumState::OUTSIDE, PanelOptimizer::GetSingletonInstance()->State(&empty));
    PanelOptimizer::Add(&empty);
    PanelOptimizer::GetSingletonInstance()->UpdateFrustum();
    EXPECT_EQ(tavik::FrustumState::OUTSIDE, empty.GetFrustumState());
    // The panel lives on the stack, so it must leave the static list before the scope ends, or the
    // list would keep a dangling pointer.
    PanelOptimizer::Remove(&empty);
}

TEST_F(PanelOptimizerTest, DataRateSumsThePlayingDecodedVideos)
{
    EXPECT_EQ(0u, PanelOptimizer::DataRate());
    EXPECT_EQ(3145728u, PanelOptimizer::DataRateMax());
    tavik::Video playing;
    tavik::Video paused;
    tavik::Video stopped;
    playing.Playing(true);
    paused.Playing(true);
    // Paused on top of playing: the video stays listed but adds nothing to the rate, which equals
    // the first video's rate alone.
    paused.Paused(true);
    for (tavik::Video* video : {&playing, &paused, &stopped})
        video->Activate();
    EXPECT_EQ(3u, PanelOptimizer::GetVideoList().size());
    EXPECT_EQ(playing.Codec().DataRate(), PanelOptimizer::DataRate());
    EXPECT_EQ(3145728u, PanelOptimizer::DataRateMax());
    for (tavik::Video* video : {&playing, &paused, &stopped})
        video->Deactivate();
    EXPECT_TRUE(PanelOptimizer::GetVideoList().empty());
    EXPECT_EQ(0u, PanelOptimizer::DataRate());
}

TEST_F(PanelOptimizerTest, OptimiseFlagIsKept)
{
    EXPECT_FALSE(PanelOptimizer::Optimized());
    PanelOptimizer::Optimize(true);
    EXPECT_TRUE(PanelOptimizer::Optimized());
}
