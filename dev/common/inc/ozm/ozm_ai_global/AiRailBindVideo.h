#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <cstdint>
#include <vector>

namespace tavik {
class Resource;
}

namespace ai {

// Keeps videos on the frame that matches a cursor rail's control point: at
// position p each bound video shows the frame at p of its own range. Owners
// hold it as a member, give it a rail and videos from their activation and
// may freeze the videos while the rail still moves.
class AiRailBindVideo : public Ai {
public:
    struct VideoEntry {
        VideoEntry(const ResPtr& video, unsigned long first, unsigned long last)
            : video(video), firstFrame(static_cast<uint32_t>(first)), lastFrame(static_cast<uint32_t>(last))
        {
        }
        ResPtr video;
        uint32_t firstFrame;
        uint32_t lastFrame;
    };

    static Ai* Create();

    // Follows the new rail only: the old rail's connection is switched off
    // and stays held, so going back to it enables it again.
    void SetRail(const ResPtr& rail);
    void AddVideo(const ResPtr& video, unsigned long first, unsigned long last);
    // The video's range from its start frame to the frame before its stop
    // frame.
    void AddVideo(const ResPtr& video);
    // The first entry of that video, if any.
    void RemoveVideo(const ResPtr& video);
    void Enable(bool enable) { m_enabled = enable; }

    bool IsEnabled() const { return m_enabled; }
    const std::vector<VideoEntry>& Videos() const { return m_videos; }

private:
    void OnControlPointChanged(tavik::Resource* rail, float position);

    ResPtr m_rail;
    bool m_railSet = false;
    std::vector<VideoEntry> m_videos;
    bool m_enabled = true;
};

} // namespace ai
