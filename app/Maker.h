#pragma once
// The maker's web identity, shown in the About box and written into the
// Ethernet updater's job title.

#include <QString>

// The maker's name as the About box shows it ("DER Adide Vudur"), written
// out in full: a shortened form could read as some other maker's name.
inline const QString Maker_Web_Domain = QStringLiteral("www.adide-vudur.example");
inline const QString Product_Page_URL = QStringLiteral("https://www.adide-vudur.example/products/sw48159");
