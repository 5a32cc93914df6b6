/*
 * Plays, positions, configures and queries videos through handles that name either a video or a
 * resource with videos below it. Most operations hand a lambda to ForEachVideo, while most queries
 * answer from the one video that FirstVideo picks. Frames are given as numbers or as keyframes,
 * which are variables that KeyframeFrame turns into numbers. Signal getters follow a different
 * rule: they take the signal from the video or from a material, through SignalOf.
 * RegisterCommandsVideo publishes the operations by name, using small wrappers where a function is
 * overloaded or a command waits for a signal.
 */
#include "VideoAccess.h"

#include "../block/SignalWait.h"

#include <ozm_aisdk/CommandManager.h>
#include <ozm_aisdk/CommandTemplate.h>
#include <ozm_aisdk/Video.h>
#include <ozm_aisdk/VideoMarker.h>
#include <ozm_aisdk/VideoSkipManager.h>

#include <ozm_tavik/Interpolator.h>
#include <ozm_tavik/MaterialResource.h>
#include <ozm_tavik/PanelOptimizer.h>
#include <ozm_tavik/PanelResource.h>
#include <ozm_tavik/SoundResource.h>
#include <ozm_tavik/VariableResource.h>

#include <base/Exception.h>

#include <cstdio>
#include <cstring>

