/*
 * Checks how triangles are read back from indexed lists, indexed strips and interleaved primitives
 * through the enumerators that CreateTriangleEnumerator() returns. The helpers fill a primitive
 * with vertices whose coordinates encode their index and wrap it; Enumerate() then walks it, so a
 * wrong offset or stride shows up as corners that disagree with the reported indices. Unusable
 * input ends in one of two ways: unsupported primitives get no enumerator, while bad indices or
 * layouts get one that yields zeroed triangles or none at all. The recorder's call log is shared
 * by all tests and is therefore reset around each of them.
 */
#include <ozm_tavik/TriangleEnumerator.h>

#include <orvo/Array.h>
#include <orvo/IndexedTriangleList.h>
#include <orvo/InterleavedPrimitive.h>
#include <orvo/LineList.h>
#include <orvo/Module.h>
#include <orvo_recording/Recorder.h>

#include <base/RefPtr.h>
#include <base/Triangle.h>
#include <base/Vector3.h>

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using Element = orvo::InterleavedPrimitive::VertexElement;
using Corners = std::array<uint32_t, 3>;

class TriangleEnumeratorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        orvo_recording::Recorder::Get().Reset();
        orvo::Init();
    }
    void TearDown() override
    {
        // The primitive has to be released while the library is still up. Initialisation is
        // counted, so shutting down is repeated until the count reaches zero and the next test
        // starts afresh.
        m_primitive.Reset();
        while (orvo::GetInitCount() > 0)
            orvo::Shutdown();
        orvo_recording::Recorder::Get().Reset();
    }

    // Vertex i lies at (i, 10 i, 100 i), so a corner tells its index.
    static std::vector<oxa::Vector3> Positions(uint32_t count)
    {
        std::vector<oxa::Vector3> positions;
        for (uint32_t i = 0; i < count; ++i)
            positions.emplace_back(float(i), 10.0f * float(i), 100.0f * float(i));
        return positions;
    }

    // Serves lists and strips alike, since both offer the setters used here. Indices are not
    // checked against the vertex count, which lets a test pass bad ones on purpose.
    template <class Indexed>
    std::unique_ptr<tavik::TriangleEnumerator> MakeIndexed(uint32_t vertices, const std::vector<uint16_t>& indices)
    {
        Indexed* primitive = Indexed::Create();
        // The fixture keeps its own reference, so the primitive outlives the enumerator and a test
        // can still read its reference count.
        m_primitive = primitive;
        const std::vector<oxa::Vector3> positions = Positions(vertices);
        primitive->SetArrayVertexPos(orvo::ArrayVertexPos::Create(vertices, positions.data()));
        primitive->SetArrayVertexIndex(
            orvo::ArrayVertexIndex::Create(static_cast<uint32_t>(indices.size()), indices.data()));
        return std::unique_ptr<tavik::TriangleEnumerator>(tavik::CreateTriangleEnumerator(primitive));
    }

    // Vertices of 20 bytes with a colour first and the position behind it.
    std::unique_ptr<tavik::TriangleEnumerator>
    MakeInterleaved(uint32_t vertices, const std::vector<uint16_t>& indices,
                    orvo::InterleavedPrimitive::InterleavedPrimitiveType type =
                        orvo::InterleavedPrimitive::INTERLEAVED_TRIANGLE_LIST,
                    std::vector<Element> elements = {{0, Element::TYPE_COLOR, Element::USAGE_COLOR, 0, 0},
                                                     {4, Element::TYPE_FLOAT3, 0, 0, 0},
                                                     {16, Element::TYPE_FLOAT1, 0, 1, 0}})
    {
        // The default layout fills the stride exactly: the colour in bytes 0 to 3, the position in
        // 4 to 15 and a single float in 16 to 19.
        constexpr uint16_t kStride = 20;
        orvo::InterleavedPrimitive* primitive = orvo::InterleavedPrimitive::Create(
            static_cast<uint16_t>(elements.size()), elements.data(), static_cast<uint32_t>(indices.size()), vertices,
            kStride, orvo::Primitive::TRANSPARENT_NONE, type);
        m_primitive = primitive;
        if (uint16_t* out = primitive->LockIndexBuffer()) {
            std::memcpy(out, indices.data(), indices.size() * sizeof(uint16_t));
            primitive->UnlockIndexBuffer();
        }
        if (uint8_t* out = primitive->LockVertexBuffer()) {
            const std::vector<oxa::Vector3> positions = Positions(vertices);
            for (uint32_t i = 0; i < vertices; ++i) {
                const float xyz[3] = {positions[i].x, positions[i].y, positions[i].z};
                // The position goes to byte 4 of the vertex whatever layout was passed, so vertex
                // 2 has its own at byte 44. A layout that describes no position there leaves these
                // bytes unused.
                std::memcpy(out + i * kStride + 4, xyz, sizeof(xyz));
            }
            primitive->UnlockVertexBuffer();
        }
        return std::unique_ptr<tavik::TriangleEnumerator>(tavik::CreateTriangleEnumerator(primitive));
    }

    // Every triangle's vertex indices, checked against its corners and its
    // triangle form on the way.
    static std::vector<Corners> Enumerate(const tavik::TriangleEnumerator& enumerator)
    {
        std::vector<Corners> all;
        for (uint32_t i = 0; i < enumerator.GetNbOfTriangles(); ++i) {
            oxa::Triangle triangle;
            oxa::Vector3 corners[3];
            Corners indices{};
            enumerator.GetTriangle(i, triangle, corners, indices.data());
            for (int c = 0; c < 3; ++c) {
                const float v = float(indices[c]);
                // Vertex 4, for example, must come back as (4, 40, 400). These are EXPECT checks
                // because the ASSERT forms need a function that returns void.
                EXPECT_EQ(corners[c], oxa::Vector3(v, 10.0f * v, 100.0f * v)) << i;
                EXPECT_EQ(triangle.GetVertex(c), corners[c]) << i;
            }
            all.push_back(indices);
        }
        return all;
    }

    oxa::RefPtr<orvo::Primitive> m_primitive;
};

