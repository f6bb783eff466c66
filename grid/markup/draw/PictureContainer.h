#pragma once
// Pictures that markup text and grid cells show.
//
// THTMLPicture keeps the bytes of an image file exactly as loaded (BMP, PNG,
// JPEG, ICO or GIF) and decodes them on demand; of a GIF it shows one frame
// at a time and can step through an animation. THTMLPictureCache is the list
// in which a grid keeps the pictures markup loads from a source with a
// scheme ("RES://", "FILE://", other URLs); TPictureContainer holds named
// pictures that markup IMG tags and BODY backgrounds refer to by name.
//
// Nothing here reaches the network: a URL of another scheme only marks its
// picture busy (asynchronous) or records it (synchronous), and the picture
// stays empty.

#include "platform/core/Collections.h"
#include "platform/core/Component.h"
#include "platform/graphics/Graphic.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace grid {

using TPictureNotifyEvent = std::function<void(platform::TObject *sender)>;
using TDownloadProgressEvent = std::function<void(platform::TObject *sender, std::uint32_t size, std::uint32_t totalSize)>;
using TDownloadCancelEvent = std::function<void(platform::TObject *sender, bool &cancel)>;
using TDownloadCompleteEvent = std::function<void(platform::TObject *sender)>;
using TDownloadErrorEvent = std::function<void(platform::TObject *sender, const QString &error)>;

// Decoding failures, with the texts the user sees.
class EPictureError : public platform::Exception {
public:
    using Exception::Exception;
};

class THTMLPicture : public platform::TGraphic {
public:
    THTMLPicture() = default;
    ~THTMLPicture() override = default;

    // Reads the whole file and decodes it; any failure (missing file, bad
    // data) is swallowed and leaves the picture empty.
    void LoadFromFile(const QString &fileName) override;
    // Nothing for a null stream; otherwise the stream's bytes from its start
    // are stored and decoded. Decoding errors (EPictureError) reach the
    // caller with the bytes kept and the picture not empty.
    void LoadFromStream(QIODevice *stream) override;
    // Writes the stored bytes unchanged; nothing for a null stream.
    void SaveToStream(QIODevice *stream) const override;
    // The persisted form: the stored bytes. ReadData loads as
    // LoadFromStream without reporting a change.
    void ReadData(QIODevice *stream);
    void WriteData(QIODevice *stream) const { SaveToStream(stream); }

    // The program's raw-data resource of that name (letter case ignored)
    // or number, through LoadFromStream. A missing name does nothing; a
    // missing number raises platform::EResNotFound.
    void LoadFromResourceName(const QString &name);
    void LoadFromResourceID(int id);

    // "RES://name" (scheme in any letter case): the program's own resource;
    // "FILE://path": a file; ID becomes the whole url. Any other url is only
    // recorded: with Asynch off as ID, else the picture turns Busy (once)
    // and stays empty.
    void LoadFromURL(const QString &url);

    // Copies another THTMLPicture's bytes and decodes them; a null source
    // empties the picture and drops its bytes; a source of another class
    // leaves it empty.
    void Assign(const platform::TPersistent *source) override;

    bool Empty() const override { return m_isEmpty; }
    // Size of the decoded picture in pixels at 96 dpi; 0 without one.
    int Width() const override;
    int Height() const override;
    // The GIF logical screen size when known, else Width and Height.
    int MaxWidth() const;
    int MaxHeight() const;

    // The stored data starts with "GIF8" (and holds more than 4 bytes).
    bool IsGIF() const;
    // Frames of a GIF (counted once per data); -1 for other data.
    int FrameCount();
    // Delay of frame i (1-based) in hundredths of a second; -1 when there
    // is no such frame or the data is not GIF.
    int GetFrameTime(int i);

    int Frame() const { return m_frame; }
    // Makes frame value current; with bytes stored, decodes it and reports
    // OnFrameChange.
    void SetFrame(int value);
    // Next and previous frame, wrapping at both ends (no decoding).
    void FrameNext();
    void FramePrev();
    // One tenth of a second of animation; true when the picture moved to
    // another frame (decoded, OnFrameChange not reported).
    bool Step();

    int FrameXPos() const { return m_frameXPos; }
    int FrameYPos() const { return m_frameYPos; }

    bool Stretch() const { return m_stretched; }
    void SetStretch(bool value) { m_stretched = value; }
    bool Busy() const { return m_threadBusy; }
    bool Asynch() const { return m_asynch; }
    void SetAsynch(bool value) { m_asynch = value; }
    const QString &ID() const { return m_id; }
    void SetID(const QString &value) { m_id = value; }
    bool IsDB() const { return m_isDB; }
    void SetIsDB(bool value) { m_isDB = value; }
    const QString &URL() const { return m_url; }

