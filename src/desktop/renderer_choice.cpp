/*
 * Decides between GL and software drawing, and gives each choice a source and a reason in words.
 * ChooseRenderer goes from the explicit to the inferred: the command line, the settings, signs of
 * software GL on the machine, then the GL renderer remembered from an earlier start. That memory
 * is a small text file of machine keys and renderer names; GlMachineKey builds the key, and
 * RecallGlRenderer and RememberGlRenderer look it up and update it. Environment variables and
 * device nodes are read through MachineView, while the driver folders are fixed paths.
 */
#include "desktop/renderer_choice.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include "desktop/kept_file.h"

namespace desktop {

namespace fs = std::filesystem;

namespace {

// A memory file is a few short lines; anything bigger is not one of ours.
constexpr std::uintmax_t kLargestMemoryFile = 16384;
// Machines (displays, GPUs) remembered at most; the oldest goes first.
constexpr std::size_t kRememberedMachines = 8;
// The leading # makes ReadMemory skip this line.
constexpr const char* kMemoryHeader =
    "# Doubloon Bay: the GL renderer found on each machine. Removing this file is harmless.";

// Where the user-space GL drivers are installed: installing or removing one changes the folder.
constexpr std::array<const char*, 6> kDriverFolders{"/usr/lib/x86_64-linux-gnu/dri",
                                                    "/usr/lib/aarch64-linux-gnu/dri",
                                                    "/usr/lib/i386-linux-gnu/dri",
                                                    "/usr/lib64/dri",
                                                    "/usr/lib/dri",
                                                    "/usr/share/glvnd/egl_vendor.d"};

// The variables that steer which GL driver loads.
constexpr std::array<const char*, 9> kGlVariables{"LIBGL_ALWAYS_SOFTWARE",
                                                  "GALLIUM_DRIVER",
                                                  "MESA_LOADER_DRIVER_OVERRIDE",
                                                  "LIBGL_DRIVERS_PATH",
                                                  "__GLX_VENDOR_LIBRARY_NAME",
                                                  "__EGL_VENDOR_LIBRARY_FILENAMES",
                                                  "SDL_RENDER_DRIVER",
                                                  "SDL_VIDEO_X11_FORCE_EGL",
                                                  "DRI_PRIME"};

std::string Lower(std::string_view s) {
    std::string out(s);
    // The parameter is unsigned char because tolower is undefined for negative values, which a
    // plain char can hold.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// An unset variable, an empty one and a view without a lookup function all give an empty string.
std::string Variable(const MachineView& m, const char* name) {
    const char* v = m.variable ? m.variable(name) : nullptr;
    return v ? std::string(v) : std::string();
}

// Mesa reads these variables as booleans.
bool Truthy(std::string_view v) {
    const std::string l = Lower(v);
    return l == "1" || l == "true" || l == "yes" || l == "y";
}

// The GPU device nodes: DRM render and card nodes, and NVIDIA's own.
std::vector<std::string> GpuNodes(const MachineView& m) {
    std::vector<std::string> nodes;
    std::error_code ec;
    // A missing folder only sets the error code, so the loop does not run and the list stays
    // without DRM nodes.
    for (fs::directory_iterator it(m.devices / "dri", ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) nodes.push_back(name);
    }
    if (fs::exists(m.devices / "nvidia0", ec)) nodes.push_back("nvidia0");
    // Directory order is not fixed; without sorting, the same machine could get a different key at
    // another start.
    std::sort(nodes.begin(), nodes.end());
    return nodes;
}

// The kernel driver behind a DRM node ("i915", "amdgpu", "virtio_gpu"), or "?".
std::string KernelDriver(const MachineView& m, const std::string& node) {
    std::error_code ec;
    // The link's last part is the driver's name, so a target ending in "drivers/i915" gives
    // "i915".
    fs::path link = fs::read_symlink(m.drmClasses / node / "device" / "driver", ec);
    return ec ? std::string("?") : link.filename().string();
}

// A key or a renderer name on one line of the memory file.
std::string OneLine(std::string s) {
    // A tab parts key from renderer and a newline ends an entry, so neither may occur inside a
    // value.
    std::replace_if(
        s.begin(), s.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
    return s;
}

// Entries stay in file order, which is oldest first because RememberGlRenderer appends.
struct Entry {
    std::string key;
    std::string renderer;
};

std::vector<Entry> ReadMemory(const fs::path& file) {
    std::vector<Entry> entries;
    std::error_code ec;
    auto size = fs::file_size(file, ec);
    if (ec || size > kLargestMemoryFile) return entries;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line.front() == '#') continue;
        auto tab = line.find('\t');
        // One malformed line discards the whole file, including entries already parsed, and the
        // next RememberGlRenderer then starts a fresh list.
        if (tab == std::string::npos || tab == 0 || tab + 1 == line.size()) return {};  // not ours
        entries.push_back({line.substr(0, tab), line.substr(tab + 1)});
    }
    return entries;
}

}  // namespace

std::optional<RendererSetting> ParseRendererSetting(std::string_view text) {
    if (text == "auto") return RendererSetting::automatic;
    if (text == "gl") return RendererSetting::gl;
    if (text == "software") return RendererSetting::software;
    return std::nullopt;
}

std::string_view RendererSettingName(RendererSetting setting) {
    switch (setting) {
        case RendererSetting::gl:
            return "gl";
        case RendererSetting::software:
            return "software";
        case RendererSetting::automatic:
            break;
    }
    // Automatic leaves the switch and ends here, as would a value outside the enumeration.
    return "auto";
}

std::string_view RendererKindName(RendererKind kind) { return kind == RendererKind::gl ? "gl" : "software"; }

bool IsSoftwareGl(std::string_view glRenderer) {
    // Driver names come with details around them, so a lower-case substring is sought: "llvmpipe
    // (LLVM, 256 bits)" matches.
    const std::string name = Lower(glRenderer);
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "swiftshader", "software rasterizer"})
        if (name.find(software) != std::string::npos) return true;
    return false;
}

