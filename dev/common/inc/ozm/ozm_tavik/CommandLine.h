#pragma once

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>

#include <cstdint>

namespace ozm_base {
class Preference;
}

namespace tavik {

// The program's command line as options: "-name value" gives the option
// `name` the value, an option with no value after it is "true". Double quotes
// group words into one argument ("-title \"A B\""); a word that is neither
// an option nor its value is reported and ignored.
class CommandLine {
public:
    OXA_GENERAL_ALLOCATION_OPERATORS

    struct Option {
        oxa::BasicString name;
        oxa::BasicString value;
    };

    explicit CommandLine(const char* text);

    const char* GetText() const { return m_Text.c_str(); }
    uint32_t GetOptionCount() const { return static_cast<uint32_t>(m_Options.size()); }
    const Option& GetOption(uint32_t index) const { return m_Options[index]; }
    // The value of the last option of that name, or null.
    const char* GetValue(const char* name) const;

    // Sets every option as a preference, in the order given.
    void ApplyTo(ozm_base::Preference& preference) const;

private:
    oxa::BasicString m_Text;
    oxa::Vector<Option> m_Options;
};

} // namespace tavik
