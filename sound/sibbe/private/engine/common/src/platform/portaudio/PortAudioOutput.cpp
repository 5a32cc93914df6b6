#include "platform/portaudio/PortAudioOutput.h"

#include <alsa/asoundlib.h>
#include <jack/jack.h>
#include <portaudio.h>

namespace {

// PortAudio probes every host layer it was built with. On a machine without
// a sound card (or without a running JACK server) ALSA and JACK then print
// dozens of lines of their own about devices and servers that are not there,
// for what the renderer already reports in three lines ("An error occured
// while using the portaudio stream"). Their messages go nowhere while the
// library is in use.
void SilentAlsaReport(const char*, int, const char*, int, const char*, ...) {}
void SilentJackReport(const char*) {}

int StreamCallback(const void* pvInput, void* pvOutput, unsigned long ulFrameCount,
                   const PaStreamCallbackTimeInfo* pTimeInfo, PaStreamCallbackFlags, void* pvUserData)
{
    const auto* pTarget = static_cast<const SndPortAudioOutput::CallbackTarget*>(pvUserData);
    try {
        const int32_t lResult =
            pTarget->pfnCallback(pvInput, pvOutput, static_cast<uint32_t>(ulFrameCount),
                                 pTimeInfo ? pTimeInfo->outputBufferDacTime : 0.0, pTarget->pvUserData);
        return lResult == 0 ? paContinue : paComplete;
    } catch (...) {
        // Nothing may unwind into the library's audio thread.
        return paComplete;
    }
}

} // namespace

int32_t SndPortAudioOutput::Initialize()
{
    snd_lib_error_set_handler(&SilentAlsaReport);
    jack_set_error_function(&SilentJackReport);
    jack_set_info_function(&SilentJackReport);
    return Pa_Initialize();
}

int32_t SndPortAudioOutput::Terminate()
{
    // Terminating closes whatever stream is still open.
    m_pStream = nullptr;
    const int32_t lError = Pa_Terminate();
    // ALSA's own reporting again for whoever uses it after us.
    snd_lib_error_set_handler(nullptr);
    return lError;
}

int32_t SndPortAudioOutput::OpenStream(uint32_t ulNbChannels, double dSampleRate, uint32_t ulFramesPerBuffer,
                                       Callback pfnCallback, void* pvUserData)
{
    PaStreamParameters stOutput{};
    stOutput.device = Pa_GetDefaultOutputDevice();
    if (stOutput.device == paNoDevice)
        return paInvalidDevice;
    const PaDeviceInfo* pDeviceInfo = Pa_GetDeviceInfo(stOutput.device);
    if (!pDeviceInfo)
        return paInvalidDevice;
    stOutput.channelCount = static_cast<int>(ulNbChannels);
    stOutput.sampleFormat = paInt16;
    stOutput.suggestedLatency = pDeviceInfo->defaultLowOutputLatency;
    stOutput.hostApiSpecificStreamInfo = nullptr;

    m_stTarget = CallbackTarget{pfnCallback, pvUserData};
    PaStream* pStream = nullptr;
    const PaError lError =
        Pa_OpenStream(&pStream, nullptr, &stOutput, dSampleRate, ulFramesPerBuffer, paClipOff,
                      &StreamCallback, &m_stTarget);
    if (lError == paNoError)
        m_pStream = pStream;
    return lError;
}

int32_t SndPortAudioOutput::StartStream() { return m_pStream ? Pa_StartStream(m_pStream) : paBadStreamPtr; }

int32_t SndPortAudioOutput::StopStream() { return m_pStream ? Pa_StopStream(m_pStream) : paBadStreamPtr; }

int32_t SndPortAudioOutput::CloseStream()
{
    if (!m_pStream)
        return paBadStreamPtr;
    const PaError lError = Pa_CloseStream(m_pStream);
    m_pStream = nullptr;
    return lError;
}

const char* SndPortAudioOutput::GetErrorText(int32_t lError) const { return Pa_GetErrorText(lError); }
