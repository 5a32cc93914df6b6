/*
 * Checks the record of an interleaved primitive: vertex elements, counts, transparency, oriented
 * box, indices and vertex data. Make builds a primitive with recognisable contents, the fixture
 * moves it through files, inline streams or bare bodies, and ExpectSame compares the copy with the
 * source. Vertex data crosses the stream as 32-bit words whatever the elements declare, which
 * decides both how it is swapped and what happens to a size that is not a multiple of four. The
 * interleaved type and the instance name are not part of the record.
 */
#include "LoaderFixture.h"

#include <orvo_loader/InterleavedPrimitiveHelper.h>
#include <orvo_loader/RenderTaskHelpers.h>

#include <orvo/InterleavedPrimitive.h>

#include <base/Exception.h>
#include <base/OrientedBox3D.h>

#include <cstring>

namespace orvo_loader_test {
namespace {

using VertexElement = orvo::InterleavedPrimitive::VertexElement;

class InterleavedPrimitiveTest : public LoaderFixture {
protected:
    void SetUp() override
    {
        LoaderFixture::SetUp();
    }

    // A primitive with the given declaration, its indices 0, 1, 2, ... and
    // vertex bytes 1, 2, 3, ..., and a box that is not the default one.
    static oxa::RefPtr<orvo::InterleavedPrimitive> Make(const std::vector<VertexElement>& elements,
                                                         uint32_t indexCount, uint32_t vertexCount,
                                                         uint16_t vertexSize)
    {
        // An empty declaration is allowed: the count is then 0 and the pointer is not to be read.
        oxa::RefPtr<orvo::InterleavedPrimitive> primitive(orvo::InterleavedPrimitive::Create(
            static_cast<uint16_t>(elements.size()), elements.data(), indexCount, vertexCount, vertexSize,
            orvo::Primitive::TRANSPARENT_BLENDED, orvo::InterleavedPrimitive::INTERLEAVED_TRIANGLE_LIST));
        // Index i gets the value i * 3 + 1, so 1, 4, 7 and so on; a wrong order or a shifted read
        // cannot go unnoticed. With no indices the lock may give null, and the loop is skipped.
        if (uint16_t* indices = primitive->LockIndexBuffer())
            for (uint32_t i = 0; i < indexCount; ++i)
                indices[i] = static_cast<uint16_t>(i * 3 + 1);
        primitive->UnlockIndexBuffer();
        // Byte i gets i + 1, cut to 8 bits, so neighbouring bytes differ and a swapped word is
        // recognisable.
        if (uint8_t* vertices = primitive->LockVertexBuffer())
            for (uint32_t i = 0; i < vertexCount * vertexSize; ++i)
                vertices[i] = static_cast<uint8_t>(i + 1);
        primitive->UnlockVertexBuffer();
        // The first two axes are x and y turned by a quarter about z, and the extents all differ,
        // so exchanged axes or extents would be seen.
        const oxa::OrientedBox3D box(oxa::Vector3(1, 2, 3), oxa::Vector3(0, 1, 0), oxa::Vector3(-1, 0, 0),
                                     oxa::Vector3(0, 0, 1), oxa::Vector3(4, 5, 6));
        primitive->SetOrientedBox3D(&box);
        return primitive;
    }

    // Three floats at offset 0 and two at offset 12 fill 20 bytes, which is the vertex size the
    // callers pass with this declaration.
    static std::vector<VertexElement> TwoElements()
    {
        return {VertexElement{0, VertexElement::TYPE_FLOAT3, 0, 0, 0},
                VertexElement{12, VertexElement::TYPE_FLOAT2, VertexElement::USAGE_TEXCOORD, 1, 7}};
    }

    // Copies the bytes out while the buffer is locked, so callers can compare them after the
    // unlock. The size must not exceed that of the buffer.
    static std::vector<uint8_t> VertexBytes(orvo::InterleavedPrimitive& primitive, uint32_t size)
    {
        const uint8_t* data = primitive.LockVertexBuffer();
        std::vector<uint8_t> bytes(data, data + size);
        primitive.UnlockVertexBuffer();
        return bytes;
    }

