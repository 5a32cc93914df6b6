/*
 * Turns script text into window events tagged with a frame number and hands them out as frames
 * come due. Load reads the file and passes it to Parse, which runs ParseLine on each line, warns
 * about malformed ones and merges the entries of the others into m_Entries. TakeDue then moves
 * m_Next forward through that list, so everything from m_Next on must stay sorted by frame.
 */
#include <ozm_tavik/InputScript.h>
#include <ozm_tavik/KeyTable.h>
#include <ozm_tavik/Text.h>

#include "core/Guarded.h"
#include "core/TextFile.h"
#include "core/Warning.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>

namespace tavik {
namespace {

// A line an event: hours of recorded play fit in it.
constexpr oxa::FileSizeBound kInputScriptLimit{"input script", uint64_t(64) << 20};

using orvo_app::WindowEvent;

// Splits a line into words at blanks; a word that starts with a double
// quote runs to the next one (without the quotes). Stops at a ";" outside
// quotes. False for an unclosed quote.
bool SplitWords(std::string_view line, std::vector<std::string_view>& words, std::vector<bool>& quoted)
{
    size_t at = 0;
    while (at < line.size()) {
        const char c = line[at];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++at;
            continue;
        }
        if (c == ';')
            break;
        if (c == '"') {
            const size_t close = line.find('"', at + 1);
            if (close == std::string_view::npos)
                return false;
            // The words are views into line, so they last only as long as its text. A quoted word
            // has no escape for a quote, and "" gives an empty word marked as quoted.
            words.push_back(line.substr(at + 1, close - at - 1));
            quoted.push_back(true);
            at = close + 1;
            continue;
        }
        // A bare word also ends at a quote or a ";", so text"hi" splits into text and hi without a
        // blank between them.
        size_t end = at;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r' && line[end] != ';' &&
               line[end] != '"')
            ++end;
        words.push_back(line.substr(at, end - at));
        quoted.push_back(false);
        at = end;
    }
    return true;
}

// The number must fill the whole word: "12" passes, while "12x", "+12" and a value too large for T
// fail, as does "-1" for an unsigned T.
template <class T>
bool ParseNumber(std::string_view word, T& value)
{
    const char* end = word.data() + word.size();
    const auto result = std::from_chars(word.data(), end, value);
    return result.ec == std::errc() && result.ptr == end;
}

bool ParseModifiers(std::string_view word, uint32_t& modifiers)
{
    modifiers = 0;
    for (const char letter : word) {
        switch (letter) {
        case 'c':
            modifiers |= WindowEvent::MODIFIER_CTRL;
            break;
        case 'a':
            modifiers |= WindowEvent::MODIFIER_ALT;
            break;
        case 's':
            modifiers |= WindowEvent::MODIFIER_SHIFT;
            break;
        default:
            return false;
        }
    }
    return true;
}

// The UTF-8 text cut into text events, each ending on a whole character.
void AddTextEvents(uint32_t frame, std::string_view text, std::vector<InputScript::Entry>& out)
{
    // One byte of the record is kept for the closing zero, without which InputManager::RecordText
    // drops the text. The back-off needs valid UTF-8, which ParseLine checks first: a long run of
    // continuation bytes could bring length to 0, and the loop would then never shorten text. If a
    // cut falls before the third byte of a three-byte character, length drops by two and the
    // character opens the next event.
    constexpr size_t kRoom = WindowEvent::kTextSize - 1;
    while (!text.empty()) {
        size_t length = std::min(text.size(), kRoom);
        // Back off continuation bytes so that no character is cut.
        while (length < text.size() && length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
            --length;
        InputScript::Entry entry;
        entry.m_Frame = frame;
        entry.m_Event.type = WindowEvent::TYPE_TEXT;
        std::memcpy(entry.m_Event.text, text.data(), length);
        entry.m_Event.text[length] = '\0';
        out.push_back(entry);
        text.remove_prefix(length);
    }
}

} // namespace

