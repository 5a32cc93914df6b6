/*
 * Checks how the camera carries nodes that are attached to it by name. A node's local matrix is
 * remembered on attaching, each TransformAttachedNodes call places the node from that remembered
 * matrix and the current camera angles, and DetachNode puts the matrix back. Inside its pitch and
 * yaw limits a node gets the full camera matrix, past them a matrix made from the held angles
 * without roll. The tests therefore set the angles first, run the transform pass next and compare
 * the node's matrix last.
 */
#include "CameraFixture.h"

#include <ozm_tavik/CameraAngles.h>
#include <ozm_tavik/NevraNodeResource.h>

#include <base/Matrix44.h>
#include <base/Vector3.h>

#include <memory>

namespace {

using tavik_test::CameraFixture;

class CameraAttachedNodesTest : public CameraFixture {
protected:
    // A node standing 5 ahead and 1 up, with its own small turn.
    std::unique_ptr<tavik::NevraNodeResource> MakeNode()
    {
        auto node = std::make_unique<tavik::NevraNodeResource>();
        node->SetLocalMatrix(Base());
        return node;
    }
    static oxa::Matrix44 Base()
    {
        oxa::Matrix44 turn, move;
        turn.SetRotationX(0.3f);
        move.SetTranslation(oxa::Vector3(0.0f, 5.0f, 1.0f));
        // Vectors are columns, so the turn acts first, about the node's own origin, and the move
        // follows.
        return move * turn;
    }
    static void ExpectMatrix(const oxa::Matrix44& actual, const oxa::Matrix44& expected)
    {
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(actual.m[i], expected.m[i], 1e-5f) << i;
    }
    // Rz(yaw) Rx(pitch) T(position) Base, angles in degrees.
    static oxa::Matrix44 Limited(float pitch, float yaw, const oxa::Vector3& position)
    {
        oxa::Matrix44 rz, rx, t;
        rz.SetRotationZ(yaw * tavik::kRadiansPerDegree);
        rx.SetRotationX(pitch * tavik::kRadiansPerDegree);
        t.SetTranslation(position);
        // The position stands to the right of the rotations and is turned with them, unlike in the
        // camera's own matrix, where it is the plain translation.
        return rz * rx * t * Base();
    }
};

TEST_F(CameraAttachedNodesTest, NamesAreTakenOnceAndDetachingGivesTheMatrixBack)
{
    auto node = MakeNode();
    auto other = MakeNode();
    EXPECT_TRUE(m_camera->AttachNode("hand", -10.0f, 10.0f, 0.0f, 360.0f, node.get()));
    // The name decides, not the node: a second node under a taken name is refused and, as checked
    // below, never moved.
    EXPECT_FALSE(m_camera->AttachNode("hand", -10.0f, 10.0f, 0.0f, 360.0f, other.get()));
    EXPECT_EQ(m_camera->DetachNode("lamp"), nullptr);

    m_camera->SetYaw(40.0f);
    m_camera->TransformAttachedNodes();
    EXPECT_NE(node->GetLocalMatrix(), Base());
    EXPECT_EQ(other->GetLocalMatrix(), Base());
    // Detaching returns the same pointer, restores the matrix from before the attach and frees the
    // name for the attach further down.
    EXPECT_EQ(m_camera->DetachNode("hand"), node.get());
    EXPECT_EQ(node->GetLocalMatrix(), Base());
    EXPECT_EQ(m_camera->DetachNode("hand"), nullptr);

    // Clearing forgets the nodes where they stand.
    EXPECT_TRUE(m_camera->AttachNode("hand", -10.0f, 10.0f, 0.0f, 360.0f, node.get()));
    m_camera->TransformAttachedNodes();
    const oxa::Matrix44 placed = node->GetLocalMatrix();
    m_camera->ClearAttachedNodes();
    EXPECT_EQ(node->GetLocalMatrix(), placed);
    EXPECT_EQ(m_camera->DetachNode("hand"), nullptr);
}

TEST_F(CameraAttachedNodesTest, NodeFollowsTheViewInsideItsLimitsAndStopsPastThem)
{
    auto node = MakeNode();
    ASSERT_TRUE(m_camera->AttachNode("hand", -10.0f, 10.0f, 0.0f, 360.0f, node.get()));
    // Roll and position are set so that the two kinds of placement differ: only the unlimited one
    // contains the roll.
    m_camera->SetRoll(15.0f);
    m_camera->SetPosition(oxa::Vector3(2.0f, 0.0f, -1.0f));

    // The yaw range of 0 to 360 holds nothing back here, so pitch alone decides: 20 is held at 10
    // and -40 at -10. heldPitch is read only for the limited cases. One node serves all the cases,
    // so a pass that built on the previous placement would fail from the second one on.
    struct Case {
        float pitch, yaw;
        bool limited;
        float heldPitch;
    } const cases[] = {{5.0f, 30.0f, false, 0.0f},
                       {-9.0f, 300.0f, false, 0.0f},
                       {20.0f, 30.0f, true, 10.0f},
                       {-40.0f, 200.0f, true, -10.0f}};
    for (const Case& c : cases) {
        m_camera->SetPitch(c.pitch);
        m_camera->SetYaw(c.yaw);
        m_camera->TransformAttachedNodes();
        if (c.limited) // no roll, the pitch held at the limit, the yaw kept
            ExpectMatrix(node->GetLocalMatrix(), Limited(c.heldPitch, c.yaw, m_camera->GetPosition()));
        else
            ExpectMatrix(node->GetLocalMatrix(), m_camera->GetTransformationMatrix() * Base());
    }
}

TEST_F(CameraAttachedNodesTest, YawLimitHoldsTheNearerBound)
{
    auto node = MakeNode();
    ASSERT_TRUE(m_camera->AttachNode("lamp", -80.0f, 80.0f, 0.0f, 90.0f, node.get()));
    // 180 is 90 degrees from the end bound and 180 from the start, so 90 is held. 300 is 60
    // degrees from 0 across the wrap and 150 from 90, so 0 is held.
    m_camera->SetYaw(180.0f);
    m_camera->TransformAttachedNodes();
    ExpectMatrix(node->GetLocalMatrix(), Limited(0.0f, 90.0f, oxa::Vector3(0.0f, 0.0f, 0.0f)));
    m_camera->SetYaw(300.0f);
    m_camera->TransformAttachedNodes();
    ExpectMatrix(node->GetLocalMatrix(), Limited(0.0f, 0.0f, oxa::Vector3(0.0f, 0.0f, 0.0f)));
}

TEST_F(CameraAttachedNodesTest, NothingAttachedBuildsNothing)
{
    m_camera->SetYaw(10.0f);
    m_camera->TransformAttachedNodes();
    // Building the matrix clears this flag, so it shows that the pass did not ask for the matrix
    // when it had no node to place.
    EXPECT_TRUE(m_camera->IsTransformationMatrixDirty());
}

// A node that goes away while attached must not be placed afterwards.
TEST_F(CameraAttachedNodesTest, DestroyedNodeIsForgotten)
{
    auto node = MakeNode();
    auto kept = MakeNode();
    ASSERT_TRUE(m_camera->AttachNode("gone", -10.0f, 10.0f, 0.0f, 360.0f, node.get()));
    ASSERT_TRUE(m_camera->AttachNode("kept", -10.0f, 10.0f, 0.0f, 360.0f, kept.get()));
    // The node dies between attaching and the transform pass, which must skip it and still place
    // the other one.
    node.reset();
    m_camera->SetYaw(40.0f);
    m_camera->TransformAttachedNodes();
    ExpectMatrix(kept->GetLocalMatrix(), m_camera->GetTransformationMatrix() * Base());
    EXPECT_EQ(m_camera->DetachNode("gone"), nullptr);
    EXPECT_EQ(m_camera->DetachNode("kept"), kept.get());

    // Destroyed before detaching, the entry still answers null.
    node = MakeNode();
    // The name can be taken again, and this time no transform pass runs between the node's end and
    // the detach.
    ASSERT_TRUE(m_camera->AttachNode("gone", -10.0f, 10.0f, 0.0f, 360.0f, node.get()));
    node.reset();
    EXPECT_EQ(m_camera->DetachNode("gone"), nullptr);
}

} // namespace
