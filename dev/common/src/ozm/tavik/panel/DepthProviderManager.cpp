/*
 * Keeps a panel's depth providers by name and turns the current one's depth into values for the
 * depth layer. The Load and Serialize methods fill the map through Store, Activate finds the layer
 * and connects the signals, SetState picks the current provider, and Update advances it frame by
 * frame. Up to two deep copies of the panel's node carry the result into the scene: one draws the
 * converted depth as a colour, the other is moved to the depth itself. Most of this work is gated
 * by m_Valid, which needs both a provider and a layer.
 */
#include <ozm_tavik/DepthProviderManager.h>

#include <ozm_tavik/Context.h>
#include <ozm_tavik/Effect_ZPlanes.h>
#include <ozm_tavik/Node.h>
#include <ozm_tavik/OrvoModuleBase.h>
#include <ozm_tavik/PanelResource.h>
#include <ozm_tavik/ResourceManager.h>
#include <ozm_tavik/ZBoxRenderMethod.h>
#include <ozm_tavik/ZPlanesExternalData.h>
#include <ozm_tavik/ZPlanesRenderMethod.h>

#include "panel/RecordCounts.h"
#include "resource/SerializedFields.h"

#include <ozm_shaderlib/BasicColorEffects.h>

#include <ozm_base/EncryptedString.h>

#include <nevra/Camera.h> // the render visitors hold their camera
#include <nevra/GeometricInstance.h>
#include <nevra/GeometricInstanceLOD.h>
#include <nevra/Node.h>
#include <nevra/NodeVisitorRender.h>

#include <orvo/ExternalDataContainer.h>
#include <orvo/RenderTask.h>

#include <base/ParsedEntry.h>
#include <base/ParsedSection.h>
#include <base/Serializer.h>

#include <algorithm>
#include <cmath>

