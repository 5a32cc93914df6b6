#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <ozm_base/Any.h>

namespace tavik {
class Resource;
}

namespace ai {

// Fades the 2D widgets directly under a top widget with an interpolator:
// each value v gives them alpha 1 - v. Held by its menu, which reads its
// keys and activates it.
class WidgetTransitionFade : public Ai {
public:
    WidgetTransitionFade() = default;
    WidgetTransitionFade(const WidgetTransitionFade&) = delete;
    WidgetTransitionFade& operator=(const WidgetTransitionFade&) = delete;
    ~WidgetTransitionFade() override = default;

    // Lists the children anew each time, so a second activation does not
    // fade any widget twice.
    void OnActivate() override;
    void Serialize(InitStruct& init);

    // A value that is not a float changes nothing.
    void OnInterpolatorFade(tavik::Resource* resource, ozm_base::Any& value);

    const ResPtrList& GetWidgets() const { return m_widgets; }

private:
    ResPtr m_interpolator;
    ResPtr m_topWidget;
    ResPtrList m_widgets;
};

} // namespace ai