MachineView MachineView::Current(std::string videoDriver) {
    MachineView m;
    m.variable = [](const char* name) -> const char* { return std::getenv(name); };
    m.videoDriver = std::move(videoDriver);
    return m;
}

// Returns the reason for the first sign that matches, or empty when none does. Empty does not
// prove that GL is hardware drawn, which is why ChooseRenderer goes on to the remembered renderer.
std::optional<std::string> SoftwareGlSign(const MachineView& m) {
    if (m.videoDriver == "dummy" || m.videoDriver == "offscreen")
        return "SDL's " + m.videoDriver + " video driver shows no window on a GPU";
    if (Lower(Variable(m, "SDL_RENDER_DRIVER")) == "software")
        return "SDL_RENDER_DRIVER=software asks for SDL's software renderer";
    if (const std::string v = Variable(m, "LIBGL_ALWAYS_SOFTWARE"); Truthy(v))
        return "LIBGL_ALWAYS_SOFTWARE=" + v + " asks Mesa for software GL";
    if (const std::string v = Lower(Variable(m, "GALLIUM_DRIVER"));
        v == "llvmpipe" || v == "softpipe" || v == "swr")
        return "GALLIUM_DRIVER=" + v + " is a software GL driver";
    if (m.videoDriver == "x11") {
        // A display on another machine gets its GL over the network, drawn in software.
        const std::string display = Variable(m, "DISPLAY");
        // Text before the colon is taken as a host: "pc:0" counts as remote, while ":0", "unix:0"
        // and a path starting with a slash count as local.
        const auto colon = display.find(':');
        if (colon != std::string::npos && colon > 0 && display.compare(0, colon, "unix") != 0 &&
            display.front() != '/')
            return "DISPLAY=" + display + " is on another machine";
    }
    if (GpuNodes(m).empty())
        return "no GPU device: nothing in " + (m.devices / "dri").string() + " or nvidia0";
    return std::nullopt;
}

