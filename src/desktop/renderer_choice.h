#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace desktop {

// What draws the window: the graphics driver through OpenGL, or SDL's own software renderer.
// On a machine whose OpenGL is itself drawn by the processor (Mesa's llvmpipe in a virtual
// machine or a remote session) the software renderer starts several times faster, holds a
// quarter of the memory and plays on a fraction of the processor: the GL driver's own start
// (its compiler, its shaders) is the most of what the window costs there.
enum class RendererKind { gl, software };
// What the player asked for: one of them, or the one that suits the machine.
enum class RendererSetting { automatic, gl, software };

std::optional<RendererSetting> ParseRendererSetting(std::string_view text);  // "auto", "gl", "software"
std::string_view RendererSettingName(RendererSetting setting);
std::string_view RendererKindName(RendererKind kind);

// True for the names software GL drivers give as their renderer (llvmpipe, softpipe, swrast,
// SwiftShader, "Software Rasterizer").
bool IsSoftwareGl(std::string_view glRenderer);

// What the choice may look at without starting any graphics driver: the environment, the device
// folders and SDL's video driver. Tests give their own.
struct MachineView {
    std::function<const char*(const char*)> variable;  // getenv
    std::filesystem::path devices = "/dev";
    std::filesystem::path drmClasses = "/sys/class/drm";
    std::string videoDriver;  // SDL's current one: "x11", "wayland", "offscreen"...
    static MachineView Current(std::string videoDriver);
};

// Why this machine's GL is sure to draw in software, read from cheap signs only (no GL context):
// SDL's dummy or offscreen video, SDL or Mesa told to draw in software, a display on another
// machine, no GPU device at all. Nothing
// when no sign says so (the GL may still turn out to be a software one).
std::optional<std::string> SoftwareGlSign(const MachineView& machine);

// What this machine's GL depends on, as one line: the video driver and display, the GPUs' device
// nodes and kernel drivers, the variables that steer Mesa and GLVND, and the change times of the
// folders the user-space drivers are installed in. A GL renderer found under one key is found
// again under it; another GPU, driver, display or setting gives another key.
std::string GlMachineKey(const MachineView& machine);

// The GL renderers found before, one a machine key, in a small file of the cache folder (losing
// it costs one start with GL). Reading a damaged or foreign file finds nothing.
std::optional<std::string> RecallGlRenderer(const std::filesystem::path& file, const std::string& key);
// Adds or replaces the key's line; false when the file cannot be written.
bool RememberGlRenderer(const std::filesystem::path& file, const std::string& key,
                        const std::string& renderer);

inline constexpr const char* kGlMemoryFileName = "gl-renderer.txt";

// The renderer to start with and why, for --trace-frames.
struct RendererChoice {
    RendererKind kind = RendererKind::gl;
    std::string source;  // "option", "settings" or "auto"
    std::string reason;
};

// The command line's choice wins, then the settings file's; left to the machine, a sure sign of a
// software GL, else the GL found on this machine before (`recallGl`, asked only then), else GL.
RendererChoice ChooseRenderer(std::optional<RendererSetting> commandLine, RendererSetting settings,
                              const MachineView& machine,
                              const std::function<std::optional<std::string>()>& recallGl);

}  // namespace desktop
