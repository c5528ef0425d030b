// Which of the page's picture workers makes each picture: the large one gets a worker to itself,
// a worker that stopped takes none and gives back what it held, and a late answer from it counts
// for nothing.
#include "web/picture_routes.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint64_t kBackground = 1170 * 2532;
constexpr std::uint64_t kButton = 200 * 200;

TEST(PictureRoutes, TheLargestPictureHasAWorkerToItself) {
    web::PictureRoutes routes(3);
    EXPECT_EQ(routes.Take(1, kBackground), 0);
    // The small ones share the other two, never the background's worker, while it is busy.
    for (std::uint64_t ticket = 2; ticket < 10; ++ticket)
        EXPECT_NE(routes.Take(ticket, kButton), 0) << ticket;
    EXPECT_EQ(routes.Answered(1), 0);
    EXPECT_EQ(routes.Take(10, kButton), 0) << "free again once its picture came back";
    EXPECT_EQ(routes.Answered(1), std::nullopt) << "answered twice";
}

TEST(PictureRoutes, AStoppedWorkerGivesBackWhatItHeldAndTakesNoMore) {
    web::PictureRoutes routes(2);
    ASSERT_EQ(routes.Take(1, kBackground), 0);
    ASSERT_EQ(routes.Take(2, kButton), 1);
    ASSERT_EQ(routes.Take(3, kButton), 1);
    ASSERT_EQ(routes.Take(4, kButton), 1);
    EXPECT_EQ(routes.Answered(3), 1);

    EXPECT_EQ(routes.Stopped(1), (std::vector<std::uint64_t>{2, 4})) << "oldest first, the answered one not";
    EXPECT_TRUE(routes.Stopped(1).empty()) << "stopped once";
    EXPECT_FALSE(routes.Live(1));
    EXPECT_EQ(routes.LiveWorkers(), 1);
    EXPECT_EQ(routes.Answered(2), std::nullopt) << "an answer after the stop: the picture was sent again";
    // Everything now goes to the last worker, however busy it is.
    EXPECT_EQ(routes.Take(5, kButton), 0);

    EXPECT_EQ(routes.Stopped(0), (std::vector<std::uint64_t>{1, 5}));
    EXPECT_EQ(routes.LiveWorkers(), 0);
    EXPECT_EQ(routes.Take(6, kButton), std::nullopt) << "none left: the page makes it";
}

TEST(PictureRoutes, NoWorkersStartedOrUnknownOnes) {
    web::PictureRoutes none(0);
    EXPECT_EQ(none.LiveWorkers(), 0);
    EXPECT_EQ(none.Take(1, kButton), std::nullopt);
    EXPECT_TRUE(none.Stopped(0).empty());
    EXPECT_FALSE(none.Live(-1));
    EXPECT_FALSE(none.Live(5));
}

}  // namespace
