#pragma once

#include <ozm_tavik/DepthLayerSource.h>
#include <ozm_tavik/FaceType.h>
#include <ozm_tavik/GeometryResource.h>

#include <orvo_base/ResourceUpdater.h>

#include <ozm_base/EncryptedString.h>

#include <base/DescArg.h>
#include <base/RefPtr.h>
#include <base/Signal.h>

#include <array>
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

namespace oxa {
class ParsedSection;
} // namespace oxa

namespace orvo {
class RenderTask;
class Texture;
} // namespace orvo

namespace nevra {
class Node;
} // namespace nevra

namespace tavik {

class ContainerResource;
class MaterialResource;
class TextureResource;

// Emits its signal with each texture it is asked to update: the picture of
// a dynamic slice is drawn by whoever listens.
class TextureBoxSliceUpdater : public orvo::ResourceUpdater {
public:
    using UpdateTextureSignal = oxa::Signal<oxa::DescArg1<void, orvo::Texture*>, 1>;

    void Update(orvo::Resource* resource) override;

    UpdateTextureSignal m_SignalUpdateTexture;
};

// The panoramic cube around the viewer at a node. Each of its six faces is
// cut into a grid of slices; the pictures of the slices come from
// components (named sets of slice pictures in the box's bundle) and states
// say which material draws each slice from which component pictures.
// Switching the state swaps the materials of the slices. The box draws its
// visible slices through the cube-slice visibility; it can also be its
// node's depth layer (a z-box) or a layer mask.
class TextureBox : public GeometryResource, public DepthLayerSource {
public:
    using StateSignal = oxa::Signal<oxa::DescArg2<void, TextureBox*, const char*>, 1>;

    static const ozm_base::Class ms_class;
    static const uint32_t ms_id = 15;
    static const uint32_t ms_version = 5;
    static const char* const ms_faceName[kFaceTypeCount];
    // Where the box's bundle is mounted while it loads.
    static constexpr const char* kMountPoint = "/bftex/";

    struct SliceAddress {
        uint8_t m_Face = 0;
        uint8_t m_Row = 0;
        uint8_t m_Column = 0;
    };
    struct LessAddress {
        bool operator()(const SliceAddress& a, const SliceAddress& b) const
        {
            if (a.m_Face != b.m_Face)
                return a.m_Face < b.m_Face;
            if (a.m_Row != b.m_Row)
                return a.m_Row < b.m_Row;
            return a.m_Column < b.m_Column;
        }
    };

    struct Slice {
        oxa::RefPtr<orvo::Texture> m_Texture;
        oxa::RefPtr<orvo::Texture> m_DynamicTexture;
        MaterialResource* m_Material = nullptr; // a child of a state container
        oxa::RefPtr<TextureBoxSliceUpdater> m_Updater;
        oxa::RefPtr<orvo::RenderTask> m_SecondTask;
        uint32_t m_SecondTaskIndex = 0;
        oxa::RefPtr<orvo::RenderTask> m_MainTask;
        uint32_t m_MainTaskIndex = 0;
    };
    struct Face {
        uint32_t m_Rows = 0;
        uint32_t m_Columns = 0;
        std::vector<std::vector<Slice>> m_Slices;
    };

    // One state as stored: the material kind, then [0] its name, [1] the
    // count c of components, [2] for type 19 the count d of modulated
    // pictures, the c component names, then light-set paths.
    struct StateDesc {
        uint32_t m_Type = 0;
        std::vector<ozm_base::EncryptedString> m_Strings;
    };

    enum TextureType : uint32_t { TEXTURE_STATIC = 0, TEXTURE_DYNAMIC = 1 };

    // The material kinds a state may name.
    static constexpr uint32_t kStateBlender = 3;
    static constexpr uint32_t kStateLayerExtract = 16;
    static constexpr uint32_t kStateLightmap = 18;
    static constexpr uint32_t kStateLightmapModAdd = 19;
    static constexpr uint32_t kStateShadow = 66;

    using TextureMap = std::map<SliceAddress, TextureResource*, LessAddress>;
    using MaterialMap = std::map<SliceAddress, MaterialResource*, LessAddress>;

    TextureBox();
    ~TextureBox() override;

    const ozm_base::Class* GetType() const override { return &ms_class; }
    uint32_t GetVersion() const override { return ms_version; }
    uint32_t ID() const override { return ms_id; }
    void Activate() override;
    void Deactivate() override;
    void Serialize(oxa::Serializer& serializer) override;
    // A description entry adds nothing to a box.
    bool Load(oxa::ParsedEntry*, Context*) override { return true; }
    void AttachToParent() override {}
    void SetExternalData() override {}

