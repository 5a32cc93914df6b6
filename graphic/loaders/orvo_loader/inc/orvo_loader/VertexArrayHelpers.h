#pragma once

#include <orvo_loader/ResourceDescriptor.h>

#include <orvo/Array.h>

#include <base/ContainerAllocator.h>

#include <cstdint>

namespace orvo_loader {

// The description record of a vertex array: the instance name, the element
// count ("Count") and the elements, each after the label "Element". Writing
// points at the array's own elements; reading fills a buffer of its own,
// which the new array copies.
template <class ArrayType>
struct ArrayVertexHelper : ResourceRecord {
    using ResourceType = ArrayType;
    using Element = typename ArrayType::ElementType;

    void Fill(ArrayType& array, oxa::Serializer& serializer);
    void Serialize(oxa::Serializer& serializer);
    CreatedResource Create(oxa::Serializer& serializer);

    uint32_t m_count = 0;
    const Element* m_elements = nullptr;
    oxa::Vector<Element> m_read;
};

using ArrayVertexIndexHelper = ArrayVertexHelper<orvo::ArrayVertexIndex>;
using ArrayVertexPosHelper = ArrayVertexHelper<orvo::ArrayVertexPos>;
using ArrayVertexNormalHelper = ArrayVertexHelper<orvo::ArrayVertexNormal>;
using ArrayVertexColorHelper = ArrayVertexHelper<orvo::ArrayVertexColor>;
using ArrayVertexTexCoordHelper = ArrayVertexHelper<orvo::ArrayVertexTexCoord>;
using ArrayVertexBlendingIndexHelper = ArrayVertexHelper<orvo::ArrayVertexBlendingIndex>;
using ArrayVertexBlendingWeightHelper = ArrayVertexHelper<orvo::ArrayVertexBlendingWeight>;

// Colour channels cross the stream as floats: a byte b is written as b times
// the single-precision 1/255, and a float f is read back as f × 255 in
// single precision, truncated toward zero, keeping the low 8 bits (so every
// byte survives a write and a read, and 1.2 reads as 50).
float ColorChannelToFloat(uint8_t channel);
uint8_t ColorChannelFromFloat(float value);

} // namespace orvo_loader
