#pragma once

#include "database.h"

#include <optional>

namespace corvane::db {

// A number that changes whenever another connection commits a change to the
// database (this connection's own commits leave it as it was), so that rows
// read earlier can be known to be still current without reading them again.
// SQLite keeps one (PRAGMA data_version); servers that keep none answer
// nullopt, and the caller reads again. Inside a transaction it is the
// number of the state the transaction sees.
std::optional<qint64> dataVersion(Database& db);

} // namespace corvane::db
