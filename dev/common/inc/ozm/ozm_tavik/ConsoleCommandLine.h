#pragma once

#include <ozm_tavik/InputEvents.h>

#include <base/ContainerAllocator.h>
#include <base/DescArg.h>
#include <base/Signal.h>

#include <cstdint>

namespace orvo_tools {
class Page;
} // namespace orvo_tools

namespace tavik {

// The console's command line: a line edited by keys, with key repeat, a
// history of the commands entered and completion. A command is not run
// here: Enter hands the line to the validate signal's listeners, completion
// asks the auto-complete signal's listeners for candidates.
//
// The line holds at most kMaxLength characters; anything inserted beyond it
// (typed, pasted, recalled, completed) is cut there.
class ConsoleCommandLine {
public:
    using ValidateSignal = oxa::Signal<oxa::DescArg1<void, const char*>>;
    using Candidates = oxa::Vector<oxa::BasicString>;
    using AutoCompleteSignal = oxa::Signal<oxa::DescArg2<void, const char*, Candidates&>>;

    static constexpr const char* PROMPT = ">:";
    static constexpr const char* CARRET = "_";
    static constexpr uint32_t kMaxLength = 255;
    // The history keeps this many entries beyond the newest.
    static constexpr uint32_t kHistoryCap = 20;
    static constexpr uint32_t kFirstRepeatDelay = 300;
    static constexpr uint32_t kRepeatInterval = 50;
    // Where the frame slot sits in the engine's per-frame signal.
    static constexpr uint32_t kFrameLevel = 5;

    ConsoleCommandLine(ValidateSignal& validate, AutoCompleteSignal& autoComplete);
    ConsoleCommandLine(const ConsoleCommandLine&) = delete;
    ConsoleCommandLine& operator=(const ConsoleCommandLine&) = delete;

    // Lays the prompt, the line and the caret out at the page's bottom.
    void Render(orvo_tools::Page* page) const;

    // A key pressed while the console has the keyboard: processed at once and
    // repeated while held.
    void OnKeyPressed(const KeyEvent& event);
    // Key repeat, once a frame.
    void DoFrame(uint32_t elapsedMs, uint32_t frame);
    // Joins the engine's per-frame signal unless already in it.
    void ConnectFrame();

    const oxa::BasicString& GetLine() const { return m_Line; }
    uint32_t GetCursor() const { return m_Cursor; }
    const Candidates& GetHistory() const { return m_History; }
    bool IsAutoCompleteActive() const { return m_AutoCompleteActive; }

    // The character a key types, without or with Shift; 0 for none.
    static char CharacterOf(KeyEvent::KeyType key, bool shift);

private:
    using FrameSlot = oxa::DescArg2<void, uint32_t, uint32_t>::FunctionMember<ConsoleCommandLine>;

    void ProcessKey(const KeyEvent& event);
    void AutoComplete();
    const oxa::BasicString& GetNextAutoComplete();
    void NextHistory();
    void PrevHistory();
    void AddCommandToHistory();

    // Inserts at the cursor, cut at kMaxLength; the number inserted.
    size_t Insert(const oxa::BasicString& text);
    // Replaces the line, cut at kMaxLength, and puts the cursor at its end.
    void SetLine(const oxa::BasicString& text);

    ValidateSignal& m_SigValidate;
    AutoCompleteSignal& m_SigAutoComplete;

    oxa::BasicString m_Line;
    oxa::BasicString m_SavedLine;
    uint32_t m_Cursor = 0;
    uint32_t m_AutoCompleteIndex = 0;
    int32_t m_HistoryIndex = -1;

    FrameSlot m_FrameSlot;
    // The key to repeat; none before the first press.
    KeyEvent m_RepeatKey;
    bool m_HasRepeatKey = false;
    uint32_t m_RepeatTimer = 0;
    bool m_FirstRepeat = false;

    Candidates m_Candidates;
    // Newest first.
    Candidates m_History;
    bool m_AutoCompleteActive = false;
};

} // namespace tavik
