#pragma once

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>

#include <base/StreamCursor.h>

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace oxa {

class Archive;
class ClassDescriptor;

// The one interface through which persistent objects are written and read.
// An object's serialisation routine is a sequence of calls (label a field,
// open a block, pass each value by reference, close the block); on a writer
// each call emits the value, on a reader each call fills it, so one routine
// both saves and loads.
//
// The twelve scalar types are those of every file format of the system:
// char, bool, double, float, 64-, 32- and 16-bit signed and unsigned
// integers, signed char and unsigned char.
class Serializer {
public:
    OXA_GENERAL_ALLOCATION_OPERATORS

    Serializer() = default;
    Serializer(const Serializer&) = default;
    Serializer& operator=(const Serializer&) = default;
    virtual ~Serializer() = default;

    virtual bool IsReading() const = 0;
    virtual bool IsWriting() const = 0;

    // Arrays: `count` elements starting at `first`, `stride` bytes apart;
    // returns the number of elements passed. A packed array that fits in the
    // window goes straight through it, like the scalars below; everything
    // else goes to SerializeValues.
    uint32_t Serialize(char* first, uint32_t count, uint32_t stride) { return PassValues(first, count, stride); }
    uint32_t Serialize(bool* first, uint32_t count, uint32_t stride) { return PassValues(first, count, stride); }
    uint32_t Serialize(double* first, uint32_t count, uint32_t stride) { return PassValues(first, count, stride); }
    uint32_t Serialize(float* first, uint32_t count, uint32_t stride) { return PassValues(first, count, stride); }
    uint32_t Serialize(int64_t* first, uint32_t count, uint32_t stride) { return PassValues(first, count, stride); }
    uint32_t Serialize(uint64_t* first, uint32_t count, uint32_t stride) { return PassValues(first, count, stride); }
    uint32_t Serialize(int32_t* first, uint32_t count, uint32_t stride) { return PassValues(first, count, stride); }
    uint32_t Serialize(uint32_t* first, uint32_t count, uint32_t stride) { return PassValues(first, count, stride); }
    uint32_t Serialize(int16_t* first, uint32_t count, uint32_t stride) { return PassValues(first, count, stride); }
    uint32_t Serialize(uint16_t* first, uint32_t count, uint32_t stride) { return PassValues(first, count, stride); }
    uint32_t Serialize(signed char* first, uint32_t count, uint32_t stride) { return PassValues(first, count, stride); }
    uint32_t Serialize(unsigned char* first, uint32_t count, uint32_t stride) { return PassValues(first, count, stride); }

    // The scalars. A binary serialiser without a mirror moves each value
    // straight through its stream's window, here, inline; everything else
    // (and a value that would use up the window) goes to SerializeValue.
    // Inline always, as Pass below.
    [[gnu::always_inline]] void Serialize(char& value) { Pass(value); }
    [[gnu::always_inline]] void Serialize(bool& value) { Pass(value); }
    [[gnu::always_inline]] void Serialize(double& value) { Pass(value); }
    [[gnu::always_inline]] void Serialize(float& value) { Pass(value); }
    [[gnu::always_inline]] void Serialize(int64_t& value) { Pass(value); }
    [[gnu::always_inline]] void Serialize(uint64_t& value) { Pass(value); }
    [[gnu::always_inline]] void Serialize(int32_t& value) { Pass(value); }
    [[gnu::always_inline]] void Serialize(uint32_t& value) { Pass(value); }
    [[gnu::always_inline]] void Serialize(int16_t& value) { Pass(value); }
    [[gnu::always_inline]] void Serialize(uint16_t& value) { Pass(value); }
    [[gnu::always_inline]] void Serialize(signed char& value) { Pass(value); }
    [[gnu::always_inline]] void Serialize(unsigned char& value) { Pass(value); }

    // Names the value or block that follows.
    void Identify(const char* label)
    {
        if (!m_Window)
            IdentifyLabel(label);
    }
    // Opens a block (a nested group of values).
    void Begin()
    {
        if (!m_Window)
            BeginBlock();
    }
    // Closes the block opened last.
    void End()
    {
        if (!m_Window)
            EndBlock();
    }

    // True while values move straight through a binary stream's window:
    // labels and blocks then write and read nothing, so a run of groups of
    // plain values (the components of vectors, say) may pass as one array of
    // those values.
    bool PassesBlocksFree() const { return m_Window != nullptr; }
    // How many values of `size` bytes an array passed now moves straight
    // through the window, all of them there (0 without a window): a reader
    // may take that many in one copy, which cannot fail where the data ends.
    uint32_t GetWindowValueCount(uint32_t size) const
    {
        const uint32_t fit = m_Window && size != 0 ? m_Window->Room() / size : 0;
        // An array of `count` values passes straight through only while
        // `count` stays below what the window holds.
        return fit > 0 ? fit - 1 : 0;
    }

    // The most characters a text read through this serializer can have: a
    // reader whose data is all in memory answers its size, so that a corrupt
    // length is refused before it sizes an allocation.
    virtual uint32_t GetTextCapacity() const { return 0xFFFFFFFFu; }

    Archive* GetArchive() const { return m_Archive; }
    void SetArchive(Archive* archive) { m_Archive = archive; }
    uint32_t GetVersion() const { return m_Version; }
    void SetVersion(uint32_t version) { m_Version = version; }
    void SetContext(uint32_t version, Archive* archive)
    {
        m_Version = version;
        m_Archive = archive;
    }

    // Reads a reference to another object through the archive and returns
    // that object. Throws when no archive is set.
    void* Load();
    // Writes a reference to `object` through the archive, which stores the
    // object on its own. Throws when no archive is set.
    void Save(ClassDescriptor& descriptor, void* object);

    void EnableScriptOutput(bool enable)
    {
        m_ScriptOutput = enable;
        UpdateWindow();
    }
    bool IsScriptOutputEnabled() const { return m_ScriptOutput; }

    // True for the readers that consume a stream in order (the binary
    // readers): what they read can be taken in pieces, each piece failing
    // where the data ends.
    bool ReadsStreamInOrder() const { return m_ReadsStreamInOrder; }

protected:
    void SetReadsStreamInOrder() { m_ReadsStreamInOrder = true; }

    // What each array operation does where the array does not go straight
    // through a window. The default passes each element to the scalar
    // operation of its type and returns count (0 when count or stride is 0).
    virtual uint32_t SerializeValues(char* first, uint32_t count, uint32_t stride);
    virtual uint32_t SerializeValues(bool* first, uint32_t count, uint32_t stride);
    virtual uint32_t SerializeValues(double* first, uint32_t count, uint32_t stride);
    virtual uint32_t SerializeValues(float* first, uint32_t count, uint32_t stride);
    virtual uint32_t SerializeValues(int64_t* first, uint32_t count, uint32_t stride);
    virtual uint32_t SerializeValues(uint64_t* first, uint32_t count, uint32_t stride);
    virtual uint32_t SerializeValues(int32_t* first, uint32_t count, uint32_t stride);
    virtual uint32_t SerializeValues(uint32_t* first, uint32_t count, uint32_t stride);
    virtual uint32_t SerializeValues(int16_t* first, uint32_t count, uint32_t stride);
    virtual uint32_t SerializeValues(uint16_t* first, uint32_t count, uint32_t stride);
    virtual uint32_t SerializeValues(signed char* first, uint32_t count, uint32_t stride);
    virtual uint32_t SerializeValues(unsigned char* first, uint32_t count, uint32_t stride);

    // What each scalar operation and each structure call does where the
    // values do not go straight through a window.
    virtual void SerializeValue(char& value) = 0;
    virtual void SerializeValue(bool& value) = 0;
    virtual void SerializeValue(double& value) = 0;
    virtual void SerializeValue(float& value) = 0;
    virtual void SerializeValue(int64_t& value) = 0;
    virtual void SerializeValue(uint64_t& value) = 0;
    virtual void SerializeValue(int32_t& value) = 0;
    virtual void SerializeValue(uint32_t& value) = 0;
    virtual void SerializeValue(int16_t& value) = 0;
    virtual void SerializeValue(uint16_t& value) = 0;
    virtual void SerializeValue(signed char& value) = 0;
    virtual void SerializeValue(unsigned char& value) = 0;
    virtual void IdentifyLabel(const char* label) = 0;
    virtual void BeginBlock() = 0;
    virtual void EndBlock() = 0;

    // For the binary format in the host's byte order, whose values are their
    // bytes and whose labels and blocks are nothing: scalars move through
    // `cursor` (the stream's, null without a stream), read from it or written
    // into it, and Identify, Begin and End do nothing, whenever script output
    // is off (with it on, every call goes to the virtual operations, which
    // pass it to the mirror). A serialiser that binds a window gives up its
    // own IdentifyLabel, BeginBlock and EndBlock in that state.
    void BindWindow(StreamCursor* cursor, bool writes)
    {
        m_BoundWindow = cursor;
        m_WindowWrites = writes;
        m_WindowWanted = true;
        UpdateWindow();
    }
    // Back to the virtual operations for good.
    void ReleaseWindow()
    {
        m_BoundWindow = nullptr;
        m_WindowWanted = false;
        UpdateWindow();
    }
    bool IsWindowWanted() const { return m_WindowWanted; }

private:
    void UpdateWindow() { m_Window = m_ScriptOutput ? nullptr : m_BoundWindow; }

    // Always inline: a record's fields are a run of these, and the window's
    // path is only fast inline. Left to the compiler's judgement, a large
    // translation unit that instantiates a record's reader keeps them out of
    // line, and the linker may pick that copy of the reader for every user.
    template <class T>
    [[gnu::always_inline]] void Pass(T& value)
    {
        StreamCursor* const window = m_Window;
        if (window && window->Room() > sizeof(T)) [[likely]] {
            if (m_WindowWrites) {
                if constexpr (std::is_same_v<T, bool>) {
                    // Any non-zero byte counts as true.
                    *window->current = *reinterpret_cast<const unsigned char*>(&value) != 0;
                } else if constexpr (sizeof(T) == 1) {
                    std::memcpy(window->current, &value, 1);
                } else {
                    // Stored as a T (at any alignment) into the window's
                    // bytes, which are storage for it, not copied bytewise: a
                    // store of a T cannot change the cursor, so a run of
                    // fields keeps it in a register.
                    using Unaligned [[gnu::aligned(1)]] = T;
                    *reinterpret_cast<Unaligned*>(window->current) = value;
                }
            } else {
                // Stored as a T, not copied bytewise into it: a store of a T
                // cannot change the cursor, so a run of fields keeps it in a
                // register instead of reloading it after every field.
                T read;
                if constexpr (std::is_same_v<T, bool>)
                    read = *window->current != 0;
                else
                    std::memcpy(&read, window->current, sizeof(T));
                value = read;
            }
            window->Advance(sizeof(T));
            return;
        }
        SerializeValue(value);
    }

    // Bools are read as bytes and made 0 or 1, so they never take it.
    template <class T>
    uint32_t PassValues(T* first, uint32_t count, uint32_t stride)
    {
        if constexpr (!std::is_same_v<T, bool>) {
            StreamCursor* const window = m_Window;
            if (window && stride == sizeof(T) && count < window->Room() / sizeof(T)) {
                // An empty array may come without storage (a null pointer),
                // which memcpy must not be given even for no bytes.
                if (count == 0)
                    return 0;
                const uint32_t bytes = count * static_cast<uint32_t>(sizeof(T));
                if (m_WindowWrites)
                    std::memcpy(window->current, first, bytes);
                else
                    std::memcpy(first, window->current, bytes);
                window->Advance(bytes);
                return count;
            }
        }
        return SerializeValues(first, count, stride);
    }

    uint32_t m_Version = 0;
    Archive* m_Archive = nullptr;
    StreamCursor* m_Window = nullptr;
    StreamCursor* m_BoundWindow = nullptr;
    bool m_WindowWrites = false;
    bool m_WindowWanted = false;
    bool m_ReadsStreamInOrder = false;
    bool m_ScriptOutput = false;
};

class Reader : public Serializer {
public:
    bool IsReading() const override { return true; }
    bool IsWriting() const override { return false; }
};

class Writer : public Serializer {
public:
    bool IsReading() const override { return false; }
    bool IsWriting() const override { return true; }
};

// How every text is serialised: the label "Size" and the length as a 32-bit
// unsigned value, then, unless the text is empty, the label "String" and the
// characters (no terminator) inside a block. Reading replaces the text.
// Throws when a reader delivers fewer characters than the length it read.
void SerializeString(BasicString& text, Serializer& serializer);

} // namespace oxa
