/*
 * Turns the sprites copied from the core into camera-facing quads, four vertices each in the
 * list's own space, and orders them by depth when the list sorts. Update must come first: it
 * copies the arrays, sizes the vertex array and marks earlier quads and their order as stale.
 * Build then reads the camera and world matrices, fills the vertices by index and sorts through a
 * key buffer shared by the lists. GetDrawOrder hands out that order until the next Update.
 */
#include <orvo_gl/SpriteListBody.h>
#include <orvo_gl/TransformState.h>

#include <base/ColorPacked.h>
#include <base/Matrix33.h>
#include <base/Vector4.h>

#include <algorithm>
#include <cstring>

namespace orvo_api {

namespace {

// The sort keys of every list, one per vertex, grown to the largest list.
oxa::Vector<float>& SortKeys()
{
    // The contents matter only from the fill in Build to its Sort call; the next list to sort
    // overwrites them.
    static oxa::Vector<float> keys;
    return keys;
}

// RGBA bytes in memory, whatever the host's byte order.
uint32_t ToGLBytes(oxa::ColorPacked color)
{
    const uint8_t bytes[4] = {color.GetRed(), color.GetGreen(), color.GetBlue(), color.GetAlpha()};
    uint32_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

oxa::Vector3 Normalised(const oxa::Vector3& v)
{
    oxa::Vector3 out = v;
    return out.Normalize();
}

// xyz of `m` times column `column` of `c`.
oxa::Vector3 TransformedColumn(const oxa::Matrix44& m, const oxa::Matrix44& c, int column)
{
    // In an affine matrix the first three columns end in 0, so they are directions and the
    // translation of `m` does not move them.
    oxa::Vector4 axis;
    c.GetColumn(column, axis);
    oxa::Vector4 out;
    m.Transform(out, axis);
    return oxa::Vector3(out.x, out.y, out.z);
}

} // namespace

void SpriteList::Body::Update(uint32_t count, const orvo::ArrayVertexPos* positions,
                              const orvo::ArrayVertexColor* emitted, const orvo::ArrayVertexColor* diffuse,
                              const orvo::ArraySpriteInfo* spriteInfo, float width, float height, bool rotation,
                              const bool* texCoordEnabled, uint32_t mode, bool cylindricalBillboards)
{
    // No sprite without a centre.
    const uint32_t available = positions ? positions->GetNumberOfElements() : 0;
    // The smaller of the two: 10 sprites asked for with 6 centres given leaves 6, which bounds the
    // reads of the centres.
    spriteCount = count < available ? count : available;
    rotationEnabled = rotation;
    cylindrical = cylindricalBillboards;
    spriteWidth = width;
    spriteHeight = height;
    sortMode = mode;
    sortEnabled = SortsIn(mode);
    sorted = false;
    built = false;

    centres.assign(positions ? positions->GetArray() : nullptr,
                   positions ? positions->GetArray() + spriteCount : nullptr);

    const orvo::ArrayVertexColor* colors = diffuse ? diffuse : emitted;
    colorIsEmissive = emitted != nullptr;
    vertexColors.clear();
    if (colors) {
        // A sprite past the colour array's end is drawn white.
        vertexColors.assign(std::size_t{spriteCount} * 4, ToGLBytes(oxa::ColorPacked(0xFFFFFFFFu)));
        const uint32_t given = colors->GetNumberOfElements();
        for (uint32_t i = 0; i < spriteCount && i < given; ++i)
            for (uint32_t k = 0; k < 4; ++k)
                vertexColors[std::size_t{i} * 4 + k] = ToGLBytes(colors->GetArray()[i]);
    }

    spriteInfos.clear();
    if (spriteInfo) {
        // May be fewer than the sprites; those past the end take the list's width and height in
        // Build, and no rotation.
        const uint32_t records = std::min(spriteCount, spriteInfo->GetNumberOfElements());
        spriteInfos.assign(spriteInfo->GetArray(), spriteInfo->GetArray() + records);
    }

    for (uint32_t set = 0; set < 2; ++set) {
        oxa::Vector<oxa::Vector2>& coords = texCoordSets[set];
        coords.resize(std::size_t{spriteCount} * 4);
        for (uint32_t i = 0; i < spriteCount; ++i) {
            // Without its record a sprite shows the whole texture.
            oxa::Vector2 a(0.0f, 0.0f);
            oxa::Vector2 b(1.0f, 1.0f);
            if (texCoordEnabled && texCoordEnabled[set] && i < spriteInfos.size()) {
                if (set == 0)
                    spriteInfos[i].GetTexCoord0(a, b);
                else
                    spriteInfos[i].GetTexCoord1(a, b);
            }
            // Same corner order as the offsets in Build: upper left, lower left, lower right,
            // upper right. Changing one without the other turns or mirrors the image.
            oxa::Vector2* out = &coords[std::size_t{i} * 4];
            out[0] = oxa::Vector2(a.x, a.y);
            out[1] = oxa::Vector2(a.x, b.y);
            out[2] = oxa::Vector2(b.x, b.y);
            out[3] = oxa::Vector2(b.x, a.y);
        }
    }
    vertices.resize(std::size_t{spriteCount} * 4);
}

void SpriteList::Body::Build(const TransformState& state)
{
    oxa::Matrix44 camera;
    camera.Inverse(state.m_inverseCamera);
    oxa::Matrix44 inverseWorld;
    inverseWorld.Inverse(state.m_world);

    // Taking the camera's axes through the inverse world matrix puts them in the space of the
    // centres. Normalising drops the world's scale: under a uniform scale of 2 the axis comes back
    // at length 0.5 and is stretched to 1, so sprite sizes are in the list's own units.
    const oxa::Vector3 right = Normalised(TransformedColumn(inverseWorld, camera, 0));
    oxa::Vector3 up;
    if (cylindrical)
        up = oxa::Vector3(state.m_engineToUser(0, 1), state.m_engineToUser(1, 1), state.m_engineToUser(2, 1));
    else
        up = Normalised(TransformedColumn(inverseWorld, camera, 2));

    sorted = false;
    if (sortEnabled && spriteCount > 0) {
        oxa::Vector<float>& keys = SortKeys();
        if (keys.size() < std::size_t{spriteCount} * 4)
            keys.resize(std::size_t{spriteCount} * 4);
        const oxa::Matrix44& mv = state.m_modelView;
        // Mode 3 reverses the order: view depths -10 and -2 become keys 10 and 2.
        const float sign = sortMode == 3 ? -1.0f : 1.0f;
        for (uint32_t i = 0; i < spriteCount; ++i) {
            const oxa::Vector3& p = centres[i];
            // Only the third row of the model-view matrix is needed, for the view-space z of the
            // centre.
            const float key = sign * (mv.m[8] * p.x + mv.m[9] * p.y + mv.m[10] * p.z + mv.m[11]);
            for (uint32_t k = 0; k < 4; ++k)
                keys[std::size_t{i} * 4 + k] = key;
        }
        // The count is passed since the shared buffer may be longer than this list needs. Null
        // ranks leave `sorted` false, and the list draws in array order.
        sorted = sorter.Sort(keys.data(), spriteCount * 4).GetRanks() != nullptr;
    }

    const bool rotate = rotationEnabled && !spriteInfos.empty();
    oxa::Vector3 axis(0.0f, 0.0f, 0.0f);
    if (rotate)
        axis = Normalised(TransformedColumn(inverseWorld, camera, 1));
    float lastAngle = 200000.0f; // no angle a sprite has: the first rotation builds its matrix
    oxa::Matrix33 rotation = oxa::Matrix33::Identity;

    for (uint32_t i = 0; i < spriteCount; ++i) {
        const bool hasRecord = i < spriteInfos.size();
        const float halfWidth = 0.5f * (hasRecord ? spriteInfos[i].GetWidth() : spriteWidth);
        const float halfHeight = 0.5f * (hasRecord ? spriteInfos[i].GetHeight() : spriteHeight);
        const oxa::Vector3 r = right * halfWidth;
        const oxa::Vector3 u = up * halfHeight;
        oxa::Vector3 offsets[4] = {u - r, -r - u, r - u, r + u};
        if (rotate && hasRecord) {
            const float angle = -spriteInfos[i].GetRotation();
            if (angle != 0.0f) {
                // Neighbours with the same angle share one matrix: 0.5, 0, 0.5 builds it once, as
                // the zero skips this block and leaves lastAngle alone.
                if (angle != lastAngle) {
                    rotation.SetRotationAxis(axis, angle);
                    lastAngle = angle;
                }
                for (oxa::Vector3& offset : offsets) {
                    const oxa::Vector3 unturned = offset;
                    rotation.Transform(offset, unturned);
                }
            }
        }
        for (uint32_t k = 0; k < 4; ++k)
            vertices[std::size_t{i} * 4 + k] = centres[i] + offsets[k];
    }
    built = true;
}

const uint32_t* SpriteList::Body::GetDrawOrder() const
{
    return sortEnabled && sorted ? sorter.GetRanks() : nullptr;
}

} // namespace orvo_api
