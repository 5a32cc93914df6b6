// Feeds arbitrary bytes to the ".dsc" parser, with and without comment nodes,
// then walks, searches, prints and parses the printed tree again: nothing may
// crash, read out of bounds or leak, and a printed tree must parse back into
// the same shape whenever no parameter holds a double quote and no comment
// text begins with "*".

#include <base/ParsedComment.h>
#include <base/ParsedFile.h>
#include <base/ParsedSection.h>
#include <base/Parser.h>
#include <base/ProviderDebugger.h>
#include <base/StreamMemory.h>

#include <common/src/base/parser/ParsedPrinter.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

struct FileDeleter {
    void operator()(oxa::ParsedFile* file) const { delete file; }
};
using FilePtr = std::unique_ptr<oxa::ParsedFile, FileDeleter>;

class TextSink : public oxa::ParsedTextSink {
public:
    void Write(const char* bytes, std::size_t count) override { m_Text.append(bytes, count); }
    std::string m_Text;
};

// A shape of the tree that printing keeps: types, texts and parameters.
void Shape(const oxa::ParsedNode& node, std::string& out, bool& quoted)
{
    out += static_cast<char>('0' + node.GetType());
    if (const char* identifier = node.GetIdentifier())
        out += identifier;
    // A line comment whose text begins with "*" (a carriage return stood
    // between the ";" and the "*" and was left out) prints as the opening of
    // a block comment: like a quote inside a parameter, the format cannot
    // print it back.
    if (node.GetType() == oxa::ParsedNode::kComment && node.GetIdentifier() && node.GetIdentifier()[0] == '*')
        quoted = true;
    out += '\x01';
    if (const auto* entry = dynamic_cast<const oxa::ParsedEntry*>(&node)) {
        for (uint32_t index = 0; index < entry->GetParameterCount(); ++index) {
            const char* parameter = entry->GetParameter(index);
            if (parameter && std::strchr(parameter, '"'))
                quoted = true;
            out += parameter ? parameter : "\x02";
            out += '\x03';
        }
    }
    if (const auto* section = dynamic_cast<const oxa::ParsedSection*>(&node)) {
        if (section->GetName())
            Shape(*section->GetName(), out, quoted);
    }
    if (const auto* root = dynamic_cast<const oxa::ParsedRoot*>(&node)) {
        out += '[';
        for (auto child = root->GetBegin(); child != root->GetEnd(); ++child)
            Shape(**child, out, quoted);
        out += ']';
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Every syntax error traces a diagnostic: keep them off the fuzzer's output.
    oxa::DebuggerProvider::SetOutputFunction([](const char*) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const bool comments = size && (data[0] & 1);
    oxa::Parser::SetParsingComment(comments);
    const char* text = reinterpret_cast<const char*>(data);
    FilePtr file(oxa::Parser::ParseText(text, size, "/fuzz.dsc"));
    if (!file)
        std::abort();
    // The stream input, in its blocks, must read the same tree.
    oxa::InputMemoryStream stream(data, static_cast<uint32_t>(size));
    FilePtr streamed(oxa::Parser::ParseStream(stream, size, "/fuzz.dsc"));

    // Search with a path taken from the input itself.
    const std::string path(text, size < 16 ? size : 16);
    file->FindChild(path.c_str());

    TextSink printed;
    oxa::PrintParsedNode(*file, 0, printed);
    FilePtr again(oxa::Parser::ParseText(printed.m_Text.data(), printed.m_Text.size(), "/fuzz.dsc"));

    std::string before, after;
    bool quoted = false, quotedAgain = false;
    Shape(*file, before, quoted);
    Shape(*again, after, quotedAgain);
    std::string fromStream;
    Shape(*streamed, fromStream, quotedAgain);
    if (fromStream != before)
        std::abort();
    // Identifiers with blanks or stops cannot occur in a parsed tree, so only
    // quotes inside parameters may change the shape; a NUL byte ends the
    // input and never reaches the tree.
    if (!quoted && before != after)
        std::abort();
    return 0;
}
