// Which renderer draws the window: the player's choice first, then what the machine shows without
// starting a graphics driver, then the GL driver's name remembered from an earlier start; and on
// SDL's offscreen video (Mesa's GL through EGL) a GL found to draw in software gives way at once.
#ifdef BAY_HAVE_DESKTOP

#include "desktop/renderer_choice.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "desktop/fonts.h"
#include "desktop/sdl_session.h"
#include "desktop/window.h"
#include "support/gl_driver_allocations.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using desktop::RendererKind;
using desktop::RendererSetting;

// A machine of the test's making: its variables, and a /dev with the GPU nodes given.
struct FakeMachine {
    // What the view's lookup reads. A name missing here comes back as nullptr, like an unset
    // environment variable, while a name set to an empty string would come back as an empty
    // string.
    std::map<std::string, std::string> variables;
    // Must stay declared before root: members are initialised in declaration order, and root takes
    // its value from folder.Path().
    bay::testing::ScratchFolder folder;
    fs::path root = folder.Path();
    explicit FakeMachine(const std::string& name,
                         std::initializer_list<const char*> gpuNodes = {"renderD128"})
        : folder(name) {
        // Made even when no nodes are given, so a machine without a GPU has an empty dri folder
        // rather than a missing one. It also creates dev, where nvidia0 goes.
        fs::create_directories(root / "dev" / "dri");
        // Nodes are plain empty files. "renderD128" lands in dev/dri/renderD128, but "nvidia0"
        // sits directly in dev, because the folder part is then empty.
        for (const char* node : gpuNodes)
            std::ofstream(root / "dev" / (std::string(node) == "nvidia0" ? "" : "dri") / node);
        // A local display by default, so that a case which names no variables gives no sign
        // through DISPLAY. A case may still overwrite it after construction.
        variables["DISPLAY"] = ":0";
    }
    // The lookup captures this machine by pointer, so a view must not outlive it. Variables are
    // read at the time of the call, not copied, and a returned pointer holds only until that
    // variable is changed or erased.
    desktop::MachineView View(std::string videoDriver = "x11") const {
        desktop::MachineView m;
        m.variable = [this](const char* name) -> const char* {
            auto it = variables.find(name);
            return it == variables.end() ? nullptr : it->second.c_str();
        };
        m.devices = root / "dev";
        // The constructor does not create this folder, so a new machine has render nodes but no
        // kernel driver behind them until a test adds the link.
        m.drmClasses = root / "sys";
        m.videoDriver = std::move(videoDriver);
        return m;
    }
};

// The names are real-looking strings in which a loose match would go wrong: the AMD one contains
// "LLVM" just as llvmpipe's does, yet must count as hardware. An empty name, meaning nothing is
// known, must not count as software either.
TEST(RendererChoice, SoftwareGlDriversAreKnownByTheirNames) {
    for (const char* software : {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Mesa X11 swrast",
                                 "Google SwiftShader", "Software Rasterizer"})
        EXPECT_TRUE(desktop::IsSoftwareGl(software)) << software;
    for (const char* hardware :
         {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "AMD Radeon RX 6600 (navi23, LLVM 15.0.7)",
          "NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", "virgl (Intel(R) UHD Graphics 620)", ""})
        EXPECT_FALSE(desktop::IsSoftwareGl(hardware)) << hardware;
}

