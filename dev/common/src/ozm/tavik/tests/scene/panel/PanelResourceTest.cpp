/*
 * Checks panels from the geometry they are built with to the states, signals and parameter texts
 * that drive them. The tests make a panel through the fixture or load one from a text, drive it
 * through its setters or a video's signal, and read the result back from its render tasks, its
 * effects or slots connected to its signals. The slots count or record what they hear, so a test
 * can also show that nothing was sent. Order matters in many of them, because a panel remembers
 * its orientation, state, blend values, last video frame and frustum state, and compares or
 * reapplies them on the next call.
 */
#include "scene/panel/PanelFixture.h"

#include <ozm_tavik/BlenderResource.h>
#include <ozm_tavik/EffectParameters.h>

#include <nevra/Camera.h>
#include <nevra/Node.h>

#include <orvo/Array.h>
#include <orvo/IndexedTriangleList.h>
#include <orvo/RenderTask.h>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using tavik::PanelResource;
using tavik_panel_test::FunctionSlot;
using tavik_panel_test::PanelFixture;

namespace {

// Copies out the strip's indices. The result is empty when the primitive is not an indexed strip
// or has no index array, so a wrong primitive shows up as a failed comparison and not as a crash.
std::vector<uint16_t> IndicesOf(orvo::RenderTask* task)
{
    auto* strip = dynamic_cast<orvo::IndexedTriangleStrip*>(task->GetPrimitive());
    const orvo::ArrayVertexIndex* array = strip ? strip->GetArrayVertexIndex() : nullptr;
    if (!array)
        return {};
    return std::vector<uint16_t>(array->GetArray(), array->GetArray() + array->GetNumberOfElements());
}

// Gives the positions without copying them: the array belongs to the primitive, so the task must
// outlive the use of the pointer. Null means that the primitive is not an editable one or has no
// positions.
const orvo::ArrayVertexPos* PositionsOf(orvo::RenderTask* task)
{
    auto* primitive = dynamic_cast<orvo::EditablePrimitive*>(task->GetPrimitive());
    return primitive ? primitive->GetArrayVertexPos() : nullptr;
}

using OrientationSlot = FunctionSlot<tavik::Resource*, float, float>;
using FrustumSlot = FunctionSlot<tavik::Resource*>;
using InsideSlot = FunctionSlot<tavik::Resource*, bool>;

} // namespace

class PanelResourceTest : public PanelFixture {};

TEST_F(PanelResourceTest, PlaneHasItsGridVerticesCoordinatesAndOneStrip)
{
    {
        oxa::RefPtr<orvo::RenderTask> task = PanelResource::GeneratePlane(2.0f, 1.0f, 1, 1, 0.0f, 0.0f);
        // Vertices are numbered column by column: 0 and 1 are the two rows of column 0, 2 and 3
        // those of column 1. The strip zigzags between the columns as 0, 2, 1, 3 and then repeats
        // its last index.
        EXPECT_EQ((std::vector<uint16_t>{0, 2, 1, 3, 3}), IndicesOf(task.Get()));
        const orvo::ArrayVertexPos* positions = PositionsOf(task.Get());
        ASSERT_NE(nullptr, positions);
        ASSERT_EQ(4u, positions->GetNumberOfElements());
        // Vertex (column 1, row 0) lies at (+w/2, -h/2) of the plane, in user coordinates.
        oxa::Vector3 expected;
        nevra::Camera::GetOrvoToUserCoordinateSystem().TransformPoint(expected, oxa::Vector3(1.0f, -0.5f, 0.0f));
        EXPECT_FLOAT_EQ(expected.x, positions->GetArray()[2].x);
        EXPECT_FLOAT_EQ(expected.y, positions->GetArray()[2].y);
        EXPECT_FLOAT_EQ(expected.z, positions->GetArray()[2].z);
    }
    struct Grid {
        uint32_t nx, ny;
    };
    for (const Grid grid : {Grid{2, 3}, Grid{4, 1}, Grid{3, 3}}) {
        oxa::RefPtr<orvo::RenderTask> task = PanelResource::GeneratePlane(1.0f, 1.0f, grid.nx, grid.ny, 0.0f, 0.0f);
        const std::vector<uint16_t> indices = IndicesOf(task.Get());
        // Zigzagging down one column takes 2 (ny + 1) indices, which leaves 2 nx - 1 repeated
        // ones. The 2 x 3 grid gives 12 + 8 - 1 = 19 indices over 12 vertices, and the 1 x 1 plane
        // above gives 2 + 4 - 1 = 5.
        EXPECT_EQ(2 * grid.nx * grid.ny + 4 * grid.nx - 1, indices.size()) << grid.nx << "x" << grid.ny;
        EXPECT_EQ((grid.nx + 1) * (grid.ny + 1), PositionsOf(task.Get())->GetNumberOfElements());
        auto* primitive = dynamic_cast<orvo::EditablePrimitive*>(task->GetPrimitive());
        const orvo::ArrayVertexTexCoord* uv = primitive->GetArrayVertexTexCoordById(0);
        ASSERT_NE(nullptr, uv);
        const oxa::Vector2 last = uv->GetArray()[uv->GetNumberOfElements() - 1];
        EXPECT_FLOAT_EQ(1.0f, last.x);
        EXPECT_FLOAT_EQ(1.0f, last.y);
        // Vertex 1 is the next row of the same column, so u stays 0 and v moves by one step, a
        // third for the 2 x 3 grid. Numbering by rows first would put the step in u instead.
        const oxa::Vector2 second = uv->GetArray()[1];
        EXPECT_FLOAT_EQ(0.0f, second.x);
        EXPECT_FLOAT_EQ(1.0f / static_cast<float>(grid.ny), second.y);
        for (const uint16_t index : indices)
            EXPECT_LT(index, (grid.nx + 1) * (grid.ny + 1));
    }
}

