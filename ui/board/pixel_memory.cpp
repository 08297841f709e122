/*
 * Keeps one block of raw memory and lays 32-bit pictures over it, so that repeated decoding reuses
 * pages already touched. DecodeInto works out the size the decoder will produce, takes a picture
 * of that size from Picture and lets the reader fill it. Picture replaces the block only when it
 * is too small, freeing the old one first, which ends the pictures laid over it.
 */
#include "ui/board/pixel_memory.h"

#include <QImageReader>

#ifdef __linux__
#include <sys/mman.h>
#endif

#include <cstdlib>

namespace board::ui {

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

} // namespace

PixelMemory::~PixelMemory() {
    Release();
}

void PixelMemory::Release() {
    if (bytes_ == nullptr) return;
#ifdef __linux__
    munmap(bytes_, size_);
#else
    std::free(bytes_);
#endif
    bytes_ = nullptr;
    size_ = 0;
}

QImage PixelMemory::Picture(QSize size) {
    const auto needed =
        static_cast<std::size_t>(size.width()) * 4u * static_cast<std::size_t>(size.height());
    if (needed > size_) {
        Release();
        // Whole 2 MiB units: 1920 × 1080 needs 8294400 bytes and gets 8388608, four units.
        const std::size_t rounded = (needed + kHugePage - 1) / kHugePage * kHugePage;
#ifdef __linux__
        void* mapped =
            mmap(nullptr, rounded, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        // The members are still empty after Release here, so the picture owns its memory and the
        // next call tries again.
        if (mapped == MAP_FAILED) return QImage(size, QImage::Format_RGB32);
        madvise(mapped, rounded, MADV_HUGEPAGE); // a hint; ordinary pages where refused
        bytes_ = static_cast<unsigned char*>(mapped);
#else
        bytes_ = static_cast<unsigned char*>(std::malloc(rounded));
        if (bytes_ == nullptr) return QImage(size, QImage::Format_RGB32);
#endif
        size_ = rounded;
    }
    return QImage(bytes_, size.width(), size.height(), size.width() * 4, QImage::Format_RGB32);
}

QImage DecodeInto(PixelMemory& memory, const QString& path, int eighths) {
    QImageReader reader(path);
    QSize size = reader.size();
    if (eighths < 8) {
        // What the decoder makes at M/8: each side rounded up.
        size = QSize((size.width() * eighths + 7) / 8, (size.height() * eighths + 7) / 8);
        reader.setScaledSize(size);
    }
    QImage picture = memory.Picture(size);
    if (!reader.read(&picture)) return {};
    // A picture already in RGB32 is not copied here, so the result may still lie in `memory` and
    // lasts no longer than that block.
    return picture.convertToFormat(QImage::Format_RGB32);
}

} // namespace board::ui
