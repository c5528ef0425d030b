/*
 * Turns XML content files into detached element trees. The text is read under a size limit and
 * parsed into a SourceFile; BuildTemplate or BuildScreen then walks its nodes with one
 * LoadContext, creating elements and components and assigning their fields through the registry. A
 * reference may point at something further down the file, so the field parsers queue it in
 * ctx.deferred and it is resolved once the whole tree stands. Content errors are thrown with file
 * name and line, which relies on ctx.line and ctx.current being set before a field is assigned.
 */
#include "platform/loader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/application.h"

namespace engine {

namespace {

std::string Trim(std::string_view s) {
    auto b = s.find_first_not_of(" \t\r\n");
    // Text made only of blanks ends here; substr would throw on npos as a start.
    if (b == std::string_view::npos) return {};
    auto e = s.find_last_not_of(" \t\r\n");
    return std::string(s.substr(b, e - b + 1));
}

// Parts are trimmed and empty ones dropped, so "a, ,b," split on ',' gives just "a" and "b".
std::vector<std::string> SplitOn(std::string_view s, char sep) {
    std::vector<std::string> out;
    std::size_t start = 0;
    // After a trailing separator start equals the size, and the empty last part is looked at and
    // dropped; start then passes the size and the loop ends.
    while (start <= s.size()) {
        auto pos = s.find(sep, start);
        if (pos == std::string_view::npos) pos = s.size();
        std::string part = Trim(s.substr(start, pos - start));
        if (!part.empty()) out.push_back(std::move(part));
        start = pos + 1;
    }
    return out;
}

std::vector<std::string> SplitWords(std::string_view s) {
    std::vector<std::string> out;
    std::istringstream in{std::string(s)};
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

// The count must match exactly, so callers index the result up to count without checking it again.
std::vector<float> ParseFloats(const std::string& v, std::size_t count, LoadContext& ctx, const char* what) {
    auto words = SplitWords(v);
    if (words.size() != count)
        ctx.Fail(std::string(what) + " needs " + std::to_string(count) + " numbers, got '" + v + "'");
    std::vector<float> out;
    for (auto& w : words) out.push_back(field::ParseFloat(w, ctx));
    return out;
}

// "#id", "#id/Child/Grandchild", "." or "./Child": an element of the file being built.
Element* ResolveElementRef(const std::string& ref, Element* self, LoadContext& ctx, int line) {
    std::string head = ref;
    std::string rest;
    auto slash = ref.find('/');
    if (slash != std::string::npos) {
        head = ref.substr(0, slash);
        rest = ref.substr(slash + 1);
    }
    Element* base = nullptr;
    if (head == ".") {
        base = self;
    } else if (head.size() > 1 && head[0] == '#') {
        auto it = ctx.ids.find(std::string_view(head).substr(1));
        // FailAt throws, so the iterator is read below only when the id was found.
        if (it == ctx.ids.end()) ctx.FailAt(line, "no element with id '" + head.substr(1) + "'");
        base = it->second;
    } else {
        ctx.FailAt(line, "a reference starts with '#id' or '.', got '" + ref + "'");
    }
    // Both "#id" and "#id/" leave rest empty and mean the element itself.
    if (rest.empty()) return base;
    Element* found = base->FindPath(rest);
    if (!found) ctx.FailAt(line, "'" + head + "' has no child path '" + rest + "'");
    return found;
}

// Gives the first component, in the element's own order, that passes both the type filter and
// accepts, or null when none does. An empty typeName means no type filter. An unknown type name
// fails here, so a misspelling is not reported as a missing component.
Component* FindComponentOn(Element& e, const std::string& typeName,
                           const std::function<bool(Component&)>& accepts, LoadContext& ctx, int line) {
    const ComponentType* type = nullptr;
    if (!typeName.empty()) {
        type = ctx.Registry().Find(typeName);
        if (!type) ctx.FailAt(line, "unknown component type '" + typeName + "'");
    }
    for (const auto& c : e.Components()) {
        if (type && !type->Is(*c)) continue;
        if (accepts(*c)) return c.get();
    }
    return nullptr;
}

// Forms are tried from the strictest on: true or false, quoted text, integer, float. So '3' in
// quotes is text, 3 is an int and 3.5 is a float.
HandlerArg ParseLiteral(const std::string& text, LoadContext& ctx, int line) {
    if (text == "true") return true;
    if (text == "false") return false;
    if (text.size() >= 2 && text.front() == '\'' && text.back() == '\'')
        return text.substr(1, text.size() - 2);
    int i = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), i);
    // The whole text has to be used up: for "3.5" from_chars stops at the dot with 3, and the
    // float attempt below takes over.
    if (ec == std::errc() && p == text.data() + text.size()) return i;
    // stof throws on text that is no number and on one out of range; both are swallowed so that
    // they end in the failure below, which carries the line.
    try {
        std::size_t used = 0;
        float f = std::stof(text, &used);
        if (used == text.size()) return f;
    } catch (...) {
    }
    ctx.FailAt(line, "bad handler argument '" + text + "'");
}

// Reports an int as integer and never as number; DeferHandlers decides itself where an integer may
// stand in for a number.
HandlerKind KindOf(const HandlerArg& a) {
    if (std::holds_alternative<bool>(a)) return HandlerKind::boolean;
    if (std::holds_alternative<float>(a)) return HandlerKind::number;
    if (std::holds_alternative<int>(a)) return HandlerKind::integer;
    if (std::holds_alternative<std::string>(a)) return HandlerKind::text;
    return HandlerKind::none;
}

// The caller sets ctx.line and ctx.current first: messages use the one, and fields that hold
// references remember both for later. Fields of base types are found too, through FindField.
void AssignComponentFields(Component& component, const ComponentType& type, const pugi::xml_node& node,
                           LoadContext& ctx) {
    for (auto attr : node.attributes()) {
        const FieldSpec* field = type.FindField(attr.name());
        if (!field) ctx.Fail("unknown field '" + std::string(attr.name()) + "' on " + type.name);
        field->assign(component, attr.value(), ctx);
    }
}

// Builds one element with its components and, by recursion, its children. Depth starts at 1, so 64
// levels pass and the 65th fails. ctx.ids and the queued references keep raw pointers to elements;
// these stay valid while the tree is assembled, because moving a unique_ptr leaves the element
// where it is.
std::unique_ptr<Element> BuildElement(const pugi::xml_node& node, LoadContext& ctx, int depth) {
    // Set before the first check, so that failures in the tag or its attributes name this
    // element's line.
    ctx.line = ctx.Source().LineOf(node);
    if (depth > kMaxElementDepth)
        ctx.Fail("elements nest deeper than " + std::to_string(kMaxElementDepth) + " levels");
    if (std::string_view(node.name()) != "element")
        ctx.Fail("expected <element>, found <" + std::string(node.name()) + ">");
    auto element = std::make_unique<Element>(ctx.App(), node.attribute("name").as_string());
    if (element->Name().empty()) ctx.Fail("an <element> needs a name");
    // Stays true unless a rect attribute turns it off below.
    element->fillsParent = true;
    for (auto attr : node.attributes()) {
        std::string_view n = attr.name();
        std::string v = attr.value();
        // Already read for the constructor; the empty branch keeps it from being refused as
        // unknown.
        if (n == "name") {
        } else if (n == "id") {
            // Ids are unique within the file, over all nesting levels, since one context serves
            // the whole build.
            if (v.empty() || ctx.ids.count(v)) ctx.Fail("id '" + v + "' is empty or used twice");
            ctx.ids.emplace(v, element.get());
        } else if (n == "tag") {
            element->SetTag(v);
        } else if (n == "active") {
            element->SetActive(field::ParseBool(v, ctx));
        } else if (n == "rect") {
            auto f = ParseFloats(v, 4, ctx, "rect");
            element->rect = {f[0], f[1], f[2], f[3]};
            element->fillsParent = false;
        } else if (n == "alpha") {
            element->alpha = field::ParseFloat(v, ctx);
        } else if (n == "scale") {
            // One number scales both axes, so "2" gives {2, 2}; otherwise exactly two are needed,
            // and an empty value or three numbers fail in ParseFloats.
            auto words = SplitWords(v);
            if (words.size() == 1) {
                float s = field::ParseFloat(words[0], ctx);
                element->scale = {s, s};
            } else {
                auto f = ParseFloats(v, 2, ctx, "scale");
                element->scale = {f[0], f[1]};
            }
        } else if (n == "rotation") {
            element->rotation = field::ParseFloat(v, ctx);
        } else if (n == "offset") {
            auto f = ParseFloats(v, 2, ctx, "offset");
            element->offset = {f[0], f[1]};
        } else {
            ctx.Fail("unknown attribute '" + std::string(n) + "' on element '" + element->Name() + "'");
        }
    }
    for (auto child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        std::string_view tag = child.name();
        if (tag == "element") {
            // The nested build can leave ctx.current on one of its own elements, so the value is
            // put back afterwards.
            Element* parentBefore = ctx.current;
            auto built = BuildElement(child, ctx, depth + 1);
            ctx.current = parentBefore;
            element->AddChild(std::move(built));
            continue;
        }
        // Children built before this one have moved the line on, so it is set again for the
        // component's own messages.
        ctx.line = ctx.Source().LineOf(child);
        const ComponentType* type = ctx.Registry().Find(tag);
        if (!type) ctx.Fail("unknown component or tag <" + std::string(tag) + ">");
        // The parser keeps blank text that is an element's only child, so even a lone space
        // between the opening and closing tag is refused here.
        if (child.first_child()) ctx.Fail("component <" + std::string(tag) + "> takes attributes only");
        auto component = type->create();
        Component& ref = element->AddComponent(std::move(component));
        // A reference of "." or "./Child" in the fields assigned next starts from this element.
        ctx.current = element.get();
        AssignComponentFields(ref, *type, child, ctx);
    }
    return element;
}

// Runs the queued steps in the order they were queued. It has to come after the last element is
// built, since ids further down are unknown before that. A step must not queue another one:
// growing the vector would invalidate this loop.
void ResolveDeferred(LoadContext& ctx) {
    for (auto& d : ctx.deferred) d();
    ctx.deferred.clear();
}

}  // namespace

