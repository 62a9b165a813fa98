#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/record.h"

// The JSON records that travel between the game and its server. The game names them through API (api.h).
// A list or nested record that a reply lacks reads as empty, except where it is optional here.
namespace wire {

// In UTF-16 units.
constexpr int kLongestName = 14;
// Records, saves and items number the cars from 0.
constexpr int kCarCount = 16;

struct LoginRequest {
  engine::FieldList Fields() { return {{"username", username}, {"password", password}}; }

  std::string username;
  std::string password;
};

struct CarObject {
  engine::FieldList Fields() {
    return {{"car", car},
            {"engineLevel", engineLevel},
            {"wheelLevel", wheelLevel},
            {"suspensionLevel", suspensionLevel},
            {"controlLevel", controlLevel},
            {"paints", paints},
            {"wheels", wheels}};
  }

  int car = 0;
  int engineLevel = 0;
  int wheelLevel = 0;
  int suspensionLevel = 0;
  int controlLevel = 0;
  std::vector<int> paints;
  std::vector<int> wheels;
};

struct UserObject {
  struct Data {
    engine::FieldList Fields() { return {{"name", name}, {"cars", cars}}; }
    std::string ToString() const;

    std::string name;
    std::vector<CarObject> cars;
  };

  engine::FieldList Fields() { return {{"id", id}, {"username", username}, {"data", data}}; }
  std::string ToString() const;

  std::string id;
  std::string username;
  Data data;
};

struct RuntimeObject {
  engine::FieldList Fields() { return {{"level", level}, {"runtime", runtime}, {"finished", finished}}; }
  // A finish beats no finish; of two finishes the quicker wins, of two others the one that lasted longer.
  bool IsBeatenBy(bool otherFinished, float otherRuntime) const;

  std::string level;
  float runtime = 0;
  bool finished = false;
};

struct LoginResponse {
  engine::FieldList Fields() { return {{"token", token}, {"user", user}, {"runtimes", runtimes}}; }

  std::string token;
  UserObject user;
  std::vector<RuntimeObject> runtimes;
};

// A stored run and its owner.
struct ChampionshipObject {
  struct Data {
    engine::FieldList Fields() {
      return {{"platform", platform}, {"data", data},       {"finished", finished}, {"car", car},
              {"engine", engine},     {"control", control}, {"runtime", runtime}};
    }
    // The wrapped recording. Throws when `data` is not Base64.
    std::string Bytes() const;
    void SetBytes(std::string_view bytes);
    std::string ToString() const;

    std::string platform;
    std::string data;
    bool finished = false;
    int car = 0;
    int engine = 0;
    int control = 0;
    // Seconds for a race; a total is stored negated, so that less is always better.
    float runtime = 0;
  };

  engine::FieldList Fields() { return {{"id", id}, {"data", data}, {"user", user}}; }
  std::string ToString() const;

  std::string id;
  Data data;
  UserObject user;
};

struct GetOpponentsRequest {
  engine::FieldList Fields() {
    return {{"level", level}, {"version", version}, {"category", category}, {"limit", limit},
            {"car", car},     {"engine", engine},   {"control", control}};
  }

  std::string level;
  int version = 0;
  std::string category;
  int limit = 0;
  int car = 0;
  int engine = 0;
  int control = 0;
};

struct GetOpponentsResponse {
  engine::FieldList Fields() { return {{"opponents", opponents}}; }

  std::optional<std::vector<ChampionshipObject>> opponents;
};

struct GetTimeTrialRequest {
  engine::FieldList Fields() {
    return {{"level", level}, {"version", version}, {"category", category},
            {"car", car},     {"engine", engine},   {"control", control}};
  }

  std::string level;
  int version = 0;
  std::string category;
  int car = 0;
  int engine = 0;
  int control = 0;
};

struct GetTimeTrialResponse {
  engine::FieldList Fields() { return {{"runtime", runtime}}; }

  std::optional<float> runtime;
};

struct GetServerTimeResponse {
  engine::FieldList Fields() { return {{"time", time}}; }

  std::string time;
};

struct IdResponse {
  engine::FieldList Fields() { return {{"id", id}}; }

  std::string id;
};
using UpdateUserResponse = IdResponse;
using ResetUserResponse = IdResponse;
using UpdateChampionshipResponse = IdResponse;

struct LevelRankObject {
  engine::FieldList Fields() {
    return {{"user_id", user_id}, {"name", name},     {"runtime", runtime}, {"rank", rank},
            {"car", car},         {"engine", engine}, {"control", control}};
  }

  std::string user_id;
  std::string name;
  float runtime = 0;
  int rank = 0;
  int car = 0;
  int engine = 0;
  int control = 0;
};

// The player's own result (no rank above 0 means none), the number of ranked players, and the rows asked for.
struct GetLevelRanksResponse {
  engine::FieldList Fields() {
    return {{"runtime", runtime}, {"rank", rank},   {"car", car},    {"engine", engine},
            {"control", control}, {"total", total}, {"ranks", ranks}};
  }

  float runtime = 0;
  int rank = 0;
  int car = 0;
  int engine = 0;
  int control = 0;
  int total = 0;
  std::vector<LevelRankObject> ranks;
};

struct ErrorResponse {
  engine::FieldList Fields() { return {{"error", error}}; }

  std::string error;
};

}  // namespace wire
