// The session-bus address is set to one that fails at once only when no bus could be found.
#include "shell/session_bus.h"

#include <QTemporaryDir>
#include <QtTest>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace zrn;

namespace {

// How makeBus fills the runtime folder's "bus" entry: left out, a bound Unix socket, or an empty
// regular file.
enum Bus { NoFile, Socket, RegularFile };

// A runtime folder whose "bus" is a listening socket, a plain file or missing.
void makeBus(const QString& folder, Bus bus) {
    const QByteArray path = (folder + "/bus").toLocal8Bit();
    if (bus == RegularFile) {
        QFile file(QString::fromLocal8Bit(path));
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else if (bus == Socket) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        qstrncpy(address.sun_path, path.constData(), sizeof address.sun_path);
        // Binding creates the socket file on disk, and the file stays after close(); the file is
        // all that the code under test looks at.
        QCOMPARE(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ::close(fd);
    }
}

} // namespace

class SessionBusTest : public QObject {
    Q_OBJECT
private slots:
    void addressOnlyWhenNoBusCanBeFound_data() {
        QTest::addColumn<QByteArray>("address");
        QTest::addColumn<bool>("runtimeFolder");
        QTest::addColumn<int>("bus");
        // A null value here means the variable must end up unset; a non-null one is the exact
        // value expected, so a given empty address must stay empty.
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("address given") << QByteArray("unix:path=/run/user/1/bus") << true << int(NoFile)
                                       << QByteArray("unix:path=/run/user/1/bus");
        QTest::newRow("empty address given") << QByteArray("") << false << int(NoFile) << QByteArray("");
        QTest::newRow("socket in the runtime folder") << QByteArray() << true << int(Socket) << QByteArray();
        QTest::newRow("no runtime folder") << QByteArray() << false << int(NoFile) << QByteArray("disabled:");
        QTest::newRow("nothing in the runtime folder")
            << QByteArray() << true << int(NoFile) << QByteArray("disabled:");
        QTest::newRow("a plain file in the runtime folder")
            << QByteArray() << true << int(RegularFile) << QByteArray("disabled:");
    }
    void addressOnlyWhenNoBusCanBeFound() {
        QFETCH(QByteArray, address);
        QFETCH(bool, runtimeFolder);
        QFETCH(int, bus);
        QFETCH(QByteArray, after);
        QTemporaryDir runtime;
        makeBus(runtime.path(), Bus(bus));
        // A null QByteArray in the table stands for an unset variable, unlike the empty one in the
        // second row.
        if (address.isNull())
            qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        else
            qputenv("DBUS_SESSION_BUS_ADDRESS", address);
        if (runtimeFolder)
            qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
        else
            qunsetenv("XDG_RUNTIME_DIR");
        // Expected by the table: a given address, even an empty one, is left alone; with none
        // given, only a socket at the runtime folder's bus leaves the variable unset, and no
        // folder, no bus or a plain file yields disabled:.
        keepSessionBusFromStarting();
        // Both checks are needed because qgetenv returns an empty array for unset and empty alike;
        // only qEnvironmentVariableIsSet tells them apart.
        QCOMPARE(qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"), !after.isNull());
        QCOMPARE(qgetenv("DBUS_SESSION_BUS_ADDRESS"), after);
    }
};

QTEST_GUILESS_MAIN(SessionBusTest)
#include "session_bus_test.moc"
