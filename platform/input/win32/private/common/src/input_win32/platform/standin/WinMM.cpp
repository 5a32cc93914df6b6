/*
 * Plays the WinMM joystick driver from a script that tests fill in. Queries look up the joystick
 * by its identifier in one shared object and answer from its scripted capabilities and queue of
 * positions, recording what the caller asked for. The functions here take the script's lock, so a
 * polling thread and a test can use them at the same time.
 */
#include "WinMM.h"

#include <cstring>

namespace standin {

WinMMScript& WinMMScript::Get()
{
    static WinMMScript script;
    return script;
}

void WinMMScript::Reset()
{
    // The fields are cleared one by one because a mutex cannot be assigned, so a field added later
    // needs a line here.
    std::lock_guard<std::mutex> guard(lock);
    deviceCount = 0;
    joysticks.clear();
}

void WinMMScript::Answer(UINT id, MMRESULT result, const JOYINFOEX& position)
{
    std::lock_guard<std::mutex> guard(lock);
    if (id < joysticks.size())
        joysticks[id].answers.push_back({result, position});
}

uint32_t WinMMScript::PositionReads(UINT id)
{
    std::lock_guard<std::mutex> guard(lock);
    return id < joysticks.size() ? joysticks[id].positionReads : 0;
}

UINT joyGetNumDevs()
{
    WinMMScript& script = WinMMScript::Get();
    std::lock_guard<std::mutex> guard(script.lock);
    return script.deviceCount;
}

MMRESULT joyGetDevCapsA(UINT joystickId, JOYCAPSA* caps, UINT size)
{
    WinMMScript& script = WinMMScript::Get();
    std::lock_guard<std::mutex> guard(script.lock);
    if (!caps || size != sizeof(JOYCAPSA) || joystickId >= script.joysticks.size())
        return JOYERR_PARMS;
    const ScriptedJoystick& joystick = script.joysticks[joystickId];
    if (joystick.capsResult != JOYERR_NOERROR)
        return joystick.capsResult;
    *caps = joystick.caps;
    return JOYERR_NOERROR;
}

MMRESULT joyGetPosEx(UINT joystickId, JOYINFOEX* info)
{
    WinMMScript& script = WinMMScript::Get();
    std::lock_guard<std::mutex> guard(script.lock);
    if (!info || joystickId >= script.joysticks.size())
        return JOYERR_PARMS;
    ScriptedJoystick& joystick = script.joysticks[joystickId];
    ++joystick.positionReads;
    // Size and flags are recorded before the answer is chosen, so failing reads are counted and
    // recorded too.
    joystick.requestedSize = info->dwSize;
    joystick.requestedFlags = info->dwFlags;
    // With answers A and B queued, successive reads give A, B, B and so on, since the last one
    // taken is kept.
    if (!joystick.answers.empty()) {
        joystick.last = joystick.answers.front();
        joystick.answers.pop_front();
    }
    if (joystick.last.result == JOYERR_NOERROR) {
        *info = joystick.last.position;
        // The scripted position usually leaves its size at 0, so the real size is put back after
        // the copy. On a failing answer the caller's record stays untouched.
        info->dwSize = sizeof(JOYINFOEX);
    }
    return joystick.last.result;
}

} // namespace standin
