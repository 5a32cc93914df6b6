#pragma once

#include <base/ContainerAllocator.h>
#include <base/Serializer.h>
#include <base/SerializerOverrides.h>

#include <deque>
#include <memory>

namespace oxa {

class InputStream;
class MarkupSTL;

// Fills a serialisation pass from a document written by oxa::XMLWriter,
// following the writer's placement rules: inside a block a value is looked
// for first as an attribute of the block's element (each name once per
// block), then as the next child element of its name; at depth 0 always as
// the next child element. Values must be read in the order they were
// written.
//
// The constructor reads the root's start tag and then exactly the number of
// characters its "Size" attribute names, and parses them once. It throws
// oxa::Exception "Ceci n'est pas un fichier XML valide" when the stream does
// not begin with "<XML_Serializer_data", when the start tag is unreasonably
// long or unterminated, when the stream holds fewer characters than Size or
// Size is negative, and when the document is not well-formed; and
// "Ceci n'est pas un fichier XML valide: taille manquante" when the start tag
// has no Size.
//
// A value that the document does not hold leaves a number unchanged, gives
// false for a bool and the zero character for a char.
class XMLReader : public Reader {
public:
    // The stream is read during construction only and is not owned.
    explicit XMLReader(InputStream* stream);
    ~XMLReader() override;
    XMLReader(const XMLReader&) = delete;
    XMLReader& operator=(const XMLReader&) = delete;

    using Serializer::Serialize;
    // No text in the document is longer than the document.
    uint32_t GetTextCapacity() const override { return m_documentSize; }

protected:
    OXA_SERIALIZER_ARRAY_OVERRIDES
    OXA_SERIALIZER_SCALAR_OVERRIDES

    void Translate(bool& value, const char* typeName);
    void Translate(char& value, const char* typeName);

private:
    using NameList = Vector<BasicString>;

    BasicString ChooseName(const char* defaultName);
    // The text of the value named by the pending label or `typeName`.
    BasicString GetScalarText(const char* typeName);
    // The "elements" text of the next "Sequence" child, empty when none.
    BasicString GetSequence();
    template <class T>
    void GetNumber(T& value, const char* typeName);
    template <class T>
    uint32_t GetNumbers(T* first, uint32_t count, uint32_t stride);

    InputStream* m_stream;
    std::unique_ptr<NameList> m_levelNames;
    std::deque<std::unique_ptr<NameList>> m_levelStack;
    std::unique_ptr<MarkupSTL> m_markup;
    bool m_labelPending = false;
    BasicString m_label;
    int32_t m_depth = 0;
    uint32_t m_documentSize = 0;
};

} // namespace oxa
