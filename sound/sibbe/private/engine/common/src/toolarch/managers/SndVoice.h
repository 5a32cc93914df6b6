#pragma once

#include "toolarch/managers/SndVoiceReader.h"

#include <sibbe/SndInterface.h>
#include <sibbe/SndResourceMemory.h>

#include <cstdint>
#include <memory>

class SndStreamedSample;

// A request playing one sample as a software voice, from the frames its
// decoder (or its streamed sample's ring) gives. The game's thread sets what
// the request is and its gains (under the tool region); the mixing thread
// advances its position and fade and marks its end.
struct SndVoice {
    int32_t lHandle = -1;
    SND_tdhSoundObject hObject = 0;
    int32_t lType = -1;
    uint32_t ulEditorId = 0;

    const _SND_tdstBlockResourceMem* pSample = nullptr;
    std::unique_ptr<SndVoiceReader> pReader;
    // A streamed sample's ring, which the reader's tool owns; null for
    // samples in memory.
    SndStreamedSample* pStreamed = nullptr;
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
    double dPosition = 0.0; // frames since the start, across the passes of a loop
    float fFade = 1.0f;
    float fFadeStep = 0.0f; // per output frame
    bool bStopAtFadeEnd = false;
    bool bPaused = false; // its object is paused
    bool bFinished = false;

    // Whether the sample can be played: decodable, with its data in memory
    // or a file to stream.
    static bool IsPlayable(const _SND_tdstBlockResourceMem& stSample);
    // Makes the voice's reader over the sample: false, and why, when its data
    // does not open.
    bool Open(const _SND_tdstBlockResourceMem& stSample, bool bLooping, const char** pszWhy);
    // The voice stopped because its data failed to decode.
    bool HasFailed() const { return pReader && pReader->HasFailed(); }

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
    // Mixes frames while the position and the frame after it lie in the
    // reader's window; the output frames done.
    template <uint32_t ulChannels>
    uint32_t MixWindow(float* pfOut, uint32_t ulFrame, uint32_t ulFrames, float fTypeGain, float fTypeGainStep);
    // MixWindow's frames while neither the fade nor the type's gain moves,
    // at one gain: the same sums, without the per-frame work of a fade.
    template <uint32_t ulChannels>
    uint32_t MixSteady(float* pfOut, uint32_t ulFrame, uint32_t ulFrames, const int16_t* pFrames, int64_t llFirst,
                       int64_t llLast, float fGain);
    // One output frame and the position's step; false when the voice ended.
    bool MixFrame(float* pfOut, float fLeftValue, float fRightValue, float fTypeGain);
};
