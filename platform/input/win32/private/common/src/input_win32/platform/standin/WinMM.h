#pragma once

// The stand-in for the WinMM joystick functions: the calls and records the
// joystick device uses, with joysticks a test scripts and calls it records.

#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

namespace standin {

using UINT = uint32_t;
using DWORD = uint32_t;
using MMRESULT = uint32_t;

constexpr MMRESULT JOYERR_NOERROR = 0;
constexpr MMRESULT JOYERR_PARMS = 165;
constexpr MMRESULT JOYERR_UNPLUGGED = 167;

constexpr DWORD JOYCAPS_HASZ = 0x1;
constexpr DWORD JOYCAPS_HASR = 0x2;
constexpr DWORD JOYCAPS_HASU = 0x4;
constexpr DWORD JOYCAPS_HASV = 0x8;
constexpr DWORD JOYCAPS_HASPOV = 0x10;

constexpr DWORD JOY_RETURNALL = 0xFF;

struct JOYCAPSA {
    char szPname[32];
    UINT wXmin, wXmax, wYmin, wYmax, wZmin, wZmax;
    UINT wNumButtons;
    UINT wRmin, wRmax, wUmin, wUmax, wVmin, wVmax;
    UINT wCaps;
};

// The extended position record: thirteen 32-bit words.
struct JOYINFOEX {
    DWORD dwSize;
    DWORD dwFlags;
    DWORD dwXpos, dwYpos, dwZpos, dwRpos, dwUpos, dwVpos;
    DWORD dwButtons;
    DWORD dwButtonNumber;
    DWORD dwPOV;
    DWORD dwReserved1, dwReserved2;
};
static_assert(sizeof(JOYINFOEX) == 52);

UINT joyGetNumDevs();
MMRESULT joyGetDevCapsA(UINT joystickId, JOYCAPSA* caps, UINT size);
MMRESULT joyGetPosEx(UINT joystickId, JOYINFOEX* info);

// One scripted joystick. Position reads take the queued answers in turn and
// repeat the last one once the queue is empty.
struct ScriptedJoystick {
    MMRESULT capsResult = JOYERR_NOERROR;
    JOYCAPSA caps{};
    struct Answer {
        MMRESULT result;
        JOYINFOEX position;
    };
    std::deque<Answer> answers;
    Answer last{JOYERR_NOERROR, {}};
    // Recorded: how often the position was read and with which size and flags.
    uint32_t positionReads = 0;
    DWORD requestedSize = 0;
    DWORD requestedFlags = 0;
};

struct WinMMScript {
    std::mutex lock;
    // More identifiers than joysticks: the extra ones answer JOYERR_PARMS.
    UINT deviceCount = 0;
    std::vector<ScriptedJoystick> joysticks;

    static WinMMScript& Get();
    void Reset();
    // Queues an answer of joystick `id` under the lock.
    void Answer(UINT id, MMRESULT result, const JOYINFOEX& position = {});
    uint32_t PositionReads(UINT id);
};

} // namespace standin
