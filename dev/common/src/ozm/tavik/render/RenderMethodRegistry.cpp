/*
 * Builds one constant table of render method classes from their own static members, and walks it
 * forwards both to register and to unregister them.
 */
#include "RenderMethodRegistry.h"

#include <ozm_tavik/GeometryRenderMethod.h>
#include <ozm_tavik/TextureBoxRenderMethod.h>
#include <ozm_tavik/ZBoxRenderMethod.h>
#include <ozm_tavik/ZPlanesRenderMethod.h>
#include <ozm_tavik/ZipRenderMethod.h>

#include <iterator>

namespace tavik::render {

namespace {

// A class fits the table only if it offers these four static members with matching signatures;
// otherwise its row does not compile.
template <class Method>
RenderMethodRegistration Row()
{
    return {Method::kClassID, Method::GetEditionClassName(), &Method::Register, &Method::Unregister};
}

const RenderMethodRegistration kRegistrations[] = {
    Row<ZipRenderMethod>(),
    Row<GeometryRenderMethod>(),
    Row<ZPlanesRenderMethod>(),
    Row<ZBoxRenderMethod>(),
    Row<TextureBoxRenderMethod>(),
};

} // namespace

std::span<const RenderMethodRegistration> GetRenderMethodRegistrations()
{
    return {std::begin(kRegistrations), std::end(kRegistrations)};
}

void RegisterRenderMethods()
{
    // The argument is the listed flag, the same for all rows.
    for (const RenderMethodRegistration& row : kRegistrations)
        row.m_Register(true);
}

void UnregisterRenderMethods()
{
    for (const RenderMethodRegistration& row : kRegistrations)
        row.m_Unregister();
}

} // namespace tavik::render
