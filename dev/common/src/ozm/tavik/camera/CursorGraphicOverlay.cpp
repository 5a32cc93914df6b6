/*
 * Shows a flat cursor as a textured rectangle on a graphic overlay. The base class creates the
 * overlay centred on its own origin and moves it to the cursor position; the sprite class gives it
 * a texture, either loaded from a path or drawn here when the path is empty. A missing overlay or
 * texture is tolerated throughout, and the cursor then simply shows no picture.
 */
#include <ozm_tavik/Cursor.h>
#include <ozm_tavik/GraphicOverlay.h>

#include <orvo/Texture.h>
#include <orvo_tools/TextureLoading.h>

#include <base/RefPtr.h>

#include <cmath>
#include <cstring>

namespace tavik {

namespace {

constexpr uint16_t kPointerSize = 32;

// The pointer's picture: a light ring with a dark edge inside and out, and
// a dot at its centre, smooth at its borders.
orvo::Texture* CreatePointerTexture()
{
    orvo::Texture* texture = orvo::Texture::Create(gfx_tools::PIXELFORMAT_ARGB_8888, kPointerSize, kPointerSize, 1, 1,
                                                   orvo::ACCESS_DEFAULT, nullptr);
    if (!texture)
        return nullptr;
    // The pixels are written between ModifyBegin and ModifyEnd. No path returns in between, so the
    // pair stays matched even when the check below skips the drawing.
    texture->ModifyBegin(false);
    uint8_t* data = nullptr;
    uint32_t pitch = 0;
    uint32_t slicePitch = 0;
    texture->GetImageLODAddress(0, data, pitch, slicePitch);
    uint16_t width = 0, height = 0, depth = 0;
    texture->GetTextureDimensions(width, height, depth);
    // The loops write 32 rows of 32 four-byte pixels, so a row must span at least 128 bytes and
    // the image must be at least that large.
    if (data && pitch >= kPointerSize * 4u && width >= kPointerSize && height >= kPointerSize) {
        // This is 15.5, halfway between pixels 15 and 16, which makes the picture symmetrical.
        const float centre = 0.5f * (kPointerSize - 1);
        for (uint32_t y = 0; y < kPointerSize; ++y)
            for (uint32_t x = 0; x < kPointerSize; ++x) {
                // The four middle pixels have r of about 0.71 and fall in the dot; a corner pixel
                // has about 21.9, matches no band and stays transparent.
                const float r = std::hypot(static_cast<float>(x) - centre, static_cast<float>(y) - centre);
                // Distance bands from the centre: dot, gap, edge, ring, edge.
                float light = 0.0f, cover = 0.0f;
                if (r < 2.5f) {
                    light = 1.0f;
                    cover = 1.0f;
                } else if (r < 3.5f || (r >= 9.0f && r < 10.5f) || (r >= 13.5f && r < 15.0f)) {
                    cover = 0.8f;
                } else if (r >= 10.5f && r < 13.5f) {
                    light = 1.0f;
                    cover = 1.0f;
                }
                const auto grey = static_cast<uint32_t>(light * 255.0f);
                const auto alpha = static_cast<uint32_t>(cover * 255.0f);
                // Alpha goes into the top byte and the multiplication copies the grey into the
                // three colour bytes. An edge pixel with cover 0.8 and no light becomes
                // 0xCC000000.
                const uint32_t pixel = alpha << 24 | grey * 0x010101u;
                // Rows are stepped by the texture's pitch, which may exceed the 128 bytes of
                // picture data.
                std::memcpy(data + y * pitch + x * 4u, &pixel, sizeof pixel);
            }
    }
    texture->ModifyEnd();
    return texture;
}

} // namespace

const ozm_base::Class CCursorGraphicOverlay::ms_class("CCursorGraphicOverlay", &CCursor::ms_class, 0, nullptr);
const ozm_base::Class CCursorSprite::ms_class("CCursorSprite", &CCursorGraphicOverlay::ms_class, 0, nullptr);

CCursorGraphicOverlay::CCursorGraphicOverlay(float width, float height)
    : m_overlay(CreateSpriteGraphicOverlay(width, height))
{
    if (m_overlay)
        m_overlay->Visible(true);
}

CCursorGraphicOverlay::~CCursorGraphicOverlay() = default;

GraphicOverlay* CCursorGraphicOverlay::CreateSpriteGraphicOverlay(float width, float height)
{
    // Centred on the origin so that the offset in SetPosition marks the middle of the sprite: a
    // width of 0.1 runs from -0.05 to 0.05.
    return GraphicOverlay::Create(oxa::Vector2(-0.5f * width, -0.5f * height),
                                  oxa::Vector2(0.5f * width, 0.5f * height));
}

void CCursorGraphicOverlay::SetPosition(const oxa::Vector2& position, const oxa::Matrix44&)
{
    // The overlay lies flat on the screen, so the camera matrix plays no part.
    if (m_overlay)
        m_overlay->OffsetPosition(position);
}

CCursorSprite::CCursorSprite(const oxa::BasicString& texturePath, float width, float height)
    : CCursorGraphicOverlay(width, height)
{
    if (texturePath.empty()) {
        const oxa::RefPtr<orvo::Texture> pointer(CreatePointerTexture());
        if (pointer && GetOverlay())
            GetOverlay()->SetTexture(pointer.Get());
        return;
    }
    const oxa::RefPtr<orvo::Texture> texture(orvo_tools::LoadTextureFromFile(
        texturePath.c_str(), orvo::ACCESS_DEFAULT, nullptr, gfx_tools::FormatHint{0}));
    // A texture that failed to load is skipped, leaving the overlay as the base class made it.
    if (texture && GetOverlay())
        GetOverlay()->SetTexture(texture.Get());
}

} // namespace tavik
