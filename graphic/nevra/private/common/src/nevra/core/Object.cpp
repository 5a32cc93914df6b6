/*
 * Copying takes nothing from the source object, and the matrix refresh hook does nothing here.
 */
#include <nevra/Object.h>

namespace nevra {

Object::Object(const Object&, orvo::EnumCloneType) : orvo::Resource() {}

void Object::OnRefreshMatrix(const oxa::Matrix44&) {}

} // namespace nevra
