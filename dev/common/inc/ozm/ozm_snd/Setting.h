#pragma once

#include <ozm_snd/InitValue.h>
#include <ozm_snd/Loadable.h>
#include <ozm_snd/VirtualPanning.h>

#include <base/Vector3.h>

#include <cstdint>

namespace snd {

// How a sound plays in one context: initial values for volume (dB), fades
// (seconds), pitch, loop count (-1 endless), panning and position, and what
// entering the context does (Behaviour). The setting owns every value it
// holds; a null value falls back to the sound's default setting.
class Setting : public Loadable {
public:
    enum Behaviour : int32_t { kNothing = 0, kPlay = 1, kStop = 2, kReplay = 3 };

    Setting() = default;
    Setting(InitValue<float>* volume, InitValue<float>* fadeIn, uint32_t fadeInCurve, InitValue<float>* fadeOut,
            uint32_t fadeOutCurve, InitValue<float>* pitch, InitValue<int32_t>* nbLoop, VirtualPanning* panning,
            InitValue<oxa::Vector3>* position, int32_t behaviour);
    Setting(const Setting&) = delete;
    Setting& operator=(const Setting&) = delete;
    ~Setting() override;

    // Deletes every value held and returns to the default-constructed state.
    void Clear();

    InitValue<float>* GetVolume() const { return m_Volume; }
    InitValue<float>* GetFadeIn() const { return m_FadeIn; }
    uint32_t GetFadeInCurve() const { return m_FadeInCurve; }
    InitValue<float>* GetFadeOut() const { return m_FadeOut; }
    uint32_t GetFadeOutCurve() const { return m_FadeOutCurve; }
    InitValue<float>* GetPitch() const { return m_Pitch; }
    InitValue<int32_t>* GetNbLoop() const { return m_NbLoop; }
    VirtualPanning* GetPanning() const { return m_Panning; }
    InitValue<oxa::Vector3>* GetPosition() const { return m_Position; }
    int32_t GetBehaviour() const { return m_Behaviour; }

    // The setters take ownership and do not delete what they replace.
    void SetVolume(InitValue<float>* v) { m_Volume = v; }
    void SetFadeIn(InitValue<float>* v) { m_FadeIn = v; }
    void SetFadeInCurve(uint32_t curve) { m_FadeInCurve = curve; }
    void SetFadeOut(InitValue<float>* v) { m_FadeOut = v; }
    void SetFadeOutCurve(uint32_t curve) { m_FadeOutCurve = curve; }
    void SetPitch(InitValue<float>* v) { m_Pitch = v; }
    void SetNbLoop(InitValue<int32_t>* v) { m_NbLoop = v; }
    void SetPanning(VirtualPanning* panning) { m_Panning = panning; }
    void SetPosition(InitValue<oxa::Vector3>* v) { m_Position = v; }
    void GetBehaviour(int32_t behaviour) { m_Behaviour = behaviour; }
    void SetBehaviour(int32_t behaviour) { m_Behaviour = behaviour; }

    static oxa::ClassDescriptor& GetStaticClassDescriptor();
    oxa::ClassDescriptor* GetClassDescriptor() const override { return &GetStaticClassDescriptor(); }
    void Serialize(oxa::Serializer& serializer) override;

private:
    InitValue<float>* m_Volume = nullptr;
    InitValue<float>* m_FadeIn = nullptr;
    uint32_t m_FadeInCurve = 0;
    InitValue<float>* m_FadeOut = nullptr;
    uint32_t m_FadeOutCurve = 0;
    InitValue<float>* m_Pitch = nullptr;
    InitValue<int32_t>* m_NbLoop = nullptr;
    VirtualPanning* m_Panning = nullptr;
    InitValue<oxa::Vector3>* m_Position = nullptr;
    int32_t m_Behaviour = kNothing;
};

} // namespace snd
