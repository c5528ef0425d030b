/*
 * Gives the component registry the string names of the developer tools, their settable fields and
 * button handlers; the tools' behaviour is in their own classes.
 */
#include "devtools/devtools_components.h"

#include "devtools/dev_tools.h"
#include "platform/registry.h"

namespace bay {

void RegisterDevtoolsComponents(engine::ComponentRegistry& r) {
    using Level = ResetLevelAdminBttn::Level;
    // ResetLevelAdminBttn::Press multiplies the enum's number by ten, so names and values must
    // stay paired: "thirty" is 3, which gives level 30 and 60 * 29 = 1740 coins.
    r.Enum<Level>("ResetLevelAdminBttn.Level", {{"zero", Level::zero},
                                                {"ten", Level::ten},
                                                {"twenty", Level::twenty},
                                                {"thirty", Level::thirty},
                                                {"forty", Level::forty},
                                                {"fifty", Level::fifty},
                                                {"sixty", Level::sixty}});
    r.Add<DeveloperToolsGate>("DeveloperToolsGate").Field("tools", &DeveloperToolsGate::tools);
    r.Add<MakeScreenshotByMouseClick>("MakeScreenshotByMouseClick");
    r.Add<ResetLevelAdminBttn>("ResetLevelAdminBttn")
        .Field("setLevel", &ResetLevelAdminBttn::setLevel)
        .Handler("Press", &ResetLevelAdminBttn::Press);
    r.Add<RestartAdminBttn>("RestartAdminBttn").Handler("Press", &RestartAdminBttn::Press);
}

}  // namespace bay
