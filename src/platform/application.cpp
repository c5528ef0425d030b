/*
 * Owns the screens and their elements and drives them frame by frame. Screens are built once on
 * trial at construction; LoadScreen then merely notes an index, and the next Frame takes the old
 * screen down and builds the new one before anything else runs. Destroyed elements are marked,
 * told, and kept in graveyard_ until ReleaseGraveyard, so pointers to them held by running code
 * stay valid within the frame. NextFrameDue works out from pending work, frame requests and
 * sleeping sequences how long the caller may wait.
 */
#include "platform/application.h"

#include <algorithm>
#include <utility>

#include "platform/input_routing.h"
#include "platform/loader.h"
#include "platform/registry.h"
#include "platform/ui.h"

namespace engine {

namespace fs = std::filesystem;

Application::Application(const ComponentRegistry& registry, fs::path contentRoot, Services services)
    : registry_(registry),
      services_(std::move(services)),
      watchedClock_(services_.clock.get()),
      resources_(std::move(contentRoot), *services_.log),
      mixer_(services_.audio.get()),
      dateText_(services_.culture) {
    // Last in construction, because the trial builds are given this application and use its
    // resources and log.
    DiscoverScreens();
}

Application::~Application() {
    // The screen goes before the persistent roots, so its OnDestroy steps can still find the
    // elements kept across screens.
    UnloadScreen();
    for (auto& root : persistentRoots_) {
        root->MarkDestroyed();
        RunDestructionSteps(*root);
    }
    persistentRoots_.clear();
    graveyard_.clear();
}

// Screens carry their index: <scene name="Menu" index="0">. Each is read and built once on trial
// here, so that a screen the game cannot show is known (and reported with its line) before the
// first frame; a later load builds from the same parsed text.
void Application::DiscoverScreens() {
    fs::path dir = resources_.Root() / "Scenes";
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        ReportContentProblem("Scenes: no such folder in " + resources_.Root().string());
        return;
    }
    struct Found {
        int index;
        std::string name;
        std::shared_ptr<const SourceFile> source;
    };
    std::vector<Found> found;
    for (auto& entry : fs::directory_iterator(dir, ec)) {
        if (entry.path().extension() != ".xml") continue;
        const std::string resource = "Scenes/" + entry.path().filename().string();
        try {
            auto source = ParseSourceFile(entry.path(), resource);
            auto scene = source->doc.document_element();
            // Stays -1 when the root tag is wrong or the index is absent; the condition below
            // reads the number only after both were checked.
            int index = -1;
            if (std::string_view(scene.name()) != "scene" || !scene.attribute("index") ||
                (index = scene.attribute("index").as_int(-1)) < 0)
                throw ContentError(resource + ":" + std::to_string(source->LineOf(scene)) +
                                   ": a screen starts with <scene index=...>, a number from 0");
            // The built elements are dropped at once. What counts is whether the build throws,
            // which keeps a faulty screen out of the list.
            BuildScreen(*this, *source);
            // The screen's name is the file's: "Menu.xml" is "Menu", whatever its name attribute
            // says.
            found.push_back({index, entry.path().stem().string(), std::move(source)});
        } catch (const ContentError& e) {
            ReportContentProblem(e.what());
        }
    }
    // Files with the same index are ordered by name, so which of them is taken does not depend on
    // the order the folder is read in.
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return std::tie(a.index, a.name) < std::tie(b.index, b.name);
    });
    screenNames_.clear();
    screenSources_.clear();
    for (auto& f : found) {
        // Indices have to run from 0 without a gap, since position i in both lists stands for
        // screen i. With files 0, 1 and 3 the list holds two names when 3 arrives, 3 is not 2, and
        // that screen is reported and skipped. The second file of a shared index is skipped the
        // same way.
        if (f.index != static_cast<int>(screenNames_.size())) {
            ReportContentProblem("Scenes: no screen has index " + std::to_string(screenNames_.size()) +
                                 ", so screen '" + f.name + "' (index " + std::to_string(f.index) +
                                 ") cannot be used");
            continue;
        }
        screenNames_.push_back(f.name);
        screenSources_.push_back(std::move(f.source));
    }
}

void Application::ReportContentProblem(const std::string& problem) {
    GetLog().Error(problem);
    contentProblems_.push_back(problem);
}

void Application::OpenUrl(const std::string& url) {
    GetLog().Write("Open URL " + url);
    if (services_.urls) services_.urls->Open(url);
}

