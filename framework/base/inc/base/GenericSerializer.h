#pragma once

#include <base/Serializer.h>

namespace oxa {

// Binds a reader or writer to its stream, and to an optional mirror (the
// "database"): a second serializer that receives every call while script
// output is enabled. Neither is owned.
template <class Stream, class Base>
class GenericSerializer : public Base {
public:
    GenericSerializer(Stream* stream, Serializer* database) : m_Stream(stream), m_Database(database) {}

    void SetStream(Stream* stream) { m_Stream = stream; }
    Stream* GetStream() const { return m_Stream; }

    void SetDatabase(Serializer* database) { m_Database = database; }
    // The mirror when `enabled`, null otherwise; the serialisers ask with
    // their script output flag before each call they pass on.
    Serializer* GetDatabase(bool enabled) const { return enabled ? m_Database : nullptr; }

protected:
    Serializer* GetMirror() const { return this->IsScriptOutputEnabled() ? m_Database : nullptr; }

private:
    Stream* m_Stream;
    Serializer* m_Database;
};

} // namespace oxa
