// Synthesises the machine's 25 sound effects into mono PCM WAVE images. Each sound is a small score: parts,
// each a table of notes placed at a step, transposed and scaled, played by a few additive voices, mixed,
// normalised below full scale and written with exactly the size, rate and depth the machine expects.
#include "assetgen.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <span>
#include <vector>

namespace assetgen {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

enum class Voice { Bell, Chime, Brass, Square, Pluck, Organ, Thump, Noise };

// fade: how much faster than the note's own decay this partial dies away.
struct Partial {
    double ratio;
    double amplitude;
    double fade;
};

struct VoiceShape {
    double attack;  // seconds
    double release; // seconds
    double decay;   // time constant as a fraction of the note's length; 0 holds the level
    double vibrato; // relative pitch depth
    double glide;   // the pitch starts (1 + glide) times higher and falls within a few ms
    std::span<const Partial> partials;
};

constexpr Partial kBellPartials[] = {
    {1, 1, 1}, {2, 0.45, 1.6}, {3, 0.25, 2.2}, {4.2, 0.15, 3}, {5.4, 0.1, 4}};
// The modes of a struck metal bar: bright and clearly not harmonic.
constexpr Partial kChimePartials[] = {{1, 1, 1}, {2.76, 0.6, 1.8}, {5.40, 0.35, 2.6}, {8.93, 0.2, 3.5}};
constexpr Partial kBrassPartials[] = {{1, 1, 1},      {2, 0.7, 1},   {3, 0.5, 1.1},  {4, 0.38, 1.2},
                                      {5, 0.28, 1.3}, {6, 0.2, 1.4}, {7, 0.14, 1.5}, {8, 0.1, 1.6}};
constexpr Partial kSquarePartials[] = {{1, 1, 1},       {3, 1.0 / 3, 1}, {5, 0.2, 1},
                                       {7, 1.0 / 7, 1}, {9, 1.0 / 9, 1}, {11, 1.0 / 11, 1}};
constexpr Partial kPluckPartials[] = {{1, 1, 1}, {2, 0.5, 1.5}, {3, 0.3, 2}, {4, 0.2, 2.5}, {5, 0.1, 3}};
constexpr Partial kOrganPartials[] = {{1, 1, 1}, {2, 0.4, 1}, {3, 0.2, 1}, {4, 0.1, 1}};
constexpr Partial kSinePartials[] = {{1, 1, 1}};

const VoiceShape& shape(Voice voice) {
    static const VoiceShape shapes[] = {
        {0.002, 0.02, 0.35, 0, 0, kBellPartials},    // Bell
        {0.001, 0.01, 0.3, 0, 0, kChimePartials},    // Chime
        {0.03, 0.05, 1.5, 0.005, 0, kBrassPartials}, // Brass
        {0.005, 0.03, 0, 0, 0, kSquarePartials},     // Square
        {0.003, 0.02, 0.3, 0, 0, kPluckPartials},    // Pluck
        {0.012, 0.04, 0, 0.003, 0, kOrganPartials},  // Organ
        {0.001, 0.02, 0.25, 0, 1.5, kSinePartials},  // Thump
        {0.001, 0.005, 0.3, 0, 0, {}},               // Noise: the key sets the low-pass corner
    };
    return shapes[static_cast<int>(voice)];
}

// at and length in steps of the sound; key as a MIDI note number (69 = 440 Hz).
struct Note {
    double at;
    double length;
    double key;
    Voice voice;
    double gain = 1;
};

struct Part {
    std::span<const Note> notes;
    double at = 0; // steps
    double transpose = 0;
    double gain = 1;
};

struct Sound {
    int number;
    int bytes; // the whole image
    int rate;
    int bits;
    double step; // seconds
    std::vector<Part> parts;
    int infoBytes = 0; // a LIST chunk of this size ahead of the format chunk
    bool looped = false;
    double level = 0.9; // peak, as a fraction of full scale
};

// ---- Scores (keys in C unless a part transposes them) ----

// 101: welcome and the smallest wins, a quick bright arpeggio.
constexpr Note k101[] = {{0, 1.2, 84, Voice::Pluck},    {1, 1.2, 88, Voice::Pluck},
                         {2, 1.2, 91, Voice::Pluck},    {3, 2.9, 96, Voice::Bell},
                         {3, 2.9, 91, Voice::Bell, .5}, {3, 2.9, 88, Voice::Bell, .4}};
// 102: the arpeggio climbs further and lands on a held chord.
constexpr Note k102[] = {
    {0, 1.2, 79, Voice::Pluck},    {1, 1.2, 84, Voice::Pluck},     {2, 1.2, 88, Voice::Pluck},
    {3, 1.2, 91, Voice::Pluck},    {4, 6.8, 96, Voice::Bell},      {4, 6.8, 91, Voice::Bell, .5},
    {4, 6.8, 88, Voice::Bell, .4}, {4, 6.8, 72, Voice::Organ, .4}, {4, 6.8, 79, Voice::Organ, .3}};
// 103/104: a short brass call, "ta-ta-ta-taa".
constexpr Note k103[] = {{0, .9, 79, Voice::Brass, .7},  {1, .9, 79, Voice::Brass, .7},
                         {2, .9, 84, Voice::Brass, .8},  {3, 8.6, 88, Voice::Brass},
                         {3, 8.6, 84, Voice::Brass, .6}, {3, 8.6, 79, Voice::Brass, .5},
                         {3, 8.6, 60, Voice::Organ, .5}, {3, 8.6, 96, Voice::Bell, .5}};
// 105: free spins awarded: a sparkling run, a brass call and a chord under a ringing trill.
constexpr Note k105Run[] = {{0, 1.5, 72, Voice::Chime, .6}, {1, 1.5, 74, Voice::Chime, .6},
                            {2, 1.5, 76, Voice::Chime, .6}, {3, 1.5, 79, Voice::Chime, .6},
                            {4, 1.5, 81, Voice::Chime, .6}, {5, 1.5, 84, Voice::Chime, .6},
                            {6, 1.5, 86, Voice::Chime, .6}, {7, 1.5, 88, Voice::Chime, .6}};
constexpr Note k105Call[] = {{0, .9, 79, Voice::Brass, .8},   {1, .9, 79, Voice::Brass, .8},
                             {2, 15.5, 84, Voice::Brass},     {2, 15.5, 88, Voice::Brass, .7},
                             {2, 15.5, 91, Voice::Brass, .6}, {2, 15.5, 48, Voice::Organ, .6}};
constexpr Note kTrill[] = {{0, 1, 96, Voice::Bell, .4}, {1, 1, 100, Voice::Bell, .4}};
// 106: a call up the F major chord.
constexpr Note k106[] = {
    {0, .9, 72, Voice::Brass},      {1, .9, 77, Voice::Brass},      {2, .9, 81, Voice::Brass},
    {3, 1.9, 84, Voice::Brass},     {5, .9, 81, Voice::Brass},      {6, 9.8, 84, Voice::Brass},
    {6, 9.8, 81, Voice::Brass, .6}, {6, 9.8, 77, Voice::Brass, .5}, {6, 9.8, 41, Voice::Organ, .6},
    {6, 9.8, 53, Voice::Organ, .4}, {6, 4, 96, Voice::Bell, .3},    {7, 4, 101, Voice::Bell, .3}};
// 107: a two-octave run in G with a timpani hit under the final chord.
constexpr Note k107[] = {
    {0, .9, 67, Voice::Brass, .8},   {1, .9, 71, Voice::Brass, .8},   {2, .9, 74, Voice::Brass, .8},
    {3, .9, 79, Voice::Brass, .8},   {4, .9, 83, Voice::Brass, .8},   {5, .9, 86, Voice::Brass, .8},
    {6, 13.2, 91, Voice::Brass},     {6, 13.2, 86, Voice::Brass, .6}, {6, 13.2, 83, Voice::Brass, .5},
    {6, 13.2, 43, Voice::Organ, .6}, {6, 13.2, 55, Voice::Organ, .4}, {6, 6, 43, Voice::Thump, .8},
    {6, 6, 103, Voice::Bell, .3},    {8, 6, 98, Voice::Bell, .3},     {10, 6, 103, Voice::Bell, .25}};
// 108: triplet pick-up in A, then up to the chord.
constexpr Note k108[] = {
    {0, .6, 76, Voice::Brass, .7},   {.67, .6, 76, Voice::Brass, .7}, {1.33, .6, 76, Voice::Brass, .7},
    {2, 1.9, 81, Voice::Brass},      {4, .9, 85, Voice::Brass},       {5, .9, 81, Voice::Brass},
    {6, 13.2, 88, Voice::Brass},     {6, 13.2, 85, Voice::Brass, .6}, {6, 13.2, 81, Voice::Brass, .5},
    {6, 13.2, 45, Voice::Organ, .6}, {6, 13.2, 57, Voice::Organ, .4}, {6, 5, 45, Voice::Thump, .8},
    {6, 6, 100, Voice::Bell, .3},    {7, 6, 105, Voice::Bell, .3},    {8, 6, 100, Voice::Bell, .25}};
// The bigger fanfares (109, 111, 113) are calls climbing through keys and a final chord.
constexpr Note kCall[] = {{0, .9, 72, Voice::Brass},
                          {1, .9, 76, Voice::Brass},
                          {2, .9, 79, Voice::Brass},
                          {3, 1.8, 84, Voice::Brass},
                          {3, 1.8, 48, Voice::Organ, .5}};
constexpr Note kFinale[] = {
    {0, 8.4, 84, Voice::Brass},     {0, 8.4, 88, Voice::Brass, .6}, {0, 8.4, 91, Voice::Brass, .5},
    {0, 8.4, 48, Voice::Organ, .6}, {0, 8.4, 60, Voice::Organ, .4}, {0, 5, 48, Voice::Thump, .8},
    {0, 5, 96, Voice::Bell, .3},    {1, 5, 100, Voice::Bell, .3},   {2, 5, 103, Voice::Bell, .3}};
// A timpani roll that swells into the final chord.
constexpr Note kRoll[] = {{0, 1, 48, Voice::Thump, .3}, {.5, 1, 48, Voice::Thump, .35},
                          {1, 1, 48, Voice::Thump, .4}, {1.5, 1, 48, Voice::Thump, .45},
                          {2, 1, 48, Voice::Thump, .5}, {2.5, 1, 48, Voice::Thump, .6},
                          {3, 1, 48, Voice::Thump, .7}, {3.5, 1, 48, Voice::Thump, .8}};
// 110: bells cascading down onto a chord.
constexpr Note k110[] = {
    {0, 3, 96, Voice::Bell, .7},     {1, 3, 93, Voice::Bell, .7},    {2, 3, 91, Voice::Bell, .7},
    {3, 3, 88, Voice::Bell, .7},     {4, 3, 86, Voice::Bell, .7},    {5, 3, 84, Voice::Bell, .7},
    {6, 3, 81, Voice::Bell, .7},     {7, 3, 79, Voice::Bell, .7},    {8, 15.9, 72, Voice::Bell},
    {8, 15.9, 76, Voice::Bell, .8},  {8, 15.9, 79, Voice::Bell, .7}, {8, 15.9, 84, Voice::Bell, .6},
    {8, 15.9, 48, Voice::Organ, .4}, {8, 15.9, 60, Voice::Organ, .3}};
// Coins pouring out of the hopper.
constexpr Note kCoins[] = {{0, 3, 100, Voice::Chime, .5},   {1, 3, 96, Voice::Chime, .45},
                           {1.5, 3, 103, Voice::Chime, .5}, {2.5, 3, 98, Voice::Chime, .4},
                           {3, 3, 101, Voice::Chime, .5},   {4, 3, 97, Voice::Chime, .45},
                           {5, 3, 104, Voice::Chime, .5},   {5.5, 3, 99, Voice::Chime, .4}};
// 112: coins over a held brass chord.
constexpr Note k112Chord[] = {{2, 29, 84, Voice::Brass, .8},
                              {2, 29, 88, Voice::Brass, .6},
                              {2, 29, 79, Voice::Brass, .5},
                              {2, 29, 48, Voice::Organ, .6},
                              {2, 10, 48, Voice::Thump, .8}};

// The long celebrations (114, 115) and the free-spin music (117) loop one-bar layers of 16 steps.
constexpr Note kBass[] = {{0, 1.8, 48, Voice::Pluck},  {2, 1.8, 48, Voice::Pluck},
                          {4, 1.8, 60, Voice::Pluck},  {6, 1.8, 55, Voice::Pluck},
                          {8, 1.8, 48, Voice::Pluck},  {10, 1.8, 48, Voice::Pluck},
                          {12, 1.8, 60, Voice::Pluck}, {14, 1.8, 55, Voice::Pluck}};
constexpr Note kStab[] = {
    {2, 1.5, 64, Voice::Organ, .35},  {2, 1.5, 67, Voice::Organ, .35},  {2, 1.5, 72, Voice::Organ, .35},
    {6, 1.5, 64, Voice::Organ, .35},  {6, 1.5, 67, Voice::Organ, .35},  {6, 1.5, 72, Voice::Organ, .35},
    {10, 1.5, 64, Voice::Organ, .35}, {10, 1.5, 67, Voice::Organ, .35}, {10, 1.5, 72, Voice::Organ, .35},
    {14, 1.5, 64, Voice::Organ, .35}, {14, 1.5, 67, Voice::Organ, .35}, {14, 1.5, 72, Voice::Organ, .35}};
constexpr Note kStabMinor[] = {
    {2, 1.5, 63, Voice::Organ, .35},  {2, 1.5, 67, Voice::Organ, .35},  {2, 1.5, 72, Voice::Organ, .35},
    {6, 1.5, 63, Voice::Organ, .35},  {6, 1.5, 67, Voice::Organ, .35},  {6, 1.5, 72, Voice::Organ, .35},
    {10, 1.5, 63, Voice::Organ, .35}, {10, 1.5, 67, Voice::Organ, .35}, {10, 1.5, 72, Voice::Organ, .35},
    {14, 1.5, 63, Voice::Organ, .35}, {14, 1.5, 67, Voice::Organ, .35}, {14, 1.5, 72, Voice::Organ, .35}};
constexpr Note kSparkle[] = {
    {0, 2, 84, Voice::Bell, .3},  {1, 2, 88, Voice::Bell, .3},   {2, 2, 91, Voice::Bell, .3},
    {3, 2, 96, Voice::Bell, .3},  {4, 2, 91, Voice::Bell, .3},   {5, 2, 88, Voice::Bell, .3},
    {6, 2, 84, Voice::Bell, .3},  {7, 2, 88, Voice::Bell, .3},   {8, 2, 91, Voice::Bell, .3},
    {9, 2, 96, Voice::Bell, .3},  {10, 2, 100, Voice::Bell, .3}, {11, 2, 96, Voice::Bell, .3},
    {12, 2, 91, Voice::Bell, .3}, {13, 2, 88, Voice::Bell, .3},  {14, 2, 91, Voice::Bell, .3},
    {15, 2, 96, Voice::Bell, .3}};
constexpr Note kDrums[] = {{0, 2, 36, Voice::Thump, .7},     {0, .5, 118, Voice::Noise, .25},
                           {2, .5, 118, Voice::Noise, .15},  {4, .5, 118, Voice::Noise, .25},
                           {6, .5, 118, Voice::Noise, .15},  {8, 2, 36, Voice::Thump, .7},
                           {8, .5, 118, Voice::Noise, .25},  {10, .5, 118, Voice::Noise, .15},
                           {12, .5, 118, Voice::Noise, .25}, {14, .5, 118, Voice::Noise, .15}};
// 114: a statement and an answer over the chord of each bar.
constexpr Note k114Tune[] = {
    {0, 2, 79, Voice::Brass, .8},  {2, 2, 84, Voice::Brass, .8},  {4, 1, 88, Voice::Brass, .8},
    {5, 1, 86, Voice::Brass, .8},  {6, 2, 84, Voice::Brass, .8},  {8, 2, 88, Voice::Brass, .8},
    {10, 3, 91, Voice::Brass, .8}, {13, 1, 88, Voice::Brass, .8}, {14, 2, 91, Voice::Brass, .8}};
constexpr Note k114Answer[] = {{0, 2, 91, Voice::Brass, .8},  {2, 1, 88, Voice::Brass, .8},
                               {3, 1, 89, Voice::Brass, .8},  {4, 2, 91, Voice::Brass, .8},
                               {6, 2, 88, Voice::Brass, .8},  {8, 2, 86, Voice::Brass, .8},
                               {10, 2, 83, Voice::Brass, .8}, {12, 4, 84, Voice::Brass, .8}};
constexpr Note k114Finale[] = {{0, 15.5, 84, Voice::Brass},     {0, 15.5, 88, Voice::Brass, .6},
                               {0, 15.5, 91, Voice::Brass, .5}, {0, 15.5, 48, Voice::Organ, .6},
                               {0, 15.5, 60, Voice::Organ, .4}, {0, 8, 48, Voice::Thump, .9},
                               {0, 8, 96, Voice::Bell, .3},     {1, 8, 100, Voice::Bell, .3},
                               {2, 8, 103, Voice::Bell, .3},    {3, 8, 108, Voice::Bell, .3}};
// 115: the jackpot, with bells doubling the tune and a shower of coins throughout.
constexpr Note k115Tune[] = {
    {0, 3, 84, Voice::Brass, .8},  {3, 1, 83, Voice::Brass, .8},  {4, 2, 84, Voice::Brass, .8},
    {6, 2, 88, Voice::Brass, .8},  {8, 3, 91, Voice::Brass, .8},  {11, 1, 89, Voice::Brass, .8},
    {12, 4, 88, Voice::Brass, .8}, {0, 4, 96, Voice::Bell, .35},  {4, 4, 96, Voice::Bell, .35},
    {8, 4, 103, Voice::Bell, .35}, {12, 4, 100, Voice::Bell, .35}};
constexpr Note k115Answer[] = {
    {0, 2, 86, Voice::Brass, .8}, {2, 2, 88, Voice::Brass, .8},  {4, 2, 91, Voice::Brass, .8},
    {6, 2, 96, Voice::Brass, .8}, {8, 4, 95, Voice::Brass, .8},  {12, 4, 91, Voice::Brass, .8},
    {0, 4, 98, Voice::Bell, .35}, {4, 4, 103, Voice::Bell, .35}, {8, 8, 107, Voice::Bell, .35}};
constexpr Note k115Finale[] = {
    {0, 19.5, 84, Voice::Brass},     {0, 19.5, 88, Voice::Brass, .6}, {0, 19.5, 91, Voice::Brass, .5},
    {0, 19.5, 96, Voice::Brass, .4}, {0, 19.5, 48, Voice::Organ, .6}, {0, 19.5, 60, Voice::Organ, .4},
    {0, 10, 48, Voice::Thump, .9},   {0, 10, 96, Voice::Bell, .3},    {1, 10, 100, Voice::Bell, .3},
    {2, 10, 103, Voice::Bell, .3},   {3, 10, 108, Voice::Bell, .3},   {4, 10, 112, Voice::Bell, .25}};
// 117: free-spin music in A minor (Am F C G twice); the melody ends on the note it starts from.
constexpr Note k117Verse[] = {
    {0, 3, 76, Voice::Bell, .6},  {2, 3, 81, Voice::Bell, .6},  {4, 3, 84, Voice::Bell, .6},
    {6, 3, 83, Voice::Bell, .6},  {8, 4, 81, Voice::Bell, .6},  {11, 2, 76, Voice::Bell, .6},
    {12, 3, 81, Voice::Bell, .6}, {14, 3, 83, Voice::Bell, .6}, {16, 4, 84, Voice::Bell, .6},
    {19, 2, 81, Voice::Bell, .6}, {20, 3, 77, Voice::Bell, .6}, {22, 3, 81, Voice::Bell, .6},
    {24, 5, 84, Voice::Bell, .6}, {28, 3, 86, Voice::Bell, .6}, {30, 3, 84, Voice::Bell, .6}};
constexpr Note k117Chorus[] = {
    {0, 4, 88, Voice::Bell, .6},  {3, 2, 86, Voice::Bell, .6},  {4, 3, 84, Voice::Bell, .6},
    {6, 3, 79, Voice::Bell, .6},  {8, 3, 84, Voice::Bell, .6},  {10, 3, 88, Voice::Bell, .6},
    {12, 5, 91, Voice::Bell, .6}, {16, 4, 86, Voice::Bell, .6}, {19, 2, 84, Voice::Bell, .6},
    {20, 3, 83, Voice::Bell, .6}, {22, 3, 79, Voice::Bell, .6}, {24, 3, 83, Voice::Bell, .6},
    {26, 3, 86, Voice::Bell, .6}, {28, 3, 83, Voice::Bell, .6}, {30, 3, 79, Voice::Bell, .6}};
// 116: the reel's brake: a low thump, a click and a short rattle.
constexpr Note k116[] = {{0, 20, 40, Voice::Thump},
                         {0, 2.5, 96, Voice::Noise, .5},
                         {4, 6, 80, Voice::Noise, .15},
                         {0, 8, 64, Voice::Chime, .15}};
// 119 to 123: one ding, stretched to each sound's length and pitched up reel by reel.
constexpr Note kDing[] = {{0, 49.5, 84, Voice::Bell},
                          {0, 49.5, 91, Voice::Bell, .2},
                          {0, 30, 96, Voice::Chime, .25},
                          {0, 1, 120, Voice::Noise, .2}};
// 124: a crisp click and the softer click of the button coming back (steps of 1 ms).
constexpr Note k124[] = {{0, 4, 120, Voice::Noise, .8},
                         {0, 20, 96, Voice::Chime, .5},
                         {30, 3, 120, Voice::Noise, .3},
                         {30, 15, 100, Voice::Chime, .2}};
// 125: not enough credit, a falling buzz with a slightly detuned second voice.
constexpr Note k125[] = {{0, 22, 50, Voice::Square},
                         {0, 22, 50.15, Voice::Square, .7},
                         {25, 25, 47, Voice::Square},
                         {25, 25, 47.15, Voice::Square, .7}};
// 126: a coin hitting the tray and bouncing.
constexpr Note k126[] = {{0, 12, 100, Voice::Chime},     {0, 1, 120, Voice::Noise, .4},
                         {7, 9, 101, Voice::Chime, .6},  {7, 1, 120, Voice::Noise, .25},
                         {12, 7, 100, Voice::Chime, .4}, {16, 5, 101, Voice::Chime, .25},
                         {19, 4, 100, Voice::Chime, .15}};

// Eight bars of sixteen steps fill the free-spin loop exactly.
constexpr int kLoopBytes = 727652;
constexpr double kLoopStep = (kLoopBytes - 44) / 44100.0 / 128;

// One bar of backing: bass, chord stabs and drums on the chord whose root is C + transpose.
std::vector<Part> backing(double bar, double transpose, double gain, bool minor = false) {
    return {{kBass, bar * 16, transpose, gain},
            {minor ? kStabMinor : kStab, bar * 16, transpose, gain},
            {kDrums, bar * 16, 0, gain}};
}

std::vector<Part> join(std::initializer_list<std::vector<Part>> groups) {
    std::vector<Part> all;
    for (const auto& group : groups)
        all.insert(all.end(), group.begin(), group.end());
    return all;
}

std::vector<Part> score114() {
    // I IV V I in C, then up a tone for I V and the final chord.
    return join({backing(0, 0, .55),
                 backing(1, 5, .6),
                 backing(2, 7, .7),
                 backing(3, 0, .8),
                 backing(4, 2, .9),
                 backing(5, 9, 1),
                 {{k114Tune, 0, 0, .55},
                  {k114Tune, 16, 5, .6},
                  {k114Answer, 32, 7, .7},
                  {k114Answer, 48, 0, .8},
                  {kSparkle, 48, 0, .8},
                  {k114Tune, 64, 2, .9},
                  {kSparkle, 64, 2, .9},
                  {k114Answer, 80, 9, 1},
                  {kSparkle, 80, 9, 1},
                  {kRoll, 92, 2, 1},
                  {k114Finale, 96, 2, 1}}});
}

std::vector<Part> score115() {
    // In D: I IV I V, then up a tone for I V and the final chord; coins fall all the way.
    std::vector<Part> parts = join({backing(0, 2, .6),
                                    backing(1, 7, .65),
                                    backing(2, 2, .75),
                                    backing(3, 9, .85),
                                    backing(4, 4, .95),
                                    backing(5, 11, 1),
                                    {{k115Tune, 0, 2, .6},
                                     {k115Answer, 16, 7, .65},
                                     {k115Tune, 32, 2, .75},
                                     {k115Answer, 48, 9, .85},
                                     {kSparkle, 32, 2, .7},
                                     {kSparkle, 48, 9, .8},
                                     {k115Tune, 64, 4, .95},
                                     {k115Answer, 80, 11, 1},
                                     {kSparkle, 64, 4, 1},
                                     {kSparkle, 80, 11, 1},
                                     {kRoll, 92, 4, 1},
                                     {k115Finale, 96, 4, 1}}});
    for (int bar = 0; bar < 7; ++bar) {
        for (double at : {0.0, 8.0})
            parts.push_back({kCoins, bar * 16 + at, bar % 2 ? 2.0 : 0.0, .5 + bar * .06});
    }
    return parts;
}

std::vector<Part> score117() {
    std::vector<Part> parts;
    for (int round = 0; round < 2; ++round) {
        const double bar = round * 4;
        parts.insert(parts.end(), {{k117Verse, bar * 16}, {k117Chorus, (bar + 2) * 16}});
        if (round == 1)
            parts.insert(parts.end(), {{kSparkle, (bar + 2) * 16, 0, .5}, {kSparkle, (bar + 3) * 16, 7, .5}});
        for (const auto& group : {backing(bar, 9, .8, true), backing(bar + 1, 5, .8), backing(bar + 2, 0, .8),
                                  backing(bar + 3, 7, .8)}) {
            parts.insert(parts.end(), group.begin(), group.end());
        }
    }
    return parts;
}

std::vector<Part> trill(double from, int count) {
    std::vector<Part> parts;
    for (int i = 0; i < count; ++i)
        parts.push_back({kTrill, from + 2 * i, 0, 1 - 0.12 * i});
    return parts;
}

const std::vector<Sound>& sounds() {
    static const std::vector<Sound> table = {
        {101, 2696, 11025, 8, 0.04, {{k101}}},
        {102, 6132, 11025, 8, 0.05, {{k102}}},
        {103, 7844, 11025, 8, 0.06, {{k103}}},
        {105, 17044, 11000, 8, 0.06, join({{{k105Run}, {k105Call, 8}}, trill(10, 6)})},
        {106, 19456, 11025, 8, 0.11, {{k106}}},
        {107, 21496, 11025, 8, 0.1, {{k107}}},
        {108, 21508, 11025, 8, 0.1, {{k108}}},
        {109, 26068, 11025, 8, 0.1, {{kCall, 0, -2}, {kCall, 5, 3}, {kCall, 10, 5}, {kFinale, 15, -2}}},
        {110, 26632, 11025, 8, 0.1, {{k110}}},
        {111, 32336, 11025, 8, 0.12, {{kCall}, {kCall, 5, 5}, {kCall, 10, 7}, {kRoll, 11}, {kFinale, 15}}},
        {112, 35660, 11025, 16, 0.05, {{kCoins}, {kCoins, 8, 2, .8}, {kCoins, 16, 4, .6}, {k112Chord}}},
        {113,
         54296,
         11025,
         8,
         0.105,
         {{kCall},
          {kCall, 5, 5},
          {kCall, 10, 7},
          {kFinale, 15},
          {kCall, 22, 2},
          {kCall, 27, 7},
          {kCall, 32, 9},
          {kRoll, 33, 2},
          {kCoins, 37, 2},
          {kFinale, 37, 2}}},
        {114, 153796, 11025, 8, 0.125, score114()},
        {115, 639284, 44100, 8, 0.125, score115()},
        {116, 12420, 44100, 8, 0.01, {{k116}}},
        {117, kLoopBytes, 44100, 8, kLoopStep, score117(), 0, true, 0.8},
        {119, 23152, 44100, 8, 0.52 / 50, {{kDing}}},
        {120, 20600, 44100, 8, 0.47 / 50, {{kDing, 0, 4}}},
        {121, 19292, 44100, 8, 0.44 / 50, {{kDing, 0, 7}}},
        {122, 18088, 44100, 8, 0.41 / 50, {{kDing, 0, 12}}},
        {123, 16148, 44100, 8, 0.37 / 50, {{kDing, 0, 16}}},
        // 4512 bytes in all with 0.06 s of sound: the rest is the LIST chunk.
        {124, 4512, 22050, 16, 0.001, {{k124}}, 1822},
        {125, 5668, 11025, 8, 0.01, {{k125}}, 0, false, 0.5}, // a square wave is loud for its peak
        {126, 5180, 22050, 8, 0.01, {{k126}}},
    };
    return table;
}

// ---- Synthesis ----

double frequency(double key) {
    return 440.0 * std::pow(2.0, (key - 69.0) / 12.0);
}

// Adds one sample; a looped sound wraps its tails round to the start so the loop point is seamless.
void mixIn(std::vector<double>& mix, long index, double value, bool looped) {
    const long size = static_cast<long>(mix.size());
    if (looped) index %= size;
    if (index < size) mix[index] += value;
}

double envelope(const VoiceShape& v, double t, double length) {
    return std::min({1.0, t / v.attack, (length - t) / v.release});
}

void addTone(std::vector<double>& mix, long first, long count, double hz, double gain, const VoiceShape& v,
             int rate, bool looped) {
    const double length = static_cast<double>(count) / rate;
    const double highest = hz * (1 + v.glide + v.vibrato);
    double phase = 0;
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double bend = 1 + v.glide * std::exp(-t / 0.02) +
                            v.vibrato * std::sin(kTwoPi * 5.5 * t) * std::min(1.0, t / 0.2);
        phase += kTwoPi * hz * bend / rate;
        double sample = 0;
        for (const Partial& p : v.partials) {
            if (highest * p.ratio >= 0.45 * rate) continue; // nothing above the Nyquist limit
            const double fade = v.decay > 0 ? std::exp(-t * p.fade / (v.decay * length)) : 1.0;
            sample += p.amplitude * fade * std::sin(p.ratio * phase);
        }
        mixIn(mix, first + i, gain * envelope(v, t, length) * sample, looped);
    }
}

