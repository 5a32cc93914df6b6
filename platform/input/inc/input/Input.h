#pragma once

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>

#include <cstdint>

namespace input {

class CInputCatalog;
class CInputData;
class CInputFactory;
class CInputSetting;

// The root of the input library: a data set of named settings and catalogs,
// the device factory its back end made, and the current setting and catalog.
// The one object is made by `CreateInstance`, of the root class the program
// links (see InputPlatform.h). Nothing of the library raises: lookups give
// null, commands and initialisation false.
class CInput {
    OXA_GENERAL_ALLOCATION_OPERATORS
public:
    static CInput* Instance;

    // Makes and initialises the root once; later calls keep the first one.
    static void CreateInstance(void* window);
    static bool IsCreated() { return Instance != nullptr; }
    static void DeleteInstance();

    virtual ~CInput();
    CInput(const CInput&) = delete;
    CInput& operator=(const CInput&) = delete;

    virtual void Resume();
    virtual void Pause();
    // Once per frame (time in milliseconds): the devices' newest samples reach
    // their controls, then the current catalog is evaluated.
    virtual void Read(uint32_t time);
    // Starts from a clean data set with an empty "Default" setting and catalog.
    virtual bool Initialize();
    virtual void Close();
    virtual void PrintOut() const;

    void SetCurrentSetting(const char* name);
    void SetCurrentCatalog(const char* name);

    // Lower-cases the ASCII capitals in place; every other byte, from 0x80
    // too, stays as it is.
    static void ToLowercase(oxa::BasicString& text);
    // Accept a message and report nothing.
    static void Error(const char*) {}
    static void Warning(const char*) {}

    uint32_t m_errorCategory;
    CInputData* m_data;
    bool m_paused;
    CInputFactory* m_factory;
    CInputSetting* m_setting;
    CInputCatalog* m_catalog;

protected:
    CInput();
};

} // namespace input
