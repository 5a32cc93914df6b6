#pragma once

#include <ozm_tavik/Interpolator.h>

#include <volm/Animation.h>
#include <volm/TrackBezier.h>
#include <volm/TrackLinear.h>
#include <volm/TrackNormal.h>
#include <volm/TrackSimple.h>
#include <volm/TrackTCB.h>

#include <base/RefPtr.h>
#include <base/Vector3.h>

#include <cstdint>
#include <type_traits>

namespace tavik {

// The animations of a track interpolator, shared by count between an
// interpolator and its clones; the last holder to release it takes the
// animations with it.
class InterpolatorAnimationList {
public:
    using List = oxa::Vector<oxa::RefPtr<VOLM::Animation>>;

    InterpolatorAnimationList() = default;
    InterpolatorAnimationList(const InterpolatorAnimationList&) = delete;
    InterpolatorAnimationList& operator=(const InterpolatorAnimationList&) = delete;

    void AddRef() { ++m_Count; }
    void Release()
    {
        if (--m_Count <= 0)
            delete this;
    }
    int32_t RefCount() const { return m_Count; }

    void Add(VOLM::Animation* animation) { m_List.emplace_back(animation); }
    // Takes out every occurrence.
    void Remove(const VOLM::Animation* animation);
    List::const_iterator Begin() const { return m_List.begin(); }
    List::const_iterator End() const { return m_List.end(); }
    uint32_t Size() const { return static_cast<uint32_t>(m_List.size()); }
    VOLM::Animation* At(uint32_t index) const { return index < m_List.size() ? m_List[index].Get() : nullptr; }

private:
    ~InterpolatorAnimationList() = default;

    int32_t m_Count = 1;
    List m_List;
};

// An interpolator that samples the first track of one of its animations at
// its clock's time (ms / 1000 seconds) and can cross-blend to another
// animation over a duration.
class InterpolatorVolm : public Interpolator {
public:
    static const ozm_base::Class ms_class;

    using FinishedSignal = Interpolator::FinishedSignal;
    // Once, when a blend has reached its destination animation.
    FinishedSignal InterpolatorBlendFinishedSignal;

    InterpolatorVolm();
    ~InterpolatorVolm() override;

    const ozm_base::Class* GetType() const override { return &ms_class; }
    // Time and key hint back to 0.
    void Reset() override;

    // The animation at `index`, or null past the list.
    virtual VOLM::Animation* Animation(uint32_t index) const { return m_Animations->At(index); }

    // Plays animation `index` from now on (the key hint is forgotten).
    void CurrentAnimation(uint32_t index)
    {
        m_CurrentAnimation = index;
        m_KeyHint = 0;
    }
    uint32_t CurrentAnimation() const { return m_CurrentAnimation; }
    uint32_t Index() const { return m_CurrentAnimation; }
    // The next evaluation starts a blend to `destination` over `duration`
    // ms (0 is taken as 1).
    void BlendTo(uint32_t destination, uint32_t duration);
    uint32_t AnimationCount() const { return m_AnimationCount; }
    uint32_t BlendDestination() const { return m_BlendDestination; }
    uint32_t BlendDuration() const { return m_BlendDuration; }
    bool Blending() const { return m_Blending; }
    bool BlendEnabled() const { return m_BlendRequested; }
    uint16_t KeyHint() const { return m_KeyHint; }
    const InterpolatorAnimationList& Animations() const { return *m_Animations; }

    // Appends to the shared list and counts it.
    void Add(VOLM::Animation* animation);

    static const ozm_base::Class* GetStaticType() { return &ms_class; }

protected:
    void IncAnimationCount() { ++m_AnimationCount; }
    void DecAnimationCount() { --m_AnimationCount; }
    void Blending(bool blending) { m_Blending = blending; }
    void BlendEnabled(bool enabled) { m_BlendRequested = enabled; }
    // A clone holds the same list and the key hint.
    void ShareAnimationsWith(InterpolatorVolm& clone) const;
    // Reports an index at or past the animation count, once per
    // interpolator; false then.
    bool CheckIndex();

    bool m_Blending = false;
    bool m_BlendRequested = false;
    uint32_t m_AnimationCount = 0;
    uint32_t m_BlendDuration = 1;
    uint32_t m_BlendDestination = 0;
    uint32_t m_CurrentAnimation = 0;
    InterpolatorAnimationList* m_Animations;
    uint16_t m_KeyHint = 0;
    bool m_IndexErrorReported = false;
};

// The track interpolator of one value type: every track of that value type
// is sampled, whatever its interpolation; a first track of another value
// type is not sampled: the value stays zero.
// TrackT names the track class the kind is made for.
template <class T, class TrackT>
class InterpolatorVolmTyped : public InterpolatorVolm {
public:
    // The blend between two sampled values; the weight is not clamped, so
    // the frame past the end overshoots.
    struct TrackBlender {
        uint32_t StartTime = 0;
        uint32_t Duration = 1;
        void SetDuration(uint32_t duration) { Duration = duration == 0 ? 1 : duration; }
        void Blend(T& out, uint32_t time, const T& a, const T& b) const
        {
            const float w = (static_cast<float>(time) - static_cast<float>(StartTime)) / static_cast<float>(Duration);
            if constexpr (std::is_same_v<T, uint16_t>)
                out = static_cast<T>(Truncated(static_cast<float>(a) * (1.0f - w) + static_cast<float>(b) * w));
            else
                out = a * (1.0f - w) + b * w;
        }
        // Overshooting blends of the 16-bit kind stay within its range
        // before they are truncated.
        static float Truncated(float v) { return !(v >= 0.0f) ? 0.0f : (v > 65535.0f ? 65535.0f : v); }
    };

