// Memory for the board's large pictures: the decoded photographs and the
// photograph scaled to the window. A picture of several megabytes is touched
// page by page the first time it is written; on Linux the memory is asked for
// in huge pages where the system allows it, so the first decode and the first
// scaling to a large window do not wait on thousands of small page faults.
#pragma once

#include <QImage>
#include <QSize>

#include <cstddef>

namespace board::ui {

class PixelMemory {
public:
    PixelMemory() = default;
    ~PixelMemory();
    PixelMemory(const PixelMemory&) = delete;
    PixelMemory& operator=(const PixelMemory&) = delete;

    // A 32-bit picture of `size` over this memory, grown when it is too small
    // (what it held before is not kept). The picture is valid while the
    // memory lives and is not grown again.
    QImage Picture(QSize size);

private:
    void Release();

    unsigned char* bytes_ = nullptr;
    std::size_t size_ = 0;
};

// Decodes a picture of the resources into `memory`; a picture the decoder
// cannot write there (another size or format) is decoded into memory of its
// own. A JPEG is decoded at `eighths` eighths of its size (1 to 8), which the
// decoder does in the frequency domain, much cheaper than decoding it whole.
QImage DecodeInto(PixelMemory& memory, const QString& path, int eighths = 8);

} // namespace board::ui
