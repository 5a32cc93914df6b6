/*
 * Checks how a geometry resource passes its settings down to the instances, effects and tasks of a
 * node tree, and how it deals with clicks, collision registration and z-mesh cells. The first
 * group of tests shares a two-level tree of four tasks and reads the results straight from the
 * scene objects. The registration tests use bare geometries without a node and watch the collision
 * manager, a singleton whose contents they share. The z-mesh tests build their own nodes, where
 * the names of the node and its tasks decide what is created.
 */
#include "GeometryFixture.h"

#include "TavikTestUtil.h"

#include <ozm_tavik/Camera.h>
#include <ozm_tavik/GeometryRenderMethod.h>
#include <ozm_tavik/PixelEffectResource.h>

#include <orvo/ExternalDataContainer.h>
#include <orvo/ResourceParameterizedFactory.h>

#include <base/OrientedBox3D.h>

#include <cmath>
#include <memory>

namespace tavik_geometry_test {
namespace {

using tavik::GeometryExternalData;
using tavik::GeometryResource;

// Gives null for a task without a container, which the tests use to tell that the geometry never
// attached anything to it.
GeometryExternalData* DataOf(orvo::RenderTask* task)
{
    orvo::ExternalDataContainer* container = task->GetExternalDataContainer();
    return container ? static_cast<GeometryExternalData*>(
                           container->GetExternalDataFromId(GeometryExternalData::kClassID))
                     : nullptr;
}

// Two separate classes share the name Effect_0Tex, so the class ID picks the cast. Anything that
// is not the first is taken to be the second, so pass only these two kinds. The starting value of
// -1 cannot be mistaken for an alpha the tests set.
float AlphaOf(orvo::Effect* effect)
{
    float alpha = -1.0f;
    if (effect->GetClassID() == ozm_shaderlib::Effect_0Tex::kClassID)
        static_cast<ozm_shaderlib::Effect_0Tex*>(effect)->m_material.m_alpha.GetData(alpha);
    else
        static_cast<orvo_shader::Effect_0Tex*>(effect)->m_material.m_alpha.GetData(alpha);
    return alpha;
}

class GeometryResourceTest : public GeometryFixture {
protected:
    // A geometry over a two-level subtree: the root's instance draws `a`
    // and `b` (named effects "glass" and "metal"), a child's draws `c`
    // (the "glass" effect again, and a one-texture effect).
    void SetUp() override
    {
        GeometryFixture::SetUp();
        m_Glass = NoTextureEffect("glass");
        m_Metal = NoTextureEffect("metal");
        m_Textured = oxa::RefPtr<orvo::Effect>(static_cast<orvo::Effect*>(orvo_shader::Effect_1Tex_Modulate::Create()));
        // Vertex colours are packed with alpha in the lowest byte: 0xFF0000FF is opaque red, and
        // 0x00FF0080 is green with alpha 0x80. The two vertices start with different alphas on
        // purpose of the checks below, which tell setting from scaling.
        m_A = Task(m_Glass.Get(), {0xFF0000FFu, 0x00FF0080u});
        // Created without vertex colours, which makes it the task that the vertex alpha test
        // expects to stay untouched.
        m_B = Task(m_Metal.Get());
        m_C = Task(m_Glass.Get(), {0x102030C8u});
        m_D = Task(m_Textured.Get());
        nevra::Node* root = Node("root", {m_A.Get(), m_B.Get()});
        nevra::Node* child = Node("child", {m_C.Get(), m_D.Get()});
        root->AddChild(child);
        m_Geometry = std::make_unique<GeometryResource>();
        m_Geometry->Set(root);
    }
    void TearDown() override
    {
        // The geometry goes first, while the fixture still holds the nodes it was set on.
        m_Geometry.reset();
        GeometryFixture::TearDown();
    }

    std::vector<orvo::RenderTask*> AllTasks() const { return {m_A.Get(), m_B.Get(), m_C.Get(), m_D.Get()}; }

