#include "desktop/fonts.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <fstream>
#include <mutex>
#include <sstream>

namespace desktop {

namespace fs = std::filesystem;

namespace {

// FreeType's library (one for all of SDL_ttf) is not safe to open or close faces in from two
// threads at once; drawing with faces of one's own is.
std::mutex& FaceLock() {
    static std::mutex lock;
    return lock;
}

}  // namespace

FontLibrary::FontLibrary(FontFiles files) : files_(std::move(files)) {}

FontLibrary::~FontLibrary() {
    std::lock_guard lock(FaceLock());
    for (auto& [key, font] : open_)
        if (font) TTF_CloseFont(font);
}

const std::string* FontLibrary::Bytes(const fs::path& file) {
    auto it = bytes_.find(file);
    if (it == bytes_.end()) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream read;
        if (in) read << in.rdbuf();
        it = bytes_.emplace(file, std::make_shared<const std::string>(std::move(read).str())).first;
    }
    return it->second->empty() ? nullptr : it->second.get();
}

std::unique_ptr<FontLibrary> FontLibrary::ForAnotherThread() {
    auto other = std::make_unique<FontLibrary>(files_);
    if (!Usable()) return other;
    Bytes(files_.regular);
    if (files_.bold) Bytes(*files_.bold);
    other->bytes_ = bytes_;
    return other;
}

TTF_Font* FontLibrary::Get(int pixelSize, bool bold) {
    if (!Usable()) return nullptr;
    pixelSize = std::clamp(pixelSize, 4, 600);
    auto key = std::make_pair(pixelSize, bold);
    auto it = open_.find(key);
    if (it != open_.end()) return it->second;
    bool boldFile = bold && files_.bold.has_value();
    const fs::path& file = boldFile ? *files_.bold : files_.regular;
    TTF_Font* font = nullptr;
    if (const std::string* bytes = Bytes(file)) {
        std::lock_guard lock(FaceLock());
        font = TTF_OpenFontRW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1,
                              pixelSize);
    }
    if (font) {
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        if (bold && !boldFile) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    }
    open_.emplace(key, font);
    return font;
}

}  // namespace desktop
