/*
 * Gives a video a texture to blit its frames into. Create sizes and formats it from the codec's
 * summary and blanks it; afterwards a writer brackets its access with Lock, which hands out the
 * pixel address and pitch, and Unlock. m_Locked keeps those brackets from nesting, and Clear stays
 * out while one is open because it opens its own. The updater passed at creation lets a lost
 * texture be filled with the current frame again.
 */
#include <ozm_tavik/VideoTexture.h>

#include <ozm_tavik/TextureResource.h>
#include <ozm_tavik/Video.h>

#include <orvo/Texture.h>
#include <orvo_base/ResourceUpdater.h>

#include <cstring>

namespace tavik {

// Refills a video texture the back end lost: the video's current frame is
// blitted into it again.
class VideoTextureUpdater : public orvo::ResourceUpdater {
public:
    explicit VideoTextureUpdater(VideoTexture* texture) : m_Texture(texture) {}
    void Update(orvo::Resource*) override
    {
        if (Video* video = m_Texture->GetVideo())
            video->Codec().Blit(true);
    }

private:
    VideoTexture* m_Texture;
};

namespace {

// Writable memory for the texture that is rewritten every frame.
constexpr orvo::AccessPermissions kVideoAccess = 4;

} // namespace

VideoTexture::VideoTexture() : m_Updater(new VideoTextureUpdater(this)) {}

VideoTexture::~VideoTexture()
{
    // Unlock reaches the texture through m_Texture, so it has to come before the delete.
    Unlock();
    delete m_Texture;
}

void VideoTexture::Create()
{
    if (!m_Video || m_Texture)
        return;
    VideoCodec::Summary summary;
    m_Video->Codec().GetSummary(summary);
    // The dimensions are cast to uint16_t below, where 65536 would wrap to 0. Sizes outside 1 to
    // 65535 leave the object without a texture, and Lock then returns with its descriptor
    // untouched.
    if (summary.m_Width == 0 || summary.m_Height == 0 || summary.m_Width > 0xFFFF || summary.m_Height > 0xFFFF)
        return;
    m_Width = summary.m_Width;
    m_Height = summary.m_Height;
    m_Scaling = oxa::Vector2(1.0f, 1.0f);
    gfx_tools::EnumPixelFormat format = gfx_tools::PIXELFORMAT_ARGB_8888;
    bool opaqueFill = false;
    // Alpha wins over monochrome: the alpha plane needs the colour format.
    if (!m_Video->Alpha()) {
        if (m_Video->Monochrome())
            format = gfx_tools::PIXELFORMAT_L_8;
        else
            opaqueFill = true;
    }
    oxa::RefPtr<orvo::Texture> texture(orvo::Texture::Create(format, uint16_t(m_Width), uint16_t(m_Height), 1, 1,
                                                             kVideoAccess, m_Updater.Get()));
    if (!texture)
        return;
    m_Desc = TextureDesc();
    // The descriptor takes format and size from the texture that was made, not from the request,
    // so Lock and Clear work with what the back end really gave.
    m_Desc.m_PixelFormat = texture->GetPixelFormat();
    uint16_t width = 0, height = 0, depth = 0;
    texture->GetTextureDimensions(width, height, depth);
    m_Desc.m_Width = width;
    m_Desc.m_Height = height;
    m_Desc.m_OpaqueFill = opaqueFill;
    m_Texture = TextureResource::CreateResource(m_Video->GetName(), texture.Get());
    Clear();
}

void VideoTexture::Lock(TextureDesc& desc)
{
    if (m_Locked || !m_Texture || !m_Texture->Get())
        return;
    orvo::Texture* texture = m_Texture->Get();
    desc = m_Desc;
    texture->ModifyBegin(false);
    m_Locked = true;
    uint32_t slicePitch = 0;
    texture->GetImageLODAddress(0, desc.m_Bits, desc.m_Pitch, slicePitch);
}

void VideoTexture::Unlock()
{
    if (!m_Locked || !m_Texture || !m_Texture->Get())
        return;
    m_Texture->Get()->ModifyEnd();
    m_Locked = false;
}

void VideoTexture::Clear()
{
    if (!m_Texture || !m_Texture->Get() || m_Locked)
        return;
    orvo::Texture* texture = m_Texture->Get();
    texture->ModifyBegin(false);
    uint8_t* bits = nullptr;
    uint32_t pitch = 0, slicePitch = 0;
    texture->GetImageLODAddress(0, bits, pitch, slicePitch);
    // Rows are addressed by pitch, which may exceed the bytes that hold pixels: a 100-pixel L_8
    // row fills 100 bytes, an ARGB one 400, and the rest of the pitch is left alone.
    const uint32_t rowBytes = uint32_t(texture->GetNumberOfBitsPerPixel()) / 8 * m_Desc.m_Width;
    for (uint32_t row = 0; bits && row < m_Desc.m_Height; ++row) {
        uint8_t* line = bits + size_t(row) * pitch;
        if (m_Desc.m_OpaqueFill) {
            for (uint32_t x = 0; x < m_Desc.m_Width; ++x) {
                const uint32_t black = 0xff000000u;
                std::memcpy(line + size_t(x) * 4, &black, 4);
            }
        } else {
            std::memset(line, 0, rowBytes);
        }
    }
    texture->ModifyEnd();
}

} // namespace tavik
