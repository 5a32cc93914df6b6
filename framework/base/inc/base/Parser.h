#pragma once

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>

#include <cstddef>
#include <cstdint>

namespace oxa {

class InputStream;
class ParsedEntry;
class ParsedFile;
class ParsedNode;
class ParsedRoot;
class ParsedSection;
class ParserSource;
class SingletonCreator;

// Reads ".dsc" configuration text into parsed trees. It never fails on bad
// syntax: each error composes a diagnostic, the parse recovers and goes on,
// and the result is always a tree. Unguarded: one parse at a time, from the
// main thread.
class Parser {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    // Parses the file at the virtual path into a new tree that the caller
    // owns, or returns null when the file cannot be opened.
    static ParsedFile* ParseFile(const char* path);

    // Parses what the stream gives until its end (or a NUL byte); `size` is
    // what the caller knows of its length. The caller owns the tree.
    static ParsedFile* ParseStream(InputStream& stream, uint64_t size, const char* identifier);

    // Parses `size` bytes of text in memory; the file node's identifier is
    // `identifier`. The caller owns the tree.
    static ParsedFile* ParseText(const char* text, std::size_t size, const char* identifier);

    // Whether comments become comment nodes (true at first) in later parses.
    static void SetParsingComment(bool parsingComment);
    static bool IsParsingComment();

    // The diagnostics composed since the process started: how many, and the
    // text of the last one (empty when there was none). They never stop a
    // parse and never reach the caller otherwise.
    static uint32_t GetDiagnosticCount();
    static const char* GetLastDiagnostic();

    // Sections nest at most this deep. A section that would lie deeper is
    // read past, with everything it holds, after one diagnostic: a reader of
    // the tree never meets nesting it cannot afford.
    static constexpr uint32_t kMaxSectionDepth = 256;
    // Diagnostics traced per parse. Those past the bound are still counted,
    // and one line at the end of the parse tells how many were not traced.
    static constexpr uint32_t kMaxTracedDiagnostics = 100;

protected:
    enum Table : uint32_t {
        kNonBlank = 0,
        kSectionIdentifierStops = 1,
        kEntryNameStops = 2,
        kQuotedValueStops = 3,
        kBareValueStops = 4,
        kWordStart = 5,
        kTableCount = 6,
    };

    void Initialize();
    static void InitializeSet(bool* table, bool value);

    unsigned char GetCurrent() const { return m_Current; }
    uint64_t GetPosition() const { return m_Position - static_cast<uint64_t>(m_Limit - m_Cursor); }
    void MoveNext()
    {
        // NUL ends the input, whether the file is exhausted or holds a NUL
        // byte: nothing after it is read.
        if (!m_Current)
            return;
        if (m_Cursor != m_Limit)
            m_Current = *m_Cursor++;
        else
            Refill();
    }

    // ReadString, ReadCode and the entry reader are defined inline in the
    // parser's source, the one place that calls them: the compiler folds
    // them into the reading loops.
    uint32_t ReadUntil(uint32_t number);
    // Reads the run of characters up to a stop of table `number`; returns
    // false when the run is empty. The text read is [m_String, m_String +
    // m_StringLength), not terminated, valid until the next read.
    bool ReadString(uint32_t number);
    char ReadCode(ParsedRoot* container);

    void Read(ParsedFile* file);
    void Read(ParsedSection* section);
    void Read(ParsedEntry* entry);
    // Reads the comment under the cursor (on ";") into a new comment node of
    // the container, or past it when comments are not recorded.
    void ReadComment(ParsedRoot* container);

private:
    friend class SingletonCreator;

    Parser();
    ~Parser() = default;
    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;

    static Parser* GetSingletonInstance()
    {
        return ms_SingletonInstance ? ms_SingletonInstance : CreateSingletonInstance();
    }
    static Parser* GetSingletonInstanceFast() { return ms_SingletonInstance; }
    static Parser* CreateSingletonInstance();

