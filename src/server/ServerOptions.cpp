#include "server/ServerOptions.h"

#include <QDir>

namespace sysadmin::server {

namespace {

const char HelpText[] = R"(sysadmin-server keeps a library's settings and serves them to the clients over TLS.

  --library DIR           directory of the library (default: %1)
  --database URL          keep the data in PostgreSQL: postgresql://USER:PASSWORD@HOST:PORT/DATABASE
                          (without a password: PGPASSWORD or the password file)
  --listen ADDRESS[:PORT] where to listen (default 127.0.0.1:7443; port 0 takes any free one)
  --certificate FILE      certificate chain in PEM form (default: the server makes its own)
  --key FILE              private key of that certificate in PEM form
  --create-sample         make the sample library when there is no library yet
  --help                  show this text
  --version               show the version
)";

PrintAndExit Bad(const QString& text) {
    return {text + " See --help.", 2};
}

/// "127.0.0.1", "127.0.0.1:7443", "::1" or "[::1]:7443".
bool ReadListenAddress(const QString& text, ServerOptions& options) {
    QString host = text;
    QString port;
    if (text.startsWith('[')) {
        const qsizetype end = text.indexOf(']');
        host = text.mid(1, end - 1);
        const QString rest = end < 0 ? QString("?") : text.mid(end + 1);
        if (!rest.isEmpty() && !rest.startsWith(':'))
            return false;
        port = rest.mid(1);
        if (rest == ":")
            return false;
    } else if (text.count(':') == 1) {
        host = text.section(':', 0, 0);
        port = text.section(':', 1);
        if (port.isEmpty())
            return false;
    }
    if (!options.address.setAddress(host == "localhost" ? QString("127.0.0.1") : host))
        return false;
    if (port.isEmpty())
        return true;
    bool valid = false;
    options.port = port.toUShort(&valid);
    return valid;
}

} // namespace

std::variant<ServerOptions, PrintAndExit> ReadOptions(const QStringList& arguments,
                                                      const QString& defaultDirectory) {
    ServerOptions options;
    QString directory;
    QString database;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        QString name = arguments[i];
        if (name == "--help")
            return PrintAndExit{QString(HelpText).arg(QDir::toNativeSeparators(defaultDirectory)).trimmed(),
                                0};
        if (name == "--version")
            return PrintAndExit{"sysadmin-server " SYSADMIN_VERSION, 0};
        if (name == "--create-sample") {
            options.createSample = true;
            continue;
        }
        static const QStringList withValue{"--library", "--database", "--listen", "--certificate", "--key"};
        QString value;
        if (const qsizetype equals = name.indexOf('='); name.startsWith("--") && equals > 0) {
            value = name.mid(equals + 1);
            name.truncate(equals);
        } else if (withValue.contains(name) && i + 1 < arguments.size()) {
            value = arguments[++i];
        }
        if (!withValue.contains(name))
            return Bad("The option \"" + name + "\" is not known.");
        if (value.isEmpty())
            return Bad("The option " + name + " needs a value.");
        if (name == "--library")
            directory = value;
        else if (name == "--database")
            database = value;
        else if (name == "--certificate")
            options.certificateFile = value;
        else if (name == "--key")
            options.keyFile = value;
        else if (!ReadListenAddress(value, options))
            return Bad("--listen needs an address and maybe a port, as in 0.0.0.0:7443 or [::1]:7443.");
    }
    if (!directory.isEmpty() && !database.isEmpty())
        return Bad("Either --library or --database says where the library is, not both.");
    if (options.certificateFile.isEmpty() != options.keyFile.isEmpty())
        return Bad("--certificate and --key go together.");
    if (database.isEmpty()) {
        options.library = StoreAddress::InDirectory(directory.isEmpty() ? defaultDirectory : directory);
        return options;
    }
    QString error;
    const auto address = StoreAddress::FromUrl(database, &error);
    if (!address)
        return Bad(error);
    options.library = *address;
    return options;
}

} // namespace sysadmin::server
