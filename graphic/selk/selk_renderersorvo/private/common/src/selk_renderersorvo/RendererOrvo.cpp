/*
 * Holds what the sprite and geometry renderers share: the scene node, the float colour channel and
 * its conversion to packed bytes. The simulation locks the channel and writes to it, which marks
 * it dirty; the derived renderer converts it later, either directly from RGB or from HSV. The HSV
 * path relies on marks in each element to skip work, so its output buffer must persist between
 * calls. The rest places renderer nodes in the scene graph, one at a time or for a whole tree.
 */
#include <selk_renderersorvo/RendererOrvo.h>

#include <selk_renderersorvo/ParticleSystemExternalData.h>

#include <selk/ParticleSystem.h>
#include <selk/Renderer.h>

#include <nevra/Node.h>
#include <nevra/NodeVisitor.h>
#include <orvo/ExternalDataContainer.h>
#include <orvo/Texture.h>
#include <orvo_tools/TextureLoading.h>

#include <cmath>
#include <new>
#include <set>

namespace selk_renderer {

RendererOrvo::RendererOrvo() : m_Node(nevra::Node::Create()) {}

// The particle system destroys the colour channel before its renderer; a
// renderer dropped without one still gives its storage back.
RendererOrvo::~RendererOrvo() = default;

void RendererOrvo::Initialize()
{
    m_ColorFloatDirty = false;
}

void RendererOrvo::OnClone(const RendererOrvo* source)
{
    // The colour storage is not shared: a clone gets its own from CreateColorParticleData.
    m_ColorHSV = source->m_ColorHSV;
}

bool RendererOrvo::CreateColorParticleData(uint32_t count)
{
    try {
        m_ColorStorage.assign(count, selk::ColorRGBAF::White);
    } catch (const std::bad_alloc&) {
        // A failed assign may leave the earlier storage in place; an empty vector releases it, and
        // the null pointer tells the derived renderers that there is no channel.
        m_ColorStorage = oxa::Vector<selk::ColorRGBAF>();
        m_Colors = nullptr;
        return false;
    }
    // With both marks set, the first HSV conversion works out each element instead of skipping it.
    for (selk::ColorRGBAF& color : m_ColorStorage)
        color.m_Modified = selk::ColorRGBAF::kColorModified | selk::ColorRGBAF::kAlphaModified;
    m_Colors = m_ColorStorage.data();
    m_ColorFloatDirty = false;
    return true;
}

void RendererOrvo::DestroyColorParticleData()
{
    // Assigning a new vector gives the memory back, which clear() would not do.
    m_ColorStorage = oxa::Vector<selk::ColorRGBAF>();
    m_Colors = nullptr;
}

void RendererOrvo::LockColorParticleData(void*& data, uint32_t& stride)
{
    data = m_Colors;
    stride = sizeof(selk::ColorRGBAF);
    // Writes through the pointer cannot be noticed later, so the lock itself counts as a change.
    m_ColorFloatDirty = true;
}

uint8_t RendererOrvo::ByteFromProduct(float scaled)
{
    // Only values that truncate into a 32-bit signed integer convert; the
    // rest (not a number included) would be undefined.
    if (!(scaled > -2147483648.0f && scaled < 2147483648.0f))
        return 0;
    // Keeps the low eight bits and does not clamp: 300.7 truncates to 300 and gives 44, and -1.0
    // gives 255.
    return static_cast<uint8_t>(static_cast<uint32_t>(static_cast<int32_t>(scaled)) & 0xFFu);
}

oxa::ColorPacked RendererOrvo::PackRgb(const selk::ColorRGBAF& color) const
{
    const float alpha = static_cast<float>(m_BlendingAlpha) * kBlendingAlphaScale * color.a;
    return PackBytes(ByteFromFloat(color.r), ByteFromFloat(color.g), ByteFromFloat(color.b), ByteFromFloat(alpha));
}

void RendererOrvo::PackRgb(oxa::ColorPacked* out, uint32_t count) const
{
    for (uint32_t i = 0; i < count; ++i)
        out[i] = PackRgb(m_Colors[i]);
}

// Reads r as the hue in degrees, g as the saturation and b as the value. The output must be the
// buffer of the previous call, because elements without a mark are not written and those with just
// the opacity mark keep their colour bytes.
void RendererOrvo::ConvertHsvToRgb(oxa::ColorPacked* out, uint32_t count)
{
    constexpr uint8_t kColor = selk::ColorRGBAF::kColorModified;
    constexpr uint8_t kAlpha = selk::ColorRGBAF::kAlphaModified;
    for (uint32_t i = 0; i < count; ++i) {
        selk::ColorRGBAF& e = m_Colors[i];
        oxa::ColorPacked& o = out[i];
        if ((e.m_Modified & (kColor | kAlpha)) == 0)
            continue;
        if ((e.m_Modified & kColor) == 0) {
            // Only the opacity moved: the colour bytes stay as converted last.
            const uint8_t alpha = ByteFromProduct(static_cast<float>(m_BlendingAlpha) * e.a);
            // Alpha is the lowest byte: 0x112233FF with an alpha of 0x40 becomes 0x11223340.
            o = oxa::ColorPacked((o.GetValue() & 0xFFFFFF00u) | alpha);
            e.m_Modified = 0;
            continue;
        }
        // Cleared before the hue is tested, so an element with an unusable hue is not tried again
        // until it is marked anew.
        e.m_Modified = 0;
        const float s = e.g;
        const float v = e.b;
        float red = v;
        float green = v;
        float blue = v;
        // Without saturation the colour is the grey of its value, and the hue is not looked at.
        if (s != 0.0f) {
            // Sixty degrees make one sector, and 360 is folded onto 0. A hue of 90 with saturation
            // and value 1 gives h 1.5, sector 1 and f 0.5, so q is 0.5 and p is 0: red 0.5, green
            // 1, blue 0.
            const float h = e.r == 360.0f ? 0.0f : e.r * 0.016666668f;
            const float k = std::trunc(h);
            // A hue of -60 degrees or less, or of 360 or more, names no
            // sector: the colour stays as it was.
            if (!(k >= 0.0f && k <= 5.0f))
                continue;
            const float f = h - k;
            const float p = v * (1.0f - s);
            const float q = v * (1.0f - s * f);
            const float t = v * (1.0f - s * (1.0f - f));
            switch (static_cast<int>(k)) {
            case 0: red = v, green = t, blue = p; break;
            case 1: red = q, green = v, blue = p; break;
            case 2: red = p, green = v, blue = t; break;
            case 3: red = p, green = q, blue = v; break;
            case 4: red = t, green = p, blue = v; break;
            default: red = v, green = p, blue = q; break;
            }
        }
        const float alpha = static_cast<float>(m_BlendingAlpha) * kBlendingAlphaScale * e.a;
        o = PackBytes(ByteFromFloat(red), ByteFromFloat(green), ByteFromFloat(blue), ByteFromFloat(alpha));
    }
}

void RendererOrvo::SetNode(nevra::Node* node)
{
    // The matrix methods use the node without a test, so it must not be null when they are called.
    m_Node = node;
}

void RendererOrvo::GetLocalMatrix(oxa::Matrix44& out) const
{
    out = *m_Node->GetLocalMatrix();
}

void RendererOrvo::GetGlobalMatrix(oxa::Matrix44& out) const
{
    out = *m_Node->GetGlobalMatrix44();
}

void RendererOrvo::SetLocalMatrix(const oxa::Matrix44& matrix)
{
    m_Node->SetLocalMatrix(matrix);
}

void RendererOrvo::SetTextureFromFile(const char* path)
{
    gfx_tools::FormatHint hint{};
    hint.m_value = 0;
    // This reference ends with the method, so SetTexture has to take its own if the texture is to
    // stay.
    const oxa::RefPtr<orvo::Texture> texture(orvo_tools::LoadTextureFromFile(path, orvo::ACCESS_DEFAULT, nullptr, hint));
    SetTexture(texture.Get());
}

void RendererOrvo::SetParentNode(nevra::Node* parent)
{
    // A node cannot become its own child.
    if (parent == m_Node.Get())
        return;
    // Held across the move: the old father may hold the only count.
    oxa::RefPtr<nevra::Node> node = m_Node;
    if (nevra::Node* father = node->GetFather())
        father->RemoveChild(node.Get());
    parent->AddChild(node.Get(), nullptr, false);
}

namespace {

// Collects, in address order, the loose nodes of the renderers of the
// particle systems whose external data the visited nodes carry.
class LooseRendererNodes final : public nevra::NodeVisitorAll {
public:
    using nevra::NodeVisitorAll::Visit;

