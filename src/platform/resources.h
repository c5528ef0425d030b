#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text_asset.h"

namespace engine {

class Log;
struct Clip;
struct SourceFile;

// A picture by its resource path ("Sprites/UI/coin"); empty means no picture. Two sprites are
// the same picture when their paths are equal.
struct Sprite {
    std::string path;
    bool Empty() const { return path.empty(); }
    bool operator==(const Sprite&) const = default;
};

// The names of the animation clips an element has.
struct ClipNames {
    std::vector<std::string> names;
};

// An object template loaded from "Prefabs/..." and checked: it can be instantiated any number of
// times under any parent.
class Template {
public:
    explicit Template(std::shared_ptr<const SourceFile> source) : source_(std::move(source)) {}
    const SourceFile& Source() const { return *source_; }

private:
    std::shared_ptr<const SourceFile> source_;
};

// Content by the game's own resource paths, mapped to files under the content folder:
// text assets and templates are ".xml", pictures ".svg" or ".png", sounds ".wav" or ".ogg".
// A missing or malformed file is logged with its name and returns nothing; the game goes on.
class Resources {
public:
    Resources(std::filesystem::path root, Log& log);
    ~Resources();

    const std::filesystem::path& Root() const { return root_; }
    std::optional<TextAsset> LoadText(std::string_view path);
    // The checking needs an application to build a trial instance; see Application::LoadTemplate,
    // which also says how long a template stays here.
    std::shared_ptr<const Template> FindCachedTemplate(std::string_view path) const;
    void CacheTemplate(std::string path, std::shared_ptr<const Template> t);
    // Lets go of every kept template but those named in `keep` (whoever still holds one keeps it).
    void ForgetTemplatesBut(const std::set<std::string, std::less<>>& keep);
    std::size_t CachedTemplateCount() const { return templates_.size(); }
    std::optional<std::filesystem::path> FindFile(std::string_view path,
                                                  std::initializer_list<const char*> extensions) const;

    bool PictureExists(std::string_view path) const;
    // Why the file behind an existing picture cannot be drawn as made (an SVG that is not
    // well-formed, cut short; a PNG without its end), with the file and line; nothing when it is
    // sound. Each file is read once.
    std::optional<std::string> PictureDamage(std::string_view path);
    // Logs a damaged picture once per run, `where` (the file and line that names it) first.
    void ReportPictureDamage(std::string_view path, const std::string& where);
    // The file behind a picture, for the front end.
    std::optional<std::filesystem::path> PictureFile(const Sprite& sprite) const;
    // Every picture directly under a folder, ordered by file name.
    std::vector<Sprite> LoadAllPictures(std::string_view folder);
    std::optional<std::filesystem::path> SoundFile(std::string_view clip) const;

    // Animation clips from "Animations/<name>"; null (and logged) when missing or malformed.
    const Clip* LoadClip(std::string_view name);

    Log& GetLog() { return log_; }

private:
    std::filesystem::path root_;
    Log& log_;
    std::map<std::string, std::shared_ptr<const Template>, std::less<>> templates_;
    std::map<std::string, std::unique_ptr<Clip>, std::less<>> clips_;
    std::map<std::string, bool, std::less<>> missingReported_;
    std::map<std::string, std::optional<std::string>, std::less<>> pictureDamage_;
    std::map<std::string, bool, std::less<>> damageReported_;
};

}  // namespace engine