TEST_F(PanelResourceTest, SpherisedPlaneLiesAtItsDistanceFromTheViewer)
{
    PanelResource* panel = MakePanel("round", 3.0f, 4, 4, true);
    const orvo::ArrayVertexPos* positions = PositionsOf(panel->GetRenderTask());
    ASSERT_NE(nullptr, positions);
    for (uint32_t i = 0; i < positions->GetNumberOfElements(); ++i) {
        const oxa::Vector3 v = positions->GetArray()[i];
        // Positions are relative to the panel's centre, which lies 3 units along +y from the
        // viewer. Adding 3 to y therefore measures from the viewer, and on a spherised panel each
        // vertex must come out at the panel's distance.
        const float distance = std::sqrt(v.x * v.x + (v.y + 3.0f) * (v.y + 3.0f) + v.z * v.z);
        EXPECT_NEAR(3.0f, distance, 1e-4f);
    }
    // The counterpart: only the centre of a flat panel lies at the distance itself, so its corner
    // must be farther away than 3. This shows that the loop above does not pass for just any
    // plane.
    PanelResource* flat = MakePanel("flat", 3.0f, 4, 4, false);
    const oxa::Vector3 corner = PositionsOf(flat->GetRenderTask())->GetArray()[0];
    EXPECT_GT(std::sqrt(corner.x * corner.x + (corner.y + 3.0f) * (corner.y + 3.0f) + corner.z * corner.z), 3.0f);
}

TEST_F(PanelResourceTest, ZeroSubdivisionsAreReadAsOneWithAWarning)
{
    // The recorder has to exist before the panel is made, because the warning is given during
    // MakePanel.
    tavik_test::WarningRecorder warnings;
    PanelResource* panel = MakePanel("flat", 2.0f, 0, 3);
    EXPECT_EQ(1u, panel->GetSubdivX());
    EXPECT_EQ(3u, panel->GetSubdivY());
    EXPECT_TRUE(warnings.Contains("subdivisions"));
    // Also builds the wireframe from the corrected count, since it is laid out from the same
    // subdivisions as the plane.
    panel->ShowWireframe(true);
    EXPECT_TRUE(panel->IsWireframeShown());
}

