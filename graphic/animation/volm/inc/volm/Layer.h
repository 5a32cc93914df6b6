#pragma once

#include <base/AllocationOperators.h>

#include <cstdint>

namespace VOLM {

class Animation;
class Warp01;

// What a clip installs in one layer slot of the animation data.
struct LayerAnim {
    uint16_t layer = 0;
    // Not counted; null stops the slot.
    Animation* animation = nullptr;
    // Where in the animation the layer starts.
    float startTime = 0.0f;
    // The layer's weight.
    float blending = 1.0f;
};

// What a synchronised clip installs in one sub-layer of a slot.
struct SubLayerAnim {
    uint16_t layer = 0;
    uint16_t subLayer = 0;
    // Null clears the sub-layer.
    Animation* animation = nullptr;
    float coef = 1.0f;
    // The sub-layer's duration takes part in the synchronised duration.
    bool adjustDuration = true;
};

// The playing state of one layer slot: what the animation data advances and
// the render tracks read.
class Layer {
public:
    OXA_GENERAL_ALLOCATION_OPERATORS

    enum Type : uint32_t { SIMPLE = 0, SYNC = 1 };

    Layer() = default;
    Layer(const Layer&) = delete;
    Layer& operator=(const Layer&) = delete;
    virtual ~Layer() = default;

    virtual Type GetType() const = 0;
    virtual void Advance(float dt) = 0;
    // True when the clock reaches an end within dt, which is then cut to the
    // time left; the answer is kept in `ended`.
    virtual bool ClampToEnd(float& dt) = 0;
    virtual void SetTimeScaleCoef(float rate) = 0;
    // Not owned.
    virtual void SetTimeWarping(const Warp01* warp) = 0;
    virtual float GetTime() const = 0;
    virtual float GetTime01() const = 0;
    virtual float GetScaledTime() const = 0;
    virtual float GetSubLayerTime(uint32_t subLayer) const = 0;
    // Restarts from the start of the clock (its end when running backwards).
    virtual void Loop() = 0;
    virtual bool IsDelta() const = 0;
    // Back to the time before the last Advance.
    virtual void UndoAdvance() = 0;

    // The layer's weight.
    float coef = 1.0f;
    bool playing = false;
    bool ended = false;
};

} // namespace VOLM
