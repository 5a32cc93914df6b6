#include "FileParserSource.h"
#include "ParserSource.h"
#include "StreamParserSource.h"

#include <base/ErrorManager.h>
#include <base/FileManager.h>
#include <base/InstanceManager.h>
#include <base/ParsedComment.h>
#include <base/ParsedFile.h>
#include <base/ParsedSection.h>
#include <base/Parser.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <new>
#include <string_view>

namespace oxa {

Parser* Parser::ms_SingletonInstance = nullptr;

namespace {

// A diagnostic is cut at the size of an exception's message, and its trace
// after this many nodes: in a deeply nested file each error must not cost a
// walk through the whole nesting.
constexpr std::size_t kDiagnosticLimit = 4095;
constexpr uint32_t kTraceLimit = 64;
// Lists of children are sized after the last alike list, up to this many: a
// rare long one does not size every list after it.
constexpr uint32_t kReserveLimit = 64;

} // namespace

Parser* Parser::CreateSingletonInstance() { return SingletonCreator::CreateStatic<Parser>(); }

Parser::Parser() { Initialize(); }

void Parser::InitializeSet(bool* table, bool value)
{
    for (int index = 0; index < 256; ++index)
        table[index] = value;
}

void Parser::Initialize()
{
    static const unsigned char kBlanks[] = {'\t', '\n', '\r', ' '};

    bool* wordStart = m_Tables[kWordStart];
    InitializeSet(wordStart, true);
    for (unsigned char c : {'\0', '{', '}', ':', '(', ')', ',', '"', ';'})
        wordStart[c] = false;

    bool* nonBlank = m_Tables[kNonBlank];
    InitializeSet(nonBlank, true);
    for (unsigned char c : kBlanks)
        nonBlank[c] = false;

    bool* identifierStops = m_Tables[kSectionIdentifierStops];
    InitializeSet(identifierStops, false);
    for (unsigned char c : {'\0', '\t', '\n', '\r', ' ', '(', ':', '}'})
        identifierStops[c] = true;

    bool* nameStops = m_Tables[kEntryNameStops];
    InitializeSet(nameStops, false);
    for (unsigned char c : {'\0', '\t', '\n', '\r', ' ', '(', '}'})
        nameStops[c] = true;

    bool* quotedStops = m_Tables[kQuotedValueStops];
    InitializeSet(quotedStops, false);
    quotedStops[static_cast<unsigned char>('\0')] = true;
    quotedStops[static_cast<unsigned char>('"')] = true;

    bool* bareStops = m_Tables[kBareValueStops];
    InitializeSet(bareStops, false);
    for (unsigned char c : {'\0', '\t', '\n', '\r', ' ', ',', ')'})
        bareStops[c] = true;

    m_ParsingComments = true;
}

void Parser::SetParsingComment(bool parsingComment)
{
    if (Parser* parser = GetSingletonInstance())
        parser->m_ParsingComments = parsingComment;
}

bool Parser::IsParsingComment()
{
    const Parser* parser = GetSingletonInstance();
    return parser && parser->m_ParsingComments;
}

uint32_t Parser::GetDiagnosticCount()
{
    const Parser* parser = GetSingletonInstanceFast();
    return parser ? parser->m_DiagnosticCount : 0;
}

const char* Parser::GetLastDiagnostic()
{
    const Parser* parser = GetSingletonInstanceFast();
    return parser ? parser->m_LastDiagnostic.c_str() : "";
}

namespace {

// The name a trace gives a file: its path, and for one under an alias
// ("/node/", the node being loaded) the path through the folder the alias
// stands for beside it, so that the trace says which node's file is meant.
BasicString ShownPath(const char* path)
{
    try {
        FileManager& files = FileManager::Instance();
        // The longest mount the path starts with.
        const std::string_view text(path);
        for (size_t end = text.rfind('/'); end != std::string_view::npos && end > 0; end = text.rfind('/', end - 1)) {
            RefPtr<FileManager::MountPoint> mount;
            const BasicString prefix(text.substr(0, end + 1));
            if (files.FindMount(prefix.c_str(), mount) != FileManager::MountOk || !mount)
                continue;
            const BasicString& name = mount->GetName();
            if (mount->GetKind() != FileManager::MountPoint::KindAlias || name.size() > text.size())
                return path;
            // The alias's disk mount and its folder there, then the rest.
            const auto& alias = static_cast<const FileManager::MountAlias&>(*mount);
            if (!alias.GetMount())
                return path;
            return BasicString(path) + " (" + alias.GetMount()->GetName() + alias.GetRemainder() +
                   BasicString(text.substr(name.size())) + ")";
        }
    } catch (...) {
        // Named as given.
    }
    return path;
}

} // namespace

ParsedFile* Parser::ParseFile(const char* path)
{
    Parser* parser = GetSingletonInstance();
    if (!parser || !path)
        return nullptr;
    FileParserSource source;
    if (!source.Open(path))
        return nullptr;
    const BasicString shown = ShownPath(path);
    return parser->Parse(source, path, shown.c_str());
}

ParsedFile* Parser::ParseStream(InputStream& stream, uint64_t size, const char* identifier)
{
    Parser* parser = GetSingletonInstance();
    if (!parser)
        return nullptr;
    StreamParserSource source(stream, size);
    return parser->Parse(source, identifier);
}

ParsedFile* Parser::ParseText(const char* text, std::size_t size, const char* identifier)
{
    Parser* parser = GetSingletonInstance();
    if (!parser)
        return nullptr;
    MemoryParserSource source(text, size);
    return parser->Parse(source, identifier);
}

ParsedFile* Parser::Parse(ParserSource& source, const char* identifier, const char* shown)
{
    m_ShownName = shown ? shown : identifier ? identifier : "";
    ParsedFile* file = new ParsedFile(nullptr);
    if (!file)
        return nullptr;
    m_Source = &source;
    m_Position = 0;
    m_Size = source.GetSize();
    m_Current = 0;
    m_ParseDiagnostics = 0;
    try {
        file->m_Children.reserve(m_FileChildCount);
        Refill();
        file->SetIdentifier(identifier);
        Read(file);
        DiagnoseNulByte(file);
        m_FileChildCount = std::min(file->GetChildCount(), kReserveLimit);
    } catch (const std::bad_alloc&) {
        // Out of memory: the tree keeps what was read so far.
    } catch (...) {
        // A failing read (a disk error while the file is read) reaches the
        // caller; the tree begun goes with it.
        Detach();
        TraceSuppressedDiagnostics(m_ShownName.c_str());
        delete file;
        throw;
    }
    Detach();
    TraceSuppressedDiagnostics(m_ShownName.c_str());
    return file;
}

void Parser::Detach()
{
    m_Source = nullptr;
    m_Cursor = m_Limit = nullptr;
    m_Current = 0;
}

void Parser::Refill()
{
    const unsigned char* begin = nullptr;
    const unsigned char* end = nullptr;
    if (m_Source)
        m_Source->Next(begin, end);
    if (begin == end) {
        m_Cursor = m_Limit = nullptr;
        m_Current = 0;
        return;
    }
    m_Current = *begin;
    m_Cursor = begin + 1;
    m_Limit = end;
    m_Position += static_cast<uint64_t>(end - begin);
}

uint32_t Parser::ReadUntil(uint32_t number)
{
    const bool* stop = m_Tables[number];
    uint64_t passed = 0;
    while (!stop[m_Current]) {
        // Pass the current character and the rest of its run in the window.
        const unsigned char* run = m_Cursor;
        while (run != m_Limit && !stop[*run])
            ++run;
        passed += 1 + static_cast<uint64_t>(run - m_Cursor);
        m_Cursor = run;
        MoveNext();
    }
    return static_cast<uint32_t>(passed);
}

inline bool Parser::ReadString(uint32_t number)
{
    const bool* stop = m_Tables[number];
    if (stop[m_Current]) {
        m_String = nullptr;
        m_StringLength = 0;
        return false;
    }
    // The current character is the byte just before the cursor: take it with
    // the rest of its run in the window in one piece.
    const unsigned char* first = m_Cursor - 1;
    const unsigned char* run = m_Cursor;
    while (run != m_Limit && !stop[*run])
        ++run;
    if (run != m_Limit) {
        // The run ends inside the window: the text is read where it lies,
        // and the stop after it becomes the current character.
        m_String = reinterpret_cast<const char*>(first);
        m_StringLength = static_cast<std::size_t>(run - first);
        m_Cursor = run;
        MoveNext();
        return true;
    }
    // The run goes on in the next window: collect it in the text buffer.
    m_Text.clear();
    for (;;) {
        m_Text.append(reinterpret_cast<const char*>(first), static_cast<std::size_t>(run - first));
        m_Cursor = run;
        MoveNext();
        if (stop[m_Current])
            break;
        first = m_Cursor - 1;
        run = m_Cursor;
        while (run != m_Limit && !stop[*run])
            ++run;
    }
    m_String = m_Text.data();
    m_StringLength = m_Text.size();
    return true;
}

inline char Parser::ReadCode(ParsedRoot* container)
{
    const bool* nonBlank = m_Tables[kNonBlank];
    for (;;) {
        // Skip blanks: most tokens follow none or one, so the common case
        // costs one lookup and no call.
        while (!nonBlank[m_Current]) {
            const unsigned char* run = m_Cursor;
            while (run != m_Limit && !nonBlank[*run])
                ++run;
            m_Cursor = run;
            MoveNext();
        }
        if (m_Tables[kWordStart][m_Current])
            return 'a';
        if (m_Current != ';')
            return static_cast<char>(m_Current);
        // Most parses skip their comments: that path takes one call.
        if (m_ParsingComments)
            ReadComment(container);
        else
            PassComment(container);
    }
}

template <class Node>
inline Node* Parser::CreateNode(ParsedRoot* parent)
{
    Node* node = new Node(parent);
    if (!node)
        throw std::bad_alloc();
    try {
        parent->AddChild(node);
    } catch (...) {
        delete node;
        throw;
    }
    return node;
}

inline void Parser::PassRunTo(unsigned char stop)
{
    // The current character and the rest of its run in the window up to the
    // next `stop` or NUL.
    const unsigned char* run = m_Cursor;
    while (run != m_Limit && *run != stop && *run)
        ++run;
    m_Cursor = run;
    MoveNext();
}

bool Parser::PassBlockComment()
{
    // The cursor is on the opening "*". The comment ends at the first "*;"
    // after it; the closing ";" stays under the cursor and opens a further
    // comment at once.
    MoveNext();
    for (;;) {
        if (!m_Current)
            return false;
        if (m_Current == '*') {
            MoveNext();
            if (m_Current == ';')
                return true;
            continue;
        }
        PassRunTo('*');
    }
}

void Parser::PassComment(ParsedRoot* container)
{
    MoveNext();
    if (m_Current == '*') {
        if (!PassBlockComment())
            Diagnose("Missing end of batch comment \"*;\"", container);
        return;
    }
    // A line comment: the line feed stays and is skipped as a blank.
    while (m_Current && m_Current != '\n')
        PassRunTo('\n');
}

void Parser::ReadComment(ParsedRoot* container)
{
    if (!m_ParsingComments) {
        PassComment(container);
        return;
    }
    ParsedComment* comment = CreateNode<ParsedComment>(container);
    MoveNext();
    if (m_Current == '*') {
        // A block comment keeps no text.
        if (!PassBlockComment())
            Diagnose("Missing end of batch comment \"*;\"", comment);
        return;
    }
    // A line comment: the rest of the line without carriage returns; the line
    // feed stays and is skipped as a blank. The line is passed a window's run
    // at a time; a text that lies in one run without carriage returns is
    // interned where it lies.
    bool collected = false;
    while (m_Current && m_Current != '\n') {
        const unsigned char* first = m_Cursor - 1;
        const unsigned char* run = m_Cursor;
        while (run != m_Limit && *run != '\n' && *run)
            ++run;
        const char* piece = reinterpret_cast<const char*>(first);
        const char* end = reinterpret_cast<const char*>(run);
        const char* ret = static_cast<const char*>(std::memchr(piece, '\r', static_cast<std::size_t>(end - piece)));
        if (!collected && !ret && run != m_Limit) {
            comment->SetIdentifier(piece, static_cast<std::size_t>(end - piece));
            m_Cursor = run;
            MoveNext();
            return;
        }
        if (!collected)
            m_Text.clear();
        collected = true;
        for (; ret; ret = static_cast<const char*>(std::memchr(piece, '\r', static_cast<std::size_t>(end - piece)))) {
            m_Text.append(piece, static_cast<std::size_t>(ret - piece));
            piece = ret + 1;
        }
        m_Text.append(piece, static_cast<std::size_t>(end - piece));
        m_Cursor = run;
        MoveNext();
    }
    if (collected && !m_Text.empty())
        comment->SetIdentifier(m_Text.c_str(), m_Text.size());
}

void Parser::Read(ParsedFile* file)
{
    for (;;) {
        const char token = ReadCode(file);
        if (!token)
            return;
        if (token == '{') {
            MoveNext();
            Read(CreateNode<ParsedSection>(file));
        } else if (token == 'a')
            Read(CreateNode<ParsedEntry>(file));
        else {
            Diagnose("Missing '{'", file);
            MoveNext();
        }
    }
}

void Parser::ReadSectionHead(ParsedSection* section)
{
    if (ReadString(kSectionIdentifierStops))
        section->SetIdentifier(m_String, m_StringLength);
    else
        Diagnose("Missing 'Section Identifier' after '{'", section);
    const char token = ReadCode(section);
    if (token != ':' && token != '(')
        return;
    // The header entry's name starts right after ":"; a "(" opens its
    // parameters at once.
    if (token == ':')
        MoveNext();
    ParsedEntry* header = new ParsedEntry(section);
    if (!header)
        throw std::bad_alloc();
    section->SetName(header);
    Read(header);
}

void Parser::Read(ParsedSection* top)
{
    // Nested sections are followed through their parents rather than by
    // recursion; `top` lies at depth 1.
    ParsedSection* section = top;
    uint32_t depth = 1;
    OpenSection(section, depth);
    for (;;) {
        const char token = ReadCode(section);
        if (token == '}') {
            MoveNext();
            CloseSection(section, depth);
            if (section == top)
                return;
            section = static_cast<ParsedSection*>(section->GetParent());
            --depth;
        } else if (token == '{') {
            MoveNext();
            if (depth == kMaxSectionDepth) {
                SkipSection(section);
                continue;
            }
            section = CreateNode<ParsedSection>(section);
            ++depth;
            OpenSection(section, depth);
        } else if (token == 'a')
            Read(CreateNode<ParsedEntry>(section));
        else {
            Diagnose("Missing '}'", section);
            if (token) {
                MoveNext();
                continue;
            }
            // The end of the input closes this section and every open one
            // around it, each with its diagnostic.
            CloseSection(section, depth);
            if (section == top)
                return;
            section = static_cast<ParsedSection*>(section->GetParent());
            --depth;
        }
    }
}

void Parser::OpenSection(ParsedSection* section, uint32_t depth)
{
    section->m_Children.reserve(m_ChildCounts[depth - 1]);
    ReadSectionHead(section);
}

void Parser::CloseSection(const ParsedSection* section, uint32_t depth)
{
    m_ChildCounts[depth - 1] = static_cast<uint8_t>(std::min(section->GetChildCount(), kReserveLimit));
}

void Parser::SkipSection(ParsedSection* container)
{
    char message[96];
    std::snprintf(message, sizeof message, "Sections nested deeper than %u levels: the deeper section is skipped",
                  kMaxSectionDepth);
    Diagnose(message, container);
    // Everything is read as usual, so that a brace inside a quoted value or
    // a comment does not count, but into a scratch section that is not part
    // of the tree, and comments are not kept.
    struct CommentsOff {
        explicit CommentsOff(bool& flag) : m_Flag(flag), m_Saved(flag) { flag = false; }
        ~CommentsOff() { m_Flag = m_Saved; }
        bool& m_Flag;
        const bool m_Saved;
    } commentsOff(m_ParsingComments);

    ParsedSection scratch(container);
    ReadSectionHead(&scratch);
    for (uint64_t open = 1; open != 0;) {
        const char token = ReadCode(&scratch);
        if (token == '}') {
            MoveNext();
            --open;
        } else if (token == '{') {
            MoveNext();
            ++open;
            ReadSectionHead(&scratch);
        } else if (token == 'a') {
            ParsedEntry entry(&scratch);
            Read(&entry);
        } else {
            Diagnose("Missing '}'", &scratch);
            if (!token)
                return;
            MoveNext();
        }
    }
}

inline void Parser::Read(ParsedEntry* entry)
{
    if (ReadString(kEntryNameStops))
        entry->SetIdentifier(m_String, m_StringLength);
    // Comments between the name and its parameters belong to the parent; a
    // "(" right after the name needs no token read.
    ParsedRoot* parent = entry->GetParent();
    if (m_Current != '(' && ReadCode(parent) != '(') {
        if (!entry->GetIdentifier())
            Diagnose("Missing 'Entry Name' after ':'", parent);
        return;
    }
    MoveNext();
    ReadParameters(entry);
}

inline void Parser::MoveTo(const unsigned char* next)
{
    if (next != m_Limit) {
        m_Current = *next;
        m_Cursor = next + 1;
    } else {
        m_Cursor = next;
        Refill();
    }
}

// Parameters are separated by commas or blanks. Every empty place before,
// between or after commas is an empty (null) parameter, so "(a, b)" and
// "(a b)" hold two, "(a,)" holds a and an empty one, "(,)" two empty ones.
// Both readers of a list below keep its places through these three.

inline void Parser::AddEmpty(ParsedEntry* entry)
{
    // A null string: the pool is not asked.
    entry->m_Parameters.emplace_back();
}

inline void Parser::AddValue(ParsedEntry* entry, ParameterPlaces& places, const char* text, std::size_t length)
{
    // An empty text is an empty parameter.
    if (length)
        entry->m_Parameters.emplace_back(text, length);
    else
        AddEmpty(entry);
    places.m_ValueInPlace = true;
    places.m_AfterComma = false;
}

inline void Parser::PassComma(ParsedEntry* entry, ParameterPlaces& places)
{
    if (!places.m_ValueInPlace)
        AddEmpty(entry);
    places.m_ValueInPlace = false;
    places.m_AfterComma = true;
}

inline void Parser::CloseParameters(ParsedEntry* entry, const ParameterPlaces& places)
{
    if (places.m_AfterComma)
        AddEmpty(entry);
}

inline const unsigned char* Parser::PassLineCommentsInWindow(const unsigned char* next) const
{
    // Entries often end their line with a comment: the blanks after a list
    // and, when comments are not kept, the line comments among them that lie
    // in the window are passed here, before the general reader would meet
    // them one token at a time. Anything else, or a comment that goes on past
    // the window, is left under the cursor.
    const bool* nonBlank = m_Tables[kNonBlank];
    const unsigned char* const limit = m_Limit;
    for (;;) {
        while (next != limit && !nonBlank[*next])
            ++next;
        if (next == limit || *next != ';' || m_ParsingComments)
            return next;
        const unsigned char* end = next + 1;
        if (end == limit || *end == '*')
            return next;
        while (end != limit && *end != '\n' && *end)
            ++end;
        if (end == limit || !*end)
            return next;
        next = end;
    }
}

inline bool Parser::ReadParametersInWindow(ParsedEntry* entry, ParameterPlaces& places)
{
    // The common tokens of a list (blanks, commas, bare and quoted values
    // and its ")") are read here with a local cursor while the window holds
    // them. At anything else (a comment, NUL, a stray character) or a token
    // that may go on in the next window, the cursor is handed back with that
    // token under it for the general reader.
    if (!m_Current)
        return false;
    const bool* nonBlank = m_Tables[kNonBlank];
    const bool* wordStart = m_Tables[kWordStart];
    const bool* bareStops = m_Tables[kBareValueStops];
    const bool* quotedStops = m_Tables[kQuotedValueStops];
    const unsigned char* const limit = m_Limit;
    const unsigned char* next = m_Cursor - 1; // the current character
    for (;;) {
        while (!nonBlank[*next]) {
            if (++next == limit) {
                MoveTo(next);
                return false;
            }
        }
        const unsigned char current = *next;
        const unsigned char* end = next + 1;
        if (wordStart[current]) {
            while (end != limit && !bareStops[*end])
                ++end;
            if (end == limit)
                break;
            AddValue(entry, places, reinterpret_cast<const char*>(next), static_cast<std::size_t>(end - next));
        } else if (current == '"') {
            while (end != limit && !quotedStops[*end])
                ++end;
            if (end == limit || *end != '"')
                break;
            AddValue(entry, places, reinterpret_cast<const char*>(next + 1), static_cast<std::size_t>(end - next - 1));
            ++end;
        } else if (current == ',')
            PassComma(entry, places);
        else if (current == ')') {
            CloseParameters(entry, places);
            MoveTo(PassLineCommentsInWindow(end));
            return true;
        } else
            break;
        if (end == limit) {
            MoveTo(end);
            return false;
        }
        next = end;
    }
    MoveTo(next);
    return false;
}

inline void Parser::ReadParameters(ParsedEntry* entry)
{
    ParsedRoot* parent = entry->GetParent();
    entry->m_Parameters.reserve(m_LastParameterCount);
    ParameterPlaces places;
    while (!ReadParametersInWindow(entry, places)) {
        // The general reader: one token, wherever it lies.
        const char token = ReadCode(parent);
        if (token == ')') {
            MoveNext();
            CloseParameters(entry, places);
            break;
        }
        if (token == ',') {
            MoveNext();
            PassComma(entry, places);
            continue;
        }
        if (!token) {
            Diagnose("Missing ')'", entry);
            AddEmpty(entry);
            break;
        }
        if (token == '"') {
            // No escapes: the value runs to the next double quote, across lines.
            MoveNext();
            // The text may lie in the source's window: keep it before the
            // closing quote is passed, which may move the window on.
            ReadString(kQuotedValueStops);
            AddValue(entry, places, m_String, m_StringLength);
            if (m_Current == '"')
                MoveNext();
        } else if (token == 'a') {
            ReadString(kBareValueStops);
            AddValue(entry, places, m_String, m_StringLength);
        } else {
            Diagnose("Missing ')'", entry);
            MoveNext();
            AddValue(entry, places, nullptr, 0);
        }
    }
    if (entry->GetParameterCount() == 0)
        AddEmpty(entry);
    // A rare long list does not size every list after it.
    constexpr uint32_t kParameterReserveLimit = 16;
    m_LastParameterCount = std::min(entry->GetParameterCount(), kParameterReserveLimit);
}

void Parser::DiagnoseNulByte(const ParsedFile* file)
{
    // The input ended on a byte of the file, not at its end: a NUL byte,
    // which ends the text there. Said, so that what is missing after it is
    // not a mystery.
    if (m_Current || !m_Cursor)
        return;
    char message[96];
    std::snprintf(message, sizeof message, "A NUL byte at offset %" PRIu64 " ends the text; the rest is not read",
                  GetPosition() - 1);
    Diagnose(message, file);
}

void Parser::TraceSuppressedDiagnostics(const char* identifier)
{
    if (m_ParseDiagnostics <= kMaxTracedDiagnostics)
        return;
    char text[512];
    std::snprintf(text, sizeof text, "%u further diagnostics of %.400s were not traced\n",
                  m_ParseDiagnostics - kMaxTracedDiagnostics, identifier ? identifier : "");
    if (ErrorManager* errors = ErrorManager::GetSingletonInstance())
        errors->DisplayTrace(ErrorManager::kBaseCategory, text);
}

void Parser::Diagnose(const char* message, const ParsedNode* node)
{
    ++m_DiagnosticCount;
    // Past the bound a diagnostic is only counted: a broken file of any
    // size costs a bounded trace.
    if (++m_ParseDiagnostics > kMaxTracedDiagnostics)
        return;
    BasicString& text = m_LastDiagnostic;
    text.assign(message);
    text.append("\n\nTree trace: ");
    auto append = [&text](const char* piece) {
        if (piece && text.size() < kDiagnosticLimit)
            text.append(piece, strnlen(piece, kDiagnosticLimit - text.size()));
    };
    for (uint32_t traced = 0; node && text.size() < kDiagnosticLimit; node = node->GetParent(), ++traced) {
        if (traced == kTraceLimit) {
            append("...\n");
            break;
        }
        // The file itself by the name that says where it lies.
        append(node->GetParent() ? node->GetIdentifier() : m_ShownName.c_str());
        if (!node->GetParent()) {
            append("\n");
            break;
        }
        if (const ParsedSection* section = dynamic_cast<const ParsedSection*>(node)) {
            const ParsedEntry* name = section->GetName();
            if (name && name->GetIdentifier()) {
                append(" Named ");
                append(name->GetIdentifier());
            }
        }
        append(" <- ");
    }
    // A debug trace for whoever watches; the parse goes on regardless.
    if (ErrorManager* errors = ErrorManager::GetSingletonInstance())
        errors->DisplayTrace(ErrorManager::kBaseCategory, text.c_str());
}

} // namespace oxa
