/*
 * Logs the creation, updates and drawing of the primitive kinds, with counts in place of real draw
 * calls. The Created hooks and the constructors report what a primitive was built with, and the
 * Render methods derive the number of triangles, lines or sprites from the stored counts. Vertex
 * arrays are never read here; at most their presence is logged.
 */
#include <orvo_api/Primitives.h>
#include <orvo_recording/Recorder.h>

#include <orvo/Command.h>

#include <array>

namespace orvo_api {

namespace {

orvo_recording::Recorder& Log()
{
    return orvo_recording::Recorder::Get();
}

// The eight texture-coordinate sets of a primitive that uses set 0 only.
std::array<orvo::ArrayVertexTexCoord*, PrimitiveArrays::kTexCoordSets> SetZeroOnly(orvo::ArrayVertexTexCoord* set0)
{
    std::array<orvo::ArrayVertexTexCoord*, PrimitiveArrays::kTexCoordSets> sets{};
    sets[0] = set0;
    return sets;
}

} // namespace

// The recording draw objects keep nothing beyond the contract's members.
struct PrimitiveArrays::Body {};
// Both Body types must be complete before the destructors below, which delete through a Body
// pointer.
struct SpriteList::Body {};

PrimitiveArrays::~PrimitiveArrays()
{
    delete m_body;
}

void PrimitiveArrays::ArraysHeld() {}

void PrimitiveArrays::AddBodyReads(orvo::ReplayReads& reads) const
{
    reads.Add(m_body);
}

void IndexedTriangleList::Created()
{
    Log().Record("IndexedTriangles::Create %u %u", m_indexCount, m_vertexCount);
}

void IndexedTriangleList::Render(bool setStreams, bool restoreStates)
{
    // Three indices make a triangle and the division drops a remainder: 7 indices log 2.
    Log().Record("IndexedTriangleList::Render %u %d %d", m_indexCount / 3, setStreams, restoreStates);
}

void IndexedTriangleStrip::Render(bool setStreams, bool restoreStates)
{
    // Each index after the second adds a triangle, so 5 indices log 3. The test keeps 0 or 1 index
    // from wrapping to a huge unsigned count.
    Log().Record("IndexedTriangleStrip::Render %u %d %d", m_indexCount >= 2 ? m_indexCount - 2 : 0, setStreams,
                 restoreStates);
}

void LineList::Created()
{
    Log().Record("LineList::Create %u", m_vertexCount);
}

void LineList::Render(bool setStreams, bool restoreStates)
{
    // Two vertices make a line; an odd last one is not counted, so 7 vertices log 3 lines.
    Log().Record("LineList::Render %u %d %d", m_vertexCount / 2, setStreams, restoreStates);
}

void PointList::Created()
{
    Log().Record("PointList::Create %u %g", m_pointCount, static_cast<double>(m_pointSize));
}

void PointList::Render(bool setStreams, bool restoreStates)
{
    Log().Record("PointList::Render %u %g %d %d", m_pointCount, static_cast<double>(m_pointSize), setStreams,
                 restoreStates);
}

} // namespace orvo_api

namespace orvo_api {

SpriteList::SpriteList()
{
    Log().Record("SpriteList::Create");
}

SpriteList::~SpriteList()
{
    delete m_body;
}

// Keeps the sprite count for Render and the sort mode, and logs the optional arrays as 0 or 1 by
// whether they are null. texCoordEnabled is read at [0] and [1] without a test, so it must point
// to at least two values.
void SpriteList::Update(uint32_t spriteCount, orvo::ArrayVertexPos*, orvo::ArrayVertexColor* emitted,
                        orvo::ArrayVertexColor* diffuse, orvo::ArraySpriteInfo* spriteInfo, float width, float height,
                        bool rotation, const bool* texCoordEnabled, uint32_t sortMode, bool cylindricalBillboarding)
{
    m_spriteCount = spriteCount;
    m_sortMode = sortMode;
    Log().Record("SpriteList::Update %u %d %d %d %g %g %d %d %d %u %d", spriteCount, emitted != nullptr,
                 diffuse != nullptr, spriteInfo != nullptr, static_cast<double>(width), static_cast<double>(height),
                 rotation, texCoordEnabled[0], texCoordEnabled[1], sortMode, cylindricalBillboarding);
}

void SpriteList::SetSortMode(uint32_t mode)
{
    m_sortMode = mode;
    Log().Record("SpriteList::SetSortMode %u", mode);
}

void SpriteList::Render(bool setStreams, bool restoreStates)
{
    Log().Record("SpriteList::Render %u %d %d", m_spriteCount, setStreams, restoreStates);
}

// The array made by SetZeroOnly is a temporary: it lives until the base constructor returns, so
// the pointer from data() must not be used after that. The other seven sets are null.
SpriteList2D::SpriteList2D(uint32_t vertexCount, orvo::ArrayVertexPos* positions, orvo::ArrayVertexColor* emitted,
                           orvo::ArrayVertexColor* diffuse, orvo::ArrayVertexTexCoord* texCoords)
    : PrimitiveArrays(positions, nullptr, emitted, diffuse, SetZeroOnly(texCoords).data(), nullptr, nullptr, nullptr),
      m_vertexCount(vertexCount)
{
    Log().Record("SpriteList2D::Create %u %d", vertexCount, texCoords != nullptr);
}

void SpriteList2D::Render(bool setStreams, bool restoreStates)
{
    // Counts two vertices per sprite: 10 vertices log 5 sprites.
    Log().Record("SpriteList2D::Render %u %d %d", m_vertexCount / 2, setStreams, restoreStates);
}

} // namespace orvo_api
