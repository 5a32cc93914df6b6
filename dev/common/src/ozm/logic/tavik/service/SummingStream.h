#pragma once

// An output stream that passes its bytes on to another stream as they are
// written and keeps their byte sum: a file that ends with the sum of what
// precedes it is written in one pass, straight to its destination, without
// being held whole in memory first.

#include "SaveFormat.h"

#include <base/Provider.h>
#include <base/Stream.h>

#include <cstdint>
#include <vector>

namespace ai::save_format {

class SummingStream : public oxa::OutputStream {
public:
    // Past `maxBytes` nothing more reaches the target: a file larger than
    // its reader takes is never written out.
    SummingStream(oxa::OutputStream& target, uint64_t maxBytes)
        : OutputStream(&m_Provider), m_Provider(target, maxBytes)
    {
    }

    // The byte sum of everything written so far (flushed to the target).
    uint32_t Sum()
    {
        Flush();
        return m_Provider.Sum();
    }
    // False once the target took fewer bytes than it was given.
    bool Complete() const { return m_Provider.Complete(); }
    // Whether more than the most bytes were given (flushed).
    bool Over() const { return m_Provider.Over(); }

private:
    // Windows small enough to stay in the cache while they are summed and
    // copied on.
    class Provider : public oxa::Provider {
    public:
        Provider(oxa::OutputStream& target, uint64_t maxBytes)
            : m_Target(target), m_Window(kWindowSize), m_MaxBytes(maxBytes)
        {
            SetReady(true);
        }

        void Request(uint32_t, uint8_t*& begin, uint8_t*& current, uint8_t*& end) override
        {
            begin = current = m_Window.data();
            end = begin + m_Window.size();
        }
        void Return(uint8_t* begin, uint8_t* current) override
        {
            if (!begin || current <= begin)
                return;
            const auto count = static_cast<uint32_t>(current - begin);
            m_Given += count;
            if (m_Given > m_MaxBytes) {
                m_Complete = false;
                return;
            }
            m_Sum += ByteSum(begin, count);
            if (m_Target.Write(begin, count) != count)
                m_Complete = false;
        }
        void Return(uint8_t* begin) override { Return(begin, begin + m_Window.size()); }

        uint32_t Sum() const { return m_Sum; }
        bool Complete() const { return m_Complete; }
        bool Over() const { return m_Given > m_MaxBytes; }

    private:
        static constexpr uint32_t kWindowSize = 1u << 16;

        oxa::OutputStream& m_Target;
        std::vector<uint8_t> m_Window;
        uint64_t m_MaxBytes;
        uint64_t m_Given = 0;
        uint32_t m_Sum = 0;
        bool m_Complete = true;
    };

    Provider m_Provider;
};

} // namespace ai::save_format
