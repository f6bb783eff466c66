#pragma once
// The maker's web identity, shown in the About box and written into the
// Ethernet updater's job title.

#include <QString>

inline const QString Maker_Web_Domain = QStringLiteral("www.adv.example");
inline const QString Product_Page_URL = QStringLiteral("https://www.adv.example/products/sw48159");
