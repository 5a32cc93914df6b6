#pragma once

#include <cstdint>
#include <vector>

namespace tavik {

class GeometryResource;

// The picking manager: the set of geometries that take part in cursor
// picking, and the flag that tells the frame update to run its
// end-of-signalling step. Geometries register while their collision events
// are on and they are active and not paused.
class CCollisionManager {
public:
    static CCollisionManager* GetSingletonInstance();
    static CCollisionManager* GetSingletonInstanceFast() { return ms_SingletonInstance; }
    // Class-wide state goes with it (tests start from a fresh manager).
    static void DestroySingletonInstance();

    CCollisionManager(const CCollisionManager&) = delete;
    CCollisionManager& operator=(const CCollisionManager&) = delete;

    // Adding a registered geometry again, or removing one that is not
    // registered, changes nothing.
    void Register(GeometryResource* geometry);
    void Unregister(GeometryResource* geometry);
    bool IsRegistered(const GeometryResource* geometry) const;
    uint32_t GetRegisteredCount() const { return static_cast<uint32_t>(m_Registered.size()); }

    // The manager's own signalling flag: set while it emits cursor signals.
    bool GetSignaling() const { return m_Signaling; }
    // A second flag that asks for the end-of-signalling step of the next
    // frame update.
    void SetSignaling(bool signaling) { m_SignalingRequested = signaling; }
    bool IsSignalingRequested() const { return m_SignalingRequested; }

private:
    CCollisionManager() = default;
    ~CCollisionManager() = default;

    static CCollisionManager* ms_SingletonInstance;

    std::vector<GeometryResource*> m_Registered; // not owned
    bool m_Signaling = false;
    bool m_SignalingRequested = false;
};

} // namespace tavik
