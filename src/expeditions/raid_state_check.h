#pragma once

namespace bay {

// What the menu's raids button asks of the raids panel each time it opens it: evaluate the raid
// state at once. RaidsPanel implements it, so the menu needs nothing else of the raids.
class RaidStateCheck {
public:
    virtual ~RaidStateCheck() = default;
    virtual void CheckTimer() = 0;
};

}  // namespace bay
