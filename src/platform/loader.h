#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/element.h"
#include "platform/registry.h"

namespace engine {

class Application;

// A parsed content file with what messages need: its resource name and line numbers.
struct SourceFile {
    std::string name;  // "Scenes/Game.xml", "Prefabs/Levels/Level 4.xml"
    pugi::xml_document doc;
    std::vector<std::ptrdiff_t> lineStarts;
    int LineOf(const pugi::xml_node& node) const;
};

// Bounds of a content file: the largest the game ships is some tens of kilobytes, and the tree
// builder recurses once per level of nesting.
inline constexpr std::size_t kMaxContentFileBytes = 8u << 20;
inline constexpr int kMaxElementDepth = 64;

// The whole of a content file; throws ContentError (naming `name`) when it cannot be read or is
// larger than kMaxContentFileBytes.
std::string ReadContentFile(const std::filesystem::path& file, const std::string& name);

// A number as content files write it: decimal, finite, nothing else around it but blanks.
std::optional<float> ParseFiniteFloat(std::string_view text);
// A number for messages: "600", "0.5".
std::string FormatNumber(float value);

// Reads and parses a file; a file that is not well-formed XML, or too large, throws ContentError
// with its line.
std::shared_ptr<SourceFile> ParseSourceFile(const std::filesystem::path& file, std::string name);
std::shared_ptr<SourceFile> ParseSourceText(std::string text, std::string name);

// State of building one file: ids local to the file, and the references that resolve after
// every element exists.
class LoadContext {
public:
    LoadContext(Application& app, const SourceFile& source) : app_(app), source_(source) {}
    Application& App() const { return app_; }
    const ComponentRegistry& Registry() const;
    const SourceFile& Source() const { return source_; }
    [[noreturn]] void Fail(const std::string& message) const;
    [[noreturn]] void FailAt(int line, const std::string& message) const;

    int line = 0;
    Element* current = nullptr;
    std::map<std::string, Element*, std::less<>> ids;
    std::vector<std::function<void()>> deferred;

private:
    Application& app_;
    const SourceFile& source_;
};

// Builds the single root <element> of a template file; detached, nothing has run.
std::unique_ptr<Element> BuildTemplate(Application& app, const SourceFile& source);
// Builds the root elements of a screen file (<scene name=...>); detached, nothing has run.
std::vector<std::unique_ptr<Element>> BuildScreen(Application& app, const SourceFile& source);

}  // namespace engine
