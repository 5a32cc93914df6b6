/*
 * Checks the primitives built from separate arrays: triangle lists and strips, lines and points,
 * together with their skinning parameters. Setting or changing an array dirties the primitive and
 * is announced on its change signal. Compile then uploads the arrays, builds a draw object and
 * announces that on a second signal. Triangle counts and corners are derived from the arrays at
 * the time of the question. The tests follow this path through the listener and the log, and also
 * cover cloning, table limits and buffer placement.
 */
#include "GeometryTestSupport.h"

#include <orvo/IndexedTriangleList.h>
#include <orvo/LineList.h>
#include <orvo/Module.h>

#include <string>

namespace orvo_test {
namespace {

using orvo::EditablePrimitive;
using orvo::EnumEvent;
using orvo::IndexedTriangleList;
using orvo::IndexedTriangleStrip;
using orvo::LineList;
using orvo::PointList;

class PrimitiveTest : public RenderingFixture {
protected:
    void TearDown() override
    {
        // The method is static and shared by the primitives, so it is put back here; otherwise a
        // test that changed it would affect the ones after it.
        orvo::Primitive::SetComputationMethod(oxa::BoundingVolume::ComputeFastest);
        RenderingFixture::TearDown();
    }

    orvo::CompileInfo m_info;
};

TEST_F(PrimitiveTest, SkinningParametersNameAndFindTheirBones)
{
    // A set without bones is allowed, and a search in it answers -1.
    oxa::RefPtr<orvo::SkinningParameters> none = orvo::SkinningParameters::Create(0, 2);
    EXPECT_EQ(none->FindBoneIndex(""), -1);

    oxa::RefPtr<orvo::SkinningParameters> bones = orvo::SkinningParameters::Create(3, 2);
    EXPECT_EQ(bones->FindBoneIndex(""), 0);
    EXPECT_EQ(bones->GetNeutralMatrix2(2), oxa::Matrix44::Identity);
    bones->SetBoneName(0, "Hip");
    bones->SetBoneName(1, "Arm");
    bones->SetBoneName(2, "Arm");
    // Two bones carry this name, and the lower index wins. The next line shows that upper and
    // lower case are told apart.
    EXPECT_EQ(bones->FindBoneIndex("Arm"), 1);
    EXPECT_EQ(bones->FindBoneIndex("hip"), -1);
    // A reference to the stored matrix, not a copy, so the later SetNeutralMatrix shows through
    // it. Callers who need the old value must copy it first.
    const oxa::Matrix44& stored = bones->GetNeutralMatrix2(1);
    bones->SetNeutralMatrix(1, oxa::Matrix44::Zero);
    EXPECT_EQ(stored, oxa::Matrix44::Zero);

    // The copy has its own names: renaming its bone 0 leaves "Hip" in the source. The number of
    // influences comes along.
    oxa::RefPtr<orvo::SkinningParameters> copy = new orvo::SkinningParameters(bones.Get());
    copy->SetBoneName(0, "Spine");
    EXPECT_EQ(bones->GetBoneName(0), "Hip");
    EXPECT_EQ(copy->GetNumberOfInfluences(), 2u);
}

TEST_F(PrimitiveTest, ReplacingSkinningParametersAnnouncesOnceAndClonesCopyThem)
{
    oxa::RefPtr<IndexedTriangleList> list = IndexedTriangleList::Create();
    EventListener listener;
    listener.Listen(list->m_changeSignal);
    oxa::RefPtr<orvo::SkinningParameters> bones = orvo::SkinningParameters::Create(2, 2);
    bones->SetBoneName(1, "Head");
    list->SetSkinningParameters(bones.Get());
    // The same object again is no change, hence the single event.
    list->SetSkinningParameters(bones.Get());
    ASSERT_EQ(listener.Events().size(), 1u);
    EXPECT_EQ(listener.Events()[0].code, orvo::EVENT_SKINNINGPARAMETERS_CHANGED);
    // The sender is the parameters object and not the primitive, unlike the events forwarded from
    // arrays.
    EXPECT_EQ(listener.Events()[0].sender, bones.Get());

    oxa::RefPtr<IndexedTriangleList> clone = list->Clone(orvo::CLONE_SHARED);
    ASSERT_TRUE(clone->GetSkinningParameters());
    // Even a shared clone gets its own copy of the skinning parameters; sharing applies to the
    // arrays.
    EXPECT_NE(clone->GetSkinningParameters(), bones.Get());
    EXPECT_EQ(clone->GetSkinningParameters()->FindBoneIndex("Head"), 1);

    list->SetSkinningParameters(nullptr);
    // Removing the parameters is announced too, with null as sender, so a receiver has to check
    // the sender before using it.
    EXPECT_EQ(listener.Events().back().sender, nullptr);
    EXPECT_FALSE(list->NeedsSkinning());
}

TEST_F(PrimitiveTest, SettingAnArrayDirtiesAndAnnouncesItOnce)
{
    oxa::RefPtr<IndexedTriangleList> list = IndexedTriangleList::Create();
    // Held by the test as well, because the array is changed directly further down.
    oxa::RefPtr<orvo::ArrayVertexPos> positions = MakeLine(3);
    EventListener listener;
    listener.Listen(list->m_changeSignal);
    list->SetArrayVertexPos(positions.Get());
    list->SetArrayVertexPos(positions.Get());
    EXPECT_EQ(listener.Codes(), (std::vector<EnumEvent>{orvo::EVENT_ARRAYVERTEXPOS_CHANGED}));

    // The array's own changes reach the primitive's listeners, with it as sender.
    list->Compile(m_info);
    listener.Clear();
    positions->ModifyEnd();
    // The list was compiled just before, so it can be dirty only through the array's ModifyEnd.
    EXPECT_TRUE(list->NeedsCompile());
    ASSERT_EQ(listener.Events().size(), 1u);
    EXPECT_EQ(listener.Events()[0].sender, list.Get());

    // Emitted colours do not make a primitive transparent; diffuse ones may.
    EXPECT_EQ(list->IsTransparent(), orvo::Primitive::TRANSPARENT_FROM_EFFECT);
    oxa::RefPtr<orvo::ArrayVertexColor> colors = orvo::ArrayVertexColor::Create(3, nullptr);
    list->SetArrayVertexColorEmitted(colors.Get());
    EXPECT_EQ(list->IsTransparent(), orvo::Primitive::TRANSPARENT_FROM_EFFECT);
    list->SetArrayVertexColor(colors.Get());
    // Set after the array was attached: the primitive asks the array when it is asked itself, and
    // does not remember an earlier answer.
    colors->SetNeedsBlending(true);
    EXPECT_EQ(list->IsTransparent(), orvo::Primitive::TRANSPARENT_BLENDED);
    // Null detaches the array.
    list->SetArrayVertexColor(nullptr);
    EXPECT_EQ(list->GetArrayVertexColor(), nullptr);
}

TEST_F(PrimitiveTest, CountsFollowTheArraysUnlessSetExplicitly)
{
    // A list has a third of its indices as triangles, rounded down, and a strip two fewer than its
    // indices: 7 gives 7 / 3 = 2 and 7 - 2 = 5.
    struct Case {
        uint16_t indices;
        uint32_t list;
        uint32_t strip;
    };
    // A strip below 3 indices counts nothing rather than wrapping around.
    for (const Case c : {Case{0, 0, 0}, Case{1, 0, 0}, Case{2, 0, 0}, Case{5, 1, 3}, Case{7, 2, 5}}) {
        oxa::RefPtr<IndexedTriangleList> list = IndexedTriangleList::Create();
        oxa::RefPtr<IndexedTriangleStrip> strip = IndexedTriangleStrip::Create();
        // For 0 no array is attached, so that row covers a primitive without indices.
        if (c.indices) {
            // List and strip share the one array, so their counts differ by their kind alone.
            oxa::RefPtr<orvo::ArrayVertexIndex> indices = orvo::ArrayVertexIndex::Create(c.indices, nullptr);
            list->SetArrayVertexIndex(indices.Get());
            strip->SetArrayVertexIndex(indices.Get());
        }
        EXPECT_EQ(list->GetNumberOfTriangles(), c.list) << c.indices;
        EXPECT_EQ(strip->GetNumberOfTriangles(), c.strip) << c.indices;
    }

    oxa::RefPtr<IndexedTriangleList> list = IndexedTriangleList::Create();
    list->SetArrayVertexIndex(orvo::ArrayVertexIndex::Create(9, nullptr));
    // Nine indices would give 3 triangles; the explicit 5 takes their place.
    list->SetNumberOfPrimitives(5);
    EventListener listener;
    listener.Listen(list->m_changeSignal);
    list->Compile(m_info);
    list->SetArrayVertexIndex(orvo::ArrayVertexIndex::Create(12, nullptr));
    // The new array of 12 indices does not change an explicit count, but it still dirties the list
    // and is announced.
    EXPECT_EQ(list->GetNumberOfTriangles(), 5u);
    EXPECT_TRUE(list->NeedsCompile());
    EXPECT_EQ(listener.Codes(), (std::vector<EnumEvent>{orvo::EVENT_ARRAYVERTEXINDEX_CHANGED}));
    // Any code the index array sends dirties the list.
    list->Compile(m_info);
    list->GetArrayVertexIndex()->m_signal.Emit(orvo::EVENT_PRIMITIVE_CHANGED, nullptr, nullptr);
    EXPECT_TRUE(list->NeedsCompile());

    // This special value hands the count back to the arrays: 12 / 3 = 4 at once, then 6 / 3 = 2
    // after the next replacement.
    list->SetNumberOfPrimitives(EditablePrimitive::oxaNUMBEROFPRIMITIVESFROMTABLE);
    EXPECT_EQ(list->GetNumberOfTriangles(), 4u);
    list->SetArrayVertexIndex(orvo::ArrayVertexIndex::Create(6, nullptr));
    EXPECT_EQ(list->GetNumberOfTriangles(), 2u);
}

TEST_F(PrimitiveTest, TrianglesAreTakenThroughTheIndices)
{
    const std::vector<oxa::Vector3> corners = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {2, 2, 0}, {3, 3, 0}};
    oxa::Matrix44 world = oxa::Matrix44::Identity;
    world.m[3] = 10.0f; // x translation
    oxa::Vector3 a, b, c;

