/*
 * Simulates waves on the bottom face of a water cube and turns them into per-pixel offsets. Clicks
 * on a collision quad pick a grid point, and FastDrop adds velocity there; the timer then steps
 * heights and velocities until no height passes the stable threshold. While drawing, UpdateBegin
 * must run first, the face update then marks the water points once, and each region update
 * rasterizes slopes into one shared buffer that GetOffsets reads. Heights and velocities are
 * integers in units of 1/256.
 */
#include <ozm_tavik/InteractiveWaterOffsetProvider.h>

#include "../core/Warning.h"
#include "../resource/SerializedResource.h"
#include "WaterFixed.h"

#include <ozm_tavik/Engine.h>
#include <ozm_tavik/GeometryResource.h>
#include <ozm_tavik/InputManager.h>
#include <ozm_tavik/WaterFace.h>
#include <ozm_tavik/WaterRLERegion.h>
#include <ozm_tavik/WaterRaster.h>

#include <nevra/GeometricInstance.h>
#include <nevra/GeometricInstanceLOD.h>
#include <nevra/Node.h>
#include <nevra/NodeVisitorRefresh.h>
#include <orvo/Array.h>
#include <orvo/IndexedTriangleList.h>
#include <orvo/RenderTask.h>

#include <base/BoundingSphere.h>
#include <base/Serializer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tavik {

using water::ToInt;

const ozm_base::Class InteractiveOffsetProvider::ms_class("InteractiveOffsetProvider", &OffsetProvider::ms_class, 0,
                                                          nullptr);

InteractiveOffsetProvider::StartSignal InteractiveOffsetProvider::m_sigStartOfInteraction;
InteractiveOffsetProvider::ResourceSignal InteractiveOffsetProvider::m_sigInteractionMove;
InteractiveOffsetProvider::ResourceSignal InteractiveOffsetProvider::m_sigEndOfInteraction;

namespace {

// Heights and velocities stay far inside 32 bits whatever the stored
// parameters make of the wave step (8.8: 65536 pixels).
constexpr int64_t kWaveLimit = int64_t{1} << 24;

// The wave step adds four edge neighbours times four and four corner neighbours once, so at this
// limit the sum reaches 20 × 2^24 = 335544320, well inside int32_t. Integer callers widen to 64
// bits before adding, so nothing overflows ahead of the clamp.
int32_t ClampWave(int64_t value)
{
    return static_cast<int32_t>(std::clamp(value, -kWaveLimit, kWaveLimit));
}

// The largest max drop radius kept: a pick at it still falls inside the grid.
constexpr float kLargestDropRadius = 0.999f;
// The most wave steps one tick may take: a stored count beyond it would hold
// the frame for as long as the water moves.
constexpr uint32_t kMostUpdateRepeats = 64;

} // namespace

InteractiveOffsetProvider::InteractiveOffsetProvider()
{
    m_TimerSlot.Set(this, &InteractiveOffsetProvider::OnTimer);
    m_ClockSlot.Set(this, &InteractiveOffsetProvider::OnEngineFrame);
    m_MouseSlot.Set(this, &InteractiveOffsetProvider::OnMouseButton);
    m_FrameSlot.Set(this, &InteractiveOffsetProvider::OnDoFrame);
    m_ClickSlot.Set(this, &InteractiveOffsetProvider::OnCursorClick);
}

InteractiveOffsetProvider::~InteractiveOffsetProvider()
{
    Clear();
}

Resource* InteractiveOffsetProvider::SerializeResource(oxa::Serializer& serializer)
{
    return SerializeNewResource<InteractiveOffsetProvider>(serializer);
}