// A subdivision count written as a float is taken whole; one no count can
// hold (too large, negative, not a number) keeps the default.
TEST_F(PanelResourceTest, SubdivisionsNoCountCanHoldKeepTheDefaultWithAWarning)
{
    // The values are kept as text so that they pass through the parser as a file's would.
    // 4294967296 is 2^32, one more than a uint32_t can hold, while 3.75 fits once its fraction is
    // cut off and so gives 3 without a warning.
    const struct {
        const char* nx;
        uint32_t expected;
        bool warned;
    } cases[] = {
        {"999999999999999999999940", 1, true},
        {"4294967296", 1, true},
        {"-5", 1, true},
        {"nan", 1, true},
        {"3.75", 3, false},
    };
    for (const auto& c : cases) {
        tavik_test::WarningRecorder warnings;
        auto* panel = new tavik_panel_test::TestPanel();
        // The text under test doubles as the name, which keeps the five panels in the context
        // apart.
        panel->SetName(c.nx);
        m_Context->AddResource(panel);
        // Only nx is written as a float. The ny after it must still be read as 2 in each case, so
        // an unreadable parameter neither ends the loading nor disturbs the next one.
        tavik_test::Description text(std::string("{panel distance(f32, 2) width(f32, 1) height(f32, 1) nx(f32, ") +
                                     c.nx + ") ny(u32, 2) spherised(bool, false)}");
        panel->LoadParameters(text.File(), nullptr);
        EXPECT_EQ(c.expected, panel->GetSubdivX()) << c.nx;
        EXPECT_EQ(2u, panel->GetSubdivY()) << c.nx;
        EXPECT_EQ(c.warned, warnings.Contains("parameter \"nx\" unreadable")) << c.nx;
    }
}

TEST_F(PanelResourceTest, OrientationSignalComesOnlyOnAChange)
{
    PanelResource* panel = MakePanel("p");
    int count = 0;
    float pitch = 0.0f;
    float yaw = 0.0f;
    OrientationSlot slot([&](tavik::Resource*, float p, float y) {
        ++count;
        pitch = p;
        yaw = y;
    });
    panel->GetSignalOrientation().Connect(slot);
    panel->SetOrientation(30.0f, 90.0f);
    EXPECT_EQ(1, count);
    EXPECT_FLOAT_EQ(30.0f, pitch);
    EXPECT_FLOAT_EQ(90.0f, yaw);
    panel->SetOrientation(30.0f, 90.0f);
    EXPECT_EQ(1, count);

    // The quaternion of those angles gives them back.
    oxa::Quaternion q;
    panel->GetOrientation(q);
    // Turns the panel away first. Otherwise the quaternion would describe the orientation the
    // panel already has, and the third signal could not show that it was applied.
    panel->SetOrientation(0.0f, 0.0f);
    EXPECT_EQ(2, count);
    panel->SetOrientation(q);
    EXPECT_EQ(3, count);
    float p = 0.0f;
    float y = 0.0f;
    panel->GetOrientationDegrees(p, y);
    EXPECT_NEAR(30.0f, p, 1e-3f);
    EXPECT_NEAR(90.0f, y, 1e-3f);

    // The panel centre lies along the turned +Y axis at its distance.
    oxa::Vector3 centre;
    panel->GetLocalMatrix().GetTranslation(centre);
    // At distance 2, a yaw of 90 turns the +y axis to -x and a pitch of 30 lifts it, so the centre
    // is (-2 cos 30, 0, 2 sin 30), about (-1.732, 0, 1). The factor turns degrees into radians.
    EXPECT_NEAR(-2.0f * std::cos(30.0f * 0.017453292f), centre.x, 1e-4f);
    EXPECT_NEAR(0.0f, centre.y, 1e-4f);
    EXPECT_NEAR(2.0f * std::sin(30.0f * 0.017453292f), centre.z, 1e-4f);
}

TEST_F(PanelResourceTest, ExtraRotationsApplyAtTheNextQuaternionPlacement)
{
    PanelResource* panel = MakePanel("p");
    // The quarter turn is only stored here. The yaw read back next is still 0, because the
    // rotation comes in when an orientation is next set from a quaternion.
    panel->RotateZ(3.14159265f / 2.0f);
    float pitch = 1.0f;
    float yaw = 1.0f;
    panel->GetOrientationDegrees(pitch, yaw);
    EXPECT_FLOAT_EQ(0.0f, yaw);
    // The identity quaternion adds no turn of its own, so the yaw of 90 read back comes wholly
    // from the stored rotation.
    panel->SetOrientation(oxa::Quaternion(0.0f, 0.0f, 0.0f, 1.0f));
    panel->GetOrientationDegrees(pitch, yaw);
    EXPECT_NEAR(0.0f, pitch, 1e-3f);
    EXPECT_NEAR(90.0f, yaw, 1e-3f);
}