    static void ExpectSame(orvo::InterleavedPrimitive& expected, orvo::InterleavedPrimitive& actual)
    {
        // A fatal failure here leaves the helper before the loop below could index past the
        // shorter declaration. It does not end the calling test.
        ASSERT_EQ(actual.GetNbrVertexElement(), expected.GetNbrVertexElement());
        for (uint16_t i = 0; i < expected.GetNbrVertexElement(); ++i)
            EXPECT_EQ(std::memcmp(&actual.GetVertexElement()[i], &expected.GetVertexElement()[i],
                                  sizeof(VertexElement)),
                      0)
                << "element " << i;
        EXPECT_EQ(actual.GetNbrIndex(), expected.GetNbrIndex());
        EXPECT_EQ(actual.GetVertexCount(), expected.GetVertexCount());
        EXPECT_EQ(actual.GetVertexSizeInBytes(), expected.GetVertexSizeInBytes());
        EXPECT_EQ(actual.IsTransparent(), expected.IsTransparent());
        // Compared with the constant that Make passes, since the type is not stored and the reader
        // has to supply it.
        EXPECT_EQ(actual.GetInterleavedType(), orvo::InterleavedPrimitive::INTERLEAVED_TRIANGLE_LIST);
        const oxa::OrientedBox3D& a = *actual.GetOrientedBox3D();
        const oxa::OrientedBox3D& e = *expected.GetOrientedBox3D();
        EXPECT_EQ(a.Center(), e.Center());
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(a.Axis(i), e.Axis(i));
        EXPECT_EQ(a.Extents(), e.Extents());
        // The bounding centre is not a field of its own in the stream; it has to follow from the
        // box that was read.
        oxa::Vector3 center;
        actual.GetBoundingCenter(center);
        EXPECT_EQ(center, e.Center());
        for (uint32_t i = 0; i < expected.GetNbrIndex(); ++i)
            EXPECT_EQ(actual.LockIndexBuffer()[i], expected.LockIndexBuffer()[i]);
        const uint32_t bytes = expected.GetVertexCount() * expected.GetVertexSizeInBytes();
        // The whole buffer is compared, so this helper suits primitives whose vertex data is a
        // multiple of four bytes long.
        EXPECT_EQ(VertexBytes(actual, bytes), VertexBytes(expected, bytes));
        // Holds even when the source has a name, because the record has no place for one.
        EXPECT_EQ(actual.GetInstanceName(), nullptr);
    }
};

TEST_F(InterleavedPrimitiveTest, ElementsCountsBoxIndicesAndVertexBytesSurviveFilesAndBothByteOrders)
{
    oxa::RefPtr<orvo::InterleavedPrimitive> primitive = Make(TwoElements(), 6, 4, 20);
    // The record has no instance name: a name is neither written nor read.
    primitive->SetInstanceName("never stored");

    for (bool swapped : {false, true}) {
        oxa::RefPtr<orvo::InterleavedPrimitive> copy = RoundTrip<orvo::InterleavedPrimitive>(*primitive, 13, swapped);
        ASSERT_TRUE(copy);
        ExpectSame(*primitive, *copy);
    }
    // Version 5 is where array records begin to carry an instance name; this record still has
    // none.
    SaveFile(*primitive, "interleaved", 5);
    oxa::RefPtr<orvo::InterleavedPrimitive> loaded = LoadFile<orvo::InterleavedPrimitive>("interleaved", 5);
    ASSERT_TRUE(loaded);
    ExpectSame(*primitive, *loaded);
}

TEST_F(InterleavedPrimitiveTest, BodyMatchesHandWrittenBytesAndSwapsVertexDataAsWords)
{
    // One vertex of 8 bytes gives exactly two words, and two indices keep the expected bytes
    // short.
    oxa::RefPtr<orvo::InterleavedPrimitive> primitive =
        Make({VertexElement{4, VertexElement::TYPE_COLOR, 10, 2, 0x01020304}}, 2, 1, 8);
    for (bool swapped : {false, true}) {
        ByteBuilder expected(swapped);
        expected.U16(1).U16(4).U16(VertexElement::TYPE_COLOR).U16(10).U8(2).U32(0x01020304);
        // Index count, vertex size, vertex count and transparency, in that order and in mixed
        // widths.
        expected.U32(2).U16(8).U32(1).U16(orvo::Primitive::TRANSPARENT_BLENDED);
        // Fifteen floats: the centre, the three axes one after the other, then the extents.
        for (float value : {1.f, 2.f, 3.f, 0.f, 1.f, 0.f, -1.f, 0.f, 0.f, 0.f, 0.f, 1.f, 4.f, 5.f, 6.f})
            expected.F32(value);
        // The two indices that Make produces, 0 * 3 + 1 and 1 * 3 + 1.
        expected.U16(1).U16(4);
        // The eight vertex bytes 1..8 as two native words.
        uint32_t words[2];
        const uint8_t bytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
        // Copying into host words and letting the builder swap them mirrors the writer. In the
        // other byte order the stream holds 4, 3, 2, 1, 8, 7, 6, 5.
        std::memcpy(words, bytes, sizeof words);
        expected.U32(words[0]).U32(words[1]);
        EXPECT_EQ(WriteBody(*primitive, 13, swapped), expected.Get()) << "swapped " << swapped;

        // Written as version 13 and read as version 3: the layout is the same for both.
        oxa::RefPtr<orvo::InterleavedPrimitive> read =
            ReadBody<orvo::InterleavedPrimitive>("orvo::InterleavedPrimitive", expected.Get(), 3, swapped);
        ExpectSame(*primitive, *read);
    }
}

TEST_F(InterleavedPrimitiveTest, OnlyWholeWordsOfVertexDataAreStoredAndNoElementsIsAllowed)
{
    // Three vertices of 6 bytes: 18 bytes, of which 4 words cross the stream.
    oxa::RefPtr<orvo::InterleavedPrimitive> primitive = Make({}, 0, 3, 6);
    const Bytes body = WriteBody(*primitive, 13);
    // This comes to 90 bytes: 14 for the counts, size and transparency, 60 for the box and 16 for
    // the vertex words. There are no elements and no indices.
    EXPECT_EQ(body.size(), 2u + 4 + 2 + 4 + 2 + 15 * 4 + 4 * 4);
    oxa::RefPtr<orvo::InterleavedPrimitive> read =
        ReadBody<orvo::InterleavedPrimitive>("orvo::InterleavedPrimitive", body, 13);
    EXPECT_EQ(read->GetNbrVertexElement(), 0);
    EXPECT_EQ(read->GetVertexElement(), nullptr);
    std::vector<uint8_t> expected = VertexBytes(*primitive, 18);
    // 18 / 4 gives 4 words, or 16 bytes. The last two bytes, 17 and 18 in the source, are not
    // stored and read back as zero.
    expected[16] = expected[17] = 0;
    EXPECT_EQ(VertexBytes(*read, 18), expected);
}

TEST_F(InterleavedPrimitiveTest, CorruptCountsAndTruncatedBuffersAreRefused)
{
    oxa::RefPtr<orvo::InterleavedPrimitive> primitive = Make(TwoElements(), 3, 2, 20);
    const Bytes body = WriteBody(*primitive, 13);
    // The index count sits after the two element groups (2 + 2 × 13 bytes).
    Bytes corrupt = body;
    const uint32_t huge = 0xFFFFFFF0u;
    std::memcpy(&corrupt[28], &huge, 4);
    EXPECT_THROW(ReadBody<orvo::InterleavedPrimitive>("orvo::InterleavedPrimitive", corrupt, 13), oxa::Exception);
    // 2^30 vertices of 16 bytes: 2^32 words, which cut to 32 bits would be
    // none to read for a buffer of 16 GiB.
    Bytes oversized = body;
    const uint16_t size = 16;
    const uint32_t count = 0x40000000;
    std::memcpy(&oversized[32], &size, 2);
    std::memcpy(&oversized[34], &count, 4);
    EXPECT_THROW(ReadBody<orvo::InterleavedPrimitive>("orvo::InterleavedPrimitive", oversized, 13), oxa::Exception);
    // Two vertices of 20 bytes end the body as ten words; dropping 3 bytes leaves the last word
    // with a single byte.
    const Bytes truncated(body.begin(), body.end() - 3);
    EXPECT_THROW(ReadBody<orvo::InterleavedPrimitive>("orvo::InterleavedPrimitive", truncated, 13), oxa::Exception);
}

} // namespace
} // namespace orvo_loader_test