void InteractiveOffsetProvider::Serialize(oxa::Serializer& serializer)
{
    Resource::Serialize(serializer);
    // The order of the Serialize calls below is the stored layout, so reading and writing must
    // keep it. Viscosity, threshold and drop velocity go through float copies because the members
    // hold them scaled by 256.
    float viscosity = Viscosity();
    float threshold = StableThreshold();
    float dropVelocity = DropVelocity();
    float maxDropRadius = m_MaxDropRadius;
    float frequency = m_Frequency;
    serializer.Serialize(m_Used);
    serializer.Serialize(viscosity);
    serializer.Serialize(m_NormalAdjust);
    serializer.Serialize(frequency);
    serializer.Serialize(m_UpdateRepeats);
    serializer.Serialize(threshold);
    serializer.Serialize(m_ShadingAdjust);
    serializer.Serialize(dropVelocity);
    serializer.Serialize(maxDropRadius);
    if (serializer.IsReading()) {
        // Read values pass through the setters, which scale and limit them. The frequency is
        // assigned directly, so no running timer is retimed here; Init applies it through
        // ApplyTimerPeriod.
        UpdateRepeats(m_UpdateRepeats);
        Viscosity(viscosity);
        StableThreshold(threshold);
        DropVelocity(dropVelocity);
        MaxDropRadius(maxDropRadius);
        m_Frequency = frequency;
    }
}

void InteractiveOffsetProvider::UpdateRepeats(uint32_t value)
{
    if (value > kMostUpdateRepeats) {
        TAVIK_WARNING("InteractiveOffsetProvider \"%s\": %u wave steps a tick would hold the frame; %u are taken.",
                      GetName(), value, kMostUpdateRepeats);
        value = kMostUpdateRepeats;
    }
    m_UpdateRepeats = value;
}

void InteractiveOffsetProvider::Viscosity(float value)
{
    // Scaled to 1/256 units: 0.5 becomes 128, and MoveHeights multiplies by it and shifts right by
    // 8, which halves the velocity at each step.
    m_Viscosity = ToInt(value * 256.0f);
}

void InteractiveOffsetProvider::StableThreshold(float value)
{
    m_StableThreshold = ToInt(value * 256.0f);
}

void InteractiveOffsetProvider::DropVelocity(float value)
{
    m_DropVelocity = ToInt(value * 256.0f);
}

void InteractiveOffsetProvider::MaxDropRadius(float value)
{
    // Negated so that NaN, which fails every ordered comparison, is replaced as well as values
    // from 1 up.
    if (!(value < 1.0f)) {
        TAVIK_WARNING("InteractiveOffsetProvider \"%s\": a max drop radius of %g would pick outside the grid; %g is "
                      "used.",
                      GetName(), static_cast<double>(value), static_cast<double>(kLargestDropRadius));
        value = kLargestDropRadius;
    }
    m_MaxDropRadius = value;
}

void InteractiveOffsetProvider::Frequency(float value)
{
    m_Frequency = value;
    ApplyTimerPeriod();
}

void InteractiveOffsetProvider::ApplyTimerPeriod()
{
    if (!m_Timer)
        return;
    if (!(m_Frequency > 0.0f)) {
        TAVIK_WARNING("InteractiveOffsetProvider \"%s\": a frequency of %g steps per second leaves the water still.",
                      GetName(), static_cast<double>(m_Frequency));
        m_Timer->Stop();
        return;
    }
    // 30 steps per second give a tick of 33 ms. A very high frequency would come out as 0, so the
    // tick is held at 1 ms or more.
    const int32_t period = ToInt(1000.0f / m_Frequency);
    m_Timer->SetTick(static_cast<uint32_t>(std::max(period, 1)));
    m_Timer->Start();
}

