#include "drawing/dxf_drawing.h"

#include <dxflib/dl_dxf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "drawing/dxf_buffer.h"
#include "core/base/utf8.h"

namespace zelmar {
namespace {

constexpr const char* kStyle = "宋体";
constexpr const char* kFontFile = "simsun.ttf";
constexpr const char* kBigFont = "gbcbig.shx";  // AutoCAD's Chinese big font, for a program that swaps in SHX fonts
constexpr const char* kFontFamily = "SimSun";
constexpr int kByLayer = 256;
constexpr int kBlack = 7;  // black on white paper, white on a dark screen

/// A text as TEXT writes it: "%%" starts a control code, so a run of percent signs is
/// written as "%%%" each; a backslash would start an escape, so it is one itself.
std::string text_value(std::string_view utf8) {
  std::string s;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const bool in_run = utf8[i] == '%' && ((i + 1 < utf8.size() && utf8[i + 1] == '%') || (i > 0 && utf8[i - 1] == '%'));
    if (in_run) s += "%%%";
    else if (utf8[i] == '\\') s += "\\U+005C";
    else s += utf8[i];
  }
  return s;
}

/// The text style as writeStyle would write it, but with the font file and big font in their
/// groups (3 and 4), where AutoCAD, LibreCAD and ezdxf look for them; dxflib's writeStyle
/// leaves both empty and keeps only the family name in the ACAD extended data.
/// Gives the style's handle.
unsigned long write_text_style(DxfBuffer& dw) {
  dw.dxfString(0, "STYLE");
  const unsigned long handle = dw.handle();
  dw.dxfString(100, "AcDbSymbolTableRecord");
  dw.dxfString(100, "AcDbTextStyleTableRecord");
  dw.dxfString(2, kStyle);
  dw.dxfInt(70, 0);
  dw.dxfReal(40, 0.0);  // no fixed height: each TEXT has its own
  dw.dxfReal(41, 1.0);
  dw.dxfReal(50, 0.0);
  dw.dxfInt(71, 0);
  dw.dxfReal(42, 3.0);
  dw.dxfString(3, kFontFile);
  dw.dxfString(4, kBigFont);
  dw.dxfString(1001, "ACAD");
  dw.dxfString(1000, kFontFamily);
  dw.dxfInt(1071, 0);
  return handle;
}

/// The dimension style table as writeDimStyle(dw, 1, 1, 1, 1, 1) writes it, but with its text
/// style (340) the one the drawing has: writeDimStyle gives the handle of a "Standard" text style,
/// which this drawing has not, and so a value dxflib never set, different from build to build.
void write_dimension_style(DxfBuffer& dw, unsigned long text_style) {
  dw.dxfString(0, "TABLE");
  dw.dxfString(2, "DIMSTYLE");
  dw.dxfHex(5, 0xA);
  dw.dxfString(100, "AcDbSymbolTable");
  dw.dxfInt(70, 1);
  dw.dxfString(100, "AcDbDimStyleTable");
  dw.dxfInt(71, 0);
  dw.dxfString(0, "DIMSTYLE");
  dw.dxfHex(105, 0x27);
  dw.dxfString(100, "AcDbSymbolTableRecord");
  dw.dxfString(100, "AcDbDimStyleTableRecord");
  dw.dxfString(2, "Standard");
  dw.dxfReal(41, 1.0);  // arrow size
  dw.dxfReal(42, 1.0);  // extension line offset
  dw.dxfReal(43, 3.75);
  dw.dxfReal(44, 1.0);  // extension line extension
  dw.dxfInt(70, 0);
  dw.dxfInt(73, 0);
  dw.dxfInt(74, 0);
  dw.dxfInt(77, 1);
  dw.dxfInt(78, 8);
  dw.dxfReal(140, 1.0);  // text height
  dw.dxfReal(141, 2.5);
  dw.dxfReal(143, 0.03937007874016);
  dw.dxfReal(147, 1.0);  // gap
  dw.dxfInt(171, 3);
  dw.dxfInt(172, 1);
  dw.dxfInt(271, 2);
  dw.dxfInt(272, 2);
  dw.dxfInt(274, 3);
  dw.dxfInt(278, 44);
  dw.dxfInt(283, 0);
  dw.dxfInt(284, 8);
  dw.dxfHex(340, static_cast<int>(text_style));
  dw.dxfString(0, "ENDTAB");
}

void write_tables(DL_Dxf& dxf, DxfBuffer& dw, const ChartScene& scene) {
  dw.sectionTables();
  dxf.writeVPort(dw);

  dw.tableLinetypes(3);
  dxf.writeLinetype(dw, DL_LinetypeData("BYBLOCK", "", 0, 0, 0.0));
  dxf.writeLinetype(dw, DL_LinetypeData("BYLAYER", "", 0, 0, 0.0));
  dxf.writeLinetype(dw, DL_LinetypeData("CONTINUOUS", "Solid line", 0, 0, 0.0));
  dw.tableEnd();

  dw.tableLayers(static_cast<int>(scene.layers().size()));
  for (const std::string& layer : scene.layers())
    dxf.writeLayer(dw, DL_LayerData(layer, 0), DL_Attributes("", kBlack, -3, "CONTINUOUS", 1.0));
  dw.tableEnd();

  dw.tableStyle(1);
  const unsigned long text_style = write_text_style(dw);
  dw.tableEnd();

  dxf.writeView(dw);
  dxf.writeUcs(dw);
  dw.tableAppid(1);
  dxf.writeAppid(dw, "ACAD");
  dw.tableEnd();
  write_dimension_style(dw, text_style);
  dxf.writeBlockRecord(dw);
  dw.tableEnd();
  dw.sectionEnd();

  dw.sectionBlocks();
  for (const char* block : {"*Model_Space", "*Paper_Space", "*Paper_Space0"}) {
    dxf.writeBlock(dw, DL_BlockData(block, 0, 0.0, 0.0, 0.0));
    dxf.writeEndBlock(dw, block);
  }
  dw.sectionEnd();
}

/// At most as many handles as the drawing uses: dxflib's header gives FFFF, which a long hole
/// passes, and AutoCAD wants the seed above every handle.
int handle_seed(const ChartScene& scene) {
  std::size_t entities = scene.segments().size();
  for (const ChartText& t : scene.texts()) entities += dxf_text_per_character(t) ? t.text.size() : 1;
  return static_cast<int>(std::min<std::size_t>(entities + 0x10000, 0x7FFFFFFF));
}

void write_header(DxfBuffer& dw, const ChartScene& scene) {
  // as DL_Dxf::writeHeader, with a handle seed that holds
  dw.sectionHeader();
  dw.dxfString(9, "$ACADVER");
  dw.dxfString(1, "AC1015");
  dw.dxfString(9, "$HANDSEED");
  dw.dxfHex(5, handle_seed(scene));
  const ChartBox extent = scene.extent();
  dw.dxfString(9, "$DWGCODEPAGE");
  dw.dxfString(3, "ANSI_936");
  dw.dxfString(9, "$INSUNITS");
  dw.dxfInt(70, 4);
  dw.dxfString(9, "$MEASUREMENT");
  dw.dxfInt(70, 1);
  dw.dxfString(9, "$LUNITS");
  dw.dxfInt(70, 2);
  dw.dxfString(9, "$EXTMIN");
  dw.coord(10, extent.left, extent.bottom);
  dw.dxfString(9, "$EXTMAX");
  dw.coord(10, extent.right, extent.top);
  dw.dxfString(9, "$LIMMIN");
  dw.dxfReal(10, extent.left);
  dw.dxfReal(20, extent.bottom);
  dw.dxfString(9, "$LIMMAX");
  dw.dxfReal(10, extent.right);
  dw.dxfReal(20, extent.top);
  dw.dxfString(9, "$TEXTSTYLE");
  dw.dxfString(7, kStyle);
  dw.sectionEnd();
}

void write_text(DL_Dxf& dxf, DxfBuffer& dw, const ChartText& t, const std::string& layer) {
  const DL_Attributes attributes(layer, kByLayer, -1, "BYLAYER", 1.0);
  const double factor = t.width / t.height;
  const double angle = t.angle * std::numbers::pi / 180;
  if (!dxf_text_per_character(t)) {
    dxf.writeText(dw, DL_TextData(t.x, t.y, 0, 0, 0, 0, t.height, factor, 0, 0, 0, text_value(t.text), kStyle, angle),
                  attributes);
    return;
  }
  for (const CharCell& cell : t.cells()) {
    if (cell.ch == U' ') continue;
    std::string ch;
    append_utf8(ch, cell.ch);
    ch = text_value(ch);
    dxf.writeText(dw, DL_TextData(cell.box.left, cell.box.bottom, 0, 0, 0, 0, t.height, factor, 0, 0, 0, ch, kStyle, angle),
                  attributes);
  }
}

}  // namespace

