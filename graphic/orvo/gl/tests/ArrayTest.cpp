/*
 * Checks the OpenGL copies that Compile makes of vertex arrays, by reading the memory that
 * gl.address in an array's body points to. The first tests pin down single conversions with fixed
 * values; the last runs CheckCopies over random arrays of four kinds, with the CopyBytes overloads
 * building the expected bytes apart from the code under test. Elements are changed between
 * ModifyBegin and ModifyEnd, and the copy follows only at the next Compile.
 */
#include <DrawFixture.h>

#include <orvo_gl/ArrayBody.h>

#include <random>

namespace orvo_gl_test {
namespace {

using GLArrayTest = DrawFixture;

// The reference points into the array's implementation, so the array must stay alive while it is
// used. It also shows what later compiles change, which the reuse test relies on.
template <class Kind>
const orvo_api::ArrayVertex::Body& BodyOf(const oxa::RefPtr<Kind>& array)
{
    return array->GetImplementation()->GetBody();
}

TEST_F(GLArrayTest, ColoursBecomeRedGreenBlueAlphaBytesByValue)
{
    oxa::RefPtr<orvo::ArrayVertexColor> colors =
        MakeArray<orvo::ArrayVertexColor>(std::vector<oxa::ColorPacked>{oxa::ColorPacked(0x11223344u)});
    colors->Compile();
    const orvo_api::ArrayVertex::Body& body = BodyOf(colors);
    ASSERT_NE(body.gl.address, nullptr);
    const uint8_t* bytes = static_cast<const uint8_t*>(body.gl.address);
    // On a little-endian machine the packed integer itself lies in memory as 44 33 22 11, so this
    // order proves a conversion and not a plain copy.
    EXPECT_EQ((std::vector<uint8_t>(bytes, bytes + 4)), (std::vector<uint8_t>{0x11, 0x22, 0x33, 0x44}));
    EXPECT_EQ(body.gl.components, 4);
    // To OpenGL a stride of 0 means tightly packed elements, here 4 bytes apart.
    EXPECT_EQ(body.gl.stride, 0);
    EXPECT_EQ(colors->GetArray()[0].GetValue(), 0x11223344u); // the core's elements stay
}

TEST_F(GLArrayTest, TextureCoordinatesAreFlippedInTheCopyOnlyAndTheCopyIsReused)
{
    oxa::RefPtr<orvo::ArrayVertexTexCoord> coords =
        MakeArray<orvo::ArrayVertexTexCoord>(std::vector<oxa::Vector2>{{0.25f, 0.1f}, {1.0f, 0.0f}});
    coords->Compile();
    const orvo_api::ArrayVertex::Body& body = BodyOf(coords);
    const float* copy = static_cast<const float*>(body.gl.address);
    ASSERT_NE(copy, nullptr);
    EXPECT_FLOAT_EQ(copy[0], 0.25f);
    // The second coordinate becomes 1 - y: 0.1 turns into 0.9, and 0.0 in the next element into
    // 1.0, while x passes unchanged.
    EXPECT_FLOAT_EQ(copy[1], 0.9f);
    EXPECT_FLOAT_EQ(copy[2], 1.0f);
    EXPECT_FLOAT_EQ(copy[3], 1.0f);
    EXPECT_FLOAT_EQ(coords->GetArray()[0].y, 0.1f);

    // Written without a compile: the copy keeps the last compile's values.
    oxa::Vector2* elements = nullptr;
    coords->ModifyBegin(elements);
    elements[0].y = 0.5f;
    EXPECT_FLOAT_EQ(copy[1], 0.9f);
    coords->ModifyEnd();
    coords->Compile();
    // The element count is the same, so the compile rewrites the copy in place and the old pointer
    // may still be read: 1 - 0.5 = 0.5.
    EXPECT_EQ(body.gl.address, copy);
    EXPECT_FLOAT_EQ(copy[1], 0.5f);
}

TEST_F(GLArrayTest, SkinningArraysGetNoCopyAndEmptyArraysAnEmptyOne)
{
    oxa::RefPtr<orvo::ArrayVertexBlendingWeight> weights =
        MakeArray<orvo::ArrayVertexBlendingWeight>(std::vector<float>{0.5f});
    oxa::RefPtr<orvo::ArrayVertexBlendingIndex> indices =
        MakeArray<orvo::ArrayVertexBlendingIndex>(std::vector<uint32_t>{7});
    weights->Compile();
    indices->Compile();
    EXPECT_EQ(BodyOf(weights).gl.address, nullptr);
    EXPECT_EQ(BodyOf(weights).gl.components, 0);
    EXPECT_EQ(BodyOf(indices).gl.address, nullptr);
    // One 32-bit index makes 4 bytes: the array's own data is filled even though OpenGL gets no
    // copy.
    EXPECT_EQ(BodyOf(indices).data.GetSize(), 4u);

    oxa::RefPtr<orvo::ArrayVertexPos> empty = MakeArray<orvo::ArrayVertexPos>(std::vector<oxa::Vector3>{});
    empty->Compile();
    EXPECT_EQ(BodyOf(empty).glCount, 0u);
    EXPECT_EQ(BodyOf(empty).gl.address, nullptr);
}

// Appends the value's bytes in the machine's own order, as OpenGL reads client arrays. T must be
// trivially copyable and free of padding, as float and uint16_t are.
template <class T>
void AppendBytes(std::vector<uint8_t>& bytes, const T& value)
{
    const auto* first = reinterpret_cast<const uint8_t*>(&value);
    bytes.insert(bytes.end(), first, first + sizeof(T));
}

// The range reaches past 0 to 1 on purpose for the flip: a coordinate of 3 must become -2, with no
// clamping or wrapping.
float RandomFloat(std::mt19937& random)
{
    return std::uniform_real_distribution<float>(-4.0f, 4.0f)(random);
}

// Random elements of each kind, and the bytes their OpenGL copy holds.
oxa::Vector3 RandomPosition(std::mt19937& r) { return {RandomFloat(r), RandomFloat(r), RandomFloat(r)}; }
// A braced list is evaluated left to right, so x draws its number before y and a given seed keeps
// giving the same elements.
oxa::Vector2 RandomTexCoord(std::mt19937& r) { return {RandomFloat(r), RandomFloat(r)}; }
oxa::ColorPacked RandomColor(std::mt19937& r) { return oxa::ColorPacked(static_cast<uint32_t>(r())); }
uint16_t RandomIndex(std::mt19937& r) { return static_cast<uint16_t>(r()); }
void CopyBytes(const oxa::Vector3& v, std::vector<uint8_t>& bytes)
{
    AppendBytes(bytes, v.x);
    AppendBytes(bytes, v.y);
    AppendBytes(bytes, v.z);
}
void CopyBytes(const oxa::Vector2& v, std::vector<uint8_t>& bytes)
{
    AppendBytes(bytes, v.x);
    // The bytes are compared exactly, so this has to round just as the copy's own arithmetic does.
    AppendBytes(bytes, 1.0f - v.y);
}
void CopyBytes(const oxa::ColorPacked& c, std::vector<uint8_t>& bytes)
{
    // Read through the accessors, so the machine's byte order plays no part in what is expected.
    bytes.insert(bytes.end(), {c.GetRed(), c.GetGreen(), c.GetBlue(), c.GetAlpha()});
}
void CopyBytes(uint16_t index, std::vector<uint8_t>& bytes) { AppendBytes(bytes, index); }

// Arrays of `Kind` of 0 to 24 random elements: the record describes a copy
// of exactly the converted elements, in the array's own data when small and
// in a block of its own otherwise, and rewriting them keeps it in place.
template <class Kind, class T>
void CheckCopies(const char* kind, T (*element)(std::mt19937&), std::mt19937& random)
{
    for (uint32_t count = 0; count <= 24; ++count) {
        SCOPED_TRACE(testing::Message() << kind << " x" << count);
        std::vector<T> elements;
        std::vector<uint8_t> bytes;
        for (uint32_t i = 0; i < count; ++i) {
            elements.push_back(element(random));
            CopyBytes(elements.back(), bytes);
        }
        // For a count of 0 the vector's data() may be null, so Create has to accept a null pointer
        // with no elements.
        const oxa::RefPtr<Kind> array = Kind::Create(count, elements.data());
        array->Compile();
        const orvo_api::ArrayVertex::Body& body = array->GetImplementation()->GetBody();
        ASSERT_EQ(body.glCount, count);
        if (count == 0) {
            EXPECT_EQ(body.gl.address, nullptr);
            continue;
        }
        const auto* copy = static_cast<const uint8_t*>(body.gl.address);
        // A failed ASSERT leaves only this function: the remaining counts of this kind are
        // skipped, and the caller goes on to the next kind.
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(std::vector<uint8_t>(copy, copy + bytes.size()), bytes);
        const auto* own = reinterpret_cast<const uint8_t*>(&body);
        // An address within the body object means the copy lies in the array itself. The limit is
        // inclusive: a copy of exactly kSmallCopyBytes still belongs inside. Positions run from 12
        // to 288 bytes and indices from 2 to 48, so many sizes are tried.
        EXPECT_EQ(copy >= own && copy < own + sizeof(body),
                  bytes.size() <= orvo_api::ArrayVertex::Body::kSmallCopyBytes);

        // The count stays the same, so `copy` from the first compile must still be the address
        // after the second; the expected bytes are rebuilt from the new elements.
        T* stored = nullptr;
        array->ModifyBegin(stored);
        bytes.clear();
        for (uint32_t i = 0; i < count; ++i) {
            stored[i] = element(random);
            CopyBytes(stored[i], bytes);
        }
        array->ModifyEnd();
        array->Compile();
        EXPECT_EQ(body.gl.address, copy);
        EXPECT_EQ(std::vector<uint8_t>(copy, copy + bytes.size()), bytes);
    }
}

TEST_F(GLArrayTest, CopiesOfEverySizeHoldTheConvertedElementsWhereverTheyLie)
{
    // One seeded generator serves all four calls, so changing their order or the counts changes
    // the values that later kinds get.
    std::mt19937 random(20261231u);
    CheckCopies<orvo::ArrayVertexPos>("positions", RandomPosition, random);
    CheckCopies<orvo::ArrayVertexTexCoord>("coordinates", RandomTexCoord, random);
    CheckCopies<orvo::ArrayVertexColor>("colours", RandomColor, random);
    CheckCopies<orvo::ArrayVertexIndex>("indices", RandomIndex, random);
}

} // namespace
} // namespace orvo_gl_test
