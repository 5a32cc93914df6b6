/*
 * Runs the logic that turns a geometry to the camera and the logic that scales a flare by
 * distance, frame by frame, on one square and one flare. Most tests add logic as init text, call
 * Enter, move the square with PlaceTarget, step a Frame and then read the square's rotation or the
 * flare's scale. The last test needs no scene: it drives a counting subclass directly through
 * Start, Stop, ResPause and ResResume to see how often a frame reaches it.
 */
#include "world/LogicWorld.h"

#include <ozm_ai_global/AiDepthFlareScaling.h>
#include <ozm_ai_global/Init.h>

#include <ozm_tavik/FlareResource.h>

#include <nevra/Node.h>
#include <nevra/NodeVisitorRefresh.h>

#include <base/Matrix44.h>

#include <cmath>
#include <limits>

namespace ai_logic_test {
namespace {

class CameraFacingTest : public LogicWorld {
protected:
    void SetUp() override
    {
        LogicWorld::SetUp();
        ai::InitAi_global();
        m_Target = Square("target");
        m_Flare = Add(new tavik::FlareResource(), "sun");
        m_Flare->AddElement(nullptr, 1.0f, 0.2f);
        m_Flare->AddElement(nullptr, -0.5f, 0.1f);
        // 7 lies outside the 0.2 to 0.8 range the tests give, so a factor nobody wrote can be told
        // from a computed one.
        m_Flare->SetScalingFactor(7.0f);
    }
    // Replaces the translation column alone, so the rotation the logic left in the matrix survives
    // the move. The check that a deactivated geometry is left alone depends on this.
    void PlaceTarget(const oxa::Vector3& point)
    {
        nevra::Node* node = m_Target->GetNode();
        oxa::Matrix44 place = *node->GetLocalMatrix();
        place(0, 3) = point.x;
        place(1, 3) = point.y;
        place(2, 3) = point.z;
        node->SetLocalMatrix(place);
        nevra::NodeVisitorRefresh refresh;
        node->Accept(&refresh);
    }
    // Gives the direction without the translation: at (5, 0, 0) a turned y axis reads -1 in x, not
    // 4.
    oxa::Vector3 TargetAxis(const oxa::Vector3& axis) const
    {
        oxa::Vector3 turned;
        m_Target->GetNode()->GetLocalMatrix()->TransformVector(turned, axis);
        return turned;
    }
    float Scale() const { return m_Flare->GetElements().front().m_Scale; }
    void Scaling(const std::string& distances)
    {
        AddLogic("AiDepthFlareScaling", "scaling",
                 "m_flare(string, global.sun)\nm_geoTarget(string, global.target)\n" + distances);
    }

