/*
 * Shows a texture or a video on a rectangular overlay that follows the widget's place on the
 * screen. The constructor creates the overlay, and the picture and blend setters pass their values
 * on to it. PostRefresh fits it to the widget's region, and Render draws it before the base class
 * has its turn.
 */
#include <ozm_tavik/Canvas.h>
#include <ozm_tavik/GraphicOverlay.h>
#include <ozm_tavik/TextureResource.h>
#include <ozm_tavik/Video.h>

#include "core/Warning.h"
#include "resource/SerializedFields.h"
#include "resource/SerializedResource.h"

#include <orvo_tools/TextureLoading.h>

#include <nevra/Camera.h>
#include <nevra/Node.h>
#include <nevra/NodeVisitorRender.h>
#include <orvo/Texture.h>

#include <base/RefPtr.h>
#include <base/Serializer.h>

namespace tavik {

const ozm_base::Class Canvas::ms_class("Canvas", &Widget2D::ms_class, 0, nullptr);

Canvas::Canvas()
{
    m_Overlay = GraphicOverlay::Create(oxa::Vector2(-0.5f, -0.5f), oxa::Vector2(0.5f, 0.5f));
    // Widgets draw their overlays themselves: it hangs on no scene layer.
    m_Overlay->SetLayerNodeType(Node::LAYER_NODE_NONE);
    m_Overlay->Visible(true);
    m_Overlay->SetName("overlay");
    AddResource(m_Overlay);
}

Resource* Canvas::FromEntry(oxa::ParsedEntry*)
{
    return CreateResource();
}

Resource* Canvas::SerializeResource(oxa::Serializer& serializer)
{
    return SerializeNewResource<Canvas>(serializer);
}

// The name is read from the stream even if it leads nowhere, which keeps the following fields
// aligned. An empty name means no picture and gives no warning; a resource that is neither texture
// nor video is added but not shown.
void Canvas::SerializePicture(oxa::Serializer& serializer)
{
    oxa::BasicString name;
    SerializeScrambledBlock(serializer, name);
    Resource* picture = Resource::GetResource(name.c_str());
    if (!picture) {
        if (!name.empty())
            TAVIK_WARNING("Canvas: the picture \"%s\" of \"%s\" is not loaded.", name.c_str(), GetName());
        return;
    }
    AddResource(picture);
    if (picture->IsInstanceOf(TextureResource::GetStaticType()))
        SetTexture(static_cast<TextureResource*>(picture)->Get());
    else if (picture->IsInstanceOf(Video::GetStaticType()))
        SetVideo(static_cast<Video*>(picture));
}

void Canvas::Serialize(oxa::Serializer& serializer)
{
    SerializeFrame(serializer);
    SerializePicture(serializer);
    SetScreenRegionDirty();
    SerializeChildren(serializer);
}

void Canvas::SetBlendAlpha(float alpha)
{
    // Alpha goes to the base widget as well as the overlay, whereas blend colour and blend mode
    // reach the overlay alone.
    Widget2D::SetBlendAlpha(alpha);
    m_Overlay->SetBlendAlpha(alpha);
}

void Canvas::SetBlendColor(float red, float green, float blue)
{
    m_Overlay->SetBlendColor(red, green, blue);
}

void Canvas::SetBlendMode(orvo::_OUTPUTBLENDARG source, orvo::_OUTPUTBLENDARG destination)
{
    m_Overlay->SetBlendMode(source, destination);
}

void Canvas::Visible(bool visible)
{
    Widget2D::Visible(visible);
    m_Overlay->Visible(visible);
}

void Canvas::Render(nevra::NodeVisitorRender* visitor)
{
    // Without a visitor the overlay is skipped, but the base class still gets the call.
    if (visitor) {
        if (nevra::Node* node = m_Overlay->GetNode())
            node->Accept(visitor);
        if (ms_flushOnRender && visitor->GetCamera())
            visitor->GetCamera()->Flush();
    }
    Widget2D::Render(visitor);
}

void Canvas::PostRefresh()
{
    // The region is given by two corners: a widget at (100, 50) that is 200 wide and 40 high spans
    // (100, 50) to (300, 90).
    m_Overlay->SetRegion(m_ScreenPosition, m_ScreenPosition + oxa::Vector2(m_Width, m_Height));
}

void Canvas::SetTexture(orvo::Texture* texture)
{
    m_Overlay->SetTexture(texture);
}

void Canvas::SetTexture(const char* path)
{
    // The canvas stores no pointer to the loaded texture itself; it is handed to the overlay,
    // which GetTexture also asks for it.
    const oxa::RefPtr<orvo::Texture> texture(orvo_tools::LoadTextureFromFile(
        path, orvo::AccessPermissions(0), nullptr, gfx_tools::FormatHint{0}));
    m_Overlay->SetTexture(texture.Get());
}

void Canvas::SetTextureWithMask(orvo::Texture* texture, orvo::Texture* mask)
{
    m_Overlay->SetTextureWithMask(texture, mask);
}

void Canvas::SetVideo(Video* video)
{
    m_Overlay->SetVideo(video);
}

orvo::Texture* Canvas::GetTexture() const
{
    return m_Overlay->GetTexture();
}

} // namespace tavik
