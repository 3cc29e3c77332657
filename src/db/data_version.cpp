#include "data_version.h"

#include <QSqlQuery>

namespace corvane::db {

std::optional<qint64> dataVersion(Database& db) {
    if (db.backend() != Backend::SQLite)
        return std::nullopt;
    QSqlQuery q(db.sql());
    if (!db.exec(q, QStringLiteral("PRAGMA data_version"), {}, nullptr) || !q.next())
        return std::nullopt;
    return q.value(0).toLongLong();
}

} // namespace corvane::db