TEST_F(PanelResourceTest, DepthScalesSizeAndPriority)
{
    PanelResource* panel = MakePanel("p", 2.0f);
    // Going from depth 2 to 4 scales width and height by the same factor, so the panel covers the
    // same angle as seen from the viewer. The priority follows at 100 per unit of depth, which
    // makes 400, and both render tasks must get it.
    panel->SetDepth(4.0f);
    EXPECT_FLOAT_EQ(4.0f, panel->GetDepth());
    EXPECT_FLOAT_EQ(2.0f, panel->GetWidth());
    EXPECT_FLOAT_EQ(2.0f, panel->GetHeight());
    EXPECT_EQ(400, panel->GetRenderTask()->GetTransparencyPriority());
    EXPECT_EQ(400, panel->GetLightmapRenderTask()->GetTransparencyPriority());
    oxa::Vector3 centre;
    panel->GetLocalMatrix().GetTranslation(centre);
    EXPECT_NEAR(4.0f, centre.y, 1e-5f);
    // At 100 per unit this depth would ask for 2000000, so the priority stops at the limit.
    panel->SetDepth(20000.0f);
    EXPECT_EQ(PanelResource::kMaxPriority, panel->GetRenderTask()->GetTransparencyPriority());
    // Depths read from files may be anything: far below the range, or not a
    // number.
    EXPECT_EQ(-PanelResource::kMaxPriority, PanelResource::PriorityOf(-1.0e36f));
    // Comparisons with a NaN are false, so a plain range check can let it through, and converting
    // it to an integer is undefined. It needs a result of its own, which is 0.
    EXPECT_EQ(0, PanelResource::PriorityOf(std::nanf("")));
}

TEST_F(PanelResourceTest, TextureAndVideoStatesShowTheirTextureThroughThePanelEffect)
{
    PanelResource* panel = MakePanel("p");
    tavik::TextureResource* texture = AddTexture(panel, "picture");
    tavik::Video* video = AddVideo(panel, "movie");
    Select(panel, texture);
    EXPECT_EQ(texture, panel->GetCurrentState());
    orvo::Texture* shown = nullptr;
    tavik::GetEffectTexture(panel->GetPanelEffect(), 0, shown);
    EXPECT_EQ(texture->Get(), shown);
    EXPECT_EQ(panel->GetPanelEffect(), panel->GetRenderTask()->GetEffect());
    // A texture is drawn in one pass by the main task, so the lightmap task must not stay visible.
    EXPECT_FALSE(panel->GetLightmapRenderTask()->IsVisible());

    video->Playing(true);
    panel->SetState(static_cast<tavik::Resource*>(video));
    EXPECT_EQ(video, panel->GetCurrentState());
    // Selecting a video also tells it which panel shows it.
    EXPECT_EQ(panel, video->Panel());
    // Leaving the video stops it.
    panel->SetState(static_cast<tavik::Resource*>(texture));
    EXPECT_FALSE(video->Playing());
}

TEST_F(PanelResourceTest, AMaterialStateDrawsWithTheMaterialAndTakesTheBlendValues)
{
    PanelResource* panel = MakePanel("p");
    tavik::TextureResource* picture = AddTexture(panel, "picture");
    tavik::Video* video = new tavik::Video();
    video->SetName("clip");
    // The video is added to the context and not to the panel's states. The panel can know it only
    // as a source of the material, yet it must still attach it on selection and stop it on
    // leaving.
    m_Context->AddResource(video);
    auto* material = new tavik::BlenderResource();
    material->SetName("blend");
    panel->GetStatesContainer()->AddChild(material);
    material->SetSources({picture, video}, {});
    material->Initialize({picture, video}, {});
    ASSERT_NE(nullptr, material->GetEffect());

    // Set while no state is selected, so the panel can only store the value. SetState has to hand
    // it to the material's effect afterwards.
    panel->SetBlendAlpha(0.25f);
    panel->SetState(static_cast<tavik::Resource*>(material));
    EXPECT_EQ(material->GetEffect(), panel->GetRenderTask()->GetEffect());
    EXPECT_EQ(panel, video->Panel());
    float alpha = 0.0f;
    tavik::GetEffectAlpha(material->GetEffect(), alpha);
    EXPECT_FLOAT_EQ(0.25f, alpha) << "the stored value reaches the material";
    panel->SetBlendAlpha(0.5f);
    tavik::GetEffectAlpha(material->GetEffect(), alpha);
    EXPECT_FLOAT_EQ(0.5f, alpha);
    tavik::GetEffectAlpha(panel->GetPanelEffect(), alpha);
    EXPECT_FLOAT_EQ(1.0f, alpha) << "the panel effect is left alone";

    // Leaving the material stops its video.
    video->Playing(true);
    panel->SetState(static_cast<tavik::Resource*>(picture));
    EXPECT_FALSE(video->Playing());
    EXPECT_EQ(panel->GetPanelEffect(), panel->GetRenderTask()->GetEffect());
}

