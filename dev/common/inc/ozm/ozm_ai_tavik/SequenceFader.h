#pragma once

#include <ozm_aisdk/ResPtr.h>

#include <ozm_tavik/InterpolatorLinear.h>

#include <base/DescArg.h>
#include <base/Signal.h>
#include <base/SlotHolder.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace ozm_base {
class Any;
}

namespace tavik {
class GeometryResource;
class Resource;
} // namespace tavik

namespace ai {

// Shows an ordered row of geometries as a count: a count of n shows the
// first n (alpha 1) and hides the others (alpha 0). The count moves at once
// (SetTo) or one geometry at a time, each faded over the fading speed with
// an optional sound (FadeTo); the fading-finished signal tells when the
// requested count is reached. A plain object that its owner feeds.
class SequenceFader {
public:
    // How an alpha reaches a geometry.
    enum FadingMethod : uint32_t {
        FADING_METHOD_BLEND_ALPHA = 0,
        FADING_METHOD_VERTEX_DIFFUSE_ALPHA = 1,
        FADING_METHOD_BOTH = 2,
    };

    using FadingFinishedSignal = oxa::Signal<oxa::DescArg1<void, SequenceFader*>, 1>;

    explicit SequenceFader(FadingMethod method);
    // A copy shows the same row and count with an interpolator of its own,
    // idle, and a signal without listeners.
    SequenceFader(const SequenceFader& other);
    SequenceFader& operator=(const SequenceFader& other);
    virtual ~SequenceFader();

    // Appends the handle's geometry; "NULL" appends an empty entry that
    // keeps its place and is skipped when alphas are applied. A resource
    // that is no geometry raises the handle's cast error.
    void AddGeometry(ResPtr& geometry);
    uint32_t GetGeometryCount() const { return static_cast<uint32_t>(m_geometries.size()); }

    // Milliseconds per geometry; 0 makes FadeTo act as SetTo.
    void SetGeometryFadingSpeed(uint32_t milliseconds);
    void SetSound(ResPtr& fadeIn, ResPtr& fadeOut);

    // Both hold the count to the number of entries.
    void SetTo(uint32_t count);
    // A step in progress runs to its end; the following steps head for the
    // new target.
    void FadeTo(uint32_t count);

    uint32_t GetTargetValue() const { return m_targetValue; }
    uint32_t GetCount() const { return m_count; }
    bool IsFading() const { return m_interpolator->Playing(); }

    // Hold and continue a step, as a pause of the interpolator's context.
    void Pause();
    void Resume();

    FadingFinishedSignal& GetSignalFadingFinished() { return m_signalFadingFinished; }

private:
    void Connect();
    void PerformFading();
    void SetAllVisibility();
    void SetOneAlpha(tavik::GeometryResource* geometry, float alpha) const;
    void OnInterpolatorValueChanged(tavik::Resource* sender, ozm_base::Any& value);
    void OnInterpolatorFinished(tavik::Resource* sender);

    FadingFinishedSignal m_signalFadingFinished;
    // Not owned: the geometries live in the owner's context.
    std::vector<tavik::GeometryResource*> m_geometries;
    tavik::GeometryResource* m_currentGeometry = nullptr;
    std::unique_ptr<tavik::InterpolatorLinear<float>> m_interpolator;
    FadingMethod m_fadingMethod;
    uint32_t m_fadingSpeed = 1000;
    uint32_t m_count = 0;
    uint32_t m_targetValue = 0;
    ResPtr m_fadeInSound{"NULL"};
    ResPtr m_fadeOutSound{"NULL"};
    oxa::SlotHolder m_connections;
};

} // namespace ai
