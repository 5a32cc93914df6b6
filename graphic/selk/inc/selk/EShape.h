#pragma once

#include <selk/Randomizer.h>
#include <selk/Solver.h>

#include <base/ContainerAllocator.h>
#include <base/Matrix44.h>
#include <base/Vector3.h>

#include <cstddef>
#include <cstdint>

namespace selk {

class IAccelerationV3;
class IPositionV3;
class IVelocityV3;

// A generating solver that gives each new particle a position on or inside
// a shape placed by a matrix, a launch velocity and no acceleration. The
// matrix's axes are used as they stand, so a scaled matrix scales both the
// shape and the velocities. All the velocities of one generation are drawn
// before all its positions.
class EShape : public Solver {
public:
    enum ShapeType : uint32_t {
        ShapePoint = 0,
        ShapeRectangle = 1,
        ShapeCircle = 2,
        ShapeCircleEdge = 3,
        ShapeCylinder = 4,
        ShapeCylinderEdge = 5,
        ShapeSphere = 6,
        ShapeHalfSphere = 7,
        ShapeBox = 8,
    };
    enum VelocityType : uint32_t {
        VelocityAxis = 0, // along the Y axis
        VelocityFan = 1,  // spread towards the X axis
        VelocityCone = 2, // spread towards the X and Z axes
    };

    EShape() = default;

    const oxa::Matrix44& GetGlobalMatrix() const { return m_GlobalMatrix; }
    // Particles generated from here on use the new frame.
    virtual void SetGlobalMatrix(const oxa::Matrix44& matrix);

    void SetVelocityType(VelocityType type) { m_VelocityType = type; }
    VelocityType GetVelocityType() const { return m_VelocityType; }
    // Index 0 spreads towards X, 1 towards Z; other indices are ignored.
    void SetVelocityAngle(uint32_t index, float radians);
    // Indices 0 to 2; other indices are ignored.
    void SetPositionParam(uint32_t index, float value);
    void SetSpeed(const VariableData<float>& speed) { m_Speed = speed; }
    const VariableData<float>& GetSpeed() const { return m_Speed; }
    ShapeType GetShapeType() const { return m_ShapeType; }

    bool Initialize(ParticleSystem* system) override;
    void Shutdown() override;
    // Zero accelerations and launch velocities; the shapes add positions.
    void GenerateNewParticles(uint32_t count) override;
    void GenerateNewParticles(const oxa::List<uint32_t>& indices) override;

protected:
    template <uint32_t Code>
    struct ShapeTypeToType {};
    template <uint32_t Code>
    struct VelocityTypeToType {};

    explicit EShape(ShapeType type) : m_ShapeType(type) {}

    void GeneratePosition(oxa::Vector3& out, ShapeTypeToType<ShapePoint>);
    void GeneratePosition(oxa::Vector3& out, ShapeTypeToType<ShapeRectangle>);
    void GeneratePosition(oxa::Vector3& out, ShapeTypeToType<ShapeCircle>);
    void GeneratePosition(oxa::Vector3& out, ShapeTypeToType<ShapeCircleEdge>);
    void GeneratePosition(oxa::Vector3& out, ShapeTypeToType<ShapeCylinder>);
    void GeneratePosition(oxa::Vector3& out, ShapeTypeToType<ShapeCylinderEdge>);
    void GeneratePosition(oxa::Vector3& out, ShapeTypeToType<ShapeSphere>);
    void GeneratePosition(oxa::Vector3& out, ShapeTypeToType<ShapeHalfSphere>);
    void GeneratePosition(oxa::Vector3& out, ShapeTypeToType<ShapeBox>);
    void GenerateVelocity(oxa::Vector3& out, VelocityTypeToType<VelocityAxis>);
    void GenerateVelocity(oxa::Vector3& out, VelocityTypeToType<VelocityFan>);
    void GenerateVelocity(oxa::Vector3& out, VelocityTypeToType<VelocityCone>);

    // The next uniform draw of the shared generator, from the block the
    // pass drew at its start, in the order the rules take them: the rules
    // run only inside a pass.
    float Draw() { return *m_NextDraw++; }

    // One pass of the shape's position rule over the indices.
    template <ShapeType Type, class Indices>
    void GeneratePositions(const Indices& indices);

private:
    // Draws the next `count` values of the shared generator in one block,
    // for Draw to hand out.
    void DrawBlock(size_t count);
    template <class Indices>
    void GenerateMotion(const Indices& indices);
    template <uint32_t Code, class Indices>
    void GenerateVelocities(const Indices& indices);

