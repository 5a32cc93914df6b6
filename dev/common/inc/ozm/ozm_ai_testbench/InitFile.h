#pragma once

// Init files made from a class's ordered key table, and the log of the keys
// a class asks for while it reads one, to hold against that table.

#include <string>
#include <vector>

namespace ai_bench {

// One member of a key table: its key, the entry's type and value texts.
struct InitKey {
    std::string key;
    std::string type;
    std::string value;
};

using KeyTable = std::vector<InitKey>;

// An init file in the table's order, with values overridden, keys left out
// and pairs of keys swapped, as tests of a reader's order need.
class InitFile {
public:
    explicit InitFile(KeyTable keys) : m_Keys(std::move(keys)) {}

    // Each names a key of the table; an unknown one fails the test.
    InitFile& Override(const std::string& key, std::string value);
    InitFile& Omit(const std::string& key);
    InitFile& Swap(const std::string& first, const std::string& second);

    // "key(type, value)" a line, in order.
    std::string Text() const;

private:
    size_t Find(const std::string& key) const;

    KeyTable m_Keys;
};

// Listens to the init-file reader for as long as it lives (one at a time):
// every key asked for, in order, and whether the entry under the cursor
// matched it.
class KeyLog {
public:
    struct Asked {
        std::string key;
        bool matched = false;
    };

    KeyLog();
    ~KeyLog();
    KeyLog(const KeyLog&) = delete;
    KeyLog& operator=(const KeyLog&) = delete;

    const std::vector<Asked>& GetAsked() const { return m_Asked; }
    void Clear() { m_Asked.clear(); }

    // The differences between the keys asked and the table's keys, position
    // by position ("2: asked m_speed, table has m_enabled"); empty when the
    // reader asked for exactly the table's keys in its order.
    std::vector<std::string> Compare(const KeyTable& table) const;

private:
    std::vector<Asked> m_Asked;
};

} // namespace ai_bench
