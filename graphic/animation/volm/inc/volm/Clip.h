#pragma once

#include <volm/ClipImpl.h>

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>
#include <base/RefCounted.h>

#include <cstdint>
#include <memory>

namespace VOLM {

// What users of the library play: a handle, shared by counted references
// and never copied, on one animation (a simple clip) or a group of
// synchronised animations, with the settings the mixer reads when it starts,
// cross-fades and ends it. A clip read from a file takes the file's version.
class Clip : public oxa::RefCounted {
public:
    OXA_GENERAL_ALLOCATION_OPERATORS

    using Type = ClipImpl::Type;

    // A simple clip holding a counted reference to the animation; null when
    // it cannot be allocated.
    static Clip* Create(uint16_t layer, Animation* animation, bool looping);
    // A synchronised clip over the animations of the first one's instant
    // count; null when it cannot be allocated.
    static Clip* Create(uint16_t layer, const oxa::Vector<Animation*>& animations, bool looping);

    // A clip without implementation, to be read.
    Clip();
    ~Clip() override;
    Clip(const Clip&) = delete;
    Clip& operator=(const Clip&) = delete;

    uint16_t GetLayerID() const { return m_Impl->GetLayerID(); }
    void SetLayerID(uint16_t layer) { m_Impl->SetLayerID(layer); }
    bool GetLooping() const { return m_Impl->GetLooping(); }
    void SetLooping(bool looping) { m_Impl->SetLooping(looping); }
    float GetTimeScale() const { return m_Impl->GetTimeScale(); }
    void SetTimeScale(float scale) { m_Impl->SetTimeScale(scale); }
    float GetBlending() const { return m_Impl->GetBlending(); }
    void SetBlending(float blending) { m_Impl->SetBlending(blending); }
    float GetTransitionIn() const { return m_Impl->GetTransitionIn(); }
    void SetTransitionIn(float seconds) { m_Impl->SetTransitionIn(seconds); }
    float GetTransitionOut() const { return m_Impl->GetTransitionOut(); }
    void SetTransitionOut(float seconds) { m_Impl->SetTransitionOut(seconds); }
    Warp01* GetTimeWarp() { return m_Impl->GetTimeWarp(); }
    const Warp01* GetTimeWarp() const { return m_Impl->GetTimeWarp(); }
    // Takes the warp; a different one held before is deleted.
    void SetTimeWarp(Warp01* warp) { m_Impl->SetTimeWarp(warp); }

    float GetBlending(uint32_t subLayer) const { return m_Impl->GetBlending(subLayer); }
    void SetBlending(uint32_t subLayer, float blending) { m_Impl->SetBlending(subLayer, blending); }
    bool GetAdjustDuration(uint32_t subLayer) const { return m_Impl->GetAdjustDuration(subLayer); }
    void SetAdjustDuration(uint32_t subLayer, bool adjust) { m_Impl->SetAdjustDuration(subLayer, adjust); }
    float GetDuration() const { return m_Impl->GetDuration(); }
    float GetDuration(const oxa::Vector<float>* subBlendings) const { return m_Impl->GetDuration(subBlendings); }
    uint32_t GetNbSubLayers() const { return m_Impl->GetNbSubLayers(); }
    Animation* GetAnimation(uint32_t subLayer) { return m_Impl->GetAnimation(subLayer); }
    Type GetType() const { return m_Impl->GetType(); }

    void ApplyTo(TransformInterface* ti, AnimationData* data, uint16_t slot, float coefficient,
                 const oxa::Vector<float>* subBlendings, float startTime) const
    {
        m_Impl->ApplyTo(ti, data, slot, coefficient, subBlendings, startTime);
    }
    void ApplySyncTo(TransformInterface* ti, AnimationData* data, uint16_t slot, float coefficient,
                     const oxa::Vector<float>* subBlendings, float time01, float offset) const
    {
        m_Impl->ApplySyncTo(ti, data, slot, coefficient, subBlendings, time01, offset);
    }

    // The normalised position `t` seconds after the start: wrapped when the
    // clip loops, 0 past the end when it does not (negative before the
    // start), and 0 for a clip of no duration.
    float ComputeTime01(float t) const;
    // The seconds of a normalised position; 0 for a clip of no duration.
    float ComputeTime(float t01) const;

    uint32_t GetVersion() const { return m_Version; }
    bool HasImpl() const { return m_Impl != nullptr; }
    // Deletes the implementation: the clip must be read before it is used.
    void Clear() { m_Impl.reset(); }

    // "ClipType", then the implementation's record. A type other than simple
    // or synchronised, or any read error, raises oxa::Exception and leaves
    // the clip without implementation.
    virtual void Serialize(oxa::Serializer& serializer);

private:
    explicit Clip(std::unique_ptr<ClipImpl> impl);
    // |duration / time scale|.
    float ScaledDuration() const;

    std::unique_ptr<ClipImpl> m_Impl;
    uint32_t m_Version;
};

} // namespace VOLM
