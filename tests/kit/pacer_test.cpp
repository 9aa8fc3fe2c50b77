/*
 * Plays scripted events to a Pacer on a fake real-time clock and checks when its reads wait,
 * whether it hurries and when a picture is due. A case is a list of Steps; the loop either moves
 * the clock or calls the pacer, in order, and the state after the last step is compared. Virtual
 * time 0 is tied to real time 1000, so without lateness or a hurry virtual 100 falls at 1100. The
 * second test drives the Hurry lead on its own.
 */
#include "platform/kit/pacer.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace karven {
namespace {

// One thing that happens to a pacer started at real time 1000 ms: a device read at virtual
// time `at` finding the screen at version `version`, real time moving to `at`, a key (hurry),
// a button change, the host checking the buttons' moment while it waits, the program's look.
struct Step {
    enum Kind { Read, RealAt, Key, Button, CheckChord, Look } kind;
    double at = 0;
    uint64_t version = 0;
};

Step read(double at, uint64_t version = 0) { return {Step::Read, at, version}; }
Step real_at(double at) { return {Step::RealAt, at}; }
const Step key{Step::Key};
const Step button{Step::Button};
const Step check_chord{Step::CheckChord};
const Step look{Step::Look};

struct Case {
    const char* what;
    std::vector<Step> steps;
    std::optional<double> until;  // what the last read waits until
    bool hurrying;
    std::optional<double> show_at;
};

TEST(PacerTest, HoldsVirtualTimeToRealTime) {
    // Lateness is forgiven up to 50 ms. At 1150 the slice due at 1100 keeps its time; at 1151
    // virtual 100 is tied to 1151 instead, so virtual 200 is due at 1251. After a look at real
    // 1010 and virtual 30, virtual 0 stands at 980, which puts virtual 100 at 1080. A second key
    // at virtual 50 moves the hurry's end from 100 to 150, so a read at 149 still hurries. A
    // button's moment runs from the first change: pressed at 1000 it ends at 1040, whatever comes
    // at 1030.
    const Case cases[] = {
        {"reads within the first slice return at once",
         {read(0), read(1), read(99)},
         std::nullopt,
         false,
         std::nullopt},
        {"the next slice begins at its real time", {read(0), read(50), read(100)}, 1100, false, std::nullopt},
        {"a slice a little late keeps its time", {read(0), real_at(1150), read(100)}, 1100, false, std::nullopt},
        {"a slice long late goes on from now",
         {read(0), real_at(1151), read(100), read(200)},
         1251,
         false,
         std::nullopt},
        {"a picture drawn within a slice is due at its own time", {read(0), read(40, 1)}, 1040, false, 1040},
        {"a picture drawn in the next slice", {read(0), read(100), read(130, 1)}, 1130, false, 1130},
        {"a key hurries: what is drawn is due at once", {read(0), key, real_at(1005), read(40, 1)}, 1005, true, 1005},
        {"the look ends the hurry: the clock's time stands for now",
         {read(0), key, real_at(1010), read(30), look, read(100)},
         980 + 100,
         false,
         1010},
        {"a look without a hurry changes nothing",
         {read(0), real_at(1010), read(30), look},
         std::nullopt,
         false,
         std::nullopt},
        {"a hurry runs 100 ms of virtual time", {read(0), key, read(99)}, std::nullopt, true, std::nullopt},
        {"and ends there without a look", {read(0), key, real_at(1020), read(100)}, 1020, false, 1020},
        {"a key again gives the whole lead again", {read(0), key, read(50), key, read(149)}, 1100, true, std::nullopt},
        {"a button hurries only when its moment has passed",
         {read(0), button, real_at(1039), check_chord, read(1)},
         std::nullopt,
         false,
         std::nullopt},
        {"after 40 ms it does",
         {read(0), button, real_at(1040), check_chord, read(1)},
         std::nullopt,
         true,
         std::nullopt},
        {"the other button in the moment does not lengthen it",
         {read(0), button, real_at(1030), button, real_at(1040), check_chord, read(1)},
         std::nullopt,
         true,
         std::nullopt},
    };
    for (const Case& c : cases) {
        double real = 1000;
        // The clock reads this variable by reference, so a RealAt step moves the pacer's time too.
        // The variable is declared first because it must outlive the pacer.
        Pacer pacer([&real] { return real; });
        pacer.start();
        std::optional<double> until;
        uint64_t last_read = 0;
        for (const Step& step : c.steps) {
            switch (step.kind) {
                case Step::Read: {
                    bool new_slice = false;
                    const auto at = static_cast<uint64_t>(step.at);
                    until = pacer.read(at, step.version, new_slice);
                    // A new slice is a change in the whole number of slices: a read at 100 after
                    // one at 50 begins one, while a first read at 0 does not.
                    EXPECT_EQ(new_slice, at / Pacer::kSliceMs != last_read / Pacer::kSliceMs) << c.what;
                    last_read = at;
                    break;
                }
                case Step::RealAt: real = step.at; break;
                case Step::Key: pacer.hurry(); break;
                case Step::Button: pacer.button_changed(); break;
                case Step::CheckChord: pacer.check_chord(); break;
                case Step::Look: pacer.looked(); break;
            }
        }
        EXPECT_EQ(until, c.until) << c.what;
        EXPECT_EQ(pacer.hurrying(), c.hurrying) << c.what;
        EXPECT_EQ(pacer.show_at(), c.show_at) << c.what;
    }
}

// The page's clock steps on by the lead left while input waits, and stops stepping when it is
// spent, until the program looks.
TEST(PacerTest, HurrySpendsItsLeadUntilTheLook) {
    Hurry hurry;
    EXPECT_FALSE(hurry.active());
    EXPECT_EQ(hurry.left_ms(), 0.0);
    hurry.begin();
    hurry.spend(55);
    EXPECT_EQ(hurry.left_ms(), 45.0);
    // Only 45 ms are left here, so spending 55 stops at zero instead of going negative. The hurry
    // stays active with nothing left, since end() is what closes it.
    hurry.spend(55);
    EXPECT_TRUE(hurry.active());
    EXPECT_EQ(hurry.left_ms(), 0.0);
    hurry.begin();
    EXPECT_EQ(hurry.left_ms(), kHurryMs);
    hurry.end();
    EXPECT_FALSE(hurry.active());
    EXPECT_EQ(hurry.left_ms(), 0.0);
}

}  // namespace
}  // namespace karven
