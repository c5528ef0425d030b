#pragma once

namespace bay {

// What the menu's raids button asks of the raids panel each time it opens it: evaluate the raid
// state at once. The raids panel's component implements it; until it exists the button only shows
// the panel.
class RaidTimer {
public:
    virtual ~RaidTimer() = default;
    virtual void CheckTimer() = 0;
};

}  // namespace bay
