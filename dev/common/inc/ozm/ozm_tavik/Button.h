#pragma once

#include <ozm_tavik/Canvas.h>
#include <ozm_tavik/IButton.h>

#include <ozm_base/Timer.h>

#include <cstdint>

namespace tavik {

class TextureResource;

// A canvas with a picture per state, a press signal and a flashing mode
// that alternates two states for a while. A disabled button still takes
// part in the hit list and hears clicks; it only keeps its press signal
// quiet.
class Button : public Canvas, public IButton {
public:
    using FlashSignal = oxa::Signal<oxa::DescArg2<void, Resource*, uint32_t>, 1>;

    static const ozm_base::Class ms_class;
    static const uint32_t ms_id = 48;
    static const uint32_t ms_version = 1;

    Button();
    ~Button() override;

    const ozm_base::Class* GetType() const override { return &ms_class; }
    uint32_t GetVersion() const override { return ms_version; }
    uint32_t ID() const override { return ms_id; }
    // The child resources are not activated through a button.
    void Activate() override {}
    // The frame and the four state textures' names; no children.
    void Serialize(oxa::Serializer& serializer) override;
    // Nodes 1 to 3 the frame, 4 to 7 the names of the Normal, Disabled, Over
    // and Selected textures, the children from node 8 on.
    void Load(oxa::ParsedSection* section, bool loadChildren) override;
    // Normal when true, Disabled when false; the enabled flag is not stored.
    void Enable(bool enable) override;
    void CursorEnter() override;
    void CursorLeave() override;
    void CursorClick(bool& handled, bool& stop) override;
    // Stops a running flash first. A state without a texture keeps the
    // picture shown.
    void SetState(State state) override;
    State GetState() const override { return m_State; }

    void SetStateTexture(State state, TextureResource* texture);
    // The texture resource of that name becomes the state's picture (shown
    // at the next change of state); false when there is none.
    bool CreateButtonTexture(State state, const char* name);
    TextureResource* GetStateTexture(State state) const { return state < kStateCount ? m_Textures[state] : nullptr; }

    // Alternates `second`, `first`, ... every `period` seconds from one
    // period after the call, for `duration` seconds (0 or less: until
    // stopped).
    void Flash(float period, float duration, State first, State second);
    void StopFlash() { ClearFlash(); }
    bool IsFlashing() const { return m_Flashing; }

    // Emitted at each flash step with the index of the state shown next.
    FlashSignal SignalFlash;

    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    static uint32_t ResourceID() { return ms_id; }
    static uint32_t Version() { return ms_version; }
    static const char* ResourceName() { return "button"; }
    static Resource* CreateResource() { return new Button(); }
    static Resource* FromEntry(oxa::ParsedEntry* entry);
    static Resource* SerializeResource(oxa::Serializer& serializer);

private:
    void SerializeTextures(oxa::Serializer& serializer, uint32_t state);
    void SetStateHelper(State state, bool keepFlash);
    void ShowState(State state);
    void ClearFlash();
    void OnTimer(ozm_base::Timer& timer);

    ozm_base::Timer m_FlashTimer;
    ozm_base::Timer::TimerSignal::Descriptor::FunctionMember<Button> m_TimerSlot;
    TextureResource* m_Textures[kStateCount] = {};
    State m_State = Normal;
    float m_FlashDuration = 1.0f;
    float m_FlashElapsed = 0.0f;
    bool m_Flashing = false;
    State m_FlashStates[2] = {Normal, Over};
    uint8_t m_FlashPhase = 0;
};

} // namespace tavik
