#include "ParsedPrinter.h"

#include <base/ParsedComment.h>
#include <base/ParsedFile.h>
#include <base/ParsedSection.h>
#include <base/Exception.h>
#include <base/ReplacingFile.h>
#include <base/Stream.h>
#include <base/StreamMemory.h>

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

bool ParsedNode::PrintOut(const char* path) const
{
    if (!path)
        return false;
    // The whole text is printed in memory first: nothing can fail half way
    // through the file because of the printing itself.
    OutputMemoryStream text;
    Print(text, 0);
    text.Flush();
    uint32_t size = 0;
    const uint8_t* bytes = text.GetBuffer(size);
    try {
        // Written beside the old file and renamed over it, so a failed write
        // leaves the old file whole.
        ReplacingFile file(path);
        if (file.Stream().Write(bytes, size) != size)
            return false; // never committed: the old file stays
        file.Commit();
        return true;
    } catch (const Exception&) {
        return false; // the old file, if any, is unchanged
    }
}

} // namespace oxa
