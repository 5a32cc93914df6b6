#pragma once

#include "toolarch/renderers/rmac/AudioOutput.h"

// An output that plays nothing and never calls back: whoever uses it calls
// the renderer's callback itself.
class SndNullAudioOutput final : public SndAudioOutput {
public:
    int32_t Initialize() override { return 0; }
    int32_t Terminate() override { return 0; }
    int32_t OpenStream(uint32_t, double, uint32_t, Callback, void*) override { return 0; }
    int32_t StartStream() override { return 0; }
    int32_t StopStream() override { return 0; }
    int32_t CloseStream() override { return 0; }
    const char* GetErrorText(int32_t) const override { return "Success"; }
    bool CallsBackByItself() const override { return false; }
};
