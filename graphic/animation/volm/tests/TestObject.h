#pragma once

// An animated object for tests: a transform interface that owns its
// elements, records every layer-finished notification, and plays through
// its own animation data. Also builders of small animations.

#include <volm/Animation.h>
#include <volm/AnimationData.h>
#include <volm/KeyEvent.h>
#include <volm/TEEvent.h>
#include <volm/TrackDisplacement.h>
#include <volm/TrackEvent.h>
#include <volm/TrackLinear.h>
#include <volm/TrackSimple.h>
#include <volm/TransformElement.h>
#include <volm/TransformInterface.h>

#include <base/ContainerAllocator.h>
#include <base/RefPtr.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace volmtest {

class TestObject : public VOLM::TransformInterface {
public:
    // `layers` value slots per element; the data has as many slots.
    explicit TestObject(uint16_t layers = 4, uint16_t maxSubLayers = 4)
        : TransformInterface(layers), m_Data(layers, maxSubLayers)
    {
    }

    // Each slot the data reported finished, in order.
    std::vector<uint16_t> finished;
    // Called after recording, as a mixer would react (loop, replace).
    std::function<void(uint16_t slot)> onFinished;

    void CurrentAnimationIsFinished(uint16_t slot) override
    {
        finished.push_back(slot);
        if (onFinished)
            onFinished(slot);
    }
    const oxa::BasicString& GetName() const override { return m_Name; }

    // Makes, owns and registers an element of the object's slot count.
    template <class Element, class Value>
    Element* Add(const std::string& name, const Value& value)
    {
        return Keep(std::make_unique<Element>(GetMaxNumberOfLayers(), value, oxa::BasicString(name.c_str())));
    }
    VOLM::TEEvent* AddEvent(const std::string& name)
    {
        return Keep(std::make_unique<VOLM::TEEvent>(oxa::BasicString(name.c_str())));
    }
    // Owns an element without registering it.
    template <class Element>
    Element* Own(std::unique_ptr<Element> element)
    {
        Element* kept = element.get();
        m_Owned.push_back(std::move(element));
        return kept;
    }

    // Builds the render tracks: call once the elements are registered.
    VOLM::AnimationData& Data()
    {
        if (!m_Initialised) {
            m_Data.Init(this);
            m_Initialised = true;
        }
        return m_Data;
    }

    // Plays an animation in a slot from `time`.
    void Play(uint16_t slot, VOLM::Animation* animation, float time = 0.0f, float coef = 1.0f)
    {
        VOLM::LayerAnim la;
        la.layer = slot;
        la.animation = animation;
        la.startTime = time;
        la.blending = coef;
        Data().SetLayerAnim(this, la);
    }
    void Animate(float dt) { Data().Animate(this, dt); }

private:
    template <class Element>
    Element* Keep(std::unique_ptr<Element> element)
    {
        Element* kept = Own(std::move(element));
        AddElement(kept);
        return kept;
    }

    oxa::BasicString m_Name{"test object"};
    std::vector<std::unique_ptr<VOLM::TransformElement>> m_Owned;
    VOLM::AnimationData m_Data;
    bool m_Initialised = false;
};

// A new track named `name` with keys (time, value), in the given class.
template <class TrackT, class Value>
TrackT* MakeTrack(const std::string& name, std::initializer_list<std::pair<float, Value>> keys)
{
    auto* track = new TrackT;
    if (!name.empty())
        track->SetName(oxa::BasicString(name.c_str()));
    for (const auto& [time, value] : keys) {
        typename TrackT::Key key;
        key.Time = time;
        key.Value = value;
        track->AddKey(key);
    }
    return track;
}

// An animation of a duration holding the tracks, sorted, as read from files.
inline oxa::RefPtr<VOLM::Animation> MakeAnimation(float duration, std::initializer_list<VOLM::Track*> tracks,
                                                  bool delta = false)
{
    oxa::RefPtr<VOLM::Animation> animation(new VOLM::Animation);
    animation->SetDuration(duration);
    animation->SetDelta(delta);
    for (VOLM::Track* track : tracks)
        animation->AddTrack(track);
    animation->SortTracks();
    return animation;
}

// A real rising linearly from `from` at 0 to `to` at `duration`.
inline VOLM::Track* Ramp(const std::string& name, float duration, float from, float to)
{
    return MakeTrack<VOLM::TrackLinear_Real, float>(name, {{0.0f, from}, {duration, to}});
}

// A root motion going straight along x from 0 to `distance` over `duration`,
// without turning.
inline VOLM::Track* Walk(const std::string& name, float duration, float distance)
{
    auto* track = new VOLM::TrackDisplacement;
    track->SetName(oxa::BasicString(name.c_str()));
    track->SetTracks(MakeTrack<VOLM::TrackLinear_Vec3, oxa::Vector3>(
                         "", {{0.0f, oxa::Vector3(0, 0, 0)}, {duration, oxa::Vector3(distance, 0, 0)}}),
                     MakeTrack<VOLM::TrackLinear_Quat, oxa::Quaternion>(
                         "", {{0.0f, oxa::Quaternion::Identity}, {duration, oxa::Quaternion::Identity}}));
    return track;
}

// An event track with one event of each value at each time.
inline VOLM::Track* Events(const std::string& name, std::initializer_list<std::pair<float, uint32_t>> keys)
{
    auto* track = new VOLM::TrackEvent;
    track->SetName(oxa::BasicString(name.c_str()));
    for (const auto& [time, value] : keys)
        track->AddKey(VOLM::KeyEvent(time, value));
    return track;
}

} // namespace volmtest
