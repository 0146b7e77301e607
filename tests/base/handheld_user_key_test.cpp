/*
 * Checks that the folder name is cut to eight characters before blanks are dropped, so the CD in
 * "AB      CD" is lost.
 */
#include "base/handheld_user_key.h"

#include <gtest/gtest.h>

namespace {

TEST(HandheldUserKey, TheFirstEightCharactersWithoutBlanks) {
  const struct {
    const char* folder;
    const char* key;
  } cases[] = {
      {"ABCD", "ABCD"}, {"SmithJoh", "SmithJoh"}, {"SmithJohn", "SmithJoh"}, {"  AB  ", "AB"},
      {"AB      CD", "AB"}, {"", ""},             {"        X", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(base::HandheldUserKey(c.folder), c.key) << c.folder;
}

}  // namespace
