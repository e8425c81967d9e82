#include "core/lithology/builtin_patterns.h"

namespace zelmar {
namespace {

// Tiles in millimetres of the printed chart, x to the right and y down from the tile's top-left
// corner, in the notation of tile_notation.h. Grain size reads as dot size and pitch (coarse sand
// D, medium m, fine d, silt triplets of fine dots, clay and mud dashes); fills are a lattice;
// intrusive rocks are crosses (+ felsic, x intermediate, x with dashes mafic, starred x
// ultramafic, T alkaline), their porphyries the parent's tile with phenocrysts (small
// rectangles); volcanic rocks v marks, pyroclastic rocks inverted v marks; metamorphic rocks
// waves and dashes; altered rocks small tildes; veins paired oblique strokes; ores solid or
// outlined crystal marks; carbonate-derived rocks keep the brick.
#define ZELMAR_HATCH "0,2.5-2.5,0; 0,5-5,0; 2.5,5-5,2.5"
#define ZELMAR_LATTICE "0,5-5,0; 0,0-5,5"
#define ZELMAR_BRICK "H(0); H(2.5); 0,0-0,2.5; 3.5,2.5-3.5,5"
#define ZELMAR_MEDIUM_SAND "m(0.42,0.75) m(2.08,0.75) m(3.75,0.75) m(1.25,2.25) m(2.92,2.25) m(4.58,2.25)"
#define ZELMAR_SHALE "0.25,0.6-3.75,0.6; 2.75,1.8-5,1.8; 0,1.8-1.25,1.8"
#define ZELMAR_MUD "0.25,1-2.25,1; 2.75,3-4.75,3"
#define ZELMAR_SILICA "0.4,0.95-2.1,0.95; 1.25,0.95-1.25,0.35; 2.9,2.45-4.6,2.45; 3.75,2.45-3.75,1.85"
#define ZELMAR_GYPSUM "0.95,0.5-0.95,1.5; 1.55,0.5-1.55,1.5; 3.45,2.5-3.45,3.5; 4.05,2.5-4.05,3.5"
#define ZELMAR_SALT "box(0.75,0.5,1.75,1.5) box(3.25,2.5,4.25,3.5)"
#define ZELMAR_ANDESITE "V(1.25,0.7) V(3.75,2.7)"
#define ZELMAR_TRACHYTE "V(1.25,0.9) 0.65,0.6-1.85,0.6"
#define ZELMAR_GRANITE_CROSS "+(1.25,1.25,0.7)"
#define ZELMAR_DIORITE "x(1.25,1.25,0.6) x(3.75,3.75,0.6)"
#define ZELMAR_GABBRO ZELMAR_DIORITE "; 3,1.25-4.5,1.25; 0.5,3.75-2,3.75"
#define ZELMAR_PERIDOTITE "x(1.25,1.25,0.6) 0.55,1.25-1.95,1.25; x(3.75,3.75,0.6) 3.05,3.75-4.45,3.75"
#define ZELMAR_PYROXENITE "x(1.25,1.25,0.6) 1.25,0.55-1.25,1.95; x(3.75,3.75,0.6) 3.75,3.05-3.75,4.45"
#define ZELMAR_SYENITE "0.65,0.75-1.85,0.75; 1.25,0.75-1.25,1.75; 3.15,3.25-4.35,3.25; 3.75,3.25-3.75,4.25"
#define ZELMAR_PHENOCRYSTS "box(3.15,0.95,4.35,1.55) box(0.65,3.45,1.85,4.05)"
#define ZELMAR_SCHIST "p 0,1.25-1.75,0.75-3.5,1.25-5.25,1.75-7,1.25"
#define ZELMAR_VEIN "0.6,2-2,0.6; 1,2.4-2.4,1"
#define ZELMAR_ALTERED "p 0.65,1.15-1.05,0.85-1.45,1.15-1.85,0.85; p 3.15,3.15-3.55,2.85-3.95,3.15-4.35,2.85"
#define ZELMAR_MYLONITE "H(0.6)"

constexpr std::string_view kSoils = "松散堆积物及土", kClastic = "碎屑岩", kArgillaceous = "泥质岩",
                           kCarbonate = "碳酸盐岩", kSiliceous = "硅质岩", kEvaporite = "蒸发岩", kCoal = "含煤岩系",
                           kLava = "火山熔岩", kPyroclastic = "火山碎屑岩", kUltramafic = "超基性侵入岩",
                           kMafic = "基性侵入岩", kIntermediate = "中性侵入岩", kAlkaline = "碱性侵入岩",
                           kFelsic = "酸性侵入岩", kPorphyry = "斑岩及玢岩", kVein = "脉岩及脉体",
                           kMetamorphic = "变质岩", kFault = "动力变质岩及断层岩", kAltered = "蚀变岩", kOre = "矿石";
constexpr std::string_view kFamilies[] = {kSoils,     kClastic,      kArgillaceous, kCarbonate,    kSiliceous,
                                          kEvaporite, kCoal,         kLava,         kPyroclastic,  kUltramafic,
                                          kMafic,     kIntermediate, kAlkaline,     kFelsic,       kPorphyry,
                                          kVein,      kMetamorphic,  kFault,        kAltered,      kOre};

constexpr std::string_view kPractice = "common practice", kChoice = "choice",
                           kPorphyryPractice = "common practice (parent's tile with phenocrysts)";

// clang-format off
constexpr BuiltinPattern kPatterns[] = {
    // name, family, synonyms, tile width, tile height, segments, source
    {"黏土", kSoils, "黏性土、粉质黏土、亚黏土、膨胀土", 5, 5, ZELMAR_HATCH "; 1.2,1.9-2.5,1.9; 2.5,3.1-3.8,3.1", kChoice},
    {"粉土", kSoils, "亚砂土、砂质粉土、黏质粉土", 5, 5, ZELMAR_HATCH "; d(1.25,2.5) d(2.5,1.25) d(2.5,3.75) d(3.75,2.5)", kChoice},
    {"砂土", kSoils, "砂、中砂、砂性土、砂类土", 5, 3, ZELMAR_MEDIUM_SAND, kPractice},
    {"砂砾石", kSoils, "砂砾、砂卵石、卵石、圆砾、砾石、砂砾岩、卵石土", 7, 5,
     "hex(1.75,1.5,0.8) m(4.5,1.2) m(6,2.2) m(0.9,3.8) m(3,3.7) m(5.2,4.1)", "common practice; FGDC 601"},
    {"碎石土", kSoils, "碎石、角砾土、块石、碎块石、角砾、块石土", 7, 5, "tri(1.75,1.4,1.6) itri(5.25,3.6,1.6) m(4.8,1.2) m(1.6,3.9)", kPractice},
    {"含砾黏土", kSoils, "含砾粉质黏土、砾质黏土", 5, 5, ZELMAR_HATCH "; 1.2,1.9-2.5,1.9; hex(3.1,3.1,0.6)", kChoice},
    {"素填土", kSoils, "填土、人工填土", 5, 5, ZELMAR_LATTICE "; m(1,2.5) m(4,2.5)", kChoice},
    {"杂填土", kSoils, "建筑垃圾、生活垃圾", 5, 5, ZELMAR_LATTICE "; tri(2.5,1,0.9) hex(2.5,4,0.45)", kChoice},
    {"冲填土", kSoils, "吹填土", 5, 5, ZELMAR_LATTICE "; 1.9,1.1-3.1,1.1; 1.9,3.9-3.1,3.9", kChoice},
    {"耕土", kSoils, "种植土、耕植土", 5, 4, "V(1.25,0.5) 1.25,0.4-1.25,1.5; V(3.75,2.5) 3.75,2.4-3.75,3.5; m(3.75,1) m(1.25,3)", kChoice},
    {"淤泥", kSoils, "", 5, 2.5, "H(0); p 0.5,1.45-1,1.05-1.5,1.45-2,1.05; p 3,1.45-3.5,1.05-4,1.45-4.5,1.05", kChoice},
    {"淤泥质土", kSoils, "软土", 5, 2.5, "H(0); p 0.5,1.45-1,1.05-1.5,1.45-2,1.05; 3,1.25-4.5,1.25", kChoice},
    {"泥炭", kSoils, "泥炭土、泥炭质土、泥炭层", 5, 2.5, "H(0); H(0.25); 1.2,0.9-1.2,2; 3.7,0.9-3.7,2", kChoice},
    {"黄土", kSoils, "黄土状土、湿陷性黄土", 5, 4, "1.25,0.4-1.25,1.6; 3.75,2.4-3.75,3.6; m(3.75,1) m(1.25,3)", kChoice},
    {"漂石", kSoils, "漂石土、巨砾", 7, 5, "oct(2.5,2.5,1.2) m(5.2,1.2) m(6,3.6) m(4.6,4.4) m(0.6,4.5)", kPractice},
    {"残积土", kSoils, "残积层", 5, 5, "tri(1.25,1.4,1) 2.75,1.25-4.25,1.25; itri(3.75,3.6,1) 0.5,3.75-2,3.75", kChoice},
    {"盐渍土", kSoils, "盐土、盐碱土", 5, 5, ZELMAR_HATCH "; box(1.6,1.6,2.2,2.2) box(2.8,2.8,3.4,3.4)", kChoice},

    {"砾岩", kClastic, "细砾岩、底砾岩", 7, 5, "hex(1.75,1.25,0.8) hex(5.25,3.75,0.8)", "common practice; FGDC 601"},
    {"巨砾岩", kClastic, "漂砾岩", 7, 7, "oct(1.75,1.75,1.2) oct(5.25,5.25,1.2)", kPractice},
    {"角砾岩", kClastic, "沉积角砾岩", 7, 5, "tri(1.75,1.4,1.6) itri(5.25,3.6,1.6)", "common practice; FGDC 605"},
    {"粗粒砂岩", kClastic, "粗砂岩、含砾粗砂岩、粗砂、砾砂", 5, 5, "D(0.63,1.25) D(3.13,1.25) D(1.88,3.75) D(4.38,3.75)", kPractice},
    {"中粒砂岩", kClastic, "中砂岩", 5, 3, ZELMAR_MEDIUM_SAND, "common practice; FGDC 607"},
    {"细粒砂岩", kClastic, "细砂岩、细砂、粉砂", 5, 2.5,
     "d(0.31,0.63) d(1.56,0.63) d(2.81,0.63) d(4.06,0.63) d(0.94,1.88) d(2.19,1.88) d(3.44,1.88) d(4.69,1.88)", kPractice},
    {"砂岩", kClastic, "石英砂岩、长石砂岩、岩屑砂岩、杂砂岩", 5, 3, ZELMAR_MEDIUM_SAND, kPractice},
    {"粉砂岩", kClastic, "泥质粉砂岩", 2.5, 3, "d(0.23,0.75) d(0.63,0.75) d(1.03,0.75) d(1.48,2.25) d(1.88,2.25) d(2.28,2.25)", "choice; FGDC 616"},

    {"泥岩", kArgillaceous, "黏土岩、泥质岩", 5, 4, ZELMAR_MUD, "common practice; FGDC 620"},
    {"页岩", kArgillaceous, "泥页岩", 5, 2.4, ZELMAR_SHALE, kPractice},
    {"铝土岩", kArgillaceous, "铝土质岩、铝质岩", 5, 4, "0.25,1-2.25,1; hex(3.75,1,0.35); 2.75,3-4.75,3; hex(1.25,3,0.35)", kChoice},
    {"膨润土", kArgillaceous, "膨润土岩、斑脱岩", 5, 4, ZELMAR_MUD "; d(3.75,1) d(1.25,3)", kChoice},
    {"高岭土", kArgillaceous, "高岭岩、高岭土岩", 5, 4, ZELMAR_MUD "; box(3.45,0.7,4.05,1.3) box(0.95,2.7,1.55,3.3)", kChoice},

    {"灰岩", kCarbonate, "鲕状灰岩、生屑灰岩、碳酸盐岩", 7, 5, ZELMAR_BRICK, "common practice; FGDC 627"},
    {"白云岩", kCarbonate, "白云石岩", 7, 5, "H(0); H(2.5); 1.4,0-0,2.5; 4.9,2.5-3.5,5", "common practice; FGDC 642"},
    {"泥灰岩", kCarbonate, "灰泥岩", 7, 5, ZELMAR_BRICK "; 2.5,1.25-4.5,1.25; 6,3.75-7,3.75; 0,3.75-1,3.75", "choice; FGDC 623"},
    {"白垩", kCarbonate, "白垩土", 7, 5, "H(0); H(2.5); d(1.75,1.25) d(5.25,1.25) d(3.5,3.75) d(0.5,3.75)", kChoice},
    {"钙华", kCarbonate, "泉华、石灰华", 7, 5, ZELMAR_BRICK "; hex(1.75,1.25,0.45) hex(5.25,3.75,0.45)", kChoice},
    {"菱镁岩", kCarbonate, "", 7, 5, "H(0); H(2.5); 0,0-0,2.5; 0.35,0-0.35,2.5; 3.5,2.5-3.5,5; 3.85,2.5-3.85,5", kChoice},

    {"硅质岩", kSiliceous, "硅岩、硅质层", 5, 3, ZELMAR_SILICA, kChoice},
    {"燧石岩", kSiliceous, "燧石、燧石层", 5, 3, ZELMAR_SILICA "; fill(3.2,0.6,4.3,0.9) fill(0.7,2.1,1.8,2.4)", kChoice},
    {"碧玉岩", kSiliceous, "碧玉", 5, 3, ZELMAR_SILICA "; m(3.5,0.75) m(4.1,0.75) m(1,2.25) m(1.6,2.25)", kChoice},
    {"硅藻土", kSiliceous, "硅藻岩", 5, 3, ZELMAR_SILICA "; hex(3.75,0.75,0.35) hex(1.25,2.25,0.35)", kChoice},

    {"石膏", kEvaporite, "石膏层、石膏岩", 5, 4, ZELMAR_GYPSUM, kChoice},
    {"硬石膏", kEvaporite, "硬石膏岩", 5, 4, ZELMAR_GYPSUM "; 0.95,0.5-1.55,0.5; 3.45,2.5-4.05,2.5", kChoice},
    {"岩盐", kEvaporite, "盐岩、石盐、石盐岩", 5, 4, ZELMAR_SALT, kChoice},
    {"钾盐", kEvaporite, "钾石盐、钾盐岩、钾石盐岩、光卤石岩、光卤石", 5, 4, ZELMAR_SALT "; 0.75,1.5-1.75,0.5; 3.25,3.5-4.25,2.5", kChoice},
    {"芒硝", kEvaporite, "芒硝岩、钙芒硝", 5, 4, ZELMAR_SALT "; d(1.25,1) d(3.75,3)", kChoice},

    {"炭质页岩", kCoal, "炭质泥岩", 5, 2.4, ZELMAR_SHALE "; 0.25,0.85-3.75,0.85", "choice; FGDC 624"},
    {"煤", kCoal, "煤层、煤线", 5, 0.25, "0,0.12-5,0.12", "common practice (black); hatch is a choice"},

    {"玄武岩", kLava, "气孔状玄武岩、杏仁状玄武岩", 5, 4, "V(1.25,0.7) V(3.75,2.7); 2.7,1.2-3.9,1.2; 0.65,3.2-1.85,3.2", "choice; FGDC 717"},
    {"安山岩", kLava, "粗安岩、安粗岩", 5, 4, ZELMAR_ANDESITE, kPractice},
    {"流纹岩", kLava, "英安岩", 7, 4, "p 0,0.6-3.5,1-7,0.6; V(1.75,1.9) V(5.25,1.9)", kChoice},
    {"粗面岩", kLava, "", 5, 4, ZELMAR_TRACHYTE "; V(3.75,2.9) 3.15,2.6-4.35,2.6", kChoice},
    {"细碧岩", kLava, "", 5, 4, ZELMAR_ANDESITE "; d(3.35,1.2) d(3.75,1.2) d(4.15,1.2) d(0.85,3.2) d(1.25,3.2) d(1.65,3.2)", kChoice},
    {"角斑岩", kLava, "", 5, 4, ZELMAR_ANDESITE "; +(3.75,1.2,0.4) +(1.25,3.2,0.4)", kChoice},
    {"珍珠岩", kLava, "", 5, 4, ZELMAR_ANDESITE "; hex(3.75,1.2,0.4) hex(1.25,3.2,0.4)", kChoice},
    {"松脂岩", kLava, "", 5, 4, ZELMAR_ANDESITE "; D(3.75,1.2) D(1.25,3.2)", kChoice},
    {"响岩", kLava, "", 5, 4, ZELMAR_ANDESITE "; 3.75,0.7-3.75,1.7; 1.25,2.7-1.25,3.7", kChoice},
    {"苦橄岩", kLava, "科马提岩、麦美奇岩", 5, 4, ZELMAR_ANDESITE "; x(3.75,1.2,0.4) 3.3,1.2-4.2,1.2; x(1.25,3.2,0.4) 0.8,3.2-1.7,3.2", kChoice},
    {"黑曜岩", kLava, "黑曜石、火山玻璃", 5, 4, ZELMAR_ANDESITE "; fill(3.2,1.1,4.3,1.3) fill(0.7,3.1,1.8,3.3)", kChoice},
    {"浮岩", kLava, "浮石", 5, 4, ZELMAR_ANDESITE "; hex(3.5,1.2,0.22) hex(4.1,1.2,0.22) hex(1,3.2,0.22) hex(1.6,3.2,0.22)", kChoice},

    {"凝灰岩", kPyroclastic, "晶屑凝灰岩、岩屑凝灰岩、熔结凝灰岩、沉凝灰岩", 5, 4,
     "L(1.25,0.7) L(3.75,2.7) d(3.2,1.2) d(4.3,1.2) d(0.7,3.2) d(1.8,3.2)", "choice; FGDC 711"},
    {"火山角砾岩", kPyroclastic, "火山角砾、熔结角砾岩", 7, 5, "tri(1.75,1.5,1.4) L(5.25,1) L(1.75,3.2) itri(5.25,3.6,1.4)", kChoice},
    {"集块岩", kPyroclastic, "火山集块岩", 7, 5, "oct(1.75,1.5,1) L(5.25,1) L(1.75,3.3) oct(5.25,3.75,1)", kChoice},
    {"凝灰熔岩", kPyroclastic, "", 5, 4, "V(1.25,0.7) L(3.75,2.7) d(3.2,1.2) d(4.3,1.2) d(0.7,3.2) d(1.8,3.2)", kChoice},
    {"角砾熔岩", kPyroclastic, "", 7, 5, "tri(1.75,1.5,1.4) V(5.25,1) V(1.75,3.2) itri(5.25,3.6,1.4)", kChoice},
    {"集块熔岩", kPyroclastic, "", 7, 5, "oct(1.75,1.5,1) V(5.25,1) V(1.75,3.3) oct(5.25,3.75,1)", kChoice},
    {"火山碎屑岩", kPyroclastic, "火山碎屑", 5, 4, "L(1.25,0.7) tri(3.75,1.3,0.9) L(3.75,2.7) tri(1.25,3.3,0.9)", kChoice},

    {"橄榄岩", kUltramafic, "", 5, 5, ZELMAR_PERIDOTITE, kChoice},
    {"纯橄岩", kUltramafic, "纯橄榄岩", 5, 5, ZELMAR_PERIDOTITE "; m(3.75,1.25) m(1.25,3.75)", kChoice},
    {"辉石岩", kUltramafic, "", 5, 5, ZELMAR_PYROXENITE, kChoice},
    {"角闪石岩", kUltramafic, "", 5, 5, ZELMAR_PYROXENITE "; 3.2,1.6-4.3,0.9; 0.7,4.1-1.8,3.4", kChoice},
    {"金伯利岩", kUltramafic, "", 5, 5, ZELMAR_PERIDOTITE "; hex(3.75,1.25,0.45) hex(1.25,3.75,0.45)", kChoice},

    {"辉长岩", kMafic, "辉绿岩", 5, 5, ZELMAR_GABBRO, kChoice},
    {"苏长岩", kMafic, "", 5, 5, ZELMAR_DIORITE "; 3.75,0.5-3.75,2; 1.25,3-1.25,4.5", kChoice},
    {"斜长岩", kMafic, "", 5, 5,
     "x(1.25,1.25,0.4) 2.9,1.05-4.6,1.05; 2.9,1.45-4.6,1.45; x(3.75,3.75,0.4) 0.4,3.55-2.1,3.55; 0.4,3.95-2.1,3.95", kChoice},
    {"橄长岩", kMafic, "", 5, 5, ZELMAR_GABBRO "; m(3.75,0.4) m(1.25,2.9)", kChoice},

    {"闪长岩", kIntermediate, "石英闪长岩、闪长玢岩", 5, 5, ZELMAR_DIORITE, kChoice},
    {"二长岩", kIntermediate, "", 5, 5, ZELMAR_GRANITE_CROSS " x(3.75,3.75,0.6)", kChoice},

    {"正长岩", kAlkaline, "", 5, 5, ZELMAR_SYENITE, kChoice},
    {"霞石正长岩", kAlkaline, "", 5, 5, ZELMAR_SYENITE "; m(3.75,1.25) m(1.25,3.75)", kChoice},
    {"碳酸岩", kAlkaline, "", 5, 5, ZELMAR_SYENITE "; 3.2,1.1-4.3,1.1; 3.2,1.4-4.3,1.4; 0.7,3.6-1.8,3.6; 0.7,3.9-1.8,3.9", kChoice},

    {"花岗岩", kFelsic, "花岗石、二长花岗岩、钾长花岗岩、黑云母花岗岩", 5, 5, "+(1.25,1.25,0.8) +(3.75,3.75,0.8)", "common practice; FGDC 718"},
    {"花岗闪长岩", kFelsic, "", 5, 5, "+(1.25,1.25,0.7) x(3.75,1.25,0.6) x(1.25,3.75,0.6) +(3.75,3.75,0.7)", kChoice},
    {"白岗岩", kFelsic, "", 7, 7, "+(1.75,1.75,0.8) +(5.25,5.25,0.8)", kChoice},

    {"花岗斑岩", kPorphyry, "石英斑岩、斑状花岗岩", 5, 5, ZELMAR_GRANITE_CROSS " +(3.75,3.75,0.7) " ZELMAR_PHENOCRYSTS, kChoice},
    {"花岗闪长斑岩", kPorphyry, "", 10, 5,
     "+(1.25,1.25,0.7) box(3.15,0.95,4.35,1.55) x(6.25,1.25,0.6) box(8.15,0.95,9.35,1.55); "
     "box(0.65,3.45,1.85,4.05) x(3.75,3.75,0.6) box(5.65,3.45,6.85,4.05) +(8.75,3.75,0.7)", kPorphyryPractice},
    {"闪长斑岩", kPorphyry, "", 5, 5, ZELMAR_DIORITE "; " ZELMAR_PHENOCRYSTS, kPorphyryPractice},
    {"二长斑岩", kPorphyry, "", 5, 5, ZELMAR_GRANITE_CROSS " x(3.75,3.75,0.6); " ZELMAR_PHENOCRYSTS, kPorphyryPractice},
    {"正长斑岩", kPorphyry, "", 5, 5, ZELMAR_SYENITE "; " ZELMAR_PHENOCRYSTS, kPorphyryPractice},
    {"辉绿玢岩", kPorphyry, "辉长玢岩", 5, 5,
     ZELMAR_DIORITE "; 3,0.8-4.5,0.8; 0.5,3.3-2,3.3; box(3.15,1.3,4.35,1.8) box(0.65,3.8,1.85,4.3)", kPorphyryPractice},
    {"安山玢岩", kPorphyry, "", 5, 4, ZELMAR_ANDESITE "; box(3.15,0.95,4.35,1.45) box(0.65,2.95,1.85,3.45)", kPorphyryPractice},
    {"玄武玢岩", kPorphyry, "", 5, 4, "V(1.25,0.7) box(3.15,0.95,4.35,1.45); V(3.75,2.7) 0.65,3.2-1.85,3.2", kPorphyryPractice},
    {"英安斑岩", kPorphyry, "流纹斑岩", 7, 4, "p 0,0.6-3.5,1-7,0.6; V(1.75,1.9) box(4.65,2.15,5.85,2.65)", kPorphyryPractice},
    {"粗面斑岩", kPorphyry, "", 5, 4, ZELMAR_TRACHYTE "; box(3.15,2.85,4.35,3.35)", kPorphyryPractice},
    {"斑岩", kPorphyry, "", 5, 4, "box(0.65,0.75,1.85,1.25) d(3.5,1) d(4,1) box(3.15,2.75,4.35,3.25) d(1,3) d(1.5,3)", kChoice},
    {"玢岩", kPorphyry, "", 5, 4, "box(0.65,0.75,1.85,1.25) 3.4,1.3-4.1,0.7; box(3.15,2.75,4.35,3.25) 0.9,3.3-1.6,2.7", kChoice},

    {"伟晶岩", kVein, "伟晶岩脉", 7, 7, "+(1.75,1.75,1.2) +(5.25,5.25,1.2) +(5.25,1.75,0.4) +(1.75,5.25,0.4)", kChoice},
    {"细晶岩", kVein, "细晶岩脉", 2.5, 2.5, "+(0.625,0.625,0.35) +(1.875,1.875,0.35)", kChoice},
    {"煌斑岩", kVein, "云煌岩、闪斜煌岩、煌斑岩脉", 5, 5, "x(1.25,1.25,0.45) D(3.75,1.25) x(3.75,3.75,0.45) D(1.25,3.75)", kChoice},
    {"脉体", kVein, "矿脉、脉岩", 5, 5, ZELMAR_VEIN "; 3.1,4.5-4.5,3.1; 3.5,4.9-4.9,3.5", kChoice},
    {"石英脉", kVein, "石英岩脉、石英细脉、石英网脉、脉石英", 5, 5, ZELMAR_VEIN "; m(3.4,3.75) m(4.1,3.75) m(3.75,3.2) m(3.75,4.3)", kChoice},
    {"方解石脉", kVein, "方解石细脉", 5, 5, ZELMAR_VEIN "; p 3.2,4.1-3.6,3.4-4.3,3.4-3.9,4.1-3.2,4.1", kChoice},
    {"萤石脉", kVein, "", 5, 5, ZELMAR_VEIN "; box(3.35,3.35,4.15,4.15)", kChoice},
    {"重晶石脉", kVein, "", 5, 5, ZELMAR_VEIN "; fill(3.2,3.6,4.3,3.9)", kChoice},

    {"大理岩", kMetamorphic, "大理石、白云石大理岩", 7, 5, "0,0-2.5,0; 4.5,0-7,0; 0,0-0,2.5; 1,2.5-6,2.5; 3.5,2.5-3.5,5", kChoice},
    {"片岩", kMetamorphic, "云母片岩、石英片岩、绿泥石片岩", 7, 2.5, ZELMAR_SCHIST, "common practice; FGDC 705"},
    {"片麻岩", kMetamorphic, "花岗片麻岩、斜长片麻岩", 7, 5, ZELMAR_SCHIST "; 0.5,3.75-2.5,3.75; 4,3.75-6,3.75", "choice; FGDC 708"},
    {"板岩", kMetamorphic, "炭质板岩、硅质板岩", 7, 3.5, "0.5,0.9-6.5,0.9; 4,2.6-7,2.6; 0,2.6-3,2.6; 5,2.1-5.8,1.4", kChoice},
    {"千枚岩", kMetamorphic, "绢云母千枚岩", 7, 3, "p 0.5,0.9-1.5,0.5-2.5,0.9-3.5,0.5; p 3.75,2.4-4.75,2-5.75,2.4-6.75,2", kChoice},
    {"石英岩", kMetamorphic, "变质石英砂岩", 7, 5, ZELMAR_BRICK "; m(2.5,1.25) m(4.5,1.25) m(1,3.75) m(6,3.75)", kChoice},
    {"角岩", kMetamorphic, "角页岩", 5, 5, "0.5,0.8-1.6,1.4; 2.8,1.2-3.6,0.4; 1,3.6-1.8,2.9; 3.3,3.3-4.5,3.9; 3.9,1.8-4.5,2.5; 0.4,2.2-1.3,2.2", kChoice},
    {"混合岩", kMetamorphic, "", 7, 5, ZELMAR_SCHIST "; +(1.75,3.75,0.6) +(5.25,3.75,0.6)", kChoice},
    {"变粒岩", kMetamorphic, "", 5, 3, "0.3,0.75-1.7,0.75; m(2.5,0.75) 3.3,0.75-4.7,0.75; m(1.25,2.25) 2.05,2.25-3.45,2.25; m(4.25,2.25)", kChoice},
    {"浅粒岩", kMetamorphic, "", 5, 3, "0.5,0.75-1.5,0.75; d(2.5,0.75) d(4,0.75); 3,2.25-4,2.25; d(1.5,2.25)", kChoice},
    {"麻粒岩", kMetamorphic, "粒变岩", 5, 3, "p 0.3,0.95-0.9,0.55-1.5,0.95-2.1,0.55; D(3.5,0.75); p 2.8,2.45-3.4,2.05-4,2.45-4.6,2.05; D(1,2.25)", kChoice},
    {"榴辉岩", kMetamorphic, "", 5, 5, "hex(1.25,1.25,0.5) p 2.6,1.35-3.2,1.05-3.8,1.35-4.4,1.05; hex(3.75,3.75,0.5) p 0.1,3.85-0.7,3.55-1.3,3.85-1.9,3.55", kChoice},
    {"角闪岩", kMetamorphic, "", 5, 3, "0.5,1.1-1.5,0.4; 3,1.1-4,0.4; 1.75,2.6-2.75,1.9; 4,2.6-4.9,1.97", kChoice},
    {"蛇纹岩", kMetamorphic, "", 7, 5, ZELMAR_SCHIST "; x(1.75,3.75,0.5) 1.1,3.75-2.4,3.75; x(5.25,3.75,0.5) 4.6,3.75-5.9,3.75", kChoice},
    {"钙硅酸盐岩", kMetamorphic, "", 7, 5, "H(0); 0,0-0,2.5; 3.5,2.5-3.5,5; p 0,2.5-1.75,2.2-3.5,2.5-5.25,2.8-7,2.5", kChoice},
    {"透闪石岩", kMetamorphic, "透闪岩、阳起石岩", 7, 5, ZELMAR_SCHIST "; 1.2,4.2-1.8,3.2; 1.8,4.2-2.4,3.2; 4.7,4.2-5.3,3.2; 5.3,4.2-5.9,3.2", kChoice},
    {"滑石岩", kMetamorphic, "", 7, 5, ZELMAR_SCHIST "; m(1.75,3.75) m(3.5,3.75) m(5.25,3.75)", kChoice},

    {"断层破碎带", kFault, "破碎带、断层角砾岩、构造角砾岩、碎裂岩、碎斑岩、断层泥", 7, 7,
     "0.5,2.5-2.7,0.8; 0.9,0.6-2.5,2.6; 3.8,6.3-6.4,4.4; tri(5.2,1.6,1.4) itri(1.8,5.4,1.4)", kChoice},
    {"糜棱岩", kFault, "", 7, 2.5, ZELMAR_MYLONITE "; p 1,1.9-2.5,1.5-4,1.9-2.5,2.3-1,1.9", kChoice},
    {"千糜岩", kFault, "", 7, 2.5, ZELMAR_MYLONITE "; p 0.5,1.9-1.5,1.5-2.5,1.9-3.5,1.5; p 4,1.9-5,1.5-6,1.9", kChoice},

    {"矽卡岩", kAltered, "", 7, 5, ZELMAR_BRICK "; x(1.75,1.25,0.45) x(5.25,3.75,0.45)", kChoice},
    {"石榴子石矽卡岩", kAltered, "石榴石矽卡岩", 7, 5, ZELMAR_BRICK "; x(1.75,1.25,0.45) hex(5.25,3.75,0.5)", kChoice},
    {"透辉石矽卡岩", kAltered, "辉石矽卡岩", 7, 5, ZELMAR_BRICK "; x(1.75,1.25,0.45) box(4.75,3.5,5.75,4)", kChoice},
    {"镁矽卡岩", kAltered, "", 7, 5, ZELMAR_BRICK "; x(1.75,1.25,0.45) m(4.9,3.75) m(5.6,3.75)", kChoice},
    {"蚀变岩", kAltered, "蚀变带", 5, 4, ZELMAR_ALTERED, kChoice},
    {"云英岩", kAltered, "", 5, 4, ZELMAR_ALTERED "; +(3.75,1,0.4) +(1.25,3,0.4)", kChoice},
    {"绢英岩", kAltered, "", 5, 4, ZELMAR_ALTERED "; 3.2,0.85-4.3,0.85; 3.2,1.15-4.3,1.15; 0.7,2.85-1.8,2.85; 0.7,3.15-1.8,3.15", kChoice},
    {"青磐岩", kAltered, "青盘岩", 5, 4, ZELMAR_ALTERED "; hex(3.75,1,0.35) hex(1.25,3,0.35)", kChoice},
    {"次生石英岩", kAltered, "", 5, 4, ZELMAR_ALTERED "; m(3.4,1) m(4.1,1) m(0.9,3) m(1.6,3)", kChoice},
    {"硅化岩", kAltered, "硅化带、硅帽", 5, 4, ZELMAR_ALTERED "; 3.15,1.2-4.35,1.2; 3.75,1.2-3.75,0.6; 0.65,3.2-1.85,3.2; 1.25,3.2-1.25,2.6", kChoice},
    {"钠长岩", kAltered, "钠长石岩", 5, 4, ZELMAR_ALTERED "; box(3.2,0.8,4.3,1.2) box(0.7,2.8,1.8,3.2)", kChoice},
    {"叶蜡石岩", kAltered, "叶腊石岩", 5, 4, ZELMAR_ALTERED "; p 3.2,1.2-3.75,0.7-4.3,1.2; p 0.7,3.2-1.25,2.7-1.8,3.2", kChoice},

    {"矿体", kOre, "矿化体、矿层", 5, 5, "0,2.5-2.5,0; 0,5-5,0; 2.5,5-5,2.5; 0,2.5-2.5,5; 0,0-5,5; 2.5,0-5,2.5", kChoice},
    {"磁铁矿", kOre, "磁铁矿石", 5, 4, "fill(0.85,0.6,1.65,1.4) fill(3.35,2.6,4.15,3.4)", kChoice},
    {"赤铁矿", kOre, "镜铁矿", 5, 4, "fill(0.55,0.8,1.95,1.2) fill(3.05,2.8,4.45,3.2)", kChoice},
    {"褐铁矿", kOre, "", 5, 4, "fill(0.85,0.6,1.65,1.4) fill(3.35,2.6,4.15,3.4) m(3.75,1) m(1.25,3)", kChoice},
    {"菱铁矿", kOre, "", 5, 4, "p 0.65,1.3-1.05,0.7-1.85,0.7-1.45,1.3-0.65,1.3; d(1.25,1); p 3.15,3.3-3.55,2.7-4.35,2.7-3.95,3.3-3.15,3.3; d(3.75,3)", kChoice},
    {"铬铁矿", kOre, "", 5, 4, "fill(0.45,0.75,0.95,1.25) fill(1.55,0.75,2.05,1.25) fill(2.95,2.75,3.45,3.25) fill(4.05,2.75,4.55,3.25)", kChoice},
    {"黄铁矿", kOre, "硫铁矿", 5, 4, "box(0.85,0.6,1.65,1.4) d(1.25,1) box(3.35,2.6,4.15,3.4) d(3.75,3)", kChoice},
    {"黄铜矿", kOre, "", 5, 4, "box(0.85,0.6,1.65,1.4) 0.85,0.6-1.65,1.4; 0.85,1.4-1.65,0.6; box(3.35,2.6,4.15,3.4) 3.35,2.6-4.15,3.4; 3.35,3.4-4.15,2.6", kChoice},
    {"方铅矿", kOre, "", 5, 4, "box(0.75,0.5,1.75,1.5) fill(1.05,0.8,1.45,1.2) box(3.25,2.5,4.25,3.5) fill(3.55,2.8,3.95,3.2)", kChoice},
    {"闪锌矿", kOre, "", 5, 4, "p 1.25,0.5-1.75,1-1.25,1.5-0.75,1-1.25,0.5; p 3.75,2.5-4.25,3-3.75,3.5-3.25,3-3.75,2.5", kChoice},
    {"辉钼矿", kOre, "", 5, 4, "hex(1.25,1,0.5) 0.75,1-1.75,1; hex(3.75,3,0.5) 3.25,3-4.25,3", kChoice},
    {"白钨矿", kOre, "", 5, 4, "tri(1.25,1.1,0.9) d(1.25,1.1) tri(3.75,3.1,0.9) d(3.75,3.1)", kChoice},
    {"黑钨矿", kOre, "", 5, 4, "fill(1.1,0.4,1.4,1.6) fill(3.6,2.4,3.9,3.6)", kChoice},
    {"锡石", kOre, "", 5, 4, "p 1.25,0.5-1.75,1-1.25,1.5-0.75,1-1.25,0.5; fill(1.15,0.9,1.35,1.1); p 3.75,2.5-4.25,3-3.75,3.5-3.25,3-3.75,2.5; fill(3.65,2.9,3.85,3.1)", kChoice},
    {"毒砂", kOre, "砷黄铁矿", 5, 4, "box(0.75,0.6,1.75,1.4) 0.75,1.4-1.75,0.6; box(3.25,2.6,4.25,3.4) 3.25,3.4-4.25,2.6", kChoice},
    {"铝土矿", kOre, "", 5, 4, "hex(1.25,1,0.45) fill(1.1,0.9,1.4,1.1) hex(3.75,3,0.45) fill(3.6,2.9,3.9,3.1)", kChoice},
    {"锰矿", kOre, "软锰矿、硬锰矿", 5, 4, "hex(1.25,1,0.55) fill(1,0.75,1.5,1.25) hex(3.75,3,0.55) fill(3.5,2.75,4,3.25)", kChoice},
    {"磷块岩", kOre, "磷矿、磷矿石、磷灰岩", 5, 4, "hex(1.25,1,0.45) 2.75,1-4.25,1; hex(3.75,3,0.45) 0.25,3-1.75,3", kChoice},
};
// clang-format on

}  // namespace

std::span<const BuiltinPattern> builtin_patterns() { return kPatterns; }

std::span<const std::string_view> builtin_families() { return kFamilies; }

}  // namespace zelmar
