#include <base/Exception.h>
#include <base/MarkupSTL.h>
#include <base/XMLReader.h>

#include "NumberText.h"
#include <base/Stream.h>
#include "XmlCommon.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace oxa {

namespace {

// The root's start tag is collected byte by byte; no document the writer
// makes comes near this, and a stream without a closing bracket must not
// make the reader grow its buffer without end.
constexpr uint32_t kLongestStartTag = 1u << 20;
// The document after the start tag is read in chunks of this size, so that a
// Size larger than the stream costs no more memory than the stream holds.
constexpr uint32_t kPiece = 1u << 16;

// The value N of Size="N": leading blanks, an optional sign, then digits up
// to the first other character, as the standard text-to-int conversion
// reads it. Negative or too large values come back as -1.
int64_t ReadSize(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > 0x7FFFFFFF)
            return -1;
    }
    return negative && value != 0 ? -1 : value;
}

// Where the root's Size attribute begins in its start tag: the first "Size="
// that starts an attribute (a blank before it, a quote after it). A text at
// depth 0 puts a "Chars" attribute on the root before Size, and its value may
// hold the same characters; quotes inside values are always escaped, so a
// quote right after "Size=" only follows the attribute's own name.
size_t FindSizeAttribute(std::string_view tag)
{
    for (size_t at = tag.find("Size="); at != std::string_view::npos; at = tag.find("Size=", at + 1)) {
        const bool blankBefore = at > 0 && (tag[at - 1] == ' ' || (tag[at - 1] >= '\t' && tag[at - 1] <= '\r'));
        const bool quoteAfter = at + 5 < tag.size() && (tag[at + 5] == '"' || tag[at + 5] == '\'');
        if (blankBefore && quoteAfter)
            return at;
    }
    return std::string_view::npos;
}

// Conversions of one value text. Numbers are only touched when a number
// parses; the two 8-bit types parse into a 32-bit value that starts at 0 and
// keep its low byte, so a text that does not parse makes them 0.
template <class T>
void Convert(std::string_view text, T& value)
{
    if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
        numbertext::ParseReal(text, value);
    } else if constexpr (sizeof(T) == 1) {
        int64_t parsed = 0;
        if constexpr (std::is_signed_v<T>) {
            numbertext::ParseSigned(text, parsed);
        } else {
            uint64_t unsignedParsed = 0;
            numbertext::ParseUnsigned(text, unsignedParsed);
            parsed = static_cast<int64_t>(unsignedParsed);
        }
        value = static_cast<T>(static_cast<uint32_t>(parsed) & 0xFF);
    } else if constexpr (std::is_signed_v<T>) {
        int64_t parsed;
        if (numbertext::ParseSigned(text, parsed))
            value = static_cast<T>(parsed);
    } else {
        uint64_t parsed;
        if (numbertext::ParseUnsigned(text, parsed))
            value = static_cast<T>(parsed);
    }
}

} // namespace

XMLReader::XMLReader(InputStream* stream) : m_stream(stream), m_markup(std::make_unique<MarkupSTL>())
{
    if (!stream)
        throw Exception(xml::kNotValid);
    constexpr uint32_t kPrefix = 20; // "<XML_Serializer_data"
    BasicString text(kPrefix, '\0');
    if (stream->Read(text.data(), kPrefix) != kPrefix || text.compare(0, kPrefix, "<XML_Serializer_data") != 0)
        throw Exception(xml::kNotValid);

    // The rest of the start tag, up to its closing bracket.
    for (;;) {
        char character;
        if (text.size() >= kLongestStartTag || stream->Read(&character, 1) != 1)
            throw Exception(xml::kNotValid);
        text += character;
        if (character == '>')
            break;
    }
    const size_t tagLength = text.size();
    const size_t size = FindSizeAttribute(text);
    if (size == BasicString::npos)
        throw Exception(xml::kSizeMissing);
    const size_t digits = std::min(size + 6, tagLength);
    const int64_t length = ReadSize(std::string_view(text).substr(digits));
    if (length < 0)
        throw Exception(xml::kNotValid);

    // Exactly `length` more characters: the document must end where the
    // bytes read end.
    for (uint64_t done = 0; done < uint64_t(length);) {
        const uint32_t piece = static_cast<uint32_t>(std::min<uint64_t>(kPiece, uint64_t(length) - done));
        text.resize(tagLength + done + piece);
        if (stream->Read(text.data() + tagLength + done, piece) != piece)
            throw Exception(xml::kNotValid);
        done += piece;
    }
    m_documentSize = static_cast<uint32_t>(text.size());
    if (!m_markup->SetDoc(text.data(), m_documentSize) || !m_markup->FindElem(xml::kRootName))
        throw Exception(xml::kNotValid);
}

XMLReader::~XMLReader() = default;

BasicString XMLReader::ChooseName(const char* defaultName)
{
    if (m_labelPending) {
        m_labelPending = false;
        return m_label;
    }
    return BasicString(defaultName);
}

void XMLReader::IdentifyLabel(const char* label)
{
    xml::NormalizeLabel(label, m_label);
    m_labelPending = true;
}

