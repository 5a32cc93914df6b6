#pragma once

#include <base/ContainerAllocator.h>
#include <base/Serializer.h>
#include <base/SerializerOverrides.h>

#include <memory>

namespace oxa {

class MarkupSTL;
class OutputStream;

// Records a serialisation pass as an XML document under the root element
// "XML_Serializer_data". Scalars become child elements at depth 0 and
// attributes of the current block's element inside a block (a child element
// when that attribute is already set), named by the pending label or their
// type name; arrays become "Sequence" elements; character texts the "Chars"
// attribute of the current element. The document is built in memory and
// written to the stream in a single write by Close, or by the destructor when
// Close was not called.
//
// The root carries, last, the attribute "Size": the number of characters
// that follow the root's start tag, less the document's final line feed.
class XMLWriter : public Writer {
public:
    // The stream is not owned and must outlive the writer.
    explicit XMLWriter(OutputStream* stream);
    // Emits the document unless Close did; a failing stream is not reported
    // here (a destructor must not throw): call Close to learn of it.
    ~XMLWriter() override;
    XMLWriter(const XMLWriter&) = delete;
    XMLWriter& operator=(const XMLWriter&) = delete;

    // Writes the document now, once; later calls do nothing. Throws when the
    // stream does not take the whole document.
    void Close();

    using Serializer::Serialize;

protected:
    OXA_SERIALIZER_ARRAY_OVERRIDES
    OXA_SERIALIZER_SCALAR_OVERRIDES

    void Translate(bool& value, const char* typeName);
    void Translate(char& value, const char* typeName);

private:
    // The pending label (cleared) or `defaultName`.
    BasicString ChooseName(const char* defaultName);
    void PutScalar(const char* text, const char* typeName);
    template <class T>
    void PutNumber(T value, const char* typeName);
    template <class T>
    uint32_t PutNumbers(const T* first, uint32_t count, uint32_t stride);

    OutputStream* m_stream;
    std::unique_ptr<MarkupSTL> m_markup;
    bool m_labelPending = false;
    BasicString m_label;
    int32_t m_depth = 0;
    bool m_emitted = false;
};

} // namespace oxa