    // With identity indices: list triangle 1 is positions 3..5, strip 1..3.
    oxa::RefPtr<IndexedTriangleList> list = IndexedTriangleList::Create();
    list->SetArrayVertexPos(MakePositions(corners));
    list->SetArrayVertexIndex(MakeIndices({0, 1, 2, 3, 4, 5}));
    // List triangle 1 begins at index entry 3: position (1, 1, 0) moved by 10 in x gives (11, 1,
    // 0), and entry 5 gives (13, 3, 0). With null for the three arrays the primitive uses its own.
    list->GetTriangle(1, nullptr, nullptr, nullptr, world, a, b, c);
    EXPECT_EQ(a, oxa::Vector3(11, 1, 0));
    EXPECT_EQ(c, oxa::Vector3(13, 3, 0));
    oxa::RefPtr<IndexedTriangleStrip> strip = IndexedTriangleStrip::Create();
    strip->SetArrayVertexPos(MakePositions(corners));
    strip->SetArrayVertexIndex(MakeIndices({0, 1, 2, 3, 4, 5}));
    // Strip triangles overlap, so triangle 1 begins at entry 1: (1, 0, 0) becomes (11, 0, 0), and
    // entry 3 becomes (11, 1, 0).
    strip->GetTriangle(1, nullptr, nullptr, nullptr, world, a, b, c);
    EXPECT_EQ(a, oxa::Vector3(11, 0, 0));
    EXPECT_EQ(c, oxa::Vector3(11, 1, 0));

