#pragma once

#include <ozm_tavik/NevraNodeResource.h>

#include <base/DescArg.h>
#include <base/String.h>
#include <base/Vector4.h>

#include <cstdint>

namespace tavik {

class LightsetResource;

// A scene-graph subtree of rendering-engine lights, hung on the light layer
// of its context (the world light layer when it is placed in world space).
// Every light node carries its base colour (LightExternalData); connected to
// a light set, the resource scales each light's colour by the set's
// intensity.
//
// A light that is not enabled is loaded but not shown: activation takes its
// subtree off the layer again, and Enable hangs or takes it off by hand.
class LightResource : public NevraNodeResource {
public:
    // The space value of the binary form that places the light in world space.
    static constexpr uint32_t kWorldSpace = 2;

    static const ozm_base::Class ms_class;
    static const uint32_t ms_id = 17;
    static const uint32_t ms_version = 1;

    LightResource();

    const ozm_base::Class* GetType() const override { return &ms_class; }
    uint32_t GetVersion() const override { return ms_version; }
    uint32_t ID() const override { return ms_id; }
    // Hangs the subtree on its layer, then takes it off again when the light
    // is not enabled.
    void Activate() override;
    // The resource fields, then the bundle file name and the node name as
    // scrambled strings each inside Begin/End, enabled (bool) and space
    // (u32, 2 world); reading loads the subtree from the bundle. A subtree
    // that cannot be loaded leaves the light without one, with a warning.
    void Serialize(oxa::Serializer& serializer) override;
    // Parameter 2 of the entry names a description file: version (u32, 1),
    // bundle file name, node name, "visible" to enable the light and
    // "world" for world space (strings). False for another version, a
    // missing value or a bundle that fails to load.
    bool Load(oxa::ParsedEntry* entry, Context* context) override;
    // Lights keep their layer index.
    void SetLayerIndex(uint32_t index) override;

    // Hangs a detached subtree on its layer (true) or takes a hanging one off
    // (false). The enabled flag the light was loaded with stays.
    void Enable(bool on);
    bool IsEnabled() const { return m_Enabled; }

    // Follows the light set's intensity from now on, starting with its
    // current one; a previous light set is left. Null changes nothing.
    void ConnectToLightset(LightsetResource* lightset);
    void DisconnectFromLightset();
    bool IsConnectedToLightset() const { return m_LightsetSlot.IsConnected(); }
    // Each light's colour becomes its base colour with r, g and b scaled by
    // the intensity's x, y and z.
    void SetIntensity(const oxa::Vector4& intensity);
    // The packed intensity of a light set: its bytes from the top down are
    // r, g, b and a, each over 255.
    void OnLSIntensityChanged(Resource* lightset, uint32_t packed, uint32_t complement);
    // Gives every light node of the subtree its base colour: the light's
    // colour for the rendering engine's standard lights, else white.
    void InitExternalData();

    const char* GetBundleName() const { return m_BundleName.c_str(); }
    const char* GetNodeName() const { return m_NodeName.c_str(); }
    bool IsWorldSpace() const { return GetLayerNodeType() == Node::LAYER_NODE_LIGHT_WORLD; }

    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    static uint32_t ResourceID() { return ms_id; }
    static uint32_t Version() { return ms_version; }
    static const char* ResourceName() { return "light"; }
    static Resource* CreateResource() { return new LightResource(); }
    // The entry is not read (Load reads it).
    static Resource* FromEntry(oxa::ParsedEntry* entry);
    static Resource* SerializeResource(oxa::Serializer& serializer);

private:
    using LightsetSlot = oxa::DescArg3<void, Resource*, uint32_t, uint32_t>::FunctionMember<LightResource>;

    // What both forms do once the values are read: the subtree (false when
    // loading it raised), the layer type, the flag and the base colours.
    bool Build(bool enabled, bool world);

    LightsetSlot m_LightsetSlot;
    bool m_Enabled = true;
    oxa::BasicString m_BundleName;
    oxa::BasicString m_NodeName;
};

} // namespace tavik
