#pragma once

#include <ozm_ai_worldkit/SavedValue.h>
#include <ozm_ai_worldkit/UserControlsAccess.h>

#include <ozm_ai_tavik/AiUserControls.h>

#include <ozm_aisdk/ResPtr.h>

#include <base/String.h>

// What zones 7 and 12 read of their flags and do with the game mode.
namespace ai::w2 {

// A flag as a save brought it back; false, with a warning, when the
// variable cannot be read as one.
inline bool ReadFlag(ResPtr& variable)
{
    bool value = false;
    ReadSavedValue(variable, value, false);
    return value;
}

inline bool ReadFlag(const oxa::BasicString& name)
{
    ResPtr variable(name.c_str());
    return ReadFlag(variable);
}

// The user controls' game mode read into `saved` (false without them), and
// a mode given to them (nothing without them).
inline bool SaveMode(AiUserControls::GameMode& saved)
{
    AiUserControls* const controls = FindUserControls();
    if (!controls)
        return false;
    saved = controls->GetMode();
    return true;
}

inline void SetMode(AiUserControls::GameMode mode)
{
    if (AiUserControls* const controls = FindUserControls())
        controls->SetMode(mode);
}

} // namespace ai::w2
