#include "ParsedPrinter.h"

#include <base/ParsedComment.h>
#include <base/ParsedFile.h>
#include <base/ParsedSection.h>
#include <base/Stream.h>

namespace oxa {

namespace {

class StreamSink final : public ParsedTextSink {
public:
    explicit StreamSink(OutputStream& stream) : m_Stream(stream) {}

    void Write(const char* bytes, std::size_t count) override
    {
        // A stream moves at most 4 GiB a call.
        while (count) {
            const uint32_t piece = count > 0x40000000u ? 0x40000000u : static_cast<uint32_t>(count);
            m_Stream.Write(bytes, piece);
            bytes += piece;
            count -= piece;
        }
    }

private:
    OutputStream& m_Stream;
};

void PrintTo(const ParsedNode& node, OutputStream& stream, uint32_t indent)
{
    StreamSink sink(stream);
    PrintParsedNode(node, indent, sink);
}

} // namespace

void ParsedRoot::Print(OutputStream& stream, uint32_t indent) const { PrintTo(*this, stream, indent); }
void ParsedFile::Print(OutputStream& stream, uint32_t indent) const { PrintTo(*this, stream, indent); }
void ParsedSection::Print(OutputStream& stream, uint32_t indent) const { PrintTo(*this, stream, indent); }
void ParsedEntry::Print(OutputStream& stream, uint32_t indent) const { PrintTo(*this, stream, indent); }
void ParsedComment::Print(OutputStream& stream, uint32_t indent) const { PrintTo(*this, stream, indent); }

// Interim: the file streams are not in the tree yet.
void ParsedNode::PrintOut(const char*) const {}

} // namespace oxa
