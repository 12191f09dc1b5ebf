#include <gtest/gtest.h>

#include "GameTypes.h"
#include "engine/EngineTypes.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  Engine::RegisterEngineTypes();
  Zolta::RegisterGameTypes();
  return RUN_ALL_TESTS();
}
