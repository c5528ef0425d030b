#include "platform/resources.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/animation.h"
#include "platform/loader.h"
#include "platform/log.h"

namespace engine {

namespace fs = std::filesystem;

Resources::Resources(fs::path root, Log& log) : root_(std::move(root)), log_(log) {}

Resources::~Resources() = default;

std::optional<fs::path> Resources::FindFile(std::string_view path,
                                            std::initializer_list<const char*> extensions) const {
    // Resource paths never climb out of the content folder.
    if (path.empty() || path.find("..") != std::string_view::npos || path.front() == '/') return std::nullopt;
    for (const char* ext : extensions) {
        fs::path candidate = root_ / (std::string(path) + ext);
        std::error_code ec;
        if (fs::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

std::optional<TextAsset> Resources::LoadText(std::string_view path) {
    std::string clean(path);
    if (!clean.empty() && clean.front() == '/') clean.erase(0, 1);
    auto file = FindFile(clean, {".xml", ".txt"});
    if (!file) {
        log_.Error("Missing text resource '" + clean + "'");
        return std::nullopt;
    }
    std::ifstream in(*file, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return TextAsset{clean, buffer.str()};
}

const Template* Resources::FindCachedTemplate(std::string_view path) const {
    auto it = templates_.find(path);
    return it == templates_.end() ? nullptr : it->second.get();
}

void Resources::CacheTemplate(std::string path, std::unique_ptr<Template> t) {
    templates_[std::move(path)] = std::move(t);
}

bool Resources::PictureExists(std::string_view path) const {
    return FindFile(path, {".svg", ".png"}).has_value();
}

std::optional<fs::path> Resources::PictureFile(const Sprite& sprite) const {
    if (sprite.Empty()) return std::nullopt;
    return FindFile(sprite.path, {".svg", ".png"});
}

std::vector<Sprite> Resources::LoadAllPictures(std::string_view folder) const {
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
        if (ext == ".svg" || ext == ".png") names.push_back(entry.path().stem().string());
    }
    // Byte order of the file names: stable on every system, documented for designers.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    for (auto& n : names) out.push_back(Sprite{std::string(folder) + "/" + n});
    return out;
}

std::optional<fs::path> Resources::SoundFile(std::string_view clip) const {
    return FindFile(clip, {".ogg", ".wav"});
}

const Clip* Resources::LoadClip(std::string_view name) {
    auto it = clips_.find(name);
    if (it != clips_.end()) return it->second.get();
    std::string resource = "Animations/" + std::string(name);
    std::unique_ptr<Clip> clip;
    if (auto file = FindFile(resource, {".xml"})) {
        std::ifstream in(*file, std::ios::binary);
        std::ostringstream buffer;
        buffer << in.rdbuf();
        try {
            clip = std::make_unique<Clip>(ParseClip(buffer.str(), resource + ".xml"));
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
    const Clip* out = clip.get();
    clips_.emplace(std::string(name), std::move(clip));
    return out;
}

}  // namespace engine
