/*
 * Checks the stored form of user arrays and of skinning parameters. User arrays are raw bytes
 * whose length follows from three counts, so the cases concentrate on counts and data that do not
 * agree. Skinning parameters are read into a record class of the loader, which can also hold the
 * blending arrays of version 11 files, and are converted from there to the core object and back.
 * Bodies are built by hand in both byte orders, and what is read is compared field by field.
 */
#include "LoaderFixture.h"

#include <orvo_loader/SkinningParameters1.h>
#include <orvo_loader/SkinningParametersHelper.h>
#include <orvo_loader/UserArrayHelper.h>

#include <orvo/Array.h>
#include <orvo/SkinningParameters.h>
#include <orvo/UserArray.h>

#include <base/Exception.h>

namespace orvo_loader_test {
namespace {

class UserArrayTest : public LoaderFixture {};

// Copies the data out so that arrays can be compared by value; an array without a data object
// gives an empty result instead of a null access.
Bytes UserBytes(const orvo::UserArray& array)
{
    const orvo::UserArrayData* data = array.GetData();
    return data ? Bytes(data->GetBytes(), data->GetBytes() + data->GetSize()) : Bytes();
}

TEST_F(UserArrayTest, DataAreRawBytesCountedBySizeTypeAndElements)
{
    Bytes data(120);
    // Multiplying by 7 and keeping the low byte gives no value twice within the 120 bytes, so
    // shifted or swapped data cannot look right by chance.
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<uint8_t>(i * 7);
    // 10 elements of 3 values of 4 bytes each, and of 3 bytes each.
    oxa::RefPtr<orvo::UserArray> words(orvo::UserArray::Create(3, orvo::UserArray::TYPE_DWORD, 10,
                                                               orvo::UserArrayData::Create(120, data.data())));
    // Uses the first 30 of the same 120 bytes: 3 values * 1 byte * 10 elements, against 3 * 4 * 10
    // = 120 above.
    oxa::RefPtr<orvo::UserArray> bytes(orvo::UserArray::Create(3, orvo::UserArray::TYPE_BYTE, 10,
                                                               orvo::UserArrayData::Create(30, data.data())));
    words->SetInstanceName("w");
    for (bool swapped : {false, true}) {
        // The name at every version, the counts in the stream's order, the
        // data never swapped.
        EXPECT_EQ(WriteBody(*words, 3, swapped),
                  ByteBuilder(swapped).Name("w").U32(3).U32(1).U32(10).Append(data).Get());
        EXPECT_EQ(WriteBody(*bytes, 3, swapped),
                  ByteBuilder(swapped).U32(0).U32(3).U32(0).U32(10).Append(Bytes(data.begin(), data.begin() + 30)).Get());
        // The type has to survive along with the counts, since it decides whether 30 or 120 bytes
        // are read for the same 3 and 10.
        oxa::RefPtr<orvo::UserArray> back = RoundTrip<orvo::UserArray>(*words, 12, swapped);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->GetNumberOfElements(), 10u);
        EXPECT_EQ(back->GetSize(), 3u);
        EXPECT_EQ(back->GetType(), orvo::UserArray::TYPE_DWORD);
        EXPECT_EQ(UserBytes(*back), data);
        EXPECT_EQ(Text(back->GetInstanceName()), "w");
    }
    // Only the low byte of the stored type counts: 0x101 is type 1.
    oxa::RefPtr<orvo::UserArray> typed = ReadBody<orvo::UserArray>(
        "orvo::UserArray", ByteBuilder().U32(0).U32(2).U32(0x101).U32(1).Append({1, 2, 3, 4, 5, 6, 7, 8}).Get(), 12);
    EXPECT_EQ(typed->GetType(), orvo::UserArray::TYPE_DWORD);
    EXPECT_EQ(UserBytes(*typed), Bytes({1, 2, 3, 4, 5, 6, 7, 8}));
    // Any other type is bytes, and is written back as it was read.
    const Bytes other = ByteBuilder().U32(0).U32(4).U32(7).U32(1).Append({1, 2, 3, 4}).Get();
    oxa::RefPtr<orvo::UserArray> seven = ReadBody<orvo::UserArray>("orvo::UserArray", other, 12);
    EXPECT_EQ(seven->GetType(), 7);
    EXPECT_EQ(WriteBody(*seven, 12), other);
    // An array whose data do not cover its counts is not written.
    oxa::RefPtr<orvo::UserArray> thin(orvo::UserArray::Create(2, orvo::UserArray::TYPE_DWORD, 1,
                                                                orvo::UserArrayData::Create(4, nullptr)));
    EXPECT_THROW(WriteBody(*thin, 12), oxa::Exception);
    // No elements means no data bytes: the body ends with the counts and still reads as a valid
    // array.
    oxa::RefPtr<orvo::UserArray> none =
        ReadBody<orvo::UserArray>("orvo::UserArray", ByteBuilder().U32(0).U32(3).U32(1).U32(0).Get(), 12);
    EXPECT_EQ(none->GetNumberOfElements(), 0u);
    // Announces 1000 * 4 * 1000000 = 4,000,000,000 bytes and brings none. The product still fits
    // into 32 unsigned bits, so it is the missing data that has to be noticed, not an overflow.
    EXPECT_THROW(ReadBody<orvo::UserArray>("orvo::UserArray",
                                           ByteBuilder().U32(0).U32(1000).U32(1).U32(1000000).Get(), 12),
                 oxa::Exception);
}

class SkinningTest : public LoaderFixture {
protected:
    // Element i is base + i, so Matrix(5) holds 5 to 20. Whole numbers this small are exact in a
    // float and can be compared with equality.
    static oxa::Matrix44 Matrix(float base)
    {
        oxa::Matrix44 matrix;
        for (int i = 0; i < 16; ++i)
            matrix.m[i] = base + static_cast<float>(i);
        return matrix;
    }
    // Sixteen plain floats in element order, with no count or name; the builder applies its own
    // byte order.
    static void AppendMatrix(ByteBuilder& bytes, const oxa::Matrix44& matrix)
    {
        for (float value : matrix.m)
            bytes.F32(value);
    }
};

TEST_F(SkinningTest, VersionElevenCarriesBlendingReferencesAndTwelveDoesNot)
{
    oxa::RefPtr<orvo_loader::SkinningParameters1> record(new orvo_loader::SkinningParameters1(2, 4));
    record->m_boneNames[0] = "hip";
    // Just the first bone gets a name, so the bodies below contain a filled and an empty one.
    record->m_neutralMatrices[0] = Matrix(1);
    record->m_neutralMatrices[1] = Matrix(100);
    for (bool swapped : {false, true}) {
        ByteBuilder v11(swapped);
        // The two flags between the counts and the bones are the blending references, unset here.
        // Version 12 goes straight from the counts to the first bone, and the rest of the body is
        // the same.
        v11.U32(0).U8(2).U8(4).Bool(false).Bool(false).String("hip");
        AppendMatrix(v11, Matrix(1));
        v11.U32(0); // the second bone's empty name: its size and no characters
        AppendMatrix(v11, Matrix(100));
        EXPECT_EQ(WriteBody(*record, 11, swapped), v11.Get());

        ByteBuilder v12(swapped);
        v12.U32(0).U8(2).U8(4).String("hip");
        AppendMatrix(v12, Matrix(1));
        v12.U32(0);
        AppendMatrix(v12, Matrix(100));
        EXPECT_EQ(WriteBody(*record, 12, swapped), v12.Get());
    }

    // A version 11 file with blending arrays stored inline.
    const uint32_t indices[1] = {0x00010203u};
    const float weights[1] = {0.5f};
    oxa::RefPtr<orvo::ArrayVertexBlendingIndex> indexArray(orvo::ArrayVertexBlendingIndex::Create(1, indices));
    oxa::RefPtr<orvo::ArrayVertexBlendingWeight> weightArray(orvo::ArrayVertexBlendingWeight::Create(1, weights));
    // Takes the two arrays by position rather than by type, so the same function also builds the
    // exchanged body used at the end. One bone and two influences keep the body short.
    auto withArrays = [&](orvo::Resource& first, orvo::Resource& second) {
        ByteBuilder bytes;
        bytes.Name("skin").U8(1).U8(2);
        for (orvo::Resource* array : {&first, &second}) {
            // A set reference: the flag, an empty resource identifier, the
            // class name and the body.
            bytes.Bool(true).String("").String(array->GetClassName()).Append(WriteBody(*array, 11));
        }
        bytes.String("bone");
        AppendMatrix(bytes, Matrix(5));
        return bytes.Get();
    };
    // The stored class name is that of the core class, but the object that reading produces is the
    // loader's record, which has members for the two arrays.
    oxa::RefPtr<orvo_loader::SkinningParameters1> read = ReadBody<orvo_loader::SkinningParameters1>(
        "orvo::SkinningParameters", withArrays(*indexArray, *weightArray), 11);
    ASSERT_TRUE(read);
    EXPECT_EQ(Text(read->GetInstanceName()), "skin");
    // Asserted and not merely expected, because the arrays are dereferenced right after.
    ASSERT_TRUE(read->m_blendingIndices);
    ASSERT_TRUE(read->m_blendingWeights);
    EXPECT_EQ(read->m_blendingIndices->GetArray()[0], indices[0]);
    EXPECT_EQ(read->m_blendingWeights->GetArray()[0], weights[0]);
    EXPECT_EQ(read->m_boneNames[0], "bone");
    EXPECT_EQ(read->m_neutralMatrices[0], Matrix(5));

    // The arrays the wrong way round: a weight array where indices belong.
    try {
        // The first slot is checked against its own class, so the weight array is refused there,
        // and the message must name the index class that was expected.
        ReadBody<orvo_loader::SkinningParameters1>("orvo::SkinningParameters", withArrays(*weightArray, *indexArray),
                                                   11);
        FAIL() << "no exception";
    } catch (const oxa::Exception& error) {
        EXPECT_NE(std::string(error.GetReason()).find("VertexBlendingIndex"), std::string::npos) << error.GetReason();
    }
}

TEST_F(SkinningTest, ConversionsKeepNamesMatricesAndCounts)
{
    oxa::RefPtr<orvo::SkinningParameters> core(orvo::SkinningParameters::Create(3, 2));
    for (int16_t bone = 0; bone < 3; ++bone) {
        core->SetBoneName(bone, ("bone" + std::to_string(bone)).c_str());
        // The bases are 0, 20 and 40 and each matrix spans 16 numbers, so no value occurs in two
        // bones and a mixed-up bone shows.
        core->SetNeutralMatrix(bone, Matrix(bone * 20.0f));
    }
    oxa::RefPtr<orvo_loader::SkinningParameters1> record(orvo_loader::SkinningParameters1::CreateFrom(*core));
    EXPECT_EQ(record->GetNumberOfBones(), 3);
    EXPECT_EQ(record->GetNumberOfInfluences(), 2);
    // The conversion from a core object leaves the blending references of the record unset.
    EXPECT_FALSE(record->m_blendingIndices);
    // Back to a core object, so each property passes through both conversions before it is
    // compared with the original.
    oxa::RefPtr<orvo::SkinningParameters> back(record->CreateSkinningParameters());
    for (int16_t bone = 0; bone < 3; ++bone) {
        EXPECT_EQ(back->GetBoneName(bone), core->GetBoneName(bone));
        EXPECT_EQ(back->GetNeutralMatrix2(bone), Matrix(bone * 20.0f));
    }
    EXPECT_EQ(back->GetNumberOfInfluences(), 2);

    // The core object is written as its record would be; it reads back as one.
    EXPECT_EQ(WriteBody(*core, 12), WriteBody(*record, 12));
    for (bool swapped : {false, true}) {
        // Written from the core object but read as the record, which is why the source type and
        // the template argument differ.
        oxa::RefPtr<orvo_loader::SkinningParameters1> read =
            RoundTrip<orvo_loader::SkinningParameters1>(*core, 12, swapped);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->m_boneNames, record->m_boneNames);
        EXPECT_EQ(read->m_neutralMatrices, record->m_neutralMatrices);
    }
    // Zero bones: the body ends after the two counts. The RefPtr returned by ReadBody lives until
    // the end of the full expression, so the record still exists while it is converted.
    oxa::RefPtr<orvo::SkinningParameters> none(
        ReadBody<orvo_loader::SkinningParameters1>("orvo::SkinningParameters", ByteBuilder().U32(0).U8(0).U8(1).Get(), 12)
            ->CreateSkinningParameters());
    EXPECT_EQ(none->GetNumberOfBones(), 0);
}

} // namespace
} // namespace orvo_loader_test