    // Shared vertices: the corners follow the indices, not the positions' order.
    list->SetArrayVertexIndex(MakeIndices({0, 1, 2, 2, 1, 3}));
    // Entries 3 to 5 hold 2, 1 and 3, so the corners are those positions in that order. Reading
    // the positions directly would give the wrong triangle.
    list->GetTriangle(1, nullptr, nullptr, nullptr, oxa::Matrix44::Identity, a, b, c);
    EXPECT_EQ(a, oxa::Vector3(0, 1, 0));
    EXPECT_EQ(b, oxa::Vector3(1, 0, 0));
    EXPECT_EQ(c, oxa::Vector3(1, 1, 0));
    strip->SetArrayVertexIndex(MakeIndices({3, 2, 1, 0}));
    // Entries 1 to 3 hold 2, 1 and 0: the triangle starts at position 2 and ends at position 0.
    strip->GetTriangle(1, nullptr, nullptr, nullptr, oxa::Matrix44::Identity, a, b, c);
    EXPECT_EQ(a, oxa::Vector3(0, 1, 0));
    EXPECT_EQ(c, oxa::Vector3(0, 0, 0));

    // An index past the positions reads nothing: a degenerate triangle.
    list->SetArrayVertexIndex(MakeIndices({0, 1, 60000}));
    // 60000 fits a 16-bit index but lies far beyond the six positions. All three corners come out
    // equal, although the entries 0 and 1 are good by themselves.
    list->GetTriangle(0, nullptr, nullptr, nullptr, oxa::Matrix44::Identity, a, b, c);
    EXPECT_EQ(a, b);
    EXPECT_EQ(b, c);
}

TEST_F(PrimitiveTest, CompilingHandsTheArraysToTheBackEndAndAnnouncesTheDrawObject)
{
    oxa::RefPtr<IndexedTriangleStrip> strip = IndexedTriangleStrip::Create();
    // There is no draw object before the first compile, so callers must expect null.
    EXPECT_EQ(strip->GetImpPrimitive(), nullptr);
    strip->SetArrayVertexPos(MakeLine(4));
    strip->SetArrayVertexIndex(MakeIndices({0, 1, 2, 3}));
    std::vector<orvo::PrimitiveInterface*> announced;
    struct Receiver {
        std::vector<orvo::PrimitiveInterface*>* out;
        void On(orvo::PrimitiveInterface* imp) { out->push_back(imp); }
    } receiver{&announced};
    // Connected before the compile, since the announcement is made during it.
    oxa::DescArg1<void, orvo::PrimitiveInterface*>::FunctionMember<Receiver> slot(&receiver, &Receiver::On);
    strip->m_implementationSignal.Connect(slot);

    Log().TakeCalls();
    strip->Compile(m_info);
    strip->Compile(m_info); // clean: nothing more
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0], strip->GetImpPrimitive());
    // The two pointers have different types, so they are compared as plain addresses.
    EXPECT_EQ(static_cast<void*>(strip->GetImpIndexedTriangleStrip()), static_cast<void*>(announced[0]));
    strip->GetImpPrimitive()->Render(true, false);
    // The order matters: positions (4 of 12 bytes) and indices (4 of 2 bytes) are uploaded before
    // the draw object is created from them. The strip then renders 4 - 2 = 2 triangles, and the 1
    // and 0 are the flags passed to Render.
    EXPECT_EQ(Log().TakeCalls(), (Calls{"Array::ModifyEnd 4 12 0", "Array::ModifyEnd 4 2 0",
                                        "IndexedTriangles::Create 4 4", "IndexedTriangleStrip::Render 2 1 0"}));
}

