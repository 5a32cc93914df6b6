#pragma once

#include <volm/Warp.h>

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>

#include <cstdint>
#include <memory>

namespace oxa {
class Serializer;
}

namespace VOLM {

class Animation;
class AnimationData;
class TransformInterface;

// What a clip plays and how: the mixer layer, looping, speed, weight,
// transitions and time warp shared by every kind of clip, and the operations
// each kind gives them meaning with.
class ClipImpl {
public:
    OXA_GENERAL_ALLOCATION_OPERATORS

    // The kinds of clips, as the clip record names them.
    enum Type : uint32_t { SIMPLE = 0, SYNC = 1 };

    ClipImpl(uint16_t layer, bool looping) : m_LayerID(layer), m_Looping(looping) {}
    ClipImpl(const ClipImpl&) = delete;
    ClipImpl& operator=(const ClipImpl&) = delete;
    virtual ~ClipImpl();

    virtual float GetBlending(uint32_t subLayer) const = 0;
    virtual bool GetAdjustDuration(uint32_t subLayer) const = 0;
    // Installs the clip in a slot of the data, `startTime` seconds in (from
    // the end when it plays backwards). Null `subBlendings`: the clip's own.
    virtual void ApplyTo(TransformInterface* ti, AnimationData* data, uint16_t slot, float coefficient,
                         const oxa::Vector<float>* subBlendings, float startTime) const = 0;
    // The same, started at the normalised position `time01`, `offset`
    // seconds further.
    virtual void ApplySyncTo(TransformInterface* ti, AnimationData* data, uint16_t slot, float coefficient,
                             const oxa::Vector<float>* subBlendings, float time01, float offset) const = 0;
    virtual float GetDuration(const oxa::Vector<float>* subBlendings) const = 0;
    virtual float GetDuration() const = 0;
    virtual uint32_t GetNbSubLayers() const = 0;
    virtual Animation* GetAnimation(uint32_t subLayer) = 0;
    virtual void SetBlending(uint32_t subLayer, float blending) = 0;
    virtual void SetAdjustDuration(uint32_t subLayer, bool adjust) = 0;
    virtual Type GetType() const = 0;
    // The settings shared by every clip, at the record's version; each kind
    // then adds its own.
    virtual void Serialize(oxa::Serializer& serializer, uint32_t version);

    uint16_t GetLayerID() const { return m_LayerID; }
    void SetLayerID(uint16_t layer) { m_LayerID = layer; }
    bool GetLooping() const { return m_Looping; }
    void SetLooping(bool looping) { m_Looping = looping; }
    float GetTimeScale() const { return m_TimeScale; }
    void SetTimeScale(float scale) { m_TimeScale = scale; }
    float GetBlending() const { return m_Blending; }
    void SetBlending(float blending) { m_Blending = blending; }
    float GetTransitionIn() const { return m_TransitionIn; }
    void SetTransitionIn(float seconds) { m_TransitionIn = seconds; }
    float GetTransitionOut() const { return m_TransitionOut; }
    void SetTransitionOut(float seconds) { m_TransitionOut = seconds; }
    Warp01* GetTimeWarp() { return m_TimeWarp.get(); }
    const Warp01* GetTimeWarp() const { return m_TimeWarp.get(); }
    // Takes the warp; a different one held before is deleted.
    void SetTimeWarp(Warp01* warp);

private:
    uint16_t m_LayerID;
    bool m_Looping;
    float m_TimeScale = 1.0f;
    std::unique_ptr<Warp01> m_TimeWarp;
    float m_Blending = 1.0f;
    float m_TransitionIn = 0.0f;
    float m_TransitionOut = 0.0f;
};

} // namespace VOLM
