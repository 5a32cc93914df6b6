/*
 * Checks that geometry primitives keep their contents when written to bytes and read back, and
 * that byte layouts built by hand for older versions load into the current classes. The fixture
 * makes small arrays whose first element is a chosen mark, and MarkOf reads that mark back, so an
 * array landing in the wrong slot shows up as a wrong number. Some tests go from object to bytes
 * to object, while others append fields one by one to a ByteBuilder and pass the result to
 * ReadBody. In the second kind the order of the append calls is the layout under test, and the
 * version number decides which fields are present.
 */
#include "InlineBytes.h"
#include "LoaderFixture.h"

#include <orvo_loader/PrimitiveHelpers.h>

#include <orvo/Array.h>
#include <orvo/IndexedTriangleList.h>
#include <orvo/LineList.h>
#include <orvo/SkinningParameters.h>
#include <orvo/SpriteList.h>
#include <orvo/UserArray.h>

#include <base/Exception.h>

namespace orvo_loader_test {
namespace {

// The array makers return owning references. A test that passes a maker's result straight to a
// setter through Get() drops that reference at the end of the statement, so from then on the array
// lives only through the primitive that took it.
class PrimitiveTest : public LoaderFixture {
protected:
    void SetUp() override
    {
        LoaderFixture::SetUp();
    }

    // Arrays told apart by their first element.
    static oxa::RefPtr<orvo::ArrayVertexPos> Positions(float mark, uint32_t count = 4)
    {
        // Count must be at least 1, because the mark is written into element 0. The remaining
        // points stay at the origin.
        std::vector<oxa::Vector3> points(count, oxa::Vector3(0, 0, 0));
        points[0] = oxa::Vector3(mark, 0, 0);
        return oxa::RefPtr<orvo::ArrayVertexPos>(orvo::ArrayVertexPos::Create(count, points.data()));
    }
    static oxa::RefPtr<orvo::ArrayVertexNormal> Normals(float mark)
    {
        const oxa::Vector3 normals[2] = {{mark, 0, 0}, {0, 1, 0}};
        return oxa::RefPtr<orvo::ArrayVertexNormal>(orvo::ArrayVertexNormal::Create(2, normals));
    }
    static oxa::RefPtr<orvo::ArrayVertexColor> Colors(uint32_t mark)
    {
        const oxa::ColorPacked colors[1] = {oxa::ColorPacked(mark)};
        return oxa::RefPtr<orvo::ArrayVertexColor>(orvo::ArrayVertexColor::Create(1, colors));
    }
    static oxa::RefPtr<orvo::ArrayVertexTexCoord> TexCoords(float mark)
    {
        const oxa::Vector2 coordinates[1] = {{mark, 0}};
        return oxa::RefPtr<orvo::ArrayVertexTexCoord>(orvo::ArrayVertexTexCoord::Create(1, coordinates));
    }
    static oxa::RefPtr<orvo::ArrayVertexIndex> Indices(uint16_t mark)
    {
        const uint16_t indices[3] = {mark, 1, 2};
        return oxa::RefPtr<orvo::ArrayVertexIndex>(orvo::ArrayVertexIndex::Create(3, indices));
    }
    static oxa::RefPtr<orvo::ArrayVertexBlendingWeight> Weights(float mark)
    {
        const float weights[2] = {mark, 0.5f};
        return oxa::RefPtr<orvo::ArrayVertexBlendingWeight>(orvo::ArrayVertexBlendingWeight::Create(2, weights));
    }
    static oxa::RefPtr<orvo::ArrayVertexBlendingIndex> BoneIndices(uint32_t mark)
    {
        const uint32_t indices[2] = {mark, 1};
        return oxa::RefPtr<orvo::ArrayVertexBlendingIndex>(orvo::ArrayVertexBlendingIndex::Create(2, indices));
    }
    static oxa::RefPtr<orvo::UserArray> User(uint8_t mark)
    {
        const uint8_t data[4] = {mark, 2, 3, 4};
        // One element of one DWORD takes 4 bytes, which matches the 4 bytes of data; changing the
        // type or either count means resizing the data too.
        return oxa::RefPtr<orvo::UserArray>(
            orvo::UserArray::Create(1, orvo::UserArray::TYPE_DWORD, 1, orvo::UserArrayData::Create(4, data)));
    }