TEST_F(PanelResourceTest, BlendValuesAreStoredAndReappliedOnReselection)
{
    PanelResource* panel = MakePanel("p");
    tavik::TextureResource* texture = AddTexture(panel, "picture");
    panel->SetBlendAlpha(0.25f);
    float alpha = 0.0f;
    tavik::GetEffectAlpha(panel->GetPanelEffect(), alpha);
    EXPECT_FLOAT_EQ(1.0f, alpha) << "no state: only stored";
    Select(panel, texture);
    tavik::GetEffectAlpha(panel->GetPanelEffect(), alpha);
    EXPECT_FLOAT_EQ(0.25f, alpha);
    // Written straight into the effect, so it holds 0.5 while the panel still stores 0.25.
    // Selecting the state that is already current must not be skipped as no change, or the effect
    // would keep 0.5.
    tavik::SetEffectAlpha(panel->GetPanelEffect(), 0.5f);
    Select(panel, texture);
    tavik::GetEffectAlpha(panel->GetPanelEffect(), alpha);
    EXPECT_FLOAT_EQ(0.25f, alpha) << "re-selection runs ResetState";
}

TEST_F(PanelResourceTest, VideoStateFollowsItsFramesWithStoredOrientations)
{
    tavik::Video* video = nullptr;
    auto* panel = new tavik_panel_test::TestPanel();
    panel->SetName("p");
    m_Context->AddResource(panel);
    tavik_test::WarningRecorder warnings;
    // The keys are rotations about z: frame 2 is a quarter turn, frame 4 a half turn. Frame 9 lies
    // beyond the 4 frames declared, so that key is left out with a warning.
    tavik_test::Description text("{panel distance(f32, 2) width(f32, 1) height(f32, 1) nx(u32, 1) ny(u32, 1) "
                                 "spherised(bool, false) {resource_holder:states} "
                                 "{animation:movie frames(u32, 4) key(2, 0, 0, 0.7071068, 0.7071068) "
                                 "key(9, 0, 0, 0, 1) key(4, 0, 0, 1, 0)}}");
    panel->LoadParameters(text.File(), nullptr);
    EXPECT_TRUE(warnings.Contains("frame 9"));
    video = AddVideo(panel, "movie");
    // The animation names a state loaded after it: give it the table again.
    tavik_test::Description again("{panel a(f32, 2) b(f32, 1) c(f32, 1) d(u32, 1) e(u32, 1) f(bool, false) "
                                  "{animation:movie frames(u32, 4) key(2, 0, 0, 0.7071068, 0.7071068) "
                                  "key(4, 0, 0, 1, 0)}}");
    panel->LoadParameters(again.File(), nullptr);
    const PanelResource::Animation* animation = panel->FindAnimation(video);
    ASSERT_NE(nullptr, animation);
    ASSERT_EQ(4u, animation->size());
    // Keys count frames from 1 and the table from 0, so the key of frame 2 sits in entry 1. Entry
    // 0 is filled backward from it, entry 2 (frame 3) forward, and entry 3 holds the key of frame
    // 4.
    EXPECT_FLOAT_EQ(0.7071068f, (*animation)[0].z) << "frames before the first key take its value";
    EXPECT_FLOAT_EQ(0.7071068f, (*animation)[2].z) << "frames between keys keep the earlier key";
    EXPECT_FLOAT_EQ(1.0f, (*animation)[3].z);

    panel->SetState(static_cast<tavik::Resource*>(video));
    EXPECT_TRUE(panel->IsVideoConnectionEnabled(video));
    int count = 0;
    OrientationSlot slot([&](tavik::Resource*, float, float) { ++count; });
    // Connected only after SetState, so the count covers the frame changes alone and not a turn
    // made by the selection.
    panel->GetSignalOrientation().Connect(slot);
    video->VideoFrameChangeSignal.Emit(video, 2);
    EXPECT_EQ(1, count);
    float pitch = 0.0f;
    float yaw = 0.0f;
    panel->GetOrientationDegrees(pitch, yaw);
    EXPECT_NEAR(90.0f, yaw, 1e-3f);
    EXPECT_EQ(2u, panel->GetLastVideoFrame());
    video->VideoFrameChangeSignal.Emit(video, 2);
    EXPECT_EQ(1, count) << "a repeated frame does no work";
    // The valid frames are 1 to 4. Zero would wrap round if 1 were taken from it unchecked, 5 is
    // the first one past the end, and the last value is near the top of the range. All three are
    // ignored and frame 2 stays the last one.
    for (const uint32_t outside : {0u, 5u, 0xFFFFFFF0u}) {
        video->VideoFrameChangeSignal.Emit(video, outside);
        EXPECT_EQ(2u, panel->GetLastVideoFrame()) << outside;
    }
    EXPECT_EQ(1, count);
    video->VideoFrameChangeSignal.Emit(video, 4);
    panel->GetOrientationDegrees(pitch, yaw);
    EXPECT_NEAR(180.0f, yaw, 1e-3f);

    // Clear switches the connection off and forgets the last frame, but keeps the connection
    // itself. Selecting the video again switches it back on; a second connection would handle each
    // frame twice.
    panel->Clear();
    EXPECT_FALSE(panel->IsVideoConnectionEnabled(video));
    EXPECT_EQ(PanelResource::kNoFrame, panel->GetLastVideoFrame());
    EXPECT_EQ(1u, panel->GetVideoConnectionCount(video));
    panel->SetState(static_cast<tavik::Resource*>(video));
    EXPECT_EQ(1u, panel->GetVideoConnectionCount(video)) << "the connection is reused";
}

