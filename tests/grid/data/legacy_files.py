#!/usr/bin/python3
"""Makes and reads legacy binary workbooks (.xls, BIFF8) for the grid's
transfer tests, with xlwt writing and xlrd reading as the independent side.

  legacy_files.py make-workbooks DIR   workbooks written by xlwt
  legacy_files.py read-workbook FILE   sheets and typed cell values as JSON
"""
import datetime
import json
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


if __name__ == "__main__":
    command, argument = sys.argv[1], sys.argv[2]
    if command == "make-workbooks":
        make_workbooks(argument)
    elif command == "read-workbook":
        read_workbook(argument)
    else:
        sys.exit("unknown command " + command)
