#include "shell/assets.h"

#include <QDirIterator>
#include <QFontDatabase>
#include <QImage>
#include <QImageReader>
#include <QResource>
#include <algorithm>
#include <atomic>
#include <dlfcn.h>
#include <functional>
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

// Decodes a picture as PNG, the only kind embedded, into the format the window paints from. Naming the
// format keeps the image reader from loading every image plugin to ask whether it knows the file.
QImage decodePicture(const QString& path) {
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    QImage image = reader.read();
    image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    return image;
}

// Pictures decoded ahead on worker threads while the window builds itself. Pictures first shown later (the
// animation frames, the cards, the paytable) are left to be loaded when first used.
class PictureLoader {
public:
    void start() {
        std::lock_guard lock(mutex);
        if (started) return;
        started = true;
        // The largest first: the cabinet, the longest to decode, is ready soonest.
        std::multimap<qint64, QString, std::greater<>> bySize;
        QDirIterator it(":/pictures", QDir::Files);
        while (it.hasNext()) {
            const QString path = it.next();
            if (!path.contains("imagelist") && !path.contains("cards") && !path.contains("paytable"))
                bySize.emplace(it.fileInfo().size(), path);
        }
        for (const auto& entry : bySize)
            paths << entry.second;
        decoded = std::vector<std::promise<QImage>>(static_cast<size_t>(paths.size()));
        for (size_t i = 0; i < decoded.size(); ++i) {
            ready.push_back(decoded[i].get_future());
            where[paths[static_cast<qsizetype>(i)]] = i;
        }
        const int threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 8);
        for (int w = 0; w < threads; ++w)
            std::thread([this] { decodeAll(); }).detach();
    }

    // The picture decoded ahead, handed over once; a null image when it was not decoded ahead.
    QImage take(const QString& path) {
        std::future<QImage> image;
        {
            std::lock_guard lock(mutex);
            const auto found = where.find(path);
            if (found == where.end()) return {};
            image = std::move(ready[found->second]);
        }
        return image.valid() ? image.get() : QImage();
    }

private:
    // Each worker takes the next picture not yet taken, so a picture waits only for its own decoding.
    void decodeAll() {
        for (size_t i = next++; i < decoded.size(); i = next++)
            decoded[i].set_value(decodePicture(paths[static_cast<qsizetype>(i)]));
    }

    std::mutex mutex;
    bool started = false;
    QStringList paths;
    std::vector<std::promise<QImage>> decoded;
    std::vector<std::future<QImage>> ready;
    std::map<QString, size_t> where;
    std::atomic<size_t> next{0};
};

PictureLoader& loader() {
    static PictureLoader instance;
    return instance;
}

} // namespace

void warmUpFonts() {
    using Init = int (*)();
    if (auto* init = reinterpret_cast<Init>(dlsym(RTLD_DEFAULT, "FcInit"))) std::thread(init).detach();
}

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
    QImage image = loader().take(path);
    if (image.isNull()) image = decodePicture(path);
    return QPixmap::fromImage(std::move(image));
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
