#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace sysadmin::server {

/// Where a library's data lies: a file in a directory, or a database of a PostgreSQL server.
struct StoreAddress {
    enum class Engine { Sqlite, PostgreSql };

    Engine engine = Engine::Sqlite;
    QString file; ///< SQLite only
    QString host;
    int port = 5432;
    QString database;
    QString user;
    QString password;
    QStringList options; ///< of the connection, as "name=value"

    static StoreAddress InDirectory(const QString& directory);
    /// Reads "postgresql://user:password@host:port/database?sslmode=require". Without a password the
    /// PostgreSQL client library looks for one in its usual places. None, with the reason, when it cannot be
    /// read.
    static std::optional<StoreAddress> FromUrl(const QString& url, QString* error);
    /// How messages name the place; never holds the password.
    QString Describe() const;
};

} // namespace sysadmin::server