    void OnSerialize(std::vector<ozm_base::EncryptedString>& components, std::vector<StateDesc>& states);
    // "Texture box "<name>" of "<context>" (<its folder>)", for reports.
    oxa::BasicString Owner() const;
    void LoadComponents(const std::vector<ozm_base::EncryptedString>& names);
    void LoadSlicing(const char* path);
    bool LoadSlicing(oxa::ParsedSection* section);
    void LoadTextures(const char* component, TextureMap& textures);
    void LoadStates(const std::vector<StateDesc>& states);
    oxa::RefPtr<nevra::Node> CreateCube(float size);

    void SetState(const char* name, bool hideAll);
    const char* GetCurrentStateName() const { return m_CurrentStateName.c_str(); }
    void EnumerateStates(std::list<std::string>& names) const;

    // Submits the visible slices to the node's camera.
    void Render(nevra::Node* cameraNode);

    // False for a face out of range.
    bool GetSlicing(uint32_t face, uint32_t& rows, uint32_t& columns) const;
    orvo::Texture* GetTexture(TextureType type, uint32_t face, uint32_t row, uint32_t column) const;
    void SetTextureToMaterial(TextureType type, uint32_t face, uint32_t row, uint32_t column);
    void AllocDynamicSlice(uint32_t face, uint32_t row, uint32_t column);
    void FreeDynamicSlice(uint32_t face, uint32_t row, uint32_t column);
    // Null for a slice without an updater (or out of range).
    TextureBoxSliceUpdater::UpdateTextureSignal* GetUpdateTextureSignal(uint32_t face, uint32_t row, uint32_t column);
    void SetFaceVisibility(uint32_t face, bool visible);
    void SetSliceVisibility(uint32_t face, uint32_t row, uint32_t column, bool visible);
    void ShowLayerExtractionMask(bool show);

    float Radius() const { return m_Radius; }
    bool IsZBox() const { return m_ZBox; }
    float ZNear() const { return m_ZNear; }
    float ZFar() const { return m_ZFar; }
    float ZExponent() const { return m_ZExponent; }
    // As a context's depth layer, the box gives panels its depth mapping.
    float GetZNear() const override { return m_ZNear; }
    float GetZFar() const override { return m_ZFar; }
    float GetZExponent() const override { return m_ZExponent; }
    bool IsLayerMask() const { return m_LayerMask; }
    const std::string& GetBundleName() const { return m_BundleName; }

    // Null for an address outside the slicing.
    const Slice* GetSlice(uint32_t face, uint32_t row, uint32_t column) const;
    ContainerResource* GetComponentsContainer() const { return m_Components; }
    ContainerResource* GetStatesContainer() const { return m_States; }
    const std::map<std::string, TextureMap>& GetComponentTextures() const { return m_ComponentTextures; }
    const std::map<std::string, MaterialMap>& GetStates() const { return m_StateMaterials; }

    // Emitted after a state was applied, respectively at the start of every
    // SetState, with the name asked for.
    StateSignal m_SignalStateChanged;
    StateSignal m_SignalBeforeStateChange;

    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    static uint32_t ResourceID() { return ms_id; }
    static uint32_t Version() { return ms_version; }
    static const char* ResourceName() { return "texture_box"; }
    static Resource* CreateResource() { return new TextureBox(); }
    static Resource* FromEntry(oxa::ParsedEntry*) { return CreateResource(); }
    static Resource* SerializeResource(oxa::Serializer& serializer);

private:
    Slice* SliceAt(uint32_t face, uint32_t row, uint32_t column);
    void InitSliceRenderTask(orvo::RenderTask* task);
    MaterialResource* CreateMaterial(const StateDesc& state, uint32_t count, uint32_t modulated) const;

    std::string m_CurrentStateName;
    ContainerResource* m_Components = nullptr;
    ContainerResource* m_States = nullptr;
    std::map<std::string, TextureMap> m_ComponentTextures;
    std::map<std::string, MaterialMap> m_StateMaterials;
    std::array<Face, kFaceTypeCount> m_Faces;
    float m_Radius = 10.0f;
    bool m_ZBox = false;
    float m_ZNear = 0.0f;
    float m_ZFar = 5000.0f;
    float m_ZExponent = 1.0f;
    // Any length: the name is never cut.
    std::string m_BundleName;
    bool m_LayerMask = false;
};

} // namespace tavik
