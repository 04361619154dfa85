#pragma once

namespace tc {

// One row of the guide-hand family: where the hand lives, which picture it is, its size, its
// start delay and what ends it. Every level's guide is the same design with its own row.
struct GuideHandSpec {
    enum class Kind {
        // The hand lives inside the guide, which the caller puts into its own container; a call
        // while a glide runs keeps that glide.
        Container,
        // The hand goes on the stage above everything; every call restarts the glide.
        Stage,
    };
    enum class Dismiss {
        // The first press inside the guide's container takes the guide out at once.
        ContainerPress,
        // The first press or release anywhere on the stage stops the guide 1200 ms later.
        StagePressOrReleaseLater,
        // The first press anywhere on the stage stops the guide at once.
        StagePressAtOnce,
    };

    Kind kind;
    // Class of the level's own hand picture; null: the shared finger-tap picture.
    const char* handClass;
    // Hand width and height before aspect correction, per unit of density factor as drawn for a
    // phone, taken at the hints' fixed density (UIAssets::hintSize); 0: the picture's own size.
    // Pads get the same: the stage, and so the hand, already grows with the screen.
    double size;
    double startDelaySeconds;
    Dismiss dismiss;
    // A press on the hand lands on the guide itself (and still dismisses it) instead of passing
    // through to what lies beneath.
    bool guideTakesPresses;
};

}  // namespace tc