TEST_F(PrimitiveTest, TextureCoordinatesKeepTheirSetsAndTheTablesTheirLimits)
{
    // Set up first, so that the messages about full tables are caught.
    ReportCapture reports;
    oxa::RefPtr<IndexedTriangleList> list = IndexedTriangleList::Create();
    EventListener listener;
    listener.Listen(list->m_changeSignal);
    oxa::RefPtr<orvo::ArrayVertexTexCoord> first = orvo::ArrayVertexTexCoord::Create(2, nullptr);
    oxa::RefPtr<orvo::ArrayVertexTexCoord> second = orvo::ArrayVertexTexCoord::Create(2, nullptr);
    // Nine identifiers for eight places: 100 to 107 are stored, and 108 is refused with a message.
    for (uint32_t id = 0; id < 9; ++id)
        list->SetArrayVertexTexCoordById(100 + id, first.Get());
    EXPECT_EQ(list->GetTexCoordNb(), 8u);
    EXPECT_NE(reports.m_text.find("at most 8"), std::string::npos);
    list->SetArrayVertexTexCoordById(103, second.Get()); // in place
    list->SetArrayVertexTexCoordById(103, second.Get()); // nothing
    // Eight additions and one replacement make nine events. The refused identifier and the
    // repeated array send none.
    EXPECT_EQ(listener.Codes().size(), 9u);
    uint32_t index = 99;
    EXPECT_TRUE(list->GetIndexForTexCoordById(103, index));
    // 103 was the fourth identifier added and keeps set 3 after its array was replaced.
    EXPECT_EQ(index, 3u);
    EXPECT_FALSE(list->GetIndexForTexCoordById(7, index));
    // A failed search writes 0, which is also a valid set, so callers must go by the return value.
    EXPECT_EQ(index, 0u);
    EXPECT_EQ(list->GetArrayVertexTexCoordById(103), second.Get());

    // A change of the array in set 3 marks set 3 only.
    list->Compile(m_info);
    second->ModifyEnd();
    EXPECT_TRUE(list->NeedsCompile());

    oxa::RefPtr<orvo::UserArray> user = orvo::UserArray::Create(1, orvo::UserArray::TYPE_DWORD, 2, nullptr);
    // Of the three identifiers two fit, and the third is refused with a message.
    for (uint32_t id = 0; id < 3; ++id)
        list->SetUserArrayById(id, user.Get());
    EXPECT_EQ(list->GetUserArrayNbr(), 2u);
    EXPECT_NE(reports.m_text.find("at most 2"), std::string::npos);
}

