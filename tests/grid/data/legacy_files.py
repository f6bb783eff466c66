#!/usr/bin/python3
"""Makes and reads legacy binary workbooks (.xls, BIFF8) for the grid's
transfer tests, with xlwt writing and xlrd reading as the independent side.

  legacy_files.py make-workbooks DIR   workbooks written by xlwt
  legacy_files.py read-workbook FILE   sheets and typed cell values as JSON
  legacy_files.py make-database DIR    Jet 3 databases: people.mdb, propslong.mdb and three damaged ones

No Debian tool writes Jet databases, so make-database lays the pages out
itself, after the page layout the Jet format's public notes describe
(2 KB pages: the database definition page, table definitions, data pages
and type 0 page usage maps). It writes only what a reader needs: no
indexes, and long values inline in their row (but for the chains of rows
of propslong.mdb and of one damaged database).
"""
import datetime
import json
import struct
import sys

import xlrd
import xlwt


def make_workbooks(folder):
    # mixed.xls: three sheets; "Data" holds texts, numbers, dates, times and
    # Booleans in B2:D6, "Wide" reaches column AD, "Empty" holds nothing.
    book = xlwt.Workbook(encoding="utf-8")
    first = book.add_sheet("First")
    first.write(0, 0, "first sheet")
    data = book.add_sheet("Data")
    date_style = xlwt.easyxf(num_format_str="DD.MM.YYYY")
    stamp_style = xlwt.easyxf(num_format_str="YYYY-MM-DD HH:MM:SS")
    time_style = xlwt.easyxf(num_format_str="HH:MM:SS")
    data.write(1, 1, "Name")
    data.write(1, 2, "Value")
    data.write(1, 3, -0.1)
    data.write(2, 1, "Grüße, € and 日本")
    data.write(2, 2, 12.5)
    data.write(2, 3, "two\nlines")
    data.write(3, 1, 42)
    data.write(3, 2, datetime.date(2024, 2, 29), date_style)
    data.write(3, 3, datetime.datetime(1999, 12, 31, 23, 59, 58), stamp_style)
    data.write(4, 1, True)
    data.write(4, 2, False)
    data.write(4, 3, datetime.time(6, 30, 15), time_style)
    data.write(5, 1, 1e20)
    data.write(5, 2, 123456789012)
    data.write(5, 3, "")
    wide = book.add_sheet("Wide")
    wide.write(2, 2, "C3")
    wide.write(6, 29, "AD7")
    book.add_sheet("Empty")
    book.save(folder + "/mixed.xls")

    # dates1904.xls: the 1904 date system.
    book = xlwt.Workbook()
    book.dates_1904 = True
    sheet = book.add_sheet("Mac")
    sheet.write(0, 0, datetime.date(2000, 1, 1), date_style)
    sheet.write(0, 1, 3.25)
    book.save(folder + "/dates1904.xls")

    # single.xls: one value at C5.
    book = xlwt.Workbook()
    book.add_sheet("One").write(4, 2, "alone")
    book.save(folder + "/single.xls")


def read_workbook(path):
    book = xlrd.open_workbook(path)
    cells = {}
    for sheet in book.sheets():
        values = []
        for r in range(sheet.nrows):
            for c in range(sheet.ncols):
                cell = sheet.cell(r, c)
                if cell.ctype in (xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK):
                    continue
                if cell.ctype == xlrd.XL_CELL_TEXT:
                    values.append([r + 1, c + 1, "s", cell.value])
                elif cell.ctype == xlrd.XL_CELL_NUMBER:
                    values.append([r + 1, c + 1, "n", cell.value])
                elif cell.ctype == xlrd.XL_CELL_BOOLEAN:
                    values.append([r + 1, c + 1, "b", bool(cell.value)])
                elif cell.ctype == xlrd.XL_CELL_DATE:
                    # Days since 30 December 1899, whatever system the file uses.
                    when = xlrd.xldate.xldate_as_datetime(cell.value, book.datemode)
                    days = (when - datetime.datetime(1899, 12, 30)).total_seconds() / 86400.0
                    values.append([r + 1, c + 1, "d", days])
                else:
                    values.append([r + 1, c + 1, "e", None])
        cells[sheet.name] = values
    print(json.dumps({"sheets": book.sheet_names(), "datemode": book.datemode, "cells": cells}))


JET3_PAGE = 2048

# Column types.
T_INT, T_LONG, T_DOUBLE, T_DATETIME, T_BINARY, T_TEXT, T_OLE = 0x03, 0x04, 0x07, 0x08, 0x09, 0x0A, 0x0B
FIXED_SIZES = {T_INT: 2, T_LONG: 4, T_DOUBLE: 8, T_DATETIME: 8}


