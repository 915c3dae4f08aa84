#include "game/helpers/PublishedInstance.h"

#include <gtest/gtest.h>

namespace {

// The interface is a second base, so its pointer sits at another address than the object's.
struct Payload {
  int value = 0;
};
struct Published {
  int id = 0;
};
struct Publisher : Payload, Published {};

TEST(PublishedInstanceTest, ReleaseClearsOnlyThePointerSelfStillHolds) {
  Publisher live;
  Publisher duplicate;
  Publisher* instance = &live;
  Published* current = &live;
  ASSERT_NE(static_cast<void*>(current), static_cast<void*>(&live));

  Main::ReleaseInstance(&duplicate, instance);
  Main::ReleaseInstance(&duplicate, current);
  EXPECT_EQ(instance, &live);
  EXPECT_EQ(current, &live);

  Main::ReleaseInstance(&live, instance);
  Main::ReleaseInstance(&live, current);
  EXPECT_EQ(instance, nullptr);
  EXPECT_EQ(current, nullptr);
}

}  // namespace
