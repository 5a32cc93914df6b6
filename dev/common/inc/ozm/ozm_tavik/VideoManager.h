#pragma once

#include <base/DescArg.h>
#include <base/Signal.h>

#include <cstdint>
#include <map>

namespace oxa {
class StreamingRequest;
}

namespace tavik {

class Video;

// Pairs each open video with the streaming request its input reads through,
// and every frame hands the streaming worker the frame's time, which the
// worker divides among the requests still reading. It runs before the
// videos step, so that their rings are filled for the frame.
class VideoManager {
public:
    static constexpr uint32_t kFrameLevel = 5;

    static VideoManager* GetSingletonInstance();
    static VideoManager& Instance() { return *GetSingletonInstance(); }
    static VideoManager* GetSingletonInstanceFast() { return ms_Instance; }
    // Tests start from a fresh manager; a later call makes one again.
    static void DestroySingletonInstance();

    // Nothing for a null video or request.
    void Add(::tavik::Video* video, oxa::StreamingRequest* request);
    // The partner, or null.
    oxa::StreamingRequest* Request(::tavik::Video* video) const;
    ::tavik::Video* FindVideo(oxa::StreamingRequest* request) const;
    ::tavik::Video* Video(oxa::StreamingRequest* request) const { return FindVideo(request); }
    // Both entries of the pair go.
    void Remove(::tavik::Video* video);
    void Remove(oxa::StreamingRequest* request);
    // The sum of the open codecs' data rates.
    uint32_t TotalDatarate() const;
    size_t Count() const { return m_Requests.size(); }

    void DoFrameFunc(uint32_t elapsedMs, uint32_t frame);

    VideoManager(const VideoManager&) = delete;
    VideoManager& operator=(const VideoManager&) = delete;

private:
    using FrameSlot = oxa::Signal<oxa::DescArg2<void, uint32_t, uint32_t>, 1>::Descriptor::FunctionMember<VideoManager>;

    VideoManager();
    ~VideoManager();
    static VideoManager* Make();

    std::map<::tavik::Video*, oxa::StreamingRequest*> m_Requests;
    std::map<oxa::StreamingRequest*, ::tavik::Video*> m_Videos;
    FrameSlot m_FrameSlot;

    static VideoManager* ms_Instance;
};

} // namespace tavik
