#pragma once

#include <ozm_aisdk/ResPtr.h>

#include <ozm_tavik/Video.h>

#include <cstdint>

namespace tavik {
class Resource;
}

namespace ai {

// The framework's videos reached by handle. A handle names a video (a
// tavik::Video) or a video group: any other resource, whose video children
// are its direct children in name order, references followed, that are
// videos. Each function resolves its handle first ("Resource not found: %s")
// and then follows one rule for groups:
//   fan-out: a video is acted on; a group's video children are, one after
//     the other; a group without any changes nothing;
//   children only: as fan-out, but a video named directly is left alone;
//   first video: a video is read; a group's first video child is, and a
//     group without one raises the cast error naming the video class;
//   direct: the handle must name a video (the cast error otherwise);
//   signal: a video's own signal, or a material's copy of it.
// Handles given as further arguments (keyframes, sounds, masters,
// interpolators) are resolved and cast for each video acted on. A keyframe
// is a variable holding a frame as an unsigned 32-bit number; another type
// raises an error naming the variable. Frames count from 1.

const ozm_base::Class* VideoClass();

// The decoding policies of a video while its panel is out of view.
struct VideoConstOptimizationType {
    static constexpr uint32_t None = 0;
    static constexpr uint32_t Partial = 1;
    static constexpr uint32_t FullSynch = 2;
    static constexpr uint32_t FullNotSynch = 3;
    static constexpr uint32_t OptimizationTypeCount = 4;
};

// --- Play and seek (fan-out). A range given by frames or keyframes is set
// before playing; a video already playing keeps playing, with the new range.
void VideoPlay(const ResPtr& handle);
void VideoPlay(const ResPtr& handle, uint32_t start, uint32_t stop);
void VideoPlay(const ResPtr& handle, const ResPtr& startKeyframe);
void VideoPlay(const ResPtr& handle, const ResPtr& startKeyframe, const ResPtr& stopKeyframe);
void VideoPlay(const ResPtr& handle, const ResPtr& startKeyframe, uint32_t stop);
void VideoPlay(const ResPtr& handle, uint32_t start, const ResPtr& stopKeyframe);
// Backwards, from the start frame (the higher one) down to the stop frame.
void VideoPlayReverse(const ResPtr& handle);
void VideoPlayReverse(const ResPtr& handle, uint32_t start, uint32_t stop);
void VideoPlayReverse(const ResPtr& handle, const ResPtr& startKeyframe);
void VideoPlayReverse(const ResPtr& handle, const ResPtr& startKeyframe, const ResPtr& stopKeyframe);
void VideoPlayReverse(const ResPtr& handle, const ResPtr& startKeyframe, uint32_t stop);
void VideoPlayReverse(const ResPtr& handle, uint32_t start, const ResPtr& stopKeyframe);
// Plays forwards, then shows the frame.
void VideoGotoPlay(const ResPtr& handle, uint32_t frame);
void VideoGotoPlay(const ResPtr& handle, const ResPtr& keyframe);
// The decoder goes to the start frame, which is decoded and shown.
void VideoGotoStart(const ResPtr& handle);
// The decoder goes to the frame, which is decoded and shown. The keyframe
// forms read the keyframe once, before visiting a group.
void VideoGotoStartKeyFrame(const ResPtr& handle, uint32_t frame);
void VideoGotoStartKeyFrame(const ResPtr& handle, const ResPtr& keyframe);
void VideoGoto(const ResPtr& handle, uint32_t frame);
void VideoGoto(const ResPtr& handle, const ResPtr& keyframe);
// Every video goes to the one frame at that position of the first video's
// range.
void VideoGotoFloat(const ResPtr& handle, float position);
// Stops, also a video that does not play (the stop signal is emitted).
void VideoStop(const ResPtr& handle);
void VideoStopOnly(const ResPtr& handle);
// Toggles the pause.
void VideoPause(const ResPtr& handle);
void VideoInitialize(const ResPtr& handle);
void VideoCatchUpWithMaster(const ResPtr& handle);
// Direct: a playing video ends as if its last frame was reached; any other
// video is left alone.
void VideoSkip(const ResPtr& handle);

// --- Settings (fan-out unless said otherwise).
void VideoSetStartFrame(const ResPtr& handle, uint32_t frame);
void VideoSetStartFrame(const ResPtr& handle, const ResPtr& keyframe);
void VideoSetStopFrame(const ResPtr& handle, uint32_t frame);
void VideoSetStopFrame(const ResPtr& handle, const ResPtr& keyframe);
void VideoSetLooping(const ResPtr& handle, bool loop);
void VideoSetFPS(const ResPtr& handle, uint32_t rate);
// An unknown type is refused by the video, with a warning.
void VideoSetOptimizationType(const ResPtr& handle, uint32_t type);
void VideoDropEveryOtherFrame(const ResPtr& handle, bool drop);
// Children only: each video child follows the sound (and takes the partial
// policy).
void VideoSetSound(const ResPtr& handle, const ResPtr& sound);
// Children only: each video child follows the master's time; a video is
// never its own master.
void VideoSynchronizeOnMaster(const ResPtr& handle, const ResPtr& master);
// Direct: the interpolator's values drive the frame rate.
void VideoInterpolateFps(const ResPtr& handle, const ResPtr& interpolator);
// Switches the panel optimizer on or off.
void VideoEnableOptimization(bool enable);

// --- Queries (first video unless said otherwise).
uint32_t VideoGetStartFrame(const ResPtr& handle);
uint32_t VideoFirstFrame(const ResPtr& handle);
uint32_t VideoGetStopFrame(const ResPtr& handle);
uint32_t VideoLastFrame(const ResPtr& handle);
uint32_t VideoGetLastFrame(const ResPtr& handle);
// The decoder's current frame and number of frames.
uint32_t VideoGetCurrentFrame(const ResPtr& handle);
uint32_t VideoGetLength(const ResPtr& handle);
// The picture's size; 0 while the decoder is closed.
uint32_t VideoGetWidth(const ResPtr& handle);
uint32_t VideoGetHeight(const ResPtr& handle);
bool VideoGetLooping(const ResPtr& handle);
bool VideoIsPlaying(const ResPtr& handle);
bool VideoIsPaused(const ResPtr& handle);
// Whether the decoder is open.
bool VideoIsInitialized(const ResPtr& handle);
// Truncated toward zero.
uint32_t VideoGetFPS(const ResPtr& handle);
// In the first video's range from its start frame to the frame before its
// stop frame.
uint32_t VideoPositionToFrameNumber(const ResPtr& handle, float position);
float VideoFrameNumberToPosition(const ResPtr& handle, uint32_t frame);
// A video's flag; a group's first video child's; false without one.
bool VideoIsDroppingEveryOtherFrame(const ResPtr& handle);
// A video's sound; for a group, the first sound of its video children.
tavik::Resource* VideoGetSound(const ResPtr& handle);
// A video's time; for a group, its last video child's; 0 without one.
float VideoGetTime(const ResPtr& handle);
// A video's file name and preload flag; null and false for any other
// resource.
const char* VideoFileName(const ResPtr& handle);
bool VideoPreload(const ResPtr& handle);
// Direct.
uint32_t VideoGetOptimizationType(const ResPtr& handle);
uint32_t VideoDecompressiontype(const ResPtr& handle);
// A video: the full name of its panel (`out` unchanged without one). Any
// other resource: the first two parts of its dotted name, or the whole name
// when it has fewer.
void VideoExtractPanelName(oxa::BasicString& out, const ResPtr& handle);

// Frame first + (last - first) * position, rounded; positions outside the
// 32-bit range of frames are clamped to it.
uint32_t VideoPositionToFrameNumber(uint32_t first, uint32_t last, float position);
// 1 at or past last, 0 before first.
float VideoFrameNumberToPosition(uint32_t first, uint32_t last, uint32_t frame);

// --- Signals (a video's own; a material's copy, counted over its videos).
tavik::Video::VideoSignal& VideoGetSignalPlay(const ResPtr& handle);
tavik::Video::VideoSignal& VideoGetSignalStop(const ResPtr& handle);
tavik::Video::VideoFrameSignal& VideoGetSignalFrameChange(const ResPtr& handle);
tavik::Video::VideoPausedSignal& VideoGetSignalPause(const ResPtr& handle);
tavik::Video::VideoSignal& VideoGetSignalLastFrame(const ResPtr& handle);
tavik::Video::VideoKeyframeSignalType& VideoGetSignalKeyFrame(const ResPtr& handle);
tavik::Video::VideoMarkerSignalType& VideoGetSignalMarker(const ResPtr& handle);

// Adds the video commands to the command manager, the marker, keyframe and
// skip commands among them.
void RegisterCommandsVideo();

} // namespace ai
