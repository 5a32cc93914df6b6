/*
 * Gives scripts access to the geometry faders. Each command is a small free function that takes
 * the logic object's handle first, turns it into an AiGeometryFader through Fader and passes the
 * remaining arguments to the matching method. RegisterCommandsGeometryFader ties each function to
 * its script name and must run before a script can use one.
 */
#include <ozm_ai_tavik/AiGeometryFader.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/CommandManager.h>
#include <ozm_aisdk/CommandTemplate.h>

namespace ai {

namespace {

AiGeometryFader& Fader(ResPtr& logic) { return GetLogicInstance<AiGeometryFader>(logic); }

// The result of Destination is dropped: a refused geometry is not reported here, and the fader
// keeps the one it has.
void SetDestination(ResPtr& logic, ResPtr& geometry) { Fader(logic).Destination(geometry); }
// Yaw and pitch are in degrees and steer the fader only while it has no existing target object.
void SetTargetYaw(ResPtr& logic, float degrees) { Fader(logic).TargetYaw(degrees); }
void SetTargetPitch(ResPtr& logic, float degrees) { Fader(logic).TargetPitch(degrees); }
void SetTarget(ResPtr& logic, ResPtr& object) { Fader(logic).Target(object); }
// This is the angle beyond which the alpha is at its minimum, so normally the larger of the two
// limits.
void SetAngleMin(ResPtr& logic, float degrees) { Fader(logic).AngleMin(degrees); }
void SetAngleMax(ResPtr& logic, float degrees) { Fader(logic).AngleMax(degrees); }
// The fader counts its speeds in alpha per second.
void SetSpeedIn(ResPtr& logic, float speed) { Fader(logic).SpeedIn(speed); }
void SetSpeedOut(ResPtr& logic, float speed) { Fader(logic).SpeedOut(speed); }
void SetExponent(ResPtr& logic, float exponent) { Fader(logic).Exponent(exponent); }
void SetIntensity(ResPtr& logic, float red, float green, float blue)
{
    Fader(logic).Intensity(oxa::Vector3(red, green, blue));
}
void SetInterpolator(ResPtr& logic, ResPtr& interpolator) { Fader(logic).Interpolator(interpolator); }
// The number goes to the geometry at once, without waiting for a frame.
void SetSourceBlend(ResPtr& logic, uint32_t blend) { Fader(logic).SourceBlend(blend); }
void SetDestBlend(ResPtr& logic, uint32_t blend) { Fader(logic).DestBlend(blend); }
void SetAlphaMin(ResPtr& logic, float alpha) { Fader(logic).AlphaMin(alpha); }
void SetAlphaMax(ResPtr& logic, float alpha) { Fader(logic).AlphaMax(alpha); }
// Class-wide: the fader named is only checked.
void IgnoreEnable(ResPtr& logic, bool ignore)
{
    Fader(logic);
    AiGeometryFader::IgnoreEnable(ignore);
}

} // namespace

void RegisterCommandsGeometryFader()
{
    // The strings are what scripts call: the functions can be renamed freely, but changing a
    // string breaks the scripts that use it.
    CommandManager::AddCommand(MakeCommand("GeometryFaderSetDestination", &SetDestination));
    CommandManager::AddCommand(MakeCommand("GeometryFaderSetTargetYaw", &SetTargetYaw));
    CommandManager::AddCommand(MakeCommand("GeometryFaderSetTargetPitch", &SetTargetPitch));
    CommandManager::AddCommand(MakeCommand("GeometryFaderSetTarget", &SetTarget));
    CommandManager::AddCommand(MakeCommand("GeometryFaderSetAngleMin", &SetAngleMin));
    CommandManager::AddCommand(MakeCommand("GeometryFaderSetAngleMax", &SetAngleMax));
    CommandManager::AddCommand(MakeCommand("GeometryFaderSetSpeedIn", &SetSpeedIn));
    CommandManager::AddCommand(MakeCommand("GeometryFaderSetSpeedOut", &SetSpeedOut));
    CommandManager::AddCommand(MakeCommand("GeometryFaderSetExponent", &SetExponent));
    CommandManager::AddCommand(MakeCommand("GeometryFaderSetIntensity", &SetIntensity));
    CommandManager::AddCommand(MakeCommand("GeometryFaderSetInterpolator", &SetInterpolator));
    CommandManager::AddCommand(MakeCommand("GeometryFaderSetSourceBlend", &SetSourceBlend));
    CommandManager::AddCommand(MakeCommand("GeometryFaderSetDestBlend", &SetDestBlend));
    CommandManager::AddCommand(MakeCommand("GeometryFaderSetAlphaMin", &SetAlphaMin));
    CommandManager::AddCommand(MakeCommand("GeometryFaderSetAlphaMax", &SetAlphaMax));
    CommandManager::AddCommand(MakeCommand("GeometryFaderIgnoreEnable", &IgnoreEnable));
}

} // namespace ai