TEST(RendererChoice, CheapSignsOfASoftwareGl) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> variables;
        std::initializer_list<const char*> nodes;
        const char* videoDriver;
        // Otherwise a piece of text the sign must contain, not the whole sign, so the wording
        // around it is free to change.
        const char* sign;  // nullptr: no sign
    };
    // Several cases come in pairs to show that the value decides and not the mere presence of a
    // variable: LIBGL_ALWAYS_SOFTWARE is a sign at 1 but not at 0, GALLIUM_DRIVER at llvmpipe but
    // not at zink, and DISPLAY at localhost:10.0 but not at unix:0.
    const Case cases[] = {
        {"a GPU on the local display", {}, {"renderD128"}, "x11", nullptr},
        {"NVIDIA's own device node alone", {}, {"nvidia0"}, "x11", nullptr},
        {"Wayland with a GPU", {{"WAYLAND_DISPLAY", "wayland-0"}}, {"renderD128"}, "wayland", nullptr},
        {"no GPU device at all", {}, {}, "x11", "no GPU device"},
        {"Mesa told to draw in software",
         {{"LIBGL_ALWAYS_SOFTWARE", "1"}},
         {"renderD128"},
         "x11",
         "LIBGL_ALWAYS_SOFTWARE=1"},
        {"Mesa told not to", {{"LIBGL_ALWAYS_SOFTWARE", "0"}}, {"renderD128"}, "x11", nullptr},
        {"llvmpipe named",
         {{"GALLIUM_DRIVER", "llvmpipe"}},
         {"renderD128"},
         "x11",
         "GALLIUM_DRIVER=llvmpipe"},
        {"a hardware Gallium driver named", {{"GALLIUM_DRIVER", "zink"}}, {"renderD128"}, "x11", nullptr},
        {"a display on another machine",
         {{"DISPLAY", "localhost:10.0"}},
         {"renderD128"},
         "x11",
         "is on another machine"},
        {"the local display by its socket", {{"DISPLAY", "unix:0"}}, {"renderD128"}, "x11", nullptr},
        {"SDL told to draw in software",
         {{"SDL_RENDER_DRIVER", "software"}},
         {"renderD128"},
         "x11",
         "SDL_RENDER_DRIVER=software"},
        {"SDL told to draw through GLES",
         {{"SDL_RENDER_DRIVER", "opengles2"}},
         {"renderD128"},
         "x11",
         nullptr},
        {"SDL's offscreen video", {}, {"renderD128"}, "offscreen", "offscreen video driver"},
        {"SDL's dummy video", {}, {"renderD128"}, "dummy", "dummy video driver"},
    };
    for (const auto& c : cases) {
        // Built anew for each case, so variables set by one case do not reach the next. The case's
        // own values then go over the defaults, which is how DISPLAY gets replaced.
        FakeMachine machine("signs", c.nodes);
        for (const auto& [k, v] : c.variables) machine.variables[k] = v;
        auto sign = desktop::SoftwareGlSign(machine.View(c.videoDriver));
        if (!c.sign) {
            EXPECT_FALSE(sign) << c.what << ": " << sign.value_or("");
        } else {
            // Has to be an ASSERT: the next line dereferences the optional.
            ASSERT_TRUE(sign) << c.what;
            EXPECT_NE(sign->find(c.sign), std::string::npos) << c.what << ": " << *sign;
        }
    }
}

// The player's word wins; left to the machine, the memory of the GL driver is read only when no
// cheap sign decides (reading it is what the choice may cost).
TEST(RendererChoice, TheOptionThenTheSettingsThenTheMachine) {
    FakeMachine gpu("choice-gpu");
    FakeMachine noGpu("choice-none", {});
    struct Case {
        std::optional<RendererSetting> option;
        RendererSetting settings;
        const FakeMachine* machine;
        // What the recall callback hands back; nullopt stands for a machine whose GL driver has
        // not been remembered yet.
        std::optional<std::string> remembered;
        RendererKind kind;
        const char* source;
        // Whether the callback must have been called at all, which is checked apart from the
        // result because a right answer could still come from a needless read.
        bool recalled;
    };
    const std::string llvmpipe = "llvmpipe (LLVM 15.0.6, 256 bits)";
    const std::string intel = "Mesa Intel(R) UHD Graphics 620";
    // In the first four rows everything below the deciding source points the other way: the first
    // asks for gl by option while the settings, the missing GPU and the remembered llvmpipe all
    // speak for software. Among the auto rows, no GPU beats even a remembered Intel driver,
    // without a recall; with a GPU the memory decides, and an empty memory means gl.
    const Case cases[] = {
        {RendererSetting::gl, RendererSetting::software, &noGpu, llvmpipe, RendererKind::gl, "option", false},
        {RendererSetting::software, RendererSetting::gl, &gpu, intel, RendererKind::software, "option",
         false},
        {std::nullopt, RendererSetting::gl, &noGpu, llvmpipe, RendererKind::gl, "settings", false},
        {std::nullopt, RendererSetting::software, &gpu, intel, RendererKind::software, "settings", false},
        // --renderer auto leaves the settings file's choice aside.
        {RendererSetting::automatic, RendererSetting::gl, &noGpu, std::nullopt, RendererKind::software,
         "auto", false},
        {std::nullopt, RendererSetting::automatic, &noGpu, intel, RendererKind::software, "auto", false},
        {std::nullopt, RendererSetting::automatic, &gpu, llvmpipe, RendererKind::software, "auto", true},
        {std::nullopt, RendererSetting::automatic, &gpu, intel, RendererKind::gl, "auto", true},
        {std::nullopt, RendererSetting::automatic, &gpu, std::nullopt, RendererKind::gl, "auto", true},
    };
    for (const auto& c : cases) {
        bool recalled = false;
        auto choice = desktop::ChooseRenderer(c.option, c.settings, c.machine->View(), [&] {
            recalled = true;
            return c.remembered;
        });
        const std::string what = std::string(c.source) + " " +
                                 std::string(desktop::RendererKindName(c.kind)) + ": " + choice.reason;
        EXPECT_EQ(choice.kind, c.kind) << what;
        EXPECT_EQ(choice.source, c.source) << what;
        EXPECT_EQ(recalled, c.recalled) << what;
        EXPECT_FALSE(choice.reason.empty());
    }
}

