#include <gmock/gmock.h>

// The game keeps state in statics, so a test needs a process to itself. ctest sees to that.
class OneTestOnly : public testing::Environment {
  void SetUp() override {
    ASSERT_LE(testing::UnitTest::GetInstance()->test_to_run_count(), 1)
        << "Run several tests through ctest (./test -R NAME), or pick one with --gtest_filter.";
  }
};

int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  testing::AddGlobalTestEnvironment(new OneTestOnly);
  return RUN_ALL_TESTS();
}
