#pragma once

#include <cstdint>
#include <memory>

// The stream operations the software renderer needs of an audio output, in
// the order it calls them: initialise, open a 16-bit interleaved stream on the
// default output device, start; stop, close, terminate. Every operation
// answers 0 or an error code that GetErrorText describes.
class SndAudioOutput {
public:
    // Fills the output buffer; answers 0 to go on, 1 to end the stream's
    // callbacks.
    using Callback = int32_t (*)(const void* pvInput, void* pvOutput, uint32_t ulFrameCount, double dOutTime,
                                 void* pvUserData);
    using Factory = std::unique_ptr<SndAudioOutput> (*)();

    SndAudioOutput() = default;
    virtual ~SndAudioOutput() = default;
    SndAudioOutput(const SndAudioOutput&) = delete;
    SndAudioOutput& operator=(const SndAudioOutput&) = delete;

    virtual int32_t Initialize() = 0;
    virtual int32_t Terminate() = 0;
    virtual int32_t OpenStream(uint32_t ulNbChannels, double dSampleRate, uint32_t ulFramesPerBuffer,
                               Callback pfnCallback, void* pvUserData) = 0;
    virtual int32_t StartStream() = 0;
    virtual int32_t StopStream() = 0;
    virtual int32_t CloseStream() = 0;
    virtual const char* GetErrorText(int32_t lError) const = 0;
    // Whether a started stream calls back by itself as real time passes; the
    // null output leaves calling back to whoever uses it.
    virtual bool CallsBackByItself() const { return true; }

    // The output the next renderer opens: the sound device, unless another
    // factory was chosen (tests choose theirs before the engine starts).
    static std::unique_ptr<SndAudioOutput> Create();
    // Chooses the factory, or the sound device again for null; returns the
    // one it replaces.
    static Factory SetFactory(Factory pfnFactory);

    static std::unique_ptr<SndAudioOutput> CreateDeviceOutput();
    static std::unique_ptr<SndAudioOutput> CreateNullOutput();
    static std::unique_ptr<SndAudioOutput> CreatePacedNullOutput();
};
