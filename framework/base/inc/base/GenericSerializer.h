#pragma once

#include <base/Serializer.h>
#include <base/Stream.h>

#include <type_traits>

namespace oxa {

// Binds a reader or writer to its stream, and to an optional mirror (the
// "database"): a second serializer that receives every call while script
// output is enabled. Neither is owned.
template <class Stream, class Base>
class GenericSerializer : public Base {
public:
    GenericSerializer(Stream* stream, Serializer* database) : m_Stream(stream), m_Database(database) {}

    void SetStream(Stream* stream)
    {
        m_Stream = stream;
        if (this->IsWindowWanted())
            UseStreamWindow();
    }
    Stream* GetStream() const { return m_Stream; }

    void SetDatabase(Serializer* database) { m_Database = database; }
    // The mirror when `enabled`, null otherwise; the serialisers ask with
    // their script output flag before each call they pass on.
    Serializer* GetDatabase(bool enabled) const { return enabled ? m_Database : nullptr; }

protected:
    // Moves the scalars straight through the stream's window (see
    // Serializer::BindWindow), for the binary serialisers in host order.
    void UseStreamWindow() { this->BindWindow(m_Stream ? m_Stream->GetCursor() : nullptr, std::is_base_of_v<Writer, Base>); }

    Serializer* GetMirror() const { return this->IsScriptOutputEnabled() ? m_Database : nullptr; }

private:
    Stream* m_Stream;
    Serializer* m_Database;
};

} // namespace oxa
