#include "NativePath.h"

#include <algorithm>
#include <vector>

namespace oxa::native {

namespace {

char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c; }

} // namespace

namespace {

// Walks the components of `path`: `part` for each that names something
// (empty ones and "." do not), `parent` for each ".."; false as soon as
// `parent` refuses one.
template <class Part, class Parent>
bool WalkComponents(std::string_view path, Part&& part, Parent&& parent)
{
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string_view::npos)
            slash = path.size();
        const std::string_view component = path.substr(start, slash - start);
        if (component == "..") {
            if (!parent())
                return false;
        } else if (!component.empty() && component != ".") {
            part(component);
        }
        start = slash + 1;
    }
    return true;
}

// The cleaned components of `path` written to `out` as the walk finds them,
// each after a '/' when `rooted`, joined by '/' otherwise: a ".." takes back
// the last one written. Paths are normalised at every look-up, so no list
// of the components is made. False for a ".." above the start.
bool WriteCleanComponents(std::string_view path, bool rooted, std::string& out)
{
    out.clear();
    // Never longer than the path and a leading '/': one allocation rather
    // than one each time a component outgrows the text so far.
    out.reserve(path.size() + 1);
    return WalkComponents(
        path,
        [&](std::string_view part) {
            if (rooted || !out.empty())
                out += '/';
            out += part;
        },
        [&] {
            if (out.empty())
                return false;
            const size_t last = out.rfind('/');
            out.resize(last == std::string::npos ? 0 : last);
            return true;
        });
}

} // namespace

bool CleanComponents(std::string_view path, std::vector<std::string_view>& parts)
{
    return WalkComponents(
        path, [&](std::string_view part) { parts.push_back(part); },
        [&] {
            if (parts.empty())
                return false;
            parts.pop_back();
            return true;
        });
}

bool NormalizePath(std::string_view path, std::string& out)
{
    if (!WriteCleanComponents(path, true, out))
        return false;
    if (out.empty())
        out.push_back('/');
    return true;
}

bool NormalizeTail(std::string_view tail, std::string& out)
{
    if (!WriteCleanComponents(tail, false, out))
        return false;
    if (!out.empty() && !tail.empty() && tail.back() == '/')
        out += '/';
    return true;
}

bool EqualNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (FoldAscii(a[i]) != FoldAscii(b[i]))
            return false;
    }
    return true;
}

bool MatchPattern(std::string_view pattern, std::string_view name)
{
    if (pattern.empty() || pattern == "*" || pattern == "*.*")
        return true;
    // Iterative glob with one backtrack point: the last "*" seen.
    size_t p = 0, n = 0, star = std::string_view::npos, mark = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || FoldAscii(pattern[p]) == FoldAscii(name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

} // namespace oxa::native