    BlendGeometry* m_Target = nullptr;
    tavik::FlareResource* m_Flare = nullptr;
};

TEST_F(CameraFacingTest, TheGeometryTurnsToTheCameraEveryFrameWhileActive)
{
    AddLogic("AiBillboardingSpherical", "board", "m_geometry(string, global.target)\n");
    Enter();
    Frame(16);
    oxa::Vector3 up = TargetAxis(oxa::Vector3(0, 1, 0));
    EXPECT_NEAR(-1.0f, up.y, 1e-5f) << "looking back at the origin";
    PlaceTarget(oxa::Vector3(5, 0, 0));
    Frame(16);
    up = TargetAxis(oxa::Vector3(0, 1, 0));
    // Seen from (5, 0, 0) the origin lies along (-1, 0, 0), so the local y axis has to land there
    // with no y part left.
    EXPECT_NEAR(-1.0f, up.x, 1e-5f);
    EXPECT_NEAR(0.0f, up.y, 1e-5f);

    Object<ai::Ai>("board").OnDesactivate();
    // Facing the origin from here would need (0, -1, 0); an x still at -1 shows that the old
    // rotation was kept.
    PlaceTarget(oxa::Vector3(0, 5, 0));
    Frame(16);
    EXPECT_NEAR(-1.0f, TargetAxis(oxa::Vector3(0, 1, 0)).x, 1e-5f) << "left alone";
    Object<ai::Ai>("board").OnActivate();
    Frame(16);
    EXPECT_NEAR(-1.0f, TargetAxis(oxa::Vector3(0, 1, 0)).y, 1e-5f);
}

TEST_F(CameraFacingTest, TheFlareShrinksWithTheTargetsDistanceWithinItsRange)
{
    // The factor falls linearly from 0.8 at 100 to 0.2 at 1000. At 550 half the range is used up,
    // which gives 0.8 - 0.5 x 0.6 = 0.5.
    Scaling("m_nearestDistance(float, 100)\nm_farthestDistance(float, 1000)\n"
            "m_minScaleFactor(float, 0.2)\nm_maxScaleFactor(float, 0.8)\n");
    Enter();
    struct Case {
        oxa::Vector3 place;
        float scale;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // (330, 0, 440) is also 550 away, so the full distance counts and not one axis. Places outside
    // the range hold the nearer end's factor, and a NaN distance ends at the far factor 0.2.
    const Case cases[] = {{{0, 50, 0}, 0.8f},  {{0, 100, 0}, 0.8f},    {{0, 550, 0}, 0.5f}, {{330, 0, 440}, 0.5f},
                          {{0, 1000, 0}, 0.2f}, {{0, 5000, 0}, 0.2f},  {{nan, 0, 0}, 0.2f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.place.x << ", " << c.place.y << ", " << c.place.z);
        PlaceTarget(c.place);
        Frame(16);
        EXPECT_NEAR(c.scale, Scale(), 1e-5f);
        EXPECT_NEAR(c.scale, m_Flare->GetElements().back().m_Scale, 1e-5f);
    }
}

TEST_F(CameraFacingTest, WithoutARangeTheFlareKeepsItsFactor)
{
    Scaling("m_nearestDistance(float, 300)\nm_farthestDistance(float, 300)\n"
            "m_minScaleFactor(float, 0.2)\nm_maxScaleFactor(float, 0.8)\n");
    // A second scaling with no distances or factors given works on the same flare, so a write by
    // either one would show as a change from 7.
    AddLogic("AiDepthFlareScaling", "defaults", "m_flare(string, global.sun)\nm_geoTarget(string, global.target)\n");
    Enter();
    for (const float distance : {50.0f, 300.0f, 5000.0f}) {
        PlaceTarget(oxa::Vector3(0, distance, 0));
        Frame(16);
        EXPECT_EQ(7.0f, Scale()) << distance;
    }
}

// A holder's scaling that counts its frames.
class CountedScaling : public ai::AiDepthFlareScaling {
public:
    void OnDoFrame(uint32_t, uint32_t) override { ++m_Frames; }
    int m_Frames = 0;
};

TEST_F(CameraFacingTest, StopAndStartKeepOneFrameConnection)
{
    CountedScaling scaling;
    scaling.Start();
    Frame(16);
    EXPECT_EQ(1, scaling.m_Frames);
    scaling.Stop();
    Frame(16);
    EXPECT_EQ(1, scaling.m_Frames);
    scaling.Start();
    scaling.Stop();
    scaling.Start();
    // Started twice in a row, yet the next frame may raise the count by one only, from 1 to 2; a
    // second connection would make it 3.
    scaling.Start();
    Frame(16);
    EXPECT_EQ(2, scaling.m_Frames);
    // The paused frame is not counted and the resumed one is, so two frames take the count from 2
    // to 3.
    scaling.ResPause();
    Frame(16);
    scaling.ResResume();
    Frame(16);
    EXPECT_EQ(3, scaling.m_Frames);
    EXPECT_EQ(ai::Ai::GetStaticType(), scaling.GetType());
}

} // namespace
} // namespace ai_logic_test