void InteractiveOffsetProvider::Init(float cubeHalfExtent, uint32_t faceSize)
{
    Clear();
    m_FaceSize = faceSize;
    m_GridSize = faceSize / kCellSize;
    m_Grid.assign(static_cast<size_t>(m_GridSize) * m_GridSize, GridElement());

    // The timer listens to m_TimerClock, not to the engine: an engine frame reaches OnEngineFrame
    // through m_ClockSlot, which emits m_TimerClock, which in turn lets the timer fire OnTimer.
    // The grid is already sized by then.
    m_Timer = std::make_unique<ozm_base::Timer>(m_TimerClock, 1000, false);
    m_Timer->GetSignal().Connect(m_TimerSlot, 0, false);
    ApplyTimerPeriod();
    Engine::GetSingletonInstance()->SignalDoFrame.Connect(m_ClockSlot, ozm_base::Timer::kEngineLevel);
    InputManager::GetMouseSignal(InputManager::CATEGORY_ALWAYS).Connect(m_MouseSlot);
    CreateCollisionGeometry(cubeHalfExtent);
    if (m_CollisionGeometry) {
        m_CollisionGeometry->EnableCollisionEvents(true);
        m_CollisionGeometry->GetSignalClick().Connect(m_ClickSlot);
    }
    Engine::GetSingletonInstance()->SignalDoFrame.Connect(m_FrameSlot, 0, false);

    // Two values per pixel of one region, reused for region after region. The stability flags
    // start at 1, meaning still, so nothing is rasterized before a wave step has cleared one.
    m_OffsetBuffer.assign(static_cast<size_t>(kRegionSize) * kRegionSize * 2, 0);
    m_RegionsPerSide = faceSize / kRegionSize;
    m_RegionStableFlags.assign(static_cast<size_t>(m_RegionsPerSide) * m_RegionsPerSide, 1);
    for (int32_t j = 0; j < 5; ++j) {
        for (int32_t k = 0; k < 4; ++k)
            m_BufferRowOffsets[j][k] = k - static_cast<int32_t>(kRegionSize) * j;
    }
    ComputeShadingArray();
    m_GridPointsInitialised = false;
    m_Stable = true;
    m_RegionStable = true;
}

void InteractiveOffsetProvider::Clear()
{
    if (m_Interacting)
        StopInteracting();
    m_TimerSlot.Disconnect();
    m_ClockSlot.Disconnect();
    m_MouseSlot.Disconnect();
    m_FrameSlot.Disconnect();
    m_ClickSlot.Disconnect();
    // A state that was left catches no cursor.
    if (m_CollisionGeometry)
        m_CollisionGeometry->EnableCollisionEvents(false);
    m_Timer.reset();
    std::vector<GridElement>().swap(m_Grid);
    std::vector<int32_t>().swap(m_OffsetBuffer);
    std::vector<uint8_t>().swap(m_RegionStableFlags);
    m_FaceSize = 0;
    m_GridSize = 0;
    m_RegionsPerSide = 0;
    m_GridPointsInitialised = false;
    m_Stable = true;
}

