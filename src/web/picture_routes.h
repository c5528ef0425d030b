#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace web {

// Which of the page's picture workers makes each picture. A picture goes to the live worker with
// the fewest pixels still to make, so a large one (the menu's background) gets a worker to itself
// while the small ones share the others. A worker that stopped takes no more, and the pictures it
// held come back to be sent again. Each picture is named by a ticket of the caller's.
class PictureRoutes {
public:
    explicit PictureRoutes(int workers);

    // The live worker that makes a picture of `pixels` pixels, or nothing when none is left.
    std::optional<int> Take(std::uint64_t ticket, std::uint64_t pixels);
    // A picture came back: its worker, or nothing for a ticket not out (answered already, or
    // taken back from a worker that stopped).
    std::optional<int> Answered(std::uint64_t ticket);
    // The worker stopped: the tickets it held, oldest first (none when it had stopped already).
    std::vector<std::uint64_t> Stopped(int worker);

    bool Live(int worker) const;
    int LiveWorkers() const;
    int Workers() const { return static_cast<int>(workers_.size()); }

private:
    struct Worker {
        bool live = true;
        std::uint64_t pixels = 0;  // of the pictures sent and not answered
    };
    struct Out {
        int worker = 0;
        std::uint64_t pixels = 0;
    };
    std::vector<Worker> workers_;
    std::map<std::uint64_t, Out> out_;
};

}  // namespace web
