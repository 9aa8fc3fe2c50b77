// The built-in stroke font: the glyph string of every code page 866 code, as the readable table
// below, and the packed form (two stroke symbols per byte) that select_glyph hands out, built
// from the table by the compiler.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "grap/grap.h"

namespace karven {
namespace {

// A row that borrows another code's glyph carries this wrapper instead of a bare number, so that
// overload resolution on GlyphSource can tell the two kinds of row apart. An int does not convert
// to Shared by itself: a row written {130, 66} matches neither constructor and fails to compile. A
// bare 0 would be taken as a null const char*, from which a string_view cannot be built in a
// constant expression, so that slip stops the build as well.
struct Shared {
    int code;
};
// Gives the table rows a short spelling for the wrapper. The number is not checked here; pack
// decides whether it names a usable row, because only there is the whole table available.
constexpr Shared shared(int code) { return Shared{code}; }

// One row of the table: a glyph string of its own, or the code whose string it shares.
struct GlyphSource {
    // The length of the view is found by counting up to the terminating zero, which happens during
    // compilation for the rows of kGlyphSource. The view does not own its text; string literals
    // have static storage, so it stays valid. same_as keeps its default of -1, which is how
    // packed_size and pack recognise a row with its own string.
    constexpr GlyphSource(int c, const char* s) : code(c), strokes(s) {}
    // Leaves strokes empty and sets same_as instead, so a row has either a string or a target.
    // Code that reads strokes has to look at same_as first, since an empty view here is normal and
    // not an error.
    constexpr GlyphSource(int c, Shared s) : code(c), same_as(s.code) {}
    // Repeats the row's position in the table. Look-ups go by position, not by this field; its use
    // is to let pack prove that the two agree, so it must be kept in step when rows are moved.
    int code;
    // One character per stroke symbol, in drawing order. It has to have an even, non-zero length
    // and use the sixteen characters of kNibbleSymbols, or pack refuses it.
    std::string_view strokes;
    // The code whose glyph is borrowed, or -1 for none. Zero cannot serve as the "none" value
    // because code 0 is a real target: codes 32 and 255 both borrow from it.
    int same_as = -1;
};

// Glyph units, pen point at (0, 0), x right, y down; the cell is x -2..3, y -3..4.
// U D L R up, down, left, right; E F G H up-right, down-right, down-left, up-left; a digit 2-7
// repeats the move; B moves without drawing; N draws and returns.
constexpr GlyphSource kGlyphSource[256] = {
    {0, "BR"},                                                                              // NUL
    {1, "DNUG2NR4U5ER2FD5NL4NH2"},                                                          // ☺
    {2, "D3NU3LHU4NF2ER2FNG2D4GNL"},                                                        // ☻
    {3, "BD3H2NF2U3EFEFD3G2"},                                                              // ♥
    {4, "BD3H2NF2U2E2F2D2G2"},                                                              // ♦
    {5, "LHD2ER2ED2HLU2HR2GD4LDR2UL"},                                                      // ♣
    {6, "D2GR2HU2NR2NL2U3F2ND2H2G2ND2"},                                                    // ♠
    {7, "BLERFDGLHUNE"},                                                                    // •
    {8, "BH2R4DL2NLNUNLDL2D3E2NUDNDRNEF"},                                                  // ◘
    {9, "UNDHUR2DNGRD4LNHDL2UNELU4RFND2"},                                                  // ○
    {10, "BL2REFGHEFRU3L4D6R4NU3"},                                                         // ◙
    {11, "NLFDGLHUE4NL2ND2"},                                                               // ♂
    {12, "LHUER2FDGLNLD2NLNRND"},                                                           // ♀
    {13, "BD2GHEFU5RNF"},                                                                   // ♪
    {14, "BLBD3LURDU6R3D6LUR"},                                                             // ♫
    {15, "BD2NDLNGU2NLU2NHRNURNED2NRD2NFNL"},                                               // ☼
    {16, "BRH3D6E3H3"},                                                                     // ►
    {17, "BL2E3D6H3NE3"},                                                                   // ◄
    {18, "BU3NG2NF2D6NE2H2"},                                                               // ↕
    {19, "BL2U3RD3LBD3RNLBE3LU3RD3LBD3RL"},                                                 // ‼
    {20, "LHUERND6R2D6"},                                                                   // ¶
    {21, "BLFRFGNL2EHEHLNGHER2"},                                                           // §
    {22, "L2D2R4U2L4"},                                                                     // ▬
    {23, "U3NG2NF2D6NL2NR2NE2NH2"},                                                         // ↨
    {24, "D3U6NG2NF2"},                                                                     // ↑
    {25, "U3D6NH2NE2"},                                                                     // ↓
    {26, "L2R4NH2NG2"},                                                                     // →
    {27, "R2L4NE2NF2"},                                                                     // ←
    {28, "BG2U4D4NR4"},                                                                     // ∟
    {29, "L2NENFR4NHNG"},                                                                   // ↔
    {30, "F2L4E2F2"},                                                                       // ▲
    {31, "H2R4G2H2"},                                                                       // ▼
    {32, shared(0)},                                                                        // blank
    {33, "U3LD3RNU3BD2DLURND"},                                                             // !
    {34, "BHU2D2BR2U2ND2"},                                                                 // "
    {35, "BUNL2NR2FNU3ND3GNL2NR2HNU3ND3E"},                                                 // #
    {36, "NU3ND3BE2HNFL2GDFR2FDGL2NH"},                                                     // $
    {37, "E2G4E2BH2URDLNUBF4DLURND"},                                                       // %
    {38, "BD3BR2H4UERFDG3FRNE2"},                                                           // &
    {39, "BHENGUND"},                                                                       // '
    {40, "BLUE2G2D2NF2"},                                                                   // (
    {41, "BRUH2F2D2NG2"},                                                                   // )
    {42, "NL2NR2NE2NG2NH2NF2"},                                                             // *
    {43, "NU2ND2NL2NR2"},                                                                   // +
    {44, "BD2DNUNG"},                                                                       // ,
    {45, "NR2NL2"},                                                                         // -
    {46, "BD2RDLUR"},                                                                       // .
    {47, "E2G4"},                                                                           // /
    {48, "BE2G4E4D4GLLHU4ERRNF"},                                                           // 0
    {49, "BU3GED3D3LRRNL"},                                                                 // 1
    {50, "BH2ENGRRFDGLG2DNR4"},                                                             // 2
    {51, "BH2ENGR2FDGNLFDGL2NH"},                                                           // 3
    {52, "BRL3UE2RD6NLNR"},                                                                 // 4
    {53, "BG2FNHR2EUHL2HU2R4"},                                                             // 5
    {54, "BL2BDER2FDGL2HU3E2R2"},                                                           // 6
    {55, "D3U3E2UNL4"},                                                                     // 7
    {56, "LHUER2FDGL2GDFR2EUHL"},                                                           // 8
    {57, "BR2BUGL2HUER2FD3G2L2"},                                                           // 9
    {58, "BUURDLNUBD4URDLU"},                                                               // :
    {59, "BUURDLNUBD3DGREULD"},                                                             // ;
    {60, "BL2NE3F3"},                                                                       // <
    {61, "BUBL2R4L4BD3R4L4"},                                                               // =
    {62, "BRNH3NG3"},                                                                       // >
    {63, "BH2ENGR2FDG2BDND"},                                                               // ?
    {64, "DNUREUUHLLGDD2DFR3"},                                                             // @
    {65, "BL2ND3RR2RLL2LU2ERRFD2D3"},                                                       // A
    {66, "BL2BU3D6U6R3FDGNL3FDGL3U3NR2"},                                                   // B
    {67, "BE2HNFL2GD4FR2NE"},                                                               // C
    {68, "BL2BU3D6R2E2U2H2L2D3"},                                                           // D
    {69, "L2NR2U3NR4D3D3R4"},                                                               // E
    {70, "L2NR2BD3U6ND6NR4"},                                                               // F
    {71, "R2NL2D3L3HU4ER2F"},                                                               // G
    {72, "BL2BU3D6U6D3R4U3D6U6"},                                                           // H
    {73, "U3NLNRD3D3NLNR"},                                                                 // I
    {74, "BG2FNHREU2U3NLNR"},                                                               // J
    {75, "BL2NU3ND3RNE3NF3"},                                                               // K
    {76, "BG2NU5DNR4"},                                                                     // L
    {77, "BH2ND5UF2E2DD5"},                                                                 // M
    {78, "BH2NUND5F4NDU5"},                                                                 // N
    {79, "BDBD2LHU4ERRFD4GLL"},                                                             // O
    {80, "BL2BD3U6ND6R3FDGL3"},                                                             // P
    {81, "BDF2NH2NRBH2BD2LHUU2UERRFDD2DGLL"},                                               // Q
    {82, "BL2BD3U6ND6R3FDGL3RNF3"},                                                         // R
    {83, "LHUERRFHLLGDFRRFDGLLNH"},                                                         // S
    {84, "D3U3U3R2L4R4L2L2R4"},                                                             // T
    {85, "BD3LHU5D5FRREU5ND5"},                                                             // U
    {86, "BD3H2U4D4F2E2U4D4NG2"},                                                           // V
    {87, "BL2BU3D3D3NU6E2F2U3U3ND6"},                                                       // W
    {88, "BH2NUF4NDH2BE2NUG4ND"},                                                           // X
    {89, "BDDDUUHHUUDDFFEEUUDD"},                                                           // Y
    {90, "E2UL4R4DG2G2DR4NL4"},                                                             // Z
    {91, "BLU3R3L3D3D3R3L3"},                                                               // [
    {92, "H2F2F2H2"},                                                                       // backslash
    {93, "BR2U3L3R3D3D3L3NR3"},                                                             // ]
    {94, "BU3NG2F2"},                                                                       // ^
    {95, "BD4BL2R5L5"},                                                                     // _
    {96, "BUHUDF"},                                                                         // `
    {97, "BF2HLLGFRRENDU2HL3"},                                                             // a
    {98, "BL2BDNU4D2R2REUUHLGGND"},                                                         // b
    {99, "BR2HNFLLGDDFRRNE"},                                                               // c
    {100, "BR2BDNU4DGLLHUUERF2ND2"},                                                        // d
    {101, "BLBLFR2EHL2GD2FNR3"},                                                            // e
    {102, "NLNRD3NLNRU2U2UENF"},                                                            // f
    {103, "BR2HLLGFRRED3NL4"},                                                              // g
    {104, "BL2BDNU4ND2EERFND3"},                                                            // h
    {105, "D3NLNRU4BUNU"},                                                                  // i
    {106, "BRD2GLHFREU3BUNU"},                                                              // j
    {107, "BGLNU2ND2RNE2NF2"},                                                              // k
    {108, "BD3NL2NR2U6ND6LR"},                                                              // l
    {109, "HGD3U3EFD3U3EFD3"},                                                              // m
    {110, "BL2BUD4U4R3FD3"},                                                                // n
    {111, "BURFD2GL2HU2ENR2"},                                                              // o
    {112, "BL2BUD4U4R3FGL3NU2"},                                                            // p
    {113, "BR2BUD4U4L3GFR3NU2"},                                                            // q
    {114, "BL2UD4NU4U2E2FNE"},                                                              // r
    {115, "BDLHER3L3GFR2FGNL3"},                                                            // s
    {116, "UNLNRU2D5NU5FE"},                                                                // t
    {117, "BL2UD3NU3FR2ENU3"},                                                              // u
    {118, "BL2UD2NU2F2E2NU2"},                                                              // v
    {119, "BL2UD3NU3FENUFENU3"},                                                            // w
    {120, "BDH2F4H2G2E4G2"},                                                                // x
    {121, "BL2UDNUFR3U2D3GNL3"},                                                            // y
    {122, "BUL2R4NL4G4NR4"},                                                                // z
    {123, "BU3RLGDGFDFR"},                                                                  // {
    {124, "BUU2D2BD4NU2"},                                                                  // |
    {125, "BU3LRFDFGDGL"},                                                                  // }
    {126, "BH2ENGFRNE"},                                                                    // ~
    {127, "BUG2D2R4U2H2"},                                                                  // ⌂
    {128, "BL2ND3R4L4U2ERRFD2D3"},                                                          // А
    {129, "L2U3R4L4D6R3EUHNL3"},                                                            // Б
    {130, shared(66)},                                                                      // В
    {131, "BL2D3U6ND6R4L4"},                                                                // Г
    {132, "BD2L2DUR4DUL3U4EFD4L"},                                                          // Д
    {133, shared(69)},                                                                      // Е
    {134, "H2UDF4DUH2E2UDG4DUE2U3D6U3"},                                                    // Ж
    {135, shared(51)},                                                                      // З
    {136, "BL2U3D6NU6UE4UD6U6"},                                                            // И
    {137, "BL2U3D6U6D5E4UD6U6DG2BU2NU"},                                                    // Й
    {138, shared(75)},                                                                      // К
    {139, "BR2U3D6U6L2GD4NG"},                                                              // Л
    {140, shared(77)},                                                                      // М
    {141, shared(72)},                                                                      // Н
    {142, shared(79)},                                                                      // О
    {143, "BL2D3U6ND6R4D6"},                                                                // П
    {144, shared(80)},                                                                      // Р
    {145, shared(67)},                                                                      // С
    {146, "D3U6R2L4R4L4R4"},                                                                // Т
    {147, "LHU2D2FR3U3D5GL2NH"},                                                            // У
    {148, "D3U6D3LHUER2FDGL"},                                                              // Ф
    {149, shared(88)},                                                                      // Х
    {150, "BL2U3D5R3U5D5RND"},                                                              // Ц
    {151, "LHU2D2FR3U3ND6"},                                                                // Ч
    {152, "U3D6L2U6D6R4U6D6"},                                                              // Ш
    {153, "D2NU5L2U5D5R4NDU5ND5"},                                                          // Щ
    {154, "LU3LRD6R2EUHL2"},                                                                // Ъ
    {155, "L2U3D6R2EUHL2BR4U3D6U6"},                                                        // Ы
    {156, "L2U3D6R3EUHNL3"},                                                                // Ь
    {157, "BH2ENGRF2DL2R2DG2LNH"},                                                          // Э
    {158, "U2EFD4GHU2L2U3D6U3"},                                                            // Ю
    {159, "LHUER3D6U3L2RNG3"},                                                              // Я
    {160, shared(97)},                                                                      // а
    {161, "BUR2L4D4R3EHL3"},                                                                // б
    {162, "BL2UR3FGL3R3FGL3U4"},                                                            // в
    {163, "BUR2L4D4"},                                                                      // г
    {164, "BD2L2DUR4DULU2HGD2NR"},                                                          // д
    {165, "BL2FR2EHL2GD2FR3"},                                                              // е
    {166, "BDH2F4H2E2G4E2U2D4U2"},                                                          // ж
    {167, "BL2ENGR2FGLRFGL2NH"},                                                            // з
    {168, "BDG2U4D4E4D4"},                                                                  // и
    {169, "BDG2U4D4E4D4BH2BU2NU"},                                                          // й
    {170, shared(107)},                                                                     // к
    {171, "BR2D3U4L2G2ND2"},                                                                // л
    {172, "BDH2D4U4F2E2D4"},                                                                // м
    {173, "BDL2U2D4U2R4U2D4"},                                                              // н
    {174, shared(111)},                                                                     // о
    {175, "BUR2D4U4L4D4"},                                                                  // п
    {176, "BLBU3DBDDBDDBDDBR2UBUUBUUBUUBR2DBDDBDDBDND"},                                    // ░
    {177, "BL2BU3DBDDBDDBDDBRUBUUBUUBUUBRDBDDBDDBDDBRUBUUBUUBUUBRDBDDBDDBDDBRUBUUBUUBUU"},  // ▒
    {178, "BR3BD4U2BUU2BUUBLD2BDD2BDDLUBUU2BUU2LBDD2BDD2BDLBUU2BUU2BULDBDD2BDD2"},          // ▓
    {179, "U3D7U7"},                                                                        // │
    {180, "L2R2U3D7U7"},                                                                    // ┤
    {181, "U3D7U3L2R2U2L2R2"},                                                              // ╡
    {182, "L2R2U3D7U7BR2D7NU7"},                                                            // ╢
    {183, "D4U4L2R4D4U4L4"},                                                                // ╖
    {184, "UD5U5L2R2D2L2NR2"},                                                              // ╕
    {185, "BR2U3D7U7BL2D2NU2L2R2BD2D3U3L2R2"},                                              // ╣
    {186, "U3D7U7BR2D7NU7"},                                                                // ║
    {187, "BD4U3ND3L2R2BU2L2R4NL4D5U5"},                                                    // ╗
    {188, "BUU2D2L2R2BD2L2R4NL4U4D4"},                                                      // ╝
    {189, "U3D3L2R4NL4U3ND3"},                                                              // ╜
    {190, "DU4D4L2R2U2L2NR2"},                                                              // ╛
    {191, "L2R2D4U4"},                                                                      // ┐
    {192, "U3D3R3L3"},                                                                      // └
    {193, "U3D3L2R5L5"},                                                                    // ┴
    {194, "D4U4L2R5L5"},                                                                    // ┬
    {195, "R3L3U3D7U7"},                                                                    // ├
    {196, "L2R5L5"},                                                                        // ─
    {197, "L2R5L5R2U3D7U7"},                                                                // ┼
    {198, "D4U7D2R3L3D2R3L3"},                                                              // ╞
    {199, "U3D7U7BR2D7U7D3RNL"},                                                            // ╟
    {200, "U3D4NU4R3L3BE2RLU2D2"},                                                          // ╚
    {201, "D4U5ND5R3L3BF2RLD3U3"},                                                          // ╔
    {202, "BDL2R5L5BU2R2NL2U2D2BR2RLU2ND2"},                                                // ╩
    {203, "BUL2R5L5BD2R2NL2D3U3BR2RLD3NU3"},                                                // ╦
    {204, "U3D7U7BR2D2NU2RLBD2RLD3NU3"},                                                    // ╠
    {205, "BUL2R5L5BD2R5NL5"},                                                              // ═
    {206, "BUU2D2L2R2BD2L2R2D3U3BR2RLD3U3BU2U2D2RNL"},                                      // ╬
    {207, "BDL2R5L5BU2R5L5R2U2ND2"},                                                        // ╧
    {208, "L2R5L5R2U3D3R2U3D3"},                                                            // ╨
    {209, "BUL2R5L5BD2R5L5R2D3NU3"},                                                        // ╤
    {210, "L2R5L5R2D4U4R2D4U4"},                                                            // ╥
    {211, "U3D3R3NL3LU3D3"},                                                                // ╙
    {212, "U3D4NU4R3L3U2R3NL3"},                                                            // ╘
    {213, "D4U5ND5R3L3D2R3NL3"},                                                            // ╒
    {214, "D4U4R3NL3LD4U4"},                                                                // ╓
    {215, "L2R5L5R2U3D7U7D3R2U3D7U7"},                                                      // ╫
    {216, "D4U7D7U3L2R5L5R2U2L2R5L5"},                                                      // ╪
    {217, "U3D3L2R2"},                                                                      // ┘
    {218, "R3L3D4U4"},                                                                      // ┌
    {219, "BL2U3R5D7L5NU7"},                                                                // █
    {220, "BDR3D3L5U3R5"},                                                                  // ▄
    {221, "U3L2D7R2U7"},                                                                    // ▌
    {222, "BRU3R2D7L2U7"},                                                                  // ▐
    {223, "L2U3R5D3L5"},                                                                    // ▀
    {224, shared(112)},                                                                     // р
    {225, shared(99)},                                                                      // с
    {226, "BUL2R4L2D4"},                                                                    // т
    {227, shared(121)},                                                                     // у
    {228, "DD2U2LHER2FGLNU2"},                                                              // ф
    {229, shared(120)},                                                                     // х
    {230, "BL2UD3R3U3D3RD"},                                                                // ц
    {231, "BL2UDFR3U2D4"},                                                                  // ч
    {232, "UD4L2U4D4R4NU4"},                                                                // ш
    {233, "UD3L2U3D3R4NDNU3"},                                                              // щ
    {234, "BLBHRNLD4R2EHNL2"},                                                              // ъ
    {235, "BL2BUD4NU4R2EHL2BR4U2ND4"},                                                      // ы
    {236, "BL2UD4NU4R3EHNL3"},                                                              // ь
    {237, "BUBL2R3NL3FDL2R2DGL3"},                                                          // э
    {238, "D2FEU2HGDL2U2ND4"},                                                              // ю
    {239, "BR2UL3GFR3D2U4D2LG2L"},                                                          // я
    {240, "BRH3R4L4F3G3R4"},                                                                // Ё
    {241, "BUL2R4L2U2D4BD2L2NR4"},                                                          // ё
    {242, "BLD2GEU4NGR2NRD5"},                                                              // Є
    {243, "BUHNGFEFBD3HNFGHNG"},                                                            // є
    {244, "U2D6U6EFND"},                                                                    // Ї
    {245, "D3U6D6GHNU"},                                                                    // ї
    {246, "R2L4UE2R2L2G2D2F2NR2"},                                                          // Ў
    {247, "L2R4UH2NL2F2D2G2L2"},                                                            // ў
    {248, "HGFEEFGH"},                                                                      // °
    {249, "BD3UHUHUDFDFNDEUEU"},                                                            // ∙
    {250, "BU2DGDGDUEUENUFDFD"},                                                            // ·
    {251, "BL2F2NH2NDUEUE"},                                                                // √
    {252, "H2UD6U5F3D2U6BRDNU"},                                                            // №
    {253, "GR3L3E3HLG"},                                                                    // ¤
    {254, "HUERFDGLNH"},                                                                    // ■
    {255, shared(0)},                                                                       // no-break space
};

// The stroke nibble table: the symbol of each four-bit value.
constexpr std::string_view kNibbleSymbols = "NB2UDRL3456FE7GH";

// The inverse of the indexing in unpack_glyph: a symbol's position in kNibbleSymbols is its
// four-bit value, so one string defines both directions and they cannot drift apart. The value of
// a digit symbol is not the digit itself: '2' happens to be 2, but '3' is 7 and '7' is 13.
// Reordering the string changes the packed bytes and their decoding together, so the glyphs stay
// the same.
constexpr int nibble_of(char symbol) {
    // The search is linear over sixteen symbols, which costs nothing at run time because pack
    // calls it during compilation. A hit gives 0 for 'N' up to 15 for 'H', so the result fits in
    // half a byte.
    for (std::size_t i = 0; i < kNibbleSymbols.size(); ++i)
        if (kNibbleSymbols[i] == symbol) return static_cast<int>(i);
    // No valid symbol has a negative value, so the caller can tell a miss from 'N', whose value is
    // 0. A space, a lower-case letter or the digit 8 ends up here.
    return -1;
}

// Works out how many bytes pack will write, before pack can run: the result is the array bound
// inside PackedFont, so it must be a constant expression. The rows counted here must be the same
// ones that pack stores, or the array would be too small or have unused bytes at its end.
constexpr std::size_t packed_size() {
    std::size_t bytes = 0;
    // Rows that share a glyph add nothing, since they point into bytes already counted for their
    // target. The first three rows add 1, 11 and 12 bytes, 24 in all, which is also where the
    // glyph of code 3 begins. An odd length would be rounded down by the division, but pack
    // rejects such a string, so no total based on one is ever used.
    for (const GlyphSource& g : kGlyphSource)
        if (g.same_as < 0) bytes += g.strokes.size() / 2;
    return bytes;
}

// All glyphs lie end to end in one byte array, and two parallel arrays indexed by character code
// say where a glyph starts and how long it is. There is no terminator between glyphs, so offset
// and length must always be used together. Several codes may refer to the same stretch of bytes.
struct PackedFont {
    // Holds the strings of the rows that have their own, in code order, with no gaps between them.
    std::array<uint8_t, packed_size()> bytes{};
    // An index into bytes, not into the symbols, which are twice as many. Sixteen bits are enough:
    // even 256 separate glyphs of 38 bytes, the longest in the table, would take only 9728 bytes.
    std::array<uint16_t, 256> offset{};
    // Counted in bytes, so half the number of symbols. The longest string, that of code 177, has
    // 76 symbols and gives 38; the type has room for 255 bytes, which is a string of 510 symbols.
    // Keep new glyphs within that, and note that draw_text reserves 80 characters for an unpacked
    // glyph.
    std::array<uint8_t, 256> length{};
};

// A fault in the table stops the compilation at the throw.
constexpr PackedFont pack() {
    // The braces on the members make all three arrays start as zeros. Constant evaluation needs
    // this, as a constexpr object may not hold undetermined values, and the entries of sharing
    // rows stay zero until the second loop fills them.
    PackedFont font;
    // The index of the next free byte. It is a glyph's start when its row is reached and moves on
    // by one for each pair of symbols, so at the end of the first loop it equals packed_size().
    std::size_t next = 0;
    // The first pass places the rows with strings of their own. Sharing rows wait for the second
    // pass, because the place of their target must be known before it can be copied.
    for (int code = 0; code < 256; ++code) {
        const GlyphSource& g = kGlyphSource[code];
        // Tested before the sharing rows are skipped, so that those are checked for position too.
        // Without it, two swapped rows would compile and two characters would silently be drawn as
        // each other, since select_glyph goes by index alone. A row for 66 standing at index 65
        // stops the build here.
        if (g.code != code) throw "the glyph table is out of order";
        // This has to come before the test for an empty string, which a sharing row would
        // otherwise fail.
        if (g.same_as >= 0) continue;
        // Two symbols fill one byte, so an odd string would leave the last pair without a second
        // symbol. A repeat digit can be spelled out to change the count without changing the
        // shape: D3 and DDD are the same move in two and three symbols. Refusing empty strings
        // keeps the promise of select_glyph that a glyph has at least one byte; a blank is written
        // as the undrawn move BR.
        if (g.strokes.empty() || g.strokes.size() % 2 != 0) throw "a glyph string must have an even length";
        // Recorded before the inner loop advances next; afterwards it would be the start of the
        // following glyph. Code 0 gets offset 0 and length 1, code 1 gets offset 1 and length 11,
        // and code 2 gets offset 12.
        font.offset[code] = static_cast<uint16_t>(next);
        font.length[code] = static_cast<uint8_t>(g.strokes.size() / 2);
        // The pairs follow position, not meaning, so a byte may hold the digit of one move and the
        // prefix of the next. The string NR2NL2 of code 45 splits into NR, 2N and L2 and is stored
        // as 0x05, 0x20, 0x62. A single byte therefore cannot be read as a command; the glyph has
        // to be unpacked as a whole first.
        for (std::size_t i = 0; i < g.strokes.size(); i += 2) {
            // The earlier symbol goes into the upper half, which is the order in which
            // unpack_glyph takes them out again.
            const int high = nibble_of(g.strokes[i]);
            // Reading at i + 1 stays inside the string because its length was found to be even.
            const int low = nibble_of(g.strokes[i + 1]);
            // Must come before the two values are combined, as -1 would otherwise be folded into a
            // byte that decodes to some other, valid-looking symbols. One bad symbol is enough to
            // stop the build, in either half.
            if (high < 0 || low < 0) throw "a glyph string holds a symbol outside the nibble table";
            // With both values in 0 to 15 the sum lies in 0 to 255, so the cast loses nothing. For
            // BR, 'B' is 1 and 'R' is 5, which gives 1 * 16 + 5 = 21, or 0x15.
            font.bytes[next++] = static_cast<uint8_t>(high * 16 + low);
        }
    }
    // The second pass gives sharing rows their entries. By now the rows with strings have been
    // placed, so a row may name a code that stands before or after it in the table.
    for (int code = 0; code < 256; ++code) {
        // Also used as an index into the table below. A target above 255 needs no test of its own:
        // reading past the array is not allowed in a constant expression, so it fails to compile.
        const int target = kGlyphSource[code].same_as;
        if (target < 0) continue;
        // Sharing goes one step deep. If code 130 named 160, which itself shares 97, the entry of
        // 160 would not be filled yet when 130 is handled, and 130 would copy offset 0 and length
        // 0. The same test catches a row that names itself. To share with such a code, name the
        // one at its end, here 97.
        if (kGlyphSource[target].same_as >= 0) throw "a shared glyph must name a code with a string of its own";
        // Only the place is copied, not the bytes, so code 130 reads the very bytes of code 66. A
        // change to the string of 66 therefore changes both characters; to give one its own shape,
        // replace its shared entry with a string.
        font.offset[code] = font.offset[target];
        font.length[code] = font.length[target];
    }
    // Reached only when the whole table has passed the checks, so a finished PackedFont has a
    // filled offset and length for all 256 codes.
    return font;
}

// Declaring it constexpr forces pack to run during compilation; this is what turns its throws into
// build errors and leaves no set-up work or start-up order to think about. The object is constant
// and lasts for the whole program, which the spans from select_glyph depend on.
constexpr PackedFont kFont = pack();

}  // namespace

// Needs no range check, as a uint8_t cannot go beyond the 256 entries. The span is a view into
// kFont and owns nothing, yet it may be kept as long as wanted because kFont is never destroyed.
// The caller must turn text into unsigned codes first, as draw_text does with its cast, since a
// plain char may be negative for codes from 128 up.
std::span<const uint8_t> select_glyph(uint8_t code) {
    // For code 255 the copied entry is that of code 0, so the result is the single byte 0x15,
    // which unpacks to BR.
    return {kFont.bytes.data() + kFont.offset[code], kFont.length[code]};
}

// For callers that want a string of their own. It starts from an empty string and leaves the
// decoding to the other overload, so there is one decoder to keep in step with pack.
std::string unpack_glyph(std::span<const uint8_t> packed) {
    std::string strokes;
    unpack_glyph(packed, strokes);
    return strokes;
}

// The old contents of strokes are replaced, not added to. draw_text relies on the string object
// staying the same: it passes the address of one glyph string to its CommandStrings once, then
// refills that string here for each built-in character while the command text stays unchanged.
// packed must not view the storage of strokes, because resizing could move or overwrite it.
void unpack_glyph(std::span<const uint8_t> packed, std::string& strokes) {
    // Sets the exact final length, which also cuts off what a longer glyph left behind; nothing
    // needs clearing, since the loop writes all positions. With the 80 characters that draw_text
    // reserves, even the longest built-in glyph of 76 fits without a new allocation. An empty span
    // gives an empty string.
    strokes.resize(packed.size() * 2);
    for (std::size_t i = 0; i < packed.size(); ++i) {
        // The shift of an unsigned byte leaves 0 to 15, and kNibbleSymbols has sixteen characters,
        // so any byte value decodes within bounds. 0x62 gives 6, which is 'L'.
        strokes[2 * i] = kNibbleSymbols[packed[i] >> 4];
        // The mask keeps the lower half, the second symbol of the pair: 0x62 gives 2, the digit
        // '2', completing the move L2. Swapping the two halves here without doing the same in pack
        // would reverse the symbols of all pairs.
        strokes[2 * i + 1] = kNibbleSymbols[packed[i] & 0x0F];
    }
}

}  // namespace karven
