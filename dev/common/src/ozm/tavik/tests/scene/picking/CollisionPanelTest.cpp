#include <ozm_tavik_test/PickingFixture.h>

#include "TavikTestUtil.h"

#include <ozm_tavik/BlenderResource.h>
#include <ozm_tavik/ContainerResource.h>
#include <ozm_tavik/PanelResource.h>
#include <ozm_tavik/TextureResource.h>
#include <ozm_tavik/Video.h>

#include <orvo_shaderlib/Effect_0Tex.h>

#include <string>

namespace tavik_picking_test {
namespace {

using tavik::PanelResource;
using tavik::Video;

// Panels across the picking ray: a 2 x 2 plane, one grid cell, at the
// fixture's distance, turned by nothing, so that the ray meets its middle.
class CollisionPanelTest : public PickingFixture {
protected:
    void TearDown() override
    {
        // Panels first: they let go of their states' signals.
        m_Geometries.clear();
        m_Materials.clear();
        PickingFixture::TearDown();
        orvo_shader::Effect_0Tex::ms_parameterList.ClearParameterList();
    }

    PanelResource* Panel(const char* name)
    {
        auto panel = std::make_unique<PanelResource>();
        panel->SetName(name);
        tavik_test::Description text("{panel distance(f32, " + std::to_string(kDistance) +
                                     ") width(f32, 2) height(f32, 2) nx(u32, 1) ny(u32, 1) spherised(bool, false)}");
        panel->LoadParameters(text.File(), nullptr);
        panel->SetOrientation(0.0f, 0.0f);
        panel->Visible(true);
        nevra::NodeVisitorRefresh refresh;
        panel->GetNode()->Accept(&refresh);
        Manager().Register(panel.get());
        PanelResource* raw = panel.get();
        m_Geometries.push_back(std::move(panel));
        return raw;
    }

    // A video among the panel's states, shown by it.
    static Video* ShowVideo(PanelResource* panel, bool ready)
    {
        auto* video = new Video();
        video->SetName("clip");
        video->Initialized(ready);
        panel->GetStatesContainer()->AddChild(video);
        panel->SetState(static_cast<tavik::Resource*>(video));
        return video;
    }

    std::vector<std::unique_ptr<tavik::MaterialResource>> m_Materials;
};

TEST_F(CollisionPanelTest, AHiddenPanelIsNeverHitAndAHoveredOneLeaves)
{
    PanelResource* panel = Panel("panel");
    GeometryResource* hotspot = Square("hotspot", 0.0f, 0.0f, 2 * kDistance);
    std::vector<std::string> left;
    CursorSlot leave([&](tavik::Resource* r) { left.emplace_back(r->GetName()); });
    panel->GetSignalCursorLeave().Connect(leave);
    Frame();
    EXPECT_TRUE(panel->IsIntersected());
    EXPECT_EQ(UnderCursor(), (std::vector<std::string>{"panel", "hotspot"}));

    panel->Visible(false);
    hotspot->Visible(false);
    Frame();
    EXPECT_FALSE(panel->IsIntersected());
    EXPECT_EQ(left, std::vector<std::string>{"panel"});
    // Other geometries are picked whether shown or not.
    EXPECT_EQ(UnderCursor(), std::vector<std::string>{"hotspot"});

    panel->Visible(true);
    Frame();
    EXPECT_TRUE(panel->IsIntersected());
}

TEST_F(CollisionPanelTest, TheAlphaTestOfAnUnreadablePictureAsksThePanelsVideo)
{
    struct Case {
        bool ready;
        float alphaTestValue;
        bool hit;
    };
    // A video not yet ready is a hit whatever the threshold; a ready one
    // without an alpha plane is opaque, so only the highest threshold
    // (255, which no byte exceeds) refuses it.
    const Case cases[] = {
        {false, 1.0f, true},
        {true, 0.5f, true},
        {true, 1.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ready " << c.ready << " value " << c.alphaTestValue);
        PanelResource* panel = Panel("panel");
        panel->SetCollisionPrecision(GeometryResource::COLLISION_PRECISION_TEXEL);
        panel->SetCollisionAlphaTestValue(c.alphaTestValue);
        ShowVideo(panel, c.ready);
        Frame();
        EXPECT_EQ(panel->IsIntersected(), c.hit);
        Manager().Unregister(panel);
    }
}

TEST_F(CollisionPanelTest, AMaterialStateLendsItsVideo)
{
    // A material whose picture is a video not yet ready; the material takes
    // the video, which has no other owner, among its children.
    PanelResource* panel = Panel("material");
    auto* clip = new Video();
    clip->SetName("clip");
    auto* material = new tavik::BlenderResource();
    material->SetName("blend");
    m_Materials.emplace_back(material);
    material->SetSources({clip}, {});
    material->Initialize({clip}, {});
    ASSERT_EQ(material->GetVideo(), clip);
    panel->SetState(static_cast<tavik::Resource*>(material));
    panel->SetCollisionPrecision(GeometryResource::COLLISION_PRECISION_TEXEL);
    panel->SetCollisionAlphaTestValue(1.0f);
    Frame();
    EXPECT_TRUE(panel->IsIntersected());
}

TEST_F(CollisionPanelTest, AnUnreadablePictureWithoutAVideoIsNoHit)
{
    PanelResource* panel = Panel("texture");
    oxa::RefPtr<orvo::Texture> locked(
        orvo::Texture::Create(gfx_tools::PIXELFORMAT_ARGB_8888, 4, 4, 1, 1, orvo::AccessPermissions(1), nullptr));
    tavik::TextureResource* picture = tavik::TextureResource::CreateResource("picture", locked.Get());
    panel->GetStatesContainer()->AddChild(picture);
    panel->SetState(static_cast<tavik::Resource*>(picture));
    panel->SetCollisionPrecision(GeometryResource::COLLISION_PRECISION_TEXEL);
    panel->SetCollisionAlphaTestValue(0.0f);
    Frame();
    EXPECT_FALSE(panel->IsIntersected());
}

} // namespace
} // namespace tavik_picking_test