void InteractiveOffsetProvider::CreateCollisionGeometry(float h)
{
    if (m_CollisionGeometry)
        return;
    // A quad over the whole bottom of the cube, u across x and v from the
    // front edge (+y) back, as the bottom face's grid runs.
    const oxa::Vector3 positions[] = {{-h, -h, -h}, {-h, h, -h}, {h, -h, -h}, {h, h, -h}};
    // With these coordinates u = (x + h) / 2h and v = (h - y) / 2h. A hit at x = 0, y = h/2 yields
    // u = 0.5, v = 0.25, which is column 32, row 16 in a grid 64 cells wide.
    const oxa::Vector2 coordinates[] = {{0.0f, 1.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}};
    const uint16_t indices[] = {0, 1, 2, 3};
    const oxa::RefPtr<orvo::IndexedTriangleStrip> strip(orvo::IndexedTriangleStrip::Create());
    strip->SetArrayVertexPos(orvo::ArrayVertexPos::Create(4, positions));
    strip->SetArrayVertexTexCoordById(0, orvo::ArrayVertexTexCoord::Create(4, coordinates));
    strip->SetArrayVertexIndex(orvo::ArrayVertexIndex::Create(4, indices));
    const oxa::RefPtr<orvo::RenderTask> task(orvo::RenderTask::Create(strip.Get(), nullptr, nullptr));
    const oxa::RefPtr<nevra::GeometricInstanceLOD> lod(nevra::GeometricInstanceLOD::Create());
    // The corners lie h × √2, about 1.414 h, from the quad's centre, so a radius of 1.5 h encloses
    // them.
    lod->AddRenderTask(task.Get(), new oxa::BoundingSphere(oxa::Vector3(0.0f, 0.0f, -h), h * 1.5f));
    const oxa::RefPtr<nevra::GeometricInstance> instance(nevra::GeometricInstance::Create());
    instance->AddLOD(lod.Get());
    const oxa::RefPtr<nevra::Node> node(nevra::Node::Create());
    node->SetObject(instance.Get());
    nevra::NodeVisitorRefresh refresh;
    node->Accept(&refresh);

    auto geometry = std::make_unique<GeometryResource>();
    geometry->SetName(kCollisionName);
    geometry->Set(node.Get());
    geometry->SetCollisionPrecision(GeometryResource::COLLISION_PRECISION_TRIANGLE);
    geometry->ComputeCollisionUV(true);
    // The unique_ptr keeps ownership until AddResource accepts the geometry; on refusal it deletes
    // it, and CursorOnQuad goes on returning false.
    if (!AddResource(geometry.get()))
        return;
    m_CollisionGeometry = geometry.release();
    m_CollisionGeometry->Activate();
}

bool InteractiveOffsetProvider::CursorOnQuad(float& u, float& v) const
{
    if (!m_CollisionGeometry || !m_CollisionGeometry->IsIntersected())
        return false;
    u = m_CollisionGeometry->GetCollisionUV().x;
    v = m_CollisionGeometry->GetCollisionUV().y;
    return true;
}

void InteractiveOffsetProvider::OnCursorClick(Resource*, bool& handled, bool&)
{
    float u = 0.0f;
    float v = 0.0f;
    if (!CursorOnQuad(u, v))
        return;
    OnCursorClickAt(u, v, handled);
}

void InteractiveOffsetProvider::OnDoFrame(uint32_t, uint32_t)
{
    if (!m_Interacting)
        return;
    float u = 0.0f;
    float v = 0.0f;
    // A held button adds a drop each frame; once the cursor leaves the quad the interaction ends
    // without waiting for the release.
    if (CursorOnQuad(u, v))
        OnCursorFrameAt(u, v);
    else
        StopInteracting();
}

void InteractiveOffsetProvider::OnEngineFrame(uint32_t timeStep, uint32_t frame)
{
    m_TimerClock.Emit(timeStep, frame);
}

void InteractiveOffsetProvider::UpdateBegin()
{
    m_Updating = true;
    // Slopes are cached for one update: neighbouring regions share grid points along their
    // borders, and the flag lets the second one reuse them. Dropping the flags here makes the new
    // heights show.
    for (GridElement& element : m_Grid)
        element.flags &= static_cast<uint8_t>(~kOffsetsComputed);
}

bool InteractiveOffsetProvider::Update(WaterFace* face)
{
    if (!face || face->Type() != FACE_BOTTOM)
        return false;
    if (!m_GridPointsInitialised) {
        InitGridPoints(face);
        m_GridPointsInitialised = true;
    }
    return true;
}

