#pragma once

#include <orvo/InterleavedPrimitive.h>
#include <orvo/PrimitiveInterface.h>

namespace orvo_api {

// The back end's interleaved primitive: it owns the device's vertex
// declaration and buffers. Declared once for every back end; each defines it
// and its platform data (`Body`).
class InterleavedPrimitive final : public orvo::InterleavedPrimitive {
public:
    InterleavedPrimitive(uint16_t elementCount, const VertexElement* elements, uint32_t indexCount,
                         uint32_t vertexCount, uint16_t vertexSizeInBytes, TransparentType transparent,
                         InterleavedPrimitiveType type);

    uint16_t* LockIndexBuffer() override;
    void UnlockIndexBuffer() override;
    uint8_t* LockVertexBuffer() override;
    void UnlockVertexBuffer() override;
    void Draw(bool setStreams, bool restoreStates) override;

    struct Body;

private:
    ~InterleavedPrimitive() override;

    Body* m_body = nullptr;
};

// The draw object of an interleaved primitive: the primitive draws itself.
// The pointer is not counted; the primitive outlives the draw objects it makes.
class InterleavedPrimitiveContainer final : public orvo::PrimitiveInterface {
public:
    explicit InterleavedPrimitiveContainer(orvo::InterleavedPrimitive* primitive) : m_primitive(primitive) {}
    void Render(bool setStreams, bool restoreStates) override { m_primitive->Draw(setStreams, restoreStates); }

private:
    orvo::InterleavedPrimitive* m_primitive;
};

} // namespace orvo_api