def rc4(key, length):
    s = list(range(256))
    j = 0
    for i in range(256):
        j = (j + s[i] + key[i % len(key)]) % 256
        s[i], s[j] = s[j], s[i]
    i = j = 0
    out = bytearray()
    for _ in range(length):
        i = (i + 1) % 256
        j = (j + s[i]) % 256
        s[i], s[j] = s[j], s[i]
        out.append(s[(s[i] + s[j]) % 256])
    return bytes(out)


def definition_page():
    """Page 0: the signature, Jet version 3 and the masked header area
    (masked with RC4 under the fixed key; all zero beneath: no password,
    no database key)."""
    page = bytearray(JET3_PAGE)
    page[0:4] = b"\x00\x01\x00\x00"
    page[4:19] = b"Standard Jet DB"
    struct.pack_into("<I", page, 0x14, 0)
    page[0x18:0x18 + 126] = rc4(bytes([0xC7, 0xDA, 0x39, 0x6B]), 126)
    return page


class Column:
    def __init__(self, name, kind, length=0):
        self.name, self.kind = name, kind
        self.fixed = kind in FIXED_SIZES
        self.length = FIXED_SIZES.get(kind, length)


def layout(columns):
    """Numbers the columns, the fixed ones' offsets and the variable ones'."""
    fixed_at = 0
    var_num = 0
    for number, c in enumerate(columns):
        c.number = number
        if c.fixed:
            c.offset_f, c.offset_v = fixed_at, 0
            fixed_at += c.length
        else:
            c.offset_f, c.offset_v = 0, var_num
            var_num += 1
    return fixed_at


class LongValueAt:
    """A long value kept out of its row, in a chain of rows on other pages:
    each row begins with the page and row of the next (0: the last)."""

    def __init__(self, length, page, row):
        self.length, self.page, self.row = length, page, row


def encode_value(column, value):
    if column.kind == T_INT:
        return struct.pack("<h", value)
    if column.kind == T_LONG:
        return struct.pack("<i", value)
    if column.kind in (T_DOUBLE, T_DATETIME):
        return struct.pack("<d", value)
    if column.kind == T_TEXT:
        return value.encode("cp1252")
    if column.kind == T_BINARY:
        return bytes(value)
    if column.kind == T_OLE and isinstance(value, LongValueAt):
        # The header alone: the length with no flag (a chain of rows) and
        # the page and row of the first.
        return struct.pack("<III", value.length, (value.page << 8) | value.row, 0)
    if column.kind == T_OLE:
        # The long-value header (length with the flag "inline in the row",
        # the page pointer, a spare word), then the bytes themselves.
        return struct.pack("<III", len(value) | 0x80000000, 0, 0) + bytes(value)
    raise ValueError(column.kind)


