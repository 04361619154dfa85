#pragma once

namespace tc {

// One row of the record-list family: the level's record panel picture and its sounds.
struct RecordToolOverSpec {
    // Class of the panel picture (children "closeBtn" and "record_" followed by a tool number).
    const char* panelClass;
    // A sound of the level handed to the popup, which plays it once on opening; null: none.
    const char* popupSound;
    // Sound-effect ids played once on opening (after the popup is attached) and on the close
    // button's click; null: none.
    const char* openEffectId;
    const char* closeEffectId;
};

}  // namespace tc
