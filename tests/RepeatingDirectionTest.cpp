#include "input/RepeatingDirection.h"

#include <gtest/gtest.h>

#include <vector>

// A direction held on the pad moves the menu once as it goes down, again 0.4 s later and every
// 0.12 s from there; let go, turned, or held through a long frame, it starts over or moves once.

namespace {

using Move = std::optional<MenuCommand>;

TEST(RepeatingDirectionTest, MovesAsItGoesDownThenAfterTheFirstRepeatThenAtEachInterval)
{
    RepeatingDirection direction;
    EXPECT_EQ(direction.update(std::nullopt, 0.03f), Move{}) << "nothing held";
    EXPECT_EQ(direction.update(MenuCommand::Down, 0.03f), MenuCommand::Down) << "at once";
    std::vector<int> movedAt;  // frames of 0.03 s after it went down: 0.42 s, 0.54, 0.66, 0.78, 0.90
    for (int frame = 1; frame <= 33; ++frame) {
        if (const Move move = direction.update(MenuCommand::Down, 0.03f)) {
            EXPECT_EQ(*move, MenuCommand::Down);
            movedAt.push_back(frame);
        }
    }
    EXPECT_EQ(movedAt, (std::vector<int>{14, 18, 22, 26, 30}));
}

TEST(RepeatingDirectionTest, LetGoOrTurnedItStartsOver)
{
    RepeatingDirection direction;
    direction.update(MenuCommand::Up, 0.1f);
    direction.update(MenuCommand::Up, 0.3f);
    EXPECT_EQ(direction.update(std::nullopt, 0.05f), Move{});
    EXPECT_EQ(direction.update(MenuCommand::Up, 0.05f), MenuCommand::Up) << "pressed again";
    EXPECT_EQ(direction.update(MenuCommand::Up, 0.3f), Move{}) << "the wait before the first repeat began again";
    EXPECT_EQ(direction.update(MenuCommand::Left, 0.05f), MenuCommand::Left) << "turned: the new way at once";
    EXPECT_EQ(direction.update(MenuCommand::Left, 0.3f), Move{});
    EXPECT_EQ(direction.update(MenuCommand::Left, 0.15f), MenuCommand::Left) << "0.45 s after it turned";
}

TEST(RepeatingDirectionTest, ALongFrameMovesOnceAndBanksNoRepeats)
{
    RepeatingDirection direction;
    direction.update(MenuCommand::Right, 0.01f);
    EXPECT_EQ(direction.update(MenuCommand::Right, 2.0f), MenuCommand::Right) << "a hitch spanning fourteen repeats";
    EXPECT_EQ(direction.update(MenuCommand::Right, 0.01f), Move{});
    EXPECT_EQ(direction.update(MenuCommand::Right, 0.01f), Move{});
    EXPECT_EQ(direction.update(MenuCommand::Right, 0.11f), MenuCommand::Right) << "the next interval on";
}

} // namespace
