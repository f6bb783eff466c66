#!/usr/bin/env python3
"""Works out the expected bank images of a golden configuration by hand.

For every NAME.xml given (or every one in this folder) this writes
NAME.bank1.bin, NAME.bank2.bin and an annotated hex dump NAME.dump.txt.

It is deliberately written apart from the C++ compiler: it follows the
bank layout tables and compile rules directly (field by field, section by
section) so that the golden test compares two independent readings of the
same rules. The decimal separator of the system is ',' unless NAME.sep holds
another one (its first character).

    python3 make_golden.py            # every *.xml here
    python3 make_golden.py rich.xml   # one file
"""

import os
import re
import struct
import sys
import xml.etree.ElementTree as ET

BANK2_BASE = 0x80000
NONE16 = 0xFFFF
NONE32 = 0xFFFFFFFF
DAYS = ["Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"]


# ---- reading the configuration file ------------------------------------------

def child(parent, name):
    """First child element of that name, or None."""
    if parent is None:
        return None
    for c in parent:
        if c.tag == name:
            return c
    return None


def children(parent, limit=None):
    if parent is None:
        return []
    kids = list(parent)
    return kids if limit is None else kids[:limit]


def value(parent, name):
    """Text of a value element, or None when missing or holding elements."""
    e = child(parent, name)
    if e is None or len(e) > 0:
        return None
    return e.text or ""


def on(parent, name):
    return value(parent, name) == "1"


def to_int(text):
    if text is None or not re.fullmatch(r"[+-]?[0-9]+", text):
        return None
    v = int(text)
    return v if -2**31 <= v < 2**31 else None


def read_int(parent, name, default):
    v = to_int(value(parent, name))
    return default if v is None else v


def to_float(text, sep):
    if text is None:
        return None
    m = re.fullmatch(r"([+-]?)([0-9]*)(?:" + re.escape(sep) + r"([0-9]*))?(?:[eE]([+-]?[0-9]+))?", text)
    if not m or not (m.group(2) or m.group(3)):
        return None
    s = m.group(1) + (m.group(2) or "0") + "." + (m.group(3) or "0")
    if m.group(4):
        s += "e" + m.group(4)
    v = float(s)
    return v if abs(v) != float("inf") else None


