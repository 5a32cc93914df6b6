#pragma once

namespace ozm_base {
class Object;
}

namespace ai {

class ResPtr;

// The logic object kept by a resource that carries user data (its class has
// the framework's user-data mix-in; any other raises the handle's cast
// error). The resource owns the object and deletes it with itself; storing
// another pointer does not delete the one stored before.
void UserDataHolderSetUserData(ResPtr& resource, ozm_base::Object* data);
ozm_base::Object* UserDataHolderGetUserData(ResPtr& resource);

} // namespace ai