std::optional<float> ParseFiniteFloat(std::string_view text) {
    std::string t = Trim(text);
    if (t.empty()) return std::nullopt;
    try {
        std::size_t used = 0;
        float f = std::stof(t, &used);
        // Comparing used with the size refuses "12px", and isfinite refuses "inf" and "nan", which
        // stof accepts.
        if (used == t.size() && std::isfinite(f)) return f;
    } catch (const std::logic_error&) {
        // std::invalid_argument or std::out_of_range: not a number a float can hold.
    }
    return std::nullopt;
}

// Uses the stream's default of six significant digits, so 1234567 comes out as "1.23457e+06";
// meant for messages, not for storing a value exactly.
std::string FormatNumber(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

int SourceFile::LineOf(const pugi::xml_node& node) const {
    std::ptrdiff_t offset = node.offset_debug();
    if (offset < 0) return 0;
    auto it = std::upper_bound(lineStarts.begin(), lineStarts.end(), offset);
    return static_cast<int>(it - lineStarts.begin());
}

std::shared_ptr<SourceFile> ParseSourceText(std::string text, std::string name) {
    if (text.size() > kMaxContentFileBytes)
        throw ContentError(name + ": larger than " + std::to_string(kMaxContentFileBytes) + " bytes");
    auto source = std::make_shared<SourceFile>();
    source->name = std::move(name);
    // The first line starts at byte 0 and each newline starts another at the byte after it, which
    // keeps the list sorted as the binary searches need: "a\nbc" gives 0 and 2.
    source->lineStarts.push_back(0);
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n') source->lineStarts.push_back(static_cast<std::ptrdiff_t>(i + 1));
    // load_buffer parses a copy of its own, so text may go away when this function returns.
    auto result =
        source->doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (!result) {
        // The same search as in LineOf, which cannot be used here because a failed parse gives an
        // offset and no node.
        auto it = std::upper_bound(source->lineStarts.begin(), source->lineStarts.end(), result.offset);
        int line = static_cast<int>(it - source->lineStarts.begin());
        throw ContentError(source->name + ":" + std::to_string(line) +
                           ": not well-formed XML: " + result.description());
    }
    return source;
}

std::string ReadContentFile(const std::filesystem::path& file, const std::string& name) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(name + ": cannot be read");
    // Read in pieces, so a small file costs what it holds (some are read at every frame a
    // countdown shows) and one that grows while it is read still stops at the limit: one byte
    // past it tells a file of exactly the limit from a larger one.
    constexpr std::size_t kPiece = 64u << 10;
    std::error_code ec;
    const std::uintmax_t expected = std::filesystem::file_size(file, ec);
    // The extra byte lets a small file finish in one pass: for 300 bytes the read asks for 301,
    // meets the end of the file and so stops the loop. When the size cannot be told, reading
    // simply starts with a full piece.
    std::size_t piece = ec ? kPiece : static_cast<std::size_t>(std::min<std::uintmax_t>(expected, kPiece)) + 1;
    std::string text;
    while (in && text.size() <= kMaxContentFileBytes) {
        std::size_t had = text.size();
        // The cap keeps text at no more than one byte past the limit; the loop condition
        // guarantees that at least one byte is asked for.
        text.resize(had + std::min(piece, kMaxContentFileBytes + 1 - had));
        piece = kPiece;
        in.read(text.data() + had, static_cast<std::streamsize>(text.size() - had));
        // A read may bring less than asked, so the unused tail is cut off again.
        text.resize(had + static_cast<std::size_t>(in.gcount()));
    }
    // The last short read sets the end and fail flags in the ordinary course, so only bad() tells
    // a real read error.
    if (in.bad()) throw ContentError(name + ": cannot be read");
    if (text.size() > kMaxContentFileBytes)
        throw ContentError(name + ": larger than " + std::to_string(kMaxContentFileBytes) + " bytes");
    return text;
}