    oxa::Matrix44 m_GlobalMatrix = oxa::Matrix44::Identity;
    oxa::Vector3 m_AxisX = oxa::Vector3::BaseI;
    oxa::Vector3 m_AxisY = oxa::Vector3::BaseJ;
    oxa::Vector3 m_AxisZ = oxa::Vector3::BaseK;
    oxa::Vector3 m_Origin = oxa::Vector3::Zero;
    VelocityType m_VelocityType = VelocityAxis;
    VariableData<float> m_Speed{0.0f, 1.0f};
    float m_VelocityAngles[2] = {0.0f, 0.0f};
    ShapeType m_ShapeType = ShapePoint;
    float m_PositionParams[3] = {0.0f, 0.0f, 0.0f};
    IPositionV3* m_Positions = nullptr;
    IVelocityV3* m_Velocities = nullptr;
    IAccelerationV3* m_Accelerations = nullptr;
    // A pass's draws, and the next one Draw hands out (null outside a pass).
    oxa::Vector<float> m_Draws;
    const float* m_NextDraw = nullptr;
};

// A shape of one code: the motion of EShape, then the code's positions.
template <EShape::ShapeType Type, uint32_t Id>
class EShapeOf : public EShape {
public:
    static constexpr uint32_t ClassID = Id;

    static SolverType GetClassSolverType() { return SolverTypeEmitter; }

    EShapeOf() : EShape(Type) {}

    void GenerateNewParticles(uint32_t count) override;
    void GenerateNewParticles(const oxa::List<uint32_t>& indices) override;
    uint32_t GetClassID() const override { return ClassID; }
    SolverType GetSolverType() const override { return GetClassSolverType(); }
};

extern template class EShapeOf<EShape::ShapePoint, 0x49C00194>;
extern template class EShapeOf<EShape::ShapeRectangle, 0x49C00195>;
extern template class EShapeOf<EShape::ShapeCircle, 0x49C00196>;
extern template class EShapeOf<EShape::ShapeCircleEdge, 0x49C00197>;
extern template class EShapeOf<EShape::ShapeCylinder, 0x49C00198>;
extern template class EShapeOf<EShape::ShapeCylinderEdge, 0x49C00199>;
extern template class EShapeOf<EShape::ShapeSphere, 0x49C0019A>;
extern template class EShapeOf<EShape::ShapeHalfSphere, 0x49C0019B>;
extern template class EShapeOf<EShape::ShapeBox, 0x49C0019C>;

// Every particle at the origin.
class EPoint final : public EShapeOf<EShape::ShapePoint, 0x49C00194> {};

// Half sizes along X and Z.
class ERectangle final : public EShapeOf<EShape::ShapeRectangle, 0x49C00195> {
public:
    void SetWidth(float halfWidth) { SetPositionParam(0, halfWidth); }
    void SetHeight(float halfHeight) { SetPositionParam(1, halfHeight); }
};

// A disc in the X–Z plane; its radius is drawn uniformly, so points crowd
// towards the centre.
class ECircle final : public EShapeOf<EShape::ShapeCircle, 0x49C00196> {
public:
    void SetRadius(float radius) { SetPositionParam(0, radius); }
};

class ECircleEdge final : public EShapeOf<EShape::ShapeCircleEdge, 0x49C00197> {
public:
    void SetRadius(float radius) { SetPositionParam(0, radius); }
};

// Hangs from its top disc towards −Y.
class ECylinder final : public EShapeOf<EShape::ShapeCylinder, 0x49C00198> {
public:
    void SetRadius(float radius) { SetPositionParam(0, radius); }
    void SetHeight(float height) { SetPositionParam(1, height); }
};

class ECylinderEdge final : public EShapeOf<EShape::ShapeCylinderEdge, 0x49C00199> {
public:
    void SetRadius(float radius) { SetPositionParam(0, radius); }
    void SetHeight(float height) { SetPositionParam(1, height); }
};

class ESphere final : public EShapeOf<EShape::ShapeSphere, 0x49C0019A> {
public:
    void SetRadius(float radius) { SetPositionParam(0, radius); }
};

// The half on the side of +Z.
class EHalfSphere final : public EShapeOf<EShape::ShapeHalfSphere, 0x49C0019B> {
public:
    void SetRadius(float radius) { SetPositionParam(0, radius); }
};

// Half sizes along X, Z and Y.
class EBox final : public EShapeOf<EShape::ShapeBox, 0x49C0019C> {
public:
    void SetWidth(float halfWidth) { SetPositionParam(0, halfWidth); }
    void SetHeight(float halfHeight) { SetPositionParam(1, halfHeight); }
    void SetDepth(float halfDepth) { SetPositionParam(2, halfDepth); }
};

} // namespace selk
