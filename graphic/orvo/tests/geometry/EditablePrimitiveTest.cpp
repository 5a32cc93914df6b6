/*
 * Checks how an editable primitive reacts to the arrays attached to it. An event from an array
 * marks the bits of that array in the dirty mask, makes the primitive need a compile and goes out
 * again on the primitive's own signal, with the primitive as sender. The test emits events by hand
 * on the arrays' signals and reads the mask through a small subclass.
 */
#include "GeometryTestSupport.h"

#include <orvo/EditablePrimitive.h>

namespace orvo_test {
namespace {

using orvo::EditablePrimitive;
using orvo::EnumEvent;

// An editable primitive that shows its dirty-array mask.
class Probe final : public EditablePrimitive {
public:
    Probe() { SetArraysClean(); }
    // These overrides do no work, since the test is about events alone. Compile therefore cleans
    // nothing, and a test has to call Clean instead.
    Probe* Clone(orvo::EnumCloneType) override { return nullptr; }
    void Compile(orvo::CompileInfo&) override {}
    void GetTriangle(uint32_t, const oxa::Vector3*, const oxa::Vector3*, const oxa::Vector3*, const oxa::Matrix44&,
                     oxa::Vector3&, oxa::Vector3&, oxa::Vector3&) override
    {
    }
    uint32_t ComputeNumberOfPrimitivesFromTables() override { return 0; }

    // Lists the set bits in rising order, so the result can be compared directly with the lists in
    // the test's cases.
    std::vector<uint32_t> DirtyBits() const
    {
        std::vector<uint32_t> bits;
        for (uint32_t bit = 0; bit < 32; ++bit)
            if (IsArrayDirty(bit))
                bits.push_back(bit);
        return bits;
    }
    // Resets both the mask and the need to compile, which are kept apart and checked apart.
    void Clean()
    {
        SetArraysClean();
        SetClean();
    }
};

using EditablePrimitiveTest = RenderingFixture;

TEST_F(EditablePrimitiveTest, EachArrayMarksItsOwnBitsAndItsEventsAreForwarded)
{
    oxa::RefPtr<Probe> probe = new Probe;
    probe->SetSkinningParameters(orvo::SkinningParameters::Create(2, 2));
    oxa::RefPtr<orvo::ArrayVertexPos> positions = MakeLine(2);
    oxa::RefPtr<orvo::ArrayVertexNormal> normals = orvo::ArrayVertexNormal::Create(2, nullptr);
    oxa::RefPtr<orvo::ArrayVertexColor> emitted = orvo::ArrayVertexColor::Create(2, nullptr);
    oxa::RefPtr<orvo::ArrayVertexColor> diffuse = orvo::ArrayVertexColor::Create(2, nullptr);
    oxa::RefPtr<orvo::ArrayVertexBlendingWeight> weights = orvo::ArrayVertexBlendingWeight::Create(2, nullptr);
    oxa::RefPtr<orvo::ArrayVertexBlendingIndex> indices = orvo::ArrayVertexBlendingIndex::Create(2, nullptr);
    oxa::RefPtr<orvo::ArrayVertexTexCoord> set0 = orvo::ArrayVertexTexCoord::Create(2, nullptr);
    oxa::RefPtr<orvo::ArrayVertexTexCoord> set1 = orvo::ArrayVertexTexCoord::Create(2, nullptr);
    probe->SetArrayVertexPos(positions.Get());
    probe->SetArrayVertexNormal(normals.Get());
    probe->SetArrayVertexColorEmitted(emitted.Get());
    probe->SetArrayVertexColor(diffuse.Get());
    probe->SetArrayBlendingWeight(weights.Get());
    probe->SetArrayBlendingIndex(indices.Get());
    // The identifiers 40 and 41 take the sets 0 and 1 in the order they are added. Their dirty
    // bits, 6 and 7, follow the set and not the identifier.
    probe->SetArrayVertexTexCoordById(40, set0.Get());
    probe->SetArrayVertexTexCoordById(41, set1.Get());

    EventListener listener;
    // Connected after the arrays are in place, so their attachment is not recorded.
    listener.Listen(probe->m_changeSignal);
    struct Case {
        orvo::ArrayBase* array;
        EnumEvent event;
        std::vector<uint32_t> bits;
    };
    // Both colour arrays send the same code, yet the emitted one marks bit 2 and the diffuse one
    // bit 3, so the code alone cannot decide. Weights and indices for blending share the bits 4
    // and 5: a change to either marks both.
    const Case cases[] = {
        {positions.Get(), orvo::EVENT_ARRAYVERTEXPOS_CHANGED, {0}},
        {normals.Get(), orvo::EVENT_ARRAYVERTEXNORMAL_CHANGED, {1}},
        {emitted.Get(), orvo::EVENT_ARRAYVERTEXCOLOR_CHANGED, {2}},
        {diffuse.Get(), orvo::EVENT_ARRAYVERTEXCOLOR_CHANGED, {3}},
        {weights.Get(), orvo::EVENT_ARRAYVERTEXBLENDINGWEIGHT_CHANGED, {4, 5}},
        {indices.Get(), orvo::EVENT_ARRAYVERTEXBLENDINGINDEX_CHANGED, {4, 5}},
        {set0.Get(), orvo::EVENT_ARRAYVERTEXTEXCOORD_CHANGED, {6}},
        {set1.Get(), orvo::EVENT_ARRAYVERTEXTEXCOORD_CHANGED, {7}},
    };
    int userData = 0;
    for (const Case& c : cases) {
        probe->Clean();
        listener.Clear();
        // Emitted directly and not through ModifyEnd, which leaves the test free to choose the
        // code, as the foreign one below needs.
        c.array->m_signal.Emit(c.event, c.array, &userData);
        EXPECT_EQ(probe->DirtyBits(), c.bits) << c.event;
        EXPECT_TRUE(probe->NeedsCompile());
        ASSERT_EQ(listener.Events().size(), 1u);
        EXPECT_EQ(listener.Events()[0].code, c.event);
        EXPECT_EQ(listener.Events()[0].sender, probe.Get());

        // A foreign code is passed on without marking anything.
        probe->Clean();
        c.array->m_signal.Emit(orvo::EVENT_PRIMITIVE_CHANGED, c.array, nullptr);
        EXPECT_TRUE(probe->DirtyBits().empty()) << c.event;
        EXPECT_FALSE(probe->NeedsCompile());
        // The list was not cleared in between, so the second event is the forwarded foreign one.
        EXPECT_EQ(listener.Events().size(), 2u);
    }

    // A released array is no longer heard.
    probe->SetArrayVertexNormal(nullptr);
    // Detaching the array may itself mark and announce, so both records are reset before the
    // released array is changed.
    probe->Clean();
    listener.Clear();
    normals->ModifyEnd();
    EXPECT_TRUE(listener.Events().empty());
}

} // namespace
} // namespace orvo_test
