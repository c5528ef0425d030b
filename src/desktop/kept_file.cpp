/*
 * Fills a temporary file named after the process id and puts it in place with a single rename.
 */
#include "desktop/kept_file.h"

#include <unistd.h>

#include <fstream>
#include <string>
#include <system_error>

namespace desktop {

bool WriteKeptFile(const std::filesystem::path& file, std::string_view text) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    const fs::path temporary = file.string() + ".new" + std::to_string(getpid());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Flushing here makes a write that fails late, as on a full disk, show in the check below.
        out.flush();
        if (!out) {
            fs::remove(temporary, ec);
            return false;
        }
    }
    fs::rename(temporary, file, ec);
    if (ec) fs::remove(temporary, ec);
    return !ec;
}

}  // namespace desktop
