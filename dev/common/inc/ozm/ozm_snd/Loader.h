#pragma once

#include <ozm_snd/Loadable.h>

#include <base/ClassDescriptor.h>
#include <base/Exception.h>
#include <base/Serializer.h>

namespace snd {

// Registers every class descriptor of the layer (done at start-up; callers
// that read files before may call it, it registers once).
void RegisterDescriptors();

// The class descriptor of a description class: writes the class name, then
// the fields inside a block; reading creates the object first.
template <class T>
class Loader : public oxa::ClassDescriptor {
public:
    explicit Loader(const char* className) : oxa::ClassDescriptor(className) {}

    void SerializeInstance(oxa::Serializer& serializer, void*& object) override
    {
        T* instance = nullptr;
        bool created = false;
        if (object) {
            instance = dynamic_cast<T*>(Loadable::FromHandle(object));
            if (!instance)
                throw oxa::Exception("This object is not of the class its descriptor stores!");
        } else {
            if (!serializer.IsReading())
                throw oxa::Exception("There is no object to write!");
            instance = new T;
            created = true;
        }
        try {
            if (serializer.IsWriting())
                serializer.Identify(GetClassName());
            serializer.Begin();
            instance->Serialize(serializer);
            serializer.End();
        } catch (...) {
            if (created)
                delete instance;
            throw;
        }
        object = static_cast<Loadable*>(instance)->GetHandle();
    }
};

} // namespace snd
