/*
 * Keeps accounts, login tokens and runs in one SQLite file, which is checked on opening and
 * replaced when damaged. Passwords and tokens are stored as hashes only. SignIn finds or creates a
 * user, IssueToken gives that user a token, and TokenOwner later leads from the token back to the
 * id that the other calls take.
 */
#include "local_server/store.h"

#include "engine/storage/crypto.h"
#include "engine/storage/files.h"
#include "engine/storage/json.h"

namespace local_server {
namespace {

// With a write-ahead log a commit survives the end of the process without waiting for the disk.
constexpr Sqlite::Sql kSchema = R"(
  PRAGMA locking_mode = EXCLUSIVE;
  PRAGMA journal_mode = WAL;
  PRAGMA synchronous = NORMAL;
  PRAGMA foreign_keys = ON;
  BEGIN;
  CREATE TABLE IF NOT EXISTS users (
    id TEXT PRIMARY KEY, username TEXT NOT NULL UNIQUE, salt TEXT NOT NULL, hash TEXT NOT NULL,
    profile TEXT NOT NULL DEFAULT '{}');
  CREATE TABLE IF NOT EXISTS tokens (hash TEXT PRIMARY KEY, user TEXT NOT NULL REFERENCES users ON UPDATE CASCADE);
  CREATE TABLE IF NOT EXISTS runs (
    arrival INTEGER PRIMARY KEY, level TEXT NOT NULL, user TEXT NOT NULL REFERENCES users, finished INTEGER,
    runtime REAL, car INTEGER, engine INTEGER, control INTEGER, platform TEXT, recording TEXT, UNIQUE (level, user));
  CREATE TRIGGER IF NOT EXISTS forget_runs BEFORE UPDATE OF id ON users
    BEGIN DELETE FROM runs WHERE user = old.id; END;
  COMMIT;
)";

Sqlite Open(const std::filesystem::path& file) {
  Sqlite database(file);
  // SQLite reads the file only when it is first used, so one that is no database fails here and
  // not in the constructor.
  database.RunScript(kSchema);
  // Unlike a quick check this also finds an index that has lost its rows. On a player's database both take some
  // milliseconds, for reading the recordings costs more than comparing the indexes.
  Rows check = database.Query("PRAGMA integrity_check(1)");
  const std::string verdict = check.Next() ? check.Text(0) : "no verdict";
  if (verdict != "ok") throw DamagedDatabase("it does not hold together: {}", verdict);
  return database;
}

// Only damage leads to a new file. Other failures, such as a locked database, pass through and
// leave the file where it is.
Sqlite OpenOrReplace(const std::filesystem::path& file) {
  try {
    return Open(file);
  } catch (const DamagedDatabase& error) {
    engine::Log::Warning("The local server's database is set aside: {}", error.what());
    const std::filesystem::path log = file.string() + "-wal";
    // The log can hold commits that have not reached the main file, so the two belong together.
    // Open's connection was closed when its exception unwound, so nothing here still holds them.
    engine::SetAsideTogether({file, log});
    // Neither may stay behind, since the second Open has to start from an empty database.
    for (const std::filesystem::path& part : {file, log}) engine::RemoveFile(part);
    return Open(file);
  }
}

std::string RandomHex(size_t bytes) { return engine::ToHex(engine::SecureRandomBytes(bytes)); }
// Passwords and tokens are long random texts that no person chose, so a slow hash would add nothing.
std::string Hash(const std::string& secret) { return engine::ToHex(engine::Sha256(secret)); }

}  // namespace

Store::Store(const std::filesystem::path& file) : database(OpenOrReplace(file)) {}

std::optional<std::string> Store::SignIn(const std::string& username, const std::string& password) {
  if (Rows user = database.Query("SELECT id, salt, hash FROM users WHERE username = ?", username); user.Next()) {
    // The salt goes in front of the password, in the same order as when the user was created
    // below.
    if (!engine::SameSecret(Hash(user.Text(1) + password), user.Text(2))) return std::nullopt;
    return user.Text(0);
  }
  // 12 bytes make an id of 24 hex digits.
  const std::string id = RandomHex(12);
  const std::string salt = RandomHex(16);
  database.Run("INSERT INTO users (id, username, salt, hash) VALUES (?, ?, ?, ?)", id, username, salt,
               Hash(salt + password));
  return id;
}