    // The stored bytes and the decoded pixels (null until a decode
    // succeeded).
    const QByteArray &Data() const { return m_data; }
    const QImage &Image() const { return m_image; }
    // Transparency bit and disposal method of the last frame whose delay
    // was read.
    bool FrameTransparent() const { return m_frameTransp; }
    int FrameDisposal() const { return m_frameDisposal; }

    TPictureNotifyEvent OnFrameChange;
    // Kept for owners; nothing fires them, since nothing is downloaded.
    TDownloadProgressEvent OnDownLoadProgress;
    TDownloadCancelEvent OnDownLoadCancel;
    TDownloadCompleteEvent OnDownLoadComplete;
    TDownloadErrorEvent OnDownLoadError;

protected:
    // Stretched: scaled into rect; otherwise at rect's top-left in its
    // natural size at the canvas's resolution.
    void Draw(platform::TCanvas &canvas, const platform::TRect &rect) override;

private:
    void StoreBytes(const QByteArray &bytes);
    // LoadFromStream over the bytes.
    void LoadFromBytes(QByteArray data);
    // Decodes the current frame; raises EPictureError on failure.
    void DecodePicture();
    void DecodeBytes();

    QByteArray m_data;
    bool m_isEmpty = true;
    bool m_stretched = false;
    QImage m_image;
    QString m_url;
    QString m_id;
    bool m_isDB = false;
    bool m_asynch = true;
    bool m_threadBusy = false;
    int m_frame = 1;
    int m_frameCount = -1;
    std::uint16_t m_frameXPos = 0;
    std::uint16_t m_frameYPos = 0;
    std::uint16_t m_frameXSize = 0;
    std::uint16_t m_frameYSize = 0;
    bool m_frameTransp = false;
    std::uint16_t m_frameDisposal = 0;
    std::uint16_t m_animMaxX = 0;
    std::uint16_t m_animMaxY = 0;
    int m_nextCount = -1;
    int m_timerCount = -1;
};

// The pictures a grid loads from sources with a scheme; it owns them.
class THTMLPictureCache {
public:
    THTMLPictureCache() = default;
    ~THTMLPictureCache() { ClearPictures(); }
    THTMLPictureCache(const THTMLPictureCache &) = delete;
    THTMLPictureCache &operator=(const THTMLPictureCache &) = delete;

    // A new empty picture at the end.
    THTMLPicture *AddPicture();
    // The first picture whose ID equals id exactly (letter case counts).
    THTMLPicture *FindPicture(const QString &id) const;
    void ClearPictures();
    // Step on every picture in order; true when any moved.
    bool Animate();

    int Count() const { return static_cast<int>(m_items.size()); }
    // EListError outside the list.
    THTMLPicture *GetPicture(int index) const;
    // Puts picture (owned from now on) at index, freeing the one there.
    void SetPicture(int index, THTMLPicture *picture);

private:
    QList<THTMLPicture *> m_items;
};

class TPictureCollection;

class TPictureItem : public platform::TCollectionItem {
public:
    explicit TPictureItem(platform::TCollection *collection);

    THTMLPicture *Picture() const { return m_picture.get(); }
    // Copies the given picture into the item's own.
    void SetPicture(const THTMLPicture *value) { m_picture->Assign(value); }
    int Tag() const { return m_tag; }
    void SetTag(int value) { m_tag = value; }
    const QString &Name() const { return m_name; }
    void SetName(const QString &value) { m_name = value; }

    // From another TPictureItem: name, tag and picture; any other source
    // raises EInvalidCast.
    void Assign(const platform::TPersistent *source) override;

private:
    std::unique_ptr<THTMLPicture> m_picture = std::make_unique<THTMLPicture>();
    int m_tag = 0;
    QString m_name;
};

class TPictureCollection : public platform::TOwnedCollection {
public:
    explicit TPictureCollection(platform::TPersistent *owner);

    TPictureItem *Add();
    // A new item at index (at the end when index is past it).
    TPictureItem *Insert(int index);
    TPictureItem *GetItem(int index) const;
    // Copies item into the one at index.
    void SetItem(int index, const TPictureItem *item);
    // Step on every item's picture in order; true when any moved.
    bool Animate();
};

// Named pictures for markup: a component (freed with its owner; grids that
// show its pictures ask for its free notification). Owns its collection of
// items.
class TPictureContainer : public platform::TComponent {
public:
    explicit TPictureContainer(platform::TComponent *owner = nullptr);
    ~TPictureContainer() override;

    TPictureCollection *Items() const { return m_items.get(); }
    // Takes ownership of items, freeing the previous collection.
    void SetItems(TPictureCollection *items);

    // The picture of the first item whose Name equals name when both are
    // upper-cased (ASCII letters only); null when none.
    virtual THTMLPicture *FindPicture(const QString &name) const;

private:
    std::unique_ptr<TPictureCollection> m_items;
};

} // namespace grid
