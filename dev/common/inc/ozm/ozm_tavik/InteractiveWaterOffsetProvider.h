#pragma once

#include <ozm_tavik/InputEvents.h>
#include <ozm_tavik/OffsetProvider.h>

#include <ozm_base/Timer.h>

#include <base/DescArg.h>
#include <base/Signal.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace tavik {

class GeometryResource;
class WaterRLERegion;

// Ripples from the cursor on the bottom face: a height field on a grid four
// times coarser than the face pixels, advanced by a damped integer wave step
// (8.8 fixed point) while something moves, turned into per-pixel offsets of
// the region being drawn by quarter steps between grid points.
//
// Binary form, after the base fields: used (bool), viscosity (float, kept
// × 256), normal adjust, frequency (steps per second), update repeats (u32),
// stable threshold (float, kept × 256), shading adjust, drop velocity (float,
// kept × 256), max drop radius (float, below 1).
class InteractiveOffsetProvider : public OffsetProvider {
public:
    static const ozm_base::Class ms_class;
    static const uint32_t ms_id = 43;
    static const uint32_t ms_version = 1;

    // The grid holds a point per 4 × 4 face pixels; the offsets are kept for
    // one region of 64 × 64 pixels.
    static constexpr uint32_t kCellSize = 4;
    static constexpr uint32_t kRegionSize = 64;
    static constexpr uint32_t kCellsPerRegion = kRegionSize / kCellSize;
    static constexpr int32_t kShadingRows = 21;

    struct GridElement {
        int32_t firstOffset = 0;  // column displacement, 8.8
        int32_t secondOffset = 0; // row displacement, 8.8
        int32_t velocity = 0;
        int32_t height = 0;
        uint8_t flags = kNotWater;
        uint16_t regionIndex = 0;
    };
    static constexpr uint8_t kNotWater = 1;
    static constexpr uint8_t kOffsetsComputed = 2;

    using StartSignal = oxa::Signal<oxa::DescArg3<void, Resource*, bool&, float&>>;
    using ResourceSignal = oxa::Signal<oxa::DescArg1<void, Resource*>>;

    InteractiveOffsetProvider();
    ~InteractiveOffsetProvider() override;

    const ozm_base::Class* GetType() const override { return &ms_class; }
    uint32_t GetVersion() const override { return ms_version; }
    uint32_t ID() const override { return ms_id; }
    void Serialize(oxa::Serializer& serializer) override;

    void Init(float cubeHalfExtent, uint32_t faceSize) override;
    void Clear() override;
    void UpdateBegin() override;
    void Update(WaterRLERegion* region, FaceRaster* raster) override;
    // Only the bottom face is drawn; the first one marks the water points.
    bool Update(WaterFace* face) override;

    // A drop at (x, y) across the bottom face, each in [0, 1); refused
    // outside the grid and on points that are not water.
    void Drop(float x, float y, float amount);
    // Computes the offsets of a region; false when it is drawn unchanged.
    bool RasterizeRegion(const WaterRLERegion* region);
    // The offsets of face pixel (x, y) of the last region rasterised.
    void GetOffsets(short& dx, short& dy, short x, short y) const;
    const int32_t* OffsetBuffer() const { return m_OffsetBuffer.data(); }
    uint32_t LastRegionX() const { return m_LastRegionX; }
    uint32_t LastRegionY() const { return m_LastRegionY; }
    bool IsStable() const { return m_Stable; }
    bool IsRegionStable() const { return m_RegionStable; }

    // The cursor over the collision quad at (u, v): whether that point is
    // pickable water; the element's row and column when it is.
    bool IsOverWater(float u, float v, uint32_t& row, uint32_t& column) const;
    // A click at (u, v) on the collision quad: over water and not vetoed by a
    // start listener, it is handled, drops and starts the interaction.
    void OnCursorClickAt(float u, float v, bool& handled);
    // While interacting, each frame with the cursor at (u, v): over water a
    // move and a drop, elsewhere the end of the interaction.
    void OnCursorFrameAt(float u, float v);
    bool IsInteracting() const { return m_Interacting; }
    // The collision manager's answers for the invisible quad at the bottom
    // of the cube: a click on it, and each engine frame of an interaction.
    void OnCursorClick(Resource* resource, bool& handled, bool& stop);
    void OnDoFrame(uint32_t timeStep, uint32_t frame);
    // The quad that catches the cursor, made by the first Init; null before.
    GeometryResource* GetCollisionGeometry() const { return m_CollisionGeometry; }
    bool IsFrameSlotEnabled() const { return m_FrameSlot.IsEnabled(); }
    static constexpr const char* kCollisionName = "interactive_water_collision";

    // One wave step (up to update repeats of them).
    void OnTimer(ozm_base::Timer& timer);
    void OnMouseButton(const MouseEvent& event);