bool Application::CaptureScreen(const fs::path& file) {
    if (!services_.capture) {
        GetLog().Error("No screen capture in this build: " + file.string());
        return false;
    }
    // A capture would overwrite its target, so the progress file and the names beside it are
    // refused. Both sides are made absolute and canonical first, so that a relative path or a link
    // to the same file also matches.
    if (auto progress = services_.store ? services_.store->FileOnDisk() : std::nullopt) {
        std::error_code error;
        const fs::path target = fs::weakly_canonical(fs::absolute(file, error), error);
        for (const char* suffix : {"", "-wal", "-shm", "-journal", ".lock"}) {
            const fs::path guarded = fs::weakly_canonical(fs::absolute(progress->string() + suffix, error), error);
            if (target == guarded) {
                GetLog().Error("No screen capture to " + file.string() +
                               ": that is the progress file or a file kept beside it");
                return false;
            }
        }
    }
    return services_.capture->Capture(file);
}

Vec2 Application::ScreenPixelSize() const {
    // Without a capture service the reference size stands in for the real one.
    if (!services_.capture) return {kReferenceWidth, kReferenceHeight};
    return {static_cast<float>(services_.capture->WidthPixels()),
            static_cast<float>(services_.capture->HeightPixels())};
}

// --- screens ---

void Application::LoadScreen(int index) {
    if (index < 0 || index >= static_cast<int>(screenNames_.size())) {
        GetLog().Error("No screen with index " + std::to_string(index));
        return;
    }
    // Only noted, so a component may call this from its own code without being destroyed under it.
    // A second call before the next frame replaces the first.
    pendingScreen_ = index;
}

void Application::PrepareScreen(int index, const std::vector<std::string>& templates) {
    if (!services_.pictures || index < 0 || index >= static_cast<int>(screenNames_.size())) return;
    std::vector<PictureUse> pictures;
    try {
        // Builds a throwaway copy of the screen just to learn which pictures it shows and at what
        // size. If the build fails, the templates' pictures are still prepared.
        for (const auto& root : BuildScreen(*this, *screenSources_[static_cast<std::size_t>(index)]))
            CollectPictures(*root, pictures);
    } catch (const ContentError&) {
        // Reported when the screen really loads.
    }
    for (const auto& path : templates) {
        auto t = LoadTemplate(path);
        if (!t) continue;
        // Remembered so that UnloadScreen keeps this template in the cache when it drops the
        // others; the next screen can then use it without reading it again.
        preparedTemplates_.insert(path);
        try {
            CollectPictures(*BuildTemplate(*this, t->Source()), pictures);
        } catch (const ContentError&) {
        }
    }
    services_.pictures->Prepare(resources_, pictures);
}

void Application::PreparePictures(const Element& element) {
    if (!services_.pictures) return;
    std::vector<PictureUse> pictures;
    // The element's own active flag is not asked, unlike in CollectPictures: a container that is
    // still hidden gets its visible children prepared.
    for (std::size_t i = 0; i < element.ChildCount(); ++i) CollectPictures(*element.Child(i), pictures);
    if (auto* img = element.GetComponent<Image>(); img && !img->sprite.Empty()) {
        Vec2 size = element.Size();
        pictures.push_back({img->sprite.path, size.x, size.y, img->preserveAspect});
    }
    services_.pictures->Prepare(resources_, pictures);
}

// The pictures shown under an element as it stands: hidden subtrees are left for when they show.
void Application::CollectPictures(const Element& element, std::vector<PictureUse>& out) const {
    if (!element.ActiveSelf()) return;
    Vec2 size = element.Size();
    for (const auto& c : element.Components())
        if (auto* img = dynamic_cast<const Image*>(c.get()); img && !img->sprite.Empty())
            out.push_back({img->sprite.path, size.x, size.y, img->preserveAspect});
    for (std::size_t i = 0; i < element.ChildCount(); ++i) CollectPictures(*element.Child(i), out);
}

const std::string& Application::ActiveScreenName() const {
    // The function returns a reference, so the empty name has to outlive the call.
    static const std::string none;
    if (activeScreen_ < 0) return none;
    return screenNames_[static_cast<std::size_t>(activeScreen_)];
}

