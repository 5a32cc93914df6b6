#include "RenderMethodRegistry.h"

#include <ozm_tavik/ZBoxRenderMethod.h>
#include <ozm_tavik/ZPlanesRenderMethod.h>
#include <ozm_tavik/ZipRenderMethod.h>

#include <iterator>

namespace tavik::render {

namespace {

template <class Method>
RenderMethodRegistration Row()
{
    return {Method::kClassID, Method::GetEditionClassName(), &Method::Register, &Method::Unregister};
}

// The geometry render method joins between the zip and z-planes methods, the
// texture-box render method last, each with the resource it draws.
const RenderMethodRegistration kRegistrations[] = {
    Row<ZipRenderMethod>(),
    Row<ZPlanesRenderMethod>(),
    Row<ZBoxRenderMethod>(),
};

} // namespace

std::span<const RenderMethodRegistration> GetRenderMethodRegistrations()
{
    return {std::begin(kRegistrations), std::end(kRegistrations)};
}

void RegisterRenderMethods()
{
    for (const RenderMethodRegistration& row : kRegistrations)
        row.m_Register(true);
}

void UnregisterRenderMethods()
{
    for (const RenderMethodRegistration& row : kRegistrations)
        row.m_Unregister();
}

} // namespace tavik::render
