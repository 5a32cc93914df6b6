#pragma once

#include <ozm_snd/EngineInterface.h>

namespace snd {

// The callbacks the engine reads the listener and the sound objects through.
// They read the manager that started the engine.
const _SND_tdstAllRetSoundMicro& GetMicroCallbacks();
const _SND_tdstAllRetSoundObject& GetObjectCallbacks();
int32_t RetRollOff(SND_tdhSoundObject object, _SND_tdstRollOffParam* parameters);

} // namespace snd
