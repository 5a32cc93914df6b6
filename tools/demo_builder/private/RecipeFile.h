#pragma once

// The builder's own source files: one statement a line, "name(arg, ...)",
// blanks around the arguments dropped, double quotes keeping commas and
// blanks, ";" starting a comment. Every statement remembers its line, so
// that whoever reads a value can say where a wrong one stands.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace demo {

struct Statement {
    std::string file;
    unsigned line = 0;
    std::string name;
    std::vector<std::string> arguments;

    // Throws SourceError unless the statement has `count` arguments.
    void Expect(size_t count) const;
    [[noreturn]] void Fail(const std::string& what) const;
    // Argument `index` read as a number of its kind, within [low, high].
    long Integer(size_t index, long low, long high) const;
    float Real(size_t index) const;
    // A finite real within [low, high].
    float Real(size_t index, float low, float high) const;
    // "#rrggbb" as 0xFFrrggbb.
    uint32_t Colour(size_t index) const;
};

// Reads `text` (of `file`) into statements; throws SourceError at the first
// line that is no statement.
std::vector<Statement> ParseRecipe(const std::string& file, const std::string& text);

// The checks the builder makes of the text files it copies into the data
// as they stand: ".dsc" and ".ai" files (entries "name(values)" and
// sections in braces, balanced and closed) and command scripts (one call
// "Name(arguments)" or a "Label name" line each, at most eight arguments).
void CheckDescriptionText(const std::string& file, const std::string& text);
// A logic init file is read entry by entry, each entry taken for the next
// member of the class: it holds entries only, and no comment, which would
// take a member's place.
void CheckInitFile(const std::string& file, const std::string& text);
// When `isCommand` is given, each call's name must be a command it knows.
void CheckCommandScript(const std::string& file, const std::string& text,
                        const std::function<bool(const std::string&)>& isCommand = {});

} // namespace demo
