/*
 * Plays one video: Open picks a surface type, has the installed source open a handle and creates a
 * texture, DoFrame decodes, Blit carries the picture into the texture, and Close gives both up.
 * The handle gets its data through the VideoStreamIO callbacks. m_Opened stands for a valid
 * handle: the methods test it before they touch m_Handle, except CopyPicture, which relies on Blit
 * having done so. A frame that failed to decode is kept out of the texture until a later DoFrame
 * succeeds.
 */
#include <ozm_tavik/VideoCodec.h>

#include "core/Warning.h"

#include <ozm_tavik/Video.h>
#include <ozm_tavik/VideoIO.h>
#include <ozm_tavik/VideoTexture.h>

#include <loaders/PixelResize.h>

#include <algorithm>
#include <cstring>

namespace tavik {

VideoCodec::VideoCodec() = default;

VideoCodec::~VideoCodec()
{
    Close();
}

// Does nothing while a video is already open, so switching videos takes a Close first. When the
// source gives no handle, m_Opened stays false: the other calls then do nothing and Open can be
// tried again.
void VideoCodec::Open(Video* video)
{
    if (m_Opened || !video)
        return;
    m_Video = video;
    uint32_t flags = video->Preload() ? VideoSource::kPreload : VideoSource::kBuffered;
    m_SurfaceType = kSurfaceColour;
    // Alpha is tested first, so a video marked both alpha and monochrome gets the four-byte alpha
    // surface, not the one-byte luminance one.
    if (video->Alpha()) {
        flags |= VideoSource::kAlphaPlane;
        m_SurfaceType = kSurfaceAlpha;
    } else if (video->Monochrome()) {
        flags |= VideoSource::kLuminanceOnly;
        m_SurfaceType = kSurfaceLuminance;
    }
    flags |= VideoSource::kUseInstalledIO | VideoSource::kStreamed;
    m_DataRate = video->Datarate();

    VideoSource* source = VideoSource::Installed();
    if (source) {
        // The input callback has to be in place before the source opens, since the handle reads
        // the file through it.
        source->SetIO(&VideoStreamIO::Open);
        m_Handle = source->Open(video, flags);
    }
    if (!m_Handle) {
        const std::string reason = source ? source->GetError() : std::string("no video decoder is installed");
        TAVIK_WARNING("CRITICAL ERROR in VideoCodec::Open\nThe Video (%s) Failed to Open.\nReason: %s",
                      video->FileName(), reason.c_str());
        return;
    }
    m_Handle->SetVolume(0, 32768);
    m_FileName = video->FileName();
    m_Opened = true;
    m_FrameFailed = false;
    m_FailureReported = false;
    VideoSourceSummary summary;
    m_Handle->GetSummary(summary);
    m_Width = summary.m_Width;
    m_Height = summary.m_Height;
    m_FrameCount = summary.m_Frames;
    // The rate comes as a fraction: 30000 over 1001 gives about 29.97. A zero divisor gives 0
    // instead of a division by zero.
    m_FrameRate = summary.m_FrameRateDiv ? float(summary.m_FrameRate) / float(summary.m_FrameRateDiv) : 0.0f;
    m_Texture = std::make_unique<VideoTexture>();
    m_Texture->SetVideo(video);
    m_Texture->Create();
}

// Writes the current picture unscaled to `bits`, one byte a pixel for luminance and four
// otherwise. Needs an open handle. At most m_Height rows are written, fewer if `rows` is smaller.
void VideoCodec::CopyPicture(uint8_t* bits, uint32_t pitch, uint32_t rows, bool opaqueFill)
{
    rows = std::min(m_Height, rows);
    if (m_SurfaceType == kSurfaceLuminance) {
        const VideoPlane plane = m_Handle->Luminance();
        // The smallest of the three widths keeps the copy inside both the source row and the
        // destination row. Rows are addressed by each side's own pitch, as the two may differ.
        const uint32_t rowBytes = std::min({plane.m_Pitch, pitch, m_Width});
        for (uint32_t row = 0; plane.m_Data && row < std::min(rows, plane.m_Rows); ++row)
            std::memcpy(bits + size_t(row) * pitch, plane.m_Data + size_t(row) * plane.m_Pitch, rowBytes);
        return;
    }
    // A 128 pixel wide picture needs a pitch of at least 512 here. A narrower destination is left
    // untouched.
    if (pitch < m_Width * 4)
        return;
    m_Handle->CopyToBuffer(bits, pitch, rows, 0, 0, m_SurfaceType | VideoHandle::kCopyAll);
    // A video without alpha has no meaningful fourth byte, so a texture that asks for it gets
    // every pixel set to fully opaque.
    if (!m_Video->Alpha() && opaqueFill) {
        for (uint32_t row = 0; row < rows; ++row) {
            uint8_t* line = bits + size_t(row) * pitch;
            for (uint32_t x = 0; x < m_Width; ++x)
                line[size_t(x) * 4 + 3] = 0xff;
        }
    }
}

void VideoCodec::Blit(bool)
{
    if (!m_Opened || !m_Texture || m_FrameFailed)
        return;
    TextureDesc desc;
    m_Texture->Lock(desc);
    // Unlock is due only after a lock that took hold, so a failed one leaves here.
    if (!m_Texture->TextureLocked())
        return;
    if (desc.m_Bits && desc.m_Width == m_Width && desc.m_Height == m_Height) {
        CopyPicture(desc.m_Bits, desc.m_Pitch, desc.m_Height, desc.m_OpaqueFill);
    } else if (desc.m_Bits && desc.m_Width && desc.m_Height) {
        // A device whose sides must be powers of two makes the texture of a
        // 128 x 96 picture 128 x 64: the whole picture is scaled into it, as
        // a loaded image is, so that whatever shows the texture shows all of
        // the picture over all of the texture.
        const uint32_t bytes = m_SurfaceType == kSurfaceLuminance ? 1 : 4;
        const uint32_t pitch = m_Width * bytes;
        // The scratch picture is tightly packed, which satisfies the pitch test in CopyPicture. It
        // is zeroed each time, so rows the decoder does not supply hold no remains of an earlier
        // frame.
        m_Picture.assign(size_t(pitch) * m_Height, 0);
        CopyPicture(m_Picture.data(), pitch, m_Height, desc.m_OpaqueFill);
        gfx_tools::ResizePixels(m_Picture.data(), m_Width, m_Height, pitch, desc.m_Bits, desc.m_Width, desc.m_Height,
                                desc.m_Pitch, bytes);
    }
    m_Texture->Unlock();
}

void VideoCodec::Close()
{
    if (!m_Opened)
        return;
    // Releasing the handle runs the input's close callback, which frees the
    // streaming request.
    m_Handle.reset();
    m_Texture.reset();
    m_Opened = false;
}

void VideoCodec::DoFrame()
{
    if (!m_Opened)
        return;
    m_Handle->DoFrame();
    const char* error = m_Handle->FrameError();
    // Set anew on every call, so one good frame lets Blit draw again. m_FailureReported, in
    // contrast, lasts until the next Open.
    m_FrameFailed = error != nullptr;
    // Once an open: a damaged stretch of a looping video fails again at
    // every pass.
    if (m_FrameFailed && !m_FailureReported) {
        m_FailureReported = true;
        TAVIK_WARNING("ERROR in VideoCodec::DoFrame\nThe Video (%s) cannot decode its frame %u.\nReason: %s",
                      m_FileName.c_str(), m_Handle->FrameNum(), error);
    }
}

void VideoCodec::NextFrame()
{
    if (m_Opened)
        m_Handle->NextFrame();
}

void VideoCodec::Goto(uint32_t frame)
{
    if (m_Opened)
        m_Handle->Goto(frame, 0);
}

void VideoCodec::GotoNextKF()
{
    if (m_Opened)
        Goto(m_Handle->GetKeyFrame(m_Handle->FrameNum(), VideoHandle::kKeyframeNext));
}

void VideoCodec::GotoPrevKF()
{
    if (m_Opened)
        Goto(m_Handle->GetKeyFrame(m_Handle->FrameNum(), VideoHandle::kKeyframePrevious));
}

// Searches from `frame` + 1 because the handle's forward search can return the very frame it
// starts from, as IsKeyframe relies on. A result below `frame` means no later keyframe was found
// and becomes -1.
int32_t VideoCodec::NextKeyframe(uint32_t frame) const
{
    if (!m_Opened)
        return -1;
    const uint32_t key = m_Handle->GetKeyFrame(frame + 1, VideoHandle::kKeyframeNext);
    return key < frame ? -1 : static_cast<int32_t>(key);
}

// The mirror of NextKeyframe: starts one frame back, and a result beyond `frame` counts as none.
int32_t VideoCodec::PrevKeyframe(uint32_t frame) const
{
    if (!m_Opened)
        return -1;
    const uint32_t key = m_Handle->GetKeyFrame(frame - 1, VideoHandle::kKeyframePrevious);
    return key > frame ? -1 : static_cast<int32_t>(key);
}

uint32_t VideoCodec::CurrentFrame() const
{
    return m_Opened ? m_Handle->FrameNum() : 1;
}

// True when a forward search from the current frame ends on that same frame.
bool VideoCodec::IsKeyframe() const
{
    return m_Opened && m_Handle->GetKeyFrame(m_Handle->FrameNum(), VideoHandle::kKeyframeNext) == m_Handle->FrameNum();
}

// Simulating switches the handle's video off, hence the inverted value.
void VideoCodec::Simulate(bool on)
{
    if (m_Opened)
        m_Handle->SetVideoOnOff(on ? 0 : 1);
}

// Leaves `summary` untouched when nothing is open, so the caller's own defaults survive.
void VideoCodec::GetSummary(Summary& summary) const
{
    if (!m_Opened)
        return;
    summary.m_FrameRate = m_FrameRate;
    summary.m_Width = m_Width;
    summary.m_Height = m_Height;
    summary.m_FrameCount = m_FrameCount;
}

// Reads one alpha value at a position given as fractions of the picture. On false, `alpha` is not
// written.
bool VideoCodec::GetAlpha(uint8_t& alpha, float u, float v) const
{
    if (!m_Opened || !m_Video || !m_Video->Alpha() || m_Width == 0 || m_Height == 0)
        return false;
    // Positions outside 0..1 read nothing.
    if (!(u >= 0.0f && u <= 1.0f && v >= 0.0f && v <= 1.0f))
        return false;
    const VideoPlane plane = m_Handle->AlphaPlane();
    // Scaling by size minus one keeps 1.0 on the last pixel: at a width of 128, u = 1 gives 127
    // and u = 0.5 gives 63.
    const uint32_t x = static_cast<uint32_t>(u * float(m_Width - 1));
    const uint32_t y = static_cast<uint32_t>(v * float(m_Height - 1));
    // v = 0 is the bottom row.
    if (!plane.m_Data || x >= m_Width || y >= m_Height || m_Height - 1 - y >= plane.m_Rows || x >= plane.m_Pitch)
        return false;
    // Rows are stored top down, so v is flipped: at a height of 96, v = 0 reads row 95 and v = 1
    // reads row 0.
    alpha = plane.m_Data[size_t(m_Height - 1 - y) * plane.m_Pitch + x];
    return true;
}

} // namespace tavik
