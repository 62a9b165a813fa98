/*
 * Gives out fixed leaderboard titles and ids, and links that are fetched by key from the settings.
 */
#pragma once

#include <string>

// The two leaderboards that belong to no track, and the links from design/settings.yaml.
struct Constants {
  static constexpr auto AdventureRankingTitle = "Adventure";
  static constexpr auto AdventureRankingID = "adventure-release";
  static constexpr auto CareerRankingTitle = "Career";
  static constexpr auto CareerRankingID = "career-release";

  // Each call looks the link up and returns a new string, so a view into the result must not
  // outlive it.
  static std::string URL_STORE_ANDROID() { return Link("android"); }
  static std::string URL_STORE_AMAZON() { return Link("amazon"); }
  static std::string URL_STORE_FULL() { return Link("share"); }
  static std::string URL_STORE_IOS() { return Link("ios"); }
  static std::string URL_DEVELOPER_ANDROID() { return Link("developer"); }

 private:
  static std::string Link(std::string_view name);
};