namespace ai {

namespace video {

// Gives the video the handle names, or else the first one FirstChild finds below it. If there is
// none, DirectVideo raises an error instead of returning null, which is why the getters below use
// the result without testing it.
tavik::Video* FirstVideo(const ResPtr& handle)
{
    if (tavik::Video* const video = AsVideo(handle))
        return video;
    ResPtr first;
    if (!Mutable(handle).FirstChild(first, VideoClass()))
        return DirectVideo(handle); // raises the cast error
    return static_cast<tavik::Video*>(first.GetPtr());
}

// Reads the frame number held by a keyframe variable. A value of another type is not converted but
// raises an exception that names the keyframe and the type it holds.
uint32_t KeyframeFrame(const ResPtr& keyframe)
{
    const tavik::VariableResource* const variable = Mutable(keyframe).Cast<tavik::VariableResource>();
    if (const uint32_t* const frame = variable->GetValue()->Get<uint32_t>())
        return *frame;
    char message[oxa::Exception::kSize];
    // A long resource name is cut to fit the buffer, and the message still ends with a terminator.
    std::snprintf(message, sizeof message,
                  "The keyframe \"%s\" holds a value of type \"%s\", not a frame number (u32).",
                  Mutable(keyframe).GetName(), variable->GetValue()->GetTypeName());
    throw oxa::Exception(message);
}

} // namespace video

using video::AsVideo;
using video::DirectVideo;
using video::FirstVideo;
using video::ForEachVideo;
using video::ForEachVideoChild;
using video::KeyframeFrame;
using video::Mutable;
using video::ShowFrame;

namespace {

// Signal rule: a video's own signal, else the material's copy of it.
template <class Signal>
Signal& SignalOf(const ResPtr& handle, Signal tavik::Video::*own, Signal tavik::MaterialResource::*copy)
{
    // One Signal type is deduced from both member pointers, so a video's signal and the material's
    // copy must have the same type.
    if (tavik::Video* const video = AsVideo(handle))
        return video->*own;
    // A handle that is not a video is taken to be a material; videos below it are not searched,
    // unlike in FirstVideo.
    return Mutable(handle).Cast<tavik::MaterialResource>()->*copy;
}

using PlayOperation = void (tavik::Video::*)();
// The direction is passed as a member pointer, so PlayRange and PlayFrom serve both forward and
// reverse playing.
constexpr PlayOperation kForwards = &tavik::Video::Play;
constexpr PlayOperation kBackwards = &tavik::Video::PlayReverse;

// A frame given as a number, or as a keyframe read for each video.
uint32_t FrameFrom(uint32_t frame) { return frame; }
// Overloading lets PlayRange take any mix of the two: with start 10 and a keyframe as stop, the 10
// passes through and the keyframe is read.
uint32_t FrameFrom(const ResPtr& keyframe) { return KeyframeFrame(keyframe); }

// Start and stop frame from numbers or keyframes, then play.
template <class Start, class Stop>
void PlayRange(const ResPtr& handle, const Start& start, const Stop& stop, PlayOperation play)
{
    ForEachVideo(handle, [&](tavik::Video& video) {
        // Both frames are read before either is set. If a keyframe holds the wrong type, the
        // exception leaves this video's range unchanged, though videos handled earlier may already
        // be playing.
        const uint32_t first = FrameFrom(start);
        const uint32_t last = FrameFrom(stop);
        video.StartFrame(first);
        video.StopFrame(last);
        (video.*play)();
    });
}

// Start frame from a keyframe, then play.
void PlayFrom(const ResPtr& handle, const ResPtr& start, PlayOperation play)
{
    ForEachVideo(handle, [&](tavik::Video& video) {
        // The stop frame is left as it was; a wrong keyframe raises before the start frame is set
        // or playing begins.
        video.StartFrame(FrameFrom(start));
        (video.*play)();
    });
}

// A position turned into a whole number of frames; what lies outside the
// 32-bit range (a negative or huge position, or none at all) is clamped.
uint32_t FramesOf(float frames)
{
    // Written as a negated test so that NaN, for which every ordered comparison is false, gives 0
    // as negative values do.
    if (!(frames >= 0.0f))
        return 0;
    // The limit is 2^32, because a float cannot hold UINT32_MAX exactly. Converting a float at or
    // above the limit to uint32_t would be undefined, so it is caught before the cast.
    if (frames >= 4294967296.0f)
        return UINT32_MAX;
    // The cast drops the fraction, so 25.5 gives 25; callers that want rounding add 0.5 first.
    return static_cast<uint32_t>(frames);
}

// The commands whose names differ from the functions they run, or whose
// functions have several forms.
void VideoPlayFull(ResPtr& handle) { VideoPlay(handle); }
void VideoPlayStartKF(ResPtr& handle, ResPtr& start) { VideoPlay(handle, start); }
void VideoPlayStartStopKF(ResPtr& handle, ResPtr& start, ResPtr& stop) { VideoPlay(handle, start, stop); }
void VideoGotoKeyframe(ResPtr& handle, ResPtr& keyframe) { VideoGoto(handle, keyframe); }
// The wait commands take their signal from the public getters, so they accept a video or a
// material by the same rule.
void VideoWaitSignalPlay(ResPtr& handle) { WaitFor(VideoGetSignalPlay(handle)); }
void VideoWaitSignalStop(ResPtr& handle) { WaitFor(VideoGetSignalStop(handle)); }
void VideoWaitSignalFrameChange(ResPtr& handle) { WaitFor(VideoGetSignalFrameChange(handle)); }
void VideoWaitSignalPause(ResPtr& handle) { WaitFor(VideoGetSignalPause(handle)); }
void VideoWaitSignalLastFrame(ResPtr& handle) { WaitFor(VideoGetSignalLastFrame(handle)); }
void VideoWaitSignalKeyFrame(ResPtr& handle) { WaitFor(VideoGetSignalKeyFrame(handle)); }
void VideoWaitSignalMarker(ResPtr& handle) { WaitFor(VideoGetSignalMarker(handle)); }

} // namespace

const ozm_base::Class* VideoClass() { return tavik::Video::GetStaticType(); }

void VideoPlay(const ResPtr& handle)
{
    ForEachVideo(handle, [](tavik::Video& video) { video.Play(); });
}

void VideoPlay(const ResPtr& handle, uint32_t start, uint32_t stop) { PlayRange(handle, start, stop, kForwards); }
void VideoPlay(const ResPtr& handle, const ResPtr& startKeyframe) { PlayFrom(handle, startKeyframe, kForwards); }

void VideoPlay(const ResPtr& handle, const ResPtr& startKeyframe, const ResPtr& stopKeyframe)
{
    PlayRange(handle, startKeyframe, stopKeyframe, kForwards);
}

void VideoPlay(const ResPtr& handle, const ResPtr& startKeyframe, uint32_t stop)
{
    PlayRange(handle, startKeyframe, stop, kForwards);
}

void VideoPlay(const ResPtr& handle, uint32_t start, const ResPtr& stopKeyframe)
{
    PlayRange(handle, start, stopKeyframe, kForwards);
}

void VideoPlayReverse(const ResPtr& handle)
{
    ForEachVideo(handle, [](tavik::Video& video) { video.PlayReverse(); });
}

// Start and stop are not swapped for reverse playing: start still goes to StartFrame and stop to
// StopFrame.
void VideoPlayReverse(const ResPtr& handle, uint32_t start, uint32_t stop)
{
    PlayRange(handle, start, stop, kBackwards);
}

void VideoPlayReverse(const ResPtr& handle, const ResPtr& startKeyframe)
{
    PlayFrom(handle, startKeyframe, kBackwards);
}

void VideoPlayReverse(const ResPtr& handle, const ResPtr& startKeyframe, const ResPtr& stopKeyframe)
{
    PlayRange(handle, startKeyframe, stopKeyframe, kBackwards);
}

void VideoPlayReverse(const ResPtr& handle, const ResPtr& startKeyframe, uint32_t stop)
{
    PlayRange(handle, startKeyframe, stop, kBackwards);
}

void VideoPlayReverse(const ResPtr& handle, uint32_t start, const ResPtr& stopKeyframe)
{
    PlayRange(handle, start, stopKeyframe, kBackwards);
}

void VideoGotoPlay(const ResPtr& handle, uint32_t frame)
{
    ForEachVideo(handle, [frame](tavik::Video& video) {
        video.Play();
        // The frame is shown after Play, so the requested frame is applied last, over whatever
        // position Play left.
        ShowFrame(video, frame);
    });
}

void VideoGotoPlay(const ResPtr& handle, const ResPtr& keyframe)
{
    ForEachVideo(handle, [&](tavik::Video& video) {
        // Read before Play, so a keyframe of the wrong type raises without starting this video.
        const uint32_t frame = KeyframeFrame(keyframe);
        video.Play();
        ShowFrame(video, frame);
    });
}

void VideoGotoStart(const ResPtr& handle)
{
    // Each video goes to its own start frame, so several videos under one handle may show
    // different frames.
    ForEachVideo(handle, [](tavik::Video& video) { ShowFrame(video, video.StartFrame()); });
}

// Shows the given frame; despite the name, the video's start frame is not set here. VideoGoto and
// VideoGotoFloat both end up in this function.
void VideoGotoStartKeyFrame(const ResPtr& handle, uint32_t frame)
{
    ForEachVideo(handle, [frame](tavik::Video& video) { ShowFrame(video, frame); });
}

void VideoGotoStartKeyFrame(const ResPtr& handle, const ResPtr& keyframe)
{
    // The keyframe is read once, before any video is visited, so a wrong keyframe raises before
    // any video has moved.
    VideoGotoStartKeyFrame(handle, KeyframeFrame(keyframe));
}

void VideoGoto(const ResPtr& handle, uint32_t frame) { VideoGotoStartKeyFrame(handle, frame); }
void VideoGoto(const ResPtr& handle, const ResPtr& keyframe) { VideoGotoStartKeyFrame(handle, keyframe); }

void VideoGotoFloat(const ResPtr& handle, float position)
{
    // The position is converted with the range of the first video, and the resulting frame number
    // then goes to all videos visited. Videos with other ranges get the same frame, not the same
    // relative position.
    VideoGotoStartKeyFrame(handle, VideoPositionToFrameNumber(handle, position));
}

void VideoStop(const ResPtr& handle)
{
    ForEachVideo(handle, [](tavik::Video& video) { video.Stop(); });
}

void VideoStopOnly(const ResPtr& handle)
{
    ForEachVideo(handle, [](tavik::Video& video) { video.StopOnly(); });
}

void VideoPause(const ResPtr& handle)
{
    ForEachVideo(handle, [](tavik::Video& video) { video.Pause(); });
}

void VideoInitialize(const ResPtr& handle)
{
    ForEachVideo(handle, [](tavik::Video& video) { video.Initialize(); });
}

void VideoCatchUpWithMaster(const ResPtr& handle)
{
    ForEachVideo(handle, [](tavik::Video& video) { video.CatchUpWithMaster(); });
}

void VideoSkip(const ResPtr& handle)
{
    // Works on the video the handle names and does not look for videos below it. One that is not
    // playing is left alone.
    tavik::Video* const video = DirectVideo(handle);
    if (video->Playing())
        video->Skip();
}

void VideoSetStartFrame(const ResPtr& handle, uint32_t frame)
{
    ForEachVideo(handle, [frame](tavik::Video& video) { video.StartFrame(frame); });
}

void VideoSetStartFrame(const ResPtr& handle, const ResPtr& keyframe)
{
    ForEachVideo(handle, [&](tavik::Video& video) { video.StartFrame(KeyframeFrame(keyframe)); });
}

void VideoSetStopFrame(const ResPtr& handle, uint32_t frame)
{
    ForEachVideo(handle, [frame](tavik::Video& video) { video.StopFrame(frame); });
}

void VideoSetStopFrame(const ResPtr& handle, const ResPtr& keyframe)
{
    ForEachVideo(handle, [&](tavik::Video& video) { video.StopFrame(KeyframeFrame(keyframe)); });
}

void VideoSetLooping(const ResPtr& handle, bool loop)
{
    ForEachVideo(handle, [loop](tavik::Video& video) { video.Loop(loop); });
}

void VideoSetFPS(const ResPtr& handle, uint32_t rate)
{
    // The rate comes in as a whole number, so a fractional rate such as 29.97 cannot be set
    // through this function.
    ForEachVideo(handle, [rate](tavik::Video& video) { video.FrameRate(static_cast<float>(rate)); });
}

void VideoSetOptimizationType(const ResPtr& handle, uint32_t type)
{
    ForEachVideo(handle,
                 [type](tavik::Video& video) { video.OptimizationType(static_cast<tavik::EOptimizationType>(type)); });
}

void VideoDropEveryOtherFrame(const ResPtr& handle, bool drop)
{
    ForEachVideo(handle, [drop](tavik::Video& video) { video.DropEveryOtherFrame(drop); });
}

void VideoSetSound(const ResPtr& handle, const ResPtr& sound)
{
    // The sound handle is resolved inside the lambda, so it is not looked at unless a video is
    // visited.
    ForEachVideoChild(handle,
                      [&](tavik::Video& video) { video.Sound(Mutable(sound).Cast<tavik::SoundResource>()); });
}

void VideoSynchronizeOnMaster(const ResPtr& handle, const ResPtr& master)
{
    // The master has to be a video itself: DirectVideo raises for a handle that merely has videos
    // below it.
    ForEachVideoChild(handle, [&](tavik::Video& video) { video.SetVideoMaster(DirectVideo(master)); });
}

void VideoInterpolateFps(const ResPtr& handle, const ResPtr& interpolator)
{
    tavik::Video* const video = DirectVideo(handle);
    video->InterpolateFps(Mutable(interpolator).Cast<tavik::Interpolator>());
}

// Takes no handle, because the switch belongs to the shared panel optimizer and not to one video.
void VideoEnableOptimization(bool enable) { tavik::PanelOptimizer::GetSingletonInstance()->OnOptimize(enable); }

uint32_t VideoGetStartFrame(const ResPtr& handle) { return FirstVideo(handle)->StartFrame(); }
uint32_t VideoFirstFrame(const ResPtr& handle) { return VideoGetStartFrame(handle); }
uint32_t VideoGetStopFrame(const ResPtr& handle) { return FirstVideo(handle)->StopFrame(); }
// Returns the stop frame, which is part of the range set for playing. VideoGetLastFrame below asks
// the video for its LastFrame instead, so the two are not interchangeable.
uint32_t VideoLastFrame(const ResPtr& handle) { return VideoGetStopFrame(handle); }
uint32_t VideoGetLastFrame(const ResPtr& handle) { return FirstVideo(handle)->LastFrame(); }
// The current frame and the length come from the codec, while the start and stop frames come from
// the video.
uint32_t VideoGetCurrentFrame(const ResPtr& handle) { return FirstVideo(handle)->Codec().CurrentFrame(); }
uint32_t VideoGetLength(const ResPtr& handle) { return FirstVideo(handle)->Codec().Length(); }

uint32_t VideoGetWidth(const ResPtr& handle)
{
    const tavik::Video* const video = FirstVideo(handle);
    // The size is reported as 0 until the codec is open, so a caller can take 0 to mean not known
    // yet.
    return video->Codec().IsOpened() ? video->Width() : 0;
}

uint32_t VideoGetHeight(const ResPtr& handle)
{
    const tavik::Video* const video = FirstVideo(handle);
    return video->Codec().IsOpened() ? video->Height() : 0;
}

bool VideoGetLooping(const ResPtr& handle) { return FirstVideo(handle)->Loop(); }
bool VideoIsPlaying(const ResPtr& handle) { return FirstVideo(handle)->Playing(); }
bool VideoIsPaused(const ResPtr& handle) { return FirstVideo(handle)->Paused(); }
// Being initialized means here that the codec is open, the same condition that the width and
// height depend on.
bool VideoIsInitialized(const ResPtr& handle) { return FirstVideo(handle)->Codec().IsOpened(); }
// The fraction is cut off, so a rate of 29.97 is reported as 29.
uint32_t VideoGetFPS(const ResPtr& handle) { return FramesOf(FirstVideo(handle)->FrameRate()); }

uint32_t VideoPositionToFrameNumber(const ResPtr& handle, float position)
{
    const tavik::Video* const video = FirstVideo(handle);
    // The stop frame counts as one past the last frame. With start 0 and stop 100 the range is 0
    // to 99, and position 1 gives frame 99.
    return VideoPositionToFrameNumber(video->StartFrame(), video->StopFrame() - 1, position);
}

float VideoFrameNumberToPosition(const ResPtr& handle, uint32_t frame)
{
    const tavik::Video* const video = FirstVideo(handle);
    // Uses the same range as the conversion above, so that positions and frames agree in both
    // directions.
    return VideoFrameNumberToPosition(video->StartFrame(), video->StopFrame() - 1, frame);
}

bool VideoIsDroppingEveryOtherFrame(const ResPtr& handle)
{
    if (const tavik::Video* const video = AsVideo(handle))
        return video->IsDroppingEveryOtherFrame();
    // Without a video of its own, the handle answers from the first video found at any depth. If
    // there is none the result is false, where FirstVideo would raise an error.
    ResPtrList videos;
    Mutable(handle).GetChildrenRecursive(videos, VideoClass());
    return !videos.empty() && DirectVideo(videos.front())->IsDroppingEveryOtherFrame();
}

tavik::Resource* VideoGetSound(const ResPtr& handle)
{
    tavik::Resource* sound = nullptr;
    ForEachVideo(handle, [&sound](tavik::Video& video) {
        // The first video that has a sound decides the result; later ones are still visited but do
        // not replace it. Null means that no visited video has a sound.
        if (!sound)
            sound = video.Sound();
    });
    return sound;
}

float VideoGetTime(const ResPtr& handle)
{
    float time = 0.0f;
    // Each video visited overwrites the time, so the last one decides, unlike in VideoGetSound.
    // With no video the result stays 0.
    ForEachVideo(handle, [&time](tavik::Video& video) { time = video.Time(); });
    return time;
}

const char* VideoFileName(const ResPtr& handle)
{
    // AsVideo gives null for a handle that is not a video, so the caller gets a null name here and
    // not an error.
    const tavik::Video* const video = AsVideo(handle);
    return video ? video->FileName() : nullptr;
}

bool VideoPreload(const ResPtr& handle)
{
    // A handle that is not a video gives false, the same answer as a video that does not preload.
    const tavik::Video* const video = AsVideo(handle);
    return video && video->Preload();
}

// These two need a handle that names a video itself; they do not fall back to a video below it as
// the getters above do.
uint32_t VideoGetOptimizationType(const ResPtr& handle) { return DirectVideo(handle)->OptimizationType(); }
uint32_t VideoDecompressiontype(const ResPtr& handle) { return DirectVideo(handle)->Decompressiontype(); }

void VideoExtractPanelName(oxa::BasicString& out, const ResPtr& handle)
{
    if (const tavik::Video* const video = AsVideo(handle)) {
        // A video without a panel leaves out untouched, so a caller that reuses the string may
        // still find its earlier text there.
        if (const tavik::PanelResource* const panel = video->Panel()) {
            out.clear();
            panel->GetFullPathName(out);
        }
        return;
    }
    // A resource below a panel (a state of it, say) names the panel by the
    // first two parts of its own name.
    const char* const name = Mutable(handle).GetName();
    // The name is cut at its second dot: "Scene.Panel.State" gives "Scene.Panel". "Scene.Panel"
    // has no second dot and is kept whole, as is "Scene", which has none.
    const char* const firstDot = std::strchr(name, '.');
    if (!firstDot) {
        out = name;
        return;
    }
    const char* const secondDot = std::strchr(firstDot + 1, '.');
    out.assign(name, secondDot ? static_cast<size_t>(secondDot - name) : std::strlen(name));
}

uint32_t VideoPositionToFrameNumber(uint32_t first, uint32_t last, float position)
{
    const uint32_t span = last - first;
    // Adding 0.5 before the fraction is cut rounds to the nearest frame. With first 10, last 20
    // and position 0.26, 2.6 becomes 3.1, then 3, and the result is 13. A negative position gives
    // first, as FramesOf turns it into 0; a position over 1 goes beyond last.
    return first + FramesOf(static_cast<float>(span) * position + 0.5f);
}

float VideoFrameNumberToPosition(uint32_t first, uint32_t last, uint32_t frame)
{
    // Tested first, so that a range of a single frame does not reach the division with a zero
    // divisor: first 5, last 5 and frame 5 give 1.
    if (frame >= last)
        return 1.0f;
    // Before the range the unsigned difference would wrap.
    if (frame < first)
        return 0.0f;
    // Reached with first <= frame < last, so the divisor is at least 1. Frame 15 in the range 10
    // to 20 gives 5 / 10 = 0.5.
    return static_cast<float>(frame - first) / static_cast<float>(last - first);
}

tavik::Video::VideoSignal& VideoGetSignalPlay(const ResPtr& handle)
{
    // Both pointers have to name the same event. Play, stop and last frame share one signal type,
    // so the compiler would not notice if a play signal were paired with a stop signal.
    return SignalOf(handle, &tavik::Video::VideoPlaySignal, &tavik::MaterialResource::VideoPlaySignal);
}

tavik::Video::VideoSignal& VideoGetSignalStop(const ResPtr& handle)
{
    return SignalOf(handle, &tavik::Video::VideoStopSignal, &tavik::MaterialResource::VideoStopSignal);
}

tavik::Video::VideoFrameSignal& VideoGetSignalFrameChange(const ResPtr& handle)
{
    return SignalOf(handle, &tavik::Video::VideoFrameChangeSignal, &tavik::MaterialResource::VideoFrameChangeSignal);
}

tavik::Video::VideoPausedSignal& VideoGetSignalPause(const ResPtr& handle)
{
    return SignalOf(handle, &tavik::Video::VideoPauseSignal, &tavik::MaterialResource::VideoPauseSignal);
}

tavik::Video::VideoSignal& VideoGetSignalLastFrame(const ResPtr& handle)
{
    return SignalOf(handle, &tavik::Video::VideoLastFrameSignal, &tavik::MaterialResource::VideoLastFrameSignal);
}

tavik::Video::VideoKeyframeSignalType& VideoGetSignalKeyFrame(const ResPtr& handle)
{
    return SignalOf(handle, &tavik::Video::VideoKeyframeSignal, &tavik::MaterialResource::VideoKeyframeSignal);
}

tavik::Video::VideoMarkerSignalType& VideoGetSignalMarker(const ResPtr& handle)
{
    return SignalOf(handle, &tavik::Video::VideoMarkerSignal, &tavik::MaterialResource::VideoMarkerSignal);
}

// Functions with one form are registered directly. Overloaded ones go through the wrappers above,
// because their address alone would not say which form is meant. A new overload of a function
// listed here would therefore call for a wrapper too.
void RegisterCommandsVideo()
{
    CommandManager::AddCommand(MakeCommand("VideoPlayFull", &VideoPlayFull));
    CommandManager::AddCommand(MakeCommand("VideoPlayStartKF", &VideoPlayStartKF));
    CommandManager::AddCommand(MakeCommand("VideoPlayStartStopKF", &VideoPlayStartStopKF));
    // The command name differs from VideoGoto, which also has a form taking a frame number; this
    // command takes a keyframe.
    CommandManager::AddCommand(MakeCommand("VideoGotoKeyframe", &VideoGotoKeyframe));
    CommandManager::AddCommand(MakeCommand("VideoStop", &VideoStop));
    CommandManager::AddCommand(MakeCommand("VideoPause", &VideoPause));
    CommandManager::AddCommand(MakeCommand("VideoSetLooping", &VideoSetLooping));
    CommandManager::AddCommand(MakeCommand("VideoGotoStart", &VideoGotoStart));
    CommandManager::AddCommand(MakeCommand("VideoGotoNextKeyFrame", &VideoGotoNextKeyFrame));
    CommandManager::AddCommand(MakeCommand("VideoGotoPrevKeyFrame", &VideoGotoPrevKeyFrame));
    CommandManager::AddCommand(MakeCommand("VideoSetFPS", &VideoSetFPS));
    CommandManager::AddCommand(MakeCommand("VideoEnableOptimization", &VideoEnableOptimization));
    CommandManager::AddCommand(MakeCommand("VideoSetOptimizationType", &VideoSetOptimizationType));
    CommandManager::AddCommand(MakeCommand("VideoSkip", &VideoSkip));
    CommandManager::AddCommand(MakeCommand("VideoSkipUsingKeyboard", &VideoSkipUsingKeyboard));
    CommandManager::AddCommand(MakeCommand("VideoSkipUsingMouse", &VideoSkipUsingMouse));
    CommandManager::AddCommand(MakeCommand("VideoInterpolateFps", &VideoInterpolateFps));
    CommandManager::AddCommand(MakeCommand("VideoInitialize", &VideoInitialize));
    CommandManager::AddCommand(MakeCommand("VideoSetSound", &VideoSetSound));
    CommandManager::AddCommand(MakeCommand("VideoSynchronizeOnMaster", &VideoSynchronizeOnMaster));
    CommandManager::AddCommand(MakeCommand("VideoDropEveryOtherFrame", &VideoDropEveryOtherFrame));
    CommandManager::AddCommand(MakeCommand("VideoCatchUpWithMaster", &VideoCatchUpWithMaster));
    CommandManager::AddCommand(MakeCommand("VideoWaitSignalPlay", &VideoWaitSignalPlay));
    CommandManager::AddCommand(MakeCommand("VideoWaitSignalStop", &VideoWaitSignalStop));
    CommandManager::AddCommand(MakeCommand("VideoWaitSignalFrameChange", &VideoWaitSignalFrameChange));
    CommandManager::AddCommand(MakeCommand("VideoWaitSignalPause", &VideoWaitSignalPause));
    CommandManager::AddCommand(MakeCommand("VideoWaitSignalLastFrame", &VideoWaitSignalLastFrame));
    CommandManager::AddCommand(MakeCommand("VideoWaitSignalKeyFrame", &VideoWaitSignalKeyFrame));
    CommandManager::AddCommand(MakeCommand("VideoWaitSignalMarker", &VideoWaitSignalMarker));
}

} // namespace ai
