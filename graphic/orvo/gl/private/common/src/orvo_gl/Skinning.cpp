/*
 * Deforms a primitive's vertices on the processor by blending, for each vertex, the results of
 * several palette matrices. SkinVertices sizes the outputs, derives one normal matrix per palette
 * entry, then walks the vertices: it reads bone indices and weights, and sums the weighted
 * transforms into the output vectors. No state is kept between calls, and the inputs are only
 * read.
 */
#include <orvo_gl/Skinning.h>

#include <cstring>

namespace orvo_api {

namespace {

constexpr uint32_t kIndexBytes = 4;

oxa::Vector3 TransformPoint(const oxa::Matrix44& m, const oxa::Vector3& p)
{
    const float x = m.m[0] * p.x + m.m[1] * p.y + m.m[2] * p.z + m.m[3];
    const float y = m.m[4] * p.x + m.m[5] * p.y + m.m[6] * p.z + m.m[7];
    const float z = m.m[8] * p.x + m.m[9] * p.y + m.m[10] * p.z + m.m[11];
    const float w = m.m[12] * p.x + m.m[13] * p.y + m.m[14] * p.z + m.m[15];
    // With a bottom row of 0, 0, 0, 1 the divisor w is 1 and the point is unchanged by it.
    const float k = 1.0f / w;
    return oxa::Vector3(x * k, y * k, z * k);
}

oxa::Vector3 TransformDirection(const oxa::Matrix44& m, const oxa::Vector3& v)
{
    oxa::Vector3 out;
    m.TransformVector(out, v);
    return out;
}

} // namespace

void SkinVertices(const SkinningInput& input, const std::vector<oxa::Matrix44>* palette,
                  oxa::Vector<oxa::Vector3>& positionsOut, oxa::Vector<oxa::Vector3>& normalsOut)
{
    // Without positions both outputs become empty, whatever vertexCount says.
    const uint32_t vertices = input.positions ? input.vertexCount : 0;
    positionsOut.resize(vertices);
    normalsOut.resize(input.normals ? vertices : 0);
    const uint32_t paletteSize = palette ? static_cast<uint32_t>(palette->size()) : 0;

    // The normal matrices, once per call rather than per vertex.
    oxa::Vector<oxa::Matrix44> normalMatrices;
    if (input.normals) {
        normalMatrices.resize(paletteSize);
        for (uint32_t j = 0; j < paletteSize; ++j)
            normalMatrices[j].Inverse((*palette)[j]).Transpose();
    }

    const uint32_t declared = input.influences;
    const uint32_t used = declared < kIndexBytes ? declared : kIndexBytes;
    const uint32_t stride = declared > 0 ? declared - 1 : 0;
    for (uint32_t v = 0; v < vertices; ++v) {
        const oxa::Vector3& p = input.positions[v];
        const oxa::Vector3* q = input.normals ? &input.normals[v] : nullptr;
        uint8_t bones[kIndexBytes] = {};
        const bool hasIndices = input.blendingIndices && v < input.blendingIndexCount;
        if (hasIndices)
            std::memcpy(bones, &input.blendingIndices[v], kIndexBytes);
        // The 64-bit product cannot wrap. With 3 influences (stride 2), vertex 4 needs 5 * 2 = 10
        // floats; if fewer are given, it is blended as if there were no weights.
        const float* weights = input.weights && uint64_t{v + 1} * stride <= input.weightCount
                                   ? input.weights + std::size_t{v} * stride
                                   : nullptr;
        float stored = 0.0f;
        if (weights)
            for (uint32_t k = 0; k < stride; ++k)
                stored += weights[k];

        oxa::Vector3 position(0.0f, 0.0f, 0.0f);
        oxa::Vector3 normal(0.0f, 0.0f, 0.0f);
        for (uint32_t k = 0; k < used; ++k) {
            // Stored weights 0.5 and 0.3 leave 0.2 for the third influence. A single influence has
            // stride 0, so it takes 1 - 0 = 1.
            const float w = !weights ? 1.0f : (k < stride ? weights[k] : 1.0f - stored);
            const uint32_t j = bones[k];
            // A missing or out-of-range bone leaves the vertex where it is.
            const bool known = hasIndices && j < paletteSize;
            position += (known ? TransformPoint((*palette)[j], p) : p) * w;
            if (q)
                normal += (known ? TransformDirection(normalMatrices[j], *q) : *q) * w;
        }
        positionsOut[v] = position;
        // The blended normal is stored as summed, not rescaled to unit length here.
        if (q)
            normalsOut[v] = normal;
    }
}

} // namespace orvo_api