void InteractiveOffsetProvider::InitGridPoints(WaterFace* face)
{
    for (auto slice = face->SliceBegin(); slice != face->SliceEnd(); ++slice) {
        for (auto region = (*slice)->RegionBegin(); region != (*slice)->RegionEnd(); ++region) {
            const uint32_t x0 = (*region)->XInFace();
            for (const WaterLineBlock& block : (*region)->GetLineBlocks()) {
                uint32_t y = block.firstRowInFace;
                for (const WaterLine& line : block.lines) {
                    uint32_t x = x0;
                    for (const WaterRun& run : line.runs) {
                        for (int32_t i = 0; i < run.count; ++i, ++x) {
                            // The pixel at a cell's corner decides alone: with cells of four
                            // pixels, x = 8, y = 4 sets row 1, column 2, while x = 9 is skipped.
                            // Points in runs whose low six value bits are zero keep their flags as
                            // they were.
                            if (x % kCellSize || y % kCellSize || (run.value & 0x3f) == 0)
                                continue;
                            const uint32_t row = y / kCellSize;
                            const uint32_t column = x / kCellSize;
                            if (row >= m_GridSize || column >= m_GridSize)
                                continue;
                            GridElement& element = Element(row, column);
                            element.flags &= static_cast<uint8_t>(~kNotWater);
                            element.regionIndex =
                                static_cast<uint16_t>(m_RegionsPerSide * (y / kRegionSize) + x / kRegionSize);
                        }
                    }
                    ++y;
                }
            }
        }
    }
}

void InteractiveOffsetProvider::Update(WaterRLERegion* region, FaceRaster* raster)
{
    if (!region || !raster)
        return;
    if (RasterizeRegion(region))
        region->Draw(*raster, *this);
    else
        region->CopyRegion(*raster);
}

void InteractiveOffsetProvider::OnTimer(ozm_base::Timer&)
{
    // Stability is presumed, and MoveHeights withdraws it for any height over the threshold. As it
    // is not set again between repeats, the early exit can be taken after the first repeat alone.
    m_Stable = true;
    std::fill(m_RegionStableFlags.begin(), m_RegionStableFlags.end(), uint8_t{1});
    const uint32_t n = m_GridSize;
    // The border rows and columns are not stepped, which lets the neighbour reads go unchecked; a
    // grid under 3 by 3 has no inner point to move.
    if (n < 3)
        return;
    for (uint32_t repeat = 0; repeat < m_UpdateRepeats; ++repeat) {
        // Velocities from the old heights, then heights; a row's heights are
        // moved once the row below has taken its velocities, so that the grid
        // is walked once. With heights and velocities inside ±2^24 the step
        // fits 32 bits: (1024 S4 + 256 Sd) / 6400 is (4 S4 + Sd) / 25, and
        // (x × 256) / 1792 is x / 7, both truncated toward zero alike.
        for (uint32_t i = 1; i + 1 < n; ++i) {
            const GridElement* above = &m_Grid[static_cast<size_t>(i - 1) * n];
            GridElement* row = &m_Grid[static_cast<size_t>(i) * n];
            const GridElement* below = &m_Grid[static_cast<size_t>(i + 1) * n];
            for (uint32_t l = 1; l + 1 < n; ++l) {
                GridElement& element = row[l];
                if (element.flags & kNotWater)
                    continue;
                const int32_t s4 = above[l].height + below[l].height + row[l - 1].height + row[l + 1].height;
                const int32_t sd = above[l - 1].height + above[l + 1].height + below[l - 1].height + below[l + 1].height;
                // Traced for a lone height of 2560 among zeros at rest: the pull is 2560 / 7 =
                // 365, so the point sinks to 2195. Its edge neighbour gets (0 - 10240 / 25) / 7 =
                // -409 / 7 = -58 and rises to 58. The weights add up to 20 / 25, not 1, so even a
                // flat level is drawn back toward zero.
                const int32_t pull = (element.height - (4 * s4 + sd) / 25) / 7;
                element.velocity = ClampWave(int64_t{element.velocity} + pull);
            }
            if (i > 1)
                MoveHeights(i - 1);
        }
        MoveHeights(n - 2);
        if (m_Stable) {
            m_TimerSlot.Disable();
            break;
        }
    }
}