std::shared_ptr<SourceFile> ParseSourceFile(const std::filesystem::path& file, std::string name) {
    std::string text = ReadContentFile(file, name);
    return ParseSourceText(std::move(text), std::move(name));
}

const ComponentRegistry& LoadContext::Registry() const { return app_.Registry(); }

// Uses the line current at the moment of the call. Queued steps run when that line has moved on,
// so they pass the line they captured to FailAt instead.
void LoadContext::Fail(const std::string& message) const { FailAt(line, message); }

void LoadContext::FailAt(int atLine, const std::string& message) const {
    throw ContentError(source_.name + ":" + std::to_string(atLine) + ": " + message);
}

// Gives an empty string for a type that is not registered.
std::string RegisteredNameOf(const LoadContext& ctx, std::type_index type) {
    const ComponentType* t = ctx.Registry().Find(type);
    return t ? t->name : std::string();
}

// The context lives only for this call, and the queued steps refer to it, so they have to be
// resolved before returning. When anything throws, the part of the tree built so far is destroyed
// with its owner.
std::unique_ptr<Element> BuildTemplate(Application& app, const SourceFile& source) {
    LoadContext ctx(app, source);
    auto root = source.doc.document_element();
    if (!root) throw ContentError(source.name + ":1: the file is empty");
    auto element = BuildElement(root, ctx, 1);
    // document_element gives the first element, so a second root shows up as its sibling.
    if (root.next_sibling())
        ctx.FailAt(source.LineOf(root.next_sibling()), "a template has one root <element>");
    ResolveDeferred(ctx);
    return element;
}

