/*
 * Drives the geometry renderer directly, with no particle system, by playing the solver's part.
 * The usual path is Initialize with a capacity, CreateParticleData for a channel, a write through
 * the locked view, SetCurParticleCount and then EndUpdate, which carries the data over to the
 * particle nodes. Results are read back from the nodes' matrices and visibility, or from the calls
 * a recording colour setter has gathered. Other tests cover replacing the geometry, moving the
 * nodes out of the renderer's node and cloning the renderer.
 */
#include "RendererFixture.h"

#include <selk_renderersorvo/RendererOrvoGeometry.h>

#include <selk/ParticleInterfaces.h>

#include <nevra/GeometricInstance.h>
#include <nevra/Node.h>

#include <cmath>
#include <memory>

namespace selk_renderer_test {
namespace {

using selk_renderer::RendererOrvoGeometry;

// Adds helpers that build a model, read a particle's visibility and open a channel for writing.
class RendererOrvoGeometryTest : public RendererFixture {
protected:
    // A model of one node holding an instance, as a mesh node would.
    static oxa::RefPtr<nevra::Node> Model()
    {
        oxa::RefPtr<nevra::Node> model(nevra::Node::Create());
        const oxa::RefPtr<nevra::GeometricInstance> instance(nevra::GeometricInstance::Create());
        model->SetObject(instance.Get());
        return model;
    }
    // Works only for a particle node whose first child carries a geometric instance, as clones of
    // Model() do; there is no check for an empty node.
    static bool IsVisible(nevra::Node* particleNode)
    {
        return particleNode->GetChild(0)->GetObject()->GetGeometricInstance()->GetIsVisible();
    }
    // T must match the element type of the channel, as nothing here checks it. A channel that does
    // not exist yields a view with null m_Data, which the channel test relies on. The lock is left
    // open, so a caller that wants it closed must call UnlockParticleData itself.
    template <class T>
    static selk::ParticleData<T> Locked(RendererOrvoGeometry& renderer, uint32_t id)
    {
        selk::ParticleData<T> view;
        static_cast<selk::Renderer&>(renderer).LockParticleData(id, view, selk::DataAccessType{});
        return view;
    }
};

TEST_F(RendererOrvoGeometryTest, ParticleNodesHoldModelClonesAndFollowTheCount)
{
    RendererOrvoGeometry renderer;
    const oxa::RefPtr<nevra::Node> model = Model();
    renderer.SetReferenceModel(model.Get());
    EXPECT_EQ(renderer.GetChildrenCount(), 0u);
    ASSERT_TRUE(renderer.Initialize(4));
    ASSERT_EQ(renderer.GetNode()->GetChildrenCount(), 4u);
    for (uint32_t i = 0; i < 4; ++i) {
        nevra::Node* node = renderer.GetChild(i);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node, renderer.GetNode()->GetChild(i));
        // The particle's geometry is reported as the particle node itself, not as the clone
        // beneath it.
        EXPECT_EQ(renderer.GetParticleGeometry(i), node);
        ASSERT_EQ(node->GetChildrenCount(), 1u);
        EXPECT_NE(node->GetChild(0), model.Get());
    }
    // An index at or past the capacity answers nothing and changes nothing.
    EXPECT_EQ(renderer.GetChild(4), nullptr);
    // The largest index is tried too, because a bound check that adds 1 to it would wrap round to
    // 0 and let it through.
    EXPECT_EQ(renderer.GetParticleGeometry(0xFFFFFFFFu), nullptr);
    const oxa::RefPtr<nevra::Node> stray(nevra::Node::Create());
    renderer.SetParticleGeometry(4, stray.Get());
    renderer.SetParticleGeometry(0xFFFFFFFFu, stray.Get());
    // No father means that neither call attached the node anywhere.
    EXPECT_EQ(stray->GetFather(), nullptr);