def units16(text):
    """The UTF-16 code units of a text."""
    raw = text.encode("utf-16-le", "surrogatepass")
    return list(struct.unpack("<%dH" % (len(raw) // 2), raw))


def trim_units(units):
    a, b = 0, len(units)
    while a < b and units[a] <= 0x20:
        a += 1
    while b > a and units[b - 1] <= 0x20:
        b -= 1
    return units[a:b]


def ansi(text):
    """Windows-1252 bytes, '?' for what the page cannot hold."""
    return text.encode("cp1252", errors="replace")


def trim_bytes(b):
    a, e = 0, len(b)
    while a < e and b[a] <= 0x20:
        a += 1
    while e > a and b[e - 1] <= 0x20:
        e -= 1
    return b[a:e]


class Compile:
    def __init__(self, root, sep):
        self.root = root
        self.sep = sep
        self.rec = bytearray(2044)
        self.ucs2_off = False
        self.passwords = []  # lists of UTF-16 units
        self.phones = []     # bytes
        self.messages = []   # lists of UTF-16 units
        self.masks = [0] * 60
        self.inputs = []
        self.commands = []
        self.calls = []

    # text tables: index of the equal entry, or append and answer 0xFFFF
    def _find_add(self, table, key):
        if key in table:
            return table.index(key)
        assert len(table) < 255
        table.append(key)
        return NONE16

    def msg(self, text):
        return self._find_add(self.messages, trim_units(units16(text)))

    def pwd(self, text):
        return self._find_add(self.passwords, trim_units(units16(text)))

    def phone(self, text):
        return self._find_add(self.phones, trim_bytes(ansi(text)))

    # bank 1 record helpers
    def u8(self, o, v):
        self.rec[o] = v & 0xFF

    def u16(self, o, v):
        struct.pack_into("<H", self.rec, o, v & 0xFFFF)

    def u32(self, o, v):
        struct.pack_into("<I", self.rec, o, v & 0xFFFFFFFF)

    def threshold(self, text, default):
        v = to_float(text, self.sep)
        if v is None:
            other = "." if self.sep == "," else ","
            v = to_float(text, other)
        if v is None:
            v = default
        return round(v * 409600.0 / 1419.0) & 0xFFFF  # round(): halves to even

    def run(self):
        root = self.root if self.root.tag == "Configuration" else None
        self.bank1_defaults()
        self.device_setting(root)
        self.collect(root)
        self.events(root)

    def bank1_defaults(self):
        self.u32(0, 125000)
        self.u32(4, 125000)
        self.u32(12, 9600)
        self.u16(16, 8)
        for k, v in enumerate([192, 168, 2, 205]):
            self.u8(40 + k, v)
        for k, v in enumerate([255, 255, 255, 0]):
            self.u8(44 + k, v)
        for k in range(4):
            self.u8(48 + k, 255)
            self.u8(60 + k, 255)
        self.u16(52, 10000)
        self.u16(54, 10001)
        self.u16(56, 10001)
        self.u32(404, 38400)
        self.u8(431, 1)
        for k in range(8):
            self.u8(436 + k, 8)
        self.u16(460, 3671)
        self.u16(468, 50000)
        self.u16(470, 50001)
        self.u16(472, 50002)
        self.u16(478, 512)

    def device_setting(self, root):
        self.ucs2_off = False
        ds = child(root, "Device_Setting")
        if ds is None:
            return
        dt = child(ds, "Device_Type")
        self.u8(98, 6 if read_int(dt, "Device_Type", 0) == 1 else 0)
        for k in range(4):
            self.u8(40 + k, read_int(dt, "IP%d" % (k + 1), [192, 168, 0, 10][k]))
            self.u8(44 + k, read_int(dt, "SM%d" % (k + 1), [255, 255, 255, 0][k]))
            self.u8(48 + k, read_int(dt, "GAT%d" % (k + 1), [192, 168, 0, 1][k]))
        gw = value(dt, "EN_GATEWAY")
        if gw is None or gw == "0":
            for k in range(4):
                self.u8(48 + k, 255)
        ps = child(ds, "Phone_Setting")
        flags = 0
        pin = value(ps, "PIN") or ""
        cmd = units16("PIN=" + pin + "\r\n") if pin else []
        cmd = cmd + [0]
        for k in range(512):
            self.u8(532 + k, cmd[k] if k < len(cmd) else 0)
        if on(ps, "DST"):
            flags |= 1
        self.u32(1140, read_int(ps, "Max_SMS", 0))
        if on(ps, "Disable_UCS2"):
            flags |= 2
            self.ucs2_off = True
        self.u8(1084, flags)

    def sms_events(self, lst):
        return [e for e in children(lst) if read_int(e, "Event_Type", 0) == 0]

    def collect_input(self, ch, en, lst):
        if not on(ch, en):
            return
        for e in self.sms_events(child(ch, lst)):
            if value(e, "SMS_Message") is not None:
                self.msg(value(e, "SMS_Message"))
            if value(e, "SMS_Number") is not None:
                self.phone(value(e, "SMS_Number"))

    def collect(self, root):
        inp = child(root, "Input")
        for ch in children(child(inp, "Digital"), 8):
            self.collect_input(ch, "En_Event_F0T1", "List_Event_F0T1")
            self.collect_input(ch, "En_Event_F1T0", "List_Event_F1T0")
        for ch in children(child(inp, "Analog"), 8):
            self.collect_input(ch, "En_Event_High", "List_Event_High")
            self.collect_input(ch, "En_Event_Low", "List_Event_Low")
        for ch in children(child(child(root, "Output"), "Digital"), 8):
            sms = child(ch, "SMS")
            if on(sms, "Enable_from_SMS"):
                for en, txt in [("Set_from_SMS", "Set_from_SMS_text"), ("Reset_from_SMS", "Reset_from_SMS_text"),
                                ("Impulse_from_SMS", "Impulse_from_SMS_text")]:
                    if on(sms, en) and value(sms, txt) is not None:
                        self.msg(value(sms, txt))
                if on(sms, "Check_Phone_Number_from_SMS"):
                    for row in children(child(sms, "List_SMS")):
                        if value(row, "Phone_Number") is not None:
                            self.phone(value(row, "Phone_Number"))
                if on(sms, "Check_Password_from_SMS") and value(sms, "Password_from_SMS_Text") is not None:
                    self.pwd(value(sms, "Password_from_SMS_Text"))
            call = child(ch, "CALL")
            if on(call, "Enable_from_CALL"):
                for row in children(child(call, "List_CALL")):
                    if value(row, "Phone_Number") is not None:
                        self.phone(value(row, "Phone_Number"))
        # profile masks: 30 masks of two words
        m = [0] * 60
        m[0] = m[1] = NONE32
        for k in range(25, 30):
            m[2 * k] = m[2 * k + 1] = NONE32

        def set_slots(mask, slots_elem):
            for s, slot in enumerate(children(slots_elem, 48)):
                if len(slot) == 0 and (slot.text or "") == "1":
                    m[2 * mask + (0 if s < 32 else 1)] |= 1 << (s % 32)

        prof = child(root, "Profile")
        for w, week in enumerate(children(child(prof, "Weekly"), 3)):
            if on(week, "Enable_Week"):
                ts = child(week, "Time_Slots")
                for d, day in enumerate(DAYS):
                    set_slots(1 + 7 * w + d, child(ts, day))
        for k, day in enumerate(children(child(prof, "Daily"), 3)):
            if on(day, "Enable_Day"):
                set_slots(22 + k, child(day, "Time_Slots"))
        self.masks = m

    def input_record(self, ch, delay, lst):
        r = dict(nr=0, op=64, delay=read_int(ch, delay, 0) & 0xFFFF, thr=0, pulse=0, when=NONE32, sms=[], phones=[])
        for e in self.sms_events(child(ch, lst)):
            mi = self.msg(value(e, "SMS_Message")) if value(e, "SMS_Message") is not None else 0
            pi = self.phone(value(e, "SMS_Number")) if value(e, "SMS_Number") is not None else 0
            r["sms"].append((pi, mi))  # stored as (phone index, message index)
        return r

    def events(self, root):
        unused = lambda: dict(nr=0, op=NONE16, delay=0, thr=0, pulse=0, when=NONE32, sms=[], phones=[])
        self.inputs = [unused() for _ in range(61)]
        inp = child(root, "Input")
        for i, ch in enumerate(children(child(inp, "Digital"), 8)):
            if on(ch, "En_Event_F0T1"):
                self.inputs[i] = self.input_record(ch, "Time_Delay_F0T1", "List_Event_F0T1")
            if on(ch, "En_Event_F1T0"):
                self.inputs[8 + i] = self.input_record(ch, "Time_Delay_F1T0", "List_Event_F1T0")
        for i, ch in enumerate(children(child(inp, "Analog"), 8)):
            r = 16 + 4 * i
            for k, (en, delay, val, hys, lst) in enumerate(
                    [("En_Event_High", "Time_Delay_High", "Value_High", "Value_High_Hys", "List_Event_High"),
                     ("En_Event_Low", "Time_Delay_Low", "Value_Low", "Value_Low_Hys", "List_Event_Low")]):
                if on(ch, en):
                    rec = self.input_record(ch, delay, lst)
                    rec["thr"] = self.threshold(value(ch, val), 0.0)
                    self.inputs[r + k] = rec
                    self.inputs[r + k + 2] = dict(nr=0, op=0, delay=100, thr=self.threshold(value(ch, hys), 1.0),
                                                  pulse=0, when=NONE32, sms=[], phones=[])
        self.commands = []
        self.calls = []
        for n, ch in enumerate(children(child(child(root, "Output"), "Digital"), 8)):
            sms = child(ch, "SMS")
            if on(sms, "Enable_from_SMS"):
                flags, pw = 0, NONE16
                if on(sms, "Check_Password_from_SMS"):
                    flags |= 1
                    if value(sms, "Password_from_SMS_Text") is not None:
                        pw = self.pwd(value(sms, "Password_from_SMS_Text"))
                if on(sms, "Check_Phone_Number_from_SMS"):
                    flags |= 2
                echo = on(sms, "Send_Back_SMS_from_SMS")
                phones = []
                for row in children(child(sms, "List_SMS")):
                    pi = self.phone(value(row, "Phone_Number")) if value(row, "Phone_Number") is not None else 0
                    phones.append((pi, read_int(row, "Profile", 0) & 0xFFFF))
                for en, txt, code in [("Set_from_SMS", "Set_from_SMS_text", 0),
                                      ("Reset_from_SMS", "Reset_from_SMS_text", 8),
                                      ("Impulse_from_SMS", "Impulse_from_SMS_text", 16)]:
                    if not on(sms, en):
                        continue
                    nr = self.msg(value(sms, txt)) if value(sms, txt) is not None else 0
                    pulse = read_int(sms, "Delay_Impulse_from_SMS", 0) if code == 16 else 0
                    op = n + code + (64 if echo else 0)
                    self.commands.append(dict(nr=nr, op=op, delay=flags, thr=pw, pulse=pulse, when=0,
                                              sms=[(0xFFFE, nr)] if echo else [], phones=list(phones)))
            call = child(ch, "CALL")
            if on(call, "Enable_from_CALL"):
                def op(en, o, d):
                    if not on(call, en):
                        return NONE32
                    t = value(call, o)
                    t = "0" if t is None else t
                    if t == "0":
                        return n
                    if t == "1":
                        return n + 8
                    return ((read_int(call, d, 100) << 16) + 16 + n) & 0xFFFFFFFF
                for row in children(child(call, "List_CALL")):
                    pi = self.phone(value(row, "Phone_Number")) if value(row, "Phone_Number") is not None else 0
                    self.calls.append(dict(
                        phone=pi, profile=read_int(row, "Profile", 0) & 0xFFFF,
                        ring=read_int(call, "Ring_Number_from_CALL", 0) & 0xFF,
                        hang=read_int(call, "Hang_Up_Ring_from_CALL", 0) & 0xFF,
                        under=op("Enable_Under_Ring_from_CALL", "Operation_Under_Ring_from_CALL",
                                 "Delay_Time_Imp_Under_from_CALL"),
                        above=op("Enable_Above_Ring_from_CALL", "Operation_Above_Ring_from_CALL",
                                 "Delay_Time_Imp_Above_from_CALL"),
                        hangop=op("Enable_Hang_Up_from_CALL", "Operation_Hang_Up_from_CALL",
                                  "Delay_Time_Imp_Hang_from_CALL")))


# ---- laying out the images ----------------------------------------------------

class Image:
    """A growing byte image that remembers what each written run means."""

    def __init__(self):
        self.data = bytearray()
        self.notes = []  # (offset, length, label)

    def put(self, b, label):
        self.notes.append((len(self.data), len(b), label))
        self.data += b

    def pad4(self):
        n = (-len(self.data)) % 4
        if n:
            self.put(bytes(n), "zero fill to a multiple of 4")


def text_field(units, width, ucs2_off):
    if ucs2_off:
        out = bytes(u & 0xFF for u in units[:width])
    else:
        out = "".join("%04X" % u for u in units[:width // 4]).encode("ascii")
    return out + bytes(width + 1 - len(out))


def show(units):
    return "".join(chr(u) if 0x20 <= u < 0x7F else "\\u%04X" % u for u in units)


def layout(c):
    b2 = Image()
    addr = {}
    addr["pw"] = len(b2.data)
    for k, p in enumerate(c.passwords):
        b2.put(text_field(p, 32, c.ucs2_off), "password %d: '%s'" % (k, show(p)))
    b2.put(bytes(33), "password table terminator")
    b2.pad4()
    addr["phone"] = len(b2.data)
    for k, p in enumerate(c.phones):
        b2.put(p[:16] + bytes(17 - len(p[:16])), "phone %d: '%s'" % (k, p.decode("cp1252")))
    b2.put(bytes(17), "phone table terminator")
    b2.pad4()
    addr["msg"] = len(b2.data)
    for k, m in enumerate(c.messages):
        b2.put(text_field(m, 256, c.ucs2_off), "message %d: '%s'" % (k, show(m)))
    b2.put(bytes(257), "message table terminator")
    b2.pad4()
    addr["mask"] = len(b2.data)
    for k in range(30):
        b2.put(struct.pack("<II", c.masks[2 * k], c.masks[2 * k + 1]), "profile mask %d" % k)

    def lst(entries):
        out = b"".join(struct.pack("<HH", a, b) for a, b in entries)
        return out + struct.pack("<HH", 0xFFFF, 0xFFFF)

    def records(recs, start_after, name):
        nxt = BANK2_BASE + start_after
        lists = []
        out = []
        for k, r in enumerate(recs):
            a_sms = a_ph = NONE32
            if r["sms"]:
                a_sms = nxt
                nxt += 4 * (len(r["sms"]) + 1)
                lists.append(("%s %d SMS list (phone, message)" % (name, k), r["sms"]))
            if r["phones"]:
                a_ph = nxt
                nxt += 4 * (len(r["phones"]) + 1)
                lists.append(("%s %d phone list (phone, profile)" % (name, k), r["phones"]))
            out.append((struct.pack("<HHHHIIII", r["nr"], r["op"], r["delay"], r["thr"], r["pulse"], r["when"],
                                    a_sms, a_ph),
                        "%s %d: Nr_SMS %d, Operation 0x%04X, TimeDelay/flags %d, Threshold/NrPWD 0x%04X, "
                        "Time_Pulse %d, OnDateTime 0x%08X, SMS_List 0x%08X, Phone_Nr_List 0x%08X"
                        % (name, k, r["nr"], r["op"], r["delay"], r["thr"], r["pulse"], r["when"], a_sms, a_ph)))
        return out, lists

    b2.pad4()
    addr["input"] = len(b2.data)
    recs, lists = records(c.inputs, addr["input"] + 61 * 24, "input record")
    for data, label in recs:
        b2.put(data, label)
    for label, entries in lists:
        b2.put(lst(entries), label)
    b2.pad4()
    addr["cmd"] = len(b2.data)
    recs, lists = records(c.commands, addr["cmd"] + 24 * (len(c.commands) + 1), "SMS command")
    for data, label in recs:
        b2.put(data, label)
    b2.put(b"\xff" * 24, "SMS command table terminator")
    for label, entries in lists:
        b2.put(lst(entries), label)
    b2.pad4()
    addr["call"] = len(b2.data)
    for k, r in enumerate(c.calls):  # the call lists are always empty: addresses none
        b2.put(struct.pack("<IHBBIIIIII", r["phone"], r["profile"], r["ring"], r["hang"], r["under"], NONE32,
                           r["above"], NONE32, r["hangop"], NONE32),
               "call %d: phone %d, profile %d, rings %d, hang-up ring %d, under 0x%08X, above 0x%08X, "
               "hang-up 0x%08X, lists none" % (k, r["phone"], r["profile"], r["ring"], r["hang"], r["under"],
                                               r["above"], r["hangop"]))
    assert len(b2.data) <= 500000

    rec = c.rec
    for o, n in [(1085, len(c.passwords)), (1086, len(c.phones)), (1087, len(c.messages)), (1088, 0), (1089, 60),
                 (1090, len(c.commands)), (1091, len(c.calls))]:
        rec[o] = n & 0xFF
    for o, key in [(1096, "pw"), (1100, "phone"), (1104, "msg"), (1108, "mask"), (1112, "input"), (1116, "cmd"),
                   (1120, "call")]:
        struct.pack_into("<I", rec, o, BANK2_BASE + addr[key])
    bank1 = bytes(rec) + struct.pack("<I", sum(rec) & 0xFFFFFFFF)
    assert len(bank1) == 2048
    return bank1, b2


BANK1_FIELDS = [
    (0, 4, "uint32 constant 125000"), (4, 4, "uint32 constant 125000"), (12, 4, "uint32 constant 9600"),
    (16, 2, "uint16 constant 8"), (40, 4, "device IP address"), (44, 4, "subnet mask"),
    (48, 4, "gateway (255.255.255.255 when off)"), (52, 2, "uint16 constant 10000"), (54, 2, "uint16 constant 10001"),
    (56, 2, "uint16 constant 10001"), (60, 4, "constant 255 x 4"), (98, 1, "device flags (6 for type 1)"),
    (404, 4, "uint32 constant 38400"), (431, 1, "constant 1"), (436, 8, "constant 8 x 8"),
    (460, 2, "uint16 constant 3671"), (468, 2, "uint16 constant 50000"), (470, 2, "uint16 constant 50001"),
    (472, 2, "uint16 constant 50002"), (478, 2, "uint16 constant 512"), (532, 512, "SIM start-up command"),
    (1084, 1, "phone flags (bit 0 DST, bit 1 UCS2 off)"), (1085, 1, "password count"), (1086, 1, "phone count"),
    (1087, 1, "message count"), (1088, 1, "profile mask count (0)"), (1089, 1, "input event count (60)"),
    (1090, 1, "SMS command count"), (1091, 1, "call count"), (1096, 4, "password table address"),
    (1100, 4, "phone table address"), (1104, 4, "message table address"), (1108, 4, "profile mask table address"),
    (1112, 4, "input event table address"), (1116, 4, "SMS command table address"),
    (1120, 4, "call table address"), (1140, 4, "maximum SMS per day"), (2044, 4, "checksum: byte sum of 0-2043"),
]


def hexlines(data, offset, label):
    lines = []
    for k in range(0, len(data), 16):
        chunk = data[k:k + 16]
        if k > 0 and not any(chunk) and not any(data[k:]):
            lines.append("  %06X  .. %06X  zero" % (offset + k, offset + len(data) - 1))
            break
        lines.append("  %06X  %-47s  %s" % (offset + k, " ".join("%02X" % x for x in chunk), label if k == 0 else ""))
    return lines


def dump(name, bank1, b2):
    out = ["Annotated hex dump of the expected images of %s.xml (worked out by make_golden.py)" % name, "",
           "bank1.bin: %d bytes (fields not listed are zero)" % len(bank1)]
    pos = 0
    for off, n, label in BANK1_FIELDS:
        if off > pos and any(bank1[pos:off]):
            raise AssertionError("unlisted non-zero bank-1 bytes at %d" % pos)
        value = ""
        if n in (2, 4) and off not in (40, 44, 48, 60):
            value = " = %d (0x%X)" % (int.from_bytes(bank1[off:off + n], "little"),
                                       int.from_bytes(bank1[off:off + n], "little"))
        elif n == 4 or off == 436:
            value = " = " + ".".join(str(x) for x in bank1[off:off + n])
        out += hexlines(bank1[off:off + n], off, label + value)
        pos = off + n
    out += ["", "bank2.bin: %d bytes at device address 0x80000" % len(b2.data)]
    for off, n, label in b2.notes:
        out += hexlines(b2.data[off:off + n], off, label)
    return "\n".join(out) + "\n"


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    names = argv[1:] or sorted(f for f in os.listdir(here) if f.endswith(".xml"))
    for f in names:
        name = os.path.splitext(os.path.basename(f))[0]
        path = os.path.join(here, name + ".xml")
        sep = ","
        if os.path.exists(os.path.join(here, name + ".sep")):
            sep = open(os.path.join(here, name + ".sep"), encoding="utf-8").read()[:1]
        c = Compile(ET.parse(path).getroot(), sep)
        c.run()
        bank1, b2 = layout(c)
        open(os.path.join(here, name + ".bank1.bin"), "wb").write(bank1)
        open(os.path.join(here, name + ".bank2.bin"), "wb").write(bytes(b2.data))
        open(os.path.join(here, name + ".dump.txt"), "w", encoding="utf-8").write(dump(name, bank1, b2))
        print("%s: bank1 %d bytes, bank2 %d bytes" % (name, len(bank1), len(b2.data)))


if __name__ == "__main__":
    main(sys.argv)