void InteractiveOffsetProvider::MoveHeights(uint32_t i)
{
    GridElement* row = &m_Grid[static_cast<size_t>(i) * m_GridSize];
    for (uint32_t l = 1; l + 1 < m_GridSize; ++l) {
        GridElement& element = row[l];
        if (element.flags & kNotWater)
            continue;
        // The height takes the undamped velocity, and the velocity is damped afterwards: with a
        // viscosity of 250, a velocity of 365 shrinks to 91250 >> 8 = 356. A positive velocity
        // lowers the surface.
        element.height = ClampWave(int64_t{element.height} - element.velocity);
        element.velocity = ClampWave((int64_t{m_Viscosity} * element.velocity) >> 8);
        if (std::abs(element.height) > m_StableThreshold) {
            if (element.regionIndex < m_RegionStableFlags.size())
                m_RegionStableFlags[element.regionIndex] = 0;
            m_Stable = false;
        }
    }
}

// Returns true when m_OffsetBuffer holds fresh offsets for this region, with m_LastRegionX and
// m_LastRegionY as its origin; the caller must draw before the next region overwrites it. On false
// the buffer was not refilled, and the region has to be drawn without these offsets.
bool InteractiveOffsetProvider::RasterizeRegion(const WaterRLERegion* region)
{
    if (m_Stable || !region || m_GridSize == 0 || m_OffsetBuffer.empty())
        return false;
    const uint32_t x = region->XInFace();
    const uint32_t y = region->YInFace();
    m_LastRegionX = x;
    m_LastRegionY = y;
    const size_t index = static_cast<size_t>(y / kRegionSize) * m_RegionsPerSide + x / kRegionSize;
    m_RegionStable = index >= m_RegionStableFlags.size() || m_RegionStableFlags[index] != 0;
    if (m_RegionStable)
        return false;

    const uint32_t n = m_GridSize;
    const uint32_t row0 = y / kCellSize;
    const uint32_t column0 = x / kCellSize;
    // One row and one column beyond the region are computed too, because the interpolation below
    // reads the points on its far edges.
    for (uint32_t i = row0; i <= row0 + kCellsPerRegion && i < n; ++i) {
        for (uint32_t l = column0; l <= column0 + kCellsPerRegion && l < n; ++l) {
            GridElement& element = Element(i, l);
            if (element.flags & kOffsetsComputed)
                continue;
            if (i == n - 1 || l == n - 1) {
                element.firstOffset = 0;
                element.secondOffset = 0;
                continue;
            }
            element.flags |= kOffsetsComputed;
            const int32_t dr = Element(i + 1, l).height - element.height;
            const int32_t dc = Element(i, l + 1).height - element.height;
            if (std::abs(dr) > m_StableThreshold || std::abs(dc) > m_StableThreshold) {
                const float r = static_cast<float>(dr) / 256.0f;
                const float c = static_cast<float>(dc) / 256.0f;
                // The slope is divided by the length of the normal (c, r, 1). With dr = 256, dc =
                // 0 and m_NormalAdjust = 1, k is 1 / √2 = 0.707 and the first offset is about -181
                // before ToOffset.
                const float k = 1.0f / (std::sqrt(c * c + r * r + 1.0f) * m_NormalAdjust);
                element.firstOffset = water::ToOffset(ToInt(r * k * -256.0f));
                element.secondOffset = water::ToOffset(ToInt(c * k * -256.0f));
            } else {
                element.firstOffset = 0;
                element.secondOffset = 0;
            }
        }
    }

    // Pixels between grid points by quarter steps: along each cell row
    // first, then down the rows between two cell rows.
    constexpr uint32_t kSide = kRegionSize;
    int32_t previous[kSide * 2] = {};
    int32_t current[kSide * 2];
    // Runs once more than there are cell rows: the extra pass stores no row of its own but gives
    // the last cell row something to interpolate toward.
    for (uint32_t r = 0; r <= kCellsPerRegion; ++r) {
        for (uint32_t c = 0; c < kCellsPerRegion; ++c) {
            const uint32_t i = row0 + r;
            const uint32_t l = column0 + c;
            int32_t* out = current + 8 * c;
            if (i >= n || l >= n) {
                std::fill(out, out + 8, 0);
                continue;
            }
            const GridElement& p = Element(i, l);
            const GridElement& q = l + 1 < n ? Element(i, l + 1) : p;
            // Multiplying by 64 and shifting by 8 is a quarter rounded down: from 0 to 10 the step
            // is 2, giving 0, 2, 4, 6, and from 0 to -10 it is -3, giving 0, -3, -6, -9.
            const int32_t firstQuarter = ((q.firstOffset - p.firstOffset) * 64) >> 8;
            const int32_t secondQuarter = ((q.secondOffset - p.secondOffset) * 64) >> 8;
            for (int32_t s = 0; s < 4; ++s) {
                out[2 * s] = p.firstOffset + s * firstQuarter;
                out[2 * s + 1] = p.secondOffset + s * secondQuarter;
            }
        }
        if (r < kCellsPerRegion)
            std::copy(current, current + kSide * 2, m_OffsetBuffer.begin() + static_cast<std::ptrdiff_t>(4 * r * kSide * 2));
        if (r > 0) {
            // Fills the three pixel rows between two cell rows; for r = 1 these are buffer rows 1
            // to 3, between row 0 and row 4.
            for (uint32_t s = 1; s < 4; ++s) {
                int32_t* out = m_OffsetBuffer.data() + static_cast<size_t>(4 * r - 4 + s) * kSide * 2;
                for (uint32_t k = 0; k < kSide * 2; ++k)
                    out[k] = previous[k] + static_cast<int32_t>(s) * (((current[k] - previous[k]) * 64) >> 8);
            }
        }
        std::copy(current, current + kSide * 2, previous);
    }
    return true;
}

