#!/usr/bin/env python3
"""Prints every cell of a workbook's first sheet as JSON, read back with openpyxl.

For each cell: its value as written (a formula's text), the value stored with a formula,
the number format, font, alignment, fill, locked flag and borders; plus the sheet's
protection and column widths. Dates come out as ISO texts."""
import datetime
import json
import sys

import openpyxl


def plain(v):
    if isinstance(v, (datetime.datetime, datetime.date, datetime.time)):
        return v.isoformat()
    return v


def main(path):
    wb = openpyxl.load_workbook(path)
    cached = openpyxl.load_workbook(path, data_only=True)
    ws, wc = wb.worksheets[0], cached.worksheets[0]
    cells = {}
    for row in ws.iter_rows():
        for c in row:
            if c.value is None and not c.has_style:
                continue
            fill = c.fill.fgColor.rgb if c.fill and c.fill.fill_type == "solid" else None
            cells[c.coordinate] = {
                "value": plain(c.value),
                "type": c.data_type,
                "cached": plain(wc[c.coordinate].value),
                "format": c.number_format,
                "bold": bool(c.font.b),
                "size": c.font.sz,
                "align": c.alignment.horizontal,
                "fill": fill[-6:] if isinstance(fill, str) else None,
                "locked": c.protection.locked,
                "border": [c.border.top.style, c.border.bottom.style,
                           c.border.left.style, c.border.right.style],
            }
    widths = {k: v.width for k, v in ws.column_dimensions.items() if v.customWidth}
    out = {
        "sheets": len(wb.worksheets),
        "protected": bool(ws.protection.sheet),
        "widths": widths,
        "max_row": ws.max_row,
        "styles": len(wb._cell_styles),
        "cells": cells,
    }
    json.dump(out, sys.stdout)


if __name__ == "__main__":
    main(sys.argv[1])
