#include "web/gpu_pace.h"

namespace web {

GpuPace::~GpuPace() {
    if (last_) glDeleteSync(last_);
}

void GpuPace::Presented() {
    if (!fences_) return;
    if (last_) glDeleteSync(last_);
    last_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

bool GpuPace::Behind() {
    if (!last_) return false;
    // A zero timeout only asks (the browser allows no other): it never waits.
    const GLenum state = glClientWaitSync(last_, 0, 0);
    if (state == GL_TIMEOUT_EXPIRED) {
        ++held_;
        return true;
    }
    glDeleteSync(last_);
    last_ = nullptr;
    return false;
}

}  // namespace web