TEST_F(TriangleEnumeratorTest, ListGivesIndexTriples)
{
    // Nine indices make three triangles, triangle i starting at index 3 * i. The descending triple
    // shows that the corners keep the order of the index buffer and are not sorted.
    auto enumerator = MakeIndexed<orvo::IndexedTriangleList>(6, {0, 1, 2, 5, 4, 3, 2, 3, 4});
    ASSERT_NE(dynamic_cast<tavik::TriangleEnumeratorList*>(enumerator.get()), nullptr);
    EXPECT_EQ(Enumerate(*enumerator), (std::vector<Corners>{{0, 1, 2}, {5, 4, 3}, {2, 3, 4}}));
}

TEST_F(TriangleEnumeratorTest, StripSlidesOneIndexAtATimeWithoutAlternating)
{
    auto enumerator = MakeIndexed<orvo::IndexedTriangleStrip>(5, {0, 1, 2, 3, 4});
    ASSERT_NE(dynamic_cast<tavik::TriangleEnumeratorStrip*>(enumerator.get()), nullptr);
    // Triangle i takes the indices at i, i + 1 and i + 2, so five indices give three triangles.
    // The middle one stays {1, 2, 3} rather than {2, 1, 3}: its winding is not corrected, and
    // callers cannot read a facing from it.
    EXPECT_EQ(Enumerate(*enumerator), (std::vector<Corners>{{0, 1, 2}, {1, 2, 3}, {2, 3, 4}}));
}

TEST_F(TriangleEnumeratorTest, InterleavedReadsPositionsThroughItsElements)
{
    auto enumerator = MakeInterleaved(5, {0, 1, 2, 4, 3, 2, 1});
    ASSERT_NE(dynamic_cast<tavik::TriangleEnumeratorInterleaved*>(enumerator.get()), nullptr);
    // Seven indices: two whole records.
    EXPECT_EQ(Enumerate(*enumerator), (std::vector<Corners>{{0, 1, 2}, {4, 3, 2}}));
    // Both buffers are unlocked again after each triangle.
    orvo_recording::Recorder::Get().Reset();
    oxa::Triangle triangle;
    oxa::Vector3 corners[3];
    uint32_t indices[3];
    enumerator->GetTriangle(1, triangle, corners, indices);
    // Filling the primitive unlocks the same two buffers, hence the reset above: what is logged
    // here comes from this one GetTriangle() call. The vertex buffer is released before the index
    // buffer.
    EXPECT_EQ(orvo_recording::Recorder::Get().GetCalls(),
              (std::vector<std::string>{"InterleavedPrimitive::UnlockVertexBuffer",
                                        "InterleavedPrimitive::UnlockIndexBuffer"}));
}

TEST_F(TriangleEnumeratorTest, InterleavedFanTurnsAroundItsFirstVertex)
{
    auto enumerator = MakeInterleaved(5, {0, 1, 2, 3, 4}, orvo::InterleavedPrimitive::INTERLEAVED_TRIANGLE_FAN);
    // Triangle i joins the first index with those at i + 1 and i + 2, so triangle 2 is {0, 3, 4}.
    // As with a strip, five indices give three triangles.
    EXPECT_EQ(Enumerate(*enumerator), (std::vector<Corners>{{0, 1, 2}, {0, 2, 3}, {0, 3, 4}}));
}

TEST_F(TriangleEnumeratorTest, InterleavedWithoutAPositionHasNoTriangles)
{
    // A colour alone, a position ending at byte 12 + 12 = 24, and no elements at all.
    const std::vector<std::vector<Element>> layouts = {
        {{0, Element::TYPE_COLOR, Element::USAGE_COLOR, 0, 0}},
        // A position that would run past the 20-byte vertex.
        {{0, Element::TYPE_COLOR, Element::USAGE_COLOR, 0, 0}, {12, Element::TYPE_FLOAT3, 0, 0, 0}},
        {}};
    for (const std::vector<Element>& layout : layouts) {
        auto enumerator =
            MakeInterleaved(3, {0, 1, 2}, orvo::InterleavedPrimitive::INTERLEAVED_TRIANGLE_LIST, layout);
        // An unusable layout is not refused by the factory: the enumerator exists and counts zero
        // triangles, so a loop over its count simply does nothing.
        ASSERT_NE(enumerator, nullptr);
        // The three layouts differ in size (1, 2 and 0), so the size in the message tells which
        // one failed.
        EXPECT_EQ(enumerator->GetNbOfTriangles(), 0u) << layout.size();
    }
}