def encode_row(columns, values):
    """num_cols, fixed data, variable data, eod, the variable offsets
    (reversed), the number of variable columns and the null mask."""
    fixed_size = layout(columns)
    fixed = bytearray(fixed_size)
    var_columns = [c for c in columns if not c.fixed]
    var_data = bytearray()
    offsets = []
    start = 1 + fixed_size
    nullmask = bytearray((len(columns) + 7) // 8)
    for c, v in zip(columns, values):
        if v is not None:
            nullmask[c.number // 8] |= 1 << (c.number % 8)
        if c.fixed:
            if v is not None:
                fixed[c.offset_f:c.offset_f + c.length] = encode_value(c, v)
    for c in var_columns:
        v = values[columns.index(c)]
        offsets.append(start + len(var_data))
        if v is not None:
            var_data += encode_value(c, v)
    row = bytearray([len(columns)]) + fixed + var_data
    if var_columns:
        eod = len(row)
        row += bytes([eod] + list(reversed(offsets)) + [len(var_columns)])
    row += nullmask
    assert len(row) < 256, "rows past 255 bytes need the jump table"
    return bytes(row)


def data_page(tdef_page, rows):
    page = bytearray(JET3_PAGE)
    page[0], page[1] = 0x01, 0x01
    struct.pack_into("<IH", page, 4, tdef_page, len(rows))
    end = JET3_PAGE
    for i, row in enumerate(rows):
        start = end - len(row)
        page[start:end] = row
        struct.pack_into("<H", page, 10 + 2 * i, start)
        end = start
    struct.pack_into("<H", page, 2, end - (10 + 2 * len(rows)))
    return page


def usage_map(pages):
    """A type 0 usage map from page 0: one bit per page owned."""
    bitmap = bytearray(123)
    for p in pages:
        bitmap[p // 8] |= 1 << (p % 8)
    return b"\x00" + struct.pack("<I", 0) + bytes(bitmap)


def tdef_page(columns, rows, system, map_row):
    layout(columns)
    var_count = sum(1 for c in columns if not c.fixed)
    page = bytearray(JET3_PAGE)
    page[0], page[1] = 0x02, 0x01
    page[2:4] = b"VC"
    body = bytearray()
    body += struct.pack("<IIIBHHHIIII", 0, rows, 0, 0x53 if system else 0x4E, len(columns), var_count,
                        len(columns), 0, 0, map_row, map_row)
    for c in columns:
        flags = (0x01 if c.fixed else 0) | 0x02
        misc = 0x04E4 if c.kind == T_TEXT else 0
        body += struct.pack("<BHHHHHHBHH", c.kind, c.number, c.offset_v, c.number, 0x0409, misc, 0, flags,
                            c.offset_f, c.length)
    for c in columns:
        name = c.name.encode("cp1252")
        body += bytes([len(name)]) + name
    body += b"\xff\xff"
    page[8:8 + len(body)] = body
    struct.pack_into("<I", page, 8, len(body))
    return page


# Property types.
P_BOOL, P_LONG, P_TEXT = 0x01, 0x04, 0x0A


def properties(names, chunks):
    """A catalog entry's properties (its LvProp value): "KKD\\0", then
    chunks of a 32-bit length that counts the chunk's 6-byte header and a
    16-bit type. Type 0x80 lists the property names, each a 16-bit length
    and the name; types 0x00 (the object's own) and 0x01 (a column's) hold
    a property set: a name block (its 32-bit length, counting itself, then
    a 16-bit length and the name), then entries of a 16-bit entry length, a
    flags byte, the type, the 16-bit index of the name, the 16-bit length
    of the data and the data."""
    def chunk(kind, body):
        return struct.pack("<IH", 6 + len(body), kind) + body
    listed = b"".join(struct.pack("<H", len(n)) + n for n in names)
    block = b"KKD\0" + chunk(0x80, listed)
    for kind, name, entries in chunks:
        body = struct.pack("<IH", 6 + len(name), len(name)) + name
        for kind_of_value, index, data in entries:
            body += struct.pack("<HBBHH", 8 + len(data), 0, kind_of_value, index, len(data)) + data
        block += chunk(kind, body)
    return block


# People's properties: the table's description, and the format, width and
# required flag of its column Name.
PEOPLE_PROPERTIES = properties(
    [b"Description", b"Format", b"ColumnWidth", b"Required"],
    [(0x00, b"", [(P_TEXT, 0, b"people of the tests")]),
     (0x01, b"Name", [(P_TEXT, 1, b">"), (P_LONG, 2, struct.pack("<i", 1440)), (P_BOOL, 3, b"\x01")])])


# People's properties at length (propslong.mdb). The library reads a
# currency value not from its entry but from its own page buffer (4096
# bytes), 8 bytes at the offset of the entry's data in its set; the buffer
# lies 20 bytes into a handle of 8496. Each set here begins with a long
# Description that puts a small text entry (8 bytes of data, for the tests
# to make currency) where those bounds lie: in the table's set, one with
# its data at 4089 (ending one past the page buffer) and one at 8469 (one
# past the handle); in the column's set, one at 4088 (ending with the page
# buffer).
def long_people_properties():
    def description(at, then):
        """A text entry at the set's offset at, so long that the next
        entry's data begins at the offset then."""
        return (P_TEXT, 0, b"." * (then - at - 16))
    small = (P_TEXT, 1, b"8 bytes!")
    table = [description(6, 4089), small, description(4089 + 8, 8469), small]
    column = [description(6 + len(b"Name"), 4088), small]
    return properties([b"Description", b"Format", b"ColumnWidth", b"Required"],
                      [(0x00, b"", table), (0x01, b"Name", column)])


def chain_pages(value, first_page, tdef):
    """A long value in a chain of rows, one a page from first_page on: each
    row the page and row of the next (0 for the last) and as many bytes as
    fill its page."""
    room = JET3_PAGE - 12 - 4
    parts = [value[i:i + room] for i in range(0, len(value), room)]
    return [data_page(tdef, [struct.pack("<I", ((first_page + i + 1) << 8) if i + 1 < len(parts) else 0) + part])
            for i, part in enumerate(parts)]


def make_database(folder):
    """people.mdb: People (Name, Age, Score: 5 records; with properties in
    the catalog, PEOPLE_PROPERTIES), Events (When,
    Note, Count: 3 records, one Note missing) and Files (Name, Data as
    binary, Picture as a long binary value: 4 records, some values missing);
    nomap.mdb and
    nocatalogmap.mdb: the same with the page usage map of People or of the
    catalog an empty row;
    propsloop.mdb: the same with People's properties kept in a chain of
    rows whose only row names itself as the next;
    propslong.mdb: the same with People's properties long
    (long_people_properties()), in a chain of rows on the pages after the
    others."""
    catalog = [Column("Id", T_LONG), Column("ParentId", T_LONG), Column("Name", T_TEXT, 255),
               Column("Type", T_INT), Column("Flags", T_LONG), Column("LvProp", T_OLE)]
    people = [Column("Name", T_TEXT, 50), Column("Age", T_LONG), Column("Score", T_DOUBLE)]
    events = [Column("When", T_DATETIME), Column("Note", T_TEXT, 100), Column("Count", T_INT)]
    people_rows = [("Ann", 34, 12.5), ("Bob", 27, -3.25), ("Zoë", 41, 0.1), ("Dan", 19, 1e20), ("Eve", 52, 7.0)]
    # 29 February 2024 (45351), 31 December 1999 23:59:58, 6:30 on 30 December 1899.
    events_rows = [(45351.0, "leap day", 1), (36525.0 + 86398.0 / 86400.0, None, -2), (0.2708333333333333, "early", 300)]
    # Pages: 0 definition, 1 spare, 2-4 table definitions, 5 usage maps,
    # 6-8 data, 9 the definition of Files and 10 its data.
    # Bytes that read as text would show: "Y", a NUL, bytes that are no
    # UTF-8, and a value whose length's low byte is 0 (256 bytes).
    files = [Column("Name", T_TEXT, 50), Column("Data", T_BINARY, 16), Column("Picture", T_OLE)]
    files_rows = [("one", b"\xffY\x00z", b"\x89PNG\r\n\x1a\n"), ("two", None, None),
                  ("three", b"Y", bytes(range(256))[:120]), ("four", None, b"\x00\x01")]
    catalog_rows = [(2, 0, "MSysObjects", 1, -2147483646, None), (3, 0, "People", 1, 0, PEOPLE_PROPERTIES),
                    (4, 0, "Events", 1, 0, None), (9, 0, "Files", 1, 0, None)]
    maps = [usage_map([6]), usage_map([7]), usage_map([8]), b"", usage_map([10])]
    tables = (catalog, people, events, catalog_rows, people_rows, events_rows, maps, files, files_rows)
    write_database(folder + "/people.mdb", *tables, 0, 1)
    # nomap.mdb: People's usage map is an empty row; nocatalogmap.mdb: the
    # catalog's.
    write_database(folder + "/nomap.mdb", *tables, 0, 3)
    write_database(folder + "/nocatalogmap.mdb", *tables, 3, 1)
    # propsloop.mdb: the chain is the one row on page 1, the spare page.
    looped = [r[:5] + (LongValueAt(100, 1, 0),) if r[2] == "People" else r for r in catalog_rows]
    write_database(folder + "/propsloop.mdb", catalog, people, events, looped, *tables[4:], 0, 1,
                   spare_rows=[struct.pack("<I", (1 << 8) | 0) + b"round and round"])
    long_value = long_people_properties()
    chained = [r[:5] + (LongValueAt(len(long_value), 11, 0),) if r[2] == "People" else r for r in catalog_rows]
    write_database(folder + "/propslong.mdb", catalog, people, events, chained, *tables[4:], 0, 1,
                   extra_pages=chain_pages(long_value, 11, 2))


def write_database(path, catalog, people, events, catalog_rows, people_rows, events_rows, maps, files, files_rows,
                   catalog_map, people_map, spare_rows=(), extra_pages=()):
    pages = [
        definition_page(),
        data_page(0, list(spare_rows)),
        tdef_page(catalog, len(catalog_rows), True, (5 << 8) | catalog_map),
        tdef_page(people, len(people_rows), False, (5 << 8) | people_map),
        tdef_page(events, len(events_rows), False, (5 << 8) | 2),
        data_page(0, maps),
        data_page(2, [encode_row(catalog, r) for r in catalog_rows]),
        data_page(3, [encode_row(people, r) for r in people_rows]),
        data_page(4, [encode_row(events, r) for r in events_rows]),
        tdef_page(files, len(files_rows), False, (5 << 8) | 4),
        data_page(9, [encode_row(files, r) for r in files_rows]),
        *extra_pages,
    ]
    with open(path, "wb") as out:
        for p in pages:
            out.write(p)


if __name__ == "__main__":
    command, argument = sys.argv[1], sys.argv[2]
    if command == "make-workbooks":
        make_workbooks(argument)
    elif command == "make-database":
        make_database(argument)
    elif command == "read-workbook":
        read_workbook(argument)
    else:
        sys.exit("unknown command " + command)