    // `shown`, when given, is the name the traces give the file instead of
    // its identifier.
    ParsedFile* Parse(ParserSource& source, const char* identifier, const char* shown = nullptr);
    void Refill();
    void Detach();
    // Reads a section's head (the cursor just after its "{"), its list of
    // children sized for as many as the last section closed at its depth had.
    void OpenSection(ParsedSection* section, uint32_t depth);
    void CloseSection(const ParsedSection* section, uint32_t depth);
    void ReadSectionHead(ParsedSection* section);
    // Reads past a section (the cursor just after its "{") and everything
    // in it, keeping nothing; `container` is the deepest section kept.
    void SkipSection(ParsedSection* container);
    void TraceSuppressedDiagnostics(const char* identifier);
    // ReadComment when comments are not recorded: the comment under the
    // cursor is passed, and an unclosed block is diagnosed naming the
    // container.
    void PassComment(ParsedRoot* container);
    // Passes a block comment (the cursor on its opening "*"); false when the
    // input ends inside it.
    bool PassBlockComment();
    // Passes the current character and what follows it up to a `stop`
    // character or NUL, a window's run at a time.
    void PassRunTo(unsigned char stop);
    // Where a parameter list stands: whether a value came since its "(" or
    // the last comma, and whether the last token was a comma.
    struct ParameterPlaces {
        bool m_ValueInPlace = false;
        bool m_AfterComma = false;
    };
    void ReadParameters(ParsedEntry* entry);
    // Reads the parameters that lie in the window; true when the list ended.
    bool ReadParametersInWindow(ParsedEntry* entry, ParameterPlaces& places);
    // Passes the blanks from `next` on that lie in the window, and the line
    // comments among them when comments are not kept; returns where the
    // next token starts.
    const unsigned char* PassLineCommentsInWindow(const unsigned char* next) const;
    void AddEmpty(ParsedEntry* entry);
    void AddValue(ParsedEntry* entry, ParameterPlaces& places, const char* text, std::size_t length);
    void PassComma(ParsedEntry* entry, ParameterPlaces& places);
    void CloseParameters(ParsedEntry* entry, const ParameterPlaces& places);
    // Makes the byte at `next` (in the window, or at its end: the next
    // window's first byte) the current character.
    void MoveTo(const unsigned char* next);
    void Diagnose(const char* message, const ParsedNode* node);
    void DiagnoseNulByte(const ParsedFile* file);

    template <class Node>
    Node* CreateNode(ParsedRoot* parent);

    // Bytes taken from the source up to the end of the window; the bytes
    // passed are this less what is left of the window (GetPosition).
    uint64_t m_Position = 0;
    uint64_t m_Size = 0;
    ParserSource* m_Source = nullptr;
    const unsigned char* m_Cursor = nullptr;
    const unsigned char* m_Limit = nullptr;
    unsigned char m_Current = 0;
    bool m_ParsingComments = true;
    bool m_Tables[kTableCount][256];
    // Configurations repeat their shapes: an entry's parameter list starts with
    // room for as many parameters as the last entry had.
    uint32_t m_LastParameterCount = 1;
    // Sections at one depth tend to hold alike numbers of children: the last
    // count seen at each depth (at most 64).
    uint8_t m_ChildCounts[kMaxSectionDepth] = {};
    // The same for the file's own list.
    uint32_t m_FileChildCount = 0;
    // The last string read: in the source's window when it lay in one piece
    // there, else in the text buffer, which is reused between reads.
    const char* m_String = nullptr;
    std::size_t m_StringLength = 0;
    BasicString m_Text;
    BasicString m_LastDiagnostic;
    // The name the traces of the file being parsed give it.
    BasicString m_ShownName;
    uint32_t m_DiagnosticCount = 0;
    // Diagnostics of the parse under way.
    uint32_t m_ParseDiagnostics = 0;

    static Parser* ms_SingletonInstance;
};

} // namespace oxa
