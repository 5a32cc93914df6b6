/*
 * Builds an XML document in memory through MarkupSTL and writes it to the stream in one piece on
 * Close. Blocks become nested elements, scalars become attributes or child elements, and arrays
 * become Sequence elements, or a Chars attribute for adjacent characters. A label names only the
 * next scalar or block; without one the type name or "_" is used. The destructor closes too, so
 * the stream must stay valid until then.
 */
#include <base/Exception.h>
#include <base/MarkupSTL.h>
#include <base/XMLWriter.h>

#include "NumberText.h"
#include <base/Stream.h>
#include "XmlCommon.h"

#include <cstring>

namespace oxa {

XMLWriter::XMLWriter(OutputStream* stream) : m_stream(stream), m_markup(std::make_unique<MarkupSTL>())
{
    m_markup->AddElem(xml::kRootName);
}

XMLWriter::~XMLWriter()
{
    try {
        Close();
    } catch (...) {
        // Close reports a failing stream to callers that ask; a destructor
        // must not throw.
    }
}

void XMLWriter::Close()
{
    if (m_emitted)
        return;
    // Set before the write, so a failed write throws once and later calls, the destructor's
    // included, return without trying again.
    m_emitted = true;
    // Blocks may still be open; going back to the root puts Size on the root and not on an inner
    // element.
    m_markup->ResetPos();
    m_markup->FindElem(xml::kRootName);
    // Size counts what follows the root's start tag, less the final line
    // feed when the root has children (the reader leaves that one unread).
    // Attribute values are escaped, so the first '>' ends the start tag.
    const BasicString before = m_markup->GetDoc();
    const size_t tagLength = before.find('>') + 1;
    const bool empty = tagLength >= 2 && before[tagLength - 2] == '/';
    const size_t follows = before.size() - tagLength;
    // With a start tag of 21 characters in a document of 100, 79 follow and Size is 78. The count
    // is taken before Size is added, which lengthens only the start tag and so leaves the count
    // true.
    m_markup->SetAttrib("Size", static_cast<int32_t>(empty ? follows : follows - 1));
    const BasicString document = m_markup->GetDoc();
    const uint32_t length = static_cast<uint32_t>(document.size());
    if (!m_stream || m_stream->Write(document.data(), length) != length)
        throw Exception("The XML document could not be written.");
}

BasicString XMLWriter::ChooseName(const char* defaultName)
{
    if (m_labelPending) {
        m_labelPending = false;
        return m_label;
    }
    return BasicString(defaultName);
}

void XMLWriter::IdentifyLabel(const char* label)
{
    xml::NormalizeLabel(label, m_label);
    m_labelPending = true;
}

void XMLWriter::BeginBlock()
{
    const BasicString name = ChooseName("_");
    m_markup->AddChildElem(name.c_str());
    m_markup->IntoElem();
    ++m_depth;
}

void XMLWriter::EndBlock()
{
    // More End calls than Begin calls leave the writer at the root.
    if (m_depth <= 0)
        return;
    m_markup->OutOfElem();
    --m_depth;
}

// Inside a block a value becomes an attribute of the block's element, unless that name already has
// a non-empty value there: unlabelled int32_t values 5 and 7 give an s32 attribute for 5 and an
// s32 child element for 7. At the root each scalar gets its own child element.
void XMLWriter::PutScalar(const char* text, const char* typeName)
{
    const BasicString name = ChooseName(typeName);
    if (m_depth == 0 || !m_markup->GetAttrib(name.c_str()).empty())
        m_markup->AddChildElem(name.c_str(), text);
    else
        m_markup->SetAttrib(name.c_str(), text);
}

void XMLWriter::Translate(bool& value, const char* typeName)
{
    // Testing the raw byte makes any non-zero content count as true.
    PutScalar(*reinterpret_cast<const unsigned char*>(&value) ? "True" : "False", typeName);
}

void XMLWriter::Translate(char& value, const char* typeName)
{
    const char text[2] = {value, '\0'};
    PutScalar(text, typeName);
}

template <class T>
void XMLWriter::PutNumber(T value, const char* typeName)
{
    char text[numbertext::kBufferSize];
    numbertext::FormatValue(text, value);
    PutScalar(text, typeName);
}

void XMLWriter::SerializeValue(char& value) { Translate(value, "Char"); }
void XMLWriter::SerializeValue(bool& value) { Translate(value, "bool"); }

// The zero only picks the TypeName overload by its type.
#define OXA_XML_WRITE(T)                                                     \
    void XMLWriter::SerializeValue(T& value)                                 \
    {                                                                        \
        PutNumber(value, xml::TypeName(static_cast<T>(0)));                  \
    }                                                                        \
    uint32_t XMLWriter::SerializeValues(T* first, uint32_t count, uint32_t stride) \
    {                                                                        \
        return PutNumbers(first, count, stride);                             \
    }
OXA_XML_WRITE(double)
OXA_XML_WRITE(float)
OXA_XML_WRITE(int64_t)
OXA_XML_WRITE(uint64_t)
OXA_XML_WRITE(int32_t)
OXA_XML_WRITE(uint32_t)
OXA_XML_WRITE(int16_t)
OXA_XML_WRITE(uint16_t)
OXA_XML_WRITE(signed char)
OXA_XML_WRITE(unsigned char)
#undef OXA_XML_WRITE

template <class T>
uint32_t XMLWriter::PutNumbers(const T* first, uint32_t count, uint32_t stride)
{
    BasicString elements;
    const unsigned char* element = reinterpret_cast<const unsigned char*>(first);
    char text[numbertext::kBufferSize];
    for (uint32_t i = 0; i < count; ++i, element += stride) {
        T value;
        // The stride is in bytes and may leave an element unaligned for T, so the value is copied
        // out and not read through a T pointer.
        std::memcpy(&value, element, sizeof value);
        elements.append(text, numbertext::FormatValue(text, value));
        elements += ' ';
    }
    m_markup->AddChildElem("Sequence");
    m_markup->SetChildAttrib("elements", elements.c_str());
    return count;
}

uint32_t XMLWriter::SerializeValues(bool* first, uint32_t count, uint32_t stride)
{
    BasicString elements;
    const unsigned char* element = reinterpret_cast<const unsigned char*>(first);
    for (uint32_t i = 0; i < count; ++i, element += stride)
        elements += *element ? "true " : "false ";
    m_markup->AddChildElem("Sequence");
    m_markup->SetChildAttrib("elements", elements.c_str());
    return count;
}

uint32_t XMLWriter::SerializeValues(char* first, uint32_t count, uint32_t stride)
{
    if (stride == 1) {
        // The first count characters, fewer when a zero character comes first.
        const BasicString text(first, strnlen(first, count));
        m_markup->SetAttrib("Chars", text.c_str());
        return count;
    }
    BasicString elements;
    const char* element = first;
    for (uint32_t i = 0; i < count; ++i, element += stride) {
        // The quotes keep a blank element apart from the blank that separates elements.
        elements += '\'';
        elements += *element;
        elements += "' ";
    }
    m_markup->AddChildElem("Sequence");
    m_markup->SetChildAttrib("elements", elements.c_str());
    return count;
}

} // namespace oxa