void InteractiveOffsetProvider::GetOffsets(short& dx, short& dy, short x, short y) const
{
    const int32_t column = x - static_cast<int32_t>(m_LastRegionX);
    const int32_t row = y - static_cast<int32_t>(m_LastRegionY);
    if (m_OffsetBuffer.empty() || column < 0 || row < 0 || column >= static_cast<int32_t>(kRegionSize) ||
        row >= static_cast<int32_t>(kRegionSize)) {
        dx = 0;
        dy = 0;
        return;
    }
    const int32_t* pair = m_OffsetBuffer.data() + 2 * (row * static_cast<int32_t>(kRegionSize) + column);
    dx = static_cast<short>(water::ToOffset(pair[0]));
    dy = static_cast<short>(water::ToOffset(pair[1]));
}

void InteractiveOffsetProvider::Drop(float x, float y, float amount)
{
    // Only points inside the grid can take a drop.
    if (!(x >= 0.0f && x < 1.0f && y >= 0.0f && y < 1.0f) || m_GridSize == 0)
        return;
    const uint32_t row = static_cast<uint32_t>(static_cast<float>(m_GridSize) * y);
    const uint32_t column = static_cast<uint32_t>(static_cast<float>(m_GridSize) * x);
    if (row >= m_GridSize || column >= m_GridSize)
        return;
    GridElement& element = Element(row, column);
    if (element.flags != 0)
        return;
    // An amount of 1.5 adds 384 to the velocity. The slot has to be enabled afterwards, since
    // OnTimer disables it when the water settles.
    element.velocity = ClampWave(ToInt(amount * 256.0f + static_cast<float>(element.velocity)));
    m_Stable = false;
    m_TimerSlot.Enable();
}

void InteractiveOffsetProvider::FastDrop(uint32_t row, uint32_t column)
{
    // Row and column are not checked here: the callers rely on IsOverWater having bounded them and
    // ruled out dry points.
    GridElement& element = Element(row, column);
    element.velocity = ClampWave(int64_t{element.velocity} + m_DropVelocity);
    m_Stable = false;
    m_TimerSlot.Enable();
}

