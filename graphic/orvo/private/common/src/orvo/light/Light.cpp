/*
 * The three standard lights, their parameters and the volumes they light. DefineParameters sets up
 * the matrix, colours and factors and gives each light a bounding volume: unbounded for the
 * directional light, a sphere for the omni light and an oriented box for the spot light. Slots
 * bound to the parameters' signals keep sphere and box in step with the range, and the box also
 * with the outer cone angle. GetCommand makes a light's command on first use, and the functions at
 * the end add the classes to the factory or take them out.
 */
#include <orvo/Light.h>

#include <orvo/Camera.h>
#include <orvo_api/Commands.h>

#include <base/BoundingVolumeInfinite.h>
#include <base/Color.h>
#include <base/MathUtil.h>

#include <cmath>

namespace orvo {

namespace {

constexpr float kQuarterPi = 0.7853982f;

// The colours start white and may range over every channel from 0 to 1.
const oxa::Color kColorDefault(1.0f, 1.0f, 1.0f, 1.0f);
const oxa::Color kColorMinimum(0.0f, 0.0f, 0.0f, 0.0f);
const oxa::Color kColorMaximum(1.0f, 1.0f, 1.0f, 1.0f);

constexpr Parameter::EnumPersistence kPersistence = Parameter::PERSISTENCE_PERSISTENT;

void DefineFloat(ResourceParameterized* owner, F32& parameter, const char* name, uint32_t id, float defaultValue,
                 float minimum, float maximum)
{
    parameter.DefineParameter(owner, name, id, kPersistence, Parameter::GUITYPE_DEFAULT, defaultValue, minimum,
                              maximum);
}

float ValueOf(const F32& parameter)
{
    float value = 0.0f;
    parameter.GetData(value);
    return value;
}

oxa::Vector3 ToUser(const oxa::Vector3& engineVector)
{
    // Light volumes are expressed in the user's coordinate system, so axes and offsets written in
    // engine terms pass through here first.
    oxa::Vector3 user;
    Camera::GetOrvoToUserCoordSystem().TransformVector(user, engineVector);
    return user;
}

} // namespace

Light::Light() = default;

Light::~Light()
{
    m_command.Reset();
    m_boundingVolume.Reset();
    m_slotStack.Clear();
}

CommandLight* Light::GetCommand()
{
    return GetCommandOfKind(orvo_api::CommandLight::LIGHT_PLAIN);
}

CommandLight* LightStdDirect::GetCommand()
{
    return GetCommandOfKind(orvo_api::CommandLight::LIGHT_DIRECTIONAL);
}

CommandLight* LightStdOmni::GetCommand()
{
    return GetCommandOfKind(orvo_api::CommandLight::LIGHT_POINT);
}

CommandLight* LightStdSpot::GetCommand()
{
    return GetCommandOfKind(orvo_api::CommandLight::LIGHT_SPOT);
}

CommandLight* Light::GetCommandOfKind(uint32_t kind)
{
    // The kind counts only on the first call; later calls return the same command. Each class
    // passes one fixed kind, so the two cannot disagree. The light keeps its own reference to the
    // command.
    if (!m_command)
        m_command = new CommandLight(kind);
    return m_command.Get();
}

void Light::DefineMatrixAndColors(COLOR_F32_4& ambient, COLOR_F32_4& diffuse, COLOR_F32_4& specular)
{
    m_lightMatrix.DefineParameter(this, "light matrix", LIGHTPARAM_MATRIX, kPersistence, Parameter::GUITYPE_DEFAULT,
                                  oxa::Matrix44::Identity);
    ambient.DefineParameter(this, "ambient color", LIGHTPARAM_AMBIENT, kPersistence, kColorDefault, kColorMinimum,
                            kColorMaximum);
    diffuse.DefineParameter(this, "diffuse color", LIGHTPARAM_DIFFUSE, kPersistence, kColorDefault, kColorMinimum,
                            kColorMaximum);
    specular.DefineParameter(this, "specular color", LIGHTPARAM_SPECULAR, kPersistence, kColorDefault,
                             kColorMinimum, kColorMaximum);
}

void Light::DefineRangeAndAttenuation(F32& range, F32& constant, F32& linear, F32& quadratic)
{
    // The names are aligned with blanks; they are the parameters' names as
    // stored and shown, so they keep them.
    DefineFloat(this, range, "range", LIGHTPARAM_RANGE, 10.0f, 0.0f, 100.0f);
    // By default only the linear factor is in force; the constant and quadratic ones start at 0.
    DefineFloat(this, constant, "constant  attenuation factor", LIGHTPARAM_CONSTANT_ATTENUATION, 0.0f, 0.0f, 1.0f);
    DefineFloat(this, linear, "linear    attenuation factor", LIGHTPARAM_LINEAR_ATTENUATION, 1.0f, 0.0f, 1.0f);
    DefineFloat(this, quadratic, "quadratic attenuation factor", LIGHTPARAM_QUADRATIC_ATTENUATION, 0.0f, 0.0f,
                1.0f);
}

void LightStdDirect::DefineParameters()
{
    DefineMatrixAndColors();
    // A directional light has no range, so its volume needs no slot to follow a parameter.
    SetBoundingVolume(new oxa::BoundingVolumeInfinite);
}

void LightStdOmni::DefineParameters()
{
    DefineMatrixAndColors();
    DefineRangeAndAttenuation(m_range, m_constantAttenuation, m_linearAttenuation, m_quadraticAttenuation);
    // The radius of 1 lasts only until OnRangeModified below puts in the range, 10 by default. The
    // sphere must exist before that call, which does nothing without it.
    m_sphere = new oxa::BoundingSphere(oxa::Vector3(0.0f, 0.0f, 0.0f), 1.0f);
    SetBoundingVolume(m_sphere.Get());
    GetSlotStack().Bind(m_range.m_signal, this, &LightStdOmni::OnRangeModified);
    // The sphere must reach as far as the light from the start, not only
    // after the first change of the range.
    OnRangeModified(ValueOf(m_range));
}

void LightStdOmni::OnRangeModified(const float& range)
{
    if (m_sphere)
        m_sphere->Radius() = range;
}

void LightStdSpot::DefineParameters()
{
    DefineMatrixAndColors();
    DefineRangeAndAttenuation(m_range, m_constantAttenuation, m_linearAttenuation, m_quadraticAttenuation);
    // Angles are in radians and span the whole cone, so the default is 45 degrees from edge to
    // edge.
    DefineFloat(this, m_innerConeAngle, "inner cone angle", LIGHTPARAM_INNER_CONE_ANGLE, kQuarterPi, 0.0f, oxa::MATH_PI);
    DefineFloat(this, m_outerConeAngle, "outer cone angle", LIGHTPARAM_OUTER_CONE_ANGLE, kQuarterPi, 0.0f, oxa::MATH_PI);
    DefineFloat(this, m_falloff, "falloff", LIGHTPARAM_FALLOFF, 1.0f, 0.0f, 100.0f);
    // The axes are fixed here once; later changes touch only the centre and the extents.
    m_box = new oxa::OrientedBox3D(oxa::Vector3(0.0f, 0.0f, 0.0f), ToUser(oxa::Vector3(1.0f, 0.0f, 0.0f)),
                                   ToUser(oxa::Vector3(0.0f, 1.0f, 0.0f)), ToUser(oxa::Vector3(0.0f, 0.0f, 1.0f)),
                                   oxa::Vector3(1.0f, 1.0f, 1.0f));
    SetBoundingVolume(m_box.Get());
    GetSlotStack().Bind(m_range.m_signal, this, &LightStdSpot::OnRangeModified);
    // The width of the box depends on the outer angle as well as on the range. The inner angle and
    // the falloff do not alter its size, so they need no slot.
    GetSlotStack().Bind(m_outerConeAngle.m_signal, this, &LightStdSpot::OnOuterAngleModified);
    // As for the omni light: the box encloses the cone from the start.
    OnRangeModified(ValueOf(m_range));
}

void LightStdSpot::OnRangeModified(const float& range)
{
    if (!m_box)
        return;
    // A negative range would give negative extents, so its size alone is used.
    const float reach = std::fabs(range);
    const float half = 0.5f * reach;
    // Half the cone angle is the angle between axis and edge. A range of 10 and an angle of pi/4
    // give 10 * tan(pi/8), about 4.14. The outer fabs matters near pi, where rounding can carry
    // the tangent past its pole and make it negative.
    const float radius = std::fabs(reach * std::tan(0.5f * ValueOf(m_outerConeAngle)));
    // The cone opens along the light's local negative y axis.
    m_box->Center() = ToUser(oxa::Vector3(0.0f, -half, 0.0f));
    // Extents are half lengths. With a range of 10 the centre lies 5 along the axis and the extent
    // there is 5, so the box runs from the light to the full range.
    m_box->Extents() = oxa::Vector3(radius, half, radius);
}

void LightStdSpot::OnOuterAngleModified(const float&)
{
    // The angle passed in is not used: OnRangeModified reads the parameter itself, which must hold
    // its new value by the time its signal is sent.
    OnRangeModified(ValueOf(m_range));
}

void RegisterStandardLights()
{
    // The base class is set up before the classes derived from it are registered.
    Light::Init();
    LightStdOmni::Register(true);
    LightStdDirect::Register(true);
    LightStdSpot::Register(true);
}

void UnregisterStandardLights()
{
    // A class that was taken out by hand already is skipped.
    if (ResourceParameterizedFactory::IsRegistered(LightStdOmni::kClassID))
        LightStdOmni::Unregister();
    if (ResourceParameterizedFactory::IsRegistered(LightStdDirect::kClassID))
        LightStdDirect::Unregister();
    if (ResourceParameterizedFactory::IsRegistered(LightStdSpot::kClassID))
        LightStdSpot::Unregister();
}

} // namespace orvo
