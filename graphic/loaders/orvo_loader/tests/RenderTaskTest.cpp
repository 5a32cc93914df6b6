/*
 * Checks how matrices, render states and render tasks are stored, mostly by comparing what the
 * fixture writes with bytes built by hand and then reading those bytes back. A render task stores
 * its parts inline, so the expected body of a task is put together from the written bodies of its
 * parts. The format depends on a version number: the cases go just below and just above the
 * versions at which a field appears. Where a loop runs over `swapped`, the same flag must reach
 * the builder, the writer and the reader, because the bytes do not tell their own order.
 */
#include "InlineBytes.h"
#include "LoaderFixture.h"

#include <orvo_loader/InterleavedPrimitiveHelper.h>
#include <orvo_loader/RenderTaskHelpers.h>

#include <orvo/DefaultResources.h>
#include <orvo/Device.h>
#include <orvo/Effect.h>
#include <orvo/InterleavedPrimitive.h>
#include <orvo/Matrix.h>
#include <orvo/RenderState.h>
#include <orvo/RenderTask.h>

#include <base/Exception.h>

namespace orvo_loader_test {
namespace {

class RenderTaskTest : public LoaderFixture {
protected:
    void SetUp() override
    {
        LoaderFixture::SetUp();
    }

    // Element i holds i + 0.5, so m[7] is 7.5 and m[15] is 15.5. The values all differ, which
    // makes an exchanged or missing element visible, and they are exact in a float, which lets the
    // tests compare with plain equality.
    static oxa::Matrix44 Counting()
    {
        oxa::Matrix44 matrix;
        for (int i = 0; i < 16; ++i)
            matrix.m[i] = static_cast<float>(i) + 0.5f;
        return matrix;
    }

    // A primitive without vertex data that is enough to fill the primitive slot of a task. Its
    // index count comes back as 3, which the round trip below relies on. The RefPtr takes over
    // what Create returns.
    static oxa::RefPtr<orvo::InterleavedPrimitive> SomePrimitive()
    {
        return oxa::RefPtr<orvo::InterleavedPrimitive>(orvo::InterleavedPrimitive::Create(
            0, nullptr, 3, 3, 4, orvo::Primitive::TRANSPARENT_NONE,
            orvo::InterleavedPrimitive::INTERLEAVED_TRIANGLE_LIST));
    }

