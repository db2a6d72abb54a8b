#include "shell/assets.h"

#include <QDirIterator>
#include <QFile>
#include <QFontDatabase>

static void registerResources() {
    Q_INIT_RESOURCE(assets);
}

namespace zrn {

void initAssets() {
    static bool done = false;
    if (done) return;
    done = true;
    registerResources();
}

void registerFonts() {
    static bool done = false;
    if (done) return;
    done = true;
    initAssets();
    QDirIterator fonts(":/fonts", QDir::Files);
    while (fonts.hasNext())
        QFontDatabase::addApplicationFont(fonts.next());
}

QPixmap picture(const QString& name) {
    initAssets();
    return QPixmap(":/pictures/" + name + ".png");
}

QByteArray soundImage(int number) {
    initAssets();
    QFile file(QString(":/sounds/snd%1.wav").arg(number));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

} // namespace zrn
