/*
 * Puts a texture or a video on a graphic overlay, resolving both handles first and then handing
 * the content over.
 */
#include <ozm_aisdk/Overlay.h>

#include <ozm_tavik/GraphicOverlay.h>
#include <ozm_tavik/TextureResource.h>
#include <ozm_tavik/Video.h>

namespace ai {

const ozm_base::Class* OverlayClass() { return tavik::GraphicOverlay::GetStaticType(); }

void OverlaySetTexture(ResPtr& overlay, ResPtr& texture)
{
    tavik::GraphicOverlay* const target = overlay.Cast<tavik::GraphicOverlay>();
    // The overlay takes the object inside the texture resource, unlike a video, which is passed as
    // the resource itself.
    target->SetTexture(texture.Cast<tavik::TextureResource>()->Get());
}

void OverlaySetVideo(ResPtr& overlay, ResPtr& video)
{
    tavik::GraphicOverlay* const target = overlay.Cast<tavik::GraphicOverlay>();
    target->SetVideo(video.Cast<tavik::Video>());
}

} // namespace ai