// White noise through a one-pole low-pass at corner hz, scaled back to a steady loudness.
void addNoise(std::vector<double>& mix, long first, long count, double hz, double gain, const VoiceShape& v,
              int rate, bool looped, uint32_t seed) {
    const double length = static_cast<double>(count) / rate;
    const double a = 1 - std::exp(-kTwoPi * std::min(hz, 0.45 * rate) / rate);
    const double makeUp = 0.5 * std::sqrt((2 - a) / a);
    uint32_t x = seed | 1u;
    double y = 0;
    for (long i = 0; i < count; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        y += a * (x / 2147483648.0 - 1.0 - y);
        const double t = static_cast<double>(i) / rate;
        const double level = envelope(v, t, length) * std::exp(-t / (v.decay * length));
        mixIn(mix, first + i, gain * makeUp * level * y, looped);
    }
}

std::vector<double> render(const Sound& s, long samples) {
    std::vector<double> mix(static_cast<size_t>(samples), 0.0);
    uint32_t seed = static_cast<uint32_t>(s.number) * 2654435761u;
    for (const Part& part : s.parts) {
        for (const Note& n : part.notes) {
            const long first = std::lround((part.at + n.at) * s.step * s.rate);
            const long count = std::lround(n.length * s.step * s.rate);
            const double key = n.key + part.transpose;
            const double gain = n.gain * part.gain;
            if (n.voice == Voice::Noise)
                addNoise(mix, first, count, frequency(key), gain, shape(n.voice), s.rate, s.looped,
                         seed += 7919);
            else
                addTone(mix, first, count, frequency(key), gain, shape(n.voice), s.rate, s.looped);
        }
    }
    return mix;
}

