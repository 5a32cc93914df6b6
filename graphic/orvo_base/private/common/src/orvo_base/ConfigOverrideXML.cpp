#include <orvo_base/ConfigOverrideXML.h>

#include <orvo_base/ConfigOverride.h>
#include <orvo_base/TextConversion.h>

#include <base/Exception.h>
#include <base/File.h>
#include <base/FileManager.h>
#include <base/MarkupSTL.h>
#include <base/ReplacingFile.h>

#include <memory>
#include <utility>

namespace orvo {

namespace {

constexpr uint32_t kOpenRead = oxa::File::ReadAccess | oxa::File::OpenExisting; // 65

// The document being written: elements in a flat table, each knowing its
// children in order. Elements are only ever appended as last children, and
// attributes as last attributes unless one of the same name is replaced.
class OverrideDocument {
public:
    static constexpr size_t kTop = 0; // the pseudo element holding the top level

    OverrideDocument() { m_elements.emplace_back(); }

    size_t AddChild(size_t parent, const oxa::BasicString& name)
    {
        m_elements.emplace_back();
        m_elements.back().m_name = name;
        const size_t index = m_elements.size() - 1;
        m_elements[parent].m_children.push_back(index);
        return index;
    }

    void SetAttribute(size_t element, const oxa::BasicString& name, const oxa::BasicString& value)
    {
        for (auto& attribute : m_elements[element].m_attributes) {
            if (attribute.first == name) {
                attribute.second = value;
                return;
            }
        }
        m_elements[element].m_attributes.emplace_back(name, value);
    }

    // One element per line ending in CR LF, no indentation; an element
    // without children as an empty-element tag. Walked with an explicit
    // stack, so a name of many components cannot exhaust the call stack.
    oxa::BasicString Print() const
    {
        oxa::BasicString out;
        struct Step {
            size_t element;
            size_t nextChild;
        };
        oxa::Vector<Step> stack;
        stack.push_back({kTop, 0});
        while (!stack.empty()) {
            Step& step = stack.back();
            const Element& element = m_elements[step.element];
            if (step.nextChild < element.m_children.size()) {
                const size_t child = element.m_children[step.nextChild++];
                PrintStart(out, m_elements[child]);
                if (!m_elements[child].m_children.empty())
                    stack.push_back({child, 0});
                continue;
            }
            if (step.element != kTop) {
                out += "</";
                out += element.m_name;
                out += ">\r\n";
            }
            stack.pop_back();
        }
        return out;
    }

private:
    struct Element {
        oxa::BasicString m_name;
        oxa::Vector<std::pair<oxa::BasicString, oxa::BasicString>> m_attributes;
        oxa::Vector<size_t> m_children;
    };

    static void Escape(oxa::BasicString& out, const oxa::BasicString& text)
    {
        for (const char c : text) {
            switch (c) {
            case '<': out += "&lt;"; break;
            case '&': out += "&amp;"; break;
            case '>': out += "&gt;"; break;
            case '\'': out += "&apos;"; break;
            case '"': out += "&quot;"; break;
            default: out += c; break;
            }
        }
    }

    static void PrintStart(oxa::BasicString& out, const Element& element)
    {
        out += '<';
        out += element.m_name;
        for (const auto& attribute : element.m_attributes) {
            out += ' ';
            out += attribute.first;
            out += "=\"";
            Escape(out, attribute.second);
            out += '"';
        }
        out += element.m_children.empty() ? "/>\r\n" : ">\r\n";
    }

