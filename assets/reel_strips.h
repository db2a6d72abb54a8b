#pragma once
// What each row of the five reel pictures shows, by symbol number (1 J, 2 K, 3 zebra, 4 panda, 5 rhino, 6 Q,
// 7 parrot, 8 panther, 9 giraffe, 10 tiger, 11 lion, 12 elephant). Rows 1 to 24 are the strip positions the
// game draws from (the game keeps its own copy in src/spin/reel_strips.cpp; keep the two in step); row 0 and
// rows 25 to 28 are only seen while a reel turns.
#include <array>

namespace assetgen {

constexpr int reelRows = 29;
constexpr int reelCount = 5;

enum Symbol { J = 1, K, Zebra, Panda, Rhino, Q, Parrot, Panther, Giraffe, Tiger, Lion, Elephant };

constexpr std::array<std::array<int, reelRows>, reelCount> reelPictureRows{{
    {Zebra,   Panda, J,        K,     Zebra,   Parrot, J,     Rhino, Zebra, Q,
     Giraffe, Zebra, Elephant, J,     Giraffe, Q,      Tiger, J,     Panda, K,
     Parrot,  K,     Panther,  Zebra, Parrot,  Rhino,  Q,     K,     Parrot},
    {K, Zebra, Lion,   K,     Q, Zebra, J,       Q,       Giraffe, Elephant, Rhino, Panda, Q, J, Tiger,
     K, Zebra, Parrot, Tiger, Q, J,     Panther, Giraffe, Zebra,   Rhino,    Lion,  K,     Q, J},
    {Parrot, Panther, Zebra, Q,      Parrot, Panda, Elephant, Rhino,   Parrot, Giraffe,
     Panda,  Lion,    Zebra, Parrot, J,      Q,     Rhino,    Panther, Tiger,  Zebra,
     Rhino,  J,       K,     Panda,  Zebra,  Rhino, Q,        Parrot,  K},
    {Elephant, Rhino, Panda, Giraffe, K,     Zebra,  Giraffe, Elephant, Rhino,   Panda,
     Q,        Lion,  J,     Zebra,   K,     Parrot, Zebra,   J,        Panther, Tiger,
     Zebra,    Rhino, Q,     Parrot,  Panda, Lion,   K,       Rhino,    J},
    {K,       Zebra, Parrot,  K,     Q,      Panda, Rhino,   J,       Panther, Elephant,
     Rhino,   Zebra, Giraffe, Q,     Panda,  J,     Parrot,  Rhino,   Tiger,   Panther,
     Giraffe, K,     J,       Zebra, Parrot, Q,     Panther, Giraffe, Q},
}};

} // namespace assetgen
