#pragma once

#include <ozm_snd/Loadable.h>

#include <base/Exception.h>
#include <base/Serializer.h>

#include <cstdint>
#include <string>

namespace snd::fields {

// A text as the base serializer stores it ("Size", then "String" and the
// characters in a block).
void Text(oxa::Serializer& serializer, std::string& text);
// A labelled text in a block of its own.
void NamedText(oxa::Serializer& serializer, const char* label, std::string& text);
// A labelled u32 count; on reading, a count the stream cannot hold is
// refused before anything is sized by it.
uint32_t Count(oxa::Serializer& serializer, const char* label, uint32_t count);

// A tagged object of the archive; an object of another class than the one
// the layout expects is deleted and refused.
Loadable* LoadAny(oxa::Serializer& serializer);
[[noreturn]] void RefuseClass(Loadable* loaded, const char* expected);
void SaveTagged(oxa::Serializer& serializer, Loadable& object);

template <class T>
T* LoadTagged(oxa::Serializer& serializer, const char* expected)
{
    Loadable* loaded = LoadAny(serializer);
    T* object = dynamic_cast<T*>(loaded);
    if (!object)
        RefuseClass(loaded, expected);
    return object;
}

// "ValidPointer", then the tagged object when there is one. Reading replaces
// the pointer (the caller owns what it held).
template <class T>
void Pointer(oxa::Serializer& serializer, const char* label, T*& pointer, const char* expected)
{
    serializer.Identify(label);
    serializer.Identify("ValidPointer");
    bool valid = pointer != nullptr;
    serializer.Serialize(valid);
    if (serializer.IsReading()) {
        pointer = valid ? LoadTagged<T>(serializer, expected) : nullptr;
        return;
    }
    if (valid)
        SaveTagged(serializer, *pointer);
}

} // namespace snd::fields
