/*
 * Shares pictures among the workers by the pixels each still owes. Take adds a picture to the
 * least loaded live worker and records its ticket, Answered takes the same amount off again, and
 * Stopped retires a worker for good and hands back its tickets. Tickets must be unique while out,
 * or a worker's load no longer matches its recorded pictures.
 */
#include "web/picture_routes.h"

#include <algorithm>

namespace web {

PictureRoutes::PictureRoutes(int workers) : workers_(static_cast<std::size_t>(std::max(workers, 0))) {}

std::optional<int> PictureRoutes::Take(std::uint64_t ticket, std::uint64_t pixels) {
    std::optional<int> best;
    for (int i = 0; i < Workers(); ++i) {
        const Worker& w = workers_[static_cast<std::size_t>(i)];
        // Strictly fewer, so a tie goes to the lowest index: loads of 50, 20 and 20 choose worker
        // 1.
        if (w.live && (!best || w.pixels < workers_[static_cast<std::size_t>(*best)].pixels)) best = i;
    }
    if (!best) return std::nullopt;
    workers_[static_cast<std::size_t>(*best)].pixels += pixels;
    out_[ticket] = {*best, pixels};
    return best;
}

std::optional<int> PictureRoutes::Answered(std::uint64_t ticket) {
    auto it = out_.find(ticket);
    if (it == out_.end()) return std::nullopt;
    const Out out = it->second;
    out_.erase(it);
    workers_[static_cast<std::size_t>(out.worker)].pixels -= out.pixels;
    return out.worker;
}

std::vector<std::uint64_t> PictureRoutes::Stopped(int worker) {
    std::vector<std::uint64_t> held;
    if (!Live(worker)) return held;
    workers_[static_cast<std::size_t>(worker)] = {false, 0};
    // Tickets grow with each picture sent: the map's order is the order they were sent in.
    for (auto it = out_.begin(); it != out_.end();) {
        if (it->second.worker == worker) {
            held.push_back(it->first);
            it = out_.erase(it);
        } else {
            ++it;
        }
    }
    return held;
}

bool PictureRoutes::Live(int worker) const {
    return worker >= 0 && worker < Workers() && workers_[static_cast<std::size_t>(worker)].live;
}

int PictureRoutes::LiveWorkers() const {
    return static_cast<int>(
        std::count_if(workers_.begin(), workers_.end(), [](const Worker& w) { return w.live; }));
}

}  // namespace web
