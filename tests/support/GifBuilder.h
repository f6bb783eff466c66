#pragma once
// Hand-built GIF files for picture tests: a global table of four colours
// (0 red, 1 blue, 2 green, 3 white) and frames of one colour index each,
// every frame a Graphic Control Extension (delay, flags) followed by its
// image descriptor at a position and size of its own.

#include <QByteArray>

#include <vector>

namespace testsupport {

struct TGifFrame {
    int Left = 0;
    int Top = 0;
    int Width = 1;
    int Height = 1;
    int Delay = 10;      // hundredths of a second
    int ColorIndex = 0;  // 0 red, 1 blue, 2 green, 3 white
    int Packed = 0;      // packed byte of the control extension
};

inline void AppendWord(QByteArray &out, int value)
{
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

// LZW data of `count` pixels of one colour with a minimum code size of 2:
// a clear code before every second pixel keeps every code 3 bits wide.
inline QByteArray GifPixelData(int count, int colorIndex)
{
    std::vector<int> codes;
    for (int i = 0; i < count; ++i) {
        if (i % 2 == 0)
            codes.push_back(4); // clear
        codes.push_back(colorIndex);
    }
    codes.push_back(5); // end of information
    QByteArray packed;
    unsigned bits = 0;
    int used = 0;
    for (int code : codes) {
        bits |= unsigned(code) << used;
        used += 3;
        while (used >= 8) {
            packed.append(char(bits & 0xFF));
            bits >>= 8;
            used -= 8;
        }
    }
    if (used > 0)
        packed.append(char(bits & 0xFF));
    QByteArray out;
    out.append(char(2)); // minimum code size
    for (qsizetype at = 0; at < packed.size(); at += 255) {
        const QByteArray block = packed.mid(at, 255);
        out.append(char(block.size()));
        out.append(block);
    }
    out.append(char(0));
    return out;
}

inline QByteArray BuildGif(int screenWidth, int screenHeight, const std::vector<TGifFrame> &frames)
{
    QByteArray out("GIF89a");
    AppendWord(out, screenWidth);
    AppendWord(out, screenHeight);
    out.append(char(0x81)); // global table of 4 colours
    out.append(char(3));    // background: white
    out.append(char(0));
    const unsigned char table[] = {255, 0, 0, 0, 0, 255, 0, 255, 0, 255, 255, 255};
    out.append(reinterpret_cast<const char *>(table), sizeof table);
    for (const TGifFrame &f : frames) {
        out.append("\x21\xF9\x04", 3);
        out.append(char(f.Packed));
        AppendWord(out, f.Delay);
        out.append(char(0)); // transparent index
        out.append(char(0)); // block end
        out.append(char(0x2C));
        AppendWord(out, f.Left);
        AppendWord(out, f.Top);
        AppendWord(out, f.Width);
        AppendWord(out, f.Height);
        out.append(char(0));
        out.append(GifPixelData(f.Width * f.Height, f.ColorIndex));
    }
    out.append(char(0x3B));
    return out;
}

} // namespace testsupport
