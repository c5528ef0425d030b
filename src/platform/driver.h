#pragma once

#include <string>
#include <string_view>

#include "platform/application.h"

namespace engine {

// Drives an application the way a player would, for tests and scripted scenarios: frames of game
// time, presses on elements by name path through the real input routing, keys.
class Driver {
public:
    explicit Driver(Application& app, double frameSeconds = 1.0 / 60.0)
        : app_(app), frameMicros_(SecondsToMicros(frameSeconds)) {}

    Application& App() { return app_; }
    void Frame();
    // Frames adding up to exactly `seconds` of game time (the last one shortened).
    void Run(double seconds);

    // Presses the centre of the element at `path` ("Canvas/Market/Plus") and runs one frame.
    // False, with Problem() saying why, when the element is missing or hidden or the press would
    // reach something else (a panel on top, an input-blocking group): the press still happens.
    // A plain name of several siblings means the first; when such a press fails, Problem() says
    // the name is ambiguous.
    bool Press(std::string_view path);
    // Presses at a point of the reference space and runs one frame.
    void Tap(Vec2 at);
    void Key(Key key);
    void RightClick();
    const std::string& Problem() const { return problem_; }

    Element* Find(std::string_view path) const { return app_.FindPath(path); }
    // Why `path` does not say which element it means (two siblings of one name and no "#N"),
    // or empty when it is plain.
    std::string Ambiguity(std::string_view path) const;
    // The text of the label on the element (empty when missing).
    std::string Label(std::string_view path) const;
    bool Shown(std::string_view path) const;
    int ClipPlays(std::string_view path, std::string_view clip) const;

private:
    Application& app_;
    GameMicros frameMicros_;
    std::string problem_;
};

}  // namespace engine
