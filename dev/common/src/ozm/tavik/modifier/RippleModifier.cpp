/*
 * Displaces the vertices of a geometry by a list of waves that move with time.
 * GeometryResource::ApplyRippleModifiers visits the nodes and their render tasks, and the free
 * ApplyRippleModifiers rewrites a task's positions as rest position plus the sum of the waves. The
 * rest positions are stored on the first application, already transformed by the matrix passed in,
 * so later results do not build on displaced vertices. Interpolators can drive amplitude, factor
 * and frequency through slots, and the next application reads the values they left.
 */
#include <ozm_tavik/GeometryRenderMethod.h>
#include <ozm_tavik/GeometryResource.h>
#include <ozm_tavik/RippleModifier.h>

#include "geometry/GeometryVisitors.h"

#include <orvo/Array.h>
#include <orvo/EditablePrimitive.h>
#include <orvo/RenderTask.h>
#include <orvo/UserArray.h>

#include <nevra/Node.h>

#include <base/AllocationOperators.h>
#include <base/MathUtil.h>

#include <algorithm>
#include <cmath>
#include <new>

namespace tavik {

namespace {

// A float or a double value, as a float.
bool DriverValue(const ozm_base::Any& value, float& out)
{
    // Any other type returns false and leaves `out` alone, so callers keep their previous value.
    if (const float* f = value.Get<float>()) {
        out = *f;
        return true;
    }
    if (const double* d = value.Get<double>()) {
        out = static_cast<float>(*d);
        return true;
    }
    return false;
}

// What one vertex needs of a ripple, computed once per application.
struct Wave {
    bool planar;
    bool useWeight;
    bool inverted;
    float amplitude;
    float frequency;
    float angle;
    // Unit vectors spanning the plane: i is perpendicular to the normal and j is the cross product
    // of the normal and i.
    oxa::Vector3 i;
    oxa::Vector3 j;
    oxa::Vector3 axis; // the unit normal
};

// One float weight per vertex, when the array holds that many; otherwise
// null (every weight is then 1).
const float* VertexWeights(const orvo::UserArray* array, uint32_t count)
{
    // The weights are float bits stored in an array of single DWORD elements. Both the element
    // count and the byte size must cover the vertices: 100 vertices need 100 elements and 400
    // bytes.
    if (!array || count == 0 || array->GetType() != orvo::UserArray::TYPE_DWORD || array->GetSize() != 1 ||
        array->GetNumberOfElements() < count)
        return nullptr;
    const orvo::UserArrayData* data = array->GetData();
    if (!data || data->GetSize() < count * sizeof(float))
        return nullptr;
    return reinterpret_cast<const float*>(data->GetBytes());
}

// Adds one wave's displacement of every vertex to `sums`; `scale(v)` is the
// wave's amplitude at vertex v. The vertices go by blocks: first every
// angle of the block, then their sines, then the sums, so that the sine
// calls follow one another with nothing else to keep across them.
template <typename Scale>
void AddWave(const Wave& wave, const oxa::Vector3* rest, uint32_t count, oxa::Vector3* sums, const Scale& scale)
{
    constexpr uint32_t kBlock = 64;
    // Copies, so that the stores into `sums` cannot be taken for changes to them.
    const float frequency = wave.frequency;
    const float angle = wave.angle;
    const oxa::Vector3 i = wave.i;
    const oxa::Vector3 j = wave.j;
    const oxa::Vector3 axis = wave.axis;
    float first[kBlock];
    float second[kBlock];
    for (uint32_t start = 0; start < count; start += kBlock) {
        // The last block may be short: 150 vertices go as 64, 64 and 22.
        const uint32_t n = std::min(kBlock, count - start);
        const oxa::Vector3* position = rest + start;
        oxa::Vector3* sum = sums + start;
        // A planar wave moves vertices along the normal, with a phase taken from their position in
        // the plane. It adds two sines, so the displacement can reach twice the scale: with scale
        // 3 it stays between -6 and 6.
        if (wave.planar) {
            for (uint32_t k = 0; k < n; ++k) {
                first[k] = position[k].Dot(i) * frequency + angle;
                second[k] = position[k].Dot(j) * frequency + angle;
            }
            for (uint32_t k = 0; k < n; ++k) {
                first[k] = std::sin(first[k]);
                second[k] = std::sin(second[k]);
            }
            for (uint32_t k = 0; k < n; ++k)
                sum[k] += axis * (scale(start + k) * (first[k] + second[k]));
        } else {
            // The signed distance along the normal: a vertex at 0 is at the
            // ripple's own phase.
            for (uint32_t k = 0; k < n; ++k)
                first[k] = position[k].Dot(axis) * frequency + angle;
            for (uint32_t k = 0; k < n; ++k) {
                // Kept aside because first[k] is overwritten with the cosine before the sine is
                // taken.
                const float theta = first[k];
                first[k] = std::cos(theta);
                second[k] = std::sin(theta);
            }
            // Cosine along i and sine along j put the displacement on a circle whose radius is the
            // scale, so its length is the same at any phase.
            for (uint32_t k = 0; k < n; ++k)
                sum[k] += (i * first[k] + j * second[k]) * scale(start + k);
        }
    }
}

} // namespace

// --- rippleModifier.

rippleModifier::rippleModifier()
{
    BindSlots();
}

// Slots are bound to this object rather than copied, since they call back into their own ripple.
rippleModifier::rippleModifier(const rippleModifier& other)
{
    CopySettings(other);
    BindSlots();
}

rippleModifier& rippleModifier::operator=(const rippleModifier& other)
{
    if (this != &other) {
        // The slots must let go of the old drivers before the driver pointers are overwritten.
        DisconnectFromInterpolators();
        CopySettings(other);
    }
    return *this;
}

rippleModifier::~rippleModifier()
{
    DisconnectFromInterpolators();
}

void rippleModifier::BindSlots()
{
    m_AmplitudeSlot.Set(this, &rippleModifier::OnInterpolatorAmplitudeChanged);
    m_FactorSlot.Set(this, &rippleModifier::OnInterpolatorFactorChanged);
    m_FrequencySlot.Set(this, &rippleModifier::OnInterpolatorFrequencyChanged);
}

// Copies the driver pointers but makes no connection: the copy hears from its drivers only once
// ConnectToInterpolators has run. The current values and the angle come along, so it continues at
// the same phase.
void rippleModifier::CopySettings(const rippleModifier& other)
{
    m_IsPlanar = other.m_IsPlanar;
    m_Amplitude = other.m_Amplitude;
    m_CurrentAmplitude = other.m_CurrentAmplitude;
    m_Factor = other.m_Factor;
    m_CurrentFactor = other.m_CurrentFactor;
    m_Frequency = other.m_Frequency;
    m_CurrentFrequency = other.m_CurrentFrequency;
    m_Normal = other.m_Normal;
    m_VertexWeightInverted = other.m_VertexWeightInverted;
    m_UseVertexWeight = other.m_UseVertexWeight;
    m_AmplitudeInterpolator = other.m_AmplitudeInterpolator;
    m_FactorInterpolator = other.m_FactorInterpolator;
    m_FrequencyInterpolator = other.m_FrequencyInterpolator;
    m_I = other.m_I;
    m_J = other.m_J;
    m_Angle = other.m_Angle;
}

void rippleModifier::SetVectorNormalToPlane(const oxa::Vector3& normal)
{
    m_Normal = normal;
    SetDirty();
}

// Zero vectors serve as the mark that i and j must be computed again, which the next application
// does before using them.
void rippleModifier::SetDirty()
{
    m_I = oxa::Vector3(0.0f, 0.0f, 0.0f);
    m_J = oxa::Vector3(0.0f, 0.0f, 0.0f);
}

bool rippleModifier::IsDirty() const
{
    return m_I.GetSquareLength() == 0.0f || m_J.GetSquareLength() == 0.0f;
}

// Connecting restarts the wiring of all three drivers and calls Play on those that are set. The
// current amplitude is zeroed last, so the ripple is flat until the driver sends another value.
void rippleModifier::SetAmplitudeInterpolator(Interpolator* driver)
{
    DisconnectFromInterpolators();
    m_AmplitudeInterpolator = driver;
    ConnectToInterpolators();
    m_CurrentAmplitude = 0.0f;
}

void rippleModifier::SetFactorInterpolator(Interpolator* driver)
{
    DisconnectFromInterpolators();
    m_FactorInterpolator = driver;
    ConnectToInterpolators();
    m_CurrentFactor = 0.0f;
}

void rippleModifier::SetFrequencyInterpolator(Interpolator* driver)
{
    DisconnectFromInterpolators();
    m_FrequencyInterpolator = driver;
    ConnectToInterpolators();
    m_CurrentFrequency = 0.0f;
}

void rippleModifier::ConnectToInterpolators()
{
    // Makes the call repeatable without connecting a slot twice.
    DisconnectFromInterpolators();
    const std::pair<Interpolator*, DriverSlot*> drivers[] = {
        {m_AmplitudeInterpolator, &m_AmplitudeSlot},
        {m_FactorInterpolator, &m_FactorSlot},
        {m_FrequencyInterpolator, &m_FrequencySlot},
    };
    for (const auto& [driver, slot] : drivers) {
        if (!driver)
            continue;
        driver->InterpolatorValueSignal.Connect(*slot);
        driver->Play();
    }
}

void rippleModifier::DisconnectFromInterpolators()
{
    m_AmplitudeSlot.Disconnect();
    m_FactorSlot.Disconnect();
    m_FrequencySlot.Disconnect();
}

// The driver sends a scale for the set amplitude, not an amplitude: 0.5 with m_Amplitude 4 gives
// 2. Factor and frequency work the same way.
void rippleModifier::OnInterpolatorAmplitudeChanged(Resource*, ozm_base::Any& value)
{
    float scale = 0.0f;
    if (DriverValue(value, scale))
        m_CurrentAmplitude = scale * m_Amplitude;
}

void rippleModifier::OnInterpolatorFactorChanged(Resource*, ozm_base::Any& value)
{
    float scale = 0.0f;
    if (DriverValue(value, scale))
        m_CurrentFactor = scale * m_Factor;
}

void rippleModifier::OnInterpolatorFrequencyChanged(Resource*, ozm_base::Any& value)
{
    float scale = 0.0f;
    if (DriverValue(value, scale))
        m_CurrentFrequency = scale * m_Frequency;
}

// The factor is the phase speed in radians per unit of dt. Taking off a full turn leaves the sines
// unchanged and keeps the angle small: 6.2 with factor 0.001 and dt 100 becomes 6.3, then about
// 0.017.
void rippleModifier::UpdateAngle(const uint32_t& dt)
{
    m_Angle += m_CurrentFactor * static_cast<float>(dt);
    if (m_Angle > oxa::MATH_TWO_PI)
        m_Angle -= oxa::MATH_TWO_PI;
}

void rippleModifier::PreCalculateIJComponent()
{
    // A point X such that X - (1, 0, 0) is perpendicular to the normal.
    const oxa::Vector3& n = m_Normal;
    // Each branch avoids dividing by zero and makes x - (1, 0, 0) perpendicular to n. For n = (0,
    // 0, 1), x is (1, 1, 0), so i is (0, 1, 0) and j is (-1, 0, 0). The starting value is kept for
    // a normal along x, where it gives (0, 1, 1) before normalizing.
    oxa::Vector3 x(1.0f, 1.0f, 1.0f);
    if (n.z != 0.0f)
        x = oxa::Vector3(1.0f, 1.0f, -n.y / n.z);
    else if (n.y != 0.0f)
        x = oxa::Vector3(1.0f, 0.0f, 1.0f);
    m_I = x - oxa::Vector3(1.0f, 0.0f, 0.0f);
    m_I.Normalize();
    m_J = oxa::CrossProduct(n, m_I);
    m_J.Normalize();
}

// --- Application.

void ApplyRippleModifiers(const RippleModifierList& ripples, orvo::RenderTask* task, uint32_t dt,
                          const oxa::Matrix44& matrix)
{
    auto* primitive = task ? dynamic_cast<orvo::EditablePrimitive*>(task->GetPrimitive()) : nullptr;
    orvo::ArrayVertexPos* positions = primitive ? primitive->GetArrayVertexPos() : nullptr;
    GeometryExternalData* external = positions ? ExternalDataOf<GeometryExternalData>(task, true) : nullptr;
    if (!external)
        return;
    const uint32_t count = positions->GetNumberOfElements();

    // The matrix matters only on the first application, when the rest positions are made. Later
    // calls reuse that block, so the vertex count must not grow after it was allocated.
    oxa::Vector3* rest = external->GetRippleVertexPosInitial();
    if (!rest) {
        // Raw memory, hence the placement new below; an empty array still asks for one element.
        void* block = oxa::ClassAllocation::GeneralNew(sizeof(oxa::Vector3) * (count ? count : 1));
        if (!block)
            return;
        rest = static_cast<oxa::Vector3*>(block);
        const oxa::Vector3* current = positions->GetArray();
        for (uint32_t v = 0; v < count; ++v) {
            new (&rest[v]) oxa::Vector3();
            matrix.TransformPoint(rest[v], current[v]);
        }
        external->SetRippleVertexPosInitial(rest);
    }

    oxa::Vector<Wave> waves;
    waves.reserve(ripples.size());
    for (rippleModifier* ripple : ripples) {
        if (ripple->IsDirty())
            ripple->PreCalculateIJComponent();
        ripple->UpdateAngle(dt);
        const float length = ripple->GetVectorNormalToPlane().GetLength();
        // Without a normal there is no plane and no direction to move in.
        if (length == 0.0f)
            continue;
        // The values fill Wave in declaration order, so a change to its fields must be repeated
        // here. The normal may have any length but zero: (0, 0, 2) becomes the axis (0, 0, 1).
        waves.push_back({ripple->IsPlanar(), ripple->UseVertexWeight(), ripple->IsVertexWeightInverted(),
                         ripple->GetCurrentAmplitude(), ripple->GetCurrentFrequency(), ripple->GetAngle(),
                         ripple->GetIComponent(), ripple->GetJComponent(),
                         ripple->GetVectorNormalToPlane() * (1.0f / length)});
    }

    const float* weights = VertexWeights(primitive->GetUserArrayById(kRippleVertexWeightArrayId), count);

    // The displacements are summed in the positions themselves, one wave at a
    // time over every vertex; every vertex still adds the waves in the list's
    // order.
    oxa::Vector3* out = nullptr;
    positions->ModifyBegin(out);
    // Clears the previous result, since the array now collects displacements until the rest
    // positions are added at the end.
    for (uint32_t v = 0; v < count; ++v)
        out[v] = oxa::Vector3(0.0f, 0.0f, 0.0f);
    for (const Wave& wave : waves) {
        if (wave.useWeight && weights) {
            // With amplitude 4, a weight of 0.25 gives 1, or 3 when inverted.
            const bool inverted = wave.inverted;
            const float amplitude = wave.amplitude;
            AddWave(wave, rest, count, out, [weights, inverted, amplitude](uint32_t v) {
                return (inverted ? 1.0f - weights[v] : weights[v]) * amplitude;
            });
        } else {
            // Without weights every vertex weighs 1.
            const float scale = (wave.useWeight ? (wave.inverted ? 1.0f - 1.0f : 1.0f) : 1.0f) * wave.amplitude;
            // An inverted wave that wants weights but has none gets 1 - 1 = 0 and so moves
            // nothing.
            AddWave(wave, rest, count, out, [scale](uint32_t) { return scale; });
        }
    }
    for (uint32_t v = 0; v < count; ++v)
        out[v] = rest[v] + out[v];
    positions->ModifyEnd();
}

// --- The geometry's step.

void GeometryResource::ApplyRippleModifiers(const RippleModifierList& ripples, uint32_t dt)
{
    nevra::Node* root = GetNode();
    if (!root)
        return;
    const uint32_t children = root->GetChildrenCount();
    // A root without children is handled itself, as the single pass of the loop.
    for (uint32_t c = 0; c < (children ? children : 1); ++c) {
        nevra::Node* node = children ? root->GetChild(c) : root;
        // The local matrix has to be used before it is reset below, otherwise the placement would
        // be missing from the rest positions.
        const ApplyModifiersFunctor apply(ripples, dt, *node->GetLocalMatrix());
        ForEachOwnRenderTask(node, apply);
        // The positions now carry the node's placement.
        node->SetLocalMatrix(oxa::Matrix44::Identity);
    }
}

} // namespace tavik
