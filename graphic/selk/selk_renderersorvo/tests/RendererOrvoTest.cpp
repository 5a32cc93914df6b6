/*
 * Checks what the renderers share apart from drawing: registration with the factory, the float
 * colour array and its conversion to packed bytes, and the scene node. Colours go from a locked
 * array of floats through ByteFromFloat or ConvertHsvToRgb to packed values, with flags in each
 * element saying which parts to convert. Nodes start without a father, are moved by SetParentNode,
 * and are collected by LinkRendererNodes from the particle systems attached to a scene. Edge cases
 * such as NaN, wrapped bytes and hues outside the circle are fixed as exact results.
 */
#include "RendererFixture.h"

#include <selk_renderersorvo/ParticleSystemExternalData.h>
#include <selk_renderersorvo/RendererOrvoGeometry.h>
#include <selk_renderersorvo/RendererOrvoSprite.h>

#include <selk_partsyslib/PSGenericGeometry.h>
#include <selk_partsyslib/PSGenericSprite.h>
#include <selk_partsyslib/ParticleSystemLibrary.h>

#include <selk/ParticleInterfaces.h>
#include <selk/ParticleSystem.h>
#include <selk/RendererFactory.h>

#include <base/ClassDescriptor.h>

#include <nevra/NodeVisitorRefresh.h>
#include <orvo/ExternalDataContainer.h>

#include <cmath>
#include <limits>
#include <memory>

