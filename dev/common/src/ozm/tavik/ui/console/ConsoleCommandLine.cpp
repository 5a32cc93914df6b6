/*
 * Edits one line of text from key events and hands the finished command to the validate signal.
 * OnKeyPressed handles a key at once and remembers it, and DoFrame feeds the same event to
 * ProcessKey again while the key stays down. Text enters through Insert at the cursor or through
 * SetLine, which replaces the line, and both keep to kMaxLength. History and completion are lists
 * with an index that supply such replacement lines. Completion also saves the typed line, so that
 * Escape can bring it back.
 */
#include <ozm_tavik/ConsoleCommandLine.h>

#include "ConsoleLayout.h"

#include <ozm_tavik/Context.h>
#include <ozm_tavik/Engine.h>
#include <ozm_tavik/InputManager.h>
#include <ozm_tavik/InputPlatform.h>
#include <ozm_tavik/ResourceManager.h>

#include <orvo_tools/Page.h>

#include <algorithm>

namespace tavik {
namespace {

// Key identifiers the command line reacts to.
enum Key : KeyEvent::KeyType {
    // The numbers match the ranges in CharacterOf: 23 is "n" (23 - 10 = 13 letters after "a"), and
    // 38, 48 and 49 fall on the tab, space and line feed entries of kPunctuation.
    KEY_N = 23,
    KEY_V = 31,
    KEY_TAB = 38,
    KEY_SPACE = 48,
    KEY_ENTER = 49,
    // The last identifier that may type a character.
    KEY_LAST_CHARACTER = 50,
    KEY_ESCAPE = 72,
    KEY_BACKSPACE = 73,
    KEY_HOME = 90,
    KEY_UP = 92,
    KEY_LEFT = 93,
    KEY_RIGHT = 94,
    KEY_END = 95,
    KEY_DOWN = 96,
    KEY_DELETE = 99,
};

// The characters of the keys after the digits and letters (36 to 49),
// without and with Shift. The semicolon key types "?" either way.
constexpr char kPunctuation[][2] = {
    {'-', '_'}, {'=', '+'}, {'\t', '\t'}, {'[', '{'}, {']', '}'}, {'?', '?'},  {'\'', '"'},
    {'`', '~'}, {'\\', '|'}, {',', '<'},  {'.', '>'}, {'/', '?'}, {' ', ' '}, {'\n', '\n'},
};
// Indexed by the digit: Shift with 3 gives "#".
constexpr char kShiftedDigits[] = ")!@#$%^&*(";

const Context* CurrentContext()
{
    const ResourceManager* manager = ResourceManager::GetSingletonInstanceFast();
    return manager ? manager->GetCurrentContext() : nullptr;
}

} // namespace

ConsoleCommandLine::ConsoleCommandLine(ValidateSignal& validate, AutoCompleteSignal& autoComplete)
    : m_SigValidate(validate), m_SigAutoComplete(autoComplete), m_FrameSlot(this, &ConsoleCommandLine::DoFrame)
{
    ConnectFrame();
}

// Keys 0 to 9 are digits, 10 to 35 letters and 36 to 49 punctuation. Key 12 gives "c", or "C" with
// Shift, and key 39 reads entry 3, "[" or "{". From 50 on the result is 0, meaning that nothing is
// typed.
char ConsoleCommandLine::CharacterOf(KeyEvent::KeyType key, bool shift)
{
    if (key < 10)
        return shift ? kShiftedDigits[key] : static_cast<char>('0' + key);
    if (key < 36)
        return static_cast<char>((shift ? 'A' : 'a') + (key - 10));
    if (key < KEY_LAST_CHARACTER)
        return kPunctuation[key - 36][shift ? 1 : 0];
    return 0;
}

void ConsoleCommandLine::ConnectFrame()
{
    Engine* engine = Engine::GetSingletonInstanceFast();
    // Called from the constructor and again when the console is activated: without an engine it
    // does nothing, and a slot already on this signal is not connected twice.
    if (engine && m_FrameSlot.GetSignal() != &engine->SignalDoFrame)
        engine->SignalDoFrame.Connect(m_FrameSlot, kFrameLevel);
}

void ConsoleCommandLine::Render(orvo_tools::Page* page) const
{
    if (!page)
        return;
    const float lineX = console_layout::kMargin + page->GetRelativeStringWidth(PROMPT);
    page->SetRelativeTextPosition(console_layout::kMargin, console_layout::kCommandLineY);
    page->AddVariableString(PROMPT);
    page->SetRelativeTextPosition(lineX, console_layout::kCommandLineY);
    page->AddVariableString(m_Line.c_str());
    // The caret is placed by counting caret widths, so it lines up with the text only in a font
    // whose characters are all as wide as the caret. With the cursor at 4 it stands four widths
    // after the prompt.
    page->SetRelativeTextPosition(lineX + static_cast<float>(m_Cursor) * page->GetRelativeStringWidth(CARRET),
                                  console_layout::kCommandLineY);
    page->AddVariableString(CARRET);
}

void ConsoleCommandLine::OnKeyPressed(const KeyEvent& event)
{
    // The whole event is kept, so repeats use the modifiers held at the press, even if Shift has
    // been let go since.
    m_RepeatKey = event;
    m_HasRepeatKey = true;
    m_FirstRepeat = true;
    m_RepeatTimer = 0;
    ProcessKey(event);
}

void ConsoleCommandLine::DoFrame(uint32_t elapsedMs, uint32_t)
{
    // A key never pressed on the command line is not repeated: holding a
    // game key would type into it.
    if (!m_HasRepeatKey)
        return;
    const uint32_t threshold = m_FirstRepeat ? kFirstRepeatDelay : kRepeatInterval;
    // The frame that fires adds no time of its own. With a threshold of 30 and frames of 16 ms the
    // timer goes 0, 16, 32, and the third frame repeats the key. The first repeat waits for
    // kFirstRepeatDelay, later ones for kRepeatInterval.
    if (m_RepeatTimer > threshold) {
        // If the key is up the timer just starts over, and m_FirstRepeat stays as it was.
        if (InputManager::IsKeyPressed(m_RepeatKey.m_Key)) {
            ProcessKey(m_RepeatKey);
            m_FirstRepeat = false;
        }
        m_RepeatTimer = 0;
    } else {
        m_RepeatTimer += elapsedMs;
    }
}

// The order of the tests matters. Enter, Tab, Ctrl+Space, Ctrl+V and Ctrl+N all have numbers in
// the typing range, so they must return before the last block, which would insert their
// characters. Keys whose condition fails, such as Left at the start of the line, fall through, and
// being above that range they do nothing.
void ConsoleCommandLine::ProcessKey(const KeyEvent& event)
{
    const bool ctrl = (event.m_Modifiers & KeyEvent::MODIFIER_CTRL) != 0;
    const bool shift = (event.m_Modifiers & KeyEvent::MODIFIER_SHIFT) != 0;
    const KeyEvent::KeyType key = event.m_Key;
    const uint32_t length = static_cast<uint32_t>(m_Line.size());

    if (key == KEY_ENTER) {
        if (m_Line.empty())
            return;
        // The listeners get a copy: one of them may well write to the console.
        const oxa::BasicString command = m_Line;
        m_SigValidate.Emit(command.c_str());
        AddCommandToHistory();
        m_Line.clear();
        m_Cursor = 0;
        return;
    }
    if (key == KEY_UP && !m_History.empty())
        return NextHistory();
    if (key == KEY_DOWN && !m_History.empty())
        return PrevHistory();
    if (key == KEY_LEFT && m_Cursor > 0) {
        --m_Cursor;
        return;
    }
    if (key == KEY_RIGHT && m_Cursor < length) {
        ++m_Cursor;
        return;
    }
    if (key == KEY_HOME) {
        m_Cursor = 0;
        return;
    }
    if (key == KEY_END) {
        m_Cursor = length;
        return;
    }
    if (key == KEY_BACKSPACE && !m_Line.empty()) {
        // Nothing lies before the cursor, so even Ctrl+Backspace leaves the line alone here;
        // elsewhere it clears the whole line, not just the part before the cursor.
        if (m_Cursor == 0)
            return;
        if (ctrl) {
            m_Line.clear();
            m_Cursor = 0;
        } else {
            m_Cursor = std::min(m_Cursor, length);
            m_Line.erase(m_Cursor - 1, 1);
            --m_Cursor;
        }
        return;
    }
    if (key == KEY_DELETE && !m_Line.empty()) {
        if (m_Cursor < length)
            m_Line.erase(m_Cursor, 1);
        return;
    }
    // Tab without Ctrl is swallowed, so it never puts a tab character in the line.
    if ((key == KEY_SPACE && ctrl) || key == KEY_TAB) {
        if (ctrl)
            AutoComplete();
        return;
    }
    if (key == KEY_ESCAPE && m_AutoCompleteActive) {
        m_AutoCompleteActive = false;
        // Escape undoes the completion by restoring the text saved when it began. The cursor is
        // clamped because that text may be shorter than the candidate.
        m_Line = m_SavedLine;
        m_Cursor = std::min(m_Cursor, static_cast<uint32_t>(m_Line.size()));
        return;
    }
    if (key == KEY_V && ctrl) {
        Insert(Clipboard::Text());
        // After a paste the cursor goes to the end of the line, even if the text went into the
        // middle.
        m_Cursor = static_cast<uint32_t>(m_Line.size());
        return;
    }
    if (key == KEY_N && ctrl) {
        if (const Context* context = CurrentContext())
            m_Cursor += static_cast<uint32_t>(Insert(oxa::BasicString(context->GetName())));
        return;
    }
    if (key <= KEY_LAST_CHARACTER) {
        const char c = CharacterOf(key, shift);
        if (!c)
            return;
        if (Insert(oxa::BasicString(1, c)) == 1)
            ++m_Cursor;
        // Typing a character ends the cycling, so the next completion starts from the edited line.
        m_AutoCompleteActive = false;
    }
}

// Inserts as much of the text as still fits and returns that count. It does not move the cursor
// past the new text; the callers do. With "ab" and the cursor at 1, inserting "c" gives "acb" and
// returns 1, and ProcessKey then moves the cursor to 2.
size_t ConsoleCommandLine::Insert(const oxa::BasicString& text)
{
    // The inner minimum keeps the unsigned subtraction from wrapping round.
    const size_t room = kMaxLength - std::min<size_t>(m_Line.size(), kMaxLength);
    const size_t count = std::min(text.size(), room);
    if (count == 0)
        return 0;
    m_Line.insert(std::min<size_t>(m_Cursor, m_Line.size()), text, 0, count);
    // A cursor past the end typed at the end: it follows the text from there.
    m_Cursor = std::min(m_Cursor, static_cast<uint32_t>(m_Line.size() - count));
    return count;
}

void ConsoleCommandLine::SetLine(const oxa::BasicString& text)
{
    m_Line.assign(text, 0, std::min<size_t>(text.size(), kMaxLength));
    m_Cursor = static_cast<uint32_t>(m_Line.size());
}

// The first call asks the listeners for candidates and shows the first one; further calls step
// through the same list without asking again. No candidates means the line stays as typed and
// completion is off.
void ConsoleCommandLine::AutoComplete()
{
    if (m_AutoCompleteActive) {
        // A listener that kept the list may have emptied it since.
        if (m_Candidates.empty())
            m_AutoCompleteActive = false;
        else
            SetLine(GetNextAutoComplete());
        return;
    }
    if (m_Line.empty())
        return;
    m_AutoCompleteActive = true;
    m_SavedLine = m_Line;
    m_Candidates.clear();
    // Listeners get a copy, so the text they were passed stays valid if one of them changes the
    // line.
    const oxa::BasicString line = m_Line;
    m_SigAutoComplete.Emit(line.c_str(), m_Candidates);
    if (m_Candidates.empty()) {
        m_AutoCompleteActive = false;
        return;
    }
    // Every completion starts at its first candidate.
    m_AutoCompleteIndex = 0;
    SetLine(m_Candidates.front());
}

const oxa::BasicString& ConsoleCommandLine::GetNextAutoComplete()
{
    // Wraps round: with three candidates the index runs 0, 1, 2, 0. The list must not be empty,
    // since the remainder would divide by zero; AutoComplete checks this first.
    m_AutoCompleteIndex = (m_AutoCompleteIndex + 1) % static_cast<uint32_t>(m_Candidates.size());
    return m_Candidates[m_AutoCompleteIndex];
}

void ConsoleCommandLine::NextHistory()
{
    // The newest command is at index 0, and -1 means that none has been recalled yet. The first Up
    // therefore shows entry 0, and further ones go back in time and stop at the oldest. ProcessKey
    // calls this only with a non-empty history.
    m_HistoryIndex = std::min(m_HistoryIndex + 1, static_cast<int32_t>(m_History.size()) - 1);
    SetLine(m_History[static_cast<size_t>(m_HistoryIndex)]);
}

void ConsoleCommandLine::PrevHistory()
{
    // Stops at the newest entry, so Down does not lead back to an empty line. Pressed before any
    // Up, it goes from -1 to 0 and shows the newest command.
    m_HistoryIndex = std::max(m_HistoryIndex - 1, 0);
    SetLine(m_History[static_cast<size_t>(m_HistoryIndex)]);
}

void ConsoleCommandLine::AddCommandToHistory()
{
    // The oldest entry is at the back and is the one dropped. Resetting the index below makes the
    // next Up start from the command just added.
    if (m_History.size() > kHistoryCap)
        m_History.pop_back();
    m_History.insert(m_History.begin(), m_Line);
    m_HistoryIndex = -1;
}

} // namespace tavik