TEST(RendererChoice, TheMachineKeyChangesWithTheGpuTheDisplayAndTheGlSettings) {
    FakeMachine machine("key");
    const std::string key = desktop::GlMachineKey(machine.View());
    EXPECT_EQ(desktop::GlMachineKey(machine.View()), key) << "the same machine, the same key";
    // The memory file keeps one machine per line with a tab between key and driver name, so either
    // character inside a key would break up its entry.
    EXPECT_EQ(key.find('\n'), std::string::npos);
    EXPECT_EQ(key.find('\t'), std::string::npos);
    // The kernel driver behind the render node counts.
    fs::create_directories(machine.root / "sys" / "renderD128" / "device");
    // The link's target does not exist in the scratch folder, and need not: only its last part,
    // i915, is expected in the key, so the link has to be read rather than followed.
    fs::create_symlink("../../bus/pci/drivers/i915",
                       machine.root / "sys" / "renderD128" / "device" / "driver");
    const std::string withDriver = desktop::GlMachineKey(machine.View());
    EXPECT_NE(withDriver, key);
    EXPECT_NE(withDriver.find("renderD128:i915"), std::string::npos) << withDriver;
    std::ofstream(machine.root / "dev" / "nvidia0");
    EXPECT_NE(desktop::GlMachineKey(machine.View()), withDriver) << "a GPU added";
    // Each change is undone before the next, so every comparison with withDriver differs in one
    // thing only.
    fs::remove(machine.root / "dev" / "nvidia0");
    machine.variables["DISPLAY"] = ":99";
    EXPECT_NE(desktop::GlMachineKey(machine.View()), withDriver) << "another display";
    machine.variables["DISPLAY"] = ":0";
    machine.variables["__GLX_VENDOR_LIBRARY_NAME"] = "nvidia";
    EXPECT_NE(desktop::GlMachineKey(machine.View()), withDriver) << "another GL vendor";
    machine.variables.erase("__GLX_VENDOR_LIBRARY_NAME");
    // Back to the same key once everything is restored, which shows that the differences above
    // came from the changes themselves and not from a key that varies between calls.
    EXPECT_EQ(desktop::GlMachineKey(machine.View()), withDriver);
    EXPECT_NE(desktop::GlMachineKey(machine.View("wayland")), withDriver) << "another video driver";
}