bool dxf_text_per_character(const ChartText& text) { return text.vertical || text.spacing != 0; }

int dxf_lineweight(double pen_mm) {
  static constexpr std::array<int, 24> kWeights{0,  5,  9,  13, 15, 18,  20,  25,  30,  35,  40,  50,
                                                53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};
  const double hundredths = pen_mm * 100;
  int best = kWeights[0];
  for (const int w : kWeights)
    if (std::abs(w - hundredths) < std::abs(best - hundredths)) best = w;
  return best;
}

std::string dxf_bytes(const ChartScene& scene) {
  DL_Dxf dxf;
  DxfBuffer dw;
  dw.bytes().reserve(4096 + scene.segments().size() * 200 + scene.texts().size() * 240);
  dw.comment("Zelmar 钻孔综合柱状图");  // tells a drawing of ours from other files
  dw.comment("dxflib " DL_VERSION);
  write_header(dw, scene);
  write_tables(dxf, dw, scene);
  dw.sectionEntities();
  const auto& layers = scene.layers();
  for (const ChartSegment& s : scene.segments())
    dxf.writeLine(dw, DL_LineData(s.x1, s.y1, 0, s.x2, s.y2, 0),
                  DL_Attributes(layers[s.layer], kByLayer, dxf_lineweight(s.pen), "BYLAYER", 1.0));
  for (const ChartText& t : scene.texts()) write_text(dxf, dw, t, layers[t.layer]);
  dw.sectionEnd();
  dxf.writeObjects(dw);
  dxf.writeObjectsEnd(dw);
  dw.dxfEOF();
  return std::move(dw.bytes());
}

}  // namespace zelmar
