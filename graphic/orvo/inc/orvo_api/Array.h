#pragma once

#include <base/AllocationOperators.h>
#include <base/RefCounted.h>

#include <cstdint>

namespace orvo {
class ReplayReads;
}

namespace orvo_api {

// The back end's half of a vertex array: where the core array keeps its
// elements, and what the platform is told when they changed. Declared once
// for every back end; each defines the operations and its data (`Body`).
class ArrayVertex : public oxa::RefCounted {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    ArrayVertex(uint32_t elementCount, uint32_t elementSize);
    ArrayVertex(const ArrayVertex&) = delete;
    ArrayVertex& operator=(const ArrayVertex&) = delete;
    ~ArrayVertex() override;

    // How the platform should hold the elements (static, dynamic...).
    void SetAllocationType(uint32_t type);
    // The element storage: element count times element size bytes, null
    // when memory is out.
    void* AllocateBuffer();
    // The elements changed: the platform copy follows.
    void ModifyEnd();

    uint32_t GetElementCount() const { return m_elementCount; }
    uint32_t GetElementSize() const { return m_elementSize; }

    struct Body; // the back end's platform data
    Body& GetBody() const { return *m_body; }
    // Adds the memory a draw of the array reads of the back end's data: where
    // the platform is told the stream lies, and the stream's first line when
    // the draw reads it there. Defined by each back end.
    void AddDrawReads(orvo::ReplayReads& reads) const;

private:
    uint32_t m_elementCount;
    uint32_t m_elementSize;
    Body* m_body = nullptr;
};

// One class per kind of vertex data; each core array makes its own.
class ArrayVertexIndex : public ArrayVertex {
public:
    using ArrayVertex::ArrayVertex;
};
class ArrayVertexPos : public ArrayVertex {
public:
    using ArrayVertex::ArrayVertex;
};
class ArrayVertexNormal : public ArrayVertex {
public:
    using ArrayVertex::ArrayVertex;
};
class ArrayVertexColor : public ArrayVertex {
public:
    using ArrayVertex::ArrayVertex;
};
class ArrayVertexTexCoord : public ArrayVertex {
public:
    using ArrayVertex::ArrayVertex;
};
class ArrayVertexBlendingWeight : public ArrayVertex {
public:
    using ArrayVertex::ArrayVertex;
};
class ArrayVertexBlendingIndex : public ArrayVertex {
public:
    using ArrayVertex::ArrayVertex;
};

} // namespace orvo_api
