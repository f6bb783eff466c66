#pragma once
// The program's own pictures, drawn when its windows are built: no picture
// files are shipped.

#include <QImage>

// The maker's logo, size x size pixels: the title band's (65) and the About
// box's (81) are one drawing at two sizes.
QImage Maker_Logo(int size);

// The menu's pictures, 36 x 36: a band-coloured tile with a plain white sign.
enum class TMenuSign { Plus, Folder, Disk, DiskPlus, Gear, In, Out, Clock, Calendar, Arrow, Globe, Info };
QImage Menu_Icon(TMenuSign sign);

// The flags beside the four UI languages, 48 x 48.
enum class TLanguageFlag { English, Italiano, Deutsch, Espanol };
QImage Language_Flag(TLanguageFlag language);
