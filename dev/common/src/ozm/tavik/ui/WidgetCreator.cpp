/*
 * Maps the type names in widget files to functions that make a new widget of that type. The table
 * is filled once, in the constructor, and only read afterwards, by a lookup that tells whether a
 * name is known and by one that creates the widget. A new widget class must be entered here before
 * a file can name it.
 */
#include <ozm_tavik/Button.h>
#include <ozm_tavik/Canvas.h>
#include <ozm_tavik/ComboBox.h>
#include <ozm_tavik/Credits.h>
#include <ozm_tavik/Label.h>
#include <ozm_tavik/ListBox.h>
#include <ozm_tavik/ListBoxItem.h>
#include <ozm_tavik/PanelButton.h>
#include <ozm_tavik/PanelWidget.h>
#include <ozm_tavik/Popup.h>
#include <ozm_tavik/Slider.h>
#include <ozm_tavik/TextWidget.h>
#include <ozm_tavik/ToolTips.h>
#include <ozm_tavik/Widget2D.h>
#include <ozm_tavik/WidgetCreator.h>
#include <ozm_tavik/ZipWidget.h>

#include <base/InstanceManager.h>

namespace tavik {

WidgetCreator* WidgetCreator::GetSingletonInstance()
{
    return ms_SingletonInstance ? ms_SingletonInstance : oxa::SingletonCreator::CreateStatic<WidgetCreator>();
}

WidgetCreator::WidgetCreator()
{
    // The key is the name the class gives itself. emplace keeps the first entry when a key comes
    // twice, so the names must differ.
    m_Creators.emplace(Widget2D::ResourceName(), &Widget2D::CreateResource);
    m_Creators.emplace(Canvas::ResourceName(), &Canvas::CreateResource);
    m_Creators.emplace(Button::ResourceName(), &Button::CreateResource);
    m_Creators.emplace(Popup::ResourceName(), &Popup::CreateResource);
    m_Creators.emplace(TextWidget::ResourceName(), &TextWidget::CreateResource);
    m_Creators.emplace(Label::ResourceName(), &Label::CreateResource);
    m_Creators.emplace(ListBox::ResourceName(), &ListBox::CreateResource);
    m_Creators.emplace(ListBoxItem::ResourceName(), &ListBoxItem::CreateResource);
    m_Creators.emplace(ComboBox::ResourceName(), &ComboBox::CreateResource);
    m_Creators.emplace(ZipWidget::ResourceName(), &ZipWidget::CreateResource);
    m_Creators.emplace(Credits::ResourceName(), &Credits::CreateResource);
    m_Creators.emplace(Slider::ResourceName(), &Slider::CreateResource);
    m_Creators.emplace(PanelWidget::ResourceName(), &PanelWidget::CreateResource);
    m_Creators.emplace(PanelButton::ResourceName(), &PanelButton::CreateResource);
    m_Creators.emplace(ToolTips::ResourceName(), &ToolTips::CreateResource);
}

bool WidgetCreator::IsRegistered(const char* typeName) const
{
    return typeName && m_Creators.find(typeName) != m_Creators.end();
}

Widget* WidgetCreator::Create(const char* typeName) const
{
    // A null name and an unknown one both end as nullptr, which LoadWidget reports and skips.
    // Otherwise the caller gets a new widget and must own it until a resource takes it over.
    const auto found = typeName ? m_Creators.find(typeName) : m_Creators.end();
    // Every creator makes a widget: the resource pointer is the widget's.
    return found == m_Creators.end() ? nullptr : static_cast<Widget*>(found->second());
}

} // namespace tavik
