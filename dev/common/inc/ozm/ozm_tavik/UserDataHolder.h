#pragma once

#include <ozm_base/Object.h>

namespace tavik {

// Mix-in of the resources and widgets that carry one user-data object. The
// holder owns the object it holds when it is destroyed; storing a new
// pointer does not delete the previous object (its owner is the caller).
class UserDataHolder : public ozm_base::Object {
public:
    static const ozm_base::Class ms_class;

    UserDataHolder() = default;
    UserDataHolder(const UserDataHolder&) = delete;
    UserDataHolder& operator=(const UserDataHolder&) = delete;
    ~UserDataHolder() override;

    const ozm_base::Class* GetType() const override { return &ms_class; }
    static const ozm_base::Class* GetStaticType() { return &ms_class; }

    void SetUserData(ozm_base::Object* data) { m_UserData = data; }
    ozm_base::Object* GetUserData() const { return m_UserData; }

private:
    ozm_base::Object* m_UserData = nullptr;
};

} // namespace tavik
