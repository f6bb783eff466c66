/*
 * Reads and fills the panels' controls. The connection switch decides whether the address boxes or
 * the port list is shown, and the clock and octet boxes are copied to and from DeviceText's text
 * arrays. Any control pointer may be null; a null control is skipped, or read as an empty string.
 */
#include "app/DevicePanels.h"

#include "app/ULanguage.h"
#include "platform/controls/StdCtrls.h"
#include "platform/serial/PortList.h"

TPortLister System_Port_Lister()
{
    return [] {
        // The ports, then their stable by-id names where the system has them.
        const QStringList ports = platform::EnumSerialPorts();
        return ports + platform::EnumSerialPortLinks(ports);
    };
}

bool Is_Usb(const TConnectionControls &panel)
{
    // A panel with no Type box counts as Ethernet.
    return panel.Type && panel.Type->ItemIndex() != 0;
}

void Update_ComPort(platform::TComboBox *list, const TPortLister &ports)
{
    if (!list)
        return;
    list->ClearItems();
    // With no lister the list stays empty, but item 0 is still selected.
    if (ports)
        for (const QString &port : ports())
            list->AddItem(port);
    list->SetItemIndex(0);
}

void CB_Type_UpdateChange(const TConnectionControls &panel, const TPortLister &ports)
{
    const bool usb = Is_Usb(panel);
    if (panel.Caption)
        panel.Caption->SetCaption(Lang_Text(usb ? 807 : 806));
    for (platform::TEdit *box : panel.Octets)
        if (box)
            box->SetVisible(!usb);
    for (platform::TLabel *dot : panel.Dots)
        if (dot)
            dot->SetVisible(!usb);
    if (panel.PortList) {
        if (usb)
            panel.PortList->SetLeft(panel.PortLeft);
        panel.PortList->SetVisible(usb);
    }
    if (panel.Refresh) {
        if (usb)
            panel.Refresh->SetLeft(panel.RefreshLeft);
        panel.Refresh->SetVisible(usb);
    }
    // The port list is refilled on every switch to USB, so ports plugged in since the last switch
    // appear.
    if (usb)
        Update_ComPort(panel.PortList, ports);
}

std::array<QString, 4> Read_Octets(const TConnectionControls &panel)
{
    std::array<QString, 4> octets;
    for (size_t i = 0; i < octets.size(); ++i)
        octets[i] = panel.Octets[i] ? panel.Octets[i]->Text() : QString();
    return octets;
}

void Decode_IP_Address(const TConnectionControls &panel, const QString &lastIp)
{
    const std::array<QString, 4> octets = Decode_IP_Address(lastIp);
    for (size_t i = 0; i < octets.size(); ++i)
        if (panel.Octets[i])
            panel.Octets[i]->SetText(octets[i]);
}

TClockFields Read_Clock(const TClockBoxes &boxes)
{
    TClockFields fields;
    for (size_t i = 0; i < fields.size(); ++i)
        fields[i] = boxes[i] ? boxes[i]->Text() : QString();
    return fields;
}

void Update_DataTime_Label(const TClockBoxes &boxes, const QDateTime &now)
{
    // Numbers go in without padding, so an hour of nine shows as 9, not 09.
    const TClockFields fields = DateTime_Fields(now);
    for (size_t i = 0; i < fields.size(); ++i)
        if (boxes[i])
            boxes[i]->SetText(fields[i]);
}
