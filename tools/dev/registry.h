#pragma once

#include <map>
#include <string>

namespace dev {

// Commands, script steps, checks and benchmarks add themselves by name, from their own files:
//   const Registered<Step> kDrive("drive", Drive);
template <class Entry>
struct Registered {
  Registered(std::string name, Entry entry) { All().emplace(std::move(name), std::move(entry)); }

  static std::map<std::string, Entry>& All() {
    static std::map<std::string, Entry> all;
    return all;
  }
};

}  // namespace dev