TEST(RendererChoice, TheGlDriverIsRememberedPerMachineAndADamagedMemoryFindsNothing) {
    const bay::testing::ScratchFolder folder("gl-memory");
    const fs::path file = folder / "cache" / desktop::kGlMemoryFileName;
    // Nothing has made the file or the cache folder yet: recalling must cope with that, and the
    // first remember has to create both.
    EXPECT_FALSE(desktop::RecallGlRenderer(file, "a"));
    ASSERT_TRUE(desktop::RememberGlRenderer(file, "a", "llvmpipe"));
    // The key and the name each hold one of the file's own separators. The entry must still be
    // found under the same raw key, and the line break in the name comes back as a space.
    ASSERT_TRUE(desktop::RememberGlRenderer(file, "b\tc", "Mesa Intel(R)\nUHD"));
    EXPECT_EQ(desktop::RecallGlRenderer(file, "a"), "llvmpipe");
    EXPECT_EQ(desktop::RecallGlRenderer(file, "b\tc"), "Mesa Intel(R) UHD") << "kept on one line";
    ASSERT_TRUE(desktop::RememberGlRenderer(file, "a", "AMD Radeon"));
    EXPECT_EQ(desktop::RecallGlRenderer(file, "a"), "AMD Radeon") << "replaced, not added";
    // Only the latest few machines are kept.
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(desktop::RememberGlRenderer(file, "m" + std::to_string(i), "x"));
    // Twenty newer machines have pushed "a" out, while the newest, m19, is still there.
    EXPECT_FALSE(desktop::RecallGlRenderer(file, "a"));
    EXPECT_EQ(desktop::RecallGlRenderer(file, "m19"), "x");
    EXPECT_LT(fs::file_size(file), 1000u);

    const std::string damaged[] = {"no tab on this line\n", "\tno key\n", std::string(20000, 'x')};
    for (const auto& text : damaged) {
        // A sound entry for m19 comes first and the damage after it, so finding nothing shows that
        // one bad part discards the whole file. The temporary stream closes at the end of the
        // statement, so the text is on disk before the recall.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << "m19\tx\n" << text;
        EXPECT_FALSE(desktop::RecallGlRenderer(file, "m19")) << text;
        ASSERT_TRUE(desktop::RememberGlRenderer(file, "m19", "x"));
        EXPECT_EQ(desktop::RecallGlRenderer(file, "m19"), "x") << "written whole again";
    }
}

// The window on SDL's offscreen video, whose GL is Mesa's llvmpipe here: left to the machine with
// GL, the window reads the driver's name, remembers it and draws in software before any frame;
// asked for GL, it keeps GL and remembers nothing.
TEST(RendererChoice, AGlFoundToDrawInSoftwareGivesWayAndIsRemembered) {
    SkipGlUnderTheLeakChecker();
    // Has to come before the session starts video, since SDL picks its driver then. Override
    // priority makes the hint win over an SDL_VIDEODRIVER set in the environment.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    bay::testing::GlDriverAllocations drivers;
    desktop::SdlSession sdl{desktop::SdlSession::Use::window};
    ASSERT_TRUE(sdl.Ok()) << sdl.Error();
    desktop::FontLibrary fonts{desktop::LocateFonts()};
    const bay::testing::ScratchFolder folder("gl-probe");
    const fs::path memory = folder / desktop::kGlMemoryFileName;
    const desktop::WindowPlacement place{0, 0, 270, 480, false};

    desktop::Window asked("test", fonts, nullptr, desktop::Window::Renderer::later, place);
    // Both windows start from the kind gl; only the source differs, "option" here and "auto"
    // below, and that decides whether a software GL may be replaced.
    desktop::RendererChoice gl{RendererKind::gl, "option", "--renderer gl"};
    ASSERT_TRUE(desktop::StartChosenRenderer(asked, gl, memory, "key")) << asked.Error();
    ASSERT_EQ(asked.Kind(), RendererKind::gl)
        << "GL did not start (Mesa's EGL and GL drivers: scripts/setup.sh)";
    const std::string driver = asked.GlRenderer();
    EXPECT_FALSE(driver.empty());
    EXPECT_EQ(gl.kind, RendererKind::gl);
    // Also the starting point for the second window: whatever is recalled later must have been
    // written by its start.
    EXPECT_FALSE(fs::exists(memory));

    desktop::Window left("test", fonts, nullptr, desktop::Window::Renderer::later, place);
    desktop::RendererChoice automatic{RendererKind::gl, "auto", "no sign"};
    ASSERT_TRUE(desktop::StartChosenRenderer(left, automatic, memory, "key")) << left.Error();
    // Checked before the skip below, because the driver's name is remembered whether it turns out
    // to be software or a GPU's.
    EXPECT_EQ(desktop::RecallGlRenderer(memory, "key"), driver);
    if (!desktop::IsSoftwareGl(driver)) GTEST_SKIP() << "this machine's GL is a GPU's: " << driver;
    EXPECT_EQ(left.Kind(), RendererKind::software);
    // The choice passed in is updated along with the window, and its reason then names the driver
    // that caused the change.
    EXPECT_EQ(automatic.kind, RendererKind::software);
    EXPECT_NE(automatic.reason.find(driver), std::string::npos) << automatic.reason;
    EXPECT_GT(left.OutputWidth(), 0) << "the software renderer draws in the same window";
}

}  // namespace

#endif  // BAY_HAVE_DESKTOP
