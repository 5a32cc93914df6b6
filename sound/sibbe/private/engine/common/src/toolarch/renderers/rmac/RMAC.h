#pragma once

#include "toolarch/renderers/rmac/AudioOutput.h"

#include <sibbe/AudioRenderer.h>
#include <sibbe/Tool.h>

#include <atomic>
#include <cstdint>
#include <memory>

// What GetResOutputFormat writes: three 32-bit words.
struct SndResOutputFormat {
    uint32_t ulBitsPerSample;
    uint32_t ulNbChannels;
    uint32_t ulFrequency;
};

// The software renderer: mixes everything through the tool graph and plays
// 16-bit stereo at 44100 Hz on the default output device. Inside the output's
// callback it pulls chunks of 256 frames from its one child tool and silences
// what the child did not produce. It has no hardware voices, no hardware
// streaming and no scripts. Without a device it keeps time on a paced output.
class RMAC final : public CAudioRenderer {
public:
    static constexpr uint32_t kFramesPerBuffer = 2560;
    static constexpr uint32_t kFramesPerChunk = 256;
    static constexpr int32_t kNbAudibleVoices = 24;
    static constexpr SndFormat kFormat{SND_C_FORMAT_PCM, 16, 2, 44100};

    // Makes the one renderer: 0, or -1 when one exists, the format is not
    // 16-bit stereo PCM at 44100 Hz or the renderer cannot be made.
    static int32_t Create(CAudioRenderer** ppRenderer, const SndFormat* pFormat);
    // Destroys the renderer the reference holds and clears it.
    static void Destroy(CAudioRenderer*& rpRenderer);
    static RMAC* GetCurrent() { return ms_pCurrent; }
    // Whether a stream runs that mixes by itself in real time.
    bool IsStreamRunning() const { return m_bStreamOpen && m_pOutput && m_pOutput->CallsBackByItself(); }

    // The output's callback: mixes the buffer's whole chunks and zeroes the
    // frames after them. Answers 1, touching nothing, while another thread
    // holds the renderer region (the engine is shutting down).
    static int32_t OutputCallback(const void* pvInput, void* pvOutput, uint32_t ulFrameCount, double dOutTime,
                                  void* pvUserData);

    ~RMAC() override;

    int32_t ConnectChild(CTool* pTool) override;
    bool ReplaceChild(CTool* pTool, uint32_t ulIndex) override;
    bool DisconnectChild(uint32_t ulIndex) override;
    bool IsFormatEqual(const SndFormat* pFormat) const override;
    bool SetAudioMode(uint32_t ulMode) override;
    bool IsAudioModeSupported(uint32_t ulMode) const override;
    _SND_tdeAudioMode GetAudioMode() const override;
    void GetHwModuleInfo(SndHwModuleInfo** ppHwModuleInfo, uint32_t* pulNumberOfHwModuleInfo) override;
    SndReal GetLatency() const override;
    SndReal GetBufferDuration() const override;
    int32_t GetNbAudibleVoices() const override { return kNbAudibleVoices; }
    void HwOperation13(void*) override {}
    void HwOperation14(void*) override {}
    void HwOperation15(void*) override {}
    void HwOperation16(void*) override {}
    void HwOperation17(void*) override {}
    void HwOperation18(void*) override {}
    int32_t HwOperation19(void*) override { return 1; }
    void HwOperation20(void*) override {}
    void HwOperation21(void*) override {}
    int32_t HwOperation22(void*) override { return 1; }
    int32_t ScriptOperation(void* pvArgument) override;
    bool PrepareResource(_SND_tdstBlockResourceDisk* pResDisk, _SND_tdstBlockResourceMem* pResMem,
                         const uint8_t* pDataBase) override;
    void ConvertRes(_SND_tdstBlockResourceDisk* pResDisk, _SND_tdstBlockResourceMem* pResMem,
                    const uint8_t* pDataBase) override;
    void ReleaseResource(_SND_tdstBlockResourceMem* pResMem) override;
    int32_t LoadResource(_SND_tdstBlockResourceDisk* pResDisk, _SND_tdstBlockResourceMem* pResMem,
                         const uint8_t* pDataBase) override;
    int32_t GetRendererType() const override { return 3; }
    bool SetFormat(const SndFormat* pFormat) override;

    // What the sound manager asks the renderer directly of voices and tools
    // that are not its own software ones; nothing reaches hardware here.
    int32_t CreateHardwareVoice(void* pvVoice);
    void DestroyHardwareVoice(void*) {}
    void PauseHardwareVoice(void*) {}
    void ResumeHardwareVoice(void*) {}
    int32_t PlayHardwareVoice(void*) { return 0; }
    int32_t GetHardwareVoiceStatus(void*) { return 0; }
    SndReal GetHardwareVoiceTime(void*) { return -SND_C_REAL_ONE; }
    int32_t IsHardwareVoiceAvailable(void*) { return 0; }
    SndReal GetResourceDuration(const _SND_tdstBlockResourceMem* pstSampleMem) const;
    void GetResOutputFormat(const _SND_tdstBlockResourceMem* pstSampleMem, SndResOutputFormat* pFormat) const;
    uint32_t GetResourceDataSize(const _SND_tdstBlockResourceMem* pstSampleMem) const;
    uint32_t IsResourceLooped(const _SND_tdstBlockResourceMem* pstSampleMem) const;
    uint32_t GetResourceChannelCount(const _SND_tdstBlockResourceMem* pstSampleMem) const;
    uint32_t IsToolResource(const _SND_tdstBlockResourceMem* pstSampleMem) const;
    // 1 for the resource types this renderer plays (samples, multitracks and
    // type 9), else 0.
    int32_t IsResourceTypePlayable(uint32_t ulType) const;
    int32_t IsHardwareResourceType(uint32_t) const { return 0; }
    int32_t IsHardwareStreamResourceType(uint32_t) const { return 0; }
    int32_t ConnectHardwareStreamTool(CTool* pTool);
    int32_t DisconnectHardwareStreamTool(CTool* pTool);
    CTool* CreateHardwareStreamTool(void* pvArgument);

private:
    explicit RMAC(const SndFormat& stFormat);

    void OpenStream(const SndFormat& stFormat);
    void CloseStream();
    // Runs the stream on the paced output after the device failed.
    void OpenPacedStream(const SndFormat& stFormat);
    static void ReportStreamError(int32_t lError, const char* szText);

    void MixBuffer(uint8_t* pBuffer, uint32_t ulFrameCount);
    void MixChunk(uint8_t* pBuffer, uint32_t ulFrameCount);
    void PullChild(uint8_t* pBuffer, uint32_t ulFrameCount);

    // Read by the audio thread.
    std::atomic<uint32_t> m_ulBytesPerFrame;
    std::unique_ptr<SndAudioOutput> m_pOutput;
    bool m_bStreamOpen = false;

    static RMAC* ms_pCurrent;
    static SndHwModuleInfo ms_stHwModuleInfo;
    static uint32_t ms_ulNbHwModuleInfo;
    static std::atomic<int32_t> ms_lNbLoadedResources;
};