    void Visit(nevra::Node* node) override
    {
        if (const orvo::ExternalDataContainer* container = node->GetExternalDataContainer()) {
            for (uint32_t i = 0; i < container->GetExternalDataNb(); ++i)
                Collect(container->GetExternalData(i));
        }
        nevra::NodeVisitorAll::Visit(node);
    }

    const std::set<nevra::Node*>& GetNodes() const { return m_Nodes; }

private:
    void Collect(orvo::ExternalData* data)
    {
        // The cast below is right only for this exact class, hence the comparison of class
        // identifiers first.
        if (!data || data->GetClassID() != ParticleSystemExternalData::ClassID)
            return;
        const selk::ParticleSystem* system = static_cast<ParticleSystemExternalData*>(data)->GetParticleSystem();
        selk::Renderer* renderer = system ? system->GetRenderer() : nullptr;
        if (!renderer)
            return;
        // The interface comes back as an untyped pointer, so the renderer must have converted
        // itself to RendererOrvo before returning it.
        auto* orvoSide = static_cast<RendererOrvo*>(renderer->QueryRendererInterface(selk::RendererPlatformOrvo));
        if (!orvoSide)
            return;
        nevra::Node* rendererNode = orvoSide->GetNode();
        // A node that already has a father stays where it is. The set drops repeats, so a node
        // reached through two systems is linked once.
        if (rendererNode && !rendererNode->GetFather())
            m_Nodes.insert(rendererNode);
    }

    std::set<nevra::Node*> m_Nodes;
};

} // namespace

void RendererOrvo::LinkRendererNodes(nevra::Node* root, nevra::Node* target)
{
    LooseRendererNodes visitor;
    // Nodes are gathered first and linked afterwards, so the tree does not change while it is
    // being visited. The root must not be null; it also takes the nodes when no target is given.
    root->Accept(&visitor);
    nevra::Node* father = target ? target : root;
    for (nevra::Node* node : visitor.GetNodes())
        father->AddChild(node, nullptr, false);
}

} // namespace selk_renderer
