#pragma once

// A sequence fader that a node makes when it activates and destroys when it
// deactivates. The holder forgets the fader when it destroys it, so that a
// pause or resume that comes while the node holds none (the framework may
// pause a node that is not active) reaches nothing.

#include <ozm_ai_tavik/SequenceFader.h>

#include <cstdint>
#include <memory>

namespace ai::w3 {

class OwnedFader {
public:
    // Replaces any held fader with a new one; the fading method is taken
    // from the low 8 bits of the value an init file gave.
    SequenceFader& Make(uint32_t method);
    void Clear() { m_fader.reset(); }

    // Each does nothing without a fader.
    void Pause();
    void Resume();
    void SetTo(uint32_t count);
    void FadeTo(uint32_t count);
    uint32_t GetTargetValue() const { return m_fader ? m_fader->GetTargetValue() : 0; }
    uint32_t GetCount() const { return m_fader ? m_fader->GetCount() : 0; }

    SequenceFader* Get() const { return m_fader.get(); }
    SequenceFader* operator->() const { return m_fader.get(); }
    explicit operator bool() const { return m_fader != nullptr; }

private:
    std::unique_ptr<SequenceFader> m_fader;
};

} // namespace ai::w3