    // The count has not been set yet, so it is still 0 and the first EndUpdate hides every node.
    renderer.EndUpdate();
    for (uint32_t i = 0; i < 4; ++i)
        EXPECT_FALSE(IsVisible(renderer.GetChild(i))) << i;
    renderer.SetCurParticleCount(2);
    renderer.EndUpdate();
    for (uint32_t i = 0; i < 4; ++i)
        EXPECT_EQ(IsVisible(renderer.GetChild(i)), i < 2) << i;
    renderer.SetCurParticleCount(9); // past the capacity: all shown
    renderer.EndUpdate();
    for (uint32_t i = 0; i < 4; ++i)
        EXPECT_TRUE(IsVisible(renderer.GetChild(i))) << i;

    // Geometry no renderer interface serves.
    EXPECT_EQ(renderer.QueryRendererInterface(selk::RendererPlatformOrvo), nullptr);
    EXPECT_EQ(renderer.GetTexture(), nullptr);
    EXPECT_EQ(renderer.GetEffect(), nullptr);
    EXPECT_EQ(renderer.RendererType(), selk::RendererTypeGeometry);
}

TEST_F(RendererOrvoGeometryTest, ModelReplacementAndParticleGeometry)
{
    RendererOrvoGeometry renderer;
    // The model set before Initialize is cloned by it.
    ASSERT_TRUE(renderer.Initialize(3));
    const oxa::RefPtr<nevra::Node> loose(nevra::Node::Create());
    // This node has no father yet, so it is taken in as it is, without a clone.
    renderer.SetParticleGeometry(2, loose.Get());
    ASSERT_EQ(renderer.GetChild(2)->GetChildrenCount(), 1u);
    EXPECT_EQ(renderer.GetChild(2)->GetChild(0), loose.Get());
    // A node that hangs somewhere goes in as a clone.
    renderer.SetParticleGeometry(1, loose.Get());
    ASSERT_EQ(renderer.GetChild(1)->GetChildrenCount(), 1u);
    EXPECT_NE(renderer.GetChild(1)->GetChild(0), loose.Get());
    EXPECT_EQ(renderer.GetChild(2)->GetChild(0), loose.Get());
    // Putting the same geometry back keeps it.
    renderer.SetParticleGeometry(2, loose.Get());
    EXPECT_EQ(renderer.GetChild(2)->GetChild(0), loose.Get());

    const oxa::RefPtr<nevra::Node> model = Model();
    // Setting a model after Initialize replaces the geometry in every particle node, including
    // what was put in by hand.
    renderer.SetReferenceModel(model.Get());
    for (uint32_t i = 0; i < 3; ++i) {
        ASSERT_EQ(renderer.GetChild(i)->GetChildrenCount(), 1u);
        nevra::Node* geometry = renderer.GetChild(i)->GetChild(0);
        EXPECT_NE(geometry, loose.Get());
        // The loose node was created without an object, so a non-null object shows that the
        // geometry came from the model.
        EXPECT_NE(geometry->GetObject(), nullptr);
    }
    // The replaced node was detached, not just covered up. The test's own reference keeps it alive
    // for this check.
    EXPECT_EQ(loose->GetFather(), nullptr);

    renderer.Shutdown();
    // Shutdown lets go of the reference model as well as ending the renderer's use.
    EXPECT_EQ(renderer.GetReferenceModel(), nullptr);
}

// Each case creates only the channels it names; a channel left out counts as zero position, no
// turn or scale 1. The expected matrices are row by row with the translation at elements 3, 7 and
// 11. In the first case position (1, 2, 3) with scale 2 must stay (1, 2, 3) and not become (2, 4,
// 6), which shows that the move comes after the scale.
TEST_F(RendererOrvoGeometryTest, TransformsScaleThenTurnThenMove)
{
    struct Case {
        const char* name;
        bool positions, orientations, scales;
        oxa::Quaternion q;
        float expected[16];
    };
    // Sine and cosine of 45 degrees, half the quarter turn, as a quaternion holds the half angle.
    const float h = std::sqrt(0.5f);
    const Case cases[] = {
        {"all", true, true, true, oxa::Quaternion::Identity, {2, 0, 0, 1, 0, 2, 0, 2, 0, 0, 2, 3, 0, 0, 0, 1}},
        {"no channel", false, false, false, oxa::Quaternion::Identity,
         {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
        {"position only", true, false, false, oxa::Quaternion::Identity,
         {1, 0, 0, 1, 0, 1, 0, 2, 0, 0, 1, 3, 0, 0, 0, 1}},
        // A quarter turn about z after a scale of 2: x goes to y, twice as long.
        {"turned", false, true, true, oxa::Quaternion(0, 0, h, h), {0, -2, 0, 0, 2, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new renderer for each case, so that channels made for an earlier one cannot leak into
        // it.
        RendererOrvoGeometry renderer;
        ASSERT_TRUE(renderer.Initialize(2));
        if (c.positions) {
            ASSERT_TRUE(renderer.CreateParticleData(selk::IPositionV3::ClassInterfaceID));
            // The temporary view dies at the end of the statement, but the write goes through its
            // pointer into the renderer's own array, where EndUpdate finds it.
            Locked<oxa::Vector3>(renderer, selk::IPositionV3::ClassInterfaceID).m_Data[0] = oxa::Vector3(1, 2, 3);
        }
        if (c.orientations) {
            ASSERT_TRUE(renderer.CreateParticleData(selk::IOrientationQuat::ClassInterfaceID));
            Locked<oxa::Quaternion>(renderer, selk::IOrientationQuat::ClassInterfaceID).m_Data[0] = c.q;
        }
        if (c.scales) {
            ASSERT_TRUE(renderer.CreateParticleData(selk::IScaleV3::ClassInterfaceID));
            Locked<oxa::Vector3>(renderer, selk::IScaleV3::ClassInterfaceID).m_Data[0] = oxa::Vector3(2, 2, 2);
        }
        renderer.SetCurParticleCount(1);
        renderer.EndUpdate();
        const oxa::Matrix44& m = *renderer.GetChild(0)->GetLocalMatrix();
        // The tolerance is for the turned case, where the square root of 0.5 is rounded and
        // products of it miss the whole numbers slightly.
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(m.m[i], c.expected[i], 1e-6f) << i;
    }
}

TEST_F(RendererOrvoGeometryTest, ChannelsDefaultAndGoAway)
{
    RendererOrvoGeometry renderer;
    ASSERT_TRUE(renderer.Initialize(3));
    // Packed colours and sprite sizes are refused even after Initialize; colours are accepted only
    // as floats, further down.
    EXPECT_FALSE(renderer.CreateParticleData(selk::IColorRGBA::ClassInterfaceID));
    EXPECT_FALSE(renderer.CreateParticleData(selk::ISpriteWidthHeight::ClassInterfaceID));
    EXPECT_EQ(Locked<float>(renderer, selk::ILifeTime::ClassInterfaceID).m_Data, nullptr);
    // A supported channel also gives null until it has been created.
    EXPECT_EQ(Locked<oxa::Vector3>(renderer, selk::IPositionV3::ClassInterfaceID).m_Data, nullptr);
    ASSERT_TRUE(renderer.CreateParticleData(selk::IPositionV3::ClassInterfaceID));
    ASSERT_TRUE(renderer.CreateParticleData(selk::IScaleV3::ClassInterfaceID));
    ASSERT_TRUE(renderer.CreateParticleData(selk::IOrientationQuat::ClassInterfaceID));
    ASSERT_TRUE(renderer.CreateParticleData(selk::IColorRGBAF::ClassInterfaceID));
    const auto positions = Locked<oxa::Vector3>(renderer, selk::IPositionV3::ClassInterfaceID);
    const auto scales = Locked<oxa::Vector3>(renderer, selk::IScaleV3::ClassInterfaceID);
    const auto turns = Locked<oxa::Quaternion>(renderer, selk::IOrientationQuat::ClassInterfaceID);
    EXPECT_EQ(positions.m_Stride, sizeof(oxa::Vector3));
    EXPECT_EQ(turns.m_Stride, sizeof(oxa::Quaternion));
    // New channels start out neutral, so a particle no solver has written to still gets a usable
    // transform. Scale must start at 1, since 0 would collapse the model. Element 2 is the last of
    // the capacity of 3, which shows that the fill reaches the end.
    EXPECT_EQ(positions.m_Data[2], oxa::Vector3(0, 0, 0));
    EXPECT_EQ(scales.m_Data[2], oxa::Vector3(1, 1, 1));
    EXPECT_EQ(turns.m_Data[2], oxa::Quaternion::Identity);
    for (uint32_t id : {selk::IPositionV3::ClassInterfaceID, selk::IScaleV3::ClassInterfaceID,
                        selk::IOrientationQuat::ClassInterfaceID, selk::IColorRGBAF::ClassInterfaceID}) {
        renderer.UnlockParticleData(id);
        renderer.DestroyParticleData(id);
        // The element type does not matter here, as only the pointer is compared with null; bytes
        // serve for all four channels.
        EXPECT_EQ(Locked<uint8_t>(renderer, id).m_Data, nullptr) << std::hex << id;
    }
    // Nothing left to place from: the identity.
    renderer.SetCurParticleCount(1);
    renderer.EndUpdate();
    EXPECT_EQ(*renderer.GetChild(0)->GetLocalMatrix(), oxa::Matrix44::Identity);
}

TEST_F(RendererOrvoGeometryTest, ColoursReachTheSetterInBothModes)
{
    RendererOrvoGeometry renderer;
    ASSERT_TRUE(renderer.Initialize(3));
    ASSERT_TRUE(renderer.CreateParticleData(selk::IColorRGBAF::ClassInterfaceID));
    renderer.SetCurParticleCount(2);
    // Handing out the colour view is what marks the colours as changed, and EndUpdate passes them
    // on only while that mark stands.
    auto colors = Locked<selk::ColorRGBAF>(renderer, selk::IColorRGBAF::ClassInterfaceID);
    colors[0] = Rgba(1.0f, 0.5f, 0.0f, 0.25f);
    colors[1] = Rgba(0.0f, 1.0f, 0.0f, 1.0f);

    // Without setter the change waits.
    renderer.EndUpdate();
    RecordingColorSetter setter;
    renderer.SetColorSetter(&setter);
    EXPECT_EQ(renderer.GetColorSetter(), &setter);
    renderer.EndUpdate();
    // Two live particles with an alpha call and then a colour call each; the third node, past the
    // count, gets none.
    ASSERT_EQ(setter.calls.size(), 4u);
    EXPECT_EQ(setter.calls[0].node, renderer.GetChild(0));
    EXPECT_EQ(setter.calls[0].what, "alpha");
    EXPECT_EQ(setter.calls[0].alpha, 0.25f);
    EXPECT_EQ(setter.calls[1].what, "color");
    // The colour's low byte is FF although the alpha is 0.25: in RGB mode the alpha travels only
    // through SetAlpha. Green 0.5 packs to 7F.
    EXPECT_EQ(setter.calls[1].color, 0xFF7F00FFu);
    EXPECT_EQ(setter.calls[3].node, renderer.GetChild(1));
    EXPECT_EQ(setter.calls[3].color, 0x00FF00FFu);
    EXPECT_EQ(colors[0].m_Modified, 3); // the flags are not touched in RGB mode

    // Applied: nothing more until the colours are handed out again.
    setter.calls.clear();
    renderer.EndUpdate();
    EXPECT_TRUE(setter.calls.empty());

    renderer.IsColorHSV(true);
    // Locked anew, since writing through the old view would not mark the colours as changed again.
    colors = Locked<selk::ColorRGBAF>(renderer, selk::IColorRGBAF::ClassInterfaceID);
    colors[0] = Hsva(240.0f, 1.0f, 1.0f, 1.0f);
    colors[1] = Hsva(0.0f, 1.0f, 1.0f, 0.0f);
    renderer.EndUpdate();
    ASSERT_EQ(setter.calls.size(), 4u);
    // The alpha reaches the setter from its packed byte.
    EXPECT_EQ(setter.calls[0].alpha, 1.0f);
    // Hue 240 at full saturation and value is pure blue.
    EXPECT_EQ(setter.calls[1].color, 0x0000FFFFu);
    EXPECT_EQ(setter.calls[2].alpha, 0.0f);
    // Hue 0 is red, and the low byte is 00: in HSV mode the packed colour carries the particle's
    // alpha, unlike in RGB mode.
    EXPECT_EQ(setter.calls[3].color, 0xFF000000u);
    // HSV mode uses up the change bits that Hsva had set to 3, so a solver has to set them again
    // with its next change.
    EXPECT_EQ(colors[0].m_Modified, 0);
}

TEST_F(RendererOrvoGeometryTest, ParticleNodesMoveOutOfTheRendererNodeAndBack)
{
    RendererOrvoGeometry renderer;
    EXPECT_TRUE(renderer.IsParticlesChildOfRenderer());
    ASSERT_TRUE(renderer.Initialize(3));
    // Plain pointers, kept to show that the same nodes survive both moves and are not rebuilt.
    std::vector<nevra::Node*> nodes;
    for (uint32_t i = 0; i < 3; ++i)
        nodes.push_back(renderer.GetChild(i));

    renderer.SetParticlesChildOfRenderer(false);
    EXPECT_FALSE(renderer.IsParticlesChildOfRenderer());
    EXPECT_EQ(renderer.GetNode()->GetChildrenCount(), 0u);
    // The renderer keeps its own list of particle nodes, so GetChildrenCount and GetChild go on
    // answering when its scene node has no children.
    ASSERT_EQ(renderer.GetChildrenCount(), 3u);
    for (uint32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(renderer.GetChild(i), nodes[i]);
        EXPECT_EQ(nodes[i]->GetFather(), nullptr);
    }
    // Still placed and shown while they hang nowhere.
    renderer.CreateParticleData(selk::IPositionV3::ClassInterfaceID);
    Locked<oxa::Vector3>(renderer, selk::IPositionV3::ClassInterfaceID).m_Data[1] = oxa::Vector3(5, 0, 0);
    renderer.SetCurParticleCount(2);
    renderer.EndUpdate();
    EXPECT_EQ(nodes[1]->GetLocalMatrix()->m[3], 5.0f);

    // The nodes return in index order, so child i of the scene node is particle i again.
    renderer.SetParticlesChildOfRenderer(true);
    ASSERT_EQ(renderer.GetNode()->GetChildrenCount(), 3u);
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_EQ(renderer.GetNode()->GetChild(i), nodes[i]);

    // Before Initialize only the flag changes; Initialize builds them outside.
    RendererOrvoGeometry outside;
    outside.SetParticlesChildOfRenderer(false);
    ASSERT_TRUE(outside.Initialize(2));
    EXPECT_EQ(outside.GetNode()->GetChildrenCount(), 0u);
    // Both particle nodes exist and can be reached by index, though neither hangs under the scene
    // node.
    EXPECT_EQ(outside.GetChildrenCount(), 2u);
    EXPECT_NE(outside.GetChild(1), nullptr);
}

// The source gets a non-default value for every setting checked below, so that a setting copied by
// mistake would show up in the clone.
TEST_F(RendererOrvoGeometryTest, AClonesTakesTheColourModeOnly)
{
    RendererOrvoGeometry source;
    RecordingColorSetter setter;
    source.SetColorSetter(&setter);
    source.IsColorHSV(true);
    source.SetParticlesChildOfRenderer(false);
    const oxa::RefPtr<nevra::Node> model = Model();
    source.SetReferenceModel(model.Get());
    ASSERT_TRUE(source.Initialize(2));
    // Clone hands over a new renderer through the base type; the unique_ptr owns it, and the cast
    // below only borrows it.
    std::unique_ptr<selk::Renderer> cloned(source.Clone());
    auto* clone = dynamic_cast<RendererOrvoGeometry*>(cloned.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_TRUE(clone->IsColorHSV());
    // The clone has no particle nodes yet and needs its own Initialize before use.
    EXPECT_FALSE(clone->IsInitialized());
    EXPECT_EQ(clone->GetColorSetter(), nullptr);
    EXPECT_TRUE(clone->IsParticlesChildOfRenderer());
    // Only asks that the model node is not shared with the source.
    EXPECT_NE(clone->GetReferenceModel(), model.Get());
}

} // namespace
} // namespace selk_renderer_test
