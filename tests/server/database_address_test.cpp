// Where the server keeps its data: an SQLite file or a PostgreSQL address, from --db, --db-file
// or the environment, and never shown with its password.
#include "server/database_address.h"

#include <gtest/gtest.h>

#include <fstream>

#include "server/options.h"
#include "server_process.h"

namespace mz::services::testing {
namespace {

TEST(DatabaseAddress, PasswordsAreRedactedWhereverTheyStand) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"postgresql://game:s3cr%40t@db.example:5432/mazeline", "postgresql://game:***@db.example:5432/mazeline"},
      {"postgres://game:pw@10.0.0.2/m?sslmode=require", "postgres://game:***@10.0.0.2/m?sslmode=require"},
      {"postgresql://game@127.0.0.1:5433/m?password=pw&sslmode=require",
       "postgresql://game@127.0.0.1:5433/m?password=***&sslmode=require"},
      {"host=db user=game password='it\\'s secret' dbname=m", "host=db user=game password=*** dbname=m"},
      {"host=db PASSWORD = plain dbname=m", "host=db PASSWORD = *** dbname=m"},
      {"postgresql://game@127.0.0.1:5433/m", "postgresql://game@127.0.0.1:5433/m"},
      {"/var/lib/mazeline/services.db", "/var/lib/mazeline/services.db"},
  };
  for (const auto& [address, shown] : cases) EXPECT_EQ(redactAddress(address), shown) << address;
  EXPECT_TRUE(isPostgresAddress("postgresql://h/m"));
  EXPECT_TRUE(isPostgresAddress("postgres://h/m"));
  EXPECT_FALSE(isPostgresAddress("services.db"));
  EXPECT_FALSE(isPostgresAddress("mysql://h/m"));
}

TEST(DatabaseAddress, ComesFromTheCommandLineAFileOrTheEnvironment) {
  const std::string file = testFolder("db_file") + "/address";
  std::ofstream(file) << "postgresql://game:pw@db/m\n";
  std::string problem;
  const std::string environment = "postgresql://env@db/m";
  const std::vector<std::tuple<std::vector<std::string>, std::string, std::string>> cases = {
      {{}, "", "mazeline-services.db"},
      {{}, environment, environment},
      {{"--db", "other.db"}, environment, "other.db"},
      {{"--db-file", file}, environment, "postgresql://game:pw@db/m"},
  };
  for (const auto& [arguments, fromEnvironment, expected] : cases) {
    const auto options = parseOptions(arguments, problem, fromEnvironment);
    ASSERT_TRUE(options) << problem;
    EXPECT_EQ(options->database, expected);
  }
  EXPECT_FALSE(parseOptions({"--db-file", file + ".missing"}, problem));
  EXPECT_FALSE(parseOptions({"--db-connections", "0"}, problem));
}

}  // namespace
}  // namespace mz::services::testing
