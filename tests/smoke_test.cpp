/*
 * Shows that a value set in the in-memory store reads back at once but counts as saved only after
 * Save.
 */
#include <gtest/gtest.h>

#include "platform/store.h"

TEST(MemoryStore, SetIsNotDurableUntilSaved) {
    engine::MemoryStore store;
    store.SetInt("Level", 2);
    EXPECT_EQ(store.GetInt("Level"), 2);
    EXPECT_FALSE(store.SavedHas("Level"));
    store.Save();
    EXPECT_EQ(store.SavedInt("Level"), 2);
    EXPECT_EQ(store.GetFloat("Level"), 0.0f);  // one type per key
}