// One context serves all roots, so a reference under one root can name an id under another, and an
// id can be used only once in the screen. A scene without elements gives an empty list.
std::vector<std::unique_ptr<Element>> BuildScreen(Application& app, const SourceFile& source) {
    LoadContext ctx(app, source);
    auto root = source.doc.document_element();
    if (!root || std::string_view(root.name()) != "scene")
        throw ContentError(source.name + ":1: a screen file starts with <scene>");
    std::vector<std::unique_ptr<Element>> roots;
    for (auto child : root.children()) {
        if (child.type() != pugi::node_element) continue;
        roots.push_back(BuildElement(child, ctx, 1));
    }
    ResolveDeferred(ctx);
    return roots;
}

// --- field parsers ---
namespace field {

// Blanks around the number are allowed, but nothing else: "12.5" stops at the dot and fails, and a
// value too large for int fails through ec.
int ParseInt(const std::string& v, LoadContext& ctx) {
    int out = 0;
    std::string t = Trim(v);
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
    if (ec != std::errc() || p != t.data() + t.size() || t.empty()) ctx.Fail("'" + v + "' is not an integer");
    return out;
}

float ParseFloat(const std::string& v, LoadContext& ctx) {
    if (auto f = ParseFiniteFloat(v)) return *f;
    ctx.Fail("'" + v + "' is not a number");
}

// Compares exactly, without trimming, so "True", "1" and " true" are refused.
bool ParseBool(const std::string& v, LoadContext& ctx) {
    if (v == "true") return true;
    if (v == "false") return false;
    ctx.Fail("'" + v + "' is not true or false");
}

// Each pair of hex digits becomes a share of 255, and alpha is 1 when left out: "#ff8000" gives 1,
// 128/255 (about 0.5), 0 and 1.
Color ParseColor(const std::string& v, LoadContext& ctx) {
    std::string t = Trim(v);
    auto hex = [&](std::size_t at) {
        int value = 0;
        auto [p, ec] = std::from_chars(t.data() + at, t.data() + at + 2, value, 16);
        if (ec != std::errc() || p != t.data() + at + 2) ctx.Fail("'" + v + "' is not a colour #rrggbb[aa]");
        return static_cast<float>(value) / 255.0f;
    };
    // The length is checked before t[0] and before hex reads two characters at fixed places, so
    // neither runs past the text.
    if (t.size() != 7 && t.size() != 9) ctx.Fail("'" + v + "' is not a colour #rrggbb[aa]");
    if (t[0] != '#') ctx.Fail("'" + v + "' is not a colour #rrggbb[aa]");
    return Color{hex(1), hex(3), hex(5), t.size() == 9 ? hex(7) : 1.0f};
}

Sprite ParsePicture(const std::string& v, LoadContext& ctx) {
    // An empty value means no picture and is not an error.
    if (v.empty()) return {};
    auto& resources = ctx.App().GetResources();
    if (!resources.PictureExists(v)) ctx.Fail("no picture '" + v + "'");
    // A damaged picture is still drawn as far as it reads, but never silently.
    resources.ReportPictureDamage(v, ctx.Source().name + ":" + std::to_string(ctx.line));
    return Sprite{v};
}

// The name has to match a member exactly, as no blanks are trimmed here.
int ParseEnum(const std::string& v, std::type_index type, LoadContext& ctx) {
    const EnumTable* table = ctx.Registry().FindEnum(type);
    if (!table) ctx.Fail("enumeration for '" + v + "' is not registered");
    for (auto& [name, value] : table->members)
        if (name == v) return value;
    ctx.Fail("'" + v + "' is not a member of " + table->typeName);
}

std::vector<std::string> ParseNameList(const std::string& v, LoadContext&) { return SplitOn(v, ','); }

ClipNames ParseClipNames(const std::string& v, LoadContext& ctx) {
    ClipNames out{SplitOn(v, ',')};
    for (auto& name : out.names) {
        // Checked first, so that a missing clip is reported against the field that names it.
        if (!ctx.App().GetResources().FindFile("Animations/" + name, {".xml"}))
            ctx.Fail("no animation clip '" + name + "'");
        // Read now, so that a malformed clip is reported (with its own file and line) as the
        // content loads rather than when it first plays.
        ctx.App().GetResources().LoadClip(name);
    }
    return out;
}

// Both bounds are allowed values. They are captured by copy because the returned check outlives
// this call.
Check<float> Between(float min, float max) {
    return [min, max](const float& value, LoadContext& ctx) {
        if (value >= min && value <= max) return;
        // Built by appending: GCC 12's Release build takes "'" + std::string for an overlapping copy.
        std::string message = "'";
        message += FormatNumber(value);
        message += "' is outside ";
        message += FormatNumber(min);
        message += " to ";
        message += FormatNumber(max);
        ctx.Fail(message);
    };
}

void SoundExists(const std::string& clip, LoadContext& ctx) {
    // An empty name means no sound and passes.
    if (!clip.empty() && !ctx.App().GetResources().SoundFile(clip)) ctx.Fail("no sound '" + clip + "'");
}

// An empty reference sets null at once; any other waits for ResolveDeferred. The line and the
// current element are captured by value because the build moves both on, while ctx is captured by
// reference and must still exist when the step runs.
void DeferElement(const std::string& v, LoadContext& ctx, std::function<void(Element*)> set) {
    std::string ref = Trim(v);
    if (ref.empty()) {
        set(nullptr);
        return;
    }
    int line = ctx.line;
    Element* self = ctx.current;
    ctx.deferred.push_back([ref, line, self, set, &ctx] { set(ResolveElementRef(ref, self, ctx, line)); });
}

// Keeps the order written. An empty value is queued as well and sets an empty list; one bad
// reference throws before set is called, so no partial list is handed over.
void DeferElementList(const std::string& v, LoadContext& ctx,
                      std::function<void(std::vector<Element*>)> set) {
    auto refs = SplitWords(v);
    int line = ctx.line;
    Element* self = ctx.current;
    ctx.deferred.push_back([refs, line, self, set, &ctx] {
        std::vector<Element*> out;
        for (auto& r : refs) out.push_back(ResolveElementRef(r, self, ctx, line));
        set(std::move(out));
    });
}

namespace {
// Reads "element" or "element:Type", such as "#id:Type". Without a type the first component that
// accepts takes is used; with one, the component must be of that type and be accepted too. The
// result is never null, since a miss throws.
Component* ResolveComponentRef(const std::string& ref, Element* self, LoadContext& ctx, int line,
                               const std::string& wanted, const std::function<bool(Component&)>& accepts) {
    std::string elementPart = ref;
    std::string typeName;
    auto colon = ref.find(':');
    if (colon != std::string::npos) {
        elementPart = ref.substr(0, colon);
        typeName = ref.substr(colon + 1);
    }
    Element* e = ResolveElementRef(elementPart, self, ctx, line);
    Component* c = FindComponentOn(*e, typeName, accepts, ctx, line);
    // The message names the type written and adds the wanted one only when the two differ.
    if (!c)
        ctx.FailAt(line, "'" + elementPart + "' carries no " + (typeName.empty() ? wanted : typeName) +
                             (typeName.empty() || typeName == wanted ? "" : " that is a " + wanted));
    return c;
}
}  // namespace

// Follows the rules of DeferElement, with accepts and wanted carried along to choose the component
// and to word the failure.
void DeferComponent(const std::string& v, LoadContext& ctx, const std::string& wanted,
                    std::function<bool(Component&)> accepts, std::function<void(Component*)> set) {
    std::string ref = Trim(v);
    if (ref.empty()) {
        set(nullptr);
        return;
    }
    int line = ctx.line;
    Element* self = ctx.current;
    ctx.deferred.push_back([ref, line, self, wanted, accepts, set, &ctx] {
        set(ResolveComponentRef(ref, self, ctx, line, wanted, accepts));
    });
}

// As in DeferElementList, set runs once, with the complete list.
void DeferComponentList(const std::string& v, LoadContext& ctx, const std::string& wanted,
                        std::function<bool(Component&)> accepts,
                        std::function<void(std::vector<Component*>)> set) {
    auto refs = SplitWords(v);
    int line = ctx.line;
    Element* self = ctx.current;
    ctx.deferred.push_back([refs, line, self, wanted, accepts, set, &ctx] {
        std::vector<Component*> out;
        for (auto& r : refs) out.push_back(ResolveComponentRef(r, self, ctx, line, wanted, accepts));
        set(std::move(out));
    });
}

// Binds each entry of a ';' list to a component's handler and passes it to add, in the order
// written. The argument dynamic is the kind of value the event itself supplies. The bound
// functions hold a raw component pointer, so they must not be called after that component is gone.
void DeferHandlers(const std::string& v, LoadContext& ctx, HandlerKind dynamic,
                   std::function<void(std::function<void(const HandlerArg&)>)> add) {
    auto bindings = SplitOn(v, ';');
    int line = ctx.line;
    Element* self = ctx.current;
    ctx.deferred.push_back([bindings, line, self, dynamic, add, &ctx] {
        for (const auto& binding : bindings) {
            // target:Type.Method or target:Type.Method(arg)
            auto colon = binding.find(':');
            // Searching from the colon skips a dot in the target and stops before one in the
            // argument: in ".:Panel.Show(0.5)" the colon is at 1 and the dot found is at 7.
            auto dot = binding.find('.', colon == std::string::npos ? 0 : colon);
            if (colon == std::string::npos || dot == std::string::npos)
                ctx.FailAt(line, "a handler reads 'target:Type.Method', got '" + binding + "'");
            std::string target = binding.substr(0, colon);
            std::string typeName = binding.substr(colon + 1, dot - colon - 1);
            std::string method = binding.substr(dot + 1);
            std::optional<HandlerArg> literal;
            auto paren = method.find('(');
            if (paren != std::string::npos) {
                if (method.back() != ')') ctx.FailAt(line, "unclosed '(' in '" + binding + "'");
                // Takes what lies between the parentheses: for "Show(0.5)" the '(' is at 4 of 9
                // characters, so 3 are taken from 5 on. Empty parentheses fail in ParseLiteral.
                literal = ParseLiteral(Trim(method.substr(paren + 1, method.size() - paren - 2)), ctx, line);
                method = Trim(method.substr(0, paren));
            }
            const ComponentType* type = ctx.Registry().Find(typeName);
            if (!type) ctx.FailAt(line, "unknown component type '" + typeName + "'");
            const HandlerSpec* handler = type->FindHandler(method);
            if (!handler) ctx.FailAt(line, "unknown handler '" + method + "' of " + typeName);
            Element* e = ResolveElementRef(target, self, ctx, line);
            Component* c = FindComponentOn(
                *e, typeName, [](Component&) { return true; }, ctx, line);
            if (!c) ctx.FailAt(line, "'" + target + "' carries no " + typeName);
            auto call = handler->call;
            if (literal) {
                HandlerKind given = KindOf(*literal);
                // An integer literal also fits a number handler, so 3 need not be written as 3.0;
                // it is passed on as the int it was parsed to.
                bool fits = given == handler->kind ||
                            (given == HandlerKind::integer && handler->kind == HandlerKind::number);
                if (!fits) ctx.FailAt(line, "handler '" + method + "' does not take the argument given");
                HandlerArg arg = *literal;
                // A written argument wins over whatever the event supplies.
                add([c, call, arg](const HandlerArg&) { call(*c, arg); });
            } else if (handler->kind == dynamic) {
                add([c, call](const HandlerArg& a) { call(*c, a); });
            } else if (handler->kind == HandlerKind::none) {
                // A handler without an argument can hang on any event; the event's value is
                // dropped.
                add([c, call](const HandlerArg&) { call(*c, HandlerArg{}); });
            } else {
                ctx.FailAt(line, "handler '" + method + "' needs an argument this event does not give");
            }
        }
    });
}

}  // namespace field

// --- registry lookups ---

const FieldSpec* ComponentType::FindField(std::string_view f) const {
    // Starts at the most derived type, so a field there hides one of the same name in a base.
    for (const ComponentType* t = this; t; t = t->base) {
        auto it = t->fields.find(f);
        if (it != t->fields.end()) return &it->second;
    }
    return nullptr;
}

// Climbs the base types as FindField does, so a binding may name a derived type and use a handler
// its base declares.
const HandlerSpec* ComponentType::FindHandler(std::string_view h) const {
    for (const ComponentType* t = this; t; t = t->base) {
        auto it = t->handlers.find(h);
        if (it != t->handlers.end()) return &it->second;
    }
    return nullptr;
}

// The registry keeps ownership of the type returned; null means the name is unknown, and callers
// turn that into their own message.
const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

// Points into the registry's own table, so it must not be kept beyond the registry.
const EnumTable* ComponentRegistry::FindEnum(std::type_index type) const {
    auto it = enums_.find(type);
    return it == enums_.end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> out;
    for (auto& [n, t] : types_) out.push_back(n);
    return out;
}

}  // namespace engine
