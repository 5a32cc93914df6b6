#pragma once

#include <base/AllocationOperators.h>
#include <base/RefCounted.h>

namespace orvo {

class ReplayReads;

// The draw object of a primitive, made by the back end: it knows how to put
// the primitive's vertices on the current platform device.
class PrimitiveInterface : public oxa::RefCounted {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    PrimitiveInterface(const PrimitiveInterface&) = delete;
    PrimitiveInterface& operator=(const PrimitiveInterface&) = delete;
    ~PrimitiveInterface() override = default;

    // Draws; `setStreams` binds the vertex data and the states its layout
    // implies first, `restoreStates` resets those states afterwards.
    virtual void Render(bool setStreams, bool restoreStates) = 0;

    // Whether the draw object is one of the back end's vertex-array draw
    // objects, whose draws keep the device's record of the states they set;
    // asked at every draw, so a flag rather than a type query.
    bool IsVertexArrayDraw() const { return m_vertexArrayDraw; }
    // Adds what a draw reads, for the command list that replays it (see
    // ReplayReads): by default the object's first line.
    virtual void AddDrawReads(ReplayReads& reads) const;

protected:
    PrimitiveInterface() = default;
    explicit PrimitiveInterface(bool vertexArrayDraw) : m_vertexArrayDraw(vertexArrayDraw) {}

private:
    bool m_vertexArrayDraw = false;
};

} // namespace orvo
