#pragma once

#include <base/ParsedStringPool.h>

#include <cstddef>

namespace oxa {

// A reference to an interned text of the string pool, or null. Copies share
// the pooled text and hold a reference each.
class ParsedString {
public:
    ParsedString() = default;
    // Interns a copy of `text`; a null text stays null.
    explicit ParsedString(const char* text) : m_Text(Allocate(text)) {}
    // The same for the `length` bytes at `text`, which hold no zero byte and
    // need not be followed by a terminating zero.
    ParsedString(const char* text, std::size_t length)
        : m_Text(text ? ParsedStringPool::Create(text, length, true) : nullptr)
    {
    }
    ParsedString(const ParsedString& other);
    ParsedString(ParsedString&& other) noexcept : m_Text(other.m_Text) { other.m_Text = nullptr; }
    ~ParsedString() { Release(); }

    ParsedString& operator=(const ParsedString& other);
    ParsedString& operator=(ParsedString&& other) noexcept;

    const char* Get() const { return m_Text; }

    // Interns the new text before releasing the current one, so setting a
    // string to its own text changes nothing.
    void Set(const char* text);
    void Set(const char* text, std::size_t length);

    // Byte order with bytes read as signed values; both texts must be set.
    bool operator<(const ParsedString& other) const;

protected:
    static const char* Allocate(const char* text);
    void Release()
    {
        if (m_Text) {
            ParsedStringPool::Release(m_Text);
            m_Text = nullptr;
        }
    }

private:
    const char* m_Text = nullptr;
};

} // namespace oxa
