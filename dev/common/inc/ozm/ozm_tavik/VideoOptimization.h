#pragma once

#include <ozm_tavik/Video.h>

#include <base/AllocationOperators.h>

#include <array>
#include <cstdint>

namespace tavik {

// How a video decodes each step, chosen from the frustum state of its
// panel. A policy keeps a state and a decompression type: 0 decodes and
// uploads the picture, 1 decodes without the upload, 2 stands still, 3 keeps
// time without pictures. The force-blit flag marks the first picture after a
// return into view. State and type survive deactivation, so a policy picks
// up where it left when it becomes active again.
class VideoOptimization {
public:
    OXA_GENERAL_ALLOCATION_OPERATORS

    enum DecompressionType : uint32_t {
        kNormal = 0,
        kNormalNoLock = 1,
        kPause = 2,
        kSimulate = 3,
    };

    VideoOptimization() = default;
    VideoOptimization(const VideoOptimization&) = delete;
    VideoOptimization& operator=(const VideoOptimization&) = delete;

    virtual ~VideoOptimization();
    virtual void Activate(Video* video);
    virtual void Deactivate();
    // Runs the decompression of the current type with the force-blit flag.
    virtual void DoFrame();

    uint32_t Decompressiontype() const { return m_DecompressionType; }
    uint32_t State() const { return m_State; }
    bool ForceBlit() const { return m_ForceBlit; }
    void ForceBlit(bool force) { m_ForceBlit = force; }
    Video* GetVideo() const { return m_Video; }

protected:
    bool Activated() const { return m_Activated; }
    void RunDecompression();
    // A new state and type; `force` sets the force-blit flag.
    void Enter(uint32_t state, uint32_t type, bool force = false);
    void EnterState(uint32_t state) { m_State = state; }

    // The signals a policy follows; the base follows none.
    virtual bool FollowsFrustum() const { return false; }
    virtual bool FollowsFrames() const { return false; }
    virtual void OnVideoFrustumChanged(Resource*, uint32_t) {}
    virtual void OnVideoFrameChanged(Resource*, uint32_t) {}

private:
    using FrameSlot = Video::VideoFrameSignal::Descriptor::FunctionMember<VideoOptimization>;

    void FrustumChanged(Resource* video, uint32_t state) { OnVideoFrustumChanged(video, state); }
    void FrameChanged(Resource* video, uint32_t frame) { OnVideoFrameChanged(video, frame); }

    Video* m_Video = nullptr;
    std::array<Video::DecompressionFunction, 4> m_Decompressions{};
    FrameSlot m_FrustumSlot;
    FrameSlot m_FrameSlot;
    uint32_t m_DecompressionType = kNormal;
    uint32_t m_State = 0;
    bool m_Activated = false;
    bool m_ForceBlit = false;
};

// Always decodes and uploads.
class VideoOptimizationNone final : public VideoOptimization {
public:
    void Activate(Video* video) override;
    void Deactivate() override {}
    void DoFrame() override;
};

// Out of view: decodes without the upload.
class VideoOptimizationPartial final : public VideoOptimization {
protected:
    bool FollowsFrustum() const override { return true; }
    void OnVideoFrustumChanged(Resource* video, uint32_t frustum) override;
};

// Out of view: stands still, its input paused, its time dropped.
class VideoOptimizationFullNotSynch final : public VideoOptimization {
public:
    void DoFrame() override;

protected:
    bool FollowsFrustum() const override { return true; }
    void OnVideoFrustumChanged(Resource* video, uint32_t frustum) override;
};

// Out of view: keeps time without pictures; near the view it waits for the
// next keyframe and decodes pictures again from there.
class VideoOptimizationFullSynch final : public VideoOptimization {
public:
    uint32_t FrameWaiting() const { return m_FrameWaiting; }

protected:
    bool FollowsFrustum() const override { return true; }
    bool FollowsFrames() const override { return true; }
    void OnVideoFrustumChanged(Resource* video, uint32_t frustum) override;
    void OnVideoFrameChanged(Resource* video, uint32_t frame) override;

private:
    void SearchKeyframe();

    uint32_t m_FrameWaiting = 0;
};

} // namespace tavik