void Application::ApplyPendingScreenLoad() {
    if (pendingScreen_ < 0) return;
    // Cleared before the new screen wakes, so a LoadScreen called from one of its creation steps
    // is kept for the next frame.
    int index = std::exchange(pendingScreen_, -1);
    ++screenLoads_;
    // The old screen gets its OnDestroy steps before the new one is built, so the two are never
    // found side by side.
    UnloadScreen();
    const std::string& name = screenNames_[static_cast<std::size_t>(index)];
    std::vector<std::unique_ptr<Element>> roots;
    try {
        roots = BuildScreen(*this, *screenSources_[static_cast<std::size_t>(index)]);
    } catch (const ContentError& e) {
        GetLog().Error(e.what());
    }
    // Set even when the build failed; the screen is then active with no roots.
    activeScreen_ = index;
    GetLog().Write("Screen loaded: " + name);
    for (auto& r : roots) {
        // All roots are attached before the first one wakes, so a component can find elements of
        // roots that come later in the file.
        r->SetAttachedRoot(true);
        screenRoots_.push_back(std::move(r));
    }
    // Creation steps run root by root in file order; a root may move itself to the persistent set
    // while it wakes, so walk a copy of the list.
    std::vector<Element*> order;
    for (auto& r : screenRoots_) order.push_back(r.get());
    // A root may be destroyed by the creation steps of one before it. Its memory lasts until the
    // graveyard is released, so the pointer can still be asked.
    for (Element* r : order)
        if (!r->IsDestroyed()) r->RunCreationSteps();
}

void Application::UnloadScreen() {
    // All roots are marked before the first OnDestroy runs, so searches made from there skip the
    // whole screen instead of finding parts that are about to go.
    for (auto& root : screenRoots_) root->MarkDestroyed();
    for (auto& root : screenRoots_) RunDestructionSteps(*root);
    for (auto& root : screenRoots_) graveyard_.push_back(std::move(root));
    screenRoots_.clear();
    ReleaseGraveyard();
    // A template named in PrepareScreen survives one screen change: the set is emptied right
    // after, and the next unload drops the template unless it was prepared again.
    resources_.ForgetTemplatesBut(preparedTemplates_);
    preparedTemplates_.clear();
}

void Application::RunDestructionSteps(Element& element) {
    for (const auto& c : element.Components()) {
        // Sequences are cancelled before OnDestroy, so none can resume on a component that has
        // already cleaned up.
        scheduler_.CancelOwner(c.get());
        // OnDestroy is the counterpart of Awake and is skipped for a component that never woke.
        if (c->awoken) c->OnDestroy();
        ForgetComponent(c.get());
    }
    for (std::size_t i = 0; i < element.ChildCount(); ++i) RunDestructionSteps(*element.Child(i));
}

void Application::ForgetComponent(Component* component) {
    // The queue holds plain pointers, which must not outlive their components. A pass of
    // RunFirstFrameSteps has moved its entries elsewhere and checks for destroyed elements itself.
    startQueue_.erase(std::remove(startQueue_.begin(), startQueue_.end(), component), startQueue_.end());
}

void Application::ReleaseGraveyard() {
    if (graveyard_.empty()) return;
    // These may point into the elements freed below, so they are let go first.
    input_.dragging = nullptr;
    input_.pressed = nullptr;
    graveyard_.clear();
}

void Application::KeepAcrossScreens(Element& root) {
    auto it = std::find_if(screenRoots_.begin(), screenRoots_.end(),
                           [&](const auto& r) { return r.get() == &root; });
    if (it == screenRoots_.end()) {
        // Asking again for a root that is already kept is accepted quietly; an element inside a
        // root is reported.
        bool already = std::any_of(persistentRoots_.begin(), persistentRoots_.end(),
                                   [&](const auto& r) { return r.get() == &root; });
        if (!already) GetLog().Error("Only a root element can be kept across screens: " + root.Path());
        return;
    }
    // Ownership moves but the element stays at its address, so pointers to it remain good.
    persistentRoots_.push_back(std::move(*it));
    screenRoots_.erase(it);
}

void Application::Destroy(Element& element) {
    if (element.IsDestroyed()) return;
    // Marked before the OnDestroy steps, so a Destroy of the same element from inside one of them
    // returns at once.
    element.MarkDestroyed();
    RunDestructionSteps(element);
    std::unique_ptr<Element> owned;
    if (element.Parent()) {
        owned = element.Detach();
    } else {
        for (auto* roots : {&screenRoots_, &persistentRoots_}) {
            auto it = std::find_if(roots->begin(), roots->end(),
                                   [&](const auto& r) { return r.get() == &element; });
            if (it != roots->end()) {
                owned = std::move(*it);
                roots->erase(it);
                break;
            }
        }
    }
    // Not freed here, since the caller may be running code of this very element; the memory goes
    // when the graveyard is released.
    if (owned) graveyard_.push_back(std::move(owned));
}