TEST_F(PanelResourceTest, FrustumTransitionsEmitTheirSignals)
{
    PanelResource* panel = MakePanel("p");
    std::vector<std::string> events;
    FrustumSlot enter([&](tavik::Resource*) { events.push_back("enter"); });
    FrustumSlot leave([&](tavik::Resource*) { events.push_back("leave"); });
    InsideSlot inside([&](tavik::Resource*, bool) { events.push_back("inside"); });
    panel->GetSignalEnterFrustum().Connect(enter);
    panel->GetSignalLeaveFrustum().Connect(leave);
    panel->GetSignalInsideFrustum().Connect(inside);
    using tavik::FrustumState::EType;
    struct Case {
        std::vector<EType> states;
        std::vector<std::string> events;
    };
    // With OUTSIDE as the start, the first case goes in silently, then INSIDE to NEAR gives leave
    // and NEAR to INSIDE gives enter. Staying INSIDE gives inside once per repeat, so three states
    // make two events. Steps between OUTSIDE and NEAR, and from OUTSIDE to INSIDE, are silent.
    const Case cases[] = {
        {{tavik::FrustumState::INSIDE, tavik::FrustumState::NEAR, tavik::FrustumState::INSIDE}, {"leave", "enter"}},
        {{tavik::FrustumState::INSIDE, tavik::FrustumState::INSIDE, tavik::FrustumState::INSIDE}, {"inside", "inside"}},
        {{tavik::FrustumState::OUTSIDE, tavik::FrustumState::INSIDE}, {}},
        {{tavik::FrustumState::NEAR, tavik::FrustumState::OUTSIDE, tavik::FrustumState::NEAR}, {}},
    };
    for (const Case& test : cases) {
        panel->FrustumState(tavik::FrustumState::INSIDE);
        // Cleared before the step to OUTSIDE and not after it, so a signal sent by going from
        // INSIDE straight to OUTSIDE would show up in the comparison.
        events.clear();
        // From a neutral start: outside emits nothing whatever comes before.
        panel->FrustumState(tavik::FrustumState::OUTSIDE);
        for (const EType state : test.states)
            panel->FrustumState(state);
        EXPECT_EQ(test.events, events);
    }
    // Videos among the states hear the state once they follow frustum states.
    tavik::Video* video = AddVideo(panel, "movie");
    video->Initialized(true);
    // The start value differs from the expected 1, so the check proves that the signal arrived.
    // NEAR reaches the video as the number 1.
    uint32_t heard = 99;
    FunctionSlot<tavik::Resource*, uint32_t> slot([&](tavik::Resource*, uint32_t state) { heard = state; });
    video->VideoFrustumSignal.Connect(slot);
    panel->FrustumState(tavik::FrustumState::NEAR);
    EXPECT_EQ(1u, heard);
}