// Fades the ends (unless looped) and scales the peak to the sound's level, so nothing clips.
void finish(std::vector<double>& mix, const Sound& s) {
    const size_t n = mix.size();
    if (!s.looped) {
        const size_t in = static_cast<size_t>(0.002 * s.rate);
        const double outSeconds = std::clamp(0.04 * static_cast<double>(n) / s.rate, 0.01, 0.5);
        const size_t out = std::min(n, static_cast<size_t>(outSeconds * s.rate));
        for (size_t i = 0; i < std::min(n, in); ++i)
            mix[i] *= static_cast<double>(i) / static_cast<double>(in);
        for (size_t i = 0; i < out; ++i)
            mix[n - 1 - i] *= static_cast<double>(i) / static_cast<double>(out);
    }
    double peak = 0;
    for (double v : mix)
        peak = std::max(peak, std::abs(v));
    if (peak > 0)
        for (double& v : mix)
            v *= s.level / peak;
}

void put16(QByteArray& out, int value) {
    out.append(static_cast<char>(value & 0xff));
    out.append(static_cast<char>((value >> 8) & 0xff));
}

void put32(QByteArray& out, int value) {
    put16(out, value & 0xffff);
    put16(out, (value >> 16) & 0xffff);
}

// A LIST/INFO chunk of exactly `bytes` bytes naming the generator, padded with zeros.
QByteArray infoChunk(int bytes) {
    QByteArray chunk("LIST");
    put32(chunk, bytes - 8);
    chunk.append("INFOISFT");
    put32(chunk, bytes - 20);
    QByteArray text("zrn assetgen");
    text.resize(bytes - 20, '\0');
    chunk.append(text);
    return chunk;
}

