#pragma once

#include <ozm_aisdk/ResPtr.h>

#include <ozm_tavik/Video.h>
#include <ozm_tavik/VideoMarker.h>

#include <base/ContainerAllocator.h>

#include <cstdint>

namespace ai {

// Markers and keyframes of the framework's videos. The functions marked
// "first video" act on the handle's video, or on a group's first video
// child (a group without one raises the cast error naming the video
// class); "fan-out" ones on the video or on each video child of a group.

// The keyframe variables of a video, as handles.
using VideoKeyframeList = oxa::List<ResPtr>;

// First video. Makes a marker for the frame (the name cut to
// tavik::VideoMarker::kMaxNameLength characters) and adds it; null, adding
// nothing, when it cannot be allocated. The caller owns the marker: it
// removes it from every video it was added to, then frees it with
// oxa::ClassAllocation::GeneralDelete.
tavik::VideoMarker* VideoAddMarker(const ResPtr& handle, uint32_t frame, const char* name, bool enabled, void* tag);
// First video: adds the marker under its frame; a marker added twice fires
// twice.
void VideoAddMarker(const ResPtr& handle, tavik::VideoMarker* marker);
// First video: takes out every occurrence of the marker, which is not freed.
void VideoRemoveMarker(const ResPtr& handle, tavik::VideoMarker* marker);
// First video: appends the markers by frame, in order of addition within a
// frame; what the list held stays.
void VideoEnumerateMarkers(const ResPtr& handle, tavik::VideoMarkerList& list);
// The handle must name a video: moves one occurrence of the marker to the
// frame.
void VideoMarkerFrame(const ResPtr& handle, tavik::VideoMarker* marker, uint32_t frame);
// A disabled marker stays in its video and does not fire.
void VideoEnableMarker(tavik::VideoMarker* marker, bool enabled);
void* VideoMarkerTag(const tavik::VideoMarker* marker);
void VideoMarkerTag(tavik::VideoMarker* marker, void* tag);

// First video: appends a handle to each keyframe variable, by frame.
void VideoEnumerateKeyFrames(const ResPtr& handle, VideoKeyframeList& list);
// Fan-out: the decoder goes to the next or previous key frame of the file.
void VideoGotoNextKeyFrame(const ResPtr& handle);
void VideoGotoPrevKeyFrame(const ResPtr& handle);
// Fan-out: plays from the current frame to the next keyframe variable's
// frame; without one the range stays as it was.
void VideoPlayToNextKF(const ResPtr& handle);
// Fan-out: shows the keyframe's frame, then plays from it to the next
// keyframe variable's frame; without one the range stays as it was.
void VideoPlayToNextKF(const ResPtr& handle, const ResPtr& keyframe);

} // namespace ai
