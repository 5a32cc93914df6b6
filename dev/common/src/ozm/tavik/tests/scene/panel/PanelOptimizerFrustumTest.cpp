#include "scene/panel/PanelContextFixture.h"

#include <ozm_tavik/Camera.h>
#include <ozm_tavik/PanelOptimizer.h>

#include <nevra/NodeVisitorRefresh.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tavik_panel_test {
namespace {

using tavik::FrustumState::EType;
using tavik::PanelOptimizer;
using tavik::PanelResource;

// The optimizer against the render module's camera, which looks along +y
// from the origin.
class PanelOptimizerFrustumTest : public PanelContextFixture {
protected:
    // An active panel ten units ahead, with the optimizer's planes taken
    // from the view.
    PanelResource* ActivePanel()
    {
        Enter(0);
        PanelResource* panel = MakePanel("p", 10.0f);
        panel->Activate();
        PanelOptimizer::GetSingletonInstance()->OnFrustumPlanesChanged();
        return panel;
    }

    static void Turn(PanelResource* panel, float yaw)
    {
        panel->SetOrientation(0.0f, yaw);
        nevra::NodeVisitorRefresh refresh;
        panel->GetNode()->Accept(&refresh);
    }
};

TEST_F(PanelOptimizerFrustumTest, APanelTurningAwayIsInsideThenNearThenOutside)
{
    PanelResource* panel = ActivePanel();
    PanelOptimizer* optimizer = PanelOptimizer::GetSingletonInstance();
    std::vector<EType> states;
    for (float yaw = 0.0f; yaw <= 180.0f; yaw += 2.0f) {
        Turn(panel, yaw);
        states.push_back(optimizer->State(panel));
    }
    EXPECT_EQ(states.front(), tavik::FrustumState::INSIDE);
    EXPECT_EQ(states.back(), tavik::FrustumState::OUTSIDE);
    // Never back toward the view, and through the doubled view on the way.
    EXPECT_TRUE(std::is_sorted(states.rbegin(), states.rend()));
    EXPECT_NE(std::find(states.begin(), states.end(), tavik::FrustumState::NEAR), states.end());

    // The frame walk hands each registered panel its state, so that it
    // reports leaving and entering the view.
    const float nearYaw = 2.0f * static_cast<float>(std::find(states.begin(), states.end(),
                                                              tavik::FrustumState::NEAR) - states.begin());
    std::vector<std::string> heard;
    FunctionSlot<tavik::Resource*> enter([&](tavik::Resource*) { heard.emplace_back("enter"); });
    FunctionSlot<tavik::Resource*> leave([&](tavik::Resource*) { heard.emplace_back("leave"); });
    panel->GetSignalEnterFrustum().Connect(enter);
    panel->GetSignalLeaveFrustum().Connect(leave);
    for (float yaw : {0.0f, nearYaw, 0.0f, 180.0f}) {
        Turn(panel, yaw);
        tavik::Engine::GetSingletonInstance()->SignalDoFrame.Emit(16, 1);
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"leave", "enter"}));
    EXPECT_EQ(panel->GetFrustumState(), tavik::FrustumState::OUTSIDE);
    panel->Deactivate();
}

// A panel that stays keeps its box: its state must still follow the camera.
TEST_F(PanelOptimizerFrustumTest, AStillPanelFollowsTheCameraTurningAwayAndBack)
{
    PanelResource* panel = ActivePanel();
    PanelOptimizer* optimizer = PanelOptimizer::GetSingletonInstance();
    Turn(panel, 0.0f);
    tavik::Camera* camera = tavik::Camera::GetSingletonInstance();
    std::vector<EType> states;
    for (float yaw : {0.0f, 0.0f, 180.0f, 180.0f, 0.0f}) {
        camera->SetYaw(yaw);
        states.push_back(optimizer->State(panel));
    }
    using tavik::FrustumState::INSIDE;
    using tavik::FrustumState::OUTSIDE;
    EXPECT_EQ(states, (std::vector<EType>{INSIDE, INSIDE, OUTSIDE, OUTSIDE, INSIDE}));
    panel->Deactivate();
}

// A listener may start a walk of its own (a context activated) and change
// the list while the frame's walk goes on: each walk goes over the list as
// it found it.
TEST_F(PanelOptimizerFrustumTest, AWalkStartedByAListenerLeavesTheFramesWalkWhole)
{
    PanelResource* first = ActivePanel();
    PanelResource* second = MakePanel("q", 10.0f);
    second->Activate();
    PanelResource* third = MakePanel("r", 10.0f);
    for (PanelResource* panel : {first, second, third})
        Turn(panel, 0.0f);
    PanelOptimizer* optimizer = PanelOptimizer::GetSingletonInstance();
    std::vector<std::string> heard;
    bool nest = false;
    FunctionSlot<tavik::Resource*, bool> firstInside([&](tavik::Resource*, bool) {
        heard.emplace_back("p");
        if (!nest)
            return;
        nest = false;
        third->Activate();
        optimizer->UpdateFrustum();
    });
    FunctionSlot<tavik::Resource*, bool> secondInside([&](tavik::Resource*, bool) { heard.emplace_back("q"); });
    FunctionSlot<tavik::Resource*, bool> thirdInside([&](tavik::Resource*, bool) { heard.emplace_back("r"); });
    first->GetSignalInsideFrustum().Connect(firstInside);
    second->GetSignalInsideFrustum().Connect(secondInside);
    third->GetSignalInsideFrustum().Connect(thirdInside);
    tavik::Engine::GetSingletonInstance()->SignalDoFrame.Emit(16, 1);
    EXPECT_EQ(heard, (std::vector<std::string>{"p", "q"}));
    heard.clear();

    // The third panel joins during the first one's signal: the nested walk
    // has it, the frame's walk goes on with the second only.
    nest = true;
    tavik::Engine::GetSingletonInstance()->SignalDoFrame.Emit(16, 2);
    EXPECT_EQ(heard, (std::vector<std::string>{"p", "p", "q", "r", "q"}));
    heard.clear();
    tavik::Engine::GetSingletonInstance()->SignalDoFrame.Emit(16, 3);
    EXPECT_EQ(heard, (std::vector<std::string>{"p", "q", "r"}));
    third->Deactivate();
    second->Deactivate();
    first->Deactivate();
}

} // namespace
} // namespace tavik_panel_test
