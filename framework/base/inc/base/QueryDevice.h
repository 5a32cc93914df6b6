#pragma once

#include <atomic>
#include <cstdint>

namespace oxa {

// Questions to the user. A question is described by a type word:
//   bits 0-7    the style: the bitwise or of the answers it offers
//   bits 8-11   the icon
//   bits 12-27  zero
//   bits 28-31  the default button n: button ceil(log2(n)) in button order
// In silent mode every question returns its default answer at once.
class QueryDevice {
public:
    enum QueryAnswer : uint32_t {
        Abort = 1,
        Cancel = 2,
        Ignore = 4,
        Retry = 8,
        Ok = 16,
        Yes = 32,
        No = 64,
    };

    enum : uint32_t {
        StyleRetryCancel = 10,
        StyleAbortRetryIgnore = 13,
        StyleOk = 16,
        StyleOkCancel = 18,
        StyleYesNo = 96,
        StyleYesNoCancel = 98,

        IconWarning = 0x100,
        IconInformation = 0x200,
        IconQuestion = 0x400,
        IconError = 0x800,

        DefaultButton1 = 0x10000000,
        DefaultButton2 = 0x20000000,
        DefaultButton3 = 0x40000000,

        StyleMask = 0xFFu,
        IconMask = 0xF00u,
        DefaultButtonMask = 0xF0000000u,
    };

    // A question as a message box shows it.
    struct Question {
        const char* caption;
        const char* text;
        QueryAnswer buttons[3]; // in button order
        uint32_t buttonCount;
        uint32_t focusedButton;     // index of the button that has the focus
        uint32_t icon;              // one of the Icon values, or 0 for none
        QueryAnswer defaultAnswer;  // what the question answers unattended
    };

    // Shows a question and returns the answer chosen, or 0 when it cannot be
    // shown. The default presenter has no window: it writes the question to
    // the standard error and takes the default answer. A windowed shell
    // installs its own.
    using Presenter = uint32_t (*)(const Question& question);

    // Asks the user; an answer the box does not offer, or a box that cannot be
    // shown, gives the type's default answer.
    static QueryAnswer QueryUser(uint32_t type, const char* caption, const char* text);

    // The default answer of a type word; 0 when the style offers no button at
    // that index (or is not a style at all).
    static QueryAnswer ExtractDefaultChoice(uint32_t type);
    static uint32_t ExtractDefaultChoiceButton(uint32_t type) { return type & DefaultButtonMask; }

    // The answers the style of a type word offers, in button order; returns
    // their number (0 for a word that is not a style).
    static uint32_t GetChoices(uint32_t type, QueryAnswer (&choices)[3]);

    static bool IsSilent() { return ms_IsSilent.load(std::memory_order_relaxed); }
    static void SetSilent(bool silent) { ms_IsSilent.store(silent, std::memory_order_relaxed); }

    // Installs the presenter (null restores the default) and returns the
    // previous one.
    static Presenter SetPresenter(Presenter presenter);

    // Whether a question can reach someone who answers it: not in silent
    // mode, and a presenter is installed (the default one has no window and
    // only takes the default answer).
    static bool CanAsk();

private:
    static std::atomic<bool> ms_IsSilent;
};

} // namespace oxa
