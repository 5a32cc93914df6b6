#include <ozm_tavik/CollisionManager.h>

#include <algorithm>

namespace tavik {

CCollisionManager* CCollisionManager::ms_SingletonInstance = nullptr;

CCollisionManager* CCollisionManager::GetSingletonInstance()
{
    if (!ms_SingletonInstance)
        ms_SingletonInstance = new CCollisionManager();
    return ms_SingletonInstance;
}

void CCollisionManager::DestroySingletonInstance()
{
    delete ms_SingletonInstance;
    ms_SingletonInstance = nullptr;
}

void CCollisionManager::Register(GeometryResource* geometry)
{
    if (geometry && !IsRegistered(geometry))
        m_Registered.push_back(geometry);
}

void CCollisionManager::Unregister(GeometryResource* geometry)
{
    m_Registered.erase(std::remove(m_Registered.begin(), m_Registered.end(), geometry), m_Registered.end());
}

bool CCollisionManager::IsRegistered(const GeometryResource* geometry) const
{
    return std::find(m_Registered.begin(), m_Registered.end(), geometry) != m_Registered.end();
}

} // namespace tavik