    float Viscosity() const { return static_cast<float>(m_Viscosity) / 256.0f; }
    void Viscosity(float value);
    float NormalAdjust() const { return m_NormalAdjust; }
    void NormalAdjust(float value) { m_NormalAdjust = value; }
    float Frequency() const { return m_Frequency; }
    // Also resets the timer period to 1000 / frequency ms; a frequency of 0
    // or less stops the timer, with a warning.
    void Frequency(float value);
    uint32_t UpdateRepeats() const { return m_UpdateRepeats; }
    // At most 64, with a warning.
    void UpdateRepeats(uint32_t value);
    float StableThreshold() const { return static_cast<float>(m_StableThreshold) / 256.0f; }
    void StableThreshold(float value);
    float ShadingAdjust() const { return m_ShadingAdjust; }
    // The shading table is built from the adjust: rebuilt at once.
    void ShadingAdjust(float value)
    {
        m_ShadingAdjust = value;
        ComputeShadingArray();
    }
    float DropVelocity() const { return static_cast<float>(m_DropVelocity) / 256.0f; }
    void DropVelocity(float value);
    float MaxDropRadius() const { return m_MaxDropRadius; }
    // Kept below 1, with a warning, so that a picked point lies in the grid.
    void MaxDropRadius(float value);

    uint32_t FaceSize() const { return m_FaceSize; }
    uint32_t GridSize() const { return m_GridSize; }
    uint32_t RegionsPerSide() const { return m_RegionsPerSide; }
    const GridElement& Element(uint32_t row, uint32_t column) const
    {
        return m_Grid[static_cast<size_t>(row) * m_GridSize + column];
    }
    GridElement& Element(uint32_t row, uint32_t column)
    {
        return m_Grid[static_cast<size_t>(row) * m_GridSize + column];
    }
    bool IsRegionFlagStable(uint32_t index) const { return index < m_RegionStableFlags.size() && m_RegionStableFlags[index]; }
    bool AreGridPointsInitialised() const { return m_GridPointsInitialised; }
    int32_t ShadingEntry(int32_t row, uint32_t column) const
    {
        return m_Shading[static_cast<size_t>(row + 10) * 256 + column];
    }
    const ozm_base::Timer* GetTimer() const { return m_Timer.get(); }
    bool IsTimerSlotEnabled() const { return m_TimerSlot.IsEnabled(); }
    // Runs the timer as the engine's frame would (the timer's own clock).
    void AdvanceTimer(uint32_t milliseconds, uint32_t frame) { m_TimerClock.Emit(milliseconds, frame); }

    static StartSignal& GetSignalStartOfInteraction() { return m_sigStartOfInteraction; }
    static ResourceSignal& GetSignalInteractionMove() { return m_sigInteractionMove; }
    static ResourceSignal& GetSignalEndOfInteraction() { return m_sigEndOfInteraction; }
    // Disconnects every listener of the class-wide signals.
    static void ResetSignals();

    static OffsetProvider* CreateProvider() { return new InteractiveOffsetProvider(); }
    static Resource* SerializeResource(oxa::Serializer& serializer);
    static const char* ResourceName() { return "interactive"; }
    static uint32_t ResourceID() { return ms_id; }
    static const ozm_base::Class* GetStaticType() { return &ms_class; }

private:
    void ComputeShadingArray();
    void InitGridPoints(WaterFace* face);
    void FastDrop(uint32_t row, uint32_t column);
    // The second half of the wave step on grid row i.
    void MoveHeights(uint32_t i);
    void StopInteracting();
    void OnEngineFrame(uint32_t timeStep, uint32_t frame);
    void ApplyTimerPeriod();
    void CreateCollisionGeometry(float cubeHalfExtent);
    // The cursor's point on the quad, when the quad is under it.
    bool CursorOnQuad(float& u, float& v) const;

    uint32_t m_FaceSize = 0;
    uint32_t m_GridSize = 0;
    std::vector<GridElement> m_Grid;
    int32_t m_Viscosity = 0;
    float m_NormalAdjust = 1.0f;
    float m_Frequency = 30.0f;
    uint32_t m_UpdateRepeats = 1;
    int32_t m_StableThreshold = 0;
    float m_ShadingAdjust = 0.0f;
    int32_t m_DropVelocity = 0;
    float m_MaxDropRadius = 0.99f;
    std::vector<int32_t> m_OffsetBuffer;
    int32_t m_BufferRowOffsets[5][4] = {};
    std::vector<int32_t> m_Shading;
    uint32_t m_RegionsPerSide = 0;
    std::vector<uint8_t> m_RegionStableFlags;
    bool m_Stable = true;
    bool m_RegionStable = true;
    uint32_t m_LastRegionX = 0;
    uint32_t m_LastRegionY = 0;
    bool m_Interacting = false;
    bool m_GridPointsInitialised = false;
    uint32_t m_InteractRow = 0;
    uint32_t m_InteractColumn = 0;

    // The timer runs on a clock of its own that the engine's frame drives.
    ozm_base::Timer::EngineSignal m_TimerClock;
    std::unique_ptr<ozm_base::Timer> m_Timer;
    ozm_base::Timer::TimerSignal::Descriptor::FunctionMember<InteractiveOffsetProvider> m_TimerSlot;
    using EngineFrameSlot = oxa::DescArg2<void, uint32_t, uint32_t>::FunctionMember<InteractiveOffsetProvider>;
    EngineFrameSlot m_ClockSlot;
    oxa::DescArg1<void, const MouseEvent&>::FunctionMember<InteractiveOffsetProvider> m_MouseSlot;
    EngineFrameSlot m_FrameSlot;
    oxa::DescArg3<void, Resource*, bool&, bool&>::FunctionMember<InteractiveOffsetProvider> m_ClickSlot;
    // A child of the provider.
    GeometryResource* m_CollisionGeometry = nullptr;

    static StartSignal m_sigStartOfInteraction;
    static ResourceSignal m_sigInteractionMove;
    static ResourceSignal m_sigEndOfInteraction;
};

} // namespace tavik
