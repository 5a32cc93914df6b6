#include "PrimitiveBody.h"

#include <orvo_dx/Module.h>

namespace orvo_api {

namespace {

// Sprite lists are not drawn on this platform yet: say so once rather than
// draw nothing silently.
void ReportNotDrawn()
{
    static bool reported = false;
    if (!reported) {
        reported = true;
        orvo_dx::Report("Sprite lists are not drawn by the Direct3D back end.");
    }
}

} // namespace

struct SpriteList::Body {};

SpriteList::SpriteList() = default;

SpriteList::~SpriteList()
{
    delete m_body;
}

void SpriteList::Update(uint32_t spriteCount, orvo::ArrayVertexPos*, orvo::ArrayVertexColor*, orvo::ArrayVertexColor*,
                        orvo::ArraySpriteInfo*, float, float, bool, const bool*, uint32_t sortMode, bool)
{
    m_spriteCount = spriteCount;
    m_sortMode = sortMode;
}

void SpriteList::SetSortMode(uint32_t mode)
{
    m_sortMode = mode;
}

void SpriteList::Render(bool, bool)
{
    ReportNotDrawn();
}

SpriteList2D::SpriteList2D(uint32_t vertexCount, orvo::ArrayVertexPos* positions, orvo::ArrayVertexColor* emitted,
                           orvo::ArrayVertexColor* diffuse, orvo::ArrayVertexTexCoord*)
    : PrimitiveArrays(positions, nullptr, emitted, diffuse, nullptr, nullptr, nullptr, nullptr),
      m_vertexCount(vertexCount)
{
}

void SpriteList2D::Render(bool, bool)
{
    ReportNotDrawn();
}

} // namespace orvo_api
