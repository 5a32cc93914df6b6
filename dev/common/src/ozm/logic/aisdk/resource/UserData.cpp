/*
 * Passes an object pointer to and from the UserDataHolder side of a resource, which CrossCast
 * looks up on each call.
 */
#include <ozm_aisdk/UserData.h>

#include "handle/CrossCast.h"

#include <ozm_tavik/UserDataHolder.h>

namespace ai {

void UserDataHolderSetUserData(ResPtr& resource, ozm_base::Object* data)
{
    CrossCast<tavik::UserDataHolder>(resource).SetUserData(data);
}

ozm_base::Object* UserDataHolderGetUserData(ResPtr& resource)
{
    return CrossCast<tavik::UserDataHolder>(resource).GetUserData();
}

} // namespace ai
