/*
 * Checks the storage of the vertex array types, from single bytes up to arrays of more than a
 * megabyte. A body is an optional name, a count and the elements, and the tests read it along
 * three routes: in bulk from memory, element by element, and in pieces from a stream that cannot
 * tell its size. The routes must give equal elements, which the Elements helper makes comparable.
 * Further cases cover colours, which are stored as floats and packed into bytes again, and counts
 * that promise more than the data hold.
 */
#include "LoaderFixture.h"

#include <orvo_loader/VertexArrayHelpers.h>

#include <orvo/Array.h>

#include <base/Exception.h>

#include <cmath>
#include <limits>

namespace orvo_loader_test {
namespace {

class VertexArrayTest : public LoaderFixture {
protected:
    // Reads a body with a reader that mirrors into a (missing) listing, so
    // the elements go one by one instead of in bulk.
    template <class T>
    static oxa::RefPtr<T> ReadBodyElementByElement(const char* className, const Bytes& body, uint32_t version)
    {
        oxa::FileArchive archive(version, nullptr, nullptr);
        oxa::InputMemoryStream stream(body.data(), static_cast<uint32_t>(body.size()));
        oxa::BinaryReader reader(&stream, nullptr);
        // This switch is what selects the slow path; the reader was given a null listing, so
        // nothing is recorded.
        reader.EnableScriptOutput(true);
        reader.SetContext(version, &archive);
        void* object = nullptr;
        DescriptorOf(className).SerializeInstance(reader, object);
        // If the object read is not a T, the dynamic cast yields null and the caller gets an empty
        // RefPtr.
        return oxa::RefPtr<T>(dynamic_cast<T*>(orvo_loader::ToResource(object)));
    }
};

// Copies the elements into a vector, whose equality compares the length as well as the values.
template <class T>
std::vector<typename T::ElementType> Elements(const T& array)
{
    return std::vector<typename T::ElementType>(array.GetArray(), array.GetArray() + array.GetNumberOfElements());
}

TEST_F(VertexArrayTest, BodiesMatchHandWrittenBytesInBothOrders)
{
    // The two bytes of 0x1234 differ, so a missing swap cannot go unnoticed.
    const uint16_t indices[3] = {1, 2, 0x1234};
    const oxa::Vector3 points[3] = {{1, 2, 3}, {-4, 5.5f, 6}, {0, 0, 1e6f}};
    const oxa::ColorPacked colors[3] = {oxa::ColorPacked(0x11223344u), oxa::ColorPacked(0xFF000080u),
                                        oxa::ColorPacked(0x00FF00FFu)};
    oxa::RefPtr<orvo::ArrayVertexIndex> indexArray(orvo::ArrayVertexIndex::Create(3, indices));
    oxa::RefPtr<orvo::ArrayVertexPos> positions(orvo::ArrayVertexPos::Create(3, points));
    oxa::RefPtr<orvo::ArrayVertexColor> colorArray(orvo::ArrayVertexColor::Create(3, colors));
    // The expected floats are computed with the library's own factor, so they can be compared bit
    // for bit.
    const float k = oxa::ColorPacked::kByteToFloat;

    for (bool swapped : {false, true}) {
        ByteBuilder indexBytes(swapped);
        // Version 5: an empty name as a zero length, then the count, then two bytes per index, 14
        // bytes in total.
        indexBytes.U32(0).U32(3);
        for (uint16_t index : indices)
            indexBytes.U16(index);
        EXPECT_EQ(WriteBody(*indexArray, 5, swapped), indexBytes.Get());
        EXPECT_EQ(indexBytes.Get().size(), 4u + 4u + 3u * 2u);

        ByteBuilder positionBytes(swapped);
        // Version 4 starts with the count, without a name: 4 + 3 * 12 = 40 bytes.
        positionBytes.U32(3);
        for (const oxa::Vector3& point : points)
            positionBytes.F32(point.x).F32(point.y).F32(point.z);
        EXPECT_EQ(WriteBody(*positions, 4, swapped), positionBytes.Get());

        ByteBuilder colorBytes(swapped);
        colorBytes.U32(0).U32(3);
        // A packed colour of 4 bytes grows to four floats, red first and alpha last, so three
        // colours take 48 bytes behind the name length and the count.
        for (const oxa::ColorPacked& color : colors)
            colorBytes.F32(color.GetRed() * k).F32(color.GetGreen() * k).F32(color.GetBlue() * k).F32(color.GetAlpha() * k);
        EXPECT_EQ(WriteBody(*colorArray, 5, swapped), colorBytes.Get());
        EXPECT_EQ(colorBytes.Get().size(), 4u + 4u + 3u * 16u);

        oxa::RefPtr<orvo::ArrayVertexColor> back =
            ReadBody<orvo::ArrayVertexColor>("orvo::ArrayVertexColor", colorBytes.Get(), 5, swapped);
        EXPECT_EQ(Elements(*back), std::vector<oxa::ColorPacked>(colors, colors + 3));
        EXPECT_TRUE(back->NeedsBlending()) << "an alpha of 0x80 blends";
    }
}

TEST_F(VertexArrayTest, EverySortSurvivesFilesAndInlineStreamsInBothOrders)
{
    const uint16_t indices[2] = {7, 65535};
    const oxa::Vector3 vectors[2] = {{1, 2, 3}, {-1, -2, -3}};
    const oxa::Vector2 coords[2] = {{0.25f, 0.5f}, {1, 0}};
    const oxa::ColorPacked colors[2] = {oxa::ColorPacked(0x01020304u), oxa::ColorPacked(0xFFFFFFFFu)};
    const uint32_t blendIndices[2] = {0x03020100u, 0xFFFFFFFFu};
    const float weights[2] = {0.25f, 0.75f};

    // One array of each sort behind the common base class, so a single loop can take them through
    // the same steps. Positions and normals share their vectors on purpose: only their class tells
    // them apart.
    std::vector<oxa::RefPtr<orvo::Resource>> arrays = {
        orvo::ArrayVertexIndex::Create(2, indices),       orvo::ArrayVertexPos::Create(2, vectors),
        orvo::ArrayVertexNormal::Create(2, vectors),      orvo::ArrayVertexColor::Create(2, colors),
        orvo::ArrayVertexTexCoord::Create(2, coords),     orvo::ArrayVertexBlendingIndex::Create(2, blendIndices),
        orvo::ArrayVertexBlendingWeight::Create(2, weights)};

    // Tries the sorts one after the other and is true when both resources are of the same one and
    // their elements are equal. Two different sorts give false even with equal values, and so does
    // a null pointer.
    auto same = [](orvo::Resource* a, orvo::Resource* b) {
        // The argument carries nothing but its type: callers pass a typed null pointer, which is
        // never dereferenced.
        auto compare = [&](auto* typed) {
            using T = std::remove_pointer_t<decltype(typed)>;
            auto* x = dynamic_cast<T*>(a);
            auto* y = dynamic_cast<T*>(b);
            return x && y && Elements(*x) == Elements(*y);
        };
        return compare((orvo::ArrayVertexIndex*)nullptr) || compare((orvo::ArrayVertexPos*)nullptr) ||
               compare((orvo::ArrayVertexNormal*)nullptr) || compare((orvo::ArrayVertexColor*)nullptr) ||
               compare((orvo::ArrayVertexTexCoord*)nullptr) || compare((orvo::ArrayVertexBlendingIndex*)nullptr) ||
               compare((orvo::ArrayVertexBlendingWeight*)nullptr);
    };

    // Gives each array a file of its own, array0 to array6.
    int file = 0;
    for (const oxa::RefPtr<orvo::Resource>& array : arrays) {
        SCOPED_TRACE(array->GetClassName());
        array->SetInstanceName("array");
        for (bool swapped : {false, true}) {
            oxa::RefPtr<orvo::Resource> copy = RoundTrip<orvo::Resource>(*array, 12, swapped);
            ASSERT_TRUE(copy);
            EXPECT_STREQ(copy->GetClassName(), array->GetClassName());
            EXPECT_TRUE(same(array.Get(), copy.Get()));
            EXPECT_EQ(Text(copy->GetInstanceName()), "array");
            // One element at a time reads the very same values.
            oxa::RefPtr<orvo::Resource> slow = ReadBodyElementByElement<orvo::Resource>(
                array->GetClassName(), WriteBody(*array, 12, false), 12);
            EXPECT_TRUE(same(array.Get(), slow.Get()));
        }
        const std::string name = "array" + std::to_string(file++);
        // The array still has its name when it is saved; version 3 has no place for it.
        SaveFile(*array, name.c_str(), 3);
        oxa::RefPtr<orvo::Resource> loaded = LoadFile<orvo::Resource>(name.c_str(), 3);
        ASSERT_TRUE(loaded);
        EXPECT_TRUE(same(array.Get(), loaded.Get()));
        EXPECT_EQ(loaded->GetInstanceName(), nullptr) << "no name below version 5";
    }
}

TEST_F(VertexArrayTest, ColourChannelsSurviveEveryByteAndWrapOutOfRangeFloats)
{
    // Each byte must survive the way to a float and back. The counter is wider than a byte,
    // because a uint8_t would wrap from 255 to 0 and never end the loop.
    for (uint32_t byte = 0; byte < 256; ++byte)
        EXPECT_EQ(orvo_loader::ColorChannelFromFloat(orvo_loader::ColorChannelToFloat(static_cast<uint8_t>(byte))),
                  byte);
    struct Case {
        float value;
        uint8_t byte;
    };
    // The value is scaled by 255, cut to a whole number and reduced to its low byte, not clamped:
    // 1.2 gives 306 - 256 = 50, 2.0 gives 510 - 256 = 254, -1.0 gives 256 - 255 = 1. For -0.5 the
    // -127.5 is cut to -127, which is 129 or 0x81. Values far out of range, infinity and NaN give
    // 0.
    const Case cases[] = {{1.2f, 50},  {1.0f, 255}, {-1.0f, 1},   {2.0f, 254},
                          {-0.5f, 0x81}, {1e30f, 0}, {std::numeric_limits<float>::quiet_NaN(), 0},
                          {std::numeric_limits<float>::infinity(), 0}};
    for (const Case& c : cases)
        EXPECT_EQ(orvo_loader::ColorChannelFromFloat(c.value), c.byte) << c.value;

    // Through a file: red 1.2 reads as 50.
    const Bytes body = ByteBuilder().U32(0).U32(1).F32(1.2f).F32(0.0f).F32(-1.0f).F32(1.0f).Get();
    oxa::RefPtr<orvo::ArrayVertexColor> colors = ReadBody<orvo::ArrayVertexColor>("orvo::ArrayVertexColor", body, 5);
    // The four floats become 0x32, 0x00, 0x01 and 0xFF, with red in the highest byte and alpha in
    // the lowest.
    EXPECT_EQ(colors->GetArray()[0].GetValue(), 0x320001FFu);
}

TEST_F(VertexArrayTest, EmptyArraysAndCountsBeyondTheData)
{
    oxa::RefPtr<orvo::ArrayVertexPos> empty = ReadBody<orvo::ArrayVertexPos>(
        "orvo::ArrayVertexPos", ByteBuilder().U32(0).U32(0).Get(), 5);
    EXPECT_EQ(empty->GetNumberOfElements(), 0u);

    // Two elements announced, one present; and a count no file could hold.
    const Bytes shortBody = ByteBuilder().U32(2).F32(1).F32(2).F32(3).Get();
    const Bytes hugeCount = ByteBuilder().U32(0xFFFFFFFFu).F32(1).Get();
    for (const Bytes& body : {shortBody, hugeCount}) {
        try {
            ReadBody<orvo::ArrayVertexPos>("orvo::ArrayVertexPos", body, 4);
            FAIL() << "no exception";
        } catch (const oxa::Exception& error) {
            // The reason must speak of the count, which shows that the count was refused and not
            // some later field.
            EXPECT_NE(std::string(error.GetReason()).find("Count"), std::string::npos) << error.GetReason();
        }
    }
}

TEST_F(VertexArrayTest, ReadersThatCannotTellTheirSizeGetTheElementsInPieces)
{
    // More than one piece of a megabyte, from a stream of unknown size.
    std::vector<oxa::Vector3> points(100000);
    for (std::size_t i = 0; i < points.size(); ++i)
        points[i] = oxa::Vector3(float(i), 1.0f, -float(i));
    oxa::RefPtr<orvo::ArrayVertexPos> array(orvo::ArrayVertexPos::Create(100000, points.data()));
    const Bytes body = WriteBody(*array, 12);
    // Same steps as the fixture's other readers, but the bytes come from a provider behind a
    // general InputStream, which does not know how many are left. The count therefore cannot be
    // checked beforehand.
    auto read = [](const Bytes& bytes) {
        oxa::FileArchive archive(12, nullptr, nullptr);
        oxa::InputMemoryProvider provider(bytes.data(), static_cast<uint32_t>(bytes.size()));
        oxa::InputStream stream(&provider);
        oxa::BinaryReader reader(&stream, nullptr);
        reader.SetContext(12, &archive);
        void* object = nullptr;
        DescriptorOf("orvo::ArrayVertexPos").SerializeInstance(reader, object);
        return oxa::RefPtr<orvo::ArrayVertexPos>(dynamic_cast<orvo::ArrayVertexPos*>(orvo_loader::ToResource(object)));
    };
    oxa::RefPtr<orvo::ArrayVertexPos> copy = read(body);
    EXPECT_EQ(Elements(*copy), points);
    // A corrupt count ends where the data end.
    Bytes corrupt = body;
    const uint32_t huge = 0x7FFFFFFF;
    // The array has no name, so bytes 0 to 3 are the zero length and the count starts at 4. It now
    // promises some 25.8 billion bytes, while the stream runs dry after 1,200,000, and that is
    // where the exception is due.
    std::memcpy(&corrupt[4], &huge, 4);
    EXPECT_THROW(read(corrupt), oxa::Exception);
}

} // namespace
} // namespace orvo_loader_test
