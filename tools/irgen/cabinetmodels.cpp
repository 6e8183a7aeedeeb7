/*
 * Holds the fixed table of cabinet models that cabinetModels returns, one entry per tone: its
 * name, a description, the body cascade built from the section shorthands of cabinetmodel.h, and
 * any delayed paths. sampleModel runs the body followed by the capture chain as the direct path.
 * Each delayed path is the body, then its extra sections, then the capture chain, shifted by its
 * delay and scaled by its gain. Position in the table is the stored position: main requires
 * exactly layout::modelCount entries and stores entry k as responses 4k to 4k + 3. No entry sets
 * levelDecibels, so every model is scaled to the same loudness target.
 */
#include "cabinetmodel.h"

namespace irgen {

// Frequencies in Hz, levels in dB. Closed boxes: a second-order high-pass with Q about 1 to
// 1.6 (the stiffer the air spring, the tighter and higher the thump). Open backs: the back wave
// arrives inverted and low-passed after travelling around the cabinet (about 0.5 to 1.1 ms),
// cancelling the deep bass and adding a bloom where it comes back in phase. Cone size sets the
// roll-off: about 7 kHz for 8- and 10-inch cones, 5 to 6 kHz for 12-inch, 3 kHz for 15-inch;
// break-up peaks and notches sit in the octave below. A microphone on the dust cap hears the
// most treble, at the cone edge or off axis the top falls earlier, often with a notch; a ribbon
// is smooth and dark with a proximity lift; a microphone standing back adds the floor bounce
// and wall reflections.
const std::vector<CabinetModel>& cabinetModels()
{
    // Built once, on the first call, as a function-local static. Inserting, removing or reordering
    // entries moves every later model to other stored responses and changes which tone name main
    // prints for them. Each row is tone, character, body, paths. Peak levels pass through
    // decibelsToGain, so 0 dB leaves a section flat and negative levels cut. Worked path: {1.0,
    // -0.6, {lowPass2(900, 0.7)}} in entry 5 adds, 1 ms after the direct sound, the body
    // low-passed at 900 Hz, inverted at 0.6 of its level. At 44.1 kHz, addPath starts it at sample
    // ceil(44.1) = 45 and first advances the state by 45 / 44100 - 0.001 s, about 20 microseconds,
    // so it starts at the exact delay. A positive gain, such as entry 11's 0.55, adds a copy in
    // phase rather than inverted.
    static const std::vector<CabinetModel> models{
        // 0
        {"TBass0", "closed 1x15 bass cabinet, microphone on the dust cap: deep and round",
         {highPass2(38, 0.9), peak(80, 1.0, 3), peak(250, 1.2, 1.5), peak(650, 1.5, -3),
          peak(1600, 2.5, 3), lowPass2(2600, 0.8), lowPass2(3400, 0.6), lowPass1(6000)},
         {}},
        // 1
        {"TBass3", "ported 4x10 bass cabinet: tuned low end, punchy low mids, growl at 2.3 kHz",
         {highPass2(42, 0.7), highPass2(45, 1.3), peak(100, 1.2, 2), peak(900, 1.5, 2.5),
          peak(2300, 3, 4), peak(3600, 4, -5), lowPass2(4300, 0.8), lowPass2(5200, 0.6),
          lowPass1(8000)},
         {}},
        // 2
        {"TBass9", "2x10 bass cabinet with a horn tweeter: crossover dip, clank up to 9 kHz",
         {highPass2(48, 1.0), peak(110, 1, 2), peak(500, 1.2, -2), peak(1400, 2, 2),
          peak(3000, 1.5, -6), peak(6000, 1.2, 5), lowPass2(9000, 0.7), lowPass2(11000, 0.6),
          lowPass1(14000)},
         {}},
        // 3
        {"TUK", "closed 4x12 with paper 12-inch cones: tight thump and a forward 2 kHz bite",
         {highPass2(98, 1.3), peak(180, 1.2, 1.5), peak(450, 1.8, -4.5), peak(1900, 1.8, 6.5),
          peak(3600, 3.5, 4), peak(4500, 6, -6), lowPass2(5300, 0.9), lowPass2(6200, 0.6),
          lowPass1(9000)},
         {}},
        // 4
        {"TH7", "closed 2x12, microphone at the edge of the dust cap: the balanced all-rounder",
         {highPass2(88, 1.1), peak(160, 1, 1.5), peak(520, 1.4, -2.5), peak(2600, 2, 3.5),
          peak(4100, 4, 2), lowPass2(5600, 0.8), lowPass2(7000, 0.6), lowPass1(10000)},
         {}},
        // 5
        {"TH6", "open-back 2x12: lean, loose bass and an airy upper middle",
         {highPass2(80, 0.8), peak(250, 1, 1), peak(1200, 1.5, 1.5), peak(2800, 2, 3),
          lowPass2(5800, 0.8), lowPass2(7500, 0.6), lowPass1(10000)},
         {{1.0, -0.6, {lowPass2(900, 0.7)}}, {3.2, 0.25, {lowPass2(2500, 0.7)}}}},
        // 6
        {"TCl5", "closed 1x12: warm, fat low middle and a smooth top",
         {highPass2(100, 1.0), peak(220, 0.9, 3), peak(800, 1.3, -1.5), peak(2200, 2.2, 2),
          lowPass2(4400, 0.75), lowPass2(5200, 0.6), lowPass1(8000)},
         {}},
        // 7
        {"TH37", "closed 4x12 for high gain: tight, scooped middle, aggressive top",
         {highPass2(105, 1.4), peak(140, 1.5, 2), peak(650, 1.0, -6), peak(3200, 2, 5),
          peak(4800, 5, 3), lowPass2(6000, 0.9), lowPass2(7000, 0.6), lowPass1(10000)},
         {}},
        // 8
        {"TD37", "closed 4x12 with a dynamic microphone off axis: darker, with a 5 kHz notch",
         {highPass2(100, 1.3), peak(150, 1.3, 2), peak(600, 1.2, -4), peak(2400, 2, 3),
          peak(5200, 4, -9), lowPass2(3800, 0.8), lowPass2(5000, 0.6), lowPass1(7000)},
         {}},
        // 9
        {"TS2", "small open-back 1x10: bright and thin with a nasal 1 kHz",
         {highPass2(140, 0.9), peak(1000, 2, 6), peak(3000, 2.5, 4), lowPass2(6500, 0.8),
          lowPass2(8000, 0.6), lowPass1(11000)},
         {{0.7, -0.5, {lowPass2(1200, 0.7)}}}},
        // 10
        {"TS1", "tiny closed 1x8: honky middle, no deep bass",
         {highPass2(170, 1.2), peak(1200, 1.8, 5), peak(2500, 3, -3), peak(3800, 3, 3),
          lowPass2(5200, 0.8), lowPass2(6500, 0.6), lowPass1(9000)},
         {}},
        // 11
        {"TDC", "2x12 heard from 1 m in a room: floor bounce and walls, a softer attack",
         {highPass2(100, 1.0), peak(160, 1, 1), peak(2500, 1.5, 2), lowPass2(5000, 0.8),
          lowPass2(6500, 0.6), lowPass1(9000)},
         {{1.9, 0.55, {lowPass2(4000, 0.7)}}, {4.6, 0.3, {lowPass2(2500, 0.7)}},
          {7.1, 0.2, {lowPass2(2000, 0.7)}}}},
        // 12
        {"TD71", "ribbon microphone close to a 4x12: dark and full, proximity lift, smooth top",
         {highPass2(95, 1.1), lowShelf(300, 4), peak(700, 1.2, -1.5), peak(2000, 1.5, 1.5),
          lowPass2(3200, 0.7), lowPass2(4500, 0.55), lowPass1(6500)},
         {}},
        // 13
        {"TD72", "ribbon microphone 60 cm from a 4x12: darker still, with some room",
         {highPass2(100, 1.0), lowShelf(250, 2), peak(1800, 1.2, 1), lowPass2(2900, 0.7),
          lowPass2(4000, 0.6), lowPass1(6000)},
         {{1.4, 0.45, {lowPass2(2000, 0.7)}}, {3.8, 0.25, {lowPass2(1500, 0.7)}}}},
        // 14
        {"TFB", "open-back 2x12 miked front and back, blended: thick bottom, hollow 1 kHz",
         {highPass2(88, 0.9), peak(200, 0.8, 3), peak(2600, 2, 3), lowPass2(5500, 0.8),
          lowPass2(7000, 0.6), lowPass1(10000)},
         {{0.5, 0.7, {lowPass2(2200, 0.7)}}}},
        // 15
        {"TM", "closed 4x12 voiced for metal: tight low thump, deep 500 Hz scoop, sizzle",
         {highPass2(92, 1.6), peak(115, 1.2, 3), peak(500, 0.9, -8), peak(1800, 2, 2),
          peak(4500, 3, 6), lowPass2(6500, 0.9), lowPass2(7500, 0.6), lowPass1(11000)},
         {}},
        // 16
        {"TOJ", "open-back 1x12 combo with a chiming speaker: jangle, soft bass",
         {highPass2(95, 0.8), peak(180, 1, 2), peak(1400, 2, 3), peak(2800, 2, 4),
          peak(5000, 3, 5), lowPass2(6800, 0.8), lowPass2(8500, 0.6), lowPass1(12000)},
         {{0.6, -0.5, {lowPass2(1000, 0.7)}}}},
        // 17
        {"TPr", "closed 2x12, microphone on axis at the dust cap: forward presence to 8 kHz",
         {highPass2(92, 1.1), peak(500, 1.3, -2), peak(3300, 1.2, 5), peak(6000, 4, 3),
          lowPass2(7800, 0.85), lowPass2(9000, 0.6), lowPass1(13000)},
         {}},
        // 18
        {"TPf7", "closed 1x12 with a condenser on axis: nearly flat and full range",
         {highPass2(72, 0.8), peak(2500, 1.5, 1), lowPass2(7000, 0.75), lowPass2(8500, 0.6),
          lowPass1(12000)},
         {}},
        // 19
        {"TPf8", "the same 1x12 with the condenser 45 degrees off axis: smooth, softer top",
         {highPass2(85, 0.9), peak(600, 1.2, -1), peak(2500, 1.5, 1), peak(4200, 3, -5),
          lowPass2(4800, 0.75), lowPass2(6500, 0.6), lowPass1(10000)},
         {}},
        // 20
        {"TSqC", "small square open-back 1x8 combo: boxy 700 Hz, thin and lo-fi",
         {highPass2(190, 1.0), peak(700, 2.5, 6), peak(1600, 2, -3), peak(2600, 3, 3),
          lowPass2(3800, 0.9), lowPass2(4500, 0.6), lowPass1(7000)},
         {{0.5, -0.4, {lowPass2(1500, 0.7)}}}},
        // 21
        {"TS3", "open-back 2x10 combo: sparkling and scooped",
         {highPass2(105, 0.9), peak(500, 0.8, -5), peak(3500, 2, 4), peak(6000, 3, 3),
          lowPass2(7500, 0.8), lowPass2(9000, 0.6), lowPass1(12000)},
         {{0.8, -0.55, {lowPass2(1100, 0.7)}}}},
        // 22
        {"TS4", "open-back 4x10: bright and loose with a bass bump and a second speaker's comb",
         {highPass2(86, 1.4), peak(120, 1.2, 3), peak(800, 1.5, -2), peak(2900, 2, 3),
          peak(5500, 3, 2), lowPass2(7000, 0.8), lowPass2(8500, 0.6), lowPass1(12000)},
         {{1.1, -0.45, {lowPass2(800, 0.7)}}, {0.35, 0.5, {lowPass2(3000, 0.7)}}}},
        // 23
        {"TTa", "tall closed 2x12, both speakers in the microphone: big bottom, mild comb",
         {highPass2(90, 1.2), peak(130, 1, 3), peak(600, 1.3, -2), peak(2600, 2, 3),
          lowPass2(5400, 0.8), lowPass2(6800, 0.6), lowPass1(10000)},
         {{0.25, 0.6, {lowPass2(3500, 0.7)}}}},
        // 24
        {"TTwirl", "two microphones at different distances blended: phasey, swirling combs",
         {highPass2(95, 1.0), peak(2400, 1.8, 3), lowPass2(6000, 0.8), lowPass2(7500, 0.6),
          lowPass1(11000)},
         {{0.42, 0.85, {lowPass1(8000)}}}},
        // 25
        {"TVi", "old open-back 1x12 with a tired paper cone: dark, smooth, round",
         {highPass2(110, 1.3), peak(130, 1.4, 2), peak(1000, 1.2, 1.5), lowPass2(3000, 0.7),
          lowPass2(3800, 0.6), lowPass1(5500)},
         {{1.0, -0.45, {lowPass2(800, 0.7)}}}},
        // 26
        {"TBr", "bright open-back 2x12 on axis: extended top and chime",
         {highPass2(82, 1.0), peak(150, 1, 2.5), peak(350, 1.2, -2), peak(3000, 1.5, 4),
          peak(7000, 2.5, 5), lowPass2(9500, 0.8), lowPass2(11500, 0.6), lowPass1(14000)},
         {{1.1, -0.5, {lowPass2(1000, 0.7)}}}},
    };
    // Every call returns a reference to this same vector, which lives until the program ends. main
    // can therefore call cabinetModels() repeatedly, to check the count, look up tone names and
    // sample each model, without copying or rebuilding the table.
    return models;
}

} // namespace irgen
