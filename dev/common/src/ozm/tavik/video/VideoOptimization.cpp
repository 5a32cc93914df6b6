/*
 * Chooses how much decoding work a video gets, depending on whether its panel is in view. Frustum
 * and frame signals reach the policy classes, which call Enter to store a state and a
 * decompression type; DoFrame then runs the matching Video method. State 0 is in view, 1 near and
 * 3 outside, while the synchronised policy adds 2 for waiting on a keyframe and 4 for having
 * reached it.
 */
#include <ozm_tavik/VideoOptimization.h>

namespace tavik {

namespace {

// Frustum states of a panel.
constexpr uint32_t kOutside = 0;
constexpr uint32_t kNear = 1;
constexpr uint32_t kInside = 2;

} // namespace

VideoOptimization::~VideoOptimization() = default;

// May be called repeatedly. The table and slots are set up once, connections move only when the
// video's signal differs from the connected one, and the slots are enabled every time.
void VideoOptimization::Activate(Video* video)
{
    m_Video = video;
    if (!m_Activated) {
        // A decompression type is an index into this table, so the order here must agree with the
        // type constants passed to Enter.
        m_Decompressions = {&Video::NormalDecompression, &Video::NormalDecompressionNoLock, &Video::PauseDecompression,
                            &Video::SimulateDecompression};
        m_FrustumSlot.Set(this, &VideoOptimization::FrustumChanged);
        m_FrameSlot.Set(this, &VideoOptimization::FrameChanged);
    }
    // A later activation may come for another video: the connections follow.
    if (video && FollowsFrustum() && m_FrustumSlot.GetSignal() != &video->VideoFrustumSignal) {
        m_FrustumSlot.Disconnect();
        video->VideoFrustumSignal.Connect(m_FrustumSlot);
    }
    if (video && FollowsFrames() && m_FrameSlot.GetSignal() != &video->VideoFrameChangeSignal) {
        m_FrameSlot.Disconnect();
        video->VideoFrameChangeSignal.Connect(m_FrameSlot);
    }
    m_FrustumSlot.Enable();
    m_FrameSlot.Enable();
    m_Activated = true;
}

// Only disables the slots. The connections stay, so activating again for the same video needs no
// reconnect.
void VideoOptimization::Deactivate()
{
    m_FrustumSlot.Disable();
    m_FrameSlot.Disable();
}

void VideoOptimization::DoFrame()
{
    RunDecompression();
}

void VideoOptimization::RunDecompression()
{
    if (!m_Video || m_DecompressionType >= m_Decompressions.size() || !m_Decompressions[m_DecompressionType])
        return;
    (m_Video->*m_Decompressions[m_DecompressionType])(m_ForceBlit);
}

// `force` can raise m_ForceBlit but not lower it: a change without force leaves an earlier request
// pending.
void VideoOptimization::Enter(uint32_t state, uint32_t type, bool force)
{
    m_State = state;
    m_DecompressionType = type;
    if (force)
        m_ForceBlit = true;
}

// --- None.

void VideoOptimizationNone::Activate(Video* video)
{
    VideoOptimization::Activate(video);
}

void VideoOptimizationNone::DoFrame()
{
    if (Video* video = GetVideo())
        video->NormalDecompression(false);
}

// --- Partial.

void VideoOptimizationPartial::OnVideoFrustumChanged(Resource*, uint32_t frustum)
{
    // Both near and outside keep decoding without the texture lock, so the video stays in step.
    // Coming back inside forces a blit, as the texture missed the pictures decoded meanwhile.
    switch (State()) {
    case 0:
        if (frustum == kOutside)
            Enter(3, kNormalNoLock);
        else if (frustum == kNear)
            Enter(1, kNormalNoLock);
        break;
    case 1:
        if (frustum == kOutside)
            Enter(3, kNormalNoLock);
        else if (frustum == kInside)
            Enter(0, kNormal, true);
        break;
    case 3:
        if (frustum == kNear)
            Enter(1, kNormalNoLock);
        else if (frustum == kInside)
            Enter(0, kNormal, true);
        break;
    default:
        break;
    }
}

// --- FullNotSynch.

void VideoOptimizationFullNotSynch::DoFrame()
{
    if (!GetVideo())
        return;
    RunDecompression();
    // The forced blit is good for one frame only.
    ForceBlit(false);
}

void VideoOptimizationFullNotSynch::OnVideoFrustumChanged(Resource*, uint32_t frustum)
{
    // Near and outside both pause. Once paused, moves between the two are ignored, since only
    // coming inside resumes decoding.
    if (State() == 0) {
        if (frustum == kOutside)
            Enter(3, kPause);
        else if (frustum == kNear)
            Enter(1, kPause);
    } else if (frustum == kInside) {
        Enter(0, kNormal, true);
    }
}

// --- FullSynch.

void VideoOptimizationFullSynch::OnVideoFrustumChanged(Resource*, uint32_t frustum)
{
    switch (State()) {
    case 0:
        if (frustum == kOutside)
            EnterState(3);
        else if (frustum == kNear)
            Enter(1, kNormalNoLock);
        break;
    case 1:
    case 4:
        if (frustum == kOutside)
            Enter(3, kSimulate);
        else if (frustum == kInside)
            Enter(0, kNormal, true);
        break;
    case 2:
        if (frustum == kOutside)
            EnterState(3);
        else if (frustum == kInside)
            Enter(0, kNormal, true);
        break;
    case 3:
        if (frustum == kNear) {
            // Coming near starts the search before the panel is visible, to have real pictures
            // ready by then. The state is set first because SearchKeyframe passes State() on to
            // Enter.
            EnterState(2);
            SearchKeyframe();
        } else if (frustum == kInside) {
            // Straight back into view: pictures again at once. Keeping the
            // simulating type here would leave the picture frozen in view.
            Enter(0, kNormal, true);
        }
        break;
    default:
        break;
    }
}

// Picks the frame at which decoding can restart. At frame 120 with the next keyframe at 150,
// m_FrameWaiting becomes 150 and the video only simulates until then.
void VideoOptimizationFullSynch::SearchKeyframe()
{
    Video* video = GetVideo();
    if (!video)
        return;
    const VideoCodec& codec = video->Codec();
    int32_t key = codec.NextKeyframe(codec.CurrentFrame());
    // Nothing further on, so look again from the start frame, where a loop would continue. Passing
    // one less lets the start frame itself be found.
    if (key <= 0)
        key = codec.NextKeyframe(video->StartFrame() - 1);
    if (key > 0) {
        m_FrameWaiting = static_cast<uint32_t>(key);
        Enter(State(), kSimulate);
    } else {
        // With no keyframe to wait for, or a closed codec, decoding starts at once.
        Enter(State(), kNormal, true);
    }
}

void VideoOptimizationFullSynch::OnVideoFrameChanged(Resource*, uint32_t frame)
{
    // Counts only while still waiting: if the panel has come inside or gone outside meanwhile, the
    // state is no longer 2 and the awaited frame passes unnoticed.
    if (State() == 2 && frame == m_FrameWaiting)
        Enter(4, kNormal, true);
}

} // namespace tavik
