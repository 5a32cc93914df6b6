#pragma once

#include <sibbe/SndInterface.h>
#include <sibbe/SndResourceMemory.h>

#include <cstdint>

// A request playing one sample held in memory as a software voice. The game's
// thread sets what the request is and its gains (under the tool region); the
// mixing thread advances its position and fade and marks its end.
struct SndVoice {
    int32_t lHandle = -1;
    SND_tdhSoundObject hObject = 0;
    int32_t lType = -1;
    uint32_t ulEditorId = 0;

    const _SND_tdstBlockResourceMem* pSample = nullptr;
    uint32_t ulNbFrames = 0;
    uint32_t ulBytesPerFrame = 0;
    bool bLoop = false;

    // The event's own values.
    float fEventVolume = 0.0f;
    float fEventPitch = 1.0f;
    // The object's last values from its info callback.
    float fObjectVolume = 0.0f;
    float fObjectPitch = 1.0f;
    int32_t lObjectPan = 64;

    // What the mix applies, derived from the values above and the line.
    float fLeft = 1.0f;
    float fRight = 1.0f;
    double dStep = 1.0;

    // Mixing state.
    double dPosition = 0.0; // frames into the current pass
    float fFade = 1.0f;
    float fFadeStep = 0.0f; // per output frame
    bool bStopAtFadeEnd = false;
    bool bPaused = false; // its object is paused
    bool bFinished = false;

    // Whether the sample can be played from memory here, and its frame size.
    static bool IsPlayable(const _SND_tdstBlockResourceMem& stSample);

    // Derives the mix's gains and step from the voice's values and its line.
    void UpdateMix(float fLineVolume);
    // Starts a linear fade: in from silence when bIn, else out to the end.
    void StartFade(float fSeconds, bool bIn);
    // The position in seconds within the current pass.
    float GetPosition() const;

    // Adds the voice's next frames to a stereo float buffer; the type's gain
    // goes linearly from fTypeGainFrom to fTypeGainTo over the frames.
    void Mix(float* pfOut, uint32_t ulNbFrames, float fTypeGainFrom, float fTypeGainTo);

private:
    template <uint32_t ulBits, uint32_t ulChannels>
    void MixFrames(float* pfOut, uint32_t ulNbFrames, float fTypeGain, float fTypeGainStep);
};