std::string Store::IssueToken(const std::string& userId) {
  const std::string token = RandomHex(32);
  // The file gets the hash alone, so the token itself cannot be read back and exists only in the
  // returned string.
  database.Run("INSERT INTO tokens VALUES (?, ?)", Hash(token), userId);
  // Every login brings a token: only the latest few stay good, so that the file does not grow with each one.
  database.Run(
      "DELETE FROM tokens WHERE user = ?1 AND rowid NOT IN "
      "(SELECT rowid FROM tokens WHERE user = ?1 ORDER BY rowid DESC LIMIT ?2)",
      userId, kTokensPerUser);
  return token;
}

std::optional<std::string> Store::TokenOwner(const std::string& token) {
  // The token is hashed the same way as in IssueToken, or no row would match.
  Rows owner = database.Query("SELECT user FROM tokens WHERE hash = ?", Hash(token));
  return owner.Next() ? std::optional(owner.Text(0)) : std::nullopt;
}

wire::UserObject Store::User(const std::string& userId) {
  Rows user = database.Query("SELECT username, profile FROM users WHERE id = ?", userId);
  // Not a Refusal, as callers pass ids that the store itself gave out.
  if (!user.Next()) throw engine::Error("the user is gone");
  return {userId, user.Text(0), engine::FromJson<wire::UserObject::Data>(user.Text(1))};
}

void Store::SetProfile(const std::string& userId, const wire::UserObject::Data& profile) {
  // An unknown id changes no row and raises no error.
  database.Run("UPDATE users SET profile = ? WHERE id = ?", profile.ToString(), userId);
}

// One UPDATE does it all. The trigger first deletes the old id's runs, whose foreign key would
// otherwise block the change, and the tokens follow to the new id by ON UPDATE CASCADE. The name,
// salt and hash stay in the row, so the same password still works.
std::string Store::Reset(const std::string& userId) {
  const std::string id = RandomHex(12);
  database.Run("UPDATE users SET id = ?, profile = '{}' WHERE id = ?", id, userId);
  return id;
}

std::vector<wire::RuntimeObject> Store::Runtimes(const std::string& userId) {
  std::vector<wire::RuntimeObject> runtimes;
  Rows row = database.Query("SELECT level, runtime, finished FROM runs WHERE user = ? ORDER BY level", userId);
  while (row.Next()) runtimes.push_back({row.Text(0), row.Float(1), row.Int(2) != 0});
  return runtimes;
}

std::optional<Store::Run> Store::FindRun(const std::string& userId, const std::string& level) {
  Rows row = database.Query(
      "SELECT platform, recording, finished, car, engine, control, runtime FROM runs WHERE level = ? AND user = ?",
      level, userId);
  if (!row.Next()) return std::nullopt;
  // The values are matched by position, so the SELECT list must keep the order of Run's fields.
  return Run{row.Text(0), row.Text(1), row.Int(2) != 0, row.Int(3), row.Int(4), row.Int(5), row.Float(6)};
}

void Store::SetRun(const std::string& userId, const std::string& level, const Run& run) {
  // A user has one run per level: UNIQUE (level, user) makes REPLACE drop the old row. The NULL
  // draws a fresh arrival number, so a better run counts as the latest upload and comes last among
  // equal times. The values follow the order of the table's columns.
  database.Run("REPLACE INTO runs VALUES (NULL, ?, ?, ?, ?, ?, ?, ?, ?, ?)", level, userId, run.finished, run.runtime,
               run.car, run.engine, run.control, run.platform, run.data);
}

std::vector<wire::LevelRankObject> Store::Finishers(const std::string& level) {
  std::vector<wire::LevelRankObject> finishers;
  // A profile without a name gives NULL, which Text turns into an empty string.
  Rows row = database.Query(
      "SELECT user, profile ->> 'name', runtime, car, engine, control FROM runs JOIN users ON user = id "
      "WHERE level = ? AND finished ORDER BY arrival",
      level);
  // The 0 is the rank, which is not known before the sorting in Routes::Ranks.
  while (row.Next())
    finishers.push_back({row.Text(0), row.Text(1), row.Float(2), 0, row.Int(3), row.Int(4), row.Int(5)});
  return finishers;
}

}  // namespace local_server