    // A null array gives -1 instead of crashing, so a missing array fails as an ordinary mismatch.
    // Marks must therefore differ from the null result: -1 for the float arrays, 0 for colors and
    // 0xFFFF for indices.
    static float MarkOf(const orvo::ArrayVertexPos* array) { return array ? array->GetArray()[0].x : -1; }
    static float MarkOf(const orvo::ArrayVertexNormal* array) { return array ? array->GetArray()[0].x : -1; }
    static uint32_t MarkOf(const orvo::ArrayVertexColor* array)
    {
        return array ? array->GetArray()[0].GetValue() : 0;
    }
    static float MarkOf(const orvo::ArrayVertexTexCoord* array) { return array ? array->GetArray()[0].x : -1; }
    static uint16_t MarkOf(const orvo::ArrayVertexIndex* array) { return array ? array->GetArray()[0] : 0xFFFF; }

    // A body of an array, to be stored inline in hand-written bytes.
    template <class A>
    static ByteBuilder& Inline(ByteBuilder& bytes, A& array, uint32_t version, bool swapped = false)
    {
        // The class name comes from the array itself, while the version and the swapped flag come
        // from the caller and must match those used for the surrounding bytes. Callers may
        // dereference a temporary reference here, since it lives until the end of the whole call
        // expression.
        return AppendInline(bytes, array.GetClassName(), WriteBody(array, version, swapped));
    }

