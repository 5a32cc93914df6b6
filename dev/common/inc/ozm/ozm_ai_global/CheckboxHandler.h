#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <base/DescArg.h>
#include <base/Signal.h>

namespace tavik {
class Resource;
}

namespace ai {

// A menu's check box drawn by a panel whose blend alpha shows the tick. Not
// made from a context: the menu holds it, has it read its keys in the menu's
// own init-file scope and activates it from its own activation.
class CheckboxHandler : public Ai {
public:
    // The box and its new state, after the player toggled it.
    using CheckChangedSignal = oxa::Signal<oxa::DescArg2<void, CheckboxHandler*, bool>, 1>;

    CheckboxHandler() = default;
    CheckboxHandler(const CheckboxHandler&) = delete;
    CheckboxHandler& operator=(const CheckboxHandler&) = delete;
    ~CheckboxHandler() override = default;

    void OnActivate() override;
    void Serialize(InitStruct& init);

    // Ticks or clears the box, with its sound unless this is the first call
    // since construction: the menu's first call sets the stored option and
    // must stay quiet, whether or not it changes anything.
    void Check(bool checked);
    bool IsChecked() const { return m_checked; }
    void Enable(bool enable);
    bool IsEnabled();

    void OnPanelClick(tavik::Resource* resource, bool& handled, bool& stop);

    CheckChangedSignal m_signalCheckChanged;

private:
    ResPtr m_panel;
    ResPtr m_panelCheckedState;
    bool m_checked = true;
    bool m_silent = true;
    ResPtr m_checkSound;
    ResPtr m_uncheckSound;
};

} // namespace ai
