// The page's picture worker: a web worker of its own that rasterises pictures for the page, so
// that the frames the player watches never wait for one. It holds no game and no files: each
// request brings the picture's bytes, each answer takes its pixels back.
#include <emscripten.h>

#include "desktop/picture_jobs.h"
#include "web/picture_message.h"

extern "C" EMSCRIPTEN_KEEPALIVE void bay_make_picture(char* data, int size) {
    std::string answer;
    if (auto request = web::ReadPictureRequest({data, static_cast<std::size_t>(size > 0 ? size : 0)})) {
        std::string error;
        auto pixels = desktop::MakePicture(std::string(request->bytes), request->svg, request->width,
                                           request->height, request->name, error);
        answer = web::PackPictureAnswer(pixels, error);
    } else {
        answer = web::PackPictureAnswer(std::nullopt, "the page's picture request is damaged");
    }
    emscripten_worker_respond(answer.data(), static_cast<int>(answer.size()));
}
