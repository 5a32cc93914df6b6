/*
 * Fades one geometry in and out by how far the camera looks away from a target direction. The
 * direction is a fixed pitch and yaw, or follows a target node. Changes to camera, target or
 * limits set m_dirty; OnEngineDoFrame then turns the angle into a wanted alpha and moves the
 * current alpha towards it at a limited speed. An interpolator or a lightset can drive the blend
 * colour separately. The geometry is borrowed: SetDestinationGeometry takes it and saves its
 * visibility, GiveBackGeometry returns it.
 */
#include <ozm_ai_tavik/AiGeometryFader.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Console.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Interpolator.h>
#include <ozm_aisdk/NevraNode.h>
#include <ozm_aisdk/Util.h>

#include <ozm_tavik/Camera.h>
#include <ozm_tavik/LightsetResource.h>

#include <base/MathUtil.h>
#include <base/Vector4.h>

#include <algorithm>
#include <cmath>

namespace ai {

namespace {
constexpr float kRadiansToDegrees = 57.29578f;
constexpr float kHalfPi = 1.5707964f;
// The blend mode a geometry gets back: the scene's ordinary alpha blending.
constexpr int32_t kGivenBackSource = 5;
constexpr int32_t kGivenBackDestination = 6;

// The camera singleton must exist by the time a destination is set.
tavik::Camera& TheCamera() { return *tavik::Camera::GetSingletonInstance(); }
} // namespace

const ozm_base::Class AiGeometryFader::ms_class("AiGeometryFader", Ai::GetStaticType(), 0, nullptr);

bool AiGeometryFader::ms_bEnable = true;
// Both flags are shared by all faders. Frame updates stop only when both are false, so ms_bEnable
// has no effect while ms_ignoreEnable holds its starting value.
bool AiGeometryFader::ms_ignoreEnable = true;

Ai* AiGeometryFader::Create() { return CreateLogic<AiGeometryFader>(); }

AiGeometryFader::~AiGeometryFader() = default;

void AiGeometryFader::OnLoadInitStruct(InitStruct& init)
{
    // Angles are read in degrees; pitch and yaw are kept in radians, while m_angleMin and
    // m_angleMax stay in degrees.
    float degrees = 0.0f;
    init.ReadMember("m_destinationGeometryResName", m_destinationName, oxa::BasicString("NULL"));
    init.ReadMember("m_targetPitch", degrees, 0.0f);
    m_targetPitch = degrees * oxa::MATH_DEGREES_TO_RADIANS;
    init.ReadMember("m_targetYaw", degrees, 0.0f);
    m_targetYaw = degrees * oxa::MATH_DEGREES_TO_RADIANS;
    init.ReadMember("m_targetObjectResName", m_targetName, oxa::BasicString("NULL"));
    // Min and max belong to the alpha, not to the angle: beyond m_angleMin the geometry has the
    // minimum alpha, within m_angleMax the maximum, so m_angleMin is normally the larger.
    init.ReadMember("m_angleMin", m_angleMin, 30.0f);
    init.ReadMember("m_angleMax", m_angleMax, 5.0f);
    init.ReadMember("m_speedIn", m_speedIn, 1.0f);
    init.ReadMember("m_speedOut", m_speedOut, 1.0f);
    init.ReadMember("m_exponent", m_exponent, 1.0f);
    init.ReadMember("m_constantIntensity", m_constantIntensity, oxa::Vector3(0.0f, 0.0f, 0.0f));
    init.ReadMember("m_interpolatorResName", m_interpolatorName, oxa::BasicString("NULL"));
    init.ReadMember("m_blendModeSrc", m_srcBlend, 5u);
    init.ReadMember("m_blendModeDest", m_destBlend, 2u);
    init.ReadMember("m_alphaMin", m_alphaMin, 0.0f);
    init.ReadMember("m_alphaMax", m_alphaMax, 1.0f);
}

void AiGeometryFader::OnActivate()
{
    // A failure is only reported. Target and interpolator are still set, and a later Destination
    // call with a valid geometry starts the fading.
    if (!SetDestinationGeometry(m_destinationName)) {
        ConsolePrint("The AI '%s' of type AiGeometryFader cannot start\n", GetShortName());
        ConsolePrint("because geometry resource '%s' is invalid.\n\n", m_destinationName.c_str());
    }
    SetTargetObject(m_targetName);
    SetInterpolator(m_interpolatorName);
}

void AiGeometryFader::OnDesactivate()
{
    // Connections go first: m_destination stays set after the geometry is given back, and a
    // further frame would fade it again.
    DisableAll();
    GiveBackGeometry();
}

bool AiGeometryFader::SetDestinationGeometry(const oxa::BasicString& name)
{
    // Only a geometry can be faded: anything else would fail every frame.
    ResPtr geometry(name);
    if (!geometry.Exist() || !geometry.IsInstanceOf(GeometryClass()))
        return false;
    // Done after the check, so a refused name keeps the present geometry, and before the
    // visibility is read: if the same geometry is set again, m_wasVisible gets its own state and
    // not the one forced below.
    GiveBackGeometry();

    tavik::Camera& camera = TheCamera();
    Connect(camera.SignalOrientationChanged, this, &AiGeometryFader::OnCameraOrientationChanged, 0);
    m_cameraPitch = camera.GetPitch() * oxa::MATH_DEGREES_TO_RADIANS;
    m_cameraYaw = camera.GetYaw() * oxa::MATH_DEGREES_TO_RADIANS;
    m_dirty = true;
    Connect(EngineGetSignalDoFrame(), this, &AiGeometryFader::OnEngineDoFrame, 5);

    m_destination = geometry;
    m_wasVisible = GeometryIsVisible(m_destination);
    GeometrySetVisibility(m_destination, true);
    ApplyBlendMode();
    m_holding = true;

    m_dirty = true;
    m_firstFrame = true;
    // Never used as an alpha: m_firstFrame makes the first frame jump straight to the wanted
    // value.
    m_currentAlpha = 999.0f;
    return true;
}

void AiGeometryFader::GiveBackGeometry()
{
    // Keeps a second call from resetting a geometry that has already been returned.
    if (!m_holding)
        return;
    m_holding = false;
    // A geometry gone with its context has nothing to get back.
    if (!m_destination.Exist())
        return;
    GeometrySetBlendMode(m_destination, kGivenBackSource, kGivenBackDestination);
    GeometrySetBlendAlpha(m_destination, 1.0f);
    GeometrySetVisibility(m_destination, m_wasVisible);
}

void AiGeometryFader::ApplyBlendMode()
{
    if (m_destination.Exist())
        GeometrySetBlendMode(m_destination, static_cast<int32_t>(m_srcBlend), static_cast<int32_t>(m_destBlend));
}

void AiGeometryFader::SetTargetObject(const oxa::BasicString& name)
{
    m_target = name;
    if (!m_target.Exist()) {
        m_currentTargetPitch = m_targetPitch;
        m_currentTargetYaw = m_targetYaw;
        m_dirty = true;
    }
}

void AiGeometryFader::SetInterpolator(const oxa::BasicString& name)
{
    // m_driver records which signal was connected, so the cast below picks the right type. A
    // driver that has gone leaves nothing to disconnect, but the intensity still returns to 1, or
    // the colour would stay at its last driven value.
    if (m_driver != Driver::None) {
        if (m_interpolator.Exist()) {
            tavik::Resource* held = m_interpolator.GetPtr();
            if (m_driver == Driver::Interpolator)
                GetRegistry().Disconnect(static_cast<tavik::Interpolator*>(held)->InterpolatorValueSignal, this,
                                         &AiGeometryFader::OnInterpolatorValueChanged);
            else
                GetRegistry().Disconnect(static_cast<tavik::LightsetResource*>(held)->GetSignalIntensityChanged(),
                                         this, &AiGeometryFader::OnLightsetIntensityChanged);
        }
        m_driver = Driver::None;
        m_intensity = oxa::Vector3(1.0f, 1.0f, 1.0f);
    }
    m_interpolator = name;
    if (!m_interpolator.Exist())
        return;
    if (m_interpolator.IsInstanceOf(InterpolatorClass())) {
        auto* interpolator = m_interpolator.Cast<tavik::Interpolator>();
        Connect(interpolator->InterpolatorValueSignal, this, &AiGeometryFader::OnInterpolatorValueChanged, 0);
        m_driver = Driver::Interpolator;
        // Any interpolator's value at its current time, animation or not.
        ozm_base::Any value;
        interpolator->Evaluate(value);
        TakeValue(value);
    } else if (m_interpolator.IsInstanceOf(tavik::LightsetResource::GetStaticType())) {
        auto* lightset = m_interpolator.Cast<tavik::LightsetResource>();
        Connect(lightset->GetSignalIntensityChanged(), this, &AiGeometryFader::OnLightsetIntensityChanged, 0);
        m_driver = Driver::Lightset;
        oxa::Vector4 intensity;
        lightset->GetCurrentIntensity(intensity);
        m_intensity = oxa::Vector3(intensity.x, intensity.y, intensity.z);
    }
}

void AiGeometryFader::TakeValue(const ozm_base::Any& value)
{
    // A scalar drives the three channels alike, and a fourth component is dropped. A value of
    // another type leaves the intensity as it was.
    if (const float* scalar = value.Get<float>())
        m_intensity = oxa::Vector3(*scalar, *scalar, *scalar);
    else if (const oxa::Vector3* vector = value.Get<oxa::Vector3>())
        m_intensity = *vector;
    else if (const oxa::Vector4* vector4 = value.Get<oxa::Vector4>())
        m_intensity = oxa::Vector3(vector4->x, vector4->y, vector4->z);
}

void AiGeometryFader::OnInterpolatorValueChanged(tavik::Resource*, ozm_base::Any& value) { TakeValue(value); }

void AiGeometryFader::OnLightsetIntensityChanged(tavik::Resource*, uint32_t colour, uint32_t)
{
    // Red is in the top byte and the lowest byte is ignored: 0xFF800000 gives about (1.0, 0.502,
    // 0.0).
    m_intensity = oxa::Vector3(static_cast<float>((colour >> 24) & 0xFFu) / 255.0f,
                               static_cast<float>((colour >> 16) & 0xFFu) / 255.0f,
                               static_cast<float>((colour >> 8) & 0xFFu) / 255.0f);
}

void AiGeometryFader::OnCameraOrientationChanged(float pitch, float yaw)
{
    m_cameraPitch = pitch * oxa::MATH_DEGREES_TO_RADIANS;
    m_cameraYaw = yaw * oxa::MATH_DEGREES_TO_RADIANS;
    m_dirty = true;
}

float AiGeometryFader::AlphaForAngle(float angle, float angleMin, float angleMax, float alphaMin, float alphaMax,
                                     float exponent)
{
    if (angle > angleMin)
        return alphaMin;
    if (angle < angleMax)
        return alphaMax;
    // Equal angles leave no curve between them (and 0 / 0 to divide).
    if (angleMin == angleMax)
        return alphaMax;
    // With limits of 30 and 5 degrees, alphas of 0 and 1 and an angle of 17.5, the fraction is
    // 12.5 / 25 = 0.5; exponent 1 gives alpha 0.5, exponent 2 gives 0.25. The checks above keep
    // the fraction between 0 and 1.
    return alphaMin + std::pow((angleMin - angle) / (angleMin - angleMax), exponent) * (alphaMax - alphaMin);
}

void AiGeometryFader::FollowTarget()
{
    const oxa::Matrix44& matrix = NevraNodeGetGlobalMatrix(m_target);
    // The point (0, 1, 0) through the node's transform (column vectors,
    // translation in the last column).
    const float x = matrix.m[1] + matrix.m[3];
    const float y = matrix.m[5] + matrix.m[7];
    const float z = matrix.m[9] + matrix.m[11];
    const float length = std::sqrt(x * x + y * y + z * z);
    // A point at the origin has no direction, so the last one stays. Written as a negated test, it
    // also catches NaN.
    if (!(length > 0.0f))
        return;
    const float dz = z / length;
    // Rounding can push dz just past 1, where asin would give NaN.
    const float pitch = std::fabs(dz) >= 1.0f ? std::copysign(kHalfPi, dz) : std::asin(dz);
    // Yaw is zero along +y and is brought into the range from 0 to two pi: a target along +x gives
    // atan2(-1, 0), which is -90 degrees and becomes 270.
    float yaw = std::atan2(-x / length, y / length);
    if (yaw < 0.0f)
        yaw += oxa::MATH_TWO_PI;
    if (pitch != m_currentTargetPitch || yaw != m_currentTargetYaw) {
        m_currentTargetPitch = pitch;
        m_currentTargetYaw = yaw;
        m_dirty = true;
    }
}

void AiGeometryFader::OnEngineDoFrame(uint32_t timeStep, uint32_t)
{
    // A geometry that went with its context leaves nothing to fade.
    if (!m_destination.Exist())
        return;
    if (m_target.Exist())
        FollowTarget();
    // Tested after FollowTarget, so the target direction stays current while fading is held.
    if (!ms_bEnable && !ms_ignoreEnable)
        return;
    if (m_dirty) {
        // The stored directions are in radians and the limits in degrees, hence the factor.
        const float angle =
            Util::GetDeltaAngle(m_cameraPitch, m_cameraYaw, m_currentTargetPitch, m_currentTargetYaw) *
            kRadiansToDegrees;
        m_targetAlpha = AlphaForAngle(angle, m_angleMin, m_angleMax, m_alphaMin, m_alphaMax, m_exponent);
        m_dirty = false;
    }
    float alpha = m_targetAlpha;
    if (!m_firstFrame) {
        const float seconds = static_cast<float>(timeStep) * 0.001f;
        // Speeds are alpha per second: at speed 1 a 16 ms frame moves the alpha by 0.016. The min
        // and max stop it at the target, so 0.99 on its way to 1 ends at 1.
        if (m_currentAlpha < m_targetAlpha)
            alpha = std::min(m_currentAlpha + m_speedIn * seconds, m_targetAlpha);
        else
            alpha = std::max(m_currentAlpha - m_speedOut * seconds, m_targetAlpha);
    }
    GeometrySetBlendAlpha(m_destination, alpha);
    GeometrySetBlendColor(m_destination, m_intensity.x * m_constantIntensity.x, m_intensity.y * m_constantIntensity.y,
                          m_intensity.z * m_constantIntensity.z);
    m_currentAlpha = alpha;
    m_firstFrame = false;
}

bool AiGeometryFader::Destination(ResPtr& geometry) { return SetDestinationGeometry(geometry.GetName()); }

void AiGeometryFader::Target(ResPtr& object) { SetTargetObject(object.GetName()); }

void AiGeometryFader::Interpolator(ResPtr& interpolator) { SetInterpolator(interpolator.GetName()); }

float AiGeometryFader::TargetPitch() const { return m_targetPitch * kRadiansToDegrees; }
float AiGeometryFader::TargetYaw() const { return m_targetYaw * kRadiansToDegrees; }

void AiGeometryFader::TargetPitch(float degrees)
{
    m_targetPitch = degrees * oxa::MATH_DEGREES_TO_RADIANS;
    // An existing target owns the current direction; the new angle is kept until SetTargetObject
    // finds no target.
    if (!m_target.Exist()) {
        m_currentTargetPitch = m_targetPitch;
        m_dirty = true;
    }
}

void AiGeometryFader::TargetYaw(float degrees)
{
    m_targetYaw = degrees * oxa::MATH_DEGREES_TO_RADIANS;
    if (!m_target.Exist()) {
        m_currentTargetYaw = m_targetYaw;
        m_dirty = true;
    }
}

void AiGeometryFader::AngleMin(float degrees)
{
    m_angleMin = degrees;
    // Without this the new limit would wait until the camera or the target moves.
    m_dirty = true;
}

void AiGeometryFader::AngleMax(float degrees)
{
    m_angleMax = degrees;
    m_dirty = true;
}

void AiGeometryFader::AlphaMin(float alpha)
{
    m_alphaMin = alpha;
    m_dirty = true;
}

void AiGeometryFader::AlphaMax(float alpha)
{
    m_alphaMax = alpha;
    m_dirty = true;
}

void AiGeometryFader::SourceBlend(uint32_t blend)
{
    m_srcBlend = blend;
    // Applied at once, as the frame update does not write the blend mode.
    ApplyBlendMode();
}

void AiGeometryFader::DestBlend(uint32_t blend)
{
    m_destBlend = blend;
    ApplyBlendMode();
}

} // namespace ai
