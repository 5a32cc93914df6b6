/*
 * Prints values as indented text in the form type(value), with labels and brace blocks around
 * them, to the stream in m_stream. Labels, values and braces share m_depth for the indentation and
 * m_lineStart, which tells whether the next piece starts a line. A label clears m_lineStart, so
 * what follows stays beside it: label "a", then a block holding the int32_t 5, gives "a: {", an
 * indented "s32(5)" and "}".
 */
#include <base/FileArchiveDatabase.h>

#include "NumberText.h"
#include <base/Stream.h>

#include <cstring>

namespace oxa {

void FileArchiveDatabase::Put(const char* text, uint32_t length)
{
    // Without a stream the output is dropped silently, while depth and line state still advance.
    if (m_stream && length)
        m_stream->Write(text, length);
}

void FileArchiveDatabase::Put(const char* text)
{
    Put(text, static_cast<uint32_t>(std::strlen(text)));
}

void FileArchiveDatabase::Tabulate()
{
    for (int32_t i = 0; i < m_depth; ++i)
        Put("  ", 2);
}

void FileArchiveDatabase::IdentifyLabel(const char* label)
{
    Tabulate();
    Put(label);
    Put(": ", 2);
    m_lineStart = false;
}

void FileArchiveDatabase::BeginBlock()
{
    // After a label the brace continues the label's line, so indenting here would put blanks in
    // its middle.
    if (m_lineStart)
        Tabulate();
    ++m_depth;
    Put("{\n", 2);
    m_lineStart = true;
}

void FileArchiveDatabase::EndBlock()
{
    // The depth drops first so that the closing brace lines up with the line that opened the
    // block.
    --m_depth;
    Tabulate();
    Put("}\n", 2);
    m_lineStart = true;
}

void FileArchiveDatabase::PrintLine(const char* typeName, const char* text, uint32_t length)
{
    if (m_lineStart)
        Tabulate();
    Put(typeName);
    Put("(", 1);
    Put(text, length);
    Put(")\n", 2);
    m_lineStart = true;
}

template <class T>
void FileArchiveDatabase::PrintNumber(const char* typeName, T value)
{
    char text[numbertext::kBufferSize];
    // FormatValue fills the buffer before PrintLine's body reads it, and its result is the length
    // without the terminator.
    PrintLine(typeName, text, numbertext::FormatValue(text, value));
}

void FileArchiveDatabase::Translate(bool& value)
{
    if (value)
        PrintLine("bool", "True", 4);
    else
        PrintLine("bool", "False", 5);
}

void FileArchiveDatabase::Translate(char& value)
{
    PrintLine("char", &value, 1);
}

void FileArchiveDatabase::SerializeValue(char& value) { Translate(value); }
void FileArchiveDatabase::SerializeValue(bool& value) { Translate(value); }
void FileArchiveDatabase::SerializeValue(double& value) { PrintNumber("f64", value); }
void FileArchiveDatabase::SerializeValue(float& value) { PrintNumber("f32", value); }
void FileArchiveDatabase::SerializeValue(int64_t& value) { PrintNumber("s64", value); }
void FileArchiveDatabase::SerializeValue(uint64_t& value) { PrintNumber("u64", value); }
void FileArchiveDatabase::SerializeValue(int32_t& value) { PrintNumber("s32", value); }
void FileArchiveDatabase::SerializeValue(uint32_t& value) { PrintNumber("u32", value); }
void FileArchiveDatabase::SerializeValue(int16_t& value) { PrintNumber("s16", value); }
void FileArchiveDatabase::SerializeValue(uint16_t& value) { PrintNumber("u16", value); }
void FileArchiveDatabase::SerializeValue(signed char& value) { PrintNumber("s8", value); }
void FileArchiveDatabase::SerializeValue(unsigned char& value) { PrintNumber("u8", value); }

uint32_t FileArchiveDatabase::SerializeValues(char* first, uint32_t count, uint32_t stride)
{
    // Spaced-out characters go through the base class, which prints them one by one as char(...)
    // lines.
    if (stride != 1)
        return Serializer::SerializeValues(first, count, stride);
    // The text ends at the first zero byte or at count, so it needs no terminator. The result is
    // still count: 8 characters holding "abc" and zeros print char[](abc) and return 8.
    const uint32_t length = static_cast<uint32_t>(strnlen(first, count));
    PrintLine("char[]", first, length);
    return count;
}

} // namespace oxa
