/*
 * Destroys the user data together with its holder, which therefore owns it.
 */
#include <ozm_tavik/UserDataHolder.h>

namespace tavik {

const ozm_base::Class UserDataHolder::ms_class("UserDataHolder", &ozm_base::Object::ms_class, 0, nullptr);

UserDataHolder::~UserDataHolder()
{
    delete m_UserData;
}

} // namespace tavik
