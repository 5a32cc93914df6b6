#include <ozm_base/Filename.h>

#include <cstring>

namespace ozm_base {

namespace {
void CopyCut(const char* text, size_t length, char* buffer, uint32_t size)
{
    if (!buffer || size == 0)
        return;
    const size_t count = length < size - 1 ? length : size - 1;
    std::memcpy(buffer, text, count);
    buffer[count] = '\0';
}
} // namespace

Filename::Filename(const char* fullName) : m_FullName(fullName ? fullName : "")
{
    m_Name[0] = '\0';
    m_Extension[0] = '\0';
}

void Filename::Decompose()
{
    Decompose(m_FullName.c_str(), m_Name, m_Extension, kSize);
}

void Filename::Decompose(const char* text, char* name, char* extension, uint32_t size)
{
    if (!text)
        text = "";
    const char* dot = std::strchr(text, '.');
    const size_t nameLength = dot ? static_cast<size_t>(dot - text) : std::strlen(text);
    CopyCut(text, nameLength, name, size);
    const char* rest = dot ? dot + 1 : "";
    CopyCut(rest, std::strlen(rest), extension, size);
}

void Filename::ChangeNane(const char* name)
{
    CopyCut(name ? name : "", name ? std::strlen(name) : 0, m_Name, kSize);
}

void Filename::ChangeExtension(const char* extension)
{
    CopyCut(extension ? extension : "", extension ? std::strlen(extension) : 0, m_Extension, kSize);
}

const oxa::BasicString& Filename::Combine()
{
    m_FullName = m_Name;
    m_FullName += '.';
    m_FullName += m_Extension;
    return m_FullName;
}

} // namespace ozm_base
