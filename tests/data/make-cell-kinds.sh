#!/bin/sh
# LibreOffice makes the .xls, .xlsx and .ods of cell-kinds.fods beside it.
cd "$(dirname "$0")" && for f in xls xlsx ods; do soffice --headless --convert-to $f cell-kinds.fods; done
