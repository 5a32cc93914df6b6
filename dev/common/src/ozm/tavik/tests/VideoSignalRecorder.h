/*
 * Turns the signals of a tavik::Video into a list of texts that a test can compare with the
 * sequence it expects. The constructor connects one private slot to each of nine signals, and each
 * slot appends one text to the shared list, so the list keeps the order in which the slots were
 * called. Take hands the list over and starts an empty one, which lets a test check one step at a
 * time.
 */
#pragma once

// Writes down every signal of one video, in order, as short texts.

#include <ozm_tavik/Video.h>
#include <ozm_tavik/VideoMarker.h>

#include <base/SlotHolder.h>

#include <string>
#include <vector>

namespace tavik_test {

class VideoSignalRecorder {
public:
    explicit VideoSignalRecorder(tavik::Video& video)
    {
        m_Slots.Connect(video.VideoPlaySignal, this, &VideoSignalRecorder::OnPlay);
        m_Slots.Connect(video.VideoStopSignal, this, &VideoSignalRecorder::OnStop);
        m_Slots.Connect(video.VideoFrameChangeSignal, this, &VideoSignalRecorder::OnFrame);
        m_Slots.Connect(video.VideoPauseSignal, this, &VideoSignalRecorder::OnPause);
        m_Slots.Connect(video.VideoLastFrameSignal, this, &VideoSignalRecorder::OnLast);
        m_Slots.Connect(video.VideoFinishedSignal, this, &VideoSignalRecorder::OnFinished);
        m_Slots.Connect(video.VideoFpsSignal, this, &VideoSignalRecorder::OnFps);
        m_Slots.Connect(video.VideoKeyframeSignal, this, &VideoSignalRecorder::OnKeyframe);
        m_Slots.Connect(video.VideoMarkerSignal, this, &VideoSignalRecorder::OnMarker);
    }

    // Everything since the last call.
    std::vector<std::string> Take()
    {
        std::vector<std::string> events;
        // The swap leaves m_Events empty, so an event is returned by one Take and not again by the
        // next.
        events.swap(m_Events);
        return events;
    }

    std::vector<std::string> m_Events;

private:
    void OnPlay(tavik::Resource*) { m_Events.push_back("play"); }
    void OnStop(tavik::Resource*) { m_Events.push_back("stop"); }
    void OnFrame(tavik::Resource*, uint32_t frame) { m_Events.push_back("frame " + std::to_string(frame)); }
    void OnPause(tavik::Resource*, bool paused) { m_Events.push_back(paused ? "pause" : "unpause"); }
    void OnLast(tavik::Resource*) { m_Events.push_back("last"); }
    void OnFinished(tavik::Resource*) { m_Events.push_back("finished"); }
    void OnFps(tavik::Resource*, uint32_t fps) { m_Events.push_back("fps " + std::to_string(fps)); }
    void OnKeyframe(tavik::Resource*, uint32_t frame, tavik::Resource* variable)
    {
        // The variable may be null: frame 5 gives "key 5" without one and "key 5 door" with one
        // named door.
        m_Events.push_back("key " + std::to_string(frame) + (variable ? " " + std::string(variable->GetName()) : ""));
    }
    void OnMarker(tavik::Resource*, tavik::VideoMarker* marker)
    {
        m_Events.push_back("marker " + std::string(marker->m_Name));
    }

    // Declared after m_Events, so it is destroyed before the list that the slots append to.
    oxa::SlotHolder m_Slots;
};

} // namespace tavik_test
