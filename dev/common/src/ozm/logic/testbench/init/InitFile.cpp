/*
 * Edits a table of init-file keys and writes it out as text, and records which keys a logic object
 * asks for so that the two can be compared. Override, Omit and Swap change the table in place and
 * return the object, so edits chain before Text renders what is left, in table order.
 */
#include <ozm_ai_testbench/InitFile.h>

#include <ozm_aisdk/InitStruct.h>

#include <gtest/gtest.h>

#include <utility>

namespace ai_bench {

size_t InitFile::Find(const std::string& key) const
{
    for (size_t i = 0; i < m_Keys.size(); ++i)
        if (m_Keys[i].key == key)
            return i;
    // A missing key fails the test but lets it run on; the table's size is the no-match index,
    // which callers check before they touch an entry.
    ADD_FAILURE() << "The key table has no key \"" << key << "\"";
    return m_Keys.size();
}

InitFile& InitFile::Override(const std::string& key, std::string value)
{
    const size_t at = Find(key);
    if (at < m_Keys.size())
        m_Keys[at].value = std::move(value);
    return *this;
}

InitFile& InitFile::Omit(const std::string& key)
{
    const size_t at = Find(key);
    if (at < m_Keys.size())
        m_Keys.erase(m_Keys.begin() + static_cast<std::ptrdiff_t>(at));
    return *this;
}

InitFile& InitFile::Swap(const std::string& first, const std::string& second)
{
    const size_t a = Find(first);
    const size_t b = Find(second);
    if (a < m_Keys.size() && b < m_Keys.size())
        std::swap(m_Keys[a], m_Keys[b]);
    return *this;
}

std::string InitFile::Text() const
{
    std::string text;
    for (const InitKey& key : m_Keys)
        text += key.key + "(" + key.type + ", " + key.value + ")\n";
    return text;
}

KeyLog::KeyLog()
{
    // The hook holds this object's address, so it has to be cleared before the log is gone.
    ai::InitStruct::SetKeyHook([this](const char* key, bool matched) { m_Asked.push_back({key, matched}); });
}

KeyLog::~KeyLog()
{
    ai::InitStruct::SetKeyHook(nullptr);
}

std::vector<std::string> KeyLog::Compare(const KeyTable& table) const
{
    std::vector<std::string> differences;
    const size_t count = std::max(m_Asked.size(), table.size());
    for (size_t i = 0; i < count; ++i) {
        const std::string asked = i < m_Asked.size() ? m_Asked[i].key : "nothing";
        const std::string expected = i < table.size() ? table[i].key : "nothing";
        // Matching is by position, so one skipped key shifts the rest: a, c asked against a, b, c
        // gives "1: asked c, table has b" and "2: asked nothing, table has c".
        if (asked != expected)
            differences.push_back(std::to_string(i) + ": asked " + asked + ", table has " + expected);
    }
    return differences;
}

} // namespace ai_bench
