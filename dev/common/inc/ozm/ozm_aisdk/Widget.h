#pragma once

#include <ozm_aisdk/ResPtr.h>

#include <ozm_tavik/Button.h>
#include <ozm_tavik/Canvas.h>
#include <ozm_tavik/ComboBox.h>
#include <ozm_tavik/Credits.h>
#include <ozm_tavik/IButton.h>
#include <ozm_tavik/ListBox.h>
#include <ozm_tavik/Popup.h>
#include <ozm_tavik/Slider.h>
#include <ozm_tavik/Text.h>
#include <ozm_tavik/TextWidget.h>
#include <ozm_tavik/Widget.h>
#include <ozm_tavik/ZipWidget.h>

#include <base/Vector2.h>

#include <cstdint>

namespace orvo {
class Effect;
class Texture;
}

namespace ai {

// A button's visual state, the framework button's own numbers (the
// interface bar uses 0 to 3).
enum ButtonState : uint32_t {
    BUTTON_STATE_NORMAL = tavik::IButton::Normal,
    BUTTON_STATE_DISABLED = tavik::IButton::Disabled,
    BUTTON_STATE_OVER = tavik::IButton::Over,
    BUTTON_STATE_SELECTED = tavik::IButton::Selected
};

// The flat interface to the framework's widgets. Every function resolves
// its handle: a missing resource raises the not-found error. Most then
// convert strictly (a widget of another class raises the cast error); the
// ones marked guarded do nothing for another class and give the default
// named.

const ozm_base::Class* WidgetClass();
const ozm_base::Class* Widget2DClass();

// The window manager's turn of a click: the widgets under the cursor, in
// hit-list order, each clicked and then given focus; whether any handled it.
bool WidgetProcessMouseClick();

tavik::Widget::CursorSignal& WidgetGetSignalEnter(const ResPtr& widget);
tavik::Widget::CursorSignal& WidgetGetSignalLeave(const ResPtr& widget);
tavik::Widget::ClickSignal& WidgetGetSignalClick(const ResPtr& widget);
tavik::IButton::PressSignal& WidgetButtonGetSignalPress(const ResPtr& button);
tavik::Button::FlashSignal& WidgetButtonGetSignalFlash(const ResPtr& button);
tavik::ZipWidget::ThumbClickSignal& WidgetZipGetSignalThumbClick(const ResPtr& zip);
tavik::ZipWidget::ArrowClickSignal& WidgetZipGetSignalArrowClick(const ResPtr& zip);
tavik::ListBox::SelectionSignal& WidgetListBoxGetSignalSelChange(const ResPtr& list);
tavik::ListBox::SelectionSignal& WidgetListBoxGetSignalItemDeleted(const ResPtr& list);
tavik::ListBox::SelectionSignal& WidgetComboBoxGetSignalSelChange(const ResPtr& combo);
tavik::ListBox::SelectionSignal& WidgetComboBoxGetSignalItemDeleted(const ResPtr& combo);
tavik::Popup::ButtonPressedSignal& WidgetPopupGetSignalButtonPressed(const ResPtr& popup);
tavik::Slider::PositionSignal& WidgetSliderGetSignalPositionChange(const ResPtr& slider);
tavik::Slider::PositionSignal& WidgetSliderGetSignalReleased(const ResPtr& slider);
tavik::TextWidget::TextSignal& WidgetTextGetSignalTextChanged(const ResPtr& text);
tavik::Credits::EndSignal& WidgetCreditsGetSignalCreditsEnd(const ResPtr& credits);
// Class-wide signals.
tavik::Popup::ActivateButtonSignal& WidgetPopupGetSignalButtonActivated();
tavik::Popup::DeactivateButtonSignal& WidgetPopupGetSignalButtonDeactivated();
tavik::TextWidget::TextSignal& WidgetTextGetSignalTextInsertChar();
tavik::TextWidget::TextSignal& WidgetTextGetSignalTextNewLine();
tavik::TextWidget::TextSignal& WidgetTextGetSignalTextDeleteChar();

// Every widget.
void WidgetSetPosition(const ResPtr& widget, const oxa::Vector2& position);
void WidgetSetPosition2f(const ResPtr& widget, float x, float y);
void WidgetSetWidth(const ResPtr& widget, float width);
void WidgetSetHeight(const ResPtr& widget, float height);
void WidgetSetAlpha(const ResPtr& widget, float alpha);
void WidgetVisible(const ResPtr& widget, bool visible);
void WidgetEnable(const ResPtr& widget, bool enable);
const oxa::Vector2& WidgetGetPosition(const ResPtr& widget);
float WidgetGetWidth(const ResPtr& widget);
float WidgetGetHeight(const ResPtr& widget);
float WidgetGetAlpha(const ResPtr& widget);
bool WidgetIsCursorOver(const ResPtr& widget);
bool WidgetIsVisible(const ResPtr& widget);

// Canvases. Textures are named by path, given, or held by a texture
// resource.
void WidgetCanvasSetTexture(const ResPtr& canvas, const char* path);
void WidgetCanvasSetTexture(const ResPtr& canvas, orvo::Texture* texture);
void WidgetCanvasSetTexture(const ResPtr& canvas, const ResPtr& texture);
void WidgetCanvasSetTextureWithMask(const ResPtr& canvas, orvo::Texture* texture, orvo::Texture* mask);
void WidgetCanvasSetTextureWithMask(const ResPtr& canvas, const ResPtr& texture, const ResPtr& mask);
orvo::Texture* WidgetCanvasGetTexture(const ResPtr& canvas);
void WidgetCanvasShow(const ResPtr& canvas, bool show);
// The effect of the overlay the canvas draws through.
void WidgetCanvasSetEffect(const ResPtr& canvas, orvo::Effect* effect);
// The blend mode of the overlay the canvas draws through, as
// GeometrySetBlendMode sets a geometry's (numbers 1 to 15).
void WidgetCanvasSetBlendMode(const ResPtr& canvas, uint32_t source, uint32_t destination);

// Buttons: the state on any widget with the button interface; the rest on
// the button class. The -i forms take the state as a number, for commands.
void WidgetButtonSetState(const ResPtr& button, ButtonState state);
void WidgetButtonSetStatei(const ResPtr& button, int32_t state);
ButtonState WidgetButtonGetState(const ResPtr& button);
void WidgetButtonFlash(const ResPtr& button, float period, float duration, ButtonState first, ButtonState second);
void WidgetButtonFlashi(const ResPtr& button, float period, float duration, int32_t first, int32_t second);
void WidgetButtonStopFlash(const ResPtr& button);
// The texture resource shown in one state.
void WidgetButtonSetStateTexture(const ResPtr& button, ButtonState state, const ResPtr& texture);
// Guarded: false for anything but a button.
bool WidgetButtonIsFlashing(const ResPtr& button);

// Thumbnail bars.
void WidgetZipPushBackThumbnail(const ResPtr& zip, orvo::Texture* texture);
void WidgetZipSetThumbnail(const ResPtr& zip, uint32_t index, bool enabled, orvo::Texture* texture);
void WidgetZipClearThumbnails(const ResPtr& zip);
void WidgetZipEnable(const ResPtr& zip, bool enable);

// Text fields.
void WidgetTextSetText(const ResPtr& widget, const uint16_t* text);
// The text of a localised text resource.
void WidgetTextSetText(const ResPtr& widget, const ResPtr& text);
void WidgetTextGetText(const ResPtr& widget, tavik::WideString& out);
const uint16_t* WidgetTextGetText(const ResPtr& widget);
void WidgetTextActivateTextEntry(const ResPtr& widget, oxa::Vector2 position);
void WidgetTextActivateTextEntry(const ResPtr& widget, uint16_t caretIndex);
void WidgetTextDeactivateTextEntry(const ResPtr& widget);
void WidgetTextSetTextColor(const ResPtr& widget, float red, float green, float blue);
void WidgetTextShowBackground(const ResPtr& widget, bool show);
void WidgetTextSetBackgroundColor(const ResPtr& widget, float red, float green, float blue);
void WidgetTextSetBackgroundAlpha(const ResPtr& widget, float alpha);
// Inserts without asking the font; false when the character did not fit.
bool WidgetTextInsertChar(const ResPtr& widget, uint16_t character);

// Lists, combo boxes (which are lists) and pop-ups; guarded unless said.
void WidgetListBoxAddItem(const ResPtr& list, const tavik::WideString& text);
void WidgetListBoxUnselectAll(const ResPtr& list);
void WidgetListSelectNext(const ResPtr& list);
void WidgetListSelectPrevious(const ResPtr& list);
void WidgetListBoxDeleteItem(const ResPtr& list);
// Strict.
tavik::Resource* WidgetListBoxGetPanelUp(const ResPtr& list);
tavik::Resource* WidgetListBoxGetPanelDown(const ResPtr& list);
tavik::Resource* WidgetListBoxGetScroll(const ResPtr& list);
void WidgetComboBoxAddItem(const ResPtr& combo, const tavik::WideString& text);
// An empty text for anything but a combo box.
const uint16_t* WidgetComboBoxGetActiveItem(const ResPtr& combo);
void WidgetComboBoxSetActiveItem(const ResPtr& combo, const uint16_t* text);
uint32_t WidgetComboBoxGetSize(const ResPtr& combo);
void WidgetComboBoxUnselectAll(const ResPtr& combo);
void WidgetComboBoxSelectFirst(const ResPtr& combo);
// Strict.
void WidgetComboBoxSetTextBoxReadOnly(const ResPtr& combo, bool readOnly);
void WidgetPopupPop(const ResPtr& popup);

// Sliders and credits.
float WidgetSliderGetPosition(const ResPtr& slider);
void WidgetSliderSetPosition(const ResPtr& slider, float position);
tavik::Resource* WidgetSliderGetButton(const ResPtr& slider);
void WidgetCreditsStart(const ResPtr& credits);
void WidgetCreditsStop(const ResPtr& credits);
void WidgetCreditsSetScrollSpeed(const ResPtr& credits, float speed);
void WidgetCreditsSetSetFadingLength(const ResPtr& credits, float length);
void WidgetCreditsSetLooping(const ResPtr& credits, bool looping);

} // namespace ai
