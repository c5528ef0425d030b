// The messages between the page and its picture workers: what goes across comes back whole, and a
// message cut short or claiming more than it holds is refused rather than read past its end.
#include "web/picture_message.h"

#include <gtest/gtest.h>

namespace {

TEST(PictureMessages, ARequestAndAnAnswerComeAcrossWhole) {
    const std::string bytes("<svg>\0binary\xff</svg>", 20);
    // The request's name and bytes are views into the message, so the message stays.
    const std::string message = web::PackPictureRequest(true, 1170, 2532, "/content/Sprites/a.svg", bytes);
    auto request = web::ReadPictureRequest(message);
    ASSERT_TRUE(request);
    EXPECT_TRUE(request->svg);
    EXPECT_EQ(request->width, 1170);
    EXPECT_EQ(request->height, 2532);
    EXPECT_EQ(request->name, "/content/Sprites/a.svg");
    EXPECT_EQ(request->bytes, bytes);

    desktop::Pixels p;
    p.width = 3;
    p.height = 2;
    p.argb = {1, 2, 3, 0xFF000000u, 0x80FFFFFFu, 0};
    std::string error;
    auto pixels = web::ReadPictureAnswer(web::PackPictureAnswer(p, {}), error);
    ASSERT_TRUE(pixels) << error;
    EXPECT_EQ(pixels->width, 3);
    EXPECT_EQ(pixels->height, 2);
    EXPECT_EQ(pixels->argb, p.argb);

    EXPECT_FALSE(web::ReadPictureAnswer(web::PackPictureAnswer(std::nullopt, "too many pixels"), error));
    EXPECT_EQ(error, "too many pixels");
}

TEST(PictureMessages, DamagedMessagesAreRefused) {
    const std::string request = web::PackPictureRequest(false, 4, 4, "a.png", "PNG");
    EXPECT_FALSE(web::ReadPictureRequest(request.substr(0, 10))) << "header cut short";
    std::string longName = request;
    longName[12] = 100;  // names 100 bytes of name; the message has 8 after the header
    EXPECT_FALSE(web::ReadPictureRequest(longName));
    std::string negative = request;
    negative[15] = '\xff';
    EXPECT_FALSE(web::ReadPictureRequest(negative));

    desktop::Pixels p;
    p.width = p.height = 2;
    p.argb = {1, 2, 3, 4};
    const std::string answer = web::PackPictureAnswer(p, {});
    struct Case {
        const char* what;
        std::string message;
    };
    for (const Case& c : {Case{"empty", ""}, Case{"header cut short", answer.substr(0, 5)},
                          Case{"a pixel short", answer.substr(0, answer.size() - 4)},
                          Case{"a pixel over", answer + std::string(4, '\0')}}) {
        std::string error;
        EXPECT_FALSE(web::ReadPictureAnswer(c.message, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

}  // namespace