    // Writes the resource's body and appends it behind its class name, the form a nested resource
    // has inside a task. `swapped` must be the order the builder was made with and `version` that
    // of the enclosing body, or the nested part is encoded differently from what surrounds it.
    // Returns the builder so that further fields can be chained on.
    static ByteBuilder& Inline(ByteBuilder& bytes, orvo::Resource& resource, uint32_t version, bool swapped = false)
    {
        return AppendInline(bytes, resource.GetClassName(), WriteBody(resource, version, swapped));
    }
};

TEST_F(RenderTaskTest, MatrixKeepsItsSixteenFloatsInOrder)
{
    oxa::RefPtr<orvo::Matrix> matrix(orvo::Matrix::Create(Counting()));
    matrix->SetInstanceName("world");
    for (bool swapped : {false, true}) {
        // Version 5 puts the name in front of the sixteen floats. The hand-made bytes serve twice,
        // as the expected output and as the input of the read, so writer and reader are each held
        // to them and not merely to one another.
        ByteBuilder expected(swapped);
        expected.Name("world");
        for (float value : Counting().m)
            expected.F32(value);
        EXPECT_EQ(WriteBody(*matrix, 5, swapped), expected.Get());
        oxa::RefPtr<orvo::Matrix> read = ReadBody<orvo::Matrix>("orvo::Matrix", expected.Get(), 5, swapped);
        EXPECT_EQ(Text(read->GetInstanceName()), "world");
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(read->GetMatrix44()->m[i], matrix->GetMatrix44()->m[i]);
    }
    // Version 4 has no name field: the matrix is still called "world" when it is saved, yet the
    // loaded one has a null name while the floats are kept.
    SaveFile(*matrix, "matrix", 4);
    oxa::RefPtr<orvo::Matrix> loaded = LoadFile<orvo::Matrix>("matrix", 4);
    EXPECT_EQ(loaded->GetInstanceName(), nullptr);
    EXPECT_EQ(loaded->GetMatrix44()->m[15], 15.5f);
}

TEST_F(RenderTaskTest, RenderStateIsItsNameAlone)
{
    oxa::RefPtr<orvo::RenderState> state(orvo::RenderState::Create());
    state->SetInstanceName("rs");
    // Without the name nothing is left to store, so a version 4 body is empty, and reading zero
    // bytes must still produce a state.
    EXPECT_EQ(WriteBody(*state, 4), Bytes());
    EXPECT_EQ(WriteBody(*state, 5), ByteBuilder().Name("rs").Get());
    oxa::RefPtr<orvo::RenderState> read = ReadBody<orvo::RenderState>("orvo::RenderState", Bytes(), 4);
    EXPECT_EQ(read->GetInstanceName(), nullptr);
    read = ReadBody<orvo::RenderState>("orvo::RenderState", ByteBuilder(true).Name("rs").Get(), 9, true);
    EXPECT_EQ(Text(read->GetInstanceName()), "rs");
}

// Absent fields of older versions take their defaults; each row reads as
// the version gates it.
TEST_F(RenderTaskTest, OlderVersionsLeaveOutNameVisibilityMethodAndPriority)
{
    oxa::RefPtr<orvo::InterleavedPrimitive> primitive = SomePrimitive();
    struct Case {
        uint32_t version;
        bool named;
        bool storesVisibility;
        bool storesMethod;
        bool storesPriority;
    };
    // The rows stand on both sides of the gates: visibility and render method are missing in 3 and
    // present in 4, the priority is missing in 7 and present in 8. The name is missing in 4 and
    // present in 7.
    for (const Case& c : {Case{3, false, false, false, false}, Case{4, false, true, true, false},
                          Case{7, true, true, true, false}, Case{8, true, true, true, true}}) {
        for (bool swapped : {false, true}) {
            ByteBuilder bytes(swapped);
            if (c.named)
                bytes.Name("task");
            // Stored as false because an absent flag reads as true. In version 3 the task comes
            // back visible, in the later rows hidden, so a reader that skipped the field would be
            // noticed.
            if (c.storesVisibility)
                bytes.Bool(false);
            bytes.Bool(false); // no world matrix
            Inline(bytes, *primitive, c.version, swapped);
            bytes.Bool(false).Bool(false); // no render state, no effect
            if (c.storesMethod)
                bytes.Bool(false);
            // A negative value shows that the sign survives the byte swap, and it differs from the
            // 0 that a missing priority gives.
            if (c.storesPriority)
                bytes.S32(-7);
            oxa::RefPtr<orvo::RenderTask> task =
                ReadBody<orvo::RenderTask>("orvo::RenderTask", bytes.Get(), c.version, swapped);
            ASSERT_TRUE(task);
            // Text turns a null name into "(null)", so one comparison covers both the named and
            // the nameless rows.
            EXPECT_EQ(Text(task->GetInstanceName()), c.named ? "task" : "(null)") << c.version;
            EXPECT_EQ(task->IsVisible(), !c.storesVisibility) << c.version;
            EXPECT_EQ(task->GetTransparencyPriority(), c.storesPriority ? -7 : 0) << c.version;
            EXPECT_EQ(task->GetRenderMethod(), nullptr);
            EXPECT_EQ(task->GetWorldMatrix(), nullptr);
            EXPECT_EQ(task->GetRenderState(), nullptr);
            EXPECT_EQ(task->GetPrimitive()->GetClassName(), std::string("orvo::InterleavedPrimitive"));
        }
    }
}

TEST_F(RenderTaskTest, ATaskWithItsMatrixPrimitiveAndStateTravelsInBothByteOrders)
{
    oxa::RefPtr<orvo::InterleavedPrimitive> primitive = SomePrimitive();
    oxa::RefPtr<orvo::RenderState> state(orvo::RenderState::Create());
    oxa::RefPtr<orvo::Matrix> matrix(orvo::Matrix::Create(Counting()));
    oxa::RefPtr<orvo::RenderTask> task(orvo::RenderTask::Create(primitive.Get(), nullptr, state.Get()));
    // Each setter gets a value that differs from what an older file would leave behind: a matrix
    // instead of null, hidden instead of visible, 12 instead of 0. A field lost on the way
    // therefore cannot pass as its default.
    task->SetWorldMatrix(matrix.Get());
    task->SetVisible(false);
    task->SetTransparencyPriority(12);
    task->SetInstanceName("t1");
    for (bool swapped : {false, true}) {
        oxa::RefPtr<orvo::RenderTask> copy = RoundTrip<orvo::RenderTask>(*task, 13, swapped);
        ASSERT_TRUE(copy);
        EXPECT_EQ(Text(copy->GetInstanceName()), "t1");
        EXPECT_FALSE(copy->IsVisible());
        EXPECT_EQ(copy->GetTransparencyPriority(), 12);
        ASSERT_TRUE(copy->GetWorldMatrix());
        EXPECT_EQ(copy->GetWorldMatrix()->GetMatrix44()->m[7], 7.5f);
        ASSERT_TRUE(copy->GetRenderState());
        ASSERT_TRUE(copy->GetPrimitive());
        EXPECT_EQ(copy->GetPrimitive()->GetClassName(), std::string("orvo::InterleavedPrimitive"));
        // The static cast rests on the class name compared just before; the 3 is the index count
        // SomePrimitive asked for, read from the nested primitive.
        EXPECT_EQ(static_cast<orvo::InterleavedPrimitive*>(copy->GetPrimitive())->GetNbrIndex(), 3u);
    }
}

TEST_F(RenderTaskTest, TheEffectTravelsThroughItsOwnDescriptor)
{
    // The default resources exist while a device does.
    oxa::RefPtr<orvo::Device> device(orvo::Device::Create(nullptr, 64, 64, 64, 64, false));
    orvo::DefaultResources* defaults = orvo::DefaultResources::Peek();
    ASSERT_TRUE(defaults);
    oxa::RefPtr<orvo::InterleavedPrimitive> primitive = SomePrimitive();
    oxa::RefPtr<orvo::RenderTask> task(orvo::RenderTask::Create(primitive.Get(), nullptr, nullptr));
    ASSERT_EQ(task->GetEffect(), defaults->GetDefaultEffectDefault());
    const Bytes body = WriteBody(*task, 8);
    // Name, visibility, no matrix, the primitive, no state, then a set effect.
    ByteBuilder head;
    head.U32(0).Bool(true).Bool(false);
    Inline(head, *primitive, 8).Bool(false).Bool(true);
    // The bytes of the effect are not spelled out here, so the comparison stops at the end of the
    // head. The body must be longer than the head, both to show that something follows the set
    // flag and to keep the end iterator of the prefix within the body.
    ASSERT_GT(body.size(), head.Get().size());
    EXPECT_EQ(Bytes(body.begin(), body.begin() + static_cast<std::ptrdiff_t>(head.Get().size())), head.Get());
    oxa::RefPtr<orvo::RenderTask> copy = ReadBody<orvo::RenderTask>("orvo::RenderTask", body, 8);
    ASSERT_TRUE(copy->GetEffect());
    // The class ID is compared and not the pointer, since the copy may hold an effect object of
    // its own.
    EXPECT_EQ(copy->GetEffect()->GetClassID(), task->GetEffect()->GetClassID());
    // Both tasks give up their references to the effect while the device still exists.
    copy.Reset();
    task.Reset();
}

TEST_F(RenderTaskTest, AResourceOfTheWrongClassInARowIsRefusedByName)
{
    // A render state where the world matrix belongs.
    oxa::RefPtr<orvo::RenderState> state(orvo::RenderState::Create());
    ByteBuilder bytes;
    // A version 3 body has neither name nor visibility, so the first thing read is the world
    // matrix slot, where the state now stands. The three flags after it leave primitive, render
    // state and effect unset, which makes the wrong class the one thing out of place.
    Inline(bytes, *state, 3);
    bytes.Bool(false).Bool(false).Bool(false);
    try {
        ReadBody<orvo::RenderTask>("orvo::RenderTask", bytes.Get(), 3);
        FAIL() << "no exception";
    } catch (const oxa::Exception& error) {
        // The reason has to name the class that was expected, so that the message tells which slot
        // was filled wrongly.
        EXPECT_NE(std::string(error.GetReason()).find("Matrix"), std::string::npos) << error.GetReason();
    }
}

} // namespace
} // namespace orvo_loader_test
