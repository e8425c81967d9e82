#!/usr/bin/python3
"""The top of the sample hole's chart twice, for the guide: as the preview draws it (PNG) and as
an independent renderer draws the DXF (ezdxf's drawing add-on with matplotlib, Debian
python3-ezdxf and python3-matplotlib), one above the other at the same scale, so that a reader
sees the rules, texts and patterns fall on the same places.

    scripts/dxf_picture.py ZELMAR_CLI OUT.png
"""
import os
import subprocess
import sys
import tempfile

import ezdxf
import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
from ezdxf.addons.drawing import Frontend, RenderContext  # noqa: E402
from ezdxf.addons.drawing.config import Configuration  # noqa: E402
from ezdxf.addons.drawing.matplotlib import MatplotlibBackend  # noqa: E402
from ezdxf.addons.drawing.properties import LayoutProperties  # noqa: E402
from ezdxf.tools import fonts  # noqa: E402

PX_PER_MM = 4
BOTTOM = -150  # the window shown: the heading block and the first 30 m of the hole at 1:200

cli, out = sys.argv[1:3]
here = os.path.dirname(os.path.abspath(__file__))
with tempfile.TemporaryDirectory() as tmp:
    chart = os.path.join(tmp, "chart")
    os.mkdir(chart)
    subprocess.run([cli, "all", "--workbook", os.path.join(here, "..", "examples", "sample-hole.xls"), "--out", chart,
                    "--marker", os.path.join(tmp, "none"), "--title", "青石岭矿区东矿段ZK1201钻孔综合柱状图",
                    "--depth", "352.6"], check=True, stdout=subprocess.DEVNULL)
    preview, drawing = os.path.join(tmp, "preview.png"), os.path.join(tmp, "chart.dxf")
    subprocess.run([cli, "preview", "--out", chart, "--png", preview, "--dxf", drawing], check=True,
                   stdout=subprocess.DEVNULL)

    doc = ezdxf.readfile(drawing)
    left, top = doc.header["$EXTMIN"][0], doc.header["$EXTMAX"][1]
    right = doc.header["$EXTMAX"][0]
    width_mm, height_mm = right - left, top - BOTTOM
    # the DXF names SimSun, which Linux lacks: draw it with Noto Sans CJK (fonts-noto-cjk), as
    # matplotlib knows the collection by its first face
    fonts.font_face_cache["simsun.ttf"] = fonts.FontFace(ttf="NotoSansCJK-Regular.ttc", family="Noto Sans CJK JP")
    fig = plt.figure(figsize=(width_mm * PX_PER_MM / 100, height_mm * PX_PER_MM / 100), dpi=100)
    ax = fig.add_axes([0, 0, 1, 1])
    msp = doc.modelspace()
    paper = LayoutProperties.from_layout(msp)
    paper.set_colors("#ffffff")  # white paper: colour 7 draws black
    thin = Configuration.defaults().with_changes(lineweight_scaling=0)  # every rule one pixel, as in the preview
    Frontend(RenderContext(doc), MatplotlibBackend(ax), config=thin).draw_layout(msp, finalize=True,
                                                                                 layout_properties=paper)
    # the window at the preview's scale (drawing resized the figure to the whole chart)
    fig.set_size_inches(width_mm * PX_PER_MM / 100, height_mm * PX_PER_MM / 100)
    ax.set_position([0, 0, 1, 1])
    ax.set_aspect("auto")
    ax.set_xlim(left, right)
    ax.set_ylim(BOTTOM, top)
    ax.set_axis_off()
    rendered = os.path.join(tmp, "dxf.png")
    fig.savefig(rendered, dpi=100, facecolor="white")

    crop = "%dx%d+0+0" % (round(width_mm * PX_PER_MM), round(height_mm * PX_PER_MM))
    label = ["-gravity", "NorthWest", "-pointsize", "28", "-fill", "#b00000", "-font", "Noto-Sans-CJK-SC"]
    subprocess.run(["convert",
                    "(", preview, "-crop", crop, "+repage", *label, "-annotate", "+1700+8", "预览（PNG）", ")",
                    "(", rendered, "-resize", crop.split("+")[0] + "!", *label, "-annotate", "+1700+8",
                    "DXF（ezdxf 绘制）", ")",
                    "-background", "#888888", "-splice", "0x4", "-append", "-strip", "PNG8:" + out], check=True)
