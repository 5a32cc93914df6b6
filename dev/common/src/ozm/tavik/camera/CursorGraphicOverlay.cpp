#include <ozm_tavik/Cursor.h>
#include <ozm_tavik/GraphicOverlay.h>

#include <orvo/Texture.h>
#include <orvo_tools/TextureLoading.h>

#include <base/RefPtr.h>

namespace tavik {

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
    return GraphicOverlay::Create(oxa::Vector2(-0.5f * width, -0.5f * height),
                                  oxa::Vector2(0.5f * width, 0.5f * height));
}

void CCursorGraphicOverlay::SetPosition(const oxa::Vector2& position, const oxa::Matrix44&)
{
    if (m_overlay)
        m_overlay->OffsetPosition(position);
}

CCursorSprite::CCursorSprite(const oxa::BasicString& texturePath, float width, float height)
    : CCursorGraphicOverlay(width, height)
{
    const oxa::RefPtr<orvo::Texture> texture(orvo_tools::LoadTextureFromFile(
        texturePath.c_str(), orvo::ACCESS_DEFAULT, nullptr, gfx_tools::FormatHint{0}));
    if (texture && GetOverlay())
        GetOverlay()->SetTexture(texture.Get());
}

} // namespace tavik