    oxa::Vector<Element> m_elements;
};

struct GeneralFree {
    void operator()(char* block) const { oxa::ClassAllocation::GeneralDelete(block); }
};

void SplitName(const oxa::BasicString& name, oxa::Vector<oxa::BasicString>& components)
{
    components.clear();
    size_t start = 0;
    for (;;) {
        const size_t dot = name.find('.', start);
        if (dot == oxa::BasicString::npos) {
            components.emplace_back(name, start);
            return;
        }
        components.emplace_back(name, start, dot - start);
        start = dot + 1;
    }
}

} // namespace

void ConvertXMLtoConfigOverride(const char* xmlText, ConfigOverride* overrides)
{
    if (!xmlText || !overrides)
        return;
    oxa::MarkupSTL document;
    // A text that does not parse leaves an empty document: nothing is added.
    document.SetDoc(xmlText);
    document.ResetPos();

    // Depth first without recursion: the path of the element being visited
    // and, per open level, the path's length before that level's name.
    oxa::BasicString path;
    oxa::Vector<size_t> pathLengths;
    // The attributes of the element being visited, taken in one pass: each
    // is read once, however many the element has.
    oxa::Vector<std::pair<oxa::BasicString, oxa::BasicString>> attributes;
    oxa::BasicString name;
    for (;;) {
        if (document.FindElem(nullptr)) {
            pathLengths.push_back(path.size());
            if (!path.empty())
                path += '.';
            path += document.GetTagName();
            attributes.clear();
            document.GetAttribs(attributes);
            for (const auto& [attribute, value] : attributes) {
                name.assign(path);
                name += '.';
                name += attribute;
                overrides->SetParameter(name.c_str(), value.c_str());
            }
            document.IntoElem();
            continue;
        }
        if (pathLengths.empty())
            break;
        document.OutOfElem();
        path.resize(pathLengths.back());
        pathLengths.pop_back();
    }
}

void ConvertConfigOverrideToXML(ConfigOverride* overrides, oxa::BasicString& xmlText)
{
    if (!overrides) {
        xmlText.clear();
        return;
    }
    overrides->SortByName();

    OverrideDocument document;
    oxa::BasicString previousName;
    bool havePrevious = false;
    oxa::Vector<oxa::BasicString> previousPath;
    // The elements open along the previous path, outermost first.
    oxa::Vector<size_t> open;
    oxa::Vector<oxa::BasicString> components;

    oxa::BasicString name;
    oxa::BasicString value;
    const uint32_t count = overrides->GetParameterNb();
    for (uint32_t index = 0; index < count; ++index) {
        overrides->GetParameter(index, name, value);
        SplitName(name, components);
        // No element path, or no attribute name: nothing to write it as.
        if (components.size() < 2 || components.back().empty())
            continue;
        if (havePrevious && AsciiEqualNoCase(name.c_str(), previousName.c_str()))
            continue;

        const oxa::BasicString attribute = components.back();
        components.pop_back();

        size_t common = 0;
        while (common < components.size() && common < previousPath.size() &&
               AsciiEqualNoCase(components[common].c_str(), previousPath[common].c_str()))
            ++common;
        open.resize(common);
        for (size_t level = common; level < components.size(); ++level) {
            const size_t parent = level == 0 ? OverrideDocument::kTop : open[level - 1];
            open.push_back(document.AddChild(parent, components[level]));
        }
        document.SetAttribute(open.back(), attribute, value);

        previousName = name;
        havePrevious = true;
        previousPath = components;
    }
    xmlText = document.Print();
}

void LoadXMLconfigOverride(const char* fileName, ConfigOverride* overrides)
{
    if (!fileName || !overrides)
        return;
    std::unique_ptr<oxa::File> file;
    try {
        file.reset(oxa::FileManager::Instance().OpenFile(fileName, kOpenRead));
    } catch (const oxa::Exception&) {
        return; // a missing or unreadable file adds nothing
    }
    if (!file)
        return;
    const uint64_t size = file->GetFileSize();
    // The whole file goes into one buffer with a terminator after it.
    if (size == 0 || size >= UINT32_MAX)
        return;
    const std::unique_ptr<char, GeneralFree> text(
        static_cast<char*>(oxa::ClassAllocation::GeneralNew(static_cast<size_t>(size) + 1)));
    if (!text)
        return;
    uint32_t read = 0;
    try {
        read = file->Read(text.get(), static_cast<uint32_t>(size));
    } catch (const oxa::Exception&) {
        return; // a file that cannot be read adds nothing
    }
    text.get()[read] = '\0';
    file.reset();
    ConvertXMLtoConfigOverride(text.get(), overrides);
}

void SaveXMLconfigOverride(const char* fileName, ConfigOverride* overrides)
{
    if (!fileName || !overrides)
        return;
    oxa::BasicString text;
    ConvertConfigOverrideToXML(overrides, text);
    // Written beside the target and renamed over it, so a failed write
    // keeps the previous file whole.
    try {
        oxa::ReplacingFile file(fileName);
        if (!text.empty())
            file.Stream().Write(text.data(), static_cast<uint32_t>(text.size()));
        file.Commit();
    } catch (const oxa::Exception&) {
        // A file that cannot be created receives nothing.
    }
}

} // namespace orvo
