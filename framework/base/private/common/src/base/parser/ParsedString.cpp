#include <base/ParsedString.h>
#include <base/ParsedStringPool.h>
#include <base/String.h>

namespace oxa {

ParsedString::ParsedString(const ParsedString& other) : m_Text(other.m_Text ? ParsedStringPool::Create(other.m_Text, false) : nullptr)
{
}

ParsedString& ParsedString::operator=(const ParsedString& other)
{
    // Take the new reference first: assigning a string to itself, or to one
    // sharing its text, never drops the text from the pool in between.
    const char* text = other.m_Text ? ParsedStringPool::Create(other.m_Text, false) : nullptr;
    Release();
    m_Text = text;
    return *this;
}

ParsedString& ParsedString::operator=(ParsedString&& other) noexcept
{
    if (this != &other) {
        Release();
        m_Text = other.m_Text;
        other.m_Text = nullptr;
    }
    return *this;
}

void ParsedString::Set(const char* text)
{
    const char* pooled = Allocate(text);
    Release();
    m_Text = pooled;
}

void ParsedString::Set(const char* text, std::size_t length)
{
    const char* pooled = text ? ParsedStringPool::Create(text, length, true) : nullptr;
    Release();
    m_Text = pooled;
}

bool ParsedString::operator<(const ParsedString& other) const { return StringCompare(m_Text, other.m_Text) < 0; }

const char* ParsedString::Allocate(const char* text) { return text ? ParsedStringPool::Create(text, true) : nullptr; }

} // namespace oxa
