#!/usr/bin/python3
"""Makes and reads office files for the grid's transfer tests, with the
Python readers and writers as the independent side.

  office_files.py make-workbooks DIR   workbooks written by openpyxl
  office_files.py read-workbook FILE   sheets, values and cell types as JSON
  office_files.py make-document DIR    a document written by python-docx
  office_files.py read-document FILE   the body's paragraphs and tables as JSON
"""
import datetime
import json
import re
import sys
import zipfile
import xml.etree.ElementTree as ET

import openpyxl
from openpyxl.utils.datetime import CALENDAR_MAC_1904

MAIN = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"


def shared_strings(src, dst, extra_rich=True):
    """Rewrites a workbook so that its sheets' inline strings live in a
    shared string table, as spreadsheet programs write them."""
    zin = zipfile.ZipFile(src)
    strings = []
    parts = {}
    first_sheet = True
    for info in zin.infolist():
        data = zin.read(info.filename)
        if re.match(r"xl/worksheets/sheet\d+\.xml$", info.filename):
            ET.register_namespace("", MAIN)
            root = ET.fromstring(data)
            for c in root.iter("{%s}c" % MAIN):
                if c.get("t") == "inlineStr":
                    t = c.find("{%s}is/{%s}t" % (MAIN, MAIN))
                    strings.append(t.text or "")
                    c.remove(c.find("{%s}is" % MAIN))
                    c.set("t", "s")
                    v = ET.SubElement(c, "{%s}v" % MAIN)
                    v.text = str(len(strings) - 1)
            if extra_rich and first_sheet:
                # Row 7 shows the two strings added to the table below.
                data_el = root.find("{%s}sheetData" % MAIN)
                row = ET.SubElement(data_el, "{%s}row" % MAIN, {"r": "7"})
                for k, ref in enumerate(("B7", "C7")):
                    c = ET.SubElement(row, "{%s}c" % MAIN, {"r": ref, "t": "s"})
                    ET.SubElement(c, "{%s}v" % MAIN).text = "RICH%d" % k
            first_sheet = False
            data = ET.tostring(root, xml_declaration=True, encoding="UTF-8")
        parts[info.filename] = data
    for name in parts:
        parts[name] = parts[name].replace(b"RICH0", str(len(strings)).encode()).replace(
            b"RICH1", str(len(strings) + 1).encode())
    items = "".join("<si><t xml:space=\"preserve\">%s</t></si>" % escape(s) for s in strings)
    if extra_rich:
        # A string of two runs with a phonetic run that is not part of it.
        items += ("<si><r><rPr><b/></rPr><t>Rich</t></r><r><t xml:space=\"preserve\"> text</t></r>"
                  "<rPh sb=\"0\" eb=\"1\"><t>ignored</t></rPh><phoneticPr fontId=\"1\"/></si>")
        items += "<si><t>Escaped_x0041__x005F_x0042_</t></si>"
    parts["xl/sharedStrings.xml"] = (
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
        "<sst xmlns=\"%s\" count=\"%d\" uniqueCount=\"%d\">%s</sst>" % (MAIN, len(strings), len(strings), items)).encode()
    parts["xl/_rels/workbook.xml.rels"] = parts["xl/_rels/workbook.xml.rels"].replace(
        b"</Relationships>",
        b"<Relationship Id=\"rIdSST\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
        b"sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>")
    parts["[Content_Types].xml"] = parts["[Content_Types].xml"].replace(
        b"</Types>",
        b"<Override PartName=\"/xl/sharedStrings.xml\" ContentType=\"application/vnd.openxmlformats-officedocument."
        b"spreadsheetml.sharedStrings+xml\"/></Types>")
    with zipfile.ZipFile(dst, "w", zipfile.ZIP_DEFLATED) as zout:
        for name, data in parts.items():
            zout.writestr(name, data)
    return len(strings)


