#include <ozm_aisdk/ResPtr.h>
#include <ozm_aisdk/UserData.h>

#include <ozm_tavik/Resource.h>
#include <ozm_tavik/UserDataHolder.h>

#include <base/Exception.h>

#include <cstdio>

namespace ai {
namespace {

// The mix-in is a second base of the resource classes that have it, so it
// is reached by a cross cast, not through the resource's own class.
tavik::UserDataHolder& Holder(ResPtr& resource)
{
    tavik::Resource* found = resource.GetPtr();
    auto* holder = dynamic_cast<tavik::UserDataHolder*>(found);
    if (!holder) {
        char message[oxa::Exception::kSize];
        std::snprintf(message, sizeof message, "ResPtr::Cast Error: \n%s is not a base class of %s\n\nResource name: %s",
                      found->GetType()->GetName(), tavik::UserDataHolder::GetStaticType()->GetName(),
                      resource.GetName());
        throw oxa::Exception(message);
    }
    return *holder;
}

} // namespace

void UserDataHolderSetUserData(ResPtr& resource, ozm_base::Object* data) { Holder(resource).SetUserData(data); }

ozm_base::Object* UserDataHolderGetUserData(ResPtr& resource) { return Holder(resource).GetUserData(); }

} // namespace ai
