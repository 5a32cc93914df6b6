#pragma once

#include <sibbe/SndBankRecords.h>
#include <sibbe/SndFormat.h>
#include <sibbe/SndReal.h>
#include <sibbe/SndResourceMemory.h>

#include <atomic>
#include <cstdint>

class CTool;

// What a renderer tells of its hardware mixing modules.
struct SndHwModuleInfo {
    uint32_t ulNbAudibleVoices;
};

// The engine's output: it pulls frames from its one child tool and plays
// them. The operations are declared in this order; a renderer overrides them
// all but the few the base gives a form of.
class CAudioRenderer {
public:
    CAudioRenderer() = default;
    virtual ~CAudioRenderer() = default;
    CAudioRenderer(const CAudioRenderer&) = delete;
    CAudioRenderer& operator=(const CAudioRenderer&) = delete;

    // 0: 0, or -1 when a child is connected or the tool's format differs.
    virtual int32_t ConnectChild(CTool* pTool) = 0;
    // 1
    virtual bool ReplaceChild(CTool* pTool, uint32_t ulIndex) = 0;
    // 2
    virtual bool DisconnectChild(uint32_t ulIndex) = 0;
    // 3
    virtual bool IsFormatEqual(const SndFormat* pFormat) const = 0;
    // 4: only the low 8 bits of a mode count.
    virtual bool SetAudioMode(uint32_t ulMode) = 0;
    // 5
    virtual bool IsAudioModeSupported(uint32_t ulMode) const = 0;
    // 6
    virtual _SND_tdeAudioMode GetAudioMode() const = 0;
    // 7
    virtual void GetHwModuleInfo(SndHwModuleInfo** ppHwModuleInfo, uint32_t* pulNumberOfHwModuleInfo) = 0;
    // 8: the output's latency, 16.16 seconds; none in the base.
    virtual SndReal GetLatency() const;
    // 9: the base gives operation 8's value.
    virtual SndReal GetStreamLatency() const;
    // 10: the duration of one output buffer, 16.16 seconds; the engine's
    // tools size their own buffers from it.
    virtual SndReal GetBufferDuration() const = 0;
    // 11
    virtual int32_t GetNbAudibleVoices() const = 0;
    // 12: only the Windows output uses a window; the base refuses it.
    virtual void SetWindowHandle(void* pvWindow);
    // 13 to 22: hardware 3D and environment settings of renderers with
    // hardware voices.
    virtual void HwOperation13(void* pvArgument) = 0;
    virtual void HwOperation14(void* pvArgument) = 0;
    virtual void HwOperation15(void* pvArgument) = 0;
    virtual void HwOperation16(void* pvArgument) = 0;
    virtual void HwOperation17(void* pvArgument) = 0;
    virtual void HwOperation18(void* pvArgument) = 0;
    virtual int32_t HwOperation19(void* pvArgument) = 0;
    virtual void HwOperation20(void* pvArgument) = 0;
    virtual void HwOperation21(void* pvArgument) = 0;
    virtual int32_t HwOperation22(void* pvArgument) = 0;
    // 23
    virtual int32_t ScriptOperation(void* pvArgument) = 0;
    // 24 to 27: a bank's resource record turned into the engine's memory
    // record; pDataBase is the bank's data.
    virtual bool PrepareResource(_SND_tdstBlockResourceDisk* pResDisk, _SND_tdstBlockResourceMem* pResMem,
                                 const uint8_t* pDataBase) = 0;
    virtual void ConvertRes(_SND_tdstBlockResourceDisk* pResDisk, _SND_tdstBlockResourceMem* pResMem,
                            const uint8_t* pDataBase) = 0;
    virtual void ReleaseResource(_SND_tdstBlockResourceMem* pResMem) = 0;
    virtual int32_t LoadResource(_SND_tdstBlockResourceDisk* pResDisk, _SND_tdstBlockResourceMem* pResMem,
                                 const uint8_t* pDataBase) = 0;
    // 28
    virtual int32_t GetRendererType() const = 0;
    // 29: the base accepts a type other than 0, 16 bits and 1 or 2 channels,
    // and stores the format.
    virtual bool SetFormat(const SndFormat* pFormat);

    const SndFormat& GetFormat() const { return m_stFormat; }
    CTool* GetChild() const { return m_pChild; }
    int32_t GetNbChild() const { return m_lNbChild; }

protected:
    // Read by the audio thread while the engine may set it.
    std::atomic<uint8_t> m_eAudioMode{SND_C_AUDIO_MODE_STEREO};
    int32_t m_lNbChild = 0;
    SndFormat m_stFormat{};
    CTool* m_pChild = nullptr;
};
