#include "WaterResourceFixture.h"

#include <ozm_tavik/CollisionManager.h>
#include <ozm_tavik/GeometryResource.h>
#include <ozm_tavik/MaterialResource.h>
#include <ozm_tavik/OffsetProviderCombine.h>
#include <ozm_tavik/WaterDiagnostics.h>

#include <base/FileManager.h>
#include <base/Slot.h>

#include <algorithm>
#include <list>

namespace water_test {
namespace {

using tavik::StateData;
using tavik::TextureBox;
using tavik::WaterResource;

class WaterResourceTest : public WaterResourceFixture {
protected:
    // The box's front slice (0, 0) as its material shows it.
    static orvo::Texture* ShownTexture(TextureBox* box, uint32_t face = tavik::FACE_FRONT)
    {
        const TextureBox::Slice* slice = box->GetSlice(face, 0, 0);
        return slice && slice->m_Material ? slice->m_Material->GetTexture() : nullptr;
    }
};

TEST_F(WaterResourceTest, FollowsTheBoxStateByNameAndAliasAndSwapsTheSlicesTextures)
{
    TextureBox* box = AddBox();
    ASSERT_TRUE(box);
    const std::string masks = FrontAndBottomMasks();
    std::vector<std::unique_ptr<StateData>> states;
    states.push_back(MakeState("state_default", masks));
    states.push_back(MakeState("water_night", masks, {"state_night", "state_dusk"}));
    WaterResource* water = MakeWater(std::move(states));
    ASSERT_TRUE(water);

    // Read back: both states, found under every name; the masks were read
    // from the bundle and the bundle's folder is unmounted again.
    std::list<std::string> names;
    water->EnumStates(names);
    EXPECT_EQ((std::list<std::string>{"state_default", "state_dusk", "state_night", "water_night"}), names);
    StateData* night = water->GetState("water_night");
    ASSERT_TRUE(night);
    EXPECT_EQ(night, water->GetState("state_night"));
    EXPECT_EQ(night, water->GetState("state_dusk"));
    EXPECT_EQ(nullptr, water->GetState("state_noon"));
    EXPECT_EQ(2u, night->FaceCount());
    EXPECT_TRUE(night->GetSlice(tavik::FACE_FRONT, 2, 1));
    EXPECT_FALSE(oxa::FileManager::Instance().FileExists("/bfmasks/front.rle"));

    orvo::Texture* picture = box->GetTexture(TextureBox::TEXTURE_STATIC, tavik::FACE_FRONT, 0, 0);
    water->Activate();
    StateData* day = water->GetCurrentState();
    ASSERT_EQ(water->GetState("state_default"), day);
    EXPECT_EQ(box, water->Cube());
    EXPECT_TRUE(water->IsStarted());
    EXPECT_TRUE(water->IsFrameSlotConnected());
    EXPECT_TRUE(water->AreCubeSlotsConnected());
    EXPECT_EQ(day->GetOffsetProvider(), day->GetActiveProvider());

    // A water frame draws the slices in view into the box's dynamic slices,
    // which the materials then show.
    Frame(16);
    Frame(16);
    Frame(1000);
    Frame(16);
    orvo::Texture* dynamic = box->GetTexture(TextureBox::TEXTURE_DYNAMIC, tavik::FACE_FRONT, 0, 0);
    ASSERT_TRUE(dynamic);
    EXPECT_EQ(dynamic, ShownTexture(box));
    EXPECT_EQ(dynamic, day->GetSlice(tavik::FACE_FRONT, 0, 0)->GetDestinationTexture());

    // Leaving the state gives the material its picture back and frees the
    // dynamic slice; the night state is entered under its alias.
    box->SetState("state_night", false);
    EXPECT_EQ(night, water->GetCurrentState());
    EXPECT_EQ(nullptr, day->GetSlice(tavik::FACE_FRONT, 0, 0)->GetDestinationTexture());
    EXPECT_FALSE(day->GetSlice(tavik::FACE_FRONT, 0, 0)->IsUpdateSlotConnected());
    EXPECT_EQ(picture, box->GetTexture(TextureBox::TEXTURE_STATIC, tavik::FACE_FRONT, 0, 0));
    EXPECT_TRUE(water->IsFrameFinished());
    EXPECT_EQ(0u, water->Elapsed());

    // A box state the water has no state for leaves the water still.
    box->SetState("state_default", false);
    EXPECT_EQ(day, water->GetCurrentState());
    Frame(1001);
    Frame(16);
    EXPECT_TRUE(box->GetTexture(TextureBox::TEXTURE_DYNAMIC, tavik::FACE_FRONT, 0, 0));
    water->Deactivate();
    EXPECT_EQ(nullptr, water->GetCurrentState());
    EXPECT_FALSE(water->IsFrameSlotConnected());
    EXPECT_FALSE(water->AreCubeSlotsConnected());
    EXPECT_EQ(picture, ShownTexture(box));
    EXPECT_EQ(nullptr, box->GetTexture(TextureBox::TEXTURE_DYNAMIC, tavik::FACE_FRONT, 0, 0));
}

TEST_F(WaterResourceTest, BeginsAWaterFrameOncePerRefreshPeriodAndDrawsItInTwoBuckets)
{
    ASSERT_TRUE(AddBox());
    std::vector<std::unique_ptr<StateData>> states;
    states.push_back(MakeState("state_default", FrontAndBottomMasks(), {}, 1.0f));
    WaterResource* water = MakeWater(std::move(states));
    ASSERT_TRUE(water);
    water->Activate();
    ASSERT_TRUE(water->GetCurrentState());

    // The first two frames draw two empty buckets: no water frame has begun.
    EXPECT_FALSE(water->IsFrameFinished());
    Frame(16);
    EXPECT_FALSE(water->IsFrameFinished());
    EXPECT_EQ(1u, water->GetVisibility().GetCurrentBucket());
    Frame(16);
    EXPECT_TRUE(water->IsFrameFinished());
    EXPECT_EQ(32u, water->Elapsed());

    // 1000 ms are not over the period; the next millisecond is, and the
    // elapsed time starts again from 0.
    Frame(500);
    Frame(468);
    EXPECT_TRUE(water->IsFrameFinished());
    EXPECT_EQ(1000u, water->Elapsed());
    Frame(1);
    EXPECT_FALSE(water->IsFrameFinished());
    EXPECT_EQ(0u, water->Elapsed());
    // Looking at the front: its nine slices, four drawn now, five next frame.
    EXPECT_EQ(9u, tavik::WaterDiagnostics::GetSingletonInstance()->Count());
    EXPECT_EQ(1u, water->GetVisibility().GetCurrentBucket());
    EXPECT_EQ(5u, water->GetVisibility().GetCurrentBucketCount());
    Frame(16);
    EXPECT_TRUE(water->IsFrameFinished());
    EXPECT_FALSE(water->GetCurrentState()->GetOffsetProvider()->IsUpdating());

    // A faster rate begins the next frame sooner: 16 + 80 ms are not over
    // 100, 10 more are.
    EXPECT_EQ(16u, water->Elapsed());
    water->RefreshRate(10.0f);
    EXPECT_FLOAT_EQ(10.0f, water->RefreshRate());
    Frame(80);
    EXPECT_TRUE(water->IsFrameFinished());
    Frame(10);
    EXPECT_FALSE(water->IsFrameFinished());
}

TEST_F(WaterResourceTest, PauseStopsTheWaterAndResumeRestartsIt)
{
    TextureBox* box = AddBox();
    ASSERT_TRUE(box);
    const std::string masks = FrontAndBottomMasks();
    std::vector<std::unique_ptr<StateData>> states;
    states.push_back(MakeState("state_default", masks));
    states.push_back(MakeState("state_night", masks));
    WaterResource* water = MakeWater(std::move(states));
    water->Activate();
    StateData* day = water->GetCurrentState();
    ASSERT_TRUE(day);

    water->Pause();
    EXPECT_FALSE(water->IsStarted());
    EXPECT_FALSE(water->IsFrameSlotConnected());
    EXPECT_FALSE(water->AreCubeSlotsConnected());
    Frame(2000);
    EXPECT_EQ(0u, water->Elapsed());
    // The box changes state unheard.
    box->SetState("state_night", false);
    EXPECT_EQ(day, water->GetCurrentState());

    water->Resume();
    EXPECT_TRUE(water->IsStarted());
    EXPECT_TRUE(water->IsFrameSlotConnected());
    EXPECT_TRUE(water->AreCubeSlotsConnected());
    Frame(16);
    EXPECT_EQ(16u, water->Elapsed());

    // A water stopped before the pause stays stopped after it.
    water->Stop();
    water->Pause();
    water->Resume();
    EXPECT_FALSE(water->IsStarted());
    EXPECT_FALSE(water->IsFrameSlotConnected());
    EXPECT_TRUE(water->AreCubeSlotsConnected());
    water->Deactivate();
}

// The box and its water go in either order, as a context's resources do at
// the game's end: a box that goes first is forgotten by the water without a
// call back into it (its dynamic slices go with it), a water that goes first
// gives the box its pictures back.
TEST_F(WaterResourceTest, TheBoxAndItsWaterTearDownInEitherOrderWhileTheWaterIsDrawn)
{
    for (const bool boxFirst : {true, false}) {
        SCOPED_TRACE(boxFirst ? "the box first" : "the water first");
        TextureBox* box = AddBox();
        ASSERT_TRUE(box);
        std::vector<std::unique_ptr<StateData>> states;
        states.push_back(MakeState("state_default", FrontAndBottomMasks()));
        WaterResource* water = MakeWater(std::move(states));
        ASSERT_TRUE(water);
        water->Activate();
        StateData* day = water->GetCurrentState();
        ASSERT_TRUE(day);
        Frame(16);
        Frame(1000);
        Frame(16);
        tavik::WaterSlice* slice = day->GetSlice(tavik::FACE_FRONT, 0, 0);
        ASSERT_TRUE(slice);
        ASSERT_TRUE(slice->GetDestinationTexture());
        orvo::Texture* picture = box->GetTexture(TextureBox::TEXTURE_STATIC, tavik::FACE_FRONT, 0, 0);

        if (boxFirst) {
            delete box;
            EXPECT_EQ(nullptr, water->Cube());
            EXPECT_EQ(nullptr, water->GetCurrentState());
            EXPECT_EQ(nullptr, slice->GetCube());
            EXPECT_EQ(nullptr, slice->GetDestinationTexture());
            EXPECT_FALSE(water->IsFrameSlotConnected());
            Frame(1000);
            m_Water.reset();
        } else {
            m_Water.reset();
            EXPECT_EQ(picture, ShownTexture(box));
            EXPECT_EQ(nullptr, box->GetTexture(TextureBox::TEXTURE_DYNAMIC, tavik::FACE_FRONT, 0, 0));
            delete box;
        }
    }
}

TEST_F(WaterResourceTest, TheGlobalSwitchKeepsMasksUnreadAndStatesUnentered)
{
    ASSERT_TRUE(AddBox());
    const std::string masks = FrontAndBottomMasks();
    WaterResource::SetGlobalEnabledState(false);
    EXPECT_FALSE(WaterResource::GetGlobalEnabledState());
    std::vector<std::unique_ptr<StateData>> states;
    states.push_back(MakeState("state_default", masks));
    WaterResource* water = MakeWater(std::move(states));
    ASSERT_TRUE(water);
    EXPECT_EQ(0u, water->GetState("state_default")->FaceCount());
    water->Activate();
    EXPECT_EQ(nullptr, water->GetCurrentState());
    EXPECT_FALSE(water->IsFrameSlotConnected());
    water->Deactivate();

    // Switched on again, a state read before still has no water to draw.
    WaterResource::SetGlobalEnabledState(true);
    water->Activate();
    ASSERT_TRUE(water->GetCurrentState());
    Frame(16);
    Frame(16);
    Frame(1001);
    EXPECT_EQ(0u, tavik::WaterDiagnostics::GetSingletonInstance()->Count());
    water->Deactivate();
}

TEST_F(WaterResourceTest, ReflectionAlphaIsPushedIntoTheStateOnlyWhenItChanges)
{
    ASSERT_TRUE(AddBox());
    std::vector<std::unique_ptr<StateData>> states;
    states.push_back(MakeState("state_default", FrontAndBottomMasks()));
    WaterResource* water = MakeWater(std::move(states));
    water->AssignReflectionAlpha(true);
    water->Activate();
    StateData* state = water->GetCurrentState();
    ASSERT_TRUE(state);
    EXPECT_FLOAT_EQ(0.9f, water->ReflectionAlphaAtEdge());
    EXPECT_FLOAT_EQ(0.5f, water->ReflectionAlphaAtHorizon());
    Frame(16);
    Frame(16);
    Frame(1001);
    Frame(16);

    // The transparency step makes the water pixels of the face copy opaque:
    // a pixel made transparent shows whether a push arrived.
    tavik::FaceRaster& raster = state->GetCubeRaster().GetFace(tavik::FACE_FRONT);
    ASSERT_FALSE(raster.IsEmpty());
    raster.Row(1)[1] &= 0x00FFFFFFu;
    water->ReflectionAlphaAtEdge(0.9f);
    water->ReflectionAlphaAtHorizon(0.5f);
    EXPECT_EQ(0u, raster.Row(1)[1] >> 24);
    water->ReflectionAlphaAtEdge(0.7f);
    EXPECT_EQ(0xFFu, raster.Row(1)[1] >> 24);
    EXPECT_FLOAT_EQ(0.7f, water->ReflectionAlphaAtEdge());
    raster.Row(1)[1] &= 0x00FFFFFFu;
    water->ReflectionAlphaAtHorizon(0.25f);
    EXPECT_EQ(0xFFu, raster.Row(1)[1] >> 24);

    // Without the flag the values are only stored.
    water->AssignReflectionAlpha(false);
    raster.Row(1)[1] &= 0x00FFFFFFu;
    water->ReflectionAlphaAtEdge(0.1f);
    EXPECT_EQ(0u, raster.Row(1)[1] >> 24);
    water->Deactivate();
}

TEST_F(WaterResourceTest, ProvidersChosenByTheirUsedFlags)
{
    ASSERT_TRUE(AddBox());
    const std::string masks = FrontAndBottomMasks();
    struct Case {
        bool waves;
        bool ripples;
        const char* expected;
    };
    const Case cases[] = {{true, true, "combined"}, {false, true, "interactive"}, {true, false, "waves"},
                          {false, false, "none"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        std::vector<std::unique_ptr<StateData>> states;
        states.push_back(MakeState("state_default", masks, {}, 1.0f, true, c.waves));
        states.back()->GetInteractionProvider()->SetUsed(c.ripples);
        WaterResource* water = MakeWater(std::move(states));
        ASSERT_TRUE(water);
        water->Activate();
        StateData* state = water->GetCurrentState();
        ASSERT_TRUE(state);
        const tavik::OffsetProvider* active = state->GetActiveProvider();
        const std::string kind = !active                                     ? "none"
                                 : active == state->GetCombinedProvider()    ? "combined"
                                 : active == state->GetInteractionProvider() ? "interactive"
                                                                             : "waves";
        EXPECT_EQ(c.expected, kind);
        // A state without an active provider draws nothing, quietly.
        Frame(16);
        Frame(16);
        Frame(1001);
        Frame(16);
        if (!active) {
            EXPECT_EQ(0u, tavik::WaterDiagnostics::GetSingletonInstance()->Count());
        }
        water->Deactivate();
    }
}

TEST_F(WaterResourceTest, MaskBundlesThatCannotBeReadGiveStatesWithoutWater)
{
    TextureBox* box = AddBox();
    ASSERT_TRUE(box);
    // A good front, a bottom mask cut short, a "left" mask that holds the
    // front face, and a "right" one whose header is no serialiser's.
    MaskImage mask(12, 12, 0x42);
    tavik::WaterFace front;
    Compile(front, tavik::FACE_FRONT, mask, 3, 3, 4);
    std::string cut = MaskFile(front, false);
    cut.resize(cut.size() / 2);
    // A top mask is read but never drawn: the top face has no normal.
    tavik::WaterFace top;
    Compile(top, tavik::FACE_TOP, mask, 3, 3, 4);
    std::string unknown = MaskFile(front, false);
    unknown.replace(0, 8, "oxa/t0-x");
    const std::string bad = MaskBundle({{"front.rle", MaskFile(front, false)},
                                        {"bottom.rle", cut},
                                        {"left.rle", MaskFile(front, true)},
                                        {"right.rle", unknown},
                                        {"top.rle", MaskFile(top, false)}});

    std::vector<std::unique_ptr<StateData>> states;
    states.push_back(MakeState("state_default", bad));
    states.push_back(MakeState("state_night", m_Folder.Virtual("missing.ozmb")));
    states.push_back(MakeState("state_empty", ""));
    WaterResource* water = MakeWater(std::move(states));
    ASSERT_TRUE(water);
    StateData* day = water->GetState("state_default");
    EXPECT_EQ(2u, day->FaceCount());
    ASSERT_TRUE(day->GetWaterFace(tavik::FACE_TOP));
    EXPECT_TRUE(day->GetWaterFace(tavik::FACE_FRONT));
    EXPECT_FALSE(day->GetWaterFace(tavik::FACE_BOTTOM));
    EXPECT_FALSE(day->GetWaterFace(tavik::FACE_LEFT));
    EXPECT_FALSE(day->GetWaterFace(tavik::FACE_RIGHT));
    EXPECT_TRUE(m_Warnings.Contains("bottom"));
    EXPECT_TRUE(m_Warnings.Contains("right.rle"));
    EXPECT_EQ(0u, water->GetState("state_night")->FaceCount());
    EXPECT_EQ(0u, water->GetState("state_empty")->FaceCount());
    EXPECT_TRUE(m_Warnings.Contains("missing.ozmb"));
    EXPECT_FALSE(oxa::FileManager::Instance().FileExists("/bfmasks/front.rle"));

    // Looking up, nothing is drawn and the top face never gets a raster.
    water->Activate();
    ASSERT_EQ(day, water->GetCurrentState());
    Look(oxa::Vector3(0.0f, 0.001f, 1.0f));
    Frame(16);
    Frame(16);
    Frame(1001);
    Frame(16);
    EXPECT_EQ(0u, tavik::WaterDiagnostics::GetSingletonInstance()->Count());
    EXPECT_EQ(nullptr, day->GetWaterFace(tavik::FACE_TOP)->GetFaceRaster());

    // A state without faces is entered but has nothing to draw.
    box->SetState("state_night", false);
    EXPECT_EQ(water->GetState("state_night"), water->GetCurrentState());
    Frame(16);
    Frame(16);
    Frame(1001);
    EXPECT_EQ(0u, tavik::WaterDiagnostics::GetSingletonInstance()->Count());
    water->Deactivate();
}

TEST_F(WaterResourceTest, CorruptRecordsAreRefusedWithTheSerialisersException)
{
    ASSERT_TRUE(AddBox());
    WaterResource written;
    written.SetName("water");
    written.CubeName("box");
    written.AddState(MakeState("state_default", "").release());
    const std::string bytes = tavik_test::Write(tavik_test::Format::Native, [&](oxa::Serializer& s) {
        s.Begin();
        written.Serialize(s);
        s.End();
    });
    // Every cut of the record is refused, never half read.
    for (size_t length = 0; length < bytes.size(); length += 3) {
        SCOPED_TRACE(length);
        EXPECT_THROW(tavik_test::Read(tavik_test::Format::Native, bytes.substr(0, length),
                                      [&](oxa::Serializer& s) {
                                          std::unique_ptr<tavik::Resource> read(
                                              tavik::ResourceLoader::Create(WaterResource::ResourceID(), s));
                                      }),
                     oxa::Exception);
    }
    // A state or provider of another class is refused: a water nested in a
    // water would nest without end.
    for (const uint32_t stateClass : {WaterResource::ResourceID(), 12u, 0u}) {
        SCOPED_TRACE(stateClass);
        const std::string nested = tavik_test::Write(tavik_test::Format::Native, [&](oxa::Serializer& s) {
            s.Begin();
            tavik::Resource blank;
            blank.Serialize(s);
            tavik::WriteScrambledBlock(s, "box");
            bool assign = false;
            float edge = 0.9f, horizon = 0.5f;
            uint32_t count = 1;
            uint32_t classId = stateClass;
            s.Serialize(assign);
            s.Serialize(edge);
            s.Serialize(horizon);
            s.Serialize(count);
            s.Serialize(classId);
            s.Begin();
            written.Serialize(s);
            s.End();
            s.End();
        });
        EXPECT_THROW(tavik_test::Read(tavik_test::Format::Native, nested,
                                      [&](oxa::Serializer& s) {
                                          std::unique_ptr<tavik::Resource> read(
                                              tavik::ResourceLoader::Create(WaterResource::ResourceID(), s));
                                      }),
                     oxa::Exception);
    }

    // The text form is an empty water.
    EXPECT_TRUE(tavik::ResourceLoader::Instance().FindTextFactory("water"));
    std::unique_ptr<tavik::Resource> empty(WaterResource::FromEntry(nullptr));
    auto* water = static_cast<WaterResource*>(empty.get());
    EXPECT_EQ(nullptr, water->GetCurrentState());
    EXPECT_FALSE(water->AssignReflectionAlpha());
    EXPECT_TRUE(tavik::ResourceLoader::Instance().FindBinaryFactory(StateData::ResourceID()));
    EXPECT_FALSE(tavik::ResourceLoader::Instance().FindTextFactory("state"));
}

class Listener : public oxa::SlotCall<void, tavik::Resource*, bool&, float&> {
public:
    void Call(tavik::Resource*, bool& allow, float&) override
    {
        ++starts;
        allow = !veto;
    }
    int starts = 0;
    bool veto = false;
};

class Counter : public oxa::SlotCall<void, tavik::Resource*> {
public:
    void Call(tavik::Resource*) override { ++count; }
    int count = 0;
};

TEST_F(WaterResourceTest, TheCollisionQuadTurnsClicksOnTheBottomIntoRipples)
{
    ASSERT_TRUE(AddBox());
    std::vector<std::unique_ptr<StateData>> states;
    states.push_back(MakeState("state_default", FrontAndBottomMasks(), {}, 1.0f, true, false));
    WaterResource* water = MakeWater(std::move(states));
    ASSERT_TRUE(water);
    Listener start;
    Counter move;
    Counter end;
    tavik::InteractiveOffsetProvider::GetSignalStartOfInteraction().Connect(start);
    tavik::InteractiveOffsetProvider::GetSignalInteractionMove().Connect(move);
    tavik::InteractiveOffsetProvider::GetSignalEndOfInteraction().Connect(end);

    water->Activate();
    StateData* state = water->GetCurrentState();
    ASSERT_TRUE(state);
    tavik::InteractiveOffsetProvider* ripples = state->GetInteractionProvider();
    ASSERT_EQ(ripples, state->GetActiveProvider());
    tavik::GeometryResource* quad = ripples->GetCollisionGeometry();
    ASSERT_TRUE(quad);
    EXPECT_STREQ(tavik::InteractiveOffsetProvider::kCollisionName, quad->GetName());
    EXPECT_EQ(ripples, quad->GetParent());
    EXPECT_TRUE(quad->ComputeCollisionUV());
    EXPECT_EQ(tavik::GeometryResource::COLLISION_PRECISION_TRIANGLE, quad->GetCollisionPrecision());
    EXPECT_TRUE(tavik::CCollisionManager::GetSingletonInstance()->IsRegistered(quad));

    // Looking down, a water frame marks the bottom's water points.
    Look(oxa::Vector3(0.0f, 0.001f, -1.0f));
    Frame(16);
    Frame(16);
    Frame(1001);
    Frame(16);
    ASSERT_TRUE(ripples->AreGridPointsInitialised());

    // A click off the quad, or on its margin, is left to others.
    bool handled = false;
    bool stop = false;
    quad->CursorClick(handled, stop);
    EXPECT_FALSE(handled);
    quad->IsIntersected(true);
    quad->SetCollisionUV(oxa::Vector2(0.005f, 0.5f));
    quad->CursorClick(handled, stop);
    EXPECT_FALSE(handled);
    EXPECT_EQ(0, start.starts);

    // A vetoed click is not handled either. (The grid is sized by the
    // state's first face, the front, three times the bottom's edge: the
    // bottom's water lies in the grid's first element.)
    quad->SetCollisionUV(oxa::Vector2(0.2f, 0.2f));
    start.veto = true;
    quad->CursorClick(handled, stop);
    EXPECT_FALSE(handled);
    EXPECT_EQ(1, start.starts);
    EXPECT_FALSE(ripples->IsInteracting());

    // Over the water: handled, a drop, and a move each frame while the
    // cursor stays on the water.
    start.veto = false;
    quad->CursorClick(handled, stop);
    EXPECT_TRUE(handled);
    EXPECT_TRUE(ripples->IsInteracting());
    EXPECT_TRUE(ripples->IsFrameSlotEnabled());
    EXPECT_FALSE(ripples->IsStable());
    Frame(16);
    EXPECT_EQ(1, move.count);
    quad->IsIntersected(false);
    Frame(16);
    EXPECT_EQ(1, move.count);
    EXPECT_EQ(1, end.count);
    EXPECT_FALSE(ripples->IsInteracting());
    EXPECT_FALSE(ripples->IsFrameSlotEnabled());

    // Leaving the state takes the quad out of the picking.
    water->Deactivate();
    EXPECT_FALSE(tavik::CCollisionManager::GetSingletonInstance()->IsRegistered(quad));
}

} // namespace
} // namespace water_test