namespace selk_renderer_test {
namespace {

using selk_renderer::RendererOrvo;
using selk_renderer::RendererOrvoGeometry;
using selk_renderer::RendererOrvoSprite;

using RendererOrvoTest = RendererFixture;

TEST_F(RendererOrvoTest, RegistrationServesBothTypesOnceAndFindsBothDescriptors)
{
    selk::RendererFactory& factory = selk::RendererFactory::GetInstance();
    // The factory hands over ownership, so the created renderers are held in unique_ptr.
    std::unique_ptr<selk::Renderer> sprite(factory.CreateRenderer(selk::RendererTypeSprite));
    std::unique_ptr<selk::Renderer> geometry(factory.CreateRenderer(selk::RendererTypeGeometry));
    ASSERT_NE(dynamic_cast<RendererOrvoSprite*>(sprite.get()), nullptr);
    ASSERT_NE(dynamic_cast<RendererOrvoGeometry*>(geometry.get()), nullptr);
    EXPECT_EQ(sprite->RendererPlatform(), selk::RendererPlatformOrvo);
    EXPECT_EQ(geometry->RendererPlatform(), selk::RendererPlatformOrvo);

    // A second call leaves one entry per type: one unregistration empties it.
    selk_renderer::RegisterRenderers();
    factory.UnRegisterRendererType(selk::RendererTypeSprite);
    factory.UnRegisterRendererType(selk::RendererTypeGeometry);
    EXPECT_EQ(factory.CreateRenderer(selk::RendererTypeSprite), nullptr);
    EXPECT_EQ(factory.CreateRenderer(selk::RendererTypeGeometry), nullptr);

    oxa::ClassDescriptor* externalData = oxa::ClassDescriptor::Find("selk_renderer::ParticleSystemExternalData");
    oxa::ClassDescriptor* binding = oxa::ClassDescriptor::Find("selk_renderer::RendererNodeOrvo");
    ASSERT_NE(externalData, nullptr);
    ASSERT_NE(binding, nullptr);
    // Looking up the same name twice must give the same descriptor, so that descriptors can be
    // compared by address.
    EXPECT_EQ(oxa::ClassDescriptor::Find("selk_renderer::ParticleSystemExternalData"), externalData);
}

TEST_F(RendererOrvoTest, ANewRendererIsOpaqueRgbWithALooseEmptyNode)
{
    RendererOrvoGeometry renderer;
    EXPECT_EQ(renderer.GetBlendingAlpha(), 255u);
    EXPECT_FALSE(renderer.IsColorHSV());
    ASSERT_NE(renderer.GetNode(), nullptr);
    EXPECT_EQ(renderer.GetNode()->GetFather(), nullptr);
    EXPECT_EQ(renderer.GetNode()->GetChildrenCount(), 0u);
    EXPECT_EQ(renderer.GetNode()->GetObject(), nullptr);
    EXPECT_EQ(renderer.GetColorParticleData(), nullptr);

    ASSERT_TRUE(renderer.CreateColorParticleData(3));
    ASSERT_NE(renderer.GetColorParticleData(), nullptr);
    for (uint32_t i = 0; i < 3; ++i) {
        const selk::ColorRGBAF& color = renderer.GetColorParticleData()[i];
        EXPECT_EQ(color.r, 1.0f);
        EXPECT_EQ(color.g, 1.0f);
        EXPECT_EQ(color.b, 1.0f);
        EXPECT_EQ(color.a, 1.0f);
        // The value 3 sets both flags, 1 for the colour and 2 for the alpha, so the first HSV
        // conversion takes in each new element completely.
        EXPECT_EQ(color.m_Modified, 3);
    }
    void* data = nullptr;
    uint32_t stride = 0;
    renderer.LockColorParticleData(data, stride);
    EXPECT_EQ(data, renderer.GetColorParticleData());
    // The stride is a whole ColorRGBAF, flags included, so a writer that steps by it leaves no
    // gap.
    EXPECT_EQ(stride, sizeof(selk::ColorRGBAF));
    renderer.DestroyColorParticleData();
    EXPECT_EQ(renderer.GetColorParticleData(), nullptr);
}

TEST(RendererOrvoBytes, FloatsTruncateThroughA32BitIntegerAndWrap)
{
    struct Case {
        float value;
        uint8_t byte;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The value is multiplied by 255, truncated to 32 bits and cut to its low byte, without
    // clamping. 1.5 gives 382 = 0x17E and so 0x7E; -1 gives -255, whose low byte is 0x01. NaN, the
    // infinities and 1e30 do not fit the integer and must give 0. The last case gives 2147483520,
    // the largest float below 2^31, with low byte 0x80.
    const Case cases[] = {
        {0.0f, 0},   {1.0f, 255},       {0.5f, 127},        {0.25f, 63},   {1.5f, 0x7E}, {-1.0f, 0x01},
        {2.0f, 254}, {nan, 0},          {inf, 0},           {-inf, 0},     {1e30f, 0},   {-1e30f, 0},
        {8421504.0f, static_cast<uint8_t>(static_cast<int32_t>(8421504.0f * 255.0f) & 0xFF)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(RendererOrvo::ByteFromFloat(c.value), c.byte);
    }
}

// Converts one element at blending alpha 255 over an output of 0x12345678.
struct HsvResult {
    uint32_t packed;
    uint8_t flags;
};
HsvResult ConvertOne(const selk::ColorRGBAF& element)
{
    RendererOrvoGeometry renderer;
    renderer.CreateColorParticleData(1);
    void* data = nullptr;
    uint32_t stride = 0;
    renderer.LockColorParticleData(data, stride);
    auto* colors = static_cast<selk::ColorRGBAF*>(data);
    colors[0] = element;
    // The flags are written again after the copy, so the element enters the conversion with those
    // of the case, whatever the assignment does to them.
    colors[0].m_Modified = element.m_Modified;
    // The start value makes untouched bytes visible: 0x1234567F means that the alpha was written
    // and the colour left alone.
    oxa::ColorPacked out(0x12345678u);
    renderer.ConvertHsvToRgb(&out, 1);
    return {out.GetValue(), colors[0].m_Modified};
}

TEST_F(RendererOrvoTest, HsvConversionCoversEverySectorAndTheFlagsItReads)
{
    struct Case {
        const char* name;
        selk::ColorRGBAF element;
        uint32_t packed;
    };
    // The hue divided by 60 and truncated picks the sector. For -30 that is -0.5, so sector 0 with
    // a fraction of -0.5; the rising green becomes 1 - 1.5 = -0.5, times 255 is -127, and its low
    // byte is 0x81. 400 gives sector 6 and -61 gives -1; neither exists, so not even the alpha is
    // written.
    const Case cases[] = {
        {"red", Hsva(0, 1, 1, 1), 0xFF0000FFu},
        {"yellow", Hsva(60, 1, 1, 1), 0xFFFF00FFu},
        {"green", Hsva(120, 1, 1, 1), 0x00FF00FFu},
        // 180 and 300 degrees land just past their sector's start in single
        // precision: the falling channel keeps 254.
        {"cyan", Hsva(180, 1, 1, 1), 0x00FEFFFFu},
        {"blue", Hsva(240, 1, 1, 1), 0x0000FFFFu},
        {"magenta", Hsva(300, 1, 1, 1), 0xFF00FEFFu},
        {"360 is 0", Hsva(360, 1, 1, 1), 0xFF0000FFu},
        {"grey", Hsva(200, 0, 0.5f, 1), 0x7F7F7FFFu},
        {"half alpha", Hsva(0, 1, 1, 0.5f), 0xFF00007Fu},
        // Between -60 and 0 the first sector runs with a negative fraction.
        {"slightly negative", Hsva(-30, 1, 1, 1), 0xFF8100FFu},
        {"400 names no sector", Hsva(400, 1, 1, 1), 0x12345678u},
        {"-60 names no sector", Hsva(-61, 1, 1, 1), 0x12345678u},
        {"not a number", Hsva(std::numeric_limits<float>::quiet_NaN(), 1, 1, 1), 0x12345678u},
        {"unchanged", Hsva(120, 1, 1, 1, 0), 0x12345678u},
        {"alpha only", Hsva(120, 1, 1, 0.5f, 2), 0x1234567Fu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HsvResult result = ConvertOne(c.element);
        EXPECT_EQ(result.packed, c.packed) << std::hex << result.packed;
        // The flags are cleared in the cases without a sector too, so such an element is not tried
        // again at the next conversion.
        EXPECT_EQ(result.flags, 0);
    }
}

TEST_F(RendererOrvoTest, SetParentNodeMovesTheNodeAndIgnoresItself)
{
    RendererOrvoGeometry renderer;
    nevra::Node* node = renderer.GetNode();
    // Attaching the node to itself would make a cycle in the scene graph, so the call must change
    // nothing.
    renderer.SetParentNode(node);
    EXPECT_EQ(node->GetFather(), nullptr);
    EXPECT_EQ(node->GetChildrenCount(), 0u);

    const oxa::RefPtr<nevra::Node> first(nevra::Node::Create());
    const oxa::RefPtr<nevra::Node> second(nevra::Node::Create());
    renderer.SetParentNode(first.Get());
    EXPECT_EQ(node->GetFather(), first.Get());
    renderer.SetParentNode(second.Get());
    EXPECT_EQ(node->GetFather(), second.Get());
    // A node has one father, so the move must take it out of the first parent's list before the
    // second one gets it.
    EXPECT_EQ(first->GetChildrenCount(), 0u);
    ASSERT_EQ(second->GetChildrenCount(), 1u);
    EXPECT_EQ(second->GetChild(0), node);
    // Still the renderer's node, not a clone.
    EXPECT_EQ(renderer.GetNode(), node);

    oxa::Matrix44 matrix = oxa::Matrix44::Identity;
    matrix.m[3] = 4.0f;
    renderer.SetLocalMatrix(matrix);
    oxa::Matrix44 local;
    renderer.GetLocalMatrix(local);
    EXPECT_EQ(local.m[3], 4.0f);
    oxa::Matrix44 moved = oxa::Matrix44::Identity;
    moved.m[7] = 2.0f;
    second->SetLocalMatrix(moved);
    // The global matrix is read after the refresh visitor has gone through the parent. It then
    // combines both levels: 4 in m[3] from the renderer's own matrix and 2 in m[7] from the
    // parent.
    nevra::NodeVisitorRefresh refresh;
    second->Accept(&refresh);
    oxa::Matrix44 global;
    renderer.GetGlobalMatrix(global);
    EXPECT_EQ(global.m[3], 4.0f);
    EXPECT_EQ(global.m[7], 2.0f);
}

// A scene node carrying the external data of the system.
oxa::RefPtr<nevra::Node> NodeWithSystem(selk::ParticleSystem* system)
{
    // A null system is allowed and gives a node whose external data names no system, one of the
    // cases the link test needs.
    oxa::RefPtr<nevra::Node> node(nevra::Node::Create());
    const oxa::RefPtr<orvo::ExternalDataContainer> container(orvo::ExternalDataContainer::Create());
    selk_renderer::ParticleSystemExternalData* data = selk_renderer::ParticleSystemExternalData::Create();
    data->SetParticleSystem(system);
    container->AddExternalData(data);
    node->SetExternalDataContainer(container.Get());
    return node;
}

TEST_F(RendererOrvoTest, LinkRendererNodesGathersTheLooseNodesOfTheBoundSystems)
{
    selk::ParticleSystemManager* manager = selk::ParticleSystemManager::GetInstance();
    selk_partsyslib::SelkInitLibrary();
    auto make = [&](uint32_t classId) {
        selk::ParticleSystem* system = manager->CreateParticleSystem(classId);
        // This is EXPECT and not ASSERT because an ASSERT returns without a value, which a lambda
        // returning a pointer does not allow.
        EXPECT_NE(system, nullptr);
        return system;
    };
    selk::ParticleSystem* loose1 = make(selk_partsyslib::PSGenericSprite::ClassID);
    selk::ParticleSystem* loose2 = make(selk_partsyslib::PSGenericSprite::ClassID);
    selk::ParticleSystem* fathered = make(selk_partsyslib::PSGenericSprite::ClassID);
    selk::ParticleSystem* geometry = make(selk_partsyslib::PSGenericGeometry::ClassID);
    selk::ParticleSystem* bare = make(selk_partsyslib::PSGenericSprite::ClassID);
    bare->SetRenderer(nullptr);
    // Not for a system without a renderer, since the result of GetRenderer is used directly. The
    // query gives null when the renderer is not an Orvo one.
    auto orvoSide = [](selk::ParticleSystem* system) {
        return static_cast<RendererOrvo*>(system->GetRenderer()->QueryRendererInterface(selk::RendererPlatformOrvo));
    };
    ASSERT_NE(orvoSide(loose1), nullptr);
    // This system has a renderer but no Orvo side, so linking has to pass over it.
    EXPECT_EQ(orvoSide(geometry), nullptr);

    const oxa::RefPtr<nevra::Node> elsewhere(nevra::Node::Create());
    // Gives this node a father in advance; linking must not pull it away from there.
    orvoSide(fathered)->SetParentNode(elsewhere.Get());

    const oxa::RefPtr<nevra::Node> root(nevra::Node::Create());
    const oxa::RefPtr<nevra::Node> child = NodeWithSystem(loose1);
    root->AddChild(child.Get());
    const oxa::RefPtr<nevra::Node> grandChild = NodeWithSystem(loose2);
    // Placed one level deeper to show that the search goes through the whole subtree and not just
    // the root's children.
    child->AddChild(grandChild.Get());
    root->AddChild(NodeWithSystem(fathered).Get());
    root->AddChild(NodeWithSystem(geometry).Get());
    root->AddChild(NodeWithSystem(bare).Get());
    root->AddChild(NodeWithSystem(nullptr).Get());
    // The same system twice enters once.
    root->AddChild(NodeWithSystem(loose1).Get());

    const oxa::RefPtr<nevra::Node> target(nevra::Node::Create());
    RendererOrvo::LinkRendererNodes(root.Get(), target.Get());
    // Two of the seven attached nodes lead to a new child. The others have a father already, no
    // Orvo renderer, no renderer, no system, or repeat the first system.
    ASSERT_EQ(target->GetChildrenCount(), 2u);
    EXPECT_EQ(orvoSide(loose1)->GetNode()->GetFather(), target.Get());
    EXPECT_EQ(orvoSide(loose2)->GetNode()->GetFather(), target.Get());
    EXPECT_EQ(orvoSide(fathered)->GetNode()->GetFather(), elsewhere.Get());

    // Without target the root takes them; nothing is loose any more.
    RendererOrvo::LinkRendererNodes(root.Get(), nullptr);
    // Both nodes have the target as father by now, so the second call moves neither of them to the
    // root.
    EXPECT_EQ(target->GetChildrenCount(), 2u);
    orvoSide(loose1)->SetParentNode(root.Get());
    EXPECT_EQ(orvoSide(loose1)->GetNode()->GetFather(), root.Get());

    selk_partsyslib::SelkShutdownLibrary();
}

} // namespace
} // namespace selk_renderer_test
