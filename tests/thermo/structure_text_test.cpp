// The one-line structure texts.
#include <gtest/gtest.h>

#include <string>

#include "thermo/structure/structure.h"

namespace tarsevo::thermo {
namespace {

Structure Made(int length1, int length2, std::initializer_list<BasePair> pairs) {
  Structure s;
  s.found = true;
  s.length1 = static_cast<std::uint16_t>(length1);
  s.length2 = static_cast<std::uint16_t>(length2);
  for (const BasePair& p : pairs) s.pairs[s.pairCount++] = p;
  return s;
}

TEST(StructureText, HairpinIsDotBracketOverTheStrand) {
  EXPECT_EQ(StructureText(Made(12, 0, {{0, 11}, {1, 10}, {2, 9}})), "(((......)))");
  EXPECT_EQ(StructureText(Made(14, 0, {{1, 6}, {8, 13}})), ".(....).(....)");
}

TEST(StructureText, DimerIsBothStrandsFiveToThreeJoinedByAmpersand) {
  EXPECT_EQ(StructureText(Made(4, 4, {{0, 3}, {1, 2}, {2, 1}, {3, 0}})), "((((&))))");
  EXPECT_EQ(StructureText(Made(6, 5, {{2, 4}, {3, 3}, {5, 0}})), "..((.(&)..))");
}

TEST(StructureText, NothingForNoStructureAndAppendsToWhatIsThere) {
  Structure none;
  none.length1 = 5;
  EXPECT_EQ(StructureText(none), "");
  std::string out = "row\t";
  AppendStructureText(Made(2, 2, {{0, 1}, {1, 0}}), out);
  AppendStructureText(none, out);
  EXPECT_EQ(out, "row\t((&))");
}

}  // namespace
}  // namespace tarsevo::thermo