void XMLReader::BeginBlock()
{
    ++m_depth;
    if (m_levelNames)
        m_levelStack.push_back(std::move(m_levelNames));
    m_levelNames = std::make_unique<NameList>();
    const BasicString name = ChooseName("_");
    m_markup->IntoElem();
    m_markup->FindElem(name.c_str());
}

void XMLReader::EndBlock()
{
    // More End calls than Begin calls leave the reader at the root.
    if (m_depth <= 0)
        return;
    m_markup->OutOfElem();
    --m_depth;
    if (m_levelStack.empty()) {
        m_levelNames.reset();
    } else {
        m_levelNames = std::move(m_levelStack.back());
        m_levelStack.pop_back();
    }
}

BasicString XMLReader::GetScalarText(const char* typeName)
{
    const BasicString name = ChooseName(typeName);
    const bool seen = m_depth <= 0 || std::find(m_levelNames->begin(), m_levelNames->end(), name) != m_levelNames->end();
    if (!seen) {
        BasicString text = m_markup->GetAttrib(name.c_str());
        if (!text.empty()) {
            // The writer put the next value of this name in a child element.
            m_levelNames->push_back(name);
            return text;
        }
    }
    // A missing element reads as an empty text, not as the content of the
    // child read before it.
    if (!m_markup->FindChildElem(name.c_str()))
        return BasicString();
    return m_markup->GetChildData();
}

BasicString XMLReader::GetSequence()
{
    if (!m_markup->FindChildElem("Sequence"))
        return BasicString();
    return m_markup->GetChildAttrib("elements");
}

void XMLReader::Translate(bool& value, const char* typeName)
{
    value = GetScalarText(typeName) == "True";
}

void XMLReader::Translate(char& value, const char* typeName)
{
    const BasicString text = GetScalarText(typeName);
    value = text.empty() ? '\0' : text[0];
}

template <class T>
void XMLReader::GetNumber(T& value, const char* typeName)
{
    const BasicString text = GetScalarText(typeName);
    if (!text.empty())
        Convert(std::string_view(text), value);
}

void XMLReader::SerializeValue(char& value) { Translate(value, "Char"); }
void XMLReader::SerializeValue(bool& value) { Translate(value, "bool"); }

namespace {

// Walks the blank-separated tokens of an "elements" text; past its end every
// token is empty.
class Tokens {
public:
    explicit Tokens(std::string_view text) : m_text(text) {}
    std::string_view Next()
    {
        const size_t start = std::min(m_position, m_text.size());
        size_t end = m_text.find(' ', start);
        if (end == std::string_view::npos)
            end = m_text.size();
        m_position = end + 1;
        return m_text.substr(start, end - start);
    }

private:
    std::string_view m_text;
    size_t m_position = 0;
};

} // namespace

template <class T>
uint32_t XMLReader::GetNumbers(T* first, uint32_t count, uint32_t stride)
{
    const BasicString elements = GetSequence();
    Tokens tokens(elements);
    unsigned char* element = reinterpret_cast<unsigned char*>(first);
    for (uint32_t i = 0; i < count; ++i, element += stride) {
        const std::string_view token = tokens.Next();
        T value;
        std::memcpy(&value, element, sizeof value);
        if (!token.empty() || sizeof(T) == 1) {
            Convert(token, value);
            std::memcpy(element, &value, sizeof value);
        }
    }
    return count;
}

#define OXA_XML_READ(T)                                                      \
    void XMLReader::SerializeValue(T& value)                                 \
    {                                                                        \
        GetNumber(value, xml::TypeName(static_cast<T>(0)));                  \
    }                                                                        \
    uint32_t XMLReader::SerializeValues(T* first, uint32_t count, uint32_t stride) \
    {                                                                        \
        return GetNumbers(first, count, stride);                             \
    }
OXA_XML_READ(double)
OXA_XML_READ(float)
OXA_XML_READ(int64_t)
OXA_XML_READ(uint64_t)
OXA_XML_READ(int32_t)
OXA_XML_READ(uint32_t)
OXA_XML_READ(int16_t)
OXA_XML_READ(uint16_t)
OXA_XML_READ(signed char)
OXA_XML_READ(unsigned char)
#undef OXA_XML_READ

uint32_t XMLReader::SerializeValues(bool* first, uint32_t count, uint32_t stride)
{
    const BasicString elements = GetSequence();
    Tokens tokens(elements);
    unsigned char* element = reinterpret_cast<unsigned char*>(first);
    for (uint32_t i = 0; i < count; ++i, element += stride) {
        const std::string_view token = tokens.Next();
        if (token == "true")
            *element = 1;
        else if (token == "false")
            *element = 0;
    }
    return count;
}

uint32_t XMLReader::SerializeValues(char* first, uint32_t count, uint32_t stride)
{
    if (stride == 1) {
        // Never more than the caller's count characters; the terminator only
        // when there is room for it inside those.
        const BasicString text = m_markup->GetAttrib("Chars");
        const size_t copied = std::min<size_t>(text.size(), count);
        std::memcpy(first, text.data(), copied);
        if (copied < count)
            first[copied] = '\0';
        return count;
    }
    const BasicString elements = GetSequence();
    char* element = first;
    for (uint32_t i = 0; i < count; ++i, element += stride) {
        const uint64_t at = uint64_t(4) * i + 1;
        if (at < elements.size())
            *element = elements[at];
    }
    return count;
}

} // namespace oxa