    static oxa::Matrix44 Counting(float base)
    {
        // Sixteen different values make a moved or transposed element visible: with base 10,
        // element 5 is 15.
        oxa::Matrix44 matrix;
        for (int i = 0; i < 16; ++i)
            matrix.m[i] = base + static_cast<float>(i);
        return matrix;
    }
    // Skinning parameters of one bone as files before version 12 stored
    // them, with the two blending arrays inside.
    static Bytes OldSkinning(uint32_t version, float weightMark, uint32_t indexMark)
    {
        ByteBuilder bytes;
        // The 1 is the bone count, which is why exactly one bone name and one matrix follow the
        // arrays.
        bytes.U32(0).U8(1).U8(2);
        // The bone indices come before the weights here, the reverse of the order in which the
        // tests set them on a primitive.
        Inline(bytes, *BoneIndices(indexMark), version);
        Inline(bytes, *Weights(weightMark), version);
        bytes.String("hip");
        // The sixteen floats are 1 to 16. Looping over a member of the returned matrix is valid
        // because the range binding keeps the temporary matrix alive for the whole loop.
        for (float value : Counting(1).m)
            bytes.F32(value);
        return bytes.Get();
    }
};

// Fills a strip with a different mark per slot, then applies one set of expectations to three
// copies: a round trip in both swapped settings and one trip through a file.
TEST_F(PrimitiveTest, EveryArrayKindIdsUserArraysSkinningAndTheTailSurvive)
{
    oxa::RefPtr<orvo::IndexedTriangleStrip> strip(orvo::IndexedTriangleStrip::Create());
    strip->SetInstanceName("strip");
    strip->SetArrayVertexPos(Positions(1).Get());
    strip->SetArrayVertexNormal(Normals(2).Get());
    strip->SetArrayVertexColor(Colors(0x11223344).Get());
    strip->SetArrayVertexColorEmitted(Colors(0x55667788).Get());
    // Id 9 is added before id 5 on purpose: if the sets were sorted by id on the way, index 0
    // would return 5 and the order check below would fail.
    strip->SetArrayVertexTexCoordById(9, TexCoords(3).Get());
    strip->SetArrayVertexTexCoordById(5, TexCoords(4).Get());
    oxa::RefPtr<orvo::SkinningParameters> skinning(orvo::SkinningParameters::Create(2, 3));
    skinning->SetBoneName(1, "knee");
    skinning->SetNeutralMatrix(1, Counting(10));
    strip->SetSkinningParameters(skinning.Get());
    strip->SetArrayBlendingWeight(Weights(0.25f).Get());
    strip->SetArrayBlendingIndex(BoneIndices(7).Get());
    strip->SetUserArrayById(3, User(30).Get());
    strip->SetUserArrayById(4, User(40).Get());
    strip->SetArrayVertexIndex(Indices(6).Get());

    // The ASSERT macros return from this lambda only, so after a failed one the test goes on with
    // the next copy. They guard the pointers that the following lines dereference.
    auto expect = [&](const orvo::IndexedTriangleStrip& copy) {
        EXPECT_EQ(Text(copy.GetInstanceName()), "strip");
        EXPECT_EQ(MarkOf(copy.GetArrayVertexPos()), 1);
        EXPECT_EQ(MarkOf(copy.GetArrayVertexNormal()), 2);
        EXPECT_EQ(MarkOf(copy.GetArrayVertexColor()), 0x11223344u);
        EXPECT_EQ(MarkOf(copy.GetArrayVertexColorEmitted()), 0x55667788u);
        ASSERT_EQ(copy.GetTexCoordNb(), 2u);
        EXPECT_EQ(MarkOf(copy.GetArrayVertexTexCoordById(9)), 3);
        EXPECT_EQ(MarkOf(copy.GetArrayVertexTexCoordById(5)), 4);
        orvo::ArrayVertexTexCoord* first = nullptr;
        uint32_t firstId = 0;
        copy.GetArrayVertexTexCoordByIndex(0, first, firstId);
        EXPECT_EQ(firstId, 9u) << "sets keep their order";
        const orvo::SkinningParameters* bones = copy.GetSkinningParameters();
        ASSERT_TRUE(bones);
        // A different address shows that the parameters were rebuilt from the bytes and that the
        // copy does not merely point at the source object.
        EXPECT_NE(bones, skinning.Get());
        EXPECT_EQ(bones->GetNumberOfBones(), 2);
        EXPECT_EQ(bones->GetNumberOfInfluences(), 3);
        EXPECT_EQ(std::string(bones->GetBoneName(1).c_str()), "knee");
        // The matrix was filled from 10 upwards, so element 5 must be 10 + 5 = 15.
        EXPECT_EQ(bones->GetNeutralMatrix2(1).m[5], 15.0f);
        ASSERT_TRUE(copy.GetArrayBlendingWeight());
        EXPECT_EQ(copy.GetArrayBlendingWeight()->GetArray()[0], 0.25f);
        ASSERT_TRUE(copy.GetArrayBlendingIndex());
        EXPECT_EQ(copy.GetArrayBlendingIndex()->GetArray()[0], 7u);
        ASSERT_EQ(copy.GetUserArrayNbr(), 2u);
        ASSERT_TRUE(copy.GetUserArrayById(4));
        EXPECT_EQ(copy.GetUserArrayById(4)->GetData()->GetBytes()[0], 40);
        EXPECT_EQ(MarkOf(copy.GetArrayVertexIndex()), 6);
    };
    for (bool swapped : {false, true}) {
        oxa::RefPtr<orvo::IndexedTriangleStrip> copy = RoundTrip<orvo::IndexedTriangleStrip>(*strip, 13, swapped);
        ASSERT_TRUE(copy);
        expect(*copy);
    }
    // Saving and loading must use the same file name and version.
    SaveFile(*strip, "strip", 13);
    oxa::RefPtr<orvo::IndexedTriangleStrip> loaded = LoadFile<orvo::IndexedTriangleStrip>("strip", 13);
    ASSERT_TRUE(loaded);
    expect(*loaded);
}

// The tail is what a class stores after the fields shared by the primitives: indices for a
// triangle list, a width and height for sprites, a size for points. Line lists and 2D sprite lists
// are checked through their positions instead.
TEST_F(PrimitiveTest, EachClassKeepsItsTail)
{
    oxa::RefPtr<orvo::IndexedTriangleList> list(orvo::IndexedTriangleList::Create());
    list->SetArrayVertexIndex(Indices(9).Get());
    EXPECT_EQ(MarkOf(RoundTrip<orvo::IndexedTriangleList>(*list, 13)->GetArrayVertexIndex()), 9);

    oxa::RefPtr<orvo::SpriteList> sprites(orvo::SpriteList::Create());
    sprites->SetSpriteWidth(1.5f);
    sprites->SetSpriteHeight(-2.25f);
    oxa::RefPtr<orvo::SpriteList> spriteCopy = RoundTrip<orvo::SpriteList>(*sprites, 13, true);
    EXPECT_EQ(spriteCopy->GetSpriteWidth(), 1.5f);
    EXPECT_EQ(spriteCopy->GetSpriteHeight(), -2.25f);

    struct PointCase {
        float size;
        uint32_t stored;
    };
    // The size is a float in memory but an unsigned 32-bit integer in the bytes. 2.75 loses its
    // fraction and becomes 2, -3 is raised to 0, and 5e9, which is above the largest 32-bit value,
    // is held at 0xFFFFFFFF.
    for (const PointCase& c : {PointCase{2.75f, 2}, PointCase{-3.0f, 0}, PointCase{5e9f, 0xFFFFFFFFu}}) {
        oxa::RefPtr<orvo::PointList> points(orvo::PointList::Create());
        points->SetPointSize(c.size);
        const Bytes body = WriteBody(*points, 13);
        // The size is the last field of the body, so its four bytes can be compared without
        // knowing the layout before them.
        EXPECT_EQ(Bytes(body.end() - 4, body.end()), ByteBuilder().U32(c.stored).Get()) << c.size;
        // The loaded size equals the stored integer and not the original float, so 2.75 comes back
        // as 2.
        EXPECT_EQ(ReadBody<orvo::PointList>("orvo::PointList", body, 13)->GetPointSize(),
                  static_cast<float>(c.stored));
    }

    oxa::RefPtr<orvo::LineList> lines(orvo::LineList::Create());
    lines->SetArrayVertexPos(Positions(8).Get());
    EXPECT_EQ(MarkOf(RoundTrip<orvo::LineList>(*lines, 13)->GetArrayVertexPos()), 8);
    oxa::RefPtr<orvo::SpriteList2D> flat(orvo::SpriteList2D::Create());
    flat->SetArrayVertexPos(Positions(9).Get());
    EXPECT_EQ(MarkOf(RoundTrip<orvo::SpriteList2D>(*flat, 12, true)->GetArrayVertexPos()), 9);
}

// An unskinned point list with no arrays: one flag per reference, the counts
// and the tail; rows 11 and 12 from version 12, rows 13 to 15 from 13.
TEST_F(PrimitiveTest, BodyMatchesHandWrittenBytesAtEachVersionGate)
{
    oxa::RefPtr<orvo::PointList> points(orvo::PointList::Create());
    points->SetInstanceName("p");
    points->SetPointSize(3);
    for (bool swapped : {false, true}) {
        for (uint32_t version : {9u, 11u, 12u, 13u}) {
            ByteBuilder expected(swapped);
            // In order: the name, flags for positions, normals, colors and emitted colors, the
            // texture coordinate count, and the skinning flag. Versions 9 and 11 share this
            // layout, with only the tail after it.
            expected.Name("p").Bool(false).Bool(false).Bool(false).Bool(false).U32(0).Bool(false);
            if (version >= 12)
                expected.Bool(false).Bool(false);
            if (version >= 13)
                expected.U32(0);
            expected.U32(3);
            // Bytes are compared before reading, because a writer and a reader that were wrong in
            // the same way would still agree in a round trip.
            EXPECT_EQ(WriteBody(*points, version, swapped), expected.Get()) << version;
            oxa::RefPtr<orvo::PointList> read =
                ReadBody<orvo::PointList>("orvo::PointList", expected.Get(), version, swapped);
            EXPECT_EQ(Text(read->GetInstanceName()), "p");
            EXPECT_EQ(read->GetArrayVertexPos(), nullptr);
            EXPECT_EQ(read->GetSkinningParameters(), nullptr);
            EXPECT_EQ(read->GetPointSize(), 3.0f);
        }
    }
    // A name of length 0 is no name.
    oxa::RefPtr<orvo::LineList> lines = ReadBody<orvo::LineList>(
        "orvo::LineList", ByteBuilder().U32(0).Bool(false).Bool(false).Bool(false).Bool(false).U32(0).Bool(false).Get(),
        9);
    // The getter gives null here and not an empty string.
    EXPECT_EQ(lines->GetInstanceName(), nullptr);
}

// In these versions the weights and bone indices sit inside the skinning body, yet after loading
// they must be found on the primitive itself.
TEST_F(PrimitiveTest, BeforeVersionTwelveTheBlendingArraysComeFromTheSkinning)
{
    for (uint32_t version : {8u, 11u}) {
        ByteBuilder bytes;
        bytes.U32(0);
        Inline(bytes, *Positions(1), version);
        // From version 9 there are separate flags for normals, colors and emitted colors. Version
        // 8 has normals and a single color slot, so one flag fewer; an extra one would shift
        // everything after it by a byte.
        if (version >= 9)
            bytes.Bool(false).Bool(false).Bool(false);
        else
            bytes.Bool(false).Bool(false);
        bytes.U32(0);
        // The skinning is followed directly by the index array flag, as the two blending flags
        // exist only from version 12 and the user array count from 13.
        AppendInline(bytes, "orvo::SkinningParameters", OldSkinning(version, 0.75f, 5));
        bytes.Bool(false); // no index array
        oxa::RefPtr<orvo::IndexedTriangleList> list =
            ReadBody<orvo::IndexedTriangleList>("orvo::IndexedTriangleList", bytes.Get(), version);
        ASSERT_TRUE(list->GetSkinningParameters()) << version;
        EXPECT_EQ(std::string(list->GetSkinningParameters()->GetBoneName(0).c_str()), "hip");
        ASSERT_TRUE(list->GetArrayBlendingWeight()) << version;
        EXPECT_EQ(list->GetArrayBlendingWeight()->GetArray()[0], 0.75f);
        ASSERT_TRUE(list->GetArrayBlendingIndex());
        EXPECT_EQ(list->GetArrayBlendingIndex()->GetArray()[0], 5u);
        EXPECT_EQ(list->GetUserArrayNbr(), 0u);
    }
}

// Older layouts written by hand, each with its version's fields and the
// values the conversion to version 9 fills in.
TEST_F(PrimitiveTest, OlderLayoutsFromVersionZeroLoadAsTheirConversionSays)
{
    struct Case {
        uint32_t version;
        bool lineList;
        bool named;
        bool normal;
        bool ids;
        bool skinning;
    };
    // The two classes gained their fields at different versions. The strip rows have normals from
    // version 2, a name from 5, set ids from 6 and skinning from 7, while the line list rows have
    // name, normals and ids already at version 0 and skinning at 8.
    const Case cases[] = {
        {0, false, false, false, false, false}, {1, false, false, false, false, false},
        {2, false, false, true, false, false},  {4, false, false, true, false, false},
        {5, false, true, true, false, false},   {6, false, true, true, true, false},
        {7, false, true, true, true, true},     {8, false, true, true, true, true},
        {3, true, true, true, true, false},     {0, true, true, true, true, false},
        {8, true, true, true, true, true},
    };
    for (const Case& c : cases) {
        for (bool swapped : {false, true}) {
            const uint32_t v = c.version;
            ByteBuilder bytes(swapped);
            // A layout without names has no bytes for one at all, not even a zero length; the same
            // holds for the normals and the skinning below.
            if (c.named)
                bytes.Name("old");
            Inline(bytes, *Positions(1), v, swapped);
            if (c.normal)
                Inline(bytes, *Normals(2), v, swapped);
            Inline(bytes, *Colors(0xAABBCCDD), v, swapped);
            bytes.U32(2);
            for (uint32_t set = 0; set < 2; ++set) {
                if (c.ids)
                    bytes.U32(20 + set);
                Inline(bytes, *TexCoords(3.0f + set), v, swapped);
            }
            if (c.skinning) {
                // The body is written from the loader's own SkinningParameters1 record but stored
                // under the class name orvo::SkinningParameters, the name the reader finds in the
                // bytes.
                oxa::RefPtr<orvo_loader::SkinningParameters1> record(new orvo_loader::SkinningParameters1(1, 1));
                AppendInline(bytes, "orvo::SkinningParameters", WriteBody(*record, v, swapped));
            }
            if (!c.lineList)
                Inline(bytes, *Indices(7), v, swapped);

            SCOPED_TRACE(testing::Message() << "version " << v << (c.lineList ? " line list" : " strip")
                                            << (swapped ? " swapped" : ""));
            // Both branches are converted to the common base so that the conditional has one type.
            // The new reference is taken while the temporary returned by ReadBody is still alive.
            oxa::RefPtr<orvo::EditablePrimitive> primitive =
                c.lineList ? oxa::RefPtr<orvo::EditablePrimitive>(
                                 ReadBody<orvo::LineList>("orvo::LineList", bytes.Get(), v, swapped).Get())
                           : oxa::RefPtr<orvo::EditablePrimitive>(ReadBody<orvo::IndexedTriangleStrip>(
                                                                      "orvo::IndexedTriangleStrip", bytes.Get(), v,
                                                                      swapped)
                                                                      .Get());
            ASSERT_TRUE(primitive);
            EXPECT_EQ(Text(primitive->GetInstanceName()), c.named ? "old" : "(null)");
            EXPECT_EQ(MarkOf(primitive->GetArrayVertexPos()), 1);
            EXPECT_EQ(MarkOf(primitive->GetArrayVertexNormal()), c.normal ? 2 : -1);
            // The single color array of these layouts ends up in the emitted slot, and the plain
            // color slot stays empty.
            EXPECT_EQ(primitive->GetArrayVertexColor(), nullptr);
            EXPECT_EQ(MarkOf(primitive->GetArrayVertexColorEmitted()), 0xAABBCCDDu);
            ASSERT_EQ(primitive->GetTexCoordNb(), 2u);
            // Where the bytes hold no ids, the sets are numbered from 1, so they load as 1 and 2;
            // otherwise they keep the stored 20 and 21.
            const uint32_t firstId = c.ids ? 20 : 1;
            EXPECT_EQ(MarkOf(primitive->GetArrayVertexTexCoordById(firstId)), 3);
            EXPECT_EQ(MarkOf(primitive->GetArrayVertexTexCoordById(firstId + 1)), 4);
            EXPECT_EQ(primitive->GetSkinningParameters() != nullptr, c.skinning);
            EXPECT_EQ(primitive->GetUserArrayNbr(), 0u);
            if (!c.lineList) {
                // The cast is valid because the branch above created a strip for every case that
                // is not a line list.
                EXPECT_EQ(MarkOf(static_cast<orvo::IndexedTriangleStrip*>(primitive.Get())->GetArrayVertexIndex()), 7);
            }
        }
    }
}

TEST_F(PrimitiveTest, CountsBeyondTheSlotsAndResourcesOfTheWrongClassAreRefused)
{
    // Returns the text of the exception, or a fixed phrase that contains none of the searched
    // words, so a read that succeeds fails the check too. The text is copied because the exception
    // ends with its handler.
    auto reason = [&](const Bytes& bytes) {
        try {
            ReadBody<orvo::LineList>("orvo::LineList", bytes, 13);
        } catch (const oxa::Exception& error) {
            return std::string(error.GetReason());
        }
        return std::string("no exception");
    };
    // The bytes stop right after the count, so the refusal has to come from the count itself,
    // before any set is read.
    const Bytes nineSets = ByteBuilder().U32(0).Bool(false).Bool(false).Bool(false).Bool(false).U32(9).Get();
    EXPECT_NE(reason(nineSets).find("VertexTexCoord Count"), std::string::npos) << reason(nineSets);
    // Two user arrays are accepted in the first test, which makes three the smallest count to
    // refuse. The fields before it are all absent but must still be given, or the 3 would be read
    // as something else.
    const Bytes threeUserArrays = ByteBuilder()
                                      .U32(0)
                                      .Bool(false)
                                      .Bool(false)
                                      .Bool(false)
                                      .Bool(false)
                                      .U32(0)
                                      .Bool(false)
                                      .Bool(false)
                                      .Bool(false)
                                      .U32(3)
                                      .Get();
    EXPECT_NE(reason(threeUserArrays).find("UserArray Count"), std::string::npos) << reason(threeUserArrays);

    // A user array where the positions belong.
    ByteBuilder wrong;
    // The zero is an empty name, which puts the user array exactly in the position slot.
    wrong.U32(0);
    AppendInline(wrong, "orvo::UserArray", WriteBody(*User(1), 13));
    EXPECT_NE(reason(wrong.Get()).find("VertexPos"), std::string::npos) << reason(wrong.Get());
}

TEST_F(PrimitiveTest, AnUnsetTextureCoordinateSetIsSkippedAndOldVersionsAreNotWritten)
{
    ByteBuilder bytes;
    // Two sets are announced: id 4 with a false flag and no array, then id 6 with an array. The
    // false flag must use up only its own byte for id 6 to be read correctly.
    bytes.U32(0).Bool(false).Bool(false).Bool(false).Bool(false).U32(2).U32(4).Bool(false).U32(6);
    Inline(bytes, *TexCoords(5), 13);
    // Skinning, weights and bone indices are absent and there are no user arrays; nothing follows,
    // as this class has no tail.
    bytes.Bool(false).Bool(false).Bool(false).U32(0);
    oxa::RefPtr<orvo::SpriteList2D> flat = ReadBody<orvo::SpriteList2D>("orvo::SpriteList2D", bytes.Get(), 13);
    // The count covers only sets that have an array, so it is 1 although the bytes announced 2.
    ASSERT_EQ(flat->GetTexCoordNb(), 1u);
    EXPECT_EQ(MarkOf(flat->GetArrayVertexTexCoordById(6)), 5);

    // Written below version 9, a primitive would be read back in an older
    // layout: the write is refused before anything is written.
    EXPECT_THROW(WriteBody(*flat, 8), oxa::Exception);
}

} // namespace
} // namespace orvo_loader_test
