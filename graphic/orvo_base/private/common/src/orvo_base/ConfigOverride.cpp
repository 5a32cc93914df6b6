/*
 * Matches textual overrides against registered settings and writes the parsed values into the
 * callers' variables. Registrations live in a table keyed by lower-cased name, each with a
 * callback and the address it writes to; overrides live in a separate list that keeps spelling,
 * duplicates and order. The two meet only in ApplyOverrides, so either may be filled first, but
 * each registered address must stay valid until the last call of it. Both ways in drop a malformed
 * name silently, through the same check.
 */
#include <orvo_base/ConfigOverride.h>

#include <orvo_base/TextConversion.h>

#include <base/String.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace orvo {

namespace {

bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

} // namespace

ConfigOverride::ConfigOverride() { m_overrides.reserve(5); }

ConfigOverride::~ConfigOverride() = default;

// Walks the text once, with componentStart true at the beginning and just after a dot. That
// rejects "a..b" at its second dot and "a.1b" at the digit, while "a." and the empty text pass
// because no character follows to be refused.
bool ConfigOverride::IsStringValid(const char* name)
{
    if (!name)
        return false;
    bool componentStart = true;
    for (const char* p = name; *p; ++p) {
        const char c = *p;
        if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != '_' && c != '.')
            return false;
        if (componentStart && (c == '.' || IsAsciiDigit(c)))
            return false;
        componentStart = c == '.';
    }
    return true;
}

void ConfigOverride::RegisterParameter(const char* name, ParseCallback callback, void* data)
{
    if (!IsStringValid(name) || !callback || !data)
        return;
    // The key is lower-cased as in ApplyOverrides, which is what makes matching ignore case.
    // Assigning through the key means a second registration of a name replaces the first.
    m_parameters[AsciiLowerCase(name)] = RegisteredParameter{callback, data};
}

void ConfigOverride::SetParameter(const char* name, const char* value)
{
    if (!IsStringValid(name) || !value)
        return;
    // Appended without looking for the same name or for a registration, so duplicates stay and an
    // unknown name only shows up when the overrides are applied.
    m_overrides.push_back(OverridenParameter{oxa::BasicString(name), oxa::BasicString(value)});
}

void ConfigOverride::GetParameter(uint32_t index, oxa::BasicString& name, oxa::BasicString& value) const
{
    // The index is not checked here; it has to be below the number of stored overrides.
    const OverridenParameter& entry = m_overrides[index];
    name = entry.m_name;
    value = entry.m_value;
}

bool ConfigOverride::Comparator(const OverridenParameter& a, const OverridenParameter& b)
{
    // std::char_traits<char>::compare orders bytes as unsigned values, the
    // shorter name first when it begins the other.
    return a.m_name.compare(b.m_name) < 0;
}

// Reorders the stored list itself, and with it the order of application: "G.K" moves before "g.k",
// so the value of "g.k" is then the one applied last.
void ConfigOverride::SortByName() { std::sort(m_overrides.begin(), m_overrides.end(), Comparator); }

void ConfigOverride::ApplyOverrides()
{
    // List order decides between duplicates: each callback overwrites what the earlier one stored,
    // so the last wins. Neither table is changed, and a second call repeats everything.
    for (const OverridenParameter& entry : m_overrides) {
        const oxa::BasicString name = AsciiLowerCase(entry.m_name.c_str());
        const auto found = m_parameters.find(name);
        if (found == m_parameters.end()) {
            std::printf("\n-------ConfigOverride : Cannot override parameter \"%s\" \n\n", name.c_str());
            std::fflush(stdout);
            continue;
        }
        // Checked after the lookup, so an unknown name is reported even when its value is empty or
        // "UNCHANGED".
        if (entry.m_value.empty() || AsciiEqualNoCase(entry.m_value.c_str(), "UNCHANGED"))
            continue;
        found->second.m_callback(entry.m_value.c_str(), found->second.m_data);
    }
}

// A text with none of the words, such as "1" or "off", leaves the flag as it was.
void ConfigOverride::ParseCallbackBool(const char* value, void* data)
{
    // Substring tests, so "not supported" has to be looked for before
    // "supported" and "no".
    const oxa::BasicString text = AsciiLowerCase(value);
    const auto contains = [&text](const char* word) { return text.find(word) != oxa::BasicString::npos; };
    bool& flag = *static_cast<bool*>(data);
    if (contains("not supported"))
        flag = false;
    else if (contains("yes") || contains("true") || contains("supported"))
        flag = true;
    else if (contains("no") || contains("false"))
        flag = false;
}

// Going through the unsigned type keeps the low 8 bits: "200" is 0xC8 and is stored as -56. The
// other integer callbacks narrow in the same way.
void ConfigOverride::ParseCallbackS8(const char* value, void* data)
{
    *static_cast<int8_t*>(data) = static_cast<int8_t>(static_cast<uint8_t>(ParseLeadingInteger(value)));
}

void ConfigOverride::ParseCallbackU8(const char* value, void* data)
{
    *static_cast<uint8_t*>(data) = static_cast<uint8_t>(ParseLeadingInteger(value));
}

void ConfigOverride::ParseCallbackS16(const char* value, void* data)
{
    *static_cast<int16_t*>(data) = static_cast<int16_t>(static_cast<uint16_t>(ParseLeadingInteger(value)));
}

void ConfigOverride::ParseCallbackU16(const char* value, void* data)
{
    *static_cast<uint16_t*>(data) = static_cast<uint16_t>(ParseLeadingInteger(value));
}

void ConfigOverride::ParseCallbackS32(const char* value, void* data)
{
    *static_cast<int32_t*>(data) = static_cast<int32_t>(static_cast<uint32_t>(ParseLeadingInteger(value)));
}

void ConfigOverride::ParseCallbackU32(const char* value, void* data)
{
    *static_cast<uint32_t*>(data) = static_cast<uint32_t>(ParseLeadingInteger(value));
}

// Unlike the bool callback, this one writes even when the text holds no number: the target then
// becomes 0.
void ConfigOverride::ParseCallbackF32(const char* value, void* data)
{
    *static_cast<float*>(data) = ParseLeadingFloat(value);
}

// The data is a StringBuffer describing the destination, not the characters themselves, so both
// the descriptor and its buffer must outlive the registration's use.
void ConfigOverride::ParseCallbackString(const char* value, void* data)
{
    const StringBuffer& target = *static_cast<const StringBuffer*>(data);
    if (!target.m_buffer || target.m_size == 0)
        return;
    // One byte is held back for the terminator, which is why a size of 0 has to be turned away
    // first. With a size of 5, "abcdefgh" is stored as "abcd".
    oxa::StringCopy(target.m_buffer, value, target.m_size - 1, target.m_size);
}

void ConfigOverride::ParseCallbackOxaString(const char* value, void* data)
{
    *static_cast<oxa::BasicString*>(data) = value;
}

} // namespace orvo
