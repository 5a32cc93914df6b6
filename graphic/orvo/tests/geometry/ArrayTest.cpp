/*
 * Checks the vertex and index arrays from creation to upload. Data is copied in at creation,
 * changed through the pointer ModifyBegin gives, and announced on the array's signal by ModifyEnd,
 * which also marks the array dirty. Compile then uploads a dirty array and leaves a line in the
 * log, which the tests compare with the expected calls. The other tests cover cloning, the
 * blending flag, the check for unit normals and the end of an array's life.
 */
#include "GeometryTestSupport.h"

#include <cstring>

namespace orvo_test {
namespace {

using ArrayTest = RenderingFixture;

TEST_F(ArrayTest, CreateCopiesTheDataAndStartsDirty)
{
    std::vector<oxa::Vector3> data = {{1, 2, 3}, {4, 5, 6}};
    oxa::RefPtr<orvo::ArrayVertexPos> array = MakePositions(data);
    // The source is changed after creation; the array must still hold 1, because it took a copy.
    data[0].x = 100.0f;
    EXPECT_EQ(array->GetNumberOfElements(), 2u);
    // Three 4-byte floats make 12 bytes. The packed colour below takes 4 and a 16-bit index 2.
    EXPECT_EQ(array->GetElementSize(), 12u);
    EXPECT_FLOAT_EQ(array->GetArray()[0].x, 1.0f);
    EXPECT_TRUE(array->NeedsCompile());
    EXPECT_STREQ(array->GetClassName(), "orvo::ArrayVertexPos");
    oxa::RefPtr<orvo::ArrayVertexColor> colors = orvo::ArrayVertexColor::Create(3, nullptr);
    EXPECT_EQ(colors->GetElementSize(), 4u);
    oxa::RefPtr<orvo::ArrayVertexIndex> indices = MakeIndices({0, 1, 2});
    EXPECT_EQ(indices->GetElementSize(), 2u);
}

TEST_F(ArrayTest, EachKindAnnouncesItsOwnEvent)
{
    EventListener listener;
    // The lambda is generic because the array classes have different static types. ASSERT_EQ
    // leaves just the lambda, so one failing kind does not keep the next from being checked.
    auto check = [&](auto* array, orvo::EnumEvent code) {
        // Holds a reference for the length of the check, so the array made in the call is released
        // at its end.
        oxa::RefPtr<std::remove_pointer_t<decltype(array)>> held = array;
        listener.Clear();
        listener.Listen(array->m_signal);
        array->ModifyEnd(); // without ModifyBegin: still dirty and announced
        array->ModifyEnd();
        EXPECT_EQ(listener.Codes(), (std::vector<orvo::EnumEvent>{code, code})) << array->GetClassName();
        ASSERT_EQ(listener.Events().size(), 2u);
        EXPECT_EQ(listener.Events()[0].sender, static_cast<const void*>(array));
    };
    check(orvo::ArrayVertexIndex::Create(1, nullptr), orvo::EVENT_ARRAYVERTEXINDEX_CHANGED);
    check(orvo::ArrayVertexPos::Create(1, nullptr), orvo::EVENT_ARRAYVERTEXPOS_CHANGED);
    check(orvo::ArrayVertexNormal::Create(1, nullptr), orvo::EVENT_ARRAYVERTEXNORMAL_CHANGED);
    check(orvo::ArrayVertexColor::Create(1, nullptr), orvo::EVENT_ARRAYVERTEXCOLOR_CHANGED);
    check(orvo::ArrayVertexTexCoord::Create(1, nullptr), orvo::EVENT_ARRAYVERTEXTEXCOORD_CHANGED);
    check(orvo::ArrayVertexBlendingWeight::Create(1, nullptr), orvo::EVENT_ARRAYVERTEXBLENDINGWEIGHT_CHANGED);
    check(orvo::ArrayVertexBlendingIndex::Create(1, nullptr), orvo::EVENT_ARRAYVERTEXBLENDINGINDEX_CHANGED);
}

TEST_F(ArrayTest, CompileUploadsOnlyWhenDirty)
{
    oxa::RefPtr<orvo::ArrayVertexPos> array = MakeLine(4);
    // Drops what creation may have logged, so the comparison at the end sees the compiles alone.
    Log().TakeCalls();
    array->Compile();
    array->Compile();
    EXPECT_FALSE(array->NeedsCompile());
    oxa::Vector3* elements = nullptr;
    array->ModifyBegin(elements);
    // The modifying state lasts from ModifyBegin to ModifyEnd.
    EXPECT_TRUE(array->IsModifying());
    elements[1].y = 7.0f;
    EXPECT_FLOAT_EQ(array->GetArray()[1].y, 7.0f); // the storage itself
    array->ModifyEnd();
    EXPECT_FALSE(array->IsModifying());
    array->Compile();
    // Three compiles give two lines: the second found the array clean. A line holds the element
    // count, the element size in bytes and a number for the allocation type, here 4, 12 and 0.
    EXPECT_EQ(Log().TakeCalls(), (Calls{"Array::ModifyEnd 4 12 0", "Array::ModifyEnd 4 12 0"}));
}

TEST_F(ArrayTest, ChangingTheAllocationTypeDirtiesAndAnnouncesOnlyOnChange)
{
    oxa::RefPtr<orvo::ArrayVertexPos> array = MakeLine(2);
    array->Compile();
    EventListener listener;
    listener.Listen(array->m_signal);
    // A new array is already managed, so this call changes nothing and must stay silent.
    array->SetBufferAllocationType(orvo::ArrayBase::BUFFERALLOCATIONTYPE_MANAGED);
    EXPECT_FALSE(array->NeedsCompile());
    EXPECT_TRUE(listener.Codes().empty());
    array->SetBufferAllocationType(orvo::ArrayBase::BUFFERALLOCATIONTYPE_SYSTEMMEMORY);
    EXPECT_TRUE(array->NeedsCompile());
    EXPECT_EQ(listener.Codes(), (std::vector<orvo::EnumEvent>{orvo::EVENT_ARRAYVERTEXPOS_CHANGED}));
    Log().TakeCalls();
    array->Compile();
    // The last number is now 1 where a managed array logs 0, so the new type reached the upload.
    EXPECT_EQ(Log().TakeCalls(), (Calls{"Array::ModifyEnd 2 12 1"}));
}

TEST_F(ArrayTest, SharedClonesAreTheArrayDeepClonesOwnTheirStorage)
{
    oxa::RefPtr<orvo::ArrayVertexPos> array = MakeLine(3);
    array->SetBufferAllocationType(orvo::ArrayBase::BUFFERALLOCATIONTYPE_SYSTEMMEMORY);
    // Taken before the shared clone: cloning adds no reference, so a caller that keeps the result
    // must take its own.
    const int32_t count = array->GetRefCount();
    EXPECT_EQ(array->Clone(orvo::CLONE_SHARED), array.Get());
    EXPECT_EQ(array->GetRefCount(), count);
    EXPECT_EQ(array->Clone(static_cast<orvo::EnumCloneType>(2)), nullptr);

    oxa::RefPtr<orvo::ArrayVertexPos> copy = array->Clone(orvo::CLONE_DEEP);
    ASSERT_NE(copy.Get(), array.Get());
    // Storage and implementation must both be separate, while the allocation type and the 36 bytes
    // of the three positions are carried over.
    EXPECT_NE(copy->GetArray(), array->GetArray());
    EXPECT_NE(copy->GetImplementation(), array->GetImplementation());
    EXPECT_EQ(copy->GetBufferAllocationType(), orvo::ArrayBase::BUFFERALLOCATIONTYPE_SYSTEMMEMORY);
    EXPECT_EQ(std::memcmp(copy->GetArray(), array->GetArray(), 3 * sizeof(oxa::Vector3)), 0);
    oxa::Vector3* elements = nullptr;
    copy->ModifyBegin(elements);
    elements[0].x = 9.0f;
    copy->ModifyEnd();
    // The first position of MakeLine has x = 0, and the 9 written to the copy must not show up
    // here.
    EXPECT_FLOAT_EQ(array->GetArray()[0].x, 0.0f);
}

TEST_F(ArrayTest, ColoursNeedBlendingOnlyForPartialAlpha)
{
    // Alpha is the lowest byte: 0x80 is 128 of 255, which is partial.
    const oxa::ColorPacked translucent(0xFFFFFF80u);
    oxa::RefPtr<orvo::ArrayVertexColor> colors = orvo::ArrayVertexColor::Create(1, &translucent);
    EXPECT_FALSE(colors->NeedsBlending()); // Create does not look
    colors->ModifyEnd();
    EXPECT_TRUE(colors->NeedsBlending());
    oxa::RefPtr<orvo::ArrayVertexColor> copy = colors->Clone(orvo::CLONE_DEEP);
    // The flag is copied with the array, although Create by itself would not have set it.
    EXPECT_TRUE(copy->NeedsBlending());

    oxa::ColorPacked* elements = nullptr;
    colors->ModifyBegin(elements);
    elements[0] = oxa::ColorPacked(0x123456FFu);
    colors->ModifyEnd();
    EXPECT_FALSE(colors->NeedsBlending());
    // The pointer from ModifyBegin still leads to the storage after ModifyEnd. Alpha 0 needs no
    // blending, just as alpha 0xFF needs none; values between them do.
    elements[0] = oxa::ColorPacked(0x12345600u);
    colors->ModifyEnd();
    EXPECT_FALSE(colors->NeedsBlending());

    // Compiled first, so a dirty array at the end could come only from SetNeedsBlending.
    colors->Compile();
    colors->SetNeedsBlending(true); // only stores the flag
    EXPECT_TRUE(colors->NeedsBlending());
    EXPECT_FALSE(colors->NeedsCompile());
}

TEST_F(ArrayTest, NormalsAreUnitLengthWithinATenthOfAPercent)
{
    struct Case {
        std::vector<oxa::Vector3> normals;
        bool unit;
    };
    // 0.36 + 0.64 gives length 1. The lengths 1.002 and 0.998 miss by 0.2 percent, one on either
    // side, and an array without normals passes.
    const Case cases[] = {
        {{{0, 0, 1}, {0.6f, 0.8f, 0}}, true},
        {{{0, 0, 1.002f}}, false},
        {{{0, 0.998f, 0}}, false},
        {{}, true},
    };
    for (const Case& c : cases) {
        oxa::RefPtr<orvo::ArrayVertexNormal> normals =
            orvo::ArrayVertexNormal::Create(static_cast<uint32_t>(c.normals.size()), c.normals.data());
        EXPECT_EQ(normals->NormalsAreUnitLength(), c.unit) << c.normals.size();
    }
}

TEST_F(ArrayTest, DestroyingAnArrayDisconnectsItsListeners)
{
    // Declared outside the inner block so that the array dies first. The count stays at the one
    // event from ModifyEnd, so destruction announces nothing.
    EventListener listener;
    {
        oxa::RefPtr<orvo::ArrayVertexPos> array = MakeLine(1);
        listener.Listen(array->m_signal);
        array->ModifyEnd();
    }
    EXPECT_EQ(listener.Codes().size(), 1u); // and the listener's slot outlives the array safely
}

} // namespace
} // namespace orvo_test
