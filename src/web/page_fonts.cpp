// The page's fonts: packed with the page (DejaVu Sans, as the desktop's fontconfig finds it), so
// nothing is searched for. The environment names no fonts in a browser.
#include "desktop/fonts.h"

namespace desktop {

FontFiles LocateFonts(bool /*environment*/) {
    return FontFiles{"/fonts/DejaVuSans.ttf", std::filesystem::path("/fonts/DejaVuSans-Bold.ttf")};
}

}  // namespace desktop
