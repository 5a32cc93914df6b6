/*
 * Turns the statements of a widget recipe into widget resources, and those into binary record
 * files. ReadWidgets keeps each resource's widgets in one flat list and links parents to children
 * by index into it; the writing side starts at the top level and recurses through those indices.
 * What stands in a widget's `names`, and in which order, depends on its type, so the branches that
 * fill it and the branches of WriteWidget must change together. Recipe errors are raised while
 * reading; writing assumes a recipe that ReadWidgets has accepted.
 */
#include "Widgets.h"

#include "OutputFiles.h"
#include "RecordFile.h"
#include "SourceError.h"

#include "resource/SerializedFields.h"

#include <ozm_tavik/Button.h>
#include <ozm_tavik/Canvas.h>
#include <ozm_tavik/Popup.h>
#include <ozm_tavik/Slider.h>
#include <ozm_tavik/TextWidget.h>
#include <ozm_tavik/Widget2D.h>
#include <ozm_tavik/WidgetResource.h>
#include <ozm_tavik/ZipWidget.h>

#include <cmath>
#include <map>

namespace demo {
namespace {

using tavik::ZipWidget;

// The name, parent, x, y, width and height shared by the framed widgets; also the index of the
// first argument that belongs to one type only.
constexpr size_t kFrameArguments = 6;
// slider(name, parent, rail, knob)
constexpr size_t kSliderArguments = 4;
// popup(..., window, first, second, third)
constexpr size_t kPopupNames = 4;
// text_widget(..., font, size, colour, alignment, text)
constexpr size_t kTextArguments = 5;
// From here on, the layout of a zip's `names`: each start is the previous start plus the previous
// count. With the 5 slots, 10 textures and 3 scroll images listed in Widgets.h, slots start at 2,
// textures at 7, scroll images at 17, the empty-slot texture is 20, and there are 21 names.
// WriteWidget writes them in this order, so moving a group changes the record.
constexpr size_t kArrows = 2;
constexpr size_t kSlotsAt = kArrows;
constexpr size_t kTexturesAt = kSlotsAt + ZipWidget::kSlotCount;
constexpr size_t kScrollImagesAt = kTexturesAt + ZipWidget::kStateTextureCount;
constexpr size_t kEmptyAt = kScrollImagesAt + ZipWidget::kOverlayCount;
constexpr size_t kZipNames = kEmptyAt + 1;

// A run of `count` entries in a zip's `names`, starting at `at`, that one statement fills.
struct ZipPart {
    size_t at;
    size_t count;
    // Null for textures, which are no children of the panel.
    const char* childType;
};

// Keyed by statement name, so ReadWidgets uses it both to recognise a part statement and to place
// its arguments, and CheckZip uses it to find what is absent. The map iterates in key order, which
// decides the part CheckZip reports first.
const std::map<std::string, ZipPart>& ZipParts()
{
    static const std::map<std::string, ZipPart> parts = {
        {"zip_arrows", {0, kArrows, "widget2d"}},
        {"zip_slots", {kSlotsAt, ZipWidget::kSlotCount, "canvas"}},
        {"zip_textures", {kTexturesAt, ZipWidget::kStateTextureCount, nullptr}},
        {"zip_scroll_images", {kScrollImagesAt, ZipWidget::kOverlayCount, "canvas"}},
    };
    return parts;
}

uint32_t ClassOf(const std::string& type)
{
    if (type == "widget2d")
        return tavik::Widget2D::ResourceID();
    if (type == "button")
        return tavik::Button::ResourceID();
    if (type == "canvas")
        return tavik::Canvas::ResourceID();
    if (type == "slider")
        return tavik::Slider::ResourceID();
    if (type == "popup")
        return tavik::Popup::ResourceID();
    if (type == "text_widget")
        return tavik::TextWidget::ResourceID();
    // What is left is "zip": ReadWidgets refuses unknown types. A new type needs its own line
    // above, or it would be written with this class.
    return ZipWidget::ResourceID();
}

// For the names a widget refers to; its own name goes through WriteResourceFields instead.
void WriteName(oxa::Serializer& s, const std::string& name) { tavik::WriteScrambledBlock(s, name); }

// Declared ahead because WriteChildren and WriteWidget call each other.
void WriteWidget(oxa::Serializer& s, const WidgetResourceRecipe& resource, const WidgetRecipe& widget);

// Writes a count, then the children in recipe order; an empty list still writes its 0. The
// recursion ends because a parent must be named before its child, so an index in `children` is
// higher than its owner's and no cycle can form.
void WriteChildren(oxa::Serializer& s, const WidgetResourceRecipe& resource, const std::vector<size_t>& children)
{
    uint32_t count = static_cast<uint32_t>(children.size());
    s.Serialize(count);
    for (const size_t child : children)
        WriteWidget(s, resource, resource.widgets[child]);
}

// A child as the widget readers take it: its class, then its fields in a
// block of their own.
void WriteWidget(oxa::Serializer& s, const WidgetResourceRecipe& resource, const WidgetRecipe& widget)
{
    uint32_t classId = ClassOf(widget.type);
    s.Serialize(classId);
    s.Begin();
    tavik::WriteResourceFields(s, widget.name);
    if (widget.type == "slider") {
        // No frame: the knob follows the rail.
        WriteName(s, widget.names[0]);
        WriteName(s, widget.names[1]);
        WriteChildren(s, resource, widget.children);
        // This branch returns early, so it has to close the widget's block itself.
        s.End();
        return;
    }
    float x = widget.x, y = widget.y, width = widget.width, height = widget.height;
    // The position is a block of its own; width and height follow it as plain fields.
    s.Begin();
    s.Serialize(x);
    s.Serialize(y);
    s.End();
    s.Serialize(width);
    s.Serialize(height);
    if (widget.type == "button") {
        // A button's record holds no children.
        for (const std::string& texture : widget.names)
            WriteName(s, texture);
    } else if (widget.type == "canvas") {
        // The recipe's "-" is only a mark for no picture; the record gets an empty name.
        WriteName(s, widget.names[0] == "-" ? std::string() : widget.names[0]);
        WriteChildren(s, resource, widget.children);
    } else if (widget.type == "popup") {
        // The order is the statement's: window, then first, second and third answer.
        for (const std::string& name : widget.names)
            WriteName(s, name);
        WriteChildren(s, resource, widget.children);
    } else if (widget.type == "text_widget") {
        // No background (only the logic shows one), no caret blinking; the
        // record holds no children.
        WriteName(s, widget.names[0]);
        float size = widget.fontSize;
        s.Serialize(size);
        // Each channel's byte becomes 0 to 1: 0xFFFF8000 gives red 255/255 = 1, green 128/255,
        // about 0.5, and blue 0. The top byte is not written.
        float red = float((widget.colour >> 16) & 0xFFu) / 255.0f, green = float((widget.colour >> 8) & 0xFFu) / 255.0f,
              blue = float(widget.colour & 0xFFu) / 255.0f;
        s.Begin();
        s.Serialize(red);
        s.Serialize(green);
        s.Serialize(blue);
        s.End();
        bool background = false;
        s.Serialize(background);
        uint32_t alignment = widget.alignment;
        s.Serialize(alignment);
        WriteName(s, widget.names[1]);
        float blink = 0.0f;
        s.Serialize(blink);
    } else if (widget.type == "zip") {
        // Stops before the last entry: the empty-slot texture goes after the float that follows,
        // not directly behind the other names.
        for (size_t i = 0; i < kEmptyAt; ++i)
            WriteName(s, widget.names[i]);
        float unused = 0.0f, acceleration = widget.acceleration;
        s.Serialize(unused);
        WriteName(s, widget.names[kEmptyAt]);
        s.Serialize(acceleration);
        WriteChildren(s, resource, widget.children);
    } else {
        // Only widget2d comes here: a frame and children, with no names.
        WriteChildren(s, resource, widget.children);
    }
    s.End();
}

// Dots are refused because they separate the parts of a full name, as in
// "global.<resource>.<widget>". Callers run Expect first, so the index exists.
std::string PlainName(const Statement& statement, size_t index)
{
    const std::string& text = statement.arguments[index];
    if (text.empty() || text.size() > 64 || text.find_first_of(". ") != std::string::npos)
        statement.Fail("a widget needs a name without dots (at most 64 characters)");
    return text;
}

// Both bounds are allowed. NaN needs the isfinite test, since its comparisons with the bounds are
// false. The message prints the bounds as integers, which is exact for the whole numbers passed in
// this file.
float Finite(const Statement& statement, size_t index, float low, float high)
{
    const float value = statement.Real(index);
    if (!std::isfinite(value) || value < low || value > high)
        statement.Fail(statement.arguments[index] + " lies outside " + std::to_string(int(low)) + " to " +
                       std::to_string(int(high)));
    return value;
}

// The panel finds its parts by their names under a fixed prefix: it works
// only as that resource's widget, and each part must be one of its children.
void CheckZip(const Statement& statement, const WidgetResourceRecipe& resource, const WidgetRecipe& zip)
{
    // A zip "travel" in a resource "menu" gives "global.menu.travel.", which has to equal the
    // prefix exactly, final dot included.
    if ("global." + resource.name + "." + zip.name + "." != ZipWidget::kNamePrefix)
        statement.Fail(std::string("the travel panel finds its parts as ") + ZipWidget::kNamePrefix +
                       "<name>: it is the zip of that resource in the global context");
    for (const auto& [kind, part] : ZipParts()) {
        for (size_t i = 0; i < part.count; ++i) {
            const std::string& name = zip.names[part.at + i];
            // An empty entry means the part's statement never came, since PlainName lets no empty
            // name in.
            if (name.empty())
                statement.Fail("the travel panel " + zip.name + " has no " + kind);
            if (!part.childType)
                continue;
            // Only direct children count, and the type must match as well as the name: a button
            // named like a slot does not pass for its canvas.
            bool found = false;
            for (const size_t child : zip.children)
                found = found || (resource.widgets[child].name == name && resource.widgets[child].type == part.childType);
            if (!found)
                statement.Fail("the travel panel " + zip.name + " has no " + part.childType + " child " + name);
        }
    }
}

// text_widget(name, parent, x, y, width, height, font, size, colour,
// alignment, text): the font by its name in the world's fonts, the text
// resource by its full name ("null" for none).
void ReadText(const Statement& statement, WidgetRecipe& widget)
{
    // The font is stored first and the text second, the positions WriteWidget reads. Unlike the
    // font, the text may contain dots, and "null" is kept as it stands.
    const std::string& font = statement.arguments[kFrameArguments];
    if (font.empty() || font.find_first_of(". ") != std::string::npos)
        statement.Fail("a text widget names its font as the world's fonts do, without dots");
    widget.fontSize = statement.Real(kFrameArguments + 1, 0.05f, 4.0f);
    widget.colour = statement.Colour(kFrameArguments + 2);
    const std::string& alignment = statement.arguments[kFrameArguments + 3];
    // The record numbers the alignments from 1.
    if (alignment == "left")
        widget.alignment = 1;
    else if (alignment == "center")
        widget.alignment = 2;
    else if (alignment == "right")
        widget.alignment = 3;
    else
        statement.Fail("a text is aligned left, center or right, not " + alignment);
    const std::string& text = statement.arguments[kFrameArguments + 4];
    if (text.empty() || text.find(' ') != std::string::npos)
        statement.Fail("a text widget names its text by its full name, or null");
    widget.names = {font, text};
}

} // namespace

std::vector<WidgetResourceRecipe> ReadWidgets(const std::vector<Statement>& statements)
{
    std::vector<WidgetResourceRecipe> resources;
    // The statement of each zip in reading order, kept so that the late check can still report its
    // place. The pointers lead into `statements`, which stays unchanged throughout.
    std::vector<const Statement*> zips;
    for (const Statement& statement : statements) {
        if (statement.name == "resource") {
            statement.Expect(1);
            resources.push_back({PlainName(statement, 0), {}, {}});
            continue;
        }
        if (resources.empty())
            statement.Fail("a widget belongs to a resource(name) named before it");
        // Taken afresh for each statement, because adding a resource may move the others in
        // memory.
        WidgetResourceRecipe& resource = resources.back();
        // Gives an index rather than a pointer, as the widget list still grows. It searches the
        // current resource only, and Fail throws, so there is no result for an unknown name.
        const auto find = [&](const std::string& name) {
            for (size_t i = 0; i < resource.widgets.size(); ++i)
                if (resource.widgets[i].name == name)
                    return i;
            statement.Fail("no widget " + name + " is named before");
        };
        const auto zipPart = ZipParts().find(statement.name);
        if (zipPart != ZipParts().end()) {
            statement.Expect(1 + zipPart->second.count);
            WidgetRecipe& zip = resource.widgets[find(statement.arguments[0])];
            if (zip.type != "zip")
                statement.Fail(zip.name + " is no travel panel (zip)");
            // Argument 0 is the zip, so the parts start at 1: slot0 of zip_slots goes from
            // argument 1 to entry 2. Repeating a part statement replaces the earlier names.
            for (size_t i = 0; i < zipPart->second.count; ++i)
                zip.names[zipPart->second.at + i] = PlainName(statement, 1 + i);
            continue;
        }
        WidgetRecipe widget;
        widget.type = statement.name;
        if (widget.type == "widget2d")
            statement.Expect(kFrameArguments);
        else if (widget.type == "button")
            statement.Expect(kFrameArguments + 4);
        else if (widget.type == "canvas")
            statement.Expect(kFrameArguments + 1);
        else if (widget.type == "zip")
            statement.Expect(kFrameArguments + 2);
        else if (widget.type == "slider")
            statement.Expect(kSliderArguments);
        else if (widget.type == "popup")
            statement.Expect(kFrameArguments + kPopupNames);
        else if (widget.type == "text_widget")
            statement.Expect(kFrameArguments + kTextArguments);
        else
            statement.Fail("no statement of the widgets is called so (resource, widget2d, button, canvas, popup, "
                           "text_widget, slider, zip, zip_arrows, zip_slots, zip_textures, zip_scroll_images)");
        widget.name = PlainName(statement, 0);
        // Names are unique within a resource, which is what lets `find` stop at the first match;
        // another resource may reuse them.
        for (const WidgetRecipe& other : resource.widgets)
            if (other.name == widget.name)
                statement.Fail("the resource " + resource.name + " has a widget " + widget.name + " already");
        if (widget.type == "slider") {
            // The rail and the knob by their full names: the knob may be a
            // widget of another resource, the rail is the context's. A
            // slider has no frame of its own: the knob follows the rail.
            for (const size_t at : {size_t(2), size_t(3)})
                if (statement.arguments[at].empty() || statement.arguments[at].find(' ') != std::string::npos)
                    statement.Fail("a slider names its rail and its knob by their full names");
            // Rail first, knob second, as WriteWidget expects them.
            widget.names = {statement.arguments[2], statement.arguments[3]};
        } else {
            widget.x = Finite(statement, 2, -1.0f, 2.0f);
            widget.y = Finite(statement, 3, -1.0f, 2.0f);
            widget.width = Finite(statement, 4, 0.0f, 2.0f);
            widget.height = Finite(statement, 5, 0.0f, 2.0f);
            if (widget.type == "zip") {
                // Sized in full at once, so that the part statements can fill their entries by
                // index in any order, and an entry left empty shows a missing part.
                widget.names.assign(kZipNames, std::string());
                widget.names[kEmptyAt] = PlainName(statement, 6);
                widget.acceleration = Finite(statement, 7, 0.0f, 100.0f);
                zips.push_back(&statement);
            } else if (widget.type == "text_widget") {
                ReadText(statement, widget);
            } else {
                // Everything after the frame: four textures for a button, one picture for a
                // canvas, four names for a popup, nothing for a widget2d.
                widget.names.assign(statement.arguments.begin() + kFrameArguments, statement.arguments.end());
            }
        }
        const std::string& parent = statement.arguments[1];
        // The index the widget will have once it is appended below. Until then `find` cannot see
        // it, so a widget cannot be its own parent.
        const size_t index = resource.widgets.size();
        if (parent == "-") {
            resource.topLevel.push_back(index);
        } else {
            const size_t at = find(parent);
            // WriteWidget writes no children for these two types, so a child accepted here would
            // vanish from the record.
            if (resource.widgets[at].type == "button" || resource.widgets[at].type == "text_widget")
                statement.Fail("a " + resource.widgets[at].type + " holds no children");
            resource.widgets[at].children.push_back(index);
        }
        resource.widgets.push_back(std::move(widget));
    }
    // The parts are checked once every statement is read: they may follow
    // the panel.
    size_t zip = 0;
    // Widgets join only the newest resource, so this walk meets the zips in the order their
    // statements were stored, and one counter pairs them.
    for (const WidgetResourceRecipe& resource : resources)
        for (const WidgetRecipe& widget : resource.widgets)
            if (widget.type == "zip")
                CheckZip(*zips[zip++], resource, widget);
    return resources;
}

// The top-level widgets are written as if they were children of the resource; all others are
// reached through their parents.
std::string WidgetResourceRecord(const WidgetResourceRecipe& resource)
{
    return BlockRecordFile(tavik::WidgetResource::ResourceID(), [&](oxa::Serializer& s) {
        tavik::WriteResourceFields(s, resource.name);
        WriteChildren(s, resource, resource.topLevel);
    });
}

std::vector<std::string> WriteWidgets(const std::vector<WidgetResourceRecipe>& resources,
                                      const std::filesystem::path& folder)
{
    // The names stay in recipe order, and WorldBuilder appends them to the context's list in that
    // order.
    std::vector<std::string> records;
    for (const WidgetResourceRecipe& resource : resources) {
        WriteFile(folder / (resource.name + ".bin"), WidgetResourceRecord(resource));
        records.push_back(resource.name + ".bin");
    }
    return records;
}

} // namespace demo
