#include "shell/assets.h"

#include <QDirIterator>
#include <QFontDatabase>
#include <QImage>
#include <QResource>
#include <algorithm>
#include <future>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

static void registerResources() {
    Q_INIT_RESOURCE(assets);
}

namespace zrn {

namespace {

// Pictures decoded ahead on worker threads while the application starts; the animation frames are left to
// be loaded when first shown.
class PictureLoader {
public:
    void start() {
        std::lock_guard lock(mutex);
        if (started) return;
        started = true;
        QStringList paths;
        QDirIterator it(":/pictures", QDir::Files);
        while (it.hasNext()) {
            const QString path = it.next();
            if (!path.contains("imagelist")) paths << path;
        }
        const int workers = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 8);
        for (int w = 0; w < workers; ++w) {
            QStringList share;
            for (int i = w; i < paths.size(); i += workers)
                share << paths[i];
            auto images = std::async(std::launch::async, [share] {
                std::vector<QImage> decoded;
                for (const QString& path : share)
                    decoded.emplace_back(path);
                return decoded;
            });
            batches.push_back(images.share());
            for (int i = 0; i < share.size(); ++i)
                where[share[i]] = {batches.size() - 1, static_cast<size_t>(i)};
        }
    }

    // The decoded picture, or a null image when it was not decoded ahead.
    QImage take(const QString& path) {
        std::lock_guard lock(mutex);
        const auto found = where.find(path);
        if (found == where.end()) return {};
        return batches[found->second.first].get()[found->second.second];
    }

private:
    std::mutex mutex;
    bool started = false;
    std::vector<std::shared_future<std::vector<QImage>>> batches;
    std::map<QString, std::pair<size_t, size_t>> where;
};

PictureLoader& loader() {
    static PictureLoader instance;
    return instance;
}

} // namespace

void preloadPictures() {
    initAssets();
    loader().start();
}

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
    // The window's meters and panels use these two; a window that needs another font adds it itself.
    for (const char* font : {":/fonts/ComicNeue-Bold.otf", ":/fonts/LiberationSans-Bold.ttf"})
        QFontDatabase::addApplicationFont(font);
}

QPixmap picture(const QString& name) {
    initAssets();
    const QString path = ":/pictures/" + name + ".png";
    const QImage ahead = loader().take(path);
    return ahead.isNull() ? QPixmap(path) : QPixmap::fromImage(ahead);
}

QByteArray soundImage(int number) {
    initAssets();
    const QResource resource(QString(":/sounds/snd%1.wav").arg(number));
    if (!resource.isValid() || resource.size() <= 0) return {};
    // Embedded uncompressed: the image is used in place, never copied.
    if (resource.compressionAlgorithm() == QResource::NoCompression)
        return QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()), resource.size());
    return resource.uncompressedData();
}

} // namespace zrn
