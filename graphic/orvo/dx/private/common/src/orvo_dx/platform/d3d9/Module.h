#pragma once

#include "D3D9.h"

namespace orvo_api {

// The Direct3D object obtained by Init; null before, after Shutdown and when
// the platform gave none.
IDirect3D9* GetDirect3D();

} // namespace orvo_api

namespace orvo_dx {

// Obtains the Direct3D object unless one is held; releases it.
void CreateDirect3D();
void ReleaseDirect3D();
// Whether Init obtained the Direct3D object.
bool IsInitialised();

} // namespace orvo_dx
