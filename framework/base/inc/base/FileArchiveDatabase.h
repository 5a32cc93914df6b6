#pragma once

#include <base/Serializer.h>
#include <base/SerializerOverrides.h>

namespace oxa {

class OutputStream;

// A writing serializer that produces no data of its own: it prints a readable
// listing of every call it receives (labels, the nesting of blocks, the type
// and value of every scalar). File archives attach one to the binary writer
// of each resource file as its mirror. Lines end with a single line feed and
// are indented by two spaces per level.
class FileArchiveDatabase : public Writer {
public:
    // The stream is not owned: its creator opens and closes it.
    explicit FileArchiveDatabase(OutputStream* stream) : m_stream(stream) {}

    using Serializer::Serialize;

protected:
    uint32_t SerializeValues(char* first, uint32_t count, uint32_t stride) override;
    OXA_SERIALIZER_SCALAR_OVERRIDES

    // Two spaces per level; nothing at depth 0 or below.
    void Tabulate();
    void Translate(bool& value);
    void Translate(char& value);

private:
    // One "type(value)" line.
    void PrintLine(const char* typeName, const char* text, uint32_t length);
    template <class T>
    void PrintNumber(const char* typeName, T value);
    void Put(const char* text, uint32_t length);
    void Put(const char* text);

    OutputStream* m_stream;
    int32_t m_depth = 0;
    bool m_lineStart = false;
};

} // namespace oxa