bool InputScript::ParseLine(std::string_view line, std::vector<Entry>& out, const char*& reason)
{
    std::vector<std::string_view> words;
    std::vector<bool> quoted;
    if (!SplitWords(line, words, quoted)) {
        reason = "unclosed quote";
        return false;
    }
    // A blank line, or one with only a ";" comment, is well formed and adds no entry.
    if (words.empty())
        return true;
    Entry entry;
    if (quoted[0] || !ParseNumber(words[0], entry.m_Frame)) {
        reason = "no frame number";
        return false;
    }
    if (words.size() < 2 || quoted[1]) {
        reason = "no event";
        return false;
    }
    const std::string_view name = words[1];
    // The size check above keeps this subtraction from wrapping. Arguments start at words[2].
    const size_t arguments = words.size() - 2;
    for (size_t i = 2; i < words.size(); ++i) {
        if (quoted[i] && name != "text") {
            reason = "unexpected quoted text";
            return false;
        }
    }
    WindowEvent& event = entry.m_Event;
    if (name == "keydown" || name == "keyup") {
        KeyEvent::KeyType key = 0;
        // The count is tested first, so words[2] exists when it is read. The copy into a string
        // gives the lookup a closing zero, which a view into the line lacks.
        if (arguments < 1 || arguments > 2 || !KeyTable::FindByName(std::string(words[2]).c_str(), key)) {
            reason = "a key event takes a key name and optional modifiers";
            return false;
        }
        if (arguments == 2 && !ParseModifiers(words[3], event.modifiers)) {
            reason = "modifiers are the letters c, a and s";
            return false;
        }
        event.type = name == "keydown" ? WindowEvent::TYPE_KEY_DOWN : WindowEvent::TYPE_KEY_UP;
        // Stored as the window system's key value, because InputManager::RecordKey translates it
        // back through KeyTable as it does for a real key press.
        event.key = KeyTable::ToKeyValue(key);
    } else if (name == "buttondown" || name == "buttonup") {
        uint32_t button = 0;
        if (arguments != 1 || !ParseNumber(words[2], button) || button > WindowEvent::BUTTON_MIDDLE) {
            reason = "a button event takes a button 0, 1 or 2";
            return false;
        }
        event.type = name == "buttondown" ? WindowEvent::TYPE_BUTTON_DOWN : WindowEvent::TYPE_BUTTON_UP;
        event.button = static_cast<uint8_t>(button);
    } else if (name == "move") {
        int32_t wheel = 0;
        if ((arguments != 2 && arguments != 3) || !ParseNumber(words[2], event.x) || !ParseNumber(words[3], event.y) ||
            (arguments == 3 && !ParseNumber(words[4], wheel))) {
            reason = "a move takes dx, dy and an optional wheel";
            return false;
        }
        event.type = WindowEvent::TYPE_MOTION;
        // A wheel argument becomes a second entry for the same frame: "10 move 3 -2 1" gives a
        // motion of 3, -2 and then a wheel event with y 1, both at frame 10.
        out.push_back(entry);
        if (arguments == 3) {
            Entry scroll;
            scroll.m_Frame = entry.m_Frame;
            scroll.m_Event.type = WindowEvent::TYPE_WHEEL;
            scroll.m_Event.y = wheel;
            out.push_back(scroll);
        }
        return true;
    } else if (name == "text") {
        WideString decoded;
        if (arguments != 1 || !quoted[2]) {
            reason = "text takes one quoted text";
            return false;
        }
        // The check reads a C string: a zero byte would hide the bytes after
        // it, which the events would then carry unchecked.
        if (words[2].find('\0') != std::string_view::npos ||
            !Text::DecodeUtf8(std::string(words[2]).c_str(), decoded)) {
            reason = "the text is not UTF-8";
            return false;
        }
        AddTextEvents(entry.m_Frame, words[2], out);
        return true;
    } else if (name == "close") {
        if (arguments != 0) {
            reason = "close takes no argument";
            return false;
        }
        event.type = WindowEvent::TYPE_CLOSE;
    } else {
        reason = "unknown event";
        return false;
    }
    out.push_back(entry);
    return true;
}

// Returns how many lines were malformed; they don't stop the rest. Entries are added to those
// already held, so a second call extends the script.
uint32_t InputScript::Parse(std::string_view text)
{
    uint32_t malformed = 0;
    uint32_t number = 0;
    std::vector<Entry> parsed;
    for (size_t start = 0;;) {
        ++number;
        const size_t end = text.find('\n', start);
        const std::string_view line = text.substr(start, end == std::string_view::npos ? end : end - start);
        const char* reason = "";
        const size_t before = parsed.size();
        if (!ParseLine(line, parsed, reason)) {
            // Cuts the list back to its length before this line, so a rejected line leaves no
            // entries behind.
            parsed.resize(before);
            ++malformed;
            TAVIK_WARNING("Input script line %u is malformed (%s) and skipped: \"%.*s\"", number, reason,
                          static_cast<int>(std::min<size_t>(line.size(), 200)), line.data());
        }
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    // Events already taken stay where they are; the new ones join the rest
    // in frame order.
    m_Entries.insert(m_Entries.end(), parsed.begin(), parsed.end());
    // Sorting starts at m_Next because the entries before it have been handed out. It must be
    // stable: events of one frame play in the order they were written, such as a keydown before
    // its keyup.
    std::stable_sort(m_Entries.begin() + static_cast<std::ptrdiff_t>(m_Next), m_Entries.end(),
                     [](const Entry& a, const Entry& b) { return a.m_Frame < b.m_Frame; });
    return malformed;
}

// False means only that the text could not be read. Malformed lines are warned about and the
// result is still true, even if no entry came out of the file.
bool InputScript::Load(const char* path)
{
    std::string text;
    std::string failure;
    bool read = false;
    if (!RunGuarded([&] { read = ReadText(path, text, kInputScriptLimit); }, failure) || !read) {
        TAVIK_WARNING("The input script \"%s\" cannot be read%s%s.", path, failure.empty() ? "" : ": ",
                      failure.c_str());
        return false;
    }
    Parse(text);
    return true;
}

// Appends to out without clearing it. Entries of skipped frames are caught up: with entries at
// frames 3, 5, 5 and 8, a first call for frame 5 gives three events and leaves m_Next at 3.
void InputScript::TakeDue(uint32_t frame, std::vector<WindowEvent>& out)
{
    while (m_Next < m_Entries.size() && m_Entries[m_Next].m_Frame <= frame)
        out.push_back(m_Entries[m_Next++].m_Event);
}

} // namespace tavik
