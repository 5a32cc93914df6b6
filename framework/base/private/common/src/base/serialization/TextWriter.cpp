/*
 * Writes labels, values and blocks as indented text, using the layout characters set in
 * SetDefaults. A block's opening is held back until a label or a value inside a block needs it,
 * because a character array right after Begin is printed inline without braces. With the defaults,
 * label "a" and a block holding label "b" and 5 print "a:", "{", an indented "b: 5" and "}" on
 * four lines.
 */
#include <base/TextWriter.h>

#include "NumberText.h"
#include <base/Stream.h>

#include <cstring>

namespace oxa {

TextWriter::TextWriter(OutputStream* stream) : GenericWriter(stream, nullptr) {}

// Returns to the top level with nothing pending; the layout characters stay as they are.
void TextWriter::Reset()
{
    m_Depth = 0;
    m_LabelPending = false;
    m_OpeningPending = false;
}

void TextWriter::SetDefaults()
{
    m_Tabulation = 4;
    m_Spacing = ' ';
    m_Marking = ':';
    m_Opening = '{';
    m_Closing = '}';
    m_Skipping = '\n';
}

void TextWriter::Put(const char* text, uint32_t length)
{
    if (OutputStream* stream = GetStream(); stream && length)
        stream->Write(text, length);
}

void TextWriter::Tabulate()
{
    // The product is taken in 64 bits so that a large depth or tabulation cannot wrap it.
    for (uint64_t i = 0, n = uint64_t(m_Depth) * m_Tabulation; i < n; ++i)
        Put(m_Spacing);
}

void TextWriter::PrintOpening()
{
    // The label's line is still open, so it is ended first and the opening gets its own line.
    if (m_LabelPending)
        Put(m_Skipping);
    // Indenting before the depth grows lines the opening up with its label.
    Tabulate();
    ++m_Depth;
    Put(m_Opening);
    Put(m_Skipping);
    m_OpeningPending = false;
    m_LabelPending = false;
}

void TextWriter::IdentifyLabel(const char* label)
{
    if (m_OpeningPending)
        PrintOpening();
    Tabulate();
    Put(label, static_cast<uint32_t>(std::strlen(label)));
    Put(m_Marking);
    m_LabelPending = true;
}

void TextWriter::BeginBlock()
{
    m_OpeningPending = true;
    m_ClosingArmed = true;
}

void TextWriter::EndBlock()
{
    // The block held an inline text and printed no opening, so this End prints no closing and only
    // restores the normal state for the next one.
    if (!m_ClosingArmed) {
        m_ClosingArmed = true;
        return;
    }
    // An empty block has not printed its opening yet: print it now, so the
    // closing below leaves the depth where the block found it.
    if (m_OpeningPending)
        PrintOpening();
    if (m_Depth == 0)
        return; // more End calls than Begin calls
    --m_Depth;
    Tabulate();
    Put(m_Closing);
    Put(m_Skipping);
}

void TextWriter::PrintValue(const char* text, uint32_t length)
{
    // At depth 0 the value goes out bare, with no indentation, spacing or line break.
    if (m_Depth == 0) {
        Put(text, length);
        return;
    }
    if (m_OpeningPending)
        PrintOpening();
    // A labelled value follows its label on the same line; one without a label gets an indented
    // line of its own.
    if (m_LabelPending) {
        m_LabelPending = false;
        Put(m_Spacing);
    } else {
        Tabulate();
    }
    Put(text, length);
    Put(m_Skipping);
}

template <class T>
void TextWriter::PrintNumber(T value)
{
    char text[numbertext::kBufferSize];
    PrintValue(text, numbertext::FormatValue(text, value));
}

void TextWriter::Translate(bool& value)
{
    if (value)
        PrintValue("True", 4);
    else
        PrintValue("False", 5);
}

void TextWriter::Translate(char& value)
{
    PrintValue(&value, 1);
}

void TextWriter::SerializeValue(char& value) { Translate(value); }
void TextWriter::SerializeValue(bool& value) { Translate(value); }
void TextWriter::SerializeValue(double& value) { PrintNumber(value); }
void TextWriter::SerializeValue(float& value) { PrintNumber(value); }
void TextWriter::SerializeValue(int64_t& value) { PrintNumber(value); }
void TextWriter::SerializeValue(uint64_t& value) { PrintNumber(value); }
void TextWriter::SerializeValue(int32_t& value) { PrintNumber(value); }
void TextWriter::SerializeValue(uint32_t& value) { PrintNumber(value); }
void TextWriter::SerializeValue(int16_t& value) { PrintNumber(value); }
void TextWriter::SerializeValue(uint16_t& value) { PrintNumber(value); }
void TextWriter::SerializeValue(signed char& value) { PrintNumber(value); }
void TextWriter::SerializeValue(unsigned char& value) { PrintNumber(value); }

uint32_t TextWriter::SerializeValues(char* first, uint32_t count, uint32_t stride)
{
    // Spaced-out characters are printed by the base class as separate values.
    if (stride != 1)
        return Serializer::SerializeValues(first, count, stride);
    // A text right after Begin prints inline: its block prints no opening,
    // and the matching End only re-arms the closing.
    m_OpeningPending = false;
    m_ClosingArmed = false;
    // Exactly count characters are printed, without stopping at a zero byte. In SerializeString,
    // inside a block, "abc" thus prints as "String: abc".
    PrintValue(first, count);
    return count;
}

} // namespace oxa
