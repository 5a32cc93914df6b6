#pragma once

#include <ozm_tavik/FaceType.h>
#include <ozm_tavik/OffsetProvider.h>
#include <ozm_tavik/WaterOffsetTables.h>

namespace tavik {

// Periodic waves laid out along the cube faces, from fixed-point tables of
// face size rebuilt at most once per water frame: on the bottom face one
// table for both axes, its amplitude rising from the edges to the middle; on
// the side faces a row table whose waves shorten and fade toward the horizon
// and five column tables, one per height level of the face.
//
// Binary form, after the base fields: used (bool), horizon, amplitude,
// frequency, cycle time, bottom centre and edge amplitude factors, the five
// side level amplitude factors and the five side level frequency factors
// (floats).
class TextureAlignedOffsetProvider : public OffsetProvider {
public:
    static const ozm_base::Class ms_class;
    static const uint32_t ms_id = 44;
    static const uint32_t ms_version = 1;
    static constexpr uint32_t kLevelCount = WaterSideTables::kLevelCount;
    // Entries faded at each end of the bottom table.
    static constexpr uint32_t kBottomFade = 30;

    TextureAlignedOffsetProvider();

    const ozm_base::Class* GetType() const override { return &ms_class; }
    uint32_t GetVersion() const override { return ms_version; }
    uint32_t ID() const override { return ms_id; }
    void Serialize(oxa::Serializer& serializer) override;

    void Init(float cubeHalfExtent, uint32_t faceSize) override;
    void Clear() override;
    void UpdateBegin() override;
    void Update(WaterRLERegion* region, FaceRaster* raster) override;
    bool Update(WaterFace* face) override;
    void Delta(uint32_t milliseconds) override;

    float Amplitude() const { return m_Amplitude; }
    void Amplitude(float value) { m_Amplitude = value; }
    float Frequency() const { return m_Frequency; }
    void Frequency(float value) { m_Frequency = value; }
    float CycleTime() const { return m_CycleTime; }
    void CycleTime(float value) { m_CycleTime = value; }
    float Horizon() const { return m_Horizon; }
    void Horizon(float value) { m_Horizon = value; }
    void SetBottomCenterAmplitudeFactor(float value) { m_BottomCenterFactor = value; }
    float GetBottomCenterAmplitudeFactor() const { return m_BottomCenterFactor; }
    void SetBottomEdgeAmplitudeFactor(float value) { m_BottomEdgeFactor = value; }
    float GetBottomEdgeAmplitudeFactor() const { return m_BottomEdgeFactor; }
    void SetSideLevelAmplitudeFactor(uint32_t level, float value);
    float GetSideLevelAmplitudeFactor(uint32_t level) const;
    void SetSideLevelFrequencyFactor(uint32_t level, float value);
    float GetSideLevelFrequencyFactor(uint32_t level) const;

    float Time() const { return m_Time; }
    void Time(float seconds) { m_Time = seconds; }
    float Phase() const { return m_Phase; }
    uint32_t FaceSize() const { return m_FaceSize; }
    FaceType CurrentFaceType() const { return m_CurrentFace; }
    const WaterBottomTable& GetBottomProvider() const { return m_Bottom; }
    const WaterSideTables& GetSideProvider() const { return m_Side; }
    // The level (0 to 4) of a side-face region starting at face row y.
    uint32_t SideLevel(uint32_t y) const;

    // Rebuild the tables from the current phase.
    void BuildBottomTable();
    void BuildSideTables();

    static OffsetProvider* CreateProvider() { return new TextureAlignedOffsetProvider(); }
    static Resource* SerializeResource(oxa::Serializer& serializer);
    static const char* ResourceName() { return "texture_aligned"; }
    static uint32_t ResourceID() { return ms_id; }
    static const ozm_base::Class* GetStaticType() { return &ms_class; }

private:
    float m_Amplitude = 1.0f;
    float m_Frequency = 1.0f;
    float m_CycleTime = 1.0f;
    float m_Horizon = 1.0f;
    float m_BottomCenterFactor = 1.0f;
    float m_BottomEdgeFactor = 0.625f;
    float m_SideAmplitudeFactors[kLevelCount] = {0.5f, 0.5f, 0.5f, 0.5f, 0.5f};
    float m_SideFrequencyFactors[kLevelCount] = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
    float m_Time = 0.0f;
    float m_Phase = 0.0f;
    FaceType m_CurrentFace = FACE_BACK;
    uint32_t m_FaceSize = 0;
    WaterBottomTable m_Bottom;
    WaterSideTables m_Side;
};

} // namespace tavik