bool InteractiveOffsetProvider::IsOverWater(float u, float v, uint32_t& row, uint32_t& column) const
{
    // The radius and its complement bound the pickable area from both
    // sides: a radius below one half names the same margin as 1 - radius
    // (taken as it stands, the area would be empty and take no click).
    const float margin = std::max(0.0f, std::min(m_MaxDropRadius, 1.0f - m_MaxDropRadius));
    const float high = 1.0f - margin;
    if (m_GridSize == 0 || !(u >= margin && u <= high && v >= margin && v <= high))
        return false;
    // With a margin of 0, u = 1 would give column 64 in a grid 64 cells wide; the minimum brings
    // it back to 63.
    row = std::min(static_cast<uint32_t>(v * static_cast<float>(m_GridSize)), m_GridSize - 1);
    column = std::min(static_cast<uint32_t>(u * static_cast<float>(m_GridSize)), m_GridSize - 1);
    return (Element(row, column).flags & kNotWater) == 0;
}

void InteractiveOffsetProvider::OnCursorClickAt(float u, float v, bool& handled)
{
    uint32_t row = 0;
    uint32_t column = 0;
    if (!IsOverWater(u, v, row, column))
        return;
    // Listeners may change the velocity; the drop keeps its own.
    float velocity = static_cast<float>(m_DropVelocity / 256);
    bool allow = true;
    // Listeners can refuse the click through allow, in which case handled stays as it was and no
    // drop is made. The velocity they see is the whole part: 2.5, stored as 640, arrives as 2.
    m_sigStartOfInteraction.Emit(this, allow, velocity);
    if (!allow)
        return;
    handled = true;
    FastDrop(row, column);
    m_Interacting = true;
    m_FrameSlot.Enable();
    m_InteractRow = row;
    m_InteractColumn = column;
}

void InteractiveOffsetProvider::OnCursorFrameAt(float u, float v)
{
    if (!m_Interacting)
        return;
    uint32_t row = 0;
    uint32_t column = 0;
    if (IsOverWater(u, v, row, column)) {
        m_sigInteractionMove.Emit(this);
        FastDrop(row, column);
    } else {
        StopInteracting();
    }
}

void InteractiveOffsetProvider::OnMouseButton(const MouseEvent& event)
{
    if (m_Interacting && event.m_Button == MouseEvent::BUTTON_LEFT && event.m_State == MouseEvent::STATE_RELEASED)
        StopInteracting();
}

void InteractiveOffsetProvider::StopInteracting()
{
    // State is reset before the signal goes out, so a listener that calls Clear finds no
    // interaction to stop and the end is signalled once.
    m_Interacting = false;
    m_FrameSlot.Disable();
    m_sigEndOfInteraction.Emit(this);
}

void InteractiveOffsetProvider::ResetSignals()
{
    // The signals are static, so this drops the listeners of all providers, not just those of this
    // one.
    m_sigStartOfInteraction.DisconnectAll();
    m_sigInteractionMove.DisconnectAll();
    m_sigEndOfInteraction.DisconnectAll();
}

void InteractiveOffsetProvider::ComputeShadingArray()
{
    m_Shading.assign(static_cast<size_t>(kShadingRows) * 256, 0);
    // Row i + 10 holds the 256 levels scaled by 1 + i × m_ShadingAdjust, so row 10 has a factor of
    // 1. With an adjust of 0.05, i = 10 scales by 1.5; level 200 would pass 300 and is clamped to
    // 255.
    for (int32_t i = -10; i <= 10; ++i) {
        for (int32_t j = 0; j < 256; ++j) {
            const int32_t value =
                ToInt((static_cast<float>(i) * m_ShadingAdjust + 1.0f) * static_cast<float>(j) + 0.5f);
            m_Shading[static_cast<size_t>(i + 10) * 256 + static_cast<size_t>(j)] = std::clamp(value, 0, 255);
        }
    }
}

} // namespace tavik
