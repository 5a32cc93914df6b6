#pragma once

#include <ozm_base/TypeBase.h>

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>
#include <base/Matrix44.h>
#include <base/Vector2.h>
#include <base/Vector3.h>

#include <memory>

namespace tavik {

class CursorResource;
class GeometryResource;
class GraphicOverlay;

// A cursor the cursor manager moves: each frame it gets the cursor point, in
// full-viewport coordinates, and the camera's transformation matrix.
class CCursor {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    static const ozm_base::Class ms_class;

    CCursor() = default;
    CCursor(const CCursor&) = delete;
    CCursor& operator=(const CCursor&) = delete;

    virtual const ozm_base::Class* GetType() const { return &ms_class; }
    virtual ~CCursor() = default;
    virtual void SetPosition(const oxa::Vector2& position, const oxa::Matrix44& cameraMatrix) = 0;

    static const ozm_base::Class* GetStaticType() { return &ms_class; }
};

// The hand drawn in 3D in front of the panorama. It is placed in front of the
// cursor camera under the cursor point, turned to face along the ray through
// it, and, while adjusting for speed, lags behind and leans with the speed of
// the view. Its shape constants are those of its description, which it shares
// with every hand made from it (the hand side included).
class CCursor3D : public CCursor {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    enum eHandSide { HAND_LEFT = 0, HAND_RIGHT = 1 };

    static const ozm_base::Class ms_class;

    // Neither the actor nor the description is owned.
    CCursor3D(GeometryResource* actor, CursorResource* description);

    const ozm_base::Class* GetType() const override { return &ms_class; }
    // Sets the hand actor's local matrix; the camera matrix is the cursor
    // camera's placement in the world.
    void SetPosition(const oxa::Vector2& position, const oxa::Matrix44& cameraMatrix) override;

    void SetHandSide(eHandSide side);
    eHandSide GetHandSide() const;
    void SetBlendColor(float red, float green, float blue);
    void SetAdjustForSpeed(bool adjust) { m_adjustForSpeed = adjust; }
    bool GetAdjustForSpeed() const { return m_adjustForSpeed; }

    GeometryResource* GetActor() const { return m_actor; }
    CursorResource* GetResource() const { return m_resource; }
    // The smoothing state of the last frame: lag and yaw, pitch, roll.
    const oxa::Vector2& GetPrevDisplacement() const { return m_prevDisplacement; }
    const float* GetPrevAngles() const { return m_prevAngles; }

    static const ozm_base::Class* GetStaticType() { return &ms_class; }

private:
    // Needs the cursor camera (the render module's): none gives the origin.
    void CursorSpaceToCameraSpace(oxa::Vector3& out, const oxa::Vector2& p) const;
    void Compute3DCursorOrientation(float& yaw, float& pitch, float& roll, const oxa::Vector2& p) const;
    void ComputeDisplacementFromVelocity(oxa::Vector2& out, const oxa::Vector3& velocity);
    void ComputeOrientationFromVelocity(float& yaw, float& pitch, float& roll, const oxa::Vector3& velocity);

    CursorResource* m_resource;
    GeometryResource* m_actor;
    bool m_adjustForSpeed = true;
    float m_prevAngles[3] = {0.0f, 0.0f, 0.0f};
    oxa::Vector2 m_prevDisplacement{0.0f, 0.0f};
};

// A flat rectangle centred on the cursor point, in full-viewport units.
class CCursorGraphicOverlay : public CCursor {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    static const ozm_base::Class ms_class;

    // A shown, untextured rectangle of that size.
    CCursorGraphicOverlay(float width, float height);
    ~CCursorGraphicOverlay() override;

    const ozm_base::Class* GetType() const override { return &ms_class; }
    // The matrix plays no part: the rectangle lies on the screen.
    void SetPosition(const oxa::Vector2& position, const oxa::Matrix44& cameraMatrix) override;

    GraphicOverlay* GetOverlay() const { return m_overlay.get(); }

    static const ozm_base::Class* GetStaticType() { return &ms_class; }

protected:
    // A new hidden overlay from (-width/2, -height/2) to (width/2, height/2).
    static GraphicOverlay* CreateSpriteGraphicOverlay(float width, float height);

private:
    std::unique_ptr<GraphicOverlay> m_overlay;
};

// The target sprite: the rectangle textured from an image file.
class CCursorSprite : public CCursorGraphicOverlay {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    static const ozm_base::Class ms_class;

    // A file that cannot be read leaves the rectangle untextured (reported by
    // the texture loader). An empty path gives the built-in pointer: a ring
    // around the cursor point, light with a dark edge, seen on any picture.
    CCursorSprite(const oxa::BasicString& texturePath, float width, float height);

    const ozm_base::Class* GetType() const override { return &ms_class; }

    static const ozm_base::Class* GetStaticType() { return &ms_class; }
};

} // namespace tavik
