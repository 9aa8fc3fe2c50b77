#include "game/game.h"

#include "game/program_end.h"
#include "game/state.h"
#include "grap/grap.h"
#include "platform/numbers.h"
#include "platform/platform.h"

namespace karven {

Game::Game(Platform& platform, Language language) : platform_(platform), state_(std::make_unique<GameState>()) {
    state_->texts = make_game_texts(language);
}

Game::~Game() = default;

int Game::run() {
    try {
        start_up();
    } catch (const ProgramEnd&) {
        return 0;
    }
    return 0;  // start_up ends only through the closing screen
}

// Both pictures go on and off the Field by exclusive-or, so a second placement restores the cell.
void Game::put_picture(Cell cell, bool transmitter) {
    const Point origin{round_half_even(32.0f * cell.column - 6.0f), round_half_even(28.0f * cell.row + 9.0f)};
    platform_.screen.put_block(origin, transmitter ? state_->transmitter_picture : state_->receiver_picture,
                               PutMode::Xor);
}

void Game::draw(const std::string& text, float x, float y, int colour, int background, float scale) {
    static const std::string kBuiltInFont;
    const auto c = static_cast<int16_t>(colour);
    const auto b = static_cast<int16_t>(background);
    draw_text(platform_.screen, kBuiltInFont, text, x, y, c, b, scale, 0.0f, state_->status_code);
}

}  // namespace karven
