#pragma once

#include <ozm_tavik/FaceType.h>
#include <ozm_tavik/Resource.h>
#include <ozm_tavik/WaterFace.h>
#include <ozm_tavik/WaterRaster.h>

#include <base/Vector3.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tavik {

class CombineOffsetProvider;
class InteractiveOffsetProvider;
class OffsetProvider;
class TextureAlignedOffsetProvider;
class TextureBox;
class WaterSliceVisibility;

// The water of one texture-box state: the masks of its faces (read from a
// mask bundle), its offset providers (children), the refresh rate and the
// pixel copy of each face that the water is drawn from.
//
// Binary form, after the base fields: alias count (u32) and each alias
// (scrambled string); refresh rate (float); mask bundle (scrambled string);
// provider count (u32) and per provider its class identifier (u32) and its
// record; six bools, the filtering flag of each face type 0 to 5.
class StateData : public Resource, public WaterSliceLookup {
public:
    static const ozm_base::Class ms_class;
    static const uint32_t ms_id = 45;
    static const uint32_t ms_version = 1;
    // Where the mask bundle is mounted while the masks are read.
    static constexpr const char* kMaskMountPoint = "/bfmasks/";

    StateData();
    ~StateData() override;

    const ozm_base::Class* GetType() const override { return &ms_class; }
    uint32_t GetVersion() const override { return ms_version; }
    uint32_t ID() const override { return ms_id; }
    // Chooses the active provider from the providers' used flags: both used
    // the combined one, else the one used, else none (no water is drawn).
    void Activate() override;
    void Serialize(oxa::Serializer& serializer) override;

    // Prepares every face and the active provider over the cube; nothing
    // for a state without faces.
    void Init(TextureBox* cube);
    // Gives every slice its static picture back and forgets the rasters.
    void Clear();
    // As Clear, for a box that is being destroyed: its slices are left to it.
    void ForgetCube();
    void AssignReflectionAlpha(float edge, float horizon);

    // A water frame: finds the visible slices (spread over the two buckets),
    // then each engine frame draws one bucket; true after the second.
    void BeginWaterFrame(uint32_t elapsedMs, WaterSliceVisibility* visibility);
    bool DrawCurrentBucket(WaterSliceVisibility* visibility, bool showMasks);
    void EndWaterFrame();
    // The whole water frame in one pass.
    void Update(uint32_t elapsedMs);

    WaterFace* GetWaterFace(FaceType type) const;
    WaterSlice* GetSlice(FaceType face, uint32_t row, uint32_t column) override;
    void Bilerp(FaceType type, bool bilerp);
    bool Bilerp(FaceType type) const;
    // Copies every drawn slice back into its texture.
    void Blit();
    // Reads the ".rle" mask of each face type from the mask bundle. A bundle
    // that cannot be opened, or a mask that does not hold together, is told
    // with a warning and gives no water for the faces concerned.
    void ReadMaskFromFile();
    // Adds a face as read from a mask (the state owns it); a second face of
    // the same type replaces the first.
    void AddFace(std::unique_ptr<WaterFace> face);
    size_t FaceCount() const { return m_Faces.size(); }

    float RefreshRate() const { return m_RefreshRate; }
    void RefreshRate(float rate) { m_RefreshRate = rate; }
    const std::string& MaskFile() const { return m_MaskFile; }
    void MaskFile(const char* name) { m_MaskFile = name ? name : ""; }
    uint32_t GetNbrAliases() const { return static_cast<uint32_t>(m_Aliases.size()); }
    const char* GetAlias(uint32_t index) const { return index < m_Aliases.size() ? m_Aliases[index].c_str() : nullptr; }
    void AddAlias(const char* alias) { m_Aliases.emplace_back(alias ? alias : ""); }

    TextureAlignedOffsetProvider* GetOffsetProvider() const { return m_TextureAligned; }
    InteractiveOffsetProvider* GetInteractionProvider() const { return m_Interactive; }
    CombineOffsetProvider* GetCombinedProvider() const { return m_Combined.get(); }
    OffsetProvider* GetActiveProvider() const { return m_Active; }
    // Adopts a provider as a child: the interactive or the texture-aligned
    // one by its class. False (the provider not taken) for any other class
    // or a kind the state already has.
    bool AddProvider(OffsetProvider* provider);
    const oxa::Vector3& ViewDirection() const { return m_ViewDirection; }
    CubeRaster& GetCubeRaster() { return m_CubeRaster; }

    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    static uint32_t ResourceID() { return ms_id; }
    static Resource* SerializeResource(oxa::Serializer& serializer);

private:
    void MakeCombinedProvider();

    std::vector<std::unique_ptr<WaterFace>> m_Faces;
    float m_RefreshRate = 1.0f;
    TextureAlignedOffsetProvider* m_TextureAligned = nullptr; // a child
    InteractiveOffsetProvider* m_Interactive = nullptr;       // a child
    std::unique_ptr<CombineOffsetProvider> m_Combined;
    OffsetProvider* m_Active = nullptr;
    std::string m_MaskFile;
    std::vector<std::string> m_Aliases;
    oxa::Vector3 m_ViewDirection{0.0f, 1.0f, 0.0f};
    CubeRaster m_CubeRaster;
};

} // namespace tavik
