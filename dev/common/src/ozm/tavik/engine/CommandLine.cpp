/*
 * Turns the command line into named options and copies them into the preferences on request. The
 * constructor splits the text into words and gives each option the word after it as its value; a
 * word that belongs to no option is reported and skipped.
 */
#include <ozm_tavik/CommandLine.h>

#include "core/Warning.h"

#include <ozm_base/Preference.h>

#include <cstring>

namespace tavik {
namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The words of the text; double quotes group blanks into a word and are
// dropped (an unclosed quote runs to the end).
oxa::Vector<oxa::BasicString> SplitWords(const char* text)
{
    oxa::Vector<oxa::BasicString> words;
    const char* p = text;
    while (*p) {
        while (IsBlank(*p))
            ++p;
        if (!*p)
            break;
        oxa::BasicString word;
        bool quoted = false;
        for (; *p && (quoted || !IsBlank(*p)); ++p) {
            if (*p == '"')
                quoted = !quoted;
            else
                word += *p;
        }
        // A pair of quotes with nothing inside still adds an empty word, so an option can be given
        // an empty value.
        words.push_back(word);
    }
    return words;
}

// "-name": an option name. A lone "-" or a negative number is not one.
bool IsOption(const oxa::BasicString& word)
{
    return word.size() > 1 && word[0] == '-' && !(word[1] >= '0' && word[1] <= '9') && word[1] != '.';
}

} // namespace

// For example, "-width 800 -full -x -5" gives width = 800, full = true and x = -5, because -5
// counts as a value and not as an option.
CommandLine::CommandLine(const char* text) : m_Text(text ? text : "")
{
    const oxa::Vector<oxa::BasicString> words = SplitWords(m_Text.c_str());
    for (size_t i = 0; i < words.size(); ++i) {
        if (!IsOption(words[i])) {
            TAVIK_WARNING("Command line: \"%s\" is no option and is ignored", words[i].c_str());
            continue;
        }
        Option option;
        option.name = words[i].substr(1);
        if (i + 1 < words.size() && !IsOption(words[i + 1]))
            option.value = words[++i];
        else
            option.value = "true";
        m_Options.push_back(option);
    }
}

// The last of several options with the same name wins; null means there is none. The pointer
// refers to text held by this object.
const char* CommandLine::GetValue(const char* name) const
{
    const char* value = nullptr;
    for (const Option& option : m_Options) {
        if (name && option.name == name)
            value = option.value.c_str();
    }
    return value;
}

void CommandLine::ApplyTo(ozm_base::Preference& preference) const
{
    // Goes in command-line order, so a repeated option's last value is also the last one set.
    for (const Option& option : m_Options)
        preference.Set(option.name.c_str(), option.value.c_str());
}

} // namespace tavik