TEST_F(TriangleEnumeratorTest, IndicesOutsideTheDataGiveDegenerateTriangles)
{
    struct Case {
        const char* what;
        std::unique_ptr<tavik::TriangleEnumerator> enumerator;
        uint32_t triangle;
    };
    // Each helper call replaces m_primitive, so the earlier enumerators rely on the references
    // they hold themselves. The vertex cases hide one bad index in a triple, such as {1, 2, 9} in
    // the strip or {2, 1, 3} with three vertices, where 3 is just past the end; the triangle cases
    // ask for a triangle beyond the last.
    Case cases[] = {{"list vertex", MakeIndexed<orvo::IndexedTriangleList>(3, {0, 1, 7}), 0},
                    {"list triangle", MakeIndexed<orvo::IndexedTriangleList>(3, {0, 1, 2}), 1},
                    {"strip vertex", MakeIndexed<orvo::IndexedTriangleStrip>(3, {0, 1, 2, 9}), 1},
                    {"interleaved vertex", MakeInterleaved(3, {0, 1, 2, 2, 1, 3}), 1},
                    {"interleaved triangle", MakeInterleaved(3, {0, 1, 2}), 4}};
    for (Case& c : cases) {
        oxa::Triangle triangle;
        oxa::Vector3 corners[3];
        // Seeded with a value other than zero, so that the zeros expected below must have been
        // written by GetTriangle().
        uint32_t indices[3] = {7, 7, 7};
        c.enumerator->GetTriangle(c.triangle, triangle, corners, indices);
        for (int corner = 0; corner < 3; ++corner) {
            // One bad index empties the whole triangle: the corners whose indices were valid are
            // zeroed too.
            EXPECT_EQ(corners[corner], oxa::Vector3(0.0f, 0.0f, 0.0f)) << c.what;
            EXPECT_EQ(indices[corner], 0u) << c.what;
        }
        EXPECT_EQ(triangle.Edge0(), oxa::Vector3(0.0f, 0.0f, 0.0f)) << c.what;
    }
}

TEST_F(TriangleEnumeratorTest, OtherPrimitivesAreRefused)
{
    oxa::RefPtr<orvo::Primitive> lines = orvo::LineList::Create();
    oxa::RefPtr<orvo::Primitive> points = orvo::PointList::Create();
    // Refusal is a null result, for a null primitive as well, so a caller has to test what it gets
    // before using it.
    EXPECT_EQ(tavik::CreateTriangleEnumerator(lines.Get()), nullptr);
    EXPECT_EQ(tavik::CreateTriangleEnumerator(points.Get()), nullptr);
    EXPECT_EQ(tavik::CreateTriangleEnumerator(nullptr), nullptr);
}

TEST_F(TriangleEnumeratorTest, EnumeratorsHoldTheirPrimitive)
{
    auto enumerator = MakeIndexed<orvo::IndexedTriangleList>(3, {0, 1, 2});
    // This count already includes the fixture's reference and the enumerator's.
    const int32_t before = m_primitive->GetRefCount();
    {
        tavik::TriangleEnumeratorList copy(*static_cast<tavik::TriangleEnumeratorList*>(enumerator.get()));
        // The copy takes a reference of its own and gives it back at the end of this scope. If it
        // did not, the last check would find the count one too high.
        EXPECT_EQ(m_primitive->GetRefCount(), before + 1);
    }
    enumerator.reset();
    EXPECT_EQ(m_primitive->GetRefCount(), before - 1);
}

TEST(TriangleEnumeratorMakeTest, TriangleStartsAtTheFirstCorner)
{
    const oxa::Vector3 corners[3] = {{1.0f, 2.0f, 3.0f}, {4.0f, 2.0f, 3.0f}, {1.0f, 7.0f, 5.0f}};
    oxa::Triangle triangle;
    tavik::TriangleEnumerator::MakeTriangle(triangle, corners);
    EXPECT_EQ(triangle.Origin(), corners[0]);
    // Both edges run from corner 0: (4, 2, 3) - (1, 2, 3) gives (3, 0, 0), and (1, 7, 5) - (1, 2,
    // 3) gives (0, 5, 2). An edge from corner 1 to corner 2 would be (-3, 5, 2) instead.
    EXPECT_EQ(triangle.Edge0(), oxa::Vector3(3.0f, 0.0f, 0.0f));
    EXPECT_EQ(triangle.Edge1(), oxa::Vector3(0.0f, 5.0f, 2.0f));
}

} // namespace
