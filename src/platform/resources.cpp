/*
 * Turns resource paths into files under one content folder, and reads, checks and caches what it
 * finds there. File lookups by path go through FindFile, where the order of the extensions decides
 * which of two files with the same stem wins. Templates are only stored here, put in by the
 * caller, while clips and picture verdicts are worked out on first request and kept as long as
 * this object lives. Failures are kept too, so a clip or picture mended on disk during a run is
 * not read again.
 */
#include "platform/resources.h"

#include <algorithm>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>

#include "platform/animation.h"
#include "platform/loader.h"
#include "platform/log.h"

namespace engine {

namespace fs = std::filesystem;

Resources::Resources(fs::path root, Log& log) : root_(std::move(root)), log_(log) {}

// Defined here because the header only declares Clip, and destroying the clip map needs the
// complete type.
Resources::~Resources() = default;

// Returns the first existing file in the order of the extensions. The emptiness test must come
// before front(), which is undefined on an empty view. Two dots anywhere refuse the path, even
// inside a name such as "a..b".
std::optional<fs::path> Resources::FindFile(std::string_view path,
                                            std::initializer_list<const char*> extensions) const {
    // Resource paths never climb out of the content folder.
    if (path.empty() || path.find("..") != std::string_view::npos || path.front() == '/') return std::nullopt;
    for (const char* ext : extensions) {
        fs::path candidate = root_ / (std::string(path) + ext);
        std::error_code ec;
        // With the error code, a candidate that cannot be examined counts as absent instead of
        // throwing.
        if (fs::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

std::optional<TextAsset> Resources::LoadText(std::string_view path) {
    std::string clean(path);
    // Only one leading slash is dropped, as FindFile refuses the rest: "/Texts/a" is looked up as
    // "Texts/a", but "//Texts/a" is reported missing.
    if (!clean.empty() && clean.front() == '/') clean.erase(0, 1);
    auto file = FindFile(clean, {".xml", ".txt"});
    if (!file) {
        log_.Error("Missing text resource '" + clean + "'");
        return std::nullopt;
    }
    try {
        return TextAsset{clean, ReadContentFile(*file, clean + file->extension().string())};
    } catch (const ContentError& e) {
        log_.Error(e.what());
        return std::nullopt;
    }
}

std::shared_ptr<const Template> Resources::FindCachedTemplate(std::string_view path) const {
    auto it = templates_.find(path);
    return it == templates_.end() ? nullptr : it->second;
}

void Resources::CacheTemplate(std::string path, std::shared_ptr<const Template> t) {
    templates_[std::move(path)] = std::move(t);
}

void Resources::ForgetTemplatesBut(const std::set<std::string, std::less<>>& keep) {
    std::erase_if(templates_, [&](const auto& entry) { return !keep.contains(entry.first); });
}

bool Resources::PictureExists(std::string_view path) const {
    return FindFile(path, {".svg", ".png"}).has_value();
}

std::optional<fs::path> Resources::PictureFile(const Sprite& sprite) const {
    if (sprite.Empty()) return std::nullopt;
    return FindFile(sprite.path, {".svg", ".png"});
}

namespace {

// A file that cannot be opened yields an empty string, which both checks below report as damage.
std::string ReadWholeFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

std::optional<std::string> SvgDamage(const fs::path& file, const std::string& name) {
    const std::string text = ReadWholeFile(file);
    pugi::xml_document doc;
    auto parsed = doc.load_buffer(text.data(), text.size());
    if (!parsed) {
        const auto end = text.begin() + std::min<std::ptrdiff_t>(parsed.offset, text.size());
        const auto line = 1 + std::count(text.begin(), end, '\n');
        return name + ":" + std::to_string(line) + ": not a well-formed SVG: " + parsed.description();
    }
    if (std::string_view(doc.document_element().name()) != "svg")
        return name + ":1: not an SVG: the document starts with <" + doc.document_element().name() + ">";
    return std::nullopt;
}

// A PNG starts with its signature and ends with its IEND chunk; a file cut short lacks the end.
std::optional<std::string> PngDamage(const fs::path& file, const std::string& name) {
    static constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    static constexpr unsigned char kEnd[] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xae, 0x42, 0x60, 0x82};
    const std::string bytes = ReadWholeFile(file);
    // The length test (8 + 12 = 20 bytes at least) also keeps the subtraction below from wrapping
    // around on a short file.
    if (bytes.size() < sizeof kSignature + sizeof kEnd ||
        bytes.compare(0, sizeof kSignature, reinterpret_cast<const char*>(kSignature), sizeof kSignature) !=
            0)
        return name + ": not a PNG picture";
    if (bytes.compare(bytes.size() - sizeof kEnd, sizeof kEnd, reinterpret_cast<const char*>(kEnd),
                      sizeof kEnd) != 0)
        return name + ": the PNG picture is cut short";
    return std::nullopt;
}

}  // namespace

// An empty result means no damage was found or no such file exists; callers that must tell these
// apart ask PictureExists. Both outcomes are cached, so a found entry may itself hold an empty
// value.
std::optional<std::string> Resources::PictureDamage(std::string_view path) {
    auto cached = pictureDamage_.find(path);
    if (cached != pictureDamage_.end()) return cached->second;
    std::optional<std::string> damage;
    if (auto file = FindFile(path, {".svg", ".png"})) {
        const std::string name = std::string(path) + file->extension().string();
        // On failure file_size returns the largest possible value, which would pass for an
        // oversized file; the error test, evaluated after the call, rules that out.
        std::error_code error;
        // A picture is held to the bound of every content file before it is read whole.
        if (fs::file_size(*file, error) > kMaxContentFileBytes && !error)
            damage = name + ": larger than " + std::to_string(kMaxContentFileBytes) + " bytes";
        else
            damage = file->extension() == ".svg" ? SvgDamage(*file, name) : PngDamage(*file, name);
    }
    pictureDamage_.emplace(std::string(path), damage);
    return damage;
}

void Resources::ReportPictureDamage(std::string_view path, const std::string& where) {
    auto damage = PictureDamage(path);
    // Reported once per path, not per place: a second file naming the same picture adds no line to
    // the log.
    if (!damage || damageReported_.count(path)) return;
    damageReported_.emplace(std::string(path), true);
    log_.Error((where.empty() ? std::string() : where + ": ") + "picture '" + std::string(path) +
               "' is damaged: " + *damage);
}

std::vector<Sprite> Resources::LoadAllPictures(std::string_view folder) {
    std::vector<Sprite> out;
    if (folder.find("..") != std::string_view::npos) return out;
    fs::path dir = root_ / std::string(folder);
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        log_.Error("Missing picture folder '" + std::string(folder) + "'");
        return out;
    }
    std::vector<std::string> names;
    for (auto& entry : fs::directory_iterator(dir, ec)) {
        if (!entry.is_regular_file()) continue;
        auto ext = entry.path().extension().string();
        // The comparison is case-sensitive, so "coin.PNG" is left out.
        if (ext == ".svg" || ext == ".png") names.push_back(entry.path().stem().string());
    }
    // Byte order of the file names: stable on every system, documented for designers.
    std::sort(names.begin(), names.end());
    // "coin.svg" and "coin.png" share the stem "coin" and become one sprite, for which FindFile
    // picks the SVG. Unique drops only neighbours, so the sort must come first.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    for (auto& n : names) {
        out.push_back(Sprite{std::string(folder) + "/" + n});
        // A damaged picture is logged but stays in the list.
        ReportPictureDamage(out.back().path, {});
    }
    return out;
}

std::optional<fs::path> Resources::SoundFile(std::string_view clip) const {
    return FindFile(clip, {".ogg", ".wav"});
}

// The cache owns the clip and never erases an entry, so the pointer stays valid as long as this
// object. A null is cached for a failed load, which keeps the error from being logged on each
// request.
const Clip* Resources::LoadClip(std::string_view name) {
    auto it = clips_.find(name);
    if (it != clips_.end()) return it->second.get();
    std::string resource = "Animations/" + std::string(name);
    std::unique_ptr<Clip> clip;
    if (auto file = FindFile(resource, {".xml"})) {
        try {
            clip = std::make_unique<Clip>(
                ParseClip(ReadContentFile(*file, resource + ".xml"), resource + ".xml"));
            if (clip->name != name) {
                log_.Error(resource + ".xml: the clip is named '" + clip->name + "', expected '" +
                           std::string(name) + "'");
                clip.reset();
            }
        } catch (const ContentError& e) {
            log_.Error(e.what());
        }
    } else {
        log_.Error("Missing animation clip '" + resource + "'");
    }
    // Taken before the move, which leaves `clip` empty.
    const Clip* out = clip.get();
    clips_.emplace(std::string(name), std::move(clip));
    return out;
}

}  // namespace engine
