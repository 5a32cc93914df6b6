#pragma once

#include <orvo/Primitive.h>

#include <base/OrientedBox3D.h>

#include <cstdint>
#include <memory>

namespace orvo {

// Geometry that arrives ready for the device: one vertex buffer whose
// vertices interleave their components as the vertex elements describe, and
// one buffer of 16-bit indices. Its creator fills both through the lock
// operations and gives it its box; nothing follows changes afterwards. Each
// back end derives the class that owns the device buffers.
class InterleavedPrimitive : public Primitive {
public:
    enum InterleavedPrimitiveType : uint32_t {
        // Index count / 3 independent triangles.
        INTERLEAVED_TRIANGLE_LIST = 0,
        // Index count - 2 triangles around the first vertex.
        INTERLEAVED_TRIANGLE_FAN = 1
    };

    // One component of a vertex, as a declaration entry of the device.
    struct VertexElement {
        OXA_GENERAL_ALLOCATION_OPERATORS

        enum Type : uint32_t {
            TYPE_FLOAT1 = 0,
            TYPE_FLOAT2 = 1,
            TYPE_FLOAT3 = 2,
            TYPE_FLOAT4 = 3,
            TYPE_COLOR = 4,
            TYPE_UBYTE4 = 5
        };
        // Usage codes the core reads.
        static constexpr uint32_t USAGE_TEXCOORD = 5;
        static constexpr uint32_t USAGE_COLOR = 10;

        // Bytes of a component of the type; 0 for an unknown type.
        static uint16_t SizeOf(Type type);

        uint32_t offset;
        uint32_t type;
        uint32_t usage;
        uint32_t usageIndex;
        // For texture coordinates: the identifier effects ask for them by.
        uint32_t identifier;
    };
    static_assert(sizeof(VertexElement) == 20, "vertex elements are five 32-bit fields");

    // The back end's primitive with these buffers; null when memory is out.
    static InterleavedPrimitive* Create(uint16_t elementCount, const VertexElement* elements, uint32_t indexCount,
                                        uint32_t vertexCount, uint16_t vertexSizeInBytes, TransparentType transparent,
                                        InterleavedPrimitiveType type);

    static const char* ClassName() { return "orvo::InterleavedPrimitive"; }
    const char* GetClassName() const override { return ClassName(); }
    // The primitive itself, whatever the kind: its buffers are not shared by copy.
    InterleavedPrimitive* Clone(EnumCloneType) override { return this; }

    uint16_t GetNbrVertexElement() const { return m_nbrVertexElement; }
    const VertexElement* GetVertexElement() const { return m_vertexElements.get(); }
    uint32_t GetNbrIndex() const { return m_nbrIndex; }
    uint16_t GetVertexSizeInBytes() const { return m_vertexSizeInBytes; }
    uint32_t GetVertexCount() const { return m_vertexCount; }
    InterleavedPrimitiveType GetInterleavedType() const { return m_interleavedType; }

    // Copies the box and takes its centre as the bounding centre.
    void SetOrientedBox3D(const oxa::OrientedBox3D* box);
    const oxa::OrientedBox3D* GetOrientedBox3D() const { return &m_orientedBox; }

    oxa::BoundingVolume* GetBoundingVolume() override { return &m_orientedBox; }
    TransparentType IsTransparent() override { return m_transparentType; }
    PrimitiveType GetPrimitiveType() const override { return PRIMITIVE_INTERLEAVED; }
    // A new draw object over this primitive's buffers at every compile.
    void Compile(CompileInfo& info) override;
    void SetBuffersAllocationType(ArrayBase::BufferAllocationType) override {}
    // The usage index of the first texture-coordinate element with the identifier.
    bool GetIndexForTexCoordById(uint32_t id, uint32_t& index) override;

    virtual uint16_t* LockIndexBuffer() = 0;
    virtual void UnlockIndexBuffer() = 0;
    virtual uint8_t* LockVertexBuffer() = 0;
    virtual void UnlockVertexBuffer() = 0;
    // Draws everything, binding the buffers first when `setStreams` and
    // resetting the states it set when `restoreStates`.
    virtual void Draw(bool setStreams, bool restoreStates) = 0;

protected:
    InterleavedPrimitive() = default;
    InterleavedPrimitive(uint16_t elementCount, const VertexElement* elements, uint32_t indexCount,
                         uint32_t vertexCount, uint16_t vertexSizeInBytes, TransparentType transparent,
                         InterleavedPrimitiveType type);
    ~InterleavedPrimitive() override = default;

private:
    InterleavedPrimitiveType m_interleavedType = INTERLEAVED_TRIANGLE_LIST;
    uint16_t m_nbrVertexElement = 0;
    std::unique_ptr<VertexElement[]> m_vertexElements;
    uint32_t m_nbrIndex = 0;
    uint16_t m_vertexSizeInBytes = 0;
    uint32_t m_vertexCount = 0;
    TransparentType m_transparentType = TRANSPARENT_FROM_EFFECT;
    oxa::OrientedBox3D m_orientedBox{oxa::Vector3(0, 0, 0), oxa::Vector3(1, 0, 0), oxa::Vector3(0, 1, 0),
                                     oxa::Vector3(0, 0, 1), oxa::Vector3(0, 0, 0)};
};

} // namespace orvo