// Gathers what can change which GL driver loads. A difference in any part gives another key, so a
// renderer remembered under the old conditions is no longer found.
std::string GlMachineKey(const MachineView& m) {
    std::ostringstream key;
    key << "video=" << m.videoDriver << " display=" << Variable(m, "DISPLAY") << "|"
        << Variable(m, "WAYLAND_DISPLAY") << " gpu=";
    // nvidia0 is not a DRM node and has no driver link to follow under the DRM classes, so its
    // driver is named directly.
    for (const auto& node : GpuNodes(m))
        key << node << ":" << (node == "nvidia0" ? std::string("nvidia") : KernelDriver(m, node)) << ",";
    for (const char* name : kGlVariables)
        if (const std::string v = Variable(m, name); !v.empty()) key << " " << name << "=" << v;
    key << " drivers=";
    for (const char* folder : kDriverFolders) {
        // A folder that does not exist adds nothing, so its later appearance changes the key too.
        struct stat info {};
        if (stat(folder, &info) == 0) key << folder << "@" << static_cast<long long>(info.st_mtime) << ",";
    }
    return OneLine(key.str());
}

std::optional<std::string> RecallGlRenderer(const fs::path& file, const std::string& key) {
    for (const auto& e : ReadMemory(file))
        if (e.key == OneLine(key)) return e.renderer;
    return std::nullopt;
}

bool RememberGlRenderer(const fs::path& file, const std::string& key, const std::string& renderer) {
    std::vector<Entry> entries = ReadMemory(file);
    const std::string k = OneLine(key);
    // Removing the old entry before appending avoids duplicates and moves this machine to the
    // newest place, so it is the last to be dropped.
    std::erase_if(entries, [&](const Entry& e) { return e.key == k; });
    entries.push_back({k, OneLine(renderer)});
    if (entries.size() > kRememberedMachines)
        entries.erase(entries.begin(), entries.end() - static_cast<std::ptrdiff_t>(kRememberedMachines));
    std::string text = std::string(kMemoryHeader) + "\n";
    for (const auto& e : entries) text += e.key + "\t" + e.renderer + "\n";
    return WriteKeptFile(file, text);
}

RendererChoice ChooseRenderer(std::optional<RendererSetting> commandLine, RendererSetting settings,
                              const MachineView& machine,
                              const std::function<std::optional<std::string>()>& recallGl) {
    auto asked = [](RendererSetting s, std::string source, std::string reason) {
        return RendererChoice{s == RendererSetting::gl ? RendererKind::gl : RendererKind::software,
                              std::move(source), std::move(reason)};
    };
    // An explicit "auto" on the command line matches neither this test nor the next, so it
    // overrides a fixed choice in the settings and leads to detection.
    if (commandLine && *commandLine != RendererSetting::automatic)
        return asked(*commandLine, "option", "--renderer " + std::string(RendererSettingName(*commandLine)));
    if (!commandLine && settings != RendererSetting::automatic)
        return asked(settings, "settings",
                     "renderer = " + std::string(RendererSettingName(settings)) + " in the settings file");
    // Signs present now come before the memory, which is not consulted when one is found.
    if (auto sign = SoftwareGlSign(machine)) return {RendererKind::software, "auto", *sign};
    // The recall is a function so that its work is done only when the choice really depends on it.
    const std::optional<std::string> rememberedGl = recallGl ? recallGl() : std::nullopt;
    if (rememberedGl && IsSoftwareGl(*rememberedGl))
        return {RendererKind::software, "auto",
                "this machine's GL was " + *rememberedGl + " at an earlier start"};
    if (rememberedGl) return {RendererKind::gl, "auto", "this machine's GL is " + *rememberedGl};
    // GL is tried here without knowing its renderer; a name stored by RememberGlRenderer lets a
    // later start decide at the tests above.
    return {RendererKind::gl, "auto", "no sign of a software GL; its renderer is read once it starts"};
}

}  // namespace desktop
