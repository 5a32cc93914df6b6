#pragma once

// Writes down every signal of one video, in order, as short texts.

#include <ozm_tavik/Video.h>
#include <ozm_tavik/VideoMarker.h>

#include <string>
#include <vector>

namespace tavik_test {

class VideoSignalRecorder {
public:
    explicit VideoSignalRecorder(tavik::Video& video)
    {
        m_Play.Set(this, &VideoSignalRecorder::OnPlay);
        m_Stop.Set(this, &VideoSignalRecorder::OnStop);
        m_Frame.Set(this, &VideoSignalRecorder::OnFrame);
        m_Pause.Set(this, &VideoSignalRecorder::OnPause);
        m_Last.Set(this, &VideoSignalRecorder::OnLast);
        m_Finished.Set(this, &VideoSignalRecorder::OnFinished);
        m_Fps.Set(this, &VideoSignalRecorder::OnFps);
        m_Keyframe.Set(this, &VideoSignalRecorder::OnKeyframe);
        m_Marker.Set(this, &VideoSignalRecorder::OnMarker);
        video.VideoPlaySignal.Connect(m_Play);
        video.VideoStopSignal.Connect(m_Stop);
        video.VideoFrameChangeSignal.Connect(m_Frame);
        video.VideoPauseSignal.Connect(m_Pause);
        video.VideoLastFrameSignal.Connect(m_Last);
        video.VideoFinishedSignal.Connect(m_Finished);
        video.VideoFpsSignal.Connect(m_Fps);
        video.VideoKeyframeSignal.Connect(m_Keyframe);
        video.VideoMarkerSignal.Connect(m_Marker);
    }

    // Everything since the last call.
    std::vector<std::string> Take()
    {
        std::vector<std::string> events;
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
        m_Events.push_back("key " + std::to_string(frame) + (variable ? " " + std::string(variable->GetName()) : ""));
    }
    void OnMarker(tavik::Resource*, tavik::VideoMarker* marker)
    {
        m_Events.push_back("marker " + std::string(marker->m_Name));
    }

    tavik::Video::VideoSignal::Descriptor::FunctionMember<VideoSignalRecorder> m_Play;
    tavik::Video::VideoSignal::Descriptor::FunctionMember<VideoSignalRecorder> m_Stop;
    tavik::Video::VideoFrameSignal::Descriptor::FunctionMember<VideoSignalRecorder> m_Frame;
    tavik::Video::VideoPausedSignal::Descriptor::FunctionMember<VideoSignalRecorder> m_Pause;
    tavik::Video::VideoSignal::Descriptor::FunctionMember<VideoSignalRecorder> m_Last;
    tavik::Video::VideoSignal::Descriptor::FunctionMember<VideoSignalRecorder> m_Finished;
    tavik::Video::VideoFrameSignal::Descriptor::FunctionMember<VideoSignalRecorder> m_Fps;
    tavik::Video::VideoKeyframeSignalType::Descriptor::FunctionMember<VideoSignalRecorder> m_Keyframe;
    tavik::Video::VideoMarkerSignalType::Descriptor::FunctionMember<VideoSignalRecorder> m_Marker;
};

} // namespace tavik_test
