/*
 * Wraps SQLite's C handles in owners and turns its error codes into exceptions. Query prepares a
 * statement and binds the values in order, and Next then steps through the rows. A Rows must not
 * outlive its Sqlite, because sqlite3_close refuses to close while a statement is open.
 */
#include "local_server/sqlite.h"

#include <sqlite3.h>

namespace local_server {
namespace {

// Damage gets its own type, so that a caller can tell it from a failure such as a locked file.
int Checked(int status) {
  if (status == SQLITE_OK || status == SQLITE_ROW || status == SQLITE_DONE) return status;
  if (status == SQLITE_CORRUPT || status == SQLITE_NOTADB) throw DamagedDatabase("SQLite: {}", sqlite3_errstr(status));
  throw engine::Error("SQLite: {}", sqlite3_errstr(status));
}

}  // namespace

Rows::Rows(sqlite3* connection, const char* sql) : statement(nullptr, sqlite3_finalize) {
  sqlite3_stmt* prepared = nullptr;
  Checked(sqlite3_prepare_v2(connection, sql, -1, &prepared, nullptr));
  statement.reset(prepared);
}

bool Rows::Next() { return Checked(sqlite3_step(statement.get())) == SQLITE_ROW; }
int Rows::Int(int column) const { return sqlite3_column_int(statement.get(), column); }
float Rows::Float(int column) const { return static_cast<float>(sqlite3_column_double(statement.get(), column)); }

// A NULL column gives an empty string. The length is asked for after the text, as fetching the
// text may convert the value.
std::string Rows::Text(int column) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), column));
  return text ? std::string(text, sqlite3_column_bytes(statement.get(), column)) : "";
}

// SQLite counts parameters from 1, but columns from 0.
void Rows::Bind(int value) { Checked(sqlite3_bind_int(statement.get(), ++bound, value)); }
void Rows::Bind(float value) { Checked(sqlite3_bind_double(statement.get(), ++bound, value)); }

void Rows::Bind(std::string_view value) {
  // NOLINTNEXTLINE(bugprone-suspicious-stringview-data-usage): SQLite takes the length and copies what it names.
  Checked(sqlite3_bind_text(statement.get(), ++bound, value.data(), engine::Count(value), SQLITE_TRANSIENT));
}

Sqlite::Sqlite(const std::filesystem::path& file) : connection(nullptr, sqlite3_close) {
  sqlite3* opened = nullptr;
  const int status = sqlite3_open(file.c_str(), &opened);
  // SQLite mostly gives a handle even when opening fails, and it has to be closed, so it is owned
  // before the status can throw.
  connection.reset(opened);
  Checked(status);
}

void Sqlite::RunScript(Sql sql) { Checked(sqlite3_exec(connection.get(), sql.text, nullptr, nullptr, nullptr)); }

}  // namespace local_server
