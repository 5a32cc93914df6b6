#pragma once

#include <cstddef>
#include <cstdint>

namespace oxa {

// Where the parser takes its bytes from: runs of bytes handed out in order.
class ParserSource {
public:
    // The next run of bytes; an empty run means the input is exhausted.
    virtual void Next(const unsigned char*& begin, const unsigned char*& end) = 0;
    // The size of the whole input, as far as it is known.
    virtual uint64_t GetSize() const = 0;

protected:
    ~ParserSource() = default;
};

// A text in memory, handed out in one run.
class MemoryParserSource final : public ParserSource {
public:
    MemoryParserSource(const char* text, std::size_t size)
        : m_Begin(reinterpret_cast<const unsigned char*>(text)), m_End(m_Begin + (text ? size : 0))
    {
    }

    void Next(const unsigned char*& begin, const unsigned char*& end) override
    {
        begin = m_Begin;
        end = m_End;
        m_Begin = m_End;
    }
    uint64_t GetSize() const override { return m_Size; }

private:
    const unsigned char* m_Begin;
    const unsigned char* m_End;
    uint64_t m_Size = static_cast<uint64_t>(m_End - m_Begin);
};

} // namespace oxa
