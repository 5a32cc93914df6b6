#include "PrimitiveBody.h"

#include <orvo_dx/Module.h>

namespace orvo_api {

// Screen-aligned sprite lists are not drawn on this platform yet: said once
// rather than drawing nothing silently.
SpriteList2D::SpriteList2D(uint32_t vertexCount, orvo::ArrayVertexPos* positions, orvo::ArrayVertexColor* emitted,
                           orvo::ArrayVertexColor* diffuse, orvo::ArrayVertexTexCoord*)
    : PrimitiveArrays(positions, nullptr, emitted, diffuse, nullptr, nullptr, nullptr, nullptr),
      m_vertexCount(vertexCount)
{
}

void SpriteList2D::Render(bool, bool)
{
    static bool reported = false;
    if (m_vertexCount != 0 && !reported) {
        reported = true;
        orvo_dx::Report("Screen sprite lists are not drawn by the Direct3D back end.");
    }
}

} // namespace orvo_api
