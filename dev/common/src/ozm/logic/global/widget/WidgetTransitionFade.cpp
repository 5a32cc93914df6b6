/*
 * Fades the 2D widgets below a top widget as an interpolator sends its values.
 */
#include <ozm_ai_global/WidgetTransitionFade.h>

#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Interpolator.h>
#include <ozm_aisdk/Widget.h>

namespace ai {

void WidgetTransitionFade::Serialize(InitStruct& init)
{
    init.ReadMember("m_interpolator", m_interpolator, ResPtr("NULL"));
    init.ReadMember("m_topWidget", m_topWidget, ResPtr("NULL"));
}

void WidgetTransitionFade::OnActivate()
{
    // Emptied first so that another activation does not list widgets twice. Children added later
    // are not faded until then.
    m_widgets.clear();
    m_topWidget.GetChildren(m_widgets, Widget2DClass());
    Connect(InterpolatorGetSignalValueChanged(m_interpolator), this, &WidgetTransitionFade::OnInterpolatorFade, 0);
}

void WidgetTransitionFade::OnInterpolatorFade(tavik::Resource*, ozm_base::Any& value)
{
    // A value that is not a float gives null and is ignored.
    const float* const fade = value.Get<float>();
    if (!fade)
        return;
    // The fade runs against the alpha: a value of 0.25 leaves the widgets at 0.75.
    for (const ResPtr& widget : m_widgets)
        WidgetSetAlpha(widget, 1.0f - *fade);
}

} // namespace ai
