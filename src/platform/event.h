#pragma once

#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// A constant argument given to a handler in a content file: `...Type.Method(3)`.
using HandlerArg = std::variant<std::monostate, bool, float, int, std::string>;

// The handlers of a button's click, a toggle's or a slider's change. Content files bind them by
// name; code can add more (`onClick.Add(...)`).
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    void Add(Handler handler) { handlers_.push_back(std::move(handler)); }
    void Clear() { handlers_.clear(); }
    std::size_t Count() const { return handlers_.size(); }
    // Handlers may add handlers or destroy elements while it runs: walk a copy.
    void Invoke(Args... args) const {
        auto copy = handlers_;
        for (auto& h : copy) h(args...);
    }

private:
    std::vector<Handler> handlers_;
};

}  // namespace engine
