#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/error.h"

struct sqlite3;
struct sqlite3_stmt;

namespace local_server {

class DamagedDatabase : public engine::Error {
 public:
  using Error::Error;
};

// A statement and the rows that it gives.
class Rows {
 public:
  Rows(sqlite3* connection, const char* sql);

  bool Next();
  int Int(int column) const;
  float Float(int column) const;
  std::string Text(int column) const;

 private:
  friend class Sqlite;

  void Bind(int value);
  void Bind(float value);
  void Bind(std::string_view value);

  std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement;
  int bound = 0;
};

// A connection whose statements are literals, so that values can reach them only by being bound. Failures throw.
class Sqlite {
 public:
  struct Sql {
    consteval Sql(const char* text) : text(text) {}
    const char* text;
  };

  explicit Sqlite(const std::filesystem::path& file);

  // Several statements without values.
  void RunScript(Sql sql);

  template <class... Values>
  Rows Query(Sql sql, const Values&... values) {
    Rows rows(connection.get(), sql.text);
    (rows.Bind(values), ...);
    return rows;
  }
  template <class... Values>
  void Run(Sql sql, const Values&... values) {
    Query(sql, values...).Next();
  }

 private:
  std::unique_ptr<sqlite3, int (*)(sqlite3*)> connection;
};

}  // namespace local_server
