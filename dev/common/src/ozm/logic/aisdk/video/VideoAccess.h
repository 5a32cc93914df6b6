#pragma once

#include <ozm_aisdk/ResPtr.h>
#include <ozm_aisdk/Video.h>

#include <ozm_tavik/Video.h>

#include <cstdint>

namespace ai::video {

// Resolving a handle caches the resource it found; the name stays.
inline ResPtr& Mutable(const ResPtr& handle) { return const_cast<ResPtr&>(handle); }

// Direct: the handle must name a video.
inline tavik::Video* DirectVideo(const ResPtr& handle) { return Mutable(handle).Cast<tavik::Video>(); }

// Null when the resolved resource is not a video.
inline tavik::Video* AsVideo(const ResPtr& handle)
{
    ResPtr& resolved = Mutable(handle);
    return resolved.IsInstanceOf(VideoClass()) ? static_cast<tavik::Video*>(resolved.GetPtr()) : nullptr;
}

// Children only: each video child of the resource, in name order.
template <class Action>
void ForEachVideoChild(const ResPtr& handle, Action&& action)
{
    // The fan-out hands videos only.
    Mutable(handle).FanOut(VideoClass(),
                           [&action](ResPtr& child) { action(*static_cast<tavik::Video*>(child.GetPtr())); });
}

// Fan-out: the video itself, or else each of its video children.
template <class Action>
void ForEachVideo(const ResPtr& handle, Action&& action)
{
    if (tavik::Video* const video = AsVideo(handle))
        action(*video);
    else
        ForEachVideoChild(handle, action);
}

// The frame shown at once: decoded and handed to the viewers.
inline void ShowFrame(tavik::Video& video, uint32_t frame)
{
    video.Codec().Goto(frame);
    video.DoOneFrame();
}

// First video: the video itself, or the group's first video child; a group
// without one fails the cast to the video class.
tavik::Video* FirstVideo(const ResPtr& handle);

// The frame a keyframe variable holds; raises when the handle is no
// variable or holds no unsigned 32-bit number.
uint32_t KeyframeFrame(const ResPtr& keyframe);

} // namespace ai::video