TEST_F(PrimitiveTest, SharedClonesShareTheArraysDeepClonesCopyThem)
{
    oxa::RefPtr<IndexedTriangleList> list = IndexedTriangleList::Create();
    list->SetArrayVertexPos(MakeLine(3));
    list->SetArrayVertexIndex(MakeIndices({0, 1, 2}));
    list->SetArrayVertexTexCoordById(5, orvo::ArrayVertexTexCoord::Create(3, nullptr));
    // Two times three values of one byte each make the six bytes handed over below.
    const uint8_t bytes[6] = {1, 2, 3, 4, 5, 6};
    list->SetUserArrayById(9, orvo::UserArray::Create(2, orvo::UserArray::TYPE_BYTE, 3,
                                                      orvo::UserArrayData::Create(6, bytes)));

    // The clone is a new primitive that points to the same arrays, so a change to one of them
    // concerns both.
    oxa::RefPtr<IndexedTriangleList> shared = list->Clone(orvo::CLONE_SHARED);
    EXPECT_EQ(shared->GetArrayVertexPos(), list->GetArrayVertexPos());
    EXPECT_EQ(shared->GetArrayVertexIndex(), list->GetArrayVertexIndex());
    EXPECT_EQ(shared->GetArrayVertexTexCoordById(5), list->GetArrayVertexTexCoordById(5));
    EXPECT_EQ(shared->GetUserArrayById(9), list->GetUserArrayById(9));

    oxa::RefPtr<IndexedTriangleList> deep = list->Clone(orvo::CLONE_DEEP);
    EXPECT_NE(deep->GetArrayVertexPos(), list->GetArrayVertexPos());
    EXPECT_NE(deep->GetArrayVertexIndex(), list->GetArrayVertexIndex());
    EXPECT_NE(deep->GetUserArrayById(9), list->GetUserArrayById(9));
    const orvo::UserArrayData* copied = deep->GetUserArrayById(9)->GetData();
    ASSERT_TRUE(copied);
    // The deep copy goes down to the bytes of the user array: other storage, same content.
    EXPECT_NE(copied, list->GetUserArrayById(9)->GetData());
    EXPECT_EQ(std::vector<uint8_t>(copied->GetBytes(), copied->GetBytes() + copied->GetSize()),
              std::vector<uint8_t>(bytes, bytes + 6));
    EXPECT_EQ(deep->GetNumberOfTriangles(), 1u);
    list->Compile(m_info);
    // The original was compiled just before and must stay clean, which shows that the copy's
    // arrays are not connected to it.
    deep->GetArrayVertexPos()->ModifyEnd();
    EXPECT_FALSE(list->NeedsCompile());
    EXPECT_EQ(list->Clone(static_cast<orvo::EnumCloneType>(2)), nullptr);
}