QByteArray waveImage(const Sound& s) {
    const int bytesPerSample = s.bits / 8;
    const int dataBytes = s.bytes - 44 - s.infoBytes;
    std::vector<double> mix = render(s, dataBytes / bytesPerSample);
    finish(mix, s);

    QByteArray image("RIFF");
    put32(image, s.bytes - 8);
    image.append("WAVE");
    if (s.infoBytes > 0) image.append(infoChunk(s.infoBytes));
    image.append("fmt ");
    put32(image, 16);
    put16(image, 1); // PCM
    put16(image, 1); // mono
    put32(image, s.rate);
    put32(image, s.rate * bytesPerSample);
    put16(image, bytesPerSample);
    put16(image, s.bits);
    image.append("data");
    put32(image, dataBytes);
    for (double v : mix) {
        if (s.bits == 8)
            image.append(static_cast<char>(std::clamp(std::lround(128 + v * 127), 0L, 255L)));
        else
            put16(image, static_cast<int>(std::clamp(std::lround(v * 32767), -32767L, 32767L)));
    }
    return image;
}

bool writeFile(const QDir& dir, int number, const QByteArray& image) {
    QFile file(dir.filePath(QString("snd%1.wav").arg(number)));
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(image) == image.size();
}

} // namespace

bool writeSounds(const QString& dir) {
    if (!QDir().mkpath(dir)) return false;
    const QDir out(dir);
    for (const Sound& s : sounds()) {
        const QByteArray image = waveImage(s);
        if (!writeFile(out, s.number, image)) return false;
        // 104 plays the very same image as 103.
        if (s.number == 103 && !writeFile(out, 104, image)) return false;
    }
    return true;
}

} // namespace assetgen
