#pragma once

#include <orvo_loader/ResourceDescriptor.h>

#include <orvo/InterleavedPrimitive.h>

#include <base/ContainerAllocator.h>
#include <base/Vector3.h>

#include <cstdint>
#include <vector>

namespace orvo_loader {

// The stored description of an interleaved primitive: its vertex declaration,
// both buffers as raw data and its oriented box. It refers to no other
// resource and, unlike every other record, carries no instance name. The
// vertex data cross the stream as 32-bit words (a serializer of the other
// byte order swaps each word); only whole words are stored.
struct InterleavedPrimitiveHelper : ResourceRecord {
    using ResourceType = orvo::InterleavedPrimitive;
    using VertexElement = orvo::InterleavedPrimitive::VertexElement;

    static bool HasInstanceName(uint32_t) { return false; }

    std::vector<VertexElement> elements;
    uint32_t indexCount = 0;
    uint16_t vertexSizeInBytes = 0;
    uint32_t vertexCount = 0;
    uint16_t transparentType = 0;
    // The box as fifteen floats, without the bounding-volume bookkeeping.
    oxa::Vector3 center{0, 0, 0};
    oxa::Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    oxa::Vector3 extent{0, 0, 0};
    oxa::Vector<uint16_t> indices;
    oxa::Vector<uint32_t> vertexWords;

    void Fill(orvo::InterleavedPrimitive& source, oxa::Serializer& serializer);
    void Serialize(oxa::Serializer& serializer);
    CreatedResource Create(oxa::Serializer& serializer);

    // The whole 32-bit words of `vertexCount` vertices of `vertexSize` bytes.
    static uint32_t VertexWordCount(uint32_t vertexCount, uint16_t vertexSize);
};

// The registration group of the interleaved primitive.
void RegisterInterleavedPrimitive();

} // namespace orvo_loader