def escape(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def make_workbooks(folder):
    wb = openpyxl.Workbook()
    ws = wb.active
    ws.title = "Values"
    ws["B2"] = "text"
    ws["C2"] = "  spaced  "
    ws["D2"] = 42
    ws["B3"] = -2.5
    ws["C3"] = True
    ws["D3"] = False
    ws["B4"] = datetime.datetime(2024, 3, 7)
    ws["B4"].number_format = "mm-dd-yy"            # built-in 14
    ws["C4"] = datetime.datetime(2024, 12, 31, 13, 45, 10)
    ws["C4"].number_format = "dd.mm.yyyy hh:mm"     # custom
    ws["D4"] = "#N/A"                                # an error cell
    ws["E5"] = 1e20
    ws["F5"] = 0.1 + 0.2
    ws["G5"] = datetime.time(6, 30)
    ws["G5"].number_format = "h:mm"                 # built-in 20
    ws["H5"] = 45000.5
    ws["H5"].number_format = '[$-409]d "of" mmmm;@'  # custom with text
    ws["I5"] = 3.5
    ws["I5"].number_format = '0.00" days"'          # not a date
    second = wb.create_sheet("Second")
    second["A1"] = "second sheet"
    hidden = wb.create_sheet("Hidden")
    hidden.sheet_state = "hidden"
    hidden["A1"] = 1
    wb.create_chartsheet("Chart")
    wb.active = 1
    wb.save(folder + "/types.xlsx")
    shared_strings(folder + "/types.xlsx", folder + "/shared.xlsx")

    wb = openpyxl.Workbook()
    ws = wb.active
    ws.title = "Range"
    for r in range(3):
        for c in range(3):
            ws.cell(row=2 + r, column=2 + c, value="r%dc%d" % (r + 1, c + 1))
    wb.save(folder + "/range.xlsx")

    wb = openpyxl.Workbook()
    ws = wb.active
    ws.title = "Wide"
    ws["A1"] = "first"
    ws["AD3"] = "far"
    wb.save(folder + "/wide.xlsx")

    wb = openpyxl.Workbook()
    wb.epoch = CALENDAR_MAC_1904
    ws = wb.active
    ws["A1"] = datetime.datetime(2024, 3, 7)
    ws["A1"].number_format = "yyyy-mm-dd"
    wb.save(folder + "/date1904.xlsx")

    wb = openpyxl.Workbook()
    ws = wb.active
    ws.title = "Data"
    ws["A1"] = "old"
    ws["B2"] = 7
    notes = wb.create_sheet("Notes")
    notes["A1"] = "keep me"
    wb.save(folder + "/existing.xlsx")


def cell_json(cell):
    value = cell.value
    if isinstance(value, datetime.datetime):
        value = value.isoformat()
    elif isinstance(value, (datetime.date, datetime.time)):
        value = value.isoformat()
    return [cell.coordinate, value, cell.data_type]


def read_workbook(path):
    wb = openpyxl.load_workbook(path)
    out = {"sheets": wb.sheetnames, "active": wb.sheetnames.index(wb.active.title), "cells": {}}
    for ws in wb.worksheets:
        cells = []
        for row in ws.iter_rows():
            for cell in row:
                if cell.value is not None:
                    cells.append(cell_json(cell))
        out["cells"][ws.title] = cells
    json.dump(out, sys.stdout, ensure_ascii=False)


def add_bookmark(paragraph, name, before_run):
    from docx.oxml.ns import qn
    from docx.oxml import OxmlElement
    start = OxmlElement("w:bookmarkStart")
    start.set(qn("w:id"), "7")
    start.set(qn("w:name"), name)
    end = OxmlElement("w:bookmarkEnd")
    end.set(qn("w:id"), "7")
    run = paragraph.runs[before_run]._r
    run.addprevious(start)
    run.addprevious(end)


def make_document(folder):
    import docx
    from docx.enum.text import WD_ALIGN_PARAGRAPH
    doc = docx.Document()
    doc.add_heading("Report", level=1)
    doc.add_paragraph("Before")
    p = doc.add_paragraph("Here ")
    p.add_run("after")
    add_bookmark(p, "GridHere", 1)
    q = doc.add_paragraph("")
    q.add_run("Start")
    add_bookmark(q, "AtStart", 0)
    t = doc.add_table(rows=1, cols=1)
    t.cell(0, 0).text = "old table"
    last = doc.add_paragraph("End")
    last.alignment = WD_ALIGN_PARAGRAPH.CENTER
    doc.save(folder + "/base.docx")


def paragraph_json(p):
    from docx.enum.text import WD_ALIGN_PARAGRAPH
    align = {None: "left", WD_ALIGN_PARAGRAPH.LEFT: "left", WD_ALIGN_PARAGRAPH.RIGHT: "right",
             WD_ALIGN_PARAGRAPH.CENTER: "center"}.get(p.alignment, str(p.alignment))
    return {"type": "p", "text": p.text, "align": align}


def read_document(path):
    import docx
    from docx.table import Table
    from docx.text.paragraph import Paragraph
    doc = docx.Document(path)
    body = []
    for child in doc.element.body.iterchildren():
        tag = child.tag.split("}")[-1]
        if tag == "p":
            body.append(paragraph_json(Paragraph(child, doc)))
        elif tag == "tbl":
            t = Table(child, doc)
            body.append({"type": "tbl", "rows": len(t.rows), "cols": len(t.columns),
                         "cells": [[c.text for c in row.cells] for row in t.rows],
                         "align": [[paragraph_json(c.paragraphs[0])["align"] for c in row.cells] for row in t.rows]})
    json.dump({"body": body}, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    command, arg = sys.argv[1], sys.argv[2]
    {"make-workbooks": make_workbooks, "read-workbook": read_workbook,
     "make-document": make_document, "read-document": read_document}[command](arg)