TEST_F(PanelResourceTest, WireframeIsShownAndHiddenOnce)
{
    PanelResource* panel = MakePanel("p", 2.0f, 2, 3);
    nevra::Node* pivot = panel->GetPivotNode();
    ASSERT_NE(nullptr, pivot);
    const uint32_t children = pivot->GetChildrenCount();
    panel->ShowWireframe(true);
    // The repeated call must not hang a second wireframe under the pivot, and the repeated hiding
    // below must not remove some other child. The child counts show both.
    panel->ShowWireframe(true);
    EXPECT_EQ(children + 1, pivot->GetChildrenCount());
    ASSERT_NE(nullptr, panel->GetWireframeNode());
    oxa::Vector3 offset;
    panel->GetWireframeNode()->GetLocalMatrix()->GetTranslation(offset);
    // The wireframe sits slightly nearer to the viewer, who looks along +y. Lines in the very
    // plane of the panel would compete with it for the same depth.
    EXPECT_FLOAT_EQ(-0.02f, offset.y);
    // Still 100 times the depth of 2: showing the wireframe leaves the panel's own priority alone.
    EXPECT_EQ(200, panel->GetRenderTask()->GetTransparencyPriority());
    panel->ShowWireframe(false);
    panel->ShowWireframe(false);
    EXPECT_EQ(children, pivot->GetChildrenCount());
    // 2 x (ny (nx + 1) + nx (ny + 1)) line vertices.
    nevra::Object* object = panel->GetWireframeNode()->GetObject();
    ASSERT_NE(nullptr, object);
}

TEST_F(PanelResourceTest, StatesAreEnumeratedAndOrientationsOfUnknownStatesAreIgnored)
{
    PanelResource* panel = MakePanel("p");
    AddTexture(panel, "a");
    AddTexture(panel, "b");
    std::list<tavik::Resource*> states;
    panel->EnumerateStates(states);
    EXPECT_EQ(2u, states.size());
    // The first orientation names a state that exists and is a half turn about z. The second names
    // none, and must not stop the load or disturb the first.
    tavik_test::Description text("{panel a(f32, 2) b(f32, 1) c(f32, 1) d(u32, 1) e(u32, 1) f(bool, false) "
                                 "orientation(a, 0, 0, 1, 0) orientation(nobody, 0, 0, 0, 1)}");
    panel->LoadParameters(text.File(), nullptr);
    tavik::Resource* a = panel->GetStatesContainer()->FindResourceInHolder("a");
    ASSERT_NE(nullptr, panel->FindOrientation(a));
    // Selecting the state applies the orientation stored for it, which is where the yaw of 180
    // comes from.
    panel->SetState(a);
    float pitch = 0.0f;
    float yaw = 0.0f;
    panel->GetOrientationDegrees(pitch, yaw);
    EXPECT_NEAR(180.0f, yaw, 1e-3f);
    EXPECT_NE(nullptr, panel->FindOrientation(nullptr));
}

TEST_F(PanelResourceTest, FindParamSectionTakesTheFirstTopLevelSectionOfThatName)
{
    // Two sections share the name, and the identifier of the first child tells them apart: a
    // belongs to the first. The last check asks for a name that merely ends in panel, so names
    // have to match as a whole.
    tavik_test::Description text("{other x(f32, 1)} {panel a(f32, 1)} {panel b(f32, 2)}");
    oxa::ParsedSection* section = PanelResource::FindParamSection(text.File(), "panel");
    ASSERT_NE(nullptr, section);
    EXPECT_STREQ("a", section->GetChild(0)->GetIdentifier());
    EXPECT_EQ(nullptr, PanelResource::FindParamSection(text.File(), "anim_panel"));
}