Element* Application::Instantiate(const Template& tmpl, Element& parent) {
    std::unique_ptr<Element> built;
    try {
        // Built whole before it is attached, so a failed build leaves the parent as it was.
        built = BuildTemplate(*this, tmpl.Source());
    } catch (const ContentError& e) {
        GetLog().Error(e.what());
        return nullptr;
    }
    return &parent.AddChild(std::move(built));
}

std::shared_ptr<const Template> Application::LoadTemplate(std::string_view path) {
    if (auto cached = resources_.FindCachedTemplate(path)) return cached;
    auto file = resources_.FindFile(path, {".xml"});
    // A missing file is not logged here; InstantiatePath does that, and other callers decide for
    // themselves.
    if (!file) return nullptr;
    std::string resource = std::string(path) + ".xml";
    try {
        auto source = ParseSourceFile(*file, resource);
        // A trial build checks every name and reference once, at load.
        BuildTemplate(*this, *source);
        auto tmpl = std::make_shared<const Template>(std::move(source));
        resources_.CacheTemplate(std::string(path), tmpl);
        return tmpl;
    } catch (const ContentError& e) {
        // Nothing is cached after a failure, so the next request reads the file again.
        GetLog().Error(e.what());
        return nullptr;
    }
}

bool Application::TemplateExists(std::string_view path) const {
    return resources_.FindFile(path, {".xml"}).has_value();
}

Element* Application::InstantiatePath(std::string_view templatePath, Element& parent) {
    auto t = LoadTemplate(templatePath);
    if (!t) {
        // A file that exists but could not be built was already logged by LoadTemplate, so just
        // the absent one is reported.
        if (!TemplateExists(templatePath))
            GetLog().Error("Missing template '" + std::string(templatePath) + "'");
        return nullptr;
    }
    return Instantiate(*t, parent);
}

// --- frame ---

void Application::Frame(double dt) {
    ++frameCount_;
    // Cleared at the start, so requests made while this frame runs count for the next one.
    requestedFrameAt_.reset();
    watchedClock_.Forget();
    deltaTime_ = static_cast<float>(dt);
    time_ += SecondsToMicros(dt);
    // Before the first-frame steps, so a new screen wakes, starts and gets its first update in one
    // frame.
    ApplyPendingScreenLoad();
    if (services_.video) services_.video->DeliverNotices();
    input_.BeginFrame();
    // Components start before input reaches them. The second pass below starts those that the
    // input created or showed, in time for this frame's updates.
    RunFirstFrameSteps();
    for (auto& event : input_.TakeQueued()) RouteInputEvent(*this, event);
    RunFirstFrameSteps();
    RunUpdates();
    // Sequences resume after the updates and see the state these left behind.
    scheduler_.Tick(time_);
    focus_.Refresh(*this);
    // Last, when no loop of this frame still holds pointers to destroyed elements.
    ReleaseGraveyard();
}

void Application::RequestFrameWithin(double seconds) {
    GameMicros at = time_ + std::max<GameMicros>(SecondsToMicros(seconds), 0);
    // The earliest request wins: asked for 2 seconds and then for 0.5, the frame is due in 0.5. A
    // negative wait counts as 0.
    if (!requestedFrameAt_ || at < *requestedFrameAt_) requestedFrameAt_ = at;
}

std::optional<GameMicros> Application::NextFrameDue() const {
    // Returns 0 when there is work already; a drag in progress keeps frames coming even without
    // new events.
    if (pendingScreen_ >= 0 || input_.HasQueued() || input_.dragging) return 0;
    if (services_.video && services_.video->HasNotices()) return 0;
    // A component shown since its first-frame step was queued takes part in the next frame.
    for (const Component* c : startQueue_)
        if (!c->started && !c->GetElement().IsDestroyed() && c->IsShown()) return 0;
    std::optional<GameMicros> due = requestedFrameAt_;
    // Both times are points on the game clock, and the result is the distance to the nearer one.
    // At time 5000000, a request for 5400000 and a wake at 5250000 give 250000. A time already
    // past gives 0, and with neither there is no next frame to wait for.
    if (auto wake = scheduler_.NextWake(); wake && (!due || *wake < *due)) due = wake;
    if (!due) return std::nullopt;
    return std::max<GameMicros>(*due - time_, 0);
}

