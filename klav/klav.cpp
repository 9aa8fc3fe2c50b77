#include "klav/klav.h"

#include <array>
#include <cstddef>

#include "platform/platform.h"
#include "platform/time_of_day.h"

namespace karven {
namespace {

// The button bits of a mouse status.
constexpr int kLeftButton = 1;
constexpr int kRightButton = 2;

struct LayoutPair {
    unsigned char key;
    unsigned char letter;  // code page 866
};

// The Russian keyboard laid over the US one, row by row, then shifted, then the shifted digits
// that carry Russian punctuation.
// clang-format off
constexpr std::array<LayoutPair, 69> CyrillicLayout = {{
    // q w e r t y u i o p [ ]  ->  й ц у к е н г ш щ з х ъ
    {113, 169}, {119, 230}, {101, 227}, {114, 170}, {116, 165}, {121, 173},
    {117, 163}, {105, 232}, {111, 233}, {112, 167}, {91, 229},  {93, 234},
    // a s d f g h j k l ; '  ->  ф ы в а п р о л д ж э
    {97, 228},  {115, 235}, {100, 162}, {102, 160}, {103, 175}, {104, 224},
    {106, 174}, {107, 171}, {108, 164}, {59, 166},  {39, 237},
    // z x c v b n m , .  ->  я ч с м и т ь б ю
    {122, 239}, {120, 231}, {99, 225},  {118, 172}, {98, 168},  {110, 226},
    {109, 236}, {44, 161},  {46, 238},
    // Q W E R T Y U I O P { }  ->  Й Ц У К Е Н Г Ш Щ З Х Ъ
    {81, 137},  {87, 150},  {69, 147},  {82, 138},  {84, 133},  {89, 141},
    {85, 131},  {73, 152},  {79, 153},  {80, 135},  {123, 149}, {125, 154},
    // A S D F G H J K L : "  ->  Ф Ы В А П Р О Л Д Ж Э
    {65, 148},  {83, 155},  {68, 130},  {70, 128},  {71, 143},  {72, 144},
    {74, 142},  {75, 139},  {76, 132},  {58, 134},  {34, 157},
    // Z X C V B N M < >  ->  Я Ч С М И Т Ь Б Ю
    {90, 159},  {88, 151},  {67, 145},  {86, 140},  {66, 136},  {78, 146},
    {77, 156},  {60, 129},  {62, 158},
    // @ # $ ^ &  ->  " : ; , .
    {64, 34},   {35, 58},   {36, 59},   {94, 44},   {38, 46},
}};
// clang-format on

bool finish_condition_holds(int16_t previous_button, int16_t previous_x, int16_t previous_y, int16_t button,
                            int16_t pointer_y, int16_t pointer_x, int16_t effective_mode_word, size_t key_length) {
    const auto has = [effective_mode_word](int16_t bit) { return (effective_mode_word & bit) != 0; };
    const int changed = button ^ previous_button;
    return (has(FinishOnChar) && key_length == 1) || (has(FinishOnExtendedKey) && key_length == 2) ||
           (has(FinishOnLeftDown) && (button & kLeftButton) != 0) ||
           (has(FinishOnRightDown) && (button & kRightButton) != 0) ||
           (has(FinishOnLeftUp) && (button & kLeftButton) == 0) ||
           (has(FinishOnRightUp) && (button & kRightButton) == 0) ||
           (has(FinishOnLeftChange) && (changed & kLeftButton) != 0) ||
           (has(FinishOnRightChange) && (changed & kRightButton) != 0) ||
           (has(FinishOnMove) && (pointer_x != previous_x || pointer_y != previous_y));
}

}  // namespace

void filter_keystroke(Platform& platform, const int16_t& previous_button, const int16_t& previous_x,
                      const int16_t& previous_y, const int16_t& button, const int16_t& pointer_y,
                      const int16_t& pointer_x, const int16_t& shift_state, const int16_t& mode_word,
                      const int16_t& effective_mode_word, const int16_t& cursor_kind, int16_t& finished,
                      std::string& key) {
    constexpr int16_t kScrollLock = 0x10;
    if ((shift_state & kScrollLock) != 0 && key.size() == 1) {
        const auto code = static_cast<unsigned char>(key[0]);
        for (const LayoutPair& pair : CyrillicLayout)
            if (pair.key == code) {
                key[0] = static_cast<char>(pair.letter);
                break;
            }
    }
    if ((effective_mode_word & UpperCase) != 0)
        for (char& c : key)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');

    if ((mode_word & kFinishConditions) == 0) return;
    if (finish_condition_holds(previous_button, previous_x, previous_y, button, pointer_y, pointer_x,
                               effective_mode_word, key.size()))
        return;

    finished = 0;
    if (cursor_kind < 0) {
        // The difference is a float; against 0.1f or the double 0.1 every float compares alike.
        const float t0 = platform.seconds_since_midnight();
        while (seconds_since(t0, platform.seconds_since_midnight()) < 0.1f) {
        }
    }
}

void wait_seconds(Platform& platform, const double& seconds) {
    const double t0 = platform.seconds_since_midnight();
    while (!(seconds_since(t0, static_cast<double>(platform.seconds_since_midnight())) > seconds)) {
    }
}

}  // namespace karven