    oxa::RefPtr<orvo_shader::Effect_0Tex> m_Glass;
    oxa::RefPtr<orvo_shader::Effect_0Tex> m_Metal;
    oxa::RefPtr<orvo::Effect> m_Textured;
    oxa::RefPtr<orvo::RenderTask> m_A, m_B, m_C, m_D;
    std::unique_ptr<GeometryResource> m_Geometry;
};

TEST_F(GeometryResourceTest, IdentityAndCollisionRecordDefaults)
{
    EXPECT_EQ(GeometryResource::ResourceID(), 12u);
    EXPECT_EQ(m_Geometry->ID(), 12u);
    EXPECT_EQ(m_Geometry->GetVersion(), 2u);
    EXPECT_STREQ(GeometryResource::ResourceName(), "geometry");
    EXPECT_EQ(GeometryResource::QUALITY_VALUE_ENABLED, 0u);
    EXPECT_EQ(GeometryResource::QUALITY_VALUE_DISABLED, 1u);
    EXPECT_TRUE(m_Geometry->IsInstanceOf(tavik::NevraNodeResource::GetStaticType()));

    const GeometryResource::CollisionData& data = m_Geometry->GetCollisionData();
    EXPECT_FALSE(data.m_IsIntersected);
    EXPECT_EQ(data.m_SquaredDistance, 0.0f);
    EXPECT_TRUE(data.m_EventsEnabled);
    EXPECT_EQ(data.m_Precision, GeometryResource::COLLISION_PRECISION_BOUNDING_VOLUME);
    EXPECT_FLOAT_EQ(data.m_AlphaTestValue, 0.04f);
    EXPECT_EQ(data.m_UV.x, 0.0f);
    EXPECT_EQ(data.m_UV.y, 0.0f);
    EXPECT_FALSE(data.m_ComputeUV);
    EXPECT_EQ(data.m_Priority, 10u);
    EXPECT_FALSE(data.m_IsSound);

    m_Geometry->SetCollisionPrecision(GeometryResource::COLLISION_PRECISION_TEXEL);
    m_Geometry->SetCollisionUV(oxa::Vector2(0.25f, 0.75f));
    m_Geometry->SetCollisionPriority(3);
    // The same name sets the value when given an argument and reads it when given none;
    // IsIntersected follows the same pattern.
    m_Geometry->CollisionSquaredDistance(4.5f);
    EXPECT_EQ(m_Geometry->GetCollisionPrecision(), GeometryResource::COLLISION_PRECISION_TEXEL);
    EXPECT_EQ(m_Geometry->GetCollisionUV().y, 0.75f);
    EXPECT_EQ(m_Geometry->GetCollisionPriority(), 3u);
    EXPECT_EQ(m_Geometry->CollisionSquaredDistance(), 4.5f);
}

TEST_F(GeometryResourceTest, VisibleReachesEveryInstanceAndSignals)
{
    std::vector<bool> heard;
    FunctionSlot<tavik::Resource*, bool> slot([&](tavik::Resource*, bool visible) { heard.push_back(visible); });
    m_Geometry->GetSignalVisibility().Connect(slot);

    m_Geometry->Visible(false);
    EXPECT_FALSE(m_Geometry->IsVisible());
    EXPECT_FALSE(InstanceOf(m_Nodes[0].Get())->GetIsVisible());
    EXPECT_FALSE(InstanceOf(m_Nodes[1].Get())->GetIsVisible());
    // One entry for two hidden instances: the signal is sent once per call on the geometry, not
    // once per instance.
    EXPECT_EQ(heard, std::vector<bool>{false});

    // Only the root's instance comes back. The child keeps the false it got from the recursive
    // call above.
    m_Geometry->SetVisibilityNotRecursive(true);
    EXPECT_TRUE(InstanceOf(m_Nodes[0].Get())->GetIsVisible());
    EXPECT_FALSE(InstanceOf(m_Nodes[1].Get())->GetIsVisible());
}

TEST_F(GeometryResourceTest, PauseVisibilityHidesAndRestoresEachInstancesOwnFlag)
{
    // The child is hidden beforehand so that restoring has to bring back a false. Simply showing
    // everything again would fail the last check.
    InstanceOf(m_Nodes[1].Get())->SetIsVisible(false);
    m_Geometry->SetPauseVisibility(false);
    EXPECT_FALSE(InstanceOf(m_Nodes[0].Get())->GetIsVisible());
    // A second hiding in the same frame keeps the flags saved first.
    m_Geometry->SetPauseVisibility(false);
    m_Geometry->SetPauseVisibility(true);
    // Had the second hiding saved the flags again, it would have stored false for the root too,
    // and the root would stay hidden here.
    EXPECT_TRUE(InstanceOf(m_Nodes[0].Get())->GetIsVisible());
    EXPECT_FALSE(InstanceOf(m_Nodes[1].Get())->GetIsVisible());
}

TEST_F(GeometryResourceTest, AlphaColourAndBlendReachEveryEffectOfTheirClasses)
{
    EXPECT_EQ(m_Geometry->GetBlendAlpha(), 1.0f);
    m_Geometry->SetBlendAlpha(0.5f);
    EXPECT_EQ(AlphaOf(m_Glass.Get()), 0.5f);
    EXPECT_EQ(AlphaOf(m_Metal.Get()), 0.5f);
    EXPECT_EQ(m_Geometry->GetBlendAlpha(), 0.5f);
    // The textured effect is a third class that AlphaOf does not handle, so its alpha is read
    // through its own cast.
    float textured = 0.0f;
    static_cast<orvo_shader::Effect_1Tex_Modulate*>(m_Textured.Get())->m_material.m_alpha.GetData(textured);
    EXPECT_EQ(textured, 0.5f);

    m_Geometry->SetBlendColor(0.2f, 0.4f, 0.6f);
    m_Geometry->SetEmittedBlendColor(1.0f, 0.0f, 0.0f);
    uint32_t diffuse = 0;
    uint32_t emitted = 0;
    m_Metal->m_material.m_diffuse.Get(diffuse);
    m_Metal->m_material.m_emitted.Get(emitted);
    // The diffuse colour is packed with full alpha although the blend alpha is 0.5 at this point,
    // because the material keeps its alpha in a separate property.
    EXPECT_EQ(diffuse, oxa::ColorPacked(0.2f, 0.4f, 0.6f, 1.0f).GetValue());
    // Red 1.0 fills the top byte and the lowest byte is full alpha, the same layout as the vertex
    // colours.
    EXPECT_EQ(emitted, 0xFF0000FFu);

    m_Geometry->SetBlendMode(orvo::OUTPUTBLENDARG_ONE, orvo::OUTPUTBLENDARG_ONE);
    uint32_t src = 0;
    uint32_t dst = 0;
    m_Glass->m_blendSrc.GetData(src);
    m_Glass->m_blendDst.GetData(dst);
    EXPECT_EQ(src, uint32_t(orvo::OUTPUTBLENDARG_ONE));
    EXPECT_EQ(dst, uint32_t(orvo::OUTPUTBLENDARG_ONE));
}

TEST_F(GeometryResourceTest, VertexAlphaIsSetAndModulationScalesTheFirstSavedAlpha)
{
    // Setting replaces the alpha whatever it was: 0.5 * 255 = 127.5 is cut to 0x7F, so the
    // vertices that had 0xFF, 0x80 and 0xC8 all end at 0x7F. The colour bytes above stay as they
    // were.
    m_Geometry->SetVertexDiffuseAlpha(0.5f);
    EXPECT_EQ(ColorAt(m_A.Get(), 0), 0xFF00007Fu);
    EXPECT_EQ(ColorAt(m_A.Get(), 1), 0x00FF007Fu);
    EXPECT_EQ(ColorAt(m_C.Get(), 0), 0x1020307Fu);

    // Modulating twice by one half leaves half of what was there before the
    // first call, not a quarter.
    m_Geometry->ModulateVertexDiffuseAlpha(0.5f);
    m_Geometry->ModulateVertexDiffuseAlpha(0.5f);
    // The saved alpha is 0x7F, left by the call above: 127 * 0.5 = 63.5, cut to 0x3F. Scaling the
    // current value on the second call would have given 0x1F instead.
    EXPECT_EQ(ColorAt(m_A.Get(), 0), 0xFF00003Fu);
    EXPECT_EQ(ColorAt(m_C.Get(), 0), 0x1020303Fu);
    ASSERT_NE(DataOf(m_A.Get()), nullptr);
    // The saved colours live in the task's external data, one for each of its two vertices.
    EXPECT_EQ(DataOf(m_A.Get())->GetSavedVertexColorCount(), 2u);
    // A task without vertex colours is left alone.
    EXPECT_EQ(DataOf(m_B.Get()), nullptr);
}

TEST_F(GeometryResourceTest, RenderFlagsReachEveryTaskThroughItsExternalData)
{
    // Set before the external data exists: taken when it is made.
    m_Geometry->SortUsingPriority(true);
    // Asking for one flag creates the external data on every task, including those without vertex
    // colours, and leaves the other two flags at their defaults.
    for (orvo::RenderTask* task : AllTasks()) {
        ASSERT_NE(DataOf(task), nullptr);
        EXPECT_TRUE(DataOf(task)->IsSortedUsingPriority());
        EXPECT_TRUE(DataOf(task)->IsWritingToColor());
        EXPECT_FALSE(DataOf(task)->IsRenderingWireframe());
    }
    // The data exists by now, so these calls have to update it in place as well as change what the
    // geometry itself reports.
    m_Geometry->RenderWireframe(true);
    m_Geometry->WriteToColor(false);
    for (orvo::RenderTask* task : AllTasks()) {
        EXPECT_TRUE(DataOf(task)->IsRenderingWireframe());
        EXPECT_FALSE(DataOf(task)->IsWritingToColor());
    }
    EXPECT_TRUE(m_Geometry->IsRenderingWireframe());
    EXPECT_FALSE(m_Geometry->IsWritingToColor());

    // Unlike the flags, the priority is stored on the task itself and not in its external data.
    m_Geometry->SetTransparencyPriority(7);
    for (orvo::RenderTask* task : AllTasks())
        EXPECT_EQ(task->GetTransparencyPriority(), 7);
}

TEST_F(GeometryResourceTest, RemoveBoundingVolumeMarksLevelZero)
{
    m_Geometry->RemoveBoundingVolume();
    EXPECT_FALSE(InstanceOf(m_Nodes[0].Get())->GetLOD(0)->IsBoundingNeeded(0));
    EXPECT_FALSE(InstanceOf(m_Nodes[1].Get())->GetLOD(0)->IsBoundingNeeded(1));
}

TEST_F(GeometryResourceTest, PixelEffectsOnePerNamedEffectAndClonesTheTasksTake)
{
    // The game's own effects are published; the built-in ones the fixture
    // draws with are not.
    const oxa::RefPtr<ozm_shaderlib::Effect_0Tex> glass = GameNoTextureEffect("glass");
    const oxa::RefPtr<ozm_shaderlib::Effect_0Tex> metal = GameNoTextureEffect("metal");
    // Two tasks share one effect object, so the walk meets three named tasks but only two names.
    m_A->SetEffect(glass.Get());
    m_C->SetEffect(glass.Get());
    m_B->SetEffect(metal.Get());
    m_Geometry->CreatePixelEffects();
    GeometryResource::PixelEffectList& list = m_Geometry->GetPixelEffectList();
    // The order follows the walk: the root's tasks give "glass" and then "metal", and the child's
    // second "glass" adds nothing. The textured effect of the fourth task is not listed.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_STREQ(list.front()->GetName(), "glass");
    EXPECT_STREQ(list.back()->GetName(), "metal");
    EXPECT_EQ(m_Geometry->FindResourceInHolder("glass"), list.front());
    // Creating the list copies nothing. Each entry refers to the very effect that the task draws
    // with, until the cloning below.
    EXPECT_EQ(list.front()->GetEffect(), glass.Get());

    // A second walk replaces the resources rather than piling them up.
    m_Geometry->CreatePixelEffects();
    EXPECT_EQ(m_Geometry->GetPixelEffectList().size(), 2u);

    // The effect class is registered just for the duration of the cloning. The alpha is set before
    // it, so the clone has a recognisable value to carry over.
    ozm_shaderlib::Effect_0Tex::Register(false);
    glass->m_material.m_alpha.Set(0.3f);
    m_Geometry->CloneOrvoEffects();
    ozm_shaderlib::Effect_0Tex::Unregister();

    // The list entry now points at the clone, so it must be read again after cloning. The effect
    // it held before is no longer the one being drawn.
    orvo::Effect* clone = m_Geometry->GetPixelEffectList().front()->GetEffect();
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone, glass.Get());
    EXPECT_EQ(clone->GetClassID(), ozm_shaderlib::Effect_0Tex::kClassID);
    EXPECT_FLOAT_EQ(AlphaOf(clone), 0.3f);
    // One clone is made per named effect, not per task: both tasks that shared "glass" share its
    // clone, so a later change to the entry still reaches both.
    EXPECT_EQ(m_A->GetEffect(), clone);
    EXPECT_EQ(m_C->GetEffect(), clone);
    EXPECT_NE(m_B->GetEffect(), metal.Get());
    EXPECT_EQ(m_D->GetEffect(), m_Textured.Get()); // an unnamed effect stays
    // The clone is independent of the source.
    glass->m_material.m_alpha.Set(0.9f);
    EXPECT_FLOAT_EQ(AlphaOf(clone), 0.3f);
}

TEST_F(GeometryResourceTest, SharedNamedEffectsDrawEveryTaskOfTheNameWithThePublishedOne)
{
    // Parts loaded one by one bring their own copies of a material: the
    // first is published, and sharing puts it on every task of its name.
    const oxa::RefPtr<ozm_shaderlib::Effect_0Tex> first = GameNoTextureEffect("glass");
    const oxa::RefPtr<ozm_shaderlib::Effect_0Tex> copy = GameNoTextureEffect("glass");
    const oxa::RefPtr<ozm_shaderlib::Effect_0Tex> metal = GameNoTextureEffect("metal");
    m_A->SetEffect(first.Get());
    m_C->SetEffect(copy.Get());
    m_B->SetEffect(metal.Get());
    m_Geometry->CreatePixelEffects();
    // Sharing relies on the list made by the call before it, since that is where the published
    // effect for each name is found.
    m_Geometry->ShareNamedEffects();
    ASSERT_EQ(2u, m_Geometry->GetPixelEffectList().size());
    EXPECT_EQ(first.Get(), m_Geometry->GetPixelEffectList().front()->GetEffect());
    EXPECT_EQ(first.Get(), m_A->GetEffect());
    // The task gives up its own copy for the published effect. "metal" has a single owner, so
    // sharing changes nothing there.
    EXPECT_EQ(first.Get(), m_C->GetEffect());
    EXPECT_EQ(metal.Get(), m_B->GetEffect());
    EXPECT_EQ(m_Textured.Get(), m_D->GetEffect()); // an unnamed effect stays
}

TEST_F(GeometryResourceTest, ASlotThatStopsTheClickEndsItsDelivery)
{
    std::vector<std::string> calls;
    // Marking the click as handled does not end delivery: the next level is still called. Only the
    // stop flag ends it, and it does so at once, even for slots on the same level.
    ClickSlot first([&](tavik::Resource*, bool& handled, bool&) {
        calls.push_back("level0");
        handled = true;
    });
    ClickSlot stopper([&](tavik::Resource*, bool&, bool& stop) {
        calls.push_back("level1 stopper");
        stop = true;
    });
    ClickSlot sameLevel([&](tavik::Resource*, bool&, bool&) { calls.push_back("level1 other"); });
    ClickSlot later([&](tavik::Resource*, bool&, bool&) { calls.push_back("level2"); });
    // The levels are connected from highest to lowest, so the order of the recorded calls can only
    // come from the level numbers and not from the order of connecting.
    m_Geometry->GetSignalClick().Connect(later, 2);
    m_Geometry->GetSignalClick().Connect(sameLevel, 1);
    m_Geometry->GetSignalClick().Connect(stopper, 1); // connected last: called first
    m_Geometry->GetSignalClick().Connect(first, 0);

    // Both flags are passed by reference and keep their values between clicks. The second click
    // below is refused because stop is still true from the first, so a caller reusing the
    // variables has to clear it.
    bool handled = false;
    bool stop = false;
    m_Geometry->CursorClick(handled, stop);
    EXPECT_EQ(calls, (std::vector<std::string>{"level0", "level1 stopper"}));
    EXPECT_TRUE(handled);
    EXPECT_TRUE(stop);

    // Already stopped: nobody is called.
    calls.clear();
    m_Geometry->CursorClick(handled, stop);
    EXPECT_TRUE(calls.empty());
}

// --- Registration.

class GeometryRegistrationTest : public GeometryFixture {
protected:
    // One manager serves all geometries, so the registered counts checked in these tests hold only
    // if it starts out empty and every geometry leaves it again.
    static tavik::CCollisionManager& Manager() { return *tavik::CCollisionManager::GetSingletonInstance(); }
};

TEST_F(GeometryRegistrationTest, ActivationRegistersAndSignalsAfterwards)
{
    GeometryResource geometry;
    std::vector<bool> registeredWhenHeard;
    CursorSlot slot([&](tavik::Resource* resource) {
        // Registration is checked inside the slot, because a check after Activate returns could
        // not show that it came before the signal.
        registeredWhenHeard.push_back(Manager().IsRegistered(static_cast<GeometryResource*>(resource)));
    });
    // This signal belongs to the class, not to an instance, so the slot receives the activated
    // geometry as its argument.
    GeometryResource::SignalPostActivate.Connect(slot);
    geometry.Activate();
    EXPECT_EQ(registeredWhenHeard, std::vector<bool>{true});

    // Deactivating an intersected geometry tells it the cursor left and asks
    // the manager to end its signalling; collision events stay off after it.
    int leaves = 0;
    CursorSlot leave([&](tavik::Resource*) { ++leaves; });
    geometry.GetSignalCursorLeave().Connect(leave);
    // The intersected state is set by hand here; no collision pass runs. It is what makes
    // Deactivate send the leave signal.
    geometry.IsIntersected(true);
    geometry.Deactivate();
    EXPECT_EQ(leaves, 1);
    EXPECT_TRUE(Manager().IsSignalingRequested());
    EXPECT_FALSE(Manager().IsRegistered(&geometry));
    EXPECT_FALSE(geometry.IsIntersected());
    EXPECT_FALSE(geometry.AreCollisionEventsEnabled());
    // Activating again does not switch the events back on, so the geometry stays out of the
    // manager. Enabling the events on an active geometry then registers it straight away.
    geometry.Activate();
    EXPECT_FALSE(Manager().IsRegistered(&geometry));
    geometry.EnableCollisionEvents(true);
    EXPECT_TRUE(Manager().IsRegistered(&geometry));
}

TEST_F(GeometryRegistrationTest, PauseAndResumeKeepWhatWasRegistered)
{
    GeometryResource registered;
    GeometryResource unregistered;
    registered.Activate();
    // With events switched off beforehand, Activate has nothing to register, which gives the
    // second geometry its different starting state.
    unregistered.EnableCollisionEvents(false);
    unregistered.Activate();
    ASSERT_TRUE(Manager().IsRegistered(&registered));
    ASSERT_FALSE(Manager().IsRegistered(&unregistered));

    registered.Pause();
    unregistered.Pause();
    EXPECT_EQ(Manager().GetRegisteredCount(), 0u);
    // Enabling events while paused registers nothing yet.
    unregistered.EnableCollisionEvents(true);
    EXPECT_FALSE(Manager().IsRegistered(&unregistered));

    registered.Resume();
    EXPECT_TRUE(Manager().IsRegistered(&registered));
    // Resuming goes by the events flag as it is now, not by whether the geometry was registered
    // before the pause. This one was never registered, but its events were enabled during the
    // pause, so it joins the manager here.
    unregistered.Resume();
    EXPECT_TRUE(Manager().IsRegistered(&unregistered));

    registered.Deactivate();
    unregistered.Deactivate();
}

TEST_F(GeometryRegistrationTest, DisablingEventsOfAnIntersectedGeometryLeavesTheCursor)
{
    GeometryResource geometry;
    geometry.Activate();
    int leaves = 0;
    CursorSlot leave([&](tavik::Resource*) { ++leaves; });
    geometry.GetSignalCursorLeave().Connect(leave);
    geometry.IsIntersected(true);
    // Disabling events cleans up just as deactivating does: one leave signal, no registration and
    // no intersected state, although the geometry itself remains active.
    geometry.EnableCollisionEvents(false);
    EXPECT_EQ(leaves, 1);
    EXPECT_FALSE(Manager().IsRegistered(&geometry));
    EXPECT_FALSE(geometry.IsIntersected());
}

TEST_F(GeometryRegistrationTest, AGeometryDestroyedWhileRegisteredLeavesTheManager)
{
    {
        // The inner scope ends without a Deactivate, so the destructor alone must take the
        // geometry out. Otherwise the manager would keep a pointer to a dead object.
        GeometryResource geometry;
        geometry.Activate();
        ASSERT_EQ(Manager().GetRegisteredCount(), 1u);
    }
    EXPECT_EQ(Manager().GetRegisteredCount(), 0u);
}

// --- Z-mesh volumes.

class ZMeshTest : public GeometryFixture {};

TEST_F(ZMeshTest, CellsGoToTheirFaceWithTheirPlaceOnTheCube)
{
    oxa::RefPtr<orvo_shader::Effect_0Tex> effect = NoTextureEffect(nullptr);
    // The numbers in a task name are face, row and column, so "z_mesh_1_0_2" is face 1, row 0,
    // column 2.
    oxa::RefPtr<orvo::RenderTask> front = Task(effect.Get(), {}, "z_mesh_1_0_2");
    oxa::RefPtr<orvo::RenderTask> top = Task(effect.Get(), {}, "z_mesh_4_1_1");
    // There is no face 9 on the cube, so this cell is skipped, as is the task without a name.
    // Neither may keep the good cells from being built.
    oxa::RefPtr<orvo::RenderTask> wrong = Task(effect.Get(), {}, "z_mesh_9_0_0");
    oxa::RefPtr<orvo::RenderTask> unnamed = Task(effect.Get());
    nevra::Node* node = Node("z_mesh", {front.Get(), top.Get(), wrong.Get(), unnamed.Get()});

    // A z-mesh text file names the kind; here the node is set directly.
    class Probe : public GeometryResource {
    public:
        using GeometryResource::CreateZMeshBoundingVolumes;
    } geometry;
    geometry.Set(node);
    {
        tavik_test::WarningRecorder warnings;
        geometry.CreateZMeshBoundingVolumes();
    }
    ASSERT_TRUE(geometry.AreZMeshVolumesReady());
    // The cells bring their own volumes, and the ordinary bounding of the node's instance is
    // switched off.
    EXPECT_FALSE(InstanceOf(node)->GetLOD(0)->IsBoundingNeeded(0));

    ASSERT_EQ(geometry.GetZMeshCells(1).size(), 1u);
    const GeometryResource::ZMeshCell& cell = geometry.GetZMeshCells(1)[0];
    EXPECT_EQ(cell.m_Task.Get(), front.Get());
    EXPECT_EQ(cell.m_Row, 0u);
    EXPECT_EQ(cell.m_Column, 2u);
    oxa::Vector3 center;
    cell.m_Volume->GetCenter(center);
    // The cube has side 1 around the origin and three cells along each edge, so cell centres lie
    // at -1/3, 0 and 1/3. Row 0, column 2 is a corner cell, which puts x and z at 1/3 while y
    // stays on the face's plane at 0.5.
    EXPECT_NEAR(center.x, 1.0f / 3.0f, 1e-5f);
    EXPECT_NEAR(center.y, 0.5f, 1e-5f);
    EXPECT_NEAR(center.z, 1.0f / 3.0f, 1e-5f);

    // The top face turns the y = 0.5 plane up to z = 0.5.
    ASSERT_EQ(geometry.GetZMeshCells(4).size(), 1u);
    geometry.GetZMeshCells(4)[0].m_Volume->GetCenter(center);
    // Row 1, column 1 is the middle cell, so both coordinates within the face are 0 and only the
    // distance of the face from the centre remains.
    EXPECT_NEAR(center.x, 0.0f, 1e-5f);
    EXPECT_NEAR(center.y, 0.0f, 1e-5f);
    EXPECT_NEAR(center.z, 0.5f, 1e-5f);

    size_t total = 0;
    for (uint32_t face = 0; face < GeometryResource::kFaceCount; ++face)
        total += geometry.GetZMeshCells(face).size();
    EXPECT_EQ(total, 2u); // the misnamed cells are left out

    // Any other node name is no z-mesh.
    node->SetInstanceName("z_mesh_old");
    // The node name must match exactly, not just by its beginning. Calling this again on a
    // geometry that was ready also takes that readiness back.
    geometry.CreateZMeshBoundingVolumes();
    EXPECT_FALSE(geometry.AreZMeshVolumesReady());
}

TEST_F(ZMeshTest, RenderingBringsTheCamerasPlanesUpToDate)
{
    // Starts from a fresh camera, whatever earlier tests did to the singleton. It is destroyed
    // again at the end so that the changed field of view does not leak out.
    tavik::Camera::DestroySingletonInstance();
    tavik::Camera* camera = tavik::Camera::GetSingletonInstance();
    camera->SetFOV(60.0f);
    // Makes sure the planes really are out of date before rendering; otherwise the check after
    // RenderZMesh would prove nothing.
    ASSERT_TRUE(camera->AreFrustumPlanesDirty());
    oxa::RefPtr<orvo_shader::Effect_0Tex> effect = NoTextureEffect(nullptr);
    oxa::RefPtr<orvo::RenderTask> cell = Task(effect.Get(), {}, "z_mesh_1_1_1");
    GeometryResource geometry;
    geometry.Set(Node("z_mesh", {cell.Get()}));
    oxa::RefPtr<nevra::Node> cameraNode(nevra::Node::Create());
    geometry.RenderZMesh(cameraNode.Get());
    EXPECT_FALSE(camera->AreFrustumPlanesDirty());
    geometry.RenderZMesh(nullptr); // no camera: nothing to draw through
    tavik::Camera::DestroySingletonInstance();
}

} // namespace
} // namespace tavik_geometry_test