    InterpolatorVolmTyped() = default;

    // The first track of animation `index`, or null past the list or when it
    // has no track of the value type.
    const VOLM::TrackNormal<T>* Track(uint32_t index) const
    {
        const VOLM::Animation* animation = Animation(index);
        if (!animation || animation->GetNumberOfTracks() == 0)
            return nullptr;
        return dynamic_cast<const VOLM::TrackNormal<T>*>(*animation->TrackBegin());
    }

    Interpolator* Clone() const override
    {
        auto* clone = new InterpolatorVolmTyped();
        CopySettingsTo(*clone);
        ShareAnimationsWith(*clone);
        return clone;
    }

    using Interpolator::Evaluate;
    void Evaluate(float time, ozm_base::Any& value) override
    {
        if (!CheckIndex())
            return;
        const uint32_t ms = time > 0.0f ? (time < 4294967040.0f ? static_cast<uint32_t>(time) : 4294967040u) : 0u;
        const float seconds = static_cast<float>(ms) / 1000.0f;
        if (m_BlendRequested) {
            m_BlendRequested = false;
            m_Blender.SetDuration(m_BlendDuration);
            m_Blender.StartTime = ms;
            m_Blending = true;
        }
        T out{};
        if (m_Blending) {
            T a{};
            T b{};
            Sample(m_CurrentAnimation, a, seconds);
            Sample(m_BlendDestination, b, seconds);
            m_Blender.Blend(out, ms, a, b);
            if (static_cast<uint64_t>(ms) > static_cast<uint64_t>(m_Blender.StartTime) + m_Blender.Duration) {
                m_Blending = false;
                CurrentAnimation(m_BlendDestination);
                InterpolatorBlendFinishedSignal.Emit(this);
            }
        } else {
            Sample(m_CurrentAnimation, out, seconds);
        }
        value = out;
        ApplyModifiers(value);
    }

    const TrackBlender& Blender() const { return m_Blender; }

private:
    void Sample(uint32_t index, T& out, float seconds)
    {
        if (const VOLM::TrackNormal<T>* track = this->Track(index))
            track->ComputeValue(out, seconds, m_KeyHint);
    }

    TrackBlender m_Blender;
};

// The kinds, numbered as descriptions number them.
using InterpolatorVolmSimpleReal = InterpolatorVolmTyped<float, VOLM::TrackSimple_Real>;       // 0
using InterpolatorVolmSimpleU16 = InterpolatorVolmTyped<uint16_t, VOLM::TrackSimple_U16>;      // 1
using InterpolatorVolmSimpleVec3 = InterpolatorVolmTyped<oxa::Vector3, VOLM::TrackSimple_Vec3>; // 2
using InterpolatorVolmLinearReal = InterpolatorVolmTyped<float, VOLM::TrackLinear_Real>;       // 3
using InterpolatorVolmLinearVec3 = InterpolatorVolmTyped<oxa::Vector3, VOLM::TrackLinear_Vec3>; // 4
using InterpolatorVolmBezierReal = InterpolatorVolmTyped<float, VOLM::TrackBezier_Real>;       // 5
using InterpolatorVolmBezierVec3 = InterpolatorVolmTyped<oxa::Vector3, VOLM::TrackBezier_Vec3>; // 6
using InterpolatorVolmTCBReal = InterpolatorVolmTyped<float, VOLM::TrackTCB_Real>;             // 7
using InterpolatorVolmTCBVec3 = InterpolatorVolmTyped<oxa::Vector3, VOLM::TrackTCB_Vec3>;       // 8

extern template class InterpolatorVolmTyped<float, VOLM::TrackSimple_Real>;
extern template class InterpolatorVolmTyped<uint16_t, VOLM::TrackSimple_U16>;
extern template class InterpolatorVolmTyped<oxa::Vector3, VOLM::TrackSimple_Vec3>;
extern template class InterpolatorVolmTyped<float, VOLM::TrackLinear_Real>;
extern template class InterpolatorVolmTyped<oxa::Vector3, VOLM::TrackLinear_Vec3>;
extern template class InterpolatorVolmTyped<float, VOLM::TrackBezier_Real>;
extern template class InterpolatorVolmTyped<oxa::Vector3, VOLM::TrackBezier_Vec3>;
extern template class InterpolatorVolmTyped<float, VOLM::TrackTCB_Real>;
extern template class InterpolatorVolmTyped<oxa::Vector3, VOLM::TrackTCB_Vec3>;

} // namespace tavik
