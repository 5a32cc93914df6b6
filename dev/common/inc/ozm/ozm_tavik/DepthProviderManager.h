#pragma once

#include <ozm_tavik/DepthLayerSource.h>
#include <ozm_tavik/DepthProvider.h>

#include <base/DescArg.h>
#include <base/Matrix44.h>
#include <base/Quaternion.h>
#include <base/RefPtr.h>
#include <base/Signal.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace oxa {
class ParsedEntry;
class ParsedSection;
class Serializer;
} // namespace oxa

namespace orvo {
class Effect;
class Texture;
} // namespace orvo

namespace nevra {
class Node;
} // namespace nevra

namespace tavik {

class PanelResource;
class Resource;

// The depth providers of one panel, by state name. It follows the panel's
// state, converts the current provider's distance into the 0..1 scale of the
// context's depth layer (1 nearest) and emits it; it can also keep two
// copies of the panel's node: one drawn into the depth layer, one writing
// the panel's distance into the z-buffer.
class DepthProviderManager {
public:
    using DepthSignal = oxa::Signal<oxa::DescArg1<void, float>, 1>;
    static constexpr const char* kZLayerName = "z_layer_default";

    DepthProviderManager();
    ~DepthProviderManager();
    DepthProviderManager(const DepthProviderManager&) = delete;
    DepthProviderManager& operator=(const DepthProviderManager&) = delete;

    // Loading: an "object_distance" entry, an "object_distance_animation"
    // section, and the two lists of the binary record. A provider stored
    // under a name already present replaces it.
    void Load(oxa::ParsedEntry* entry);
    void Load(oxa::ParsedSection* section);
    void SerializeConstant(oxa::Serializer& serializer);
    void SerializeAnimate(oxa::Serializer& serializer);
    void Store(const std::string& name, std::unique_ptr<IDepthProvider> provider);

    // Starts with the panel: valid once there are providers and the current
    // context has a depth layer; every call adds one set of provider
    // connections.
    void Activate(nevra::Node* panelNode, PanelResource* panel);
    // The provider of the state becomes current (nothing without one).
    void SetState(const std::string& name, orvo::Texture* texture);
    void Update(uint32_t frame);
    void SetLocalMatrix(const oxa::Matrix44& local, float distance, float scale, const oxa::Quaternion& orientation);
    void EnableRenderToZTexture(bool enable, PanelResource* panel);
    void EnableZBufferWrite(bool enable, PanelResource* panel);
    // Takes effect at the next placement of the z-buffer copy.
    void SetZBufferWriteAdjust(float adjust) { m_Adjust = adjust; }
    nevra::Node* GetWriteToZBufferNode() const { return m_ZBufferNode.Get(); }
    nevra::Node* GetZTextureNode() const { return m_ZTextureNode.Get(); }

    // The converted current depth times 255; 0 while not valid.
    uint8_t GetCurrentDepth() const;
    bool IsDepthValid() const { return m_Valid && m_Current; }
    bool IsValid() const { return m_Valid; }
    IDepthProvider* GetCurrentProvider() const { return m_Current; }
    IDepthProvider* FindProvider(const std::string& name) const;
    size_t GetProviderCount() const { return m_Providers.size(); }
    size_t GetConnectionCount() const { return m_Connections.size(); }
    bool IsRenderingToZTexture() const { return m_RenderToZTexture; }
    bool IsWritingZBuffer() const { return m_ZBufferWrite; }

    // 1 at or before z near, 0 beyond z far, 1 - ((d - near) / (far - near))^e
    // between; without a depth layer, 0.
    float ConvertDepthForZLayer(float depth) const;
    static float ConvertDepth(float depth, const DepthLayerSource& layer);
    // What a context activation does with the context's depth layer (null
    // when it has none): the manager is valid with a layer and providers.
    void UseZLayer(const DepthLayerSource* layer);

    // Slots.
    void OnVisible(Resource* resource, bool visible);
    void ActivateContext(uint32_t, uint32_t, uint32_t);
    void OnDepthChanged(float depth);

    DepthSignal m_SignalDepth;

private:
    using DepthSlot = IDepthProvider::DepthSignal::Descriptor::FunctionMember<DepthProviderManager>;
    using VisibilitySlot = oxa::Signal<oxa::DescArg2<void, Resource*, bool>, 1>::Descriptor::FunctionMember<
        DepthProviderManager>;
    using ContextSlot =
        oxa::Signal<oxa::DescArg3<void, uint32_t, uint32_t, uint32_t>, 1>::Descriptor::FunctionMember<
            DepthProviderManager>;

    // The depth layer of the current context, or null.
    static const DepthLayerSource* FindZLayer();
    void ConnectDepthSignals();
    void SetZBufferWriteMatrix();
    // A copy of the panel's node whose render tasks are its own.
    oxa::RefPtr<nevra::Node> CopyPanelNode() const;

    VisibilitySlot m_VisibilitySlot;
    std::vector<std::unique_ptr<DepthSlot>> m_Connections;
    ContextSlot m_ContextSlot;
    std::map<std::string, std::unique_ptr<IDepthProvider>> m_Providers;
    IDepthProvider* m_Current = nullptr;
    const DepthLayerSource* m_ZLayer = nullptr;
    oxa::RefPtr<nevra::Node> m_PanelNode;
    PanelResource* m_Panel = nullptr;
    bool m_Valid = false;
    bool m_RenderToZTexture = false;
    oxa::RefPtr<orvo::Effect> m_ZTextureEffect;
    oxa::RefPtr<nevra::Node> m_ZTextureNode;
    bool m_ZBufferWrite = false;
    oxa::RefPtr<orvo::Effect> m_ZBufferEffect;
    oxa::RefPtr<nevra::Node> m_ZBufferNode;
    float m_PanelDistance = 1.0f;
    float m_Adjust = 1.0f;
    float m_PanelScale = 1.0f;
    oxa::Quaternion m_Orientation{0.0f, 0.0f, 0.0f, 1.0f};
    oxa::Matrix44 m_WorkMatrix = oxa::Matrix44::Identity;
};

} // namespace tavik
