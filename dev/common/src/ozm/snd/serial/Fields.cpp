/*
 * Stores and loads the building blocks shared by the layouts of the sound classes: texts, counts
 * and tagged objects. Texts and counts use one call for both directions, while objects have
 * separate loading and saving functions; input that does not fit ends in an exception.
 */
#include "Fields.h"

#include <base/ClassDescriptor.h>
#include <base/ContainerAllocator.h>

#include <cstdio>

namespace snd::fields {

void Text(oxa::Serializer& serializer, std::string& text)
{
    oxa::BasicString stored(text.c_str());
    oxa::SerializeString(stored, serializer);
    if (serializer.IsReading())
        text.assign(stored.c_str(), stored.size());
}

void NamedText(oxa::Serializer& serializer, const char* label, std::string& text)
{
    serializer.Identify(label);
    serializer.Begin();
    Text(serializer, text);
    serializer.End();
}

uint32_t Count(oxa::Serializer& serializer, const char* label, uint32_t count)
{
    serializer.Identify(label);
    serializer.Serialize(count);
    if (serializer.IsReading() && count > serializer.GetTextCapacity())
        throw oxa::Exception("The sound description holds a count larger than its data!");
    return count;
}

Loadable* LoadAny(oxa::Serializer& serializer)
{
    void* handle = serializer.Load();
    // A null handle gives null without an error here, and LoadTagged then refuses it. A handle
    // that is not null but yields no Loadable throws.
    Loadable* loaded = Loadable::FromHandle(handle);
    if (!loaded && handle)
        throw oxa::Exception("The sound description holds an object of another library!");
    return loaded;
}

void RefuseClass(Loadable* loaded, const char* expected)
{
    // The caller gives the object up here, so it is freed before the exception leaves; deleting
    // null does nothing.
    delete loaded;
    char message[256];
    std::snprintf(message, sizeof(message), "The sound description holds another class where a %s is expected!",
                  expected);
    throw oxa::Exception(message);
}

void SaveTagged(oxa::Serializer& serializer, Loadable& object)
{
    oxa::ClassDescriptor* descriptor = object.GetClassDescriptor();
    if (!descriptor)
        throw oxa::Exception("This sound description object has no class descriptor!");
    serializer.Save(*descriptor, object.GetHandle());
}

} // namespace snd::fields
