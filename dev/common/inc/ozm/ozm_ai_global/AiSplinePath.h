#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <ozm_base/Object.h>

#include <base/BezierCurve.h>
#include <base/ContainerAllocator.h>
#include <base/DescArg.h>
#include <base/Matrix44.h>
#include <base/RandomUniform.h>
#include <base/Signal.h>
#include <base/Vector3.h>

#include <cstdint>

namespace ai {

// Moves one scene node along a chain of cubic Bezier curves laid through a
// list of waypoints, one curve per pair of consecutive waypoints. Each
// curve's two inner control points are drawn at random inside a cylinder
// around its straight segment, so every build of the path wanders
// differently. The node advances uniformly in the curve parameter, at the
// speed of the curve's first waypoint; each finished curve is signalled, and
// so is the end of a non-looping run.
class AiSplinePath : public Ai {
public:
    // The settings of the curve that starts at a waypoint.
    struct path_section {
        // Length units per second along the chord.
        float speed = 0.0f;
        // Kept and settable; the motion does not use it.
        float acceleration = 0.0f;
        float minRadius = 0.0f;
        float maxRadius = 0.0f;
    };

    // The index of the curve just finished.
    using PathEndSignal = oxa::Signal<oxa::DescArg1<void, uint32_t>, 1>;
    using AllPathEndSignal = oxa::Signal<oxa::DescArg0<void>, 1>;

    static constexpr char kInstanceName[] = "AiSplinePath";

    static Ai* Create();

    AiSplinePath();
    ~AiSplinePath() override;
    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    // Each new waypoint takes the current speed, acceleration and radii.
    void AddWaypoint(const oxa::Vector3& position);
    void AddWaypoint(const oxa::Vector<oxa::Vector3>& positions);
    // The matrix's translation.
    void AddWaypoint(const oxa::Matrix44& matrix);
    // The translation of the node's global matrix.
    void AddWaypoint(const ResPtr& node);
    // The curves stay until the next Start rebuilds them.
    void RemoveAllWaypoint();

    // Settings of the curve starting at waypoint i; they count when that
    // curve is next loaded. An index without a waypoint is ignored.
    void SetSpeedAtIndex(uint32_t index, const float& speed);
    void SetAccelerationAtIndex(uint32_t index, const float& acceleration);
    void SetRadiusRangeAtPathIndex(uint32_t index, float minRadius, float maxRadius);

    // For waypoints added later.
    void SetSpeed(float speed) { m_speed = speed; }
    void SetLooping(bool looping) { m_looping = looping; }
    void SetGeometry(ResPtr geometry) { m_geometry = geometry; }
    float GetMinRadius() const { return m_min_cylinder_ray; }
    float GetMaxRadius() const { return m_max_cylinder_ray; }
    // The number of curves.
    uint32_t GetMaxPath() const { return static_cast<uint32_t>(m_curves.size()); }

    // Takes effect at the next Start.
    void SetCurrentPath(uint32_t index) { m_currentPath = index; }

    // Rebuilds the curves when the waypoints changed and runs the current
    // curve from its start.
    void Start();
    void Stop();
    // Pause keeps the place on the curve; Resume goes on from it.
    void Pause();
    void Resume();

    PathEndSignal& GetSignalPathEnd() { return m_signalPathEnd; }
    AllPathEndSignal& GetSignalAllPathEnd() { return m_signalAllPathEnd; }

    // The shared generator of the random control points.
    static oxa::RandomUniform& GetRandom() { return m_sRandom; }

protected:
    virtual void OnDoFrame(uint32_t elapsedMs, uint32_t frameNumber);

    void _SetCurrentPath(uint32_t index);
    void GenerateAllRandomSpline();
    void GenerateBezierCurve(oxa::BezierCurve& out, const oxa::Vector3& start, const oxa::Vector3& end,
                             path_section section);

    bool IsStopped() const { return m_stopped; }
    const oxa::Vector<oxa::BezierCurve>& GetCurves() const { return m_curves; }
    const oxa::Vector<path_section>& GetSections() const { return m_sections; }
    const oxa::Vector<oxa::Vector3>& GetWaypoints() const { return m_waypoints; }

private:
    PathEndSignal m_signalPathEnd;
    AllPathEndSignal m_signalAllPathEnd;
    float m_speed = 0.0f;
    float m_accel = 0.0f;
    float m_min_cylinder_ray = 0.0f;
    float m_max_cylinder_ray = 0.0f;
    bool m_curvesOutOfDate = true;
    bool m_stopped = false;
    bool m_looping = true;
    oxa::Vector<oxa::Vector3> m_waypoints;
    oxa::Vector<oxa::BezierCurve> m_curves;
    oxa::Vector<path_section> m_sections;
    path_section m_currentSection;
    uint32_t m_elapsed = 0;
    uint32_t m_currentPath = 0;
    float m_chord = 0.0f;
    oxa::BezierCurve m_currentCurve;
    bool m_bGenerateSmoothPath = false;
    oxa::Vector3 m_pendingFirstControlPoint{0.0f, 0.0f, 0.0f};
    ResPtr m_geometry;

    static oxa::RandomUniform m_sRandom;
};

// A spline path whose waypoints are up to twenty scene nodes named in its
// init file.
class AiSplinePathLoadWaypoint : public AiSplinePath {
public:
    static constexpr char kInstanceName[] = "AiSplinePathLoadWaypoint";
    static constexpr uint32_t kWaypointNameCount = 20;

    static Ai* Create();

    ~AiSplinePathLoadWaypoint() override;
    void OnLoadInitStruct(InitStruct& init) override;
};

} // namespace ai
