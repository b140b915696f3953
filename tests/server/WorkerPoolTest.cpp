#include "server/WorkerPool.h"
#include "server/Listener.h"
#include "server/ServerOptions.h"

#include <QSemaphore>
#include <QTest>

#include <gtest/gtest.h>

namespace sysadmin::testing {
namespace {

using namespace server;

TEST(WorkerPoolTest, AccountsTakeTurnsAndNoneHasAllThreads) {
    QSemaphore released;
    QSemaphore done;
    std::atomic<int> begun = 0;
    std::atomic<int> begunByStrangers = 0;
    WorkerPool pool(4);
    for (int i = 0; i < 20; ++i)
        pool.Submit({false, "GREEDY"}, [&] {
            ++begun;
            released.acquire();
        });
    for (int i = 0; i < 20; ++i)
        pool.Submit({true, QString::number(i)}, [&, i] {
            if (i < 2) {
                ++begunByStrangers;
                released.acquire();
            }
            done.release();
        });
    ASSERT_TRUE(QTest::qWaitFor([&] { return begun == 2 && begunByStrangers == 2; }));
    pool.Submit({false, "OTHER"}, [&] { done.release(); });
    // Two threads are the greedy one's, two the strangers'.
    EXPECT_FALSE(done.tryAcquire(1, 100));
    EXPECT_LE(begun, 2);
    released.release(22);
    EXPECT_TRUE(done.tryAcquire(21, 10'000));
}

TEST(ServerOptionsTest, CommandLine) {
    const auto options = [](const QStringList& arguments) {
        return std::get<ServerOptions>(ReadOptions(arguments, "/default"));
    };
    EXPECT_EQ(options({}).library.file, "/default/library.sqlite");
    EXPECT_EQ(options({}).port, 7443);
    EXPECT_TRUE(options({}).address.isLoopback());
    EXPECT_EQ(options({"--listen", "0.0.0.0"}).port, 7443);
    EXPECT_EQ(options({"--listen=[::1]:99"}).address, QHostAddress(QHostAddress::LocalHostIPv6));
    EXPECT_EQ(options({"--listen=[::1]:99"}).port, 99);
    EXPECT_EQ(options({"--sessions", "30"}).sessions, 30);
    EXPECT_EQ(options({"--colour", "RED", "--name", "Test library"}).colour, "red");
    EXPECT_EQ(options({"--colour", "#C03028", "--name", "Test library"}).name, "Test library");
    EXPECT_EQ(options({"--listen", "::"}).address, QHostAddress(QHostAddress::AnyIPv6));
    const StoreAddress store =
        options({"--database", "postgresql://u%40x:p%3Aw@db.example:6543/lib?sslmode=require"}).library;
    EXPECT_EQ(store.user, "u@x");
    EXPECT_EQ(store.password, "p:w");
    EXPECT_EQ(store.host, "db.example");
    EXPECT_EQ(store.port, 6543);
    EXPECT_EQ(store.options.mid(0, 2), QStringList({"sslmode=require", "connect_timeout=10"}));
    EXPECT_FALSE(store.Describe().contains("p:w"));

    // The password comes from a file, else from the environment.
    const QTemporaryDir folder;
    const QString passwordFile = folder.filePath("password");
    const QString empty = folder.filePath("empty");
    for (const QString& name : {passwordFile, empty}) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(name == empty ? "\n" : " p w\r\nx") > 0);
    }
    qputenv(DatabasePasswordVariable, "from outside");
    const QStringList base{"--database", "postgresql://u@db.example/lib"};
    EXPECT_EQ(options(base + QStringList{"--database-password-file", passwordFile}).library.password, " p w");
    EXPECT_EQ(options(base).library.password, "from outside");
    EXPECT_EQ(options({"--database", "postgresql://u:own@db.example/lib"}).library.password, "own");
    qunsetenv(DatabasePasswordVariable);
    EXPECT_EQ(options(base).library.password, QString());
    EXPECT_TRUE(options({"--check"}).check);
    EXPECT_EQ(options({"--import", "x", "--only", "locations,clusters", "--dry-run"}).only,
              (QStringList{"locations", "clusters"}));

    EXPECT_EQ(options({"--history-keep", "400", "--library", "x"}).historyKeep, 400);
    EXPECT_EQ(options({"--library", "x"}).historyKeep, 0);
    EXPECT_EQ(options({"--history-export=h.csv", "--library", "x"}).historyFile, "h.csv");

    const QList<QStringList> wrongs{
        {"--history-keep"},
        {"--history-keep", "0"},
        {"--history-keep", "-3"},
        {"--history-keep", "30d"},
        {"--history-keep", "36501"},
        {"--history-keep", "30", "--check"},
        {"--history-keep", "30", "--import", "x"},
        {"--history-export"},
        {"--history-export", "x", "--history-keep", "30"},
        {"--history-export", "x", "--export", "y"},
        {"--history-export", "x", "--only", "locations"},
        {"--history-export", "x", "--name", "Y"},
        {"--foo"},
        {"--database-connections", "3"},
        {"--sessions", "0"},
        {"--sessions", "many"},
        {"--colour", "mauve"},
        {"--colour", "#C0302"},
        {"--check", "--colour", "red"},
        {"library"},
        {"--library"},
        {"--library="},
        {"--listen", "here:99"},
        {"--listen", "127.0.0.1:"},
        {"--listen", "127.0.0.1:70000"},
        {"--listen", "[::1"},
        {"--database", "mysql://h/d"},
        {"--database", "postgresql://h/"},
        {"--database", "postgresql://h/d?password=x"},
        {"--database", "postgresql://h/d", "--library", "x"},
        {"--key", "x.pem"},
        {"--library", "--check"},
        {"--database-password-file", passwordFile},
        base + QStringList{"--database-password-file", empty},
        base + QStringList{"--database-password-file", "/no/such/file"},
        {"--database", "postgresql://u:p@h/d", "--database-password-file", passwordFile},
        {"--check", "--create-sample"},
        {"--export"},
        {"--export", "x", "--import", "x"},
        {"--compare", "x", "--dry-run"},
        {"--only", "locations"},
        {"--import", "x", "--create-sample"},
        {"--export", "x", "--check"}};
    for (const QStringList& wrong : wrongs) {
        const auto result = ReadOptions(wrong, "/default");
        const auto* print = std::get_if<PrintAndExit>(&result);
        ASSERT_TRUE(print) << wrong.join(' ').toStdString();
        EXPECT_EQ(print->exitStatus, 2);
        EXPECT_FALSE(print->text.contains('\n'));
    }
    EXPECT_EQ(std::get<PrintAndExit>(ReadOptions({"--help"}, "/default")).exitStatus, 0);
}

} // namespace
} // namespace sysadmin::testing