namespace tavik {

namespace {

// Render task 0 of level 0 of the plane node (the first grandchild of a
// copy of the panel's root).
orvo::RenderTask* PlaneTaskOf(nevra::Node* root)
{
    // Follows the tree that PanelResource::BuildPanel makes, root to pivot to plane, where the
    // main task is added first and so has index 0. A missing step ends the search with null, which
    // callers have to test for.
    if (!root || root->GetChildrenCount() == 0)
        return nullptr;
    nevra::Node* pivot = root->GetChild(0);
    if (!pivot || pivot->GetChildrenCount() == 0)
        return nullptr;
    nevra::Object* object = pivot->GetChild(0)->GetObject();
    nevra::GeometricInstance* instance = object ? object->GetGeometricInstance() : nullptr;
    nevra::GeometricInstanceLOD* lod = instance && instance->GetNumberOfLOD() > 0 ? instance->GetLOD(0) : nullptr;
    return lod && lod->GetNumberOfRenderTask() > 0 ? lod->GetRenderTask(0) : nullptr;
}

Node* CurrentSceneRoot()
{
    ResourceManager* manager = ResourceManager::GetSingletonInstanceFast();
    Context* context = manager ? manager->GetCurrentContext() : nullptr;
    return context ? context->GetNode() : nullptr;
}

} // namespace

DepthProviderManager::DepthProviderManager()
    : m_VisibilitySlot(this, &DepthProviderManager::OnVisible),
      m_ContextSlot(this, &DepthProviderManager::ActivateContext)
{
}

DepthProviderManager::~DepthProviderManager()
{
    // The slots are connected to signals that live inside the providers, so they go first; the
    // other order would destroy the signals while slots are still connected.
    m_Connections.clear();
    m_Providers.clear();
}

// Takes ownership of the provider and replaces one already stored under the name, so the last of
// several equal names wins. The new provider is not connected here: ConnectDepthSignals does that
// for the providers present when it runs.
void DepthProviderManager::Store(const std::string& name, std::unique_ptr<IDepthProvider> provider)
{
    auto& slot = m_Providers[name];
    // The current provider is about to be destroyed, so the raw pointer to it must not stay.
    // SetState has to select the replacement anew.
    if (slot.get() == m_Current)
        m_Current = nullptr;
    // The connections of a replaced provider go with it.
    std::erase_if(m_Connections, [&slot](const std::unique_ptr<DepthSlot>& connection) {
        return slot && connection->GetSignal() == &slot->m_SignalDepth;
    });
    slot = std::move(provider);
}

void DepthProviderManager::Load(oxa::ParsedEntry* entry)
{
    const char* name = entry ? entry->GetParameter(0) : nullptr;
    Store(name ? name : "", DepthProviderConstant::Load(entry));
}

void DepthProviderManager::Load(oxa::ParsedSection* section)
{
    oxa::ParsedEntry* nameEntry = section ? section->GetName() : nullptr;
    const char* name = nameEntry ? nameEntry->GetIdentifier() : nullptr;
    Store(name ? name : "", DepthProviderAnimate::Load(section));
}

namespace {

// bytesEach is a lower bound for the data of one provider and lets an impossible count be refused
// before the loop starts. Each record is a name followed by the provider's own data between Begin
// and End.
template <class Provider>
void SerializeProviders(oxa::Serializer& serializer, DepthProviderManager& manager, uint32_t bytesEach)
{
    uint32_t count = 0;
    serializer.Serialize(count);
    CheckRecordCount(serializer, count, bytesEach, "Depth record: provider count beyond the data");
    for (uint32_t i = 0; i < count; ++i) {
        oxa::BasicString name;
        SerializeScrambledBlock(serializer, name);
        auto provider = std::make_unique<Provider>();
        serializer.Begin();
        provider->Serialize(serializer);
        serializer.End();
        manager.Store(name.c_str(), std::move(provider));
    }
}

} // namespace

void DepthProviderManager::SerializeConstant(oxa::Serializer& serializer)
{
    SerializeProviders<DepthProviderConstant>(serializer, *this, sizeof(float));
}

void DepthProviderManager::SerializeAnimate(oxa::Serializer& serializer)
{
    // Even without keys an animated provider's data holds its frame count and key count, 8 bytes.
    SerializeProviders<DepthProviderAnimate>(serializer, *this, 2 * sizeof(uint32_t));
}

IDepthProvider* DepthProviderManager::FindProvider(const std::string& name) const
{
    const auto found = m_Providers.find(name);
    return found == m_Providers.end() ? nullptr : found->second.get();
}

// --- Activation.

const DepthLayerSource* DepthProviderManager::FindZLayer()
{
    // A missing manager, context or resource gives null, and so does a resource of another type,
    // since dynamic_cast yields null for both.
    ResourceManager* manager = ResourceManager::GetSingletonInstanceFast();
    Context* context = manager ? manager->GetCurrentContext() : nullptr;
    Resource* layer = context ? context->FindResourceInHolder(kZLayerName) : nullptr;
    return dynamic_cast<const DepthLayerSource*>(layer);
}

// Has to run after the providers are stored: with none it returns at once and connects nothing.
void DepthProviderManager::Activate(nevra::Node* panelNode, PanelResource* panel)
{
    m_Valid = !m_Providers.empty();
    if (!m_Valid)
        return;
    m_PanelNode = panelNode;
    m_Panel = panel;
    // Disconnecting first lets a later activation move to another panel without still following
    // the old one.
    m_VisibilitySlot.Disconnect();
    if (panel)
        panel->GetSignalVisibility().Connect(m_VisibilitySlot);
    m_ContextSlot.Disconnect();
    if (ResourceManager* manager = ResourceManager::GetSingletonInstanceFast())
        manager->GetActivatedSignal().Connect(m_ContextSlot);
    // Without a layer m_Valid drops to false, which makes EnableRenderToZTexture below return
    // without a copy. ActivateContext looks for the layer again whenever the resource manager's
    // activated signal fires.
    if (const DepthLayerSource* layer = FindZLayer())
        m_ZLayer = layer;
    else
        m_Valid = false;
    // Shows copies that already exist and may have been hidden along with the panel.
    OnVisible(nullptr, true);
    EnableRenderToZTexture(true, panel);
    ConnectDepthSignals();
}

void DepthProviderManager::ActivateContext(uint32_t, uint32_t, uint32_t)
{
    if (m_Providers.empty())
        return;
    UseZLayer(FindZLayer());
}

// A null layer is accepted and puts the manager to rest: SetState and Update return early and
// GetCurrentDepth gives 0 until a layer is set again.
void DepthProviderManager::UseZLayer(const DepthLayerSource* layer)
{
    if (m_Providers.empty())
        return;
    m_ZLayer = layer;
    m_Valid = layer != nullptr;
}

void DepthProviderManager::ConnectDepthSignals()
{
    for (auto& [name, provider] : m_Providers) {
        auto slot = std::make_unique<DepthSlot>(this, &DepthProviderManager::OnDepthChanged);
        provider->m_SignalDepth.Connect(*slot);
        m_Connections.push_back(std::move(slot));
    }
}

// Providers emit raw depths, while listeners of the manager's own signal get the value converted
// for the layer.
void DepthProviderManager::OnDepthChanged(float depth)
{
    m_SignalDepth.Emit(ConvertDepthForZLayer(depth));
}

// --- Following the panel.

float DepthProviderManager::ConvertDepthForZLayer(float depth) const
{
    return m_ZLayer ? ConvertDepth(depth, *m_ZLayer) : 0.0f;
}

// Maps the range from near to far onto 1 down to 0, bent by the layer's exponent, and clamps
// depths outside it to the ends. With near 100, far 500 and depth 200 the ratio is 0.25, which
// gives 0.75 for exponent 1 and 0.5 for exponent 0.5.
float DepthProviderManager::ConvertDepth(float depth, const DepthLayerSource& layer)
{
    const float zNear = layer.GetZNear();
    const float zFar = layer.GetZFar();
    if (depth < zNear)
        return 1.0f;
    if (depth > zFar)
        return 0.0f;
    // After the two tests above, ordinary numbers get here only when near, far and depth are all
    // equal, where the division below would be 0 / 0.
    if (zFar <= zNear)
        return 1.0f;
    return 1.0f - std::pow((depth - zNear) / (zFar - zNear), layer.GetZExponent());
}

uint8_t DepthProviderManager::GetCurrentDepth() const
{
    if (!m_Valid || !m_Current)
        return 0;
    // The fraction is cut off, not rounded: 0.75 * 255 = 191.25 becomes 191.
    return static_cast<uint8_t>(ConvertDepthForZLayer(m_Current->GetCurrentDepth()) * 255.0f);
}

// An unknown name keeps the previous provider. A known one is announced at once, whether or not
// depth of field is on, unlike in Update, where the providers emit only while it is.
void DepthProviderManager::SetState(const std::string& name, orvo::Texture* texture)
{
    if (!m_Valid)
        return;
    IDepthProvider* provider = FindProvider(name);
    if (!provider)
        return;
    m_Current = provider;
    const float depth = provider->GetCurrentDepth();
    OnDepthChanged(depth);
    if (m_RenderToZTexture && m_ZTextureEffect) {
        // The cast holds because EnableRenderToZTexture stores no other type of effect in this
        // member.
        auto* effect = static_cast<ozm_shaderlib::Effect_ConstantColor*>(m_ZTextureEffect.Get());
        effect->m_sourceTexture.Set(texture);
        effect->m_value.Set(ConvertDepthForZLayer(depth));
    }
    if (m_ZBufferWrite && m_ZBufferEffect) {
        static_cast<Effect_ZPlanes*>(m_ZBufferEffect.Get())->m_texture.Set(texture);
        SetZBufferWriteMatrix();
    }
}

void DepthProviderManager::Update(uint32_t frame)
{
    // A constant provider returns false, so the work ends here once it has had its chance to emit;
    // SetState has already passed on its depth. An animated one returns true, and the copies
    // follow its depth.
    if (!m_Valid || !m_Current || !m_Current->Update(frame))
        return;
    if (m_RenderToZTexture && m_ZTextureEffect)
        static_cast<ozm_shaderlib::Effect_ConstantColor*>(m_ZTextureEffect.Get())
            ->m_value.Set(ConvertDepthForZLayer(m_Current->GetCurrentDepth()));
    if (m_ZBufferWrite)
        SetZBufferWriteMatrix();
}

void DepthProviderManager::SetLocalMatrix(const oxa::Matrix44& local, float distance, float scale,
                                          const oxa::Quaternion& orientation)
{
    if (m_ZTextureNode)
        m_ZTextureNode->SetLocalMatrix(local);
    if (m_ZBufferNode) {
        m_PanelDistance = distance;
        m_PanelScale = scale;
        m_Orientation = orientation;
        SetZBufferWriteMatrix();
    }
}

// Puts the copy at the current depth and scales it to cover the same angle as the panel, seen from
// the origin. For a panel at distance 1000 with scale 1 and an adjusted depth of 500, s is 0.5:
// half as far away and half as large. A distance of 0 gives s = 0 instead of a division by zero.
void DepthProviderManager::SetZBufferWriteMatrix()
{
    if (!m_Current || !m_ZBufferNode)
        return;
    const float depth = m_Current->GetCurrentDepth() * m_Adjust;
    const float s = m_PanelDistance != 0.0f ? depth / m_PanelDistance * m_PanelScale : 0.0f;
    m_WorkMatrix.SetTranslation(oxa::Vector3(0.0f, depth, 0.0f));
    // Rows 0 and 2 belong to x and z, the directions in which the plane extends; y is the depth
    // axis and keeps its length. The translation has no x or z part, so the scaling leaves it
    // alone.
    for (int row : {0, 2}) {
        for (int column = 0; column < 4; ++column)
            m_WorkMatrix(row, column) *= s;
    }
    oxa::Matrix44 rotation;
    m_Orientation.GetMatrix(rotation);
    m_WorkMatrix = rotation * m_WorkMatrix;
    m_ZBufferNode->SetLocalMatrix(m_WorkMatrix);
}

// --- The copies.

oxa::RefPtr<nevra::Node> DepthProviderManager::CopyPanelNode() const
{
    if (!m_PanelNode)
        return {};
    // The clone is deep because the callers replace effects and render methods on the copy, while
    // the panel has to keep its own.
    return oxa::RefPtr<nevra::Node>(m_PanelNode->Clone(orvo::CLONE_DEEP));
}

void DepthProviderManager::EnableRenderToZTexture(bool enable, PanelResource*)
{
    if (!m_Valid)
        return;
    Node* root = CurrentSceneRoot();
    // Acts only on a change of state, so a repeated call makes no second copy.
    if (enable && !m_RenderToZTexture) {
        // The copy writes the panel's converted depth, as a grey level with
        // the picture's alpha, into the depth layer: every task of it goes
        // through the z-box pass, and its plane draws the constant colour.
        oxa::RefPtr<orvo::Effect> effect(
            static_cast<orvo::Effect*>(ozm_shaderlib::Effect_ConstantColor::Create()));
        m_ZTextureNode = CopyPanelNode();
        OrvoModuleBase* module = OrvoModuleBase::GetSingletonInstanceFast();
        orvo::RenderMethod* method = module ? module->GetZBoxRenderMethod() : nullptr;
        if (method && m_ZTextureNode) {
            nevra::NodeVisitorSetRenderMethod visitor(method);
            m_ZTextureNode->Accept(&visitor);
        }
        if (orvo::RenderTask* task = PlaneTaskOf(m_ZTextureNode.Get())) {
            task->SetEffect(effect.Get());
            task->SetTransparencyPriority(PanelResource::PriorityOf(m_PanelScale * m_PanelDistance));
        }
        // Kept so that SetState and Update can reach it: the texture and the depth value are set
        // there, not here.
        m_ZTextureEffect = effect;
        if (root && m_ZTextureNode)
            root->AddChildToLayer(0, Node::LAYER_NODE_ZBOX, m_ZTextureNode.Get());
    } else if (!enable && m_RenderToZTexture) {
        // A copy has no parent if there was no scene root when it was made, and then there is
        // nothing to remove.
        if (root && m_ZTextureNode && m_ZTextureNode->GetFather())
            root->RemoveChildFromLayer(0, Node::LAYER_NODE_ZBOX, m_ZTextureNode.Get());
        m_ZTextureNode = nullptr;
        m_ZTextureEffect = nullptr;
    }
    m_RenderToZTexture = enable;
}

void DepthProviderManager::EnableZBufferWrite(bool enable, PanelResource* panel)
{
    if (!m_Valid)
        return;
    Node* root = CurrentSceneRoot();
    // Read afresh on each call, so disabling needs the same panel and layer index as enabling did,
    // or the copy is looked for in the wrong layer.
    const uint32_t layer = panel ? panel->GetLayerIndex() : 0;
    if (enable && !m_ZBufferWrite) {
        oxa::RefPtr<Effect_ZPlanes> effect(static_cast<Effect_ZPlanes*>(Effect_ZPlanes::Create()));
        // The copy keeps the cloned matrix until SetState, Update or SetLocalMatrix places it.
        m_ZBufferNode = CopyPanelNode();
        orvo::RenderTask* task = PlaneTaskOf(m_ZBufferNode.Get());
        if (effect && task) {
            // Set 0 is where GeneratePlane stores the grid's texture coordinates.
            effect->m_texCoordId.Set(0);
            const oxa::RefPtr<orvo::ExternalDataContainer> container(orvo::ExternalDataContainer::Create());
            const oxa::RefPtr<ZPlanesExternalData> data(ZPlanesExternalData::Create());
            container->AddExternalData(data.Get());
            task->SetEffect(effect.Get());
            task->SetExternalDataContainer(container.Get());
            OrvoModuleBase* module = OrvoModuleBase::GetSingletonInstanceFast();
            if (module && module->GetZPlanesRenderMethod())
                task->SetRenderMethod(module->GetZPlanesRenderMethod());
        }
        m_ZBufferEffect = effect.Get();
        if (root && m_ZBufferNode)
            root->AddChildToLayer(layer, Node::LAYER_NODE_ZPLANES, m_ZBufferNode.Get());
    } else if (!enable && m_ZBufferWrite) {
        if (root && m_ZBufferNode && m_ZBufferNode->GetFather())
            root->RemoveChildFromLayer(layer, Node::LAYER_NODE_ZPLANES, m_ZBufferNode.Get());
        m_ZBufferNode = nullptr;
        m_ZBufferEffect = nullptr;
    }
    m_ZBufferWrite = enable;
}

// The copies are attached to layers of the scene root and not below the panel's node, so hiding
// the panel has to be passed on to them here.
void DepthProviderManager::OnVisible(Resource*, bool visible)
{
    for (nevra::Node* node : {m_ZTextureNode.Get(), m_ZBufferNode.Get()}) {
        if (node) {
            nevra::NodeVisitorVisibility visitor(visible);
            node->Accept(&visitor);
        }
    }
}

} // namespace tavik
