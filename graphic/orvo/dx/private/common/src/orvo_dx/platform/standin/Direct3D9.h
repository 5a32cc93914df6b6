#pragma once

// The stand-in's Direct3D objects. Every object counts its references and
// counts itself among the live stand-in objects, so that a test can tell
// that the back end released everything it took.

#include "D3D9Types.h"

class StandInObject {
public:
    StandInObject(const StandInObject&) = delete;
    StandInObject& operator=(const StandInObject&) = delete;

    ULONG AddRef() { return ++m_references; }
    // Deletes the object with its last reference.
    ULONG Release();

protected:
    StandInObject();
    virtual ~StandInObject();

private:
    ULONG m_references = 1;
};

class IDirect3D9 : public StandInObject {
public:
    IDirect3D9() = default;

protected:
    ~IDirect3D9() override = default;
};

// Null when the script asks the creation to fail.
IDirect3D9* Direct3DCreate9(UINT sdkVersion);
