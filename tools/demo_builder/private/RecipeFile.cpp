/*
 * Parses and checks line-based text. ForEachLine supplies numbered lines without comments and
 * ReadCall splits one into a name and arguments; the recipe parser and the checks are built on
 * these two. ParseRecipe keeps the statements, whose values callers then convert through
 * Statement's accessors, while the checks parse only to find errors and drop the result. Wrong
 * input ends in a SourceError carrying the file and line, and nothing after the first error is
 * examined.
 */
#include "RecipeFile.h"

#include "SourceError.h"

#include <cctype>
#include <cmath>
#include <charconv>
#include <cstdlib>
#include <sstream>

namespace demo {
namespace {

bool IsBlank(char c)
{
    // Lines are split at the newline alone, so the carriage return counts as blank to let files
    // with Windows line ends read the same.
    return c == ' ' || c == '\t' || c == '\r';
}

std::string Trim(const std::string& text)
{
    size_t first = 0;
    while (first < text.size() && IsBlank(text[first]))
        ++first;
    size_t last = text.size();
    while (last > first && IsBlank(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

bool IsName(const std::string& word)
{
    if (word.empty())
        return false;
    for (const char c : word) {
        // The cast matters: isalnum is undefined for the negative values a plain char may hold.
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '.' && c != '[' && c != ']')
            return false;
    }
    return true;
}

// The lines of a text with their numbers from 1, comments cut off outside
// quotes.
template <class Visit>
void ForEachLine(const std::string& text, Visit&& visit)
{
    unsigned number = 0;
    size_t start = 0;
    // The comparison includes the end, so empty text still yields one line and "a\n" yields two,
    // the second empty. Visitors have to accept empty lines.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        ++number;
        std::string line = text.substr(start, end - start);
        // The state starts afresh on each line, so a quote cannot run over a line's end and an
        // unclosed one does not hide the comments below it.
        bool quoted = false;
        for (size_t i = 0; i < line.size(); ++i) {
            if (line[i] == '"')
                quoted = !quoted;
            else if (line[i] == ';' && !quoted) {
                line.erase(i);
                break;
            }
        }
        visit(number, Trim(line));
        if (end == text.size())
            break;
        start = end + 1;
    }
}

// "name(a, b, "c d")" into a statement; the error's text when it is none.
std::string ReadCall(const std::string& line, Statement& statement)
{
    // Arguments are appended, so the statement passed in must be a fresh one; after an error it
    // may be partly filled.
    const size_t open = line.find('(');
    if (open == std::string::npos)
        return "\"" + line + "\" is no statement of the form name(arguments)";
    statement.name = Trim(line.substr(0, open));
    if (!IsName(statement.name))
        return "\"" + statement.name + "\" is no name";
    std::string argument;
    bool quoted = false;
    // Remembers that the current argument had quotes, which keeps its blanks from being trimmed
    // and lets "" count as an argument.
    bool wasQuoted = false;
    int depth = 0;
    size_t i = open + 1;
    for (; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            // Blanks before the opening quote are no part of the text.
            if (!quoted && !wasQuoted)
                argument = Trim(argument);
            quoted = !quoted;
            wasQuoted = true;
            continue;
        }
        if (quoted) {
            argument += c;
            continue;
        }
        if (c == '(')
            ++depth;
        // The test also lowers the depth, so only the parenthesis matching the first one ends the
        // call. Nested ones stay in the text: f(a, g(b, c)) has the two arguments "a" and "g(b,
        // c)".
        if (c == ')' && depth-- == 0)
            break;
        if (c == ',' && depth == 0) {
            statement.arguments.push_back(wasQuoted ? argument : Trim(argument));
            argument.clear();
            wasQuoted = false;
            continue;
        }
        argument += c;
    }
    if (quoted)
        return "a quote is not closed";
    // Only the closing parenthesis leaves the loop early, so reaching the end means it was never
    // found.
    if (i >= line.size())
        return "a parenthesis is not closed";
    if (!Trim(line.substr(i + 1)).empty())
        return "text after the closing parenthesis: \"" + Trim(line.substr(i + 1)) + "\"";
    const std::string last = wasQuoted ? argument : Trim(argument);
    // Tells no arguments from an empty one: f() has none, f("") has one, and f(a,) has two, the
    // last empty.
    if (!last.empty() || wasQuoted || !statement.arguments.empty())
        statement.arguments.push_back(last);
    return std::string();
}

} // namespace

void Statement::Fail(const std::string& what) const
{
    throw SourceError(file, line, name + ": " + what);
}

void Statement::Expect(size_t count) const
{
    if (arguments.size() != count)
        Fail("takes " + std::to_string(count) + " arguments, not " + std::to_string(arguments.size()));
}

long Statement::Integer(size_t index, long low, long high) const
{
    // Callers check the count with Expect first: for a missing index at() throws
    // std::out_of_range, which carries no file or line.
    const std::string& text = arguments.at(index);
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Conversion stops at the first character that does not fit, so the end is compared too:
    // "12px" would otherwise pass as 12. A value too large for the type is refused here as well.
    if (error != std::errc() || end != text.data() + text.size())
        Fail("\"" + text + "\" is no whole number");
    if (value < low || value > high)
        Fail(text + " lies outside " + std::to_string(low) + " to " + std::to_string(high));
    return value;
}

float Statement::Real(size_t index) const
{
    // This overload sets no range and also lets "inf" and "nan" through, which from_chars accepts.
    const std::string& text = arguments.at(index);
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        Fail("\"" + text + "\" is no number");
    return value;
}

float Statement::Real(size_t index, float low, float high) const
{
    const float value = Real(index);
    // A NaN compares false with both bounds and would slip past them, hence the separate test for
    // finite values.
    if (!std::isfinite(value) || value < low || value > high) {
        std::ostringstream range;
        range << low << " to " << high;
        Fail(arguments.at(index) + " lies outside " + range.str());
    }
    return value;
}

uint32_t Statement::Colour(size_t index) const
{
    const std::string& text = arguments.at(index);
    uint32_t value = 0;
    // The length is settled before the digits are read, so the fixed offsets 1 and 7 below stay
    // inside the text. "#1e3050" becomes 0xFF1E3050.
    if (text.size() != 7 || text[0] != '#')
        Fail("\"" + text + "\" is no colour of the form #rrggbb");
    const auto [end, error] = std::from_chars(text.data() + 1, text.data() + 7, value, 16);
    if (error != std::errc() || end != text.data() + 7)
        Fail("\"" + text + "\" is no colour of the form #rrggbb");
    return 0xFF000000u | value;
}

std::vector<Statement> ParseRecipe(const std::string& file, const std::string& text)
{
    std::vector<Statement> statements;
    ForEachLine(text, [&](unsigned number, const std::string& line) {
        // Empty and comment-only lines make no statement but have been counted, so later line
        // numbers still match the file.
        if (line.empty())
            return;
        Statement statement;
        statement.file = file;
        statement.line = number;
        const std::string error = ReadCall(line, statement);
        if (!error.empty())
            throw SourceError(file, number, error);
        statements.push_back(std::move(statement));
    });
    return statements;
}

void CheckDescriptionText(const std::string& file, const std::string& text)
{
    unsigned depth = 0;
    // Set only when the depth leaves zero, so the error at the end points to the outermost section
    // left open, not the innermost.
    unsigned opened = 0;
    ForEachLine(text, [&](unsigned number, std::string line) {
        // Sections open with "{name" (a widget's "{name:type") and close
        // with "}", on lines of their own or around entries.
        while (!line.empty() && line.front() == '{') {
            const size_t end = line.find_first_of(" \t");
            const std::string name = line.substr(1, end == std::string::npos ? std::string::npos : end - 1);
            const size_t colon = name.find(':');
            // Without a colon the whole word is tested; with one, both halves must be names, which
            // also refuses a second colon.
            if (!IsName(name.substr(0, colon)) || (colon != std::string::npos && !IsName(name.substr(colon + 1))))
                throw SourceError(file, number, "a section has no name");
            if (depth++ == 0)
                opened = number;
            line = end == std::string::npos ? std::string() : Trim(line.substr(end));
        }
        unsigned closing = 0;
        while (!line.empty() && line.back() == '}') {
            ++closing;
            line = Trim(line.substr(0, line.size() - 1));
        }
        if (!line.empty()) {
            // Parsed for its form alone. For "{a:b size(2) }" the loops around this leave
            // "size(2)", with one section opened and one closed.
            Statement statement;
            const std::string error = ReadCall(line, statement);
            if (!error.empty())
                throw SourceError(file, number, error);
        }
        // Openings on the same line are already counted, so a section may open and close on one
        // line. The test has to precede the subtraction, as the unsigned depth would wrap.
        if (closing > depth)
            throw SourceError(file, number, "a section is closed that was never opened");
        depth -= closing;
    });
    if (depth != 0)
        throw SourceError(file, opened, "the section opened here is never closed");
}

void CheckInitFile(const std::string& file, const std::string& text)
{
    // Walks the raw lines itself, because ForEachLine cuts comments off before a visitor could
    // notice them. The form of the entries is left to CheckDescriptionText at the end.
    unsigned number = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        ++number;
        const std::string line = Trim(text.substr(start, end - start));
        start = end + 1;
        bool quoted = false;
        for (const char c : line) {
            if (c == '"')
                quoted = !quoted;
            else if (c == ';' && !quoted)
                throw SourceError(file, number, "an init file holds no comment: it would take the place of a member");
        }
        if (!line.empty() && line.front() == '{')
            throw SourceError(file, number, "an init file holds entries only, no section");
    }
    CheckDescriptionText(file, text);
}

void CheckCommandScript(const std::string& file, const std::string& text,
                        const std::function<bool(const std::string&)>& isCommand)
{
    ForEachLine(text, [&](unsigned number, const std::string& line) {
        if (line.empty())
            return;
        // Labels have no parentheses, so they are taken out before ReadCall would refuse them.
        // Lines arrive trimmed, so a bare "Label" lacks the blank and fails there as no statement.
        if (line.compare(0, 6, "Label ") == 0) {
            if (!IsName(Trim(line.substr(6))))
                throw SourceError(file, number, "the label has no name");
            return;
        }
        Statement statement;
        const std::string error = ReadCall(line, statement);
        if (!error.empty())
            throw SourceError(file, number, error);
        if (statement.arguments.size() > 8)
            throw SourceError(file, number, statement.name + " has more than eight arguments");
        // The engine leaves a line it cannot compile out of its block
        // without a word: an unknown name is refused here instead.
        if (isCommand && !isCommand(statement.name))
            throw SourceError(file, number, "no command is called \"" + statement.name + "\"");
    });
}

} // namespace demo
