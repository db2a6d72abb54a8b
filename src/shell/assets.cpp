#include "shell/assets.h"

#include <QDirIterator>
#include <QFontDatabase>
#include <QImage>
#include <QResource>
#include <algorithm>
#include <atomic>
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

// Pictures decoded ahead on worker threads while the window builds itself. Pictures first shown later (the
// animation frames, the cards, the paytable) are left to be loaded when first used.
class PictureLoader {
public:
    void start() {
        std::lock_guard lock(mutex);
        if (started) return;
        started = true;
        QDirIterator it(":/pictures", QDir::Files);
        while (it.hasNext()) {
            const QString path = it.next();
            if (!path.contains("imagelist") && !path.contains("cards") && !path.contains("paytable"))
                paths << path;
        }
        decoded = std::vector<std::promise<QImage>>(static_cast<size_t>(paths.size()));
        for (size_t i = 0; i < decoded.size(); ++i) {
            ready.push_back(decoded[i].get_future().share());
            where[paths[static_cast<qsizetype>(i)]] = i;
        }
        const int threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 8);
        for (int w = 0; w < threads; ++w)
            std::thread([this] { decodeAll(); }).detach();
    }

    // The decoded picture, or a null image when it was not decoded ahead.
    QImage take(const QString& path) {
        std::shared_future<QImage> image;
        {
            std::lock_guard lock(mutex);
            const auto found = where.find(path);
            if (found == where.end()) return {};
            image = ready[found->second];
        }
        return image.get();
    }

private:
    // Each worker takes the next picture not yet taken, so a picture waits only for its own decoding.
    void decodeAll() {
        for (size_t i = next++; i < decoded.size(); i = next++)
            decoded[i].set_value(QImage(paths[static_cast<qsizetype>(i)]));
    }

    std::mutex mutex;
    bool started = false;
    QStringList paths;
    std::vector<std::promise<QImage>> decoded;
    std::vector<std::shared_future<QImage>> ready;
    std::map<QString, size_t> where;
    std::atomic<size_t> next{0};
    std::vector<std::future<void>> workers; // waited for when the program ends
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
