#pragma once

#include <volm/Animation.h>
#include <volm/AnimationData.h>
#include <volm/Clip.h>

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>
#include <base/RefPtr.h>

#include <cstdint>
#include <memory>

namespace VOLM {

class TransformInterface;

// Plays clips on an animated object in a few mixer layers. On each layer one
// clip plays at a time; a new clip cross-fades from the old one over its
// transition, the two alternating between the layer's data slots 2 x layer
// and 2 x layer + 1. A layer also fades in and out as a whole, and a clip
// that does not loop fades its layer out as it ends. A clip started during a
// cross-fade freezes the two playing clips into a pose, which then fades out
// as a single clip. Clip lives are reported through four callbacks, which
// may call the mixer back. Clips whose layer id is not below the layer count
// are refused with a warning.
class AnimationMixer {
public:
    OXA_GENERAL_ALLOCATION_OPERATORS

    using Callback = void (*)(void* user, const Clip* clip);

    AnimationMixer(uint8_t layerCount, uint16_t maxSubLayers);
    virtual ~AnimationMixer();
    AnimationMixer(const AnimationMixer&) = delete;
    AnimationMixer& operator=(const AnimationMixer&) = delete;

    // Builds the render tracks: call once the interface holds its elements.
    void Init(TransformInterface* ti);

    // Starts the clip on its layer, cross-fading over `transitionIn` from
    // what plays there; a clip that does not loop fades its layer out over
    // `transitionOut` as it ends. Null `subBlendings`: the clip's own.
    void Apply(TransformInterface* ti, Clip& clip, float transitionIn, float transitionOut,
               const oxa::Vector<float>* subBlendings, float startTime);
    // The same, started at the phase of the clip it replaces and, during
    // the cross-fade, at a speed that keeps both cycles together.
    void ApplySync(TransformInterface* ti, Clip& clip, float transitionIn, float transitionOut,
                   const oxa::Vector<float>* subBlendings, float startTime);

    void Animate(TransformInterface* ti, float dt);
    // The interface's notification that a data slot reached its end.
    void CurrentAnimationIsFinished(TransformInterface* ti, uint16_t dataSlot);

    // Fades the layer out over `duration`; its clips stay.
    void SwitchOff(TransformInterface* ti, uint8_t layer, float duration);
    // Stops every layer, calling no callback.
    void ResetAll(TransformInterface* ti);

    void SetBlending(TransformInterface* ti, uint32_t layer, float blending);
    void SetBlending(TransformInterface* ti, const Clip& clip, uint32_t subLayer, float blending);
    void SetTimeScale(TransformInterface* ti, const Clip& clip, float scale);

    // Times of a playing clip's slot; 0 for a clip that is not playing.
    float GetTime(const TransformInterface* ti, const Clip& clip) const;
    float GetScaledTime(const TransformInterface* ti, const Clip& clip) const;
    float GetTime(const TransformInterface* ti, const Clip& clip, uint32_t subLayer) const;
    // The clip is the current or the fading-out clip of a layer.
    bool GetPlaying(const TransformInterface* ti, const Clip& clip) const;

    void RegisterClipReleasedCallback(Callback callback, void* user) { m_Released = {callback, user}; }
    void RegisterClipFinishedCallback(Callback callback, void* user) { m_Finished = {callback, user}; }
    void RegisterClipEndedCallback(Callback callback, void* user) { m_Ended = {callback, user}; }
    void RegisterClipStartEndCallback(Callback callback, void* user) { m_StartEnd = {callback, user}; }
    void GetClipReleasedCallback(Callback& callback, void*& user) const { m_Released.Get(callback, user); }
    void GetClipFinishedCallback(Callback& callback, void*& user) const { m_Finished.Get(callback, user); }
    void GetClipEndedCallback(Callback& callback, void*& user) const { m_Ended.Get(callback, user); }
    void GetClipStartEndCallback(Callback& callback, void*& user) const { m_StartEnd.Get(callback, user); }

    AnimationData& GetData() { return *m_Data; }
    const AnimationData& GetData() const { return *m_Data; }

private:
    struct Hook {
        Callback callback = nullptr;
        void* user = nullptr;
        void Get(Callback& c, void*& u) const
        {
            c = callback;
            u = user;
        }
    };
    struct LayerParam;
    using ClipRef = oxa::RefPtr<Clip>;

    LayerParam* GetLayerParam(TransformInterface* ti, uint8_t layer);
    const LayerParam* FindLayerParam(const Clip& clip) const;
    // The data slot of a playing clip; false when it is not playing.
    bool TranslateToVolm(const Clip& clip, uint16_t& dataSlot) const;
    bool Accepts(const Clip& clip) const;

    void ApplyImpl(TransformInterface* ti, Clip& clip, float transitionIn, float transitionOut,
                   const oxa::Vector<float>* subBlendings, float startTime, bool sync);
    ClipRef StartOn(LayerParam& p, Clip& clip, float transitionIn, float transitionOut,
                    const oxa::Vector<float>* subBlendings);
    void FreezePose(LayerParam& p);
    void UpdateTransitions(TransformInterface* ti, float dt, bool setCoefficients);
    void SetCoefficients(TransformInterface* ti, const LayerParam& p);
    float SlotCoefficient(const LayerParam& p, uint8_t k) const;
    ClipRef ReleasePrevious(TransformInterface* ti, LayerParam& p);
    ClipRef StopCurrent(TransformInterface* ti, LayerParam& p);
    void StopSlot(TransformInterface* ti, uint16_t dataSlot);
    // Fills the pose clip's animation with the pose tracks of what `clip`
    // animates, each capturing by `capture`.
    template <class Capture>
    void AddPoseTracks(LayerParam& p, Clip& clip, Capture capture);
    void Call(const Hook& hook, const LayerParam& p, const Clip* clip) const;

    std::unique_ptr<AnimationData> m_Data;
    oxa::Vector<std::unique_ptr<LayerParam>> m_Layers;
    uint8_t m_LayerCount;
    bool m_Animating = false;
    Hook m_Released;
    Hook m_Finished;
    Hook m_Ended;
    Hook m_StartEnd;
};

} // namespace VOLM
