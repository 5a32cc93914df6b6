/*
 * Script commands that edit the modifiers of a ripple logic. RegisterAiRippleCommands binds each
 * command name to a small wrapper function, and each wrapper passes its resource through Ripple,
 * which finds the AiRipple instance and checks the given indices before the wrapper calls the
 * method of the same name on it. The wrappers keep no state of their own; the changes they make
 * live in the ripple instance. RegisterAiRippleCommands has to run before a script can use these
 * names.
 */
#include <ozm_ai_tavik/AiRipple.h>
#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/Command.h>
#include <ozm_aisdk/CommandManager.h>
#include <ozm_aisdk/CommandTemplate.h>

#include <cstdio>

namespace ai {

namespace {

// The ripple a command names, with every index it gives inside its list: a
// script that names a wave the object does not have fails, naming it,
// rather than changing nothing unseen.
AiRipple& Ripple(ResPtr& logic, std::initializer_list<uint32_t> indices = {})
{
    AiRipple& ripple = GetLogicInstance<AiRipple>(logic);
    // The count is asked for on each call, since RemoveModifier and AddModifier can change it
    // between two commands.
    uint32_t count = 0;
    ripple.GetNumModifiers(count);
    for (const uint32_t index : indices) {
        // Valid indices run from 0 to count - 1: with 3 modifiers, 2 passes and 3 throws. With no
        // modifiers, every index throws.
        if (index < count)
            continue;
        char reason[512];
        // A long resource name is cut to fit the buffer, because snprintf stops at its size and
        // still ends the text.
        std::snprintf(reason, sizeof reason, "The ripple '%s' has no modifier %u (it has %u)", logic.GetName(), index,
                      count);
        throw CommandException(reason);
    }
    return ripple;
}

// In this and the other wrappers Ripple must return before the setter is called, so a bad index
// throws with nothing changed.
void SetAmplitude(ResPtr& logic, uint32_t index, float value) { Ripple(logic, {index}).SetAmplitude(index, value); }
void SetFactor(ResPtr& logic, uint32_t index, float value) { Ripple(logic, {index}).SetFactor(index, value); }
void SetFrequency(ResPtr& logic, uint32_t index, float value) { Ripple(logic, {index}).SetFrequency(index, value); }
void SetIsVertexWeightInverted(ResPtr& logic, uint32_t index, bool value)
{
    Ripple(logic, {index}).SetIsVertexWeightInverted(index, value);
}
void SetUseVertexWeight(ResPtr& logic, uint32_t index, bool value)
{
    Ripple(logic, {index}).SetUseVertexWeight(index, value);
}
void SetIsPlanar(ResPtr& logic, uint32_t index, bool value) { Ripple(logic, {index}).SetIsPlanar(index, value); }
void SetVectorNormalToPlane(ResPtr& logic, uint32_t index, float x, float y, float z)
{
    Ripple(logic, {index}).SetVectorNormalToPlane(index, x, y, z);
}
void SetAmplitudeInterpolator(ResPtr& logic, uint32_t index, ResPtr& interpolator)
{
    Ripple(logic, {index}).SetAmplitudeInterpolator(index, interpolator);
}
void SetFactorInterpolator(ResPtr& logic, uint32_t index, ResPtr& interpolator)
{
    Ripple(logic, {index}).SetFactorInterpolator(index, interpolator);
}
void SetFrequencyInterpolator(ResPtr& logic, uint32_t index, ResPtr& interpolator)
{
    Ripple(logic, {index}).SetFrequencyInterpolator(index, interpolator);
}
// Both indices are checked before the switch, so a bad b also leaves a where it was.
void SwitchModifiers(ResPtr& logic, uint32_t a, uint32_t b) { Ripple(logic, {a, b}).SwitchModifiers(a, b); }
void RemoveModifier(ResPtr& logic, uint32_t index) { Ripple(logic, {index}).RemoveModifier(index); }
// Adding names no existing modifier, so the index list stays empty and the check loop does
// nothing; this works on a ripple with no modifiers too.
void AddModifier(ResPtr& logic) { Ripple(logic).AddModifier(); }

} // namespace

void RegisterAiRippleCommands()
{
    CommandManager::AddCommand(MakeCommand("AiRippleSetAmplitude", &SetAmplitude));
    CommandManager::AddCommand(MakeCommand("AiRippleSetFactor", &SetFactor));
    CommandManager::AddCommand(MakeCommand("AiRippleSetFrequency", &SetFrequency));
    CommandManager::AddCommand(MakeCommand("AiRippleSetIsVertexWeightInverted", &SetIsVertexWeightInverted));
    CommandManager::AddCommand(MakeCommand("AiRippleSetUseVertexWeight", &SetUseVertexWeight));
    CommandManager::AddCommand(MakeCommand("AiRippleSetIsPlanar", &SetIsPlanar));
    CommandManager::AddCommand(MakeCommand("AiRippleSetVectorNormalToPlane", &SetVectorNormalToPlane));
    CommandManager::AddCommand(MakeCommand("AiRippleSetAmplitudeInterpolator", &SetAmplitudeInterpolator));
    CommandManager::AddCommand(MakeCommand("AiRippleSetFactorInterpolator", &SetFactorInterpolator));
    CommandManager::AddCommand(MakeCommand("AiRippleSetFrequencyInterpolator", &SetFrequencyInterpolator));
    CommandManager::AddCommand(MakeCommand("AiRippleSwitchModifiers", &SwitchModifiers));
    CommandManager::AddCommand(MakeCommand("AiRippleRemoveModifier", &RemoveModifier));
    CommandManager::AddCommand(MakeCommand("AiRippleAddModifier", &AddModifier));
}

} // namespace ai
