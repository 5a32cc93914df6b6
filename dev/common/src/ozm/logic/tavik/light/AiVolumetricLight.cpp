/*
 * Animates shafts of light by letting their length, width and colour intensity glide between
 * random values drawn from configured ranges. Activating a shaft finds its primitive, measures it
 * and sets a pivot node above it, then starts one interpolator for each quantity that varies. The
 * interpolators run on the engine's frame signal and emit their value to the shaft, which rebuilds
 * the pivot's matrix or rewrites the vertex colours from a kept copy of the modelled ones.
 * Deactivation stops the glides but leaves the pivot, and the last shape and colours, in place.
 */
#include <ozm_ai_tavik/AiVolumetricLight.h>

#include "../scene/NodeDrawable.h"

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/NevraNode.h>
#include <ozm_aisdk/Util.h>
#include <ozm_aisdk/Warning.h>

#include <ozm_tavik/GeometryResource.h>

#include <nevra/Node.h>
#include <orvo/EditablePrimitive.h>

#include <base/MathUtil.h>
#include <base/Matrix44.h>
#include <base/RandomUniform.h>

#include <algorithm>
#include <cmath>

namespace ai {

namespace {
constexpr float kHalfPi = 1.5707964f;
// A shaft this close to the vertical is scaled without being turned: the
// axis of the turn would be a normalised zero.
constexpr float kVerticalTolerance = 1e-4f;
// The direction a shaft is turned to before it is scaled. RebuildPivotMatrix puts the length in
// the Y scale for this reason, so the two must change together.
const oxa::Vector3 kVertical(0.0f, 1.0f, 0.0f);

// Scales one colour channel, cutting off the fraction: 101 at intensity 0.5 gives 50.5, stored as
// 50, and 200 at 1.5 would be 300 and is held at 255.
uint8_t ScaledChannel(uint8_t channel, float intensity)
{
    const float value = static_cast<float>(channel) / 255.0f * intensity;
    // Written so that a NaN intensity gives 0 rather than an undefined cast.
    if (!(value > 0.0f))
        return 0;
    // Tested before the cast, since a float too large for the integer type has no defined
    // conversion.
    if (value >= 1.0f)
        return 255;
    return static_cast<uint8_t>(value * 255.0f);
}
} // namespace

const ozm_base::Class AiVolumetricLight::ms_class("AiVolumetricLight", Ai::GetStaticType(), 0, nullptr);

Ai* AiVolumetricLight::Create() { return CreateLogic<AiVolumetricLight>(); }

AiVolumetricLight::~AiVolumetricLight() = default;

// Both ends default to 1, an empty range, for which Activate starts no glide.
void AiVolumetricLight::Variation::Serialize(InitStruct& init, const char* key)
{
    init.PushScope(key);
    init.ReadMember("min", min, 1.0f);
    init.ReadMember("max", max, 1.0f);
    init.PopScope();
}

void AiVolumetricLight::OnLoadInitStruct(InitStruct& init)
{
    m_length.Serialize(init, "m_length");
    m_lengthSpeed.Serialize(init, "m_lengthSpeed");
    m_width.Serialize(init, "m_width");
    m_widthSpeed.Serialize(init, "m_widthSpeed");
    m_intensity.Serialize(init, "m_intensity");
    m_intensitySpeed.Serialize(init, "m_intensitySpeed");
    init.ReadMember("m_animateWidthVariation", m_animateWidthVariation, false);
    init.ReadMember("m_animateLengthVariation", m_animateLengthVariation, false);
    init.ReadMember("m_animateIntensityVariation", m_animateIntensityVariation, false);
    init.ReadList("m_geometry", m_geometry);
}

void AiVolumetricLight::OnActivate()
{
    // No shaft shrinks below nothing nor takes a negative colour.
    for (Variation* range : {&m_length, &m_width, &m_intensity})
        if (range->min < 0.0f)
            range->min = 0.0f;
    // Comes after the clamp because Activate compares the ends of the ranges: -0.5 to 0 has become
    // 0 to 0 and starts no glide.
    for (GeometryVolumetricLight& shaft : m_geometry)
        shaft.Activate(*this);
}

void AiVolumetricLight::OnDesactivate()
{
    for (GeometryVolumetricLight& shaft : m_geometry)
        shaft.Desactivate();
}

// Reads one array and writes another, so that repeated calls do not build on each other. Both must
// hold at least count colours; alpha is scaled along with the other channels.
void AiVolumetricLight::Recolour(const oxa::ColorPacked* modelled, oxa::ColorPacked* out, uint32_t count,
                                 float intensity)
{
    for (uint32_t i = 0; i < count; ++i) {
        const oxa::ColorPacked& from = modelled[i];
        oxa::ColorPacked& to = out[i];
        to.SetRed(ScaledChannel(from.GetRed(), intensity));
        to.SetGreen(ScaledChannel(from.GetGreen(), intensity));
        to.SetBlue(ScaledChannel(from.GetBlue(), intensity));
        to.SetAlpha(ScaledChannel(from.GetAlpha(), intensity));
    }
}

// The interpolator.

void AiVolumetricLight::SinusInterpolator::Start(const Variation& value, const Variation& speed)
{
    // Only the addresses are kept: the ranges belong to the owning light and must outlive the
    // glide.
    m_value = &value;
    m_speed = &speed;
    m_time = 0.0f;
    // A length of 0 makes the first frame draw a target at once, and the glide leaves from 1, the
    // unscaled shaft.
    m_length = 0.0f;
    m_current = 1.0f;
    m_registry.Connect(EngineGetSignalDoFrame(), this, &SinusInterpolator::OnDoFrame, 5);
}

void AiVolumetricLight::SinusInterpolator::OnDoFrame(uint32_t elapsed, uint32_t)
{
    m_time += static_cast<float>(elapsed);
    if (m_time >= m_length) {
        // What the last glide overran is counted into the next: at time 1040 with a length of
        // 1000, the new one starts 40 in.
        m_time -= m_length;
        m_start = m_current;
        oxa::RandomUniform& random = Util::RandNum();
        m_target = random.Random(m_value->min, m_value->max);
        m_change = m_target - m_start;
        const float speed = random.Random(m_speed->min, m_speed->max);
        // The drawn speed is really a duration, that of a glide across the whole range, so a
        // larger one is slower. In a range of 0.5 to 1.5, going from 1 to 1.5 at 2000 takes 0.5 /
        // 1 * 2000 = 1000. The divisor is not zero because Activate starts no glide when the ends
        // are equal.
        m_length = std::fabs(m_change) / (m_value->max - m_value->min) * speed;
    }
    // A glide of no length (equal draws, a speed of 0) is over at once, and
    // one that a long frame overran stops on its target instead of easing
    // back past it.
    const float progress = m_length > 0.0f ? m_time / m_length : 1.0f;
    // A quarter of a sine wave: quick at first and slowing towards the target, with about 71% of
    // the change done at half the time.
    m_current = progress < 1.0f ? m_start + m_change * std::sin(progress * kHalfPi) : m_target;
    m_signalValue.Emit(m_current);
}

// One shaft.

void AiVolumetricLight::GeometryVolumetricLight::Serialize(InitStruct& init)
{
    init.ReadMember("m_geometryRes", m_geometryRes, ResPtr("NULL"));
    init.ReadMember("m_geometryPos", m_geometryPos, ResPtr("NULL"));
}

void AiVolumetricLight::GeometryVolumetricLight::Activate(const AiVolumetricLight& owner)
{
    // Activated twice in a row: the glides start afresh.
    Desactivate();
    // A quantity that is not animated keeps its 1 here, so a shaft with only a gliding length is
    // rebuilt at its modelled width.
    m_lengthScale = 1.0f;
    m_widthScale = 1.0f;
    m_intensity = 1.0f;
    m_angle = 0.0f;

    auto* geometry = m_geometryRes.Cast<tavik::GeometryResource>();
    // Activated again, the shaft is found below the pivot that an earlier
    // activation put in its place, and that pivot serves again.
    const bool pivoted = m_pivot && geometry->GetNode() == m_pivot.Get();
    // The geometry shows another node than our pivot, so the old pivot is dropped and the node now
    // there becomes the shaft.
    if (!pivoted) {
        m_pivot = nullptr;
        m_shaft = geometry->GetNode();
    }
    // Holds the shaft through the swap below, where the geometry takes the pivot in its place
    // before the pivot has the shaft as its child.
    const oxa::RefPtr<nevra::Node> shaft(m_shaft);
    orvo::EditablePrimitive* primitive = detail::FirstEditablePrimitive(shaft.Get());
    if (!primitive) {
        AI_WARNING("AiVolumetricLight: the geometry \"%s\" has no editable primitive to animate",
                          m_geometryRes.GetName());
        return;
    }
    // The modelled colours are taken once per colour array: taken again
    // after a glide they would be the brightened ones, and each activation
    // would brighten or dim the shaft further.
    if (primitive->GetArrayVertexColor() != m_colours.Get()) {
        m_colours = primitive->GetArrayVertexColor();
        m_modelledColours.clear();
    }

    if (owner.m_animateLengthVariation || owner.m_animateWidthVariation) {
        if (!m_geometryPos.Exist())
            return;
        if (!MeasureShaft(*shaft))
            return;
        // The pivot takes the shaft's place in the scene, so that its matrix
        // moves the shaft about the source point.
        if (!pivoted) {
            m_pivot = nevra::Node::Create();
            geometry->Set(m_pivot.Get());
            m_pivot->AddChild(shaft.Get());
        }
        if (owner.m_animateLengthVariation && owner.m_length.min != owner.m_length.max)
            StartGliding(Length, owner.m_length, owner.m_lengthSpeed, &GeometryVolumetricLight::OnLength);
        if (owner.m_animateWidthVariation && owner.m_width.min != owner.m_width.max)
            StartGliding(Width, owner.m_width, owner.m_widthSpeed, &GeometryVolumetricLight::OnWidth);
    }

    if (owner.m_animateIntensityVariation && owner.m_intensity.min != owner.m_intensity.max) {
        if (!m_colours) {
            AI_WARNING("AiVolumetricLight: the geometry \"%s\" has no vertex colours to brighten",
                              m_geometryRes.GetName());
            return;
        }
        // The sizes differ after the copy was cleared for a new array; on a later activation with
        // the same array they agree and the first copy stays.
        if (m_modelledColours.size() != m_colours->GetNumberOfElements())
            m_modelledColours.assign(m_colours->GetArray(),
                                     m_colours->GetArray() + m_colours->GetNumberOfElements());
        StartGliding(Intensity, owner.m_intensity, owner.m_intensitySpeed, &GeometryVolumetricLight::OnIntensity);
    }
}

void AiVolumetricLight::GeometryVolumetricLight::Desactivate()
{
    // The handlers are disconnected while the interpolators that own their signals still exist.
    m_registry.DisconnectAll();
    for (std::unique_ptr<SinusInterpolator>& interpolator : m_interpolators)
        interpolator.reset();
}

void AiVolumetricLight::GeometryVolumetricLight::StartGliding(Quantity quantity, const Variation& value,
                                                              const Variation& speed,
                                                              void (GeometryVolumetricLight::*handler)(float))
{
    // Held by pointer because the interpolator connects its own address to the frame signal and so
    // must stay where it is. Start emits nothing itself, so connecting the handler after it misses
    // no value.
    m_interpolators[quantity] = std::make_unique<SinusInterpolator>();
    m_interpolators[quantity]->Start(value, speed);
    m_registry.Connect(m_interpolators[quantity]->m_signalValue, this, handler, 0);
}

bool AiVolumetricLight::GeometryVolumetricLight::MeasureShaft(const nevra::Node& shaft)
{
    const orvo::EditablePrimitive* primitive = detail::FirstEditablePrimitive(&shaft);
    const orvo::ArrayVertexPos* positions = primitive ? primitive->GetArrayVertexPos() : nullptr;
    if (!positions || positions->GetNumberOfElements() < 3) {
        AI_WARNING("AiVolumetricLight: the geometry \"%s\" has fewer than three vertices to measure",
                          m_geometryRes.GetName());
        return false;
    }
    const oxa::Matrix44& place = NevraNodeGetLocalMatrix(m_geometryPos);
    // Relies on how the shaft is modelled: vertex 0 lies at the tip and vertex 2 at the source,
    // the point that stays still when the shaft is scaled.
    place.TransformPoint(m_tip, positions->GetArray()[0]);
    place.TransformPoint(m_source, positions->GetArray()[2]);

    oxa::Vector3 direction = m_tip - m_source;
    const float length = direction.GetLength();
    // With tip and source at one point the direction stays zero, the cross product is zero too,
    // and the shaft is treated as vertical below.
    if (length > 0.0f)
        direction *= 1.0f / length;
    // For a unit direction the length of this product is the sine of the angle to the vertical: a
    // shaft along X gives the axis (0, 0, 1) and a sine of 1.
    oxa::Vector3 axis = oxa::CrossProduct(direction, kVertical);
    const float sine = axis.GetLength();
    // Also takes a shaft pointing straight down, which needs no turn, since scaling along the
    // vertical is the same either way up.
    if (!(sine > kVerticalTolerance)) {
        m_axis = oxa::Vector3(1.0f, 0.0f, 0.0f);
        m_angle = 0.0f;
        return true;
    }
    m_axis = axis * (1.0f / sine);
    const float cosine = direction.Dot(kVertical);
    // Rounding can carry the cosine just past 1 or -1, where acos would give NaN and spoil the
    // whole matrix.
    m_angle = cosine >= 1.0f ? 0.0f : cosine <= -1.0f ? oxa::MATH_PI : std::acos(cosine);
    return true;
}

void AiVolumetricLight::GeometryVolumetricLight::OnLength(float value)
{
    // Stored and not just applied, because the matrix is rebuilt from both scales and a change of
    // width must keep the latest length.
    m_lengthScale = value;
    RebuildPivotMatrix();
}

void AiVolumetricLight::GeometryVolumetricLight::OnWidth(float value)
{
    m_widthScale = value;
    RebuildPivotMatrix();
}

void AiVolumetricLight::GeometryVolumetricLight::RebuildPivotMatrix()
{
    if (!m_pivot)
        return;
    oxa::Matrix44 toSource;
    toSource.SetTranslation(-m_source);
    oxa::Matrix44 upright;
    upright.SetRotationAxis(m_axis, m_angle);
    oxa::Matrix44 scale;
    scale.SetScale(oxa::Vector3(m_widthScale, m_lengthScale, m_widthScale));
    oxa::Matrix44 back;
    back.SetRotationAxis(-m_axis, m_angle);
    oxa::Matrix44 fromSource;
    fromSource.SetTranslation(m_source);
    // Applied from right to left: the source goes to the origin, the shaft is turned upright,
    // scaled and turned back, and the source returns to its place. For an upright shaft at a
    // length scale of 2, a tip 3 above the source ends up 6 above it, while the source does not
    // move.
    m_pivot->SetLocalMatrix(fromSource * back * scale * upright * toSource);
}

void AiVolumetricLight::GeometryVolumetricLight::OnIntensity(float value)
{
    m_intensity = value;
    if (!m_colours)
        return;
    // The smaller count keeps both the reading and the writing within their arrays if their sizes
    // differ.
    const uint32_t count = std::min<uint32_t>(m_colours->GetNumberOfElements(),
                                              static_cast<uint32_t>(m_modelledColours.size()));
    oxa::ColorPacked* colours = nullptr;
    m_colours->ModifyBegin(colours);
    // Always from the modelled colours: a channel of 101 held at 0.5 stays 50 frame after frame
    // instead of being halved again each time.
    Recolour(m_modelledColours.data(), colours, count, value);
    m_colours->ModifyEnd();
}

} // namespace ai
