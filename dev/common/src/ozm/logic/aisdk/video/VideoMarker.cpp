/*
 * Adds, moves and lists a video's markers and steers its playback by keyframes, mostly through
 * resource handles. Adding, removing and listing settle on one video through FirstVideo, while the
 * keyframe jumps and plays run on each video of a group through ForEachVideo. Moving a marker is
 * stricter and needs a handle that names the video itself. The calls for a marker's flag and tag
 * take the marker alone and touch no video.
 */
#include "VideoAccess.h"

#include <ozm_aisdk/VideoMarker.h>

#include <ozm_tavik/VariableResource.h>

#include <base/AllocationOperators.h>
#include <base/Mem.h>

#include <new>
#include <vector>

namespace ai {

using video::FirstVideo;
using video::ForEachVideo;
using video::KeyframeFrame;
using video::ShowFrame;

tavik::VideoMarker* VideoAddMarker(const ResPtr& handle, uint32_t frame, const char* name, bool enabled, void* tag)
{
    // Resolved before the allocation: a handle that yields no video fails here, with no block
    // taken yet.
    tavik::Video* const video = FirstVideo(handle);
    void* const block = oxa::ClassAllocation::NewFrom(sizeof(tavik::VideoMarker), oxa::Mem::GetGeneralAlloc());
    if (!block)
        return nullptr;
    auto* const marker = new (block) tavik::VideoMarker();
    marker->m_Frame = frame;
    marker->m_Enabled = enabled ? 1 : 0;
    marker->m_Video = video;
    marker->m_UserData = tag;
    // A longer name is cut: the field holds kMaxNameLength characters and
    // the terminating zero.
    for (uint32_t i = 0; name && name[i] != '\0' && i < tavik::VideoMarker::kMaxNameLength; ++i)
        marker->m_Name[i] = name[i];
    // Added last, because the video files the marker by its frame, which must be set by now.
    video->AddMarker(marker);
    return marker;
}

void VideoAddMarker(const ResPtr& handle, tavik::VideoMarker* marker) { FirstVideo(handle)->AddMarker(marker); }
void VideoRemoveMarker(const ResPtr& handle, tavik::VideoMarker* marker) { FirstVideo(handle)->RemoveMarker(marker); }

void VideoEnumerateMarkers(const ResPtr& handle, tavik::VideoMarkerList& list)
{
    FirstVideo(handle)->EnumerateMarkers(list);
}

void VideoMarkerFrame(const ResPtr& handle, tavik::VideoMarker* marker, uint32_t frame)
{
    // The video files the marker under the frame it had when added.
    tavik::Video* const video = video::DirectVideo(handle);
    // Moving a marker from frame 10 to 40 erases it while it still says 10, then files it anew
    // under 40.
    video->EraseMarker(marker);
    marker->m_Frame = frame;
    video->AddMarker(marker);
}

void VideoEnableMarker(tavik::VideoMarker* marker, bool enabled) { marker->m_Enabled = enabled ? 1 : 0; }
void* VideoMarkerTag(const tavik::VideoMarker* marker) { return marker->m_UserData; }
void VideoMarkerTag(tavik::VideoMarker* marker, void* tag) { marker->m_UserData = tag; }

void VideoEnumerateKeyFrames(const ResPtr& handle, VideoKeyframeList& list)
{
    std::vector<tavik::Resource*> keyframes;
    FirstVideo(handle)->EnumerateKeyframes(keyframes);
    // Entries are appended, so whatever the list held before stays in front.
    for (tavik::Resource* keyframe : keyframes)
        list.emplace_back(keyframe);
}

void VideoGotoNextKeyFrame(const ResPtr& handle)
{
    ForEachVideo(handle, [](tavik::Video& video) { video.Codec().GotoNextKF(); });
}

void VideoGotoPrevKeyFrame(const ResPtr& handle)
{
    ForEachVideo(handle, [](tavik::Video& video) { video.Codec().GotoPrevKF(); });
}

void VideoPlayToNextKF(const ResPtr& handle)
{
    ForEachVideo(handle, [](tavik::Video& video) {
        // Without a next keyframe the start and stop frames stay as they were and the video just
        // plays.
        if (tavik::VariableResource* const next = video.NextKeyframe()) {
            const uint32_t stop = KeyframeFrame(ResPtr(next));
            video.StartFrame(video.Codec().CurrentFrame());
            video.StopFrame(stop);
        }
        video.Play();
    });
}

void VideoPlayToNextKF(const ResPtr& handle, const ResPtr& keyframe)
{
    ForEachVideo(handle, [&keyframe](tavik::Video& video) {
        const uint32_t start = KeyframeFrame(keyframe);
        // The seek comes first so that NextKeyframe is asked with the video already sent to the
        // start frame.
        ShowFrame(video, start);
        if (tavik::VariableResource* const next = video.NextKeyframe()) {
            const uint32_t stop = KeyframeFrame(ResPtr(next));
            video.StartFrame(start);
            video.StopFrame(stop);
        }
        video.Play();
    });
}

} // namespace ai
