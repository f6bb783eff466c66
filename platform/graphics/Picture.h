#pragma once
// Pictures that a canvas draws at their size or stretched: TIcon (an icon
// file's picture) and TPicture (any picture file the decoder reads: BMP,
// PNG, JPEG, ICO, GIF).
//
// Both keep decoded pixels only. Loading reads the file or the stream's
// bytes from its start; bytes the decoder refuses raise EInvalidGraphic
// "Invalid picture" and leave the picture as it was. A missing file raises
// the same. Saving writes PNG. SetImage replaces the pixels directly.
// LiveCount() counts the instances alive in the process (tests check what
// an owner freed).

#include "platform/graphics/Graphic.h"

#include <QImage>

namespace platform {

class EInvalidGraphic : public Exception {
public:
    using Exception::Exception;
};

class TImageGraphic : public TGraphic {
public:
    bool Empty() const override { return m_image.isNull(); }
    int Width() const override { return m_image.width(); }
    int Height() const override { return m_image.height(); }

    void LoadFromFile(const QString &fileName) override;
    void LoadFromStream(QIODevice *stream) override;
    void SaveToStream(QIODevice *stream) const override;

    const QImage &Image() const { return m_image; }
    void SetImage(const QImage &image);

    // From another picture of this family: the pixels.
    void Assign(const TPersistent *source) override;

protected:
    void Draw(TCanvas &canvas, const TRect &rect) override;

private:
    QImage m_image;
};

class TIcon : public TImageGraphic {
public:
    TIcon();
    ~TIcon() override;
    static int LiveCount();
};

class TPicture : public TImageGraphic {
public:
    TPicture();
    ~TPicture() override;
    static int LiveCount();
};

} // namespace platform