void Application::RunFirstFrameSteps() {
    // Components that wake during this pass take part in this frame too.
    bool progressed = true;
    while (progressed && !startQueue_.empty()) {
        progressed = false;
        std::vector<Component*> pending;
        // The queue is swapped out so that Start may add components to it without disturbing this
        // loop; the new ones are taken in the next round.
        pending.swap(startQueue_);
        std::vector<Component*> later;
        for (std::size_t i = 0; i < pending.size(); ++i) {
            Component* c = pending[i];
            if (c->started) continue;
            if (c->GetElement().IsDestroyed()) continue;
            if (!c->IsShown()) {
                // A hidden component keeps its place in the queue and starts in the first frame in
                // which it is shown.
                later.push_back(c);
                continue;
            }
            c->started = true;
            // Another round is worth it only if something started. Without this flag, a queue of
            // hidden components would keep the loop running for good.
            progressed = true;
            c->Start();
        }
        later.insert(later.end(), startQueue_.begin(), startQueue_.end());
        startQueue_.swap(later);
    }
}

void Application::RunUpdates() {
    // Collected before the first Update runs, because updates can add or remove elements while the
    // tree is being walked. One hidden by an earlier update is skipped below.
    std::vector<Component*> running;
    VisitAll([&](Element& e) {
        if (!e.ActiveSelf()) return false;
        for (const auto& c : e.Components())
            if (c->started) running.push_back(c.get());
        return true;
    });
    // Elements destroyed during this pass stay in memory until the frame ends; skip them.
    for (Component* c : running)
        if (c->IsShown()) c->Update();
}

void Application::VisitAll(const std::function<bool(Element&)>& visit) const {
    std::function<void(Element&)> walk = [&](Element& e) {
        if (e.IsDestroyed()) return;
        // A false answer leaves out what lies under this element; its siblings and the other roots
        // are still walked.
        if (!visit(e)) return;
        for (std::size_t i = 0; i < e.ChildCount(); ++i) walk(*e.Child(i));
    };
    // Persistent roots come first, so FindWithTag prefers a kept element to one of the screen with
    // the same tag.
    for (std::size_t i = 0; i < persistentRoots_.size(); ++i) walk(*persistentRoots_[i]);
    for (std::size_t i = 0; i < screenRoots_.size(); ++i) walk(*screenRoots_[i]);
}

Element* Application::FindWithTag(std::string_view tag) const {
    Element* found = nullptr;
    VisitAll([&](Element& e) {
        // Hidden elements are not found, nor is anything under them. Once there is a match, the
        // rest of the walk turns back at each root or sibling.
        if (found || !e.ActiveSelf()) return false;
        if (e.Tag() == tag) found = &e;
        return found == nullptr;
    });
    return found;
}

AudioSource* Application::FindSound(std::string_view tag) const {
    Element* e = FindWithTag(tag);
    return e ? e->GetComponent<AudioSource>() : nullptr;
}

Element* Application::FindPath(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (const auto* roots : {&screenRoots_, &persistentRoots_})
        for (const auto& r : *roots) {
            if (r->Name() != head || r->IsDestroyed()) continue;
            // A path without a slash names a root itself. Otherwise "A/B" looks for "B" under each
            // root called "A" and goes on to the next when one lacks it. Screen roots are tried
            // before persistent ones.
            if (slash == std::string_view::npos) return r.get();
            if (Element* e = r->FindPath(path.substr(slash + 1))) return e;
        }
    return nullptr;
}

std::string Application::AmbiguousStart(std::string_view path, std::size_t& count) const {
    count = 0;
    auto slash = path.find('/');
    // A single name is not examined for ambiguity: the result is empty and the count stays 0.
    if (slash == std::string_view::npos) return {};
    std::string_view head = path.substr(0, slash);
    for (const auto* roots : {&screenRoots_, &persistentRoots_})
        for (const auto& r : *roots) {
            if (r->Name() != head || r->IsDestroyed()) continue;
            std::string start = r->AmbiguousStart(path.substr(slash + 1), count);
            // The root's answer is relative to itself, so its name is put back in front: "B" found
            // under "A" is returned as "A/B".
            if (!start.empty()) return std::string(head) + "/" + start;
        }
    return {};
}

}  // namespace engine