TEST_F(PrimitiveTest, LargePalettesMoveTheBlendingArraysToSystemMemory)
{
    // The limit of 4 matrices is set first; the 5 bones below exceed it. That is what sends the
    // blending arrays to system memory when they are attached.
    Config().caps.min_max.max_skinning_matrices = 4;
    oxa::RefPtr<IndexedTriangleList> list = IndexedTriangleList::Create();
    list->SetSkinningParameters(orvo::SkinningParameters::Create(5, 2));
    oxa::RefPtr<orvo::ArrayVertexBlendingIndex> indices = orvo::ArrayVertexBlendingIndex::Create(3, nullptr);
    oxa::RefPtr<orvo::ArrayVertexBlendingWeight> weights = orvo::ArrayVertexBlendingWeight::Create(3, nullptr);
    list->SetArrayBlendingIndex(indices.Get());
    list->SetArrayBlendingWeight(weights.Get());
    EXPECT_EQ(indices->GetBufferAllocationType(), orvo::ArrayBase::BUFFERALLOCATIONTYPE_SYSTEMMEMORY);
    EXPECT_EQ(weights->GetBufferAllocationType(), orvo::ArrayBase::BUFFERALLOCATIONTYPE_SYSTEMMEMORY);

    // The primitive-wide type leaves the blending arrays alone.
    list->SetArrayVertexPos(MakeLine(3));
    // Asks for managed buffers, and the weights must still be in system memory afterwards.
    list->SetBuffersAllocationType(orvo::ArrayBase::BUFFERALLOCATIONTYPE_MANAGED);
    EXPECT_EQ(weights->GetBufferAllocationType(), orvo::ArrayBase::BUFFERALLOCATIONTYPE_SYSTEMMEMORY);
}

TEST_F(PrimitiveTest, LinesAndPointsCountFromPositionsAndHaveNoTriangles)
{
    oxa::RefPtr<LineList> lines = LineList::Create();
    lines->SetArrayVertexPos(MakeLine(5));
    oxa::RefPtr<PointList> points = PointList::Create();
    points->SetArrayVertexPos(MakeLine(5));
    points->SetPointSize(3.0f);
    // Both kinds report no triangles, and the lines cannot be intersected.
    EXPECT_FALSE(lines->IsIntersectable());
    EXPECT_EQ(lines->GetNumberOfTriangles(), 0u);
    EXPECT_EQ(points->GetNumberOfTriangles(), 0u);

    Log().TakeCalls();
    lines->Compile(m_info);
    points->Compile(m_info);
    // Five positions give 4 connected lines but 5 points. The 3 in the second log line is the
    // point size set above.
    EXPECT_EQ(Log().GetCallsStartingWith("LineList"), (Calls{"LineList::Create 4"}));
    EXPECT_EQ(Log().GetCallsStartingWith("PointList"), (Calls{"PointList::Create 5 3"}));
    EXPECT_NE(lines->GetImpLineList(), nullptr);

    // The size waits for the next compile the data causes.
    orvo::PrimitiveInterface* drawObject = points->GetImpPrimitive();
    points->SetPointSize(2.0f);
    points->Compile(m_info);
    // The same draw object shows that a new size does not dirty the primitive, so Compile had
    // nothing to do. The size is stored all the same, and the clone below carries it.
    EXPECT_EQ(points->GetImpPrimitive(), drawObject);
    oxa::RefPtr<PointList> clone = points->Clone(orvo::CLONE_DEEP);
    EXPECT_FLOAT_EQ(clone->GetPointSize(), 2.0f);
}

TEST_F(PrimitiveTest, TheBoxFollowsThePositions)
{
    oxa::RefPtr<LineList> lines = LineList::Create();
    lines->SetArrayVertexPos(MakePositions({{-1, -2, -3}, {3, 2, 1}}));
    // The cast holds as long as the volume is an oriented box, so a test that changes the
    // computation method has to take care here.
    auto* box = static_cast<oxa::OrientedBox3D*>(lines->GetBoundingVolume());
    // Halfway between -1 and 3 in x; in z the middle of -3 and 1 is -1.
    EXPECT_NEAR(box->Center().x, 1.0f, 1e-5f);
    oxa::Vector3 center;
    lines->GetBoundingCenter(center);
    EXPECT_NEAR(center.z, -1.0f, 1e-5f);
    // The default in force here is the value TearDown puts back.
    EXPECT_EQ(orvo::Primitive::GetComputationMethod(), oxa::BoundingVolume::ComputeFastest);
}

} // namespace
} // namespace orvo_test
