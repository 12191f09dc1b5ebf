/*
 * Checks how road sections change the distance between the hills and the road, first for one
 * section through EvaluateSection and then for several through GetHillOffset, which picks the
 * smallest offset for a side.
 */
#include <gtest/gtest.h>

#include "geometry/SplineRoadSections.h"

namespace {

using Zolta::RoadSection;
using Zolta::SplineRoadSections;

TEST(SplineRoadSectionsTest, ASectionPullsTheHillsInWithSmoothTransitions) {
  const RoadSection section;  // 100 to 150 m, 15 m transitions, both sides to 4 m
  struct Case {
    float distance;
    float offset;
  };
  // At 88.75 m a quarter of the transition from 85 to 100 is done. Smoothing turns 0.25 into 0.25²
  // * (3 - 2 * 0.25) = 0.15625, so the offset is 8 - 4 * 0.15625 = 7.375.
  const Case cases[] = {{0, 8},   {85, 8},  {92.5f, 6}, {100, 4},   {125, 4},
                        {150, 4}, {157.5f, 6}, {165, 8}, {400, 8}, {88.75f, 8 - 4 * 0.15625f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    EXPECT_NEAR(SplineRoadSections::EvaluateSection(c.distance, section, 8, 4), c.offset, 1e-5f);
  }
}

TEST(SplineRoadSectionsTest, WithoutTransitionsTheOffsetJumpsAtTheEnds) {
  RoadSection sharp;
  // With no transition both ends still belong to the section: 100 and 150 give 4, while 99.9 and
  // 150.1 give 8.
  sharp.transitionDistance = 0;
  EXPECT_EQ(SplineRoadSections::EvaluateSection(99.9f, sharp, 8, 4), 8);
  EXPECT_EQ(SplineRoadSections::EvaluateSection(100, sharp, 8, 4), 4);
  EXPECT_EQ(SplineRoadSections::EvaluateSection(150, sharp, 8, 4), 4);
  EXPECT_EQ(SplineRoadSections::EvaluateSection(150.1f, sharp, 8, 4), 8);
}

TEST(SplineRoadSectionsTest, TheClosestSectionOfTheSideWinsAndNoneMovesHillsFarther) {
  SplineRoadSections sections;
  RoadSection leftOnly;
  leftOnly.affectRight = false;
  leftOnly.leftHillOffset = 3;
  RoadSection farther;
  farther.leftHillOffset = 12;
  farther.rightHillOffset = 12;
  RoadSection overlapping;
  overlapping.startDistance = 120;
  overlapping.endDistance = 200;
  overlapping.rightHillOffset = 2;
  sections.sections = {leftOnly, farther, overlapping};
  EXPECT_EQ(sections.GetHillOffset(110, true, 8), 3);
  EXPECT_EQ(sections.GetHillOffset(100, false, 8), 8);  // the overlap is still far off and the far one cannot push
  EXPECT_EQ(sections.GetHillOffset(130, true, 8), 3);
  EXPECT_EQ(sections.GetHillOffset(130, false, 8), 2);
  // Only the third section reaches 180 m. Its left offset was not set, so the default of 4
  // applies.
  EXPECT_EQ(sections.GetHillOffset(180, true, 8), 4);
  EXPECT_EQ(sections.GetHillOffset(500, false, 8), 8);
  EXPECT_EQ(SplineRoadSections::Smooth(0.5f), 0.5f);
}

}  // namespace
